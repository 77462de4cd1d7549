/*
 * Converts a measurement into DXF in two passes. collect() first turns the model into named layers
 * of simple entities, already in output units or carrying a transformation that leads there, and
 * keepLayer() gives each layer a unique name and widens the drawing's bounds. write() then sends
 * the layers to a DxfWriter3D. The split is needed because the extents, the handle seed and the
 * layer table must be known before the first entity is written. It also lets write() answer that
 * there is nothing to export before it touches the output.
 */
#include "formats/MsrDxfExport.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <set>

#include <QtCore/QString>

#include "base/Exceptions.h"
#include "base/geometry/Contour.h"
#include "base/geometry/ElemArc.h"
#include "formats/DxfColors.h"
#include "formats/MsrDxfConversions.h"
#include "measurement/Leap.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrDim.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoint.h"
#include "measurement/MsrPoly.h"

namespace Tqn {

namespace {

// Marks a colour that was never chosen. It has to be compared as a whole, before rgb() removes the
// top byte, because afterwards it would look like the ordinary colour 0x010101.
constexpr uint32_t kUnsetColour = 0x80010101u;
// Longest chord step of a helix piece.
constexpr double kHelixStep = std::numbers::pi / 36.0;
// Elements closer than this join into one polyline run.
constexpr double kJoinTolerance = 1e-4;
// Millimetres per unit of the level symbol's outline and the axes' length.
constexpr double kLevelSymbolUnit = 5.0;
// In millimetres; collect() multiplies it by the output scale, so the axes keep their real length
// in an inch drawing.
constexpr double kAxisLength = 100.0;

// These are DXF colour indices, not RGB values. The index 256, used for many entities below, means
// that the entity takes the colour of its layer.
constexpr int kBlue = 5;
constexpr int kCyan = 4;
constexpr int kMagenta = 6;
constexpr int kRed = 1;
constexpr int kGreen = 3;

bool isSet(uint32_t colour)
{
    return colour != kUnsetColour;
}
uint32_t rgb(uint32_t colour)
{
    return colour & 0xFFFFFFu;
}

// Sets the diagonal only. It is composed in front of a plane's transformation, so that the
// translation is scaled together with the axes.
DxfTransform scaling(double s)
{
    DxfTransform t;
    t.m[0][0] = t.m[1][1] = t.m[2][2] = s;
    return t;
}

// The inverse of a layer's plane transformation: plane coordinates back into
// the measurement's. Nothing for a singular (or derivative) transformation.
bool planeToModel(const Ulv::Trf3& plane, Ulv::Trf3& out)
{
    // A false answer and the caught exception mean the same to the caller, which must not use out
    // in either case.
    try {
        return plane.invert(out);
    }
    catch (const Ulv::OperationNotSupportedException&) {
        return false;
    }
}

// Visits the elements of a contour in list order; empty slots are skipped.
template <class F> void forEachElement(const Ulv::Contour& contour, F visit)
{
    // The list is circular, so there is no null at its end. The loop visits the head first and
    // stops on coming back to it, which is why it tests at the bottom.
    const auto* head = contour.elements().head();
    if (!head)
        return;
    const auto* node = head;
    do {
        if (node->value)
            visit(*node->value);
        node = node->next;
    } while (node != head);
}

std::string utf8(const char16_t* text)
{
    return text ? QString::fromUtf16(text).toStdString() : std::string();
}

std::string layerBaseName(const TqnSD::MsrLayer& layer, int32_t index)
{
    std::string name = utf8(layer.objectName());
    // The number in the substitute name counts from one, so an unnamed layer at index 0 becomes
    // "Layer1".
    if (name.empty())
        name = "Layer" + std::to_string(index + 1);
    return name;
}

MsrDxfExport::Entity lineEntity(const DxfVec3& a, const DxfVec3& b, int colour)
{
    MsrDxfExport::Entity e;
    e.kind = MsrDxfExport::Entity::Line;
    e.a = a;
    e.b = b;
    e.colour = colour;
    return e;
}

MsrDxfExport::Entity pointEntity(const DxfVec3& p, int colour = 256)
{
    MsrDxfExport::Entity e;
    e.kind = MsrDxfExport::Entity::Point;
    e.a = p;
    e.colour = colour;
    return e;
}

} // namespace

// Measurement coordinates are in millimetres and m_scale takes them to output units: 254 mm stay
// 254 in a millimetre drawing and become 10 in an inch drawing.
MsrDxfExport::MsrDxfExport(
    const TqnSD::MsrDataModel& model, const MsrDxfExportOptions& options, const SketchExportEnvironment& environment)
    : m_model(model)
    , m_options(options)
    , m_env(environment)
    , m_scale(environment.unitMm ? 1.0 : 1.0 / 25.4)
{
}

// Layers without entities are dropped, so options that select nothing leave no empty layers
// behind. Every layer has to enter m_layers through here, since this is where names are made
// unique and bounds are collected.
void MsrDxfExport::keepLayer(Layer&& layer)
{
    if (layer.entities.empty())
        return;
    std::set<std::string> taken;
    for (const Layer& l : m_layers)
        taken.insert(QString::fromStdString(l.name).toLower().toStdString());
    // Names are compared after the conversion to a DXF layer name and without regard to case,
    // because two different names may become equal on the way. If "Wall" is taken, a second layer
    // "wall" becomes "wall_2" and a third "wall_3".
    const QString base = dxfLayerName(QString::fromStdString(layer.name));
    QString name = base;
    for (int n = 2; taken.count(name.toLower().toStdString()) != 0; ++n)
        name = base + QLatin1Char('_') + QString::number(n);
    layer.name = name.toStdString();
    for (const Entity& e : layer.entities)
        addBounds(e);
    m_layers.push_back(std::move(layer));
}

void MsrDxfExport::addBounds(const Entity& e)
{
    auto add = [this](const DxfVec3& p) {
        // A point with an infinite or undefined coordinate is ignored, so that one damaged value
        // cannot spoil the extents of the whole drawing.
        if (!isFinite(p))
            return;
        if (!m_hasBounds) {
            m_min = m_max = p;
            m_hasBounds = true;
            return;
        }
        m_min = { std::min(m_min.x, p.x), std::min(m_min.y, p.y), std::min(m_min.z, p.z) };
        m_max = { std::max(m_max.x, p.x), std::max(m_max.y, p.y), std::max(m_max.z, p.z) };
    };
    switch (e.kind) {
    case Entity::Line:
        add(e.a);
        add(e.b);
        break;
    case Entity::Point:
        add(e.a);
        break;
    case Entity::Text:
        add(e.a);
        add(e.b);
        break;
    case Entity::Arc:
    case Entity::Circle: {
        // The box of the whole circle: along each axis the radius times the
        // length of that row of the plane's two axes.
        const DxfVec3 c = e.m.map(e.centre);
        const DxfVec3 u = e.m.column(0), v = e.m.column(1);
        const DxfVec3 half { e.radius * std::hypot(u.x, v.x), e.radius * std::hypot(u.y, v.y),
            e.radius * std::hypot(u.z, v.z) };
        add(c - half);
        add(c + half);
        break;
    }
    case Entity::Polyline:
        for (const DxfChainCurve& c : e.chain) {
            // Chain points carry no z because collectContours() admits only pieces that lie at
            // height zero of the output.
            add({ c.start.x, c.start.y, 0.0 });
            add({ c.end.x, c.end.y, 0.0 });
            const double dx = c.end.x - c.start.x, dy = c.end.y - c.start.y;
            const double chord = std::hypot(dx, dy);
            const double half = c.sweep / 2.0;
            // Straight pieces have a sweep of zero, and their two ends already give the bounds.
            // The negated comparisons also reject undefined values, which would pass a plain test
            // for zero.
            if (!(chord > 0.0) || !(std::fabs(std::sin(half)) > 0.0))
                continue;
            // The whole circle of the arc: its centre lies on the chord's
            // perpendicular bisector, to the left for a counter-clockwise arc.
            const double r = chord / (2.0 * std::fabs(std::sin(half)));
            const double h = chord / 2.0 / std::tan(half);
            // For a chord from (0,0) to (2,0) with a sweep of a quarter turn, r is 1.414 and h is
            // 1, which puts the centre at (1,1). A clockwise sweep makes the tangent, and with it
            // h, negative, so the centre moves to the other side of the chord.
            const DxfVec3 centre { (c.start.x + c.end.x) / 2.0 - dy / chord * h,
                (c.start.y + c.end.y) / 2.0 + dx / chord * h, 0.0 };
            add(centre - DxfVec3 { r, r, 0.0 });
            add(centre + DxfVec3 { r, r, 0.0 });
        }
        break;
    }
}

void MsrDxfExport::collectContours(Layer& out, const TqnSD::MsrLayer& layer, const TqnSD::MsrPoly& poly,
    uint32_t layerRgb, const DxfTransform& toModel)
{
    const Ulv::Contour* contour = poly.contour();
    if (!contour)
        return;
    // Takes plane coordinates of the contour to output coordinates: first back into the
    // measurement, then into output units.
    const DxfTransform m = DxfTransform::compose(scaling(m_scale), toModel);
    // A colour is looked for on the element, then on the polygon, then on the layer, and black is
    // the last resort.
    uint32_t polyColour = poly.color();
    if (!isSet(polyColour))
        polyColour = isSet(layer.color()) ? layer.color() : 0u;
    auto colourOf = [&](const Ulv::Elem& e) {
        const uint32_t c = static_cast<uint32_t>(e.color());
        const uint32_t r = rgb(isSet(c) ? c : polyColour);
        // An element in the layer's own colour is written as "by layer", so it follows when the
        // layer is recoloured later. Other colours are converted to a colour index.
        return r == layerRgb ? 256 : rgbToAci(r);
    };

    // 2D polylines only where the plane maps onto the XY plane of the output.
    const DxfVec3 normal = cross(m.column(0), m.column(1));
    // Only the direction of the plane is tested here: neither of its axes may have a z component.
    // Its height is checked for each element below, since a parallel plane above zero does not
    // qualify.
    const bool flatPlane = std::fabs(m.m[2][0]) < 1e-12 && std::fabs(m.m[2][1]) < 1e-12 && length(normal) > 0.0;
    // A plane whose normal points down is seen from behind in the output, where a
    // counter-clockwise arc runs clockwise. The sign turns a sweep of +90 degrees into -90 degrees
    // for such a plane.
    const double orientation = normal.z < 0.0 ? -1.0 : 1.0;
    // If both options are set, separate lines and arcs win.
    const bool polylines = m_options.polylines2D && !m_options.linesAndArcs;

    Entity run;
    run.kind = Entity::Polyline;
    // Ends the current polyline. It runs before any entity that cannot be part of the run, which
    // keeps the entities in the order of the contour. Kind and colour stay in run, and only the
    // chain is emptied.
    auto flush = [&]() {
        if (!run.chain.empty())
            out.entities.push_back(run);
        run.chain.clear();
    };

    const bool onePiece = contour->elementCount() == 1;
    forEachElement(*contour, [&](const Ulv::Elem& e) {
        const int colour = colourOf(e);
        const Ulv::Vec3 s = e.getStartPnt(), t = e.getEndPnt();
        const DxfVec3 ms = m.map(dxfVec(s)), mt = m.map(dxfVec(t));
        // A single press is fitted to a line of no length: it is written as the point it is. In a
        // longer contour such a line is no edge at all.
        if (e.isLine() && length(mt - ms) <= kJoinTolerance * m_scale) {
            if (onePiece) {
                flush();
                out.entities.push_back(pointEntity(ms, colour));
            }
            return;
        }
        if (polylines && flatPlane && !e.isCircle() && std::fabs(ms.z) < 1e-9 && std::fabs(mt.z) < 1e-9
            && std::isfinite(e.getSweep())) {
            // A sweep of zero marks a straight piece. The points are already mapped, while the
            // sweep is an angle that needs only its direction corrected.
            const DxfChainCurve piece { { ms.x, ms.y }, { mt.x, mt.y }, e.isArc() ? orientation * e.getSweep() : 0.0 };
            // A piece continues the run only if it has the same colour and starts where the last
            // one ended, within the tolerance. A gap is not bridged: the next piece starts a new
            // polyline.
            const bool joins = !run.chain.empty() && run.colour == colour
                && std::hypot(run.chain.back().end.x - ms.x, run.chain.back().end.y - ms.y) <= kJoinTolerance * m_scale;
            if (!joins) {
                flush();
                run.colour = colour;
            }
            run.chain.push_back(piece);
            return;
        }
        flush();
        if (e.isArc() || e.isCircle()) {
            const Ulv::Vec2 c = e.isArc() ? static_cast<const Ulv::Elem_Arc&>(e).centre()
                                          : static_cast<const Ulv::Elem_Circle&>(e).centre();
            // Radius and start angle are taken in plane coordinates from the start point. For flat
            // arcs and circles the transformation is stored with the entity and applied later; for
            // a helix each chord point is mapped here.
            const double r = std::hypot(s.x - c.x, s.y - c.y);
            const double a1 = std::atan2(s.y - c.y, s.x - c.x);
            const double sweep = e.isCircle() ? 2.0 * std::numbers::pi : e.getSweep();
            if (!(r > 0.0) || !std::isfinite(sweep))
                return;
            if (std::fabs(t.z - s.z) > 1e-6) {
                // A piece of helix: chords, rising evenly with the angle.
                const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / kHelixStep - 1e-9)));
                DxfVec3 prev = ms;
                for (int i = 1; i <= n; ++i) {
                    const double f = static_cast<double>(i) / n;
                    const double a = a1 + sweep * f;
                    const DxfVec3 p
                        = m.map(DxfVec3 { c.x + r * std::cos(a), c.y + r * std::sin(a), s.z + (t.z - s.z) * f });
                    out.entities.push_back(lineEntity(prev, p, colour));
                    prev = p;
                }
                return;
            }
            Entity arc;
            arc.kind = e.isCircle() ? Entity::Circle : Entity::Arc;
            arc.colour = colour;
            arc.centre = { c.x, c.y, s.z };
            arc.radius = r;
            arc.a1 = a1;
            // For a clockwise arc the end angle is smaller than the start angle. The difference is
            // the signed sweep, so the two must not be sorted or brought into one turn here.
            arc.a2 = a1 + sweep;
            arc.m = m;
            if (arc.kind == Entity::Arc && !(std::fabs(sweep) > 0.0))
                return;
            out.entities.push_back(arc);
            return;
        }
        out.entities.push_back(lineEntity(ms, mt, colour));
    });
    // The last run has no following element to end it, so without this call its polyline would be
    // lost.
    flush();
}

