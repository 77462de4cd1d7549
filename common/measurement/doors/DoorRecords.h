#pragma once

// The small persisted records a door job keeps beside its openings: hinge set,
// lock set and panel of a door, blank sizes from the door library, measured
// leaf deviations, the placement of a door in its opening, and the CNC
// production assignment of an opening. None of them is ever the main object of
// a stream.
//
// Reading constructors and read hooks only read and unlink: objects a record
// owns and that a file left out are created by the completion step that the
// holder's postProcessMain runs, so that a stream that fails midway never
// leaves memory behind that nobody frees.

#include <cstdint>

#include "base/persistence/Owned.h"
#include "base/persistence/Persistable.h"
#include "measurement/doors/DoorOwnedPtr.h"
#include "measurement/doors/DoorText.h"

namespace Ulv {
class PersistentReader;
class PersistentWriter;
template <class T> class FieldTable;
} // namespace Ulv

namespace TqnSD {

// Marks a side of a leaf that was not measured.
inline constexpr double kDoorNotMeasured = -9999.0;
// A swing, handing, hinge side or panel presence that was not stated.
inline constexpr int32_t kDoorCodeUnstated = 2;

class OpeningHinge : public Ulv::Persistable {
public:
    OpeningHinge() = default;
    OpeningHinge(const OpeningHinge&) = default;
    explicit OpeningHinge(Ulv::PersistentReader& reader);
    OpeningHinge& operator=(const OpeningHinge&) = default;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

private:
    static const Ulv::FieldTable<OpeningHinge>& fields();

public:
    // 1: one measured point per hinge.
    int32_t msr = 3;
    uint8_t qty = 0;
    DoorText backset;
    DoorText type;
    bool changed = false;
};

class OpeningLock : public Ulv::Persistable {
public:
    OpeningLock() = default;
    OpeningLock(const OpeningLock&) = default;
    explicit OpeningLock(Ulv::PersistentReader& reader);
    OpeningLock& operator=(const OpeningLock&) = default;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

private:
    static const Ulv::FieldTable<OpeningLock>& fields();

public:
    int32_t msr = 3;
    uint8_t qty = 0;
    DoorText backset;
    DoorText type;
    DoorText type2;
    DoorText type3;
    DoorText type4;
    bool changed = false;
};

class OpeningPanel : public Ulv::Persistable {
public:
    OpeningPanel() = default;
    OpeningPanel(const OpeningPanel&) = default;
    explicit OpeningPanel(Ulv::PersistentReader& reader);
    OpeningPanel& operator=(const OpeningPanel&) = default;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

private:
    static const Ulv::FieldTable<OpeningPanel>& fields();

public:
    int32_t present = kDoorCodeUnstated;
    double height = 0.0;
    double offset = 0.0;
    bool changed = false;
};

class LibDefBlankDoor : public Ulv::Persistable {
public:
    LibDefBlankDoor() = default;
    LibDefBlankDoor(const char16_t* blankName, double blankWidth, double blankHeight)
        : name(blankName)
        , width(blankWidth)
        , height(blankHeight)
    {
    }
    LibDefBlankDoor(const LibDefBlankDoor&) = default;
    explicit LibDefBlankDoor(Ulv::PersistentReader& reader);
    LibDefBlankDoor& operator=(const LibDefBlankDoor&) = default;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    // -1, 0 or 1: by name first (a blank without a name before one with a
    // name; names code unit by code unit as unsigned 16-bit values), then by
    // width, then by height.
    int32_t compareTo(const LibDefBlankDoor& other) const;

private:
    static const Ulv::FieldTable<LibDefBlankDoor>& fields();

public:
    DoorText name;
    double width = 0.0;
    double height = 0.0;
};

class DoorDeviation : public Ulv::Persistable {
public:
    static constexpr int32_t CurrentVersion = 2;

