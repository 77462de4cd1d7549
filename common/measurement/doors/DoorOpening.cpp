/*
 * Stores and reloads the door kinds of opening, withdraws approvals when tolerances are edited,
 * and works out how a leaf is viewed. BaseDoor, SingleDoor and DoubleDoor each describe their own
 * fields in a static table; reading, defining and writing run the base class's part first and then
 * that table. Tolerance edits go through two BaseDoor helpers with the same steps but different
 * approvals to withdraw: the door one calls the virtual clearDoorApproval, so the leaf kinds
 * decide which flags fall. Leaf views meet in mirroredView, which needs the leaf's blank or,
 * failing that, a contour layer to measure.
 */
#include "measurement/doors/DoorOpening.h"

#include <algorithm>
#include <array>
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

namespace {

// A leaf's five fields, stored in the door's own record: approved flag, the three
// blank doors and the deviation.
struct LeafFields {
    using Names = std::array<const char*, 5>;
    static void define(Ulv::PersistentWriter& writer, const Names& names)
    {
        // The five positions keep one meaning in define, read and write, and follow the order of
        // the name lists given to group: for the active leaf, names[0] is "ActiveDoorApproved" and
        // names[4] is "ActiveDoorDeviation".
        writer.addField<bool>(names[0]);
        writer.addField<LibDefBlankDoor>(names[1]);
        writer.addField<LibDefBlankDoor>(names[2]);
        writer.addField<LibDefBlankDoor>(names[3]);
        writer.addField<DoorDeviation>(names[4]);
    }
    static void read(Ulv::PersistentReader& reader, const Names& names, DoorLeaf& leaf)
    {
        // Absent fields leave the leaf unapproved and its four objects null, which is also the
        // state of a new DoorLeaf.
        leaf.approved = reader.readBool(names[0], false);
        leaf.blank = reader.readOwned<LibDefBlankDoor>(names[1], nullptr);
        leaf.blankMin = reader.readOwned<LibDefBlankDoor>(names[2], nullptr);
        leaf.blankSuggestion = reader.readOwned<LibDefBlankDoor>(names[3], nullptr);
        leaf.deviation = reader.readOwned<DoorDeviation>(names[4], nullptr);
    }
    static void write(Ulv::PersistentWriter& writer, const Names& names, const DoorLeaf& leaf)
    {
        writer.writeBool(names[0], leaf.approved);
        writer.writeObject(names[1], leaf.blank.get());
        writer.writeObject(names[2], leaf.blankMin.get());
        writer.writeObject(names[3], leaf.blankSuggestion.get());
        writer.writeObject(names[4], leaf.deviation.get());
    }
};

// The width of a leaf's contour: its box when the contour has one, else the
// span of its vertices; none without a contour element.
std::optional<double> contourWidth(const MsrPoly* object)
{
    // A null object is treated like one without a contour, so the caller can pass the result of a
    // lookup unchecked.
    const Ulv::Contour* contour = object ? object->contour() : nullptr;
    if (contour == nullptr || contour->elementCount() == 0)
        return std::nullopt;
    if (contour->valid)
        return contour->width();
    const std::vector<Ulv::Vec3> points = contourVertices(object);
    if (points.empty())
        return std::nullopt;
    // Only x counts, so this is the extent along the x axis: vertices at x = 10, 910 and 905 give
    // 900. The list must not be empty here, as both iterators are dereferenced.
    const auto [lo, hi] = std::minmax_element(
        points.begin(), points.end(), [](const Ulv::Vec3& a, const Ulv::Vec3& b) { return a.x < b.x; });
    return hi->x - lo->x;
}

} // namespace

// ---------------------------------------------------------------- BaseDoor

