// The survey in the main window against the real device host and its simulated arm: the survey
// page's start opens the reference-model wizard on a ".tqn8" model, the reference points measured
// by the remote give no mismatch, Accept references the measurement, the targets measured next
// enable Next, and Next stores the report the report page shows and exports.

#include "shell/Startup.h"
#include "shell/Tracelon8_3D.h"

#include "modes/survey/ReferenceMeasurementDialog.h"
#include "modes/survey/ReferenceModelDialog.h"
#include "modes/survey/SurveyFrame.h"
#include "modes/survey/SurveyMeasurementState.h"
#include "modes/survey/SurveyMode.h"
#include "modes/survey/SurveyPromptPanel.h"
#include "modes/survey/TargetPointDeviationsWidget.h"
#include "modes/tests/arm/SurveySite.h"

#include "base/geometry/Contour.h"
#include "base/geometry/ElemLine.h"
#include "client/Proxies.h"
#include "client/tests/RecordingHost.h"
#include "commands/CmdStack.h"
#include "commands/Command.h"
#include "core/PageFrames.h"
#include "core/PageId.h"
#include "core/ProcessState.h"
#include "drawing/DrawingFrame.h"
#include "kit/IndexDlg.h"
#include "kit/MsgBox.h"
#include "kit/tests/KitHostSupport.h"
#include "measuring/ExternalDevicesController.h"

#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrOutputTable.h"
#include "measurement/MsrPoly.h"
#include "measurement/MsrSketch.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"
#include "sketch/Transformation.h"

#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtCore/QVariantMap>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace survey_window_test {
using namespace ClientTest::Messages;

using namespace std::chrono_literals;
using SurveySite::kReference;
using SurveySite::mm;
using Ulv::Vec3;

const std::vector<Tqn::Point3D> kTargets { { 300, 250, 0 }, { 200, 100, 50 } };

// The model as it lies in front of the arm.
Tqn::Transformation3D siteMotion()
{
    return Tqn::axisRotation({ 0, 0, 1 }, { 0, 0, 0 }, -0.3)
        * Tqn::Transformation3D { 1, 0, 0, -400, 0, 1, 0, 200, 0, 0, 1, 350 };
}

Vec3 onSite(const Tqn::Point3D& p)
{
    const Tqn::Point3D q = siteMotion().inverse().apply(p);
    return Vec3(q.x, q.y, q.z);
}

// A reference model of one layer: the 600 x 500 floor outline.
QByteArray referenceModelBytes()
{
    TqnSD::MsrDataModel model(u"TQ-0100", 0, false);
    model.setSinglePlane(false);
    TqnSD::MsrLayer& floor = *model.layers().addLayer(u"floor");
    TqnSD::MsrPoly* poly = floor.addPoly(nullptr, 0, 0.1, false, 0.0, 0.0, false, true);
    auto contour = std::make_unique<Ulv::Contour>();
    const Vec3 c[] = { { 0, 0, 0 }, { 600, 0, 0 }, { 600, 500, 0 }, { 0, 500, 0 } };
    for (int i = 0; i < 4; ++i)
        contour->appendElement(Ulv::Elem_Line(c[i], c[(i + 1) % 4]));
    poly->setContour(contour.release(), false);
    const auto bytes = TqnSD::storeMsrDataModelToBytes(model);
    return bytes.ok() ? bytes.value() : QByteArray();
}

