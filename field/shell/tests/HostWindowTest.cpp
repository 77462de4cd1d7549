// The main window against a recording host in this process: the requests its construction makes
// and their order, the clean-up of the project folders at start, the pointer check of the new
// leap page, the length unit handed to the host, and the ready message after the agreement.

#include "shell/RemoteCtrlDlg.h"
#include "shell/Tracelon8_3D.h"

#include "client/tests/RecordingHost.h"
#include "commands/CommandOrigin.h"
#include "core/PageId.h"
#include "core/ProcessState.h"
#include "drawing/DrawingFrame.h"
#include "drawing/MeasurementSettings.h"
#include "drawing/tests/DrawingSamples.h"
#include "kit/BlueToothPen.h"
#include "kit/IndexDlg.h"
#include "kit/MsgBox.h"
#include "kit/PopupMenu.h"
#include "kit/TabWidget.h"
#include "kit/TouchWidgets.h"
#include "kit/tests/BlueToothSockets.h"
#include "kit/tests/KitTestSupport.h"
#include "library/Library.h"
#include "measuring/BluetoothConnectDialog.h"
#include "measuring/CoordinateDisplayController.h"
#include "measuring/DefaultMeasurementState.h"
#include "measuring/ExternalDevicesController.h"
#include "measuring/LeapFrame.h"
#include "measuring/LeapPickFrames.h"
#include "measuring/LeapResultDlg.h"
#include "projects/OpenFileFrame.h"
#include "projects/ProjectInfoFile.h"
#include "settings/GeneralSettingsWidget.h"
#include "settings/SetupFrame.h"
#include "shell/tests/BoxAnswers.h"
#include "shell/tests/HostAnswers.h"
#include "shell/tests/SettingsSnapshot.h"
#include "testsupport/ModalAnswer.h"

#include "base/files/LogFile.h"
#include "base/persistence/Document.h"
#include "base/text/DisplayState.h"
#include "base/text/HostSettings.h"
#include "base/text/Units.h"
#include "base/text/ValueFormatter.h"
#include "devicehost/config/AppConfig.h"
#include "measurement/Leap.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataDef.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"

