/*
 * Checks a command that gathers points for a quality report, using a runner whose report callback
 * just records what it is given. Taps add points in pick order or let go of one already held, and
 * Done passes the list on without emptying it. The tests follow that list through repeated taps,
 * repeated reports, a view command laid over the command, and the command's own end.
 */
#include <gtest/gtest.h>

#include "DrawingRunner.h"
#include "MeasureSamples.h"
#include "commands/CommandQcRelativePosition.h"
#include "commands/ViewCommands.h"

namespace {
namespace relative_position_test {

using namespace CommandTest;

// The report as the command reaches it: what it was given, call by call.
struct SeenReport {
    QString title;
    QWidget* parent = nullptr;
    std::vector<Ulv::Vec3> points;
};

// Corners of a 100 by 100 square, named in order around it. The taps pick them from the measure
// model that Start loads.
constexpr Ulv::Vec3 kA { 400, 0, 0 };
constexpr Ulv::Vec3 kB { 500, 0, 0 };
constexpr Ulv::Vec3 kC { 500, 100, 0 };
constexpr Ulv::Vec3 kD { 400, 100, 0 };

// The runner is declared before the command because the command is built on its stack, and so it
// also outlives it. The report callback captures this, so a Start must stay where it was built.
struct Start {
    DrawingRunner r;
    CommandQcRelativePosition command { &r.stack, nullptr };
    std::vector<SeenReport> reports;

    Start()
    {
        MeasureTest::useMeasureModel(r);
        // The project name comes back as the report's title, which the report test compares.
        r.model->setProject(u"Kitchen");
        command.setReport([this](Tqn::Ipc::ServiceProxies*, const QString& title, QWidget* parent,
                              const std::vector<Ulv::Vec3>& points) {
            // The points are copied here, so a recorded report keeps its list even when the
            // command's own points change later.
            reports.push_back({ title, parent, points });
        });
        r.start(command);
    }
    std::vector<Ulv::Vec3> held() const
    {
        std::vector<Ulv::Vec3> out;
        for (const QcPointPick& p : command.points())
            out.push_back(p.point);
        return out;
    }
};

void expectPoints(const std::vector<Ulv::Vec3>& got, const std::vector<Ulv::Vec3>& want)
{
    // A differing size leaves this helper before the loop, which would otherwise read past the end
    // of the shorter list. The calling test still runs on.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-9) << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-9) << i;
        EXPECT_NEAR(got[i].z, want[i].z, 1e-9) << i;
    }
}

struct ToggleRow {
    const char* name;
    std::vector<Ulv::Vec3> taps;
    std::vector<Ulv::Vec3> held;
    bool done;
};

class RelativePositionPicks : public ::testing::TestWithParam<ToggleRow> { };

TEST_P(RelativePositionPicks, APointPickedAgainLetsGoAndDoneNeedsThree)
{
    const ToggleRow& row = GetParam();
    Start s;
    const QByteArray before = s.r.bytes();
    EXPECT_EQ(s.r.message(), "Select 3 or more points for quality control.");
    EXPECT_EQ(s.r.panel.form().pushButton->text(), "Done");
    for (const Ulv::Vec3& t : row.taps)
        s.r.tap(t);
    expectPoints(s.held(), row.held);
    EXPECT_EQ(s.r.panel.form().pushButton->isEnabled(), row.done);
    // Paints with the points held, to show that drawing the marks leaves the model's bytes alone.
    MeasureTest::paintOnce(s.r);
    s.r.expectUntouched(before, 0);
}

// ABCBB step by step: A, AB, ABC, then B is let go and AC stays, then B is added at the end as
// ACB. With three points Done is enabled again; ABCB stops at two and leaves it disabled.
INSTANTIATE_TEST_SUITE_P(Rows, RelativePositionPicks,
    ::testing::Values(ToggleRow { "ABAIsBOnly", { kA, kB, kA }, { kB }, false },
        ToggleRow { "ABCBIsAC", { kA, kB, kC, kB }, { kA, kC }, false },
        ToggleRow { "ABCBBAppendsBAfterC", { kA, kB, kC, kB, kB }, { kA, kC, kB }, true },
        ToggleRow { "FourCorners", { kA, kB, kC, kD }, { kA, kB, kC, kD }, true }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(RelativePositionReport, DoneHandsThePointsInPickOrderAndKeepsThem)
{
    Start s;
    // The taps do not follow the order round the square, so a list sorted by position or name
    // would fail the comparison below.
    for (const Ulv::Vec3& t : { kC, kA, kD })
        s.r.tap(t);
    s.r.clickButton();
    ASSERT_EQ(s.reports.size(), 1u);
    EXPECT_EQ(s.reports[0].title, "Kitchen");
    EXPECT_EQ(s.reports[0].parent, &s.r.frame);
    expectPoints(s.reports[0].points, { kC, kA, kD });
    EXPECT_EQ(s.command.points().size(), 3u) << "the points stay for another look";
    s.r.clickButton();
    EXPECT_EQ(s.reports.size(), 2u);
}

TEST(RelativePositionReport, AViewCommandKeepsThePointsCancellingEmptiesThem)
{
    Start s;
    CommandPan pan(&s.r.stack);
    for (const Ulv::Vec3& t : { kA, kB, kC })
        s.r.tap(t);
    s.r.stack.startCommand(&pan, true);
    // This ends the pan and uncovers the command with its three points. The same call further down
    // finds the command itself on top and ends it, which empties the list.
    s.r.stack.finishTopCommand();
    EXPECT_EQ(s.command.points().size(), 3u);
    s.r.clickButton();
    EXPECT_EQ(s.reports.size(), 1u) << "the button reaches the command again";
    s.r.stack.finishTopCommand();
    EXPECT_TRUE(s.command.points().empty());
    EXPECT_FALSE(s.r.panel.isVisible());
}

TEST(RelativePositionReport, WithoutAReportDoneDoesNothingAndAMissBeeps)
{
    BeepHost host;
    DrawingRunner r;
    MeasureTest::useMeasureModel(r);
    CommandQcRelativePosition command(&r.stack, host.services());
    r.start(command);
    for (const Ulv::Vec3& t : { kA, kB, kC })
        r.tap(t);
    // No report callback was set here, so Done has nothing to call and must leave the points as
    // they are.
    r.clickButton();
    EXPECT_EQ(command.points().size(), 3u);
    r.tap({ 590, 390, 0 });
    // The list holds one beep, for the miss; neither the three picks nor the press of Done made a
    // sound.
    EXPECT_EQ(host.beeps(), (std::vector<Beep> { { kWarnBeep, -1 } }));
}

} // namespace relative_position_test
} // namespace
