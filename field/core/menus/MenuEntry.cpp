/*
 * Turns a menu's table into child buttons of the given widget and returns them in table order, so
 * that callers can pick them by index.
 */
#include "core/menus/MenuEntry.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include "drawing/DimPopupMenu.h"
#include "kit/PopupMenu.h"

namespace FieldCore {

std::vector<QPushButton*> buildIconGrid(QWidget* menu, std::span<const MenuEntry> entries, QGridLayout*& layout)
{
    // The constructor installs the layout on the menu. A widget holds one layout, so build a menu
    // once only.
    layout = new QGridLayout(menu);
    layout->setObjectName(QStringLiteral("gridLayout"));
    layout->setSpacing(2);
    layout->setContentsMargins(0, 0, 0, 0);
    std::vector<QPushButton*> buttons;
    int index = 0;
    for (const MenuEntry& e : entries) {
        QPushButton* b = FieldDrawing::makePopupIconButton(menu, e.button, QString::fromLatin1(e.look));
        // Index 7 lands in row 7 / 3 = 2, column 7 % 3 = 1.
        layout->addWidget(b, index / 3, index % 3);
        buttons.push_back(b);
        ++index;
    }
    return buttons;
}

std::vector<QPushButton*> buildTextList(QWidget* menu, std::span<const MenuEntry> entries, QVBoxLayout*& layout)
{
    // Working on a copy keeps the menu's font family and size.
    QFont bold = menu->font();
    bold.setWeight(QFont::Bold);
    menu->setFont(bold);
    layout = new QVBoxLayout(menu);
    layout->setObjectName(QStringLiteral("vboxLayout"));
    layout->setSpacing(2);
    layout->setContentsMargins(0, 0, 0, 0);
    std::vector<QPushButton*> buttons;
    for (const MenuEntry& e : entries) {
        auto* b = new QPushButton(menu);
        b->setObjectName(QLatin1String(e.button));
        // Equal minimum and maximum fix the height and leave the width free.
        b->setMinimumHeight(Kit::PopupMenu::kItemSize);
        b->setMaximumHeight(Kit::PopupMenu::kItemSize);
        layout->addWidget(b);
        buttons.push_back(b);
    }
    return buttons;
}

} // namespace FieldCore
