// Measurements turned into sketches: selections, contour chaining, display
// records from colours and edge profiles, cutout layers, plane alignment
// (checked with numpy), dimensions, and damaged measurements that convert
// what they can and report the rest. The end-to-end case goes through the
// measurement's byte form and compares the sketch XML with a golden file.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/geometry/Contour.h"
#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemLine.h"
#include "base/xml/XmlHelpers.h"
#include "measurement/MsrCtProfile.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/MsrToSketch.h"
#include "sketch/SketchList.h"
#include "sketch/SketchXml.h"
#include "testsupport/TestSupport.h"

namespace {
namespace msr_to_sketch_test {

using namespace Tqn;
using TqnSD::MsrCtProfile;
using TqnSD::MsrCtProfileElem;
using TqnSD::MsrDataModel;
using TqnSD::MsrLayer;
using TqnSD::MsrPoly;

namespace {

// Default colour of the lines and polylines built here. The conversion is expected to pass it on
// to the next level: an element with it takes the polyline's colour, and a polyline with it takes
// the layer's.
constexpr uint32_t kParent = 0x80010101u;

std::unique_ptr<Ulv::Elem> line(double x1, double y1, double x2, double y2, uint32_t colour = kParent)
{
    auto e = std::make_unique<Ulv::Elem_Line>(Ulv::Vec3(x1, y1, 0), Ulv::Vec3(x2, y2, 0));
    e->setColor(static_cast<int32_t>(colour));
    return e;
}

std::unique_ptr<Ulv::Elem> arc(double x1, double y1, double x2, double y2, double cx, double cy, bool ccw)
{
    return std::make_unique<Ulv::Elem_Arc>(Ulv::Vec3(x1, y1, 0), Ulv::Vec3(x2, y2, 0), Ulv::Vec2(cx, cy), ccw);
}

// A circle is given by one point on it, where it starts and ends, and by its centre; (450, 300)
// with centre (500, 300) has radius 50.
std::unique_ptr<Ulv::Elem> circle(double x, double y, double cx, double cy)
{
    return std::make_unique<Ulv::Elem_Circle>(Ulv::Vec3(x, y, 0), Ulv::Vec2(cx, cy), false);
}

// Builds a polyline whose contour takes the elements in the given order. update() runs after the
// last append and before the polyline gets the contour; the returned pointer is to be handed to a
// layer.
MsrPoly* poly(std::vector<std::unique_ptr<Ulv::Elem>> elems, uint32_t colour = kParent)
{
    auto* p = new MsrPoly;
    p->setName(u"Poly");
    p->setColor(colour);
    auto* c = new Ulv::Contour;
    for (auto& e : elems)
        c->append(std::move(e));
    c->update();
    p->setContour(c);
    return p;
}

// Collects move-only elements into a vector. A braced list cannot do this because its entries can
// be copied but not moved out; the comma fold pushes them from left to right, so the argument
// order is kept.
template <class... E> std::vector<std::unique_ptr<Ulv::Elem>> elems(E... e)
{
    std::vector<std::unique_ptr<Ulv::Elem>> v;
    (v.push_back(std::move(e)), ...);
    return v;
}

// Inserts the layer at the end, so layer indices follow the order of the calls; selections,
// profile elements and dimensions refer to layers by these indices. The returned pointer lets the
// caller append polylines after the model has the layer.
MsrLayer* addLayer(MsrDataModel& m, const char16_t* name, uint32_t colour, const Ulv::Trf3& plane = Ulv::Trf3())
{
    auto* layer = new MsrLayer(name);
    layer->setColor(colour);
    layer->setPlaneTransformation(plane);
    m.layers().insert(m.layers().count(), layer);
    return layer;
}

std::unique_ptr<MsrDataModel> emptyModel()
{
    return std::make_unique<MsrDataModel>(u"SN-1", 1700000000, false);
}

// The library number and the item together identify the profile; the outline is the same whatever
// the arguments. Two calls with equal arguments give equal but separate objects, as needed to test
// that records are shared by identifier.
Profile libraryProfile(uint8_t library, int32_t item, const char* name)
{
    Profile p;
    p.id.library.fill(library);
    p.id.item = item;
    p.name = name;
    CompositeCurve2D shape;
    shape.append(VariantCurve2D::line({ 0, 0 }, { 0, 30 }));
    shape.append(VariantCurve2D::arc({ 0, 30 }, { 5, 30 }, -1.5707963267948966));
    p.curves.push_back(shape);
    return p;
}

// Line width 3 and the dash pattern 4, 2 are fixed, so a record made from a profile can be told
// from one made from a colour alone. Without a shape the profile refers to no library item.
MsrCtProfile* edgeProfile(const char16_t* typeName, uint32_t colour, const Profile* shape)
{
    auto* p = new MsrCtProfile;
    if (typeName)
        p->setTypeName(typeName);
    p->setColor(colour);
    p->setLineWidth(3);
    p->setDashPattern({ 4.0, 2.0 });
    if (shape)
        p->setShape(shape);
    return p;
}

// Kitchen countertop: an outline with a rounded corner on one layer, a sink
// cutout, a wall in a plane at right angles, an edge profile on the front edge
// and an archived sketch whose profile record is reused.
std::unique_ptr<MsrDataModel> kitchen()
{
    auto m = emptyModel();
    MsrLayer* top = addLayer(*m, u"Top", 0xFF3366CCu);
    // Three sides in one polyline: the bottom edge, a half circle of radius 300 bulging to x =
    // 1300, and the top edge. The fourth side is a polyline of its own that starts at (0, 600),
    // where this one ends, so both should chain into one closed contour of 4 curves.
    top->append(poly(elems(line(0, 0, 1000, 0), arc(1000, 0, 1000, 600, 1000, 300, true), line(1000, 600, 0, 600))));
    top->append(poly(elems(line(0, 600, 0, 0, 0xFF00AA00u))));
    MsrLayer* sink = addLayer(*m, u"Cutout_Sink", 0xFF000000u);
    CutoutInfo info;
    info.id.library.fill(7);
    info.id.item = 42;
    info.name = "Sink \u00e4";
    sink->setCutoutInfo(info);
    sink->append(poly(elems(circle(450, 300, 500, 300))));
    // Wall: measured from another set-up, its plane turned a quarter and moved.
    MsrLayer* wall = addLayer(*m, u"Wall", 0u, Ulv::Trf3(0, 1, 0, -100, -1, 0, 0, 50, 0, 0, 1, 0));
    wall->append(poly(elems(line(0, 0, 1000, 0), line(1000, 0, 1000, 400)), 0xFF884400u));

    const Profile bullnose = libraryProfile(3, 9, "Bullnose");
    MsrCtProfile* front = edgeProfile(u"Bullnose", 0xFFFF0000u, &bullnose);
    // The arguments are the kind of element, 0 for a line and 1 for an arc, then the layer index,
    // the polyline index and both end points. The ends must match those of a measured element;
    // here they are those of the bottom edge.
    front->appendElement(MsrCtProfileElem(0, 0, 0, Ulv::Vec3(0, 0, 0), Ulv::Vec3(1000, 0, 0)));
    m->getCtProfileList().append(front);
    // Same library profile under another type name: shares the record made first.
    MsrCtProfile* back = edgeProfile(u"Bullnose back", 0xFF0000FFu, &bullnose);
    back->appendElement(MsrCtProfileElem(0, 0, 0, Ulv::Vec3(1000, 600, 0), Ulv::Vec3(0, 600, 0)));
    m->getCtProfileList().append(back);

    // An archived sketch whose profile record the conversion reuses.
    auto archived = std::make_shared<Sketch>();
    auto record = std::make_shared<SketchContour::DisplayInfo>();
    // Colour and width differ from those of the Ogee edge profile below, which shows whether the
    // archived record itself is used.
    record->color = 0xFF123456u;
    record->lineWidth = 2;
    record->profile = std::make_shared<const Profile>(libraryProfile(4, 1, "Ogee"));
    archived->contours.push_back(std::make_shared<SketchContour>(
        "Old", CompositeCurve2D::fromCurve(VariantCurve2D::line({ 0, 0 }, { 1, 0 })), record));
    m->archiveSketches().add(archived, "Archived");
    const Profile ogee = libraryProfile(4, 1, "Ogee");
    MsrCtProfile* side = edgeProfile(u"Ogee", 0xFF00FFFFu, &ogee);
    // Kind 1 with the ends of the half circle, so this profile belongs to the arc of the top
    // layer.
    side->appendElement(MsrCtProfileElem(1, 0, 0, Ulv::Vec3(1000, 0, 0), Ulv::Vec3(1000, 600, 0)));
    m->getCtProfileList().append(side);
    return m;
}

std::vector<MsrDimensionRecord> kitchenDimensions()
{
    std::vector<MsrDimensionRecord> dims(3);
    dims[0].type = MsrDimensionRecord::Linear;
    dims[0].p1 = Ulv::Vec2(0, 0);
    dims[0].p2 = Ulv::Vec2(1000, 0);
    // Points from right to left; the conversion turns such directions round so that they run from
    // left to right.
    dims[0].msrDir = Ulv::Vec2(-1, 0);
    dims[0].txtPos = Ulv::Vec2(500, -80);
    dims[1].type = MsrDimensionRecord::Angle;
    dims[1].p1 = Ulv::Vec2(0, 600);
    dims[1].p1Dir = Ulv::Vec2(1, 0);
    dims[1].len1 = 200;
    // Both legs start at the corner (0, 600), one going right and one down, which makes a right
    // angle.
    dims[1].p2 = Ulv::Vec2(0, 600);
    dims[1].p2Dir = Ulv::Vec2(0, -1);
    dims[1].len2 = 200;
    dims[1].txtPos = Ulv::Vec2(60, 540);
    dims[2].type = MsrDimensionRecord::Radius;
    dims[2].centre = Ulv::Vec2(1000, 300);
    // This point is 300 from the centre and on the half circle of the top layer, so the conversion
    // can find the measured arc.
    dims[2].point = Ulv::Vec2(1300, 300);
    dims[2].txtPos = Ulv::Vec2(1200, 350);
    return dims;
}

// An empty filter converts no dimension, so tests that want dimensions must pass one that accepts
// their indices.
DimensionFilter allDimensions()
{
    return [](int32_t) { return true; };
}

std::string sketchXml(const Sketch& s)
{
    XmlDocument doc;
    xmlWriteSketchWithPools(doc, xmlAppendChild(doc, &doc, "drawing"), s);
    std::string text;
    rapidxml::print(std::back_inserter(text), doc, 0);
    return text;
}

// Text for failure messages: one row per contour with its curves, L for a line and A for an arc.
std::string dump(const Sketch& s)
{
    std::string out;
    for (const auto& c : s.contours) {
        out += c->name() + ":";
        for (const VariantCurve2D& k : c->curve().curves())
            out += " (" + std::to_string(k.start.x) + "," + std::to_string(k.start.y) + ")" + (k.isLine() ? "L" : "A")
                + "(" + std::to_string(k.endPoint().x) + "," + std::to_string(k.endPoint().y) + ")";
        out += "\n";
    }
    return out;
}

// Gives the starts of the curves and then the end of the last, so n curves give n + 1 points. The
// check for an empty contour matters because size() - 1 would wrap round to a huge index.
std::vector<Point2D> vertices(const SketchContour& c)
{
    std::vector<Point2D> v;
    for (size_t i = 0; i < c.size(); ++i)
        v.push_back(c.curve().curve(i).start);
    if (c.size() > 0)
        v.push_back(c.curve().curve(c.size() - 1).endPoint());
    return v;
}

} // namespace

// ------------------------------------------------------------------ end to end

TEST(MsrToSketch, EndToEndThroughTheMeasurementBytesMatchesGolden)
{
    const auto original = kitchen();
    auto bytesStored = TqnSD::storeMsrDataModelToBytes(*original);
    ASSERT_TRUE(bytesStored) << bytesStored.message().toStdString();
    const QByteArray bytes = std::move(bytesStored).valueOr({});
    auto loadedRead = TqnSD::loadMsrDataModelFromBytes(bytes);
    ASSERT_TRUE(loadedRead) << loadedRead.message().toStdString();
    const auto loaded = std::move(loadedRead).valueOr({});

    // The source points into loaded, which must stay alive until the conversion is done.
    MsrToSketchSource source;
    source.layers = &loaded->layers();
    source.profiles = &loaded->getCtProfileList();
    source.archivedSketches = &loaded->archiveSketches();
    source.dimensions = kitchenDimensions();
    const MsrToSketchResult r
        = convertMeasurementToSketch(source, selectAllLayers(loaded->layers().count()), true, allDimensions());
    EXPECT_TRUE(r.problems.empty());

    const Sketch& s = r.sketch;
    // Top (both polylines chained into one contour) and Wall; the sink is a cutout.
    ASSERT_EQ(s.contours.size(), 2u) << dump(s);
    EXPECT_EQ(s.contours[0]->name(), "Top");
    EXPECT_EQ(s.contours[0]->size(), 4u);
    EXPECT_EQ(s.contours[1]->name(), "Wall");
    ASSERT_EQ(s.cutouts.size(), 1u);
    EXPECT_EQ(s.cutouts[0]->info->name, "Sink \u00e4");
    EXPECT_EQ(s.cutouts[0]->info->id.item, 42);
    ASSERT_EQ(s.cutouts[0]->contours->size(), 1u);
    EXPECT_EQ((*s.cutouts[0]->contours)[0].name(), "Cutout_Sink");
    ASSERT_EQ(s.features.size(), 3u);
    EXPECT_EQ(s.features[0]->kind(), SketchFeature::Dimension);
    EXPECT_EQ(s.features[1]->kind(), SketchFeature::Angle);
    EXPECT_EQ(s.features[2]->kind(), SketchFeature::Radius);

    // Front and back edges share one record (same library profile); the arc
    // reuses the archived Ogee record itself; the closing line keeps its own colour.
    const SketchContour& top = *s.contours[0];
    ASSERT_TRUE(top.displayInfo(0) && top.displayInfo(0)->profile);
    EXPECT_EQ(top.displayInfo(0)->profile->name, "Bullnose");
    EXPECT_EQ(top.displayInfo(0)->color, 0xFFFF0000u);
    // The same record is expected, not an equal one: the back edge gets the front's 0xFFFF0000
    // although its own profile has 0xFF0000FF, because the record made first for a library item is
    // kept.
    EXPECT_EQ(top.displayInfo(2), top.displayInfo(0));
    EXPECT_EQ(top.displayInfo(1), loaded->archiveSketches().elements[0].sketch->contours[0]->displayInfo(0));
    ASSERT_TRUE(top.displayInfo(3));
    EXPECT_EQ(top.displayInfo(3)->color, 0xFF00AA00u);
    EXPECT_FALSE(top.displayInfo(3)->profile);

    EXPECT_TRUE(TqnTest::matchesGolden(sketchXml(s), TqnTest::testData() / "MsrToSketch" / "kitchen.xml"));

    // The document form reads the same parts (it holds no dimension list).
    std::vector<MsrToSketchProblem> problems;
    const Sketch viaModel
        = measurementToSketch(*loaded, selectAllLayers(loaded->layers().count()), true, allDimensions(), &problems);
    EXPECT_TRUE(problems.empty());
    // Features are removed before comparing, since the document form yields none; the rest must be
    // written identically.
    Sketch withoutFeatures = s;
    withoutFeatures.features.clear();
    EXPECT_EQ(sketchXml(viaModel), sketchXml(withoutFeatures));
}

// ----------------------------------------------------------- plane alignment

TEST(MsrToSketch, LayersInOtherPlanesAreMappedIntoTheFirstLayersPlaneAsNumpyDoes)
{
    auto m = emptyModel();
    const double a = 0.3, b = -1.1;
    // First visited layer: a turned and moved plane; the others differ from it.
    const Ulv::Trf3 reference(std::cos(a), -std::sin(a), 0, 15, std::sin(a), std::cos(a), 0, -4, 0, 0, 1, 2.5);
    // A quarter turn about x, a turn of -1.1 radians about y, both with an offset, and the
    // reference itself.
    const std::vector<Ulv::Trf3> planes = {
        Ulv::Trf3(1, 0, 0, 0, 0, 0, 1, -900, 0, -1, 0, 0),
        Ulv::Trf3(std::cos(b), 0, std::sin(b), 3, 0, 1, 0, 7, -std::sin(b), 0, std::cos(b), -11),
        reference,
    };
    addLayer(*m, u"Skipped", 0, Ulv::Trf3(0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0));
    addLayer(*m, u"Reference", 0, reference)->append(poly(elems(line(1, 2, 30, 4))));
    for (const Ulv::Trf3& p : planes)
        addLayer(*m, u"Other", 0, p)->append(poly(elems(line(10, 20, 110, -35), line(110, -35, 140, 60))));

    LayerSelection sel = selectAllLayers(m->layers().count());
    sel[0].reset(false); // the first layer does not take part, so the second is the reference
    const Sketch s = measurementToSketch(*m, sel, false, {});
    ASSERT_EQ(s.contours.size(), 4u);

    // Prints the shortest text that reads back as the same double, so the Python check gets the
    // exact values.
    auto num = [](double v) {
        char buf[64];
        const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
        return std::string(buf, end);
    };
    const std::vector<Ulv::Vec3> source = { { 10, 20, 0 }, { 110, -35, 0 }, { 140, 60, 0 } };
    // Writes the 12 numbers row by row as one flat list. i + j is 0 for the first number alone,
    // which therefore gets no comma.
    auto fullRows = [&](const Ulv::Trf3& t) {
        std::string r = "[";
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 4; ++j)
                r += (i + j ? "," : "") + num(t.m[i][j]);
        return r + "]";
    };
    std::string json = "{\"reference\":" + fullRows(reference) + ",\"cases\":[";
    for (size_t k = 0; k < planes.size(); ++k) {
        // Contour 0 comes from the reference layer, so case k is contour k + 1.
        const std::vector<Point2D> got = vertices(*s.contours[k + 1]);
        ASSERT_EQ(got.size(), 3u);
        json += std::string(k ? "," : "") + "{\"layer\":" + fullRows(planes[k]) + ",\"pairs\":[";
        for (size_t i = 0; i < 3; ++i)
            json += std::string(i ? "," : "") + "[[" + num(source[i].x) + "," + num(source[i].y) + ",0],["
                + num(got[i].x) + "," + num(got[i].y) + "]]";
        json += "]}";
    }
    json += "]}";
    EXPECT_TRUE(
        TqnTest::pythonCheck(TqnTest::sourceRoot() / "common/measurement/tests/MsrToSketch_numpy_plane.py", {}, json));
    // The layer with the reference's own plane is taken unmapped.
    const std::vector<Point2D> same = vertices(*s.contours[3]);
    EXPECT_DOUBLE_EQ(same[0].x, 10.0);
    EXPECT_DOUBLE_EQ(same[0].y, 20.0);
}

// ------------------------------------------------------------ damaged input

TEST(MsrToSketch, BadStoredIndicesAreSkippedAndReportedAndTheRestConverts)
{
    auto m = kitchen();
    // As the fourth profile this one has index 3. Its element 0 names layer 99, its element 1
    // polyline 17 of the existing layer 0, so both kinds of bad index are met.
    MsrCtProfile* stray = edgeProfile(u"Stray", 0xFF777777u, nullptr);
    stray->appendElement(MsrCtProfileElem(0, 99, 0, Ulv::Vec3(0, 0, 0), Ulv::Vec3(1, 0, 0)));
    stray->appendElement(MsrCtProfileElem(0, 0, 17, Ulv::Vec3(0, 0, 0), Ulv::Vec3(1, 0, 0)));
    m->getCtProfileList().append(stray);

    MsrToSketchSource source;
    source.layers = &m->layers();
    source.profiles = &m->getCtProfileList();
    source.archivedSketches = &m->archiveSketches();
    source.dimensions = kitchenDimensions();
    // Inserted as dimension 1, which moves the angle and the radius to 2 and 3; the copied radius
    // then becomes dimension 4. A missing layer drops the dimension, while the missing polyline is
    // reported and the radius is still drawn: 5 - 1 = 4 features.
    MsrDimensionRecord lost = source.dimensions[0];
    lost.layIdx1 = 99;
    source.dimensions.insert(source.dimensions.begin() + 1, lost);
    MsrDimensionRecord noPoly = source.dimensions.back();
    noPoly.polyIdx1 = 12;
    source.dimensions.push_back(noPoly);

    const MsrToSketchResult r
        = convertMeasurementToSketch(source, selectAllLayers(m->layers().count()), true, allDimensions());
    // Everything sound is still there.
    EXPECT_EQ(r.sketch.contours.size(), 2u);
    EXPECT_EQ(r.sketch.cutouts.size(), 1u);
    ASSERT_EQ(r.sketch.features.size(), 4u); // three good ones and the radius drawn from its own points
    EXPECT_EQ(r.sketch.features[3]->kind(), SketchFeature::Radius);

    ASSERT_EQ(r.problems.size(), 4u);
    // Profile problems are expected before dimension problems. index is the number of the profile
    // or dimension, layer and object hold the bad index, and element counts within the profile.
    EXPECT_EQ(r.problems[0].kind, MsrToSketchProblem::BadProfileElement);
    EXPECT_EQ(r.problems[0].layer, 99);
    EXPECT_EQ(r.problems[1].kind, MsrToSketchProblem::BadProfileElement);
    EXPECT_EQ(r.problems[1].object, 17);
    EXPECT_EQ(r.problems[1].index, 3);
    EXPECT_EQ(r.problems[1].element, 1);
    EXPECT_EQ(r.problems[1].message,
        "Edge profile 3 element 1 names polyline 17 of layer 0, which does not exist; "
        "it was skipped.");
    EXPECT_EQ(r.problems[2].kind, MsrToSketchProblem::BadDimensionIndex);
    EXPECT_EQ(r.problems[2].index, 1);
    EXPECT_EQ(r.problems[2].message, "Dimension 1 refers to layer 99, which does not exist; it was skipped.");
    EXPECT_EQ(r.problems[3].kind, MsrToSketchProblem::BadDimensionIndex);
    EXPECT_EQ(r.problems[3].index, 4);
    EXPECT_EQ(r.problems[3].object, 12);
}

TEST(MsrToSketch, ASelectionShorterThanTheLayerListLeavesTheMissingLayersOut)
{
    const auto m = kitchen();
    struct Row {
        const char* name;
        size_t entries;
        size_t contours;
        size_t cutouts;
    };
    // The layers are Top, the sink cutout and Wall. One entry selects Top, two add the cutout,
    // three add the wall; entries beyond the third have no layer and change nothing.
    const Row rows[]
        = { { "none", 0, 0, 0 }, { "first", 1, 1, 0 }, { "two", 2, 1, 1 }, { "all", 3, 2, 1 }, { "more", 5, 2, 1 } };
    for (const Row& row : rows) {
        const LayerSelection sel(row.entries, NestedSelection<2>(true));
        const Sketch s = measurementToSketch(*m, sel, false, allDimensions());
        EXPECT_EQ(s.contours.size(), row.contours) << row.name;
        EXPECT_EQ(s.cutouts.size(), row.cutouts) << row.name;
        EXPECT_TRUE(s.features.empty()) << row.name;
    }
}

TEST(MsrToSketch, ASingularLayerPlaneIsReportedAndTheOtherLayersConvert)
{
    auto m = emptyModel();
    addLayer(*m, u"A", 0)->append(poly(elems(line(0, 0, 10, 0))));
    // The middle row is zero, so the matrix squashes one direction and has no inverse. This layer
    // cannot be mapped, while the layers before and after it can.
    addLayer(*m, u"Flat", 0, Ulv::Trf3(1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0))->append(poly(elems(line(0, 0, 5, 5))));
    addLayer(*m, u"B", 0)->append(poly(elems(line(0, 0, 0, 10))));
    std::vector<MsrToSketchProblem> problems;
    const Sketch s = measurementToSketch(*m, selectAllLayers(3), false, {}, &problems);
    ASSERT_EQ(s.contours.size(), 2u);
    EXPECT_EQ(s.contours[1]->name(), "B");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].kind, MsrToSketchProblem::UnalignablePlane);
    EXPECT_EQ(problems[0].layer, 1);
}

