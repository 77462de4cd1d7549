/*
 * Draws a measurement model through a paint engine and computes the box the picture needs.
 * ModelPainter walks layers, profiles and dimensions and opens a group for each; the engine
 * helpers break contours, raw points and markers down into lines, arcs and circles. Raw points are
 * drawn with the view itself, but contours lie in plane coordinates and need layerPictureTransform
 * first. Settings and model are held as pointers and must outlive the painter; when a needed one
 * is null, nothing is painted.
 */
#include "measurement/ModelPainter.h"

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "base/geometry/Contour.h"
#include "base/geometry/ElemArc.h"
#include "measurement/MsrCtProfile.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrDim.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"

namespace TqnSD {

namespace {

// Below this a scale or symbol unit is no scale at all.
constexpr double kPainterTinyScale = 1e-8;
// An element starts a new chain when it starts farther than this from the last end (plane units).
constexpr double kPainterChainGap = 1.0;
// Profile element ends match contour element ends within this distance.
constexpr double kPainterProfileMatch = 1e-4;

// The layer origin symbol in pixels: two arrows along the plane's x and y axes.
constexpr double kPainterOriginSymbol[12][2] = { { -4, -4 }, { 12, -4 }, { 12, -8 }, { 20, 0 }, { 12, 8 }, { 12, 4 },
    { 4, 4 }, { 4, 12 }, { 8, 12 }, { 0, 20 }, { -8, 12 }, { -4, 12 } };

// The list is a ring, so the walk ends on reaching the head again, and the do loop lets a single
// node be visited once. A return inside f skips just that element; it cannot stop the walk.
template <class F> void forEachPaintedElem(const Ulv::ElemList& list, F&& f)
{
    const auto* head = list.head();
    if (!head)
        return;
    const auto* n = head;
    do {
        if (n->value)
            f(*n->value);
        n = n->next;
    } while (n != head);
}

bool painterFiniteVec(const Ulv::Vec3& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Turns the logic_error of a model without an accessible profile list into null, which the callers
// treat as no profiles.
const MsrCtProfileList* painterProfileList(const MsrDataModel& model)
{
    try {
        return &model.getCtProfileList();
    }
    catch (const std::logic_error&) {
        return nullptr;
    }
}

// The colour is looked up in order: the polyline's own, that of its parent if this is a layer with
// a colour, that of the layer being painted, then 0. A polyline without a parent gets 0 at once,
// even if the painted layer has a colour.
uint32_t painterPolyColour(const MsrPoly& poly, const MsrLayer& painted)
{
    if (poly.color() != MsrPoly::kNoColour)
        return poly.color();
    const MsrPolyParent* parent = poly.parentLayer();
    if (!parent)
        return 0;
    if (const auto* layer = dynamic_cast<const MsrLayer*>(parent); layer && layer->color() != MsrLayer::kNoColour)
        return layer->color();
    if (painted.color() != MsrLayer::kNoColour)
        return painted.color();
    return 0;
}

// The raw points of a polyline in order. The empty slots a damaged file can leave are passed
// over: a picture of what is there rather than no picture at all.
std::vector<Ulv::Vec3> rawPoints(const MsrPoly& poly)
{
    std::vector<Ulv::Vec3> points;
    points.reserve(static_cast<size_t>(poly.count()));
    for (int32_t i = 0; i < poly.count(); ++i) {
        if (poly.hasPoint(i))
            points.push_back(poly.getRawPnt(i));
    }
    return points;
}

} // namespace

bool layerPictureTransform(const Ulv::Trf3& view, const Ulv::Trf3& plane, Ulv::Trf3& out)
{
    // The plane has to be tested before it is inverted. On this early return out is untouched,
    // whereas a failure of the finiteness test below leaves unusable numbers in it, so callers
    // must heed the result.
    if (!MsrLayer::isUsablePlane(plane))
        return false;
    Ulv::Trf3 inverse;
    plane.invert(inverse);
    // The plane transformation leads from space into the plane. Its inverse therefore acts first
    // and brings contour points back into space, and the view then maps them into the picture.
    out = view;
    out *= inverse;
    for (const auto& row : out.m)
        for (double v : row)
            if (!std::isfinite(v))
                return false;
    return true;
}

// The length of the first row equals the scale only when the scaling is uniform: a rotation scaled
// by 2 gives 2, whatever its angle.
double transformScale(const Ulv::Trf3& t)
{
    return std::sqrt(t.m[0][0] * t.m[0][0] + t.m[0][1] * t.m[0][1] + t.m[0][2] * t.m[0][2]);
}

// ---------------------------------------------------------------- engine helpers

void ModelPaintEngine::drawCross(double x, double y, double z, double s, const Ulv::Trf3& t)
{
    drawLine(Ulv::Vec3(x - s, y - s, z), Ulv::Vec3(x + s, y + s, z), t, kNoTag);
    drawLine(Ulv::Vec3(x + s, y - s, z), Ulv::Vec3(x - s, y + s, z), t, kNoTag);
}

void ModelPaintEngine::drawCircleMarker(double x, double y, double z, double s, const Ulv::Trf3& t)
{
    // The circle is given by a point on it and its centre, so starting at x - s makes s the
    // radius.
    drawCircle(Ulv::Vec3(x - s, y, z), Ulv::Vec2(x, y), z, true, t, kNoTag);
}

void ModelPaintEngine::drawSquare(double x, double y, double z, double s, const Ulv::Trf3& t)
{
    const Ulv::Vec3 a(x - s, y + s, z);
    const Ulv::Vec3 b(x + s, y + s, z);
    const Ulv::Vec3 c(x + s, y - s, z);
    const Ulv::Vec3 d(x - s, y - s, z);
    drawLine(a, b, t, kNoTag);
    drawLine(b, c, t, kNoTag);
    drawLine(c, d, t, kNoTag);
    drawLine(d, a, t, kNoTag);
}

void ModelPaintEngine::drawElement(const Ulv::Elem& e, const Ulv::Trf3& t)
{
    const Ulv::Vec3& s = e.getStartPnt();
    const Ulv::Vec3& end = e.getEndPnt();
    // One coordinate that is not finite drops the whole element here, before it can reach the
    // engine.
    if (!painterFiniteVec(s) || !painterFiniteVec(end))
        return;
    // Types other than arc and circle are drawn as a straight line between their ends. The
    // element's id goes along as the tag, whereas markers and helper lines carry kNoTag.
    if (const auto* arc = dynamic_cast<const Ulv::Elem_Arc*>(&e))
        drawArc(s, end, arc->centre(), arc->isCcw(), t, e.id());
    else if (const auto* circle = dynamic_cast<const Ulv::Elem_Circle*>(&e))
        drawCircle(s, circle->centre(), end.z, circle->isCcw(), t, e.id());
    else
        drawLine(s, end, t, e.id());
}

void ModelPaintEngine::drawContour(const Ulv::Contour& contour, const Ulv::Trf3& t, uint32_t colour, bool all3D,
    bool markers, int32_t layer, int32_t poly, const MsrCtProfileList* profiles, bool profilesShown)
{
    // Counts marker positions over the whole contour and is not reset for a new chain. Three
    // joined lines get a cross at the start, a circle at the end of the first line and squares at
    // the two later ends; the start of a second chain then gets a square.
    int32_t n = 0;
    bool first = true;
    Ulv::Vec3 previousEnd;
    auto marker = [&](const Ulv::Vec3& p) {
        if (n == 0)
            drawCross(p.x, p.y, p.z, 4, t);
        else if (n == 1)
            drawCircleMarker(p.x, p.y, p.z, 4, t);
        else
            drawSquare(p.x, p.y, p.z, 2, t);
        ++n;
    };
    forEachPaintedElem(contour.elements(), [&](const Ulv::Elem& e) {
        // Elements covered by a shown profile are left to paintCtProfiles. They do not update
        // previousEnd, so the element after a skipped one starts a new chain if it begins more
        // than kPainterChainGap from the last drawn end.
        if (profilesShown && profiles && profiles->findProfile(layer, poly, e) >= 0)
            return;
        const Ulv::Vec3& s = e.getStartPnt();
        const Ulv::Vec3& end = e.getEndPnt();
        setColor(static_cast<uint32_t>(e.color()) != kNoColour ? static_cast<uint32_t>(e.color()) : colour);
        // Testing first before the distance matters, because previousEnd holds no element's end
        // yet.
        const bool newChain = first || s.distance(previousEnd) > kPainterChainGap;
        first = false;
        previousEnd = end;
        if (newChain && all3D) {
            drawCross(s.x, s.y, s.z, 3, t);
            drawCircleMarker(end.x, end.y, end.z, 3, t);
        }
        if (markers) {
            if (newChain) {
                if (!all3D)
                    marker(s);
                else
                    ++n;
            }
            marker(end);
        }
        drawElement(e, t);
    });
}

void ModelPaintEngine::drawRawPoints(const Ulv::Trf3& t, const MsrPoly& poly)
{
    const std::vector<Ulv::Vec3> points = rawPoints(poly);
    if (points.empty())
        return;
    // A lone point must be handled here, since the code below reads points[1].
    if (points.size() == 1) {
        setColor(0);
        drawCross(points[0].x, points[0].y, points[0].z, 2, t);
        return;
    }
    setColor(0x0000FF);
    drawCross(points[0].x, points[0].y, points[0].z, 3, t);
    drawCircleMarker(points[1].x, points[1].y, points[1].z, 3, t);
    for (size_t i = 1; i < points.size(); ++i)
        drawLine(points[i - 1], points[i], t, kNoTag);
    // With two points a closing line would merely retrace the first one, so closing begins at
    // three.
    if (poly.isClosed() && points.size() > 2)
        drawLine(points.back(), points[0], t, kNoTag);
}

void ModelPaintEngine::drawProjectionLines(const Ulv::Trf3& t, const MsrPoly& poly)
{
    setColor(0x000080);
    const MsrPolyParent* parent = poly.parentLayer();
    if (poly.count() == 0 || !parent)
        return;
    // The plane is that of the polyline's own parent, which need not be the layer being painted.
    const Ulv::Trf3& plane = parent->planeTransformation();
    if (!MsrLayer::isUsablePlane(plane))
        return;
    Ulv::Trf3 back;
    plane.invert(back);
    for (const Ulv::Vec3& p : rawPoints(poly)) {
        // Each point is taken into the plane, flattened and brought back: plane coordinates (5, 7,
        // 3) become (5, 7, 0), and the line drawn joins the measured point to its foot on the
        // plane.
        Ulv::Vec3 q = p;
        plane.apply(q);
        q.z = 0.0;
        back.apply(q);
        drawLine(p, q, t, kNoTag);
    }
}

// ---------------------------------------------------------------- dimensions

void ModelDimPainter::drawLine(const Ulv::Vec3& from, const Ulv::Vec3& to)
{
    // The view has already been applied by the dimension's draw call, so the points are picture
    // coordinates: z is dropped and the identity is passed to avoid transforming them twice.
    m_engine->drawLine(
        Ulv::Vec3(from.x, from.y, 0.0), Ulv::Vec3(to.x, to.y, 0.0), Ulv::Trf3(), ModelPaintEngine::kNoTag);
}

void ModelDimPainter::fillTriangle(const Ulv::Vec3& a, const Ulv::Vec3& b, const Ulv::Vec3& c)
{
    // The triangle appears as its three edges, drawn through the same flattening as other
    // dimension lines.
    drawLine(a, b);
    drawLine(b, c);
    drawLine(c, a);
}

// ---------------------------------------------------------------- painter

ModelPainter::ModelPainter(
    const MsrDisplay2::Options* settings, double symbolScale, const MsrDataModel* model, double dimTextSize)
    : m_settings(settings)
    , m_symbolScale(symbolScale)
    , m_model(model)
    , m_dimTextSize(dimTextSize)
{
}

QString ModelPainter::machineOriginName()
{
    return QCoreApplication::translate("ModelPainter", "Machine Origin");
}

QString ModelPainter::dimensionName()
{
    return QCoreApplication::translate("ModelPainter", "Dimension");
}

void ModelPainter::paintLayers(ModelPaintEngine& engine, const Ulv::Trf3& view, int32_t layerCount) const
{
    if (!m_model || !m_settings)
        return;
    const MsrDisplay2::Options& o = *m_settings;
    // When no layer has a kind other than 6, raw points and projection lines are omitted and
    // contours get chain markers instead.
    const bool all3D = !m_model->hasLayerOtherThanKind6();
    const MsrCtProfileList* profiles = painterProfileList(*m_model);
    // Contour elements may be held back only if paintCtProfiles will draw them, so this follows
    // the same display option.
    const bool profilesShown = o.displayCtProfiles && profiles && profiles->count() > 0;
    engine.setPen(0, 1, {});
    const MsrLayerList& layers = m_model->layers();
    // The caller's layerCount may cut the list short but cannot run past its end.
    const int32_t count = std::min(layerCount, layers.count());
    for (int32_t i = 0; i < count; ++i) {
        const MsrLayer& layer = layers[i];
        Ulv::Trf3 contourTrf;
        // A plane that cannot be inverted (a damaged file) has no contour picture.
        const bool contoursPaintable = layerPictureTransform(view, layer.planeTransformation(), contourTrf);
        engine.beginGroup(
            ModelPaintEngine::LayerGroup, QString::fromStdU16String(layer.objectName() ? layer.objectName() : u""));
        for (int32_t k = 0; k < layer.count(); ++k) {
            const MsrPoly* poly = layer.polyAt(k);
            if (!poly)
                continue;
            // The colour is worked out per polyline because its parent can differ from the layer
            // being walked.
            const uint32_t colour = painterPolyColour(*poly, layer);
            if (!all3D) {
                if (o.displayRawData)
                    engine.drawRawPoints(view, *poly);
                if (o.displayZLines)
                    engine.drawProjectionLines(view, *poly);
            }
            if (!o.displayCompensatedContour)
                continue;
            if (poly->contour() && contoursPaintable)
                engine.drawContour(
                    *poly->contour(), contourTrf, colour, all3D, o.displayElemPoints, i, k, profiles, profilesShown);
        }
    }
}

void ModelPainter::paintCtProfiles(ModelPaintEngine& engine, const Ulv::Trf3& view, int32_t layerCount) const
{
    if (!m_model || !m_settings || !m_settings->displayCtProfiles)
        return;
    const MsrCtProfileList* profiles = painterProfileList(*m_model);
    if (!profiles)
        return;
    const MsrLayerList& layers = m_model->layers();
    const int32_t count = std::min(layerCount, layers.count());
    for (int32_t p = 0; p < profiles->count(); ++p) {
        const MsrCtProfile& profile = profiles->get(p);
        if (profile.elementCount() == 0)
            continue;
        engine.beginGroup(
            ModelPaintEngine::CtProfileGroup, QString::fromStdU16String(profile.typeName() ? profile.typeName() : u""));
        engine.setPen(profile.color(), profile.lineWidth(), profile.dashPattern());
        for (int32_t r = 0; r < profile.elementCount(); ++r) {
            const MsrCtProfileElem& ref = profile.element(r);
            const int32_t li = ref.layerIdx();
            const int32_t pi = ref.polyIdx();
            // The limit is the number of painted layers, so a profile on a layer left out of the
            // picture is left out too.
            if (li < 0 || li >= count)
                continue;
            const MsrLayer& layer = layers[li];
            const MsrPoly* poly = layer.polyAt(pi);
            if (!poly || !poly->contour())
                continue;
            Ulv::Trf3 t;
            if (!ref.beginPoint() || !ref.endPoint() || !layerPictureTransform(view, layer.planeTransformation(), t))
                continue;
            const Ulv::Vec3 b = *ref.beginPoint();
            const Ulv::Vec3 e = *ref.endPoint();
            forEachPaintedElem(poly->contour()->elements(), [&](const Ulv::Elem& el) {
                // A profile stores a type and two end points rather than a pointer to an element,
                // so the element has to be found again by comparing these. If several match, each
                // is drawn.
                if (el.getType() != ref.type())
                    return;
                const Ulv::Vec3& s = el.getStartPnt();
                const Ulv::Vec3& end = el.getEndPnt();
                // Both directions are accepted because the stored ends may run against the
                // element. A deviation of 0.00005 at each end still matches; 0.001 at either end
                // does not.
                const bool forward = s.distance(b) <= kPainterProfileMatch && end.distance(e) <= kPainterProfileMatch;
                const bool backward = s.distance(e) <= kPainterProfileMatch && end.distance(b) <= kPainterProfileMatch;
                if (forward || backward)
                    engine.drawElement(el, t);
            });
        }
    }
}

void ModelPainter::paintDimensions(ModelPaintEngine& engine, const Ulv::Trf3& view, int32_t layerCount) const
{
    if (!m_model || !m_settings || !m_settings->displayDimensions)
        return;
    engine.setPen(0, 1, {});
    const MsrDimList* dims = nullptr;
    try {
        dims = &m_model->getDimList();
    }
    catch (const std::logic_error&) {
        return;
    }
    if (dims->count() == 0)
        return;
    // A text size of zero or less means that the model's own dimension scale is used.
    const double size = m_dimTextSize > 0.0 ? m_dimTextSize : m_model->dimensionScale();
    engine.setColor(DimStyle::current().colour);
    ModelDimPainter adapter(&engine);
    for (int32_t i = 0; i < dims->count(); ++i) {
        // The group is opened before the checks, so every list entry yields one, even an empty
        // slot or a dimension that is not drawn.
        engine.beginGroup(ModelPaintEngine::DimensionGroup, dimensionName());
        const MsrDim* dim = dims->at(i);
        if (!dim)
            continue;
        // A dimension can join two layers, and both must be among those painted, otherwise one of
        // its ends would refer to something not in the picture.
        const bool inRange
            = dim->layIdx1() >= 0 && dim->layIdx1() < layerCount && dim->layIdx2() >= 0 && dim->layIdx2() < layerCount;
        if (!inRange)
            continue;
        try {
            dim->draw(view, size, adapter);
        }
        catch (const std::logic_error&) {
            // A dimension whose plane cannot be inverted has no place in the picture.
        }
    }
}

void ModelPainter::paintMachineOrigin(ModelPaintEngine& engine, const Ulv::Trf3& view) const
{
    if (!m_settings || !m_settings->displayMchOrigin)
        return;
    const double k = transformScale(view);
    // Written as a negated comparison so that a scale that is not a number is rejected as well;
    // infinity needs the separate test.
    if (!(k >= kPainterTinyScale) || !std::isfinite(k))
        return;
    // Dividing by the view's scale keeps the symbol the same size at any zoom. With a view scale
    // of 4 and a symbol scale of 1, u is 0.25 and an axis is 8 model units long, which the view
    // turns into 32.
    const double u = m_symbolScale / k;
    if (!(u >= kPainterTinyScale))
        return;
    engine.beginGroup(ModelPaintEngine::MachineOriginGroup, machineOriginName());
    // The end points are mapped through the view here, which is why the lines below are drawn with
    // the identity.
    const Ulv::Vec3 o = view * Ulv::Vec3(0, 0, 0);
    const Ulv::Vec3 x = view * Ulv::Vec3(32 * u, 0, 0);
    const Ulv::Vec3 y = view * Ulv::Vec3(0, 32 * u, 0);
    const Ulv::Vec3 z = view * Ulv::Vec3(0, 0, 32 * u);
    const Ulv::Trf3 identity;
    engine.setPen(0xFF0000, 1, {});
    engine.drawLine(o, x, identity, ModelPaintEngine::kNoTag);
    engine.setColor(0x00FF00);
    engine.drawLine(o, y, identity, ModelPaintEngine::kNoTag);
    engine.setColor(0x0000FF);
    engine.drawLine(o, z, identity, ModelPaintEngine::kNoTag);
}

void ModelPainter::contentBox(Ulv::Rect_Ax& box) const
{
    // Cleared before the null check, so a painter without model or settings hands back an empty
    // box instead of the caller's old values.
    box.clear();
    if (!m_model || !m_settings)
        return;
    const MsrDisplay2::Options& o = *m_settings;
    m_model->getExtents(o, 1.0, box);
    if (o.displayDimensions) {
        try {
            m_model->getDimList().addExtents(o.orientation, box);
        }
        catch (const std::logic_error&) {
        }
    }
}

void ModelPainter::extents(double width, double height, Ulv::Rect_Ax& box) const
{
    contentBox(box);
    // This also guards the dereference below: contentBox leaves the box cleared when the settings
    // are null.
    if (!box.valid)
        return;
    const MsrDisplay2::Options& o = *m_settings;
    // Symbols have a fixed picture size, so their model size depends on the scale, which in turn
    // depends on the box they enlarge. The second pass recomputes the scale from the enlarged box.
    // Content of 100 by 50 in a 1000 by 1000 picture gives k = 10; with symbol scale 1 the margin
    // is 0.3 and the width 100.6, so the next pass uses k of about 9.94. Both passes' margins stay
    // in the box.
    for (int pass = 0; pass < 2; ++pass) {
        const double gx = std::fabs(box.width());
        const double gy = std::fabs(box.height());
        double k = 0.0;
        // A box flat in one direction is scaled by the other alone, which avoids a division by
        // zero. A single point has no scale at all and returns without a margin.
        if (gx > 0.0 && gy > 0.0)
            k = std::min(width / gx, height / gy);
        else if (gx > 0.0)
            k = width / gx;
        else if (gy > 0.0)
            k = height / gy;
        else
            return;
        if (!(k > 0.0) || !std::isfinite(k))
            return;
        const double u = m_symbolScale / k;
        const double m = 3.0 * u;
        // Both corners are copied first because the first extend already moves the box.
        const Ulv::Vec3 lo = box.minCorner;
        const Ulv::Vec3 hi = box.maxCorner;
        box.extend(Ulv::Vec3(lo.x - m, lo.y - m, lo.z));
        box.extend(Ulv::Vec3(hi.x + m, hi.y + m, hi.z));
        if (o.displayOrigin)
            addLayerSymbolExtents(u, box);
        if (o.displayMchOrigin) {
            box.extend(o.orientation * Ulv::Vec3(32 * u, 0, 0));
            box.extend(o.orientation * Ulv::Vec3(0, 32 * u, 0));
            box.extend(o.orientation * Ulv::Vec3(0, 0, 32 * u));
        }
    }
}

void ModelPainter::addLayerSymbolExtents(double u, Ulv::Rect_Ax& box) const
{
    const MsrLayerList& layers = m_model->layers();
    for (int32_t i = 0; i < layers.count(); ++i) {
        // With a single plane just the first layer contributes its origin symbol.
        if (m_model->singlePlane() && i > 0)
            break;
        const MsrLayer& layer = layers[i];
        bool content = false;
        for (int32_t k = 0; k < layer.count() && !content; ++k) {
            const MsrPoly* p = layer.polyAt(k);
            // Raw points or a contour with elements count as content; the loop stops at the first
            // polyline that has either. Layers without content add no symbol to the box.
            content = p && (p->count() > 0 || (p->contour() && !p->contour()->elements().isEmpty()));
        }
        if (!content)
            continue;
        Ulv::Trf3 t;
        // The symbol lies in the layer's plane, so it takes the same route as a contour, with the
        // orientation from the settings as the view.
        if (!layerPictureTransform(m_settings->orientation, layer.planeTransformation(), t))
            continue;
        if (transformScale(t) < kPainterTinyScale)
            continue;
        // Multiplying by u turns pixels into model units: at u = 0.1 the arrow tip (20, 0) becomes
        // (2, 0) in the plane before t maps it.
        for (const auto& q : kPainterOriginSymbol)
            box.extend(t * Ulv::Vec3(q[0] * u, q[1] * u, 0.0));
    }
}

} // namespace TqnSD
