#pragma once

// The frames and panels that the main window's pages and drawing page host, each a class of its
// own name so that the window's form stands whole and the style can recognise them. Each is a
// plain frame until its screen is built; it then moves to a file of its own.

#include <QtWidgets/QFrame>

// The insert panels have files of their own; the form finds them here with the other frames.
#include "core/InsertPanels.h"

namespace FieldCore {

// The transfer of measurements.
class TransferFileFrame : public QFrame {
    Q_OBJECT
public:
    explicit TransferFileFrame(QWidget* parent = nullptr);
    ~TransferFileFrame() override;
};

// The tube check.
class TubeCheckFrame : public QFrame {
    Q_OBJECT
public:
    explicit TubeCheckFrame(QWidget* parent = nullptr);
    ~TubeCheckFrame() override;
};

// The stairs results.
class StairsFrame : public QFrame {
    Q_OBJECT
public:
    explicit StairsFrame(QWidget* parent = nullptr);
    ~StairsFrame() override;
};

// The survey statistics.
class SurveyFrame : public QFrame {
    Q_OBJECT
public:
    explicit SurveyFrame(QWidget* parent = nullptr);
    ~SurveyFrame() override;
};

// The prompt panel of the survey module.
class SurveyPromptPanel : public QFrame {
    Q_OBJECT
public:
    explicit SurveyPromptPanel(QWidget* parent = nullptr);
    ~SurveyPromptPanel() override;
};

} // namespace FieldCore
