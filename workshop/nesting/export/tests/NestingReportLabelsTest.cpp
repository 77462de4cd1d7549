// Where the nesting reports write their texts: the straight edges with the side the material
// lies on, and which contours of a saw layout are pieces at all.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ExportTestNesting.h"
#include "sketch/Sketch.h"
#include "workshop/nesting/export/NestingReportLabels.h"
#include "workshop/nesting/model/SawLayouts.h"

namespace {
namespace nesting_report_labels_test {

using namespace ExportTest;
using NestingModule::LayoutPiece;

CompositeCurve2D ell()
{
    const std::vector<Point2D> pts { { 0, 0 }, { 1000, 0 }, { 1000, 1400 }, { 600, 1400 }, { 600, 500 }, { 0, 500 } };
    return CompositeCurve2D::polyline(pts, true);
}

TEST(PieceEdges, EachStraightEdgeWithItsLengthAndTheSideOfTheMaterial)
{
    const MaterialArea ring({ rectangle(0, 0, 1000, 600), rectangle(200, 200, 400, 300) });
    const std::vector<NestingModule::PieceEdge> edges = NestingModule::pieceEdges(ring, 150);
    ASSERT_EQ(edges.size(), 6u); // the hole's short sides are shorter than 150
    for (const NestingModule::PieceEdge& e : edges) {
        EXPECT_TRUE(ring.contains(e.middle + e.inward * 1.0)) << e.middle.x << "," << e.middle.y;
        EXPECT_FALSE(ring.contains(e.middle - e.inward * 1.0)) << e.middle.x << "," << e.middle.y;
    }
    // The outline's bottom edge: 1000 long, the material above it, 600 deep.
    EXPECT_NEAR(edges[0].length, 1000.0, 1e-9);
    EXPECT_NEAR(edges[0].inward.y, 1.0, 1e-12);
    EXPECT_NEAR(edges[0].depth, 600.0, 10.0 + 1e-9);
    // The hole's bottom edge looks down into the material below it, 200 deep.
    EXPECT_NEAR(edges[4].inward.y, -1.0, 1e-12);
    EXPECT_NEAR(edges[4].depth, 200.0, 10.0 + 1e-9);
}

struct PiecesRow {
    const char* name;
    NestingModule::SawLayoutOptions options;
    // The names of the pieces found and their chain counts.
    std::vector<std::pair<std::string, size_t>> pieces;
};

class LayoutPieces : public ::testing::TestWithParam<PiecesRow> { };

// A slab with a defect and a working area, a top with a sink hole, the same top a second
// time and an L; laid out as the saw layout builder lays them out.
TEST_P(LayoutPieces, AreTheClosedContoursThatAreNoPartOfTheSlab)
{
    Nesting n;
    n.addSlab(*slabRecord("Nero", 3000, 1600));
    const auto file = std::make_shared<const NestingInputFile>(NestingInputFile { "a.tqnsketch" });
    Sketch top;
    top.addContour("c", rectangle(0, 0, 1000, 600));
    top.addContour("c", rectangle(300, 200, 700, 400));
    Sketch corner;
    corner.addContour("c", ell());
    const auto add = [&](const Sketch& sketch, const char* name, Point2D at) {
        n.addItem(file, std::make_shared<const NestingItemShape>(name, sketch),
            std::make_shared<const NestingCuttingArea>(sketch, 0.0, nullptr, OperationLookup()));
        n.setItemTransformation(static_cast<int32_t>(n.items.size() - 1), Transformation2D::translation(at));
    };
    add(top, "Top", { 100, 100 });
    add(top, "Top", { 100, 800 });
    add(corner, "Corner", { 1300, 100 });
    const NestingModule::SawLayoutNames names;
    const SketchList layouts = NestingModule::buildSawLayouts(n, GetParam().options, names);
    ASSERT_EQ(layouts.elements.size(), 1u);
    const std::vector<LayoutPiece> pieces
        = NestingModule::layoutPieces(*layouts.elements[0].sketch, layouts.elements[0].name, names);
    std::vector<std::pair<std::string, size_t>> found;
    for (const LayoutPiece& p : pieces)
        found.emplace_back(p.name, p.material.outline().size());
    EXPECT_EQ(found, GetParam().pieces);
}

NestingModule::SawLayoutOptions withLayer(int32_t option, bool centreLines = false)
{
    NestingModule::SawLayoutOptions o;
    o.layerOption = option;
    o.cutCenterLines = centreLines;
    return o;
}

INSTANTIATE_TEST_SUITE_P(Rows, LayoutPieces,
    ::testing::Values(PiecesRow { "preservedLayers", withLayer(NestingModule::SawLayoutOptions::PreserveLayers),
                          { { "Top", 2 }, { "Top", 2 }, { "Corner", 1 } } },
        PiecesRow { "layerPerPieceWithCentreLines", withLayer(NestingModule::SawLayoutOptions::LayerPerPiece, true),
            { { "Top", 2 }, { "Top", 2 }, { "Corner", 1 } } },
        // One layer for everything names nothing.
        PiecesRow { "singleLayer", withLayer(NestingModule::SawLayoutOptions::SingleLayer), {} }),
    [](const auto& row) { return std::string(row.param.name); });

// A working area whose name the reader does not know (a layout made in another language)
// is still no piece: it encloses the pieces.
TEST(LayoutPieces, AnEnclosingContourOfAnotherNameIsNoPiece)
{
    Sketch layout;
    layout.addContour("Nero", rectangle(0, 0, 3000, 1600));
    layout.addContour("Arbeitsbereich", rectangle(10, 10, 2990, 1590));
    layout.addContour("Top", rectangle(100, 100, 1100, 700));
    const std::vector<LayoutPiece> pieces
        = NestingModule::layoutPieces(layout, "Nero", NestingModule::SawLayoutNames());
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].name, "Top");
}

} // namespace nesting_report_labels_test
} // namespace
