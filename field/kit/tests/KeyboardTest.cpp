/*
 * Drives the on-screen keyboards and the keypad through real line edits: a press on an edit opens
 * the panel its input kind asks for, clicks on the panel's keys change the edit, and the tests
 * read the result back from the edit and its signals. Each kind of panel has one shared instance
 * that is handed from edit to edit, so most tests begin with a PanelReset, declared before the
 * window so that it is destroyed after it. Placement is tested both with real windows and as plain
 * rectangle arithmetic. The extended keyboard runs a loop of its own, so its tests queue their
 * actions before they open it.
 */
#include "kit/KeyboardExtDlg.h"
#include "kit/KeyboardForm.h"
#include "kit/Keyboards.h"
#include "kit/KeypadDlg.h"
#include "kit/LineEdit.h"

#include "KitTestSupport.h"
#include "PanelFit.h"
#include "TextFit.h"
#include "kit/RootFrames.h"
#include "kit/TracelonApp.h"

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtCore/QTranslator>
#include <QtGui/QFocusEvent>
#include <QtGui/QImage>
#include <QtGui/QScreen>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <ostream>
#include <tuple>
#include <vector>

namespace {
namespace keyboard_test {

using namespace Kit;

using KitTest::PanelReset;

// An 800 x 600 window at the origin with line edits at chosen places.
class Screen {
public:
    Screen()
    {
        window.setGeometry(0, 0, 800, 600);
        window.show();
    }
    // The window owns the edit, so the pointer is valid as long as the Screen unless a test
    // deletes it. The kind is set before a press can reach the edit, since the press picks the
    // panel by it.
    LineEdit* edit(int kind, QRect geometry = QRect(50, 50, 200, 36), const QString& text = QString())
    {
        auto* e = new LineEdit(&window);
        e->m_inputKind = kind;
        e->setGeometry(geometry);
        e->setText(text);
        // A child added to a window that is already shown stays hidden until it is shown itself.
        e->show();
        return e;
    }
    QWidget window;
};

// Where the panels go: the window's frame as far as the screen shows it (the test platform's
// frame reaches a little beyond the screen).
QRect shownFrame(const QWidget& window)
{
    // The tests measure expected positions from this rectangle and not from the window's geometry,
    // which leaves the frame out.
    return window.frameGeometry() & window.screen()->availableGeometry();
}

// A press and, when the widget is still there, its release (a press may end in a nested loop
// during which the widget is destroyed).
void press(QWidget* widget)
{
    QPointer<QWidget> alive(widget);
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    if (alive)
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
}

// A missing key ends only this helper, not the test that called it; the test then goes on and
// fails at its next text check as well.
void tap(KeyboardBase* keyboard, const char* name)
{
    QPushButton* button = keyboard->key(name);
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

// One input kind, the panel a press opens for it, and the optional keys of the keypad. The three
// flags are read only for rows whose panel is the keypad; elsewhere they stay false and mean
// nothing.
struct KindRow {
    const char* name;
    int kind;
    const char* panel; // "keypad", "keyboard", "all" or "none"
    bool integerOnly;
    bool exponent;
    bool minus;
};

class LineEditKinds : public testing::TestWithParam<KindRow> { };

TEST_P(LineEditKinds, PressOpensItsPanel)
{
    const KindRow& row = GetParam();
    PanelReset reset;
    Screen screen;
    LineEdit* edit = screen.edit(row.kind);
    QSignalSpy clicked(edit, &LineEdit::clicked);
    press(edit);
    EXPECT_EQ(clicked.count(), 1);
    const QString panel = QString::fromLatin1(row.panel);
    // The pointer is null until a panel of that class was first opened, so each check tests it
    // before asking for visibility. For the kinds without a panel all three comparisons come out
    // as false equal to false.
    KeypadDlg* pad = KeypadDlg::instance();
    EXPECT_EQ(pad && pad->isVisible(), panel == QLatin1String("keypad"));
    EXPECT_EQ(KeyboardDlg::instance() && KeyboardDlg::instance()->isVisible(), panel == QLatin1String("keyboard"));
    EXPECT_EQ(KeyboardAllDlg::instance() && KeyboardAllDlg::instance()->isVisible(), panel == QLatin1String("all"));
    if (panel == QLatin1String("keypad")) {
        // An open panel is a child of the edit it serves; the closing tests look for a null parent
        // in the same way.
        EXPECT_EQ(pad->parentWidget(), edit);
        // isVisibleTo asks whether the key itself was hidden, whatever the state of the windows
        // above it.
        EXPECT_EQ(pad->key("periodButton")->isVisibleTo(pad), !row.integerOnly);
        EXPECT_EQ(pad->key("eButton")->isVisibleTo(pad), row.exponent);
        EXPECT_EQ(pad->key("minusButton")->isVisibleTo(pad), row.minus);
    }
    // Kinds 6 and 7 share one keyboard, which must show or hide its slash anew for the edit that
    // opens it.
    if (panel == QLatin1String("keyboard")) {
        EXPECT_EQ(KeyboardDlg::instance()->key("slashButton")->isVisibleTo(KeyboardDlg::instance()), row.kind == 7);
    }
    if (panel == QLatin1String("all")) {
        EXPECT_TRUE(KeyboardAllDlg::instance()->key("slashButton")->isVisibleTo(KeyboardAllDlg::instance()));
    }
}

// Kind 9 is left out because it opens the extended keyboard, whose loop would keep the press from
// returning. Kind 5 shows its minus key like kind 4, but enables it only inside the exponent,
// which a test of its own covers.
INSTANTIATE_TEST_SUITE_P(Table, LineEditKinds,
    testing::Values(KindRow { "Kind0IntegerMinus", 0, "keypad", true, false, true },
        KindRow { "Kind1IntegerOnly", 1, "keypad", true, false, false },
        KindRow { "Kind2DecimalMinus", 2, "keypad", false, false, true },
        KindRow { "Kind3Decimal", 3, "keypad", false, false, false },
        KindRow { "Kind4ExponentMinus", 4, "keypad", false, true, true },
        KindRow { "Kind5ExponentShowsMinus", 5, "keypad", false, true, true },
        KindRow { "Kind6NoSlash", 6, "keyboard", false, false, false },
        KindRow { "Kind7Slash", 7, "keyboard", false, false, false },
        KindRow { "Kind8Full", 8, "all", false, false, false },
        KindRow { "Kind10None", 10, "none", false, false, false },
        KindRow { "NegativeNone", -1, "none", false, false, false }),
    [](const testing::TestParamInfo<KindRow>& rowInfo) { return std::string(rowInfo.param.name); });

// A read-only edit reports the press by another signal and does not even create the keyboard: the
// instance is still null afterwards, not just hidden.
TEST(LineEdit, ReadOnlyPressOpensNothing)
{
    PanelReset reset;
    Screen screen;
    LineEdit* edit = screen.edit(6);
    edit->setReadOnly(true);
    QSignalSpy clicked(edit, &LineEdit::clicked);
    QSignalSpy readOnly(edit, &LineEdit::clickedWhileReadonly);
    press(edit);
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(readOnly.count(), 1);
    EXPECT_EQ(KeyboardDlg::instance(), nullptr);
}

TEST(LineEdit, WindowChangeIsNotAFocusLoss)
{
    Screen screen;
    LineEdit* edit = screen.edit(10);
    QSignalSpy hidden(edit, &LineEdit::lineEditHidden);
    // The events are made by hand and sent straight to the edit, so the result depends on the
    // reason alone and not on which window the test platform has active. A change of window or a
    // popup must not count as leaving the edit; the Tab reason must.
    QFocusEvent windowChange(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(edit, &windowChange);
    EXPECT_EQ(hidden.count(), 0);
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(edit, &popup);
    EXPECT_EQ(hidden.count(), 0);
    QFocusEvent other(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(edit, &other);
    EXPECT_EQ(hidden.count(), 1);
}

TEST(Keyboard, ShiftCapsEscEnterAndTab)
{
    PanelReset reset;
    Screen screen;
    LineEdit* edit = screen.edit(6, QRect(50, 50, 200, 36), QStringLiteral("old"));
    QSignalSpy escape(edit, &LineEdit::escapeEntered);
    QSignalSpy returned(edit, &QLineEdit::returnPressed);
    press(edit);
    KeyboardDlg* keyboard = KeyboardDlg::instance();
    ASSERT_TRUE(keyboard && keyboard->isVisible());
    // Cleared after the press, so that Esc still has the text "old" from the opening to bring
    // back.
    edit->clear();
    // Shift holds for one character: the key shows "A", the first tap types "A" and the second
    // "a".
    tap(keyboard, "shiftButton");
    EXPECT_EQ(keyboard->key("aButton")->text(), QStringLiteral("A"));
    tap(keyboard, "aButton");
    tap(keyboard, "aButton");
    EXPECT_EQ(edit->text(), QStringLiteral("Aa"));
    // Caps stays on over several keys and also picks the upper sign of the digit keys, so 1 and b
    // give "!B" after the "Aa" already there.
    tap(keyboard, "capsButton");
    tap(keyboard, "shiftButton"); // nothing while caps is on
    EXPECT_FALSE(keyboard->shiftOn());
    tap(keyboard, "oneButton");
    tap(keyboard, "bButton");
    EXPECT_EQ(edit->text(), QStringLiteral("Aa!B"));
    tap(keyboard, "capsButton");
    // Tab types nothing and does not leave the field: it selects the whole text.
    tap(keyboard, "tabButton");
    EXPECT_EQ(edit->selectedText(), QStringLiteral("Aa!B"));
    EXPECT_EQ(edit->text(), QStringLiteral("Aa!B"));
    // Esc puts back the text the edit held when the keyboard opened, throws away "Aa!B", reports
    // it once and detaches the keyboard from the edit.
    tap(keyboard, "escButton");
    EXPECT_EQ(edit->text(), QStringLiteral("old"));
    EXPECT_EQ(escape.count(), 1);
    EXPECT_FALSE(keyboard->isVisible());
    EXPECT_EQ(keyboard->parentWidget(), nullptr);

    press(edit);
    ASSERT_TRUE(keyboard->isVisible());
    // The cursor is put behind "old" explicitly, so that the letter is appended whatever the press
    // selected or wherever it left the cursor. Done keeps the text and counts as one Return.
    edit->setCursorPosition(3);
    tap(keyboard, "cButton");
    tap(keyboard, "doneButton");
    EXPECT_EQ(edit->text(), QStringLiteral("oldc"));
    EXPECT_EQ(returned.count(), 1);
    EXPECT_FALSE(keyboard->isVisible());
}

// Return on a physical keyboard while a letter keyboard is open does what the keyboard's own
// Enter does: the line edit takes it once and the keyboard closes; typed letters leave it open.
struct LetterReturnRow {
    const char* name;
    int kind;
    Qt::Key key;
};

// GoogleTest finds this by argument lookup and prints the row's name in place of its raw bytes.
void PrintTo(const LetterReturnRow& row, std::ostream* out)
{
    *out << row.name;
}

class LetterKeyboardReturn : public testing::TestWithParam<LetterReturnRow> { };

TEST_P(LetterKeyboardReturn, ClosesTheKeyboard)
{
    const LetterReturnRow& r = GetParam();
    PanelReset reset;
    Screen screen;
    LineEdit* edit = screen.edit(r.kind, QRect(50, 50, 200, 36), QStringLiteral("Site"));
    QSignalSpy returned(edit, &QLineEdit::returnPressed);
    press(edit);
    // Both keyboards are held as a plain dialog, the common type the rest of the test needs; that
    // is why the Enter key is later looked up by its object name.
    QDialog* keyboard = r.kind == 8 ? static_cast<QDialog*>(KeyboardAllDlg::instance()) : KeyboardDlg::instance();
    ASSERT_TRUE(keyboard && keyboard->isVisible());
    edit->setCursorPosition(4);
    QTest::keyClick(edit, Qt::Key_A);
    EXPECT_TRUE(keyboard->isVisible()) << "a typed letter leaves the keyboard open";
    QTest::keyClick(edit, r.key);
    EXPECT_FALSE(keyboard->isVisible());
    EXPECT_EQ(keyboard->parentWidget(), nullptr) << "detached from the edit";
    // Exactly one: the key reaches the edit while the keyboard watches it, and a Return handled by
    // both would confirm the field twice.
    EXPECT_EQ(returned.count(), 1);
    EXPECT_EQ(edit->text(), QStringLiteral("Sitea"));
    // Opened again, its own keys type as before.
    press(edit);
    ASSERT_TRUE(keyboard->isVisible());
    // The keyboard's own Enter raises the count to two, which shows that closing by the physical
    // key left the panel usable.
    keyboard->findChild<QPushButton*>(QStringLiteral("enterButton"))->click();
    EXPECT_FALSE(keyboard->isVisible());
    EXPECT_EQ(returned.count(), 2);
}

INSTANTIATE_TEST_SUITE_P(Keys, LetterKeyboardReturn,
    testing::Values(LetterReturnRow { "BasicReturn", 6, Qt::Key_Return },
        LetterReturnRow { "BasicEnter", 7, Qt::Key_Enter }, LetterReturnRow { "FullReturn", 8, Qt::Key_Return }),
    [](const testing::TestParamInfo<LetterReturnRow>& row) { return std::string(row.param.name); });

TEST(Keyboard, FullKeyboardQuoteAndAmpersand)
{
    PanelReset reset;
    Screen screen;
    LineEdit* edit = screen.edit(8);
    press(edit);
    KeyboardAllDlg* keyboard = KeyboardAllDlg::instance();
    ASSERT_TRUE(keyboard);
    tap(keyboard, "quoteButton");
    tap(keyboard, "shiftButton");
    // A button takes a single ampersand as the mark of a shortcut letter, so the label has to
    // double it. The text typed at the end is still one "&".
    EXPECT_EQ(keyboard->key("sevenButton")->text(), QStringLiteral("&&"));
    // The shifted quote uses up the shift, so it has to be pressed again before the 7. The three
    // characters typed are ', \" and &.
    tap(keyboard, "quoteButton");
    tap(keyboard, "shiftButton");
    tap(keyboard, "sevenButton");
    EXPECT_EQ(edit->text(), QStringLiteral("'\"&"));
}

TEST(Keyboard, RussianFlagKeySwitchesAndRelabels)
{
    // The argument chooses the second alphabet: 1 for Greek, 2 for Russian. An empty field then
    // opens in that alphabet, with the flag key checked.
    PanelReset reset(2);
    Screen screen;
    LineEdit* empty = screen.edit(6);
    press(empty);
    KeyboardDlg* keyboard = KeyboardDlg::instance();
    ASSERT_TRUE(keyboard);
    QPushButton* flag = keyboard->key("charSetButton");
    EXPECT_TRUE(flag->isVisibleTo(keyboard));
    EXPECT_TRUE(flag->isChecked());
    EXPECT_EQ(keyboard->effectiveLayer(), 2);
    // The two arrays run in parallel: the six keys that exist only for Russian, and the letter
    // each must show.
    const char* extra[] = { "f35Button", "f34Button", "f33Button", "f32Button", "f31Button", "f30Button" };
    const char16_t* letters[] = { u"\u0445", u"\u044A", u"\u0436", u"\u044D", u"\u0431", u"\u044E" };
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(keyboard->key(extra[i])->isVisibleTo(keyboard)) << extra[i];
        EXPECT_EQ(keyboard->key(extra[i])->text(), QString::fromUtf16(letters[i]));
    }
    tap(keyboard, "qButton");
    EXPECT_EQ(empty->text(), QStringLiteral("\u0439"));

    // The choice of letters is made anew for each field: one that already holds Latin text opens
    // in Latin, with the extra keys hidden, although the same keyboard was Russian a moment ago.
    LineEdit* latin = screen.edit(6, QRect(50, 100, 200, 36), QStringLiteral("abc"));
    press(latin);
    EXPECT_EQ(keyboard->parentWidget(), latin);
    EXPECT_FALSE(flag->isChecked());
    EXPECT_EQ(keyboard->effectiveLayer(), 0);
    EXPECT_FALSE(keyboard->key("f35Button")->isVisibleTo(keyboard));
    EXPECT_EQ(keyboard->key("qButton")->text(), QStringLiteral("q"));
    // The flag key overrides what the field's text suggested, and the labels follow at once.
    flag->click();
    EXPECT_EQ(keyboard->effectiveLayer(), 2);
    EXPECT_EQ(keyboard->key("qButton")->text(), QStringLiteral("\u0439"));

    LineEdit* forced = screen.edit(6, QRect(50, 150, 200, 36));
    // Set before the press, which reads it. Such a field gets Latin even when empty and has no
    // flag key to leave it with.
    forced->m_latinOnly = true;
    press(forced);
    EXPECT_FALSE(flag->isVisibleTo(keyboard));
    EXPECT_EQ(keyboard->effectiveLayer(), 0);
}

// The extra letter keys are for Russian alone. They stay hidden both in Greek and after the flag
// key has switched to Latin, and the Q key changes from the Greek question mark to "q".
TEST(Keyboard, GreekKeepsExtraKeysHidden)
{
    PanelReset reset(1);
    Screen screen;
    LineEdit* edit = screen.edit(6);
    press(edit);
    KeyboardDlg* keyboard = KeyboardDlg::instance();
    ASSERT_TRUE(keyboard);
    EXPECT_FALSE(keyboard->key("f35Button")->isVisibleTo(keyboard));
    tap(keyboard, "qButton");
    EXPECT_EQ(edit->text(), QStringLiteral("\u037E"));
    keyboard->key("charSetButton")->click();
    EXPECT_FALSE(keyboard->key("f35Button")->isVisibleTo(keyboard));
    EXPECT_EQ(keyboard->key("qButton")->text(), QStringLiteral("q"));
}

TEST(Keyboard, PlacedAtBottomOrTopOfTheWindow)
{
    PanelReset reset;
    Screen screen;
    LineEdit* high = screen.edit(6, QRect(50, 50, 200, 36));
    press(high);
    KeyboardDlg* keyboard = KeyboardDlg::instance();
    ASSERT_TRUE(keyboard);
    // Taken while the window is shown, since the frame is known only then. The bottom place is
    // centred sideways, and its lower edge is the lower edge of the frame.
    const QRect frame = shownFrame(screen.window);
    EXPECT_EQ(keyboard->pos().y(), frame.top() + frame.height() - keyboard->height());
    EXPECT_EQ(keyboard->pos().x(), frame.left() + (frame.width() - keyboard->width()) / 2);
    // Its lower edge at the upper edge of a bottom-placed keyboard: the top of the window.
    const int inset = screen.window.geometry().top() - frame.top();
    // The upper edge of a bottom-placed keyboard in the window's own coordinates. With a frame 600
    // high, a keyboard of 254 and no inset it is 346.
    const int edge = frame.height() - keyboard->height() - inset;
    // With that edge at 346 this edit starts at 310 and ends exactly there, which already sends
    // the keyboard to the top. The next one, starting at 309, leaves one pixel and keeps it at the
    // bottom.
    LineEdit* low = screen.edit(6, QRect(50, edge - 36, 200, 36));
    press(low);
    EXPECT_EQ(keyboard->pos().y(), frame.top());
    LineEdit* justAbove = screen.edit(6, QRect(50, edge - 37, 200, 36));
    press(justAbove);
    EXPECT_EQ(keyboard->pos().y(), frame.top() + frame.height() - keyboard->height());
}

// A name field in a small dialog over the main window (the new-project dialog): the keyboard
// goes to the main window's bottom, below the field, instead of over the dialog.
TEST(Keyboard, AnEditOfASmallDialogKeepsItsFieldClearOfTheKeyboard)
{
    PanelReset reset;
    QMainWindow main;
    main.setGeometry(0, 0, 800, 600);
    main.show();
    // Without a frame the dialog's geometry and frame geometry are the same, so the numbers below
    // are its real place on the screen.
    QDialog dialog(&main, Qt::Dialog | Qt::FramelessWindowHint);
    dialog.setGeometry(222, 249, 356, 102);
    auto* edit = new LineEdit(&dialog);
    edit->m_inputKind = 8;
    edit->setGeometry(80, 40, 250, 36);
    dialog.show();
    press(edit);
    KeyboardAllDlg* keyboard = KeyboardAllDlg::instance();
    ASSERT_TRUE(keyboard);
    ASSERT_TRUE(keyboard->isVisible());
    const QRect frame = shownFrame(main);
    EXPECT_EQ(keyboard->pos().y(), frame.top() + frame.height() - keyboard->height());
    EXPECT_EQ(keyboard->pos().x(), frame.left() + (frame.width() - keyboard->width()) / 2);
    // Measured after the press, because opening the keyboard may move the dialog and the field
    // with it.
    const QRect field(edit->mapToGlobal(QPoint(0, 0)), edit->size());
    EXPECT_FALSE(keyboard->frameGeometry().intersects(field));
    keyboard->hide();
}

// A share profile's field in a dialog over the main window, where the keyboard at the head would
// cover the field and at the foot the dialog's Ok, Cancel and Test: the dialog moves, no further
// than needed, to stand whole beside the keyboard, so that a tap on Ok is no tap on a key.
TEST(Keyboard, TheDialogMovesWhereTheKeyboardWouldCoverItsFieldOrButtons)
{
    PanelReset reset;
    QMainWindow main;
    main.setGeometry(0, 0, 800, 600);
    main.show();
    QDialog dialog(&main, Qt::Dialog | Qt::FramelessWindowHint);
    // The dialog covers rows 160 to 449, its field 210 to 239 and its buttons 385 to 432. A
    // keyboard 254 high covers rows 0 to 253 at the head and 346 to 599 at the foot, so neither
    // place works unless the dialog moves.
    dialog.setGeometry(125, 160, 550, 290);
    auto* edit = new LineEdit(&dialog);
    edit->m_inputKind = 6;
    edit->setGeometry(110, 50, 150, 30);
    std::vector<QPushButton*> buttons;
    for (const int x : { 20, 320, 430 }) {
        auto* button = new QPushButton(QStringLiteral("Ok"), &dialog);
        button->setGeometry(x, 225, 100, 48);
        buttons.push_back(button);
    }
    dialog.show();
    // Remembered before the press; the check that the dialog moved compares against it.
    const int dialogTop = dialog.pos().y();
    press(edit);
    KeyboardDlg* keyboard = KeyboardDlg::instance();
    ASSERT_TRUE(keyboard && keyboard->isVisible());
    const QRect frame = shownFrame(main);
    const QRect keys = keyboard->frameGeometry();
    // Either end is accepted, since the rule is about what stays free and not about the side. The
    // checks after it follow from the end that was chosen.
    EXPECT_TRUE(keys.top() == frame.top() || keys.bottom() == frame.bottom()) << "at the head or the foot";
    EXPECT_NE(dialog.pos().y(), dialogTop) << "moved";
    EXPECT_TRUE(frame.contains(dialog.frameGeometry())) << "still inside the window";
    const QRect field(edit->mapToGlobal(QPoint(0, 0)), edit->size());
    EXPECT_FALSE(keys.intersects(field));
    for (QPushButton* button : buttons)
        EXPECT_FALSE(keys.intersects(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())));
    // The window has room for both: the dialog stands whole beside the keyboard, moved no
    // further than that needs, a pixel clear of it.
    const QRect moved = dialog.frameGeometry();
    EXPECT_FALSE(keys.intersects(moved));
    // The bottom of a QRect is its last covered row, so a difference of two leaves one free row: a
    // keyboard on rows 0 to 253 puts the dialog's top at 255.
    if (keys.top() == frame.top())
        EXPECT_EQ(moved.top(), keys.bottom() + 2);
    else
        EXPECT_EQ(moved.bottom() + 2, keys.top());
    keyboard->hide();
}

// Where the keyboard goes, by the rectangles it must leave free.
struct PlaceRow {
    const char* name;
    QRect area;
    QSize keyboard;
    // The rectangles, in the order the rows give them: the edit, its dialog (empty for a field of
    // the main window), the buttons that end the dialog, and the other buttons. The first three
    // bind harder: the edit and the ending buttons must be free in each row, the others only where
    // everything fits.
    KeyboardForm::KeyboardClearance clear;
    bool expectClear; // everything left free
    // An upper limit, not an expected count, and read only when expectClear is false.
    int coveredOthers; // otherwise: how many of the other buttons it may cover at most
};

void PrintTo(const PlaceRow& row, std::ostream* out)
{
    *out << row.name;
}

class KeyboardPlaces : public testing::TestWithParam<PlaceRow> { };

TEST_P(KeyboardPlaces, LeaveTheEditAndTheButtonsFree)
{
    const PlaceRow& row = GetParam();
    const KeyboardForm::KeyboardPlace place = KeyboardForm::placeKeyboard(row.area, row.keyboard, row.clear);
    const QRect keys(place.corner, row.keyboard);
    // The dialog moves only up or down and carries its edit and buttons along, so each rectangle
    // is shifted by this before it is compared with the keyboard.
    const QPoint by(0, place.dialogShift);
    EXPECT_TRUE(row.area.contains(keys)) << "the keyboard at " << keys.y() << " leaves the area";
    if (!row.clear.dialog.isEmpty()) {
        EXPECT_TRUE(row.area.contains(row.clear.dialog.translated(by))) << "the dialog leaves the area";
    }
    else {
        // Without a dialog there is nothing that may be moved, so the keyboard has to find its
        // place alone.
        EXPECT_EQ(place.dialogShift, 0);
    }
    EXPECT_EQ(place.clear, row.expectClear);
    EXPECT_FALSE(keys.intersects(row.clear.edit.translated(by))) << "over the edit";
    for (const QRect& r : row.clear.actions)
        EXPECT_FALSE(keys.intersects(r.translated(by))) << "over an ending button at " << r.x();
    int covered = 0;
    for (const QRect& r : row.clear.others)
        covered += keys.intersects(r.translated(by)) ? 1 : 0;
    EXPECT_LE(covered, row.expectClear ? 0 : row.coveredOthers);
    // Where the area has room for both, the dialog stands whole beside the keyboard.
    const bool room
        = !row.clear.dialog.isEmpty() && row.clear.dialog.height() + row.keyboard.height() + 2 <= row.area.height();
    // In the rows with a dialog 290 high, 290 + 254 + 2 = 546 fits into 600 and the dialog must be
    // wholly free. One of 420 needs 676, and there only the field and the buttons can be kept
    // clear.
    if (room) {
        EXPECT_FALSE(keys.intersects(row.clear.dialog.translated(by))) << "over the dialog";
    }
    // Moved no further than needed: the same place with the dialog a pixel nearer where it was
    // covers the dialog (with room for both) or its edit or an ending button.
    if (place.dialogShift != 0) {
        // One pixel back towards the dialog's own place: a shift of 95 becomes 94, one of -95
        // becomes -94.
        const int nearer = place.dialogShift + (place.dialogShift < 0 ? 1 : -1);
        // A placed dialog keeps one free pixel to the keyboard. One step nearer the two would
        // touch without overlapping, which intersects does not report, so the rectangles are
        // widened by that pixel first.
        const QMargins gap(1, 1, 1, 1);
        bool free = !keys.intersects(row.clear.edit.translated(0, nearer).marginsAdded(gap));
        for (const QRect& r : row.clear.actions)
            free = free && !keys.intersects(r.translated(0, nearer).marginsAdded(gap));
        // The whole dialog counts only where it had to be freed as a whole. Otherwise it overlaps
        // the keyboard in any case, and the check would pass without proving anything.
        if (room)
            free = free && !keys.intersects(row.clear.dialog.translated(0, nearer).marginsAdded(gap));
        EXPECT_FALSE(free) << "moved further than needed";
    }
}

const QRect kScreen(0, 0, 800, 600);
const QRect kLargeScreen(0, 0, 1024, 768);
const QSize kKeyboard(706, 254);

// For the dialog with room for both, at row 160 and 290 high, a keyboard at the head asks for 255
// - 160 = 95 pixels down, and one at the foot for 105 up. For the one without room the field must
// go from 200 to 255, so 55 down is enough; freeing its button from a keyboard at the foot would
// take 133 up, and only 60 are left above it. A dialog as large as the screen cannot move at all.
INSTANTIATE_TEST_SUITE_P(Rows, KeyboardPlaces,
    testing::Values(PlaceRow { "AMainWindowFieldHighGoesAtTheFoot", kScreen, kKeyboard,
                        { QRect(50, 50, 200, 36), {}, {}, {} }, true, 0 },
        PlaceRow {
            "AMainWindowFieldLowGoesAtTheHead", kScreen, kKeyboard, { QRect(50, 500, 200, 36), {}, {}, {} }, true, 0 },
        PlaceRow { "ADialogWithRoomForBothMovesBesideTheKeyboard", kScreen, kKeyboard,
            { QRect(240, 300, 150, 30), QRect(125, 160, 550, 290), { QRect(145, 385, 100, 48) }, {} }, true, 0 },
        PlaceRow { "ADialogWithoutRoomForBothMovesTheLeastThatFreesItsFieldAndButtons", kScreen, kKeyboard,
            { QRect(240, 200, 150, 30), QRect(125, 60, 550, 420), { QRect(145, 430, 100, 48) },
                { QRect(400, 300, 100, 40) } },
            true, 0 },
        PlaceRow { "ADialogWhoseFieldTheHeadAndButtonsTheFootWouldCoverMoves", kScreen, kKeyboard,
            { QRect(240, 200, 150, 30), QRect(125, 160, 550, 290),
                { QRect(145, 385, 100, 48), QRect(445, 385, 100, 48), QRect(555, 385, 100, 48) }, {} },
            true, 0 },
        PlaceRow { "ADialogAtTheFootOfALargeScreenMovesUp", kLargeScreen, kKeyboard,
            { QRect(350, 620, 150, 30), QRect(240, 470, 550, 290), { QRect(560, 700, 100, 48) }, {} }, true, 0 },
        PlaceRow { "ADialogTooTallForBothKeepsTheFieldAndItsEndingRow", kScreen, kKeyboard,
            { QRect(300, 155, 310, 30), QRect(160, 39, 477, 522),
                { QRect(175, 530, 135, 40), QRect(495, 530, 45, 40), QRect(548, 530, 80, 40) },
                { QRect(630, 250, 100, 40), QRect(630, 300, 100, 40), QRect(300, 430, 120, 30) } },
            false, 3 },
        PlaceRow { "AWholeScreenDialogKeepsTheFieldAndItsEndingRow", kScreen, kKeyboard,
            { QRect(415, 130, 350, 30), kScreen, { QRect(620, 580, 80, 26), QRect(710, 580, 80, 26) },
                { QRect(35, 285, 175, 26), QRect(215, 285, 175, 26), QRect(415, 285, 175, 26), QRect(595, 285, 175, 26),
                    QRect(705, 370, 80, 26), QRect(994, 358, 172, 26), QRect(34, 446, 351, 26),
                    QRect(415, 446, 351, 26) } },
            false, 8 }),
    [](const testing::TestParamInfo<PlaceRow>& row) { return std::string(row.param.name); });

// Every key of the letter keyboards as the name fields open them (the basic one, with and without
// its slash, and the full one) in each alphabet: it shows a label or a picture, and a tap on it
// does something: types, moves the cursor, selects, shifts, switches the letters or closes.
struct KeysRow {
    const char* name;
    int kind;
    int alphabet;
};

void PrintTo(const KeysRow& row, std::ostream* out)
{
    *out << row.name;
}

class LetterKeys : public testing::TestWithParam<KeysRow> { };

TEST_P(LetterKeys, EveryKeyIsLabelledAndActs)
{
    const KeysRow& row = GetParam();
    PanelReset reset(row.alphabet);
    Screen screen;
    LineEdit* edit = screen.edit(row.kind, QRect(50, 50, 300, 36), QStringLiteral("abcd"));
    press(edit);
    // The two keyboards are unrelated pointer types to the conditional, so both are cast to the
    // base that offers key and the shift, caps and Latin states.
    KeyboardBase* keyboard = row.kind == 8 ? static_cast<KeyboardBase*>(KeyboardAllDlg::instance())
                                           : static_cast<KeyboardBase*>(KeyboardDlg::instance());
    ASSERT_TRUE(keyboard && keyboard->isVisible());
    QStringList names;
    // Names are collected once, before anything is clicked, because a click may hide or show keys.
    // Keys hidden for this kind of field are not part of the promise.
    for (const QPushButton* key : keyboard->findChildren<QPushButton*>()) {
        if (key->isVisibleTo(keyboard))
            names << key->objectName();
    }
    // Guards against an empty search: with no keys found the loop would report no faults and the
    // test would pass.
    ASSERT_GT(names.size(), 40);
    // Faults are gathered and reported together at the end, so one run names each key that fails
    // and not only the first.
    std::vector<std::string> faults;
    for (const QString& name : names) {
        // From the same start each time: "abcd", the cursor between b and c, nothing selected.
        if (!keyboard->isVisible())
            press(edit);
        edit->setText(QStringLiteral("abcd"));
        // In the middle of the text, backspace, delete and both arrows have something to act on.
        // At either end one of the arrows would rightly change nothing and be reported.
        edit->setCursorPosition(2);
        QPushButton* key = keyboard->key(name.toLatin1().constData());
        // The space bar is the one key that may be blank.
        if (key->text().isEmpty() && key->icon().isNull() && name != QLatin1String("spaceButton"))
            faults.push_back(name.toStdString() + " shows nothing");
        if (!key->isEnabled()) {
            faults.push_back(name.toStdString() + " is a key that does nothing");
            continue;
        }
        // What a key can change, as one comparable value. The order matters: the restoring step
        // below reads the Latin state as element 5, so a new element belongs at the end.
        const auto state = [&] {
            return std::make_tuple(edit->text(), edit->cursorPosition(), edit->selectedText(), keyboard->shiftOn(),
                keyboard->capsOn(), keyboard->latinMode(), keyboard->isVisible());
        };
        const auto before = state();
        key->click();
        // Closing counts as an effect, since visibility is part of the state. The next round opens
        // the keyboard again.
        if (state() == before)
            faults.push_back(name.toStdString() + " does nothing");
        // What it switched is switched back, for the next key.
        if (keyboard->isVisible()
            && (keyboard->capsOn() || keyboard->shiftOn() || std::get<5>(before) != keyboard->latinMode()))
            key->click();
    }
    EXPECT_TRUE(faults.empty()) << KitTest::describe(faults);
    if (keyboard->isVisible())
        keyboard->hide();
}

INSTANTIATE_TEST_SUITE_P(Keyboards, LetterKeys,
    testing::Values(KeysRow { "NamesLatin", 6, 0 }, KeysRow { "NamesGreek", 6, 1 }, KeysRow { "NamesRussian", 6, 2 },
        KeysRow { "FoldersLatin", 7, 0 }, KeysRow { "FoldersRussian", 7, 2 }, KeysRow { "FullLatin", 8, 0 },
        KeysRow { "FullGreek", 8, 1 }, KeysRow { "FullRussian", 8, 2 }),
    [](const testing::TestParamInfo<KeysRow>& row) { return std::string(row.param.name); });

// The cursor keys of the keyboards and the keypad show the kit's own pair of arrows, the right
// one the left one turned round, where another library's picture of the same name (a thin blue
// arrow) had taken the right key's place.
TEST(Keyboard, TheCursorKeysShowOnePairOfArrows)
{
    PanelReset reset;
    Screen screen;
    // The two letter keyboards and the integer keypad. The text is \"12\" because the keypad
    // checks a field's text when it opens and would not keep letters for an integer.
    for (const int kind : { 6, 8, 0 }) {
        LineEdit* edit = screen.edit(kind, QRect(50, 50, 200, 36), QStringLiteral("12"));
        press(edit);
        QWidget* panel = kind == 6 ? static_cast<QWidget*>(KeyboardDlg::instance())
            : kind == 8            ? static_cast<QWidget*>(KeyboardAllDlg::instance())
                                   : static_cast<QWidget*>(KeypadDlg::instance());
        ASSERT_TRUE(panel && panel->isVisible()) << kind;
        auto* left = panel->findChild<QPushButton*>(QStringLiteral("leftButton"));
        auto* right = panel->findChild<QPushButton*>(QStringLiteral("rightButton"));
        ASSERT_TRUE(left && right) << kind;
        // Both pictures are brought to one pixel format, so that the comparison is about what they
        // show.
        const QImage l = left->icon().pixmap(left->iconSize()).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage r = right->icon().pixmap(right->iconSize()).toImage().convertToFormat(QImage::Format_ARGB32);
        // Needed for the comparison to mean something: with both pictures missing, two null images
        // would be equal and the check would pass.
        ASSERT_FALSE(l.isNull()) << kind;
        EXPECT_EQ(r, l.mirrored(true, false)) << "input kind " << kind;
        panel->hide();
    }
}

TEST(Keyboard, LineEditDestroyedWhileItOwnsTheKeyboard)
{
    PanelReset reset;
    Screen screen;
    LineEdit* edit = screen.edit(6);
    press(edit);
    // A guarded pointer, so that a keyboard destroyed together with the edit would be seen as null
    // instead of being read after its end.
    QPointer<KeyboardDlg> keyboard = KeyboardDlg::instance();
    ASSERT_TRUE(keyboard);
    // Qt deletes the children of a widget with it, and the open keyboard is a child of this edit.
    // It has to be detached before that happens, or the shared instance would be lost.
    delete edit;
    ASSERT_TRUE(keyboard); // detached, not destroyed with the edit
    EXPECT_EQ(keyboard->parentWidget(), nullptr);
    LineEdit* next = screen.edit(6);
    press(next);
    // The next edit gets the very same object and not a new one.
    EXPECT_EQ(KeyboardDlg::instance(), keyboard.data());
    EXPECT_TRUE(keyboard->isVisible());
}

TEST(Keypad, TextCheckedWhenItOpens)
{
    PanelReset reset;
    Screen screen;
    LineEdit* integer = screen.edit(1, QRect(50, 50, 200, 36), QStringLiteral("12.5"));
    press(integer);
    // A text that is no integer is dropped as a whole, not cut down to "12".
    EXPECT_EQ(integer->text(), QString());
    LineEdit* decimal = screen.edit(3, QRect(50, 100, 200, 36), QStringLiteral("+3.5"));
    press(decimal);
    // Only the leading plus sign is removed; the number itself stays.
    EXPECT_EQ(decimal->text(), QStringLiteral("3.5"));
    // The whole text is selected, and a point typed over it replaces it: it may be typed.
    EXPECT_TRUE(decimal->hasSelectedText());
    EXPECT_TRUE(KeypadDlg::instance()->key("periodButton")->isEnabled());
    // With the point kept beside the cursor, no second one.
    decimal->setCursorPosition(int(decimal->text().size()));
    EXPECT_FALSE(KeypadDlg::instance()->key("periodButton")->isEnabled());
}

// A finger's tap moves a little on the field: the keypad keeps the whole text selected, and the
// value typed replaces it, point and all.
TEST(Keypad, ATapThatMovesKeepsTheWholeTextToReplace)
{
    PanelReset reset;
    Screen screen;
    LineEdit* radius = screen.edit(3, QRect(50, 100, 200, 36), QStringLiteral("335.000"));
    QTest::mousePress(radius, Qt::LeftButton, Qt::NoModifier, QPoint(20, 18));
    // Four pixels with the button held down: in a plain line edit this would be a drag that
    // selects just the characters between the two points.
    QTest::mouseMove(radius, QPoint(24, 18));
    QTest::mouseRelease(radius, Qt::LeftButton, Qt::NoModifier, QPoint(24, 18));
    KeypadDlg* pad = KeypadDlg::instance();
    ASSERT_TRUE(pad && pad->isVisible());
    EXPECT_EQ(radius->selectedText(), QStringLiteral("335.000"));
    // The first 3 replaces "335.000" with its point, so the point key must be enabled again when
    // its turn comes after "337". It is checked before each click, because clicking a disabled
    // button does nothing and would only show up as a wrong text at the end.
    for (const char* key :
        { "threeButton", "threeButton", "sevenButton", "periodButton", "fourButton", "fiveButton" }) {
        ASSERT_TRUE(pad->key(key)->isEnabled()) << key << " after " << radius->text().toStdString();
        pad->key(key)->click();
    }
    EXPECT_EQ(radius->text(), QStringLiteral("337.45"));
    // A second tap on the field while the pad is open selects the whole text again.
    press(radius);
    EXPECT_EQ(radius->selectedText(), QStringLiteral("337.45"));
}

TEST(Keypad, ExponentAndMinusSequence)
{
    PanelReset reset;
    Screen screen;
    LineEdit* edit = screen.edit(4, QRect(50, 50, 200, 36), QStringLiteral("1.5"));
    press(edit);
    KeypadDlg* pad = KeypadDlg::instance();
    ASSERT_TRUE(pad);
    // Behind the last digit of "1.5", so that the keys act on the end of the number.
    edit->setCursorPosition(3);
    // The key adds "e00" and leaves the cursor behind it, at 6. A point is not allowed in an
    // exponent, so its key is disabled there.
    pad->key("eButton")->click();
    EXPECT_EQ(edit->text(), QStringLiteral("1.5e00"));
    EXPECT_EQ(edit->cursorPosition(), 6);
    EXPECT_FALSE(pad->key("periodButton")->isEnabled());
    // Minus acts on the part of the number the cursor is in, here the exponent: "1.5e00" becomes
    // "1.5e-00".
    pad->key("minusButton")->click();
    EXPECT_EQ(edit->text(), QStringLiteral("1.5e-00"));
    // With an exponent already present the key adds no second one but takes the cursor back to 3,
    // just before the "e".
    pad->key("eButton")->click();
    EXPECT_EQ(edit->cursorPosition(), 3);
    // Now the cursor is in the front part, so minus puts the sign before the whole number, and a
    // second tap takes it away. The sign of the exponent stays.
    pad->key("minusButton")->click();
    EXPECT_EQ(edit->text(), QStringLiteral("-1.5e-00"));
    pad->key("minusButton")->click();
    EXPECT_EQ(edit->text(), QStringLiteral("1.5e-00"));
}

// This kind forbids a negative number but allows a negative exponent, such as 2e-00. The minus key
// is shown all the time and follows the cursor: disabled in the front part, enabled once the
// exponent key has moved the cursor into the exponent.
TEST(Keypad, Kind5MinusOnlyInTheExponent)
{
    PanelReset reset;
    Screen screen;
    LineEdit* edit = screen.edit(5, QRect(50, 50, 200, 36), QStringLiteral("2"));
    press(edit);
    KeypadDlg* pad = KeypadDlg::instance();
    ASSERT_TRUE(pad);
    EXPECT_FALSE(pad->key("minusButton")->isEnabled());
    edit->setCursorPosition(1);
    pad->key("eButton")->click();
    EXPECT_TRUE(pad->key("minusButton")->isEnabled());
    pad->key("minusButton")->click();
    EXPECT_EQ(edit->text(), QStringLiteral("2e-00"));
}

TEST(Keypad, DigitsEscClearAndEnter)
{
    PanelReset reset;
    Screen screen;
    LineEdit* edit = screen.edit(2, QRect(50, 50, 200, 36), QStringLiteral("7"));
    QSignalSpy escape(edit, &LineEdit::escapeEntered);
    QSignalSpy returned(edit, &QLineEdit::returnPressed);
    press(edit);
    KeypadDlg* pad = KeypadDlg::instance();
    ASSERT_TRUE(pad);
    // Sets the cursor behind the "7" and drops any selection, so the 4 is appended instead of
    // replacing the text.
    edit->setCursorPosition(1);
    pad->key("fourButton")->click();
    pad->key("periodButton")->click();
    pad->key("twoButton")->click();
    // Removes only the 2, so the point stays and the field holds "74.", an unfinished number that
    // the pad allows while typing.
    pad->key("backspaceButton")->click();
    EXPECT_EQ(edit->text(), QStringLiteral("74."));
    // Esc returns to "7", the text at the opening, and not to an empty field.
    pad->key("escButton")->click();
    EXPECT_EQ(edit->text(), QStringLiteral("7"));
    EXPECT_EQ(escape.count(), 1);
    EXPECT_FALSE(pad->isVisible());
    press(edit);
    // Clear empties the field but keeps the pad open, unlike Esc and Enter.
    pad->key("clrButton")->click();
    EXPECT_EQ(edit->text(), QString());
    EXPECT_TRUE(pad->isVisible());
    pad->key("nineButton")->click();
    pad->key("enterButton")->click();
    EXPECT_EQ(returned.count(), 1);
    EXPECT_FALSE(pad->isVisible());
}

TEST(Keypad, PlacedTopRightOnlyForLowEditsOnTheRight)
{
    PanelReset reset;
    Screen screen;
    // Low and on the right, so a pad in the lower right corner would cover it. This is the one
    // case of the three that sends the pad to the top.
    LineEdit* lowRight = screen.edit(2, QRect(500, 500, 200, 36));
    press(lowRight);
    KeypadDlg* pad = KeypadDlg::instance();
    ASSERT_TRUE(pad);
    const QRect frame = shownFrame(screen.window);
    // The pad takes 250 pixels from the right edge and 310 from the lower one. In a frame of 800 x
    // 600 at the origin the two places are (550, 0) and (550, 290).
    EXPECT_EQ(pad->pos(), QPoint(frame.left() + frame.width() - 250, frame.top()));
    LineEdit* lowLeft = screen.edit(2, QRect(10, 500, 200, 36));
    press(lowLeft);
    EXPECT_EQ(pad->pos(), QPoint(frame.left() + frame.width() - 250, frame.top() + frame.height() - 310));
    LineEdit* highRight = screen.edit(2, QRect(500, 20, 200, 36));
    press(highRight);
    EXPECT_EQ(pad->pos().y(), frame.top() + frame.height() - 310);
}

// A key of a physical keyboard typed while the keypad is open: the pad closes, the key does what
// it does in the line edit (Escape as the pad's Esc), and the edit keeps the focus for the next.
struct PhysicalKeyRow {
    const char* name;
    Qt::Key key;
    // The characters the key types, if any; the test itself sends only the key.
    const char* text;
    const char* after; // the edit's text afterwards; it held "7", the pad typed "4"
    bool returned;
    bool escaped;
    // False for Escape alone, which leaves the field as the pad's own Esc does.
    bool keepsFocus;
};

class KeypadPhysicalKeys : public testing::TestWithParam<PhysicalKeyRow> { };

TEST_P(KeypadPhysicalKeys, CloseThePad)
{
    const PhysicalKeyRow& r = GetParam();
    PanelReset reset;
    Screen screen;
    LineEdit* edit = screen.edit(2, QRect(50, 50, 200, 36), QStringLiteral("7"));
    QSignalSpy returned(edit, &QLineEdit::returnPressed);
    QSignalSpy escaped(edit, &LineEdit::escapeEntered);
    press(edit);
    KeypadDlg* pad = KeypadDlg::instance();
    ASSERT_TRUE(pad);
    edit->setCursorPosition(1);
    pad->key("fourButton")->click();
    ASSERT_TRUE(pad->isVisible()) << "the pad's own keys leave it open";
    // The starting point for the focus check below: typing on the pad must not have taken the
    // focus from the edit.
    ASSERT_EQ(screen.window.focusWidget(), edit);
    // The key goes to the edit, not to the pad. With "74" in the field and the cursor at its end,
    // the digit 5 gives "745", while Escape brings back the "7" from the opening.
    QTest::keyClick(edit, r.key, Qt::NoModifier);
    EXPECT_FALSE(pad->isVisible());
    EXPECT_EQ(pad->parentWidget(), nullptr) << "detached from the edit";
    EXPECT_EQ(edit->text(), QLatin1String(r.after));
    EXPECT_EQ(returned.count(), r.returned ? 1 : 0);
    EXPECT_EQ(escaped.count(), r.escaped ? 1 : 0);
    // The window's focus widget: the offscreen window need not be the active one.
    EXPECT_EQ(screen.window.focusWidget() == edit, r.keepsFocus);
    if (r.keepsFocus) {
        // A second key shows that the edit takes further typing after the pad has gone, not only
        // the key that closed it.
        QTest::keyClick(edit, Qt::Key_1);
        EXPECT_EQ(edit->text(), QLatin1String(r.after) + QLatin1Char('1'));
    }
    // Opened again, the pad works as before.
    press(edit);
    EXPECT_TRUE(pad->isVisible());
    // Pressed for each row, also after Escape took the focus away: the press alone must be enough
    // to attach the pad again.
    pad->key("enterButton")->click();
    EXPECT_FALSE(pad->isVisible());
}

// The function key types nothing and still closes the pad, so closing does not depend on the key
// having a text.
INSTANTIATE_TEST_SUITE_P(Keys, KeypadPhysicalKeys,
    testing::Values(PhysicalKeyRow { "Digit", Qt::Key_5, "5", "745", false, false, true },
        PhysicalKeyRow { "Return", Qt::Key_Return, "", "74", true, false, true },
        PhysicalKeyRow { "Escape", Qt::Key_Escape, "", "7", false, true, false },
        PhysicalKeyRow { "RemoteButton", Qt::Key_F5, "", "74", false, false, true }),
    [](const testing::TestParamInfo<PhysicalKeyRow>& row) { return std::string(row.param.name); });

// Over a window with a button column (the main window's Next and Close), the pad stands beside
// the column; where it would cover the edit there it goes to the other end of the window. A
// window without a column keeps the pad at its right edge.
TEST(Keypad, LeavesTheButtonColumnFree)
{
    PanelReset reset;
    QWidget window;
    window.setGeometry(0, 0, 800, 600);
    auto* column = new ButtonRootFrame(&window);
    // The column starts at 630, so a pad 250 wide beside it covers columns 380 to 629.
    column->setGeometry(630, 32, 170, 568);
    auto* next = new QPushButton(QStringLiteral("Next"), column);
    next->setGeometry(0, 470, 170, 48);
    window.show();
    const auto edit = [&window](QRect geometry) {
        auto* e = new LineEdit(&window);
        e->m_inputKind = 3;
        e->setGeometry(geometry);
        e->show();
        return e;
    };
    const QRect frame = shownFrame(window);
    const QRect buttons(column->mapToGlobal(QPoint(0, 0)), column->size());
    // The field's place in the window and the row where the top of the pad must then stand.
    struct Case {
        QRect edit;
        int y;
    };
    // The tube page's diameter field, one in the right half near the bottom, one at the top.
    for (const Case& c :
        { Case { QRect(161, 518, 120, 36), frame.bottom() + 1 - 310 }, Case { QRect(400, 518, 120, 36), frame.top() },
            Case { QRect(400, 60, 120, 36), frame.bottom() + 1 - 310 } }) {
        // The field at 161 ends at column 280, left of the pad, which can stay at the foot. The
        // one at 400 lies under it and sends it to the head. The last has the same columns but is
        // high enough to leave the foot free.
        LineEdit* e = edit(c.edit);
        press(e);
        KeypadDlg* pad = KeypadDlg::instance();
        ASSERT_TRUE(pad && pad->isVisible());
        const QRect placed = pad->frameGeometry();
        EXPECT_FALSE(placed.intersects(buttons)) << c.edit.x() << "," << c.edit.y();
        // The right edge of a QRect is its last column, so plus one means that the pad touches the
        // column of buttons without a gap.
        EXPECT_EQ(placed.right() + 1, buttons.left());
        EXPECT_EQ(placed.top(), c.y) << c.edit.x() << "," << c.edit.y();
        EXPECT_FALSE(placed.intersects(QRect(e->mapToGlobal(QPoint(0, 0)), e->size())));
        QTest::mouseClick(next, Qt::LeftButton);
        pad->hide();
    }
}

struct PadLanguageRow {
    const char* language;
};

class KeypadTexts : public testing::TestWithParam<PadLanguageRow> { };

TEST_P(KeypadTexts, FitTheirKeys)
{
    QTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // Kept because installing a language may change the application's font, which later tests
    // measure with. It is put back at the end.
    const QFont font = QApplication::font();
    ASSERT_TRUE(TracelonApplication::installLanguage(translator, QLatin1String(GetParam().language)));
    {
        PanelReset reset;
        Screen screen;
        // Kind 4 shows the point, exponent and minus keys together, so the texts of the optional
        // keys are measured too.
        press(screen.edit(4));
        KeypadDlg* pad = KeypadDlg::instance();
        ASSERT_TRUE(pad);
        // An untranslated or lost label could be empty, and an empty text is never cut; this keeps
        // the next check meaningful.
        EXPECT_NE(pad->key("escButton")->text(), QString());
        const std::vector<KitTest::CutText> cut = KitTest::cutTexts(*pad);
        EXPECT_TRUE(cut.empty()) << KitTest::describe(cut);
        pad->hide();
    }
    (void)TracelonApplication::installLanguage(translator, QString());
    // Reached only after the block above has ended, so the window and the panel state are cleaned
    // up while the translator is still installed.
    QCoreApplication::removeTranslator(&translator);
    QApplication::setFont(font);
}

INSTANTIATE_TEST_SUITE_P(Languages, KeypadTexts,
    testing::Values(PadLanguageRow { "Greek" }, PadLanguageRow { "Russian" }, PadLanguageRow { "English" }),
    [](const testing::TestParamInfo<PadLanguageRow>& row) { return std::string(row.param.language); });

// Drives the extended keyboard from inside its loop, once it is open (bounded wait).
void whenOpen(std::function<void(KeyboardExtDlg*)> action)
{
    auto* timer = new QTimer;
    // Shared and not captured by value, because the lambda is not mutable and the count must last
    // from one timeout to the next.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, action] {
        KeyboardExtDlg* dialog = KeyboardExtDlg::current();
        // Gives up after 1000 timeouts without a dialog; the assertion below then fails and the
        // action is not run.
        if (!dialog && ++*tries < 1000)
            return;
        // Stopped before the action, which may itself run events and would otherwise be started a
        // second time. The timer is deleted later because it is still sending the signal that runs
        // this code.
        timer->stop();
        timer->deleteLater();
        ASSERT_NE(dialog, nullptr) << "the extended keyboard did not open";
        action(dialog);
    });
    timer->start(0);
}

TEST(ExtendedKeyboard, SingleLineWritesBackOnEnter)
{
    PanelReset reset;
    Screen screen;
    LineEdit* edit = screen.edit(9, QRect(50, 50, 200, 36), QStringLiteral("ab"));
    QSignalSpy escape(edit, &LineEdit::escapeEntered);
    whenOpen([](KeyboardExtDlg* dialog) {
        EXPECT_EQ(dialog->titleGroupBox()->title(), QString());
        dialog->textEdit()->moveCursor(QTextCursor::End);
        dialog->key("cButton")->click();
        // Puts a line break into a field that holds one line, past the Enter key, which would
        // close the dialog. On writing back the break is dropped: "abc", break and "d" become
        // "abcd".
        dialog->textEdit()->insertPlainText(QStringLiteral("\nd"));
        // A second open while this one runs is ignored.
        LineEdit other;
        other.setText(QStringLiteral("keep"));
        // Must return at once and leave its edit alone. A second loop inside the first would stop
        // the test here.
        KeyboardExtDlg::editLineEdit(&other, QString());
        EXPECT_EQ(other.text(), QStringLiteral("keep"));
        dialog->key("enterButton")->click();
    });
    // Runs the whole dialog: the queued action is finished when this returns, so the checks after
    // it see the final text.
    press(edit);
    EXPECT_EQ(edit->text(), QStringLiteral("abcd"));
    // This keyboard ends with the edit's escape signal even when Enter has kept the text, so a
    // receiver cannot take the signal as a cancel.
    EXPECT_EQ(escape.count(), 1);
    EXPECT_FALSE(KeyboardExtDlg::isOpen());
}

TEST(ExtendedKeyboard, MultiLineEnterBreaksAndDoneCommits)
{
    PanelReset reset;
    Screen screen;
    QTextEdit target(&screen.window);
    target.setPlainText(QStringLiteral("x"));
    whenOpen([](KeyboardExtDlg* dialog) {
        EXPECT_EQ(dialog->titleGroupBox()->title(), QStringLiteral("Enter text"));
        dialog->textEdit()->moveCursor(QTextCursor::End);
        // For a text of several lines Enter breaks the line and leaves the dialog open. Only Done
        // ends it, and "x" becomes "x", a break and "y".
        dialog->key("enterButton")->click();
        EXPECT_TRUE(dialog->isVisible());
        dialog->key("yButton")->click();
        dialog->key("doneButton")->click();
    });
    KeyboardExtDlg::editText(&target, QStringLiteral("Enter text"));
    EXPECT_EQ(target.toPlainText(), QStringLiteral("x\ny"));
    EXPECT_FALSE(KeyboardExtDlg::isOpen());
}

// Escape keeps what was typed here, the opposite of the letter keyboards and the keypad, where it
// restores the old text.
TEST(ExtendedKeyboard, PhysicalEscapeWritesBack)
{
    PanelReset reset;
    Screen screen;
    QTextEdit target(&screen.window);
    whenOpen([](KeyboardExtDlg* dialog) {
        dialog->key("zButton")->click();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    KeyboardExtDlg::editText(&target, QString());
    EXPECT_EQ(target.toPlainText(), QStringLiteral("z"));
}

// The flag key reads the other way round than on the letter keyboard: checked means Latin here,
// and Russian there. The choice by the field's text is the same: Latin text opens in Latin, an
// empty field in Russian.
TEST(ExtendedKeyboard, RussianFlagMeansLatin)
{
    PanelReset reset(2);
    Screen screen;
    QTextEdit latin(&screen.window);
    latin.setPlainText(QStringLiteral("abc"));
    // Starts as false and is set inside the dialog's loop, so an action that never ran fails the
    // test too.
    bool checkedLatin = false;
    whenOpen([&checkedLatin](KeyboardExtDlg* dialog) {
        checkedLatin = dialog->key("charSetButton")->isChecked() && dialog->effectiveLayer() == 0;
        dialog->key("doneButton")->click();
    });
    KeyboardExtDlg::editText(&latin, QString());
    EXPECT_TRUE(checkedLatin);
    QTextEdit empty(&screen.window);
    bool cyrillic = false;
    whenOpen([&cyrillic](KeyboardExtDlg* dialog) {
        cyrillic = !dialog->key("charSetButton")->isChecked() && dialog->effectiveLayer() == 2;
        dialog->key("doneButton")->click();
    });
    KeyboardExtDlg::editText(&empty, QString());
    EXPECT_TRUE(cyrillic);
}

TEST(ExtendedKeyboard, TargetDestroyedWhileOpen)
{
    PanelReset reset;
    Screen screen;
    QPointer<LineEdit> edit = screen.edit(9, QRect(50, 50, 200, 36), QStringLiteral("ab"));
    // The guarded pointer is copied into the action, so it follows the edit's life and becomes
    // null on the delete.
    whenOpen([edit](KeyboardExtDlg* dialog) {
        dialog->key("cButton")->click();
        delete edit.data();
    });
    // The edit is destroyed while its own mouse press is still being handled. The dialog has to
    // end by itself, without writing back the typed "c", and the press helper then leaves out the
    // release.
    press(edit);
    EXPECT_FALSE(edit);
    EXPECT_FALSE(KeyboardExtDlg::isOpen());
    EXPECT_EQ(KeyboardExtDlg::current(), nullptr);

    auto target = std::make_unique<QTextEdit>();
    // Handed over as a plain pointer, as the action empties the owner while editText is still
    // running. The test does not use it again afterwards.
    QTextEdit* raw = target.get();
    whenOpen([&target](KeyboardExtDlg*) { target.reset(); });
    KeyboardExtDlg::editText(raw, QString());
    EXPECT_FALSE(KeyboardExtDlg::isOpen());
}

TEST(ExtendedKeyboard, TextEditModalSignalsOnlyAChange)
{
    PanelReset reset;
    Screen screen;
    auto* modal = new TextEditModal(&screen.window);
    modal->setPlainText(QStringLiteral("same"));
    QSignalSpy changed(modal, &TextEditModal::changed);
    // Done with nothing typed: the text written back is the same, so no change may be reported.
    whenOpen([](KeyboardExtDlg* dialog) { dialog->key("doneButton")->click(); });
    modal->showDialog();
    EXPECT_EQ(changed.count(), 0);
    whenOpen([](KeyboardExtDlg* dialog) {
        dialog->textEdit()->moveCursor(QTextCursor::End);
        dialog->key("sButton")->click();
        dialog->key("doneButton")->click();
    });
    modal->showDialog();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(modal->toPlainText(), QStringLiteral("sames"));
    modal->setReadOnly(true);
    // In a QTextEdit the mouse events go to the viewport, so a press on the widget itself would
    // prove nothing.
    press(modal->viewport());
    // Gives an opening that was only queued the chance to happen before the check that none did.
    QCoreApplication::processEvents();
    EXPECT_FALSE(KeyboardExtDlg::isOpen());
}

} // namespace keyboard_test
} // namespace
