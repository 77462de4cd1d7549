// A survey measured with the simulated arm through the device host and the measuring controller:
// the reference model lies on site turned and shifted; its four reference points measured by
// the remote give the motion back with no mismatch, Accept references the measurement, and the
// two target points measured afterwards land in the measurement with no deviation.

#include "modes/survey/SurveyMeasurementState.h"
#include "modes/survey/SurveyMode.h"
#include "modes/survey/SurveyPromptPanel.h"

#include "client/Proxies.h"
#include "client/tests/RecordingHost.h"
#include "core/ProcessState.h"
#include "drawing/DrawingFrame.h"
#include "kit/IndexDlg.h"
#include "kit/MsgBox.h"
#include "kit/tests/KitHostSupport.h"
#include "measuring/DefaultMeasurementState.h"
#include "measuring/ExternalDevicesController.h"

#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrOutputTable.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"
#include "modes/tests/arm/SurveySite.h"
#include "sketch/BaseConversions.h"
#include "sketch/Transformation.h"

#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace survey_arm_test {
using namespace ClientTest::Messages;

using namespace std::chrono_literals;
using SurveySite::kReference;
using SurveySite::mm;
using SurveySite::onSite;
using SurveySite::siteMotion;
using Ulv::Vec3;

// The points are in the reference model's coordinates. The script plays them through onSite, while
// the survey and the deviation check get them unmoved, so a wrong alignment shows up as a
// deviation.
const std::vector<TqnSD::MsrSurveyTarget> kTargets { { { 300, 250, 0 }, { 0, 0, 0 } },
    { { 200, 100, 50 }, { 0, 0, 0 } } };

// The script holds each touch back until a file of its own exists, and go(i) writes that file, so
// the test decides when the arm touches and can check the survey between two touches. The survey
// state runs inside the controller, which works on pointers to the window, the proxies and the
// model kept here.
class SurveyArm : public KitTest::RealHost {
protected:
    void SetUp() override
    {
        KitTest::RealHost::SetUp();
        QSettings().clear();
        FieldCore::setDeviceBaseFolders({ [this] { return m_folders.filePath(QStringLiteral("projects")); },
            [this] { return m_folders.filePath(QStringLiteral("settings")); } });
        // A message box would wait for a user, so the hook answers Ok and keeps the title. It
        // captures the fixture and has to be taken out again before the fixture goes.
        Kit::MsgBox::setExecHook([this](Kit::MsgBox& box) {
            m_boxes.push_back(box.windowTitle());
            return int(Kit::MsgBox::Ok);
        });
    }
    void TearDown() override
    {
        // The controller was given pointers to the window and the model, so it goes first. The
        // view is a child of the window but owned by m_view: deleting the window first would
        // delete the view too, and m_view would then delete it again.
        m_controller.reset();
        m_view.reset();
        m_window.reset();
        Kit::MsgBox::setExecHook({});
        FieldCore::resetProcessState();
        QSettings().clear();
        KitTest::RealHost::TearDown();
    }
    std::string script(const std::vector<Vec3>& points) const
    {
        std::ostringstream s;
        s << "status 5 0\nindex 3\n";
        // Point 0 gives "await .../t0", its position, a wait and a press of button 1. The file
        // names count through the whole list, whatever phase the survey is in when a point is
        // played.
        for (std::size_t i = 0; i < points.size(); ++i)
            s << "await " << file("t" + std::to_string(i)).string() << '\n' << mm(points[i]) << "wait 20\nbutton 1\n";
        return s.str();
    }
    // The temporary stream is closed at the end of the statement, so the file is there when go
    // returns.
    void go(std::size_t step) const { std::ofstream(file("t" + std::to_string(step))) << "go"; }

    QTemporaryDir m_folders;
    // Declared before the view and the controller, so it is destroyed after them; both hold its
    // address.
    TqnSD::MsrDataModel m_model { u"TQ-0001", 0, false };
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<FieldDrawing::DrawingFrame> m_view;
    // Owned by the window as its child, so it is not deleted in TearDown.
    FieldModes::SurveyPromptPanel* m_panel = nullptr;
    std::unique_ptr<FieldMeasuring::ExternalDevicesController> m_controller;
    std::vector<QString> m_boxes;
};

