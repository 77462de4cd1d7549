/*
 * Builds the prompt strip and gives commands access to its widgets through item flags and value
 * field indexes. itemToWidget maps a flag to its widget, and the text, visibility and enabling
 * calls, as well as the loops over the item mask, go through it. User input travels the other way:
 * widget signals are passed on as the panel's own signals, with the end of editing filtered by an
 * Escape flag for each value field. saveState and restoreState copy texts, checks, input kinds,
 * colours and visibility to and from a PromptState.
 */
#include "commands/PromptPanel.h"

#include "commands/NumberInput.h"

#include <QtCore/QEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

#include "base/Exceptions.h"
#include "commands/PromptState.h"
#include "kit/LineEdit.h"
#include "kit/TracelonStyle.h"

namespace FieldCommands {

namespace {

Kit::LineEdit* makeValueEdit(QWidget* parent, const char* name)
{
    auto* edit = new Kit::LineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    edit->setMinimumWidth(60);
    edit->setMaximumWidth(140);
    return edit;
}

QLabel* makeLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

// One shared instance, used for the first button in resetButtonColor and for the second one in the
// constructor.
const QColor& PromptPanel::defaultButtonColor()
{
    static const QColor grey(230, 230, 230);
    return grey;
}

PromptPanel::PromptPanel(QWidget* parent)
    : QFrame(parent)
    , m_form(std::make_unique<PromptPanelForm>())
{
    PromptPanelForm& f = *m_form;
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("PromptPanelClass"));
    resize(770, 78);
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    // Set on the panel itself, so that the child widgets created below inherit the bold weight.
    QFont bold = font();
    bold.setWeight(QFont::Bold);
    setFont(bold);

    f.vboxLayout = new QVBoxLayout(this);
    f.vboxLayout->setObjectName(QStringLiteral("vboxLayout"));
    f.vboxLayout->setSpacing(6);
    f.vboxLayout->setContentsMargins(0, 0, 0, 0);
    f.groupBox = new QGroupBox(this);
    f.groupBox->setObjectName(QStringLiteral("groupBox"));
    f.vboxLayout->addWidget(f.groupBox);
    f.vboxLayout1 = new QVBoxLayout(f.groupBox);
    f.vboxLayout1->setObjectName(QStringLiteral("vboxLayout1"));
    f.vboxLayout1->setSpacing(6);
    f.vboxLayout1->setContentsMargins(0, 0, 0, 0);

    f.hboxLayout = new QHBoxLayout;
    f.hboxLayout->setObjectName(QStringLiteral("hboxLayout"));
    f.promptLabel = makeLabel(f.groupBox, "promptLabel");
    f.hboxLayout->addWidget(f.promptLabel);
    // The expanding spacer takes the spare width and keeps the message at the start of its row.
    f.hboxLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    f.vboxLayout1->addLayout(f.hboxLayout);