// ------------------------------------------------------------- selections

TEST(MsrToSketch, PolylineAndElementSelectionFollowTheNestedFlags)
{
    auto m = emptyModel();
    MsrLayer* l = addLayer(*m, u"L", 0);
    // Zig-zag whose fourth element starts where the third ends, not the second.
    l->append(poly(elems(line(0, 0, 10, 0), line(10, 0, 10, 10), line(10, 10, 20, 10), line(20, 10, 20, 20))));
    l->append(poly(elems(line(50, 0, 60, 0))));

    struct Row {
        const char* name;
        NestedSelection<2> sel;
        std::vector<size_t> contourSizes;
    };
    // Entries in items replace the outer flag for that index, and exceptions turn the flag round
    // for the listed elements. Here polyline 0 loses its element 2: elements 0 and 1 chain,
    // element 3 starts at (20, 10) and not at (10, 10), so the contours have 2 and 1 curves,
    // followed by 1 for the second polyline.
    NestedSelection<2> allButThird(true);
    allButThird.items[0] = NestedSelection<1>(true);
    allButThird.items[0].exceptions = { 2 };
    NestedSelection<2> firstSkipped(true);
    firstSkipped.items[0] = NestedSelection<1>(false);
    NestedSelection<2> onlyOne(false);
    onlyOne.items[1] = NestedSelection<1>(true);
    // The opposite form: nothing is selected except elements 0 and 1 of polyline 0, which join at
    // (10, 0) into one contour of 2.
    NestedSelection<2> picked(false);
    picked.items[0] = NestedSelection<1>(false);
    picked.items[0].exceptions = { 0, 1 };
    const Row rows[] = {
        { "whole layer", NestedSelection<2>(true), { 4, 1 } },
        { "all but the third element", allButThird, { 2, 1, 1 } },
        { "first polyline cleared", firstSkipped, { 1 } },
        { "only the second polyline", onlyOne, { 1 } },
        { "two picked elements", picked, { 2 } },
        { "nothing", NestedSelection<2>(false), {} },
    };
    for (const Row& row : rows) {
        const Sketch s = measurementToSketch(*m, { row.sel }, false, {});
        std::vector<size_t> sizes;
        for (const auto& c : s.contours)
            sizes.push_back(c->size());
        EXPECT_EQ(sizes, row.contourSizes) << row.name;
    }
}

