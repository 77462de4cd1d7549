#pragma once
// Helpers of the sketch document tests. Points have no == (the kernel compares with a
// tolerance or says exactlyEqual), so exact checks go through these.

#include <vector>

#include "KernelTestSupport.h"

namespace TqnSketchTest {

inline ::testing::AssertionResult samePoints(const std::vector<Tqn::Point2D>& a, const std::vector<Tqn::Point2D>& b)
{
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << a.size() << " points instead of " << b.size();
    for (size_t i = 0; i < a.size(); ++i) {
        if (!Tqn::exactlyEqual(a[i], b[i]))
            return ::testing::AssertionFailure()
                << "point " << i << " is (" << a[i].x << ", " << a[i].y << ") not (" << b[i].x << ", " << b[i].y << ")";
    }
    return ::testing::AssertionSuccess();
}

} // namespace TqnSketchTest

#define EXPECT_POINT_EQ(a, e) EXPECT_TRUE(::TqnSketchTest::samePoints({ (a) }, { (e) }))
#define EXPECT_POINTS_EQ(a, e) EXPECT_TRUE(::TqnSketchTest::samePoints((a), (e)))
