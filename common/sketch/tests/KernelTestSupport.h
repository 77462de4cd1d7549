/*
 * Compares computed points with expected ones by straight-line distance and reports both points,
 * the gap and the tolerance on failure. The macro at the end picks the 2D or 3D overload from its
 * argument types; the rest names table rows and builds arcs.
 */
#pragma once
// Shared helpers of the curve kernel tests.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "sketch/Point.h"
#include "sketch/VariantCurve2D.h"
#include "testsupport/TestSupport.h"

namespace TqnKernelTest {

// Rows of TEST_P tables carry their own name.
struct RowName {
    // GoogleTest accepts only unique names of letters, digits and underscores, so row names must
    // keep to that.
    template <class ParamInfo> std::string operator()(const ParamInfo& info) const { return info.param.name; }
};

inline ::testing::AssertionResult pointNear(Tqn::Point2D actual, Tqn::Point2D expected, double tol)
{
    const double d = std::hypot(actual.x - expected.x, actual.y - expected.y);
    // A gap equal to tol passes; a NaN coordinate makes this comparison false and so fails.
    if (d <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is " << d << " from ("
                                         << expected.x << ", " << expected.y << "), tolerance " << tol;
}

inline ::testing::AssertionResult pointNear(Tqn::Point3D actual, Tqn::Point3D expected, double tol)
{
    const double d = (actual - expected).length();
    if (d <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is " << d
                                         << " from (" << expected.x << ", " << expected.y << ", " << expected.z
                                         << "), tolerance " << tol;
}

// The arc of radius r about c from angle a0 sweeping s.
inline Tqn::VariantCurve2D arcAt(Tqn::Point2D c, double r, double a0, double s)
{
    // The radius is passed only through the start point: c (0, 0), r 2, a0 0 starts at (2, 0).
    return Tqn::VariantCurve2D::arc({ c.x + r * std::cos(a0), c.y + r * std::sin(a0) }, c, s);
}

} // namespace TqnKernelTest

#define EXPECT_POINT_NEAR(a, e, tol) EXPECT_TRUE(::TqnKernelTest::pointNear((a), (e), (tol)))
