#pragma once
// Whether a material change on a sketch screen applies to the current sketch or to all
// sketches of the measurement. The caller passes the choice made last time and reads the
// buttons back after an accepted run.

#include "kit/Dialog.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace FieldDrawing {

class ApplyToSketchDialog : public Kit::Dialog {
    Q_OBJECT
public:
    static constexpr int kCurrentSketch = 0;
    static constexpr int kAllSketches = 1;

    // Any choice but the two leaves both buttons unchecked.
    ApplyToSketchDialog(QWidget* parent, int choice);
    ~ApplyToSketchDialog() override;

    // Only the second button checked and the first not: a dialog confirmed without a choice
    // keeps the change to the current sketch.
    bool applyToAll() const;

    QGroupBox* m_groupBox = nullptr;
    QRadioButton* m_currentRadioButton = nullptr;
    QRadioButton* m_allRadioButton = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

} // namespace FieldDrawing
