// The arm's calibration file cut short on the device (a crash while writing, a failing card),
// with and without a readable factory calibration beside it, or gone with the factory's beside
// it, as the templater meets it: the real device host on the simulated arm, whose own
// calibration is the factory one. The program's start says so, a measuring start says so again
// and measures with the factory calibration, or starts no run; the cut file keeps its bytes.

#include "shell/Tracelon8_3D.h"
#include "shell/tests/ArmWindowFixture.h"

#include "client/tests/RecordingHost.h"
#include "core/PageId.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "kit/tests/KitHostSupport.h"
#include "modes/tests/arm/SurveySite.h"
#include "projects/NewFileFrame.h"
#include "shell/tests/ShellTestSupport.h"

#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoint.h"
#include "measurement/MsrPoly.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"
#include "testsupport/DisplayTests.h"
#include "testsupport/WindowManager.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace unreadable_calibration_test {
using namespace ClientTest::Messages;
using namespace std::chrono_literals;
using Ulv::Vec3;

const Vec3 kStand { 600, -200, 100 };

// Where the child run of the start-up is asked so, its boxes show on the screen for real, and
// the run notes where each came up beside where the window manager placed the program's window:
// "boxplace BOX WINDOW", each as "x y width height" of the frames in screen coordinates. The
// child's own hook answers without showing; this one replaces it as the application comes up,
// before the window, and ends the run once the box was seen. A child of a mode of no hooks ("box")
// keeps its window until then.
constexpr char kBoxPlaceSetting[] = "FIELD_CHILD_BOX_PLACE";