void MsrDxfExport::collectLayer(int32_t index, const TqnSD::MsrLayer& layer)
{
    const std::string name = layerBaseName(layer, index);
    const uint32_t layerRgb = rgb(isSet(layer.color()) ? layer.color() : 0u);
    const int layerAci = rgbToAci(layerRgb);
    Ulv::Trf3 inverse;
    // Contours, z lines and the level symbol need the inverse, and each of them checks planeOk
    // before using it. Raw lines and points are stored in measurement coordinates, so they are
    // exported even if the plane cannot be inverted.
    const bool planeOk = planeToModel(layer.planeTransformation(), inverse);
    const DxfTransform toModel = dxfTransform(inverse);
    auto out = [this](const Ulv::Vec3& p) { return dxfVec(p) * m_scale; };

    // One layer per kind of content collects the entities of all polygons of this measurement
    // layer.
    Layer contours { name, layerAci, {} };
    Layer raw { name + "_Raw", kBlue, {} };
    Layer zLines { name + "_Z", rgbToAci(0, 0, 128), {} };
    Layer sampling { name + "_Sampling", kCyan, {} };
    Layer ipt { name + "_IPT", kMagenta, {} };
    bool hasContent = false;

    for (int32_t i = 0; i < layer.count(); ++i) {
        const TqnSD::MsrPoly& poly = layer[i];
        const int32_t n = poly.count();
        // Counted whatever the options select, so that write() can tell a measurement without
        // points from one whose points produce nothing.
        m_measuredPoints += n;
        // A polygon may have a contour without raw points, and this is content too as far as the
        // level symbol is concerned.
        hasContent = hasContent || n > 0 || (poly.contour() && !poly.contour()->isEmpty());
        if (m_options.contours && planeOk)
            collectContours(contours, layer, poly, layerRgb, toModel);
        if (m_options.rawLines && n == 1)
            raw.entities.push_back(pointEntity(out(poly.getRawPnt(0))));
        if (m_options.rawLines && n > 1) {
            for (int32_t k = 1; k < n; ++k)
                raw.entities.push_back(lineEntity(out(poly.getRawPnt(k - 1)), out(poly.getRawPnt(k)), 256));
            // Four points of a closed polygon give three lines and a fourth back to the start.
            // With two points the closing line would only lie on top of the first.
            if (poly.isClosed() && n > 2)
                raw.entities.push_back(lineEntity(out(poly.getRawPnt(n - 1)), out(poly.getRawPnt(0)), 256));
        }
        for (int32_t k = 0; k < n; ++k) {
            const Ulv::Vec3 p = poly.getRawPnt(k);
            if (m_options.samplingPoints)
                sampling.entities.push_back(pointEntity(out(p)));
            if (m_options.zLines && planeOk) {
                // Drops the point onto the layer's plane: into plane coordinates, height set to
                // zero, and back again. A point that already lies on the plane gives no line,
                // since it would have no length.
                Ulv::Vec3 q = layer.planeTransformation() * p;
                q.z = 0.0;
                const Ulv::Vec3 foot = inverse * q;
                if (p.distance(foot) > 1e-9)
                    zLines.entities.push_back(lineEntity(out(p), out(foot), 256));
            }
            if (m_options.iptPoints) {
                const TqnSD::MsrPoint& point = poly[k];
                for (int32_t c = 0; c < point.constructionCount(); ++c)
                    ipt.entities.push_back(pointEntity(out(point.constructionPoint(c))));
            }
        }
    }

    Layer level { name + "_Level", layerAci, {} };
    if (m_options.levelSymbol && hasContent && planeOk) {
        static constexpr double kOutline[12][2] = { { -4, -4 }, { 12, -4 }, { 12, -8 }, { 20, 0 }, { 12, 8 }, { 12, 4 },
            { 4, 4 }, { 4, 12 }, { 8, 12 }, { 0, 20 }, { -8, 12 }, { -4, 12 } };
        const DxfTransform m = DxfTransform::compose(scaling(m_scale), toModel);
        for (int k = 0; k < 12; ++k) {
            const auto& a = kOutline[k];
            // The modulo joins the last corner to the first and so closes the outline. The tip at
            // (20, 0) lies 20 * 5 = 100 mm from the plane's origin.
            const auto& b = kOutline[(k + 1) % 12];
            level.entities.push_back(
                lineEntity(m.map(DxfVec3 { a[0] * kLevelSymbolUnit, a[1] * kLevelSymbolUnit, 0.0 }),
                    m.map(DxfVec3 { b[0] * kLevelSymbolUnit, b[1] * kLevelSymbolUnit, 0.0 }), 256));
        }
    }

    // The order of these calls is the order of the layers in the file. It also decides which layer
    // keeps its plain name when two names collide.
    keepLayer(std::move(contours));
    keepLayer(std::move(raw));
    keepLayer(std::move(zLines));
    keepLayer(std::move(sampling));
    keepLayer(std::move(ipt));
    keepLayer(std::move(level));
}

