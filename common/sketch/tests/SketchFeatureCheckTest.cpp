// The test of a feature's measured geometry against its sketch, for all five kinds.

#include <cmath>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "SketchTestSupport.h"
#include "sketch/Sketch.h"

namespace {
namespace sketch_feature_check_test {

using namespace Tqn;

// A 100 x 50 rectangle with a quarter arc on its right side, and a cutout (a 10 x 10
// square) placed at (200, 0).
Sketch sample()
{
    Sketch s;
    CompositeCurve2D c;
    c.append(VariantCurve2D::line({ 0, 0 }, { 100, 0 }));
    // Radius 50 about (100, 50): a quarter turn from (100, 0) ends at (150, 50), where the next
    // line starts.
    c.append(VariantCurve2D::arc({ 100, 0 }, { 100, 50 }, kHalfPi));
    c.append(VariantCurve2D::line({ 150, 50 }, { 0, 50 }));
    c.append(VariantCurve2D::line({ 0, 50 }, { 0, 0 }));
    s.addContour("outline", c);
    auto cutout = std::make_shared<Cutout>();
    CompositeCurve2D k;
    k.append(VariantCurve2D::line({ 0, 0 }, { 10, 0 }));
    k.append(VariantCurve2D::line({ 10, 0 }, { 10, 10 }));
    cutout->contours->push_back(SketchContour("hole", k, nullptr));
    // Cutout geometry is stored in its own frame; this shift takes its corner (10, 10) to (210,
    // 10) in the sketch, which is where features must refer to it.
    cutout->transformation = Transformation2D::translation({ 200, 0 });
    s.cutouts.push_back(cutout);
    return s;
}

SketchFeature linear(Point2D a, Point2D b)
{
    LinearDimension d;
    d.p1 = a;
    d.p2 = b;
    // The direction is fixed along x, and no label is laid out, since the check concerns the
    // measured points.
    d.direction = { 1, 0 };
    return SketchFeature(d);
}

// The angle lies between two lines, one from q1 to p1 and the other from q2 to p2.
SketchFeature angle(Point2D q1, Point2D p1, Point2D q2, Point2D p2)
{
    AngleDimension d;
    d.q1 = q1;
    d.p1 = p1;
    d.q2 = q2;
    d.p2 = p2;
    return SketchFeature(d);
}

SketchFeature radius(const VariantCurve2D& arc)
{
    RadiusDimension d;
    d.arc = arc;
    return SketchFeature(d);
}

// The curve is stored without checking its kind, which lets a row pass a line here.
SketchFeature arcLength(const VariantCurve2D& arc)
{
    ArcLengthDimension d;
    d.arc = arc;
    return SketchFeature(d);
}

struct Row {
    const char* name;
    SketchFeature feature;
    bool passes;
};

class SketchFeatureCheck : public ::testing::TestWithParam<Row> { };

TEST_P(SketchFeatureCheck, TestsTheMeasuredGeometry)
{
    const Sketch s = sample();
    EXPECT_EQ(s.testFeaturePoints(GetParam().feature), GetParam().passes);
}

// Must keep the start, centre and sweep of the arc in sample(), or the rows that expect a match
// fail.
const VariantCurve2D kArc = VariantCurve2D::arc({ 100, 0 }, { 100, 50 }, kHalfPi);

// (100, 0.0005) is close enough to a corner, whereas (50, 0) lies on an edge but on no corner. The
// angle rows show that a line matches in either direction, yet the diagonal to (100, 50) is no
// line of the outline. The other arc shares its start with kArc and differs in its centre. The
// line given as an arc length does exist in the sketch and still fails, because it is not an arc.
INSTANTIATE_TEST_SUITE_P(Rows, SketchFeatureCheck,
    ::testing::Values(Row { "LinearOnCorners", linear({ 0, 0 }, { 100, 0.0005 }), true },
        Row { "LinearOffACorner", linear({ 0, 0 }, { 50, 0 }), false },
        Row { "LinearOnCutoutCorners", linear({ 200, 0 }, { 210, 10 }), true },
        Row { "AngleOnTwoLines", angle({ 0, 0 }, { 100, 0 }, { 0, 50 }, { 0, 0 }), true },
        Row { "AngleLineReversedStillMatches", angle({ 100, 0 }, { 0, 0 }, { 0, 0 }, { 0, 50 }), true },
        Row { "AngleOnAMissingLine", angle({ 0, 0 }, { 100, 0 }, { 0, 0 }, { 100, 50 }), false },
        Row { "RadiusOnTheArc", radius(kArc), true }, Row { "RadiusOnTheArcReversed", radius(kArc.reversed()), true },
        Row { "RadiusOnAnotherArc", radius(VariantCurve2D::arc({ 100, 0 }, { 100, 40 }, kHalfPi)), false },
        Row { "ArcLengthOnTheArc", arcLength(kArc), true },
        Row { "ArcLengthOnALine", arcLength(VariantCurve2D::line({ 0, 0 }, { 100, 0 })), false },
        Row { "TextAlwaysPasses", SketchFeature(SketchText {}), true }),
    [](const ::testing::TestParamInfo<Row>& row) { return std::string(row.param.name); });

TEST(SketchFeatureCheck, RemoveFailingKeepsTheOrderOfTheOthers)
{
    Sketch s = sample();
    s.features.push_back(std::make_shared<SketchFeature>(radius(kArc)));
    s.features.push_back(std::make_shared<SketchFeature>(linear({ 0, 0 }, { 50, 0 })));
    // A null entry is removed and counted like a failing feature, so the result is 2: this one and
    // the dimension ending at (50, 0).
    s.features.push_back(nullptr);
    s.features.push_back(std::make_shared<SketchFeature>(SketchText {}));
    EXPECT_EQ(s.removeFailingFeatures(), 2u);
    // Stops the test before the indexing below if the count is wrong.
    ASSERT_EQ(s.features.size(), 2u);
    EXPECT_EQ(s.features[0]->kind(), SketchFeature::Radius);
    EXPECT_EQ(s.features[1]->kind(), SketchFeature::Text);
}

// A dimension carried along a corner that moved from (100, 0) to the given place.
struct CornerRow {
    std::string name;
    SketchFeature feature;
    Point2D to;
    // When false, the test returns before reading value and centre, so such rows fill them with 0
    // and {}.
    bool follows;
    // The followed dimension's value, and the centre its label lands on.
    double value;
    Point2D centre;
};

class CornerMoved : public ::testing::TestWithParam<CornerRow> { };

TEST_P(CornerMoved, TheDimensionFollowsItsCorner)
{
    const CornerRow& row = GetParam();
    // The corner moved is (100, 0) in every row, so a feature follows only if it measures from
    // that point.
    const std::optional<SketchFeature> moved = featureWithCornerMoved(row.feature, { 100, 0 }, row.to);
    // Compares presence first and stops on a mismatch, so the optional is read only when it holds
    // a feature.
    ASSERT_EQ(moved.has_value(), row.follows);
    if (!moved)
        return;
    // The body is a variant. The branches are chosen at compile time because value() and angle()
    // are each called only on the type that the branch has picked.
    std::visit(
        [&](const auto& d) {
            using T = std::decay_t<decltype(d)>;
            if constexpr (std::is_same_v<T, LinearDimension>) {
                EXPECT_NEAR(d.value(), row.value, 1e-9);
                EXPECT_POINT_NEAR(d.textCenter(), row.centre, 1e-9);
            }
            else if constexpr (std::is_same_v<T, AngleDimension>) {
                EXPECT_NEAR(d.angle(), row.value, 1e-9);
                EXPECT_POINT_NEAR(d.textCenter(), row.centre, 1e-9);
                // The apex has to sit on the moved corner itself, not merely give the right angle.
                EXPECT_POINT_NEAR(d.center, row.to, 1e-12);
            }
            else {
                // Reached if a kind other than the two above claims to have followed, which would
                // otherwise pass unnoticed.
                ADD_FAILURE() << "only linear and angle dimensions follow a corner";
            }
        },
        moved->body());
}

// AlignedEdgeTurns now spans (0, 0) to (100, -100), so its length is the root of 20000 and its
// label sits 20 off the middle (50, -50). In LabelPastTheEnd the expected 165 is 15 past the new
// end, half the label's width of 30. FixedDirectionStays still measures 100, since only y changed.
// For the angle, the sides from (100, -50) run along (-100, 50) and (0, 100), whose cosine is 1 /
// sqrt(5), about 63.4 degrees.
INSTANTIATE_TEST_SUITE_P(SketchFeatureCheck, CornerMoved,
    ::testing::Values(
        // Aligned with its points: the label stays 20 below, centred on the longer edge.
        CornerRow { "AlignedEdgeLengthens",
            SketchFeature(layoutLinearDimensionWithBox({ 50, -20 }, { 30, 10 }, { 0, 0 }, { 100, 0 }, {})), { 130, 0 },
            true, 130, { 65, -20 } },
        // Turned with its points: still measured along them, 20 off on the same side.
        CornerRow { "AlignedEdgeTurns",
            SketchFeature(layoutLinearDimensionWithBox({ 50, -20 }, { 30, 10 }, { 0, 0 }, { 100, 0 }, {})),
            { 100, -100 }, true, std::sqrt(20000.0), Point2D { 50, -50 } + Point2D { -1, -1 } * (20 / std::sqrt(2.0)) },
        // Past the end: as far past the moved end as before.
        CornerRow { "LabelPastTheEnd",
            SketchFeature(layoutLinearDimensionWithBox({ 120, -20 }, { 30, 10 }, { 0, 0 }, { 100, 0 }, {})), { 150, 0 },
            true, 150, { 165, -20 } },
        // Horizontal of a slanted pair: the direction stays.
        CornerRow { "FixedDirectionStays",
            SketchFeature(layoutLinearDimensionWithBox({ 50, -20 }, { 30, 10 }, { 0, 50 }, { 100, 0 }, { 1, 0 })),
            { 100, -30 }, true, 100, { 50, -20 } },
        CornerRow { "OtherCornerLeavesItAlone", linear({ 0, 0 }, { 0, 50 }), { 130, 0 }, false, 0, {} },
        // The right angle at the corner opens as the corner drops; the label goes along.
        CornerRow { "AngleAtTheCornerTakesItsLabel",
            SketchFeature(layoutAngleDimension(
                { 80, 10 }, { 10, 5 }, { 100, 0 }, { 0, 0 }, { 100, 0 }, { 100, 50 }, { 100, 0 }, false)),
            { 100, -50 }, true, std::acos(1.0 / std::sqrt(5.0)), { 85, -37.5 } },
        CornerRow { "RadiusMeasuresNoCorner", radius(kArc), { 130, 0 }, false, 0, {} },
        CornerRow { "TextMeasuresNoCorner", SketchFeature(SketchText {}), { 130, 0 }, false, 0, {} }),
    [](const ::testing::TestParamInfo<CornerRow>& row) { return row.param.name; });

} // namespace sketch_feature_check_test
} // namespace
