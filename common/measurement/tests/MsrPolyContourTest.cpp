// Polylines computed into contours: the straight, measured-as-is and fitted
// forms against the fit run by hand on the same points, compensation by the
// pen, auto-trim marks, the failure outcomes, colours and the settings that
// recompute.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "base/Exceptions.h"
#include "base/geometry/Contour.h"
#include "base/geometry/ContourFit.h"
#include "base/geometry/ContourMeasured.h"
#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemLine.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrDim.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoint.h"
#include "measurement/MsrPoly.h"
#include "measurement/calibration/MsrPen.h"

namespace {
namespace msr_poly_contour_test {

using namespace TqnSD;
using Ulv::Vec3;

MsrPen ball(double radius)
{
    return MsrPen(radius, 100.0, 0.0, 0.0, 0.0, true, u"Ball", true, MsrPen::NoType);
}

// A measurement with one layer (plane moved by (5, -3, 2)) holding the polylines under test.
struct Fixture {
    std::unique_ptr<MsrDataModel> model = std::make_unique<MsrDataModel>(u"SN", 0, false);
    MsrLayer* layer = nullptr;
    MsrPen pen = ball(2.0);

    // The default mode gives the fitted form of the contour; PlaneNone is passed where points have
    // to stay as measured, heights included.
    explicit Fixture(int32_t planeMode = 5)
    {
        layer = new MsrLayer(u"Top");
        layer->setPlaneMode(planeMode);
        // Moves by (5, -3, 2) without turning, so expected values can be worked out by hand: (10,
        // 0, 1) becomes (15, -3, 3), or (15, -3, 0) once flattened.
        layer->setPlaneTransformation(Ulv::Trf3(1, 0, 0, 5, 0, 1, 0, -3, 0, 0, 1, 2));
        model->layers().insert(0, layer);
        model->getDimList().setModel(model.get());
    }
    // Returns a polyline that is marked outdated but not yet computed. Without the mark
    // recomputeContour() does nothing and returns false, so the tests that compute a contour
    // depend on it.
    MsrPoly& add(int32_t offsetDir, double tol, const std::vector<Vec3>& points, bool closed = false)
    {
        auto* poly = new MsrPoly(layer, &pen, offsetDir, tol, false, 9999.9, MsrPoly::kDefaultLimitAngle, false);
        layer->append(poly);
        // The qualified call runs the list's own append, whatever MsrPoly declares under that
        // name.
        for (const Vec3& p : points)
            poly->MsrPointList::append(p, -1);
        poly->setClosed(closed);
        poly->setContourOutdated(true);
        return *poly;
    }
};

// Two legs of 100 at a right angle, 41 points in all: 21 along x and 20 along y, the second loop
// starting at 1 so the corner is not measured twice. The wobble of up to 0.02 lies well inside a
// tolerance of 0.5, so a fit smooths it out, but above 0.005, where it stays visible.
std::vector<Vec3> lShape()
{
    std::vector<Vec3> pts;
    for (int i = 0; i <= 20; ++i)
        pts.emplace_back(5.0 * i, 0.02 * std::sin(i), 7.0);
    for (int i = 1; i <= 20; ++i)
        pts.emplace_back(100.0 + 0.02 * std::cos(i), 5.0 * i, 7.0);
    return pts;
}

// The fit by hand: the points moved into the plane and flattened, the
// existing fit and the offset.
std::unique_ptr<Ulv::Contour> fitByHand(const std::vector<Vec3>& points, double tol, double offset)
{
    // Repeats the layer's movement by hand. The height is set to 0 because the fitted form lies in
    // the plane, so the layer's shift of 2 in z plays no part.
    Ulv::MsrContLst gathered(tol);
    for (const Vec3& p : points)
        gathered.addPoint(Vec3(p.x + 5, p.y - 3, 0.0));
    Ulv::LsAprxCnt fit(gathered[0], tol, 9999.9);
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
    // returning void.
    EXPECT_TRUE(fit.compute());
    auto c = std::make_unique<Ulv::Contour>();
    for (int32_t i = 0; i < fit.count(); ++i) {
        const Ulv::LsAprxEl& e = fit[i];
        const Vec3 a(e.start.x, e.start.y, 0), b(e.end.x, e.end.y, 0);
        // Type 0 is a line; anything else is taken to be an arc, which the casts below rely on.
        if (e.type() == 0)
            c->append(std::make_unique<Ulv::Elem_Line>(a, b));
        else
            c->append(std::make_unique<Ulv::Elem_Arc>(
                a, b, static_cast<const Ulv::LsAprxArc&>(e).centre, static_cast<const Ulv::LsAprxArc&>(e).ccw));
    }
    c->update();
    // An offset of zero skips the shift and returns the fitted contour itself.
    if (offset > 0.0 || offset < 0.0) {
        auto shifted = std::make_unique<Ulv::Contour>();
        (void)c->offset(offset, *shifted, MsrPoly::kDefaultLimitAngle, false);
        c = std::move(shifted);
    }
    return c;
}

// The const_cast is there to reach the iterator and changes nothing. The returned pointers do not
// own the elements, so they are valid only as long as the contour lives.
std::vector<const Ulv::Elem*> elemsOf(const Ulv::Contour& c)
{
    std::vector<const Ulv::Elem*> out;
    for (auto it = const_cast<Ulv::Contour&>(c).elements().begin(); !it.atEnd(); it.next())
        out.push_back(it->get());
    return out;
}

// Compares element types and end points, but not arc centres. A size mismatch is fatal only inside
// this helper, which returns before indexing past the shorter list; the calling test carries on.
void expectSameContour(const Ulv::Contour& want, const Ulv::Contour& got)
{
    const auto a = elemsOf(want);
    const auto b = elemsOf(got);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i]->getType(), b[i]->getType()) << i;
        EXPECT_LT(a[i]->getStartPnt().distance(b[i]->getStartPnt()), 1e-9) << i;
        EXPECT_LT(a[i]->getEndPnt().distance(b[i]->getEndPnt()), 1e-9) << i;
    }
}

