#pragma once

// The measured polyline of a layer: a point list, the settings under which the
// field application turns its points into a contour of lines and arcs, that
// contour, and flags saying where the contour stands.

#include <cstdint>

#include "base/geometry/Geometry.h"
#include "measurement/MsrPointList.h"

namespace Ulv {
class Contour;
}

namespace TqnSD {

// What a polyline needs of the layer that holds it. The layer class derives
// from it; it is persisted under "dravik.tracelon8.MsrLayer", which is how the
// polyline declares its "Parent" reference.
class MsrPolyParent {
public:
    static constexpr const char* kLayerTypeName = "dravik.tracelon8.MsrLayer";

    virtual ~MsrPolyParent() = default;
    // The layer's compensation of a new point (leap transformation, then the
    // plane projection); false leaves p unchanged.
    virtual bool compensatePoint(Ulv::Vec3& p, int32_t leapIndex) = 0;
    // Maps measurement coordinates into the layer's plane.
    virtual const Ulv::Trf3& planeTransformation() const = 0;
    // Marks the measurement that holds the layer changed (nothing without one).
    virtual void markModelChanged() = 0;
    // The layer as the persisted object a reference names.
    virtual Ulv::Persistable* layerObject() = 0;
};

class MsrPoly : public MsrPointList {
public:
    enum OffsetDir : int8_t { OffsetNone = 0, OffsetFirst = 1, OffsetSecond = 2 };

    static constexpr uint32_t kNoColour = 0x80010101u;
    static constexpr double kMinArcRadius = 0.1;
    static constexpr double kDefaultLimitAngle = 1.605702911834783; // 92 degrees
    // Chords per arc in a bounding box are capped: a tolerance far below the
    // radius would otherwise ask for millions of steps.
    static constexpr int32_t kMaxChords = 100000;

    MsrPoly();
    // Copies everything but the parent (the layer that takes the copy sets it).
    MsrPoly(const MsrPoly& other);
    // "OffsetDir" is required: NoSuchElementException without it.
    explicit MsrPoly(Ulv::PersistentReader& reader);
    ~MsrPoly() override;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;
    // Drops a stored parent that is no layer (damaged data).
    void postProcessRead(Ulv::PersistentReader& reader) override;

    void setClosed(bool closed) override;
    void clear() override;
    bool isContourOutdated() const override { return m_contourOutdated; }
    MsrPoint* insert(int32_t index, const Ulv::Vec3& p, int32_t leapIndex) override;
    MsrPoint* append(const Ulv::Vec3& p, int32_t leapIndex) override;
    void remove(int32_t index) override;
    void reverse() override;
    void transform(const Ulv::Trf3& t) override;
    virtual void setContourOutdated(bool v) { m_contourOutdated = v; }

    // The parent layer: null when detached, or while a read stream is still
    // being resolved into objects.
    MsrPolyParent* parentLayer() const;
    void setParentLayer(MsrPolyParent* layer);

    // Extends box by the polyline under the 3D transform t, the arcs of the
    // contour cut into chords within tol.
    void extendBoundingBox(const Ulv::Trf3& t, double tol, Ulv::Rect_Ax& box) const;

    bool isRefData() const { return m_refData; }
    void setRefData(bool v) { m_refData = v; }
    bool isMsrData() const { return m_msrData; }
    void setMsrData(bool v) { m_msrData = v; }
    OffsetDir offsetDir() const { return m_offsetDir; }
    void setOffsetDir(OffsetDir v) { m_offsetDir = v; }
    uint32_t color() const { return m_color; }
    void setColor(uint32_t v) { m_color = v; }
    double interpTol() const { return m_interpTol; }
    void setInterpTol(double v) { m_interpTol = v; }
    bool interpTangent() const { return m_interpTangent; }
    void setInterpTangent(bool v) { m_interpTangent = v; }
    double maxArcRad() const { return m_maxArcRad; }
    // Never below kMinArcRadius.
    void setMaxArcRad(double v);
    double limitAngle() const { return m_limitAngle; }
    void setLimitAngle(double v) { m_limitAngle = v; }
    double extraOffset() const { return m_extraOffset; }
    void setExtraOffset(double v) { m_extraOffset = v; }

    const Ulv::Contour* contour() const { return m_contour.get(); }
    Ulv::Contour* contour() { return m_contour.get(); }
    // Takes ownership (null removes the contour).
    void setContour(Ulv::Contour* contour);
    bool isContourModified() const { return m_contModified; }
    void setContourModified(bool v) { m_contModified = v; }
    bool isContourOnly() const { return m_contourOnly; }
    void setContourOnly(bool v) { m_contourOnly = v; }

    // The stored byte of an offset direction, and back (any negative byte is the
    // first side, any positive one the second).
    static int8_t offsetDirByte(OffsetDir d);
    static OffsetDir offsetDirFromByte(int8_t b);

private:
    static const Ulv::FieldTable<MsrPoly>& fields();

    // The parent as a persisted object; resolved to the layer interface on use,
    // because a reference read from a stream may name an object not built yet.
    Ulv::Persistable* m_parent = nullptr;
    bool m_refData = false;
    bool m_msrData = true;
    OffsetDir m_offsetDir = OffsetNone;
    uint32_t m_color = kNoColour;
    double m_interpTol = 0.7;
    bool m_interpTangent = false;
    double m_maxArcRad = 9999.9;
    double m_limitAngle = kDefaultLimitAngle;
    double m_extraOffset = 0.0;
    Ulv::Owned<Ulv::Contour> m_contour;
    bool m_contModified = false;
    bool m_contourOutdated = false;
    bool m_contourOnly = false;
};

} // namespace TqnSD
