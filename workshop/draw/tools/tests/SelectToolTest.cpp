// The Select tool driven like a user: clicks with and without Shift and Ctrl, rubber bands in
// both directions, crossing bands, cutouts, features, select all, Escape and the picture of
// the fixture.

#include <gtest/gtest.h>

#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeView>

#include <filesystem>
#include <memory>
#include <string>

#include "workshop/draw/editor/tests/EditorFixture.h"
#include "workshop/draw/tools/DefaultState.h"
#include "workshop/widgets/ViewTestDriver.h"

namespace {
namespace select_tool_test {

using namespace DrawEditorTest;
using DrawingModule::DefaultState;
using DrawingModule::DrawingWidgetOptions;
using Tqn::NestedSelection;
using Tqn::Point2D;

// Plays short gesture scripts on a fresh editor showing the fixture and compares the complete
// contour, cutout and feature selections with the expected ones. A table row is a list of Step
// values; run() turns them into clicks or drags in order, so later steps act on the selection that
// earlier ones left. The remaining tests cover what the table cannot express: select all, the keys
// that lead back to Select, the lifetime of a posted Select trigger, and the colour of a selected
// line. The options used throughout leave profiles out.
DrawingWidgetOptions options()
{
    DrawingWidgetOptions o = DrawingWidgetOptions::all();
    o.profiles = false;
    return o;
}

// One mouse gesture in drawing coordinates with the modifiers held during it. For a click b merely
// repeats a and run() ignores it.
struct Step {
    enum Kind { Click, Drag } kind = Click;
    Point2D a;
    Point2D b;
    Qt::KeyboardModifiers modifiers;
};

// Shorthand for table rows, without modifiers unless some are given.
Step click(Point2D p, Qt::KeyboardModifiers m = {})
{
    return { Step::Click, p, p, m };
}
// A drag from a to b. The corner order is kept, so rows can show that the direction of the drag
// makes no difference.
Step band(Point2D a, Point2D b, Qt::KeyboardModifiers m = {})
{
    return { Step::Drag, a, b, m };
}

// The selection a row must end with. Trailing lists can be left out and are then empty, so {}
// means nothing is selected and { {}, { 0 } } means contour 0 as a whole.
struct Expected {
    Expected(std::vector<std::pair<int, int>> p = {}, std::vector<int> w = {}, std::vector<int> c = {},
        std::vector<int> f = {})
        : parts(std::move(p))
        , wholeContours(std::move(w))
        , cutouts(std::move(c))
        , features(std::move(f))
    {
    }
    std::vector<std::pair<int, int>> parts; // selected (contour, element)
    // Contours expected to be selected as whole items, entered with setItem and not by listing
    // their elements in parts.
    std::vector<int> wholeContours;
    std::vector<int> cutouts;
    std::vector<int> features;
};

struct SelectCase {
    // Becomes the test's name suffix, so it has to be unique in the table and consist of letters,
    // digits or underscores, as GoogleTest requires.
    const char* name;
    std::vector<Step> steps;
    Expected expected;
};

// Clicks use the left button explicitly; drags leave the button to the driver.
void run(Tqn::ViewTestDriver& driver, const Step& s)
{
    if (s.kind == Step::Click)
        driver.click(s.a, Qt::LeftButton, s.modifiers);
    else
        driver.drag(s.a, s.b, s.modifiers);
}

class SelectTool : public ::testing::TestWithParam<SelectCase> { };

// Builds a new editor for each row, so no selection carries over between rows.
TEST_P(SelectTool, GivesTheSelection)
{
    Editor e(documentOf({ { "Top", fixtureSketch() } }), options(), DrawingModule::makeToolSet());
    ASSERT_NE(dynamic_cast<DefaultState*>(&e.widget->canvas()->state()), nullptr);
    Tqn::ViewTestDriver driver(*e.widget->canvas());
    for (const Step& s : GetParam().steps)
        run(driver, s);
    const Expected& x = GetParam().expected;
    // The expected selections are built with the same type and compared as a whole, so an element
    // selected in excess fails as surely as a missing one.
    NestedSelection<2> contours;
    for (int c : x.wholeContours)
        contours.setItem(true, c);
    for (auto [c, el] : x.parts)
        contours.setPart(true, c, el);
    NestedSelection<1> cutouts;
    for (int j : x.cutouts)
        cutouts.set(true, j);
    NestedSelection<1> features;
    for (int k : x.features)
        features.set(true, k);
    EXPECT_EQ(e.widget->contourSelection(), contours);
    EXPECT_EQ(e.widget->cutoutSelection(), cutouts);
    EXPECT_EQ(e.widget->featureSelection(), features);
}

const auto shift = Qt::KeyboardModifiers(Qt::ShiftModifier);
const auto ctrl = Qt::KeyboardModifiers(Qt::ControlModifier);

// The square between x = 200 and 300 shows the two band modes. A band from (150, -10) to (250,
// 120) encloses just its left side, element 3; with Shift it also takes the bottom and top sides
// it cuts, elements 0 and 2. The mode hangs on Shift, not on the drag direction. In
// CtrlClickToggles the third click takes the first line out again, leaving (1, 1).
INSTANTIATE_TEST_SUITE_P(Cases, SelectTool,
    ::testing::Values(SelectCase { "ClickSelectsTheLine", { click({ 50, 0 }) }, { { { 0, 0 } } } },
        SelectCase { "ClickReplacesTheSelection", { click({ 50, 0 }), click({ 300, 50 }) }, { { { 1, 1 } } } },
        SelectCase { "ShiftClickAdds", { click({ 50, 0 }), click({ 300, 50 }, shift) }, { { { 0, 0 }, { 1, 1 } } } },
        SelectCase { "CtrlClickToggles", { click({ 50, 0 }), click({ 300, 50 }, ctrl), click({ 50, 0 }, ctrl) },
            { { { 1, 1 } } } },
        SelectCase { "ClickOnSelectedKeepsOnlyIt", { click({ 50, 0 }), click({ 300, 50 }, shift), click({ 50, 0 }) },
            { { { 0, 0 } } } },
        SelectCase { "ClickOnEmptySpaceClears", { click({ 50, 0 }), click({ 150, 150 }) }, {} },
        SelectCase { "ClickOnTheArc", { click({ 450, 50 }) }, { { { 2, 0 } } } },
        SelectCase { "BandLeftToRightTakesWholeContours", { band({ -10, -10 }, { 110, 60 }) }, { {}, { 0 } } },
        SelectCase { "BandRightToLeftIsTheSame", { band({ 110, 60 }, { -10, -10 }) }, { {}, { 0 } } },
        SelectCase { "BandBottomToTopIsTheSame", { band({ 110, -10 }, { -10, 60 }) }, { {}, { 0 } } },
        SelectCase { "BandTakesElementsInside", { band({ 150, -10 }, { 250, 120 }) }, { { { 1, 3 } } } },
        SelectCase { "CrossingBandTakesCutElements", { band({ 150, -10 }, { 250, 120 }, shift) },
            { { { 1, 0 }, { 1, 2 }, { 1, 3 } } } },
        SelectCase { "BandAddsToASelectionWithCtrl", { click({ 450, 50 }), band({ -10, -10 }, { 110, 60 }, ctrl) },
            { { { 2, 0 } }, { 0 } } },
        SelectCase { "ClickOnACutout", { click({ 610, 0 }) }, { {}, {}, { 0 } } },
        SelectCase { "CtrlClickTogglesACutout", { click({ 610, 0 }), click({ 620, 10 }, ctrl) }, {} },
        SelectCase { "BandAroundTheCutout", { band({ 590, -10 }, { 630, 30 }) }, { {}, {}, { 0 } } },
        SelectCase { "CrossingBandCatchesTheCutout", { band({ 590, -10 }, { 610, 5 }, shift) }, { {}, {}, { 0 } } },
        SelectCase { "ClickInsideTheText", { click({ 70, 205 }) }, { {}, {}, {}, { 0 } } },
        SelectCase { "BandOverEverything", { band({ -50, -80 }, { 700, 260 }) }, { {}, { 0, 1, 2 }, { 0 }, { 0 } } }),
    [](const ::testing::TestParamInfo<SelectCase>& row) { return std::string(row.param.name); });

// Select all sets a flag on each selection instead of listing elements, so clearing has to drop
// that flag too.
TEST(SelectToolKeys, SelectAllThenClearAndEscapeReturnsToSelect)
{
    Editor e(documentOf({ { "Top", fixtureSketch() } }), options(), DrawingModule::makeToolSet());
    QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    // Checks that Ctrl+A is the platform's key for select all; otherwise the test would send a key
    // with another meaning.
    ASSERT_TRUE(selectAll.matches(QKeySequence::SelectAll));
    // Sent to the layer tree, so the command must reach the drawing although another widget
    // receives the key.
    QCoreApplication::sendEvent(e.widget->layersTreeView(), &selectAll);
    EXPECT_EQ(e.widget->contourSelection(), NestedSelection<2>(true));
    EXPECT_EQ(e.widget->cutoutSelection(), NestedSelection<1>(true));
    EXPECT_EQ(e.widget->featureSelection(), NestedSelection<1>(true));
    EXPECT_TRUE(e.widget->button("copyButton")->isEnabled());
    // Every part reads selected; entries beyond the sketch never show.
    EXPECT_EQ(e.widget->selectedSketch(DrawingModule::SelectedElements).contours.size(), 3u);
    e.widget->clearSelection();
    EXPECT_TRUE(e.widget->contourSelection().isEmpty());
    // Empty is not enough: a flag left on would make the next select or toggle start from
    // everything.
    EXPECT_FALSE(e.widget->contourSelection().all);
    EXPECT_FALSE(e.widget->button("copyButton")->isEnabled());
    // Escape in the Select tool triggers Select again: a fresh Select tool.
    const auto* before = &e.widget->canvas()->state();
    QTest::keyClick(e.widget.get(), Qt::Key_Escape);
    settle();
    EXPECT_NE(dynamic_cast<DefaultState*>(&e.widget->canvas()->state()), nullptr);
    // The old address is just compared, never followed, because the former state may already be
    // destroyed.
    EXPECT_NE(&e.widget->canvas()->state(), before);
}

// Whether the widget is still there when the posted return to Select would run, and how often
// the Select action must then have fired.
struct PostedSelectCase {
    const char* name;
    // True destroys the editor between the request for Select and the event loop run that would
    // carry it out.
    bool widgetGoes;
    int triggers;
};

class PostedReturnToSelect : public ::testing::TestWithParam<PostedSelectCase> { };

// makeDefaultTool gives a tool at once and posts a trigger of the Select action for later. The
// test checks that the posted call does not run once its widget is gone.
TEST_P(PostedReturnToSelect, RunsOnlyWhileTheWidgetLives)
{
    const PostedSelectCase& row = GetParam();
    // Held by pointer so that a row can destroy the editor in the middle of the test.
    auto e
        = std::make_unique<Editor>(documentOf({ { "Top", fixtureSketch() } }), options(), DrawingModule::makeToolSet());
    QAction* select = e->widget->action("actionSelect");
    ASSERT_NE(select, nullptr);
    // The witness outlives the widget, so a trigger that ran at any time would be counted.
    QObject witness;
    // Declared after the editor, like the witness, so these locals go first at the end of the
    // test. With the witness its connections go too, and destroying the editor afterwards cannot
    // write into dead counters.
    int triggers = 0;
    bool selectGone = false;
    QObject::connect(select, &QAction::triggered, &witness, [&triggers] { ++triggers; });
    QObject::connect(select, &QObject::destroyed, &witness, [&selectGone] { selectGone = true; });
    // A tool asks for the Select tool; the trigger is posted, not run.
    std::unique_ptr<DrawingModule::DrawingModuleState> fresh = e->widget->toolContext().makeDefaultTool();
    EXPECT_NE(fresh, nullptr);
    // Still zero before the event loop runs, which tells a posted trigger from an immediate one.
    EXPECT_EQ(triggers, 0);
    // The tool was made from the editor's context, so it is released before the editor is.
    fresh.reset();
    if (row.widgetGoes) {
        e.reset();
        // Confirms that the action really died with the widget; otherwise a count of zero would
        // prove little.
        EXPECT_TRUE(selectGone);
    }
    settle();
    EXPECT_EQ(triggers, row.triggers);
}

INSTANTIATE_TEST_SUITE_P(SelectToolKeys, PostedReturnToSelect,
    ::testing::Values(PostedSelectCase { "WidgetStays", false, 1 }, PostedSelectCase { "DiesWithTheWidget", true, 0 }),
    [](const ::testing::TestParamInfo<PostedSelectCase>& row) { return std::string(row.param.name); });

// Renders the whole editor with a line, a side of the square and the cutout selected, then samples
// one pixel of the first line.
TEST(SelectToolPicture, FixtureWithASelection)
{
    Editor e(
        documentOf({ { "Top", fixtureSketch() }, { "Side", Tqn::Sketch() } }), options(), DrawingModule::makeToolSet());
    Tqn::ViewTestDriver driver(*e.widget->canvas());
    driver.click({ 50, 0 });
    driver.click({ 300, 50 }, Qt::LeftButton, shift);
    driver.click({ 610, 0 }, Qt::LeftButton, shift);
    const QImage shot = e.widget->grab().toImage();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tqn_draw_editor";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "select_fixture.png";
    // The picture is kept in the temporary directory and its path printed, so a person can look at
    // it.
    ASSERT_TRUE(shot.save(QString::fromStdString(file.string())));
    std::cout << "picture: " << file.string() << "\n";
    // The selected line is orange on screen.
    const QPointF p = e.widget->canvas()->toWidget({ 50, 0 });
    // The grab covers the whole editor, so the canvas position is mapped to the editor's
    // coordinates before the pixel is read.
    const QPoint inWidget = e.widget->canvas()->mapTo(e.widget.get(), p.toPoint());
    const QColor c = shot.pixelColor(inWidget);
    // Bounds instead of an exact colour: much red and little blue is enough to tell the selected
    // line.
    EXPECT_GT(c.red(), 200);
    EXPECT_LT(c.blue(), 80);
}

} // namespace select_tool_test
} // namespace