// A tolerance group's value fields are read only when their "Set" flags say so
// (ToleranceGroup::read); "TopReveal" defaults to the reveal just read. The
// hinge set, lock set and panel are written as held, or as new default ones.
const Ulv::FieldTable<BaseDoor>& BaseDoor::fields()
{
    // Built once, on the first call, and shared by the doors. "Reveal" must stay ahead of
    // "TopReveal", whose read takes o.m_reveal as its default: a file with Reveal 3.0 and no
    // TopReveal gives 3.0 for both, while the other order would give the member's initial 0.0.
    static const Ulv::FieldTable<BaseDoor> table
        = DoorFields::DoorTable<BaseDoor>()
              .custom(
                  { "OpeningTolSet", "OpeningTol", "OpeningBottomTolSet", "OpeningBottomTol", "OpeningTopTolSet",
                      "OpeningTopTol" },
                  [](Ulv::PersistentWriter& w) { ToleranceGroup::define(w, "Opening"); },
                  [](Ulv::PersistentReader& r, BaseDoor& o) { o.m_openingTol = ToleranceGroup::read(r, "Opening"); },
                  [](Ulv::PersistentWriter& w, const BaseDoor& o) { o.m_openingTol.write(w, "Opening"); })
              .custom(
                  { "DoorTolSet", "DoorTol", "DoorBottomTolSet", "DoorBottomTol", "DoorTopTolSet", "DoorTopTol" },
                  [](Ulv::PersistentWriter& w) { ToleranceGroup::define(w, "Door"); },
                  [](Ulv::PersistentReader& r, BaseDoor& o) { o.m_doorTol = ToleranceGroup::read(r, "Door"); },
                  [](Ulv::PersistentWriter& w, const BaseDoor& o) { o.m_doorTol.write(w, "Door"); })
              .value("OpeningApproved", &BaseDoor::m_openingApproved, false)
              .value("Reveal", &BaseDoor::m_reveal, 0.0)
              .custom(
                  { "TopReveal" }, [](Ulv::PersistentWriter& w) { w.addField<double>("TopReveal"); },
                  [](Ulv::PersistentReader& r, BaseDoor& o) { o.m_topReveal = r.readDouble("TopReveal", o.m_reveal); },
                  [](Ulv::PersistentWriter& w, const BaseDoor& o) { w.writeDouble("TopReveal", o.m_topReveal); })
              .value("FloorReveal", &BaseDoor::m_floorReveal, 0.0)
              .value("FloorOffset", &BaseDoor::m_floorOffset, 0.0)
              .text<&BaseDoor::m_floorRef, "FloorRef">()
              .shortValue<&BaseDoor::m_floorAlignment, "FloorAlignment", 0>()
              .byte<&BaseDoor::m_swing, "Swing", kDoorCodeUnstated>()
              .byte<&BaseDoor::m_handing, "Handing", kDoorCodeUnstated>()
              .custom(
                  { "Hinges" }, [](Ulv::PersistentWriter& w) { w.addField<OpeningHinge>("Hinges"); },
                  [](Ulv::PersistentReader& r, BaseDoor& o) {
                      // The slot may be null after reading. Writing goes through hinges(), which
                      // calls ensure() on it, so saving can create the record even in a const
                      // door. The lock set and panel work the same way, whereas the blank panel
                      // and its suggestion are written from the pointer as held.
                      o.m_hinges = r.readOwned<OpeningHinge>("Hinges", nullptr);
                  },
                  [](Ulv::PersistentWriter& w, const BaseDoor& o) { w.writeObject("Hinges", o.hinges()); })
              .custom(
                  { "Locks" }, [](Ulv::PersistentWriter& w) { w.addField<OpeningLock>("Locks"); },
                  [](Ulv::PersistentReader& r, BaseDoor& o) { o.m_locks = r.readOwned<OpeningLock>("Locks", nullptr); },
                  [](Ulv::PersistentWriter& w, const BaseDoor& o) { w.writeObject("Locks", o.locks()); })
              .custom(
                  { "Panel" }, [](Ulv::PersistentWriter& w) { w.addField<OpeningPanel>("Panel"); },
                  [](Ulv::PersistentReader& r, BaseDoor& o) {
                      o.m_panel = r.readOwned<OpeningPanel>("Panel", nullptr);
                  },
                  [](Ulv::PersistentWriter& w, const BaseDoor& o) { w.writeObject("Panel", o.panel()); })
              .owned<LibDefBlankDoor, &BaseDoor::m_blankPanel, "BlankPanel">()
              .owned<LibDefBlankDoor, &BaseDoor::m_panelSuggestion, "PanelSuggestion">();
    return table;
}

