// Element-list chaining, element-level helpers, contour construction and
// editing, and contour points.

#include "base/Exceptions.h"
#include "base/geometry/Contour.h"
#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemGeometry.h"
#include "base/geometry/ElemIndex.h"
#include "base/geometry/ElemLine.h"

#include "ContourShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {
namespace contour_edit_test {

using namespace Ulv;

std::unique_ptr<Elem> line(double x1, double y1, double x2, double y2)
{
    return std::make_unique<Elem_Line>(Vec3(x1, y1, 0), Vec3(x2, y2, 0));
}

// "x1,y1>x2,y2" per element, in list order.
std::string describe(const ElemList& list)
{
    // The list is a ring in which the last node's next is the head again, so the walk stops on
    // returning to the head. An empty list has a null head and must leave first, because the do
    // loop reads a node before it tests anything.
    std::string out;
    ElemList::Node* const head = list.head();
    if (!head)
        return out;
    ElemList::Node* n = head;
    // Coordinates are rounded to five decimals, so 1.00005 stays distinct from 1 while rounding
    // noise disappears. std::to_string gives six decimals: 10 becomes "10.000000", then "10.",
    // then "10". The point stops the stripping, so the zero of the 10 itself survives. A tiny
    // negative value ends as "-0" and is turned into "0".
    auto num = [](double v) {
        const double r = std::round(v * 1e5) / 1e5;
        std::string s = std::to_string(r);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.')
            s.pop_back();
        return s == "-0" ? std::string("0") : s;
    };
    do {
        const Elem& e = *n->value;
        if (!out.empty())
            out += ' ';
        if (e.isCircle())
            out += "circle";
        else
            out += num(e.getStartPnt().x) + "," + num(e.getStartPnt().y) + ">" + num(e.getEndPnt().x) + ","
                + num(e.getEndPnt().y);
        n = n->next;
    } while (n != head);
    return out;
}

// After an edit: stations run on from the first element's.
void expectConsecutive(Contour& c, double first)
{
    // The sum is built from the spans of the elements themselves, so one stale station anywhere in
    // the list shows up as a mismatch at that element.
    double s = first;
    for (auto it = c.begin(); !it.atEnd(); it.next()) {
        EXPECT_NEAR((*it)->bPar(), s, 1e-9);
        s += (*it)->stationSpan();
    }
}

// ------------------------------------------------------------ element list

TEST(ElemListRange, WrappingRangeCutsAcrossTheHead)
{
    // [C, B) of A B C D is C D A; B stays, as head.
    ElemList list;
    // A, B, C and D are the unit lines starting at x = 0, 1, 2 and 3.
    for (int i = 0; i < 4; ++i)
        list.append(line(i, 0, i + 1, 0));
    ElemList::Node* b = list.head()->next;
    ElemList::Node* c = b->next;
    // The range runs from C up to but not including B, over the tail and on through the head: C, D
    // and A, three nodes. As A was the head, B has to take over that role.
    EXPECT_EQ(list.unlinkRange(c, b), 3);
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(list.head(), b);
    ElemList cut;
    // The unlinked nodes are still joined to each other from C on, so the whole run goes into
    // another list in one call. The null position puts it at the end.
    cut.insert(c, nullptr, 3);
    EXPECT_EQ(describe(cut), "2,0>3,0 3,0>4,0 0,0>1,0");
}

TEST(ElemListCopy, InsertCopyClonesBeforeThePosition)
{
    ElemList list;
    list.append(line(0, 0, 1, 0));
    auto pos = list.begin();
    // The new element goes before the position and the iterator is left on it. The source stays
    // with its owner: the list holds a different object. An iterator that belongs to no list has
    // nowhere to insert, so the call returns false.
    const Elem_Line e(Vec3(5, 5, 0), Vec3(6, 5, 0));
    ASSERT_TRUE(insertCopy(pos, &e));
    EXPECT_EQ(pos.current(), list.head());
    EXPECT_NE(pos->get(), &e);
    EXPECT_EQ(describe(list), "5,5>6,5 0,0>1,0");
    ElemList::Iterator none;
    EXPECT_FALSE(insertCopy(none, &e));
}

// One case for chain(): the elements in the order they are appended, and the text describe() must
// give afterwards.
struct ChainRow {
    const char* name;
    std::vector<std::vector<double>> elems; // x1 y1 x2 y2, or {cx, cy, r} for a circle
    std::string expected;
};

class ElemListChain : public ::testing::TestWithParam<ChainRow> { };

TEST_P(ElemListChain, Rows)
{
    ElemList list;
    for (const auto& v : GetParam().elems) {
        // The number of values tells the kind. A circle needs a start point on its rim, taken at
        // the right: { 50, 50, 2 } starts at (52, 50).
        if (v.size() == 3)
            list.append(std::make_unique<Elem_Circle>(Vec3(v[0] + v[2], v[1], 0), Vec2(v[0], v[1]), true));
        else
            list.append(line(v[0], v[1], v[2], v[3]));
    }
    // Taken before chaining, so that an element lost or doubled by the relinking is noticed even
    // apart from the text.
    const int32_t count = list.count();
    chain(list);
    EXPECT_EQ(list.count(), count);
    EXPECT_EQ(describe(list), GetParam().expected);
}

// In the scrambled square the chain starts with 10,0>10,10. The fourth element continues it
// unchanged to 0,10; the second touches there with its end and is reversed to 0,10>0,0; the third
// leads back to 10,0. Ends 0.00005 apart count as meeting but keep their own coordinates, while
// 0.0002 is too far and leaves the old order.
INSTANTIATE_TEST_SUITE_P(Rows, ElemListChain,
    ::testing::Values(ChainRow { "AllDisconnectedKeepTheirOrder", { { 0, 0, 1, 0 }, { 5, 5, 6, 5 }, { 10, 0, 10, 1 } },
                          "0,0>1,0 5,5>6,5 10,0>10,1" },
        ChainRow { "ScrambledSquareWithReversalsStartsWithTheOldFirst",
            { { 10, 0, 10, 10 }, { 0, 0, 0, 10 }, { 0, 0, 10, 0 }, { 10, 10, 0, 10 } },
            "10,0>10,10 10,10>0,10 0,10>0,0 0,0>10,0" },
        ChainRow { "CircleGoesAfterAllChains", { { 50, 50, 2 }, { 0, 0, 1, 0 }, { 1, 0, 2, 0 }, { 7, 7, 8, 8 } },
            "0,0>1,0 1,0>2,0 7,7>8,8 circle" },
        ChainRow {
            "EndsFiveHundredThousandthsApartMeet", { { 1.00005, 0, 2, 0 }, { 0, 0, 1, 0 } }, "0,0>1,0 1.00005,0>2,0" },
        ChainRow { "EndsTwoTenThousandthsApartDoNot", { { 1.0002, 0, 2, 0 }, { 0, 0, 1, 0 } }, "1.0002,0>2,0 0,0>1,0" },
        ChainRow { "PrependsAtTheChainsFront", { { 1, 0, 2, 0 }, { 0, 0, 1, 0 } }, "0,0>1,0 1,0>2,0" },
        ChainRow { "ReversedOnlyWhereNeeded", { { 0, 0, 1, 0 }, { 2, 0, 1, 0 } }, "0,0>1,0 1,0>2,0" }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ElemListConnected, RulesOfTheTest)
{
    ElemList empty;
    // The second argument asks for closure as well, the third is the largest gap allowed. An empty
    // list fails, whereas a lone circle passes with and without the closure demand.
    EXPECT_FALSE(isConnected(empty, false, 1e-4));
    ElemList circle;
    circle.append(std::make_unique<Elem_Circle>(Vec3(1, 0, 0), Vec2(0, 0), true));
    EXPECT_TRUE(isConnected(circle, false, 1e-4));
    EXPECT_TRUE(isConnected(circle, true, 1e-4));
    ElemList open;
    open.append(line(0, 0, 1, 0));
    open.append(line(1, 0, 1, 1));
    EXPECT_TRUE(isConnected(open, false, 1e-4));
    EXPECT_FALSE(isConnected(open, true, 1e-4));
    // The last end lies 0.00005 from the first start, so the ring is closed at a tolerance of 1e-4
    // and open at 1e-5.
    open.append(line(1, 1, 0, 0.00005));
    EXPECT_TRUE(isConnected(open, true, 1e-4));
    EXPECT_FALSE(isConnected(open, true, 1e-5));
}

// ------------------------------------------------------------ element helpers

TEST(ElemMeet, DividesTheGapByPlanLength)
{
    Elem_Line a(Vec3(0, 0, 0), Vec3(30, 0, 0)), b(Vec3(30, 4, 0), Vec3(40, 4, 0));
    // The gap of 4 is shared as 30 / 40 and 10 / 40: the end of a rises by 3 and the start of b
    // drops by 1, so both arrive at y = 3.
    a.meet(b, false); // weights 30 : 10, the longer takes the larger share
    EXPECT_NEAR(a.getEndPnt().y, 3.0, 1e-12);
    EXPECT_NEAR(b.getStartPnt().y, 3.0, 1e-12);
    Elem_Line c(Vec3(0, 0, 0), Vec3(10, 0, 0)), d(Vec3(10, 0.0004, 0), Vec3(20, 0, 0));
    // With true the size of the gap matters: 0.0004 is closed, half by each of the two nearly
    // equal lines, but 0.01 below is refused with an exception. With false even the gap of 4 above
    // was accepted.
    c.meet(d, true);
    EXPECT_NEAR(c.getEndPnt().y, 0.0002, 1e-12);
    Elem_Line e(Vec3(0, 0, 0), Vec3(10, 0, 0)), f(Vec3(10, 0.01, 0), Vec3(20, 0, 0));
    EXPECT_THROW(e.meet(f, true), IllegalStateException);
    EXPECT_EQ(lastContPanicCode(), 901);
}

TEST(ElemArcHalves, HalfTurnOrMoreOnly)
{
    ElemList list;
    list.append(line(-20, 0, -10, 0));
    auto pos = list.begin();
    pos.next(); // the end: halves are appended
    Elem_Arc half(Vec3(10, 0, 0), Vec3(-10, 0, 0), Vec2(0, 0), true);
    // The arc's own station must carry over: the first half starts at 4, the second at 4 plus the
    // first half's length, a quarter of a circle of radius 10, which is 5 pi.
    half.setBPar(4.0);
    ASSERT_TRUE(half.splitInHalves(pos));
    ASSERT_EQ(list.count(), 3);
    // The iterator moves from the end onto the first half. The second half is then the tail,
    // reached as head->prev because the list is a ring.
    EXPECT_EQ(pos.current(), list.head()->next);
    const Elem& a = *list.head()->next->value;
    const Elem& b = *list.head()->prev->value;
    EXPECT_NEAR(a.planLength(), 5.0 * std::numbers::pi, 1e-9);
    EXPECT_NEAR(b.planLength(), 5.0 * std::numbers::pi, 1e-9);
    // The first half ends at (0, 10), the top, which also shows that the counter-clockwise sense
    // was kept.
    EXPECT_NEAR(a.getEndPnt().y, 10.0, 1e-9);
    EXPECT_DOUBLE_EQ(a.bPar(), 4.0);
    EXPECT_NEAR(b.bPar(), 4.0 + 5.0 * std::numbers::pi, 1e-9);
    const double a179 = 179.0 * std::numbers::pi / 180.0;
    Elem_Arc almost(Vec3(10, 0, 0), Vec3(10 * std::cos(a179), 10 * std::sin(a179), 0), Vec2(0, 0), true);
    // At 179 degrees the arc is left whole: the call returns false and neither inserts nor removes
    // anything.
    EXPECT_FALSE(almost.splitInHalves(pos));
    EXPECT_EQ(list.count(), 3);
}

TEST(RectDiagonal, CornersTakeTheirFootsHeight)
{
    const Rect_Ax box(0, 0, 0, 4, 2, 10);
    // dy^2 / d^2 = 4 / 20.
    const Vec3 ul = box.upperLeftOnDiagonal();
    // The height is read where the perpendicular from the corner meets the plan diagonal. For (0,
    // 2) that is the fraction 4 / 20 along it, so z = 0.2 * 10 = 2; for (4, 0) it is 16 / 20, so z
    // = 8.
    const Vec3 lr = box.lowerRightOnDiagonal();
    EXPECT_DOUBLE_EQ(ul.x, 0.0);
    EXPECT_DOUBLE_EQ(ul.y, 2.0);
    EXPECT_NEAR(ul.z, 2.0, 1e-12);
    EXPECT_DOUBLE_EQ(lr.x, 4.0);
    EXPECT_DOUBLE_EQ(lr.y, 0.0);
    EXPECT_NEAR(lr.z, 8.0, 1e-12);
    // This box has no extent in plan, so the division by the squared diagonal would be 0 / 0. The
    // upper left corner then takes the lower height and the lower right corner the upper one, with
    // no NaN.
    const Rect_Ax flat(3, 3, 1, 3, 3, 5);
    EXPECT_DOUBLE_EQ(flat.upperLeftOnDiagonal().z, 1.0);
    EXPECT_DOUBLE_EQ(flat.lowerRightOnDiagonal().z, 5.0);
    EXPECT_FALSE(std::isnan(flat.upperLeftOnDiagonal().x));
}

// ------------------------------------------------------------ construction

TEST(ContourConstruct, RectangleFromABox)
{
    Contour c(Rect_Ax(1, 2, 3, 11, 7, 5));
    ASSERT_EQ(c.elementCount(), 4);
    EXPECT_TRUE(c.isClosed());
    EXPECT_NEAR(c.area(), 50.0, 1e-12);
    EXPECT_EQ(describe(c.elements()), "1,2>11,2 11,2>11,7 11,7>1,7 1,7>1,2");
    // The box's lower height goes to the start of the first side; the end of that side lies at
    // height 0.
    EXPECT_DOUBLE_EQ(c.begin()->get()->getStartPnt().z, 3.0);
    EXPECT_DOUBLE_EQ(c.begin()->get()->getEndPnt().z, 0.0);
}

TEST(ContourConstruct, FirstChainAndTheRest)
{
    ElemList src;
    src.append(line(0, 0, 1, 0));
    src.append(line(1.0002, 0, 2, 0)); // 2e-4 away: the chain ends
    src.append(line(2, 0, 3, 0));
    src.head()->value->setBPar(7.0);
    ElemList rest;
    rest.append(line(9, 9, 9, 8));
    // The contour copies elements up to the first gap and hands copies of the others to rest,
    // whose earlier content is discarded: the line at 9,9 is gone. The source keeps its three
    // elements, and the station 7 of its first one becomes the contour's start.
    Contour c(src, &rest);
    EXPECT_EQ(c.elementCount(), 1);
    EXPECT_DOUBLE_EQ(c.startStation(), 7.0);
    EXPECT_EQ(describe(rest), "1.0002,0>2,0 2,0>3,0");
    EXPECT_EQ(src.count(), 3);
    Contour all(src);
    EXPECT_EQ(all.elementCount(), 1);
    ElemList none;
    // Even with nothing to copy, rest is emptied, so a caller never mistakes old content for a
    // remainder.
    Contour empty(none, &rest);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_TRUE(rest.isEmpty());
}

TEST(ContourConstruct, CopyingAllOrAdoptingTheNodes)
{
    ElemList src;
    src.append(line(0, 0, 1, 0));
    src.append(line(5, 5, 6, 5)); // not connected: copied all the same
    src.head()->value->setBPar(2.0);
    Contour all = Contour::copyOfAll(src);
    EXPECT_EQ(all.elementCount(), 2);
    EXPECT_EQ(src.count(), 2);
    // The copied station 2 plus two lines of length 1 gives 4; the jump between the lines adds
    // nothing.
    EXPECT_DOUBLE_EQ(all.endStation(), 4.0);
    // The address must be noted before adopting, which empties the source. Finding it again proves
    // that the element itself moved over and was not cloned.
    const Elem* first = src.head()->value.get();
    Contour adopted = Contour::adopting(src);
    EXPECT_TRUE(src.isEmpty());
    EXPECT_EQ(adopted.begin()->get(), first);
    EXPECT_DOUBLE_EQ(adopted.planLength(), 2.0);
}

TEST(ContourConstruct, SelfAssignmentKeepsTheElements)
{
    Contour c;
    ContourShapes::square(c, 10);
    // The reference makes source and target one object. An assignment that cleared its target
    // before copying would find nothing left to copy.
    Contour& same = c;
    c = same;
    EXPECT_EQ(c.elementCount(), 4);
    EXPECT_NEAR(c.area(), 100.0, 1e-12);
}

// ------------------------------------------------------------ editing

TEST(ContourEditing, InsertRemoveReorderTransformKeepStations)
{
    Contour c;
    ContourShapes::polyline(c, { { 0, 0 }, { 10, 0 }, { 10, 10 } });
    c.renumber(5.0);
    // Once a place has been looked up by station the contour holds an index, and the first edit
    // below has to drop it.
    ContourPoint probe(c, 6.0);
    ASSERT_TRUE(probe.isValid());
    ASSERT_NE(c.elemIndex(), nullptr);

    auto pos = c.begin();
    const Elem_Line before(Vec3(-10, 0, 0), Vec3(0, 0, 0));
    // Inserting before the first element keeps the contour's start station at 5: the new line
    // takes it over and the later ones move up by 10. The iterator ends on the new element.
    c.insertElement(pos, before);
    EXPECT_EQ(c.elemIndex(), nullptr);
    EXPECT_EQ(pos.current(), c.elements().head());
    EXPECT_EQ(describe(c.elements()), "-10,0>0,0 0,0>10,0 10,0>10,10");
    expectConsecutive(c, 5.0);
    EXPECT_NEAR(c.planLength(), 30.0, 1e-12);

    // A circle goes to the end, wherever asked.
    pos = c.begin();
    const Elem_Circle circle(Vec3(1, 50, 0), Vec2(0, 50), true);
    c.insertElement(pos, circle);
    EXPECT_EQ(pos.current(), c.elements().head()->prev);
    expectConsecutive(c, 5.0);

    // Removing moves on; the last removed leaves the end.
    EXPECT_TRUE(c.removeElementAt(pos));
    EXPECT_TRUE(pos.atEnd());
    // Removing the first element makes its successor the head and gives it station 5, so the start
    // station outlives the element that carried it.
    pos = c.begin();
    EXPECT_TRUE(c.removeElementAt(pos));
    EXPECT_EQ(pos.current(), c.elements().head());
    expectConsecutive(c, 5.0);
    ElemList other;
    other.append(line(0, 0, 1, 1));
    // An iterator into another list is refused and that list keeps its element. Accepting it would
    // upset the count and the stations of the wrong contour.
    auto foreign = other.begin();
    EXPECT_FALSE(c.removeElementAt(foreign));
    EXPECT_EQ(other.count(), 1);

    Trf2 shift;
    // This entry of the matrix is the shift in x. The line that began at -10 has been removed by
    // now, so the smallest x goes from 0 to 100, and the corners must follow the elements.
    shift.m[0][2] = 100.0;
    c.transform(shift);
    EXPECT_NEAR(c.minCorner.x, 100.0, 1e-12);
    expectConsecutive(c, 5.0);

    c.reorder();
    expectConsecutive(c, 5.0);
    pos = c.begin();
    // The first removal leaves the iterator on the remaining element, so the second call needs no
    // new begin(). After that the contour is empty: no longer valid, length 0 and not closed.
    EXPECT_TRUE(c.removeElementAt(pos));
    EXPECT_TRUE(c.removeElementAt(pos));
    EXPECT_TRUE(c.isEmpty());
    EXPECT_FALSE(c.valid);
    EXPECT_EQ(c.planLength(), 0.0);
    EXPECT_FALSE(c.isClosed());
    EXPECT_TRUE(pos.atEnd());
}

TEST(ContourEditing, AttributesKeepTheIndex)
{
    Contour c;
    ContourShapes::square(c, 10);
    c.buildIndex();
    // The result tells whether anything changed, hence false when no colour was set. In the same
    // way setElemColor below answers false to a colour that is already there.
    EXPECT_FALSE(c.resetColors()); // all "not set" already
    c.setOwner(3, 8);
    EXPECT_EQ(c.begin()->get()->layerTag(), 3);
    EXPECT_EQ(c.begin()->get()->polyTag(), 8);
    EXPECT_EQ(c.begin()->get()->sourcePolyTag(), 8);
    EXPECT_TRUE(c.setElemColor(c.begin(), 0x00ff00));
    EXPECT_FALSE(c.setElemColor(c.begin(), 0x00ff00));
    EXPECT_TRUE(c.resetColors());
    // Tags and colours do not affect where elements lie, so the index remains usable; clearing the
    // elements has to drop it.
    EXPECT_NE(c.elemIndex(), nullptr);
    c.clearElements();
    EXPECT_EQ(c.elemIndex(), nullptr);
    EXPECT_TRUE(c.isEmpty());
}

TEST(ContourEditing, EveryEditDropsIndexAndSelfIntersectionCache)
{
    const Elem_Line extra(Vec3(0, 0, 0), Vec3(-5, 0, 0));
    // Each edit is paired with its name for the failure message. Some change no geometry here,
    // such as the identity transform or closing a gap that the square does not have, yet they must
    // drop both caches all the same.
    const std::vector<std::pair<const char*, std::function<void(Contour&)>>> edits {
        { "appendElement", [&](Contour& c) { c.appendElement(extra); } },
        { "insertElement",
            [&](Contour& c) {
                auto pos = c.begin();
                c.insertElement(pos, extra);
            } },
        { "removeElementAt",
            [](Contour& c) {
                auto pos = c.begin();
                c.removeElementAt(pos);
            } },
        { "reorder", [](Contour& c) { c.reorder(); } },
        { "transform", [](Contour& c) { c.transform(Trf2()); } },
        { "clearElements", [](Contour& c) { c.clearElements(); } },
        { "subdivideElement", [](Contour& c) { c.subdivideElement(c.begin(), 3); } },
        { "closeGapAfter", [](Contour& c) { c.closeGapAfter(c.begin(), 1e-4); } },
        { "offsetElementAt", [](Contour& c) { c.offsetElementAt(c.begin(), 1.0); } },
        { "moveRange",
            [](Contour& c) {
                Contour other;
                auto a = c.begin(), b = c.begin();
                c.moveRange(a, b, other, false);
            } },
    };
    for (const auto& [name, edit] : edits) {
        Contour c;
        // A fresh square for each edit keeps one edit's result from hiding another's. Index and
        // cached answer are both put in place first, since their absence afterwards would
        // otherwise prove nothing.
        ContourShapes::square(c, 10);
        c.buildIndex();
        c.setSelfIntersection(true, true);
        edit(c);
        EXPECT_EQ(c.elemIndex(), nullptr) << name;
        EXPECT_FALSE(c.selfIntersectionKnown()) << name;
    }
}

// ------------------------------------------------------------ contour points

TEST(ContourPointPlace, ClosedSquareEndIsTheStartWithBothTangents)
{
    Contour c;
    ContourShapes::square(c, 10);
    // Station 40 is the full perimeter of the square. On a closed contour that place belongs to
    // the first element with offset 0, not to the end of the last one.
    ContourPoint p(c, 40.0);
    ASSERT_TRUE(p.isValid());
    EXPECT_EQ(p.element.current(), c.elements().head());
    EXPECT_NEAR(p.offset, 0.0, 1e-12);
    EXPECT_TRUE(p.atVertex);
    EXPECT_NEAR(p.inTangent2.y, -1.0, 1e-12); // arriving down the left side
    EXPECT_NEAR(p.outTangent2.x, 1.0, 1e-12); // leaving along the bottom
}

TEST(ContourPointPlace, OpenEndToleranceAndSuccessor)
{
    Contour c;
    ContourShapes::polyline(c, { { 0, 0 }, { 10, 0 }, { 10, 10 } });
    // A station up to 1e-4 past an open end still counts as the end: 0.00005 beyond is accepted,
    // 0.0002 is not. Nothing follows there, so the outgoing tangent repeats the incoming one.
    ContourPoint p(c, 20.0 + 5e-5);
    ASSERT_TRUE(p.isValid());
    EXPECT_EQ(p.element.current(), c.elements().head()->prev);
    EXPECT_NEAR(p.inTangent2.y, 1.0, 1e-12);
    EXPECT_NEAR(p.outTangent2.y, 1.0, 1e-12);
    ContourPoint q(c, 20.0 + 2e-4);
    EXPECT_FALSE(q.isValid());
    // The end of an element that joins the next is the next one's start.
    ContourPoint r(c, 10.0 - 5e-5);
    ASSERT_TRUE(r.isValid());
    EXPECT_EQ(r.element.current(), c.elements().head()->next);
    // Compared exactly: the place snaps onto the vertex and does not keep the remainder of
    // -0.00005.
    EXPECT_EQ(r.offset, 0.0);
    EXPECT_NEAR(r.inTangent2.x, 1.0, 1e-12);
    EXPECT_NEAR(r.outTangent2.y, 1.0, 1e-12);
    Contour empty;
    ContourPoint none(empty, 0.0);
    EXPECT_FALSE(none.isValid());
    // An invalid place can still be asked for its station and answers 0.
    EXPECT_EQ(none.station(), 0.0);
}

} // namespace contour_edit_test
} // namespace
