// The transfer screen on a temporary device: its lists and selection buttons, a run started
// from the Transfer button with its end message, Cancel and a lost disk during a run, the
// Bluetooth sending at the end of a run, and the confirm beeps posted to a recording host.

#include "transfer/TransferFileFrame.h"

#include "kit/BluetoothLink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>

#include "base/Exceptions.h"
#include "base/geometry/Contour.h"
#include "base/geometry/ElemLine.h"
#include "base/text/FieldAppKeys.h"
#include "client/ServiceClient.h"
#include "client/ServiceProxies.h"
#include "client/tests/RecordingHost.h"
#include "core/DeviceFolders.h"
#include "core/ProcessState.h"
#include "kit/MsgBox.h"
#include "kit/tests/KitTestSupport.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/MsrProject.h"
#include "measurement/MsrVersion.h"
#include "measurement/calibration/MsrCalib.h"
#include "report/PdfTemplate.h"
#include "report/PdfTemplateXml.h"
#include "testsupport/TestSupport.h"
#include "transfer/TxtOutProfile.h"

namespace {
namespace transfer_file_frame_test {
using namespace ClientTest::Messages;

using FieldTransfer::TransferFileFrame;
using namespace std::chrono_literals;

// The device side of a screen under test: project folders, a medium, settings with every export
// off, recorded message boxes and end messages.
class Device {
public:
    // Callers hand over services that outlive the frame. The device folders, the cleared settings
    // and the box hook are in place before the frame is built, so nothing it reads or shows from
    // its constructor on can reach the real device state.
    void setUp(Tqn::Ipc::ServiceProxies* services)
    {
        // A failed ASSERT leaves only this function. Since SetUp calls it last, gtest then skips
        // the test body but still runs TearDown.
        ASSERT_TRUE(m_dir.isValid());
        m_projects = m_dir.filePath(QStringLiteral("device"));
        m_medium = m_dir.filePath(QStringLiteral("usb"));
        QDir().mkpath(m_projects);
        QDir().mkpath(m_medium);
        // The folders are given as callbacks that read m_projects when they are called. They hold
        // this, so they must be gone before the Device is; tearDown resets the process state for
        // that reason.
        FieldCore::setDeviceBaseFolders({ [this] { return m_projects; }, [this] { return m_projects; } });
        QSettings settings;
        // Every default-constructed QSettings of the process works on the same store. Clearing it
        // here drops leftovers of earlier tests, and a test can switch an export on later through
        // a QSettings of its own.
        settings.clear();
        // Copies only: every export off.
        for (const char* key : { "ExportMeasurement", "ExportSketch", "ExportSketchExplodedView", "ExportReport" })
            settings.setValue(QLatin1String(key), false);
        // Without the hook a box would wait for a tap that never comes. Each box is kept as
        // "title|text", so one string compares both, and is answered Ok unless a test installs
        // another hook.
        Kit::MsgBox::setExecHook([this](Kit::MsgBox& box) {
            boxes << box.windowTitle() + u'|' + box.textLabel->text();
            return int(Kit::MsgBox::Ok);
        });
        frame = std::make_unique<TransferFileFrame>();
        frame->chooseMedium = [this] { return std::optional<QString>(m_medium); };
        // Replaces the frame's own end box, so an end message lands in results and never in boxes.
        // Tests of the real end box therefore build a frame of their own.
        frame->showResult = [this](const QString& message) { results << message; };
        frame->setServices(services);
    }
    // The frame goes first, while the hook, the folders and the services it was given still exist.
    // The hook and the folder callbacks hold this and are taken back next, so the following test
    // starts without them.
    void tearDown()
    {
        frame.reset();
        Kit::MsgBox::setExecHook({});
        FieldCore::resetProcessState();
        QSettings().clear();
    }
    // Writes a measurement without any layer below the project folder, creating the folders on the
    // way: "new/Job/A.tqn8" becomes file A of project Job. A file already there is written again,
    // which lets loops call this for every round.
    void store(const QString& relative)
    {
        const QString path = QDir(m_projects).filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        TqnSD::MsrDataModel model(u"SN", 0, false);
        ASSERT_TRUE(TqnSD::storeMsrDataModel(model, path));
    }
    // Stores the measurement, shows the page and picks every file of its project (the only one).
    void pickAll(const QString& relative)
    {
        store(relative);
        // init fills the project list from the folders, so the file has to be stored before it.
        // Selecting the project then fills the file list, and only after that does the button have
        // anything to select.
        frame->init();
        frame->projectList->item(0)->setSelected(true);
        frame->fileSelectAllButton->click();
    }
    // Answers every box with answer, keeping what it said and whether it showed the picture of
    // kind.
    void answerBoxes(int answer, QStyle::StandardPixmap kind, bool& showsKind)
    {
        // Takes the place of the hook from setUp until another one is set or tearDown runs.
        // showsKind is held by reference, so the caller's variable must be alive whenever a box
        // appears; after several boxes it tells about the last one only.
        Kit::MsgBox::setExecHook([this, answer, kind, &showsKind](Kit::MsgBox& box) {
            boxes << box.windowTitle() + u'|' + box.textLabel->text();
            const int extent = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
            // A box does not tell which icon it was given, so the pixels are compared: the
            // standard icon is drawn by the box's own style at the same size. A different style or
            // extent would make equal icons differ.
            showsKind = box.iconLabel->pixmap().toImage()
                == box.style()->standardIcon(kind, nullptr, &box).pixmap(extent, extent).toImage();
            return answer;
        });
    }
    // The texts come in the order of the rows, so comparing the result with a list also checks the
    // sorting. With selectedOnly, rows that are not selected are left out without leaving a gap.
    static QStringList texts(const QListWidget* list, bool selectedOnly = false)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) {
            if (!selectedOnly || list->item(i)->isSelected())
                out << list->item(i)->text();
        }
        return out;
    }

