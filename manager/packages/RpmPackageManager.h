#pragma once
// The device's package manager through the rpm program, always with an argument list and never
// with its digest or signature checks turned off. The root and the database folder are
// settings, so that tests install into a folder of their own.
//
// A package from the USB disk installs as root and runs its scriptlets: rpm reads it at the
// verify level of the setting "PackageVerifyLevel" (by default "signature": signed by a key of
// the device's rpm database, which the device's image carries; see README.md beside this file).
// Before the summary the chosen files are copied into a staging folder of the device's own,
// size-checked and checked by "rpm -K" there; the transaction installs those copies, so that
// pulling the disk cannot cut it, and removes them afterwards.

#include "packages/PackageManager.h"

#include <QtCore/QStringList>

#include <map>
#include <memory>

class QTemporaryDir;

namespace Manager {

// The settings key of rpm's verify level ("all", "signature", "digest" or "none").
inline constexpr const char* kVerifyLevelKey = "PackageVerifyLevel";
inline constexpr const char* kDefaultVerifyLevel = "signature";
// A package file larger than this is not copied.
inline constexpr qint64 kMaxPackageFileBytes = qint64(2) << 30;

// The level as rpm reads it: one of rpm's four, else the default.
QString verifyLevelOf(const QString& configured);

class RpmPackageManager : public PackageManager {
public:
    struct Options {
        QString program = QStringLiteral("rpm");
        // Empty: the system's root and database.
        QString root;
        QString dbPath;
        // How long one query of the program may take; a transaction is never stopped.
        int timeoutMs = 10 * 60 * 1000;
        QString verifyLevel = QLatin1String(kDefaultVerifyLevel);
        // Where the staging folders are made; empty: the system's temporary folder.
        QString stagingFolder;
    };

    explicit RpmPackageManager(Options options);
    ~RpmPackageManager() override;

    Tqn::Result<UlvRpm::Package> readPackageFile(const QString& path) override;
    Tqn::Result<UlvRpm::PackageList> installedPackages() override;
    void checkInstall(const UlvRpm::PackageList& transaction, UlvRpm::CapabilityList& unmet,
        UlvRpm::CapabilityList& conflicts) override;
    void checkRemove(const UlvRpm::PackageList& transaction, UlvRpm::CapabilityList& requiredBy) override;
    Tqn::Result<void> stageTransaction(const UlvRpm::PackageList& transaction) override;
    void discardStaged() override;
    Tqn::Result<void> runTransaction(const UlvRpm::PackageList& transaction, const TransactionReport& report) override;
    // Every transaction that changed a package replaces programs of the device.
    bool rebootRequired() const override { return m_changed; }

    // The arguments that come before every command.
    QStringList baseArguments() const;
    // The staged copy of each package file name; empty when nothing is staged.
    std::map<QString, QString> stagedFiles() const { return m_staged; }

private:
    struct Run {
        int exitCode = -1;
        QByteArray output;
        QByteArray errors;
    };
    // A query is stopped after the time-out or when it prints too much; a transaction (install
    // or remove) is never stopped once it runs, whatever it prints.
    enum class Kind { Query, Transaction };
    // input: the file the program reads as its standard input (none when empty).
    Tqn::Result<Run> run(const QStringList& arguments, Kind kind = Kind::Query, const QString& input = {}) const;
    QStringList verifyArguments() const;

    Options m_options;
    bool m_changed = false;
    std::unique_ptr<QTemporaryDir> m_staging;
    std::map<QString, QString> m_staged;
};

// The rpm program on the device's own root and database, from the settings
// ("PackageRoot", "PackageDatabase", "PackageVerifyLevel").
std::unique_ptr<RpmPackageManager> configuredPackageManager();

} // namespace Manager
