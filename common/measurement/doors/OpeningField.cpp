// What measuring an opening on the device adds to the opening classes: new
// openings ready for measuring, feeding and resetting the measurement, the
// plane of the door, the blank and deviation slots and loading one opening.
#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Numbers.h"
#include "base/linalg/Matrix.h"
#include "base/persistence/Document.h"
#include "base/streams/FileStream.h"
#include "measurement/Leap.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/calibration/MsrPen.h"
#include "measurement/doors/DoorOpening.h"
#include "measurement/doors/DoorProject.h"
#include "measurement/doors/FrameCheck.h"
#include "measurement/doors/Opening.h"

namespace TqnSD {

namespace {

// The settings of the polys of a new opening's contour layers.
constexpr double kOpeningInterpTol = 0.5;
constexpr double kOpeningMaxArcRad = 9999.0;
constexpr double kOpeningLimitAngle = 2.827433388230814; // 0.9 pi
// The settings of a measured hinge or lock object (the two limits are not
// those of the contour polys).
constexpr double kMarkMaxArcRad = 2.827433388230814;
constexpr double kMarkLimitAngle = 0.0;
// How many of the first contour points align the plane, by what was measured.
constexpr int32_t kCornerAlignPoints = 5;
// This is an end index rather than a count: with cut corners point 0 is skipped, so the fit covers
// points 1 to 5, five points as with measured corners.
constexpr int32_t kCutCornerAlignPoints = 6;
constexpr int32_t kSlidingAlignPoints = 2;

MsrLayer* layerAt(MsrDataModel& model, int32_t index)
{
    // An index outside the model gives null instead of an access past the list, so callers have to
    // test the result, also for a model with fewer layers than the layer constants name.
    return index >= 0 && index < model.layers().count() ? &model.layers()[index] : nullptr;
}

const MsrLayer* layerAt(const MsrDataModel& model, int32_t index)
{
    return index >= 0 && index < model.layers().count() ? &model.layers()[index] : nullptr;
}

const MsrPen* currentPen(const MsrDataModel& model)
{
    const int32_t index = model.penIndex();
    // Null when the index names no pen, as in a model with an empty pen list. The constructor and
    // addMark pass that null on to addPoly.
    return index >= 0 && index < model.pens().count() ? &model.pens()[index] : nullptr;
}

Ulv::Trf3 translation(double x, double y)
{
    Ulv::Trf3 t;
    t.m[0][3] = x;
    t.m[1][3] = y;
    return t;
}

// a after b: b applied first.
Ulv::Trf3 after(const Ulv::Trf3& a, const Ulv::Trf3& b)
{
    Ulv::Trf3 r = a;
    r *= b;
    return r;
}

Ulv::Vec3 mapped(const Ulv::Trf3& t, const Ulv::Vec3& p)
{
    return t * p;
}

} // namespace

// ---------------------------------------------------------------- new openings

Opening::Opening(const char16_t* serialNr, int64_t created, const char16_t* name, const MsrPenList& pens)
    : m_name(name)
    // The left jamb is measured upwards first: the layer planes take it
    // along their y axis, so the door stands upright in them.
    , m_model(new MsrDataModel(serialNr, created, true))
    , m_msrFrameCheck(2)
    , m_position(2)
    , m_userPosition(2)
    , m_placement(new DoorPlacement)
{
    MsrDataModel& model = *m_model;
    // The pens go in before any layer, because the contour polys created below are given the
    // current pen.
    model.pens().assign(pens);
    if (pens.count() > 0)
        model.setCurrentPen(pens[0]);
    model.setCompensation(0, true);
    const MsrPen* pen = currentPen(model);
    for (int32_t i = 0; i < kOpeningLayerCount; ++i) {
        MsrLayer* layer = model.layers().addLayer(kOpeningLayerNames[i]);
        // Layers up to the panel layer get one empty poly right away, which resetMeasurement
        // clears but keeps. The hinge and lock layers start without objects, since addMark adds
        // one poly for each mark.
        if (i <= OpeningLayerPanel)
            layer->addPoly(pen, 0, kOpeningInterpTol, false, kOpeningMaxArcRad, kOpeningLimitAngle, true, true);
    }
    for (int32_t i = 0; i < model.layers().count(); ++i)
        (void)model.layers()[i].setProjection(PlaneMode0, Ulv::Trf3::identity(), false);
    // This comes last so that the setup above does not count as a change to the new model.
    model.clearChanged();
}

// The hinge, lock and panel records exist from construction on. Processing dereferences them
// without a test and reads their own flags, such as present or msr, to learn whether they apply.
BaseDoor::BaseDoor(const char16_t* serialNr, int64_t created, const char16_t* name, const MsrPenList& pens)
    : Opening(serialNr, created, name, pens)
    , m_hinges(new OpeningHinge)
    , m_locks(new OpeningLock)
    , m_panel(new OpeningPanel)
{
}

DoubleDoor::DoubleDoor(const char16_t* serialNr, int64_t created, const char16_t* name, const MsrPenList& pens)
    : BaseDoor(serialNr, created, name, pens)
    , m_activeSide(kDoorCodeUnstated)
    , m_doubleType(3)
    , m_doubleSwing(kDoorCodeUnstated)
{
}

void DoubleDoor::setDoubleType(int32_t v)
{
    // Setting the same value again must have no effect, because a real change withdraws the door
    // approval and puts the state back to 0.
    if (m_doubleType == v)
        return;
    m_doubleType = v;
    markEdited();
    clearDoorApproval();
    setState(0);
}

void DoubleDoor::setSplit(double v)
{
    // The comparison is exact, without a tolerance, so even the smallest real change of the split
    // counts as an edit and clears the approval.
    if (Ulv::exactlyEqual(m_split, v)) // the value as the user gave it again
        return;
    m_split = v;
    markEdited();
    clearDoorApproval();
    setState(0);
}

void DoubleDoor::setAstragal(double v)
{
    if (Ulv::exactlyEqual(m_astragal, v)) // the value as the user gave it again
        return;
    m_astragal = v;
    markEdited();
    clearDoorApproval();
    setState(0);
}

// ---------------------------------------------------------------- measuring

void Opening::resetMeasurement()
{
    setState(0);
    setFailed(false);
    setMsrDateTime(0);
    MsrDataModel& m = model();
    // The contour layers keep their first poly, emptied of points and contour, so measuring can go
    // on into the same object. The loop relies on the layer constants being consecutive from
    // contour to panel.
    for (int32_t i = OpeningLayerContour; i <= OpeningLayerPanel; ++i) {
        MsrLayer* layer = layerAt(m, i);
        if (MsrPoly* poly = layer != nullptr ? layer->polyAt(0) : nullptr) {
            poly->clear();
            poly->setContour(nullptr, false);
        }
    }
    // Here the objects themselves go, because each mark is a poly of its own and a kept empty one
    // would still count as a hinge or lock.
    for (int32_t i = OpeningLayerHinges; i <= OpeningLayerLocks; ++i) {
        if (MsrLayer* layer = layerAt(m, i))
            layer->clear();
    }
    // Without a stored plane, openingTransform is free again to turn the plane round by the
    // position of the new points.
    setStoredPlaneTrf(false);
}

void Opening::clearContours()
{
    // Drops the computed contours but leaves the measured points, unlike resetMeasurement.
    // Processing calls this first, so that a failed run leaves no contour of an earlier one.
    MsrDataModel& m = model();
    for (int32_t i = 0; i < kOpeningLayerCount; ++i) {
        MsrLayer* layer = layerAt(m, i);
        if (layer == nullptr)
            continue;
        // In the contour layers just the first object is handled; in the hinge and lock layers
        // every mark is.
        const int32_t objects = i <= OpeningLayerPanel ? std::min(layer->count(), 1) : layer->count();
        for (int32_t k = 0; k < objects; ++k) {
            if (MsrPoly* poly = layer->polyAt(k))
                poly->setContour(nullptr, false);
        }
    }
}

void Opening::setPens(const MsrPenList& pens, int32_t index)
{
    // The index has to be valid for the list passed in. The pen is read before anything in the
    // model changes.
    const MsrPen& pen = pens[index];
    MsrDataModel& m = model();
    const MsrPen chosen(pen); // pens may be the measurement's own list
    if (&pens != &m.pens())
        m.pens().assign(pens);
    // The copy is used from here on, since the assignment above may have replaced the list
    // elements. The loop then gives the same pen to the polys of all layers, so the radius used
    // for alignment matches the one used for the offset.
    m.setCurrentPen(chosen);
    for (int32_t i = 0; i < m.layers().count(); ++i) {
        MsrLayer& layer = m.layers()[i];
        for (int32_t k = 0; k < layer.count(); ++k) {
            if (MsrPoly* poly = layer.polyAt(k))
                poly->setPen(&chosen);
        }
    }
}

bool Opening::openingPoint(int32_t k, Ulv::Vec3& point) const
{
    // When k is outside the measured points, the result is false and the caller's point stays as
    // it was.
    const MsrPoly* poly = doorLayerObject(model(), OpeningLayerContour, 0);
    if (poly == nullptr || k < 0 || k >= poly->count())
        return false;
    point = poly->getPnt(k);
    return true;
}

namespace {

bool firstPointOf(const MsrDataModel& model, int32_t layer, int32_t k, Ulv::Vec3& point)
{
    // A mark is the first point of its own object, so k counts objects in the layer, not points in
    // a poly.
    const MsrPoly* object = doorLayerObject(model, layer, k);
    if (object == nullptr || object->count() < 1)
        return false;
    point = object->getPnt(0);
    return true;
}

bool addMark(MsrDataModel& model, int32_t layerIndex, const Ulv::Vec3& point)
{
    // A new poly is added for each mark, which makes the mark's number its object index;
    // firstPointOf reads it back that way.
    MsrLayer* layer = layerAt(model, layerIndex);
    if (layer == nullptr)
        return false;
    MsrPoly* poly
        = layer->addPoly(currentPen(model), 0, kOpeningInterpTol, false, kMarkMaxArcRad, kMarkLimitAngle, true, false);
    // The second argument is the index of the latest connection: with three connections it is 2,
    // with none it is -1.
    poly->append(point, model.leapConnections().count() - 1); // as measured points are
    (void)model.updateProjection();
    return true;
}

} // namespace

bool Opening::hingePoint(int32_t k, Ulv::Vec3& point) const
{
    return firstPointOf(model(), OpeningLayerHinges, k, point);
}

bool Opening::lockPoint(int32_t k, Ulv::Vec3& point) const
{
    return firstPointOf(model(), OpeningLayerLocks, k, point);
}

bool Opening::addHingePoint(const Ulv::Vec3& point)
{
    return addMark(model(), OpeningLayerHinges, point);
}

bool Opening::addLockPoint(const Ulv::Vec3& point)
{
    return addMark(model(), OpeningLayerLocks, point);
}

bool Opening::removeLastOpeningPoint()
{
    MsrLayer* layer = layerAt(model(), OpeningLayerContour);
    MsrPoly* poly = layer != nullptr ? layer->polyAt(0) : nullptr;
    if (poly == nullptr || poly->count() == 0)
        return false;
    // Just the last contour point is taken back, then the projection is updated for the remaining
    // points. Hinge and lock marks have no part in this.
    poly->remove(poly->count() - 1);
    (void)model().updateProjection();
    return true;
}

bool Opening::isHingeSideZero(bool activeLeaf, bool viewer) const
{
    // True for swing 0 with position 1 or swing 1 with position 0, and then only if the caller
    // asks for the viewer's side. It reverses the answer for double doors; a single door returns
    // its hinge side unchanged.
    const bool facing = viewer && ((swing() == 0 && position() == 1) || (swing() == 1 && position() == 0));
    if (const auto* single = dynamic_cast<const SingleDoor*>(this))
        return single->hingeSide() == 0;
    if (const auto* dbl = dynamic_cast<const DoubleDoor*>(this)) {
        if (activeLeaf)
            return facing ? dbl->activeSide() != 0 : dbl->activeSide() == 0;
        // The passive leaf normally has the opposite side to the active one. With active side 0,
        // no facing and double swing 0, t is false and the result is false, while the active leaf
        // gives true. Double swing 1 makes both leaves give the same answer.
        const bool t = facing != (dbl->doubleSwing() == 1);
        return t ? dbl->activeSide() == 0 : dbl->activeSide() != 0;
    }
    return false;
}

// ---------------------------------------------------------------- door plane

bool alignOpeningFrame(Ulv::Trf3& t, const MsrPoly& poly, int32_t first, int32_t end)
{
    // The range is half open and clamped to the poly. An empty range succeeds and leaves t alone;
    // a failed fit returns false before t is written, so the caller keeps the earlier transform.
    first = std::max(first, 0);
    end = std::min(end, poly.count());
    const int32_t m = end - first;
    if (m < 1)
        return true;
    const double r = poly.pen() != nullptr ? poly.pen()->rad() : 0.0;
    if (m == 1) {
        // One point gives no direction, so the frame is not turned, just shifted by the pen radius
        // in x and y.
        t = after(translation(r, r), t);
        return true;
    }
    if (m == 2) {
        const Ulv::Vec3 q0 = mapped(t, poly.getPnt(first));
        const Ulv::Vec3 q1 = mapped(t, poly.getPnt(first + 1));
        // The normal lies to the right of the direction from the first to the second point, so
        // that direction becomes +y. For (10, 20) and (10, 120) it is (1, 0); with a radius of 3
        // the points end at (3, 3) and (3, 103).
        Ulv::Vec2 n(q1.y - q0.y, -(q1.x - q0.x));
        Ulv::normalize2D(n);
        Ulv::Trf3 turned
            = after(Ulv::Trf3::fromOriginAxes(Ulv::Vec3(0, 0, 0), Ulv::Vec3(0, 0, 1), Ulv::Vec3(n.x, n.y, 0)), t);
        const Ulv::Vec3 start = mapped(turned, poly.getPnt(first));
        t = after(translation(r - start.x, r - start.y), turned);
        return true;
    }
    std::vector<Ulv::Vec3> q;
    double cx = 0.0, cy = 0.0;
    for (int32_t i = first; i < end; ++i) {
        q.push_back(mapped(t, poly.getPnt(i)));
        cx += q.back().x;
        cy += q.back().y;
    }
    cx /= m;
    cy /= m;
    // The points are taken relative to their mean because the best line through them passes
    // through it; the decomposition then has to find the direction alone.
    Ulv::Matrix a(m, 2);
    for (int32_t i = 0; i < m; ++i) {
        a(i, 0) = q[static_cast<size_t>(i)].x - cx;
        a(i, 1) = q[static_cast<size_t>(i)].y - cy;
    }
    Ulv::Matrix v(2, 2);
    int32_t iterations = 0;
    // Non-finite coordinates are caught before the decomposition, and its result is tested again
    // below, so no such value reaches t.
    if (!std::isfinite(cx) || !std::isfinite(cy) || !Ulv::Matrix::svdToV(a, m, 2, v, iterations))
        return false;
    // The right singular vector of the smaller singular value is the normal
    // of the fitted line; the decomposition leaves the values signed and unsorted.
    const int32_t k = std::fabs(a(0, 0)) <= std::fabs(a(1, 1)) ? 0 : 1;
    Ulv::Vec2 n(v(k, 0), v(k, 1));
    if (!std::isfinite(n.x) || !std::isfinite(n.y))
        return false;
    // A fitted normal has no sign of its own. Keeping x positive stops the fit from turning the
    // door round: (-0.6, 0.8) becomes (0.6, -0.8). The two-point case takes its direction from the
    // point order instead.
    if (n.x < 0.0)
        n.negate();
    const Ulv::Trf3 turned
        = after(Ulv::Trf3::fromOriginAxes(Ulv::Vec3(cx, cy, 0), Ulv::Vec3(0, 0, 1), Ulv::Vec3(n.x, n.y, 0)), t);
    double meanX = 0.0;
    for (int32_t i = first; i < end; ++i)
        meanX += mapped(turned, poly.getPnt(i)).x;
    meanX /= m;
    // The height comes from point 0 of the poly, even when the fit starts at point 1. That point
    // lands at y = r, while the fitted points average x = r.
    const double y0 = mapped(turned, poly.getPnt(0)).y;
    t = after(translation(r - meanX, r - y0), turned);
    return true;
}

bool Opening::openingTransform(Ulv::Trf3& t) const
{
    t = Ulv::Trf3::identity();
    const MsrLayer* layer = layerAt(model(), OpeningLayerContour);
    const MsrPoly* poly = layer != nullptr ? layer->polyAt(0) : nullptr;
    if (poly == nullptr)
        return true;
    Ulv::Trf3 p = layer->planeTransformation();
    const int32_t n = poly->count();
    // A stored plane is kept as it is; otherwise more than two points are needed to decide which
    // way the plane faces.
    if (!storedPlaneTrf() && n > 2) {
        double sum = 0.0;
        for (int32_t i = 0; i < n; ++i) {
            const Ulv::Vec3& q = poly->getPnt(i);
            // This is the x row of the plane transform applied to the point. A derivative is a
            // direction, so the translation part is left out for it. A negative sum means the
            // points lie mostly at negative x, and the half turn about y brings them to the
            // positive side.
            sum += p.m[0][0] * q.x + p.m[0][1] * q.y + p.m[0][2] * q.z + (q.isDerivative ? 0.0 : p.m[0][3]);
        }
        if (sum < 0.0)
            p = after(Ulv::Trf3::fromOriginAxes(Ulv::Vec3(0, 0, 0), Ulv::Vec3(0, 0, -1), Ulv::Vec3(-1, 0, 0)), p);
    }
    t = p;
    const bool sliding = kind() == OpeningKind::Bifold || kind() == OpeningKind::Bypass;
    int32_t first = 0;
    int32_t end = 0;
    // With measured corners the side starts at point 0, giving points 0 to 4, or 0 and 1 for
    // sliding doors. Otherwise point 0 is skipped, and fewer than three points leave the plane
    // unaligned, which still counts as success.
    if (msrCorner() != 0) {
        end = std::min(n, sliding ? kSlidingAlignPoints : kCornerAlignPoints);
    }
    else {
        if (n < 3)
            return true;
        first = 1;
        end = std::min(n, sliding ? kSlidingAlignPoints + 1 : kCutCornerAlignPoints);
    }
    return alignOpeningFrame(t, *poly, first, end);
}

// ---------------------------------------------------------------- slots

bool setDoorDeviation(Opening& door, DoorOwnedPtr<DoorDeviation>& slot, const DoorDeviation& deviation)
{
    // An equal deviation leaves both slot and door untouched, so the result tells the caller
    // whether an edit took place.
    if (slot && slot->compare(deviation) == 0)
        return false;
    slot.reset(new DoorDeviation(deviation));
    door.markEdited();
    return true;
}

bool setBlankDoor(Opening& door, DoorOwnedPtr<LibDefBlankDoor>& slot, const LibDefBlankDoor* blank)
{
    // Nothing to clear is no edit, and neither is an equal blank below. A null blank with a filled
    // slot empties it; any other blank is copied, so the caller keeps its own.
    if (!slot && blank == nullptr)
        return false;
    if (slot && blank != nullptr && slot->compareTo(*blank) == 0)
        return false;
    slot.reset(blank != nullptr ? cloneBlankDoor(*blank).release() : nullptr);
    door.markEdited();
    return true;
}

std::unique_ptr<LibDefBlankDoor> cloneBlankDoor(const LibDefBlankDoor& blank)
{
    return std::make_unique<LibDefBlankDoor>(blank.name.get(), blank.width, blank.height);
}

std::unique_ptr<LibDefBlankDoor> makeBlankDoor(double width, double height)
{
    return std::make_unique<LibDefBlankDoor>(u"BlankDoor", width, height);
}

// ---------------------------------------------------------------- loading

namespace {

template <class T> std::unique_ptr<T> loadOpeningOf(std::FILE* file)
{
    if (file == nullptr)
        return nullptr;
    ProjectDataDef types;
    Ulv::StdioReader source(file, false);
    return Ulv::loadMain<T>(types, source).object;
}

} // namespace

// The four loaders differ in the type asked for as the document's main object. A null file gives a
// null result.
std::unique_ptr<OpeningInterior> loadOpeningInterior(std::FILE* file)
{
    return loadOpeningOf<OpeningInterior>(file);
}

std::unique_ptr<OpeningInteriorDbl> loadOpeningInteriorDbl(std::FILE* file)
{
    return loadOpeningOf<OpeningInteriorDbl>(file);
}

std::unique_ptr<OpeningExterior> loadOpeningExterior(std::FILE* file)
{
    return loadOpeningOf<OpeningExterior>(file);
}

std::unique_ptr<OpeningExteriorDbl> loadOpeningExteriorDbl(std::FILE* file)
{
    return loadOpeningOf<OpeningExteriorDbl>(file);
}

} // namespace TqnSD
