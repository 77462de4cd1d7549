// The measurement's dimensions as persisted classes: texts and layouts with
// the documented numbers, the common scheme through the layer's plane, the
// checks against the contours, moving with the layer, text moves as undo
// steps, the dimension list, the byte form of a measurement with every kind,
// and the conversion into sketch features.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "Streams.h"
#include "base/geometry/Contour.h"
#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemLine.h"
#include "base/text/Text.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrDim.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrInfo.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/MsrToSketch.h"
#include "sketch/Feature.h"
#include "testsupport/TestSupport.h"

namespace {
namespace msr_dim_test {

using namespace TqnSD;
using Ulv::Vec2;

namespace {

void expectPoint(const Vec2& p, double x, double y, double tol = 1e-9)
{
    TQN_EXPECT_NEAR(p.x, x, tol);
    TQN_EXPECT_NEAR(p.y, y, tol);
}

struct Recorder final : MsrDimPainter {
    std::vector<std::pair<Ulv::Vec3, Ulv::Vec3>> lines;
    int triangles = 0;
    void drawLine(const Ulv::Vec3& a, const Ulv::Vec3& b) override { lines.emplace_back(a, b); }
    void fillTriangle(const Ulv::Vec3&, const Ulv::Vec3&, const Ulv::Vec3&) override { ++triangles; }
};

// Two arms on the axes, covering 10 to 60 from their common vertex at (0, 0). The text position
// picks the radius of the arc and decides between 90 and 270 degrees.
DimAngleGeometry rightAngle(Vec2 textPos)
{
    DimAngleGeometry g;
    g.p1 = Vec2(10, 0);
    g.p1Dir = Vec2(1, 0);
    g.len1 = 50;
    g.p2 = Vec2(0, 10);
    g.p2Dir = Vec2(0, 1);
    g.len2 = 50;
    g.textPos = textPos;
    return g;
}

// Moves the elements into a new contour and leaves the vector with empty pointers. update runs
// once the contour is complete and before the polyline receives it.
MsrPoly* polyOf(std::vector<std::unique_ptr<Ulv::Elem>> elems)
{
    auto* p = new MsrPoly;
    auto* c = new Ulv::Contour;
    for (auto& e : elems)
        c->append(std::move(e));
    c->update();
    p->setContour(c);
    return p;
}

std::unique_ptr<Ulv::Elem> line(double x1, double y1, double x2, double y2)
{
    return std::make_unique<Ulv::Elem_Line>(Ulv::Vec3(x1, y1, 0), Ulv::Vec3(x2, y2, 0));
}

// Layer 0 (identity plane): a line from (0, 0) to (100, 0), a quarter arc
// about (100, 50) to (150, 50) and a line up to (150, 150); object 1 has no
// contour. Layer 1 lies in a plane moved by (-10, 0): the point (100, 0) of
// layer 0 is (90, 0) there, the start of its line to (90, 80).
std::unique_ptr<MsrDataModel> measuredModel()
{
    auto m = std::make_unique<MsrDataModel>(u"SN-7", 1700000000, false);
    m->info().setUser(u"Anna");
    m->info().setRemark(u"Kitchen");
    auto* top = new MsrLayer(u"Top");
    std::vector<std::unique_ptr<Ulv::Elem>> e;
    e.push_back(line(0, 0, 100, 0));
    e.push_back(std::make_unique<Ulv::Elem_Arc>(Ulv::Vec3(100, 0, 0), Ulv::Vec3(150, 50, 0), Vec2(100, 50), true));
    e.push_back(line(150, 50, 150, 150));
    top->append(polyOf(std::move(e)));
    top->append(new MsrPoly);
    m->layers().insert(0, top);
    auto* wall = new MsrLayer(u"Wall");
    // The last column holds the shift, so a model point's x falls by 10 on the way into this
    // layer's plane.
    wall->setPlaneTransformation(Ulv::Trf3(1, 0, 0, -10, 0, 1, 0, 0, 0, 0, 1, 0));
    std::vector<std::unique_ptr<Ulv::Elem>> w;
    w.push_back(line(90, 0, 90, 80));
    wall->append(polyOf(std::move(w)));
    m->layers().insert(1, wall);
    // Building the layers must not count as an edit: tests that ask for the changed mark start
    // from here.
    m->clearChanged();
    return m;
}

// Fills the list in the order radius, linear, angle. Other tests address these as 0, 1 and 2, and
// the written fuzz seed takes the same order, so a new kind belongs at the end.
void addEveryKind(MsrDataModel& m)
{
    MsrDimList& list = m.getDimList();
    // The point lies at 45 degrees on the quarter arc of layer 0, which keeps the dimension valid
    // for its contour.
    auto radius = std::make_unique<MsrDimRadius>(
        &m, 0, 0, Vec2(100, 50), Vec2(100 + 50 * std::sqrt(0.5), 50 - 50 * std::sqrt(0.5)), Vec2(160, -20));
    radius->setObjectName(u"R1");
    list.append(std::move(radius));
    // The second point refers to layer 1, so the two ends exercise different layer indices. The
    // shifts 10.5, -3.25 and 0.125 are exact in binary.
    auto linear = std::make_unique<MsrDimLinear>(&m, 0, 0, 1, 0, Vec2(0, 0), Vec2(100, 0), Vec2(1, 0), Vec2(50, 20));
    linear->setOwnTransform(Ulv::Trf3(0, -1, 0, 10.5, 1, 0, 0, -3.25, 0, 0, 1, 0.125));
    list.append(std::move(linear));
    DimAngleGeometry g;
    // The first arm runs back along the whole line from (100, 0) to (0, 0), the second up the line
    // from (150, 50) to (150, 150).
    g.p1 = Vec2(100, 0);
    g.p1Dir = Vec2(-1, 0);
    g.len1 = 100;
    g.p2 = Vec2(150, 50);
    g.p2Dir = Vec2(0, 1);
    g.len2 = 100;
    g.textPos = Vec2(120, 30);
    list.append(std::make_unique<MsrDimAngle>(&m, 0, 0, 0, 0, g));
}

} // namespace

// ------------------------------------------------------------ texts and values

TEST(MsrDim, ValuesTextsAndWidthsOfEachKind)
{
    // The rows own their dimensions, so they are moved into the vector one at a time; an
    // initialiser list would have to copy them.
    struct Row {
        const char* name;
        std::unique_ptr<MsrDim> dim;
        double value;
        std::string text;
        double width; // of the text at scale 1; < 0: not checked
    };
    std::vector<Row> rows;
    rows.push_back({ "radius 10", std::make_unique<MsrDimRadius>(nullptr, 0, 0, Vec2(0, 0), Vec2(10, 0), Vec2(5, 0)),
        10, "R10.0", 35.976 });
    rows.push_back({ "linear 100",
        std::make_unique<MsrDimLinear>(nullptr, 0, 0, 0, 0, Vec2(0, 0), Vec2(100, 0), Vec2(1, 0), Vec2(50, 20)), 100,
        "100.0", -1 });
    rows.push_back({ "linear, direction reversed",
        std::make_unique<MsrDimLinear>(nullptr, 0, 0, 0, 0, Vec2(0, 0), Vec2(100, 0), Vec2(-1, 0), Vec2(50, 20)), 100,
        "100.0", -1 });
    // The measured value is the part of the distance along the direction: (30, 40) measured along
    // (0, 1) gives 40, not the full length of 50.
    rows.push_back({ "linear across the direction",
        std::make_unique<MsrDimLinear>(nullptr, 0, 0, 0, 0, Vec2(0, 0), Vec2(30, 40), Vec2(0, 1), Vec2(50, 20)), 40,
        "40.0", -1 });
    rows.push_back({ "right angle", std::make_unique<MsrDimAngle>(nullptr, 0, 0, 0, 0, rightAngle(Vec2(30, 30))), 90,
        "90.0o", -1 });
    rows.push_back({ "right angle, text on the far side",
        std::make_unique<MsrDimAngle>(nullptr, 0, 0, 0, 0, rightAngle(Vec2(-30, -30))), 270, "270.0o", -1 });
    // Both arms now lie along x in opposite directions, which folds to 0 rather than 180.
    DimAngleGeometry parallel = rightAngle(Vec2(30, 30));
    parallel.p2Dir = Vec2(-1, 0);
    rows.push_back(
        { "opposite parallel arms", std::make_unique<MsrDimAngle>(nullptr, 0, 0, 0, 0, parallel), 0, "0.0o", -1 });
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TQN_EXPECT_NEAR(row.dim->value(), row.value, 1e-9);
        EXPECT_EQ(row.dim->formatValue(), row.text);
        // formatValue and the layout both produce the text, so they are compared with the same
        // string to keep them from drifting apart.
        EXPECT_EQ(row.dim->layout(1.0).text, row.text);
        if (row.width >= 0) {
            TQN_EXPECT_NEAR(dimTextWidth(row.text, 1.0), row.width, 5e-4);
        }
    }
}

// Value texts went through a fixed 256-byte buffer, which the largest doubles
// overflow; they are written in full now.
TEST(MsrDim, HugeValueTextsAreNotCut)
{
    const MsrDimLinear huge(nullptr, 0, 0, 0, 0, Vec2(0, 0), Vec2(1e300, 0), Vec2(1, 0), Vec2(0, 5));
    const std::string text = huge.formatValue();
    // 1e300 has 301 digits before the point; the point and one decimal add two characters.
    ASSERT_EQ(text.size(), 301u + 2u);
    EXPECT_EQ(text.substr(0, 1), "1");
    EXPECT_EQ(text.substr(text.size() - 2), ".0");
    // With 18 decimals the point and the decimals add 19 characters. The override stays in force
    // to the end of the test, so it also covers the angle below.
    DimStyle fine;
    fine.precision = 18;
    DimStyleOverride o(fine);
    EXPECT_EQ(huge.layout(1.0).text.size(), 301u + 19u);
    // One character for the minus sign, 309 digits, 19 for the point and the decimals, and one for
    // the degree mark.
    EXPECT_EQ(MsrDimAngle::formatAngle(-1.7976931348623157e308).size(), 1u + 309u + 19u + 1u);
    // A radius beyond the doubles has no text rather than a wrong one.
    const MsrDimRadius infinite(nullptr, 0, 0, Vec2(0, 0), Vec2(1e300, 1e300), Vec2(0, 0));
    // The prefix stands alone because the number itself comes out as an empty text.
    EXPECT_EQ(infinite.formatValue(), "R");
}

TEST(MsrDimLinear, ExtensionLinesFollowTheTextPosition)
{
    struct Row {
        const char* name;
        double textY;
        double from, to; // both extension lines, along y
    };
    // Each line ends 6 beyond the dimension line. At a text height of 5 this gives 11, so the gap
    // of 8 still fits, even though the line then starts beyond the dimension line. At 1 the end is
    // 7, less than the gap, and the line starts at the point itself.
    const Row rows[] = { { "well above", 20, 8, 26 }, { "close above", 5, 8, 11 },
        { "gap larger than the line", 1, 0, 7 }, { "below", -1, 0, -7 } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const MsrDimLinear d(nullptr, 0, 0, 0, 0, Vec2(0, 0), Vec2(100, 0), Vec2(1, 0), Vec2(50, row.textY));
        const DimLayout l = d.layout(1.0);
        ASSERT_GE(l.segmentCount(), 2);
        expectPoint(l.segmentPoints[0], 0, row.from);
        expectPoint(l.segmentPoints[1], 0, row.to);
        expectPoint(l.segmentPoints[2], 100, row.from);
        expectPoint(l.segmentPoints[3], 100, row.to);
    }
    // The dimension line is split around the text, the arrows sit inside.
    const MsrDimLinear d(nullptr, 0, 0, 0, 0, Vec2(0, 0), Vec2(100, 0), Vec2(1, 0), Vec2(50, 20));
    const DimLayout l = d.layout(1.0);
    // The width and two gaps of 3 are cut out of the 100 long line, and the rest is shared
    // equally, so the first half ends at (100 - w - 6) / 2.
    const double w = dimTextWidth("100.0", 1.0);
    ASSERT_EQ(l.segmentCount(), 4);
    expectPoint(l.segmentPoints[4], 0, 20);
    expectPoint(l.segmentPoints[5], (100 - w - 6) / 2, 20);
    expectPoint(l.segmentPoints[7], 100, 20);
    EXPECT_TRUE(l.arrowsInside);
    expectPoint(l.anchor, 50 - w / 2, 20);
}

TEST(MsrDimRadius, TextJustInsideTheArcRunsAlongTheRadius)
{
    // Radius 100 at scale 1, text position 10 units inside: case A.
    const MsrDimRadius d(nullptr, 0, 0, Vec2(0, 0), Vec2(100, 0), Vec2(90, 0));
    // The leader covers 20 inwards from the arc to 80, then come a gap of 3 and the text, from 77
    // down to 77 - w.
    const DimLayout l = d.layout(1.0);
    const double w = dimTextWidth("R100.0", 1.0);
    ASSERT_EQ(l.segmentCount(), 1);
    expectPoint(l.segmentPoints[0], 100, 0);
    expectPoint(l.segmentPoints[1], 80, 0);
    // Along -u it would read leftwards: reversed.
    expectPoint(l.direction, 1, 0);
    // After the reversal the text starts at the end nearest the centre, which is why the width is
    // subtracted.
    expectPoint(l.anchor, 77 - w, 0);
    ASSERT_EQ(l.arrowPointCount, 3);
    expectPoint(l.arrowPoints[0], 100, 0);
    // The tip touches the arc from inside: the base lies 14 towards the centre and 3.5 to the
    // side.
    expectPoint(l.arrowPoints[1], 86, 3.5);
    // Radius 10 is never case A: the leader bends to a shoulder.
    const MsrDimRadius small(nullptr, 0, 0, Vec2(0, 0), Vec2(10, 0), Vec2(9, 0));
    EXPECT_EQ(small.layout(1.0).segmentCount(), 2);
}

TEST(MsrDimAngle, RightAngleLayout)
{
    const MsrDimAngle d(nullptr, 0, 0, 0, 0, rightAngle(Vec2(30, 30)));
    // The vertex is where the two arms' lines cross, although neither arm reaches it.
    expectPoint(d.vertex(), 0, 0);
    const DimLayout l = d.layout(1.0);
    EXPECT_TRUE(l.hasArc);
    // The radius is the distance from the vertex to the text position, sqrt(30 * 30 + 30 * 30).
    TQN_EXPECT_NEAR((l.arcStart - l.arcCentre).length(), 42.4264068711928, 1e-9);
    TQN_EXPECT_NEAR(l.sweep, std::numbers::pi / 2, 1e-12);
    EXPECT_TRUE(l.arrowsInside);
    // The text is centred on the arc's middle, outside it.
    const double w = dimTextWidth("90.0o", 1.0);
    const double r = 42.4264068711928 + 8;
    // Going half a width along the direction from the anchor gives the middle of the text, so the
    // check does not depend on which way the text reads. That middle lies 8 outside the arc.
    expectPoint(l.anchor + l.direction * (w / 2), r * std::sqrt(0.5), r * std::sqrt(0.5), 1e-9);
    // Three points for each of the two heads; the first tip sits where the arc starts, on the x
    // axis.
    ASSERT_EQ(l.arrowPointCount, 6);
    expectPoint(l.arrowPoints[0], 42.4264068711928, 0, 1e-9);
}

// ------------------------------------------------------------ common scheme

TEST(MsrDim, DrawingGoesThroughTheLayersPlane)
{
    auto m = measuredModel();
    // Layer 1's plane moves model points by (-10, 0): its dimensions are drawn
    // moved by (+10, 0), and with a view scale of 2 in view units.
    const MsrDimLinear d(m.get(), 1, 0, 1, 0, Vec2(90, 0), Vec2(90, 80), Vec2(0, 1), Vec2(120, 40));
    const Ulv::Trf3 view(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0);
    Recorder rec;
    d.draw(view, 2.0, rec);
    // The layout has to be made at the scale that was drawn with, because gaps and arrow sizes
    // depend on it.
    const DimLayout l = d.layout(2.0);
    ASSERT_GE(rec.lines.size(), static_cast<size_t>(l.segmentCount()));
    // The order of the transforms matters: first back from the plane by +10, then the view's
    // factor of 2. The other way round, the shift would not be doubled.
    TQN_EXPECT_NEAR(rec.lines[0].first.x, 2 * (l.segmentPoints[0].x + 10), 1e-9);
    TQN_EXPECT_NEAR(rec.lines[0].first.y, 2 * l.segmentPoints[0].y, 1e-9);
    EXPECT_EQ(rec.triangles, 2);

    Vec2 nearest;
    double distance = -1;
    // The query point is given in view units, while the nearest point comes back in the layer's
    // plane, so it can be compared with the layout directly.
    const Ulv::Vec3 onLine(2 * (l.segmentPoints[0].x + 10), 2 * l.segmentPoints[0].y, 0);
    ASSERT_TRUE(d.hitTest(view, 2.0, onLine, nearest, distance));
    TQN_EXPECT_NEAR(distance, 0.0, 1e-9);
    expectPoint(nearest, l.segmentPoints[0].x, l.segmentPoints[0].y);

    // The extension lines start a gap of 8 / 2 beside the measured points.
    Ulv::Rect_Ax box;
    d.extendBox(std::nullopt, view, 2.0, box);
    EXPECT_TRUE(box.valid);
    // The measured line is at x = 90 and the text to its right, so the extension lines start at 90
    // + 4 = 94. In the model that is 104, and 208 in the view.
    TQN_EXPECT_NEAR(box.minCorner.x, 2 * (94.0 + 10.0), 1e-9);
    TQN_EXPECT_NEAR(box.minCorner.y, 0.0, 1e-9);
    // No scale, no geometry.
    Recorder none;
    // A scale of zero draws nothing and NaN makes the hit test fail, so neither is divided by.
    d.draw(view, 0.0, none);
    EXPECT_TRUE(none.lines.empty());
    EXPECT_FALSE(d.hitTest(view, std::nan(""), onLine, nearest, distance));
}

TEST(MsrDim, OperationsThatNeedTheModelNameThemselves)
{
    // Without a model the constructors accept these references, since there are no layers to check
    // them against. A missing model shows up when an operation needs one.
    MsrDimLinear linear(nullptr, 0, 0, 0, 0, Vec2(0, 0), Vec2(1, 0), Vec2(1, 0), Vec2(0, 1));
    MsrDimAngle angle(nullptr, 0, 0, 0, 0, rightAngle(Vec2(30, 30)));
    MsrDimRadius radius(nullptr, 0, 0, Vec2(0, 0), Vec2(1, 0), Vec2(0, 0));
    // Returns the text of the exception, so that one comparison covers both that it was thrown and
    // which method it names. An exception of another type is not caught here and fails the test.
    const auto message = [](auto&& f) {
        try {
            f();
        }
        catch (const Ulv::NullPointerException& e) {
            return std::string(e.what());
        }
        return std::string("no exception");
    };
    EXPECT_EQ(message([&] { linear.setTextPos(Vec2(5, 5)); }), "MsrDimLinear::setTextPos");
    EXPECT_EQ(message([&] { angle.setTextPos(Vec2(5, 5)); }), "MsrDimAngle::setTextPos");
    EXPECT_EQ(message([&] { radius.setTextPos(Vec2(5, 5)); }), "MsrDimRadius::setTextPos");
    EXPECT_EQ(message([&] { (void)linear.validFor(0, 0, false); }), "MsrDimLinear::validFor");
    EXPECT_EQ(message([&] { (void)angle.validFor(0, 0, false); }), "MsrDimAngle::validFor");
    EXPECT_EQ(message([&] { (void)radius.validFor(0, 0, false); }), "MsrDimRadius::validFor");
    EXPECT_EQ(message([&] { (void)linear.contourHasPoint(0, 0, Vec2(), false); }), "MsrDimLinear::contourHasPoint");
    EXPECT_EQ(message([&] { (void)angle.contourHasPoints(0, 0, Vec2(), Vec2()); }), "MsrDimAngle::contourHasPoints");
    EXPECT_EQ(message([&] { (void)linear.getTransform(); }), "MsrDim::getTransform");
    // An own transform needs no model.
    linear.setOwnTransform(Ulv::Trf3(1, 0, 0, 5, 0, 1, 0, 0, 0, 0, 1, 0));
    // Column 3 of the first row holds the shift in x.
    EXPECT_EQ(linear.getTransform().m[0][3], 5.0);

    auto m = measuredModel();
    // Layer 0 has the objects 0 and 1, and the model has the layers 0 and 1, so index 2 is the
    // first invalid one in both cases. The second call shows that the second reference is checked
    // too.
    EXPECT_THROW(MsrDimRadius(m.get(), 0, 2, Vec2(), Vec2(), Vec2()), Ulv::IndexOutOfBoundsException);
    EXPECT_THROW(MsrDimLinear(m.get(), 0, 0, 2, 0, Vec2(), Vec2(), Vec2(), Vec2()), Ulv::IndexOutOfBoundsException);
}

// ------------------------------------------------------------ validity

TEST(MsrDim, ValidForTheContoursTheyReference)
{
    auto m = measuredModel();
    const double h = 50 * std::sqrt(0.5);
    // layer and object name the contour that is asked about. An end of the dimension that refers
    // to another object takes no part in the answer.
    struct Row {
        const char* name;
        std::unique_ptr<MsrDim> dim;
        int32_t layer, object;
        bool strict, accepting; // validFor without and with mid-points and centres
    };
    std::vector<Row> rows;
    const auto linear = [&](Vec2 p1, Vec2 p2, int32_t layer2) {
        return std::make_unique<MsrDimLinear>(m.get(), 0, 0, layer2, 0, p1, p2, Vec2(1, 0), Vec2(0, 30));
    };
    // Both points are ends of the line element from (0, 0) to (100, 0), so even the strict test
    // accepts them.
    rows.push_back({ "linear, both ends", linear(Vec2(0, 0), Vec2(100, 0), 0), 0, 0, true, true });
    rows.push_back({ "linear, first point a mid-point", linear(Vec2(50, 0), Vec2(100, 0), 0), 0, 0, false, true });
    rows.push_back(
        { "linear, first point the arc's centre", linear(Vec2(100, 50), Vec2(100, 0), 0), 0, 0, false, true });
    // The point is stored in the plane of the first layer. The wall's plane turns (100, 0) into
    // (90, 0), where the wall's line starts.
    rows.push_back(
        { "linear, second point through the wall's plane", linear(Vec2(0, 0), Vec2(100, 0), 1), 1, 0, true, true });
    // Shifted in the same way, (90, 0) becomes (80, 0), which is nowhere on the wall.
    rows.push_back({ "linear, second point off the wall", linear(Vec2(0, 0), Vec2(90, 0), 1), 1, 0, false, false });
    // Points that fit nothing are still valid for object 1, because neither end refers to it.
    rows.push_back({ "linear, another object", linear(Vec2(7, 7), Vec2(8, 8), 0), 0, 1, true, true });
    rows.push_back({ "radius, point on the arc",
        std::make_unique<MsrDimRadius>(m.get(), 0, 0, Vec2(100, 50), Vec2(100 + h, 50 - h), Vec2(0, 0)), 0, 0, true,
        true });
    rows.push_back({ "radius, point off the arc",
        std::make_unique<MsrDimRadius>(m.get(), 0, 0, Vec2(100, 50), Vec2(100 + h + 0.01, 50 - h), Vec2(0, 0)), 0, 0,
        false, false });
    // A referenced object without a contour cannot confirm the point, so the same coordinates that
    // pass on object 0 fail here.
    rows.push_back({ "radius, object without contour",
        std::make_unique<MsrDimRadius>(m.get(), 0, 1, Vec2(100, 50), Vec2(100 + h, 50 - h), Vec2(0, 0)), 0, 1, false,
        false });
    const auto angle = [&](Vec2 p1, Vec2 d1, double l1, Vec2 p2, Vec2 d2, double l2, int32_t layer2) {
        DimAngleGeometry g;
        g.p1 = p1;
        g.p1Dir = d1;
        g.len1 = l1;
        g.p2 = p2;
        g.p2Dir = d2;
        g.len2 = l2;
        g.textPos = Vec2(50, 50);
        return std::make_unique<MsrDimAngle>(m.get(), 0, 0, layer2, 0, g);
    };
    // The first arm matches the line element, read backwards; a single arm that fits nothing makes
    // the whole dimension invalid.
    rows.push_back({ "angle, arm along a line element", angle(Vec2(100, 0), Vec2(-1, 0), 100, Vec2(), Vec2(0, 1), 1, 0),
        0, 0, false, false }); // the second arm fits nothing
    // The second arm leaves the arc's start along its tangent. Its length of 30 corresponds to no
    // element, as a tangent arm may have any length.
    rows.push_back({ "angle, line and the arc's tangent",
        angle(Vec2(0, 0), Vec2(1, 0), 100, Vec2(100, 0), Vec2(1, 0), 30, 0), 0, 0, true, true });
    // The line that follows the arc is 100 long, so an arm of 30 does not match it from end to end
    // and passes as the tangent at the arc's end.
    rows.push_back({ "angle, tangent at the arc's end",
        angle(Vec2(0, 0), Vec2(1, 0), 100, Vec2(150, 50), Vec2(0, 1), 30, 0), 0, 0, true, true });
    // Mended: the arm was accepted on any side of the tangent (a signed cross
    // product against the tolerance); across it or against the travel it no
    // longer fits.
    rows.push_back({ "angle, arm across the tangent",
        angle(Vec2(0, 0), Vec2(1, 0), 100, Vec2(100, 0), Vec2(0, 1), 30, 0), 0, 0, false, false });
    rows.push_back({ "angle, arm against the travel",
        angle(Vec2(0, 0), Vec2(1, 0), 100, Vec2(100, 0), Vec2(-1, 0), 30, 0), 0, 0, false, false });
    // The arm from (100, 0) to (100, 80) becomes (90, 0) to (90, 80) in the wall's plane, the
    // whole of the wall's line.
    rows.push_back({ "angle, second arm through the wall's plane",
        angle(Vec2(0, 0), Vec2(1, 0), 100, Vec2(100, 0), Vec2(0, 1), 80, 1), 1, 0, true, true });
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.dim->validFor(row.layer, row.object, false), row.strict);
        EXPECT_EQ(row.dim->validFor(row.layer, row.object, true), row.accepting);
    }
    // A reference left behind by a deleted layer: the layer access fails.
    rows[0].dim->setReferences(5, 0, 5, 0);
    EXPECT_THROW((void)rows[0].dim->validFor(5, 0, false), Ulv::IndexOutOfBoundsException);
}