TEST(MsrToSketch, ChainingBreaksAtGapsCirclesAndClosedElements)
{
    auto m = emptyModel();
    MsrLayer* l = addLayer(*m, u"L", 0);
    l->append(poly(elems(line(0, 0, 10, 0))));
    l->append(poly(elems(line(10, 0, 10, 10), line(10, 10, 10, 10)))); // continues; zero-length line restarts
    l->append(poly(elems(circle(10, 10, 15, 10), line(10, 10, 0, 10)))); // circle alone, line continues after it
    // A tiny arc is dropped, but its ends coincide, so it still breaks the contour.
    l->append(poly(elems(arc(0, 10, 0.0005, 10.0005, 0, 11, true), line(0, 10, 0, 20))));
    addLayer(*m, u"M", 0)->append(poly(elems(line(0, 20, 5, 20)))); // the same end on another layer
    const Sketch s = measurementToSketch(*m, selectAllLayers(2), false, {});
    std::vector<size_t> sizes;
    for (const auto& c : s.contours)
        sizes.push_back(c->size());
    // In order: the two lines that meet at (10, 0), the zero-length line alone, the circle with
    // the line that leaves from its start point, the line after the dropped arc, and the line on
    // the other layer. The last one starts where the fourth ends, but a layer change begins a new
    // contour.
    EXPECT_EQ(sizes, (std::vector<size_t> { 2, 1, 2, 1, 1 })) << dump(s);
    EXPECT_TRUE(s.contours[2]->curve().curve(0).isArc());
    EXPECT_DOUBLE_EQ(s.contours[2]->curve().curve(0).sweep, 6.283185307179586);
    EXPECT_EQ(s.contours[3]->name(), "L");
    EXPECT_EQ(s.contours[4]->name(), "M");
}

