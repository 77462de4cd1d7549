/*
 * Runs the on-screen keyboards: a basic and a full panel, made on first use, are re-parented to
 * whichever line edit opens them and type by sending it key presses. Opening a panel attaches it,
 * shows it and hands the focus back to the edit. Attaching settles the character set first,
 * because binding, labelling and typing all look characters up by the layer that follows from it.
 * Taps arrive through two signal mappers, one for character keys and one for control keys. Hiding
 * a panel detaches it from its edit, so that it is not destroyed along with the edit. The code
 * that owns, detaches and raises panels also serves the keypad.
 */
#include "kit/Keyboards.h"

#include "kit/Dialog.h"
#include "kit/KeyMap.h"
#include "kit/KeyboardExtDlg.h"
#include "kit/KeyboardForm.h"
#include "kit/KeypadDlg.h"
#include "kit/LineEdit.h"
#include "kit/TracelonApp.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QSignalMapper>
#include <QtGui/QKeyEvent>
#include <QtGui/QWindow>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace Kit {

using KeyboardForm::character;
using KeyboardForm::KeyDef;
using KeyboardForm::kOpen;
using KeyboardForm::letters;

// The process-wide panels. Held by guarded pointers: a panel can be destroyed behind our back
// (a parent that is not a LineEdit going away with the panel attached), and must then be made
// again on the next use and not freed a second time at exit.
struct SharedPanels {
    // Handed out by reference so that the make function can fill the pointer. It is null before
    // the first use and becomes null again whenever the panel is destroyed.
    static QPointer<KeyboardDlg>& keyboard()
    {
        static QPointer<KeyboardDlg> p;
        return p;
    }
    static QPointer<KeyboardAllDlg>& keyboardAll()
    {
        static QPointer<KeyboardAllDlg> p;
        return p;
    }
    static QPointer<KeypadDlg>& keypad()
    {
        static QPointer<KeypadDlg> p;
        return p;
    }
    // Each guarded pointer clears itself as its panel dies, so a second run, such as the one at
    // exit after resetSharedPanels, deletes only null or panels made since.
    static void destroyAll()
    {
        delete keyboard().data();
        delete keyboardAll().data();
        delete keypad().data();
    }
    static void registerExit()
    {
        // Every panel made calls this, and panels can be made again after a reset. Without the
        // flag each of them would add the same routine to the exit list once more.
        static bool registered = false;
        if (!registered) {
            registered = true;
            // Qt runs the routine while the application object is being torn down. Widgets must be
            // gone by then, which the destruction of static objects would be too late for.
            qAddPostRoutine(&SharedPanels::destroyAll);
        }
    }
    static KeyboardDlg* makeKeyboard()
    {
        // Null covers both cases that need a new panel: none was made yet, or the last one was
        // destroyed together with its parent.
        if (!keyboard()) {
            keyboard() = new KeyboardDlg;
            registerExit();
        }
        return keyboard();
    }
    static KeyboardAllDlg* makeKeyboardAll()
    {
        if (!keyboardAll()) {
            keyboardAll() = new KeyboardAllDlg;
            registerExit();
        }
        return keyboardAll();
    }
    static KeypadDlg* makeKeypad()
    {
        if (!keypad()) {
            keypad() = new KeypadDlg;
            registerExit();
        }
        return keypad();
    }
};

KeypadDlg* KeypadDlg::shared()
{
    return SharedPanels::makeKeypad();
}

// Never creates a panel, unlike shared(), so callers must expect null.
KeypadDlg* KeypadDlg::instance()
{
    return SharedPanels::keypad();
}

// Does nothing for a panel without a parent, so it may run twice for one hide. Taking the parent
// away is what keeps the panel alive when the line edit is deleted; the focus proxy goes too, so
// that the panel no longer passes its focus to an edit it has left.
void detachPanel(QDialog* panel)
{
    if (QWidget* owner = panel->parentWidget()) {
        owner->clearFocus();
        panel->setFocusProxy(nullptr);
        panel->setParent(nullptr);
    }
}

namespace {

// Watches a panel's window until it is exposed, raises the panel then and goes.
class RaiseWhenExposed : public QObject {
public:
    static constexpr const char* kName = "raiseWhenExposed";