// ------------------------------------------------------------ moving with the layer

TEST(MsrDim, MoveWithTheirLayerUnlessTheyHaveTheirOwnTransform)
{
    // A point (x, y) goes to (5 - 2 * y, 7 + 2 * x): (1, 0) to (5, 9), (3, 0) to (5, 13) and the
    // text position (2, 1) to (3, 11).
    const Ulv::Trf2 turnAndShift(0, -2, 5, 2, 0, 7); // a quarter turn, scale 2, then (5, 7)
    MsrDimLinear linear(nullptr, 0, 0, 0, 0, Vec2(1, 0), Vec2(3, 0), Vec2(1, 0), Vec2(2, 1));
    linear.transform(0, turnAndShift);
    expectPoint(linear.geometry().p1, 5, 9);
    expectPoint(linear.geometry().p2, 5, 13);
    // A direction takes the turn but not the shift, and it is brought back to length 1: (1, 0)
    // becomes (0, 2), then (0, 1).
    expectPoint(linear.geometry().direction, 0, 1);
    expectPoint(linear.geometry().textPos, 3, 11);
    linear.transform(1, turnAndShift); // another layer: no move
    expectPoint(linear.geometry().p1, 5, 9);

    MsrDimAngle angle(nullptr, 0, 0, 0, 0, rightAngle(Vec2(30, 30)));
    angle.transform(0, turnAndShift);
    // Lengths follow the scale of 2, from 50 to 100, while the angle between the arms stays the
    // same.
    EXPECT_EQ(angle.geometry().len1, 100.0);
    EXPECT_EQ(angle.geometry().len2, 100.0);
    expectPoint(angle.geometry().p2Dir, -1, 0);
    TQN_EXPECT_NEAR(angle.value(), 90, 1e-9);

    MsrDimRadius radius(nullptr, 0, 0, Vec2(0, 0), Vec2(1, 0), Vec2(2, 0));
    // An own transform, even the identity, detaches the dimension from its layer, so the point
    // stays at (1, 0).
    radius.setOwnTransform(Ulv::Trf3());
    radius.transform(0, turnAndShift);
    expectPoint(radius.geometry().point, 1, 0);
    // A zero direction stays zero.
    MsrDimLinear zero(nullptr, 0, 0, 0, 0, Vec2(), Vec2(), Vec2(0, 0), Vec2());
    zero.transform(0, turnAndShift);
    expectPoint(zero.geometry().direction, 0, 0);
}