// Pairs the direction given to the polyline with the signed distance the fit by hand has to use
// for the same side.
struct FitRow {
    const char* name;
    int32_t offsetDir;
    double offset;
};

class MsrPolyFit : public ::testing::TestWithParam<FitRow> { };

TEST_P(MsrPolyFit, EqualsTheFitByHandInThePlane)
{
    const FitRow& row = GetParam();
    Fixture f;
    MsrPoly& poly = f.add(row.offsetDir, 0.5, lShape());
    EXPECT_TRUE(poly.recomputeContour());
    ASSERT_NE(nullptr, poly.contour());
    EXPECT_FALSE(poly.isContourOutdated());
    EXPECT_FALSE(poly.isContourModified());
    // The same tolerance and points go through the gather, fit and offset steps outside MsrPoly,
    // so a difference points to how the polyline combines them.
    const auto want = fitByHand(lShape(), 0.5, row.offset);
    expectSameContour(*want, *poly.contour());
    EXPECT_NEAR(0.0, poly.contour()->startStation(), 1e-12);
    // Not marked again: nothing happens.
    const Ulv::Contour* kept = poly.contour();
    // The first call cleared the outdated mark, so the second returns false and leaves the same
    // contour object in place.
    EXPECT_FALSE(poly.recomputeContour());
    EXPECT_EQ(kept, poly.contour());
}

// The fixture's pen has a radius of 2, so direction 1 corresponds to an offset of +2 and direction
// 2 to -2.
INSTANTIATE_TEST_SUITE_P(Rows, MsrPolyFit,
    ::testing::Values(
        FitRow { "Uncompensated", 0, 0.0 }, FitRow { "PenOnTheLeft", 1, 2.0 }, FitRow { "PenOnTheRight", 2, -2.0 }),
    [](const auto& r) { return std::string(r.param.name); });

