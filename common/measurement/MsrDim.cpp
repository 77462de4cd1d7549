/*
 * Keeps the radius, linear and angle dimensions of a measurement, each tied by layer and poly
 * index to the contours it measures. Points, directions and text positions are held as plan
 * coordinates in the plane of the first layer named, unless the dimension has a transformation of
 * its own. Hit testing, box and drawing go one way: the kind's layout for the scale, placed by
 * getTransform under the view. validFor tells whether a contour still carries the points a
 * dimension was put on. Reading leaves the model out, so the owner has to call the list's setModel
 * before anything that needs it.
 */
#include "measurement/MsrDim.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "base/Exceptions.h"
#include "base/persistence/FieldTable.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrDimTransform.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"

namespace TqnSD {

namespace {

// Below this a text move is no change.
constexpr double kNoMove = 1e-4;

// A plan point stored as two coordinates, each optional with zero.
struct Vec2Fields {
    using Names = std::array<const char*, 2>;
    // define, read and write take the two names in the same order, x before y, so one pair of
    // names describes the point for all three.
    static void define(Ulv::PersistentWriter& writer, const Names& names)
    {
        writer.addField<double>(names[0]);
        writer.addField<double>(names[1]);
    }
    static void read(Ulv::PersistentReader& reader, const Names& names, Ulv::Vec2& v)
    {
        const double x = reader.readDouble(names[0], 0.0);
        const double y = reader.readDouble(names[1], 0.0);
        v = Ulv::Vec2(x, y);
    }
    static void write(Ulv::PersistentWriter& writer, const Names& names, const Ulv::Vec2& v)
    {
        writer.writeDouble(names[0], v.x);
        writer.writeDouble(names[1], v.y);
    }
};

// Applied as a position, so the translation counts, whatever the point's own derivative flag says.
// The flag is set aside for the call and put back on the result.
void movePoint(const Ulv::Trf2& t, Ulv::Vec2& p)
{
    const bool flag = p.isDerivative;
    Ulv::Vec2 v(p.x, p.y, false);
    t.apply(v);
    p = Ulv::Vec2(v.x, v.y, flag);
}

// Turned with the transform's linear part and normalised again; a zero
// vector stays zero.
void moveDirection(const Ulv::Trf2& t, Ulv::Vec2& d)
{
    // Marked as a derivative so that a translation leaves it alone: moved by (10, 0), the
    // direction (0, 1) stays (0, 1). Scaling is lost in the normalising: doubled, (1, 0) becomes
    // (2, 0) and then (1, 0) again, so a length that belongs to the direction must be scaled
    // separately.
    const bool flag = d.isDerivative;
    Ulv::Vec2 v(d.x, d.y, true);
    t.apply(v);
    Ulv::normalize2D(v);
    d = Ulv::Vec2(v.x, v.y, flag);
}

std::string operationName(const char* cls, const char* operation)
{
    return std::string(cls) + "::" + operation;
}

} // namespace

// ---------------------------------------------------------------- MsrDim

MsrDim::MsrDim(MsrDataModel* model, int32_t layIdx1, int32_t polyIdx1, int32_t layIdx2, int32_t polyIdx2)
    : m_model(model)
    , m_layIdx1(layIdx1)
    , m_polyIdx1(polyIdx1)
    , m_layIdx2(layIdx2)
    , m_polyIdx2(polyIdx2)
{
    // With a model both references must name existing objects; without one the indices are taken
    // unchecked.
    if (model != nullptr) {
        const auto exists = [&](int32_t layer, int32_t object) {
            // The layer is tested before objectCount is asked, so the count is requested for an
            // existing layer only.
            return layer >= 0 && layer < model->layerCount() && object >= 0 && object < model->objectCount(layer);
        };
        if (!exists(layIdx1, polyIdx1) || !exists(layIdx2, polyIdx2))
            throw Ulv::IndexOutOfBoundsException("MsrDim::MsrDim");
    }
    m_params = Ulv::makeOwned<MsrDimParam>();
}

MsrDim::MsrDim(MsrDataModel* model, const MsrDimParam* params, int32_t layIdx1, int32_t polyIdx1, int32_t layIdx2,
    int32_t polyIdx2)
    : MsrDim(model, layIdx1, polyIdx1, layIdx2, polyIdx2)
{
    // Only the object name is taken over, into a new parameter object that replaces the one the
    // delegated constructor made. The caller keeps its own.
    if (params != nullptr)
        m_params = Ulv::makeOwned<MsrDimParam>(params->objectName());
}

// For callers that cannot go on without a model: it throws where the member is still null.
MsrDataModel* MsrDim::getModel() const
{
    if (m_model == nullptr)
        throw Ulv::NullPointerException("MsrDim::getModel()");
    return m_model;
}

// The copy belongs to the model passed in, not to the source's. Its indices are not checked
// against that model, which must therefore have the same layers and polys at the same places.
MsrDim::MsrDim(const MsrDim& other, MsrDataModel* model)
    : MsrObject(other)
    , m_model(model)
    , m_layIdx1(other.m_layIdx1)
    , m_polyIdx1(other.m_polyIdx1)
    , m_layIdx2(other.m_layIdx2)
    , m_polyIdx2(other.m_polyIdx2)
    , m_ownTrf(other.m_ownTrf)
{
    if (other.m_params)
        m_params = Ulv::makeOwned<MsrDimParam>(other.m_params->objectName());
}

MsrDim::MsrDim(Ulv::PersistentReader& reader)
    : MsrObject(reader)
{
    fields().read(reader, *this);
}

const Ulv::FieldTable<MsrDim>& MsrDim::fields()
{
    // Built once, at the first use, and shared by define, read and write, so a field added here
    // reaches all three.
    static const auto table
        = Ulv::FieldTable<MsrDim>()
              // Not read: the measurement that owns the list points every dimension at
              // itself after reading.
              .backLink("Model", &MsrDim::m_model)
              .owned("Params", &MsrDim::m_params, nullptr)
              .value("LayIdx1", &MsrDim::m_layIdx1, 0)
              .value("PolyIdx1", &MsrDim::m_polyIdx1, 0)
              .value("LayIdx2", &MsrDim::m_layIdx2, 0)
              .value("PolyIdx2", &MsrDim::m_polyIdx2, 0)
              .custom(
                  { "HasTrf", "Trf00", "Trf01", "Trf02", "Trf03", "Trf10", "Trf11", "Trf12", "Trf13", "Trf20", "Trf21",
                      "Trf22", "Trf23" },
                  [](Ulv::PersistentWriter& w) { defineDimTransformFields(w); },
                  [](Ulv::PersistentReader& r, MsrDim& d) { d.m_ownTrf = readDimTransformFields(r); },
                  [](Ulv::PersistentWriter& w, const MsrDim& d) {
                      // Null stands for a dimension without a transformation of its own, which
                      // follows the plane of its first layer.
                      writeDimTransformFields(w, d.m_ownTrf ? &*d.m_ownTrf : nullptr);
                  });
    return table;
}

MsrDim::~MsrDim() = default;

void MsrDim::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    // The base's fields come before the class's own, here, in writePersistentObject and in the
    // reading constructor. The derived kinds continue the same order.
    MsrObject::definePersistentFields(writer);
    fields().define(writer);
}