class SurveyWindow : public KitTest::RealHost {
protected:
    void SetUp() override
    {
        KitTest::RealHost::SetUp();
        // The run starts from empty settings and gives the process back the ones it found (the
        // agreement switched off among them): a later test's window must not meet the agreement.
        const QSettings found;
        for (const QString& key : found.allKeys())
            m_foundSettings.insert(key, found.value(key));
        QSettings().clear();
        // The agreement is not what this run is about.
        QSettings().setValue(QStringLiteral("ShowDisclaimer"), false);
        FieldCore::setDeviceBaseFolders({ [this] { return m_folders.filePath(QStringLiteral("projects")); },
            [this] { return m_folders.filePath(QStringLiteral("settings")); } });
        Kit::MsgBox::setExecHook([this](Kit::MsgBox& box) {
            m_boxes.push_back(box.windowTitle());
            return int(Kit::MsgBox::Ok);
        });
    }
    void TearDown() override
    {
        m_window.reset();
        Kit::MsgBox::setExecHook({});
        FieldCore::resetProcessState();
        QSettings settings;
        settings.clear();
        for (auto it = m_foundSettings.cbegin(); it != m_foundSettings.cend(); ++it)
            settings.setValue(it.key(), it.value());
        KitTest::RealHost::TearDown();
    }
    std::string script(const std::vector<Vec3>& points) const
    {
        std::ostringstream s;
        // The arm passes its marks once the index run of the measuring start is shown, and again
        // at the index run of every later start, which the end of the run before makes needed.
        s << "status 5 0\nawait " << file("index").string() << "\nwait 300\nindex 3\nindexing 3\n";
        for (std::size_t i = 0; i < points.size(); ++i)
            s << "await " << file("t" + std::to_string(i)).string() << '\n' << mm(points[i]) << "wait 20\nbutton 1\n";
        return s.str();
    }
    void go(std::size_t step) const { std::ofstream(file("t" + std::to_string(step))) << "go"; }
    FieldModes::SurveyMeasurementState* surveyState() const
    {
        FieldMeasuring::ExternalDevicesController* c = m_window->measuringController();
        return c ? c->findState<FieldModes::SurveyMeasurementState>() : nullptr;
    }

    QTemporaryDir m_folders;
    QVariantMap m_foundSettings;
    std::unique_ptr<FieldShell::Tracelon8_3D> m_window;
    std::vector<QString> m_boxes;
};

