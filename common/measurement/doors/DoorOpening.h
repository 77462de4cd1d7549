#pragma once

// The door kinds of opening: one leaf (SingleDoor, stored as OpeningInterior
// or OpeningExterior) or two (DoubleDoor, stored as OpeningInteriorDbl or
// OpeningExteriorDbl). BaseDoor adds to Opening the tolerances of opening and
// door, the approval of the opening, reveals and floor data, swing and
// handing, the hinge set, lock set and panel and the blank panel.
//
// Editing a tolerance puts the opening back to State 0, clears NcExported and
// sets the changed flag, and withdraws the approval the tolerance affects.

#include <cstdint>
#include <cstdio>
#include <memory>

#include "measurement/doors/DoorOwnedPtr.h"
#include "measurement/doors/DoorRecords.h"
#include "measurement/doors/Opening.h"
#include "measurement/doors/OpeningRules.h"

namespace TqnSD {

// What the door library chose for one leaf, with its measured deviations and
// approval. Copies are deep.
struct DoorLeaf {
    bool approved = false;
    DoorOwnedPtr<LibDefBlankDoor> blank;
    DoorOwnedPtr<LibDefBlankDoor> blankMin;
    DoorOwnedPtr<LibDefBlankDoor> blankSuggestion;
    DoorOwnedPtr<DoorDeviation> deviation;

    // Deletes blank, minimum blank and deviation; keeps the suggestion.
    void clearBlanks()
    {
        blank.reset();
        blankMin.reset();
        deviation.reset();
    }
};

class BaseDoor : public Opening {
public:
    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    bool isChanged() const override;
    void clearChanged() override;
    bool isOpeningApproved() const override { return m_openingApproved; }
    void setOpeningApproved(bool v) { m_openingApproved = v; }

    bool isOpeningTolSet() const override { return m_openingTol.all.set; }
    double openingTol() const override { return m_openingTol.all.valueOrZero(); }
    void setOpeningTol(double v) override { setOpeningTolerance(m_openingTol.all, v); }
    bool isOpeningBottomTolSet() const override { return m_openingTol.bottom.set; }
    double openingBottomTol() const override { return m_openingTol.bottom.valueOrZero(); }
    void setOpeningBottomTol(double v) override { setOpeningTolerance(m_openingTol.bottom, v); }
    bool isOpeningTopTolSet() const override { return m_openingTol.top.set; }
    double openingTopTol() const override { return m_openingTol.top.valueOrZero(); }
    void setOpeningTopTol(double v) override { setOpeningTolerance(m_openingTol.top, v); }
    bool isDoorTolSet() const override { return m_doorTol.all.set; }
    double doorTol() const override { return m_doorTol.all.valueOrZero(); }
    void setDoorTol(double v) override { setDoorTolerance(m_doorTol.all, v); }
    bool isDoorBottomTolSet() const override { return m_doorTol.bottom.set; }
    double doorBottomTol() const override { return m_doorTol.bottom.valueOrZero(); }
    void setDoorBottomTol(double v) override { setDoorTolerance(m_doorTol.bottom, v); }
    bool isDoorTopTolSet() const override { return m_doorTol.top.set; }
    double doorTopTol() const override { return m_doorTol.top.valueOrZero(); }
    void setDoorTopTol(double v) override { setDoorTolerance(m_doorTol.top, v); }

    // Never null (default records when a file had none).
    const OpeningHinge* hinges() const override { return &const_cast<BaseDoor*>(this)->m_hinges.ensure(); }
    OpeningHinge* hinges() override { return &m_hinges.ensure(); }
    const OpeningLock* locks() const override { return &const_cast<BaseDoor*>(this)->m_locks.ensure(); }
    OpeningLock* locks() override { return &m_locks.ensure(); }
    const OpeningPanel* panel() const override { return &const_cast<BaseDoor*>(this)->m_panel.ensure(); }
    OpeningPanel* panel() override { return &m_panel.ensure(); }

    // Deletes the blank panel (and, in the leaf kinds, the leaves' blanks);
    // clears NcExported and sets the changed flag.
    void clearBlanks() override;
    // Withdraws the door approvals; for an approval that was set, the changed
    // flag is set and NcExported cleared.
    virtual void clearDoorApproval() = 0;