void MsrDim::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    MsrObject::writePersistentObject(writer);
    fields().write(writer, *this);
}

// Stores the indices as given: no range check, no change to the geometry and no changed flag. The
// caller answers for them, for instance when polys or layers shift.
void MsrDim::setReferences(int32_t layIdx1, int32_t polyIdx1, int32_t layIdx2, int32_t polyIdx2)
{
    m_layIdx1 = layIdx1;
    m_polyIdx1 = polyIdx1;
    m_layIdx2 = layIdx2;
    m_polyIdx2 = polyIdx2;
}

// The coordinates lie in the first layer's plane, so only a change of that plane moves them. A
// dimension from layer 0 to layer 2 follows transform(0, t) and ignores transform(2, t). One with
// its own transformation depends on no layer plane and stays as it is.
void MsrDim::transform(int32_t layer, const Ulv::Trf2& t)
{
    if (m_ownTrf || layer != m_layIdx1)
        return;
    transformPoints(t);
}

// Returns the model when the text has moved and null when nothing was done, so a caller can tell
// whether there is something to refresh. Throws without a model, even for a position that would be
// no move.
MsrDataModel* MsrDim::setTextPos(const Ulv::Vec2& position)
{
    MsrDataModel& model = requireModel("setTextPos");
    // A position that is no number is no move either.
    if (!std::isfinite(position.x) || !std::isfinite(position.y))
        return nullptr;
    // A distance of 0.00005 ends here, without an undo step or a changed flag; 0.001 goes on. A
    // NaN distance would compare false and pass, which is why the finite test stands before this
    // one.
    if (textPos().distance(position) < kNoMove)
        return nullptr;
    MsrUndoStack& history = model.undoStack();
    // The step is opened before the new position is stored and committed after it, so that the
    // history can take the state with the old position.
    history.beginStep(model, -1, MsrUndo::LayersChanged);
    storeTextPos(position);
    history.commitStep();
    model.markChanged();
    return &model;
}

