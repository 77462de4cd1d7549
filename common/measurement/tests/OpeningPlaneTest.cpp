// The plane of a measured opening: the transform from the device's space into
// the door plane, checked against numpy on frames standing square, turned,
// leaning and measured with noise, and the alignment step on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "DoorMeasuring.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/doors/DoorOpening.h"
#include "measurement/doors/Opening.h"
#include "testsupport/TestSupport.h"

namespace {
namespace opening_plane_test {

using namespace TqnSD;
using DoorMeasuring::Placement;
using Ulv::Vec2;
using Ulv::Vec3;

// Seventeen significant digits bring a double back unchanged from text, so the script works on the
// same numbers as the C++ code. Such a number takes at most 24 characters; three of them with
// separators and the end mark need 76 of the 96 in the buffer.
std::string pointsText(const MsrPoly& poly)
{
    std::string s;
    char buf[96];
    for (int32_t i = 0; i < poly.count(); ++i) {
        const Vec3& p = poly.getPnt(i);
        std::snprintf(buf, sizeof buf, "%.17g,%.17g,%.17g;", p.x, p.y, p.z);
        s += buf;
    }
    return s;
}

// Writes the matrix row by row, each value closed by a semicolon, with the same full precision as
// the points.
std::string transformText(const Ulv::Trf3& t)
{
    std::string s;
    char buf[40];
    for (const auto& row : t.m) {
        for (double v : row) {
            std::snprintf(buf, sizeof buf, "%.17g;", v);
            s += buf;
        }
    }
    return s;
}

struct PlaneRow {
    const char* name;
    Placement where;
    double noise;
    double penRadius;
    // 0 stands for an opening measured with its corners cut; with another value the test measures
    // a plain rectangle.
    int32_t msrCorner;
};

class OpeningPlane : public ::testing::TestWithParam<PlaneRow> { };

// Measures an outline through a placed and perhaps noisy device, lets the door compute its
// transform, and leaves the judgement to a numpy script that gets the same points, the transform,
// the range of points to align on and the pen radius.
TEST_P(OpeningPlane, StandsTheDoorUprightAgainstNumpy)
{
    const PlaneRow& row = GetParam();
    auto door = DoorMeasuring::newOpening<OpeningInterior>(row.penRadius);
    door->setMsrCorner(row.msrCorner);
    DoorMeasuring::Measured m;
    if (row.msrCorner != 0)
        m.outline = DoorMeasuring::rectangleOutline(900, 2000);
    else
        m.outline = { { 50, 0 }, { 0, 50 }, { 0, 500 }, { 0, 1000 }, { 0, 1500 }, { 0, 1950 }, { 50, 2000 },
            { 850, 2000 }, { 900, 1950 }, { 900, 50 }, { 850, 0 } };
    DoorMeasuring::Noise noise(row.noise);
    // A null noise pointer is passed for a noise of 0, so those rows are measured exactly.
    DoorMeasuring::measure(*door, m, row.where, row.noise > 0 ? &noise : nullptr);
    (void)door->model().updateProjection();
    Ulv::Trf3 t;
    ASSERT_TRUE(door->openingTransform(t));
    const MsrPoly& outline = door->model().layers()[0][0];
    // A half-open range of the points along the first side. With cut corners, point 0 at (50, 0)
    // is off that side, so the range is 1 to 6: the five points from (0, 50) to (0, 1950), all at
    // x = 0.
    const int32_t first = row.msrCorner != 0 ? 0 : 1;
    const int32_t end = row.msrCorner != 0 ? 5 : 6;
    EXPECT_TRUE(TqnTest::pythonCheck(TqnTest::sourceRoot() / "common/measurement/tests/OpeningPlane_numpy_align.py",
        { pointsText(outline), transformText(t), std::to_string(first), std::to_string(end),
            std::to_string(row.penRadius) }));
}

INSTANTIATE_TEST_SUITE_P(OpeningPlane, OpeningPlane,
    ::testing::Values(PlaneRow { "square_in_front", Placement(), 0.0, 0.0, 2 },
        PlaneRow { "turned_and_leaning", DoorMeasuring::tilted(0.5, 0.08), 0.0, 1.5, 2 },
        PlaneRow { "turned_the_other_way", DoorMeasuring::tilted(-0.7, -0.04), 0.0, 0.0, 2 },
        PlaneRow { "noisy_jamb", DoorMeasuring::tilted(0.3, 0.02), 0.3, 0.0, 2 },
        PlaneRow { "cut_corners_align_on_points_one_to_five", DoorMeasuring::tilted(0.2, 0.0), 0.2, 0.0, 0 }),
    [](const ::testing::TestParamInfo<PlaneRow>& row) { return std::string(row.param.name); });

// A poly of its own in a layer, with the points given in the plane already.
struct LoosePoly {
    MsrLayer layer { u"L" };
    // Comes from addPoly on the layer above and isn't deleted here; use it only while that layer
    // lives.
    MsrPoly* poly = nullptr;

