#include "measurement/doors/DoorOpening.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "base/Numbers.h"
#include "base/geometry/Contour.h"
#include "base/persistence/FieldTable.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrPoly.h"
#include "measurement/doors/DoorFields.h"
#include "measurement/doors/FrameCheck.h"
#include "measurement/doors/OpeningProcessor.h"

namespace TqnSD {

using DoorFields::readByteValue;
using DoorFields::readText;
using DoorFields::toByte;

namespace {

void readLeaf(Ulv::PersistentReader& reader, DoorLeaf& leaf, const char* approved, const char* blank,
    const char* blankMin, const char* suggestion, const char* deviation)
{
    leaf.approved = reader.readBool(approved, false);
    leaf.blank = reader.readOwned<LibDefBlankDoor>(blank, nullptr);
    leaf.blankMin = reader.readOwned<LibDefBlankDoor>(blankMin, nullptr);
    leaf.blankSuggestion = reader.readOwned<LibDefBlankDoor>(suggestion, nullptr);
    leaf.deviation = reader.readOwned<DoorDeviation>(deviation, nullptr);
}

void defineLeaf(Ulv::PersistentWriter& writer, const char* approved, const char* blank, const char* blankMin,
    const char* suggestion, const char* deviation)
{
    writer.addField<bool>(approved);
    writer.addField<LibDefBlankDoor>(blank);
    writer.addField<LibDefBlankDoor>(blankMin);
    writer.addField<LibDefBlankDoor>(suggestion);
    writer.addField<DoorDeviation>(deviation);
}

void writeLeaf(Ulv::PersistentWriter& writer, const DoorLeaf& leaf, const char* approved, const char* blank,
    const char* blankMin, const char* suggestion, const char* deviation)
{
    writer.writeBool(approved, leaf.approved);
    writer.writeObject(blank, leaf.blank.get());
    writer.writeObject(blankMin, leaf.blankMin.get());
    writer.writeObject(suggestion, leaf.blankSuggestion.get());
    writer.writeObject(deviation, leaf.deviation.get());
}

// The width of a leaf's contour: its box when the contour has one, else the
// span of its vertices; none without a contour element.
std::optional<double> contourWidth(const MsrPoly* object)
{
    const Ulv::Contour* contour = object ? object->contour() : nullptr;
    if (contour == nullptr || contour->elementCount() == 0)
        return std::nullopt;
    if (contour->valid)
        return contour->width();
    const std::vector<Ulv::Vec3> points = contourVertices(object);
    if (points.empty())
        return std::nullopt;
    const auto [lo, hi] = std::minmax_element(
        points.begin(), points.end(), [](const Ulv::Vec3& a, const Ulv::Vec3& b) { return a.x < b.x; });
    return hi->x - lo->x;
}

} // namespace

// ---------------------------------------------------------------- BaseDoor

BaseDoor::BaseDoor(Ulv::PersistentReader& reader)
    : Opening(reader)
    , m_openingTol(ToleranceGroup::read(reader, "Opening"))
    , m_doorTol(ToleranceGroup::read(reader, "Door"))
    , m_openingApproved(reader.readBool("OpeningApproved", false))
    , m_reveal(reader.readDouble("Reveal", 0.0))
    , m_topReveal(reader.readDouble("TopReveal", m_reveal))
    , m_floorReveal(reader.readDouble("FloorReveal", 0.0))
    , m_floorOffset(reader.readDouble("FloorOffset", 0.0))
    , m_floorRef(readText(reader, "FloorRef"))
    , m_floorAlignment(reader.readShort("FloorAlignment", 0))
    , m_swing(readByteValue(reader, "Swing", kDoorCodeUnstated))
    , m_handing(readByteValue(reader, "Handing", kDoorCodeUnstated))
    , m_hinges(reader.readOwned<OpeningHinge>("Hinges", nullptr))
    , m_locks(reader.readOwned<OpeningLock>("Locks", nullptr))
    , m_panel(reader.readOwned<OpeningPanel>("Panel", nullptr))
    , m_blankPanel(reader.readOwned<LibDefBlankDoor>("BlankPanel", nullptr))
    , m_panelSuggestion(reader.readOwned<LibDefBlankDoor>("PanelSuggestion", nullptr))
{
}

void BaseDoor::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    Opening::definePersistentFields(writer);
    ToleranceGroup::define(writer, "Opening");
    ToleranceGroup::define(writer, "Door");
    writer.addField<bool>("OpeningApproved");
    writer.addField<double>("Reveal");
    writer.addField<double>("TopReveal");
    writer.addField<double>("FloorReveal");
    writer.addField<double>("FloorOffset");
    writer.addField<char16_t*>("FloorRef");
    writer.addField<int16_t>("FloorAlignment");
    writer.addField<char>("Swing");
    writer.addField<char>("Handing");
    writer.addField<OpeningHinge>("Hinges");
    writer.addField<OpeningLock>("Locks");
    writer.addField<OpeningPanel>("Panel");
    writer.addField<LibDefBlankDoor>("BlankPanel");
    writer.addField<LibDefBlankDoor>("PanelSuggestion");
}

