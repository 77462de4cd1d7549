#pragma once

// One measured door opening of a door job: its identification and state, the
// measurement taken of it, the frame check points with their tolerance, how
// many points of each kind the templater must measure, and its placement and
// production data. Opening is the abstract base of the eight kinds; the four
// kinds without a door leaf of their own are here, the single and double
// doors in DoorOpening.h.
//
// An opening can be the main object of an opening file or an element of a
// door project's opening list (DoorProject.h). Reading constructors only read:
// the parts a file left out (measurement, placement) are made by the post-read
// step, so that a stream that fails midway leaves nothing behind.

#include <cstdint>
#include <vector>

#include "base/Exceptions.h"
#include "base/geometry/Geometry.h"
#include "base/geometry/PGeometry.h"
#include "base/persistence/OwnedList.h"
#include "base/persistence/Persistable.h"
#include "measurement/doors/DoorOwnedPtr.h"
#include "measurement/doors/DoorRecords.h"
#include "measurement/doors/DoorText.h"
#include "measurement/doors/OpeningRules.h"

namespace Ulv {
class PersistentReader;
class PersistentWriter;
template <class T> class FieldTable;
} // namespace Ulv

namespace TqnSD {

class MsrDataModel;
class MsrPenList;
class MsrPoly;

// Layers of a door opening's measurement, by index.
enum OpeningLayer : int32_t {
    OpeningLayerContour = 0, // the opening, or the active leaf of a double door
    OpeningLayerPassiveContour = 1, // the passive leaf
    OpeningLayerHinges = 3, // one object per hinge of the active (or only) leaf
    OpeningLayerPassiveHinges = 4, // one object per hinge of the passive leaf
    OpeningLayerLocks = 5, // one object per lock
};
inline constexpr int32_t OpeningLayerPanel = 2; // the panel above the door
inline constexpr int32_t kOpeningLayerCount = 6;
// The names of the six layers of a new opening, by index.
inline constexpr const char16_t* kOpeningLayerNames[kOpeningLayerCount]
    = { u"ActiveOpening", u"PassiveOpening", u"Panel", u"ActiveHinges", u"PassiveHinges", u"Locks" };
// The layer that holds a fixed opening contour.
inline constexpr char16_t kFixedOpeningLayerName[] = u"FixedOpening";

// Refines a plane transform t from the points first .. end - 1 of the poly
// (taken through t; z unused): one point moves to (r, r), two turn the
// frame so that their line runs up and the first lies at (r, r), more get
// the least-squares line made vertical at x = r with point 0 at y = r (r:
// the poly's pen radius, 0 without a pen). False, t unchanged, when the
// line cannot be fitted.
[[nodiscard]] bool alignOpeningFrame(Ulv::Trf3& t, const MsrPoly& poly, int32_t first, int32_t end);

// Safe looks into a door measurement: a layer the measurement does not have,
// or an empty slot of a damaged file, counts as empty.
int32_t doorLayerObjectCount(const MsrDataModel& model, int32_t layer);
// Null when the layer or the object is missing.
const MsrPoly* doorLayerObject(const MsrDataModel& model, int32_t layer, int32_t index);

// index when it lies inside a door list of count elements; else IndexOutOfBoundsException with
// the text the door lists have always thrown.
inline int32_t checkedDoorIndex(int32_t index, int32_t count)
{
    if (index < 0 || index >= count)
        throw Ulv::IndexOutOfBoundsException("DoorOwnedArray::at");
    return index;
}

// How a leaf is shown from its swing side.
struct LeafView {
    // Identity when not mirrored; else (x, y, z) -> (W - x, y, -z) for a leaf
    // of width W (identity when no width can be found).
    Ulv::Trf3 transform = Ulv::Trf3::identity();
    bool mirrored = false;

    // A point's height in the leaf's view: axis . p + offset (the second row
    // of the transform).
    Ulv::Vec3 heightAxis() const { return Ulv::Vec3(transform.m[1][0], transform.m[1][1], transform.m[1][2]); }
    double heightOffset() const { return transform.m[1][3]; }
};

class Opening : public Ulv::MainPersistable {
public:
    ~Opening() override;
    Opening& operator=(const Opening&) = delete;