    // The panel is the parent, so a watch that never fires is deleted with it. The object name is
    // how raiseOnceExposed finds a leftover watch.
    explicit RaiseWhenExposed(QWidget* panel)
        : QObject(panel)
        , m_panel(panel)
    {
        setObjectName(QLatin1String(kName));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // An expose event also comes when a window stops being exposed, hence the second test. The
        // cast holds because the filter is installed on a QWindow only.
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            // deleteLater takes effect only back in the event loop. Until then a further expose
            // event would raise the panel again if the filter were still in place.
            watched->removeEventFilter(this);
            m_panel->raise();
            deleteLater();
        }
        // The window still has to handle the expose event itself in order to paint.
        return false;
    }

private:
    QWidget* m_panel;
};

} // namespace

void raiseOnceExposed(QWidget* panel)
{
    // A watch of an earlier show that never came on screen watched a window that is gone.
    for (QObject* old :
        panel->findChildren<QObject*>(QLatin1String(RaiseWhenExposed::kName), Qt::FindDirectChildrenOnly))
        delete old;
    // There is no window handle until the panel has a native window, so the panel must be shown
    // before this is called.
    QWindow* window = panel->windowHandle();
    if (!window)
        return;
    // A window already on screen may get no further expose event, so waiting for one could leave
    // the panel below.
    if (window->isExposed()) {
        panel->raise();
        return;
    }
    window->installEventFilter(new RaiseWhenExposed(panel));
}

// Panels that serve another line edit are left alone, because each one's parent is compared with
// the owner.
void detachSharedPanels(QWidget* owner)
{
    QDialog* panels[] = { SharedPanels::keyboard(), SharedPanels::keyboardAll(), SharedPanels::keypad() };
    for (QDialog* panel : panels) {
        if (panel && panel->parentWidget() == owner) {
            panel->hide();
            // Hiding a visible keyboard has already detached it through hideEvent. A panel that
            // was hidden while still attached gets no hide event and is detached here.
            if (panel->parentWidget() == owner)
                detachPanel(panel);
        }
    }
}

// The guarded pointers are null afterwards, so the next showFor builds a new panel with shift and
// caps off.
void resetSharedPanels()
{
    SharedPanels::destroyAll();
    resetExtendedKeyboardFlag();
}

// Only a reference to the key map is kept, so the map must outlive the panel. No keys exist yet at
// this point: the derived constructors build the rows.
KeyboardBase::KeyboardBase(const KeyMap& keys, bool full)
    : QDialog(nullptr)
    , m_keys(keys)
    , m_full(full)
{
}

// Searches all descendants by object name and gives null for an unknown one. Most callers here use
// the result unchecked, so the names they pass must stay in step with the row tables of both
// keyboards.
QPushButton* KeyboardBase::key(const char* objectName) const
{
    return findChild<QPushButton*>(QString::fromLatin1(objectName));
}

// Gives the layer index for every lookup in the key map. Latin mode, a Latin-only edit or an
// alphabet outside 0 to 2 all fall back to layer 0: alphabet 2 gives 2 with Latin mode off and 0
// with it on, and alphabet 3 gives 0.
int KeyboardBase::effectiveLayer() const
{
    const int alphabet = TracelonApplication::keyboardAlphabet;
    if (m_latinMode || (m_edit && m_edit->m_latinOnly) || alphabet < 0 || alphabet > 2)
        return 0;
    return alphabet;
}

// The panel is shown first because raiseOnceExposed needs its native window. Activating the edit's
// window afterwards takes the focus back from the panel, so that a physical keyboard keeps typing
// into the edit.
void KeyboardBase::open(LineEdit* edit)
{
    attach(edit);
    show();
    raiseOnceExposed(this);
    edit->activateWindow();
    edit->setFocus();
    edit->selectAll();
}

