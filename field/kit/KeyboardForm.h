#pragma once
// The key rows of the on-screen keyboards, built in code from tables, and the codes that
// their character and control keys stand for.

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtCore/QString>

#include <utility>
#include <vector>

class QDialog;
class QFrame;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace Kit {

namespace KeyboardForm {

inline constexpr int kOpen = -1; // no maximum width

struct KeyDef {
    const char* name;
    const char* text; // design text; empty for icon keys
    int minWidth;
    int maxWidth; // kOpen: unbounded
    const char* icon = nullptr;
    bool checkable = false;
    bool enabled = true;
    bool noFocus = true;
    // Room between keys, drawn as nothing: no key that a tap could find blank.
    bool gap = false;
};

using Rows = std::vector<std::vector<KeyDef>>;

// Character keys 20 to 100 wide: the letters q..p, a..l, z..m with design texts.
std::vector<KeyDef> letters(const char* row);
KeyDef character(const char* name, const char* text);
// Room of that width range at a row's end, where its keys would otherwise stand wider than the
// rows above and below.
KeyDef gap(const char* name, int minWidth, int maxWidth);

// A frame (StyledPanel, Raised) of rows of keys of height 46, added to the layout.
QFrame* buildRows(QDialog* dialog, QVBoxLayout* outer, const Rows& rows);

// Character keys (object name, key code) of the basic keyboard, and those the full set adds.
std::vector<std::pair<QString, int>> characterKeys(bool full);

// Gives every key of the panel at least the width its label needs, so that a translated control
// key ("Esc", "BS") shows its word whole; the other keys of its row give way, and the panel grows
// where the row cannot. Run after the keys are labelled.
void fitKeyLabels(QWidget& panel);

// What a panel may cover of the window it serves: the window's frame, as far as the screen shows
// it (a window manager's frame round a window of the screen's size reaches beyond the screen).
QRect shownFrame(const QWidget& window);

// Where a keyboard goes: across the area's foot or its head (or between), and how far the dialog
// that holds its line edit moves up (negative) or down to leave the edit and the dialog's buttons
// free.
struct KeyboardPlace {
    QPoint corner;
    int dialogShift = 0;
    // Whether the edit and every button are free of the keyboard there.
    bool clear = true;
};

// What the keyboard leaves free, in global coordinates: the edit it types into, the dialog's own
// buttons that end it (its row of Ok, Cancel, Test), its other buttons, and the dialog itself
// (empty when the edit's window cannot move: it is the main window, or the area itself).
struct KeyboardClearance {
    QRect edit;
    QRect dialog;
    std::vector<QRect> actions;
    std::vector<QRect> others;
};

// The place for a keyboard of that size over the area. What it leaves free keeps a pixel between
// it and the keyboard. Where the area has room for the dialog and the keyboard side by side, the
// keyboard goes to the area's foot (or its head) and the dialog moves the least that shows it
// whole beside the keyboard. Otherwise the keyboard goes to the foot unless something it must
// leave free is there; then to the head; failing both, the dialog moves the least that frees
// everything at the foot or the head, within the area. Where no move frees everything (a dialog
// too tall for the area and the keyboard both), the keyboard goes where it covers least, between
// them if need be: never the edit where that can be helped, then none of the dialog's ending
// buttons, then as few of its others as can be.
KeyboardPlace placeKeyboard(const QRect& area, const QSize& keyboard, const KeyboardClearance& clear);

// The buttons of the dialog that end it: its lowest row of push buttons.
std::vector<QRect> actionRow(const std::vector<QRect>& pushButtons);

} // namespace KeyboardForm

} // namespace Kit
