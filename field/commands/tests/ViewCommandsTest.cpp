/*
 * Drives the pan, zoom, rotate and zoom-all commands with mouse events on a real command stack and
 * drawing view. ViewBench adds the four commands to the shared bench, and the parameter rows pick
 * one of them, or give null so that a press has to start the default command. The checks then read
 * the display's composite transform, its drag mode and the stack's top command. One suite also
 * compares the stored bytes of the measurement, so that a view command that edits the model is
 * noticed.
 */
#include <gtest/gtest.h>

#include <QtWidgets/QLabel>

#include <cmath>
#include <functional>

#include "CommandSamples.h"
#include "commands/ViewCommands.h"
#include "measurement/ModelPainter.h"
#include "measurement/MsrFile.h"
#include "testsupport/TestSupport.h"

namespace {
namespace view_commands_test {

using namespace CommandTest;

using TqnSD::MsrDisplay2;

// The four view commands of one stack; rotate is the stack's default command, as in the window.
struct ViewBench : Bench {
    // The stack belongs to the base and so exists before the commands below take its address; they
    // are also destroyed before it. The default command is set in the body, when rotate has been
    // constructed.
    explicit ViewBench(bool withModel = true)
        : Bench(withModel)
    {
        stack.setDefaultCommand(&rotate);
    }
    CommandPan pan { &stack };
    CommandZoom zoom { &stack };
    CommandRotate rotate { &stack, true };
    CommandZoomAll zoomAll { &stack };
    // Tests compare this as a ratio to an earlier value, so the scale the view happens to start
    // with does not matter.
    double scale() const { return TqnSD::transformScale(frame.display().composite()); }
};

// A store that fails records a test failure here and gives an empty array, so the caller goes on
// without reading an empty result.
QByteArray bytesOf(const TqnSD::MsrDataModel& model)
{
    Tqn::Result<QByteArray> bytes = TqnSD::storeMsrDataModelToBytes(model);
    EXPECT_TRUE(bytes) << bytes.message().toStdString();
    return bytes ? *bytes : QByteArray();
}

// The row holds a function because each test builds its own bench: there is no command to point to
// when the table is made. A null return means that no command is started explicitly.
struct UseRow {
    const char* name;
    std::function<Command*(ViewBench&)> command;
};

class ViewUse : public ::testing::TestWithParam<UseRow> { };

TEST_P(ViewUse, ChangesTheViewButNeverTheMeasurement)
{
    ViewBench b;
    // Cleared first, so that isModified() at the end speaks only of what the command did.
    b.model->clearChanged();
    const QByteArray before = bytesOf(*b.model);
    const int32_t steps = b.model->undoStack().count();
    b.frame.display().wheelZoom(300, 200, 30); // so that zoom all has something to undo
    b.frame.display().endDrag();
    // Taken after the wheel zoom, so the wheel's own change cannot count as the command's.
    const Ulv::Trf3 view = b.frame.display().composite();
    // With a null command nothing is started here, and the press below has to bring up rotate as
    // the default.
    if (Command* c = GetParam().command(b))
        b.stack.startCommand(c, true);
    DrawingTest::FrameDriver driver = b.driver();
    driver.press(QPoint(200, 150));
    driver.mouseMove(QPoint(260, 230), Qt::LeftButton);
    driver.release(QPoint(260, 230));
    EXPECT_EQ(b.frame.display().dragMode(), MsrDisplay2::DragNone);
    EXPECT_EQ(bytesOf(*b.model), before);
    EXPECT_EQ(b.model->undoStack().count(), steps);
    EXPECT_FALSE(b.model->isModified());
    EXPECT_EQ(b.window.updates, 0);
    // One entry that differs is enough, since panning, zooming and rotating change different parts
    // of the transform.
    bool moved = false;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            moved = moved || std::fabs(b.frame.display().composite().m[r][c] - view.m[r][c]) > 1e-9;
    EXPECT_TRUE(moved);
}

const UseRow kUseRows[] = {
    { "Pan", [](ViewBench& b) -> Command* { return &b.pan; } },
    { "Zoom", [](ViewBench& b) -> Command* { return &b.zoom; } },
    { "RotateAsTheDefaultCommand", [](ViewBench&) -> Command* { return nullptr; } },
    { "ZoomAll", [](ViewBench& b) -> Command* { return &b.zoomAll; } },
};

INSTANTIATE_TEST_SUITE_P(
    Commands, ViewUse, ::testing::ValuesIn(kUseRows), [](const auto& row) { return std::string(row.param.name); });

class WithoutModel : public ::testing::TestWithParam<UseRow> { };

TEST_P(WithoutModel, TheCommandFinishesItself)
{
    // The bench has no model here, so a command has nothing to show or move and must not stay on
    // the stack. The null row reaches rotate through a click instead.
    ViewBench b(false);
    Command* c = GetParam().command(b);
    if (c)
        b.stack.startCommand(c, true);
    else
        b.driver().click(QPoint(100, 100));
    EXPECT_EQ(b.stack.topCommand(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, WithoutModel, ::testing::ValuesIn(kUseRows), [](const auto& row) { return std::string(row.param.name); });

struct EdgeRow {
    const char* name;
    int offset; // from the view's left edge, in tenths of the width plus this many pixels
    int32_t mode;
};

class RotatePress : public ::testing::TestWithParam<EdgeRow> { };

TEST_P(RotatePress, RollsOnlyInTheRightTenthOfTheView)
{
    ViewBench b;
    const MsrDisplay2& d = b.frame.display();
    // right() is the last pixel inside the view, hence the plus one.
    const int width = d.right() - d.left() + 1;
    // For a view from 0 to 639 the width is 640 and the base is 576: offset 0 presses at 576 and
    // still rotates, offset 1 presses at 577 and rolls, and offset -400 presses at 176.
    const int x = d.left() + (9 * width) / 10 + GetParam().offset;
    b.driver().press(QPoint(x, 200));
    EXPECT_EQ(b.stack.topCommand(), &b.rotate) << "the press started the default command";
    EXPECT_EQ(d.dragMode(), GetParam().mode);
    b.driver().release(QPoint(x, 200));
    EXPECT_EQ(d.dragMode(), MsrDisplay2::DragNone);
    EXPECT_EQ(b.stack.topCommand(), &b.rotate) << "it stays for the next drag";
}

const EdgeRow kEdgeRows[] = {
    { "LastPixelOfTheRotationPart", 0, MsrDisplay2::DragRotate },
    { "FirstPixelOfTheRollPart", 1, MsrDisplay2::DragSpin },
    { "FarLeft", -400, MsrDisplay2::DragRotate },
};

INSTANTIATE_TEST_SUITE_P(
    Edges, RotatePress, ::testing::ValuesIn(kEdgeRows), [](const auto& row) { return std::string(row.param.name); });

TEST(RotateRoll, TurnsHalfADegreePerPixelAboutTheViewingAxis)
{
    ViewBench b;
    const MsrDisplay2& d = b.frame.display();
    // Five pixels from the right edge is well inside the right tenth, so this press rolls.
    const int x = d.right() - 5;
    DrawingTest::FrameDriver driver = b.driver();
    // Two model points are projected before and after the roll. Only their difference is compared,
    // so a shift of the whole picture would cancel out.
    const QPoint a0 = driver.toScreen(Ulv::Vec3(0, 0, 0));
    const QPoint b0 = driver.toScreen(Ulv::Vec3(100, 0, 0));
    driver.press(QPoint(x, 20));
    driver.mouseMove(QPoint(x, 380), Qt::LeftButton); // 360 pixels: a half turn
    driver.release(QPoint(x, 380));
    const QPoint a1 = driver.toScreen(Ulv::Vec3(0, 0, 0));
    const QPoint b1 = driver.toScreen(Ulv::Vec3(100, 0, 0));
    // A half turn negates both parts of the edge on the screen. The tolerance of 2 covers the
    // rounding of the projected points to whole pixels.
    EXPECT_NEAR(b1.x() - a1.x(), -(b0.x() - a0.x()), 2) << "the edge points the other way";
    EXPECT_NEAR(b1.y() - a1.y(), -(b0.y() - a0.y()), 2);
}

TEST(RotateCentre, TheNearestShownThingWithinTheWholeWidth)
{
    ViewBench b;
    b.stack.startCommand(&b.rotate, true);
    DrawingTest::FrameDriver driver = b.driver();
    // Far below the second square, yet within the view's width of it.
    const QPoint far = driver.toScreen(Ulv::Vec3(225, -150, 0));
    const std::optional<Ulv::Vec3> centre = b.rotate.findRotationCentre(far.x(), far.y());
    ASSERT_TRUE(centre);
    // The centre lies on the shown edge at y 0, directly above the asked point at y -150, and not
    // at the asked point itself.
    EXPECT_NEAR(centre->x, 225.0, 1.0) << "the bottom edge of the second square";
    EXPECT_NEAR(centre->y, 0.0, 1e-6);
    b.frame.setDisplayCompensatedContour(false);
    EXPECT_FALSE(b.rotate.findRotationCentre(far.x(), far.y())) << "nothing shown, nothing found";
}

TEST(ZoomDrag, AHundredPixelsDownScalesByOnePointZeroOneToTheHundredthAboutThePress)
{
    ViewBench b;
    b.stack.startCommand(&b.zoom, true);
    DrawingTest::FrameDriver driver = b.driver();
    const double s0 = b.scale();
    const QPoint press = driver.toScreen(Ulv::Vec3(50, 50, 0));
    driver.press(press);
    driver.mouseMove(press + QPoint(0, 1), Qt::LeftButton);
    EXPECT_TRUE(TqnTest::near(b.scale(), s0, 1e-12)) << "one pixel is ignored";
    // The distance counts from the press and not from the last move: 100 pixels give 1.01 to the
    // 100th, about 2.705, although the first pixel alone had no effect.
    driver.mouseMove(press + QPoint(0, 100), Qt::LeftButton);
    EXPECT_TRUE(TqnTest::near(b.scale() / s0, std::pow(1.01, 100), 1e-9));
    // The model point under the press must stay there while the scale changes; one pixel is
    // allowed because the press position was rounded.
    const Ulv::Vec3 stays = b.frame.display().composite() * Ulv::Vec3(50, 50, 0);
    EXPECT_NEAR(stays.x, press.x(), 1.0);
    EXPECT_NEAR(stays.y, press.y(), 1.0);
    driver.release(press + QPoint(0, 100));
    EXPECT_EQ(b.stack.topCommand(), &b.zoom);
}

TEST(PanClick, APressAndReleaseInPlaceLeavesTheView)
{
    ViewBench b;
    b.stack.startCommand(&b.pan, true);
    const Ulv::Trf3 before = b.frame.display().composite();
    b.driver().click(QPoint(200, 200));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_TRUE(TqnTest::near(b.frame.display().composite().m[r][c], before.m[r][c], 1e-12));
}

TEST(ViewOverCommands, ZoomAllInTheMiddleOfADragEndsItAndTheZoomGoesOn)
{
    ViewBench b;
    b.stack.startCommand(&b.zoom, true);
    DrawingTest::FrameDriver driver = b.driver();
    driver.press(QPoint(200, 200));
    driver.mouseMove(QPoint(200, 260), Qt::LeftButton);
    // Makes sure that a drag is really running, or the check for DragNone below would prove
    // nothing.
    ASSERT_EQ(b.frame.display().dragMode(), MsrDisplay2::DragZoom);
    b.stack.startCommand(&b.zoomAll, true);
    EXPECT_EQ(b.frame.display().dragMode(), MsrDisplay2::DragNone);
    EXPECT_EQ(b.stack.topCommand(), &b.zoom) << "zoom all never stays";
    EXPECT_EQ(b.stack.levelCommand(3), nullptr);
}

TEST(ViewOverCommands, PanDuringASelectionThenTheSelectionResumesWithItsBase)
{
    ViewBench b;
    CollectingBase base(&b.stack, true);
    BeepingSelect select(&b.stack, CommandSelect::ElementMode, nullptr);
    b.stack.startBaseCommand(&base);
    // Selections are started with false and view commands with true, as the viewer's buttons do.
    b.stack.startCommand(&select, false);
    EXPECT_FALSE(b.panel.isHidden());
    b.stack.startCommand(&b.pan, true);
    EXPECT_TRUE(b.panel.isHidden()) << "the view command shows no prompt";
    EXPECT_EQ(b.stack.suspendedBaseCommand(), &base);
    DrawingTest::FrameDriver driver = b.driver();
    driver.press(QPoint(300, 200));
    driver.mouseMove(QPoint(340, 220), Qt::LeftButton);
    driver.release(QPoint(340, 220));
    EXPECT_TRUE(base.picks.empty()) << "the pan's drag picked nothing";
    // Starting the command that already runs ends it, which lets the suspended selection and its
    // base come back.
    b.stack.startCommand(&b.pan, true); // its button again
    EXPECT_EQ(b.stack.topCommand(), &select);
    EXPECT_EQ(b.stack.baseCommand(), &base);
    EXPECT_FALSE(b.panel.isHidden());
    EXPECT_EQ(b.panel.form().promptLabel->text(), QStringLiteral("Select elements"));
    // The driver turns the model point into a screen position with the current view, so the click
    // hits the element where the pan has moved it.
    driver.click(Ulv::Vec3(50, 0, 0));
    // An assertion, because the next line reads the first pick.
    ASSERT_EQ(base.picks.size(), 1u) << "picks reach the base command again, in the moved view";
    EXPECT_EQ(base.picks[0].elementId, 1);
}

} // namespace view_commands_test
} // namespace