TEST(MsrPolyStraight, SmallToleranceJoinsGatheredPointsByLines)
{
    Fixture f;
    MsrPoly& poly = f.add(
        0, 0.005, { Vec3(0, 0, 1), Vec3(10, 0, 1), Vec3(10.003, 0, 1), Vec3(10, 10, 1), Vec3(0.002, 0, 1) }, true);
    ASSERT_TRUE(poly.recomputeContour());
    ASSERT_NE(nullptr, poly.contour());
    const auto e = elemsOf(*poly.contour());
    // The point 0.003 from the one before is dropped; so is the closing
    // point, 0.002 from the last one kept.
    ASSERT_EQ(3u, e.size());
    // (10, 0) moved by the layer is (15, -3), and the height of 1 is flattened to 0. The last line
    // ends at the measured 0.002, which becomes 5.002, and not at the exact start point.
    EXPECT_LT(e[1]->getStartPnt().distance(Vec3(15, -3, 0)), 1e-12);
    EXPECT_LT(e[2]->getEndPnt().distance(Vec3(5.002, -3, 0)), 1e-12);
}

TEST(MsrPolyStraight, PointsWithinTheToleranceOfTheFirst)
{
    // Both later points lie within 0.005 of the first, so a single point remains after gathering.
    const std::vector<Vec3> near = { Vec3(0, 0, 0), Vec3(0.001, 0, 0), Vec3(0, 0.002, 0) };
    Fixture f;
    MsrPoly& plain = f.add(0, 0.005, near);
    EXPECT_TRUE(plain.recomputeContour());
    ASSERT_NE(nullptr, plain.contour());
    // Without compensation the result is an empty contour; with it there is no contour at all, yet
    // both calls return true.
    EXPECT_EQ(0, plain.contour()->elementCount());
    MsrPoly& shifted = f.add(1, 0.005, near);
    EXPECT_TRUE(shifted.recomputeContour());
    EXPECT_EQ(nullptr, shifted.contour());
    // With a fitting tolerance one gathered point cannot be fitted.
    MsrPoly& fitted = f.add(0, 0.5, near);
    EXPECT_FALSE(fitted.recomputeContour());
    EXPECT_EQ(nullptr, fitted.contour());
    // The mark is cleared although the fit failed, so the same failing points are not computed
    // again until something marks the polyline.
    EXPECT_FALSE(fitted.isContourOutdated());
}

TEST(MsrPolyStraight, LayerThatKeepsPointsAsMeasuredKeepsHeights)
{
    Fixture f(PlaneNone);
    // Closed with three points, so a third line leads back to the first. The direction is 1, but
    // the end points below show no shift by the pen.
    MsrPoly& poly = f.add(1, 0.5, { Vec3(0, 0, 1), Vec3(10, 0, 2), Vec3(10, 10, 3) }, true);
    ASSERT_TRUE(poly.recomputeContour());
    const auto e = elemsOf(*poly.contour());
    ASSERT_EQ(3u, e.size());
    // The measured height of 2 plus the layer's shift of 2; a fitted layer would give 0 here.
    EXPECT_NEAR(4.0, e[1]->getStartPnt().z, 1e-12);
    EXPECT_LT(e[2]->getEndPnt().distance(Vec3(5, -3, 3)), 1e-12);
    EXPECT_FALSE(poly.isContourOutdated());

    // A single point still gives one element, at height 3 + 2 = 5.
    MsrPoly& single = f.add(0, 0.5, { Vec3(1, 2, 3) });
    ASSERT_TRUE(single.recomputeContour());
    const auto s = elemsOf(*single.contour());
    ASSERT_EQ(1u, s.size());
    EXPECT_NEAR(5.0, s[0]->getEndPnt().z, 1e-12);
}