QString frameText(const QRect& r)
{
    return QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

void showBoxesIfAsked()
{
    if (qEnvironmentVariableIsEmpty(kBoxPlaceSetting))
        return;
    Kit::MsgBox::setExecHook([](Kit::MsgBox& box) {
        box.show();
        (void)QTest::qWaitForWindowExposed(&box, 20000);
        // On a busy desktop the frame the window manager gives the box can come after its
        // exposure: until then the box stands as a point where it was first mapped.
        (void)QTest::qWaitFor([&box] { return box.frameGeometry().width() > 1; }, 20000);
        const QString placed = frameText(box.frameGeometry());
        box.hide();
        // The window as the window manager placed it, once it is on the screen.
        QWidget* window = box.parentWidget() ? box.parentWidget()->window() : nullptr;
        if (window)
            (void)QTest::qWaitForWindowExposed(window, 20000);
        QCoreApplication::processEvents();
        ShellTest::note(QStringLiteral("boxplace ") + placed + QLatin1Char(' ')
            + (window ? frameText(window->frameGeometry()) : QStringLiteral("none")));
        // The run ends once the box was seen.
        ShellTest::quitSoon();
        return int(Kit::MsgBox::Ok);
    });
}

Q_COREAPP_STARTUP_FUNCTION(showBoxesIfAsked)

// The arm's own calibration, which the factory stored: its pens' offset is not the defaults'.
TqnSD::MsrCalib armCalibration()
{
    TqnSD::MsrCalib calib;
    calib.setSerialNr(u"TQ-ARM");
    for (int32_t i = 0; i < calib.penList().count(); ++i)
        calib.penList()[i].setOffset(337.45);
    return calib;
}

std::string bytesOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct CutRow {
    const char* name;
    bool factory;
    bool missing = false; // the device's file gone, not cut
    // How the box begins, after "The arm's calibration file ".
    const char* said = "cannot be read: it is damaged or incomplete";
};

class UnreadableCalibration : public ShellTest::ArmWindowFixture, public testing::WithParamInterface<CutRow> {
protected:
    void SetUp() override
    {
        ShellTest::ArmWindowFixture::SetUp();
        Kit::MsgBox::setExecHook([this](Kit::MsgBox& box) {
            m_boxes.push_back(box.windowTitle() + QStringLiteral(": ") + box.textLabel->text());
            return int(Kit::MsgBox::Ok);
        });
        ASSERT_TRUE(QDir().mkpath(m_folders.filePath(QStringLiteral("projects/new/Job"))));
        // The device's file cut to its first 300 bytes, the factory's whole.
        const QByteArray whole = armCalibration().toBytes();
        ASSERT_GT(whole.size(), 300);
        m_cut = whole.left(300).toStdString();
        std::filesystem::create_directories(dataFile("x").parent_path());
        if (!GetParam().missing)
            std::ofstream(dataFile("Tracelon.tqn8Cal"), std::ios::binary) << m_cut;
        if (GetParam().factory)
            std::ofstream(dataFile("TracelonFactory.tqn8Cal"), std::ios::binary) << whole.toStdString();
        std::ofstream(file("arm.tqn8Cal"), std::ios::binary) << whole.toStdString();
    }
    void TearDown() override
    {
        m_window.reset();
        m_arm.reset();
        ShellTest::ArmWindowFixture::TearDown();
    }
    // The simulated arm at a device name of its own, measuring with its own calibration.
    void plugIn()
    {
        std::ofstream(file("arm.script")) << "indexing 3\nstatus 5 0\nindex 3\nawait " << file("press").string() << '\n'
                                          << SurveySite::mm(kStand) << "wait 20\nbutton 1\n";
        m_arm = std::make_unique<HostTest::Process>(
            std::vector<std::string> { HostTest::binary("armsim"), "--script", file("arm.script").string(), "--calib",
                file("arm.tqn8Cal").string(), "--wait-host", "--link", file("ttyArm").string() });
        ASSERT_TRUE(TqnTest::waitUntil([&] { return std::filesystem::is_symlink(file("ttyArm")); }, 20s));
    }
    std::vector<Vec3> taken() const
    {
        std::vector<Vec3> points;
        const TqnSD::MsrDataModel* m = m_window->measurement();
        for (int32_t l = 0; m && l < m->layers().count(); ++l)
            for (int32_t k = 0; k < m->layers()[l].count(); ++k)
                for (int32_t j = 0; j < m->layers()[l][k].count(); ++j)
                    points.push_back(m->layers()[l][k][j].rawPoint());
        return points;
    }
    int boxesTitled(const QString& title) const
    {
        int n = 0;
        for (const QString& box : m_boxes)
            n += box.startsWith(title + QStringLiteral(": ")) ? 1 : 0;
        return n;
    }

    std::string m_cut;
    std::unique_ptr<HostTest::Process> m_arm;
    QStringList m_boxes;
};

TEST_P(UnreadableCalibration, IsSaidAtTheStartAndAMeasuringStartMeasuresWithTheFactoryOnesOrNotAtAll)
{
    // The program's start, as the device starts it.
    {
        ::setenv("FIELD_CHILD_OUT", file("out.txt").c_str(), 1);
        HostTest::Process host({ HostTest::binary("devicehost"), "--armsim", "--client",
            QCoreApplication::applicationFilePath().toStdString(), "--field-child", "report" });
        ASSERT_EQ(host.waitExit(120s), 0) << dump("out.txt");
        // What the arm measures with now, in the templater's words.
        const std::string measuresWith = GetParam().factory ? "The arm measures with its factory calibration"
                                                            : "Measuring is not possible: the points would be wrong.";
        // The box breaks its text into lines of its own.
        std::string notes;
        for (const std::string& line : lines("out.txt"))
            notes += line + ' ';
        const std::size_t box
            = notes.find(std::string("box Calibration Unreadable | The arm's calibration file ") + GetParam().said);
        const std::size_t end = notes.find("in the device manager.", box);
        const std::string said
            = box == std::string::npos || end == std::string::npos ? std::string() : notes.substr(box, end - box);
        EXPECT_NE(said.find(measuresWith), std::string::npos) << dump("out.txt");
        EXPECT_EQ(said.find("Exception"), std::string::npos) << said;
    }

    // A measuring start in the window.
    ASSERT_NO_FATAL_FAILURE(plugIn());
    ASSERT_NO_FATAL_FAILURE(startHostOnDevice(file("ttyArm").string()));
    m_window = std::make_unique<FieldShell::Tracelon8_3D>(m_proxies.get(), nullptr);
    m_window->resize(1024, 768);
    m_window->show();
    KitTest::IndexDialogGuard guard(120s);
    m_window->showPage(FieldCore::kNewFilePage, true);
    FieldProjects::NewFileFrame* frame = m_window->form().newFileFrame;
    const QList<QListWidgetItem*> job = frame->projectList->findItems(QStringLiteral("Job"), Qt::MatchExactly);
    ASSERT_EQ(job.size(), 1);
    frame->projectList->setCurrentItem(job[0]);
    frame->fileEdit->setText(QStringLiteral("top"));
    m_window->findChild<QAbstractButton*>(QStringLiteral("stdMsrModeButton"))->click();
    m_window->findChild<QAbstractButton*>(QStringLiteral("msrNewStartButton"))->click();
    EXPECT_EQ(boxesTitled(QStringLiteral("Calibration Unreadable")), 1) << m_boxes.join(u'\n').toStdString();
    if (GetParam().factory) {
        ASSERT_EQ(m_window->currentPage(), FieldCore::kStandardMsrPage) << m_boxes.join(u'\n').toStdString();
        touch("press");
        ASSERT_TRUE(ClientTest::pumpUntil([&] { return taken().size() == 1; }, 20s)) << "no point";
        const Vec3 got = taken().back();
        EXPECT_LT(got.distance(kStand), 0.5) << got.x << ' ' << got.y << ' ' << got.z;
    }
    else {
        EXPECT_NE(m_window->currentPage(), FieldCore::kStandardMsrPage) << "a run started on the defaults";
        EXPECT_EQ(m_window->measuringController(), nullptr);
    }
    m_window.reset();
    if (GetParam().missing) {
        EXPECT_FALSE(std::filesystem::exists(dataFile("Tracelon.tqn8Cal"))) << "a calibration was stored";
    }
    else {
        EXPECT_EQ(bytesOf(dataFile("Tracelon.tqn8Cal")), m_cut) << "the cut file was touched";
    }
}

// The box at the program's start on a desktop with a window manager (openbox, on the test's display
// for the test alone), as the device starts the program: it stands over the program's window, its
// middle at the window's, where it came up at the screen's top left.
class UnreadableCalibrationOnADesktop : public UnreadableCalibration { };

TEST_P(UnreadableCalibrationOnADesktop, TheStartsBoxStandsOverTheWindow)
{
    TQN_NEEDS_X_SERVER("needs an X display (the display tests run under Xvfb)");
    const QString openbox = TqnTest::openboxProgram();
    TQN_DISPLAY_TEST_NEEDS(!openbox.isEmpty(),
        "openbox is not installed (Debian package openbox): no window manager to place the windows");
    QTemporaryDir cache;
    ASSERT_TRUE(cache.isValid());
    TqnTest::WindowManager windowManager(openbox, cache.path());
    ASSERT_TRUE(windowManager.started()) << "openbox did not start";
    ASSERT_TRUE(TqnTest::WindowManager::framesWindows()) << "openbox frames no window";
    ::setenv("FIELD_CHILD_OUT", file("out.txt").c_str(), 1);
    ::setenv(kBoxPlaceSetting, "1", 1);
    HostTest::Process host({ HostTest::binary("devicehost"), "--armsim", "--client",
        QCoreApplication::applicationFilePath().toStdString(), "--field-child", "box" });
    const std::optional<int> code = host.waitExit(120s);
    ::unsetenv(kBoxPlaceSetting);
    ASSERT_EQ(code, 0) << dump("out.txt");
    std::vector<std::string> placed;
    for (const std::string& line : lines("out.txt"))
        if (line.rfind("boxplace ", 0) == 0)
            placed.push_back(line);
    ASSERT_EQ(placed.size(), 1u) << dump("out.txt");
    std::istringstream in(placed[0].substr(9));
    int bx = 0, by = 0, bw = 0, bh = 0, wx = 0, wy = 0, ww = 0, wh = 0;
    in >> bx >> by >> bw >> bh >> wx >> wy >> ww >> wh;
    ASSERT_FALSE(in.fail()) << placed[0];
    const QRect box(bx, by, bw, bh);
    const QRect window(wx, wy, ww, wh);
    EXPECT_TRUE(window.contains(box)) << placed[0];
    EXPECT_LE(std::abs(box.center().x() - window.center().x()), 50) << placed[0];
    EXPECT_LE(std::abs(box.center().y() - window.center().y()), 50) << placed[0];
}

INSTANTIATE_TEST_SUITE_P(Rows, UnreadableCalibrationOnADesktop,
    testing::Values(CutRow { "WithAFactoryCalibration", true }, CutRow { "WithoutOne", false }),
    [](const testing::TestParamInfo<CutRow>& row) { return std::string(row.param.name); });

INSTANTIATE_TEST_SUITE_P(Rows, UnreadableCalibration,
    testing::Values(CutRow { "WithAFactoryCalibration", true }, CutRow { "WithoutOne", false },
        CutRow { "MissingWithAFactoryCalibration", true, true, "is missing." }),
    [](const testing::TestParamInfo<CutRow>& row) { return std::string(row.param.name); });

} // namespace unreadable_calibration_test
} // namespace
