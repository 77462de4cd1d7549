// The production pieces pane in the frame on a real X server: its 3D preview holds the solids
// that the frame's 3D window shows too, and, with TQN_VIEW_SNAPSHOTS naming a folder,
// pictures of the pane in its list and edit modes.

#include "workshop/draw/frame/DrawingFrame.h"
#include "workshop/draw/frame/tests/FrameTestSupport.h"
#include "workshop/draw/model/DrawingHistory.h"
#include "workshop/draw/pieces/ProductionPieces3DWidget.h"
#include "workshop/draw/pieces/ProductionPiecesSolidCache.h"
#include "workshop/draw/piecesview/ProductionPiecesWidget.h"
#include "workshop/widgets/OpenGlViewWidget.h"
#include "workshop/widgets/Shapes2DWidget.h"

#include "base/text/ValueFormatter.h"
#include "testsupport/DisplayTests.h"
#include "testsupport/PaintWaits.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QPixmap>
#include <QtOpenGLWidgets/QOpenGLWidget>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

namespace {
namespace pieces_pane_display_test {

using DrawingModule::DrawingData;
using DrawingModule::DrawingFrame;
using DrawingModule::ProductionPiecesWidget;
using namespace DrawFrameTest;

// Shares the setup of the pane tests: a shown frame with a document of two drawings and three
// pieces, under a metric formatter. The formatter is process-wide, so the fixture puts the earlier
// one back. TearDown also runs when SetUp stops early, and formatterSet then keeps it from
// installing a formatter that was not saved.
class PaneDisplayTest : public testing::Test {
protected:
    void SetUp() override
    {
        TQN_NEEDS_X_SERVER("GL views are shown under Xvfb (ctest label display)");
        saved = Tqn::ValueFormatter::current();
        Tqn::ValueFormatter metric = saved;
        metric.unitSystem = 0;
        metric.lengthUnit = "mm";
        Tqn::ValueFormatter::setCurrent(metric);
        formatterSet = true;
        frame = std::make_unique<DrawingFrame>(nullptr, DrawingFrame::EditMeasurement());
        frame->resize(1280, 800);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        frame->activate();
        DrawingData doc = namedDocument({ "Kitchen", "Island" });
        // The island 30 mm thick; the kitchen keeps a new drawing's thickness of 0.
        doc.drawings[1].write().thickness = 30.0;
        // The number is the index of the drawing a piece belongs to: 0 is Kitchen, 1 is Island,
        // and -1 ties the offcut to no drawing.
        const std::pair<const char*, int> pieces[] = { { "Worktop", 0 }, { "Island top", 1 }, { "Offcut", -1 } };
        double x = 0.0;
        for (const auto& [name, drawing] : pieces) {
            Tqn::SketchList::Element& piece
                = doc.addProductionPiece(DrawSamples::rectangleSketch(x, 0.0, 100.0, 50.0), name, drawing);
            // Gives the pieces different heights as well as different columns: x runs 0, 200, 400,
            // so y becomes 0, 80, 160.
            piece.transformation = Tqn::Transformation2D::translation({ 0.0, 80.0 * (x / 200.0) });
            x += 200.0;
        }
        ASSERT_TRUE(frame->openFile(
            QStringLiteral("Jobs/kitchen/pieces.tqnsketch"), DrawingModule::writeDrawingDocument(doc, {})));
        // The pane is borrowed from the frame, so the pointer must not be used once TearDown has
        // reset the frame.
        pane = frame->piecesWidget();
    }
    void TearDown() override
    {
        frame.reset();
        if (formatterSet)
            Tqn::ValueFormatter::setCurrent(saved);
    }

    Tqn::ValueFormatter saved;
    bool formatterSet = false;
    ExplorerRoot explorer;
    std::unique_ptr<DrawingFrame> frame;
    ProductionPiecesWidget* pane = nullptr;
};

// Worktop and Island top give the two expected solids; the offcut has no drawing and must add
// none. Taking a piece out of use has to drop its solid, and the frame's undo has to bring it
// back.
TEST_F(PaneDisplayTest, ThePreviewHoldsASolidPerUsedPieceWithADrawing)
{
    ASSERT_NE(pane->view3D(), nullptr);
    ASSERT_NE(pane->solidCache(), nullptr);
    pane->form().editPiecesButton_2->click();
    pane->form().tabBar->setCurrentIndex(1);
    // The solids need not be there right after the tab change, so the event loop runs for up to
    // five seconds. Waiting for two or more and then checking for exactly two lets a third solid
    // fail the test.
    ASSERT_TRUE(QTest::qWaitFor([this] { return pane->solidCache()->size() >= 2u; }, 5000));
    EXPECT_EQ(pane->solidCache()->size(), 2u);
    pane->onUsePiece(1, false);
    // Checked without a wait: the cache has to follow the edit, and the undo below, within the
    // call itself.
    EXPECT_EQ(pane->solidCache()->size(), 1u);
    frame->onUndo();
    EXPECT_EQ(pane->solidCache()->size(), 2u);
}

TEST_F(PaneDisplayTest, SnapshotsOfTheListAndTheEditMode)
{
    const QString folder = qEnvironmentVariable("TQN_VIEW_SNAPSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "set TQN_VIEW_SNAPSHOTS to a folder to write the pictures";
    // Each change is made inside a paint wait, so that the grab that follows shows the state after
    // it.
    ASSERT_TRUE(TqnTest::paintedAfter(frame.get(), [this] { pane->mediator().selectOnly(1); }));
    EXPECT_TRUE(frame->grab().save(folder + QStringLiteral("/draw-pieces-list.png")));
    ASSERT_TRUE(TqnTest::paintedAfter(frame.get(), [this] { pane->form().editPiecesButton_2->click(); }));
    ASSERT_TRUE(TqnTest::paintedAfter(frame.get(), [this] { pane->form().viewWidget->zoomToFit(); }));
    EXPECT_TRUE(frame->grab().save(folder + QStringLiteral("/draw-pieces-edit.png")));
    pane->form().tabBar->setCurrentIndex(1);
    // The preview's GL surface is looked up as a child widget, because its frames are waited for
    // apart from the frame's own painting.
    auto* preview = pane->view3D()->findChild<QOpenGLWidget*>();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(TqnTest::frameAfter(preview));
    EXPECT_TRUE(frame->grab().save(folder + QStringLiteral("/draw-pieces-3d.png")));
    // Turned away from the pieces' normal, so that their walls show.
    auto* view = pane->view3D()->form().viewWidget;
    // The direction (0, -0.8, 1) has length 1.28 and becomes about (0, -0.62, 0.78), some 39
    // degrees off the z axis.
    view->resetView(Tqn::normalized(Tqn::Point3D { 0.0, -0.8, 1.0 }), { 0.0, 1.0, 0.0 });
    ASSERT_TRUE(TqnTest::frameAfter(preview));
    view->update();
    ASSERT_TRUE(TqnTest::frameAfter(preview));
    EXPECT_TRUE(frame->grab().save(folder + QStringLiteral("/draw-pieces-3d-turned.png")));
}

} // namespace pieces_pane_display_test
} // namespace