    // The command row has a frame of its own, so it can be hidden as a whole while the message
    // above it stays.
    f.cmdPanel = new QFrame(f.groupBox);
    f.cmdPanel->setObjectName(QStringLiteral("cmdPanel"));
    f.cmdPanel->setFrameShape(QFrame::NoFrame);
    f.hboxLayout1 = new QHBoxLayout(f.cmdPanel);
    f.hboxLayout1->setObjectName(QStringLiteral("hboxLayout1"));
    f.hboxLayout1->setContentsMargins(0, 0, 0, 0);
    f.pushButton = new QPushButton(f.cmdPanel);
    f.pushButton->setObjectName(QStringLiteral("pushButton"));
    f.hboxLayout1->addWidget(f.pushButton);
    f.pushButton2 = new QPushButton(f.cmdPanel);
    f.pushButton2->setObjectName(QStringLiteral("pushButton2"));
    f.hboxLayout1->addWidget(f.pushButton2);
    f.hboxLayout1->addItem(new QSpacerItem(111, 41, QSizePolicy::Expanding, QSizePolicy::Minimum));
    f.checkBox = new QCheckBox(f.cmdPanel);
    f.checkBox->setObjectName(QStringLiteral("checkBox"));
    f.hboxLayout1->addWidget(f.checkBox);
    f.hboxLayout1->addItem(new QSpacerItem(10, 41, QSizePolicy::Fixed, QSizePolicy::Minimum));
    f.checkBox2 = new QCheckBox(f.cmdPanel);
    f.checkBox2->setObjectName(QStringLiteral("checkBox2"));
    f.hboxLayout1->addWidget(f.checkBox2);
    f.hboxLayout1->addItem(new QSpacerItem(43, 41, QSizePolicy::Expanding, QSizePolicy::Minimum));
    f.cmdPromptLabel = makeLabel(f.cmdPanel, "cmdPromptLabel");
    f.hboxLayout1->addWidget(f.cmdPromptLabel);
    f.valueEdit = makeValueEdit(f.cmdPanel, "valueEdit");
    f.hboxLayout1->addWidget(f.valueEdit);
    f.unitsLabel = makeLabel(f.cmdPanel, "unitsLabel");
    f.hboxLayout1->addWidget(f.unitsLabel);
    f.hboxLayout1->addItem(new QSpacerItem(10, 41, QSizePolicy::Fixed, QSizePolicy::Minimum));
    f.cmdPromptLabel2 = makeLabel(f.cmdPanel, "cmdPromptLabel2");
    f.hboxLayout1->addWidget(f.cmdPromptLabel2);
    f.valueEdit2 = makeValueEdit(f.cmdPanel, "valueEdit2");
    f.hboxLayout1->addWidget(f.valueEdit2);
    f.unitsLabel2 = makeLabel(f.cmdPanel, "unitsLabel2");
    f.hboxLayout1->addWidget(f.unitsLabel2);
    f.vboxLayout1->addWidget(f.cmdPanel);

    // The end of editing and Escape go to slots of the panel, not straight to its signals, because
    // an Escape has to swallow the end of editing that follows it.
    connect(f.valueEdit, &QLineEdit::editingFinished, this, &PromptPanel::editingReady);
    connect(f.valueEdit2, &QLineEdit::editingFinished, this, &PromptPanel::editing2Ready);
    connect(f.valueEdit, &Kit::LineEdit::escapeEntered, this, &PromptPanel::escapePressed);
    connect(f.valueEdit2, &Kit::LineEdit::escapeEntered, this, &PromptPanel::escape2Pressed);
    connect(f.pushButton, &QPushButton::clicked, this, [this] { emit buttonClicked(); });
    connect(f.pushButton2, &QPushButton::clicked, this, [this] { emit button2Clicked(); });
    // clicked fires for a user's click but not for setChecked, so restoring a saved state
    // announces no check box change.
    connect(f.checkBox, &QCheckBox::clicked, this, [this](bool on) { emit checkBoxClicked(on); });
    connect(f.checkBox2, &QCheckBox::clicked, this, [this](bool on) { emit checkBox2Clicked(on); });

