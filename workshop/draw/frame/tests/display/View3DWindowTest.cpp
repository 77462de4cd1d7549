// The frame's 3D window: its button shows and hides it, its value edits and flattening come
// back as undo steps of the frame's history, undo and changes made while it was hidden reach
// it, leaving the module hides it and coming back shows it again, and its edit-measurement
// button works only with an edit callback.

#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/frame/DrawingFrame.h"
#include "workshop/draw/frame/tests/FrameTestSupport.h"
#include "workshop/draw/model/DrawingHistory.h"
#include "workshop/draw/tools/MeasurementTables.h"
#include "workshop/draw/tools/View3DDialog.h"
#include "workshop/draw/tools/tests/View3DSamples.h"
#include "workshop/widgets/OpenGlViewWidget.h"

#include "base/text/ValueFormatter.h"
#include "measurement/MsrDataModel.h"
#include "testsupport/DisplayTests.h"
#include "testsupport/PaintWaits.h"
#include "widgets/editors/ValueEdit.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

#include <algorithm>

namespace {
namespace view3d_window_test {

using DrawingModule::DrawingData;
using DrawingModule::DrawingFrame;
using DrawingModule::View3DDialog;
using namespace DrawFrameTest;
using namespace View3DSamples;

// Holds the formatter, the explorer root and the frame for the window tests. SetUp builds no
// frame: a test calls make() first, since the edit callback can be given only at construction,
// then open() if it needs a document. The accessors below dereference the frame and its dialog, so
// they are valid only after make().
class WindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        TQN_NEEDS_X_SERVER("the 3D window is shown under Xvfb (ctest label display)");
        saved = Tqn::ValueFormatter::current();
        Tqn::ValueFormatter metric = saved;
        metric.unitSystem = 0;
        metric.lengthUnit = "mm";
        metric.lengthDecimals = 2;
        Tqn::ValueFormatter::setCurrent(metric);
        formatterSet = true;
    }
    // With no argument the callback is empty, which is the case where the frame cannot edit
    // measurements.
    void make(DrawingFrame::EditMeasurement edit = {})
    {
        frame = std::make_unique<DrawingFrame>(nullptr, std::move(edit));
        frame->resize(1200, 800);
        frame->show();
        // A fatal assertion in this helper leaves only make(); the calling test goes on with its
        // next line.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        frame->activate();
    }
    void TearDown() override
    {
        // The frame goes first, so that its widgets are destroyed while the test's formatter is
        // still current.
        frame.reset();
        if (formatterSet)
            Tqn::ValueFormatter::setCurrent(saved);
    }

    // Writes the drawings out and has the frame read them back, so the tests go through the same
    // file format as a real document. It replaces whatever document the frame held.
    void open(const DrawingData& doc)
    {
        ASSERT_TRUE(frame->openFile(
            QStringLiteral("Jobs/kitchen/slabs.tqnsketch"), DrawingModule::writeDrawingDocument(doc, {})));
    }
    View3DDialog& window() { return *frame->view3DDialog(); }
    // Size of the frame's history; the tests compare it before and after an action to count the
    // steps added.
    size_t steps() const { return frame->history()->size(); }
    double shownOffset() { return window().form().planeOffsetEdit->value().toDecimal(); }
    double shownThickness() { return window().form().thicknessEdit->value().toDecimal(); }

    Tqn::ValueFormatter saved;
    bool formatterSet = false;
    ExplorerRoot explorer;
    std::unique_ptr<DrawingFrame> frame;
};

