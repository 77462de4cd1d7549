#pragma once
// The full-screen colour choice of the touch kit: the colour triangle, nine preset colours, and
// red, green and blue fields with minus and plus buttons. The caller reads the colour from
// colorTriangle after an accepted run.

#include "kit/Dialog.h"

#include <QtGui/QColor>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace Kit {

class ColorTriangle;
class LineEdit;

// The widget's Window, WindowText and Text roles and its background role take the colour, and it
// paints its background.
void setButtonColor(QWidget* widget, const QColor& color);

class ColorPickerDlg : public Dialog {
    Q_OBJECT
public:
    explicit ColorPickerDlg(const QColor& initial, QWidget* parent = nullptr);

    QColor color() const;

    QGroupBox* m_groupBox = nullptr;
    ColorTriangle* m_colorTriangle = nullptr;
    QLabel* m_redLabel = nullptr;
    QLabel* m_greenLabel = nullptr;
    QLabel* m_blueLabel = nullptr;
    QToolButton* m_rMinusButton = nullptr;
    QToolButton* m_gMinusButton = nullptr;
    QToolButton* m_bMinusButton = nullptr;
    QToolButton* m_rPlusButton = nullptr;
    QToolButton* m_gPlusButton = nullptr;
    QToolButton* m_bPlusButton = nullptr;
    LineEdit* m_rEdit = nullptr;
    LineEdit* m_gEdit = nullptr;
    LineEdit* m_bEdit = nullptr;
    QFrame* m_currentColorFrame = nullptr;
    QPushButton* m_redButton = nullptr;
    QPushButton* m_yellowButton = nullptr;
    QPushButton* m_greenButton = nullptr;
    QPushButton* m_cyanButton = nullptr;
    QPushButton* m_blueButton = nullptr;
    QPushButton* m_magentaButton = nullptr;
    QPushButton* m_blackButton = nullptr;
    QPushButton* m_ltGreyButton = nullptr;
    QPushButton* m_dkGreyButton = nullptr;
    QPushButton* m_pickButton = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;

public slots:
    int exec() override;
    void on_okButton_clicked();
    void on_cancelButton_clicked();
    void on_pickButton_clicked();
    void on_rPlusButton_clicked();
    void on_gPlusButton_clicked();
    void on_bPlusButton_clicked();
    void on_rMinusButton_clicked();
    void on_gMinusButton_clicked();
    void on_bMinusButton_clicked();
    void on_rEdit_editingFinished();
    void on_gEdit_editingFinished();
    void on_bEdit_editingFinished();
    void on_colorTriangle_colorChanged(const QColor& color);
    void on_redButton_clicked();
    void on_yellowButton_clicked();
    void on_greenButton_clicked();
    void on_cyanButton_clicked();
    void on_blueButton_clicked();
    void on_magentaButton_clicked();
    void on_blackButton_clicked();
    void on_ltGreyButton_clicked();
    void on_dkGreyButton_clicked();

private:
    void setupUi();
    void applyEdits();
    void step(LineEdit* edit, int delta);
    void choosePreset(const QColor& color);
};

} // namespace Kit
