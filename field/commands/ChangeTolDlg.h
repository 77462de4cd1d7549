#pragma once
// The interpolation tolerance of contours: a value in the current length unit and, when asked
// for, whether it applies to the tapped contour, its layer or every layer. The dialog checks the
// value; the caller reads it and applies it.

#include <optional>

#include "kit/Dialog.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace Kit {
class LineEdit;
}

namespace FieldCommands {

class ChangeTolDlg : public Kit::Dialog {
    Q_OBJECT
public:
    // tolerance in millimetres; a negative one leaves the field empty.
    ChangeTolDlg(QWidget* parent, double tolerance, bool showScope);

    // The field's number in the current unit when it is one and not negative.
    std::optional<double> typedTolerance() const;

    QGroupBox* tolBox = nullptr;
    QLabel* label = nullptr;
    Kit::LineEdit* tolEdit = nullptr;
    QLabel* unitLabel = nullptr;
    QLabel* applyToLabel = nullptr;
    QRadioButton* polyRadio = nullptr;
    QRadioButton* layerRadio = nullptr;
    QRadioButton* allLayerRadio = nullptr;
    QPushButton* applyButton = nullptr;
    QPushButton* cancelButton = nullptr;

public slots:
    void on_applyButton_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
};

} // namespace FieldCommands
