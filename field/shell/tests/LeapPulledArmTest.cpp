// The arm pulled out in the middle of a leap, as a templater meets it on the real device host with
// the simulated arm on its device name: a point measured, Leap1 defined and connected, a point
// measured from there, Leap2 defined and its connection begun (Continue, the index run, two of
// its points), then the arm pulled: "Connection Lost", Yes. Plugged back, the file opened and
// continued: the leap page lists both leaps of the file, offers Connect, and its first Close
// returns to the measuring page. The leap pages let go of the measurement that went (a sanitizer
// build reads no freed memory on the way).

#include "shell/Tracelon8_3D.h"
#include "shell/tests/ArmWindowFixture.h"

#include "client/tests/RecordingHost.h"
#include "core/PageId.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "kit/tests/KitHostSupport.h"
#include "measuring/ConnectLeapFrame.h"
#include "measuring/LeapFrame.h"
#include "measuring/LeapResultDlg.h"
#include "measuring/NewLeapFrame.h"
#include "modes/tests/arm/SurveySite.h"
#include "projects/NewFileFrame.h"
#include "projects/OpenFileFrame.h"

#include "measurement/Leap.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoint.h"
#include "measurement/MsrPoly.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {
namespace leap_pulled_arm_test {
using namespace std::chrono_literals;
using Ulv::Vec3;

// A top's corner, measured before the first leap and after it.
const Vec3 kFirstCorner { 600, -200, 100 };
const Vec3 kSecondCorner { 900, 250, 160 };
// Reference points in reach from both set-ups, far apart and off any line; the second leap's a
// little beside the first's, as marks stuck on again.
const std::vector<Vec3> kLeap1 { { 900, -300, 50 }, { 1500, 450, -120 }, { 700, 950, 300 }, { 1650, -250, 420 } };
const std::vector<Vec3> kLeap2 { { 950, -250, 60 }, { 1450, 500, -100 }, { 750, 900, 280 }, { 1600, -200, 400 } };
// As a hand presses a mark again: never to the micrometre.
const Vec3 kHand { 0.2, -0.1, 0.15 };

// The screen with the box over the window, when pictures are asked for (TQN_SCREENSHOT_DIR).
void picture(QWidget& box, const QString& name)
{
    const QString folder = qEnvironmentVariable("TQN_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    box.show();
    (void)QTest::qWaitForWindowExposed(&box);
    QCoreApplication::processEvents();
    QGuiApplication::primaryScreen()->grabWindow(0).save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    box.hide();
}

class LeapPulledArm : public ShellTest::ArmWindowFixture {
protected:
    void SetUp() override
    {
        ShellTest::ArmWindowFixture::SetUp();
        Kit::MsgBox::setExecHook([this](Kit::MsgBox& box) {
            m_boxes.push_back(box.windowTitle() + QStringLiteral(": ") + box.textLabel->text());
            m_pagesAtBoxes.push_back(m_window ? m_window->currentPage() : -1);
            picture(box, QStringLiteral("box-%1").arg(++m_pictures));
            if (box.windowTitle() == QStringLiteral("Connection Lost"))
                return int(Kit::MsgBox::Yes);
            // "Position the Tracelon in the new position.": Continue.
            if (box.textLabel->text().startsWith(QStringLiteral("Position the Tracelon")))
                return 0;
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

    // The arm plugged in at the device name, a press at each place once the test lets press + i go.
    void plugIn(const std::vector<Vec3>& stands, const std::string& press)
    {
        const std::string script = file(press + ".script").string();
        std::ofstream out(script);
        out << "indexing 3\nstatus 5 0\nindex 3\n";
        for (std::size_t i = 0; i < stands.size(); ++i)
            out << "await " << file(press + std::to_string(i)).string() << '\n'
                << SurveySite::mm(stands[i]) << "wait 20\nbutton 1\n";
        out.close();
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
    void touch(const std::string& name) const { std::ofstream(file(name)) << "go"; }
    QAbstractButton* button(const char* name) const
    {
        QAbstractButton* b = m_window->findChild<QAbstractButton*>(QLatin1String(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    std::size_t measured() const
    {
        std::size_t n = 0;
        const TqnSD::MsrDataModel* m = m_window->measurement();
        for (int32_t l = 0; m && l < m->layers().count(); ++l)
            for (int32_t k = 0; k < m->layers()[l].count(); ++k)
                n += std::size_t(m->layers()[l][k].count());
        return n;
    }
    // Lets press i of the arm go and waits until done() says it was taken.
    template <class Done> void press(std::size_t i, Done done)
    {
        touch("p" + std::to_string(i));
        ASSERT_TRUE(ClientTest::pumpUntil(done, 20s)) << "press " << i << "; " << boxes();
    }
    std::string boxes() const { return m_boxes.join(u'\n').toStdString(); }
    QStringList leapsListed() const
    {
        QStringList names;
        const QComboBox* combo = m_window->form().leapFrame->leapCombo;
        for (int i = 0; i < combo->count(); ++i)
            names << combo->itemText(i);
        return names;
    }

    std::unique_ptr<HostTest::Process> m_arm;
    QStringList m_boxes;
    std::vector<int> m_pagesAtBoxes;
    int m_verdicts = 0;
    int m_pictures = 0;
};

TEST_F(LeapPulledArm, TheReopenedFileListsItsLeapsAndTheFirstCloseLeaves)
{
    std::vector<Vec3> stands { kFirstCorner };
    stands.insert(stands.end(), kLeap1.begin(), kLeap1.end());
    for (const Vec3& p : kLeap1)
        stands.push_back(p + kHand);
    stands.push_back(kSecondCorner);
    stands.insert(stands.end(), kLeap2.begin(), kLeap2.end());
    stands.push_back(kLeap2[0] + kHand);
    stands.push_back(kLeap2[1] + kHand);
    ASSERT_NO_FATAL_FAILURE(plugIn(stands, "p"));
    ASSERT_NO_FATAL_FAILURE(startHostOnDevice(device()));
    m_window = std::make_unique<FieldShell::Tracelon8_3D>(m_proxies.get(), nullptr);
    m_window->resize(800, 600);
    m_window->show();
    KitTest::IndexDialogGuard guard(180s);
    const FieldShell::Tracelon8_3DForm& f = m_window->form();
    for (FieldMeasuring::LeapPointsFrame* frame :
        std::initializer_list<FieldMeasuring::LeapPointsFrame*> { f.newLeapFrame, f.connectLeapFrame })
        frame->setDialogRunner([this](FieldMeasuring::LeapResultDlg& dialog) {
            picture(dialog, QStringLiteral("verdict-%1").arg(++m_verdicts));
            return int(FieldMeasuring::LeapResultDlg::Action);
        });

    // Measure > Job > "jump" > Start, a corner.
    m_window->showPage(FieldCore::kNewFilePage, true);
    const QList<QListWidgetItem*> job = f.newFileFrame->projectList->findItems(QStringLiteral("Job"), Qt::MatchExactly);
    ASSERT_EQ(job.size(), 1);
    f.newFileFrame->projectList->setCurrentItem(job[0]);
    f.newFileFrame->fileEdit->setText(QStringLiteral("jump"));
    button("stdMsrModeButton")->click();
    button("msrNewStartButton")->click();
    ASSERT_EQ(m_window->currentPage(), FieldCore::kStandardMsrPage) << boxes();
    std::size_t next = 0;
    ASSERT_NO_FATAL_FAILURE(press(next++, [&] { return measured() == 1; }));

    // Leap1 defined and connected, then the Close of the leap page.
    const auto defineLeap = [&](int count) {
        m_window->leapButton_clicked();
        ASSERT_EQ(m_window->currentPage(), FieldCore::kLeapPage) << boxes();
        f.leapFrame->newLeapButton->click();
        ASSERT_EQ(m_window->currentPage(), FieldCore::kNewLeapPage) << boxes();
        for (int i = 0; i < 4; ++i)
            ASSERT_NO_FATAL_FAILURE(press(next++, [&] {
                return m_window->measurement()->leapDefs().count() == count
                    || f.newLeapFrame->points().size() > std::size_t(i);
            }));
        ASSERT_TRUE(ClientTest::pumpUntil([&] { return m_window->measurement()->leapDefs().count() == count; }, 20s))
            << boxes();
        ASSERT_EQ(m_window->currentPage(), FieldCore::kLeapPage) << boxes();
    };
    ASSERT_NO_FATAL_FAILURE(defineLeap(1));
    f.leapFrame->connectLeapButton->click();
    ASSERT_EQ(m_window->currentPage(), FieldCore::kConnectLeapPage) << boxes();
    for (int i = 0; i < 4; ++i)
        ASSERT_NO_FATAL_FAILURE(press(next++, [&] {
            return m_window->measurement()->leapConnections().count() == 1
                || f.connectLeapFrame->points().size() > std::size_t(i);
        }));
    ASSERT_TRUE(ClientTest::pumpUntil([&] { return m_window->measurement()->leapConnections().count() == 1; }, 20s))
        << boxes();
    ASSERT_EQ(m_window->currentPage(), FieldCore::kLeapPage) << boxes();
    f.leapFrame->cancelButton->click();
    ASSERT_EQ(m_window->currentPage(), FieldCore::kStandardMsrPage) << boxes();
    ASSERT_NO_FATAL_FAILURE(press(next++, [&] { return measured() == 2; }));

    // Leap2 defined, its connection begun: Continue, the index run, two of its points.
    ASSERT_NO_FATAL_FAILURE(defineLeap(2));
    ASSERT_EQ(f.leapFrame->currentLeapIndex(), 1);
    f.leapFrame->connectLeapButton->click();
    ASSERT_EQ(m_window->currentPage(), FieldCore::kConnectLeapPage) << boxes();
    for (std::size_t i = 0; i < 2; ++i)
        ASSERT_NO_FATAL_FAILURE(press(next++, [&] { return f.connectLeapFrame->points().size() > i; }));

    // Pulled: "Connection Lost", Yes; the start page.
    m_boxes.clear();
    m_pagesAtBoxes.clear();
    ASSERT_NO_FATAL_FAILURE(pull());
    ASSERT_TRUE(ClientTest::pumpUntil([&] { return m_window->currentPage() == FieldCore::kSplashPage; }, 20s))
        << boxes();
    ASSERT_EQ(m_boxes.size(), 1u) << boxes();
    EXPECT_TRUE(m_boxes[0].startsWith(QStringLiteral("Connection Lost: "))) << boxes();
    EXPECT_EQ(m_pagesAtBoxes[0], FieldCore::kConnectLeapPage);
    EXPECT_EQ(m_window->measurement(), nullptr);
    EXPECT_TRUE(m_window->pageHistory().empty());
    EXPECT_TRUE(f.leapFrame->isClosed());
    EXPECT_EQ(f.leapFrame->model(), nullptr);
    EXPECT_EQ(f.leapFrame->leapCombo->count(), 0);
    EXPECT_TRUE(f.connectLeapFrame->isClosed());
    const QString path = m_folders.filePath(QStringLiteral("projects/new/Job/jump.tqn8"));
    {
        auto saved = TqnSD::loadMsrDataModel(QFileInfo(path));
        ASSERT_TRUE(saved.ok()) << saved.message().toStdString();
        EXPECT_EQ((*saved)->leapDefs().count(), 2);
        EXPECT_EQ((*saved)->leapConnections().count(), 1);
    }

    // Plugged back: Open > Job > jump, Continue, Leap.
    ASSERT_NO_FATAL_FAILURE(plugIn({ kSecondCorner }, "q"));
    m_boxes.clear();
    QSettings().setValue(QStringLiteral("LastUsedProject"), QStringLiteral("Job"));
    QSettings().setValue(QStringLiteral("LastUsedFile"), QStringLiteral("jump"));
    m_window->showPage(FieldCore::kOpenFilePage, true);
    ASSERT_TRUE(f.openFileFrame->openButton->isEnabled());
    f.openFileFrame->openButton->click();
    ASSERT_EQ(m_window->currentPage(), FieldCore::kOpenedMsrPage) << boxes();
    button("openContinueButton")->click();
    ASSERT_EQ(m_window->currentPage(), FieldCore::kStandardMsrPage) << boxes();
    m_window->leapButton_clicked();
    ASSERT_EQ(m_window->currentPage(), FieldCore::kLeapPage) << boxes();
    EXPECT_EQ(f.leapFrame->model(), m_window->measurement());
    EXPECT_EQ(leapsListed(), (QStringList { QStringLiteral("Leap1"), QStringLiteral("Leap2") }));
    EXPECT_TRUE(f.leapFrame->connectLeapButton->isEnabled());
    EXPECT_TRUE(f.leapFrame->deleteLeapButton->isEnabled());
    // The first Close returns to the measuring page, which goes on measuring.
    f.leapFrame->cancelButton->click();
    EXPECT_EQ(m_window->currentPage(), FieldCore::kStandardMsrPage) << boxes();
    EXPECT_TRUE(m_window->pageHistory().empty());
    const std::size_t before = measured();
    touch("q0");
    EXPECT_TRUE(ClientTest::pumpUntil([&] { return measured() == before + 1; }, 20s)) << boxes();
}

} // namespace leap_pulled_arm_test
} // namespace
