/*
 * Draws slabs, sketch lines and measurement data into a 3D view with fixed-function OpenGL.
 * Constructors turn the source data into float polylines, labels and boxes once, and the draw
 * methods replay them, so changed geometry needs a new drawing object. Highlight, colour and label
 * options are callbacks asked again while drawing, so a changed selection needs just a repaint.
 * The measurement drawings share one walk over the layers lying in the chosen plane. Heights are
 * text and are painted with QPainter after the GL pass. The draw methods need a current GL context
 * with the view's matrices already loaded.
 */
#include "workshop/draw/gl/GlDrawings.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <QtGui/QFont>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/geometry/Contour.h"
#include "base/geometry/Elem.h"
#include "base/geometry/ElemArc.h"
#include "base/text/ValueFormatter.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoint.h"
#include "measurement/MsrPoly.h"
#include "paint/SketchColours.h"
#include "sketch/ArcStepper.h"
#include "sketch/BaseConversions.h"
#include "sketch/Cutout.h"
#include "sketch/Sketch.h"
#include "sketch/SketchContour.h"
#include "workshop/widgets/OpenGlViewWidget.h"

namespace DrawingModule {

namespace {

using Tqn::Point2D;
using Tqn::Point3D;

// Compared with squared distances: points up to 0.001 apart count as one.
constexpr double kJoinToleranceSquared = 1e-6;
constexpr double kOpenEndRadiusPixels = 3.5;
// Goes with the step of pi / 5 used when the circle is drawn: ten steps make one full turn, so the
// two must change together.
constexpr int kOpenEndVertices = 10;
constexpr int kLengthType = 11;
// The slab edges: their lift off the faces as a share of the slab's diagonal, their grey, and
// the turn beyond which a corner gets an upright edge (the cosine of 20 degrees).
constexpr double kEdgeLift = 3e-3;
constexpr float kEdgeGrey = 0.25f;
constexpr float kEdgeWidth = 1.5f;
constexpr double kCornerCosine = 0.94;

// Lays a 2D box into the plane z = 0. An empty box stays empty instead of being built from corners
// it does not have.
Tqn::BoundingBox3D flatBox(const Tqn::BoundingBox2D& box)
{
    if (box.isEmpty())
        return {};
    return Tqn::BoundingBox3D::fromCorners({ box.xmin, box.ymin, 0.0 }, { box.xmax, box.ymax, 0.0 });
}

void setColour(const QColor& c)
{
    glColor4f(static_cast<GLfloat>(c.redF()), static_cast<GLfloat>(c.greenF()), static_cast<GLfloat>(c.blueF()),
        static_cast<GLfloat>(c.alphaF()));
}

// Hands the matrix over row by row, the fourth entry of each row being the translation, so the
// order of the arguments matters.
Tqn::Transformation3D fromTrf3(const Ulv::Trf3& t)
{
    return { t.m[0][0], t.m[0][1], t.m[0][2], t.m[0][3], t.m[1][0], t.m[1][1], t.m[1][2], t.m[1][3], t.m[2][0],
        t.m[2][1], t.m[2][2], t.m[2][3] };
}

Point3D toPoint(const Ulv::Vec3& v)
{
    return { v.x, v.y, v.z };
}

// The layers of a measurement that lie in the plane, with their map into plane coordinates.
template <class F> void forEachLayerInPlane(const TqnSD::MsrDataModel& model, const Tqn::Transformation3D& plane, F&& f)
{
    const Ulv::Trf3 planeTrf = Tqn::toTrf3(plane);
    const TqnSD::MsrLayerList& layers = model.layers();
    for (int32_t i = 0; i < layers.count(); ++i) {
        const TqnSD::MsrLayer& layer = layers[i];
        if (!layer.isSamePlane(planeTrf))
            continue;
        // The right-hand factor acts first: the inverse takes a point from the layer's own
        // coordinates to the model, then plane takes it into the coordinates of the plane. Callers
        // whose points are already in model coordinates ignore this map.
        f(layer, plane * fromTrf3(layer.planeTransformation()).inverse());
    }
}

// Layers can hold empty places, which are skipped here, so the callback gets a reference that is
// valid.
template <class F> void forEachPoly(const TqnSD::MsrLayer& layer, F&& f)
{
    for (int32_t k = 0; k < layer.count(); ++k) {
        if (const TqnSD::MsrPoly* poly = layer.polyAt(k))
            f(*poly);
    }
}

void drawPolylines2D(const std::vector<std::vector<float>>& lines)
{
    for (const auto& line : lines) {
        // Two floats are a single point, for which a line strip would show nothing.
        if (line.size() == 2) {
            glBegin(GL_POINTS);
            glVertex2f(line[0], line[1]);
            glEnd();
            continue;
        }
        glBegin(GL_LINE_STRIP);
        for (size_t i = 0; i + 1 < line.size(); i += 2)
            glVertex2f(line[i], line[i + 1]);
        glEnd();
    }
}

} // namespace

// Appends an arc to a line that already holds the arc's start, as both callers see to. The box
// grows by the arc's own bounding box too, because the chords between steps cut off its outermost
// parts.
void appendArcToPolyline(const Tqn::VariantCurve2D& arc, std::vector<float>& xy, Tqn::BoundingBox2D& box)
{
    Tqn::ArcStepper stepper = Tqn::ArcStepper::forTolerance(arc, kLineChordTolerance);
    for (int k = 0; k < stepper.count; ++k) {
        const Point2D p = stepper.next();
        xy.push_back(static_cast<float>(p.x));
        xy.push_back(static_cast<float>(p.y));
        box.extend(p);
    }
    // Taken from the arc itself rather than from the last step, so that stepping error cannot
    // leave a gap to the next curve.
    const Point2D end = arc.endPoint();
    xy.push_back(static_cast<float>(end.x));
    xy.push_back(static_cast<float>(end.y));
    box.extend(end);
    box.extend(arc.boundingBox());
}

// Draws two caps from the same triangles, then the walls. The walls carry their own heights and
// thickness places just the top cap, so it must be the thickness the solid was built with. Face
// culling is left enabled on return, and the caller has to restore it, as the solid's draw() does
// with its attribute push.
void drawSlab(const SketchTriangulation& solid, double thickness, bool textureCoordinates)
{
    glNormal3f(0.0f, 0.0f, 1.0f);
    glEnable(GL_CULL_FACE);
    // The bottom cap has the same winding as the top one, so from below its back faces are what
    // one sees. Culling front faces here keeps it visible from below and hides it from above.
    glCullFace(GL_FRONT);
    auto cap = [&](double z) {
        glBegin(GL_TRIANGLES);
        for (const auto& f : solid.faces) {
            for (const Point2D& p : f) {
                if (textureCoordinates)
                    glTexCoord2d(p.x, p.y);
                glVertex3d(p.x, p.y, z);
            }
        }
        glEnd();
    };
    cap(0.0);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls the top cap slightly towards the viewer in depth, so that it wins against surfaces
    // lying in the same plane.
    glPolygonOffset(-1.0f, -1.0f);
    glCullFace(GL_BACK);
    cap(thickness);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBegin(GL_TRIANGLES);
    // Walls and normals are matched by index; a wall without a normal is left out.
    for (size_t i = 0; i < solid.walls.size() && i < solid.wallNormals.size(); ++i) {
        const Point2D n = solid.wallNormals[i];
        // One normal serves the whole wall, which gives flat shading. For n = (0, -1), a wall
        // running along x, the texture coordinates below come out as x along the wall and z up it.
        glNormal3d(n.x, n.y, 0.0);
        for (const Point3D& p : solid.walls[i]) {
            // The wall's direction is the normal turned back by a quarter.
            if (textureCoordinates)
                glTexCoord2d(-n.y * p.x + n.x * p.y, p.z);
            glVertex3d(p.x, p.y, p.z);
        }
    }
    glEnd();
}

// Draws the outlines at the top and the bottom of the slab, and upright edges at its sharp
// corners. A slab without thickness gets the outlines but no uprights.
void drawSlabEdges(const SketchTriangulation& solid, double thickness)
{
    if (solid.outlines.empty())
        return;
    // The box from 0, 0 to 300, 400 without thickness has a diagonal of 500 and so a lift of 1.5.
    // Very small slabs are treated as having a diagonal of 1, which keeps the lift at 0.003 or
    // more.
    const double diagonal = (solid.bounds.max - solid.bounds.min).length();
    // Lifted off the faces they lie on by a few thousandths of the slab's size, so that the depth
    // test keeps them in front of their own faces and behind everything nearer.
    const double lift = std::max(diagonal, 1.0) * kEdgeLift;
    const double top = std::max(thickness, 0.0) + lift;
    const double bottom = -lift;
    // Covers the enables, the current colour and the line width, which are all the states changed
    // below, so the matching pop leaves nothing behind for the next drawing.
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glLineWidth(kEdgeWidth);
    glColor3f(kEdgeGrey, kEdgeGrey, kEdgeGrey);
    for (const std::vector<Point2D>& ring : solid.outlines) {
        for (const double z : { top, bottom }) {
            glBegin(GL_LINE_STRIP);
            for (const Point2D& p : ring)
                glVertex3d(p.x, p.y, z);
            glEnd();
        }
    }
    if (thickness > 0.0) {
        glBegin(GL_LINES);
        for (const std::vector<Point2D>& ring : solid.outlines) {
            // A closed ring repeats its first point: the corner there joins its last step.
            const size_t n = ring.size() >= 2 ? ring.size() - 1 : 0;
            // Unit direction from point i to the next one. Repeated points give a zero vector,
            // whose dot product of 0 passes as a sharp corner instead of causing a division by
            // zero.
            const auto step = [&ring](size_t i) {
                const Point2D d = ring[i + 1] - ring[i];
                const double length = d.length();
                return length > 0.0 ? d * (1.0 / length) : Point2D {};
            };
            for (size_t i = 0; i < n; ++i) {
                // The corner at the first point takes the last step as its incoming one: a square
                // stored as five points has n = 4, so corner 0 uses steps 3 and 0.
                const Point2D in = step(i == 0 ? n - 1 : i - 1);
                const Point2D out = step(i);
                // Keeps the uprights off smooth stretches: chords of an arc turning by 5 degrees
                // have a cosine of 0.996 and are skipped, while a right angle has 0 and gets its
                // edge.
                if (Tqn::dot(in, out) > kCornerCosine)
                    continue;
                // Pushed outward off both walls, along the sum of their outward normals.
                Point2D outward { in.y + out.y, -in.x - out.x };
                const double length = outward.length();
                outward = length > 0.0 ? outward * (lift / length) : Point2D {};
                const Point2D p = ring[i] + outward;
                glVertex3d(p.x, p.y, bottom);
                glVertex3d(p.x, p.y, top);
            }
        }
        glEnd();
    }
    glPopAttrib();
}

// --- solid ---------------------------------------------------------------------------------

GlSketchSolidDrawing::GlSketchSolidDrawing(SketchTriangulation solid, double thickness, ColorFunction colorFunction)
    : m_color(std::move(colorFunction))
    , m_thickness(thickness)
    , m_solid(std::move(solid))
{
}

// In the solid's own coordinates; litBounds() gives the same box after the drawing's
// transformation.
Tqn::BoundingBox3D GlSketchSolidDrawing::bounds() const
{
    return m_solid.bounds;
}

Tqn::BoundingBox3D GlSketchSolidDrawing::litBounds() const
{
    return m_solid.bounds.transformed(transform());
}

// Asked of the colour callback on each call, so the answer follows a changed colour without a new
// drawing.
int GlSketchSolidDrawing::isTransparent() const
{
    return m_color().alpha() < 255 ? 1 : 0;
}

void GlSketchSolidDrawing::draw() const
{
    const QColor c = m_color();
    if (m_solid.faces.empty() || c.alpha() == 0)
        return;
    // Restores the lighting, blending and culling switches at the end. The depth mask and the
    // colour mask are not part of this group, which is why they are set back by hand below.
    glPushAttrib(GL_ENABLE_BIT);
    glEnable(GL_LIGHTING);
    const bool blend = c.alpha() < 255;
    if (blend) {
        // A translucent slab is still tested against the depth buffer but does not write to it, so
        // it cannot hide what is drawn behind it later.
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // The view's picture is composed as premultiplied: a blended alpha below one under
        // full colours would wrap them into their complements. The scene stays opaque.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    }
    const GLfloat material[4] = { static_cast<GLfloat>(c.redF()), static_cast<GLfloat>(c.greenF()),
        static_cast<GLfloat>(c.blueF()), static_cast<GLfloat>(c.alphaF()) };
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, material);
    drawSlab(m_solid, m_thickness, false);
    if (blend) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
    }
    glPopAttrib();
}

