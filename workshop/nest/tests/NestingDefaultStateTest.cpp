// The select tool driven by real mouse events in millimetres: what a click picks, that a
// drag moves and a Ctrl drag turns the selected pieces as one undo step, and that a click
// records none.

#include <complex>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "workshop/nest/NestingDefaultState.h"
#include "workshop/nesting/model/tests/NestTestSupport.h"
#include "workshop/widgets/ViewTestDriver.h"

namespace {
namespace nesting_default_state_test {

using namespace NestTest;
using NestingModule::NestingController;
using NestingModule::NestingDefaultState;
using NestingModule::NestingState;

// One 1000 x 800 slab (working area 10..990 x 10..790) and three 100 x 80 pieces on it:
// 0 at (100, 100), 1 at (400, 300) and 2 at (440, 320), drawn over 1.
Nesting threePieces()
{
    Nesting n;
    n.addSlab(slabOf(1000, 800));
    const Sketch sketch = sketchOf({ rectangleChain(0, 0, 100, 80) });
    const auto file = std::make_shared<const NestingInputFile>(NestingInputFile { "a.dxf" });
    // Piece 1 covers 400..500 x 300..380 and piece 2 covers 440..540 x 320..400, so they share
    // 440..500 x 320..380. The click tests depend on that: (460, 340) hits both, (410, 310) hits
    // piece 1 alone.
    const Point2D corners[] = { { 100, 100 }, { 400, 300 }, { 440, 320 } };
    for (size_t i = 0; i < 3; ++i) {
        n.addItem(file, shapeOf(sketch), areaOf(sketch, CuttingTool::none()));
        // The loop index serves as the item index, so pieces must be added in the order of their
        // corners.
        n.setItemTransformation(static_cast<int32_t>(i), Transformation2D::translation(corners[i]));
    }
    return n;
}

class SelectTool : public ::testing::Test {
protected:
    void SetUp() override
    {
        controller.setNesting(threePieces());
        view.resize(900, 800);
        // The default state is built from a NestingState, so a plain one goes in first; it is what
        // makes the cast of view.state() below valid.
        view.setState(std::make_unique<NestingState>(&view, &controller, nullptr));
        view.show();
        // The zoom is fitted once the window is exposed and its events are handled, because the
        // driver's millimetre points are mapped through that zoom.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        QCoreApplication::processEvents();
        view.zoomToFit();
        const auto& first = static_cast<const NestingState&>(view.state());
        // The new state is fully built from first before setState replaces the state that first
        // refers to.
        view.setState(std::make_unique<NestingDefaultState>(first, QString()));
    }

    // Returns a copy, so a placement taken before a drag can still be compared after it.
    Transformation2D placement(int32_t item) const
    {
        return controller.currentNesting().items[static_cast<size_t>(item)]->transformation;
    }