    // ---- persistence: the 23 fields of every opening, in declaration order.
    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;
    // Settles the frame check points (each owned once).
    void postProcessRead(Ulv::PersistentReader& reader) override;
    // The post-read step, run by the reader on an opening file's opening and
    // by the project for each of its openings: a default placement when none
    // was stored, the production's machine-name hand-down, a new empty
    // measurement when none was stored, then the measurement's own step.
    void postProcessMain(Ulv::PersistentReader& reader) override;

    // ---- the virtual interface of every kind
    virtual Opening* clone() const = 0;
    virtual OpeningKind kind() const = 0;
    int32_t typeId() const { return static_cast<int32_t>(kind()); }

    // The opening or its measurement changed (door kinds: or their hinge set,
    // lock set or panel).
    virtual bool isChanged() const;
    virtual void clearChanged();
    // Sets the changed flag (not the measurement's).
    void markChanged() { m_changed = true; }

    // Openings without a leaf are always approved.
    virtual bool isOpeningApproved() const { return true; }

    // The six optional tolerances; kinds without a leaf have none (not set,
    // 0.0, setting does nothing).
    virtual bool isOpeningTolSet() const { return false; }
    virtual double openingTol() const { return 0.0; }
    virtual void setOpeningTol(double) { }
    virtual bool isOpeningBottomTolSet() const { return false; }
    virtual double openingBottomTol() const { return 0.0; }
    virtual void setOpeningBottomTol(double) { }
    virtual bool isOpeningTopTolSet() const { return false; }
    virtual double openingTopTol() const { return 0.0; }
    virtual void setOpeningTopTol(double) { }
    virtual bool isDoorTolSet() const { return false; }
    virtual double doorTol() const { return 0.0; }
    virtual void setDoorTol(double) { }
    virtual bool isDoorBottomTolSet() const { return false; }
    virtual double doorBottomTol() const { return 0.0; }
    virtual void setDoorBottomTol(double) { }
    virtual bool isDoorTopTolSet() const { return false; }
    virtual double doorTopTol() const { return 0.0; }
    virtual void setDoorTopTol(double) { }

    // Null for kinds without a leaf.
    virtual const OpeningHinge* hinges() const = 0;
    virtual OpeningHinge* hinges() = 0;
    virtual const OpeningLock* locks() const = 0;
    virtual OpeningLock* locks() = 0;
    virtual const OpeningPanel* panel() const = 0;
    virtual OpeningPanel* panel() = 0;

    // Forgets the chosen blank doors (nothing for kinds without a leaf).
    virtual void clearBlanks() { }

    // The transform that shows a leaf (active true, or the passive leaf of a
    // double door) from its swing side.
    virtual LeafView leafViewTransform(bool activeLeaf) const = 0;
    // Handing and swing codes; kDoorCodeUnstated (2) when not stated.
    virtual int32_t handing() const = 0;
    virtual int32_t swing() const = 0;

    virtual int32_t requiredOpeningPoints() const = 0;
    virtual int32_t requiredHingePoints() const = 0;
    virtual int32_t requiredLockPoints() const = 0;

    // Whether the templater measured enough: a free-form opening always; an
    // opening whose "FixedOpening" layer's first object has a contour; else
    // the first object of layer 0 has at least the required opening points,
    // layer 3 at least the required hinge objects and layer 5 at least the
    // required lock objects, tested in that order. A layer the measurement
    // does not have counts as empty (it never throws).
    bool isMeasurementComplete() const;
    bool isFixed() const { return isMeasurementComplete(); }

    // ---- fields
    const DoorText& name() const { return m_name; }
    // A change (exactly one of old and new null, or texts that differ) sets
    // the changed flag and clears NcExported; the copy is stored in any case.
    void setName(const char16_t* name);
    const DoorText& templateName() const { return m_templateName; }
    void setTemplateName(const char16_t* text) { m_templateName.set(text); }
    int32_t state() const { return m_state; }
    void setState(int32_t v) { m_state = v; }
    bool isFailed() const { return m_failed; }
    void setFailed(bool v) { m_failed = v; }
    bool isNcExported() const { return m_ncExported; }
    void setNcExported(bool v) { m_ncExported = v; }

