// The shared list under the quote's items: values in order across the sizes where the tree
// grows a level, copies that never see each other's changes, a change that copies only its
// own path (the rest stays shared, which is what keeps an undo history small), erasing and
// iteration.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "workshop/quote/model/QuoteData.h"
#include "workshop/quote/model/SharedItemList.h"

namespace {
namespace shared_item_list_test {

using QuoteModule::QuoteItem;
using QuoteModule::QuoteItemHolder;
using QuoteModule::SharedItemList;

SharedItemList<int> numbers(int count)
{
    SharedItemList<int> list;
    for (int i = 0; i < count; ++i)
        list.push_back(i);
    return list;
}

class Sizes : public ::testing::TestWithParam<int> { };

// Around one leaf (16), one level of leaves (256) and two (4096).
INSTANTIATE_TEST_SUITE_P(SharedItemList, Sizes, ::testing::Values(0, 1, 15, 16, 17, 255, 256, 257, 4097));

TEST_P(Sizes, ValuesStayInOrderAndCopiesKeepTheirOwn)
{
    const int count = GetParam();
    SharedItemList<int> list = numbers(count);
    ASSERT_EQ(list.size(), static_cast<size_t>(count));
    EXPECT_EQ(list.empty(), count == 0);
    int expected = 0;
    for (const int value : list)
        EXPECT_EQ(value, expected++);
    EXPECT_EQ(expected, count);
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(std::as_const(list)[static_cast<size_t>(i)], i);

    // Every value changed in a copy, one more appended: the original sees none of it.
    SharedItemList<int> copy = list;
    EXPECT_TRUE(copy.sharesAllWith(list));
    for (int i = 0; i < count; ++i)
        copy[static_cast<size_t>(i)] = -i;
    copy.push_back(count);
    EXPECT_FALSE(copy.sharesAllWith(list));
    ASSERT_EQ(list.size(), static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(std::as_const(list)[static_cast<size_t>(i)], i);
        ASSERT_EQ(std::as_const(copy)[static_cast<size_t>(i)], -i);
    }
    EXPECT_EQ(copy.back(), count);

    // An append to the original leaves the copy's last value alone.
    list.push_back(1000);
    EXPECT_EQ(list.back(), 1000);
    EXPECT_EQ(copy.back(), count);
}

struct EraseRow {
    const char* name;
    int count;
    size_t at;
};

class Erase : public ::testing::TestWithParam<EraseRow> { };

TEST_P(Erase, TheRestMovesUpAndTheCopyKeepsItsValue)
{
    SharedItemList<int> list = numbers(GetParam().count);
    const SharedItemList<int> before = list;
    const size_t at = GetParam().at;
    const auto next = list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
    EXPECT_EQ(next.index(), at);
    ASSERT_EQ(list.size(), static_cast<size_t>(GetParam().count - 1));
    std::vector<int> expected;
    for (int i = 0; i < GetParam().count; ++i) {
        if (static_cast<size_t>(i) != at)
            expected.push_back(i);
    }
    EXPECT_EQ(list.toVector(), expected);
    EXPECT_EQ(before.size(), static_cast<size_t>(GetParam().count));
    EXPECT_EQ(before[at], static_cast<int>(at));
}

INSTANTIATE_TEST_SUITE_P(SharedItemList, Erase,
    ::testing::Values(EraseRow { "only", 1, 0 }, EraseRow { "first", 40, 0 }, EraseRow { "middle", 300, 150 },
        EraseRow { "last", 257, 256 }),
    [](const ::testing::TestParamInfo<EraseRow>& row) { return std::string(row.param.name); });

TEST(SharedItemList, AChangedItemCopiesOnlyItsPathAndItsItem)
{
    QuoteModule::QuoteData quote;
    for (int i = 0; i < 2000; ++i) {
        QuoteItem item(QuoteItem::User);
        item.quantity = i;
        quote.append(item);
    }
    QuoteModule::QuoteData edited = quote;
    edited.items[1234].write().quantity = -1;
    EXPECT_EQ(quote.items[1234]->quantity, 1234);
    EXPECT_EQ(edited.items[1234]->quantity, -1);
    // Every other item is the same object in both, and in the same leaf as far as it is not
    // the changed item's.
    size_t shared = 0;
    for (size_t i = 0; i < quote.items.size(); ++i)
        shared += quote.items[i].sameObject(edited.items[i]) ? 1 : 0;
    EXPECT_EQ(shared, 1999u);
    // Reading through a const list copies nothing.
    const QuoteModule::QuoteData& view = edited;
    QuoteModule::QuoteData again = edited;
    EXPECT_EQ(view.items[0]->quantity, 0);
    EXPECT_TRUE(again.items.sharesAllWith(edited.items));
}

} // namespace shared_item_list_test
} // namespace
