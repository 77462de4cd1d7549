// Aligning pieces: which lines are offered before and after the first pick, and the motion
// that lays the first line onto the second, end point on end point.

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "workshop/nest/NestingAlignment.h"
#include "workshop/nesting/model/tests/NestTestSupport.h"

namespace {
namespace nesting_alignment_test {

using namespace NestTest;
using NestingModule::AlignLine;
using NestingModule::computeAlignment;
using NestingModule::NestingController;

struct AlignRow {
    const char* name;
    AlignLine first;
    AlignLine target;
    Point2D anchor;
    Point2D direction;
};

class Alignments : public ::testing::TestWithParam<AlignRow> { };

TEST_P(Alignments, LayTheFirstLineOnTheTargetEndOnEnd)
{
    const AlignRow& row = GetParam();
    const NestingModule::Alignment a = computeAlignment(row.first, row.target);
    EXPECT_NEAR(a.anchor.x, row.anchor.x, 1e-12);
    EXPECT_NEAR(a.anchor.y, row.anchor.y, 1e-12);
    EXPECT_NEAR(a.direction.x, row.direction.x, 1e-12);
    EXPECT_NEAR(a.direction.y, row.direction.y, 1e-12);
    const Transformation2D& t = a.transformation;
    // Rigid, not mirrored.
    EXPECT_NEAR(t.determinant(), 1.0, 1e-12);
    // Both ends of the first line land on the target's carrier line, one on the anchor.
    const Point2D q0 = t.apply(row.first.p0), q1 = t.apply(row.first.p1);
    const auto across
        = [&](Point2D q) { return (q.x - a.anchor.x) * a.direction.y - (q.y - a.anchor.y) * a.direction.x; };
    EXPECT_NEAR(across(q0), 0.0, 1e-9);
    EXPECT_NEAR(across(q1), 0.0, 1e-9);
    EXPECT_NEAR(
        std::min(std::hypot(q0.x - a.anchor.x, q0.y - a.anchor.y), std::hypot(q1.x - a.anchor.x, q1.y - a.anchor.y)),
        0.0, 1e-9);
    // The turn is at most a quarter.
    EXPECT_LE(std::abs(std::atan2(t.m10, t.m00)), kPi / 2 + 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Rows, Alignments,
    ::testing::Values(
        AlignRow { "parallelShift", { { 0, 0 }, { 10, 0 } }, { { 3, 5 }, { 20, 5 } }, { 3, 5 }, { 1, 0 } },
        AlignRow { "oppositeDirectionsTurnTheShortWay", { { 0, 0 }, { 10, 0 } }, { { 20, 7 }, { 2, 7.5 } }, { 2, 7.5 },
            { 18 / std::hypot(18.0, 0.5), -0.5 / std::hypot(18.0, 0.5) } },
        AlignRow { "quarterTurn", { { 0, 0 }, { 0, 10 } }, { { 100, 50 }, { 130, 50 } }, { 100, 50 }, { 1, 0 } },
        AlignRow { "laterEndsMeetWhenCloser", { { 0, 0 }, { 10, 0 } }, { { 50, 50 }, { 11, 1 } }, { 11, 1 },
            { 39 / std::hypot(39.0, 49.0), 49 / std::hypot(39.0, 49.0) } }),
    [](const ::testing::TestParamInfo<AlignRow>& row) { return std::string(row.param.name); });

// Piece 0 (selected) on a saw and piece 1 on a mill with a round corner; one slab.
struct Candidates : ::testing::Test {
    NestingController controller;

    void SetUp() override
    {
        Nesting n;
        n.addSlab(slabOf(1000, 800));
        const Sketch square = sketchOf({ rectangleChain(0, 0, 100, 80) });
        CompositeCurve2D rounded;
        rounded.append(VariantCurve2D::line({ 0, 0 }, { 60, 0 }));
        rounded.append(VariantCurve2D::arc({ 60, 0 }, { 60, 20 }, kPi));
        rounded.append(VariantCurve2D::line({ 60, 40 }, { 0, 40 }));
        rounded.append(VariantCurve2D::line({ 0, 40 }, { 0, 0 }));
        const Sketch round = sketchOf({ rounded });
        const auto file = std::make_shared<const NestingInputFile>(NestingInputFile { "a.dxf" });
        n.addItem(file, shapeOf(square), areaOf(square, CuttingTool::mill(3)));
        n.addItem(file, shapeOf(round), areaOf(round, CuttingTool::mill(3)));
        n.setItemTransformation(0, Transformation2D::translation({ 100, 100 }));
        n.setItemTransformation(1, Transformation2D::translation({ 400, 100 }));
        controller.setNesting(n);
        controller.selectItem(0);
    }
};

TEST_F(Candidates, BeforeThePickOnlyTheSelectedPiecesStraightCuts)
{
    const std::vector<AlignLine> lines = NestingModule::alignCandidates(controller, false);
    ASSERT_EQ(lines.size(), 4u);
    for (const AlignLine& l : lines) {
        EXPECT_LT(std::max(l.p0.x, l.p1.x), 300.0);
        EXPECT_GT(std::hypot(l.p1.x - l.p0.x, l.p1.y - l.p0.y), 1e-3);
    }
}

TEST_F(Candidates, AfterThePickTheOtherPiecesLinesThenTheSlabEdges)
{
    const std::vector<AlignLine> lines = NestingModule::alignCandidates(controller, true);
    // The rounded piece's three straight cuts (its arc is none), then the four edges.
    ASSERT_EQ(lines.size(), 7u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_GT(std::min(lines[i].p0.x, lines[i].p1.x), 390.0);
    EXPECT_NEAR(lines[3].p0.x, controller.currentNesting().slabs[0]->translation.x + 10, 1e-9);
}

struct CutRow {
    const char* name;
    std::vector<Point2D> corners;
    CuttingTool tool;
    // The selected piece's cuts that are offered.
    size_t offered;
    // Which of its cuts is left out and why, checked before the count is believed.
    std::function<bool(const NestingCut&)> leftOut;
};

class OfferedCuts : public ::testing::TestWithParam<CutRow> { };

TEST_P(OfferedCuts, LeaveOutCutsWithoutOutlineOrLength)
{
    Nesting n;
    const Sketch sketch = sketchOf({ CompositeCurve2D::polyline(GetParam().corners, true) });
    const auto file = std::make_shared<const NestingInputFile>(NestingInputFile { "a.dxf" });
    n.addItem(file, shapeOf(sketch), areaOf(sketch, GetParam().tool));
    NestingController controller;
    controller.setNesting(n);
    controller.selectItem(0);
    const std::vector<NestingCut>& cuts = controller.currentNesting().items[0]->cuttingArea->cuts();
    EXPECT_TRUE(std::any_of(cuts.begin(), cuts.end(), GetParam().leftOut));
    EXPECT_EQ(NestingModule::alignCandidates(controller, false).size(), GetParam().offered);
}

INSTANTIATE_TEST_SUITE_P(Rows, OfferedCuts,
    ::testing::Values(
        // A mill of no valid radius cuts nothing: straight cuts without an outline.
        CutRow { "noOutline", { { 0, 0 }, { 100, 0 }, { 100, 80 }, { 0, 80 } }, CuttingTool::mill(-3), 0,
            [](const NestingCut& c) { return c.outline == NestingCut::Outline::None && c.centreLine.isLine(); } },
        // An edge of half a micrometre: its cut has an outline but no length to align by.
        CutRow { "noLength", { { 0, 0 }, { 100, 0 }, { 100, 80 }, { 0.0005, 80 }, { 0, 80 } }, CuttingTool::none(), 4,
            [](const NestingCut& c) {
                return c.outline != NestingCut::Outline::None && c.centreLine.isLine()
                    && distanceSquared(c.centreLine.start, c.centreLine.second) <= 1e-6;
            } }),
    [](const ::testing::TestParamInfo<CutRow>& row) { return std::string(row.param.name); });

} // namespace nesting_alignment_test
} // namespace
