/*
 * Drives the slab drawing, offset and crop states with simulated mouse input and checks the
 * geometry they build. A test installs a state in the view of its fixture, sends presses, moves
 * and releases through the driver in slab coordinates, then reads the result from the state. The
 * offset and crop states also report through callbacks, which the fixtures record, so what is
 * handed over can be compared with what the state holds. The view shows one millimetre as one
 * pixel, which lets the pixel limits be read straight from the coordinates.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include "SlabStateTestSupport.h"
#include "workshop/slabs/creator/CropImageState.h"
#include "workshop/slabs/creator/SlabDrawingStates.h"
#include "workshop/widgets/InputDimension.h"

namespace {
namespace SlabDrawingStateTest {

using SlabInventoryModule::SlabDrawPolygonState;
using SlabInventoryModule::SlabDrawRectangleState;
using SlabStateTest::samePoint;
using Tqn::Point2D;

class SlabStates : public testing::Test {
protected:
    // Googletest builds a new fixture object for each test, so no state, slab or crop carries over
    // from one test to the next.
    SlabStateTest::SlabView s;
};

// The other tests lean on this: a point 11 mm away is also 11 pixels away, and a click at whole
// coordinates lands exactly there.
TEST_F(SlabStates, ScaleIsOnePixelPerMillimetre)
{
    ASSERT_NEAR(s.pixels(1.0), 1.0, 1e-12);
    EXPECT_TRUE(samePoint(s.driver.landed({ 100, 100 }), { 100, 100 }));
}

TEST_F(SlabStates, ContentIsTheCropElseTheOutline)
{
    EXPECT_NEAR(s.plain().contentBounds().xmax, 1000, 1e-9);
    // Until the image has a contour, the bounds are those of the outline, 1000 wide. With the
    // contour set, a newly made plain state reports the crop's right edge, 30.
    s.slab.image.contour = Tqn::SlabContour(SlabStateTest::box(10, 20, 30, 40));
    EXPECT_NEAR(s.plain().contentBounds().xmax, 30, 1e-9);
}

// A polygon built by clicks at the points, then one last click.
struct PolygonCase {
    std::string name;
    std::vector<Point2D> clicks;
    // Number of segments in the finished chain, counting the closing one when the chain is closed.
    size_t elements;
    bool closed;
    // Compared only when the chain has elements, so the empty case can leave it at its default.
    Point2D first;
};

class PolygonClicks : public SlabStates, public testing::WithParamInterface<PolygonCase> { };

TEST_P(PolygonClicks, BuildsTheChain)
{
    auto& polygon = s.install<SlabDrawPolygonState>();
    for (const Point2D& p : GetParam().clicks)
        s.driver.click(p);
    const Tqn::CompositeCurve2D& chain = polygon.polygon();
    EXPECT_EQ(chain.size(), GetParam().elements);
    // An empty chain counts as open here, and isClosed is asked only of a chain that has elements.
    EXPECT_EQ(!chain.isEmpty() && chain.isClosed(), GetParam().closed);
    if (!chain.isEmpty()) {
        EXPECT_TRUE(samePoint(chain.vertex(0), GetParam().first)) << chain.vertex(0).x << ", " << chain.vertex(0).y;
    }
    // Repeated clicks on one spot must not leave a degenerate segment, even where the element
    // count would come out right.
    for (const Tqn::VariantCurve2D& c : chain.curves())
        EXPECT_GT(c.length(), 0.001) << "zero-length segment";
}

// The closing limit includes ten pixels: (106, 108) is 6 across and 8 up from the first point,
// exactly 10 away, and closes the chain, while (100, 111) is 11 away and adds a segment. With only
// one element, a click 5 pixels from the start doesn't close, since two segments enclose nothing.
INSTANTIATE_TEST_SUITE_P(SlabStates, PolygonClicks,
    testing::Values(
        // The first click only sets the pending point.
        PolygonCase { "FirstClickAddsNothing", { { 100, 100 } }, 0, false, {} },
        PolygonCase { "OneElementNearTheStartOnlyAddsASegment", { { 100, 100 }, { 300, 100 }, { 105, 100 } }, 2, false,
            { 100, 100 } },
        PolygonCase { "WithinTenPixelsClosesThroughTheFirstPoint",
            { { 100, 100 }, { 300, 100 }, { 300, 300 }, { 106, 108 } }, 3, true, { 100, 100 } },
        PolygonCase { "ElevenPixelsAwayAddsASegment", { { 100, 100 }, { 300, 100 }, { 300, 300 }, { 100, 111 } }, 3,
            false, { 100, 100 } },
        // The segment from (200, 300) to (200, 0) crosses the first element at (200, 100).
        PolygonCase { "CrossingCutsTheLoopAtTheCrossing",
            { { 100, 100 }, { 300, 100 }, { 300, 300 }, { 200, 300 }, { 200, 0 } }, 4, true, { 200, 100 } },
        PolygonCase { "PressOnTheLastPointAddsNoSegment",
            { { 100, 100 }, { 300, 100 }, { 300, 100 }, { 300, 300 }, { 300, 300 } }, 2, false, { 100, 100 } },
        PolygonCase { "PressOnThePendingPointAddsNoSegment", { { 100, 100 }, { 100, 100 }, { 200, 100 } }, 1, false,
            { 100, 100 } }),
    [](const testing::TestParamInfo<PolygonCase>& row) { return row.param.name; });

// The loop keeps only what lies after the crossing. The first element is cut to run from (200,
// 100) to (300, 100), so the start (100, 100) is gone, and the last element stops at the crossing
// instead of reaching the click at (200, 0).
TEST_F(SlabStates, CrossingDropsTheClickedPointAndTheElementsBefore)
{
    auto& polygon = s.install<SlabDrawPolygonState>();
    for (Point2D p :
        { Point2D { 100, 100 }, Point2D { 300, 100 }, Point2D { 300, 300 }, Point2D { 200, 300 }, Point2D { 200, 0 } })
        s.driver.click(p);
    const Tqn::CompositeCurve2D& chain = polygon.polygon();
    // Stops the test on a wrong size, because the vertices up to index 4 are read next.
    ASSERT_EQ(chain.size(), 4u);
    EXPECT_TRUE(samePoint(chain.vertex(1), { 300, 100 }));
    EXPECT_TRUE(samePoint(chain.vertex(3), { 200, 300 }));
    // Vertex 4 is the end of the fourth element; in this closed chain it is the same point as
    // vertex 0.
    EXPECT_TRUE(samePoint(chain.vertex(4), { 200, 100 }));
}

TEST_F(SlabStates, FreeHandDragLaysVerticesAndResetForgets)
{
    auto& polygon = s.install<SlabDrawPolygonState>();
    s.driver.click({ 100, 100 });
    s.driver.drag({ 150, 100 }, { 400, 100 }, {}, 10);
    // Only a lower bound, so the spacing of the vertices laid during the drag can vary without
    // failing the test.
    EXPECT_GE(polygon.polygon().size(), 5u);
    // Both parts must go: the chain built so far and the pending point, from which a later click
    // would otherwise draw a segment.
    polygon.reset();
    EXPECT_TRUE(polygon.polygon().isEmpty());
    EXPECT_FALSE(polygon.hasPendingPoint());
}

TEST_F(SlabStates, RectangleClickOfFortyPixelsStaysOpenUntilTheSecondCorner)
{
    auto& rectangle = s.install<SlabDrawRectangleState>();
    s.driver.press({ 100, 100 });
    // The release is 20 across and 20 up from the press, 40 in sum, which still counts as a click.
    // The rectangle then waits for a second corner instead of finishing at this tiny size.
    s.driver.release({ 120, 120 });
    EXPECT_EQ(rectangle.phase(), SlabDrawRectangleState::Phase::SecondCornerFollows);
    s.driver.mouseMove({ 300, 250 });
    s.driver.click({ 300, 250 });
    ASSERT_EQ(rectangle.phase(), SlabDrawRectangleState::Phase::Finished);
    const Tqn::BoundingBox2D b = rectangle.rectangle().boundingBox();
    EXPECT_NEAR(b.width(), 200, 1e-9);
    EXPECT_NEAR(b.height(), 150, 1e-9);
}

TEST_F(SlabStates, RectangleDragFinishesAndRunsUpFromTheLowerLeft)
{
    auto& rectangle = s.install<SlabDrawRectangleState>();
    // Dragged from the upper right to the lower left. The chain must not depend on that direction:
    // it starts at the lower left corner and goes up the left side first.
    s.driver.drag({ 400, 300 }, { 100, 100 });
    ASSERT_EQ(rectangle.phase(), SlabDrawRectangleState::Phase::Finished);
    const Tqn::CompositeCurve2D chain = rectangle.rectangle();
    ASSERT_EQ(chain.size(), 4u);
    EXPECT_TRUE(samePoint(chain.vertex(0), { 100, 100 }));
    EXPECT_TRUE(samePoint(chain.vertex(1), { 100, 300 }));
    EXPECT_TRUE(samePoint(chain.vertex(2), { 400, 300 }));
    EXPECT_TRUE(chain.isClosed());
}

TEST_F(SlabStates, RectangleOfExactlyFortyPixelsIsNotFinished)
{
    auto& rectangle = s.install<SlabDrawRectangleState>();
    s.driver.press({ 100, 100 });
    // The distance is the sum of both directions: 20 + 20 = 40 is not enough. One pixel lower, at
    // (120, 79), it is 20 + 21 = 41 and the rectangle finishes.
    s.driver.release({ 120, 80 });
    EXPECT_EQ(rectangle.phase(), SlabDrawRectangleState::Phase::SecondCornerFollows);
    s.driver.press({ 120, 79 });
    s.driver.release({ 120, 79 });
    EXPECT_EQ(rectangle.phase(), SlabDrawRectangleState::Phase::Finished);
}

// Keeps the last chain and kind handed over, and how often that happened.
struct Handed {
    Tqn::CompositeCurve2D chain;
    int32_t kind = 0;
    int calls = 0;
};

class OffsetRectangle : public SlabStates {
protected:
    // The callback writes into this fixture's record, so a test can look at what was handed over
    // after each input. The area starts out as the full bounds, 1000 by 500.
    SlabInventoryModule::OffsetRectangleState& install()
    {
        return s.install<SlabInventoryModule::OffsetRectangleState>(
            [this](Tqn::CompositeCurve2D chain, int32_t kind) {
                handed.chain = std::move(chain);
                handed.kind = kind;
                ++handed.calls;
            },
            -3, Tqn::BoundingBox2D(0, 0, 1000, 500));
    }
    Tqn::BoundingBox2D handedBox() const { return handed.chain.boundingBox(); }
    Handed handed;
};

TEST_F(OffsetRectangle, EnteringHandsTheBoundsOver)
{
    install();
    // Entering the state is enough to hand the area over, with no mouse input. More than one call
    // is accepted.
    EXPECT_GE(handed.calls, 1);
    EXPECT_EQ(handed.kind, -3);
    EXPECT_TRUE(handed.chain.isClosed());
    // This chain starts at the upper left corner, unlike the drawn rectangle, which starts at the
    // lower left.
    EXPECT_TRUE(samePoint(handed.chain.vertex(0), { 0, 500 }));
    EXPECT_NEAR(handedBox().width(), 1000, 1e-9);
}

TEST_F(OffsetRectangle, PresetAreaIsWhatEnteringHandsOver)
{
    auto state = std::make_unique<SlabInventoryModule::OffsetRectangleState>(
        s.plain(), [this](Tqn::CompositeCurve2D chain, int32_t) { handed.chain = std::move(chain); }, -3,
        Tqn::BoundingBox2D(0, 0, 1000, 500));
    // Set before the view takes the state, which is why install() can't be used here. Entering
    // must keep this area and not fall back to the full bounds.
    state->setArea({ 10, 20, 500, 400 });
    s.view.setState(std::move(state));
    EXPECT_NEAR(handedBox().xmin, 10, 1e-9);
    EXPECT_NEAR(handedBox().ymax, 400, 1e-9);
}

struct TypedCase {
    std::string name;
    // Index into the state's list of dimension labels, in the order given above the test.
    int label;
    double value;
    Tqn::BoundingBox2D expected;
};

class OffsetTyped : public OffsetRectangle, public testing::WithParamInterface<TypedCase> { };

// Labels in order: left, top, right and bottom offsets, width, height.
TEST_P(OffsetTyped, MovesTheEdgeOrIgnoresTheValue)
{
    auto& state = install();
    // Moves the left edge to 50 first. An ignored value then leaves 50 standing, and a typed zero
    // has something to change.
    state.applyOffset(0, 1, 50);
    // Goes through the label itself, so the link from the label to the edge is tested along with
    // the arithmetic.
    state.labels().dimensions()[static_cast<size_t>(GetParam().label)]->apply(GetParam().value);
    const Tqn::BoundingBox2D& a = state.area();
    const Tqn::BoundingBox2D& e = GetParam().expected;
    EXPECT_NEAR(a.xmin, e.xmin, 1e-9);
    EXPECT_NEAR(a.ymin, e.ymin, 1e-9);
    EXPECT_NEAR(a.xmax, e.xmax, 1e-9);
    EXPECT_NEAR(a.ymax, e.ymax, 1e-9);
    EXPECT_NEAR(handedBox().xmin, e.xmin, 1e-9);
}

// Offsets count inwards from the bounds: right 100 gives 1000 - 100 = 900, top 30 gives 500 - 30 =
// 470. Sizes count from the left or bottom edge: width 300 gives 50 + 300 = 350. A left offset of
// 1200 would pass the right edge at 1000 and is dropped, as is a width of 1.
INSTANTIATE_TEST_SUITE_P(SlabStates, OffsetTyped,
    testing::Values(TypedCase { "ZeroPutsTheLeftEdgeOnTheBounds", 0, 0, { 0, 0, 1000, 500 } },
        TypedCase { "LeftOffsetBeyondTheWidthIsIgnored", 0, 1200, { 50, 0, 1000, 500 } },
        TypedCase { "TopOffsetMovesInward", 1, 30, { 50, 0, 1000, 470 } },
        TypedCase { "RightOffset", 2, 100, { 50, 0, 900, 500 } },
        TypedCase { "BottomOffset", 3, 25, { 50, 25, 1000, 500 } },
        TypedCase { "WidthFromTheLeftEdge", 4, 300, { 50, 0, 350, 500 } },
        TypedCase { "HeightFromTheBottomEdge", 5, 120, { 50, 0, 1000, 120 } },
        TypedCase { "SizeOfOneIsIgnored", 4, 1, { 50, 0, 1000, 500 } }),
    [](const testing::TestParamInfo<TypedCase>& row) { return row.param.name; });

TEST_F(OffsetRectangle, DraggingTheLeftEdge)
{
    auto& state = install();
    // The press is 2 pixels off the edge, yet the edge ends at the pointer's 150, not at 148: the
    // distance at the press is not kept.
    s.driver.drag({ 2, 250 }, { 150, 250 });
    EXPECT_NEAR(state.area().xmin, 150, 1e-9);
    EXPECT_NEAR(handedBox().xmin, 150, 1e-9);
    // Inside, away from the edges, a drag moves nothing.
    s.driver.drag({ 500, 250 }, { 600, 300 });
    EXPECT_NEAR(state.area().xmin, 150, 1e-9);
    EXPECT_NEAR(state.area().xmax, 1000, 1e-9);
}

class CropState : public SlabStates {
protected:
    SlabInventoryModule::CropImageState& install(Tqn::BoundingBox2D crop)
    {
        // The contour goes in before the state is made, because the state takes its crop from the
        // image it is pointed at.
        s.slab.image.contour = Tqn::SlabContour(SlabStateTest::box(crop.xmin, crop.ymin, crop.xmax, crop.ymax));
        auto state = std::make_unique<SlabInventoryModule::CropImageState>(
            &s.view, &s.slab.image, [this](const Tqn::BoundingBox2D& b) { crops.push_back(b); });
        // The reference is taken before the move empties the pointer; it stays usable while the
        // view holds the state.
        auto& installed = *state;
        s.view.setState(std::move(state));
        return installed;
    }
    std::vector<Tqn::BoundingBox2D> crops;
};

TEST_F(CropState, DraggingTheLeftEdgeThroughTheRightSwapsThem)
{
    auto& crop = install({ 100, 100, 300, 300 });
    // The left edge goes from 100 past the right edge at 300 to 400. The crop stays ordered: the
    // old right edge becomes the left at 300, and the dragged one the right at 400.
    s.driver.drag({ 100, 200 }, { 400, 200 }, {}, 6);
    ASSERT_FALSE(crops.empty());
    EXPECT_NEAR(crop.crop().xmin, 300, 1e-9);
    EXPECT_NEAR(crop.crop().xmax, 400, 1e-9);
    EXPECT_NEAR(crops.back().xmax, 400, 1e-9);
}

struct EdgeCase {
    std::string name;
    Tqn::BoundingBox2D crop;
    Point2D at;
    // x is -1 for the left edge and 1 for the right, y is 1 for the upper edge, and 0 means no
    // edge in that direction.
    QPoint edges;
};

class CropEdges : public CropState, public testing::WithParamInterface<EdgeCase> { };

TEST_P(CropEdges, GrabsTheEdge)
{
    auto& crop = install(GetParam().crop);
    // edgesAt works in widget pixels, so the slab point is converted first.
    EXPECT_EQ(crop.edgesAt(s.driver.toWidget(GetParam().at)), GetParam().edges);
}

// An edge grabs along its whole line: y = 480 is far above the crop's top at 300. In the crop 10
// wide, the nearer edge wins: 106 is 6 from the left and 4 from the right, so the right is taken.
INSTANTIATE_TEST_SUITE_P(SlabStates, CropEdges,
    testing::Values(EdgeCase { "FivePixelsFromTheLeftLineFarAbove", { 100, 100, 300, 300 }, { 105, 480 }, { -1, 0 } },
        EdgeCase { "EightPixelsAwayGrabsNothing", { 100, 100, 300, 300 }, { 108, 200 }, { 0, 0 } },
        EdgeCase { "NarrowRightOfTheMiddleGrabsTheRight", { 100, 100, 110, 300 }, { 106, 200 }, { 1, 0 } },
        EdgeCase { "NarrowLeftOfTheMiddleGrabsTheLeft", { 100, 100, 110, 300 }, { 104, 200 }, { -1, 0 } },
        EdgeCase { "UpperRightCorner", { 100, 100, 300, 300 }, { 303, 297 }, { 1, 1 } }),
    [](const testing::TestParamInfo<EdgeCase>& row) { return row.param.name; });

TEST_F(CropState, PaintDarkensOutsideTheCrop)
{
    install({ 100, 100, 300, 300 });
    // As large as the view, so widget positions can be used directly as pixel positions.
    QImage image(s.view.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the pixels are read.
        QPainter painter(&image);
        s.view.state().paint(painter);
    }
    const QPoint inside = s.driver.toWidget({ 200, 200 });
    const QPoint outside = s.driver.toWidget({ 500, 200 });
    EXPECT_EQ(image.pixelColor(inside), QColor(Qt::white));
    // A limit, not an exact shade, leaves the strength of the darkening free to change.
    EXPECT_LT(image.pixelColor(outside).red(), 80);
}

} // namespace SlabDrawingStateTest
} // namespace
