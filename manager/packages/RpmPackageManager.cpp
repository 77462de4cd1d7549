#include "packages/RpmPackageManager.h"

#include "packages/DependencyCheck.h"
#include "packages/PackageListModel.h"
#include "packages/RpmQuery.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QScopeGuard>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>

#include <algorithm>
#include <vector>

namespace Manager {

namespace {

// rpm's lines as the log shows them. rpm sets what belongs to the line above one tab in
// ("\tbeta >= 2 is needed by alpha-1.0-1"): the log shows blanks there; any other control
// character stays escaped.
QStringList lines(const QByteArray& bytes)
{
    QStringList out;
    for (QByteArray line : bytes.split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        line.replace('\t', "    ");
        out << QString::fromStdString(UlvRpm::packageText(line.toStdString()));
    }
    return out;
}

// The file of a package to install in the source folder, when its name names one there.
QString sourceFile(const QString& folder, const UlvRpm::Package& p)
{
    const QString name = QString::fromStdString(p.fileName.value_or(std::string()));
    if (folder.isEmpty() || name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String("..")
        || name == QLatin1String("."))
        return QString();
    return QDir(folder).filePath(name);
}

// Copies a package file, which may change or go while it is read (the disk is pulled):
// the copy is whole only when it holds as many bytes as the file had before.
Tqn::Result<void> copyPackageFile(const QString& from, const QString& to)
{
    const QFileInfo info(from);
    if (info.isSymLink() || !info.isFile())
        return Tqn::Failure(QStringLiteral("%1 is not a package file.").arg(info.fileName()), from);
    const qint64 size = info.size();
    if (size <= 0 || size > kMaxPackageFileBytes)
        return Tqn::Failure(QStringLiteral("%1 has a size no package has.").arg(info.fileName()), from);
    QFile in(from);
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return Tqn::Failure(QStringLiteral("Cannot copy %1.").arg(info.fileName()), from);
    qint64 copied = 0;
    QByteArray chunk(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(chunk.data(), chunk.size());
        if (n < 0)
            return Tqn::Failure(QStringLiteral("Cannot read %1.").arg(info.fileName()), from);
        if (n == 0)
            break;
        copied += n;
        if (copied > size || out.write(chunk.constData(), n) != n)
            return Tqn::Failure(QStringLiteral("Cannot copy %1.").arg(info.fileName()), from);
    }
    if (copied != size || !out.flush())
        return Tqn::Failure(QStringLiteral("Cannot copy %1.").arg(info.fileName()), from);
    return {};
}

} // namespace

QString verifyLevelOf(const QString& configured)
{
    const QString level = configured.trimmed().toLower();
    for (const char* known : { "all", "signature", "digest", "none" })
        if (level == QLatin1String(known))
            return level;
    return QLatin1String(kDefaultVerifyLevel);
}

RpmPackageManager::RpmPackageManager(Options options)
    : m_options(std::move(options))
{
    m_options.verifyLevel = verifyLevelOf(m_options.verifyLevel);
}

RpmPackageManager::~RpmPackageManager() = default;

QStringList RpmPackageManager::baseArguments() const
{
    QStringList arguments;
    if (!m_options.root.isEmpty())
        arguments << QStringLiteral("--root") << m_options.root;
    if (!m_options.dbPath.isEmpty())
        arguments << QStringLiteral("--dbpath") << m_options.dbPath;
    return arguments;
}

QStringList RpmPackageManager::verifyArguments() const
{
    return { QStringLiteral("--define"), QStringLiteral("_pkgverify_level %1").arg(m_options.verifyLevel) };
}

Tqn::Result<RpmPackageManager::Run> RpmPackageManager::run(
    const QStringList& arguments, Kind kind, const QString& input) const
{
    QProcess process;
    process.setStandardInputFile(input.isEmpty() ? QProcess::nullDevice() : input);
    process.start(m_options.program, baseArguments() + arguments);
    if (!process.waitForStarted())
        return Tqn::Failure(QStringLiteral("Cannot start %1.").arg(m_options.program), m_options.program);
    Run result;
    const auto keep = [&result](QByteArray& into, const QByteArray& bytes) {
        // What a transaction prints beyond the bound is dropped, never a reason to stop it.
        const qsizetype room = UlvRpm::kMaxQueryBytes - result.output.size() - result.errors.size();
        into += bytes.left(std::max<qsizetype>(room, 0));
    };
    // Read as it comes, so that a full pipe never stalls the program.
    while (process.state() != QProcess::NotRunning) {
        const bool ready = process.waitForReadyRead(kind == Kind::Query ? m_options.timeoutMs : -1);
        if (kind == Kind::Query && !ready && process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
            return Tqn::Failure(QStringLiteral("%1 did not finish.").arg(m_options.program), m_options.program);
        }
        const QByteArray out = process.readAllStandardOutput();
        const QByteArray err = process.readAllStandardError();
        if (kind == Kind::Query
            && result.output.size() + result.errors.size() + out.size() + err.size() > UlvRpm::kMaxQueryBytes) {
            process.kill();
            process.waitForFinished();
            return Tqn::Failure(QStringLiteral("%1 printed too much.").arg(m_options.program), m_options.program);
        }
        keep(result.output, out);
        keep(result.errors, err);
    }
    keep(result.output, process.readAllStandardOutput());
    keep(result.errors, process.readAllStandardError());
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

Tqn::Result<UlvRpm::Package> RpmPackageManager::readPackageFile(const QString& path)
{
    // The file is rpm's standard input, never an argument: rpm expands the macros of a package
    // file argument ("%(...)" runs a shell command) and reads a file that is no package as a list
    // of further arguments, both before any signature is looked at.
    if (!QFileInfo(path).isFile())
        return Tqn::Failure(QStringLiteral("%1 is not a package file.").arg(QFileInfo(path).fileName()), path);
    Tqn::Result<Run> ran = run({ QStringLiteral("-qp"), QStringLiteral("--nomanifest"), QStringLiteral("--queryformat"),
                                   UlvRpm::rpmQueryFormat(), QStringLiteral("-") },
        Kind::Query, path);
    if (!ran)
        return ran.failure();
    if (ran->exitCode != 0)
        return Tqn::Failure(lines(ran->errors).join(QLatin1Char(' ')), path);
    Tqn::Result<UlvRpm::PackageList> parsed = UlvRpm::parseRpmQuery(ran->output);
    if (!parsed)
        return Tqn::Failure(parsed.failure()).at(path);
    if (parsed->count() != 1)
        return Tqn::Failure(QStringLiteral("Not one package."), path);
    UlvRpm::Package package = (*parsed)[0];
    // The name of the file as it lies in the folder, never a path the package names.
    package.fileName = QFileInfo(path).fileName().toStdString();
    return package;
}

Tqn::Result<UlvRpm::PackageList> RpmPackageManager::installedPackages()
{
    Tqn::Result<Run> ran = run({ QStringLiteral("-qa"), QStringLiteral("--queryformat"), UlvRpm::rpmQueryFormat() });
    if (!ran)
        return ran.failure();
    if (ran->exitCode != 0)
        return Tqn::Failure(lines(ran->errors).join(QLatin1Char(' ')));
    Tqn::Result<UlvRpm::PackageList> all = UlvRpm::parseRpmQuery(ran->output);
    if (!all)
        return all;
    // The keys that packages are checked against are entries of the database, not software:
    // removing one would refuse every later update.
    UlvRpm::PackageList packages;
    for (int i = 0; i < all->count(); ++i)
        if ((*all)[i].name() != std::string("gpg-pubkey"))
            packages.add((*all)[i]);
    return packages;
}

void RpmPackageManager::checkInstall(
    const UlvRpm::PackageList& transaction, UlvRpm::CapabilityList& unmet, UlvRpm::CapabilityList& conflicts)
{
    UlvRpm::checkInstallByName(transaction, unmet, conflicts);
}

void RpmPackageManager::checkRemove(const UlvRpm::PackageList& transaction, UlvRpm::CapabilityList& requiredBy)
{
    UlvRpm::checkRemoveByName(transaction, requiredBy);
}

void RpmPackageManager::discardStaged()
{
    m_staged.clear();
    m_staging.reset();
}

Tqn::Result<void> RpmPackageManager::stageTransaction(const UlvRpm::PackageList& transaction)
{
    discardStaged();
    const QString folder = QUrl(QString::fromStdString(transaction.source().value_or(std::string()))).toLocalFile();
    std::vector<const UlvRpm::Package*> installs;
    for (int i = 0; i < transaction.count(); ++i)
        if (transaction[i].status == UlvRpm::Package::Install)
            installs.push_back(&transaction[i]);
    if (installs.empty())
        return {};
    const QString base = m_options.stagingFolder.isEmpty() ? QDir::tempPath() : m_options.stagingFolder;
    // Made for this user alone (0700), so that nothing else changes a copy once it is checked.
    auto staging = std::make_unique<QTemporaryDir>(QDir(base).filePath(QStringLiteral("tqnpkg-XXXXXX")));
    if (!staging->isValid())
        return Tqn::Failure(QStringLiteral("Cannot make a folder for the packages."), base);
    std::map<QString, QString> staged;
    for (const UlvRpm::Package* p : installs) {
        const QString from = sourceFile(folder, *p);
        if (from.isEmpty())
            return Tqn::Failure(QStringLiteral("No package file for %1.").arg(displayText(p->name())));
        const QString name = QFileInfo(from).fileName();
        // A name of the manager's own: rpm expands the wildcards of the names it installs.
        const QString to = QDir(staging->path()).filePath(QStringLiteral("%1.tqnpkg").arg(staged.size() + 1));
        if (const Tqn::Result<void> copied = copyPackageFile(from, to); !copied)
            return copied;
        Tqn::Result<Run> checked = run(verifyArguments() + QStringList { QStringLiteral("-K"), to });
        if (!checked)
            return checked.failure();
        if (checked->exitCode != 0) {
            // rpm's own words, with the file named as it lies on the disk.
            QStringList said = lines(checked->output) + lines(checked->errors);
            said.replaceInStrings(to, name);
            return Tqn::Failure(said.join(QLatin1Char(' ')), from);
        }
        staged[name] = to;
    }
    m_staging = std::move(staging);
    m_staged = std::move(staged);
    return {};
}

Tqn::Result<void> RpmPackageManager::runTransaction(
    const UlvRpm::PackageList& transaction, const TransactionReport& report)
{
    // The copies go with the transaction, whatever its end.
    const auto dropCopies = qScopeGuard([this] { discardStaged(); });
    QStringList files;
    QStringList removals;
    const QString folder = QUrl(QString::fromStdString(transaction.source().value_or(std::string()))).toLocalFile();
    bool takeAgain = false;
    for (int i = 0; i < transaction.count(); ++i) {
        const UlvRpm::Package& p = transaction[i];
        if (p.status == UlvRpm::Package::Install) {
            const QString from = sourceFile(folder, p);
            if (from.isEmpty())
                return Tqn::Failure(QStringLiteral("No package file for %1.").arg(displayText(p.name())));
            takeAgain = takeAgain || m_staged.count(QFileInfo(from).fileName()) == 0;
            files << QFileInfo(from).fileName();
        }
        else if (p.status == UlvRpm::Package::Remove && p.name()) {
            removals << QString::fromStdString(*p.name());
        }
    }
    // Nothing installs that was not taken onto the device and checked there.
    if (takeAgain) {
        if (const Tqn::Result<void> staged = stageTransaction(transaction); !staged)
            return staged;
    }
    for (QString& file : files)
        file = m_staged.at(file);
    const int steps = int(!files.isEmpty()) + int(!removals.isEmpty());
    int done = 0;
    report.progress(done, steps);
    if (!files.isEmpty()) {
        // Obsoleted packages go with the upgrade.
        Tqn::Result<Run> ran
            = run(verifyArguments() + QStringList { QStringLiteral("-Uvh") } + files, Kind::Transaction);
        if (!ran)
            return ran.failure();
        for (const QString& line : lines(ran->output) + lines(ran->errors))
            report.log(line);
        if (ran->exitCode != 0)
            return Tqn::Failure(QStringLiteral("The installation failed."));
        m_changed = true;
        report.progress(++done, steps);
    }
    if (!removals.isEmpty()) {
        // What the upgrade obsoleted is gone already.
        QStringList present;
        for (const QString& name : removals) {
            Tqn::Result<Run> query = run({ QStringLiteral("-q"), name });
            if (query && query->exitCode == 0)
                present << name;
        }
        if (!present.isEmpty()) {
            Tqn::Result<Run> ran = run(QStringList { QStringLiteral("-ev") } + present, Kind::Transaction);
            if (!ran)
                return ran.failure();
            for (const QString& line : lines(ran->output) + lines(ran->errors))
                report.log(line);
            if (ran->exitCode != 0)
                return Tqn::Failure(QStringLiteral("The removal failed."));
            m_changed = true;
        }
        report.progress(++done, steps);
    }
    return {};
}

std::unique_ptr<RpmPackageManager> configuredPackageManager()
{
    const QSettings settings;
    RpmPackageManager::Options options;
    options.root = settings.value(QStringLiteral("PackageRoot")).toString();
    options.dbPath = settings.value(QStringLiteral("PackageDatabase")).toString();
    options.verifyLevel = settings.value(QLatin1String(kVerifyLevelKey), QLatin1String(kDefaultVerifyLevel)).toString();
    return std::make_unique<RpmPackageManager>(options);
}

} // namespace Manager
