#pragma once

// Small helpers the editing operations share: element lists of pieces put
// in place of an element, positions, the transformation between the layers
// of two picks, and the pen of new polys.

#include <cstdint>
#include <memory>
#include <vector>

#include "base/geometry/Contour.h"
#include "base/geometry/Elem.h"
#include "base/geometry/Geometry.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPick.h"
#include "measurement/MsrPoly.h"
#include "measurement/calibration/MsrPen.h"

namespace TqnSD::EditSupport {

using Pieces = std::vector<std::unique_ptr<Ulv::Elem>>;

inline double planCross(const Ulv::Vec2& u, const Ulv::Vec2& v)
{
    return u.x * v.y - u.y * v.x;
}

inline Ulv::Vec2 planPoint(const Ulv::Vec3& p)
{
    return Ulv::Vec2(p.x, p.y);
}

inline Pieces takePieces(Ulv::ElemList& list)
{
    Pieces out;
    for (auto it = list.begin(); !it.atEnd(); it.next())
        if (*it)
            out.push_back(std::move(*it));
    return out;
}

// The element at pos replaced by copies of the pieces in order; pos then
// names the first piece (the element after, when there is none).
inline void replaceElement(Ulv::Contour& contour, Ulv::ElemList::Iterator& pos, const Pieces& pieces)
{
    contour.removeElementAt(pos);
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it)
        contour.insertElement(pos, **it);
}

inline Ulv::ElemList::Iterator lastPosition(Ulv::Contour& contour)
{
    Ulv::ElemList::Iterator it = contour.begin();
    it.last();
    return it;
}

inline Ulv::Contour* contourOf(const MsrPickContResult& pick)
{
    MsrPoly* poly = pick.getPoly();
    return poly ? poly->contour() : nullptr;
}

inline bool sameElement(const MsrPickContResult& a, const MsrPickContResult& b)
{
    return a.element() != nullptr && a.element() == b.element();
}

// Plane coordinates of from's layer into to's.
inline bool layerTransform(const MsrPickContResult& from, const MsrPickContResult& to, Ulv::Trf2& t)
{
    const MsrLayer* a = from.getLayer();
    const MsrLayer* b = to.getLayer();
    return a != nullptr && b != nullptr && a->composeTransform(*b, t);
}

inline const MsrPen* currentPen(const MsrDataModel& model)
{
    const int32_t i = model.penIndex();
    return i >= 0 && i < model.pens().count() ? &model.pens()[i] : nullptr;
}

// A new open, drawn-only poly with the settings of a source poly (the
// model's defaults without one) and the model's current pen.
inline std::unique_ptr<MsrPoly> drawnPoly(MsrDataModel& model, MsrLayer& layer, const MsrPoly* source)
{
    if (source != nullptr)
        return std::make_unique<MsrPoly>(&layer, currentPen(model), source->offsetDir(), source->interpTol(),
            source->interpTangent(), source->maxArcRad(), source->limitAngle(), true);
    return std::make_unique<MsrPoly>(&layer, currentPen(model), model.offsetDirection(), model.interpolationTolerance(),
        model.interpolateTangent(), model.maxArcRadius(), model.offsetLimitAngle(), true);
}

} // namespace TqnSD::EditSupport