    // Never null: an opening without one gets a new empty measurement.
    MsrDataModel& model();
    const MsrDataModel& model() const;
    // Takes ownership (null gives a new empty measurement).
    void setModel(MsrDataModel* model);

    int32_t forcedOpeningPntReq() const { return m_forcedOpening; }
    void setForcedOpeningPntReq(int32_t v) { m_forcedOpening = v; }
    int32_t forcedLockPntReq() const { return m_forcedLock; }
    void setForcedLockPntReq(int32_t v) { m_forcedLock = v; }
    int32_t forcedHingePntReq() const { return m_forcedHinge; }
    void setForcedHingePntReq(int32_t v) { m_forcedHinge = v; }
    int32_t msrCorner() const { return m_msrCorner; }
    void setMsrCorner(int32_t v) { m_msrCorner = v; }
    int32_t msrFrameCheck() const { return m_msrFrameCheck; }
    void setMsrFrameCheck(int32_t v) { m_msrFrameCheck = v; }
    double frameCheckTolerance() const { return m_frameCheckTolerance; }
    void setFrameCheckTolerance(double v) { m_frameCheckTolerance = v; }

    int32_t frameCheckPointCount() const { return m_frameCheckPoints.size(); }
    // IndexOutOfBoundsException "DoorOwnedArray::at" outside the list.
    const Ulv::Vec3& frameCheckPoint(int32_t index) const
    {
        return *m_frameCheckPoints[checkedDoorIndex(index, frameCheckPointCount())];
    }
    std::vector<Ulv::Vec3> frameCheckPoints() const;
    void appendFrameCheckPoint(const Ulv::Vec3& p);
    void clearFrameCheckPoints() { m_frameCheckPoints.clear(); }

    const DoorText& style() const { return m_style; }
    void setStyle(const char16_t* text) { m_style.set(text); }
    const DoorText& thickness() const { return m_thickness; }
    void setThickness(const char16_t* text) { m_thickness.set(text); }
    const DoorText& remark() const { return m_remark; }
    void setRemark(const char16_t* text) { m_remark.set(text); }
    int32_t position() const { return m_position; }
    void setPosition(int32_t v) { m_position = v; }
    int32_t userPosition() const { return m_userPosition; }
    void setUserPosition(int32_t v) { m_userPosition = v; }
    int64_t msrDateTime() const { return m_msrDateTime; }
    void setMsrDateTime(int64_t v) { m_msrDateTime = v; }
    bool storedPlaneTrf() const { return m_storedPlaneTrf; }
    void setStoredPlaneTrf(bool v) { m_storedPlaneTrf = v; }

    // Never null: side 4, offsets 0 when none was stored.
    DoorPlacement& placement() { return m_placement.ensure(); }
    const DoorPlacement& placement() const { return const_cast<Opening*>(this)->m_placement.ensure(); }
    bool hasPlacement() const { return static_cast<bool>(m_placement); }
    // May be null.
    OpeningProduction* production() const { return m_production.get(); }
    // Takes ownership (null removes it).
    void setProduction(OpeningProduction* production) { m_production.reset(production); }
    bool trfPointsOnLoad() const { return m_trfPointsOnLoad; }
    void setTrfPointsOnLoad(bool v) { m_trfPointsOnLoad = v; }

    // The position code a file without "UserPosition" implies.
    static int32_t userPositionFromPosition(int32_t position);

    // ---- measuring an opening on the device. The accessors look at the six
    // layers of a new opening; a layer the measurement lacks answers false.

