// The index and USB dialogs against a scripted host endpoint in this process (every answer and
// event chosen by the test, the laser head included, which the device host does not drive), and
// against the real device host with its simulated arm and its notifier watching trees that the
// test builds.

#include "kit/IndexDlg.h"
#include "kit/UsbMountDlg.h"

#include "KitHostSupport.h"
#include "KitTestSupport.h"
#include "client/Proxies.h"
#include "client/ServiceClient.h"
#include "client/ServiceProxies.h"
#include "client/tests/RecordingHost.h"
#include "ipc/MessageIds.h"

#include <gtest/gtest.h>

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <filesystem>
#include <fstream>

namespace {
namespace device_dialogs_test {
using namespace ClientTest::Messages;

using namespace Kit;

using namespace std::chrono_literals;
using ClientTest::RecordingHost;
using KitTest::BoxRecorder;
using KitTest::ModalScript;
using Tqn::Ipc::encodeValues;

QByteArray yes()
{
    return encodeValues(true);
}
QByteArray no()
{
    return encodeValues(false);
}

// The scripted host with the answers of an arm that is connected but not yet indexed.
class Scripted : public ClientTest::ChannelFixture {
protected:
    void SetUp() override
    {
        static_cast<TracelonApplication::TracelonApp*>(QCoreApplication::instance())->m_errorText.clear();
        ClientTest::ChannelFixture::SetUp();
        m_host = std::make_unique<RecordingHost>(ClientTest::fastOptions());
        for (EncoderMsg id : { EncoderMsg::IsConnected, EncoderMsg::AzimuthIndexed, EncoderMsg::ElevationIndexed,
                 EncoderMsg::HeadIndexed, EncoderMsg::ReadInclinometer })
            m_host->setAnswer(id, no());
        for (EncoderMsg id : { EncoderMsg::SetConnected, EncoderMsg::Reset, EncoderMsg::ConnectLaser })
            m_host->setAnswer(id, yes());
        m_host->setAnswer(EncoderMsg::DeviceFlags, encodeValues(int32_t(0)));
        m_host->setAnswer(EncoderMsg::HeadState, encodeValues(uint8_t(3)));
        m_host->setAnswer(NotifierMsg::UsbDiskFolder, encodeValues(false, QString()));
        m_host->recordAll();
        m_host->accept([&] { Tqn::Ipc::buildServiceProxies(*m_proxies, ClientTest::fastOptions()); });
    }
    void TearDown() override
    {
        auto* app = static_cast<TracelonApplication::TracelonApp*>(QCoreApplication::instance());
        EXPECT_TRUE(app->m_errorText.isEmpty()) << app->m_errorText.toStdString();
        app->m_errorText.clear();
        m_proxies.reset();
        m_host.reset();
        ClientTest::ChannelFixture::TearDown();
    }
    RecordingHost& host() { return *m_host; }
    void post(Tqn::Ipc::MessageId id, const QByteArray& payload)
    {
        ASSERT_TRUE(TqnTest::waitUntil([&] { return host().endpoint().postEvent(id.wire(), payload); }));
    }
    // The posts of the confirm beep, once the expected number arrived and a request after them
    // was answered, so that a further one would have been seen.
    std::size_t confirmBeeps(std::size_t expected)
    {
        EXPECT_TRUE(TqnTest::waitUntil([&] { return host().count(SoundMsg::ConfirmBeep) >= expected; }, 10s));
        (void)Tqn::Ipc::requestBool(EncoderMsg::IsConnected);
        return host().count(SoundMsg::ConfirmBeep);
    }

