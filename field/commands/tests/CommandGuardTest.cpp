#include <gtest/gtest.h>

#include <QtTest/QTest>

#include <functional>
#include <memory>

#include "DrawingRunner.h"
#include "base/Exceptions.h"
#include "commands/CommandAdjRadius.h"
#include "commands/CommandArc.h"
#include "commands/CommandCircle.h"
#include "commands/CommandFillet.h"
#include "commands/CommandGenRadius.h"
#include "commands/CommandLine.h"
#include "measurement/MsrEditTransaction.h"

namespace {
namespace command_guard_test {

using namespace CommandTest;

// An edit that breaks in the middle, wherever the command calls it from: a press, a slot of the
// prompt panel or a timer.
struct GuardRow {
    const char* name;
    std::function<std::unique_ptr<Command>(DrawingRunner&)> make;
    std::function<void(DrawingRunner&, Command&)> run;
};

class GuardedEntryPoints : public ::testing::TestWithParam<GuardRow> { };

TEST_P(GuardedEntryPoints, RevertTheStepShowTheFailureAndEndTheCommand)
{
    DrawingRunner r;
    TqnSD::MsrLayer& layer = r.model->layers()[0];
    DrawingTest::Elems arc;
    arc.push_back(DrawingTest::arc(130, 10, 130, 70, 130, 40, true));
    DrawingTest::addPoly(*r.model, layer, std::move(arc));
    r.frame.setModel(r.model.get(), true);
    r.model->undoStack().clear();
    const std::unique_ptr<Command> command = GetParam().make(r);
    r.start(*command);
    ASSERT_EQ(r.stack.topCommand(), command.get());
    const QByteArray before = r.bytes();
    TqnSD::MsrEditTransaction::setFaultHookForTests([] { throw Ulv::IllegalStateException("broken invariant"); });
    GetParam().run(r, *command);
    TqnSD::MsrEditTransaction::setFaultHookForTests({});
    const Seen box = r.takeBox();
    EXPECT_EQ(box.title, "Command Failed");
    EXPECT_TRUE(box.text.contains("IllegalStateException: broken invariant")) << box.text.toStdString();
    r.expectUntouched(before, 0);
    EXPECT_EQ(r.stack.topCommand(), nullptr);
    EXPECT_FALSE(r.panel.isPanelVisible());
}

INSTANTIATE_TEST_SUITE_P(Guard, GuardedEntryPoints,
    ::testing::Values(
        GuardRow { "LinePress", [](DrawingRunner& r) { return std::make_unique<CommandLine>(&r.stack, 2); },
            [](DrawingRunner& r, Command&) {
                r.tap({ 5, 0, 0 });
                r.tap({ 95, 100, 0 });
            } },
        GuardRow { "FilletPress", [](DrawingRunner& r) { return std::make_unique<CommandFillet>(&r.stack, nullptr); },
            [](DrawingRunner& r, Command&) {
                r.tap({ 90, 0, 0 });
                r.tap({ 100, 10, 0 });
            } },
        GuardRow { "CircleTimer", [](DrawingRunner& r) { return std::make_unique<CommandCircle>(&r.stack, nullptr); },
            [](DrawingRunner& r, Command& c) {
                r.tap({ 5, 0, 0 });
                r.type("25");
                emit r.panel.editingFinished();
                auto& circle = static_cast<CommandCircle&>(c);
                EXPECT_TRUE(QTest::qWaitFor([&] { return !circle.radiusPending(); }, 5000));
            } },
        GuardRow { "ArcApplyButton", [](DrawingRunner& r) { return std::make_unique<CommandArc>(&r.stack, nullptr); },
            [](DrawingRunner& r, Command&) {
                r.tap({ 5, 0, 0 });
                r.tap({ 95, 100, 0 });
                r.tap({ 100, 5, 0 });
                r.clickButton();
            } },
        GuardRow { "RadiusFieldSlot",
            [](DrawingRunner& r) { return std::make_unique<CommandAdjRadius>(&r.stack, nullptr); },
            [](DrawingRunner& r, Command&) {
                r.tap({ 160, 40, 0 });
                r.type("40");
                emit r.panel.editingFinished();
            } },
        GuardRow { "GeneralRadiusSideTap",
            [](DrawingRunner& r) { return std::make_unique<CommandGenRadius>(&r.stack, nullptr); },
            [](DrawingRunner& r, Command&) {
                r.tap({ 5, 0, 0 });
                r.tap({ 95, 0, 0 });
                r.type("20");
                r.tap({ 50, -30, 0 });
            } }),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace command_guard_test
} // namespace