// ------------------------------------------------------------ text moves

TEST(MsrDim, TextMovesAreUndoSteps)
{
    auto m = measuredModel();
    addEveryKind(*m);
    MsrDim& linear = m->getDimList()[1];
    // A move of 0.00005 counts as no move: a null result tells the caller that nothing changed,
    // and no undo step is made.
    EXPECT_EQ(linear.setTextPos(Vec2(50.00005, 20)), nullptr);
    EXPECT_EQ(m->undoStack().count(), 0);
    EXPECT_FALSE(m->isChanged());
    // NaN is refused in the same way, so it cannot get into the stored position.
    EXPECT_EQ(linear.setTextPos(Vec2(std::nan(""), 20)), nullptr);

    // A real move returns the model it changed and makes exactly one step.
    EXPECT_EQ(linear.setTextPos(Vec2(51, 20)), m.get());
    EXPECT_EQ(m->undoStack().count(), 1);
    EXPECT_TRUE(m->isChanged());
    ASSERT_TRUE(m->undoStack().undo());
    // From here on the dimension is looked up through the model again, because undo and redo may
    // put other objects in the list; the reference taken above is not used any more.
    expectPoint(m->getDimList()[1].textPos(), 50, 20);
    // Undo takes back the changed mark together with the position, and redo sets both again.
    EXPECT_FALSE(m->isChanged());
    // The restored dimension must point to the model, or its next edit would fail for want of one.
    EXPECT_EQ(m->getDimList()[1].model(), m.get());
    ASSERT_TRUE(m->undoStack().redo());
    expectPoint(m->getDimList()[1].textPos(), 51, 20);
    EXPECT_TRUE(m->isChanged());
}