    // Removes itself with all its content when the Device is destroyed, so the device and medium
    // folders need no cleaning up in tearDown.
    QTemporaryDir m_dir;
    QString m_projects;
    QString m_medium;
    // Lives from setUp to tearDown only; the tests may use it freely in between.
    std::unique_ptr<TransferFileFrame> frame;
    // One "title|text" entry for each box answered by the hook of setUp or answerBoxes. Loops
    // clear it before each round, since it would otherwise grow over the rounds.
    QStringList boxes;
    QStringList results;
};

// m_services is a member of the derived class and is destroyed before the Device base that holds
// the frame. The frame was given its address, so tearDown has to drop the frame explicitly and not
// leave it to the destructors.
class Screen : public testing::Test, public Device {
protected:
    void SetUp() override { setUp(&m_services); }
    void TearDown() override { tearDown(); }
    // Not connected: requests and beeps go nowhere.
    Tqn::Ipc::ServiceProxies m_services;
};

// A link that is only held: the sending goes through the channel.
class HeldLink : public Kit::BluetoothLink {
public:
    std::vector<std::string> scan() override { return {}; }
    bool connect(const std::string&, const std::string&) override { return false; }
    // No socket to hand out. A sending that tried to use the link itself instead of the channel
    // would get nowhere with it.
    int takeSocket() override { return -1; }
    std::string connectedDevice() const override { return "Phone"; }
};

// Takes records at once, or (busy) keeps the first one for ever.
class MemoryChannel : public FieldTransfer::BluetoothChannel {
public:
    // The records go to a list owned by the test, because the frame releases the channel at the
    // end of a run and the test still wants to read them. The list must outlive the channel.
    MemoryChannel(QList<QByteArray>& records, bool busy)
        : m_records(records)
        , m_busy(busy)
    {
    }
    bool queueData(const QByteArray& record) override
    {
        // A busy channel accepts a record only while the list is empty. The first call returns
        // true, each later one false, and holdsData stays true from then on, so a sender waiting
        // for the record to leave waits until it is stopped.
        if (m_busy && !m_records.isEmpty())
            return false;
        m_records << record;
        return true;
    }
    // A channel that is not busy reports nothing held even right after queueData, as if the record
    // had left at once.
    bool holdsData() const override { return m_busy && !m_records.isEmpty(); }
    bool isOpen() const override { return true; }

private:
    QList<QByteArray>& m_records;
    bool m_busy;
};

TEST(ScreenServices, InitWithoutTheServiceBundleThrows)
{
    // Built without setServices, and without the Device fixture, as the exception is expected
    // before the screen needs a folder.
    TransferFileFrame frame;
    try {
        frame.init();
        // Not fatal, so the check after the try block still runs and shows whether the failed init
        // left the page active.
        ADD_FAILURE() << "no exception";
    }
    catch (const Ulv::IllegalStateException& e) {
        EXPECT_STREQ(e.what(), "TransferFileFrame::init");
    }
    EXPECT_FALSE(frame.isActive());
}

// B lies in both folders and must appear twice, while the project Job, also in both, appears once.
// "job" differs only in case and counts as a project of its own, which needs a file system that
// tells the two apart.
TEST_F(Screen, ListsEachProjectOnceAndTheFilesOfBothFolders)
{
    store(QStringLiteral("new/Job/B.tqn8"));
    store(QStringLiteral("inTransfer/Job/A.tqn8"));
    store(QStringLiteral("inTransfer/Job/B.tqn8"));
    store(QStringLiteral("new/job/C.tqn8"));
    frame->init();
    EXPECT_EQ(texts(frame->projectList), QStringList({ QStringLiteral("Job"), QStringLiteral("job") }));
    // Without a selected project there are no files to choose from, so the button is off until the
    // next step selects one.
    EXPECT_FALSE(frame->fileSelectNewButton->isEnabled());
    frame->projectList->item(0)->setSelected(true);
    EXPECT_EQ(texts(frame->fileList), QStringList({ QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("B") }));
    EXPECT_TRUE(frame->fileSelectNewButton->isEnabled());
    EXPECT_FALSE(frame->transferButton->isEnabled());
    // Only B from the folder new gets selected. A and the other B were transferred before and stay
    // unselected.
    frame->fileSelectNewButton->click();
    ASSERT_EQ(texts(frame->fileList, true), QStringList { QStringLiteral("B") });
    // Two rows read "B", so the text cannot tell which was picked. The path kept under
    // Qt::UserRole can: row 1, the first B after A, is the one from new.
    EXPECT_TRUE(frame->fileList->item(1)->data(Qt::UserRole).toString().contains(QStringLiteral("/new/Job/")));
    EXPECT_TRUE(frame->transferButton->isEnabled());
}

// Uses a plain frame, as the fixture overrides showResult and the default is what is under test
// here.
TEST(ScreenResult, TheEndMessageIsAnInformationBoxWithOneOk)
{
    TransferFileFrame frame;
    KitTest::BoxRecorder boxes([](Kit::MsgBox&) { return int(Kit::MsgBox::Ok); });
    frame.showResult(QStringLiteral("Transfer Complete"));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("Transfer"));
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Transfer Complete"));
    EXPECT_EQ(boxes.boxes[0].buttons, QStringList { QStringLiteral("Ok") });
}

