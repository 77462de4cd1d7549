// The drawing tabs and the popup list: order kept across changes, tabs left out, removal
// rules, renaming, sorting and the popup's closing.

#include <gtest/gtest.h>

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

#include "workshop/draw/editor/DrawingTabWidget.h"
#include "workshop/draw/editor/tests/EditorFixture.h"

namespace {
namespace drawing_tabs_test {

using DrawingModule::DrawingData;
using DrawingModule::DrawingTableModel;
using DrawingModule::DrawingTabWidget;

// Builds drawings that have a name and nothing else. The position in the list is the index by
// which the model, the tabs and their signals refer to a drawing, and a test that needs flags or a
// measurement adds them afterwards through write().
std::vector<DrawingData::DrawingPtr> drawingsNamed(std::initializer_list<const char*> names)
{
    std::vector<DrawingData::DrawingPtr> list;
    for (const char* name : names) {
        DrawingData::Drawing d;
        d.name = name;
        list.emplace_back(std::move(d));
    }
    return list;
}

std::vector<std::string> tabOrder(const DrawingTabWidget& tabs)
{
    std::vector<std::string> names;
    for (const auto& e : tabs.entries())
        names.push_back(e.name);
    return names;
}

// The icon and the click are checked separately: leaving out the icon in column 3 would not by
// itself keep onClicked from emitting removeDrawing.
TEST(DrawingTableModel, OneDrawingAndSlabsCannotBeRemoved)
{
    DrawingTableModel model;
    QSignalSpy removed(&model, &DrawingTableModel::removeDrawing);
    model.setDrawings(drawingsNamed({ "Top" }));
    EXPECT_FALSE(model.data(model.index(0, 3), Qt::DecorationRole).isValid());
    model.onClicked(model.index(0, 3));
    EXPECT_EQ(removed.count(), 0);

    // The spy has counted nothing so far, so the total at the end comes from these three rows
    // alone.
    auto drawings = drawingsNamed({ "Top", "Slab", "Side" });
    drawings[1].write().flags = DrawingData::SlabOutline;
    model.setDrawings(drawings);
    for (int row = 0; row < model.rowCount(); ++row) {
        // The kind is read from the model's own row, so the check does not depend on where the
        // model places the slab among the other rows.
        const bool slab = model.rows()[static_cast<size_t>(row)].kind == DrawingTableModel::Slab;
        EXPECT_EQ(model.data(model.index(row, 3), Qt::DecorationRole).isValid(), !slab) << row;
        model.onClicked(model.index(row, 3));
    }
    // Two removals, none of the slab.
    ASSERT_EQ(removed.count(), 2);
    // Argument 0 of the signal is the drawing's index in the list; 1 is "Slab".
    for (const auto& call : removed)
        EXPECT_NE(call.at(0).toInt(), 1);
}

// A rename leaves the model only as a signal, and setData returns false even for a name it
// accepts. The text is trimmed first, so "  Front " is sent as "Front", while blanks alone become
// empty and are dropped.
TEST(DrawingTableModel, RenamingToTheSameOrBlankTextEmitsNothing)
{
    DrawingTableModel model;
    model.setDrawings(drawingsNamed({ "Top" }));
    QSignalSpy renamed(&model, &DrawingTableModel::renameDrawing);
    EXPECT_FALSE(model.setData(model.index(0, 0), QStringLiteral("Top"), Qt::EditRole));
    EXPECT_FALSE(model.setData(model.index(0, 0), QStringLiteral("   "), Qt::EditRole));
    EXPECT_EQ(renamed.count(), 0);
    EXPECT_FALSE(model.setData(model.index(0, 0), QStringLiteral("  Front "), Qt::EditRole));
    ASSERT_EQ(renamed.count(), 1);
    EXPECT_EQ(renamed[0].at(1).toString(), QStringLiteral("Front"));
    // No measurement: its column is not editable.
    EXPECT_FALSE(model.flags(model.index(0, 1)).testFlag(Qt::ItemIsEditable));
}

// The ascending sort turns beta, Alpha, gamma into Alpha, beta, gamma, that is drawings b, a, c.
TEST(DrawingTableModel, SortingByMeasurementIgnoresCaseAndOtherColumnsDoNothing)
{
    auto drawings = drawingsNamed({ "a", "b", "c" });
    const char* measurements[] = { "beta", "Alpha", "gamma" };
    for (size_t i = 0; i < drawings.size(); ++i) {
        auto m = std::make_shared<DrawingData::Measurement>();
        m->name = measurements[i];
        drawings[i].write().measurement = m;
    }
    DrawingTableModel model;
    model.setDrawings(drawings);
    model.sort(1, Qt::AscendingOrder);
    EXPECT_EQ(model.rows()[0].measurementName, QStringLiteral("Alpha"));
    EXPECT_EQ(model.rows()[2].measurementName, QStringLiteral("gamma"));
    // Column 3 cannot be sorted by. Had the descending order been applied to the measurements,
    // gamma would now be in row 0.
    model.sort(3, Qt::DescendingOrder);
    EXPECT_EQ(model.rows()[0].measurementName, QStringLiteral("Alpha"));
    EXPECT_EQ(model.sortColumn(), 1);
}

TEST(DrawingTabWidget, MovedTabsKeepTheirOrderAndNewOnesComeFirst)
{
    DrawingTabWidget tabs;
    // Wide enough for four tabs: moveTab takes positions in the bar, so the tab to be dragged has
    // to be there.
    tabs.resize(900, 24);
    tabs.show();
    auto drawings = drawingsNamed({ "A", "B", "C", "D" });
    tabs.setDrawings(drawings, false);
    // Dragging tab 3 to the front arrives as steps.
    tabs.tabBar()->moveTab(3, 2);
    // The order goes from A B D C, after the first step, to A D B C and then to D A B C. Each step
    // must be recorded, as the next one starts from its result.
    tabs.tabBar()->moveTab(2, 1);
    tabs.tabBar()->moveTab(1, 0);
    EXPECT_EQ(tabOrder(tabs), (std::vector<std::string> { "D", "A", "B", "C" }));
    drawings = drawingsNamed({ "A", "B", "C", "D", "E" });
    // True keeps the order the user made. E had no tab before, so it goes in front of the moved D,
    // not to its place in the document.
    tabs.setDrawings(drawings, true);
    EXPECT_EQ(tabOrder(tabs), (std::vector<std::string> { "E", "D", "A", "B", "C" }));
    // A renamed drawing's new name had no tab: it comes to the front.
    drawings = drawingsNamed({ "A", "Bee", "C", "D", "E" });
    // Tabs are matched by name, so a rename looks like one tab gone and a new one added.
    tabs.setDrawings(drawings, true);
    EXPECT_EQ(tabOrder(tabs).front(), "Bee");
    // Without keeping the order the tabs follow the document.
    tabs.setDrawings(drawings, false);
    EXPECT_EQ(tabOrder(tabs), (std::vector<std::string> { "A", "Bee", "C", "D", "E" }));
}

TEST(DrawingTabWidget, NarrowStripLeavesTabsOutAndChoosingOneBringsItToTheFront)
{
    DrawingTabWidget tabs;
    tabs.resize(330, 24);
    tabs.show();
    // The popup's visibility is checked below, which needs a window that is really on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabs));
    tabs.setDrawings(
        drawingsNamed({ "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten" }), false);
    EXPECT_FALSE(tabs.moreButton()->isHidden());
    EXPECT_LT(tabs.tabBar()->count(), 10);
    EXPECT_GE(tabs.tabBar()->count(), 1);
    // This button opens the same list as the list button and must leave that one checked, or the
    // two would disagree about whether the list is open.
    tabs.moreButton()->click();
    EXPECT_TRUE(tabs.listButton()->isChecked());
    EXPECT_TRUE(tabs.listView()->isVisible());
    // Hidden directly, not through a button: the list button has to follow the list however it
    // gets closed.
    tabs.listView()->hide();
    EXPECT_FALSE(tabs.listButton()->isChecked());
    // Drawing 9 is "Ten", the last of the ten. Its entry moves to the front, where there is room
    // for it, and the entries and the bar must agree on that.
    tabs.setCurrentDrawing(9);
    EXPECT_EQ(tabs.entries().front().name, "Ten");
    EXPECT_EQ(tabs.tabBar()->currentIndex(), 0);
    EXPECT_EQ(tabs.tabBar()->tabText(0), QStringLiteral("Ten"));
}

TEST(DrawingTabWidget, EscapeClosesOnlyThePopupAndTheButtonClickClosesIt)
{
    QWidget host;
    // The host owns the tabs as their parent and deletes them. It also stands for the window
    // around the popup, which Escape must leave open.
    auto* tabs = new DrawingTabWidget(&host);
    host.resize(600, 40);
    tabs->resize(600, 24);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    tabs->setDrawings(drawingsNamed({ "A", "B" }), false);
    QSignalSpy changed(tabs, &DrawingTabWidget::currentDrawingIndexChanged);
    tabs->listButton()->click();
    ASSERT_TRUE(tabs->listView()->isVisible());
    // Qt sends ShortcutOverride ahead of the key press, to let a widget claim a key before a
    // shortcut gets it. The popup has to close on this event already.
    QKeyEvent escape(QEvent::ShortcutOverride, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(tabs->listView(), &escape);
    EXPECT_FALSE(tabs->listView()->isVisible());
    EXPECT_FALSE(tabs->listButton()->isChecked());
    EXPECT_TRUE(host.isVisible());
    tabs->listButton()->click();
    ASSERT_TRUE(tabs->listView()->isVisible());
    tabs->listButton()->click();
    EXPECT_FALSE(tabs->listView()->isVisible());
    EXPECT_FALSE(tabs->listButton()->isChecked());
    // Opening and closing the list without choosing a row must not report a change of drawing.
    EXPECT_EQ(changed.count(), 0);
}

} // namespace drawing_tabs_test
} // namespace

namespace {
namespace drawing_tabs_test {

// The mouse events go straight to eventFilter, whose result true means that the event is used up.
// The two presses differ in what they leave behind: away from the button it ends unchecked, on the
// button it stays checked.
TEST(DrawingTabWidget, APressOutsideClosesThePopupAndOnTheButtonLeavesItForTheClick)
{
    QWidget host;
    auto* tabs = new DrawingTabWidget(&host);
    host.resize(600, 40);
    tabs->resize(600, 24);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    tabs->setDrawings(drawingsNamed({ "A", "B" }), false);
    tabs->listButton()->click();
    ASSERT_TRUE(tabs->listView()->isVisible());
    // A press far from the popup closes it and is used up.
    const QPoint outside = tabs->listView()->mapFromGlobal(tabs->mapToGlobal(QPoint(500, 10)));
    // The event carries the same point twice, in the popup's own coordinates and in global ones.
    // They have to match, whichever of them the filter reads.
    QMouseEvent away(QEvent::MouseButtonPress, QPointF(outside), QPointF(tabs->mapToGlobal(QPoint(500, 10))),
        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    EXPECT_TRUE(tabs->eventFilter(tabs->listView(), &away));
    EXPECT_FALSE(tabs->listView()->isVisible());
    EXPECT_FALSE(tabs->listButton()->isChecked());
    // A press on the list button: the popup closes and the button stays checked, so that
    // its click that follows unchecks it instead of opening the list again.
    tabs->listButton()->click();
    ASSERT_TRUE(tabs->listView()->isVisible());
    // Five pixels in from the button's corner is inside it, unlike the point used before.
    const QPoint onButton = tabs->listButton()->mapToGlobal(QPoint(5, 5));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(tabs->listView()->mapFromGlobal(onButton)), QPointF(onButton),
        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    EXPECT_TRUE(tabs->eventFilter(tabs->listView(), &press));
    EXPECT_FALSE(tabs->listView()->isVisible());
    EXPECT_TRUE(tabs->listButton()->isChecked());
    tabs->listButton()->click();
    EXPECT_FALSE(tabs->listView()->isVisible());
    EXPECT_FALSE(tabs->listButton()->isChecked());
}

} // namespace drawing_tabs_test
} // namespace
