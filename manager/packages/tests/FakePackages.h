#pragma once
// A package manager in memory: package files are looked up by name, dependencies are checked
// by capability names, a transaction replaces the installed list. What was asked is kept.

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
        for (int i = 0; i < transaction.count(); ++i) {
            const UlvRpm::Package& p = transaction[i];
            if (p.status == UlvRpm::Package::Remove)
                continue;
            for (const UlvRpm::Capability& need : p.requirements.items)
                if (!provided(transaction, need.name))
                    unmet.items.push_back({ &p, need.name, need.version, 0 });
            if (p.status != UlvRpm::Package::Install)
                continue;
            for (const UlvRpm::Capability& against : p.conflicts.items)
                if (provided(transaction, against.name))
                    conflicts.items.push_back({ &p, against.name, against.version, 0 });
        }
    }
    void checkRemove(const UlvRpm::PackageList& transaction, UlvRpm::CapabilityList& requiredBy) override
    {
        for (int i = 0; i < transaction.count(); ++i) {
            const UlvRpm::Package& p = transaction[i];
            if (p.status == UlvRpm::Package::Remove)
                continue;
            for (const UlvRpm::Capability& need : p.requirements.items)
                if (!provided(transaction, need.name))
                    requiredBy.items.push_back({ &p, need.name, need.version, 0 });
        }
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

private:
    static bool provided(const UlvRpm::PackageList& transaction, const UlvRpm::Text& name)
    {
        for (int i = 0; i < transaction.count(); ++i) {
            const UlvRpm::Package& p = transaction[i];
            if (p.status == UlvRpm::Package::Remove)
                continue;
            if (UlvRpm::sameName(p.name(), name))
                return true;
            for (const UlvRpm::Capability& offered : p.provides.items)
                if (UlvRpm::sameName(offered.name, name))
                    return true;
        }
        return false;
    }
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
