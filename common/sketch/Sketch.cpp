/*
 * Adds contours to a sketch, copies it under a transformation, finds vertices, drops dimensions
 * that have lost theirs, and collects the display records and profiles that sketches use. Contours
 * of cutouts stay in the cutout's own frame throughout: a transformation changes only the
 * placement, and a search maps the point into that frame. The collecting functions build on each
 * other, as the profiles are taken from the distinct display records.
 */
#include "sketch/Sketch.h"

#include <algorithm>

namespace Tqn {

namespace {

// The inverse placement of a cutout, or nothing when it cannot be inverted (a cutout
// squashed flat has no frame to map a point into).
std::optional<Transformation2D> cutoutFrame(const Cutout& cutout)
{
    return cutout.transformation.tryInverse();
}

bool hasVertexNear(const CompositeCurve2D& chain, Point2D p)
{
    if (chain.isEmpty())
        return false;
    // The bound is inclusive because a chain has one more vertex than curves: three curves have
    // the vertices 0 to 3.
    for (size_t i = 0; i <= chain.size(); ++i) {
        if (coincide(chain.vertex(i), p))
            return true;
    }
    return false;
}

} // namespace

// The reference is to the shared contour and not to the list's slot, so it survives growth of the
// list for as long as something still holds that contour.
SketchContour& Sketch::addContour(std::string name, const CompositeCurve2D& chain)
{
    contours.push_back(std::make_shared<SketchContour>(std::move(name), chain, nullptr));
    return *contours.back();
}

namespace {

// Visits the contours of each sketch and then those of its cutouts, skipping empty pointers. This
// order is what gives the collected lists their order of first use.
template <class Visit> void forEachContour(const std::vector<SketchPtr>& sketches, Visit visit)
{
    for (const SketchPtr& s : sketches) {
        if (!s)
            continue;
        for (const SketchContourPtr& c : s->contours) {
            if (c)
                visit(*c);
        }
        for (const CutoutPtr& k : s->cutouts) {
            if (k && k->contours) {
                for (const SketchContour& c : *k->contours)
                    visit(c);
            }
        }
    }
}

// Compares pointers and not contents, so two separate records with equal fields are both kept. The
// search is linear, which keeps the list in order without a second container.
template <class Ptr> void addDistinct(std::vector<Ptr>& list, const Ptr& p)
{
    if (p && std::find(list.begin(), list.end(), p) == list.end())
        list.push_back(p);
}

} // namespace

std::vector<SketchContour::DisplayInfoPtr> usedDisplayInfos(const std::vector<SketchPtr>& sketches)
{
    std::vector<SketchContour::DisplayInfoPtr> out;
    forEachContour(sketches, [&](const SketchContour& c) {
        for (const auto& info : c.displayInfos())
            addDistinct(out, info);
    });
    return out;
}

std::vector<ProfilePtr> usedProfiles(const std::vector<SketchPtr>& sketches)
{
    std::vector<ProfilePtr> out;
    // The records can be followed without a test, since addDistinct lets no empty pointer into the
    // list.
    for (const auto& info : usedDisplayInfos(sketches))
        addDistinct(out, info->profile);
    return out;
}

Sketch Sketch::transformed(const Transformation2D& t) const
{
    Sketch out;
    for (const auto& c : contours)
        out.contours.push_back(std::make_shared<SketchContour>(c->transformed(t)));
    for (const auto& k : cutouts) {
        auto copy = std::make_shared<Cutout>(*k);
        // Only the copy's placement changes; the contours stay as they are in the cutout's frame.
        copy->transformation = t * k->transformation;
        out.cutouts.push_back(copy);
    }
    for (const auto& f : features)
        out.features.push_back(std::make_shared<SketchFeature>(f->transformed(t)));
    for (const auto& d : drawings) {
        auto mapped = std::make_shared<Drawing>();
        mapped->reserve(d->size());
        for (const Point2D& p : *d)
            mapped->push_back(t.apply(p));
        out.drawings.push_back(mapped);
    }
    // The material does not depend on position, so the copy shares it with the source.
    out.material = material;
    return out;
}

bool Sketch::hasVertexAt(Point2D p) const
{
    for (const auto& c : contours) {
        if (hasVertexNear(c->curve(), p))
            return true;
    }
    for (const auto& k : cutouts) {
        const auto frame = cutoutFrame(*k);
        // A cutout that cannot be inverted offers no vertices, and the search goes on with the
        // next one.
        if (!frame)
            continue;
        // Mapping the one point inward saves mapping every vertex outward; closeness is then
        // judged in the cutout's frame.
        const Point2D local = frame->apply(p);
        for (const SketchContour& c : *k->contours) {
            if (hasVertexNear(c.curve(), local))
                return true;
        }
    }
    return false;
}

size_t Sketch::removeStaleFeatures()
{
    const auto stale = [this](const SketchFeaturePtr& f) {
        // The cast gives null for other kinds of feature, so those stay. One lost end point is
        // enough to drop a linear dimension.
        const LinearDimension* d = f ? f->as<LinearDimension>() : nullptr;
        return f == nullptr || (d != nullptr && (!hasVertexAt(d->p1) || !hasVertexAt(d->p2)));
    };
    // The count includes empty pointers: five features with one empty and one stale dimension
    // leave three and answer 2.
    const size_t before = features.size();
    features.erase(std::remove_if(features.begin(), features.end(), stale), features.end());
    return before - features.size();
}

} // namespace Tqn