// --- sketch lines --------------------------------------------------------------------------

GlSketchDrawing::GlSketchDrawing(
    std::shared_ptr<const Tqn::Sketch> sketch, HighlightFunction isHighlighted, DirectionFunction screenDirection)
    : m_sketch(std::move(sketch))
    , m_isHighlighted(std::move(isHighlighted))
    , m_screenDirection(std::move(screenDirection))
{
    // Without a sketch the drawing stays empty, and draw() and intersect() then have nothing to
    // do.
    if (!m_sketch)
        return;
    for (const auto& contour : m_sketch->contours) {
        if (contour)
            addContour(*contour, nullptr);
    }
    for (const auto& cutout : m_sketch->cutouts) {
        if (!cutout || !cutout->contours)
            continue;
        // Cutout contours are stored in the cutout's own coordinates and are placed into the
        // sketch as they are added.
        for (const Tqn::SketchContour& contour : *cutout->contours)
            addContour(contour, &cutout->transformation);
    }
}

// Chains the curves into polylines, starting a new one where colour or width changes. Two black
// curves followed by a red one give two polylines, the second beginning at the red curve's start,
// so that the line shows no gap. A contour without curves adds nothing.
void GlSketchDrawing::addContour(const Tqn::SketchContour& contour, const Tqn::Transformation2D* placement)
{
    const auto& curves = contour.curve().curves();
    if (curves.empty())
        return;
    auto place = [&](const Tqn::VariantCurve2D& c) { return placement ? c.transformedArc(*placement) : c; };
    bool first = true;
    for (size_t i = 0; i < curves.size(); ++i) {
        const Tqn::VariantCurve2D c = place(curves[i]);
        // A curve with no display info, or a null one, is drawn black and one wide.
        const auto& info = i < contour.displayInfos().size() ? contour.displayInfos()[i] : nullptr;
        const QColor colour = info ? QColor::fromRgba(info->color) : QColor(Qt::black);
        const float width = info ? static_cast<float>(info->lineWidth) : 1.0f;
        if (first || m_polylines.back().color != colour || std::fabs(m_polylines.back().width - width) > 0.0f) {
            Polyline line;
            line.color = colour;
            line.width = width;
            line.xy = { static_cast<float>(c.start.x), static_cast<float>(c.start.y) };
            m_box.extend(c.start);
            m_polylines.push_back(std::move(line));
            first = false;
        }
        Polyline& line = m_polylines.back();
        if (c.isArc()) {
            appendArcToPolyline(c, line.xy, m_box);
        }
        else {
            const Point2D end = c.endPoint();
            // A curve shorter than the tolerance adds no second point. If it stands alone, its
            // polyline keeps one point, which draw() shows as a dot.
            if (Tqn::distanceSquared(end, c.start) > kJoinToleranceSquared) {
                line.xy.push_back(static_cast<float>(end.x));
                line.xy.push_back(static_cast<float>(end.y));
                m_box.extend(end);
            }
        }
    }
    // Both ends of an unclosed contour are remembered, placed like its curves, for the red circles
    // in draw().
    if (!contour.curve().isClosed()) {
        m_openEnds.push_back(place(curves.front()).start);
        m_openEnds.push_back(place(curves.back()).endPoint());
    }
}