// ------------------------------------------------------------ list

TEST(MsrDimList, AccessAndCopies)
{
    auto m = measuredModel();
    addEveryKind(*m);
    // The const reference selects the const operator, which names itself as such in its exception.
    const MsrDimList& list = m->getDimList();
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list[0].type(), MsrDim::Radius);
    EXPECT_EQ(list[1].type(), MsrDim::Linear);
    EXPECT_EQ(list[2].type(), MsrDim::Angle);
    try {
        (void)list[3];
        ADD_FAILURE() << "no exception";
    }
    catch (const Ulv::IndexOutOfBoundsException& e) {
        EXPECT_STREQ(e.what(), "MsrDimList[] const");
    }
    EXPECT_THROW((void)list[-1], Ulv::IndexOutOfBoundsException);

    // A deep copy: the dimensions and their parameter records are new objects, while the model
    // pointer stays the same.
    const MsrDimList copy(list);
    ASSERT_EQ(copy.count(), 3);
    EXPECT_NE(&copy[0], &list[0]);
    EXPECT_EQ(copy[0].model(), m.get());
    ASSERT_NE(copy[0].params(), nullptr);
    // A record belongs to one dimension; a shared pointer here would give it two owners.
    EXPECT_NE(copy[0].params(), list[0].params());
    EXPECT_EQ(copy[1].ownTransform()->m[0][3], 10.5);

    // Copying a list needs a model as soon as it holds a dimension; an empty list can be copied
    // without one.
    MsrDimList orphan;
    orphan.append(std::make_unique<MsrDimRadius>(nullptr, 0, 0, Vec2(), Vec2(1, 0), Vec2()));
    try {
        MsrDimList failed(orphan);
        ADD_FAILURE() << "no exception";
    }
    catch (const Ulv::IllegalStateException& e) {
        EXPECT_STREQ(e.what(), "MsrDimList::MsrDimList copy");
    }
    const MsrDimList empty;
    EXPECT_EQ(MsrDimList(empty).count(), 0);

    // take hands the dimension over to the caller and shortens the list, so a second take at 0 is
    // out of range.
    std::unique_ptr<MsrDim> taken = orphan.take(0);
    EXPECT_EQ(orphan.count(), 0);
    EXPECT_EQ(taken->type(), MsrDim::Radius);
    EXPECT_THROW(orphan.take(0), Ulv::IndexOutOfBoundsException);
}

