// The arm's calibration file cut short on the device (a crash while writing, a failing card), with
// and without a readable factory calibration beside it, as the device manager's start meets it:
// the real device host on its simulated arm, the test executable standing in for the manager. The
// start says so once its window is up; a calibration that reads is not spoken of.

#include "ManagerTestSupport.h"

#include "devicehost/tests/HostTestSupport.h"
#include "kit/MsgBox.h"
#include "measurement/calibration/MsrCalib.h"

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtWidgets/QLabel>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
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

class UnreadableCalibrationAtStart : public HostTest::HostFixture, public testing::WithParamInterface<StartRow> {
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

} // namespace unreadable_calibration_start_test
} // namespace