// Follows edits in both directions: from the window into the frame's history, and from undo and
// redo back into the window's fields. Slab a starts with offset 5, which is the value undo must
// bring back.
TEST_F(WindowTest, ButtonShowsTheWindowWhoseEditsAreUndoStepsOfTheFrame)
{
    make();
    open(documentOf({ slab("a", 0, 0, 100, 100, 5, 20), slab("b", 0, 200, 100, 300, 0, 20) }));
    QToolButton* button = frame->view3DButton();
    ASSERT_NE(frame->view3DDialog(), nullptr);
    EXPECT_FALSE(button->isHidden());
    EXPECT_FALSE(window().isVisible());

    button->click();
    ASSERT_TRUE(window().isVisible());
    EXPECT_TRUE(button->isChecked());
    ASSERT_EQ(window().currentDrawingIndex(), std::optional<int>(0));
    EXPECT_DOUBLE_EQ(shownOffset(), 5.0);

    // An offset typed into the drawings table: one step, once the queued request arrives.
    window().setShowAllThicknesses(true);
    const auto& rows = window().drawingsModel()->shownRows();
    // The table's rows are drawing indices in the order shown, so the row of drawing 0 has to be
    // searched for. With rows 1, 0 it would be table row 1.
    const auto at = std::find(rows.begin(), rows.end(), 0);
    ASSERT_NE(at, rows.end());
    const size_t before = steps();
    window().drawingsModel()->setData(
        window().drawingsModel()->index(static_cast<int>(at - rows.begin()), 1), QStringLiteral("12.5"));
    // The edit reaches the frame through the event loop, so the step is not there yet when setData
    // returns.
    ASSERT_TRUE(processUntil([&] { return steps() == before + 1; }));
    EXPECT_DOUBLE_EQ(frame->document()->drawings[0]->planeOffset, 12.5);
    EXPECT_DOUBLE_EQ(shownOffset(), 12.5);
    // The trailing star in the title marks the document as changed.
    EXPECT_TRUE(frame->windowTitleText().endsWith(QLatin1Char('*')));

    frame->onUndo();
    EXPECT_DOUBLE_EQ(frame->document()->drawings[0]->planeOffset, 5.0);
    EXPECT_DOUBLE_EQ(shownOffset(), 5.0);
    frame->onRedo();
    EXPECT_DOUBLE_EQ(shownOffset(), 12.5);

    // Flattening from the window adds the flat drawing as one step.
    const size_t drawings = frame->document()->drawings.size();
    // The signal is emitted directly, which tests the frame's answer to it without the window's
    // own controls. The result is there on return, so no wait is needed.
    emit window().flattenPlanes();
    EXPECT_EQ(frame->document()->drawings.size(), drawings + 1);
    // The window's own table must list the new drawing too: two slabs were opened, so its first
    // row now holds three.
    EXPECT_EQ(window().measurementsModel()->rows().front().drawings.size(), drawings + 1);

    // Closed by itself, the button follows; the button closes it as well.
    window().reject();
    EXPECT_FALSE(window().isVisible());
    EXPECT_FALSE(button->isChecked());
    button->click();
    EXPECT_TRUE(window().isVisible());
    button->click();
    EXPECT_FALSE(window().isVisible());
}

// A hidden window may miss changes as long as it has caught up by the time it is shown. Both a
// single value and a whole new document are changed behind its back, then a document is replaced
// while it is open.
TEST_F(WindowTest, ChangesWhileHiddenAndANewDocumentAreShownWhenItOpens)
{
    make();
    open(documentOf({ slab("a", 0, 0, 100, 100, 5, 20) }));
    frame->view3DButton()->click();
    ASSERT_TRUE(window().isVisible());
    frame->view3DButton()->click();

    // Changes drawing 0 while the window is hidden; the value is read only after the button has
    // shown it again.
    frame->onChangeDrawingThickness(0, 44.0);
    frame->view3DButton()->click();
    EXPECT_DOUBLE_EQ(shownThickness(), 44.0);
    frame->view3DButton()->click();

    open(documentOf({ slab("c", 0, 0, 100, 100, 7, 20), slab("d", 0, 200, 100, 300, 0, 20) }));
    frame->view3DButton()->click();
    EXPECT_EQ(window().drawingsModel()->shownRows().size(), 2u);
    // The offset 7 belongs to slab c, so the window has moved to the first drawing of the new
    // document.
    EXPECT_DOUBLE_EQ(shownOffset(), 7.0);
    // Shown, a new document reaches it at once.
    open(documentOf({ slab("e", 0, 0, 100, 100, 3, 20) }));
    EXPECT_EQ(window().drawingsModel()->shownRows().size(), 1u);
    EXPECT_DOUBLE_EQ(shownOffset(), 3.0);
}

