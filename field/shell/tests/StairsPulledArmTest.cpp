// The stairs measuring page when the arm goes, as a templater meets it on the real device host
// and the simulated arm: a finished staircase opened again and continued, the arm pulled.

#include "shell/Startup.h"
#include "shell/Tracelon8_3D.h"
#include "shell/tests/ArmWindowFixture.h"

#include "modes/tests/StairsFixtures.h"

#include "client/tests/RecordingHost.h"
#include "core/PageId.h"
#include "kit/MsgBox.h"
#include "kit/tests/KitHostSupport.h"
#include "measuring/MeasurePanels.h"
#include "modes/stairs/StairsFrame.h"
#include "modes/stairs/StairsLayers.h"
#include "modes/tests/arm/SurveySite.h"
#include "projects/OpenFileFrame.h"

#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoint.h"
#include "measurement/MsrPoly.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>

namespace {
namespace stairs_pulled_arm_test {
using namespace std::chrono_literals;
using Ulv::Vec3;

// Where the arm stands at the press on the front of step 6, above the fifth step.
const Vec3 kOnStep6 { 500, 1250, 990 };

class StairsPulledArm : public ShellTest::ArmWindowFixture {
protected:
    void SetUp() override
    {
        ShellTest::ArmWindowFixture::SetUp();
        Kit::MsgBox::setExecHook([this](Kit::MsgBox& box) {
            m_boxes.push_back(box.windowTitle() + QStringLiteral(": ") + box.textLabel->text());
            if (box.windowTitle() == QStringLiteral("Connection Lost"))
                return m_lostAnswer;
            return int(Kit::MsgBox::Ok);
        });
        ASSERT_TRUE(QDir().mkpath(m_folders.filePath(QStringLiteral("projects/new/Job"))));
    }
    void TearDown() override
    {
        m_window.reset();
        m_arm.reset();
        ShellTest::ArmWindowFixture::TearDown();
    }
    void plugIn(const Vec3& stand, const std::string& press)
    {
        const std::string script = file(press + ".script").string();
        std::ofstream(script) << "indexing 3\nstatus 5 0\nindex 3\nawait " << file(press).string() << '\n'
                              << SurveySite::mm(stand) << "wait 20\nbutton 1\n";
        m_arm = std::make_unique<HostTest::Process>(std::vector<std::string> {
            HostTest::binary("armsim"), "--script", script, "--wait-host", "--link", device() });
        ASSERT_TRUE(TqnTest::waitUntil([&] { return std::filesystem::is_symlink(device()); }, 20s));
    }
    void pull()
    {
        m_arm.reset();
        ASSERT_FALSE(std::filesystem::is_symlink(device()));
    }
    std::string device() const { return file("ttyArm").string(); }
    QAbstractButton* button(const char* name) const
    {
        QAbstractButton* b = m_window->findChild<QAbstractButton*>(QLatin1String(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    QString path() const { return m_folders.filePath(QStringLiteral("projects/new/Job/Stairs.tqn8")); }
    static QByteArray bytes(const QString& p)
    {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The staircase file opened on the open page, and Continue with the index search.
    void openAndContinue()
    {
        QSettings().setValue(QStringLiteral("LastUsedProject"), QStringLiteral("Job"));
        QSettings().setValue(QStringLiteral("LastUsedFile"), QStringLiteral("Stairs"));
        m_window->showPage(FieldCore::kOpenFilePage, true);
        m_window->form().openFileFrame->openButton->click();
        ASSERT_EQ(m_window->currentPage(), FieldCore::kOpenedMsrPage) << m_boxes.join(u'\n').toStdString();
        KitTest::IndexDialogGuard guard(60s);
        button("openContinueButton")->click();
        ASSERT_EQ(m_window->currentPage(), FieldCore::kStairsMsrPage) << m_boxes.join(u'\n').toStdString();
    }
    QString prompt() const { return m_window->form().measureStairsPanel->promptLabel->text(); }
    // The points of the layers of step 6 and above in the file.
    int pointsBeyondStep5() const
    {
        auto loaded = TqnSD::loadMsrDataModel(QFileInfo(path()));
        EXPECT_TRUE(loaded.ok()) << loaded.message().toStdString();
        if (!loaded.ok())
            return -1;
        const std::unique_ptr<TqnSD::MsrDataModel> model = std::move(loaded).value();
        int points = 0;
        for (int32_t l = 0; l < model->layers().count(); ++l) {
            const FieldModes::StairsLayerId id = FieldModes::identifyLayer(model->layers()[l]);
            if (id.isElement() && id.kind != FieldModes::StairsLayerKind::Floor
                && id.kind != FieldModes::StairsLayerKind::Side && id.index >= 5)
                points += model->layers()[l].pointCount(false);
        }
        return points;
    }

    std::unique_ptr<HostTest::Process> m_arm;
    QStringList m_boxes;
    int m_lostAnswer = Kit::MsgBox::No;
};

// A finished staircase of five steps opened again and continued: the page asks for the front of
// step 6, the arm is pulled (after a press of its remote on that front, or without one), and
// "Connection Lost" is answered. Then the page is as after its Close; No keeps the stairs file
// byte for byte, the point of step 6 with it, Yes saves the run. Opened and continued again with
// the arm back, Next reaches the model of the five steps measured: the front of step 6 the page
// opened is no step. (A single point of that front is none either: the solution's tests.)
struct LostRow {
    const char* name;
    int answer;
    bool pressed;
};

void PrintTo(const LostRow& row, std::ostream* out)
{
    *out << row.name;
}

class OnTheStairsPage : public StairsPulledArm, public testing::WithParamInterface<LostRow> { };

TEST_P(OnTheStairsPage, ClosesAsItsCloseDoesAndTheNextRunReachesTheModel)
{
    const LostRow& row = GetParam();
    m_lostAnswer = row.answer;
    StairsTest::Staircase s;
    s.steps = 5;
    auto built = StairsTest::buildStaircase(s);
    built->setName(u"Stairs");
    built->setProject(u"Job");
    // As the stairs page leaves it: no closing of the polyline measured last.
    built->setCurrentClosed(false);
    ASSERT_TRUE(TqnSD::storeMsrDataModelFile(*built, path()).ok());
    const QByteArray finished = bytes(path());
    ASSERT_NO_FATAL_FAILURE(plugIn(kOnStep6, "press0"));
    ASSERT_NO_FATAL_FAILURE(startHostOnDevice(device()));
    m_window = std::make_unique<FieldShell::Tracelon8_3D>(m_proxies.get(), nullptr);
    FieldShell::addStairsModeEntries(*m_window);
    m_window->resize(800, 600);
    m_window->show();

    ASSERT_NO_FATAL_FAILURE(openAndContinue());
    EXPECT_TRUE(prompt().startsWith(QStringLiteral("Measure front of step 6."))) << prompt().toStdString();
    if (row.pressed) {
        touch("press0");
        const TqnSD::MsrLayer* front = m_window->measurement()->findLayer(u"Step 6 front");
        ASSERT_NE(front, nullptr);
        ASSERT_TRUE(ClientTest::pumpUntil([&] { return front->pointCount(false) == 1; }, 20s)) << "no point";
    }

    ASSERT_NO_FATAL_FAILURE(pull());
    ASSERT_TRUE(ClientTest::pumpUntil([&] { return m_window->currentPage() == FieldCore::kSplashPage; }, 20s))
        << m_boxes.join(u'\n').toStdString();
    ASSERT_EQ(m_boxes.size(), 1) << m_boxes.join(u'\n').toStdString();
    EXPECT_TRUE(m_boxes[0].startsWith(QStringLiteral("Connection Lost: "))) << m_boxes[0].toStdString();
    // As after the page's Close: nothing is held or measured any more.
    EXPECT_EQ(m_window->measurement(), nullptr);
    if (row.answer == Kit::MsgBox::No) {
        EXPECT_TRUE(bytes(path()) == finished) << "No saved the staircase";
    }
    EXPECT_EQ(pointsBeyondStep5(), row.answer == Kit::MsgBox::Yes && row.pressed ? 1 : 0);

    // Plugged back, the next day's run: opened, continued, Next.
    m_boxes.clear();
    ASSERT_NO_FATAL_FAILURE(plugIn(kOnStep6, "press1"));
    ASSERT_NO_FATAL_FAILURE(openAndContinue());
    button("msrStairsNextButton")->click();
    ASSERT_EQ(m_window->currentPage(), FieldCore::kStairsPage) << m_boxes.join(u'\n').toStdString();
    EXPECT_TRUE(button("stairsModelButton")->isChecked());
    EXPECT_TRUE(m_boxes.isEmpty()) << m_boxes.join(u'\n').toStdString();
    FieldModes::StairsFrame* frame = m_window->form().stairsFrame->findChild<FieldModes::StairsFrame*>();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->solution().steps.size(), 5u);
    EXPECT_EQ(pointsBeyondStep5(), row.answer == Kit::MsgBox::Yes && row.pressed ? 1 : 0);
}

// Named so that the rows run with the pulled arm's other tests.
INSTANTIATE_TEST_SUITE_P(PulledArm, OnTheStairsPage,
    testing::Values(LostRow { "NoKeepsTheFile", Kit::MsgBox::No, false },
        LostRow { "NoKeepsTheFileAndThePointOfStep6Goes", Kit::MsgBox::No, true },
        LostRow { "YesSaves", Kit::MsgBox::Yes, false }),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace stairs_pulled_arm_test
} // namespace
