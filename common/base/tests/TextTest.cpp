// Wide and narrow text helpers, the bucket hash and step rounding.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/Exceptions.h"
#include "base/text/Text.h"

namespace {
namespace text_test {

namespace {

// The results go into unique_ptr arrays, so wcsdup and strdup must allocate with new[] to match
// the delete[] that frees them.
TEST(TextHelpers, CopiesOwnTheirCharacters)
{
    std::unique_ptr<char16_t[]> empty(Ulv::wcsdup(u""));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty[0], 0);
    EXPECT_EQ(Ulv::wcsdup(static_cast<const char16_t*>(nullptr)), nullptr);
    EXPECT_EQ(Ulv::wcsdup(nullptr, 3), nullptr) << "no characters to copy from null";
    // The count cuts the copy after two units. Building a u16string from the bare pointer also
    // proves the terminator, because it reads up to the first zero.
    std::unique_ptr<char16_t[]> prefix(Ulv::wcsdup(u"abc", 2));
    EXPECT_EQ(std::u16string(prefix.get()), u"ab");
    // A counted copy must not stop at a zero inside the data: all three units arrive and the
    // terminator lands at index 3.
    const char16_t withZero[] = { u'a', 0, u'b' };
    std::unique_ptr<char16_t[]> counted(Ulv::wcsdup(withZero, 3));
    EXPECT_EQ(counted[2], u'b');
    EXPECT_EQ(counted[3], 0);
    std::unique_ptr<char[]> narrow(Ulv::strdup("abc"));
    EXPECT_STREQ(narrow.get(), "abc");
    EXPECT_EQ(Ulv::strdup(nullptr), nullptr);
}

struct CompareRow {
    // Becomes the test's name suffix through the lambda in the table, so it has to be unique there
    // and made of letters, digits or underscores.
    const char* name;
    const char16_t* a;
    const char16_t* b;
    int exact;
    int folded;
};

class TextCompare : public ::testing::TestWithParam<CompareRow> { };

TEST_P(TextCompare, ExactAndCaseFolded)
{
    const CompareRow& r = GetParam();
    EXPECT_EQ(Ulv::compareWide(r.a, r.b), r.exact);
    // Swapping the arguments must flip the sign exactly, so results are pinned to -1, 0 and 1
    // rather than to any negative or positive number.
    EXPECT_EQ(Ulv::compareWide(r.b, r.a), -r.exact);
    EXPECT_EQ(Ulv::wcsCompare(r.a, r.b), r.folded);
}

// U+FFFF read as a signed 16-bit number would be -1 and sort before 'a'; the row requires the
// unsigned order. "ABC" precedes "abc" exactly (65 against 97) but equals it once case is folded.
INSTANTIATE_TEST_SUITE_P(Rows, TextCompare,
    ::testing::Values(CompareRow { "NullBeforeEmpty", nullptr, u"", -1, -1 },
        CompareRow { "TwoNulls", nullptr, nullptr, 0, 0 }, CompareRow { "PrefixFirst", u"ab", u"abc", -1, -1 },
        CompareRow { "CaseOnly", u"ABC", u"abc", -1, 0 }, CompareRow { "UnsignedUnits", u"a", u"\uFFFF", -1, -1 },
        CompareRow { "Equal", u"x\u00E9", u"x\u00E9", 0, 0 }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(TextHelpers, NarrowCompareIsUnsigned)
{
    // Byte 0xff is 255 unsigned but -1 as a signed char, which would put it before 'a' (97).
    EXPECT_EQ(Ulv::compareNarrow("a", "\xff"), -1);
    EXPECT_EQ(Ulv::compareNarrow(nullptr, ""), -1);
}

TEST(TextHelpers, HashIsUnsignedAndKeepsTheBuckets)
{
    EXPECT_EQ(Ulv::hashName(nullptr), 0u);
    // One step of the hash from 0: (0 ^ 65) * 2 = 130.
    EXPECT_EQ(Ulv::hashName("A"), 130u);
    // A long name overflows a signed 32-bit hash; the unsigned one wraps without fault
    // and gives the bucket the signed arithmetic gave on the original platform.
    const char* name = "dravik.tracelon8.MsrDataModelSummaryWithAVeryLongName";
    // Replays the signed hash as the reference. The doubling is done in uint32_t, where overflow
    // wraps, since overflowing a signed int is undefined.
    int64_t h = 0;
    for (const char* p = name; *p; ++p)
        h = static_cast<int32_t>(static_cast<uint32_t>((static_cast<int32_t>(h) ^ static_cast<signed char>(*p)) * 2u));
    const int32_t signedHash = static_cast<int32_t>(h);
    int32_t bucket = signedHash % 128;
    // The remainder takes the dividend's sign in C++, so -5 % 128 is -5 and becomes bucket 123.
    // The unsigned hash gives the same, as 128 divides 2^32.
    if (bucket < 0)
        bucket += 128;
    EXPECT_EQ(static_cast<int32_t>(Ulv::hashName(name) % 128u), bucket);
    // 0xe9 counts as signed char -23, so the result is -46 wrapped to 4294967250; taking the byte
    // as 233 would give 466.
    EXPECT_EQ(Ulv::hashName("\xe9"), static_cast<uint32_t>(-23 * 2));
}

struct RoundRow {
    const char* name;
    double v, s, expected;
};

class TextRound : public ::testing::TestWithParam<RoundRow> { };

TEST_P(TextRound, ToStep)
{
    EXPECT_EQ(Ulv::roundToStep(GetParam().v, GetParam().s), GetParam().expected);
}

// Exact halves go towards zero: 2.5 becomes 2 and -2.5 becomes -2. Only the size of the step
// counts, so 7 with step -5 gives 5. With 1e20 and 1e-5 the quotient is 1e25, beyond any 64-bit
// integer, and the value must come back unchanged.
INSTANTIATE_TEST_SUITE_P(Rows, TextRound,
    ::testing::Values(RoundRow { "HalfDown", 2.5, 1, 2 }, RoundRow { "NegativeHalfTowardsZero", -2.5, 1, -2 },
        RoundRow { "Up", 2.6, 1, 3 }, RoundRow { "NegativeStep", 7, -5, 5 },
        RoundRow { "HugeUnchanged", 1e20, 1e-5, 1e20 }, RoundRow { "ZeroStep", 0, 0, 0 }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(TextHelpers, GrowWideBufferKeepsThePrefix)
{
    auto* b = new char16_t[3] { u'a', u'b', u'c' };
    // The returned pointer replaces b, since growing can move the characters to a new block; the
    // old pointer must not be used afterwards.
    b = Ulv::growWideBuffer(b, 3, 10);
    EXPECT_EQ(b[2], u'c');
    // Asks for less than the 10 units already there; the call must still return a buffer that
    // keeps its first character.
    b = Ulv::growWideBuffer(b, 10, 1);
    EXPECT_EQ(b[0], u'a');
    delete[] b;
}

} // namespace

} // namespace text_test
} // namespace
