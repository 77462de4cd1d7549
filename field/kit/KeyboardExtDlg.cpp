/*
 * Edits a copy of a target's text in the dialog's own field, nested in a local event loop, and
 * puts the result back on the way out. The static entry points raise the one-at-a-time flag, build
 * the dialog, wait in run and then delete it. Button clicks pass through two signal mappers:
 * character codes reach clicked, which looks the text up in KeyMap, and control codes reach
 * metaClicked; both act on the field through synthetic key presses. A press on TextEditModal opens
 * the small ModalKeyboardDialog, which in turn opens this keyboard over the same window.
 */
#include "kit/KeyboardExtDlg.h"

#include "kit/KeyMap.h"
#include "kit/KeyboardForm.h"
#include "kit/LineEdit.h"
#include "kit/TracelonApp.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QSignalMapper>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace Kit {

using KeyboardForm::character;
using KeyboardForm::KeyDef;
using KeyboardForm::kOpen;
using KeyboardForm::letters;

namespace {

// Up for the length of an edit. closeEvent lowers it before run has returned, so isOpen is already
// false when escapePressed goes out.
bool g_extendedOpen = false;
// Reads null as soon as the dialog is destroyed with its target, even before run resets it.
QPointer<KeyboardExtDlg> g_current;

// Clears the one-at-a-time flag on every way out of an editing, exceptions included.
class OpenFlagScope {
public:
    OpenFlagScope() { g_extendedOpen = true; }
    ~OpenFlagScope() { g_extendedOpen = false; }
    OpenFlagScope(const OpenFlagScope&) = delete;
    OpenFlagScope& operator=(const OpenFlagScope&) = delete;
};

// Where the keyboard stands: over the window of the text it edits, as far as the screen shows
// that window. A modal keyboard's own carrier is a window too small to stand over (and off the
// program's window's middle): the window it was opened from is covered instead.
QRect coveredArea(const QWidget* target)
{
    if (!target)
        return QRect(0, 0, kScreenWidth, kScreenHeight);
    const QWidget* window = target->window();
    // Climbs from a carrier to the window that opened it, repeatedly if carriers are stacked. A
    // carrier without a parent ends the climb and is used itself.
    while (qobject_cast<const ModalKeyboardDialog*>(window) && window->parentWidget())
        window = window->parentWidget()->window();
    return KeyboardForm::shownFrame(*window);
}

// Flattens the parts in order, so that a row can mix single keys with a whole run from letters.
std::vector<KeyDef> joinKeys(std::initializer_list<std::vector<KeyDef>> parts)
{
    std::vector<KeyDef> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

} // namespace

// Lowers the flag alone: a dialog that is still open keeps its loop and stays the current one.
void resetExtendedKeyboardFlag()
{
    g_extendedOpen = false;
}

bool KeyboardExtDlg::isOpen()
{
    return g_extendedOpen;
}

KeyboardExtDlg* KeyboardExtDlg::current()
{
    return g_current;
}

// The dialog is a child of its target and is destroyed with it. A null target is allowed: the
// field then starts empty and the whole screen counts as the covered area.
KeyboardExtDlg::KeyboardExtDlg(QTextEdit* target, const QString& title, bool singleLine, bool latinOnly)
    : QDialog(target, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_charMapper(new QSignalMapper(this))
    , m_controlMapper(new QSignalMapper(this))
    , m_target(target)
    , m_latinOnly(latinOnly)
    , m_singleLine(singleLine)
{
    setObjectName(QStringLiteral("KeyboardExtDlgClass"));
    resize(700, 309);
    // Minimum and maximum width are both 700, so just the height can vary.
    setMinimumSize(700, 270);
    setMaximumWidth(700);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("vboxLayout"));
    outer->setSpacing(2);
    outer->setContentsMargins(0, 0, 0, 0);
    m_titleGroupBox = new QGroupBox(this);
    m_titleGroupBox->setObjectName(QStringLiteral("titleGroupBox"));
    // Leaves room for a single line of text; the multi-line case lifts this limit further down.
    m_titleGroupBox->setMaximumHeight(60);
    m_titleGroupBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* inner = new QVBoxLayout(m_titleGroupBox);
    inner->setSpacing(6);
    inner->setContentsMargins(2, 2, 2, 2);
    m_textEdit = new QTextEdit(m_titleGroupBox);
    m_textEdit->setObjectName(QStringLiteral("textEdit"));
    m_textEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textEdit->setUndoRedoEnabled(false);
    // Text goes back through toPlainText, so formatting from a paste would be lost anyway and is
    // kept out from the start.
    m_textEdit->setAcceptRichText(false);
    inner->addWidget(m_textEdit);
    outer->addWidget(m_titleGroupBox);
    const std::vector<KeyDef> digits = { character("oneButton", "1"), character("twoButton", "2"),
        character("threeButton", "3"), character("fourButton", "4"), character("fiveButton", "5"),
        character("sixButton", "6"), character("sevenButton", "7"), character("eightButton", "8"),
        character("nineButton", "9"), character("zeroButton", "0") };
    const KeyboardForm::Rows rows = {
        joinKeys({ { character("tildeButton", "`") }, digits,
            { character("minusButton", "-"), character("isButton", "="),
                KeyDef { "backspaceButton", "BS", 76, kOpen } } }),
        joinKeys({ { KeyDef { "tabButton", "", 78, kOpen, ":/images/SelectText.png" } }, letters("qwertyuiop"),
            { character("f35Button", "F35"), character("f34Button", "F34"), character("leftBraceButton", "["),
                character("rightBraceButton", "]"), KeyDef { "backSlashButton", "\\", 71, 90 } } }),
        joinKeys({ { KeyDef { "capsButton", "Caps", 100, kOpen, nullptr, true } }, letters("asdfghjkl"),
            { character("f33Button", "F33"), character("f32Button", "F32"), character("semiColonButton", ";"),
                character("quoteButton", "'"), KeyDef { "enterButton", "Enter", 100, kOpen } } }),
        joinKeys({ { KeyDef { "shiftButton", "Shift", 110, kOpen } }, letters("zxcvbnm"),
            { character("f31Button", "F31"), character("f30Button", "F30"), character("commaButton", ","),
                character("periodButton", "."), character("slashButton", "/"),
                KeyDef { "shiftButton2", "Shift", 110, kOpen } } }),
        { KeyDef { "charSetButton", "", 46, 46, ":/images/Flag.png", true, true, false },
            KeyDef { "upButton", "", 50, 50, ":/images/ArrowUp.png" },
            KeyDef { "downButton", "", 50, 50, ":/images/ArrowDown.png" }, KeyDef { "spaceButton", "", 200, kOpen },
            KeyDef { "leftButton", "", 50, 50, ":/images/ArrowLeft.png" },
            KeyDef { "rightButton", "", 50, 50, ":/images/CursorRight.png" }, KeyDef { "delButton", "Del", 70, kOpen },
            KeyDef { "doneButton", "Done", 90, kOpen } },
    };
    // Must come before the first use of key, which finds buttons by object name among the dialog's
    // children.
    KeyboardForm::buildRows(this, outer, rows);
    // The English label set by buildRows serves as the translation source. Each name listed here
    // must also stand in rows, as key returns null for a name it does not find.
    for (const char* name :
        { "backspaceButton", "capsButton", "enterButton", "shiftButton", "shiftButton2", "delButton", "doneButton" })
        key(name)->setText(QCoreApplication::translate("KeyboardExtDlgClass", key(name)->text().toUtf8().constData()));

    m_textEdit->clear();
    // Inserting, unlike setting the text, leaves the cursor behind the last character, where
    // typing goes on.
    m_textEdit->insertPlainText(target ? target->toPlainText() : QString());
    m_titleGroupBox->setTitle(title);
    // The order matters from here to labelKeys: decideCharSet reads the text just inserted and
    // sets m_latinMode, the bindings depend on the layer that follows from it, and labelKeys finds
    // its buttons through those bindings.
    decideCharSet();
    bindCharacterKeys();
    bindControlKeys();
    connect(m_charMapper, &QSignalMapper::mappedInt, this, &KeyboardExtDlg::clicked);
    connect(m_controlMapper, &QSignalMapper::mappedInt, this, &KeyboardExtDlg::metaClicked);
    // Hangs on clicked, which setChecked does not emit, so decideCharSet can set the flag key
    // without a rebinding.
    connect(key("charSetButton"), &QPushButton::clicked, this, &KeyboardExtDlg::charSetChange);
    labelKeys();

    // Placed after labelling, because fitting the labels may have made the dialog taller. A
    // single-line keyboard stands centred at the foot of the area: in a frame of 1024 by 768 at
    // the origin, a height of 309 gives x = (1024 - 700) / 2 = 162 and y = 768 - 309 = 459.
    const QRect frame = coveredArea(target);
    if (m_singleLine) {
        m_textEdit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        move(frame.left() + (frame.width() - width()) / 2, frame.top() + frame.height() - height());
    }
    else {
        m_textEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_textEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_textEdit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        // With the limit gone the text box takes all the height the key rows leave, as the dialog
        // fills the frame from top to bottom.
        m_titleGroupBox->setMaximumHeight(QWIDGETSIZE_MAX);
        setGeometry(frame.left() + (frame.width() - 700) / 2, frame.top(), 700, frame.height());
    }
    setFocusProxy(m_textEdit);
}

// m_loop is a QPointer to a loop on run's stack, so it reads null once run has returned and a
// later deletion exits nothing.
KeyboardExtDlg::~KeyboardExtDlg()
{
    // Destroyed with its target while the loop runs: the loop must not wait for a close
    // that will never come.
    if (m_loop)
        m_loop->exit(0);
}

QPushButton* KeyboardExtDlg::key(const char* objectName) const
{
    return findChild<QPushButton*>(QString::fromLatin1(objectName));
}

// The layer handed to KeyMap, worked out anew on each call. An alphabet outside 0..2 falls back to
// Latin, since KeyMap::size and KeyMap::key throw for such a layer.
int KeyboardExtDlg::effectiveLayer() const
{
    const int alphabet = TracelonApplication::keyboardAlphabet;
    if (m_latinOnly || m_latinMode || alphabet < 0 || alphabet > 2)
        return 0;
    return alphabet;
}

// Starts in Latin when the text is not empty and holds nothing above 0x7E, the last printable
// ASCII character. "Room 5" starts in Latin, while one Greek or Russian letter, or an empty text,
// starts in the chosen alphabet. Without a second alphabet the flag key is hidden and the mode is
// always Latin.
void KeyboardExtDlg::decideCharSet()
{
    QPushButton* flag = key("charSetButton");
    const bool visible = TracelonApplication::keyboardAlphabet != 0 && !m_latinOnly;
    flag->setVisible(visible);
    if (visible) {
        const QString text = m_textEdit->toPlainText();
        bool latin = !text.isEmpty();
        for (QChar c : text) {
            if (c.unicode() > 0x7E) {
                latin = false;
                break;
            }
        }
        m_latinMode = latin;
    }
    else {
        m_latinMode = true;
    }
    // Here the pressed flag key means Latin, unlike the line-edit keyboards.
    flag->setChecked(m_latinMode);
}

// Runs once at construction and again on each change of character set, so it first undoes its
// earlier work.
void KeyboardExtDlg::bindCharacterKeys()
{
    const int layer = effectiveLayer();
    for (const auto& [name, code] : KeyboardForm::characterKeys(true)) {
        auto* button = findChild<QPushButton*>(name);
        if (!button)
            continue;
        // Without this a second run would connect the button twice and one click would type two
        // characters.
        disconnect(button, nullptr, m_charMapper, nullptr);
        m_charMapper->removeMappings(button);
        // The unshifted text decides whether the layer has this key. A hidden key keeps no
        // mapping, which is how labelKeys comes to skip it.
        if (KeyMap::full().map(code, false, layer)) {
            button->show();
            connect(button, &QPushButton::clicked, m_charMapper, qOverload<>(&QSignalMapper::map));
            m_charMapper->setMapping(button, code);
        }
        else {
            button->hide();
        }
    }
}

// Done carries the Escape code, so button and key end the edit by the same path. Both Shift
// buttons share one code, which works because this mapper is never asked for the button behind a
// code.
void KeyboardExtDlg::bindControlKeys()
{
    const std::pair<const char*, int> controls[] = {
        { "doneButton", Qt::Key_Escape },
        { "backspaceButton", Qt::Key_Backspace },
        { "tabButton", Qt::Key_Tab },
        { "delButton", Qt::Key_Delete },
        { "capsButton", Qt::Key_CapsLock },
        { "enterButton", Qt::Key_Enter },
        { "shiftButton", Qt::Key_Shift },
        { "shiftButton2", Qt::Key_Shift },
        { "upButton", Qt::Key_Up },
        { "downButton", Qt::Key_Down },
        { "leftButton", Qt::Key_Left },
        { "rightButton", Qt::Key_Right },
    };
    for (const auto& [name, code] : controls) {
        QPushButton* button = key(name);
        disconnect(button, nullptr, m_controlMapper, nullptr);
        m_controlMapper->removeMappings(button);
        connect(button, &QPushButton::clicked, m_controlMapper, qOverload<>(&QSignalMapper::map));
        m_controlMapper->setMapping(button, code);
    }
}

// Goes through the codes of the layer rather than the buttons and passes over codes with no button
// bound. Painting is held back meanwhile, so the keys change together.
void KeyboardExtDlg::labelKeys()
{
    setUpdatesEnabled(false);
    const int layer = effectiveLayer();
    const KeyMap& keys = KeyMap::full();
    for (int i = 0; i < keys.size(layer); ++i) {
        const int code = keys.key(layer, i);
        auto* button = qobject_cast<QPushButton*>(m_charMapper->mapping(code));
        if (!button)
            continue;
        // Shift and Caps choose the same shifted text for every key, digits and punctuation
        // included.
        const char16_t* text = keys.map(code, m_shift || m_caps, layer);
        QString label = text ? QString::fromUtf16(text) : QString();
        // A single & in a button text marks a shortcut letter and is not drawn; doubled, it shows
        // as one &.
        if (label == QLatin1String("&"))
            label = QStringLiteral("&&");
        button->setText(label);
    }
    KeyboardForm::fitKeyLabels(*this);
    setUpdatesEnabled(true);
}

// Delivers a key press with no release and no modifiers; upper or lower case is carried by the
// text alone. sendEvent returns after the field has handled the event, so the event can live on
// the stack.
void KeyboardExtDlg::send(int code, const QString& text)
{
    QKeyEvent event(QEvent::KeyPress, code, Qt::NoModifier, text, false, 1);
    QCoreApplication::sendEvent(m_textEdit, &event);
}

void KeyboardExtDlg::clicked(int code)
{
    const char16_t* text = KeyMap::full().map(code, m_shift || m_caps, effectiveLayer());
    if (!text)
        return;
    send(code, QString::fromUtf16(text));
    // Shift holds for one character: after Shift, the first letter comes out shifted and the next
    // one plain. The text is looked up before the reset, and a code without text leaves Shift
    // pending.
    if (m_shift) {
        m_shift = false;
        labelKeys();
    }
}

// Does nothing when the target is gone, as m_target then reads null.
void KeyboardExtDlg::commit()
{
    if (m_target)
        m_target->setPlainText(m_textEdit->toPlainText());
}

void KeyboardExtDlg::metaClicked(int code)
{
    // Character codes lie below this range of Qt control codes and are ignored here.
    if (code < Qt::Key_Escape || code > Qt::Key_CapsLock)
        return;
    switch (code) {
    case Qt::Key_Escape:
        if (m_done)
            return;
        // Must be set before close: QDialog calls reject while closing, and reject would otherwise
        // start the write-back again.
        m_done = true;
        commit();
        close();
        // Goes out while run's loop has yet to return, so for a line edit the receiver runs before
        // editLineEdit has copied the text over.
        emit escapePressed();
        break;
    case Qt::Key_Tab:
        // The Tab key selects the whole text and types no tab.
        m_textEdit->selectAll();
        break;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        send(code, QString());
        break;
    case Qt::Key_Enter:
        if (m_singleLine) {
            metaClicked(Qt::Key_Escape);
        }
        else {
            send(code, QStringLiteral("\r"));
        }
        break;
    case Qt::Key_Shift:
        // Shift is ignored under Caps, and Caps drops a pending Shift, so the two are never set
        // together. Shift, Caps, Caps therefore ends unshifted.
        if (!m_caps) {
            m_shift = !m_shift;
            labelKeys();
        }
        break;
    case Qt::Key_CapsLock:
        m_caps = !m_caps;
        if (m_caps)
            m_shift = false;
        // Keeps the button in step when the code did not come from a click on it.
        key("capsButton")->setChecked(m_caps);
        labelKeys();
        break;
    default:
        break;
    }
}

void KeyboardExtDlg::charSetChange(bool checked)
{
    m_latinMode = checked;
    // Rebinding comes before labelling, as the new layer may show keys the old one hid. Shift and
    // Caps keep their state.
    bindCharacterKeys();
    labelKeys();
}

// Called when the edited line edit reports that it was hidden. Writes back and closes as Done
// does, but without escapePressed; after Done it does nothing.
void KeyboardExtDlg::parentDestroyed()
{
    if (m_done)
        return;
    m_done = true;
    commit();
    close();
}

// QDialog brings the physical Escape key here as well as its own close event.
void KeyboardExtDlg::reject()
{
    // There is no way out that does not write the text back; once written back, the close
    // that follows only hides the dialog.
    if (m_done)
        QDialog::reject();
    else
        metaClicked(Qt::Key_Escape);
}

void KeyboardExtDlg::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    g_extendedOpen = false;
    // Only asks the loop to end; run goes on once control has returned to the loop.
    if (m_loop)
        m_loop->exit(0);
}

