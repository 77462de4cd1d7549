/*
 * Builds each popup menu from a row of one table and compares its widgets with the entry table the
 * menu class itself provides. A row gives a factory, the expected size, column count and policies,
 * and the few buttons that differ from the rest. One parameterised test walks buttons and entries
 * side by side, so the order in which a menu creates its buttons matters. The menus are never
 * shown here, so the sizes are those they have straight after construction.
 */
#include <gtest/gtest.h>

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/menus/IconPopupMenus.h"
#include "core/menus/TextPopupMenus.h"

namespace {
namespace menu_forms_test {

using namespace FieldCore;

// For text lists fixedAt48 isn't looked at. An empty tabOrder leaves the focus order unchecked,
// and a longer one needs to name only the part of the chain that matters.
struct FormRow {
    const char* name;
    std::function<std::unique_ptr<Kit::PopupMenu>()> make;
    std::function<std::span<const MenuEntry>()> entries;
    const char* objectName;
    QSize size;
    int columns;
    bool textList;
    bool checkable;
    bool maximumPolicy;
    std::set<std::string> fixedAt48;
    std::vector<std::string> tabOrder;
};

// Qt keeps children in the order they were added, so the result can be compared with the entry
// table by index. Buttons nested deeper are left out.
std::vector<QPushButton*> entryButtons(const Kit::PopupMenu& menu)
{
    const QList<QPushButton*> list = menu.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
    return std::vector<QPushButton*>(list.begin(), list.end());
}

class MenuForm : public ::testing::TestWithParam<FormRow> { };

TEST_P(MenuForm, HasItsEntriesInTableOrderWithTheirSizes)
{
    const FormRow& row = GetParam();
    std::unique_ptr<Kit::PopupMenu> menu = row.make();
    EXPECT_EQ(menu->objectName().toStdString(), row.objectName);
    EXPECT_EQ(menu->size(), row.size);
    EXPECT_EQ(menu->columns(), row.columns);
    // Comparing two booleans checks both directions: a row with false fails if the policy is
    // Maximum after all.
    EXPECT_EQ(menu->sizePolicy().horizontalPolicy() == QSizePolicy::Maximum, row.maximumPolicy);
    EXPECT_EQ(menu->sizePolicy().verticalPolicy() == QSizePolicy::Maximum, row.maximumPolicy);
    const std::span<const MenuEntry> entries = row.entries();
    const std::vector<QPushButton*> buttons = entryButtons(*menu);
    // The loop below indexes both sequences with one counter, so a difference in length has to end
    // the test here.
    ASSERT_EQ(buttons.size(), entries.size());
    auto* grid = menu->findChild<QGridLayout*>(QStringLiteral("gridLayout"));
    auto* list = menu->findChild<QVBoxLayout*>(QStringLiteral("vboxLayout"));
    // A menu has one of the two layouts, and the lookup of the other gives null. The casts give
    // both branches the common type the conditional needs.
    QLayout* layout = row.textList ? static_cast<QLayout*>(list) : static_cast<QLayout*>(grid);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->spacing(), 2);
    EXPECT_EQ(layout->contentsMargins(), QMargins(0, 0, 0, 0));
    for (size_t i = 0; i < buttons.size(); ++i) {
        QPushButton* b = buttons[i];
        const std::string name = b->objectName().toStdString();
        SCOPED_TRACE(name);
        EXPECT_EQ(name, entries[i].button);
        EXPECT_EQ(b->isCheckable(), row.checkable);
        if (row.textList) {
            EXPECT_EQ(b->text().toStdString(), entries[i].look);
            EXPECT_EQ(b->minimumHeight(), 48);
            // Of the text entries only originButton may grow beyond 48; the others must be held at
            // that height.
            EXPECT_EQ(b->maximumHeight() == 48, name != "originButton");
            continue;
        }
        EXPECT_TRUE(b->text().isEmpty());
        EXPECT_EQ(b->minimumSize(), QSize(48, 48));
        EXPECT_EQ(b->iconSize(), QSize(32, 32));
        EXPECT_EQ(b->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        EXPECT_EQ(b->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        // A button named in the row must have 48 by 48 as its maximum, and a button not named
        // there must not.
        EXPECT_EQ(b->maximumSize() == QSize(48, 48), row.fixedAt48.count(name) == 1);
        int r = -1;
        int c = -1;
        int rs = 0;
        int cs = 0;
        grid->getItemPosition(grid->indexOf(b), &r, &c, &rs, &cs);
        // Icon menus fill three columns row by row: entry 4 belongs in row 1, column 1.
        EXPECT_EQ(r, int(i) / 3);
        EXPECT_EQ(c, int(i) % 3);
    }
    // Written as i + 1 < size because size() - 1 would wrap round to a huge number for an empty
    // list.
    for (size_t i = 0; i + 1 < row.tabOrder.size(); ++i) {
        QWidget* from = menu->findChild<QWidget*>(QString::fromStdString(row.tabOrder[i]));
        QWidget* to = menu->findChild<QWidget*>(QString::fromStdString(row.tabOrder[i + 1]));
        ASSERT_TRUE(from && to);
        EXPECT_EQ(from->nextInFocusChain(), to) << row.tabOrder[i];
    }
}

template <class M> std::unique_ptr<Kit::PopupMenu> make()
{
    return std::make_unique<M>();
}

// The icon menu sizes follow from 48-pixel buttons with gaps of 2: three columns give 3 * 48 + 2 *
// 2 = 148, and four rows give 4 * 48 + 3 * 2 = 198.
const FormRow kFormRows[] = {
    { "Calc", make<CalcPopupMenu>, CalcPopupMenu::entries, "CalcPopupMenuClass", { 175, 198 }, 1, true, true, true, {},
        {} },
    { "ConnectMsr", make<ConnectMsrPopupMenu>, ConnectMsrPopupMenu::entries, "ConnectMsrPopupMenuClass", { 134, 97 }, 1,
        true, false, true, {}, {} },
    { "Create", make<CreatePopupMenu>, CreatePopupMenu::entries, "CreatePopupMenuClass", { 148, 198 }, 3, false, true,
        true, { "linePerpButton", "lineGravHorButton", "lineAngleButton", "minRectButton", "rectButton" },
        { "lineDiagButton", "lineVerButton", "lineHorButton" } },
    { "Edit", make<EditPopupMenu>, EditPopupMenu::entries, "EditPopupMenuClass", { 148, 248 }, 3, false, true, true,
        { "tangentButton", "imperfectTrimButton" }, { "trimButton", "filletButton", "tangentButton" } },
    { "Msr", make<MsrPopupMenu>, MsrPopupMenu::entries, "MsrPopupMenuClass", { 148, 148 }, 3, false, true, true, {},
        { "horButton", "verButton", "alignedButton", "lengthButton", "areaButton" } },
    { "Insert", make<InsertPopupMenu>, InsertPopupMenu::entries, "InsertPopupMenuClass", { 148, 48 }, 3, false, true,
        false, {}, {} },
    { "Qc", make<QcPopupMenu>, QcPopupMenu::entries, "QcPopupMenuClass", { 98, 48 }, 3, false, true, true, {}, {} },
};

INSTANTIATE_TEST_SUITE_P(
    Forms, MenuForm, ::testing::ValuesIn(kFormRows), [](const auto& row) { return std::string(row.param.name); });

} // namespace menu_forms_test
} // namespace