// A closed outline and lines that touch it, each polyline of one layer a chain of lines through
// its points, as the field program keeps them (a line drawn from a corner of a closed outline is
// a polyline of its own).
struct OutlineRow {
    const char* name;
    // Corner points; n points make n - 1 lines, and a closed outline repeats its first point at
    // the end.
    std::vector<std::vector<Point2D>> polylines;
    // Per contour: its curves, whether it is closed, its area (0 for an open one).
    struct Contour {
        size_t curves;
        bool closed;
        double area;
    };
    std::vector<Contour> contours;
};

// GoogleTest finds this function by the argument's type and prints the row's name instead of its
// raw bytes.
void PrintTo(const OutlineRow& row, std::ostream* out)
{
    *out << row.name;
}

class ClosedOutlines : public ::testing::TestWithParam<OutlineRow> { };

TEST_P(ClosedOutlines, AClosedPolylineIsAContourOfItsOwnAndOpenOnesChain)
{
    const OutlineRow& row = GetParam();
    auto m = emptyModel();
    MsrLayer* l = addLayer(*m, u"Top", 0);
    for (const std::vector<Point2D>& points : row.polylines) {
        std::vector<std::unique_ptr<Ulv::Elem>> chain;
        // Written as i + 1 < size() so that an empty point list gives no line; size() - 1 would
        // wrap round.
        for (size_t i = 0; i + 1 < points.size(); ++i)
            chain.push_back(line(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y));
        l->append(poly(std::move(chain)));
    }
    const Sketch s = measurementToSketch(*m, selectAllLayers(1), true, {});
    ASSERT_EQ(s.contours.size(), row.contours.size()) << dump(s);
    for (size_t i = 0; i < row.contours.size(); ++i) {
        const CompositeCurve2D& chain = s.contours[i]->curve();
        EXPECT_EQ(chain.size(), row.contours[i].curves) << i << "\n" << dump(s);
        EXPECT_EQ(chain.isClosed(), row.contours[i].closed) << i;
        if (row.contours[i].closed) {
            // The sign of the area depends on the direction of travel, so its size is compared:
            // 1000 * 600 = 600000.
            EXPECT_NEAR(std::fabs(chain.area()), row.contours[i].area, 1e-6) << i;
        }
    }
}

