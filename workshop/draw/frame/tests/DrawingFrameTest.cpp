// The Draw frame: building, New, Open, Save and imports with the title they show, the save
// question before a document is replaced, and the document commands as undo steps.

#include "workshop/draw/frame/DrawingFrame.h"
#include "FrameTestSupport.h"
#include "workshop/core/frame/ModuleActionBarWidget.h"
#include "workshop/core/paths/ExplorerPath.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/draw/editor/DrawingTabWidget.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/editor/SketchInfoWidget.h"
#include "workshop/draw/model/DrawingHistory.h"
#include "workshop/draw/model/tests/DrawPreviewSamples.h"
#include "workshop/explorer/ExplorerDialogs.h"

#include "formats/DxfImporter.h"
#include "measurement/MsrFile.h"

#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>

#include <algorithm>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <utility>

namespace {
namespace drawing_frame_test {

using DrawingModule::DrawingData;
using DrawingModule::DrawingFrame;
using namespace DrawFrameTest;

// A test starts with a frame that is shown but not yet built. It is built by activate(), or by
// openFile() and importFile(), which tests also call on a frame that was never activated. A test
// that reads the document right away therefore has to begin with one of these three.
class FrameTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The edit callback is left default-constructed. PlaneValuesFlatteningAndTheEditCallback
        // relies on that when it expects onEditMeasurement() to change nothing.
        frame = std::make_unique<DrawingFrame>(nullptr, DrawingFrame::EditMeasurement());
        // Connected before the frame is shown or activated, so the titles sent during the first
        // build are caught as well.
        QObject::connect(frame.get(), &DrawingFrame::updateWindowTitle, [this](const QString& t) { titles << t; });
        frame->resize(1200, 800);
        frame->show();
        // A fatal failure here makes googletest skip the test body, so no test runs its dialogs on
        // a window that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }
    // The frame goes first, while everything it may still reach is alive. Left to the member
    // order, titles and messages would be destroyed before the frame, and a title sent from the
    // frame's destruction would be appended to a dead list.
    void TearDown() override { frame.reset(); }

    // A stored document in the project "kitchen".
    QString storeDocument(const QString& name, const DrawingData& doc)
    {
        // Writes the file past the frame, which knows nothing of it until a test opens it. The
        // result is the explorer's path, not the one on disk: "empty.tqnsketch" is written to
        // explorer.file("kitchen/empty.tqnsketch") and returned as "Jobs/kitchen/empty.tqnsketch".
        // EXPECT is used because ASSERT needs a function that returns void.
        const QByteArray bytes = DrawingModule::writeDrawingDocument(doc, {});
        EXPECT_FALSE(bytes.isEmpty());
        writeBytes(explorer.file(QStringLiteral("kitchen/") + name), bytes);
        // The cache does not watch the folder: it learns of the file now.
        explorer.roots->databases().front()->updatePaths({ QString() });
        return QStringLiteral("Jobs/kitchen/") + name;
    }

    // The history counts the starting state too: a fresh document has 1 step, and 2 after one
    // onAddDrawing(). Expected numbers in the tests are therefore one more than the number of
    // changes made.
    size_t steps() const { return frame->history()->size(); }

    // Declared before the frame, so it is destroyed after it.
    ExplorerRoot explorer;
    std::unique_ptr<DrawingFrame> frame;
    // The texts of updateWindowTitle in the order they were sent; back() is the title now shown.
    QStringList titles;
    // Filled by the tests, through answerMessage() or a handler of their own, and not cleared
    // between the steps of one test: a second message is expected at index 1.
    QStringList messages;
};

// A DXF that does not state its units: one line 100 drawing units long.
constexpr char kDxfWithoutUnits[]
    = "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nwall\n10\n0\n20\n0\n30\n0\n11\n100\n21\n0\n31\n0\n"
      "0\nENDSEC\n0\nEOF\n";

// One answer to the units question. The line in the file is 100 units long and the typed value is
// the millimetres in one unit, so length is 100 times typed: 10.0 gives 1000 and 25.4 gives 2540.
struct UnitsRow {
    const char* name;
    bool accept;
    double typed;
    double length; // of the imported line, in millimetres; 0 when nothing is imported
};

class DxfUnits : public FrameTest, public testing::WithParamInterface<UnitsRow> { };

// onAddFile() runs its dialogs modally and returns only when they are closed, so the handlers have
// to be armed before the call. Two dialogs come one after the other: the file choice, then the
// units question.
TEST_P(DxfUnits, TheQuestionScalesTheImportAndCancelStopsIt)
{
    // Copied, and captured by value below, because the handlers run later from the event loop. The
    // question text can be captured by reference, since onAddFile() does not return before both
    // handlers have run.
    const UnitsRow row = GetParam();
    writeBytes(explorer.file(QStringLiteral("kitchen/plan.dxf")), QByteArray(kDxfWithoutUnits));
    explorer.roots->databases().front()->updatePaths({ QString() });
    frame->activate();
    // The activated frame already has its one untitled drawing, so the import is judged by growth
    // and not by a fixed count.
    const size_t before = frame->document()->drawings.size();
    QString question;
    // The inner handler is armed while the file dialog's handler is still running. The units
    // question can come up only after that handler returns and onAddFile() goes on, so it is armed
    // in time.
    whenModal<ExplorerModule::SelectFileDialog>([row, &question](ExplorerModule::SelectFileDialog* dialog) {
        dialog->browser()->selectPath(QStringLiteral("Jobs/kitchen/plan.dxf"));
        dialog->accept();
        whenModal<QInputDialog>([row, &question](QInputDialog* ask) {
            question = ask->labelText();
            ask->setDoubleValue(row.typed);
            if (row.accept)
                ask->accept();
            else
                ask->reject();
        });
    });
    frame->onAddFile();
    // Checked for the cancelled row too: the text is filled only by the handler, so a match also
    // shows that the question really came up.
    EXPECT_EQ(question, Tqn::DxfImporter::unitsQuestion());
    const DrawingData& doc = *frame->document();
    if (!row.accept) {
        // Cancelled: the file is not brought in at a guessed size, and nothing is said.
        EXPECT_EQ(doc.drawings.size(), before);
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
        return;
    }
    ASSERT_EQ(doc.drawings.size(), before + 1);
    // Summed over all contours, so the check does not depend on how the importer splits the line
    // into contours.
    double length = 0.0;
    for (const Tqn::SketchContourPtr& contour : doc.drawings.back()->sketch->contours)
        length += contour->curve().totalLength();
    EXPECT_NEAR(length, row.length, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Rows, DxfUnits,
    testing::Values(UnitsRow { "Centimetres", true, 10.0, 1000.0 }, UnitsRow { "Inches", true, 25.4, 2540.0 },
        UnitsRow { "CancelStopsTheImport", false, 10.0, 0.0 }),
    [](const testing::TestParamInfo<UnitsRow>& row) { return std::string(row.param.name); });

// Rejects every save dialog that comes up while it lives, and counts them.
class SaveDialogsRefused {
public:
    // A modal dialog blocks the call under test, but its own event loop still runs timers, so
    // polling every 10 ms reaches the dialog and lets the call return. An object of this class has
    // to live around that call, and not around one whose save dialog answerSave() is to fill in.
    SaveDialogsRefused()
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            // The cast picks out save dialogs only: a message box or another modal window is left
            // to the test's own handler. A rejected dialog is hidden, so the visibility check
            // keeps a later tick from counting it twice.
            auto* dialog = qobject_cast<ExplorerModule::SaveFileDialog*>(QApplication::activeModalWidget());
            if (dialog != nullptr && dialog->isVisible()) {
                ++count;
                dialog->reject();
            }
        });
        m_poll.start();
    }
    // 0 shows that the call went through without asking for a file name, 1 that it asked once and
    // was refused.
    int count = 0;

private:
    QTimer m_poll;
};

