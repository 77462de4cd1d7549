/*
 * Supplies the default staging of a package manager, which succeeds without doing anything, and a
 * rebooter that launches a configured command. configuredRebooter reads the command from the
 * settings and splits it into program and arguments.
 */
#include "packages/PackageManager.h"

#include <QtCore/QProcess>
#include <QtCore/QSettings>

namespace Manager {

PackageManager::~PackageManager() = default;

Tqn::Result<void> PackageManager::stageTransaction(const UlvRpm::PackageList&)
{
    return {};
}

void PackageManager::discardStaged() { }

Rebooter::~Rebooter() = default;

CommandRebooter::CommandRebooter(QString program, QStringList arguments)
    : m_program(std::move(program))
    , m_arguments(std::move(arguments))
{
}

// Success means that the program was started, not that the restart has happened; the detached
// process is not waited for.
Tqn::Result<void> CommandRebooter::reboot()
{
    if (m_program.isEmpty() || !QProcess::startDetached(m_program, m_arguments))
        return Tqn::Failure(QStringLiteral("Cannot start %1.").arg(m_program), m_program);
    return {};
}

std::unique_ptr<CommandRebooter> configuredRebooter()
{
    QStringList command = QSettings().value(QLatin1String(kRestartCommandKey)).toStringList();
    // A list whose first entry is empty counts as unset too.
    if (command.isEmpty() || command.first().isEmpty())
        command = { QStringLiteral("/sbin/telinit"), QStringLiteral("-t"), QStringLiteral("3"), QStringLiteral("6") };
    const QString program = command.takeFirst();
    return std::make_unique<CommandRebooter>(program, command);
}

} // namespace Manager