void KeyboardExtDlg::run(KeyboardExtDlg* dialog)
{
    // The loop lives here, not in the dialog: the dialog is a child of its target and goes
    // when the target goes, and the loop must then end instead of running on in freed memory.
    QEventLoop loop;
    QPointer<KeyboardExtDlg> guard(dialog);
    // Set before the dialog shows, so that a close at any later moment finds the loop to end.
    dialog->m_loop = &loop;
    g_current = dialog;
    dialog->show();
    dialog->activateWindow();
    dialog->m_textEdit->setFocus();
    // Blocks until closeEvent or the destructor ends the loop. The dialog may be destroyed by
    // then, so nothing after this line may use it.
    loop.exec();
    g_current = nullptr;
}

void KeyboardExtDlg::editText(QTextEdit* target, const QString& title)
{
    if (g_extendedOpen || !target)
        return;
    // Comes after the test, so that a refused call does not lower the flag of the keyboard already
    // open.
    OpenFlagScope scope;
    QPointer<KeyboardExtDlg> dialog = new KeyboardExtDlg(target, title, false, false);
    run(dialog);
    // The pointer reads null if the dialog went with its target, and deleting null does nothing.
    delete dialog.data();
}

// Goes through a hidden text edit, as the dialog edits no other kind of target. That text edit is
// a child of the line edit and the dialog a child of the text edit: if the line edit is destroyed
// meanwhile, all three pointers turn null and nothing is copied.
void KeyboardExtDlg::editLineEdit(QLineEdit* edit, const QString& title)
{
    if (g_extendedOpen || !edit)
        return;
    OpenFlagScope scope;
    QPointer<QLineEdit> guardEdit(edit);
    QPointer<QTextEdit> aux = new QTextEdit(edit);
    aux->hide();
    aux->setPlainText(edit->text());
    auto* lineEdit = qobject_cast<LineEdit*>(edit);
    // Just a LineEdit can ask for Latin alone; a plain QLineEdit gets every character set.
    QPointer<KeyboardExtDlg> dialog = new KeyboardExtDlg(aux, title, true, lineEdit && lineEdit->m_latinOnly);
    if (lineEdit) {
        connect(lineEdit, &LineEdit::lineEditHidden, dialog.data(), &KeyboardExtDlg::parentDestroyed);
        connect(dialog.data(), &KeyboardExtDlg::escapePressed, lineEdit, &LineEdit::escapeEntered);
    }
    run(dialog);
    if (guardEdit && aux) {
        QString text = aux->toPlainText();
        // A line edit holds one line, so breaks that got in, by a paste for instance, are dropped
        // without a space: "ab", break, "cd" becomes "abcd".
        text.remove(QLatin1Char('\n'));
        text.remove(QLatin1Char('\r'));
        guardEdit->setText(text);
    }
    delete dialog.data();
    delete aux.data();
}

