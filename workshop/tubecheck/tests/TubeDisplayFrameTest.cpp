// The tube view: points from the pieces' ends, the fitted view and its limits, picks at the
// projected points, labels of the ordered selection, zoom under the cursor, pan and rotation
// drags, and what the painting puts where.
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QWheelEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <cmath>
#include <numbers>
#include <random>
#include <string>

#include "workshop/tubecheck/TubeDisplayFrame.h"

namespace {
namespace display_frame_test {

using TubeCheck::TubeArc;
using TubeCheck::TubeDisplayFrame;
constexpr double pi = std::numbers::pi;

Ulv::Vec3 p3(double x, double y, double z = 0.0)
{
    return Ulv::Vec3(x, y, z);
}

double scaleOf(const Ulv::Trf3& t)
{
    return std::sqrt(t.m[0][0] * t.m[0][0] + t.m[0][1] * t.m[0][1] + t.m[0][2] * t.m[0][2]);
}

// A frame of 200 x 200 pixels without border: one view unit is 200 pixels.
struct Frame {
    TubeDisplayFrame frame;

    Frame()
    {
        frame.setFrameShape(QFrame::NoFrame);
        frame.resize(200, 200);
    }

    // An L of two lines: (0,0)-(10,0)-(10,10).
    void addL()
    {
        frame.addLine(p3(0, 0), p3(10, 0));
        frame.addLine(p3(10, 0), p3(10, 10));
        frame.rebuild();
    }