#include "measurement/MsrPoly.h"
#include "measurement/MsrUndo.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"
#include "report/InfoConfig.h"
#include "report/PdfTemplate.h"
#include "testsupport/TestSupport.h"
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtGui/QScreen>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTextEdit>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {
namespace host_window_test {

using namespace ClientTest;
using FieldShell::Tracelon8_3D;
using Tqn::Ipc::PayloadWriter;

// Fixture that puts a recording host at the other end of a real channel. SetUp answers what a
// starting window asks, connects the proxies and then empties the record, so a test sees just the
// requests made after that point. A test builds its window as a local from m_proxies. The window
// keeps working through that pointer, so it has to be gone before the fixture is.
class HostWindow : public ChannelFixture {
protected:
    void SetUp() override
    {
        ChannelFixture::SetUp();
        // A fatal failure here makes the test framework skip the test body but still run TearDown,
        // which therefore has to cope with a host that was not created yet.
        ASSERT_TRUE(m_dir.isValid());
        m_host = std::make_unique<RecordingHost>(fastOptions());
        m_host->recordAll();
        ShellTest::answerWindowStart(*m_host, m_dir);
        // The host accepts while the callback builds the proxies, so both ends of the connection
        // come up together. What the proxies ask during that time is recorded too, and the clear
        // below drops it. Without that clear the exact request list in the construction test would
        // begin with requests that are not the window's.
        m_host->accept([&] { Tqn::Ipc::buildServiceProxies(m_proxies, fastOptions()); });
        m_host->clear();
    }
    void TearDown() override
    {
        // The log lies inside m_dir, which is removed only when the fixture object is destroyed,
        // after TearDown. Closing the log first gives up its file handle, since an open file can
        // keep a folder from being deleted on some platforms.
        Tqn::LogFile::instance().close();
        FieldCore::resetProcessState();
        ChannelFixture::TearDown();
        m_host.reset();
    }
    // Returns the message ids in the order they were recorded, with repeats kept, so comparing the
    // result with a list checks order and number at the same time.
    std::vector<uint16_t> requests()
    {
        std::vector<uint16_t> ids;
        for (const Sent& s : m_host->sent())
            ids.push_back(s.id);
        return ids;
    }
    // A log that cannot be opened reads as an empty text. A check that something is absent from
    // the log would then pass for the wrong reason, so pair it with a check that something else is
    // present, as the clean-up test does.
    QString logText() const
    {
        QFile file(m_dir.filePath(QStringLiteral("device.log")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Declared first and so destroyed last: the proxies and the host are gone before the folder
    // with the log, the projects and the settings is deleted.
    QTemporaryDir m_dir;
    std::unique_ptr<RecordingHost> m_host;
    Tqn::Ipc::ServiceProxies m_proxies;
};

TEST_F(HostWindow, ConstructionAsksTheHostInItsOrder)
{
    std::unique_ptr<Tracelon8_3D> made;
    // If the constructor throws, the requests made so far are reported as failures before the
    // exception goes on, which shows how far construction came. The window is held by a pointer so
    // that it can be made inside the try block and used after it.
    try {
        made = std::make_unique<Tracelon8_3D>(&m_proxies, nullptr);
    }
    catch (const std::exception&) {
        for (uint16_t id : requests())
            ADD_FAILURE() << "asked " << id;
        throw;
    }
    Tracelon8_3D& w = *made;
    // The base asks for the VNC and the screen flip state; the window asks for no calibration of
    // its own. The flash-screen choice is read once the splash page stands.
    const std::vector<uint16_t> expected { 1101, 1111, 1105, 624, 801, 1104, 1102, 1119 };
    // The whole list is compared, so a request that is added, dropped, doubled or moved in the
    // constructor fails here. A deliberate change of the start sequence has to be entered in the
    // expected list as well.
    EXPECT_EQ(requests(), expected);
    EXPECT_FALSE(w.flashScreen());
    EXPECT_EQ(w.currentPage(), FieldCore::kSplashPage);
    EXPECT_EQ(w.previousPage(), FieldCore::kAboutPage);
    // Construction publishes the proxies for the whole process. The pointer belongs to this
    // fixture, so process state that refers to it must not be carried into the next test.
    EXPECT_EQ(FieldCore::programServices(), &m_proxies);
    // No share profile: the network share button is blank.
    auto* share = w.findChild<QAbstractButton*>(QStringLiteral("fileOpenNetworkShare"));
    EXPECT_FALSE(share->isEnabled());
    EXPECT_TRUE(share->text().isEmpty());
    EXPECT_TRUE(logText().contains(QStringLiteral("Tracelon started")));
}

// The program's own clock reads dates as the device is set, from the start: day first on a device
// set to European dates, month first on one set as a new device comes.
class ClockDates : public HostWindow, public testing::WithParamInterface<bool> { };

TEST_P(ClockDates, FollowTheDevicesDateOrderFromTheStart)
{
    const bool european = GetParam();
    // The answer has to be in place before the window is built, because the format is expected
    // from the first text the clock shows and nothing in this test triggers a later update.
    m_host->setAnswer(SettingsMsg::EuDateFormat, PayloadWriter().writeBool(european).take());
    Tracelon8_3D w(&m_proxies, nullptr);
    const QString shown = w.form().dateTimeField->text();
    const QDate today = QDate::currentDate();
    const QString expected
        = QLocale::c().toString(today, european ? QStringLiteral("dd-MM-yyyy") : QStringLiteral("MM/dd/yyyy"));
    // Only the date and the blank after it are compared, since the time behind it keeps running.
    // For 5 March 2024 the text must begin with "05-03-2024 " in the European row and with
    // "03/05/2024 " in the other.
    EXPECT_TRUE(shown.startsWith(expected + u' ')) << shown.toStdString() << " for " << expected.toStdString();
}

// The rows get names of their own so that a failing one can be told from the test's name. The test
// framework accepts letters, digits and underscores there, and two rows of one suite may not share
// a name.
INSTANTIATE_TEST_SUITE_P(Rows, ClockDates, testing::Values(true, false),
    [](const testing::TestParamInfo<bool>& row) { return std::string(row.param ? "European" : "MonthFirst"); });

// An arm whose gravity sensors were calibrated can level: the line from the level is offered.
TEST_F(HostWindow, AnArmThatCanLevelKeepsTheLineFromTheLevel)
{
    TqnSD::MsrCalib levelled;
    const double offsets[6] = { 0.4, 0.6, 0.45, 0.55, 0.5, 0.52 };
    const Ulv::Vec3 vectors[6] = { { 7, 1, 0 }, { 1, 7, 0 }, { 0, 1, 7 }, { 7, 0, 1 }, { 0, 7, 1 }, { 1, 0, 7 } };
    levelled.setGravity(offsets, vectors);
    // Guards the premise: if these sensor values still counted as an uncalibrated arm, the window
    // would have no reason to offer the tool and the checks below would say nothing about
    // levelling.
    ASSERT_FALSE(levelled.isDefault());
    m_host->setAnswer(
        EncoderMsg::Calibration, PayloadWriter().writeBool(true).writeByteArray(levelled.toBytes()).take());
    // The proxies keep the calibration the fixture's host gave: a fresh start asks again.
    m_proxies.encoders->loadCalibration(false);
    Tracelon8_3D w(&m_proxies, nullptr);
    EXPECT_TRUE(w.isLeveled());
    auto* gravity = w.popupMenu("CreatePopupMenu")->findChild<QAbstractButton*>(QStringLiteral("lineGravHorButton"));
    ASSERT_TRUE(gravity);
    // isHidden tells whether the button itself was hidden. The window is not shown in this test,
    // so isVisible would be false for an offered button as well and could not tell the two cases
    // apart.
    EXPECT_FALSE(gravity->isHidden());
    EXPECT_FALSE(gravity->icon().isNull());
    // The two tools that are never offered stay so.
    EXPECT_TRUE(w.popupMenu("ConnectMsrPopupMenu")
                    ->findChild<QAbstractButton*>(QStringLiteral("twoRefPntsButton"))
                    ->isHidden());
    EXPECT_FALSE(w.findChild<QAbstractButton*>(QStringLiteral("transformLayerButton"))->isEnabled());
}

struct PickedConnectionRow {
    const char* name;
    // The measurement went on from a set-up connected to the first leap before this move, so its
    // points were stored through that connection.
    bool connectedBefore;
};

// Runs the pick twice, once on a measurement without any connection and once on one that already
// has a connection, so that the new connection is also checked on top of an older one.
class PickedConnection : public HostWindow, public testing::WithParamInterface<PickedConnectionRow> { };

// After the arm was moved, the chosen leap's four points were measured again as points of the
// measurement: picked on the connect pick page, they connect the leap as measured ones do.
TEST_P(PickedConnection, TheMovedArmsPickedPointsConnectTheChosenLeap)
{
    ShellTest::BoxAnswers boxes;
    auto model = std::make_unique<TqnSD::MsrDataModel>(u"SN-1", 1700000000, false);
    (void)model->layers().addLayer(u"A");
    const std::vector<Ulv::Vec3> before { { 900, -300, 50 }, { 1500, 450, -120 }, { 700, 950, 300 },
        { 1650, -250, 420 } };
    // Both definitions get the same four points and differ in name and in the number stored with
    // the points. Geometry alone therefore cannot tell them apart, and the page has to work with
    // the leap that was chosen.
    for (const char16_t* name : { u"First", u"Second" }) {
        auto* def = new TqnSD::MsrLeapDef();
        // The second argument is the count of definitions already in the list. The new one is
        // appended only after this loop, so the points of "First" carry 0 and those of "Second"
        // carry 1.
        for (const Ulv::Vec3& p : before)
            def->append(p, model->leapDefs().count());
        def->setObjectName(name);
        model->leapDefs().append(def);
    }
    if (GetParam().connectedBefore) {
        // The set-up before: a half turn about z and another shift, connected to "First".
        const Ulv::Trf3 earlier(-1, 0, 0, 3000, 0, -1, 0, 200, 0, 0, 1, -15);
        TqnSD::MsrPointList measured;
        measured.setPointSet(true);
        // The points as the arm would have read them in that earlier set-up: (900, -300, 50)
        // becomes (-900 + 3000, 300 + 200, 50 - 15), which is (2100, 500, 35).
        for (const Ulv::Vec3& p : before)
            measured.append(earlier * p, 0);
        ASSERT_TRUE(model->leapConnect(0, measured));
    }
    // A turn by a quarter about z and a shift.
    const Ulv::Trf3 moved(0, -1, 0, 250, 1, 0, 0, -400, 0, 0, 1, 30);
    // Where the arm saw the points, and where the measurement keeps them.
    std::vector<Ulv::Vec3> seen;
    std::vector<Ulv::Vec3> after;
    TqnSD::MsrPoly* poly = model->layers()[0].addPoly(nullptr, 0, 0.7, false, 9999.9, 1.6, false, false);
    for (const Ulv::Vec3& p : before) {
        // The quarter turn and shift map (900, -300, 50) to (300 + 250, 900 - 400, 50 + 30), which
        // is (550, 500, 80).
        seen.push_back(moved * p);
        // Readings go into the measurement through the connection that holds at that time. With
        // the earlier set-up connected, (550, 500, 80) is stored as (-(550 - 3000), -(500 - 200),
        // 80 + 15), which is (2450, -300, 95). The picks below must use these stored places,
        // because that is where the drawing shows the points.
        after.push_back(model->deviceToModel(seen.back()));
        poly->append(after.back(), -1);
    }
    // The connection takes its pen from the arm's calibration, fetched afresh.
    m_host->setAnswer(EncoderMsg::ClearFlags, PayloadWriter().writeBool(true).take());
    Tracelon8_3D w(&m_proxies, nullptr);
    w.resize(800, 600);
    w.show();
    QStringList verdicts;
    // Stands in for the modal result dialog, which would otherwise block the test. It keeps the
    // message for the checks below and answers with the dialog's action, so the connection is
    // taken over.
    w.form().connectLeapPickFrame->setDialogRunner([&](FieldMeasuring::LeapResultDlg& d) {
        verdicts << d.msgLabel->text();
        return int(FieldMeasuring::LeapResultDlg::Action);
    });
    // The window takes the model over here and the local pointer is empty afterwards. From now on
    // the model is reached through w.measurement().
    w.setMeasurement(std::move(model));
    w.showPage(FieldCore::kEditPage, true);
    w.showPage(FieldCore::kLeapPage, true);
    w.form().leapFrame->connectLeapPickButton->click();
    ASSERT_EQ(w.currentPage(), FieldCore::kConnectLeapPickPage);
    FieldMeasuring::ConnectLeapPickFrame* page = w.form().connectLeapPickFrame;
    // The test selects no leap itself, so index 1, the last of the two definitions, is the one the
    // leap page hands to the pick page.
    EXPECT_EQ(page->leapIndex(), 1);
    EXPECT_EQ(page->nameEdit->text(), QStringLiteral("Second"));
    FieldDrawing::DrawingFrame* view = page->drawingView();
    // Clicks are handled by commands that work on the view of the command stack. If the window or
    // the stack still pointed at the main drawing, the picks below would not reach this page.
    EXPECT_EQ(w.currentDrawingView(), view);
    EXPECT_EQ(w.commandStack()->drawingView(), view);
    EXPECT_EQ(view->options().shownLeapDef, 1) << "the leap's own points, to find them again";
    // In another order than at the definition: every order is tried.
    DrawingTest::FrameDriver driver(*view);
    // The clicks follow the order third, first, fourth, second. Taken in the order of the clicks
    // the points would not fit the definition, so the connection succeeds only if the pairing is
    // searched for.
    for (int i : { 2, 0, 3, 1 })
        driver.click(after[std::size_t(i)]);
    const int32_t connections = GetParam().connectedBefore ? 2 : 1;
    // The connection may be completed by later events, so the loop is run for up to five seconds
    // until the count is reached. The earlier connection stays in the list, hence 2 in that row
    // and 1 in the other. On a timeout the collected dialog messages explain the failure.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.measurement()->leapConnections().count() == connections; }, 5000))
        << verdicts.join(QStringLiteral("; ")).toStdString();
    // Exactly one message is expected, so the dialog ran once. The distance is zero because the
    // picked points are a rigid copy of the leap's points: a turn and a shift change no distance
    // between them.
    EXPECT_EQ(verdicts, (QStringList { QStringLiteral("Mismatch distance: 0.00 mm") }));
    // Points measured from now on land in the coordinates of the set-up the leap was defined in.
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_LT(w.measurement()->deviceToModel(seen[i]).distance(before[i]), 1e-6) << i;
    EXPECT_EQ(w.currentPage(), FieldCore::kLeapPage);
    EXPECT_TRUE(page->isClosed());
    // The model belongs to the window and can be replaced later. The closed page's view has to let
    // go of it, or it would go on pointing at a measurement that may no longer exist.
    EXPECT_EQ(view->model(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Rows, PickedConnection,
    testing::Values(PickedConnectionRow { "FirstMove", false }, PickedConnectionRow { "AfterAnEarlierMove", true }),
    [](const testing::TestParamInfo<PickedConnectionRow>& row) { return std::string(row.param.name); });

TEST_F(HostWindow, TheWindowAndItsViewStartWithTheHostsFlashScreenChoice)
{
    m_host->setAnswer(SettingsMsg::FlashScreen, PayloadWriter().writeBool(true).take());
    Tracelon8_3D w(&m_proxies, nullptr);
    EXPECT_TRUE(w.flashScreen());
    // The drawing view keeps a flag of its own, so the host's choice has to be passed on to it and
    // not just stored in the window.
    EXPECT_TRUE(w.form().drawingFrame->flashScreen());
}

TEST_F(HostWindow, StartCleansTheProjectFoldersAndLogsEveryDeletion)
{
    const std::filesystem::path project = m_dir.filePath(QStringLiteral("projects/new/P")).toStdString();
    std::filesystem::create_directories(project);
    // The stream is a temporary that is destroyed at the end of the statement. The file is
    // therefore written and closed before the window starts its clean-up.
    std::ofstream(project / "left.png") << "x";
    std::ofstream(project / "kept.txt") << "x";
    Tracelon8_3D w(&m_proxies, nullptr);
    // The clean-up is part of construction, so its result can be checked without showing the
    // window or running an event loop. The image goes while the text file beside it stays, which
    // shows that the project folder is not simply emptied.
    EXPECT_FALSE(std::filesystem::exists(project / "left.png"));
    EXPECT_TRUE(std::filesystem::exists(project / "kept.txt"));
    EXPECT_TRUE(std::filesystem::is_directory(m_dir.filePath(QStringLiteral("projects/inTransfer")).toStdString()));
    const QString log = logText();
    // The entry names the full path, so the log tells which project lost the file. This positive
    // check also proves that the log could be read, which the check for kept.txt relies on.
    EXPECT_TRUE(log.contains(QStringLiteral("Delete file;") + QString::fromStdString((project / "left.png").string())))
        << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("kept.txt")));
}

TEST_F(HostWindow, TheNewLeapPageWithoutAPointerSaysSoAndGoesBack)
{
    Tracelon8_3D w(&m_proxies, nullptr);
    // The visits build the history that the refusal falls back on. After them the leap page is
    // current and the about page is the previous one. Asking for the new leap page without a
    // pointer shows the box and returns to the about page, with the leap page as the previous one.
    w.showPage(FieldCore::kAboutPage, true);
    w.showPage(FieldCore::kLeapPage, true);
    QString box;
    Kit::MsgBox::setExecHook([&](Kit::MsgBox& b) {
        box = b.windowTitle() + QStringLiteral(" | ") + b.textLabel->text();
        return int(Kit::MsgBox::Ok);
    });
    w.showPage(FieldCore::kNewLeapPage, true);
    // The hook writes into a local string by reference and is set for the whole process, so it
    // must be taken out before this test ends.
    Kit::MsgBox::setExecHook({});
    EXPECT_EQ(box, QStringLiteral("No Suitable Pointer | There is no current pointer defined."));
    EXPECT_EQ(w.currentPage(), FieldCore::kAboutPage) << "back to the page shown before";
    EXPECT_EQ(w.previousPage(), FieldCore::kLeapPage);
    // The page number is only the window's record. The index of the widget stack shows that the
    // visible page went back with it.
    EXPECT_EQ(w.form().mainStack->currentIndex(), 1);
}

TEST_F(HostWindow, ALengthUnitGoesToTheHostUnchangedWhileTheProgramTakesMillimetres)
{
    Tracelon8_3D w(&m_proxies, nullptr);
    m_host->clear();
    // The program's own unit falls back to index 0 for this value, yet the host must get the 8 as
    // it was given. If the fallback were applied before sending, the host would store a unit
    // nobody chose.
    w.setLengthUnit(8);
    EXPECT_EQ(Tqn::currentUnitIndex(), 0);
    const Sent unit = m_host->last(ProgramListMsg::SetUnit);
    EXPECT_EQ(unit.payload, PayloadWriter().writeI32(2).writeU8(8).take());
    const std::vector<uint16_t> sent = requests();
    // The next two checks index into the list, so a shorter one has to end the test here instead
    // of being read past its end.
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0], 108);
    EXPECT_EQ(sent[1], 106);
}

struct ReadyRow {
    const char* name;
    bool accept;
    size_t readyMessages;
};

// Covers both answers to the agreement: accepting must lead to exactly one ready message,
// declining to none and to the end of the program.
class HostAgreement : public HostWindow, public testing::WithParamInterface<ReadyRow> { };

TEST_P(HostAgreement, TheHostLearnsTheProgramIsUpOnlyAfterItWasAccepted)
{
    // Windows of earlier tests ask on their first loop; they find the agreement switched off.
    QCoreApplication::processEvents();
    // The agreement is asked for only while this stored setting is on. It is a persistent setting,
    // so it is switched off again after the loop, or the windows of later tests would ask as well.
    QSettings().setValue(QStringLiteral("ShowDisclaimer"), true);
    FieldShell::FieldHooks hooks;
    // Takes the place of running the dialog. Being called from the window at the moment of asking,
    // it can check that no ready message went out before the answer.
    hooks.runDisclaimer = [&](Kit::DisclaimerDlg& dialog) {
        EXPECT_TRUE(dialog.m_disclaimerEdit->toPlainText().contains(QStringLiteral("TQ-9")));
        EXPECT_EQ(m_host->count(HandOverMsg::Ready), 0u) << "asked before the host is told";
        return GetParam().accept ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    QEventLoop loop;
    // The window's quit request ends just this local loop and hands its code on. Without the hook
    // it would go to the application that runs the whole test program.
    hooks.quit = [&](int code) { loop.exit(code); };
    Tracelon8_3D w(&m_proxies, nullptr, hooks);
    // Tells the two endings apart. If the window asks to quit, the loop returns that code, 0 for a
    // declined agreement. If nothing quits, the timer ends the loop with 7 after 300 milliseconds,
    // which is the expected result after accepting.
    QTimer::singleShot(300, &loop, [&] { loop.exit(7); });
    EXPECT_EQ(loop.exec(), GetParam().accept ? 7 : 0);
    QSettings().setValue(QStringLiteral("ShowDisclaimer"), false);
    if (GetParam().readyMessages > 0) {
        // The message reaches the recording host some time after it was sent, so it is waited for.
        // The exact comparison below then also catches a second one, and in the declined row it
        // checks that none arrived.
        EXPECT_TRUE(pumpUntil([&] { return m_host->count(HandOverMsg::Ready) >= GetParam().readyMessages; }));
    }
    EXPECT_EQ(m_host->count(HandOverMsg::Ready), GetParam().readyMessages);
}

INSTANTIATE_TEST_SUITE_P(Rows, HostAgreement,
    testing::Values(ReadyRow { "Accepted", true, 1 }, ReadyRow { "Declined", false, 0 }),
    [](const testing::TestParamInfo<ReadyRow>& row) { return std::string(row.param.name); });

// ---- measuring

struct StartRow {
    const char* name;
    bool indexed;
};

// Adds the answers that starting a run needs. HeadIndexed is left out on purpose of the common set
// here: each test, or the fixture built on this one, has to answer it before the start, because it
// decides whether an index run is asked for first.
class MeasuringHost : public HostWindow {
protected:
    void SetUp() override
    {
        HostWindow::SetUp();
        // The two loops split the requests by their expected answer: questions about the arm's
        // state get false, orders to the arm get true. An order answered with false would count as
        // refused, so a new order used at the start of a run belongs in the second list.
        for (EncoderMsg id : { EncoderMsg::IsConnected, EncoderMsg::AzimuthIndexed, EncoderMsg::ElevationIndexed,
                 EncoderMsg::GravityReady, EncoderMsg::ReadInclinometer })
            m_host->setAnswer(id, PayloadWriter().writeBool(false).take());
        for (EncoderMsg id : { EncoderMsg::SetConnected, EncoderMsg::Reset, EncoderMsg::ClearFlags,
                 EncoderMsg::ChooseLaser, EncoderMsg::ConnectLaser, EncoderMsg::SetStreaming })
            m_host->setAnswer(id, PayloadWriter().writeBool(true).take());
        m_host->setAnswer(EncoderMsg::DeviceFlags, PayloadWriter().writeI32(0).take());
        m_host->setAnswer(EncoderMsg::HeadState, PayloadWriter().writeU8(3).take());
        // The on-screen remote is shown only on request of this persistent setting. TearDown
        // removes it again so that other tests start without it.
        QSettings().setValue(QStringLiteral("ShowOnScreenRemote"), true);
    }
    void TearDown() override
    {
        QSettings().remove(QStringLiteral("ShowOnScreenRemote"));
        HostWindow::TearDown();
    }
    // These runs end on the start page with their measurement unsaved; saving is not theirs.
    static FieldShell::FieldHooks unsavedRun()
    {
        FieldShell::FieldHooks hooks;
        hooks.saveIfModified = [](FieldShell::Tracelon8_3D&) { return true; };
        return hooks;
    }
    // A measured layer and, after it, a layer of a cutout.
    static std::unique_ptr<TqnSD::MsrDataModel> withCutout()
    {
        // The cutout layer comes last, behind the measured one. A run measures into the last
        // layer, so it has to drop the cutout first, and the tests can see this by the layer count
        // going from 2 to 1.
        auto model = std::make_unique<TqnSD::MsrDataModel>(u"TQ-9", 0, false);
        TqnSD::MsrLayer* measured = model->layers().addLayer(u"Wall");
        (void)model->newPoly(*measured, false);
        model->addPoint(Ulv::Vec3(1, 2, 3), *measured);
        TqnSD::MsrLayer* cutout = model->layers().addLayer(u"Sink");
        Tqn::CutoutInfo info;
        info.name = "Sink";
        cutout->setCutoutInfo(info);
        return model;
    }
};

class HostMeasuring : public MeasuringHost, public testing::WithParamInterface<StartRow> { };

TEST_P(HostMeasuring, ARunStartsOnlyOnceTheIndexRunStands)
{
    m_host->setAnswer(EncoderMsg::HeadIndexed, PayloadWriter().writeBool(GetParam().indexed).take());
    Tracelon8_3D w(&m_proxies, nullptr, unsavedRun());
    w.show();
    // The model is handed over and the edit page shown before the run starts, so the cancelled row
    // can check that both are still as they were.
    w.setMeasurement(withCutout());
    w.showPage(FieldCore::kEditPage, true);
    if (!GetParam().indexed)
        TqnTest::whenModal<Kit::IndexDlg>([](Kit::IndexDlg* dialog) { dialog->m_cancelButton->click(); });
    // The call returns true only when the run stands. In the cancelled row it blocks in the modal
    // index dialog, which is why the click on its cancel button had to be arranged beforehand.
    EXPECT_EQ(w.startMeasuring(FieldCore::kStandardMsrPage), GetParam().indexed);
    if (!GetParam().indexed) {
        // A cancelled index run must leave no trace: no controller, the same page, no remote, and
        // the cutout layer still in place. The layer check shows that cutouts are dropped only
        // after indexing has succeeded, as a cancelled start would lose them otherwise.
        EXPECT_EQ(w.measuringController(), nullptr);
        EXPECT_EQ(w.currentPage(), FieldCore::kEditPage);
        ASSERT_EQ(w.measurement()->layers().count(), 2);
        EXPECT_NE(w.measurement()->layers()[1].cutoutInfo(), nullptr);
        EXPECT_FALSE(w.remoteControl()->isVisible());
        return;
    }
    FieldMeasuring::ExternalDevicesController* controller = w.measuringController();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(w.currentPage(), FieldCore::kStandardMsrPage);
    // The cutout layer is gone and the measured one is now the last, so new points go there.
    EXPECT_EQ(w.measurement()->layers().count(), 1);
    auto* display = controller->findState<FieldMeasuring::CoordinateDisplayController>();
    ASSERT_NE(display, nullptr);
    EXPECT_NE(controller->findState<FieldMeasuring::DefaultMeasurementState>(), nullptr);
    {
        // A moved origin reaches the read-out, which shows its coordinate again.
        auto* origin = qobject_cast<FieldCommands::CommandOrigin*>(w.command("CommandOrigin"));
        ASSERT_NE(origin, nullptr);
        // The spy is attached before the signal is sent, so it counts just the refresh caused by
        // this change of the origin. One change has to give one new read-out.
        QSignalSpy shown(display, &FieldMeasuring::CoordinateDisplayController::showCoordinate);
        emit origin->origChanged(0);
        EXPECT_EQ(shown.count(), 1);
    }
    EXPECT_TRUE(w.remoteControl()->isVisible());
    EXPECT_EQ(w.remoteControl()->controller(), controller);
    EXPECT_EQ(w.remoteControl()->pos(), QPoint(0, 0));
    // The remote's take-a-point reaches the measurement through the chain.
    m_host->setAnswer(
        EncoderMsg::CurrentPoint, PayloadWriter().writeU8(1).writeDouble(4).writeDouble(5).writeDouble(6).take());
    const TqnSD::MsrLayer& layer = w.measurement()->layers()[0];
    // Counts the points of the last contour. The contour is looked up again after the click, so
    // the point has to land in whatever contour is last by then, not merely somewhere in the
    // layer.
    const int before = layer[layer.count() - 1].count();
    w.remoteControl()->msrButton->click();
    EXPECT_EQ(layer[layer.count() - 1].count(), before + 1);
    // Leaving for the splash page ends the run and removes its controller. The controller and
    // display pointers taken above must not be used after this line.
    w.showPage(FieldCore::kSplashPage, true);
    EXPECT_EQ(w.measuringController(), nullptr);
    EXPECT_FALSE(w.remoteControl()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Rows, HostMeasuring,
    testing::Values(StartRow { "index_run_cancelled", false }, StartRow { "arm_indexed", true }),
    [](const testing::TestParamInfo<StartRow>& row) { return std::string(row.param.name); });

TEST_F(MeasuringHost, UndoWhileMeasuringAppliesTheRecordAndTheNextPointGoesToTheRestoredContour)
{
    m_host->setAnswer(EncoderMsg::HeadIndexed, PayloadWriter().writeBool(true).take());
    Tracelon8_3D w(&m_proxies, nullptr, unsavedRun());
    w.show();
    w.setMeasurement(withCutout());
    ASSERT_TRUE(w.startMeasuring(FieldCore::kStandardMsrPage));
    TqnSD::MsrDataModel& m = *w.measurement();
    // The stored form of the model is the yardstick for the undo: comparing bytes covers the
    // complete stored content, not just the number of points.
    const QByteArray before = TqnSD::storeMsrDataModelToBytes(m).valueOr({});
    // An edit recorded on the layer the run measures into: undo puts another layer object there.
    ASSERT_TRUE(m.undoStack().runStep(m, 0, TqnSD::MsrUndo::LayersChanged, [&] {
        m.addPoint(Ulv::Vec3(5, 5, 3), m.layers()[0]);
        return true;
    }));
    // The step was put on the undo stack directly, past the window, so the window has to be told
    // to bring its undo and redo buttons up to date.
    w.updateEditButtons();
    // A command left running could hold on to objects that the undo replaces. One is started here
    // so that the empty command stack after the undo proves that the undo ended it.
    w.commandStack()->startCommand(w.command("CommandZoom"), true);
    w.on_editUndoButton_clicked();
    EXPECT_EQ(w.commandStack()->topCommand(), nullptr);
    EXPECT_EQ(TqnSD::storeMsrDataModelToBytes(m).valueOr({}), before);

    FieldMeasuring::MeasurementState* state = w.measuringController()->currentState();
    ASSERT_NE(state, nullptr);
    // Taken only now, because the undo put a new layer object in place. A reference from before
    // the undo would point at the layer that was replaced.
    const TqnSD::MsrLayer& layer = m.layers()[m.layers().count() - 1];
    const int32_t points = layer.pointCount(false);
    ASSERT_TRUE(state->addPoint(Ulv::Vec3(7, 8, 3), FieldMeasuring::kMeasuredPoint, {}));
    // The layer is looked up in the model once more. If the measuring state still held the old
    // layer or contour, addPoint could succeed and this count would not change.
    EXPECT_EQ(m.layers()[m.layers().count() - 1].pointCount(false), points + 1);

    // The relative origin is picked for the run's coordinate display.
    w.findChild<QAbstractButton*>(QStringLiteral("selRelPtButton"))->click();
    EXPECT_EQ(w.commandStack()->topCommand(), w.command("CommandSelect", 1));
    w.showPage(FieldCore::kSplashPage, true);
}

// ---- smart pen

class SmartPenHost : public MeasuringHost {
protected:
    void SetUp() override
    {
        MeasuringHost::SetUp();
        m_host->setAnswer(EncoderMsg::HeadIndexed, PayloadWriter().writeBool(true).take());
        // Starts from a pen that is not turned. The first press of the button then has a known
        // result, a stored value of true. The key is persistent, so TearDown removes it as well.
        QSettings().remove(QLatin1String(Kit::kBtPenUpsideDownKey));
        // The sockets are shared with the hooks and through them with the window, so a test can
        // read what the pen received while the window still uses the link.
        m_hooks.penSockets = m_sockets;
        m_hooks.saveIfModified = unsavedRun().saveIfModified;
        // The first function says that pairing information is available, the second looks a pen up
        // by name. The lookup records the name and reads m_device at the time of the call, so a
        // test can still change the paired device after SetUp.
        m_hooks.penPairing = { [] { return true; },
            [this](const QString& name) {
                m_askedFor << name;
                return m_device;
            } };
    }
    void TearDown() override
    {
        // A test may have installed a hook that refers to its own locals. They are gone by now, so
        // the hook is taken out before the rest of the clean-up.
        Kit::MsgBox::setExecHook({});
        QSettings().remove(QLatin1String(Kit::kBtPenUpsideDownKey));
        MeasuringHost::TearDown();
    }
    // The cutout model measured with a pen of that property mask.
    static std::unique_ptr<TqnSD::MsrDataModel> measuredWith(uint16_t propertyMask)
    {
        auto model = withCutout();
        TqnSD::MsrPen pen(1, 0, 0, 0, 0, true, u"Pen 7", true, 3);
        pen.setPropertyMask(propertyMask);
        model->pens().add(pen);
        // The pen just added is the last in the list, so its index is the count less one, whatever
        // pens the model held before. Its name, "Pen 7", is the one the window looks up among the
        // paired devices.
        model->setPenIndex(int16_t(model->pens().count() - 1));
        return model;
    }
    // Gives what the pen received since the last call, not the full history. The tests rely on
    // this: after a first read of the coordinates, the next read holds just the packet for turning
    // the pen.
    std::vector<QByteArray> penGot() { return m_sockets->penPackets(); }

    std::shared_ptr<KitTest::PairSockets> m_sockets = std::make_shared<KitTest::PairSockets>();
    // The number is the device address that the socket is expected to connect to. An empty value
    // stands for a pen that was not paired.
    std::optional<Kit::PairedDevice> m_device = Kit::PairedDevice { "SP-7", 0, 0x0a0b0c0d0e0fULL };
    QStringList m_askedFor;
    FieldShell::FieldHooks m_hooks;
};

TEST_F(SmartPenHost, TheRunsPenShowsTheLiveCoordinatesAndTheBluetoothButtonTurnsIt)
{
    Tracelon8_3D w(&m_proxies, nullptr, m_hooks);
    w.show();
    w.setMeasurement(measuredWith(1));
    ASSERT_TRUE(w.startMeasuring(FieldCore::kStandardMsrPage));
    ASSERT_NE(w.smartPen(), nullptr);
    EXPECT_EQ(m_askedFor, QStringList { QStringLiteral("Pen 7") });
    EXPECT_EQ(m_sockets->connectedTo, 0x0a0b0c0d0e0fULL);
    // The beep travels to the host as a message of its own, so it is waited for. The count goes on
    // through the test, hence 2 after the pen is turned.
    EXPECT_TRUE(pumpUntil([&] { return m_host->count(SoundMsg::ConfirmBeep) == 1; }))
        << "no confirm beep on connecting";

    auto* display = w.measuringController()->findState<FieldMeasuring::CoordinateDisplayController>();
    ASSERT_NE(display, nullptr);
    emit display->showCoordinate(Ulv::Vec3(20000, 5, -5));
    // The length is given because the packet holds zero bytes. Without it the text would end at
    // the first of them and the expected packet would be empty.
    const QByteArray coordinates("\x00\x00\x20\x4e\x00\x00\x05\x00\x00\x00\xfb\xff\xff\xff", 14);
    EXPECT_EQ(penGot(), std::vector<QByteArray> { coordinates });

    w.form().blueToothButton->click();
    // The same button serves the smart pen and the phone link. With a pen connected the press must
    // go to the pen, be stored for the next connection, and leave the phone link alone.
    EXPECT_EQ(penGot(), std::vector<QByteArray> { QByteArray("\x01\x01", 2) });
    EXPECT_TRUE(QSettings().value(QLatin1String(Kit::kBtPenUpsideDownKey)).toBool());
    EXPECT_TRUE(pumpUntil([&] { return m_host->count(SoundMsg::ConfirmBeep) == 2; })) << "no confirm beep on turning";
    EXPECT_EQ(w.measuringController()->phoneConnection(), nullptr) << "the button went to the phone link";

    // Applying the pen again replaces the link: the old socket closes, the new pen is told the
    // stored upside-down state and alone gets the coordinates.
    int closes = m_sockets->closes;
    ASSERT_TRUE(w.applyCurrentPen());
    ASSERT_NE(w.smartPen(), nullptr);
    // Compared with the count from just before, so exactly one socket was closed by the change of
    // pen. A link that stayed open would go on receiving coordinates beside the new one.
    EXPECT_EQ(m_sockets->closes, closes + 1);
    EXPECT_EQ(m_askedFor.size(), 2);
    emit display->showCoordinate(Ulv::Vec3(20000, 5, -5));
    // The order matters: the new pen is told first how it is held, and only then gets the
    // coordinates. A single coordinate packet shows that the old link is no longer connected to
    // the display.
    EXPECT_EQ(penGot(), (std::vector<QByteArray> { QByteArray("\x01\x01", 2), coordinates }));

    // Leaving the run closes the pen's socket.
    closes = m_sockets->closes;
    w.showPage(FieldCore::kSplashPage, true);
    EXPECT_EQ(w.smartPen(), nullptr);
    EXPECT_EQ(m_sockets->closes, closes + 1);
}

TEST_F(SmartPenHost, APenWithoutTheSmartPenPropertyAsksForNoPen)
{
    Tracelon8_3D w(&m_proxies, nullptr, m_hooks);
    w.setMeasurement(measuredWith(0));
    // The missing property is no error. The run starts as usual, the paired devices are not
    // searched, and no socket is opened for a pen.
    ASSERT_TRUE(w.startMeasuring(FieldCore::kStandardMsrPage));
    EXPECT_EQ(w.smartPen(), nullptr);
    EXPECT_TRUE(m_askedFor.isEmpty());
    EXPECT_EQ(m_sockets->pen, -1);
}

TEST_F(SmartPenHost, WithoutAPenTheButtonOpensThePhonesConnectDialogOverTheDrawing)
{
    // No adapter: the dialog opens no Bluetooth layer of this machine.
    m_host->setAnswer(NotifierMsg::UsbBluetoothPresent, PayloadWriter().writeBool(false).take());
    Tracelon8_3D w(&m_proxies, nullptr, m_hooks);
    w.show();
    w.setMeasurement(measuredWith(0));
    ASSERT_TRUE(w.startMeasuring(FieldCore::kStandardMsrPage));
    QWidget* parent = nullptr;
    // Has to be arranged before the click, because the click does not return until the dialog is
    // closed. The dialog is valid only inside this callback, so its parent is copied out for the
    // check below.
    TqnTest::whenModal<FieldMeasuring::BluetoothConnectDialog>([&](FieldMeasuring::BluetoothConnectDialog* dialog) {
        parent = dialog->parentWidget();
        dialog->reject();
    });
    w.form().blueToothButton->click();
    EXPECT_EQ(parent, w.form().drawingFrame);
    EXPECT_EQ(w.measuringController()->phoneConnection(), nullptr);
    EXPECT_TRUE(penGot().empty());
}

// One way in which connecting the pen can fail: the device found for the name, how its socket
// behaves, and what the user then reads.
struct RefusedPenRow {
    const char* name;
    std::optional<Kit::PairedDevice> device;
    KitTest::PairSockets::Connect connect;
    // The boxes shown, title and text, in order.
    QStringList boxes;
};

class RefusedSmartPen : public SmartPenHost, public testing::WithParamInterface<RefusedPenRow> { };

TEST_P(RefusedSmartPen, TheRunDoesNotStartAndTheUserIsToldOnce)
{
    // Read by the lookup only when the run asks for the pen, so setting it here, after SetUp, is
    // early enough.
    m_device = GetParam().device;
    m_sockets->mode = GetParam().connect;
    QStringList boxes;
    Kit::MsgBox::setExecHook([&](Kit::MsgBox& box) {
        // Each box adds two entries, its title and its text. The expected lists hold two entries,
        // so a second box about the same failure would make the comparison fail.
        boxes << box.windowTitle() << box.textLabel->text();
        return int(Kit::MsgBox::Ok);
    });
    Tracelon8_3D w(&m_proxies, nullptr, m_hooks);
    w.setMeasurement(measuredWith(1));
    w.showPage(FieldCore::kEditPage, true);
    // A pen that is required but cannot be used stops the start of the run. The window stays on
    // the edit page without a controller, so nothing is left half started.
    EXPECT_FALSE(w.startMeasuring(FieldCore::kStandardMsrPage));
    EXPECT_EQ(boxes, GetParam().boxes);
    EXPECT_EQ(w.smartPen(), nullptr);
    EXPECT_EQ(w.measuringController(), nullptr);
    EXPECT_EQ(w.currentPage(), FieldCore::kEditPage);
}

INSTANTIATE_TEST_SUITE_P(Rows, RefusedSmartPen,
    testing::Values(RefusedPenRow { "NotPaired", std::nullopt, KitTest::PairSockets::Connect::Immediate,
                        { QStringLiteral("No Smartpen"),
                            QStringLiteral("Smartpen has not been paired.\nPlease pair the device first (use the "
                                           "Manager program).") } },
        RefusedPenRow { "NotASmartPen", Kit::PairedDevice { "Laser", 1, 0x1234 },
            KitTest::PairSockets::Connect::Immediate,
            { QStringLiteral("Not a Smartpen"), QStringLiteral("This device is not a Smartpen.") } },
        // The connection dialog tells its own failure; the window adds nothing.
        RefusedPenRow { "NotConnected", Kit::PairedDevice { "SP-7", 0, 0x1234 },
            KitTest::PairSockets::Connect::FailsAtOnce,
            { QStringLiteral("Cannot Connect"), QStringLiteral("Cannot initiate a BlueTooth connection.") } }),
    [](const testing::TestParamInfo<RefusedPenRow>& row) { return std::string(row.param.name); });

TEST_F(HostWindow, ALostPenIsAskedAboutOnceWhileTheQuestionIsOpen)
{
    Tracelon8_3D w(&m_proxies, nullptr);
    QStringList titles;
    // The hook stands for the open question and reports the loss again from inside it. Without a
    // guard in the window the second report would open another question, which would call the hook
    // again without end. One title in the list shows that the repeated report was ignored.
    Kit::MsgBox::setExecHook([&](Kit::MsgBox& box) {
        titles << box.windowTitle();
        // The controller reports the loss again while the question is open.
        (void)QMetaObject::invokeMethod(&w, "on_penConnectionLost", Qt::DirectConnection);
        return int(Kit::MsgBox::No);
    });
    (void)QMetaObject::invokeMethod(&w, "on_penConnectionLost", Qt::DirectConnection);
    Kit::MsgBox::setExecHook({});
    EXPECT_EQ(titles, QStringList { QStringLiteral("Connection Lost") });
}

// --- The workshop program's hand-over ------------------------------------------------------------

QByteArray measurementBytes(const char16_t* layerName)
{
    TqnSD::MsrDataModel model(u"TQ-9", 1700000000, false);
    (void)model.layers().addLayer(layerName);
    return TqnSD::storeMsrDataModelToBytes(model).valueOr({});
}

// Draws a small image and encodes it in memory, so the window gets an icon that can really be
// decoded. The row with the broken icon is the counterpart: it begins like a PNG and cannot be
// decoded.
QByteArray pngIcon()
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A configuration as the workshop hands it over: every part embedded, named as it pleases.
QByteArray infoConfigBytes(const char16_t* partName)
{
    // The same name is given to each part, so one argument is enough to test how names are
    // treated. The window must not use it as a file name, as the test that passes "../x" shows.
    Tqn::InfoConfig config;
    config.setProjectTemplateName(partName);
    config.setMeasurementTemplateName(partName);
    config.setPdfTemplateName(partName);
    config.setLogoName(partName);
    TqnSD::MsrAttrDefList fields;
    (void)fields.append(TqnSD::MsrAttrDefString(u"Customer", false));
    config.setProjectTemplate(fields);
    (void)fields.append(TqnSD::MsrAttrDefString(u"Edge", false));
    config.setMeasurementTemplate(fields);
    config.setPdfTemplate(Tqn::PdfTemplate());
    const QByteArray logo = pngIcon();
    config.setLogo(Tqn::LogoData(logo.constData(), int32_t(logo.size()), u"PNG"));
    QByteArray bytes;
    // A plain expectation is used because the fatal form returns without a value and cannot stand
    // in a function that returns bytes.
    EXPECT_TRUE(config.toBytes(bytes));
    return bytes;
}

// Plays the workshop program by sending the host proxy's signals itself. The receivers run inside
// the emit, so a test can check the result on the next line. Unit, formats, fonts, message hook
// and active library are process-wide, which is why SetUp notes them and TearDown puts them back.
class HandOver : public HostWindow {
protected:
    // Sends the settings with values that suit most tests and leaves open what they vary. The unit
    // is fixed at 1. The empty text near the end is the path of the library, so these settings
    // name none and an active library is given up.
    void settings(bool saveAllowed, const QByteArray& icon = {}, int currency = 0, int font = 10,
        const QByteArray& infoConfig = {}, bool euDate = true)
    {
        emit m_proxies.host->loadSettings(
            1, currency, euDate, 0x00FF00, font, 2, 1, saveAllowed, icon, infoConfig, QString(), QByteArray());
    }
    QString settingsFile(const QString& relative) const
    {
        return m_dir.filePath(QStringLiteral("settings/") + relative);
    }
    // Every file below the settings folder, relative, sorted.
    QStringList settingsFiles() const
    {
        QStringList files;
        const QDir top(m_dir.filePath(QStringLiteral("settings")));
        QDirIterator it(top.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << top.relativeFilePath(it.next());
        // A directory is walked in no guaranteed order, so the list is sorted to be comparable
        // with a fixed one.
        files.sort();
        return files;
    }
    void answerBoxes()
    {
        // Keeps only the last box, as title and text joined by a bar. Use it where one box is
        // expected; an earlier one would be overwritten unseen.
        Kit::MsgBox::setExecHook([this](Kit::MsgBox& box) {
            m_box = box.windowTitle() + QStringLiteral(" | ") + box.textLabel->text();
            return int(Kit::MsgBox::Ok);
        });
    }
    // The hand-over changes the program-wide unit and formats; the tests after these keep theirs.
    void SetUp() override
    {
        HostWindow::SetUp();
        m_host->setAnswer(SettingsMsg::SetEuDateFormat, PayloadWriter().writeBool(true).take());
        m_unit = Tqn::currentUnitIndex();
        m_format = Tqn::ValueFormatter::current();
        m_dimensionFormat = Tqn::dimensionFormatter();
        m_dimensionFont = Tqn::dimensionFont();
        m_dimensionColor = Tqn::hostDimensionColor();
    }
    void TearDown() override
    {
        Kit::MsgBox::setExecHook({});
        FieldDrawing::setExternalInfoConfigLoaded(false);
        // Gives up any library a test made active. Its file lies in the temporary folder, which is
        // deleted once the fixture is destroyed.
        Tqn::Library::replaceActiveLibrary(QString(), QString(), {});
        Tqn::setCurrentUnitIndex(m_unit);
        Tqn::ValueFormatter::setCurrent(m_format);
        Tqn::setDimensionFormatter(m_dimensionFormat);
        Tqn::setDimensionFont(m_dimensionFont);
        Tqn::setHostDimensionColor(m_dimensionColor);
        HostWindow::TearDown();
    }
    QString m_box;
    int m_unit = 0;
    Tqn::ValueFormatter m_format;
    Tqn::ValueFormatter m_dimensionFormat;
    Tqn::FontSpec m_dimensionFont;
    uint32_t m_dimensionColor = 0;
};

struct DimensionRow {
    int points;
    int fontSize;
    int arrowSize;
};

class HandedOverDimensions : public testing::TestWithParam<DimensionRow> { };

TEST_P(HandedOverDimensions, FontAndArrowFollowThePointSizeAndTheFontStaysReadable)
{
    // Needs neither window nor host, so this suite does not use the fixture. A size that is too
    // small is held at 1 for the font and at 0 for the arrow: -20 points give 1 and 0, not
    // negative sizes.
    const FieldShell::DimensionSettings s = FieldShell::handedOverDimensions(0x123456, GetParam().points, 3, 1);
    EXPECT_EQ(s.fontSize, GetParam().fontSize);
    EXPECT_EQ(s.arrowSize, GetParam().arrowSize);
    EXPECT_EQ(s.color, 0x123456);
    EXPECT_EQ(s.decimals, 3);
    EXPECT_EQ(s.angleDecimals, 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, HandedOverDimensions,
    testing::Values(DimensionRow { 10, 4, 2 }, DimensionRow { 12, 5, 3 },
        // Sizes that would give no or a negative font keep one step.
        DimensionRow { 3, 1, 0 }, DimensionRow { 0, 1, 0 }, DimensionRow { -20, 1, 0 }));

TEST_F(HandOver, SettingsThenMeasurementOpenTheEditPageWithTheWorkshopsNames)
{
    Tracelon8_3D w(&m_proxies, nullptr);
    EXPECT_EQ(w.handOver(), nullptr) << "normal mode before the workshop speaks";
    settings(true, pngIcon(), 37);
    ASSERT_NE(w.handOver(), nullptr);
    EXPECT_TRUE(w.handOver()->saveAllowed);
    EXPECT_EQ(Tqn::ValueFormatter::current().currency, "AED");
    EXPECT_EQ(Tqn::currentUnitIndex(), 1);
    // The button that leads back exists because an icon was handed over; without a readable one
    // there is none, as the settings rows below show.
    ASSERT_EQ(w.continueInHostButtons().size(), 1u);
    QPushButton* back = w.continueInHostButtons().front();
    EXPECT_EQ(back->text(), QStringLiteral("Continue in Draw "));
    EXPECT_FALSE(back->icon().isNull());
    // An auto-default button in a dialog can be triggered by the Enter key. Here that would leave
    // the program in the middle of an edit.
    EXPECT_FALSE(back->autoDefault());
    // Asks whether the button would be seen if the window were shown. The window is not shown
    // here, so isVisible would be false in any case.
    EXPECT_FALSE(w.form().mainSettingsButton->isVisibleTo(&w));
    EXPECT_FALSE(w.findChild<QAbstractButton*>(QStringLiteral("editCloseButton"))->isEnabled());

    emit m_proxies.host->loadMeasurement(
        QStringLiteral("Smith"), QStringLiteral("kitchen"), measurementBytes(u"Top"), QByteArray());
    ASSERT_NE(w.measurement(), nullptr);
    EXPECT_EQ(QString::fromUtf16(w.measurement()->project()), QStringLiteral("Smith"));
    EXPECT_EQ(QString::fromUtf16(w.measurement()->name()), QStringLiteral("kitchen"));
    // Giving the measurement the workshop's project and name must not count as a change. Otherwise
    // closing an untouched measurement would ask whether to save it.
    EXPECT_FALSE(w.measurement()->isModified());
    EXPECT_EQ(w.currentPage(), FieldCore::kEditPage);
    EXPECT_EQ(w.handOver()->projectAttributes, nullptr) << "no project information handed over";

    // A second one replaces the drawing in place.
    emit m_proxies.host->loadMeasurement(
        QStringLiteral("Smith"), QStringLiteral("bath"), measurementBytes(u"Other"), QByteArray("broken"));
    EXPECT_EQ(w.currentPage(), FieldCore::kEditPage);
    EXPECT_EQ(QString::fromUtf16(w.measurement()->name()), QStringLiteral("bath"));
    // The first measurement is replaced, so the drawing has to be moved to the new one. The
    // unreadable project information sent with it does not stop the measurement from opening.
    EXPECT_EQ(w.form().drawingFrame->model(), w.measurement());
}

struct SettingsRow {
    const char* name;
    bool saveAllowed;
    int currency;
    QByteArray icon;
    const char* currencyCode;
    size_t buttons;
};

class HandOverSettings : public HandOver, public testing::WithParamInterface<SettingsRow> { };

TEST_P(HandOverSettings, CurrencyIconAndSaveAllowedShapeTheWindow)
{
    Tracelon8_3D w(&m_proxies, nullptr);
    const SettingsRow& row = GetParam();
    settings(row.saveAllowed, row.icon, row.currency);
    EXPECT_EQ(Tqn::ValueFormatter::current().currency, std::string(row.currencyCode));
    EXPECT_EQ(w.continueInHostButtons().size(), row.buttons);
    EXPECT_EQ(w.handOver()->saveAllowed, row.saveAllowed);
    auto* save = w.findChild<QAbstractButton*>(QStringLiteral("editSaveButton"));
    // A save button counts as present if it is enabled or still has a text or an icon. When saving
    // is not allowed the result must be false, so the button has to be disabled and blank as well;
    // disabling it alone would fail.
    EXPECT_EQ(save->isEnabled() || !save->text().isEmpty() || !save->icon().isNull(), row.saveAllowed);
    emit m_proxies.host->loadMeasurement(
        QStringLiteral("Smith"), QStringLiteral("kitchen"), measurementBytes(u"Top"), QByteArray());
    ASSERT_NE(w.measurement(), nullptr);
    // Without saving into the workshop the names stay the measurement's own.
    EXPECT_EQ(QString::fromUtf16(w.measurement()->name()) == QStringLiteral("kitchen"), row.saveAllowed);
}

// Currency 37 is the last entry of the table and gives AED, 38 is just past it and gives "?", and
// 0 is the first and gives AUD. The icon rows show that bytes which cannot be decoded are treated
// like no icon: no button either way.
INSTANTIATE_TEST_SUITE_P(Rows, HandOverSettings,
    testing::Values(SettingsRow { "LastCurrency", true, 37, pngIcon(), "AED", 1 },
        // Outside the table: no currency of its own, and the library in use has none either.
        SettingsRow { "PastTheTable", true, 38, pngIcon(), "?", 1 },
        SettingsRow { "NoIcon", false, 0, QByteArray(), "AUD", 0 },
        SettingsRow { "BrokenIcon", false, 0, QByteArray("\x89PNG broken", 11), "AUD", 0 }),
    [](const testing::TestParamInfo<SettingsRow>& row) { return std::string(row.param.name); });

// A library file whose "currency" entry is CHF, made active.
void activateFrancsLibrary(const QString& library)
{
    {
        // Opening the library creates the file. The object lives only in this inner block, so the
        // file is closed again before the sqlite3 tool writes to it.
        Tqn::Library made(library, QString(), {});
    }
    const TqnTest::CheckerResult set = TqnTest::runChecker({ "sqlite3", library.toStdString() },
        "INSERT OR REPLACE INTO metaData (key, value) VALUES ('currency', 'CHF');");
    ASSERT_EQ(set.exitCode, 0) << set.output;
    // Made active only after the currency was written, so the library is read with CHF in it. The
    // fatal checks in this function end just the function, so callers wrap it to stop their own
    // test too.
    Tqn::Library::setActiveLibraryFile(library);
    ASSERT_NE(Tqn::Library::activeLibrary(), nullptr);
}

TEST_F(HandOver, WithoutACurrencyTheLibraryInUseGivesItsOwn)
{
    Tracelon8_3D w(&m_proxies, nullptr);
    ASSERT_NO_FATAL_FAILURE(activateFrancsLibrary(m_dir.filePath(QStringLiteral("Shop.tqnctlib"))));
    // Index 38 has no currency of its own, so the active library's CHF is taken. The same message
    // names no library and thereby gives up the active one, so the currency has to be read before
    // the library goes.
    settings(true, {}, 38);
    EXPECT_EQ(Tqn::ValueFormatter::current().currency, "CHF");
    EXPECT_EQ(Tqn::Library::activeLibrary(), nullptr) << "the workshop named no library: none afterwards";
    settings(true, {}, 37);
    EXPECT_EQ(Tqn::ValueFormatter::current().currency, "AED") << "a currency of the table wins";
}

// The window's start and every change of the length unit (the General page's, the hand-over's
// unit step before its currency) keep the active library's currency instead of "?".
TEST_F(HandOver, TheActiveLibrarysCurrencyFromTheStartAndAfterAUnitChange)
{
    // In contrast to the test before, the library is active before the window is built, so CHF
    // must already come from the constructor.
    ASSERT_NO_FATAL_FAILURE(activateFrancsLibrary(m_dir.filePath(QStringLiteral("Shop.tqnctlib"))));
    Tracelon8_3D w(&m_proxies, nullptr);
    EXPECT_EQ(Tqn::ValueFormatter::current().currency, "CHF");
    EXPECT_EQ(Tqn::dimensionFormatter().currency, "CHF");
    w.setLengthUnit(3);
    EXPECT_EQ(Tqn::currentUnitIndex(), 3);
    EXPECT_EQ(Tqn::ValueFormatter::current().currency, "CHF");
    EXPECT_EQ(Tqn::dimensionFormatter().currency, "CHF");
    EXPECT_TRUE(Tqn::ValueFormatter::current().isImperial());
    w.setLengthUnit(0);
    EXPECT_EQ(Tqn::ValueFormatter::current().currency, "CHF");
    Tqn::Library::replaceActiveLibrary(QString(), QString(), {});
    // The change of unit sets up the formats anew, and the currency is looked up again. The
    // library was given up on the line above, so the result is "?" and not the CHF from before.
    w.setLengthUnit(1);
    EXPECT_EQ(Tqn::ValueFormatter::current().currency, "?") << "no library named: the in-memory one has none";
}

struct ClockRow {
    const char* name;
    bool euDate;
    const char* pattern;
    int monthFirst;
};

// Checks both date orders as they arrive from the workshop and then the opposite choice made in
// the clock itself.
class HandOverClock : public HandOver, public testing::WithParamInterface<ClockRow> { };

TEST_P(HandOverClock, TheClockTakesTheWorkshopsDateFormatAndOffersTheChoice)
{
    const ClockRow& row = GetParam();
    Tracelon8_3D w(&m_proxies, nullptr);
    Kit::DateTimeField* clock = w.form().dateTimeField;
    ASSERT_NE(clock, nullptr);
    EXPECT_FALSE(clock->m_formatSelectable) << "no choice before the workshop speaks";
    // Empties the record so that the date message looked up below can only come from the settings
    // sent next, not from the start of the window.
    m_host->clear();
    settings(true, {}, 37, 10, {}, row.euDate);
    EXPECT_EQ(clock->m_euDateFormat, row.euDate);
    EXPECT_TRUE(clock->m_formatSelectable);
    EXPECT_TRUE(QRegularExpression(QString::fromLatin1(row.pattern)).match(clock->text()).hasMatch())
        << clock->text().toStdString();
    EXPECT_EQ(Tqn::ValueFormatter::current().dateFormat, row.monthFirst);
    EXPECT_EQ(m_host->last(SettingsMsg::SetEuDateFormat).payload, PayloadWriter().writeU8(row.euDate ? 1 : 0).take())
        << "the host keeps the device's date format";

    // The other choice made in the clock rules the dates; the currency stays the workshop's.
    m_host->clear();
    // Sends the signal that stands for a choice by the user. It must reach the formats and the
    // host in the same way as the workshop's value. In the day-first row the format goes from 0 to
    // 1, in the other from 1 to 0.
    emit clock->dateFormatChanged(!row.euDate);
    EXPECT_EQ(Tqn::ValueFormatter::current().dateFormat, 1 - row.monthFirst);
    EXPECT_EQ(Tqn::ValueFormatter::current().currency, "AED");
    EXPECT_EQ(m_host->last(SettingsMsg::SetEuDateFormat).payload, PayloadWriter().writeU8(row.euDate ? 0 : 1).take());
}

INSTANTIATE_TEST_SUITE_P(Rows, HandOverClock,
    testing::Values(ClockRow { "DayFirst", true, "^\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d:\\d\\d$", 0 },
        ClockRow { "MonthFirst", false, "^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$", 1 }),
    [](const testing::TestParamInfo<ClockRow>& row) { return std::string(row.param.name); });

TEST_F(HandOver, AHandedOverInformationConfigurationIsKeptUnderTheFixedNames)
{
    Tracelon8_3D w(&m_proxies, nullptr);
    ASSERT_FALSE(FieldDrawing::externalInfoConfigLoaded());
    // The part name climbs out of its folder. Used as a file name from settings/attrDef it would
    // give settings/x.tqad, and from settings itself x.tqad beside that folder. Both places are
    // checked below.
    settings(true, {}, 0, 10, infoConfigBytes(u"../x"));
    EXPECT_TRUE(FieldDrawing::externalInfoConfigLoaded());
    EXPECT_EQ(FieldDrawing::infoConfigurationName(), QStringLiteral("ExternalInfoConfig"));
    const QStringList expected = { QStringLiteral("attrDef/ExternalMsrInfoTemplate.tqad"),
        QStringLiteral("attrDef/ExternalPrjInfoTemplate.tqad"), QStringLiteral("config/ExternalInfoConfig.iconf"),
        QStringLiteral("images/ExternalPdfLogo.png"), QStringLiteral("pdfDef/ExternalPdfTemplate.pdfTmpl") };
    QStringList files = settingsFiles();
    // Other files may lie in the settings folder as well, so only those with the fixed names are
    // compared. The expected list has to stay in sorted order.
    files.removeIf([](const QString& f) { return !f.contains(QLatin1StringView("External")); });
    EXPECT_EQ(files, expected);
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("settings/x.tqad"))));
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("x.tqad"))));
    // The project information of new measurements now comes from the handed-over template.
    EXPECT_EQ(
        FieldProjects::projectTemplatePath(), settingsFile(QStringLiteral("attrDef/ExternalPrjInfoTemplate.tqad")));
}

enum class BadConfig { Damaged, ConfigFolderBlocked };

// The last field tells whether the external configuration counts as loaded. It is false when the
// bytes cannot be read. It is true when they were read and only storing them failed, since the
// configuration itself is then known.
struct BadConfigRow {
    const char* name;
    BadConfig how;
    bool usesExternalName;
};

class HandOverBadConfig : public HandOver, public testing::WithParamInterface<BadConfigRow> { };

TEST_P(HandOverBadConfig, AConfigurationThatFailsStoresNoPartAndTheHandOverGoesOn)
{
    const BadConfigRow& row = GetParam();
    Tracelon8_3D w(&m_proxies, nullptr);
    QByteArray bytes = infoConfigBytes(u"Shop");
    if (row.how == BadConfig::Damaged) {
        // Half of the bytes begin like a real configuration and break off later, so the failure
        // comes in the middle of reading and not at the first byte.
        bytes.truncate(bytes.size() / 2);
    }
    else {
        // Nothing can be written where the configuration goes.
        QFile blocker(settingsFile(QStringLiteral("config")));
        ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("settings"))));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        // A plain file now has the name of the folder that is needed, so the folder cannot be
        // created. This works whatever rights the test runs with. The file is closed at the end of
        // this block, before the settings arrive.
        blocker.write("not a folder");
    }
    settings(true, pngIcon(), 0, 10, bytes);
    EXPECT_EQ(FieldDrawing::externalInfoConfigLoaded(), row.usesExternalName);
    QStringList files = settingsFiles();
    files.removeIf([](const QString& f) { return !f.contains(QLatin1StringView("External")); });
    // No part may be left behind, not even those whose own folders could be written. Otherwise a
    // template from a failed hand-over would lie there under the fixed name.
    EXPECT_TRUE(files.isEmpty()) << files.join(QLatin1Char(' ')).toStdString();
    // The rest of the settings still took effect.
    ASSERT_NE(w.handOver(), nullptr);
    EXPECT_EQ(w.continueInHostButtons().size(), 1u);
    EXPECT_FALSE(w.form().mainSettingsButton->isVisibleTo(&w));
}

