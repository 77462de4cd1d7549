#pragma once

// The layers of a measurement. Each layer is one measured plane: its contours
// (polylines of measured points), the plane mode and plane transformation under
// which its points were projected, a few flags, a colour, an optional cutout
// reference and an XML archive that carries the cutout reference in the file.
//
// The measurement that owns the layer list is seen through MsrLayerOwner, so
// that the layers do not depend on the whole document class.

#include <cstdint>
#include <memory>

#include "base/geometry/Geometry.h"
#include "base/persistence/OwnedList.h"
#include "base/persistence/Persistable.h"
#include "measurement/MsrObject.h"
#include "measurement/MsrPoly.h"
#include "measurement/MsrXmlArchive.h"
#include "measurement/PersistHelpers.h"
#include "sketch/Profile.h"

namespace Ulv {
class Elem;
template <class T> class FieldTable;
} // namespace Ulv

namespace TqnSD {

class MsrLayerList;
class MsrPen;

// What the layers need of the measurement that holds them. The measurement is
// persisted under kModelTypeName, which is how the list declares its "Parent".
class MsrLayerOwner {
public:
    static constexpr const char* kModelTypeName = kMeasurementTypeName;

    virtual ~MsrLayerOwner() = default;
    // Sets the measurement's changed flag and its attribute list's change flag.
    virtual void markChanged() = 0;
    // Tells the change observer, when one is installed.
    virtual void notifyObserver() = 0;
    // The transformation of leap connection leapIndex (its translation is the
    // device position of that leap); false and the identity outside the list.
    virtual bool leapTransformation(int32_t leapIndex, Ulv::Trf3& t) const = 0;
    // The measurement as the persisted object a reference names.
    virtual Ulv::Persistable* modelObject() = 0;
    // Keep the dimensions and countertop profiles that name polys of layer
    // in step: a poly was inserted at index (later ones move up), or the
    // poly at index was removed (its references go, later ones move down).
    virtual void polyInserted(int32_t /*layer*/, int32_t /*index*/) { }
    virtual void polyRemoved(int32_t /*layer*/, int32_t /*index*/) { }
    // Rebuilds the poly's contour when it lags behind its points; true when it changed.
    virtual bool recomputeContours(MsrPoly& /*poly*/) { return false; }
    // Layer index is about to go: the references to it go, later ones move down.
    virtual void layerRemoved(int32_t /*layer*/) { }
    // A layer was inserted at index: references to it and later ones move up
    // (dimensions, countertop profiles, as asked).
    virtual void layerInserted(int32_t /*layer*/, bool /*dimensions*/, bool /*profiles*/) { }
    // All layers share the first layer's plane.
    virtual bool singlePlaneMode() const { return false; }
};

enum PlaneMode : int32_t { PlaneMode0 = 0, PlaneMode1, PlaneMode2, PlaneMode3, PlaneMode4, PlaneMode5, PlaneNone = 6 };

class MsrLayer : public MsrObject, public MsrPolyParent {
public:
    static constexpr uint32_t kNoColour = 0x80010101u;

    MsrLayer() = default;
    explicit MsrLayer(const char16_t* name)
        : MsrObject(name)
    {
    }
    // A deep copy without parent and with an empty archive.
    MsrLayer(const MsrLayer& other);
    MsrLayer& operator=(const MsrLayer&) = delete;
    explicit MsrLayer(Ulv::PersistentReader& reader);

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;
    // Drops contours that a damaged stream named twice.
    void postProcessRead(Ulv::PersistentReader& reader) override;

    // Tells the measurement's observer (the changed flag is not touched).
    void setName(const char16_t* name) override;

    int32_t count() const { return m_contours.size(); }
    // IndexOutOfBoundsException outside, IllegalStateException for an empty slot.
    MsrPoly& operator[](int32_t index);
    const MsrPoly& operator[](int32_t index) const;
    // Null for an empty slot (damaged data) or an index outside.
    MsrPoly* polyAt(int32_t index) const { return index >= 0 && index < count() ? m_contours[index] : nullptr; }
    // Takes ownership; the contour's layer becomes this one.
    void append(MsrPoly* contour);

    MsrLayerList* parentList() const { return m_parent; }
    void setParentList(MsrLayerList* list) { m_parent = list; }