TEST_F(Screen, TransferRunsOnTheChosenMediumAndNothingIsNewAfterwards)
{
    store(QStringLiteral("new/Job/A.tqn8"));
    store(QStringLiteral("new/Job/B.tqn8"));
    // init selects the project named here by itself, which is why this test never touches the
    // project list. The setting has to be written before init.
    QSettings().setValue(QStringLiteral("LastUsedProject"), QStringLiteral("Job"));
    frame->init();
    frame->fileSelectAllButton->click();
    // The whole run happens inside click, which returns after the end message. The results can
    // therefore be checked on the next line without waiting.
    frame->transferButton->click();
    EXPECT_EQ(results, QStringList { QStringLiteral("Transfer Complete") });
    // A run copies each file to Tracelon/<project> on the medium and moves the device's own file
    // from new to inTransfer. One file is checked for each half of that.
    EXPECT_TRUE(QFileInfo::exists(m_medium + QStringLiteral("/Tracelon/Job/A.tqn8")));
    EXPECT_TRUE(QFileInfo::exists(m_projects + QStringLiteral("/inTransfer/Job/B.tqn8")));
    // After the move nothing is left below new, so the button selects no row although both files
    // are still listed.
    frame->fileSelectNewButton->click();
    EXPECT_TRUE(texts(frame->fileList, true).isEmpty());
    EXPECT_EQ(texts(frame->fileList), QStringList({ QStringLiteral("A"), QStringLiteral("B") }));
    EXPECT_EQ(frame->closeButton->text(), QStringLiteral("Close"));
    // Without the device host there is no calibration to name.
    auto project = TqnSD::MsrDataProject::load(m_medium + QStringLiteral("/Tracelon/Job/Job.tqnp"));
    ASSERT_TRUE(project) << project.message().toStdString();
    EXPECT_TRUE(QString::fromUtf16((*project)->machineSerialNr()).isEmpty());
}

// The report switched on for a measurement that holds nothing to draw: no report, and the end
// message names the file and why instead of "Transfer Complete".
TEST_F(Screen, AFileWithoutAReportIsNamedInTheEndMessage)
{
    Tqn::PdfTemplate tmpl;
    Tqn::PdfTemplateXml reader;
    ASSERT_TRUE(reader.importFile(QString::fromStdString((TqnTest::sourceRoot()
                                      / "workshop/publish/templates/"
                                        "MeasurementTemplateInfoBottomAllPages.xml")
                                                             .string()),
        tmpl));
    // The template goes to pdfDef as Standard.pdfTmpl, and the setting names it without folder and
    // extension. The two names must match, or the run would have no template and the test would
    // check another case.
    QDir().mkpath(m_projects + QStringLiteral("/pdfDef"));
    QString error;
    ASSERT_TRUE(tmpl.storeFile(m_projects + QStringLiteral("/pdfDef/Standard.pdfTmpl"), &error)) << error.toStdString();
    QSettings settings;
    settings.setValue(QLatin1String(Tqn::FieldAppKeys::kPdfDefinitions), QStringLiteral("Standard"));
    settings.setValue(QStringLiteral("ExportReport"), true);
    // The measurement that pickAll stores has no layers, which is exactly the "nothing to draw"
    // that the message must report.
    pickAll(QStringLiteral("new/Job/A.tqn8"));
    frame->transferButton->click();
    EXPECT_EQ(results,
        QStringList { QStringLiteral(
            "Transfer finished, but these files have no report:\nJob/A: the measurement holds nothing to draw.") });
    // A missing report does not hold the file back: there is no PDF on the medium, but the
    // measurement was copied.
    EXPECT_FALSE(QFileInfo::exists(m_medium + QStringLiteral("/Tracelon/Job/A.pdf")));
    EXPECT_TRUE(QFileInfo::exists(m_medium + QStringLiteral("/Tracelon/Job/A.tqn8")));
}