// Chooses the scale for dimension texts and arrows from the largest side of the box around all
// points and valid contours. A side of 3000 gives 0.1 and a side of 600 gives 0.5. Below a side of
// 3, or without any geometry, the answer is 100, which is also what the formula gives at exactly
// 3.
double MsrDxfExport::dimensionScale() const
{
    Ulv::Rect_Ax box;
    const TqnSD::MsrLayerList& layers = m_model.layers();
    for (int32_t l = 0; l < layers.count(); ++l) {
        const TqnSD::MsrLayer& layer = layers[l];
        for (int32_t i = 0; i < layer.count(); ++i) {
            const TqnSD::MsrPoly& poly = layer[i];
            for (int32_t k = 0; k < poly.count(); ++k)
                box.extend(poly.getRawPnt(k));
            const Ulv::Contour* contour = poly.contour();
            if (contour && contour->valid && !contour->isEmpty())
                box.extend(*contour);
        }
    }
    double side = 0.0;
    if (box.valid) {
        side = std::max({ box.maxCorner.x - box.minCorner.x, box.maxCorner.y - box.minCorner.y,
            box.maxCorner.z - box.minCorner.z });
    }
    return side >= 3.0 && std::isfinite(side) ? 300.0 / side : 100.0;
}

void MsrDxfExport::collectDimensions()
{
    const TqnSD::MsrDimList& dims = m_model.getDimList();
    if (dims.count() <= 0)
        return;
    const TqnSD::DimStyle& style = TqnSD::DimStyle::current();
    const double scale = dimensionScale();
    // The text size is divided by the scale, so larger measurements get larger text. At a scale of
    // 0.1 a style size of 3 becomes a height of 30 in the measurement's units.
    const double textHeight = static_cast<double>(style.textSize) / scale;
    // The stroke font's baseline lies this far across the text direction
    // from the layout's anchor, by the style's text placement.
    const double baseline = style.textPos == 0 ? -1.1 : style.textPos == 2 ? 0.1 : style.textPos == 1 ? -0.5 : 0.0;
    const int32_t layerCount = m_model.layerCount();
    // Checks the layer index before it is used to ask for the layer's object count.
    const auto exists = [&](int32_t layer, int32_t object) {
        return layer >= 0 && layer < layerCount && object >= 0 && object < m_model.objectCount(layer);
    };

    Layer out { "Dimensions", rgbToAci(rgb(style.colour)), {} };
    for (int32_t i = 0; i < dims.count(); ++i) {
        const TqnSD::MsrDim* dim = dims.at(i);
        if (!dim)
            continue;
        TqnSD::DimLayout layout;
        DxfTransform m;
        // A damaged file may name geometry that is not there or a plane that
        // cannot be inverted; such a dimension is left out, the others are
        // still written.
        try {
            if (!exists(dim->layIdx1(), dim->polyIdx1()) || !exists(dim->layIdx2(), dim->polyIdx2()))
                continue;
            layout = dim->layout(scale);
            m = DxfTransform::compose(scaling(m_scale), dxfTransform(dim->getTransform()));
        }
        catch (const std::exception&) {
            continue;
        }
        // The layout is two-dimensional; this places one of its points on the dimension's plane
        // and converts it to output units.
        auto at = [&](const Ulv::Vec2& p) { return m.map(DxfVec3 { p.x, p.y, 0.0 }); };
        std::vector<Entity> entities;

        if (layout.hasArc) {
            const Ulv::Vec2 r = layout.arcStart - layout.arcCentre;
            const double radius = std::hypot(r.x, r.y);
            if (radius > 0.0 && std::fabs(layout.sweep) > 0.0 && std::isfinite(layout.sweep)) {
                Entity arc;
                arc.kind = Entity::Arc;
                arc.centre = { layout.arcCentre.x, layout.arcCentre.y, 0.0 };
                arc.radius = radius;
                arc.a1 = std::atan2(r.y, r.x);
                arc.a2 = arc.a1 + layout.sweep;
                arc.m = m;
                entities.push_back(arc);
            }
        }
        // The points come in pairs, one line for each. The bound stops before an incomplete pair,
        // so five points give two lines.
        for (int32_t k = 0; k + 1 < layout.segmentPointCount; k += 2) {
            entities.push_back(lineEntity(at(layout.segmentPoints[static_cast<size_t>(k)]),
                at(layout.segmentPoints[static_cast<size_t>(k + 1)]), 256));
        }
        // The writer has no filled outline that follows any plane: an
        // arrowhead is its outline.
        for (int32_t k = 0; k + 2 < layout.arrowPointCount; k += 3) {
            const DxfVec3 tri[3]
                = { at(layout.arrowPoints[static_cast<size_t>(k)]), at(layout.arrowPoints[static_cast<size_t>(k + 1)]),
                      at(layout.arrowPoints[static_cast<size_t>(k + 2)]) };
            for (int c = 0; c < 3; ++c)
                entities.push_back(lineEntity(tri[c], tri[(c + 1) % 3], 256));
        }
        if (!layout.text.empty()) {
            // The stroke font draws a trailing "o" of an angle as the degree ring.
            std::string text = layout.text;
            if (dim->type() == TqnSD::MsrDim::Angle && text.back() == 'o') {
                text.pop_back();
                text += "\xC2\xB0"; // UTF-8 of the degree sign
            }
            const Ulv::Vec2 d = layout.direction;
            // Points to the left of the text direction, so n leads from the baseline towards the
            // top of the text.
            const Ulv::Vec2 n(-d.y, d.x);
            // Measured on the layout's own text, in which an angle still ends in "o", because that
            // is the form the width function belongs to.
            const double width = TqnSD::dimTextWidth(layout.text, scale);
            const Ulv::Vec2 base = layout.anchor + n * (baseline * textHeight);
            const DxfVec3 insert = at(base);
            const DxfVec3 along = at(base + d) - insert;
            Entity t;
            t.kind = Entity::Text;
            t.a = insert;
            // The corner opposite the insertion point. It is used for the drawing's bounds only,
            // since write() does not pass it to the writer.
            t.b = at(base + d * width + n * textHeight);
            t.text = std::move(text);
            // The mapped length of one step along the text carries the output scale: in an inch
            // drawing a height of 25.4 becomes 1. The rotation is read from the same mapped step.
            t.height = textHeight * length(along);
            t.a1 = std::atan2(along.y, along.x);
            t.attachment = 6; // bottom left: the baseline through the insertion point
            entities.push_back(std::move(t));
        }
        out.entities.insert(out.entities.end(), entities.begin(), entities.end());
    }
    keepLayer(std::move(out));
}

