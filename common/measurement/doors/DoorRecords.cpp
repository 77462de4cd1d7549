#include "measurement/doors/DoorRecords.h"

#include <cmath>

#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "measurement/doors/DoorFields.h"

namespace TqnSD {

using DoorFields::byteValue;
using DoorFields::readText;
using DoorFields::toByte;

// ---------------------------------------------------------------- OpeningHinge

OpeningHinge::OpeningHinge(Ulv::PersistentReader& reader)
    : msr(byteValue(reader.readByte("Msr", 3)))
    , qty(static_cast<uint8_t>(reader.readByte("Qty", 0)))
    , backset(readText(reader, "Backset"))
    , type(readText(reader, "Type"))
{
}

void OpeningHinge::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    writer.addField<char>("Msr");
    writer.addField<char>("Qty");
    writer.addField<char16_t*>("Backset");
    writer.addField<char16_t*>("Type");
}

void OpeningHinge::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    writer.writeByte("Msr", toByte(msr));
    writer.writeByte("Qty", static_cast<char>(qty));
    writer.writeString("Backset", backset.get());
    writer.writeString("Type", type.get());
}

// ---------------------------------------------------------------- OpeningLock

OpeningLock::OpeningLock(Ulv::PersistentReader& reader)
    : msr(byteValue(reader.readByte("Msr", 3)))
    , qty(static_cast<uint8_t>(reader.readByte("Qty", 0)))
    , backset(readText(reader, "Backset"))
    , type(readText(reader, "Type"))
    , type2(readText(reader, "Type2"))
    , type3(readText(reader, "Type3"))
    , type4(readText(reader, "Type4"))
{
}

void OpeningLock::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    writer.addField<char>("Msr");
    writer.addField<char>("Qty");
    writer.addField<char16_t*>("Backset");
    writer.addField<char16_t*>("Type");
    writer.addField<char16_t*>("Type2");
    writer.addField<char16_t*>("Type3");
    writer.addField<char16_t*>("Type4");
}

void OpeningLock::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    writer.writeByte("Msr", toByte(msr));
    writer.writeByte("Qty", static_cast<char>(qty));
    writer.writeString("Backset", backset.get());
    writer.writeString("Type", type.get());
    writer.writeString("Type2", type2.get());
    writer.writeString("Type3", type3.get());
    writer.writeString("Type4", type4.get());
}

// ---------------------------------------------------------------- OpeningPanel

OpeningPanel::OpeningPanel(Ulv::PersistentReader& reader)
    : present(byteValue(reader.readByte("Present", toByte(kDoorCodeUnstated))))
    , height(reader.readDouble("Height", 0.0))
    , offset(reader.readDouble("Offset", 0.0))
{
}

void OpeningPanel::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    writer.addField<char>("Present");
    writer.addField<double>("Height");
    writer.addField<double>("Offset");
}

void OpeningPanel::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    writer.writeByte("Present", toByte(present));
    writer.writeDouble("Height", height);
    writer.writeDouble("Offset", offset);
}

// ---------------------------------------------------------------- LibDefBlankDoor

LibDefBlankDoor::LibDefBlankDoor(Ulv::PersistentReader& reader)
    : name(readText(reader, "Name"))
    , width(reader.readDouble("Width", 0.0))
    , height(reader.readDouble("Height", 0.0))
{
}

void LibDefBlankDoor::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    writer.addField<char16_t*>("Name");
    writer.addField<double>("Width");
    writer.addField<double>("Height");
}

void LibDefBlankDoor::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    writer.writeString("Name", name.get());
    writer.writeDouble("Width", width);
    writer.writeDouble("Height", height);
}

// ---------------------------------------------------------------- DoorDeviation

DoorDeviation::DoorDeviation(Ulv::PersistentReader& reader)
    : minLeft(reader.readDouble("MinLeft", kDoorNotMeasured))
    , left(reader.readDouble("Left", kDoorNotMeasured))
    , minTop(reader.readDouble("MinTop", kDoorNotMeasured))
    , top(reader.readDouble("Top", kDoorNotMeasured))
    , minRight(reader.readDouble("MinRight", kDoorNotMeasured))
    , right(reader.readDouble("Right", kDoorNotMeasured))
    , minBottom(reader.readDouble("MinBottom", kDoorNotMeasured))
    , bottom(reader.readDouble("Bottom", kDoorNotMeasured))
    , version(reader.readInt("Version", 1))
{
    if (version == 1) {
        // Version 1 wrote -1 on all four sides for a leaf that was not measured.
        const auto wasUnset = [](double v) { return std::fabs(v + 1.0) <= 0.001; };
        if (wasUnset(left) && wasUnset(right) && wasUnset(top) && wasUnset(bottom))
            left = right = top = bottom = kDoorNotMeasured;
        version = CurrentVersion;
    }
}

void DoorDeviation::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    writer.addField<double>("Left");
    writer.addField<double>("MinLeft");
    writer.addField<double>("Top");
    writer.addField<double>("MinTop");
    writer.addField<double>("Right");
    writer.addField<double>("MinRight");
    writer.addField<double>("Bottom");
    writer.addField<double>("MinBottom");
    writer.addField<int32_t>("Version");
}

void DoorDeviation::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    writer.writeDouble("Left", left);
    writer.writeDouble("MinLeft", minLeft);
    writer.writeDouble("Top", top);
    writer.writeDouble("MinTop", minTop);
    writer.writeDouble("Right", right);
    writer.writeDouble("MinRight", minRight);
    writer.writeDouble("Bottom", bottom);
    writer.writeDouble("MinBottom", minBottom);
    writer.writeInt("Version", version);
}

// ---------------------------------------------------------------- DoorPlacement

