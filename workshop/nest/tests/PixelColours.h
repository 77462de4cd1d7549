#pragma once
// Colours read back from painted pixels, for the Nest tests that check what a view shows.

#include <cmath>
#include <cstdlib>

#include <QtGui/QColor>

#include <gtest/gtest.h>

namespace NestPixels {

// Colour channels within a few steps of antialiasing and rounding.
inline ::testing::AssertionResult near(QColor actual, QColor expected, int tolerance = 4)
{
    if (std::abs(actual.red() - expected.red()) <= tolerance && std::abs(actual.green() - expected.green()) <= tolerance
        && std::abs(actual.blue() - expected.blue()) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << actual.name().toStdString() << ", expected "
                                         << expected.name().toStdString();
}

// The colour alpha of over base.
inline QColor over(QColor colour, double alpha, QColor base)
{
    const auto mix = [&](int c, int b) { return static_cast<int>(std::lround(c * alpha + b * (1 - alpha))); };
    return QColor(mix(colour.red(), base.red()), mix(colour.green(), base.green()), mix(colour.blue(), base.blue()));
}

inline QColor overWhite(QColor colour, double alpha)
{
    return over(colour, alpha, Qt::white);
}

} // namespace NestPixels
