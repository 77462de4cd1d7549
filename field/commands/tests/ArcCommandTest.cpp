/*
 * Taps the corners of sample squares to choose arc points, applies them, and checks the curve that
 * the command adds to layer 0. The order of taps carries meaning: the start comes first, the end
 * second, and later taps add points between, while tapping the start twice in a row at the
 * beginning makes a circle. A fitted centre is compared both with circumcentre and with a numpy
 * oracle. Other tests cover repeated taps, too few points, and how often the preview fit is
 * computed.
 */
#include <gtest/gtest.h>

#include <QtWidgets/QCheckBox>

#include <cmath>

#include "DrawingRunner.h"
#include "base/geometry/ElemArc.h"
#include "commands/CommandArc.h"

namespace {
namespace arc_command_test {

using namespace CommandTest;

// Taps that snap to the vertices of the first square and to the second square's first corner.
const Ulv::Vec3 kAt00(5, 0, 0);
// These taps lie 5 units away from their vertex, so the snapped point and not the tapped one must
// enter the fit: (100, 5) stands for (100, 0).
const Ulv::Vec3 kAt100_0(100, 5, 0);
const Ulv::Vec3 kAt100_100(95, 100, 0);
const Ulv::Vec3 kAt0_100(0, 95, 0);
const Ulv::Vec3 kAt200_0(205, 0, 0);

// The circle through three points, by the perpendicular bisectors: the oracle of the fits.
bool circumcentre(const Ulv::Vec2& a, const Ulv::Vec2& b, const Ulv::Vec2& c, Ulv::Vec2& out)
{
    // Zero when the points lie on one line, and then out is left alone. For (0, 0), (100, 100),
    // (100, 0) it is 2 * (100 * 0 + 100 * -100) = -20000, and the quotients below give (50, 50).
    const double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
    if (std::fabs(d) < 1e-12)
        return false;
    const double a2 = a.x * a.x + a.y * a.y;
    const double b2 = b.x * b.x + b.y * b.y;
    const double c2 = c.x * c.x + c.y * c.y;
    out = Ulv::Vec2((a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
        (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d);
    return true;
}

// First circle or arc in layer 0, or null. It finds the command's result only as long as the
// sample holds no such curve of its own.
const Ulv::Elem* findCurve(TqnSD::MsrDataModel& m, bool circle)
{
    for (const Ulv::Elem* e : elementsOf(m, 0))
        if (circle ? e->isCircle() : e->isArc())
            return e;
    return nullptr;
}

struct ArcRow {
    const char* name;
    std::vector<Ulv::Vec3> taps;
    bool closed;
    // Three of the snapped points the result must pass through (the oracle's input).
    Ulv::Vec2 a, b, c;
    // Null where a fit is expected; a row with text here leaves a, b and c unused.
    const char* refusal;
};

class ArcRows : public ::testing::TestWithParam<ArcRow> { };

TEST_P(ArcRows, ApplyFitsTheCurveThroughTheTappedPointsInOneStep)
{
    const ArcRow& row = GetParam();
    BeepHost host;
    DrawingRunner r;
    CommandArc command(&r.stack, host.services());
    r.start(command);
    EXPECT_EQ(r.message(), "Select start point for the arc");
    EXPECT_FALSE(r.panel.form().pushButton->isEnabled());
    const QByteArray before = r.bytes();
    for (const Ulv::Vec3& t : row.taps)
        r.tap(t);
    EXPECT_EQ(command.isClosed(), row.closed);
    EXPECT_TRUE(r.panel.form().pushButton->isEnabled());
    EXPECT_EQ(r.message(), "Select the points for the arc");
    r.clickButton();
    const Seen box = r.takeBox();
    // Applying empties the selection in both outcomes, the refusal of collinear points included;
    // with fewer than three points the selection is kept instead, as a later test shows.
    EXPECT_EQ(command.pointCount(), 0);
    EXPECT_EQ(host.beeps(), std::vector<Beep> {});
    if (row.refusal) {
        EXPECT_EQ(box.title, "Illegal Points");
        EXPECT_EQ(box.text, row.refusal);
        r.expectUntouched(before, 0);
        return;
    }
    EXPECT_TRUE(box.title.isEmpty()) << box.text.toStdString();
    Ulv::Vec2 centre;
    ASSERT_TRUE(circumcentre(row.a, row.b, row.c, centre));
    const double radius = std::hypot(row.a.x - centre.x, row.a.y - centre.y);
    const Ulv::Elem* curve = findCurve(*r.model, row.closed);
    ASSERT_NE(curve, nullptr);
    const Ulv::Vec2 got = row.closed ? dynamic_cast<const Ulv::Elem_Circle*>(curve)->centre()
                                     : dynamic_cast<const Ulv::Elem_Arc*>(curve)->centre();
    EXPECT_NEAR(got.x, centre.x, 1e-6);
    EXPECT_NEAR(got.y, centre.y, 1e-6);
    EXPECT_NEAR(std::hypot(curve->getStartPnt().x - got.x, curve->getStartPnt().y - got.y), radius, 1e-6);
    const std::string points = numberList({ row.a.x, row.a.y }) + ";" + numberList({ row.b.x, row.b.y }) + ";"
        + numberList({ row.c.x, row.c.y });
    EXPECT_TRUE(numpyOracle({ "circle", points,
        numberList({ got.x, got.y, std::hypot(curve->getStartPnt().x - got.x, curve->getStartPnt().y - got.y) }) }));
    r.expectOneStep(before, 0);
}

// In the closed row the second tap repeats the start while it is the only point, which makes a
// circle instead of a beep. In the last row all points have y 0, so no circle passes through them.
const ArcRow kArcRows[] = {
    { "ThreePoints", { kAt00, kAt100_100, kAt100_0 }, false, { 0, 0 }, { 100, 100 }, { 100, 0 }, nullptr },
    { "FourPointsOfOneCircle", { kAt00, kAt0_100, kAt100_0, kAt100_100 }, false, { 0, 0 }, { 0, 100 }, { 100, 0 },
        nullptr },
    { "StartTwiceMakesACircle", { kAt00, kAt00, kAt100_0, kAt100_100 }, true, { 0, 0 }, { 100, 0 }, { 100, 100 },
        nullptr },
    { "CollinearPoints", { kAt00, kAt200_0, kAt100_0 }, false, {}, {}, {},
        "Unable to compute an arc between\nthe specified points" },
};

INSTANTIATE_TEST_SUITE_P(
    Arcs, ArcRows, ::testing::ValuesIn(kArcRows), [](const auto& row) { return std::string(row.param.name); });

TEST(ArcCommand, RepeatedTapsBeepRemoveOrClose)
{
    BeepHost host;
    DrawingRunner r;
    CommandArc command(&r.stack, host.services());
    r.start(command);
    r.tap(kAt00);
    r.tap(kAt100_100);
    EXPECT_EQ(command.pointCount(), 2);
    r.tap(kAt00); // the start again once an end exists
    r.tap(kAt100_100); // the end again
    EXPECT_EQ(command.pointCount(), 2);
    EXPECT_FALSE(command.isClosed());
    r.tap(kAt100_0);
    r.tap(kAt0_100);
    EXPECT_EQ(command.pointCount(), 4);
    r.tap(kAt100_0); // a chosen point between: removed
    EXPECT_EQ(command.pointCount(), 3);
    r.tap({ 50, 50, 0 }); // beside everything
    // Both error beeps come from the repeated start and end; removing a point is silent, and the
    // tap that hits nothing gives the warning.
    EXPECT_EQ(host.beeps(), (std::vector<Beep> { { kErrorBeep, 0 }, { kErrorBeep, 0 }, { kWarnBeep, -1 } }));
    EXPECT_TRUE(r.boxes().empty());
}

TEST(ArcCommand, ApplyWithFewerThanThreePointsKeepsThem)
{
    DrawingRunner r;
    CommandArc command(&r.stack, nullptr);
    r.start(command);
    r.tap(kAt00);
    r.tap(kAt100_100);
    // Called directly instead of through the button; the refusal keeps the two points, so the
    // selection can go on.
    command.selectionFinished();
    const Seen box = r.takeBox();
    EXPECT_EQ(box.title, "Illegal Points");
    EXPECT_EQ(box.text, "Need at least 3 points");
    EXPECT_EQ(command.pointCount(), 2);
}

TEST(ArcCommand, ThePreviewFitsOncePerChangeOfThePointsNotPerRepaint)
{
    DrawingRunner r;
    CommandArc command(&r.stack, nullptr);
    r.start(command);
    r.tap(kAt00);
    r.tap(kAt100_100);
    r.tap(kAt100_0);
    // Three repaints of the same points share one fit. Resetting the view changes only the
    // display, so it must not refit; the fourth point makes the kept fit stale and costs exactly
    // one more.
    for (int i = 0; i < 3; ++i)
        (void)DrawingTest::render(r.frame);
    const int32_t fits = command.fitCount();
    EXPECT_EQ(fits, 1);
    r.frame.display().resetView();
    (void)DrawingTest::render(r.frame);
    EXPECT_EQ(command.fitCount(), fits);
    r.tap(kAt0_100);
    (void)DrawingTest::render(r.frame);
    (void)DrawingTest::render(r.frame);
    EXPECT_EQ(command.fitCount(), fits + 1);
    CommandArc::Fit fit;
    ASSERT_TRUE(command.previewFit(fit));
    EXPECT_NEAR(fit.centre.x, 50, 1e-6);
    EXPECT_NEAR(fit.centre.y, 50, 1e-6);
}

TEST(ArcCommand, DrawCentreAddsTheCentreMark)
{
    DrawingRunner r;
    CommandArc command(&r.stack, nullptr);
    r.start(command);
    r.panel.form().checkBox->setChecked(true);
    const int32_t before = static_cast<int32_t>(elementsOf(*r.model, 0).size());
    for (const Ulv::Vec3& t : { kAt00, kAt100_100, kAt100_0 })
        r.tap(t);
    r.clickButton();
    EXPECT_TRUE(r.takeBox().title.isEmpty());
    // The arc and the zero-length line that marks its centre.
    EXPECT_EQ(static_cast<int32_t>(elementsOf(*r.model, 0).size()), before + 2);
}

} // namespace arc_command_test
} // namespace