INSTANTIATE_TEST_SUITE_P(Rows, HandOverBadConfig,
    testing::Values(BadConfigRow { "Damaged", BadConfig::Damaged, false },
        BadConfigRow { "ConfigFolderBlocked", BadConfig::ConfigFolderBlocked, true }),
    [](const testing::TestParamInfo<BadConfigRow>& row) { return std::string(row.param.name); });

TEST_F(HandOver, ALibraryThatIsNoLibraryFileIsRefusedAndLeavesNone)
{
    Tracelon8_3D w(&m_proxies, nullptr);
    const QString notALibrary = m_dir.filePath(QStringLiteral("catalog.txt"));
    QFile file(notALibrary);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // This is the text an SQLite file begins with, but no database follows it. A check that looked
    // at this text alone would take the file for a library.
    file.write("SQLite format 3");
    file.close();
    // Three ways to have no library: a file of another kind, a path without a file, and no path.
    // Each must leave no active library and must not stop the window from working on.
    for (const QString& path : { notALibrary, m_dir.filePath(QStringLiteral("missing.tqnctlib")), QString() }) {
        emit m_proxies.host->loadSettings(
            1, 0, true, 0, 10, 2, 1, true, QByteArray(), QByteArray(), path, QByteArray());
        EXPECT_EQ(Tqn::Library::activeLibrary(), nullptr) << path.toStdString();
    }
}

