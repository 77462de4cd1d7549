#pragma once
// Painting sketches without tying the sketch library to a GUI toolkit: the painter works
// on an abstract drawing surface (SketchPaintTarget) that the workshop implements on its
// own painter. Coordinates handed to the surface are device coordinates (the view
// transformation already applied); pens are given as 0xAARRGGBB colours, widths in device
// units and dash patterns in units of the pen width.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "sketch/Sketch.h"

namespace Tqn {

class SketchPaintTarget {
public:
    virtual ~SketchPaintTarget() = default;
    // Pushes and pops the whole drawing state (pen, brush, transformation, font).
    virtual void save() = 0;
    virtual void restore() = 0;
    // Round caps and bevel joins; an empty dash pattern is a solid line.
    virtual void setPen(uint32_t argb, double width, const std::vector<double>& dashPattern) = 0;
    virtual void drawPolyline(std::span<const Point2D> points) = 0;
    // One line of text centred on a point, its baseline along a unit direction, scaled to
    // the given height (all in device units).
    virtual void drawText(Point2D centre, Point2D direction, double height, const std::string& text) = 0;
};

// What a label text needs, in drawing units: the gaps kept around it, its extent across the
// text direction (line height) and along it (text width).
struct TextExtent {
    double horizontalGap = 0.0;
    double verticalGap = 0.0;
    double across = 0.0;
    double along = 0.0;
};
using TextMeasure = std::function<TextExtent(const std::string& text)>;

// The drawable form of an annotation in drawing units: curve chains, of which the first
// connectorCount are connector (extension) lines, and the label text placed at the
// annotation's text centre plus the offset.
struct FeatureGeometry {
    std::vector<std::vector<VariantCurve2D>> chains;
    int connectorCount = 0;
    std::string text;
    Point2D offset;
    int32_t alignment = 0; // Qt alignment flags
};

// The one layout of annotation lines and labels: the painter below and the editable
// dimension labels of the views both draw from it.
FeatureGeometry featureGeometry(const SketchFeature& feature, const TextMeasure& measure);
// The direction a label reads along: the stored text direction of the linear and the
// arc-length kinds, else (1, 0).
Point2D featureTextDirection(const SketchFeature& feature);
// The centre of the annotation's text box.
Point2D featureTextCentre(const SketchFeature& feature);

class SketchPainter {
public:
    // Saves the target's state; the destructor restores it, so that nothing set while
    // painting leaks to the caller.
    SketchPainter(SketchPaintTarget& target, const Transformation2D& view, double lineWidthFactor = 1.0);
    virtual ~SketchPainter();
    SketchPainter(const SketchPainter&) = delete;
    SketchPainter& operator=(const SketchPainter&) = delete;

    const Transformation2D& transformation() const { return m_view; }
    void setTransformation(const Transformation2D& view) { m_view = view; }
    double lineWidthFactor() const { return m_widthFactor; }

    // Pen of the colour (made opaque), width times the line-width factor.
    virtual void setupPen(uint32_t argb, double width, const std::vector<double>& dashPattern);
    // The pen of a curve's display record; black, width 1, solid without one.
    virtual void setupDisplayPen(const SketchContour::DisplayInfoPtr& info);
    // A solid pen of the colour as wide as the line-width factor.
    virtual void setColor(uint32_t argb);
    virtual void paintFeature(const SketchFeature& feature, const Transformation2D& placement);

    // One curve with the current pen through the view transformation; a segment shorter
    // than 0.001 is marked by a small cross, arcs are drawn as polylines.
    void drawLineSegment(const VariantCurve2D& line, const Transformation2D& placement = {});
    void drawArcSegment(const VariantCurve2D& arc, const Transformation2D& placement = {});
    void drawCurve(const VariantCurve2D& curve, const Transformation2D& placement = {});
    // Each curve in its own style.
    void paintContour(const SketchContour& contour, const Transformation2D& placement = {});
    // Contours, cutouts under their placements, drawings and features.
    void paintSketch(const Sketch& sketch, const Transformation2D& placement = {});

protected:
    SketchPaintTarget& target() { return m_target; }
    Transformation2D toDevice(const Transformation2D& placement) const { return m_view * placement; }

private:
    SketchPaintTarget& m_target;
    Transformation2D m_view;
    double m_widthFactor;
};

// The sketch's contours and cutouts with the painter's styles, under a placement.
void paintCurves(SketchPainter& painter, const Sketch& sketch, const Transformation2D& placement = {});

} // namespace Tqn
