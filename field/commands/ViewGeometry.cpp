/*
 * Finds the end or vertex a contour pick stands for in the layer's plane, then carries it into
 * measurement coordinates.
 */
#include "commands/ViewGeometry.h"

#include "base/geometry/Elem.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPick.h"

namespace FieldCommands {

Ulv::Vec3 pickContResultLocalPoint(const TqnSD::MsrPickContResult& pick)
{
    if (!pick.isValid())
        return Ulv::Vec3();
    if (pick.kind() == TqnSD::MsrAbstractPickResult::EndPointKind)
        return pick.elementPoint();
    const Ulv::Elem* e = pick.element();
    if (!e)
        return Ulv::Vec3();
    return pick.parameter() < 0.5 ? e->getStartPnt() : e->getEndPnt();
}

Ulv::Vec3 pickContResultPoint(const TqnSD::MsrPickContResult& pick)
{
    const TqnSD::MsrLayer* layer = pick.isValid() ? pick.getLayer() : nullptr;
    Ulv::Trf3 toMeasurement;
    if (!layer || !layer->planeTransformation().invert(toMeasurement))
        return Ulv::Vec3();
    // A valid pick without an element has the local point (0, 0, 0), so the result is then the
    // plane's origin in measurement coordinates.
    return toMeasurement * pickContResultLocalPoint(pick);
}

} // namespace FieldCommands
