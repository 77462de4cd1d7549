#pragma once
// A triangulated piece extruded to its thickness, as the nesting views and the production
// pieces' 3D view show it: covered with its material's image when it has one, plain otherwise,
// and pickable on its caps and walls. The texture is asked at every paint, so a texture made
// later (or cleared with the library) shows without rebuilding the drawing.

#include <QtGui/QColor>

#include <functional>
#include <optional>

#include "sketch/Point.h"
#include "workshop/draw/gl/GlTextureCache.h"
#include "workshop/draw/gl/SketchTriangulation.h"
#include "workshop/widgets/GlDrawing.h"

namespace NestingModule {

class GlNestingItemDrawing : public Tqn::GlDrawing {
public:
    // A GL texture name (0: none) and the map from the piece's plane coordinates to texture
    // coordinates.
    using Texture = DrawingModule::GlTexture;
    using TextureProvider = std::function<Texture()>;

    // The surface of a piece without a texture: a grey that stays apart from a white
    // background when lit head-on.
    static constexpr QRgb kPlainRgb = 0xFF969696u;
    // The surface under a texture: the view's ambient and head-on diffuse light add up to
    // about 1.4, which this brings back to the image's own colours instead of washing them out.
    static constexpr float kTexturedSurface = 0.72f;

    GlNestingItemDrawing(DrawingModule::SketchTriangulation triangulation, double thickness, TextureProvider texture);

    Tqn::BoundingBox3D bounds() const override;
    Tqn::BoundingBox3D litBounds() const override;
    // The first cap or wall the ray meets, in world coordinates.
    std::optional<Tqn::Point3D> intersect(const Tqn::GlRay& ray) const override;
    void draw() const override;

    const DrawingModule::SketchTriangulation& triangulation() const { return m_triangulation; }
    double thickness() const { return m_thickness; }

private:
    DrawingModule::SketchTriangulation m_triangulation;
    double m_thickness;
    TextureProvider m_texture;
};

} // namespace NestingModule
