// A layer plane that cannot be taken into the first layer's plane: the layer is reported and
// skipped, and the rest of the measurement still converts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/geometry/Contour.h"
#include "base/geometry/ElemLine.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/MsrToSketch.h"

namespace {
namespace layer_plane_test {

using namespace Tqn;
using TqnSD::MsrDataModel;
using TqnSD::MsrLayer;
using TqnSD::MsrPoly;

namespace {

MsrPoly* lineFrom(double x1, double y1, double x2, double y2)
{
    auto* p = new MsrPoly;
    p->setName(u"Poly");
    auto* c = new Ulv::Contour;
    c->append(std::make_unique<Ulv::Elem_Line>(Ulv::Vec3(x1, y1, 0), Ulv::Vec3(x2, y2, 0)));
    c->update();
    p->setContour(c);
    return p;
}

void addLayer(MsrDataModel& m, const char16_t* name, const Ulv::Trf3& plane, MsrPoly* poly)
{
    auto* layer = new MsrLayer(name);
    layer->setPlaneTransformation(plane);
    layer->append(poly);
    m.layers().insert(m.layers().count(), layer);
}

TEST(MsrToSketchPlane, ADerivativePlaneIsReportedAndSkipped)
{
    // A plane marked as a derivative has no inverse; it differs from the first layer's plane,
    // so the layer cannot be aligned. It is left out rather than failing the whole sketch.
    MsrDataModel m(u"SN-1", 1700000000, false);
    addLayer(m, u"A", Ulv::Trf3(), lineFrom(0, 0, 10, 0));
    Ulv::Trf3 derivative(1, 0, 0, 5, 0, 1, 0, 0, 0, 0, 1, 0);
    derivative.isDerivative = true;
    addLayer(m, u"Tilted", derivative, lineFrom(0, 0, 5, 5));
    addLayer(m, u"B", Ulv::Trf3(), lineFrom(0, 0, 0, 10));
    std::vector<MsrToSketchProblem> problems;
    const Sketch s = measurementToSketch(m, selectAllLayers(3), false, {}, &problems);
    ASSERT_EQ(s.contours.size(), 2u);
    EXPECT_EQ(s.contours[0]->name(), "A");
    EXPECT_EQ(s.contours[1]->name(), "B");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].kind, MsrToSketchProblem::UnalignablePlane);
    EXPECT_EQ(problems[0].layer, 1);
}

} // namespace

} // namespace layer_plane_test
} // namespace