Tqn::BoundingBox3D GlSketchDrawing::bounds() const
{
    return flatBox(m_box);
}

// Finds the point on the sketch's curves nearest to where the ray meets the sketch plane, and
// returns it in the coordinates the ray is given in. There is no distance limit: a hit far from
// the curves still yields their nearest point, so the caller has to judge how close it is.
std::optional<Point3D> GlSketchDrawing::intersect(const Tqn::GlRay& ray) const
{
    if (m_polylines.empty() || !m_sketch)
        return std::nullopt;
    const Tqn::Transformation3D& t = transform();
    // The third column of the transformation is the sketch's z axis and the fourth its origin;
    // together they give the plane in the form normal and distance.
    const Point3D normal = Tqn::normalized(Point3D { t.m02, t.m12, t.m22 });
    const Tqn::Plane3D plane { normal, Tqn::dot(normal, Point3D { t.m03, t.m13, t.m23 }) };
    std::vector<double> stations;
    const Tqn::Line3D line { ray.nearPoint, ray.farPoint };
    // True means the ray lies in the plane: no single point to take.
    if (Tqn::intersectLinePlane(line, plane, stations) || stations.empty())
        return std::nullopt;
    const Point3D hit = Tqn::pointAlongSegment3D(line, stations.front());
    // A transformation that cannot be inverted, such as one that flattens the sketch to a line,
    // gives no hit.
    const std::optional<Tqn::Transformation3D> inverse = t.tryInverse();
    if (!inverse)
        return std::nullopt;
    const Point3D local = inverse->apply(hit);
    const Point2D p { local.x, local.y };
    std::optional<Point2D> best;
    double bestDistance = 0.0;
    auto consider = [&](const Tqn::CompositeCurve2D& chain, const Tqn::Transformation2D* placement) {
        if (chain.isEmpty())
            return;
        Point2D q = p;
        if (placement) {
            const auto back = placement->tryInverse();
            if (!back)
                return;
            // The search runs in the cutout's own coordinates, and the point found is placed back
            // before distances are compared, so that cutouts and outer contours are measured in
            // the same units.
            q = back->apply(p);
        }
        // Start of the chain, used as the answer when the chain is too short to have a usable
        // station or the station is not finite.
        Point2D found = chain.curve(0).start;
        if (chain.totalLength() > 0.001) {
            const double station = chain.stationOf(q);
            if (std::isfinite(station)) {
                size_t i = 0;
                const auto& ends = chain.stations();
                // Finds the curve holding the station. With ends at 100 and 150, station 120
                // passes the first and stops at the second; the remainder is counted from that
                // curve's start. A station exactly on a joint stays with the earlier curve, and
                // one past the end stays with the last.
                while (i + 1 < ends.size() && ends[i] < station)
                    ++i;
                const Tqn::VariantCurve2D& c = chain.curve(i);
                const double along = station - chain.startStation(i);
                found
                    = along <= 0.0 ? c.start : (c.isArc() ? c.pointAtLength(along) : Tqn::pointAlongSegment(c, along));
            }
        }
        if (placement)
            found = placement->apply(found);
        const double d = Tqn::distanceSquared(found, p);
        if (!best || d < bestDistance) {
            best = found;
            bestDistance = d;
        }
    };
    for (const auto& contour : m_sketch->contours) {
        if (contour)
            consider(contour->curve(), nullptr);
    }
    for (const auto& cutout : m_sketch->cutouts) {
        if (!cutout || !cutout->contours)
            continue;
        for (const Tqn::SketchContour& contour : *cutout->contours)
            consider(contour.curve(), &cutout->transformation);
    }
    if (!best)
        return std::nullopt;
    return t.apply({ best->x, best->y, 0.0 });
}