TEST_F(HandOver, HandedOverProjectInformationIsKeptAndCannotBeChanged)
{
    Tracelon8_3D w(&m_proxies, nullptr);
    settings(true);
    std::unique_ptr<TqnSD::MsrAttrList> values = FieldProjects::loadProjectInfoFile(QFileInfo(), QString());
    ASSERT_TRUE(values->set(u"User", u"Anna"));
    TqnSD::MsrDataDef types;
    // Packs the values in the stored form that the workshop sends. The result is empty when
    // packing fails, so it is checked before it is used.
    const std::optional<QByteArray> info = Ulv::saveMainBytes(types, *values, nullptr);
    ASSERT_TRUE(info);
    emit m_proxies.host->loadMeasurement(
        QStringLiteral("Smith"), QStringLiteral("kitchen"), measurementBytes(u"Top"), *info);
    // The list belongs to the window's hand-over state, and the next measurement replaces it. The
    // pointer is therefore not used after the second message below.
    const TqnSD::MsrAttrList* kept = w.handOver()->projectAttributes.get();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(QString::fromUtf16(kept->getString(u"User")), QStringLiteral("Anna"));
    // Without a definition the loop below would check nothing and the test would pass for no
    // reason.
    ASSERT_GT(kept->definitions().count(), 0);
    for (int32_t i = 0; i < kept->definitions().count(); ++i)
        EXPECT_TRUE(kept->definitions()[i].isImmutable()) << i;

    // The next hand-over without readable information drops it.
    emit m_proxies.host->loadMeasurement(
        QStringLiteral("Smith"), QStringLiteral("bath"), measurementBytes(u"Top"), QByteArray("junk"));
    EXPECT_EQ(w.handOver()->projectAttributes, nullptr);
}