    void click(const Ulv::Vec3& world, QPointF shift = {})
    {
        QTest::mouseClick(&frame, Qt::LeftButton, Qt::NoModifier, (frame.pixelOf(world) + shift).toPoint());
    }
};

TEST(TubeDisplayFrame, SharedEndsGiveOnePointAndTheViewFitsTheBox)
{
    Frame f;
    f.frame.addLine(p3(0, 0), p3(10, 0));
    f.frame.addLine(p3(10.0, 0.02), p3(10, 10));
    f.frame.rebuild();
    ASSERT_EQ(f.frame.points().size(), 3u);
    EXPECT_DOUBLE_EQ(f.frame.boundsMaximum().y, 10.0);
    const Ulv::Trf3 v = f.frame.viewTransform();
    EXPECT_NEAR(scaleOf(v), 0.098, 1e-15);
    // The box's centre lands at 0.49 of the view: pixel 98 of 200.
    const QPointF centre = f.frame.pixelOf(p3(5, 5));
    EXPECT_NEAR(centre.x(), 98.0, 1e-9);
    EXPECT_NEAR(centre.y(), 98.0, 1e-9);
}

// The plain rule of merging ends: a point joins the list when no earlier one lies nearer than the
// same-point distance.
std::vector<Ulv::Vec3> plainRule(const std::vector<Ulv::Vec3>& ends)
{
    std::vector<Ulv::Vec3> points;
    for (const Ulv::Vec3& e : ends) {
        bool near = false;
        for (const Ulv::Vec3& q : points)
            near = near || q.squaredDistance(e) < 0.001;
        if (!near)
            points.push_back(e);
    }
    return points;
}

// The merged points are those of the plain rule, on ends packed around that distance in every
// direction.
TEST(TubeDisplayFrame, MergesEndsAsThePlainRuleDoes)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> around(-0.2, 0.2);
    std::uniform_int_distribution<int> cluster(0, 40);
    std::vector<Ulv::Vec3> ends;
    for (int i = 0; i < 3000; ++i) {
        const int c = cluster(random);
        ends.push_back(p3(c * 7.3 + around(random), -c * 0.031 + around(random), c % 3 - 1.0 + around(random)));
    }
    const std::vector<Ulv::Vec3> expected = plainRule(ends);
    TubeDisplayFrame frame;
    for (size_t i = 0; i + 1 < ends.size(); i += 2)
        frame.addLine(ends[i], ends[i + 1]);
    frame.rebuild();
    ASSERT_EQ(frame.points().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_LT(frame.points()[i].squaredDistance(expected[i]), 1e-30) << i;
}

// Lines and arcs mixed: the points are those of the plain rule over the pieces' ends in the
// order the pieces were added, far-away ends (which share the outermost cells) included.
TEST(TubeDisplayFrame, MergesTheEndsOfLinesAndArcsInTheOrderAdded)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> around(-0.05, 0.05);
    std::uniform_int_distribution<int> cluster(0, 60);
    const auto end = [&] {
        const int c = cluster(random);
        if (c == 0)
            return p3(3e17 + around(random), -2e16, 1e15);
        return p3(c * 0.9 + around(random), (c % 5) * 0.26 + around(random), -c * 0.5 + around(random));
    };
    TubeDisplayFrame frame;
    std::vector<Ulv::Vec3> ends;
    for (int i = 0; i < 1500; ++i) {
        const Ulv::Vec3 a = end();
        if (i % 3 == 1) {
            const Ulv::Vec3 centre = a + p3(0.1, 0.0);
            const TubeArc arc { a, centre, p3(0, 0, 1), pi / 2 };
            frame.addArc(arc);
            ends.push_back(a);
            ends.push_back(arc.endPoint());
        }
        else {
            const Ulv::Vec3 b = end();
            frame.addLine(a, b);
            ends.push_back(a);
            ends.push_back(b);
        }
    }
    const std::vector<Ulv::Vec3> expected = plainRule(ends);
    frame.rebuild();
    ASSERT_EQ(frame.points().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_LT(frame.points()[i].squaredDistance(expected[i]), 1e-30) << i;
    // A second rebuild gives the same points.
    frame.rebuild();
    EXPECT_EQ(frame.points().size(), expected.size());
}

TEST(TubeDisplayFrame, ArcEndsArePointsAndItsCentreIsNot)
{
    Frame f;
    TubeArc arc { p3(10, 0), p3(0, 0), p3(0, 0, 1), pi / 2 };
    const Ulv::Vec3 end = arc.endPoint();
    EXPECT_NEAR(end.x, 0.0, 1e-12);
    EXPECT_NEAR(end.y, 10.0, 1e-12);
    // Turning the other way is the axis's business, never the sweep's.
    TubeArc back { p3(10, 0), p3(0, 0), p3(0, 0, -1), pi / 2 };
    EXPECT_NEAR(back.endPoint().y, -10.0, 1e-12);
    f.frame.addArc(arc);
    f.frame.rebuild();
    ASSERT_EQ(f.frame.points().size(), 2u);
    EXPECT_NEAR(f.frame.points()[1].y, 10.0, 1e-12);
}

struct ViewRow {
    const char* name;
    std::vector<std::pair<Ulv::Vec3, Ulv::Vec3>> lines;
    double scale;
};

class FrameViewTest : public ::testing::TestWithParam<ViewRow> { };

// The fitted view is finite and its scale within its limits whatever the box.
TEST_P(FrameViewTest, FitsADefinedView)
{
    Frame f;
    for (const auto& [a, b] : GetParam().lines)
        f.frame.addLine(a, b);
    f.frame.rebuild();
    const Ulv::Trf3 v = f.frame.viewTransform();
    for (const auto& row : v.m) {
        for (double x : row)
            EXPECT_TRUE(std::isfinite(x));
    }
    EXPECT_NEAR(scaleOf(v), GetParam().scale, 1e-12 * GetParam().scale);
    const QImage image = f.frame.grab().toImage();
    EXPECT_FALSE(image.isNull());
}

INSTANTIATE_TEST_SUITE_P(Rows, FrameViewTest,
    ::testing::Values(ViewRow { "NoGeometryKeepsTheIdentity", {}, 1.0 },
        ViewRow { "OnePointAtTheLargestScale", { { p3(3, 4, 5), p3(3, 4, 5) } }, 1.0 },
        ViewRow { "TinyBoxStopsAtTheLargestScale", { { p3(0, 0), p3(0.01, 0) } }, 1.0 },
        ViewRow { "HugeBoxStopsAtTheSmallestScale", { { p3(0, 0), p3(1e9, 0) } }, 1e-6 },
        ViewRow { "DeepBoxFitsItsDepth", { { p3(0, 0, 0), p3(1, 1, 98) } }, 0.01 }),
    [](const ::testing::TestParamInfo<ViewRow>& row) { return std::string(row.param.name); });

TEST(TubeDisplayFrame, EmptyFramePaintsOnlyWhite)
{
    Frame f;
    f.frame.rebuild();
    const QImage image = f.frame.grab().toImage();
    for (int y = 0; y < image.height(); y += 7) {
        for (int x = 0; x < image.width(); x += 7)
            ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
    }
}

TEST(TubeDisplayFrame, ClicksToggleTheNearestPointAndDragsSelectNothing)
{
    Frame f;
    f.addL();
    f.click(p3(10, 0), { 6, 4 });
    ASSERT_EQ(f.frame.selectionOrder(), (std::vector<int32_t> { 1 }));
    f.click(p3(0, 0), { 3, 3 });
    f.click(p3(10, 10));
    EXPECT_EQ(f.frame.selectionOrder(), (std::vector<int32_t> { 1, 0, 2 }));
    // Clicking a selected point again deselects it and closes the gap. (QTest takes the
    // widget's origin for its centre, so the clicks keep off it.)
    f.click(p3(0, 0), { 1, 1 });
    EXPECT_EQ(f.frame.selectionOrder(), (std::vector<int32_t> { 1, 2 }));
    // Beyond the pick distance nothing is hit.
    f.click(p3(5, 5));
    EXPECT_EQ(f.frame.selectionOrder().size(), 2u);
    // A press that moves beyond the drag threshold before the release picks nothing.
    const QPoint at = f.frame.pixelOf(p3(0, 0)).toPoint() + QPoint(2, 2);
    QTest::mousePress(&f.frame, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseMove(&f.frame, at + QPoint(QApplication::startDragDistance() + 1, 0));
    QTest::mouseRelease(&f.frame, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(f.frame.selectionOrder().size(), 2u);
    EXPECT_EQ(f.frame.selectedPoints().size(), 2u);
}

TEST(TubeDisplayFrame, SelectPointAllReverseAndClear)
{
    Frame f;
    f.addL();
    EXPECT_TRUE(f.frame.selectPoint(p3(10, 10.0005)));
    EXPECT_FALSE(f.frame.selectPoint(p3(10, 10)));
    EXPECT_FALSE(f.frame.selectPoint(p3(3, 3)));
    f.frame.selectAll();
    EXPECT_EQ(f.frame.selectionOrder(), (std::vector<int32_t> { 0, 1, 2 }));
    f.frame.setOrderedSelection(true);
    f.frame.reverseSelection();
    ASSERT_EQ(f.frame.selectedPoints().size(), 3u);
    EXPECT_NEAR(f.frame.selectedPoints()[0].y, 10.0, 1e-12);
    f.frame.clearSelection();
    EXPECT_TRUE(f.frame.selectedPoints().empty());
    // A rebuild refits and forgets the selection.
    f.frame.selectAll();
    f.frame.rebuild();
    EXPECT_TRUE(f.frame.selectionOrder().empty());
}

struct LabelRow {
    const char* name;
    bool pairs;
    int count;
    QStringList labels;
};

class FrameLabelTest : public ::testing::TestWithParam<LabelRow> { };

TEST_P(FrameLabelTest, LabelsTheOrderedSelection)
{
    Frame f;
    f.frame.addLine(p3(0, 0), p3(10, 0));
    f.frame.addLine(p3(10, 0), p3(10, 10));
    f.frame.addLine(p3(10, 10), p3(20, 10));
    f.frame.rebuild();
    f.frame.setOrderedSelection(true);
    f.frame.setPairLabels(GetParam().pairs);
    for (int i = 0; i < GetParam().count; ++i)
        f.frame.selectPoint(f.frame.points()[static_cast<size_t>(i)]);
    EXPECT_EQ(f.frame.selectionLabels(), GetParam().labels);
}

INSTANTIATE_TEST_SUITE_P(Rows, FrameLabelTest,
    ::testing::Values(LabelRow { "PairsOfFour", true, 4, { "1a", "1b", "2a", "2b" } },
        LabelRow { "ChainOfThree", false, 3, { "1a", "1b=2a", "2b" } },
        LabelRow { "ChainOfFour", false, 4, { "1a", "1b=2a", "2b=3a", "3b" } },
        LabelRow { "ChainOfOne", false, 1, { "1a" } }),
    [](const ::testing::TestParamInfo<LabelRow>& row) { return std::string(row.param.name); });

bool isRed(const QColor& c)
{
    return c.red() > 200 && c.green() < 120 && c.blue() < 120;
}

bool anyRedNear(const QImage& image, QPoint at, int reach)
{
    for (int y = at.y() - reach; y <= at.y() + reach; ++y) {
        for (int x = at.x() - reach; x <= at.x() + reach; ++x) {
            if (image.rect().contains(x, y) && isRed(image.pixelColor(x, y)))
                return true;
        }
    }
    return false;
}

TEST(TubeDisplayFrame, PaintsMarksCirclesAndLabelsAtTheProjectedPoints)
{
    Frame f;
    f.frame.addLine(p3(2, 2), p3(10, 2));
    f.frame.addLine(p3(10, 2), p3(10, 10));
    f.frame.rebuild();
    f.frame.selectPoint(p3(10, 10));
    QImage image = f.frame.grab().toImage();
    const QPoint corner = f.frame.pixelOf(p3(10, 10)).toPoint();
    const QPoint other = f.frame.pixelOf(p3(10, 2)).toPoint();
    ASSERT_EQ(corner, QPoint(196, 196));
    EXPECT_EQ(image.pixelColor(corner), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(other), QColor(Qt::black));
    // The selected point has its circle 5 pixels out; the other point none.
    EXPECT_TRUE(anyRedNear(image, corner + QPoint(-5, 0), 1));
    EXPECT_FALSE(anyRedNear(image, other + QPoint(-5, 0), 2));
    // With ordered selection the circle gives way to a label up and to the left.
    f.frame.setOrderedSelection(true);
    image = f.frame.grab().toImage();
    EXPECT_FALSE(anyRedNear(image, corner + QPoint(-5, 0), 1));
    bool label = false;
    for (int dx = -15; dx < 0 && !label; ++dx)
        label = anyRedNear(image, corner + QPoint(dx, -9), 4);
    EXPECT_TRUE(label);
}

TEST(TubeDisplayFrame, WheelZoomKeepsThePointUnderTheCursor)
{
    Frame f;
    f.addL();
    const double before = scaleOf(f.frame.viewTransform());
    const QPointF at(150.0, 40.0);
    const Ulv::Vec3 under = f.frame.worldAt(at);
    QWheelEvent wheel(
        at, f.frame.mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&f.frame, &wheel);
    EXPECT_NEAR(scaleOf(f.frame.viewTransform()), before * std::pow(1.01, 24), 1e-12);
    const Ulv::Vec3 still = f.frame.worldAt(at);
    EXPECT_NEAR(still.x, under.x, 1e-9);
    EXPECT_NEAR(still.y, under.y, 1e-9);
    // The painted corner moves away from the cursor by the zoom factor.
    const QPointF corner = f.frame.pixelOf(p3(10, 0));
    EXPECT_NEAR(corner.x() - at.x(), (196.0 - at.x()) * std::pow(1.01, 24), 1e-6);
    // Deltas under 5 do nothing; no wheel leaves the scale's range.
    QWheelEvent small(
        at, f.frame.mapToGlobal(at), QPoint(), QPoint(0, 4), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    const double now = scaleOf(f.frame.viewTransform());
    QApplication::sendEvent(&f.frame, &small);
    EXPECT_DOUBLE_EQ(scaleOf(f.frame.viewTransform()), now);
    for (int i = 0; i < 40; ++i) {
        QWheelEvent in(at, f.frame.mapToGlobal(at), QPoint(), QPoint(0, 1200), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QApplication::sendEvent(&f.frame, &in);
    }
    EXPECT_NEAR(scaleOf(f.frame.viewTransform()), 1.0, 1e-12);
    for (int i = 0; i < 80; ++i) {
        QWheelEvent out(at, f.frame.mapToGlobal(at), QPoint(), QPoint(0, -1200), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QApplication::sendEvent(&f.frame, &out);
    }
    EXPECT_NEAR(scaleOf(f.frame.viewTransform()), 1e-6, 1e-18);
}

TEST(TubeDisplayFrame, PanAndRotateDragsFollowThePointer)
{
    Frame f;
    f.addL();
    const QPointF corner = f.frame.pixelOf(p3(10, 0));
    f.frame.setMode(TubeDisplayFrame::PanMode);
    QTest::mousePress(&f.frame, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QTest::mouseMove(&f.frame, QPoint(80, 40));
    QTest::mouseRelease(&f.frame, Qt::LeftButton, Qt::NoModifier, QPoint(80, 40));
    const QPointF panned = f.frame.pixelOf(p3(10, 0));
    EXPECT_NEAR(panned.x() - corner.x(), 30.0, 1e-9);
    EXPECT_NEAR(panned.y() - corner.y(), -10.0, 1e-9);

    f.frame.rebuild();
    f.frame.setMode(TubeDisplayFrame::RotateMode);
    // Across the whole width: half a turn about the view's y through the box's centre.
    QTest::mousePress(&f.frame, Qt::LeftButton, Qt::NoModifier, QPoint(0, 100));
    QTest::mouseMove(&f.frame, QPoint(200, 100));
    QTest::mouseRelease(&f.frame, Qt::LeftButton, Qt::NoModifier, QPoint(200, 100));
    const QPointF turned = f.frame.pixelOf(p3(10, 0));
    EXPECT_NEAR(turned.x(), 0.0, 1e-9);
    EXPECT_NEAR(turned.y(), 0.0, 1e-9);
    EXPECT_EQ(f.frame.selectionOrder().size(), 0u);
}

TEST(TubeDisplayFrame, TakesNoGeometryBeyondItsLimit)
{
    TubeDisplayFrame frame;
    frame.setGeometryLimit(3);
    EXPECT_TRUE(frame.addLine(p3(0, 0), p3(1, 0)));
    EXPECT_TRUE(frame.addArc(TubeArc { p3(1, 0), p3(1, 1), p3(0, 0, 1), 1.0 }));
    EXPECT_TRUE(frame.addLine(p3(2, 0), p3(3, 0)));
    EXPECT_FALSE(frame.addLine(p3(3, 0), p3(4, 0)));
    EXPECT_FALSE(frame.addArc(TubeArc {}));
    EXPECT_EQ(frame.geometryCount(), 3u);
    frame.setGeometryLimit(TubeDisplayFrame::kMaxGeometry + 5);
    frame.clearGeometry();
    for (size_t i = 0; i < TubeDisplayFrame::kMaxGeometry; ++i)
        frame.addLine(p3(0, 0), p3(1, 0));
    EXPECT_FALSE(frame.addLine(p3(0, 0), p3(1, 0)));
}

} // namespace display_frame_test
} // namespace
