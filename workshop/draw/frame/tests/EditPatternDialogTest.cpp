// The pattern editor: a shape drawn in the modal drawing dialog or loaded from a DXF file that
// ezdxf wrote, centred on the origin with offsets that follow its size; the errors of a file
// that is empty or broken and of OK; the edited pattern as the browser stores it (read back
// with sqlite3); and "Edit patterns" in the frame opening the browser.

#include "workshop/draw/frame/EditPatternDialog.h"
#include "base/SnapshotHistory.h"
#include "widgets/editors/ValueEdit.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/frame/DrawFrameKeys.h"
#include "workshop/draw/frame/DrawingDialog.h"
#include "workshop/draw/frame/DrawingFrame.h"
#include "workshop/draw/frame/tests/FrameTestSupport.h"
#include "workshop/draw/panels/DrawingModuleSettings.h"
#include "workshop/draw/patterns/BrowsePatternDialog.h"
#include "workshop/draw/patterns/PatternDatabase.h"
#include "workshop/draw/patterns/tests/PatternTestSupport.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

#include <filesystem>
#include <string>
#include <vector>

namespace {
namespace edit_pattern_dialog_test {

using DrawingModule::DrawingData;
using DrawingModule::EditPatternDialog;
using DrawingModule::Pattern;

// A w x h rectangle centred on the origin, stored single (offset (0, 0)) unless told.
Pattern rectanglePattern(double w, double h, Tqn::Point2D offset = { 0.0, 0.0 })
{
    // The corners lie half the width and height to each side of the origin, so 40 x 20 runs from
    // (-20, -10) to (20, 10), the box that tests expect whenever the shape must stay as it was.
    const std::vector<Tqn::Point2D> corners { { -w / 2, -h / 2 }, { w / 2, -h / 2 }, { w / 2, h / 2 },
        { -w / 2, h / 2 } };
    Pattern p;
    // The first test reads the id and name back from the dialog, to show that the editor hands
    // them through with the shape.
    p.id = 7;
    p.name = "Tiles";
    p.shape = DrawingModule::PatternShape::fromChains({ Tqn::CompositeCurve2D::polyline(corners, true) });
    // Set after fromChains, which makes a new shape object and would otherwise drop the offset.
    p.shape.repeatOffset = offset;
    return p;
}

void expectPoint(Tqn::Point2D p, Tqn::Point2D expected)
{
    EXPECT_NEAR(p.x, expected.x, 1e-9);
    EXPECT_NEAR(p.y, expected.y, 1e-9);
}

// The limits come in the order xmin, ymin, xmax, ymax and are compared within 1e-9, because
// centring and halving are floating point work.
void expectBox(const Tqn::BoundingBox2D& box, double xmin, double ymin, double xmax, double ymax)
{
    EXPECT_NEAR(box.xmin, xmin, 1e-9);
    EXPECT_NEAR(box.ymin, ymin, 1e-9);
    EXPECT_NEAR(box.xmax, xmax, 1e-9);
    EXPECT_NEAR(box.ymax, ymax, 1e-9);
}

// Millimetres with one decimal, whatever the user chose; the dialog's settings start empty.
class PatternEditor : public testing::Test {
protected:
    // Clears what an earlier test or run left in the dialog's settings; the DXF import test relies
    // on this when it expects the first file request to have no folder.
    void SetUp() override
    {
        DrawingModule::DrawingModuleSettings(QLatin1String(Workshop::Keys::Draw::kEditPatternDialog)).remove(QString());
    }

