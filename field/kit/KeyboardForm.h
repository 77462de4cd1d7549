#pragma once
// The key rows of the on-screen keyboards, built in code from tables, and the codes that
// their character and control keys stand for.

#include <QtCore/QString>

#include <utility>
#include <vector>

class QDialog;
class QFrame;
class QPushButton;
class QRect;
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
};

using Rows = std::vector<std::vector<KeyDef>>;

// Character keys 20 to 100 wide: the letters q..p, a..l, z..m with design texts.
std::vector<KeyDef> letters(const char* row);
KeyDef character(const char* name, const char* text);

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

} // namespace KeyboardForm

} // namespace Kit
