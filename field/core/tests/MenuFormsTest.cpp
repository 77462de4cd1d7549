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
    EXPECT_EQ(menu->sizePolicy().horizontalPolicy() == QSizePolicy::Maximum, row.maximumPolicy);
    EXPECT_EQ(menu->sizePolicy().verticalPolicy() == QSizePolicy::Maximum, row.maximumPolicy);
    const std::span<const MenuEntry> entries = row.entries();
    const std::vector<QPushButton*> buttons = entryButtons(*menu);
    ASSERT_EQ(buttons.size(), entries.size());
    auto* grid = menu->findChild<QGridLayout*>(QStringLiteral("gridLayout"));
    auto* list = menu->findChild<QVBoxLayout*>(QStringLiteral("vboxLayout"));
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
            EXPECT_EQ(b->maximumHeight() == 48, name != "originButton");
            continue;
        }
        EXPECT_TRUE(b->text().isEmpty());
        EXPECT_EQ(b->minimumSize(), QSize(48, 48));
        EXPECT_EQ(b->iconSize(), QSize(32, 32));
        EXPECT_EQ(b->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        EXPECT_EQ(b->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        EXPECT_EQ(b->maximumSize() == QSize(48, 48), row.fixedAt48.count(name) == 1);
        int r = -1;
        int c = -1;
        int rs = 0;
        int cs = 0;
        grid->getItemPosition(grid->indexOf(b), &r, &c, &rs, &cs);
        EXPECT_EQ(r, int(i) / 3);
        EXPECT_EQ(c, int(i) % 3);
    }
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

// ---------------------------------------------------------------- the wiring table

struct EntryRow {
    const char* menu;
    const char* button;
    const char* look;
    const char* slot;
    const char* command; // null: the entry starts no command
    int32_t kind;
};

std::span<const MenuEntry> entriesOf(const std::string& menu)
{
    if (menu == "Calc")
        return CalcPopupMenu::entries();
    if (menu == "ConnectMsr")
        return ConnectMsrPopupMenu::entries();
    if (menu == "Create")
        return CreatePopupMenu::entries();
    if (menu == "Edit")
        return EditPopupMenu::entries();
    if (menu == "Msr")
        return MsrPopupMenu::entries();
    if (menu == "Insert")
        return InsertPopupMenu::entries();
    return QcPopupMenu::entries();
}

class MenuWiring : public ::testing::TestWithParam<EntryRow> { };

TEST_P(MenuWiring, NamesTheSlotAndTheCommandOfTheEntry)
{
    const EntryRow& row = GetParam();
    const MenuEntry* found = nullptr;
    for (const MenuEntry& e : entriesOf(row.menu))
        if (std::string(e.button) == row.button)
            found = &e;
    ASSERT_NE(found, nullptr);
    EXPECT_STREQ(found->look, row.look);
    EXPECT_STREQ(found->slot, row.slot);
    if (row.command) {
        EXPECT_STREQ(found->command, row.command);
    }
    else {
        EXPECT_EQ(found->command, nullptr);
    }
    EXPECT_EQ(found->commandKind, row.kind);
}

const EntryRow kEntryRows[] = {
    { "Calc", "projectionButton", "Projection", "calcProjectionButton_clicked()", "CommandProjection", -1 },
    { "Calc", "compensationButton", "Compensation", "calcCompensationButton_clicked()", "CommandCompensation", -1 },
    { "Calc", "toleranceButton", "Tolerance", "calcToleranceButton_clicked()", "CommandTolerance", -1 },
    { "Calc", "originButton", "Origin", "calcOriginButton_clicked()", "CommandOrigin", -1 },
    { "ConnectMsr", "leapButton", "Leap", "leapButton_clicked()", nullptr, -1 },
    { "ConnectMsr", "twoRefPntsButton", "Ref. Points", "twoRefPntsButton_clicked()", "CommandTwoRefPnts", -1 },
    { "Create", "lineDiagButton", ":/images/LineDiag.png", "createLineDiagButton_clicked()", "CommandLine", 2 },
    { "Create", "lineVerButton", ":/images/LineVer.png", "createLineVerButton_clicked()", "CommandLine", 1 },
    { "Create", "lineHorButton", ":/images/LineHor.png", "createLineHorButton_clicked()", "CommandLine", 0 },
    { "Create", "linePerpButton", ":/images/LinePerpendicular.png", "createLinePerpButton_clicked()", "CommandLinePerp",
        -1 },
    { "Create", "arcButton", ":/images/GenArc.png", "createArcButton_clicked()", "CommandArc", -1 },
    { "Create", "circleButton", ":/images/GenCircle.png", "createCircleButton_clicked()", "CommandCircle", -1 },
    { "Create", "lineGravHorButton", ":/images/LineGravHor.png", "createGravLineHorButton_clicked()",
        "CommandGravHorLine", -1 },
    { "Create", "lineAngleButton", ":/images/LineAngle.png", "createLineAngleButton_clicked()", "CommandLineAngle",
        -1 },
    { "Create", "backSplashButton", ":/images/BackSplash.png", "createBackSplashButton_clicked()",
        "CommandCtBackSplash", -1 },
    { "Create", "bumpOutButton", ":/images/GenRadius.png", "createGenRadiusButton_clicked()", "CommandGenRadius", -1 },
    { "Create", "minRectButton", ":/images/MinRect.png", "createMinRectButton_clicked()", "CommandMinRect", -1 },
    { "Create", "rectButton", ":/images/Rect.png", "createRectButton_clicked()", "CommandRect", -1 },
    { "Edit", "trimButton", ":/images/Trim.png", "editTrimButton_clicked()", "CommandTrim", -1 },
    { "Edit", "filletButton", ":/images/Fillet.png", "editFilletButton_clicked()", "CommandFillet", -1 },
    { "Edit", "tangentButton", ":/images/FilletTangent.png", "editTangentFilletButton_clicked()",
        "CommandTangentFillet", -1 },
    { "Edit", "imperfectTrimButton", ":/images/ImperfectTrim.png", "editImperfectTrimButton_clicked()",
        "CommandImperfectTrim", -1 },
    { "Edit", "splitButton", ":/images/Split.png", "editSplitButton_clicked()", "CommandSplit", -1 },
    { "Edit", "splitPosButton", ":/images/SplitPos.png", "editSplitPosButton_clicked()", "CommandSplitPos", -1 },
    { "Edit", "breakButton", ":/images/BreakIntersect.png", "editBreakButton_clicked()", "CommandBreak", -1 },
    { "Edit", "offsetButton", ":/images/Offset.png", "editOffsetButton_clicked()", "CommandOffset", -1 },
    { "Edit", "extendButton", ":/images/Extend.png", "editExtendButton_clicked()", "CommandExtend", -1 },
    { "Edit", "adjRadiusButton", ":/images/ChangeRadius.png", "editAdjRadiusButton_clicked()", "CommandAdjRadius", -1 },
    { "Edit", "colorButton", ":/images/Color.png", "editColorButton_clicked()", "CommandColor", -1 },
    { "Edit", "layerButton", ":/images/Layer.png", "editLayerButton_clicked()", "CommandLayer", -1 },
    { "Edit", "ctProfileButton", ":/images/Profile.png", "editCtProfileButton_clicked()", "CommandCtProfile", -1 },
    { "Edit", "seamButton", ":/images/Seam.png", "editSeamButton_clicked()", "CommandSeam", -1 },
    { "Msr", "horButton", ":/images/MsrHor.png", "msrHorButton_clicked()", "CommandMsrDist", 0 },
    { "Msr", "verButton", ":/images/MsrVer.png", "msrVerButton_clicked()", "CommandMsrDist", 1 },
    { "Msr", "alignedButton", ":/images/MsrAligned.png", "msrAlignedButton_clicked()", "CommandMsrDist", 2 },
    { "Msr", "radiusButton", ":/images/MsrRadius.png", "msrRadiusButton_clicked()", "CommandMsrRadius", -1 },
    { "Msr", "lineAngleButton", ":/images/MsrLineAngle.png", "msrLineAngleButton_clicked()", "CommandMsrAngleLines",
        -1 },
    { "Msr", "planeAngleButton", ":/images/MsrPlaneAngle.png", "msrPlaneAngleButton_clicked()", "CommandMsrAnglePlanes",
        -1 },
    { "Msr", "lengthButton", ":/images/MsrPartialOutline.png", "msrLengthButton_clicked()", "CommandMsrLength", -1 },
    { "Msr", "areaButton", ":/images/MsrArea.png", "msrAreaButton_clicked()", "CommandMsrArea", -1 },
    { "Msr", "zLineButton", ":/images/MsrZLine.png", "msrZLineButton_clicked()", "CommandMsrZLine", -1 },
    { "Insert", "insertCutoutFromBaselineButton", ":/images/InsertCutoutBaseline.png",
        "insertCutoutFromBaselineButton_clicked()", "CommandInsertCutoutFromBaseline", -1 },
    { "Insert", "insertCutoutFromCenterlineButton", ":/images/InsertCutoutCenterline.png",
        "insertCutoutFromCenterlineButton_clicked()", "CommandInsertCutoutFromCenterline", -1 },
    { "Insert", "insertFileButton", ":/images/Import.png", "insertFileButton_clicked()", "CommandInsertFile", -1 },
    { "Qc", "flatnessButton", ":/images/QcFlatness.png", "qcFlatnessButton_clicked()", "CommandQcFlatness", -1 },
    { "Qc", "relativePositionButton", ":/images/QcRelativePosition.png", "qcRelativePositionButton_clicked()",
        "CommandQcRelativePosition", -1 },
};

INSTANTIATE_TEST_SUITE_P(Entries, MenuWiring, ::testing::ValuesIn(kEntryRows),
    [](const auto& row) { return std::string(row.param.menu) + "_" + row.param.button; });

TEST(MenuTables, EveryEntryOfAFormIsInItsTableOnce)
{
    size_t total = 0;
    for (const char* menu : { "Calc", "ConnectMsr", "Create", "Edit", "Msr", "Insert", "Qc" }) {
        std::set<std::string> names;
        for (const MenuEntry& e : entriesOf(menu))
            EXPECT_TRUE(names.insert(e.button).second) << menu << " " << e.button;
        total += names.size();
    }
    EXPECT_EQ(total, std::size(kEntryRows)) << "the wiring table lists every entry";
}

} // namespace menu_forms_test
} // namespace
