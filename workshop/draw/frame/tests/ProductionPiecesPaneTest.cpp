// The production pieces pane inside the Draw frame: pieces made by "Create production
// piece...", the pane's changes as the frame's undo steps, the selection after an undo, the
// swap of the editor and the pane's edit mode, and the 3D window's piece solids.

#include "FrameTestSupport.h"
#include "workshop/core/frame/ModuleActionBarWidget.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/frame/CreateProductionPieceDialog.h"
#include "workshop/draw/frame/DrawFrameKeys.h"
#include "workshop/draw/frame/DrawingFrame.h"
#include "workshop/draw/model/DrawingHistory.h"
#include "workshop/draw/panels/DrawingModuleSettings.h"
#include "workshop/draw/pieces/ProductionPieces3DWidget.h"
#include "workshop/draw/pieces/ProductionPiecesTableModel.h"
#include "workshop/draw/piecesview/DrawPiecesViewKeys.h"
#include "workshop/draw/piecesview/ProductionPiecesWidget.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QToolButton>

namespace {
namespace production_pieces_pane_test {

using DrawingModule::DrawingData;
using DrawingModule::DrawingFrame;
using DrawingModule::ProductionPiecesTableModel;
using DrawingModule::ProductionPiecesWidget;
using Mode = DrawingModule::ProductionPiecesWidget::Mode;
using namespace DrawFrameTest;

// Drives the pieces pane as part of a whole frame: a document with the drawings "Kitchen" and
// "Wall" is opened, pieces are made through the pane's button and the dialog it brings up, and the
// results are read from document, history, table and selection together. The tests rely on the
// frame and the pane sharing one document, so that a change in the pane is a step the frame can
// undo. Settings of the pane are cleared around each test, before the frame is built and after it
// is gone.
class PaneTest : public testing::Test {
protected:
    void SetUp() override
    {
        DrawingModule::DrawingModuleSettings(QLatin1String(Workshop::Keys::Draw::kProductionPiecesDialog))
            .remove(QString());
        frame = std::make_unique<DrawingFrame>(nullptr, DrawingFrame::EditMeasurement());
        frame->resize(1200, 800);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        ASSERT_TRUE(frame->openFile(QStringLiteral("Jobs/kitchen/k.tqnsketch"),
            DrawingModule::writeDrawingDocument(namedDocument({ "Kitchen", "Wall" }), {})));
        pane = frame->piecesWidget();
        ASSERT_NE(pane, nullptr);
    }
    void TearDown() override
    {
        // The frame goes first, so that anything it stores on its way out is cleared as well.
        frame.reset();
        DrawingModule::DrawingModuleSettings(QLatin1String(Workshop::Keys::Draw::kProductionPiecesDialog))
            .remove(QString());
    }

    // A piece of the first drawing's outline through the frame's command, named by the dialog.
    void createPieceThroughTheFrame()
    {
        // Selects the first contour directly and then reports the change by hand, so that the
        // editor has a selection before the command runs.
        DrawingModule::DrawingWidget* editor = frame->drawingWidget();
        editor->contourSelection().setSelected(0, true);
        editor->onSelectionChanged();
        ASSERT_TRUE(editor->hasSelection());
        // The outline has no profiles: the piece is of the contours.
        whenModal<DrawingModule::CreateProductionPieceDialog>([](DrawingModule::CreateProductionPieceDialog* dialog) {
            QTest::mouseClick(dialog->optionButton(1), Qt::LeftButton);
            dialog->on_okButton_clicked();
        });
        // The click returns only once the dialog armed above has been answered, so the piece can
        // be checked right after this call.
        pane->form().createPieceButton_2->click();
    }

    // Reads the document from the frame each time, so no test holds on to a reference across an
    // undo or an opened file.
    const DrawingData& doc() const { return *frame->document(); }
    size_t steps() const { return frame->history()->size(); }