    std::unique_ptr<RecordingHost> m_host;
    std::unique_ptr<Tqn::Ipc::ServiceProxies> m_proxies = std::make_unique<Tqn::Ipc::ServiceProxies>();
};

TEST_F(Scripted, AnIndexedArmClosesAtOnceWithOneConfirmBeep)
{
    host().setAnswer(EncoderMsg::HeadIndexed, yes());
    IndexDlg dialog(nullptr, m_proxies.get(), 0);
    EXPECT_TRUE(dialog.m_skipButton->isHidden());
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(confirmBeeps(1), 1u);
    EXPECT_EQ(host().count(EncoderMsg::Reset), 1u);
    EXPECT_EQ(host().count(EncoderMsg::ReadInclinometer), 0u);
    EXPECT_FALSE(dialog.m_laserMode);
}

TEST_F(Scripted, TheArmShowsTheMissingDirectionUntilBothAxesAreIndexed)
{
    IndexDlg dialog(nullptr, m_proxies.get(), IndexDlg::ShowSkip);
    EXPECT_FALSE(dialog.m_skipButton->isHidden());
    ModalScript script;
    QString shown;
    script
        .then([&] { return host().count(EncoderMsg::HeadIndexed) > 0; },
            [&] { post(EncoderMsg::IndexedEvent, encodeValues(false, true)); })
        .then([&] { return dialog.m_imagePath != IndexDlg::imageFor(false, false); },
            [&] {
                shown = dialog.m_imagePath;
                post(EncoderMsg::IndexedEvent, encodeValues(true, true));
            });
    script.start(&dialog);
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(shown, QStringLiteral(":/images/IndexHor.png"));
    EXPECT_EQ(confirmBeeps(2), 2u);
}

TEST_F(Scripted, WaitingForTheInclinometerKeepsTheDialogUntilItIsRead)
{
    host().setAnswer(EncoderMsg::HeadIndexed, yes());
    IndexDlg dialog(nullptr, m_proxies.get(), IndexDlg::ShowSkip | IndexDlg::WaitInclinometer);
    ModalScript script;
    QString prompt, image;
    script
        .then([&] { return host().count(EncoderMsg::ReadInclinometer) > 0; },
            [&] {
                prompt = dialog.m_promptLabel->text();
                image = dialog.m_imagePath;
                // Not ready yet: the event changes nothing.
                post(EncoderMsg::AccelStateEvent, encodeValues(uint8_t(2)));
            })
        .then([&] { return host().count(EncoderMsg::ReadInclinometer) > 1; },
            [&] {
                EXPECT_TRUE(dialog.isVisible());
                host().setAnswer(EncoderMsg::ReadInclinometer, yes());
                post(EncoderMsg::AccelStateEvent, encodeValues(uint8_t(1)));
                post(EncoderMsg::AccelStateEvent, encodeValues(uint8_t(2)));
            });
    script.start(&dialog);
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(prompt, QStringLiteral("Reading inclinometer. Please wait..."));
    EXPECT_EQ(image, QStringLiteral(":/images/IndexAccel.png"));
    EXPECT_EQ(confirmBeeps(2), 2u);
}

TEST_F(Scripted, CancelResetsTheEncodersAndRejects)
{
    host().setAnswer(EncoderMsg::IsConnected, yes());
    IndexDlg dialog(nullptr, m_proxies.get(), 0);
    ModalScript script;
    script.then([&] { return host().count(EncoderMsg::HeadIndexed) > 0; }, [&] { dialog.m_cancelButton->click(); });
    script.start(&dialog);
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    // Reset: 601 answered true, then 602 with 0.
    EXPECT_EQ(host().last(EncoderMsg::SetConnected).payload, QByteArray(1, '\0'));
}

// A start with the arm out: the initialisation is refused, asked again every second, and after a
// few seconds the prompt says so; once the arm answers the search goes on where it stands.
TEST_F(Scripted, AnArmThatDoesNotAnswerIsAskedAgainAndTheSearchGoesOnOnceItDoes)
{
    host().setAnswer(EncoderMsg::Reset, no());
    IndexDlg dialog(nullptr, m_proxies.get(), 0);
    ModalScript script;
    QString silent;
    script
        .then([&] { return dialog.m_promptLabel->text().contains(QStringLiteral("does not answer")); },
            [&] {
                silent = dialog.m_promptLabel->text();
                host().setAnswer(EncoderMsg::Reset, yes());
            })
        .then([&] { return !dialog.m_armTimer->isActive(); },
            [&] {
                EXPECT_EQ(dialog.m_promptLabel->text(),
                    QStringLiteral("Move the arm slowly, <b>without pulling the wire</b>."));
                post(EncoderMsg::IndexedEvent, encodeValues(true, true));
            });
    script.start(&dialog);
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_FALSE(script.timedOut);
    EXPECT_EQ(silent,
        QStringLiteral("The arm does not answer.\nCheck that it is switched on and that its cable is plugged in."));
    EXPECT_GE(host().count(EncoderMsg::Reset), 4u) << "asked once and again every second for three seconds";
}

// The arm pulled during the search: the search waits for it as for one that never answered.
TEST_F(Scripted, AnArmPulledDuringTheSearchIsAskedAgain)
{
    IndexDlg dialog(nullptr, m_proxies.get(), 0);
    ModalScript script;
    script
        .then([&] { return host().count(EncoderMsg::HeadIndexed) > 0; },
            [&] {
                host().setAnswer(EncoderMsg::Reset, no());
                post(EncoderMsg::LinkLostEvent, {});
            })
        .then([&] { return dialog.m_armTimer->isActive() && host().count(EncoderMsg::Reset) > 1; },
            [&] {
                host().setAnswer(EncoderMsg::Reset, yes());
                host().setAnswer(EncoderMsg::HeadIndexed, yes());
            });
    script.start(&dialog);
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_FALSE(script.timedOut);
}

// Skip while only the inclinometer is awaited keeps the indexed arm, so that the run measures;
// before the marks it ends the search as ever.
TEST_F(Scripted, SkipAfterBothMarksKeepsTheIndexedArm)
{
    host().setAnswer(EncoderMsg::HeadIndexed, yes());
    IndexDlg dialog(nullptr, m_proxies.get(), IndexDlg::ShowSkip | IndexDlg::WaitInclinometer);
    ModalScript script;
    script.then([&] { return host().count(EncoderMsg::ReadInclinometer) > 0; }, [&] { dialog.m_skipButton->click(); });
    script.start(&dialog);
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(host().count(EncoderMsg::SetConnected), 0u) << "the encoders were reset";
}

struct CalibrationRow {
    const char* name;
    Tqn::Ipc::CalibrationFileState state;
    int options;
    int result;
    const char* title; // of the box shown; "" for none
    bool searched; // the encoders were initialised
    const char* measuresWith = ""; // what the box says the arm measures with now
    bool missing = false; // the device's file is gone, not cut
};

class CalibrationNotice : public Scripted, public testing::WithParamInterface<CalibrationRow> { };

// A measuring start on a calibration that did not read says so; on the built-in defaults it does
// not start; the manager's procedures are not stopped by it.
TEST_P(CalibrationNotice, AtTheStartOfTheSearch)
{
    const CalibrationRow& row = GetParam();
    host().setAnswer(EncoderMsg::HeadIndexed, yes());
    host().setAnswer(EncoderMsg::CalibrationState,
        encodeValues(int32_t(row.state),
            row.missing ? QString::fromLatin1(Tqn::Ipc::kCalibrationFileMissing)
                        : QStringLiteral("StreamCorruptedException: Struct::readDef 7")));
    BoxRecorder boxes([](Kit::MsgBox&) { return int(Kit::MsgBox::Ok); });
    IndexDlg dialog(nullptr, m_proxies.get(), row.options);
    EXPECT_EQ(dialog.exec(), row.result);
    if (*row.title == '\0') {
        EXPECT_TRUE(boxes.boxes.empty());
    }
    else {
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].title, QString::fromLatin1(row.title));
        // In the templater's words; the reader's own is the device log's.
        const std::string text = boxes.boxes[0].text.toStdString();
        EXPECT_NE(text.find(row.missing ? "The arm's calibration file is missing"
                                        : "The arm's calibration file cannot be read: it is damaged or incomplete"),
            std::string::npos)
            << text;
        EXPECT_NE(text.find(row.measuresWith), std::string::npos) << text;
        EXPECT_NE(text.find("in the device manager."), std::string::npos) << text;
        EXPECT_EQ(text.find("Struct::readDef"), std::string::npos) << text;
    }
    EXPECT_EQ(host().count(EncoderMsg::Reset) > 0, row.searched);
    EXPECT_EQ(host().count(EncoderMsg::CalibrationState) > 0, (row.options & IndexDlg::ForCalibration) == 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, CalibrationNotice,
    testing::Values(
        CalibrationRow { "ReadSaysNothing", Tqn::Ipc::CalibrationFileState::Read, 0, QDialog::Accepted, "", true },
        CalibrationRow { "FactoryInUseIsSaidAndMeasures", Tqn::Ipc::CalibrationFileState::FactoryInUse, 0,
            QDialog::Accepted, "Calibration Unreadable", true, "The arm measures with its factory calibration" },
        CalibrationRow { "DefaultsStartNoRun", Tqn::Ipc::CalibrationFileState::DefaultsInUse, 0, QDialog::Rejected,
            "Calibration Unreadable", false, "Measuring is not possible: the points would be wrong." },
        CalibrationRow { "TheManagersProceduresGoOn", Tqn::Ipc::CalibrationFileState::DefaultsInUse,
            IndexDlg::ForCalibration, QDialog::Accepted, "", true },
        CalibrationRow { "AMissingFileIsSaidAndTheFactoryCalibrationMeasures",
            Tqn::Ipc::CalibrationFileState::FactoryInUse, 0, QDialog::Accepted, "Calibration Unreadable", true,
            "The arm measures with its factory calibration", true },
        CalibrationRow { "AMissingFileBesideACutFactoryOneStartsNoRun", Tqn::Ipc::CalibrationFileState::DefaultsInUse,
            0, QDialog::Rejected, "Calibration Unreadable", false,
            "Measuring is not possible: the points would be wrong.", true }),
    [](const testing::TestParamInfo<CalibrationRow>& row) { return std::string(row.param.name); });

// The one question both programs ask before they tell or store over a calibration: what the host
// says, or nothing where there is no host or it does not know the question.
TEST_F(Scripted, TheCalibrationReportIsWhatTheHostSaysOrNothing)
{
    host().setAnswer(EncoderMsg::CalibrationState,
        encodeValues(int32_t(Tqn::Ipc::CalibrationFileState::FactoryInUse),
            QString::fromLatin1(Tqn::Ipc::kCalibrationFileMissing)));
    const std::optional<Tqn::Ipc::CalibrationFileReport> report = IndexDlg::calibrationFileReport(m_proxies.get());
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->state, Tqn::Ipc::CalibrationFileState::FactoryInUse);
    EXPECT_TRUE(Tqn::Ipc::isCalibrationFileMissing(report->reason));
    EXPECT_FALSE(IndexDlg::calibrationFileReport(nullptr).has_value());
    // A host of an older kind leaves the question unanswered.
    host().clearAnswer(EncoderMsg::CalibrationState);
    EXPECT_FALSE(IndexDlg::calibrationFileReport(m_proxies.get()).has_value());
}

