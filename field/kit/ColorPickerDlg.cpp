/*
 * Lets the user choose a colour by triangle, preset or numeric field, with the ColorTriangle
 * holding the one current colour. Typed and stepped values go through applyEdits() and presets
 * through choosePreset(), and both hand the colour to the triangle. Its colorChanged signal comes
 * back to on_colorTriangle_colorChanged(), which refreshes the fields and the preview frame. These
 * connections are made by object name at the end of setupUi(), so they are in place before the
 * constructor sets the initial colour.
 */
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
    // Text that does not parse, such as an empty field, gives 0, while 300 gives 255. The step
    // buttons can read a field in the middle of an edit, so its validator alone does not guarantee
    // a usable number.
    bool ok = false;
    const int value = edit->text().trimmed().toInt(&ok);
    return ok ? std::clamp(value, 0, 255) : 0;
}

} // namespace

void setButtonColor(QWidget* widget, const QColor& color)
{
    if (!widget)
        return;
    // Works on a copy of the widget's palette, so roles not named here keep their colours.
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
    // Creates the widgets and their connections, on which all the rest of the constructor depends.
    setupUi();
    setFullScreenGeometry(this);
    // Stays in the layout but hidden; its slot accepts the dialog just as OK does.
    m_pickButton->hide();
    const std::pair<QPushButton*, QColor> presets[] = {
        { m_redButton, kPresetRed },
        { m_yellowButton, kPresetYellow },
        { m_greenButton, kPresetGreen },
        { m_cyanButton, kPresetCyan },
        { m_blueButton, kPresetBlue },
        { m_magentaButton, kPresetMagenta },
        { m_blackButton, kPresetBlack },
        { m_ltGreyButton, kPresetLtGrey },
        { m_dkGreyButton, kPresetDkGrey },
    };
    for (const auto& [button, colour] : presets)
        setButtonColor(button, colour);
    // If the triangle takes the colour, its signal already fills the fields and the preview. If it
    // has that colour already, no signal comes, which is why the fields are also written
    // explicitly below.
    if (initial != m_colorTriangle->color())
        m_colorTriangle->setColor(initial);
    for (LineEdit* edit : { m_rEdit, m_gEdit, m_bEdit }) {
        edit->m_inputKind = 1;
        // The validator is a child of its edit and is deleted with it.
        edit->setValidator(new QIntValidator(0, 255, edit));
    }
    m_rEdit->setText(QString::number(initial.red()));
    m_gEdit->setText(QString::number(initial.green()));
    m_bEdit->setText(QString::number(initial.blue()));
    // Brings triangle and preview in line with the fields. The colour built from them is opaque,
    // so an initial colour with alpha 128 ends up with 255 here, and an invalid one, whose
    // channels read 0, becomes black.
    applyEdits();
}

