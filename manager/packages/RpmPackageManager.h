#pragma once
// The device's package manager through the rpm program, always with an argument list and never
// with its digest or signature checks turned off. The root and the database folder are
// settings, so that tests install into a folder of their own.

#include "packages/PackageManager.h"

#include <QtCore/QStringList>

namespace Manager {

class RpmPackageManager : public PackageManager {
public:
    struct Options {
        QString program = QStringLiteral("rpm");
        // Empty: the system's root and database.
        QString root;
        QString dbPath;
        // How long one run of the program may take.
        int timeoutMs = 10 * 60 * 1000;
    };

    explicit RpmPackageManager(Options options);

    Tqn::Result<UlvRpm::Package> readPackageFile(const QString& path) override;
    Tqn::Result<UlvRpm::PackageList> installedPackages() override;
    void checkInstall(const UlvRpm::PackageList& transaction, UlvRpm::CapabilityList& unmet,
        UlvRpm::CapabilityList& conflicts) override;
    void checkRemove(const UlvRpm::PackageList& transaction, UlvRpm::CapabilityList& requiredBy) override;
    Tqn::Result<void> runTransaction(const UlvRpm::PackageList& transaction, const TransactionReport& report) override;
    // Every transaction that changed a package replaces programs of the device.
    bool rebootRequired() const override { return m_changed; }

    // The arguments that come before every command.
    QStringList baseArguments() const;

private:
    struct Run {
        int exitCode = -1;
        QByteArray output;
        QByteArray errors;
    };
    Tqn::Result<Run> run(const QStringList& arguments) const;

    Options m_options;
    bool m_changed = false;
};

// The rpm program on the device's own root and database, from the settings
// ("PackageRoot", "PackageDatabase").
std::unique_ptr<RpmPackageManager> configuredPackageManager();

} // namespace Manager
