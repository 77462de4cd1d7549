#include "testsupport/TestSupport.h"

#include "workshop/core/files/OpenUrl.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/shell/ShellKeys.h"
#include "workshop/shell/SoftwareUpdateDialog.h"
#include "workshop/shell/StandardHooks.h"
#include "workshop/shell/Startup.h"
#include "workshop/shell/TracelonHost.h"
#include "workshop/shell/tests/UpdateServer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QSettings>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {
namespace update_dialog_test {

using namespace Workshop;
using Tqn::SoftwareUpdateDialog;
using update_server::route;
using update_server::Server;

QByteArray md5Of(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

bool processUntil(const std::function<bool()>& condition, int timeoutMs = 15'000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// Answers every message box that opens while it lives with OK and keeps "title|text".
class BoxAnswerer {
public:
    BoxAnswerer()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts << box->windowTitle() + u'|' + box->text();
                box->accept();
            }
        });
        m_timer.start(10);
    }
    QStringList texts;

private:
    QTimer m_timer;
};

class UpdateDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_server = new Server(); }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }
    void SetUp() override
    {
        ASSERT_GT(server().port(), 0);
        m_previousVersion = QCoreApplication::applicationVersion();
        QCoreApplication::setApplicationVersion(QString::fromLatin1(kVersionText));
        m_previousHandler = setOpenUrlHandler([this](const QUrl& url) {
            opened << url;
            return true;
        });
        setLastNotifiedVersion(QString());
    }
    void TearDown() override
    {
        setOpenUrlHandler(m_previousHandler);
        QCoreApplication::setApplicationVersion(m_previousVersion);
    }
    Server& server() { return *s_server; }
    QString folder() const { return QString::fromStdString(m_folder.path().string()); }

    QPointer<SoftwareUpdateDialog> offer(const QByteArray& path, const QByteArray& md5)
    {
        auto* dialog = new SoftwareUpdateDialog(server().config(), folder());
        SoftwareUpdateDialog::UpdateEvent event(
            UpdateInfo { true, QStringLiteral("4.0.3"), server().url(path), md5, {}, {} });
        QCoreApplication::sendEvent(dialog, &event);
        return dialog;
    }
    template <typename T> static T* child(QWidget* dialog, const char* name)
    {
        return dialog->findChild<T*>(QLatin1String(name));
    }

    static Server* s_server;
    TqnTest::TempDir m_folder;
    QList<QUrl> opened;
    OpenUrlHandler m_previousHandler;
    QString m_previousVersion;
};

Server* UpdateDialog::s_server = nullptr;

TEST_F(UpdateDialog, OfferDownloadsThenOffersTheFolder)
{
    const QByteArray installer = "the installer";
    server().setRoutes({ { QStringLiteral("/dl/Setup.exe"), route(200, installer) } });
    QPointer<SoftwareUpdateDialog> dialog = offer("/dl/Setup.exe", md5Of(installer));
    auto* download = child<QPushButton>(dialog, "downloadButton");
    auto* install = child<QPushButton>(dialog, "installButton");
    auto* close = child<QPushButton>(dialog, "closeButton");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(child<QLabel>(dialog, "currentVersionLabel")->text(), QStringLiteral("4.0.2-1"));
    EXPECT_EQ(child<QLabel>(dialog, "newVersionLabel")->text(), QStringLiteral("4.0.3"));
    EXPECT_TRUE(download->isVisible());
    EXPECT_FALSE(install->isVisible());
    EXPECT_FALSE(child<QWidget>(dialog, "contactInfoWidget")->isVisible());
    EXPECT_FALSE(child<QCheckBox>(dialog, "notAgainCheckBox")->isVisible());
    EXPECT_EQ(dialog->width(), 350);

    download->click();
    EXPECT_EQ(dialog->statusText(), QStringLiteral("downloading..."));
    EXPECT_FALSE(download->isEnabled());
    EXPECT_FALSE(close->isEnabled());
    // The result is a posted event: until it is handled the window frame cannot close it.
    EXPECT_FALSE(dialog->close());
    EXPECT_TRUE(dialog->isVisible());

    ASSERT_TRUE(processUntil([&] { return dialog->statusText() == QStringLiteral("Ready to install"); }))
        << dialog->statusText().toStdString();
    EXPECT_TRUE(install->isVisible());
    EXPECT_FALSE(download->isVisible());
    EXPECT_TRUE(close->isEnabled());
    QFile file(dialog->targetFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), installer);
    EXPECT_EQ(QFileInfo(dialog->targetFile()).absolutePath(), folder());

    {
        BoxAnswerer answerer;
        install->click();
        EXPECT_EQ(answerer.texts,
            QStringList { QCoreApplication::applicationName()
                + QStringLiteral("|Close this program before installing the new version.") });
    }
    // The folder is opened, never the installer itself.
    EXPECT_EQ(opened, QList<QUrl> { QUrl::fromLocalFile(folder()) });

    close->click();
    ASSERT_TRUE(processUntil([&] { return dialog.isNull(); }));
}

