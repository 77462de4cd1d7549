// Splitting, subdividing, closing gaps, offsetting one element and moving
// ranges between contours, including a contour panic in the middle of a join.

#include "base/Exceptions.h"
#include "base/geometry/Contour.h"
#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemIndex.h"
#include "base/geometry/ElemLine.h"

#include "ContourShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {
namespace contour_split_test {

using namespace Ulv;

// Changes contours in place and checks that elements, stations, lengths and the caller's positions
// still fit together afterwards. The tests cut a contour at a point, divide an element, close or
// join gaps, offset single elements and move ranges into another contour. Most compare element
// counts and a few coordinates worked out by hand, and expectConsecutive confirms that each
// element starts at the station where the one before it ends. Several also check what happens to
// the ContourPoint or iterators passed in, since the operations move these to a new place.
void expectConsecutive(Contour& c, double first)
{
    double s = first;
    for (auto it = c.begin(); !it.atEnd(); it.next()) {
        EXPECT_NEAR((*it)->bPar(), s, 1e-9);
        s += (*it)->stationSpan();
    }
}

// Start stations in list order, for comparing a whole contour with one expected vector.
std::vector<double> starts(Contour& c)
{
    std::vector<double> out;
    for (auto it = c.begin(); !it.atEnd(); it.next())
        out.push_back((*it)->bPar());
    return out;
}

TEST(ContourSplitAt, InsideAnElementMakesABoundary)
{
    Contour c;
    ContourShapes::square(c, 10);
    // Station 15 is 5 up the right side of the square, at (10, 5), well away from any vertex.
    ContourPoint p(c, 15.0);
    ASSERT_TRUE(p.isValid());
    ASSERT_TRUE(c.splitAt(p));
    EXPECT_EQ(c.elementCount(), 5);
    EXPECT_EQ(c.elemIndex() == nullptr, false); // placed again through a new index
    // The split updates p: it keeps its station but now sits at offset 0, the start of the new
    // second half.
    EXPECT_NEAR(p.station(), 15.0, 1e-12);
    EXPECT_NEAR(p.offset, 0.0, 1e-12);
    EXPECT_NEAR(p.point.x, 10.0, 1e-12);
    EXPECT_NEAR(p.point.y, 5.0, 1e-12);
    expectConsecutive(c, 0.0);
    Contour other;
    ContourShapes::square(other, 3);
    ContourPoint foreign(other, 1.0);
    // A point that belongs to another contour is refused.
    EXPECT_FALSE(c.splitAt(foreign));
}

TEST(ContourSplitAt, JustBeforeAJoinedEndMovesToTheNextElement)
{
    Contour c;
    ContourShapes::polyline(c, { { 0, 0 }, { 10, 0 }, { 10, 10 } });
    ContourPoint p;
    // The fields are set by hand so that the test, and not a station lookup, decides which element
    // the point is on.
    p.contour = &c;
    p.element = c.begin();
    p.offset = 10.0 - 5e-5;
    p.atVertex = true;
    ASSERT_TRUE(c.splitAt(p));
    EXPECT_EQ(c.elementCount(), 2);
    EXPECT_EQ(p.element.current(), c.elements().head()->next);
    // The place stays the same and is now measured from the next element: 10 - 5e-5 less the
    // length 10 gives -5e-5. No sliver element of 5e-5 is cut off.
    EXPECT_NEAR(p.offset, -5e-5, 1e-12);
    ContourPoint q(c, 10.0 - 5e-5);
    ASSERT_TRUE(c.splitAt(q));
    EXPECT_EQ(c.elementCount(), 2);
}

TEST(ContourSplitOff, TailTakesTheRestWithItsStations)
{
    Contour c;
    ContourShapes::polyline(c, { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 3, 0 }, { 4, 0 }, { 5, 0 } });
    c.renumber(100.0);
    Contour tail;
    // The tail starts out with four elements of its own. They must be gone after splitOff, which
    // is why 3 and not 7 are expected below.
    ContourShapes::square(tail, 1);
    ContourPoint p(c, 102.0); // start of the third element
    ASSERT_TRUE(c.splitOff(p, tail));
    EXPECT_EQ(c.elementCount(), 2);
    EXPECT_EQ(tail.elementCount(), 3);
    // The moved elements keep their old stations and do not restart at 0.
    EXPECT_EQ(starts(tail), (std::vector<double> { 102.0, 103.0, 104.0 }));
    EXPECT_NEAR(c.planLength(), 2.0, 1e-12);
    EXPECT_NEAR(tail.planLength(), 3.0, 1e-12);
    // The point follows its element into the tail.
    EXPECT_EQ(p.contour, &tail);
    // At the very start everything goes.
    Contour all;
    ContourShapes::polyline(all, { { 0, 0 }, { 1, 0 }, { 2, 0 } });
    ContourPoint start(all, 0.0);
    ASSERT_TRUE(all.splitOff(start, tail));
    EXPECT_TRUE(all.isEmpty());
    EXPECT_EQ(tail.elementCount(), 2);
}

