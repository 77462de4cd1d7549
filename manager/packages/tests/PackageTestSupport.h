/*
 * Builds package records from a few values, so that a test names only the fields it is about. Spec
 * supplies a version and a group where none is given, package() turns it into a record, and
 * named() is the short form for a name and version. The version table serves both the record tests
 * and the comparison with the rpm program.
 */
#pragma once
// Packages built in a line for the tests of the records, the model and the Update page.

#include "packages/PackageRecords.h"

#include <string>
#include <vector>

namespace PackagesTest {

// The package pointer stays null here; the records set it once the package is in a list.
inline UlvRpm::CapabilityList capabilities(const std::vector<const char*>& names)
{
    UlvRpm::CapabilityList list;
    for (const char* name : names)
        list.items.push_back({ nullptr, std::string(name), std::string("1"), 0 });
    return list;
}

struct Spec {
    UlvRpm::Text name;
    UlvRpm::Text version = std::string("1.0");
    UlvRpm::Text group = std::string("TracelonSD/Application");
    std::vector<const char*> required = {};
    std::vector<const char*> conflicts = {};
    std::vector<const char*> obsoletes = {};
    std::vector<const char*> provides = {};
};

inline UlvRpm::Package package(const Spec& spec)
{
    UlvRpm::Package p;
    p.nameVersion.name = spec.name;
    p.nameVersion.version = spec.version;
    p.group = spec.group;
    // For example "alpha" and "1.0" give alpha-1.0.tqnpkg; without a name the file name is empty.
    p.fileName = spec.name ? *spec.name + "-" + spec.version.value_or("") + ".tqnpkg" : std::string();
    p.requirements = capabilities(spec.required);
    p.conflicts = capabilities(spec.conflicts);
    p.obsoletes = capabilities(spec.obsoletes);
    p.provides = capabilities(spec.provides);
    return p;
}

// Two versions as the records hold them and the order rpm gives them: -1 a older, 0 the same,
// 1 a newer.
struct VersionOrder {
    const char* name;
    const char* a;
    const char* b;
    int order;
};

// Each name becomes part of a test's name, so it must be unique and made of letters and digits.
inline constexpr VersionOrder kVersionOrders[] = {
    { "Older", "1.0-1", "2.0-1", -1 },
    { "TheSame", "2.0-1", "2.0-1", 0 },
    { "NumbersAsNumbers", "1.10-1", "1.9-1", 1 },
    { "LeadingZerosCountNothing", "1.001", "1.1", 0 },
    { "TheReleaseAfterTheVersion", "1.0-2", "1.0-10", -1 },
    { "TheEpochFirst", "1:1.0-1", "2.0-1", 1 },
    { "NoEpochIsZero", "0:1.0-1", "1.0-1", 0 },
    { "ATildeBeforeTheEnd", "1.0~rc1-1", "1.0-1", -1 },
    { "ACaretAfterTheEnd", "1.0^1", "1.0", 1 },
    { "ACaretBeforeMore", "1.0^1", "1.0.1", -1 },
    { "ALetterAfterTheEnd", "1.0a", "1.0", 1 },
    { "DigitsNewerThanLetters", "1.a", "1.1", -1 },
    { "SeparatorsAlike", "1_0", "1.0", 0 },
};

// Takes Spec's default group, so the package passes the list model's filter.
inline UlvRpm::Package named(const char* name, const char* version = "1.0")
{
    return package({ std::string(name), std::string(version) });
}

} // namespace PackagesTest
