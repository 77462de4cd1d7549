/*
 * Sends simulated mouse, wheel and key input to a shown view and checks panning, zooming, the
 * hand-over to commands, the highlights and the model's extents. The fixture gives the view a
 * square of side 100; many tests map a model point to the screen before and after an action and
 * compare the two places. The command stack is not attached by the fixture, because a view without
 * one reacts differently to the pointer: a test that needs commands calls setCommandStack first.
 */
#include <gtest/gtest.h>

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QSignalSpy>

#include <cmath>

#include "DrawingSamples.h"
#include "drawing/SelectionModel.h"
#include "testsupport/TestSupport.h"

namespace {
namespace drawing_frame_test {

using namespace FieldDrawing;

using namespace DrawingTest;

class Frame : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come before the view is built, since a new view takes its options from the stored
        // settings.
        clearSettings();
        model = newModel();
        TqnSD::MsrLayer& layer = addLayer(*model);
        addPoly(*model, layer, square(0, 0, 100));
        frame = std::make_unique<DrawingFrame>();
        frame->resize(410, 310);
        // Shown (offscreen), so the viewport follows the size before the model is fitted.
        frame->show();
        frame->setModel(model.get());
    }
    void TearDown() override { clearSettings(); }
    // Uses the view's transformation of the moment and keeps fractions of a pixel, so results from
    // before and after an action can be compared with tight tolerances.
    Ulv::Vec3 pixel(const Ulv::Vec3& p) const { return frame->display().composite() * p; }

    // Declared ahead of the view and so destroyed after it; the view was handed a bare pointer to
    // this model.
    std::unique_ptr<TqnSD::MsrDataModel> model;
    std::unique_ptr<DrawingFrame> frame;
    RecordingStack stack;
};

TEST_F(Frame, WithoutAStackPointerInputDoesNothingButTheWheel)
{
    FrameDriver driver(*frame);
    const Ulv::Vec3 before = pixel(Ulv::Vec3(100, 100, 0));
    // With a stack attached this drag would pan and the middle click would reset the view. Here
    // neither may move the corner.
    driver.drag(QPoint(100, 100), QPoint(150, 120), Qt::RightButton);
    driver.click(Ulv::Vec3(50, 50, 0), Qt::MiddleButton);
    EXPECT_TRUE(TqnTest::near(pixel(Ulv::Vec3(100, 100, 0)).x, before.x, 1e-9));
    EXPECT_FALSE(frame->isDragging());
    driver.wheel(QPoint(200, 150), 120);
    // The wheel is handled without a stack. The corner shifts sideways because it does not lie at
    // the pointer's x, the centre of the zoom.
    EXPECT_GT(std::fabs(pixel(Ulv::Vec3(100, 100, 0)).x - before.x), 1.0);
}

TEST_F(Frame, RightDragPansWithThePointerAndTheMiddleButtonResets)
{
    frame->setCommandStack(&stack);
    RecordingCommand command;
    stack.levels[0] = &command;
    FrameDriver driver(*frame);
    const Ulv::Vec3 before = pixel(Ulv::Vec3(100, 0, 0));
    driver.press(QPoint(100, 100), Qt::RightButton);
    EXPECT_TRUE(frame->isDragging());
    driver.mouseMove(QPoint(140, 70), Qt::RightButton);
    const Ulv::Vec3 moved = pixel(Ulv::Vec3(100, 0, 0));
    // The pointer goes from (100, 100) to (140, 70), so the model point must follow by +40 and
    // -30, measured in screen pixels.
    EXPECT_TRUE(TqnTest::near(moved.x - before.x, 40, 1e-6));
    EXPECT_TRUE(TqnTest::near(moved.y - before.y, -30, 1e-6));
    driver.release(QPoint(140, 70), Qt::RightButton);
    EXPECT_FALSE(frame->isDragging());
    // The reset undoes the pan: the point is back where it was before the drag.
    driver.click(Ulv::Vec3(10, 10, 0), Qt::MiddleButton);
    EXPECT_TRUE(TqnTest::near(pixel(Ulv::Vec3(100, 0, 0)).x, before.x, 1e-6));
    // QTest moves the pointer to a press's place first. The right button never reaches the
    // commands; of the middle click only the release does, as any button's release but the right.
    for (const std::string& e : command.events)
        EXPECT_TRUE(e == "move" || e == "release 4") << e;
}

