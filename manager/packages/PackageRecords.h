#pragma once
// The software packages the device manager installs and removes, after RPM's dependency model:
// a package with its name and version, the capabilities it provides, requires, conflicts with,
// obsoletes and pre-requires, and its files; a list kept sorted by name; and the operations that
// turn a copy of the installed list into a transaction. The records live in memory only.
//
// Texts are 8-bit and may be absent (a package without a name sorts first and matches
// nothing); whatever comes from a package file passes through packageText() first.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace UlvRpm {

using Text = std::optional<std::string>;

class Package;

// The longest text kept from a package file; longer texts are cut.
inline constexpr std::size_t kMaxText = 999;
// A text of a package file as the records keep it: at most kMaxText bytes, control characters
// (and backslashes, so that the escape is unambiguous) written as \xNN.
std::string packageText(std::string_view raw);

struct Capability {
    // The package that holds the capability; not owned.
    const Package* package = nullptr;
    Text name;
    Text version;
    // The back end's comparison flags, kept and copied, never interpreted here.
    int32_t flags = 0;
};

struct CapabilityList {
    int32_t type = 0;
    std::vector<Capability> items;

    int count() const { return int(items.size()); }
    // Throws Ulv::IndexOutOfBoundsException "CapabilityList::[]".
    const Capability& operator[](int index) const;
    Capability& operator[](int index);
    void clear() { items.clear(); }
};

struct FileList {
    std::vector<std::u16string> items;

    int count() const { return int(items.size()); }
    // Throws Ulv::IndexOutOfBoundsException "FileList::operator[]".
    const std::u16string& operator[](int index) const;
};

class Package {
public:
    enum Status : int32_t { NoAction = 0, Remove = 1, Install = 2 };

    Package() = default;
    // Deep copies whose capabilities refer back to the copy.
    Package(const Package& other);
    Package& operator=(const Package& other);
    ~Package() = default;

    const Text& name() const { return nameVersion.name; }
    const Text& version() const { return nameVersion.version; }
    // Replaces the installed counterpart by a copy of the given one, or none.
    void setInstalled(const Capability* capability);

    int32_t status = NoAction;
    Text group;
    Text fileName;
    // The name and version of the installed package of the same name; its back reference is
    // not used.
    std::optional<Capability> installed;
    Capability nameVersion;
    CapabilityList provides;
    CapabilityList requirements; // what it requires
    CapabilityList conflicts;
    CapabilityList obsoletes;
    CapabilityList preReqs;
    FileList files;

private:
    void pointBack();
};

// Name order: byte-wise as unsigned 8-bit values; an absent name matches nothing.
bool sameName(const Text& a, const Text& b);

// The order in which rpm takes two versions as the records hold them ("[epoch:]version-release"):
// negative when a is older than b, 0 when rpm takes them as the same, positive when a is newer.
// The epoch counts first (none is 0), then the version, then the release, each compared the way
// rpm compares them: runs of digits as numbers, runs of letters as text, a digit run newer than a
// letter run, a "~" older than anything (even the end: "1.0~rc1" comes before "1.0") and a "^"
// newer than the end but older than anything else.
int compareVersions(std::string_view a, std::string_view b);

class PackageList {
public:
    // The capacity grows in steps of this many packages.
    static constexpr int kGrowth = 20;

    explicit PackageList(Text source = std::nullopt);
    PackageList(const PackageList& other);
    // Clears this list, grows the capacity to the other's count when it is smaller, deep-copies
    // every package and the source.
    PackageList& operator=(const PackageList& other);
    ~PackageList();

    int count() const { return int(m_items.size()); }
    int capacity() const { return m_capacity; }
    const Text& source() const { return m_source; }
    void setSource(Text source) { m_source = std::move(source); }
    // Throw Ulv::IndexOutOfBoundsException "PackageList::[]" ("PackageList::[] const").
    Package& operator[](int index);
    const Package& operator[](int index) const;

    // A copy of the package at its place by name, after the packages of an equal name; the copy.
    Package& add(const Package& package);
    // Throws Ulv::IndexOutOfBoundsException "PackageList::remove".
    void remove(int index);
    // Every package and the source go; the capacity stays.
    void clear();
    // Each package's installed counterpart becomes that of the first installed package of its name.
    void setInstalled(const PackageList& installed);

    // Marks the packages at the indices for removal after clearing requiredBy (type 0). Throws
    // Ulv::NullPointerException without indices and Ulv::IndexOutOfBoundsException at the first
    // bad index (the ones before it stay marked); both with "PackageList::erasePackage".
    void erasePackage(const int* indices, int count, CapabilityList& requiredBy);
    // Puts each package of install in place of the first of its name, marked Install, and marks
    // for removal the first package of each name it obsoletes. The result lists are cleared
    // (type 0) for the back end's dependency check.
    void merge(const PackageList& install, CapabilityList& unmet, CapabilityList& conflicts);

private:
    std::vector<std::unique_ptr<Package>> m_items;
    int m_capacity = 0;
    Text m_source;
};

} // namespace UlvRpm