namespace {
namespace select_tool_test {

// Uses the base state itself as a tool with no key handling of its own, so Escape falls through to
// the default behaviour.
TEST(SelectToolKeys, EscapeInAToolThatDoesNotHandleItReturnsToSelect)
{
    Editor e(documentOf({ { "Top", fixtureSketch() } }), options(), DrawingModule::makeToolSet());
    auto* current = dynamic_cast<DrawingModule::DrawingModuleState*>(&e.widget->canvas()->state());
    ASSERT_NE(current, nullptr);
    // The new state is built from the current one, which supplies its context; that is why the
    // cast above must succeed.
    e.widget->canvas()->setState(std::make_unique<DrawingModule::DrawingModuleState>(*current, QStringLiteral("Tool")));
    // Makes sure the editor has left Select, since the check after Escape would otherwise pass
    // without anything happening.
    ASSERT_EQ(dynamic_cast<DefaultState*>(&e.widget->canvas()->state()), nullptr);
    QTest::keyClick(e.widget.get(), Qt::Key_Escape);
    EXPECT_NE(dynamic_cast<DefaultState*>(&e.widget->canvas()->state()), nullptr);
    // Return in the Select tool gives no next tool: it stays.
    const auto* select = &e.widget->canvas()->state();
    QTest::keyClick(e.widget.get(), Qt::Key_Return);
    // The same address means the very same state object stayed, not a fresh Select tool as Escape
    // gives.
    EXPECT_EQ(&e.widget->canvas()->state(), select);
}

} // namespace select_tool_test
} // namespace