TEST_F(HandOver, TheWorkshopRaisesTheWindow)
{
    Tracelon8_3D w(&m_proxies, nullptr);
    w.showMinimized();
    ASSERT_TRUE(w.isMinimized());
    emit m_proxies.host->activateWindow();
    // The receiver runs inside the emit, so the window is restored by the time this line is
    // reached and no event loop is needed.
    EXPECT_FALSE(w.isMinimized());
}

// Where a window manager or a geometry from a larger screen put the window: partly off the screen.
TEST_F(HandOver, TheEditWindowComesUpInsideTheScreen)
{
    Tracelon8_3D w(&m_proxies, nullptr);
    w.resize(800, 600);
    // With its size of 800 by 600 the window now reaches to 1600 across and 1015 down, which is
    // past the edge of a smaller screen. Opening the measurement has to bring it back.
    w.move(800, 415);
    w.show();
    settings(true);
    emit m_proxies.host->loadMeasurement(
        QStringLiteral("Smith"), QStringLiteral("kitchen"), measurementBytes(u"Top"), QByteArray());
    ASSERT_NE(w.screen(), nullptr);
    const QRect area = w.screen()->availableGeometry();
    // The frame includes the title bar and borders the window system adds, so those must be inside
    // the screen too and not only the contents.
    const QRect frame = w.frameGeometry();
    EXPECT_TRUE(area.contains(frame)) << "frame " << frame.x() << ',' << frame.y() << ' ' << frame.width() << 'x'
                                      << frame.height() << " on " << area.width() << 'x' << area.height();
    EXPECT_EQ(w.currentPage(), FieldCore::kEditPage);
}