std::string MsrDim::formatValue() const
{
    return formatDimValue(value(), DimStyle::current().precision);
}

// Leads from the dimension's plan coordinates to model coordinates. A layer's plane transformation
// goes the other way, from model to plane, hence the inverse. An own transformation takes
// precedence and needs no model.
Ulv::Trf3 MsrDim::getTransform() const
{
    if (m_ownTrf)
        return *m_ownTrf;
    if (m_model == nullptr)
        throw Ulv::NullPointerException("MsrDim::getTransform");
    const Ulv::Trf3& plane = m_model->layers()[m_layIdx1].planeTransformation();
    Ulv::Trf3 inverse;
    if (!plane.invert(inverse))
        throw Ulv::IllegalStateException("MsrDim::getTransform: the layer's plane cannot be inverted");
    return inverse;
}

namespace {

// Refuses zero, negative and tiny scales, and NaN too, since it fails the comparison; infinity
// falls to the second test. 1e-8 is just accepted, 1e-9 is not.
bool usableScale(double scale)
{
    return scale >= 1e-8 && std::isfinite(scale);
}

// A point passes through the dimension's transformation into the model and from there through the
// view. The product is built in a copy, so the caller's view is unchanged.
Ulv::Trf3 composed(const Ulv::Trf3& view, const Ulv::Trf3& dim)
{
    Ulv::Trf3 t = view;
    t *= dim;
    return t;
}

} // namespace

// With an unusable scale the answer is false, and nearest and distance keep what the caller had in
// them. That test comes before getTransform, so such a call does not throw for a missing model
// either.
bool MsrDim::hitTest(
    const Ulv::Trf3& view, double scale, const Ulv::Vec3& query, Ulv::Vec2& nearest, double& distance) const
{
    if (!usableScale(scale))
        return false;
    return dimHitTest(layout(scale), composed(view, getTransform()), scale, query, nearest, distance);
}

void MsrDim::extendBox(
    const std::optional<Ulv::Rect_Ax>& clip, const Ulv::Trf3& view, double scale, Ulv::Rect_Ax& box) const
{
    // The box is left as it was, not emptied: it collects the extents of several objects.
    if (!usableScale(scale))
        return;
    dimExtendBox(layout(scale), clip, composed(view, getTransform()), scale, box);
}

void MsrDim::draw(const Ulv::Trf3& view, double scale, MsrDimPainter& painter) const
{
    if (!usableScale(scale))
        return;
    dimDraw(layout(scale), composed(view, getTransform()), scale, painter);
}

// The message carries the class name of the actual kind together with the operation, so one helper
// serves the base and the derived classes.
MsrDataModel& MsrDim::requireModel(const char* operation) const
{
    if (m_model == nullptr)
        throw Ulv::NullPointerException(operationName(className(), operation));
    return *m_model;
}

// Null covers a missing model, poly or contour alike; the validity tests take it as "the point is
// not there".
const Ulv::Contour* MsrDim::contourOf(int32_t layer, int32_t index) const
{
    const MsrPoly* poly = m_model ? m_model->poly(layer, index) : nullptr;
    return poly ? poly->contour() : nullptr;
}