void GlSketchDrawing::draw() const
{
    const bool highlighted = m_isHighlighted();
    // One colour serves all lines when highlighted, so it is set once here and the lines' own
    // colours are skipped.
    if (highlighted)
        setColour(QColor::fromRgba(Tqn::kSelectedColor));
    glPointSize(3.0f);
    for (const Polyline& line : m_polylines) {
        if (!highlighted)
            setColour(line.color);
        glLineWidth(line.width);
        if (line.xy.size() == 2) {
            glBegin(GL_POINTS);
            glVertex3f(line.xy[0], line.xy[1], 0.0f);
            glEnd();
            continue;
        }
        glBegin(GL_LINE_STRIP);
        for (size_t i = 0; i + 1 < line.xy.size(); i += 2)
            glVertex3f(line.xy[i], line.xy[i + 1], 0.0f);
        glEnd();
    }
    if (m_openEnds.empty())
        return;
    glPushAttrib(GL_DEPTH_BUFFER_BIT);
    // Lets the end marks show through anything in front of them. The pushed depth state brings
    // back the normal test afterwards.
    glDepthFunc(GL_ALWAYS);
    glLineWidth(1.0f);
    glColor3f(1.0f, 0.0f, 0.0f);
    const auto inverse = transform().tryInverse();
    // The direction is turned into the sketch's own coordinates because the modelview matrix used
    // below places the sketch.
    const Point3D direction = inverse ? inverse->applyVector(m_screenDirection()) : m_screenDirection();
    GLint viewport[4];
    GLdouble modelview[16];
    GLdouble projection[16];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    for (const Point2D& end : m_openEnds) {
        GLdouble ax = 0, ay = 0, az = 0, bx = 0, by = 0, bz = 0;
        // Projects the end and a point one unit along the direction. Their distance on screen
        // tells how many pixels a unit takes up there, so the circles keep their size when
        // zooming.
        if (gluProject(end.x, end.y, 0.0, modelview, projection, viewport, &ax, &ay, &az) != GL_TRUE
            || gluProject(end.x + direction.x, end.y + direction.y, direction.z, modelview, projection, viewport, &bx,
                   &by, &bz)
                != GL_TRUE)
            continue;
        const double s = std::hypot(bx - ax, by - ay);
        // Written as a negation so that NaN is caught as well; zero means the direction points
        // straight along the line of sight.
        if (!(s > 0.0) || !std::isfinite(s))
            continue;
        // With half a pixel to the unit, the radius of 3.5 pixels becomes 7 units.
        const double r = kOpenEndRadiusPixels / s;
        glBegin(GL_LINE_LOOP);
        for (int k = 0; k < kOpenEndVertices; ++k) {
            const double a = k * std::numbers::pi / 5.0;
            glVertex3d(end.x + r * std::cos(a), end.y + r * std::sin(a), 0.0);
        }
        glEnd();
    }
    glPopAttrib();
}

