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
    explicit ReferenceMeasurementDialog(QWidget* parent = nullptr);

    QGroupBox* groupBox = nullptr;
    QLabel* methodLabel = nullptr;
    QRadioButton* referenceModelRadio = nullptr;
    QRadioButton* selectPointsRadio = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
};

} // namespace FieldModes
