#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemGeometry.h"
#include "base/geometry/ElemLine.h"
#include "drawing/ConnectedChain.h"
#include "drawing/SeamCalculator.h"
#include "measurement/MsrCtProfile.h"
#include "measurement/tests/EditSamples.h"
#include "testsupport/TestSupport.h"

namespace {
namespace seam_calculator_test {

using namespace FieldDrawing;
using TqnSD::MsrDataModel;
using TqnSD::MsrPickContResult;

// The seam-line builder of type "Point to point": from the nearer end of the first picked
// element to the nearer end of the second, carried into the first pick's layer.
Ulv::Vec3 anchorOf(const MsrPickContResult& pick)
{
    const Ulv::Elem* e = pick.element();
    return pick.isNearEnd() ? e->getEndPnt() : e->getStartPnt();
}

void pointToPoint(Ulv::ElemList& out, const MsrPickContResult& first, const MsrPickContResult& second)
{
    if (first.element() == nullptr || second.element() == nullptr)
        return;
    const Ulv::Vec3 a = anchorOf(first);
    Ulv::Vec3 b = anchorOf(second);
    Ulv::Trf2 t;
    if (!second.getLayer()->composeTransform(*first.getLayer(), t))
        return;
    Ulv::Vec2 plan(b.x, b.y);
    t.apply(plan);
    b = Ulv::Vec3(plan.x, plan.y, b.z);
    if (a.distance(b) < 1e-4)
        return;
    out.append(std::make_unique<Ulv::Elem_Line>(a, b));
}

MsrTest::Elems lines(const std::vector<std::array<double, 2>>& points)
{
    MsrTest::Elems out;
    for (size_t i = 0; i + 1 < points.size(); ++i)
        out.push_back(MsrTest::line(points[i][0], points[i][1], points[i + 1][0], points[i + 1][1]));
    return out;
}

// A 200 x 100 countertop whose long sides are split at x = 100, with a sink cut-out
// (80..120 x 40..60) in the sink layer (the countertop's own unless given).
struct Kitchen {
    std::unique_ptr<MsrDataModel> model = MsrTest::newFieldModel();
    TqnSD::MsrLayer* top = nullptr;
    TqnSD::MsrLayer* sinkLayer = nullptr;
    int32_t sinkPoly = -1;

    explicit Kitchen(const Ulv::Trf3* sinkPlane = nullptr)
    {
        top = &MsrTest::addPlanLayer(*model);
        MsrTest::addDrawnPoly(*model, *top,
            lines({ { 0, 0 }, { 100, 0 }, { 200, 0 }, { 200, 100 }, { 100, 100 }, { 0, 100 }, { 0, 0 } }));
        sinkLayer = sinkPlane ? &MsrTest::addPlanLayer(*model, *sinkPlane) : top;
        Ulv::Trf2 toSink;
        EXPECT_TRUE(top->composeTransform(*sinkLayer, toSink));
        std::vector<std::array<double, 2>> sink { { 80, 40 }, { 120, 40 }, { 120, 60 }, { 80, 60 }, { 80, 40 } };
        for (auto& p : sink) {
            Ulv::Vec2 v(p[0], p[1]);
            toSink.apply(v);
            p = { v.x, v.y };
        }
        MsrTest::addDrawnPoly(*model, *sinkLayer, lines(sink));
        sinkPoly = sinkLayer->count() - 1;
        MsrTest::settle(*model);
    }

