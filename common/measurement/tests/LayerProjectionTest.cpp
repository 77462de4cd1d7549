/*
 * Builds small measurement models, projects their layers and checks the planes, contours and
 * reports that result. The helpers fill a layer with points, often those of a rectangle; a test
 * then lets the model update its projection, or constructs a LayerProjection, looks at its entries
 * and applies it to the model. A dirty flag on the layer marks a projection that is still due.
 * Some tests store the model to bytes and load it again, so that unusable planes and points are
 * met in a loaded model. Others carry points and elements between planes, or change colours, polys
 * and positions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "FieldModelSamples.h"
#include "base/Exceptions.h"
#include "base/geometry/Contour.h"
#include "base/geometry/ContourFit.h"
#include "base/geometry/ContourMeasured.h"
#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemLine.h"
#include "measurement/LayerProjection.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoint.h"
#include "measurement/calibration/MsrPen.h"

namespace {
namespace layer_projection_test {

using namespace TqnSD;

using MsrTest::newFieldModel;

// A layer of the given kind with one poly of points.
MsrLayer& layerWith(MsrDataModel& m, int32_t kind, const std::vector<Ulv::Vec3>& points, bool closed = false)
{
    // The layer belongs to the model, and the returned reference points into it, so the model has
    // to outlive the reference.
    MsrLayer* layer = m.layers().addLayer(u"L");
    layer->setPlaneMode(kind);
    // The poly has to exist before the points are added, because addPoint is told the layer but
    // not the poly.
    MsrPoly* poly = m.newPoly(*layer, false);
    poly->setClosed(closed);
    for (const Ulv::Vec3& p : points)
        m.addPoint(p, *layer);
    return *layer;
}

// Points of a 200 x 100 rectangle in the plane through c spanned by u and v.
std::vector<Ulv::Vec3> rectangle(const Ulv::Vec3& c, const Ulv::Vec3& u, const Ulv::Vec3& v, int perSide = 20)
{
    // Each side starts at its corner and stops one step before the next, so no corner appears
    // twice and the last point lies one step short of c. With 20 points per side the steps are 10
    // and 5. The directions u and v must be perpendicular unit vectors for the sizes to hold.
    std::vector<Ulv::Vec3> out;
    const double w[4] = { 200, 100, 200, 100 };
    Ulv::Vec3 p = c;
    const Ulv::Vec3 dirs[4] = { u, v, u * -1.0, v * -1.0 };
    for (int s = 0; s < 4; ++s) {
        for (int k = 0; k < perSide; ++k) {
            out.push_back(p);
            p = p + dirs[s] * (w[s] / perSide);
        }
    }
    return out;
}

// The transformation takes measurement points into the plane, so its rows are the plane's axes in
// measurement coordinates: row 0 is the x axis and row 2 the normal.
Ulv::Vec3 row(const Ulv::Trf3& t, int r)
{
    return Ulv::Vec3(t.m[r][0], t.m[r][1], t.m[r][2]);
}

// Without a plane there is nothing to project: the transformation stays the identity, the layer is
// clean straight after its points are added, and the second point keeps its height of 6.
TEST(LayerProjection, NewLayerIs3DAndKeepsRawPoints)
{
    auto m = newFieldModel();
    MsrLayer& layer = layerWith(*m, PlaneNone, { { 1, 2, 3 }, { 4, 5, 6 } });
    EXPECT_EQ(layer.planeMode(), PlaneNone);
    EXPECT_TRUE(layer.hasTransform(Ulv::Trf3()));
    EXPECT_FALSE(layer.isProjectionDirty());
    EXPECT_DOUBLE_EQ(layer[0].getPnt(1).z, 6.0);
}

// The plane of the first contour: every point lies in it, its normal faces
// the arm base above the surface, and the first point is the origin.
TEST(LayerProjection, FirstContourPlaneFacesTheArmBase)
{
    // The square root of one half makes (s, 0, s) a unit vector at 45°.
    const double s = std::sqrt(0.5);
    struct Case {
        Ulv::Vec3 c, u, v;
        bool flipped;
    };
    // Below the arm: the normal must point up; the fit's sign decides ZFlipped.
    for (const Case& k : { Case { { 0, 0, -100 }, { 1, 0, 0 }, { 0, 1, 0 }, false },
             Case { { 10, 5, -300 }, { s, 0, s }, { 0, 1, 0 }, false } }) {
        auto m = newFieldModel();
        MsrLayer& layer = layerWith(*m, PlaneMode0, rectangle(k.c, k.u, k.v), true);
        // Adding points to a layer that takes its plane from them leaves it dirty until the
        // update.
        EXPECT_TRUE(layer.isProjectionDirty());
        EXPECT_TRUE(m->updateProjection());
        EXPECT_FALSE(layer.isProjectionDirty());
        const Ulv::Trf3& t = layer.planeTransformation();
        const Ulv::Vec3 n = row(t, 2);
        const Ulv::Vec3 expected = k.u.cross(k.v);
        // Only the direction is compared here, because the cross product may point either way; the
        // check on the arm base below settles the sign. In the tilted case the normal is (-s, 0,
        // s), and its product with (-10, -5, 300) is 310 s, about 219.
        EXPECT_NEAR(std::fabs(n.dot(expected)), 1.0, 1e-9);
        // The arm base (0, 0, 0) lies on the positive side.
        EXPECT_GT(n.dot(Ulv::Vec3(0, 0, 0) - k.c), 0.0);
        const MsrPoly& poly = layer[0];
        for (int32_t i = 0; i < poly.count(); ++i)
            EXPECT_NEAR((t * poly.getPnt(i)).z, 0.0, 1e-9) << i;
        const Ulv::Vec3 first = t * poly.getPnt(0);
        EXPECT_NEAR(first.x, 0.0, 1e-9);
        EXPECT_NEAR(first.y, 0.0, 1e-9);
        // The x axis runs from the first to the second point.
        EXPECT_NEAR(row(t, 0).dot(k.u), 1.0, 1e-9);
        ASSERT_NE(poly.contour(), nullptr);
        // One element for each side at least; the fit may split a side further.
        EXPECT_GE(poly.contour()->elementCount(), 4);
    }
}

// The fit of the projected points equals the contour fitting of the same
// points taken into the plane by hand and offset by the pen radius.
TEST(LayerProjection, ContourEqualsTheFitOfHandTransformedPoints)
{
    auto m = newFieldModel();
    // Direction 1 matches the positive 1.5 given to the offset of the expected contour below.
    m->setOffsetDirection(1);
    const double s = std::sqrt(0.5);
    MsrLayer& layer = layerWith(*m, PlaneMode2, rectangle({ 10, 5, -300 }, { s, 0, s }, { 0, 1, 0 }, 30), true);
    m->updateProjection();
    MsrPoly& poly = layer[0];
    ASSERT_NE(poly.contour(), nullptr);

    const Ulv::Trf3& t = layer.planeTransformation();
    Ulv::MsrCont gathered(1.5);
    Ulv::Vec2 last;
    // Runs one step past the last index, and the modulo brings back point 0, so the gathered
    // outline of the closed poly ends where it began.
    for (int32_t i = 0; i <= poly.count(); ++i) {
        Ulv::Vec3 p = t * poly.getRawPnt(i % poly.count());
        p.z = 0;
        // Compares with the last point kept, not with the one just before, so a run of small steps
        // still yields a point once it adds up to the tolerance. The count check covers the first
        // point, when nothing has been kept yet.
        if (gathered.count() > 0 && Ulv::Vec2(p.x, p.y).distance(last) < poly.interpTol())
            continue;
        gathered.append(0, p);
        last = Ulv::Vec2(p.x, p.y);
    }
    Ulv::LsAprxCnt fit(gathered, poly.interpTol(), poly.maxArcRad());
    ASSERT_TRUE(fit.compute());
    Ulv::Contour fitted;
    for (int32_t e = 0; e < fit.count(); ++e) {
        const Ulv::Vec3 a(fit[e].start.x, fit[e].start.y, 0), b(fit[e].end.x, fit[e].end.y, 0);
        // Type 0 is a straight piece. The other branch casts to the arc type to reach the centre
        // and the sense of rotation.
        if (fit[e].type() == 0)
            fitted.append(std::make_unique<Ulv::Elem_Line>(a, b));
        else
            fitted.append(std::make_unique<Ulv::Elem_Arc>(
                a, b, static_cast<Ulv::LsAprxArc&>(fit[e]).centre, static_cast<Ulv::LsAprxArc&>(fit[e]).ccw));
    }
    fitted.update();
    fitted.renumber(0);
    Ulv::Contour expected;
    fitted.offset(1.5, expected, poly.limitAngle(), false);
    // Must stop the test on a difference, since the loop below checks only the end of the first
    // list while it steps through both.
    ASSERT_EQ(poly.contour()->elementCount(), expected.elementCount());
    auto a = poly.contour()->elements().begin();
    auto b = expected.elements().begin();
    for (; !a.atEnd(); a.next(), b.next()) {
        EXPECT_NEAR(a->get()->getStartPnt().distance(b->get()->getStartPnt()), 0.0, 1e-9);
        EXPECT_NEAR(a->get()->getEndPnt().distance(b->get()->getEndPnt()), 0.0, 1e-9);
    }
}

TEST(LayerProjection, SinglePlaneGivesTheFirstLayerTheKindAndOthersItsPlane)
{
    for (int32_t kind : { PlaneMode0, PlaneNone }) {
        auto m = newFieldModel(true);
        layerWith(*m, kind, rectangle({ 0, 0, -100 }, { 1, 0, 0 }, { 0, 1, 0 }));
        // This rectangle stands upright while the first lies flat, so the second layer shows the
        // first layer's plane only if its own points are ignored.
        layerWith(*m, PlaneNone, rectangle({ 0, 0, -50 }, { 0, 1, 0 }, { 0, 0, 1 }));
        ProjectionSetting setting;
        setting.kind = kind;
        LayerProjection p(*m, true, setting, LayerProjection::ApplyVerticalOffset, {});
        ASSERT_EQ(p.count(), 2);
        EXPECT_EQ(p.entry(0).kind, kind);
        // The second layer gets its plane handed to it, which is the kind PlaneMode5, unless the
        // first layer has no plane either.
        EXPECT_EQ(p.entry(1).kind, kind == PlaneNone ? PlaneNone : PlaneMode5);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_DOUBLE_EQ(p.entry(1).transformation.m[r][c], p.entry(0).transformation.m[r][c]);
        EXPECT_FALSE(p.entry(1).flipped);
        // Constructing the projection computes the entries, and applying it brings the kinds into
        // the layers of the model.
        p.apply(*m, false);
        EXPECT_EQ(m->layers()[1].planeMode(), kind == PlaneNone ? PlaneNone : PlaneMode5);
    }
}

TEST(LayerProjection, ApplyingWhatIsThereOnlyClearsTheDirtyFlags)
{
    auto m = newFieldModel();
    MsrLayer& layer = layerWith(*m, PlaneMode0, rectangle({ 0, 0, -100 }, { 1, 0, 0 }, { 0, 1, 0 }));
    m->updateProjection();
    // Set by hand: the plane is already up to date, so applying has just this flag to clear.
    layer.setProjectionDirty(true);
    ProjectionSetting setting;
    setting.kind = PlaneMode0;
    LayerProjection again(*m, false, setting, LayerProjection::LayerVerticalOffset, {});
    EXPECT_FALSE(again.destroysModifications());
    // Even a contour edited by hand is not lost when the plane stays.
    layer[0].setContourModified(true);
    EXPECT_FALSE(again.destroysModifications());
    // Clears the changes made by the set-up, so that the check at the end sees only what apply
    // does.
    m->clearChanged();
    EXPECT_FALSE(again.apply(*m, false));
    EXPECT_FALSE(layer.isProjectionDirty());
    EXPECT_FALSE(m->isChanged());
}

TEST(LayerProjection, DroppedDrawnContoursOfAReprojectedLayer)
{
    auto m = newFieldModel();
    MsrLayer& layer = layerWith(*m, PlaneNone, rectangle({ 0, 0, -100 }, { 1, 0, 0 }, { 0, 1, 0 }));
    m->updateProjection();
    // A poly for a drawn contour, without measured points. Nothing could rebuild its contour in a
    // new plane, which is why the projection counts as destroying it.
    MsrPoly* drawn = m->newPoly(layer, true);
    auto* c = new Ulv::Contour();
    c->append(std::make_unique<Ulv::Elem_Line>(Ulv::Vec3(0, 0, 0), Ulv::Vec3(5, 0, 0)));
    drawn->setContour(c);
    drawn->setContourModified(true);
    ProjectionSetting setting;
    setting.kind = PlaneMode0;
    LayerProjection p(*m, false, setting, LayerProjection::ApplyVerticalOffset, {});
    EXPECT_TRUE(p.destroysModifications());
    EXPECT_TRUE(p.apply(*m, true));
    EXPECT_EQ(drawn->contour(), nullptr);
    EXPECT_FALSE(drawn->isContourModified());
    // The poly with measured points has a contour after the change of plane, in contrast to the
    // drawn one.
    EXPECT_NE(layer[0].contour(), nullptr);
    EXPECT_TRUE(layer.applyVerticalOffsetToPlane());
}

TEST(LayerProjection, VerticalPlaneContainsGravityAndNeedsIt)
{
    // A wall at x = 50 measured upward.
    std::vector<Ulv::Vec3> wall;
    // The points lie on one straight line along (0, 10, 3), so they do not fix a plane by
    // themselves. Gravity supplies the second direction, and the cross product of the two points
    // along x, the normal expected below.
    for (int k = 0; k < 20; ++k)
        wall.push_back(Ulv::Vec3(50, k * 10.0, -100 + k * 3.0));
    {
        auto m = newFieldModel();
        m->setGravityDirection(Ulv::Vec3(0, 0, -9.8));
        MsrLayer& layer = layerWith(*m, PlaneMode4, wall);
        m->updateProjection();
        EXPECT_TRUE(m->projectionReports().empty());
        EXPECT_NEAR(std::fabs(row(layer.planeTransformation(), 2).x), 1.0, 1e-9);
    }
    {
        // Without a gravity direction the layer keeps its plane, and says why.
        auto m = newFieldModel();
        MsrLayer& layer = layerWith(*m, PlaneMode4, wall);
        // Kept for the comparison after the update, which must leave the plane alone when it
        // cannot compute a new one.
        const Ulv::Trf3 before = layer.planeTransformation();
        EXPECT_NO_THROW(m->updateProjection());
        EXPECT_TRUE(layer.hasTransform(before));
        ASSERT_EQ(m->projectionReports().size(), 1u);
        EXPECT_NE(m->projectionReports()[0].find("gravity"), std::string::npos);
    }
}

struct BadPlane {
    const char* name;
    Ulv::Trf3 t;
};

class UnusablePlane : public ::testing::TestWithParam<BadPlane> { };

// Two NaN entries count as equal, so a plane holding NaN can be compared with itself. The negated
// comparison makes a NaN against a number count as different, which a plain "greater than" test
// would let pass.
bool sameMatrix(const Ulv::Trf3& a, const Ulv::Trf3& b)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            if (!(std::isnan(a.m[r][c]) && std::isnan(b.m[r][c])) && !(std::fabs(a.m[r][c] - b.m[r][c]) < 1e-12))
                return false;
    return a.isDerivative == b.isDerivative;
}

// A file may hold a plane that has no inverse or carries the derivative
// flag: nothing throws, the layer keeps its plane, and the skip is reported.
TEST_P(UnusablePlane, IsReportedAndKept)
{
    auto m = newFieldModel();
    MsrLayer& bad = layerWith(*m, PlaneNone, rectangle({ 0, 0, -100 }, { 1, 0, 0 }, { 0, 1, 0 }));
    layerWith(*m, PlaneNone, rectangle({ 0, 0, -100 }, { 1, 0, 0 }, { 0, 1, 0 }));
    m->updateProjection();
    // Set only after the update: with PlaneMode5 the loaded layer uses the plane it is given
    // instead of computing one from its points, which would replace the bad plane.
    bad.setPlaneMode(PlaneMode5);
    // A failed store or load ends up as an empty pointer, which the assertion below catches before
    // it is used.
    auto back = loadMsrDataModelFromBytes(storeMsrDataModelToBytes(*m).valueOr({})).valueOr({});
    ASSERT_TRUE(back);
    // The derivative flag is not stored: set on the loaded layer as a damaged file would give it.
    MsrLayer& stored = back->layers()[0];
    MsrLayer& good = back->layers()[1];
    stored.setPlaneTransformation(GetParam().t);
    stored.setProjectionDirty(true);
    // An outdated contour forces the update to work with the bad plane. The flag alone on a clean
    // contour would leave that path untested.
    stored[0].setContourOutdated(true);
    // The second layer is due as well, so the update has work left beyond the bad layer.
    good.setProjectionDirty(true);
    EXPECT_NO_THROW(back->updateProjection());
    EXPECT_TRUE(sameMatrix(stored.planeTransformation(), GetParam().t));
    EXPECT_FALSE(back->projectionReports().empty());
    Ulv::Trf2 between;
    // Both directions must be refused, since going from one plane to the other needs the inverse
    // of the one and the matrix of the other.
    EXPECT_FALSE(good.composeTransform(stored, between));
    EXPECT_FALSE(stored.composeTransform(good, between));
    Ulv::Vec3 origin;
    EXPECT_FALSE(stored.getOrigin(origin));
    Ulv::Vec3 p(1, 2, 3);
    EXPECT_FALSE(stored.compensatePoint(p, -1, nullptr));
    Ulv::Vec2 moved;
    EXPECT_FALSE(good.projectToPlane(Ulv::Vec2(1, 1), stored.planeTransformation(), moved));
    // Extents and the dimension scale use its points, not its contour.
    MsrDisplay2::Options options;
    Ulv::Rect_Ax box;
    EXPECT_NO_THROW(back->getExtents(options, 0.1, box));
    EXPECT_TRUE(box.valid);
    EXPECT_NO_THROW(back->dimensionScale());
    // A single-plane projection onto it is refused as well.
    ProjectionSetting setting;
    setting.kind = PlaneMode5;
    setting.transformation = GetParam().t;
    LayerProjection p5(*back, true, setting, LayerProjection::NoVerticalOffset, {});
    EXPECT_FALSE(p5.reports().empty());
    EXPECT_NO_THROW(p5.apply(*back, false));
    // Applying the refused projection must leave the first layer's plane as it was, including its
    // derivative flag.
    EXPECT_TRUE(sameMatrix(stored.planeTransformation(), GetParam().t));
}

// The matrix is a plain identity, so the flag alone makes this plane unusable.
Ulv::Trf3 derivative()
{
    Ulv::Trf3 t;
    t.isDerivative = true;
    return t;
}

// The singular plane has a zero third row and thus no normal. The last one holds a single NaN,
// which sameMatrix has to accept on both sides.
INSTANTIATE_TEST_SUITE_P(Plane, UnusablePlane,
    ::testing::Values(BadPlane { "Singular", Ulv::Trf3(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0) },
        BadPlane { "Derivative", derivative() },
        BadPlane { "NotANumber", Ulv::Trf3(std::nan(""), 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0) }),
    [](const ::testing::TestParamInfo<BadPlane>& bad) { return std::string(bad.param.name); });

TEST(LayerProjection, UnknownStoredKindCountsAsAGivenPlane)
{
    auto m = newFieldModel();
    MsrLayer& layer = layerWith(*m, PlaneMode2, rectangle({ 0, 0, -100 }, { 1, 0, 0 }, { 0, 1, 0 }));
    // 9 is not one of the known kinds. After the round trip it must read as PlaneMode5, a plane
    // that is given and not computed from the points.
    layer.setPlaneMode(9);
    auto back = loadMsrDataModelFromBytes(storeMsrDataModelToBytes(*m).valueOr({})).valueOr({});
    ASSERT_TRUE(back);
    EXPECT_EQ(back->layers()[0].planeMode(), PlaneMode5);
    // An outdated contour gives the update something to do in the layer with the replaced kind.
    back->layers()[0][0].setContourOutdated(true);
    EXPECT_NO_THROW(back->updateProjection());
}

TEST(LayerProjection, NotANumberPointsFromAFileProjectWithoutThrowing)
{
    std::vector<Ulv::Vec3> pts = rectangle({ 0, 0, -100 }, { 1, 0, 0 }, { 0, 1, 0 });
    // Two of the 80 points are spoiled, one with NaN and one with infinity, and the report must
    // count exactly these two.
    pts[3] = Ulv::Vec3(std::nan(""), 0, 0);
    pts[7] = Ulv::Vec3(0, std::numeric_limits<double>::infinity(), 0);
    // These kinds derive the plane from the points, so a bad point that was not left out would
    // spread into the matrix. Each kind gets its own model.
    for (int32_t kind : { PlaneMode0, PlaneMode1, PlaneMode2, PlaneMode3, PlaneMode4 }) {
        auto local = newFieldModel();
        local->setGravityDirection(Ulv::Vec3(0, 0, -1));
        layerWith(*local, PlaneNone, pts);
        local->layers()[0].setPlaneMode(kind);
        auto back = loadMsrDataModelFromBytes(storeMsrDataModelToBytes(*local).valueOr({})).valueOr({});
        ASSERT_TRUE(back) << kind;
        // Makes the update compute the plane again from the loaded points.
        back->layers()[0].setProjectionDirty(true);
        EXPECT_NO_THROW(back->updateProjection()) << kind;
        ASSERT_FALSE(back->projectionReports().empty()) << kind;
        EXPECT_NE(back->projectionReports()[0].find("2 measured points"), std::string::npos) << kind;
        for (const auto& row3 : back->layers()[0].planeTransformation().m)
            for (double v : row3)
                EXPECT_TRUE(std::isfinite(v)) << kind;
        // Seen edge-on in the vertical plane the outline may give no fit.
        if (kind != PlaneMode4) {
            EXPECT_NE(back->layers()[0][0].contour(), nullptr) << kind;
        }
    }
}

TEST(LayerProjection, ProjectToPlaneAlongTheSourceNormal)
{
    auto m = newFieldModel();
    MsrLayer& floor = layerWith(*m, PlaneNone, {});
    // Floor: plane z = 0, the identity. Source: a wall x = 10 (plane x = y', y = z', z = x - 10).
    const Ulv::Trf3 wall(0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, -10);
    Ulv::Vec2 out;
    // The wall point (y = 3, z = 4) moves along x onto the floor? x is the
    // wall normal, which lies in the floor: refused.
    EXPECT_FALSE(floor.projectToPlane(Ulv::Vec2(3, 4), wall, out));
    // A tilted source whose normal has a height: moved onto the floor.
    const double s = std::sqrt(0.5);
    // The third row is the normal (0, s, s), tilted by 45°. The plane's point (1, 0) is (1, 1, 1)
    // in the measurement; moved along the normal down to z = 0 it arrives at (1, 0, 0), hence the
    // result (1, 0).
    const Ulv::Trf3 tilted(1, 0, 0, 0, 0, s, -s, 0, 0, s, s, -2 * s);
    ASSERT_TRUE(floor.projectToPlane(Ulv::Vec2(1, 0), tilted, out));
    EXPECT_NEAR(out.x, 1.0, 1e-12);
    EXPECT_NEAR(out.y, 0.0, 1e-12);
}

TEST(LayerProjection, AnElementCarriedIntoAnotherLayersPlane)
{
    auto m = newFieldModel();
    MsrLayer& a = layerWith(*m, PlaneNone, {});
    MsrLayer& b = layerWith(*m, PlaneNone, {});
    // Plane a is shifted by 10 along x and plane b is turned by a right angle: b's x is the
    // measurement's y, and b's y is minus its x.
    a.setPlaneTransformation(Ulv::Trf3(1, 0, 0, -10, 0, 1, 0, 0, 0, 0, 1, 0));
    b.setPlaneTransformation(Ulv::Trf3(0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0));
    Ulv::Trf2 aToB;
    ASSERT_TRUE(a.composeTransform(b, aToB));
    const Ulv::Elem_Line line(Ulv::Vec3(0, 0, 0), Ulv::Vec3(5, 0, 0));
    const std::unique_ptr<Ulv::Elem> moved = transformedCopy(line, aToB);
    // a's (0, 0) is measurement (10, 0), which is b's (0, -10).
    EXPECT_NEAR(moved->getStartPnt().x, 0.0, 1e-12);
    EXPECT_NEAR(moved->getStartPnt().y, -10.0, 1e-12);
    EXPECT_NEAR(moved->getEndPnt().y, -15.0, 1e-12);
    // The copy alone is moved; the source line still ends at 5.
    EXPECT_NEAR(line.getEndPnt().x, 5.0, 1e-12);
    // Moving a in its plane moves its contours and its plane alike.
    auto* c = new Ulv::Contour();
    c->append(std::make_unique<Ulv::Elem_Line>(Ulv::Vec3(0, 0, 0), Ulv::Vec3(5, 0, 0)));
    // Becomes poly 1, because layerWith has already put an empty poly at index 0.
    m->newPoly(a, true)->setContour(c);
    ASSERT_TRUE(a.transformInPlane(Ulv::Trf3(1, 0, 0, 3, 0, 1, 0, 0, 0, 0, 1, 0)));
    EXPECT_NEAR(a.polyAt(1)->contour()->begin()->get()->getStartPnt().x, 3.0, 1e-12);
    Ulv::Vec3 origin;
    ASSERT_TRUE(a.getOrigin(origin));
    // The shift by 3 turns the plane's offset from -10 into -7, so the plane's origin is now
    // measurement point 7 while the contour starts at 3.
    EXPECT_NEAR(origin.x, 7.0, 1e-12);
}

TEST(LayerProjection, LayerColourResetsPolysAndElements)
{
    auto m = newFieldModel();
    MsrLayer& layer = layerWith(*m, PlaneNone, rectangle({ 0, 0, -100 }, { 1, 0, 0 }, { 0, 1, 0 }));
    m->updateProjection();
    m->clearChanged();
    // Same colour, polys on "not set", no element colours: nothing.
    EXPECT_FALSE(layer.setColor(0));
    EXPECT_FALSE(m->isChanged());
    layer[0].setColor(0xFF00FF00u);
    EXPECT_TRUE(layer.setColor(0));
    EXPECT_EQ(layer[0].color(), MsrPoly::kNoColour);
    EXPECT_TRUE(m->isChanged());
    // A colour on a single element is part of the contour, so resetting it marks the contour as
    // modified.
    layer[0].contour()->begin()->get()->setColor(0x123456);
    EXPECT_TRUE(layer.setColor(0));
    EXPECT_TRUE(layer[0].isContourModified());
}

TEST(LayerProjection, RemovingTheFirstPolyOfAFirstContourLayer)
{
    auto m = newFieldModel();
    MsrLayer& layer = layerWith(*m, PlaneMode0, { { 0, 0, 0 }, { 1, 0, 0 } });
    m->newPoly(layer, false);
    m->newPoly(layer, false);
    m->updateProjection();
    // Poly 1 and 2 are empty: removing poly 1 leaves the plane alone.
    layer.remove(1);
    EXPECT_FALSE(layer.isProjectionDirty());
    // The plane comes from the first contour, so losing poly 0 makes the projection due again.
    layer.remove(0);
    EXPECT_TRUE(layer.isProjectionDirty());
    EXPECT_THROW(layer.remove(5), Ulv::IndexOutOfBoundsException);
    // The unique_ptr keeps the poly, as insert is expected to throw and not take it over. One poly
    // is left by now, so position 3 is out of range.
    auto extra = std::make_unique<MsrPoly>();
    EXPECT_THROW(layer.insert(3, extra.get()), Ulv::IndexOutOfBoundsException);
}

TEST(MsrPointPosition, WalksExistingPointsOnly)
{
    auto m = newFieldModel();
    // This layer starts with an empty poly and gets its point in a second one, and the layer after
    // it has no poly at all. The walk must step over both to deliver 1, 2, 3.
    MsrLayer& a = layerWith(*m, PlaneNone, {});
    m->newPoly(a, false);
    m->addPoint(Ulv::Vec3(1, 0, 0), a);
    m->layers().addLayer(u"empty");
    MsrLayer* c = m->layers().addLayer(u"C");
    m->newPoly(*c, false);
    m->addPoint(Ulv::Vec3(2, 0, 0), *c);
    m->addPoint(Ulv::Vec3(3, 0, 0), *c);
    std::vector<double> seen;
    MsrPointPosition pos(m->layers(), 0, 0, 0);
    for (; !pos.atEnd(); pos.advance())
        seen.push_back(pos.point().rawPoint().x);
    EXPECT_EQ(seen, (std::vector<double> { 1, 2, 3 }));
    // The end is the position one past the last layer, here 3. That position may be constructed
    // for comparison, while layer 4 throws.
    EXPECT_TRUE(pos == MsrPointPosition(m->layers(), 3, 0, 0));
    EXPECT_THROW(MsrPointPosition(m->layers(), 4, 0, 0), Ulv::IndexOutOfBoundsException);
}

} // namespace layer_projection_test
} // namespace