// The USB disk the settings pages open their choices on, asked without waiting for one.
TEST_F(Scripted, TheMountedUsbDiskIsTheHostsFolderEmptyWithoutOneAndAFailureWithoutAnAnswer)
{
    host().setAnswer(NotifierMsg::UsbDiskFolder, encodeValues(true, QStringLiteral("/media/STICK")));
    Tqn::Result<QString> disk = mountedUsbDisk(m_proxies.get());
    ASSERT_TRUE(disk) << disk.message().toStdString();
    EXPECT_EQ(*disk, QStringLiteral("/media/STICK"));
    host().setAnswer(NotifierMsg::UsbDiskFolder, encodeValues(false, QString()));
    disk = mountedUsbDisk(m_proxies.get());
    ASSERT_TRUE(disk) << disk.message().toStdString();
    EXPECT_TRUE(disk->isEmpty());
    disk = mountedUsbDisk(nullptr);
    ASSERT_TRUE(disk);
    EXPECT_TRUE(disk->isEmpty()) << "no host, no disk";
    host().clearAnswer(NotifierMsg::UsbDiskFolder);
    EXPECT_FALSE(mountedUsbDisk(m_proxies.get()));
}

TEST_F(Scripted, TheLaserHeadIsPolledUntilBothAxesAreIndexed)
{
    host().setAnswer(EncoderMsg::DeviceFlags, encodeValues(int32_t(1)));
    IndexDlg dialog(nullptr, m_proxies.get(), 0);
    ModalScript script;
    script
        .then([&] { return dialog.m_pollTimer->isActive(); },
            [&] {
                EXPECT_EQ(dialog.m_promptLabel->text(), QStringLiteral("Move the laser in the indicated direction(s)"));
                EXPECT_TRUE(dialog.m_warningLabel->isHidden());
                host().setAnswer(EncoderMsg::IsConnected, yes());
                host().setAnswer(EncoderMsg::ElevationIndexed, yes());
            })
        .then([&] { return dialog.m_imagePath == IndexDlg::imageFor(false, true); },
            [&] { host().setAnswer(EncoderMsg::AzimuthIndexed, yes()); });
    script.start(&dialog);
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(dialog.m_laserMode);
    EXPECT_FALSE(dialog.m_pollTimer->isActive());
}

