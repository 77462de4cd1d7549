// The edit screen's survey commands with the simulated arm, the device host and the measuring
// controller: the reference command aligns the measurement by four reference points measured by
// the remote and stores the alignment only on the survey's Done; the target points command
// toggles targets by taps until the survey's Done. Whatever way a command ends, its survey state
// is off the controller's chain and, once back in the event loop, gone with its painter.

#include "modes/survey/SurveyCommandSupport.h"
#include "modes/survey/SurveyMeasurementState.h"
#include "modes/survey/SurveyMode.h"
#include "modes/survey/SurveyPromptPanel.h"

#include "client/Proxies.h"
#include "client/tests/RecordingHost.h"
#include "commands/CmdStack.h"
#include "commands/CommandSurvey.h"
#include "commands/CommandWindow.h"
#include "commands/PromptPanel.h"
#include "core/ProcessState.h"
#include "drawing/DrawingFrame.h"
#include "drawing/tests/DrawingSamples.h"
#include "kit/IndexDlg.h"
#include "kit/MsgBox.h"
#include "kit/tests/KitHostSupport.h"
#include "measuring/DefaultMeasurementState.h"
#include "measuring/ExternalDevicesController.h"

#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/Survey.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"
#include "modes/tests/arm/SurveySite.h"
#include "sketch/BaseConversions.h"
#include "sketch/Transformation.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace survey_command_arm_test {
using namespace ClientTest::Messages;

using namespace std::chrono_literals;
using SurveySite::kReference;
using SurveySite::mm;
using SurveySite::onSite;
using SurveySite::siteMotion;
using Ulv::Vec3;

// The command stack wants a command window to report to; this one ignores the call.
class NoWindow : public FieldCommands::CommandWindow {
public:
    void updateEditButtons() override { }
};

// Each test calls start() to bring up host, window, stack and controller, then runs a command
// whose operations come from context(). The command puts a survey state on the controller's chain,
// and expectStateGone() checks that the chain, the panel and the view are back as they were before
// it.
class SurveyCommandArm : public KitTest::RealHost {
protected:
    void SetUp() override
    {
        KitTest::RealHost::SetUp();
        QSettings().clear();
        FieldCore::setDeviceBaseFolders({ [this] { return m_folders.filePath(QStringLiteral("projects")); },
            [this] { return m_folders.filePath(QStringLiteral("settings")); } });
        // Answers Ok to each message box so that none of them blocks the test; the titles are not
        // kept here.
        Kit::MsgBox::setExecHook([](Kit::MsgBox&) { return int(Kit::MsgBox::Ok); });
        m_model = DrawingTest::newModel();
        TqnSD::MsrLayer& layer = DrawingTest::addLayer(*m_model);
        // The square's corners at (0, 0) and (100, 100) are what the target test taps.
        DrawingTest::addPoly(*m_model, layer, DrawingTest::square(0, 0, 100));
    }
    void TearDown() override
    {
        // The stack holds pointers to the view, the prompt panel and the command window, so it
        // goes before them. Then the controller, and the view before the window that is its
        // parent, or the view would be deleted twice.
        m_stack.reset();
        m_controller.reset();
        m_view.reset();
        m_window.reset();
        Kit::MsgBox::setExecHook({});
        FieldCore::resetProcessState();
        QSettings().clear();
        KitTest::RealHost::TearDown();
    }
    // Plays the first reference points, so the count may not exceed kReference.size(). With 0 the
    // script holds only its opening lines and the arm touches nothing.
    std::string script(std::size_t points) const
    {
        std::ostringstream s;
        s << "status 5 0\nindex 3\n";
        for (std::size_t i = 0; i < points; ++i)
            s << "await " << file("t" + std::to_string(i)).string() << '\n'
              << mm(onSite(kReference[i])) << "wait 20\nbutton 1\n";
        return s.str();
    }
    void go(std::size_t step) const { std::ofstream(file("t" + std::to_string(step))) << "go"; }