// A tiny carrier whose own text edit is the keyboard's target. m_text brings the text in and holds
// the result after exec.
ModalKeyboardDialog::ModalKeyboardDialog(QWidget* parent, Qt::WindowFlags flags)
    : Dialog(parent)
{
    setWindowFlags(flags);
    setObjectName(QStringLiteral("ModalKeyboardDialogClass"));
    resize(94, 16);
    m_textEdit = new QTextEdit(this);
    m_textEdit->setObjectName(QStringLiteral("textEdit"));
    m_textEdit->setGeometry(0, 0, 30, 30);
}

int ModalKeyboardDialog::exec()
{
    m_textEdit->setPlainText(m_text);
    // Fires once the loop of QDialog::exec runs, so that accept has a loop to end. A direct call
    // would block here before the dialog was even shown.
    QTimer::singleShot(0, this, &ModalKeyboardDialog::showKeyboard);
    centerOverWidget(findMainWindow(), this, m_raiseOffset);
    return QDialog::exec();
}

void ModalKeyboardDialog::showKeyboard()
{
    QPointer<ModalKeyboardDialog> self(this);
    KeyboardExtDlg::editText(m_textEdit, m_title);
    // The keyboard ran a nested loop in which the carrier may have been destroyed; no member may
    // be touched in that case.
    if (!self)
        return;
    m_text = m_textEdit->toPlainText();
    // Accepts however the keyboard was closed. If another keyboard was open, editText returned at
    // once and the text comes back unchanged.
    accept();
}