// --- measurement contours ------------------------------------------------------------------

GlMeasurementContourDrawing::GlMeasurementContourDrawing(
    const TqnSD::MsrDataModel& measurement, const Tqn::Transformation3D& plane, HighlightFunction isHighlighted)
    : m_isHighlighted(std::move(isHighlighted))
{
    std::optional<Point2D> previousEnd;
    forEachLayerInPlane(measurement, plane, [&](const TqnSD::MsrLayer& layer, const Tqn::Transformation3D& m) {
        auto map = [&m](const Point3D& p) {
            // The height is dropped after mapping: the contour is drawn flat in the plane.
            const Point3D q = m.apply(p);
            return Point2D { q.x, q.y };
        };
        forEachPoly(layer, [&](const TqnSD::MsrPoly& poly) {
            const Ulv::Contour* contour = poly.contour();
            if (!contour)
                return;
            for (auto it = const_cast<Ulv::Contour*>(contour)->elements().begin(); !it.atEnd(); it.next()) {
                const Ulv::Elem* e = (*it).get();
                if (!e)
                    continue;
                const Point3D s3 = toPoint(e->getStartPnt());
                const Point3D e3 = toPoint(e->getEndPnt());
                const Point2D start = map(s3);
                const bool joins = previousEnd && !m_polylines.empty()
                    && Tqn::distanceSquared(Point2D { s3.x, s3.y }, *previousEnd) <= kJoinToleranceSquared;
                if (!joins) {
                    m_polylines.push_back({ static_cast<float>(start.x), static_cast<float>(start.y) });
                    m_box.extend(start);
                }
                std::vector<float>& line = m_polylines.back();
                if (e->isLine()) {
                    // A line shorter than the tolerance adds no point, as its start is already in
                    // the polyline.
                    if (Tqn::distanceSquared(s3, e3) > kJoinToleranceSquared) {
                        const Point2D end = map(e3);
                        line.push_back(static_cast<float>(end.x));
                        line.push_back(static_cast<float>(end.y));
                        m_box.extend(end);
                    }
                }
                else if (e->isArc() || e->isCircle()) {
                    Ulv::Vec2 c;
                    bool ccw = true;
                    if (const auto* arc = dynamic_cast<const Ulv::Elem_Arc*>(e)) {
                        c = arc->centre();
                        ccw = arc->isCcw();
                    }
                    else if (const auto* circle = dynamic_cast<const Ulv::Elem_Circle*>(e)) {
                        c = circle->centre();
                    }
                    const Point2D centre = map({ c.x, c.y, 0.0 });
                    // A circle is one full counterclockwise turn. For arcs the amount comes from
                    // the sweep and the sign from the direction flag, so a clockwise quarter
                    // becomes -pi / 2.
                    double sweep = e->isCircle() ? 2.0 * std::numbers::pi : std::fabs(e->getSweep());
                    if (e->isArc() && !ccw)
                        sweep = -sweep;
                    appendArcToPolyline(Tqn::VariantCurve2D::arc(start, centre, sweep), line, m_box);
                }
                previousEnd = Point2D { e3.x, e3.y };
            }
        });
    });
}

