/*
 * Binds a Shapes2DZoomWidget to a Shapes2DWidget and checks that slider, grid menu and buttons
 * stay in step with the view and with stored settings. Zoom travels both ways: the view's
 * zoomChanged moves the slider, and moving the slider sets the view's scale. Slider positions are
 * 100 * log10(scale), rounded by adding 0.5 and truncating. The unit system has to be set before
 * make(), which builds the bar whose grid entries are checked.
 */
#include <gtest/gtest.h>

#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>

#include "WorkshopWidgetsTestSupport.h"
#include "testsupport/TestSupport.h"
#include "workshop/widgets/Shapes2DZoomWidget.h"
#include "workshop/widgets/Shapes2DZoomWidgetForm.h"

using namespace Tqn;
using namespace TqnWorkshopTest;

namespace {
namespace shapes2_d_zoom_widget_test {

struct ZoomBar : ::testing::Test {
    void SetUp() override
    {
        useUnitSystem(0);
        ASSERT_TRUE(dir.isValid());
    }
    // The order of the members matters: bar is destroyed before the view it is bound to, and the
    // view before the log its state writes to.
    QTemporaryDir dir;
    StateLog log;
    Shapes2DWidget view;
    std::unique_ptr<Shapes2DZoomWidget> bar;
    void make()
    {
        bar = std::make_unique<Shapes2DZoomWidget>();
        bar->setView(&view);
        bar->show();
    }
    // Each call opens the same ini file in the temporary folder, so values written through one
    // object can be read through the next.
    std::unique_ptr<QSettings> settings()
    {
        return std::make_unique<QSettings>(dir.filePath("zoom.ini"), QSettings::IniFormat);
    }
    // Lists the menu's sizes in millimetres, in menu order; the 0 in front stands for the
    // automatic size.
    std::vector<double> gridSizes() const
    {
        std::vector<double> out;
        for (QAction* a : bar->form().gridSizeGroup->actions())
            out.push_back(a->data().toDouble());
        return out;
    }
};

TEST_F(ZoomBar, SliderFollowsTheViewWithMinusTwentySevenAtTheFitMinimum)
{
    make();
    view.setState(std::make_unique<RecordingState>(&view, log, BoundingBox2D(0, 0, 1000, 500)));
    showWithArea(view, 1040, 540);
    view.zoomToFit();
    const QSlider* slider = bar->form().zoomSlider;
    // The minimum scale is 0.52 and 100 * log10(0.52) is about -28.4. Adding 0.5 gives -27.9,
    // which truncates towards zero to -27.
    EXPECT_EQ(slider->minimum(), -27);
    EXPECT_EQ(slider->maximum(), 300);
    EXPECT_EQ(slider->value(), 0);
}

TEST_F(ZoomBar, MovingTheSliderZoomsWithoutBeingPushedBack)
{
    make();
    view.setState(std::make_unique<RecordingState>(&view, log, BoundingBox2D(0, 0, 1000, 500)));
    showWithArea(view, 1040, 540);
    view.zoomToFit();
    bar->form().zoomSlider->setValue(100);
    // Position 100 means 10^(100 / 100) = 10. The view's signal then comes back to the bar and
    // must land on 100 again.
    TQN_EXPECT_NEAR(view.scale(), 10.0, 1e-9);
    EXPECT_EQ(bar->form().zoomSlider->value(), 100);
}

TEST_F(ZoomBar, ANonPositiveMinimumNeverReachesTheLogarithm)
{
    make();
    QSlider* slider = bar->form().zoomSlider;
    // The arguments are scale, minimum and maximum, passed straight to the slot. A minimum of -2
    // has no logarithm, yet the slider's range must still reach down to the current value.
    bar->onZoomChanged(0.1, -2.0, 1000.0);
    EXPECT_EQ(slider->maximum(), 300);
    EXPECT_EQ(slider->value(), -99); // trunc(-100 + 0.5)
    EXPECT_LE(slider->minimum(), -99);
    bar->onZoomChanged(0.0, 0.0, 1000.0);
    EXPECT_EQ(slider->value(), -99); // trunc(-100 + 0.5)
}

TEST_F(ZoomBar, GridSizeEntriesFollowTheUnitSystem)
{
    make();
    EXPECT_EQ(gridSizes(), (std::vector<double> { 0, 1, 2.5, 5, 10, 25, 50, 100, 250 }));
    EXPECT_EQ(bar->form().gridSizeGroup->actions().at(0)->text(), QStringLiteral("(auto)"));
    useUnitSystem(2);
    make();
    // The sizes stay in millimetres: 25.4 / 16 = 1.5875 for the first fraction.
    EXPECT_EQ(gridSizes(), (std::vector<double> { 0, 1.5875, 3.175, 6.35, 12.7, 25.4, 50.8, 127, 254 }));
    EXPECT_EQ(bar->form().gridSizeGroup->actions().at(1)->text(), QStringLiteral("1/16\""));
}

TEST_F(ZoomBar, AStoredSizeWithoutAnEntryReachesTheViewAndIsNotSavedBack)
{
    make();
    {
        auto s = settings();
        s->setValue("gridSize", 6.35);
        s->setValue("showGrid", true);
    }
    auto s = settings();
    bar->loadSettings(*s);
    EXPECT_DOUBLE_EQ(view.gridSize(), 6.35);
    EXPECT_TRUE(view.showGrid());
    EXPECT_EQ(bar->form().gridSizeGroup->checkedAction(), nullptr);
    // 99 is a marker: it survives only if saving leaves the key alone while no entry is checked.
    s->setValue("gridSize", 99.0);
    bar->saveSettings(*s);
    EXPECT_DOUBLE_EQ(s->value("gridSize").toDouble(), 99.0);
}

TEST_F(ZoomBar, AStoredSizeWithinAThousandthChecksItsEntry)
{
    make();
    auto s = settings();
    // 25.0004 is 0.0004 away from the entry 25, and saving then writes the entry's own value.
    s->setValue("gridSize", 25.0004);
    bar->loadSettings(*s);
    ASSERT_NE(bar->form().gridSizeGroup->checkedAction(), nullptr);
    EXPECT_DOUBLE_EQ(bar->form().gridSizeGroup->checkedAction()->data().toDouble(), 25.0);
    bar->saveSettings(*s);
    EXPECT_DOUBLE_EQ(s->value("gridSize").toDouble(), 25.0);
}

TEST_F(ZoomBar, AHiddenRulersButtonSkipsRulersAndGridButNotTheSize)
{
    make();
    bar->form().showRulersButton->hide();
    auto s = settings();
    s->setValue("showRulers", false);
    s->setValue("showGrid", true);
    s->setValue("gridSize", 10.0);
    bar->loadSettings(*s);
    // The stored true is not applied, so the grid stays off.
    EXPECT_FALSE(view.showGrid());
    EXPECT_DOUBLE_EQ(view.gridSize(), 10.0);
}

TEST_F(ZoomBar, ChoosingAutoShowsTheGridWithSizeZero)
{
    make();
    // Starts from a size other than 0, so the 0 at the end must come from choosing the entry.
    view.setGridSize(10.0);
    bar->onGridSizeSelected(bar->form().gridSizeGroup->actions().at(0));
    EXPECT_TRUE(view.showGrid());
    EXPECT_TRUE(bar->form().showGridButton->isChecked());
    EXPECT_DOUBLE_EQ(view.gridSize(), 0.0);
}

TEST_F(ZoomBar, UnbindingRemovesTheConnections)
{
    make();
    bar->setView(nullptr);
    bar->form().showRulersButton->click();
    // The view is never shown here, so isVisible() would be false anyway; isVisibleTo() asks
    // whether the ruler would appear together with the view.
    EXPECT_TRUE(view.horizontalRuler()->isVisibleTo(&view));
}

} // namespace shapes2_d_zoom_widget_test
} // namespace