// Carries a point from the first layer's plane, taken at height 0, through model coordinates into
// the plane of the given layer, and drops the height there. For a parallel plane 20 away with the
// same axes and origin, (5, 3) stays (5, 3). Empty when the first plane has no inverse. It uses
// m_model unchecked, so callers go through requireModel first.
std::optional<Ulv::Vec2> MsrDim::intoPlaneOf(int32_t layer, const Ulv::Vec2& p) const
{
    const MsrLayerList& layers = m_model->layers();
    Ulv::Trf3 toModel;
    if (!layers[m_layIdx1].planeTransformation().invert(toModel))
        return std::nullopt;
    const Ulv::Vec3 q = layers[layer].planeTransformation() * (toModel * Ulv::Vec3(p.x, p.y, 0.0));
    return Ulv::Vec2(q.x, q.y);
}

// ---------------------------------------------------------------- radius

MsrDimRadius::MsrDimRadius(MsrDataModel* model, int32_t layIdx, int32_t polyIdx, const Ulv::Vec2& centre,
    const Ulv::Vec2& point, const Ulv::Vec2& textPos)
    : MsrDim(model, layIdx, polyIdx, layIdx, polyIdx)
{
    // One contour carries both centre and point, so the base was given the same layer and poly for
    // both references.
    m_geo.centre = centre;
    m_geo.point = point;
    m_geo.textPos = textPos;
}

MsrDimRadius::MsrDimRadius(const MsrDimRadius& other, MsrDataModel* model)
    : MsrDim(other, model)
    , m_geo(other.m_geo)
{
}

MsrDimRadius::MsrDimRadius(Ulv::PersistentReader& reader)
    : MsrDim(reader)
{
    fields().read(reader, *this);
}

const Ulv::FieldTable<MsrDimRadius>& MsrDimRadius::fields()
{
    using D = MsrDimRadius;
    // Each group names the two stored coordinates of one point inside m_geo. A coordinate missing
    // from the stream reads as 0.0.
    static const auto table = Ulv::FieldTable<D>()
                                  .group<"CentreX|CentreY", Vec2Fields, &D::m_geo, &DimRadiusGeometry::centre>()
                                  .group<"PX|PY", Vec2Fields, &D::m_geo, &DimRadiusGeometry::point>()
                                  .group<"TxtPosX|TxtPosY", Vec2Fields, &D::m_geo, &DimRadiusGeometry::textPos>();
    return table;
}

void MsrDimRadius::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    MsrDim::definePersistentFields(writer);
    fields().define(writer);
}

void MsrDimRadius::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    MsrDim::writePersistentObject(writer);
    fields().write(writer, *this);
}

// True for a poly this dimension does not refer to, since a change there cannot hurt it. For its
// own poly the contour must exist and have an arc with the stored point; the point needs no
// conversion, as it already lies in that layer's plane. The last parameter has no effect for a
// radius.
bool MsrDimRadius::validFor(int32_t layer, int32_t object, bool) const
{
    requireModel("validFor");
    if (layer != layIdx1() || object != polyIdx1())
        return true;
    const Ulv::Contour* contour = contourOf(layer, object);
    return contour != nullptr && dimContourHasArcPoint(*contour, m_geo.point);
}

std::unique_ptr<MsrDim> MsrDimRadius::clone(MsrDataModel* model) const
{
    return std::make_unique<MsrDimRadius>(*this, model);
}

std::string MsrDimRadius::formatValue() const
{
    // A value formatted as 12.5 is shown as R12.5.
    return "R" + MsrDim::formatValue();
}

void MsrDimRadius::transformPoints(const Ulv::Trf2& t)
{
    movePoint(t, m_geo.centre);
    movePoint(t, m_geo.point);
    movePoint(t, m_geo.textPos);
}

// ---------------------------------------------------------------- linear

MsrDimLinear::MsrDimLinear(MsrDataModel* model, int32_t layIdx1, int32_t polyIdx1, int32_t layIdx2, int32_t polyIdx2,
    const Ulv::Vec2& p1, const Ulv::Vec2& p2, const Ulv::Vec2& direction, const Ulv::Vec2& textPos)
    : MsrDim(model, layIdx1, polyIdx1, layIdx2, polyIdx2)
{
    m_geo.p1 = p1;
    m_geo.p2 = p2;
    m_geo.direction = direction;
    m_geo.textPos = textPos;
}

MsrDimLinear::MsrDimLinear(const MsrDimLinear& other, MsrDataModel* model)
    : MsrDim(other, model)
    , m_geo(other.m_geo)
{
}