struct CloseRow {
    const char* name;
    bool saveAllowed;
    int answer;
    bool handedBack;
};

// Found by the test framework through the type of the row. Without it a failing row would be
// printed as raw bytes, which include the value of a pointer and tell the reader nothing.
void PrintTo(const CloseRow& row, std::ostream* out)
{
    *out << row.name;
}

class HandOverClose : public HandOver, public testing::WithParamInterface<CloseRow> { };

// Closing the window while it edits for the workshop closes the edit: the templater decides
// whether the changes go back.
TEST_P(HandOverClose, AChangedEditAsksWithYesAndNoAndOnlyYesSendsItBack)
{
    FieldShell::FieldHooks hooks;
    std::optional<int> exitCode;
    // Records the code instead of ending the test program. The empty optional keeps "did not quit"
    // apart from "quit with 0".
    hooks.quit = [&](int code) { exitCode = code; };
    Tracelon8_3D w(&m_proxies, nullptr, hooks);
    m_host->setAnswer(HandOverMsg::SetMeasurement, PayloadWriter().writeBool(true).take());
    settings(GetParam().saveAllowed);
    emit m_proxies.host->loadMeasurement(
        QStringLiteral("Smith"), QStringLiteral("kitchen"), measurementBytes(u"Top"), QByteArray());
    w.show();
    ASSERT_NE(w.measurement(), nullptr);
    w.measurement()->setChanged(true);
    // Taken after the change and before closing, because the window gives up the measurement when
    // it closes. These are the bytes that a yes has to send back.
    const QByteArray edited = TqnSD::storeMsrDataModelToBytes(*w.measurement()).valueOr({});
    m_host->clear();
    KitTest::BoxRecorder boxes([](Kit::MsgBox&) { return GetParam().answer; });
    EXPECT_TRUE(w.close());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("Model Modified"));
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("The measurement has not been saved.\nSave it now?"));
    EXPECT_EQ(boxes.boxes[0].buttons, (QStringList { QStringLiteral("Yes"), QStringLiteral("No") }));
    // The request to save into the workshop's own store must not be sent in any of the three rows:
    // two answer no, and the third hands the bytes back by the other message.
    EXPECT_EQ(m_host->count(HandOverMsg::SaveMeasurement), 0u);
    if (GetParam().handedBack)
        EXPECT_EQ(m_host->last(HandOverMsg::SetMeasurement).payload, PayloadWriter().writeByteArray(edited).take());
    else
        EXPECT_EQ(m_host->count(HandOverMsg::SetMeasurement), 0u) << "nothing goes back to the workshop";
    EXPECT_EQ(w.measurement(), nullptr);
    EXPECT_EQ(exitCode, std::optional<int>(0));
}

