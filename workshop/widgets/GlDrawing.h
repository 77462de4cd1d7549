#pragma once

// What the OpenGL view shows: drawings under a key, each with its own placement, bounds and
// fixed-function draw calls, and the camera the view looks through.

#include <array>
#include <compare>
#include <cstdint>
#include <optional>

#include "sketch/Point.h"
#include "sketch/Space3D.h"
#include "sketch/Transformation.h"

class QPainter;

namespace Tqn {

struct GlProjection;

struct GlCamera {
    Point3D eye;
    Point3D up;
    Point3D centre;
};

// The key of a drawing; its meaning belongs to the module that makes the drawings.
struct GlDrawingId {
    uint32_t kind = 0;
    uint32_t index = 0;
    uint64_t item = 0;
    auto operator<=>(const GlDrawingId&) const = default;
};

// A pick ray in world coordinates, from the near plane to the far plane.
struct GlRay {
    Point3D nearPoint;
    Point3D farPoint;
};

class GlDrawing {
public:
    GlDrawing() = default;
    virtual ~GlDrawing();
    GlDrawing(const GlDrawing&) = delete;
    GlDrawing& operator=(const GlDrawing&) = delete;

    // In the drawing's own coordinates.
    virtual BoundingBox3D bounds() const = 0;
    // In world coordinates: what the point light must reach; empty by default.
    virtual BoundingBox3D litBounds() const;
    // 0 for opaque; transparent drawings are drawn last, in ascending order of this value.
    virtual int isTransparent() const;
    // Where the ray hits the drawing, in world coordinates.
    virtual std::optional<Point3D> intersect(const GlRay& ray) const;
    // The OpenGL calls, in the drawing's own coordinates.
    virtual void draw() const = 0;
    // Text and other 2D marks painted over the GL pass (window coordinates come from the
    // projection of the paint); only drawings that answer hasOverlay are asked.
    virtual bool hasOverlay() const;
    virtual void paintOverlay(QPainter& painter, const GlProjection& projection, int viewHeight) const;

    void setTransform(const Transformation3D& transformation);
    const Transformation3D& transform() const { return m_transform; }
    // Column order, the last row 0, 0, 0, 1.
    const std::array<float, 16>& glMatrix() const { return m_matrix; }

private:
    std::array<float, 16> m_matrix { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };
    Transformation3D m_transform;
};

// A solid box of one colour: the smallest drawing with bounds, lighting and picking.
class GlBoxDrawing : public GlDrawing {
public:
    GlBoxDrawing(const BoundingBox3D& box, uint32_t argb, bool lit = true);

    BoundingBox3D bounds() const override { return m_box; }
    BoundingBox3D litBounds() const override;
    int isTransparent() const override;
    std::optional<Point3D> intersect(const GlRay& ray) const override;
    void draw() const override;

private:
    BoundingBox3D m_box;
    uint32_t m_argb;
    bool m_lit;
};

} // namespace Tqn