MsrDimLinear::MsrDimLinear(Ulv::PersistentReader& reader)
    : MsrDim(reader)
{
    fields().read(reader, *this);
}

const Ulv::FieldTable<MsrDimLinear>& MsrDimLinear::fields()
{
    using D = MsrDimLinear;
    static const auto table = Ulv::FieldTable<D>()
                                  .group<"P1X|P1Y", Vec2Fields, &D::m_geo, &DimLinearGeometry::p1>()
                                  .group<"P2X|P2Y", Vec2Fields, &D::m_geo, &DimLinearGeometry::p2>()
                                  .group<"MsrDirX|MsrDirY", Vec2Fields, &D::m_geo, &DimLinearGeometry::direction>()
                                  .group<"TxtPosX|TxtPosY", Vec2Fields, &D::m_geo, &DimLinearGeometry::textPos>();
    return table;
}

void MsrDimLinear::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    MsrDim::definePersistentFields(writer);
    fields().define(writer);
}

void MsrDimLinear::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    MsrDim::writePersistentObject(writer);
    fields().write(writer, *this);
}

// The point must already be in the plane of the given layer; the contour is searched in its own
// plane coordinates. False without a contour.
bool MsrDimLinear::contourHasPoint(int32_t layer, int32_t object, const Ulv::Vec2& point, bool acceptMidAndCentre) const
{
    requireModel("contourHasPoint");
    const Ulv::Contour* contour = contourOf(layer, object);
    return contour != nullptr && dimContourHasPoint(*contour, point, acceptMidAndCentre);
}

// The ends are tested independently, each only if it refers to the poly asked about. A dimension
// within one poly has both ends tested, one between two polys only the end on the changed one, and
// for an unrelated poly the answer is true.
bool MsrDimLinear::validFor(int32_t layer, int32_t object, bool acceptMidAndCentre) const
{
    requireModel("validFor");
    if (layer == layIdx1() && object == polyIdx1() && !contourHasPoint(layer, object, m_geo.p1, acceptMidAndCentre))
        return false;
    if (layer == layIdx2() && object == polyIdx2()) {
        // p2 is stored in the first layer's plane even when it was picked on another layer, so it
        // is converted before it is looked up there. If that fails, the dimension counts as
        // invalid.
        const std::optional<Ulv::Vec2> p2 = intoPlaneOf(layer, m_geo.p2);
        if (!p2 || !contourHasPoint(layer, object, *p2, acceptMidAndCentre))
            return false;
    }
    return true;
}

std::unique_ptr<MsrDim> MsrDimLinear::clone(MsrDataModel* model) const
{
    return std::make_unique<MsrDimLinear>(*this, model);
}

void MsrDimLinear::transformPoints(const Ulv::Trf2& t)
{
    movePoint(t, m_geo.p1);
    movePoint(t, m_geo.p2);
    // The measuring direction only turns. Treated as a point it would take on the translation and
    // no longer be a unit vector.
    moveDirection(t, m_geo.direction);
    movePoint(t, m_geo.textPos);
}

// ---------------------------------------------------------------- angle

MsrDimAngle::MsrDimAngle(MsrDataModel* model, int32_t layIdx1, int32_t polyIdx1, int32_t layIdx2, int32_t polyIdx2,
    const DimAngleGeometry& geometry)
    : MsrDim(model, layIdx1, polyIdx1, layIdx2, polyIdx2)
    , m_geo(geometry)
{
}

MsrDimAngle::MsrDimAngle(const MsrDimAngle& other, MsrDataModel* model)
    : MsrDim(other, model)
    , m_geo(other.m_geo)
{
}

MsrDimAngle::MsrDimAngle(Ulv::PersistentReader& reader)
    : MsrDim(reader)
{
    fields().read(reader, *this);
}