// ------------------------------------------------------------ byte form

TEST(MsrDim, MeasurementWithEveryKindRoundTripsThroughTheByteForm)
{
    auto m = measuredModel();
    addEveryKind(*m);
    auto bytesStored = storeMsrDataModelToBytes(*m);
    ASSERT_TRUE(bytesStored) << bytesStored.message().toStdString();
    const QByteArray bytes = std::move(bytesStored).valueOr({});
    auto backRead = loadMsrDataModelFromBytes(bytes);
    ASSERT_TRUE(backRead) << backRead.message().toStdString();
    // Moving out of the result leaves the test as the owner of the loaded model.
    const auto back = std::move(backRead).valueOr({});

    const MsrDimList& a = m->getDimList();
    const MsrDimList& b = back->getDimList();
    ASSERT_EQ(b.count(), 3);
    EXPECT_EQ(b.model(), back.get());
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(b[i].type(), a[i].type());
        // Each dimension must point to the loaded model, not to the one that was written.
        EXPECT_EQ(b[i].model(), back.get());
        EXPECT_EQ(b[i].layIdx1(), a[i].layIdx1());
        EXPECT_EQ(b[i].polyIdx1(), a[i].polyIdx1());
        EXPECT_EQ(b[i].layIdx2(), a[i].layIdx2());
        EXPECT_EQ(b[i].polyIdx2(), a[i].polyIdx2());
        EXPECT_EQ(b[i].ownTransform().has_value(), a[i].ownTransform().has_value());
        // The values are compared exactly, without a tolerance, since the byte form must keep each
        // bit of a double.
        EXPECT_EQ(b[i].value(), a[i].value());
        EXPECT_EQ(b[i].textPos().x, a[i].textPos().x);
        EXPECT_EQ(b[i].textPos().y, a[i].textPos().y);
        EXPECT_EQ(b[i].formatValue(), a[i].formatValue());
    }
    EXPECT_EQ(Ulv::compareWide(b[0].objectName(), u"R1"), 0);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(b[1].ownTransform()->m[r][c], a[1].ownTransform()->m[r][c]);
    const auto& ga = static_cast<const MsrDimAngle&>(a[2]).geometry();
    const auto& gb = static_cast<const MsrDimAngle&>(b[2]).geometry();
    EXPECT_EQ(gb.len1, ga.len1);
    EXPECT_EQ(gb.p2Dir.y, ga.p2Dir.y);
    // The check goes through the loaded layers and contours, so it proves that the references lead
    // somewhere in the new model.
    EXPECT_TRUE(b[0].validFor(0, 0, false));

    // Writing the loaded model again has to give the same bytes, which also covers fields that the
    // comparisons above leave out.
    EXPECT_EQ(storeMsrDataModelToBytes(*back).valueOr({}), bytes);
    const MsrDataModel copy(*back);

    // An independent reader: one zlib stream naming the dimension classes and fields.
    TqnTest::TempDir dir;
    TqnTest::writeFileBytes(dir.file("dims.tqn8"), bytes.constData(), static_cast<size_t>(bytes.size()));
    // The script receives the file followed by names of classes and fields and one object name,
    // which it looks for in the stream without using the C++ reader.
    EXPECT_TRUE(TqnTest::pythonCheck(TqnTest::sourceRoot() / "common/measurement/tests/check_stream.py",
        { dir.file("dims.tqn8").string(), "dravik.tracelon8.MsrDimList", "dravik.tracelon8.MsrDimRadius",
            "dravik.tracelon8.MsrDimLinear", "dravik.tracelon8.MsrDimAngle", "dravik.tracelon8.MsrDimParam", "DimList",
            "TextDecs", "HasTrf", "Trf23", "CentreX", "MsrDirY", "P2DirX", "Len2", "R1" }));
    // A copied model must own dimensions that point to the copy; with the old pointer they would
    // edit the source.
    EXPECT_EQ(copy.getDimList()[2].model(), &copy);
    EXPECT_EQ(storeMsrDataModelToBytes(copy).valueOr({}), bytes);
}

