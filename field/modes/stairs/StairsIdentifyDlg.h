#pragma once
// The touch dialog that says which stairs element a measured layer is: a side, the fitting line,
// or the front or top of a step with its number.

#include "kit/Dialog.h"

#include <cstdint>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace Kit {
class LineEdit;
}

namespace FieldModes {

class StairsIdentifyDlg : public Kit::Dialog {
    Q_OBJECT
public:
    // Preselected from an element (kind and index as the layer names give them).
    StairsIdentifyDlg(int32_t kind, int64_t index, QWidget* parent = nullptr);
    ~StairsIdentifyDlg() override;

    // 1 for side B, 2 for the fitting line, else the typed step number minus one (-1 when the
    // text is no number). Side A is 0 to the caller.
    int64_t selectedIndex() const;

    QGroupBox* groupBox = nullptr;
    QRadioButton* sideARadio = nullptr;
    QRadioButton* sideBRadio = nullptr;
    QRadioButton* walklineRadio = nullptr;
    QRadioButton* frontOfStepRadio = nullptr;
    QRadioButton* topOfStepRadio = nullptr;
    QLabel* label = nullptr;
    Kit::LineEdit* indexEdit = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

public slots:
    void enableIndex();
    void disableIndex();
    void on_okButton_clicked();

private:
    void retranslateUi();
    void setIndex(int64_t index);
};

} // namespace FieldModes
