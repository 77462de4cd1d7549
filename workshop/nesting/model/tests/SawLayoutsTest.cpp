// Saw layouts: the contours each setting puts in, their names per layer structure, the
// display records kept only when layers are preserved, centre lines of the cuts that have an
// outline, and every coordinate in slab coordinates with the working area's lower-left corner
// as origin, checked by an independent numpy derivation.

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <gtest/gtest.h>

#include "testsupport/TestSupport.h"
#include "workshop/nesting/model/SawLayouts.h"
#include "workshop/nesting/model/tests/NestTestSupport.h"

namespace {
namespace saw_layouts_test {

using namespace NestTest;
using NestingModule::SawLayoutOptions;

// Makes a new display record with a colour and a profile. The colour and the name "edge" are what
// the display record test looks for in the finished layout.
SketchContour::DisplayInfoPtr profiled()
{
    auto profile = std::make_shared<Profile>();
    profile->name = "edge";
    auto info = std::make_shared<SketchContour::DisplayInfo>();
    info->color = 0xFF0000FFu;
    info->profile = std::move(profile);
    return info;
}

// A 400 x 300 piece whose bottom edge carries a profile, with a cut-out hole (profiled) and an
// engraving cut-out contour without profile, which the saw never cuts.
Sketch pieceSketch()
{
    Sketch sketch = sketchOf({ rectangleChain(0, 0, 400, 300) });
    // Curve 0 is the bottom edge. The other three get no record, so a test can see whether a
    // profile stays on its own curve.
    sketch.contours[0]->mutableDisplayInfos()[0] = profiled();
    auto cutout = std::make_shared<Cutout>();
    // The one record given here serves all curves of the hole, which is why its third curve is
    // expected to have a profile too.
    cutout->contours->push_back(SketchContour("hole", rectangleChain(0, 0, 50, 40), profiled()));
    cutout->contours->push_back(SketchContour("mark", rectangleChain(5, 5, 10, 10), nullptr));
    // A quarter turn with a move: (x, y) goes to (200 - y, x + 100). The hole, 50 x 40 in its own
    // frame, ends up from (160, 100) to (200, 150) in the piece, so leaving out the cut-out's
    // placement gives clearly different points.
    cutout->transformation = Transformation2D { 0.0, -1.0, 200.0, 1.0, 0.0, 100.0 };
    sketch.cutouts.push_back(cutout);
    return sketch;
}

// The outline's lower-left corner is (-50, 100) and the working area's is (-20, 130), so neither
// is the origin and they cannot be mistaken for each other. Measured from the working area's
// corner, the outline starts at (-30, -30) and the first reference point, (-40, 110), lies at
// (-20, -20).
Slab namedSlab(const std::string& name)
{
    Slab slab;
    slab.name = name;
    slab.id.item = 77;
    slab.contour = SlabContour(rectangleChain(-50, 100, 2950, 2100));
    slab.workingArea = SlabContour(rectangleChain(-20, 130, 2900, 2050));
    // The third defect is empty and gives no contour, so the layouts below hold two defects and
    // not three.
    slab.defects = { SlabContour(rectangleChain(500, 500, 600, 650)), SlabContour(rectangleChain(900, 900, 950, 990)),
        SlabContour() };
    slab.referencePoints = { { -40, 110 }, { 2940, 2090 } };
    return slab;
}

// Two slabs; the pieces lie on the second, which is moved along x, and one lies on none.
struct Fixture {
    Nesting nesting;
    Transformation2D onSlab;
    Transformation2D secondOnSlab;

