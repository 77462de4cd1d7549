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
template <class T> class FieldTable;
}

namespace TqnSD {

class MsrLayerList;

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
    void setColor(uint32_t v) { m_color = v; }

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
    MsrLayer* take(int32_t index);
    MsrLayer* findFixedOpening() const;
    void readCutoutInfos();

    MsrLayerOwner* owner() const;
    void setOwner(MsrLayerOwner* owner) { m_parent = owner ? owner->modelObject() : nullptr; }
    // Marks the measurement changed (and tells its observer).
    void markChanged(bool notify);

private:
    static const Ulv::FieldTable<MsrLayerList>& fields();

    // The measurement as a persisted object; resolved on use, because a
    // reference read from a stream may name an object not built yet.
    Ulv::Persistable* m_parent = nullptr;
    Ulv::OwnedList<MsrLayer> m_layers;
};

} // namespace TqnSD
