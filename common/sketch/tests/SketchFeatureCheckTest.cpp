// The test of a feature's measured geometry against its sketch, for all five kinds.

#include <string>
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
    c.append(VariantCurve2D::arc({ 100, 0 }, { 100, 50 }, kHalfPi));
    c.append(VariantCurve2D::line({ 150, 50 }, { 0, 50 }));
    c.append(VariantCurve2D::line({ 0, 50 }, { 0, 0 }));
    s.addContour("outline", c);
    auto cutout = std::make_shared<Cutout>();
    CompositeCurve2D k;
    k.append(VariantCurve2D::line({ 0, 0 }, { 10, 0 }));
    k.append(VariantCurve2D::line({ 10, 0 }, { 10, 10 }));
    cutout->contours->push_back(SketchContour("hole", k, nullptr));
    cutout->transformation = Transformation2D::translation({ 200, 0 });
    s.cutouts.push_back(cutout);
    return s;
}

SketchFeature linear(Point2D a, Point2D b)
{
    LinearDimension d;
    d.p1 = a;
    d.p2 = b;
    d.direction = { 1, 0 };
    return SketchFeature(d);
}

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

const VariantCurve2D kArc = VariantCurve2D::arc({ 100, 0 }, { 100, 50 }, kHalfPi);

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
    s.features.push_back(nullptr);
    s.features.push_back(std::make_shared<SketchFeature>(SketchText {}));
    EXPECT_EQ(s.removeFailingFeatures(), 2u);
    ASSERT_EQ(s.features.size(), 2u);
    EXPECT_EQ(s.features[0]->kind(), SketchFeature::Radius);
    EXPECT_EQ(s.features[1]->kind(), SketchFeature::Text);
}

} // namespace sketch_feature_check_test
} // namespace
