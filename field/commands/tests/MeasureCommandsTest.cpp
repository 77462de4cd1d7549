/*
 * Drives the three measuring commands, for distance, contour length and height, through simulated
 * taps and checks the measured value, the text shown in the current unit, the prompts and the
 * refusals. Values are compared in millimetres whatever the unit, and the unit shows only in the
 * panel's text. After a result the distance and length commands ask for a first pick again but
 * keep the value. Measuring must leave the model alone, so the row tests end by comparing its
 * bytes and undo depth with those taken before.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "DrawingRunner.h"
#include "MeasureSamples.h"
#include "commands/CommandMsrDist.h"
#include "measurement/MsrPoly.h"

namespace {
namespace measure_commands_test {

using namespace CommandTest;

// ---------------------------------------------------------------- distance

struct DistanceRow {
    const char* name;
    // 0 measures along x, 1 along y and 2 straight from point to point.
    int32_t mode;
    // Index of the unit: 0 millimetres, 1 centimetres, 2 metres, 3 inches.
    int32_t unit;
    Ulv::Vec3 first;
    Ulv::Vec3 second;
    // The text in that unit, with one decimal for millimetres, two for centimetres, four for
    // metres and three for inches: 40 mm in metres reads 0.0400.
    const char* shown;
    double mm;
};

class DistanceCommand : public ::testing::TestWithParam<DistanceRow> { };

TEST_P(DistanceCommand, ShowsTheDistanceBetweenTheTwoPickedPointsInTheCurrentUnit)
{
    const DistanceRow& row = GetParam();
    DrawingRunner r;
    MeasureTest::useMeasureModel(r);
    Tqn::setCurrentUnitIndex(row.unit);
    const QByteArray before = r.bytes();
    CommandMsrDist command(&r.stack, nullptr, row.mode);
    r.start(command);
    EXPECT_EQ(r.message(), "Select the first point");
    EXPECT_FALSE(r.panel.isValueVisible(0));
    r.tap(row.first);
    EXPECT_EQ(command.count(), 1);
    EXPECT_EQ(r.message(), "Select the second point");
    EXPECT_TRUE(r.frame.m_showHover1);
    r.tap(row.second);
    EXPECT_TRUE(r.boxes().empty());
    // The second pick completes the measurement and sets the count back to 0, while the distance
    // and both picks stay readable.
    EXPECT_EQ(command.count(), 0);
    EXPECT_NEAR(command.distance(), row.mm, 1e-9);
    EXPECT_TRUE(r.panel.isValueVisible(0));
    EXPECT_TRUE(r.panel.isValueReadOnly(0));
    EXPECT_EQ(r.panel.getCmdEdit(0)->text(), row.shown);
    EXPECT_EQ(r.panel.form().unitsLabel->text(), Tqn::unitName(row.unit));
    EXPECT_EQ(r.message(), "Select the first point");
    EXPECT_TRUE(r.frame.m_showHover2);
    // The dimension stays painted until the next first point.
    EXPECT_TRUE(command.firstPick().isValid());
    EXPECT_TRUE(command.secondPick().isValid());
    MeasureTest::paintOnce(r);
    // The oracle works from the tapped points and gets the distance with 17 significant digits,
    // enough to pass a double on without loss.
    EXPECT_TRUE(MeasureTest::measureOracle({ "distance", std::to_string(row.mode),
        numberList({ row.first.x, row.first.y, row.first.z }), numberList({ row.second.x, row.second.y, row.second.z }),
        QString::number(command.distance(), 'g', 17).toStdString() }));
    r.expectUntouched(before, 0);
}

constexpr Ulv::Vec3 kOrigin { 0, 0, 0 };
constexpr Ulv::Vec3 kFar { 300, 40, 0 };
// The end of the wall layer's line, off the plan's plane.
constexpr Ulv::Vec3 kWallEnd { 700, 0, 50 };

INSTANTIATE_TEST_SUITE_P(Rows, DistanceCommand,
    ::testing::Values(DistanceRow { "HorizontalMm", 0, 0, kOrigin, kFar, "300.0", 300.0 },
        DistanceRow { "VerticalMm", 1, 0, kOrigin, kFar, "40.0", 40.0 },
        DistanceRow { "AlignedMm", 2, 0, kOrigin, kFar, "302.7", std::hypot(300.0, 40.0) },
        DistanceRow { "HorizontalCm", 0, 1, kFar, kOrigin, "30.00", 300.0 },
        DistanceRow { "VerticalMetres", 1, 2, kOrigin, kFar, "0.0400", 40.0 },
        DistanceRow { "AlignedInch", 2, 3, kOrigin, kFar, "11.916", std::hypot(300.0, 40.0) },
        DistanceRow {
            "AlignedAcrossPlanesIn3d", 2, 0, kFar, kWallEnd, "405.1", std::sqrt(400.0 * 400 + 40 * 40 + 50 * 50) }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(DistanceCommandRefusal, AxisDistancesAcrossPlanesAreRefusedAndTheSecondPickDropped)
{
    for (int32_t mode : { 0, 1 }) {
        DrawingRunner r;
        MeasureTest::useMeasureModel(r);
        CommandMsrDist command(&r.stack, nullptr, mode);
        r.start(command);
        r.tap(kFar);
        r.tap(kWallEnd);
        const Seen box = r.takeBox();
        EXPECT_EQ(box.title, "Single Plane Only");
        EXPECT_EQ(box.text, "The elements must lie in the same plane.");
        // The first pick survives the refusal, so the user needs to choose only another second
        // point.
        EXPECT_EQ(command.count(), 1) << "the command waits for another second point";
        EXPECT_FALSE(command.secondPick().isValid());
        EXPECT_EQ(command.distance(), 0.0);
    }
}

TEST(DistanceCommandRefusal, ATapWhoseSnappedEndLiesFarOnScreenIsAMiss)
{
    DrawingRunner r;
    MeasureTest::useMeasureModel(r);
    BeepHost host;
    CommandMsrDist command(&r.stack, host.services(), 2);
    r.start(command);
    // The middle of the 300 mm line: its nearer end lies far more than 50 pixels away.
    r.tap({ 150, 20, 0 });
    EXPECT_EQ(command.count(), 0);
    EXPECT_FALSE(command.firstPick().isValid());
    r.tap({ 330, 250, 0 });
    EXPECT_EQ(command.count(), 0);
    // Each of the two misses gives one warning beep and no box.
    EXPECT_EQ(host.beeps(), (std::vector<Beep> { { kWarnBeep, -1 }, { kWarnBeep, -1 } }));
    EXPECT_TRUE(r.boxes().empty());
}

TEST(DistanceCommandFeedback, TheDimensionPointsSitAtTheirPixelOffsets)
{
    std::array<Ulv::Vec3, 6> p;
    // An ASSERT, because the points mean nothing when the call reports that there is nothing to
    // draw.
    ASSERT_TRUE(CommandMsrDist::alignedDimensionPoints({ 0, 0, 0 }, { 100, 0, 0 }, p));
    // The normal (dy, -dx): below the line on a screen whose y grows downwards is (0, -1).
    EXPECT_NEAR(p[0].y, -10.0, 1e-12);
    // The points lie 10, 25 and 21.25 from the measured line, all on the same side of it.
    EXPECT_NEAR(p[1].y, -25.0, 1e-12);
    EXPECT_NEAR(p[4].y, -21.25, 1e-12);
    EXPECT_NEAR(p[5].x, 100.0, 1e-12);
    ASSERT_TRUE(CommandMsrDist::axisDimensionPoints({ 0, 0, 0 }, { 300, 40, 0 }, false, 2.0, p));
    // Horizontal with (yS - yF)(xS - xF) > 0: swapped, corner (0, 300's y)... on the first's line.
    EXPECT_NEAR(p[5].y, p[4].y, 1e-12);
    // The offsets 10 and 25 are 15 apart, which a view scale of 2 turns into 7.5.
    EXPECT_NEAR(std::fabs(p[1].y - p[0].y), 7.5, 1e-12) << "offsets divided by the view scale";
    // Both points have x = 5, so a horizontal dimension would have no width.
    EXPECT_FALSE(CommandMsrDist::axisDimensionPoints({ 5, 5, 0 }, { 5, 9, 0 }, false, 1.0, p))
        << "no horizontal extent, nothing to draw";
}

// ---------------------------------------------------------------- length

struct LengthRow {
    const char* name;
    Ulv::Vec3 first;
    Ulv::Vec3 second;
    double mm;
    // The direction the walk must take along the contour. The half of the element on which the
    // first tap falls can decide it.
    bool forward;
    int32_t unit;
    const char* shown;
};

class LengthCommand : public ::testing::TestWithParam<LengthRow> { };

TEST_P(LengthCommand, WalksTheContourBetweenTheTwoPickedElements)
{
    const LengthRow& row = GetParam();
    DrawingRunner r;
    MeasureTest::useMeasureModel(r);
    Tqn::setCurrentUnitIndex(row.unit);
    const QByteArray before = r.bytes();
    CommandMsrLength command(&r.stack, nullptr);
    r.start(command);
    EXPECT_EQ(r.message(), "Select the first element");
    r.tap(row.first);
    EXPECT_EQ(r.message(), "Select the second element");
    EXPECT_TRUE(r.frame.m_highlight1.isSet());
    // The first pick alone has no length to show, so the field must still be empty.
    EXPECT_TRUE(r.panel.getCmdEdit(0)->text().isEmpty());
    r.tap(row.second);
    EXPECT_TRUE(r.boxes().empty());
    EXPECT_NEAR(command.length(), row.mm, 1e-9);
    EXPECT_EQ(command.forward(), row.forward);
    EXPECT_EQ(r.panel.getCmdEdit(0)->text(), row.shown);
    EXPECT_EQ(r.message(), "Select the first element");
    EXPECT_EQ(r.window.updates, 1);
    MeasureTest::paintOnce(r);
    r.expectUntouched(before, 0);
}

// Arc length of half a circle of radius 30, about 94.25.
constexpr double kHalfCircle = 30.0 * std::numbers::pi;

// Both picked elements count in full, wherever they are tapped. From x = 480, in the second half
// of the bottom edge, the walk goes forward over all four sides and gives 400. From x = 420 it
// goes backward over the bottom and left edges only and gives 200. On the open path the two lines
// add up to 180 and the arc brings the total to about 274.2 mm, the same in both directions, which
// reads 0.2742 in metres and 10.797 in inches.
INSTANTIATE_TEST_SUITE_P(Rows, LengthCommand,
    ::testing::Values(
        // The square (400, 0)-(500, 100); the first pick on its bottom edge, the second on its left.
        LengthRow { "SecondHalfGoesForwardTheLongWay", { 480, 0, 0 }, { 400, 50, 0 }, 400.0, true, 0, "400.0" },
        LengthRow { "FirstHalfGoesBackward", { 420, 0, 0 }, { 400, 50, 0 }, 200.0, false, 0, "200.0" },
        LengthRow { "SameElementIsItsLength", { 450, 0, 0 }, { 460, 0, 0 }, 100.0, true, 1, "10.00" },
        // The open path at y 200: line, half circle of radius 30, line.
        LengthRow { "SameArcIsItsArcLength", { 160, 230, 0 }, { 160, 231, 0 }, kHalfCircle, true, 0, "94.2" },
        LengthRow {
            "BehindTheOpenEndOnlyBackward", { 60, 270, 0 }, { 100, 210, 0 }, 180.0 + kHalfCircle, false, 3, "10.797" },
        LengthRow { "ForwardAlongTheOpenPathInMetres", { 120, 210, 0 }, { 60, 270, 0 }, 180.0 + kHalfCircle, true, 2,
            "0.2742" }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(LengthCommandRefusal, ElementsOfTwoContoursAreRefused)
{
    DrawingRunner r;
    MeasureTest::useMeasureModel(r);
    CommandMsrLength command(&r.stack, nullptr);
    r.start(command);
    r.tap({ 480, 0, 0 });
    r.tap({ 100, 210, 0 });
    const Seen box = r.takeBox();
    EXPECT_EQ(box.title, "Not same contour");
    EXPECT_EQ(box.text, "The elements must belong to the same contour");
    // The first element stays picked, so the command waits for another second one.
    EXPECT_EQ(command.count(), 1);
}

TEST(LengthCommandRefusal, ABrokenPathBothWaysIsNoPath)
{
    DrawingRunner r;
    MeasureTest::useMeasureModel(r);
    MeasureTest::addBrokenPath(r);
    CommandMsrLength command(&r.stack, nullptr);
    r.start(command);
    r.tap({ 650, 310, 0 });
    r.tap({ 650, 350, 0 });
    const Seen box = r.takeBox();
    EXPECT_EQ(box.title, "No path");
    EXPECT_EQ(box.text, "No contiguous path between\nthe two selected elements");
    // A walk that finds no way through must not leave a partial sum behind.
    EXPECT_EQ(command.length(), 0.0);
}

// ---------------------------------------------------------------- Z value

struct ZRow {
    const char* name;
    int32_t unit;
    // Height of the raw point over the layer in millimetres, negative below it.
    double z;
    const char* shown;
};

class ZLineCommand : public ::testing::TestWithParam<ZRow> { };

TEST_P(ZLineCommand, ShowsTheHeightOverTheLayerRoundedToTheUnitsStep)
{
    const ZRow& row = GetParam();
    DrawingRunner r;
    MeasureTest::useMeasureModel(r);
    MeasureTest::addRawPoint(r, { 250, 330, row.z });
    Tqn::setCurrentUnitIndex(row.unit);
    const QByteArray before = r.bytes();
    CommandMsrZLine command(&r.stack, nullptr);
    r.start(command);
    EXPECT_EQ(r.message(), "Select a Z-Line");
    EXPECT_FALSE(r.panel.isValueVisible(0));
    // The tap aims at the point's place in the layer with z = 0, not at its height.
    r.tap({ 250, 330, 0 });
    ASSERT_TRUE(command.pick().isValid());
    EXPECT_TRUE(r.panel.isValueVisible(0));
    EXPECT_EQ(r.panel.form().cmdPromptLabel->text(), "Z Value:");
    EXPECT_EQ(r.panel.getCmdEdit(0)->text(), row.shown);
    MeasureTest::paintOnce(r);
    r.expectUntouched(before, 0);
}

// The sign is kept and the value is rounded in the shown unit: -3.46 mm reads -3.5, or -0.0035 in
// metres, and 12.345 mm reads 1.23 in centimetres.
INSTANTIATE_TEST_SUITE_P(Rows, ZLineCommand,
    ::testing::Values(ZRow { "Mm", 0, -3.46, "-3.5" }, ZRow { "Cm", 1, 12.345, "1.23" },
        ZRow { "MetresRoundToATenthOfAMillimetre", 2, -3.46, "-0.0035" }, ZRow { "Inch", 3, 25.4, "1.000" }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ZLineCommandDisplay, LeavingRestoresTheDisplayFlagsExactly)
{
    // All four combinations are needed: the command turns both flags on, so a flag that was on
    // before must stay on when it leaves and one that was off must go off again.
    for (const bool raw : { false, true })
        for (const bool lines : { false, true }) {
            DrawingRunner r;
            MeasureTest::useMeasureModel(r);
            r.frame.setDisplayRawData(raw);
            r.frame.setDisplayZLines(lines);
            CommandMsrZLine command(&r.stack, nullptr);
            r.start(command);
            EXPECT_TRUE(r.frame.options().displayRawData);
            EXPECT_TRUE(r.frame.options().displayZLines);
            // A tap on an empty spot picks nothing, and the flags must be restored all the same.
            r.tap({ 590, 390, 0 });
            EXPECT_FALSE(command.pick().isValid());
            r.stack.finishTopCommand();
            EXPECT_EQ(r.frame.options().displayRawData, raw);
            EXPECT_EQ(r.frame.options().displayZLines, lines);
        }
}

TEST(MeasureCommandsStart, WithoutAMeasurementEachCommandEndsItself)
{
    DrawingRunner r(false);
    CommandMsrDist dist(&r.stack, nullptr, 0);
    CommandMsrLength length(&r.stack, nullptr);
    CommandMsrZLine z(&r.stack, nullptr);
    // The list type is spelled out because the three addresses have different pointer types, from
    // which a plain braced list could not deduce a common one.
    for (Command* c : std::initializer_list<Command*> { &dist, &length, &z }) {
        r.start(*c);
        // The command must already have left the stack when start returns, so the next one finds
        // the level empty.
        EXPECT_EQ(r.stack.levelCommand(0), nullptr);
    }
}

} // namespace measure_commands_test
} // namespace
