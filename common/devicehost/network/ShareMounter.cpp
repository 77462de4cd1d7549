/*
 * Runs the configured mount and unmount programs as child processes and turns their end into
 * states, results and events. startMount() checks the profile, writes the credentials file and
 * starts the program; the outcome then arrives through the process's signals or the timer. These
 * handlers first call stopProcess(), which drops the process and the credentials, and then report
 * through setState(). One process slot and one timer serve both mounting and unmounting, so the
 * state decides what may start and what a timeout means.
 */
#include "devicehost/network/ShareMounter.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/files/LogFile.h"
#include "devicehost/DeviceDataFolder.h"
#include "devicehost/MessageHandler.h"
#include "devicehost/config/AppNetProfile.h"
#include "devicehost/network/SecretProtector.h"
#include "devicehost/network/ShareProfile.h"

namespace Tqn::Host {

namespace {

// The one table from what mount.cifs reports to a result: the n of "mount error(n)" (an errno
// of the kernel's CIFS client), or, without one, a text it prints. Anything else is 14.
struct MountFailureRow {
    int errorNumber; // 0: match the text
    // Read only when errorNumber is 0; null in the numbered rows.
    const char* text;
    MountResult result;
};
// Searched from the top, and the first hit wins. The text rows come first and match whether or not
// a number was printed, so an unresolved address is NoDns even if the output also holds a "mount
// error(n)".
constexpr MountFailureRow kMountFailures[] = {
    { 0, "could not resolve address", MountResult::NoDns }, { 0, "bad UNC", MountResult::NoDns },
    { 101, nullptr, MountResult::NoNetwork }, // ENETUNREACH
    { 6, nullptr, MountResult::ServerNotFound }, // ENXIO: no server at that address
    { 112, nullptr, MountResult::ServerNotFound }, // EHOSTDOWN
    { 113, nullptr, MountResult::Unreachable }, // EHOSTUNREACH
    { 110, nullptr, MountResult::Unreachable }, // ETIMEDOUT
    { 111, nullptr, MountResult::Refused }, // ECONNREFUSED
    { 13, nullptr, MountResult::Authentication }, // EACCES
    { 126, nullptr, MountResult::Authentication }, // ENOKEY
    { 2, nullptr, MountResult::NoSuchShare }, // ENOENT
    { 20, nullptr, MountResult::NoSuchShare }, // ENOTDIR
    { 30, nullptr, MountResult::NoWriteAccess }, // EROFS
};

constexpr const char* kWriteTestName = ".tracelon-write-test";

QString mounterText(const char16_t* text)
{
    return text ? QString::fromUtf16(text) : QString();
}

// Why a program could not be started, as the system's error number: it is not there (ENOENT),
// or it is there and may not be run (EACCES), or it is no program the system can run (ENOEXEC).
int32_t startError(const QString& program)
{
    // findExecutable() returns only files that may be run, so a bare name without that right ends
    // as ENOENT; EACCES can come only from a program given with a slash.
    const QString path = program.contains(QLatin1Char('/')) ? program : QStandardPaths::findExecutable(program);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return ENOENT;
    if (!QFileInfo(path).isExecutable())
        return EACCES;
    return ENOEXEC;
}

// There is no quoting: "sudo -n /sbin/mount.cifs" gives three words, and a path with a blank in it
// would be cut in two.
QStringList wordsOf(const QString& text)
{
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

// An exit status of 32 with "mount error(13)" in the output gives Authentication and 13. With an
// unlisted number such as 5 the result stays SystemError but carries the 5; with no number it
// carries the exit status.
MountFailure classifyMountFailure(int exitStatus, const QString& output)
{
    MountFailure failure;
    failure.systemError = exitStatus;
    static const QRegularExpression errorPattern(QStringLiteral(R"(mount error\((\d{1,5})\))"));
    const QRegularExpressionMatch match = errorPattern.match(output);
    const int errorNumber = match.hasMatch() ? match.captured(1).toInt() : 0;
    if (errorNumber > 0)
        failure.systemError = errorNumber;
    for (const MountFailureRow& row : kMountFailures) {
        const bool hit = row.errorNumber != 0 ? row.errorNumber == errorNumber
                                              : output.contains(QLatin1String(row.text), Qt::CaseInsensitive);
        if (hit) {
            failure.result = row.result;
            return failure;
        }
    }
    return failure;
}

// A missing or blank setting leaves the default in place. A timeout that is no number reads as 0
// and is ignored like a negative one. An empty mount point is filled in by the ShareMounter
// constructor.
ShareMounterOptions ShareMounterOptions::fromSettings()
{
    ShareMounterOptions o;
    QSettings settings;
    settings.beginGroup(QLatin1String(kSettingsGroup));
    const QStringList mount = wordsOf(settings.value(QStringLiteral("MountCommand")).toString());
    if (!mount.isEmpty())
        o.mountCommand = mount;
    const QStringList unmount = wordsOf(settings.value(QStringLiteral("UnmountCommand")).toString());
    if (!unmount.isEmpty())
        o.unmountCommand = unmount;
    o.mountPoint = settings.value(QStringLiteral("MountPoint")).toString();
    const int timeout = settings.value(QStringLiteral("MountTimeoutMs"), 0).toInt();
    if (timeout > 0)
        o.timeout = std::chrono::milliseconds(timeout);
    return o;
}

ShareMounter::ShareMounter(ShareMounterOptions options, SecretProtector& protector, EventSink sink)
    : m_options(std::move(options))
    , m_protector(protector)
    , m_sink(std::move(sink))
    , m_timer(std::make_unique<QTimer>())
{
    // Without a device data folder the mount point stays empty, and startMount() then refuses.
    if (m_options.mountPoint.isEmpty()) {
        const QString data = TqnSD::deviceDataFolder();
        if (!data.isEmpty())
            m_options.mountPoint = QDir(data).filePath(QStringLiteral("mnt/share"));
    }
    if (m_options.credentialsFolder.isEmpty())
        m_options.credentialsFolder = QDir::tempPath();
    m_timer->setSingleShot(true);
    connect(m_timer.get(), &QTimer::timeout, this, [this] { onTimeout(); });
}

ShareMounter::~ShareMounter()
{
    // A running child is ended first, without its handlers being called. Unmounting counts as
    // still mounted here, because the umount just killed may not have finished its work. The
    // unmount that follows blocks and sends no event.
    stopProcess();
    if (m_state.load() == MountState::Mounted || m_state.load() == MountState::Unmounting) {
        int32_t error = 0;
        (void)unmountNow(&error);
    }
}

bool ShareMounter::isMounted(QString& folder) const
{
    // The folder argument is left untouched when nothing is mounted.
    if (m_state.load() != MountState::Mounted)
        return false;
    std::lock_guard lock(m_mutex);
    folder = m_folder;
    return true;
}

// The state is stored before the sink is called, so a receiver that asks state() sees the new one.
// The sink runs inside this call, on the mounter's thread.
void ShareMounter::setState(MountState state, MountResult result, int32_t systemError)
{
    m_state.store(state);
    MountEvent e;
    e.profile = m_profileName;
    e.state = state;
    e.result = result;
    e.systemError = systemError;
    if (m_sink)
        m_sink(e);
}

// The return value tells only whether the mount program was launched; whether the share came up is
// told later by an event. Each early return comes before the first setState(), so a refused call
// sends no event and leaves the state Idle.
bool ShareMounter::startMount(const TqnSD::AppNetProfileCifs& profile)
{
    if (m_state.load() != MountState::Idle) {
        m_lastError.store(MountResult::AlreadyMounted);
        return false;
    }
    // The clear password lives in this copy and the credentials file only.
    TqnSD::AppNetProfileCifs clear(profile);
    const QString stored = mounterText(profile.passwd());
    if (SecretProtector::isProtected(stored)) {
        const std::optional<QString> password = m_protector.unprotect(stored);
        if (!password)
            return false;
        const std::u16string text = password->toStdU16String();
        clear.setPasswd(text.c_str());
    }
    ShareTarget target;
    // The check runs on the copy with the opened password, because the credentials file is written
    // from the target it fills.
    if (checkShareProfile(clear, &target) != ProfileProblem::None || m_options.mountPoint.isEmpty()
        || m_options.mountCommand.isEmpty())
        return false;
    if (!QDir().mkpath(m_options.mountPoint)) {
        m_lastError.store(MountResult::SystemError);
        return false;
    }

    // QTemporaryDir makes a folder for the owner alone and deletes it with its content on reset(),
    // so dropping m_credentials is what removes the password from disk.
    m_credentials
        = std::make_unique<QTemporaryDir>(QDir(m_options.credentialsFolder).filePath(QStringLiteral("tqncred-XXXXXX")));
    if (!m_credentials->isValid()) {
        m_credentials.reset();
        m_lastError.store(MountResult::SystemError);
        return false;
    }
    const QString credentials = m_credentials->filePath(QStringLiteral("credentials"));
    {
        const QByteArray content
            = "username=" + target.login.toUtf8() + "\npassword=" + target.password.toUtf8() + "\n";
        // The mode is given at creation, so the file is at no moment open to others; O_EXCL
        // insists that it is new.
        const int fd = ::open(QFile::encodeName(credentials).constData(),
            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        // A short write counts as a failure, since a cut password would look like a wrong one to
        // the server.
        bool written = fd >= 0 && ::write(fd, content.constData(), std::size_t(content.size())) == content.size();
        if (fd >= 0)
            written = ::close(fd) == 0 && written;
        if (!written) {
            m_credentials.reset();
            m_lastError.store(MountResult::SystemError);
            return false;
        }
    }
    target.password.fill(QLatin1Char('\0'));

    // Set before setState(), which copies the name into the event.
    m_profileName = target.name;
    m_subDir = target.subDir;
    setState(MountState::FindingServer);
    Tqn::LogFile::instance().write(QStringLiteral("Mounting share"), target.name);
    m_process = std::make_unique<QProcess>();
    // Error output is merged into standard output so that the single readAll() in
    // onMountFinished() gets the messages classifyMountFailure() searches.
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    // The first word is the program and the rest go before the mount arguments: "sudo -n
    // /sbin/mount.cifs" runs sudo with "-n", "/sbin/mount.cifs", "//host/share", the mount point,
    // "-o" and the options.
    QStringList args = m_options.mountCommand.mid(1);
    args << QStringLiteral("//%1/%2").arg(target.host, target.share) << m_options.mountPoint << QStringLiteral("-o")
         << QStringLiteral("credentials=%1,uid=%2,gid=%3").arg(credentials).arg(::getuid()).arg(::getgid());
    connect(m_process.get(), &QProcess::finished, this,
        [this](int code, QProcess::ExitStatus status) { onMountFinished(code, status == QProcess::CrashExit); });
    // QProcess sends no finished() when the start fails, so that case needs its own handler. Other
    // errors are ignored here: a crash is followed by finished(), and a hang ends with the timer.
    connect(m_process.get(), &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            onMountNotStarted();
    });
    setState(MountState::Mounting);
    // Started before the process, so that a failure reported while start() still runs finds the
    // timer active and stopProcess() can stop it.
    m_timer->start(m_options.timeout);
    m_process->start(m_options.mountCommand.front(), args);
    return true;
}

void ShareMounter::stopProcess()
{
    m_timer->stop();
    if (m_process) {
        // Disconnected before the kill; otherwise waitForFinished() would deliver finished() and
        // the handler would report a second outcome.
        m_process->disconnect(this);
        if (m_process->state() != QProcess::NotRunning) {
            m_process->kill();
            m_process->waitForFinished(3000);
        }
        // Deleted later, not here, because this often runs inside a signal of that same process.
        m_process.release()->deleteLater();
    }
    m_credentials.reset();
}

void ShareMounter::finishFailed(MountResult result, int32_t systemError)
{
    // Stored before setState(), so that a receiver of the event already reads the matching
    // lastError().
    m_lastError.store(result);
    Tqn::LogFile::instance().write(
        QStringLiteral("Share not mounted"), QStringLiteral("%1 %2").arg(int(result)).arg(systemError));
    setState(MountState::Idle, result, systemError);
}

// Blocks the calling thread for up to the timeout. With an empty command systemError is not
// written, so callers set it beforehand.
bool ShareMounter::unmountNow(int32_t* systemError)
{
    if (m_options.unmountCommand.isEmpty())
        return false;
    QProcess umount;
    umount.setProcessChannelMode(QProcess::MergedChannels);
    umount.start(m_options.unmountCommand.front(), m_options.unmountCommand.mid(1) << m_options.mountPoint);
    // Also false when the program could not be started; the kill then has nothing to do.
    const bool ended = umount.waitForFinished(int(m_options.timeout.count()));
    if (!ended) {
        umount.kill();
        umount.waitForFinished(3000);
        *systemError = 0;
        return false;
    }
    *systemError = umount.exitCode();
    return umount.exitStatus() == QProcess::NormalExit && umount.exitCode() == 0;
}

void ShareMounter::onMountFinished(int exitCode, bool crashed)
{
    // The output must be read before stopProcess() gives the process up.
    const QString output = m_process ? QString::fromLocal8Bit(m_process->readAll()) : QString();
    stopProcess();
    if (crashed || exitCode != 0) {
        // After a crash the exit code means nothing, so the default SystemError with 0 is
        // reported.
        const MountFailure failure = crashed ? MountFailure {} : classifyMountFailure(exitCode, output);
        finishFailed(failure.result, failure.systemError);
        return;
    }
    // Mounted: the folder of SubDir must exist and take a file, else the share is of no use.
    const QString folder = folderBelow(m_options.mountPoint, m_subDir);
    // Unmounted stands for "no problem" in this check.
    MountResult problem = MountResult::Unmounted;
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        problem = MountResult::CannotCreateSubDir;
    }
    else {
        QFile probe(QDir(folder).filePath(QLatin1String(kWriteTestName)));
        if (!probe.open(QIODevice::WriteOnly))
            problem = MountResult::NoWriteAccess;
        else
            probe.remove();
    }
    // The mount itself succeeded, so it is taken down again before the state returns to Idle.
    if (problem != MountResult::Unmounted) {
        int32_t error = 0;
        (void)unmountNow(&error);
        finishFailed(problem, 0);
        return;
    }
    {
        // The folder is in place before the state becomes Mounted, so a thread that sees Mounted
        // in isMounted() does not find the folder of an earlier mount.
        std::lock_guard lock(m_mutex);
        m_folder = folder;
    }
    m_lastError.store(MountResult::Unmounted);
    Tqn::LogFile::instance().write(QStringLiteral("Share mounted"), m_profileName);
    setState(MountState::Mounted);
}

void ShareMounter::onMountNotStarted()
{
    stopProcess();
    // The cause is looked up only now, from the program file, because QProcess reports just
    // FailedToStart. A missing program gives -2, one that may not be run -13.
    finishFailed(MountResult::SystemError, -startError(m_options.mountCommand.front()));
}

void ShareMounter::onTimeout()
{
    // An unmount that hangs leaves the share counted as mounted, so startUnmount() can be called
    // again. lastError() keeps its value; the timeout is told in the event alone.
    if (m_state.load() == MountState::Unmounting) {
        stopProcess();
        setState(MountState::Mounted, MountResult::Timeout);
        return;
    }
    stopProcess();
    finishFailed(MountResult::Timeout, 0);
}

void ShareMounter::startUnmount()
{
    switch (m_state.load()) {
    case MountState::Idle:
    case MountState::Unmounting:
        return;
    case MountState::FindingServer:
    case MountState::Mounting:
        // Aborted: the mount process goes, and nothing was mounted.
        stopProcess();
        m_lastError.store(MountResult::Unmounted);
        setState(MountState::Idle, MountResult::Unmounted);
        return;
    case MountState::Mounted:
        break;
    }
    // From here isMounted() answers false, although the folder is kept until umount has passed.
    setState(MountState::Unmounting);
    if (m_options.unmountCommand.isEmpty()) {
        setState(MountState::Mounted, MountResult::SystemError);
        return;
    }
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    // Code and status are copies, so they outlast the stopProcess() call that gives up the sender.
    connect(m_process.get(), &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
        stopProcess();
        if (status == QProcess::NormalExit && code == 0) {
            {
                std::lock_guard lock(m_mutex);
                m_folder.clear();
            }
            m_lastError.store(MountResult::Unmounted);
            setState(MountState::Idle, MountResult::Unmounted);
        }
        else {
            // A failed umount, for instance on a busy share, returns to Mounted with the exit
            // status in the event.
            setState(MountState::Mounted, MountResult::SystemError, code);
        }
    });
    connect(m_process.get(), &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            stopProcess();
            setState(MountState::Mounted, MountResult::SystemError);
        }
    });
    // The same timer as for mounting; onTimeout() tells the two apart by the Unmounting state set
    // above.
    m_timer->start(m_options.timeout);
    m_process->start(m_options.unmountCommand.front(), m_options.unmountCommand.mid(1) << m_options.mountPoint);
}

} // namespace Tqn::Host
