#pragma once
// A package manager in memory: package files are looked up by name, dependencies are checked
// by capability names as the real one does, a transaction replaces the installed list. What was asked is kept.

#include "packages/DependencyCheck.h"
#include "packages/PackageManager.h"

#include <QtCore/QFileInfo>

#include <map>
#include <string>
#include <vector>

namespace PackagesTest {

class FakePackages : public Manager::PackageManager {
public:
    // The package of each file name; a name without one is a damaged file.
    std::map<QString, UlvRpm::Package> files;
    UlvRpm::PackageList installed;
    bool needsReboot = false;
    std::vector<QString> reads;
    int transactions = 0;

    Tqn::Result<UlvRpm::Package> readPackageFile(const QString& path) override
    {
        const QString name = QFileInfo(path).fileName();
        reads.push_back(name);
        const auto found = files.find(name);
        if (found == files.end())
            return Tqn::Failure(QStringLiteral("damaged"), path);
        return found->second;
    }
    Tqn::Result<UlvRpm::PackageList> installedPackages() override { return installed; }
    void checkInstall(const UlvRpm::PackageList& transaction, UlvRpm::CapabilityList& unmet,
        UlvRpm::CapabilityList& conflicts) override
    {
        UlvRpm::checkInstallByName(transaction, unmet, conflicts);
    }
    void checkRemove(const UlvRpm::PackageList& transaction, UlvRpm::CapabilityList& requiredBy) override
    {
        UlvRpm::checkRemoveByName(transaction, requiredBy);
    }
    Tqn::Result<void> runTransaction(
        const UlvRpm::PackageList& transaction, const Manager::TransactionReport& report) override
    {
        ++transactions;
        UlvRpm::PackageList after;
        for (int i = 0; i < transaction.count(); ++i) {
            UlvRpm::Package p = transaction[i];
            if (p.status == UlvRpm::Package::Remove)
                continue;
            if (p.status == UlvRpm::Package::Install)
                report.log(QStringLiteral("installed ") + QString::fromStdString(p.name().value_or("")));
            p.status = UlvRpm::Package::NoAction;
            p.setInstalled(nullptr);
            after.add(p);
        }
        report.progress(1, 1);
        installed = after;
        return {};
    }
    bool rebootRequired() const override { return needsReboot && transactions > 0; }
};

// Keeps the restarts asked for instead of restarting.
class RecordingRebooter : public Manager::Rebooter {
public:
    explicit RecordingRebooter(int& reboots)
        : m_reboots(reboots)
    {
    }
    Tqn::Result<void> reboot() override
    {
        ++m_reboots;
        return {};
    }

private:
    int& m_reboots;
};

} // namespace PackagesTest
