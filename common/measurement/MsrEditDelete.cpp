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
namespace msr_edit_delete {

constexpr double kInsideElement = 1e-4;

// The poly's contour goes; its points stay.
void dropPolyContour(MsrEditTransaction& tx, int32_t layer, int32_t polyIndex, MsrPoly& poly)
{
    if (poly.contour() == nullptr)
        return;
    poly.setContour(nullptr);
    poly.setContourModified(false);
    poly.setContourOutdated(false);
    tx.touch(layer, polyIndex, false);
}

bool refusesSplit(const MsrPickContResult& pick)
{
    const Ulv::Elem* e = pick.element();
    return e == nullptr || !(e->planLength() >= MsrEditTransaction::kMinPlanLength) || contourOf(pick) == nullptr;
}

} // namespace msr_edit_delete
} // namespace

using namespace msr_edit_delete;

EditResult deleteContourPart(MsrDataModel& model, const MsrPickContResult& pick)
{
    if (!pick.isValid() || pick.element() == nullptr || contourOf(pick) == nullptr)
        return EditResult::Refused;
    MsrEditTransaction edit(model);
    return edit.run(pick.layerIndex(), MsrEditTransaction::LayerChanged, [&](MsrEditTransaction& tx) {
        Ulv::Contour& contour = *contourOf(pick);
        EditPosition pos = pick.position();
        if (!contour.removeElementAt(pos))
            return EditResult::NoResult;
        contour.reorder();
        contour.renumber(0.0);
        tx.touch(pick.layerIndex(), pick.polyIndex());
        return EditResult::Done;
    });
}

EditResult removePoly(MsrDataModel& model, const MsrPickContResult& pick)
{
    if (!pick.isValid())
        return EditResult::Refused;
    MsrLayer* layer = pick.getLayer();
    const int32_t polyIndex = pick.polyIndex();
    if (layer == nullptr || layer->count() == 0 || polyIndex < 0 || polyIndex >= layer->count())
        return EditResult::Refused;
    MsrEditTransaction edit(model);
    const int32_t layerIndex = pick.layerIndex();
    if (layer->count() > 1)
        return edit.run(layerIndex, MsrEditTransaction::LayerChanged, [&](MsrEditTransaction&) {
            model.layers()[layerIndex].remove(polyIndex);
            return EditResult::Done;
        });
    return edit.run(layerIndex, MsrEditTransaction::LayerRemoved, [&](MsrEditTransaction&) {
        model.layers().remove(layerIndex);
        return EditResult::Done;
    });
}

EditResult deletePoly(MsrDataModel& model, const MsrPickContResult& pick)
{
    if (!pick.isValid())
        return EditResult::Refused;
    MsrPoly* poly = pick.getPoly();
    if (poly == nullptr)
        return EditResult::Refused;
    if (poly->count() == 0)
        return removePoly(model, pick);
    MsrEditTransaction edit(model);
    return edit.run(pick.layerIndex(), MsrEditTransaction::LayerChanged, [&](MsrEditTransaction& tx) {
        dropPolyContour(tx, pick.layerIndex(), pick.polyIndex(), *pick.getPoly());
        return EditResult::Done;
    });
}

EditResult deleteLayerPolys(MsrDataModel& model, const MsrPickContResult& pick)
{
    MsrLayer* layer = pick.getLayer();
    if (layer == nullptr)
        return EditResult::Refused;
    const int32_t layerIndex = pick.layerIndex();
    MsrEditTransaction edit(model);
    if (layer->count() == 0 || layer->pointCount(false) == 0)
        return edit.run(layerIndex, MsrEditTransaction::LayerRemoved, [&](MsrEditTransaction&) {
            model.layers().remove(layerIndex);
            return EditResult::Done;
        });
    return edit.run(layerIndex, MsrEditTransaction::LayerChanged, [&](MsrEditTransaction& tx) {
        MsrLayer& l = model.layers()[layerIndex];
        for (int32_t j = l.count() - 1; j >= 0; --j) {
            MsrPoly* poly = l.polyAt(j);
            if (poly == nullptr)
                continue;
            if (poly->count() == 0)
                l.remove(j);
            else
                dropPolyContour(tx, layerIndex, j, *poly);
        }
        return EditResult::Done;
    });
}

bool splitCountAllowed(const Ulv::Elem& element, int32_t n)
{
    if (n <= 0 || n > kMaxSplitCount)
        return false;
    return element.length() / (static_cast<double>(n) + 1.0) >= kMinSplitPiece;
}

EditResult split(MsrDataModel& model, const MsrPickContResult& pick, int32_t n)
{
    // A typed count of a billion would otherwise allocate a billion pieces.
    if (refusesSplit(pick) || (n > 0 && !splitCountAllowed(*pick.element(), n)))
        return EditResult::Refused;
    int32_t index = -1;
    int32_t profile = -1;
    elemIndexAndProfile(model, pick, index, profile);
    MsrEditTransaction edit(model);
    return edit.run(pick.layerIndex(), MsrEditTransaction::LayerChanged, [&](MsrEditTransaction& tx) {
        Ulv::Contour& contour = *contourOf(pick);
        if (n <= 0 || !contour.subdivideElement(pick.position(), n))
            return EditResult::NoResult;
        contour.renumber(0.0);
        addPiecesToProfile(model, profile, pick.layerIndex(), pick.polyIndex(), index, n + 1);
        tx.touch(pick.layerIndex(), pick.polyIndex());
        return EditResult::Done;
    });
}

EditResult splitAt(MsrDataModel& model, const MsrPickContResult& pick, double distance)
{
    if (refusesSplit(pick))
        return EditResult::Refused;
    int32_t index = -1;
    int32_t profile = -1;
    elemIndexAndProfile(model, pick, index, profile);
    const Ulv::Elem& e = *pick.element();
    const double station = pick.isNearEnd() ? e.bPar() + e.length() - distance : e.bPar() + distance;
    // A distance beyond the picked element would cut a neighbour instead.
    if (!(distance > kInsideElement && distance < e.length() - kInsideElement))
        return EditResult::NoResult;
    MsrEditTransaction edit(model);
    return edit.run(pick.layerIndex(), MsrEditTransaction::LayerChanged, [&](MsrEditTransaction& tx) {
        Ulv::Contour& contour = *contourOf(pick);
        Ulv::ContourPoint point(contour, station);
        if (!point.isValid() || !contour.splitAt(point))
            return EditResult::NoResult;
        contour.renumber(0.0);
        addPiecesToProfile(model, profile, pick.layerIndex(), pick.polyIndex(), index, 2);
        tx.touch(pick.layerIndex(), pick.polyIndex());
        return EditResult::Done;
    });
}

} // namespace TqnSD
