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

    QGroupBox* groupBox = nullptr;
    ColorTriangle* colorTriangle = nullptr;
    QLabel* redLabel = nullptr;
    QLabel* greenLabel = nullptr;
    QLabel* blueLabel = nullptr;
    QToolButton* rMinusButton = nullptr;
    QToolButton* gMinusButton = nullptr;
    QToolButton* bMinusButton = nullptr;
    QToolButton* rPlusButton = nullptr;
    QToolButton* gPlusButton = nullptr;
    QToolButton* bPlusButton = nullptr;
    LineEdit* rEdit = nullptr;
    LineEdit* gEdit = nullptr;
    LineEdit* bEdit = nullptr;
    QFrame* currentColorFrame = nullptr;
    QPushButton* redButton = nullptr;
    QPushButton* yellowButton = nullptr;
    QPushButton* greenButton = nullptr;
    QPushButton* cyanButton = nullptr;
    QPushButton* blueButton = nullptr;
    QPushButton* magentaButton = nullptr;
    QPushButton* blackButton = nullptr;
    QPushButton* ltGreyButton = nullptr;
    QPushButton* dkGreyButton = nullptr;
    QPushButton* pickButton = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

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