    int32_t handing() const override { return m_handing; }
    void setHanding(int32_t v) { m_handing = v; }
    int32_t swing() const override { return m_swing; }
    void setSwing(int32_t v) { m_swing = v; }

    // Whether the hinges of a leaf are on the left of the door contour
    // (single doors ignore the leaf).
    virtual bool hingesOnLeft(bool activeLeaf) const = 0;
    bool hingeOnLeft(bool activeLeaf) const { return hingesOnLeft(activeLeaf); }

    // The leaf's blanks, deviation and approval: single doors have one leaf
    // (the argument is ignored), double doors an active and a passive one.
    virtual const DoorLeaf& leaf(bool activeLeaf) const = 0;
    virtual DoorLeaf& leaf(bool activeLeaf) = 0;

    double reveal() const { return m_reveal; }
    void setReveal(double v) { m_reveal = v; }
    double topReveal() const { return m_topReveal; }
    void setTopReveal(double v) { m_topReveal = v; }
    double floorReveal() const { return m_floorReveal; }
    void setFloorReveal(double v) { m_floorReveal = v; }
    double floorOffset() const { return m_floorOffset; }
    void setFloorOffset(double v) { m_floorOffset = v; }
    const DoorText& floorRef() const { return m_floorRef; }
    void setFloorRef(const char16_t* text) { m_floorRef.set(text); }
    int32_t floorAlignment() const { return m_floorAlignment; }
    void setFloorAlignment(int32_t v) { m_floorAlignment = v; }

    // May be null.
    const LibDefBlankDoor* blankPanel() const { return m_blankPanel.get(); }
    void setBlankPanel(LibDefBlankDoor* blank) { m_blankPanel.reset(blank); }
    const LibDefBlankDoor* panelSuggestion() const { return m_panelSuggestion.get(); }
    void setPanelSuggestion(LibDefBlankDoor* blank) { m_panelSuggestion.reset(blank); }

    const ToleranceGroup& openingTolerances() const { return m_openingTol; }
    const ToleranceGroup& doorTolerances() const { return m_doorTol; }

protected:
    BaseDoor() = default;
    BaseDoor(const BaseDoor&) = default;
    explicit BaseDoor(Ulv::PersistentReader& reader);
    // A new door ready for measuring: no tolerances, no reveals, swing and
    // handing not stated, hinge and lock sets of no count, no panel.
    BaseDoor(const char16_t* serialNr, int64_t created, const char16_t* name, const MsrPenList& pens);

    // The leaf's view: mirrored when measured from the other side of its
    // swing; the mirror needs the leaf's width (its blank's, else the width of
    // the contour of the first object of contourLayer).
    LeafView mirroredView(const LibDefBlankDoor* blank, int32_t contourLayer) const;

private:
    static const Ulv::FieldTable<BaseDoor>& fields();

    void setOpeningTolerance(OptionalTolerance& t, double v);
    void setDoorTolerance(OptionalTolerance& t, double v);

    ToleranceGroup m_openingTol;
    ToleranceGroup m_doorTol;
    bool m_openingApproved = false;
    double m_reveal = 0.0;
    double m_topReveal = 0.0;
    double m_floorReveal = 0.0;
    double m_floorOffset = 0.0;
    DoorText m_floorRef;
    int32_t m_floorAlignment = 0;
    int32_t m_swing = kDoorCodeUnstated;
    int32_t m_handing = kDoorCodeUnstated;
    DoorOwnedPtr<OpeningHinge> m_hinges;
    DoorOwnedPtr<OpeningLock> m_locks;
    DoorOwnedPtr<OpeningPanel> m_panel;
    DoorOwnedPtr<LibDefBlankDoor> m_blankPanel;
    DoorOwnedPtr<LibDefBlankDoor> m_panelSuggestion;
};

class SingleDoor : public BaseDoor {
public:
    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    void clearBlanks() override;
    void clearDoorApproval() override;
    // The leaf argument matters only as in the rule: the passive leaf of a
    // single door is never mirrored.
    LeafView leafViewTransform(bool activeLeaf) const override;
    int32_t requiredOpeningPoints() const override { return TqnSD::requiredOpeningPoints(pointInput()); }
    int32_t requiredHingePoints() const override;
    int32_t requiredLockPoints() const override;
    bool hingesOnLeft(bool activeLeaf) const override;
    const DoorLeaf& leaf(bool) const override { return m_leaf; }
    DoorLeaf& leaf(bool) override { return m_leaf; }