TEST_F(SurveyWindow, StartReferenceAcceptTargetsAndNextStoreTheReport)
{
    std::vector<Vec3> points;
    for (const Tqn::Point3D& p : kReference)
        points.push_back(onSite(p));
    for (const Tqn::Point3D& t : kTargets)
        points.push_back(onSite(t));
    ASSERT_NO_FATAL_FAILURE(startHost(script(points)));
    ASSERT_TRUE(Tqn::Ipc::requestBool(EncoderMsg::Reset));
    ASSERT_TRUE(ClientTest::pumpUntil([] { return Tqn::Ipc::requestBool(EncoderMsg::Initialised); }, 20s));
    const std::shared_ptr<TqnSD::MsrCalib> calibration = m_proxies->encoders->loadCalibration(true);
    ASSERT_TRUE(calibration);

    const QString modelPath = m_folders.filePath(QStringLiteral("design.tqn8"));
    {
        QFile f(modelPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QByteArray bytes = referenceModelBytes();
        ASSERT_FALSE(bytes.isEmpty());
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    m_window = std::make_unique<FieldShell::Tracelon8_3D>(m_proxies.get(), nullptr);
    FieldShell::addSurveyModeEntries(*m_window);
    auto* panel = m_window->form().surveyPromptPanel->findChild<FieldModes::SurveyPromptPanel*>();
    auto* frame = m_window->form().surveyFrame->findChild<FieldModes::SurveyFrame*>();
    ASSERT_TRUE(panel && frame);
    auto model = std::make_unique<TqnSD::MsrDataModel>(u"TQ-0001", 0, false);
    model->setCurrentPen(calibration->penList()[Tqn::Ipc::requestInt(EncoderMsg::SelectedPen)]);
    model->setSinglePlane(false);
    model->setProject(u"Villa");
    model->setName(u"Hall");
    m_window->setMeasurement(std::move(model));
    m_window->resize(1024, 768);
    m_window->show();

    // The modal runs: the index run closes by itself; the wizard is driven as the templater
    // would: the model, four reference points, two targets.
    bool wizardDone = false;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (qobject_cast<Kit::IndexDlg*>(QApplication::activeModalWidget())) {
            std::ofstream(file("index")) << "go";
            return;
        }
        FieldModes::ReferenceModelDialog* wizard = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<FieldModes::ReferenceModelDialog*>(w); d && d->isVisible())
                wizard = d;
        }
        if (!wizard || wizardDone)
            return;
        wizardDone = true;
        EXPECT_TRUE(wizard->loadModel(modelPath, false));
        wizard->form().okButton->click();
        for (const Tqn::Point3D& p : kReference)
            wizard->pointPicked(p);
        wizard->form().okButton->click();
        EXPECT_EQ(wizard->currentStep(), 2);
        for (const Tqn::Point3D& t : kTargets)
            wizard->pointPicked(t);
        wizard->form().okButton->click();
    });
    driver.start(20);
    QTimer guard;
    guard.setSingleShot(true);
    bool guardFired = false;
    QObject::connect(&guard, &QTimer::timeout, [&guardFired] {
        guardFired = true;
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            std::cerr << "guard rejects " << dialog->metaObject()->className() << "\n";
            dialog->reject();
        }
    });
    guard.start(60s);
    ASSERT_TRUE(m_window->startMeasuring(FieldCore::kSurveyMsrPage));
    driver.stop();
    EXPECT_TRUE(wizardDone);
    EXPECT_FALSE(guardFired);
    EXPECT_EQ(m_window->currentPage(), FieldCore::kSurveyMsrPage);
    FieldModes::SurveyMeasurementState* state = surveyState();
    ASSERT_TRUE(state);
    FieldModes::SurveyMode& mode = state->surveyMode();
    ASSERT_TRUE(m_window->measurement()->survey());
    EXPECT_EQ(m_window->measurement()->survey()->targetPoints.size(), 2u);
    EXPECT_TRUE(m_window->measurement()->findLayer(u"Reference"));
    EXPECT_EQ(panel->promptLabel->text(), QStringLiteral("Measure reference points (1 / 4)."));
    EXPECT_TRUE(m_window->form().drawingFrame->m_overlay);
    auto* next = m_window->findChild<QAbstractButton*>(QStringLiteral("msrSurveyNextButton"));
    ASSERT_TRUE(next);
    EXPECT_FALSE(next->isEnabled());

    for (std::size_t i = 0; i < kReference.size(); ++i) {
        go(i);
        ASSERT_TRUE(ClientTest::pumpUntil([&] { return mode.measuredPoints().size() == i + 1; }, 30s)) << i;
    }
    ASSERT_TRUE(mode.fit().has_value());
    EXPECT_LT(mode.fit()->deviation, 0.02);
    EXPECT_TRUE(mode.fit()->transformation.fuzzyEquals(siteMotion(), 1e-4));
    EXPECT_TRUE(panel->promptLabel->text().startsWith(QStringLiteral("Mismatch: ")));
    EXPECT_EQ(panel->promptButton->text(), QStringLiteral("Accept"));

    panel->promptButton->click();
    EXPECT_EQ(mode.phase(), 1);
    EXPECT_EQ(panel->promptLabel->text(), QStringLiteral("Measure target point 1 / 2."));
    for (std::size_t i = 0; i < kTargets.size(); ++i) {
        go(kReference.size() + i);
        ASSERT_TRUE(ClientTest::pumpUntil([&] { return mode.measuredPoints().size() == i + 1; }, 30s)) << i;
        // Next waits for the last target.
        EXPECT_EQ(next->isEnabled(), i + 1 == kTargets.size()) << i;
    }

    next->click();
    EXPECT_EQ(m_window->currentPage(), FieldCore::kSurveyPage);
    EXPECT_EQ(m_window->measuringController(), nullptr);
    // The survey went with the run, and its painter with it.
    EXPECT_FALSE(m_window->form().drawingFrame->m_overlay);
    const TqnSD::MsrDataModel& m = *m_window->measurement();
    ASSERT_EQ(m.outputTables().count(), 1);
    EXPECT_EQ(std::u16string(m.outputTables().get(0)->objectName()), u"Target Point Deviations");
    ASSERT_EQ(m.archiveSketches().elements.size(), 1u);
    EXPECT_EQ(m.archiveSketches().elements[0].name, "1");
    ASSERT_TRUE(frame->targetPointDeviationsWidget->model());
    EXPECT_EQ(frame->targetPointDeviationsWidget->model()->rowCount(), 2);
    EXPECT_EQ(frame->exportName(), QStringLiteral("Villa_Hall_target"));
    const QByteArray csv
        = FieldModes::TargetPointDeviationsWidget::deviationsCsv(*frame->targetPointDeviationsWidget->model());
    EXPECT_TRUE(csv.startsWith("Point,Measured x,")) << csv.left(120).toStdString();
    EXPECT_EQ(csv.count("\r\n"), 3);
    // No question: nothing but the survey's own was there to replace.
    EXPECT_EQ(std::count(m_boxes.begin(), m_boxes.end(), QStringLiteral("Survey report")), 0);

    // Back on the report page resumes the referenced survey with its targets measured; a second
    // Next replaces the first report, nothing asked.
    m_window->findChild<QAbstractButton*>(QStringLiteral("surveyStatisticsBackButton"))->click();
    EXPECT_EQ(m_window->currentPage(), FieldCore::kSurveyMsrPage);
    FieldModes::SurveyMeasurementState* again = surveyState();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->surveyMode().phase(), 1);
    EXPECT_EQ(again->surveyMode().measuredPoints().size(), 2u);
    EXPECT_TRUE(next->isEnabled());
    next->click();
    EXPECT_EQ(m_window->currentPage(), FieldCore::kSurveyPage);
    EXPECT_EQ(m_window->measurement()->outputTables().count(), 1);
    EXPECT_EQ(std::count(m_boxes.begin(), m_boxes.end(), QStringLiteral("Survey report")), 0);

    // A table the survey did not make is named first; anything but Yes keeps it.
    m_window->measurement()->outputTables().append(new TqnSD::MsrOutputTable(u"Notes"));
    m_window->findChild<QAbstractButton*>(QStringLiteral("surveyStatisticsBackButton"))->click();
    ASSERT_TRUE(next->isEnabled());
    next->click();
    EXPECT_EQ(std::count(m_boxes.begin(), m_boxes.end(), QStringLiteral("Survey report")), 1);
    const TqnSD::MsrOutputTableList& tables = m_window->measurement()->outputTables();
    ASSERT_EQ(tables.count(), 2);
    EXPECT_EQ(std::u16string(tables.get(0)->objectName()), u"Notes");
    EXPECT_EQ(std::u16string(tables.get(1)->objectName()), u"Target Point Deviations");
    // The page shows the report's table, not the one kept before it.
    EXPECT_EQ(frame->targetPointDeviationsWidget->model()->rowCount(), 2);

    // The next survey of the day asks for its own reference points: Next waits for its targets
    // whatever the survey before left it at.
    Kit::MsgBox::setExecHook([this](Kit::MsgBox& box) {
        m_boxes.push_back(box.windowTitle());
        return int(Kit::MsgBox::No);
    });
    m_window->findChild<QAbstractButton*>(QStringLiteral("surveyStatisticsCloseButton"))->click();
    ASSERT_EQ(m_window->currentPage(), FieldCore::kSplashPage);
    Kit::MsgBox::setExecHook([this](Kit::MsgBox& box) {
        m_boxes.push_back(box.windowTitle());
        return int(Kit::MsgBox::Ok);
    });
    auto second = std::make_unique<TqnSD::MsrDataModel>(u"TQ-0001", 0, false);
    second->setCurrentPen(calibration->penList()[Tqn::Ipc::requestInt(EncoderMsg::SelectedPen)]);
    second->setSinglePlane(false);
    second->setProject(u"Villa");
    second->setName(u"Porch");
    m_window->setMeasurement(std::move(second));
    wizardDone = false;
    driver.start(20);
    guard.start(60s);
    ASSERT_TRUE(m_window->startMeasuring(FieldCore::kSurveyMsrPage));
    driver.stop();
    EXPECT_TRUE(wizardDone);
    EXPECT_FALSE(guardFired);
    EXPECT_EQ(panel->promptLabel->text(), QStringLiteral("Measure reference points (1 / 4)."));
    EXPECT_FALSE(next->isEnabled());
}

