#include "workshop/measure/FtpTask.h"

#include "base/Exceptions.h"
#include "base/files/AtomicFile.h"
#include "workshop/measure/CurlMulti.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>

#include <cctype>
#include <utility>

namespace TracelonModule {

namespace {

// A listing larger than this is not a project folder: the transfer is stopped.
constexpr qsizetype kMaxListingBytes = 16 * 1024 * 1024;

// The server's answer says it does not know or run the command (500 syntax error, 501 syntax
// error in the arguments, 502 not implemented, 504 not implemented for that argument), not that
// the folder is missing or closed to us. libcurl's own response code cannot tell: closing the
// connection after the failure puts the answer to QUIT there, which the header function sees too.
bool refusedAsUnknown(CURLcode result, int answer)
{
    return result == CURLE_FTP_COULDNT_RETR_FILE && (answer == 500 || answer == 501 || answer == 502 || answer == 504);
}

} // namespace

QByteArray ftpUrl(const FtpEndpoint& endpoint, const QString& path)
{
    QByteArray url = "ftp://";
    const bool ipv6 = endpoint.host.contains(QLatin1Char(':'));
    url += ipv6 ? "[" + endpoint.host.toUtf8() + "]" : QUrl::toPercentEncoding(endpoint.host, ".-");
    url += ":" + QByteArray::number(endpoint.port) + "/%2F";
    const QStringList segments = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QByteArrayList encoded;
    for (const QString& segment : segments)
        encoded.append(QUrl::toPercentEncoding(segment));
    url += encoded.join('/');
    if (path.endsWith(QLatin1Char('/')) && !encoded.isEmpty())
        url += '/';
    return url;
}

namespace {

int onDebug(CURL*, curl_infotype type, char* data, size_t size, void* endpoint)
{
    const QByteArray line(data, qsizetype(size));
    // The login's lines never leave libcurl, even towards a test.
    if (type == CURLINFO_HEADER_OUT && !line.startsWith("USER ") && !line.startsWith("PASS "))
        static_cast<const FtpEndpoint*>(endpoint)->beforeCommand(line);
    return 0;
}

} // namespace

void setCommonFtpOptions(CURL* easy, const FtpEndpoint& endpoint, char* errorBuffer)
{
    if (endpoint.beforeCommand) {
        curl_easy_setopt(easy, CURLOPT_DEBUGFUNCTION, &onDebug);
        curl_easy_setopt(easy, CURLOPT_DEBUGDATA, &endpoint);
        curl_easy_setopt(easy, CURLOPT_VERBOSE, 1L);
    }
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(easy, CURLOPT_USERNAME, endpoint.user.toUtf8().constData());
    curl_easy_setopt(easy, CURLOPT_PASSWORD, endpoint.password.toUtf8().constData());
    // One CWD to the absolute folder: the paths are the device's, not relative to the login.
    curl_easy_setopt(easy, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, endpoint.timeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, endpoint.timeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, endpoint.timeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
}

AbstractFtpTask::AbstractFtpTask(int kind, CurlMulti* multi, FtpEndpoint endpoint, QObject* parent)
    : QObject(parent)
    , m_easy(curl_easy_init())
    , m_multi(multi)
    , m_endpoint(std::move(endpoint))
    , m_kind(kind)
{
}

AbstractFtpTask::~AbstractFtpTask()
{
    m_multi->remove(m_easy);
    curl_easy_cleanup(m_easy);
}

void AbstractFtpTask::runTransfer(const QString& remotePath, bool last)
{
    m_errorBuffer[0] = '\0';
    setCommonFtpOptions(m_easy, m_endpoint, m_errorBuffer);
    curl_easy_setopt(m_easy, CURLOPT_URL, ftpUrl(m_endpoint, remotePath).constData());
    // A task's connection is its own: never one another task left behind, and closed at its end.
    curl_easy_setopt(m_easy, CURLOPT_FRESH_CONNECT, m_transfers == 0 ? 1L : 0L);
    curl_easy_setopt(m_easy, CURLOPT_FORBID_REUSE, last ? 1L : 0L);
    ++m_transfers;
    m_multi->add(m_easy, [this](CURLcode result) { transferFinished(result); });
}

void AbstractFtpTask::finish(bool error)
{
    if (m_finished)
        return;
    if (error) {
        m_failed = true;
        emit done(this, true);
    }
    m_finished = true;
    emit done(this, false);
}

QString AbstractFtpTask::curlErrorText(CURLcode result) const
{
    const QString detail
        = m_errorBuffer[0] ? QString::fromUtf8(m_errorBuffer) : QString::fromUtf8(curl_easy_strerror(result));
    return tr("Tracelon %1: %2").arg(m_endpoint.host, detail);
}

FtpTaskList::FtpTaskList(const QString& path, CurlMulti* multi, FtpEndpoint endpoint, QObject* parent)
    : AbstractFtpTask(Listing, multi, std::move(endpoint), parent)
    , m_path(path)
{
}

void FtpTaskList::start()
{
    if (!m_notStarted)
        return;
    if (m_path.isEmpty())
        throw Ulv::IllegalStateException("FtpTaskList::start");
    m_notStarted = false;
    curl_easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, &FtpTaskList::receive);
    curl_easy_setopt(m_easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(m_easy, CURLOPT_HEADERFUNCTION, &FtpTaskList::answer);
    curl_easy_setopt(m_easy, CURLOPT_HEADERDATA, this);
    requestListing();
}

void FtpTaskList::requestListing()
{
    m_data.clear();
    m_failureAnswer = 0;
    curl_easy_setopt(m_easy, CURLOPT_CUSTOMREQUEST, m_endpoint.mlsd ? "MLSD" : nullptr);
    runTransfer(m_path.endsWith(QLatin1Char('/')) ? m_path : m_path + QLatin1Char('/'), true);
}

size_t FtpTaskList::receive(char* data, size_t size, size_t count, void* self)
{
    auto* task = static_cast<FtpTaskList*>(self);
    const qsizetype bytes = qsizetype(size * count);
    if (task->m_data.size() + bytes > kMaxListingBytes)
        return 0;
    task->m_data.append(data, bytes);
    return size_t(bytes);
}

size_t FtpTaskList::answer(char* data, size_t size, size_t count, void* self)
{
    // "NNN text" or "NNN-text"; the continuation lines of a long answer carry no code.
    auto* task = static_cast<FtpTaskList*>(self);
    const size_t bytes = size * count;
    if (task->m_failureAnswer == 0 && bytes >= 3 && std::isdigit(uchar(data[0])) && std::isdigit(uchar(data[1]))
        && std::isdigit(uchar(data[2]))) {
        const int code = (data[0] - '0') * 100 + (data[1] - '0') * 10 + (data[2] - '0');
        if (code >= 400)
            task->m_failureAnswer = code;
    }
    return bytes;
}

void FtpTaskList::transferFinished(CURLcode result)
{
    if (result != CURLE_OK && m_endpoint.mlsd && refusedAsUnknown(result, m_failureAnswer)) {
        // Some servers name MLST among their features and then refuse MLSD: the folder is
        // listed again the older way, on a new connection since the failed one was closed.
        m_endpoint.mlsd = false;
        emit mlsdRefused();
        startOverConnection();
        requestListing();
        return;
    }
    if (result != CURLE_OK) {
        m_errorText = curlErrorText(result);
        finish(true);
        return;
    }
    const RemoteListing listing = parseRemoteListing(m_data, m_endpoint.mlsd);
    m_data.clear();
    if (!listing.skipped.isEmpty())
        emit namesSkipped(m_path, listing.skipped);
    for (const RemoteEntry& entry : listing.entries)
        emit fileFound(m_path, entry);
    finish(false);
}

FtpTaskGet::FtpTaskGet(CurlMulti* multi, FtpEndpoint endpoint, QObject* parent)
    : AbstractFtpTask(Download, multi, std::move(endpoint), parent)
{
}

FtpTaskGet::~FtpTaskGet()
{
    // The transfer stops before the file it writes goes.
    m_multi->remove(m_easy);
}

void FtpTaskGet::getFiles(const QStringList& localPaths, const QStringList& remotePaths)
{
    if (localPaths.size() != remotePaths.size())
        throw Ulv::IllegalArgumentException("FtpTaskGet::getFiles");
    m_count = 0;
    m_localPaths = localPaths;
    m_remotePaths = remotePaths;
    if (!m_notStarted && !fetchNext())
        finish(m_localFailure);
}

void FtpTaskGet::start()
{
    if (!m_notStarted)
        return;
    if (m_localPaths.isEmpty() || m_localPaths.size() != m_remotePaths.size() || m_count != 0)
        throw Ulv::IllegalStateException("FtpTaskGet::start");
    m_notStarted = false;
    curl_easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, &FtpTaskGet::receive);
    curl_easy_setopt(m_easy, CURLOPT_WRITEDATA, this);
    if (!fetchNext())
        finish(m_localFailure);
}

size_t FtpTaskGet::receive(char* data, size_t size, size_t count, void* self)
{
    auto* task = static_cast<FtpTaskGet*>(self);
    const qint64 bytes = qint64(size * count);
    if (!task->m_file || !task->m_file->write(data, size_t(bytes)))
        return 0;
    return size_t(bytes);
}

QString FtpTaskGet::shownName(const QString& localPath) const
{
    const QFileInfo info(localPath);
    return info.dir().dirName() + QLatin1Char('/') + info.fileName();
}

bool FtpTaskGet::wouldFetch(qsizetype index) const
{
    return replaceExisting || !QFileInfo::exists(m_localPaths.at(index));
}

bool FtpTaskGet::fetchNext()
{
    m_file.reset();
    while (m_count < m_localPaths.size()) {
        const QString local = m_localPaths.at(m_count);
        if (!wouldFetch(m_count)) {
            ++m_count;
            continue;
        }
        m_file = std::make_unique<Tqn::AtomicFile>(local);
        if (!m_file->open()) {
            m_file.reset();
            m_errorText = tr("Could not open file '%1'.").arg(shownName(local));
            m_localFailure = true;
            return false;
        }
        bool last = true;
        for (qsizetype later = m_count + 1; later < m_localPaths.size() && last; ++later)
            last = !wouldFetch(later);
        runTransfer(m_remotePaths.at(m_count), last);
        ++m_count;
        return true;
    }
    return false;
}

void FtpTaskGet::transferFinished(CURLcode result)
{
    if (result != CURLE_OK) {
        // The partial file goes with the object; an older file of that name stays as it was.
        m_file.reset();
        m_errorText = curlErrorText(result);
        finish(true);
        return;
    }
    if (!m_file->commit()) {
        const QString local = m_file->path();
        m_file.reset();
        m_errorText = tr("Could not write file '%1'.").arg(shownName(local));
        finish(true);
        return;
    }
    m_file.reset();
    if (fetchNext()) {
        ++m_reported;
        emit done(this, false);
        return;
    }
    finish(m_localFailure);
}

} // namespace TracelonModule