TEST(MsrPolyStraight, OnePointInAFittedLayerLiesInThePlane)
{
    Fixture f;
    // (1, 2, 3) becomes (6, -1, 0): moved, flattened and, in spite of direction 1, not shifted by
    // the pen. The element starts and ends at that point, since one point has no direction to
    // offset against.
    MsrPoly& single = f.add(1, 0.5, { Vec3(1, 2, 3) });
    ASSERT_TRUE(single.recomputeContour());
    const auto s = elemsOf(*single.contour());
    ASSERT_EQ(1u, s.size());
    EXPECT_LT(s[0]->getStartPnt().distance(Vec3(6, -1, 0)), 1e-12);
    EXPECT_LT(s[0]->getEndPnt().distance(Vec3(6, -1, 0)), 1e-12);
}

TEST(MsrPolyFailure, NoPenNoLayerOrNoPointsLeaveNoContourAndTheDimensions)
{
    Fixture f;
    MsrPoly& poly = f.add(0, 0.5, lShape());
    MsrPoly& other = f.add(0, 0.5, lShape());
    ASSERT_TRUE(poly.recomputeContour());
    ASSERT_TRUE(other.recomputeContour());
    f.model->getDimList().append(std::make_unique<MsrDimLinear>(
        f.model.get(), 0, 0, 0, 1, Ulv::Vec2(0, 0), Ulv::Vec2(10, 0), Ulv::Vec2(1, 0, true), Ulv::Vec2(5, 5)));
    // Without a pen the recompute fails: it returns false, drops the contour computed before and
    // clears the mark.
    poly.setPen(nullptr);
    poly.setContourOutdated(true);
    EXPECT_FALSE(poly.recomputeContour());
    EXPECT_EQ(nullptr, poly.contour());
    EXPECT_FALSE(poly.isContourOutdated());
    // The failed recompute did not touch the dimension list; the one entry is still there.
    EXPECT_EQ(1, f.model->getDimList().count());

    // A successful recompute takes the polyline's dimensions away.
    other.setContourOutdated(true);
    EXPECT_TRUE(other.recomputeContour());
    EXPECT_EQ(0, f.model->getDimList().count());

    // No layer, and a maximum arc radius of 0, which the constructor raises to kMinArcRadius.
    MsrPoly loose(nullptr, &f.pen, 0, 0.5, false, 0.0, 1.0, false);
    EXPECT_DOUBLE_EQ(MsrPoly::kMinArcRadius, loose.maxArcRad());
    loose.MsrPointList::append(Vec3(1, 1, 1), -1);
    loose.setContourOutdated(true);
    EXPECT_FALSE(loose.recomputeContour());
    EXPECT_EQ(-1, loose.indexInLayer());
    // The second polyline added to the layer, hence index 1; one without a layer reports -1.
    EXPECT_EQ(1, other.indexInLayer());
}

TEST(MsrPolyFailure, DamagedPointsNeverThrowOutOfARecompute)
{
    Fixture f;
    std::vector<Vec3> pts = lShape();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // One measured point on the first leg is made NaN in all three coordinates. The outcome of the
    // recompute is left open on purpose; what counts is that no exception escapes and the mark is
    // cleared.
    pts[7] = Vec3(nan, nan, nan);
    MsrPoly& poly = f.add(1, 0.5, pts);
    EXPECT_NO_THROW((void)poly.recomputeContour());
    EXPECT_FALSE(poly.isContourOutdated());
}

