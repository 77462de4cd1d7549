/*
 * Drives the defect drawing widget with mouse and key events and checks what reaches its mediator.
 * The fixture shows the widget with a 1000 x 500 slab, and the driver turns slab coordinates into
 * clicks and drags. ListMediator holds the defect list: finished shapes are appended to it, and
 * the eraser's choices are logged and taken out. Tests also fill that list directly, since the
 * widget gets its defects from there.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include "SlabStateTestSupport.h"
#include "workshop/slabs/creator/DrawSlabDefectsWidget.h"
#include "workshop/widgets/Shapes2DWidget.h"
#include "workshop/widgets/ViewTestDriver.h"

namespace {
namespace SlabDefectStateTest {

using SlabInventoryModule::DrawSlabDefectsWidget;
using SlabStateTest::box;
using Tqn::Point2D;

class ListMediator : public DrawSlabDefectsWidget::Mediator {
public:
    int defectCount() const override { return static_cast<int>(defects.size()); }
    const Tqn::CompositeCurve2D& defectCurve(int index) const override
    {
        return defects.at(static_cast<size_t>(index));
    }
    void removeDefectAt(int index) override
    {
        // Logs the index as it was at the time of the call, so after an earlier removal the same
        // number means another defect.
        removed.push_back(index);
        defects.erase(defects.begin() + index);
    }
    void addDrawnDefect(Tqn::CompositeCurve2D chain) override { defects.push_back(std::move(chain)); }

    std::vector<Tqn::CompositeCurve2D> defects;
    std::vector<int> removed;
};

class DefectWidget : public testing::Test {
protected:
    void SetUp() override
    {
        slab.contour = Tqn::SlabContour(box(0, 0, 1000, 500));
        widget.resize(1200, 700);
        widget.show();
        // The view needs its real size on screen before points are converted to pixels.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
        widget.setSlab(&slab, &mediator);
    }
    Tqn::Shapes2DWidget& view() { return *widget.view(); }
    // Turns a distance on screen into slab units at the current zoom.
    double px(double n) { return view().pixelsToWorld(n); }

    // The widget is given pointers to the slab and the mediator, so both are declared before it
    // and are destroyed after it. The driver needs the widget's view and therefore comes last.
    Tqn::Slab slab;
    ListMediator mediator;
    DrawSlabDefectsWidget widget;
    Tqn::ViewTestDriver driver { *widget.view() };
};

TEST_F(DefectWidget, StartsWithTheFreeShapeTool)
{
    EXPECT_TRUE(widget.polygonButton()->isChecked());
    EXPECT_EQ(widget.infoLabel()->text(),
        QStringLiteral(
            "Draw a free shape, click to draw a straight line from last point, press and hold for free hand drawing."));
}

TEST_F(DefectWidget, ClosingAFreeShapeAddsOneDefectAndStartsAfresh)
{
    for (Point2D p : { Point2D { 100, 100 }, Point2D { 300, 100 }, Point2D { 300, 300 } })
        driver.click(p);
    EXPECT_TRUE(mediator.defects.empty()) << "an open chain is no defect";
    // Three pixels off in both directions is about 4.2 from the first point: near enough to close
    // the shape without hitting the point exactly.
    driver.click({ 100 + px(3), 100 + px(3) });
    ASSERT_EQ(mediator.defects.size(), 1u);
    EXPECT_TRUE(mediator.defects[0].isClosed());
    auto* next = driver.state<SlabInventoryModule::SlabDrawPolygonState>();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->polygon().isEmpty());
    EXPECT_FALSE(next->hasPendingPoint());
    EXPECT_TRUE(widget.polygonButton()->isChecked());
}

TEST_F(DefectWidget, RectangleToolAddsTheNormalisedRectangle)
{
    widget.rectangleButton()->click();
    // Dragged from the larger coordinates to the smaller, so the width is positive only if the
    // corners are put in order.
    driver.drag({ 400, 300 }, { 200, 100 });
    ASSERT_EQ(mediator.defects.size(), 1u);
    const Tqn::BoundingBox2D b = mediator.defects[0].boundingBox();
    EXPECT_NEAR(b.width(), driver.landed({ 400, 0 }).x - driver.landed({ 200, 0 }).x, 1e-9);
    EXPECT_NE(driver.state<SlabInventoryModule::SlabDrawRectangleState>(), nullptr);
}

TEST_F(DefectWidget, EscapeDiscardsTheShapeInProgress)
{
    driver.click({ 100, 100 });
    driver.click({ 300, 100 });
    QTest::keyClick(&widget, Qt::Key_Escape);
    auto* polygon = driver.state<SlabInventoryModule::SlabDrawPolygonState>();
    ASSERT_NE(polygon, nullptr);
    EXPECT_TRUE(polygon->polygon().isEmpty());
}

struct EraserCase {
    std::string name;
    double zoom;
    double offsetPixels;
    std::vector<int> removed;
};

// DefectWidget already is a testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class Eraser : public DefectWidget, public testing::WithParamInterface<EraserCase> { };

// A defect from (200, 200) to (400, 300); the click lies left of its left edge.
TEST_P(Eraser, TakesOnlyOutlinesWithinTenPixels)
{
    mediator.defects.push_back(box(200, 200, 400, 300));
    view().zoomToFit();
    view().zoomAt(GetParam().zoom, view().toWidget({ 200, 250 }));
    widget.deleteButton()->click();
    // Taken after zooming, so the offset is in pixels of the final view.
    const QPoint edge = view().toWidget({ 200, 250 }).toPoint();
    driver.pressAt(edge - QPoint(static_cast<int>(GetParam().offsetPixels), 0), Qt::LeftButton);
    driver.releaseAt(edge - QPoint(static_cast<int>(GetParam().offsetPixels), 0), Qt::LeftButton);
    EXPECT_EQ(mediator.removed, GetParam().removed);
}

// The limit is ten pixels on screen and not a length on the slab: 11 misses and 9 hits whether the
// view is enlarged four times or halved.
INSTANTIATE_TEST_SUITE_P(DefectWidget, Eraser,
    testing::Values(EraserCase { "ElevenPixelsAtFitRemovesNothing", 1.0, 11, {} },
        EraserCase { "ElevenPixelsZoomedInRemovesNothing", 4.0, 11, {} },
        EraserCase { "ElevenPixelsZoomedOutRemovesNothing", 0.5, 11, {} },
        EraserCase { "NinePixelsZoomedInRemoves", 4.0, 9, { 0 } },
        EraserCase { "NinePixelsZoomedOutRemoves", 0.5, 9, { 0 } }),
    [](const testing::TestParamInfo<EraserCase>& row) { return row.param.name; });

TEST_F(DefectWidget, EraserTakesTheNearestOutlineAndAtEqualDistanceTheEarlier)
{
    mediator.defects = { box(100, 100, 300, 300), box(150, 100, 350, 300), box(150, 100, 350, 300) };
    widget.deleteButton()->click();
    // 2 mm from the first's left edge, 48 from the others': the first.
    driver.click({ 102, 200 });
    EXPECT_EQ(mediator.removed, std::vector<int> { 0 });
    // The two left are the same outline: the earlier one goes.
    driver.click({ 151, 200 });
    EXPECT_EQ(mediator.removed, (std::vector<int> { 0, 0 }));
    ASSERT_EQ(mediator.defects.size(), 1u);
}

TEST_F(DefectWidget, EraserInsideALargeDefectRemovesNothing)
{
    mediator.defects = { box(100, 100, 900, 450) };
    widget.deleteButton()->click();
    // The nearest edge is 175 away, so being inside the outline does not count as a hit.
    driver.click({ 500, 275 });
    EXPECT_TRUE(mediator.removed.empty());
    QTest::keyClick(&widget, Qt::Key_Escape);
    EXPECT_EQ(mediator.defects.size(), 1u);
}

TEST_F(DefectWidget, PaintsTheMediatorsDefectsNotTheSlabsOwn)
{
    slab.defects.push_back(Tqn::SlabContour(box(600, 100, 800, 300)));
    mediator.defects = { box(100, 100, 300, 300) };
    widget.rectangleButton()->click();
    const QImage image = view().grab().toImage();
    // The grabbed image is in device pixels while toWidget gives logical ones, hence the factor.
    const auto at
        = [&](Point2D p) { return image.pixelColor(view().toWidget(p).toPoint() * image.devicePixelRatio()); };
    EXPECT_LT(at({ 100, 200 }).lightness(), 60) << "the listed defect's outline is drawn black";
    // This point lies on the left edge of the slab's own defect, where its outline would be dark
    // if it were drawn.
    EXPECT_GT(at({ 600, 200 }).lightness(), 200) << "the slab's own defect is left out";
    EXPECT_GT(at({ 200, 200 }).lightness(), 200) << "inside a defect the slab shows";
}

} // namespace SlabDefectStateTest
} // namespace