    // Finds a child by its object name, so renaming a widget in the dialog breaks these tests. A
    // missing one is recorded with its name and null is returned; ASSERT_NE cannot be used here,
    // as it needs a function returning void.
    template <class T> static T* child(const QWidget& parent, const char* name)
    {
        T* w = parent.findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static Tqn::ValueEdit* xEdit(const QWidget& d) { return child<Tqn::ValueEdit>(d, "repeatOffsetXEdit"); }
    static Tqn::ValueEdit* yEdit(const QWidget& d) { return child<Tqn::ValueEdit>(d, "repeatOffsetYEdit"); }

    // A DXF file written by ezdxf: "shape" or "empty".
    std::filesystem::path dxf(const std::string& kind)
    {
        // The file is named after the kind and lies in the test's own temporary directory, so it
        // goes away with the fixture.
        const std::filesystem::path path = dir.path() / (kind + ".dxf");
        const TqnTest::CheckerResult r = TqnTest::runChecker({ TqnTest::systemPython(),
            (TqnTest::sourceRoot() / "workshop/draw/frame/tests/make_pattern_dxf.py").string(), kind, path.string() });
        // The script's output is attached to the failure, since a Python error would otherwise
        // show up only later as a file that cannot be loaded.
        EXPECT_EQ(r.exitCode, 0) << r.output;
        return path;
    }

    // Held for the whole test, because the expected texts such as "40.0" and "mm" depend on it.
    DrawFrameTest::MetricLengths metric;
    TqnTest::TempDir dir;
};

// A stored offset of (0, 0) means single, yet the fields already hold 40.0 and 20.0. Checking the
// box alone therefore turns the result from (0, 0) into (40, 20), with nothing typed.
TEST_F(PatternEditor, ASinglePatternStartsWithItsSizeAsOffsetsAndTheGroupOff)
{
    EditPatternDialog dialog(rectanglePattern(40, 20));
    auto* repeats = child<QCheckBox>(dialog, "isRepeatingCheckBox");
    auto* group = child<QGroupBox>(dialog, "repeatOffsetGroupBox");
    EXPECT_FALSE(repeats->isChecked());
    EXPECT_FALSE(group->isEnabled());
    EXPECT_EQ(xEdit(dialog)->text(), QStringLiteral("40.0"));
    EXPECT_EQ(yEdit(dialog)->text(), QStringLiteral("20.0"));
    EXPECT_EQ(child<QLabel>(dialog, "repeatOffsetXUnitLabel")->text(), QStringLiteral("mm"));
    EXPECT_EQ(child<QLabel>(dialog, "shapeSizeLabel")->text(), QStringLiteral("40.0 x 20.0 mm"));
    EXPECT_FALSE(child<QLabel>(dialog, "shapePreviewLabel")->pixmap().isNull());
    expectPoint(dialog.currentShape().repeatOffset, Tqn::Point2D { 0, 0 });

    repeats->setChecked(true);
    EXPECT_TRUE(group->isEnabled());
    const Pattern result = dialog.pattern();
    EXPECT_EQ(result.id, 7);
    EXPECT_EQ(result.name, "Tiles");
    expectPoint(result.shape.repeatOffset, Tqn::Point2D { 40, 20 });
    expectBox(result.shape.boundingBox, -20, -10, 20, 10);
}

// ---- a shape drawn in the drawing dialog

struct DrawRow {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // and underscores.
    const char* name;
    Tqn::Point2D offset; // of the pattern handed in (40 x 20, repeating)
    // The button pressed in the message that closing the modified drawing brings up.
    QMessageBox::StandardButton answer;
    bool drawsNothing; // the edited drawing keeps no contour
    Tqn::Point2D expectedOffset;
    // Whether the drawn 100 x 50 rectangle takes the place of the 40 x 20 one.
    bool replaced;
};

class DrawnShape : public PatternEditor, public testing::WithParamInterface<DrawRow> { };

// Each axis is judged by itself: an offset equal to the old size takes the new size, any other
// stays. With a 40 x 20 shape and offsets (40, 33), x follows to 100 while y keeps 33.
TEST_P(DrawnShape, SavingCentresTheShapeAndOffsetsThatFollowedTheSizeFollowIt)
{
    const DrawRow& row = GetParam();
    EditPatternDialog dialog(rectanglePattern(40, 20, row.offset));
    // The editor is handed over without being run, so the test can open, change and close it step
    // by step instead of inside a modal loop.
    std::unique_ptr<DrawingModule::DrawingDialog> editor = dialog.makeShapeEditor();
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Edit Pattern Shape"));
    // The editor opens on the shape, with the repeat preview painted under it.
    const DrawingData& opened = editor->history().current();
    ASSERT_EQ(opened.drawings.size(), 1u);
    EXPECT_EQ(opened.drawings.front()->sketch->contours.size(), 1u);
    // Must be unmodified here, so that the modified state checked further down comes from the
    // committed sketch and not from loading the shape.
    EXPECT_FALSE(editor->history().isModified());
    // The hook is looked at only after prepare(). The test of the single pattern keeps the same
    // order, so its missing hook is down to the pattern and not to an editor that was not
    // prepared.
    editor->prepare();
    EXPECT_TRUE(editor->drawingWidget()->paintHook());
    editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));

