/*
 * Checks the contour edits one by one: where the elements end up, which result a refused edit
 * gives, and that history and stored bytes agree with it. A typical test builds a small model,
 * calls settle(), takes picks, records a Before and runs the edit; expectOneStepThatUndoes() or
 * expectUntouched() then compares with that record. The Before must be taken after the building
 * and ahead of the edit, or its count and bytes describe the wrong state. Elements are read back
 * by layer, poly and element index, so the place where an edit inserts its results is checked too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "EditSamples.h"
#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemGeometry.h"
#include "measurement/MsrCtProfile.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrDim.h"
#include "measurement/MsrEdit.h"
#include "measurement/MsrEditTransaction.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPick.h"
#include "measurement/MsrPoly.h"
#include "measurement/calibration/MsrPen.h"

namespace {
namespace msr_edit_test {

using namespace TqnSD;
using namespace MsrTest;

constexpr double kNear = 1e-6;

// Drops the height, so lengths and distances taken from the result are plan values.
Ulv::Vec2 xy(const Ulv::Vec3& p)
{
    return Ulv::Vec2(p.x, p.y);
}

// Compares in plan only. A test that cares about the height, such as the one for the circle
// radius, has to check z itself.
void expectAt(const Ulv::Vec3& p, double x, double y, double tolerance = kNear)
{
    EXPECT_NEAR(p.x, x, tolerance);
    EXPECT_NEAR(p.y, y, tolerance);
}

// What a test remembers of the model before an edit.
struct Before {
    QByteArray bytes;
    // The count is remembered rather than taken as zero, so the helpers below also work on a model
    // that already has history, as in the Transaction test. The cast is there to reach the undo
    // stack through a const reference; it is only read.
    int32_t steps = 0;
    explicit Before(const MsrDataModel& m)
        : bytes(bytesOf(m))
        , steps(const_cast<MsrDataModel&>(m).undoStack().count())
    {
    }
};

// A success left exactly one step, and undoing it gives back the stored bytes.
void expectOneStepThatUndoes(MsrDataModel& m, const Before& before)
{
    // A failed ASSERT leaves this helper but not the calling test. The checks run undo and then
    // redo, so on success the model is back in its edited state and the caller can go on from
    // there, usually after another settle().
    ASSERT_EQ(m.undoStack().count(), before.steps + 1);
    EXPECT_TRUE(m.isChanged());
    const QByteArray after = bytesOf(m);
    // Without this check an edit that reports success and stores nothing new would pass the undo
    // comparison trivially.
    EXPECT_NE(after, before.bytes);
    ASSERT_TRUE(m.undoStack().undo());
    EXPECT_EQ(bytesOf(m), before.bytes);
    ASSERT_TRUE(m.undoStack().redo());
    EXPECT_EQ(bytesOf(m), after);
}

void expectUntouched(MsrDataModel& m, const Before& before)
{
    // Besides equal bytes and an equal count, nothing may be left pending on the undo stack: a
    // refused edit has to close what it opened, or later edits would run into it.
    EXPECT_EQ(m.undoStack().count(), before.steps);
    EXPECT_EQ(bytesOf(m), before.bytes);
    EXPECT_FALSE(m.undoStack().pending());
}

// ---- refusals common to every two-pick edit, in both pick orders

using TwoPickEdit = std::function<EditResult(MsrDataModel&, const MsrPickContResult&, const MsrPickContResult&)>;

// The name does double duty: it appears in the trace of a failure, and RefusalRow::exempt is
// matched against it, so renaming an entry means changing the rows that exempt it.
struct EditEntry {
    const char* name;
    TwoPickEdit edit;
};

// Brings edits with different parameters to one signature by giving the extra ones constant
// values. A new edit with two picks gets every refusal row in both orders by being listed here.
std::vector<EditEntry> twoPickEdits()
{
    return {
        { "Trim",
            [](MsrDataModel& m, const MsrPickContResult& a, const MsrPickContResult& b) { return trim(m, a, b); } },
        { "ImperfectTrim",
            [](MsrDataModel& m, const MsrPickContResult& a, const MsrPickContResult& b) {
                return imperfectTrim(m, a, b);
            } },
        { "Extend",
            [](MsrDataModel& m, const MsrPickContResult& a, const MsrPickContResult& b) { return extend(m, a, b); } },
        { "Break",
            [](MsrDataModel& m, const MsrPickContResult& a, const MsrPickContResult& b) {
                return breakOrExtend(m, a, b, 1e-4);
            } },
        { "Fillet",
            [](MsrDataModel& m, const MsrPickContResult& a, const MsrPickContResult& b) {
                return fillet(m, a, b, 5.0);
            } },
        { "OffsetContour",
            [](MsrDataModel& m, const MsrPickContResult& a, const MsrPickContResult& b) {
                return offsetContour(m, a, b, 5.0, false, false);
            } },
        { "Perpendicular",
            [](MsrDataModel& m, const MsrPickContResult& a, const MsrPickContResult& b) {
                return createPerpendicularLine(m, a, b);
            } },
    };
}

struct RefusalRow {
    const char* name;
    // Builds the model; the picks are taken at (20, 0) and (50, 30).
    std::function<void(MsrDataModel&)> build;
    // Edits for which the row is no refusal.
    std::vector<std::string> exempt;
};

class TwoPickRefusal : public ::testing::TestWithParam<RefusalRow> { };

TEST_P(TwoPickRefusal, LeavesBytesAndHistoryInBothOrders)
{
    const RefusalRow& row = GetParam();
    // The model is built anew for each edit and each order, so a wrong change made by one
    // combination can't hide or cause a failure in the next. The picks are likewise made on that
    // new model.
    for (const EditEntry& entry : twoPickEdits()) {
        if (std::find(row.exempt.begin(), row.exempt.end(), entry.name) != row.exempt.end())
            continue;
        for (bool swapped : { false, true }) {
            SCOPED_TRACE(std::string(entry.name) + (swapped ? " swapped" : ""));
            auto m = newFieldModel();
            row.build(*m);
            settle(*m);
            // The two places are the same for every row, so a row has to put its geometry within
            // reach of them. In SameElementTwice both find the only line there is, from (0, 0) to
            // (50, 30).
            const MsrPickContResult a = pickAt(*m, 20, 0);
            const MsrPickContResult b = pickAt(*m, 50, 30);
            const Before before(*m);
            const EditResult r = swapped ? entry.edit(*m, b, a) : entry.edit(*m, a, b);
            // The edits may refuse for different reasons, so the rows ask only that the result is
            // no success. The exact codes are checked in the tests of the single edits.
            EXPECT_FALSE(succeeded(r));
            expectUntouched(*m, before);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, TwoPickRefusal,
    ::testing::Values(RefusalRow { "SameElementTwice",
                          [](MsrDataModel& m) { addDrawnPoly(m, addPlanLayer(m), elems(line(0, 0, 50, 30))); }, {} },
        RefusalRow { "Kind6Layer",
            [](MsrDataModel& m) {
                // The second poly ends in a line to (50, 30), the arc's centre, so the second pick
                // lands on that line end. The geometry as such could be picked and edited; what
                // sets this row apart is the layer's plane argument.
                MsrLayer& layer = addPlanLayer(m, Ulv::Trf3(), PlaneNone);
                addDrawnPoly(m, layer, elems(line(0, 0, 40, 0)));
                addDrawnPoly(m, layer, elems(arc(50, 40, 50, 20, 50, 30, true), line(50, 20, 50, 30)));
            },
            {} },
        RefusalRow { "DifferentPlanes",
            [](MsrDataModel& m) {
                // The second layer's transform takes a model place (x, y, z) to (y, -x, z - 100).
                // The place (50, 30, 100) becomes (30, -50, 0), which is where the line of that
                // layer starts, so the second pick meets it in plan.
                addDrawnPoly(m, addPlanLayer(m), elems(line(0, 0, 40, 0)));
                // A plane 100 higher, turned by a quarter about z.
                addDrawnPoly(m, addPlanLayer(m, Ulv::Trf3(0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, -100)),
                    elems(line(30, -50, 30, -60)));
            },
            { "Perpendicular" } },
        RefusalRow { "ShortElement",
            [](MsrDataModel& m) {
                // The line is only 0.00005 long, while the circle is an ordinary one of radius 3
                // about the second pick's place. The refusal must come from the short element
                // whichever of the two is picked first.
                MsrLayer& layer = addPlanLayer(m);
                addDrawnPoly(m, layer, elems(line(20, 0, 20.00005, 0)));
                addDrawnPoly(m, layer, elems(circle(50, 30, 3)));
            },
            { "Perpendicular" } }),
    [](const ::testing::TestParamInfo<RefusalRow>& row) { return std::string(row.param.name); });

// ---- offset

TEST(Offset, ALineMovesTenToTheLeftAndKeepOldKeepsTheOriginalFirst)
{
    for (bool keepOld : { false, true }) {
        SCOPED_TRACE(keepOld);
        auto m = newFieldModel();
        addDrawnPoly(*m, addPlanLayer(*m), elems(line(0, 0, 100, 0)));
        settle(*m);
        const Before before(*m);
        // The pick lies one unit off the line to show that the distance counts from the element
        // and not from the pick: the result is at y = 10, not 11. Left is +y because the line runs
        // toward +x.
        ASSERT_EQ(offsetElement(*m, pickAt(*m, 50, 1), 10.0, keepOld, false), EditResult::Done);
        ASSERT_EQ(elemCount(*m, 0, 0), keepOld ? 2 : 1);
        const Ulv::Elem& moved = elemAt(*m, 0, 0, keepOld ? 1 : 0);
        expectAt(moved.getStartPnt(), 0, 10);
        expectAt(moved.getEndPnt(), 100, 10);
        if (keepOld)
            expectAt(elemAt(*m, 0, 0, 0).getStartPnt(), 0, 0);
        EXPECT_TRUE(m->layers()[0][0].isContourModified());
        expectOneStepThatUndoes(*m, before);
    }
}

TEST(Offset, AnArcOffsetInwardBeyondItsRadiusGoesAndTheEditSucceeds)
{
    auto m = newFieldModel();
    addDrawnPoly(*m, addPlanLayer(*m), elems(line(-20, 0, -5, 0), arc(-5, 0, 5, 0, 0, 0, false)));
    settle(*m);
    const MsrPickContResult p = pickAt(*m, 0, 5);
    ASSERT_TRUE(p.element() && p.element()->isArc());
    // The clockwise arc over the top has its centre on the right: inward is negative.
    ASSERT_EQ(offsetElement(*m, p, -8.0, false, false), EditResult::Done);
    // An arc of radius 5 moved inward by 8 would have radius -3, so nothing of it can be kept. The
    // straight line before it is the one element left.
    EXPECT_EQ(elemCount(*m, 0, 0), 1);
}

TEST(Offset, ANewContourIsAnOpenDrawnOnlyPolyOfTheFirstPicksLayer)
{
    auto m = newFieldModel();
    addDrawnPoly(*m, addPlanLayer(*m), elems(line(0, 0, 100, 0)));
    settle(*m);
    const Before before(*m);
    ASSERT_EQ(offsetElement(*m, pickAt(*m, 50, 1), -5.0, false, true), EditResult::Done);
    ASSERT_EQ(m->layers()[0].count(), 2);
    const MsrPoly& added = m->layers()[0][1];
    EXPECT_TRUE(added.isContourOnly());
    EXPECT_FALSE(added.isClosed());
    EXPECT_TRUE(added.isContourModified());
    expectAt(elemAt(*m, 0, 1, 0).getStartPnt(), 0, -5);
    // The element has moved to the new poly and the source stays in its place with no elements.
    // Its index is still taken, so the added poly is number 1.
    EXPECT_EQ(elemCount(*m, 0, 0), 0);
    expectOneStepThatUndoes(*m, before);
}

// Two polys of one layer meeting in a corner at (100, 0).
std::unique_ptr<MsrDataModel> corner(double gap = 0.0)
{
    // The gap lifts the start of the upright line to (100, gap), so that a test can choose whether
    // the two polys touch. The line's other end stays at (100, 100).
    auto m = newFieldModel();
    MsrLayer& layer = addPlanLayer(*m);
    addDrawnPoly(*m, layer, elems(line(0, 0, 100, 0)));
    addDrawnPoly(*m, layer, elems(line(100, gap, 100, 100)));
    settle(*m);
    return m;
}

TEST(OffsetContour, ARunOverTwoPolysReturnsEachPieceToItsPolyAtItsDistance)
{
    auto m = corner();
    const Before before(*m);
    ASSERT_EQ(offsetContour(*m, pickAt(*m, 50, 1), pickAt(*m, 100, 50), 10.0, false, false), EditResult::Done);
    for (int32_t poly : { 0, 1 }) {
        ASSERT_GE(elemCount(*m, 0, poly), 1) << poly;
        const Ulv::Contour& c = *m->layers()[0][poly].contour();
        // The run is offset across both polys and then dealt out again, and the tags have to name
        // the poly and layer each piece now lies in. The cast is needed for begin(); the loop
        // changes nothing.
        for (auto it = const_cast<Ulv::Contour&>(c).begin(); !it.atEnd(); it.next()) {
            EXPECT_EQ((*it)->sourcePolyTag(), poly);
            EXPECT_EQ((*it)->layerTag(), 0);
        }
    }
    // Left of travel: the inner side of the corner, 10 from each source line.
    const Ulv::Elem& first = elemAt(*m, 0, 0, 0);
    // The offset lines are y = 10 and x = 90, so both pieces are cut back to their crossing at
    // (90, 10). A piece that kept its full length would end at x = 100.
    EXPECT_NEAR(first.getStartPnt().y, 10.0, kNear);
    EXPECT_NEAR(first.getEndPnt().x, 90.0, kNear);
    const Ulv::Elem& second = elemAt(*m, 0, 1, 0);
    EXPECT_NEAR(second.getStartPnt().x, 90.0, kNear);
    EXPECT_NEAR(second.getStartPnt().y, 10.0, kNear);
    expectOneStepThatUndoes(*m, before);
}

TEST(OffsetContour, AGapAboveTwoTenThousandthsIsNotContiguousAndChangesNothing)
{
    // A gap of 0.01 is fifty times the limit of 0.0002 named by the test, so the two polys don't
    // form one run.
    auto m = corner(0.01);
    const Before before(*m);
    EXPECT_EQ(offsetContour(*m, pickAt(*m, 50, 1), pickAt(*m, 100, 50), 10.0, false, false), EditResult::NotContiguous);
    expectUntouched(*m, before);
}

TEST(OffsetContour, BothPicksOnOneElementOffsetThatElement)
{
    auto m = corner();
    ASSERT_EQ(offsetContour(*m, pickAt(*m, 20, 1), pickAt(*m, 70, 1), 10.0, false, true), EditResult::Done);
    // The count is still the two polys that corner() built. The element was replaced in its own
    // poly even though the last flag is set.
    EXPECT_EQ(m->layers()[0].count(), 2);
    expectAt(elemAt(*m, 0, 0, 0).getStartPnt(), 0, 10);
}

// ---- trim

TEST(Trim, TwoLinesThatDoNotReachMeetAtTheirIntersectionInBothOrders)
{
    for (bool swapped : { false, true }) {
        SCOPED_TRACE(swapped);
        auto m = newFieldModel();
        MsrLayer& layer = addPlanLayer(*m);
        addDrawnPoly(*m, layer, elems(line(0, 0, 50, 0)));
        addDrawnPoly(*m, layer, elems(line(100, 10, 100, 100)));
        settle(*m);
        // The picks also choose the ends that move: (40, 0) is nearer the end of its line and
        // (100, 20) nearer the start of the other. The first grows by 50 and the second by 10 to
        // meet at (100, 0), and the far ends must stay.
        const MsrPickContResult a = pickAt(*m, 40, 0);
        const MsrPickContResult b = pickAt(*m, 100, 20);
        const Before before(*m);
        ASSERT_EQ(swapped ? trim(*m, b, a) : trim(*m, a, b), EditResult::Done);
        expectAt(elemAt(*m, 0, 0, 0).getEndPnt(), 100, 0);
        expectAt(elemAt(*m, 0, 0, 0).getStartPnt(), 0, 0);
        expectAt(elemAt(*m, 0, 1, 0).getStartPnt(), 100, 0);
        expectAt(elemAt(*m, 0, 1, 0).getEndPnt(), 100, 100);
        expectOneStepThatUndoes(*m, before);
    }
}

TEST(Trim, TheShortElementsBetweenTwoPicksOfOneClosedContourGo)
{
    auto m = newFieldModel();
    addDrawnPoly(*m, addPlanLayer(*m),
        elems(line(0, 0, 100, 0), line(100, 0, 101, 1), line(101, 1, 101, 2), line(101, 2, 100, 3),
            line(100, 3, 100, 100)));
    // These two lines close the contour, which then has seven elements. Trim drops the three short
    // ones between the picks and carries the upright line from y = 3 down to (100, 0), so four are
    // left and the contour is still closed.
    m->layers()[0][0].contour()->appendElement(*line(100, 100, 0, 100));
    m->layers()[0][0].contour()->appendElement(*line(0, 100, 0, 0));
    settle(*m);
    const Before before(*m);
    ASSERT_EQ(trim(*m, pickAt(*m, 90, 0), pickAt(*m, 100, 20)), EditResult::Done);
    EXPECT_EQ(elemCount(*m, 0, 0), 4);
    const Ulv::Contour& c = *m->layers()[0][0].contour();
    EXPECT_TRUE(c.isClosed());
    EXPECT_TRUE(Ulv::isConnected(c.elements(), true, 1e-6));
    expectOneStepThatUndoes(*m, before);
}

TEST(Trim, NoIntersectionOnTheKeptSideAndEndsThatMeetAlready)
{
    auto m = newFieldModel();
    MsrLayer& layer = addPlanLayer(*m);
    addDrawnPoly(*m, layer, elems(line(0, 0, 50, 0)));
    addDrawnPoly(*m, layer, elems(line(0, 10, 50, 10)));
    addDrawnPoly(*m, layer, elems(line(50, 0, 50, -40)));
    settle(*m);
    const Before before(*m);
    // The first pair is parallel and never crosses. The second pair already shares the point (50,
    // 0) at its picked ends, so there is nothing to move, and the answer is Refused instead of
    // NoIntersection.
    EXPECT_EQ(trim(*m, pickAt(*m, 40, 0), pickAt(*m, 40, 10)), EditResult::NoIntersection);
    EXPECT_EQ(trim(*m, pickAt(*m, 40, 0), pickAt(*m, 50, -10)), EditResult::Refused);
    // The only crossing with the line x = -20 lies before the start of a picked end half.
    addDrawnPoly(*m, m->layers()[0], elems(line(-20, -10, -20, 10)));
    // The crossing is at (-20, 0), but the pick at (40, 0) takes the half toward the end (50, 0).
    // Reaching the crossing would mean extending the start, the side that the pick did not choose.
    settle(*m);
    EXPECT_EQ(trim(*m, pickAt(*m, 40, 0), pickAt(*m, -20, 5)), EditResult::NoIntersection);
    (void)before;
}

TEST(ImperfectTrim, AnArcApartFromALineMovesBothEndsAndSplitsOffWhatLiesBeyond)
{
    for (bool swapped : { false, true }) {
        SCOPED_TRACE(swapped);
        auto m = newFieldModel();
        MsrLayer& layer = addPlanLayer(*m);
        // The line ends short of the foot below the arc's centre; the arc runs over its
        // lower left quarter, then on along a tail.
        addDrawnPoly(*m, layer, elems(line(0, 0, 40, 0), line(40, 0, 40, -30)));
        addDrawnPoly(*m, layer, elems(arc(40, 25, 50, 15, 50, 25, true), line(50, 15, 80, 15)));
        settle(*m);
        const MsrPickContResult a = pickAt(*m, 30, 0);
        // This is the arc's point at 260 degrees: 50 - 1.74 = 48.26 and 25 - 9.85 = 15.15. It is
        // ten degrees short of the arc's end, which chooses that end, and the check below makes
        // sure that the tail was not hit instead.
        const MsrPickContResult b = pickAt(*m, 48.26, 15.15);
        ASSERT_TRUE(b.element() && b.element()->isArc());
        const Before before(*m);
        ASSERT_EQ(swapped ? imperfectTrim(*m, b, a) : imperfectTrim(*m, a, b), EditResult::Done);
        // The arc's picked (end) point is its nearest point to the line; its tail is a new poly.
        ASSERT_EQ(m->layers()[0].count(), 4);
        // The arc's lowest point (50, 15) has its foot on the line at (50, 0), so the line grows
        // from x = 40 to 50. The two don't touch afterwards; they end 15 apart, one above the
        // other.
        expectAt(elemAt(*m, 0, 0, 0).getEndPnt(), 50, 0);
        EXPECT_EQ(elemCount(*m, 0, 0), 1);
        EXPECT_EQ(elemCount(*m, 0, 1), 1);
        // A split-off tail is inserted right after the poly it came from. The order is now line,
        // line's tail, arc, arc's tail, so the arc has moved from index 1 to index 2.
        expectAt(elemAt(*m, 0, 2, 0).getEndPnt(), 50, 15);
        EXPECT_EQ(elemCount(*m, 0, 3), 1);
        expectOneStepThatUndoes(*m, before);
    }
}

TEST(ImperfectTrim, TwoLinesAreRefused)
{
    auto m = corner(5.0);
    const Before before(*m);
    EXPECT_EQ(imperfectTrim(*m, pickAt(*m, 50, 0), pickAt(*m, 100, 50)), EditResult::Refused);
    expectUntouched(*m, before);
}

// ---- extend and break

TEST(Extend, ALinePickedNearItsEndReachesTheBoundary)
{
    auto m = newFieldModel();
    MsrLayer& layer = addPlanLayer(*m);
    addDrawnPoly(*m, layer, elems(line(0, 0, 50, 0)));
    addDrawnPoly(*m, layer, elems(line(70, -10, 70, 10)));
    addDrawnPoly(*m, layer, elems(circle(200, 0, 5)));
    addDrawnPoly(*m, layer, elems(line(200, 30, 200, 50)));
    // A colour other than the default shows whether the extended element keeps the attributes of
    // the one it replaces; it is read back after the edit.
    m->layers()[0][0].contour()->begin()->get()->setColor(0x00ff00);
    settle(*m);
    const Before before(*m);
    ASSERT_EQ(extend(*m, pickAt(*m, 40, 0), pickAt(*m, 70, 5)), EditResult::Done);
    expectAt(elemAt(*m, 0, 0, 0).getStartPnt(), 0, 0);
    expectAt(elemAt(*m, 0, 0, 0).getEndPnt(), 70, 0);
    EXPECT_EQ(elemAt(*m, 0, 0, 0).color(), 0x00ff00);
    expectOneStepThatUndoes(*m, before);
    settle(*m);
    // A circle is not extended.
    const Before beforeCircle(*m);
    EXPECT_EQ(extend(*m, pickAt(*m, 205, 0), pickAt(*m, 200, 40)), EditResult::Refused);
    expectUntouched(*m, beforeCircle);
}

TEST(Extend, AnArcGrowsForwardOnItsCircle)
{
    auto m = newFieldModel();
    MsrLayer& layer = addPlanLayer(*m);
    addDrawnPoly(*m, layer, elems(arc(10, 0, 0, 10, 0, 0, true)));
    addDrawnPoly(*m, layer, elems(line(-5, 0, -5, 20)));
    settle(*m);
    ASSERT_EQ(extend(*m, pickAt(*m, 3, 9.5), pickAt(*m, -5, 15)), EditResult::Done);
    const Ulv::Elem& grown = elemAt(*m, 0, 0, 0);
    ASSERT_TRUE(grown.isArc());
    // The end leaves (0, 10) and goes on counterclockwise to the line x = -5, at (-5, 8.66) or 120
    // degrees. Its distance from the origin must still be 10, which shows that the arc grew on its
    // own circle.
    EXPECT_NEAR(grown.getEndPnt().x, -5.0, kNear);
    EXPECT_NEAR(xy(grown.getEndPnt()).length(), 10.0, kNear);
}

TEST(Break, TwoCrossingLinesGiveFourPiecesAndKeepTheirProfile)
{
    auto m = newFieldModel();
    MsrLayer& layer = addPlanLayer(*m);
    addDrawnPoly(*m, layer, elems(line(0, 0, 100, 0)));
    addDrawnPoly(*m, layer, elems(line(50, -50, 50, 50)));
    MsrCtProfile* profile = m->getCtProfileList().addProfile(nullptr);
    // Only the first line belongs to the profile. After the break both of its halves have to be
    // there, while the halves of the crossing line must not join, hence the count of 2 below.
    profile->addElement(0, 0, elemAt(*m, 0, 0, 0));
    settle(*m);
    const Before before(*m);
    ASSERT_EQ(breakOrExtend(*m, pickAt(*m, 20, 0), pickAt(*m, 50, 30), 1e-4), EditResult::Done);
    ASSERT_EQ(elemCount(*m, 0, 0), 2);
    ASSERT_EQ(elemCount(*m, 0, 1), 2);
    expectAt(elemAt(*m, 0, 0, 0).getEndPnt(), 50, 0);
    expectAt(elemAt(*m, 0, 1, 0).getEndPnt(), 50, 0);
    EXPECT_EQ(m->getCtProfileList().get(0).elementCount(), 2);
    expectOneStepThatUndoes(*m, before);
}

TEST(Break, AnIntersectionHalfAUnitBeyondAnEndFails)
{
    auto m = newFieldModel();
    MsrLayer& layer = addPlanLayer(*m);
    // The lines would cross at (50, 0), half a unit past this end. That is far more than the 1e-4
    // passed to the edit, so the line is neither extended nor broken.
    addDrawnPoly(*m, layer, elems(line(0, 0, 49.5, 0)));
    addDrawnPoly(*m, layer, elems(line(50, -50, 50, 50)));
    settle(*m);
    const Before before(*m);
    EXPECT_EQ(breakOrExtend(*m, pickAt(*m, 20, 0), pickAt(*m, 50, 30), 1e-4), EditResult::NoIntersection);
    expectUntouched(*m, before);
}

// ---- fillet and radius

void expectTangentFillet(const Ulv::Elem& p, const Ulv::Elem& arcElem, const Ulv::Elem& q, double r)
{
    // The three elements must be given in the order of travel: the end of p meets the arc's start,
    // and the arc's end meets the start of q. Equal positions alone would allow a kink, so the
    // directions at both joints are compared too. The cast to Elem_Arc relies on this check.
    ASSERT_TRUE(arcElem.isArc());
    const auto& a = static_cast<const Ulv::Elem_Arc&>(arcElem);
    EXPECT_NEAR(a.radius(), r, kNear);
    EXPECT_NEAR(xy(p.getEndPnt()).distance(xy(a.getStartPnt())), 0.0, kNear);
    EXPECT_NEAR(xy(a.getEndPnt()).distance(xy(q.getStartPnt())), 0.0, kNear);
    EXPECT_NEAR(Ulv::planDist(p.getEndDir(), a.getStartDir()), 0.0, kNear);
    EXPECT_NEAR(Ulv::planDist(a.getEndDir(), q.getStartDir()), 0.0, kNear);
}

TEST(Fillet, TwoPerpendicularLinesOfTwoContoursInBothOrders)
{
    for (bool swapped : { false, true }) {
        SCOPED_TRACE(swapped);
        auto m = corner();
        const MsrPickContResult a = pickAt(*m, 90, 0);
        const MsrPickContResult b = pickAt(*m, 100, 10);
        const Before before(*m);
        ASSERT_EQ(swapped ? fillet(*m, b, a, 10.0) : fillet(*m, a, b, 10.0), EditResult::Done);
        // The arc goes into the poly of the first pick, so it is the last element of poly 0 in one
        // order and the first element of poly 1 in the other. The chain of line, arc and line is
        // the same either way.
        if (!swapped) {
            ASSERT_EQ(elemCount(*m, 0, 0), 2);
            expectTangentFillet(elemAt(*m, 0, 0, 0), elemAt(*m, 0, 0, 1), elemAt(*m, 0, 1, 0), 10.0);
        }
        else {
            ASSERT_EQ(elemCount(*m, 0, 1), 2);
            expectTangentFillet(elemAt(*m, 0, 0, 0), elemAt(*m, 0, 1, 0), elemAt(*m, 0, 1, 1), 10.0);
        }
        // At a right angle the tangent points lie one radius from the corner, so with radius 10
        // the line ends at x = 90 and the arc at (100, 10).
        expectAt(elemAt(*m, 0, 0, 0).getEndPnt(), 90, 0);
        expectOneStepThatUndoes(*m, before);
    }
}

TEST(Fillet, TwoLinesOfOneContourLoseTheElementsBetween)
{
    auto m = newFieldModel();
    addDrawnPoly(*m, addPlanLayer(*m),
        elems(line(0, 0, 98, 0), line(98, 0, 100, 1), line(100, 1, 100, 2), line(100, 2, 100, 100)));
    settle(*m);
    ASSERT_EQ(fillet(*m, pickAt(*m, 80, 0), pickAt(*m, 100, 50), 10.0), EditResult::Done);
    // Four elements lose the two short ones and gain the arc, which leaves three. The arc is built
    // about the corner (100, 0), where the picked lines would meet if extended.
    ASSERT_EQ(elemCount(*m, 0, 0), 3);
    expectTangentFillet(elemAt(*m, 0, 0, 0), elemAt(*m, 0, 0, 1), elemAt(*m, 0, 0, 2), 10.0);
}

TEST(Fillet, ParallelOrTooShortLinesGiveNoFillet)
{
    auto m = newFieldModel();
    MsrLayer& layer = addPlanLayer(*m);
    addDrawnPoly(*m, layer, elems(line(0, 0, 50, 0)));
    addDrawnPoly(*m, layer, elems(line(0, 20, 50, 20)));
    addDrawnPoly(*m, layer, elems(line(60, 3, 60, 6)));
    settle(*m);
    const Before before(*m);
    EXPECT_EQ(fillet(*m, pickAt(*m, 40, 0), pickAt(*m, 40, 20), 5.0), EditResult::NoFillet);
    // The lines would meet at (60, 0), and a radius of 30 needs a tangent point at (60, 30). The
    // upright line ends at y = 6, so no such arc touches it.
    EXPECT_EQ(fillet(*m, pickAt(*m, 40, 0), pickAt(*m, 60, 4), 30.0), EditResult::NoFillet);
    expectUntouched(*m, before);
}

TEST(Radius, SetCircleRadiusMovesTheStartAndKeepsItsHeight)
{
    auto m = newFieldModel();
    MsrLayer& layer = addPlanLayer(*m);
    auto c = std::make_unique<Ulv::Elem_Circle>(Ulv::Vec3(50, 0, 7), Ulv::Vec2(0, 0), true);
    addDrawnPoly(*m, layer, elems(std::move(c)));
    addDrawnPoly(*m, layer, elems(arc(100, 0, 80, 20, 80, 0, true)));
    settle(*m);
    const MsrPickContResult circlePick = pickAt(*m, 0, 50);
    const Before before(*m);
    // The change of 1e-7 is too small to count, so no step is made. The results that follow change
    // nothing either, which is why circlePick can be used again until the edit that succeeds.
    EXPECT_EQ(setCircleRadius(*m, circlePick, 50.0000001), EditResult::Unchanged);
    expectUntouched(*m, before);
    // Circles and arcs have an edit each. adjustRadius() refuses the circle, and setCircleRadius()
    // refuses the arc, picked here near its point at 45 degrees.
    EXPECT_EQ(adjustRadius(*m, circlePick, 25.0), EditResult::Refused);
    EXPECT_EQ(setCircleRadius(*m, pickAt(*m, 94, 14), 25.0), EditResult::Refused);
    ASSERT_EQ(setCircleRadius(*m, circlePick, 25.0), EditResult::Done);
    const Ulv::Elem& changed = elemAt(*m, 0, 0, 0);
    expectAt(changed.getStartPnt(), 25, 0);
    EXPECT_NEAR(changed.getStartPnt().z, 7.0, kNear);
    expectOneStepThatUndoes(*m, before);
    settle(*m);
    // The wish for 0.001 is not refused but raised: the arc comes out with a radius of 0.01.
    ASSERT_EQ(adjustRadius(*m, pickAt(*m, 94, 14), 0.001), EditResult::Done);
    EXPECT_NEAR(static_cast<const Ulv::Elem_Arc&>(elemAt(*m, 0, 1, 0)).radius(), 0.01, kNear);
}

// ---- delete and split

TEST(Delete, TheMiddleElementLeavesAGapRenumberedFromZero)
{
    auto m = newFieldModel();
    addDrawnPoly(*m, addPlanLayer(*m), elems(line(0, 0, 10, 0), line(10, 0, 20, 0), line(20, 0, 30, 0)));
    // Moves the first station away from zero. Without it the check for a bPar() of 0 after the
    // edit would hold even if the delete did not renumber.
    m->layers()[0][0].contour()->renumber(5.0);
    settle(*m);
    const Before before(*m);
    ASSERT_EQ(deleteContourPart(*m, pickAt(*m, 15, 0)), EditResult::Done);
    ASSERT_EQ(elemCount(*m, 0, 0), 2);
    EXPECT_NEAR(elemAt(*m, 0, 0, 0).bPar(), 0.0, kNear);
    expectOneStepThatUndoes(*m, before);
}

TEST(Delete, PolyAndLayerLevels)
{
    auto m = newFieldModel();
    MsrLayer& layer = addPlanLayer(*m);
    MsrPoly& measured = addDrawnPoly(*m, layer, elems(line(0, 0, 10, 0)));
    for (int i = 0; i < 12; ++i)
        measured.append(Ulv::Vec3(i, 0, 0), 0);
    addDrawnPoly(*m, layer, elems(line(0, 50, 10, 50)));
    settle(*m);
    MsrPickContResult polyPick = pickAt(*m, 5, 0, MsrAbstractPickResult::PolyKind);
    ASSERT_TRUE(polyPick.isValid());
    Before before(*m);
    // The poly has twelve measured points, so only its drawn contour goes and the poly stays. The
    // next poly, drawn without points, has nothing left to keep and is removed altogether.
    ASSERT_EQ(deletePoly(*m, polyPick), EditResult::Done);
    EXPECT_EQ(m->layers()[0][0].count(), 12);
    EXPECT_EQ(m->layers()[0][0].contour(), nullptr);
    expectOneStepThatUndoes(*m, before);
    settle(*m);
    // A poly without points goes itself.
    ASSERT_EQ(deletePoly(*m, pickAt(*m, 5, 50, MsrAbstractPickResult::PolyKind)), EditResult::Done);
    EXPECT_EQ(m->layers()[0].count(), 1);
    // The layer keeps its measured poly without contour.
    ASSERT_EQ(deleteLayerPolys(*m, MsrPickContResult(m.get(), 0, -1, MsrPickContResult::Position())), EditResult::Done);
    ASSERT_EQ(m->layers().count(), 1);
    EXPECT_EQ(m->layers()[0][0].count(), 12);
    // A layer of polys without points goes, and with its only poly the layer.
    addDrawnPoly(*m, addPlanLayer(*m), elems(line(0, 0, 1, 1)));
    // A layer pick is put together by hand here, with -1 in the place of a poly index. This
    // layer's only poly has no points, so the poly goes and takes the emptied layer with it.
    ASSERT_EQ(deleteLayerPolys(*m, MsrPickContResult(m.get(), 1, -1, MsrPickContResult::Position())), EditResult::Done);
    EXPECT_EQ(m->layers().count(), 1);
    addDrawnPoly(*m, addPlanLayer(*m), elems(line(0, 0, 1, 1)));
    settle(*m);
    // The earlier record belongs to a state long gone, so a new one is taken once the extra layer
    // is built and settled. removePoly() must bring the layers back to one, and undo must restore
    // both poly and layer.
    before = Before(*m);
    ASSERT_EQ(removePoly(*m, pickAt(*m, 0.5, 0.5, MsrAbstractPickResult::PolyKind)), EditResult::Done);
    EXPECT_EQ(m->layers().count(), 1);
    expectOneStepThatUndoes(*m, before);
}

struct SplitRow {
    const char* name;
    double tapX;
    int32_t n; // split into n + 1; -1: splitAt
    double distance;
    // The lengths of the pieces in contour order. An empty list means that the edit has to answer
    // NoResult and change nothing.
    std::vector<double> lengths;
};

class Split : public ::testing::TestWithParam<SplitRow> { };

TEST_P(Split, PiecesOfTheLineStayInItsProfile)
{
    const SplitRow& row = GetParam();
    auto m = newFieldModel();
    addDrawnPoly(*m, addPlanLayer(*m), elems(line(0, 0, 30, 0)));
    m->getCtProfileList().addProfile(nullptr)->addElement(0, 0, elemAt(*m, 0, 0, 0));
    settle(*m);
    const Before before(*m);
    const MsrPickContResult p = pickAt(*m, row.tapX, 0);
    // A count of 0 still goes to split(), which is how the row NZeroFails reaches it; only a
    // negative n selects splitAt().
    const EditResult r = row.n >= 0 ? split(*m, p, row.n) : splitAt(*m, p, row.distance);
    if (row.lengths.empty()) {
        EXPECT_EQ(r, EditResult::NoResult);
        expectUntouched(*m, before);
        return;
    }
    ASSERT_EQ(r, EditResult::Done);
    ASSERT_EQ(elemCount(*m, 0, 0), static_cast<int32_t>(row.lengths.size()));
    for (size_t i = 0; i < row.lengths.size(); ++i)
        EXPECT_NEAR(elemAt(*m, 0, 0, static_cast<int32_t>(i)).length(), row.lengths[i], kNear);
    // The profile held the unsplit line, and each piece has to take its place there, so the count
    // grows with the number of pieces.
    EXPECT_EQ(m->getCtProfileList().get(0).elementCount(), static_cast<int32_t>(row.lengths.size()));
    expectOneStepThatUndoes(*m, before);
}

// splitAt() measures from the end nearer the tap. On the line of 30 a distance of 10 gives pieces
// of 10 and 20 when tapped at x = 5, and of 20 and 10 when tapped at x = 25. A distance of 40 is
// past the other end.
INSTANTIATE_TEST_SUITE_P(Rows, Split,
    ::testing::Values(SplitRow { "ThirtyInThreeTens", 5, 2, 0, { 10, 10, 10 } }, SplitRow { "NZeroFails", 5, 0, 0, {} },
        SplitRow { "AtTenNearTheStart", 5, -1, 10, { 10, 20 } }, SplitRow { "AtTenNearTheEnd", 25, -1, 10, { 20, 10 } },
        SplitRow { "BeyondTheElementFails", 5, -1, 40, {} }),
    [](const ::testing::TestParamInfo<SplitRow>& row) { return std::string(row.param.name); });

TEST(Split, CountsThatWouldCutIntoDustAreRefusedBeforeAnyPiece)
{
    auto m = newFieldModel();
    addDrawnPoly(*m, addPlanLayer(*m), elems(line(0, 0, 30, 0)));
    settle(*m);
    const Before before(*m);
    const MsrPickContResult p = pickAt(*m, 5, 0);
    // More than ten thousand cut points are refused before the contour sees them.
    for (int32_t n : { 1000000000, kMaxSplitCount + 1, 300000 }) {
        SCOPED_TRACE(n);
        // The predicate and the edit are checked side by side so that they can't drift apart: a
        // count the one rejects must be refused by the other. The pick can be used for all counts,
        // as none of them changes the contour.
        EXPECT_FALSE(splitCountAllowed(*p.element(), n));
        EXPECT_EQ(split(*m, p, n), EditResult::Refused);
        expectUntouched(*m, before);
    }
    EXPECT_TRUE(splitCountAllowed(*p.element(), kMaxSplitCount));
    // Zero is not allowed by the predicate either, yet split() answers it with NoResult and not
    // with Refused, as the row NZeroFails shows.
    EXPECT_FALSE(splitCountAllowed(*p.element(), 0));
}

// ---- circles and arcs

TEST(Create, CirclesFromACentrePickAndFromARadius)
{
    auto m = newFieldModel();
    MsrLayer& layer = addPlanLayer(*m);
    addDrawnPoly(*m, layer, elems(arc(10, 0, -10, 0, 0, 0, true)));
    addDrawnPoly(*m, layer, elems(line(50, 0, 100, 0)));
    settle(*m);
    // The last argument lets the pick take the centre of the half circle, (0, 0), though the place
    // itself is well inside and far from the rim. The check below makes sure it did.
    const MsrPickContResult centre = pickAt(*m, 1, 1, MsrAbstractPickResult::ElementKind, true);
    ASSERT_TRUE(centre.centrePicked());
    const Before before(*m);
    ASSERT_EQ(createCircle(*m, centre, pickAt(*m, 90, 0), true), EditResult::Done);
    const Ulv::Elem& c = elemAt(*m, 0, 2, 0);
    ASSERT_TRUE(c.isCircle());
    // The rim pick at (90, 0) takes the nearer line end (100, 0), so the radius is 100 and not 90.
    EXPECT_NEAR(static_cast<const Ulv::Elem_Circle&>(c).radius(), 100.0, kNear);
    EXPECT_NEAR(c.getStartPnt().z, c.getEndPnt().z, kNear);
    expectOneStepThatUndoes(*m, before);
    settle(*m);
    ASSERT_EQ(createCircleFromRadius(*m, pickAt(*m, 90, 0), 7.0, false), EditResult::Done);
    const Ulv::Elem& r = elemAt(*m, 0, 1, 1);
    ASSERT_TRUE(r.isCircle());
    // The centre is again the line end (100, 0), and the circle starts one radius to its right.
    // With the last flag false it becomes the second element of the picked poly instead of a new
    // poly.
    expectAt(r.getStartPnt(), 107, 0);
    EXPECT_EQ(createCircleFromRadius(*m, pickAt(*m, 90, 0), 0.0, false), EditResult::Refused);
    // A pick on an arc's centre puts the circle about that centre, not about an end of the arc.
    settle(*m);
    const MsrPickContResult onCentre = pickAt(*m, 1, 1, MsrAbstractPickResult::ElementKind, true);
    ASSERT_TRUE(onCentre.centrePicked());
    const int32_t polys = m->layers()[0].count();
    ASSERT_EQ(createCircleFromRadius(*m, onCentre, 7.0, true), EditResult::Done);
    ASSERT_EQ(m->layers()[0].count(), polys + 1);
    const Ulv::Elem& about = elemAt(*m, 0, polys, 0);
    ASSERT_TRUE(about.isCircle());
    expectAt(about.getStartPnt(), 7, 0);
    EXPECT_NEAR(static_cast<const Ulv::Elem_Circle&>(about).radius(), 7.0, kNear);
}

TEST(Create, ArcsFromSelectionsAndALonePointReplaced)
{
    auto m = newFieldModel();
    MsrLayer& layer = addPlanLayer(*m);
    // A line with equal ends stands for a lone point. Creating an arc on it replaces the point,
    // whereas an ordinary element would stay beside the new one.
    addDrawnPoly(*m, layer, elems(line(50, 0, 50, 0)));
    addDrawnPoly(*m, layer, elems(line(0, 200, 10, 200)));
    settle(*m);
    // The pick is made from the contour's first element directly and needs no search by place. The
    // copy below then gets the element kind that the edits are given.
    const MsrPickContResult lone(m.get(), 0, 0, m->layers()[0][0].contour()->begin());
    MsrPickContResult onLone = lone;
    onLone.setKind(MsrAbstractPickResult::ElementKind);
    std::vector<Ulv::Vec3> points;
    for (int i = 0; i <= 6; ++i) {
        const double a = std::numbers::pi * i / 6.0;
        points.emplace_back(50.0 * std::cos(a), 50.0 * std::sin(a), 0.0);
    }
    // Two points don't determine a circle, so there is no arc to create. The record is taken after
    // this call, which must not have left a step behind.
    EXPECT_EQ(createArcFromSelection(*m, onLone, { points[0], points[6] }, false, false), EditResult::NoResult);
    const Before before(*m);
    ASSERT_EQ(createArcFromSelection(*m, onLone, points, true, false), EditResult::Done);
    // The lone point is gone; the arc precedes its centre mark.
    ASSERT_EQ(elemCount(*m, 0, 0), 2);
    const Ulv::Elem& fitted = elemAt(*m, 0, 0, 0);
    ASSERT_TRUE(fitted.isArc());
    EXPECT_NEAR(static_cast<const Ulv::Elem_Arc&>(fitted).radius(), 50.0, 1e-6);
    EXPECT_NEAR(elemAt(*m, 0, 0, 1).planLength(), 0.0, kNear);
    expectOneStepThatUndoes(*m, before);
    settle(*m);
    // Here the flags are the other way round: no centre mark, and a new poly. The layer had two
    // polys, so the circle is alone in poly 2.
    ASSERT_EQ(createCircleFromSelection(*m, pickAt(*m, 5, 200), points, false, true), EditResult::Done);
    EXPECT_TRUE(elemAt(*m, 0, 2, 0).isCircle());
}

TEST(Create, AGeneralRadiusOfHeightFiftyOverAChordOfHundredIsAHalfCircle)
{
    auto m = newFieldModel();
    MsrLayer& layer = addPlanLayer(*m);
    addDrawnPoly(*m, layer, elems(line(-20, 0, 0, 0), line(100, 0, 120, 0)));
    settle(*m);
    const MsrPickContResult a = pickAt(*m, -1, 0);
    const MsrPickContResult b = pickAt(*m, 101, 0);
    // The height of the arc over its chord has a lower limit, and 0.0005 is below it.
    EXPECT_EQ(createGeneralRadius(*m, a, b, 0.0005, true), EditResult::Refused);
    const Before before(*m);
    ASSERT_EQ(createGeneralRadius(*m, a, b, 50.0, true), EditResult::Done);
    bool found = false;
    for (int32_t i = 0; i < elemCount(*m, 0, 0); ++i) {
        const Ulv::Elem& e = elemAt(*m, 0, 0, i);
        if (!e.isArc())
            continue;
        found = true;
        const auto& half = static_cast<const Ulv::Elem_Arc&>(e);
        // For a chord c and a height h the radius is h / 2 + c * c / (8 * h), here 25 + 10000 /
        // 400 = 50. The height then equals the radius, so the centre lies on the chord at (50, 0)
        // and the sweep is half a turn.
        EXPECT_NEAR(half.radius(), 50.0, kNear);
        expectAt(Ulv::Vec3(half.centre().x, half.centre().y, 0), 50, 0);
        EXPECT_NEAR(std::fabs(half.getSweep()), std::numbers::pi, kNear);
        // Bulging to the right of the chord from (0, 0) to (100, 0).
        Ulv::Vec3 mid;
        ASSERT_TRUE(half.midPoint(mid));
        EXPECT_NEAR(mid.y, -50.0, kNear);
    }
    EXPECT_TRUE(found);
    expectOneStepThatUndoes(*m, before);
}

TEST(Create, ApproximateCircleOfAMeasuredPolyLessThePenRadius)
{
    auto m = newFieldModel();
    MsrLayer& layer = addPlanLayer(*m);
    MsrPoly* poly = layer.addPoly(&m->pens()[0], 1, 0.7, false, 9999.9, 1.605702911834783, true, true);
    for (int i = 0; i < 24; ++i) {
        const double a = 2.0 * std::numbers::pi * i / 24.0;
        poly->append(Ulv::Vec3(20 + 40.0 * std::cos(a), 40.0 * std::sin(a), 0.0), 0);
    }
    auto contour = std::make_unique<Ulv::Contour>();
    contour->appendElement(*line(0, 100, 10, 100));
    // release() hands the contour to the poly as a raw pointer, so the unique_ptr no longer
    // deletes it.
    poly->setContour(contour.release(), false);
    settle(*m);
    const Before before(*m);
    ASSERT_EQ(createApproxCircle(*m, pickAt(*m, 5, 100)), EditResult::Done);
    ASSERT_EQ(elemCount(*m, 0, 0), 1);
    const auto& c = static_cast<const Ulv::Elem_Circle&>(elemAt(*m, 0, 0, 0));
    ASSERT_TRUE(c.isCircle());
    // The points lie at 40 from (20, 0), but the pen ran outside the part, so its radius is taken
    // off. The pick on the drawn line only names the poly, and the circle replaces that line.
    EXPECT_NEAR(c.radius(), 40.0 - m->pens()[0].rad(), 1e-6);
    expectOneStepThatUndoes(*m, before);
}

// ---- perpendicular lines

TEST(Perpendicular, FromAPointTwentyLeftOfALine)
{
    auto m = newFieldModel();
    MsrLayer& layer = addPlanLayer(*m);
    addDrawnPoly(*m, layer, elems(line(45, 20, 55, 20)));
    addDrawnPoly(*m, layer, elems(line(0, 0, 100, 0)));
    addDrawnPoly(*m, layer, elems(line(140, 20, 160, 20)));
    addDrawnPoly(*m, layer, elems(line(120, 60, 220, 60)));
    addDrawnPoly(*m, layer, elems(line(45, 0.0005, 55, 0.0005)));
    settle(*m);
    const Before before(*m);
    ASSERT_EQ(createPerpendicularLine(*m, pickAt(*m, 50, 20), pickAt(*m, 20, 0)), EditResult::Done);
    ASSERT_EQ(elemCount(*m, 0, 0), 2);
    bool found = false;
    for (int32_t i = 0; i < 2; ++i) {
        const Ulv::Elem& e = elemAt(*m, 0, 0, i);
        // The poly holds the picked line of length 10 and the new one of length 20. The loop finds
        // the new one by length, so the test does not depend on their order.
        if (std::fabs(e.planLength() - 20.0) < kNear) {
            found = true;
            EXPECT_NEAR(std::fabs(e.getStartPnt().x - 50.0) + std::fabs(e.getEndPnt().x - 50.0), 0.0, kNear);
        }
    }
    EXPECT_TRUE(found);
    expectOneStepThatUndoes(*m, before);
    settle(*m);
    // The foot of (150, 20) lies beyond the segment; the extension gives the direction.
    EXPECT_EQ(createPerpendicularLine(*m, pickAt(*m, 150, 20), pickAt(*m, 20, 0)), EditResult::NoResult);
    ASSERT_EQ(
        createPerpendicularLineTo(*m, pickAt(*m, 150, 20), pickAt(*m, 20, 0), pickAt(*m, 200, 60)), EditResult::Done);
    // Three picks add the line to the second pick's contour.
    ASSERT_EQ(elemCount(*m, 0, 1), 2);
    // The added line starts at the picked line's middle (150, 20) and ends on the third element at
    // (150, 60). It is 40 long, which with the 100 of the original line makes 140.
    EXPECT_NEAR(elemAt(*m, 0, 1, 0).planLength() + elemAt(*m, 0, 1, 1).planLength(), 140.0, kNear);
    // On the element already.
    EXPECT_EQ(createPerpendicularLine(*m, pickAt(*m, 50, 0.0005), pickAt(*m, 20, 0)), EditResult::OnElement);
}

TEST(Perpendicular, ArcFeetAndAParallelThirdElement)
{
    Ulv::Elem_Arc quarter(Ulv::Vec3(10, 0, 0), Ulv::Vec3(0, 10, 0), Ulv::Vec2(0, 0), true);
    Ulv::Vec3 foot;
    double station = 0.0;
    double distance = 0.0;
    // From the centre all directions meet the arc at a right angle, so no single foot exists and
    // the function answers false.
    EXPECT_FALSE(perpendicularFootOnArc(Ulv::Vec3(0, 0, 0), quarter, foot, station, distance));
    // Opposite to the arc: the far point of the circle is on it.
    ASSERT_TRUE(perpendicularFootOnArc(
        Ulv::Vec3(-30 * std::sqrt(0.5), -30 * std::sqrt(0.5), 0), quarter, foot, station, distance));
    // The point lies at 225 degrees, where the quarter arc has nothing. The line through the
    // centre leaves the circle again at 45 degrees, in the middle of the arc, which gives (7.07,
    // 7.07) at half the arc's length.
    EXPECT_NEAR(foot.x, 10 * std::sqrt(0.5), kNear);
    EXPECT_NEAR(station, quarter.length() / 2.0, kNear);

    auto m = newFieldModel();
    MsrLayer& layer = addPlanLayer(*m);
    addDrawnPoly(*m, layer, elems(line(45, 20, 55, 20)));
    addDrawnPoly(*m, layer, elems(line(0, 0, 100, 0)));
    addDrawnPoly(*m, layer, elems(line(200, -50, 200, 50)));
    addDrawnPoly(*m, layer, elems(line(300, 60, 400, 60)));
    settle(*m);
    // A third element parallel to the perpendicular.
    const Before before(*m);
    EXPECT_EQ(createPerpendicularLineTo(*m, pickAt(*m, 50, 20), pickAt(*m, 20, 0), pickAt(*m, 200, 10)),
        EditResult::NoIntersection);
    expectUntouched(*m, before);
    // The third element met by the extended perpendicular, far from the picked point.
    EXPECT_EQ(
        createPerpendicularLineTo(*m, pickAt(*m, 50, 20), pickAt(*m, 20, 0), pickAt(*m, 350, 60)), EditResult::Done);
    // The perpendicular along x = 50 meets the line y = 60 at (50, 60), which is 250 to the left
    // of where that line starts. The third element thus counts as unbounded. The same record still
    // serves, as the call before changed nothing.
    expectOneStepThatUndoes(*m, before);
}

// ---- origin

std::unique_ptr<MsrDataModel> originModel(bool singlePlane, int32_t layers)
{
    auto m = newFieldModel(singlePlane);
    for (int32_t i = 0; i < layers; ++i) {
        MsrLayer& layer = addPlanLayer(*m);
        // Both lines have a part in the test: the start of the first becomes the origin, and the
        // end of the second gives the direction of the axis. The layers are alike, so one that did
        // not turn shows at once.
        addDrawnPoly(*m, layer, elems(line(100, 50, 100, 90), line(150, 100, 200, 150)));
    }
    settle(*m);
    return m;
}

TEST(Origin, TheOriginPointGoesToZeroAndTheAxisAlongX)
{
    for (bool single : { false, true }) {
        SCOPED_TRACE(single);
        auto m = originModel(single, 3);
        m->layers()[2].setOriginFixed(true);
        settle(*m);
        const MsrPickContResult o = pickAt(*m, 100, 51);
        const MsrPickContResult to = pickAt(*m, 199, 149);
        const Before before(*m);
        ASSERT_EQ(setOrigin(*m, o, o, to), EditResult::Done);
        expectAt(elemAt(*m, 0, 0, 0).getStartPnt(), 0, 0);
        // From (100, 50) to (200, 150) the axis runs 100 in x and 100 in y. Turned onto the x
        // axis, its end lies at the length of that diagonal, about 141.42.
        expectAt(elemAt(*m, 0, 0, 1).getEndPnt(), 100 * std::sqrt(2.0), 0);
        EXPECT_TRUE(m->layers()[0].isOriginFixed());
        // In a single plane the layers share their origin, so the third one turns along although
        // its origin was set as fixed, and it loses that mark. With separate planes the fixed
        // layer keeps both its coordinates and the mark.
        if (single) {
            expectAt(elemAt(*m, 2, 0, 1).getEndPnt(), 100 * std::sqrt(2.0), 0);
            EXPECT_FALSE(m->layers()[2].isOriginFixed());
        }
        else {
            expectAt(elemAt(*m, 2, 0, 1).getEndPnt(), 200, 150);
            EXPECT_TRUE(m->layers()[2].isOriginFixed());
        }
        expectOneStepThatUndoes(*m, before);
    }
}

TEST(Origin, AxisPointsAtOnePlanPlaceAreRefusedBeforeAnyLayerTurns)
{
    auto m = originModel(true, 2);
    const MsrPickContResult o = pickAt(*m, 100, 51);
    const Before before(*m);
    // The axis would run from a point to itself and has no direction. The byte comparison covers
    // both layers, so it would also show one that had been turned ahead of the refusal.
    EXPECT_EQ(setOrigin(*m, o, o, o), EditResult::Refused);
    expectUntouched(*m, before);
}

// ---- references of changed polys

TEST(References, DimensionsOfChangedPolysStayValidOrGo)
{
    auto m = newFieldModel();
    MsrLayer& layer = addPlanLayer(*m);
    addDrawnPoly(*m, layer, elems(line(0, 0, 100, 0)));
    addDrawnPoly(*m, layer, elems(line(0, 50, 100, 50)));
    m->getDimList().setModel(m.get());
    // The dimension spans from the start of the first poly at (0, 0) to the start of the second at
    // (0, 50). It stays valid only while both places are still ends of the contours it refers to.
    m->getDimList().append(std::make_unique<MsrDimLinear>(
        m.get(), 0, 0, 0, 1, Ulv::Vec2(0, 0), Ulv::Vec2(0, 50), Ulv::Vec2(0, 1, true), Ulv::Vec2(10, 25)));
    settle(*m);
    // The dimension's end stays an end of the split contour.
    ASSERT_EQ(split(*m, pickAt(*m, 50, 50), 1), EditResult::Done);
    EXPECT_EQ(m->getDimList().count(), 1);
    // Its other end moves away with the offset line: the dimension goes, and comes back with undo.
    ASSERT_EQ(offsetElement(*m, pickAt(*m, 50, 0), 5.0, false, false), EditResult::Done);
    // The line now starts at (0, 5), so (0, 0) is no longer an end and the dimension has lost its
    // hold. Its removal belongs to the same step as the offset, since a single undo restores it.
    EXPECT_EQ(m->getDimList().count(), 0);
    ASSERT_TRUE(m->undoStack().undo());
    EXPECT_EQ(m->getDimList().count(), 1);
}

// ---- the transaction under a contour panic

TEST(Transaction, AContourPanicInTheMiddleLeavesBytesAndHistory)
{
    auto m = corner();
    // A real edit comes first, so there is one step in the history that the failing edit could
    // damage. It also moves the line to y = 1, where the next pick looks for it.
    ASSERT_EQ(offsetElement(*m, pickAt(*m, 50, 1), 1.0, false, false), EditResult::Done);
    const Before before(*m);
    MsrEditTransaction::setFaultHookForTests([] { Ulv::contPanic(777); });
    const EditResult r = trim(*m, pickAt(*m, 90, 1), pickAt(*m, 100, 50));
    // The hook is static and outlives the model, so it is taken out right after the edit;
    // otherwise later transactions would panic as well.
    MsrEditTransaction::setFaultHookForTests(nullptr);
    // The panic must not leave the edit as such but come back as a result, with the model
    // restored. The code stays readable afterwards.
    EXPECT_EQ(r, EditResult::KernelFault);
    expectUntouched(*m, before);
    EXPECT_EQ(Ulv::lastContPanicCode(), 777);
}

} // namespace msr_edit_test
} // namespace