TEST_F(Frame, AWheelNotchZoomsByOnePointZeroOneToTheTwelfthAboutThePointer)
{
    FrameDriver driver(*frame);
    const QPoint at(200, 150);
    const Ulv::Vec3 a0 = pixel(Ulv::Vec3(0, 0, 0));
    const Ulv::Vec3 b0 = pixel(Ulv::Vec3(100, 0, 0));
    driver.wheel(at, 120);
    const Ulv::Vec3 a1 = pixel(Ulv::Vec3(0, 0, 0));
    const Ulv::Vec3 b1 = pixel(Ulv::Vec3(100, 0, 0));
    // About 1.127 for the wheel delta of 120, one notch.
    const double factor = std::pow(1.01, 12);
    // The ratio of two lengths on the screen gives the zoom free of any shift. The next check
    // covers the shift: a point 100 pixels from the pointer must end up about 112.7 pixels from
    // it, on the same side.
    EXPECT_TRUE(TqnTest::near((b1.x - a1.x) / (b0.x - a0.x), factor, 1e-9));
    EXPECT_TRUE(TqnTest::near(a1.x - at.x(), (a0.x - at.x()) * factor, 1e-6)) << "the pointer stays put";
    // A notch back divides by the same factor, so the point returns to its first place.
    driver.wheel(at, -120);
    EXPECT_TRUE(TqnTest::near(pixel(Ulv::Vec3(100, 0, 0)).x, b0.x, 1e-6));
}

TEST_F(Frame, PressesReachTheStackMovesAndReleasesTheTopCommand)
{
    frame->setCommandStack(&stack);
    FrameDriver driver(*frame);
    // No command has been put on the stack yet, so the click makes it start its default once.
    driver.click(Ulv::Vec3(50, 50, 0));
    EXPECT_EQ(stack.defaultStarts, 1);
    RecordingCommand low;
    RecordingCommand high;
    stack.levels[0] = &low;
    // Level 1 is left out on purpose of the check: the topmost command must be found across the
    // gap, and the lower one must hear nothing.
    stack.levels[2] = &high;
    driver.press(QPoint(60, 60), Qt::LeftButton);
    driver.mouseMove(QPoint(70, 60), Qt::LeftButton);
    driver.release(QPoint(70, 60), Qt::LeftButton);
    EXPECT_EQ(high.events, (std::vector<std::string> { "press 1", "move", "release 1" }));
    EXPECT_TRUE(low.events.empty());
}

TEST_F(Frame, KeysEmitTheRemoteControlSimulation)
{
    QSignalSpy spy(frame.get(), &DrawingFrame::remoteCtrlSim);
    FrameDriver driver(*frame);
    driver.keyClick(Qt::Key_F5);
    driver.keyClick(Qt::Key_A);
    ASSERT_EQ(spy.count(), 2);
    // Each emission is a list of arguments, of which the first is the Qt key code.
    EXPECT_EQ(spy.at(0).at(0).toInt(), Qt::Key_F5);
    EXPECT_EQ(spy.at(1).at(0).toInt(), Qt::Key_A);
}

TEST_F(Frame, ClearHighlightAnswersWhetherAnythingShowed)
{
    Ulv::Contour* contour = model->layers()[0][0].contour();
    frame->m_highlight1.contour = contour;
    EXPECT_FALSE(frame->clearHighlight()) << "a contour without element is no highlight";
    frame->m_highlight1.element = contour->begin();
    // A hover mark on the second position is set along with the first highlight, to see one call
    // clear both.
    frame->m_showHover2 = true;
    EXPECT_TRUE(frame->clearHighlight());
    EXPECT_FALSE(frame->m_showHover2);
    EXPECT_FALSE(frame->m_highlight1.isSet());
    // Clearing drops the element but leaves the contour pointer, so isSet must be asked, not the
    // contour.
    EXPECT_EQ(frame->m_highlight1.contour, contour);
}

TEST_F(Frame, SetModelKeepsTheSelectionOnlyForTheSameModelWithoutForce)
{
    frame->selection()->addOrRemove(TqnSD::MsrPickResult(model.get(), 0, 0, 0));
    frame->m_showHover1 = true;
    // Setting the same model again is no change, so the selection and the hover mark stay; the
    // forced call below drops both.
    frame->setModel(model.get());
    EXPECT_EQ(frame->selection()->rawCount(), 1);
    EXPECT_TRUE(frame->m_showHover1);
    frame->setModel(model.get(), true);
    EXPECT_EQ(frame->selection()->rawCount(), 0);
    EXPECT_FALSE(frame->m_showHover1);
    frame->setModel(nullptr);
    EXPECT_EQ(frame->model(), nullptr);
    // These calls have no model to fit and need merely return.
    frame->zoomAll();
    frame->zoomToLastLayer();
}