void MsrDxfExport::collect()
{
    // Everything gathered earlier is reset, so a second write() on the same object does not double
    // the layers, the bounds or the point count.
    m_layers.clear();
    m_hasBounds = false;
    m_measuredPoints = 0;
    const TqnSD::MsrLayerList& layers = m_model.layers();
    for (int32_t i = 0; i < layers.count(); ++i)
        collectLayer(i, layers[i]);

    if (m_options.leapPoints) {
        Layer leaps { "LeapPoints", kMagenta, {} };
        const TqnSD::MsrLeapDefList& defs = m_model.leapDefs();
        for (int32_t i = 0; i < defs.count(); ++i) {
            const TqnSD::MsrLeapDef& def = defs[i];
            for (int32_t k = 0; k < def.count(); ++k)
                leaps.entities.push_back(pointEntity(dxfVec(def.getPnt(k)) * m_scale));
        }
        keepLayer(std::move(leaps));
    }
    // The origin alone is no data: the axes are drawn only beside something else.
    if (m_options.machineOrigin && !m_layers.empty()) {
        Layer origin { "MachineOrigin", 7, {} };
        const double l = kAxisLength * m_scale;
        origin.entities.push_back(lineEntity({}, { l, 0, 0 }, kRed));
        origin.entities.push_back(lineEntity({}, { 0, l, 0 }, kGreen));
        origin.entities.push_back(lineEntity({}, { 0, 0, l }, kBlue));
        keepLayer(std::move(origin));
    }
    collectDimensions();
}