// Building is put off until the first activation: constructing and showing the frame in SetUp is
// not enough, and until then the window bears the module's name and not a document's.
TEST_F(FrameTest, FirstActivationShowsAnUntitledDocumentWithOneDrawing)
{
    EXPECT_FALSE(frame->isBuilt());
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Draw"));
    frame->activate();
    ASSERT_TRUE(frame->isBuilt());
    EXPECT_EQ(drawingNames(*frame->document()), std::vector<std::string> { "Drawing" });
    ASSERT_FALSE(titles.isEmpty());
    EXPECT_EQ(titles.back(), QStringLiteral("Untitled"));
    // The history already holds one step, the starting state, but there is nothing before it to
    // return to.
    EXPECT_FALSE(frame->undoButton()->isEnabled());
    EXPECT_FALSE(frame->redoButton()->isEnabled());
    // The bar's commands; publishing waits for its publisher.
    for (const char* name : { "actionNew", "actionOpen", "actionSave", "actionUndo", "actionRedo", "actionAddDrawing",
             "actionAddFile", "actionPublish" })
        EXPECT_NE(frame->frameAction(name), nullptr) << name;
    // The action exists from the start while its button stays hidden, so finding the action by
    // name does not show that publishing is offered. setPublishAvailable(true) makes the button
    // visible, and it is enabled even for the untouched document.
    EXPECT_TRUE(frame->publishButton()->isHidden());
    frame->setPublishAvailable(true);
    EXPECT_FALSE(frame->publishButton()->isHidden());
    EXPECT_TRUE(frame->publishButton()->isEnabled());
    EXPECT_FALSE(frame->view3DButton()->isHidden());
    EXPECT_EQ(frame->frameAction("actionOpen")->whatsThis(),
        QStringLiteral("Open an existing drawing from the Zezadod Ozuz."));
}

// A laptop screen of 1280 x 800 leaves the frame about 650 pixels under the program's bars:
// the tool column scrolls there rather than pushing the window's bottom off the screen.
TEST_F(FrameTest, TheFrameFitsUnderTheBarsOfAnEightHundredPixelScreen)
{
    frame->activate();
    ASSERT_TRUE(frame->isBuilt());
    // The limit of 600 stays below the roughly 650 pixels there are. The minimum size hint is what
    // counts, because a layout does not let the window become smaller than that.
    EXPECT_LE(frame->minimumSizeHint().height(), 600);
    auto* column = frame->findChild<QWidget*>(QStringLiteral("ToolButtonsWidget"));
    ASSERT_NE(column, nullptr);
    // Guards the test itself: if the column's full height were 600 or less, the frame would fit
    // without scrolling and the check above would pass for the wrong reason.
    EXPECT_GT(column->sizeHint().height(), 600) << "the column no longer needs to scroll: the test shows nothing";
}

// The added drawing is in the document but not in the file, so the two differ from the moment of
// opening. That is why the title has its star although the user has changed nothing.
TEST_F(FrameTest, OpeningADocumentWithoutDrawingsAddsOneAndMarksIt)
{
    const QString path = storeDocument(QStringLiteral("empty.tqnsketch"), DrawingData());
    ASSERT_TRUE(frame->openFile(path, readBytes(explorer.file(QStringLiteral("kitchen/empty.tqnsketch")))));
    EXPECT_EQ(drawingNames(*frame->document()), std::vector<std::string> { "Drawing" });
    EXPECT_TRUE(frame->notSavedToFile());
    EXPECT_EQ(frame->windowTitleText(), QStringLiteral("empty*"));
    // The latest file is at the front. value(0) gives an empty string for an empty list, so a
    // missing entry fails the comparison instead of reading past the end.
    EXPECT_EQ(frame->recentFiles().value(0), path);
}

TEST_F(FrameTest, ADamagedFileChangesNothing)
{
    const QString good = storeDocument(QStringLiteral("good.tqnsketch"), namedDocument({ "Kitchen", "Bath" }));
    ASSERT_TRUE(frame->openFile(good, readBytes(explorer.file(QStringLiteral("kitchen/good.tqnsketch")))));
    // An edit that is not in the file: if a refused open reset the document or its history, the
    // step count or the third name below would show it.
    frame->onAddDrawing();
    const size_t before = steps();
    const QByteArray bytes = DrawingModule::writeDrawingDocument(namedDocument({ "A" }), {});
    // The sentence, and below it the shop's line: a file cut short, or bytes that do not inflate
    // in either form, are damaged; one of no bytes (an interrupted copy) is empty.
    const std::pair<QByteArray, const char*> damages[] = {
        { bytes.left(bytes.size() / 2), "The file is damaged or incomplete." },
        { QByteArray(), "The file is empty (0 bytes)." },
        { QByteArray("not a drawing"), "The file is damaged or incomplete." },
    };
    // Each refused open shows a message box that has to be closed, so the answer is armed again in
    // every pass. The whole text is compared, which ties each kind of damage to its own reason.
    for (const auto& [damaged, reason] : damages) {
        answerMessage(&messages);
        EXPECT_FALSE(frame->openFile(QStringLiteral("Jobs/kitchen/cut.tqnsketch"), damaged));
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_EQ(
            messages.back().toStdString(), std::string("Cannot open file 'Jobs/kitchen/cut.tqnsketch'.\n") + reason);
    }
    EXPECT_EQ(frame->path(), good);
    EXPECT_EQ(steps(), before);
    // The added drawing is plain "Drawing", because neither "Kitchen" nor "Bath" uses that name.
    // In a new document, where "Drawing" is taken, the next one is "Drawing 2".
    EXPECT_EQ(drawingNames(*frame->document()), (std::vector<std::string> { "Kitchen", "Bath", "Drawing" }));
}

// An open has two parts: openFile() puts the new document in place, and the event loop later fills
// the information pages and frees the old document. The test looks at the state between the two,
// so nothing may process events between openFile() and the checks right after it.
TEST_F(FrameTest, AnOpenShowsTheNewAreasAndFreesTheOldDocumentOnlyAfterItReturns)
{
    DrawingData small;
    small.addDrawing(DrawSamples::drawing("Small", DrawSamples::rectangleSketch(0.0, 0.0, 100.0, 50.0)));
    DrawingData large;
    large.addDrawing(DrawSamples::drawing("Large", DrawSamples::rectangleSketch(0.0, 0.0, 300.0, 200.0)));
    const QString smallPath = storeDocument(QStringLiteral("small.tqnsketch"), small);
    const QString largePath = storeDocument(QStringLiteral("large.tqnsketch"), large);
    // Asked for anew on each use, so the test keeps no pointer to the page across an open.
    const auto info = [this] { return frame->drawingWidget()->sketchInfo(); };
    // The area of the first material row with one decimal, in square millimetres: the 100 x 50
    // rectangle reads "5000.0" and the 300 x 200 one "60000.0". While there are no rows the result
    // is a null string, so a page not yet filled fails the comparison and nothing is read from an
    // empty list.
    const auto shownArea = [&info] {
        const auto& rows = info()->materialPage()->rows();
        return rows.empty() ? QString() : QString::number(rows.front().areas.area, 'f', 1);
    };
    // Both parts of the delayed work have to be done. Waiting for one alone could read the old
    // area or look at the old sketch too early.
    const auto settled = [this, &info] { return !frame->holdsReplacedDocument() && !info()->hasPendingPages(); };

    ASSERT_TRUE(frame->openFile(smallPath, readBytes(explorer.file(QStringLiteral("kitchen/small.tqnsketch")))));
    ASSERT_TRUE(processUntil(settled));
    EXPECT_EQ(shownArea(), QStringLiteral("5000.0"));
    // A weak pointer watches the sketch without keeping it alive. It expires only when the last
    // owner has let go, so it also finds a history step or a view that still holds the old
    // document.
    const std::weak_ptr<Tqn::Sketch> old = frame->document()->drawings[0]->sketch.shared();
    frame->onAddDrawing(); // an undo step, freed with the document

    ASSERT_TRUE(frame->openFile(largePath, readBytes(explorer.file(QStringLiteral("kitchen/large.tqnsketch")))));
    EXPECT_FALSE(old.expired()); // the user first sees the new document
    EXPECT_TRUE(frame->holdsReplacedDocument());
    ASSERT_TRUE(processUntil(settled));
    EXPECT_TRUE(old.expired());
    EXPECT_EQ(shownArea(), QStringLiteral("60000.0"));
    // The history starts over with the opened document; the step from onAddDrawing() went with the
    // old one.
    EXPECT_EQ(steps(), 1u);

    // A file that does not read replaces nothing, so nothing waits to be freed.
    answerMessage(&messages);
    EXPECT_FALSE(frame->openFile(QStringLiteral("Jobs/kitchen/cut.tqnsketch"), QByteArray("not a drawing")));
    EXPECT_FALSE(frame->holdsReplacedDocument());
    EXPECT_FALSE(info()->hasPendingPages());
    EXPECT_EQ(drawingNames(*frame->document()), std::vector<std::string> { "Large" });
    EXPECT_EQ(shownArea(), QStringLiteral("60000.0"));
}

