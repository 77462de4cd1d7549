// The transfer screen on a temporary device: its lists and selection buttons, a run started
// from the Transfer button with its end message, and Cancel and a lost disk during a run.

#include "transfer/TransferFileFrame.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include "core/DeviceFolders.h"
#include "core/ProcessState.h"
#include "kit/MsgBox.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"

namespace {
namespace transfer_file_frame_test {

using FieldTransfer::TransferFileFrame;

class Screen : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_projects = m_dir.filePath(QStringLiteral("device"));
        m_medium = m_dir.filePath(QStringLiteral("usb"));
        QDir().mkpath(m_projects);
        QDir().mkpath(m_medium);
        FieldCore::setDeviceBaseFolders({ [this] { return m_projects; }, [this] { return m_projects; } });
        QSettings settings;
        settings.clear();
        // Copies only: every export off.
        for (const char* key : { "ExportMeasurement", "ExportSketch", "ExportSketchExplodedView", "ExportReport" })
            settings.setValue(QLatin1String(key), false);
        Kit::MsgBox::setExecHook([this](Kit::MsgBox& box) {
            boxes << box.windowTitle() + u'|' + box.textLabel->text();
            return int(Kit::MsgBox::Ok);
        });
        frame = std::make_unique<TransferFileFrame>();
        frame->chooseMedium = [this] { return std::optional<QString>(m_medium); };
        frame->showResult = [this](const QString& message) { results << message; };
    }
    void TearDown() override
    {
        frame.reset();
        Kit::MsgBox::setExecHook({});
        FieldCore::resetProcessState();
        QSettings().clear();
    }
    void store(const QString& relative)
    {
        const QString path = QDir(m_projects).filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        TqnSD::MsrDataModel model(u"SN", 0, false);
        ASSERT_TRUE(TqnSD::storeMsrDataModel(model, path));
    }
    static QStringList texts(const QListWidget* list, bool selectedOnly = false)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) {
            if (!selectedOnly || list->item(i)->isSelected())
                out << list->item(i)->text();
        }
        return out;
    }

    QTemporaryDir m_dir;
    QString m_projects;
    QString m_medium;
    std::unique_ptr<TransferFileFrame> frame;
    QStringList boxes;
    QStringList results;
};

TEST_F(Screen, ListsEachProjectOnceAndTheFilesOfBothFolders)
{
    store(QStringLiteral("new/Job/B.tqn8"));
    store(QStringLiteral("inTransfer/Job/A.tqn8"));
    store(QStringLiteral("inTransfer/Job/B.tqn8"));
    store(QStringLiteral("new/job/C.tqn8"));
    frame->init();
    EXPECT_EQ(texts(frame->projectList), QStringList({ QStringLiteral("Job"), QStringLiteral("job") }));
    EXPECT_FALSE(frame->fileSelectNewButton->isEnabled());
    frame->projectList->item(0)->setSelected(true);
    EXPECT_EQ(texts(frame->fileList), QStringList({ QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("B") }));
    EXPECT_TRUE(frame->fileSelectNewButton->isEnabled());
    EXPECT_FALSE(frame->transferButton->isEnabled());
    frame->fileSelectNewButton->click();
    ASSERT_EQ(texts(frame->fileList, true), QStringList { QStringLiteral("B") });
    EXPECT_TRUE(frame->fileList->item(1)->data(Qt::UserRole).toString().contains(QStringLiteral("/new/Job/")));
    EXPECT_TRUE(frame->transferButton->isEnabled());
}

TEST_F(Screen, TransferRunsOnTheChosenMediumAndNothingIsNewAfterwards)
{
    store(QStringLiteral("new/Job/A.tqn8"));
    store(QStringLiteral("new/Job/B.tqn8"));
    QSettings().setValue(QStringLiteral("LastUsedProject"), QStringLiteral("Job"));
    frame->init();
    frame->fileSelectAllButton->click();
    frame->transferButton->click();
    EXPECT_EQ(results, QStringList { QStringLiteral("Transfer Complete") });
    EXPECT_TRUE(QFileInfo::exists(m_medium + QStringLiteral("/Tracelon/Job/A.tqn8")));
    EXPECT_TRUE(QFileInfo::exists(m_projects + QStringLiteral("/inTransfer/Job/B.tqn8")));
    frame->fileSelectNewButton->click();
    EXPECT_TRUE(texts(frame->fileList, true).isEmpty());
    EXPECT_EQ(texts(frame->fileList), QStringList({ QStringLiteral("A"), QStringLiteral("B") }));
    EXPECT_EQ(frame->closeButton->text(), QStringLiteral("Close"));
}

TEST_F(Screen, CancelAndALostDiskAbortTheRun)
{
    for (int round = 0; round < 2; ++round) {
        store(QStringLiteral("new/Job/A.tqn8"));
        frame->init();
        frame->projectList->item(0)->setSelected(true);
        frame->fileSelectAllButton->click();
        boxes.clear();
        results.clear();
        // Delivered by the run's own event processing, as device events and taps are.
        if (round == 0)
            QTimer::singleShot(0, frame->closeButton, &QPushButton::click);
        else
            QTimer::singleShot(0, frame.get(), [this] { frame->diskMounted(false); });
        frame->transferButton->click();
        EXPECT_EQ(results, QStringList { QStringLiteral("Transfer Aborted.") }) << round;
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
    for (const Row& row : { Row { 3, "Transfer Complete", false }, Row { 1, "Transfer Aborted.", true } }) {
        store(QStringLiteral("new/Job/A.tqn8"));
        frame->init();
        frame->projectList->item(0)->setSelected(true);
        frame->fileSelectAllButton->click();
        boxes.clear();
        results.clear();
        QTimer::singleShot(
            0, frame.get(), [this, row] { frame->netMntEvent(QStringLiteral("Office"), row.state, 0, 0); });
        frame->transferButton->click();
        EXPECT_EQ(results, QStringList { QString::fromLatin1(row.result) }) << int(row.state);
        EXPECT_EQ(!boxes.isEmpty(), row.warned) << int(row.state);
    }
}

} // namespace transfer_file_frame_test
} // namespace