    // The panel starts as a one-field command line. An explicit hide on each widget also keeps it
    // hidden when the panel or the row is shown later.
    for (QWidget* w :
        { static_cast<QWidget*>(f.pushButton), static_cast<QWidget*>(f.pushButton2), static_cast<QWidget*>(f.checkBox),
            static_cast<QWidget*>(f.checkBox2), static_cast<QWidget*>(f.cmdPromptLabel2),
            static_cast<QWidget*>(f.valueEdit2), static_cast<QWidget*>(f.unitsLabel2) })
        w->hide();
    resetButtonColor();
    // setButtonColor reaches the first button alone, so the second gets its grey directly.
    QPalette p = f.pushButton2->palette();
    p.setColor(QPalette::Button, defaultButtonColor());
    f.pushButton2->setPalette(p);
}

PromptPanel::~PromptPanel() = default;

// Takes exactly one flag; a combination such as 4 | 256 matches no case and throws. Callers look
// the widget up before they change it, so a bad flag leaves the panel untouched.
QWidget* PromptPanel::itemToWidget(int32_t item) const
{
    const PromptPanelForm& f = *m_form;
    switch (item) {
    case PromptButton:
        return f.pushButton;
    case PromptCheckBox:
        return f.checkBox;
    case PromptValue:
        return f.valueEdit;
    case PromptUnits:
        return f.unitsLabel;
    case PromptMessage:
        return f.promptLabel;
    case PromptValueLabel:
        return f.cmdPromptLabel;
    case PromptButton2:
        return f.pushButton2;
    case PromptUnits2:
        return f.unitsLabel2;
    case PromptValue2:
        return f.valueEdit2;
    case PromptValue2Label:
        return f.cmdPromptLabel2;
    case PromptCheckBox2:
        return f.checkBox2;
    default:
        throw Ulv::IllegalArgumentException("PromptPanel::itemToWidget");
    }
}

Kit::LineEdit* PromptPanel::getCmdEdit(int32_t index) const
{
    if (index == 0)
        return m_form->valueEdit;
    if (index == 1)
        return m_form->valueEdit2;
    throw Ulv::IllegalArgumentException("PromptPanel::getCmdEdit");
}

int32_t PromptPanel::cmdEditItem(int32_t index)
{
    if (index == 0)
        return PromptValue;
    if (index == 1)
        return PromptValue2;
    throw Ulv::IllegalArgumentException("PromptPanel::getCmdEdit");
}

// The flags are grouped by widget class because itemToWidget returns a plain QWidget and the casts
// are unchecked. A new item has to join the group that fits its real class, or the cast yields an
// invalid pointer type.
void PromptPanel::setText(int32_t item, const QString& text)
{
    if (item == PromptButton2 || item == PromptButton || item == PromptCheckBox || item == PromptCheckBox2) {
        static_cast<QAbstractButton*>(itemToWidget(item))->setText(text);
        return;
    }
    if (item == PromptValue || item == PromptValue2) {
        static_cast<QLineEdit*>(itemToWidget(item))->setText(text);
        return;
    }
    if (item == PromptUnits || item == PromptMessage || item == PromptValueLabel || item == PromptUnits2
        || item == PromptValue2Label) {
        static_cast<QLabel*>(itemToWidget(item))->setText(text);
        return;
    }
    throw Ulv::IllegalArgumentException("PromptPanel::setText");
}

void PromptPanel::setItemVisible(int32_t item, bool visible)
{
    itemToWidget(item)->setVisible(visible);
}

void PromptPanel::setItemEnabled(int32_t item, bool enabled)
{
    itemToWidget(item)->setEnabled(enabled);
}

// Resets the row to value field 0 with its labels. The second field, the buttons and the check
// boxes are hidden even when visible is true, so a command that needs them has to show them after
// this call. The message label is left alone.
void PromptPanel::setCmdMode(bool visible, bool readOnly)
{
    PromptPanelForm& f = *m_form;
    f.valueEdit->setReadOnly(readOnly);
    // A read-only field also refuses focus, so neither a click nor the Tab key puts the cursor
    // into it.
    f.valueEdit->setFocusPolicy(readOnly ? Qt::NoFocus : Qt::StrongFocus);
    for (QWidget* w : { static_cast<QWidget*>(f.cmdPanel), static_cast<QWidget*>(f.cmdPromptLabel),
             static_cast<QWidget*>(f.valueEdit), static_cast<QWidget*>(f.unitsLabel) })
        w->setVisible(visible);
    for (QWidget* w :
        { static_cast<QWidget*>(f.pushButton), static_cast<QWidget*>(f.pushButton2), static_cast<QWidget*>(f.checkBox),
            static_cast<QWidget*>(f.checkBox2), static_cast<QWidget*>(f.cmdPromptLabel2),
            static_cast<QWidget*>(f.valueEdit2), static_cast<QWidget*>(f.unitsLabel2) })
        w->hide();
}

// Shows the label as well, unlike setText with PromptValueLabel, which leaves visibility alone.
void PromptPanel::setCmdPrompt(const QString& text)
{
    m_form->cmdPromptLabel->setText(text);
    m_form->cmdPromptLabel->show();
}

void PromptPanel::setIntValue(int32_t value)
{
    m_form->valueEdit->m_inputKind = kInputUnsignedInteger;
    m_form->valueEdit->setText(QString::number(value, 10));
    m_form->valueEdit->show();
}

int32_t PromptPanel::intValue() const
{
    bool ok = false;
    // toInt fails for text such as "12.5" and for values beyond 32 bits; both come back as 0,
    // which a caller can't tell from a typed 0.
    const int32_t n = m_form->valueEdit->text().toInt(&ok, 10);
    return ok ? n : 0;
}

// With value 2.5, decimals 2 gives "2.50" and decimals -1 gives "2.5". The negative form keeps six
// significant digits, so 1234567 is shown as "1.23457e+06" and doubleValue then reads 1234570. A
// bad index throws in getCmdEdit before anything changes.
void PromptPanel::setDoubleValue(double value, int32_t decimals, int32_t index)
{
    Kit::LineEdit* edit = getCmdEdit(index);
    edit->m_inputKind = kInputUnsignedDecimal;
    // QString::number never follows the process locale.
    edit->setText(decimals < 0 ? QString::number(value, 'g', 6) : QString::number(value, 'f', decimals));
    edit->show();
}

// Works on value field 0 and, unlike setDoubleValue, selects the signed input kind, for values
// that may be negative.
void PromptPanel::setTwoDecimalValue(double value)
{
    m_form->valueEdit->m_inputKind = kInputSignedDecimal;
    m_form->valueEdit->setText(QString::number(value, 'f', 2));
    m_form->valueEdit->show();
}

// Empty text, "1,5" and magnitudes above kMaxTypedMagnitude are no numbers to the parser and give
// 0.0 here. A caller that must tell them from a typed zero has to parse the field's text itself.
double PromptPanel::doubleValue(int32_t index) const
{
    return parseTypedNumber(getCmdEdit(index)->text()).value_or(0.0);
}

void PromptPanel::setTextInput()
{
    m_form->valueEdit->m_inputKind = kInputText;
    m_form->valueEdit->clear();
    m_form->valueEdit->show();
}

// Starts from the button's present palette so that roles other than Button keep their colours.
void PromptPanel::setButtonColor(const QColor& colour)
{
    QPalette p = m_form->pushButton->palette();
    p.setColor(QPalette::Button, colour);
    m_form->pushButton->setPalette(p);
}

void PromptPanel::resetButtonColor()
{
    setButtonColor(defaultButtonColor());
}

// Walks the flags from bit 0 up, so each bit below kPromptItemCount needs a case in itemToWidget;
// one without it would throw halfway through the loop. A mask of 4 | 256 = 260 shows both value
// fields and hides the other items, the message label included. The frame around the command row
// is not touched.
void PromptPanel::setItemsVisible(int32_t mask)
{
    for (int32_t bit = 0; bit < kPromptItemCount; ++bit) {
        const int32_t item = 1 << bit;
        itemToWidget(item)->setVisible((mask & item) != 0);
    }
}

// isVisible also depends on the parents: a field that is switched on still gives false while the
// panel or its row is hidden. saveState asks isHidden instead, which looks at the widget's own
// flag.
bool PromptPanel::isValueVisible(int32_t index) const
{
    return getCmdEdit(index)->isVisible();
}

bool PromptPanel::isValueReadOnly(int32_t index) const
{
    return getCmdEdit(index)->isReadOnly();
}

// Passing context to connect ties the connection to its lifetime, so the slot is not called after
// context is destroyed. The returned handle lets a caller disconnect earlier.
QMetaObject::Connection PromptPanel::connectButtonClicked(QObject* context, std::function<void()> slot)
{
    return connect(this, &PromptPanel::buttonClicked, context, std::move(slot));
}

// An item counts as shown by its own flag, not by whether the panel around it is on screen: a
// state saved while the panel is hidden must bring the same items back once it shows again.
void PromptPanel::saveState(PromptState& state) const
{
    const PromptPanelForm& f = *m_form;
    state.panelVisible = !isHidden();
    // The row's own flag is saved apart from the item mask, since the frame is no item and hiding
    // it leaves the flags of its children as they were.
    state.rowVisible = !f.cmdPanel->isHidden();
    state.message = f.promptLabel->text();
    state.valueLabel = f.cmdPromptLabel->text();
    state.value2Label = f.cmdPromptLabel2->text();
    state.checkBoxText = f.checkBox->text();
    state.checkBox2Text = f.checkBox2->text();
    state.valueText = f.valueEdit->text();
    state.unitsText = f.unitsLabel->text();
    state.value2Text = f.valueEdit2->text();
    state.units2Text = f.unitsLabel2->text();
    state.checkBoxChecked = f.checkBox->isChecked();
    state.checkBox2Checked = f.checkBox2->isChecked();
    state.valueReadOnly = f.valueEdit->isReadOnly();
    state.value2ReadOnly = f.valueEdit2->isReadOnly();
    state.valueInputKind = f.valueEdit->m_inputKind;
    state.value2InputKind = f.valueEdit2->m_inputKind;
    state.buttonColor = f.pushButton->palette().color(QPalette::Button);
    state.button2Color = f.pushButton2->palette().color(QPalette::Button);
    // Cleared first because the loop only adds bits; a state object used before would otherwise
    // keep old items.
    state.visibleItems = 0;
    for (int32_t bit = 0; bit < kPromptItemCount; ++bit) {
        const int32_t item = 1 << bit;
        if (!itemToWidget(item)->isHidden())
            state.visibleItems |= item;
    }
}

void PromptPanel::restoreState(const PromptState& state)
{
    PromptPanelForm& f = *m_form;
    // A panel that is to be hidden goes away before its contents change, and one that is to be
    // shown appears at the very end, so the restored prompt comes up complete.
    if (!state.panelVisible)
        hide();
    f.cmdPanel->setVisible(state.rowVisible);
    f.promptLabel->setText(state.message);
    f.checkBox->setText(state.checkBoxText);
    f.checkBox->setChecked(state.checkBoxChecked);
    f.checkBox2->setText(state.checkBox2Text);
    f.checkBox2->setChecked(state.checkBox2Checked);
    // Written straight to the label, as setCmdPrompt would also show it; visibility is decided by
    // the mask below.
    f.cmdPromptLabel->setText(state.valueLabel);
    f.valueEdit->setReadOnly(state.valueReadOnly);
    f.valueEdit->m_inputKind = state.valueInputKind;
    f.valueEdit->setText(state.valueText);
    f.unitsLabel->setText(state.unitsText);
    f.cmdPromptLabel2->setText(state.value2Label);
    f.valueEdit2->setReadOnly(state.value2ReadOnly);
    f.valueEdit2->m_inputKind = state.value2InputKind;
    f.valueEdit2->setText(state.value2Text);
    f.unitsLabel2->setText(state.units2Text);
    setButtonColor(state.buttonColor);
    QPalette p = f.pushButton2->palette();
    p.setColor(QPalette::Button, state.button2Color);
    f.pushButton2->setPalette(p);
    // Comes after the texts and colours and sets each item's own flag, which works even while the
    // panel or the row is hidden.
    setItemsVisible(state.visibleItems);
    if (state.panelVisible)
        show();
}

// Qt's show and hide call this virtual method, as does setPanelVisible, so the background is set
// again on each way of showing the panel.
void PromptPanel::setVisible(bool visible)
{
    QFrame::setVisible(visible);
    if (!visible)
        return;
    // Takes a fresh copy of the current palette at each show, lets the style change it in place
    // and then applies it. Hiding returns earlier and leaves the palette alone.
    m_background = palette();
    Kit::setPanelBackground(m_background);
    setPalette(m_background);
}

// An Escape sets m_escaped, the next end of editing clears it and stays silent, and the one after
// that is announced again. This relies on escapeEntered arriving before editingFinished.
void PromptPanel::editingReady()
{
    if (m_escaped) {
        m_escaped = false;
        return;
    }
    emit editingFinished();
}

// Has its own flag, so an Escape in the first field does not swallow the end of editing in the
// second.
void PromptPanel::editing2Ready()
{
    if (m_escaped2) {
        m_escaped2 = false;
        return;
    }
    emit editing2Finished();
}

void PromptPanel::escapePressed()
{
    m_escaped = true;
}

void PromptPanel::escape2Pressed()
{
    m_escaped2 = true;
}

void PromptPanel::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
}

} // namespace FieldCommands
