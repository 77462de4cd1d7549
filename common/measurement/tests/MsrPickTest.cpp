/*
 * Taps at view pixels and checks what is picked: contour elements, centres and end points, snap
 * targets, measured points and dimensions. The tests build a small model, choose a view
 * transformation, run a pick and compare indices, distance and parameter; with scaled(10) a model
 * length of 100 spans 1000 view units. Distances and reach are in view units, while the points
 * reported back are in model units unless the accessor names the view. Failed picks must clear
 * what an earlier pick left, and edits to the model must make older contour picks invalid.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "EditSamples.h"
#include "base/Exceptions.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrDim.h"
#include "measurement/MsrEdit.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPick.h"
#include "measurement/MsrPoint.h"
#include "measurement/MsrPoly.h"

namespace {
namespace msr_pick_test {

using namespace TqnSD;
using namespace MsrTest;

using Kind = MsrAbstractPickResult::Kind;

// Each row of the matrix ends with its offset, which is zero here, so the model origin stays at
// pixel (0, 0).
Ulv::Trf3 scaled(double s)
{
    return Ulv::Trf3(s, 0, 0, 0, 0, s, 0, 0, 0, 0, s, 0);
}

// Model and kind are set before the pick, which depends on both. A maxDistance of 0 means no
// limit, not no reach. The result refers to the model and is only of use while that model exists.
MsrPickContResult contPick(MsrDataModel& m, int32_t x, int32_t y, const Ulv::Trf3& view, bool allowCentre = false,
    double maxDistance = 50.0, int32_t kind = Kind::ElementKind, const MsrAbstractPickResult::Filter* filter = nullptr)
{
    MsrPickContResult p;
    p.setModel(&m);
    p.setKind(kind);
    p.pick(x, y, view, allowCentre, maxDistance, filter);
    return p;
}

// One line from (0, 0) to (100, 0) and a circle of radius 10 about (50, 50).
std::unique_ptr<MsrDataModel> lineAndCircle()
{
    // The line becomes polyline 0 and the circle polyline 1 of layer 0; the rows of the tap table
    // rely on this order.
    auto m = newFieldModel();
    MsrLayer& layer = addPlanLayer(*m);
    addDrawnPoly(*m, layer, elems(line(0, 0, 100, 0)));
    addDrawnPoly(*m, layer, elems(circle(50, 50, 10)));
    settle(*m);
    return m;
}

// ---- contour picks: table of taps on the line-and-circle fixture (view: 10 per unit)

struct TapRow {
    // Doubles as the name of the generated test, so it has to be unique and made of letters,
    // digits or underscores.
    const char* name;
    int32_t x;
    int32_t y;
    bool allowCentre;
    double maxDistance;
    bool picked;
    int32_t poly;
    double distance; // magnitude, view units
    // Runs from 0 at the start of the element to 1 at its end; a quarter of the way round the
    // circle is 0.25.
    double parameter;
    // True when the tap went to the centre of the circle instead of its outline.
    bool centre;
    double tolerance; // of distance and parameter: the chords of arcs and circles
};

class ContourTap : public ::testing::TestWithParam<TapRow> { };

TEST_P(ContourTap, FindsTheNearestPlaceWithinReach)
{
    const TapRow& row = GetParam();
    auto m = lineAndCircle();
    const MsrPickContResult p = contPick(*m, row.x, row.y, scaled(10), row.allowCentre, row.maxDistance);
    EXPECT_EQ(p.isValid(), row.picked);
    if (!row.picked) {
        // A miss leaves both indices at -1 and the distance at 0, which differs from the -1 of a
        // result that never picked.
        EXPECT_EQ(p.layerIndex(), -1);
        EXPECT_EQ(p.polyIndex(), -1);
        EXPECT_NEAR(p.distance(), 0.0, 1e-12);
        EXPECT_EQ(p.element(), nullptr);
        return;
    }
    EXPECT_EQ(p.layerIndex(), 0);
    EXPECT_EQ(p.polyIndex(), row.poly);
    // The sign of the distance tells the side of the element, which the table leaves out; separate
    // tests below check it.
    EXPECT_NEAR(std::fabs(p.distance()), row.distance, row.tolerance);
    EXPECT_NEAR(p.parameter(), row.parameter, row.tolerance);
    EXPECT_EQ(p.centrePicked(), row.centre);
}

// In view units the line runs from (0, 0) to (1000, 0) and the circle has radius 100 about (500,
// 500). The tap (1030, 40) is 30 past the end and 40 beside it, so 50 from the end point. The tap
// (505, 500) is 5 from the centre and 95 from the rim, so the result depends on whether centres
// are allowed. The tap (500, 601) is 1 outside the rim at a quarter turn.
INSTANTIATE_TEST_SUITE_P(Rows, ContourTap,
    ::testing::Values(TapRow { "OnTheLineMiddle", 500, 5, false, 50.0, true, 0, 5.0, 0.5, false, 1e-9 },
        TapRow { "SixtyAwayFromEverything", 500, -60, false, 50.0, false, -1, 0, 0, false, 1e-9 },
        TapRow { "MaximumZeroAcceptsAnyDistance", 500, -60, false, 0.0, true, 0, 60.0, 0.5, false, 1e-9 },
        TapRow { "BeyondTheLineEndMeasuresToTheEnd", 1030, 40, false, 0.0, true, 0, 50.0, 1.0, false, 1e-9 },
        TapRow { "BeforeTheLineStartMeasuresToTheStart", -30, -40, false, 0.0, true, 0, 50.0, 0.0, false, 1e-9 },
        TapRow { "InsideTheCircleNearerTheCentrePicksIt", 505, 500, true, 50.0, true, 1, 5.0, 0.0, true, 1e-9 },
        TapRow { "WithoutCentresTheOutlineIsPicked", 505, 500, false, 0.0, true, 1, 95.0, 0.0, false, 0.11 },
        TapRow { "OnTheCircleRim", 500, 601, false, 50.0, true, 1, 1.0, 0.25, false, 0.11 }),
    [](const ::testing::TestParamInfo<TapRow>& row) { return std::string(row.param.name); });

// ---- taps on a contour's corners through views with offsets and a flipped y

struct CornerViewRow {
    const char* name;
    Ulv::Trf3 view;
};

class CornerTap : public ::testing::TestWithParam<CornerViewRow> { };

// The pixel nearest each corner of a square picks that corner (as the nearest
// element point, at the corner's own distance) for every kind, with and
// without centres: the bounds that pass elements over must never exceed the
// distance of the corner they hold.
TEST_P(CornerTap, ThePixelOfEachCornerPicksTheCorner)
{
    const Ulv::Trf3& view = GetParam().view;
    // The length of the first matrix row is the scale of the view, also when y is flipped; it
    // turns view distances into model distances below.
    const double scale = std::hypot(view.m[0][0], view.m[0][1], view.m[0][2]);
    auto m = newFieldModel();
    MsrLayer& layer = addPlanLayer(*m);
    addDrawnPoly(
        *m, layer, elems(line(0, 0, 100, 0), line(100, 0, 100, 100), line(100, 100, 0, 100), line(0, 100, 0, 0)));
    // The second square is polyline 1 and begins at x = 200, so corner.x > 150 tells the two
    // apart.
    addDrawnPoly(
        *m, layer, elems(line(200, 0, 250, 0), line(250, 0, 250, 50), line(250, 50, 200, 50), line(200, 50, 200, 0)));
    settle(*m);
    const Ulv::Vec3 corners[] = { { 0, 0, 0 }, { 100, 0, 0 }, { 100, 100, 0 }, { 0, 100, 0 }, { 250, 50, 0 } };
    for (const Ulv::Vec3& corner : corners)
        for (const int32_t kind : { int32_t(Kind::ElementKind), int32_t(Kind::EndPointKind) })
            for (const bool allowCentre : { false, true }) {
                // apply() changes its argument in place, so it works on a copy and the model
                // corner stays available for comparison.
                Ulv::Vec3 screen = corner;
                view.apply(screen);
                // Rounding moves the tap at most half a pixel along each axis, so it stays within
                // about 0.71 of the corner, far inside the reach of 50.
                const int32_t x = static_cast<int32_t>(std::lround(screen.x));
                const int32_t y = static_cast<int32_t>(std::lround(screen.y));
                SCOPED_TRACE(testing::Message() << "corner " << corner.x << "," << corner.y << " pixel " << x << ","
                                                << y << " kind " << kind << " centres " << allowCentre);
                const MsrPickContResult p = contPick(*m, x, y, view, allowCentre, 50.0, kind);
                ASSERT_TRUE(p.isValid());
                EXPECT_EQ(p.polyIndex(), corner.x > 150 ? 1 : 0);
                // What rounding left between pixel and corner. In the view DrawingViewFit the
                // corner (100, 0) lands at about (121.87, 255.13), the tap is (122, 255), and the
                // distance is about 0.18.
                const double cornerDistance = std::hypot(screen.x - x, screen.y - y);
                const Ulv::Vec3 picked = p.pickedPoint();
                if (kind == Kind::EndPointKind) {
                    EXPECT_NEAR(std::fabs(p.distance()), cornerDistance, 1e-9);
                    EXPECT_NEAR(picked.x, corner.x, 1e-9);
                    EXPECT_NEAR(picked.y, corner.y, 1e-9);
                }
                else {
                    // A foot on an edge of the corner may lie nearer than the corner itself.
                    EXPECT_LE(std::fabs(p.distance()), cornerDistance + 1e-9);
                    // The picked point may slide along an edge, but no further from the corner
                    // than the tap is, measured in model units.
                    EXPECT_LE(std::hypot(picked.x - corner.x, picked.y - corner.y), cornerDistance / scale + 1e-9);
                }
            }
}

// Apart from the plain view, these combine a flipped y with offsets and scales that are not round,
// so corners fall between pixels. The last one adds large offsets and a scale of one third, where
// rounding errors in the bounds weigh most.
INSTANTIATE_TEST_SUITE_P(Views, CornerTap,
    ::testing::Values(CornerViewRow { "TenPerUnit", Ulv::Trf3(10, 0, 0, 0, 0, 10, 0, 0, 0, 0, 10, 0) },
        // The drawing view's fit of a 600 by 100 scene into its widget.
        CornerViewRow { "DrawingViewFit",
            Ulv::Trf3(1.0612643529759107, 0, 0, 15.74807749627422, 0, -1.0612643529759107, 0, 255.13264591054869, 0, 0,
                1.0612643529759107, 0) },
        CornerViewRow { "ZoomedInFlipped",
            Ulv::Trf3(2.329459953935781, 0, 0, 15.74807749627422, 0, -2.329459953935781, 0, 318.5424259585422, 0, 0,
                2.329459953935781, 0) },
        CornerViewRow { "FarOffsetThirdScale",
            Ulv::Trf3(1.0 / 3.0, 0, 0, -12345.678, 0, -1.0 / 3.0, 0, 98765.4321, 0, 0, 1.0 / 3.0, 0) }),
    [](const ::testing::TestParamInfo<CornerViewRow>& row) { return std::string(row.param.name); });

TEST(ContourPick, ABeyondTheEndTapReportsTheFootOnTheExtendedLine)
{
    auto m = lineAndCircle();
    // The tap is 30 view units past the end of the line. The picked view point is the foot (1030,
    // 0) on the extended line, while the element point is held at the end, x = 100.
    const MsrPickContResult p = contPick(*m, 1030, 40, scaled(10), false, 0.0);
    EXPECT_NEAR(p.pickedViewPoint().x, 1030.0, 1e-9);
    EXPECT_NEAR(p.pickedViewPoint().y, 0.0, 1e-9);
    EXPECT_NEAR(p.elementPoint().x, 100.0, 1e-9);
}

TEST(ContourPick, EqualDistancesKeepTheElementMetFirst)
{
    auto m = newFieldModel();
    MsrLayer& layer = addPlanLayer(*m);
    addDrawnPoly(*m, layer, elems(line(0, 0, 100, 0)));
    addDrawnPoly(*m, layer, elems(line(0, 10, 100, 10)));
    addPlanLayer(*m);
    addDrawnPoly(*m, m->layers()[1], elems(line(0, 0, 100, 0)));
    // Seen in the view, the lines lie at y 0 and 100, and the one in the second layer at 0 again.
    // The tap at y 50 is 50 from all three, which also shows that a distance equal to the maximum
    // is accepted.
    const MsrPickContResult p = contPick(*m, 500, 50, scaled(10));
    EXPECT_EQ(p.layerIndex(), 0);
    EXPECT_EQ(p.polyIndex(), 0);
    // The tap lies left of a line running towards positive x, and that side is negative.
    EXPECT_NEAR(p.distance(), -50.0, 1e-9);
}

TEST(ContourPick, TheSignTellsTheSideAndFlipsForALayerSeenFromBelow)
{
    auto m = newFieldModel();
    addDrawnPoly(*m, addPlanLayer(*m), elems(line(0, 0, 100, 0)));
    // A plane turned over: its x stays, its y and z change sign.
    addDrawnPoly(
        *m, addPlanLayer(*m, Ulv::Trf3(1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0)), elems(line(0, -300, 100, -300)));
    const MsrPickContResult left = contPick(*m, 500, 20, scaled(10));
    const MsrPickContResult right = contPick(*m, 500, -20, scaled(10));
    ASSERT_EQ(left.layerIndex(), 0);
    ASSERT_EQ(right.layerIndex(), 0);
    // Only the opposite signs matter here, so the product is tested instead of either sign.
    EXPECT_LT(left.distance() * right.distance(), 0.0);
    // The flipped layer's line lies at view y 3000; the tap above it lies to its right in its
    // plane, and the view from below keeps the sign of that side.
    const MsrPickContResult below = contPick(*m, 500, 3020, scaled(10));
    // View y 3020 is y -302 in the turned plane, below the line at -300 and so on its right. The
    // distance therefore equals that of the tap at view y -20, which is also 20 to the right.
    ASSERT_EQ(below.layerIndex(), 1);
    EXPECT_NEAR(below.distance(), right.distance(), 1e-9);
}

TEST(ContourPick, ATinyCircleIsPickedAtItsCentreWithTheStartAsElementPoint)
{
    auto m = newFieldModel();
    addDrawnPoly(*m, addPlanLayer(*m), elems(circle(50, 50, 0.005)));
    // In this view the circle has a radius of 0.05 pixels. The tap is 3 and 4 units off its
    // centre, which gives exactly 5; a distance to the rim would differ by up to the radius.
    const MsrPickContResult p = contPick(*m, 503, 504, scaled(10), true);
    ASSERT_TRUE(p.isValid());
    // Centres are allowed, yet the result counts as a pick of the element and not of its centre.
    EXPECT_FALSE(p.centrePicked());
    EXPECT_NEAR(std::fabs(p.distance()), 5.0, 1e-9);
    EXPECT_NEAR(p.elementPoint().x, 50.005, 1e-9);
}

TEST(ContourPick, ArcChordsStayWithinATenthOfAPixelAndDeepZoomIsBounded)
{
    auto m = newFieldModel();
    // A half circle of radius 10 above the x axis.
    addDrawnPoly(*m, addPlanLayer(*m), elems(arc(10, 0, -10, 0, 0, 0, true)));
    for (double scale : { 10.0, 1000.0, 1e5 }) {
        SCOPED_TRACE(scale);
        // The tap lies at 45 degrees on the arc, a quarter of its half turn, hence the parameter
        // 0.25. At scale 10 this is pixel (71, 71), about 0.41 outside the radius of 100.
        const auto r = static_cast<int32_t>(std::lround(10.0 * scale * std::sqrt(0.5)));
        const MsrPickContResult p = contPick(*m, r, r, scaled(scale), false, 0.0);
        ASSERT_TRUE(p.isValid());
        // At the largest scale the radius is a million pixels. Rounding the tap costs up to about
        // 0.71, so a limit of 1 leaves little room for the error of the chords.
        EXPECT_LT(std::fabs(p.distance()), 1.0);
        EXPECT_NEAR(p.parameter(), 0.25, 0.01);
    }
}

TEST(ContourPick, AnArcsEndsGiveTheSignOfTheSideOfTravelInBothDirections)
{
    // Both arcs cover the same quarter; only the direction of travel differs, and with it the
    // sides and the parameter of the end at (10, 0).
    for (bool ccw : { true, false }) {
        SCOPED_TRACE(ccw);
        auto m = newFieldModel();
        // A quarter of radius 10 between (10, 0) and (0, 10), run either way.
        addDrawnPoly(*m, addPlanLayer(*m), elems(ccw ? arc(10, 0, 0, 10, 0, 0, true) : arc(0, 10, 10, 0, 0, 0, false)));
        // Inside the radius, beyond the end at (10, 0) and on the rim's middle.
        const MsrPickContResult end = contPick(*m, 95, -5, scaled(10), false, 0.0);
        // Pixel (68, 68) is about 96.2 from the centre, just inside the radius of 100.
        const MsrPickContResult rim = contPick(*m, 68, 68, scaled(10), false, 0.0);
        ASSERT_TRUE(end.isValid());
        ASSERT_TRUE(rim.isValid());
        // The same end is the start of the counter-clockwise arc and the finish of the clockwise
        // one.
        EXPECT_NEAR(end.parameter(), ccw ? 0.0 : 1.0, 1e-3);
        // Past an end the nearest place is the end point itself, which alone gives no side; the
        // sign must still agree with a tap inside the rim.
        EXPECT_GT(end.distance() * rim.distance(), 0.0);
        // Inside a counter-clockwise arc lies left of travel: negative, as on a line.
        EXPECT_EQ(rim.distance() < 0.0, ccw);
    }
}

TEST(ContourPick, NearEndAndMiddleBoundaries)
{
    auto m = lineAndCircle();
    // One pixel is 0.001 of the line, so these two taps lie on either side of the middle: 0.499
    // still belongs to the start, and exactly 0.5 already counts as near the end.
    const MsrPickContResult at499 = contPick(*m, 499, 1, scaled(10));
    const MsrPickContResult at500 = contPick(*m, 500, 1, scaled(10));
    EXPECT_NEAR(at499.parameter(), 0.499, 1e-12);
    EXPECT_FALSE(at499.isNearEnd());
    EXPECT_TRUE(at500.isNearEnd());
    Ulv::Vec3 mid;
    EXPECT_TRUE(at500.middlePoint(mid));
    EXPECT_NEAR(mid.x, 50.0, 1e-9);
    // A parameter of exactly 0.25 or 0.75 gives no middle point, while 0.251 does. Both limits of
    // the middle range are thus excluded.
    EXPECT_FALSE(contPick(*m, 250, 1, scaled(10)).middlePoint(mid));
    EXPECT_FALSE(contPick(*m, 750, 1, scaled(10)).middlePoint(mid));
    EXPECT_TRUE(contPick(*m, 251, 1, scaled(10)).middlePoint(mid));
}

// Returning true from skip() passes a contour over. The contour, snap and point tests share this
// filter to show that nothing else is reported then.
struct SkipAll : MsrAbstractPickResult::Filter {
    bool skip(int32_t, int32_t) const override { return true; }
};

TEST(ContourPick, KindsFilterAndANewPickDecideValidity)
{
    auto m = lineAndCircle();
    SkipAll all;
    EXPECT_FALSE(contPick(*m, 500, 5, scaled(10), false, 50.0, Kind::ElementKind, &all).isValid());
    // A new result has no kind and the distance -1. A model alone does not make it valid; the kind
    // decides which further parts it needs.
    MsrPickContResult fresh;
    EXPECT_EQ(fresh.kind(), Kind::UnsetContourKind);
    EXPECT_NEAR(fresh.distance(), -1.0, 1e-12);
    EXPECT_FALSE(fresh.isValid());
    fresh.setModel(m.get());
    EXPECT_FALSE(fresh.isValid());
    // For this kind the model is enough, and no index has to be set.
    fresh.setKind(Kind::ModelKind);
    EXPECT_TRUE(fresh.isValid());
    EXPECT_TRUE(fresh.hasSelectableKind());
    // The position is empty, so the result can name a polyline but not an element in it: valid as
    // PolyKind, invalid as ElementKind.
    MsrPickContResult poly(m.get(), 0, 1, MsrPickContResult::Position());
    poly.setKind(Kind::PolyKind);
    EXPECT_TRUE(poly.isValid());
    poly.setKind(Kind::ElementKind);
    EXPECT_FALSE(poly.isValid());
    // End points only: the nearer end of the line.
    const MsrPickContResult end = contPick(*m, 900, 10, scaled(10), false, 0.0, Kind::EndPointKind);
    EXPECT_NEAR(end.parameter(), 1.0, 1e-12);
    EXPECT_NEAR(end.elementPoint().x, 100.0, 1e-12);
}

// ---- where a manual tap snaps to: the line-and-circle fixture and a half circle of radius 20
// about (200, 0) (view: 10 per unit, the catch distance 50)

struct SnapRow {
    const char* name;
    int32_t x;
    int32_t y;
    bool snaps;
    // Left at zero and not compared in rows where nothing is snapped to.
    double sx; // the point snapped to
    double sy;
};

class SnapTap : public ::testing::TestWithParam<SnapRow> { };

TEST_P(SnapTap, TakesTheNearestEndOrCentreWithinReach)
{
    const SnapRow& row = GetParam();
    auto m = newFieldModel();
    MsrLayer& layer = addPlanLayer(*m);
    addDrawnPoly(*m, layer, elems(line(0, 0, 100, 0)));
    addDrawnPoly(*m, layer, elems(circle(50, 50, 10)));
    addDrawnPoly(*m, layer, elems(arc(220, 0, 180, 0, 200, 0, true)));
    settle(*m);
    MsrPickContResult p;
    // Snapping needs only the model; no kind is set for it.
    p.setModel(m.get());
    const std::optional<Ulv::Vec3> snapped = p.snapTarget(row.x, row.y, scaled(10), 50.0);
    // ASSERT is needed here, since the code below reads the optional when the row expects a
    // target.
    ASSERT_EQ(snapped.has_value(), row.snaps);
    if (!row.snaps)
        return;
    EXPECT_NEAR(snapped->x, row.sx, 1e-9);
    EXPECT_NEAR(snapped->y, row.sy, 1e-9);
    EXPECT_NEAR(snapped->z, 0.0, 1e-9);
    // A filter that passes every contour over leaves nothing to snap to.
    SkipAll all;
    EXPECT_FALSE(p.snapTarget(row.x, row.y, scaled(10), 50.0, &all).has_value());
}

// The tap (510, 540) is about 41 from the centre of the circle at (500, 500). The tap (600, 505)
// is 5 from the start of the circle but 100 from its centre, and the start is no target. The tap
// (1810, 20) is about 22 from the end of the arc and 191 from its centre, so the end wins. Along
// the line only the two ends count, not the line under the tap.
INSTANTIATE_TEST_SUITE_P(Rows, SnapTap,
    ::testing::Values(SnapRow { "ALineEndThreePixelsOff", 3, -3, true, 0, 0 },
        SnapRow { "TheOtherEndAlongTheLine", 960, 0, true, 100, 0 },
        SnapRow { "TheLinesMiddleHasNoEndWithinReach", 500, 5, false, 0, 0 },
        SnapRow { "ACircleSnapsToItsCentre", 510, 540, true, 50, 50 },
        SnapRow { "NotToItsStartOnTheRim", 600, 505, false, 0, 0 }, SnapRow { "AnArcsCentre", 2004, 10, true, 200, 0 },
        SnapRow { "AnArcsEndBeforeItsCentre", 1810, 20, true, 180, 0 },
        SnapRow { "BeyondTheCatchDistance", 2000, 400, false, 0, 0 }),
    [](const ::testing::TestParamInfo<SnapRow>& row) { return std::string(row.param.name); });

TEST(ContourPick, IndicesBeyondTheListsThrowNamingTheAccessor)
{
    auto m = lineAndCircle();
    // The constructor takes the index 3 without complaint although there is one layer; the error
    // appears only on access.
    MsrPickContResult p(m.get(), 3, 0, MsrPickContResult::Position());
    // The inner handler checks the message and throws again, so that the outer macro can check the
    // type as well.
    EXPECT_THROW(
        {
            try {
                p.getLayer();
            }
            catch (const Ulv::IndexOutOfBoundsException& e) {
                EXPECT_STREQ(e.what(), "MsrPickContResult::getLayer(2)");
                throw;
            }
        },
        Ulv::IndexOutOfBoundsException);
    MsrPickContResult q(m.get(), 0, 7, MsrPickContResult::Position());
    EXPECT_THROW(q.getPoly(), Ulv::IndexOutOfBoundsException);
    // A negative layer index means that nothing is picked and gives null, unlike an index beyond
    // the list, which throws.
    EXPECT_EQ(MsrPickContResult(m.get(), -1, 0, MsrPickContResult::Position()).getLayer(), nullptr);
}

TEST(ContourPick, AnEditMakesAnOlderPickStaleAndItIsNeverFollowed)
{
    auto m = lineAndCircle();
    const MsrPickContResult picked = contPick(*m, 500, 5, scaled(10));
    // Taken before the edit, so it keeps the same element and model state as the pick that is used
    // for deleting.
    const MsrPickContResult copy = picked;
    ASSERT_TRUE(picked.isValid());
    ASSERT_EQ(deleteContourPart(*m, picked), EditResult::Done);
    // The node the copy holds is freed: the copy must refuse, not read it (ASan checks).
    EXPECT_FALSE(copy.isValid());
    EXPECT_EQ(copy.element(), nullptr);
    EXPECT_FALSE(copy.isNearEnd());
    // The edit functions test the pick themselves and refuse a stale one instead of changing the
    // model.
    EXPECT_EQ(deleteContourPart(*m, copy), EditResult::Refused);
    EXPECT_EQ(split(*m, copy, 2), EditResult::Refused);
    // Undo brings back copies of the layer: still stale.
    ASSERT_TRUE(m->undoStack().undo());
    EXPECT_FALSE(copy.isValid());
    // A new pick at the same place works, so it is the old result that is stale, not the restored
    // contour.
    EXPECT_TRUE(contPick(*m, 500, 5, scaled(10)).isValid());
}

TEST(ContourPick, ConstructionFromAPositionAndSetElement)
{
    auto m = newFieldModel();
    // The matrix of a layer leads from the model into its plane. With the offset -5, x = 0 in the
    // plane is x = 5 in the model, which is why the line from 0 to 10 reports the ends 5 and 15.
    addDrawnPoly(*m, addPlanLayer(*m, Ulv::Trf3(1, 0, 0, -5, 0, 1, 0, 0, 0, 0, 1, 0)),
        elems(line(0, 0, 10, 0), line(10, 0, 10, 10)));
    Ulv::Contour& c = *m->layers()[0][0].contour();
    MsrPickContResult p(m.get(), 0, 0, c.begin());
    p.setKind(Kind::ElementKind);
    ASSERT_TRUE(p.isValid());
    EXPECT_NEAR(p.startPoint().x, 5.0, 1e-12);
    EXPECT_NEAR(p.endPoint().x, 15.0, 1e-12);
    // Without a tap the picked point is the start of the element.
    EXPECT_NEAR(p.pickedPoint().x, 5.0, 1e-12);
    auto second = c.begin();
    // Moves to the second line, from (10, 0) to (10, 10), whose end has y = 10.
    second.next();
    EXPECT_TRUE(p.setElement(second));
    EXPECT_NEAR(p.endPoint().y, 10.0, 1e-12);
    // An empty position is refused, and the result is cleared down to its indices instead of
    // keeping the former element.
    EXPECT_FALSE(p.setElement(MsrPickContResult::Position()));
    EXPECT_EQ(p.layerIndex(), -1);
}

// ---- point picks

std::unique_ptr<MsrDataModel> triangle()
{
    // Three points form the triangle. The rows below also tap its closing side, from the last
    // point (0, 100) back to the first at (0, 0).
    auto m = newFieldModel();
    MsrLayer& layer = addPlanLayer(*m);
    MsrPoly* poly = layer.addPoly(&m->pens()[0], 0, 0.7, false, 9999.9, 1.605702911834783, true, false);
    poly->append(Ulv::Vec3(0, 0, 0), 0);
    poly->append(Ulv::Vec3(100, 0, 0), 0);
    poly->append(Ulv::Vec3(0, 100, 0), 0);
    settle(*m);
    return m;
}

struct PointRow {
    const char* name;
    int32_t x;
    int32_t y;
    bool pointsOnly;
    double maxDistance;
    // For a hit on a segment this is the index of its nearer end.
    int32_t point; // -1: nothing
};

class PointTap : public ::testing::TestWithParam<PointRow> { };

TEST_P(PointTap, FindsPointsAndSegments)
{
    const PointRow& row = GetParam();
    auto m = triangle();
    MsrPickResult p(m.get());
    // The return value has to agree with isValid() afterwards.
    EXPECT_EQ(p.pick(row.x, row.y, scaled(1), row.pointsOnly, false, row.maxDistance), row.point >= 0);
    EXPECT_EQ(p.pointIndex(), row.point);
    EXPECT_EQ(p.isValid(), row.point >= 0);
    if (row.point < 0) {
        EXPECT_EQ(p.layerIndex(), -1);
        EXPECT_EQ(p.polyIndex(), -1);
        EXPECT_NEAR(p.distance(), 0.0, 1e-12);
    }
}

// The view is 1 to 1. The tap (-3, 60) is 3 from the closing side and its foot is 40 from point 2
// but 60 from point 0, so point 2 is reported; at y 40 it is the reverse. With points only, the
// tap (50, 0) is 50 from both point 0 and point 1, and the first one is kept.
INSTANTIATE_TEST_SUITE_P(Rows, PointTap,
    ::testing::Values(PointRow { "ClosingSegmentNearerTheLastPoint", -3, 60, false, 50.0, 2 },
        PointRow { "ClosingSegmentNearerTheFirstPoint", -3, 40, false, 50.0, 0 },
        PointRow { "FirstSegmentSecondHalf", 70, 1, false, 50.0, 1 },
        PointRow { "PointsOnlyIgnoresTheSegmentUnderTheTouch", 50, 0, true, 60.0, 0 },
        PointRow { "FiftyIsWithinAMaximumOfFifty", 150, 0, false, 50.0, 1 },
        PointRow { "BeyondAMaximumOf49AndAHalf", 150, 0, false, 49.5, -1 }),
    [](const ::testing::TestParamInfo<PointRow>& row) { return std::string(row.param.name); });

TEST(PointPick, HalfAPixelBeyondTheLimitFails)
{
    auto m = triangle();
    MsrPickResult p(m.get());
    // Tap at (150, 0) lies 50 from (100, 0): within 50, beyond 49.5.
    EXPECT_TRUE(p.pick(150, 0, scaled(1), true, false, 50.0));
    // The same result object is used again, so this miss has to wipe the index found by the pick
    // before it.
    EXPECT_FALSE(p.pick(150, 0, scaled(1), true, false, 49.5));
    EXPECT_EQ(p.pointIndex(), -1);
    // 50.5 pixels away with a limit of 50.
    EXPECT_FALSE(p.pick(0, 0, Ulv::Trf3(1, 0, 0, 50.5, 0, 1, 0, 0, 0, 0, 1, 0), false, false, 50.0));
    // The offset puts point 0 at view x 50.5 and the rest of the triangle no nearer to the tap, so
    // segments do not help either.
    EXPECT_EQ(p.layerIndex(), -1);
    EXPECT_EQ(p.polyIndex(), -1);
    EXPECT_NEAR(p.distance(), 0.0, 1e-12);
}

TEST(PointPick, NoLayersFilterAndAccessorErrors)
{
    auto empty = newFieldModel();
    MsrPickResult none(empty.get());
    // Even without a distance limit there is nothing to find in a model without layers.
    EXPECT_FALSE(none.pick(0, 0, scaled(1), false, false, 0.0));
    EXPECT_EQ(none.layerIndex(), -1);
    // With nothing picked there is no point to refer to, so the accessor throws instead of
    // returning.
    EXPECT_THROW(none.getPolyPnt(), Ulv::NullPointerException);

    auto m = triangle();
    SkipAll all;
    MsrPickResult p(m.get());
    EXPECT_FALSE(p.pick(0, 0, scaled(1), false, false, 0.0, &all));
    ASSERT_TRUE(p.pick(0, 0, scaled(1), false, false, 0.0));
    // Comparing addresses shows that the accessor gives the point inside the model and not a copy.
    EXPECT_EQ(&p.getPolyPnt(), &m->layers()[0][0][0]);
    // The result still holds layer index 0, but the list is now empty, so the access below has to
    // throw.
    m->layers().remove(0);
    try {
        p.getLayer();
        ADD_FAILURE();
    }
    catch (const Ulv::IndexOutOfBoundsException& e) {
        EXPECT_STREQ(e.what(), "MsrPickResult::getLayer(2)");
    }
}

TEST(PointPick, ProjectionsRecordTheLineBetweenAPointAndItsProjection)
{
    auto m = newFieldModel();
    MsrLayer& layer = addPlanLayer(*m);
    MsrPoly* poly = layer.addPoly(&m->pens()[0], 0, 0.7, false, 9999.9, 1.605702911834783, false, false);
    // In the side view this point appears at (0, 40) and its projection onto z = 0 at (0, 0),
    // joined by a vertical line.
    poly->append(Ulv::Vec3(0, 0, 40), 0);
    // A side view: model z becomes view y.
    const Ulv::Trf3 side(1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0);
    MsrPickResult p(m.get());
    // The tap is 1 beside that line at half its height, so the model point is taken from the line,
    // at z 20, although the picked index is that of the measured point.
    ASSERT_TRUE(p.pick(1, 20, side, false, true, 0.0));
    EXPECT_EQ(p.pointIndex(), 0);
    EXPECT_NEAR(p.modelPoint().z, 20.0, 1e-9);
    // This tap lies just below the projection; the place is held at the end of the line, z = 0.
    ASSERT_TRUE(p.pick(2, -1, side, false, true, 0.0));
    EXPECT_NEAR(p.modelPoint().z, 0.0, 1e-9);
}

// One layer with a 300 mm polyline (so that the dimension scale is 1) and a
// linear dimension from (0, 0) to (100, 0) with its text 20 above.
std::unique_ptr<MsrDataModel> dimensioned()
{
    auto m = std::make_unique<MsrDataModel>(u"SN-1", 1700000000, false);
    auto* layer = new MsrLayer(u"L");
    auto* poly = new MsrPoly;
    // The qualified name calls the append of the point list class explicitly.
    poly->MsrPointList::append(Ulv::Vec3(0, 0, 0), -1);
    poly->MsrPointList::append(Ulv::Vec3(300, 0, 0), -1);
    layer->append(poly);
    m->layers().insert(0, layer);
    m->getDimList().setModel(m.get());
    // The dimension is the only one in the list, so index 0 is the only one that can be followed.
    m->getDimList().append(std::make_unique<MsrDimLinear>(
        m.get(), 0, 0, 0, 0, Ulv::Vec2(0, 0), Ulv::Vec2(100, 0), Ulv::Vec2(1, 0, true), Ulv::Vec2(50, 20)));
    return m;
}

TEST(DimensionPick, ValidWithAModelAndNoNegativeIndexOrDistance)
{
    auto m = dimensioned();
    struct Row {
        bool withModel;
        int32_t index;
        double distance;
        bool valid;
    };
    // The second row is valid with index 3 although the list holds one dimension: validity looks
    // at the model and the signs, not at the length of the list.
    const Row rows[] = {
        { true, 0, 0.0, true },
        { true, 3, 2.5, true },
        { false, 0, 0.0, false },
        { true, -1, 0.0, false },
        { true, 0, -1.0, false },
        { true, 0, -0.5, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.withModel << " " << row.index << " " << row.distance);
        const MsrPickDimResult p(row.withModel ? m.get() : nullptr, row.index, row.distance);
        EXPECT_EQ(p.kind(), Kind::DimensionKind);
        EXPECT_TRUE(p.hasSelectableKind());
        EXPECT_EQ(p.isValid(), row.valid);
        // The same answer is expected through the base class, as code that handles picks of
        // several kinds would ask for it.
        const MsrAbstractPickResult& base = p;
        EXPECT_EQ(base.isValid(), row.valid);
    }
    const MsrPickDimResult fresh(m.get());
    // Index and distance start at -1, and either alone would make the result invalid.
    EXPECT_EQ(fresh.dimensionIndex(), -1);
    EXPECT_EQ(fresh.distance(), -1.0);
    EXPECT_FALSE(fresh.isValid());
    EXPECT_EQ(fresh.getDim(), nullptr);
}

TEST(DimensionPick, FilledFromTheDimensionListWithinReach)
{
    auto m = dimensioned();
    MsrPickDimResult p(m.get());
    // The tap hits the place of the text at (50, 20). The view is the identity, so view and model
    // units are the same.
    ASSERT_TRUE(p.pick(50, 20, Ulv::Trf3(), 50.0));
    EXPECT_EQ(p.dimensionIndex(), 0);
    EXPECT_GE(p.distance(), 0.0);
    EXPECT_LT(p.distance(), 5.0);
    EXPECT_TRUE(p.isValid());
    EXPECT_EQ(p.getDim(), &m->getDimList()[0]);

    // The list's best candidate lies beyond reach: the pick is cleared, not left half set.
    EXPECT_FALSE(p.pick(50, -60, Ulv::Trf3(), 50.0));
    EXPECT_EQ(p.dimensionIndex(), -1);
    // A miss sets the distance to -1 here, while the contour and point picks set it to 0.
    EXPECT_EQ(p.distance(), -1.0);
    EXPECT_FALSE(p.isValid());
    // The same tap succeeds with a reach of 100, so the miss above was due to the distance alone.
    EXPECT_TRUE(p.pick(50, -60, Ulv::Trf3(), 100.0));

    // A dimension removed after the pick is not followed.
    auto gone = m->getDimList().take(0);
    // The stored index and distance are untouched, so the result stays valid by its own rule; only
    // getDim() notices that index 0 no longer exists and returns null.
    EXPECT_TRUE(p.isValid());
    EXPECT_EQ(p.getDim(), nullptr);
    EXPECT_FALSE(p.pick(50, 20, Ulv::Trf3(), 50.0));

    // Without a model the pick reports a miss instead of failing.
    MsrPickDimResult none;
    EXPECT_FALSE(none.pick(50, 20, Ulv::Trf3(), 50.0));
    EXPECT_FALSE(none.isValid());
}

} // namespace msr_pick_test
} // namespace