    // "State" 0, not failed, no date; the points and contours of layers 0 to
    // 2 and the objects of layers 3 to 5 gone; the plane no longer stored.
    void resetMeasurement();
    // Drops the computed contours of layers 0 to 5 (poly 0 of layers 0 to 2,
    // every object of layers 3 to 5); the points stay.
    void clearContours();
    // The measurement's pens become a copy of pens; the pen at index becomes
    // the current pen and every object's own. IndexOutOfBoundsException for
    // a bad index.
    void setPens(const MsrPenList& pens, int32_t index);
    // The computed position of point k of poly 0 of layer 0 (unchanged and
    // false when there is none).
    bool openingPoint(int32_t k, Ulv::Vec3& point) const;
    // The first point of object k of layer 3 (hinges) or 5 (locks).
    bool hingePoint(int32_t k, Ulv::Vec3& point) const;
    bool lockPoint(int32_t k, Ulv::Vec3& point) const;
    // A new closed object of its own with the point in layer 3 (5), then the
    // projection recomputed.
    bool addHingePoint(const Ulv::Vec3& point);
    bool addLockPoint(const Ulv::Vec3& point);
    bool removeLastOpeningPoint();
    // Whether the hinges of a leaf are on its left as the blank fitting sees
    // them (viewer: turned over when seen from the mirrored side).
    bool isHingeSideZero(bool activeLeaf, bool viewer) const;

    // The transform from measurement coordinates into the door plane: x to
    // the right along the floor, y up along the jamb (identity without a
    // contour poly). False when the plane could not be aligned with the
    // measured side: the transform is then the unaligned plane.
    [[nodiscard]] bool openingTransform(Ulv::Trf3& t) const;

    // Editing operations: the changed flag set and NcExported cleared.
    void markEdited()
    {
        m_changed = true;
        m_ncExported = false;
    }

protected:
    // A new opening ready for measuring: the six door layers with the
    // current pen of the device's pens (pen 0), projection kind 0, not
    // modified.
    Opening(const char16_t* serialNr, int64_t created, const char16_t* name, const MsrPenList& pens);
    // A new opening: a new empty measurement, a default placement.
    Opening();
    // Deep: the measurement, every frame check point, the placement (a default
    // one when the source has none), the production when present, the flag.
    Opening(const Opening& other);
    explicit Opening(Ulv::PersistentReader& reader);

    // What the point-count rules need, for the kind's rule.
    OpeningPointInput pointInput() const;

    // The first object of a layer of the measurement; null when the layer or
    // the object is missing.
    const MsrPoly* firstObject(int32_t layer) const;
    // The number of objects of a layer (0 when the layer is missing).
    int32_t objectCount(int32_t layer) const;

private:
    static const Ulv::FieldTable<Opening>& fields();

    DoorText m_name;
    DoorText m_templateName;
    int32_t m_state = 0;
    bool m_failed = false;
    bool m_ncExported = false;
    DoorOwnedPtr<MsrDataModel> m_model;
    int32_t m_forcedOpening = -1;
    int32_t m_forcedLock = -1;
    int32_t m_forcedHinge = -1;
    int32_t m_msrCorner = 2;
    int32_t m_msrFrameCheck = 0;
    double m_frameCheckTolerance = 5.0;
    Ulv::OwnedList<Ulv::PVec3> m_frameCheckPoints;
    DoorText m_style;
    DoorText m_thickness;
    DoorText m_remark;
    int32_t m_position = 1;
    int32_t m_userPosition = 0;
    int64_t m_msrDateTime = 0;
    bool m_storedPlaneTrf = false;
    DoorOwnedPtr<DoorPlacement> m_placement;
    DoorOwnedPtr<OpeningProduction> m_production;
    bool m_trfPointsOnLoad = true;
    // Transient.
    bool m_changed = false;
};

// The kinds without a leaf of their own: no hinges, locks or panel, no
// tolerances, never mirrored, swing not stated.
class LeaflessOpening : public Opening {
public:
    const OpeningHinge* hinges() const override { return nullptr; }
    OpeningHinge* hinges() override { return nullptr; }
    const OpeningLock* locks() const override { return nullptr; }
    OpeningLock* locks() override { return nullptr; }
    const OpeningPanel* panel() const override { return nullptr; }
    OpeningPanel* panel() override { return nullptr; }
    LeafView leafViewTransform(bool) const override { return LeafView(); }
    int32_t handing() const override { return kDoorCodeUnstated; }
    int32_t swing() const override { return kDoorCodeUnstated; }
    int32_t requiredOpeningPoints() const override;
    int32_t requiredHingePoints() const override;
    int32_t requiredLockPoints() const override;

protected:
    LeaflessOpening() = default;
    LeaflessOpening(const LeaflessOpening&) = default;
    explicit LeaflessOpening(Ulv::PersistentReader& reader)
        : Opening(reader)
    {
    }
};

class OpeningPrehung : public LeaflessOpening {
public:
    OpeningPrehung() = default;
    OpeningPrehung(const OpeningPrehung&) = default;
    explicit OpeningPrehung(Ulv::PersistentReader& reader);

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;
    Opening* clone() const override { return new OpeningPrehung(*this); }
    OpeningKind kind() const override { return OpeningKind::Prehung; }
    int32_t handing() const override { return m_handing; }

