// The editor widget: what it shows after the host moved the history, the tool bar built
// from the option flags, a document without drawings, the sketch-area cache and the shared
// operations (selected sketch, insert shape).

#include <gtest/gtest.h>

#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>

#include "workshop/draw/editor/DrawingTabWidget.h"
#include "workshop/draw/editor/SketchInfoWidget.h"
#include "workshop/draw/editor/tests/EditorFixture.h"
#include "workshop/draw/panels/InstructionBarWidget.h"
#include "workshop/draw/panels/ToolButtons.h"
#include "workshop/draw/panels/ToolbarButton.h"

namespace {
namespace drawing_widget_test {

using namespace DrawEditorTest;
using DrawingModule::DrawingData;
using DrawingModule::DrawingWidgetOptions;

DrawingWidgetOptions frameOptions()
{
    // Everything but the profile button, which would open the library module's database.
    DrawingWidgetOptions o = DrawingWidgetOptions::all();
    o.profiles = false;
    return o;
}

// An open contour of one straight line at height y. Drawings given different heights have
// different sketches, so a test can tell them apart.
Tqn::Sketch lineSketch(double y)
{
    Tqn::Sketch s;
    s.addContour("line", polyline({ { 0, y }, { 100, y } }, false));
    return s;
}

// What a host does: change the history, then tell the widget the previous document.
template <class F> void hostChange(Editor& e, F&& change)
{
    // Both copies are taken before the commit. The widget finds what changed by comparing the
    // previous document it is handed with the current one of the history, so previous must not see
    // the edit.
    const DrawingData previous = e.history.current();
    DrawingData next = previous;
    change(next);
    e.history.commit(std::move(next));
    // Commit comes first: the widget reads the new document from the history, and before the
    // commit it would compare the old document with itself.
    e.widget->setDrawingData(previous);
    settle();
}

// "Top" is shown at the start, but the edit is made in "Side", so the widget has to switch to the
// drawing that changed. After the undo the contour that came back counts as the changed one and is
// selected.
TEST(DrawingWidgetData, UndoOfARemovedContourShowsItsDrawingAndSelectsIt)
{
    Editor e(documentOf({ { "Top", lineSketch(0) }, { "Side", fixtureSketch() } }), frameOptions());
    EXPECT_EQ(e.widget->currentDrawingIndex(), 0);
    // Remove contour 1 of "Side", then undo.
    hostChange(e, [](DrawingData& d) {
        auto& sketch = d.drawings[1].write().sketch.write();
        sketch.contours.erase(sketch.contours.begin() + 1);
    });
    EXPECT_EQ(e.widget->currentDrawingIndex(), 1);
    // This copy must be made before undo(), which changes what current() returns.
    const DrawingData before = e.history.current();
    ASSERT_TRUE(e.history.undo());
    e.widget->setDrawingData(before);
    settle();
    EXPECT_EQ(e.widget->currentDrawingIndex(), 1);
    Tqn::NestedSelection<2> expected;
    expected.setItem(true, 1);
    EXPECT_EQ(e.widget->contourSelection(), expected);
}

// Curves are compared one by one with a tolerance. The first leg's start moves by 0.0004, less
// than 0.001, and counts as unchanged; the second leg now ends at y = 80 and is selected as
// element 1 of contour 0.
TEST(DrawingWidgetData, ATrimSelectsOnlyTheChangedCurves)
{
    Editor e(documentOf({ { "Top", fixtureSketch() } }), frameOptions());
    hostChange(e, [](DrawingData& d) {
        auto& sketch = d.drawings[0].write().sketch.write();
        // The corner's second leg grows; its first stays within 0.001.
        sketch.contours[0] = std::make_shared<Tqn::SketchContour>(
            "corner", polyline({ { 0, 0.0004 }, { 100, 0 }, { 100, 80 } }, false), nullptr);
    });
    Tqn::NestedSelection<2> expected;
    expected.setPart(true, 0, 1);
    EXPECT_EQ(e.widget->contourSelection(), expected);
}

// A contour without curves has no element that could be marked, so the flag of the whole contour
// is set. The fixture's contours take the indices 0 to 2, which makes the new one 3.
TEST(DrawingWidgetData, ANewEmptyContourIsSelectedWhole)
{
    Editor e(documentOf({ { "Top", fixtureSketch() } }), frameOptions());
    hostChange(e, [](DrawingData& d) {
        d.drawings[0].write().sketch.write().contours.push_back(std::make_shared<Tqn::SketchContour>());
    });
    Tqn::NestedSelection<2> expected;
    expected.setItem(true, 3);
    EXPECT_EQ(e.widget->contourSelection(), expected);
}

// The drawing's index stays 1 although its tab moves to the front, as the new name had no tab
// before. The contour selected beforehand shows that the rename really clears the selection.
TEST(DrawingWidgetData, RenamingKeepsTheDrawingWithAnEmptySelection)
{
    Editor e(documentOf({ { "Top", lineSketch(0) }, { "Side", lineSketch(5) } }), frameOptions());
    e.widget->setCurrentDrawingIndex(1, true);
    settle();
    e.widget->contourSelection().setItem(true, 0);
    hostChange(e, [](DrawingData& d) { d.drawings[1].write().name = "Front"; });
    EXPECT_EQ(e.widget->currentDrawingIndex(), 1);
    EXPECT_TRUE(e.widget->contourSelection().isEmpty());
    EXPECT_EQ(e.widget->tabBar()->entries().front().name, "Front");
}

// The new drawing brings a contour with it, yet nothing is selected: changed contours are marked
// in a drawing that existed before, not in one that is new as a whole.
TEST(DrawingWidgetData, AnAddedDrawingBecomesCurrentWithoutSelection)
{
    Editor e(documentOf({ { "Top", lineSketch(0) } }), frameOptions());
    hostChange(e, [](DrawingData& d) {
        DrawingData::Drawing added;
        added.name = "New";
        added.sketch = Tqn::CopyOnWrite<Tqn::Sketch>(lineSketch(3));
        d.addDrawing(DrawingData::DrawingPtr(std::move(added)));
    });
    EXPECT_EQ(e.widget->currentDrawingIndex(), 1);
    EXPECT_TRUE(e.widget->contourSelection().isEmpty());
}

// After the removal index 1 would be "C". The widget does not stay on that index but goes to the
// first tab, and the expected value is taken from the tab's entry because tabs may be in another
// order than the document.
TEST(DrawingWidgetData, RemovingTheCurrentDrawingShowsTheFirstTab)
{
    Editor e(documentOf({ { "A", lineSketch(0) }, { "B", lineSketch(1) }, { "C", lineSketch(2) } }), frameOptions());
    e.widget->setCurrentDrawingIndex(1, true);
    settle();
    hostChange(e, [](DrawingData& d) { d.removeDrawing(1); });
    EXPECT_EQ(e.widget->currentDrawingIndex(), e.widget->tabBar()->entries().front().drawingIndex);
}

// The selected element and the second drawing have to survive, since no drawing differs between
// the two documents. The row count of the page proves that the change itself did arrive.
TEST(DrawingWidgetData, ChangingOnlyCustomItemsKeepsDrawingAndSelection)
{
    DrawingWidgetOptions o = frameOptions();
    Editor e(documentOf({ { "A", lineSketch(0) }, { "B", lineSketch(1) } }), o);
    e.widget->setCurrentDrawingIndex(1, true);
    settle();
    e.widget->contourSelection().setPart(true, 0, 0);
    hostChange(e, [](DrawingData& d) {
        Tqn::CustomItem item;
        item.name = "Tap hole";
        item.quantity = 2;
        d.customItems.write().emplace_back(item);
    });
    EXPECT_EQ(e.widget->currentDrawingIndex(), 1);
    EXPECT_TRUE(e.widget->contourSelection().getPart(0, 0));
    ASSERT_NE(e.widget->sketchInfo()->miscellaneousPage(), nullptr);
    EXPECT_EQ(e.widget->sketchInfo()->miscellaneousPage()->topLevelItemCount(), 1);
}

TEST(DrawingWidgetData, ACommitAfterUndoBeyondTheSavedStateDropsTheSavedMark)
{
    Editor e(documentOf({ { "A", lineSketch(0) } }), frameOptions());
    e.widget->commitSketch(lineSketch(1));
    e.history.markSaved();
    ASSERT_TRUE(e.history.undo());
    e.widget->commitSketch(lineSketch(2));
    EXPECT_TRUE(e.history.isModified());
    EXPECT_EQ(e.history.size(), 2u);
}

// With no drawing the index is -1 and the current sketch is null, so whatever uses the sketch has
// to cope with null: the selection query, the insert and the tool's painting are each run once
// here.
TEST(DrawingWidget, NoDrawingGivesAnEmptyCanvasAndDisabledTools)
{
    DrawingData empty;
    Editor e(std::move(empty), frameOptions());
    EXPECT_EQ(e.widget->currentDrawingIndex(), -1);
    EXPECT_EQ(e.widget->currentSketch(), nullptr);
    for (QAction* a : e.widget->toolActions())
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_EQ(e.widget->selectedSketch(15).contours.size(), 0u);
    // Nothing to insert into, and nothing breaks.
    e.widget->insertShape(polyline({ { 0, 0 }, { 1, 0 }, { 1, 1 } }, true));
    // The one step is the document the editor started with; the insert has added none.
    EXPECT_EQ(e.history.size(), 1u);
    QImage image(200, 200, QImage::Format_ARGB32);
    QPainter painter(&image);
    // The tool is painted straight onto an image, so this does not depend on the canvas being
    // shown.
    e.widget->canvas()->state().paint(painter);
}

// A selection may hold indices the sketch does not have, and selectedSketch has to skip them, not
// read past the end. They are left set for the second half, where they stand beside valid ones and
// still must add nothing.
TEST(DrawingWidget, SelectionBeyondTheSketchNeverReachesTheSelectedSketch)
{
    Editor e(documentOf({ { "A", fixtureSketch() } }), frameOptions());
    e.widget->contourSelection().setItem(true, 7);
    e.widget->contourSelection().setPart(true, 0, 9);
    e.widget->cutoutSelection().set(true, 4);
    e.widget->featureSelection().set(true, 3);
    const Tqn::Sketch picked = e.widget->selectedSketch(15);
    EXPECT_TRUE(picked.contours.empty());
    EXPECT_TRUE(picked.cutouts.empty());
    EXPECT_TRUE(picked.features.empty());
    e.widget->contourSelection().setPart(true, 0, 1);
    e.widget->cutoutSelection().set(true, 0);
    const Tqn::Sketch some = e.widget->selectedSketch(3);
    ASSERT_EQ(some.contours.size(), 1u);
    // The contour is copied in part: it holds the one selected element of the corner, not both
    // legs.
    EXPECT_EQ(some.contours[0]->size(), 1u);
    EXPECT_EQ(some.cutouts.size(), 1u);
}

// The first shape spans y from 10 to 30. In an empty sketch it is moved down by 30, so that its
// top is at 0 and its bottom at -20, while its x stays at 10.
TEST(DrawingWidget, InsertedShapeGoesBelowTheContentOrWithItsTopAtZero)
{
    Editor e(documentOf({ { "A", Tqn::Sketch() } }), frameOptions());
    e.widget->insertShape(polyline({ { 10, 10 }, { 40, 10 }, { 40, 30 } }, true));
    // Fetched after the insert, which commits a new sketch. The pointer is not used past the next
    // insert for the same reason; the box is a copy.
    const Tqn::Sketch* s = e.widget->currentSketch();
    ASSERT_EQ(s->contours.size(), 1u);
    const Tqn::BoundingBox2D box = s->contours[0]->boundingBox();
    EXPECT_NEAR(box.ymax, 0.0, 1e-9);
    EXPECT_NEAR(box.xmin, 10.0, 1e-9);
    EXPECT_TRUE(e.widget->contourSelection().itemFlag(0));
    // A second shape lands 5 % of the content's height below it, at its smallest x.
    e.widget->insertShape(polyline({ { 0, 0 }, { 5, 0 }, { 5, 5 } }, true));
    const Tqn::BoundingBox2D second = e.widget->currentSketch()->contours[1]->boundingBox();
    // The content is 20 high, so the gap is 1 and the second shape's top lies at -21.
    EXPECT_NEAR(second.ymax, -20.0 - 0.05 * 20.0, 1e-9);
}

// A weak pointer watches the sketch without keeping it alive, so it tells whether anyone else
// still holds it. Once the history has let go, the cache is the holder that is left.
TEST(DrawingWidget, SketchAreaEntriesHoldTheirSketch)
{
    Editor e(documentOf({ { "A", fixtureSketch() } }), frameOptions());
    std::weak_ptr<const Tqn::Sketch> held;
    {
        const DrawingData::DrawingPtr& d = e.history.current().drawings[0];
        held = d->sketch.shared();
    }
    EXPECT_GE(e.widget->sketchAreaCacheSize(), 1u);
    // The history forgets the sketch (replaced and no undo left); the cache still holds it,
    // so its address cannot come back for another sketch with the old areas.
    DrawingData replaced = e.history.current();
    // The write detaches this copy from the document in the history, which therefore stays as it
    // was until the reset.
    replaced.drawings[0].write().sketch = Tqn::CopyOnWrite<Tqn::Sketch>(lineSketch(0));
    e.history.reset(std::move(replaced));
    EXPECT_FALSE(held.expired());
    // Clearing the cache must free the sketch, which also shows that nothing else in the widget
    // was holding it.
    e.widget->reset(false);
    EXPECT_TRUE(held.expired());
}

// The tool-bar entries as names: a group lists its actions, a single button its action.
std::vector<std::string> toolBar(DrawingModule::DrawingWidget& w)
{
    // The bar lives as long as this function, which is why names are returned and not the widgets.
    QWidget bar;
    std::vector<std::string> names;
    for (QWidget* b : w.toolBarWidgets(&bar)) {
        if (auto* group = qobject_cast<DrawingModule::MenuToolButton*>(b)) {
            std::string entry = "[";
            for (QAction* a : group->menu().actions())
                entry += a->objectName().toStdString() + " ";
            // Each name is followed by a space, the last one too, so expected groups end in " ]".
            names.push_back(entry + "]");
        }
        else if (auto* single = qobject_cast<DrawingModule::ToolbarButton*>(b)) {
            names.push_back(single->action()->objectName().toStdString());
        }
        else {
            // Any other widget is called "profile". The rows of this test leave that button out,
            // so an unexpected widget shows up as a mismatch.
            names.push_back("profile");
        }
    }
    return names;
}

// The expected entries are compared in order, so a row fixes the sequence in the bar as well as
// its content.
struct ToolBarCase {
    const char* name;
    uint32_t bits;
    std::vector<std::string> expected;
};

class DrawingWidgetToolBar : public ::testing::TestWithParam<ToolBarCase> { };

TEST_P(DrawingWidgetToolBar, FlagsGiveTheGroupsAndButtons)
{
    const ToolBarCase& c = GetParam();
    Editor e(documentOf({ { "A", Tqn::Sketch() } }), DrawingWidgetOptions::fromBits(c.bits));
    EXPECT_EQ(toolBar(*e.widget), c.expected);
}

// Unsigned, so that shifting is well defined up to bit 31; i must stay within 0 to 31.
constexpr uint32_t bit(int i)
{
    return 1u << i;
}

// What the bar shows with no flag set at all; bit 7 adds a third action to this group.
const std::string kSelectGroup = "[actionSelect actionMoveRotate ]";

// A group shrinks to the actions its flags allow, and one left with a single action becomes a
// plain button: bits 20 and 22 together give a menu, while bit 22 alone gives
// actionPerpendicularFillet without brackets. The select group is there in every row. The first
// row sets bits 0 to 27 except 10 and so fixes the complete order, and the last one lists flags
// that add nothing to the bar.
INSTANTIATE_TEST_SUITE_P(Flags, DrawingWidgetToolBar,
    ::testing::Values(
        ToolBarCase { "AllButProfiles", ((1u << 28) - 1u) & ~bit(10),
            { "[actionSelect actionMoveRotate actionReference2Points ]",
                "[actionDrawLine actionDrawArc actionDrawCircle ]",
                "[actionInsertRectangle actionInsertLshape actionInsertUshape actionInsertDoubleArc "
                "actionInsertTriangle ]",
                "[actionInsertSvg actionInsertText ]", "actionInsertCutout",
                "[actionHorizontalDimension actionVerticalDimension actionLinearDimension actionArcLengthDimension "
                "actionRadiusDimension actionAngleDimension actionTextLabel ]",
                "actionOrigin", "actionSplitLine", "[actionTrimLines actionFilletLines actionPerpendicularFillet ]",
                "actionBumpLine", "actionMirror", "actionBoundingRectangle", "actionPattern",
                "[actionOffsetPreserveAngles actionOffsetArcsIntroduction actionOffsetElement ]" } },
        ToolBarCase { "CuttingArea",
            bit(9) | bit(12) | bit(19) | bit(20) | bit(21) | bit(23) | bit(24) | bit(25) | bit(26),
            { kSelectGroup, "[actionDrawLine actionDrawArc actionDrawCircle ]",
                "[actionInsertRectangle actionInsertLshape actionInsertUshape actionInsertDoubleArc "
                "actionInsertTriangle ]",
                "actionSplitLine", "[actionTrimLines actionFilletLines ]", "actionBumpLine", "actionMirror",
                "actionBoundingRectangle",
                "[actionOffsetPreserveAngles actionOffsetArcsIntroduction actionOffsetElement ]" } },
        ToolBarCase { "NoFlags", 0, { kSelectGroup } },
        ToolBarCase { "TrimAndPerpendicularFillet", bit(20) | bit(22),
            { kSelectGroup, "[actionTrimLines actionPerpendicularFillet ]" } },
        ToolBarCase { "OnlyPerpendicularFillet", bit(22), { kSelectGroup, "actionPerpendicularFillet" } },
        ToolBarCase { "OnlyInsertSvg", bit(14), { kSelectGroup, "actionInsertSvg" } },
        ToolBarCase { "OnlyInsertText", bit(15), { kSelectGroup, "actionInsertText" } },
        ToolBarCase { "Reference", bit(7), { "[actionSelect actionMoveRotate actionReference2Points ]" } },
        ToolBarCase { "Cutouts", bit(13), { kSelectGroup, "actionInsertCutout" } },
        ToolBarCase { "Features", bit(16),
            { kSelectGroup,
                "[actionHorizontalDimension actionVerticalDimension actionLinearDimension actionArcLengthDimension "
                "actionRadiusDimension actionAngleDimension actionTextLabel ]" } },
        ToolBarCase { "Origin", bit(18), { kSelectGroup, "actionOrigin" } },
        ToolBarCase { "Patterns", bit(27), { kSelectGroup, "actionPattern" } },
        ToolBarCase { "HostOnlyFlags",
            bit(0) | bit(1) | bit(2) | bit(3) | bit(4) | bit(5) | bit(6) | bit(8) | bit(11) | bit(17),
            { kSelectGroup } }),
    [](const ::testing::TestParamInfo<ToolBarCase>& row) { return std::string(row.param.name); });

TEST(DrawingWidget, ExtraActionsFollowTheirFlagsAndTheViewFilterStartsHidden)
{
    Editor e(documentOf({ { "A", Tqn::Sketch() } }), DrawingWidgetOptions::fromBits(bit(27) | bit(5)));
    const auto extra = e.widget->extraToolActions();
    ASSERT_EQ(extra.size(), 2u);
    EXPECT_EQ(extra[0].first->objectName(), QStringLiteral("actionEditPatterns"));
    // The leading 1 is what Qt's SLOT macro puts before a signature, so the string can be passed
    // to connect() as it is.
    EXPECT_STREQ(extra[1].second, "1onIntersect3DPlanes()");
    // isHidden() asks about the button itself; isVisible() would also be false merely because the
    // window is not shown.
    EXPECT_TRUE(e.widget->viewFilterButton()->isHidden());
    QAction raw(QStringLiteral("Raw data"));
    e.widget->addViewFilterAction(&raw);
    EXPECT_FALSE(e.widget->viewFilterButton()->isHidden());
    // The corrected user text.
    EXPECT_TRUE(e.widget->action("actionReference2Points")->whatsThis().contains(QStringLiteral("reference the")));
    EXPECT_EQ(
        e.widget->toolContext().toolNames[DrawingModule::Intersect3DPlanesName], QStringLiteral("Intersect 3D planes"));
}

// The second trigger of the line tool adds no second entry. With arc, circle and split triggered
// after it, the line is the oldest of four and drops out.
TEST(DrawingWidget, RecentActionsKeepThreeDistinctMostRecentFirst)
{
    Editor e(documentOf({ { "A", Tqn::Sketch() } }), frameOptions());
    // A reference, so that the checks below see the list as it is after each trigger.
    auto& recent = e.widget->toolContext().recentActions;
    QAction* line = e.widget->action("actionDrawLine");
    QAction* arc = e.widget->action("actionDrawArc");
    QAction* circle = e.widget->action("actionDrawCircle");
    QAction* split = e.widget->action("actionSplitLine");
    line->trigger();
    line->trigger();
    EXPECT_EQ(recent.actions(), (std::vector<QAction*> { line }));
    arc->trigger();
    circle->trigger();
    split->trigger();
    EXPECT_EQ(recent.actions(), (std::vector<QAction*> { split, circle, arc }));
    // Not tracked: the mirror tool.
    e.widget->action("actionMirror")->trigger();
    EXPECT_EQ(recent.actions().front(), split);
}

// The cutouts option counts here as well: it has a page of its own in the lower pane, so all three
// must be off before the pane goes away.
TEST(DrawingWidget, WithoutInformationPagesTheLowerPaneIsHidden)
{
    DrawingWidgetOptions o = frameOptions();
    o.materialPage = o.cutouts = o.miscellaneousPage = false;
    Editor e(documentOf({ { "A", Tqn::Sketch() } }), o);
    EXPECT_TRUE(e.widget->sketchInfo()->parentWidget()->isHidden());
}

} // namespace drawing_widget_test
} // namespace

