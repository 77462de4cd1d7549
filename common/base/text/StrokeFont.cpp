#include "base/text/StrokeFont.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace TqnSD {

namespace {

// A pen-up move to x = 0 (a negative zero does not exist in a byte).
constexpr int8_t U0 = -128;

constexpr int8_t kZero[][2] = { { 38, 0 }, { 56, 0 }, { 69, 3 }, { 82, 12 }, { 88, 22 }, { 94, 38 }, { 94, 62 },
    { 88, 78 }, { 82, 88 }, { 69, 97 }, { 56, 100 }, { 38, 100 }, { 25, 97 }, { 12, 88 }, { 6, 78 }, { 0, 62 },
    { 0, 38 }, { 6, 22 }, { 12, 12 }, { 25, 3 }, { 38, 0 } };
constexpr int8_t kOne[][2] = { { 0, 62 }, { 37, 100 }, { 37, 0 }, { U0, 0 }, { 62, 0 } };
constexpr int8_t kTwo[][2]
    = { { 0, 81 }, { 6, 91 }, { 19, 97 }, { 34, 100 }, { 63, 100 }, { 78, 97 }, { 91, 91 }, { 97, 81 }, { 97, 62 },
          { 91, 53 }, { 78, 47 }, { 29, 40 }, { 15, 37 }, { 6, 31 }, { 0, 22 }, { 0, 0 }, { 100, 0 } };
constexpr int8_t kThree[][2] = { { 0, 12 }, { 12, 3 }, { 30, 0 }, { 70, 0 }, { 88, 3 }, { 97, 9 }, { 100, 19 },
    { 100, 35 }, { 97, 44 }, { 88, 50 }, { 69, 53 }, { 34, 53 }, { -3, 88 }, { 15, 97 }, { 28, 100 }, { 69, 100 },
    { 84, 97 }, { 94, 91 }, { 97, 81 }, { 97, 72 }, { 94, 62 }, { 84, 56 }, { 69, 53 } };
constexpr int8_t kFour[][2] = { { 87, 0 }, { 87, 100 }, { 0, 25 }, { 100, 25 } };
constexpr int8_t kFive[][2] = { { 0, 16 }, { 3, 9 }, { 12, 3 }, { 28, 0 }, { 72, 0 }, { 88, 3 }, { 97, 9 }, { 100, 21 },
    { 100, 45 }, { 97, 57 }, { 88, 63 }, { 72, 66 }, { 28, 66 }, { 12, 63 }, { 0, 50 }, { 0, 100 }, { 97, 100 } };
constexpr int8_t kSix[][2] = { { 0, 41 }, { 6, 50 }, { 15, 56 }, { 31, 59 }, { 69, 59 }, { 85, 56 }, { 94, 50 },
    { 100, 41 }, { 100, 18 }, { 94, 9 }, { 85, 3 }, { 69, 0 }, { 31, 0 }, { 15, 3 }, { 6, 9 }, { 0, 25 }, { 0, 75 },
    { 6, 91 }, { 15, 97 }, { 31, 100 }, { 72, 100 }, { 87, 97 }, { 97, 91 } };
constexpr int8_t kSeven[][2] = { { 0, 100 }, { 100, 100 }, { 25, 0 } };
constexpr int8_t kEight[][2] = { { 31, 53 }, { 12, 50 }, { 3, 44 }, { 0, 35 }, { 0, 18 }, { 3, 9 }, { 12, 3 },
    { 31, 0 }, { 69, 0 }, { 88, 3 }, { 97, 9 }, { 100, 18 }, { 100, 35 }, { 97, 44 }, { 88, 50 }, { 69, 53 },
    { 31, 53 }, { 15, 56 }, { 6, 62 }, { 3, 72 }, { 3, 81 }, { 6, 91 }, { 15, 97 }, { 31, 100 }, { 69, 100 },
    { 85, 97 }, { 94, 91 }, { 97, 81 }, { 97, 72 }, { 94, 62 }, { 85, 56 }, { 69, 53 } };
constexpr int8_t kNine[][2] = { { 3, 9 }, { 12, 3 }, { 28, 0 }, { 69, 0 }, { 85, 3 }, { 94, 9 }, { 100, 25 },
    { 100, 75 }, { 94, 91 }, { 85, 97 }, { 69, 100 }, { 31, 100 }, { 15, 97 }, { 6, 91 }, { 0, 81 }, { 0, 59 },
    { 6, 50 }, { 15, 44 }, { 31, 41 }, { 69, 41 }, { 85, 44 }, { 94, 50 }, { 100, 59 } };
constexpr int8_t kMinus[][2] = { { 0, 50 }, { 100, 50 } };
constexpr int8_t kDot[][2] = { { 7, 0 }, { 29, 0 }, { 29, 20 }, { 7, 20 }, { 7, 0 } };
constexpr int8_t kDegree[][2] = { { 17, 107 }, { 7, 107 }, { -7, 75 }, { 17, 75 }, { -1, 84 }, { 3, 79 }, { 7, 75 },
    { -17, 75 }, { 21, 79 }, { 23, 84 }, { -23, 98 }, { 21, 103 }, { 17, 107 }, { -7, 107 }, { 3, 103 }, { 1, 98 },
    { U0, 91 }, { 1, 84 }, { U0, 91 }, { 1, 98 }, { -23, 98 }, { 24, 91 }, { -24, 91 }, { 23, 84 } };
constexpr int8_t kSlash[][2] = { { 20, 10 }, { 70, 90 } };
constexpr int8_t kFeet[][2] = { { 35, 70 }, { 35, 100 } };
constexpr int8_t kInches[][2] = { { 25, 70 }, { 25, 100 }, { -45, 70 }, { 45, 100 } };
constexpr int8_t kBlank[][2] = { { 0, 10 }, { -80, 90 } };
constexpr int8_t kR[][2] = { { 0, 0 }, { 0, 100 }, { 50, 100 }, { 65, 97 }, { 72, 92 }, { 78, 85 }, { 80, 80 },
    { 80, 70 }, { 78, 65 }, { 72, 58 }, { 65, 53 }, { 50, 50 }, { 0, 50 }, { 50, 50 }, { 80, 0 } };
constexpr int8_t kBox[][2] = { { 0, 10 }, { 0, 90 }, { 80, 90 }, { 80, 10 }, { 0, 10 } };

template <size_t N> DimGlyph make(const int8_t (&points)[N][2])
{
    DimGlyph g;
    g.points = points;
    g.count = static_cast<int32_t>(N);
    int32_t lo = std::numeric_limits<int32_t>::max();
    int32_t hi = std::numeric_limits<int32_t>::min();
    for (int32_t i = 0; i < g.count; ++i) {
        lo = std::min(lo, g.x(i));
        hi = std::max(hi, g.x(i));
    }
    g.width = std::max(36.0, static_cast<double>(hi - lo));
    return g;
}

struct Table {
    DimGlyph glyphs[StrokeFont::GlyphCount];
    Table()
        : glyphs { make(kZero), make(kOne), make(kTwo), make(kThree), make(kFour), make(kFive), make(kSix),
            make(kSeven), make(kEight), make(kNine), make(kMinus), make(kDot), make(kDegree), make(kSlash), make(kFeet),
            make(kInches), make(kBlank), make(kR), make(kBox) }
    {
    }
};

const Table& table()
{
    static const Table t;
    return t;
}

double segmentDistance(double ax, double ay, double bx, double by, double px, double py)
{
    const double dx = bx - ax;
    const double dy = by - ay;
    const double len2 = dx * dx + dy * dy;
    double t = 0.0;
    if (len2 > 0.0)
        t = std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0, 1.0);
    return std::hypot(ax + t * dx - px, ay + t * dy - py);
}

} // namespace

