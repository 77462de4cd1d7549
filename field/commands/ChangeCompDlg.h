#pragma once
// The pen-compensation side of contours (none, left, right) and, when asked for, whether it
// applies to the tapped contour, its layer or every layer. The caller reads the checked buttons.

#include <cstdint>

#include "kit/Dialog.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace FieldCommands {

class ChangeCompDlg : public Kit::Dialog {
    Q_OBJECT
public:
    // side 0 none, 1 left, 2 right; any other (3: the contours differ) checks no side.
    ChangeCompDlg(QWidget* parent, int32_t side, bool showScope);

    // 1 left, 2 right, else 0.
    int32_t chosenSide() const;

    QGroupBox* groupBox = nullptr;
    QRadioButton* leftRadio = nullptr;
    QRadioButton* noneRadio = nullptr;
    QRadioButton* rightRadio = nullptr;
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

    QButtonGroup* m_sides = nullptr;
    QButtonGroup* m_scope = nullptr;
};

} // namespace FieldCommands