BaseDoor::BaseDoor(Ulv::PersistentReader& reader)
    : Opening(reader)
{
    // The Opening part has already been read from the same reader, and the members hold their
    // initial values by now.
    fields().read(reader, *this);
}

void BaseDoor::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    // Base fields first, as in writePersistentObject; the two must stay in step so that fields are
    // declared in the sequence in which they are written.
    Opening::definePersistentFields(writer);
    fields().define(writer);
}

void BaseDoor::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    Opening::writePersistentObject(writer);
    fields().write(writer, *this);
}

bool BaseDoor::isChanged() const
{
    // The slots are tested directly, not through hinges(), locks() and panel(), which would create
    // missing records just to ask. An absent record counts as unchanged.
    return Opening::isChanged() || (m_hinges && m_hinges->changed) || (m_locks && m_locks->changed)
        || (m_panel && m_panel->changed);
}

void BaseDoor::clearChanged()
{
    // The three records carry changed flags of their own; clearing only the base's would leave
    // isChanged() true after an edit to a hinge, lock or panel record.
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
    // The set flag is tested first, so giving 0.0 to a tolerance that was not set is still an
    // edit, although its getter may have returned 0.0 before and does so again afterwards.
    if (t.set && Ulv::exactlyEqual(t.value, v)) // the value as the user gave it again
        return;
    t.value = v;
    t.set = true;
    markEdited();
    // Only the opening's approval falls here; the approvals of the leaves stay as they are.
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
    // The virtual call reaches the leaf kinds. They mark the door edited only for an approval that
    // was set, so the markEdited() above is what covers a door not yet approved.
    clearDoorApproval();
    setState(0);
}

void BaseDoor::clearBlanks()
{
    // m_panelSuggestion is kept, just as DoorLeaf::clearBlanks keeps the leaf's suggestion. The
    // door is marked edited even if there was no blank panel to delete.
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
    // A blank's width wins over the measured one, and the contour is then not looked at.
    if (blank != nullptr) {
        width = blank->width;
    }
    else {
        const std::optional<double> w = contourWidth(doorLayerObject(model(), contourLayer, 0));
        // Without a width the view goes back with mirrored true but no transform worked out, so
        // the flag alone does not tell a caller that a mirror was built.
        if (!w)
            return view;
        width = *w;
    }
    view.transform = mirroredLeafTransform(width);
    return view;
}

// ---------------------------------------------------------------- SingleDoor

const Ulv::FieldTable<SingleDoor>& SingleDoor::fields()
{
    static const Ulv::FieldTable<SingleDoor> table
        = DoorFields::DoorTable<SingleDoor>()
              .byte<&SingleDoor::m_hingeSide, "HingeSide", kDoorCodeUnstated>()
              .group<"DoorApproved|Blank|BlankMin|BlankSuggestion|DoorDeviation", LeafFields, &SingleDoor::m_leaf>();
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
    // The leaf is emptied before the base call, which marks the door edited for both steps.
    m_leaf.clearBlanks();
    BaseDoor::clearBlanks();
}

void SingleDoor::clearDoorApproval()
{
    // A door that was not approved is left untouched, so withdrawing twice does not mark it edited
    // a second time.
    if (m_leaf.approved) {
        m_leaf.approved = false;
        markEdited();
    }
}