// A report that cannot be written (a folder in its place on the medium), answered Continue: the
// file is neither copied nor moved, and the end message names it instead of "Transfer Complete".
TEST_F(Screen, AFileKeptOffTheMediumIsNamedInTheEndMessageAndStaysNew)
{
    Tqn::PdfTemplate tmpl;
    Tqn::PdfTemplateXml reader;
    ASSERT_TRUE(reader.importFile(QString::fromStdString((TqnTest::sourceRoot()
                                      / "workshop/publish/templates/"
                                        "MeasurementTemplateInfoBottomAllPages.xml")
                                                             .string()),
        tmpl));
    QDir().mkpath(m_projects + QStringLiteral("/pdfDef"));
    QString error;
    ASSERT_TRUE(tmpl.storeFile(m_projects + QStringLiteral("/pdfDef/Standard.pdfTmpl"), &error)) << error.toStdString();
    QSettings settings;
    settings.setValue(QLatin1String(Tqn::FieldAppKeys::kPdfDefinitions), QStringLiteral("Standard"));
    settings.setValue(QStringLiteral("ExportReport"), true);
    // A measured outline: its report has a drawing.
    TqnSD::MsrDataModel model(u"SN", 0, false);
    TqnSD::MsrLayer* layer = model.layers().addLayer(u"Top");
    layer->setPlaneMode(5);
    auto* poly = new TqnSD::MsrPoly();
    layer->append(poly);
    // The contour has to be set before the loop, which adds its lines through poly->contour().
    poly->setContour(new Ulv::Contour());
    const Ulv::Vec3 corners[] = { { 0, 0, 0 }, { 1200, 0, 0 }, { 1200, 600, 0 }, { 0, 600, 0 } };
    // Each corner is added as a point and as the start of a line to the next corner. The modulo
    // closes the outline: for i = 3 the end is corner (3 + 1) % 4 = 0, so the fourth line runs
    // from (0, 600) back to (0, 0).
    for (int i = 0; i < 4; ++i) {
        poly->append(corners[i], -1);
        poly->contour()->appendElement(Ulv::Elem_Line(corners[i], corners[(i + 1) % 4]));
    }
    ASSERT_TRUE(QDir().mkpath(m_projects + QStringLiteral("/new/Job")));
    ASSERT_TRUE(TqnSD::storeMsrDataModel(model, m_projects + QStringLiteral("/new/Job/A.tqn8")));
    // A folder called A.pdf stands where the report would be written. Unlike a file it cannot
    // simply be overwritten, so writing the report fails in a repeatable way.
    ASSERT_TRUE(QDir().mkpath(m_medium + QStringLiteral("/Tracelon/Job/A.pdf")));
    frame->init();
    frame->projectList->item(0)->setSelected(true);
    frame->fileSelectAllButton->click();
    frame->transferButton->click();
    // The box and the end say why: the folder in the way.
    EXPECT_EQ(boxes,
        QStringList {
            QStringLiteral("Unable to generate PDF file|Unable to generate PDF file for:\nProject: Job\nFile: "
                           "A\n\na folder of that name is in the way.") });
    EXPECT_EQ(results,
        QStringList { QStringLiteral("Transfer finished with problems\n\nThese files were not transferred:\nJob/A: "
                                     "its PDF report cannot be written: a folder of that name is in the way.") });
    // Stays readable after the run, so the outcome is known without parsing the end message.
    EXPECT_TRUE(frame->lastRunHadProblems());
    EXPECT_FALSE(QFileInfo(m_medium + QStringLiteral("/Tracelon/Job/A.tqn8")).exists());
    EXPECT_TRUE(QFileInfo::exists(m_projects + QStringLiteral("/new/Job/A.tqn8")));
    // The screen lists it as new still.
    frame->fileSelectNewButton->click();
    EXPECT_EQ(texts(frame->fileList, true), QStringList { QStringLiteral("A") });

    // The screen's own end box of such a run warns; a run without problems informs.
    struct Shown {
        QString title;
        QString text;
        bool warning = false;
        bool information = false;
    };
    std::vector<Shown> shown;
    // Replaces the recording hook for the rest of the test, so boxes gets no further entries. Both
    // kinds are looked at for each box, which shows a wrong icon as well as a missing one.
    Kit::MsgBox::setExecHook([&shown](Kit::MsgBox& box) {
        const int extent = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
        const auto showsKind = [&](QStyle::StandardPixmap kind) {
            return box.iconLabel->pixmap().toImage()
                == box.style()->standardIcon(kind, nullptr, &box).pixmap(extent, extent).toImage();
        };
        shown.push_back({ box.windowTitle(), box.textLabel->text(), showsKind(QStyle::SP_MessageBoxWarning),
            showsKind(QStyle::SP_MessageBoxInformation) });
        return int(Kit::MsgBox::Ok);
    });
    // The blocked round has to come first. It leaves the file in new, so the second round can
    // transfer it once the folder is gone; after a successful round the file would have been
    // moved.
    for (const bool blocked : { true, false }) {
        if (!blocked) {
            ASSERT_TRUE(QDir(m_medium + QStringLiteral("/Tracelon/Job/A.pdf")).removeRecursively());
        }
        shown.clear();
        // This frame keeps its own showResult, which opens a real box that the hook above catches.
        // The fixture's frame would only write to results.
        TransferFileFrame own;
        own.chooseMedium = [this] { return std::optional<QString>(m_medium); };
        own.setServices(&m_services);
        own.init();
        own.projectList->item(0)->setSelected(true);
        own.fileSelectAllButton->click();
        own.transferButton->click();
        ASSERT_FALSE(shown.empty()) << blocked;
        // In the blocked round the box about the report comes before the end box, so only the last
        // entry is the end of the run.
        const Shown& end = shown.back();
        EXPECT_EQ(end.title, QStringLiteral("Transfer")) << blocked;
        EXPECT_EQ(end.text.startsWith(QStringLiteral("Transfer finished with problems")), blocked)
            << end.text.toStdString();
        EXPECT_EQ(end.warning, blocked) << end.text.toStdString();
        EXPECT_EQ(end.information, !blocked) << end.text.toStdString();
        EXPECT_EQ(own.lastRunHadProblems(), blocked);
    }
    // The folder was removed before the second round, so what exists under this name now is the
    // report written by that round.
    EXPECT_TRUE(QFileInfo::exists(m_medium + QStringLiteral("/Tracelon/Job/A.pdf")));
}

// The cleared settings name no text profile, so switching the text output on is enough to bring up
// the question.
TEST_F(Screen, TextOutputWithoutAProfileIsAskedBeforeTheMedium)
{
    QSettings settings;
    settings.setValue(QStringLiteral("ExportMeasurement"), true);
    settings.setValue(QStringLiteral("ExportDxf"), false);
    settings.setValue(QStringLiteral("ExportTxt"), true);
    int media = 0;
    frame->chooseMedium = [this, &media] {
        ++media;
        return std::optional<QString>(m_medium);
    };
    // No comes first because media counts over both rounds: it must be 0 after No and 1 after Yes.
    // No also leaves the file in new for the second round.
    for (const bool yes : { false, true }) {
        pickAll(QStringLiteral("new/Job/A.tqn8"));
        boxes.clear();
        results.clear();
        bool warning = false;
        answerBoxes(yes ? Kit::MsgBox::Yes : Kit::MsgBox::No, QStyle::SP_MessageBoxWarning, warning);
        frame->transferButton->click();
        EXPECT_EQ(boxes,
            QStringList { QStringLiteral(
                "No Profile|No text output profile selected or\nprofile file does not exist\n\nContinue anyway?") })
            << yes;
        EXPECT_TRUE(warning) << yes;
        EXPECT_EQ(media, yes ? 1 : 0) << "No never asks for a medium";
        // No stops before a run has begun, so there is no end message at all, not even "Transfer
        // Aborted."
        EXPECT_EQ(results, yes ? QStringList { QStringLiteral("Transfer Complete") } : QStringList()) << yes;
        EXPECT_EQ(QFileInfo::exists(m_medium + QStringLiteral("/Tracelon/Job/A.tqn8")), yes);
        // Yes transfers the measurement but still writes no text file, as there is no profile to
        // write it by.
        EXPECT_FALSE(QFileInfo::exists(m_medium + QStringLiteral("/Tracelon/Job/A.txt"))) << yes;
    }
}

