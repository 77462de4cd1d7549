/*
 * Offsets one picked element, or the run of elements between two picks, which may span several
 * polys and layers. A run is gathered into one scratch contour, checked to be a connected chain,
 * offset as a whole, and then either stored as a new poly or dealt back to the contours its pieces
 * came from. That return trip relies on owner tags set before the elements are gathered. Model
 * changes happen inside an edit transaction, and the flags decide whether the old elements stay.
 */
#include <memory>

#include "base/geometry/Contour.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrEdit.h"
#include "measurement/MsrEditSupport.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"

namespace TqnSD {

using namespace EditSupport;

namespace {
namespace msr_edit_offset {

// The corner angle limit handed to the contour offset: 92 degrees.
constexpr double kCornerAngleLimit = 1.605702911834783;
// A gathered run must be one chain within this.
constexpr double kChainTolerance = 2e-4;

// The new poly goes to the end of the layer, which is why callers find its index as count() - 1.
// It takes its offset settings from the source poly but the model's current pen.
MsrPoly* appendDrawnPoly(MsrDataModel& model, MsrLayer& layer, const MsrPoly& source)
{
    return layer.addPoly(currentPen(model), source.offsetDir(), source.interpTol(), source.interpTangent(),
        source.maxArcRad(), source.limitAngle(), false, true);
}

} // namespace msr_edit_offset
} // namespace

using namespace msr_edit_offset;

// Offsets a single element, either within its contour or into a poly of its own.
EditResult offsetElement(
    MsrDataModel& model, const MsrPickContResult& pick, double distance, bool keepOld, bool newContour)
{
    if (MsrEditTransaction::refusesElementPick(pick))
        return EditResult::Refused;
    MsrEditTransaction edit(model);
    const int32_t layerIndex = pick.layerIndex();
    const int32_t polyIndex = pick.polyIndex();
    return edit.run(layerIndex, MsrEditTransaction::LayerChanged, [&](MsrEditTransaction& tx) {
        MsrLayer& layer = *pick.getLayer();
        MsrPoly& poly = *pick.getPoly();
        Ulv::Contour& contour = *poly.contour();
        EditPosition pos = pick.position();
        // A copy is needed because the original is destroyed by the replacement below, yet may
        // have to be put back for keepOld.
        const std::unique_ptr<Ulv::Elem> saved = (*pos)->cloneUnique();
        if (newContour) {
            auto fresh = std::make_unique<Ulv::Contour>();
            fresh->appendElement(*saved);
            fresh->offsetElementAt(fresh->begin(), distance);
            MsrPoly* added = appendDrawnPoly(model, layer, poly);
            // Ownership of the contour passes to the poly here; fresh is empty afterwards.
            added->setContour(fresh.release(), true);
            added->setContourModified(true);
            tx.touch(layerIndex, layer.count() - 1);
            if (!keepOld) {
                contour.removeElementAt(pos);
                tx.touch(layerIndex, polyIndex, false);
            }
            return EditResult::Done;
        }
        Ulv::ElemList pieces;
        saved->offset(distance, pieces);
        replaceElement(contour, pos, takePieces(pieces));
        // After the replacement pos names the first offset piece, so the original goes in just
        // ahead of its own offset.
        if (keepOld)
            contour.insertElement(pos, *saved);
        contour.reorder();
        tx.touch(layerIndex, polyIndex);
        return EditResult::Done;
    });
}

// Offsets everything from one pick to the other, in contour, poly and layer order, wrapping past
// the last index where needed.
EditResult offsetContour(MsrDataModel& model, const MsrPickContResult& from, const MsrPickContResult& to,
    double distance, bool keepOld, bool newContour)
{
    if (!to.isValid() || !from.isValid() || from.element() == nullptr || to.element() == nullptr)
        return EditResult::Refused;
    // Negated comparisons, so a NaN length is turned away along with one that is too short.
    if (!(from.element()->planLength() >= MsrEditTransaction::kMinPlanLength)
        || !(to.element()->planLength() >= MsrEditTransaction::kMinPlanLength))
        return EditResult::NotContiguous;
    if (sameElement(from, to))
        return offsetElement(model, from, distance, keepOld, false);
    if (MsrEditTransaction::refusesElementPick(from) || MsrEditTransaction::refusesElementPick(to))
        return EditResult::Refused;
    const MsrLayer& layerA = *from.getLayer();
    const MsrLayer& layerB = *to.getLayer();
    if (!layerA.hasTransform(layerB.planeTransformation()))
        return EditResult::Refused;

    const int32_t a = from.layerIndex();
    const int32_t b = to.layerIndex();
    const int32_t p = from.polyIndex();
    const int32_t q = to.polyIndex();
    MsrEditTransaction edit(model);
    return edit.runRange(a, b, [&](MsrEditTransaction& tx) {
        MsrLayerList& layers = model.layers();
        const int32_t layerCount = layers.count();
        // Counts layers from a to b inclusive, going round past the last. With 5 layers, a = 3 and
        // b = 1: -2 wraps to 3, plus 1 gives 4 visits, namely 3, 4, 0, 1. The second addition is
        // needed because % keeps the sign in C++.
        const int32_t visits = ((b - a) % layerCount + layerCount) % layerCount + 1;
        const bool single = a == b && p == q;
        // Captured before any element moves: the picks go stale at the first move.
        const EditPosition posA = from.position();
        const EditPosition posB = to.position();
        Ulv::Contour run;
        EditPosition reinsertAt;
        bool haveReinsert = false;
        for (int32_t k = 0; k < visits; ++k) {
            const int32_t li = (a + k) % layerCount;
            MsrLayer& layer = layers[li];
            const int32_t polyCount = layer.count();
            if (polyCount == 0)
                continue;
            // Only the first layer starts at the picked poly and only the last one stops at the
            // other; layers in between are taken whole. The same wrapping count applies: 4 polys
            // from 2 to 0 give 2, 3, 0.
            const int32_t firstPoly = k == 0 ? p : 0;
            const int32_t lastPoly = k == visits - 1 ? q : polyCount - 1;
            const int32_t polyVisits = ((lastPoly - firstPoly) % polyCount + polyCount) % polyCount + 1;
            for (int32_t m = 0; m < polyVisits; ++m) {
                const int32_t pj = (firstPoly + m) % polyCount;
                MsrPoly* poly = layer.polyAt(pj);
                Ulv::Contour* contour = poly ? poly->contour() : nullptr;
                if (contour == nullptr || contour->isEmpty())
                    continue;
                EditPosition first = contour->begin();
                EditPosition last = lastPosition(*contour);
                if (k == 0 && m == 0)
                    first = posA;
                if (k == visits - 1 && m == polyVisits - 1)
                    last = posB;
                // Must come before the elements are copied or moved: once they are mixed in run,
                // their tags are the only link back to layer and poly.
                contour->setOwner(li, pj);
                if (keepOld) {
                    // Copies from first to last inclusive, going round to the beginning when last
                    // lies before first. The loop ends only on reaching last, so that position
                    // must belong to this contour.
                    for (EditPosition it = first;;) {
                        run.appendElement(**it);
                        if (it == last)
                            break;
                        it.next();
                        if (it.atEnd())
                            it = contour->begin();
                    }
                    if (single) {
                        reinsertAt = first;
                        haveReinsert = true;
                    }
                }
                else {
                    contour->moveRange(first, last, run, false);
                    // Read after the move, when first no longer names the element taken out but
                    // the place where its successor can be inserted. Remembered only if the whole
                    // run lies in one poly.
                    if (single) {
                        reinsertAt = first;
                        haveReinsert = true;
                    }
                    tx.touch(li, pj);
                }
            }
        }
        run.reorder();
        // Without keepOld the elements have already left their contours here, and nothing in this
        // lambda puts them back; the transaction receives the failure as its result.
        if (!Ulv::isConnected(run.elements(), run.isClosed(), kChainTolerance))
            return EditResult::NotContiguous;
        auto result = std::make_unique<Ulv::Contour>();
        run.offset(distance, *result, kCornerAngleLimit, false);
        if (result->isEmpty())
            return EditResult::NoResult;
        if (newContour) {
            MsrLayer& layer = layers[a];
            MsrPoly* added = appendDrawnPoly(model, layer, layer[p]);
            added->setContour(result.release(), true);
            added->setContourModified(true);
            tx.touch(a, layer.count() - 1);
            return EditResult::Done;
        }
        // Each pass takes one stretch of neighbouring pieces with equal tags off the front. Tags
        // (0,1), (0,1), (0,2) make two passes: two pieces to poly 1, then one to poly 2.
        while (!result->isEmpty()) {
            EditPosition groupFirst = result->begin();
            EditPosition groupLast = groupFirst;
            const int32_t t = (*groupFirst)->layerTag();
            const int32_t u = (*groupFirst)->sourcePolyTag();
            for (EditPosition it = groupFirst;;) {
                it.next();
                if (it.atEnd() || !*it || (*it)->layerTag() != t || (*it)->sourcePolyTag() != u)
                    break;
                groupLast = it;
            }
            MsrPoly* target = t >= 0 && t < layers.count() ? layers[t].polyAt(u) : nullptr;
            Ulv::Contour* contour = target ? target->contour() : nullptr;
            if (contour == nullptr) {
                // Pieces without a target still have to leave result, or the loop would never end;
                // they vanish with dropped.
                Ulv::Contour dropped;
                result->moveRange(groupFirst, groupLast, dropped, false);
                continue;
            }
            // The remembered position is used only while it still names an element of this very
            // contour.
            if (haveReinsert && !reinsertAt.atEnd() && contour->holds(reinsertAt))
                result->moveRangeBefore(groupFirst, groupLast, *contour, reinsertAt);
            else
                result->moveRange(groupFirst, groupLast, *contour, t == b && u == q);
            contour->reorder();
            contour->renumber(0.0);
            tx.touch(t, u);
        }
        return EditResult::Done;
    });
}

} // namespace TqnSD
