// The modal drawing dialog: the save question on close and what each answer keeps, the
// validation that keeps the offending drawing shown, Escape, the leftover command, callbacks
// that throw, the drawing list's rename and removal, and the library's shape editing: shapes
// loaded from files, redrawn here and given profiles in the cutout profiles dialog.

#include "workshop/draw/frame/DrawingDialog.h"
#include "FrameTestSupport.h"
#include "measurement/MsrFile.h"
#include "sketch/CompositeCurve2D.h"
#include "sketch/Profile.h"
#include "sketch/ShapeBytes.h"
#include "sketch/SketchContour.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/frame/DrawModuleEntry.h"
#include "workshop/draw/model/DrawingHistory.h"
#include "workshop/draw/panels/DrawingModuleSettings.h"
#include "workshop/draw/panels/ToolButtons.h"
#include "workshop/library/CutoutProfilesDialog.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/library/LibraryKeys.h"
#include "workshop/library/LibrarySettings.h"
#include "workshop/library/LibraryTable.h"
#include "workshop/library/ShapeEditor.h"
#include "workshop/library/ShapeWidget.h"
#include "workshop/library/tests/LibraryTestSupport.h"
#include "workshop/widgets/Shapes2DWidget.h"
#include "workshop/widgets/ViewTestDriver.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

namespace {
namespace drawing_dialog_test {

using DrawingModule::DrawingData;
using DrawingModule::DrawingDialog;
using DrawingModule::DrawingWidgetOptions;
using namespace DrawFrameTest;

// Answers every message box that comes up with the next of the given buttons (Cancel or OK
// once they run out) and records the texts, so that an unexpected question never hangs a test.
class MessageAnswers {
public:
    // The timer runs for the life of the object and also fires inside the nested event loop of a
    // modal box, which is how a box gets answered while the code that opened it is still blocked.
    // Create the object before the call that may ask something. The connection ends with m_timer,
    // a member, so the captured this cannot outlive it.
    explicit MessageAnswers(std::deque<QMessageBox::StandardButton> answers = {})
        : m_answers(std::move(answers))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }

    QStringList texts;

private:
    void poll()
    {
        // Only the top modal widget is looked at, and the cast drops everything that is not a
        // message box. A modal DrawingDialog is therefore left alone until it puts up a question
        // of its own.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        texts.push_back(box->text());
        // The fallback once the answers are used up. With { Yes }, a first box gets Yes and an
        // unexpected second one gets Cancel, and its text still lands in texts, where the
        // comparison fails.
        QMessageBox::StandardButton answer = QMessageBox::Cancel;
        if (!m_answers.empty()) {
            answer = m_answers.front();
            m_answers.pop_front();
        }
        QAbstractButton* button = box->button(answer);
        // The wanted button may not be on the box: an error box with only OK has no Cancel. OK is
        // tried first then, and Cancel after it.
        if (button == nullptr)
            button = box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok) : box->button(QMessageBox::Cancel);
        button->click();
    }

    std::deque<QMessageBox::StandardButton> m_answers;
    QTimer m_timer;
};

// The exact text of the save question. Tests compare whole lists of texts, so an extra, missing or
// reordered box fails as well as a changed wording.
const QString kQuestion = QStringLiteral("Would you like to save the changes you have made?");

// Holds a fresh dialog over the drawings A, B and C for each test. The dialog is not shown by
// SetUp, so a test can set callbacks or open another document before it calls show().
class DialogTest : public testing::Test {
protected:
    void SetUp() override { open(namedDocument({ "A", "B", "C" })); }
    void TearDown() override { dialog.reset(); }

    void open(DrawingData document, const char* settingsName = nullptr)
    {
        // The old dialog goes first because it was given a pointer to options, which is rewritten
        // on the next lines.
        dialog.reset();
        options = DrawingWidgetOptions::all();
        options.patterns = false;
        dialog = std::make_unique<DrawingDialog>(&options, nullptr, settingsName);
        dialog->setWindowTitle(QStringLiteral("Edit shape"));
        // The document goes into the history first and the widget is reset after it, so that the
        // widget starts from the new drawings and not from those of the empty history.
        dialog->history().reset(std::move(document));
        dialog->drawingWidget()->reset(true);
    }
    void show()
    {
        // prepare() brings the widget in line with the callbacks set at that moment, such as the
        // leftover command and the paint hook. Callbacks of that kind must be set before show(),
        // or prepare() called again.
        dialog->prepare();
        dialog->show();
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }
    const DrawingData& current() const { return dialog->history().current(); }
    // The context-menu command of that name; null when the widget has none.
    std::function<void()> contextCommand(const QString& name) const
    {
        for (const auto& [text, run] : dialog->drawingWidget()->toolContext().commands) {
            if (text == name)
                return run;
        }
        return {};
    }

    // Declared before dialog so that it is destroyed after it: the dialog works with a pointer to
    // these options.
    DrawingWidgetOptions options;
    std::unique_ptr<DrawingDialog> dialog;
};

// ---- closing

struct CloseRow {
    // Becomes the last part of the test's name, so it must be unique in the table and use only
    // letters, digits and underscores.
    const char* name;
    QMessageBox::StandardButton answer;
    bool closes;
    bool saves;
};

class CloseWithChanges : public DialogTest, public testing::WithParamInterface<CloseRow> { };

