/*
 * Checks the bound on a picture's decoded size, four bytes a pixel, through a table of sizes, and
 * that the process-wide Qt limit takes the programs' value.
 */
#include <gtest/gtest.h>

#include <QtGui/QImageReader>

#include <cstdint>
#include <limits>
#include <string>

#include "basegui/ImageLimits.h"

namespace {
namespace image_limits_test {

struct FitCase {
    std::string name;
    QSize size;
    int64_t bytes;
    bool fits;
};

class PictureFits : public testing::TestWithParam<FitCase> { };

TEST_P(PictureFits, AtFourBytesAPixel)
{
    EXPECT_EQ(Tqn::pictureFits(GetParam().size, GetParam().bytes), GetParam().fits);
}

constexpr int kMax = std::numeric_limits<int>::max();

// 8000 x 5000 is 40000000 pixels, so 160000000 bytes just suffice; one byte less divides down to
// 39999999 pixels and fails. The largest sides multiply to about 4.6e18, still within 64 bits.
INSTANTIATE_TEST_SUITE_P(Sizes, PictureFits,
    testing::Values(FitCase { "ExactlyTheBound", QSize(8000, 5000), 160000000, true },
        FitCase { "OneByteShort", QSize(8000, 5000), 159999999, false },
        FitCase { "FortyMegapixelsWithinTheProgramsLimit", QSize(8000, 5000), Tqn::kImageAllocationLimitBytes, true },
        FitCase { "LargestSidesDoNotOverflow", QSize(kMax, kMax), Tqn::kImageAllocationLimitBytes, false },
        FitCase { "NoWidth", QSize(0, 100), Tqn::kImageAllocationLimitBytes, false },
        FitCase { "Invalid", QSize(), Tqn::kImageAllocationLimitBytes, false },
        FitCase { "Negative", QSize(-5, 100), Tqn::kImageAllocationLimitBytes, false }),
    [](const testing::TestParamInfo<FitCase>& row) { return row.param.name; });

TEST(ImageAllocationLimit, IsSetForTheWholeProcess)
{
    // The limit belongs to the process, so the earlier value is put back for the tests that run
    // after this one.
    const int before = QImageReader::allocationLimit();
    Tqn::setImageAllocationLimit();
    EXPECT_EQ(QImageReader::allocationLimit(), Tqn::kImageAllocationLimitMiB);
    QImageReader::setAllocationLimit(before);
}

} // namespace image_limits_test
} // namespace