    // The state in the view holds the controller's address and the driver refers to the view, so
    // this order lets each outlive what uses it.
    NestingController controller;
    Tqn::Shapes2DWidget view;
    Tqn::ViewTestDriver driver { view };
};

TEST_F(SelectTool, ClickPicksTheTopPieceAndRecordsNoStep)
{
    driver.click({ 460, 340 });
    EXPECT_EQ(controller.selectedItemIndex(), 2);
    // A freshly set nesting counts as one snapshot, so 1 means no step was recorded and 2 means
    // exactly one.
    EXPECT_EQ(controller.snapshotCount(), 1u);
    driver.click({ 410, 310 });
    EXPECT_EQ(controller.selectedItemIndex(), 1);
    EXPECT_EQ(controller.snapshotCount(), 1u);
    EXPECT_FALSE(controller.isModified());
}

TEST_F(SelectTool, ClickOnASelectedPieceKeepsTheOthers)
{
    driver.click({ 150, 140 });
    driver.click({ 410, 310 }, Qt::LeftButton, Qt::ShiftModifier);
    ASSERT_TRUE(controller.isItemSelected(0) && controller.isItemSelected(1));
    // A plain click on an unselected piece replaces the selection, as the test above shows; on a
    // piece already selected it must leave the others alone.
    driver.click({ 150, 140 });
    EXPECT_TRUE(controller.isItemSelected(0));
    EXPECT_TRUE(controller.isItemSelected(1));
}

struct ClickRow {
    const char* name;
    Point2D at;
    Qt::KeyboardModifiers modifiers;
    // After piece 0 was selected.
    bool pieceStays;
    // Index of the slab selected afterwards, or -1 for none.
    int32_t slab;
};

class Clicks : public SelectTool, public ::testing::WithParamInterface<ClickRow> { };

TEST_P(Clicks, PickOrLeave)
{
    driver.click({ 150, 140 });
    driver.click(GetParam().at, Qt::LeftButton, GetParam().modifiers);
    EXPECT_EQ(controller.isItemSelected(0), GetParam().pieceStays);
    EXPECT_EQ(controller.selectedSlabIndex(), GetParam().slab);
}

// The working area starts at y = 10, so (700, 12) is 2 mm from its edge and picks the slab. (700,
// 600) is 190 mm from the nearest edge, at y = 790, and clears the selection; (700, -300) is off
// the slab.
INSTANTIATE_TEST_SUITE_P(Rows, Clicks,
    ::testing::Values(ClickRow { "nearTheWorkingAreaEdgeSelectsTheSlab", { 700, 12 }, {}, false, 0 },
        ClickRow { "middleOfTheSlabClears", { 700, 600 }, {}, false, -1 },
        ClickRow { "emptySpaceClears", { 700, -300 }, {}, false, -1 },
        ClickRow { "shiftOnTheSlabChangesNothing", { 700, 12 }, Qt::ShiftModifier, true, -1 },
        ClickRow { "shiftOnEmptySpaceChangesNothing", { 700, -300 }, Qt::ShiftModifier, true, -1 },
        ClickRow { "shiftOnTheSelectedPieceDeselects", { 150, 140 }, Qt::ShiftModifier, false, -1 }),
    [](const ::testing::TestParamInfo<ClickRow>& row) { return std::string(row.param.name); });

TEST_F(SelectTool, DragMovesTheSelectionAsOneStep)
{
    driver.click({ 150, 140 });
    driver.click({ 410, 310 }, Qt::LeftButton, Qt::ShiftModifier);
    // Shift-click takes piece 0 out again; the drag then moves piece 1 alone.
    driver.click({ 150, 140 }, Qt::LeftButton, Qt::ShiftModifier);
    const Transformation2D before0 = placement(0);
    const Transformation2D before1 = placement(1);
    const Point2D from { 410, 310 }, to { 610, 250 };
    driver.drag(from, to, {}, 6);
    const Point2D a = driver.landed(from), b = driver.landed(to);
    // The shift is measured between the points where the events landed. It is near the nominal
    // (200, -60) but need not equal it, and the tight tolerance would not forgive the difference.
    EXPECT_NEAR(placement(1).m02, before1.m02 + (b.x - a.x), 1e-9);
    EXPECT_NEAR(placement(1).m12, before1.m12 + (b.y - a.y), 1e-9);
    EXPECT_EQ(placement(0).m02, before0.m02);
    // One snapshot from the start and one for the whole drag, however many moves it took.
    EXPECT_EQ(controller.snapshotCount(), 2u);
    EXPECT_FALSE(driver.state<NestingDefaultState>()->isDragging());
    controller.undo();
    EXPECT_EQ(placement(1).m02, before1.m02);
}

TEST_F(SelectTool, ControlDragTurnsAboutTheCommonCentre)
{
    driver.click({ 150, 140 });
    const Transformation2D before = placement(0);
    // The middle of piece 0, which covers 100..200 x 100..180. The press at (190, 140) is still
    // inside the piece, and the release lies straight above the centre, so the turn is close to a
    // quarter.
    const Point2D centre { 150, 140 };
    const Point2D from { 190, 140 }, to { 150, 200 };
    driver.drag(from, to, Qt::ControlModifier, 5);
    // The angle from the pressed point to the released one about the centre.
    const Point2D a = driver.landed(from), b = driver.landed(to);
    // Dividing two complex numbers subtracts their angles, without a wrap at half a turn to
    // handle: 60i / 40 = 1.5i, whose angle is pi / 2.
    const double angle = std::arg(
        std::complex<double>(b.x - centre.x, b.y - centre.y) / std::complex<double>(a.x - centre.x, a.y - centre.y));
    const Transformation2D& after = placement(0);
    EXPECT_NEAR(std::atan2(after.m10, after.m00), angle, 1e-9);
    // The centre stays where it was.
    const Point2D c = after.apply(before.inverse().apply(centre));
    // The inverse of the old placement takes the centre to (50, 40) on the piece itself; the new
    // placement must bring that point back to (150, 140).
    EXPECT_NEAR(c.x, centre.x, 1e-9);
    EXPECT_NEAR(c.y, centre.y, 1e-9);
    EXPECT_EQ(controller.snapshotCount(), 2u);
}

struct TurnRow {
    const char* name;
    Point2D centre, from, to;
    // Radians; none: no turn.
    std::optional<double> angle;
};

class Turns : public ::testing::TestWithParam<TurnRow> { };

TEST_P(Turns, TakeTheDirectionOfOnePointOntoTheOther)
{
    const TurnRow& row = GetParam();
    const std::optional<Transformation2D> turn = NestingModule::turnAbout(row.centre, row.from, row.to);
    ASSERT_EQ(turn.has_value(), row.angle.has_value());
    // A row that expects no turn ends here; the line above has already checked that none was
    // given.
    if (!turn)
        return;
    EXPECT_NEAR(std::atan2(turn->m10, turn->m00), *row.angle, 1e-12);
    const Point2D c = turn->apply(row.centre);
    EXPECT_NEAR(c.x, row.centre.x, 1e-9);
    EXPECT_NEAR(c.y, row.centre.y, 1e-9);
    // from lands on the ray from the centre through to.
    const Point2D f = turn->apply(row.from);
    const double cross
        = (f.x - row.centre.x) * (row.to.y - row.centre.y) - (f.y - row.centre.y) * (row.to.x - row.centre.x);
    // The cross product vanishes when the turned point is in line with the centre and to. It would
    // also vanish on the opposite side, which the angle check rules out. In quarterLeft (30, 20)
    // goes to (10, 40), giving 0 * 5 - 20 * 0 = 0.
    EXPECT_NEAR(cross, 0.0, 1e-6);
}

// The distances from the centre differ on purpose: in quarterLeft they are 20 and 5, and the
// direction alone decides. A to on the centre gives a turn of 0, while a from on the centre gives
// no turn at all.
INSTANTIATE_TEST_SUITE_P(Rows, Turns,
    ::testing::Values(TurnRow { "quarterLeft", { 10, 20 }, { 30, 20 }, { 10, 25 }, kPi / 2 },
        TurnRow { "quarterRight", { 10, 20 }, { 30, 20 }, { 10, 5 }, -kPi / 2 },
        TurnRow { "fromMostlyVertical", { 0, 0 }, { 1, 5 }, { -5, 1 }, kPi / 2 },
        TurnRow { "halfTurn", { 0, 0 }, { 2, 0 }, { -7, 0 }, kPi },
        TurnRow { "toTheCentreIsNoTurn", { 3, 4 }, { 5, 4 }, { 3, 4 }, 0.0 },
        TurnRow { "fromTheCentreIsSkipped", { 3, 4 }, { 3, 4 }, { 9, 9 }, std::nullopt }),
    [](const ::testing::TestParamInfo<TurnRow>& row) { return std::string(row.param.name); });

TEST_F(SelectTool, PressAndReleaseWithoutMovingChangesNothing)
{
    driver.press({ 150, 140 });
    // A move event to the same point comes between press and release, so an event without any
    // distance must not count as a drag.
    driver.mouseMove({ 150, 140 });
    driver.release({ 150, 140 });
    EXPECT_EQ(controller.snapshotCount(), 1u);
    EXPECT_EQ(controller.selectedItemIndex(), 0);
    EXPECT_EQ(view.cursor().shape(), Qt::OpenHandCursor);
}

} // namespace nesting_default_state_test
} // namespace