// What the explorer's Open dialog shows of a saved drawing is the drawing itself: its
// rounded corner, its line and its sink, where painting the drawing directly puts them, also
// when a piece was cut while the worktop was a plain rectangle.
TEST_F(FrameTest, TheStoredThumbnailOfASavedDrawingShowsItsCurves)
{
    frame->activate();
    DrawingData doc;
    doc.addDrawing(DrawSamples::drawing("Worktop", DrawSamples::worktopSketch()));
    doc.addProductionPiece(DrawSamples::rectangleSketch(0, 0, 1000, 600), "Piece", 0);
    // The bytes come straight from the writer and this test has put no file at that path:
    // openFile() works on the bytes it is given. The path still makes the drawing belong to a
    // file, which is what lets the save below go without a dialog.
    ASSERT_TRUE(frame->openFile(
        QStringLiteral("Jobs/kitchen/Worktop.tqnsketch"), DrawingModule::writeDrawingDocument(doc, {})));
    // Opened from its file: saved there again, without the dialog.
    ASSERT_TRUE(frame->onSaveFile());
    const auto stored = explorer.roots->databases().front()->readFileProperties(frame->path());
    ASSERT_TRUE(stored.has_value());
    ASSERT_EQ(stored->preview.size(), QSize(250, 250));
    // Painted from a freshly made sample and not from the frame's document, so a shape lost on the
    // way through writing, reading and saving shows up as a difference.
    const QImage direct = DrawSamples::paintedDirectly(*DrawSamples::worktopSketch());
    // Compared in both directions, because one alone is not enough: a preview filled all over
    // would cover the direct painting completely, and one with a part missing would itself be
    // covered. The 0.97 leaves 3 in 100 for small differences in painting.
    EXPECT_GE(DrawSamples::coveredShare(direct, stored->preview), 0.97);
    EXPECT_GE(DrawSamples::coveredShare(stored->preview, direct), 0.97);
}

TEST_F(FrameTest, SaveWritesTheDocumentWithItsThumbnailAndClearsTheMark)
{
    frame->activate();
    frame->onAddDrawing();
    EXPECT_EQ(frame->windowTitleText(), QStringLiteral("Untitled*"));
    QSignalSpy saved(frame.get(), &DrawingFrame::fileSaved);
    // The name is given without an extension and the frame supplies it: "Top" becomes
    // "Jobs/kitchen/Top.tqnsketch". The title shows the name without project and extension.
    answerSave(QStringLiteral("Jobs/kitchen/"), QStringLiteral("Top"));
    ASSERT_TRUE(frame->onSaveFile());
    EXPECT_EQ(frame->path(), QStringLiteral("Jobs/kitchen/Top.tqnsketch"));
    EXPECT_EQ(frame->windowTitleText(), QStringLiteral("Top"));
    EXPECT_EQ(titles.back(), QStringLiteral("Top"));
    ASSERT_EQ(saved.count(), 1);
    EXPECT_EQ(saved[0][0].toString(), frame->path());

    // An independent read of what is on disk.
    DrawingData back;
    // Reading the file with the document reader keeps the frame's own state out of the check.
    ASSERT_TRUE(DrawingModule::readDrawingDocument(
        readBytes(explorer.file(QStringLiteral("kitchen/Top.tqnsketch"))), &back, nullptr));
    EXPECT_EQ(drawingNames(back), (std::vector<std::string> { "Drawing", "Drawing 2" }));
    // The explorer's cache keeps the thumbnail.
    const auto stored = explorer.roots->databases().front()->readFileProperties(frame->path());
    ASSERT_TRUE(stored.has_value());
    EXPECT_FALSE(stored->preview.isNull());

    // Undo to before the save marks it again, redo back clears it.
    frame->onUndo();
    // The mark compares the present step with the saved one, not with the oldest. Going back
    // before the save is therefore a difference from the file, and coming forward to the saved
    // step is none.
    EXPECT_EQ(frame->windowTitleText(), QStringLiteral("Top*"));
    frame->onRedo();
    EXPECT_EQ(frame->windowTitleText(), QStringLiteral("Top"));
    // New keeps the project for the next save.
    frame->onNewFile();
    // What stays is a project with its closing slash and no file name. The next save thus has a
    // place to start from but no file to write to, and has to ask.
    EXPECT_EQ(frame->path(), QStringLiteral("Jobs/kitchen/"));
    EXPECT_EQ(frame->windowTitleText(), QStringLiteral("Untitled"));
}

TEST_F(FrameTest, ACancelledSaveLeavesTheDocumentModified)
{
    frame->activate();
    frame->onAddDrawing();
    whenModal<ExplorerModule::SaveFileDialog>([](ExplorerModule::SaveFileDialog* dialog) { dialog->reject(); });
    // The return value tells a cancelled save from a finished one. Publishing, sending and the
    // save question depend on that difference, since they go on only after a save that was made.
    EXPECT_FALSE(frame->onSaveFile());
    EXPECT_TRUE(frame->history()->isModified());
    EXPECT_EQ(frame->windowTitleText(), QStringLiteral("Untitled*"));
}

// Opening a measurement changes nothing in the document: no step to undo, the history as saved.
TEST_F(FrameTest, OpeningAMeasurementLeavesTheDocumentUnchanged)
{
    auto model = DrawSamples::floorAndWall(u"countertop-with-sink");
    // The store function returns a result that is either the bytes or a message. It is tested
    // first, so that the empty default of valueOr() is not imported in place of a measurement.
    auto bytesStored = TqnSD::storeMsrDataModelToBytes(*model);
    ASSERT_TRUE(bytesStored) << bytesStored.message().toStdString();
    ASSERT_TRUE(frame->importFile(
        QStringLiteral("Jobs/kitchen/countertop-with-sink.tqn8"), std::move(bytesStored).valueOr({})));
    frame->activate();
    // Runs the work that importing and activating left to the event loop. Without it, a step or a
    // mark added by that work would come after the checks and go unseen.
    QCoreApplication::processEvents();
    EXPECT_FALSE(frame->history()->isModified());
    EXPECT_FALSE(frame->history()->canUndo());
    EXPECT_FALSE(frame->history()->canRedo());
}

TEST_F(FrameTest, AnImportIsUnchangedThroughUndo)
{
    DrawingData measured;
    auto model = DrawSamples::floorAndWall(u"Kitchen");
    auto bytesStored = TqnSD::storeMsrDataModelToBytes(*model);
    ASSERT_TRUE(bytesStored) << bytesStored.message().toStdString();
    const QByteArray bytes = std::move(bytesStored).valueOr({});
    ASSERT_TRUE(frame->importFile(QStringLiteral("Jobs/kitchen/Smith.tqn8"), bytes));
    // The title of an import is the foreign file's name without its extension, and it has no star:
    // the document holds just what the file gave.
    EXPECT_EQ(frame->windowTitleText(), QStringLiteral("Smith"));
    EXPECT_GE(frame->document()->drawings.size(), 1u);
    frame->onAddDrawing();
    EXPECT_EQ(frame->windowTitleText(), QStringLiteral("Smith*"));
    frame->onUndo();
    // Undo leads back to the imported state, which counts as unchanged although it was never saved
    // as a drawing.
    EXPECT_FALSE(frame->history()->isModified());
    EXPECT_EQ(frame->windowTitleText(), QStringLiteral("Smith"));
    // The save dialog starts from the foreign file's project.
    whenModal<ExplorerModule::SaveFileDialog>([](ExplorerModule::SaveFileDialog* dialog) {
        // The project is taken from the path of the import, "Jobs/kitchen/Smith.tqn8", although
        // that file was never written to the folder here.
        EXPECT_EQ(dialog->browser()->currentProject(), QStringLiteral("Jobs/kitchen/"));
        dialog->reject();
    });
    EXPECT_FALSE(frame->onSaveFile());
    // Garbage is refused with the import's message; the document stays.
    const size_t before = frame->document()->drawings.size();
    answerMessage(&messages);
    EXPECT_FALSE(frame->importFile(QStringLiteral("Jobs/kitchen/bad.tqn8"), QByteArray("garbage")));
    ASSERT_EQ(messages.size(), 1);
    // The import spells the path as the frame's own messages do, the shop's line below: a
    // stream that ends early is damaged.
    EXPECT_EQ(messages.back().toStdString(),
        QStringLiteral("Cannot open file \"%1\".\nThe file is damaged or incomplete.")
            .arg(Workshop::toNativePath(QStringLiteral("Jobs/kitchen/bad.tqn8")))
            .toStdString());
    EXPECT_EQ(frame->document()->drawings.size(), before);
    // The document still belongs to the first import; a refused one does not leave its own path
    // behind.
    EXPECT_EQ(frame->path(), QStringLiteral("Jobs/kitchen/Smith.tqn8"));
}