const Ulv::FieldTable<MsrDimAngle>& MsrDimAngle::fields()
{
    using D = MsrDimAngle;
    // Each arm is stored as start, direction and length. A missing length reads as 0.0, which puts
    // the end of the arm on its start.
    static const auto table = Ulv::FieldTable<D>()
                                  .group<"P1X|P1Y", Vec2Fields, &D::m_geo, &DimAngleGeometry::p1>()
                                  .group<"P1DirX|P1DirY", Vec2Fields, &D::m_geo, &DimAngleGeometry::p1Dir>()
                                  .value("Len1", &D::m_geo, &DimAngleGeometry::len1, 0.0)
                                  .group<"P2X|P2Y", Vec2Fields, &D::m_geo, &DimAngleGeometry::p2>()
                                  .group<"P2DirX|P2DirY", Vec2Fields, &D::m_geo, &DimAngleGeometry::p2Dir>()
                                  .value("Len2", &D::m_geo, &DimAngleGeometry::len2, 0.0)
                                  .group<"TxtPosX|TxtPosY", Vec2Fields, &D::m_geo, &DimAngleGeometry::textPos>();
    return table;
}

void MsrDimAngle::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    MsrDim::definePersistentFields(writer);
    fields().define(writer);
}

void MsrDimAngle::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    MsrDim::writePersistentObject(writer);
    fields().write(writer, *this);
}

std::string MsrDimAngle::formatAngle(double degrees)
{
    return formatDimAngle(degrees, DimStyle::current().precision);
}

// Both points must be in the plane of the given layer. They are looked up as one arm of the
// contour, not as two separate points.
bool MsrDimAngle::contourHasPoints(int32_t layer, int32_t object, const Ulv::Vec2& a, const Ulv::Vec2& b) const
{
    requireModel("contourHasPoints");
    const Ulv::Contour* contour = contourOf(layer, object);
    return contour != nullptr && dimContourHasArm(*contour, a, b);
}

bool MsrDimAngle::validFor(int32_t layer, int32_t object, bool) const
{
    requireModel("validFor");
    // The far end of the arm is not stored but computed: start (10, 0), direction (0, 1) and
    // length 50 give (10, 50).
    if (layer == layIdx1() && object == polyIdx1()
        && !contourHasPoints(layer, object, m_geo.p1, m_geo.p1 + m_geo.p1Dir * m_geo.len1))
        return false;
    if (layer == layIdx2() && object == polyIdx2()) {
        const std::optional<Ulv::Vec2> a = intoPlaneOf(layer, m_geo.p2);
        // The end is computed in the first layer's plane and then converted as a point. Direction
        // and length hold for that plane only and could not be used as they are in the other one.
        const std::optional<Ulv::Vec2> b = intoPlaneOf(layer, m_geo.p2 + m_geo.p2Dir * m_geo.len2);
        if (!a || !b || !contourHasPoints(layer, object, *a, *b))
            return false;
    }
    return true;
}

std::unique_ptr<MsrDim> MsrDimAngle::clone(MsrDataModel* model) const
{
    return std::make_unique<MsrDimAngle>(*this, model);
}

void MsrDimAngle::transformPoints(const Ulv::Trf2& t)
{
    movePoint(t, m_geo.p1);
    movePoint(t, m_geo.p2);
    movePoint(t, m_geo.textPos);
    moveDirection(t, m_geo.p1Dir);
    moveDirection(t, m_geo.p2Dir);
    // moveDirection brings the directions back to unit length, so the scale has to go into the arm
    // lengths. The length of the first matrix row is that scale for turns, mirrorings and even
    // scaling: a quarter turn with factor 2 has the row (0, -2), so the stretch is 2 and an arm of
    // 50 becomes 100.
    const double stretch = std::hypot(t.m[0][0], t.m[0][1]);
    m_geo.len1 *= stretch;
    m_geo.len2 *= stretch;
}

// ---------------------------------------------------------------- list

MsrDimList::MsrDimList(const MsrDimList& other)
    : Ulv::Persistable(other)
    , m_model(other.m_model)
{
    // A list without storage copies to an empty one and needs no model. Past this point a model is
    // required, because the clones are made for it.
    if (other.m_items.data() == nullptr)
        return;
    if (other.m_model == nullptr)
        throw Ulv::IllegalStateException("MsrDimList::MsrDimList copy");
    m_items.reserve(std::max(other.m_items.capacity(), other.count()));
    // Deep copies, which still point at the source's model until setModel is called on the new
    // list. Empty slots are copied as empty slots, so every index means the same in both lists.
    for (const MsrDim* dim : other.m_items)
        m_items.append(dim ? dim->clone(m_model) : nullptr);
}