TextEditModal::TextEditModal(QWidget* parent)
    : QTextEdit(parent)
    , m_title(QCoreApplication::translate("TextEditModal", "Edit text"))
{
}

// The press is not passed on to QTextEdit, so it opens the dialog instead of placing the cursor.
// The timer lets the press finish before the nested loops start.
void TextEditModal::mousePressEvent(QMouseEvent*)
{
    if (!isReadOnly())
        QTimer::singleShot(0, this, &TextEditModal::showDialog);
}

void TextEditModal::showDialog()
{
    // On the heap: the dialog is our child and goes with us if we are destroyed meanwhile.
    QPointer<TextEditModal> self(this);
    QPointer<ModalKeyboardDialog> dialog = new ModalKeyboardDialog(this, Qt::Dialog | Qt::FramelessWindowHint);
    dialog->m_raiseOffset = 0;
    dialog->m_text = toPlainText();
    dialog->m_title = m_title;
    const int result = dialog->exec();
    if (!self || !dialog)
        return;
    // Copied out before the carrier that owns it is deleted.
    const QString edited = dialog->m_text;
    delete dialog.data();
    // Compared with the present text, so closing without an edit emits no changed.
    if (result == QDialog::Accepted && edited != toPlainText()) {
        setPlainText(edited);
        emit changed();
    }
}

} // namespace Kit