    Fixture()
    {
        nesting.addSlab(namedSlab("first"));
        nesting.addSlab(namedSlab("N"));
        // Read after both slabs were added, as adding is what places them. The two pieces are
        // positioned relative to this translation and so stay on the second slab.
        const Point2D t = nesting.slabs[1]->translation;
        const double c = std::cos(0.3);
        const double s = std::sin(0.3);
        // A turn by 0.3 rad, where sine and cosine differ and neither is 0 or 1, so that a
        // transposed matrix or a wrong order of maps shows in the coordinates.
        onSlab = Transformation2D { c, -s, t.x + 700.0, s, c, t.y + 400.0 };
        secondOnSlab = Transformation2D::translation({ t.x + 1500.0, t.y + 1200.0 });
        const Sketch sketch = pieceSketch();
        nesting.addItem(std::make_shared<const NestingInputFile>(NestingInputFile { "a.tqnsketch" }),
            shapeOf(sketch, "M"), areaOf(sketch, CuttingTool::mill(2)));
        // Moving the item is also what assigns it to a slab; the tests rely on index 1 for this
        // piece and the next.
        nesting.setItemTransformation(0, onSlab);
        // Three cuts, of which the zero-length one has no outline and so no centre line.
        const CuttingTool saw = CuttingTool::saw(3, 150, 0, 0);
        std::vector<NestingCut> cuts { makeCut(VariantCurve2D::line({ 0, 0 }, { 100, 0 }), saw, 20),
            makeCut(VariantCurve2D::line({ 100, 0 }, { 100, 0 }), saw, 20),
            makeCut(VariantCurve2D::line({ 100, 0 }, { 100, 80 }), saw, 20) };
        // This piece has its cuts listed by hand instead of derived from the sketch, so the number
        // and lengths of its centre lines are known: two, of 100 and 80.
        const Sketch small = sketchOf({ rectangleChain(0, 0, 100, 80) });
        nesting.addItem(std::make_shared<const NestingInputFile>(NestingInputFile { "b.tqnsketch" }),
            shapeOf(small, "Z"), std::make_shared<const NestingCuttingArea>(std::move(cuts), operationWith(saw)));
        nesting.setItemTransformation(1, secondOnSlab);
        nesting.addItem(std::make_shared<const NestingInputFile>(NestingInputFile { "c.tqnsketch" }),
            shapeOf(small, "off"), areaOf(small, CuttingTool::mill(2)));
        // Far below both slabs, so this item belongs to neither and its name "off" may not turn up
        // in a layout.
        nesting.setItemTransformation(2, Transformation2D::translation({ 0, -5000 }));
    }
};

// Keeps the order of the contours, so comparing the result checks their order as well as their
// names.
std::vector<std::string> namesOf(const Sketch& sketch)
{
    std::vector<std::string> names;
    for (const SketchContourPtr& c : sketch.contours)
        names.push_back(c->name());
    return names;
}

// A choice of settings and the contour names they should give for the second slab, in order.
struct ContentRow {
    const char* name;
    SawLayoutOptions options;
    std::vector<std::string> expected;
};

// GoogleTest finds this by argument type and prints the row's name when a case fails; otherwise it
// would dump the bytes of the struct.
void PrintTo(const ContentRow& row, std::ostream* os)
{
    *os << row.name;
}

// Starts from the default options and applies one change, so each row states just what differs
// from the defaults.
SawLayoutOptions with(const std::function<void(SawLayoutOptions&)>& change)
{
    SawLayoutOptions options;
    change(options);
    return options;
}

// What each centre line of piece Z is called: the piece's name, an underscore and the default text
// for such lines.
const std::string kLines = "Z_Cut center lines";

class Content : public ::testing::TestWithParam<ContentRow> { };

TEST_P(Content, EachSettingAddsItsContoursUnderItsNames)
{
    const Fixture f;
    // The expected names hold only if M lies on the second slab and "off" on none, so the case
    // stops here when the fixture does not give that.
    ASSERT_EQ(f.nesting.items[0]->slabIndex, 1);
    ASSERT_EQ(f.nesting.items[2]->slabIndex, -1);
    const SketchList layouts = NestingModule::buildSawLayouts(f.nesting, GetParam().options);
    // There is one layout for each slab, in slab order, including the first, which carries no
    // pieces.
    ASSERT_EQ(layouts.elements.size(), 2u);
    const SketchList::Element& element = layouts.elements[1];
    EXPECT_EQ(element.name, "N");
    EXPECT_EQ(element.flags, NestingModule::kSawLayoutFlag);
    EXPECT_EQ(layouts.elements[0].flags, NestingModule::kSawLayoutFlag);
    // The slab's record comes along as the material of the layout. Both slabs have the id 77, so
    // it is the name that shows the right one was taken.
    ASSERT_TRUE(element.sketch->material);
    EXPECT_EQ(element.sketch->material->name, "N");
    EXPECT_EQ(element.sketch->material->id.item, 77);
    EXPECT_EQ(namesOf(*element.sketch), GetParam().expected);
    // The first slab carries no pieces whatever the settings.
    for (const std::string& name : namesOf(*layouts.elements[0].sketch))
        EXPECT_TRUE(name != "M" && name != "Z" && name != "off") << name;
}

// The order is outline, defects, working area, reference points, then piece by piece. M appears
// twice, for its outer contour and its profiled hole; the contour without a profile is absent.
// Centre lines follow the contours of their own piece: eight for M, which fits four sides of the
// outline and four of the hole, and two for Z.
INSTANTIATE_TEST_SUITE_P(SawLayouts, Content,
    ::testing::Values(ContentRow { "defaults", {},
                          { "N", "Defects", "Defects", "Working Area", "Reference", "Reference", "M", "M", "Z" } },
        ContentRow { "centreLines", with([](SawLayoutOptions& o) { o.cutCenterLines = true; }),
            { "N", "Defects", "Defects", "Working Area", "Reference", "Reference", "M", "M", "M_Cut center lines",
                "M_Cut center lines", "M_Cut center lines", "M_Cut center lines", "M_Cut center lines",
                "M_Cut center lines", "M_Cut center lines", "M_Cut center lines", "Z", kLines, kLines } },
        ContentRow { "slabOnly", with([](SawLayoutOptions& o) {
                        // Turning the piece contours off removes the holes along with the outer
                        // contours; the slab's outline has a switch of its own and stays.
                        o.pieceContour = false;
                        o.slabDefects = false;
                        o.workingArea = false;
                        o.referencePoints = false;
                    }),
            { "N" } },
        ContentRow { "nothing", with([](SawLayoutOptions& o) {
                        // With everything off both layouts are still there, each with a sketch
                        // that has no contours.
                        o.pieceContour = false;
                        o.slabContour = false;
                        o.slabDefects = false;
                        o.workingArea = false;
                        o.referencePoints = false;
                    }),
            {} },
        ContentRow { "singleLayer", with([](SawLayoutOptions& o) {
                        // Seven contours share the one name: the outline, two defects, the working
                        // area, two for M and one for Z. The reference points are off here.
                        o.layerOption = SawLayoutOptions::SingleLayer;
                        o.layerName = "0";
                        o.referencePoints = false;
                    }),
            { "0", "0", "0", "0", "0", "0", "0" } },
        ContentRow { "layerPerPiece",
            with([](SawLayoutOptions& o) { o.layerOption = SawLayoutOptions::LayerPerPiece; }),
            { "N", "Defects", "Defects", "Working Area", "Reference", "Reference", "M", "M", "Z" } }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(SawLayouts, OnlyPreservedLayersKeepTheDisplayRecords)
{
    const Fixture f;
    // 0 keeps the display records, 1 and 2 drop them. The names alone cannot show this, as layers
    // per piece give the same names as the default setting.
    for (const int32_t option : { 0, 1, 2 }) {
        SawLayoutOptions options;
        options.layerOption = option;
        const SketchList layouts = NestingModule::buildSawLayouts(f.nesting, options);
        const Sketch& sketch = *layouts.elements[1].sketch;
        // The outer contour of M is the seventh; its first curve carries the profile.
        ASSERT_GE(sketch.contours.size(), 8u);
        // Six contours of the slab come first: 1 outline, 2 defects, 1 working area and 2
        // reference points. The piece's outer contour is therefore at index 6 and its hole at 7.
        const SketchContour& outer = *sketch.contours[6];
        const SketchContour& hole = *sketch.contours[7];
        ASSERT_EQ(outer.size(), 4u);
        ASSERT_EQ(hole.size(), 4u);
        if (option == 0) {
            ASSERT_TRUE(outer.profile(0));
            EXPECT_EQ(outer.profile(0)->name, "edge");
            // The profile must stay on the first curve and not spread to the next, although both
            // belong to one contour.
            EXPECT_FALSE(outer.profile(1));
            EXPECT_TRUE(hole.profile(2));
            EXPECT_EQ(outer.displayInfo(0)->color, 0xFF0000FFu);
        }
        else {
            for (size_t i = 0; i < 4; ++i) {
                EXPECT_FALSE(outer.displayInfo(i)) << option;
                EXPECT_FALSE(hole.displayInfo(i)) << option;
            }
        }
        // For options 0 and 1 a name is compared with itself, so this tests option 2 alone: each
        // contour has to be named "0", the slab's own parts included.
        for (const SketchContourPtr& c : sketch.contours)
            EXPECT_EQ(c->name(), option == 2 ? "0" : c->name());
    }
}

TEST(SawLayouts, ReferencePointsAreZeroLengthLinesAndTheTextsAreTheCallersTranslation)
{
    const Fixture f;
    // The texts stand for defects, working area, reference points and centre lines, in this order.
    // The last is joined to the piece's name, giving "Z_Schnittlinien".
    const NestingModule::SawLayoutNames names { "Fehler", "Arbeitsbereich", "Referenz", "Schnittlinien" };
    SawLayoutOptions options;
    options.cutCenterLines = true;
    const SketchList layouts = NestingModule::buildSawLayouts(f.nesting, options, names);
    const Sketch& sketch = *layouts.elements[1].sketch;
    EXPECT_EQ(sketch.contours[1]->name(), "Fehler");
    EXPECT_EQ(sketch.contours[3]->name(), "Arbeitsbereich");
    EXPECT_EQ(sketch.contours.back()->name(), "Z_Schnittlinien");
    // Indices 4 and 5 follow the outline at 0, the defects at 1 and 2 and the working area at 3. A
    // contour is made of curves, so a point is stored as one line that ends where it starts.
    for (const size_t i : { 4u, 5u }) {
        const SketchContour& reference = *sketch.contours[i];
        EXPECT_EQ(reference.name(), "Referenz");
        ASSERT_EQ(reference.size(), 1u);
        const VariantCurve2D& line = reference.curve().curves()[0];
        EXPECT_TRUE(line.isLine());
        EXPECT_NEAR(line.length(), 0.0, 1e-12);
    }
    // A centre line holds one curve: the path of the tool's middle.
    const SketchContour& last = *sketch.contours.back();
    ASSERT_EQ(last.size(), 1u);
    // The last contour comes from the cut from (100, 0) to (100, 80), hence the length of 80. The
    // zero-length cut before it left nothing behind.
    EXPECT_NEAR(last.curve().curves()[0].length(), 80.0, 1e-9);
}

TEST(SawLayouts, ANestingWithoutSlabsHasNoLayoutsAndASlabWithoutRecordAnEmptyOne)
{
    EXPECT_TRUE(NestingModule::buildSawLayouts(Nesting(), {}).elements.empty());
    Nesting n;
    // A slab entry without a slab record still gets its layout, flagged as usual, so the layouts
    // keep step with the slabs.
    n.slabs.push_back(Nesting::SlabHolder(NestingSlab {}));
    const SketchList layouts = NestingModule::buildSawLayouts(n, {});
    ASSERT_EQ(layouts.elements.size(), 1u);
    EXPECT_TRUE(layouts.elements[0].sketch->contours.empty());
    EXPECT_EQ(layouts.elements[0].flags, NestingModule::kSawLayoutFlag);
}

// Lists the start and end of each curve, so a corner where two curves meet appears twice and a
// rectangle gives 8 points. Given data and layout both pass through here, which keeps the point
// lists comparable one by one.
QJsonArray pointsOf(const CompositeCurve2D& chain)
{
    QJsonArray points;
    for (const VariantCurve2D& c : chain.curves()) {
        points.append(QJsonArray { c.start.x, c.start.y });
        const Point2D end = c.endPoint();
        points.append(QJsonArray { end.x, end.y });
    }
    return points;
}

// Row by row, the top row first: m00, m01, m02, then m10, m11, m12.
QJsonArray matrixOf(const Transformation2D& t)
{
    return QJsonArray { t.m00, t.m01, t.m02, t.m10, t.m11, t.m12 };
}

// The inputs as they were given (slab record, placed slab's translation, each item's map and
// its sketch's contours) beside what the layout holds; numpy derives the layout's points.
TEST(SawLayouts, CoordinatesAreSlabCoordinatesFromTheWorkingAreasCorner)
{
    const Fixture f;
    SawLayoutOptions options;
    options.cutCenterLines = true;
    const SketchList layouts = NestingModule::buildSawLayouts(f.nesting, options);
    const Slab& slab = *f.nesting.slabs[1]->slab;
    QJsonObject input;
    input[QStringLiteral("translation")]
        = QJsonArray { f.nesting.slabs[1]->translation.x, f.nesting.slabs[1]->translation.y };
    input[QStringLiteral("workingArea")] = pointsOf(slab.workingArea.curve());
    input[QStringLiteral("outline")] = pointsOf(slab.contour.curve());
    QJsonArray defects;
    // The empty defect is skipped because the layout has no contour for it; listing it would put
    // the given chains out of step with the layout's.
    for (const SlabContour& d : slab.defects)
        if (!d.isEmpty())
            defects.append(pointsOf(d.curve()));
    input[QStringLiteral("defects")] = defects;
    QJsonArray references;
    for (const Point2D& p : slab.referencePoints)
        references.append(QJsonArray { p.x, p.y });
    input[QStringLiteral("references")] = references;
    QJsonArray pieces;
    // Item 2 lies on no slab and has no part in this layout.
    for (const int index : { 0, 1 }) {
        const NestingItem& item = *f.nesting.items[static_cast<size_t>(index)];
        QJsonObject piece;
        piece[QStringLiteral("matrix")] = matrixOf(item.transformation);
        // Each chain in its own frame with the map into the piece (a cut-out's placement).
        QJsonArray chains;
        // The points go out unmapped together with their map, so that the script does the whole
        // calculation itself and does not depend on the transformations of the C++ code.
        const auto chain = [&chains](const CompositeCurve2D& curves, const Transformation2D& place) {
            chains.append(QJsonObject {
                { QStringLiteral("points"), pointsOf(curves) }, { QStringLiteral("place"), matrixOf(place) } });
        };
        // The chains of a piece are gathered in the order the layout holds them: outer contours,
        // then cut-outs, then centre lines.
        for (const SketchContourPtr& c : item.shape->sketch().contours)
            chain(c->curve(), {});
        // The first curve's profile decides whether a cut-out contour is taken: "hole" has one and
        // is mapped by the cut-out's placement, "mark" has none and is left out.
        for (const CutoutPtr& cutout : item.shape->sketch().cutouts)
            for (const SketchContour& c : *cutout->contours)
                if (c.profile(0))
                    chain(c.curve(), cutout->transformation);
        // Centre lines already lie in the piece's frame and need no placement. A cut without an
        // outline is skipped, as the layout has no line for it.
        for (const NestingCut& cut : item.cuttingArea->cuts())
            if (cut.outline != NestingCut::Outline::None)
                chain(CompositeCurve2D::fromCurve(cut.centreLine), {});
        piece[QStringLiteral("chains")] = chains;
        pieces.append(piece);
    }
    input[QStringLiteral("pieces")] = pieces;
    QJsonArray layout;
    // The one part of the input that comes from buildSawLayouts; the rest is what went into it.
    for (const SketchContourPtr& c : layouts.elements[1].sketch->contours)
        layout.append(pointsOf(c->curve()));
    input[QStringLiteral("layout")] = layout;

    TqnTest::TempDir dir;
    const std::string path = dir.file("layout.json").string();
    {
        // The block ends the stream's life, which flushes and closes the file before the script
        // opens it.
        std::ofstream out(path, std::ios::binary);
        out << QJsonDocument(input).toJson().toStdString();
    }
    EXPECT_TRUE(
        TqnTest::pythonCheck(TqnTest::sourceRoot() / "workshop/nesting/model/tests/SawLayouts_numpy.py", { path }));
}

// ---------------------------------------------------------------- the slab's own parts

using NestingModule::SawLayoutContour;
using NestingModule::SawLayoutPart;

// Reduces the contours to their parts, in order, so that a whole layout can be compared with one
// list.
std::vector<SawLayoutPart> partsOf(const std::vector<SawLayoutContour>& contours)
{
    std::vector<SawLayoutPart> parts;
    for (const SawLayoutContour& c : contours)
        parts.push_back(c.part);
    return parts;
}

// A slab made by its dimensions: the working area is the whole slab.
Slab fullSizeSlab()
{
    // Unlike namedSlab, the outline and the working area are the same rectangle and there are no
    // defects or reference points, so the slab gives just two contours.
    Slab slab;
    slab.name = "MW1";
    slab.id.item = 5;
    slab.contour = SlabContour(rectangleChain(0, 0, 3200, 2000));
    slab.workingArea = SlabContour(rectangleChain(0, 0, 3200, 2000));
    return slab;
}

// A choice of settings and the part each contour of the second layout should be recognised as.
struct PartsRow {
    const char* name;
    SawLayoutOptions options;
    std::vector<SawLayoutPart> expected;
};

void PrintTo(const PartsRow& row, std::ostream* os)
{
    *os << row.name;
}

class LayoutParts : public ::testing::TestWithParam<PartsRow> { };

// The slab's parts are told from the pieces by their curves, whatever the layer structure
// names them; the working area of a full-size slab is the outline again.
TEST_P(LayoutParts, AreToldByTheirCurvesUnderEveryLayerStructure)
{
    // The slabs found are compared by address, so they must be the nesting's own records and not
    // copies. The pointers are of use only as long as the nesting keeps those records.
    Fixture f;
    const Tqn::SketchList layouts = NestingModule::buildSawLayouts(f.nesting, GetParam().options);
    const std::vector<const NestingSlab*> slabs = NestingModule::sawLayoutSlabs(layouts, f.nesting);
    ASSERT_EQ(slabs.size(), 2u);
    EXPECT_EQ(slabs[0], &*f.nesting.slabs[0]);
    EXPECT_EQ(slabs[1], &*f.nesting.slabs[1]);
    const std::vector<SawLayoutContour> contours
        = NestingModule::sawLayoutContours(*layouts.elements[1].sketch, slabs[1]);
    EXPECT_EQ(partsOf(contours), GetParam().expected);
    // -1 means the contour repeats no other. This slab's working area is smaller than its outline,
    // so no two of its contours coincide.
    for (const SawLayoutContour& c : contours)
        EXPECT_EQ(c.sameAs, -1);
}

using P = SawLayoutPart;
// The first two rows expect the same parts although the second gives all contours one name, which
// shows that names play no role. In the last row the slab is still passed in, but none of its
// parts is in the layout, so the three contours are all pieces.
INSTANTIATE_TEST_SUITE_P(SawLayouts, LayoutParts,
    ::testing::Values(PartsRow { "preservedLayers", {},
                          { P::SlabOutline, P::Defect, P::Defect, P::WorkingArea, P::Reference, P::Reference, P::Piece,
                              P::Piece, P::Piece } },
        PartsRow { "singleLayer", with([](SawLayoutOptions& o) { o.layerOption = SawLayoutOptions::SingleLayer; }),
            { P::SlabOutline, P::Defect, P::Defect, P::WorkingArea, P::Reference, P::Reference, P::Piece, P::Piece,
                P::Piece } },
        PartsRow { "withoutSlabParts", with([](SawLayoutOptions& o) {
                      o.slabContour = o.slabDefects = o.workingArea = o.referencePoints = false;
                  }),
            { P::Piece, P::Piece, P::Piece } }),
    [](const auto& row) { return std::string(row.param.name); });

// A full-size slab: its working area lies on its outline (the second names the first); a
// layout stored with its outline starting elsewhere and running the other way is read alike,
// and a piece cut to the very outline, after the slab's own parts, stays a piece.
TEST(SawLayouts, AWorkingAreaOnTheOutlineIsTheOutlineAgain)
{
    Nesting nesting;
    nesting.addSlab(fullSizeSlab());
    const Sketch piece = sketchOf({ rectangleChain(0, 0, 400, 300) });
    nesting.addItem(std::make_shared<const NestingInputFile>(NestingInputFile { "a.tqnsketch" }), shapeOf(piece, "M"),
        areaOf(piece, CuttingTool::mill(2)));
    // Placed relative to the slab's translation, so the piece is on the slab wherever the nesting
    // puts it.
    nesting.setItemTransformation(
        0, Transformation2D::translation(nesting.slabs[0]->translation + Point2D { 100, 100 }));
    Tqn::SketchList layouts = NestingModule::buildSawLayouts(nesting, {});
    ASSERT_EQ(layouts.elements.size(), 1u);
    Tqn::Sketch& layout = *layouts.elements[0].sketch;
    // As an editor may leave it: the outline from another corner, the other way round.
    const std::vector<Point2D> turned { { 3200, 2000 }, { 3200, 0 }, { 0, 0 }, { 0, 2000 } };
    layout.contours[0] = std::make_shared<SketchContour>("MW1", CompositeCurve2D::polyline(turned, true), nullptr);
    // Appended last, when the outline and the working area have already been found. Equal curves
    // alone therefore do not make a contour part of the slab; its position in the layout counts
    // too.
    layout.contours.push_back(std::make_shared<SketchContour>("full", rectangleChain(0, 0, 3200, 2000), nullptr));
    const std::vector<SawLayoutContour> contours = NestingModule::sawLayoutContours(layout, &*nesting.slabs[0]);
    ASSERT_EQ(contours.size(), 4u);
    EXPECT_EQ(partsOf(contours), (std::vector<SawLayoutPart> { P::SlabOutline, P::WorkingArea, P::Piece, P::Piece }));
    // sameAs holds the index of the contour that is repeated: the working area at 1 names the
    // outline at 0. The piece at 3 has the same curves but is not marked as a repeat.
    EXPECT_EQ(contours[1].sameAs, 0);
    EXPECT_EQ(contours[3].sameAs, -1);
    // Without its slab a layout is pieces only.
    EXPECT_EQ(partsOf(NestingModule::sawLayoutContours(layout, nullptr)),
        (std::vector<SawLayoutPart> { P::Piece, P::Piece, P::Piece, P::Piece }));
}

// Leftovers marked in the editor are passed by; a list that no longer follows the slabs gives
// no slab to any layout.
TEST(SawLayouts, LayoutsFollowTheSlabsPastTheLeftovers)
{
    Fixture f;
    Tqn::SketchList layouts = NestingModule::buildSawLayouts(f.nesting, {});
    // The new element goes to the end and is then swapped with the second layout, giving layout,
    // leftover, layout. The flag has to be set before the swap, because this reference stays with
    // the last position and not with the leftover.
    Tqn::SketchList::Element& leftover = layouts.add(std::make_shared<Sketch>(), "Leftover");
    leftover.flags = NestingModule::kSlabLeftoverFlag;
    std::swap(layouts.elements[1], layouts.elements[2]);
    const std::vector<const NestingSlab*> slabs = NestingModule::sawLayoutSlabs(layouts, f.nesting);
    // The result has one entry for each element, with null for the leftover, and the layout after
    // it still gets slab 1, not slab 2.
    EXPECT_EQ(slabs, (std::vector<const NestingSlab*> { &*f.nesting.slabs[0], nullptr, &*f.nesting.slabs[1] }));
    // Drops the second slab's layout, which leaves one layout for two slabs. The first layout then
    // loses its slab as well, rather than being matched to one by guesswork.
    layouts.elements.pop_back();
    EXPECT_EQ(NestingModule::sawLayoutSlabs(layouts, f.nesting), (std::vector<const NestingSlab*>(2, nullptr)));
}

// Chains of the same curves, split elsewhere and run the other way, are the same; a shorter
// side is not.
TEST(SawLayouts, SameCurvesWhereverTheyStartAndHoweverSplit)
{
    const CompositeCurve2D a = rectangleChain(0, 0, 100, 50);
    // The bottom side is split at (50, 0), so this chain has five curves against the four of the
    // other, and reversing it turns its direction round.
    const std::vector<Point2D> split { { 50, 0 }, { 100, 0 }, { 100, 50 }, { 0, 50 }, { 0, 0 } };
    const CompositeCurve2D b = CompositeCurve2D::polyline(split, true).reversed();
    EXPECT_TRUE(NestingModule::sameCurves(a, b));
    // Asked both ways round, as the chain with more pieces may be on either side.
    EXPECT_TRUE(NestingModule::sameCurves(b, a));
    // One side is 49 instead of 50, so most of the outline still coincides; a partial match must
    // not be enough. An empty chain does not match either.
    EXPECT_FALSE(NestingModule::sameCurves(a, rectangleChain(0, 0, 100, 49)));
    EXPECT_FALSE(NestingModule::sameCurves(a, CompositeCurve2D()));
}

} // namespace saw_layouts_test
} // namespace