    ExplorerRoot explorer;
    std::unique_ptr<DrawingFrame> frame;
    // Belongs to the frame and is valid only until TearDown resets it.
    ProductionPiecesWidget* pane = nullptr;
};

TEST_F(PaneTest, ThePaneIsTheSplittersSecondChildInTheListMode)
{
    auto* splitter = frame->findChild<QSplitter*>(QStringLiteral("productionPiecesPaneSplitter"));
    ASSERT_NE(splitter, nullptr);
    ASSERT_EQ(splitter->count(), 2);
    EXPECT_EQ(splitter->widget(1), pane);
    EXPECT_EQ(pane->mode(), Mode::List);
    EXPECT_EQ(pane->form().titleLabel->text(), QStringLiteral("Production Pieces (0)"));
    // The 3D window shows the solids of the pane's 3D preview (none without OpenGL).
    if (pane->view3D() != nullptr)
        EXPECT_EQ(pane->solidCache(), pane->view3D()->solidCache());
    else
        EXPECT_EQ(pane->solidCache(), nullptr);
}

TEST_F(PaneTest, APieceMadeByTheFrameIsListedSelectedAndUndoneInOneStep)
{
    // Opening the document has already filled the history, so steps are compared with this count
    // and not with a fixed number.
    const size_t before = steps();
    createPieceThroughTheFrame();
    ASSERT_EQ(doc().productionPieces->elements.size(), 1u);
    EXPECT_EQ(steps(), before + 1);
    EXPECT_EQ(pane->tableModel()->rowCount(), 1);
    EXPECT_EQ(pane->tableModel()->rows()[0].name, QStringLiteral("Piece 1"));
    EXPECT_EQ(pane->mediator().selectedPiece(), 0);
    EXPECT_EQ(pane->form().titleLabel->text(), QStringLiteral("Production Pieces (1)"));
    EXPECT_TRUE(pane->form().editPiecesButton_2->isEnabled());

    frame->onUndo();
    EXPECT_EQ(pane->tableModel()->rowCount(), 0);
    EXPECT_EQ(pane->form().titleLabel->text(), QStringLiteral("Production Pieces (0)"));
}

TEST_F(PaneTest, EachChangeOfThePaneIsOneUndoStepOfTheFrame)
{
    createPieceThroughTheFrame();
    createPieceThroughTheFrame();
    ASSERT_EQ(doc().productionPieces->elements.size(), 2u);
    const size_t before = steps();
    pane->onUsePiece(0, false);
    EXPECT_EQ(steps(), before + 1);
    // Taking a piece out of use clears its flags from 7 to 0; the undo further down has to bring
    // the 7 back.
    EXPECT_EQ(doc().productionPieces->elements[0].flags, 0u);
    EXPECT_TRUE(frame->undoButton()->isEnabled());
    EXPECT_TRUE(frame->windowTitleText().endsWith(QLatin1Char('*')));

    pane->onRenamePiece(1, QStringLiteral("Island"));
    EXPECT_EQ(steps(), before + 2);

    // Undo of the rename: the renamed piece is what differs, so it becomes the selection.
    pane->mediator().clearSelection();
    frame->onUndo();
    EXPECT_EQ(doc().productionPieces->elements[1].name, "Piece 2");
    EXPECT_EQ(pane->tableModel()->rows()[1].name, QStringLiteral("Piece 2"));
    EXPECT_EQ(pane->mediator().selectedPiece(), 1);
    // This undo restores the flags of the first piece, so the selection moves from piece 1 to
    // piece 0.
    frame->onUndo();
    EXPECT_EQ(doc().productionPieces->elements[0].flags, 7u);
    EXPECT_TRUE(pane->tableModel()->rows()[0].used);
    EXPECT_EQ(pane->mediator().selectedPiece(), 0);
    frame->onRedo();
    EXPECT_EQ(doc().productionPieces->elements[0].flags, 0u);
}

TEST_F(PaneTest, EditModeTakesTheEditorsPlaceAndBackToDrawingsReturns)
{
    createPieceThroughTheFrame();
    auto* splitter = frame->findChild<QSplitter*>(QStringLiteral("productionPiecesPaneSplitter"));
    QWidget* editorSide = splitter->widget(0);
    pane->form().editPiecesButton_2->click();
    EXPECT_EQ(pane->mode(), Mode::Edit);
    // isHidden() tells whether the widget itself was hidden, whatever the visibility of its
    // parents.
    EXPECT_TRUE(editorSide->isHidden());
    EXPECT_FALSE(frame->view3DButton()->isEnabled());
    QAction* back = frame->frameAction("actionBackToDrawings");
    ASSERT_NE(back, nullptr);
    back->trigger();
    EXPECT_EQ(pane->mode(), Mode::List);
    EXPECT_FALSE(editorSide->isHidden());
    EXPECT_TRUE(frame->view3DButton()->isEnabled());
}

TEST_F(PaneTest, TheCollapsedBarCannotBeResizedAndTheListCan)
{
    auto* splitter = frame->findChild<QSplitter*>(QStringLiteral("productionPiecesPaneSplitter"));
    // A splitter's handle 1 lies between its first and second child, so it is the one that resizes
    // the pane.
    ASSERT_NE(splitter->handle(1), nullptr);
    pane->form().collapseButton->click();
    EXPECT_EQ(pane->mode(), Mode::Collapsed);
    EXPECT_FALSE(splitter->handle(1)->isEnabled());
    // Lets the layout settle before the width is read; the same is done after expanding, so that
    // the two widths can be compared.
    QCoreApplication::processEvents();
    const int collapsedWidth = splitter->sizes().value(1);
    pane->form().expandToListButton->click();
    EXPECT_EQ(pane->mode(), Mode::List);
    EXPECT_TRUE(splitter->handle(1)->isEnabled());
    QCoreApplication::processEvents();
    EXPECT_GT(splitter->sizes().value(1), collapsedWidth);
}

TEST_F(PaneTest, LeavingTheModuleInEditModeStoresThePanesSplitterSizes)
{
    createPieceThroughTheFrame();
    pane->form().editPiecesButton_2->click();
    QCoreApplication::processEvents();
    // The QSize serves as a pair of splitter sizes, 420 and 200, not as the size of a widget. The
    // values are read back first, so that the later comparison with the settings rests on sizes
    // the pane really took.
    pane->restoreSplitterSizes(QSize(420, 200));
    QCoreApplication::processEvents();
    const QSize sizes = pane->splitterSizes();
    EXPECT_EQ(sizes, QSize(420, 200));
    QStringList messages;
    // The new piece is an unsaved change; No answers the question about it without a save dialog.
    // It has to be armed before deactivate(), which would otherwise wait in the message box.
    answerMessage(&messages, QMessageBox::No);
    ASSERT_TRUE(frame->deactivate());
    // Opened after deactivate(), which is where the sizes are expected to be stored.
    DrawingModule::DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kDrawingFrame) };
    EXPECT_EQ(settings.value(QLatin1String(Workshop::Keys::kSplitterSizes)).toSize(), sizes);
}