LeafView SingleDoor::leafViewTransform(bool activeLeaf) const
{
    // For the passive leaf only the flag is worked out: no width is looked up and the transform
    // keeps its initial value.
    if (!activeLeaf) {
        LeafView view;
        view.mirrored = isFrameMirrored(position(), swing());
        return view;
    }
    return mirroredView(m_leaf.blank.get(), OpeningLayerContour);
}

int32_t SingleDoor::requiredHingePoints() const
{
    // The TqnSD:: is needed: inside the class the plain name finds this member, which takes no
    // argument, and hides the rule function. The same holds for the lock points and hingesOnLeft.
    return TqnSD::requiredHingePoints(pointInput());
}

int32_t SingleDoor::requiredLockPoints() const
{
    return TqnSD::requiredLockPoints(pointInput());
}

bool SingleDoor::hingesOnLeft(bool activeLeaf) const
{
    // The two zeros fill the places of active side and double swing, which a single door does not
    // have.
    return TqnSD::hingesOnLeft(kind(), activeLeaf, m_hingeSide, 0, 0);
}

// ---------------------------------------------------------------- DoubleDoor

// Each leaf's fields are stored in the door's own record, the active leaf's first.
const Ulv::FieldTable<DoubleDoor>& DoubleDoor::fields()
{
    // An absent ActiveSide reads as 0, hinges on the left, not as unstated like a single door's
    // HingeSide; an absent DoubleType reads as 2, symmetrical. Both agree with the members'
    // initial values.
    static const Ulv::FieldTable<DoubleDoor> table
        = DoorFields::DoorTable<DoubleDoor>()
              .byte<&DoubleDoor::m_activeSide, "ActiveSide", 0>()
              .byte<&DoubleDoor::m_doubleType, "DoubleType", 2>()
              .value("DoubleSwing", &DoubleDoor::m_doubleSwing, 0)
              .value("Split", &DoubleDoor::m_split, 0.0)
              .value("SplitHeight", &DoubleDoor::m_splitHeight, 0.0)
              .value("Astragal", &DoubleDoor::m_astragal, 0.0)
              .group<"ActiveDoorApproved|ActiveBlank|ActiveBlankMin|ActiveBlankSuggestion|ActiveDoorDeviation",
                  LeafFields, &DoubleDoor::m_active>()
              .group<"PassiveDoorApproved|PassiveBlank|PassiveBlankMin|PassiveBlankSuggestion|PassiveDoorDeviation",
                  LeafFields, &DoubleDoor::m_passive>();
    return table;
}

DoubleDoor::DoubleDoor(Ulv::PersistentReader& reader)
    : BaseDoor(reader)
{
    fields().read(reader, *this);
}

void DoubleDoor::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    BaseDoor::definePersistentFields(writer);
    fields().define(writer);
}

void DoubleDoor::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    BaseDoor::writePersistentObject(writer);
    fields().write(writer, *this);
}

void DoubleDoor::clearBlanks()
{
    m_active.clearBlanks();
    m_passive.clearBlanks();
    // The -1.0 differs from the 0.0 that a new member or a file without SplitHeight has, so a
    // cleared split height can be told from one that was not stored.
    m_splitHeight = -1.0;
    BaseDoor::clearBlanks();
}

void DoubleDoor::clearDoorApproval()
{
    // Each leaf is handled by itself: with the active leaf approved and the passive one not, only
    // the active flag changes and the door is marked edited once.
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
    // The layer must belong to the same leaf as the blank, since it supplies the width when that
    // leaf has no blank. Unlike in a single door, the passive leaf also gets a full mirrored view.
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
    // A double door stores no hinge side, so that place is passed as unstated and the side follows
    // from the active side and the double swing.
    return TqnSD::hingesOnLeft(kind(), activeLeaf, kDoorCodeUnstated, m_activeSide, m_doubleSwing);
}

} // namespace TqnSD