    // The seam from the bottom at x = 100 to the top at x = 100 (direction +y).
    bool computeSeam(SeamCalculator& seam)
    {
        return seam.computeLine(MsrTest::pickAt(*model, 90, 0), MsrTest::pickAt(*model, 110, 100));
    }
};

// The x ranges that the elements of a contour cover along the line y, in the countertop's
// coordinates.
std::vector<std::pair<double, double>> coverAt(const Ulv::Contour& c, double y, const Ulv::Trf2& toTop)
{
    std::vector<std::pair<double, double>> out;
    auto& contour = const_cast<Ulv::Contour&>(c);
    for (auto it = contour.begin(); !it.atEnd(); it.next()) {
        Ulv::Vec2 a((*it)->getStartPnt().x, (*it)->getStartPnt().y);
        Ulv::Vec2 b((*it)->getEndPnt().x, (*it)->getEndPnt().y);
        toTop.apply(a);
        toTop.apply(b);
        if (std::fabs(a.y - y) < 1e-6 && std::fabs(b.y - y) < 1e-6)
            out.emplace_back(std::min(a.x, b.x), std::max(a.x, b.x));
    }
    std::sort(out.begin(), out.end());
    return out;
}

using Ranges = std::vector<std::pair<double, double>>;

void expectRanges(const Ranges& actual, const Ranges& expected, const char* what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].first, expected[i].first, 1e-6) << what << " piece " << i;
        EXPECT_NEAR(actual[i].second, expected[i].second, 1e-6) << what << " piece " << i;
    }
}

struct SeamRow {
    const char* name;
    int32_t direction;
    double offset;
    // x of the new polylines, in order.
    std::vector<double> edgeX;
    // What remains of the countertop's bottom line and of the sink's bottom line.
    Ranges bottom;
    Ranges sinkBottom;
    // Another layer in the countertop's plane holds the sink.
    bool sinkInOwnLayer = false;
};

class SeamRows : public ::testing::TestWithParam<SeamRow> { };

TEST_P(SeamRows, CutsTheCoplanarContoursAndUndoesToTheBytesOfBefore)
{
    const SeamRow& row = GetParam();
    const Ulv::Trf3 shifted(1, 0, 0, 30, 0, 1, 0, -20, 0, 0, 1, 0);
    Kitchen k(row.sinkInOwnLayer ? &shifted : nullptr);
    MsrDataModel& m = *k.model;
    const QByteArray before = MsrTest::bytesOf(m);

    SeamCalculator seam(pointToPoint);
    ASSERT_TRUE(k.computeSeam(seam));
    EXPECT_EQ(seam.seamLayer(), 0);
    ASSERT_TRUE(seam.setOffset(row.direction, row.offset, m.offsetLimitAngle()));
    ASSERT_EQ(seam.applyAsStep(m, Tqn::LibraryId {}), SeamCalculator::ApplyResult::Done);

    // The new polylines: contour-only, straight up at the offsets, with a vertex where they
    // cross the sink.
    const int32_t firstNew = row.sinkInOwnLayer ? 1 : 2;
    ASSERT_EQ(k.top->count(), firstNew + static_cast<int32_t>(row.edgeX.size()));
    for (size_t i = 0; i < row.edgeX.size(); ++i) {
        const TqnSD::MsrPoly& poly = (*k.top)[firstNew + static_cast<int32_t>(i)];
        EXPECT_TRUE(poly.isContourOnly());
        auto& c = const_cast<Ulv::Contour&>(*poly.contour());
        EXPECT_EQ(c.elementCount(), 3) << "edge " << i;
        EXPECT_NEAR(c.startPoint().y, 0.0, 1e-6);
        for (auto it = c.begin(); !it.atEnd(); it.next()) {
            EXPECT_NEAR((*it)->getStartPnt().x, row.edgeX[i], 1e-6) << "edge " << i;
            EXPECT_NEAR((*it)->getEndPnt().x, row.edgeX[i], 1e-6) << "edge " << i;
        }
        EXPECT_NEAR(MsrTest::elemAt(m, 0, firstNew + static_cast<int32_t>(i), 2).getEndPnt().y, 100.0, 1e-6);
    }

    Ulv::Trf2 sinkToTop;
    ASSERT_TRUE(k.sinkLayer->composeTransform(*k.top, sinkToTop));
    expectRanges(coverAt(*(*k.top)[0].contour(), 0.0, Ulv::Trf2()), row.bottom, "countertop bottom");
    expectRanges(coverAt(*(*k.sinkLayer)[k.sinkPoly].contour(), 40.0, sinkToTop), row.sinkBottom, "sink bottom");
    // The top lines mirror the bottom ones.
    expectRanges(coverAt(*(*k.top)[0].contour(), 100.0, Ulv::Trf2()), row.bottom, "countertop top");

    ASSERT_TRUE(m.undoStack().undo());
    EXPECT_EQ(MsrTest::bytesOf(m), before);
}