TEST_F(SurveyWindow, ACancelledWizardLeavesNoRunNoPainterAndNoSurvey)
{
    ASSERT_NO_FATAL_FAILURE(startHost(script({})));
    ASSERT_TRUE(Tqn::Ipc::requestBool(EncoderMsg::Reset));
    ASSERT_TRUE(ClientTest::pumpUntil([] { return Tqn::Ipc::requestBool(EncoderMsg::Initialised); }, 20s));
    m_window = std::make_unique<FieldShell::Tracelon8_3D>(m_proxies.get(), nullptr);
    FieldShell::addSurveyModeEntries(*m_window);
    auto model = std::make_unique<TqnSD::MsrDataModel>(u"TQ-0001", 0, false);
    model->setSinglePlane(false);
    m_window->setMeasurement(std::move(model));
    m_window->show();
    const int page = m_window->currentPage();
    bool cancelled = false;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (qobject_cast<Kit::IndexDlg*>(QApplication::activeModalWidget())) {
            std::ofstream(file("index")) << "go";
            return;
        }
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<FieldModes::ReferenceModelDialog*>(w); d && d->isVisible() && !cancelled) {
                cancelled = true;
                d->form().cancelButton->click();
            }
        }
    });
    driver.start(20);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    guard.start(60s);
    EXPECT_FALSE(m_window->startMeasuring(FieldCore::kSurveyMsrPage));
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(m_window->measuringController(), nullptr);
    EXPECT_FALSE(m_window->form().drawingFrame->m_overlay);
    EXPECT_EQ(m_window->measurement()->survey(), nullptr);
    EXPECT_EQ(m_window->currentPage(), page);
    // The survey's own cancel is no failure to show.
    EXPECT_EQ(std::count(m_boxes.begin(), m_boxes.end(), QStringLiteral("Measuring")), 0);
}