void KeyboardBase::attach(LineEdit* edit)
{
    // Hidden first: hiding detaches from the previous line edit, which must not happen in the
    // middle of the re-parenting below.
    if (isVisible())
        hide();
    // The panel outlives its attachments, so old connections would pile up. A charSetButton
    // connected twice would run charSetChange twice for one tap, and an earlier edit would still
    // hear escapePressed.
    for (const QMetaObject::Connection& c : m_editConnections)
        disconnect(c);
    m_editConnections.clear();
    // Covers a panel that was hidden already and so had no hide event just now. Removing a filter
    // that is not installed does nothing.
    if (m_edit)
        m_edit->removeEventFilter(this);
    m_edit = edit;
    // As a tool window the panel stays a window of its own although the edit is its parent. The
    // flags are given each time because detachPanel re-parents without them.
    setParent(edit, Qt::Tool | Qt::FramelessWindowHint);
    setFocusProxy(edit);
    edit->installEventFilter(this);
    // Repeated for each attachment, so that a language changed since the last use shows on the
    // control keys.
    retranslate();
    decideCharSet();
    rebuildCharacterMapper();
    rebuildControlMapper();
    // Comes after the character keys are bound, since binding shows each key that has a character
    // in the layer. These six keys are wanted only for alphabet 2 outside Latin mode.
    const bool russian = TracelonApplication::keyboardAlphabet == 2 && !m_latinMode;
    for (const char* name : { "f35Button", "f34Button", "f33Button", "f32Button", "f31Button", "f30Button" })
        key(name)->setVisible(russian);
    // The basic keyboard offers the slash for input kind 7 only; the full keyboard leaves the key
    // as the binding set it.
    if (!m_full)
        key("slashButton")->setVisible(edit->m_inputKind == 7);
    QPushButton* flag = key("charSetButton");
    m_editConnections.push_back(connect(flag, &QPushButton::clicked, this, &KeyboardBase::charSetChange));
    m_editConnections.push_back(hidePanelWhenEditHidden(this, edit, &m_edit));
    m_editConnections.push_back(connect(this, &KeyboardBase::escapePressed, edit, &LineEdit::escapeEntered));
    // Re-binding the character keys above hid the extra keys of other layers already.
    labelKeys();
    // Labelling can widen keys and with them the panel, and the placement works from the panel's
    // size, so it has to come last.
    place();
    // The text that the Esc key puts back.
    m_remembered = edit->text();
}

// Guesses the starting character set from the text already in the edit. "abc" starts in Latin
// mode; an empty text, or one with a character above 0x7E such as U+00FC, starts in the alphabet's
// own layer. With alphabet 0 or a Latin-only edit there is nothing to choose, so the switch key is
// hidden.
void KeyboardBase::decideCharSet()
{
    QPushButton* flag = key("charSetButton");
    if (TracelonApplication::keyboardAlphabet == 0 || m_edit->m_latinOnly) {
        flag->hide();
        m_latinMode = true;
    }
    else {
        flag->show();
        const QString text = m_edit->text();
        bool latin = !text.isEmpty();
        for (QChar c : text) {
            if (c.unicode() > 0x7E) {
                latin = false;
                break;
            }
        }
        m_latinMode = latin;
    }
    // The key is checked when Latin mode is off, the reverse of the flag. setChecked does not emit
    // clicked, so charSetChange does not run from here.
    flag->setChecked(!m_latinMode);
}

// Binds the character keys to the current layer and hides those without a character in it. Must
// run again whenever the layer changes, and before labelKeys, which finds its buttons through this
// mapper.
void KeyboardBase::rebuildCharacterMapper()
{
    // Deleting the mapper also ends the buttons' connections to it. Otherwise a tap would reach
    // clicked once for every rebuild.
    delete m_charMapper;
    m_charMapper = new QSignalMapper(this);
    connect(m_charMapper, &QSignalMapper::mappedInt, this, &KeyboardBase::clicked);
    const int layer = effectiveLayer();
    for (const auto& [name, code] : KeyboardForm::characterKeys(m_full)) {
        auto* button = findChild<QPushButton*>(name);
        if (!button)
            continue;
        button->disconnect(this);
        if (!m_keys.map(code, false, layer)) {
            button->hide();
            continue;
        }
        button->show();
        connect(button, &QPushButton::clicked, m_charMapper, qOverload<>(&QSignalMapper::map));
        m_charMapper->setMapping(button, code);
    }
}