// A stored dimension whose own transform lacks an entry: the entry takes the
// identity's value (it read as 1.0, which put a translation into the transform).
TEST(MsrDim, MissingTransformEntryReadsAsTheIdentitys)
{
    using Stored = MsrTest::Bag<31>;
    // The bag is registered under the real class's name, so the reader takes its few fields for a
    // stored linear dimension.
    Ulv::PersistentTypeDef writeTypes(MsrBaseDataDef::FirstId, MsrBaseDataDef::SecondId);
    writeTypes.addType<MsrTest::Box<Stored>>("test.Box0");
    writeTypes.addType<Stored>("dravik.tracelon8.MsrDimLinear");
    Stored s;
    // HasTrf announces a transform, but just two of its twelve entries follow.
    s.value("LayIdx1", int32_t(2)).value("HasTrf", true).value("Trf00", 2.0).value("Trf03", 5.0);
    s.value("P2X", 100.0).value("MsrDirX", 1.0);
    std::string error;
    const QByteArray bytes = MsrTest::writeBoxed(writeTypes, s, &error);
    ASSERT_FALSE(bytes.isEmpty()) << error;
    MsrTest::DataDefWith<MsrDimLinear> readTypes;
    auto back = MsrTest::readBoxed<MsrDimLinear>(readTypes, bytes, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->layIdx1(), 2);
    // Numbers missing from the record read as 0, which puts the first point at (0, 0) and makes
    // the value 100 - 0 along x.
    EXPECT_EQ(back->polyIdx2(), 0);
    ASSERT_TRUE(back->ownTransform().has_value());
    const Ulv::Trf3& t = *back->ownTransform();
    EXPECT_EQ(t.m[0][0], 2.0);
    EXPECT_EQ(t.m[0][3], 5.0);
    // Off the diagonal a missing entry is 0, in the shift column as well; on the diagonal it is 1.
    // The two entries that were written keep their values.
    EXPECT_EQ(t.m[1][2], 0.0);
    EXPECT_EQ(t.m[1][3], 0.0);
    EXPECT_EQ(t.m[2][2], 1.0);
    EXPECT_EQ(back->value(), 100.0);
    EXPECT_EQ(back->model(), nullptr);
    EXPECT_EQ(back->params(), nullptr);
    // A clone of a dimension without a parameter record has none either.
    EXPECT_EQ(back->clone(nullptr)->params(), nullptr);
}