MsrDxfExport::Result MsrDxfExport::write(DxfOutput* output)
{
    m_outputOk = false;
    collect();
    size_t count = 0;
    for (const Layer& l : m_layers)
        count += l.entities.size();
    // Returns before a writer exists, so the output has received nothing and the caller can
    // discard it. The point count decides between the two answers.
    if (count == 0)
        return m_measuredPoints > 0 ? Result::NoContour : Result::NoRawData;

    DxfWriter3D writer(output, m_env.unitMm ? 1 : 2, m_options.lineIndent, m_options.groupCodeWidth, m_options.decimals,
        m_options.crlf);
    writer.fullForm = !m_options.experimental;
    writer.reverseExtrusion = m_options.reverseExtrusion;
    // Handles are given in order after the tables; the seed stays above them.
    const uint64_t needed = static_cast<uint64_t>(count) + m_layers.size() + 1024;
    // The seed is only ever raised above the writer's default. For example, 500 entities on 6
    // layers need 500 + 6 + 1024 = 1530. The sum is made in 64 bits and limited to what the 32-bit
    // field can hold.
    writer.handleSeed
        = static_cast<uint32_t>(std::clamp<uint64_t>(needed, writer.handleSeed, std::numeric_limits<uint32_t>::max()));
    // Without a single finite point the writer keeps its own default extents.
    if (m_hasBounds) {
        writer.extMin = m_min;
        writer.extMax = m_max;
    }
    std::vector<int> indices;
    // All layers are registered before the first entity is written. The indices stay parallel to
    // m_layers, and a layer that the writer refuses keeps its negative index, so its entities are
    // skipped below.
    for (const Layer& l : m_layers)
        indices.push_back(writer.addLayer(l.name, l.aci));

    for (size_t i = 0; i < m_layers.size(); ++i) {
        if (indices[i] < 0 || !writer.setCurrentLayer(indices[i]))
            continue;
        for (const Entity& e : m_layers[i].entities) {
            // The colour is a state of the writer, so it is set again before each entity.
            // Otherwise an entity would take over the colour of the one before it.
            writer.currentColor = e.colour;
            switch (e.kind) {
            case Entity::Line:
                writer.writeLine(e.a, e.b);
                break;
            case Entity::Point:
                writer.writePoint(e.a);
                break;
            case Entity::Arc:
                writer.writeArc(e.centre, e.radius, e.a1, e.a2, e.m);
                break;
            case Entity::Circle:
                writer.writeCircle(e.centre, e.radius, e.m);
                break;
            case Entity::Polyline:
                writer.writeCompositeCurve(e.chain);
                break;
            case Entity::Text:
                writer.writeMText(e.a, e.height, e.a1, e.attachment, QString::fromStdString(e.text));
                break;
            }
        }
    }
    // The result only says that there was something to write. Whether the output could be finished
    // is kept in m_outputOk, which the caller has to check before it stores the file.
    m_outputOk = writer.end();
    return Result::Written;
}

} // namespace Tqn
