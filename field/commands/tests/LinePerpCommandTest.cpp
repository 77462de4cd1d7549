/*
 * Runs the perpendicular-line command on small drawings and checks the line, the prompts, the
 * refusals and the undo step. The first tap sets the start at a line's end and the second names
 * the element to meet at a right angle. If the start already lies on that element, the command
 * goes to step 2 and a third element decides where the line stops. Rows cover these paths, and a
 * separate test measures the angle itself on a slanted element.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "EditCommandSamples.h"
#include "commands/CommandLinePerp.h"

namespace {
namespace line_perp_command_test {

using namespace CommandTest;
using DrawingTest::line;

struct PerpRow {
    const char* name;
    // A function and not a value, so each test builds its own polys to hand to the model.
    std::function<Polys()> drawing;
    bool wall;
    std::vector<Ulv::Vec3> taps;
    // The box of the last tap (empty: none), the step and the undo depth afterwards.
    const char* box;
    int32_t step;
    // 0 when nothing may change, 1 when the line must be drawn. With 0 the ends below are not
    // looked at.
    int32_t steps;
    // The new line's ends when one was drawn.
    Ulv::Vec3 from;
    Ulv::Vec3 to;
};

class PerpRows : public ::testing::TestWithParam<PerpRow> { };

Polys endAndUpright()
{
    return polys(elems(line(0, 0, 100, 0)), elems(line(200, -50, 200, 50)));
}

// The horizontal line ends on the upright; a second upright stands 150 further.
Polys startOnUpright()
{
    Polys p = polys(elems(line(0, 0, 100, 0)), elems(line(100, -50, 100, 50)));
    p.push_back(elems(line(250, -50, 250, 50)));
    p.push_back(elems(line(0, 80, 90, 80)));
    return p;
}

Polys footBeyond()
{
    // From the start (140, 20) the foot on the line along y = 0 is (140, 0), past that line's end
    // at x = 100.
    return polys(elems(line(0, 0, 100, 0)), elems(line(140, 20, 160, 20)));
}

TEST_P(PerpRows, LineAtRightAnglesInOneStep)
{
    const PerpRow& row = GetParam();
    BeepHost host;
    DrawingRunner r;
    useDrawing(r, row.drawing());
    if (row.wall)
        addWall(r, elems(line(0, 0, 80, 0), line(80, 0, 80, 80)));
    CommandLinePerp command(&r.stack, host.services());
    r.start(command);
    EXPECT_EQ(r.message(), "Select the line start point");
    const QByteArray before = r.bytes();
    Seen box;
    // Each tap overwrites box, so only the box of the last tap is compared.
    for (const Ulv::Vec3& t : row.taps) {
        r.tap(t);
        box = r.takeBox();
    }
    EXPECT_EQ(box.title, row.box ? row.box : "");
    EXPECT_EQ(command.step(), row.step);
    EXPECT_EQ(host.beeps(), std::vector<Beep> {});
    if (row.steps == 0) {
        r.expectUntouched(before, 0);
        return;
    }
    const Ulv::Elem* drawn = findLine(*r.model, 0, row.from, row.to, 1e-9);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(r.message(), "Select the line start point");
    r.expectOneStep(before, 0);
}

// In the third-element rows the start (100, 0) lies on the upright at x = 100, so the new line
// runs along y = 0. It meets the upright at x = 250 in (250, 0) but never the line at y = 80,
// which is parallel to it. Most refusals keep the current step for another try, while a foot
// beyond the element goes back to step 0.
const PerpRow kPerpRows[] = {
    { "FromALineEndToAnUprightHundredAway", endAndUpright, false, { { 90, 0, 0 }, { 200, 30, 0 } }, nullptr, 0, 1,
        { 100, 0, 0 }, { 200, 0, 0 } },
    { "SameElementAsksForAThird", endAndUpright, false, { { 90, 0, 0 }, { 50, 0, 0 } }, nullptr, 2, 0, {}, {} },
    { "StartOnTheSecondAsksForAThird", startOnUpright, false, { { 90, 0, 0 }, { 100, 30, 0 } }, nullptr, 2, 0, {}, {} },
    { "ThirdElementEndsTheLine", startOnUpright, false, { { 90, 0, 0 }, { 100, 30, 0 }, { 250, 30, 0 } }, nullptr, 0, 1,
        { 100, 0, 0 }, { 250, 0, 0 } },
    { "ThirdTheSecondAgain", startOnUpright, false, { { 90, 0, 0 }, { 100, 30, 0 }, { 100, -30, 0 } }, "Same Element",
        2, 0, {}, {} },
    { "ThirdParallelNeverMet", startOnUpright, false, { { 90, 0, 0 }, { 100, 30, 0 }, { 40, 80, 0 } },
        "No Intersection", 2, 0, {}, {} },
    { "FootBeyondTheElementStartsOver", footBeyond, false, { { 142, 20, 0 }, { 50, 0, 0 } }, "Not Perpendicular", 0, 0,
        {}, {} },
    { "TwoPlanesRefused", endAndUpright, true, { { 90, 0, 0 }, { 40, 300, 0 } }, "Single Plane Only", 1, 0, {}, {} },
};

INSTANTIATE_TEST_SUITE_P(
    Rows, PerpRows, ::testing::ValuesIn(kPerpRows), [](const auto& row) { return std::string(row.param.name); });

TEST(LinePerpCommand, TheNewLineStandsAtNinetyDegrees)
{
    BeepHost host;
    DrawingRunner r;
    // A slanted second element: the foot is no round number.
    useDrawing(r, polys(elems(line(0, 0, 100, 0)), elems(line(150, -80, 260, 70))));
    CommandLinePerp command(&r.stack, host.services());
    r.start(command);
    r.tap({ 90, 0, 0 });
    r.tap({ 205, -5, 0 });
    ASSERT_EQ(r.depth(), 1);
    // The ends of the slanted element. The foot of (100, 0) on it is about (170.7, -51.8), between
    // the two.
    const Ulv::Vec3 a(150, -80, 0);
    const Ulv::Vec3 b(260, 70, 0);
    bool found = false;
    for (const Ulv::Elem* e : elementsOf(*r.model, 0)) {
        // Only the new line starts at (100, 0), since the drawn ones start at (0, 0) and (150,
        // -80).
        if (!e->isLine() || planDistance(e->getStartPnt(), { 100, 0, 0 }) > 1e-9)
            continue;
        const Ulv::Vec3 d = e->getEndPnt() - e->getStartPnt();
        const Ulv::Vec3 s = b - a;
        const double cosine = (d.x * s.x + d.y * s.y) / (std::hypot(d.x, d.y) * std::hypot(s.x, s.y));
        // The absolute value makes the result independent of the direction in which the element
        // runs.
        EXPECT_NEAR(std::acos(std::fabs(cosine)), M_PI / 2, 1e-9);
        found = true;
    }
    // Without this the test would pass even if the loop had measured no line at all.
    EXPECT_TRUE(found);
    // Zooming in the second step keeps the start point's mark.
    r.tap({ 90, 0, 0 });
    command.suspend();
    // Wipes the mark, so that finding it afterwards proves that resume has set it again.
    r.frame.clearHighlight();
    command.resume();
    EXPECT_TRUE(r.frame.m_showHover1);
}

} // namespace line_perp_command_test
} // namespace
