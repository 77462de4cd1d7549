/*
 * Holds the package records, orders version strings and keeps package lists sorted by name. A list
 * owns its packages through pointers, so a package keeps its address while others are inserted or
 * removed, and capabilities can point back at their package. Copying a package or a list therefore
 * makes new records and redirects those back pointers. merge and erasePackage turn a list into a
 * transaction by setting statuses; they empty the result lists, which a separate dependency check
 * can then fill.
 */
#include "packages/PackageRecords.h"

#include "base/Exceptions.h"

#include <algorithm>
#include <cstdio>

namespace UlvRpm {

// Makes raw bytes printable on one line: a newline becomes the four characters \x0A. The backslash
// is escaped as well, so a literal \x0A in the input cannot be mistaken for an escaped newline.
std::string packageText(std::string_view raw)
{
    std::string text;
    text.reserve(std::min(raw.size(), kMaxText));
    for (const char c : raw) {
        const auto byte = static_cast<unsigned char>(c);
        // Room for four characters and the terminating null. A null byte in the input takes the
        // escape branch too, so the piece is not empty.
        char escaped[5] = {};
        if (byte < 0x20 || byte == 0x7F || c == '\\')
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
        else
            escaped[0] = c;
        const std::string_view piece(escaped);
        // Stops before a piece that would pass the limit, so an escape is kept whole or dropped
        // whole.
        if (text.size() + piece.size() > kMaxText)
            break;
        text += piece;
    }
    return text;
}

const Capability& CapabilityList::operator[](int index) const
{
    if (index < 0 || index >= count())
        throw Ulv::IndexOutOfBoundsException("CapabilityList::[]");
    return items[std::size_t(index)];
}

Capability& CapabilityList::operator[](int index)
{
    if (index < 0 || index >= count())
        throw Ulv::IndexOutOfBoundsException("CapabilityList::[]");
    return items[std::size_t(index)];
}

const std::u16string& FileList::operator[](int index) const
{
    if (index < 0 || index >= count())
        throw Ulv::IndexOutOfBoundsException("FileList::operator[]");
    return items[std::size_t(index)];
}

// The copied capabilities still point at the other package until pointBack redirects them, so a
// new capability list must be added here, in the assignment and in pointBack.
Package::Package(const Package& other)
    : status(other.status)
    , group(other.group)
    , fileName(other.fileName)
    , installed(other.installed)
    , nameVersion(other.nameVersion)
    , provides(other.provides)
    , requirements(other.requirements)
    , conflicts(other.conflicts)
    , obsoletes(other.obsoletes)
    , preReqs(other.preReqs)
    , files(other.files)
{
    pointBack();
}

Package& Package::operator=(const Package& other)
{
    if (this == &other)
        return *this;
    status = other.status;
    group = other.group;
    fileName = other.fileName;
    installed = other.installed;
    nameVersion = other.nameVersion;
    provides = other.provides;
    requirements = other.requirements;
    conflicts = other.conflicts;
    obsoletes = other.obsoletes;
    preReqs = other.preReqs;
    files = other.files;
    pointBack();
    return *this;
}

// Must run after each copy, or the capabilities would refer to a package that may be gone. The
// installed capability is not redirected, since it describes another package.
void Package::pointBack()
{
    nameVersion.package = this;
    for (CapabilityList* list : { &provides, &requirements, &conflicts, &obsoletes, &preReqs })
        for (Capability& capability : list->items)
            capability.package = this;
}

void Package::setInstalled(const Capability* capability)
{
    installed.reset();
    if (capability != nullptr)
        installed = *capability;
}

// Two absent names do not count as the same, so nameless packages do not match each other.
bool sameName(const Text& a, const Text& b)
{
    return a && b && *a == *b;
}

namespace {
namespace package_records {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// One of epoch, version or release, compared run by run.
int compareRuns(std::string_view a, std::string_view b)
{
    if (a == b)
        return 0;
    std::size_t i = 0;
    std::size_t j = 0;
    const auto separator = [](char c) { return !isDigit(c) && !isLetter(c) && c != '~' && c != '^'; };
    while (i < a.size() || j < b.size()) {
        while (i < a.size() && separator(a[i]))
            ++i;
        while (j < b.size() && separator(b[j]))
            ++j;
        const bool endA = i >= a.size();
        const bool endB = j >= b.size();
        // A tilde sorts before anything else, even the end of the text, so "1.0~rc1" is older than
        // "1.0". This is tested before the end check below, which would make the longer text
        // newer.
        if ((!endA && a[i] == '~') || (!endB && b[j] == '~')) {
            if (endA || a[i] != '~')
                return 1;
            if (endB || b[j] != '~')
                return -1;
            ++i;
            ++j;
            continue;
        }
        // A caret sorts after the end of the text but before a further run: "1.0^a" is newer than
        // "1.0" and older than "1.0.1".
        if ((!endA && a[i] == '^') || (!endB && b[j] == '^')) {
            if (endA)
                return -1;
            if (endB)
                return 1;
            if (a[i] != '^')
                return 1;
            if (b[j] != '^')
                return -1;
            ++i;
            ++j;
            continue;
        }
        if (endA || endB)
            break;
        // The kind of a's run decides what is collected from both sides. Here a[i] is a digit or a
        // letter, so runA has at least one character, while runB is empty when b has the other
        // kind.
        const bool numeric = isDigit(a[i]);
        const auto same = numeric ? isDigit : isLetter;
        const std::size_t startA = i;
        const std::size_t startB = j;
        while (i < a.size() && same(a[i]))
            ++i;
        while (j < b.size() && same(b[j]))
            ++j;
        std::string_view runA = a.substr(startA, i - startA);
        std::string_view runB = b.substr(startB, j - startB);
        // A run of digits against one of letters: the digits are the newer.
        if (runB.empty())
            return numeric ? 1 : -1;
        if (numeric) {
            // Leading zeros carry no value, so "05" equals "5"; one digit is kept so that "000"
            // becomes "0". After that the longer run is the larger number, and runs of equal
            // length compare correctly as text, so no conversion can overflow.
            while (runA.size() > 1 && runA.front() == '0')
                runA.remove_prefix(1);
            while (runB.size() > 1 && runB.front() == '0')
                runB.remove_prefix(1);
            if (runA.size() != runB.size())
                return runA.size() < runB.size() ? -1 : 1;
        }
        if (const int order = runA.compare(runB); order != 0)
            return order < 0 ? -1 : 1;
    }
    // The common runs were equal, so the side with something left is newer: "1.0.1" beats "1.0".
    // Trailing separators have been skipped and do not count.
    if (i >= a.size() && j >= b.size())
        return 0;
    return i >= a.size() ? -1 : 1;
}

struct Evr {
    std::string_view epoch;
    std::string_view version;
    std::string_view release;
};

// Splits "1:2.0-3" into epoch 1, version 2.0 and release 3. The last dash is the divider, so
// "2.0-rc-3" has version "2.0-rc". The parts are views into the text given and must not outlive
// it.
Evr splitVersion(std::string_view text)
{
    Evr evr;
    if (const std::size_t colon = text.find(':'); colon != std::string_view::npos) {
        evr.epoch = text.substr(0, colon);
        text.remove_prefix(colon + 1);
    }
    if (const std::size_t dash = text.rfind('-'); dash != std::string_view::npos) {
        evr.version = text.substr(0, dash);
        evr.release = text.substr(dash + 1);
    }
    else {
        evr.version = text;
    }
    return evr;
}

} // namespace package_records
} // namespace

int compareVersions(std::string_view a, std::string_view b)
{
    const package_records::Evr one = package_records::splitVersion(a);
    const package_records::Evr two = package_records::splitVersion(b);
    // A missing epoch counts as 0, so "2.0-1" equals "0:2.0-1" and is older than "1:1.0-1". A
    // missing release stays empty, which puts "2.0" below "2.0-1".
    const auto epoch = [](std::string_view e) { return e.empty() ? std::string_view("0") : e; };
    if (const int order = package_records::compareRuns(epoch(one.epoch), epoch(two.epoch)); order != 0)
        return order;
    if (const int order = package_records::compareRuns(one.version, two.version); order != 0)
        return order;
    return package_records::compareRuns(one.release, two.release);
}

PackageList::PackageList(Text source)
    : m_source(std::move(source))
{
}

PackageList::PackageList(const PackageList& other)
{
    *this = other;
}

PackageList::~PackageList() = default;

// Makes a deep copy. The packages held before are destroyed, so references and pointers to them
// end here; the self-assignment test keeps the list from clearing its own source.
PackageList& PackageList::operator=(const PackageList& other)
{
    if (this == &other)
        return *this;
    m_items.clear();
    m_capacity = std::max(m_capacity, other.count());
    m_items.reserve(std::size_t(m_capacity));
    for (const auto& package : other.m_items)
        m_items.push_back(std::make_unique<Package>(*package));
    m_source = other.m_source;
    return *this;
}

Package& PackageList::operator[](int index)
{
    if (index < 0 || index >= count())
        throw Ulv::IndexOutOfBoundsException("PackageList::[]");
    return *m_items[std::size_t(index)];
}

const Package& PackageList::operator[](int index) const
{
    if (index < 0 || index >= count())
        throw Ulv::IndexOutOfBoundsException("PackageList::[] const");
    return *m_items[std::size_t(index)];
}

// Inserts a copy at its place by name and returns the stored package, whose reference stays good
// through later insertions. The search relies on the list being sorted already, so names must not
// be changed in place.
Package& PackageList::add(const Package& package)
{
    if (count() >= m_capacity) {
        m_capacity += kGrowth;
        m_items.reserve(std::size_t(m_capacity));
    }
    const Text& name = package.name();
    int low = 0;
    int high = count() - 1;
    while (low <= high) {
        const int mid = (low + high) / 2;
        const Text& other = m_items[std::size_t(mid)]->name();
        // Moves right past equal names, so a duplicate lands after those present, and nameless
        // packages come first. Adding b to a, b, c: mid 1 is b, low becomes 2; mid 2 is c, high
        // becomes 1; b goes in at 2.
        if (!other || (name && *other <= *name))
            low = mid + 1;
        else
            high = mid - 1;
    }
    auto copy = std::make_unique<Package>(package);
    Package& added = *copy;
    m_items.insert(m_items.begin() + low, std::move(copy));
    return added;
}

// Destroys the package and moves the later ones down by one index.
void PackageList::remove(int index)
{
    if (index < 0 || index >= count())
        throw Ulv::IndexOutOfBoundsException("PackageList::remove");
    m_items.erase(m_items.begin() + index);
}

void PackageList::clear()
{
    m_items.clear();
    m_source.reset();
}

// The old link is dropped first, so a package without a counterpart ends with none. With several
// installed packages of one name, the first in the list is taken.
void PackageList::setInstalled(const PackageList& installed)
{
    for (const auto& package : m_items) {
        package->setInstalled(nullptr);
        for (const auto& candidate : installed.m_items) {
            if (sameName(candidate->name(), package->name())) {
                package->setInstalled(&candidate->nameVersion);
                break;
            }
        }
    }
}

// Only marks the packages, so the indices keep their meaning throughout the loop. They are checked
// as they are reached: when one throws, those before it stay marked.
void PackageList::erasePackage(const int* indices, int indexCount, CapabilityList& requiredBy)
{
    requiredBy.clear();
    requiredBy.type = 0;
    if (indices == nullptr)
        throw Ulv::NullPointerException("PackageList::erasePackage");
    for (int i = 0; i < indexCount; ++i) {
        if (indices[i] < 0 || indices[i] >= count())
            throw Ulv::IndexOutOfBoundsException("PackageList::erasePackage");
        m_items[std::size_t(indices[i])]->status = Package::Remove;
    }
}

// Brings the packages to install into this list of installed ones. The first package of the same
// name is replaced outright, not marked Remove, so a later check sees just the new one. If install
// holds a name twice, the later entry replaces the earlier.
void PackageList::merge(const PackageList& install, CapabilityList& unmet, CapabilityList& conflicts)
{
    unmet.clear();
    unmet.type = 0;
    conflicts.clear();
    conflicts.type = 0;
    const auto firstNamed = [this](const Text& name) -> int {
        for (int i = 0; i < count(); ++i)
            if (sameName(m_items[std::size_t(i)]->name(), name))
                return i;
        return -1;
    };
    for (const auto& package : install.m_items) {
        if (const int same = firstNamed(package->name()); same >= 0)
            remove(same);
        Package& added = add(*package);
        added.status = Package::Install;
        // Obsoleted packages stay in the list, marked Remove, so that the transaction can take
        // them off. The match is by name and the version in the entry is not compared.
        for (const Capability& obsolete : added.obsoletes.items)
            if (const int old = firstNamed(obsolete.name); old >= 0)
                m_items[std::size_t(old)]->status = Package::Remove;
    }
}

} // namespace UlvRpm
