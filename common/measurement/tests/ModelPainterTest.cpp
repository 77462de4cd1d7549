/*
 * Checks which calls ModelPainter makes on a paint engine, without drawing anything.
 * RecordingEngine takes the engine's place and turns each call into a line of text, which the
 * tests compare as a whole list or count by prefix. A test builds a small model with the sample
 * helpers, sets the display options, runs one or more of the painter's methods and then looks at
 * the recorder. The order of the calls matters, because a pen or colour call applies to the shapes
 * after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "EditSamples.h"
#include "measurement/ModelPainter.h"
#include "measurement/MsrCtProfile.h"
#include "measurement/MsrDim.h"
#include "testsupport/TestSupport.h"

namespace {
namespace model_painter_test {

using namespace TqnSD;
using namespace MsrTest;

// Every call of the painter, in order, as one line of text each.
class RecordingEngine : public ModelPaintEngine {
public:
    void beginGroup(int32_t kind, const QString& name) override
    {
        calls.push_back("group " + std::to_string(kind) + " " + name.toStdString());
    }
    void setPen(uint32_t colour, int32_t width, const std::vector<double>& dashes) override
    {
        // Only the number of dashes is kept, not their lengths. "pen 0 1 0" is colour 0, width 1
        // and a solid line.
        calls.push_back(
            "pen " + std::to_string(colour) + " " + std::to_string(width) + " " + std::to_string(dashes.size()));
    }
    void setColor(uint32_t colour) override { calls.push_back("colour " + std::to_string(colour)); }
    void drawLine(const Ulv::Vec3& a, const Ulv::Vec3& b, const Ulv::Trf3& t, int32_t tag) override
    {
        // The end points are stored after the transform, so a test can measure lengths as they
        // appear in the view. The text line has the tag only and says nothing about the position.
        lines.push_back({ t * a, t * b });
        calls.push_back("line " + std::to_string(tag));
    }
    void drawArc(const Ulv::Vec3&, const Ulv::Vec3&, const Ulv::Vec2&, bool ccw, const Ulv::Trf3&, int32_t tag) override
    {
        // Direction and tag are all that is kept of arcs and circles; their geometry is not
        // covered by these tests.
        calls.push_back(std::string("arc ") + (ccw ? "ccw " : "cw ") + std::to_string(tag));
    }
    void drawCircle(const Ulv::Vec3&, const Ulv::Vec2&, double, bool ccw, const Ulv::Trf3&, int32_t tag) override
    {
        calls.push_back(std::string("circle ") + (ccw ? "ccw " : "cw ") + std::to_string(tag));
    }
    int count(const std::string& prefix) const
    {
        int n = 0;
        for (const auto& c : calls)
            n += c.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
    std::vector<std::string> calls;
    std::vector<std::pair<Ulv::Vec3, Ulv::Vec3>> lines;
};

// Turns off the element-point markers, whose lines and circles would otherwise mix with the
// contour calls in the recorded list.
MsrDisplay2::Options contoursOnly()
{
    MsrDisplay2::Options o;
    o.displayElemPoints = false;
    return o;
}

void setIds(MsrPoly& poly)
{
    // Numbers the elements from 10 upwards, which keeps them apart from tag 0 of elements without
    // a number and from tag -1 of markers.
    int32_t id = 10;
    for (auto it = poly.contour()->begin(); it.isValid(); it.next())
        (*it)->setId(id++);
}

TEST(ModelPainter, UnsetColoursPaintBlackAndElementsCarryTheirIds)
{
    auto m = newFieldModel();
    MsrLayer& layer = addPlanLayer(*m);
    layer.setColor(MsrLayer::kNoColour);
    MsrPoly& poly
        = addDrawnPoly(*m, layer, elems(line(0, 0, 10, 0), arc(10, 0, 10, 10, 10, 5, true), circle(50, 50, 5)));
    setIds(poly);
    const MsrDisplay2::Options o = contoursOnly();
    RecordingEngine e;
    ModelPainter(&o, 1.0, m.get(), 0.0).paintLayers(e, Ulv::Trf3(), 1);
    // The default pen comes first, then the group, then a colour call in front of each element
    // even though the colour does not change. Tags 10, 11 and 12 are the numbers from setIds().
    EXPECT_EQ(e.calls,
        (std::vector<std::string> { "pen 0 1 0", "group 2 Drawn", "colour 0", "line 10", "colour 0", "arc ccw 11",
            "colour 0", "circle ccw 12" }));
}

// The colour set at each of the three levels and the one expected at the engine. kUnset at a level
// passes the choice on to the next level out.
struct ColourRow {
    const char* name;
    uint32_t layer;
    uint32_t poly;
    uint32_t element;
    uint32_t painted;
};

class ModelPainterColour : public ::testing::TestWithParam<ColourRow> { };

TEST_P(ModelPainterColour, FallsBackFromElementToPolyToLayerToBlack)
{
    const ColourRow& row = GetParam();
    auto m = newFieldModel();
    MsrLayer& layer = addPlanLayer(*m);
    layer.setColor(row.layer);
    MsrPoly& poly = addDrawnPoly(*m, layer, elems(line(0, 0, 10, 0)));
    poly.setColor(row.poly);
    (*poly.contour()->begin())->setColor(static_cast<int32_t>(row.element));
    const MsrDisplay2::Options o = contoursOnly();
    RecordingEngine e;
    ModelPainter(&o, 1.0, m.get(), 0.0).paintLayers(e, Ulv::Trf3(), 1);
    // The four calls are pen, group, colour and line, so index 2 is the colour. The assertion also
    // protects that access when calls are lacking.
    ASSERT_EQ(e.calls.size(), 4u);
    EXPECT_EQ(e.calls[2], "colour " + std::to_string(row.painted));
}

constexpr uint32_t kUnset = MsrLayer::kNoColour;
// In the last row kGivenNoColour on the poly ends the search and reaches the engine as it is,
// while kUnset on all levels ends in black.
const ColourRow kColourRows[] = {
    { "AllUnsetIsBlack", kUnset, kUnset, kUnset, 0 },
    { "LayerColour", 0x123456, kUnset, kUnset, 0x123456 },
    { "PolyOverLayer", 0x123456, 0x00FF00, kUnset, 0x00FF00 },
    { "ElementOverPoly", 0x123456, 0x00FF00, 0x0000FF, 0x0000FF },
    { "GivenNoColourIsAColour", kUnset, MsrPoly::kGivenNoColour, kUnset, MsrPoly::kGivenNoColour },
};

INSTANTIATE_TEST_SUITE_P(Rows, ModelPainterColour, ::testing::ValuesIn(kColourRows),
    [](const auto& r) { return std::string(r.param.name); });

TEST(ModelPainter, MarkersCountAlongTheChainAndRestartAtAGap)
{
    auto m = newFieldModel();
    MsrLayer& layer = addPlanLayer(*m);
    addDrawnPoly(*m, layer, elems(line(0, 0, 10, 0), line(10, 0, 20, 0), line(40, 0, 50, 0)));
    MsrDisplay2::Options o;
    RecordingEngine e;
    ModelPainter(&o, 1.0, m.get(), 0.0).paintLayers(e, Ulv::Trf3(), 1);
    // Cross, circle, square, square (4 lines each for the square, 2 for the cross), then the
    // gap's start gets the next marker kind: squares again.
    EXPECT_EQ(e.count("circle"), 1);
    // The 14 lines with tag -1 are one cross of 2 and three squares of 4. The contour's own three
    // lines carry tag 0, because no numbers were set.
    EXPECT_EQ(e.count("line -1"), 2 + 4 + 4 + 4);
    EXPECT_EQ(e.count("line 0"), 3);
}

// The layer is added with PlaneNone, which makes it a 3D layer. Element markers still appear,
// although contoursOnly() has switched them off, while raw points and projection lines stay away
// although they are switched on.
TEST(ModelPainter, AModelOfOnly3DLayersMarksEachChainAndShowsNoRawPoints)
{
    auto m = newFieldModel();
    MsrLayer& layer = addPlanLayer(*m, Ulv::Trf3(), PlaneNone);
    MsrPoly& poly = addDrawnPoly(*m, layer, elems(line(0, 0, 10, 0), line(10, 0, 20, 5)));
    poly.append(Ulv::Vec3(0, 0, 0), -1);
    poly.append(Ulv::Vec3(5, 5, 0), -1);
    MsrDisplay2::Options o = contoursOnly();
    o.displayRawData = true;
    o.displayZLines = true;
    RecordingEngine e;
    ModelPainter(&o, 1.0, m.get(), 0.0).paintLayers(e, Ulv::Trf3(), 1);
    EXPECT_EQ(e.count("colour 255"), 0) << "no raw points";
    EXPECT_EQ(e.count("colour 128"), 0) << "no projection lines";
    EXPECT_EQ(e.count("circle"), 1) << "one chain: a circle at the end of its first element";
    EXPECT_EQ(e.count("line -1"), 2);
}

TEST(ModelPainter, RawPointsOneIsABlackCrossTwoABlueLine)
{
    auto m = newFieldModel();
    MsrLayer& layer = addPlanLayer(*m);
    MsrPoly& single = addDrawnPoly(*m, layer, elems(line(0, 0, 1, 0)));
    single.append(Ulv::Vec3(3, 4, 0), -1);
    MsrPoly& pair = addDrawnPoly(*m, layer, elems(line(0, 0, 1, 0)));
    pair.append(Ulv::Vec3(0, 0, 0), -1);
    pair.append(Ulv::Vec3(8, 0, 0), -1);
    MsrDisplay2::Options o;
    // Without the contour the element lines disappear from the list, and what remains comes from
    // the raw points alone.
    o.displayCompensatedContour = false;
    o.displayRawData = true;
    RecordingEngine e;
    ModelPainter(&o, 1.0, m.get(), 0.0).paintLayers(e, Ulv::Trf3(), 1);
    // One group covers both polys. The single point gives black and the two lines of a cross; the
    // pair gives 255, the blue 0x0000FF, with two lines, a circle and one more line.
    EXPECT_EQ(e.calls,
        (std::vector<std::string> { "pen 0 1 0", "group 2 Drawn", "colour 0", "line -1", "line -1", "colour 255",
            "line -1", "line -1", "circle ccw -1", "line -1" }));
}

TEST(ModelPainter, AProfiledElementIsPaintedOnceInTheProfilesPen)
{
    auto m = newFieldModel();
    MsrLayer& layer = addPlanLayer(*m);
    MsrPoly& poly = addDrawnPoly(*m, layer, elems(line(0, 0, 10, 0), line(10, 0, 10, 10)));
    setIds(poly);
    auto* profile = new MsrCtProfile();
    profile->setTypeName(u"Bullnose");
    profile->setColor(0x00FF00);
    profile->setLineWidth(3);
    // Refers to the first element of the contour, the one setIds() has numbered 10. The second
    // element stays outside the profile.
    profile->appendElement(MsrCtProfileElem(0, 0, **poly.contour()->begin()));
    m->getCtProfileList().append(profile);
    for (bool shown : { true, false }) {
        MsrDisplay2::Options o = contoursOnly();
        o.displayCtProfiles = shown;
        RecordingEngine e;
        const ModelPainter painter(&o, 1.0, m.get(), 0.0);
        painter.paintLayers(e, Ulv::Trf3(), 1);
        painter.paintCtProfiles(e, Ulv::Trf3(), 1);
        EXPECT_EQ(e.count("line 10"), 1) << shown;
        EXPECT_EQ(e.count("group 4 Bullnose"), shown ? 1 : 0);
        // 65280 is 0x00FF00 in decimal, followed by the width 3 and no dashes.
        EXPECT_EQ(e.count("pen 65280 3 0"), shown ? 1 : 0);
    }
}

TEST(ModelPainter, ADimensionOutsideThePaintedLayersOpensItsGroupOnly)
{
    auto m = newFieldModel();
    addPlanLayer(*m);
    addDrawnPoly(*m, m->layers()[0], elems(line(0, 0, 100, 0)));
    addPlanLayer(*m);
    addDrawnPoly(*m, m->layers()[1], elems(line(0, 0, 100, 0)));
    // The dimension refers to layer 1, the second one. Painting one layer leaves it out and
    // painting two includes it, but its group is opened in both runs.
    m->getDimList().append(std::make_unique<MsrDimLinear>(
        m.get(), 1, 0, 1, 0, Ulv::Vec2(0, 0), Ulv::Vec2(100, 0), Ulv::Vec2(1, 0), Ulv::Vec2(50, 20)));
    MsrDisplay2::Options o;
    o.displayDimensions = true;
    RecordingEngine narrow;
    ModelPainter(&o, 1.0, m.get(), 0.0).paintDimensions(narrow, Ulv::Trf3(), 1);
    EXPECT_EQ(narrow.count("group 3 Dimension"), 1);
    EXPECT_EQ(narrow.count("line"), 0);
    RecordingEngine wide;
    ModelPainter(&o, 1.0, m.get(), 0.0).paintDimensions(wide, Ulv::Trf3(), 2);
    EXPECT_GT(wide.count("line -1"), 3);
    EXPECT_EQ(wide.count("colour 16711680"), 1);
}

TEST(ModelPainter, TheMachineOriginAxesAre32PixelsAtAnyZoom)
{
    auto m = newFieldModel();
    MsrDisplay2::Options o;
    o.displayMchOrigin = true;
    for (double zoom : { 0.5, 7.0 }) {
        // Scales by the zoom, flips y and moves the origin to (100, 100). At zoom 0.5 an axis of
        // 32 pixels covers 64 model units, at zoom 7 only about 4.57.
        const Ulv::Trf3 view(zoom, 0, 0, 100, 0, -zoom, 0, 100, 0, 0, zoom, 0);
        RecordingEngine e;
        ModelPainter(&o, 1.0, m.get(), 0.0).paintMachineOrigin(e, view);
        ASSERT_EQ(e.lines.size(), 3u);
        for (const auto& [a, b] : e.lines)
            EXPECT_TRUE(TqnTest::near(a.distance(b), 32.0, 1e-9)) << zoom;
        EXPECT_EQ(e.calls.front(), "group 1 Machine Origin");
    }
}

TEST(ModelPainter, ExtentsAddThreePixelMarginsAndNothingToAPoint)
{
    auto m = newFieldModel();
    addDrawnPoly(*m, addPlanLayer(*m), elems(line(0, 0, 100, 0), line(100, 0, 100, 50)));
    MsrDisplay2::Options o;
    Ulv::Rect_Ax box;
    ModelPainter(&o, 1.0, m.get(), 0.0).extents(200, 200, box);
    // Together the margin is 1.5 + 1.545 = 3.045 mm, so the smallest x is -3.045 and the largest y
    // is 53.045.
    ASSERT_TRUE(box.valid);
    // 100 mm into 200 pixels: 3 pixels are 1.5 mm; the second pass fits the grown box (103 mm)
    // and adds 3 pixels at that scale again.
    EXPECT_TRUE(TqnTest::near(box.minCorner.x, -(1.5 + 3.0 * 103.0 / 200.0), 1e-9));
    EXPECT_TRUE(TqnTest::near(box.maxCorner.y, 50 + 1.5 + 3.0 * 103.0 / 200.0, 1e-9));
    auto point = newFieldModel();
    MsrLayer& layer = *point->layers().addLayer(u"P");
    // This model has no elements, only one raw point, so its box has no width from which a pixel
    // size could be worked out. The box stays valid and gets no margin.
    point->newPoly(layer, false);
    point->addPoint(Ulv::Vec3(5, 5, 0), layer);
    MsrDisplay2::Options raw;
    raw.displayRawData = true;
    raw.displayCompensatedContour = false;
    Ulv::Rect_Ax single;
    ModelPainter(&raw, 1.0, point.get(), 0.0).extents(200, 200, single);
    EXPECT_TRUE(single.valid);
    EXPECT_DOUBLE_EQ(single.width(), 0.0);
}

TEST(ModelPainter, AnUnusablePlaneSkipsItsContoursWithoutThrowing)
{
    auto m = newFieldModel();
    MsrLayer& layer = addPlanLayer(*m);
    addDrawnPoly(*m, layer, elems(line(0, 0, 10, 0)));
    // A matrix of zeros maps each point to the same place and cannot be inverted, so no usable
    // plane remains.
    layer.setPlaneTransformation(Ulv::Trf3(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    MsrDisplay2::Options o;
    o.displayCtProfiles = true;
    o.displayOrigin = true;
    RecordingEngine e;
    const ModelPainter painter(&o, 1.0, m.get(), 0.0);
    EXPECT_NO_THROW(painter.paintLayers(e, Ulv::Trf3(), 1));
    EXPECT_EQ(e.count("line"), 0);
    Ulv::Rect_Ax box;
    EXPECT_NO_THROW(painter.extents(100, 100, box));
}

} // namespace model_painter_test
} // namespace