void BaseDoor::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    Opening::writePersistentObject(writer);
    m_openingTol.write(writer, "Opening");
    m_doorTol.write(writer, "Door");
    writer.writeBool("OpeningApproved", m_openingApproved);
    writer.writeDouble("Reveal", m_reveal);
    writer.writeDouble("TopReveal", m_topReveal);
    writer.writeDouble("FloorReveal", m_floorReveal);
    writer.writeDouble("FloorOffset", m_floorOffset);
    writer.writeString("FloorRef", m_floorRef.get());
    writer.writeShort("FloorAlignment", static_cast<int16_t>(m_floorAlignment));
    writer.writeByte("Swing", toByte(m_swing));
    writer.writeByte("Handing", toByte(m_handing));
    writer.writeObject("Hinges", hinges());
    writer.writeObject("Locks", locks());
    writer.writeObject("Panel", panel());
    writer.writeObject("BlankPanel", m_blankPanel.get());
    writer.writeObject("PanelSuggestion", m_panelSuggestion.get());
}

bool BaseDoor::isChanged() const
{
    return Opening::isChanged() || (m_hinges && m_hinges->changed) || (m_locks && m_locks->changed)
        || (m_panel && m_panel->changed);
}

void BaseDoor::clearChanged()
{
    Opening::clearChanged();
    if (m_hinges)
        m_hinges->changed = false;
    if (m_locks)
        m_locks->changed = false;
    if (m_panel)
        m_panel->changed = false;
}

void BaseDoor::setOpeningTolerance(OptionalTolerance& t, double v)
{
    if (t.set && Ulv::exactlyEqual(t.value, v)) // the value as the user gave it again
        return;
    t.value = v;
    t.set = true;
    markEdited();
    m_openingApproved = false;
    setState(0);
}

void BaseDoor::setDoorTolerance(OptionalTolerance& t, double v)
{
    if (t.set && Ulv::exactlyEqual(t.value, v)) // the value as the user gave it again
        return;
    t.value = v;
    t.set = true;
    markEdited();
    clearDoorApproval();
    setState(0);
}

void BaseDoor::clearBlanks()
{
    m_blankPanel.reset();
    markEdited();
}

LeafView BaseDoor::mirroredView(const LibDefBlankDoor* blank, int32_t contourLayer) const
{
    LeafView view;
    view.mirrored = isFrameMirrored(position(), swing());
    if (!view.mirrored)
        return view;
    double width = 0.0;
    if (blank != nullptr) {
        width = blank->width;
    }
    else {
        const std::optional<double> w = contourWidth(doorLayerObject(model(), contourLayer, 0));
        if (!w)
            return view;
        width = *w;
    }
    view.transform = mirroredLeafTransform(width);
    return view;
}

// ---------------------------------------------------------------- SingleDoor

// The leaf's fields are stored in the door's own record.
const Ulv::FieldTable<SingleDoor>& SingleDoor::fields()
{
    static const Ulv::FieldTable<SingleDoor> table
        = DoorFields::DoorTable<SingleDoor>().byte<&SingleDoor::m_hingeSide, "HingeSide", kDoorCodeUnstated>().custom(
            { "DoorApproved", "Blank", "BlankMin", "BlankSuggestion", "DoorDeviation" },
            [](Ulv::PersistentWriter& w) {
                defineLeaf(w, "DoorApproved", "Blank", "BlankMin", "BlankSuggestion", "DoorDeviation");
            },
            [](Ulv::PersistentReader& r, SingleDoor& o) {
                readLeaf(r, o.m_leaf, "DoorApproved", "Blank", "BlankMin", "BlankSuggestion", "DoorDeviation");
            },
            [](Ulv::PersistentWriter& w, const SingleDoor& o) {
                writeLeaf(w, o.m_leaf, "DoorApproved", "Blank", "BlankMin", "BlankSuggestion", "DoorDeviation");
            });
    return table;
}

SingleDoor::SingleDoor(Ulv::PersistentReader& reader)
    : BaseDoor(reader)
{
    fields().read(reader, *this);
}

void SingleDoor::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    BaseDoor::definePersistentFields(writer);
    fields().define(writer);
}

void SingleDoor::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    BaseDoor::writePersistentObject(writer);
    fields().write(writer, *this);
}