TEST_P(CloseWithChanges, AnswerDecidesWhatIsKept)
{
    const CloseRow& row = GetParam();
    int saves = 0;
    std::vector<std::string> savedNames;
    // Copies the names at the moment of saving, so the check below is on what the callback was
    // given and not on what the history holds later.
    dialog->save = [&](const DrawingData& document) {
        ++saves;
        savedNames = drawingNames(document);
    };
    show();
    // Removes B, the middle drawing. What remains is A and C, a result that neither an untouched
    // document nor a removal at either end would give.
    dialog->onRemoveDrawing(1);
    ASSERT_TRUE(dialog->history().isModified());

    MessageAnswers answers({ row.answer });
    // close() returns whether the close was accepted. The question runs in its own loop inside
    // this call and is answered by the timer of answers.
    const bool closed = dialog->close();
    EXPECT_EQ(answers.texts, QStringList { kQuestion });
    EXPECT_EQ(closed, row.closes);
    EXPECT_EQ(dialog->isVisible(), !row.closes);
    EXPECT_EQ(saves, row.saves ? 1 : 0);
    if (row.saves) {
        EXPECT_EQ(savedNames, (std::vector<std::string> { "A", "C" }));
    }
    // Saving marks the history saved; No and Cancel leave it as it was, with the undo step.
    EXPECT_EQ(dialog->history().isModified(), !row.saves);
    EXPECT_EQ(drawingNames(current()), (std::vector<std::string> { "A", "C" }));
    EXPECT_TRUE(dialog->undoAction()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Answers, CloseWithChanges,
    testing::Values(CloseRow { "yes_saves_and_closes", QMessageBox::Yes, true, true },
        CloseRow { "no_closes_without_saving", QMessageBox::No, true, false },
        CloseRow { "cancel_keeps_the_dialog_and_its_changes", QMessageBox::Cancel, false, false }),
    [](const testing::TestParamInfo<CloseRow>& row) { return std::string(row.param.name); });

// One flag serves both callbacks: neither saving nor validating may run when there is nothing to
// save. The second half makes a change and undoes it, which must count as no change even though a
// redo step remains.
TEST_F(DialogTest, ClosingWithoutChangesOrAfterUndoingThemAsksNothing)
{
    bool called = false;
    dialog->save = [&](const DrawingData&) { called = true; };
    dialog->validate = [&](const DrawingData&, int&) {
        called = true;
        return QString();
    };
    show();
    {
        MessageAnswers answers;
        EXPECT_TRUE(dialog->close());
        EXPECT_TRUE(answers.texts.isEmpty());
    }
    // Closing only hides the dialog, which the fixture still owns, so the same object is shown
    // again with its history.
    show();
    dialog->onRemoveDrawing(0);
    EXPECT_TRUE(dialog->undoAction()->isEnabled());
    EXPECT_FALSE(dialog->redoAction()->isEnabled());
    dialog->undoAction()->trigger();
    EXPECT_FALSE(dialog->undoAction()->isEnabled());
    EXPECT_TRUE(dialog->redoAction()->isEnabled());
    EXPECT_EQ(drawingNames(current()), (std::vector<std::string> { "A", "B", "C" }));
    {
        MessageAnswers answers;
        EXPECT_TRUE(dialog->close());
        EXPECT_TRUE(answers.texts.isEmpty());
    }
    EXPECT_FALSE(called);
}

TEST_F(DialogTest, ValidationErrorKeepsTheOffendingDrawingShownAndAsksAgainNextTime)
{
    int validations = 0;
    int saves = 0;
    dialog->validate = [&](const DrawingData& document, int& index) {
        ++validations;
        // The index comes in as 0 on both calls, though drawing 2 is the one shown at the second.
        // It is an output with a starting value, not the current drawing.
        EXPECT_EQ(index, 0);
        if (validations == 1) {
            // Names C as the drawing at fault. The returned text is non-empty, which is what
            // refuses the close; an empty string, as on the second call, lets saving go ahead.
            index = 2;
            return QStringLiteral("Drawing %1 is open.").arg(QString::fromStdString(document.drawings[2]->name));
        }
        return QString();
    };
    dialog->save = [&](const DrawingData&) { ++saves; };
    show();
    // A rename makes the history modified without moving the shown drawing, so the later jump from
    // 0 to 2 can only come from the validation.
    dialog->onRenameDrawing(1, QStringLiteral("Bee"));
    ASSERT_EQ(dialog->drawingWidget()->currentDrawingIndex(), 0);

    {
        // Two boxes are expected in this order: Yes to the save question, then OK to the
        // validation message.
        MessageAnswers answers({ QMessageBox::Yes, QMessageBox::Ok });
        EXPECT_FALSE(dialog->close());
        EXPECT_EQ(answers.texts, (QStringList { kQuestion, QStringLiteral("Drawing C is open.") }));
    }
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->drawingWidget()->currentDrawingIndex(), 2);
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(dialog->history().isModified());

    {
        // The refused close left the changes unsaved, so the question comes again. This time the
        // validation passes and the document is saved, giving two validations but one save.
        MessageAnswers answers({ QMessageBox::Yes });
        EXPECT_TRUE(dialog->close());
        EXPECT_EQ(answers.texts, QStringList { kQuestion });
    }
    EXPECT_EQ(validations, 2);
    EXPECT_EQ(saves, 1);
}

TEST_F(DialogTest, ValidationIndexOutsideTheDocumentKeepsTheShownDrawing)
{
    dialog->validate = [](const DrawingData&, int& index) {
        index = 7;
        return QStringLiteral("No.");
    };
    show();
    // Leaves A and B, so the valid indexes are 0 and 1. Drawing 1 is then shown, and the
    // callback's 7 must be ignored rather than clamped or taken as 0, while its message still
    // appears.
    dialog->onRemoveDrawing(2);
    dialog->onCurrentDrawingIndexChanged(1);
    MessageAnswers answers({ QMessageBox::Yes, QMessageBox::Ok });
    EXPECT_FALSE(dialog->close());
    EXPECT_EQ(answers.texts, (QStringList { kQuestion, QStringLiteral("No.") }));
    EXPECT_EQ(dialog->drawingWidget()->currentDrawingIndex(), 1);
}

