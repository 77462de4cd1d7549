#pragma once
// The drawings of the 3D views: a sketch slab as a lit solid, a sketch's contours as coloured
// lines with markers at open ends, and a measurement's interpolated contours, raw points and
// heights above a plane. Built once into vertex lists; colours, highlighting and label choice
// are asked from functions at every paint.

#include <QtCore/QString>
#include <QtGui/QColor>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "sketch/BoundingBox2D.h"
#include "sketch/Point.h"
#include "sketch/Space3D.h"
#include "sketch/Transformation.h"
#include "workshop/draw/gl/SketchTriangulation.h"
#include "workshop/widgets/GlDrawing.h"

namespace Tqn {
class Sketch;
class SketchContour;
class OpenGlViewWidget;
} // namespace Tqn

namespace TqnSD {
class MsrDataModel;
} // namespace TqnSD

namespace DrawingModule {

// Chords of the drawn lines: finer than the solids' so curves stay smooth at close zoom.
inline constexpr double kLineChordTolerance = 0.0005;

// Appends the arc's chord points and its exact end (not its start) to a float polyline.
void appendArcToPolyline(const Tqn::VariantCurve2D& arc, std::vector<float>& xy, Tqn::BoundingBox2D& box);

// The slab's triangles with their normals: the bottom at z = 0 (seen from below), the top at
// the thickness and the walls, face culling and the top's depth offset set and left on the
// caller's enable bits. With texture coordinates, the caps take their x and y and each wall its
// length along the contour and its height, so that an image runs on over the edges instead of
// smearing down them.
void drawSlab(const SketchTriangulation& solid, double thickness, bool textureCoordinates);
// The slab's edges in dark lines: its outlines at the top and the bottom and the upright
// edges at its corners, so that a slab seen along its normal (or one without thickness)
// still shows its shape and holes. Lit by nothing; drawn after the slab.
void drawSlabEdges(const SketchTriangulation& solid, double thickness);

class GlSketchSolidDrawing : public Tqn::GlDrawing {
public:
    using ColorFunction = std::function<QColor()>;
    GlSketchSolidDrawing(SketchTriangulation solid, double thickness, ColorFunction colorFunction);

    Tqn::BoundingBox3D bounds() const override;
    Tqn::BoundingBox3D litBounds() const override;
    int isTransparent() const override;
    void draw() const override;

    const SketchTriangulation& solid() const { return m_solid; }

private:
    ColorFunction m_color;
    double m_thickness;
    SketchTriangulation m_solid;
};

class GlSketchDrawing : public Tqn::GlDrawing {
public:
    struct Polyline {
        std::vector<float> xy;
        QColor color;
        float width = 1.0f;
    };
    using HighlightFunction = std::function<bool()>;
    using DirectionFunction = std::function<Tqn::Point3D()>;

    GlSketchDrawing(
        std::shared_ptr<const Tqn::Sketch> sketch, HighlightFunction isHighlighted, DirectionFunction screenDirection);

    Tqn::BoundingBox3D bounds() const override;
    std::optional<Tqn::Point3D> intersect(const Tqn::GlRay& ray) const override;
    void draw() const override;

    const std::vector<Polyline>& polylines() const { return m_polylines; }
    const std::vector<Tqn::Point2D>& openEnds() const { return m_openEnds; }

private:
    void addContour(const Tqn::SketchContour& contour, const Tqn::Transformation2D* placement);

    std::shared_ptr<const Tqn::Sketch> m_sketch;
    std::vector<Polyline> m_polylines;
    std::vector<Tqn::Point2D> m_openEnds;
    Tqn::BoundingBox2D m_box;
    HighlightFunction m_isHighlighted;
    DirectionFunction m_screenDirection;
};

class GlMeasurementContourDrawing : public Tqn::GlDrawing {
public:
    using HighlightFunction = std::function<bool()>;
    GlMeasurementContourDrawing(
        const TqnSD::MsrDataModel& measurement, const Tqn::Transformation3D& plane, HighlightFunction isHighlighted);

    Tqn::BoundingBox3D bounds() const override;
    void draw() const override;
    const std::vector<std::vector<float>>& polylines() const { return m_polylines; }

private:
    std::vector<std::vector<float>> m_polylines;
    Tqn::BoundingBox2D m_box;
    HighlightFunction m_isHighlighted;
};

class GlMeasurementRawDrawing : public Tqn::GlDrawing {
public:
    using HighlightFunction = std::function<bool()>;
    GlMeasurementRawDrawing(
        const TqnSD::MsrDataModel& measurement, const Tqn::Transformation3D& plane, HighlightFunction isHighlighted);

    Tqn::BoundingBox3D bounds() const override;
    void draw() const override;
    const std::vector<std::vector<float>>& polylines() const { return m_polylines; }

private:
    std::vector<std::vector<float>> m_polylines;
    Tqn::BoundingBox3D m_box;
    HighlightFunction m_isHighlighted;
};

class GlMeasurementZValuesDrawing : public Tqn::GlDrawing {
public:
    enum DrawOption : int { DrawNothing = 0, DrawFirstContour = 1, DrawAllContours = 2 };
    struct ZValueLabel {
        Tqn::Point3D position;
        QString text;
    };
    struct LabelGroup {
        Tqn::BoundingBox3D box;
        std::vector<ZValueLabel> labels;
    };
    using OptionFunction = std::function<DrawOption()>;

    // The widget shows the labels and must outlive the drawing.
    GlMeasurementZValuesDrawing(Tqn::OpenGlViewWidget* glWidget, const TqnSD::MsrDataModel& measurement,
        const Tqn::Transformation3D& plane, OptionFunction drawOption);

    Tqn::BoundingBox3D bounds() const override;
    void draw() const override;
    bool hasOverlay() const override;
    void paintOverlay(QPainter& painter, const Tqn::GlProjection& projection, int viewHeight) const override;
    const std::array<LabelGroup, 2>& groups() const { return m_groups; }

private:
    int groupCount() const;

    Tqn::OpenGlViewWidget* m_widget;
    std::array<LabelGroup, 2> m_groups;
    OptionFunction m_drawOption;
};

} // namespace DrawingModule
