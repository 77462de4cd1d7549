#pragma once
// The dependency check of a transaction by capability names: what a package that stays
// requires must be the name, a provided capability or a file of a package that stays; what a
// package being installed conflicts with must be none of those. Versions and comparison flags
// are not weighed: the package tools check them again when the transaction runs.

#include "packages/PackageRecords.h"

namespace UlvRpm {

// Requirements the package tools satisfy themselves ("rpmlib(...)").
bool isToolRequirement(const Text& name);
void checkInstallByName(const PackageList& transaction, CapabilityList& unmet, CapabilityList& conflicts);
void checkRemoveByName(const PackageList& transaction, CapabilityList& requiredBy);

} // namespace UlvRpm
