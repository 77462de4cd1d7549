#include "workshop/measure/ImportDlg.h"

#include "FtpDeviceFixture.h"
#include "devicehost/network/SecretProtector.h"
#include "workshop/core/frame/ModuleActionBarWidget.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/measure/MeasureKeys.h"
#include "workshop/measure/TracelonSDFrame.h"

#include <gtest/gtest.h>

#include <QtGui/QAction>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <memory>

namespace {
namespace import_dlg_test {

using namespace TracelonModule;
using namespace FtpTest;

struct Shown {
    QString title;
    QString text;
};

class ImportDialog : public testing::Test {
protected:
    void SetUp() override
    {
        Workshop::HostSettings settings;
        settings.beginGroup(QLatin1String(Workshop::Keys::Measure::kGroupTracelon));
        settings.remove(QString());
        settings.setValue(QLatin1String(Workshop::Keys::Measure::kImportDiscoveryAddress), QStringLiteral("127.0.0.1"));
        settings.setValue(QLatin1String(Workshop::Keys::Measure::kImportDiscoveryReplyPort), 0);
    }

    void setFtpPort(quint16 port)
    {
        Workshop::HostSettings settings;
        settings.beginGroup(QLatin1String(Workshop::Keys::Measure::kGroupTracelon));
        settings.setValue(QLatin1String(Workshop::Keys::Measure::kImportFtpPort), port);
    }

    std::unique_ptr<ImportDlg> makeDialog(const std::filesystem::path& folder, int watchMs = 60000)
    {
        ImportDlg::Hooks hooks;
        hooks.showError = [this](QWidget*, const QString& title, const QString& text) {
            m_errors.push_back({ title, text });
        };
        hooks.askYesNo = [this](QWidget*, const QString& title, const QString& text) {
            m_questions.push_back({ title, text });
            return m_questions.size() >= 2;
        };
        hooks.askLogin = [this](QWidget*, const QString&) -> std::optional<FtpLogin> {
            ++m_loginQuestions;
            if (!m_loginAnswers.empty()) {
                FtpLogin answer = m_loginAnswers.front();
                m_loginAnswers.erase(m_loginAnswers.begin());
                return answer;
            }
            return FtpLogin { QLatin1String(kUser), QLatin1String(kPassword), true };
        };
        hooks.watchIntervalMs = watchMs;
        return std::make_unique<ImportDlg>(qpath(folder), hooks, nullptr);
    }

