#pragma once
// Documents for the 3D view dialog's tests: slabs on planes, drawings of measurements.

#include <memory>
#include <string>
#include <vector>

#include "measurement/MsrPoint.h"
#include "workshop/draw/gl/tests/TriangulationSamples.h"
#include "workshop/draw/model/DrawingData.h"
#include "workshop/draw/model/tests/DrawModelSamples.h"

namespace View3DSamples {

using DrawingModule::DrawingData;

// A slab from (x0, y0) to (x1, y1), back surface at height z; its edges carry profiles.
inline DrawingData::DrawingPtr slab(const std::string& name, double x0, double y0, double x1, double y1, double z,
    double thickness, std::shared_ptr<DrawingData::Measurement> measurement = nullptr,
    const Tqn::Transformation3D& worldToPlane = {})
{
    DrawingData::Drawing d;
    d.name = name;
    d.sketch = Tqn::CopyOnWrite<Tqn::Sketch>(DrawTestSamples::sketchOf(
        { DrawTestSamples::rectangle(x0, y0, x1, y1, false, DrawTestSamples::profiledInfo()) }));
    d.thickness = thickness;
    d.planeOffset = z;
    d.worldToPlane = worldToPlane;
    d.measurement = std::move(measurement);
    return DrawingData::DrawingPtr(std::move(d));
}

inline DrawingData::DrawingPtr openDrawing(const std::string& name, double thickness)
{
    DrawingData::Drawing d;
    d.name = name;
    d.sketch = Tqn::CopyOnWrite<Tqn::Sketch>(DrawTestSamples::sketchOf({ std::make_shared<Tqn::SketchContour>("open",
        Tqn::CompositeCurve2D::polyline(std::vector<Tqn::Point2D> { { 0, 0 }, { 100, 0 }, { 100, 80 } }, false),
        DrawTestSamples::profiledInfo()) }));
    d.thickness = thickness;
    return DrawingData::DrawingPtr(std::move(d));
}

// A measurement with one floor layer: a rectangle contour and four raw points at heights 0..3.
inline std::shared_ptr<DrawingData::Measurement> floorMeasurement(const std::string& name)
{
    auto model = DrawSamples::emptyModel(u"Kitchen");
    TqnSD::MsrPoly* poly = DrawSamples::rectanglePoly(300, 200);
    poly->appendPoint(Ulv::Vec3(0, 0, 0), 0);
    poly->appendPoint(Ulv::Vec3(300, 0, 1), 0);
    poly->appendPoint(Ulv::Vec3(300, 200, 2), 0);
    poly->appendPoint(Ulv::Vec3(0, 200, 3), 0);
    DrawSamples::addLayer(*model, u"Floor")->append(poly);
    auto m = std::make_shared<DrawingData::Measurement>();
    m->model = std::shared_ptr<TqnSD::MsrDataModel>(std::move(model));
    m->name = name;
    return m;
}

inline DrawingData documentOf(std::vector<DrawingData::DrawingPtr> drawings)
{
    DrawingData doc;
    for (auto& d : drawings)
        doc.addDrawing(std::move(d));
    return doc;
}

} // namespace View3DSamples
