#pragma once
// Drawn measurements for the pick and edit tests: layers with a plane, polys
// of given lines and arcs, picks at view points, and the stored bytes.

#include <QtCore/QByteArray>

#include <cmath>
#include <memory>
#include <vector>

#include "FieldModelSamples.h"
#include "base/geometry/Contour.h"
#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemLine.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPick.h"
#include "measurement/MsrPoly.h"

namespace MsrTest {

using Elems = std::vector<std::unique_ptr<Ulv::Elem>>;

inline std::unique_ptr<Ulv::Elem> line(double x1, double y1, double x2, double y2)
{
    return std::make_unique<Ulv::Elem_Line>(Ulv::Vec3(x1, y1, 0.0), Ulv::Vec3(x2, y2, 0.0));
}

inline std::unique_ptr<Ulv::Elem> arc(double x1, double y1, double x2, double y2, double cx, double cy, bool ccw)
{
    return std::make_unique<Ulv::Elem_Arc>(Ulv::Vec3(x1, y1, 0.0), Ulv::Vec3(x2, y2, 0.0), Ulv::Vec2(cx, cy), ccw);
}

inline std::unique_ptr<Ulv::Elem> circle(double cx, double cy, double r)
{
    return std::make_unique<Ulv::Elem_Circle>(Ulv::Vec3(cx + r, cy, 0.0), Ulv::Vec2(cx, cy), true);
}

inline Elems elems(std::unique_ptr<Ulv::Elem> a, std::unique_ptr<Ulv::Elem> b = nullptr,
    std::unique_ptr<Ulv::Elem> c = nullptr, std::unique_ptr<Ulv::Elem> d = nullptr,
    std::unique_ptr<Ulv::Elem> e = nullptr)
{
    Elems out;
    for (auto* p : { &a, &b, &c, &d, &e })
        if (*p)
            out.push_back(std::move(*p));
    return out;
}

// A layer of the given kind whose plane is plane (identity: the plan).
inline TqnSD::MsrLayer& addPlanLayer(
    TqnSD::MsrDataModel& m, const Ulv::Trf3& plane = Ulv::Trf3(), int32_t kind = TqnSD::PlaneMode5)
{
    TqnSD::MsrLayer* layer = m.layers().addLayer(u"Drawn");
    layer->setPlaneMode(kind);
    layer->setPlaneTransformation(plane);
    layer->setProjectionDirty(false);
    return *layer;
}

// A drawn-only poly of the layer holding the elements in order.
inline TqnSD::MsrPoly& addDrawnPoly(TqnSD::MsrDataModel& m, TqnSD::MsrLayer& layer, Elems contents)
{
    const TqnSD::MsrPen* pen = m.pens().count() > 0 ? &m.pens()[0] : nullptr;
    TqnSD::MsrPoly* poly = layer.addPoly(pen, 0, 0.7, false, 9999.9, 1.605702911834783, false, true);
    auto contour = std::make_unique<Ulv::Contour>();
    for (auto& e : contents)
        contour->appendElement(*e);
    contour->renumber(0.0);
    poly->setContour(contour.release(), false);
    return *poly;
}

inline void settle(TqnSD::MsrDataModel& m)
{
    m.undoStack().clear();
    m.clearChanged();
}

inline QByteArray bytesOf(const TqnSD::MsrDataModel& m)
{
    return TqnSD::storeMsrDataModelToBytes(m).valueOr({});
}

// The view of the edit tests: 10 pixels per unit, y up as in the model.
inline Ulv::Trf3 tenPerUnit()
{
    return Ulv::Trf3(10, 0, 0, 0, 0, 10, 0, 0, 0, 0, 10, 0);
}

// The element under the model point (x, y), picked as a command of the kind would.
inline TqnSD::MsrPickContResult pickAt(TqnSD::MsrDataModel& m, double x, double y,
    int32_t kind = TqnSD::MsrAbstractPickResult::ElementKind, bool allowCentre = false)
{
    TqnSD::MsrPickContResult p;
    p.setModel(&m);
    p.setKind(kind);
    p.pick(static_cast<int32_t>(std::lround(x * 10.0)), static_cast<int32_t>(std::lround(y * 10.0)), tenPerUnit(),
        allowCentre, 50.0);
    return p;
}

// The element number index of a poly's contour.
inline const Ulv::Elem& elemAt(const TqnSD::MsrDataModel& m, int32_t layer, int32_t poly, int32_t index)
{
    const Ulv::Contour& c = *m.layers()[layer][poly].contour();
    auto it = const_cast<Ulv::Contour&>(c).begin();
    for (int32_t i = 0; i < index; ++i)
        it.next();
    return **it;
}

inline int32_t elemCount(const TqnSD::MsrDataModel& m, int32_t layer, int32_t poly)
{
    const Ulv::Contour* c = m.layers()[layer][poly].contour();
    return c ? c->elementCount() : -1;
}

} // namespace MsrTest