// In the first three rows a line touches a corner of an outline that is already closed and must
// stay outside it, whether it comes before or after it in the layer. In the last row two open
// polylines meet at (1000, 600) and at (0, 0) and form one closed contour of 2 + 2 curves. The row
// names become test names, so they may hold letters and digits but no spaces.
INSTANTIATE_TEST_SUITE_P(MsrToSketch, ClosedOutlines,
    ::testing::Values(
        OutlineRow { "LineFromTheFirstCorner",
            { { { 0, 0 }, { 1000, 0 }, { 1000, 600 }, { 0, 600 }, { 0, 0 } }, { { 0, 0 }, { -300, -200 } } },
            { { 4, true, 600000.0 }, { 1, false, 0.0 } } },
        OutlineRow { "LineFromAnotherCorner",
            { { { 0, 0 }, { 1000, 0 }, { 1000, 600 }, { 0, 600 }, { 0, 0 } }, { { 1000, 600 }, { 1300, 800 } } },
            { { 4, true, 600000.0 }, { 1, false, 0.0 } } },
        OutlineRow { "LineEndingAtTheFirstCornerBeforeTheOutline",
            { { { -300, -200 }, { 0, 0 } }, { { 0, 0 }, { 1000, 0 }, { 1000, 600 }, { 0, 600 }, { 0, 0 } } },
            { { 1, false, 0.0 }, { 4, true, 600000.0 } } },
        OutlineRow { "OpenPolylinesStillChainIntoOneOutline",
            { { { 0, 0 }, { 1000, 0 }, { 1000, 600 } }, { { 1000, 600 }, { 0, 600 }, { 0, 0 } } },
            { { 4, true, 600000.0 } } }),
    [](const ::testing::TestParamInfo<OutlineRow>& row) { return std::string(row.param.name); });