TEST_F(PaneTest, OpeningADocumentLeavesEditMode)
{
    createPieceThroughTheFrame();
    pane->form().editPiecesButton_2->click();
    ASSERT_EQ(pane->mode(), Mode::Edit);
    DrawingData other = namedDocument({ "Other" });
    // Two pieces against the one made above, so the row count shows that the table follows the new
    // document.
    other.addProductionPiece(DrawSamples::rectangleSketch(0, 0, 10, 10), "Top", 0);
    other.addProductionPiece(DrawSamples::rectangleSketch(0, 0, 20, 10), "Side", 0);
    ASSERT_TRUE(
        frame->openFile(QStringLiteral("Jobs/kitchen/o.tqnsketch"), DrawingModule::writeDrawingDocument(other, {})));
    EXPECT_EQ(pane->mode(), Mode::List);
    EXPECT_EQ(pane->tableModel()->rowCount(), 2);
    EXPECT_EQ(pane->mediator().selectionState(), 0);
    EXPECT_EQ(pane->form().titleLabel->text(), QStringLiteral("Production Pieces (2)"));
}

TEST_F(PaneTest, AWarningOfAPieceOnADrawingSwitchesTheEditorsDrawing)
{
    DrawingData document = namedDocument({ "Kitchen", "Wall" });
    // A piece of the second drawing whose outline no longer matches it.
    document.addProductionPiece(DrawSamples::rectangleSketch(0, 0, 30, 30), "Stray", 1);
    ASSERT_TRUE(
        frame->openFile(QStringLiteral("Jobs/kitchen/w.tqnsketch"), DrawingModule::writeDrawingDocument(document, {})));
    ASSERT_EQ(pane->warningsMenu()->actions().size(), 1);
    // Calls the handler with the menu's action directly, so no popup has to be opened.
    pane->onWarningTriggered(pane->warningsMenu()->actions()[0]);
    // Waits for the switch while events run, for up to ten seconds, instead of expecting it at
    // once.
    ASSERT_TRUE(processUntil([this] { return frame->drawingWidget()->currentDrawingIndex() == 1; }));
    EXPECT_EQ(pane->mediator().selectedPiece(), 0);
}

} // namespace production_pieces_pane_test
} // namespace
