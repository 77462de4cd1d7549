#pragma once
// One listing or one download of the device import, each on an FTP connection of its own: a
// download fetches its files one after the other over that one connection, which it opens fresh
// and closes with its last file. A task reports each completed step with done(task, false), a failure with done(task,
// true), and ends with its final report: done(task, false) once isFinished() holds.
//
// The login is handed to libcurl as options, never written into a URL, so that it never shows in
// an address, an error text or a log. The downloads write beside their file and rename over it on
// completion: a failed transfer leaves the old file as it was and no partial file behind.

#include "workshop/measure/RemoteListing.h"

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <curl/curl.h>

#include <functional>
#include <memory>

namespace Tqn {
class AtomicFile;
} // namespace Tqn

namespace TracelonModule {

class CurlMulti;

// Where and how every connection of one device logs in.
struct FtpEndpoint {
    QString host;
    quint16 port = 21;
    QString user;
    QString password;
    long timeoutSeconds = 30; // connecting, each answer, and a stalled transfer
    bool mlsd = false; // the server offers MLSD
    // For tests only: called with each command line before it is sent except the login's, so that
    // a test can hold the client back at a chosen point. Unset, libcurl is never asked for it.
    std::function<void(const QByteArray&)> beforeCommand;
};

// "ftp://host:port/%2F<path>": the path from the server's root, each segment percent-encoded.
QByteArray ftpUrl(const FtpEndpoint& endpoint, const QString& path);
// Sets what every transfer of the import shares: login, time-outs, absolute paths, no signals.
void setCommonFtpOptions(CURL* easy, const FtpEndpoint& endpoint, char* errorBuffer);

class AbstractFtpTask : public QObject {
    Q_OBJECT
public:
    enum Kind { Listing = 0, Download = 1 };

    AbstractFtpTask(int kind, CurlMulti* multi, FtpEndpoint endpoint, QObject* parent);
    ~AbstractFtpTask() override;

    int kind() const { return m_kind; }
    const QString& host() const { return m_endpoint.host; }
    QString errorText() const { return m_errorText; }
    bool notStarted() const { return m_notStarted; }
    // The final report has been given: the task's connection is closed.
    bool isFinished() const { return m_finished; }
    // A failure was reported.
    bool failed() const { return m_failed; }

    virtual void start() = 0;

signals:
    void done(TracelonModule::AbstractFtpTask* task, bool error);

protected:
    // Runs one transfer on the task's handle; transferFinished follows. The task's first transfer
    // opens a connection of its own and its last one closes it; those between reuse it.
    void runTransfer(const QString& remotePath, bool last);
    virtual void transferFinished(CURLcode result) = 0;
    // Ends the task: a failure is reported first, then the final report.
    void finish(bool error);
    // The next transfer opens a connection of its own again (the last one was closed).
    void startOverConnection() { m_transfers = 0; }
    QString curlErrorText(CURLcode result) const;

    CURL* m_easy = nullptr;
    CurlMulti* m_multi = nullptr;
    FtpEndpoint m_endpoint;
    QString m_errorText;
    bool m_notStarted = true;

private:
    int m_kind;
    bool m_finished = false;
    bool m_failed = false;
    int m_transfers = 0;
    char m_errorBuffer[CURL_ERROR_SIZE] = {};
};

class FtpTaskList : public AbstractFtpTask {
    Q_OBJECT
public:
    FtpTaskList(const QString& path, CurlMulti* multi, FtpEndpoint endpoint, QObject* parent);

    const QString& path() const { return m_path; }
    void start() override;

signals:
    void fileFound(const QString& path, const TracelonModule::RemoteEntry& info);
    // The server offered MLSD but refused it: this task lists again with LIST, and so should
    // every later listing of the device.
    void mlsdRefused();
    // Names of the listing refused as local names.
    void namesSkipped(const QString& path, const QStringList& names);

protected:
    void transferFinished(CURLcode result) override;

private:
    static size_t receive(char* data, size_t size, size_t count, void* self);
    static size_t answer(char* data, size_t size, size_t count, void* self);
    void requestListing();

    QString m_path;
    QByteArray m_data;
    int m_failureAnswer = 0; // the code of the server's first failure answer to this listing
};

class FtpTaskGet : public AbstractFtpTask {
    Q_OBJECT
public:
    FtpTaskGet(CurlMulti* multi, FtpEndpoint endpoint, QObject* parent);
    ~FtpTaskGet() override;

    // Throws Ulv::IllegalArgumentException when the lists differ in length.
    void getFiles(const QStringList& localPaths, const QStringList& remotePaths);
    void start() override;

    const QStringList& localPaths() const { return m_localPaths; }
    const QStringList& remotePaths() const { return m_remotePaths; }
    bool replaceExisting = true;
    int count() const { return m_count; }
    // Completed files reported before the final report.
    int reported() const { return m_reported; }

protected:
    void transferFinished(CURLcode result) override;

private:
    static size_t receive(char* data, size_t size, size_t count, void* self);
    // Starts the next file's transfer; false when none is left or a local file failed.
    bool fetchNext();
    bool wouldFetch(qsizetype index) const;
    QString shownName(const QString& localPath) const;

    QStringList m_localPaths;
    QStringList m_remotePaths;
    // The file being fetched, streamed into a temporary beside it and renamed over it once whole.
    std::unique_ptr<Tqn::AtomicFile> m_file;
    int m_count = 0;
    int m_reported = 0;
    bool m_localFailure = false;
};

} // namespace TracelonModule
