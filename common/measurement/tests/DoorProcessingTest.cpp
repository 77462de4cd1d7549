// Door openings measured point by point and processed as the door frame does:
// process, fit the blanks, check the deviations, the minimum blanks, store the
// result; the leaves, panel and marks against answers computed by hand, and
// every message of the processing with the input that triggers it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DoorMeasuring.h"
#include "FrameCheckSupport.h"
#include "base/geometry/Contour.h"
#include "base/text/Units.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/doors/DoorOpening.h"
#include "measurement/doors/DoorProject.h"
#include "measurement/doors/LibDefs.h"
#include "measurement/doors/OpeningProcessor.h"
#include "testsupport/TestSupport.h"

namespace {
namespace door_processing_test {

using namespace TqnSD;
using DoorMeasuring::Measured;
using DoorMeasuring::Placement;
using FrameCheckTest::RecordingApprove;
using Ulv::Vec2;

// Far beyond any deviation these openings can have, so a run with it raises no tolerance question.
// Tests about tolerances call process directly with small values instead.
constexpr double kFrameTolerance = 9999.9; // what the door frame passes
constexpr double kNear = 1e-6;

// The door frame's run: process, fit and check each leaf, minimum blanks.
struct FrameRun {
    // An early return after a failed process reports everything but the passive leaf as failed.
    // passiveFits starts true because a single door has no passive leaf to check and must not fail
    // for it.
    bool processed = false;
    bool activeFits = false;
    bool passiveFits = true;
    bool minimum = false;
};

// The order matters: process builds the leaf contours, fitBlank chooses a blank and leaves the
// deviation on the leaf, the check reads that deviation, and the minimum blank is worked out last
// from the processed leaves. Callers should look at processed first, since the other results mean
// nothing without it.
FrameRun runDoorFrame(OpeningProcessor& processor, Opening& opening, const LibDefs& library)
{
    FrameRun run;
    // Passed in as false so that the processor may still ask its approval policy. A true value on
    // entry counts as an answer already given.
    bool declined = false;
    run.processed = processor.process(opening, kFrameTolerance, kFrameTolerance, kFrameTolerance, library, declined);
    if (!run.processed)
        return run;
    const double allowed = kFrameTolerance;
    bool active = true;
    BlankFitCheck check(opening, active, allowed, allowed, allowed, processor);
    // Null for an opening that is not a BaseDoor. No deviation is then read and activeFits stays
    // false, so tests of such openings should look at processed and the contours instead.
    auto* door = dynamic_cast<BaseDoor*>(&opening);
    (void)processor.fitBlank(opening, library, true);
    // The result of fitBlank is not used; whether it worked shows in the deviation. A leaf without
    // one is skipped and counts as not fitting.
    if (door != nullptr && door->leaf(true).deviation)
        run.activeFits = check.check(*door->leaf(true).deviation);
    (void)processor.fitBlank(opening, library, false);
    // The same check object judges the passive leaf next. The flag is a local variable that
    // outlives the check and has to be changed before the second call.
    active = false;
    if (door != nullptr && isDoubleDoor(opening.kind()) && door->leaf(false).deviation)
        run.passiveFits = check.check(*door->leaf(false).deviation);
    run.minimum = processor.updateMinimumBlank(opening, true);
    if (isDoubleDoor(opening.kind()))
        run.minimum = processor.updateMinimumBlank(opening, false) && run.minimum;
    return run;
}

// Compares the bounding box corner by corner, so it says nothing about points inside the box or
// their order. Those need checks of their own.
void expectBox(const PointList& list, double x0, double y0, double x1, double y1, double tolerance = kNear)
{
    const Ulv::Rect_Ax box = list.boundingBox();
    EXPECT_TRUE(TqnTest::near(box.minCorner.x, x0, tolerance));
    EXPECT_TRUE(TqnTest::near(box.minCorner.y, y0, tolerance));
    EXPECT_TRUE(TqnTest::near(box.maxCorner.x, x1, tolerance));
    EXPECT_TRUE(TqnTest::near(box.maxCorner.y, y1, tolerance));
}

// ---------------------------------------------------------------- single doors

struct SingleRow {
    // The expected numbers depend on the noise and the pen radius but not on the placement. A
    // turned or leaning frame must give the same leaf as a square one.
    const char* name;
    Placement where;
    double noise;
    double penRadius;
};

class SingleDoorFrame : public ::testing::TestWithParam<SingleRow> { };

// An 900 x 2000 opening, hinges on the left, a lock on the right, reveals 3,
// top reveal 4, floor offset 10: the leaf is the opening grown by the pen
// radius on every side and shrunk by the reveals, the marks on its edges.
TEST_P(SingleDoorFrame, GivesTheLeafAndMarksOnItsEdges)
{
    const SingleRow& row = GetParam();
    auto door = DoorMeasuring::newOpening<OpeningInterior>(row.penRadius);
    // Side 0 puts the hinges on the left and the lock on the right. The msr value 1 marks the
    // hinges and locks as measured, so that their points are loaded and their number is compared
    // with qty.
    door->setHingeSide(0);
    door->hinges()->msr = 1;
    door->hinges()->qty = 2;
    door->locks()->msr = 1;
    door->locks()->qty = 1;
    door->setReveal(3);
    door->setTopReveal(4);
    door->setFloorOffset(10);
    Measured m;
    m.outline = DoorMeasuring::rectangleOutline(900, 2000);
    // The marks are deliberately off the edges, by 30 and 40 mm on the left and 20 mm on the
    // right. The later checks on x can then only pass if they were moved onto the leaf.
    m.hinges = { { 30, 1800 }, { 40, 250 } };
    m.locks = { { 880, 1000 } };
    DoorMeasuring::Noise noise(row.noise);
    // Without noise a null pointer is passed and the points are placed exactly. The hinge and lock
    // marks are not disturbed in either case, only the outline is.
    DoorMeasuring::measure(*door, m, row.where, row.noise > 0 ? &noise : nullptr);

    RecordingApprove yes(true);
    OpeningProcessor processor(yes);
    LibDefs library;
    const FrameRun run = runDoorFrame(processor, *door, library);
    ASSERT_TRUE(run.processed) << processor.message().toStdString();
    EXPECT_TRUE(run.activeFits);
    EXPECT_TRUE(run.minimum);
    // The policy would have agreed to anything, so a count of zero is what proves that nothing
    // about this door needed approval.
    EXPECT_EQ(yes.calls, 0);
    EXPECT_TRUE(door->isOpeningApproved());

    // The slack follows from the noise: an amplitude of 0.2 allows about 0.6 mm for one
    // coordinate, and twice that where two edges enter a width or height. Exact rows keep to a
    // millionth.
    const double tol = row.noise > 0 ? 3 * row.noise + 1e-6 : 1e-6;
    const double r = row.penRadius;
    // With a radius of 1.5 the width is 900 + 3 - 6 = 897 and the height 2000 + 3 - 4 - 10 = 1989.
    // The radius counts on both sides because the pen's centre is measured, and the reveal of 3 is
    // taken off left and right.
    const double width = 900 + 2 * r - 6;
    const double height = 2000 + 2 * r - 4 - 10;
    // With an empty library the blank is the leaf's box and the leaf sits on it.
    ASSERT_NE(door->blank(), nullptr);
    EXPECT_EQ(door->blank()->name, DoorText(u"BlankDoor"));
    EXPECT_TRUE(TqnTest::near(door->blank()->width, width, 2 * tol));
    EXPECT_TRUE(TqnTest::near(door->blank()->height, height, 2 * tol));
    // After fitting, the leaf is given in the blank's coordinates, with its box starting at the
    // origin. The mark positions below are in the same coordinates.
    expectBox(processor.list(ListActive), 0, 0, door->blank()->width, door->blank()->height, 1e-6);
    ASSERT_NE(door->blankMin(), nullptr);
    EXPECT_EQ(door->blankMin()->name, DoorText(u"Minimum"));
    ASSERT_NE(door->doorDeviation(), nullptr);
    EXPECT_TRUE(TqnTest::near(door->doorDeviation()->minLeft, 0, 1e-6));

    const PointList& hinges = processor.list(ListActiveHinges);
    ASSERT_EQ(hinges.count(), 2);
    EXPECT_TRUE(TqnTest::near(hinges[0].x, 0, tol)); // moved onto the left edge
    // The leaf's bottom lies r below the measured one and is then raised by the floor offset of
    // 10. With a radius of 1.5, the hinge at 1800 ends at 1791.5 above it.
    EXPECT_TRUE(TqnTest::near(hinges[0].y, 1800 + r - 10, 2 * tol));
    EXPECT_TRUE(TqnTest::near(hinges[1].y, 250 + r - 10, 2 * tol));
    const PointList& locks = processor.list(ListLocks);
    ASSERT_EQ(locks.count(), 1);
    EXPECT_TRUE(TqnTest::near(locks[0].x, width, 2 * tol));
    EXPECT_TRUE(processor.list(ListPanel).isEmpty());
}

// The four rows add one difficulty after another: the plain case, the pen radius, a frame that is
// turned and leaning, and finally noise on top of a frame turned and leaning the other way.
INSTANTIATE_TEST_SUITE_P(DoorProcessing, SingleDoorFrame,
    ::testing::Values(SingleRow { "exact_square_frame", Placement(), 0.0, 0.0 },
        SingleRow { "pen_radius_grows_the_opening", Placement(), 0.0, 1.5 },
        SingleRow { "turned_and_leaning_frame", DoorMeasuring::tilted(0.4, 0.05), 0.0, 1.0 },
        SingleRow { "noisy_turned_frame", DoorMeasuring::tilted(-0.3, -0.03), 0.2, 1.0 }),
    [](const ::testing::TestParamInfo<SingleRow>& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------- double doors

struct DoubleRow {
    const char* name;
    // Side 0 means the active leaf is the left one, 1 the right one. With doubleSwing set to 1 the
    // passive leaf is mirrored, which moves its hinges to the same side as the active leaf's.
    int32_t activeSide;
    int32_t doubleSwing;
    Placement where;
};

class DoubleDoorFrame : public ::testing::TestWithParam<DoubleRow> { };

// An 1800 x 2100 opening split at its centre, astragal 4 shared, reveals 3 and
// top reveal 4: two leaves 895 x 2096, each hinge pair on its outer edge.
TEST_P(DoubleDoorFrame, SplitsIntoTwoLeavesWithTheirHinges)
{
    const DoubleRow& row = GetParam();
    auto door = DoorMeasuring::newOpening<OpeningInteriorDbl>();
    // Type 2 takes the centre as the split, at 900 here. Each leaf then gives up the side reveal
    // of 3 and half the astragal, 900 - 3 - 2 = 895, and the top reveal makes the height 2100 - 4
    // = 2096.
    door->setDoubleType(2);
    door->setActiveSide(row.activeSide);
    door->setDoubleSwing(row.doubleSwing);
    door->setAstragal(4);
    door->setReveal(3);
    door->setTopReveal(4);
    door->hinges()->msr = 1;
    door->hinges()->qty = 2;
    Measured m;
    m.outline = DoorMeasuring::rectangleOutline(1800, 2100);
    // The list holds the marks of both leaves, the left pair first, 20 mm from its edge, and then
    // the right pair 30 mm from the other. The qty of 2 is meant per leaf.
    m.hinges = { { 20, 1900 }, { 20, 300 }, { 1770, 1900 }, { 1770, 300 } };
    DoorMeasuring::measure(*door, m, row.where);

    RecordingApprove yes(true);
    OpeningProcessor processor(yes);
    LibDefs library;
    const FrameRun run = runDoorFrame(processor, *door, library);
    ASSERT_TRUE(run.processed) << processor.message().toStdString();
    EXPECT_TRUE(run.activeFits && run.passiveFits && run.minimum) << processor.message().toStdString();
    // The height at the split line already has the top reveal taken off.
    EXPECT_TRUE(TqnTest::near(door->splitHeight(), 2096, 1e-6));
    // Both leaves are tested in coordinates that start at their own lower-left corner, so the leaf
    // cut from the right half also has a box beginning at 0 and not at 900.
    for (bool active : { true, false }) {
        SCOPED_TRACE(active);
        const DoorLeaf& leaf = door->leaf(active);
        ASSERT_TRUE(leaf.blank);
        EXPECT_TRUE(TqnTest::near(leaf.blank->width, 895, 1e-6));
        EXPECT_TRUE(TqnTest::near(leaf.blank->height, 2096, 1e-6));
        ASSERT_TRUE(leaf.blankMin);
        EXPECT_TRUE(TqnTest::near(leaf.blankMin->width, 895, 1e-6));
        expectBox(processor.list(active ? ListActive : ListPassive), 0, 0, 895, 2096);
        ASSERT_EQ(processor.list(active ? ListActiveHinges : ListPassiveHinges).count(), 2);
    }
    // The active leaf's hinges sit on its hinge side.
    const bool activeOnLeft = row.activeSide == 0;
    const PointList& activeHinges = processor.list(ListActiveHinges);
    // An active leaf on the left has its hinge edge at x = 0; on the right it is the far edge, at
    // its full width of 895.
    EXPECT_TRUE(TqnTest::near(activeHinges[0].x, activeOnLeft ? 0 : 895, 1e-6));
    // The height comes through unchanged, since the pen radius is 0 and no floor offset is set on
    // this door.
    EXPECT_TRUE(TqnTest::near(activeHinges[0].y, 1900, 1e-6));
    const PointList& passiveHinges = processor.list(ListPassiveHinges);
    // Without double swing the leaves are hinged on opposite outer edges. Mirroring swaps left and
    // right in the passive leaf: in the third row its hinges move from 895 to 0.
    const bool passiveOnLeft = row.doubleSwing == 1 ? activeOnLeft : !activeOnLeft;
    EXPECT_TRUE(TqnTest::near(passiveHinges[1].x, passiveOnLeft ? 0 : 895, 1e-6));
    EXPECT_TRUE(processor.list(ListActive).checkPointOrder());
    // Mirroring reverses the direction of a contour. The passive leaf must have been put back into
    // clockwise order starting at the lower left, or this check would refuse it.
    EXPECT_TRUE(processor.list(ListPassive).checkPointOrder()) << processor.message().toStdString();
}

INSTANTIATE_TEST_SUITE_P(DoorProcessing, DoubleDoorFrame,
    ::testing::Values(DoubleRow { "active_left", 0, 0, Placement() },
        DoubleRow { "active_right_trades_the_leaves", 1, 0, Placement() },
        DoubleRow { "double_swing_mirrors_the_passive_leaf", 0, 1, DoorMeasuring::tilted(0.2, 0.02) }),
    [](const ::testing::TestParamInfo<DoubleRow>& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------- sliding and folding doors

TEST(DoorProcessing, BifoldLeavesShareTheInscribedWidth)
{
    auto bifold = std::make_unique<OpeningBifold>();
    DoorMeasuring::newOpening<OpeningInterior>(); // the same measurement layout
    auto source = DoorMeasuring::newOpening<OpeningInterior>();
    // The bifold gets a copy of a measured door's model, because its own default constructor is
    // given neither a pen nor layers here. The points are added after this step so that they land
    // in the copy.
    bifold->setModel(new MsrDataModel(source->model()));
    bifold->setMsrCorner(2);
    bifold->setDoorQty(3);
    bifold->setDeductionWidth(6);
    bifold->setDeductionHeight(10);
    Measured m;
    m.outline = DoorMeasuring::rectangleOutline(1506, 2000);
    DoorMeasuring::measure(*bifold, m, Placement());
    RecordingApprove yes(true);
    OpeningProcessor processor(yes);
    LibDefs library;
    const FrameRun run = runDoorFrame(processor, *bifold, library);
    ASSERT_TRUE(run.processed) << processor.message().toStdString();
    // Three leaves share what is left after the deduction: (1506 - 6) / 3 = 500. The height is
    // 2000 - 10 = 1990. No blank enters into these numbers.
    expectBox(processor.list(ListActive), 0, 0, 500, 1990);
    ASSERT_TRUE(processor.storeResult(*bifold));
    EXPECT_TRUE(bifold->storedPlaneTrf());
    EXPECT_NE(bifold->model().layers()[0][0].contour(), nullptr);
    // This door had no marks and no panel, so storing must leave the hinge layer empty and the
    // panel's layer 2 without a contour.
    EXPECT_EQ(bifold->model().layers()[OpeningLayerHinges].count(), 0);
    EXPECT_EQ(bifold->model().layers()[2][0].contour(), nullptr);
}

// The width is read only when found is true; the failing row leaves it at 0.
struct BypassRow {
    const char* name;
    std::vector<double> widths;
    bool found;
    double width;
};

class BypassLeaf : public ::testing::TestWithParam<BypassRow> { };

TEST_P(BypassLeaf, TakesTheSmallestBlankWidthThatIsWideEnough)
{
    auto bypass = std::make_unique<OpeningBypass>();
    auto source = DoorMeasuring::newOpening<OpeningInterior>();
    bypass->setModel(new MsrDataModel(source->model()));
    bypass->setMsrCorner(2);
    bypass->setDoorQty(2);
    Measured m;
    m.outline = DoorMeasuring::rectangleOutline(1800, 2000);
    DoorMeasuring::measure(*bypass, m, Placement());
    LibDefs library;
    // The widths go in as the row lists them, and the passing row is unsorted on purpose: 950
    // comes first and is wide enough, yet 900 has to be chosen.
    for (double w : GetParam().widths)
        library.bypass.blankWidth.add(w);
    OpeningProcApproveNone never;
    OpeningProcessor processor(never);
    // Starts as true to show that process sets the flag itself. A missing blank width is an error,
    // not a question that somebody declined, so it must come back false in both rows.
    bool declined = true;
    EXPECT_EQ(processor.process(*bypass, 1, 1, 1, library, declined), GetParam().found);
    EXPECT_FALSE(declined);
    if (GetParam().found)
        expectBox(processor.list(ListActive), 0, 0, GetParam().width, 2000);
    else
        EXPECT_EQ(processor.message().toStdString(), "Cannot find a blank width for bypass door.\nWidth = 900.");
}

// In the second row both 850 and 880 fall short of 900, and the message names the width that was
// looked for.
INSTANTIATE_TEST_SUITE_P(DoorProcessing, BypassLeaf,
    ::testing::Values(BypassRow { "widths_850_900_950", { 950, 850, 900 }, true, 900 },
        BypassRow { "none_wide_enough", { 850, 880 }, false, 0 }),
    [](const ::testing::TestParamInfo<BypassRow>& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------- messages

struct MessageRow {
    const char* name;
    // A function rather than a finished opening: the rows are created when the suites are
    // registered, and the parameter must be copyable, which a unique_ptr is not. Each test builds
    // its own opening when it runs.
    std::function<std::unique_ptr<Opening>()> make;
    bool answer; // the policy's answer to every question
    // True stands for a caller who has already declined: a tolerance fault then ends the run
    // without asking. Errors that are no question reset it to false, as the prehung and bifold
    // rows show.
    bool declinedOnEntry;
    bool result;
    const char* message; // the message starts with it
    bool declined;
    int questions;
};

// The usual single door: 900 x 2000, two measured hinges on the left, a
// measured lock on the right.
std::unique_ptr<OpeningInterior> usualDoor(const std::function<void(OpeningInterior&, Measured&)>& change = {})
{
    auto door = DoorMeasuring::newOpening<OpeningInterior>();
    door->setHingeSide(0);
    door->hinges()->msr = 1;
    door->hinges()->qty = 2;
    door->locks()->msr = 1;
    door->locks()->qty = 1;
    Measured m;
    m.outline = DoorMeasuring::rectangleOutline(900, 2000);
    m.hinges = { { 0, 1800 }, { 0, 250 } };
    m.locks = { { 900, 1000 } };
    // The change runs before the outline is fed in, so it can alter the measured points as well as
    // the door's settings. An empty function tests as false and leaves the usual door.
    if (change)
        change(*door, m);
    DoorMeasuring::measure(*door, m, Placement());
    return door;
}

std::unique_ptr<Opening> withoutLayersFrom(int32_t keep)
{
    auto door = usualDoor();
    // Layers are taken from the end so that the remaining ones keep their indexes. Each one taken
    // out is put into a temporary unique_ptr, which deletes it. Keeping three leaves indexes 0 to
    // 2 and thus no layer for the hinges.
    while (door->model().layers().count() > keep)
        std::unique_ptr<MsrLayer>(door->model().layers().take(door->model().layers().count() - 1));
    return door;
}

std::unique_ptr<Opening> bareWithPen(bool layer)
{
    auto door = std::make_unique<OpeningInterior>();
    door->model().pens().add(DoorMeasuring::pens(0.0)[0]);
    // The pen has to be selected as well as added. This gets the door past the pen check, so that
    // the missing layer or, with one inserted, the missing points are what is reported.
    door->model().setPenIndex(0);
    if (layer)
        door->model().layers().insert(0, new MsrLayer(u"ActiveOpening"));
    return door;
}

class ProcessingMessages : public ::testing::TestWithParam<MessageRow> { };

TEST_P(ProcessingMessages, NameTheirFaultAndAskOnlyWhatTheyMay)
{
    const MessageRow& row = GetParam();
    std::unique_ptr<Opening> opening = row.make();
    RecordingApprove policy(row.answer);
    OpeningProcessor processor(policy);
    LibDefs library;
    // The flag works both ways: it tells process whether the user has already declined, and
    // afterwards whether the run ended because of a declined question.
    bool declined = row.declinedOnEntry;
    EXPECT_EQ(processor.process(*opening, 5, 5, 5, library, declined), row.result) << processor.message().toStdString();
    // Searching backwards from position 0 finds the text only at the very start, so this tests a
    // prefix. An empty expected text matches whatever message there is.
    EXPECT_EQ(processor.message().toStdString().rfind(row.message, 0), 0u) << processor.message().toStdString();
    EXPECT_EQ(declined, row.declined);
    // The number of questions is checked too, so a fault that is an error may not be offered for
    // approval, and a single fault may not be asked about twice.
    EXPECT_EQ(policy.calls, row.questions);
}

std::unique_ptr<Opening> exteriorDouble(double astragal)
{
    auto door = DoorMeasuring::newOpening<OpeningExteriorDbl>();
    // No hinges or locks are set or measured, so apart from the astragal there is nothing in this
    // door for the processor to object to.
    door->setDoubleType(2);
    door->setActiveSide(0);
    door->setAstragal(astragal);
    Measured m;
    m.outline = DoorMeasuring::rectangleOutline(1800, 2100);
    DoorMeasuring::measure(*door, m, Placement());
    return door;
}

// The first rows follow the processor's checks from the outside in: kind of opening, pen, layers,
// points, then the number of marks and their positions. The contour tolerance is tested three
// times with the same bulge of 8 against a limit of 5, once per way of answering. An approved
// fault still leaves its message.
INSTANTIATE_TEST_SUITE_P(DoorProcessing, ProcessingMessages,
    ::testing::Values(
        MessageRow { "prehung_has_no_pipeline", [] { return std::unique_ptr<Opening>(new OpeningPrehung); }, true,
            true, false, "Cannot process this opening type.", false, 0 },
        MessageRow { "free_form_has_no_pipeline", [] { return std::unique_ptr<Opening>(new OpeningFreeForm); }, true,
            false, false, "Cannot process this opening type.", false, 0 },
        MessageRow { "no_pen", [] { return std::unique_ptr<Opening>(new OpeningInterior); }, true, false, false,
            "Internal error, no pen in model.", false, 0 },
        MessageRow { "no_layers", [] { return bareWithPen(false); }, true, false, false,
            "Internal error: Not enough layers.", false, 0 },
        MessageRow { "empty_contour_layer", [] { return bareWithPen(true); }, true, false, false,
            "Internal error: No data in Opening layer.", false, 0 },
        MessageRow { "three_layers_and_hinges_to_load", [] { return withoutLayersFrom(3); }, true, false, false,
            "Internal error: Not enough layers.", false, 0 },
        MessageRow { "wrong_number_of_hinges",
            [] { return usualDoor([](OpeningInterior& d, Measured&) { d.hinges()->qty = 3; }); }, true, false, false,
            "Internal error: wrong number of hinges.", false, 0 },
        MessageRow { "qty_above_127_never_matches",
            [] { return usualDoor([](OpeningInterior& d, Measured&) { d.hinges()->qty = 130; }); }, true, false,
            false, "Internal error: wrong number of hinges.", false, 0 },
        MessageRow { "wrong_number_of_locks",
            [] { return usualDoor([](OpeningInterior& d, Measured&) { d.locks()->qty = 2; }); }, true, false, false,
            "Internal error: wrong number of locks.", false, 0 },
        MessageRow { "hinge_above_opening",
            [] { return usualDoor([](OpeningInterior&, Measured& m) { m.hinges[0].y = 2000.001; }); }, true, false,
            false, "Hinge 1 is above opening.", false, 0 },
        MessageRow { "hinge_below_opening",
            [] {
                return usualDoor([](OpeningInterior& d, Measured& m) {
                    // The leaf starts 20 mm above the floor, so a hinge at 19 lies 1 mm under it
                    // although it is well inside the measured opening.
                    d.setFloorOffset(20);
                    m.hinges[1].y = 19;
                });
            },
            true, false, false, "Hinge 2 is below opening.", false, 0 },
        MessageRow { "lock_above_opening",
            [] { return usualDoor([](OpeningInterior&, Measured& m) { m.locks[0].y = 2001; }); }, true, false, false,
            "Lock 1 is above opening.", false, 0 },
        MessageRow { "hinge_too_far_from_the_left",
            [] { return usualDoor([](OpeningInterior&, Measured& m) { m.hinges[0].x = 150; }); }, true, false, false,
            "Hinge 1 too far from the left.", false, 0 },
        MessageRow { "lock_too_far_from_the_right",
            [] { return usualDoor([](OpeningInterior&, Measured& m) { m.locks[0].x = 750; }); }, true, false, false,
            "Lock 1 too far from the right.", false, 0 },
        MessageRow { "hinges_right_locks_left",
            [] {
                return usualDoor([](OpeningInterior& d, Measured& m) {
                    // With the hinges on the right, distances are taken from x = 900. The first
                    // hinge lies on that edge; the second at 700 is 200 mm away and is the one
                    // named. The lock moves to the left to match.
                    d.setHingeSide(1);
                    m.hinges = { { 900, 1800 }, { 700, 250 } };
                    m.locks = { { 0, 1000 } };
                });
            },
            true, false, false, "Hinge 2 too far from the right.", false, 0 },
        MessageRow { "stray_locks_of_an_interior_door_are_ignored",
            [] {
                return usualDoor([](OpeningInterior& d, Measured& m) {
                    // The lock is 300 mm from the right edge and would be refused in a measured
                    // set. With msr at 3 its position is not judged, so the door still processes
                    // without a question.
                    d.locks()->msr = 3;
                    m.locks[0].x = 600;
                });
            },
            true, false, true, "", false, 0 },
        MessageRow { "contour_tolerance_declined_on_entry",
            [] { return usualDoor([](OpeningInterior&, Measured& m) { m.outline[2].x = 8; }); }, true, true, false,
            "Contour point: 3 too far from left edge.", true, 0 },
        MessageRow { "contour_tolerance_declined",
            [] { return usualDoor([](OpeningInterior&, Measured& m) { m.outline[2].x = 8; }); }, false, false, false,
            "Contour point: 3 too far from left edge.", true, 1 },
        MessageRow { "contour_tolerance_approved",
            [] { return usualDoor([](OpeningInterior&, Measured& m) { m.outline[2].x = 8; }); }, true, false, true,
            "Contour point: 3 too far from left edge.", false, 1 },
        MessageRow { "hinge_at_panel_approved",
            [] {
                return usualDoor([](OpeningInterior& d, Measured& m) {
                    d.panel()->present = 1;
                    // The panel takes the upper 300 mm, from 2000 - 300 = 1700. The hinge at 1800
                    // lies within it, which is a question to be approved and not an error.
                    d.panel()->height = 300;
                    m.hinges[0].y = 1800;
                });
            },
            true, false, true, "Hinge 1 is at or above panel (above 1700 mm).", false, 1 },
        MessageRow { "hinge_at_panel_declined",
            [] {
                return usualDoor([](OpeningInterior& d, Measured&) {
                    d.panel()->present = 1;
                    d.panel()->height = 300;
                });
            },
            false, false, false, "Hinge 1 is at or above panel", true, 1 },
        MessageRow { "panel_too_high",
            [] {
                return usualDoor([](OpeningInterior& d, Measured&) {
                    d.panel()->present = 1;
                    // The usual hinges also lie above the lower edge of such a tall panel, but no
                    // question is counted: the panel's height is refused before the hinges are
                    // compared with it.
                    d.panel()->height = 1990;
                });
            },
            true, false, false, "Panel height (1990) is too high.", false, 0 },
        MessageRow { "reveal_half_the_width",
            [] { return usualDoor([](OpeningInterior& d, Measured&) { d.setReveal(450); }); }, true, false, false,
            "Left reveal is more than half the opening width.", false, 0 },
        MessageRow { "negative_astragal_declined", [] { return exteriorDouble(-2); }, false, false, false,
            "Astragal has to be at least 0.0.", true, 1 },
        MessageRow { "negative_astragal_approved", [] { return exteriorDouble(-2); }, true, false, true,
            "Astragal has to be at least 0.0.", false, 1 },
        MessageRow { "bifold_without_doors",
            [] {
                auto b = std::make_unique<OpeningBifold>();
                // The usual door is a temporary that is gone after this statement, so the bifold
                // needs its own copy of the model.
                b->setModel(new MsrDataModel(usualDoor()->model()));
                b->setMsrCorner(2);
                // Dividing the width among no doors is impossible, so the quantity is refused as
                // an error, and the declined flag that was true on entry comes back false.
                b->setDoorQty(0);
                return std::unique_ptr<Opening>(std::move(b));
            },
            true, true, false, "Bifold door quantity must be > 0.", false, 0 },
        MessageRow { "corner_search_of_a_cut_corner_outline",
            [] {
                return usualDoor([](OpeningInterior& d, Measured& m) {
                    // Mode 0 asks the processor to rebuild the corners. The outline has them cut
                    // by 50 mm, and its two points per corner give back the 900 x 2000 rectangle
                    // on whose edges the hinges and the lock lie.
                    d.setMsrCorner(0);
                    m.outline = { { 50, 0 }, { 0, 50 }, { 0, 500 }, { 0, 1000 }, { 0, 1500 }, { 0, 1950 },
                        { 50, 2000 }, { 450, 2000 }, { 850, 2000 }, { 900, 1950 }, { 900, 1000 }, { 900, 50 },
                        { 850, 0 }, { 450, 0 } };
                });
            },
            true, false, true, "", false, 0 }),
    [](const ::testing::TestParamInfo<MessageRow>& row) { return std::string(row.param.name); });

TEST(DoorProcessing, ADoubleDoorWithFiveMarksForThreeHingesPerLeaf)
{
    auto door = DoorMeasuring::newOpening<OpeningInteriorDbl>();
    door->setDoubleType(2);
    door->setActiveSide(0);
    door->hinges()->msr = 1;
    door->hinges()->qty = 3;
    Measured m;
    m.outline = DoorMeasuring::rectangleOutline(1800, 2100);
    // Three marks lie on the left and two on the right, while qty asks for three per leaf.
    m.hinges = { { 0, 1900 }, { 0, 1000 }, { 0, 300 }, { 1800, 1900 }, { 1800, 300 } };
    DoorMeasuring::measure(*door, m, Placement());
    OpeningProcApproveNone never;
    OpeningProcessor processor(never);
    LibDefs library;
    bool declined = false;
    EXPECT_FALSE(processor.process(*door, 5, 5, 5, library, declined));
    EXPECT_EQ(processor.message().toStdString(), "Internal error: wrong number of hinges.");
    // The active list holds two marks although three lie on the left. This is what halving the
    // list by number gives, 5 / 2 = 2 for the first half, and it stays readable after the failure.
    EXPECT_EQ(processor.list(ListActiveHinges).count(), 2);
}

TEST(DoorProcessing, ASplitOutsideTheContourIsAMessageNotAnException)
{
    auto door = DoorMeasuring::newOpening<OpeningInteriorDbl>();
    door->setDoubleType(0);
    // The left side leans to x = 30 at the top, so -50 is left of the whole contour. Used on a
    // point list directly, such a split throws an index exception.
    door->setSplit(-50); // left of the upper-left corner
    Measured m;
    m.outline = { { 0, 0 }, { 10, 700 }, { 20, 1400 }, { 30, 2100 }, { 900, 2100 }, { 1800, 2100 }, { 1800, 0 } };
    DoorMeasuring::measure(*door, m, Placement());
    OpeningProcApproveNone never;
    OpeningProcessor processor(never);
    LibDefs library;
    bool declined = false;
    // Only the outcome is fixed: no exception, a false result and some message. The wording is
    // left open.
    EXPECT_NO_THROW(EXPECT_FALSE(processor.process(*door, 5, 5, 5, library, declined)));
    EXPECT_FALSE(processor.message().isEmpty());
}

TEST(DoorProcessing, OnlyTheBottomFailingIsRedInTheReport)
{
    auto door = DoorMeasuring::newOpening<OpeningInterior>();
    door->setHingeSide(0);
    OpeningProcApproveNone never;
    OpeningProcessor processor(never);
    // The deviations are set by hand, so neither a measurement nor a run of process is needed.
    // Left, top and right stay within 2; the bottom alone goes up to 20.
    DoorDeviation d;
    d.minLeft = 1;
    d.left = 2;
    d.minTop = 1;
    d.top = 2;
    d.minRight = 1;
    d.right = 2;
    d.minBottom = 1;
    d.bottom = 20;
    const bool active = true;
    const double side = 5, top = 5, bottom = 10;
    // The limits are given in the order side, top, bottom. Against 5, 5 and 10, only the bottom's
    // 20 is too much. The check writes its report into the processor's message, which is read
    // below.
    BlankFitCheck check(*door, active, side, top, bottom, processor);
    EXPECT_FALSE(check.check(d));
    const QString report = processor.message();
    EXPECT_TRUE(report.startsWith(QStringLiteral("The <b>BlankDoor</b> does not fit, deviations:<br>")));
    EXPECT_EQ(report.count(QStringLiteral("<font color=\"red\">")), 1);
    EXPECT_TRUE(report.contains(QStringLiteral("<font color=\"red\">Bottom side: min: ")));
    // The bottom comes last in the report, so a red bottom line also closes the text with its font
    // tag.
    EXPECT_TRUE(report.endsWith(QStringLiteral("</font><br>")));
    // What the door frame allows fits every real deviation and a leaf without a blank.
    const double frame = kFrameTolerance;
    BlankFitCheck lenient(*door, active, frame, frame, frame, processor);
    EXPECT_TRUE(lenient.check(d));
    EXPECT_TRUE(lenient.check(DoorDeviation()));
}

// ---------------------------------------------------------------- blank search

TEST(DoorProcessing, TheBlankSearchRoundsAndPrefersTheMatrixOnEqualAreas)
{
    PointList leaf(std::vector<Vec2> { { 0, 0 }, { 0, 2000 }, { 812.4, 2000 }, { 812.4, 0 } }, nullptr);
    LibDefInterior part;
    // The fraction of 812.4 is 0.4, below the threshold of 0.5, so the width is rounded down to
    // 812. With both blank tables still empty, the rounded leaf itself becomes the blank.
    part.blankDoorOffsets.widthRoundingThreshold = 0.5;
    auto fallback = OpeningProcessor::searchBlank(leaf, part);
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->width, 812);
    EXPECT_EQ(fallback->name, DoorText(u"BlankDoor"));
    part.blankDoor.add(LibDefBlankDoor(u"List", 850, 2100));
    part.blankDoor.add(LibDefBlankDoor(u"Small", 800, 2100));
    // The matrix offers widths from 700 to 1000 in steps of 50 and heights from 1900 to 2200 in
    // steps of 100. The smallest that hold the leaf are 850 and 2000. The listed blank of 800 is
    // too narrow and drops out, and 850 x 2100 has the larger area.
    part.blankDoorMatrix.add(LibDefBlankDoorMatrix(700, 1000, 50, 1900, 2200, 100));
    auto chosen = OpeningProcessor::searchBlank(leaf, part);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->name, DoorText(u"850.00x2000.00")); // 850 x 2000 is smaller than the list's
    part.blankDoor.add(LibDefBlankDoor(u"Exact", 850, 2000));
    chosen = OpeningProcessor::searchBlank(leaf, part);
    EXPECT_EQ(chosen->name, DoorText(u"850.00x2000.00")); // equal areas: the matrix
}

TEST(DoorProcessing, PlacementPutsTheLeafOnItsBlank)
{
    auto door = DoorMeasuring::newOpening<OpeningInterior>();
    door->setHingeSide(0);
    // The two offsets differ from each other and from the centred value, so a swapped axis or an
    // offset used in the wrong mode shows in the result.
    door->placement().widthOffset = 7;
    door->placement().heightOffset = 9;
    const PointList leaf(std::vector<Vec2> { { 0, 0 }, { 0, 2000 }, { 800, 2000 }, { 800, 0 } }, nullptr);
    const LibDefBlankDoor blank(u"B", 900, 2100);
    door->placement().side = 4;
    Ulv::Trf3 t = OpeningProcessor::placementTransform(blank, leaf, *door, true);
    // The blank is 100 mm larger than the leaf in both directions. Side 4 centres the leaf, 100 /
    // 2 = 50, and does not use the offsets. These matrix entries are the shifts in x and y.
    EXPECT_EQ(t.m[0][3], 50);
    EXPECT_EQ(t.m[1][3], 50);
    door->placement().side = 8;
    t = OpeningProcessor::placementTransform(blank, leaf, *door, true);
    // Side 8 measures the offsets from the lower-left corner of the blank, so they appear
    // unchanged.
    EXPECT_EQ(t.m[0][3], 7);
    EXPECT_EQ(t.m[1][3], 9);
    door->placement().side = 0;
    t = OpeningProcessor::placementTransform(blank, leaf, *door, true);
    // Side 0 measures them from the opposite edges: 100 - 7 = 93 in x and 100 - 9 = 91 in y.
    EXPECT_EQ(t.m[0][3], 93);
    EXPECT_EQ(t.m[1][3], 91);
}

TEST(DoorProcessing, ASuggestionSmallerThanTheLeafShowsNegativeDeviations)
{
    auto door = usualDoor();
    // A suggestion already on the leaf takes precedence over the search, even when it is too small
    // for the leaf. It is set before the run and has to survive process.
    door->leaf(true).blankSuggestion.reset(new LibDefBlankDoor(u"Small", 800, 1900));
    OpeningProcApproveNone never;
    OpeningProcessor processor(never);
    LibDefs library;
    const FrameRun run = runDoorFrame(processor, *door, library);
    ASSERT_TRUE(run.processed) << processor.message().toStdString();
    ASSERT_NE(door->blank(), nullptr);
    EXPECT_EQ(door->blank()->name, DoorText(u"Small"));
    // The blank is 100 mm narrower than the leaf of 900 and the leaf is centred on it, so it
    // sticks out by 50 on either side. This is shown as a negative deviation instead of being
    // refused.
    EXPECT_TRUE(TqnTest::near(door->doorDeviation()->minLeft, -50, 1e-6));
    EXPECT_TRUE(TqnTest::near(door->doorDeviation()->right, -50, 1e-6));
}

// ---------------------------------------------------------------- result storage

TEST(DoorProcessing, TheStoredResultSavesAndLoadsWithItsContours)
{
    auto door = usualDoor([](OpeningInterior& d, Measured&) {
        d.panel()->present = 1;
        d.panel()->height = 300;
        d.setTopReveal(2);
    });
    // Agreement is needed here: the panel starts at about 1700 and the hinge at 1800 lies above
    // that, which raises a question. With a policy that declines, the run would end before
    // anything could be stored.
    RecordingApprove yes(true);
    OpeningProcessor processor(yes);
    LibDefs library;
    ASSERT_TRUE(runDoorFrame(processor, *door, library).processed) << processor.message().toStdString();
    ASSERT_TRUE(processor.storeResult(*door)) << processor.message().toStdString();
    EXPECT_TRUE(door->storedPlaneTrf());
    const MsrDataModel& model = door->model();
    ASSERT_NE(model.layers()[0][0].contour(), nullptr);
    // The stored contour is the processed leaf rather than the measured outline, so its element
    // count has to match the active list, not the eleven measured points. Layer 2 receives the
    // panel.
    EXPECT_EQ(model.layers()[0][0].contour()->elementCount(), processor.list(ListActive).count());
    ASSERT_NE(model.layers()[2][0].contour(), nullptr);
    EXPECT_EQ(model.layers()[0].planeMode(), 5);
    EXPECT_EQ(model.layers()[OpeningLayerHinges].count(), 2);
    EXPECT_NE(model.layers()[OpeningLayerHinges][1].contour(), nullptr);

    TqnTest::TempDir dir;
    const QString path = QString::fromStdString(dir.file("door.tqno").string());
    QString error;
    ASSERT_TRUE(writeDoorOpening(*door, path, &error)) << error.toStdString();
    std::FILE* f = std::fopen(dir.file("door.tqno").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    const std::unique_ptr<OpeningInterior> back = loadOpeningInterior(f);
    // Closed before the result is tested, because a failing ASSERT leaves the function at once and
    // the file would stay open.
    std::fclose(f);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->storedPlaneTrf());
    ASSERT_NE(back->blank(), nullptr);
    // The blank and the deviations must come back equal to those of the door in memory, not merely
    // be present.
    EXPECT_EQ(back->blank()->compareTo(*door->blank()), 0);
    EXPECT_EQ(back->doorDeviation()->compare(*door->doorDeviation()), 0);
    for (int32_t layer : { 0, 2 }) {
        const Ulv::Contour* stored = back->model().layers()[layer][0].contour();
        ASSERT_NE(stored, nullptr) << layer;
        EXPECT_EQ(stored->elementCount(), model.layers()[layer][0].contour()->elementCount());
    }
    // A job holding it stores and loads; the measurement alone as a ".tqn8".
    Project project;
    // The project gets a clone, since the loaded door is still needed below for the measurement
    // bytes and the transform.
    project.appendOpening(back->clone());
    ASSERT_TRUE(storeDoorFile(QString::fromStdString(dir.file("job.tqnp").string()), project, &error));
    auto job = loadProjectFile(QString::fromStdString(dir.file("job.tqnp").string()), &error);
    ASSERT_TRUE(job) << error.toStdString();
    EXPECT_NE(job->opening(0)->model().layers()[0][0].contour(), nullptr);
    const QByteArray measurement = writeDoorBytes(back->model(), &error);
    ASSERT_FALSE(measurement.isEmpty());
    // A second transform now takes the plane as stored.
    Ulv::Trf3 again;
    EXPECT_TRUE(back->openingTransform(again));

    OpeningPrehung prehung;
    // A kind of opening that cannot be stored must be refused without side effects: a message is
    // set, and the opening is not marked as having a stored plane.
    EXPECT_FALSE(processor.storeResult(prehung));
    EXPECT_EQ(processor.message().toStdString(), "Cannot store this opening type.");
    EXPECT_FALSE(prehung.storedPlaneTrf());
}

} // namespace door_processing_test
} // namespace