TEST(ContourSubdivide, NineIntoThreeTimesThree)
{
    Contour c;
    ContourShapes::polyline(c, { { 0, 0 }, { 9, 0 } });
    // The argument counts the cuts, not the pieces: 2 cuts make 3 pieces of 3 each.
    ASSERT_TRUE(c.subdivideElement(c.begin(), 2));
    ASSERT_EQ(c.elementCount(), 3);
    for (auto it = c.begin(); !it.atEnd(); it.next())
        EXPECT_NEAR((*it)->length(), 3.0, 1e-12);
    expectConsecutive(c, 0.0);
    // Zero cuts succeed and change nothing, while the end position is refused.
    EXPECT_TRUE(c.subdivideElement(c.begin(), 0));
    EXPECT_EQ(c.elementCount(), 3);
    EXPECT_FALSE(c.subdivideElement(c.end(), 1));
}

// One case for closeGapAfter, applied to the gap between the last element and the first. The name
// becomes part of the test's name, so it must be made of characters that GoogleTest accepts there.
struct GapRow {
    const char* name;
    std::vector<Vec2> last; // the last element's start and end
    double tolerance;
    int expectedCount;
    // Shows where the two ends met, as the first element of the closed contour starts there.
    Vec2 expectedFirstStart;
};

class ContourCloseGap : public ::testing::TestWithParam<GapRow> { };

TEST_P(ContourCloseGap, Rows)
{
    // An open U: along the bottom, up, back along the top, then a last element.
    Contour c;
    c.append(std::make_unique<Elem_Line>(Vec3(0, 0, 0), Vec3(10, 0, 0)));
    c.append(std::make_unique<Elem_Line>(Vec3(10, 0, 0), Vec3(10, 10, 0)));
    c.append(std::make_unique<Elem_Line>(Vec3(10, 10, 0), Vec3(-5, 10, 0)));
    const GapRow& row = GetParam();
    // In the first and third rows this line does not start at (-5, 10), where the one before it
    // ends. That inner gap is not what the call closes, and isClosed is expected to hold in spite
    // of it.
    c.append(std::make_unique<Elem_Line>(Vec3(row.last[0].x, row.last[0].y, 0), Vec3(row.last[1].x, row.last[1].y, 0)));
    c.update();
    c.renumber(0);
    ElemList::Iterator last = c.begin();
    last.last();
    // After the last element the next one is the first, so this call closes the ring.
    ASSERT_TRUE(c.closeGapAfter(last, row.tolerance));
    EXPECT_EQ(c.elementCount(), row.expectedCount);
    EXPECT_TRUE(c.isClosed());
    EXPECT_NEAR(c.begin()->get()->getStartPnt().x, row.expectedFirstStart.x, 1e-9);
    EXPECT_NEAR(c.begin()->get()->getStartPnt().y, row.expectedFirstStart.y, 1e-9);
    EXPECT_EQ(c.elemIndex(), nullptr);
}