DoorPlacement::DoorPlacement(Ulv::PersistentReader& reader)
    : side(reader.readInt("Side", 4))
    , widthOffset(reader.readDouble("WidthOffset", 0.0))
    , heightOffset(reader.readDouble("HeightOffset", 0.0))
{
}

void DoorPlacement::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    writer.addField<int32_t>("Side");
    writer.addField<double>("WidthOffset");
    writer.addField<double>("HeightOffset");
}

void DoorPlacement::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    writer.writeInt("Side", side);
    writer.writeDouble("WidthOffset", widthOffset);
    writer.writeDouble("HeightOffset", heightOffset);
}

// ---------------------------------------------------------------- StringList

StringList::StringList(Ulv::PersistentReader& reader)
    : m_list(reader, "List")
{
}

void StringList::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    m_list.definePersistentFields(writer, "List");
}

void StringList::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    m_list.writePersistentObject(writer, "List");
}

// ---------------------------------------------------------------- ProductionItem

namespace {
constexpr int32_t kNewListCapacity = 10;
}

ProductionItem::ProductionItem()
    : machineConfig(u"")
    , type(u"")
    , name(u"")
    , m_cycliTypes(new StringList(kNewListCapacity))
    , m_cycliNames(new StringList(kNewListCapacity))
{
}

StringList& ProductionItem::ensured(DoorOwnedPtr<StringList>& list)
{
    if (!list)
        list.reset(new StringList(kNewListCapacity));
    return *list;
}

ProductionItem::ProductionItem(Ulv::PersistentReader& reader)
    : machineConfig(readText(reader, "MachineConfig", u""))
    , type(readText(reader, "Type", u""))
    , name(readText(reader, "Name", u""))
    , m_cycliTypes(reader.readOwned<StringList>("CycliTypes", nullptr))
    , m_cycliNames(reader.readOwned<StringList>("CycliNames", nullptr))
{
    reader.callPostProcess();
}

// While the reader still owns what it handed out, dropping a handle frees nothing.
void ProductionItem::postProcessRead(Ulv::PersistentReader&)
{
    // One list named twice by a damaged file would be deleted twice.
    if (m_cycliNames && m_cycliNames.get() == m_cycliTypes.get())
        m_cycliNames.reset();
}

void ProductionItem::unshareListsWith(const ProductionItem& other)
{
    const auto shared = [&other](const StringList* list) {
        return list != nullptr && (list == other.m_cycliTypes.get() || list == other.m_cycliNames.get());
    };
    if (shared(m_cycliTypes.get()))
        m_cycliTypes.reset();
    if (shared(m_cycliNames.get()))
        m_cycliNames.reset();
}

void ProductionItem::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    writer.addField<char16_t*>("MachineConfig");
    writer.addField<char16_t*>("Type");
    writer.addField<char16_t*>("Name");
    writer.addField<StringList>("CycliTypes");
    writer.addField<StringList>("CycliNames");
}

void ProductionItem::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    writer.writeString("MachineConfig", machineConfig.isNull() ? u"" : machineConfig.get());
    writer.writeString("Type", type.isNull() ? u"" : type.get());
    writer.writeString("Name", name.isNull() ? u"" : name.get());
    writer.writeObject("CycliTypes", &cycliTypes());
    writer.writeObject("CycliNames", &cycliNames());
}

// ---------------------------------------------------------------- OpeningProduction

OpeningProduction::OpeningProduction()
    : m_active(new ProductionItem)
    , m_passive(new ProductionItem)
    , m_panel(new ProductionItem)
    , m_mchName(u"")
{
}

OpeningProduction::OpeningProduction(const OpeningProduction& other)
    : Ulv::Persistable(other)
    , m_active(other.m_active)
    , m_passive(other.m_passive)
    , m_panel(other.m_panel)
    , m_mchName(u"")
{
}

OpeningProduction::OpeningProduction(Ulv::PersistentReader& reader)
    : m_active(reader.readOwned<ProductionItem>("Active", nullptr))
    , m_passive(reader.readOwned<ProductionItem>("Passive", nullptr))
    , m_panel(reader.readOwned<ProductionItem>("Panel", nullptr))
    , m_mchName(readText(reader, "MchName"))
{
    reader.callPostProcess();
}

// While the reader still owns what it handed out, dropping a handle frees nothing.
void OpeningProduction::postProcessRead(Ulv::PersistentReader&)
{
    // One item named in two places by a damaged file would be deleted twice.
    if (m_passive && m_passive.get() == m_active.get())
        m_passive.reset();
    if (m_panel && (m_panel.get() == m_active.get() || m_panel.get() == m_passive.get()))
        m_panel.reset();
    if (m_passive && m_active)
        m_passive->unshareListsWith(*m_active);
    if (m_panel) {
        if (m_active)
            m_panel->unshareListsWith(*m_active);
        if (m_passive)
            m_panel->unshareListsWith(*m_passive);
    }
}

ProductionItem* OpeningProduction::ensured(DoorOwnedPtr<ProductionItem>& item)
{
    if (!item)
        item.reset(new ProductionItem);
    return item.get();
}

void OpeningProduction::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    writer.addField<ProductionItem>("Active");
    writer.addField<ProductionItem>("Passive");
    writer.addField<ProductionItem>("Panel");
}

void OpeningProduction::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    writer.writeObject("Active", active());
    writer.writeObject("Passive", passive());
    writer.writeObject("Panel", panel());
}

void OpeningProduction::handDownMachineName()
{
    if (!m_mchName.isEmpty()) {
        for (ProductionItem* item : { active(), passive(), panel() }) {
            if (item != nullptr && !item->name.isEmpty())
                item->machineConfig = m_mchName;
        }
    }
    m_mchName.set(u"");
}

} // namespace TqnSD
