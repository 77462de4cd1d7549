#pragma once
// What the Update page needs of the device's package manager, and how the device restarts
// after a change that needs it. Both are interfaces: the real ones drive the system's package
// tools and its init, the tests' ones record.

#include "packages/PackageRecords.h"

#include "base/Result.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>

namespace Manager {

// Where a transaction reports while it runs.
struct TransactionReport {
    std::function<void(const QString& line)> log;
    std::function<void(int done, int total)> progress;
};

class PackageManager {
public:
    virtual ~PackageManager();

    // One package file; a damaged one fails.
    virtual Tqn::Result<UlvRpm::Package> readPackageFile(const QString& path) = 0;
    virtual Tqn::Result<UlvRpm::PackageList> installedPackages() = 0;
    // The transaction list after a merge: the requirements nothing left provides, and what
    // conflicts; each entry's package is the package of the transaction concerned.
    virtual void checkInstall(
        const UlvRpm::PackageList& transaction, UlvRpm::CapabilityList& unmet, UlvRpm::CapabilityList& conflicts)
        = 0;
    // The transaction list after packages were marked for removal: what still requires them.
    virtual void checkRemove(const UlvRpm::PackageList& transaction, UlvRpm::CapabilityList& requiredBy) = 0;
    // Before the summary: takes the files of the packages marked Install off their source onto
    // the device and checks them there, so that what the summary lists is what installs even
    // when the disk is pulled before the user confirms. A refusal names the file and says why.
    // Without an override there is nothing to take.
    virtual Tqn::Result<void> stageTransaction(const UlvRpm::PackageList& transaction);
    // Drops what stageTransaction took (the user did not confirm).
    virtual void discardStaged();
    // Installs the packages marked Install (from what stageTransaction took, else from the files
    // of their source) and removes those marked Remove.
    virtual Tqn::Result<void> runTransaction(const UlvRpm::PackageList& transaction, const TransactionReport& report)
        = 0;
    // A transaction has changed something that needs the device to restart.
    virtual bool rebootRequired() const = 0;
};

class Rebooter {
public:
    virtual ~Rebooter();
    virtual Tqn::Result<void> reboot() = 0;
};

// Starts a program with its arguments, never through a shell.
class CommandRebooter : public Rebooter {
public:
    CommandRebooter(QString program, QStringList arguments);
    Tqn::Result<void> reboot() override;

    const QString& program() const { return m_program; }
    const QStringList& arguments() const { return m_arguments; }

private:
    QString m_program;
    QStringList m_arguments;
};

// The settings key of the restart command: a list, the program first, then its arguments.
inline constexpr const char* kRestartCommandKey = "RestartCommand";
// The rebooter of the settings' restart command, or of "/sbin/telinit -t 3 6" without one.
std::unique_ptr<CommandRebooter> configuredRebooter();

} // namespace Manager