// Only the DXF output for the sketch is switched on, with no configuration in the temporary device
// folders. In contrast to No at the missing text profile, No here does end with the "Transfer
// Aborted." message.
TEST_F(Screen, AnIntermacConfigurationThatDoesNotLoadIsAskedInAnErrorBox)
{
    QSettings settings;
    settings.setValue(QStringLiteral("ExportSketch"), true);
    settings.setValue(QStringLiteral("ExportCamDxfSketch"), true);
    pickAll(QStringLiteral("new/Job/A.tqn8"));
    bool error = false;
    answerBoxes(Kit::MsgBox::No, QStyle::SP_MessageBoxCritical, error);
    frame->transferButton->click();
    EXPECT_EQ(boxes,
        QStringList { QStringLiteral("Intermac DXF Configuration|Could not load the Intermac DXF Configuration "
                                     "file.\nContinue export without the Intermac DXF files?") });
    EXPECT_TRUE(error);
    EXPECT_EQ(results, QStringList { QStringLiteral("Transfer Aborted.") });
}

TEST_F(Screen, CancelAndALostDiskAbortTheRun)
{
    // Both rounds can use the same file because an aborted run moves nothing. Round 0 taps Cancel,
    // round 1 loses the disk.
    for (int round = 0; round < 2; ++round) {
        pickAll(QStringLiteral("new/Job/A.tqn8"));
        boxes.clear();
        results.clear();
        // Delivered by the run's own event processing, as device events and taps are.
        if (round == 0)
            QTimer::singleShot(0, frame->closeButton, &QPushButton::click);
        else
            QTimer::singleShot(0, frame.get(), [this] { frame->diskMounted(false); });
        frame->transferButton->click();
        EXPECT_EQ(results, QStringList { QStringLiteral("Transfer Aborted.") }) << round;
        // Cancel is the user's own choice and needs no explanation, so only the lost disk brings
        // up a box before the end message.
        EXPECT_EQ(boxes,
            round == 0 ? QStringList()
                       : QStringList { QStringLiteral("Transfer Aborted|The transfer was prematurely aborted") });
        EXPECT_TRUE(QFileInfo::exists(m_projects + QStringLiteral("/new/Job/A.tqn8"))) << "nothing moved";
        EXPECT_TRUE(frame->isActive()) << "Cancel during a run does not close the page";
    }
}

TEST_F(Screen, AShareEventAbortsTheRunUnlessItSaysMounted)
{
    struct Row {
        uchar state;
        const char* result;
        bool warned;
    };
    // State 3 lets the run finish and state 1 aborts it with a warning. The first row moves the
    // file to inTransfer, so pickAll has to store a new one for the second.
    for (const Row& row : { Row { 3, "Transfer Complete", false }, Row { 1, "Transfer Aborted.", true } }) {
        pickAll(QStringLiteral("new/Job/A.tqn8"));
        boxes.clear();
        results.clear();
        QTimer::singleShot(
            0, frame.get(), [this, row] { frame->netMntEvent(QStringLiteral("Office"), row.state, 0, 0); });
        frame->transferButton->click();
        EXPECT_EQ(results, QStringList { QString::fromLatin1(row.result) }) << int(row.state);
        EXPECT_EQ(!boxes.isEmpty(), row.warned) << int(row.state);
    }
}

TEST_F(Screen, TheEndOfARunSendsTheBluetoothFolderOnlyWithLinkAndChannel)
{
    struct Row {
        bool link;
        bool channel;
        bool sent;
    };
    // The row with both parts is the only one that sends. Each of the others leaves out one part,
    // so neither the link nor the channel alone can be enough.
    for (const Row& row : { Row { true, true, true }, Row { false, true, false }, Row { true, false, false } }) {
        store(QStringLiteral("new/Job/A.tqn8"));
        // Files waiting for Bluetooth have a folder tree of their own below the device folder,
        // apart from the project files of the run.
        store(QStringLiteral("bluetooth/Tracelon/Job/A.tqn8"));
        frame->init();
        frame->projectList->item(0)->setSelected(true);
        frame->fileSelectAllButton->click();
        // Declared outside the channel and read after the run, when the frame has already released
        // the channel.
        QList<QByteArray> records;
        frame->setBluetoothChannel(row.link ? std::make_shared<HeldLink>() : nullptr,
            row.channel ? std::make_unique<MemoryChannel>(records, false) : nullptr);
        results.clear();
        frame->transferButton->click();
        EXPECT_EQ(results, QStringList { QStringLiteral("Transfer Complete") });
        const QString sentFile = m_projects + QStringLiteral("/bluetooth/Tracelon/Job/A.tqn8");
        // A sent file is deleted from the Bluetooth folder, one that was not sent stays for a
        // later run.
        EXPECT_EQ(QFileInfo::exists(sentFile), !row.sent) << row.link << row.channel;
        ASSERT_EQ(records.size(), row.sent ? 1 : 0);
        if (row.sent) {
            // The record starts with "file", then the length of the name in four bytes, high byte
            // first, then the name and "data". "Job/A.tqn8" has 10 characters, hence 0x0a, and the
            // start is 4 + 4 + 10 + 4 = 22 bytes. The size must be given because the literal
            // contains zero bytes, at the first of which QByteArray would otherwise stop.
            EXPECT_TRUE(records[0].startsWith(QByteArray("file\0\0\0\x0aJob/A.tqn8data", 22)));
        }
        EXPECT_FALSE(frame->hasBluetoothChannel()) << "released at the end of every run";
        EXPECT_EQ(frame->bluetoothLink(), nullptr);
        EXPECT_TRUE(frame->fileList->isEnabled());
        // Back to "new" for the next row.
        QFile::remove(m_projects + QStringLiteral("/inTransfer/Job/A.tqn8"));
    }
}

