#pragma once
// Small documents and measurements shared by the Draw model's tests.

#include <memory>
#include <string>
#include <vector>

#include "base/geometry/Contour.h"
#include "base/geometry/ElemLine.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "sketch/Sketch.h"
#include "workshop/draw/model/DrawingData.h"

namespace DrawSamples {

inline Tqn::SketchPtr rectangleSketch(double x0, double y0, double w, double h, const std::string& name = "outline")
{
    auto s = std::make_shared<Tqn::Sketch>();
    Tqn::CompositeCurve2D c;
    const Tqn::Point2D p[] = { { x0, y0 }, { x0 + w, y0 }, { x0 + w, y0 + h }, { x0, y0 + h } };
    for (int i = 0; i < 4; ++i)
        c.append(Tqn::VariantCurve2D::line(p[i], p[(i + 1) % 4]));
    auto info = std::make_shared<Tqn::SketchContour::DisplayInfo>();
    info->color = 0xFF3366CCu;
    s->contours.push_back(std::make_shared<Tqn::SketchContour>(name, c, info));
    return s;
}

inline DrawingModule::DrawingData::DrawingPtr drawing(
    const std::string& name, Tqn::SketchPtr sketch = nullptr, const Tqn::Transformation3D& worldToPlane = {})
{
    DrawingModule::DrawingData::Drawing d;
    d.name = name;
    if (sketch)
        d.sketch = Tqn::CopyOnWrite<Tqn::Sketch>(std::move(sketch));
    d.worldToPlane = worldToPlane;
    return DrawingModule::DrawingData::DrawingPtr(std::move(d));
}

// A line element of a measured contour, in the layer's plane.
inline std::unique_ptr<Ulv::Elem> line(double x1, double y1, double x2, double y2)
{
    return std::make_unique<Ulv::Elem_Line>(Ulv::Vec3(x1, y1, 0), Ulv::Vec3(x2, y2, 0));
}

inline TqnSD::MsrPoly* rectanglePoly(double w, double h)
{
    auto* p = new TqnSD::MsrPoly;
    p->setName(u"Poly");
    auto* c = new Ulv::Contour;
    c->append(line(0, 0, w, 0));
    c->append(line(w, 0, w, h));
    c->append(line(w, h, 0, h));
    c->append(line(0, h, 0, 0));
    c->update();
    p->setContour(c);
    return p;
}

inline TqnSD::MsrLayer* addLayer(TqnSD::MsrDataModel& m, const char16_t* name, const Ulv::Trf3& plane = Ulv::Trf3())
{
    auto* layer = new TqnSD::MsrLayer(name);
    layer->setPlaneTransformation(plane);
    m.layers().insert(m.layers().count(), layer);
    return layer;
}

inline std::unique_ptr<TqnSD::MsrDataModel> emptyModel(const char16_t* name)
{
    auto m = std::make_unique<TqnSD::MsrDataModel>(u"SN-1", 1700000000, false);
    m->setName(name);
    return m;
}

// A floor (identity plane) and a wall standing on its x axis.
inline std::unique_ptr<TqnSD::MsrDataModel> floorAndWall(const char16_t* name)
{
    auto m = emptyModel(name);
    addLayer(*m, u"Floor")->append(rectanglePoly(1000, 600));
    // World to plane of the wall x-z plane: plane x = world x, plane y = world z, plane z = -world y.
    addLayer(*m, u"Wall", Ulv::Trf3(1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0))->append(rectanglePoly(1000, 400));
    return m;
}

} // namespace DrawSamples