void SingleDoor::clearBlanks()
{
    m_leaf.clearBlanks();
    BaseDoor::clearBlanks();
}

void SingleDoor::clearDoorApproval()
{
    if (m_leaf.approved) {
        m_leaf.approved = false;
        markEdited();
    }
}

LeafView SingleDoor::leafViewTransform(bool activeLeaf) const
{
    if (!activeLeaf) {
        LeafView view;
        view.mirrored = isFrameMirrored(position(), swing());
        return view;
    }
    return mirroredView(m_leaf.blank.get(), OpeningLayerContour);
}

int32_t SingleDoor::requiredHingePoints() const
{
    return TqnSD::requiredHingePoints(pointInput());
}

int32_t SingleDoor::requiredLockPoints() const
{
    return TqnSD::requiredLockPoints(pointInput());
}

bool SingleDoor::hingesOnLeft(bool activeLeaf) const
{
    return TqnSD::hingesOnLeft(kind(), activeLeaf, m_hingeSide, 0, 0);
}

// ---------------------------------------------------------------- DoubleDoor

DoubleDoor::DoubleDoor(Ulv::PersistentReader& reader)
    : BaseDoor(reader)
    , m_activeSide(readByteValue(reader, "ActiveSide", 0))
    , m_doubleType(readByteValue(reader, "DoubleType", 2))
    , m_doubleSwing(reader.readInt("DoubleSwing", 0))
    , m_split(reader.readDouble("Split", 0.0))
    , m_splitHeight(reader.readDouble("SplitHeight", 0.0))
    , m_astragal(reader.readDouble("Astragal", 0.0))
{
    readLeaf(reader, m_active, "ActiveDoorApproved", "ActiveBlank", "ActiveBlankMin", "ActiveBlankSuggestion",
        "ActiveDoorDeviation");
    readLeaf(reader, m_passive, "PassiveDoorApproved", "PassiveBlank", "PassiveBlankMin", "PassiveBlankSuggestion",
        "PassiveDoorDeviation");
}

void DoubleDoor::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    BaseDoor::definePersistentFields(writer);
    writer.addField<char>("ActiveSide");
    writer.addField<char>("DoubleType");
    writer.addField<int32_t>("DoubleSwing");
    writer.addField<double>("Split");
    writer.addField<double>("SplitHeight");
    writer.addField<double>("Astragal");
    defineLeaf(
        writer, "ActiveDoorApproved", "ActiveBlank", "ActiveBlankMin", "ActiveBlankSuggestion", "ActiveDoorDeviation");
    defineLeaf(writer, "PassiveDoorApproved", "PassiveBlank", "PassiveBlankMin", "PassiveBlankSuggestion",
        "PassiveDoorDeviation");
}

void DoubleDoor::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    BaseDoor::writePersistentObject(writer);
    writer.writeByte("ActiveSide", toByte(m_activeSide));
    writer.writeByte("DoubleType", toByte(m_doubleType));
    writer.writeInt("DoubleSwing", m_doubleSwing);
    writer.writeDouble("Split", m_split);
    writer.writeDouble("SplitHeight", m_splitHeight);
    writer.writeDouble("Astragal", m_astragal);
    writeLeaf(writer, m_active, "ActiveDoorApproved", "ActiveBlank", "ActiveBlankMin", "ActiveBlankSuggestion",
        "ActiveDoorDeviation");
    writeLeaf(writer, m_passive, "PassiveDoorApproved", "PassiveBlank", "PassiveBlankMin", "PassiveBlankSuggestion",
        "PassiveDoorDeviation");
}

void DoubleDoor::clearBlanks()
{
    m_active.clearBlanks();
    m_passive.clearBlanks();
    m_splitHeight = -1.0;
    BaseDoor::clearBlanks();
}

void DoubleDoor::clearDoorApproval()
{
    for (DoorLeaf* leaf : { &m_active, &m_passive }) {
        if (leaf->approved) {
            leaf->approved = false;
            markEdited();
        }
    }
}

LeafView DoubleDoor::leafViewTransform(bool activeLeaf) const
{
    const DoorLeaf& l = leaf(activeLeaf);
    return mirroredView(l.blank.get(), activeLeaf ? OpeningLayerContour : OpeningLayerPassiveContour);
}

int32_t DoubleDoor::requiredHingePoints() const
{
    return TqnSD::requiredHingePoints(pointInput());
}

int32_t DoubleDoor::requiredLockPoints() const
{
    return TqnSD::requiredLockPoints(pointInput());
}

bool DoubleDoor::hingesOnLeft(bool activeLeaf) const
{
    return TqnSD::hingesOnLeft(kind(), activeLeaf, kDoorCodeUnstated, m_activeSide, m_doubleSwing);
}

} // namespace TqnSD