    int32_t planeMode() const { return m_planeMode; }
    void setPlaneMode(int32_t mode) { m_planeMode = mode; }
    const Ulv::Trf3& planeTransformation() const override { return m_planeTrf; }
    void setPlaneTransformation(const Ulv::Trf3& t) { m_planeTrf = t; }
    bool isTransient() const { return m_transient; }
    void setTransient(bool v) { m_transient = v; }
    bool isZFlipped() const { return m_zFlipped; }
    void setZFlipped(bool v) { m_zFlipped = v; }
    bool isOriginFixed() const { return m_originFixed; }
    void setOriginFixed(bool v) { m_originFixed = v; }
    bool applyVerticalOffsetToPlane() const { return m_applyVerticalOffset; }
    void setApplyVerticalOffsetToPlane(bool v) { m_applyVerticalOffset = v; }
    uint32_t color() const { return m_color; }
    // The layer colour; every poly and contour element takes it again (their
    // own colours become "not set"). True when anything changed; the
    // measurement is then marked changed.
    bool setColor(uint32_t colour);

    const Tqn::CutoutInfo* cutoutInfo() const { return m_cutoutInfo.get(); }
    // Keeps the current info when its library reference is the same.
    void setCutoutInfo(const Tqn::CutoutInfo& info);
    // The "cutoutInfo" element of the archive becomes the cutout info (none:
    // unchanged). Tqn::XmlReadError for a newer or malformed element;
    // Ulv::StreamCorruptedException for archive bytes that are no XML.
    void readCutoutInfo();
    // The archive as read (empty for a layer made in memory); a write builds its own.
    const MsrXmlArchive& archive() const { return m_archive; }

    bool hasTransform(const Ulv::Trf3& t) const;
    bool isSamePlane(const Ulv::Trf3& t) const;

    // MsrPolyParent
    bool compensatePoint(Ulv::Vec3& p, int32_t leapIndex) override;
    void markModelChanged() override;
    Ulv::Persistable* layerObject() override { return this; }

    MsrLayerOwner* owner() const;

    // ---- Field operations: the poly list, projection and plane queries.

    // The plane must be recomputed from the points (not stored).
    bool isProjectionDirty() const { return m_transient; }
    void setProjectionDirty(bool v) { m_transient = v; }
    // The index in the list that holds the layer; -1 when detached or not found.
    int32_t indexInList() const;
    // Deletes every poly; the projection becomes dirty.
    void clear();
    // A new open or closed poly with these settings and a copy of pen (null:
    // none), appended; the measurement is marked changed.
    MsrPoly* addPoly(const MsrPen* pen, int32_t offsetDir, double interpTol, bool interpTangent, double maxArcRad,
        double limitAngle, bool closed, bool contourOnly);
    // Takes ownership of poly at index 0..count (IndexOutOfBoundsException
    // "MsrLayer::insert", nothing taken); references to later polys move up.
    void insert(int32_t index, MsrPoly* poly);
    // Deletes the poly at index (IndexOutOfBoundsException "MsrLayer::remove").
    void remove(int32_t index);
    // The last point of the last poly, or all its points; false when there is none.
    bool removeLastPoint();
    bool clearLastPoly();
    // Drops an empty last poly that is not drawn-only, when at least two polys are held.
    bool removeEmptyLastPoly();
    // Sets the projection dirty when a point of the last poly can move the
    // plane of this layer's kind.
    void markPointChange();
    int32_t pointCount(bool firstOnly) const;
    bool hasContours() const;

    // A plane transformation that can be inverted and carries no derivative
    // flag; files may hold others, and nothing derived from one is computed.
    static bool isUsablePlane(const Ulv::Trf3& t);
    bool hasUsablePlane() const { return isUsablePlane(m_planeTrf); }
    // The plane origin in measurement coordinates; false for an unusable plane.
    [[nodiscard]] bool getOrigin(Ulv::Vec3& origin) const;
    // This layer's plane coordinates into other's (in-plane part); false when
    // either plane is unusable.
    [[nodiscard]] bool composeTransform(const MsrLayer& other, Ulv::Trf2& result) const;
    // Moves every contour by the in-plane part of t, then the plane by t (the
    // old plane applied first); false and nothing changed for an unusable t.
    bool transformInPlane(const Ulv::Trf3& t);
    // A point of the source plane (height 0) into this plane, moved along the
    // source normal onto it; false when that normal lies in this plane or a
    // plane is unusable.
    [[nodiscard]] bool projectToPlane(const Ulv::Vec2& p, const Ulv::Trf3& source, Ulv::Vec2& result) const;
    // Stores the projection and recomputes the computed points (kind 6: the
    // raw points; others: the pen compensation for t, only inside a
    // measurement). An unusable t for a projected kind leaves the layer as it
    // was and answers false.
    bool setProjection(int32_t kind, const Ulv::Trf3& t, bool flipped);
    // The pen compensation of the last poly's pen for plane (this layer's when null).
    bool compensatePoint(Ulv::Vec3& p, int32_t leapIndex, const Ulv::Trf3* plane);

private:
    friend class MsrLayerList;