// One parameter record named by two dimensions has two owners: the stream
// is refused instead of freeing the record twice.
TEST(MsrDim, SharedParameterRecordIsRefused)
{
    using Stored = MsrTest::Bag<32>;
    Ulv::PersistentTypeDef writeTypes(MsrBaseDataDef::FirstId, MsrBaseDataDef::SecondId);
    writeTypes.addType<MsrTest::Box<Stored>>("test.Box0");
    writeTypes.addType<Stored>("dravik.tracelon8.MsrDimList");
    // The different numbers make the bags different C++ types, so each can be registered under a
    // class name of its own.
    writeTypes.addType<MsrTest::Bag<33>>("dravik.tracelon8.MsrDataModel");
    writeTypes.addType<MsrTest::Bag<34>>("dravik.tracelon8.MsrDimRadius");
    writeTypes.addType<MsrDimParam>("dravik.tracelon8.MsrDimParam");
    // The bags and the list keep plain pointers to these local objects, which therefore have to
    // outlive both writes.
    MsrDimParam shared(u"P");
    MsrTest::Bag<34> first;
    MsrTest::Bag<34> second;
    first.ref("Params", &shared).value("PX", 1.0);
    second.ref("Params", &shared).value("PX", 2.0);
    Stored s;
    s.ref<MsrTest::Bag<33>>("Model", nullptr);
    s.objects<MsrTest::Bag<34>>("List", { &first, &second });
    std::string error;
    const QByteArray bytes = MsrTest::writeBoxed(writeTypes, s, &error);
    ASSERT_FALSE(bytes.isEmpty()) << error;
    MsrTest::DataDefWith<MsrDimList> readTypes;
    EXPECT_FALSE(MsrTest::readBoxed<MsrDimList>(readTypes, bytes, &error));
    // The message must name the ownership, so that a refusal for some other reason does not pass.
    EXPECT_NE(error.find("owner"), std::string::npos) << error;

    // The same with a record each reads.
    MsrDimParam own(u"Q");
    // Params was the first reference added to the bag, so it sits at index 0. The list still
    // points to second, and writing it again picks up the change.
    second.refs[0].object = &own;
    const QByteArray good = MsrTest::writeBoxed(writeTypes, s, &error);
    MsrTest::DataDefWith<MsrDimList> readTypes2;
    auto back = MsrTest::readBoxed<MsrDimList>(readTypes2, good, &error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->count(), 2);
    EXPECT_EQ(Ulv::compareWide(back->at(1)->params()->objectName(), u"Q"), 0);
    // PX is 2 and the missing centre reads as 0, so the radius is 2. This also shows that the
    // second record was not confused with the first.
    EXPECT_EQ(back->at(1)->value(), 2.0);
}