// ------------------------------------------------------------ display records

TEST(MsrToSketch, ColoursResolveThroughPolylineAndLayerAndAreShared)
{
    auto m = emptyModel();
    MsrLayer* l = addLayer(*m, u"L", 0xFF0000AAu);
    // Three sources in one polyline: the first line inherits from the layer, the second has its
    // own colour and the third has 0. The next polyline starts at (3, 0) and so becomes the fourth
    // curve of the same contour, with its colour set on the polyline.
    l->append(poly(elems(line(0, 0, 1, 0), line(1, 0, 2, 0, 0xFF00BB00u), line(2, 0, 3, 0, 0u))));
    l->append(poly(elems(line(3, 0, 4, 0)), 0xFF00BB00u));
    MsrLayer* n = addLayer(*m, u"N", 0u);
    n->append(poly(elems(line(9, 9, 9, 8))));
    const Sketch s = measurementToSketch(*m, selectAllLayers(2), false, {});
    ASSERT_EQ(s.contours.size(), 2u);
    const SketchContour& c = *s.contours[0];
    ASSERT_EQ(c.size(), 4u);
    ASSERT_TRUE(c.displayInfo(0));
    EXPECT_EQ(c.displayInfo(0)->color, 0xFF0000AAu); // from the layer
    EXPECT_EQ(c.displayInfo(0)->lineWidth, 1);
    EXPECT_EQ(c.displayInfo(1)->color, 0xFF00BB00u);
    EXPECT_FALSE(c.displayInfo(2)); // colour 0: no record
    EXPECT_EQ(c.displayInfo(3), c.displayInfo(1)); // one record per colour
    EXPECT_FALSE(s.contours[1]->displayInfo(0)); // layer colour 0
}

