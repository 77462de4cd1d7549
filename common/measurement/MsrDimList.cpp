// The editing side of the dimension list and the dimension kinds: adding and
// removing with undo, keeping the references in step with layer and polyline
// edits, picking, and the angle dimension built from two measured arms.

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>

#include "base/Exceptions.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrDim.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/MsrUndo.h"

namespace TqnSD {

namespace {

// Below this the two arms of an angle count as parallel (sine of the angle).
constexpr double kParallelArms = 0.001;
// An arm point this close to the vertex stands for the vertex.
constexpr double kAtVertex = 1e-4;
// Chord tolerance of arcs when the model's extent is measured for the scale.
constexpr double kScaleExtentStep = 0.1;

// Layer and polyline must match on the same side of the dimension. One that measures from layer 1,
// poly 2 to layer 3, poly 4 refers to (1, 2) and (3, 4) but not to (1, 4).
bool refersTo(const MsrDim& dim, int32_t layer, int32_t poly)
{
    return (dim.layIdx1() == layer && dim.polyIdx1() == poly) || (dim.layIdx2() == layer && dim.polyIdx2() == poly);
}

} // namespace

// The result is inversely proportional to the longest side of the model's box: a side of 600 gives
// 300 / 600 = 0.5. It walks every polyline of every layer, so a loop should fetch it once and
// reuse it.
double dimensionScaleOf(const MsrDataModel& model)
{
    Ulv::Rect_Ax box;
    const MsrLayerList& layers = model.layers();
    for (int32_t l = 0; l < layers.count(); ++l) {
        const MsrLayer& layer = layers[l];
        for (int32_t i = 0; i < layer.count(); ++i) {
            try {
                layer[i].extendBoundingBox(Ulv::Trf3(), kScaleExtentStep, box);
            }
            catch (const Ulv::IllegalStateException&) {
                // An empty slot of a damaged stream adds nothing.
            }
        }
    }
    // A model without geometry leaves the box invalid and counts as side 0, which the next test
    // turns into the upper limit.
    const double side = box.valid ? std::max({ box.maxCorner.x - box.minCorner.x, box.maxCorner.y - box.minCorner.y,
                            box.maxCorner.z - box.minCorner.z })
                                  : 0.0;
    // The comparison is negated so that a side that is no number also lands here. The limit joins
    // the formula without a jump, since 300 / 3 is 100, and it keeps the division away from 0.
    if (!(side >= 3.0) || !std::isfinite(side))
        return 100.0;
    return 300.0 / side;
}

// ---------------------------------------------------------------- kinds

MsrDimAngle::MsrDimAngle(MsrDataModel* model, const MsrDimParam* params, int32_t layIdx1, int32_t polyIdx1,
    int32_t layIdx2, int32_t polyIdx2, const Ulv::Vec2& p1, const Ulv::Vec2& p1Dir, double len1, const Ulv::Vec2& p2,
    const Ulv::Vec2& p2Dir, double len2, const Ulv::Vec2& textPos)
    : MsrDim(model, params, layIdx1, polyIdx1, layIdx2, polyIdx2)
{
    // Both directions are brought to unit length and both lengths made non-negative. A length of
    // -5 along (1, 0) becomes 5 along (-1, 0), which ends at the same point.
    DimAngleGeometry& g = m_geo;
    g.p1 = p1;
    g.p1Dir = p1Dir;
    g.p2 = p2;
    g.p2Dir = p2Dir;
    g.textPos = textPos;
    g.len1 = len1;
    g.len2 = len2;
    Ulv::normalize2D(g.p1Dir);
    Ulv::normalize2D(g.p2Dir);
    if (g.len1 < 0.0) {
        g.len1 = -g.len1;
        g.p1Dir = Ulv::Vec2(-g.p1Dir.x, -g.p1Dir.y, g.p1Dir.isDerivative);
    }
    if (g.len2 < 0.0) {
        g.len2 = -g.len2;
        g.p2Dir = Ulv::Vec2(-g.p2Dir.x, -g.p2Dir.y, g.p2Dir.isDerivative);
    }
    // For unit vectors this cross product is the sine of the angle between them. Parallel arms
    // have no usable crossing point, so the constructor must leave before asking for the vertex;
    // the arms then stay as normalized above.
    if (std::fabs(g.p2Dir.x * g.p1Dir.y - g.p2Dir.y * g.p1Dir.x) < kParallelArms)
        return;
    const Ulv::Vec2 v = dimAngleVertex(g);
    // An arm that starts at the vertex is turned round to start at its far end and point back.
    // With the vertex at (0, 0), direction (1, 0) and length 10, the point becomes (10, 0) and the
    // direction (-1, 0). The arm covers the same stretch, but its point now tells on which side of
    // the vertex it lies.
    if (g.p1.distance(v) < kAtVertex) {
        g.p1 = Ulv::Vec2(g.p1.x + g.len1 * g.p1Dir.x, g.p1.y + g.len1 * g.p1Dir.y, g.p1.isDerivative);
        g.p1Dir = Ulv::Vec2(-g.p1Dir.x, -g.p1Dir.y, g.p1Dir.isDerivative);
    }
    if (g.p2.distance(v) < kAtVertex) {
        g.p2 = Ulv::Vec2(g.p2.x + g.len2 * g.p2Dir.x, g.p2.y + g.len2 * g.p2Dir.y, g.p2.isDerivative);
        g.p2Dir = Ulv::Vec2(-g.p2Dir.x, -g.p2Dir.y, g.p2Dir.isDerivative);
    }
}

// The layout is worked out anew from the scale of the whole model, so the answer can change when
// other geometry grows or shrinks.
bool MsrDimLinear::getArrowsInside() const
{
    const MsrDataModel& model = requireModel("getArrowsInside");
    return layout(dimensionScaleOf(model)).arrowsInside;
}

// ---------------------------------------------------------------- list

void MsrDimList::clear()
{
    // Taken before the list is emptied, because afterwards nothing tells whether there was
    // something to remove. Clearing opens no undo step of its own.
    const bool any = count() > 0;
    m_items.clear();
    if (any && m_model != nullptr)
        m_model->markChanged();
}

// The list stores a clone, so the caller keeps its own dimension. The clone is made for the same
// model that the argument must already belong to.
void MsrDimList::add(const MsrDim& dim)
{
    // A list without a model refuses every dimension, since there is no undo stack to run the step
    // on.
    if (m_model == nullptr || dim.getModel() != m_model)
        throw Ulv::IllegalStateException("MsrDimList::add");
    // The copy is made before the step opens, so that a failing copy leaves no step either.
    std::unique_ptr<MsrDim> copy = dim.clone(m_model);
    MsrDataModel& model = *m_model;
    model.undoStack().runStep(model, -1, MsrUndo::LayersChanged, [&] {
        append(std::move(copy));
        return true;
    });
}

// With a model the removal runs as an undo step; without one it falls back to the immediate
// removal. The index is checked first, so a bad one throws before a step is opened.
void MsrDimList::remove(int32_t index)
{
    if (index < 0 || index >= count())
        throw Ulv::IndexOutOfBoundsException("MsrDimList::remove");
    if (m_model == nullptr) {
        removeImmediate(index);
        return;
    }
    MsrDataModel& model = *m_model;
    model.undoStack().runStep(model, -1, MsrUndo::LayersChanged, [&] {
        m_items.removeAt(index);
        return true;
    });
}

// Removal without a step of its own, used by the methods below that follow a layer or polyline
// edit. It only marks the model changed.
void MsrDimList::removeImmediate(int32_t index)
{
    if (index < 0 || index >= count())
        throw Ulv::IndexOutOfBoundsException("MsrDimList::removeImmediate");
    m_items.removeAt(index);
    if (m_model != nullptr)
        m_model->markChanged();
}

void MsrDimList::removeInvalid(int32_t layer, int32_t poly)
{
    // Runs from the end because a removal shifts the later entries, which have been visited
    // already. Counting upwards would skip the entry after each removed one.
    for (int32_t i = count() - 1; i >= 0; --i) {
        const MsrDim* dim = m_items[i];
        if (dim != nullptr && !dim->validFor(layer, poly, false))
            removeImmediate(i);
    }
}

void MsrDimList::removeForPoly(int32_t layer, int32_t poly)
{
    for (int32_t i = count() - 1; i >= 0; --i) {
        const MsrDim* dim = m_items[i];
        if (dim != nullptr && refersTo(*dim, layer, poly))
            removeImmediate(i);
    }
}

// Call it once for each removed layer, with the index the layer had before the removal. With layer
// 2 gone, a reference to layer 3 becomes 2 and one to layer 1 stays.
void MsrDimList::layerRemoved(int32_t layer)
{
    for (int32_t i = count() - 1; i >= 0; --i) {
        MsrDim* dim = m_items[i];
        if (dim == nullptr)
            continue;
        if (dim->layIdx1() == layer || dim->layIdx2() == layer) {
            removeImmediate(i);
            continue;
        }
        const auto shifted = [layer](int32_t l) { return l > layer ? l - 1 : l; };
        dim->setReferences(shifted(dim->layIdx1()), dim->polyIdx1(), shifted(dim->layIdx2()), dim->polyIdx2());
    }
}

// Polyline indices count within their layer, so only references into the same layer move. After
// poly 3 of layer 1 goes, (1, 5) becomes (1, 4), while (2, 5) stays.
void MsrDimList::polyRemoved(int32_t layer, int32_t poly)
{
    for (int32_t i = count() - 1; i >= 0; --i) {
        MsrDim* dim = m_items[i];
        if (dim == nullptr)
            continue;
        if (refersTo(*dim, layer, poly)) {
            removeImmediate(i);
            continue;
        }
        const auto shifted = [layer, poly](int32_t l, int32_t p) { return l == layer && p > poly ? p - 1 : p; };
        dim->setReferences(dim->layIdx1(), shifted(dim->layIdx1(), dim->polyIdx1()), dim->layIdx2(),
            shifted(dim->layIdx2(), dim->polyIdx2()));
    }
}

void MsrDimList::transformLayer(int32_t layer, const Ulv::Trf2& t)
{
    for (int32_t i = count() - 1; i >= 0; --i) {
        MsrDim* dim = m_items[i];
        if (dim == nullptr)
            continue;
        if (dim->ownTransform())
            removeImmediate(i);
        else
            dim->transform(layer, t);
    }
}

// Finds the dimension nearest to the query point. Callers must go by the return value: a nearest
// dimension beyond maxDistance gives false but leaves index, distance and hit filled.
bool MsrDimList::pick(const Ulv::Trf3& view, double x, double y, int32_t& index, double& distance, Ulv::Vec2& hit,
    Ulv::Vec3& modelPoint, double maxDistance) const
{
    index = -1;
    hit = Ulv::Vec2();
    modelPoint = Ulv::Vec3();
    if (count() == 0 || m_model == nullptr)
        return false;
    const double scale = dimensionScaleOf(*m_model);
    const Ulv::Vec3 query(x, y, 0.0);
    for (int32_t i = 0; i < count(); ++i) {
        const MsrDim* dim = m_items[i];
        if (dim == nullptr)
            continue;
        Ulv::Vec2 nearest;
        double d = 0.0;
        bool found = false;
        try {
            found = dim->hitTest(view, scale, query, nearest, d);
        }
        catch (const std::logic_error&) {
            // A dimension on a layer that is gone or cannot be inverted is not under the finger.
            found = false;
        }
        // The index is tested first because distance holds no result until something is found. The
        // strict comparison lets the earlier dimension win a tie.
        if (found && (index < 0 || d < distance)) {
            index = i;
            distance = d;
            hit = nearest;
        }
    }
    // Written as a negation so that a distance that is no number is refused too.
    if (index < 0 || !(distance <= maxDistance))
        return false;
    // The hit lies in the dimension's plane; its own transform (or its first
    // layer's inverse plane) carries it into the model.
    try {
        modelPoint = m_items[index]->getTransform() * Ulv::Vec3(hit.x, hit.y, 0.0);
    }
    catch (const std::logic_error&) {
        return false;
    }
    return true;
}

bool MsrDimList::pick(
    const Ulv::Trf3& view, double x, double y, int32_t& index, double& distance, double maxDistance) const
{
    Ulv::Vec2 hit;
    Ulv::Vec3 modelPoint;
    return pick(view, x, y, index, distance, hit, modelPoint, maxDistance);
}

// The box is not reset here, so a caller can gather the dimensions on top of other extents. One
// dimension that fails is left out without stopping the rest.
void MsrDimList::addExtents(const Ulv::Trf3& orientation, Ulv::Rect_Ax& box) const
{
    if (m_model == nullptr)
        return;
    const double scale = dimensionScaleOf(*m_model);
    for (const MsrDim* dim : m_items) {
        if (dim == nullptr)
            continue;
        try {
            dim->extendBox(std::nullopt, orientation, scale, box);
        }
        catch (const std::logic_error&) {
            // A dimension whose plane cannot be inverted has no place to show.
        }
    }
}

} // namespace TqnSD