    Tqn::Sketch drawn;
    if (!row.drawsNothing) {
        // Drawn far from the origin on purpose: the centre is (1050, 525), and moving it to (0, 0)
        // gives the box from (-50, -25) to (50, 25) expected below.
        const std::vector<Tqn::Point2D> corners { { 1000, 500 }, { 1100, 500 }, { 1100, 550 }, { 1000, 550 } };
        drawn.contours.push_back(std::make_shared<Tqn::SketchContour>(
            std::string(), Tqn::CompositeCurve2D::polyline(corners, true), nullptr));
    }
    // An empty sketch is committed too. It replaces the one contour by none, which still counts as
    // a change, so closing asks in that row as well.
    editor->drawingWidget()->commitSketch(drawn);
    ASSERT_TRUE(editor->history().isModified());

    QStringList texts;
    // Set up before close(), because the message box is modal and close() returns only once it has
    // been answered.
    DrawFrameTest::answerMessage(&texts, row.answer);
    EXPECT_TRUE(editor->close());
    // One message in every row: the drawing without contours brings up no second one.
    EXPECT_EQ(texts.size(), 1);

    const DrawingModule::PatternShape shape = dialog.currentShape();
    expectPoint(shape.repeatOffset, row.expectedOffset);
    if (row.replaced) {
        ASSERT_EQ(dialog.shapeChains().size(), 1u);
        expectBox(shape.boundingBox, -50, -25, 50, 25);
        EXPECT_NEAR(dialog.shapeSize().width, 100.0, 1e-9);
        EXPECT_NEAR(dialog.shapeSize().height, 50.0, 1e-9);
        EXPECT_EQ(child<QLabel>(dialog, "shapeSizeLabel")->text(), QStringLiteral("100.0 x 50.0 mm"));
    }
    else {
        // Reached both by answering No and by saving a drawing without contours; in either case
        // the old rectangle is still there.
        expectBox(shape.boundingBox, -20, -10, 20, 10);
        EXPECT_NEAR(dialog.shapeSize().width, 40.0, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, DrawnShape,
    testing::Values(DrawRow { "offsets_follow_the_size", { 40, 20 }, QMessageBox::Yes, false, { 100, 50 }, true },
        DrawRow { "own_offsets_stay", { 55, 33 }, QMessageBox::Yes, false, { 55, 33 }, true },
        DrawRow { "only_the_following_one_moves", { 40, 33 }, QMessageBox::Yes, false, { 100, 33 }, true },
        DrawRow { "not_saved_changes_nothing", { 40, 20 }, QMessageBox::No, false, { 40, 20 }, false },
        DrawRow {
            "a_drawing_without_contours_changes_nothing", { 40, 20 }, QMessageBox::Yes, true, { 40, 20 }, false }),
    [](const testing::TestParamInfo<DrawRow>& row) { return std::string(row.param.name); });

TEST_F(PatternEditor, TheRepeatPreviewIsPaintedOnlyForARepeatingPattern)
{
    // The default offset of (0, 0) makes this pattern single.
    EditPatternDialog single(rectanglePattern(40, 20));
    std::unique_ptr<DrawingModule::DrawingDialog> editor = single.makeShapeEditor();
    editor->prepare();
    EXPECT_FALSE(editor->drawingWidget()->paintHook());
}

// ---- a shape loaded from DXF

TEST_F(PatternEditor, ADxfShapeIsCentredOpenContoursIncludedAndTheOffsetsBecomeItsSize)
{
    const std::filesystem::path file = dxf("shape");
    // The offsets (55, 33) differ from the size on both axes. A drawn shape would leave them
    // alone, so the (100, 50) expected below shows that loading a file follows another rule.
    EditPatternDialog dialog(rectanglePattern(40, 20, { 55, 33 }));
    std::vector<DrawingModule::PatternFileRequest> requests;
    // Takes the place of the file dialog: it records what was asked for and returns the same file
    // each time, so the button's slot runs through without waiting for a user.
    dialog.setShapeFileChooser([&](const DrawingModule::PatternFileRequest& request) {
        requests.push_back(request);
        return PatternTest::qpath(file);
    });
    dialog.on_importShapeButton_clicked();

    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].title, QStringLiteral("Select Shape File"));
    EXPECT_EQ(requests[0].filter, QStringLiteral("DXF files (*.dxf)"));
    EXPECT_TRUE(requests[0].folder.isEmpty());
    // Rectangle, open line and circle: every contour of every layer.
    const std::vector<Tqn::CompositeCurve2D>& chains = dialog.shapeChains();
    ASSERT_EQ(chains.size(), 3u);
    int open = 0;
    for (const Tqn::CompositeCurve2D& chain : chains)
        open += chain.isClosed() ? 0 : 1;
    // One of the three chains is the open line, which shows that loading does not drop or close
    // it.
    EXPECT_EQ(open, 1);
    const DrawingModule::PatternShape shape = dialog.currentShape();
    expectBox(shape.boundingBox, -50, -25, 50, 25);
    // Always the new size, even over offsets of the user's own.
    expectPoint(shape.repeatOffset, Tqn::Point2D { 100, 50 });

