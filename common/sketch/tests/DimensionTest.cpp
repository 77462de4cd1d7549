// Layouts, values, texts, transformations and XML bodies of the four dimension kinds,
// with the numbers of their rules as table rows.

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "SketchTestSupport.h"
#include "base/text/DisplayState.h"
#include "base/text/ValueFormatter.h"
#include "sketch/Dimension.h"
#include "sketch/GeometryXml.h"

namespace {
namespace dimension_test {

using namespace Tqn;
using TqnKernelTest::RowName;

namespace {

// Metric display: one decimal for lengths, two for angles in degrees.
class MetricTexts : public ::testing::Environment {
public:
    void SetUp() override { ValueFormatter::setCurrent(ValueFormatter(0, 0, "EUR")); }
};
const auto* const kMetric = ::testing::AddGlobalTestEnvironment(new MetricTexts);

std::string print(const XmlDocument& doc)
{
    std::string s;
    rapidxml::print(std::back_inserter(s), doc, rapidxml::print_no_indenting);
    return s;
}

struct Parsed {
    std::vector<char> text;
    XmlDocument doc;
    explicit Parsed(const std::string& s)
        : text(s.begin(), s.end())
    {
        text.push_back('\0');
        doc.parse<0>(text.data());
    }
    XmlNode* root() { return doc.first_node(); }
};

Transformation2D scaling(double s)
{
    Transformation2D t;
    t.m00 = s;
    t.m11 = s;
    return t;
}

Transformation2D mirrorX()
{
    Transformation2D t;
    t.m00 = -1;
    return t;
}

// ---- linear

struct LinearRow {
    const char* name;
    Point2D P, S, p1, p2, D;
    Point2D position, size, outP1, outP2, direction;
    double value;
};

class LinearLayout : public ::testing::TestWithParam<LinearRow> { };

} // namespace

TEST_P(LinearLayout, PlacesAndSizesTheBox)
{
    const LinearRow& r = GetParam();
    const LinearDimension d = layoutLinearDimension(r.P, r.S, r.p1, r.p2, r.D);
    EXPECT_POINT_NEAR(d.position, r.position, 1e-9);
    EXPECT_POINT_NEAR(d.size, r.size, 1e-9);
    EXPECT_POINT_EQ(d.p1, r.outP1);
    EXPECT_POINT_EQ(d.p2, r.outP2);
    EXPECT_POINT_NEAR(d.direction, r.direction, 1e-15);
    EXPECT_DOUBLE_EQ(d.value(), r.value);
}

INSTANTIATE_TEST_SUITE_P(Dimension, LinearLayout,
    ::testing::Values(LinearRow { "leftwardPointsAreExchanged", { 1, 1 }, { 2, 1 }, { 0, 0 }, { -3, 0 }, { 0, 0 },
                          { 1, 1 }, { 2, 1 }, { -3, 0 }, { 0, 0 }, { 1, 0 }, 3 },
        LinearRow { "downwardDirectionTurnsUp", { 1, 1 }, { 2, 1 }, { 0, 0 }, { 0, -5 }, { 0, 0 }, { 1, 1 }, { 2, 1 },
            { 0, -5 }, { 0, 0 }, { 0, 1 }, 5 },
        // Coincident points without a direction measure 0 horizontally; P lies beyond the
        // empty span, so the box starts at the points' foot, 2 m = 4 high.
        LinearRow { "coincidentPointsMeasureHorizontally", { 3, 3 }, { 0, 0 }, { 1, 1 }, { 1, 1 }, { 0, 0 }, { 1, 1 },
            { 7, 4 }, { 1, 1 }, { 1, 1 }, { 1, 0 }, 0 },
        LinearRow { "givenDirectionIsNormalised", { 1, 1 }, { 2, 1 }, { 0, 0 }, { 3, 4 }, { 0, 2 }, { 1, 1 }, { 2, 1 },
            { 0, 0 }, { 3, 4 }, { 0, 1 }, 4 },
        // Both points 10 from the line: C = 20 because 2 m exceeds 10 / 1.75.
        LinearRow { "automaticBoxBesideTheSpan", { 5, 10 }, { 0, 0 }, { 0, 0 }, { 10, 0 }, { 1, 0 }, { -12.5, 0 },
            { 35, 20 }, { 0, 0 }, { 10, 0 }, { 1, 0 }, 10 },
        // Points on the line: the height is g / 1.75.
        LinearRow { "automaticBoxOnTheLine", { 5, 0 }, { 0, 0 }, { 0, 0 }, { 35, 0 }, { 1, 0 }, { 0, -10 }, { 35, 20 },
            { 0, 0 }, { 35, 0 }, { 1, 0 }, 35 },
        // Beyond p2: the box starts at the foot of p2, centred across the line.
        LinearRow { "automaticBoxBeyondP2", { 20, 2 }, { 0, 0 }, { 0, 0 }, { 10, 0 }, { 1, 0 }, { 10, 0 }, { 7, 4 },
            { 0, 0 }, { 10, 0 }, { 1, 0 }, 10 },
        // Before p1: the box ends at the foot of p1.
        LinearRow { "automaticBoxBeforeP1", { -20, 2 }, { 0, 0 }, { 0, 0 }, { 10, 0 }, { 1, 0 }, { -7, 0 }, { 7, 4 },
            { 0, 0 }, { 10, 0 }, { 1, 0 }, 10 },
        // A = g + 0.001 still counts as beside the span.
        LinearRow { "edgeOfTheSpanCountsAsBeside", { 10.001, 2 }, { 0, 0 }, { 0, 0 }, { 10, 0 }, { 1, 0 },
            { 5 - 1.75 * (10.0 / 1.75) / 2, 2 - 10.0 / 1.75 / 2 }, { 10, 10.0 / 1.75 }, { 0, 0 }, { 10, 0 }, { 1, 0 },
            10 }),
    RowName());

namespace {

// A box of a given size placed by the automatic box's rules.
struct LinearBoxRow {
    const char* name;
    Point2D P, S, p1, p2, D;
    Point2D position, size;
};

class LinearGivenBox : public ::testing::TestWithParam<LinearBoxRow> { };

} // namespace

TEST_P(LinearGivenBox, KeepsTheSizeAndPlacesItOnTheLineThroughTheTextPosition)
{
    const LinearBoxRow& r = GetParam();
    const LinearDimension d = layoutLinearDimensionWithBox(r.P, r.S, r.p1, r.p2, r.D);
    EXPECT_POINT_NEAR(d.position, r.position, 1e-9);
    EXPECT_POINT_NEAR(d.size, r.size, 1e-9);
    const LinearDimension automatic = layoutLinearDimension(r.P, r.S, r.p1, r.p2, r.D);
    EXPECT_POINT_EQ(d.p1, automatic.p1);
    EXPECT_POINT_EQ(d.p2, automatic.p2);
    EXPECT_POINT_EQ(d.direction, automatic.direction);
}

INSTANTIATE_TEST_SUITE_P(Dimension, LinearGivenBox,
    ::testing::Values(
        // A long edge with the text near it: the box stays 30 high, centred on the span's middle
        // across the line through P (the automatic box would be 2400 / 1.75 high).
        LinearBoxRow { "longEdgeTextNearIt", { 1000, -50 }, { 90, 30 }, { 0, 0 }, { 2400, 0 }, { 0, 0 }, { 1155, -65 },
            { 90, 30 } },
        LinearBoxRow { "textFarFromTheEdge", { 1000, -800 }, { 90, 30 }, { 0, 0 }, { 2400, 0 }, { 0, 0 },
            { 1155, -815 }, { 90, 30 } },
        // Beyond p2 the box starts at the foot of p2; before p1 it ends at the foot of p1.
        LinearBoxRow {
            "beyondP2", { 2600, -50 }, { 90, 30 }, { 0, 0 }, { 2400, 0 }, { 0, 0 }, { 2400, -65 }, { 90, 30 } },
        LinearBoxRow {
            "beforeP1", { -200, -50 }, { 90, 30 }, { 0, 0 }, { 2400, 0 }, { 0, 0 }, { -90, -65 }, { 90, 30 } },
        // Exchanged points measure along the canonical direction: the same box.
        LinearBoxRow {
            "exchangedPoints", { 1000, -50 }, { 90, 30 }, { 2400, 0 }, { 0, 0 }, { 0, 0 }, { 1155, -65 }, { 90, 30 } },
        // Upright: the box's width runs up the edge, its height to the left of it.
        LinearBoxRow {
            "uprightEdge", { -50, 300 }, { 60, 30 }, { 0, 0 }, { 0, 600 }, { 0, 0 }, { -35, 270 }, { 60, 30 } },
        // A zero size asks for the automatic box.
        LinearBoxRow { "zeroSizeIsTheAutomaticBox", { 5, 10 }, { 0, 0 }, { 0, 0 }, { 10, 0 }, { 1, 0 }, { -12.5, 0 },
            { 35, 20 } }),
    RowName());

TEST(Dimension, LinearTextCentreTextAndXml)
{
    const LinearDimension d = layoutLinearDimension({ 5, 10 }, {}, { 0, 0 }, { 10, 0 }, { 1, 0 });
    EXPECT_POINT_NEAR(d.textCenter(), (Point2D { 5, 10 }), 1e-12);
    EXPECT_EQ(d.text(), "10.0");

    // A stored (0, 0) size is sized on reading; the points are ordered and the direction normalised.
    Parsed in("<elem type=\"Dimension\"><position><x>5</x><y>10</y></position><size><x>0</x><y>0</y></size>"
              "<p1><x>10</x><y>0</y></p1><p2><x>0</x><y>0</y></p2><direction><x>-2</x><y>0</y></direction></elem>");
    const LinearDimension r = xmlReadLinearDimension(in.root());
    EXPECT_POINT_NEAR(r.direction, (Point2D { -1, 0 }), 0);
    EXPECT_POINT_EQ(r.p1, (Point2D { 10, 0 }));
    EXPECT_POINT_NEAR(r.size, (Point2D { 35, 20 }), 1e-9);

    XmlDocument doc;
    XmlNode* root = xmlAppendChild(doc, &doc, "elem");
    xmlWriteLinearDimension(doc, root, d);
    std::vector<std::string> names;
    for (const XmlNode* c = root->first_node(); c; c = c->next_sibling())
        names.emplace_back(c->name(), c->name_size());
    EXPECT_EQ(names, (std::vector<std::string> { "position", "size", "p1", "p2", "direction" }));
    Parsed again(print(doc));
    const LinearDimension back = xmlReadLinearDimension(again.root());
    EXPECT_POINT_EQ(back.position, d.position);
    EXPECT_POINT_EQ(back.size, d.size); // a stored size is kept
}

// The dimension preferences of the general settings, as a program's start-up sets them.
struct DisplayRow {
    const char* name;
    int unitSystem; // of the main formatter: 0 millimetres, 1 inches
    int lengthDecimals; // the "Length display" choice: -1 "(default)", 0 to 6, -2 "Fractional"
    int angleDecimals;
    const char* length; // of a 761.985 mm edge (29.9994 inches)
    const char* radius; // of a 38.1 mm radius (1 1/2 inches)
    const char* angle; // of a right angle
};

void PrintTo(const DisplayRow& row, std::ostream* os)
{
    *os << row.name;
}

class DimensionDisplay : public ::testing::TestWithParam<DisplayRow> {
protected:
    void TearDown() override { setDimensionFormatter(ValueFormatter()); }
};

// Every dimension text follows the dimension settings, not the main formatter's decimals:
// a 761.985 mm edge read 29.999 whatever was chosen.
TEST_P(DimensionDisplay, TextsFollowTheDimensionSettings)
{
    const DisplayRow& row = GetParam();
    const ValueFormatterScope main(ValueFormatter(0, row.unitSystem, "EUR"));
    setDimensionFormatter(dimensionFormatterFor(ValueFormatter::current(), row.lengthDecimals, row.angleDecimals));
    const LinearDimension edge = layoutLinearDimension({ 300, -50 }, {}, { 0, 0 }, { 761.985, 0 }, { 1, 0 });
    EXPECT_EQ(edge.text(), row.length);
    const RadiusDimension radius
        = layoutRadiusDimension({ 60, 60 }, {}, VariantCurve2D::arc({ 38.1, 0 }, { 0, 0 }, std::numbers::pi / 2));
    EXPECT_EQ(radius.text(), row.radius);
    const AngleDimension right
        = layoutAngleDimension({ 2, 2 }, { 1, 1 }, { 0, 0 }, { 5, 0 }, { 0, 0 }, { 0, 5 }, {}, false);
    EXPECT_EQ(right.text(), row.angle);
}

INSTANTIATE_TEST_SUITE_P(Dimension, DimensionDisplay,
    ::testing::Values(DisplayRow { "freshMetricInstall", 0, -1, -1, "762.0", "R38.1", "90.00\xC2\xB0" },
        DisplayRow { "freshInchInstall", 1, -1, -1, "29.999", "R1.500", "90.00\xC2\xB0" },
        DisplayRow { "fractionalInches", 1, -2, -1, "30\"", "R1 1/2\"", "90.00\xC2\xB0" },
        DisplayRow { "oneDecimalInInches", 1, 1, 0, "30.0", "R1.5", "90\xC2\xB0" },
        DisplayRow { "noDecimalsInMillimetres", 0, 0, 3, "762", "R38", "90.000\xC2\xB0" },
        DisplayRow { "sixDecimals", 1, 6, -1, "29.999409", "R1.500000", "90.00\xC2\xB0" },
        // "Fractional" is offered only for inches; a stored one in millimetres is the default.
        DisplayRow { "fractionalInMillimetres", 0, -2, -1, "762.0", "R38.1", "90.00\xC2\xB0" },
        // A stored number of decimals beyond the choices is taken as it is.
        DisplayRow { "beyondTheChoices", 0, 7, 9, "761.9850000", "R38.1000000", "90.000000000\xC2\xB0" }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(DimensionDisplay, WithoutDimensionSettingsTheMainFormatterWrites)
{
    setDimensionFormatter(ValueFormatter());
    const ValueFormatterScope main(ValueFormatter(0, 1, "USD"));
    EXPECT_EQ(dimensionLengthText(761.985), "29.999");
}

TEST(Dimension, LinearTransformationKeepsTheAnchorAndReadability)
{
    // Text at the middle of the span: anchor fraction 0.5.
    const LinearDimension d = layoutLinearDimension({ -12.5, 0 }, { 35, 20 }, { 0, 0 }, { 10, 0 }, { 1, 0 });
    const LinearDimension turned = d.transformed(rotationAbout(std::numbers::pi, { 0, 0 }));
    EXPECT_POINT_NEAR(turned.direction, (Point2D { 1, 0 }), 1e-12);
    EXPECT_POINT_NEAR(turned.textCenter(), (Point2D { -5, -10 }), 1e-9);
    EXPECT_POINT_NEAR(turned.size, (Point2D { 35, 20 }), 1e-12);
    EXPECT_POINT_NEAR(turned.p1, (Point2D { -10, 0 }), 1e-12);

    // Text beside the span (both points on one side): anchor fraction 0 flips to 1 under the
    // half turn, so the box edge at the anchor stays at the mapped anchor.
    const LinearDimension side = layoutLinearDimension({ 20, -2 }, { 7, 4 }, { 0, 0 }, { 10, 0 }, { 1, 0 });
    const LinearDimension sideTurned = side.transformed(rotationAbout(std::numbers::pi, { 0, 0 }));
    EXPECT_POINT_NEAR(sideTurned.position + sideTurned.size.x * sideTurned.direction
            + perpendicular(sideTurned.direction) * (sideTurned.size.y / 2),
        (Point2D { -20, 0 }), 1e-9);

    const LinearDimension scaled = d.transformed(scaling(2));
    EXPECT_POINT_NEAR(scaled.size, (Point2D { 70, 40 }), 1e-12);
    EXPECT_POINT_NEAR(scaled.textCenter(), (Point2D { 10, 20 }), 1e-9);
    EXPECT_DOUBLE_EQ(scaled.value(), 20);
}

// ---- angle

namespace {

struct AngleRow {
    const char* name;
    Point2D P, S, a0, a1, b0, b1, H;
    bool full;
    int32_t kind;
    Point2D center;
    double angle;
};

class AngleLayout : public ::testing::TestWithParam<AngleRow> { };

} // namespace

TEST_P(AngleLayout, FindsVertexKindAndSector)
{
    const AngleRow& r = GetParam();
    const AngleDimension d = layoutAngleDimension(r.P, r.S, r.a0, r.a1, r.b0, r.b1, r.H, r.full);
    EXPECT_EQ(d.kind, r.kind);
    EXPECT_POINT_NEAR(d.center, r.center, 1e-9);
    if (r.kind != AngleDimension::FullCircle) {
        EXPECT_NEAR(d.angle(), r.angle, 1e-12);
    }
    EXPECT_POINT_EQ(d.size, r.S); // a given size is kept
    // The text lies inside the counter-clockwise sweep from the first ray to the second.
    if (r.kind == AngleDimension::Meeting) {
        const AngleDimension probe { d.position, d.size, d.q1, d.p1, d.center, d.textCenter(), d.center, 0 };
        EXPECT_LE(probe.angle(), d.angle() + 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(Dimension, AngleLayout,
    ::testing::Values(AngleRow { "rightAngleFirstQuadrant", { 2, 2 }, { 1, 1 }, { -5, 0 }, { 5, 0 }, { 0, -5 },
                          { 0, 5 }, {}, false, 0, { 0, 0 }, kHalfPi },
        AngleRow { "oppositeSector", { -3, -3 }, { 1, 1 }, { -5, 0 }, { 5, 0 }, { 0, -5 }, { 0, 5 }, {}, false, 0,
            { 0, 0 }, kHalfPi },
        AngleRow { "fourthQuadrantExchangesLines", { 3, -3 }, { 1, 1 }, { -5, 0 }, { 5, 0 }, { 0, -5 }, { 0, 5 }, {},
            false, 0, { 0, 0 }, kHalfPi },
        AngleRow { "obtuse", { -3, 1 }, { 1, 1 }, { 0, 0 }, { 5, 0 }, { 0, 0 }, { 5, 5 }, {}, false, 0, { 0, 0 },
            2 * std::numbers::pi - std::numbers::pi / 4 },
        AngleRow { "vertexInsideASegment", { 2, 2 }, { 1, 1 }, { -5, 0 }, { 5, 0 }, { 0, 0 }, { 0, 5 }, {}, false, 0,
            { 0, 0 }, kHalfPi },
        AngleRow { "collinearDisjoint", { 5, 2 }, { 1, 1 }, { 0, 0 }, { 4, 0 }, { 6, 0 }, { 10, 0 }, {}, false, 0,
            { 5, 0 }, std::numbers::pi },
        AngleRow { "collinearTouching", { 5, 2 }, { 1, 1 }, { 0, 0 }, { 5, 0 }, { 5, 0 }, { 10, 0 }, {}, false, 0,
            { 5, 0 }, std::numbers::pi },
        AngleRow { "overlappingFullCircle", { 5, 2 }, { 1, 1 }, { 0, 0 }, { 6, 0 }, { 4, 0 }, { 10, 0 }, { 5, 0 }, true,
            2, { 5, 0 }, 0 },
        AngleRow { "overlappingWithoutFlagIsParallel", { 5, 2 }, { 1, 1 }, { 0, 0 }, { 6, 0 }, { 4, 0 }, { 10, 0 },
            { 5, 0 }, false, 1, { 5, 0 }, 0 },
        AngleRow {
            "parallel", { 5, 2 }, { 1, 1 }, { 10, 0 }, { 0, 0 }, { 0, 4 }, { 10, 4 }, {}, false, 1, { 0, 0 }, 0 }),
    RowName());

TEST(Dimension, AngleAutomaticBoxes)
{
    // Parallel lines 4 apart with the text between them: box centred midway between the
    // feet, its diagonal spanning the gap (h = 4, 1.75 h = 7).
    const AngleDimension par = layoutAngleDimension({ 5, 2 }, {}, { 0, 0 }, { 10, 0 }, { 0, 4 }, { 10, 4 }, {}, false);
    EXPECT_EQ(par.kind, AngleDimension::Parallel);
    EXPECT_POINT_NEAR(par.size, (Point2D { 7, 4 }), 1e-9);
    EXPECT_POINT_NEAR(par.position, (Point2D { 1.5, 0 }), 1e-9);

    // Right angle, P on the bisector at (4, 4): the diagonal (-1.75, 1) meets the y axis at
    // station 4 / 1.75 * sqrt(4.0625); (1.75, 1) crosses the rays only behind the vertex, so
    // k = that station and h = 2 k / sqrt(4.0625) = 8 / 1.75.
    const AngleDimension right
        = layoutAngleDimension({ 4, 4 }, {}, { 0, 0 }, { 10, 0 }, { 0, 0 }, { 0, 10 }, {}, false);
    const double h = 8 / 1.75;
    EXPECT_POINT_NEAR(right.size, (Point2D { 1.75 * h, h }), 1e-9);
    EXPECT_POINT_NEAR(right.textCenter(), (Point2D { 4, 4 }), 1e-9);
}

TEST(Dimension, AngleTextAndFullCircle)
{
    const AngleDimension d
        = layoutAngleDimension({ 2, 2 }, { 1, 1 }, { 0, 0 }, { 5, 0 }, { 0, 0 }, { 0, 5 }, {}, false);
    EXPECT_EQ(d.text(), "90.00\xC2\xB0");
    AngleDimension full = d;
    full.kind = AngleDimension::FullCircle;
    EXPECT_EQ(full.text(), "360.00\xC2\xB0");
    // Within half a shown unit (0.005 degrees) of a full turn: shown as 0.
    AngleDimension almost = d;
    const double a = -0.004 * std::numbers::pi / 180;
    almost.p2 = { std::cos(a), std::sin(a) };
    almost.q2 = { 0, 0 };
    EXPECT_GT(almost.angle(), kTwoPi - 1e-3);
    EXPECT_EQ(almost.text(), "0.00\xC2\xB0");
}

TEST(Dimension, AngleTransformKeepsASizedBoxAndXmlVersions)
{
    const AngleDimension d
        = layoutAngleDimension({ 2, 2 }, { 1, 1 }, { 0, 0 }, { 5, 0 }, { 0, 0 }, { 0, 5 }, {}, false);
    const AngleDimension m = d.transformed(mirrorX());
    EXPECT_POINT_NEAR(m.position, (Point2D { -2, 2 }), 1e-12);
    EXPECT_POINT_NEAR(m.size, (Point2D { -1, 1 }), 1e-12); // spans the mapped corners
    EXPECT_NEAR(m.angle(), kHalfPi, 1e-12);

    XmlDocument doc;
    XmlNode* root = xmlAppendChild(doc, &doc, "elem");
    xmlAddAttribute(doc, root, "version", "2");
    xmlWriteAngleDimension(doc, root, d);
    Parsed in(print(doc));
    const AngleDimension back = xmlReadAngleDimension(in.root());
    EXPECT_POINT_EQ(back.q1, d.q1);
    EXPECT_POINT_EQ(back.p2, d.p2);
    EXPECT_EQ(back.kind, d.kind);

    Parsed v1("<elem><position><x>0</x><y>0</y></position><size><x>1</x><y>1</y></size>"
              "<p1><x>5</x><y>0</y></p1><p2><x>0</x><y>5</y></p2><center><x>1</x><y>1</y></center>"
              "<isParallel>0</isParallel></elem>");
    const AngleDimension old = xmlReadAngleDimension(v1.root());
    EXPECT_POINT_EQ(old.q1, (Point2D { 1, 1 }));
    EXPECT_POINT_EQ(old.q2, (Point2D { 1, 1 }));
    Parsed v1par("<elem><position><x>0</x><y>0</y></position><size><x>1</x><y>1</y></size>"
                 "<p1><x>5</x><y>0</y></p1><p2><x>5</x><y>4</y></p2><center><x>1</x><y>0</y></center>"
                 "<isParallel>1</isParallel></elem>");
    const AngleDimension oldPar = xmlReadAngleDimension(v1par.root());
    EXPECT_EQ(oldPar.kind, AngleDimension::Parallel);
    EXPECT_POINT_EQ(oldPar.q2, (Point2D { 1, 4 }));
    Parsed badFlag("<elem><position><x>0</x><y>0</y></position><size><x>1</x><y>1</y></size>"
                   "<p1><x>5</x><y>0</y></p1><p2><x>5</x><y>4</y></p2><center><x>1</x><y>0</y></center>"
                   "<isParallel>2</isParallel></elem>");
    try {
        (void)xmlReadAngleDimension(badFlag.root());
        FAIL();
    }
    catch (const XmlReadError& e) {
        EXPECT_EQ(e.expected(), "0|1");
    }
}

// ---- arc length

TEST(Dimension, ArcLengthValueAndReadableTransformation)
{
    ArcLengthDimension d;
    d.arc = VariantCurve2D::arc({ 100, 0 }, { 0, 0 }, -kHalfPi);
    d.textDirection = { 1, 0 };
    d.size = { 10, 5 };
    d.position = { -5, 100 }; // above the arc's circle, centred on x = 0
    EXPECT_NEAR(d.value(), 50 * std::numbers::pi, 1e-12);
    EXPECT_EQ(d.text(), "157.1");

    // The tangent at the text would point left; it is turned to read left to right.
    for (const Transformation2D& t : { Transformation2D {}, rotationAbout(std::numbers::pi, { 0, 0 }) }) {
        const ArcLengthDimension m = d.transformed(t);
        EXPECT_POINT_NEAR(m.textDirection, (Point2D { 1, 0 }), 1e-12);
        EXPECT_POINT_NEAR(m.textCenter(), t.apply(d.textCenter()), 1e-9);
        EXPECT_POINT_NEAR(m.size, (Point2D { 10, 5 }), 1e-12);
    }
    const ArcLengthDimension mirrored = d.transformed(mirrorX());
    EXPECT_EQ(mirrored.arc.sweep, kHalfPi);
    EXPECT_POINT_NEAR(mirrored.textCenter(), mirrorX().apply(d.textCenter()), 1e-9);

    // A text direction that is not of unit length is used as stored.
    ArcLengthDimension raw = d;
    raw.textDirection = { 2, 0 };
    EXPECT_POINT_NEAR(raw.textCenter(), (Point2D { 5, 105 }), 1e-12);
    // The transformation replaces it by the unit tangent at the text.
    EXPECT_POINT_NEAR(raw.transformed({}).textDirection, normalized(Point2D { 105, -5 }), 1e-12);

    XmlDocument doc;
    XmlNode* root = xmlAppendChild(doc, &doc, "elem");
    xmlWriteArcLengthDimension(doc, root, d);
    std::vector<std::string> names;
    for (const XmlNode* c = root->first_node(); c; c = c->next_sibling())
        names.emplace_back(c->name(), c->name_size());
    EXPECT_EQ(names, (std::vector<std::string> { "position", "size", "arc", "textDirection" }));
    Parsed in(print(doc));
    const ArcLengthDimension back = xmlReadArcLengthDimension(in.root());
    EXPECT_EQ(back.arc.sweep, d.arc.sweep);
    EXPECT_POINT_EQ(back.position, d.position);
}

// ---- radius

namespace {

struct RadiusRow {
    const char* name;
    Point2D P;
    VariantCurve2D arc;
    Point2D position, size;
};

class RadiusLayout : public ::testing::TestWithParam<RadiusRow> { };

} // namespace

TEST_P(RadiusLayout, SizesTheBoxTowardsTheArc)
{
    const RadiusRow& r = GetParam();
    const RadiusDimension d = layoutRadiusDimension(r.P, { 0, 0 }, r.arc);
    EXPECT_POINT_NEAR(d.position, r.position, 1e-9);
    EXPECT_POINT_NEAR(d.size, r.size, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Dimension, RadiusLayout,
    ::testing::Values(
        // The diagonal towards the centre crosses the quarter arc at (0, 10): h = 10, and the
        // box corner lies on the arc.
        RadiusRow { "diagonalCrossesTheArc", { 20, 20 }, VariantCurve2D::arc({ 10, 0 }, { 0, 0 }, kHalfPi), { 0, 10 },
            { 40, 20 } },
        // The diagonal from (14, 9) towards (0, 0) meets the arc at (8, 6) (d = 3 sqrt 5, h = 3)
        // and the circle again outside the arc.
        RadiusRow { "diagonalCrossesNearer", { 14, 9 }, VariantCurve2D::arc({ 10, 0 }, { 0, 0 }, kHalfPi), { 8, 6 },
            { 12, 6 } },
        // Misses the third-quadrant arc; its box is 40 and 5 away: h = dx / 2 = 20.
        RadiusRow { "missUsesTheBoxWidth", { 40, 5 }, VariantCurve2D::arc({ -10, 0 }, { 0, 0 }, kHalfPi), { 0, -15 },
            { 80, 40 } },
        // Misses; dy = 20 exceeds dx / 2 = 10: h = dy.
        RadiusRow { "missUsesTheBoxHeight", { 20, 20 }, VariantCurve2D::arc({ -10, 0 }, { 0, 0 }, kHalfPi), { -20, 0 },
            { 80, 40 } }),
    RowName());

TEST(Dimension, RadiusLeaderTextTransformationAndXml)
{
    const VariantCurve2D arc = VariantCurve2D::arc({ 10, 0 }, { 0, 0 }, kHalfPi);
    // Text beyond the start: the leader ends min(x, L / 2) along the arc.
    const RadiusDimension d = layoutRadiusDimension({ 20, -5 }, { 2, 2 }, arc);
    EXPECT_POINT_NEAR(d.leaderPoint(3), (Point2D { 10 * std::cos(0.3), 10 * std::sin(0.3) }), 1e-9);
    EXPECT_POINT_NEAR(d.leaderPoint(100),
        (Point2D { 10 * std::cos(std::numbers::pi / 4), 10 * std::sin(std::numbers::pi / 4) }), 1e-9);
    const RadiusDimension beyondEnd = layoutRadiusDimension({ -5, 20 }, { 2, 2 }, arc);
    EXPECT_POINT_NEAR(
        beyondEnd.leaderPoint(3), (Point2D { 10 * std::cos(kHalfPi - 0.3), 10 * std::sin(kHalfPi - 0.3) }), 1e-9);
    const RadiusDimension inside = layoutRadiusDimension({ 10, 10 }, { 2, 2 }, arc);
    EXPECT_POINT_NEAR(inside.leaderPoint(3),
        (Point2D { 10 * std::cos(std::numbers::pi / 4), 10 * std::sin(std::numbers::pi / 4) }), 1e-6);
    const RadiusDimension degenerate
        = layoutRadiusDimension({ 10, 10 }, { 2, 2 }, VariantCurve2D::arc({ 1, 1 }, { 1, 1 }, 1));
    EXPECT_POINT_EQ(degenerate.leaderPoint(3), (Point2D { 1, 1 }));
    EXPECT_EQ(d.text(), "R10.0");

    // Any transformation sizes the box anew around the mapped text centre.
    const RadiusDimension moved = d.transformed(rotationAbout(0, { 0, 0 }));
    EXPECT_POINT_NEAR(moved.textCenter(), d.textCenter(), 1e-9);
    EXPECT_GT(moved.size.x, 2.0);

    XmlDocument doc;
    XmlNode* root = xmlAppendChild(doc, &doc, "elem");
    xmlAddAttribute(doc, root, "version", "2");
    xmlWriteRadiusDimension(doc, root, d);
    Parsed in(print(doc));
    const RadiusDimension back = xmlReadRadiusDimension(in.root());
    EXPECT_POINT_EQ(back.size, (Point2D { 2, 2 })); // kept on reading
    EXPECT_EQ(back.arc.sweep, kHalfPi);
    EXPECT_POINT_NEAR(xmlReadPoint2D(xmlChild(in.root(), "point")), (Point2D { 10 * std::cos(-0.0), 0 }), 1e-9);

    Parsed v1("<elem version=\"1\"><position><x>0</x><y>0</y></position><size><x>4</x><y>2</y></size>"
              "<center><x>0</x><y>0</y></center><point><x>10</x><y>0</y></point></elem>");
    const RadiusDimension old = xmlReadRadiusDimension(v1.root());
    EXPECT_NEAR(old.arc.radius(), 10, 1e-12);
    EXPECT_NEAR(old.arc.sweep, 0.1, 1e-15);
    EXPECT_POINT_NEAR(old.arc.start, (Point2D { 10 * std::cos(-0.05), 10 * std::sin(-0.05) }), 1e-12);
}

} // namespace dimension_test
} // namespace
