// The contour operations of the stairs mode: joining a layer's polylines across gaps, the
// intersection with extended ends, moving an end onto another contour, offsetting towards a
// side, the midpoint and the distance of a point.

#include "modes/stairs/StairsContourOps.h"

#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemLine.h"

#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {
namespace stairs_contour_ops_test {

using Ulv::Elem_Line;
using Ulv::Vec2;
using Ulv::Vec3;

// Chains the points into lines, n points giving n - 1 elements that share their ends. With fewer
// than two points the contour stays empty, which is why the loop starts at 1.
Ulv::Contour lines(const std::vector<Vec3>& points)
{
    Ulv::Contour c;
    for (std::size_t k = 1; k < points.size(); ++k)
        c.appendElement(Elem_Line(points[k - 1], points[k]));
    return c;
}

TEST(StairsContourOps, PolylinesAreJoinedAcrossGapsAboveTheTolerance)
{
    struct Row {
        double gap;
        int32_t elements;
    };
    // The pieces run from 0 to 100 and from 100 + gap to 200. A bridged gap adds a third element:
    // 0.0002 is bridged and 0.00005 is not, so the tolerance lies between the two.
    for (const Row& row : { Row { 5.0, 3 }, Row { 0.00005, 2 }, Row { 0.0002, 3 } }) {
        TqnSD::MsrDataModel model(u"TQ-0001", 0, false);
        TqnSD::MsrLayer& layer = *model.layers().addLayer(u"Walkline");
        for (const auto& piece : { std::pair { Vec3(0, 0, 0), Vec3(100, 0, 0) },
                 std::pair { Vec3(100 + row.gap, 0, 0), Vec3(200, 0, 0) } }) {
            TqnSD::MsrPoly* poly = layer.addPoly(nullptr, 0, 0.1, false, 0, 0, false, false);
            auto c = std::make_unique<Ulv::Contour>();
            c->appendElement(Elem_Line(piece.first, piece.second));
            // release() ends the test's ownership; the unique_ptr must not delete a contour that
            // the polyline now holds.
            poly->setContour(c.release(), false);
        }
        const std::unique_ptr<Ulv::Contour> joined = FieldModes::makeContinuousContour(layer);
        EXPECT_EQ(joined->elementCount(), row.elements) << row.gap;
        EXPECT_NEAR(joined->startPoint().x, 0.0, 1e-9) << row.gap;
        // With the bridge, 100 + 5 + 95 gives 200. The unbridged 0.00005 disappears in the
        // tolerance of 1e-3.
        EXPECT_NEAR(joined->planLength(), 200.0, 1e-3) << row.gap;
    }
}

TEST(StairsContourOps, IntersectionsPreferTheSmallestExtension)
{
    struct Row {
        const char* name;
        std::vector<Vec3> a;
        std::vector<Vec3> b;
        bool extendB;
        double excess;
        double x;
        double y;
    };
    // The largest double is the answer for "no meeting", so a caller looking for the smallest
    // extension can compare results without a special case.
    const double none = std::numeric_limits<double>::max();
    // The excess is the length added to reach the meeting: a ending at x = 3 needs 2 more to reach
    // x = 5, and b starting at y = 2 needs 2 to come down to y = 0. In the last row the first line
    // of a would reach x = 6, but its end at x = 4 is an inner corner and is not extended, while
    // the last line runs parallel to b.
    const Row rows[] = {
        { "crossing", { { 0, 0, 0 }, { 10, 0, 0 } }, { { 5, -5, 0 }, { 5, 5, 0 } }, false, 0, 5, 0 },
        { "a extended", { { 0, 0, 0 }, { 3, 0, 0 } }, { { 5, -5, 0 }, { 5, 5, 0 } }, false, 2, 5, 0 },
        { "b short, not extended", { { 0, 0, 0 }, { 10, 0, 0 } }, { { 5, 2, 0 }, { 5, 5, 0 } }, false, none, 0, 0 },
        { "b extended", { { 0, 0, 0 }, { 10, 0, 0 } }, { { 5, 2, 0 }, { 5, 5, 0 } }, true, 2, 5, 0 },
        { "parallel", { { 0, 0, 0 }, { 10, 0, 0 } }, { { 0, 1, 0 }, { 10, 1, 0 } }, true, none, 0, 0 },
        { "inner element of a", { { 0, 0, 0 }, { 4, 0, 0 }, { 4, 4, 0 } }, { { 6, -5, 0 }, { 6, 5, 0 } }, true, none, 0,
            0 },
    };
    for (const Row& row : rows) {
        Ulv::Contour a = lines(row.a);
        Ulv::Contour b = lines(row.b);
        FieldModes::ContourMeeting meeting;
        const double excess = FieldModes::findContourIntersection(a, b, row.extendB, meeting);
        EXPECT_NEAR(excess, row.excess, 1e-9) << row.name;
        // Without a meeting the point is not looked at; the zeros in those rows are fillers.
        if (excess < none) {
            EXPECT_NEAR(meeting.point.x, row.x, 1e-9) << row.name;
            EXPECT_NEAR(meeting.point.y, row.y, 1e-9) << row.name;
        }
    }
}

TEST(StairsContourOps, TheNearerEndMovesOntoTheOtherContour)
{
    // No crossing: the end of a nearest to b's nearest end point moves onto its foot on a's line.
    Ulv::Contour a = lines({ { 0, 0, 0 }, { 10, 0, 0 } });
    // The near ends are (10, 0) of a and (12, 3) of b. The foot of (12, 3) on the line of a is
    // (12, 0), so a grows from 10 to 12 and keeps its start.
    Ulv::Contour b = lines({ { 12, 3, 0 }, { 20, 3, 0 } });
    FieldModes::ContourMeeting meeting;
    ASSERT_TRUE(FieldModes::joinContourAtNearest(a, b, meeting));
    EXPECT_NEAR(meeting.point.x, 12, 1e-9);
    EXPECT_NEAR(meeting.point.y, 0, 1e-9);
    EXPECT_NEAR(a.planLength(), 12, 1e-9);
    EXPECT_NEAR(a.startPoint().x, 0, 1e-9);
    // A crossing trims the end beyond it.
    Ulv::Contour c = lines({ { 0, 0, 0 }, { 10, 0, 0 } });
    // d crosses at x = 7, so the last 3 of c are cut off and 7 remain.
    Ulv::Contour d = lines({ { 7, -5, 0 }, { 7, 5, 0 } });
    ASSERT_TRUE(FieldModes::joinContourAtNearest(c, d, meeting));
    EXPECT_NEAR(c.planLength(), 7, 1e-9);
    // An arc end that does not cross is left alone.
    Ulv::Contour arc;
    // A half circle of radius 5 around (5, 0). The call has to report failure and leave the length
    // as it was, not bend or lengthen the arc towards the other contour.
    arc.appendElement(Ulv::Elem_Arc(Vec3(0, 0, 0), Vec3(10, 0, 0), Vec2(5, 0), true));
    const double before = arc.planLength();
    Ulv::Contour far = lines({ { 30, 30, 0 }, { 40, 30, 0 } });
    EXPECT_FALSE(FieldModes::joinContourAtNearest(arc, far, meeting));
    EXPECT_NEAR(arc.planLength(), before, 1e-12);
}

TEST(StairsContourOps, OffsetGoesToTheSideTheDirectionPointsTo)
{
    const Ulv::Contour c = lines({ { 0, 0, 0 }, { 10, 0, 0 } });
    // The distance is positive in both rows; the direction alone decides between y = 3 and y = -3.
    for (const auto& [direction, y] : { std::pair { Vec2(0, 1), 3.0 }, std::pair { Vec2(0, -1), -3.0 } }) {
        Ulv::Contour out;
        ASSERT_TRUE(FieldModes::offsetContourTowards(c, 3.0, direction, false, out));
        EXPECT_NEAR(out.startPoint().y, y, 1e-9);
    }
}

TEST(StairsContourOps, MidpointAndDistance)
{
    const Ulv::Contour c = lines({ { 0, 0, 0 }, { 10, 0, 0 }, { 10, 30, 0 } });
    // The midpoint is measured along the contour: of 10 + 30 = 40 the half is 20, which lies 10
    // past the corner, at (10, 10).
    const Vec2 mid = FieldModes::contourMidpoint(c);
    EXPECT_NEAR(mid.x, 10, 1e-9);
    EXPECT_NEAR(mid.y, 10, 1e-9);
    // An empty contour has no middle; the call must still return, with x at 0.
    EXPECT_EQ(FieldModes::contourMidpoint(Ulv::Contour()).x, 0.0);
    struct Row {
        Vec2 p;
        double distance;
    };
    // Before the start and beyond the end count on the carriers; a foot outside an inner end
    // does not.
    const double none = std::numeric_limits<double>::max();
    // (-5, 1) has its foot before the start and counts with 1; (12, 40) lies beyond the end, 2
    // beside the last line. (11, -1) lies past the corner for both lines, so neither foot counts
    // and the result is the largest double.
    for (const Row& row :
        { Row { { 5, 2 }, 2 }, Row { { -5, 1 }, 1 }, Row { { 12, 40 }, 2 }, Row { { 11, -1 }, none } })
        EXPECT_NEAR(FieldModes::minDistanceToContour(row.p, c), row.distance, 1e-9) << row.p.x << "," << row.p.y;
    // An empty contour gives the same answer as a point without a foot, so a caller cannot tell
    // the two apart by the value.
    EXPECT_EQ(FieldModes::minDistanceToContour(Vec2(1, 1), Ulv::Contour()), std::numeric_limits<double>::max());
    Ulv::Contour arc;
    // The upper half circle of radius 10 around the origin: a point 15 from the centre is 15 - 10
    // = 5 away.
    arc.appendElement(Ulv::Elem_Arc(Vec3(10, 0, 0), Vec3(-10, 0, 0), Vec2(0, 0), true));
    EXPECT_NEAR(FieldModes::minDistanceToContour(Vec2(0, 15), arc), 5, 1e-9);
    // Outside its sweep the only element counts as both the first and the last.
    EXPECT_NEAR(FieldModes::minDistanceToContour(Vec2(0, -15), arc), 5, 1e-9);
    Ulv::Contour bent = lines({ { -20, 0, 0 }, { -10, 0, 0 } });
    // Running clockwise from (-10, 0), this arc also passes over the top. Now it has a neighbour
    // on both sides, so the rule for first and last elements no longer covers it.
    bent.appendElement(Ulv::Elem_Arc(Vec3(-10, 0, 0), Vec3(10, 0, 0), Vec2(0, 0), false));
    bent.appendElement(Elem_Line(Vec3(10, 0, 0), Vec3(20, 0, 0)));
    // Within the middle arc's sweep it counts; the lines' feet lie beyond their inner ends.
    EXPECT_NEAR(FieldModes::minDistanceToContour(Vec2(0, 15), bent), 5, 1e-9);
    // Below, the point lies outside the sweep of the middle arc, and the feet on both lines at x =
    // 0 fall beyond their inner ends at -10 and 10.
    EXPECT_EQ(FieldModes::minDistanceToContour(Vec2(0, -15), bent), std::numeric_limits<double>::max());
}

TEST(StairsContourOps, ListOrder)
{
    Ulv::Contour c = lines({ { 0, 0, 0 }, { 1, 0, 0 }, { 2, 0, 0 } });
    auto first = c.begin();
    auto second = c.begin();
    // Both iterators walk the same contour; the second is one element further, and the order must
    // hold in one direction only.
    second.next();
    EXPECT_TRUE(FieldModes::comesBefore(first, second));
    EXPECT_FALSE(FieldModes::comesBefore(second, first));
}

} // namespace stairs_contour_ops_test
} // namespace