TEST(MsrToSketch, ProfilesAreConsultedOnlyWhenAskedAndSharedByIdentityThenName)
{
    auto m = kitchen();
    // Without profiles the front edge takes the top layer's colour.
    const Sketch plain = measurementToSketch(*m, selectAllLayers(3), false, {});
    ASSERT_TRUE(plain.contours[0]->displayInfo(0));
    EXPECT_EQ(plain.contours[0]->displayInfo(0)->color, 0xFF3366CCu);
    EXPECT_FALSE(plain.contours[0]->displayInfo(0)->profile);

    // A profile without library item: a new empty profile, found again by name.
    auto n = emptyModel();
    addLayer(*n, u"L", 0)->append(poly(elems(line(0, 0, 1, 0), line(1, 0, 2, 0), line(2, 0, 3, 0))));
    MsrCtProfile* a = edgeProfile(u"Polished", 0xFF111111u, nullptr);
    a->appendElement(MsrCtProfileElem(0, 0, 0, Ulv::Vec3(0, 0, 0), Ulv::Vec3(1, 0, 0)));
    n->getCtProfileList().append(a);
    // Same type name as the first profile but another colour. Neither has a library item, so the
    // name decides and the third line gets the first profile's record with 0xFF111111; 0xFF222222
    // is not used.
    MsrCtProfile* b = edgeProfile(u"Polished", 0xFF222222u, nullptr);
    b->appendElement(MsrCtProfileElem(0, 0, 0, Ulv::Vec3(2, 0, 0), Ulv::Vec3(3, 0, 0)));
    n->getCtProfileList().append(b);
    const Sketch s = measurementToSketch(*n, selectAllLayers(1), true, {});
    const SketchContour& c = *s.contours[0];
    ASSERT_TRUE(c.displayInfo(0) && c.displayInfo(0)->profile);
    EXPECT_EQ(c.displayInfo(0)->color, 0xFF111111u);
    EXPECT_EQ(c.displayInfo(0)->lineWidth, 3);
    EXPECT_EQ(c.displayInfo(0)->dashPattern, (std::vector<double> { 4.0, 2.0 }));
    EXPECT_EQ(c.displayInfo(0)->profile->id, LibraryId());
    // The middle line has no profile and its layer colour is 0, so it gets no record.
    EXPECT_FALSE(c.displayInfo(1));
    EXPECT_EQ(c.displayInfo(2), c.displayInfo(0));
}

// --------------------------------------------------------------- dimensions

TEST(MsrToSketch, AnEmptyDimensionFilterConvertsNoDimension)
{
    const auto m = kitchen();
    MsrToSketchSource source;
    source.layers = &m->layers();
    source.dimensions = kitchenDimensions();
    EXPECT_TRUE(convertMeasurementToSketch(source, selectAllLayers(3), false, {}).sketch.features.empty());
    // Gets the index in the dimension list; of 0, 1 and 2 it accepts 1, the angle.
    const auto odd = [](int32_t i) { return i % 2 == 1; };
    const MsrToSketchResult r = convertMeasurementToSketch(source, selectAllLayers(3), false, odd);
    ASSERT_EQ(r.sketch.features.size(), 1u);
    EXPECT_EQ(r.sketch.features[0]->kind(), SketchFeature::Angle);
}

TEST(MsrToSketch, LinearDimensionDirectionsReadFromLeftToRight)
{
    auto m = emptyModel();
    addLayer(*m, u"L", 0);
    struct Row {
        Ulv::Vec2 in;
        Point2D out;
    };
    // The direction is scaled to length 1 and turned round when x is negative, or when x is 0 and
    // y is negative: (-0.6, 0.8) becomes (0.6, -0.8), (0, -1) becomes (0, 1) and (-2, 0) becomes
    // (1, 0).
    const Row rows[] = { { { 0.6, -0.8 }, { 0.6, -0.8 } }, { { -0.6, 0.8 }, { 0.6, -0.8 } },
        { { -0.6, -0.8 }, { 0.6, 0.8 } }, { { 0, -1 }, { 0, 1 } }, { { -2, 0 }, { 1, 0 } } };
    for (const Row& row : rows) {
        MsrToSketchSource source;
        source.layers = &m->layers();
        MsrDimensionRecord d;
        d.p1 = Ulv::Vec2(0, 0);
        d.p2 = Ulv::Vec2(30, 40);
        d.msrDir = row.in;
        d.txtPos = Ulv::Vec2(-20, 10);
        source.dimensions.push_back(d);
        const MsrToSketchResult r = convertMeasurementToSketch(source, selectAllLayers(1), false, allDimensions());
        ASSERT_EQ(r.sketch.features.size(), 1u);
        const LinearDimension* lin = r.sketch.features[0]->as<LinearDimension>();
        ASSERT_TRUE(lin);
        TQN_EXPECT_NEAR(lin->direction.x, row.out.x, 1e-12);
        TQN_EXPECT_NEAR(lin->direction.y, row.out.y, 1e-12);
        // The value is the distance between the points measured along the direction: for (0.6,
        // -0.8) it is |18 - 32| = 14, for (0.6, 0.8) it is 18 + 32 = 50, the full distance.
        TQN_EXPECT_NEAR(lin->value(), std::fabs(30 * row.out.x + 40 * row.out.y), 1e-9);
    }
}

TEST(MsrToSketch, RadiusDimensionsTakeTheMeasuredArcOrAUnitArcAtTheirPoint)
{
    const auto m = kitchen();
    MsrToSketchSource source;
    source.layers = &m->layers();
    source.dimensions = { kitchenDimensions()[2] };
    MsrDimensionRecord off = source.dimensions[0];
    // No measured arc has this centre and point, so an arc of length 1 is made instead, with its
    // middle on the given point (0, 50).
    off.centre = Ulv::Vec2(0, 0);
    off.point = Ulv::Vec2(0, 50);
    source.dimensions.push_back(off);
    const MsrToSketchResult r = convertMeasurementToSketch(source, selectAllLayers(3), false, allDimensions());
    EXPECT_TRUE(r.problems.empty());
    ASSERT_EQ(r.sketch.features.size(), 2u);
    const RadiusDimension* found = r.sketch.features[0]->as<RadiusDimension>();
    ASSERT_TRUE(found);
    TQN_EXPECT_NEAR(found->arc.radius(), 300.0, 1e-9);
    TQN_EXPECT_NEAR(found->arc.sweep, 3.141592653589793, 1e-9);
    const RadiusDimension* unit = r.sketch.features[1]->as<RadiusDimension>();
    ASSERT_TRUE(unit);
    TQN_EXPECT_NEAR(unit->arc.length(), 1.0, 1e-12);
    const Point2D mid = unit->arc.pointAtLength(0.5);
    TQN_EXPECT_NEAR(mid.x, 0.0, 1e-12);
    TQN_EXPECT_NEAR(mid.y, 50.0, 1e-12);
}

