/*
 * Drives a Shapes2DWidget through direct calls and simulated mouse and wheel input, then checks
 * its transform, its signals, its painted pixels and what it asked of its state. The fixture
 * installs a RecordingState with a fixed content box and zoom limit, so expected scales can be
 * worked out by hand from a drawing area of known size. Tests that depend on a scale therefore
 * call install, showWithArea and zoomToFit before the action they check. autoGridStep, the Ruler's
 * ticks and the wheel filter are tested without a view.
 */
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QWheelEvent>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QScrollBar>

#include <cmath>

#include "WorkshopWidgetsTestSupport.h"
#include "testsupport/TestSupport.h"
#include "workshop/widgets/Shapes2DWidget.h"
#include "workshop/widgets/ViewTestDriver.h"

using namespace Tqn;
using namespace TqnWorkshopTest;

namespace {
namespace shapes2_d_widget_test {

struct Fixture : ::testing::Test {
    void SetUp() override { useUnitSystem(0); }
    // Must be declared before view: members are destroyed in reverse order, and the state held by
    // the view still writes to this log from its destructor.
    StateLog log;
    Shapes2DWidget view;
    // limit is what the state returns from zoomLimit. It sets the minimum scale as well as how far
    // the content can be scrolled.
    void install(BoundingBox2D content, double limit = 2.0)
    {
        view.setState(std::make_unique<RecordingState>(&view, log, content, limit));
    }
};

using Shapes2DView = Fixture;

TEST_F(Shapes2DView, NewViewWithoutContentShowsTenthOfAPixelPerMillimetreAndIgnoresTheWheel)
{
    view.resize(400, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // The transform is polled while events are processed, because showing the window does not
    // promise that it has settled yet.
    ASSERT_TRUE(TqnTest::waitUntil([&] {
        QCoreApplication::processEvents();
        return std::fabs(view.transform().m00 - 0.1) < 1e-12;
    }));
    const Transformation2D t = view.transform();
    // The negative fifth entry turns the y axis over: model y grows upwards while widget y grows
    // downwards.
    EXPECT_TRUE(t.fuzzyEquals({ 0.1, 0, 0, 0, -0.1, 0 }, 1e-12));
    ViewTestDriver driver(view);
    driver.wheelAt({ 200, 150 }, 120);
    EXPECT_TRUE(view.transform().fuzzyEquals(t, 1e-12));
}

TEST_F(Shapes2DView, FitCentresContentTwentyPixelsFromEachEdgeAndReportsTheLimits)
{
    install({ 0, 0, 1000, 500 });
    showWithArea(view, 1040, 540);
    ASSERT_EQ(view.drawingArea().width(), 1040);
    ASSERT_EQ(view.drawingArea().height(), 540);
    QSignalSpy spy(&view, &Shapes2DWidget::zoomChanged);
    view.zoomToFit();
    // The signal carries scale, minimum and maximum. With 20 pixels kept free on each side, 1000 x
    // 500 pixels remain for 1000 x 500 units, so the scale is 1. The minimum lets content grown by
    // the limit 2 fill the whole area: min(1040 / 2000, 540 / 1000) = 0.52.
    ASSERT_EQ(spy.size(), 1);
    TQN_EXPECT_NEAR(spy[0][0].toDouble(), 1.0, 1e-12);
    TQN_EXPECT_NEAR(spy[0][1].toDouble(), 0.52, 1e-12);
    TQN_EXPECT_NEAR(spy[0][2].toDouble(), 1000.0, 0.0);
    const QRect a = view.drawingArea();
    const QPointF lowerLeft = view.toWidget({ 0, 0 });
    const QPointF upperRight = view.toWidget({ 1000, 500 });
    TQN_EXPECT_NEAR(lowerLeft.x() - a.left(), 20.0, 0.5);
    // QRect::right() and bottom() are left + width - 1 and top + height - 1, so these two margins
    // need a tolerance of a full pixel.
    TQN_EXPECT_NEAR(a.right() - upperRight.x(), 20.0, 1.0);
    TQN_EXPECT_NEAR(upperRight.y() - a.top(), 20.0, 0.5);
    TQN_EXPECT_NEAR(a.bottom() - lowerLeft.y(), 20.0, 1.0);
}

TEST_F(Shapes2DView, TinyContentFitsAtTheMaximumScale)
{
    install({ 0, 0, 0.5, 0.5 });
    showWithArea(view, 1040, 540);
    view.zoomToFit();
    // The width would allow 1000 / 0.5 = 2000, but the height allows 500 / 0.5 = 1000, which is
    // also the maximum scale.
    TQN_EXPECT_NEAR(view.scale(), 1000.0, 0.0);
}

TEST_F(Shapes2DView, ZoomStopsAtTheLimitsAndStillReportsAtTheTop)
{
    install({ 0, 0, 1000, 500 });
    showWithArea(view, 1040, 540);
    view.zoomToFit();
    for (int i = 0; i < 20; ++i)
        view.zoomOut();
    // Twenty steps from scale 1 are enough to run into the minimum; the exact value shows that the
    // last step is clamped and does not overshoot.
    TQN_EXPECT_NEAR(view.scale(), 0.52, 1e-12);
    for (int i = 0; i < 60; ++i)
        view.zoomIn();
    TQN_EXPECT_NEAR(view.scale(), 1000.0, 0.0);
    // The spy is created after the loops so that it counts just the one call made at the limit.
    // The scale cannot change there, yet the signal must still come.
    QSignalSpy spy(&view, &Shapes2DWidget::zoomChanged);
    view.zoomIn();
    ASSERT_EQ(spy.size(), 1);
    TQN_EXPECT_NEAR(spy[0][0].toDouble(), 1000.0, 0.0);
}

TEST_F(Shapes2DView, ScrollKeepsContentCentredWhenTheLimitIsOne)
{
    // At the minimum scale the content spans the area's width to within a pixel and is
    // shorter than its height: scrolling cannot move it off its centre.
    install({ 0, 0, 100, 50 }, 1.0);
    showWithArea(view, 1040, 540);
    view.zoomToFit();
    // The fit with margins would be 1000 / 100 = 10, below the minimum of 1040 / 100 = 10.4 that a
    // limit of 1 gives, so the minimum wins.
    TQN_EXPECT_NEAR(view.scale(), 10.4, 1e-12);
    const Transformation2D before = view.transform();
    for (const QPointF d : { QPointF(300, 0), QPointF(-250, 40), QPointF(0, -500) }) {
        const QPointF applied = view.scrollBy(d);
        // The content is 50 * 10.4 = 520 pixels high in an area of 540, so there is no vertical
        // travel. scrollBy returns the distance really moved, not the one asked for.
        TQN_EXPECT_NEAR(applied.y(), 0.0, 1e-9);
        EXPECT_LE(std::fabs(view.transform().m02 - before.m02), 1.0 + 1e-9);
        TQN_EXPECT_NEAR(view.transform().m12, before.m12, 1e-9);
    }
}

TEST_F(Shapes2DView, ScrollStopsWhereTheGrownContentBoxMeetsTheVisibleBox)
{
    install({ 0, 0, 1000, 500 });
    showWithArea(view, 1040, 540);
    view.zoomToFit();
    view.setZoom(4.0);
    // Far to the right: the left edge of the box grown by 2 about its centre ends at the
    // area's left edge.
    view.scrollBy({ 1e6, 0 });
    const QRect a = view.drawingArea();
    // Growing 0..1000 by 2 about its centre 500 gives -500..1500. At scale 4 a pixel is 0.25
    // units, so the tolerance of 0.3 allows for about one pixel.
    TQN_EXPECT_NEAR(view.toWorld(QPointF(a.left(), 0)).x, -500.0, 0.3);
    view.scrollBy({ -1e6, 0 });
    TQN_EXPECT_NEAR(view.toWorld(QPointF(a.right(), 0)).x, 1500.0, 0.3);
    EXPECT_EQ(view.horizontalScrollBar()->value(), view.horizontalScrollBar()->maximum());
}

// One case for autoGridStep. scale is in pixels per millimetre and step in millimetres for inch
// systems too, so step * scale is the spacing on screen: 10 * 2 = 20 pixels in the second row.
struct GridRow {
    const char* name;
    int unitSystem;
    double scale;
    double step;
};

class AutoGridStep : public ::testing::TestWithParam<GridRow> { };

TEST_P(AutoGridStep, ClosestToFifteenPixels)
{
    EXPECT_DOUBLE_EQ(autoGridStep(GetParam().scale, GetParam().unitSystem), GetParam().step);
}

// The extreme rows show that the choice stops at the ends: 250 at scale 0.001 is a quarter of a
// pixel, and 1 at scale 1000 is 1000 pixels. The lambda turns name into the test's suffix, so
// names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, AutoGridStep,
    ::testing::Values(GridRow { "metric_scale_1", 0, 1.0, 25 }, GridRow { "metric_scale_2", 0, 2.0, 10 },
        GridRow { "metric_tiny_scale", 0, 0.001, 250 }, GridRow { "metric_huge_scale", 0, 1000, 1 },
        GridRow { "inch_scale_1", 1, 1.0, 12.7 }, GridRow { "inch_fractions_scale_2", 2, 2.0, 6.35 },
        GridRow { "unit_system_3_is_metric", 3, 1.0, 25 }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(Shapes2DView, GridStepFollowsZoomAndReachesTheState)
{
    install({ 0, 0, 1000, 500 });
    showWithArea(view, 1040, 540);
    view.zoomToFit();
    view.setShowGrid(true);
    ASSERT_FALSE(log.gridSizes.empty());
    // The fit gives scale 1, so the automatic step is the one from the metric_scale_1 row; zooming
    // to 2 must push the new step to the state without another call.
    EXPECT_DOUBLE_EQ(log.gridSizes.back(), 25.0);
    view.setZoom(2.0);
    EXPECT_DOUBLE_EQ(log.gridSizes.back(), 10.0);
    // A size set by hand replaces the automatic one, and 0 is what the state receives once the
    // grid is hidden.
    view.setGridSize(6.35);
    EXPECT_DOUBLE_EQ(log.gridSizes.back(), 6.35);
    view.setShowGrid(false);
    EXPECT_DOUBLE_EQ(log.gridSizes.back(), 0.0);
}

TEST_F(Shapes2DView, RightClickPanAndButtonRules)
{
    install({ 0, 0, 1000, 500 });
    showWithArea(view, 1040, 540);
    view.zoomToFit();
    // At scale 3 the content is 3000 pixels wide, which leaves room to pan by 40 and 25 pixels
    // without reaching a scroll stop.
    view.setZoom(3.0);
    ViewTestDriver driver(view);
    const QPoint p(400, 300);

    // A right press and release without movement is a right click, never a release.
    log.calls.clear();
    driver.pressAt(p, Qt::RightButton);
    driver.releaseAt(p, Qt::RightButton);
    EXPECT_EQ(log.calls, (std::vector<std::string> { "rightClick" }));

    // A move within the drag distance is no pan; beyond it the content follows the mouse.
    log.calls.clear();
    const Transformation2D before = view.transform();
    driver.pressAt(p, Qt::RightButton);
    driver.moveTo(p + QPoint(dragDistanceX(), 0));
    EXPECT_TRUE(view.transform().fuzzyEquals(before, 1e-12));
    driver.moveTo(p + QPoint(40, 25));
    // The shift is measured from the press point, so the pixels used up by the drag distance are
    // not lost once the pan begins.
    TQN_EXPECT_NEAR(view.transform().m02 - before.m02, 40.0, 1e-9);
    TQN_EXPECT_NEAR(view.transform().m12 - before.m12, 25.0, 1e-9);
    driver.releaseAt(p + QPoint(40, 25), Qt::RightButton);
    // After a pan the right release reaches the state neither as a click nor as a release. The
    // streamed front() is evaluated only if the check fails, when the list is not empty.
    EXPECT_TRUE(log.calls.empty()) << log.calls.front();

    // A left press while the right button is held is ignored; its release still arrives.
    log.calls.clear();
    driver.pressAt(p, Qt::RightButton);
    driver.pressAt(p, Qt::LeftButton);
    driver.releaseAt(p, Qt::LeftButton);
    driver.releaseAt(p, Qt::RightButton);
    EXPECT_EQ(log.calls, (std::vector<std::string> { "release", "rightClick" }));
}

TEST_F(Shapes2DView, WheelZoomsAboutTheCursorButNotWithAButtonHeld)
{
    install({ 0, 0, 1000, 500 });
    showWithArea(view, 1040, 540);
    view.zoomToFit();
    ViewTestDriver driver(view);
    const QPoint p(300, 200);
    const Point2D under = view.toWorld(p);
    driver.pressAt(p, Qt::LeftButton);
    const double s = view.scale();
    driver.wheelAt(p, 120);
    // The zero tolerance demands that a wheel turn during a held button leaves the scale
    // untouched.
    TQN_EXPECT_NEAR(view.scale(), s, 0.0);
    driver.releaseAt(p, Qt::LeftButton);
    driver.wheelAt(p, 120);
    // One notch of 120 multiplies the scale by 1.001^120, about 1.127, and the model point under
    // the cursor has to stay where it was.
    TQN_EXPECT_NEAR(view.scale(), s * std::pow(1.001, 120), 1e-9);
    TQN_EXPECT_NEAR(view.toWorld(p).x, under.x, 1e-9);
    TQN_EXPECT_NEAR(view.toWorld(p).y, under.y, 1e-9);
}

// A state that hands over a new state from every move: the replay must end.
class RestlessState : public RecordingState {
public:
    using RecordingState::RecordingState;
    // Hands over a fresh state of the same kind, so each replayed move would ask for one more
    // replacement without end.
    std::unique_ptr<State> mouseMove(QPoint, Qt::KeyboardModifiers) override
    {
        if (m_dead)
            m_log.touchedAfterReplace = true;
        return std::make_unique<RestlessState>(view, m_log, m_content, m_limit);
    }
};

TEST_F(Shapes2DView, ARestlessStateChainIsCutOffWithoutRecursion)
{
    QSignalSpy changed(&view, &Shapes2DWidget::stateChanged);
    view.setState(std::make_unique<RestlessState>(&view, log, BoundingBox2D(0, 0, 10, 10)));
    // With N for the limit, N states are installed, giving N signals and N "enter" calls. The last
    // of them still creates a successor, which makes N + 1 constructed; that one is discarded, so
    // a single state stays alive.
    EXPECT_EQ(changed.size(), Shapes2DWidget::kMaxStateChain);
    EXPECT_EQ(log.alive, 1);
    EXPECT_EQ(log.constructed, Shapes2DWidget::kMaxStateChain + 1);
    EXPECT_FALSE(log.touchedAfterReplace);
    EXPECT_EQ(log.calls.size(), static_cast<size_t>(Shapes2DWidget::kMaxStateChain));
}

TEST_F(Shapes2DView, InstallingNothingKeepsTheStateAndSendsNoSignal)
{
    install({ 0, 0, 10, 10 });
    QSignalSpy changed(&view, &Shapes2DWidget::stateChanged);
    // Comparing addresses proves that the same object stays installed, not an equal replacement.
    const auto* current = &view.state();
    view.setState(nullptr);
    EXPECT_EQ(&view.state(), current);
    EXPECT_EQ(changed.size(), 0);
}

TEST_F(Shapes2DView, HiddenRulersGiveTheWholeAreaAndAxesOnlyWithTheGrid)
{
    install({ 0, 0, 1000, 500 });
    showWithArea(view, 1040, 540);
    view.setShowRulers(false);
    EXPECT_EQ(view.drawingArea().topLeft(), QPoint(0, 0));
    view.zoomToFit();
    const QPoint origin = view.toWidget({ 0, 0 }).toPoint();
    // The probe lies 100 pixels above the model origin, on the y axis. RecordingState paints
    // nothing, so the pixel is white until the grid brings the axes with it.
    const QPoint probe(origin.x(), origin.y() - 100);
    QImage plain = view.grab().toImage();
    EXPECT_EQ(plain.pixelColor(probe), QColor(Qt::white));
    view.setShowGrid(true);
    QImage grid = view.grab().toImage();
    EXPECT_EQ(grid.pixelColor(probe), QColor(240, 240, 0));
}

TEST(Ruler, TicksEveryTenthOfADecadeAtScaleOne)
{
    useUnitSystem(0);
    Ruler ruler(0, nullptr);
    ruler.resize(300, 19);
    ruler.scale = 1.0;
    ruler.origin = 0.0;
    const QImage image = ruler.grab().toImage();
    // Ticks grow upwards from row 17. A short one includes row 14 but not row 13, and a long one
    // includes row 11 but not row 10.
    const int bottom = 19 - 2;
    const QColor tick(51, 51, 51);
    // Short ticks are 3 pixels, every fifth 6 pixels.
    EXPECT_EQ(image.pixelColor(30, bottom - 3), tick);
    EXPECT_NE(image.pixelColor(30, bottom - 4), tick);
    EXPECT_EQ(image.pixelColor(50, bottom - 6), tick);
    EXPECT_NE(image.pixelColor(50, bottom - 7), tick);
    // Ticks stand 10 pixels apart, so x = 35 falls between two of them.
    EXPECT_NE(image.pixelColor(35, bottom), tick);
}

TEST(Ruler, InchTicksUseInchDecades)
{
    useUnitSystem(1);
    Ruler ruler(0, nullptr);
    ruler.resize(300, 19);
    ruler.scale = 1.0; // 25.4 pixels per inch: tenths would be 2.54 pixels apart, so whole inches
    const QImage image = ruler.grab().toImage();
    const int bottom = 19 - 2;
    const QColor tick(51, 51, 51);
    EXPECT_EQ(image.pixelColor(25, bottom - 3), tick);
    EXPECT_NE(image.pixelColor(25, bottom - 4), tick);
    // The fifth inch lies at 5 * 25.4 = 127 and gets the long tick; x = 13, near half an inch,
    // must stay empty.
    EXPECT_EQ(image.pixelColor(127, bottom - 6), tick);
    EXPECT_NE(image.pixelColor(13, bottom), tick);
    // The current formatter is shared and outlives the test, so the metric system is put back.
    useUnitSystem(0);
}

TEST(IgnoreScrollWheel, DropsOnlyWheelEvents)
{
    IgnoreScrollWheel filter;
    QWheelEvent wheel(
        QPointF(), QPointF(), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QEvent other(QEvent::Paint);
    QObject target;
    // Returning true from an event filter stops the event, and false lets it go on to its target.
    EXPECT_TRUE(filter.eventFilter(&target, &wheel));
    EXPECT_FALSE(filter.eventFilter(&target, &other));
}

} // namespace shapes2_d_widget_test
} // namespace
