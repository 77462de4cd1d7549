#pragma once
// One entry of a tool-bar popup menu as the main window wires it: the entry button's object name,
// its icon (":/images/...") or text and the main window's slot its clicked() reaches. The command
// an entry starts is the window's to know, from its command table by menu and button. The window
// connects the entries from these tables, and its tests check them against the forms.

#include <span>
#include <vector>

class QGridLayout;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace FieldCore {

struct MenuEntry {
    const char* button;
    // An icon path for the icon menus, the untranslated text for the text lists.
    const char* look;
    const char* slot;
};

// The icon grid of a menu: "gridLayout" (spacing 2, no margins) and one checkable 48 x 48 entry
// with a 32 x 32 icon and its grey disabled image per table row, three to a row, in table order.
std::vector<QPushButton*> buildIconGrid(QWidget* menu, std::span<const MenuEntry> entries, QGridLayout*& layout);

// The text list of a menu: "vboxLayout" (spacing 2, no margins), a bold font on the menu and one
// push button of 48 pixels' height per row, as wide as the menu; texts are set by the caller,
// translated in its context.
std::vector<QPushButton*> buildTextList(QWidget* menu, std::span<const MenuEntry> entries, QVBoxLayout*& layout);

} // namespace FieldCore
