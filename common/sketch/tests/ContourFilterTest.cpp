// Selected curves turned into free contours, and the merging of continuing lines and arcs.

#include <cmath>
#include <set>
#include <vector>

#include "SketchTestSupport.h"
#include "sketch/ContourFilter.h"
#include "sketch/Sketch.h"

namespace {
namespace contour_filter_test {

using namespace Tqn;
using TqnKernelTest::arcAt;

namespace {

using DisplayInfoPtr = SketchContour::DisplayInfoPtr;

// Each call makes a new object, so two records of the same colour still differ as pointers. The
// merge tests depend on that, because simplify only joins curves that share one record.
DisplayInfoPtr record(uint32_t color)
{
    auto i = std::make_shared<SketchContour::DisplayInfo>();
    i->color = color;
    return i;
}

// The set is captured by value, so the predicate stays valid after the braced list at the call has
// gone. An empty set gives a predicate that selects nothing.
SketchContour::CurvePredicate only(std::set<int32_t> picked)
{
    return [picked](int32_t i) { return picked.count(i) != 0; };
}

SketchContour::CurvePredicate all()
{
    return [](int32_t) { return true; };
}

// A regular polygon of n sides; its curves are numbered from the vertex at angle 0.
SketchContour polygon(int n, bool close)
{
    // Both forms have n curves. Closed, the last curve runs back to vertex 0; open, one further
    // point supplies the end of curve n - 1.
    std::vector<Point2D> pts;
    for (int i = 0; i < n; ++i)
        pts.push_back({ 10 * std::cos(kTwoPi * i / n), 10 * std::sin(kTwoPi * i / n) });
    // The extra point lies 0.3 rad past the full turn, away from vertex 0. If it fell on vertex 0,
    // the open chain's ends would meet and it could pass for a closed one.
    if (!close)
        pts.push_back({ 10 * std::cos(kTwoPi * n / n + 0.3), 10 * std::sin(kTwoPi * n / n + 0.3) });
    return SketchContour("p", CompositeCurve2D::polyline(pts, close), record(1));
}

// The start points of a chain's curves, to name which source curves it holds.
std::vector<Point2D> starts(const SketchContour& c)
{
    // Only start points are collected, so n curves give n points and the end of the last curve is
    // not compared.
    std::vector<Point2D> out;
    for (const auto& curve : c.curve().curves())
        out.push_back(curve.start);
    return out;
}

} // namespace

TEST(FilterChains, RunsOfSelectedCurves)
{
    const SketchContour open = polygon(5, false); // five curves, open
    // Leaving out curve 2 breaks the selection into the runs 0-1 and 3-4. The contour is open, so
    // curves 4 and 0 do not join and two chains remain.
    const auto chains = open.filterChains(only({ 0, 1, 3, 4 }));
    ASSERT_EQ(chains.size(), 2u);
    EXPECT_POINTS_EQ(starts(chains[0]), (std::vector<Point2D> { open.curve().vertex(0), open.curve().vertex(1) }));
    EXPECT_POINTS_EQ(starts(chains[1]), (std::vector<Point2D> { open.curve().vertex(3), open.curve().vertex(4) }));
    EXPECT_EQ(chains[0].name(), "p");
    EXPECT_EQ(chains[1].displayInfo(0), open.displayInfo(3));
    EXPECT_TRUE(open.filterChains(only({})).empty());
}

TEST(FilterChains, ClosingJoinOfAClosedContour)
{
    const SketchContour closed = polygon(6, true);
    // Curve 5 ends where curve 0 starts, so the runs 4-5 and 0-1 form one chain. It has to begin
    // at curve 4 to stay continuous, which is why the expected starts are 4, 5, 0, 1.
    const auto joined = closed.filterChains(only({ 0, 1, 4, 5 }));
    ASSERT_EQ(joined.size(), 1u);
    const CompositeCurve2D& v = closed.curve();
    EXPECT_POINTS_EQ(starts(joined[0]), (std::vector<Point2D> { v.vertex(4), v.vertex(5), v.vertex(0), v.vertex(1) }));
    EXPECT_EQ(joined[0].curve().stations().size(), 4u);
    // All sides of the hexagon are equally long, so the chain must measure four sides. A wrongly
    // added closing line would make it longer.
    EXPECT_NEAR(joined[0].curve().totalLength(), 4 * v.curves()[0].length(), 1e-9);
    // Curves 1 and 4 touch nowhere, so a closed contour still yields separate chains when the
    // selection does not cross its start.
    EXPECT_EQ(closed.filterChains(only({ 1, 4 })).size(), 2u);
}

// Five points make four lines. The three on y = 0 share a record and direction and become one line
// from x = 0 to x = 5, while the vertical one stays, so four curves become two.
TEST(Simplify, CollinearLinesOfOneRecordMerge)
{
    const DisplayInfoPtr a = record(1);
    SketchContour c("c",
        CompositeCurve2D::polyline(std::vector<Point2D> { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 5, 0 }, { 5, 5 } }, false),
        a);
    const auto s = c.simplify(all());
    ASSERT_TRUE(s);
    ASSERT_EQ(s->size(), 2u);
    EXPECT_POINT_EQ(s->curve().curves()[0].start, (Point2D { 0, 0 }));
    EXPECT_POINT_EQ(s->curve().curves()[0].second, (Point2D { 5, 0 }));
    EXPECT_EQ(s->displayInfo(0), a);
    // The result comes without a valid box, so code that needs one must have it computed first.
    EXPECT_FALSE(s->hasValidBox());
}

// When nothing merges, simplify returns no contour rather than an unchanged copy, so callers must
// test the result and keep their original.
TEST(Simplify, DifferentRecordsOrAGapPreventTheMerge)
{
    SketchContour c(
        "c", CompositeCurve2D::polyline(std::vector<Point2D> { { 0, 0 }, { 1, 0 }, { 2, 0 } }, false), record(1));
    c.mutableDisplayInfos()[1] = record(1); // equal content, another record
    EXPECT_FALSE(c.simplify(all()));

    // Two collinear lines with a gap between them stay two lines.
    SketchContour gap("g", CompositeCurve2D {}, nullptr);
    // Both lines use the same record, which leaves the gap from x = 1 to x = 3 as the only reason
    // not to merge.
    const DisplayInfoPtr r = record(2);
    gap.appendCurve(VariantCurve2D::line({ 0, 0 }, { 1, 0 }), r);
    gap.appendCurve(VariantCurve2D::line({ 3, 0 }, { 4, 0 }), r);
    EXPECT_FALSE(gap.simplify(all()));
}

TEST(Simplify, QuarterArcsOfAClosedCircleBecomeOneFullCircle)
{
    const DisplayInfoPtr r = record(3);
    SketchContour c("circle", CompositeCurve2D {}, nullptr);
    // The quarters start at 0, 90, 180 and 270 degrees, so each begins where the one before ended
    // and the last one closes the circle.
    for (int i = 0; i < 4; ++i)
        c.appendCurve(arcAt({ 0, 0 }, 5, i * kHalfPi, kHalfPi), r);
    const auto s = c.simplify(all());
    ASSERT_TRUE(s);
    ASSERT_EQ(s->size(), 1u);
    // This comparison is exact: the merged sweep must be kTwoPi itself, with no remainder from
    // adding four quarters.
    EXPECT_EQ(s->curve().curves()[0].sweep, kTwoPi);
    EXPECT_POINT_NEAR(s->curve().curves()[0].start, (Point2D { 5, 0 }), 1e-12);
}

// The sweeps add up to 4.0 + 3.0 = 7.0, more than a full turn of about 6.283. The first arc is
// filled up to kTwoPi and the remaining 0.717 becomes a second arc, which starts where the full
// circle ends, at (5, 0).
TEST(Simplify, SweepsBeyondAFullCircleContinueAsANewArc)
{
    const DisplayInfoPtr r = record(3);
    SketchContour c("c", CompositeCurve2D {}, nullptr);
    c.appendCurve(arcAt({ 0, 0 }, 5, 0, 4.0), r);
    c.appendCurve(arcAt({ 0, 0 }, 5, 4.0, 3.0), r);
    const auto s = c.simplify(all());
    ASSERT_TRUE(s);
    ASSERT_EQ(s->size(), 2u);
    EXPECT_EQ(s->curve().curves()[0].sweep, kTwoPi);
    EXPECT_NEAR(s->curve().curves()[1].sweep, 7.0 - kTwoPi, 1e-12);
    EXPECT_POINT_NEAR(s->curve().curves()[1].start, (Point2D { 5, 0 }), 1e-12);
}

TEST(Simplify, LeadingUnselectedCurvesAreCopiedUnchanged)
{
    const DisplayInfoPtr r = record(4);
    SketchContour c(
        "c", CompositeCurve2D::polyline(std::vector<Point2D> { { 0, -3 }, { 0, 0 }, { 1, 0 }, { 2, 0 } }, false), r);
    // Curve 0, the vertical line, is not selected and must come through with both its points
    // intact. Curves 1 and 2 merge into (0, 0) to (2, 0), so three curves become two.
    const auto s = c.simplify(only({ 1, 2 }));
    ASSERT_TRUE(s);
    ASSERT_EQ(s->size(), 2u);
    EXPECT_POINT_EQ(s->curve().curves()[0].start, (Point2D { 0, -3 }));
    EXPECT_POINT_EQ(s->curve().curves()[0].second, (Point2D { 0, 0 }));
    EXPECT_POINT_EQ(s->curve().curves()[1].second, (Point2D { 2, 0 }));
}

TEST(Simplify, ClosingLinesMergeThroughTheStartPoint)
{
    const DisplayInfoPtr r = record(5);
    // A rectangle that starts in the middle of its bottom side.
    SketchContour c("c",
        CompositeCurve2D::polyline(std::vector<Point2D> { { 2, 0 }, { 4, 0 }, { 4, 2 }, { 0, 2 }, { 0, 0 } }, true), r);
    // The bottom side is split between curve 0, from x = 2 to 4, and the closing curve, from x = 0
    // to 2. The merged line takes the last place, so the contour's start moves from (2, 0) to (4,
    // 0) and indices of the old curves no longer apply.
    const auto s = c.simplify(all());
    ASSERT_TRUE(s);
    ASSERT_EQ(s->size(), 4u);
    EXPECT_POINT_EQ(s->curve().curves().back().start, (Point2D { 0, 0 }));
    EXPECT_POINT_EQ(s->curve().curves().back().second, (Point2D { 4, 0 }));
    EXPECT_POINT_EQ(s->curve().curves().front().start, (Point2D { 4, 0 }));
    EXPECT_TRUE(s->curve().isClosed());
}

TEST(ExtractSelected, WholeContoursAreSharedPartlySelectedAreNew)
{
    Sketch sketch;
    sketch.contours.push_back(std::make_shared<SketchContour>(polygon(4, true)));
    sketch.contours.push_back(std::make_shared<SketchContour>(polygon(6, true)));
    sketch.contours.push_back(std::make_shared<SketchContour>(polygon(3, true)));
    NestedSelection<2> selection;
    // Contour 0 is selected whole, contour 1 only by its curves 2 and 3, and contour 2 not at all,
    // so two results are expected.
    selection.setSelected(0, true);
    selection.setSubSelected(1, 2, true);
    selection.setSubSelected(1, 3, true);
    BoundingBox2D box;
    const auto out = extractSelectedContours(sketch, selection, &box);
    ASSERT_EQ(out.size(), 2u);
    // These are pointer comparisons. A wholly selected contour is the sketch's own object, so
    // changing it through the result also changes the sketch.
    EXPECT_EQ(out[0], sketch.contours[0]);
    EXPECT_NE(out[1], sketch.contours[1]);
    EXPECT_EQ(out[1]->size(), 2u);
    // The box spans all results together. The square reaches x = -10 and x = 10, and the two
    // hexagon sides lie within that range.
    EXPECT_NEAR(box.xmax, 10.0, 1e-12);
    EXPECT_NEAR(box.xmin, -10.0, 1e-12);
}

TEST(NestedSelection, DefaultsEntriesAndStates)
{
    NestedSelection<2> s;
    s.setSubSelected(3, 1, true);
    EXPECT_TRUE(s.isPartlySelected(3));
    EXPECT_FALSE(s.isSelected(3));
    EXPECT_TRUE(s.isSubSelected(3, 1));
    // A sub-index of -1 asks for the state of the item as a whole.
    EXPECT_EQ(s.state(3, -1), NestedSelection<2>::PartlySelected);
    s.setSubSelected(3, 1, false);
    EXPECT_TRUE(s.items.empty()); // back to the default: no entry kept
    EXPECT_TRUE(s.isEmpty());

    // Select all, then take one curve out of contour 2.
    s.reset(true);
    // The default is now selected, so the entry for contour 2 holds an exception. It counts as
    // selected and partly selected at once, unlike contour 3 above, which was only partly
    // selected.
    s.setSubSelected(2, 4, false);
    EXPECT_TRUE(s.isSelected(2));
    EXPECT_TRUE(s.isPartlySelected(2));
    EXPECT_FALSE(s.isSubSelected(2, 4));
    EXPECT_TRUE(s.isSubSelected(2, 5));
    EXPECT_TRUE(s.isSubSelected(7, 0));
    EXPECT_EQ(s.state(7, -1), NestedSelection<2>::Selected);
    // Setting the whole item drops its curve exceptions, so it is no longer partly selected.
    // Setting it back to the default then removes the entry too.
    s.setSelected(2, false);
    EXPECT_EQ(s.state(2, -1), NestedSelection<2>::NotSelected);
    EXPECT_FALSE(s.isPartlySelected(2));
    s.setSelected(2, true);
    EXPECT_TRUE(s.items.empty());
}

TEST(ExtractSelected, CutoutContoursArePlacedInTheSketch)
{
    Sketch sketch;
    auto cutout = std::make_shared<Cutout>();
    cutout->contours->push_back(polygon(4, true));
    // This element is the shift in x. The square from -10 to 10 comes to lie from 90 to 110, so a
    // box minimum of 90 shows that the transformation was applied.
    cutout->transformation.m02 = 100;
    sketch.cutouts.push_back(cutout);
    sketch.cutouts.push_back(std::make_shared<Cutout>(*cutout));
    FlagSelection selection;
    selection.setSelected(1, true);
    BoundingBox2D box;
    const auto out = extractSelectedCutoutContours(sketch, selection, &box);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(box.xmin, 90.0, 1e-12);
    // The box argument can be left out. A default selection picks no cutout, while one built with
    // true picks both without any entries.
    EXPECT_TRUE(extractSelectedCutoutContours(sketch, FlagSelection {}).empty());
    EXPECT_EQ(extractSelectedCutoutContours(sketch, FlagSelection(true)).size(), 2u);
}

} // namespace contour_filter_test
} // namespace