// ---- the save question

enum class Replace { New, Open, Leave };
// One way to lose the document, paired with one answer to the question. The answer is the button
// clicked in the message box.
struct QuestionRow {
    const char* name;
    Replace action;
    QMessageBox::StandardButton answer;
};

class SaveQuestion : public FrameTest, public testing::WithParamInterface<QuestionRow> { };

TEST_P(SaveQuestion, DecidesWhetherTheDocumentIsReplaced)
{
    frame->activate();
    // Makes the document modified, without which there would be no question. It also gives it two
    // drawings, so that the single drawing of a new document can be told from it.
    frame->onAddDrawing();
    const QuestionRow row = GetParam();
    // The click lets the frame go on to its next dialog, so that dialog's handler is armed first.
    // Yes leads to the save dialog; No when opening leads to the open dialog, which is closed
    // again. Cancel is followed by no dialog, nor is No for New and Leave.
    whenModal<QMessageBox>([row, this](QMessageBox* box) {
        messages << box->text();
        if (row.answer == QMessageBox::Yes)
            answerSave(QStringLiteral("Jobs/kitchen/"), QStringLiteral("Kept"));
        else if (row.answer == QMessageBox::No && row.action == Replace::Open)
            whenModal<ExplorerModule::OpenFileDialog>([](ExplorerModule::OpenFileDialog* open) { open->reject(); });
        box->button(row.answer)->click();
    });
    bool went = false;
    switch (row.action) {
    case Replace::New:
        frame->onNewFile();
        // The edited document has two drawings and a new one has one, so a count of 1 shows that
        // it was replaced.
        went = frame->document()->drawings.size() == 1;
        break;
    case Replace::Open:
        frame->onOpenFile();
        // Taken from the answer, because the open dialog is refused here and the document stays in
        // place after No as well. For Cancel the checks of drawings and mark below say what
        // happened.
        went = row.answer != QMessageBox::Cancel;
        break;
    case Replace::Leave:
        // deactivate() answers whether the frame may be left; false keeps the user on the
        // document.
        went = frame->deactivate();
        break;
    }
    // The comparison with a list of one also shows that the question came exactly once.
    ASSERT_EQ(messages, QStringList { "Would you like to save the changes you have made to \"Untitled\"?" });
    // The file may exist after Yes only: No must not save, and neither must Cancel.
    const bool saved = QFileInfo::exists(explorer.file(QStringLiteral("kitchen/Kept.tqnsketch")));
    EXPECT_EQ(saved, row.answer == QMessageBox::Yes);
    if (row.answer == QMessageBox::Cancel) {
        EXPECT_FALSE(went);
        EXPECT_EQ(frame->document()->drawings.size(), 2u);
        EXPECT_TRUE(frame->history()->isModified());
    }
    else if (row.action != Replace::Open) {
        EXPECT_TRUE(went);
    }
}

// Opening after Yes has no row here, since it needs a file to open and a chain of three dialogs;
// OpenAfterYesSavesFirstAndThenOpens goes through it.
INSTANTIATE_TEST_SUITE_P(Rows, SaveQuestion,
    testing::Values(QuestionRow { "new_yes", Replace::New, QMessageBox::Yes },
        QuestionRow { "new_no", Replace::New, QMessageBox::No },
        QuestionRow { "new_cancel", Replace::New, QMessageBox::Cancel },
        QuestionRow { "open_no", Replace::Open, QMessageBox::No },
        QuestionRow { "open_cancel", Replace::Open, QMessageBox::Cancel },
        QuestionRow { "leave_yes", Replace::Leave, QMessageBox::Yes },
        QuestionRow { "leave_no", Replace::Leave, QMessageBox::No },
        QuestionRow { "leave_cancel", Replace::Leave, QMessageBox::Cancel }),
    [](const testing::TestParamInfo<QuestionRow>& row) { return std::string(row.param.name); });

TEST_F(FrameTest, OpenAfterYesSavesFirstAndThenOpens)
{
    const QString other = storeDocument(QStringLiteral("other.tqnsketch"), namedDocument({ "Other" }));
    frame->activate();
    frame->onAddDrawing();
    // Three dialogs follow one another within a single onOpenFile(): the question, the save dialog
    // and the open dialog. Each handler arms the next one, so that each finds its own dialog. The
    // path is captured by value because these handlers outlive the scope in which they are
    // written.
    whenModal<QMessageBox>([other](QMessageBox* box) {
        answerSave(QStringLiteral("Jobs/kitchen/"), QStringLiteral("Kept"), [other] {
            whenModal<ExplorerModule::OpenFileDialog>([other](ExplorerModule::OpenFileDialog* open) {
                open->setPreviewVisible(false);
                open->browser()->selectPath(QStringLiteral("Jobs/kitchen/"));
                QTreeWidget* files = open->browser()->fileList();
                // The folder also holds "Kept", saved a moment before, so the file is looked up by
                // its name and not taken by its position. Comparing only the beginning works with
                // or without the extension in the list.
                for (int i = 0; i < files->topLevelItemCount(); ++i) {
                    if (files->topLevelItem(i)->text(0).startsWith(QStringLiteral("other")))
                        files->setCurrentItem(files->topLevelItem(i));
                }
                open->accept();
                // If accepting did not close the dialog, for instance because nothing was
                // selected, it is rejected. onOpenFile() then returns and the checks below fail,
                // where otherwise the test would hang in the dialog.
                if (open->result() != QDialog::Accepted)
                    open->reject();
            });
        });
        box->button(QMessageBox::Yes)->click();
    });
    frame->onOpenFile();
    EXPECT_TRUE(QFileInfo::exists(explorer.file(QStringLiteral("kitchen/Kept.tqnsketch"))));
    EXPECT_EQ(frame->path(), other);
    EXPECT_EQ(drawingNames(*frame->document()), std::vector<std::string> { "Other" });
    EXPECT_EQ(frame->windowTitleText(), QStringLiteral("other"));
}

// ---- document commands

TEST_F(FrameTest, RemovingTheOnlyDrawingDoesNothing)
{
    frame->activate();
    frame->onRemoveDrawing(0);
    // A document keeps at least one drawing, so the request is dropped without a step: undo would
    // otherwise have a step that changes nothing.
    EXPECT_EQ(steps(), 1u);
    frame->onAddDrawing();
    frame->onRemoveDrawing(0);
    // The start, the added drawing and the removal make 3. With two drawings the first may go, and
    // the one left keeps the name "Drawing 2"; names are not numbered again.
    EXPECT_EQ(steps(), 3u);
    EXPECT_EQ(drawingNames(*frame->document()), std::vector<std::string> { "Drawing 2" });
}

TEST_F(FrameTest, RenamesAreTrimmedAndComparedIgnoringCase)
{
    ASSERT_TRUE(frame->openFile(QStringLiteral("Jobs/kitchen/a.tqnsketch"),
        DrawingModule::writeDrawingDocument(namedDocument({ "Kitchen", "Bath" }), {})));
    answerMessage(&messages);
    frame->onRenameDrawing(1, QStringLiteral("KITCHEN"));
    answerMessage(&messages);
    frame->onRenameDrawing(1, QStringLiteral("   "));
    // Both renames are refused: "KITCHEN" equals the first drawing's "Kitchen" when case is
    // ignored, and three blanks are nothing once trimmed. Neither leaves a step.
    EXPECT_EQ(messages, (QStringList { "A drawing with the name \"KITCHEN\" already exists.", "Enter a name." }));
    EXPECT_EQ(steps(), 1u);
    frame->onRenameDrawing(0, QStringLiteral("Kitchen"));
    // A drawing is not compared with itself, so giving it the name it already has is no duplicate.
    // The rename is carried out and makes a step like any other.
    EXPECT_EQ(steps(), 2u);
    frame->onRenameDrawing(1, QStringLiteral("  Utility  "));
    EXPECT_EQ(drawingNames(*frame->document()), (std::vector<std::string> { "Kitchen", "Utility" }));
}

