/*
 * Runs the line-angle and plane-angle commands on small built models by tapping points, and checks
 * the prompts, the panel value, the selection count and the message boxes. useLines or usePlanes
 * has to fill the runner before the command starts, since the taps aim at the coordinates those
 * helpers draw. Computed angles also go to an oracle at full precision, beside the comparison with
 * the rounded panel text. Two further tests call the plane geometry directly, without a runner.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "DrawingRunner.h"
#include "MeasureSamples.h"
#include "commands/CommandMsrAngle.h"
#include "commands/ViewCommands.h"

namespace {
namespace angle_commands_test {

using namespace CommandTest;

double degrees(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}

// Layer 0: a line from the origin along +x and one along +y; a line from (300, 0) along +x and
// one from there at 135 degrees; two parallel lines at y 200 and 230; an arc.
void useLines(DrawingRunner& r)
{
    r.model = DrawingTest::newModel();
    TqnSD::MsrLayer& layer = DrawingTest::addLayer(*r.model);
    const auto add = [&](std::unique_ptr<Ulv::Elem> e) {
        DrawingTest::Elems elems;
        elems.push_back(std::move(e));
        DrawingTest::addPoly(*r.model, layer, std::move(elems));
    };
    add(DrawingTest::line(0, 0, 100, 0));
    add(DrawingTest::line(0, 0, 0, 100));
    add(DrawingTest::line(300, 0, 400, 0));
    add(DrawingTest::line(300, 0, 300 - 100 / std::numbers::sqrt2, 100 / std::numbers::sqrt2));
    add(DrawingTest::line(0, 200, 100, 200));
    // Drawn from right to left, against the line at y 200, so the parallel row also covers
    // opposite directions: the panel must show 0.00 and not 180.00.
    add(DrawingTest::line(100, 230, 0, 230));
    // Runs counter-clockwise from bottom to top with radius 30, so its middle is (230, 330), the
    // point the refusal rows tap.
    add(DrawingTest::arc(200, 300, 200, 360, 200, 330, true));
    TqnSD::MsrLayer& wall = DrawingTest::addLayer(*r.model, u"Wall", MeasureTest::wallPlane());
    DrawingTest::Elems rising;
    // In the wall's own coordinates; at x 690 the line has risen to 50 * 90 / 100 = 45, which the
    // refusal row taps as (690, 0, 45) in space.
    rising.push_back(DrawingTest::line(600, 0, 700, 50));
    DrawingTest::addPoly(*r.model, wall, std::move(rising));
    MeasureTest::settle(r);
}

struct LinesRow {
    const char* name;
    // The side of the first line that is tapped matters: on its left the rays keep the tapped
    // order, on its right they change places, so (80, 3) gives 90 degrees and (80, -3) gives 270.
    Ulv::Vec3 first;
    Ulv::Vec3 second;
    const char* shown;
    bool parallel;
    // The rays for the oracle, from the first to the second.
    Ulv::Vec3 firstRay;
    Ulv::Vec3 secondRay;
};

class AngleLines : public ::testing::TestWithParam<LinesRow> { };

TEST_P(AngleLines, ShowsTheAngleCounterClockwiseFromTheFirstRayToTheSecond)
{
    const LinesRow& row = GetParam();
    DrawingRunner r;
    useLines(r);
    const QByteArray before = r.bytes();
    CommandMsrAngleLines command(&r.stack, nullptr);
    r.start(command);
    EXPECT_EQ(r.message(), "Select the first line");
    EXPECT_FALSE(r.panel.isValueVisible(0));
    r.tap(row.first);
    EXPECT_EQ(r.message(), "Select second line");
    EXPECT_TRUE(r.frame.m_highlight1.isSet());
    r.tap(row.second);
    EXPECT_TRUE(r.boxes().empty());
    // The count is back at 0 while the result stays shown: the pair is used up.
    EXPECT_EQ(command.count(), 0);
    EXPECT_TRUE(command.isShown());
    EXPECT_EQ(command.isParallel(), row.parallel);
    EXPECT_EQ(r.panel.form().cmdPromptLabel->text(), "Angle:");
    EXPECT_EQ(r.panel.form().unitsLabel->text(), QString::fromUtf8("°"));
    EXPECT_EQ(r.panel.getCmdEdit(0)->text(), row.shown);
    // The range is a full turn and not a half one, because swapped rays must give 270 where the
    // plain order gives 90.
    EXPECT_GE(command.angle(), 0.0);
    EXPECT_LT(command.angle(), 2.0 * std::numbers::pi);
    if (!row.parallel) {
        // Seventeen significant digits carry a double to text and back unchanged, so the oracle
        // judges the computed angle and not the two decimals on the panel.
        EXPECT_TRUE(MeasureTest::measureOracle(
            { "rays", numberList({ row.firstRay.x, row.firstRay.y }), numberList({ row.secondRay.x, row.secondRay.y }),
                QString::number(degrees(command.angle()), 'g', 17).toStdString() }));
    }
    MeasureTest::paintOnce(r);
    r.expectUntouched(before, 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, AngleLines,
    ::testing::Values(
        LinesRow { "LeftOfTheFirstLine", { 80, 3, 0 }, { 0, 80, 0 }, "90.00", false, { 1, 0, 0 }, { 0, 1, 0 } },
        LinesRow { "RightOfTheFirstLineTheRaysChangePlaces", { 80, -3, 0 }, { 0, 80, 0 }, "270.00", false, { 0, 1, 0 },
            { 1, 0, 0 } },
        LinesRow { "FromTheSecondLine", { -3, 80, 0 }, { 80, 0, 0 }, "270.00", false, { 0, 1, 0 }, { 1, 0, 0 } },
        LinesRow { "ObtuseMeeting", { 380, 2, 0 }, { 260, 40, 0 }, "135.00", false, { 1, 0, 0 }, { -1, 1, 0 } },
        LinesRow { "ParallelLinesShowTheirDistanceAndZero", { 50, 200, 0 }, { 50, 230, 0 }, "0.00", true, {}, {} }),
    [](const auto& row) { return std::string(row.param.name); });

struct LinesRefusal {
    const char* name;
    Ulv::Vec3 first;
    Ulv::Vec3 second;
    const char* title;
    const char* text;
    // 1 in every row, for two reasons: a refused second tap leaves the first line selected, while
    // an arc refused as the first tap leaves nothing and the second tap then becomes the first
    // line.
    int32_t countAfter;
};

class AngleLinesRefusal : public ::testing::TestWithParam<LinesRefusal> { };

TEST_P(AngleLinesRefusal, KeepsItsStateAndTellsWhy)
{
    const LinesRefusal& row = GetParam();
    DrawingRunner r;
    useLines(r);
    CommandMsrAngleLines command(&r.stack, nullptr);
    r.start(command);
    r.tap(row.first);
    r.tap(row.second);
    const Seen box = r.takeBox();
    EXPECT_EQ(box.title, row.title);
    EXPECT_EQ(box.text, row.text);
    EXPECT_EQ(command.count(), row.countAfter);
    EXPECT_FALSE(command.isShown());
}

INSTANTIATE_TEST_SUITE_P(Rows, AngleLinesRefusal,
    ::testing::Values(
        LinesRefusal { "AnArcFirst", { 230, 330, 0 }, { 80, 0, 0 }, "Lines Only", "Please select a line", 1 },
        LinesRefusal { "AnArcSecond", { 80, 0, 0 }, { 230, 330, 0 }, "Lines Only", "Please select a line", 1 },
        LinesRefusal { "TheSameLineAgain", { 80, 0, 0 }, { 60, 0, 0 }, "Same Element",
            "You have selected the same line again", 1 },
        LinesRefusal { "AnotherPlane", { 80, 0, 0 }, { 690, 0, 45 }, "Single Plane Only",
            "The elements must lie in the same plane.", 1 }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(AngleLinesResume, AfterAViewCommandTheFirstLineIsHighlightedAgain)
{
    DrawingRunner r;
    useLines(r);
    CommandMsrAngleLines command(&r.stack, nullptr);
    CommandPan pan(&r.stack);
    r.start(command);
    r.tap({ 80, 3, 0 });
    r.stack.startCommand(&pan, true);
    // Cleared by hand, so the highlight seen below can only come from the command being resumed.
    r.frame.clearHighlight();
    r.stack.finishTopCommand();
    EXPECT_EQ(r.stack.topCommand(), &command);
    EXPECT_TRUE(r.frame.m_highlight1.isSet());
    EXPECT_EQ(r.message(), "Select second line");
}

// ---------------------------------------------------------------- planes

// Layer 0 the plan, layer 1 tilted by 120 degrees about x, layer 2 a vertical wall.
Ulv::Trf3 tilted(double degrees)
{
    const double a = degrees * std::numbers::pi / 180.0;
    // Four numbers for each axis, the last of them 0: x stays (1, 0, 0), y turns to (0, cos, sin)
    // and z, the plane's normal, to (0, -sin, cos). For 120 degrees the normal is (0, -0.866,
    // -0.5).
    return Ulv::Trf3(1, 0, 0, 0, 0, std::cos(a), std::sin(a), 0, 0, -std::sin(a), std::cos(a), 0);
}

void usePlanes(DrawingRunner& r, bool singlePlane, bool gravity)
{
    r.model = DrawingTest::newModel(singlePlane);
    const auto add = [&](const char16_t* name, const Ulv::Trf3& plane, double x) {
        TqnSD::MsrLayer& layer = DrawingTest::addLayer(*r.model, name, plane);
        DrawingTest::Elems elems;
        // All three planes contain the world's x axis, so a line on local y 0 is hit by a tap at
        // (x, 0, 0) whatever the tilt: 50, 350 and 650 pick the plan, the tilted layer and the
        // wall.
        elems.push_back(DrawingTest::line(x, 0, x + 100, 0));
        elems.push_back(DrawingTest::line(x + 100, 0, x + 100, 50));
        DrawingTest::addPoly(*r.model, layer, std::move(elems));
    };
    add(u"Plan", Ulv::Trf3(), 0);
    add(u"Tilted", tilted(120), 300);
    add(u"Wall", MeasureTest::wallPlane(), 600);
    if (gravity)
        r.model->setGravityDirection({ 0, 0, 1 });
    else
        r.model->clearGravityDirection();
    MeasureTest::settle(r);
}

Ulv::Vec3 normalOf(const Ulv::Trf3& t)
{
    return { t.m[2][0], t.m[2][1], t.m[2][2] };
}

TEST(AnglePlanes, TwoLayersWhosePlanesDifferBy120DegreesShow60)
{
    DrawingRunner r;
    usePlanes(r, false, true);
    const QByteArray before = r.bytes();
    CommandMsrAnglePlanes command(&r.stack, nullptr);
    r.start(command);
    EXPECT_EQ(r.message(), "Select the first layer");
    // The zero plane is offered only in between: hidden before a first layer is chosen, shown
    // while the second is awaited, hidden again once the angle stands.
    EXPECT_FALSE(r.panel.form().pushButton->isVisibleTo(&r.panel));
    r.tap({ 50, 0, 0 });
    EXPECT_EQ(r.message(), "Select second layer");
    EXPECT_TRUE(r.panel.form().pushButton->isVisibleTo(&r.panel));
    EXPECT_EQ(r.panel.form().pushButton->text(), "Zero plane");
    r.tap({ 350, 0, 0 });
    EXPECT_TRUE(r.boxes().empty());
    // The normals are 120 degrees apart; the angle between planes is the smaller one, 180 - 120 =
    // 60.
    EXPECT_EQ(r.panel.getCmdEdit(0)->text(), "60.00");
    EXPECT_FALSE(r.panel.form().pushButton->isVisibleTo(&r.panel));
    const Ulv::Vec3 a = normalOf(Ulv::Trf3());
    const Ulv::Vec3 b = normalOf(tilted(120));
    EXPECT_TRUE(MeasureTest::measureOracle({ "planes", numberList({ a.x, a.y, a.z }), numberList({ b.x, b.y, b.z }),
        QString::number(degrees(command.angle()), 'g', 17).toStdString() }));
    MeasureTest::paintOnce(r);
    r.expectUntouched(before, 0);
}

TEST(AnglePlanes, TheSameLayerTwiceIsRefusedUnlessTheMeasurementIsSinglePlane)
{
    for (const bool single : { false, true }) {
        DrawingRunner r;
        usePlanes(r, single, true);
        CommandMsrAnglePlanes command(&r.stack, nullptr);
        r.start(command);
        r.tap({ 50, 0, 0 });
        r.tap({ 100, 25, 0 });
        const Seen box = r.takeBox();
        EXPECT_EQ(box.title, single ? "" : "Same Layer");
        EXPECT_EQ(command.count(), single ? 0 : 1);
        if (single) {
            EXPECT_EQ(r.panel.getCmdEdit(0)->text(), "0.00");
        }
    }
}

TEST(AnglePlanes, TheZeroPlaneTakesTheGravityDirection)
{
    for (const bool gravity : { true, false }) {
        DrawingRunner r;
        usePlanes(r, false, gravity);
        CommandMsrAnglePlanes command(&r.stack, nullptr);
        r.start(command);
        r.tap({ 650, 0, 0 });
        // The button supplies the second plane in place of a tap. With gravity along z that plane
        // is horizontal and the wall stands at 90 degrees to it; without gravity the first layer
        // stays selected.
        r.clickButton();
        const Seen box = r.takeBox();
        if (gravity) {
            EXPECT_TRUE(box.title.isEmpty());
            EXPECT_EQ(r.panel.getCmdEdit(0)->text(), "90.00");
            EXPECT_EQ(command.count(), 0);
        }
        else {
            EXPECT_EQ(box.title, "No Gravity Direction");
            EXPECT_EQ(box.text, "This measurement does not have a gravity direction.");
            EXPECT_EQ(command.count(), 1);
        }
    }
}

TEST(AnglePlanes, TheAngleBetweenPlanesIsAcute)
{
    for (double d : { 0.0, 30.0, 90.0, 120.0, 150.0, 180.0, 270.0 }) {
        const std::optional<double> angle = CommandMsrAnglePlanes::planeAngle(Ulv::Trf3(), tilted(d));
        ASSERT_TRUE(angle.has_value());
        // Planes repeat after 180 degrees, so the remainder is folded at 90: 150 gives 30, 180
        // gives 0, and 270 leaves 90, which stays.
        const double acute = std::fmod(d, 180.0) > 90.0 ? 180.0 - std::fmod(d, 180.0) : std::fmod(d, 180.0);
        EXPECT_NEAR(degrees(*angle), acute, 1e-9) << d;
    }
}

TEST(ZeroPlaneFrame, IsARightHandedFrameAboutTheDirection)
{
    // Not all of these have unit length, so the frame has to normalise them: (0, 0, -2) must give
    // a z axis of (0, 0, -1).
    for (const Ulv::Vec3& d : { Ulv::Vec3(0, 0, 1), Ulv::Vec3(0, 0, -2), Ulv::Vec3(1, 2, 3), Ulv::Vec3(0.001, 0, 1) }) {
        const Ulv::Trf3 t = zeroPlaneFrame(d);
        const Ulv::Vec3 x(t.m[0][0], t.m[0][1], t.m[0][2]);
        const Ulv::Vec3 y(t.m[1][0], t.m[1][1], t.m[1][2]);
        const Ulv::Vec3 z(t.m[2][0], t.m[2][1], t.m[2][2]);
        const double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        EXPECT_NEAR(z.x, d.x / length, 1e-12);
        EXPECT_NEAR(z.z, d.z / length, 1e-12);
        EXPECT_NEAR(x.dot(z), 0.0, 1e-12);
        EXPECT_NEAR(x.dot(x), 1.0, 1e-12);
        const Ulv::Vec3 c = x.cross(y);
        EXPECT_NEAR(c.dot(z), 1.0, 1e-12) << "right-handed";
    }
}

} // namespace angle_commands_test
} // namespace