    // The host, the window with the drawing view, the survey panel and the stack, and the
    // controller running the standard state.
    void start(std::size_t points)
    {
        // A failed ASSERT only leaves the function it stands in, so this call is wrapped, and the
        // tests wrap their calls of start() in the same way.
        ASSERT_NO_FATAL_FAILURE(startHost(script(points)));
        ASSERT_TRUE(Tqn::Ipc::requestBool(EncoderMsg::Reset));
        ASSERT_TRUE(ClientTest::pumpUntil([] { return Tqn::Ipc::requestBool(EncoderMsg::Initialised); }, 20s));
        const std::shared_ptr<TqnSD::MsrCalib> calibration = m_proxies->encoders->loadCalibration(true);
        ASSERT_TRUE(calibration);
        // The host names the selected pen by its index in the calibration's list, so the
        // calibration has to be loaded first.
        m_model->setCurrentPen(calibration->penList()[Tqn::Ipc::requestInt(EncoderMsg::SelectedPen)]);

        m_window = std::make_unique<QWidget>();
        m_window->resize(800, 600);
        m_view = std::make_unique<FieldDrawing::DrawingFrame>(m_window.get());
        m_view->resize(600, 400);
        m_panel = new FieldModes::SurveyPromptPanel(m_window.get());
        // Hidden explicitly before the window is shown, or it would appear together with the
        // window. A visible panel then means that a survey has shown it.
        m_panel->hide();
        m_prompts = new FieldCommands::PromptPanel(m_window.get());
        m_view->setModel(m_model.get());
        m_stack = std::make_unique<FieldCommands::CmdStack>(nullptr, &m_commandWindow);
        m_view->setCommandStack(m_stack.get());
        m_stack->setDrawingView(m_view.get());
        m_stack->setPromptPanel(m_prompts);
        m_window->show();

        KitTest::IndexDialogGuard guard(60s);
        m_controller = std::make_unique<FieldMeasuring::ExternalDevicesController>(
            m_window.get(), m_proxies.get(), m_model.get());
        (void)m_controller->setState(std::make_unique<FieldMeasuring::DefaultMeasurementState>(
            m_model.get(), m_view.get(), m_proxies.get(), false));
    }

    // Only valid after start(): before that the controller, view and panel are still null. The
    // context borrows the pointers and owns none of them.
    FieldModes::SurveyCommandContext context()
    {
        FieldModes::SurveyCommandContext c;
        c.controller = m_controller.get();
        c.view = m_view.get();
        c.services = m_proxies.get();
        c.panel = m_panel;
        c.hooks.chooseReference = [this](Tqn::Ipc::ServiceProxies*, const TqnSD::SurveyOptions& options, QWidget*) {
            // Stays empty when no reference is asked for, which the target test relies on.
            m_offered = options;
            FieldModes::SurveyReferenceChoice choice;
            choice.reference = std::make_unique<TqnSD::MsrDataModel>(u"TQ-0002", 0, false);
            choice.survey = std::make_unique<TqnSD::MsrSurvey>();
            choice.survey->method = std::make_unique<TqnSD::MsrRefBestFit>(kReference);
            return std::optional<FieldModes::SurveyReferenceChoice>(std::move(choice));
        };
        return c;
    }

    // Null when no survey state is on the chain.
    FieldModes::SurveyMeasurementState* surveyOnChain() const
    {
        return m_controller->findState<FieldModes::SurveyMeasurementState>();
    }

    // The state taken off the chain is deleted once the event loop runs again, and its painter
    // goes with it.
    void expectStateGone(const QPointer<FieldModes::SurveyMeasurementState>& state)
    {
        // The caller passes a QPointer, which turns null when the object is destroyed, so it can
        // still be asked after the deletion.
        EXPECT_EQ(surveyOnChain(), nullptr);
        EXPECT_NE(qobject_cast<FieldMeasuring::DefaultMeasurementState*>(m_controller->currentState()), nullptr);
        EXPECT_TRUE(m_panel->isHidden());
        // An object given to deleteLater goes only when its DeferredDelete event is delivered. The
        // test body runs no event loop at this point, so the event is delivered by hand, for all
        // objects.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(state.isNull());
        EXPECT_FALSE(m_view->m_overlay);
    }

    void measureReference(FieldModes::SurveyMode& mode)
    {
        // Releases steps 0 to 3 and expects a mode with no points yet. The files stay on disk, so
        // this works once per start().
        for (std::size_t i = 0; i < kReference.size(); ++i) {
            go(i);
            ASSERT_TRUE(ClientTest::pumpUntil([&] { return mode.measuredPoints().size() == i + 1; }, 30s)) << i;
        }
        ASSERT_TRUE(mode.fit().has_value());
    }

