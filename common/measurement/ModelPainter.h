#pragma once

// The painting of a whole measurement onto an abstract drawing target: its layers with raw
// points, projection lines and contours, the elements that carry a countertop profile, the
// dimensions and the machine origin; and the box such a picture needs, with the margins and
// symbols whose size is given in pixels. The target turns the primitives into real drawing (the
// preview image, a recording engine in the tests); nothing here needs more than Qt Core.

#include <QtCore/QString>

#include <cstdint>
#include <vector>

#include "base/geometry/Geometry.h"
#include "measurement/MsrDimGeometry.h"
#include "measurement/MsrDisplay2.h"

namespace Ulv {
class Contour;
class Elem;
} // namespace Ulv

namespace TqnSD {

class MsrCtProfileList;
class MsrDataModel;
class MsrPoly;

// The drawing target. Points come in the coordinates that the transformation given with them
// maps into the picture; the tag is a contour element's id, -1 for everything else.
class ModelPaintEngine {
public:
    enum Group : int32_t { MachineOriginGroup = 1, LayerGroup = 2, DimensionGroup = 3, CtProfileGroup = 4 };
    static constexpr uint32_t kNoColour = 0x80010101u;
    static constexpr int32_t kNoTag = -1;

    virtual ~ModelPaintEngine() = default;
    virtual void beginGroup(int32_t kind, const QString& name) = 0;
    // An empty dash pattern is a solid line.
    virtual void setPen(uint32_t colour, int32_t width, const std::vector<double>& dashes) = 0;
    virtual void setColor(uint32_t colour) = 0;
    virtual void drawLine(const Ulv::Vec3& start, const Ulv::Vec3& end, const Ulv::Trf3& t, int32_t tag) = 0;
    virtual void drawArc(const Ulv::Vec3& start, const Ulv::Vec3& end, const Ulv::Vec2& centre, bool ccw,
        const Ulv::Trf3& t, int32_t tag)
        = 0;
    // A full turn through start about the centre, at height z.
    virtual void drawCircle(
        const Ulv::Vec3& start, const Ulv::Vec2& centre, double z, bool ccw, const Ulv::Trf3& t, int32_t tag)
        = 0;

    // Markers of size s (in the units of t) at (x, y, z), tag -1.
    void drawCross(double x, double y, double z, double s, const Ulv::Trf3& t);
    void drawCircleMarker(double x, double y, double z, double s, const Ulv::Trf3& t);
    void drawSquare(double x, double y, double z, double s, const Ulv::Trf3& t);

    // The contour's elements with their markers; elements carried by a countertop profile are
    // left to the profile pass when profilesShown.
    void drawContour(const Ulv::Contour& contour, const Ulv::Trf3& t, uint32_t colour, bool all3D, bool markers,
        int32_t layer, int32_t poly, const MsrCtProfileList* profiles, bool profilesShown);
    // The element alone, by its kind, tagged with its id.
    void drawElement(const Ulv::Elem& e, const Ulv::Trf3& t);
    void drawRawPoints(const Ulv::Trf3& t, const MsrPoly& poly);
    void drawProjectionLines(const Ulv::Trf3& t, const MsrPoly& poly);
};

// A dimension paints itself through this adapter: its points are picture coordinates already.
class ModelDimPainter : public MsrDimPainter {
public:
    explicit ModelDimPainter(ModelPaintEngine* engine)
        : m_engine(engine)
    {
    }
    void drawLine(const Ulv::Vec3& from, const Ulv::Vec3& to) override;
    // Drawn as its outline: the engine has no fill.
    void fillTriangle(const Ulv::Vec3& a, const Ulv::Vec3& b, const Ulv::Vec3& c) override;

private:
    ModelPaintEngine* m_engine;
};

class ModelPainter {
public:
    // settings and model are not owned; a dimension text size of 0 or less means the model's
    // dimension scale.
    ModelPainter(
        const MsrDisplay2::Options* settings, double symbolScale, const MsrDataModel* model, double dimTextSize);

    void paintLayers(ModelPaintEngine& engine, const Ulv::Trf3& view, int32_t layerCount) const;
    void paintCtProfiles(ModelPaintEngine& engine, const Ulv::Trf3& view, int32_t layerCount) const;
    void paintDimensions(ModelPaintEngine& engine, const Ulv::Trf3& view, int32_t layerCount) const;
    void paintMachineOrigin(ModelPaintEngine& engine, const Ulv::Trf3& view) const;
    // The box of the picture under the settings' orientation for width x height pixels, grown by
    // the pixel-sized margins and symbols at the scale that fits it; invalid when nothing shows.
    void extents(double width, double height, Ulv::Rect_Ax& box) const;
    // The first step of extents: the box of the model's content alone, without margins or symbols.
    void contentBox(Ulv::Rect_Ax& box) const;

    // The group names the painter announces.
    static QString machineOriginName();
    static QString dimensionName();

private:
    void addLayerSymbolExtents(double u, Ulv::Rect_Ax& box) const;

    const MsrDisplay2::Options* m_settings;
    double m_symbolScale;
    const MsrDataModel* m_model;
    double m_dimTextSize;
};

// view x inverse(plane): contour coordinates of a layer into the picture; false when the plane
// cannot be used.
bool layerPictureTransform(const Ulv::Trf3& view, const Ulv::Trf3& plane, Ulv::Trf3& out);
// The length of the first row of t: picture units per model unit.
double transformScale(const Ulv::Trf3& t);

} // namespace TqnSD