    double width() const { return m_width; }
    void setWidth(double v) { m_width = v; }
    double height() const { return m_height; }
    void setHeight(double v) { m_height = v; }
    const DoorText& jambSize() const { return m_jambSize; }
    void setJambSize(const char16_t* text) { m_jambSize.set(text); }
    void setHanding(int32_t v) { m_handing = v; }

private:
    static const Ulv::FieldTable<OpeningPrehung>& fields();

    double m_width = 0.0;
    double m_height = 0.0;
    DoorText m_jambSize;
    int32_t m_handing = kDoorCodeUnstated;
};

class OpeningBifold : public LeaflessOpening {
public:
    OpeningBifold() = default;
    OpeningBifold(const OpeningBifold&) = default;
    explicit OpeningBifold(Ulv::PersistentReader& reader);

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;
    Opening* clone() const override { return new OpeningBifold(*this); }
    OpeningKind kind() const override { return OpeningKind::Bifold; }
    int32_t handing() const override { return m_handing; }

    double deductionWidth() const { return m_deductionWidth; }
    void setDeductionWidth(double v) { m_deductionWidth = v; }
    double deductionHeight() const { return m_deductionHeight; }
    void setDeductionHeight(double v) { m_deductionHeight = v; }
    const DoorText& typeOfTrack() const { return m_typeOfTrack; }
    void setTypeOfTrack(const char16_t* text) { m_typeOfTrack.set(text); }
    int32_t doorQty() const { return m_doorQty; }
    void setDoorQty(int32_t v) { m_doorQty = v; }
    void setHanding(int32_t v) { m_handing = v; }

private:
    static const Ulv::FieldTable<OpeningBifold>& fields();

    double m_deductionWidth = 0.0;
    double m_deductionHeight = 0.0;
    DoorText m_typeOfTrack;
    int32_t m_doorQty = 1;
    int32_t m_handing = kDoorCodeUnstated;
};

class OpeningBypass : public LeaflessOpening {
public:
    OpeningBypass() = default;
    OpeningBypass(const OpeningBypass&) = default;
    explicit OpeningBypass(Ulv::PersistentReader& reader);

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;
    Opening* clone() const override { return new OpeningBypass(*this); }
    OpeningKind kind() const override { return OpeningKind::Bypass; }

    double deductionHeight() const { return m_deductionHeight; }
    void setDeductionHeight(double v) { m_deductionHeight = v; }
    const DoorText& typeOfTrack() const { return m_typeOfTrack; }
    void setTypeOfTrack(const char16_t* text) { m_typeOfTrack.set(text); }
    const DoorText& typeOfPull() const { return m_typeOfPull; }
    void setTypeOfPull(const char16_t* text) { m_typeOfPull.set(text); }
    int32_t doorQty() const { return m_doorQty; }
    void setDoorQty(int32_t v) { m_doorQty = v; }

private:
    static const Ulv::FieldTable<OpeningBypass>& fields();

    double m_deductionHeight = 0.0;
    DoorText m_typeOfTrack;
    DoorText m_typeOfPull;
    int32_t m_doorQty = 1;
};

class OpeningFreeForm : public LeaflessOpening {
public:
    OpeningFreeForm() = default;
    OpeningFreeForm(const OpeningFreeForm&) = default;
    explicit OpeningFreeForm(Ulv::PersistentReader& reader)
        : LeaflessOpening(reader)
    {
    }

    Opening* clone() const override { return new OpeningFreeForm(*this); }
    OpeningKind kind() const override { return OpeningKind::FreeForm; }
};

} // namespace TqnSD
