#include "kit/ColorPickerDlg.h"

#include "kit/ColorTriangle.h"
#include "kit/LineEdit.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QIntValidator>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <utility>

namespace Kit {

namespace {

// The preset colours, each painted on its button and chosen by it.
const QColor kPresetRed(255, 0, 0);
const QColor kPresetYellow(255, 255, 0);
const QColor kPresetGreen(0, 255, 0);
const QColor kPresetCyan(0, 255, 255);
const QColor kPresetBlue(0, 0, 255);
const QColor kPresetMagenta(255, 0, 255);
const QColor kPresetBlack(0, 0, 0);
const QColor kPresetLtGrey(128, 128, 128);
const QColor kPresetDkGrey(65, 65, 65);

// A channel's text as a number, 0 when it is none, clamped to 0..255.
int channelOf(const LineEdit* edit)
{
    bool ok = false;
    const int value = edit->text().trimmed().toInt(&ok);
    return ok ? std::clamp(value, 0, 255) : 0;
}

} // namespace

void setButtonColor(QWidget* widget, const QColor& color)
{
    if (!widget)
        return;
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, color);
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    // A button fills with its own role (Button), a frame with Window; styles such as Fusion fill
    // nothing unless asked to.
    p.setColor(widget->backgroundRole(), color);
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

ColorPickerDlg::ColorPickerDlg(const QColor& initial, QWidget* parent)
    : Dialog(parent)
{
    setupUi();
    setFullScreenGeometry(this);
    pickButton->hide();
    const std::pair<QPushButton*, QColor> presets[] = {
        { redButton, kPresetRed },
        { yellowButton, kPresetYellow },
        { greenButton, kPresetGreen },
        { cyanButton, kPresetCyan },
        { blueButton, kPresetBlue },
        { magentaButton, kPresetMagenta },
        { blackButton, kPresetBlack },
        { ltGreyButton, kPresetLtGrey },
        { dkGreyButton, kPresetDkGrey },
    };
    for (const auto& [button, colour] : presets)
        setButtonColor(button, colour);
    if (initial != colorTriangle->color())
        colorTriangle->setColor(initial);
    for (LineEdit* edit : { rEdit, gEdit, bEdit }) {
        edit->inputKind = 1;
        edit->setValidator(new QIntValidator(0, 255, edit));
    }
    rEdit->setText(QString::number(initial.red()));
    gEdit->setText(QString::number(initial.green()));
    bEdit->setText(QString::number(initial.blue()));
    applyEdits();
}

void ColorPickerDlg::setupUi()
{
    setObjectName(QStringLiteral("ColorPickerDlgClass"));
    resize(650, 540);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    groupBox = new QGroupBox(this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto* grid = new QGridLayout(groupBox);
    colorTriangle = new ColorTriangle(groupBox);
    colorTriangle->setObjectName(QStringLiteral("colorTriangle"));
    grid->addWidget(colorTriangle, 0, 0, 12, 1);

    auto channelRow = [this, grid](int row, QLabel*& label, const char* minusName, QToolButton*& minus,
                          const char* editName, LineEdit*& edit, const char* plusName, QToolButton*& plus) {
        label = new QLabel(groupBox);
        minus = new QToolButton(groupBox);
        minus->setObjectName(QString::fromLatin1(minusName));
        minus->setText(QStringLiteral("-"));
        edit = new LineEdit(groupBox);
        edit->setObjectName(QString::fromLatin1(editName));
        edit->setMinimumHeight(36);
        edit->setMaximumWidth(80);
        edit->setMaxLength(3);
        edit->setText(QStringLiteral("255"));
        plus = new QToolButton(groupBox);
        plus->setObjectName(QString::fromLatin1(plusName));
        plus->setText(QStringLiteral("+"));
        for (QToolButton* button : { minus, plus })
            button->setMinimumSize(40, 40);
        grid->addWidget(label, row, 1);
        grid->addWidget(minus, row, 2);
        grid->addWidget(edit, row, 3);
        grid->addWidget(plus, row, 4);
    };
    channelRow(0, redLabel, "rMinusButton", rMinusButton, "rEdit", rEdit, "rPlusButton", rPlusButton);
    channelRow(1, greenLabel, "gMinusButton", gMinusButton, "gEdit", gEdit, "gPlusButton", gPlusButton);
    channelRow(2, blueLabel, "bMinusButton", bMinusButton, "bEdit", bEdit, "bPlusButton", bPlusButton);
    currentColorFrame = new QFrame(groupBox);
    currentColorFrame->setObjectName(QStringLiteral("currentColorFrame"));
    currentColorFrame->setFrameShape(QFrame::StyledPanel);
    currentColorFrame->setAutoFillBackground(true);
    currentColorFrame->setMaximumHeight(48);
    currentColorFrame->setMinimumHeight(40);
    grid->addWidget(currentColorFrame, 3, 1, 1, 4);

    auto* presetRow = new QHBoxLayout;
    auto preset = [this, presetRow](const char* name) {
        auto* button = new QPushButton(groupBox);
        button->setObjectName(QString::fromLatin1(name));
        button->setMinimumHeight(32);
        // Flat: the bevel of a raised button would hide the colour it stands for.
        button->setFlat(true);
        presetRow->addWidget(button);
        return button;
    };
    redButton = preset("redButton");
    yellowButton = preset("yellowButton");
    greenButton = preset("greenButton");
    cyanButton = preset("cyanButton");
    blueButton = preset("blueButton");
    magentaButton = preset("magentaButton");
    blackButton = preset("blackButton");
    ltGreyButton = preset("ltGreyButton");
    dkGreyButton = preset("dkGreyButton");
    grid->addLayout(presetRow, 4, 1, 1, 4);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    pickButton = new QPushButton(groupBox);
    pickButton->setObjectName(QStringLiteral("pickButton"));
    okButton = new QPushButton(groupBox);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setMinimumSize(86, 48);
    cancelButton = new QPushButton(groupBox);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setMinimumSize(86, 48);
    buttons->addWidget(pickButton);
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    grid->addLayout(buttons, 11, 1, 1, 4);
    grid->setRowStretch(10, 1);
    outer->addWidget(groupBox);

    const auto tr = [](const char* text) { return QCoreApplication::translate("ColorPickerDlgClass", text); };
    groupBox->setTitle(tr("Choose Color"));
    redLabel->setText(tr("Red"));
    greenLabel->setText(tr("Green"));
    blueLabel->setText(tr("Blue"));
    pickButton->setText(tr("Pick"));
    okButton->setText(tr("OK"));
    cancelButton->setText(tr("Cancel"));
    QMetaObject::connectSlotsByName(this);
}

QColor ColorPickerDlg::color() const
{
    return colorTriangle->color();
}

int ColorPickerDlg::exec()
{
    return Dialog::exec();
}

void ColorPickerDlg::applyEdits()
{
    const QColor wanted(channelOf(rEdit), channelOf(gEdit), channelOf(bEdit), 255);
    if (wanted != colorTriangle->color())
        colorTriangle->setColor(wanted);
    setButtonColor(currentColorFrame, colorTriangle->color());
}

void ColorPickerDlg::step(LineEdit* edit, int delta)
{
    edit->setText(QString::number(std::clamp(channelOf(edit) + delta, 0, 255)));
    applyEdits();
}

void ColorPickerDlg::choosePreset(const QColor& color)
{
    if (color != colorTriangle->color())
        colorTriangle->setColor(color);
}

void ColorPickerDlg::on_okButton_clicked()
{
    accept();
}
void ColorPickerDlg::on_cancelButton_clicked()
{
    reject();
}
void ColorPickerDlg::on_pickButton_clicked()
{
    accept();
}
void ColorPickerDlg::on_rPlusButton_clicked()
{
    step(rEdit, 1);
}
void ColorPickerDlg::on_gPlusButton_clicked()
{
    step(gEdit, 1);
}
void ColorPickerDlg::on_bPlusButton_clicked()
{
    step(bEdit, 1);
}
void ColorPickerDlg::on_rMinusButton_clicked()
{
    step(rEdit, -1);
}
void ColorPickerDlg::on_gMinusButton_clicked()
{
    step(gEdit, -1);
}
void ColorPickerDlg::on_bMinusButton_clicked()
{
    step(bEdit, -1);
}
void ColorPickerDlg::on_rEdit_editingFinished()
{
    applyEdits();
}
void ColorPickerDlg::on_gEdit_editingFinished()
{
    applyEdits();
}
void ColorPickerDlg::on_bEdit_editingFinished()
{
    applyEdits();
}

void ColorPickerDlg::on_colorTriangle_colorChanged(const QColor& color)
{
    rEdit->setText(QString::number(color.red()));
    gEdit->setText(QString::number(color.green()));
    bEdit->setText(QString::number(color.blue()));
    setButtonColor(currentColorFrame, color);
}

void ColorPickerDlg::on_redButton_clicked()
{
    choosePreset(kPresetRed);
}
void ColorPickerDlg::on_yellowButton_clicked()
{
    choosePreset(kPresetYellow);
}
void ColorPickerDlg::on_greenButton_clicked()
{
    choosePreset(kPresetGreen);
}
void ColorPickerDlg::on_cyanButton_clicked()
{
    choosePreset(kPresetCyan);
}
void ColorPickerDlg::on_blueButton_clicked()
{
    choosePreset(kPresetBlue);
}
void ColorPickerDlg::on_magentaButton_clicked()
{
    choosePreset(kPresetMagenta);
}
void ColorPickerDlg::on_blackButton_clicked()
{
    choosePreset(kPresetBlack);
}
void ColorPickerDlg::on_ltGreyButton_clicked()
{
    choosePreset(kPresetLtGrey);
}
void ColorPickerDlg::on_dkGreyButton_clicked()
{
    choosePreset(kPresetDkGrey);
}

} // namespace Kit