TEST_F(Scripted, LaserConnectionStates)
{
    BoxRecorder boxes;
    host().setAnswer(EncoderMsg::DeviceFlags, encodeValues(int32_t(1)));
    host().setAnswer(EncoderMsg::HeadState, encodeValues(uint8_t(2)));
    {
        // Connecting, then connected and polled; then a drop is shown.
        host().setAnswer(EncoderMsg::IsConnected, yes());
        IndexDlg dialog(nullptr, m_proxies.get(), 0);
        ModalScript script;
        script
            .then([&] { return host().count(EncoderMsg::ConnectLaser) > 0; },
                [&] {
                    EXPECT_EQ(dialog.m_promptLabel->text(), QStringLiteral("Connecting to the laser."));
                    // Before the laser is connected, index events change nothing.
                    post(EncoderMsg::IndexedEvent, encodeValues(true, true));
                    post(EncoderMsg::LaserStateEvent, encodeValues(uint8_t(3)));
                })
            .then([&] { return dialog.m_laserState == 3 && dialog.m_pollTimer->isActive(); },
                [&] {
                    EXPECT_TRUE(dialog.isVisible());
                    post(EncoderMsg::LaserStateEvent, encodeValues(uint8_t(1)));
                })
            .then([&] { return dialog.m_laserState == 1; },
                [&] {
                    EXPECT_EQ(dialog.m_promptLabel->text(), QStringLiteral("The laser is disconnected."));
                    EXPECT_TRUE(dialog.isVisible());
                    dialog.m_cancelButton->click();
                });
        script.start(&dialog);
        EXPECT_EQ(dialog.exec(), QDialog::Rejected);
        EXPECT_TRUE(script.finished());
        EXPECT_TRUE(boxes.boxes.empty());
        // The index event before the connection was ignored: no beep.
        EXPECT_EQ(confirmBeeps(0), 0u);
        host().setAnswer(EncoderMsg::IsConnected, no());
    }
    {
        // A laser that never connected and reports "not connected".
        IndexDlg dialog(nullptr, m_proxies.get(), 0);
        ModalScript script;
        script.then([&] { return host().count(EncoderMsg::ConnectLaser) > 1; },
            [&] { post(EncoderMsg::LaserStateEvent, encodeValues(uint8_t(1))); });
        script.start(&dialog);
        EXPECT_EQ(dialog.exec(), QDialog::Rejected);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("No Laser"));
    }
    {
        // The connection refused at once.
        host().setAnswer(EncoderMsg::ConnectLaser, no());
        IndexDlg dialog(nullptr, m_proxies.get(), 0);
        EXPECT_EQ(dialog.exec(), QDialog::Rejected);
        ASSERT_EQ(boxes.boxes.size(), 2u);
        EXPECT_EQ(boxes.boxes[1].title, QStringLiteral("Connection failed"));
    }
    {
        // Connected, but the encoders do not initialise.
        host().setAnswer(EncoderMsg::HeadState, encodeValues(uint8_t(3)));
        host().setAnswer(EncoderMsg::Reset, no());
        IndexDlg dialog(nullptr, m_proxies.get(), 0);
        EXPECT_EQ(dialog.exec(), QDialog::Rejected);
        ASSERT_EQ(boxes.boxes.size(), 3u);
        EXPECT_EQ(boxes.boxes[2].title, QStringLiteral("Encoder error"));
        EXPECT_EQ(boxes.boxes[2].text, QStringLiteral("Could not initialize encoders"));
    }
    EXPECT_EQ(IndexDlg::laserPrompt(7, 3), QStringLiteral("Please enable or mount a BlueTooth device."));
}