Tqn::BoundingBox3D GlMeasurementContourDrawing::bounds() const
{
    return flatBox(m_box);
}

void GlMeasurementContourDrawing::draw() const
{
    setColour(QColor::fromRgba(m_isHighlighted() ? Tqn::kSelectedColor : Tqn::kMeasuredContourColor));
    glLineWidth(1.0f);
    glPointSize(3.0f);
    glPushAttrib(GL_ENABLE_BIT);
    // The bits of the pattern alternate, which with factor 1 gives one pixel on and one off. The
    // pop restores the stipple switch but not the pattern, colour or width, so other drawings have
    // to set their own.
    glLineStipple(1, 0xAAAA);
    glEnable(GL_LINE_STIPPLE);
    drawPolylines2D(m_polylines);
    glPopAttrib();
}

// --- raw points ----------------------------------------------------------------------------

GlMeasurementRawDrawing::GlMeasurementRawDrawing(
    const TqnSD::MsrDataModel& measurement, const Tqn::Transformation3D& plane, HighlightFunction isHighlighted)
    : m_isHighlighted(std::move(isHighlighted))
{
    // Raw points are kept in model coordinates with their height, three floats to a point, so the
    // layer's map is not used and the box is not flat.
    forEachLayerInPlane(measurement, plane, [&](const TqnSD::MsrLayer& layer, const Tqn::Transformation3D&) {
        forEachPoly(layer, [&](const TqnSD::MsrPoly& poly) {
            if (poly.count() < 1)
                return;
            std::vector<float> line;
            line.reserve(static_cast<size_t>(poly.count()) * 3);
            for (int32_t i = 0; i < poly.count(); ++i) {
                const Point3D p = toPoint(poly[i].rawPoint());
                line.push_back(static_cast<float>(p.x));
                line.push_back(static_cast<float>(p.y));
                line.push_back(static_cast<float>(p.z));
                m_box.extend(p);
            }
            m_polylines.push_back(std::move(line));
        });
    });
}