    // The next file dialog starts in the folder of this one.
    dialog.on_importShapeButton_clicked();
    ASSERT_EQ(requests.size(), 2u);
    // Compared as an absolute path, since the remembered folder must not depend on the current
    // directory.
    EXPECT_EQ(requests[1].folder, PatternTest::qpath(std::filesystem::absolute(dir.path())));
}

struct BadFileRow {
    const char* name;
    const char* kind; // "empty" is written by ezdxf, the others by the test
    const char* message; // %1 is the native path
};

class BadDxf : public PatternEditor, public testing::WithParamInterface<BadFileRow> { };

// Each bad file must bring up one message, make loadShapeFile return false and leave both the
// shape and its offsets untouched.
TEST_P(BadDxf, IsReportedAndTheShapeStays)
{
    const BadFileRow& row = GetParam();
    std::filesystem::path file;
    const std::string kind = row.kind;
    if (kind == "empty") {
        file = dxf("empty");
    }
    else if (kind == "malformed") {
        file = dir.path() / "broken.dxf";
        // DXF is a list of group codes, each followed by its value. Code 10 is the line's start X,
        // and the text after it is no number, so reading fails inside an entity and not at the
        // file's start.
        const std::string text = "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\nnot a number\n20\n";
        TqnTest::writeFileBytes(file, text.data(), text.size());
    }
    else {
        // Only the path is made; nothing is written there.
        file = dir.path() / "missing.dxf";
    }
    // Offsets unlike the size again, so a reset to (40, 20) after a failed load would be noticed.
    EditPatternDialog dialog(rectanglePattern(40, 20, { 55, 33 }));
    QStringList texts;
    DrawFrameTest::answerMessage(&texts);
    EXPECT_FALSE(dialog.loadShapeFile(PatternTest::qpath(file)));
    QString expected = QString::fromUtf8(row.message);
    // Qt warns when arg() is called on a text without a place marker, and "File is empty." has
    // none.
    if (expected.contains(QLatin1String("%1")))
        expected = expected.arg(QDir::toNativeSeparators(PatternTest::qpath(file)));
    // Comparing the whole list checks the wording and also that no second message followed.
    EXPECT_EQ(texts, QStringList { expected });
    const DrawingModule::PatternShape shape = dialog.currentShape();
    expectBox(shape.boundingBox, -20, -10, 20, 10);
    expectPoint(shape.repeatOffset, Tqn::Point2D { 55, 33 });
}

INSTANTIATE_TEST_SUITE_P(Rows, BadDxf,
    testing::Values(BadFileRow { "empty", "empty", "File is empty." },
        BadFileRow { "malformed", "malformed", "Cannot import DXF file \"%1\"." },
        BadFileRow { "missing", "missing", "Cannot import DXF file \"%1\"." }),
    [](const testing::TestParamInfo<BadFileRow>& row) { return std::string(row.param.name); });

// ---- OK

struct OkRow {
    const char* name;
    const char* patternName;
    bool withShape;
    bool repeats;
    // Null and "" differ: null leaves the 40.0 that the dialog filled in, while "" erases the
    // field and leaves it empty.
    const char* xText; // typed into the X field; null types nothing
    const char* message; // null: accepted
};

class OkChecks : public PatternEditor, public testing::WithParamInterface<OkRow> { };

TEST_P(OkChecks, RefuseWhatIsMissingInOrder)
{
    const OkRow& row = GetParam();
    // Without a shape the pattern is a default one, so the name set next is all that it holds.
    Pattern p = row.withShape ? rectanglePattern(40, 20, { 40, 20 }) : Pattern();
    p.name = row.patternName;
    EditPatternDialog dialog(p);
    child<QCheckBox>(dialog, "isRepeatingCheckBox")->setChecked(row.repeats);
    if (row.xText != nullptr) {
        // Typed as the user types: erased, then the new text.
        xEdit(dialog)->selectAll();
        QTest::keyClick(xEdit(dialog), Qt::Key_Backspace);
        QTest::keyClicks(xEdit(dialog), QString::fromUtf8(row.xText));
    }
    QStringList texts;
    // An answer is set up only where a refusal is expected, as accepted rows show no message.
    if (row.message != nullptr)
        DrawFrameTest::answerMessage(&texts);
    dialog.on_okButton_clicked();
    if (row.message == nullptr) {
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // One accepted row passes " Mosaic " in, so this also checks that the blanks around the
        // name are cut off.
        EXPECT_EQ(dialog.pattern().name, "Mosaic");
        // With the box unchecked the result is single, (0, 0), although the pattern came in with
        // offsets (40, 20).
        expectPoint(dialog.pattern().shape.repeatOffset, row.repeats ? Tqn::Point2D { 40, 20 } : Tqn::Point2D { 0, 0 });
    }
    else {
        EXPECT_EQ(texts, QStringList { QString::fromUtf8(row.message) });
        EXPECT_NE(dialog.result(), QDialog::Accepted);
    }
}

// Each refused row breaks one condition and meets the others. The offset 0.001 is above zero but
// still refused, so the bound itself does not count as large enough.
INSTANTIATE_TEST_SUITE_P(Rows, OkChecks,
    testing::Values(OkRow { "blank_name", "   ", true, true, nullptr, "Enter a name." },
        OkRow { "no_shape", "Mosaic", false, true, nullptr, "Define the pattern shape." },
        OkRow { "offset_at_the_bound", "Mosaic", true, true, "0.001", "Repeat offset must be larger than 0." },
        OkRow { "empty_offset", "Mosaic", true, true, "", "Repeat offset must be larger than 0." },
        OkRow { "unchecked_offsets_are_not_checked", " Mosaic ", true, false, "0", nullptr },
        OkRow { "repeating", "Mosaic", true, true, nullptr, nullptr }),
    [](const testing::TestParamInfo<OkRow>& row) { return std::string(row.param.name); });

// ---- stored through the browser

TEST_F(PatternEditor, AnAddedPatternIsStoredAsTheEditorLeftIt)
{
    const std::filesystem::path file = dxf("shape");
    const std::filesystem::path library = dir.path() / "patterns.db";
    // Declared before the browser, which is given a reference to it, so that it is destroyed after
    // the browser.
    std::unique_ptr<DrawingModule::PatternDatabase> db
        = DrawingModule::PatternDatabase::open(PatternTest::qpath(library));
    DrawingModule::BrowsePatternDialog browser(
        *db, DrawingModule::BrowsePatternDialog::Mode::Manage, QStringLiteral("Edit Patterns"));
    browser.setPatternEditor(DrawingModule::makePatternEditor());

    QString editorTitle;
    // Registered before the button's slot is called, because that slot returns only when the modal
    // editor has closed; the steps in here run while it is open.
    DrawFrameTest::whenModal<EditPatternDialog>([&](EditPatternDialog* editor) {
        editorTitle = editor->windowTitle();
        child<QLineEdit>(*editor, "nameEdit")->setText(QStringLiteral(" Herringbone "));
        EXPECT_TRUE(editor->loadShapeFile(PatternTest::qpath(file)));
        // A new pattern starts single: the user makes it repeat.
        child<QCheckBox>(*editor, "isRepeatingCheckBox")->setChecked(true);
        // Accepts the editor, which ends its modal loop and lets the browser store the pattern.
        QTest::mouseClick(child<QPushButton>(*editor, "okButton"), Qt::LeftButton);
    });
    browser.on_addPatternButton_clicked();
    // Still empty if the editor never opened, since the steps above would then not have run.
    EXPECT_FALSE(editorTitle.isEmpty());

    // Read with the sqlite3 tool and not through PatternDatabase, so a mistake shared by its
    // writing and reading cannot hide. The exact match also shows that the table holds a single
    // row, its name without the blanks typed around it.
    EXPECT_EQ(PatternTest::sqlite3(library, "SELECT _1 || ':' || _51 FROM patterns"), "Herringbone:1");
    const std::string id = PatternTest::sqlite3(library, "SELECT id FROM patterns");
    // Loaded again through the database class, to check that the three curves, the centred box and
    // the offsets survive storing.
    const auto loaded = DrawingModule::PatternDatabase::load(*db, std::stoi(id));
    ASSERT_TRUE(loaded.ok()) << loaded.error.toStdString();
    EXPECT_EQ(loaded.value.shape.curves.size(), 3u);
    expectBox(loaded.value.shape.boundingBox, -50, -25, 50, 25);
    expectPoint(loaded.value.shape.repeatOffset, Tqn::Point2D { 100, 50 });
}

// ---- "Edit patterns"

TEST_F(PatternEditor, AnUnreadableLibraryIsReportedOverTheCaller)
{
    const std::filesystem::path library = dir.path() / "patterns.db";
    // A run of the letter x lacks the header that an SQLite file starts with, so the file exists
    // but is not a database.
    const std::string junk(4096, 'x');
    TqnTest::writeFileBytes(library, junk.data(), junk.size());
    QWidget owner;
    owner.setWindowTitle(QStringLiteral("Draw"));
    QStringList texts;
    // Must come before the call below, which waits in the message box until it is answered.
    DrawFrameTest::answerMessage(&texts);
    DrawingModule::runPatternLibraryManager(&owner, PatternTest::qpath(library));
    EXPECT_EQ(texts, QStringList { QStringLiteral("Cannot open patterns database.") });
}

TEST_F(PatternEditor, EditPatternsInTheFrameOpensTheBrowserToManageTheLibrary)
{
    // Declared before the frame, so it is still there while the frame is being destroyed.
    DrawFrameTest::ExplorerRoot explorer;
    DrawingModule::DrawingFrame frame(nullptr, DrawingModule::DrawingFrame::EditMeasurement());
    frame.resize(1200, 800);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    frame.activate();
    // Asserted before the action is looked up, since the steps below need the frame's widgets.
    ASSERT_TRUE(frame.isBuilt());
    QAction* action = frame.drawingWidget()->action("actionEditPatterns");
    ASSERT_NE(action, nullptr);
    QToolButton* button = nullptr;
    // The button is found by the action it carries, so clicking it tests the way from the tool
    // button through the action to the browser.
    for (QToolButton* b : frame.findChildren<QToolButton*>()) {
        if (b->defaultAction() == action)
            button = b;
    }
    ASSERT_NE(button, nullptr);

    QString title;
    // No real mode is meant by -1; it stays, as does the empty title, if the browser never opens,
    // and the checks at the end then fail.
    int mode = -1;
    DrawFrameTest::whenModal<DrawingModule::BrowsePatternDialog>([&](DrawingModule::BrowsePatternDialog* browser) {
        title = browser->windowTitle();
        mode = static_cast<int>(browser->mode());
        // Closes the browser without changing anything; until then click() below does not return.
        browser->reject();
    });
    button->click();
    EXPECT_EQ(title, QStringLiteral("Edit Patterns"));
    EXPECT_EQ(mode, static_cast<int>(DrawingModule::BrowsePatternDialog::Mode::Manage));
}

} // namespace edit_pattern_dialog_test
} // namespace
