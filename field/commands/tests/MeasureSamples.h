#pragma once
// The measurement of the measuring commands' tests: a plan layer with a 300 mm line from the
// origin, the square (400, 0)-(500, 100) and an open path at y 200 (line, half circle of radius 30,
// line), and a wall layer standing on the plan's x axis with a line rising from (600, 0, 0) to
// (700, 0, 50).

#include <QtGui/QImage>

#include "DrawingRunner.h"
#include "measurement/MsrPoly.h"

namespace MeasureTest {

using namespace CommandTest;

// The wall's plane: layer x is measurement x, layer y is measurement z.
inline Ulv::Trf3 wallPlane()
{
    return Ulv::Trf3(1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0);
}

inline void settle(DrawingRunner& r)
{
    r.frame.setModel(r.model.get(), true);
    r.model->undoStack().clear();
    r.model->clearChanged();
}

inline void useMeasureModel(DrawingRunner& r)
{
    r.model = DrawingTest::newModel();
    TqnSD::MsrLayer& plan = DrawingTest::addLayer(*r.model);
    DrawingTest::Elems first;
    first.push_back(DrawingTest::line(0, 0, 300, 40));
    DrawingTest::addPoly(*r.model, plan, std::move(first));
    DrawingTest::addPoly(*r.model, plan, DrawingTest::square(400, 0, 100));
    DrawingTest::Elems path;
    path.push_back(DrawingTest::line(30, 210, 130, 210));
    path.push_back(DrawingTest::arc(130, 210, 130, 270, 130, 240, true));
    path.push_back(DrawingTest::line(130, 270, 50, 270));
    DrawingTest::addPoly(*r.model, plan, std::move(path));
    TqnSD::MsrLayer& wall = DrawingTest::addLayer(*r.model, u"Wall", wallPlane());
    DrawingTest::Elems rising;
    rising.push_back(DrawingTest::line(600, 0, 700, 50));
    DrawingTest::addPoly(*r.model, wall, std::move(rising));
    settle(r);
}

// Three lines at (600..710, 310..350) with a gap of 10 between each and the next, and between the
// last and the first.
inline void addBrokenPath(DrawingRunner& r)
{
    DrawingTest::Elems broken;
    broken.push_back(DrawingTest::line(600, 310, 700, 310));
    broken.push_back(DrawingTest::line(710, 310, 710, 350));
    broken.push_back(DrawingTest::line(700, 350, 600, 350));
    DrawingTest::addPoly(*r.model, r.model->layers()[0], std::move(broken));
    settle(r);
}

// A poly of the plan layer holding one raw point (measurement coordinates).
inline void addRawPoint(DrawingRunner& r, const Ulv::Vec3& p)
{
    TqnSD::MsrPoly& poly = DrawingTest::addPoly(*r.model, r.model->layers()[0], {});
    poly.append(p, 0);
    settle(r);
}

// One paint of the view with the command's feedback; it must not throw or crash.
inline void paintOnce(DrawingRunner& r)
{
    const QImage image = DrawingTest::render(r.frame);
    EXPECT_FALSE(image.isNull());
}

// The numpy oracle of the measuring commands (Measure_numpy_oracle.py) with its arguments.
inline ::testing::AssertionResult measureOracle(const std::vector<std::string>& args)
{
    return TqnTest::pythonCheck(TqnTest::sourceRoot() / "field/commands/tests/Measure_numpy_oracle.py", args);
}

} // namespace MeasureTest
