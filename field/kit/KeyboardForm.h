#pragma once
// The key rows of the on-screen keyboards, built in code from tables, and the codes that
// their character and control keys stand for.

#include <QtCore/QString>

#include <utility>
#include <vector>

class QDialog;
class QFrame;
class QPushButton;
class QVBoxLayout;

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

} // namespace KeyboardForm

} // namespace Kit
