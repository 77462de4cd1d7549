// The door point list on plain outlines: corner reconstruction, the corner and
// order checks, boxes and heights, the upright frame, storing into a
// measurement, the rectangle tolerance, offsets, reveals, the panel and
// double-door splits and snapping, each message with the input that triggers it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "DoorMeasuring.h"
#include "base/Exceptions.h"
#include "base/geometry/Contour.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/doors/PointList.h"
#include "testsupport/TestSupport.h"

namespace {
namespace door_point_list_test {

using namespace TqnSD;
using Ulv::Vec2;

// Takes the points by value so that a braced list or the result of door() can be moved into the
// list without another copy. The second argument stays null for the lists made here, so the checks
// rest on the coordinates alone.
PointList listOf(std::vector<Vec2> points)
{
    return PointList(std::move(points), nullptr);
}

// A clean 900 x 2000 door contour with a point on every side.
std::vector<Vec2> door()
{
    // Runs clockwise from the lower-left corner, as the order checks demand. The corners have
    // indexes 0, 2, 4 and 6, with the side midpoints between them. Later tests use these numbers
    // directly, so inserting a point here shifts their expectations.
    return { { 0, 0 }, { 0, 1000 }, { 0, 2000 }, { 450, 2000 }, { 900, 2000 }, { 900, 1000 }, { 900, 0 }, { 450, 0 } };
}

// Eight points two per corner, starting on the bottom next to the lower left.
std::vector<Vec2> cutCorners()
{
    // The sides are the same 900 x 2000 lines as in door(), but no point lies on a corner. Each
    // corner must come from extending two sides: x = 0 through points 1 and 2 meets y = 0 through
    // points 0 and 7 in (0, 0).
    return { { 20, 0 }, { 0, 20 }, { 0, 1980 }, { 20, 2000 }, { 880, 2000 }, { 900, 1980 }, { 900, 20 }, { 880, 0 } };
}

// ---------------------------------------------------------------- corners

TEST(DoorPointList, EightCutCornerPointsBecomeTheFourCorners)
{
    PointList list = listOf(cutCorners());
    // findCorners works in place: on success the eight measured points are gone and the list holds
    // the four intersections, clockwise from the lower left, ready for checkPointOrder.
    ASSERT_TRUE(list.findCorners()) << list.message().toStdString();
    ASSERT_EQ(list.count(), 4);
    const Vec2 expected[4] = { { 0, 0 }, { 0, 2000 }, { 900, 2000 }, { 900, 0 } };
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(TqnTest::near(list[i].x, expected[i].x, 1e-9)) << i;
        EXPECT_TRUE(TqnTest::near(list[i].y, expected[i].y, 1e-9)) << i;
    }
    EXPECT_TRUE(list.checkPointOrder());
}

TEST(DoorPointList, CandidatesPreferTheLowerIndexAndIgnoreFarPoints)
{
    // Two points at the same distance from the lower-left box corner on the bottom.
    PointList list = listOf(
        { { 10, 0 }, { 0, 10 }, { 0, 90 }, { 10, 100 }, { 90, 100 }, { 100, 90 }, { 100, 10 }, { 90, 0 }, { 10, 0 } });
    // The result holds two indexes per corner. Points 0 and 8 are both (10, 0), equally near the
    // lower-left corner, and the lower index must win. The last entry belongs to the lower-right
    // corner and names point 6, (100, 10), on the right side.
    const std::vector<int32_t> c = list.cornerCandidates();
    ASSERT_EQ(c.size(), 8u);
    EXPECT_EQ(c[0], 0);
    EXPECT_EQ(c[1], 1);
    EXPECT_EQ(c[7], 6);
    PointList far = listOf({ { 0, 0 }, { 0, 20000 }, { 20000, 20000 }, { 20000, 0 }, { 10000, 10000 } });
    // Both a full set and an empty one are accepted at this size; what is ruled out is a partly
    // filled result, which a caller could not index by corner.
    EXPECT_TRUE(far.cornerCandidates().size() == 8u || far.cornerCandidates().empty());
    // The bounding box has its lower-right corner at (30000, 0), and the nearest points are 30000
    // away. One corner without a candidate empties the whole result, although the other three have
    // exact points.
    PointList huge = listOf({ { 0, 0 }, { 0, 30000 }, { 30000, 30000 } });
    EXPECT_TRUE(huge.cornerCandidates().empty()); // the lower-right corner has no point within reach
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores
// and must be unique within its suite.
struct MessageRow {
    const char* name;
    std::vector<Vec2> points;
    const char* message;
};

class CornerMessages : public ::testing::TestWithParam<MessageRow> { };

// The message is compared in full, so a row also fails when a different corner or a later check is
// the one reported.
TEST_P(CornerMessages, FindCornersNamesTheFirstFault)
{
    PointList list = listOf(GetParam().points);
    EXPECT_FALSE(list.findCorners());
    EXPECT_EQ(list.message().toStdString(), GetParam().message);
}

// The second row puts (500, 0.5) between the two points of the lower-left corner, which then have
// indexes 0 and 2 and no longer follow each other. The third does the same at the upper left with
// (0, 1000), leaving indexes 2 and 4.
INSTANTIATE_TEST_SUITE_P(DoorPointList, CornerMessages,
    ::testing::Values(MessageRow { "too_few_points", { { 0, 0 }, { 0, 10 } }, "Could not find the corners." },
        MessageRow { "lower_left_not_neighbours",
            { { 20, 0 }, { 500, 0.5 }, { 0, 20 }, { 0, 1980 }, { 20, 2000 }, { 880, 2000 }, { 900, 1980 }, { 900, 20 },
                { 880, 0 } },
            "Cannot find the lower left corner." },
        MessageRow { "upper_left_not_neighbours",
            { { 20, 0 }, { 0, 20 }, { 0, 1980 }, { 0, 1000 }, { 20, 2000 }, { 880, 2000 }, { 900, 1980 }, { 900, 20 },
                { 880, 0 } },
            "Cannot find the upper left corner." }),
    [](const ::testing::TestParamInfo<MessageRow>& row) { return std::string(row.param.name); });

class PrologueMessages : public ::testing::TestWithParam<MessageRow> { };

// Five operations must refuse a bad contour with the same message, before any result of their own.
// A new list is built for each round, so a message left by one operation cannot make the next one
// pass.
TEST_P(PrologueMessages, EveryContourOperationStopsWithIt)
{
    for (int op = 0; op < 5; ++op) {
        PointList list = listOf(GetParam().points);
        Ulv::Rect_Ax box;
        Ulv::Trf3 t;
        bool ok = true;
        switch (op) {
        case 0:
            ok = list.checkPointOrder();
            break;
        case 1:
            ok = list.innerRect(box);
            break;
        case 2:
            ok = list.uprightTransform(t);
            break;
        case 3:
            ok = list.applyReveals(1, 1, 1, 1);
            break;
        default:
            // The three tolerances must not be negative here, because a negative one switches the
            // check off and even a bad contour would pass. The last -1 means no split.
            ok = list.checkRectTolerance(1, 1, 1, -1);
            break;
        }
        EXPECT_FALSE(ok) << op;
        EXPECT_EQ(list.message().toStdString(), GetParam().message) << op;
    }
}

// The first row starts along the bottom instead of up the left side. The second is clockwise but
// begins at (450, 0), with the lower-left corner only second. The third has its highest point at
// (10, 1000) and no top side, so four corners cannot be told apart.
INSTANTIATE_TEST_SUITE_P(DoorPointList, PrologueMessages,
    ::testing::Values(MessageRow { "counter_clockwise", { { 0, 0 }, { 900, 0 }, { 900, 2000 }, { 0, 2000 } },
                          "Contour points not clockwise around the door." },
        MessageRow { "starts_on_the_bottom", { { 450, 0 }, { 0, 0 }, { 0, 2000 }, { 900, 2000 }, { 900, 0 } },
            "First contour point not at the bottomleft." },
        MessageRow { "a_wedge", { { 0, 0 }, { 10, 1000 }, { 20, 0 }, { -5, 1 } }, "Outer contour not rectangular." }),
    [](const ::testing::TestParamInfo<MessageRow>& row) { return std::string(row.param.name); });

TEST(DoorPointList, APointGoingBackAlongTheTopIsNamedByItsNumber)
{
    // The top runs 0, 450, 300, 900: the step from 450 back to 300 breaks the left-to-right order.
    // Messages count from 1, so the point at index 3 is reported as 4.
    PointList list
        = listOf({ { 0, 0 }, { 0, 2000 }, { 450, 2000 }, { 300, 2000 }, { 900, 2000 }, { 900, 0 }, { 450, 0 } });
    EXPECT_FALSE(list.checkPointOrder());
    EXPECT_EQ(list.message().toStdString(), "Contour point: 4 not in the right order.");
}

TEST(DoorPointList, BoxesHeightsAndTheUprightFrame)
{
    // A leaning, out-of-square frame: lower-right corner 10 higher.
    PointList list = listOf(
        { { 0, 0 }, { 0, 1000 }, { 5, 2000 }, { 450, 2001 }, { 900, 1995 }, { 902, 1000 }, { 900, 10 }, { 450, 7 } });
    Ulv::Rect_Ax inner;
    // The inner rectangle takes the innermost value of each side. On the left x is 0, 0 and 5,
    // giving 5; on the right 900, 902 and 900, giving 900.
    ASSERT_TRUE(list.innerRect(inner));
    EXPECT_EQ(inner.minCorner.x, 5); // the largest x of the left side
    EXPECT_EQ(inner.maxCorner.y, 1995); // the lowest top point
    EXPECT_EQ(inner.maxCorner.x, 900);
    EXPECT_EQ(inner.minCorner.y, 10); // only the two lower corners count
    // The height is measured between the straight lines joining the corners, not along the
    // measured midpoints. At x = 450 the top line from (5, 2000) to (900, 1995) is at about
    // 1997.51 and the bottom line from (0, 0) to (900, 10) is at 5, so the result is about
    // 1992.51. The points at 2001 and 7 have no influence.
    EXPECT_TRUE(TqnTest::near(list.heightAt(450), (2000 + (450 - 5) * (-5.0 / 895)) - 5, 1e-9));
    std::array<double, 4> h {};
    ASSERT_TRUE(list.cornerHeights(h));
    EXPECT_EQ(h[3], 10);
    Ulv::Trf3 t;
    // uprightTransform only computes the frame and leaves the points alone; transform applies it.
    // Afterwards the bounding box, not necessarily the first point, starts at the origin.
    ASSERT_TRUE(list.uprightTransform(t));
    list.transform(t);
    const Ulv::Rect_Ax box = list.boundingBox();
    EXPECT_TRUE(TqnTest::near(box.minCorner.x, 0, 1e-9));
    EXPECT_TRUE(TqnTest::near(box.minCorner.y, 0, 1e-9));
    // Levelling gives both lower corners and the bottom point between them one common y, so the
    // values are compared exactly rather than within a tolerance.
    ASSERT_TRUE(list.levelBottom());
    EXPECT_EQ(list[0].y, list[6].y);
    EXPECT_EQ(list[7].y, list[6].y);
}

TEST(DoorPointList, IndexAccessIsCheckedAndHalvesSplitDown)
{
    PointList list = listOf(door());
    // With eight points, 8 is the first index past the end. Indexes are signed, so -1 has to be
    // caught as well and must not wrap around to a large position.
    EXPECT_THROW(list[8], Ulv::IndexOutOfBoundsException);
    EXPECT_THROW(list[-1], Ulv::IndexOutOfBoundsException);
    PointList seven = listOf({ { 0, 0 }, { 1, 1 }, { 2, 2 }, { 3, 3 }, { 4, 4 }, { 5, 5 }, { 6, 6 } });
    PointList a, b;
    // An odd count is rounded down for the first half: seven points give 3 and 4, and the second
    // half begins with the fourth point.
    seven.splitHalves(a, b);
    EXPECT_EQ(a.count(), 3);
    EXPECT_EQ(b.count(), 4);
    EXPECT_EQ(b[0].x, 3);
}

TEST(DoorPointList, StoredIntoAMeasurement)
{
    auto opening = DoorMeasuring::newOpening<OpeningInterior>();
    MsrLayer& contourLayer = opening->model().layers()[0];
    // One point makes no contour, so the object is left without one instead of getting an empty or
    // degenerate contour. Two points are the smallest list that is stored.
    listOf({ { 5, 5 } }).storeContour(contourLayer[0]);
    EXPECT_EQ(contourLayer[0].contour(), nullptr);
    listOf({ { 0, 0 }, { 10, 0 } }).storeContour(contourLayer[0]);
    ASSERT_NE(contourLayer[0].contour(), nullptr);
    EXPECT_EQ(contourLayer[0].contour()->elementCount(), 2);
    // Storing again replaces the two-element contour instead of adding to it. Eight points give
    // eight elements, the last one running from (450, 0) back to (0, 0).
    listOf(door()).storeContour(contourLayer[0]);
    EXPECT_EQ(contourLayer[0].contour()->elementCount(), 8);
    EXPECT_TRUE(contourLayer[0].contour()->isClosed());

    MsrLayer& hinges = opening->model().layers()[OpeningLayerHinges];
    opening->addHingePoint(Ulv::Vec3(0, 0, 0));
    opening->addHingePoint(Ulv::Vec3(0, 1, 0));
    // Two hinges were measured but five points are stored, so the layer must grow to five objects
    // with a one-element contour each. The added ones have no measured point behind them, which
    // isContourOnly reports.
    const MsrPen* pen = listOf({ { 0, 1 }, { 0, 2 }, { 0, 3 }, { 0, 4 }, { 0, 5 } }).storePoints(hinges);
    EXPECT_NE(pen, nullptr);
    ASSERT_EQ(hinges.count(), 5);
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(hinges[i].contour(), nullptr);
        EXPECT_EQ(hinges[i].contour()->elementCount(), 1);
    }
    EXPECT_TRUE(hinges[4].isContourOnly());
    // This layer was made on its own and belongs to no model. Storing into it must throw, where
    // the call above on a model's layer returns a pen.
    MsrLayer detached(u"alone");
    EXPECT_THROW(listOf(door()).storePoints(detached), Ulv::NullPointerException);
}

// ---------------------------------------------------------------- tolerance

struct ToleranceRow {
    const char* name;
    std::vector<Vec2> points;
    // The limit a applies to the left edge, b to the bottom and c to the top, as the rows with one
    // smaller value show. The split is an x position along the top, and -1 judges the top as one
    // piece.
    double a, b, c, split;
    const char* message; // empty: passes
};

class RectTolerance : public ::testing::TestWithParam<ToleranceRow> { };

TEST_P(RectTolerance, ReportsTheWorstPointBeyondItsSide)
{
    const ToleranceRow& row = GetParam();
    PointList list = listOf(row.points);
    const bool passed = list.checkRectTolerance(row.a, row.b, row.c, row.split);
    EXPECT_EQ(passed, std::string(row.message).empty());
    EXPECT_EQ(list.message().toStdString(), row.message);
}

// A deviation equal to the limit passes: 3 against 3 is accepted, 4 is reported. With equal
// deviations of 6 on the left and right, the left is named. In the stepped top, the points left of
// 450 lie at 2000 and those right of it at 2010, so each half is level by itself; without the
// split, point 2 is 10 below the upper level.
INSTANTIATE_TEST_SUITE_P(DoorPointList, RectTolerance,
    ::testing::Values(ToleranceRow { "clean_door_passes", door(), 0, 0, 0, -1, "" },
        ToleranceRow { "negative_tolerance_is_off_even_for_a_bad_contour",
            { { 0, 0 }, { 900, 0 }, { 900, 2000 }, { 0, 2000 } }, -1, 0, 0, -1, "" },
        ToleranceRow { "left_bulge", { { 0, 0 }, { 4, 1000 }, { 0, 2000 }, { 900, 2000 }, { 900, 0 } }, 3, 3, 3, -1,
            "Contour point: 2 too far from left edge.<br>Deviation is <b>4</b>, Maximum is 3." },
        ToleranceRow { "exactly_at_the_tolerance_passes",
            { { 0, 0 }, { 3, 1000 }, { 0, 2000 }, { 900, 2000 }, { 900, 0 } }, 3, 3, 3, -1, "" },
        ToleranceRow { "top_dip_against_its_own_tolerance",
            { { 0, 0 }, { 0, 2000 }, { 450, 1994 }, { 900, 2000 }, { 900, 0 } }, 10, 10, 5, -1,
            "Contour point: 3 too far from top edge.<br>Deviation is <b>6</b>, Maximum is 5." },
        ToleranceRow { "bottom_hump", { { 0, 0 }, { 0, 2000 }, { 900, 2000 }, { 900, 0 }, { 450, 8 } }, 10, 5, 10, -1,
            "Contour point: 5 too far from bottom edge.<br>Deviation is <b>8</b>, Maximum is 5." },
        ToleranceRow { "equal_deviations_report_the_left_first",
            { { 0, 0 }, { 6, 1000 }, { 0, 2000 }, { 900, 2000 }, { 894, 1000 }, { 900, 0 } }, 5, 5, 5, -1,
            "Contour point: 2 too far from left edge.<br>Deviation is <b>6</b>, Maximum is 5." },
        ToleranceRow { "level_top_with_a_split_is_like_without", door(), 0, 0, 0, 450, "" },
        ToleranceRow { "split_judges_each_half_against_its_level",
            { { 0, 0 }, { 0, 2000 }, { 400, 2000 }, { 500, 2010 }, { 900, 2010 }, { 900, 0 }, { 440, 0 } }, 6, 6, 6,
            450, "" },
        ToleranceRow { "without_the_split_the_step_fails",
            { { 0, 0 }, { 0, 2000 }, { 400, 2000 }, { 500, 2010 }, { 900, 2010 }, { 900, 0 }, { 440, 0 } }, 6, 6, 6, -1,
            "Contour point: 2 too far from top edge.<br>Deviation is <b>10</b>, Maximum is 6." }),
    [](const ::testing::TestParamInfo<ToleranceRow>& row) { return std::string(row.param.name); });

TEST(DoorPointList, ASplitLeftOfTheUpperLeftCornerCannotBeEvaluated)
{
    PointList list = listOf({ { 0, 0 }, { 50, 2000 }, { 900, 2000 }, { 900, 0 } });
    // The top starts at x = 50, so a split at 20 has no top point to its left. This shows up as an
    // exception, not as a false result with a message, and callers have to be ready for it.
    EXPECT_THROW(list.checkRectTolerance(1, 1, 1, 20), Ulv::IndexOutOfBoundsException);
}

// ---------------------------------------------------------------- offsets, reveals, cuts

TEST(DoorPointList, OffsetMovesEverySideOutwardByTheAbsoluteDistance)
{
    PointList list = listOf(door());
    // The sign of the distance is ignored: -2 moves the sides outward just as 2 would, and the box
    // grows from 900 x 2000 to 904 x 2004.
    ASSERT_TRUE(list.offsetOutward(-2));
    const Ulv::Rect_Ax box = list.boundingBox();
    EXPECT_EQ(box.minCorner.x, -2);
    EXPECT_EQ(box.minCorner.y, -2);
    EXPECT_EQ(box.maxCorner.x, 902);
    EXPECT_EQ(box.maxCorner.y, 2002);
    EXPECT_EQ(list[2].x, -2); // the upper-left corner moves along both its sides
    EXPECT_EQ(list[2].y, 2002);
}

struct RevealRow {
    const char* name;
    double left, top, right, floor;
    const char* message;
};

class Reveals : public ::testing::TestWithParam<RevealRow> { };

TEST_P(Reveals, RefuseHalfTheOpening)
{
    PointList list = listOf(door());
    const RevealRow& row = GetParam();
    // The result and the message must agree: an accepted set of reveals leaves the message empty,
    // and a refused one says which side is too large.
    EXPECT_EQ(list.applyReveals(row.left, row.top, row.right, row.floor), std::string(row.message).empty());
    EXPECT_EQ(list.message().toStdString(), row.message);
}

// Exactly half is already refused: 450 of a width of 900 and 1000 of a height of 2000. The first
// row shows that four reveals at once are accepted while they stay small.
INSTANTIATE_TEST_SUITE_P(DoorPointList, Reveals,
    ::testing::Values(RevealRow { "small_reveals", 3, 4, 3, 10, "" },
        RevealRow { "left_half_width", 450, 0, 0, 0, "Left reveal is more than half the opening width." },
        RevealRow { "right_half_width", 0, 0, 450, 0, "Right reveal is more than half the opening width." },
        RevealRow { "top_half_height", 0, 1000, 0, 0, "Top reveal is more than half the opening height." },
        RevealRow { "floor_half_height", 0, 0, 0, 1000, "Floor reveal is more than half the opening height." }),
    [](const ::testing::TestParamInfo<RevealRow>& row) { return std::string(row.param.name); });

TEST(DoorPointList, RevealsDropPointsNearTheNewCorners)
{
    PointList list = listOf({ { 0, 0 }, { 0, 1000 }, { 0, 2000 }, { 900, 2000 }, { 900, 0 }, { 450, 0 }, { 6, 0 } });
    // The left side moves from x = 0 to x = 3, so the new corner is (3, 0) and the point (6, 0) is
    // now a mere 3 mm away. Keeping it would leave a tiny edge beside the corner; dropping it
    // takes the seven points to six.
    ASSERT_TRUE(list.applyReveals(3, 0, 0, 0));
    // The bottom point 3 mm right of the new lower-left corner is gone.
    ASSERT_EQ(list.count(), 6);
    EXPECT_EQ(list[5].x, 450);
    EXPECT_EQ(list[0].x, 3);
}

TEST(DoorPointList, ACutCloseToASidePointReplacesIt)
{
    PointList list = listOf(door());
    // The first three are the corner indexes of door(). The two results start at -1, so if the cut
    // failed to set them, the checked access below would throw instead of reading a wrong point.
    int32_t ul = 2, ur = 4, lr = 6, left = -1, right = -1;
    ASSERT_TRUE(list.cutAtHeight(0, ul, ur, lr, 1003, left, right));
    EXPECT_EQ(list[left].y, 1003);
    EXPECT_EQ(list[left].x, 0);
    EXPECT_EQ(list.count(), 8); // both side points at 1000 merged into the crossings
    EXPECT_EQ(list[right].x, 900);
}

struct PanelRow {
    const char* name;
    double height, offset, topReveal, floor;
    const char* message;
};

class PanelSplit : public ::testing::TestWithParam<PanelRow> { };

TEST_P(PanelSplit, ChecksItsValues)
{
    PointList list = listOf(door());
    PointList panel;
    const PanelRow& row = GetParam();
    // The first three values describe the panel and the last is the floor. As with the reveals,
    // success and an empty message have to go together.
    EXPECT_EQ(
        list.splitPanel(row.height, row.offset, row.topReveal, row.floor, panel), std::string(row.message).empty());
    EXPECT_EQ(list.message().toStdString(), row.message);
}

// The height limits are tested from both sides: 20 passes and 19.9 does not, while 1990 would
// leave only 10 mm of a 2000 opening below the panel. An offset of 300 at height 300 is still
// accepted, 301 is not. Numbers appear in the messages without trailing zeros.
INSTANTIATE_TEST_SUITE_P(DoorPointList, PanelSplit,
    ::testing::Values(PanelRow { "height_20_passes", 20, 0, 0, 0, "" },
        PanelRow { "offset_equal_to_height_passes", 300, 300, 10, 0, "" },
        PanelRow { "negative_offset", 300, -1, 0, 0, "Panel offset must not be negative." },
        PanelRow { "offset_above_height", 300, 301, 0, 0, "Panel offset must be less than panel height." },
        PanelRow { "too_low", 19.9, 0, 0, 0, "Panel height (19.9) is too low." },
        PanelRow { "too_high", 1990, 0, 0, 0, "Panel height (1990) is too high." }),
    [](const ::testing::TestParamInfo<PanelRow>& row) { return std::string(row.param.name); });

TEST(DoorPointList, APanelIsCutOffTheTop)
{
    PointList list = listOf(door());
    PointList panel;
    ASSERT_TRUE(list.splitPanel(400, 10, 5, 0, panel));
    // Panel from y1 = 2000 - 5 - 400 up; the door below y1 + 10.
    const Ulv::Rect_Ax p = panel.boundingBox();
    EXPECT_EQ(p.minCorner.y, 1595);
    // The top reveal lowers the cut but not the panel's own top edge, which stays at 2000. The
    // panel is therefore 405 high here, not 400.
    EXPECT_EQ(p.maxCorner.y, 2000);
    EXPECT_EQ(panel[0].x, 0);
    const Ulv::Rect_Ax d = list.boundingBox();
    // The offset of 10 raises the door's top from 1595 to 1605, so the two contours overlap by 10
    // mm. The original list is shortened to the door part in place.
    EXPECT_EQ(d.maxCorner.y, 1605);
    EXPECT_EQ(d.minCorner.y, 0);
    // Both parts must again run clockwise from their lower-left corner, because the operations
    // that follow check this order before they work.
    EXPECT_TRUE(list.checkPointOrder());
    EXPECT_TRUE(panel.checkPointOrder());
}

struct SplitRow {
    const char* name;
    double x;
    const char* message;
};

class DoubleSplit : public ::testing::TestWithParam<SplitRow> { };

TEST_P(DoubleSplit, KeepsBothLeavesWide)
{
    PointList list = listOf(door());
    PointList left, right;
    EXPECT_EQ(list.splitDoubleDoor(GetParam().x, left, right), std::string(GetParam().message).empty());
    EXPECT_EQ(list.message().toStdString(), GetParam().message);
}

// Both leaves need at least 100 mm. On a 900 wide door the split may thus lie from 100 to 800,
// both ends included; 99.9 and 800.5 fall just outside.
INSTANTIATE_TEST_SUITE_P(DoorPointList, DoubleSplit,
    ::testing::Values(SplitRow { "split_at_100", 100, "" }, SplitRow { "split_100_inside_the_right", 800, "" },
        SplitRow { "too_low", 99.9, "Double door split value (99.9) is too low." },
        SplitRow { "too_high", 800.5, "Double door split value (800.5) is too high." }),
    [](const ::testing::TestParamInfo<SplitRow>& row) { return std::string(row.param.name); });

TEST(DoorPointList, TheSplitMakesTwoClockwiseLeaves)
{
    PointList list = listOf(door());
    PointList left, right;
    ASSERT_TRUE(list.splitDoubleDoor(452, left, right));
    // The top point at 450 lies within 5 mm: it moves onto the split line.
    EXPECT_EQ(left.count(), 5);
    EXPECT_EQ(left[3].x, 452);
    EXPECT_EQ(left[3].y, 2000);
    EXPECT_EQ(right[0].x, 452);
    EXPECT_EQ(right[0].y, 0);
    EXPECT_TRUE(left.checkPointOrder()) << left.message().toStdString();
    EXPECT_TRUE(right.checkPointOrder()) << right.message().toStdString();
    EXPECT_EQ(right.boundingBox().maxCorner.x, 900);
}

TEST(DoorPointList, MarksSnapOntoAnEdgeWithinTheDistance)
{
    PointList leaf = listOf(door());
    PointList marks = listOf({ { 80, 1500 }, { -10, 300 } });
    // Starts at 7 to prove that a successful snap sets it to -1. A mark outside the leaf, such as
    // the one at x = -10, is pulled onto the edge as well, with its height kept.
    int32_t index = 7;
    ASSERT_TRUE(leaf.snapToLeftEdge(marks, 100, index));
    EXPECT_EQ(index, -1);
    EXPECT_EQ(marks[0].x, 0);
    EXPECT_EQ(marks[0].y, 1500);
    PointList far = listOf({ { 5, 100 }, { 150, 1500 } });
    // The first mark is 5 mm from the edge and fits; the second is 150 mm away with 100 allowed.
    // The index returned is that of the offending mark, counted from 0.
    EXPECT_FALSE(leaf.snapToLeftEdge(far, 100, index));
    EXPECT_EQ(index, 1);
    PointList above = listOf({ { 10, 2500 } }); // its foot lies on no side: it stays
    EXPECT_TRUE(leaf.snapToRightEdge(above, 100, index));
    EXPECT_EQ(above[0].x, 10);
    PointList bad = listOf({ { 0, 0 }, { 900, 0 }, { 900, 2000 }, { 0, 2000 } });
    // Here the leaf is at fault and no mark is, so the index is -1 although the call fails. The
    // reason is left in the marks' message, which is where a caller has to look.
    EXPECT_FALSE(bad.snapToLeftEdge(marks, 100, index));
    EXPECT_EQ(index, -1);
    EXPECT_EQ(marks.message().toStdString(), "Contour points not clockwise around the door.");
}

} // namespace door_point_list_test
} // namespace
