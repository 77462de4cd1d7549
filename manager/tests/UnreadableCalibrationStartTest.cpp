// The arm's calibration file cut short on the device (a crash while writing, a failing card), with
// and without a readable factory calibration beside it, as the device manager's start meets it:
// the real device host on its simulated arm, the test executable standing in for the manager. The
// start says so once its window is up; a calibration that reads is not spoken of.

#include "ManagerTestSupport.h"

#include "devicehost/tests/HostTestSupport.h"
#include "kit/MsgBox.h"
#include "kit/TracelonApp.h"
#include "measurement/calibration/MsrCalib.h"
#include "testsupport/DisplayTests.h"
#include "testsupport/WindowManager.h"

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace unreadable_calibration_start_test {

using namespace std::chrono_literals;

// The child run's own box hook keeps the title alone; where the parent asks for the texts too, the
// child's application replaces it as it comes up, after that hook and before the window.
constexpr char kBoxTextsSetting[] = "MANAGER_CHILD_BOX_TEXTS";

void noteBoxTextsIfAsked()
{
    if (qEnvironmentVariableIsEmpty(kBoxTextsSetting))
        return;
    Kit::MsgBox::setExecHook([](Kit::MsgBox& box) {
        // The box breaks its text into lines of its own: one line a box for the parent.
        ManagerTest::note(
            QStringLiteral("box ") + box.windowTitle() + QStringLiteral(" | ") + box.textLabel->text().simplified());
        return int(Kit::MsgBox::Ok);
    });
}

Q_COREAPP_STARTUP_FUNCTION(noteBoxTextsIfAsked)

// Where the parent asks so, the box shows on the screen for real, and the run notes where it
// came up beside where the window manager placed the program's window: "boxplace BOX WINDOW",
// each as "x y width height" of the frames in screen coordinates; then the run ends. A child of a
// mode of no hooks ("box") keeps its window until then.
constexpr char kBoxPlaceSetting[] = "MANAGER_CHILD_BOX_PLACE";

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
        const QString placed = frameText(box.frameGeometry());
        box.hide();
        QWidget* window = box.parentWidget() ? box.parentWidget()->window() : nullptr;
        if (window) {
            (void)QTest::qWaitForWindowExposed(window, 20000);
            // Framed as it is placed.
            (void)QTest::qWaitFor([window] { return TqnTest::framedByWindowManager(*window); }, 20000);
        }
        QCoreApplication::processEvents();
        ManagerTest::note(QStringLiteral("boxplace ") + placed + QLatin1Char(' ')
            + (window ? frameText(window->frameGeometry()) : QStringLiteral("none")));
        // The run ends once the box was seen.
        QCoreApplication::postEvent(QCoreApplication::instance(),
            new QEvent(static_cast<QEvent::Type>(Kit::TracelonApplication::kQuitEventType)));
        return int(Kit::MsgBox::Ok);
    });
}

Q_COREAPP_STARTUP_FUNCTION(showBoxesIfAsked)

enum class Stored { Cut, CutWithFactory, Whole };

struct StartRow {
    const char* name;
    Stored stored;
    std::vector<std::string> said; // in the box's text; no box at all when empty
};

void PrintTo(const StartRow& row, std::ostream* out)
{
    *out << row.name;
}

class ManagerStart : public HostTest::HostFixture {
protected:
    static void write(const std::filesystem::path& path, const QByteArray& bytes)
    {
        std::ofstream(path, std::ios::binary).write(bytes.constData(), bytes.size());
    }
    std::vector<std::string> boxes() const
    {
        std::vector<std::string> found;
        for (const std::string& line : lines("out.txt"))
            if (line.rfind("box ", 0) == 0)
                found.push_back(line);
        return found;
    }
};

class UnreadableCalibrationAtStart : public ManagerStart, public testing::WithParamInterface<StartRow> { };

TEST_P(UnreadableCalibrationAtStart, IsSaidInABoxOnceTheWindowIsUp)
{
    TqnSD::MsrCalib device;
    device.setSerialNr(u"TQ-DEVICE");
    const QByteArray whole = device.toBytes();
    ASSERT_GT(whole.size(), 300);
    std::filesystem::create_directories(dataFile("x").parent_path());
    write(dataFile("Tracelon.tqn8Cal"), GetParam().stored == Stored::Whole ? whole : whole.left(300));
    if (GetParam().stored == Stored::CutWithFactory) {
        TqnSD::MsrCalib factory;
        factory.setSerialNr(u"TQ-FACTORY");
        write(dataFile("TracelonFactory.tqn8Cal"), factory.toBytes());
    }

    // The manager's start as the device starts it, the window closed once it is up.
    HostTest::Process host({ HostTest::binary("devicehost"), "--armsim", "--client",
                               QCoreApplication::applicationFilePath().toStdString(), "--manager-child", "report" },
        { "MANAGER_CHILD_OUT=" + file("out.txt").string(), std::string(kBoxTextsSetting) + "=1" });
    ASSERT_EQ(host.waitExit(120s), 0) << dump("out.txt");
    ASSERT_TRUE(hasLine("out.txt", "window 800x600")) << dump("out.txt");

    const std::vector<std::string> said = boxes();
    if (GetParam().said.empty()) {
        EXPECT_TRUE(said.empty()) << dump("out.txt");
        return;
    }
    ASSERT_EQ(said.size(), 1u) << dump("out.txt");
    EXPECT_EQ(said[0].rfind("box Calibration Unreadable | The arm's calibration file cannot be read: it is damaged or "
                            "incomplete",
                  0),
        0u)
        << said[0];
    for (const std::string& words : GetParam().said)
        EXPECT_NE(said[0].find(words), std::string::npos) << words << "\n" << said[0];
    EXPECT_EQ(said[0].find("Exception"), std::string::npos) << said[0];
}

INSTANTIATE_TEST_SUITE_P(Rows, UnreadableCalibrationAtStart,
    testing::Values(StartRow { "CutWithAFactoryCalibration", Stored::CutWithFactory,
                        { "The arm measures with its factory calibration", "calibrated in the device manager." } },
        StartRow { "CutWithoutOne", Stored::Cut,
            { "there is no factory calibration to measure with in its place.",
                "Points measured now would be wrong." } },
        StartRow { "Readable", Stored::Whole, {} }),
    [](const testing::TestParamInfo<StartRow>& row) { return std::string(row.param.name); });

// The box on a desktop with a window manager (openbox, on the test's display for the test alone),
// as the device starts the manager: it stands over the window where the window manager put it,
// where it came up at the screen's top left before the window was on the screen.
TEST_F(ManagerStart, TheBoxOfAnUnreadableCalibrationStandsOverTheWindowTheWindowManagerPlaced)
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
    TqnSD::MsrCalib device;
    const QByteArray whole = device.toBytes();
    std::filesystem::create_directories(dataFile("x").parent_path());
    write(dataFile("Tracelon.tqn8Cal"), whole.left(300));
    HostTest::Process host({ HostTest::binary("devicehost"), "--armsim", "--client",
                               QCoreApplication::applicationFilePath().toStdString(), "--manager-child", "box" },
        { "MANAGER_CHILD_OUT=" + file("out.txt").string(), std::string(kBoxPlaceSetting) + "=1" });
    ASSERT_EQ(host.waitExit(120s), 0) << dump("out.txt");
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

} // namespace unreadable_calibration_start_test
} // namespace