// Several keys share a code on purpose: enterButton and doneButton both act as Enter, and the two
// shift keys act as one. Each name must exist in both keyboards, as the buttons are used
// unchecked.
void KeyboardBase::rebuildControlMapper()
{
    delete m_controlMapper;
    m_controlMapper = new QSignalMapper(this);
    connect(m_controlMapper, &QSignalMapper::mappedInt, this, &KeyboardBase::metaClicked);
    const std::pair<const char*, int> controls[] = {
        { "escButton", Qt::Key_Escape },
        { "tabButton", Qt::Key_Tab },
        { "backspaceButton", Qt::Key_Backspace },
        { "enterButton", Qt::Key_Enter },
        { "doneButton", Qt::Key_Enter },
        { "delButton", Qt::Key_Delete },
        { "capsButton", Qt::Key_CapsLock },
        { "shiftButton", Qt::Key_Shift },
        { "shiftButton2", Qt::Key_Shift },
        { "beginButton", Qt::Key_Home },
        { "endButton", Qt::Key_End },
        { "leftButton", Qt::Key_Left },
        { "rightButton", Qt::Key_Right },
    };
    for (const auto& [name, code] : controls) {
        QPushButton* button = key(name);
        connect(button, &QPushButton::clicked, m_controlMapper, qOverload<>(&QSignalMapper::map));
        m_controlMapper->setMapping(button, code);
    }
}

void KeyboardBase::labelKeys()
{
    // Holds back painting, so that the relabelled and resized keys appear in one step.
    setUpdatesEnabled(false);
    const int layer = effectiveLayer();
    const bool shifted = m_shift || m_caps;
    for (int i = 0; i < m_keys.size(layer); ++i) {
        const int code = m_keys.key(layer, i);
        // Goes from key code to button through the mapper. A code of the layer without a bound
        // button gives null and is skipped.
        auto* button = qobject_cast<QPushButton*>(m_charMapper->mapping(code));
        if (!button)
            continue;
        const char16_t* text = m_keys.map(code, shifted, layer);
        QString label = text ? QString::fromUtf16(text) : QString();
        // A button takes a single ampersand as the mark of a shortcut letter and does not show it;
        // doubled, it appears as one. Only the label changes, since clicked takes its text from
        // the key map again.
        if (m_full && label == QLatin1String("&"))
            label = QStringLiteral("&&");
        button->setText(label);
    }
    KeyboardForm::fitKeyLabels(*this);
    setUpdatesEnabled(true);
}

void KeyboardBase::place()
{
    // Over the edit's window; an edit of a dialog over the main window has the keyboard placed in
    // the main window, beside the dialog, which moves where the keyboard would cover the edit or
    // one of the dialog's buttons (its Ok under the keys would take a tap for a key).
    QWidget* window = m_edit->window();
    // Stays the edit's own window when there is no other visible main window. The clearance then
    // holds the edit alone, and no dialog is offered for moving.
    QWidget* top = window;
    if (QMainWindow* main = findMainWindow(); main && main != top && main->isVisible())
        top = main;
    const QRect area = KeyboardForm::shownFrame(*top);
    KeyboardForm::KeyboardClearance clear;
    clear.edit = QRect(m_edit->mapToGlobal(QPoint(0, 0)), m_edit->size());
    if (window != top) {
        clear.dialog = window->frameGeometry();
        std::vector<QRect> pushButtons;
        std::vector<QRect> others;
        for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            // The keys of a panel attached to one of the dialog's edits are no buttons of it.
            if (button->window() != window || !button->isVisibleTo(window))
                continue;
            // Everything handed to placeKeyboard is in global coordinates, because the buttons,
            // the dialog and the area belong to different windows.
            const QRect at(button->mapToGlobal(QPoint(0, 0)), button->size());
            (qobject_cast<const QPushButton*>(button) ? pushButtons : others).push_back(at);
        }
        clear.actions = KeyboardForm::actionRow(pushButtons);
        for (const QRect& at : pushButtons) {
            // Push buttons outside the dialog's ending row count among the others, which may be
            // covered sooner. They are told apart by rectangle, as actionRow returns no buttons.
            if (std::find(clear.actions.begin(), clear.actions.end(), at) == clear.actions.end())
                others.push_back(at);
        }
        clear.others = std::move(others);
    }
    const KeyboardForm::KeyboardPlace place = KeyboardForm::placeKeyboard(area, size(), clear);
    // The shift is relative and vertical only: with -40, a dialog at y 300 moves to y 260. The
    // place was worked out for the moved dialog, so both moves belong together.
    if (place.dialogShift != 0)
        window->move(window->pos() + QPoint(0, place.dialogShift));
    move(place.corner);
}

