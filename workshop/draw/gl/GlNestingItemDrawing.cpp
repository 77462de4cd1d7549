#include "workshop/draw/gl/GlNestingItemDrawing.h"

#include <GL/gl.h>

#include <array>

#include "sketch/Space3D.h"
#include "workshop/draw/gl/GlDrawings.h"

namespace NestingModule {

namespace {

// The texture transform as a GL matrix (column order) for glTexCoord's x and y.
std::array<GLdouble, 16> textureMatrix(const QTransform& t)
{
    return { t.m11(), t.m12(), 0.0, t.m13(), t.m21(), t.m22(), 0.0, t.m23(), 0.0, 0.0, 1.0, 0.0, t.m31(), t.m32(), 0.0,
        t.m33() };
}

} // namespace

GlNestingItemDrawing::GlNestingItemDrawing(
    DrawingModule::SketchTriangulation triangulation, double thickness, TextureProvider texture)
    : m_triangulation(std::move(triangulation))
    , m_thickness(thickness)
    , m_texture(std::move(texture))
{
}

Tqn::BoundingBox3D GlNestingItemDrawing::bounds() const
{
    return m_triangulation.bounds;
}

Tqn::BoundingBox3D GlNestingItemDrawing::litBounds() const
{
    return m_triangulation.bounds.transformed(transform());
}

std::optional<Tqn::Point3D> GlNestingItemDrawing::intersect(const Tqn::GlRay& ray) const
{
    const std::optional<Tqn::Transformation3D> inverse = transform().tryInverse();
    if (!inverse)
        return std::nullopt;
    const Tqn::Line3D local { inverse->apply(ray.nearPoint), inverse->apply(ray.farPoint) };
    const std::optional<double> distance = m_triangulation.intersect(local);
    if (!distance)
        return std::nullopt;
    // Mapped back as a point, not as a distance along the world ray: the same for the rigid
    // placements of pieces, and still right under a scaled one.
    return transform().apply(Tqn::pointAlongSegment3D(local, *distance));
}

void GlNestingItemDrawing::draw() const
{
    if (m_triangulation.faces.empty())
        return;
    const Texture texture = m_texture ? m_texture() : Texture {};
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_LIGHTING_BIT | GL_POLYGON_BIT);
    glEnable(GL_LIGHTING);
    const QColor plainColour = QColor::fromRgba(kPlainRgb);
    const GLfloat grey[4] = { static_cast<GLfloat>(plainColour.redF()), static_cast<GLfloat>(plainColour.greenF()),
        static_cast<GLfloat>(plainColour.blueF()), 1.0f };
    const GLfloat under[4] = { kTexturedSurface, kTexturedSurface, kTexturedSurface, 1.0f };
    const GLfloat* material = texture.id != 0 ? under : grey;
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, material);
    if (texture.id != 0) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture.id);
        // The environment belongs to the texture unit, not to the texture: set it each time.
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        const std::array<GLdouble, 16> m = textureMatrix(texture.transform);
        glMatrixMode(GL_TEXTURE);
        glPushMatrix();
        glLoadMatrixd(m.data());
        glMatrixMode(GL_MODELVIEW);
    }
    DrawingModule::drawSlab(m_triangulation, m_thickness, texture.id != 0);
    if (texture.id != 0) {
        glMatrixMode(GL_TEXTURE);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
    }
    DrawingModule::drawSlabEdges(m_triangulation, m_thickness);
    glPopAttrib();
}

} // namespace NestingModule