    // 0: hinges on the left of the door contour.
    int32_t hingeSide() const { return m_hingeSide; }
    void setHingeSide(int32_t v) { m_hingeSide = v; }
    bool isDoorApproved() const { return m_leaf.approved; }
    void setDoorApproved(bool v) { m_leaf.approved = v; }
    const LibDefBlankDoor* blank() const { return m_leaf.blank.get(); }
    const LibDefBlankDoor* blankMin() const { return m_leaf.blankMin.get(); }
    const LibDefBlankDoor* blankSuggestion() const { return m_leaf.blankSuggestion.get(); }
    const TqnSD::DoorDeviation* doorDeviation() const { return m_leaf.deviation.get(); }

protected:
    SingleDoor() = default;
    SingleDoor(const SingleDoor&) = default;
    explicit SingleDoor(Ulv::PersistentReader& reader);
    SingleDoor(const char16_t* serialNr, int64_t created, const char16_t* name, const MsrPenList& pens)
        : BaseDoor(serialNr, created, name, pens)
    {
    }

private:
    static const Ulv::FieldTable<SingleDoor>& fields();

    int32_t m_hingeSide = kDoorCodeUnstated;
    DoorLeaf m_leaf;
};

class DoubleDoor : public BaseDoor {
public:
    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    // Also sets SplitHeight to -1.
    void clearBlanks() override;
    void clearDoorApproval() override;
    LeafView leafViewTransform(bool activeLeaf) const override;
    int32_t requiredOpeningPoints() const override { return TqnSD::requiredOpeningPoints(pointInput()); }
    int32_t requiredHingePoints() const override;
    int32_t requiredLockPoints() const override;
    bool hingesOnLeft(bool activeLeaf) const override;
    const DoorLeaf& leaf(bool activeLeaf) const override { return activeLeaf ? m_active : m_passive; }
    DoorLeaf& leaf(bool activeLeaf) override { return activeLeaf ? m_active : m_passive; }

    // 0: the active leaf hinges on the left.
    int32_t activeSide() const { return m_activeSide; }
    void setActiveSide(int32_t v) { m_activeSide = v; }
    // 0 left, 1 right, 2 symmetrical.
    int32_t doubleType() const { return m_doubleType; }
    // The three edits of a double door's parameters: a new value marks the
    // door edited, withdraws both leaves' approvals and puts it back to
    // State 0; the same value again changes nothing.
    void setDoubleType(int32_t v);
    // 1: the passive leaf hinges on the same side as the active one.
    int32_t doubleSwing() const { return m_doubleSwing; }
    void setDoubleSwing(int32_t v) { m_doubleSwing = v; }
    double split() const { return m_split; }
    void setSplit(double v);
    double splitHeight() const { return m_splitHeight; }
    void setSplitHeight(double v) { m_splitHeight = v; }
    double astragal() const { return m_astragal; }
    void setAstragal(double v);
    bool isActiveDoorApproved() const { return m_active.approved; }
    void setActiveDoorApproved(bool v) { m_active.approved = v; }
    bool isPassiveDoorApproved() const { return m_passive.approved; }
    void setPassiveDoorApproved(bool v) { m_passive.approved = v; }

protected:
    DoubleDoor() = default;
    DoubleDoor(const DoubleDoor&) = default;
    explicit DoubleDoor(Ulv::PersistentReader& reader);
    // Active side, double swing not stated, double type 3, no split.
    DoubleDoor(const char16_t* serialNr, int64_t created, const char16_t* name, const MsrPenList& pens);

private:
    static const Ulv::FieldTable<DoubleDoor>& fields();