// The edit screen's survey commands from the measuring page's buttons: Target puts a survey in
// its target phase on the running controller's chain and takes it off again when pressed once
// more; Reference asks for the method, and the reference model starts the survey's wizard, whose
// cancel ends the command with no survey left and the button unchecked.
class SurveyButtons : public SurveyWindow {
protected:
    void startStandardMeasuring()
    {
        ASSERT_NO_FATAL_FAILURE(startHost(script({})));
        ASSERT_TRUE(Tqn::Ipc::requestBool(EncoderMsg::Reset));
        ASSERT_TRUE(ClientTest::pumpUntil([] { return Tqn::Ipc::requestBool(EncoderMsg::Initialised); }, 20s));
        m_window = std::make_unique<FieldShell::Tracelon8_3D>(m_proxies.get(), nullptr);
        FieldShell::addSurveyModeEntries(*m_window);
        auto model = std::make_unique<TqnSD::MsrDataModel>(u"TQ-0001", 0, false);
        model->setSinglePlane(false);
        m_window->setMeasurement(std::move(model));
        m_window->resize(1024, 768);
        m_window->show();
        m_driver.start(20);
        m_guard.setSingleShot(true);
        QObject::connect(&m_guard, &QTimer::timeout, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        m_guard.start(60s);
        ASSERT_TRUE(m_window->startMeasuring(FieldCore::kStandardMsrPage));
        ASSERT_TRUE(m_window->measuringController());
        ASSERT_EQ(surveyState(), nullptr);
    }
    QAbstractButton* button(const char* name) const
    {
        return m_window->findChild<QAbstractButton*>(QLatin1String(name));
    }
    FieldCommands::Command* top() const { return m_window->commandStack()->topCommand(); }

    // Answers the modal dialogs as they come: the index run, the method choice, the wizard.
    int m_method = -1; // -1: cancel the method choice
    int m_wizards = 0;
    int m_choices = 0;
    QTimer m_driver;
    QTimer m_guard;

    void SetUp() override
    {
        SurveyWindow::SetUp();
        QObject::connect(&m_driver, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (qobject_cast<Kit::IndexDlg*>(modal)) {
                std::ofstream(file("index")) << "go";
                return;
            }
            if (auto* choice = qobject_cast<FieldModes::ReferenceMeasurementDialog*>(modal)) {
                ++m_choices;
                if (m_method < 0)
                    choice->cancelButton->click();
                else {
                    (m_method == 1 ? choice->referenceModelRadio : choice->selectPointsRadio)->setChecked(true);
                    choice->okButton->click();
                }
                return;
            }
            if (auto* wizard = qobject_cast<FieldModes::ReferenceModelDialog*>(modal)) {
                ++m_wizards;
                wizard->form().cancelButton->click();
            }
        });
    }
    void TearDown() override
    {
        m_driver.stop();
        m_guard.stop();
        SurveyWindow::TearDown();
    }
};