TEST(MsrToSketch, TheIndexedProfileLookupAgreesWithTheProfileList)
{
    auto m = emptyModel();
    MsrLayer* l = addLayer(*m, u"L", 0);
    l->append(poly(elems(line(0, 0, 1, 0), line(1, 0, 2, 0), arc(2, 0, 4, 0, 3, 0, true))));
    l->append(poly(elems(line(0, 0, 1, 0))));
    const char16_t* names[] = { u"P0", u"P1", u"P2" };
    std::vector<MsrCtProfile*> profiles;
    for (const char16_t* name : names) {
        // The low digit of the colour is the profile's index plus 1, so a colour found in the
        // sketch later tells which profile supplied it.
        profiles.push_back(edgeProfile(name, 0xFF000001u + static_cast<uint32_t>(profiles.size()), nullptr));
        m->getCtProfileList().append(profiles.back());
    }
    // Element (0,0,1): carried by P2 and P1 (P1 wins); element (0,0,0) by P2 only, in reverse
    // orientation; the arc by P0 only; the same ends on polyline 1 belong to P1 there.
    profiles[2]->appendElement(MsrCtProfileElem(0, 0, 0, Ulv::Vec3(1, 0, 0), Ulv::Vec3(2, 0, 0)));
    profiles[1]->appendElement(MsrCtProfileElem(0, 0, 0, Ulv::Vec3(1, 0, 0), Ulv::Vec3(2, 0, 0)));
    // The ends are swapped against the measured line from (0, 0) to (1, 0); a match must not
    // depend on the direction.
    profiles[2]->appendElement(MsrCtProfileElem(0, 0, 0, Ulv::Vec3(1, 0, 0), Ulv::Vec3(0, 0, 0)));
    profiles[0]->appendElement(MsrCtProfileElem(1, 0, 0, Ulv::Vec3(2, 0, 0), Ulv::Vec3(4, 0, 0)));
    profiles[0]->appendElement(MsrCtProfileElem(0, 0, 0, Ulv::Vec3(2, 0, 0), Ulv::Vec3(4, 0, 0))); // wrong kind
    profiles[1]->appendElement(MsrCtProfileElem(0, 0, 1, Ulv::Vec3(0, 0, 0), Ulv::Vec3(1, 0, 0)));

    const Sketch s = measurementToSketch(*m, selectAllLayers(1), true, {});
    std::vector<std::string> got;
    for (const auto& c : s.contours)
        for (size_t i = 0; i < c->size(); ++i)
            got.push_back(c->displayInfo(i) ? std::string(1, char('0' + (c->displayInfo(i)->color & 0xF) - 1)) : "-");
    std::vector<std::string> want;
    const TqnSD::MsrCtProfileList& list = m->getCtProfileList();
    for (int32_t o = 0; o < m->layers()[0].count(); ++o) {
        const Ulv::Contour& contour = *m->layers()[0][o].contour();
        const auto* head = contour.elements().head();
        // The elements form a ring, so the loop stops on coming back to the head. It runs the body
        // before the test and reads the head at once, which requires a contour with an element.
        const auto* node = head;
        do {
            const int32_t p = list.findProfile(0, o, *node->value);
            want.push_back(p < 0 ? "-" : std::to_string(p));
            node = node->next;
        } while (node != head);
    }
    EXPECT_EQ(got, want);
    // Spelled out as well, so that a mistake shared by both lookups would show. The second line
    // has P2 and P1, and the lower index wins; the last polyline's line has the ends of the first
    // but gets P1, since the polyline index counts too.
    EXPECT_EQ(got, (std::vector<std::string> { "2", "1", "0", "1" }));
}

TEST(MsrToSketch, ProfileElementsAreFoundAcrossCellBordersAndAtFarCoordinates)
{
    struct Row {
        const char* name;
        Ulv::Vec3 elemStart, elemEnd; // the measured line
        Ulv::Vec3 profBegin, profEnd; // the profile element's ends
        bool carried;
    };
    // The first row is 0.00007 off in x and still matches, the third is 0.0002 off and does not,
    // so the tolerance lies between them. In the first two rows the compared ends lie on different
    // sides of 0.001 or of 0, and 1e300 is far too large for an integer cell number.
    const Row rows[] = {
        { "across a cell border", { 0.00104, 5, 0 }, { 3, 5, 0 }, { 0.00097, 5.00002, 0 }, { 3, 5, 0 }, true },
        { "reversed across a border", { -0.00001, 0, 0 }, { 0, 7, 0 }, { 0, 7, 0 }, { 0.00002, -0.00003, 0 }, true },
        { "just outside the tolerance", { 1, 1, 0 }, { 2, 2, 0 }, { 1.0002, 1, 0 }, { 2, 2, 0 }, false },
        { "far away", { 1e300, -1e300, 0 }, { 1e300, 1e300, 0 }, { 1e300, -1e300, 0 }, { 1e300, 1e300, 0 }, true },
    };
    for (const Row& row : rows) {
        auto m = emptyModel();
        addLayer(*m, u"L", 0)->append(poly(elems(std::make_unique<Ulv::Elem_Line>(row.elemStart, row.elemEnd))));
        MsrCtProfile* p = edgeProfile(u"P", 0xFF000001u, nullptr);
        p->appendElement(MsrCtProfileElem(0, 0, 0, row.profBegin, row.profEnd));
        m->getCtProfileList().append(p);
        const Sketch s = measurementToSketch(*m, selectAllLayers(1), true, {});
        ASSERT_EQ(s.contours.size(), 1u) << row.name;
        // A record alone is not enough: it must also carry a profile, since a plain colour gives a
        // record too.
        const bool carried = s.contours[0]->displayInfo(0) && s.contours[0]->displayInfo(0)->profile;
        EXPECT_EQ(carried, row.carried) << row.name;
        // The list's own search must give the same answer as the conversion.
        EXPECT_EQ(m->getCtProfileList().findProfile(0, 0, *m->layers()[0][0].contour()->elements().head()->value) >= 0,
            row.carried)
            << row.name;
    }
}

} // namespace msr_to_sketch_test
} // namespace
