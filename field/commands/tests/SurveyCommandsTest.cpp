/*
 * Runs the reference-model and target-points commands against a fake survey and checks what they
 * leave behind. A test passes FakeSurvey::ops() to a command with setOps, starts it on the
 * runner's stack, then plays the user with done(), taps or cancelAll. The begin operation puts a
 * session on the chain and end takes it off, so an empty chain shows that the command has cleaned
 * up. The operations capture the FakeSurvey by pointer, so it is declared before the command and
 * outlives it.
 */
#include <gtest/gtest.h>

#include <array>

#include "EditCommandSamples.h"
#include "commands/CmdStack.h"
#include "commands/CommandCatalog.h"
#include "commands/CommandSurvey.h"
#include "measurement/Survey.h"

namespace {
namespace survey_commands_test {

using namespace CommandTest;
using FieldCommands::SurveyCommandOps;
using FieldCommands::SurveySession;

// The survey states the commands put on the chain: the chain is the list of running sessions.
struct FakeSurvey {
    struct Session : SurveySession {
        FakeSurvey* owner = nullptr;
        TqnSD::MsrDataModel* model = nullptr;
        int32_t phase = -1;
        TqnSD::SurveyOptions methods = TqnSD::SurveyOptions::none();
        std::function<void()> onDone;
        bool targetsDefined = false;
        int32_t prompts = 0;
        int32_t repaints = 0;
        // True throughout phase 0. In phase 1 it turns true only when done() has defined the
        // targets, the state in which the tap test expects further taps to change nothing.
        bool needsMorePoints() const override { return phase == 0 || targetsDefined; }
        void updatePrompt() override { ++prompts; }
        void repaint() override { ++repaints; }
        // Targets are kept in the owner, so they can still be read after end has destroyed the
        // session.
        void toggleTargetPoint(const Tqn::Point3D& point) override { TqnSD::toggleTargetPoint(owner->targets, point); }
        // The survey's Done: in phase 0 the alignment is accepted first.
        void done(const Ulv::Trf3& alignment)
        {
            // Outside phase 0 the alignment is ignored, which is why the target test can pass a
            // default one.
            if (phase == 0)
                model->setUserTransformation(alignment);
            else
                targetsDefined = true;
            // Must stay the last step: the callback may end the session and so destroy this
            // object, and no member is touched afterwards.
            if (onDone)
                onDone();
        }
    };

    // Held by unique_ptr so that the raw pointers given to a command stay valid when the vector
    // grows or shifts.
    std::vector<std::unique_ptr<Session>> chain;
    std::vector<TqnSD::MsrSurveyTarget> targets;
    bool refuse = false;

