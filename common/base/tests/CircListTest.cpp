/*
 * Exercises the circular list through its iterators, node functions and range operations, using
 * plain values, owned pointers and default, thread-pool and block allocation of nodes. A typical
 * test fills a list, runs an operation and compares the values read forwards from begin(). The
 * links and the count are checked separately by expectRing(), because a broken prev link does not
 * show in a forward read. A node that has been unlinked is in the test's hands, which must release
 * it or insert it into a list again.
 */
#include "base/geometry/CircList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {
namespace circ_list_test {

using namespace Ulv;

namespace {

using IntList = CircList<int>;
using PoolList = CircList<int, CircListThreadPool>;

// The loop has to ask atEnd(), since the nodes form a ring and no link in it is null.
template <class L> std::vector<int> contents(L& list)
{
    std::vector<int> out;
    for (auto it = list.begin(); !it.atEnd(); it.next())
        out.push_back(*it);
    return out;
}

// Appends to whatever the list already holds; nothing is cleared first.
template <class L> void fill(L& list, std::initializer_list<int> values)
{
    for (int v : values)
        list.append(v);
}

// Ring invariants: head's prev is the last node, walking next visits count nodes.
template <class L> void expectRing(L& list)
{
    // An empty list has no node to start the walk from, so only its count can be checked.
    if (!list.head()) {
        EXPECT_EQ(list.count(), 0);
        return;
    }
    int n = 0;
    auto* p = list.head();
    // The bound on n ends the walk even if the links never lead back to the head: with a count of
    // 3 it gives up at n = 5, and the comparison below then fails. Checking each node's successor
    // also covers the link from the last node to the head.
    do {
        EXPECT_EQ(p->next->prev, p);
        p = p->next;
        ++n;
    } while (p != list.head() && n <= list.count() + 1);
    EXPECT_EQ(n, list.count());
}

// Index 0 is the head. Stepping past the last node stops at the end position, so an index equal to
// the count gives an iterator that must not be dereferenced.
template <class L> typename L::Iterator at(L& list, int index)
{
    auto it = list.begin();
    for (int i = 0; i < index; ++i)
        it.next();
    return it;
}

} // namespace

TEST(CircList, UnlinkOnlyNodeLeavesEmptyListAndEnd)
{
    IntList l;
    fill(l, { 1 });
    auto it = l.begin();
    // The detached node must be linked to itself, a ring of one, so that it can be released or
    // inserted without reaching into the old list.
    auto* n = it.unlink();
    ASSERT_TRUE(n);
    EXPECT_EQ(n->next, n);
    EXPECT_EQ(n->prev, n);
    EXPECT_TRUE(l.isEmpty());
    EXPECT_TRUE(it.atEnd());
    IntList::releaseNode(n);
}

TEST(CircList, UnlinkHeadMakesSuccessorHead)
{
    IntList l;
    fill(l, { 1, 2, 3 });
    auto it = l.begin();
    // The iterator moves on to the successor of the node it gave up, here from 1 to 2, and can
    // still be used after that node is released.
    IntList::releaseNode(it.unlink());
    EXPECT_EQ(contents(l), (std::vector<int> { 2, 3 }));
    EXPECT_EQ(*it, 2);
    expectRing(l);
}

TEST(CircList, UnlinkLastMovesToEnd)
{
    IntList l;
    fill(l, { 1, 2, 3 });
    auto it = l.begin();
    it.last();
    // Although the ring links 3 back to 1, the iterator must go to the end position and not wrap
    // to the head; otherwise a loop that removes nodes would start over.
    IntList::releaseNode(it.unlink());
    EXPECT_TRUE(it.atEnd());
    EXPECT_EQ(l.count(), 2);
}

TEST(CircList, UnlinkAtEndChangesNothing)
{
    IntList l;
    fill(l, { 1, 2 });
    auto it = l.end();
    EXPECT_EQ(it.unlink(), nullptr);
    EXPECT_EQ(l.count(), 2);
    IntList::Iterator none;
    EXPECT_EQ(none.unlink(), nullptr);
    auto* lone = IntList::newNode(5);
    // An iterator that belongs to no list refuses the node and does not take it over, so the test
    // still has to release it.
    EXPECT_FALSE(none.insert(lone));
    IntList::releaseNode(lone);
}

TEST(CircList, InsertAtEndAppendsAndBeforeHeadPrepends)
{
    IntList l;
    fill(l, { 1, 2 });
    auto end = l.end();
    // After the last node and before the head is the same gap in the ring; what differs is whether
    // the head changes. Inserting 3 at the end keeps 1 as head, while inserting 0 at the head
    // makes 0 the new head. Either way the iterator ends up on the inserted node.
    ASSERT_TRUE(end.insert(IntList::newNode(3)));
    EXPECT_EQ(*end, 3);
    EXPECT_EQ(*l.begin(), 1);
    auto head = l.begin();
    ASSERT_TRUE(head.insert(IntList::newNode(0)));
    EXPECT_EQ(contents(l), (std::vector<int> { 0, 1, 2, 3 }));
    EXPECT_EQ(l.head()->value, 0);
    expectRing(l);
    auto it = l.begin();
    EXPECT_FALSE(it.insert(nullptr));
}

TEST(CircList, NavigationStopsAtEnd)
{
    IntList l;
    fill(l, { 1, 2, 3 });
    auto it = l.begin();
    // Stepping back from the head reaches the end position, not the last node, and a further step
    // stays there. Only last() or nodeBefore() leads from the end to 3.
    it.previous();
    EXPECT_TRUE(it.atEnd());
    it.previous();
    EXPECT_TRUE(it.atEnd());
    it.last();
    EXPECT_EQ(*it, 3);
    it.next();
    EXPECT_TRUE(it.atEnd());
    it.next();
    EXPECT_TRUE(it.atEnd());
    EXPECT_EQ(it.nodeBefore()->value, 3);
    IntList empty;
    auto e = empty.begin();
    e.first();
    EXPECT_TRUE(e.atEnd());
    EXPECT_EQ(e.nodeBefore(), nullptr);
    EXPECT_EQ(e.element(), nullptr);
}

TEST(CircList, MoveBeforeSameNodeChangesNothing)
{
    IntList l;
    fill(l, { 1, 2, 3 });
    auto a = at(l, 1), b = at(l, 1);
    // Source and target are the same node, which counts as success although nothing moves.
    EXPECT_TRUE(IntList::moveBefore(a, b));
    EXPECT_EQ(contents(l), (std::vector<int> { 1, 2, 3 }));
    auto t = at(l, 0), s = at(l, 2);
    // Moving 3 before 1 gives 3 1 2. The target iterator follows the moved node, and the source
    // iterator goes to the end because its node was the last.
    EXPECT_TRUE(IntList::moveBefore(t, s));
    EXPECT_EQ(contents(l), (std::vector<int> { 3, 1, 2 }));
    EXPECT_EQ(*t, 3);
    EXPECT_TRUE(s.atEnd());
    IntList::Iterator noList;
    auto s2 = at(l, 0);
    EXPECT_FALSE(IntList::moveBefore(noList, s2));
    EXPECT_EQ(l.count(), 3);
}

TEST(CircList, MoveBetweenLists)
{
    IntList a, b;
    fill(a, { 1, 2 });
    fill(b, { 7 });
    auto src = a.begin();
    auto dst = b.end();
    EXPECT_TRUE(IntList::moveBefore(dst, src));
    EXPECT_EQ(contents(a), (std::vector<int> { 2 }));
    EXPECT_EQ(contents(b), (std::vector<int> { 7, 1 }));
}

TEST(CircList, UnlinkRangeWrapsAlongTheRing)
{
    // [C, B) of A B C D is C D A; B is left as head.
    IntList l;
    fill(l, { 1, 2, 3, 4 });
    auto* c = at(l, 2).current();
    auto* b = at(l, 1).current();
    // The range runs 3, 4 and across the head to 1, so the head itself is taken out and the list
    // needs a new one.
    EXPECT_EQ(l.unlinkRange(c, b), 3);
    EXPECT_EQ(contents(l), (std::vector<int> { 2 }));
    std::vector<int> chain;
    auto* p = c;
    // The detached nodes are closed into a ring of their own, so the walk ends on coming back to
    // c. For the same reason c alone is enough to release all three below.
    do {
        chain.push_back(p->value);
        p = p->next;
    } while (p != c);
    EXPECT_EQ(chain, (std::vector<int> { 3, 4, 1 }));
    IntList::releaseChain(c);
    expectRing(l);
}

TEST(CircList, UnlinkRangeWholeRing)
{
    IntList l;
    fill(l, { 1, 2, 3 });
    auto* h = l.head();
    // A null end means up to the end of the list, which from the head is everything. Unlinking
    // frees nothing, so h is still valid and has to be released.
    EXPECT_EQ(l.unlinkRange(h, nullptr), 3);
    EXPECT_TRUE(l.isEmpty());
    IntList::releaseChain(h);
    EXPECT_EQ(l.unlinkRange(nullptr, nullptr), 0);
}

TEST(CircList, MoveRangeInsideItselfKeepsOrder)
{
    IntList l;
    fill(l, { 1, 2, 3, 4, 5 });
    // The range is 2 3 4 and the target, 3, lies inside it. Taking the range out first would
    // remove the very node it is to be put before, so this case must leave the order alone.
    auto from = at(l, 1), to = at(l, 4), here = at(l, 2);
    EXPECT_TRUE(IntList::moveRangeHere(here, from, to));
    EXPECT_EQ(contents(l), (std::vector<int> { 1, 2, 3, 4, 5 }));
    EXPECT_EQ(l.head()->value, 1);
    expectRing(l);
}

TEST(CircList, MoveRangeToOtherList)
{
    IntList a, b;
    fill(a, { 1, 2, 3, 4 });
    fill(b, { 9 });
    auto from = at(a, 1), to = at(a, 3), here = b.begin();
    // The range [2, 4) holds 2 and 3. They go before 9, the head of b, so 2 becomes its head, and
    // both counts change by two.
    EXPECT_TRUE(IntList::moveRangeHere(here, from, to));
    EXPECT_EQ(contents(a), (std::vector<int> { 1, 4 }));
    EXPECT_EQ(contents(b), (std::vector<int> { 2, 3, 9 }));
    EXPECT_EQ(b.count(), 3);
    EXPECT_EQ(a.count(), 2);
}

TEST(CircList, MoveHereReordersBySortedPositions)
{
    IntList l;
    fill(l, { 3, 1, 2 });
    std::vector<IntList::Iterator> pos;
    for (auto it = l.begin(); !it.atEnd(); it.next())
        pos.push_back(it);
    // Sorts the iterators by the values they point to; the list itself is untouched until
    // moveHere() relinks its nodes in that order. The target is the node holding 3, which is
    // itself among the nodes moved.
    std::sort(pos.begin(), pos.end(), [](const auto& x, const auto& y) { return *x < *y; });
    auto here = l.begin();
    IntList::moveHere(here, pos.data(), static_cast<int32_t>(pos.size()));
    EXPECT_EQ(contents(l), (std::vector<int> { 1, 2, 3 }));
    EXPECT_EQ(*here, 1);
    expectRing(l);
}

TEST(CircList, DistanceTo)
{
    IntList l;
    fill(l, { 1, 2, 3, 4 });
    // As a target the end lies one step past the last node, hence 4 steps from the head of four
    // nodes.
    EXPECT_EQ(l.begin().distanceTo(l.end()), 4);
    EXPECT_EQ(at(l, 1).distanceTo(at(l, 3)), 2);
    EXPECT_EQ(at(l, 3).distanceTo(at(l, 1)), 2); // along the ring
    // Starting from the end counts like starting from the head: two steps to index 2.
    EXPECT_EQ(l.end().distanceTo(at(l, 2)), 2);
}

TEST(CircList, EraseAndOwnedPayloads)
{
    struct Counted {
        explicit Counted(int* c)
            : counter(c)
        {
        }
        virtual ~Counted() { ++*counter; }
        virtual Counted* clone() const { return new Counted(counter); }
        int* counter;
    };
    int destroyed = 0;
    {
        CircList<std::unique_ptr<Counted>> l;
        l.append(std::make_unique<Counted>(&destroyed));
        l.append(std::make_unique<Counted>(&destroyed));
        // The clone shares the counter, so its destruction is the first one counted. The erased
        // node's payload makes two, and the node still in the list makes three when the list goes
        // out of scope.
        auto copy = cloneOwned(*l.begin());
        ASSERT_TRUE(copy);
        copy.reset();
        EXPECT_EQ(destroyed, 1);
        auto it = l.begin();
        EXPECT_TRUE(it.erase());
        EXPECT_EQ(destroyed, 2);
        auto end = l.end();
        EXPECT_FALSE(end.erase());
    }
    EXPECT_EQ(destroyed, 3);
}

TEST(CircList, ThreadPoolReusesReleasedNodeSelfLinked)
{
    PoolList l;
    fill(l, { 1, 2 });
    auto* released = l.head();
    auto it = l.begin();
    PoolList::releaseNode(it.unlink());
    auto* again = PoolList::newNode(5);
    // Relies on the pool handing out the node released last, so no other node may be released in
    // between. The links must be reset on reuse, because insert() takes a node together with the
    // chain it is linked to.
    EXPECT_EQ(again, released);
    EXPECT_EQ(again->next, again);
    EXPECT_EQ(again->prev, again);
    PoolList::releaseNode(again);
}

TEST(CircList, ChainInsertCountsItsNodesUnlessTold)
{
    // A chain handed over without its length must not leave the count at one.
    IntList src, dst;
    fill(src, { 1, 2, 3, 4 });
    fill(dst, { 9 });
    auto* first = at(src, 1).current();
    EXPECT_EQ(src.unlinkRange(first, at(src, 3).current()), 2); // 2 3
    auto pos = dst.begin();
    ASSERT_TRUE(pos.insert(first));
    EXPECT_EQ(dst.count(), 3);
    EXPECT_EQ(contents(dst), (std::vector<int> { 2, 3, 9 }));
    EXPECT_EQ(*pos, 2);
    expectRing(dst);
    expectRing(src);
    // The node form counts the same way; a single node counts one.
    auto* single = IntList::newNode(7);
    // A null position appends: 7 lands after 9 and the head stays 2.
    ASSERT_TRUE(dst.insert(single, nullptr));
    EXPECT_EQ(dst.count(), 4);
    EXPECT_EQ(contents(dst), (std::vector<int> { 2, 3, 9, 7 }));
    expectRing(dst);
}

namespace {

struct Cloneable {
    explicit Cloneable(int value)
        : v(value)
    {
    }
    virtual ~Cloneable() = default;
    virtual Cloneable* clone() const { return new Cloneable(v); }
    int v;
};

} // namespace

TEST(CircList, CopyRangeAlongTheRingIntoAnotherList)
{
    IntList src, dst;
    fill(src, { 1, 2, 3, 4 });
    fill(dst, { 8, 9 });
    // [3, 2) runs 3 4 1 across the head.
    auto here = at(dst, 1);
    // The copies go before 9, the target's old position, and the iterator then stands on the first
    // of them.
    EXPECT_EQ(IntList::copyRangeHere(here, at(src, 2), at(src, 1)), 3);
    EXPECT_EQ(contents(dst), (std::vector<int> { 8, 3, 4, 1, 9 }));
    EXPECT_EQ(*here, 3);
    EXPECT_EQ(contents(src), (std::vector<int> { 1, 2, 3, 4 }));
    expectRing(dst);
    // Up to the end of the source, and an empty range.
    auto tail = dst.end();
    EXPECT_EQ(IntList::copyRangeHere(tail, at(src, 2), src.end()), 2);
    EXPECT_EQ(contents(dst), (std::vector<int> { 8, 3, 4, 1, 9, 3, 4 }));
    auto none = dst.begin();
    // Equal bounds mean an empty range, not a full turn of the ring.
    EXPECT_EQ(IntList::copyRangeHere(none, at(src, 1), at(src, 1)), 0);
    EXPECT_EQ(dst.count(), 7);
    expectRing(dst);
    // Owned payloads are cloned.
    CircList<std::unique_ptr<Cloneable>> owned, copies;
    owned.append(std::make_unique<Cloneable>(5));
    auto pos = copies.end();
    // A unique_ptr cannot be copied, so the last argument supplies the way to duplicate each
    // payload.
    EXPECT_EQ(decltype(owned)::copyRangeHere(
                  pos, owned.begin(), owned.end(), [](const std::unique_ptr<Cloneable>& p) { return cloneOwned(p); }),
        1);
    ASSERT_TRUE(copies.head() && copies.head()->value);
    EXPECT_EQ(copies.head()->value->v, 5);
    EXPECT_NE(copies.head()->value.get(), owned.head()->value.get());
}

// Nodes cut from a maker's blocks and heap nodes live side by side in one list; each is freed on
// its own wherever it has gone, after the blocks are gone and on another thread, payload and all
// (the sanitizer build tells a node freed the wrong way).
TEST(CircList, BlockNodesAreFreedOnTheirOwnWhereverTheyGo)
{
    struct Counted {
        explicit Counted(int* c)
            : counter(c)
        {
        }
        ~Counted() { ++*counter; }
        int* counter;
    };
    using BlockList = CircList<std::unique_ptr<Counted>, CircListBlockAlloc>;
    int destroyed = 0;
    BlockList kept;
    BlockList moved;
    {
        detail::SmallBlocks blocks;
        BlockList made;
        for (int i = 0; i < 6; ++i) {
            // Positions 2 and 5 become heap nodes; 0, 1, 3 and 4 are cut from the blocks.
            if (i % 3 == 2)
                made.append(std::make_unique<Counted>(&destroyed));
            else
                made.appendIn(blocks, std::make_unique<Counted>(&destroyed));
        }
        expectRing(made);
        EXPECT_EQ(made.count(), 6);
        auto it = made.begin();
        EXPECT_TRUE(it.erase()); // a block node
        // After the first erase the iterator stands on node 1, so one step brings it to node 2,
        // the first heap node.
        it.next();
        EXPECT_TRUE(it.erase()); // a heap node
        EXPECT_EQ(destroyed, 2);
        // Nodes 1, 3, 4 and 5 are left. Node 1 goes to one list and the other three, two from
        // blocks and one from the heap, to another, so both lists outlive the blocks.
        BlockList::Node* n = made.head();
        made.unlink(n);
        moved.insert(n, nullptr, 1);
        kept = std::move(made);
    }
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(kept.count(), 3);
    // Joining at once lets the plain int counter be read below without a race; the three payloads
    // freed on the other thread bring it from 2 to 5.
    std::thread([&] { kept.clear(); }).join();
    EXPECT_EQ(destroyed, 5);
    moved.clear();
    EXPECT_EQ(destroyed, 6);
}

} // namespace circ_list_test
} // namespace