TEST_F(Frame, ZoomToLastLayerTurnsTheViewToTheLastLayersPlane)
{
    // The second layer's plane is turned a quarter about z: model x runs along its y.
    TqnSD::MsrLayer& second = addLayer(*model, u"Turned", Ulv::Trf3(0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0));
    addPoly(*model, second, square(0, 0, 10));
    // Subtracting the mapped origin removes the shift and leaves the direction of the model's x
    // axis on the screen, horizontal at first.
    const Ulv::Vec3 before = pixel(Ulv::Vec3(100, 0, 0)) - pixel(Ulv::Vec3(0, 0, 0));
    EXPECT_TRUE(TqnTest::near(before.y, 0.0, 1e-9));
    frame->zoomToLastLayer();
    const Ulv::Vec3 after = pixel(Ulv::Vec3(100, 0, 0)) - pixel(Ulv::Vec3(0, 0, 0));
    // The second plane takes model (100, 0) to (0, -100), so the same edge must now stand upright.
    // Its length is compared without sign, as up or down does not matter here.
    EXPECT_TRUE(TqnTest::near(after.x, 0.0, 1e-9));
    EXPECT_GT(std::fabs(after.y), 1.0);
    frame->setModel(nullptr);
    frame->zoomToLastLayer();
}

TEST_F(Frame, ExtentsOfAnEmptyModelStayInvalidWhateverTheCommandsHold)
{
    frame->setCommandStack(&stack);
    RecordingCommand command;
    // Far outside the square, so the box reaches 500 only if the command's point was included.
    command.extra = Ulv::Vec3(500, 500, 0);
    stack.levels[1] = &command;
    TqnSD::MsrDataModel empty(u"SN", 0, false);
    empty.layers().addLayer(u"nothing");
    const Ulv::Rect_Ax none = frame->modelExtents(empty, frame->options(), 400, 300);
    EXPECT_FALSE(none.valid);
    // With nothing in the model to measure, the commands are not asked at all; otherwise the extra
    // point alone would make a valid box.
    EXPECT_EQ(command.extentsCalls, 0);
    const Ulv::Rect_Ax box = frame->modelExtents(*model, frame->options(), 400, 300);
    ASSERT_TRUE(box.valid);
    // One computation of the extents asks the command twice, so extentsCalls is no count of
    // computations.
    EXPECT_EQ(command.extentsCalls, 2);
    EXPECT_GE(box.maxCorner.x, 500.0);
}

TEST_F(Frame, FlashHighlightPaintsClearsAndSurvivesReentryAndDeletion)
{
    Ulv::Contour* contour = model->layers()[0][0].contour();
    frame->show();
    frame->m_highlight1 = DrawingFrame::Position { contour, contour->begin() };
    // Stays -1 if the timer never fires during the flash, which sets that case apart from either
    // answer.
    int inner = -1;
    QTimer::singleShot(0, frame.get(), [&] { inner = frame->flashHighlight() ? 1 : 0; });
    // The nested flash, run from the outer one's event processing, clears at once instead of
    // running the event loop again; the outer one then finds nothing left.
    EXPECT_FALSE(frame->flashHighlight());
    EXPECT_EQ(inner, 1);
    EXPECT_FALSE(frame->m_highlight1.isSet());
    // The cleared highlight is still on the screen, so a repaint has to be waiting.
    EXPECT_TRUE(frame->isRepaintPending());

    // A bare pointer because the view is deleted in the middle of its own flash; an owning pointer
    // would delete it a second time.
    auto* doomed = new DrawingFrame();
    doomed->show();
    doomed->m_showHover1 = true;
    QPointer<DrawingFrame> watch(doomed);
    QTimer::singleShot(0, doomed, [doomed] { delete doomed; });
    // The call must notice that its view is gone and answer false without touching members. The
    // QPointer turns null on deletion, which proves that it happened during the call.
    EXPECT_FALSE(doomed->flashHighlight());
    EXPECT_TRUE(watch.isNull());
}

} // namespace drawing_frame_test
} // namespace
