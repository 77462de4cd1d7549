// The chain of measuring states: a decorator owns and forwards to the state it wraps, deleting
// the outermost link deletes every link once, and the lookups find a class by walking inwards
// through decorators only.

#include "measuring/MeasurementState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
namespace state_chain_test {

using FieldMeasuring::MeasurementState;
using FieldMeasuring::MeasurementStateDecorator;
using FieldMeasuring::RemoteButtonDescriptions;

// Counts its deletions into a log the test keeps.
class PlainState : public MeasurementState {
    Q_OBJECT
public:
    // The log is held by reference and written to by the destructor, so it must outlive the state.
    // The tests declare it first for this reason.
    PlainState(std::vector<std::string>& log, std::string name)
        : m_log(log)
        , m_name(std::move(name))
    {
    }
    ~PlainState() override { m_log.push_back(m_name); }
    bool startContinuous() override { return true; }
    // The suffix tells a forwarded call from a deletion, as both go into the same log.
    void endContinuous() override { m_log.push_back(m_name + ".end"); }
    bool addPoint(const Ulv::Vec3&, int, const std::vector<Ulv::Vec3>&) override { return true; }
    bool autoTrim() override { return true; }
    bool newContour() override { return true; }
    bool newLayer() override { return true; }
    bool undo() override { return true; }
    bool clearContour() override { return true; }
    RemoteButtonDescriptions buttonDescriptions() override
    {
        // Only the first button gets a text; it serves as the mark by which a test recognises that
        // the answer came from this state.
        RemoteButtonDescriptions d;
        d[0] = { QStringLiteral("plain"), true };
        return d;
    }
    int deviceKind() override { return FieldMeasuring::kRemoteControlDevice; }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

class OtherPlainState : public PlainState {
    Q_OBJECT
public:
    using PlainState::PlainState;
};

// Overrides nothing but the destructor, so every other call shows the behaviour of the decorator
// base class itself.
class LoggingDecorator : public MeasurementStateDecorator {
    Q_OBJECT
public:
    LoggingDecorator(std::vector<std::string>& log, std::string name)
        : m_log(log)
        , m_name(std::move(name))
    {
    }
    ~LoggingDecorator() override { m_log.push_back(m_name); }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

// Gives the outermost link a class of its own, which is also a LoggingDecorator. The lookups rely
// on both facts.
class OtherDecorator : public LoggingDecorator {
    Q_OBJECT
public:
    using LoggingDecorator::LoggingDecorator;
};

// outer(middle(inner(plain))), built from the inside out as the controller does.
std::unique_ptr<MeasurementState> chain(std::vector<std::string>& log)
{
    std::unique_ptr<MeasurementState> state = std::make_unique<PlainState>(log, "plain");
    // The inner name comes first because each new decorator wraps everything built so far.
    // setWrapped takes ownership, and its result is dropped because a new decorator has no
    // previous state to hand back.
    for (const char* name : { "inner", "middle" }) {
        auto decorator = std::make_unique<LoggingDecorator>(log, name);
        (void)decorator->setWrapped(std::move(state));
        state = std::move(decorator);
    }
    auto outer = std::make_unique<OtherDecorator>(log, "outer");
    (void)outer->setWrapped(std::move(state));
    return outer;
}

TEST(StateChain, DeletingTheOutermostLinkDeletesEveryLinkOnceOuterFirst)
{
    std::vector<std::string> log;
    std::unique_ptr<MeasurementState> outer = chain(log);
    // Only the outermost link is deleted by the test; the others must follow through ownership. A
    // link missing from the log would be a leak, and a name appearing twice a double deletion.
    outer.reset();
    // Each destructor body runs before the wrapped state goes.
    EXPECT_EQ(log, (std::vector<std::string> { "outer", "middle", "inner", "plain" }));
}

TEST(StateChain, AnEmptyDecoratorRefusesAndDeletesNothingElse)
{
    std::vector<std::string> log;
    // Alive until after the log is compared, so its name would appear there only if the empty
    // decorator had deleted something that is not its own.
    PlainState bystander(log, "bystander");
    {
        LoggingDecorator alone(log, "alone");
        // With nothing to forward to, the decorator must answer for itself: false, no device, and
        // descriptions that are empty and disabled. PlainState answers true to the same calls, so
        // the two cases cannot be confused.
        EXPECT_FALSE(alone.addPoint(Ulv::Vec3(), 0, {}));
        EXPECT_FALSE(alone.startContinuous());
        EXPECT_FALSE(alone.undo());
        EXPECT_EQ(alone.deviceKind(), FieldMeasuring::kNoDevice);
        for (const auto& d : alone.buttonDescriptions()) {
            EXPECT_TRUE(d.text.isEmpty());
            EXPECT_FALSE(d.enabled);
        }
    }
    EXPECT_EQ(log, (std::vector<std::string> { "alone" }));
}

TEST(StateChain, DecoratorsForwardToTheInnermostState)
{
    std::vector<std::string> log;
    std::unique_ptr<MeasurementState> outer = chain(log);
    EXPECT_TRUE(outer->addPoint(Ulv::Vec3(), 0, {}));
    outer->endContinuous();
    EXPECT_EQ(outer->deviceKind(), FieldMeasuring::kRemoteControlDevice);
    EXPECT_EQ(outer->buttonDescriptions()[0].text, QStringLiteral("plain"));
    // One entry for three decorators: the call went through each link to the innermost state and
    // was carried out once. No deletion is logged, as the chain is still alive.
    EXPECT_EQ(log, (std::vector<std::string> { "plain.end" }));
}

TEST(StateChain, SetWrappedHandsBackThePreviousState)
{
    std::vector<std::string> log;
    LoggingDecorator decorator(log, "decorator");
    // A decorator without a wrapped state has nothing to hand back, so the first call returns
    // null.
    EXPECT_EQ(decorator.setWrapped(std::make_unique<PlainState>(log, "first")), nullptr);
    std::unique_ptr<MeasurementState> first = decorator.setWrapped(std::make_unique<PlainState>(log, "second"));
    ASSERT_NE(first, nullptr);
    // Replacing a state does not delete it. Ownership passes to the caller, and "first" is logged
    // only once the caller lets go of it.
    EXPECT_TRUE(log.empty());
    first.reset();
    EXPECT_EQ(log, (std::vector<std::string> { "first" }));
}

TEST(StateChain, LookupsWalkInwardThroughDecoratorsOnly)
{
    std::vector<std::string> log;
    std::unique_ptr<MeasurementState> outer = chain(log);
    // The search begins with the state it is given, so the outermost link can itself be the
    // result.
    EXPECT_EQ(FieldMeasuring::findMeasurementState<OtherDecorator>(outer.get()), outer.get());
    // The first of the class from outside in; a subclass counts.
    auto* logging = FieldMeasuring::findMeasurementState<LoggingDecorator>(outer.get());
    ASSERT_NE(logging, nullptr);
    // "middle" and "inner" are exactly of this class, but the outer link derives from it and is
    // met first.
    EXPECT_EQ(logging, outer.get());
    auto* plain = FieldMeasuring::findMeasurementState<PlainState>(outer.get());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->buttonDescriptions()[0].text, QStringLiteral("plain"));
    // The walk ends at the innermost state, which is not a decorator and not of this class, so the
    // result is null.
    EXPECT_EQ(FieldMeasuring::findMeasurementState<OtherPlainState>(outer.get()), nullptr);
    // Starting from no state at all is allowed and finds nothing.
    EXPECT_EQ(FieldMeasuring::findMeasurementState<PlainState>(nullptr), nullptr);
}

} // namespace state_chain_test
} // namespace

#include "StateChainTest.moc"
