#pragma once
// Documents of the sizes the Draw model's benchmarks are measured at.

#include <chrono>
#include <memory>
#include <string>

#include "base/geometry/Geometry.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "sketch/Sketch.h"
#include "sketch/SketchContour.h"
#include "workshop/draw/model/DrawingData.h"

namespace DrawBench {

// A rounded slab outline (three lines and a quarter arc) per contour, on a grid, all
// contours of one sketch sharing one display record as a stored sketch does.
inline Tqn::SketchPtr slabSketch(int contours, double shift)
{
    auto s = std::make_shared<Tqn::Sketch>();
    auto info = std::make_shared<Tqn::SketchContour::DisplayInfo>();
    info->color = 0xFF3366CCu;
    s->contours.reserve(static_cast<size_t>(contours));
    for (int i = 0; i < contours; ++i) {
        const double x = (i % 50) * 700.0 + shift;
        const double y = (i / 50) * 700.0;
        Tqn::CompositeCurve2D c;
        c.append(Tqn::VariantCurve2D::line({ x, y }, { x + 600.0, y }));
        c.append(Tqn::VariantCurve2D::line({ x + 600.0, y }, { x + 600.0, y + 550.0 }));
        c.append(Tqn::VariantCurve2D::arc({ x + 600.0, y + 550.0 }, { x + 550.0, y + 550.0 }, 1.5707963267948966));
        c.append(Tqn::VariantCurve2D::line({ x + 550.0, y + 600.0 }, { x, y + 600.0 }));
        c.append(Tqn::VariantCurve2D::line({ x, y + 600.0 }, { x, y }));
        s->contours.push_back(std::make_shared<Tqn::SketchContour>("slab " + std::to_string(i), c, info));
    }
    return s;
}

inline DrawingModule::DrawingData::DrawingPtr drawing(const std::string& name, Tqn::SketchPtr sketch)
{
    DrawingModule::DrawingData::Drawing d;
    d.name = name;
    d.sketch = Tqn::CopyOnWrite<Tqn::Sketch>(std::move(sketch));
    d.thickness = 30.0;
    return DrawingModule::DrawingData::DrawingPtr(std::move(d));
}

// A scan of the given number of points: polylines of 2,000 points along a wavy wall.
inline std::shared_ptr<TqnSD::MsrDataModel> scan(const char16_t* name, int points)
{
    auto m = std::make_shared<TqnSD::MsrDataModel>(u"SN-1", 1700000000, false);
    m->setName(name);
    TqnSD::MsrLayer* layer = m->layers().addLayer(u"Scan");
    TqnSD::MsrPoly* poly = nullptr;
    for (int i = 0; i < points; ++i) {
        if (i % 2000 == 0)
            poly = m->newPoly(*layer, false);
        const double s = (i % 2000) * 0.25;
        poly->append(Ulv::Vec3(s, (i / 2000) * 5.0 + 0.01 * (i % 7), -300.0 + 0.001 * s), -1);
    }
    return m;
}

inline double msSince(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

} // namespace DrawBench
