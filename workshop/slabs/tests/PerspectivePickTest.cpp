/*
 * Clicks on a photograph shown in a real widget and checks the picks that come back, then the
 * perspective transform computed from four of them. A click travels from the test driver through
 * the view to the picking state, which hands its list of picks to a callback that stores it. The
 * transform tests compare the result with OpenCV's, and feed in sets of picks that must give no
 * transform. Picks are in pixels with y down, while the view's model and the target corners have y
 * up.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QtGui/QImage>

#include <opencv2/imgproc.hpp>

#include "workshop/slabs/creator/CorrectPerspectiveState.h"
#include "workshop/widgets/Shapes2DWidget.h"
#include "workshop/widgets/ViewTestDriver.h"
#include "workshop/widgets/tests/WorkshopWidgetsTestSupport.h"

namespace {
namespace PerspectivePickTest {

using SlabInventoryModule::CorrectPerspectiveState;
using SlabInventoryModule::perspectiveFromPicks;

// A photograph of 1000 x 500 pixels in an area of 1040 x 540: one pixel is one widget pixel.
constexpr int kWidth = 1000;
constexpr int kHeight = 500;
// Targets in the order of the picks: top left, top right, bottom right, bottom left. A pick near
// the upper edge, such as pixel (100, 50), therefore goes to y = 1000.
const QPolygonF kCorners { QPointF(0, 1000), QPointF(2000, 1000), QPointF(2000, 0), QPointF(0, 0) };

// The callback holds this object's address, so a PickView has to stay where it was built.
struct PickView {
    Tqn::Shapes2DWidget view;
    Tqn::ViewTestDriver driver { view };
    // One entry for each call of the callback, holding the whole list of picks at that moment.
    std::vector<std::vector<QPointF>> handled;
    // Not owned: the view owns the state after setState, and this pointer lasts as long as the
    // view keeps it.
    CorrectPerspectiveState* state = nullptr;

    PickView()
    {
        QImage photograph(kWidth, kHeight, QImage::Format_RGB32);
        photograph.fill(Qt::darkGray);
        auto picking = std::make_unique<CorrectPerspectiveState>(&view, photograph,
            [this](const std::vector<QPointF>& picks) -> std::unique_ptr<Tqn::Shapes2DWidget::State> {
                handled.push_back(picks);
                // Null offers no next state, so the tests go on working with the same one.
                return nullptr;
            });
        // Taken before the move, which leaves picking empty.
        state = picking.get();
        view.setState(std::move(picking));
        // The area must have its size before zoomToFit, which then settles on a scale of 1 with
        // the 40 spare pixels around the photograph.
        TqnWorkshopTest::showWithArea(view, kWidth + 40, kHeight + 40);
        view.zoomToFit();
    }
    // Pixel (u, v) lies at model point (u, height - v).
    void pick(QPointF pixel) { driver.click({ pixel.x(), kHeight - pixel.y() }); }
};

TEST(PerspectivePick, PicksMapOntoTheCornersAsOpenCvComputesThem)
{
    PickView s;
    for (const QPointF& p : { QPointF(100, 50), QPointF(900, 80), QPointF(950, 450), QPointF(60, 420) })
        s.pick(p);
    // The callback runs after every pick, not just after the fourth, so four clicks give four
    // lists and the last is complete.
    ASSERT_EQ(s.handled.size(), 4u);
    const std::vector<QPointF>& picks = s.handled.back();
    ASSERT_EQ(picks.size(), 4u);
    // The picks are where the pointer landed, within a pixel of the intended points.
    EXPECT_NEAR(picks[2].x(), 950, 1.0);
    EXPECT_NEAR(picks[2].y(), 450, 1.0);
    const auto t = perspectiveFromPicks(picks, kCorners, QSize(kWidth, kHeight));
    ASSERT_TRUE(t);
    std::vector<cv::Point2f> from, to;
    for (int i = 0; i < 4; ++i) {
        // Maps the picks as they landed, not the intended points: a click may be off by up to a
        // pixel, far more than the 1e-6 allowed here.
        const QPointF mapped = t->map(picks[static_cast<size_t>(i)]);
        EXPECT_NEAR(mapped.x(), kCorners[i].x(), 1e-6) << i;
        EXPECT_NEAR(mapped.y(), kCorners[i].y(), 1e-6) << i;
        from.emplace_back(static_cast<float>(picks[static_cast<size_t>(i)].x()),
            static_cast<float>(picks[static_cast<size_t>(i)].y()));
        to.emplace_back(static_cast<float>(kCorners[i].x()), static_cast<float>(kCorners[i].y()));
    }
    const cv::Mat h = cv::getPerspectiveTransform(from, to);
    // QTransform maps row vectors: its columns are OpenCV's rows.
    const double q[9] = { t->m11(), t->m21(), t->m31(), t->m12(), t->m22(), t->m32(), t->m13(), t->m23(), t->m33() };
    for (int i = 0; i < 9; ++i) {
        const double expected = h.at<double>(i / 3, i % 3);
        // A perspective matrix is fixed only up to a factor. OpenCV makes the last element 1, so
        // ours is divided by q[8] before comparing. The tolerance grows with large elements and
        // stays 1e-6 for those below 1.
        EXPECT_NEAR(q[i] / q[8], expected, 1e-6 * std::max(1.0, std::fabs(expected))) << i;
    }
}

// offsetPixels is the horizontal distance of the second press from the first pick; picksAfter is
// the expected number of picks and of callback calls.
struct NearCase {
    std::string name;
    double offsetPixels;
    size_t picksAfter;
};

class PerspectiveNearPick : public testing::TestWithParam<NearCase> { };

TEST_P(PerspectiveNearPick, PressNearAPickAddsNothing)
{
    PickView s;
    // The distances mean widget pixels only at scale 1; at scale 2 an offset of 7 would be 14 on
    // the screen.
    ASSERT_NEAR(s.view.scale(), 1.0, 1e-9);
    s.pick(QPointF(300, 200));
    s.pick(QPointF(300 + GetParam().offsetPixels, 200));
    EXPECT_EQ(s.state->picks().size(), GetParam().picksAfter);
    // A press that adds nothing must not call the callback either.
    EXPECT_EQ(s.handled.size(), GetParam().picksAfter);
}

// Brackets the limit: 7 pixels is still the same pick, 8 is a new one.
INSTANTIATE_TEST_SUITE_P(Picks, PerspectiveNearPick,
    testing::Values(
        NearCase { "SamePlace", 0, 1 }, NearCase { "SevenPixelsAway", 7, 1 }, NearCase { "EightPixelsAway", 8, 2 }),
    [](const testing::TestParamInfo<NearCase>& row) { return row.param.name; });

TEST(PerspectivePick, UndoHandsTheRemainingPicksOn)
{
    PickView s;
    s.pick(QPointF(100, 50));
    s.pick(QPointF(900, 80));
    s.state->undoLastPick();
    ASSERT_EQ(s.state->picks().size(), 1u);
    ASSERT_EQ(s.handled.back().size(), 1u);
    EXPECT_NEAR(s.handled.back()[0].x(), 100, 1.0);
    s.state->undoLastPick();
    EXPECT_TRUE(s.state->picks().empty());
    EXPECT_TRUE(s.handled.back().empty());
    // Four calls so far, two picks and two undos. Undo with nothing left must not add a fifth.
    const size_t calls = s.handled.size();
    s.state->undoLastPick();
    EXPECT_EQ(s.handled.size(), calls);
}

TEST(PerspectivePick, PhotographIsTheContent)
{
    PickView s;
    const Tqn::BoundingBox2D box = s.state->contentBounds();
    EXPECT_DOUBLE_EQ(box.xmin, 0.0);
    EXPECT_DOUBLE_EQ(box.ymin, 0.0);
    EXPECT_DOUBLE_EQ(box.xmax, kWidth);
    EXPECT_DOUBLE_EQ(box.ymax, kHeight);
    // The top-left pixel corner sits at the top left of the fitted photograph.
    const QPointF topLeft = s.view.toWidget({ 0.0, double(kHeight) });
    const QPointF pixel = s.state->pixelAt(topLeft);
    EXPECT_NEAR(pixel.x(), 0.0, 1e-9);
    EXPECT_NEAR(pixel.y(), 0.0, 1e-9);
}

struct DegenerateCase {
    std::string name;
    std::vector<QPointF> picks;
};

class PerspectiveDegenerate : public testing::TestWithParam<DegenerateCase> { };

TEST_P(PerspectiveDegenerate, GivesNoTransform)
{
    // Corners and size are the valid ones used above, so the refusal comes from the picks.
    EXPECT_FALSE(perspectiveFromPicks(GetParam().picks, kCorners, QSize(kWidth, kHeight)));
}

// Three picks on a line or two in one place cannot map onto a rectangle's corners by an invertible
// transform. The outside cases lie just 5 and 1 pixels beyond the edge. NaN needs its own row
// because comparisons such as x < 0 and x > width are both false for it.
INSTANTIATE_TEST_SUITE_P(Picks, PerspectiveDegenerate,
    testing::Values(DegenerateCase { "ThreeOnALine", { { 100, 100 }, { 500, 100 }, { 900, 100 }, { 500, 400 } } },
        DegenerateCase { "TwoCoincide", { { 100, 100 }, { 100, 100 }, { 900, 400 }, { 100, 400 } } },
        DegenerateCase { "AllInOnePlace", { { 10, 10 }, { 10, 10 }, { 10, 10 }, { 10, 10 } } },
        DegenerateCase { "TooFew", { { 100, 50 }, { 900, 80 }, { 950, 450 } } },
        DegenerateCase { "TooMany", { { 100, 50 }, { 900, 80 }, { 950, 450 }, { 60, 420 }, { 500, 250 } } },
        DegenerateCase { "LeftOfThePhotograph", { { -5, 50 }, { 900, 80 }, { 950, 450 }, { 60, 420 } } },
        DegenerateCase { "BelowThePhotograph", { { 100, 50 }, { 900, 80 }, { 950, 501 }, { 60, 420 } } },
        DegenerateCase { "NotANumber", { { 100, 50 }, { 900, 80 }, { 950, 450 }, { qQNaN(), 420 } } },
        // The last two in each other's place: the slab would cross the horizon between picks.
        DegenerateCase { "TwoCornersSwapped", { { 100, 50 }, { 900, 80 }, { 60, 420 }, { 950, 450 } } },
        // Top right first, then round the other way: a proper transform, but of the mirror image.
        DegenerateCase { "MirroredOrder", { { 900, 80 }, { 100, 50 }, { 60, 420 }, { 950, 450 } } }),
    [](const testing::TestParamInfo<DegenerateCase>& row) { return row.param.name; });

} // namespace PerspectivePickTest
} // namespace