// A QDialog rejects itself on Escape by default. The key is sent to the dialog, the canvas and the
// drawing widget, because each may handle it or pass it on. The pending removal makes a wrong
// close attempt noticeable: it would ask the save question, and texts would not be empty.
TEST_F(DialogTest, EscapeNeverClosesTheDialog)
{
    show();
    dialog->onRemoveDrawing(0);
    MessageAnswers answers;
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    QTest::keyClick(dialog->drawingWidget()->canvas(), Qt::Key_Escape);
    QTest::keyClick(dialog->drawingWidget(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(answers.texts.isEmpty());
    EXPECT_TRUE(dialog->history().isModified());
}

TEST_F(DialogTest, EscapeInTheModalLoopLeavesItRunningUntilTheWindowIsClosed)
{
    bool visibleAfterEscape = false;
    // The callback is set up before exec(), which does not return until the dialog is closed. It
    // runs inside that loop, notes whether Escape left the window up, and then closes it so that
    // the test can go on.
    whenModal<DrawingDialog>([&](DrawingDialog* shown) {
        QTest::keyClick(shown, Qt::Key_Escape);
        QCoreApplication::processEvents();
        visibleAfterEscape = shown->isVisible();
        shown->close();
    });
    EXPECT_EQ(dialog->exec(), QDialog::Rejected);
    EXPECT_TRUE(visibleAfterEscape);
}

// ---- leftover

TEST_F(DialogTest, LeftoverCommandAddsTheCallbacksDrawingAsOneUndoStep)
{
    // A single drawing named Slab, so that the callback's drawing, also named Slab, collides with
    // it and has to be renamed.
    open(namedDocument({ "Slab" }));
    show();
    // Without a callback there is no command.
    EXPECT_FALSE(contextCommand(QStringLiteral("Create slab leftover")));

    // A value the selection cannot have, so that a callback that never ran is not mistaken for an
    // empty selection.
    size_t selectedContours = 99;
    dialog->makeLeftover = [&](Tqn::Sketch selection) {
        selectedContours = selection.contours.size();
        DrawingData::Drawing drawing;
        drawing.name = "Slab";
        drawing.flags = DrawingData::SlabLeftover;
        drawing.sketch = Tqn::CopyOnWrite<Tqn::Sketch>(std::move(selection));
        return DrawingData::DrawingPtr(std::move(drawing));
    };
    // Called twice on purpose: preparing again must not add a second copy of the command, which
    // the count below would show as 2.
    dialog->prepare();
    dialog->prepare();
    int entries = 0;
    for (const auto& entry : dialog->drawingWidget()->toolContext().commands)
        entries += entry.first == QStringLiteral("Create slab leftover") ? 1 : 0;
    EXPECT_EQ(entries, 1);
    const std::function<void()> leftover = contextCommand(QStringLiteral("Create slab leftover"));
    ASSERT_TRUE(leftover);

    // The callback receives the selected contours as a sketch of their own. One contour is
    // selected here, so it sees one, and the new drawing made from that sketch has one too.
    dialog->drawingWidget()->contourSelection().setSelected(0, true);
    const size_t before = dialog->history().size();
    leftover();
    EXPECT_EQ(selectedContours, 1u);
    // The drawing, its flag and its new name arrive in one history step, so a single undo takes
    // away all of it and a single redo brings it back as Slab 2.
    EXPECT_EQ(dialog->history().size(), before + 1);
    ASSERT_EQ(current().drawings.size(), 2u);
    // The document names the new drawing.
    EXPECT_EQ(current().drawings[1]->name, "Slab 2");
    EXPECT_EQ(current().drawings[1]->flags, static_cast<uint32_t>(DrawingData::SlabLeftover));
    EXPECT_EQ(current().drawings[1]->sketch->contours.size(), 1u);

    dialog->onUndo();
    EXPECT_EQ(drawingNames(current()), std::vector<std::string> { "Slab" });
    dialog->onRedo();
    EXPECT_EQ(drawingNames(current()), (std::vector<std::string> { "Slab", "Slab 2" }));
}

TEST_F(DialogTest, LeftoverCallbackGivingNoDrawingCommitsNothing)
{
    // A null drawing is how the callback declines. It is not an error: no step is added to the
    // history and no message appears.
    dialog->makeLeftover = [](Tqn::Sketch) { return DrawingData::DrawingPtr(std::shared_ptr<DrawingData::Drawing>()); };
    show();
    const size_t before = dialog->history().size();
    MessageAnswers answers;
    contextCommand(QStringLiteral("Create slab leftover"))();
    EXPECT_EQ(dialog->history().size(), before);
    EXPECT_TRUE(answers.texts.isEmpty());
}

// ---- callbacks that throw

enum class Thrower { Leftover, Validate, Save };

// One case: which callback throws, whether it throws the document's own error type or a
// std::exception, and the full text the user must then see.
struct ThrowRow {
    const char* name;
    Thrower where;
    bool documentError;
    const char* message;
};

class ThrowingCallback : public DialogTest, public testing::WithParamInterface<ThrowRow> { };

TEST_P(ThrowingCallback, ShowsItsMessageAndCommitsNothing)
{
    const ThrowRow& row = GetParam();
    // Shared by the three callbacks, each of which calls it only when its row asks for it. The
    // others behave normally, so the failure has one source.
    const auto fail = [&row] {
        if (row.documentError)
            throw DrawingData::Error(QStringLiteral("The slab is too small."));
        throw std::runtime_error("database is locked");
    };
    int saves = 0;
    dialog->makeLeftover = [&](Tqn::Sketch) -> DrawingData::DrawingPtr {
        if (row.where == Thrower::Leftover)
            fail();
        return DrawSamples::drawing("Leftover");
    };
    dialog->validate = [&](const DrawingData&, int&) {
        if (row.where == Thrower::Validate)
            fail();
        return QString();
    };
    dialog->save = [&](const DrawingData&) {
        if (row.where == Thrower::Save)
            fail();
        // Reached only when nothing threw. A count of 0 also shows that a failed validation never
        // gets as far as saving.
        ++saves;
    };
    show();
    // The leftover callback runs from the context command, not from closing, so it has its own
    // path. Nothing was changed beforehand, so the history must be unmodified as well as equally
    // long.
    if (row.where == Thrower::Leftover) {
        const size_t before = dialog->history().size();
        MessageAnswers answers;
        contextCommand(QStringLiteral("Create slab leftover"))();
        EXPECT_EQ(answers.texts, QStringList { QString::fromUtf8(row.message) });
        EXPECT_EQ(dialog->history().size(), before);
        EXPECT_FALSE(dialog->history().isModified());
        return;
    }
    // Validation and saving run only when there is a change to save, so one is made first. The
    // close then asks, gets Yes, meets the exception and shows its message, which OK dismisses.
    // The dialog stays open with the change still unsaved.
    dialog->onRemoveDrawing(0);
    MessageAnswers answers({ QMessageBox::Yes, QMessageBox::Ok });
    EXPECT_FALSE(dialog->close());
    EXPECT_EQ(answers.texts, (QStringList { kQuestion, QString::fromUtf8(row.message) }));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->history().isModified());
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(drawingNames(current()), (std::vector<std::string> { "B", "C" }));
}

// A document error is shown with its own text alone. Any other exception gets the line "Unhandled
// error." in front of what().
INSTANTIATE_TEST_SUITE_P(Callbacks, ThrowingCallback,
    testing::Values(ThrowRow { "leftover_document_error", Thrower::Leftover, true, "The slab is too small." },
        ThrowRow { "leftover_other_error", Thrower::Leftover, false, "Unhandled error.\ndatabase is locked" },
        ThrowRow { "validate_document_error", Thrower::Validate, true, "The slab is too small." },
        ThrowRow { "validate_other_error", Thrower::Validate, false, "Unhandled error.\ndatabase is locked" },
        ThrowRow { "save_document_error", Thrower::Save, true, "The slab is too small." },
        ThrowRow { "save_other_error", Thrower::Save, false, "Unhandled error.\ndatabase is locked" }),
    [](const testing::TestParamInfo<ThrowRow>& row) { return std::string(row.param.name); });

// ---- drawing list

TEST_F(DialogTest, RenameToAnotherTabsNameInOtherCaseIsRefused)
{
    show();
    const size_t before = dialog->history().size();
    {
        MessageAnswers answers;
        // Drawing 1 is named B, and names are compared without regard to case, so b is taken. The
        // message quotes the name as typed.
        dialog->onRenameDrawing(0, QStringLiteral("b"));
        EXPECT_EQ(answers.texts, QStringList { QStringLiteral("A tab with the name \"b\" already exists.") });
    }
    EXPECT_EQ(dialog->history().size(), before);
    // Its own name in other letters is a rename.
    dialog->onRenameDrawing(0, QStringLiteral("a"));
    EXPECT_EQ(drawingNames(current()), (std::vector<std::string> { "a", "B", "C" }));
    // Drawing names are std::string in UTF-8, so a letter outside ASCII must survive the way from
    // QString into the document.
    dialog->onRenameDrawing(2, QStringLiteral("Ünterschrank"));
    EXPECT_EQ(current().drawings[2]->name, "Ünterschrank");
    // The refused rename added no step and the two accepted ones added one each.
    EXPECT_EQ(dialog->history().size(), before + 2);
    // Stale indexes from the list change nothing.
    dialog->onRenameDrawing(3, QStringLiteral("D"));
    // With three drawings the valid indexes are 0 to 2; the 3 above and the -1 here lie just
    // outside at either end.
    dialog->onRemoveDrawing(-1);
    EXPECT_EQ(dialog->history().size(), before + 2);
}

TEST_F(DialogTest, PaintHookFollowsTheCallback)
{
    show();
    EXPECT_FALSE(dialog->drawingWidget()->paintHook());
    dialog->paint = [](Tqn::SketchPainter&, const DrawingData&) {};
    // Setting the callback is not enough: the widget's hook changes only when prepare() runs, both
    // when a callback is added and when it is cleared.
    dialog->prepare();
    EXPECT_TRUE(dialog->drawingWidget()->paintHook());
    dialog->paint = nullptr;
    dialog->prepare();
    EXPECT_FALSE(dialog->drawingWidget()->paintHook());
}

TEST_F(DialogTest, ClosingWritesTheSplitterSizesToTheDialogsGroup)
{
    open(namedDocument({ "A" }), "PatternEditorDialog");
    EXPECT_EQ(dialog->settingsName(), "PatternEditorDialog");
    // Removes a value left from an earlier run, so that the size found after closing must have
    // been written by this close.
    DrawingModule::DrawingModuleSettings(QStringLiteral("PatternEditorDialog"))
        .remove(QLatin1String(Workshop::Keys::kSplitterSizes));
    show();
    EXPECT_TRUE(dialog->close());
    // A new settings object is made after the close, in the group named for the dialog, so the
    // value is read from where a later dialog would look for it.
    const DrawingModule::DrawingModuleSettings settings(QStringLiteral("PatternEditorDialog"));
    EXPECT_TRUE(settings.value(QLatin1String(Workshop::Keys::kSplitterSizes)).toSize().isValid());
    // The default name for a caller that gives none.
    open(namedDocument({ "A" }));
    EXPECT_EQ(dialog->settingsName(), "DrawingDialog");
}

// ---- the library's shape editors

Tqn::Sketch squareSketch(double side)
{
    // The lower left corner is at the origin, so a side of 10 spans 0 to 10 on both axes. Tests
    // rely on this when they click on an edge.
    return *DrawSamples::rectangleSketch(0.0, 0.0, side, side);
}

// Runs the service's editor on the bytes: the edit (on the dialog) runs inside its modal loop,
// then the window is closed with the answer given.
bool editInDialog(LibraryModule::ShapeForm form, QByteArray& bytes, const std::function<void(DrawingDialog*)>& edit,
    QMessageBox::StandardButton answer, QString* title = nullptr)
{
    const std::shared_ptr<LibraryModule::ShapeEditingService> service = DrawingModule::makeShapeEditingService();
    MessageAnswers answers({ answer });
    // Must come before editShape, which blocks in the modal loop until the window is closed. The
    // answer is used only if the edit changed something, since an unchanged dialog asks nothing.
    whenModal<DrawingDialog>([&](DrawingDialog* shown) {
        if (title)
            *title = shown->windowTitle();
        edit(shown);
        shown->close();
    });
    // The result tells whether the bytes were replaced: true after a saved change, false after No
    // or an unchanged close.
    return service->editShape(form, bytes, nullptr);
}

// The first drawing's first contour grown by a square of that side beside it.
void addSquare(DrawingDialog* shown, double side)
{
    // Works on a copy of the sketch and commits it as a whole, so the change enters the history
    // and the dialog counts as modified. The square starts at x = 500, clear of the small shapes
    // used here, so it stays a separate contour.
    shown->drawingWidget()->commitSketch([&] {
        Tqn::Sketch sketch = *shown->history().current().drawings.front()->sketch;
        sketch.contours.push_back(DrawSamples::rectangleSketch(500.0, 0.0, side, side)->contours.front());
        return sketch;
    }());
}

TEST(ShapeEditingTest, ProfileShapeEditedInTheDialogComesBackAsCurves)
{
    QByteArray bytes = Tqn::writeCurves(squareSketch(10.0));
    QString title;
    EXPECT_TRUE(editInDialog(
        LibraryModule::ShapeForm::Curves, bytes,
        [](DrawingDialog* shown) {
            // An ASSERT in this lambda returns from the lambda only, and the dialog is still
            // closed afterwards, so a failure does not hang the modal loop.
            ASSERT_EQ(shown->history().current().drawings.size(), 1u);
            addSquare(shown, 20.0);
        },
        QMessageBox::Yes, &title));
    EXPECT_EQ(title, QStringLiteral("Edit profile shape"));
    std::vector<Tqn::CompositeCurve2D> chains;
    ASSERT_TRUE(Tqn::readCurves(bytes, chains));
    // The original square and the added one come back as separate chains in the order they were
    // drawn, so the second is the one 20 wide.
    ASSERT_EQ(chains.size(), 2u);
    EXPECT_NEAR(chains[1].boundingBox().width(), 20.0, 1e-9);
}

TEST(ShapeEditingTest, CutoutShapeKeepsItsDisplayInformation)
{
    const Tqn::Sketch square = squareSketch(10.0);
    // Cutouts are stored as contours, which carry display information such as the colour. The edit
    // touches another contour, so the first one's colour must come through reading, editing and
    // writing unchanged.
    QByteArray bytes = Tqn::writeContours({ *square.contours.front() });
    QString title;
    EXPECT_TRUE(editInDialog(
        LibraryModule::ShapeForm::Contours, bytes, [](DrawingDialog* shown) { addSquare(shown, 30.0); },
        QMessageBox::Yes, &title));
    EXPECT_EQ(title, QStringLiteral("Edit cutout shape"));
    std::vector<Tqn::SketchContour> contours;
    ASSERT_TRUE(Tqn::readContours(bytes, contours));
    ASSERT_EQ(contours.size(), 2u);
    ASSERT_TRUE(contours[0].displayInfo(0));
    EXPECT_EQ(contours[0].displayInfo(0)->color, 0xFF3366CCu);
}

TEST(ShapeEditingTest, ClosingWithoutSavingLeavesTheBytes)
{
    const QByteArray original = Tqn::writeCurves(squareSketch(10.0));
    QByteArray bytes = original;
    // Nothing is edited, so the Yes is never asked for, and the result is false with the bytes
    // untouched. The second run does change the drawing but answers No, with the same outcome.
    EXPECT_FALSE(editInDialog(
        LibraryModule::ShapeForm::Curves, bytes, [](DrawingDialog*) {}, QMessageBox::Yes));
    EXPECT_EQ(bytes, original);
    EXPECT_FALSE(editInDialog(
        LibraryModule::ShapeForm::Curves, bytes, [](DrawingDialog* shown) { addSquare(shown, 5.0); }, QMessageBox::No));
    EXPECT_EQ(bytes, original);
}

TEST(ShapeEditingTest, EmptyBytesOpenOneEmptyDrawingAndUnreadableBytesNone)
{
    QByteArray empty;
    // Starts at a count that neither run can give, so an edit that never ran would show. The first
    // run leaves 1 and the second must then bring it to 0.
    size_t drawings = 99;
    EXPECT_FALSE(editInDialog(
        LibraryModule::ShapeForm::Curves, empty,
        [&](DrawingDialog* shown) { drawings = shown->history().current().drawings.size(); }, QMessageBox::No));
    EXPECT_EQ(drawings, 1u);
    // Bytes that cannot be read still open the dialog, but with no drawing in it. Closing it must
    // leave them as they were, so a failed read does not wipe the stored shape.
    QByteArray garbage("not a shape");
    EXPECT_FALSE(editInDialog(
        LibraryModule::ShapeForm::Contours, garbage,
        [&](DrawingDialog* shown) { drawings = shown->history().current().drawings.size(); }, QMessageBox::No));
    EXPECT_EQ(drawings, 0u);
    EXPECT_EQ(garbage, QByteArray("not a shape"));
}

TEST(ShapeEditingTest, DrawModuleLendsTheLibraryItsShapeEditing)
{
    // The registered service is shared by the whole process. It is emptied first, so that the one
    // found afterwards can only come from installDrawModule.
    LibraryModule::registerShapeEditing(nullptr);
    Workshop::WorkshopHooks hooks;
    DrawingModule::installDrawModule(hooks);
    const std::shared_ptr<LibraryModule::ShapeEditingService> service = LibraryModule::shapeEditing();
    // Unregistered before the first ASSERT, so that an early exit leaves nothing behind for other
    // tests. The local shared pointer keeps the service alive for the rest of this one.
    LibraryModule::registerShapeEditing(nullptr);
    ASSERT_TRUE(service);
    // The cutout profiles dialog closed unchanged leaves the bytes.
    QByteArray bytes("kept");
    bool shown = false;
    whenModal<LibraryModule::CutoutProfilesDialog>([&shown](LibraryModule::CutoutProfilesDialog* dialog) {
        shown = true;
        dialog->close();
    });
    EXPECT_FALSE(service->editProfiles(nullptr, bytes, nullptr));
    EXPECT_TRUE(shown);
    EXPECT_EQ(bytes, QByteArray("kept"));
}

// The profile button in the cutout profiles dialog is this module's: a profile it hands over
// is what a click on a contour applies, and the accepted dialog's contours become the bytes.
TEST(ShapeEditingTest, CutoutProfilesComeFromThisModulesProfileButton)
{
    const std::shared_ptr<LibraryModule::ShapeEditingService> service = DrawingModule::makeShapeEditingService();
    const Tqn::Sketch square = squareSketch(100.0);
    QByteArray bytes = Tqn::writeContours({ *square.contours.front() });
    Tqn::Profile profile;
    profile.id.item = 12;
    profile.name = "Bevel";
    bool usedDrawButton = false;
    MessageAnswers answers({ QMessageBox::Yes });
    whenModal<LibraryModule::CutoutProfilesDialog>([&](LibraryModule::CutoutProfilesDialog* dialog) {
        // The library dialog exposes its button only as a general type. The cast succeeds only if
        // this module supplied the button.
        auto* button = qobject_cast<DrawingModule::ProfileToolButton*>(dialog->profileButton());
        usedDrawButton = button != nullptr;
        if (button != nullptr)
            emit button->profileSelected(profile, QColor(0, 0, 255), Tqn::ProfileStyle {});
        // Fitting the view first brings the edge on screen, so that the click can hit it.
        dialog->view()->zoomToFit();
        // The square runs from 0 to 100 on both axes, so (50, 0) is the middle of its bottom edge.
        // The click gives that segment the profile announced just before; without the signal there
        // would be nothing to apply.
        Tqn::ViewTestDriver(*dialog->view()).click({ 50.0, 0.0 });
        dialog->close();
    });
    EXPECT_TRUE(service->editProfiles(nullptr, bytes, nullptr));
    EXPECT_TRUE(usedDrawButton);
    EXPECT_EQ(answers.texts, QStringList { kQuestion });
    std::vector<Tqn::SketchContour> contours;
    ASSERT_TRUE(Tqn::readContours(bytes, contours));
    ASSERT_EQ(contours.size(), 1u);
    ASSERT_TRUE(contours[0].displayInfo(0));
    ASSERT_TRUE(contours[0].displayInfo(0)->profile);
    EXPECT_EQ(contours[0].displayInfo(0)->profile->name, "Bevel");
    // rgb() gives an opaque colour, 0xFF0000FF for this blue, so the stored value is compared with
    // its alpha part included.
    EXPECT_EQ(contours[0].displayInfo(0)->color, QColor(0, 0, 255).rgb());
}

// The profile button of the cutout profiles dialog offers the profiles of the library whose
// cutout is edited, whichever library the module shows: the remembered profile is looked up there.
TEST(ShapeEditingTest, CutoutProfilesComeFromTheEditedLibrary)
{
    TqnTest::TempDir dir;
    LibraryModule::LibraryDatabase db(LibraryTest::qpath(dir.file("library.db")), 0);
    // The profile is created in this library alone, and its id is stored as the last selected one.
    // The button can find the name Ogee only by looking that id up in the library passed to
    // editProfiles.
    const Tqn::LibraryId ogee = db.profiles().insertItem(LibraryTest::named(QStringLiteral("Ogee")));
    ASSERT_GT(ogee.item, 0);
    const QString group = QLatin1String(Workshop::Keys::Library::kCutoutProfilesDialog);
    const QString key = QLatin1String(Workshop::Keys::Library::kLastSelectedProfile);
    // Written before the dialog opens, because the button's entries are read as soon as the dialog
    // is up.
    LibraryModule::Settings(group).setValue(key, ogee.toByteArray());
    const std::shared_ptr<LibraryModule::ShapeEditingService> service = DrawingModule::makeShapeEditingService();
    QStringList offered;
    whenModal<LibraryModule::CutoutProfilesDialog>([&offered](LibraryModule::CutoutProfilesDialog* dialog) {
        if (auto* button = qobject_cast<DrawingModule::ProfileToolButton*>(dialog->profileButton())) {
            for (const DrawingModule::ProfileToolButton::MenuEntry& entry : button->entries())
                offered << QString::fromStdString(entry.profile.name);
        }
        dialog->close();
    });
    QByteArray bytes("kept");
    EXPECT_FALSE(service->editProfiles(&db, bytes, nullptr));
    // Removed before the check, so the remembered id does not stay in the settings for later
    // tests. It would point into a library that is deleted with the temporary folder.
    LibraryModule::Settings(group).remove(key);
    EXPECT_TRUE(offered.contains(QStringLiteral("Ogee"))) << offered.join(u',').toStdString();
}

// Library shapes loaded by the shape widget of a record through this module's service: a DXF
// written by ezdxf under an upper-case extension, and a measurement file.
class LibraryShapeFiles : public testing::Test {
protected:
    // The shape editors reach the drawing module through this shared registration, so it must be
    // in place before a widget loads or edits, and it is withdrawn after each test.
    void SetUp() override { LibraryModule::registerShapeEditing(DrawingModule::makeShapeEditingService()); }
    void TearDown() override { LibraryModule::registerShapeEditing(nullptr); }

    QString dxfFile()
    {
        const std::filesystem::path path = dir.path() / "SINK.DXF";
        // EXPECT is used because an ASSERT cannot stand in a function that returns a value. If the
        // script fails, the path is still returned and the load that follows fails too.
        EXPECT_TRUE(TqnTest::pythonCheck(
            TqnTest::sourceRoot() / "workshop/draw/frame/tests/make_shape_dxf.py", { path.string() }));
        return QString::fromStdString(path.string());
    }

    QString measurementFile()
    {
        const auto stored = TqnSD::storeMsrDataModelToBytes(*DrawSamples::floorAndWall(u"Sink"));
        EXPECT_TRUE(stored) << stored.message().toStdString();
        const std::filesystem::path path = dir.path() / "JOB.TQN8";
        // The file is closed when this local object is destroyed on return, so its contents are
        // written out before the caller reads the path.
        QFile file(QString::fromStdString(path.string()));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(*stored);
        return QString::fromStdString(path.string());
    }

    // The bytes the widget emitted after its Load button took the file.
    std::optional<QByteArray> load(LibraryModule::ShapeEditor& editor, const QString& path)
    {
        LibraryModule::ShapeWidget widget;
        widget.setEditor(&editor);
        widget.setEditable(true);
        // Stands in for the file dialog, so the click below gets the path without a window that
        // would wait for a user.
        widget.setFileChooser([path](QWidget*, const QString&, const QString&, const QString&) { return path; });
        // Stays empty when the widget emits nothing, which is how callers tell a failed load from
        // a shape with empty bytes.
        std::optional<QByteArray> emitted;
        QObject::connect(&widget, &LibraryModule::ShapeWidget::shapeChanged,
            [&emitted](const QByteArray& shape) { emitted = shape; });
        widget.findChild<QPushButton*>(QStringLiteral("loadShapeButton"))->click();
        return emitted;
    }

    TqnTest::TempDir dir;
    LibraryModule::ProfileShapeEditor profileEditor;
    LibraryModule::CutoutShapeEditor cutoutEditor;
};

TEST_F(LibraryShapeFiles, ACutoutKeepsOneSharedRecordPerColourAndIsCentredOnItsBottomEdge)
{
    const std::optional<QByteArray> bytes = load(cutoutEditor, dxfFile());
    ASSERT_TRUE(bytes.has_value());
    std::vector<Tqn::SketchContour> contours;
    ASSERT_TRUE(Tqn::readContours(*bytes, contours));
    ASSERT_EQ(contours.size(), 3u);
    // Groups records by colour and by address. Two equal but separate records of the same red
    // would give that colour a set of size 2, so this checks sharing and not just equal values.
    std::map<uint32_t, std::set<const Tqn::SketchContour::DisplayInfo*>> recordsByColour;
    Tqn::BoundingBox2D box;
    for (const Tqn::SketchContour& contour : contours) {
        box.extend(contour.boundingBox());
        for (const auto& info : contour.displayInfos()) {
            ASSERT_TRUE(info);
            recordsByColour[info->color].insert(info.get());
        }
    }
    ASSERT_EQ(recordsByColour.size(), 2u) << "red and blue";
    for (const auto& [colour, records] : recordsByColour) {
        // The top eight bits are the alpha part, so each colour must be fully opaque.
        EXPECT_EQ(colour >> 24, 0xFFu);
        EXPECT_EQ(records.size(), 1u) << "one record shared by every contour of the colour";
    }
    // The origin was a corner of the box: the middle of its bottom edge is moved there.
    EXPECT_NEAR(box.xmin, -350.0, 1e-9);
    // The file's shape runs from x = 0 to 700, as the profile test on the same file shows. Its
    // middle, 350, is moved to 0, which gives -350 to 350, and the lowest edge lies at y = 0.
    EXPECT_NEAR(box.xmax, 350.0, 1e-9);
    EXPECT_NEAR(box.ymin, 0.0, 1e-9);
}

TEST_F(LibraryShapeFiles, AProfileFromTheSameFileIsOneCurveListWhereItWasDrawn)
{
    const std::optional<QByteArray> bytes = load(profileEditor, dxfFile());
    ASSERT_TRUE(bytes.has_value());
    std::vector<Tqn::CompositeCurve2D> chains;
    ASSERT_TRUE(Tqn::readCurves(*bytes, chains));
    ASSERT_EQ(chains.size(), 3u);
    Tqn::BoundingBox2D box;
    for (const Tqn::CompositeCurve2D& chain : chains)
        box.extend(chain.boundingBox());
    // A profile keeps the coordinates of the file, 0 to 700, where the cutout made from it is
    // shifted by 350.
    EXPECT_NEAR(box.xmin, 0.0, 1e-9);
    EXPECT_NEAR(box.xmax, 700.0, 1e-9);
}

TEST_F(LibraryShapeFiles, AMeasurementBecomesACutoutOnTheOrigin)
{
    const std::optional<QByteArray> bytes = load(cutoutEditor, measurementFile());
    ASSERT_TRUE(bytes.has_value());
    std::vector<Tqn::SketchContour> contours;
    ASSERT_TRUE(Tqn::readContours(*bytes, contours));
    ASSERT_FALSE(contours.empty());
    Tqn::BoundingBox2D box;
    for (const Tqn::SketchContour& contour : contours)
        box.extend(contour.boundingBox());
    EXPECT_NEAR(box.ymin, 0.0, 1e-9);
    // A sum of zero means the box is centred on x = 0 without the test having to know its width;
    // -40 and 40 would pass, 0 and 80 would not.
    EXPECT_NEAR(box.xmin + box.xmax, 0.0, 1e-9);
}

TEST_F(LibraryShapeFiles, AFileThatCannotBeReadKeepsTheShape)
{
    const std::filesystem::path path = dir.path() / "broken.tqn8";
    // The extension is one the loader accepts, so it is the seven bytes of content that make the
    // read fail. The second file has a known extension too but does not exist. In both cases no
    // change may be emitted.
    TqnTest::writeFileBytes(path, "garbage", 7);
    EXPECT_FALSE(load(cutoutEditor, QString::fromStdString(path.string())).has_value());
    EXPECT_FALSE(load(profileEditor, QString::fromStdString((dir.path() / "missing.dxf").string())).has_value());
}

// The widget's Edit button: a scripted change saved in the drawing dialog is emitted, a
// dialog closed unchanged emits nothing.
TEST_F(LibraryShapeFiles, EditingInTheDrawingDialogEmitsOnlyASavedChange)
{
    const QByteArray original = Tqn::writeCurves(squareSketch(10.0));
    LibraryModule::ShapeWidget widget;
    widget.setEditor(&profileEditor);
    widget.setEditable(true);
    widget.setShape(original);
    // Attached after setShape, so the count covers only what the Edit button brings about.
    QSignalSpy changed(&widget, &LibraryModule::ShapeWidget::shapeChanged);
    auto* edit = widget.findChild<QPushButton*>(QStringLiteral("editShapeButton"));
    // Holds one Yes for both rounds. The first close asks nothing and leaves it unused; the
    // second, after the added square, takes it.
    MessageAnswers answers({ QMessageBox::Yes });
    whenModal<DrawingDialog>([](DrawingDialog* shown) { shown->close(); });
    edit->click();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(answers.texts.isEmpty()) << "nothing changed, nothing asked";
    whenModal<DrawingDialog>([](DrawingDialog* shown) {
        addSquare(shown, 20.0);
        shown->close();
    });
    edit->click();
    ASSERT_EQ(changed.count(), 1);
    std::vector<Tqn::CompositeCurve2D> chains;
    ASSERT_TRUE(Tqn::readCurves(widget.shape(), chains));
    EXPECT_EQ(chains.size(), 2u);
    // The signal carries the same bytes that the widget holds afterwards, so a listener may store
    // the argument without asking the widget.
    EXPECT_EQ(changed.front().front().toByteArray(), widget.shape());
}

// A shape file is read from its path; a DXF that names no units asks the editor's units
// callback, with the file, instead of the user.
TEST(ShapeEditingTest, ShapesLoadFromFilesWithTheUnitsOfTheCallback)
{
    const std::shared_ptr<LibraryModule::ShapeEditingService> service = DrawingModule::makeShapeEditingService();
    TqnTest::TempDir dir;
    const QString path = QString::fromStdString(dir.file("square.DXF").string());
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Two lines, (0,0) to (1,0) and (1,0) to (1,1), in group codes 10/20 for the start and
        // 11/21 for the end. They share the point (1,0) and so join into one chain. There is no
        // header section, so nothing in the file names its units.
        file.write("0\nSECTION\n2\nENTITIES\n"
                   "0\nLINE\n8\nA\n10\n0\n20\n0\n11\n1\n21\n0\n0\nLINE\n8\nA\n10\n1\n20\n0\n11\n1\n21\n1\n"
                   "0\nENDSEC\n0\nEOF\n");
    }
    QString askedFor;
    const auto units = [&askedFor](const QFileInfo& file) {
        askedFor = file.fileName();
        // The factor from file units to sketch units. The last point of the chain is drawn at y =
        // 1 and must come back at 1 * 10 = 10.
        return 10.0;
    };
    const auto bytes = service->loadShape(LibraryModule::ShapeForm::Curves, path, units, nullptr);
    EXPECT_EQ(askedFor, QString("square.DXF"));
    ASSERT_TRUE(bytes.has_value());
    std::vector<Tqn::CompositeCurve2D> chains;
    ASSERT_TRUE(Tqn::readCurves(*bytes, chains));
    ASSERT_EQ(chains.size(), 1u);
    // Two segments have three vertices, 0 to 2, so vertex(2) is the far end of the second line.
    EXPECT_EQ(chains[0].size(), 2u);
    EXPECT_NEAR(chains[0].vertex(2).y, 10.0, 1e-9);
    // A file that is not there cannot be read; a name of another kind is an empty shape.
    EXPECT_FALSE(service->loadShape(
        LibraryModule::ShapeForm::Curves, QString::fromStdString(dir.file("gone.dxf").string()), units, nullptr));
    // Told by the name alone, as no such file is written here. The result has a value, and its
    // bytes read back as a valid list of no contours, unlike the missing DXF above, which gives no
    // value. No units callback is needed for it.
    const auto other = service->loadShape(LibraryModule::ShapeForm::Contours, QStringLiteral("notes.txt"), {}, nullptr);
    ASSERT_TRUE(other.has_value());
    std::vector<Tqn::SketchContour> contours;
    EXPECT_TRUE(Tqn::readContours(*other, contours));
    EXPECT_TRUE(contours.empty());
}

} // namespace drawing_dialog_test
} // namespace