// ------------------------------------------------------------ sketches

TEST(MsrDim, MeasurementToSketchTakesTheDimensionList)
{
    auto m = measuredModel();
    addEveryKind(*m);
    // The records keep the order of the list, so index 1 is the linear dimension here and in the
    // filter further down.
    const std::vector<Tqn::MsrDimensionRecord> records = Tqn::dimensionRecords(m->getDimList());
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].type, Tqn::MsrDimensionRecord::Radius);
    expectPoint(records[0].centre, 100, 50);
    EXPECT_EQ(records[1].type, Tqn::MsrDimensionRecord::Linear);
    expectPoint(records[1].p2, 100, 0);
    expectPoint(records[1].msrDir, 1, 0);
    EXPECT_EQ(records[1].layIdx2, 1);
    EXPECT_EQ(records[2].type, Tqn::MsrDimensionRecord::Angle);
    EXPECT_EQ(records[2].len2, 100.0);

    std::vector<Tqn::MsrToSketchProblem> problems;
    // The predicate receives the index of a dimension. Accepting each of them gives three
    // features, so the contours add none in this call.
    const Tqn::Sketch all = Tqn::measurementToSketch(
        *m, Tqn::selectAllLayers(2), false, [](int32_t) { return true; }, &problems);
    EXPECT_EQ(all.features.size(), 3u);
    EXPECT_TRUE(problems.empty());
    const Tqn::Sketch second
        = Tqn::measurementToSketch(*m, Tqn::selectAllLayers(2), false, [](int32_t i) { return i == 1; });
    ASSERT_EQ(second.features.size(), 1u);
    EXPECT_EQ(second.features[0]->kind(), Tqn::SketchFeature::Dimension);
    // An empty predicate selects no dimension at all.
    EXPECT_TRUE(Tqn::measurementToSketch(*m, Tqn::selectAllLayers(2), false, {}).features.empty());
}

// The seed of the measurement-file fuzz target loads with its three dimensions.
TEST(MsrDim, FuzzSeedLoads)
{
    const auto seed = TqnTest::sourceRoot() / "common/measurement/fuzz/corpus/measurement_file/dimensions.tqn8";
    const std::vector<unsigned char> bytes = TqnTest::readFileBytes(seed);
    auto mRead = loadMsrDataModelFromBytes(
        QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    // Must stop the test on failure, because the model is used without a further check.
    ASSERT_TRUE(mRead) << mRead.message().toStdString();
    const auto m = std::move(mRead).valueOr({});
    // The file holds the three dimensions in the order in which addEveryKind appends them.
    ASSERT_EQ(m->getDimList().count(), 3);
    EXPECT_EQ(m->getDimList()[2].type(), MsrDim::Angle);
}

// A seed for the measurement-file fuzz target: written by this build.
TEST(MsrDim, WriteFuzzSeed)
{
    const char* dirEnv = std::getenv("TQN_WRITE_SEEDS");
    // Without the variable the test is skipped, so an ordinary run writes no files.
    if (dirEnv == nullptr)
        GTEST_SKIP() << "set TQN_WRITE_SEEDS to a folder to write the seed";
    // The seed depends on these two helpers; after a change to them the stored file no longer
    // matches what this test writes.
    auto m = measuredModel();
    addEveryKind(*m);
    const QByteArray bytes = storeMsrDataModelToBytes(*m).valueOr({});
    TqnTest::writeFileBytes(
        std::string(dirEnv) + "/dimensions.tqn8", bytes.constData(), static_cast<size_t>(bytes.size()));
}

namespace {

// Reads what a dimension list stored beside its dimensions.
class StoredDimList : public Ulv::Persistable {
public:
    int32_t colour, decimals;
    explicit StoredDimList(Ulv::PersistentReader& r)
        : colour(r.readInt("Color"))
        , decimals(r.readInt("TextDecs"))
    {
    }
    void definePersistentFields(Ulv::PersistentWriter&) const override { }
    void writePersistentObject(Ulv::PersistentWriter&) const override { }
};

} // namespace

TEST(MsrDimList, WritesTheDefaultColourAndDecimals)
{
    MsrDimList list;
    list.append(std::make_unique<MsrDimRadius>(nullptr, 0, 0, Vec2(), Vec2(1, 0), Vec2()));
    // The style in force differs from the defaults in both values, so the test can tell which of
    // the two the list writes. Unlike the parameter record, it writes the defaults.
    DimStyle other;
    other.colour = 0x123456;
    other.precision = 3;
    DimStyleOverride o(other);
    MsrTest::DataDefWith<MsrDimList> writeTypes;
    std::string error;
    const QByteArray bytes = MsrTest::writeBoxed(writeTypes, list, &error);
    ASSERT_FALSE(bytes.isEmpty()) << error;
    Ulv::PersistentTypeDef readTypes(MsrBaseDataDef::FirstId, MsrBaseDataDef::SecondId);
    // The stream also contains a radius with its parameter record and names the model's class, so
    // these types have to be known although StoredDimList ignores them.
    MsrBaseDataDef::registerTypes(readTypes);
    readTypes.addType<MsrTest::Box<StoredDimList>>("test.Box0");
    readTypes.addType<StoredDimList>("dravik.tracelon8.MsrDimList");
    readTypes.addType<MsrDataModel>("dravik.tracelon8.MsrDataModel");
    readTypes.addAbstractType<MsrDim>("dravik.tracelon8.MsrDim");
    readTypes.addType<MsrDimRadius>("dravik.tracelon8.MsrDimRadius");
    readTypes.addType<MsrDimParam>("dravik.tracelon8.MsrDimParam");
    auto stored = MsrTest::readBoxed<StoredDimList>(readTypes, bytes, &error);
    ASSERT_TRUE(stored) << error;
    // Neither 0x123456 nor 3 arrives in the stream, although the override was active during the
    // write.
    EXPECT_EQ(stored->colour, 16711680);
    EXPECT_EQ(stored->decimals, 1);
}

} // namespace msr_dim_test
} // namespace