    static const Ulv::FieldTable<MsrLayer>& fields();
    void writeArchive(Ulv::PersistentWriter& writer) const;

    MsrLayerList* m_parent = nullptr;
    MsrXmlArchive m_archive;
    Ulv::OwnedList<MsrPoly> m_contours;
    int32_t m_planeMode = 5;
    Ulv::Trf3 m_planeTrf;
    bool m_transient = false;
    bool m_zFlipped = false;
    bool m_originFixed = false;
    bool m_applyVerticalOffset = false;
    uint32_t m_color = 0;
    std::unique_ptr<Tqn::CutoutInfo> m_cutoutInfo;
};

// An owned copy of element under the 2D transformation t; with
// MsrLayer::composeTransform it carries an element into another layer's plane.
std::unique_ptr<Ulv::Elem> transformedCopy(const Ulv::Elem& element, const Ulv::Trf2& t);

class MsrLayerList : public Ulv::Persistable {
public:
    MsrLayerList() = default;
    // A deep copy; the copy's measurement is null.
    MsrLayerList(const MsrLayerList& other);
    MsrLayerList& operator=(const MsrLayerList&) = delete;
    explicit MsrLayerList(Ulv::PersistentReader& reader);

    // "Parent" is declared as the class registered under
    // MsrLayerOwner::kModelTypeName (OperationNotSupportedException without).
    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;
    // Drops layers and contours that a damaged stream named twice.
    void postProcessRead(Ulv::PersistentReader& reader) override;

    int32_t count() const { return m_layers.size(); }
    MsrLayer& operator[](int32_t index);
    const MsrLayer& operator[](int32_t index) const;
    // The caller owns the returned layer (its parent cleared).
    MsrLayer* replace(int32_t index, MsrLayer* layer);
    // index 0 to count; the list takes ownership.
    void insert(int32_t index, MsrLayer* layer);
    // The same, and the references of dimensions and countertop profiles to
    // layers from index on move up, as asked (undo asks for neither: its step
    // restores them itself).
    void insert(int32_t index, MsrLayer* layer, bool shiftDimensions, bool shiftProfiles);
    MsrLayer* take(int32_t index);
    MsrLayer* findFixedOpening() const;

    // ---- Field operations.
    // A new empty layer of kind 6 named name, appended; from the second
    // layer on it takes the last layer's plane (kind 5 in single-plane mode
    // unless the first layer is 3D).
    MsrLayer* addLayer(const char16_t* name);
    // Deletes layer index after its dimensions and profiles are dropped and
    // later layers renumbered (IndexOutOfBoundsException "MsrLayerList::remove").
    void remove(int32_t index);
    // The first layer named exactly name; none for a null name or a layer without one.
    MsrLayer* find(const char16_t* name) const;
    // Exchanges the layers with other's.
    void swap(MsrLayerList& other);
    // The compensation side of the last layer's last poly while it holds no
    // point; false when there is none or it holds points.
    bool setLastPolyCompensation(int32_t side);
    void readCutoutInfos();

    MsrLayerOwner* owner() const;
    void setOwner(MsrLayerOwner* owner) { m_parent = owner ? owner->modelObject() : nullptr; }
    // Marks the measurement changed (and tells its observer).
    void markChanged(bool notify);

private:
    friend class MsrLayer;
    static const Ulv::FieldTable<MsrLayerList>& fields();
    bool singlePlaneOwner() const { return owner() != nullptr && owner()->singlePlaneMode(); }

    // The measurement as a persisted object; resolved on use, because a
    // reference read from a stream may name an object not built yet.
    Ulv::Persistable* m_parent = nullptr;
    Ulv::OwnedList<MsrLayer> m_layers;
};

} // namespace TqnSD
