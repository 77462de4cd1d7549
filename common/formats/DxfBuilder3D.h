#pragma once
// What the DXF reader hands its geometry to. Every length arrives in
// millimetres; planar entities arrive in their object coordinate system
// together with the map T into world coordinates.

#include <string>

#include "formats/DxfGeometry.h"

namespace Tqn {

struct DxfLayerRecord {
    std::string name; // UTF-8
    int aci = 7; // colour index, always positive (a layer switched off has it negated in the file)
    int flags = 0;
    int index = -1; // written by the builder in addLayer
};

// The slots are in a fixed order; the builder is never deleted through this interface.
class DxfBuilder3D {
public:
    // Millimetres per drawing unit, asked once before the first entity when the
    // file names no units.
    virtual double askUnits() = 0;
    virtual void addLayer(DxfLayerRecord& record) = 0;
    // A BLOCK definition; the ENTITIES section is the block without a name.
    virtual void beginBlock(const std::string& name) = 0;
    // LINE in world coordinates; a POINT comes as a line from the point to itself.
    virtual void addLine(const DxfVec3& p1, const DxfVec3& p2, const DxfLayerRecord& layer) = 0;
    // Angles in radians, a1 >= a0, counter-clockwise about T's z axis.
    virtual void addArc(
        const DxfTransform& t, const DxfVec2& centre, double radius, double a0, double a1, const DxfLayerRecord& layer)
        = 0;
    virtual void addCircle(const DxfTransform& t, const DxfVec2& centre, double radius, const DxfLayerRecord& layer)
        = 0;
    virtual void* beginLwPolyline(const DxfTransform& t, const DxfLayerRecord& layer) = 0;
    virtual void addLwPolylineLine(void* handle, const DxfVec2& p1, const DxfVec2& p2) = 0;
    // A bulged segment: sweep negative for clockwise.
    virtual void addLwPolylineArc(
        void* handle, const DxfTransform& t, const DxfVec2& centre, double radius, double startAngle, double sweep)
        = 0;
    virtual void endLwPolyline(void* handle) = 0;
    // Old-style POLYLINE: a 2D one in its object coordinates (z = 0) under T, a
    // 3D one in world coordinates under the identity.
    virtual void* beginPolyline(const DxfTransform& t, const DxfLayerRecord& layer) = 0;
    virtual void addPolylineLine(void* handle, const DxfVec3& p1, const DxfVec3& p2) = 0;
    virtual void addPolylineArc(
        void* handle, const DxfTransform& t, const DxfVec2& centre, double radius, double startAngle, double sweep)
        = 0;
    virtual void endPolyline(void* handle) = 0;
    // A block reference: rotation in radians about T's z axis, the insertion
    // point in object coordinates under T, the scales as the file gives them
    // (negative for a mirror). A reference that the reader already sees would
    // make a block contain itself never arrives here. A MINSERT arrives as one
    // reference per cell.
    virtual void addInsert(const std::string& blockName, const DxfVec3& insertionPoint, const DxfVec3& scale,
        double rotation, const DxfTransform& t, const DxfLayerRecord& layer);
    // The base point of the block begun last (the point of the block that an insert puts on
    // its insertion point), told right after beginBlock when it is not the origin.
    virtual void setBlockBasePoint(const DxfVec3& basePoint);

protected:
    ~DxfBuilder3D() = default;
};

inline void DxfBuilder3D::addInsert(
    const std::string&, const DxfVec3&, const DxfVec3&, double, const DxfTransform&, const DxfLayerRecord&)
{
}

inline void DxfBuilder3D::setBlockBasePoint(const DxfVec3&) { }

} // namespace Tqn
