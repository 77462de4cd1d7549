// The measuring starts of one program run on the simulated arm, one after the other as the
// templater makes them: the new-file page's Start of a standard, door, tube, stairs or survey
// measurement and the Open page's Continue of the one saved before. The end of every run closes
// the arm's link; each start must open it again and run the index search, so that the remote's
// press adds a point where the arm stands now. The test's own process touches the arm only
// through the window, as the program does after it starts.

#include "shell/Startup.h"
#include "shell/Tracelon8_3D.h"
#include "shell/tests/ArmWindowFixture.h"

#include "modes/survey/ReferenceModelDialog.h"
#include "modes/survey/SurveyMeasurementState.h"
#include "modes/survey/SurveyMode.h"

#include "base/geometry/Contour.h"
#include "base/geometry/ElemLine.h"
#include "client/tests/RecordingHost.h"
#include "core/PageId.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "kit/tests/KitHostSupport.h"
#include "measuring/ExternalDevicesController.h"
#include "measuring/MsrDoorFrame.h"
#include "measuring/MsrDoorMsrWidget.h"
#include "modes/tests/arm/SurveySite.h"
#include "projects/NewFileFrame.h"
#include "projects/OpenFileFrame.h"

#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoint.h"
#include "measurement/MsrPoly.h"
#include "measurement/doors/DoorOpening.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace measuring_starts_test {
using namespace ClientTest::Messages;

using namespace std::chrono_literals;
using Ulv::Vec3;

enum class Start { Standard, Continue, Door, Survey, Tube, Stairs };

// Where the arm stands at each start's press: far enough apart that a point of the run before
// cannot pass for one of this run.
const Vec3 kStands[] = { { 600, -200, 100 }, { 900, 250, 160 } };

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

struct StartsRow {
    const char* name;
    std::vector<Start> starts;
};

