#pragma once

// Asks how the measurement is to be referenced: to a reference model, or by
// points selected in the measurement itself. The main window starts the
// matching reference command after acceptance.

#include "kit/Dialog.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace FieldModes {

class ReferenceMeasurementDialog : public Kit::Dialog {
    Q_OBJECT
public:
    // The answers the setting "ReferenceMethod" keeps.
    enum Choice : int { SelectPoints = 0, ReferenceModel = 1, Neither = 2, Rejected = -1 };

    explicit ReferenceMeasurementDialog(QWidget* parent = nullptr);

    // What the main window's reference button runs: the last choice checked, the dialog shown,
    // the choice stored after acceptance and answered (Rejected when the dialog was cancelled,
    // nothing stored then).
    static int choose(QWidget* parent);

    QGroupBox* groupBox = nullptr;
    QLabel* methodLabel = nullptr;
    QRadioButton* referenceModelRadio = nullptr;
    QRadioButton* selectPointsRadio = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
};

} // namespace FieldModes