TEST_F(Screen, CancelOrALinkErrorDuringTheBluetoothSendingKeepThePageAndTheFiles)
{
    // Both stop the sending while it waits for a record that never leaves; the link error comes
    // while the sending still uses the channel.
    for (const bool linkError : { false, true }) {
        store(QStringLiteral("new/Job/A.tqn8"));
        // Two files wait, so a sending that went on after the stop would show up as a missing file
        // or as a second record.
        store(QStringLiteral("bluetooth/Tracelon/a.tqn8"));
        store(QStringLiteral("bluetooth/Tracelon/b.tqn8"));
        frame->init();
        frame->projectList->item(0)->setSelected(true);
        frame->fileSelectAllButton->click();
        QList<QByteArray> records;
        frame->setBluetoothChannel(std::make_shared<HeldLink>(), std::make_unique<MemoryChannel>(records, true));
        QTimer tap;
        bool tapped = false;
        // The timer fires again and again while events are processed. The file list is enabled
        // until the screen is locked for its work, so earlier ticks do nothing, and tapped makes
        // sure that the stop is given only once.
        QObject::connect(&tap, &QTimer::timeout, frame.get(), [&] {
            if (tapped || frame->fileList->isEnabled())
                return;
            tapped = true;
            EXPECT_EQ(frame->closeButton->text(), QStringLiteral("Cancel"));
            if (linkError)
                frame->bluetoothReadWriteError();
            else
                frame->closeButton->click();
        });
        tap.start(0);
        frame->transferButton->click();
        // The handler refers to variables of this round, so it must not fire any more once the
        // round is over.
        tap.stop();
        EXPECT_TRUE(tapped) << linkError;
        // One record was taken and the channel still holds it. As it never left, neither of the
        // two files may be deleted.
        EXPECT_EQ(records.size(), 1) << linkError;
        EXPECT_TRUE(QFileInfo::exists(m_projects + QStringLiteral("/bluetooth/Tracelon/a.tqn8"))) << linkError;
        EXPECT_TRUE(QFileInfo::exists(m_projects + QStringLiteral("/bluetooth/Tracelon/b.tqn8"))) << linkError;
        EXPECT_TRUE(frame->isActive()) << linkError;
        EXPECT_FALSE(frame->isTransferring()) << linkError;
        EXPECT_FALSE(frame->hasBluetoothChannel()) << linkError;
        EXPECT_EQ(frame->closeButton->text(), QStringLiteral("Close")) << linkError;
        QFile::remove(m_projects + QStringLiteral("/inTransfer/Job/A.tqn8"));
    }
}

// Here the error comes while no run is going on, so the frame has to drop both parts directly and
// not through the end of a sending.
TEST_F(Screen, ALinkErrorDropsTheChannelAndTheLink)
{
    frame->init();
    QList<QByteArray> records;
    frame->setBluetoothChannel(std::make_shared<HeldLink>(), std::make_unique<MemoryChannel>(records, false));
    ASSERT_TRUE(frame->hasBluetoothChannel());
    frame->bluetoothReadWriteError();
    EXPECT_FALSE(frame->hasBluetoothChannel());
    EXPECT_EQ(frame->bluetoothLink(), nullptr);
    EXPECT_FALSE(frame->isTransferring());
}

// The screen on a connected recording host: the confirm beeps it posts and the calibration it
// asks for.
class Connected : public ClientTest::ChannelFixture, public Device {
protected:
    // The answers and the recording are set up before the host accepts, so no request finds the
    // host unprepared. The frame is built last, with proxies that are already connected.
    void SetUp() override
    {
        ClientTest::ChannelFixture::SetUp();
        m_host = std::make_unique<ClientTest::RecordingHost>(ClientTest::fastOptions());
        // confirmBeeps also relies on this answer: its closing request needs a reply from the
        // host, whatever the value.
        m_host->setAnswer(EncoderMsg::IsConnected, Tqn::Ipc::encodeValues(false));
        m_host->setAnswer(SettingsMsg::EuDateFormat, Tqn::Ipc::encodeValues(true));
        setCalibration(u"TQ-1");
        m_host->recordAll();
        m_host->accept([&] { Tqn::Ipc::buildServiceProxies(*m_proxies, ClientTest::fastOptions()); });
        setUp(m_proxies.get());
    }
    // Takes things down in the reverse order: the frame that uses the proxies, the proxies that
    // talk to the host, then the host.
    void TearDown() override
    {
        tearDown();
        m_proxies.reset();
        m_host.reset();
        ClientTest::ChannelFixture::TearDown();
    }
    // May be called again at any time before a run: the new answer takes the place of the one from
    // SetUp.
    void setCalibration(const char16_t* serial)
    {
        TqnSD::MsrCalib calibration;
        calibration.setSerialNr(serial);
        m_host->setAnswer(EncoderMsg::Calibration,
            Tqn::Ipc::PayloadWriter().writeBool(true).writeByteArray(calibration.toBytes()).take());
    }
    // The confirm beeps so far, once the expected number arrived and a request after them was
    // answered, so that one more would have been seen.
    std::size_t confirmBeeps(std::size_t expected)
    {
        // The wait accepts more beeps than expected, so that the caller's comparison reports the
        // surplus. With 0 expected it ends at once, and only the request that follows gives a
        // wrong beep the time to arrive.
        EXPECT_TRUE(TqnTest::waitUntil([&] { return m_host->count(SoundMsg::ConfirmBeep) >= expected; }, 10s));
        (void)Tqn::Ipc::requestBool(EncoderMsg::IsConnected);
        return m_host->count(SoundMsg::ConfirmBeep);
    }
    std::unique_ptr<ClientTest::RecordingHost> m_host;
    // Created empty with the fixture and filled in SetUp, where the host has to accept the
    // connection while the proxies are being built.
    std::unique_ptr<Tqn::Ipc::ServiceProxies> m_proxies = std::make_unique<Tqn::Ipc::ServiceProxies>();
};

