// Where the nesting reports write their texts: the straight edges with the side the material
// lies on, and which contours of a saw layout are pieces at all.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ExportTestNesting.h"
#include "sketch/Distance2D.h"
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

// An outline through the points, closed.
CompositeCurve2D through(const std::vector<Point2D>& points)
{
    return CompositeCurve2D::polyline(points, true);
}

// The bottom edge of a 200 x 100 top with a sink-side bump: an arc between two lines that lie
// on one line.
CompositeCurve2D bumpedBottom()
{
    CompositeCurve2D c;
    c.append(VariantCurve2D::line({ 0, 0 }, { 80, 0 }));
    c.append(VariantCurve2D::arc({ 80, 0 }, { 100, 0 }, -std::numbers::pi));
    c.append(VariantCurve2D::line({ 120, 0 }, { 200, 0 }));
    c.append(VariantCurve2D::line({ 200, 0 }, { 200, 100 }));
    c.append(VariantCurve2D::line({ 200, 100 }, { 0, 100 }));
    c.append(VariantCurve2D::line({ 0, 100 }, { 0, 0 }));
    return c;
}

struct EdgesRow {
    const char* name;
    CompositeCurve2D outline;
    // The profile on each curve (none where false); empty: no records.
    std::vector<bool> profiled;
    // The edges' lengths, rounded to a tenth, in ascending order.
    std::vector<double> lengths;
};

void PrintTo(const EdgesRow& row, std::ostream* os)
{
    *os << row.name;
}

class MeasuredEdges : public ::testing::TestWithParam<EdgesRow> { };

// A straight edge measured with points along it is one edge of its whole length, as the saw
// cuts it; a corner, an arc or a change of profile between two lines keeps them apart.
TEST_P(MeasuredEdges, AreTheStraightEdgesTheSawCuts)
{
    const EdgesRow& row = GetParam();
    NestingModule::EdgeRecords records;
    if (!row.profiled.empty()) {
        auto bullnose = std::make_shared<Profile>();
        bullnose->name = "Bullnose";
        auto profiled = std::make_shared<SketchContour::DisplayInfo>();
        profiled->profile = bullnose;
        std::vector<SketchContour::DisplayInfoPtr> infos;
        for (const bool on : row.profiled)
            infos.push_back(on ? profiled : nullptr);
        records.push_back(infos);
    }
    const MaterialArea piece({ row.outline });
    std::vector<double> lengths;
    for (const NestingModule::PieceEdge& e : NestingModule::pieceEdges(piece, 1.0, records)) {
        lengths.push_back(std::round(e.length * 10) / 10);
        // The middle lies on the outline and the material on the inward side.
        EXPECT_LT(pointChainDistanceSquared(e.middle, row.outline), 1e-12) << e.middle.x << "," << e.middle.y;
        EXPECT_TRUE(piece.contains(e.middle + e.inward * 2.0)) << e.middle.x << "," << e.middle.y;
        EXPECT_FALSE(piece.contains(e.middle - e.inward * 2.0)) << e.middle.x << "," << e.middle.y;
    }
    std::sort(lengths.begin(), lengths.end());
    EXPECT_EQ(lengths, row.lengths);
}

INSTANTIATE_TEST_SUITE_P(PieceEdges, MeasuredEdges,
    ::testing::Values(
        // The corpus countertop: a point taken in the middle of each long edge.
        EdgesRow { "longEdgesSplitInTheMiddle",
            through({ { 0, 0 }, { 100, 0 }, { 200, 0 }, { 200, 100 }, { 100, 100 }, { 0, 100 } }), {},
            { 100, 100, 200, 200 } },
        // A hand's point lies a little off the line.
        EdgesRow { "aPointSlightlyOffTheLine",
            through({ { 0, 0 }, { 100, 0.3 }, { 200, 0 }, { 200, 100 }, { 100, 99.6 }, { 0, 100 } }), {},
            { 100, 100, 200, 200 } },
        // A large top whose long edges have three points along them.
        EdgesRow { "threePointsAlongALongEdge",
            through({ { 0, 0 }, { 700, 0 }, { 1500, 0.2 }, { 2300, 0 }, { 3000, 0 }, { 3000, 600 }, { 2000, 600 },
                { 1000, 600 }, { 0, 600 } }),
            {}, { 600, 600, 3000, 3000 } },
        // The outline starts in the middle of an edge: the edge runs through its first vertex.
        EdgesRow { "anEdgeThroughTheFirstVertex",
            through({ { 100, 0 }, { 200, 0 }, { 200, 100 }, { 0, 100 }, { 0, 0 } }), {}, { 100, 100, 200, 200 } },
        // Three millimetres off the line is a corner.
        EdgesRow { "aRealCornerStays", through({ { 0, 0 }, { 100, 0 }, { 200, 3 }, { 200, 100 }, { 0, 100 } }), {},
            { 97, 100, 100, 100, 200 } },
        EdgesRow { "anArcBetweenTwoLinesOnOneLine", bumpedBottom(), {}, { 80, 80, 100, 100, 200 } },
        // Half of the long edge carries a profile: two edges; the same profile on both: one.
        EdgesRow { "aProfileChangeSplitsTheEdge",
            through({ { 0, 0 }, { 100, 0 }, { 200, 0 }, { 200, 100 }, { 0, 100 } }), { false, true, true, true, true },
            { 100, 100, 100, 100, 200 } },
        EdgesRow { "theSameProfileOnBothHalvesJoins",
            through({ { 0, 0 }, { 100, 0 }, { 200, 0 }, { 200, 100 }, { 0, 100 } }),
            { true, true, false, false, false }, { 100, 100, 200, 200 } },
        // A point taken twice along an edge is a line without length there: the edge stays one.
        EdgesRow { "aPointTakenTwiceAlongAnEdge",
            through({ { 0, 0 }, { 100, 0 }, { 100, 0 }, { 200, 0 }, { 200, 100 }, { 100, 100 }, { 0, 100 } }), {},
            { 100, 100, 200, 200 } },
        EdgesRow { "aPointTakenTwiceAlongAProfiledEdge",
            through({ { 0, 0 }, { 100, 0 }, { 100, 0 }, { 200, 0 }, { 200, 100 }, { 0, 100 } }),
            { true, true, true, false, false, false }, { 100, 100, 200, 200 } },
        // Taken twice where the outline starts, and at a corner: the corners stay.
        EdgesRow { "aPointTakenTwiceAtTheFirstVertex",
            through({ { 100, 0 }, { 100, 0 }, { 200, 0 }, { 200, 100 }, { 0, 100 }, { 0, 0 } }), {},
            { 100, 100, 200, 200 } },
        EdgesRow { "everyCornerTakenTwice",
            through({ { 0, 0 }, { 0, 0 }, { 200, 0 }, { 200, 0 }, { 200, 100 }, { 200, 100 }, { 0, 100 }, { 0, 100 } }),
            {}, { 100, 100, 200, 200 } }),
    [](const auto& row) { return std::string(row.param.name); });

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