INSTANTIATE_TEST_SUITE_P(Rows, SeamRows,
    ::testing::Values(
        // Without a gap every crossed element gains a vertex and nothing is removed.
        SeamRow {
            "None", SeamDirectionNone, 0.0, { 100.0 }, { { 0, 100 }, { 100, 200 } }, { { 80, 100 }, { 100, 120 } } },
        SeamRow { "Middle10", SeamDirectionMiddle, 10.0, { 95.0, 105.0 }, { { 0, 95 }, { 105, 200 } },
            { { 80, 95 }, { 105, 120 } } },
        SeamRow { "Left10", SeamDirectionLeft, 10.0, { 90.0, 100.0 }, { { 0, 90 }, { 100, 200 } },
            { { 80, 90 }, { 100, 120 } } },
        SeamRow { "Right10MirrorsLeft", SeamDirectionRight, 10.0, { 110.0, 100.0 }, { { 0, 100 }, { 110, 200 } },
            { { 80, 100 }, { 110, 120 } } },
        SeamRow { "Middle10OverTwoCoplanarLayers", SeamDirectionMiddle, 10.0, { 95.0, 105.0 },
            { { 0, 95 }, { 105, 200 } }, { { 80, 95 }, { 105, 120 } }, true }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(SeamCalculator, WhatLiesWhollyInTheGapGoesAndAnArcThatLeavesAndReturnsKeepsItsOutsidePart)
{
    Kitchen k;
    MsrDataModel& m = *k.model;
    // A short line inside the gap, and an arc that starts in it, bulges out over x = 105 and
    // comes back.
    MsrTest::addDrawnPoly(m, *k.top, MsrTest::elems(MsrTest::line(97, 80, 103, 80)));
    MsrTest::addDrawnPoly(m, *k.top, MsrTest::elems(MsrTest::arc(100, 30, 100, 70, 100, 50, true)));
    // And a line wholly outside it.
    MsrTest::addDrawnPoly(m, *k.top, MsrTest::elems(MsrTest::line(150, 20, 180, 20)));
    MsrTest::settle(m);
    SeamCalculator seam(pointToPoint);
    ASSERT_TRUE(k.computeSeam(seam));
    ASSERT_TRUE(seam.setOffset(SeamDirectionMiddle, 10.0, m.offsetLimitAngle()));
    ASSERT_EQ(seam.applyAsStep(m, Tqn::LibraryId {}), SeamCalculator::ApplyResult::Done);

    EXPECT_EQ(MsrTest::elemCount(m, 0, 2), 0);
    ASSERT_EQ(MsrTest::elemCount(m, 0, 3), 1);
    const Ulv::Elem& kept = MsrTest::elemAt(m, 0, 3, 0);
    EXPECT_TRUE(kept.isArc());
    const double h = std::sqrt(20.0 * 20.0 - 5.0 * 5.0);
    EXPECT_NEAR(kept.getStartPnt().x, 105.0, 1e-6);
    EXPECT_NEAR(kept.getStartPnt().y, 50.0 - h, 1e-6);
    EXPECT_NEAR(kept.getEndPnt().x, 105.0, 1e-6);
    EXPECT_NEAR(kept.getEndPnt().y, 50.0 + h, 1e-6);
    ASSERT_EQ(MsrTest::elemCount(m, 0, 4), 1);
    EXPECT_NEAR(MsrTest::elemAt(m, 0, 4, 0).getStartPnt().x, 150.0, 1e-9);
    EXPECT_NEAR(MsrTest::elemAt(m, 0, 4, 0).getEndPnt().x, 180.0, 1e-9);
    // The right edge gained a vertex at each crossing: the arc's two and the sink's two.
    EXPECT_EQ(MsrTest::elemCount(m, 0, 6), 5);
}

TEST(SeamCalculator, ALayerInAnotherPlaneIsLeftAlone)
{
    // The sink's layer stands upright: its contour has the countertop's numbers but another plane.
    const Ulv::Trf3 upright(1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0);
    Kitchen k;
    TqnSD::MsrLayer& other = MsrTest::addPlanLayer(*k.model, upright);
    MsrTest::addDrawnPoly(*k.model, other, lines({ { 80, 40 }, { 120, 40 }, { 120, 60 }, { 80, 60 }, { 80, 40 } }));
    SeamCalculator seam(pointToPoint);
    ASSERT_TRUE(k.computeSeam(seam));
    ASSERT_TRUE(seam.setOffset(SeamDirectionMiddle, 10.0, k.model->offsetLimitAngle()));
    ASSERT_EQ(seam.applyAsStep(*k.model, Tqn::LibraryId {}), SeamCalculator::ApplyResult::Done);
    EXPECT_EQ(MsrTest::elemCount(*k.model, 1, 0), 4);
    EXPECT_EQ(MsrTest::elemCount(*k.model, 0, 1), 6);
}

TEST(SeamCalculator, NoSeamLineWhenTheBuilderGivesNothing)
{
    Kitchen k;
    SeamCalculator seam([](Ulv::ElemList&, const MsrPickContResult&, const MsrPickContResult&) {});
    EXPECT_FALSE(k.computeSeam(seam));
    EXPECT_FALSE(seam.hasSeamLine());
    EXPECT_EQ(seam.apply(*k.model, Tqn::LibraryId {}), SeamCalculator::ApplyResult::NoSeam);
}

TEST(SeamCalculator, AnEdgeThatFindsNoCrossingFailsTheWholeOffset)
{
    Kitchen k;
    SeamCalculator seam(pointToPoint);
    ASSERT_TRUE(k.computeSeam(seam));
    ASSERT_TRUE(seam.setOffset(SeamDirectionMiddle, 10.0, k.model->offsetLimitAngle()));
    ASSERT_EQ(seam.offsetEdges().size(), 2u);
    // 250 mm to each side lies beyond both ends of the countertop's long sides.
    EXPECT_FALSE(seam.setOffset(SeamDirectionMiddle, 500.0, k.model->offsetLimitAngle()));
    EXPECT_TRUE(seam.offsetEdges().empty());
    EXPECT_TRUE(seam.setOffset(SeamDirectionNone, 0.0, k.model->offsetLimitAngle()));
}

TEST(SeamCalculator, AnEdgeEndThatMustMoveMoreThanHalfTheSeamFails)
{
    // The bottom drops away left of the seam: the left edge would have to run 80 mm further down
    // to meet it, more than half of the 100 mm seam.
    auto m = MsrTest::newFieldModel();
    TqnSD::MsrLayer& top = MsrTest::addPlanLayer(*m);
    MsrTest::addDrawnPoly(*m, top,
        lines({ { 0, -80 }, { 99, -80 }, { 99, 0 }, { 100, 0 }, { 200, 0 }, { 200, 100 }, { 100, 100 }, { 0, 100 },
            { 0, -80 } }));
    MsrTest::settle(*m);
    SeamCalculator seam(pointToPoint);
    ASSERT_TRUE(seam.computeLine(MsrTest::pickAt(*m, 99.9, 0), MsrTest::pickAt(*m, 110, 100)));
    EXPECT_TRUE(seam.setOffset(SeamDirectionRight, 10.0, m->offsetLimitAngle()));
    EXPECT_FALSE(seam.setOffset(SeamDirectionLeft, 10.0, m->offsetLimitAngle()));
}

TEST(SeamCalculator, AnEdgeShortOfItsContourIsExtendedAlongItsEnd)
{
    // The top rises to y = 120 left of the seam: the left edge grows by a straight piece.
    auto m = MsrTest::newFieldModel();
    TqnSD::MsrLayer& top = MsrTest::addPlanLayer(*m);
    MsrTest::addDrawnPoly(*m, top,
        lines({ { 0, 0 }, { 100, 0 }, { 200, 0 }, { 200, 100 }, { 100, 100 }, { 99, 120 }, { 0, 120 }, { 0, 0 } }));
    MsrTest::settle(*m);
    SeamCalculator seam(pointToPoint);
    ASSERT_TRUE(seam.computeLine(MsrTest::pickAt(*m, 90, 0), MsrTest::pickAt(*m, 110, 100)));
    ASSERT_TRUE(seam.setOffset(SeamDirectionLeft, 10.0, m->offsetLimitAngle()));
    ASSERT_EQ(seam.offsetEdges().size(), 1u);
    auto& edge = const_cast<Ulv::Contour&>(seam.offsetEdges()[0]);
    EXPECT_NEAR(edge.startPoint().x, 90.0, 1e-6);
    EXPECT_NEAR(edge.startPoint().y, 0.0, 1e-6);
    auto last = edge.begin();
    last.last();
    EXPECT_NEAR((*last)->getEndPnt().x, 90.0, 1e-6);
    EXPECT_NEAR((*last)->getEndPnt().y, 120.0, 1e-6);
    EXPECT_NEAR(edge.startStation(), 0.0, 1e-9);
}

TEST(SeamCalculator, AnEdgeEndingInAnArcIsExtendedByAStraightLineBeyondIt)
{
    // A seam that bows to the right; its left edge is a smaller arc that stops short of both
    // long sides.
    Kitchen k;
    SeamCalculator seam([](Ulv::ElemList& out, const MsrPickContResult&, const MsrPickContResult&) {
        out.append(
            std::make_unique<Ulv::Elem_Arc>(Ulv::Vec3(100, 0, 0), Ulv::Vec3(100, 100, 0), Ulv::Vec2(50, 50), true));
    });
    ASSERT_TRUE(k.computeSeam(seam));
    ASSERT_TRUE(seam.setOffset(SeamDirectionLeft, 10.0, k.model->offsetLimitAngle()));
    ASSERT_EQ(seam.offsetEdges().size(), 1u);
    auto& edge = const_cast<Ulv::Contour&>(seam.offsetEdges()[0]);
    ASSERT_EQ(edge.elementCount(), 3);
    auto it = edge.begin();
    EXPECT_TRUE((*it)->isLine());
    EXPECT_NEAR((*it)->getStartPnt().y, 0.0, 1e-6);
    it.next();
    EXPECT_TRUE((*it)->isArc());
    EXPECT_NEAR((*it)->getStartPnt().distance(Ulv::Vec3(50, 50, 0)), std::hypot(50.0, 50.0) - 10.0, 1e-6);
    it.next();
    EXPECT_TRUE((*it)->isLine());
    EXPECT_NEAR((*it)->getEndPnt().y, 100.0, 1e-6);
    // The straight pieces go on along the arc's ends, at 45 degrees.
    EXPECT_NEAR((*it)->getEndPnt().x - (*it)->getStartPnt().x, -((*it)->getEndPnt().y - (*it)->getStartPnt().y), 1e-6);
    EXPECT_NEAR(edge.startStation(), 0.0, 1e-9);
}

TEST(SeamCalculator, APanicInTheMiddleIsRevertedAndARetryWritesWhatAnUndisturbedRunWrites)
{
    Kitchen undisturbed;
    SeamCalculator clean(pointToPoint);
    ASSERT_TRUE(undisturbed.computeSeam(clean));
    ASSERT_TRUE(clean.setOffset(SeamDirectionMiddle, 10.0, undisturbed.model->offsetLimitAngle()));
    ASSERT_EQ(clean.applyAsStep(*undisturbed.model, Tqn::LibraryId {}), SeamCalculator::ApplyResult::Done);

    Kitchen k;
    MsrDataModel& m = *k.model;
    const QByteArray before = MsrTest::bytesOf(m);
    SeamCalculator seam(pointToPoint);
    ASSERT_TRUE(k.computeSeam(seam));
    ASSERT_TRUE(seam.setOffset(SeamDirectionMiddle, 10.0, m.offsetLimitAngle()));
    int visits = 0;
    // The first contour is cut already when the kernel gives up on the second.
    seam.setFaultHookForTests([&visits] {
        if (++visits == 2)
            Ulv::contPanic(777);
    });
    EXPECT_THROW((void)seam.applyAsStep(m, Tqn::LibraryId {}), Ulv::IllegalStateException);
    EXPECT_EQ(MsrTest::bytesOf(m), before);
    EXPECT_EQ(m.undoStack().count(), 0);
    EXPECT_EQ(m.undoStack().pending(), nullptr);
    // The record kept its edges as they were, without the vertices of the broken run.
    ASSERT_EQ(seam.offsetEdges().size(), 2u);
    EXPECT_EQ(seam.offsetEdges()[0].elementCount(), 1);

    seam.setFaultHookForTests(nullptr);
    ASSERT_EQ(seam.applyAsStep(m, Tqn::LibraryId {}), SeamCalculator::ApplyResult::Done);
    EXPECT_EQ(MsrTest::bytesOf(m), MsrTest::bytesOf(*undisturbed.model));
    EXPECT_EQ(seam.offsetEdges()[0].elementCount(), 3);
}

TEST(SeamCalculator, TheSameProfileIdTwiceAddsToTheProfileTheFirstSeamMade)
{
    Kitchen k;
    MsrDataModel& m = *k.model;
    Tqn::Profile shape;
    shape.id.library.fill(7);
    shape.id.item = 42;
    shape.name = "Bullnose";
    auto* existing = new TqnSD::MsrCtProfile(&m.getCtProfileList(), &shape);
    m.getCtProfileList().append(existing);
    MsrTest::settle(m);

    SeamCalculator seam(pointToPoint);
    ASSERT_TRUE(k.computeSeam(seam));
    ASSERT_TRUE(seam.setOffset(SeamDirectionNone, 0.0, m.offsetLimitAngle()));
    ASSERT_EQ(seam.applyAsStep(m, shape.id), SeamCalculator::ApplyResult::Done);
    ASSERT_EQ(m.getCtProfileList().count(), 1);
    // The seam line with its two vertices at the sink.
    EXPECT_EQ(m.getCtProfileList().get(0).elementCount(), 3);
    EXPECT_EQ(m.getCtProfileList().get(0).element(0).layerIdx(), 0);
    EXPECT_EQ(m.getCtProfileList().get(0).element(0).polyIdx(), 2);
}

// The seam fuzz target starts from the countertop of these tests (TQN_UPDATE_GOLDEN=1 writes it).
TEST(SeamFuzzSeed, TheCountertopSeedIsTheFixture)
{
    Kitchen k;
    const QByteArray bytes = MsrTest::bytesOf(*k.model);
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_TRUE(TqnTest::matchesGolden(bytes.toStdString(),
        TqnTest::sourceRoot() / "field" / "drawing" / "fuzz" / "corpus" / "seam" / "countertop-with-sink.tqn8"));
}

TEST(ConnectedChain, FollowsTheOutlineForwardThenBackwardAndStopsWhereItCloses)
{
    Kitchen k;
    const MsrPickContResult pick = MsrTest::pickAt(*k.model, 90, 0);
    const std::vector<ChainEntry> closed
        = collectConnectedChain(*k.model, pick.layerIndex(), pick.polyIndex(), pick.element());
    ASSERT_EQ(closed.size(), 6u);
    EXPECT_EQ(closed[0].element, pick.element());
    EXPECT_EQ(closed[1].element, &MsrTest::elemAt(*k.model, 0, 0, 1));
    for (const ChainEntry& e : closed)
        EXPECT_FALSE(e.reversed);

    // An open run, one element drawn the other way, picked in the middle.
    auto m = MsrTest::newFieldModel();
    TqnSD::MsrLayer& layer = MsrTest::addPlanLayer(*m);
    MsrTest::addDrawnPoly(*m, layer, lines({ { 0, 0 }, { 10, 0 }, { 20, 0 } }));
    MsrTest::addDrawnPoly(*m, layer, lines({ { 30, 0 }, { 20, 0 } }));
    MsrTest::settle(*m);
    const MsrPickContResult middle = MsrTest::pickAt(*m, 15, 0);
    const std::vector<ChainEntry> open
        = collectConnectedChain(*m, middle.layerIndex(), middle.polyIndex(), middle.element());
    // The element found backward stands in front of the picked one.
    ASSERT_EQ(open.size(), 3u);
    EXPECT_EQ(open[0].element, &MsrTest::elemAt(*m, 0, 0, 0));
    EXPECT_FALSE(open[0].reversed);
    EXPECT_EQ(open[1].element, middle.element());
    EXPECT_EQ(open[2].poly, 1);
    EXPECT_TRUE(open[2].reversed);
}

// The drawing view as the preview sees it: twice the plane's millimetres, y down, and the
// contours drawn as straight chords.
class RecordingView : public SeamView {
public:
    Ulv::Trf3 layerToScreen(const Ulv::Trf3&) const override { return Ulv::Trf3(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0); }
    void drawContour(QPainter& painter, const Ulv::Contour& contour, const Ulv::Trf3& t) const override
    {
        drawn.push_back({ painter.pen().color(), painter.pen().widthF() });
        auto& c = const_cast<Ulv::Contour&>(contour);
        for (auto it = c.begin(); !it.atEnd(); it.next()) {
            Ulv::Vec3 a = (*it)->getStartPnt();
            Ulv::Vec3 b = (*it)->getEndPnt();
            t.apply(a);
            t.apply(b);
            painter.drawLine(QPointF(a.x, a.y), QPointF(b.x, b.y));
        }
    }
    mutable std::vector<std::pair<QColor, double>> drawn;
};

TEST(SeamCalculator, ThePreviewDrawsTheEdgesInRedAndArrowsTowardsTheGap)
{
    Kitchen k;
    SeamCalculator seam(pointToPoint);
    ASSERT_TRUE(k.computeSeam(seam));
    ASSERT_TRUE(seam.setOffset(SeamDirectionMiddle, 10.0, k.model->offsetLimitAngle()));
    QImage image(420, 220, QImage::Format_ARGB32);
    image.fill(Qt::white);
    RecordingView view;
    {
        QPainter p(&image);
        seam.paint(p, view, Ulv::Trf3());
    }
    // Two edges, not the seam line between them.
    ASSERT_EQ(view.drawn.size(), 2u);
    for (const auto& [colour, width] : view.drawn) {
        EXPECT_EQ(colour, QColor(Qt::red));
        EXPECT_DOUBLE_EQ(width, 3.0);
    }
    // Arrows 25 pixels long from the seam's middle (200, 100) to both sides.
    EXPECT_EQ(image.pixelColor(180, 100), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(220, 100), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(230, 100), QColor(Qt::white));

    view.drawn.clear();
    ASSERT_TRUE(seam.setOffset(SeamDirectionNone, 0.0, k.model->offsetLimitAngle()));
    QImage plain(420, 220, QImage::Format_ARGB32);
    plain.fill(Qt::white);
    {
        QPainter p(&plain);
        seam.paint(p, view, Ulv::Trf3());
    }
    EXPECT_EQ(view.drawn.size(), 1u);
    EXPECT_EQ(plain.pixelColor(180, 100), QColor(Qt::white));
}

} // namespace seam_calculator_test
} // namespace