int32_t DimGlyph::x(int32_t i) const
{
    const int32_t v = points[i][0];
    if (v == -128)
        return 0;
    return v < 0 ? -v : v;
}

const DimGlyph& StrokeFont::glyphAt(int32_t index)
{
    if (index < 0 || index >= GlyphCount)
        index = GlyphCount - 1;
    return table().glyphs[index];
}

const DimGlyph& StrokeFont::glyph(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return glyphAt(c - u'0');
    switch (c) {
    case u'-':
        return glyphAt(10);
    case u'.':
        return glyphAt(11);
    case u'o':
        return glyphAt(12);
    case u'/':
        return glyphAt(13);
    case u'\'':
        return glyphAt(14);
    case u'"':
        return glyphAt(15);
    case u' ':
        return glyphAt(16);
    case u'R':
        return glyphAt(17);
    default:
        return glyphAt(18);
    }
}

double StrokeFont::textWidth(std::u16string_view text, double scale, double textHeight, double spacingFactor)
{
    if (text.empty() || !(scale >= 1e-8))
        return 0.0;
    const double h = textHeight / scale;
    double total = 0.0;
    double previous = 0.0;
    for (size_t i = 0; i < text.size(); ++i) {
        const double w = glyph(text[i]).width / 100.0 * h;
        total += w;
        if (i > 0)
            total += spacingFactor * 0.5 * (previous + w);
        previous = w;
    }
    return total;
}

double StrokeFont::distanceToStrokes(const DimGlyph& g, double px, double py)
{
    if (g.count <= 0)
        return -1.0;
    double best = std::hypot(g.x(0) - px, g.y(0) - py);
    for (int32_t i = 1; i < g.count; ++i) {
        if (g.penUp(i)) {
            best = std::min(best, std::hypot(g.x(i) - px, g.y(i) - py));
            continue;
        }
        best = std::min(best, segmentDistance(g.x(i - 1), g.y(i - 1), g.x(i), g.y(i), px, py));
    }
    return best;
}

} // namespace TqnSD
