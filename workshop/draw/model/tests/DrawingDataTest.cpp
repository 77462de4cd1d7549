// The drawing document's operations: names, removal and renumbering, sharing between
// copies, measurement import and the laid-out preview list.

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "DrawModelSamples.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrToSketch.h"
#include "testsupport/TestSupport.h"
#include "workshop/draw/model/DrawingData.h"
#include "workshop/draw/model/ProductionPiecesWarnings.h"

namespace {
namespace drawing_data_test {

using DrawingModule::DrawingData;
using namespace DrawSamples;

// One case of the naming rule. The name becomes part of the test's name, so it must be unique
// among the rows and consist of letters, digits and underscores.
struct NameRow {
    const char* name;
    std::vector<std::string> existing;
    std::string base;
    std::string expected;
};

class UniqueName : public ::testing::TestWithParam<NameRow> { };

TEST_P(UniqueName, FollowsTheIndexedNameRule)
{
    const NameRow& row = GetParam();
    EXPECT_EQ(DrawingModule::uniqueName(row.base, row.existing), row.expected);
}

// The new number is one above the highest in use, not the first gap: "Wall 3" alone gives "Wall
// 4", although "Wall 2" is free. A plain "Wall" counts as 1. The number must follow a space, so
// "Wallpaper" does not count, and one too large for 32 bits ends at 2147483647 instead of wrapping
// round. With an empty base the suffix keeps its space, giving " 2".
INSTANTIATE_TEST_SUITE_P(Rows, UniqueName,
    ::testing::Values(NameRow { "WallAndWall2GiveWall3", { "Wall", "Wall 2" }, "Wall", "Wall 3" },
        NameRow { "OnlyWall3GivesWall4", { "Wall 3" }, "Wall", "Wall 4" },
        NameRow { "WallpaperKeepsWall", { "Wallpaper" }, "Wall", "Wall" },
        NameRow { "NumberReadUpToTheFirstNonDigit", { "Wall 12b" }, "Wall", "Wall 13" },
        NameRow { "NoNamesKeepTheBase", {}, "Wall", "Wall" },
        NameRow { "HugeNumberSaturates", { "Wall 99999999999999999999" }, "Wall", "Wall 2147483647" },
        NameRow { "EmptyBaseCountsEveryName", { "", "x" }, "", " 2" }),
    [](const ::testing::TestParamInfo<NameRow>& row) { return std::string(row.param.name); });

TEST(DrawingData, NewDocumentHasEmptyNonNullMembers)
{
    // The shared members are dereferenced without a null test, here and in the tests below, so a
    // new document has to start with empty objects in them.
    const DrawingData d;
    EXPECT_TRUE(d.customItems);
    EXPECT_TRUE(d.productionPieces);
    EXPECT_TRUE(d.productionPieceToDrawingIndex);
    EXPECT_TRUE(d.isDrawingShownIn3DView);
    EXPECT_TRUE(d.drawings.empty());
    EXPECT_TRUE(d.customItems->empty());
}

TEST(DrawingData, AddDrawingNamesUniquelyWithoutRenamingOtherHolders)
{
    DrawingData d;
    d.addEmptyDrawing("Wall");
    // This handle and the document's will refer to one drawing. Since "Wall" is taken, the
    // document must rename its own, and that has to happen on a copy.
    const DrawingData::DrawingPtr shared = drawing("Wall");
    d.addDrawing(shared);
    EXPECT_EQ(d.drawings[1]->name, "Wall 2");
    EXPECT_EQ(shared->name, "Wall"); // the shared drawing was copied before it was renamed
    EXPECT_EQ(*d.isDrawingShownIn3DView, (std::vector<bool> { true, true }));
}

TEST(DrawingData, RemovingADrawingRenumbersThePieces)
{
    DrawingData d;
    for (const char* n : { "A", "B", "C" })
        d.addEmptyDrawing(n);
    // One piece for each drawing and one that belongs to none, marked by -1.
    for (int i : { 0, 1, 2, -1 })
        d.addProductionPiece(rectangleSketch(0, 0, 10, 10), "Piece", i);
    // Index 0 lies before the removed drawing and stays, 1 pointed at it and becomes -1, 2 moves
    // down to 1, and -1 is left alone. The pieces themselves remain, so there are still four
    // entries.
    d.removeDrawing(1);
    EXPECT_EQ(*d.productionPieceToDrawingIndex, (std::vector<int32_t> { 0, -1, 1, -1 }));
    EXPECT_EQ(d.isDrawingShownIn3DView->size(), 2u);
    EXPECT_EQ(d.drawings[1]->name, "C");
}

TEST(DrawingData, PiecesGetUniqueNamesAndFlagsSeven)
{
    DrawingData d;
    d.addProductionPiece(rectangleSketch(0, 0, 10, 10), "Piece", -1);
    // The reference points into the document's list, so it is read before the removal below
    // changes that list.
    auto& second = d.addProductionPiece(rectangleSketch(0, 0, 10, 10), "Piece", -1);
    EXPECT_EQ(second.name, "Piece 2");
    EXPECT_EQ(second.flags, 7u);
    // A piece and its drawing index are held in two parallel lists, and both must lose the same
    // entry. The remaining piece keeps the name "Piece 2", as removal renames nothing.
    d.removeProductionPiece(0);
    ASSERT_EQ(d.productionPieces->elements.size(), 1u);
    EXPECT_EQ(d.productionPieces->elements[0].name, "Piece 2");
    EXPECT_EQ(d.productionPieceToDrawingIndex->size(), 1u);
}

TEST(DrawingData, CopiesShareUntilOneSideWrites)
{
    DrawingData source;
    source.addEmptyDrawing("A");
    source.addEmptyDrawing("B");
    source.addProductionPiece(rectangleSketch(0, 0, 10, 10), "Piece", 0);
    DrawingData copy = source;
    // Only the handle that is written through gets its own copy. The other drawing, the pieces and
    // the custom items stay shared between the two documents.
    copy.drawings[0].write().name = "Renamed";
    EXPECT_EQ(source.drawings[0]->name, "A");
    EXPECT_FALSE(copy.drawings[0].sameObject(source.drawings[0]));
    EXPECT_TRUE(copy.drawings[1].sameObject(source.drawings[1]));
    EXPECT_TRUE(copy.productionPieces.sameObject(source.productionPieces));
    EXPECT_TRUE(copy.customItems.sameObject(source.customItems));
    // Changing a drawing's sketch leaves the sketch of the source's drawing alone.
    copy.drawings[1].write().sketch.write().addContour("x", Tqn::CompositeCurve2D());
    // Two nested writes were needed above: the first separates the drawing, but its copy still
    // shares the sketch, which the second separates. Without that, the added contour would appear
    // here too.
    EXPECT_TRUE(source.drawings[1]->sketch->contours.empty());
}

TEST(DrawingData, RemoveDrawingsOfMeasurementKeepsTheOthersInOrder)
{
    DrawingData d;
    d.addEmptyDrawing("Editor");
    // Adds a drawing for the floor and one for the wall, so the list is Editor, M Floor, M Wall,
    // Last, and the drawings to be removed lie in the middle.
    d.addMeasurement(floorAndWall(u"M"));
    d.addEmptyDrawing("Last");
    ASSERT_EQ(d.drawings.size(), 4u);
    d.addProductionPiece(rectangleSketch(0, 0, 1, 1), "P", 3);
    d.addProductionPiece(rectangleSketch(0, 0, 1, 1), "P", 1);
    // Identifies the measurement by the pointer that both its drawings share. Two drawings go, so
    // the piece on Last moves from 3 to 1, and the piece on the floor drawing gets -1.
    d.removeDrawingsOfMeasurement(d.drawings[1]->measurement.get());
    ASSERT_EQ(d.drawings.size(), 2u);
    EXPECT_EQ(d.drawings[0]->name, "Editor");
    EXPECT_EQ(d.drawings[1]->name, "Last");
    EXPECT_EQ(*d.productionPieceToDrawingIndex, (std::vector<int32_t> { 1, -1 }));
    EXPECT_EQ(d.isDrawingShownIn3DView->size(), 2u);
}

TEST(DrawingData, MeasurementOnTwoPlanesGivesTwoDrawingsAndUniqueNames)
{
    DrawingData d;
    d.addMeasurement(floorAndWall(u"M"));
    // The second measurement has the same name, so it becomes "M 2" before its drawings are named
    // after it. That yields "M 2 Floor" and not "M Floor 2".
    d.addMeasurement(floorAndWall(u"M"));
    ASSERT_EQ(d.drawings.size(), 4u);
    EXPECT_EQ(d.drawings[0]->name, "M Floor");
    EXPECT_EQ(d.drawings[1]->name, "M Wall");
    EXPECT_EQ(d.drawings[2]->name, "M 2 Floor");
    EXPECT_EQ(d.drawings[3]->name, "M 2 Wall");
    EXPECT_EQ(d.drawings[0]->measurement->name, "M");
    EXPECT_EQ(d.drawings[2]->measurement->name, "M 2");
    // Both drawings hold the same measurement object, not equal copies.
    EXPECT_EQ(d.drawings[0]->measurement, d.drawings[1]->measurement);
    EXPECT_EQ(d.drawings[0]->sketch->contours.size(), 1u);
    EXPECT_TRUE(d.drawings[0]->measurement->model != nullptr);
}

// A measurement's drawing was named after its first layer, most often the default "0": tab
// "0" and a published "..._Zeichnung_0.dxf". It takes the measurement's name.
struct MeasurementNameRow {
    const char* name;
    const char16_t* measurement;
    // At most three layers in a row, because the test has three planes to give them.
    std::vector<const char16_t*> layers;
    std::vector<std::string> drawings;
};

class MeasurementNames : public ::testing::TestWithParam<MeasurementNameRow> { };

TEST_P(MeasurementNames, NameTheDrawingsAfterTheMeasurement)
{
    const MeasurementNameRow& row = GetParam();
    auto m = emptyModel(row.measurement);
    // Each layer a plane of its own: turned a quarter further about the x axis each time.
    const std::vector<Ulv::Trf3> planes { Ulv::Trf3(), Ulv::Trf3(1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0),
        Ulv::Trf3(1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0) };
    // The planes must differ: layers on a common plane end up in one drawing, and the expected
    // names would no longer match.
    for (size_t i = 0; i < row.layers.size(); ++i)
        addLayer(*m, row.layers[i], planes[i])->append(rectanglePoly(1000, 600));
    DrawingData d;
    d.addMeasurement(std::move(m));
    std::vector<std::string> names;
    for (const auto& drawing : d.drawings)
        names.push_back(drawing->name);
    EXPECT_EQ(names, row.drawings);
}

// A measurement on one plane gives its name alone. With several planes the layer's name follows
// after a space, and an unnamed layer adds neither name nor space, so "Smith" stays without a
// trailing blank. Only an unnamed measurement falls back on the layer, as in "Top".
INSTANTIATE_TEST_SUITE_P(DrawingData, MeasurementNames,
    ::testing::Values(MeasurementNameRow { "defaultLayer", u"Smith kitchen", { u"0" }, { "Smith kitchen" } },
        MeasurementNameRow { "namedLayer", u"Smith kitchen", { u"Top" }, { "Smith kitchen" } },
        MeasurementNameRow { "twoPlanes", u"Smith", { u"0", u"1" }, { "Smith 0", "Smith 1" } },
        MeasurementNameRow { "twoPlanesOneUnnamed", u"Smith", { u"Floor", u"" }, { "Smith Floor", "Smith" } },
        MeasurementNameRow { "unnamedMeasurementKeepsTheLayer", u"", { u"Top" }, { "Top" } }),
    [](const ::testing::TestParamInfo<MeasurementNameRow>& row) { return std::string(row.param.name); });

// A sketch the device made of the wall plane arrives as the wall drawing's piece, with no
// warning that it lies on no drawing; one of curves that no plane holds lies on none.
TEST(DrawingData, DevicesSketchOfAPlaneIsThatDrawingsPiece)
{
    std::unique_ptr<TqnSD::MsrDataModel> m = floorAndWall(u"M");
    // One entry per layer. Only the second, the wall, is switched on, so the sketch is made of the
    // wall's curves.
    Tqn::LayerSelection wall(static_cast<size_t>(m->layerCount()));
    wall[1].reset(true);
    auto sketch = std::make_shared<Tqn::Sketch>(Tqn::measurementToSketch(*m, wall, true, {}));
    (void)sketch->mergeContours();
    ASSERT_FALSE(sketch->contours.empty());
    m->archiveSketches().add(sketch, "1").flags = 7u;
    // Begins at (5000, 5000), far outside the floor of 1000 by 600 and the wall of 1000 by 400, so
    // no drawing contains it.
    m->archiveSketches().add(rectangleSketch(5000, 5000, 5050, 5050), "2").flags = 7u;
    DrawingData d;
    // Moves the measurement's drawings to 1 and 2. The wall's piece must then get index 2, its
    // place in the document, and not 1, its place within the measurement.
    d.addEmptyDrawing("Editor");
    d.addMeasurement(std::move(m));
    ASSERT_EQ(d.drawings.size(), 3u);
    EXPECT_EQ(d.drawings[2]->name, "M Wall");
    EXPECT_EQ(*d.productionPieceToDrawingIndex, (std::vector<int32_t> { 2, -1 }));
    DrawingModule::ProductionPiecesWarnings warnings;
    warnings.update(d, {});
    EXPECT_EQ(warnings.warningText(0), QString());
    EXPECT_EQ(warnings.warningText(1), QStringLiteral("No drawing related to production piece \"2\"."));
}

TEST(DrawingData, LayersOnOnePlaneGiveOneDrawing)
{
    auto m = emptyModel(u"M");
    addLayer(*m, u"A")->append(rectanglePoly(100, 100));
    // Neither layer is given a plane, so both have the default one and their contours are
    // collected in a single drawing.
    addLayer(*m, u"B")->append(rectanglePoly(50, 50));
    DrawingData d;
    d.addMeasurement(std::move(m));
    ASSERT_EQ(d.drawings.size(), 1u);
    EXPECT_EQ(d.drawings[0]->sketch->contours.size(), 2u);
}

TEST(DrawingData, RefusedMeasurementsLeaveTheDocument)
{
    DrawingData d;
    d.addEmptyDrawing("Kept");
    // Shares every part with d. The checks at the end compare object identity, so they would
    // notice even a write that left equal contents behind.
    const DrawingData before = d;
    try {
        d.addMeasurement(emptyModel(u"Empty"));
        // FAIL leaves the test at once, so nothing after it runs if the exception does not come.
        FAIL() << "an empty measurement was taken";
    }
    catch (const DrawingData::Error& e) {
        EXPECT_EQ(e.message, QString("Empty measurement."));
    }
    auto m = emptyModel(u"3D");
    addLayer(*m, u"Floor")->append(rectanglePoly(10, 10));
    addLayer(*m, u"Space")->append(rectanglePoly(10, 10));
    // A single layer without a plane is enough: the whole measurement is refused, and the valid
    // floor layer must not be added either.
    m->layers()[1].setPlaneMode(TqnSD::PlaneNone);
    try {
        d.addMeasurement(std::move(m));
        FAIL() << "a measurement with 3D data was taken";
    }
    catch (const DrawingData::Error& e) {
        EXPECT_EQ(e.message, QString("Cannot import a measurement that contains 3D data."));
    }
    ASSERT_EQ(d.drawings.size(), 1u);
    EXPECT_TRUE(d.drawings[0].sameObject(before.drawings[0]));
    EXPECT_TRUE(d.isDrawingShownIn3DView.sameObject(before.isDrawingShownIn3DView));
}

// A piece is made of its own material, else of its drawing's (chosen after it was cut).
TEST(DrawingData, APieceIsMadeOfItsOwnMaterialElseOfItsDrawings)
{
    // Each call makes a new object, and the checks below compare pointers, so a material must be
    // passed on as the same object and not as an equal copy.
    const auto materialOf = [](const char* name) {
        auto material = std::make_shared<Tqn::Material>();
        material->name = name;
        return material;
    };
    const auto granite = materialOf("Granite");
    const auto marble = materialOf("Marble");
    DrawingData d;
    d.addDrawing(drawing("Granite top", rectangleSketch(0, 0, 100, 50)));
    d.addDrawing(drawing("Bare top", rectangleSketch(0, 0, 100, 50)));
    d.drawings[0].write().sketch.write().material = granite;
    struct Row {
        const char* name;
        int drawing;
        std::shared_ptr<Tqn::Material> own;
        std::shared_ptr<Tqn::Material> expected;
    };
    const Row rows[] = {
        { "ownOnAMaterialDrawing", 0, marble, marble },
        { "noneOnAMaterialDrawing", 0, nullptr, granite },
        { "noneOnADrawingWithout", 1, nullptr, nullptr },
        { "noneWithoutDrawing", -1, nullptr, nullptr },
        { "ownWithoutDrawing", -1, marble, marble },
    };
    // The pieces are added in the order of the rows, so a row's position is also the index of its
    // piece.
    for (const Row& row : rows) {
        const Tqn::SketchPtr sketch = rectangleSketch(0, 0, 10, 10);
        sketch->material = row.own;
        d.addProductionPiece(sketch, row.name, row.drawing);
    }
    for (size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(DrawingModule::productionPieceMaterial(d, i), rows[i].expected) << rows[i].name;
    // An index one past the last piece gives no material instead of reading beyond the list.
    EXPECT_EQ(DrawingModule::productionPieceMaterial(d, std::size(rows)), nullptr);
    // A piece whose drawing was removed has none to fall back on.
    d.removeDrawing(0);
    // Removing the drawing set this piece's index to -1, so granite can no longer be reached.
    // Piece 0 was on the same drawing but has marble of its own and keeps it.
    EXPECT_EQ(DrawingModule::productionPieceMaterial(d, 1), nullptr);
    EXPECT_EQ(DrawingModule::productionPieceMaterial(d, 0), marble);
}

TEST(LayOutDrawings, OneDrawingKeepsTheIdentityPlacement)
{
    DrawingData d;
    d.addDrawing(drawing("A", rectangleSketch(0, 0, 100, 50)));
    const Tqn::SketchList list = DrawingModule::layOutDrawings(d);
    ASSERT_EQ(list.elements.size(), 1u);
    // The tolerance is zero: a single drawing must get the exact identity, not a computed
    // transformation that comes close to it.
    EXPECT_TRUE(list.elements[0].transformation.fuzzyEquals(Tqn::Transformation2D(), 0.0));
    EXPECT_EQ(list.elements[0].flags, 7u);
    // The list refers to the drawing's own sketch object; laying out does not copy it.
    EXPECT_EQ(list.elements[0].sketch, d.drawings[0]->sketch.shared());
}

TEST(LayOutDrawings, WallIsTurnedOntoTheFloorWithAGap)
{
    DrawingData d;
    d.addMeasurement(floorAndWall(u"M"));
    const Tqn::SketchList list = DrawingModule::layOutDrawings(d);
    ASSERT_EQ(list.elements.size(), 2u);
    const Tqn::Transformation2D& t = list.elements[1].transformation;
    // A rotation (no shear, no scale) about the common line.
    TQN_EXPECT_NEAR(std::abs(t.determinant()), 1.0, 1e-9);
    // The floor covers 1000 x 600; the wall's box ends up beside it with the gap g.
    const Tqn::BoundingBox2D floorBox = d.drawings[0]->sketch->contours[0]->boundingBox();
    // The wall's box as it lies after placement. The gap g is (1000 + 600) / 40 = 40, and the
    // floor covers y from 0 to 600, so the wall must lie either from -440 to -40 or from 640 to
    // 1040. The check below accepts both sides.
    const Tqn::BoundingBox2D wallBox = d.drawings[1]->sketch->contours[0]->boundingBox().transformed(t);
    // Turned onto the floor, the wall lies inside the floor's box: U is 1000 x 600.
    const double g = (1000.0 + 600.0) / 40.0;
    const bool besideInY
        = std::abs(floorBox.ymin - wallBox.ymax - g) < 1e-6 || std::abs(wallBox.ymin - floorBox.ymax - g) < 1e-6;
    EXPECT_TRUE(besideInY) << wallBox.ymin << " " << wallBox.ymax;
    // Width and height are not exchanged, so the wall still runs along the floor's x axis and has
    // not been turned by a quarter.
    TQN_EXPECT_NEAR(wallBox.width(), 1000.0, 1e-9);
    TQN_EXPECT_NEAR(wallBox.height(), 400.0, 1e-9);
}

TEST(LayOutDrawings, SingularPlaneKeepsTheIdentityPlacement)
{
    DrawingData d;
    d.addDrawing(drawing("A", rectangleSketch(0, 0, 100, 50)));
    Tqn::Transformation3D flat;
    flat.m22 = 0.0; // no plane normal
    d.addDrawing(drawing("B", rectangleSketch(0, 0, 10, 10), flat));
    const Tqn::SketchList list = DrawingModule::layOutDrawings(d);
    ASSERT_EQ(list.elements.size(), 2u);
    const Tqn::Transformation2D& t = list.elements[1].transformation;
    // Dividing by the length of a missing normal would give infinity or NaN, and these would
    // spread through the whole preview. So each coefficient is tested for being finite before the
    // diagonal is compared exactly with 1.
    for (double v : { t.m00, t.m01, t.m02, t.m10, t.m11, t.m12 })
        EXPECT_TRUE(std::isfinite(v));
    TQN_EXPECT_NEAR(t.m00, 1.0, 0.0);
    TQN_EXPECT_NEAR(t.m11, 1.0, 0.0);
}

} // namespace drawing_data_test
} // namespace