TEST_F(Connected, MediumEventsAndTheEndOfARunGiveTheConfirmBeepWhileThePageShows)
{
    store(QStringLiteral("new/Job/A.tqn8"));
    // Not shown yet: ignored.
    frame->diskMounted(false);
    EXPECT_EQ(confirmBeeps(0), 0u);
    frame->init();
    struct Row {
        std::function<void()> event;
        std::size_t beeps;
    };
    // The numbers are running totals, not beeps per event: a mounted disk gives 1, an unmounted
    // one 2, a share in state 3 adds nothing, and a share in state 1 makes 3. The end of the run
    // below is the fourth.
    const std::vector<Row> rows = {
        { [this] { frame->diskMounted(true); }, 1 },
        { [this] { frame->diskMounted(false); }, 2 },
        { [this] { frame->netMntEvent(QStringLiteral("Office"), 3, 0, 0); }, 2 },
        { [this] { frame->netMntEvent(QStringLiteral("Office"), 1, 0, 0); }, 3 },
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].event();
        EXPECT_EQ(confirmBeeps(rows[i].beeps), rows[i].beeps) << i;
    }
    EXPECT_TRUE(boxes.isEmpty()) << "no warning without a run";
    frame->projectList->item(0)->setSelected(true);
    frame->fileSelectAllButton->click();
    frame->transferButton->click();
    EXPECT_EQ(results, QStringList { QStringLiteral("Transfer Complete") });
    EXPECT_EQ(confirmBeeps(4), 4u);
    // Outside a run this button closes the page, so the disk event after it is ignored again and
    // the total stays at 4.
    frame->closeButton->click();
    frame->diskMounted(true);
    EXPECT_EQ(confirmBeeps(4), 4u);
}

TEST_F(Connected, TheProjectFileNamesTheArmOfTheActiveCalibration)
{
    // The spaces around the number must not reach the project file, which is expected to hold
    // "TQ-77".
    setCalibration(u" TQ-77 ");
    pickAll(QStringLiteral("new/Job/A.tqn8"));
    frame->transferButton->click();
    ASSERT_EQ(results, QStringList { QStringLiteral("Transfer Complete") });
    auto project = TqnSD::MsrDataProject::load(m_medium + QStringLiteral("/Tracelon/Job/Job.tqnp"));
    ASSERT_TRUE(project) << project.message().toStdString();
    EXPECT_EQ(QString::fromUtf16((*project)->machineSerialNr()), QStringLiteral("TQ-77"));
    EXPECT_EQ(std::u16string_view((*project)->softwareVersion()), TqnSD::SoftwareVersion);
}

// The dates of a run's outputs as the device is set: the report's header and Date rows (read by
// poppler) and the text output's measured date, on a device set to US dates (as it comes) and on
// one set to European dates. The measurement was saved on 2 January 2027, so a day and a month
// taken for each other show.
struct DateRow {
    // Also used as the last part of the test name, so it has to be unique and made of letters,
    // digits and underscores.
    const char* name;
    bool european;
    const char* date;
};

// gtest finds this function through the namespace of DateRow, so it must stay in the same one.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const DateRow& row, std::ostream* os)
{
    *os << row.name;
}