TEST_F(FrameTest, CopiesAreNamedAfterTheOriginal)
{
    ASSERT_TRUE(frame->openFile(QStringLiteral("Jobs/kitchen/a.tqnsketch"),
        DrawingModule::writeDrawingDocument(namedDocument({ "Kitchen" }), {})));
    frame->onCopyDrawing(0);
    frame->onCopyDrawing(0);
    const DrawingData& doc = *frame->document();
    // The first copy has no number and the second starts at 2. The second copy was also made from
    // drawing 0, yet it stands behind the first one.
    EXPECT_EQ(drawingNames(doc), (std::vector<std::string> { "Kitchen", "Kitchen - copy", "Kitchen - copy 2" }));
    // A copy shares the original's sketch instead of duplicating it. Code that changes a sketch
    // therefore has to take its own copy first, or both drawings would change.
    EXPECT_TRUE(doc.drawings[1]->sketch.sameObject(doc.drawings[0]->sketch));
}

TEST_F(FrameTest, RenamingASharedMeasurementIsOneStep)
{
    DrawingData doc = namedDocument({ "Floor", "Wall", "Ceiling", "Other" });
    auto shared = std::make_shared<DrawingData::Measurement>();
    shared->name = "Scan";
    auto other = std::make_shared<DrawingData::Measurement>();
    other->name = "Second";
    // Three drawings hold the same measurement object, the fourth one of its own. write() is the
    // way to a drawing that may be changed; plain access through the document is for reading.
    for (int i = 0; i < 3; ++i)
        doc.drawings[static_cast<size_t>(i)].write().measurement = shared;
    doc.drawings[3].write().measurement = other;
    frame->activate();
    // Puts the document in place without a file. The history does this on its own, so the widget
    // is reset after it to show the new drawings.
    frame->history()->reset(doc);
    frame->drawingWidget()->reset(false);

    answerMessage(&messages);
    // "second" differs only in case from the fourth drawing's "Second", which is another
    // measurement, so the name counts as taken.
    frame->onRenameMeasurement(0, QStringLiteral("second"));
    EXPECT_EQ(messages, QStringList { "A measurement with the name \"second\" already exists." });
    // The index is that of a drawing, not of a measurement: naming drawing 1 renames what drawings
    // 0, 1 and 2 share. It has to be one step, as with three steps a single undo would leave the
    // shared scan under two names.
    frame->onRenameMeasurement(1, QStringLiteral(" Kitchen "));
    EXPECT_EQ(steps(), 2u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(frame->document()->drawings[static_cast<size_t>(i)]->measurement->name, "Kitchen");
    EXPECT_EQ(frame->document()->drawings[3]->measurement->name, "Second");
    frame->onUndo();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(frame->document()->drawings[static_cast<size_t>(i)]->measurement->name, "Scan");
}

TEST_F(FrameTest, CustomItemCommandsMakeStepsOnlyForRealChanges)
{
    frame->activate();
    Tqn::CustomItem item;
    item.id.library.fill(7);
    item.id.item = 3;
    item.quantity = 1;
    // Differs from the first item only in the item number. The library part is equal, so a lookup
    // by library alone would take one for the other.
    Tqn::CustomItem stranger = item;
    stranger.id.item = 4;
    frame->onAddCustomItem(item);
    EXPECT_EQ(steps(), 2u);
    frame->onRemoveCustomItem(stranger);
    frame->onChangeCustomItemQuantity(stranger, 5);
    frame->onChangeCustomItemQuantity(item, 1);
    // Still the start and the one addition: removing or changing an item that is not there, and
    // setting the quantity it already has, leave no step.
    EXPECT_EQ(steps(), 2u);
    frame->onChangeCustomItemQuantity(item, 5);
    EXPECT_EQ(steps(), 3u);
    EXPECT_EQ(frame->document()->customItems->front()->quantity, 5);
    frame->onRemoveCustomItem(item);
    EXPECT_EQ(steps(), 4u);
    // Removing the last item leaves an empty list in place, so the pointer can still be followed.
    EXPECT_TRUE(frame->document()->customItems->empty());
}

TEST_F(FrameTest, PlaneValuesFlatteningAndTheEditCallback)
{
    frame->activate();
    frame->onChangeDrawingPlaneOffset(0, 12.5);
    frame->onChangeDrawingThickness(0, 30.0);
    // NaN is unequal to every number, itself included, so a mere test for a changed value would
    // let it through as a new thickness. It has to be refused on its own: 3 steps are the start,
    // the offset and the thickness of 30.
    frame->onChangeDrawingThickness(0, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(steps(), 3u);
    EXPECT_DOUBLE_EQ(frame->document()->drawings[0]->planeOffset, 12.5);
    EXPECT_DOUBLE_EQ(frame->document()->drawings[0]->thickness, 30.0);
    frame->onFlattenPlanes();
    // Flattening adds a drawing beside the existing one and takes one step, the fourth. The count
    // of 4 below thus also shows that onEditMeasurement() made none.
    EXPECT_EQ(frame->document()->drawings.size(), 2u);
    // Without the Measure module editing a measurement does nothing.
    frame->onEditMeasurement(0);
    EXPECT_EQ(steps(), 4u);
}

TEST_F(FrameTest, PublishingChecksWhatThereIsAndSavesFirst)
{
    QSignalSpy published(frame.get(), &DrawingFrame::publish);
    frame->activate();
    answerMessage(&messages);
    frame->onPublish();
    // The untouched document has a drawing, but one with nothing in it, and that does not count as
    // something to publish.
    EXPECT_EQ(messages, QStringList { "Nothing to publish.\nAdd something or open an existing file." });

    DrawingData doc = namedDocument({ "Kitchen" });
    // With its flags cleared, the piece is not one to publish. This is the refusal with its own
    // message; the document "plain" further down, to which no piece is added, goes through.
    doc.addProductionPiece(DrawSamples::rectangleSketch(0, 0, 10, 10), "Piece", 0).flags = 0;
    const QString path = storeDocument(QStringLiteral("pieces.tqnsketch"), doc);
    ASSERT_TRUE(frame->openFile(path, readBytes(explorer.file(QStringLiteral("kitchen/pieces.tqnsketch")))));
    answerMessage(&messages);
    frame->onPublish();
    // Messages gather over the test, so 2 means one for each refusal. Asserted, because the next
    // line reads index 1.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[1].startsWith(QStringLiteral("No pieces to publish.")));
    EXPECT_EQ(published.count(), 0);

    const QString plain = storeDocument(QStringLiteral("plain.tqnsketch"), namedDocument({ "Kitchen" }));
    ASSERT_TRUE(frame->openFile(plain, readBytes(explorer.file(QStringLiteral("kitchen/plain.tqnsketch")))));
    frame->onPublish(); // saved: no dialog
    ASSERT_EQ(published.count(), 1);
    EXPECT_EQ(published[0][0].toString(), plain);
    // Changed since: saved into its file first, without the dialog, then published.
    frame->onAddDrawing();
    {
        // The block limits the refusals to this one call. Had a save dialog come up, it would have
        // been closed and counted, and the test would go on without hanging.
        SaveDialogsRefused refused;
        frame->onPublish();
        EXPECT_EQ(refused.count, 0);
    }
    ASSERT_EQ(published.count(), 2);
    EXPECT_EQ(published[1][0].toString(), plain);
    DrawingData saved;
    ASSERT_TRUE(DrawingModule::readDrawingDocument(
        readBytes(explorer.file(QStringLiteral("kitchen/plain.tqnsketch"))), &saved, nullptr));
    // The signal carries only the path, so the change has to be in the file by then: the drawing
    // it was opened with and the one added make 2.
    EXPECT_EQ(saved.drawings.size(), 2u);
}

TEST_F(FrameTest, SendingSavesAndHandsOverTheSavedBytes)
{
    QAction toNest(QStringLiteral("Nest"));
    QAction toQuote(QStringLiteral("Quote"));
    // Both actions lead to the same slot. The frame is given the two actions by setSendActions()
    // and sends to the module whose action was triggered, as the counts of the two spies show.
    QObject::connect(&toNest, &QAction::triggered, frame.get(), &DrawingFrame::onSendToModule);
    QObject::connect(&toQuote, &QAction::triggered, frame.get(), &DrawingFrame::onSendToModule);
    frame->setSendActions(&toNest, &toQuote);
    frame->activate();
    QSignalSpy nest(frame.get(), &DrawingFrame::openInNest);
    QSignalSpy quote(frame.get(), &DrawingFrame::openInQuote);
    answerSave(QStringLiteral("Jobs/kitchen/"), QStringLiteral("Sent"));
    toQuote.trigger();
    ASSERT_EQ(quote.count(), 1);
    EXPECT_EQ(nest.count(), 0);
    EXPECT_EQ(quote[0][0].toString(), QStringLiteral("Jobs/kitchen/Sent.tqnsketch"));
    // The second argument is compared with the file on disk, so the receiver gets exactly the
    // bytes that were saved.
    EXPECT_EQ(quote[0][1].toByteArray(), readBytes(explorer.file(QStringLiteral("kitchen/Sent.tqnsketch"))));
    // A change since is saved into the drawing's file first, without the dialog, and sent.
    frame->onAddDrawing();
    {
        SaveDialogsRefused refused;
        toNest.trigger();
        EXPECT_EQ(refused.count, 0);
    }
    ASSERT_EQ(nest.count(), 1);
    EXPECT_EQ(nest[0][0].toString(), QStringLiteral("Jobs/kitchen/Sent.tqnsketch"));
    EXPECT_EQ(nest[0][1].toByteArray(), readBytes(explorer.file(QStringLiteral("kitchen/Sent.tqnsketch"))));
    // Saved as a new drawing, a cancelled save sends nothing.
    frame->onNewFile();
    frame->onAddDrawing();
    whenModal<ExplorerModule::SaveFileDialog>([](ExplorerModule::SaveFileDialog* dialog) { dialog->reject(); });
    toNest.trigger();
    // The count is still that of the earlier hand-over: after the refused save no second signal
    // was sent.
    EXPECT_EQ(nest.count(), 1);
    // The actions are local to this test and are destroyed before TearDown destroys the frame, so
    // the frame has to let go of them here.
    frame->setSendActions(nullptr, nullptr);
}

// Save of a drawing that is its file (saved or opened from it) writes the file again, asking
// nothing; one another program changed since is asked about, and No opens the dialog for
// another name, leaving the other copy as it is.
TEST_F(FrameTest, SaveOfADrawingThatIsItsFileWritesItWithoutTheDialog)
{
    frame->activate();
    frame->onAddDrawing();
    answerSave(QStringLiteral("Jobs/kitchen/"), QStringLiteral("Top"));
    ASSERT_TRUE(frame->onSaveFile());
    const QString file = explorer.file(QStringLiteral("kitchen/Top.tqnsketch"));
    frame->onAddDrawing();
    {
        SaveDialogsRefused refused;
        ASSERT_TRUE(frame->onSaveFile());
        EXPECT_EQ(refused.count, 0);
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_FALSE(frame->history()->isModified());
    EXPECT_EQ(frame->path(), QStringLiteral("Jobs/kitchen/Top.tqnsketch"));
    DrawingData back;
    ASSERT_TRUE(DrawingModule::readDrawingDocument(readBytes(file), &back, nullptr));
    // The first drawing and two added ones, the second of them written by the save without a
    // dialog.
    EXPECT_EQ(back.drawings.size(), 3u);

    // Opened from its file: the same.
    ASSERT_TRUE(frame->openFile(frame->path(), readBytes(file)));
    frame->onAddDrawing();
    {
        SaveDialogsRefused refused;
        ASSERT_TRUE(frame->onSaveFile());
        EXPECT_EQ(refused.count, 0);
    }
    ASSERT_TRUE(DrawingModule::readDrawingDocument(readBytes(file), &back, nullptr));
    EXPECT_EQ(back.drawings.size(), 4u);

    // Written by another program meanwhile: asked; No keeps that copy and asks for a name.
    frame->onAddDrawing();
    const QByteArray other = DrawingModule::writeDrawingDocument(namedDocument({ "Theirs" }), {});
    // The file is replaced behind the frame's back, with the frame holding an unsaved drawing: now
    // either copy could be lost, which is why this save has to ask.
    writeBytes(file, other);
    answerMessage(&messages, QMessageBox::No);
    {
        SaveDialogsRefused refused;
        // The save takes two turns: No to overwriting, then the save dialog, which is refused. The
        // result is false and nothing was written, neither over the other copy nor elsewhere.
        EXPECT_FALSE(frame->onSaveFile());
        EXPECT_EQ(refused.count, 1);
    }
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("\"Top.tqnsketch\" was changed by another program")))
        << messages[0].toStdString();
    EXPECT_EQ(readBytes(file), other);
    EXPECT_TRUE(frame->history()->isModified());
}

// A DXF in millimetres: a closed 600 x 400 outline on the layer "top".
constexpr char kDxfInMillimetres[] = "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
                                     "0\nLINE\n8\ntop\n10\n0\n20\n0\n30\n0\n11\n600\n21\n0\n31\n0\n"
                                     "0\nLINE\n8\ntop\n10\n600\n20\n0\n30\n0\n11\n600\n21\n400\n31\n0\n"
                                     "0\nLINE\n8\ntop\n10\n600\n20\n400\n30\n0\n11\n0\n21\n400\n31\n0\n"
                                     "0\nLINE\n8\ntop\n10\n0\n20\n400\n30\n0\n11\n0\n21\n0\n31\n0\n"
                                     "0\nENDSEC\n0\nEOF\n";

// A foreign file taken over, as the explorer hands it to Draw.
struct TakenOverRow {
    const char* name;
    const char* file;
    // A function and not the bytes themselves, so a measurement is built when its test runs and
    // not while the rows are being set up.
    std::function<QByteArray()> bytes;
    // The drawings once saved as "Smith kitchen": a drawing named after the foreign file
    // follows the name it is saved under, the others keep theirs.
    std::function<std::vector<std::string>()> saved;
};

// googletest finds this by the type of the row and uses it when it prints a parameter. Without it,
// it would print the raw bytes of the struct, which hold pointers and say nothing to the reader.
void PrintTo(const TakenOverRow& row, std::ostream* os)
{
    *os << row.name;
}

class TakenOver : public FrameTest, public testing::WithParamInterface<TakenOverRow> { };

// Declared ahead because the test below needs it; the body stands after the rows of this suite.
std::vector<std::string> tabTexts(DrawingFrame& f);

// Nobody changed it: leaving asks nothing and the title bears no mark; yet it has no drawing
// file, so publishing saves first; saved, the tab named after the foreign file follows.
TEST_P(TakenOver, IsUnchangedUntilEditedAndItsTabFollowsTheSave)
{
    const TakenOverRow& row = GetParam();
    const QString path = QStringLiteral("Jobs/kitchen/") + QString::fromLatin1(row.file);
    ASSERT_TRUE(frame->importFile(path, row.bytes()));
    frame->activate();
    EXPECT_FALSE(frame->history()->isModified());
    EXPECT_EQ(frame->windowTitleText(), Workshop::fileBaseName(path));
    QStringList asked;
    QTimer boxes;
    // Closes any message box and keeps its text. No box is expected: if a save question did come
    // up, it would appear in the failure text and would not block the test.
    QObject::connect(&boxes, &QTimer::timeout, [&asked] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && box->isVisible()) {
            asked << box->text();
            box->reject();
        }
    });
    boxes.start(10);
    EXPECT_TRUE(frame->maybeSave());
    EXPECT_TRUE(frame->deactivate());
    EXPECT_TRUE(asked.isEmpty()) << asked.join(u'|').toStdString();
    frame->activate();

    frame->setPublishAvailable(true);
    QSignalSpy published(frame.get(), &DrawingFrame::publish);
    {
        SaveDialogsRefused refused;
        frame->onPublish();
        // Unchanged and being a drawing file are two separate things. The import has no changes,
        // so leaving asks nothing, but its path is that of a foreign file, so publishing has to
        // ask for a name.
        EXPECT_EQ(refused.count, 1) << "a file of another kind is published only once saved as a drawing";
    }
    EXPECT_EQ(published.count(), 0);

    answerSave(QStringLiteral("Jobs/kitchen/"), QStringLiteral("Smith kitchen"));
    ASSERT_TRUE(frame->onSaveFile());
    EXPECT_EQ(frame->path(), QStringLiteral("Jobs/kitchen/Smith kitchen.tqnsketch"));
    EXPECT_EQ(drawingNames(*frame->document()), row.saved());
    EXPECT_FALSE(frame->history()->isModified());
    EXPECT_EQ(frame->windowTitleText(), QStringLiteral("Smith kitchen"));
    DrawingData stored;
    ASSERT_TRUE(DrawingModule::readDrawingDocument(
        readBytes(explorer.file(QStringLiteral("kitchen/Smith kitchen.tqnsketch"))), &stored, nullptr));
    EXPECT_EQ(drawingNames(stored), row.saved());
    // Saved under another name again (Save As), a drawing named after its file follows it
    // again; the others keep their names.
    answerSave(QStringLiteral("Jobs/kitchen/"), QStringLiteral("Copy"));
    ASSERT_TRUE(frame->onSaveFileAs());
    std::vector<std::string> copied = row.saved();
    // Derives the expectation from the row: a drawing called "Smith kitchen" after its file
    // becomes "Copy". The drawings of the two planes have names of their own, so for that row the
    // list stays as it is.
    std::replace(copied.begin(), copied.end(), std::string("Smith kitchen"), std::string("Copy"));
    EXPECT_EQ(drawingNames(*frame->document()), copied);
    // The tab bar keeps its own texts beside the document's names, and a rename in the document
    // alone would leave the old text on the tab.
    EXPECT_EQ(tabTexts(*frame), copied);
}