    int32_t m_activeSide = 0;
    int32_t m_doubleType = 2;
    int32_t m_doubleSwing = 0;
    double m_split = 0.0;
    double m_splitHeight = 0.0;
    double m_astragal = 0.0;
    DoorLeaf m_active;
    DoorLeaf m_passive;
};

class OpeningInterior : public SingleDoor {
public:
    OpeningInterior() = default;
    OpeningInterior(const OpeningInterior&) = default;
    explicit OpeningInterior(Ulv::PersistentReader& reader)
        : SingleDoor(reader)
    {
    }
    // A new opening ready for measuring.
    OpeningInterior(const char16_t* serialNr, int64_t created, const char16_t* name, const MsrPenList& pens)
        : SingleDoor(serialNr, created, name, pens)
    {
    }
    Opening* clone() const override { return new OpeningInterior(*this); }
    OpeningKind kind() const override { return OpeningKind::Interior; }
};

class OpeningExterior : public SingleDoor {
public:
    OpeningExterior() = default;
    OpeningExterior(const OpeningExterior&) = default;
    explicit OpeningExterior(Ulv::PersistentReader& reader)
        : SingleDoor(reader)
    {
    }
    // A new opening ready for measuring.
    OpeningExterior(const char16_t* serialNr, int64_t created, const char16_t* name, const MsrPenList& pens)
        : SingleDoor(serialNr, created, name, pens)
    {
    }
    Opening* clone() const override { return new OpeningExterior(*this); }
    OpeningKind kind() const override { return OpeningKind::Exterior; }
};

class OpeningInteriorDbl : public DoubleDoor {
public:
    OpeningInteriorDbl() = default;
    OpeningInteriorDbl(const OpeningInteriorDbl&) = default;
    explicit OpeningInteriorDbl(Ulv::PersistentReader& reader)
        : DoubleDoor(reader)
    {
    }
    // A new opening ready for measuring.
    OpeningInteriorDbl(const char16_t* serialNr, int64_t created, const char16_t* name, const MsrPenList& pens)
        : DoubleDoor(serialNr, created, name, pens)
    {
    }
    Opening* clone() const override { return new OpeningInteriorDbl(*this); }
    OpeningKind kind() const override { return OpeningKind::InteriorDbl; }
};

class OpeningExteriorDbl : public DoubleDoor {
public:
    OpeningExteriorDbl() = default;
    OpeningExteriorDbl(const OpeningExteriorDbl&) = default;
    explicit OpeningExteriorDbl(Ulv::PersistentReader& reader)
        : DoubleDoor(reader)
    {
    }
    // A new opening ready for measuring.
    OpeningExteriorDbl(const char16_t* serialNr, int64_t created, const char16_t* name, const MsrPenList& pens)
        : DoubleDoor(serialNr, created, name, pens)
    {
    }
    Opening* clone() const override { return new OpeningExteriorDbl(*this); }
    OpeningKind kind() const override { return OpeningKind::ExteriorDbl; }
};

// Replaces a door's deviation slot by a copy of deviation unless it holds
// one that compares equal; a replacement marks the door edited.
bool setDoorDeviation(Opening& door, DoorOwnedPtr<DoorDeviation>& slot, const DoorDeviation& deviation);
// The same for a blank slot (null empties it): false when both are empty or
// both compare equal.
bool setBlankDoor(Opening& door, DoorOwnedPtr<LibDefBlankDoor>& slot, const LibDefBlankDoor* blank);
std::unique_ptr<LibDefBlankDoor> cloneBlankDoor(const LibDefBlankDoor& blank);
// A blank named "BlankDoor" of the size.
std::unique_ptr<LibDefBlankDoor> makeBlankDoor(double width, double height);

// An opening of the class read from an open file (its reading position on
// the stream's start); null for a null file, a stream that cannot be read or
// a main object of another class (which is freed).
std::unique_ptr<OpeningInterior> loadOpeningInterior(std::FILE* file);
std::unique_ptr<OpeningInteriorDbl> loadOpeningInteriorDbl(std::FILE* file);
std::unique_ptr<OpeningExterior> loadOpeningExterior(std::FILE* file);
std::unique_ptr<OpeningExteriorDbl> loadOpeningExteriorDbl(std::FILE* file);

} // namespace TqnSD
