/*
 * Pins the stroke font's glyph data and the measurements built on it. A glyph is a list of points
 * whose x also tells whether the pen is lifted on the way there. Counts, widths and decoded
 * coordinates are checked first, then the text widths and stroke distances that depend on them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/text/StrokeFont.h"
#include "testsupport/TestSupport.h"

namespace {
namespace stroke_font_test {

using TqnSD::DimGlyph;
using TqnSD::StrokeFont;

TEST(StrokeFont, GlyphCountsAndWidths)
{
    struct Row {
        char16_t c;
        int32_t points;
        double width;
    };
    const Row rows[] = { { u'0', 21, 94 }, { u'1', 5, 62 }, { u'2', 17, 100 }, { u'3', 23, 100 }, { u'4', 4, 100 },
        { u'5', 17, 100 }, { u'6', 23, 100 }, { u'7', 3, 100 }, { u'8', 32, 100 }, { u'9', 23, 100 }, { u'-', 2, 100 },
        { u'.', 5, 36 }, { u'o', 24, 36 }, { u'/', 2, 50 }, { u'\'', 2, 36 }, { u'"', 4, 36 }, { u' ', 2, 80 },
        { u'R', 15, 80 }, { u'x', 5, 80 }, { u'r', 5, 80 }, { u'O', 5, 80 }, { u'\0', 5, 80 } };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(int(row.c)));
        const DimGlyph& g = StrokeFont::glyph(row.c);
        EXPECT_EQ(g.count, row.points);
        EXPECT_EQ(g.width, row.width);
        for (int32_t i = 0; i < g.count; ++i) {
            // A pen-up point is stored with a negative x, so this bound fails if x() returns the
            // stored value undecoded.
            EXPECT_GE(g.x(i), 0);
            EXPECT_LE(g.x(i), 100);
            EXPECT_GE(g.y(i), 0);
            EXPECT_LE(g.y(i), 110);
        }
    }
}

TEST(StrokeFont, EncodingOfPenUpMoves)
{
    // Points 3 and 4 form a second stroke: the pen lifts, moves to (0, 0) and draws to x = 62, the
    // glyph's full width.
    const DimGlyph& one = StrokeFont::glyph(u'1');
    EXPECT_FALSE(one.penUp(2));
    EXPECT_TRUE(one.penUp(3));
    EXPECT_EQ(one.x(3), 0); // -128 is a pen-up move to x = 0
    EXPECT_EQ(one.y(3), 0);
    EXPECT_EQ(one.x(4), 62);
    const DimGlyph& dot = StrokeFont::glyph(u'.');
    EXPECT_EQ(dot.x(0), dot.x(4));
    EXPECT_EQ(dot.y(0), dot.y(4));
}

TEST(StrokeFont, TextWidths)
{
    struct Row {
        const char* name;
        std::u16string text;
        double scale;
        double height;
        double spacing;
        double expected;
        double tol;
    };
    const double f = StrokeFont::DefaultSpacingFactor;
    // Glyph widths scale by height / 100, each adjacent pair adds spacing times half its summed
    // width, and the total is divided by scale. For "10" at scale 8: 12.48 + 0.3 * 0.5 * 156 *
    // 0.08 = 14.352, and 14.352 / 8 = 1.794.
    const Row rows[] = {
        { "R10.0 at scale 1", u"R10.0", 1, 8, f, 35.976, 5e-4 },
        { "R10.0 exact terms", u"R10.0", 1, 8, f,
            (80 + 62 + 94 + 36 + 94) * 0.08 + 0.2999999523162842 * 0.5 * (142 + 156 + 130 + 130) * 0.08, 1e-12 },
        { "10 at scale 8", u"10", 8, 8, 0.3, 1.794, 1e-9 },
        { "empty", u"", 1, 8, f, 0, 0 },
        { "scale below 1e-8", u"10", 1e-9, 8, f, 0, 0 },
        { "letter as box", u"A", 1, 100, f, 80, 1e-12 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TQN_EXPECT_NEAR(StrokeFont::textWidth(row.text, row.scale, row.height, row.spacing), row.expected, row.tol);
    }
    EXPECT_EQ(StrokeFont::DefaultSpacingFactor, 0.2999999523162842);
}

TEST(StrokeFont, DistanceToStrokes)
{
    const DimGlyph& minus = StrokeFont::glyph(u'-');
    TQN_EXPECT_NEAR(StrokeFont::distanceToStrokes(minus, 50, 60), 10.0, 1e-12);
    TQN_EXPECT_NEAR(StrokeFont::distanceToStrokes(minus, -3, 54), 5.0, 1e-12);
    // (20, 0) lies on the base stroke of the "1", which starts after a pen-up move.
    const DimGlyph& one = StrokeFont::glyph(u'1');
    TQN_EXPECT_NEAR(StrokeFont::distanceToStrokes(one, 20, 0), 0.0, 1e-12);
    // The blank is two pen-up points: nothing is drawn between them, so the
    // distance is to the nearer point.
    const DimGlyph& blank = StrokeFont::glyph(u' ');
    TQN_EXPECT_NEAR(StrokeFont::distanceToStrokes(blank, 40, 50), std::hypot(40.0, 40.0), 1e-9);
}

} // namespace stroke_font_test
} // namespace
