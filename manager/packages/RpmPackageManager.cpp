#include "packages/RpmPackageManager.h"

#include "packages/DependencyCheck.h"
#include "packages/PackageListModel.h"
#include "packages/RpmQuery.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QSettings>
#include <QtCore/QUrl>

namespace Manager {

namespace {

QStringList lines(const QByteArray& bytes)
{
    QStringList out;
    for (const QByteArray& line : bytes.split('\n'))
        if (!line.trimmed().isEmpty())
            out << QString::fromStdString(UlvRpm::packageText(line.toStdString()));
    return out;
}

} // namespace

RpmPackageManager::RpmPackageManager(Options options)
    : m_options(std::move(options))
{
}

QStringList RpmPackageManager::baseArguments() const
{
    QStringList arguments;
    if (!m_options.root.isEmpty())
        arguments << QStringLiteral("--root") << m_options.root;
    if (!m_options.dbPath.isEmpty())
        arguments << QStringLiteral("--dbpath") << m_options.dbPath;
    return arguments;
}

Tqn::Result<RpmPackageManager::Run> RpmPackageManager::run(const QStringList& arguments) const
{
    QProcess process;
    process.start(m_options.program, baseArguments() + arguments);
    if (!process.waitForStarted())
        return Tqn::Failure(QStringLiteral("Cannot start %1.").arg(m_options.program), m_options.program);
    Run result;
    // Read as it comes, within bounds, so that a full pipe never stalls the program.
    while (process.state() != QProcess::NotRunning) {
        if (!process.waitForReadyRead(m_options.timeoutMs) && process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
            return Tqn::Failure(QStringLiteral("%1 did not finish.").arg(m_options.program), m_options.program);
        }
        result.output += process.readAllStandardOutput();
        result.errors += process.readAllStandardError();
        if (result.output.size() + result.errors.size() > UlvRpm::kMaxQueryBytes) {
            process.kill();
            process.waitForFinished();
            return Tqn::Failure(QStringLiteral("%1 printed too much.").arg(m_options.program), m_options.program);
        }
    }
    result.output += process.readAllStandardOutput();
    result.errors += process.readAllStandardError();
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

Tqn::Result<UlvRpm::Package> RpmPackageManager::readPackageFile(const QString& path)
{
    Tqn::Result<Run> ran
        = run({ QStringLiteral("-qp"), QStringLiteral("--queryformat"), UlvRpm::rpmQueryFormat(), path });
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
    return UlvRpm::parseRpmQuery(ran->output);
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

Tqn::Result<void> RpmPackageManager::runTransaction(
    const UlvRpm::PackageList& transaction, const TransactionReport& report)
{
    QStringList files;
    QStringList removals;
    const QString folder = QUrl(QString::fromStdString(transaction.source().value_or(std::string()))).toLocalFile();
    for (int i = 0; i < transaction.count(); ++i) {
        const UlvRpm::Package& p = transaction[i];
        if (p.status == UlvRpm::Package::Install) {
            const QString name = QString::fromStdString(p.fileName.value_or(std::string()));
            if (folder.isEmpty() || name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String("..")
                || name == QLatin1String("."))
                return Tqn::Failure(QStringLiteral("No package file for %1.").arg(displayText(p.name())));
            files << QDir(folder).filePath(name);
        }
        else if (p.status == UlvRpm::Package::Remove && p.name()) {
            removals << QString::fromStdString(*p.name());
        }
    }
    const int steps = int(!files.isEmpty()) + int(!removals.isEmpty());
    int done = 0;
    report.progress(done, steps);
    if (!files.isEmpty()) {
        // Obsoleted packages go with the upgrade.
        Tqn::Result<Run> ran = run(QStringList { QStringLiteral("-Uvh") } + files);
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
            Tqn::Result<Run> ran = run(QStringList { QStringLiteral("-ev") } + present);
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
    return std::make_unique<RpmPackageManager>(options);
}

} // namespace Manager