TEST_F(UpdateDialog, FailedDownloadCanBeTriedAgain)
{
    server().setRoutes({ { QStringLiteral("/dl/Setup.exe"), route(200, "damaged") } });
    QPointer<SoftwareUpdateDialog> dialog = offer("/dl/Setup.exe", md5Of("intact"));
    auto* download = child<QPushButton>(dialog, "downloadButton");
    download->click();
    ASSERT_TRUE(processUntil([&] { return dialog->statusText() == QStringLiteral("download failed"); }));
    EXPECT_TRUE(download->isVisible());
    EXPECT_TRUE(download->isEnabled());
    EXPECT_FALSE(child<QPushButton>(dialog, "installButton")->isVisible());
    EXPECT_FALSE(QFileInfo::exists(dialog->targetFile()));
    EXPECT_TRUE(dialog->close());
    ASSERT_TRUE(processUntil([&] { return dialog.isNull(); }));
}

TEST_F(UpdateDialog, IntactInstallerAlreadyThereOpensReady)
{
    const QByteArray installer = "kept";
    QFile file(folder() + QStringLiteral("/Setup.exe"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(installer);
    file.close();
    const qsizetype before = server().requests().size();
    QPointer<SoftwareUpdateDialog> dialog = offer("/dl/Setup.exe", md5Of(installer));
    ASSERT_TRUE(processUntil([&] { return dialog->statusText() == QStringLiteral("Ready to install"); }));
    EXPECT_TRUE(child<QPushButton>(dialog, "installButton")->isVisible());
    EXPECT_EQ(server().requests().size(), before);
    delete dialog;
}

TEST_F(UpdateDialog, NoticeRemembersDontShowAgainForItsVersionOnly)
{
    const QByteArray contacts = R"({"c": {"T": {"text": "+1 2", "href": ""},
        "E": {"text": "a@example.com", "href": "mailto:a@example.com"},
        "X": {"text": "shell", "href": "file:///bin/sh"}}})";
    const auto notice = [&](const char* latest) {
        server().setRoutes(
            { { QStringLiteral("/api/v1/corvane/SN1"),
                  route(
                      200, R"({"software": {"version": "4.0.2-1", "latestVersion": ")" + QByteArray(latest) + "\"}}") },
                { QStringLiteral("/api/v1/contact"), route(200, contacts) } });
    };
    notice("4.1");
    QPointer<SoftwareUpdateDialog> dialog
        = checkForUpdates(server().config(), QStringLiteral("SN1"), nullptr, QString::fromLatin1(kVersionText));
    ASSERT_FALSE(dialog.isNull());
    ASSERT_TRUE(processUntil([&] { return dialog.isNull() || dialog->isVisible(); }));
    ASSERT_FALSE(dialog.isNull());
    EXPECT_TRUE(child<QWidget>(dialog, "contactInfoWidget")->isVisible());
    EXPECT_FALSE(child<QPushButton>(dialog, "downloadButton")->isVisible());
    EXPECT_FALSE(child<QPushButton>(dialog, "installButton")->isVisible());
    QStringList rows;
    for (QLabel* label : child<QWidget>(dialog, "contactInfoWidget")->findChildren<QLabel*>())
        rows << label->text();
    EXPECT_EQ(rows,
        (QStringList { QStringLiteral("Contact Dravik International for more information:"), QStringLiteral("T:"),
            QStringLiteral("+1 2"), QStringLiteral("E:"),
            QStringLiteral("<a href=\"mailto:a@example.com\">a@example.com</a>"), QStringLiteral("X:"),
            QStringLiteral("shell") }));
    auto* notAgain = child<QCheckBox>(dialog, "notAgainCheckBox");
    ASSERT_TRUE(notAgain->isVisible());
    notAgain->setChecked(true);
    child<QPushButton>(dialog, "closeButton")->click();
    ASSERT_TRUE(processUntil([&] { return dialog.isNull(); }));
    EXPECT_EQ(lastNotifiedVersion(), QStringLiteral("4.1"));

    // The same version again: the waiting dialog goes without showing.
    const qsizetype before = server().requests().size();
    dialog = checkForUpdates(server().config(), QStringLiteral("SN1"), nullptr, QString::fromLatin1(kVersionText));
    ASSERT_FALSE(dialog.isNull());
    ASSERT_TRUE(processUntil([&] { return dialog.isNull(); }));
    EXPECT_EQ(server().requests().size(), before + 2);

    // Another version is shown.
    notice("4.2");
    dialog = checkForUpdates(server().config(), QStringLiteral("SN1"), nullptr, QString::fromLatin1(kVersionText));
    ASSERT_TRUE(processUntil([&] { return dialog.isNull() || dialog->isVisible(); }));
    ASSERT_FALSE(dialog.isNull());
    EXPECT_EQ(child<QLabel>(dialog, "newVersionLabel")->text(), QStringLiteral("4.2"));
    // Closed without the tick: the remembered version stays.
    child<QPushButton>(dialog, "closeButton")->click();
    ASSERT_TRUE(processUntil([&] { return dialog.isNull(); }));
    EXPECT_EQ(lastNotifiedVersion(), QStringLiteral("4.1"));
}