    DoorDeviation() = default;
    DoorDeviation(const DoorDeviation&) = default;
    // Records of version 1 stored -1 for an unmeasured side; they are converted.
    explicit DoorDeviation(Ulv::PersistentReader& reader);
    DoorDeviation& operator=(const DoorDeviation&) = default;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    // -1, 0 or 1 by the first field that differs in the order MinLeft, Left,
    // MinRight, Right, MinTop, Top, MinBottom, Bottom; the version is not
    // compared and values that do not compare (NaN) count as equal.
    int32_t compare(const DoorDeviation& other) const;

private:
    static const Ulv::FieldTable<DoorDeviation>& fields();

public:
    double minLeft = kDoorNotMeasured;
    double left = kDoorNotMeasured;
    double minTop = kDoorNotMeasured;
    double top = kDoorNotMeasured;
    double minRight = kDoorNotMeasured;
    double right = kDoorNotMeasured;
    double minBottom = kDoorNotMeasured;
    double bottom = kDoorNotMeasured;
    int32_t version = CurrentVersion;
};

class DoorPlacement : public Ulv::Persistable {
public:
    DoorPlacement() = default;
    DoorPlacement(const DoorPlacement&) = default;
    explicit DoorPlacement(Ulv::PersistentReader& reader);
    DoorPlacement& operator=(const DoorPlacement&) = default;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

private:
    static const Ulv::FieldTable<DoorPlacement>& fields();

public:
    int32_t side = 4;
    double widthOffset = 0.0;
    double heightOffset = 0.0;
};

class StringList : public Ulv::Persistable {
public:
    StringList() = default;
    StringList(const StringList&) = default;
    explicit StringList(Ulv::PersistentReader& reader);
    StringList& operator=(const StringList&) = delete;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    int32_t count() const { return m_list.size(); }
    // IndexOutOfBoundsException outside the list.
    const char16_t* at(int32_t index) const;
    // Stores a copy (null stays null).
    void append(const char16_t* text);
    void clear() { m_list.clear(); }

private:
    static const Ulv::FieldTable<StringList>& fields();

    Ulv::OwnedArray<char16_t*> m_list;
};

class ProductionItem : public Ulv::Persistable {
public:
    ProductionItem();
    ProductionItem(const ProductionItem& other) = default;
    explicit ProductionItem(Ulv::PersistentReader& reader);
    ProductionItem& operator=(const ProductionItem&) = delete;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

private:
    static const Ulv::FieldTable<ProductionItem>& fields();

public:
    void postProcessRead(Ulv::PersistentReader& reader) override;

    // After reading: a list that a damaged file also gave to other is dropped (and
    // replaced by a new empty one on completion), so that no list has two owners.
    void unshareListsWith(const ProductionItem& other);
    // The completion step of a read: a list a file left out becomes a new empty one.
    void completeRead();

    // Never null.
    StringList& cycliTypes() const { return *m_cycliTypes; }
    StringList& cycliNames() const { return *m_cycliNames; }

    // Never null; an absent text reads as empty.
    DoorText machineConfig;
    DoorText type;
    DoorText name;
    // Transient.
    int64_t tag = 0;

private:
    // Null only between reading and the completion step.
    DoorOwnedPtr<StringList> m_cycliTypes;
    DoorOwnedPtr<StringList> m_cycliNames;
};

class OpeningProduction : public Ulv::Persistable {
public:
    // Three default items.
    OpeningProduction();
    // The items are copied; the machine name of older files is not.
    OpeningProduction(const OpeningProduction& other);
    explicit OpeningProduction(Ulv::PersistentReader& reader);
    OpeningProduction& operator=(const OpeningProduction&) = delete;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

private:
    static const Ulv::FieldTable<OpeningProduction>& fields();

public:
    void postProcessRead(Ulv::PersistentReader& reader) override;

    // Older files kept one machine name for the whole opening: it becomes the
    // machine configuration of every named item, then is forgotten.
    void handDownMachineName();
    // The completion step of a read: an item a file left out becomes a new default one,
    // and every item completes its lists.
    void completeRead();

    // Never null.
    ProductionItem* active() const { return m_active.get(); }
    ProductionItem* passive() const { return m_passive.get(); }
    ProductionItem* panel() const { return m_panel.get(); }
    const DoorText& machineName() const { return m_mchName; }

private:
    // Null only between reading and the completion step.
    DoorOwnedPtr<ProductionItem> m_active;
    DoorOwnedPtr<ProductionItem> m_passive;
    DoorOwnedPtr<ProductionItem> m_panel;
    DoorText m_mchName;
};

} // namespace TqnSD
