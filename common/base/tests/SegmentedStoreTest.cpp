// The reader's entry store: an index finds its entry across the segment edges, an entry never
// moves while more are appended, and clearing destroys every entry once and leaves the store
// ready for the next main object of a stream.

#include "base/persistence/SegmentedStore.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace {
namespace segmented_store_test {

using Ulv::detail::SegmentedStore;

struct Place {
    const char* name;
    size_t index;
    size_t segment;
    size_t offset;
};

class SegmentedStoreLocate : public ::testing::TestWithParam<Place> { };

TEST_P(SegmentedStoreLocate, FindsSegmentAndOffset)
{
    const auto [segment, offset] = SegmentedStore<int>::locate(GetParam().index);
    EXPECT_EQ(segment, GetParam().segment);
    EXPECT_EQ(offset, GetParam().offset);
}

INSTANTIATE_TEST_SUITE_P(Edges, SegmentedStoreLocate,
    ::testing::Values(Place { "first", 0, 0, 0 }, Place { "endOfFirst", 255, 0, 255 },
        Place { "startOfSecond", 256, 1, 0 }, Place { "endOfSecond", 767, 1, 511 }, Place { "startOfThird", 768, 2, 0 },
        Place { "millionth", 999999, 11, 999999 - 256 * 2047 },
        Place { "startOfTwentieth", 256 * ((size_t(1) << 19) - 1), 19, 0 }),
    [](const auto& row) { return std::string(row.param.name); });

// An entry that owns heap memory, so that a missed or repeated destruction shows under the
// sanitizers as well as in the count.
struct Entry {
    explicit Entry(int v)
        : value(std::make_unique<int>(v))
    {
        ++live;
    }
    Entry(Entry&& other) noexcept
        : value(std::move(other.value))
    {
        ++live;
    }
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;
    ~Entry() { --live; }
    std::unique_ptr<int> value;
    static inline int live = 0;
};

TEST(SegmentedStore, EntriesStayInPlaceWhileMoreAreAppended)
{
    Entry::live = 0;
    {
        SegmentedStore<Entry> store;
        EXPECT_TRUE(store.empty());
        std::vector<const Entry*> addresses;
        constexpr int kCount = 5000; // five segments, the last one partly filled
        for (int i = 0; i < kCount; ++i) {
            store.push_back(Entry(i));
            addresses.push_back(&store[store.size() - 1]);
        }
        ASSERT_EQ(store.size(), size_t(kCount));
        EXPECT_EQ(Entry::live, kCount);
        for (int i = 0; i < kCount; ++i) {
            ASSERT_EQ(&store[size_t(i)], addresses[size_t(i)]) << i;
            ASSERT_EQ(*store[size_t(i)].value, i) << i;
        }

        store.clear();
        EXPECT_EQ(Entry::live, 0);
        EXPECT_EQ(store.size(), 0u);
        // Reused after a clear, as for the next main object of a stream.
        for (int i = 0; i < 300; ++i)
            store.push_back(Entry(-i));
        EXPECT_EQ(*store[299].value, -299);
        EXPECT_EQ(Entry::live, 300);
    }
    // The destructor destroys what is left.
    EXPECT_EQ(Entry::live, 0);
}

// A walk from any entry on visits each later entry once, in order, across the segment edges,
// and none from an index at or past the end.
TEST(SegmentedStore, AWalkFromAnyEntryVisitsTheRestInOrder)
{
    SegmentedStore<size_t> store;
    const size_t size = 256 + 512 + 10;
    for (size_t i = 0; i < size; ++i)
        store.push_back(i * 3);
    for (const size_t first :
        { size_t(0), size_t(255), size_t(256), size_t(767), size_t(768), size - 1, size, size + 5 }) {
        SCOPED_TRACE(first);
        std::vector<size_t> seen;
        store.forEachFrom(first, [&](size_t& entry, size_t index) {
            EXPECT_EQ(entry, index * 3);
            seen.push_back(index);
        });
        ASSERT_EQ(seen.size(), first < size ? size - first : 0);
        for (size_t k = 0; k < seen.size(); ++k)
            EXPECT_EQ(seen[k], first + k);
    }
}

} // namespace segmented_store_test
} // namespace
