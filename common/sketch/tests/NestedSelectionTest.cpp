// The editor's operations on selections: what each answers about emptiness, and how the
// flags follow a removal of items and a split of a part.

#include <gtest/gtest.h>

#include <vector>

#include "sketch/NestedSelection.h"

namespace {
namespace nested_selection_test {

using Tqn::NestedSelection;

TEST(NestedSelectionFlat, SetAnswersWhetherNoEntryIsLeft)
{
    NestedSelection<1> s;
    // The default on an index without entry changes nothing and answers "empty".
    EXPECT_TRUE(s.set(false, 4));
    EXPECT_TRUE(s.exceptions.empty());
    EXPECT_FALSE(s.set(true, 4));
    EXPECT_TRUE(s.get(4));
    EXPECT_FALSE(s.get(5));
    EXPECT_TRUE(s.set(false, 4));
    s.reset(true);
    EXPECT_FALSE(s.set(false, 2));
    s.clear();
    EXPECT_TRUE(s.all);
    EXPECT_TRUE(s.get(2));
}

TEST(NestedSelectionNested, PartsOfAWholeItemAndStates)
{
    NestedSelection<2> s;
    EXPECT_FALSE(s.setItem(true, 1));
    // A part of a wholly selected item reads the item's flag.
    EXPECT_TRUE(s.getPart(1, 7));
    EXPECT_EQ(s.itemState(1), 1);
    EXPECT_FALSE(s.setPart(false, 1, 2));
    EXPECT_EQ(s.partState(1, 2), 0);
    EXPECT_EQ(s.partState(1, 3), 1);
    EXPECT_EQ(s.itemState(1), 2);
    EXPECT_TRUE(s.hasPartExceptions(1));
    EXPECT_TRUE(s.itemFlag(1));
    // The default flag for an item removes it with all its parts.
    EXPECT_TRUE(s.setItem(false, 1));
    EXPECT_TRUE(s.items.empty());
    // The default flag on a part of an item without entry changes nothing.
    EXPECT_TRUE(s.setPart(false, 3, 0));
    EXPECT_TRUE(s.items.empty());
    EXPECT_FALSE(s.setPart(true, 3, 0));
    EXPECT_TRUE(s.setPart(false, 3, 0));
    EXPECT_TRUE(s.items.empty());
}

TEST(NestedSelectionNested, ClearKeepsTheDefault)
{
    NestedSelection<2> s(true);
    s.setPart(false, 0, 1);
    s.clear();
    EXPECT_TRUE(s.all);
    EXPECT_TRUE(s.items.empty());
    EXPECT_TRUE(s.getPart(0, 1));
}

TEST(NestedSelectionNested, RemovedItemsTakeTheirFlagsAlongAndLaterOnesMoveDown)
{
    NestedSelection<2> s;
    s.setItem(true, 0);
    s.setPart(true, 2, 1);
    s.setItem(true, 3);
    s.setPart(true, 5, 4);
    s.removeItems({ 1, 2, 4 });
    EXPECT_TRUE(s.itemFlag(0));
    // 3 became 1, 5 became 2; 2's part went with it.
    EXPECT_TRUE(s.itemFlag(1));
    EXPECT_TRUE(s.getPart(2, 4));
    EXPECT_FALSE(s.getPart(2, 1));
    EXPECT_EQ(s.items.size(), 3u);
}

TEST(NestedSelectionNested, SplitPartsCarryTheFlagAndLaterPartsShift)
{
    NestedSelection<2> s;
    s.setPart(true, 0, 1);
    s.setPart(true, 0, 3);
    s.insertParts(2, true, 0, 1); // part 1 became parts 1, 2, 3
    for (int32_t k : { 1, 2, 3, 5 })
        EXPECT_TRUE(s.getPart(0, k)) << k;
    for (int32_t k : { 0, 4, 6 })
        EXPECT_FALSE(s.getPart(0, k)) << k;
    // An unselected part of an item without entry leaves the map alone.
    s.insertParts(3, false, 9, 0);
    EXPECT_EQ(s.items.count(9), 0u);
    // Inside a wholly selected item, a split of a deselected part keeps it deselected.
    NestedSelection<2> whole;
    whole.setItem(true, 0);
    whole.setPart(false, 0, 2);
    whole.insertParts(1, false, 0, 2);
    EXPECT_FALSE(whole.getPart(0, 2));
    EXPECT_FALSE(whole.getPart(0, 3));
    EXPECT_TRUE(whole.getPart(0, 4));
    EXPECT_TRUE(whole.getPart(0, 1));
}

TEST(NestedSelectionNested, ASplitUnderSelectAllKeepsTheOtherPartsSelected)
{
    // Everything selected, one part of an item without entry deselected by a split: the
    // item's other parts keep the default, they are not dropped with a cleared item flag.
    NestedSelection<2> s(true);
    s.insertParts(1, false, 4, 2);
    EXPECT_TRUE(s.getPart(4, 0));
    EXPECT_TRUE(s.getPart(4, 1));
    EXPECT_FALSE(s.getPart(4, 2));
    EXPECT_FALSE(s.getPart(4, 3));
    EXPECT_TRUE(s.getPart(4, 4));
    EXPECT_TRUE(s.itemFlag(4));
}

} // namespace nested_selection_test
} // namespace
