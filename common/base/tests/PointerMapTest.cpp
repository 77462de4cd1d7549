// The writer's map of numbers by address: every key found with its value and no other, for
// keys laid out the ways a heap lays them out (neighbours, fixed strides up to large powers of
// two, scattered), across the growths of the table.

#include "base/persistence/PointerMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {
namespace pointer_map_test {

const void* address(uint64_t bits)
{
    return reinterpret_cast<const void*>(static_cast<uintptr_t>(bits));
}

struct Layout {
    const char* name;
    std::vector<uint64_t> keys;
};

std::vector<uint64_t> strided(uint64_t stride, int count)
{
    std::vector<uint64_t> keys;
    for (int i = 0; i < count; ++i)
        keys.push_back(0x7f0000000000ULL + stride * static_cast<uint64_t>(i + 1));
    return keys;
}

std::vector<uint64_t> scattered(int count)
{
    std::mt19937_64 random(7);
    std::vector<uint64_t> keys;
    for (int i = 0; i < count; ++i)
        keys.push_back((random() & 0x7ffffffffff0ULL) | 0x10ULL);
    return keys;
}

class PointerMapLayouts : public ::testing::TestWithParam<Layout> { };

TEST_P(PointerMapLayouts, FindsEveryKeyWithItsValueAndNothingElse)
{
    const std::vector<uint64_t>& keys = GetParam().keys;
    Ulv::detail::PointerMap<int32_t> map;
    for (size_t i = 0; i < keys.size(); ++i) {
        ASSERT_EQ(map.find(address(keys[i])), nullptr) << i;
        map.insert(address(keys[i]), static_cast<int32_t>(i));
    }
    EXPECT_EQ(map.size(), keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        const int32_t* value = map.find(address(keys[i]));
        ASSERT_NE(value, nullptr) << i;
        EXPECT_EQ(*value, static_cast<int32_t>(i));
        // Between two keys: a place no key was given.
        EXPECT_EQ(map.find(address(keys[i] + 8)), nullptr) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Heap, PointerMapLayouts,
    ::testing::Values(Layout { "Neighbours", strided(16, 50000) }, Layout { "ThreeWordStride", strided(48, 50000) },
        Layout { "PageStride", strided(4096, 50000) }, Layout { "MegabyteStride", strided(1 << 20, 50000) },
        Layout { "SixteenMegabyteStride", strided(1 << 24, 20000) }, Layout { "Scattered", scattered(50000) }),
    [](const ::testing::TestParamInfo<Layout>& row) { return std::string(row.param.name); });

TEST(PointerMap, ReservedRoomAndClearing)
{
    Ulv::detail::PointerMap<int32_t> map;
    EXPECT_EQ(map.find(address(0x1000)), nullptr);
    map.reserve(1000);
    for (int32_t i = 0; i < 3000; ++i)
        map.insert(address(0x1000 + 32 * static_cast<uint64_t>(i)), i);
    map.reserve(10); // never shrinks
    EXPECT_EQ(*map.find(address(0x1000 + 32 * 2999)), 2999);
    map.clear();
    EXPECT_EQ(map.size(), 0u);
    EXPECT_EQ(map.find(address(0x1000)), nullptr);
    map.insert(address(0x1000), 5);
    EXPECT_EQ(*map.find(address(0x1000)), 5);
}

} // namespace pointer_map_test
} // namespace
