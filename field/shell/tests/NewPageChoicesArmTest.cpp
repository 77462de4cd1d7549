// The new-measurement page's own choices through the window on the simulated arm: what the
// templater chose for a standard measurement (the compensation side, the offset of the plane) is
// what the page shows and applies again after a run of a module that measures without a plane
// (survey, tube), whose start had to leave both off.

#include "shell/Startup.h"
#include "shell/Tracelon8_3D.h"
#include "shell/tests/ArmWindowFixture.h"

#include "modes/survey/ReferenceModelDialog.h"
#include "modes/tests/arm/SurveySite.h"

#include "base/geometry/Contour.h"
#include "base/geometry/ElemLine.h"
#include "client/tests/RecordingHost.h"
#include "core/PageId.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "kit/tests/KitHostSupport.h"
#include "measuring/NewMsrFrame.h"
#include "projects/NewFileFrame.h"
#include "shell/MainWindowForm.h"

#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <ostream>
#include <string>

namespace {
namespace new_page_choices_arm_test {

using namespace std::chrono_literals;

// A reference model of one layer: the 600 x 500 floor outline.
QByteArray referenceModelBytes()
{
    TqnSD::MsrDataModel model(u"TQ-0100", 0, false);
    model.setSinglePlane(false);
    TqnSD::MsrLayer& floor = *model.layers().addLayer(u"floor");
    TqnSD::MsrPoly* poly = floor.addPoly(nullptr, 0, 0.1, false, 0.0, 0.0, false, true);
    auto contour = std::make_unique<Ulv::Contour>();
    const Ulv::Vec3 c[] = { { 0, 0, 0 }, { 600, 0, 0 }, { 600, 500, 0 }, { 0, 500, 0 } };
    // The modulo closes the outline: for i = 3 the next corner is (3 + 1) % 4 = 0, so the last
    // line runs from (0, 500) back to (0, 0).
    for (int i = 0; i < 4; ++i)
        contour->appendElement(Ulv::Elem_Line(c[i], c[(i + 1) % 4]));
    // release() gives up the unique_ptr's ownership, so the contour must not be used or freed here
    // after this call.
    poly->setContour(contour.release(), false);
    const auto bytes = TqnSD::storeMsrDataModelToBytes(model);
    // A failed store comes out as an empty array, which SetUp turns into a failed assertion before
    // a test body runs.
    return bytes.ok() ? bytes.value() : QByteArray();
}

// One module under test: the object name of its button on the new-measurement page, the page its
// start must lead to, and the object name of the button that closes the run.
struct PlanelessRow {
    const char* name;
    const char* module;
    int page;
    const char* close;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PlanelessRow; failures then print the row's name instead of its raw bytes.
void PrintTo(const PlanelessRow& row, std::ostream* out)
{
    *out << row.name;
}

class AfterARunWithoutAPlane : public ShellTest::ArmWindowFixture, public testing::WithParamInterface<PlanelessRow> {
protected:
    void SetUp() override
    {
        ShellTest::ArmWindowFixture::SetUp();
        // Answers message boxes in place of a person and keeps their title and text, so that a
        // failed page check can print what the window said. "Model Modified" gets No, any other
        // title Ok.
        Kit::MsgBox::setExecHook([this](Kit::MsgBox& box) {
            m_boxes.push_back(box.windowTitle() + QStringLiteral(": ") + box.textLabel->text());
            return int(box.windowTitle() == QStringLiteral("Model Modified") ? Kit::MsgBox::No : Kit::MsgBox::Ok);
        });
        // freshPage looks for exactly one "Job" in the project list, so the folder has to exist
        // before the page is shown.
        ASSERT_TRUE(QDir().mkpath(m_folders.filePath(QStringLiteral("projects/new/Job"))));
        m_modelPath = m_folders.filePath(QStringLiteral("design.tqn8"));
        QFile f(m_modelPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QByteArray bytes = referenceModelBytes();
        ASSERT_FALSE(bytes.isEmpty());
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    QAbstractButton* button(const char* name) const
    {
        QAbstractButton* b = m_window->findChild<QAbstractButton*>(QLatin1String(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    // The frame can be read while another page is current; the test does so right after freshPage,
    // without opening the settings page.
    FieldMeasuring::NewMsrFrame& settings() const { return *m_window->form().newMsrFrame; }

    // The new-measurement page shown afresh with a job named in the project "Job" and the
    // module's button pressed.
    void freshPage(const char* module, const QString& name)
    {
        m_window->showPage(FieldCore::kNewFilePage, true);
        FieldProjects::NewFileFrame* page = m_window->form().newFileFrame;
        const QList<QListWidgetItem*> job = page->projectList->findItems(QStringLiteral("Job"), Qt::MatchExactly);
        // A fatal assertion only leaves this helper, not the test, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE. It also guards the job[0] below.
        ASSERT_EQ(job.size(), 1);
        page->projectList->setCurrentItem(job[0]);
        page->fileEdit->setText(name);
        button(module)->click();
        ASSERT_TRUE(button(module)->isChecked()) << module;
    }

    // The survey's wizard, each time it comes: the model, its four reference points and a target.
    void driveWizards()
    {
        // Polling from a timer lets a wizard be answered from inside an event loop that the click
        // on start may still be waiting in. The connection ends with m_driver, a member of this
        // fixture, so the captured pointer stays valid.
        QObject::connect(&m_driver, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* wizard = qobject_cast<FieldModes::ReferenceModelDialog*>(w);
                if (!wizard || !wizard->isVisible() || wizard->property("driven").toBool())
                    continue;
                // Marked before the steps below, so that a timer tick arriving while they run
                // doesn't drive the same wizard twice. A new wizard object lacks the property and
                // is driven again.
                wizard->setProperty("driven", true);
                EXPECT_TRUE(wizard->loadModel(m_modelPath, false));
                wizard->form().okButton->click();
                for (const Tqn::Point3D& p : SurveySite::kReference)
                    wizard->pointPicked(p);
                wizard->form().okButton->click();
                // The target is the middle of the 600 x 500 floor: 600 / 2 = 300 and 500 / 2 =
                // 250.
                wizard->pointPicked({ 300, 250, 0 });
                wizard->form().okButton->click();
            }
        });
        m_driver.start(20);
    }

    QString m_modelPath;
    QStringList m_boxes;
    QTimer m_driver;
};

// Three measurements in one window: standard, without a plane, standard again. The window must
// stay the same throughout, since the test is about what the middle run leaves behind in it.
TEST_P(AfterARunWithoutAPlane, TheStandardPageKeepsTheTemplatersCompensationAndOffset)
{
    const PlanelessRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(startHost("indexing 3\nstatus 5 0\nindex 3\n"));
    m_window = std::make_unique<FieldShell::Tracelon8_3D>(m_proxies.get(), nullptr);
    FieldShell::addTubeModeEntries(*m_window);
    FieldShell::addSurveyModeEntries(*m_window);
    m_window->resize(1024, 768);
    m_window->show();
    // Started for both rows; a tick does nothing unless a ReferenceModelDialog is visible.
    driveWizards();
    KitTest::IndexDialogGuard guard(120s);

    // A standard measurement of closed contours with the pen's radius to the right and the plane
    // offset.
    ASSERT_NO_FATAL_FAILURE(freshPage("stdMsrModeButton", QStringLiteral("top")));
    button("msrNewSettingsButton")->click();
    ASSERT_EQ(m_window->currentPage(), FieldCore::kNewMsrPage);
    settings().rightCompRadio->click();
    settings().closedContourRadio->click();
    // The offset is not clicked but must already be on here, otherwise the check after the run
    // without a plane would prove nothing.
    ASSERT_TRUE(settings().verticalOffsetYesRadio->isChecked());
    // Projection and plane mode are taken as the page has them, not set, and compared with the
    // page's values after the other run.
    const int32_t kind = settings().projectionKind();
    const TqnSD::PlaneMode mode = settings().planeMode();
    button("msrNewStartButton")->click();
    ASSERT_EQ(m_window->currentPage(), FieldCore::kStandardMsrPage) << m_boxes.join(u'\n').toStdString();
    // The measurement is expected to give 2 for the right side and 0 for no compensation.
    EXPECT_EQ(m_window->measurement()->offsetDirection(), 2);
    EXPECT_TRUE(m_window->measurement()->currentClosed());
    button("msrCloseButton")->click();
    ASSERT_EQ(m_window->currentPage(), FieldCore::kSplashPage) << m_boxes.join(u'\n').toStdString();

    // The run without a plane: no compensation, no offset and open contours are its only choice.
    ASSERT_NO_FATAL_FAILURE(freshPage(row.module, QStringLiteral("check")));
    // Checked before the start: choosing the module is already enough to switch the settings.
    EXPECT_TRUE(settings().noneCompRadio->isChecked());
    EXPECT_TRUE(settings().openContourRadio->isChecked());
    button("msrNewStartButton")->click();
    ASSERT_EQ(m_window->currentPage(), row.page) << m_boxes.join(u'\n').toStdString();
    EXPECT_EQ(m_window->measurement()->offsetDirection(), 0);
    button(row.close)->click();
    ASSERT_EQ(m_window->currentPage(), FieldCore::kSplashPage) << m_boxes.join(u'\n').toStdString();

    // The next standard measurement: the page and the measurement have the templater's choices.
    ASSERT_NO_FATAL_FAILURE(freshPage("stdMsrModeButton", QStringLiteral("side")));
    // The summary fields are compared with English words, so the test relies on the program
    // running in English.
    EXPECT_EQ(m_window->form().newFileFrame->compensationEdit->text(), QStringLiteral("Right"));
    EXPECT_EQ(m_window->form().newFileFrame->closedEdit->text(), QStringLiteral("On"));
    EXPECT_TRUE(settings().rightCompRadio->isChecked());
    EXPECT_TRUE(settings().closedContourRadio->isChecked());
    EXPECT_TRUE(settings().verticalOffsetYesRadio->isChecked());
    EXPECT_EQ(settings().projectionKind(), kind);
    EXPECT_EQ(settings().planeMode(), mode);
    // Starting once more shows that the choices are applied to the new measurement and not merely
    // displayed.
    button("msrNewStartButton")->click();
    ASSERT_EQ(m_window->currentPage(), FieldCore::kStandardMsrPage) << m_boxes.join(u'\n').toStdString();
    EXPECT_EQ(m_window->measurement()->offsetDirection(), 2);
    EXPECT_TRUE(m_window->measurement()->currentClosed());
}

// Another module that measures without a plane is covered by adding a row. The row's name becomes
// the test's suffix, so it must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Rows, AfterARunWithoutAPlane,
    testing::Values(PlanelessRow { "Survey", "surveyMsrModeButton", FieldCore::kSurveyMsrPage, "msrSurveyCloseButton" },
        PlanelessRow { "Tube", "tubeMsrModeButton", FieldCore::kTubeMsrPage, "msrTubeCloseButton" }),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace new_page_choices_arm_test
} // namespace