TEST_F(Scripted, AUsbDiskRemovedWhileWaitingRejects)
{
    UsbMountDlg dialog(nullptr, m_proxies.get());
    ModalScript script;
    script.then([&] { return dialog.isVisible(); }, [&] { post(NotifierMsg::UsbDiskEvent, encodeValues(false)); });
    script.start(&dialog);
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(host().count(SoundMsg::ConfirmBeep), 0u);
}

// --- The real device host ------------------------------------------------------------------------

// The host fixture of the touch kit's tests, named for this file's tests.
class RealHost : public KitTest::RealHost { };

// Counts the times a widget is shown.
class ShowCounter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            ++shows;
        return QObject::eventFilter(watched, event);
    }
    int shows = 0;
};

TEST_F(RealHost, ADiskAlreadyMountedReturnsAtOnceWithoutADialog)
{
    plugIn();
    mount();
    startHost("status 5 0\n");
    UsbMountDlg dialog(nullptr, m_proxies.get());
    ShowCounter counter;
    dialog.installEventFilter(&counter);
    EXPECT_EQ(dialog.exec(), 1);
    EXPECT_EQ(counter.shows, 0);
}

TEST_F(RealHost, ADiskPluggedInShowsMountingThenClosesAcceptedWithTheConfirmBeep)
{
    startHost("status 5 0\n");
    UsbMountDlg dialog(nullptr, m_proxies.get());
    EXPECT_EQ(dialog.m_progressLabel->text(), QStringLiteral("Please insert a USB disk."));
    ModalScript script;
    QString mounting;
    script.then([&] { return dialog.isVisible(); }, [&] { plugIn(); })
        .then([&] { return dialog.m_progressLabel->text() != QStringLiteral("Please insert a USB disk."); },
            [&] {
                mounting = dialog.m_progressLabel->text();
                mount();
            });
    script.start(&dialog, 60s);
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(mounting, QStringLiteral("Mounting USB disk."));
    EXPECT_TRUE(TqnTest::waitUntil([&] { return m_board.played(4) == 1; }, 20s));
    QString folder;
    EXPECT_TRUE(m_proxies->devNotifier->isUsbDiskMounted(folder));
    EXPECT_EQ(folder, QString::fromStdString((m_root / "media/STICK").string()));
}