    SurveyCommandOps ops()
    {
        SurveyCommandOps o;
        o.begin = [this](int32_t phase, TqnSD::MsrDataModel& model, const TqnSD::SurveyOptions& methods,
                      std::function<void()> onDone) -> SurveySession* {
            // Thrown before a session exists, so a refused start leaves the chain as it was.
            if (refuse)
                throw std::runtime_error("invalid projection");
            auto s = std::make_unique<Session>();
            s->owner = this;
            s->model = &model;
            s->phase = phase;
            s->methods = methods;
            s->onDone = std::move(onDone);
            chain.push_back(std::move(s));
            // Read back from the chain because s is null after the move.
            return chain.back().get();
        };
        o.end = [this](SurveySession* session) {
            // Matches by address, so null or a session already taken off removes nothing.
            std::erase_if(chain, [&](const auto& s) { return s.get() == session; });
        };
        return o;
    }
    // Null when nothing runs; tests that use the result assert on it first.
    Session* running() const { return chain.empty() ? nullptr : chain.back().get(); }
};

// Only the translation column is set. A drawing point (100, 0) maps to (110, -4), the numbers the
// target test expects.
Ulv::Trf3 shifted()
{
    Ulv::Trf3 t;
    t.m[0][3] = 10.0;
    t.m[1][3] = -4.0;
    return t;
}

TEST(ReferenceModelCommand, DoneStoresTheAlignmentAndEndsWithNoStateLeft)
{
    BeepHost host;
    DrawingRunner r;
    FakeSurvey survey;
    FieldCommands::CommandReferenceModel command(&r.stack, host.services());
    command.setOps(survey.ops());
    r.start(command);
    ASSERT_NE(survey.running(), nullptr);
    EXPECT_EQ(survey.running()->phase, 0);
    survey.running()->done(shifted());
    EXPECT_TRUE(survey.chain.empty());
    EXPECT_EQ(r.stack.topCommand(), nullptr);
    EXPECT_TRUE(r.model->hasNonIdentityTransform());
    EXPECT_DOUBLE_EQ(r.model->userTransformation().m[0][3], 10.0);
}

// An array gives EXPECT_EQ one comparable value. An option not listed here would go unchecked in
// the comparisons below.
std::array<bool, 6> flagsOf(const TqnSD::SurveyOptions& o)
{
    return { o.withTargets, o.fourPoints, o.twoPointsInclino, o.connect321, o.circleCenter, o.offsetCompensation };
}

TEST(ReferenceModelCommand, TheSurveyOffersTheMethodsTheCommandWasGiven)
{
    BeepHost host;
    DrawingRunner r;
    FakeSurvey survey;
    FieldCommands::CommandReferenceModel command(&r.stack, host.services());
    command.setOps(survey.ops());
    // Until told otherwise: every reference method, no target points.
    EXPECT_EQ(flagsOf(command.methodOptions()), flagsOf(TqnSD::SurveyOptions::referenceOnly()));
    TqnSD::SurveyOptions methods = TqnSD::SurveyOptions::all();
    methods.withTargets = false;
    // Target points are already off by default, so this missing method is what tells the given set
    // from the default one.
    methods.circleCenter = false;
    command.setMethodOptions(methods);
    r.start(command);
    ASSERT_NE(survey.running(), nullptr);
    EXPECT_EQ(flagsOf(survey.running()->methods), flagsOf(methods));
    r.stack.cancelAll();
    EXPECT_TRUE(survey.chain.empty());
}

TEST(ReferenceModelCommand, CancelLeavesTheTransformationAndTakesTheStateOff)
{
    BeepHost host;
    DrawingRunner r;
    FakeSurvey survey;
    FieldCommands::CommandReferenceModel command(&r.stack, host.services());
    command.setOps(survey.ops());
    // Taken before the start, so a change made by merely starting the command would show as well.
    const QByteArray before = r.bytes();
    r.start(command);
    EXPECT_EQ(survey.chain.size(), 1u);
    r.stack.cancelAll();
    EXPECT_TRUE(survey.chain.empty());
    r.expectUntouched(before, 0);
}

TEST(ReferenceModelCommand, ASurveyThatCannotStartEndsTheCommand)
{
    BeepHost host;
    DrawingRunner r;
    FakeSurvey survey;
    // Set before the start, because begin is called while the command starts.
    survey.refuse = true;
    FieldCommands::CommandReferenceModel command(&r.stack, host.services());
    command.setOps(survey.ops());
    r.start(command);
    EXPECT_EQ(r.stack.topCommand(), nullptr);
    EXPECT_TRUE(survey.chain.empty());
    // The exception from begin must end the command quietly, without a message box.
    EXPECT_TRUE(r.boxes().empty());
}

TEST(ReferenceModelCommand, DeletedWhileRunningItLeavesNoState)
{
    BeepHost host;
    DrawingRunner r;
    FakeSurvey survey;
    {
        FieldCommands::CommandReferenceModel command(&r.stack, host.services());
        command.setOps(survey.ops());
        r.start(command);
        EXPECT_EQ(survey.chain.size(), 1u);
        r.stack.cancelAll();
    }
    EXPECT_TRUE(survey.chain.empty());
    // The second half destroys the command without cancelAll, so here the session has to be gone
    // once the destructor has run.
    auto command = std::make_unique<FieldCommands::CommandReferenceModel>(&r.stack, host.services());
    command->setOps(survey.ops());
    r.start(*command);
    EXPECT_EQ(survey.chain.size(), 1u);
    // The window drops its commands before the stack: no stale state remains behind them.
    r.stack.commandFinished(command.get());
    command.reset();
    EXPECT_TRUE(survey.chain.empty());
}

TEST(TargetPointsCommand, TapsToggleTargetsUntilTheyAreDefined)
{
    BeepHost host;
    DrawingRunner r;
    useDrawing(r, polys(elems(DrawingTest::line(0, 0, 100, 0))));
    // Makes drawing and measurement coordinates differ, so a target stored without the mapping
    // would fail below.
    r.model->setUserTransformation(shifted());
    FakeSurvey survey;
    FieldCommands::CommandTargetPoints command(&r.stack, host.services());
    command.setOps(survey.ops());
    r.start(command);
    ASSERT_NE(survey.running(), nullptr);
    EXPECT_EQ(survey.running()->phase, 1);
    // The tap is slightly off the line's end (100, 0); the stored target is the exact end, not the
    // tapped spot.
    r.tap({ 99, 1, 0 });
    ASSERT_EQ(survey.targets.size(), 1u);
    // The tapped end in measurement coordinates, mapped by the user transformation.
    EXPECT_NEAR(survey.targets[0].point.x, 110.0, 1e-9);
    EXPECT_NEAR(survey.targets[0].point.y, -4.0, 1e-9);
    EXPECT_GE(survey.running()->repaints, 1);
    // The same end again removes the target instead of adding a duplicate.
    r.tap({ 99, 1, 0 });
    EXPECT_TRUE(survey.targets.empty());
    r.tap({ 1, 1, 0 });
    EXPECT_EQ(survey.targets.size(), 1u);
    // The survey's Done defines the targets; the command runs on and taps change nothing.
    survey.running()->done(Ulv::Trf3());
    // Unlike the reference-model command, which leaves the stack on Done, this one stays until it
    // is cancelled.
    EXPECT_EQ(r.stack.topCommand(), &command);
    // This end is not a target at the moment, so a tap that still worked would raise the count to
    // 2.
    r.tap({ 99, 1, 0 });
    EXPECT_EQ(survey.targets.size(), 1u);
    r.stack.cancelAll();
    EXPECT_TRUE(survey.chain.empty());
}

TEST(TargetPointsCommand, WithoutTheSurveyOperationsItEndsAtOnce)
{
    BeepHost host;
    DrawingRunner r;
    FieldCommands::CommandTargetPoints command(&r.stack, host.services());
    r.start(command);
    EXPECT_EQ(r.stack.topCommand(), nullptr);
}

} // namespace survey_commands_test
} // namespace
