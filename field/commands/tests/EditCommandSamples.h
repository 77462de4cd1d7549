#pragma once
// Small drawings for the editing commands' tests: one plan layer of polys given element by element.

#include <cmath>
#include <vector>

#include "DrawingRunner.h"
#include "base/geometry/ElemArc.h"

namespace CommandTest {

using Polys = std::vector<DrawingTest::Elems>;

inline Polys polys(DrawingTest::Elems a)
{
    Polys out;
    out.push_back(std::move(a));
    return out;
}

inline Polys polys(DrawingTest::Elems a, DrawingTest::Elems b)
{
    Polys out;
    out.push_back(std::move(a));
    out.push_back(std::move(b));
    return out;
}

inline DrawingTest::Elems elems(std::unique_ptr<Ulv::Elem> a)
{
    DrawingTest::Elems out;
    out.push_back(std::move(a));
    return out;
}

inline DrawingTest::Elems elems(std::unique_ptr<Ulv::Elem> a, std::unique_ptr<Ulv::Elem> b)
{
    DrawingTest::Elems out;
    out.push_back(std::move(a));
    out.push_back(std::move(b));
    return out;
}

// The runner's model replaced by one layer (plane mode kind) holding the polys; the view shows it
// all and the history is empty.
inline void useDrawing(DrawingRunner& r, Polys content, int32_t kind = TqnSD::PlaneMode5)
{
    r.useEmptyModel();
    TqnSD::MsrLayer& layer = DrawingTest::addLayer(*r.model, u"Plan", Ulv::Trf3(), kind);
    for (DrawingTest::Elems& e : content)
        DrawingTest::addPoly(*r.model, layer, std::move(e));
    r.frame.setModel(r.model.get(), true);
    r.frame.display().resetView();
    r.model->undoStack().clear();
    r.model->clearChanged();
}

// A second layer of another plane (an upright wall along x at y = 300, seen edge-on from above).
inline void addWall(DrawingRunner& r, DrawingTest::Elems content)
{
    TqnSD::MsrLayer& wall = DrawingTest::addLayer(*r.model, u"Wall", Ulv::Trf3(1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 300));
    DrawingTest::addPoly(*r.model, wall, std::move(content));
    r.frame.setModel(r.model.get(), true);
    r.frame.display().resetView();
    r.model->undoStack().clear();
    r.model->clearChanged();
}

inline double planDistance(const Ulv::Vec3& a, const Ulv::Vec3& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The number of elements of the layer with an end within tolerance of p.
inline int32_t endsAt(TqnSD::MsrDataModel& m, int32_t layer, const Ulv::Vec3& p, double tolerance = 1e-4)
{
    int32_t n = 0;
    for (const Ulv::Elem* e : elementsOf(m, layer)) {
        if (planDistance(e->getStartPnt(), p) <= tolerance)
            ++n;
        if (planDistance(e->getEndPnt(), p) <= tolerance)
            ++n;
    }
    return n;
}

} // namespace CommandTest