namespace {
namespace drawing_widget_test {

TEST(DrawingWidget, RefreshingLibraryDataReturnsToSelectOnTheNextPass)
{
    DrawingModule::ToolSet tools;
    // Declared before the editor because the factory keeps a reference to it and may be called as
    // long as the editor lives.
    int made = 0;
    tools.makeDefaultState = [&made](DrawingModule::DrawingModuleState& current, DrawingModule::ToolContext&, bool) {
        ++made;
        return std::make_unique<DrawingModule::DrawingModuleState>(current, QStringLiteral("Select"));
    };
    Editor e(documentOf({ { "A", fixtureSketch() } }), frameOptions(), tools);
    // Setting up the editor may already have made tools, so the calls are counted from here.
    const int before = made;
    e.widget->refreshLibraryData();
    // The tool made at once is discarded; the posted trigger installs the next one.
    EXPECT_EQ(made, before + 1);
    // Taken before the posted trigger runs, so this is still the old tool. The next one is made
    // from it while it is alive, so the two cannot share an address.
    const auto* current = &e.widget->canvas()->state();
    settle();
    EXPECT_EQ(made, before + 2);
    EXPECT_NE(&e.widget->canvas()->state(), current);
}

} // namespace drawing_widget_test
} // namespace

namespace {
namespace drawing_widget_test {

TEST(DrawingWidget, AToolErrorShowsUntilTheNextSelectionChange)
{
    Editor e(documentOf({ { "A", fixtureSketch() } }), frameOptions());
    auto input = std::make_unique<QWidget>();
    // Has to be taken before the move, which leaves input empty. A QPointer turns null when its
    // widget is deleted, so it can be asked about the widget afterwards.
    QPointer<QWidget> watch = input.get();
    e.widget->showToolError(QStringLiteral("Fillet"), QStringLiteral("The curves do not meet."), std::move(input));
    DrawingModule::InstructionBarWidget* bar = e.widget->instructionBar();
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->titleLabel()->text(), QStringLiteral("Fillet"));
    EXPECT_EQ(bar->inputWidget(), watch.data());
    // The bar owns the input widget and must delete it right here: the checks that follow do not
    // let posted events run first.
    e.widget->onSelectionChanged();
    EXPECT_TRUE(bar->isHidden());
    EXPECT_TRUE(watch.isNull());
}

} // namespace drawing_widget_test
} // namespace