    TqnTest::TempDir m_dir;
    std::vector<Shown> m_errors;
    std::vector<Shown> m_questions;
    int m_loginQuestions = 0;
    // What the login question answers first; then the device's own login, remembered.
    std::vector<FtpLogin> m_loginAnswers;
};

TEST_F(ImportDialog, ConnectWithoutNameOrAddressDoesNothing)
{
    auto dialog = makeDialog(m_dir.path());
    dialog->tracelonFound(QString(), QStringLiteral("127.0.0.1"));
    dialog->tracelonListWidget->addItem(QStringLiteral("unknown"));
    for (int row = 0; row < 2; ++row) {
        dialog->tracelonListWidget->setCurrentRow(row);
        dialog->on_connectButton_clicked();
        EXPECT_FALSE(dialog->watch().isActive());
        EXPECT_EQ(dialog->remote()->state(), TqnRemoteNet::Unconnected);
    }
    EXPECT_EQ(m_loginQuestions, 0);
}

TEST_F(ImportDialog, SelectingProjectsWithoutConnectionSaysSoOnce)
{
    auto dialog = makeDialog(m_dir.path());
    dialog->projectListWidget->addItem(QStringLiteral("P1"));
    dialog->projectListWidget->addItem(QStringLiteral("P2"));
    dialog->projectListWidget->selectAll();
    ASSERT_EQ(m_errors.size(), 1u) << "the first refusal ends the round";
    EXPECT_EQ(m_errors.at(0).text, QStringLiteral("Connect a Tracelon first."));
    EXPECT_FALSE(dialog->watch().isActive());
}

TEST_F(ImportDialog, ThreeFilesFromConnectToDownload)
{
    FtpDevice device;
    ASSERT_NE(device.port(), 0);
    setFtpPort(device.port());
    auto dialog = makeDialog(device.localFolder());
    dialog->tracelonFound(QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.1"));
    dialog->tracelonListWidget->setCurrentRow(0);
    ASSERT_TRUE(dialog->connectButton->isEnabled());
    QTest::mouseClick(dialog->connectButton, Qt::LeftButton);
    EXPECT_EQ(m_loginQuestions, 1);
    ASSERT_TRUE(processUntil([&] { return dialog->projectListWidget->count() == 2; }))
        << dialog->statusLabel->text().toStdString();
    EXPECT_TRUE(processUntil([&] { return dialog->remote()->taskCount() == 0; }));
    EXPECT_EQ(dialog->projectListWidget->count(), 2) << "P1 of both folders is listed once";

    // The login was stored on request, the password in protected form only.
    {
        Workshop::HostSettings settings;
        settings.beginGroup(QLatin1String(Workshop::Keys::Measure::kGroupTracelon));
        const QString stored = settings.value(QLatin1String(Workshop::Keys::Measure::kImportFtpPassword)).toString();
        EXPECT_TRUE(Tqn::Host::SecretProtector::isProtected(stored));
        EXPECT_FALSE(stored.contains(QLatin1String(kPassword)));
        EXPECT_EQ(loadImportSettings().password, QLatin1String(kPassword));
    }

    dialog->projectListWidget->findItems(QStringLiteral("P2"), Qt::MatchExactly).at(0)->setSelected(true);
    ASSERT_TRUE(
        processUntil([&] { return dialog->statusLabel->text() == QStringLiteral("All projects are synchronized."); }));
    ASSERT_EQ(dialog->fileListWidget->count(), 3);
    EXPECT_EQ(dialog->fileListWidget->item(0)->text(), QStringLiteral("x"));
    EXPECT_EQ(dialog->fileListWidget->item(0)->data(Qt::UserRole).toString(),
        QStringLiteral("/home/projects/inTransfer/P2/x.tqn8"));

    QTest::mouseClick(dialog->fileSelectAllButton, Qt::LeftButton);
    ASSERT_TRUE(dialog->downloadButton->isEnabled());
    QTest::mouseClick(dialog->downloadButton, Qt::LeftButton);
    EXPECT_EQ(dialog->statusProgress->maximum(), 3);
    EXPECT_EQ(dialog->statusLabel->text(), QStringLiteral("Downloading from Tracelon..."));
    ASSERT_TRUE(
        processUntil([&] { return dialog->statusLabel->text() == QStringLiteral("All files are downloaded."); }));
    EXPECT_EQ(dialog->doneSteps(), 3);
    EXPECT_EQ(dialog->statusProgress->value(), 3);
    for (const char* name : { "x", "y", "z" })
        EXPECT_EQ(readFile(device.localFolder() / "new" / "P2" / (std::string(name) + ".tqn8")), name);
    EXPECT_TRUE(dialog->fileListWidget->selectedItems().isEmpty());
    EXPECT_TRUE(dialog->projectGroup->isEnabled());
}

TEST_F(ImportDialog, SilentDeviceTriggersTheWatchUntilTheUserAborts)
{
    // A server that accepts and never greets.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress(QHostAddress::LocalHost), 0));
    setFtpPort(silent.serverPort());
    auto dialog = makeDialog(m_dir.path(), 30);
    QSignalSpy rejected(dialog.get(), &QDialog::rejected);
    dialog->tracelonFound(QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.1"));
    dialog->tracelonListWidget->setCurrentRow(0);
    dialog->on_connectButton_clicked();
    ASSERT_TRUE(dialog->watch().isActive());
    ASSERT_TRUE(processUntil([&] { return rejected.size() == 1; }, std::chrono::seconds(10)));
    ASSERT_EQ(m_questions.size(), 2u) << "No keeps the dialog, Yes aborts";
    EXPECT_EQ(m_questions.at(0).title, QStringLiteral("Ftp Timeout"));
    EXPECT_EQ(m_questions.at(0).text, QStringLiteral("The Tracelon has not responded for 60 seconds.\nAbort import?"));
    // Closing the dialog closes its connection to the device.
    ASSERT_TRUE(processUntil([&] { return silent.hasPendingConnections(); }));
    QTcpSocket* peer = silent.nextPendingConnection();
    dialog.reset();
    EXPECT_TRUE(processUntil([&] { return peer->state() == QAbstractSocket::UnconnectedState; }));
}

// A connect that fails leaves the dialog idle, as before the press: the bar still, Connect
// pressable, and a second press on the same device connects once the cause is gone.
enum class FailedConnect { NothingListens, WrongPassword };

struct FailedConnectRow {
    const char* name;
    FailedConnect cause;
};

class ImportDialogFailedConnect : public ImportDialog, public testing::WithParamInterface<FailedConnectRow> { };

TEST_P(ImportDialogFailedConnect, StopsTheBusyBarAndLetsConnectBePressedAgain)
{
    FtpDevice device;
    ASSERT_NE(device.port(), 0);
    quint16 port = device.port();
    if (GetParam().cause == FailedConnect::NothingListens) {
        // A port that was free a moment ago: nothing answers there.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress(QHostAddress::LocalHost), 0));
        port = probe.serverPort();
        probe.close();
    }
    else {
        m_loginAnswers.push_back(FtpLogin { QLatin1String(kUser), QStringLiteral("wrong"), false });
    }
    setFtpPort(port);
    auto dialog = makeDialog(device.localFolder());
    dialog->tracelonFound(QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.1"));
    dialog->tracelonListWidget->setCurrentRow(0);
    const auto failed = [&] {
        return processUntil(
            [&] { return dialog->statusLabel->text().startsWith(QStringLiteral("Tracelon 127.0.0.1: ")); });
    };
    const auto idle = [&] {
        EXPECT_NE(dialog->statusProgress->maximum(), 0) << "the bar still turns";
        EXPECT_EQ(dialog->statusProgress->value(), 0);
        EXPECT_TRUE(dialog->connectButton->isEnabled());
        EXPECT_TRUE(dialog->tracelonGroup->isEnabled());
        EXPECT_TRUE(dialog->refreshButton->isEnabled());
        EXPECT_FALSE(dialog->watch().isActive());
        EXPECT_FALSE(dialog->projectGroup->isEnabled());
    };
    QTest::mouseClick(dialog->connectButton, Qt::LeftButton);
    EXPECT_EQ(dialog->statusProgress->maximum(), 0) << "busy while connecting";
    EXPECT_FALSE(dialog->connectButton->isEnabled());
    ASSERT_TRUE(failed()) << dialog->statusLabel->text().toStdString();
    idle();

    // The same press again: it connects where the cause was the password typed, and fails the
    // same way where nothing listens.
    dialog->statusLabel->clear();
    ASSERT_TRUE(dialog->connectButton->isEnabled());
    QTest::mouseClick(dialog->connectButton, Qt::LeftButton);
    EXPECT_EQ(dialog->statusProgress->maximum(), 0) << "busy while connecting again";
    EXPECT_FALSE(dialog->connectButton->isEnabled());
    if (GetParam().cause == FailedConnect::WrongPassword) {
        EXPECT_EQ(m_loginQuestions, 2) << "a password not remembered is asked again";
        EXPECT_TRUE(processUntil([&] { return dialog->projectListWidget->count() == 2; }))
            << dialog->statusLabel->text().toStdString();
        EXPECT_TRUE(dialog->projectGroup->isEnabled());
        return;
    }
    ASSERT_TRUE(failed()) << dialog->statusLabel->text().toStdString();
    idle();
}

INSTANTIATE_TEST_SUITE_P(Rows, ImportDialogFailedConnect,
    testing::Values(FailedConnectRow { "NothingListens", FailedConnect::NothingListens },
        FailedConnectRow { "WrongPassword", FailedConnect::WrongPassword }),
    [](const testing::TestParamInfo<FailedConnectRow>& row) { return std::string(row.param.name); });

TEST_F(ImportDialog, FrameOpensTheImportFromItsActionBarAfterTheLocalImport)
{
    int opened = 0;
    TracelonSDFrame::Hooks hooks;
    hooks.runDeviceImport = [&](ImportDlg& dialog) {
        ++opened;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Import Tracelon Files"));
        EXPECT_EQ(dialog.size(), QSize(421, 458));
    };
    TracelonSDFrame frame(nullptr, nullptr, hooks);
    QList<QAction*> order;
    for (QToolButton* button : frame.actionBar()->findChildren<QToolButton*>())
        order.append(button->defaultAction());
    const qsizetype local = order.indexOf(frame.actionLocalImport());
    ASSERT_GE(local, 0);
    ASSERT_LT(local + 1, order.size());
    EXPECT_EQ(order.at(local + 1), frame.actionTracelonImport());
    frame.actionTracelonImport()->trigger();
    EXPECT_EQ(opened, 1);
}

} // namespace import_dlg_test
} // namespace
