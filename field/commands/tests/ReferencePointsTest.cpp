/*
 * Plays the user's taps on a small drawing to check how three picked points become the
 * measurement's user coordinate system. Each drawing test fills a runner, takes a snapshot of the
 * model's bytes where it needs one, starts the command and taps element ends for origin, X and Y.
 * Finish then stores the frame, and the snapshot shows that nothing changed earlier. The last test
 * skips the drawing and calls the frame calculation with plain numbers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "DrawingRunner.h"
#include "MeasureSamples.h"
#include "commands/CommandReferenceSelectPoints.h"
#include "measurement/MsrDataModel.h"

namespace {
namespace reference_points_test {

using namespace CommandTest;

// Lines from the origin along +x and +y and at 135 degrees, lines along x at 5 and 30 mm, and
// lines ending 8 mm below the origin and on the x axis at 150: points are picked at element ends.
void useAxes(DrawingRunner& r)
{
    r.model = DrawingTest::newModel();
    TqnSD::MsrLayer& layer = DrawingTest::addLayer(*r.model);
    const auto add = [&](double x1, double y1, double x2, double y2) {
        DrawingTest::Elems elems;
        elems.push_back(DrawingTest::line(x1, y1, x2, y2));
        DrawingTest::addPoly(*r.model, layer, std::move(elems));
    };
    add(0, 0, 300, 0);
    add(0, 0, 0, 300);
    add(0, 0, -200, 200);
    add(100, 5, 300, 5);
    add(100, 30, 300, 30);
    add(0, -8, -100, -100);
    add(150, 0, 150, -100);
    MeasureTest::settle(r);
}

// Reads indexes 0 to 2 whatever the command's count is, so call it once three points are picked.
// Points are parted by semicolons.
std::string pointList(const CommandReferenceSelectPoints& c)
{
    std::string out;
    for (int32_t i = 0; i < 3; ++i) {
        const Ulv::Vec3& p = c.point(i);
        out += (i ? ";" : "") + numberList({ p.x, p.y, p.z });
    }
    return out;
}

// Writes the twelve matrix values row by row. 17 significant digits are enough for a double to
// survive the trip through text unchanged.
std::string valuesOf(const Ulv::Trf3& t)
{
    std::string out;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            out += (out.empty() ? "" : ",") + QString::number(t.m[r][c], 'g', 17).toStdString();
    return out;
}

struct FrameRow {
    const char* name;
    // Must be the end of an element that useAxes draws, since the tap picks from the drawing: {
    // 300, 30, 0 } is the right end of the line at y = 30.
    Ulv::Vec3 yTap;
};

class UserFrame : public ::testing::TestWithParam<FrameRow> { };

TEST_P(UserFrame, FinishStoresTheRightHandedFrameOfTheThreePointsAsOneStep)
{
    const FrameRow& row = GetParam();
    DrawingRunner r;
    useAxes(r);
    const QByteArray before = r.bytes();
    CommandReferenceSelectPoints command(&r.stack, nullptr);
    r.start(command);
    EXPECT_EQ(r.message(), "Select origin");
    EXPECT_EQ(r.panel.form().pushButton->text(), "Finish");
    EXPECT_FALSE(r.panel.form().pushButton->isEnabled());
    r.tap({ 0, 0, 0 });
    EXPECT_EQ(r.message(), "Select a point on the positive X-axis.");
    r.tap({ 300, 0, 0 });
    EXPECT_EQ(r.message(), "Select a point on the positive Y-axis.");
    // The button is enabled from the second point on, yet three points are needed: a press with
    // two leaves the command running, as the stepping test below checks.
    EXPECT_TRUE(r.panel.form().pushButton->isEnabled());
    r.tap(row.yTap);
    EXPECT_TRUE(r.boxes().empty());
    ASSERT_EQ(command.count(), 3);
    EXPECT_EQ(r.message(), "Press 'Finish' to set custom coordinate system.");
    // Painting with all three points chosen comes before the byte comparison, so a preview that
    // wrote to the model would be caught.
    MeasureTest::paintOnce(r);
    EXPECT_EQ(r.bytes(), before) << "nothing reaches the measurement before Finish";
    r.clickButton();
    EXPECT_EQ(r.stack.levelCommand(0), nullptr);
    const Ulv::Trf3& stored = r.model->userTransformation();
    EXPECT_TRUE(MeasureTest::measureOracle({ "frame", pointList(command), valuesOf(stored) }));
    // The Y point lies on the positive Y side.
    const Ulv::Vec3 y = stored * command.point(2);
    // The stored transformation takes drawing coordinates into the new frame. The sign of y tells
    // which side the frame opens to, also for ObtuseY, whose x is negative, and z near 0 puts the
    // point in the frame's XY plane.
    EXPECT_GT(y.y, 0.0);
    EXPECT_NEAR(y.z, 0.0, 1e-9);
    EXPECT_TRUE(r.model->isChanged());
    r.expectOneStep(before, 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, UserFrame,
    ::testing::Values(FrameRow { "RightAngle", { 0, 300, 0 } }, FrameRow { "ObtuseY", { -200, 200, 0 } },
        FrameRow { "ThirtyMillimetresOffTheAxis", { 300, 30, 0 } }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(UserFrameRefusal, PointsTooCloseToTheOriginOrTheXAxisAreRefused)
{
    DrawingRunner r;
    useAxes(r);
    CommandReferenceSelectPoints command(&r.stack, nullptr);
    r.start(command);
    r.tap({ 0, 0, 0 });
    // This element end is 8 mm from the origin, which is refused as the X point. The count stays
    // at 1, so the next tap still chooses X.
    r.tap({ 0, -8, 0 });
    Seen box = r.takeBox();
    EXPECT_EQ(box.title, "Invalid point");
    EXPECT_EQ(box.text, "Point is too close to origin.");
    EXPECT_EQ(command.count(), 1);
    r.tap({ 300, 0, 0 });
    // 5 mm off the axis is refused, while the row with 30 mm above is accepted, so the limit lies
    // between the two.
    r.tap({ 300, 5, 0 });
    box = r.takeBox();
    EXPECT_EQ(box.text, "Point is too close to X-axis.");
    r.tap({ 150, 0, 0 });
    EXPECT_EQ(r.takeBox().text, "Point is too close to X-axis.") << "on the axis line itself";
    EXPECT_EQ(command.count(), 2);
}

TEST(UserFrameSteps, TappingAChosenPointAgainStepsBackToIt)
{
    BeepHost host;
    DrawingRunner r;
    useAxes(r);
    const QByteArray before = r.bytes();
    CommandReferenceSelectPoints command(&r.stack, host.services());
    r.start(command);
    r.tap({ 0, 0, 0 });
    r.tap({ 300, 0, 0 });
    r.tap({ 0, 300, 0 });
    ASSERT_EQ(command.count(), 3);
    // Going back to the X point drops it together with the Y point: the count falls from 3 to 1,
    // not to 2, and the next tap chooses X afresh.
    r.tap({ 300, 0, 0 });
    EXPECT_EQ(command.count(), 1);
    r.tap({ 300, 0, 0 });
    r.tap({ 0, 300, 0 });
    r.tap({ 0, 0, 0 });
    EXPECT_EQ(command.count(), 0) << "the origin again starts over";
    EXPECT_EQ(r.message(), "Select origin");
    // Finish with fewer than three points does nothing.
    r.tap({ 0, 0, 0 });
    r.tap({ 300, 0, 0 });
    r.clickButton();
    EXPECT_EQ(r.stack.levelCommand(0), &command);
    // No element end is near this spot. The beep list holds this one entry, so the steps back
    // before it made no sound.
    r.tap({ 590, 390, 0 });
    EXPECT_EQ(host.beeps(), (std::vector<Beep> { { kErrorBeep, 0 } }));
    r.expectUntouched(before, 0);
}

TEST(UserFrameCheck, PointsOnOneLineOrNotFiniteGiveNoFrame)
{
    // Three ways to have no plane: points in one line, an X point equal to the origin, and a
    // coordinate that is not a number. In the fourth call the inputs are finite, but a product
    // such as 1e300 * 1e300 overflows a double.
    EXPECT_FALSE(CommandReferenceSelectPoints::frameOf({ 0, 0, 0 }, { 1, 0, 0 }, { 2, 0, 0 }));
    EXPECT_FALSE(CommandReferenceSelectPoints::frameOf({ 0, 0, 0 }, { 0, 0, 0 }, { 0, 1, 0 }));
    EXPECT_FALSE(CommandReferenceSelectPoints::frameOf({ 0, 0, 0 }, { NAN, 0, 0 }, { 0, 1, 0 }));
    EXPECT_FALSE(CommandReferenceSelectPoints::frameOf({ 0, 0, 0 }, { 1e300, 0, 0 }, { 0, 1e300, 0 }));
    // A valid frame away from zero, with X along +x and Y along +z. Its own origin (1, 2, 3) has
    // to land on zero.
    const std::optional<Ulv::Trf3> t = CommandReferenceSelectPoints::frameOf({ 1, 2, 3 }, { 2, 2, 3 }, { 1, 2, 4 });
    ASSERT_TRUE(t);
    const Ulv::Vec3 o = *t * Ulv::Vec3(1, 2, 3);
    EXPECT_NEAR(o.x, 0.0, 1e-12);
    EXPECT_NEAR(o.z, 0.0, 1e-12);
}

} // namespace reference_points_test
} // namespace