// Delivers the key press to the edit at once, before returning. m_sending marks the event as the
// keyboard's own: without it, eventFilter would catch the Enter sent from metaClicked and call
// metaClicked again without end.
void KeyboardBase::send(int code, const QString& text)
{
    if (!m_edit)
        return;
    QKeyEvent event(QEvent::KeyPress, code, Qt::NoModifier, text, false, 1);
    m_sending = true;
    QCoreApplication::sendEvent(m_edit, &event);
    m_sending = false;
}

void KeyboardBase::clicked(int code)
{
    // Looks the character up afresh with the same shift state and layer as the labels, so the key
    // types what it shows.
    const char16_t* text = m_keys.map(code, m_shift || m_caps, effectiveLayer());
    if (!text)
        return;
    send(code, QString::fromUtf16(text));
    // Shift holds for one character: after Shift, tapping q and then w sends the shifted q and the
    // plain w. Caps stays on until it is tapped again.
    if (m_shift) {
        m_shift = false;
        labelKeys();
    }
}

// Handles the control keys, and also the physical Return that eventFilter passes on. Esc and Enter
// close the panel; the others leave it open.
void KeyboardBase::metaClicked(int code)
{
    switch (code) {
    case Qt::Key_Escape:
        if (m_edit)
            m_edit->setText(m_remembered);
        // Emitted before hiding, while the panel is still attached to the edit.
        emit escapePressed();
        hide();
        break;
    // Sends no tab, so the focus stays in the edit; its whole text is selected instead.
    case Qt::Key_Tab:
        if (m_edit)
            m_edit->selectAll();
        break;
    case Qt::Key_Enter:
        // Sent before hiding, because hiding detaches the panel and clears the edit's focus.
        send(code, QStringLiteral("\r"));
        hide();
        break;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
        send(code, QString());
        break;
    case Qt::Key_Shift:
        // Shift has no effect while caps is on, since either one alone already gives the shifted
        // characters.
        if (!m_caps) {
            m_shift = !m_shift;
            labelKeys();
        }
        break;
    case Qt::Key_CapsLock:
        m_caps = !m_caps;
        // Drops a pending shift, which would otherwise still be on once caps is switched off.
        if (m_caps)
            m_shift = false;
        // The key toggles itself when tapped; setting it from m_caps keeps it right when
        // metaClicked is called without a tap.
        key("capsButton")->setChecked(m_caps);
        labelKeys();
        break;
    default:
        break;
    }
}

void KeyboardBase::charSetChange(bool checked)
{
    m_latinMode = !checked;
    // Keys must be bound to the new layer first, as labelKeys reaches only buttons that the mapper
    // knows.
    rebuildCharacterMapper();
    labelKeys();
}

void KeyboardBase::keyPressEvent(QKeyEvent* event)
{
    // Emitted before the base class acts, since QDialog rejects on Escape and so hides and
    // detaches the panel.
    if (event->key() == Qt::Key_Escape)
        emit escapePressed();
    QDialog::keyPressEvent(event);
}

// Closing by Esc, Enter or another line edit taking the panel over all ends here. m_edit itself
// stays set, so lineEdit() still names the last edit for as long as that edit exists.
void KeyboardBase::hideEvent(QHideEvent* event)
{
    if (m_edit)
        m_edit->removeEventFilter(this);
    detachPanel(this);
    QDialog::hideEvent(event);
}

