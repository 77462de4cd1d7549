/*
 * Checks when a box placed by a transformation overlaps an upright box, with a tolerance of 0.001,
 * and when a placed box counts as valid. Touching edges overlap, and a box whose minimum exceeds
 * its maximum in x or y overlaps nothing.
 */
#include "KernelTestSupport.h"
#include "sketch/TransformedBox2D.h"

#include <numbers>

namespace {
namespace transformed_box_test {

using namespace Tqn;
using TqnKernelTest::RowName;

namespace {

struct BoxRow {
    std::string name;
    BoundingBox2D source;
    Transformation2D placement;
    BoundingBox2D other;
    bool overlaps;
};
class TransformedBoxOverlap : public ::testing::TestWithParam<BoxRow> { };
TEST_P(TransformedBoxOverlap, Rows)
{
    const BoxRow& r = GetParam();
    EXPECT_EQ(TransformedBox2D(r.source, r.placement).overlaps(r.other, 0.001), r.overlaps);
}
// In the two rows with a small box inside a large one no edges cross, so containment must be found
// in either direction. In EdgesCross no corner of either box lies in the other, so corner tests
// alone would miss it.
INSTANTIATE_TEST_SUITE_P(Rows, TransformedBoxOverlap,
    ::testing::Values(BoxRow { "SharedEdgeTouches", { 0, 0, 10, 10 }, {}, { 10, 0, 20, 10 }, true },
        BoxRow { "GapAboveTolerance", { 0, 0, 10, 10 }, {}, { 10.002, 0, 20, 10 }, false },
        BoxRow {
            "SmallInsideLargeRotated", { -50, -50, 50, 50 }, rotationAbout(0.5, { 0, 0 }), { -1, -1, 1, 1 }, true },
        BoxRow {
            "SmallOutsideRotated", { -50, -50, 50, 50 }, rotationAbout(0.5, { 0, 0 }), { 100, 100, 101, 101 }, false },
        BoxRow {
            "SmallPlacedInsideLargeBox", { 0, 0, 1, 1 }, rotationAbout(0.3, { 0, 0 }), { -10, -10, 10, 10 }, true },
        BoxRow { "EdgesCross", { 0, 0, 10, 2 }, rotationAbout(std::numbers::pi / 4, { 5, 1 }), { 4, -3, 6, 5 }, true },
        BoxRow { "InvertedXSource", { 10, 0, 0, 10 }, {}, { -100, -100, 100, 100 }, false },
        // The validity test looked at x only; an inverted y range placed a box of garbage.
        BoxRow { "InvertedYSource", { 0, 10, 10, 0 }, {}, { 2, 2, 8, 8 }, false },
        BoxRow { "EmptyOtherBox", { 0, 0, 10, 10 }, {}, {}, false }),
    RowName());

TEST(TransformedBox2D, HorizontalEdgesHaveNoSlope)
{
    const TransformedBox2D b({ 0, 0, 10, 5 }, {});
    // NaN compares unequal even to itself, so std::isnan is needed and not an equality check.
    EXPECT_TRUE(std::isnan(b.s1));
    EXPECT_TRUE(std::isnan(b.s3));
    EXPECT_DOUBLE_EQ(b.s0, 0.0);
    EXPECT_TRUE(b.valid);
    EXPECT_FALSE(TransformedBox2D({ 0, 0, -1, 5 }, {}).valid);
    EXPECT_FALSE(TransformedBox2D({ 0, 6, 1, 5 }, {}).valid);
}

} // namespace

} // namespace transformed_box_test
} // namespace