TEST_F(SurveyButtons, TargetPutsTheSurveyOnTheChainAndTakesItOffAgain)
{
    ASSERT_NO_FATAL_FAILURE(startStandardMeasuring());
    QAbstractButton* target = button("msrTargetButton");
    ASSERT_TRUE(target);
    EXPECT_TRUE(target->isEnabled());
    target->click();
    EXPECT_EQ(top(), m_window->command("CommandTargetPoints"));
    QPointer<FieldModes::SurveyMeasurementState> state = surveyState();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->surveyMode().phase(), 1);
    EXPECT_EQ(m_wizards, 0);
    ASSERT_TRUE(m_window->measurement()->survey());
    target->click();
    EXPECT_EQ(top(), nullptr);
    EXPECT_EQ(surveyState(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(state.isNull());
    EXPECT_TRUE(m_window->measuringController());
}

TEST_F(SurveyButtons, ReferenceAsksTheMethodAndACancelledWizardLeavesNoSurvey)
{
    ASSERT_NO_FATAL_FAILURE(startStandardMeasuring());
    QAbstractButton* reference = button("msrReferenceButton");
    ASSERT_TRUE(reference);
    EXPECT_TRUE(reference->isEnabled());

    // The method choice cancelled: nothing runs and the button is unchecked.
    m_method = -1;
    reference->click();
    EXPECT_EQ(m_choices, 1);
    EXPECT_EQ(top(), nullptr);
    EXPECT_FALSE(reference->isChecked());
    EXPECT_FALSE(QSettings().contains(QStringLiteral("ReferenceMethod")));

    // The reference model: the survey opens its wizard; its cancel ends the command.
    m_method = 1;
    reference->click();
    EXPECT_EQ(m_choices, 2);
    EXPECT_EQ(m_wizards, 1);
    EXPECT_EQ(QSettings().value(QStringLiteral("ReferenceMethod")).toInt(), 1);
    EXPECT_EQ(top(), nullptr);
    EXPECT_EQ(surveyState(), nullptr);
    EXPECT_FALSE(reference->isChecked());
    EXPECT_FALSE(m_window->measurement()->hasNonIdentityTransform());
    EXPECT_TRUE(m_window->measuringController());
}

} // namespace survey_window_test
} // namespace
