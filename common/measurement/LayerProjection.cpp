/*
 * Works out a plane transformation for the layers of a measurement and then puts the results into
 * the model. The constructor does the fitting and fills one entry per layer, matched by index,
 * without changing the model; apply writes the entries, recomputes the contours and marks the
 * model changed. destroysModifications compares the same entries with the model and is of use
 * before apply, while the old planes are still in place. An entry left at "no change" makes apply
 * pass over that layer's projection, which is how a failed fit leaves the old plane standing, with
 * the reason kept in the reports.
 */
#include "measurement/LayerProjection.h"

#include <cmath>
#include <memory>
#include <string>

#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "measurement/Leap.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFit.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoint.h"
#include "measurement/calibration/MsrPen.h"

namespace TqnSD {

namespace {

// a after b.
Ulv::Trf3 planeAfter(const Ulv::Trf3& a, const Ulv::Trf3& b)
{
    Ulv::Trf3 r = a;
    r *= b;
    return r;
}

Ulv::Trf3 planeShift(double x, double y, double z)
{
    return Ulv::Trf3(1, 0, 0, x, 0, 1, 0, y, 0, 0, 1, z);
}

// The vertical plane (containing g) that best fits the raw points of poly:
// the points are taken into the plane at right angles to g, and the main
// direction d of their spread there gives the normal g x d. False for a
// gravity vector shorter than 0.001 or fewer than two distinct points.
bool verticalPlaneNormal(const MsrPoly& poly, const Ulv::Vec3& gravity, Ulv::Vec3& normal)
{
    const double g = gravity.length();
    if (!(g >= 0.001) || poly.count() < 2)
        return false;
    Ulv::Vec3 z = gravity / g;
    // The helper must not be nearly parallel to z. Below 0.9 the cross product with the x axis is
    // at least 0.43 long (the root of 1 - 0.81), and otherwise the y axis is far enough away.
    Ulv::Vec3 helper = std::fabs(z.x) < 0.9 ? Ulv::Vec3(1, 0, 0) : Ulv::Vec3(0, 1, 0);
    Ulv::Vec3 u = z.cross(helper);
    u.normalize();
    const Ulv::Vec3 v = z.cross(u);
    double su = 0.0;
    double sv = 0.0;
    int32_t n = 0;
    for (int32_t k = 0; k < poly.count(); ++k) {
        const Ulv::Vec3 p = poly.getRawPnt(k);
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            continue;
        su += p.dot(u);
        sv += p.dot(v);
        ++n;
    }
    if (n < 2)
        return false;
    su /= n;
    sv /= n;
    double cuu = 0.0;
    double cuv = 0.0;
    double cvv = 0.0;
    for (int32_t k = 0; k < poly.count(); ++k) {
        const Ulv::Vec3 p = poly.getRawPnt(k);
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            continue;
        const double a = p.dot(u) - su;
        const double b = p.dot(v) - sv;
        cuu += a * a;
        cuv += a * b;
        cvv += b * b;
    }
    // Points that lie above one another fall on one spot in this plane and give no direction,
    // however far apart they are in space.
    if (!(cuu + cvv > 1e-16))
        return false;
    // The larger eigenvector of the 2x2 spread.
    const double angle = 0.5 * std::atan2(2.0 * cuv, cuu - cvv);
    // The halved angle points along the widest spread: cuu = cvv = cuv = 1 gives atan2(2, 0) = 90
    // degrees, hence d midway between u and v.
    const Ulv::Vec3 d = u * std::cos(angle) + v * std::sin(angle);
    normal = z.cross(d);
    normal.normalize();
    return true;
}

bool finitePoint(const Ulv::Vec3& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Takes the points that are no numbers out of every poly of layer; true
// when one went.
bool dropBadPoints(MsrLayer& layer)
{
    bool dropped = false;
    for (int32_t k = 0; k < layer.count(); ++k) {
        MsrPoly* poly = layer.polyAt(k);
        // Runs from the back, so that a removal does not shift the points still to be looked at. A
        // null poly starts at -1 and is skipped.
        for (int32_t j = poly ? poly->count() - 1 : -1; j >= 0; --j) {
            if (!finitePoint(poly->getRawPnt(j))) {
                poly->remove(j);
                dropped = true;
            }
        }
    }
    return dropped;
}

// The fits read every raw point: a copy without the points that are no
// numbers, when there are such (none otherwise).
std::unique_ptr<MsrLayer> cleanCopy(const MsrLayer& layer)
{
    for (int32_t k = 0; k < layer.count(); ++k) {
        const MsrPoly* poly = layer.polyAt(k);
        for (int32_t j = 0; poly && j < poly->count(); ++j) {
            if (!finitePoint(poly->getRawPnt(j))) {
                auto copy = std::make_unique<MsrLayer>(layer);
                // Polys that lose all their points stay in their slots, so the first contour of
                // the copy is still the first contour of the layer.
                dropBadPoints(*copy);
                return copy;
            }
        }
    }
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------- MsrPointPosition

MsrPointPosition::MsrPointPosition(const MsrLayerList& layers, int32_t layer, int32_t poly, int32_t point)
    : m_layers(&layers)
    , m_layer(layer)
    , m_poly(poly)
    , m_point(point)
{
    // An index equal to the count is allowed: it is the end position.
    if (layer < 0 || layer > layers.count())
        throw Ulv::IndexOutOfBoundsException("MsrLayerList::operator[]");
    settle();
}

// Moves forward from a place that holds no point to the next one that does, over empty polys and
// layers. If the first layer holds polys of 0 and 3 points, (0,0,0) becomes (0,1,0). Afterwards
// the position either names an existing point or is the end.
void MsrPointPosition::settle()
{
    while (m_layer < m_layers->count()) {
        const MsrLayer& l = (*m_layers)[m_layer];
        while (m_poly < l.count()) {
            if (m_point < l[m_poly].count())
                return;
            ++m_poly;
            m_point = 0;
        }
        ++m_layer;
        m_poly = 0;
        m_point = 0;
    }
    // The end has one form, with poly and point at 0, so that two end positions of one list
    // compare equal.
    m_poly = 0;
    m_point = 0;
}

void MsrPointPosition::advance()
{
    if (atEnd())
        return;
    ++m_point;
    settle();
}

bool MsrPointPosition::atEnd() const
{
    return m_layer >= m_layers->count();
}

// Must not be called at the end, where the layer index lies past the list.
const MsrPoint& MsrPointPosition::point() const
{
    return (*m_layers)[m_layer][m_poly][m_point];
}

bool MsrPointPosition::operator==(const MsrPointPosition& other) const
{
    // The lists are compared by address: positions in two equal copies of a list differ.
    return m_layers == other.m_layers && m_layer == other.m_layer && m_poly == other.m_poly && m_point == other.m_point;
}

// ---------------------------------------------------------------- LayerProjection

LayerProjection::LayerProjection(MsrDataModel& model, bool singlePlane, const ProjectionSetting& setting,
    int32_t verticalOffsetMode, const std::vector<bool>& dirty)
    : m_model(model)
    , m_singlePlane(singlePlane)
    , m_verticalOffsetMode(verticalOffsetMode)
{
    MsrLayerList& layers = model.layers();
    const int32_t n = layers.count();
    m_entries.resize(static_cast<size_t>(n));
    if (n == 0)
        return;
    MsrFit fit;
    const MsrLayer& first = layers[0];
    auto offsetFor = [this](const MsrLayer& layer) {
        return m_verticalOffsetMode == ApplyVerticalOffset
            || (m_verticalOffsetMode == LayerVerticalOffset && layer.applyVerticalOffsetToPlane());
    };

    if (singlePlane) {
        // All layers are checked first, because a single plane can draw on the points of any of
        // them.
        for (int32_t i = 0; i < n; ++i)
            reportBadPoints(i);
        ProjectionSetting s = setting;
        bool usable = true;
        if (s.kind != ProjectGivenPlane) {
            usable = modelPlane(fit, s.kind, s);
            if (usable) {
                // The turn comes before the origin is placed. Done afterwards, it would turn away
                // the x axis that keepFixedOrigin has just restored.
                turnAlongY(s.transformation);
                // A fixed origin is carried over when the model already had a single plane of the
                // same kind. Otherwise the first measured point of the first layer becomes the
                // origin.
                if (model.singlePlane() && first.planeMode() == s.kind && first.isOriginFixed())
                    keepFixedOrigin(0, s.transformation);
                else
                    placeOriginAtFirstPoint(0, s.transformation, s.kind != Project3D, offsetFor(first));
            }
        }
        else if (!MsrLayer::isUsablePlane(s.transformation)) {
            report(0, "the given plane transformation cannot be used");
            usable = false;
        }
        if (!usable)
            return; // every entry stays "no change"
        for (int32_t i = 0; i < n; ++i) {
            m_entries[static_cast<size_t>(i)] = s;
            // The first layer keeps the kind by which the plane was found; the later ones take the
            // finished plane as a given one, not flipped. Project3D is passed on unchanged to all
            // layers.
            if (i == 0 && s.kind != Project3D) {
                s.kind = ProjectGivenPlane;
                s.flipped = false;
            }
        }
        return;
    }

    for (int32_t i = 0; i < n; ++i) {
        ProjectionSetting& e = m_entries[static_cast<size_t>(i)];
        const MsrLayer& layer = layers[i];
        reportBadPoints(i);
        // An empty list selects all layers, while layers past the end of a shorter list are not
        // selected: {true} with three layers selects just the first.
        const bool selected = dirty.empty() || (static_cast<size_t>(i) < dirty.size() && dirty[static_cast<size_t>(i)]);
        if (selected) {
            e.kind = setting.kind;
            if (e.kind == ProjectGivenPlane)
                e.transformation = setting.transformation;
        }
        else if (model.singlePlane()) {
            // When the model leaves its single plane, the unselected layers need planes of their
            // own as well. They take over the first layer's kind and are fitted to their own
            // points below. In a model without a single plane they stay at "no change".
            e.kind = first.planeMode();
            // A stored plane of the layer itself, not the identity.
            if (e.kind == ProjectGivenPlane)
                e.transformation = layer.planeTransformation();
        }
        if (e.kind == ProjectNoChange)
            continue;
        if (e.kind == ProjectGivenPlane) {
            if (!MsrLayer::isUsablePlane(e.transformation)) {
                report(i, "the given plane transformation cannot be used");
                e = ProjectionSetting();
            }
            continue;
        }
        if (!layerPlane(fit, i, e.kind, e)) {
            // layerPlane may have written the kind already, so the whole entry is reset and apply
            // passes over the layer.
            e = ProjectionSetting();
            continue;
        }
        turnAlongY(e.transformation);
        if (layer.planeMode() == e.kind && layer.isOriginFixed())
            keepFixedOrigin(i, e.transformation);
        else
            placeOriginAtFirstPoint(i, e.transformation, e.kind != Project3D, offsetFor(layer));
    }
}

// The text promises that the old projection stays, so a caller must leave the entry at "no change"
// or skip the layer after reporting.
void LayerProjection::report(int32_t layer, const char* why)
{
    m_reports.push_back("Layer " + std::to_string(layer) + ": " + why + "; its projection is kept");
}

void LayerProjection::reportBadPoints(int32_t i)
{
    const MsrLayer& layer = m_model.layers()[i];
    int32_t bad = 0;
    for (int32_t k = 0; k < layer.count(); ++k)
        if (const MsrPoly* poly = layer.polyAt(k))
            for (int32_t j = 0; j < poly->count(); ++j)
                if (!finitePoint(poly->getRawPnt(j)))
                    ++bad;
    if (bad > 0)
        m_reports.push_back("Layer " + std::to_string(i) + ": " + std::to_string(bad)
            + " measured points are no numbers and are left out of the fits");
}

LayerProjection::Frame LayerProjection::frame(
    const Ulv::Vec3& origin, const Ulv::Vec3& candidate, bool wholeModel, int32_t layer) const
{
    Frame f;
    // A candidate no longer than 0.001 means that no normal is known. Callers pass the zero vector
    // for this after a failed fit.
    const bool given = candidate.dot(candidate) > 1e-6;
    Ulv::Vec3 n = given ? Ulv::Vec3(candidate.x, candidate.y, candidate.z) : Ulv::Vec3(0, 0, 1);
    Ulv::Vec3 x(1, 0, 0);

    // The range: the first poly of the layer, or every point of the model.
    const MsrLayerList& layers = m_model.layers();
    bool haveP = false;
    Ulv::Vec3 P;
    int32_t leapIndex = -1;
    // Takes the first usable point as P and answers true at the first later point more than 0.0001
    // away from it, which fixes the x axis. If there is no such point, x stays (1,0,0).
    auto consider = [&](const Ulv::Vec3& raw, int32_t leap) {
        if (!finitePoint(raw))
            return false;
        if (!haveP) {
            P = raw;
            leapIndex = leap;
            haveP = true;
            return false;
        }
        if (raw.squaredDistance(P) > 1e-8) {
            x = raw - P;
            x.normalize();
            return true;
        }
        return false;
    };
    if (wholeModel) {
        for (MsrPointPosition pos(layers, 0, 0, 0); !pos.atEnd(); pos.advance())
            if (consider(pos.point().rawPoint(), pos.point().leapIndex()))
                break;
    }
    else if (layers[layer].count() > 0) {
        const MsrPoly& poly = layers[layer][0];
        for (int32_t k = 0; k < poly.count(); ++k)
            if (consider(poly.getRawPnt(k), poly[k].leapIndex()))
                break;
    }

    // Normal and x axis must not be nearly parallel, or the cross products below vanish. A given
    // normal is kept and x gives way: with both at (1,0,0), x becomes (0,1,0). Without one, x
    // comes from the points and the normal gives way: for points running along z, (0,0,1) becomes
    // (0,1,0).
    for (int tries = 0; tries < 3 && n.cross(x).dot(n.cross(x)) < 1e-4; ++tries) {
        if (given) {
            const bool hasOne
                = Ulv::exactlyEqual(x.x, 1.0) || Ulv::exactlyEqual(x.y, 1.0) || Ulv::exactlyEqual(x.z, 1.0);
            x = hasOne ? Ulv::Vec3(x.z, x.x, x.y) : Ulv::Vec3(1, 0, 0);
        }
        else {
            n = Ulv::Vec3(n.y, n.z, n.x);
        }
    }
    if (given) {
        // Removes from x its share along the normal, so that x lies in the plane. The other branch
        // does the reverse and squares the assumed normal to the measured direction.
        x = n.cross(x).cross(n);
        x.normalize();
    }
    else {
        n = x.cross(n.cross(x));
        n.normalize();
    }

    // The normal faces the arm base of the first point's leap.
    Ulv::Vec3 base(0, 0, 0);
    const MsrLeapConnectList& conns = m_model.leapConnections();
    if (haveP && leapIndex >= 0 && leapIndex < conns.count()) {
        try {
            const MsrLeapConnect& c = conns[leapIndex];
            Ulv::Trf3 t;
            // The translation of the leap's transformation is its arm base in model coordinates.
            // Without at least three connected points the measurement origin stands in for it.
            if (c.count() >= 3 && c.leapDef() && c.leapDef()->count() >= 3 && c.transformation(t))
                base = Ulv::Vec3(t.m[0][3], t.m[1][3], t.m[2][3]);
        }
        catch (const Ulv::IllegalStateException&) {
            // An empty slot of a damaged stream: the measurement origin.
        }
    }
    // A base behind the plane turns the normal round: with the origin at (0,0,100), n = (0,0,1)
    // and the base at (0,0,0), the product is -100 and n becomes (0,0,-1). The flip is kept in the
    // entry, because apply compares it with the layer's.
    if ((base - origin).dot(n) < 0.0) {
        n = n * -1.0;
        f.flipped = true;
    }
    f.xAxis = x;
    f.normal = n;
    return f;
}

// The result takes measured points into plane coordinates: the origin goes to zero, and z becomes
// the height along the normal.
Ulv::Trf3 LayerProjection::frameTransform(const Ulv::Vec3& origin, const Frame& f)
{
    return Ulv::Trf3::fromOriginAxes(origin, f.normal, f.xAxis);
}

// Answers false after it has reported why; out may be partly filled by then.
bool LayerProjection::layerPlane(MsrFit& fit, int32_t i, int32_t kind, ProjectionSetting& out)
{
    const MsrLayer& layer = m_model.layers()[i];
    out.kind = kind;
    out.flipped = false;
    switch (kind) {
    case ProjectFirstContour:
    case ProjectFirstContourAndHeight:
    case ProjectAllPoints: {
        const bool firstOnly = kind != ProjectAllPoints;
        const std::unique_ptr<MsrLayer> clean = cleanCopy(layer);
        const MsrLayer& points = clean ? *clean : layer;
        Ulv::Vec3 centroid(0, 0, 0);
        if (MsrFit::layerCentroid(points, firstOnly, centroid) == 0 || !finitePoint(centroid))
            centroid = Ulv::Vec3(0, 0, 0);
        Ulv::Vec3 normal(0, 0, 0);
        // The zero normal tells frame to build the plane from the points' direction and an assumed
        // axis, so this kind gives a plane even for a layer with too few points.
        if (!fit.layerPlaneNormal(points, firstOnly, centroid, normal) || !finitePoint(normal))
            normal = Ulv::Vec3(0, 0, 0);
        const Frame f = frame(centroid, normal, false, i);
        Ulv::Vec3 origin = centroid;
        if (kind == ProjectFirstContourAndHeight && layer.count() > 1 && layer[1].count() > 0) {
            Ulv::Vec3 q = layer[1].getRawPnt(0);
            if (finitePoint(q)) {
                // In plane coordinates q.z is the height of the second contour's first point above
                // the fitted plane. The origin moves by that much along the normal, so the plane
                // keeps its direction and passes through that point.
                frameTransform(origin, f).apply(q);
                origin = origin + f.normal * q.z;
            }
        }
        out.transformation = frameTransform(origin, f);
        out.flipped = f.flipped;
        return true;
    }
    case ProjectHorizontal:
    case ProjectVertical: {
        const Ulv::Vec3 g = m_model.gravityDirection();
        const std::unique_ptr<MsrLayer> clean = cleanCopy(layer);
        Ulv::Vec3 centroid(0, 0, 0);
        if (MsrFit::layerCentroid(clean ? *clean : layer, true, centroid) == 0 || !finitePoint(centroid))
            centroid = Ulv::Vec3(0, 0, 0);
        // For a horizontal plane gravity itself is the normal. One no longer than 0.001 counts as
        // none in frame.
        Ulv::Vec3 normal = g;
        if (kind == ProjectVertical) {
            // Without a gravity direction no plane contains it: the trial axis
            // below would turn for ever.
            if (!m_model.hasGravityDirection() || !(g.length() >= 0.001)) {
                report(i, "a vertical plane needs the gravity direction");
                return false;
            }
            if (layer.count() == 0 || !verticalPlaneNormal(layer[0], g, normal)) {
                Ulv::Vec3 t(1, 0, 0);
                int tries = 0;
                // Looks for an axis that is not nearly parallel to gravity. The tries are limited
                // because a gravity vector shorter than 0.01 fails with each of the three axes.
                while (g.cross(t).dot(g.cross(t)) < 1e-4 && tries < 3) {
                    t = Ulv::Vec3(t.z, t.x, t.y);
                    ++tries;
                }
                if (g.cross(t).dot(g.cross(t)) < 1e-4) {
                    report(i, "no vertical plane was found");
                    return false;
                }
                // The part of t at right angles to gravity: g = (0,0,-1) and t = (1,0,0) give
                // (1,0,0), so the plane contains the direction of gravity.
                normal = g.cross(t).cross(g);
            }
        }
        const Frame f = frame(centroid, normal, false, i);
        out.transformation = frameTransform(centroid, f);
        out.flipped = f.flipped;
        return true;
    }
    case Project3D:
        out.transformation = Ulv::Trf3();
        return true;
    default:
        // The remaining kinds reuse the plane stored in the layer, provided it is usable.
        if (!layer.hasUsablePlane()) {
            report(i, "its plane transformation cannot be used");
            return false;
        }
        out.transformation = layer.planeTransformation();
        return true;
    }
}

bool LayerProjection::modelPlane(MsrFit& fit, int32_t kind, ProjectionSetting& out)
{
    const MsrLayerList& layers = m_model.layers();
    out.kind = kind;
    out.flipped = false;
    if (layers.count() == 0 || kind == Project3D) {
        out.transformation = Ulv::Trf3();
        return true;
    }
    if (kind == ProjectAllPoints) {
        // The fits read every raw point: a copy without those that are no numbers.
        std::unique_ptr<MsrLayerList> clean;
        for (int32_t i = 0; i < layers.count() && !clean; ++i) {
            if (cleanCopy(layers[i])) {
                // One bad point anywhere makes a copy of the whole list, which is then cleaned in
                // all its layers; the loop ends there.
                clean = std::make_unique<MsrLayerList>(layers);
                for (int32_t j = 0; j < clean->count(); ++j)
                    dropBadPoints((*clean)[j]);
            }
        }
        const MsrLayerList& points = clean ? *clean : layers;
        Ulv::Vec3 centroid(0, 0, 0);
        if (MsrFit::modelCentroid(points, centroid) == 0 || !finitePoint(centroid))
            centroid = Ulv::Vec3(0, 0, 0);
        Ulv::Vec3 normal(0, 0, 0);
        if (!fit.modelPlaneNormal(points, centroid, normal) || !finitePoint(normal))
            normal = Ulv::Vec3(0, 0, 0);
        const Frame f = frame(centroid, normal, true, 0);
        out.transformation = frameTransform(centroid, f);
        out.flipped = f.flipped;
        return true;
    }
    if (kind == ProjectGivenPlane || kind == ProjectNoChange) {
        if (!layers[0].hasUsablePlane()) {
            report(0, "its plane transformation cannot be used");
            return false;
        }
        out.transformation = layers[0].planeTransformation();
        return true;
    }
    // The other kinds rest on the first layer alone, and its plane serves for the whole model.
    return layerPlane(fit, 0, kind, out);
}

void LayerProjection::turnAlongY(Ulv::Trf3& t) const
{
    // A quarter turn about the plane's z axis: the direction (1,0,0) becomes (0,1,0), so the first
    // measured direction runs along y. Heights do not change.
    if (m_model.alongYAxis())
        t = planeAfter(Ulv::Trf3(0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0), t);
}

void LayerProjection::placeOriginAtFirstPoint(int32_t i, Ulv::Trf3& t, bool projected, bool verticalOffset) const
{
    MsrLayer& layer = m_model.layers()[i];
    const MsrPoly* holder = nullptr;
    for (int32_t k = 0; k < layer.count() && holder == nullptr; ++k)
        if (layer[k].count() > 0)
            holder = &layer[k];
    if (holder == nullptr)
        return;
    Ulv::Vec3 p = holder->getRawPnt(0);
    if (!finitePoint(p))
        return;
    // The new plane is handed over because the layer still holds its old one. If the compensation
    // fails, t keeps the origin it came with.
    if (projected && verticalOffset && !layer.compensatePoint(p, (*holder)[0].leapIndex(), &t))
        return;
    t.apply(p);
    // For a projected layer the height of the point itself is ignored and the plane stays at its
    // fitted height, or is shifted by the pen's offset. A point at (30,40,5) gives a shift of
    // (-30,-40,0), and with an offset of 12 a shift of (-30,-40,12). In 3D the point itself
    // becomes zero, with a shift of (-30,-40,-5).
    if (projected)
        p.z = verticalOffset && holder->pen() ? -holder->pen()->verOffset() : 0.0;
    t = planeAfter(planeShift(-p.x, -p.y, -p.z), t);
}

void LayerProjection::keepFixedOrigin(int32_t i, Ulv::Trf3& t) const
{
    const MsrLayer& layer = m_model.layers()[i];
    Ulv::Vec3 origin;
    if (!layer.getOrigin(origin))
        return;
    const Ulv::Trf3& current = layer.planeTransformation();
    // The first row of the current transformation is its x axis in measured coordinates. It goes
    // through t marked as a direction, not a place, and the mark is cleared before x serves as an
    // axis.
    Ulv::Vec3 x(current.m[0][0], current.m[0][1], current.m[0][2], true);
    x.normalize();
    t.apply(origin);
    t.apply(x);
    x.isDerivative = false;
    // The new plane keeps its normal, but its zero and x direction follow the origin and axis
    // fixed earlier, so coordinates keep their reference.
    t = planeAfter(Ulv::Trf3::fromOriginAxes(origin, Ulv::Vec3(0, 0, 1), x), t);
}

bool LayerProjection::apply(MsrDataModel& model, bool dropDrawnContours)
{
    MsrLayerList& layers = model.layers();
    // A switch between single and separate planes counts as a change even if no layer gets a new
    // plane.
    bool result = m_singlePlane != model.singlePlane();
    const int32_t n = std::min(count(), layers.count());
    for (int32_t j = 0; j < n; ++j) {
        const ProjectionSetting& e = m_entries[static_cast<size_t>(j)];
        if (e.kind == ProjectNoChange)
            continue;
        MsrLayer& layer = layers[j];
        // Nothing differs, so the layer keeps its drawn contours and its fixed origin and just
        // loses its dirty mark.
        if (layer.planeMode() == e.kind && layer.isZFlipped() == e.flipped && layer.hasTransform(e.transformation)) {
            layer.setProjectionDirty(false);
        }
        else {
            if (dropDrawnContours) {
                for (int32_t k = 0; k < layer.count(); ++k) {
                    MsrPoly& poly = layer[k];
                    if (poly.isContourOnly()) {
                        poly.setContour(nullptr);
                        poly.setContourModified(false);
                        poly.setContourOutdated(false);
                    }
                }
            }
            const bool kindChanges = layer.planeMode() != e.kind;
            layer.setProjectionDirty(true);
            if (!layer.setProjection(e.kind, e.transformation, e.flipped)) {
                report(j, "the plane transformation cannot be used");
                continue;
            }
            // A fixed origin belongs to one kind of plane. This is the counterpart of the
            // constructor's test, which carries the origin over when the kind stays the same.
            if (m_singlePlane != model.singlePlane() || kindChanges)
                layer.setOriginFixed(false);
            for (int32_t k = 0; k < layer.count(); ++k)
                model.updatePolyReferences(j, k);
            result = true;
        }
        // Under a single plane the offset belongs to the first layer, which places the plane; the
        // later ones have it switched off. With LayerVerticalOffset the remaining layers keep
        // their own flag.
        if (m_singlePlane && j > 0)
            layer.setApplyVerticalOffsetToPlane(false);
        else if (m_verticalOffsetMode == ApplyVerticalOffset)
            layer.setApplyVerticalOffsetToPlane(true);
        else if (m_verticalOffsetMode == NoVerticalOffset)
            layer.setApplyVerticalOffsetToPlane(false);
    }
    // Runs after all planes are set, and also over layers whose entry was "no change".
    for (int32_t j = 0; j < layers.count(); ++j) {
        MsrLayer& layer = layers[j];
        for (int32_t k = 0; k < layer.count(); ++k)
            if (model.recomputeContours(layer[k]))
                result = true;
    }
    model.removeEmptyProfiles();
    // Has to follow the loop above, which compares the model's old mode with the new one to decide
    // whether fixed origins are dropped.
    model.setSinglePlane(m_singlePlane);
    if (result)
        model.markChanged();
    return result;
}

// Tells whether apply would cost the user edited contours. It changes nothing and must be asked
// first, since after apply the planes match the entries.
bool LayerProjection::destroysModifications() const
{
    const MsrLayerList& layers = m_model.layers();
    const int32_t n = std::min(count(), layers.count());
    for (int32_t j = 0; j < n; ++j) {
        const ProjectionSetting& e = m_entries[static_cast<size_t>(j)];
        if (e.kind == ProjectNoChange)
            continue;
        const MsrLayer& layer = layers[j];
        const bool keepsPlane = layer.hasTransform(e.transformation) && layer.isZFlipped() == e.flipped;
        for (int32_t k = 0; k < layer.count(); ++k) {
            const MsrPoly& poly = layer[k];
            // An outdated contour counts even when the plane stays, a modified one just when the
            // plane or its flip changes. A new kind with the same plane is no loss.
            if (poly.isContourOutdated() || (!keepsPlane && poly.isContourModified()))
                return true;
        }
    }
    return false;
}

} // namespace TqnSD
