// Frame check on plain points: plane deviations against numpy, the pass/fail
// rule with the approval policy, and the corner recognition of door contours.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/text/Units.h"
#include "measurement/doors/FrameCheck.h"
#include "testsupport/TestSupport.h"

#include "FrameCheckSupport.h"

namespace {
namespace frame_check_test {

using namespace TqnSD;
using Ulv::Vec3;

namespace {

using FrameCheckTest::numbers;
using FrameCheckTest::RecordingApprove;

// Rotates and moves a frame so that the plane is not axis-aligned.
std::vector<Vec3> placed(const std::vector<Vec3>& local)
{
    // Turns first by a in x and z, then by b in y and z, where the second turn needs z1 from the
    // first. Turning and shifting keep all distances, so the deviations from the plane stay those
    // of the flat input.
    const double a = 0.3, b = -0.7;
    std::vector<Vec3> out;
    for (const Vec3& p : local) {
        const double x1 = p.x * std::cos(a) - p.z * std::sin(a);
        const double z1 = p.x * std::sin(a) + p.z * std::cos(a);
        const double y2 = p.y * std::cos(b) - z1 * std::sin(b);
        const double z2 = p.y * std::sin(b) + z1 * std::cos(b);
        out.emplace_back(x1 + 120.0, y2 - 40.0, z2 + 950.0);
    }
    return out;
}

// Four corners in the plane z = 0 and a fifth point exactly above their middle. This symmetry
// keeps the fitted plane level, which makes the deviations easy to work out by hand.
std::vector<Vec3> rectangleWithCentre(double centreOffset)
{
    return { { 0, 0, 0 }, { 0, 2000, 0 }, { 1000, 2000, 0 }, { 1000, 0, 0 }, { 500, 1000, centreOffset } };
}

} // namespace

struct FrameCountRow {
    const char* name;
    int points;
    bool plane;
};

class FramePointCounts : public ::testing::TestWithParam<FrameCountRow> { };

TEST_P(FramePointCounts, FewerThanFourPointsNeverPass)
{
    const FrameCountRow& row = GetParam();
    std::vector<Vec3> pts;
    // The points for i = 0, 1 and 2 are (0, 0), (100, 50) and (200, 100), all on one line. The
    // fourth, (0, 150), is the first to leave it, so from four points on there is a plane to fit.
    for (int i = 0; i < row.points; ++i)
        pts.emplace_back(100.0 * (i % 3), 50.0 * i, 0.0);
    const auto dev = frameDeviations(pts, false);
    EXPECT_EQ(dev.has_value(), row.plane);
    if (dev) {
        EXPECT_EQ(dev->size(), static_cast<size_t>(row.points));
    }
    RecordingApprove never(false);
    const FrameCheckResult r = checkFrame(pts, 5.0, false, never);
    EXPECT_EQ(r.accepted(), row.plane);
    EXPECT_EQ(r.status, row.plane ? FrameCheckStatus::Passed : FrameCheckStatus::NotEnoughPoints);
    // Too few points also put the question to the approval policy, once; a frame that passes never
    // does.
    EXPECT_EQ(never.calls, row.plane ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(FrameCheck, FramePointCounts,
    ::testing::Values(FrameCountRow { "none", 0, false }, FrameCountRow { "one", 1, false },
        FrameCountRow { "three", 3, false }, FrameCountRow { "four", 4, true }, FrameCountRow { "five", 5, true },
        FrameCountRow { "twelve", 12, true }),
    [](const ::testing::TestParamInfo<FrameCountRow>& row) { return std::string(row.param.name); });

TEST(FrameCheck, PointsOnOnePlanePassAnyTolerance)
{
    const std::vector<Vec3> pts
        = placed({ { 0, 0, 0 }, { 0, 2000, 0 }, { 900, 2000, 0 }, { 900, 0, 0 }, { 450, 700, 0 } });
    const auto dev = frameDeviations(pts, false);
    ASSERT_TRUE(dev);
    for (double d : *dev)
        EXPECT_LT(std::fabs(d), 1e-9);
    OpeningProcApproveNone never;
    // Turned coordinates carry rounding noise, so a tolerance of 0.0 must still let through
    // deviations as tiny as those allowed above.
    EXPECT_TRUE(checkFrame(pts, 0.0, false, never).accepted());
}

TEST(FrameCheck, CentrePointOffThePlane)
{
    const auto dev = frameDeviations(rectangleWithCentre(7.0), false);
    ASSERT_TRUE(dev);
    ASSERT_EQ(dev->size(), 5u);
    // The level plane lies at the mean height, 7 / 5 = 1.4. Each corner is therefore 1.4 away from
    // it and the centre point 7 - 1.4 = 5.6.
    for (int i = 0; i < 4; ++i)
        TQN_EXPECT_NEAR(std::fabs((*dev)[i]), 1.4, 1e-9);
    TQN_EXPECT_NEAR(std::fabs((*dev)[4]), 5.6, 1e-9);
    // The corners lie on the opposite side of the plane from the centre point.
    EXPECT_LT((*dev)[0] * (*dev)[4], 0.0);

    // The largest deviation of 5.6 exceeds the tolerance of 5.0, so the policy is asked exactly
    // once, and its refusal leaves the frame not accepted.
    RecordingApprove never(false);
    const FrameCheckResult r = checkFrame(rectangleWithCentre(7.0), 5.0, false, never);
    EXPECT_EQ(r.status, FrameCheckStatus::Failed);
    EXPECT_FALSE(r.accepted());
    TQN_EXPECT_NEAR(r.maxDeviation, 5.6, 1e-9);
    EXPECT_EQ(never.calls, 1);
    EXPECT_EQ(never.lastTitle, QStringLiteral("Frame Check"));
    // Both lengths go through the same formatting function as the message itself, so the
    // comparison does not depend on how lengths are displayed.
    const QString expected = QStringLiteral("Not all frame check points are within tolerance.<br>Maximum deviation is "
                                            "<b>%1</b>, tolerance is %2.<br>Approve anyway?")
                                 .arg(Tqn::formatLength(r.maxDeviation), Tqn::formatLength(5.0));
    EXPECT_EQ(never.lastText, expected);

    RecordingApprove yes(true);
    const FrameCheckResult approved = checkFrame(rectangleWithCentre(7.0), 5.0, false, yes);
    // An approval does not change the status, which still reads Failed. Code that wants to know
    // whether it may go on has to ask accepted() and not compare the status.
    EXPECT_EQ(approved.status, FrameCheckStatus::Failed);
    EXPECT_TRUE(approved.accepted());

    RecordingApprove unused(false);
    // A tolerance just above 5.6 passes without any question, so the refusing policy is never
    // called.
    EXPECT_TRUE(checkFrame(rectangleWithCentre(7.0), 5.6 + 1e-9, false, unused).accepted());
    EXPECT_EQ(unused.calls, 0);
}

TEST(FrameCheck, MirroringAndTheSideOfTheCentroidTurnTheSigns)
{
    const auto plain = frameDeviations(rectangleWithCentre(7.0), false);
    const auto mirrored = frameDeviations(rectangleWithCentre(7.0), true);
    ASSERT_TRUE(plain && mirrored);
    // Mirroring changes only the sign of each deviation, never its size, so it cannot alter
    // whether a frame passes.
    for (size_t i = 0; i < plain->size(); ++i)
        EXPECT_DOUBLE_EQ((*plain)[i], -(*mirrored)[i]);
    // A 1 paired with a 0 mirrors the frame in either order. Equal values do not, and neither does
    // 1 with 2, so the rule is more than a test for inequality.
    EXPECT_TRUE(isFrameMirrored(1, 0));
    EXPECT_TRUE(isFrameMirrored(0, 1));
    EXPECT_FALSE(isFrameMirrored(1, 1));
    EXPECT_FALSE(isFrameMirrored(1, 2));
}

TEST(FrameCheck, PointsThatAreNotFiniteGiveNoPlane)
{
    std::vector<Vec3> pts = rectangleWithCentre(1.0);
    pts[2].y = std::nan("");
    EXPECT_FALSE(frameDeviations(pts, false));
    pts[2].y = HUGE_VAL;
    OpeningProcApproveNone never;
    // Even a tolerance of 1e9 cannot rescue an infinite coordinate. The status is NotEnoughPoints
    // although five points were given, because no plane could be fitted, and the message must say
    // something.
    const FrameCheckResult r = checkFrame(pts, 1e9, false, never);
    EXPECT_EQ(r.status, FrameCheckStatus::NotEnoughPoints);
    EXPECT_FALSE(r.accepted());
    EXPECT_FALSE(r.message.isEmpty());
}

struct FrameNumpyRow {
    const char* name;
    std::vector<Vec3> points;
};

class FrameAgainstNumpy : public ::testing::TestWithParam<FrameNumpyRow> { };

TEST_P(FrameAgainstNumpy, DeviationsMatchTheLeastSquaresPlane)
{
    const auto dev = frameDeviations(GetParam().points, false);
    ASSERT_TRUE(dev);
    // Points and deviations travel as text with 17 significant digits, enough to restore each
    // double exactly, so the script judges the very numbers computed here.
    EXPECT_TRUE(TqnTest::pythonCheck(TqnTest::sourceRoot() / "common/measurement/tests/FrameCheck_numpy_plane.py",
        { numbers(GetParam().points), numbers(*dev) }));
}

// The last row has coordinates around 1e5 and offsets of only 1 and 2 out of the plane, where a
// fit that loses digits in large sums would go wrong.
INSTANTIATE_TEST_SUITE_P(FrameCheck, FrameAgainstNumpy,
    ::testing::Values(
        FrameNumpyRow { "exact_frame", placed({ { 0, 0, 0 }, { 0, 2100, 0 }, { 850, 2100, 0 }, { 850, 0, 0 } }) },
        FrameNumpyRow { "centre_off_plane", rectangleWithCentre(7.0) },
        FrameNumpyRow { "perturbed_frame",
            placed({ { 0, 0, 0.8 }, { 0, 1050, -1.2 }, { 0, 2100, 0.3 }, { 425, 2100, 2.1 }, { 850, 2100, -0.4 },
                { 850, 1050, 1.7 }, { 850, 0, -2.5 }, { 425, 0, 0.9 } }) },
        FrameNumpyRow { "far_from_origin",
            { { 1e5, 2e5, 3e5 }, { 1e5 + 900, 2e5, 3e5 + 1 }, { 1e5 + 900, 2e5 + 2000, 3e5 - 2 },
                { 1e5, 2e5 + 2000, 3e5 } } }),
    [](const ::testing::TestParamInfo<FrameNumpyRow>& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------- corners

namespace {
// A 900 x 2000 door contour listed clockwise from the bottom-left corner, the
// first vertex repeated at the end as a closed contour gives it.
std::vector<Vec3> doorContour()
{
    return { { 0, 0, 0 }, { 0, 2000, 0 }, { 900, 2000, 0 }, { 900, 0, 0 }, { 0, 0, 0 } };
}
} // namespace

TEST(PointListCorners, ClockwiseFromBottomLeftIsARectangle)
{
    PointList list(doorContour());
    const auto r = list.checkRectangle();
    ASSERT_TRUE(r) << list.errorText().toStdString();
    EXPECT_EQ(r->bottomLeft.y, 0.0);
    EXPECT_EQ(r->topLeft.y, 2000.0);
    EXPECT_EQ(r->topRight.x, 900.0);
    EXPECT_EQ(r->bottomRight.x, 900.0);
    // Starts from 9, which is no index in a list of five points, so a call that left the results
    // untouched would be noticed.
    int32_t left = 9, right = 9;
    EXPECT_TRUE(list.findDiagonalCorners(false, left, right));
    EXPECT_EQ(left, 0); // the repeated last vertex never displaces the first
    EXPECT_EQ(right, 2);
}

struct FrameCornerRow {
    const char* name;
    std::vector<Vec3> points;
    const char* error;
};

class PointListErrors : public ::testing::TestWithParam<FrameCornerRow> { };

// The reason is read after checkRectangle has run on the same list, since that call is what sets
// it.
TEST_P(PointListErrors, ReportTheirReason)
{
    PointList list(GetParam().points);
    EXPECT_FALSE(list.checkRectangle());
    EXPECT_EQ(list.errorText(), QString::fromUtf8(GetParam().error));
}

// The first row has its bottom-left corner second, behind a point halfway along the bottom edge,
// and gets its own message. The counter-clockwise row does start at the bottom-left but goes on to
// the bottom-right, so it fails on direction. An empty list gives that same text and must not lead
// to an access out of range.
INSTANTIATE_TEST_SUITE_P(PointListCorners, PointListErrors,
    ::testing::Values(FrameCornerRow { "starts_on_the_bottom_edge",
                          { { 450, 0, 0 }, { 0, 0, 0 }, { 0, 2000, 0 }, { 900, 2000, 0 }, { 900, 0, 0 } },
                          "First contour point not at the bottomleft." },
        // Clockwise from the top-left puts the bottom-left last.
        FrameCornerRow { "starts_top_left", { { 0, 2000, 0 }, { 900, 2000, 0 }, { 900, 0, 0 }, { 0, 0, 0 } },
            "Contour points not clockwise around the door." },
        FrameCornerRow { "counter_clockwise", { { 0, 0, 0 }, { 900, 0, 0 }, { 900, 2000, 0 }, { 0, 2000, 0 } },
            "Contour points not clockwise around the door." },
        FrameCornerRow { "empty", {}, "Contour points not clockwise around the door." },
        FrameCornerRow { "all_on_the_right_of_a_wedge", { { 0, 0, 0 }, { 10, 1000, 0 }, { 20, 0, 0 }, { -5, 1, 0 } },
            "Outer contour not rectangular." }),
    [](const ::testing::TestParamInfo<FrameCornerRow>& row) { return std::string(row.param.name); });

} // namespace frame_check_test
} // namespace