    QTemporaryDir m_folders;
    std::unique_ptr<TqnSD::MsrDataModel> m_model;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<FieldDrawing::DrawingFrame> m_view;
    FieldModes::SurveyPromptPanel* m_panel = nullptr;
    FieldCommands::PromptPanel* m_prompts = nullptr;
    // Declared before the stack, which keeps its address, and so destroyed after it.
    NoWindow m_commandWindow;
    std::unique_ptr<FieldMeasuring::ExternalDevicesController> m_controller;
    std::unique_ptr<FieldCommands::CmdStack> m_stack;
    std::optional<TqnSD::SurveyOptions> m_offered;
};

TEST_F(SurveyCommandArm, ReferenceDoneStoresTheAlignmentAndLeavesNoSurveyState)
{
    ASSERT_NO_FATAL_FAILURE(start(kReference.size()));
    // The command lives in the test body and the stack gets only its address, so it has to be off
    // the stack before the test returns.
    FieldCommands::CommandReferenceModel command(m_stack.get(), m_proxies.get());
    command.setOps(FieldModes::surveyCommandOps(context()));
    m_stack->startCommand(&command, false);
    ASSERT_EQ(m_stack->topCommand(), &command);
    // Every option but the target points after the alignment.
    ASSERT_TRUE(m_offered.has_value());
    EXPECT_FALSE(m_offered->withTargets);
    EXPECT_TRUE(m_offered->fourPoints && m_offered->connect321 && m_offered->circleCenter);
    // A QPointer, because the state belongs to the chain and is deleted while the test still asks
    // about it.
    QPointer<FieldModes::SurveyMeasurementState> state = surveyOnChain();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->surveyMode().phase(), 0);
    EXPECT_TRUE(m_panel->isVisibleTo(m_window.get()));
    EXPECT_EQ(m_panel->promptLabel->text(), QStringLiteral("Measure reference points (1 / 4)."));

    // The Done of a survey with no fit yet accepts nothing, and the command runs on.
    emit m_panel->promptButtonClicked();
    EXPECT_EQ(m_stack->topCommand(), &command);
    EXPECT_FALSE(m_model->hasNonIdentityTransform());

    ASSERT_NO_FATAL_FAILURE(measureReference(state->surveyMode()));
    // A finished fit alone leaves the model as it was; only the Done that follows writes the
    // alignment.
    EXPECT_FALSE(m_model->hasNonIdentityTransform());
    // The Done ends the command from inside the survey's own signal.
    emit m_panel->promptButtonClicked();
    EXPECT_EQ(m_stack->topCommand(), nullptr);
    EXPECT_TRUE(m_model->hasNonIdentityTransform());
    const Ulv::Trf3 expected = Tqn::toTrf3(siteMotion());
    // Columns 0 to 2 hold the turn and are compared to 1e-4. Column 3 holds the shift, which
    // carries the arm's reading error, and gets 0.05. A failure prints row and column, so "03" is
    // the shift along x.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(m_model->userTransformation().m[r][c], expected.m[r][c], c == 3 ? 0.05 : 1e-4) << r << c;
    expectStateGone(state);
}

TEST_F(SurveyCommandArm, CancelAfterAFitLeavesTheTransformationAndNoSurveyState)
{
    ASSERT_NO_FATAL_FAILURE(start(kReference.size()));
    FieldCommands::CommandReferenceModel command(m_stack.get(), m_proxies.get());
    command.setOps(FieldModes::surveyCommandOps(context()));
    m_stack->startCommand(&command, false);
    QPointer<FieldModes::SurveyMeasurementState> state = surveyOnChain();
    ASSERT_TRUE(state);
    ASSERT_NO_FATAL_FAILURE(measureReference(state->surveyMode()));
    // Taken with the fit already there, so the comparison below covers exactly what the cancel
    // does. It is exact, without a tolerance, because nothing may be written at all.
    const Ulv::Trf3 before = m_model->userTransformation();
    m_stack->cancelAll();
    EXPECT_EQ(m_stack->topCommand(), nullptr);
    EXPECT_FALSE(m_model->hasNonIdentityTransform());
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(m_model->userTransformation().m[r][c], before.m[r][c]);
    // Until it is gone the panel's Done no longer reaches the survey.
    emit m_panel->promptButtonClicked();
    EXPECT_FALSE(m_model->hasNonIdentityTransform());
    expectStateGone(state);
}

