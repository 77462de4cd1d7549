// Where a piece's name is written: on the piece's material at the size asked or smaller, turned
// where that fits better, clear of holes, cutouts and texts already there; checked against
// Boost.Geometry's own containment and intersection.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <gtest/gtest.h>

#include "KernelTestSupport.h"
#include "sketch/LabelPlacement.h"
#include "sketch/Sketch.h"

namespace {
namespace label_placement_test {

using namespace Tqn;
namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BPolygon = bg::model::polygon<BPoint, false>; // counter-clockwise outer rings

using Ring = std::vector<Point2D>;

Ring box(double x0, double y0, double x1, double y1)
{
    return { { x0, y0 }, { x1, y0 }, { x1, y1 }, { x0, y1 } };
}

const Ring kEll { { 0, 0 }, { 1000, 0 }, { 1000, 1400 }, { 600, 1400 }, { 600, 500 }, { 0, 500 } };

std::vector<CompositeCurve2D> chainsOf(const std::vector<Ring>& rings)
{
    std::vector<CompositeCurve2D> chains;
    for (const Ring& ring : rings)
        chains.push_back(CompositeCurve2D::polyline(ring, true));
    return chains;
}

// The outer ring with the others as holes, as Boost.Geometry takes it.
BPolygon polygonOf(const std::vector<Ring>& rings)
{
    BPolygon polygon;
    for (size_t r = 0; r < rings.size(); ++r) {
        auto& ring = r == 0 ? polygon.outer() : (polygon.inners().emplace_back(), polygon.inners().back());
        for (const Point2D& p : rings[r])
            ring.push_back(BPoint(p.x, p.y));
    }
    bg::correct(polygon);
    return polygon;
}

// The text's box without its margin.
BPolygon labelBox(const LabelPlace& place, double aspect)
{
    const double along = aspect * place.height / 2;
    const double across = place.height / 2;
    const double hx = place.turned ? across : along;
    const double hy = place.turned ? along : across;
    return polygonOf({ box(place.centre.x - hx, place.centre.y - hy, place.centre.x + hx, place.centre.y + hy) });
}

enum class Expect { Full, Smaller, None };

struct PlaceRow {
    const char* name;
    std::vector<Ring> rings; // the outline, then the holes
    double aspect;
    double height;
    double least;
    bool mayTurn;
    std::vector<Ring> keepClear;
    Expect expect;
    bool turned;
    // Smaller: the height a box that fits exactly would have.
    double best;
    // Where the box must not stand (a part of the material too narrow to be its body); empty
    // for none.
    Ring notIn;
};

void PrintTo(const PlaceRow& row, std::ostream* os)
{
    *os << row.name;
}

class PlaceLabel : public ::testing::TestWithParam<PlaceRow> { };

TEST_P(PlaceLabel, StandsOnTheMaterialAtTheSizeItCan)
{
    const PlaceRow& row = GetParam();
    LabelRequest request;
    request.aspect = row.aspect;
    request.height = row.height;
    request.leastHeight = row.least;
    request.mayTurn = row.mayTurn;
    for (const Ring& r : row.keepClear)
        request.keepClear.push_back({ r[0], r[1], r[2], r[3] });
    const std::optional<LabelPlace> place = placeLabel(MaterialArea(chainsOf(row.rings)), request);
    if (row.expect == Expect::None) {
        EXPECT_FALSE(place.has_value());
        return;
    }
    ASSERT_TRUE(place);
    EXPECT_EQ(place->turned, row.turned);
    if (row.expect == Expect::Full) {
        EXPECT_NEAR(place->height, row.height, 1e-9);
    }
    else {
        EXPECT_LT(place->height, row.height);
        EXPECT_GE(place->height, row.least);
        // Not much smaller than the room allows: the cells cost a little of it.
        EXPECT_GT(place->height, 0.9 * row.best);
    }
    const BPolygon text = labelBox(*place, row.aspect);
    EXPECT_TRUE(bg::within(text, polygonOf(row.rings))) << bg::wkt(text);
    for (const Ring& r : row.keepClear)
        EXPECT_FALSE(bg::intersects(text, polygonOf({ r }))) << bg::wkt(text);
    if (!row.notIn.empty()) {
        EXPECT_FALSE(bg::intersects(text, polygonOf({ row.notIn }))) << bg::wkt(text);
    }
}

const Ring kTiltedSquare { { 500, 180 }, { 620, 300 }, { 500, 420 }, { 380, 300 } };

INSTANTIATE_TEST_SUITE_P(Rows, PlaceLabel,
    ::testing::Values(
        PlaceRow { "RoomyPieceOnItsCentre", { box(0, 0, 1000, 600) }, 3, 60, 0, false, {}, Expect::Full, false, 0, {} },
        // The centre of an L's box lies off the L: the name goes to the wide foot, not up the
        // narrow leg.
        PlaceRow { "EllNamedOnItsBodyNotItsLeg", { kEll }, 3, 100, 0, true, {}, Expect::Full, false, 0,
            box(600, 500, 1000, 1400) },
        PlaceRow { "RingKeepsOffItsHole", { box(0, 0, 1000, 1000), box(200, 200, 800, 800) }, 3, 40, 0, false, {},
            Expect::Full, false, 0, {} },
        PlaceRow { "SmallPieceMakesTheNameSmaller", { box(0, 0, 200, 100) }, 4, 60, 20, false, {}, Expect::Smaller,
            false, 200 / 4.5, {} },
        PlaceRow {
            "NoRoomEvenAtTheLeastSize", { box(0, 0, 200, 100) }, 8, 40, 30, true, {}, Expect::None, false, 0, {} },
        PlaceRow {
            "NarrowUprightPieceTurnsTheName", { box(0, 0, 100, 600) }, 4, 40, 10, true, {}, Expect::Full, true, 0, {} },
        PlaceRow { "NotToTurnShrinksInstead", { box(0, 0, 100, 600) }, 4, 40, 10, false, {}, Expect::Smaller, false,
            100 / 4.5, {} },
        // Turned, it would be no larger: a square piece keeps its name upright.
        PlaceRow {
            "SquareKeepsUpright", { box(0, 0, 100, 100) }, 4, 40, 5, true, {}, Expect::Smaller, false, 100 / 4.5, {} },
        PlaceRow { "ClearOfATextAlreadyOnTheCentre", { box(0, 0, 1000, 600) }, 3, 60, 0, false,
            { box(350, 250, 650, 350) }, Expect::Full, false, 0, {} },
        PlaceRow { "ClearOfATiltedText", { box(0, 0, 1000, 600) }, 3, 60, 0, false, { kTiltedSquare }, Expect::Full,
            false, 0, {} },
        PlaceRow { "TextsEverywhereLeaveNoRoom", { box(0, 0, 200, 100) }, 2, 20, 10, true, { box(-10, -10, 210, 110) },
            Expect::None, false, 0, {} },
        PlaceRow { "NoOutlineNoPlace", {}, 3, 60, 0, true, {}, Expect::None, false, 0, {} },
        PlaceRow { "NoHeightNoPlace", { box(0, 0, 1000, 600) }, 3, 0, 0, true, {}, Expect::None, false, 0, {} },
        PlaceRow { "LeastAboveTheHeightAskedNoPlace", { box(0, 0, 1000, 600) }, 3, 10, 20, true, {}, Expect::None,
            false, 0, {} },
        // A flat outline bounds no material.
        PlaceRow { "FlatOutlineNoPlace", { { { 0, 0 }, { 1000, 0 }, { 500, 0 } } }, 3, 10, 0, true, {}, Expect::None,
            false, 0, {} }),
    TqnKernelTest::RowName());

// A piece's cutouts are no material, wherever the piece places them; its contours are the
// outline, a hole among them included.
TEST(MaterialArea, OfASketchIsItsStoneWithoutHolesAndCutouts)
{
    Sketch piece;
    piece.addContour("outline", CompositeCurve2D::polyline(box(0, 0, 200, 100), true));
    piece.addContour("hole", CompositeCurve2D::polyline(box(160, 40, 180, 60), true));
    auto cutout = std::make_shared<Cutout>();
    cutout->contours->emplace_back("sink", CompositeCurve2D::polyline(box(0, 0, 110, 56), true), nullptr);
    cutout->transformation = Transformation2D::translation({ 45, 22 });
    piece.cutouts.push_back(cutout);
    const MaterialArea stone = MaterialArea::ofSketch(piece);
    struct Probe {
        Point2D at;
        bool stone;
    };
    for (const Probe& probe : { Probe { { 20, 50 }, true }, Probe { { 100, 50 }, false }, Probe { { 170, 50 }, false },
             Probe { { 100, 10 }, true }, Probe { { 250, 50 }, false }, Probe { { 150, 90 }, true } })
        EXPECT_EQ(stone.contains(probe.at), probe.stone) << probe.at.x << ", " << probe.at.y;
    // Moved with the piece.
    const MaterialArea moved = stone.transformed(Transformation2D::translation({ 1000, 0 }));
    EXPECT_TRUE(moved.contains({ 1020, 50 }));
    EXPECT_FALSE(moved.contains({ 1100, 50 }));
    EXPECT_FALSE(moved.contains({ 20, 50 }));

    LabelRequest request;
    request.aspect = 3;
    request.height = 10;
    const std::optional<LabelPlace> place = placeLabel(stone, request);
    ASSERT_TRUE(place);
    EXPECT_NEAR(place->height, 10.0, 1e-9);
    const BPolygon text = labelBox(*place, request.aspect);
    EXPECT_TRUE(bg::within(text, polygonOf({ box(0, 0, 200, 100), box(45, 22, 155, 78), box(160, 40, 180, 60) })))
        << bg::wkt(text);
}

} // namespace label_placement_test
} // namespace
