// The arm pulled out during a measuring run and plugged back, as a templater meets it: the real
// device host on the arm's device name, the simulated arm behind it ended and started again on
// that name. The page says "Connection Lost" at once and saves, a start while the arm is out
// says after a few seconds that the arm does not answer, and goes on with the index search and
// the remote's press once it is back. An index search skipped before the arm found its marks
// gives a page that says, at once and at the remote's press, that it takes no points. The door
// page, pulled while it measures, says "Connection Lost" at once too, keeps the job as the box is
// answered, and is then as after its Close: the next door page reads "Start" with every choice
// enabled, and a door with two hinges and a lock measured on it once the arm is back comes out as
// measured.
// With TQN_SCREENSHOT_DIR set, the screen is pictured where the templater reads what is said.

#include "shell/Tracelon8_3D.h"
#include "shell/tests/ArmWindowFixture.h"
#include "shell/tests/DoorSite.h"

#include "client/tests/RecordingHost.h"
#include "core/PageId.h"
#include "kit/IndexDlg.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "kit/tests/KitHostSupport.h"
#include "measuring/MsrDoorFrame.h"
#include "measuring/MsrDoorMsrWidget.h"
#include "modes/tests/arm/SurveySite.h"
#include "projects/NewFileFrame.h"

#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoint.h"
#include "measurement/MsrPoly.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"
#include "measurement/doors/DoorOpening.h"
#include "measurement/doors/LibDefs.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QGuiApplication>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {
namespace pulled_arm_test {
using namespace ClientTest::Messages;
using namespace std::chrono_literals;
using Ulv::Vec3;

// Where the arm stands at the press of the run before it is pulled, and after it is back.
const Vec3 kBefore { 600, -200, 100 };
const Vec3 kAfter { 900, 250, 160 };

// The screen as the templater sees it, when pictures are asked for.
void picture(const char* name)
{
    const QString folder = qEnvironmentVariable("TQN_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QCoreApplication::processEvents();
    QGuiApplication::primaryScreen()->grabWindow(0).save(
        folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

class PulledArm : public ShellTest::ArmWindowFixture {
protected:
    void SetUp() override
    {
        ShellTest::ArmWindowFixture::SetUp();
        Kit::MsgBox::setExecHook([this](Kit::MsgBox& box) {
            m_boxes.push_back(box.windowTitle() + QStringLiteral(": ") + box.textLabel->text());
            if (!qEnvironmentVariableIsEmpty("TQN_SCREENSHOT_DIR") && m_boxes.size() == 1) {
                box.show();
                (void)QTest::qWaitForWindowExposed(&box);
                picture(qPrintable(QStringLiteral("box-") + box.windowTitle().replace(u' ', u'-')));
                box.hide();
            }
            if (box.windowTitle() == QStringLiteral("Connection Lost"))
                return m_lostAnswer;
            if (box.windowTitle() == QStringLiteral("Door Modified"))
                return int(Kit::MsgBox::Yes);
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

    // The arm plugged in at the device name: it passes its marks at every reset (unless it never
    // finds them) and presses the remote once the test lets it, where it stands then.
    void plugIn(const Vec3& stand, const std::string& press, bool findsItsMarks = true)
    {
        const std::string script = file(press + ".script").string();
        std::ofstream(script) << (findsItsMarks ? "indexing 3\nstatus 5 0\nindex 3\n" : "status 5 0\n") << "await "
                              << file(press).string() << '\n'
                              << SurveySite::mm(stand) << "wait 20\nbutton 1\n";
        startArm(script);
    }
    // The same with a press at each place, the i-th once the test lets press + i go.
    void plugIn(const std::vector<Vec3>& stands, const std::string& press)
    {
        const std::string script = file(press + ".script").string();
        std::ofstream out(script);
        out << "indexing 3\nstatus 5 0\nindex 3\n";
        for (std::size_t i = 0; i < stands.size(); ++i)
            out << "await " << file(press + std::to_string(i)).string() << '\n'
                << SurveySite::mm(stands[i]) << "wait 20\nbutton 1\n";
        out.close();
        startArm(script);
    }
    void startArm(const std::string& script)
    {
        m_arm = std::make_unique<HostTest::Process>(std::vector<std::string> {
            HostTest::binary("armsim"), "--script", script, "--wait-host", "--link", device() });
        ASSERT_TRUE(TqnTest::waitUntil([&] { return std::filesystem::is_symlink(device()); }, 20s));
    }
    // The arm taken away: its process ends, and its name with it.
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
    // The new-file page's Start of a standard measurement of that name; the index search runs.
    void startStandard(const QString& name)
    {
        m_window->showPage(FieldCore::kNewFilePage, true);
        FieldProjects::NewFileFrame* frame = m_window->form().newFileFrame;
        const QList<QListWidgetItem*> job = frame->projectList->findItems(QStringLiteral("Job"), Qt::MatchExactly);
        ASSERT_EQ(job.size(), 1);
        frame->projectList->setCurrentItem(job[0]);
        frame->fileEdit->setText(name);
        button("stdMsrModeButton")->click();
        button("msrNewStartButton")->click();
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
    bool boxCame(const QString& title) const
    {
        for (const QString& box : m_boxes) {
            if (box.startsWith(title + QStringLiteral(": ")))
                return true;
        }
        return false;
    }

    std::unique_ptr<HostTest::Process> m_arm;
    QStringList m_boxes;
    int m_lostAnswer = Kit::MsgBox::Yes;
};

TEST_F(PulledArm, SaysConnectionLostAtOnceAndTheNextStartGoesOnOnceTheArmIsBack)
{
    ASSERT_NO_FATAL_FAILURE(plugIn(kBefore, "press0"));
    ASSERT_NO_FATAL_FAILURE(startHostOnDevice(device()));
    m_window = std::make_unique<FieldShell::Tracelon8_3D>(m_proxies.get(), nullptr);
    // The device's screen.
    m_window->resize(800, 600);
    m_window->show();
    // An index search that never closes is ended, so that the test fails instead of hanging.
    KitTest::IndexDialogGuard guard(120s);

    ASSERT_NO_FATAL_FAILURE(startStandard(QStringLiteral("before")));
    ASSERT_EQ(m_window->currentPage(), FieldCore::kStandardMsrPage) << m_boxes.join(u'\n').toStdString();
    touch("press0");
    ASSERT_TRUE(ClientTest::pumpUntil([&] { return taken().size() == 1; }, 20s)) << "no point before the pull";
    EXPECT_LT(taken().back().distance(kBefore), 0.5);

    // Pulled: the page says so without a press, saves as the box asks, and closes.
    ASSERT_NO_FATAL_FAILURE(pull());
    ASSERT_TRUE(ClientTest::pumpUntil([&] { return m_window->currentPage() == FieldCore::kSplashPage; }, 20s))
        << m_boxes.join(u'\n').toStdString();
    EXPECT_TRUE(boxCame(QStringLiteral("Connection Lost"))) << m_boxes.join(u'\n').toStdString();
    EXPECT_TRUE(QFile::exists(m_folders.filePath(QStringLiteral("projects/new/Job/before.tqn8"))));

    // A start with the arm still out: the index search says that the arm does not answer.
    QString silentPrompt;
    bool plugged = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<Kit::IndexDlg*>(QApplication::activeModalWidget());
        if (!dialog || plugged)
            return;
        if (dialog->m_promptLabel->text().contains(QStringLiteral("does not answer"))) {
            silentPrompt = dialog->m_promptLabel->text();
            picture("index-search-arm-silent");
            plugged = true;
            // Plugged back: the search goes on by itself.
            plugIn(kAfter, "press1");
        }
    });
    watch.start(50);
    ASSERT_NO_FATAL_FAILURE(startStandard(QStringLiteral("after")));
    watch.stop();
    EXPECT_TRUE(silentPrompt.startsWith(QStringLiteral("The arm does not answer."))) << silentPrompt.toStdString();
    ASSERT_EQ(m_window->currentPage(), FieldCore::kStandardMsrPage) << m_boxes.join(u'\n').toStdString();
    EXPECT_TRUE(Tqn::Ipc::requestBool(EncoderMsg::IsConnected));
    EXPECT_TRUE(Tqn::Ipc::requestBool(EncoderMsg::HeadIndexed));
    touch("press1");
    ASSERT_TRUE(ClientTest::pumpUntil([&] { return taken().size() == 1; }, 20s)) << "no point after the arm came back";
    EXPECT_LT(taken().back().distance(kAfter), 0.5);
}

// No to "Save measurement before closing?" saves nothing: the page closes as its Close does
// after No, where the start page's close used to save the run anyway.
TEST_F(PulledArm, NoToTheLostConnectionsQuestionSavesNothing)
{
    ASSERT_NO_FATAL_FAILURE(plugIn(kBefore, "press0"));
    ASSERT_NO_FATAL_FAILURE(startHostOnDevice(device()));
    m_window = std::make_unique<FieldShell::Tracelon8_3D>(m_proxies.get(), nullptr);
    m_window->resize(800, 600);
    m_window->show();
    KitTest::IndexDialogGuard guard(120s);
    m_lostAnswer = Kit::MsgBox::No;

    ASSERT_NO_FATAL_FAILURE(startStandard(QStringLiteral("unsaved")));
    ASSERT_EQ(m_window->currentPage(), FieldCore::kStandardMsrPage) << m_boxes.join(u'\n').toStdString();
    touch("press0");
    ASSERT_TRUE(ClientTest::pumpUntil([&] { return taken().size() == 1; }, 20s)) << "no point before the pull";
    ASSERT_NO_FATAL_FAILURE(pull());
    ASSERT_TRUE(ClientTest::pumpUntil([&] { return m_window->currentPage() == FieldCore::kSplashPage; }, 20s))
        << m_boxes.join(u'\n').toStdString();
    EXPECT_TRUE(boxCame(QStringLiteral("Connection Lost"))) << m_boxes.join(u'\n').toStdString();
    EXPECT_FALSE(QFile::exists(m_folders.filePath(QStringLiteral("projects/new/Job/unsaved.tqn8"))));
    EXPECT_EQ(m_window->measurement(), nullptr);
}

// The index search skipped before the arm found its marks (the Skip of a start that also awaits
// the inclinometer): the measuring page says at once that it takes no points, and again at the
// presenter's point key and at the arm's own remote, neither of which adds a point; before, it
// took no press and said nothing.
TEST_F(PulledArm, ASearchSkippedBeforeTheMarksGivesAPageThatSaysItTakesNoPoints)
{
    ASSERT_NO_FATAL_FAILURE(plugIn(kBefore, "press", false));
    ASSERT_NO_FATAL_FAILURE(startHostOnDevice(device()));
    // An inclinometer that was calibrated: the search waits for it too, and offers Skip.
    TqnSD::MsrCalib located(*m_proxies->encoders->loadCalibration(false));
    const double offsets[6] = { 0.4, 0.5, 0.5, 0.5, 0.5, 0.5 };
    const Vec3 vectors[6]
        = { Vec3(7.5, 0.25, 0.0), Vec3(0, 8, 0), Vec3(0, 0, 8), Vec3(8, 0, 0), Vec3(0, 8, 0), Vec3(0, 0, 8) };
    located.setGravity(offsets, vectors);
    ASSERT_TRUE(m_proxies->encoders->storeCalibration(located));
    m_window = std::make_unique<FieldShell::Tracelon8_3D>(m_proxies.get(), nullptr);
    m_window->resize(800, 600);
    m_window->show();
    KitTest::IndexDialogGuard guard(120s);
    bool skipped = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<Kit::IndexDlg*>(QApplication::activeModalWidget());
        if (!dialog || skipped || !dialog->m_skipButton->isVisible())
            return;
        skipped = true;
        dialog->m_skipButton->click();
    });
    watch.start(50);
    ASSERT_NO_FATAL_FAILURE(startStandard(QStringLiteral("skipped")));
    watch.stop();
    ASSERT_TRUE(skipped) << "no Skip was offered";
    ASSERT_EQ(m_window->currentPage(), FieldCore::kStandardMsrPage) << m_boxes.join(u'\n').toStdString();
    const auto notIndexed = [&] {
        int n = 0;
        for (const QString& box : m_boxes)
            n += box.startsWith(QStringLiteral("Not Indexed: ")) ? 1 : 0;
        return n;
    };
    ASSERT_TRUE(ClientTest::pumpUntil([&] { return notIndexed() == 1; }, 20s)) << m_boxes.join(u'\n').toStdString();
    // The box breaks its text at a space where the line would be wider than the box.
    EXPECT_TRUE(m_boxes.back().simplified().contains(QStringLiteral("this measuring page takes no points")))
        << m_boxes.back().toStdString();
    // The presenter's point key.
    QTest::keyClick(m_window.get(), Qt::Key_F5);
    EXPECT_EQ(notIndexed(), 2) << "the press was not answered: " << m_boxes.join(u'\n').toStdString();
    // The arm's own remote.
    touch("press");
    EXPECT_TRUE(ClientTest::pumpUntil([&] { return notIndexed() == 3; }, 20s))
        << "the arm's press was not answered: " << m_boxes.join(u'\n').toStdString();
    EXPECT_TRUE(taken().empty()) << "a point without the index marks";
    EXPECT_EQ(m_window->currentPage(), FieldCore::kStandardMsrPage);
}

// ---------------------------------------------------------------- pulled on the door page

// The door page's frame points: of the job on the page, or of the job's file.
std::vector<Vec3> framePoints(const TqnSD::Opening* opening)
{
    std::vector<Vec3> points;
    const TqnSD::MsrPoly* poly
        = opening != nullptr ? TqnSD::doorLayerObject(opening->model(), TqnSD::OpeningLayerContour, 0) : nullptr;
    for (int32_t j = 0; poly != nullptr && j < poly->count(); ++j)
        points.push_back((*poly)[j].rawPoint());
    return points;
}

struct DoorAnswerRow {
    const char* name;
    int answer; // to "Connection Lost"
    bool kept; // the job's file holds the point measured before the pull
};

void PrintTo(const DoorAnswerRow& row, std::ostream* out)
{
    *out << row.name;
}

class OnTheDoorPage : public PulledArm, public testing::WithParamInterface<DoorAnswerRow> {
protected:
    FieldMeasuring::MsrDoorFrame& frame() const { return *m_window->form().msrDoorFrame; }
    bool measuring() const { return frame().measuringWidget()->isMeasuring(); }
    QString jobPath(const QString& name) const
    {
        return m_folders.filePath(QStringLiteral("projects/new/Job/") + name + QStringLiteral(".tqno"));
    }
    // The new-measurement page's door job of that name.
    void newDoor(const QString& name)
    {
        m_window->showPage(FieldCore::kNewFilePage, true);
        FieldProjects::NewFileFrame* page = m_window->form().newFileFrame;
        const QList<QListWidgetItem*> job = page->projectList->findItems(QStringLiteral("Job"), Qt::MatchExactly);
        ASSERT_EQ(job.size(), 1);
        page->projectList->setCurrentItem(job[0]);
        page->fileEdit->setText(name);
        button("doorMsrModeButton")->click();
        button("msrNewStartButton")->click();
        ASSERT_EQ(m_window->currentPage(), FieldCore::kDoorMsrPage) << m_boxes.join(u'\n').toStdString();
    }
    // The door page's Start tapped, with the index search, which closes once the arm passes its
    // marks.
    void tapStart()
    {
        KitTest::IndexDialogGuard guard(60s);
        QTest::mouseClick(button("msrDoorStartButton"), Qt::LeftButton);
        ASSERT_TRUE(measuring()) << m_boxes.join(u'\n').toStdString();
    }
    void startDoor(const QString& name)
    {
        ASSERT_NO_FATAL_FAILURE(newDoor(name));
        ASSERT_NO_FATAL_FAILURE(tapStart());
    }
    // What the door page offers the templater: every choice enabled, the button to start.
    void expectTheDoorPageAsAfterAClose()
    {
        EXPECT_EQ(button("msrDoorStartButton")->text(), QStringLiteral("Start"));
        FieldMeasuring::MsrDoorFrame& f = frame();
        for (QWidget* w : std::initializer_list<QWidget*> { button("msrDoorInt"), button("msrDoorIntDbl"),
                 button("msrDoorSettingsButton"), f.sitPosOutHngLeftLabel, f.sitPosOutHngRightLabel,
                 f.sitPosInHngLeftLabel, f.sitPosInHngRightLabel, f.revealAroundEdit, f.revealFloorEdit,
                 f.floorOffsetEdit, f.hingeQtyCombo, f.lockQtyCombo })
            EXPECT_TRUE(w->isEnabledTo(m_window.get())) << w->objectName().toStdString();
    }
    // The count chosen in the page's combo box, as the templater picks it from the list.
    static void choose(QComboBox* combo, const QString& text)
    {
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        ASSERT_TRUE(combo->isEnabled());
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
};

TEST_P(OnTheDoorPage, SaysConnectionLostAtOnceKeepsTheJobAsAnsweredAndTheNextStartMeasuresOnceTheArmIsBack)
{
    const DoorAnswerRow& row = GetParam();
    m_lostAnswer = row.answer;
    ASSERT_NO_FATAL_FAILURE(plugIn(kBefore, "press0"));
    ASSERT_NO_FATAL_FAILURE(startHostOnDevice(device()));
    const std::shared_ptr<TqnSD::MsrCalib> calibration = m_proxies->encoders->loadCalibration(true);
    ASSERT_TRUE(calibration);
    const QString pen
        = QString::fromUtf16(calibration->penList()[Tqn::Ipc::requestInt(EncoderMsg::SelectedPen)].penName());
    m_window = std::make_unique<FieldShell::Tracelon8_3D>(m_proxies.get(), nullptr);
    m_window->resize(800, 600);
    m_window->show();

    ASSERT_NO_FATAL_FAILURE(startDoor(QStringLiteral("before")));
    touch("press0");
    ASSERT_TRUE(ClientTest::pumpUntil([&] { return framePoints(frame().opening()).size() == 1; }, 20s))
        << "no point before the pull";
    EXPECT_LT(framePoints(frame().opening()).front().distance(kBefore), 0.5);

    // Pulled: the page says so without a press, keeps the job as answered, and closes.
    m_boxes.clear();
    ASSERT_NO_FATAL_FAILURE(pull());
    ASSERT_TRUE(ClientTest::pumpUntil([&] { return m_window->currentPage() == FieldCore::kSplashPage; }, 20s))
        << "the door page stayed: " << m_boxes.join(u'\n').toStdString();
    // Compared as words: the box breaks a line at a space where it would be wider than the box. It
    // names the arm whose link went, not the pen on its tip.
    EXPECT_EQ(m_boxes.join(u'\n').simplified().toStdString(),
        "Connection Lost: The connection to the Tracelon arm has been lost. Save measurement before closing?");
    EXPECT_FALSE(m_boxes.join(u'\n').contains(pen)) << pen.toStdString();
    EXPECT_FALSE(measuring());
    EXPECT_EQ(frame().opening(), nullptr);
    const std::unique_ptr<TqnSD::Opening> saved
        = FieldMeasuring::MsrDoorFrame::readOpeningFile(jobPath(QStringLiteral("before")));
    if (row.kept) {
        ASSERT_NE(saved, nullptr) << "no job saved";
        const std::vector<Vec3> points = framePoints(saved.get());
        ASSERT_EQ(points.size(), 1u);
        EXPECT_LT(points.front().distance(kBefore), 0.5);
        EXPECT_EQ(saved->state(), 0);
    }
    else {
        EXPECT_FALSE(QFile::exists(jobPath(QStringLiteral("before"))));
    }

    // The next door page is as after a Close: every choice can be made, and Start starts.
    std::vector<Vec3> presses;
    for (const Ulv::Vec2& p : DoorSite::outline())
        presses.push_back(DoorSite::onDoor(p));
    const std::vector<Ulv::Vec2> marks = DoorSite::hingesAndLock();
    for (const Ulv::Vec2& p : marks)
        presses.push_back(DoorSite::onDoor(p));
    ASSERT_NO_FATAL_FAILURE(plugIn(presses, "door"));
    m_boxes.clear();
    ASSERT_NO_FATAL_FAILURE(newDoor(QStringLiteral("after")));
    ASSERT_NO_FATAL_FAILURE(expectTheDoorPageAsAfterAClose());
    // A new door, with two hinges and a lock, measured all round once the arm is back.
    ASSERT_NO_FATAL_FAILURE(choose(frame().hingeQtyCombo, QStringLiteral("2")));
    ASSERT_NO_FATAL_FAILURE(choose(frame().lockQtyCombo, QStringLiteral("1")));
    ASSERT_NO_FATAL_FAILURE(tapStart());
    EXPECT_EQ(button("msrDoorStartButton")->text(), QStringLiteral("Cancel"));
    EXPECT_TRUE(Tqn::Ipc::requestBool(EncoderMsg::IsConnected));
    EXPECT_TRUE(Tqn::Ipc::requestBool(EncoderMsg::HeadIndexed));
    const auto taken = [this] {
        const TqnSD::Opening* o = frame().opening();
        return o == nullptr
            ? 0
            : int(framePoints(o).size()) + TqnSD::doorLayerObjectCount(o->model(), TqnSD::OpeningLayerHinges)
                + TqnSD::doorLayerObjectCount(o->model(), TqnSD::OpeningLayerLocks);
    };
    for (std::size_t i = 0; i < presses.size(); ++i) {
        touch("door" + std::to_string(i));
        ASSERT_TRUE(ClientTest::pumpUntil([&] { return taken() == int(i + 1); }, 20s))
            << "press " << i << " not taken: " << m_boxes.join(u'\n').toStdString();
    }
    ASSERT_TRUE(ClientTest::pumpUntil([&] { return !measuring(); }, 10s));
    ASSERT_NO_FATAL_FAILURE(expectTheDoorPageAsAfterAClose());
    ASSERT_EQ(frame().opening()->state(), 1) << m_boxes.join(u'\n').toStdString();
    QTest::mouseClick(button("msrDoorCloseButton"), Qt::LeftButton);
    ASSERT_EQ(m_window->currentPage(), FieldCore::kSplashPage) << m_boxes.join(u'\n').toStdString();

    // The job's file: the door as measured, its two hinges and its lock where they were pressed.
    const std::unique_ptr<TqnSD::Opening> after
        = FieldMeasuring::MsrDoorFrame::readOpeningFile(jobPath(QStringLiteral("after")));
    ASSERT_NE(after, nullptr) << m_boxes.join(u'\n').toStdString();
    EXPECT_EQ(after->state(), 1);
    EXPECT_EQ(after->requiredHingePoints(), 2);
    EXPECT_EQ(after->requiredLockPoints(), 1);
    const std::vector<Vec3> frameTaken = framePoints(after.get());
    ASSERT_EQ(frameTaken.size(), std::size_t(DoorSite::kFramePoints));
    for (std::size_t i = 0; i < frameTaken.size(); ++i)
        EXPECT_LT(frameTaken[i].distance(presses[i]), 0.5) << "frame point " << i;
    for (int i = 0; i < 3; ++i) {
        Vec3 p;
        ASSERT_TRUE(i < 2 ? after->hingePoint(i, p) : after->lockPoint(0, p)) << i;
        EXPECT_LT(p.distance(DoorSite::onDoor(marks[std::size_t(i)])), 0.5) << i;
    }
    EXPECT_FALSE(boxCame(QStringLiteral("Connection Lost"))) << m_boxes.join(u'\n').toStdString();
}

// Named so that the rows run with the pulled arm's other tests.
INSTANTIATE_TEST_SUITE_P(PulledArm, OnTheDoorPage,
    testing::Values(DoorAnswerRow { "YesSavesThePoint", Kit::MsgBox::Yes, true },
        DoorAnswerRow { "NoSavesNothing", Kit::MsgBox::No, false }),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace pulled_arm_test
} // namespace