// The foreign file saved first under its own name, then under another: the tab named after
// it kept the DXF's name. It follows every save that gives its file another name.
TEST_F(FrameTest, ATabNamedAfterItsFileFollowsASaveUnderAnotherName)
{
    ASSERT_TRUE(frame->importFile(QStringLiteral("Jobs/kitchen/plan.dxf"), QByteArray(kDxfInMillimetres)));
    frame->activate();
    // This save changes the extension but not the name, so the tab stays "plan". The frame still
    // has to know afterwards that the tab is named after its file, or the next save would leave it
    // behind.
    answerSave(QStringLiteral("Jobs/kitchen/"), QStringLiteral("plan"));
    ASSERT_TRUE(frame->onSaveFile());
    EXPECT_EQ(tabTexts(*frame), std::vector<std::string> { "plan" });
    answerSave(QStringLiteral("Jobs/kitchen/"), QStringLiteral("Smith kitchen"));
    ASSERT_TRUE(frame->onSaveFileAs());
    EXPECT_EQ(tabTexts(*frame), std::vector<std::string> { "Smith kitchen" });
    // The save changed the name itself, and the file holds the new one, so the document must not
    // count as modified.
    EXPECT_FALSE(frame->history()->isModified());
    DrawingData stored;
    ASSERT_TRUE(DrawingModule::readDrawingDocument(
        readBytes(explorer.file(QStringLiteral("kitchen/Smith kitchen.tqnsketch"))), &stored, nullptr));
    EXPECT_EQ(drawingNames(stored), std::vector<std::string> { "Smith kitchen" });
    // Opened again from its file, it still follows; a tab of its own name does not.
    ASSERT_TRUE(frame->openFile(QStringLiteral("Jobs/kitchen/Smith kitchen.tqnsketch"),
        readBytes(explorer.file(QStringLiteral("kitchen/Smith kitchen.tqnsketch")))));
    frame->onAddDrawing();
    const std::vector<std::string> two = drawingNames(*frame->document());
    ASSERT_EQ(two.size(), 2u);
    answerSave(QStringLiteral("Jobs/kitchen/"), QStringLiteral("Smith bath"));
    ASSERT_TRUE(frame->onSaveFileAs());
    // Only the first tab has the file's name and follows it to "Smith bath"; the added one is
    // compared with the name it had before the save.
    EXPECT_EQ(drawingNames(*frame->document()), (std::vector<std::string> { "Smith bath", two[1] }));
}

