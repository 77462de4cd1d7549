/*
 * Keeps the state of one device at a time: connectTo runs a login check, loginFinished records
 * whether MLSD is offered, and listings fill m_projects through listFound. syncProject and
 * downloadFiles then turn that knowledge into tasks appended to m_tasks. The first m_running
 * entries of m_tasks have been started and the others wait; runTasks extends that front part and
 * taskDone shrinks it. All transfers share one CurlMulti and take host, login and listing format
 * from m_endpoint.
 */
#include "workshop/measure/TqnRemoteNet.h"

#include "base/Exceptions.h"
#include "workshop/measure/CurlMulti.h"

#include <QtNetwork/QHostAddress>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <utility>

namespace TracelonModule {

namespace {

// The last non-empty part: "/home/projects/new/P1/" gives "P1", and "/" gives an empty string.
QString lastComponent(const QString& path)
{
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return parts.isEmpty() ? QString() : parts.last();
}

// Lets a path given with or without its final slash compare equal to the folder constants, which
// end in one.
QString withSlash(const QString& path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

// Header callback of the login. libcurl treats a return value other than the full byte count as an
// error and ends the transfer, so bytes that are dropped are reported as taken too. The limit is
// tested before appending, so the buffer can pass 64 KiB by one piece.
size_t collectAnswers(char* data, size_t size, size_t count, void* target)
{
    auto* answers = static_cast<QByteArray*>(target);
    if (answers->size() < 64 * 1024)
        answers->append(data, qsizetype(size * count));
    return size * count;
}

size_t dropBody(char*, size_t size, size_t count, void*)
{
    return size * count;
}

// FEAT lists "MLST" (and some servers "MLSD") on a line of its own when folders can be listed in
// the machine format.
bool offersMlsd(const QByteArray& answers)
{
    for (const QByteArray& line : answers.split('\n')) {
        // Trimming removes the leading blank of a feature line and the CR left by the split: "
        // MLST type*;\r" becomes "MLST TYPE*;".
        const QByteArray feature = line.trimmed().toUpper();
        if (feature.startsWith("MLST") || feature.startsWith("MLSD"))
            return true;
    }
    return false;
}

} // namespace

TqnRemoteNet::TqnRemoteNet(QObject* parent, const QString& downloadFolder)
    : TqnRemoteNet(parent, downloadFolder, Options {})
{
}

TqnRemoteNet::TqnRemoteNet(QObject* parent, const QString& downloadFolder, const Options& options)
    : QObject(parent)
    , m_multi(std::make_unique<CurlMulti>())
    , m_broadcast(new NetBroadcast(this, options.discovery))
    , m_login(curl_easy_init())
{
    // The tasks' connections and the browsing one. A task that failed before its last file may
    // leave its connection idle; the next connection made closes it.
    m_multi->setMaxConnections(kMaxRunningTasks + 1);
    m_endpoint.port = options.ftpPort;
    m_endpoint.timeoutSeconds = options.timeoutSeconds;
    m_endpoint.beforeCommand = options.beforeCommand;
    connect(m_broadcast, &NetBroadcast::tracelonFound, this, &TqnRemoteNet::bCastResponse);
    m_downloadFolder = QDir(downloadFolder);
    // Created before the cd, because QDir enters only a folder that exists.
    m_downloadFolder.mkpath(QString::fromUtf16(kDownloadSubfolder));
    m_downloadFolder.cd(QString::fromUtf16(kDownloadSubfolder));
    askReplace = [this](const QString& file, const QString& folder) { return ask(file, folder); };
}

TqnRemoteNet::~TqnRemoteNet()
{
    // Every transfer stops before the multi handle goes: no connection outlives its owner.
    const QList<AbstractFtpTask*> tasks = findChildren<AbstractFtpTask*>(Qt::FindDirectChildrenOnly);
    // Children are searched rather than m_tasks, since a finished task has already left that list
    // but may still wait for its deleteLater.
    qDeleteAll(tasks);
    m_tasks.clear();
    m_multi->remove(m_login);
    curl_easy_cleanup(m_login);
}

// Stores the login without using it; the next connectTo reads it from the endpoint.
void TqnRemoteNet::setLogin(const QString& user, const QString& password)
{
    m_endpoint.user = user;
    m_endpoint.password = password;
}

void TqnRemoteNet::discover()
{
    m_broadcast->anybodyOutThere();
}

void TqnRemoteNet::bCastResponse(const QString& name, quint32 ipv4)
{
    Q_UNUSED(name);
    emit tracelonFound(QHostAddress(ipv4).toString(), QHostAddress(ipv4).toString());
}

// Passes through both states, so listeners get the closing text and then tracelonConnected(false).
// Tasks in m_tasks are not touched.
void TqnRemoteNet::closeBrowsing()
{
    m_multi->remove(m_login);
    ftpStateChanged(Closing);
    ftpStateChanged(Unconnected);
}

void TqnRemoteNet::connectTo(const QString& address)
{
    if (m_state != Unconnected)
        closeBrowsing();
    // Projects and the MLSD flag belong to the previous device. The answers are emptied because
    // collectAnswers appends, and the error text because loginFinished tests its first byte.
    m_projects.clear();
    m_endpoint.host = address;
    m_endpoint.mlsd = false;
    m_loginAnswers.clear();
    m_loginError[0] = '\0';
    setCommonFtpOptions(m_login, m_endpoint, m_loginError);
    curl_easy_setopt(m_login, CURLOPT_URL, ftpUrl(m_endpoint, QStringLiteral("/")).constData());
    // No listing is transferred: the exchange consists of the login and the quoted command.
    curl_easy_setopt(m_login, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(m_login, CURLOPT_WRITEFUNCTION, &dropBody);
    curl_easy_setopt(m_login, CURLOPT_HEADERFUNCTION, &collectAnswers);
    curl_easy_setopt(m_login, CURLOPT_HEADERDATA, &m_loginAnswers);
    // A new connection makes this a real test of the current user and password, and it is closed
    // afterwards. LoggedIn therefore means that the check succeeded, not that a connection is
    // being held open.
    curl_easy_setopt(m_login, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(m_login, CURLOPT_FORBID_REUSE, 1L);
    // "*": a server without FEAT is no failure, it only lists in the older format.
    static curl_slist* const feat = curl_slist_append(nullptr, "*FEAT");
    // libcurl keeps the pointer and does not copy the list, so the list is static and outlives the
    // transfer. The answer to the command arrives through collectAnswers.
    curl_easy_setopt(m_login, CURLOPT_QUOTE, feat);
    // Announced before the transfer is added, so that Connecting can never overwrite the state set
    // by loginFinished.
    ftpStateChanged(Connecting);
    m_multi->add(m_login, [this](CURLcode result) { loginFinished(result); });
}

void TqnRemoteNet::loginFinished(CURLcode result)
{
    if (result != CURLE_OK) {
        const QString detail
            = m_loginError[0] ? QString::fromUtf8(m_loginError) : QString::fromUtf8(curl_easy_strerror(result));
        // The state change sends its general text first; the detailed reason follows and stays as
        // the last status.
        ftpStateChanged(Unconnected);
        emit stateChanged(tr("Tracelon %1: %2").arg(m_endpoint.host, detail));
        return;
    }
    // Set before LoggedIn is announced, because a slot reacting to tracelonConnected may create
    // listings at once.
    m_endpoint.mlsd = offersMlsd(m_loginAnswers);
    ftpStateChanged(LoggedIn);
}

void TqnRemoteNet::ftpStateChanged(int state)
{
    // Stored before any signal goes out, so a slot that asks isLoggedIn sees the new state.
    m_state = state;
    QString text;
    switch (state) {
    case Unconnected:
        emit tracelonConnected(false);
        text = tr("No Tracelon connected.");
        break;
    case HostLookup:
    case Connecting:
    case Connected:
        text = tr("Connecting to Tracelon...");
        break;
    case LoggedIn:
        emit tracelonConnected(true);
        text = tr("Tracelon is connected.");
        break;
    case Closing:
        text = tr("Closing connection with Tracelon...");
        break;
    default:
        text = tr("Unknown response received.");
        break;
    }
    emit stateChanged(text);
}

// Queues the listing without starting it; the caller can connect to the task first and then call
// runTasks. The task belongs to this object and is deleted after it finishes, so the returned
// pointer must not be kept beyond that.
FtpTaskList* TqnRemoteNet::listDirectory(const QString& path)
{
    auto* task = new FtpTaskList(path, m_multi.get(), m_endpoint, this);
    connect(task, &AbstractFtpTask::done, this, &TqnRemoteNet::taskDone);
    connect(task, &FtpTaskList::fileFound, this, &TqnRemoteNet::listFound);
    connect(task, &FtpTaskList::namesSkipped, this,
        [this](const QString&, const QStringList& names) { showSkipped(names); });
    // Listings made from now on ask for LIST at once; those already made fall back themselves.
    connect(task, &FtpTaskList::mlsdRefused, this, [this] { m_endpoint.mlsd = false; });
    m_tasks.append(task);
    return task;
}

void TqnRemoteNet::runTasks()
{
    while (m_running < kMaxRunningTasks && m_running < m_tasks.size()) {
        AbstractFtpTask* task = m_tasks.at(m_running);
        // Counted before start, so that a task reporting its end from within start finds itself
        // included when taskDone counts down. With 25 tasks, 21 start; when one ends, 24 remain
        // with 20 running, and index 20 is next.
        ++m_running;
        task->start();
    }
}

void TqnRemoteNet::showSkipped(const QStringList& names)
{
    QStringList shown;
    // A line feed inside a name is shown as the two characters \n, which keeps the status text on
    // one line.
    for (const QString& name : names)
        shown.append(
            QLatin1Char('"') + QString(name).replace(QLatin1Char('\n'), QStringLiteral("\\n")) + QLatin1Char('"'));
    emit stateChanged(tr("Names not usable on this computer were skipped: %1").arg(shown.join(QStringLiteral(", "))));
}

void TqnRemoteNet::listFound(const QString& path, const RemoteEntry& info)
{
    const QString folder = lastComponent(path);
    const QString parent = withSlash(path);
    const bool inNew = parent == QString::fromUtf16(kRemoteNewFolder);
    const bool inTransfer = parent == QString::fromUtf16(kRemoteInTransferFolder);
    if (info.isDir) {
        // Only the two project folders hold projects; a folder inside a project is no project.
        if (!inNew && !inTransfer)
            return;
        const int location = inNew ? 0 : 1;
        auto known = m_projects.find(info.name);
        // A project seen in the other folder as well becomes 2: known with 0 and now found under
        // "inTransfer" (1), it gets 2, and a later listing of either folder leaves it at 2.
        const int kept = known != m_projects.end() && known->location != location ? 2 : location;
        // Replaces the entry with an empty file list, so the next syncProject asks the device
        // again.
        m_projects.insert(info.name, KnownProject { kept, {} });
        emit projectFound(info.name);
        return;
    }
    if (!info.isFile || inNew || inTransfer)
        return;
    // Serves as a holder for the remote path; the parts used here come from the text, not from the
    // local disk.
    const QFileInfo file(parent + info.name);
    auto known = m_projects.find(folder);
    if (known == m_projects.end())
        known = m_projects.insert(folder, KnownProject {});
    for (const QFileInfo& listed : std::as_const(known->files)) {
        // Full paths are compared, so the same file name under "new" and under "inTransfer" counts
        // as two files, while a repeated listing adds and announces nothing.
        if (listed.filePath() == file.filePath())
            return;
    }
    known->files.append(file);
    // The info file is recorded but not announced; downloadFiles adds it on its own.
    if (info.name != QString::fromUtf16(kProjectInfoFile))
        emit fileFound(file);
}

// Returns false when not logged in or when the project is unknown. Otherwise the files come either
// from new listings, with projectSynced following later from taskDone, or at once from the
// remembered list.
bool TqnRemoteNet::syncProject(const QString& name)
{
    if (!isLoggedIn())
        return false;
    const auto known = m_projects.constFind(name);
    if (known == m_projects.cend())
        return false;
    // An empty list means not listed yet or nothing found, and both cases ask the device. Location
    // 2 queues two listings, and each one that succeeds emits its own projectSynced.
    if (known->files.isEmpty()) {
        if (known->location == 0 || known->location == 2)
            listDirectory(QString::fromUtf16(kRemoteNewFolder) + name);
        if (known->location == 1 || known->location == 2)
            listDirectory(QString::fromUtf16(kRemoteInTransferFolder) + name);
        runTasks();
        return true;
    }
    // Iterates over a copy, since a slot on fileFound may change m_projects and invalidate the
    // iterator.
    const QList<QFileInfo> files = known->files;
    for (const QFileInfo& file : files) {
        if (file.fileName() != QString::fromUtf16(kProjectInfoFile))
            emit fileFound(file);
    }
    emit projectSynced();
    return true;
}

ReplaceAnswer TqnRemoteNet::ask(const QString& file, const QString& folder)
{
    QMessageBox box(QMessageBox::Warning, tr("Confirm Import"),
        tr("File \"%1\" of project \"%2\" already exists.\nDo you want to replace it?").arg(file, folder),
        QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No | QMessageBox::NoToAll,
        qobject_cast<QWidget*>(parent()));
    // exec runs its own event loop, so finished transfers and incoming listings are still handled
    // while the question is open.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return ReplaceAnswer::Yes;
    case QMessageBox::YesToAll:
        return ReplaceAnswer::YesToAll;
    case QMessageBox::NoToAll:
        return ReplaceAnswer::NoToAll;
    default:
        return ReplaceAnswer::No;
    }
}

// Returns the number of files queued, including info files added here and leaving out those
// refused or kept. One task is made per project, and none is started before all groups are done.
int TqnRemoteNet::downloadFiles(const QStringList& remotePaths)
{
    // Groups by project, in the order the projects first appear.
    QStringList order;
    QHash<QString, QStringList> groups;
    QStringList skipped;
    for (const QString& remote : remotePaths) {
        const QFileInfo info(remote);
        // The project is the folder directly above the file: "/home/projects/new/P1/a.dat" gives
        // "P1". Both names become part of the local path, so both must pass the check.
        const QString project = info.dir().dirName();
        if (!isAcceptableRemoteName(project) || !isAcceptableRemoteName(info.fileName())) {
            skipped.append(remote);
            continue;
        }
        if (!groups.contains(project))
            order.append(project);
        groups[project].append(remote);
    }
    const QString root = m_downloadFolder.absolutePath() + QLatin1Char('/');
    int total = 0;
    // Declared outside the loop, so an answer "to All" holds for the remaining projects of this
    // call, but not for the next call.
    bool yesToAll = false;
    bool noToAll = false;
    for (const QString& project : std::as_const(order)) {
        QStringList group = groups.value(project);
        const QString localFolder = QDir::cleanPath(root + project);
        // root ends in a slash, so a sibling folder whose name merely begins the same does not
        // match. A folder that cannot be created puts the whole group among the skipped files.
        if (!localFolder.startsWith(root) || !QDir().mkpath(localFolder)) {
            skipped.append(group);
            continue;
        }
        const auto known = m_projects.constFind(project);
        if (known != m_projects.cend()) {
            const QString info
                = QFileInfo(group.first()).path() + QLatin1Char('/') + QString::fromUtf16(kProjectInfoFile);
            bool listed = false;
            for (const QFileInfo& file : known->files)
                listed = listed || file.fileName() == QString::fromUtf16(kProjectInfoFile);
            // Added when the listing showed an info file and the caller did not choose it, using
            // the remote folder of the group's first file.
            if (listed && !group.contains(info))
                group.append(info);
        }
        QStringList locals;
        QStringList remotes;
        // Runs backwards, so an info file appended above is handed over first: a, b, info becomes
        // info, b, a.
        for (qsizetype i = group.size() - 1; i >= 0; --i) {
            const QString name = QFileInfo(group.at(i)).fileName();
            const QString local = localFolder + QLatin1Char('/') + name;
            if (!yesToAll && QFileInfo::exists(local)) {
                // After "No to All" nothing more is asked and no existing file is touched; files
                // that are missing here are still fetched.
                if (noToAll)
                    continue;
                const ReplaceAnswer answer = askReplace(name, QDir(localFolder).dirName());
                yesToAll = answer == ReplaceAnswer::YesToAll;
                noToAll = answer == ReplaceAnswer::NoToAll;
                if (answer == ReplaceAnswer::No || answer == ReplaceAnswer::NoToAll)
                    continue;
            }
            locals.append(local);
            remotes.append(group.at(i));
        }
        if (locals.isEmpty())
            continue;
        auto* task = new FtpTaskGet(m_multi.get(), m_endpoint, this);
        // Existing files were settled by the questions above, so whatever is still in the list may
        // be overwritten.
        task->replaceExisting = true;
        task->getFiles(locals, remotes);
        connect(task, &AbstractFtpTask::done, this, &TqnRemoteNet::taskDone);
        m_tasks.append(task);
        total += int(locals.size());
    }
    if (!skipped.isEmpty())
        showSkipped(skipped);
    runTasks();
    return total;
}

// Handles interim and final reports alike; only a finished task gives up its place.
void TqnRemoteNet::taskDone(AbstractFtpTask* task, bool error)
{
    if (task->isFinished()) {
        // A task already taken out is not counted down a second time. A negative count would mean
        // that a task finished without having been started by runTasks.
        if (m_tasks.removeOne(task)) {
            --m_running;
            if (m_running < 0)
                throw Ulv::IllegalStateException("TqnRemoteNet::taskDone");
        }
        // Deletion is deferred because the task is the sender of this signal and is still read
        // below.
        task->deleteLater();
        runTasks();
    }
    // Comes after the clean-up, so a failed task also frees its place for a waiting one.
    if (error) {
        emit stateChanged(task->errorText());
        return;
    }
    if (task->kind() == AbstractFtpTask::Listing) {
        emit projectSynced();
        return;
    }
    // The final report of a failed download stands for no file: what did not arrive is counted
    // as such, so that a failure never reads as "all downloaded".
    auto* get = static_cast<FtpTaskGet*>(task);
    if (task->isFinished() && task->failed()) {
        // With 5 files in the task and 3 reported, this sends 2.
        emit filesNotDownloaded(int(get->localPaths().size()) - get->reported());
        return;
    }
    emit fileDownloaded();
}

} // namespace TracelonModule