INSTANTIATE_TEST_SUITE_P(Rows, HandOverClose,
    testing::Values(CloseRow { "no_while_saving_into_the_workshop", true, int(Kit::MsgBox::No), false },
        CloseRow { "no_with_the_bytes_handed_back", false, int(Kit::MsgBox::No), false },
        CloseRow { "yes_hands_the_bytes_back", false, int(Kit::MsgBox::Yes), true }),
    [](const testing::TestParamInfo<CloseRow>& row) { return std::string(row.param.name); });

TEST_F(HandOver, UnreadableBytesKeepTheCurrentMeasurementAndSaySo)
{
    Tracelon8_3D w(&m_proxies, nullptr);
    settings(true);
    emit m_proxies.host->loadMeasurement(
        QStringLiteral("Smith"), QStringLiteral("kitchen"), measurementBytes(u"Top"), QByteArray());
    TqnSD::MsrDataModel* kept = w.measurement();
    answerBoxes();
    emit m_proxies.host->loadMeasurement(
        QStringLiteral("Smith"), QStringLiteral("bad"), QByteArray("not a measurement"), QByteArray());
    EXPECT_EQ(m_box, QStringLiteral("Load Failed | Cannot open measurement 'bad'."));
    // The pointer is compared, so it must still be the very same object. The bad bytes have to be
    // read completely before the current measurement is touched.
    EXPECT_EQ(w.measurement(), kept);
}