Tqn::BoundingBox3D GlMeasurementRawDrawing::bounds() const
{
    return m_box;
}

void GlMeasurementRawDrawing::draw() const
{
    setColour(QColor::fromRgba(m_isHighlighted() ? Tqn::kSelectedColor : Tqn::kMeasuredPointColor));
    glLineWidth(1.0f);
    glPointSize(3.0f);
    glPushAttrib(GL_ENABLE_BIT);
    glLineStipple(1, 0xAAAA);
    glEnable(GL_LINE_STIPPLE);
    for (const auto& line : m_polylines) {
        // Three floats are a single point and are drawn as a dot.
        glBegin(line.size() == 3 ? GL_POINTS : GL_LINE_STRIP);
        for (size_t i = 0; i + 2 < line.size(); i += 3)
            glVertex3f(line[i], line[i + 1], line[i + 2]);
        glEnd();
    }
    glPopAttrib();
}

// --- heights -------------------------------------------------------------------------------

GlMeasurementZValuesDrawing::GlMeasurementZValuesDrawing(Tqn::OpenGlViewWidget* glWidget,
    const TqnSD::MsrDataModel& measurement, const Tqn::Transformation3D& plane, OptionFunction drawOption)
    : m_widget(glWidget)
    , m_drawOption(std::move(drawOption))
{
    // The plane maps model to plane coordinates, so its inverse gives the plane's origin and
    // normal in the model, where the raw points lie.
    const Tqn::Transformation3D planeToModel = plane.inverse();
    const Point3D origin = planeToModel.apply({ 0.0, 0.0, 0.0 });
    const Point3D normal = Tqn::normalized(planeToModel.applyVector({ 0.0, 0.0, 1.0 }));
    const double d = Tqn::dot(normal, origin);
    // The texts are made here with the formatter current at this moment; a later change of units
    // shows only in a new drawing.
    const Tqn::ValueFormatter formatter = Tqn::ValueFormatter::current();
    bool firstObject = true;
    forEachLayerInPlane(measurement, plane, [&](const TqnSD::MsrLayer& layer, const Tqn::Transformation3D&) {
        for (int32_t k = 0; k < layer.count(); ++k) {
            // The first object goes alone into group 0 and the rest into group 1, so showing one
            // group labels just the first object and showing two labels them all. An empty place
            // counts as the first object too, since the flag is cleared before the null test.
            LabelGroup& group = m_groups[firstObject ? 0 : 1];
            firstObject = false;
            const TqnSD::MsrPoly* poly = layer.polyAt(k);
            if (!poly)
                continue;
            for (int32_t i = 0; i < poly->count(); ++i) {
                const Point3D p = toPoint((*poly)[i].rawPoint());
                // Signed distance from the plane along its normal: with a level plane at height 10
                // facing up, a point at 12.5 is labelled 2.5 and one at 9 is labelled -1.
                const double height = Tqn::dot(normal, p) - d;
                group.labels.push_back(
                    { p, Tqn::formatValueText(kLengthType, Tqn::Value::fromDecimal(height), false, formatter) });
                group.box.extend(p);
            }
        }
    });
}

