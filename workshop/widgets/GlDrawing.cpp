/*
 * Holds the placement and default answers that drawings share, and implements a coloured box on
 * top of them. setTransform() stores the placement twice: litBounds() and intersect() work with
 * the transformation, while the float matrix is in the layout OpenGL expects. draw() issues
 * vertices in the box's own coordinates and does not apply the placement itself.
 */
#include "workshop/widgets/GlDrawing.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tqn {

GlDrawing::~GlDrawing() = default;

BoundingBox3D GlDrawing::litBounds() const
{
    return {};
}

int GlDrawing::isTransparent() const
{
    return 0;
}

std::optional<Point3D> GlDrawing::intersect(const GlRay&) const
{
    return std::nullopt;
}

// Both forms are written here together so that picking and drawing agree. The matrix is column by
// column: t.m03, row 0 of column 3, lands at index 0 + 4 * 3 = 12.
void GlDrawing::setTransform(const Transformation3D& t)
{
    m_transform = t;
    const double rows[3][4]
        = { { t.m00, t.m01, t.m02, t.m03 }, { t.m10, t.m11, t.m12, t.m13 }, { t.m20, t.m21, t.m22, t.m23 } };
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 3; ++i)
            m_matrix[static_cast<size_t>(i + 4 * j)] = static_cast<float>(rows[i][j]);
        m_matrix[static_cast<size_t>(3 + 4 * j)] = j == 3 ? 1.0f : 0.0f;
    }
}

GlBoxDrawing::GlBoxDrawing(const BoundingBox3D& box, uint32_t argb, bool lit)
    : m_box(box)
    , m_argb(argb)
    , m_lit(lit)
{
}

BoundingBox3D GlBoxDrawing::litBounds() const
{
    return m_box.transformed(transform());
}

int GlBoxDrawing::isTransparent() const
{
    // The top byte is the alpha: 255 is opaque, and 0x80FF0000 has 128 and is transparent.
    return (m_argb >> 24) < 255u ? 1 : 0;
}

// Moves the ray into box coordinates and narrows the stretch t0 to t1 that lies between each pair
// of faces. From z = 10 to z = -10 against a box from -1 to 1, the z pair gives 0.45 to 0.55, and
// t0 = 0.45 hits at z = 1.
std::optional<Point3D> GlBoxDrawing::intersect(const GlRay& ray) const
{
    const std::optional<Transformation3D> inverse = transform().tryInverse();
    if (!inverse || m_box.isEmpty())
        return std::nullopt;
    const Point3D a = inverse->apply(ray.nearPoint);
    const Point3D d = inverse->apply(ray.farPoint) - a;
    double t0 = 0.0, t1 = 1.0;
    const double origin[3] = { a.x, a.y, a.z };
    const double dir[3] = { d.x, d.y, d.z };
    const double lo[3] = { m_box.min.x, m_box.min.y, m_box.min.z };
    const double hi[3] = { m_box.max.x, m_box.max.y, m_box.max.z };
    for (int k = 0; k < 3; ++k) {
        // A ray parallel to this pair of faces would divide by zero. It misses if it starts
        // outside them; otherwise they set no limit.
        if (std::fabs(dir[k]) < std::numeric_limits<double>::min()) {
            if (origin[k] < lo[k] || origin[k] > hi[k])
                return std::nullopt;
            continue;
        }
        double s0 = (lo[k] - origin[k]) / dir[k];
        double s1 = (hi[k] - origin[k]) / dir[k];
        if (s0 > s1)
            std::swap(s0, s1);
        t0 = std::max(t0, s0);
        t1 = std::min(t1, s1);
        if (t0 > t1)
            return std::nullopt;
    }
    // t0 starts at 0, so a ray that begins inside the box hits at its near point.
    return transform().apply(a + d * t0);
}

void GlBoxDrawing::draw() const
{
    const Point3D& p = m_box.min;
    const Point3D& q = m_box.max;
    const Point3D c[8] = { { p.x, p.y, p.z }, { q.x, p.y, p.z }, { q.x, q.y, p.z }, { p.x, q.y, p.z },
        { p.x, p.y, q.z }, { q.x, p.y, q.z }, { q.x, q.y, q.z }, { p.x, q.y, q.z } };
    struct Face {
        int v[4];
        float n[3];
    };
    // Corners run counter-clockwise seen from outside, which agrees with the normals.
    static constexpr Face faces[6]
        = { { { 0, 3, 2, 1 }, { 0, 0, -1 } }, { { 4, 5, 6, 7 }, { 0, 0, 1 } }, { { 0, 1, 5, 4 }, { 0, -1, 0 } },
              { { 3, 7, 6, 2 }, { 0, 1, 0 } }, { { 0, 4, 7, 3 }, { -1, 0, 0 } }, { { 1, 2, 6, 5 }, { 1, 0, 0 } } };
    if (m_lit) {
        glEnable(GL_LIGHTING);
        // With lighting on, glColor has no effect on the material unless this is enabled.
        glEnable(GL_COLOR_MATERIAL);
        glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    }
    if (isTransparent() != 0) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    glColor4ub(static_cast<GLubyte>(m_argb >> 16), static_cast<GLubyte>(m_argb >> 8), static_cast<GLubyte>(m_argb),
        static_cast<GLubyte>(m_argb >> 24));
    glBegin(GL_QUADS);
    for (const Face& f : faces) {
        glNormal3fv(f.n);
        for (int i : f.v)
            glVertex3d(c[i].x, c[i].y, c[i].z);
    }
    glEnd();
    // Switched off whatever the state was before, so nothing enabled here carries over to the next
    // drawing.
    glDisable(GL_BLEND);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_LIGHTING);
}

bool GlDrawing::hasOverlay() const
{
    return false;
}

void GlDrawing::paintOverlay(QPainter&, const GlProjection&, int) const { }

} // namespace Tqn