TEST_F(SurveyCommandArm, TapsToggleTargetsUntilTheSurveysDone)
{
    // Targets are tapped in the drawing, so the arm has no points to play.
    ASSERT_NO_FATAL_FAILURE(start(0));
    FieldCommands::CommandTargetPoints command(m_stack.get(), m_proxies.get());
    command.setOps(FieldModes::surveyCommandOps(context()));
    m_stack->startCommand(&command, false);
    ASSERT_EQ(m_stack->topCommand(), &command);
    // No wizard for the targets: the survey starts in its target phase.
    EXPECT_FALSE(m_offered.has_value());
    QPointer<FieldModes::SurveyMeasurementState> state = surveyOnChain();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->surveyMode().phase(), 1);
    ASSERT_NE(m_model->survey(), nullptr);
    // Returns a copy read afresh from the model, so each check sees the list as it is after the
    // last tap.
    const auto targets = [&] { return m_model->survey()->targetPoints; };

    DrawingTest::FrameDriver driver(*m_view);
    // The tap lands 3 pixels right of the point and 2 above it. The target must still match the
    // corner to 1e-9, which holds only if the tap snaps to the corner instead of taking the tapped
    // position.
    const auto tapNear = [&](const Vec3& p) { driver.click(driver.toScreen(p) + QPoint(3, -2)); };
    tapNear(Vec3(100, 100, 0));
    ASSERT_EQ(targets().size(), 1u);
    EXPECT_NEAR(targets()[0].point.x, 100, 1e-9);
    EXPECT_NEAR(targets()[0].point.y, 100, 1e-9);
    tapNear(Vec3(0, 0, 0));
    ASSERT_EQ(targets().size(), 2u);
    EXPECT_TRUE(m_model->isChanged());
    // The same point again removes it.
    tapNear(Vec3(100, 100, 0));
    // The list went from (100, 100) to both corners and back to one; the x of 0 shows that the
    // right one was removed.
    ASSERT_EQ(targets().size(), 1u);
    EXPECT_NEAR(targets()[0].point.x, 0, 1e-9);

    // The survey's Done defines the targets: taps change nothing, and the command runs on.
    emit m_panel->promptButtonClicked();
    EXPECT_TRUE(state->surveyMode().targetsDefined());
    // This corner is no longer a target, so a tap that still counted would bring the list to 2.
    tapNear(Vec3(100, 100, 0));
    EXPECT_EQ(targets().size(), 1u);
    EXPECT_EQ(m_stack->topCommand(), &command);

    // The Done did not end this command, so the cancel has to take the survey off the chain.
    m_stack->cancelAll();
    EXPECT_EQ(m_stack->topCommand(), nullptr);
    expectStateGone(state);
}

TEST_F(SurveyCommandArm, ACommandDeletedWhileRunningLeavesNoSurveyState)
{
    ASSERT_NO_FATAL_FAILURE(start(0));
    // Declared outside the block, so it can be checked after the command has been destroyed.
    QPointer<FieldModes::SurveyMeasurementState> state;
    {
        FieldCommands::CommandTargetPoints command(m_stack.get(), m_proxies.get());
        command.setOps(FieldModes::surveyCommandOps(context()));
        m_stack->startCommand(&command, false);
        state = surveyOnChain();
        ASSERT_TRUE(state);
        // Takes the command off the stack without a Done or a cancel, before the closing brace
        // destroys it. By then its survey has to be off the chain as well.
        m_stack->commandFinished(&command);
    }
    expectStateGone(state);
}

TEST_F(SurveyCommandArm, WithoutAControllerTheCommandEndsAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(start(0));
    FieldModes::SurveyCommandContext c = context();
    // Only the context lacks the controller. The fixture still has one, so the last check can look
    // at its chain and find that nothing was pushed there.
    c.controller = nullptr;
    FieldCommands::CommandTargetPoints command(m_stack.get(), m_proxies.get());
    command.setOps(FieldModes::surveyCommandOps(std::move(c)));
    m_stack->startCommand(&command, false);
    // The command is already off the stack when startCommand returns, with no event loop in
    // between.
    EXPECT_EQ(m_stack->topCommand(), nullptr);
    EXPECT_EQ(surveyOnChain(), nullptr);
}

} // namespace survey_command_arm_test
} // namespace