bool KeyboardBase::eventFilter(QObject* watched, QEvent* event)
{
    // Presses that the keyboard sends itself pass through, as do all keys other than Return and
    // Enter.
    if (watched == m_edit.data() && event->type() == QEvent::KeyPress && !m_sending && isVisible()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            metaClicked(Qt::Key_Enter);
            // Swallows the original press, because metaClicked has already sent the edit an Enter
            // of its own; passing it on would enter the text twice.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

namespace {

QVBoxLayout* outerLayout(QDialog* dialog, const char* name)
{
    auto* outer = new QVBoxLayout(dialog);
    outer->setObjectName(QString::fromLatin1(name));
    outer->setSpacing(0);
    outer->setContentsMargins(2, 2, 2, 2);
    return outer;
}

// Joins the parts from left to right, so their order is the order of the keys in the row.
std::vector<KeyDef> concat(std::initializer_list<std::vector<KeyDef>> parts)
{
    std::vector<KeyDef> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::vector<KeyDef> digitKeys()
{
    return { character("oneButton", "1"), character("twoButton", "2"), character("threeButton", "3"),
        character("fourButton", "4"), character("fiveButton", "5"), character("sixButton", "6"),
        character("sevenButton", "7"), character("eightButton", "8"), character("nineButton", "9"),
        character("zeroButton", "0") };
}

} // namespace

KeyboardDlg::KeyboardDlg()
    : KeyboardBase(KeyMap::basic(), false)
{
    setObjectName(QStringLiteral("KeyboardDlgClass"));
    resize(706, 254);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    // The numbers after each text are the minimum and maximum width. Equal ones fix a key's width,
    // while kOpen lets it take up the room left in its row.
    const KeyboardForm::Rows rows = {
        concat({ { KeyDef { "escButton", "Esc", 50, kOpen } }, digitKeys(),
            { character("minusButton", "-"), KeyDef { "backspaceButton", "BS", 50, kOpen } } }),
        concat({ { KeyDef { "tabButton", "", 70, 70, ":/images/SelectText.png" } }, letters("qwertyuiop"),
            { character("f35Button", "F35"), character("f34Button", "F34"),
                KeyboardForm::gap("rowEndGap", 20, 100) } }),
        concat({ { KeyDef { "capsButton", "Caps", 100, 100, nullptr, true } }, letters("asdfghjkl"),
            { character("f33Button", "F33"), character("f32Button", "F32"),
                KeyDef { "enterButton", "Enter", 100, kOpen } } }),
        concat({ { KeyDef { "shiftButton", "Shift", 124, 124 } }, letters("zxcvbnm"),
            { character("f31Button", "F31"), character("f30Button", "F30"), character("commaButton", ","),
                character("periodButton", "."), character("slashButton", "/"),
                KeyDef { "shiftButton2", "Shift", 70, kOpen } } }),
        { KeyDef { "charSetButton", "", 50, 50, ":/images/Flag.png", true },
            KeyDef { "beginButton", "", 50, 50, ":/images/ArrowLeftBar.png" },
            KeyDef { "endButton", "", 50, 50, ":/images/ArrowRightBar.png" }, KeyDef { "spaceButton", "", 0, kOpen },
            KeyDef { "leftButton", "", 50, 50, ":/images/ArrowLeft.png" },
            KeyDef { "rightButton", "", 50, 50, ":/images/CursorRight.png" }, KeyDef { "delButton", "Del", 70, kOpen },
            KeyDef { "doneButton", "Done", 90, kOpen } },
    };
    KeyboardForm::buildRows(this, outerLayout(this, "vboxLayout"), rows);
    // Needs the buttons that buildRows has just made. The virtual call is sound in this
    // constructor, whereas in KeyboardBase's it would reach a pure virtual function.
    retranslate();
}

void KeyboardDlg::retranslate()
{
    key("escButton")->setText(QCoreApplication::translate("KeyboardDlgClass", "Esc"));
    key("backspaceButton")->setText(QCoreApplication::translate("KeyboardDlgClass", "BS"));
    key("capsButton")->setText(QCoreApplication::translate("KeyboardDlgClass", "Caps"));
    key("enterButton")->setText(QCoreApplication::translate("KeyboardDlgClass", "Enter"));
    key("shiftButton")->setText(QCoreApplication::translate("KeyboardDlgClass", "Shift"));
    key("shiftButton2")->setText(QCoreApplication::translate("KeyboardDlgClass", "Shift"));
    key("delButton")->setText(QCoreApplication::translate("KeyboardDlgClass", "Del"));
    key("doneButton")->setText(QCoreApplication::translate("KeyboardDlgClass", "Done"));
}

// A null edit is ignored, and no panel is created for it.
void KeyboardDlg::showFor(LineEdit* edit)
{
    if (edit)
        SharedPanels::makeKeyboard()->open(edit);
}

KeyboardDlg* KeyboardDlg::instance()
{
    return SharedPanels::keyboard();
}

KeyboardAllDlg::KeyboardAllDlg()
    : KeyboardBase(KeyMap::full(), true)
{
    setObjectName(QStringLiteral("KeyboardAllDlgClass"));
    resize(698, 254);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    // Control keys carry the same object names as on the basic keyboard, because the shared base
    // class looks them up by name.
    const KeyboardForm::Rows rows = {
        concat({ { KeyDef { "escButton", "Esc", 46, kOpen }, character("tildeButton", "`") }, digitKeys(),
            { character("minusButton", "-"), character("isButton", "="),
                KeyDef { "backspaceButton", "BS", 60, kOpen } } }),
        concat({ { KeyDef { "tabButton", "", 70, 70, ":/images/SelectText.png" } }, letters("qwertyuiop"),
            { character("f35Button", "F35"), character("f34Button", "F34"), character("leftBraceButton", "["),
                character("rightBraceButton", "]"), KeyDef { "backSlashButton", "\\", 50, 90 } } }),
        concat({ { KeyDef { "capsButton", "Caps", 100, 100, nullptr, true } }, letters("asdfghjkl"),
            { character("f33Button", "F33"), character("f32Button", "F32"), character("semiColonButton", ";"),
                character("quoteButton", "'"), KeyDef { "enterButton", "Enter", 100, kOpen } } }),
        concat({ { KeyDef { "shiftButton", "Shift", 80, 124 } }, letters("zxcvbnm"),
            { character("f31Button", "F31"), character("f30Button", "F30"), character("commaButton", ","),
                character("periodButton", "."), character("slashButton", "/"),
                KeyDef { "shiftButton2", "Shift", 124, kOpen } } }),
        { KeyDef { "charSetButton", "", 46, 46, ":/images/Flag.png", true, true, false },
            KeyDef { "beginButton", "", 50, 50, ":/images/ArrowLeftBar.png" },
            KeyDef { "endButton", "", 50, 50, ":/images/ArrowRightBar.png" }, KeyDef { "spaceButton", "", 200, kOpen },
            KeyDef { "leftButton", "", 50, 50, ":/images/ArrowLeft.png" },
            KeyDef { "rightButton", "", 50, 50, ":/images/CursorRight.png" }, KeyDef { "delButton", "Del", 60, kOpen },
            KeyDef { "doneButton", "Done", 90, kOpen } },
    };
    KeyboardForm::buildRows(this, outerLayout(this, "verticalLayout_2"), rows);
    retranslate();
}

// Uses its own translation context, so a word can be translated differently here than on the basic
// keyboard.
void KeyboardAllDlg::retranslate()
{
    key("escButton")->setText(QCoreApplication::translate("KeyboardAllDlgClass", "Esc"));
    key("backspaceButton")->setText(QCoreApplication::translate("KeyboardAllDlgClass", "BS"));
    key("capsButton")->setText(QCoreApplication::translate("KeyboardAllDlgClass", "Caps"));
    key("enterButton")->setText(QCoreApplication::translate("KeyboardAllDlgClass", "Enter"));
    key("shiftButton")->setText(QCoreApplication::translate("KeyboardAllDlgClass", "Shift"));
    key("shiftButton2")->setText(QCoreApplication::translate("KeyboardAllDlgClass", "Shift"));
    key("delButton")->setText(QCoreApplication::translate("KeyboardAllDlgClass", "Del"));
    key("doneButton")->setText(QCoreApplication::translate("KeyboardAllDlgClass", "Done"));
}

void KeyboardAllDlg::showFor(LineEdit* edit)
{
    if (edit)
        SharedPanels::makeKeyboardAll()->open(edit);
}

KeyboardAllDlg* KeyboardAllDlg::instance()
{
    return SharedPanels::keyboardAll();
}

// Defined here because the header only declares LineEdit, and the guarded pointer needs the whole
// type to convert. Gives null once the edit is destroyed.
LineEdit* KeyboardBase::lineEdit() const
{
    return m_edit;
}

} // namespace Kit