TEST_F(HandOver, AMeasurementBeforeTheSettingsDoesNotSaveIntoTheWorkshop)
{
    Tracelon8_3D w(&m_proxies, nullptr);
    emit m_proxies.host->loadMeasurement(
        QStringLiteral("Smith"), QStringLiteral("kitchen"), measurementBytes(u"Top"), QByteArray());
    ASSERT_NE(w.handOver(), nullptr);
    // A measurement that comes first switches to the hand-over as well, but with saving not
    // allowed, as nobody has permitted it yet. For the same reason the measurement keeps its own
    // name below.
    EXPECT_FALSE(w.handOver()->saveAllowed);
    ASSERT_NE(w.measurement(), nullptr);
    EXPECT_NE(QString::fromUtf16(w.measurement()->name()), QStringLiteral("kitchen"));
    EXPECT_EQ(w.currentPage(), FieldCore::kEditPage);
}

TEST_F(HandOver, WithoutSavingIntoTheWorkshopSaveHandsTheBytesBack)
{
    Tracelon8_3D w(&m_proxies, nullptr);
    m_host->setAnswer(HandOverMsg::SetMeasurement, PayloadWriter().writeBool(true).take());
    settings(false);
    emit m_proxies.host->loadMeasurement(
        QStringLiteral("Smith"), QStringLiteral("kitchen"), measurementBytes(u"Top"), QByteArray());
    ASSERT_NE(w.measurement(), nullptr);
    w.measurement()->setChanged(true);
    // Taken before saving, so the comparison also shows that saving sends the content as it was
    // edited.
    const QByteArray expected = TqnSD::storeMsrDataModelToBytes(*w.measurement()).valueOr({});
    m_host->clear();
    answerBoxes();
    w.saveButton_clicked();
    EXPECT_EQ(m_box, QStringLiteral("Save Measurement | The measurement has been saved."));
    const Sent back = m_host->last(HandOverMsg::SetMeasurement);
    EXPECT_EQ(back.payload, PayloadWriter().writeByteArray(expected).take());
    // The host answered true, so the measurement now counts as saved. The modified mark has to go,
    // or closing would ask again about changes the workshop already has.
    EXPECT_FALSE(w.measurement()->isModified());
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("projects/new")) + QStringLiteral("/Unknown")))
        << "nothing written on the device";
}

TEST_F(HandOver, ContinueInDrawWithAnUnchangedMeasurementHandsTheNameBackAndEnds)
{
    FieldShell::FieldHooks hooks;
    std::optional<int> exitCode;
    hooks.quit = [&](int code) { exitCode = code; };
    Tracelon8_3D w(&m_proxies, nullptr, hooks);
    settings(true, pngIcon());
    emit m_proxies.host->loadMeasurement(
        QStringLiteral("Smith"), QStringLiteral("kitchen"), measurementBytes(u"Top"), QByteArray());
    m_host->clear();
    w.continueInHostButtons().front()->click();
    // An unchanged measurement needs no question and no bytes. The workshop is told the name, with
    // which it can open its own copy, and the program ends with 0.
    const Sent open = m_host->last(HandOverMsg::OpenInHost);
    EXPECT_EQ(open.payload, PayloadWriter().writeString(QStringLiteral("kitchen")).take());
    EXPECT_EQ(exitCode, std::optional<int>(0));
}

// A device whose language was never chosen: the host's entry of the program offers English and
// Greek and names none as the one it runs in, so the program runs in English. The templater opens
// a measurement on the Edit page, takes the wrench to Setup's General tab, looks at another tab
// and closes Setup: nothing was changed, so nothing asks to save and no language is switched.
class UnchosenLanguageSetup : public HostWindow {
protected:
    void SetUp() override
    {
        HostWindow::SetUp();
        // Both folders are looked up through the fixture whenever they are needed, so these
        // functions may only be used while the fixture lives.
        FieldCore::setDeviceBaseFolders({ [this] { return m_dir.filePath(QStringLiteral("projects")); },
            [this] { return m_dir.filePath(QStringLiteral("settings")); } });
        TqnSD::AppConfigList list;
        auto config = std::make_unique<TqnSD::AppConfig>(u"Tracelon", u"8.3");
        // Greek stands before English on purpose. If an unchosen language were taken for the first
        // entry, Setup would show Greek, and leaving the tab would look like a change.
        config->addLanguage(u"Greek");
        config->addLanguage(u"English");
        ASSERT_EQ(config->runLangIdx(), -1) << "no language chosen";
        config->addUnit(0);
        (void)config->setCurUnit(0);
        list.append(std::move(config));
        // The arm with its pointer chosen: the opened measurement takes it without a word.
        TqnSD::MsrCalib calibration;
        calibration.setSerialNr(u"TQ-9");
        // The pen is the only one in the list, so the selected pen answered below, index 0, is
        // this one. The serial number is the same as in the stored measurement, so both belong to
        // one arm.
        calibration.penList().add(TqnSD::MsrPen(3.0, 80, 335, 0, 0, true, u"Toucher", true, TqnSD::MsrPen::NoType));
        m_host->setAnswer(
            EncoderMsg::Calibration, PayloadWriter().writeBool(true).writeByteArray(calibration.toBytes()).take());
        m_host->setAnswer(EncoderMsg::SelectedPen, PayloadWriter().writeI32(0).take());
        // Points to entry 0 of the list sent with the next answer, which is the configuration just
        // built.
        m_host->setAnswer(ProgramListMsg::OwnEntry, PayloadWriter().writeI32(0).take());
        m_host->setAnswer(
            ProgramListMsg::ConfigList, PayloadWriter().writeBool(true).writeByteArray(list.toBytes()).take());
        // A host that takes what Setup stores.
        m_host->setAnswer(ProgramListMsg::SetLanguage, PayloadWriter().writeBool(true).take());
        m_host->setAnswer(SettingsMsg::SetFlashScreen, PayloadWriter().writeBool(true).take());
        m_host->setAnswer(SettingsMsg::SetVncSupport, PayloadWriter().writeBool(true).take());
        m_host->setAnswer(SoundMsg::SetVolume, PayloadWriter().writeBool(true).take());
        m_host->setAnswer(SoundMsg::SetEnabled, PayloadWriter().writeBool(true).take());
        m_host->setAnswer(SoundMsg::Volume, PayloadWriter().writeI32(40).take());
        m_host->setAnswer(SoundMsg::IsEnabled, PayloadWriter().writeBool(true).take());
        m_host->setAnswer(EncoderMsg::MotionSensitivity, PayloadWriter().writeI32(3).writeI32(0).take());
        // The question's Yes is the answer that would switch the language.
        Kit::MsgBox::setExecHook([this](Kit::MsgBox& box) {
            m_boxes << box.windowTitle() + QStringLiteral(" | ") + box.textLabel->text();
            return int(Kit::MsgBox::Yes);
        });
    }
    void TearDown() override
    {
        Kit::MsgBox::setExecHook({});
        HostWindow::TearDown();
    }
    // Saved on the device as the templater left it.
    void storeTop()
    {
        TqnSD::MsrDataModel model(u"TQ-9", 1700000000, false);
        (void)model.layers().addLayer(u"Plan");
        model.setProject(u"Job");
        model.setName(u"Top");
        // The folder and file name repeat the project and name set in the model. The test later
        // asks for "Job" and "Top", so the three places have to agree.
        const QString file = m_dir.filePath(QStringLiteral("projects/new/Job/Top.tqn8"));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
        ASSERT_TRUE(TqnSD::storeMsrDataModel(model, file).ok());
    }
    ShellTest::SettingsSnapshot m_settings { "LastUsedProject", "LastUsedFile" };
    QStringList m_boxes;
};

TEST_F(UnchosenLanguageSetup, TheWrenchFromTheEditPageLeftForAnotherTabAsksNothingAndKeepsTheLanguage)
{
    storeTop();
    Tracelon8_3D w(&m_proxies, nullptr);
    w.setGeometry(0, 0, 800, 600);
    w.show();
    // Mouse clicks are sent to positions inside the widgets, so the window has to be shown and
    // laid out before the first one.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const auto button = [&w](const char* name) { return w.findChild<QAbstractButton*>(QLatin1StringView(name)); };

    // Open > the file > Open, then Edit.
    QSettings().setValue(QStringLiteral("LastUsedProject"), QStringLiteral("Job"));
    // The open page preselects the file named by these two settings, so they must be stored before
    // the page is opened. The enabled Open button below confirms that the file was found.
    QSettings().setValue(QStringLiteral("LastUsedFile"), QStringLiteral("Top"));
    button("fileOpenButton")->click();
    ASSERT_EQ(w.currentPage(), FieldCore::kOpenFilePage);
    ASSERT_TRUE(w.form().openFileFrame->openButton->isEnabled());
    w.form().openFileFrame->openButton->click();
    ASSERT_EQ(w.currentPage(), FieldCore::kOpenedMsrPage);
    button("openEditButton")->click();
    ASSERT_EQ(w.currentPage(), FieldCore::kEditPage);
    // Drops the requests made while opening, so the count of language messages at the end covers
    // the visit to Setup alone.
    m_host->clear();

    QTest::mouseClick(w.form().mainSettingsButton, Qt::LeftButton);
    ASSERT_EQ(w.currentPage(), FieldCore::kSetupPage);
    Field::SetupFrame* setup = w.form().setupFrame;
    ASSERT_EQ(setup->activePageIndex(), Field::kGeneralSettings);
    auto* general = qobject_cast<Field::GeneralSettingsWidget*>(setup->settingsWidget(Field::kGeneralSettings));
    ASSERT_NE(general, nullptr);
    EXPECT_EQ(general->languageCombo->currentData().toString(), QStringLiteral("English")) << "the language it runs in";

    QTabBar* tabs = setup->tabWidget->tabBar();
    // The constant serves as the position in the tab bar and as the page number, so the order of
    // the tabs has to match the constants.
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(Field::kInfoSettings).center());
    EXPECT_EQ(setup->activePageIndex(), Field::kInfoSettings);
    // Leaving a tab is one moment at which unsaved settings would be asked about; closing Setup is
    // the other and is checked below. Any box is kept in the list and printed on failure.
    EXPECT_TRUE(m_boxes.isEmpty()) << m_boxes.join(QLatin1Char('\n')).toStdString();

    QTest::mouseClick(setup->closeButton, Qt::LeftButton);
    EXPECT_EQ(w.currentPage(), FieldCore::kEditPage);
    EXPECT_TRUE(m_boxes.isEmpty()) << m_boxes.join(QLatin1Char('\n')).toStdString();
    // The hook would have answered yes to a question, so a wrong change of language would show up
    // here as a message to the host.
    EXPECT_EQ(m_host->count(ProgramListMsg::SetLanguage), 0u) << "the language stays as it was";
}

} // namespace host_window_test
} // namespace