// Leaving and returning must restore the state the user chose. An open window comes back together
// with its checked button, while one closed before leaving stays closed.
TEST_F(WindowTest, LeavingTheModuleHidesItAndComingBackShowsItAgain)
{
    make();
    frame->view3DButton()->click();
    ASSERT_TRUE(window().isVisible());
    ASSERT_TRUE(frame->deactivate());
    EXPECT_FALSE(window().isVisible());
    EXPECT_FALSE(frame->view3DButton()->isChecked());
    frame->activate();
    EXPECT_TRUE(window().isVisible());
    EXPECT_TRUE(frame->view3DButton()->isChecked());

    // Closes the window by hand this time, so that the return has nothing to show again.
    frame->view3DButton()->click();
    ASSERT_TRUE(frame->deactivate());
    frame->activate();
    EXPECT_FALSE(window().isVisible());
}

// Runs the same steps without and with a callback. The button's enabled state must match, and a
// callback that returns no measurement must leave the history as it was.
TEST_F(WindowTest, EditMeasurementNeedsTheCallback)
{
    for (const bool withCallback : { false, true }) {
        SCOPED_TRACE(withCallback);
        int calls = 0;
        DrawingFrame::EditMeasurement edit;
        if (withCallback) {
            // Counts the calls and returns a null pointer, which stands for an edit that brought
            // nothing back.
            edit = [&calls](const TqnSD::MsrDataModel&, QWidget*) {
                ++calls;
                return std::unique_ptr<TqnSD::MsrDataModel>();
            };
        }
        make(edit);
        open(documentOf({ slab("a", 0, 0, 100, 100, 0, 20, floorMeasurement("Kitchen")) }));
        frame->view3DButton()->click();
        QPushButton* button = window().form().editMeasurementButton;
        EXPECT_EQ(button->isEnabled(), withCallback);
        const size_t before = steps();
        if (withCallback)
            button->click();
        EXPECT_EQ(calls, withCallback ? 1 : 0);
        // Nothing came back: no step.
        EXPECT_EQ(steps(), before);
        // The frame holds the callback, which refers to this round's counter, so it is destroyed
        // before the counter goes out of scope.
        frame.reset();
    }
}

// A picture of the whole screen with the frame and its 3D window, for looking at them.
TEST_F(WindowTest, SnapshotOfTheFrameWithItsWindow)
{
    const QString folder = qEnvironmentVariable("TQN_VIEW_SNAPSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "set TQN_VIEW_SNAPSHOTS to a folder to write the picture";
    make();
    open(documentOf({ slab("Worktop", 0, 0, 2400, 600, 0, 30, floorMeasurement("Kitchen")),
        slab("Splashback", 0, 0, 2400, 500, 300, 20) }));
    frame->move(0, 0);
    frame->view3DButton()->click();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    // The screen shows both once each has drawn at its new place and size.
    ASSERT_TRUE(TqnTest::paintedAfter(frame.get()));
    // Moved and resized inside the wait, so that the frame waited for is drawn at the final size.
    // The window then spans x from 640 to 1260, reaching past the 1200 wide main frame, and the
    // screen must be large enough for both.
    ASSERT_TRUE(TqnTest::frameAfter(window().form().viewWidget, [this] {
        window().move(640, 200);
        window().resize(620, 480);
    }));
    // Grabs the screen rather than a widget, because the 3D window is a separate window and would
    // be missing from a grab of the frame.
    const QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(0);
    EXPECT_TRUE(picture.save(folder + QStringLiteral("/draw-frame-3d.png")));
}

} // namespace view3d_window_test
} // namespace