// Uses the option's number as the count of groups to show, held to 0 to 2 so that it cannot index
// past the two groups.
int GlMeasurementZValuesDrawing::groupCount() const
{
    return std::clamp(static_cast<int>(m_drawOption()), 0, 2);
}

// Covers the groups now shown, so the box changes with the option and is empty when the labels are
// off.
Tqn::BoundingBox3D GlMeasurementZValuesDrawing::bounds() const
{
    Tqn::BoundingBox3D box;
    const int n = groupCount();
    for (int i = 0; i < n; ++i) {
        if (!m_groups[static_cast<size_t>(i)].box.isEmpty())
            box.extend(m_groups[static_cast<size_t>(i)].box);
    }
    return box;
}

// The labels are text: they are painted over the GL pass (paintOverlay).
void GlMeasurementZValuesDrawing::draw() const { }

bool GlMeasurementZValuesDrawing::hasOverlay() const
{
    return groupCount() > 0;
}

// Places each label at the projected position of its point. The text is not depth tested, so
// labels of points behind a solid are painted as well.
void GlMeasurementZValuesDrawing::paintOverlay(
    QPainter& painter, const Tqn::GlProjection& projection, int viewHeight) const
{
    const int n = groupCount();
    painter.setPen(QColor(0, 0, 255));
    // The drawing also works without a view widget, falling back to the application's font.
    painter.setFont(m_widget ? m_widget->font() : QApplication::font());
    for (int g = 0; g < n; ++g) {
        for (const ZValueLabel& label : m_groups[static_cast<size_t>(g)].labels) {
            const std::optional<Point3D> w = projection.project(transform().apply(label.position));
            // Depths outside 0 to 1 lie in front of the near plane or beyond the far plane, where
            // the view shows nothing.
            if (!w || w->z < 0.0 || w->z > 1.0)
                continue;
            // The projection counts y upward and the painter downward: in a view 600 high, y = 100
            // is painted at 500.
            painter.drawText(QPointF(w->x, viewHeight - w->y), label.text);
        }
    }
}

} // namespace DrawingModule
