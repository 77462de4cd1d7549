// The editor's selection commands: remove, cut, copy, paste (placement below coinciding
// content, joining where nothing coincides), simplify and renaming contours, each one undo
// step or none.

#include <gtest/gtest.h>

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <cmath>

#include "workshop/draw/editor/DrawingModuleState.h"
#include "workshop/draw/editor/DrawingTabWidget.h"
#include "workshop/draw/editor/tests/EditorFixture.h"
#include "workshop/draw/panels/InstructionBarWidget.h"

namespace {
namespace selection_commands_test {

using namespace DrawEditorTest;
using DrawingModule::DrawingWidgetOptions;

// Starts from the full set of options and switches off the profiles and the drawing tabs. The test
// of the drawing list hint switches the tabs back on, because the button it looks at belongs to
// the tab bar.
DrawingWidgetOptions options()
{
    DrawingWidgetOptions o = DrawingWidgetOptions::all();
    o.profiles = false;
    o.showDrawingTabs = false;
    return o;
}

// Dereferences the current sketch without a check, so a drawing must be open. The tests call it
// again after a command instead of keeping the reference across it, since a command may put
// another sketch in place.
const Tqn::Sketch& shown(Editor& e)
{
    return *e.widget->currentSketch();
}

void selectContour(Editor& e, int32_t contour)
{
    // Writing to the selection object is not enough: the buttons follow once onSelectionChanged()
    // has run, so the two calls belong together in this order.
    e.widget->contourSelection().setItem(true, contour);
    e.widget->onSelectionChanged();
}

// Builds a horizontal dimension whose text sits halfway between the points and 20 below the first.
// For (0, 0) and (100, 0) the position is (50, -20). The feature stores coordinates and no
// reference to a contour, so a dimension and the line it measures are related by position alone.
Tqn::SketchFeaturePtr linearDimension(Tqn::Point2D p1, Tqn::Point2D p2)
{
    Tqn::LinearDimension d;
    d.p1 = p1;
    d.p2 = p2;
    d.direction = { 1, 0 };
    d.position = { (p1.x + p2.x) / 2, p1.y - 20 };
    d.size = { 20, 8 };
    return std::make_shared<Tqn::SketchFeature>(Tqn::SketchFeature::Body(d));
}

TEST(SelectionCommands, NothingSelectedDisablesTheButtonsAndRemoveDoesNothing)
{
    Editor e(documentOf({ { "Top", fixtureSketch() } }), options());
    EXPECT_FALSE(e.widget->button("removeButton")->isEnabled());
    EXPECT_FALSE(e.widget->button("pasteButton")->isEnabled());
    const size_t steps = e.history.size();
    // The handler is called directly because a disabled button would swallow a click, and the test
    // would then pass without reaching the handler's own check for an empty selection.
    e.widget->on_removeButton_clicked();
    EXPECT_EQ(e.history.size(), steps);
    selectContour(e, 0);
    EXPECT_TRUE(e.widget->button("removeButton")->isEnabled());
    EXPECT_TRUE(e.widget->button("simplifyButton")->isEnabled());
}

TEST(SelectionCommands, CopyAndPasteIntoTheSameDrawingLandsBelowLeftAlignedAndAgainBelowThat)
{
    Editor e(documentOf({ { "Top", fixtureSketch() } }), options());
    selectContour(e, 0);
    e.widget->on_copyButton_clicked();
    EXPECT_TRUE(e.widget->button("pasteButton")->isEnabled());
    ASSERT_EQ(e.widget->clipboard().contours.size(), 1u);
    // Taken before the first paste, since the pasted contour enlarges the content and the expected
    // place is measured from the old bounds.
    const Tqn::BoundingBox2D content = e.widget->currentTool()->contentBounds();
    const size_t steps = e.history.size();

    e.widget->on_pasteButton_clicked();
    settle();
    EXPECT_EQ(e.history.size(), steps + 1);
    ASSERT_EQ(shown(e).contours.size(), 4u);
    // The corner is 100 x 50: its top goes 5 % of the larger height below the content.
    const double height = std::max(50.0, content.ymax - content.ymin);
    // The fixture has three contours, so the pasted one is appended at index 3. The box is kept by
    // value because it is compared again after the second paste has changed the sketch.
    const Tqn::BoundingBox2D first = shown(e).contours[3]->boundingBox();
    EXPECT_NEAR(first.xmin, content.xmin, 1e-9);
    EXPECT_NEAR(first.ymax, content.ymin - 0.05 * height, 1e-9);
    EXPECT_EQ(shown(e).contours[3]->size(), 2u);
    // Contour 0 was selected for the copy. Comparing with a selection that holds contour 3 alone
    // shows that the paste replaces the selection and does not add to it.
    Tqn::NestedSelection<2> pasted;
    pasted.setItem(true, 3);
    EXPECT_EQ(e.widget->contourSelection(), pasted);

    // The content now includes the first copy, so the same clipboard lands one place further down,
    // below first.ymin.
    e.widget->on_pasteButton_clicked();
    settle();
    EXPECT_EQ(e.history.size(), steps + 2);
    ASSERT_EQ(shown(e).contours.size(), 5u);
    EXPECT_LT(shown(e).contours[4]->boundingBox().ymax, first.ymin);
}

TEST(SelectionCommands, PasteIntoAnotherDrawingKeepsCoordinatesSplitsAtCrossingsAndJoinsEnds)
{
    // The source line ends at (100, 0), where the target's "L" begins, and crosses "V" at (50, 0).
    // It meets the target's lines in single points and does not lie on them, so the paste keeps
    // its coordinates.
    Tqn::Sketch source;
    source.addContour("L", polyline({ { 0, 0 }, { 100, 0 } }, false));
    Tqn::Sketch target;
    target.addContour("V", polyline({ { 50, -50 }, { 50, 50 } }, false));
    target.addContour("L", polyline({ { 100, 0 }, { 200, 0 } }, false));
    Editor e(documentOf({ { "Top", source }, { "Side", target } }), options());
    selectContour(e, 0);
    e.widget->on_copyButton_clicked();
    // The clipboard belongs to the widget and not to a drawing, which is why the copy survives
    // this switch.
    e.widget->setCurrentDrawingIndex(1, false);
    settle();
    // Counted after the switch has settled, so that the difference below is due to the paste
    // alone.
    const size_t steps = e.history.size();
    e.widget->on_pasteButton_clicked();
    settle();
    EXPECT_EQ(e.history.size(), steps + 1);
    const Tqn::Sketch& s = shown(e);
    ASSERT_EQ(s.contours.size(), 2u);
    // The vertical line is cut at (50, 0); the pasted line is cut there and joined to "L".
    EXPECT_EQ(s.contours[0]->size(), 2u);
    // The three curves run from x = 0 to 50, 50 to 100 and 100 to 200: two pasted pieces and the
    // old line.
    ASSERT_EQ(s.contours[1]->size(), 3u);
    EXPECT_EQ(s.contours[1]->name(), "L");
    const Tqn::BoundingBox2D box = s.contours[1]->boundingBox();
    EXPECT_NEAR(box.xmin, 0.0, 1e-9);
    EXPECT_NEAR(box.xmax, 200.0, 1e-9);
    // The pasted pieces stay selected, the rest not.
    int selected = 0;
    // The joined chain may run in either direction, so the pieces are told apart by their extent
    // and not by their index. The pasted ones reach x = 50 and x = 100, the old one reaches 200.
    for (int32_t k = 0; k < 3; ++k) {
        if (e.widget->contourSelection().getPart(1, k)) {
            ++selected;
            EXPECT_LE(s.contours[1]->curve().curve(static_cast<size_t>(k)).boundingBox().xmax, 100.0 + 1e-9);
        }
    }
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(e.widget->contourSelection().itemState(0), 0);
}

TEST(SelectionCommands, CopiedDimensionsAreLeftOutTextsAndCutoutsGoAlong)
{
    Tqn::Sketch sketch = fixtureSketch();
    // The fixture already has a text as feature 0, so the dimension becomes feature 1.
    sketch.features.push_back(linearDimension({ 0, 0 }, { 100, 0 }));
    Editor e(documentOf({ { "Top", sketch } }), options());
    // Contours, cutouts and features have separate selections; reset(true) selects everything in
    // the one it is called on.
    e.widget->contourSelection().reset(true);
    e.widget->cutoutSelection().reset(true);
    e.widget->featureSelection().reset(true);
    e.widget->onSelectionChanged();
    e.widget->on_copyButton_clicked();
    const Tqn::Sketch& clip = e.widget->clipboard();
    EXPECT_EQ(clip.contours.size(), 3u);
    EXPECT_EQ(clip.cutouts.size(), 1u);
    ASSERT_EQ(clip.features.size(), 1u);
    EXPECT_EQ(clip.features[0]->kind(), Tqn::SketchFeature::Text);
    // The drawing, its history and the selection stay.
    EXPECT_EQ(e.history.size(), 1u);
    // Feature 1 is the dimension. It is missing from the clipboard and yet stays selected in the
    // drawing.
    EXPECT_TRUE(e.widget->featureSelection().get(1));
}

TEST(SelectionCommands, TextsAndCutoutsPasteAndStaySelected)
{
    Tqn::Sketch sketch = fixtureSketch();
    sketch.features.push_back(linearDimension({ 0, 0 }, { 100, 0 }));
    Editor e(documentOf({ { "Top", sketch }, { "Empty", Tqn::Sketch() } }), options());
    // The contours stay unselected, so the clipboard gets a cutout and a text without any contour.
    // The second drawing is empty, which leaves nothing for them to coincide with.
    e.widget->cutoutSelection().reset(true);
    e.widget->featureSelection().reset(true);
    e.widget->onSelectionChanged();
    e.widget->on_copyButton_clicked();
    e.widget->setCurrentDrawingIndex(1, false);
    settle();
    e.widget->on_pasteButton_clicked();
    settle();
    const Tqn::Sketch& s = shown(e);
    ASSERT_EQ(s.cutouts.size(), 1u);
    ASSERT_EQ(s.features.size(), 1u);
    EXPECT_EQ(s.features[0]->kind(), Tqn::SketchFeature::Text);
    // Nothing coincided: the coordinates stay.
    EXPECT_NEAR(s.cutouts[0]->transformation.m02, 600.0, 1e-12);
    // The indices count in the drawing pasted into, where both are the first of their kind. In the
    // source drawing the dimension was selected as well, as feature 1.
    EXPECT_TRUE(e.widget->cutoutSelection().get(0));
    EXPECT_TRUE(e.widget->featureSelection().get(0));
    // The other drawing kept its own.
    EXPECT_EQ(e.history.current().drawings[0]->sketch->features.size(), 2u);
}

TEST(SelectionCommands, TheInstructionBarSitsTwoPixelsIntoTheDrawingArea)
{
    Editor e(documentOf({ { "Top", fixtureSketch() } }), options());
    e.widget->canvas()->setShowRulers(true);
    settle();
    // The bar is 2 pixels inside the drawing area. With rulers that area starts at 19, which gives
    // 21; without them it starts at 0.
    EXPECT_EQ(e.widget->instructionBar()->pos(), QPoint(21, 21));
    e.widget->canvas()->setShowRulers(false);
    settle();
    EXPECT_EQ(e.widget->instructionBar()->pos(), QPoint(2, 2));
}

TEST(SelectionCommands, TheDrawingListHintSitsBelowTheListButton)
{
    DrawingWidgetOptions o = options();
    o.showDrawingTabs = true;
    Editor e(documentOf({ { "Top", fixtureSketch() }, { "Side", fixtureSketch() } }), o);
    QLabel* hint = nullptr;
    // The hint does not exist right after construction, so the lookup by object name is repeated
    // for up to two seconds. The local variable hides the function shown() within this test.
    const bool shown = QTest::qWaitFor(
        [&] { return (hint = e.widget->findChild<QLabel*>(QStringLiteral("drawingListHint"))) != nullptr; }, 2000);
    ASSERT_TRUE(shown);
    EXPECT_EQ(hint->text(), QStringLiteral("Click here to view and manage all tabs."));
    QPushButton* list = e.widget->tabBar()->listButton();
    // A widget's pos() counts from its parent, so the button's corner is mapped to the editor
    // widget before comparing. bottomLeft() is the last pixel row inside the button: y = 19 for a
    // height of 20.
    EXPECT_EQ(hint->pos(), list->mapTo(e.widget.get(), list->rect().bottomLeft()));
}

TEST(SelectionCommands, RemovingTheMiddleOfAClosedContourLeavesOneOpenContour)
{
    Editor e(documentOf({ { "Top", fixtureSketch() } }), options());
    // Selects single curves of the square, 1 and 2. Curves 0 and 3 remain; they meet where the
    // closed contour starts and ends, so they must come out as one chain and not as two pieces.
    e.widget->contourSelection().setPart(true, 1, 1);
    e.widget->contourSelection().setPart(true, 1, 2);
    e.widget->onSelectionChanged();
    e.widget->on_removeButton_clicked();
    settle();
    // The history holds one entry for the document as opened, so 2 means exactly one undo step.
    EXPECT_EQ(e.history.size(), 2u);
    const Tqn::Sketch& s = shown(e);
    ASSERT_EQ(s.contours.size(), 3u);
    const Tqn::SketchContour& rest = *s.contours[1];
    EXPECT_EQ(rest.name(), "square");
    EXPECT_EQ(rest.size(), 2u);
    EXPECT_FALSE(rest.curve().isClosed());
    EXPECT_FALSE(e.widget->hasSelection());
}

TEST(SelectionCommands, RemovingTheMeasuredLineRemovesItsDimension)
{
    Tqn::Sketch sketch;
    sketch.addContour("a", polyline({ { 0, 0 }, { 100, 0 } }, false));
    sketch.addContour("b", polyline({ { 0, 50 }, { 100, 50 } }, false));
    sketch.features.push_back(linearDimension({ 0, 0 }, { 100, 0 }));
    sketch.features.push_back(linearDimension({ 0, 50 }, { 100, 50 }));
    Editor e(documentOf({ { "Top", sketch } }), options());
    selectContour(e, 0);
    e.widget->on_removeButton_clicked();
    settle();
    ASSERT_EQ(shown(e).features.size(), 1u);
    // The dimension at y = 50 survives, which proves that the match is by position: both
    // dimensions have the same length and direction.
    EXPECT_NEAR(std::get<Tqn::LinearDimension>(shown(e).features[0]->body()).p1.y, 50.0, 1e-12);
}

TEST(SelectionCommands, CutCopiesThenRemovesInOneStep)
{
    Editor e(documentOf({ { "Top", fixtureSketch() } }), options());
    selectContour(e, 2);
    e.widget->on_cutButton_clicked();
    settle();
    EXPECT_EQ(e.history.size(), 2u);
    EXPECT_EQ(shown(e).contours.size(), 2u);
    ASSERT_EQ(e.widget->clipboard().contours.size(), 1u);
    EXPECT_EQ(e.widget->clipboard().contours[0]->name(), "arc");
    EXPECT_TRUE(e.widget->button("pasteButton")->isEnabled());
}

// One row describes a chain of two curves and the number of curves expected after simplifying.
struct SimplifyCase {
    const char* name;
    // Whether both curves point to the same display record; curves with different records must
    // stay apart even when their geometry continues.
    bool sameRecord;
    bool arcs;
    // Read for arcs only; the line rows ignore it.
    bool oppositeSweeps;
    // 1 if the curves are joined, 2 if they are not. The expected history size is derived from it
    // too.
    size_t curvesAfter;
};

class Simplify : public ::testing::TestWithParam<SimplifyCase> { };

TEST_P(Simplify, JoinsOnlyWhatContinues)
{
    const SimplifyCase& row = GetParam();
    Tqn::Sketch sketch;
    Tqn::CompositeCurve2D chain;
    if (row.arcs) {
        constexpr double kQuarter = 1.5707963267948966;
        chain.append(Tqn::VariantCurve2D::arc({ 100, 0 }, { 0, 0 }, kQuarter));
        // The second arc starts at the computed end of the first, not at a literal (0, 100), so
        // rounding cannot leave a gap. With the opposite sweep it runs back over the first arc:
        // same centre and radius, but no continuation.
        const Tqn::Point2D top = chain.curves().back().endPoint();
        chain.append(Tqn::VariantCurve2D::arc(top, { 0, 0 }, row.oppositeSweeps ? -kQuarter : kQuarter));
    }
    else {
        chain = polyline({ { 0, 0 }, { 50, 0 }, { 100, 0 } }, false);
    }
    Tqn::SketchContour& contour = sketch.addContour("c", chain);
    // One pointer is copied to both curves, so they share a single record. This also gives the
    // list its two entries, which the access to index 1 below relies on.
    contour.mutableDisplayInfos().assign(contour.size(), style(0xFF000000u, 1));
    if (!row.sameRecord)
        contour.mutableDisplayInfos()[1] = style(0xFF0000FFu, 1);
    Editor e(documentOf({ { "Top", sketch } }), options());
    selectContour(e, 0);
    e.widget->on_simplifyButton_clicked();
    settle();
    EXPECT_EQ(shown(e).contours[0]->size(), row.curvesAfter);
    // Two curves left means nothing was joined, and then the history must still have its single
    // entry.
    EXPECT_EQ(e.history.size(), row.curvesAfter == 2 ? 1u : 2u);
}

// The last argument turns the row's name into the test's name, so the names must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Rows, Simplify,
    ::testing::Values(SimplifyCase { "CollinearLines", true, false, false, 1 },
        SimplifyCase { "CollinearLinesOfTwoRecords", false, false, false, 2 },
        SimplifyCase { "ArcsOnOneCentre", true, true, false, 1 },
        SimplifyCase { "ArcsOfOppositeSweeps", true, true, true, 2 }),
    [](const ::testing::TestParamInfo<SimplifyCase>& row) { return std::string(row.param.name); });

TEST(SelectionCommands, SimplifyWithNothingToJoinAddsNoStepAndKeepsTheTool)
{
    Editor e(documentOf({ { "Top", fixtureSketch() } }), options());
    selectContour(e, 0);
    // Kept to compare addresses: an equal pointer afterwards shows that the command did not
    // replace the tool.
    const DrawingModule::DrawingModuleState* tool = e.widget->currentTool();
    e.widget->on_simplifyButton_clicked();
    settle();
    EXPECT_EQ(e.history.size(), 1u);
    EXPECT_EQ(e.widget->currentTool(), tool);
    EXPECT_TRUE(e.widget->contourSelection().isSelected(0));
}

TEST(SelectionCommands, RenamingToTheSameNameAddsNoStep)
{
    Editor e(documentOf({ { "Top", fixtureSketch() } }), options());
    Tqn::NestedSelection<2> s;
    s.setItem(true, 1);
    // Contour 1 of the fixture is already called "square". The selection is passed as an argument,
    // so the widget's own selection plays no part.
    e.widget->onRenameContours(s, "square");
    EXPECT_EQ(e.history.size(), 1u);
}

TEST(SelectionCommands, RenamingPartOfAContourSplitsItAndRenamingBackJoinsIt)
{
    Tqn::Sketch sketch;
    // Three curves in a row. Curve 1 runs from (100, 0) to (100, 100), so renaming it separates
    // curve 0 from curve 2.
    sketch.addContour("P", polyline({ { 0, 0 }, { 100, 0 }, { 100, 100 }, { 0, 100 } }, false));
    Editor e(documentOf({ { "Top", sketch } }), options());
    Tqn::NestedSelection<2> middle;
    middle.setPart(true, 0, 1);
    e.widget->onRenameContours(middle, "X");
    settle();
    EXPECT_EQ(e.history.size(), 2u);
    // The renamed run is its own contour, selected; the two runs of "P" left do not meet.
    ASSERT_EQ(shown(e).contours.size(), 3u);
    int32_t renamed = -1;
    // Found by name, because the test makes no assumption about where the split puts the new
    // contour.
    for (size_t c = 0; c < shown(e).contours.size(); ++c) {
        if (shown(e).contours[c]->name() == "X")
            renamed = static_cast<int32_t>(c);
    }
    ASSERT_GE(renamed, 0);
    EXPECT_EQ(shown(e).contours[static_cast<size_t>(renamed)]->size(), 1u);
    EXPECT_EQ(e.widget->contourSelection().itemState(renamed), 1);

    // Uses the index found after the split; the indices from before the first rename no longer
    // apply.
    Tqn::NestedSelection<2> back;
    back.setItem(true, renamed);
    e.widget->onRenameContours(back, "P");
    settle();
    EXPECT_EQ(e.history.size(), 3u);
    // With equal names again, the ends at (100, 0) and (100, 100) join, and the three contours
    // become one with its three curves.
    ASSERT_EQ(shown(e).contours.size(), 1u);
    EXPECT_EQ(shown(e).contours[0]->size(), 3u);
    EXPECT_EQ(shown(e).contours[0]->name(), "P");
}

} // namespace selection_commands_test
} // namespace
