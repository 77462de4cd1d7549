// A measurement whose first save stopped (the power gone, the program killed) in the temporary
// file's flush, on the simulated arm through the device host: a top measured into a project made
// for it, the page's Close answered Yes, the save stopped where a kill leaves it, the program
// started again. The whole save is put back and said, the project and the file are listed on the
// Open page and Measure's, and the file opens with the points as measured; one that broke off in
// its write is said, kept aside under its name and never deleted.

#include "shell/Tracelon8_3D.h"
#include "shell/tests/ArmWindowFixture.h"

#include "client/tests/RecordingHost.h"
#include "core/PageId.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "kit/tests/KitHostSupport.h"
#include "modes/tests/arm/SurveySite.h"
#include "projects/NewFileFrame.h"
#include "projects/OpenFileFrame.h"
#include "projects/StoppedSaves.h"

#include "base/files/AtomicFile.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoint.h"
#include "measurement/MsrPoly.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeView>

#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace stopped_save_test {
using namespace std::chrono_literals;
using Ulv::Vec3;

// A 600 x 400 top as a hand presses it: a corner a little off, one press along an edge, and the
// closing press 0.3 mm beside the first corner.
const std::vector<Vec3> kPresses { { 500, -300, 100 }, { 800, -300.2, 100 }, { 1100.1, -299.9, 100 },
    { 1100.2, 99.7, 100.1 }, { 499.8, 100.3, 99.9 }, { 500.3, -299.8, 100 } };

struct StopRow {
    const char* name;
    // The save broke off in its write, half of it on the disk, rather than in its flush.
    bool brokeOff;
};

void PrintTo(const StopRow& row, std::ostream* out)
{
    *out << row.name;
}

class StoppedSave : public ShellTest::ArmWindowFixture, public testing::WithParamInterface<StopRow> {
protected:
    void SetUp() override
    {
        ShellTest::ArmWindowFixture::SetUp();
        Kit::MsgBox::setExecHook([this](Kit::MsgBox& box) {
            m_boxes.push_back(box.windowTitle() + QStringLiteral(": ") + box.textLabel->text());
            return int(box.windowTitle() == QStringLiteral("Model Modified") ? Kit::MsgBox::Yes : Kit::MsgBox::Ok);
        });
        ASSERT_TRUE(QDir().mkpath(project()));
    }
    void TearDown() override
    {
        Tqn::setSaveFlushHook({});
        ShellTest::ArmWindowFixture::TearDown();
    }