TEST_F(SurveyArm, ReferencePointsFromTheRemoteGiveTheMotionAndTargetsNoDeviation)
{
    // The order fixes the step numbers: the four reference points are steps 0 to 3, the two
    // targets steps 4 and 5.
    std::vector<Vec3> points;
    for (const Tqn::Point3D& p : kReference)
        points.push_back(onSite(p));
    for (const TqnSD::MsrSurveyTarget& t : kTargets)
        points.push_back(onSite(t.point));
    ASSERT_NO_FATAL_FAILURE(startHost(script(points)));
    ASSERT_TRUE(Tqn::Ipc::requestBool(EncoderMsg::Reset));
    ASSERT_TRUE(ClientTest::pumpUntil([] { return Tqn::Ipc::requestBool(EncoderMsg::Initialised); }, 20s));
    const std::shared_ptr<TqnSD::MsrCalib> calibration = m_proxies->encoders->loadCalibration(true);
    ASSERT_TRUE(calibration);
    m_model.setCurrentPen(calibration->penList()[Tqn::Ipc::requestInt(EncoderMsg::SelectedPen)]);
    m_model.setSinglePlane(false);

    m_window = std::make_unique<QWidget>();
    m_window->resize(800, 600);
    m_view = std::make_unique<FieldDrawing::DrawingFrame>(m_window.get());
    m_view->resize(600, 400);
    m_panel = new FieldModes::SurveyPromptPanel(m_window.get());
    m_view->setModel(&m_model);
    m_window->show();

    KitTest::IndexDialogGuard guard(60s);
    // The default state is set first, and the survey is later pushed on top of it as a decorator.
    m_controller
        = std::make_unique<FieldMeasuring::ExternalDevicesController>(m_window.get(), m_proxies.get(), &m_model);
    (void)m_controller->setState(
        std::make_unique<FieldMeasuring::DefaultMeasurementState>(&m_model, m_view.get(), m_proxies.get(), false));

    FieldModes::SurveyModeHooks hooks;
    // Stands in for the user's choice of a reference: an empty reference model, a best fit over
    // the four points, and the targets that give the survey its second phase.
    hooks.chooseReference = [](Tqn::Ipc::ServiceProxies*, const TqnSD::SurveyOptions&, QWidget*) {
        FieldModes::SurveyReferenceChoice choice;
        choice.reference = std::make_unique<TqnSD::MsrDataModel>(u"TQ-0002", 0, false);
        choice.survey = std::make_unique<TqnSD::MsrSurvey>();
        choice.survey->method = std::make_unique<TqnSD::MsrRefBestFit>(kReference);
        choice.survey->targetPoints = kTargets;
        return std::optional<FieldModes::SurveyReferenceChoice>(std::move(choice));
    };
    std::vector<QString> tables;
    // Only the table's name is kept, so the end of the test can tell that the deviations were
    // shown exactly once.
    hooks.showDeviations = [&](const TqnSD::MsrOutputTable& table, const QString&) {
        tables.push_back(QString::fromUtf16(table.objectName()));
    };
    auto owned = std::make_unique<FieldModes::SurveyMeasurementState>(&m_model, m_view.get(), m_proxies.get(),
        m_controller.get(), m_panel, TqnSD::SurveyOptions::all(), 0, std::move(hooks));
    // Taken before the move below. Both the pointer and the mode reference hold only while the
    // controller keeps the state.
    FieldModes::SurveyMeasurementState* state = owned.get();
    FieldModes::SurveyMode& mode = state->surveyMode();
    m_controller->pushDecorator(std::move(owned));
    EXPECT_EQ(m_panel->promptLabel->text(), QStringLiteral("Measure reference points (1 / 4)."));
    ASSERT_TRUE(m_view->m_overlay);
    // The chain has no live read-out: the templater is told, and measuring goes on.
    EXPECT_EQ(m_boxes, std::vector<QString> { QStringLiteral("No real-time position") });

    // The next touch is released only when the last one has been counted, so a lost touch fails at
    // its own index.
    for (std::size_t i = 0; i < kReference.size(); ++i) {
        go(i);
        ASSERT_TRUE(ClientTest::pumpUntil([&] { return mode.measuredPoints().size() == i + 1; }, 30s)) << i;
    }
    ASSERT_TRUE(mode.fit().has_value());
    // The simulated arm reads through encoder steps: hundredths of a millimetre.
    EXPECT_LT(mode.fit()->deviation, 0.02);
    EXPECT_TRUE(mode.fit()->transformation.fuzzyEquals(siteMotion(), 1e-4));
    EXPECT_TRUE(m_panel->promptLabel->text().startsWith(QStringLiteral("Mismatch: ")));
    // The reference points stay in the survey mode; the model gets points only in the target
    // phase.
    EXPECT_FALSE(m_model.hasPoints());

    // The signal runs its slots directly, so the new phase and prompt can be checked on the next
    // lines without pumping events.
    emit m_panel->promptButtonClicked();
    EXPECT_EQ(mode.phase(), 1);
    EXPECT_EQ(m_panel->promptLabel->text(), QStringLiteral("Measure target point 1 / 2."));
    // The mode counts its points from zero again in this phase while the script's numbers run on:
    // target 0 is step 4 and has to bring the count to 1, target 1 is step 5 and brings it to 2.
    for (std::size_t i = 0; i < kTargets.size(); ++i) {
        go(kReference.size() + i);
        ASSERT_TRUE(ClientTest::pumpUntil([&] { return mode.measuredPoints().size() == i + 1; }, 30s)) << i;
    }
    EXPECT_TRUE(m_model.hasPoints());
    const std::vector<Tqn::Point3D> d
        = TqnSD::surveyTargetDeviations(mode.measuredPoints(), m_model.userTransformation(), kTargets);
    ASSERT_EQ(d.size(), 2u);
    // Each deviation is a vector, and its length is held to the same 0.02 as the fit.
    for (const Tqn::Point3D& e : d)
        EXPECT_LT(std::hypot(e.x, e.y, e.z), 0.02);
    emit m_panel->promptButtonClicked();
    EXPECT_EQ(tables, std::vector<QString> { QStringLiteral("Target Point Deviations") });

    // The controller owns the chain: the survey goes with it, and so does its painter.
    m_controller.reset();
    // The view outlives the survey, so an overlay left here would belong to a state already
    // deleted. The state and mode taken above are not used after the reset either.
    EXPECT_FALSE(m_view->m_overlay);
}

} // namespace survey_arm_test
} // namespace
