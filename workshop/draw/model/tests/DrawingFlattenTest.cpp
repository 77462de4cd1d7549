// Unfolding drawings into one plane: folds stay joined, lengths are kept, and nothing of
// the sources changes.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "DrawModelSamples.h"
#include "testsupport/TestSupport.h"
#include "workshop/draw/model/DrawingFlatten.h"

namespace {
namespace drawing_flatten_test {

using DrawingModule::DrawingData;
using namespace DrawSamples;

// Walls of a room on the floor z = 0, each with its normal into the room, so that
// unfolding turns them outwards. Front wall on y = 0 (plane x = -world x, plane y up).
Tqn::Transformation3D frontWall()
{
    return { -1, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0 };
}

// Right wall on x = 1000 (plane x = -world y, plane y up, normal -x).
Tqn::Transformation3D rightWall()
{
    return { 0, -1, 0, 0, 0, 0, 1, 0, -1, 0, 0, 1000 };
}

// Left wall on x = 0 (plane x = world y, plane y up, normal +x).
Tqn::Transformation3D leftWall()
{
    return { 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0 };
}

std::vector<Tqn::Point2D> allVertices(const Tqn::Sketch& s)
{
    std::vector<Tqn::Point2D> out;
    for (const auto& c : s.contours)
        for (const auto& curve : c->curve().curves())
            out.push_back(curve.start);
    return out;
}

bool hasVertex(const Tqn::Sketch& s, Tqn::Point2D p)
{
    for (const Tqn::Point2D& q : allVertices(s))
        if (Tqn::distanceSquared(p, q) <= 1e-6)
            return true;
    return false;
}

// Every source vertex lies above the result's plane.
void expectAboveResultPlane(const std::vector<DrawingData::DrawingPtr>& drawings, const DrawingData::Drawing& flat)
{
    for (const auto& d : drawings) {
        const auto planeToWorld = d->worldToPlane.inverse();
        for (const Tqn::Point2D& p : allVertices(*d->sketch)) {
            const Tqn::Point3D local = flat.worldToPlane.apply(planeToWorld.apply({ p.x, p.y, 0 }));
            EXPECT_GT(local.z, 0.0) << d->name;
        }
    }
}

TEST(FlattenDrawings, OneDrawingStaysInPlace)
{
    std::vector<DrawingData::DrawingPtr> drawings { drawing("Floor", rectangleSketch(0, 0, 100, 50)) };
    const DrawingData::Drawing flat = DrawingModule::flattenDrawings(drawings);
    EXPECT_EQ(flat.name, "Flattened");
    EXPECT_EQ(flat.measurement, nullptr);
    ASSERT_EQ(flat.sketch->contours.size(), 1u);
    EXPECT_TRUE(hasVertex(*flat.sketch, { 100, 50 }));
    EXPECT_TRUE(hasVertex(*flat.sketch, { 0, 0 }));
}

TEST(FlattenDrawings, FloorAndWallUnfoldAboutTheirCommonLine)
{
    // Floor 1000 x 600 at z = 0; a 1000 x 400 wall standing on its front edge y = 0.
    std::vector<DrawingData::DrawingPtr> drawings { drawing("Floor", rectangleSketch(0, 0, 1000, 600)),
        drawing("Wall", rectangleSketch(-1000, 0, 1000, 400), frontWall()) };
    const auto floorBefore = drawings[0]->sketch.get();
    const DrawingData::Drawing flat = DrawingModule::flattenDrawings(drawings);
    // The wall lands in front of the floor: its top edge at y = -400, the fold at y = 0.
    for (Tqn::Point2D p : { Tqn::Point2D { 0, 0 }, { 1000, 0 }, { 1000, 600 }, { 0, -400 }, { 1000, -400 } })
        EXPECT_TRUE(hasVertex(*flat.sketch, p)) << p.x << "," << p.y;
    EXPECT_FALSE(hasVertex(*flat.sketch, { 0, 400 }));
    // Sources unchanged.
    EXPECT_EQ(drawings[0]->sketch.get(), floorBefore);
    EXPECT_EQ(drawings[1]->sketch->contours[0]->size(), 4u);
    expectAboveResultPlane(drawings, flat);
}

TEST(FlattenDrawings, ThreeWallsAroundAFloorUnfoldOutwards)
{
    // The walls stop short of the corners, so that each touches the floor only.
    std::vector<DrawingData::DrawingPtr> drawings { drawing("Floor", rectangleSketch(0, 0, 1000, 600)),
        drawing("Front", rectangleSketch(-900, 0, 800, 300), frontWall()),
        drawing("Right", rectangleSketch(-500, 0, 400, 300), rightWall()),
        drawing("Left", rectangleSketch(100, 0, 400, 300), leftWall()) };
    const DrawingData::Drawing flat = DrawingModule::flattenDrawings(drawings);
    for (Tqn::Point2D p : { Tqn::Point2D { 100, 0 }, { 900, 0 }, { 100, -300 }, { 900, -300 }, { 1000, 100 },
             { 1300, 100 }, { 1300, 500 }, { 0, 500 }, { -300, 100 }, { -300, 500 } })
        EXPECT_TRUE(hasVertex(*flat.sketch, p)) << p.x << "," << p.y;
    expectAboveResultPlane(drawings, flat);
}

TEST(FlattenDrawings, ParallelPlanesKeepTheirRelativePosition)
{
    Tqn::Transformation3D raised; // the same orientation, 100 higher
    raised.m23 = -100;
    std::vector<DrawingData::DrawingPtr> drawings { drawing("Low", rectangleSketch(0, 0, 100, 100)),
        drawing("High", rectangleSketch(500, 0, 100, 100), raised) };
    const DrawingData::Drawing flat = DrawingModule::flattenDrawings(drawings);
    EXPECT_TRUE(hasVertex(*flat.sketch, { 600, 100 }));
    EXPECT_TRUE(hasVertex(*flat.sketch, { 0, 0 }));
}

TEST(FlattenDrawings, SingularPlaneGivesTheIdentityPlacementNeverNaN)
{
    Tqn::Transformation3D flatMatrix;
    flatMatrix.m22 = 0.0;
    std::vector<DrawingData::DrawingPtr> drawings { drawing("Floor", rectangleSketch(0, 0, 100, 100)),
        drawing("Broken", rectangleSketch(200, 0, 10, 10), flatMatrix) };
    const DrawingData::Drawing flat = DrawingModule::flattenDrawings(drawings);
    EXPECT_TRUE(hasVertex(*flat.sketch, { 210, 10 }));
    for (double v : { flat.worldToPlane.m00, flat.worldToPlane.m11, flat.worldToPlane.m22, flat.worldToPlane.m23 })
        EXPECT_TRUE(std::isfinite(v));
}

// A wall leaning out over the floor's front edge: its plane contains the world x axis, its
// plane y runs at 150 degrees from world y, so its normal encloses 150 degrees with the floor's.
Tqn::Transformation3D leaningWall()
{
    const double c = -std::sqrt(3.0) / 2.0;
    const double s = 0.5;
    return { 1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0 };
}

DrawingData::DrawingPtr withPlaneOffset(DrawingData::DrawingPtr drawing, double offset)
{
    drawing.write().planeOffset = offset;
    return drawing;
}

// Drawings to unfold and, for each, where a vertex of its first contour lands in the unfolding
// (worked out by hand); a drawing without curves has no vertices to place.
struct RigidCase {
    const char* name;
    std::vector<DrawingData::DrawingPtr> drawings;
    std::vector<std::function<Tqn::Point2D(Tqn::Point2D)>> images;
};

Tqn::Point2D unmoved(Tqn::Point2D p)
{
    return p;
}

// The front wall turned down in front of the floor about the line y = fold.
std::function<Tqn::Point2D(Tqn::Point2D)> frontWallImage(double fold)
{
    return [fold](Tqn::Point2D p) { return Tqn::Point2D { -p.x, fold - p.y }; };
}

std::vector<RigidCase> rigidCases()
{
    return {
        { "FloorWithFrontAndRightWalls",
            { drawing("Floor", rectangleSketch(0, 0, 1000, 600)),
                drawing("Front", rectangleSketch(-900, 0, 800, 300), frontWall()),
                drawing("Right", rectangleSketch(-500, 0, 400, 300), rightWall()) },
            { unmoved, frontWallImage(0),
                [](Tqn::Point2D p) {
                    return Tqn::Point2D { 1000 + p.y, -p.x };
                } } },
        // Turned by minus (150 + 180) degrees, its normal ends against the floor's: the sheet
        // lands mirrored in front of the floor.
        { "NormalBeyondARightAngleFromItsParent",
            { drawing("Floor", rectangleSketch(0, 0, 1000, 600)),
                drawing("Leaning", rectangleSketch(0, 0, 1000, 400), leaningWall()) },
            { unmoved,
                [](Tqn::Point2D p) {
                    return Tqn::Point2D { p.x, -p.y };
                } } },
        // The wall's working plane lies 50 inside the room: it stands on y = 50 and folds there.
        { "PlaneOffsetMovesTheFold",
            { drawing("Floor", rectangleSketch(0, 0, 1000, 600)),
                withPlaneOffset(drawing("Front", rectangleSketch(-900, 0, 800, 300), frontWall()), 50.0) },
            { unmoved, frontWallImage(50) } },
        { "ADrawingWithoutCurvesJoinsLast",
            { drawing("Floor", rectangleSketch(0, 0, 1000, 600)), drawing("Empty", std::make_shared<Tqn::Sketch>()),
                drawing("Front", rectangleSketch(-900, 0, 800, 300), frontWall()) },
            { unmoved, unmoved, frontWallImage(0) } },
    };
}

class RigidUnfolding : public ::testing::TestWithParam<RigidCase> { };

TEST_P(RigidUnfolding, KeepsEveryDrawingsDistancesByNumpy)
{
    const RigidCase& row = GetParam();
    const DrawingData::Drawing flat = DrawingModule::flattenDrawings(row.drawings);
    std::ostringstream out;
    out.precision(17);
    size_t vertices = 0;
    for (size_t i = 0; i < row.drawings.size(); ++i) {
        const DrawingData::Drawing& d = *row.drawings[i];
        if (d.sketch->contours.empty())
            continue;
        const auto planeToWorld = d.worldToPlane.inverse();
        for (const Tqn::VariantCurve2D& curve : d.sketch->contours[0]->curve().curves()) {
            // The sketch lies on the working plane, planeOffset along the drawing's normal.
            const Tqn::Point3D w = planeToWorld.apply({ curve.start.x, curve.start.y, d.planeOffset });
            const Tqn::Point2D f = row.images[i](curve.start);
            EXPECT_TRUE(hasVertex(*flat.sketch, f)) << d.name << " at " << f.x << "," << f.y;
            out << "d " << i << ' ' << w.x << ' ' << w.y << ' ' << w.z << ' ' << f.x << ' ' << f.y << '\n';
            ++vertices;
        }
    }
    EXPECT_GT(vertices, 0u);
    EXPECT_TRUE(TqnTest::pythonCheck(
        TqnTest::sourceRoot() / "workshop/draw/model/tests/Flatten_numpy_rigid.py", {}, out.str()));
}

INSTANTIATE_TEST_SUITE_P(FlattenDrawings, RigidUnfolding, ::testing::ValuesIn(rigidCases()),
    [](const ::testing::TestParamInfo<RigidCase>& row) { return std::string(row.param.name); });

} // namespace drawing_flatten_test
} // namespace