class ConnectedDates : public Connected, public testing::WithParamInterface<DateRow> {
protected:
    // A plain outline, as the field program saves one, dated as saved.
    void storeOutline(const QString& relative, const QDateTime& saved)
    {
        const QString path = QDir(m_projects).filePath(relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        TqnSD::MsrDataModel model(u"SN", 0, false);
        model.setProject(u"Job");
        model.setName(u"A");
        TqnSD::MsrLayer* layer = model.layers().addLayer(u"Top");
        layer->setPlaneMode(5);
        auto* poly = new TqnSD::MsrPoly();
        layer->append(poly);
        const Ulv::Vec3 corners[] = { { 0, 0, 0 }, { 1200, 0, 0 }, { 1200, 600, 0 }, { 0, 600, 0 } };
        poly->setContour(new Ulv::Contour());
        for (int i = 0; i < 4; ++i) {
            poly->append(corners[i], -1);
            poly->contour()->appendElement(Ulv::Elem_Line(corners[i], corners[(i + 1) % 4]));
        }
        ASSERT_TRUE(TqnSD::storeMsrDataModel(model, path));
        // The time is set after storing, since writing the file would set it to now. setFileTime
        // needs an open file, and ReadWrite opens it without cutting off its content, which
        // WriteOnly alone would do.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(saved, QFileDevice::FileModificationTime));
    }
    // The device as it comes: the standard report template, and a text profile that writes the
    // date measured.
    void installOutputs()
    {
        const QString pdfDef = QDir(m_projects).filePath(QStringLiteral("pdfDef"));
        ASSERT_TRUE(QDir().mkpath(pdfDef));
        Tqn::PdfTemplate tmpl;
        Tqn::PdfTemplateXml reader;
        const std::filesystem::path source
            = TqnTest::sourceRoot() / "workshop/publish/templates/MeasurementTemplateInfoBottomAllPages.xml";
        ASSERT_TRUE(reader.importFile(QString::fromStdString(source.string()), tmpl));
        QString error;
        ASSERT_TRUE(tmpl.storeFile(QDir(pdfDef).filePath(QStringLiteral("Standard.pdfTmpl")), &error))
            << error.toStdString();
        FieldTransfer::TxtOutProfile profile;
        // The profile consists of this one code in its header, so the text file should hold the
        // date and nothing else, which the test compares as a whole.
        profile.setCode(FieldTransfer::TxtOutProfile::Header, u"#D");
        ASSERT_TRUE(FieldTransfer::TxtOutProfile::storeFile(
            profile, FieldCore::profilesDir(true).filePath(QStringLiteral("Dates.txtpro8"))));
        QSettings settings;
        // Template and profile are both chosen by file name without extension: "Standard" for
        // Standard.pdfTmpl and "Dates" for Dates.txtpro8.
        settings.setValue(QLatin1String(Tqn::FieldAppKeys::kPdfDefinitions), QStringLiteral("Standard"));
        settings.setValue(QStringLiteral("TextOutProfile"), QStringLiteral("Dates"));
        for (const char* key : { "ExportMeasurement", "ExportTxt", "ExportReport", "ExportPdf" })
            settings.setValue(QLatin1String(key), true);
        settings.setValue(QStringLiteral("ExportDxf"), false);
    }
};

TEST_P(ConnectedDates, EveryOutputWritesTheDateAsTheDeviceIsSet)
{
    const DateRow& row = GetParam();
    // Replaces the answer from SetUp, and does so before init, so the screen cannot have picked up
    // the other format.
    m_host->setAnswer(SettingsMsg::EuDateFormat, Tqn::Ipc::encodeValues(row.european));
    // An ASSERT inside a helper ends only the helper. This wrapper stops the test as well, so it
    // does not go on with half the setup.
    ASSERT_NO_FATAL_FAILURE(installOutputs());
    ASSERT_NO_FATAL_FAILURE(
        storeOutline(QStringLiteral("new/Job/A.tqn8"), QDateTime(QDate(2027, 1, 2), QTime(10, 30))));
    frame->init();
    frame->projectList->item(0)->setSelected(true);
    frame->fileSelectAllButton->click();
    frame->transferButton->click();
    // A box shown during the run usually tells why it failed, so the collected boxes are added to
    // the failure text.
    ASSERT_EQ(results, QStringList { QStringLiteral("Transfer Complete") }) << boxes.join(u'\n').toStdString();

    const QString pdf = m_medium + QStringLiteral("/Tracelon/Job/A.pdf");
    // The "-" sends the text to standard output, where runChecker collects it. -layout keeps a
    // label and its value on one line, which the search for the Date row depends on.
    const TqnTest::CheckerResult text = TqnTest::runChecker({ "pdftotext", "-layout", pdf.toStdString(), "-" });
    ASSERT_EQ(text.exitCode, 0) << text.output;
    const QString page = QString::fromStdString(text.output);
    QStringList dates;
    // Accepts both separators on purpose. A date in the wrong format is then found and fails the
    // comparison, where a pattern for the expected format alone would just miss it.
    static const QRegularExpression kDate(QStringLiteral("\\b\\d\\d[-/]\\d\\d[-/]\\d{4}\\b"));
    for (const QRegularExpressionMatch& m : kDate.globalMatch(page))
        dates << m.captured();
    // The header's date and the Date row of the information below the drawing.
    ASSERT_GE(dates.size(), 2) << text.output;
    // Every date found must be the expected one, not just the first two. With two matches on the
    // US row both sides read "01/02/2027 01/02/2027".
    EXPECT_EQ(
        dates.join(u' ').toStdString(), QStringList(dates.size(), QLatin1String(row.date)).join(u' ').toStdString())
        << text.output;
    // Takes the word that follows the label, so the row itself is checked even if the header's
    // date is right.
    static const QRegularExpression kDateRow(QStringLiteral("Date\\s+(\\S+)"));
    const QRegularExpressionMatch dateRow = kDateRow.match(page);
    ASSERT_TRUE(dateRow.hasMatch()) << text.output;
    EXPECT_EQ(dateRow.captured(1).toStdString(), row.date);

    QFile txt(m_medium + QStringLiteral("/Tracelon/Job/A.txt"));
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    // Trimmed because the output may end its line; what remains must be the date alone.
    EXPECT_EQ(QString::fromUtf8(txt.readAll()).trimmed().toStdString(), row.date);
}

// 2 January gives 01/02/2027 with the month first and 02-01-2027 with the day first. The last
// argument names each test after its row instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Rows, ConnectedDates,
    testing::Values(
        DateRow { "UsDatesAsTheDeviceComes", false, "01/02/2027" }, DateRow { "EuropeanDates", true, "02-01-2027" }),
    [](const testing::TestParamInfo<DateRow>& row) { return std::string(row.param.name); });

} // namespace transfer_file_frame_test
} // namespace