MsrDimList::MsrDimList(Ulv::PersistentReader& reader)
{
    fields().read(reader, *this);
    reader.callPostProcess();
}

const Ulv::FieldTable<MsrDimList>& MsrDimList::fields()
{
    using L = MsrDimList;
    static const auto table
        = Ulv::FieldTable<L>()
              // Required by the format, of any class; the measurement sets the model after reading.
              .custom(
                  { "Model" }, [](Ulv::PersistentWriter& w) { w.addField<MsrDataModel>("Model"); },
                  [](Ulv::PersistentReader& r, L&) { (void)r.readObject("Model"); },
                  [](Ulv::PersistentWriter& w, const L& l) { w.writeObject("Model", l.m_model); })
              // The dimensions are claimed by the read hook.
              .custom(
                  { "List" }, [](Ulv::PersistentWriter& w) { w.addPersistableArrayField<MsrDim>("List"); },
                  [](Ulv::PersistentReader& r, L& l) { l.m_items = r.readOwnedObjects<MsrDim>("List", nullptr); },
                  [](Ulv::PersistentWriter& w, const L& l) {
                      // An empty list is written as a null array with count 0, whether or not it
                      // has storage reserved.
                      w.writeArrayField<MsrDim*>("List", l.count() > 0 ? l.m_items.data() : nullptr, l.count());
                  })
              // Older readers take the colour and the decimals from here; this system always
              // writes the defaults and reads neither.
              .custom(
                  { "Color", "TextDecs" },
                  [](Ulv::PersistentWriter& w) {
                      w.addField<int32_t>("Color");
                      w.addField<int32_t>("TextDecs");
                  },
                  nullptr,
                  [](Ulv::PersistentWriter& w, const L&) {
                      w.writeInt("Color", 0xFF0000);
                      w.writeInt("TextDecs", 1);
                  });
    return table;
}

void MsrDimList::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void MsrDimList::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

void MsrDimList::postProcessRead(Ulv::PersistentReader& reader)
{
    // Repeats go before the claim: a dimension listed twice would otherwise be owned through two
    // slots of the same list.
    m_items.dropRepeats();
    m_items.claimAll(reader, "MsrDimList");
}

// Null for an empty slot within the range. The index operators below throw in that case instead,
// so use this one where a gap is to be skipped.
const MsrDim* MsrDimList::at(int32_t index) const
{
    if (index < 0 || index >= count())
        throw Ulv::IndexOutOfBoundsException("MsrDimList[] const");
    return m_items[index];
}

const MsrDim& MsrDimList::operator[](int32_t index) const
{
    const MsrDim* dim = at(index);
    if (dim == nullptr)
        throw Ulv::IllegalStateException("MsrDimList[] const");
    return *dim;
}

MsrDim& MsrDimList::operator[](int32_t index)
{
    if (index < 0 || index >= count())
        throw Ulv::IndexOutOfBoundsException("MsrDimList[]");
    if (m_items[index] == nullptr)
        throw Ulv::IllegalStateException("MsrDimList[]");
    return *m_items[index];
}

void MsrDimList::append(std::unique_ptr<MsrDim> dim)
{
    if (!dim)
        throw Ulv::NullPointerException("MsrDimList::append");
    // Done before the move, after which dim is empty. The list's model replaces whichever one the
    // dimension was made with; if the list has none yet, the dimension waits for setModel as well.
    dim->setModel(m_model);
    m_items.append(std::move(dim));
}

// Ownership passes to the caller. The dimension keeps its model pointer, but later setModel calls
// on this list no longer reach it.
std::unique_ptr<MsrDim> MsrDimList::take(int32_t index)
{
    if (index < 0 || index >= count())
        throw Ulv::IndexOutOfBoundsException("MsrDimList::take");
    return m_items.take(index);
}

// Keeps the list and its dimensions on the same model; needed after reading and after copying a
// list into another measurement. Null detaches them all.
void MsrDimList::setModel(MsrDataModel* model)
{
    m_model = model;
    for (MsrDim* dim : m_items) {
        // A slot can be empty, as the copy constructor and at() also allow for.
        if (dim)
            dim->setModel(model);
    }
}

} // namespace TqnSD
