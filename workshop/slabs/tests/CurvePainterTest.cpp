/*
 * Draws curves through CurvePainter onto a device that records what reaches it, then compares the
 * records with the model geometry mapped by the same view. Small arcs must arrive as one path and
 * large ones as a run of joined chords. The other tests cover the chord count itself, the order of
 * a chain, the painter's pen, and curves with values that are not finite. In each drawing test the
 * painter lives in an inner block, so painting has ended before the records are read.
 */
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include <QtGui/QPainter>

#include "RecordingDevice.h"
#include "sketch/CompositeCurve2D.h"
#include "sketch/Transformation.h"
#include "sketch/VariantCurve2D.h"
#include "testsupport/TestSupport.h"
#include "workshop/slabs/CurvePainter.h"

namespace {

using SlabInventoryModule::CurvePainter;
using SlabTest::Recorded;
using SlabTest::RecordingDevice;
using Tqn::Point2D;
using Tqn::Transformation2D;
using Tqn::VariantCurve2D;

constexpr double kPi = std::numbers::pi;

// A flipped view as the slab views use it: 2 pixels a millimetre, y up in the model.
constexpr Transformation2D kFlipped { 2.0, 0.0, 1000.0, 0.0, -2.0, 1500.0 };

QPointF qt(Point2D p)
{
    return { p.x, p.y };
}

double distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// What one arc must reach the device as: a single stroked path, or that many chords.
struct ArcCase {
    std::string name;
    Transformation2D view;
    VariantCurve2D arc;
    int chords; // 0: one path from QPainter::drawArc
};

// One sixteenth of a degree in radians, pi / (180 * 16), the unit in which QPainter::drawArc takes
// its angles.
const double kSixteenth = kPi / 2880.0;

class ArcDrawing : public ::testing::TestWithParam<ArcCase> { };

TEST_P(ArcDrawing, ReachesTheDeviceFromTheMappedStartToTheMappedEnd)
{
    const ArcCase& c = GetParam();
    RecordingDevice device;
    {
        QPainter painter(&device);
        CurvePainter(painter, c.view).drawArc(c.arc);
    }
    const auto& recorded = device.engine().recorded();
    const QPointF start = qt(c.view.apply(c.arc.start));
    const QPointF end = qt(c.view.apply(c.arc.endPoint()));
    // In an arc, second holds the centre.
    const QPointF centre = qt(c.view.apply(c.arc.second));
    // The radius in pixels, measured after mapping: 250 in the model becomes 500 under kFlipped.
    const double r = distance(start, centre);
    if (c.chords == 0) {
        ASSERT_EQ(recorded.size(), 1u);
        ASSERT_EQ(recorded[0].kind, Recorded::Kind::Path);
        const QPainterPath& path = recorded[0].path;
        // The start angle and the span are whole sixteenths of a degree: the start may be off
        // by one (a negative angle is cut toward zero), the end by that and half of one more.
        const double tolerance = 1.5 * kSixteenth * r + 1e-9;
        // The path's own ends are compared, so an arc drawn from end to start would fail even
        // though it looks the same.
        EXPECT_LE(distance(path.pointAtPercent(0.0), start), tolerance);
        EXPECT_LE(distance(path.pointAtPercent(1.0), end), tolerance);
        // The drawn middle lies near the mapped arc's middle, so the arc runs the mapped way
        // round and not the other (the path's own parameter is only near to the arc length).
        const QPointF middle = qt(c.view.apply(c.arc.pointAtLength(c.arc.length() / 2.0)));
        EXPECT_LE(distance(path.pointAtPercent(0.5), middle), 0.02 * r);
        return;
    }
    // Must stop the test on a mismatch: front() and back() below need at least one record.
    ASSERT_EQ(static_cast<int>(recorded.size()), c.chords);
    // Equal to the total as well, so nothing but lines was recorded.
    EXPECT_EQ(device.engine().count(Recorded::Kind::Line), c.chords);
    EXPECT_LE(distance(recorded.front().line.p1(), start), 1e-9);
    EXPECT_LE(distance(recorded.back().line.p2(), end), 1e-6);
    for (size_t i = 0; i < recorded.size(); ++i) {
        const QLineF& chord = recorded[i].line;
        // Chord ends must lie on the circle itself, or errors would add up along the arc.
        EXPECT_NEAR(distance(chord.p2(), centre), r, 1e-6) << "chord " << i;
        EXPECT_LE(chord.length(), 2.0 + 1e-9) << "chord " << i;
        if (i > 0) {
            // A gap between chords would show as a break in the curve.
            EXPECT_EQ(chord.p1(), recorded[i - 1].line.p2()) << "chord " << i << " does not join";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CurvePainter, ArcDrawing,
    ::testing::Values(ArcCase { "quarterTurnUnmapped", Transformation2D::identity(),
                          VariantCurve2D::arc({ 100.0, 0.0 }, { 0.0, 0.0 }, kPi / 2.0), 0 },
        ArcCase {
            "quarterTurnUnderFlippedView", kFlipped, VariantCurve2D::arc({ 100.0, 0.0 }, { 0.0, 0.0 }, kPi / 2.0), 0 },
        ArcCase {
            "clockwiseHalfTurnUnderFlippedView", kFlipped, VariantCurve2D::arc({ 0.0, 100.0 }, { 0.0, 0.0 }, -kPi), 0 },
        ArcCase { "startBelowTheCentreGivesANegativeStartAngle", Transformation2D::identity(),
            VariantCurve2D::arc({ 30.0, 90.0 }, { 0.0, 0.0 }, 1.0), 0 },
        ArcCase {
            "oddAngleRoundedToSixteenths", kFlipped, VariantCurve2D::arc({ 3.0, 71.0 }, { -20.0, 40.0 }, -2.345), 0 },
        ArcCase { "justBelowTheChordRadius", Transformation2D::identity(),
            VariantCurve2D::arc({ 458.0, 0.0 }, { 0.0, 0.0 }, kPi / 2.0), 0 },
        ArcCase { "radius500QuarterTurnIs393Chords", Transformation2D::identity(),
            VariantCurve2D::arc({ 500.0, 0.0 }, { 0.0, 0.0 }, kPi / 2.0), 393 },
        ArcCase { "radius500QuarterTurnClockwiseUnderFlippedView", kFlipped,
            VariantCurve2D::arc({ 0.0, 250.0 }, { 0.0, 0.0 }, -kPi / 2.0), 393 },
        ArcCase { "justAboveTheChordRadius", Transformation2D::identity(),
            VariantCurve2D::arc({ 459.0, 0.0 }, { 0.0, 0.0 }, kPi / 2.0), 361 }),
    [](const ::testing::TestParamInfo<ArcCase>& row) { return row.param.name; });

struct ChordCase {
    std::string name;
    double radius;
    // In radians; the sign gives the direction and must not change the count.
    double sweep;
    int chords;
};

class ChordCount : public ::testing::TestWithParam<ChordCase> { };

TEST_P(ChordCount, IsTheCountOfTwoPixelChords)
{
    EXPECT_EQ(SlabInventoryModule::chordCount(GetParam().radius, GetParam().sweep), GetParam().chords);
}

// The full turn is 2 * pi * 1000 / 2 = 3141.6, so 3142 chords. A radius of 1e12 would need 5e11
// chords, more than an int holds, so the count stops at kMaxChords. A NaN sweep must give 0 and
// not reach a conversion to int.
INSTANTIATE_TEST_SUITE_P(CurvePainter, ChordCount,
    ::testing::Values(ChordCase { "radius500QuarterTurn", 500.0, kPi / 2.0, 393 },
        ChordCase { "negativeSweepCountsTheSame", 500.0, -kPi / 2.0, 393 },
        ChordCase { "fullTurn", 1000.0, 2.0 * kPi, 3142 }, ChordCase { "noSweepDrawsNothing", 1000.0, 0.0, 0 },
        ChordCase { "nanSweepDrawsNothing", 1000.0, std::nan(""), 0 },
        ChordCase { "zeroRadiusDrawsNothing", 0.0, 1.0, 0 },
        ChordCase { "radiusTooLargeForTwoPixelsIsCapped", 1e12, 1.0, SlabInventoryModule::kMaxChords }),
    [](const ::testing::TestParamInfo<ChordCase>& row) { return row.param.name; });

TEST(CurvePainter, DrawsAChainInOrderWithThePainterPenAndNoFill)
{
    Tqn::CompositeCurve2D chain;
    chain.append(VariantCurve2D::line({ 0.0, 0.0 }, { 10.0, 0.0 }));
    // Half a turn about (10, 5) leads from (10, 0) to (10, 10), where the next line starts. The
    // mapped radius is 10 pixels, so the arc stays a single path.
    chain.append(VariantCurve2D::arc({ 10.0, 0.0 }, { 10.0, 5.0 }, kPi));
    chain.append(VariantCurve2D::line({ 10.0, 10.0 }, { 0.0, 10.0 }));
    RecordingDevice device;
    QPen pen(Qt::magenta, 3.0);
    QPen seen;
    {
        QPainter painter(&device);
        painter.setPen(pen);
        CurvePainter(painter, kFlipped).drawCurves(chain);
        // Copied while the painter is still active, since its state cannot be asked for after the
        // block.
        seen = painter.pen();
        EXPECT_EQ(painter.brush().style(), Qt::NoBrush);
    }
    EXPECT_EQ(seen, pen);
    const auto& recorded = device.engine().recorded();
    ASSERT_EQ(recorded.size(), 3u);
    EXPECT_EQ(recorded[0].kind, Recorded::Kind::Line);
    EXPECT_EQ(recorded[1].kind, Recorded::Kind::Path);
    EXPECT_EQ(recorded[2].kind, Recorded::Kind::Line);
    // Lines are mapped end to end in floating point, not rounded to pixels.
    EXPECT_EQ(recorded[0].line, QLineF(1000.0, 1500.0, 1020.0, 1500.0));
    // Under kFlipped (10, 10) goes to x = 2 * 10 + 1000 and y = -2 * 10 + 1500.
    EXPECT_EQ(recorded[2].line, QLineF(1020.0, 1480.0, 1000.0, 1480.0));
}

// A sweep of 1e300 is far beyond what drawArc's integer angles can hold. It must end as one path
// around the full circle of radius 50 about (100, 100), so the box runs from 50 to 150 both ways.
TEST(CurvePainter, ASweepOfManyTurnsIsOneCircle)
{
    RecordingDevice device;
    {
        QPainter painter(&device);
        CurvePainter(painter, Transformation2D::identity())
            .drawArc(VariantCurve2D::arc({ 150.0, 100.0 }, { 100.0, 100.0 }, 1e300));
    }
    const auto& recorded = device.engine().recorded();
    ASSERT_EQ(recorded.size(), 1u);
    const QRectF box = recorded[0].path.boundingRect();
    EXPECT_NEAR(box.left(), 50.0, 1e-6);
    EXPECT_NEAR(box.right(), 150.0, 1e-6);
    EXPECT_NEAR(box.top(), 50.0, 1e-6);
    EXPECT_NEAR(box.bottom(), 150.0, 1e-6);
}

struct NothingCase {
    std::string name;
    Tqn::CompositeCurve2D chain;
};

// Whatever the chain holds, not even an empty path or a line of no length may reach the device.
class DrawsNothing : public ::testing::TestWithParam<NothingCase> { };

TEST_P(DrawsNothing, ForTheChain)
{
    RecordingDevice device;
    {
        QPainter painter(&device);
        CurvePainter(painter, kFlipped).drawCurves(GetParam().chain);
    }
    EXPECT_TRUE(device.engine().recorded().empty());
}

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Each chain after the empty one holds a single curve with the bad value in another place: the
// line's end, the arc's centre, its sweep, and its start, which makes the radius infinite.
INSTANTIATE_TEST_SUITE_P(CurvePainter, DrawsNothing,
    ::testing::Values(NothingCase { "emptyChain", {} },
        NothingCase {
            "lineToInfinity", Tqn::CompositeCurve2D::fromCurve(VariantCurve2D::line({ 0, 0 }, { kInfinity, 0 })) },
        NothingCase {
            "arcAboutANanCentre", Tqn::CompositeCurve2D::fromCurve(VariantCurve2D::arc({ 10, 0 }, { kNan, 0 }, 1.0)) },
        NothingCase {
            "arcWithANanSweep", Tqn::CompositeCurve2D::fromCurve(VariantCurve2D::arc({ 10, 0 }, { 0, 0 }, kNan)) },
        NothingCase { "arcOfInfiniteRadius",
            Tqn::CompositeCurve2D::fromCurve(VariantCurve2D::arc({ kInfinity, 0 }, { 0, 0 }, 1.0)) }),
    [](const ::testing::TestParamInfo<NothingCase>& row) { return row.param.name; });

} // namespace