TEST(MsrPolyFailure, TolerancesTheFitCannotTakeAreRefused)
{
    Fixture f;
    MsrPoly& poly = f.add(0, 0.5, lShape());
    EXPECT_FALSE(poly.setInterpTol(-1.0));
    // NaN fails every ordered comparison, so a check for values that are too small does not catch
    // it by itself.
    EXPECT_FALSE(poly.setInterpTol(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_DOUBLE_EQ(0.5, poly.interpTol());
    // A refused tolerance keeps the old value and starts no recompute, so the mark from add() is
    // still set.
    EXPECT_TRUE(poly.isContourOutdated());
    try {
        // The constructor has no return value to refuse with, so it throws, and the text names the
        // place.
        MsrPoly bad(f.layer, &f.pen, 0, -0.5, false, 100.0, 1.0, false);
        FAIL();
    }
    catch (const Ulv::IllegalArgumentException& e) {
        EXPECT_STREQ("MsrPoly::MsrPoly", e.what());
    }
    // A small negative tolerance means straight lines: accepted.
    f.model->clearChanged();
    EXPECT_TRUE(poly.setInterpTol(-0.005));
    EXPECT_TRUE(f.model->isChanged());
    // The setter recomputed the contour itself; nothing here called recomputeContour(). All 41
    // points are about 5 apart, so none is dropped and they are joined by 40 lines.
    ASSERT_NE(nullptr, poly.contour());
    EXPECT_EQ(40, poly.contour()->elementCount());
}

TEST(MsrPolySettings, OffsetDirectionRecomputesTheContour)
{
    Fixture f;
    MsrPoly& poly = f.add(0, 0.5, lShape());
    ASSERT_TRUE(poly.recomputeContour());
    f.model->clearChanged();
    EXPECT_TRUE(poly.setOffsetDir(MsrPoly::OffsetFirst));
    EXPECT_TRUE(f.model->isChanged());
    ASSERT_NE(nullptr, poly.contour());
    expectSameContour(*fitByHand(lShape(), 0.5, 2.0), *poly.contour());
    // The same side again changes nothing.
    f.model->clearChanged();
    const Ulv::Contour* kept = poly.contour();
    // Returns true as well, although nothing is done: the contour object is the same and the model
    // stays unchanged.
    EXPECT_TRUE(poly.setOffsetDir(MsrPoly::OffsetFirst));
    EXPECT_EQ(kept, poly.contour());
    EXPECT_FALSE(f.model->isChanged());
}

TEST(MsrPolySettings, SetContourMarksAsAsked)
{
    Fixture f;
    MsrPoly& poly = f.add(0, 0.5, lShape());
    // The flag marks the polyline both modified and outdated. With a null contour both marks end
    // up cleared, even though the flag is true.
    poly.setContour(new Ulv::Contour(), true);
    EXPECT_TRUE(poly.isContourModified());
    EXPECT_TRUE(poly.isContourOutdated());
    poly.setContour(nullptr, true);
    EXPECT_FALSE(poly.isContourModified());
    EXPECT_FALSE(poly.isContourOutdated());
    // In this mode the contour does not come from the points. setContour() leaves the outdated
    // mark off, and even an explicit mark does not make a recompute replace the contour.
    poly.setContourOnly(true);
    poly.setContour(new Ulv::Contour(), true);
    EXPECT_FALSE(poly.isContourOutdated());
    poly.setContourOutdated(true);
    EXPECT_FALSE(poly.recomputeContour());
    EXPECT_NE(nullptr, poly.contour());
}

TEST(MsrPolyColour, GivenNoColourIsStoredAsItsTwin)
{
    Fixture f;
    MsrPoly& poly = f.add(0, 0.5, lShape());
    ASSERT_TRUE(poly.recomputeContour());
    auto first = poly.contour()->elements().begin();
    f.model->clearChanged();
    EXPECT_TRUE(poly.setElemColor(first, 0x00FF00u));
    EXPECT_TRUE(poly.isContourModified());
    EXPECT_TRUE(f.model->isChanged());
    // The colour is already set, so the call reports that nothing changed.
    EXPECT_FALSE(poly.setElemColor(first, 0x00FF00u));
    // Asking for kNoColour on a single element stores kGivenNoColour instead, which keeps it
    // distinct from an element that was never given a colour.
    EXPECT_TRUE(poly.setElemColor(first, MsrPoly::kNoColour));
    EXPECT_EQ(static_cast<int32_t>(MsrPoly::kGivenNoColour), (*first)->color());

    // The polyline keeps its marker colour; only the element colour goes back.
    poly.setColor(MsrPoly::kGivenNoColour);
    f.model->clearChanged();
    // Unlike setElemColor(), changeColor() with kNoColour puts the element back to its default
    // colour. The second call below finds nothing left to change and returns false.
    EXPECT_TRUE(poly.changeColor(MsrPoly::kNoColour));
    EXPECT_EQ(MsrPoly::kGivenNoColour, poly.color());
    EXPECT_EQ(Ulv::Elem::kDefaultColor, (*first)->color());
    EXPECT_TRUE(f.model->isChanged());
    EXPECT_FALSE(poly.changeColor(MsrPoly::kNoColour));

    // A position in another polyline's contour changes nothing.
    MsrPoly& other = f.add(0, 0.5, lShape());
    ASSERT_TRUE(other.recomputeContour());
    EXPECT_FALSE(poly.setElemColor(other.contour()->elements().begin(), 0xFFu));
}

TEST(MsrPolyAutoTrim, MarksInARunAreThinned)
{
    Fixture f;
    MsrPoly& poly = f.add(0, 0.5, { Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(2, 0, 0), Vec3(3, 0, 0), Vec3(4, 0, 0) });
    // Points 1, 2 and 3 form one run of marks. Thinning keeps 1, clears 2 and keeps 3, so no two
    // neighbours stay marked.
    for (int i = 1; i <= 3; ++i)
        poly[i].setFlags(MsrPoint::AutoTrimFlag);
    poly.thinAutoTrimMarks();
    EXPECT_EQ(0, poly[0].flags());
    EXPECT_EQ(MsrPoint::AutoTrimFlag, poly[1].flags());
    EXPECT_EQ(0, poly[2].flags());
    EXPECT_EQ(MsrPoint::AutoTrimFlag, poly[3].flags());
}

// A corner measured round a chamfer: the mark on the chamfer's far half
// turns it into a sharp corner where the two long sides meet.
TEST(MsrPolyAutoTrim, MarkedChamferBecomesACorner)
{
    // Indices 0 to 20 run along y = 0 to (80, 0), 21 to 30 along the chamfer to (90, 10), and 31
    // to 50 up x = 90.
    std::vector<Vec3> pts;
    for (int i = 0; i <= 20; ++i)
        pts.emplace_back(4.0 * i, 0, 0);
    for (int i = 1; i <= 10; ++i)
        pts.emplace_back(80 + 1.0 * i, 1.0 * i, 0);
    for (int i = 1; i <= 20; ++i)
        pts.emplace_back(90, 10 + 4.0 * i, 0);
    Fixture f;
    MsrPoly& plain = f.add(0, 0.05, pts);
    ASSERT_TRUE(plain.recomputeContour());
    const int32_t before = plain.contour()->elementCount();
    ASSERT_EQ(3, before);

    MsrPoly& poly = f.add(0, 0.05, pts);
    // Index 28 is (88, 8), past the chamfer's middle at (85, 5), so the mark applies to the
    // chamfer itself.
    poly[28].setFlags(MsrPoint::AutoTrimFlag);
    ASSERT_TRUE(poly.recomputeContour());
    ASSERT_EQ(2, poly.contour()->elementCount());
    const auto e = elemsOf(*poly.contour());
    // The lines y = 0 and x = 90 meet at (90, 0), which the layer moves to (95, -3). Both elements
    // must reach that point, leaving no gap where the chamfer was.
    EXPECT_LT(e[0]->getEndPnt().distance(Vec3(95, -3, 0)), 1e-6);
    EXPECT_LT(e[1]->getStartPnt().distance(Vec3(95, -3, 0)), 1e-6);

    // The first half of the chamfer names the element before it, the first one.
    MsrPoly& early = f.add(0, 0.05, pts);
    // Index 22 is (82, 2), before the middle. The first element has none before it to be joined
    // with, so all three stay.
    early[22].setFlags(MsrPoint::AutoTrimFlag);
    ASSERT_TRUE(early.recomputeContour());
    EXPECT_EQ(3, early.contour()->elementCount());
}

} // namespace msr_poly_contour_test
} // namespace
