// Reading list entries on several threads: every entry read once, and a failure that is the
// one a loop in order would have met first.

#include "base/xml/XmlParallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {
namespace xml_parallel_test {

using namespace Tqn;

struct Row {
    const char* name;
    size_t count;
    size_t minPerThread;
    std::set<size_t> failing; // indexes whose read throws
};

class ParallelEntries : public ::testing::TestWithParam<Row> { };

// The index is carried in the text, so that which entry's failure arrived can be told apart.
[[noreturn]] void fail(size_t i)
{
    throw std::runtime_error(std::to_string(i));
}

TEST_P(ParallelEntries, ReadEachOnceOrRethrowTheLowestFailure)
{
    const Row& row = GetParam();
    std::unique_ptr<std::atomic<int>[]> reads(new std::atomic<int>[row.count]);
    for (size_t i = 0; i < row.count; ++i)
        reads[i] = 0;
    std::string thrown;
    try {
        xmlReadEntriesInParallel(row.count, row.minPerThread, [&](size_t i) {
            ++reads[i];
            if (row.failing.count(i) != 0)
                fail(i);
        });
    }
    catch (const std::runtime_error& e) {
        thrown = e.what();
    }
    const size_t firstFailure = row.failing.empty() ? row.count : *row.failing.begin();
    EXPECT_EQ(thrown, row.failing.empty() ? std::string() : std::to_string(firstFailure));
    for (size_t i = 0; i < row.count; ++i) {
        // Everything in front of the first failure was read, once; after it, at most once.
        if (i <= firstFailure)
            EXPECT_EQ(reads[i].load(), 1) << "entry " << i;
        else
            EXPECT_LE(reads[i].load(), 1) << "entry " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ParallelEntries,
    ::testing::Values(Row { "none", 0, 1, {} }, Row { "oneEntry", 1, 1, {} },
        Row { "fewerThanAThreadsShare", 15, 16, { 3, 7 } }, Row { "manyAllRead", 5000, 1, {} },
        Row { "firstOfManyFails", 5000, 1, { 0 } }, Row { "lastOfManyFails", 5000, 1, { 4999 } },
        Row { "lowestOfSeveralIsReported", 5000, 1, { 4000, 1234, 1235, 2003 } },
        Row { "everyEntryFails", 300, 1,
            [] {
                std::set<size_t> all;
                for (size_t i = 0; i < 300; ++i)
                    all.insert(i);
                return all;
            }() }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ParallelEntries, ExceptionsOfOtherKindsArriveAsThemselves)
{
    EXPECT_THROW(xmlReadEntriesInParallel(1000, 1,
                     [](size_t i) {
                         if (i == 600)
                             throw std::bad_alloc();
                     }),
        std::bad_alloc);
}

TEST(ParallelEntries, ShortListsStayOnTheCallingThread)
{
    EXPECT_EQ(xmlReadThreadCount(15, 16), 1u);
    EXPECT_EQ(xmlReadThreadCount(0, 0), 1u);
    const std::thread::id caller = std::this_thread::get_id();
    bool elsewhere = false;
    xmlReadEntriesInParallel(15, 16, [&](size_t) { elsewhere = elsewhere || std::this_thread::get_id() != caller; });
    EXPECT_FALSE(elsewhere);
}

TEST(ParallelEntries, LongListsAreSharedWhenTheMachineHasThreads)
{
    if (std::thread::hardware_concurrency() < 2)
        GTEST_SKIP() << "one hardware thread";
    EXPECT_GT(xmlReadThreadCount(1000, 16), 1u);
    EXPECT_LE(xmlReadThreadCount(1000, 16), 8u);
}

} // namespace xml_parallel_test
} // namespace