    std::string script() const
    {
        std::ostringstream s;
        s << "indexing 3\nstatus 5 0\nindex 3\n";
        for (std::size_t i = 0; i < kPresses.size(); ++i)
            s << "await " << file("press" + std::to_string(i)).string() << '\n'
              << SurveySite::mm(kPresses[i]) << "wait 20\nbutton 1\n";
        return s.str();
    }
    QString project() const { return m_folders.filePath(QStringLiteral("projects/new/Job")); }
    QAbstractButton* button(const char* name) const
    {
        QAbstractButton* b = m_window->findChild<QAbstractButton*>(QLatin1String(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    std::vector<Vec3> rawPoints(const TqnSD::MsrDataModel& m) const
    {
        std::vector<Vec3> points;
        for (int32_t l = 0; l < m.layers().count(); ++l)
            for (int32_t k = 0; k < m.layers()[l].count(); ++k)
                for (int32_t j = 0; j < m.layers()[l][k].count(); ++j)
                    points.push_back(m.layers()[l][k][j].rawPoint());
        return points;
    }
    // The window as the program starts it.
    void start()
    {
        m_window = std::make_unique<FieldShell::Tracelon8_3D>(m_proxies.get(), nullptr);
        m_window->resize(1024, 768);
        m_window->show();
    }
    std::string boxes() const { return m_boxes.join(u'\n').toStdString(); }
    QStringList entries(const QString& folder) const
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    static QStringList rows(const QAbstractItemModel* model, const QModelIndex& parent = {})
    {
        QStringList names;
        for (int r = 0; model && r < model->rowCount(parent); ++r)
            names << model->index(r, 0, parent).data().toString();
        return names;
    }

    QStringList m_boxes;
};

TEST_P(StoppedSave, IsPutBackAndListedAtTheNextStartOrKeptAsideWhenItBrokeOff)
{
    ASSERT_NO_FATAL_FAILURE(startHost(script()));
    KitTest::IndexDialogGuard guard(120s);
    ASSERT_NO_FATAL_FAILURE(start());

    // Measure > the project > "top1" > Start, the top pressed.
    m_window->showPage(FieldCore::kNewFilePage, true);
    FieldProjects::NewFileFrame* frame = m_window->form().newFileFrame;
    const QList<QListWidgetItem*> job = frame->projectList->findItems(QStringLiteral("Job"), Qt::MatchExactly);
    ASSERT_EQ(job.size(), 1);
    frame->projectList->setCurrentItem(job[0]);
    frame->fileEdit->setText(QStringLiteral("top1"));
    button("stdMsrModeButton")->click();
    button("msrNewStartButton")->click();
    ASSERT_EQ(m_window->currentPage(), FieldCore::kStandardMsrPage) << boxes();
    for (std::size_t i = 0; i < kPresses.size(); ++i) {
        std::ofstream(file("press" + std::to_string(i))) << "go";
        ASSERT_TRUE(ClientTest::pumpUntil([&] { return rawPoints(*m_window->measurement()).size() == i + 1; }, 20s))
            << "press " << i << "; " << boxes();
    }
    const std::vector<Vec3> measured = rawPoints(*m_window->measurement());

    // Close > Yes, and the save stops in its flush: what a kill there leaves is on the disk.
    QString stoppedAt;
    const bool brokeOff = GetParam().brokeOff;
    Tqn::setSaveFlushHook([&](const QString& temporary) {
        stoppedAt = temporary;
        if (brokeOff) {
            // Half of it written, under the name of a save still writing.
            QFile half(temporary);
            EXPECT_TRUE(half.resize(half.size() / 2));
            const QString writing
                = temporary.left(temporary.lastIndexOf(u'.', temporary.size() - 7)) + QStringLiteral(".saving");
            EXPECT_TRUE(QFile::rename(temporary, writing));
            stoppedAt = writing;
        }
        return Tqn::FlushStep::Stop;
    });
    button("msrCloseButton")->click();
    Tqn::setSaveFlushHook({});
    EXPECT_NE(m_window->currentPage(), FieldCore::kSplashPage) << boxes();
    ASSERT_FALSE(stoppedAt.isEmpty()) << "the save never reached its flush; " << boxes();
    ASSERT_EQ(entries(project()), QStringList { QFileInfo(stoppedAt).fileName() });
    QByteArray stoppedBytes;
    {
        QFile f(stoppedAt);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        stoppedBytes = f.readAll();
    }
    // The program stops there.
    m_window.reset();
    m_boxes.clear();

    // The next start.
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(ClientTest::pumpUntil([&] { return !m_boxes.isEmpty(); }, 10s)) << "nothing said at the start";
    ASSERT_EQ(m_boxes.size(), 1) << boxes();
    if (brokeOff) {
        // The box breaks its lines at a space where they would be wider than it.
        EXPECT_TRUE(m_boxes[0].simplified().startsWith(QStringLiteral("Stopped Save: A save that the program could not "
                                                                      "finish is incomplete and was kept aside, not "
                                                                      "opened: Job/top1 It is in the folder")))
            << boxes();
        const QString folder = FieldProjects::stoppedSavesFolder(m_folders.filePath(QStringLiteral("projects")));
        const QString aside = folder + QStringLiteral("/Job/top1.tqn8.incomplete");
        EXPECT_TRUE(m_boxes[0].endsWith(QStringLiteral("\"%1\".").arg(folder))) << boxes();
        QFile kept(aside);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << aside.toStdString();
        EXPECT_EQ(kept.readAll(), stoppedBytes);
        EXPECT_TRUE(entries(project()).isEmpty()) << entries(project()).join(u' ').toStdString();
        return;
    }
    EXPECT_EQ(m_boxes[0].simplified(),
        QStringLiteral("Stopped Save: A measurement saved when the program stopped was found and put back in its "
                       "project: Job/top1."));
    EXPECT_EQ(entries(project()), QStringList { QStringLiteral("top1.tqn8") });

    // Measure lists the project.
    m_window->showPage(FieldCore::kNewFilePage, true);
    EXPECT_EQ(m_window->form().newFileFrame->projectList->findItems(QStringLiteral("Job"), Qt::MatchExactly).size(), 1);
    m_window->showPage(FieldCore::kSplashPage, true);

    // Open lists it with its file, and the file holds the points as measured.
    m_window->showPage(FieldCore::kOpenFilePage, true);
    FieldProjects::OpenFileFrame* open = m_window->form().openFileFrame;
    QAbstractItemModel* projects = open->folderTree->model();
    ASSERT_TRUE(rows(projects, open->folderTree->rootIndex()).contains(QStringLiteral("Job")))
        << rows(projects, open->folderTree->rootIndex()).join(u' ').toStdString();
    const QModelIndexList found
        = projects->match(projects->index(0, 0, open->folderTree->rootIndex()), Qt::DisplayRole, QStringLiteral("Job"));
    ASSERT_EQ(found.size(), 1);
    open->folderTree->selectionModel()->select(found.front(), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(rows(open->fileList->model()), QStringList { QStringLiteral("top1") });
    open->fileList->selectionModel()->setCurrentIndex(
        open->fileList->model()->index(0, 0), QItemSelectionModel::ClearAndSelect);
    ASSERT_TRUE(open->openButton->isEnabled());
    open->openButton->click();
    ASSERT_NE(m_window->measurement(), nullptr);
    EXPECT_EQ(QString::fromUtf16(m_window->measurement()->name()), QStringLiteral("top1"));
    const std::vector<Vec3> reopened = rawPoints(*m_window->measurement());
    ASSERT_EQ(reopened.size(), measured.size());
    for (std::size_t i = 0; i < measured.size(); ++i) {
        EXPECT_LT(reopened[i].distance(measured[i]), 1e-9) << i;
        // The closing press closes the outline: it is kept as the first corner again.
        const Vec3& pressed = i + 1 == kPresses.size() ? kPresses.front() : kPresses[i];
        EXPECT_LT(reopened[i].distance(pressed), 0.05) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, StoppedSave,
    testing::Values(StopRow { "InItsFlush", false }, StopRow { "InItsWrite", true }),
    [](const testing::TestParamInfo<StopRow>& row) { return std::string(row.param.name); });

} // namespace stopped_save_test
} // namespace