class MeasuringStarts : public ShellTest::ArmWindowFixture, public testing::WithParamInterface<StartsRow> {
protected:
    void SetUp() override
    {
        ShellTest::ArmWindowFixture::SetUp();
        // Close saves a standard measurement, which Continue opens again, and lets a survey go.
        Kit::MsgBox::setExecHook([this](Kit::MsgBox& box) {
            m_boxes.push_back(box.windowTitle() + QStringLiteral(": ") + box.textLabel->text());
            if (box.windowTitle() == QStringLiteral("Model Modified"))
                return int(m_saveOnClose ? Kit::MsgBox::Yes : Kit::MsgBox::No);
            return int(Kit::MsgBox::Ok);
        });
        ASSERT_TRUE(QDir().mkpath(m_folders.filePath(QStringLiteral("projects/new/Job"))));
        m_modelPath = m_folders.filePath(QStringLiteral("design.tqn8"));
        QFile f(m_modelPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QByteArray bytes = referenceModelBytes();
        ASSERT_FALSE(bytes.isEmpty());
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    // The arm passes its marks at every reset of the encoders after the first, which starts the
    // script, and stands at each start's place once the test lets it, where the remote is pressed.
    std::string script(std::size_t starts) const
    {
        std::ostringstream s;
        s << "indexing 3\nstatus 5 0\nindex 3\n";
        for (std::size_t i = 0; i < starts; ++i)
            s << "await " << file("press" + std::to_string(i)).string() << '\n'
              << SurveySite::mm(kStands[i]) << "wait 20\nbutton 1\n";
        return s.str();
    }
    void press(std::size_t start) const { std::ofstream(file("press" + std::to_string(start))) << "go"; }

    QAbstractButton* button(const char* name) const
    {
        QAbstractButton* b = m_window->findChild<QAbstractButton*>(QLatin1String(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }

    // The new-file page's Start of a measurement of that module, named as given.
    void startNew(const char* module, const QString& name)
    {
        m_window->showPage(FieldCore::kNewFilePage, true);
        FieldProjects::NewFileFrame* frame = m_window->form().newFileFrame;
        const QList<QListWidgetItem*> job = frame->projectList->findItems(QStringLiteral("Job"), Qt::MatchExactly);
        ASSERT_EQ(job.size(), 1);
        frame->projectList->setCurrentItem(job[0]);
        frame->fileEdit->setText(name);
        button(module)->click();
        ASSERT_TRUE(button(module)->isChecked()) << module;
        button("msrNewStartButton")->click();
    }

    // The start of one row's run i, up to the page that takes the remote's points.
    void start(Start kind, std::size_t i)
    {
        const QString name = QStringLiteral("m%1").arg(i);
        switch (kind) {
        case Start::Standard:
            ASSERT_NO_FATAL_FAILURE(startNew("stdMsrModeButton", name));
            ASSERT_EQ(m_window->currentPage(), FieldCore::kStandardMsrPage);
            break;
        case Start::Continue: {
            // Open > the file saved last > Continue.
            QSettings().setValue(QStringLiteral("LastUsedProject"), QStringLiteral("Job"));
            QSettings().setValue(QStringLiteral("LastUsedFile"), m_saved);
            m_window->showPage(FieldCore::kOpenFilePage, true);
            m_window->form().openFileFrame->openButton->click();
            ASSERT_EQ(m_window->currentPage(), FieldCore::kOpenedMsrPage);
            ASSERT_EQ(QString::fromUtf16(m_window->measurement()->name()), m_saved);
            button("openContinueButton")->click();
            ASSERT_EQ(m_window->currentPage(), FieldCore::kStandardMsrPage);
            break;
        }
        case Start::Door:
            ASSERT_NO_FATAL_FAILURE(startNew("doorMsrModeButton", name));
            ASSERT_EQ(m_window->currentPage(), FieldCore::kDoorMsrPage);
            button("msrDoorStartButton")->click();
            ASSERT_TRUE(m_window->form().msrDoorFrame->measuringWidget()->isMeasuring())
                << m_boxes.join(u'\n').toStdString();
            break;
        case Start::Survey:
            ASSERT_NO_FATAL_FAILURE(startNew("surveyMsrModeButton", name));
            ASSERT_EQ(m_window->currentPage(), FieldCore::kSurveyMsrPage);
            break;
        case Start::Tube:
            ASSERT_NO_FATAL_FAILURE(startNew("tubeMsrModeButton", name));
            ASSERT_EQ(m_window->currentPage(), FieldCore::kTubeMsrPage) << m_boxes.join(u'\n').toStdString();
            break;
        case Start::Stairs:
            ASSERT_NO_FATAL_FAILURE(startNew("stairsMsrModeButton", name));
            ASSERT_EQ(m_window->currentPage(), FieldCore::kStairsMsrPage) << m_boxes.join(u'\n').toStdString();
            break;
        }
        ASSERT_TRUE(kind == Start::Door || m_window->measuringController() != nullptr);
        EXPECT_TRUE(Tqn::Ipc::requestBool(EncoderMsg::IsConnected));
        EXPECT_TRUE(Tqn::Ipc::requestBool(EncoderMsg::HeadIndexed));
    }

    // What the run of that kind has taken from the arm, last point last.
    std::vector<Vec3> taken(Start kind) const
    {
        std::vector<Vec3> points;
        if (kind == Start::Door) {
            const TqnSD::Opening* opening = m_window->form().msrDoorFrame->opening();
            const TqnSD::MsrPoly* poly = opening ? TqnSD::doorLayerObject(opening->model(), 0, 0) : nullptr;
            for (int32_t j = 0; poly && j < poly->count(); ++j)
                points.push_back((*poly)[j].rawPoint());
            return points;
        }
        if (kind == Start::Survey) {
            FieldMeasuring::ExternalDevicesController* c = m_window->measuringController();
            auto* survey = c ? c->findState<FieldModes::SurveyMeasurementState>() : nullptr;
            if (survey) {
                for (const TqnSD::SurveyPoint& p : survey->surveyMode().measuredPoints())
                    points.emplace_back(p.x, p.y, p.z);
            }
            return points;
        }
        const TqnSD::MsrDataModel& m = *m_window->measurement();
        for (int32_t l = 0; l < m.layers().count(); ++l)
            for (int32_t k = 0; k < m.layers()[l].count(); ++k)
                for (int32_t j = 0; j < m.layers()[l][k].count(); ++j)
                    points.push_back(m.layers()[l][k][j].rawPoint());
        return points;
    }

    // The page's Close, Yes to saving a measurement of every module but the survey.
    void close(Start kind, std::size_t i)
    {
        m_saveOnClose = kind != Start::Survey;
        const char* closeButton = kind == Start::Survey ? "msrSurveyCloseButton"
            : kind == Start::Tube                       ? "msrTubeCloseButton"
            : kind == Start::Stairs                     ? "msrStairsCloseButton"
                                                        : "msrCloseButton";
        button(closeButton)->click();
        ASSERT_EQ(m_window->currentPage(), FieldCore::kSplashPage) << m_boxes.join(u'\n').toStdString();
        if (!m_saveOnClose)
            return;
        m_saved = QStringLiteral("m%1").arg(i);
        ASSERT_TRUE(QFile::exists(m_folders.filePath(QStringLiteral("projects/new/Job/") + m_saved + ".tqn8")));
    }

    // The survey's wizard, each time it comes: the model, its four reference points and a target.
    void driveWizards()
    {
        QObject::connect(&m_driver, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* wizard = qobject_cast<FieldModes::ReferenceModelDialog*>(w);
                if (!wizard || !wizard->isVisible() || wizard->property("driven").toBool())
                    continue;
                wizard->setProperty("driven", true);
                EXPECT_TRUE(wizard->loadModel(m_modelPath, false));
                wizard->form().okButton->click();
                for (const Tqn::Point3D& p : SurveySite::kReference)
                    wizard->pointPicked(p);
                wizard->form().okButton->click();
                wizard->pointPicked({ 300, 250, 0 });
                wizard->form().okButton->click();
            }
        });
        m_driver.start(20);
    }

    QString m_modelPath;
    QString m_saved;
    bool m_saveOnClose = true;
    QStringList m_boxes;
    QTimer m_driver;
};

TEST_P(MeasuringStarts, EachStartTakesThePressAtTheArmsNewPlace)
{
    const StartsRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(startHost(script(row.starts.size())));
    m_window = std::make_unique<FieldShell::Tracelon8_3D>(m_proxies.get(), nullptr);
    FieldShell::addStairsModeEntries(*m_window);
    FieldShell::addTubeModeEntries(*m_window);
    FieldShell::addSurveyModeEntries(*m_window);
    m_window->resize(1024, 768);
    m_window->show();
    driveWizards();
    // An index search that never closes is ended, so that the row fails instead of hanging.
    KitTest::IndexDialogGuard guard(120s);

    for (std::size_t i = 0; i < row.starts.size(); ++i) {
        const Start kind = row.starts[i];
        ASSERT_NO_FATAL_FAILURE(start(kind, i)) << "start " << i;
        const std::size_t before = taken(kind).size();
        press(i);
        ASSERT_TRUE(ClientTest::pumpUntil([&] { return taken(kind).size() == before + 1; }, 20s))
            << "start " << i << ": no point from the remote";
        const Vec3 got = taken(kind).back();
        EXPECT_LT(got.distance(kStands[i]), 0.5) << "start " << i << ": " << got.x << ' ' << got.y << ' ' << got.z;
        if (i + 1 < row.starts.size()) {
            ASSERT_NO_FATAL_FAILURE(close(kind, i)) << "start " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, MeasuringStarts,
    testing::Values(StartsRow { "StandardThenStandard", { Start::Standard, Start::Standard } },
        StartsRow { "StandardThenContinue", { Start::Standard, Start::Continue } },
        StartsRow { "DoorFirst", { Start::Door } },
        StartsRow { "DoorAfterAStandardRun", { Start::Standard, Start::Door } },
        StartsRow { "SurveyTwice", { Start::Survey, Start::Survey } },
        StartsRow { "TubeAfterAStandardRun", { Start::Standard, Start::Tube } },
        StartsRow { "StairsAfterAStandardRun", { Start::Standard, Start::Stairs } },
        StartsRow { "StairsAfterATubeRun", { Start::Tube, Start::Stairs } }),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace measuring_starts_test
} // namespace