void ColorPickerDlg::setupUi()
{
    setObjectName(QStringLiteral("ColorPickerDlgClass"));
    resize(650, 540);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    m_groupBox = new QGroupBox(this);
    m_groupBox->setObjectName(QStringLiteral("groupBox"));
    auto* grid = new QGridLayout(m_groupBox);
    m_colorTriangle = new ColorTriangle(m_groupBox);
    m_colorTriangle->setObjectName(QStringLiteral("colorTriangle"));
    // The triangle takes column 0 over all twelve rows; the controls share columns 1 to 4 beside
    // it.
    grid->addWidget(m_colorTriangle, 0, 0, 12, 1);

    // Builds one channel's line of label, minus, field and plus. The members are passed as
    // references to pointers, so the lambda fills them in directly; the names must match the
    // on_..._clicked and on_..._editingFinished slots.
    auto channelRow = [this, grid](int row, QLabel*& label, const char* minusName, QToolButton*& minus,
                          const char* editName, LineEdit*& edit, const char* plusName, QToolButton*& plus) {
        label = new QLabel(m_groupBox);
        minus = new QToolButton(m_groupBox);
        minus->setObjectName(QString::fromLatin1(minusName));
        minus->setText(QStringLiteral("-"));
        edit = new LineEdit(m_groupBox);
        edit->setObjectName(QString::fromLatin1(editName));
        edit->setMinimumHeight(36);
        edit->setMaximumWidth(80);
        edit->setMaxLength(3);
        edit->setText(QStringLiteral("255"));
        plus = new QToolButton(m_groupBox);
        plus->setObjectName(QString::fromLatin1(plusName));
        plus->setText(QStringLiteral("+"));
        for (QToolButton* button : { minus, plus })
            button->setMinimumSize(40, 40);
        grid->addWidget(label, row, 1);
        grid->addWidget(minus, row, 2);
        grid->addWidget(edit, row, 3);
        grid->addWidget(plus, row, 4);
    };
    channelRow(0, m_redLabel, "rMinusButton", m_rMinusButton, "rEdit", m_rEdit, "rPlusButton", m_rPlusButton);
    channelRow(1, m_greenLabel, "gMinusButton", m_gMinusButton, "gEdit", m_gEdit, "gPlusButton", m_gPlusButton);
    channelRow(2, m_blueLabel, "bMinusButton", m_bMinusButton, "bEdit", m_bEdit, "bPlusButton", m_bPlusButton);
    m_currentColorFrame = new QFrame(m_groupBox);
    m_currentColorFrame->setObjectName(QStringLiteral("currentColorFrame"));
    m_currentColorFrame->setFrameShape(QFrame::StyledPanel);
    m_currentColorFrame->setAutoFillBackground(true);
    m_currentColorFrame->setMaximumHeight(48);
    m_currentColorFrame->setMinimumHeight(40);
    grid->addWidget(m_currentColorFrame, 3, 1, 1, 4);

    auto* presetRow = new QHBoxLayout;
    // The buttons get no colour here; the constructor paints them from its table of presets.
    auto preset = [this, presetRow](const char* name) {
        auto* button = new QPushButton(m_groupBox);
        button->setObjectName(QString::fromLatin1(name));
        button->setMinimumHeight(32);
        // Flat: the bevel of a raised button would hide the colour it stands for.
        button->setFlat(true);
        presetRow->addWidget(button);
        return button;
    };
    m_redButton = preset("redButton");
    m_yellowButton = preset("yellowButton");
    m_greenButton = preset("greenButton");
    m_cyanButton = preset("cyanButton");
    m_blueButton = preset("blueButton");
    m_magentaButton = preset("magentaButton");
    m_blackButton = preset("blackButton");
    m_ltGreyButton = preset("ltGreyButton");
    m_dkGreyButton = preset("dkGreyButton");
    grid->addLayout(presetRow, 4, 1, 1, 4);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_pickButton = new QPushButton(m_groupBox);
    m_pickButton->setObjectName(QStringLiteral("pickButton"));
    m_okButton = new QPushButton(m_groupBox);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setMinimumSize(86, 48);
    m_cancelButton = new QPushButton(m_groupBox);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setMinimumSize(86, 48);
    buttons->addWidget(m_pickButton);
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    grid->addLayout(buttons, 11, 1, 1, 4);
    // The empty row 10 takes the spare height and pushes the buttons in row 11 to the bottom.
    grid->setRowStretch(10, 1);
    outer->addWidget(m_groupBox);

    const auto tr = [](const char* text) { return QCoreApplication::translate("ColorPickerDlgClass", text); };
    m_groupBox->setTitle(tr("Choose Color"));
    m_redLabel->setText(tr("Red"));
    m_greenLabel->setText(tr("Green"));
    m_blueLabel->setText(tr("Blue"));
    m_pickButton->setText(tr("Pick"));
    m_okButton->setText(tr("OK"));
    m_cancelButton->setText(tr("Cancel"));
    // Has to follow the naming of all children, the triangle included: without its connection, a
    // drag would change the colour but not the fields or the preview.
    QMetaObject::connectSlotsByName(this);
}

// Reads the triangle's live colour. Cancelling does not restore the initial one, so the result of
// exec() decides whether this value counts.
QColor ColorPickerDlg::color() const
{
    return m_colorTriangle->color();
}

int ColorPickerDlg::exec()
{
    return Dialog::exec();
}

// Pushes the three fields into the triangle as one opaque colour. The preview is painted here as
// well, because an unchanged colour raises no signal that would do it.
void ColorPickerDlg::applyEdits()
{
    const QColor wanted(channelOf(m_rEdit), channelOf(m_gEdit), channelOf(m_bEdit), 255);
    if (wanted != m_colorTriangle->color())
        m_colorTriangle->setColor(wanted);
    setButtonColor(m_currentColorFrame, m_colorTriangle->color());
}

// Moves one channel and stops at the ends: 255 plus 1 stays 255. A field without a number counts
// as 0, so plus makes it 1. Setting the text from code does not raise editingFinished, hence the
// explicit applyEdits().
void ColorPickerDlg::step(LineEdit* edit, int delta)
{
    edit->setText(QString::number(std::clamp(channelOf(edit) + delta, 0, 255)));
    applyEdits();
}

// Updates neither fields nor preview itself; the triangle's signal does both. If the colour is
// already current, there is nothing to refresh.
void ColorPickerDlg::choosePreset(const QColor& color)
{
    if (color != m_colorTriangle->color())
        m_colorTriangle->setColor(color);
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
    step(m_rEdit, 1);
}
void ColorPickerDlg::on_gPlusButton_clicked()
{
    step(m_gEdit, 1);
}
void ColorPickerDlg::on_bPlusButton_clicked()
{
    step(m_bEdit, 1);
}
void ColorPickerDlg::on_rMinusButton_clicked()
{
    step(m_rEdit, -1);
}
void ColorPickerDlg::on_gMinusButton_clicked()
{
    step(m_gEdit, -1);
}
void ColorPickerDlg::on_bMinusButton_clicked()
{
    step(m_bEdit, -1);
}
// Comes when the edit is completed, by Enter or loss of focus, and not on each keystroke: typing
// 200 does not pass through the colours for 2 and 20.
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

// The way back from the triangle, for drags as well as for setColor() calls. Writing the fields
// cannot loop into applyEdits(), since setText() does not raise editingFinished.
void ColorPickerDlg::on_colorTriangle_colorChanged(const QColor& color)
{
    // QColor holds 16 bits a channel and the fields show 8, so a dragged colour may be slightly
    // finer than its numbers.
    m_rEdit->setText(QString::number(color.red()));
    m_gEdit->setText(QString::number(color.green()));
    m_bEdit->setText(QString::number(color.blue()));
    setButtonColor(m_currentColorFrame, color);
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
