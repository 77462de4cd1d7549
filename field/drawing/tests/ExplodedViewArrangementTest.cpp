#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "drawing/ExplodedViewArrangement.h"
#include "sketch/CompositeCurve2D.h"
#include "sketch/Sketch.h"
#include "sketch/SketchList.h"

namespace {
namespace exploded_view_arrangement_test {

using namespace FieldDrawing;

using Tqn::Point2D;

// A sketch of one w x h rectangle with its lower-left corner at (x, y).
Tqn::SketchPtr rectangle(double x, double y, double w, double h)
{
    auto s = std::make_shared<Tqn::Sketch>();
    const std::vector<Point2D> corners { { x, y }, { x + w, y }, { x + w, y + h }, { x, y + h } };
    s->addContour("outline", Tqn::CompositeCurve2D::polyline(corners, true));
    return s;
}

struct Entry {
    double x, y, w, h; // the sketch's rectangle; w < 0 for a sketch without geometry
    uint32_t flags;
    double tx, ty; // translation before
};

struct Expected {
    double tx, ty; // translation after
    bool emptyBox;
};

struct Case {
    const char* name;
    std::vector<Entry> entries;
    std::vector<Expected> expected;
};

Tqn::SketchList listOf(const std::vector<Entry>& entries)
{
    Tqn::SketchList list;
    for (const Entry& e : entries) {
        auto& element = list.add(e.w < 0.0 ? std::make_shared<Tqn::Sketch>() : rectangle(e.x, e.y, e.w, e.h), "s");
        element.flags = e.flags;
        element.transformation = Tqn::Transformation2D::translation({ e.tx, e.ty });
    }
    return list;
}

constexpr uint32_t kView = FieldDrawing::kExplodedViewFlag;
constexpr uint32_t kHand = FieldDrawing::kExplodedViewFlag | FieldDrawing::kPlacedByHandFlag;

TEST(ExplodedViewArrangement, Table)
{
    const std::vector<Case> cases {
        { "nothing flagged moves nothing", { { 0, 0, 100, 50, 0x01, 7, 8 }, { 10, 10, 20, 20, 0x80, -3, 4 } },
            { { 7, 8, true }, { -3, 4, true } } },
        { "hand-placed sketches keep their place", { { 0, 0, 100, 50, kHand, 7, 8 }, { 10, 10, 20, 20, kHand, -3, 4 } },
            { { 7, 8, false }, { -3, 4, false } } },
        // Widths 100 and 300: the gap is a tenth of the average width, 20.
        { "automatic sketches line up from the origin, tops at zero",
            { { 5, 5, 100, 50, kView, 0, 0 }, { -40, 0, 300, 80, kView, 1, 1 } },
            { { -5, -55, false }, { 160, -80, false } } },
        // The hand-placed box spans (0,0)-(200,100); the row sketch is 50 high, so it hangs
        // 10 below, starting at x 0.
        { "the row hangs below the hand-placed sketches",
            { { 0, 0, 200, 100, kHand, 0, 0 }, { 500, 500, 40, 50, kView, 0, 0 } },
            { { 0, 0, false }, { -500, -560, false } } },
        // The sketch without geometry neither moves nor pulls its neighbour left.
        { "a flagged sketch without geometry stays and takes no room",
            { { 0, 0, -1, -1, kView, 3, 4 }, { 10, 10, 100, 50, kView, 0, 0 }, { 0, 0, -1, -1, kHand, 5, 6 },
                { 0, 0, 100, 50, kView, 0, 0 } },
            { { 3, 4, true }, { -10, -60, false }, { 5, 6, true }, { 110, -50, false } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tqn::SketchList list = listOf(c.entries);
        const auto boxes = FieldDrawing::arrangeExplodedView(list);
        ASSERT_EQ(boxes.size(), c.expected.size());
        for (size_t i = 0; i < boxes.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(list.elements[i].transformation.m02, c.expected[i].tx, 1e-9);
            EXPECT_NEAR(list.elements[i].transformation.m12, c.expected[i].ty, 1e-9);
            EXPECT_EQ(boxes[i].isEmpty(), c.expected[i].emptyBox);
            if (boxes[i].isEmpty())
                continue;
            // Every box is the sketch's box under its element's transformation afterwards.
            const auto& e = c.entries[i];
            EXPECT_NEAR(boxes[i].x1, e.x + list.elements[i].transformation.m02, 1e-9);
            EXPECT_NEAR(boxes[i].y2, e.y + e.h + list.elements[i].transformation.m12, 1e-9);
            EXPECT_NEAR(boxes[i].x2 - boxes[i].x1, e.w, 1e-9);
        }
    }
}

TEST(ExplodedViewArrangement, SecondRunChangesNothing)
{
    Tqn::SketchList list = listOf(
        { { 0, 0, 200, 100, kHand, 30, 40 }, { 5, 5, 100, 50, kView, 0, 0 }, { -40, 0, 300, 80, kView, 1, 1 } });
    FieldDrawing::arrangeExplodedView(list);
    std::vector<Tqn::Transformation2D> first;
    for (const auto& e : list.elements)
        first.push_back(e.transformation);
    FieldDrawing::arrangeExplodedView(list);
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_TRUE(list.elements[i].transformation.fuzzyEquals(first[i], 1e-9)) << i;
}

TEST(ExplodedViewArrangement, SharedSketchesStayUnchanged)
{
    // Only the element's placement moves: the sketch, which other lists may share, stays.
    Tqn::SketchList list = listOf({ { 5, 5, 100, 50, kView, 0, 0 } });
    const Tqn::SketchList before = list;
    FieldDrawing::arrangeExplodedView(list);
    EXPECT_EQ(list.elements[0].sketch, before.elements[0].sketch);
    EXPECT_NEAR(before.elements[0].transformation.m02, 0.0, 1e-12);
}

} // namespace exploded_view_arrangement_test
} // namespace