    LoosePoly(const std::vector<Vec3>& points, double radius)
    {
        const MsrPenList pens = DoorMeasuring::pens(radius);
        poly = layer.addPoly(&pens[0], 0, 0.5, false, 9999.0, 2.8, true, true);
        for (const Vec3& p : points)
            poly->append(p, -1);
    }
};

TEST(OpeningPlane, TwoPointsStraightUpKeepTheAxesAndMoveTheFirstToTheRadius)
{
    LoosePoly loose({ { 100, 50, 0 }, { 100, 900, 0 } }, 1.5);
    Ulv::Trf3 t;
    ASSERT_TRUE(alignOpeningFrame(t, *loose.poly, 0, 2));
    // The line already runs straight up, so nothing is turned. The first point only moves from
    // (100, 50) to (1.5, 1.5), a shift of -98.5 and -48.5.
    EXPECT_EQ(t.m[0][0], 1.0);
    EXPECT_EQ(t.m[1][1], 1.0);
    const Vec3 p = t * loose.poly->getPnt(0);
    EXPECT_TRUE(TqnTest::near(p.x, 1.5, 1e-12));
    EXPECT_TRUE(TqnTest::near(p.y, 1.5, 1e-12));
}

TEST(OpeningPlane, OneOrNoPointMovesByTheRadiusOrNotAtAll)
{
    LoosePoly loose({ { 100, 50, 0 } }, 2.0);
    Ulv::Trf3 t;
    // The last two arguments are a start and an end that is not included, so 0, 0 selects no point
    // and the transform stays as it was.
    ASSERT_TRUE(alignOpeningFrame(t, *loose.poly, 0, 0));
    EXPECT_EQ(t.m[0][3], 0.0);
    ASSERT_TRUE(alignOpeningFrame(t, *loose.poly, 0, 1));
    // A single point gives no direction and isn't brought to the origin: the shift is the radius
    // itself, which takes (100, 50) to (102, 52). The call builds on the transform left by the one
    // before, still without a shift.
    EXPECT_EQ(t.m[0][3], 2.0);
    EXPECT_EQ(t.m[1][3], 2.0);
}

TEST(OpeningPlane, ASlopingLineComesOutUprightWhicheverWayItWasMeasured)
{
    for (const bool downwards : { false, true }) {
        // The line drifts 10 sideways for each 500 of height. A transform that only moved it would
        // leave the later points off x = 0.
        std::vector<Vec3> points = { { 10, 0, 0 }, { 20, 500, 0 }, { 30, 1000, 0 }, { 40, 1500, 0 } };
        if (downwards)
            std::reverse(points.begin(), points.end());
        LoosePoly loose(points, 0.0);
        Ulv::Trf3 t;
        ASSERT_TRUE(alignOpeningFrame(t, *loose.poly, 0, 4));
        for (int32_t i = 0; i < 4; ++i)
            EXPECT_TRUE(TqnTest::near((t * loose.poly->getPnt(i)).x, 0.0, 1e-9)) << downwards << i;
        // The origin goes to the point measured first, whether that is (10, 0) or, reversed, (40,
        // 1500).
        EXPECT_TRUE(TqnTest::near((t * loose.poly->getPnt(0)).y, 0.0, 1e-9));
    }
}

TEST(OpeningPlane, ALineThatCannotBeFittedFailsInsteadOfStayingUnaligned)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    LoosePoly loose({ { 10, 0, 0 }, { nan, 500, 0 }, { 30, 1000, 0 } }, 0.0);
    Ulv::Trf3 t;
    // A mark in the transform: after the failure it must still be 5, so a caller keeps the
    // transform it passed in.
    t.m[0][3] = 5;
    EXPECT_FALSE(alignOpeningFrame(t, *loose.poly, 0, 3));
    EXPECT_EQ(t.m[0][3], 5.0);
}

TEST(OpeningPlane, CutCornersWithTwoPointsUseThePlaneAsItIs)
{
    auto door = DoorMeasuring::newOpening<OpeningInterior>();
    door->setMsrCorner(0);
    DoorMeasuring::Measured m;
    m.outline = { { 0, 0 }, { 0, 1000 } };
    DoorMeasuring::measure(*door, m, Placement());
    (void)door->model().updateProjection();
    Ulv::Trf3 t;
    ASSERT_TRUE(door->openingTransform(t));
    const Ulv::Trf3& plane = door->model().layers()[0].planeTransformation();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(t.m[r][c], plane.m[r][c]);
}

TEST(OpeningPlane, AStoredPlaneIsNotTurnedOver)
{
    auto door = DoorMeasuring::newOpening<OpeningInterior>();
    DoorMeasuring::Measured m;
    m.outline = DoorMeasuring::rectangleOutline(900, 2000);
    DoorMeasuring::measure(*door, m, Placement());
    (void)door->model().updateProjection();
    // A plane whose x runs the other way puts the outline on its negative side.
    MsrLayer& layer = door->model().layers()[0];
    // Negating the first and the third row is a half turn about the plane's y axis. Two sign
    // changes keep the handedness, so the result is still a rotation and not a mirror image.
    Ulv::Trf3 reversed = layer.planeTransformation();
    for (int c = 0; c < 4; ++c) {
        reversed.m[0][c] = -reversed.m[0][c];
        reversed.m[2][c] = -reversed.m[2][c];
    }
    layer.setPlaneTransformation(reversed);
    Ulv::Trf3 turned, stored;
    ASSERT_TRUE(door->openingTransform(turned));
    // The only difference between the two calls: with the flag set, the door has to take the
    // layer's plane as it stands, although the outline lies on its negative side.
    door->setStoredPlaneTrf(true);
    ASSERT_TRUE(door->openingTransform(stored));
    // Turned back over, the rotation matches the original plane's; as stored it does not.
    EXPECT_TRUE(TqnTest::near(turned.m[2][1], -reversed.m[2][1], 1e-12));
    EXPECT_TRUE(TqnTest::near(stored.m[2][1], reversed.m[2][1], 1e-12));
}

} // namespace opening_plane_test
} // namespace
