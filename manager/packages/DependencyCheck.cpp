/*
 * Looks up, by name, what the staying packages of a transaction require and what the incoming ones
 * conflict with, and adds an entry for each problem. needsChecking first drops names that need no
 * lookup, then providedByName searches the whole list for the rest. The install check runs the
 * removal check for its unmet requirements before it turns to conflicts. Results are appended
 * without clearing the lists, and each entry points at a package inside the transaction, so the
 * transaction must outlive them.
 */
#include "packages/DependencyCheck.h"

#include <QtCore/QString>

namespace UlvRpm {

namespace {

// The name must not be empty, because its first character is read; both callers ensure that by
// asking needsChecking first.
bool providedByName(const PackageList& transaction, const Text& name)
{
    if (!name)
        return false;
    // Files are matched only for names starting with a slash. For other names the path stays empty
    // and the file lists are skipped.
    const QString path = name->front() == '/' ? QString::fromUtf8(name->data(), qsizetype(name->size())) : QString();
    for (int i = 0; i < transaction.count(); ++i) {
        const Package& p = transaction[i];
        if (p.status == Package::Remove)
            continue;
        if (sameName(p.name(), name))
            return true;
        for (const Capability& offered : p.provides.items)
            if (sameName(offered.name, name))
                return true;
        if (!path.isEmpty())
            for (const std::u16string& file : p.files.items)
                if (QStringView(file) == path)
                    return true;
    }
    return false;
}

bool needsChecking(const Text& name)
{
    return name && !name->empty() && !isToolRequirement(name);
}

} // namespace

bool isToolRequirement(const Text& name)
{
    return name && name->rfind("rpmlib(", 0) == 0;
}

void checkInstallByName(const PackageList& transaction, CapabilityList& unmet, CapabilityList& conflicts)
{
    checkRemoveByName(transaction, unmet);
    for (int i = 0; i < transaction.count(); ++i) {
        const Package& p = transaction[i];
        if (p.status != Package::Install)
            continue;
        for (const Capability& against : p.conflicts.items)
            if (needsChecking(against.name) && providedByName(transaction, against.name))
                conflicts.items.push_back({ &p, against.name, against.version, against.flags });
    }
}

// What a package that stays requires and nothing that stays provides: after a removal, what
// still requires the packages going; after an install, the unmet requirements.
void checkRemoveByName(const PackageList& transaction, CapabilityList& requiredBy)
{
    for (int i = 0; i < transaction.count(); ++i) {
        const Package& p = transaction[i];
        if (p.status == Package::Remove)
            continue;
        for (const Capability& need : p.requirements.items)
            if (needsChecking(need.name) && !providedByName(transaction, need.name))
                requiredBy.items.push_back({ &p, need.name, need.version, need.flags });
    }
}

} // namespace UlvRpm