TEST_F(RealHost, ADiskThatIsNeverMountedTurnsTheDialogIntoAnErrorWithOneErrorBeep)
{
    startHost("status 5 0\n");
    UsbMountDlg dialog(nullptr, m_proxies.get());
    ModalScript script;
    script.then([&] { return dialog.isVisible(); }, [&] { plugIn(); })
        .then([&] { return dialog.m_cancelButton->text() == QStringLiteral("Ok"); },
            [&] {
                EXPECT_EQ(dialog.m_progressLabel->text(), QStringLiteral("The USB disk is not accessible."));
                EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Mount Failed"));
                EXPECT_FALSE(dialog.m_iconLabel->pixmap().isNull());
                dialog.m_cancelButton->click();
            });
    // The host waits 10 seconds for a mount.
    script.start(&dialog, 60s);
    EXPECT_EQ(dialog.exec(), 0);
    EXPECT_TRUE(TqnTest::waitUntil([&] { return m_board.played(2) == 1; }, 20s));
    EXPECT_EQ(m_board.played(2), 1u);
}

// The dialog's initialisation starts the simulated arm, which then passes its marks one axis
// after the other: the dialog follows the host's index events and closes by itself.
TEST_F(RealHost, TheIndexDialogClosesWhenTheSimulatedArmPassesItsMarks)
{
    startHost("status 5 0\nwait 300\nindex 2\nwait 300\nindex 3\nwait 100000\n");
    IndexDlg dialog(nullptr, m_proxies.get(), 0);
    std::vector<QString> images;
    QObject::connect(m_proxies->encoders.get(), &Tqn::Ipc::Encoders::indexChanged, &dialog,
        [&] { images.push_back(dialog.m_imagePath); });
    ModalScript script;
    script.start(&dialog, 60s);
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_FALSE(script.timedOut);
    EXPECT_FALSE(dialog.m_laserMode);
    ASSERT_FALSE(images.empty());
    EXPECT_EQ(images.front(), IndexDlg::imageFor(false, true));
    // One confirm beep for each axis found.
    EXPECT_TRUE(TqnTest::waitUntil([&] { return m_board.played(4) == 2; }, 20s)) << m_board.played(4);
}

TEST_F(RealHost, SkipResetsTheEncoders)
{
    startHost("status 5 0\nwait 100000\n");
    IndexDlg dialog(nullptr, m_proxies.get(), IndexDlg::ShowSkip);
    ModalScript script;
    script.then([&] { return Tqn::Ipc::requestBool(EncoderMsg::IsConnected); }, [&] { dialog.m_skipButton->click(); });
    script.start(&dialog, 60s);
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_FALSE(Tqn::Ipc::requestBool(EncoderMsg::IsConnected));
    EXPECT_EQ(m_board.played(4), 0u);
}

} // namespace device_dialogs_test
} // namespace