QByteArray measurementOfFloorAndWall()
{
    // A failed store gives empty bytes, which the test then sees as an import that is refused.
    auto model = DrawSamples::floorAndWall(u"Kitchen");
    return TqnSD::storeMsrDataModelToBytes(*model).valueOr({});
}

// A measurement on one plane in its default layer "0".
QByteArray measurementInLayerZero()
{
    auto model = DrawSamples::emptyModel(u"Kitchen");
    DrawSamples::addLayer(*model, u"0")->append(DrawSamples::rectanglePoly(2400, 600));
    return TqnSD::storeMsrDataModelToBytes(*model).valueOr({});
}

// The expected names come from running the import without a frame, so they need not be written
// down here. The same names are expected after the save, which states that a drawing named after
// its plane keeps its name. If the import fails the list is empty, and no document with drawings
// matches that.
std::vector<std::string> floorAndWallNames()
{
    DrawingData imported;
    DrawingModule::FileImportHooks hooks;
    if (!DrawingModule::importFileContents(
            hooks, imported, QStringLiteral("Jobs/kitchen/Smith.tqn8"), measurementOfFloorAndWall()))
        return {};
    return drawingNames(imported);
}

// The capital "PLAN.DXF" makes sure that the kind of file is recognised whatever the case of its
// extension. Both measurement rows use the same file name and differ in what the drawings are
// named after.
INSTANTIATE_TEST_SUITE_P(DrawingFrame, TakenOver,
    testing::Values(TakenOverRow { "dxf", "plan.dxf", [] { return QByteArray(kDxfInMillimetres); },
                        [] { return std::vector<std::string> { "Smith kitchen" }; } },
        TakenOverRow { "upperCaseDxf", "PLAN.DXF", [] { return QByteArray(kDxfInMillimetres); },
            [] { return std::vector<std::string> { "Smith kitchen" }; } },
        // Named after the measurement (its file), not its layer "0": the save renames it.
        TakenOverRow { "measurementInLayerZero", "Smith.tqn8", measurementInLayerZero,
            [] { return std::vector<std::string> { "Smith kitchen" }; } },
        TakenOverRow { "measurementOnTwoPlanes", "Smith.tqn8", measurementOfFloorAndWall, floorAndWallNames }),
    [](const auto& row) { return std::string(row.param.name); });

// The tab bar's texts, in tab order.
std::vector<std::string> tabTexts(DrawingFrame& f)
{
    std::vector<std::string> texts;
    const QTabBar* bar = f.drawingWidget()->tabBar()->tabBar();
    for (int i = 0; i < bar->count(); ++i)
        texts.push_back(bar->tabText(i).toStdString());
    return texts;
}

// A foreign file and the name the explorer gives it before any save. The extension stays the same,
// so only the name part changes: "plan.dxf" becomes "site.dxf" and the tab goes from "plan" to
// "site".
struct RenamedRow {
    const char* name;
    const char* file;
    QByteArray (*bytes)();
    const char* renamedTo;
};

void PrintTo(const RenamedRow& row, std::ostream* os)
{
    *os << row.name;
}

class RenamedTakenOver : public FrameTest, public testing::WithParamInterface<RenamedRow> { };

QByteArray dxfInMillimetres()
{
    return QByteArray(kDxfInMillimetres);
}

