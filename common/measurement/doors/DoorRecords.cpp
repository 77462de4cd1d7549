/*
 * Stores the small records that belong to a door opening and keeps their ownership and defaults in
 * order while files are read. Each class has one static field table, and its reading constructor,
 * definePersistentFields and writePersistentObject only pass the work to that table. DoorDeviation
 * also converts old records as it reads them. ProductionItem and OpeningProduction need more
 * steps: after the fields are read, postProcessRead drops handles that name the same object twice,
 * and completeRead then replaces what is missing with new default objects. The writers of these
 * two classes count on that completion.
 */
#include "measurement/doors/DoorRecords.h"

#include <cmath>
#include <utility>

#include "base/Exceptions.h"
#include "base/persistence/FieldTable.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "measurement/doors/DoorFields.h"

namespace TqnSD {

using DoorFields::DoorTable;
using DoorFields::readText;

// ---------------------------------------------------------------- OpeningHinge

const Ulv::FieldTable<OpeningHinge>& OpeningHinge::fields()
{
    // The quoted names are the keys in the file, so a member can be renamed freely but its string
    // cannot. A record without "Msr" reads as 3.
    static const Ulv::FieldTable<OpeningHinge> table = DoorTable<OpeningHinge>()
                                                           .byte<&OpeningHinge::msr, "Msr", 3>()
                                                           .count<&OpeningHinge::qty, "Qty">()
                                                           .text<&OpeningHinge::backset, "Backset">()
                                                           .text<&OpeningHinge::type, "Type">();
    return table;
}

OpeningHinge::OpeningHinge(Ulv::PersistentReader& reader)
{
    fields().read(reader, *this);
}

void OpeningHinge::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void OpeningHinge::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

// ---------------------------------------------------------------- OpeningLock

const Ulv::FieldTable<OpeningLock>& OpeningLock::fields()
{
    static const Ulv::FieldTable<OpeningLock> table = DoorTable<OpeningLock>()
                                                          .byte<&OpeningLock::msr, "Msr", 3>()
                                                          .count<&OpeningLock::qty, "Qty">()
                                                          .text<&OpeningLock::backset, "Backset">()
                                                          .text<&OpeningLock::type, "Type">()
                                                          .text<&OpeningLock::type2, "Type2">()
                                                          .text<&OpeningLock::type3, "Type3">()
                                                          .text<&OpeningLock::type4, "Type4">();
    return table;
}

OpeningLock::OpeningLock(Ulv::PersistentReader& reader)
{
    fields().read(reader, *this);
}

void OpeningLock::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void OpeningLock::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

// ---------------------------------------------------------------- OpeningPanel

const Ulv::FieldTable<OpeningPanel>& OpeningPanel::fields()
{
    // A record without "Present" reads as kDoorCodeUnstated, which keeps a file that says nothing
    // apart from one that states a value.
    static const Ulv::FieldTable<OpeningPanel> table = DoorTable<OpeningPanel>()
                                                           .byte<&OpeningPanel::present, "Present", kDoorCodeUnstated>()
                                                           .value("Height", &OpeningPanel::height, 0.0)
                                                           .value("Offset", &OpeningPanel::offset, 0.0);
    return table;
}

OpeningPanel::OpeningPanel(Ulv::PersistentReader& reader)
{
    fields().read(reader, *this);
}

void OpeningPanel::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void OpeningPanel::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

// ---------------------------------------------------------------- LibDefBlankDoor

const Ulv::FieldTable<LibDefBlankDoor>& LibDefBlankDoor::fields()
{
    static const Ulv::FieldTable<LibDefBlankDoor> table = DoorTable<LibDefBlankDoor>()
                                                              .text<&LibDefBlankDoor::name, "Name">()
                                                              .value("Width", &LibDefBlankDoor::width, 0.0)
                                                              .value("Height", &LibDefBlankDoor::height, 0.0);
    return table;
}

LibDefBlankDoor::LibDefBlankDoor(Ulv::PersistentReader& reader)
{
    fields().read(reader, *this);
}

void LibDefBlankDoor::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void LibDefBlankDoor::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

// Orders by name, then width, then height, and returns -1, 0 or 1. The result is 0 only when no
// step finds a difference.
int32_t LibDefBlankDoor::compareTo(const LibDefBlankDoor& other) const
{
    // A missing name sorts before any present one, even an empty one. Two missing names count as
    // equal and leave the decision to the sizes.
    if (name.isNull() != other.name.isNull())
        return name.isNull() ? -1 : 1;
    if (!name.isNull()) {
        const char16_t* p = name.get();
        const char16_t* q = other.name.get();
        // Stops at the first difference or at the end of both texts, and cannot run past the
        // shorter one, because its closing zero differs from the other text's character. For "Ab"
        // and "Abc" it stops at 0 against 'c', and as 0 is smaller the result is -1.
        for (; *p != 0 && *p == *q; ++p, ++q) { }
        // Compares plain UTF-16 code units, independent of language and case rules: "Z" (0x5A)
        // sorts before "a" (0x61).
        if (*p != *q)
            return static_cast<uint16_t>(*p) < static_cast<uint16_t>(*q) ? -1 : 1;
    }
    // Width decides before height, and the comparison is exact, without a tolerance. With equal
    // names, 800 by 2000 against 800 by 2100 passes the width and gives -1 on the height.
    for (const auto& [a, b] : { std::pair { width, other.width }, std::pair { height, other.height } }) {
        if (a < b)
            return -1;
        if (a > b)
            return 1;
    }
    return 0;
}

// ---------------------------------------------------------------- DoorDeviation

int32_t DoorDeviation::compare(const DoorDeviation& other) const
{
    // The position in the array is the rank of the value: the minimum of a side comes before the
    // side itself, and left, right, top, bottom follow each other. Both arrays must keep the same
    // order, as they are compared index by index. The version takes no part.
    const double mine[8] = { minLeft, left, minRight, right, minTop, top, minBottom, bottom };
    const double theirs[8] = { other.minLeft, other.left, other.minRight, other.right, other.minTop, other.top,
        other.minBottom, other.bottom };
    // The first differing pair decides. With minLeft 2 on both sides and left 3 against 5, the
    // result is -1 whatever the remaining six values are.
    for (int i = 0; i < 8; ++i) {
        if (mine[i] < theirs[i])
            return -1;
        if (mine[i] > theirs[i])
            return 1;
    }
    return 0;
}

const Ulv::FieldTable<DoorDeviation>& DoorDeviation::fields()
{
    // Records without a version are of version 1.
    static const Ulv::FieldTable<DoorDeviation> table
        = DoorTable<DoorDeviation>()
              .value("Left", &DoorDeviation::left, kDoorNotMeasured)
              .value("MinLeft", &DoorDeviation::minLeft, kDoorNotMeasured)
              .value("Top", &DoorDeviation::top, kDoorNotMeasured)
              .value("MinTop", &DoorDeviation::minTop, kDoorNotMeasured)
              .value("Right", &DoorDeviation::right, kDoorNotMeasured)
              .value("MinRight", &DoorDeviation::minRight, kDoorNotMeasured)
              .value("Bottom", &DoorDeviation::bottom, kDoorNotMeasured)
              .value("MinBottom", &DoorDeviation::minBottom, kDoorNotMeasured)
              .value("Version", &DoorDeviation::version, 1);
    return table;
}

DoorDeviation::DoorDeviation(Ulv::PersistentReader& reader)
{
    // Must come first, since the conversion below depends on the version and the sides just read.
    // A record without a version gets 1 from the table and is converted too.
    fields().read(reader, *this);
    if (version == 1) {
        // Version 1 wrote -1 on all four sides for a leaf that was not measured.
        const auto wasUnset = [](double v) { return std::fabs(v + 1.0) <= 0.001; };
        // All four sides must be -1 within 0.001, because a single -1 can be a real deviation.
        // Sides of -1, -1, -1, -1 become not measured, while -1, 0.5, 2, -1 stay as they are. The
        // tolerance takes -0.9995 (off by 0.0005) but not -1.002. The four minimum values are left
        // alone.
        if (wasUnset(left) && wasUnset(right) && wasUnset(top) && wasUnset(bottom))
            left = right = top = bottom = kDoorNotMeasured;
        // Set whether or not the sides were changed, so that the record is written back under the
        // current version.
        version = CurrentVersion;
    }
}

void DoorDeviation::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void DoorDeviation::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

// ---------------------------------------------------------------- DoorPlacement

const Ulv::FieldTable<DoorPlacement>& DoorPlacement::fields()
{
    // A placement without a side reads as 4 and without offsets as 0.
    static const auto table = Ulv::FieldTable<DoorPlacement>()
                                  .value("Side", &DoorPlacement::side, 4)
                                  .value("WidthOffset", &DoorPlacement::widthOffset, 0.0)
                                  .value("HeightOffset", &DoorPlacement::heightOffset, 0.0);
    return table;
}

DoorPlacement::DoorPlacement(Ulv::PersistentReader& reader)
{
    fields().read(reader, *this);
}

void DoorPlacement::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void DoorPlacement::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

// ---------------------------------------------------------------- StringList

const Ulv::FieldTable<StringList>& StringList::fields()
{
    static const auto table = Ulv::FieldTable<StringList>().array("List", &StringList::m_list, nullptr);
    return table;
}

StringList::StringList(Ulv::PersistentReader& reader)
{
    fields().read(reader, *this);
}

void StringList::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void StringList::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

// The text still belongs to the list. Do not keep the pointer across append, which replaces every
// text and not just the array around them.
const char16_t* StringList::at(int32_t index) const
{
    if (index < 0 || index >= count())
        throw Ulv::IndexOutOfBoundsException("StringList::at");
    return m_list[index];
}

// The lists hold a few names each: a new block per text keeps them one plain
// block, as they are stored.
void StringList::append(const char16_t* text)
{
    // The new array is filled completely before it replaces the old one, so an exception while
    // copying leaves the list as it was. With two texts held, three slots are made: 0 and 1 get
    // copies and 2 gets the new text.
    Ulv::OwnedArray<char16_t*> grown(count() + 1);
    // Each text is made as an owned one and then released into its slot, from where on the array
    // owns it. Putting the old pointers in the new array would give each text two owners.
    for (int32_t i = 0; i < count(); ++i)
        grown[i] = Ulv::OwnedText(m_list[i]).release();
    // Comes before the old array is replaced, so text may itself be a pointer obtained from at().
    grown[count()] = Ulv::OwnedText(text).release();
    m_list = std::move(grown);
}

// ---------------------------------------------------------------- ProductionItem

ProductionItem::ProductionItem()
    : machineConfig(u"")
    , type(u"")
    , name(u"")
    , m_cycliTypes(new StringList)
    , m_cycliNames(new StringList)
{
}

// Belongs after postProcessRead, which may have emptied a handle. A list dropped there as a
// duplicate comes back here as a new empty one, just like a list the file left out. Lists that are
// present are not touched.
void ProductionItem::completeRead()
{
    if (!m_cycliTypes)
        m_cycliTypes.reset(new StringList);
    if (!m_cycliNames)
        m_cycliNames.reset(new StringList);
}

// The lists are written as held, or as new empty ones when a file left them out.
const Ulv::FieldTable<ProductionItem>& ProductionItem::fields()
{
    static const Ulv::FieldTable<ProductionItem> table
        = DoorTable<ProductionItem>()
              .textOrEmpty<&ProductionItem::machineConfig, "MachineConfig">()
              .textOrEmpty<&ProductionItem::type, "Type">()
              .textOrEmpty<&ProductionItem::name, "Name">()
              .custom(
                  { "CycliTypes" }, [](Ulv::PersistentWriter& w) { w.addField<StringList>("CycliTypes"); },
                  [](Ulv::PersistentReader& r, ProductionItem& o) {
                      // Stays null when the file has no such list, until completeRead makes one.
                      o.m_cycliTypes = r.readOwned<StringList>("CycliTypes", nullptr);
                  },
                  [](Ulv::PersistentWriter& w, const ProductionItem& o) {
                      // The accessor returns a reference, so the list has to exist: the item must
                      // come from the default constructor or have been completed.
                      w.writeObject("CycliTypes", &o.cycliTypes());
                  })
              .custom(
                  { "CycliNames" }, [](Ulv::PersistentWriter& w) { w.addField<StringList>("CycliNames"); },
                  [](Ulv::PersistentReader& r, ProductionItem& o) {
                      o.m_cycliNames = r.readOwned<StringList>("CycliNames", nullptr);
                  },
                  [](Ulv::PersistentWriter& w, const ProductionItem& o) {
                      w.writeObject("CycliNames", &o.cycliNames());
                  });
    return table;
}

ProductionItem::ProductionItem(Ulv::PersistentReader& reader)
{
    fields().read(reader, *this);
    // Asks for postProcessRead, where the two list handles are compared.
    reader.callPostProcess();
}

// While the reader still owns what it handed out, dropping a handle frees nothing.
void ProductionItem::postProcessRead(Ulv::PersistentReader&)
{
    // One list named twice by a damaged file would be deleted twice.
    if (m_cycliNames && m_cycliNames.get() == m_cycliTypes.get())
        m_cycliNames.reset();
}

// Drops from this item each list that the other item also holds, crosswise too: if the types list
// here is the names list there, it is dropped here and stays there. Only usable while the reader
// owns the objects; later the reset would delete a list that the other item still points to.
void ProductionItem::unshareListsWith(const ProductionItem& other)
{
    const auto shared = [&other](const StringList* list) {
        // Without the null test, two missing lists would count as one shared list.
        return list != nullptr && (list == other.m_cycliTypes.get() || list == other.m_cycliNames.get());
    };
    if (shared(m_cycliTypes.get()))
        m_cycliTypes.reset();
    if (shared(m_cycliNames.get()))
        m_cycliNames.reset();
}

void ProductionItem::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void ProductionItem::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

// ---------------------------------------------------------------- OpeningProduction

OpeningProduction::OpeningProduction()
    : m_active(new ProductionItem)
    , m_passive(new ProductionItem)
    , m_panel(new ProductionItem)
    , m_mchName(u"")
{
}

// The three items are copied deeply by DoorOwnedPtr. The machine name starts empty in the copy, so
// a name that has not been handed down yet stays with the original.
OpeningProduction::OpeningProduction(const OpeningProduction& other)
    : Ulv::Persistable(other)
    , m_active(other.m_active)
    , m_passive(other.m_passive)
    , m_panel(other.m_panel)
    , m_mchName(u"")
{
}

// The items are written as held, or as new default ones when a file left them
// out; the machine name is only read, from older files.
const Ulv::FieldTable<OpeningProduction>& OpeningProduction::fields()
{
    static const Ulv::FieldTable<OpeningProduction> table
        = DoorTable<OpeningProduction>()
              .custom(
                  { "Active" }, [](Ulv::PersistentWriter& w) { w.addField<ProductionItem>("Active"); },
                  [](Ulv::PersistentReader& r, OpeningProduction& o) {
                      // A missing item stays null here, as do the two below, until completeRead
                      // makes a default one.
                      o.m_active = r.readOwned<ProductionItem>("Active", nullptr);
                  },
                  [](Ulv::PersistentWriter& w, const OpeningProduction& o) { w.writeObject("Active", o.active()); })
              .custom(
                  { "Passive" }, [](Ulv::PersistentWriter& w) { w.addField<ProductionItem>("Passive"); },
                  [](Ulv::PersistentReader& r, OpeningProduction& o) {
                      o.m_passive = r.readOwned<ProductionItem>("Passive", nullptr);
                  },
                  [](Ulv::PersistentWriter& w, const OpeningProduction& o) { w.writeObject("Passive", o.passive()); })
              .custom(
                  { "Panel" }, [](Ulv::PersistentWriter& w) { w.addField<ProductionItem>("Panel"); },
                  [](Ulv::PersistentReader& r, OpeningProduction& o) {
                      o.m_panel = r.readOwned<ProductionItem>("Panel", nullptr);
                  },
                  [](Ulv::PersistentWriter& w, const OpeningProduction& o) { w.writeObject("Panel", o.panel()); })
              .custom(
                  { "MchName" }, nullptr,
                  [](Ulv::PersistentReader& r, OpeningProduction& o) { o.m_mchName = readText(r, "MchName"); },
                  nullptr);
    return table;
}

OpeningProduction::OpeningProduction(Ulv::PersistentReader& reader)
{
    fields().read(reader, *this);
    // The items can be compared and separated only in the later step, so the constructor just asks
    // for it.
    reader.callPostProcess();
}

// While the reader still owns what it handed out, dropping a handle frees nothing.
void OpeningProduction::postProcessRead(Ulv::PersistentReader&)
{
    // One item named in two places by a damaged file would be deleted twice.
    if (m_passive && m_passive.get() == m_active.get())
        m_passive.reset();
    // The panel is compared with both others. If a file names one item in all three places, the
    // passive handle is already empty and the panel matches the active one, so only the active
    // handle keeps the item.
    if (m_panel && (m_panel.get() == m_active.get() || m_panel.get() == m_passive.get()))
        m_panel.reset();
    // Distinct items can still share a list. The active item has first claim, then the passive
    // one, then the panel: the item that calls unshareListsWith is the one that loses the list.
    if (m_passive && m_active)
        m_passive->unshareListsWith(*m_active);
    if (m_panel) {
        if (m_active)
            m_panel->unshareListsWith(*m_active);
        if (m_passive)
            m_panel->unshareListsWith(*m_passive);
    }
}

// Belongs after postProcessRead, so that handles emptied there are filled as well. Afterwards the
// three items exist, each with both of its lists.
void OpeningProduction::completeRead()
{
    // Goes over the addresses of the handles: listing the handles by value would make deep copies,
    // and the resets would not reach the members.
    for (DoorOwnedPtr<ProductionItem>* item : { &m_active, &m_passive, &m_panel }) {
        if (!*item)
            item->reset(new ProductionItem);
        else
            (*item)->completeRead();
    }
}

void OpeningProduction::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void OpeningProduction::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

// Moves the single machine name of older files into the items. With the machine name "M1", an
// active item named "A" gets "M1" as its machineConfig, replacing what it held, while a passive
// item with an empty name keeps its own.
void OpeningProduction::handDownMachineName()
{
    if (!m_mchName.isEmpty()) {
        for (ProductionItem* item : { active(), passive(), panel() }) {
            // The null test lets this run before completeRead as well, when an item may still be
            // missing.
            if (item != nullptr && !item->name.isEmpty())
                item->machineConfig = m_mchName;
        }
    }
    // Cleared once handed down, so a second call cannot overwrite a machineConfig that was changed
    // in the meantime.
    m_mchName.set(u"");
}

} // namespace TqnSD
