#pragma once
// The workshop's client for a measuring device's project store: finds devices by discovery, logs
// in over FTP, lists the projects under "new" and "inTransfer" with their files, and downloads
// chosen files into "<download folder>/new/<project>". Every listing and download is a task on
// its own connection; at most 21 run at once. All of it runs on the GUI thread.
//
// The browsing connection is the login check of connectTo: its states (0 unconnected, 2
// connecting, 4 logged in, 5 closing) follow from that login and from later tasks that cannot
// reach the device. Every name that comes from the device is checked before it becomes part of a
// local path; refused names are shown in the status.

#include "workshop/measure/FtpTask.h"
#include "workshop/measure/NetBroadcast.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>
#include <memory>

namespace TracelonModule {

class CurlMulti;

inline constexpr char16_t kRemoteProjectRoot[] = u"/home/projects/";
inline constexpr char16_t kRemoteNewFolder[] = u"/home/projects/new/";
inline constexpr char16_t kRemoteInTransferFolder[] = u"/home/projects/inTransfer/";
inline constexpr char16_t kProjectInfoFile[] = u"info.tqpa";
inline constexpr char16_t kDownloadSubfolder[] = u"new";
// Where the device keeps a project's files once transferred, beside "new".
inline constexpr char16_t kTransferredSubfolder[] = u"inTransfer";
inline constexpr int kMaxRunningTasks = 21;

// A known project: where it was found (0 "new", 1 "inTransfer", 2 both) and its listed files.
struct KnownProject {
    int location = 0;
    QList<QFileInfo> files;
};

// The answer to "replace an existing local file?".
enum class ReplaceAnswer { Yes, YesToAll, No, NoToAll };

class TqnRemoteNet : public QObject {
    Q_OBJECT
public:
    struct Options {
        NetBroadcast::Options discovery;
        quint16 ftpPort = 21;
        long timeoutSeconds = 30;
        std::function<void(const QByteArray&)> beforeCommand; // for tests, see FtpEndpoint
    };
    enum State { Unconnected = 0, HostLookup = 1, Connecting = 2, Connected = 3, LoggedIn = 4, Closing = 5 };

    TqnRemoteNet(QObject* parent, const QString& downloadFolder);
    TqnRemoteNet(QObject* parent, const QString& downloadFolder, const Options& options);
    ~TqnRemoteNet() override;

    void setLogin(const QString& user, const QString& password);
    void discover();
    void connectTo(const QString& address);
    FtpTaskList* listDirectory(const QString& path);
    void runTasks();
    bool syncProject(const QString& name);
    int downloadFiles(const QStringList& remotePaths);

    int state() const { return m_state; }
    bool isLoggedIn() const { return m_state == LoggedIn; }
    // The server named MLSD among its features and has not refused it since: listings use it.
    bool serverOffersMlsd() const { return m_endpoint.mlsd; }
    const QString& host() const { return m_endpoint.host; }
    const QDir& downloadFolder() const { return m_downloadFolder; }
    const QHash<QString, KnownProject>& projects() const { return m_projects; }
    int taskCount() const { return int(m_tasks.size()); }
    int running() const { return m_running; }
    NetBroadcast* broadcast() const { return m_broadcast; }

    // Asks whether an existing local file is replaced (file name, local folder name); default: a
    // warning box with Yes, Yes to All, No and No to All.
    std::function<ReplaceAnswer(const QString& file, const QString& folder)> askReplace;

signals:
    void stateChanged(const QString& text);
    void tracelonFound(const QString& name, const QString& address);
    void tracelonConnected(bool connected);
    void projectFound(const QString& name);
    void projectSynced();
    void fileFound(const QFileInfo& info);
    void fileDownloaded();
    // Files of a failed download that will not arrive; the failure itself came as stateChanged.
    void filesNotDownloaded(int count);

public slots:
    void bCastResponse(const QString& name, quint32 ipv4);
    void ftpStateChanged(int state);
    void listFound(const QString& path, const TracelonModule::RemoteEntry& info);
    void taskDone(TracelonModule::AbstractFtpTask* task, bool error);

private:
    void loginFinished(CURLcode result);
    void closeBrowsing();
    void showSkipped(const QStringList& names);
    ReplaceAnswer ask(const QString& file, const QString& folder);

    std::unique_ptr<CurlMulti> m_multi;
    NetBroadcast* m_broadcast = nullptr;
    CURL* m_login = nullptr;
    char m_loginError[CURL_ERROR_SIZE] = {};
    QByteArray m_loginAnswers;
    FtpEndpoint m_endpoint;
    int m_state = Unconnected;
    QHash<QString, KnownProject> m_projects;
    QDir m_downloadFolder;
    QList<AbstractFtpTask*> m_tasks;
    int m_running = 0;
};

} // namespace TracelonModule