// In the second row the last line is extended down to y = 0 and the first back to x = -5, so both
// meet at (-5, 0). In the third, each end moves in proportion to its length: the last line takes
// 4.9995 / 14.9995, about a third of the 0.0005, and the first line the rest, which puts the
// meeting point near x = -0.00033.
INSTANTIATE_TEST_SUITE_P(Rows, ContourCloseGap,
    ::testing::Values(
        // Collinear with the first, 2 short of it: a bridging line becomes the first element.
        GapRow { "ParallelGapIsBridgedByANewFirstLine", { { -5, 0 }, { -2, 0 } }, 1e-4, 5, { -2, 0 } },
        GapRow { "CrossingExtensionsAreTrimmedToTheirMeet", { { -5, 10 }, { -5, 1 } }, 1e-4, 4, { -5, 0 } },
        // Plan lengths 4.9995 and 10 share the 0.0005 gap.
        GapRow { "SmallGapIsMetWithoutANewElement", { { -5, 0 }, { -0.0005, 0 } }, 0.001, 4,
            { -0.0005 * (1.0 - 4.9995 / 14.9995), 0 } }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ContourCloseGap, PanicMidJoinLeavesAConsistentContour)
{
    Contour c;
    ContourShapes::polyline(c, { { 0, 0 }, { 10, 0 } });
    c.append(std::make_unique<Elem_Line>(Vec3(10.005, 0, 0), Vec3(20, 0, 0)));
    c.update();
    c.renumber(3.0);
    // Built on purpose, so that the null index after the panic shows it was dropped and not merely
    // never made.
    c.buildIndex();
    // Collinear: no crossing; within the tolerance, so they meet, but the
    // checked move of 0.0025 is a panic.
    EXPECT_THROW(c.closeGapAfter(c.begin(), 0.01), IllegalStateException);
    EXPECT_EQ(c.elementCount(), 2);
    EXPECT_EQ(c.elemIndex(), nullptr);
    expectConsecutive(c, 3.0);
    // The contour's stored length must match the elements as the panic left them. The list is
    // circular, so head()->prev is the last element.
    EXPECT_NEAR(c.planLength(), c.begin()->get()->planLength() + c.elements().head()->prev->value->planLength(), 1e-12);
}

TEST(ContourJoinWithNext, RenumbersAfterTheJoin)
{
    Contour c;
    ContourShapes::polyline(c, { { 0, 0 }, { 10, 0 } });
    c.append(std::make_unique<Elem_Line>(Vec3(12, 0, 0), Vec3(12, 10, 0)));
    c.update();
    c.renumber(1.0);
    // The gap of 2 is far above the tolerance. The ends meet because the first line, extended,
    // hits the vertical at (12, 0); the second element then starts at station 13.
    ASSERT_TRUE(c.joinWithNext(c.begin(), 1e-4));
    EXPECT_NEAR(c.begin()->get()->getEndPnt().x, 12.0, 1e-12);
    expectConsecutive(c, 1.0);
}

TEST(ContourOffsetElement, ReplacesOrRemoves)
{
    Contour c;
    c.append(std::make_unique<Elem_Line>(Vec3(0, 0, 0), Vec3(10, 0, 0)));
    c.append(std::make_unique<Elem_Arc>(Vec3(10, 0, 0), Vec3(15, 5, 0), Vec2(10, 5), true));
    c.update();
    // A positive offset goes to the left, so a line running along +x moves up to y = 2.
    ASSERT_TRUE(c.offsetElementAt(c.begin(), 2.0));
    EXPECT_NEAR(c.begin()->get()->getStartPnt().y, 2.0, 1e-12);
    auto arc = c.begin();
    arc.next();
    // Radius 5, offset 6 towards the centre: nothing is left.
    ASSERT_TRUE(c.offsetElementAt(arc, 6.0));
    EXPECT_EQ(c.elementCount(), 1);
    EXPECT_FALSE(c.offsetElementAt(c.end(), 1.0));
}

TEST(ContourMoveRange, WrapsOverTheEndOfAClosedContour)
{
    Contour c;
    ContourShapes::square(c, 10); // e0 bottom, e1 right, e2 top, e3 left
    Contour target;
    ContourShapes::polyline(target, { { 50, 50 }, { 60, 50 } });
    auto first = c.begin();
    first.next();
    first.next(); // e2
    auto last = c.begin(); // e0
    Elem* e2 = first->get();
    Elem* e0 = last->get();
    // The range runs e2, e3, e0, past the end of the list and on from its head. The final true
    // puts it in front of the target's own element.
    ASSERT_TRUE(c.moveRange(first, last, target, true));
    EXPECT_EQ(c.elementCount(), 1);
    EXPECT_EQ(target.elementCount(), 4);
    // The same pointers turn up in the target: elements are handed over, not copied.
    EXPECT_EQ(target.begin()->get(), e2);
    auto t = target.begin();
    t.next();
    t.next();
    EXPECT_EQ(t->get(), e0);
    EXPECT_EQ(first.current(), c.elements().head()); // e1, after the range
    EXPECT_EQ(last.current(), c.elements().head());
    EXPECT_NEAR(c.planLength(), 10.0, 1e-12);
    // The target's own 10 plus three sides of 10.
    EXPECT_NEAR(target.planLength(), 40.0, 1e-12);
    auto none = c.end();
    EXPECT_FALSE(c.moveRange(none, last, target, false));
}

TEST(ContourMoveRange, BeforeATargetPositionAndToTheEnd)
{
    Contour c;
    ContourShapes::polyline(c, { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 3, 0 } });
    Contour target;
    ContourShapes::polyline(target, { { 0, 5 }, { 1, 5 }, { 2, 5 } });
    auto first = c.begin();
    auto last = c.begin();
    last.next();
    auto at = target.begin();
    at.next();
    // Two elements go in before the target's second one, giving the order old, moved, moved, old.
    ASSERT_TRUE(c.moveRangeBefore(first, last, target, at));
    EXPECT_EQ(target.elementCount(), 4);
    EXPECT_EQ(c.elementCount(), 1);
    auto t = target.begin();
    t.next();
    EXPECT_NEAR((*t)->getStartPnt().y, 0.0, 1e-12);
    first = c.begin();
    last = c.begin();
    // A range may be a single element. With false it goes to the back of the target, and as the
    // source is now empty, first is left at the end.
    ASSERT_TRUE(c.moveRange(first, last, target, false));
    EXPECT_TRUE(c.isEmpty());
    EXPECT_TRUE(first.atEnd());
    EXPECT_NEAR(target.elements().head()->prev->value->getStartPnt().x, 2.0, 1e-12);
}

} // namespace contour_split_test
} // namespace