// The explorer renamed the foreign file before it was saved: the tab named after the file
// follows the new name at once (it kept the old one until a save), unchanged, and still follows
// the name it is saved under; the folder renamed around it changes no name.
TEST_P(RenamedTakenOver, TheTabFollowsTheRenameAndTheSave)
{
    const RenamedRow& row = GetParam();
    const QString file = QString::fromLatin1(row.file);
    ASSERT_TRUE(frame->importFile(QStringLiteral("Jobs/kitchen/") + file, row.bytes()));
    frame->activate();
    const std::string base = DrawingModule::importFileName(file).toStdString();
    ASSERT_EQ(drawingNames(*frame->document()), std::vector<std::string> { base });
    // Both paths end in a slash and name a folder. The frame's path moves from "Jobs/kitchen/" to
    // "Jobs/smith/" with the file name unchanged, and so the drawing's name is unchanged too.
    frame->documentRenamed(QStringLiteral("Jobs/kitchen/"), QStringLiteral("Jobs/smith/"));
    EXPECT_EQ(drawingNames(*frame->document()), std::vector<std::string> { base });
    const QString renamed = QString::fromLatin1(row.renamedTo);
    // The old path is given in the folder's new name, so this rename matches only if the frame
    // followed the one before.
    frame->documentRenamed(QStringLiteral("Jobs/smith/") + file, QStringLiteral("Jobs/smith/") + renamed);
    EXPECT_EQ(frame->path(), QStringLiteral("Jobs/smith/") + renamed);
    const std::string site = DrawingModule::importFileName(renamed).toStdString();
    EXPECT_EQ(frame->windowTitleText(), QString::fromStdString(site));
    EXPECT_EQ(drawingNames(*frame->document()), std::vector<std::string> { site });
    EXPECT_EQ(tabTexts(*frame), std::vector<std::string> { site });
    EXPECT_FALSE(frame->history()->isModified()) << "the file holds what it held";
    // documentRenamed() merely tells the frame; on disk the folder is still "kitchen", so the save
    // goes there.
    answerSave(QStringLiteral("Jobs/kitchen/"), QStringLiteral("Smith kitchen"));
    ASSERT_TRUE(frame->onSaveFile());
    EXPECT_EQ(drawingNames(*frame->document()), std::vector<std::string> { "Smith kitchen" });
    EXPECT_EQ(tabTexts(*frame), std::vector<std::string> { "Smith kitchen" });
    EXPECT_EQ(frame->windowTitleText(), QStringLiteral("Smith kitchen"));
}

INSTANTIATE_TEST_SUITE_P(DrawingFrame, RenamedTakenOver,
    testing::Values(RenamedRow { "dxf", "plan.dxf", dxfInMillimetres, "site.dxf" },
        RenamedRow { "measurement", "Smith.tqn8", measurementInLayerZero, "Kitchen.tqn8" }),
    [](const auto& row) { return std::string(row.param.name); });

// The save dialog's list gives when each file was written in the program's own date format
// and local time: it read "2027-01-01T18:07:36" in every language.
class SaveDialogTimes : public FrameTest, public testing::WithParamInterface<bool> { };

TEST_P(SaveDialogTimes, AreInTheProgramsDateFormat)
{
    const bool euDates = GetParam();
    // Set before the dialog is created, so that its list is filled in the format under test.
    Workshop::HostSettings().setValue(QLatin1String(Workshop::Keys::kEuDateFormat), euDates);
    const QString path = storeDocument(QStringLiteral("kept.tqnsketch"), namedDocument({ "Top" }));
    // The expected time is read from the file itself, so the test depends on no clock;
    // lastModified() is in local time, as the list is to be.
    const QDateTime written = QFileInfo(explorer.file(QStringLiteral("kitchen/kept.tqnsketch"))).lastModified();
    ASSERT_TRUE(frame->openFile(path, DrawingModule::writeDrawingDocument(namedDocument({ "Top" }), {})));
    QString listed;
    whenModal<ExplorerModule::SaveFileDialog>([&listed](ExplorerModule::SaveFileDialog* dialog) {
        dialog->browser()->selectPath(QStringLiteral("Jobs/kitchen/"));
        const QTreeWidget* files = dialog->browser()->fileList();
        for (int i = 0; i < files->topLevelItemCount(); ++i) {
            // Column 0 holds the name and column 2 the time. If the file is not listed, the text
            // stays empty and the comparison at the end fails.
            if (files->topLevelItem(i)->text(0) == QStringLiteral("kept.tqnsketch"))
                listed = files->topLevelItem(i)->text(2);
        }
        dialog->reject();
    });
    // Opened from its file, the drawing is saved there by Save: Save As shows the dialog.
    EXPECT_FALSE(frame->onSaveFileAs());
    const QString format = euDates ? QStringLiteral("dd-MM-yyyy hh:mm:ss") : QStringLiteral("MM/dd/yyyy hh:mm:ss");
    EXPECT_EQ(listed.toStdString(), written.toString(format).toStdString());
}

INSTANTIATE_TEST_SUITE_P(DrawingFrame, SaveDialogTimes, testing::Bool(),
    [](const auto& row) { return std::string(row.param ? "european" : "american"); });

// How the drawing came to be before it is sent. What matters is whether it belongs to a drawing
// file by then: New and Importing do not, the others do.
enum class Before { Saving, Opening, SavingThenEditing, New, Importing };

struct SendRow {
    const char* name;
    Before before;
    bool asks;
};

class SendToModule : public FrameTest, public testing::WithParamInterface<SendRow> { };

// A drawing just saved, or opened and not changed, is its file: "Process in" hands that file
// over without a save dialog; one changed since is saved into its file first, also without
// the dialog. One new or imported has no file yet and is saved first (here refused, so nothing
// is sent).
TEST_P(SendToModule, AsksOnlyForADrawingThatIsNotItsFileYet)
{
    QAction toQuote(QStringLiteral("Quote"));
    QObject::connect(&toQuote, &QAction::triggered, frame.get(), &DrawingFrame::onSendToModule);
    frame->setSendActions(nullptr, &toQuote);
    frame->activate();
    const QString path = QStringLiteral("Jobs/kitchen/Top.tqnsketch");
    switch (GetParam().before) {
    case Before::Saving:
    case Before::SavingThenEditing:
        frame->onAddDrawing();
        answerSave(QStringLiteral("Jobs/kitchen/"), QStringLiteral("Top"));
        ASSERT_TRUE(frame->onSaveFile());
        // Shares the steps of Saving and adds a change after the save, so the file exists but is
        // behind the document.
        if (GetParam().before == Before::SavingThenEditing)
            frame->onAddDrawing();
        break;
    case Before::Opening:
        // Checks that the helper gives the path written out above, which the final checks compare
        // with for every row that sends.
        ASSERT_EQ(storeDocument(QStringLiteral("Top.tqnsketch"), namedDocument({ "Kitchen" })), path);
        ASSERT_TRUE(frame->openFile(path, readBytes(explorer.file(QStringLiteral("kitchen/Top.tqnsketch")))));
        break;
    case Before::New:
        // A document with a file is opened first, so that New has something to forget: keeping the
        // old path would send or overwrite "Top" without asking.
        ASSERT_TRUE(frame->openFile(path, DrawingModule::writeDrawingDocument(namedDocument({ "Kitchen" }), {})));
        frame->onNewFile();
        break;
    case Before::Importing: {
        auto model = DrawSamples::floorAndWall(u"countertop-with-sink");
        auto stored = TqnSD::storeMsrDataModelToBytes(*model);
        ASSERT_TRUE(stored) << stored.message().toStdString();
        // The import has the same name and project as the others and differs in its extension. A
        // check of the name alone would take it for the drawing file.
        ASSERT_TRUE(frame->importFile(QStringLiteral("Jobs/kitchen/Top.tqn8"), std::move(stored).valueOr({})));
        break;
    }
    }
    QSignalSpy quote(frame.get(), &DrawingFrame::openInQuote);
    SaveDialogsRefused refused;
    toQuote.trigger();
    EXPECT_EQ(refused.count, GetParam().asks ? 1 : 0);
    // Done before the early return and the last assertion, because the action is local and the
    // frame must not keep a pointer to it.
    frame->setSendActions(nullptr, nullptr);
    if (GetParam().asks) {
        EXPECT_EQ(quote.count(), 0);
        return;
    }
    ASSERT_EQ(quote.count(), 1);
    EXPECT_EQ(quote[0][0].toString(), path);
    EXPECT_EQ(quote[0][1].toByteArray(), readBytes(explorer.file(QStringLiteral("kitchen/Top.tqnsketch"))));
    // No star in any row that sends, so the drawing edited after its save was saved again on the
    // way.
    EXPECT_EQ(frame->windowTitleText(), QStringLiteral("Top"));
}

INSTANTIATE_TEST_SUITE_P(DrawingFrame, SendToModule,
    ::testing::Values(SendRow { "justSaved", Before::Saving, false }, SendRow { "justOpened", Before::Opening, false },
        SendRow { "editedSinceTheSave", Before::SavingThenEditing, false }, SendRow { "afterNew", Before::New, true },
        SendRow { "imported", Before::Importing, true }),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace drawing_frame_test
} // namespace
