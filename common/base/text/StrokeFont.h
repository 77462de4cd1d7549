#pragma once

// The built-in stroke font in which the measurement model measures, draws and
// picks short labels (dimension values, radius and angle texts). Glyph
// coordinates are hundredths of the text height, y upwards from the baseline.
// A point with a negative x is reached with the pen up at x = -x; -128 stands
// for a pen-up move to x = 0.

#include <cstdint>
#include <string_view>

namespace TqnSD {

struct DimGlyph {
    // max x - min x over the points (pen-up points by their positive x), at least 36.
    double width = 0.0;
    const int8_t (*points)[2] = nullptr;
    int32_t count = 0;

    // Position of point i (pen-up marks removed) and whether it is reached with the pen up.
    int32_t x(int32_t i) const;
    int32_t y(int32_t i) const { return points[i][1]; }
    bool penUp(int32_t i) const { return points[i][0] < 0; }
};

class StrokeFont {
public:
    // The spacing factor the dimension style's single-precision character
    // spacing 1.3 gives: 1.3f - 1 in double precision, 0.2999999523162842.
    static constexpr double DefaultSpacingFactor = static_cast<double>(1.3f) - 1.0;
    static constexpr double DefaultTextHeight = 8.0;
    static constexpr int32_t GlyphCount = 19;

    // The glyph of a character; characters without one of their own get the
    // box glyph.
    static const DimGlyph& glyph(char16_t c);
    // The nineteen glyphs: ten digits, "-", ".", "o", "/", "'", double quote,
    // blank, "R" and the box.
    static const DimGlyph& glyphAt(int32_t index);

    // Width of a text written with height textHeight / scale: the glyph widths
    // plus spacingFactor * half the sum of each pair of neighbours. 0 for an
    // empty text or a scale below 1e-8.
    static double textWidth(std::u16string_view text, double scale, double textHeight = DefaultTextHeight,
        double spacingFactor = DefaultSpacingFactor);

    // Distance, in glyph units, from (px, py) to the pen-down strokes of a
    // glyph (to its single point when it has no stroke); -1 for a glyph
    // without points.
    static double distanceToStrokes(const DimGlyph& g, double px, double py);
};

} // namespace TqnSD