TEST_F(UpdateDialog, NothingConfiguredAsksNothing)
{
    UpdateServerConfig config = server().config();
    config.domain.clear();
    EXPECT_EQ(checkForUpdates(config, QStringLiteral("SN1"), nullptr, QString::fromLatin1(kVersionText)), nullptr);
    EXPECT_EQ(checkForUpdates(server().config(), QString(), nullptr, QString::fromLatin1(kVersionText)), nullptr);
    QWidget parent;
    BoxAnswerer answerer;
    EXPECT_EQ(checkForUpdates(config, QStringLiteral("SN1"), &parent, QString::fromLatin1(kVersionText)), nullptr);
    EXPECT_EQ(checkForUpdates(server().config(), QString(), &parent, QString::fromLatin1(kVersionText)), nullptr);
    ASSERT_EQ(answerer.texts.size(), 2);
    EXPECT_TRUE(answerer.texts[0].endsWith(QStringLiteral("|No update server is configured.")));
    EXPECT_TRUE(answerer.texts[1].contains(QStringLiteral("serial number")));
}

TEST_F(UpdateDialog, InteractiveCheckEndsInABoxOrTheDialog)
{
    server().setRoutes({ { QStringLiteral("/api/v1/corvane/SN1"),
        route(200, R"({"software": {"version": "4.0.2-1", "latestVersion": "4.0.2-1"}})") } });
    QWidget parent;
    {
        BoxAnswerer answerer;
        EXPECT_EQ(checkForUpdates(server().config(), QStringLiteral("SN1"), &parent, QString::fromLatin1(kVersionText)),
            nullptr);
        EXPECT_EQ(answerer.texts,
            QStringList { QCoreApplication::applicationName() + QStringLiteral("|The software is up to date.") });
    }
    {
        server().setRoutes({ { QStringLiteral("/api/v1/corvane/SN1"), route(503, {}) } });
        BoxAnswerer answerer;
        EXPECT_EQ(checkForUpdates(server().config(), QStringLiteral("SN1"), &parent, QString::fromLatin1(kVersionText)),
            nullptr);
        ASSERT_EQ(answerer.texts.size(), 1);
        EXPECT_TRUE(answerer.texts[0].contains(QStringLiteral("maintenance")));
    }
    // An offer is shown at once; "LastNotifiedVersion" is not asked.
    setLastNotifiedVersion(QStringLiteral("4.0.3"));
    server().setRoutes({ { QStringLiteral("/api/v1/corvane/SN1"),
        route(200,
            R"({"software": {"version": "4.0.3", "latestVersion": "4.0.3", "href": "https://h/S.exe", "md5": "x"}})") } });
    QPointer<SoftwareUpdateDialog> dialog
        = checkForUpdates(server().config(), QStringLiteral("SN1"), &parent, QString::fromLatin1(kVersionText));
    ASSERT_FALSE(dialog.isNull());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(child<QPushButton>(dialog, "downloadButton")->isVisible());
    delete dialog;
}

TEST_F(UpdateDialog, ProgramEndCancelsARunningDownload)
{
    // An answer held back far longer than the test: only cancelling ends the request.
    QJsonObject slow = route(200, "x");
    slow.insert(QStringLiteral("delay"), 60);
    server().setRoutes({ { QStringLiteral("/slow/Setup.exe"), slow } });
    const qsizetype before = server().requests().size();
    QPointer<SoftwareUpdateDialog> dialog = offer("/slow/Setup.exe", md5Of("x"));
    child<QPushButton>(dialog, "downloadButton")->click();
    ASSERT_TRUE(processUntil([&] { return server().requests().size() > before; }));
    EXPECT_TRUE(dialog->isDownloading());
    dialog->stopWorkers();
    EXPECT_FALSE(dialog->isDownloading());
    // No further attempt after the cancelled one, and nothing half-written left behind.
    EXPECT_EQ(server().requests().size(), before + 1);
    EXPECT_FALSE(QFileInfo::exists(dialog->targetFile()));
    delete dialog;
}

TEST(UpdateCommands, HelpMenuAndStartAskThroughTheHooks)
{
    HostSettings().clear();
    HostSettings settings;
    settings.setValue(Keys::Shell::kInitData, true);
    settings.setValue(Keys::Shell::kHasShownWelcome, true);
    for (const bool onStart : { true, false }) {
        settings.setValue(Keys::kCheckForUpdatesOnStartup, onStart);
        int background = 0;
        std::vector<QWidget*> asked;
        WorkshopHooks hooks;
        hooks.checkForUpdates = [&] { ++background; };
        hooks.checkForUpdatesNow = [&](QWidget* parent) { asked.push_back(parent); };
        TracelonHost window(QString(), hooks);
        EXPECT_EQ(background, onStart ? 1 : 0);
        QAction* action = nullptr;
        for (QAction* a : window.helpButton()->menu()->actions()) {
            if (a->objectName() == QLatin1String("actionCheckForUpdates"))
                action = a;
        }
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(action->isEnabled());
        action->trigger();
        EXPECT_EQ(asked, std::vector<QWidget*> { &window });
    }
    HostSettings().clear();

    // The shell's own: with no server configured the start-up check makes no window at all.
    const WorkshopHooks standard = withStandardHooks({});
    ASSERT_TRUE(standard.checkForUpdates && standard.checkForUpdatesNow && standard.runFirstRunWizard);
    const qsizetype before = QApplication::topLevelWidgets().size();
    standard.checkForUpdates();
    EXPECT_EQ(QApplication::topLevelWidgets().size(), before);
}

} // namespace update_dialog_test
} // namespace
