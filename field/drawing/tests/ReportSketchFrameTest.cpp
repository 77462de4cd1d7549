/*
 * These tests drive one sketch screen, `ReportSketchFrame`, through its table, toolbar and slots,
 * and check what it does to the sketches of a measurement model. The fixture builds a model with
 * sketches A, B and C, binds a stand-alone toolbar to the frame and puts hooks in place of the
 * name prompt. A test then clicks a button or calls a slot, and reads the result back from the
 * model, the widgets and the frame's undo history. Selection and history depend on the order of
 * calls, so each test sets the selected row before it acts. The material tests also go through
 * `QSettings`, which outlives a single test.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtCore/QSettings>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTableWidget>

#include "base/text/DisplayState.h"
#include "base/text/HostSettings.h"
#include "drawing/ApplyToSketchDialog.h"
#include "drawing/DimPopupMenu.h"
#include "drawing/ReportSketchFrame.h"
#include "drawing/SketchWidget.h"
#include "drawing/TextPopupMenu.h"
#include "kit/PopupMenu.h"
#include "library/FieldKeys.h"
#include "measurement/MsrDataModel.h"
#include "sketch/Profile.h"
#include "testsupport/ModalAnswer.h"

namespace {
namespace report_sketch_frame_test {

using namespace FieldDrawing;

using Element = Tqn::SketchList::Element;

// The main window's sketch toolbar, reduced to the buttons the screen looks up by name.
struct Toolbar {
    // Parent and owner of the buttons made below; the raw pointers next to it only refer to them
    // and must not be deleted.
    QWidget owner;
    QPushButton* pan = nullptr;
    QPushButton* select = nullptr;
    QPushButton* draw = nullptr;
    QPushButton* del = nullptr;
    QPushButton* undo = nullptr;
    QPushButton* redo = nullptr;

    // The object names are what matters here: the frame is given only `owner`, so a button under
    // another name would not be found. Only the buttons that a test presses or checks are also
    // kept as members.
    Toolbar()
    {
        const auto make = [this](const char* name) {
            auto* b = new QPushButton(&owner);
            b->setObjectName(QLatin1String(name));
            b->setCheckable(true);
            return b;
        };
        pan = make("sketchViewPanButton");
        make("sketchViewZoomButton");
        // Made without `make` because it is not checkable: fit, undo and redo act once per click,
        // while the tools stay pressed.
        auto* fit = new QPushButton(&owner);
        fit->setObjectName(QStringLiteral("sketchViewZoomFitButton"));
        select = make("sketchViewSelectButton");
        draw = make("sktDrawButton");
        del = make("sktDeleteButton");
        undo = new QPushButton(&owner);
        undo->setObjectName(QStringLiteral("sketchUndoButton"));
        redo = new QPushButton(&owner);
        redo->setObjectName(QStringLiteral("sketchRedoButton"));
        // These two need the popup button class instead of a plain `QPushButton`.
        for (const char* name : { "sketchDimButton", "sketchTextButton" }) {
            auto* popup = new Kit::PopupButton(&owner);
            popup->setObjectName(QLatin1String(name));
        }
    }
};

// Makes a sketch with a single stroke from (x, 0) to (x + 50, 40) and no material. Each call
// returns a new object, so tests can tell sketches apart by pointer.
Tqn::SketchPtr strokeSketch(double x)
{
    auto s = std::make_shared<Tqn::Sketch>();
    s->drawings.push_back(std::make_shared<Tqn::Drawing>(Tqn::Drawing { { x, 0 }, { x + 50, 40 } }));
    return s;
}

// Ids made here share the same library bytes and differ only in the item, so two of them are equal
// exactly when their items are.
Tqn::LibraryId libraryId(int32_t item)
{
    Tqn::LibraryId id;
    id.library.fill(7);
    id.item = item;
    return id;
}

class ReportSketchFrameTest : public ::testing::Test {
protected:
    // The toolbar and the rename hooks are in place before the model is attached, so the frame
    // starts with everything a test relies on.
    void SetUp() override
    {
        Tqn::setHostDimensionColor(Tqn::kDefaultDimensionColor);
        Tqn::setDimensionFont(Tqn::FontSpec { QStringLiteral("DejaVu Sans"), 10, 700, false });
        model = std::make_unique<TqnSD::MsrDataModel>(u"SN-1", 1700000000, false);
        // The letter gives the stroke's x: A starts at 0, B at 10 and C at 20.
        for (const char* name : { "A", "B", "C" })
            model->archiveSketches().add(strokeSketch(10.0 * static_cast<double>(*name - 'A')), name);
        frame.resize(900, 600);
        frame.bindToolButtons(&toolbar.owner);
        // Stands in for the name prompt. It notes the text offered, then hands out the queued
        // answers in order; an empty queue gives `nullopt`, which counts as cancelling. A test
        // that queues nothing can therefore press a selected name without renaming it.
        frame.m_renameEntry = [this](const QString& offered) -> std::optional<QString> {
            offers.push_back(offered);
            if (answers.empty())
                return std::nullopt;
            QString a = answers.front();
            answers.erase(answers.begin());
            return a;
        };
        frame.m_renameRefused = [this] { ++refusals; };
        frame.attachMeasurement(model.get());
        // Building the list above must not count as a change, so that a later `isChanged()` speaks
        // for the test's own action.
        model->setChanged(false);
    }

    // Reads the names from the model, not from the table, so that the two can be checked
    // separately.
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const Element& e : model->archiveSketches().elements)
            out.push_back(e.name);
        return out;
    }
    // Turns the frame's row into the model's name at that index. No selection is row -1 and gives
    // an empty string, which keeps the index cast from seeing a negative number.
    std::string selectedName() const
    {
        const int row = frame.selectedRow();
        return row < 0 ? std::string() : model->archiveSketches().elements[static_cast<size_t>(row)].name;
    }
    // Column 4 holds the row's delete button as a cell widget. The assertion leaves only this
    // helper, so the calling test goes on after a failure.
    void clickDelete(int row)
    {
        auto* button = qobject_cast<QPushButton*>(frame.form().sketchTableWidget->cellWidget(row, 4));
        ASSERT_NE(button, nullptr);
        button->click();
    }
    // Calls the slot directly. Pressing a row that is not selected selects it; pressing the
    // selected row asks for a new name. The same call can thus do either, depending on what came
    // before.
    void pressName(int row) { frame.on_sketchTableWidget_cellPressed(row, 0); }

    Toolbar toolbar;
    std::unique_ptr<TqnSD::MsrDataModel> model;
    // Declared after the toolbar and the model, so it is destroyed before both and never outlives
    // what it was bound to.
    ReportSketchFrame frame;
    std::vector<QString> answers;
    std::vector<QString> offers;
    int refusals = 0;
};

TEST_F(ReportSketchFrameTest, AttachingSelectsTheFirstSketchAndFillsTheTable)
{
    EXPECT_EQ(frame.selectedRow(), 0);
    EXPECT_EQ(frame.form().sketchTableWidget->rowCount(), 3);
    EXPECT_EQ(frame.form().sketchTableWidget->item(2, 0)->text(), QStringLiteral("C"));
    EXPECT_TRUE(frame.form().sketchPromptLabel->text().contains(QStringLiteral("(no material)")));
    EXPECT_FALSE(toolbar.undo->isEnabled());
    EXPECT_FALSE(toolbar.redo->isEnabled());
    EXPECT_FALSE(toolbar.select->isEnabled()) << "no features to select";
    EXPECT_TRUE(toolbar.del->isEnabled()) << "a stroke to delete";
}

// Deleted row, selected row before -> selected name after; then undo.
struct DeletionCase {
    // The rows of the table below give the selected row first and the deleted row second.
    int selected;
    int deleted;
    std::string selectedAfter;
    std::string selectedAfterUndo;
};

// The selection follows the sketch rather than the row. With B selected at row 1 and deleted, C
// moves up to row 1 and is selected; undo puts B back at row 1, and C stays selected at row 2.
TEST_F(ReportSketchFrameTest, DeletionRowsHandTheSelectionOnAndUndoKeepsTheSameSketch)
{
    const DeletionCase cases[] = {
        { 1, 1, "C", "C" }, // the sketch that moves into the row
        { 2, 2, "B", "B" }, // the new last one
        { 2, 0, "C", "C" }, // a deletion above keeps the same sketch
        { 0, 2, "A", "A" },
    };
    for (const DeletionCase& c : cases) {
        SCOPED_TRACE(c.deleted);
        // The frame is detached while the list is emptied and refilled, and attached again
        // afterwards, so its table and selection are built from the new list.
        frame.attachMeasurement(nullptr);
        model->archiveSketches().elements.clear();
        for (const char* name : { "A", "B", "C" })
            model->archiveSketches().add(strokeSketch(0), name);
        frame.attachMeasurement(model.get());
        // Attaching selects row 0, so the case that selects row 0 presses a row already selected.
        // That asks for a name, and the empty answer queue cancels it without a change.
        pressName(c.selected);
        ASSERT_EQ(frame.selectedRow(), c.selected);
        clickDelete(c.deleted);
        EXPECT_EQ(names().size(), 2u);
        EXPECT_EQ(frame.form().sketchTableWidget->rowCount(), 2);
        EXPECT_EQ(selectedName(), c.selectedAfter);
        EXPECT_TRUE(model->isChanged());
        toolbar.undo->click();
        EXPECT_EQ(names(), (std::vector<std::string> { "A", "B", "C" }));
        EXPECT_EQ(selectedName(), c.selectedAfterUndo);
    }
}

// Undo and redo keep the view the templater set for the sketch the editor shows (its own edits,
// its rename); another sketch that a step puts at the row shown is fitted to the view.
TEST_F(ReportSketchFrameTest, UndoAndRedoKeepTheViewOnlyForTheSketchShown)
{
    SketchWidget& editor = *frame.form().sketchWidget;
    const Tqn::Transformation2D panned = Tqn::Transformation2D::translation({ 37.0, -11.0 });
    // Compares the diagonal and the two offset terms, with a small tolerance for rounding; m01 and
    // m10 are left out.
    const auto same = [](const Tqn::Transformation2D& a, const Tqn::Transformation2D& b) {
        return std::abs(a.m00 - b.m00) < 1e-9 && std::abs(a.m02 - b.m02) < 1e-9 && std::abs(a.m11 - b.m11) < 1e-9
            && std::abs(a.m12 - b.m12) < 1e-9;
    };
    // A stroke drawn on A, undone and redone.
    ASSERT_EQ(selectedName(), "A");
    // A copy, so the added stroke reaches the model only through the signal below.
    Tqn::Sketch drawn = editor.sketch();
    drawn.drawings.push_back(std::make_shared<Tqn::Drawing>(Tqn::Drawing { { 5, 5 }, { 25, 30 } }));
    emit editor.sketchChanged(drawn);
    // Set after the change and before the undo: if a step fitted the sketch again, this pan would
    // be lost and the comparison would show it.
    editor.setViewTransform(panned);
    toolbar.undo->click();
    EXPECT_TRUE(same(editor.viewTransform(), panned)) << "undo of the sketch's own edit";
    toolbar.redo->click();
    EXPECT_TRUE(same(editor.viewTransform(), panned)) << "redo of the sketch's own edit";
    // A renamed, the rename undone and redone.
    answers = { QStringLiteral("Top") };
    // Row 0 is already selected, so this press renames A with the queued answer.
    pressName(0);
    ASSERT_EQ(names()[0], "Top");
    toolbar.undo->click();
    ASSERT_EQ(names()[0], "A");
    EXPECT_TRUE(same(editor.viewTransform(), panned)) << "undo of its rename";
    toolbar.redo->click();
    ASSERT_EQ(names()[0], "Top");
    EXPECT_TRUE(same(editor.viewTransform(), panned)) << "redo of its rename";
    // Top deleted: B moves up into its row and is shown. Undone, Top comes back at the row and B
    // stays shown below it; Top chosen and panned, the redo of the deletion shows B at that row.
    clickDelete(0);
    ASSERT_EQ(selectedName(), "B");
    toolbar.undo->click();
    ASSERT_EQ(selectedName(), "B");
    // B is selected at row 1 by now, so this press selects Top and does not ask for a name.
    pressName(0);
    ASSERT_EQ(selectedName(), "Top");
    editor.setViewTransform(panned);
    toolbar.redo->click();
    // The selected row is 0 before and after the redo, though the sketch there went from Top to B.
    // Comparing row numbers alone could not tell that the view has to be fitted again.
    ASSERT_EQ(frame.selectedRow(), 0);
    ASSERT_EQ(selectedName(), "B");
    EXPECT_FALSE(same(editor.viewTransform(), panned)) << "another sketch at the row shown is fitted";
}

TEST_F(ReportSketchFrameTest, DeletingTheOnlySketchLeavesNothingSelectedAndTheNoSketchesPrompt)
{
    // Deleting from the bottom up keeps the remaining row numbers valid for the next call.
    clickDelete(2);
    clickDelete(1);
    clickDelete(0);
    EXPECT_EQ(frame.selectedRow(), -1);
    EXPECT_EQ(
        frame.form().sketchPromptLabel->text(), QStringLiteral("No sketches, you can create them in the Edit screen."));
    EXPECT_FALSE(frame.form().removeAllSketchesButton->isEnabled());
    // `isHidden()` is used because the frame is never shown here: `isVisible()` would be false for
    // any child, hidden or not.
    EXPECT_TRUE(frame.form().changeMaterialButton->isHidden());
    // A tool pressed without a sketch springs back.
    toolbar.pan->click();
    EXPECT_FALSE(toolbar.pan->isChecked());
}

TEST_F(ReportSketchFrameTest, RemoveAllOnAnEmptyListStillRecordsAStep)
{
    frame.form().removeAllSketchesButton->click();
    EXPECT_TRUE(names().empty());
    EXPECT_FALSE(frame.form().removeAllSketchesButton->isEnabled());
    // The button is off on an empty list; the slot itself still records.
    frame.on_removeAllSketchesButton_clicked();
    // The first step holds the three sketches, the second the empty list. So the first undo leads
    // from empty to empty, and only the second brings the three names back.
    EXPECT_EQ(frame.history().size(), 2u);
    toolbar.undo->click();
    EXPECT_TRUE(names().empty());
    toolbar.undo->click();
    EXPECT_EQ(names().size(), 3u);
}

// A step stores the state before its change, so after one change there is nothing yet that redo
// could return to. The first undo therefore appends the present state: the history grows from 1 to
// 2 entries, the position becomes 0, and redo moves to the appended entry.
TEST_F(ReportSketchFrameTest, UndoAfterAChangeRecordsThePresentStateSoRedoReturnsToIt)
{
    pressName(1);
    // An editor change: the element's sketch is made private, the history's copy stays.
    const Tqn::SketchPtr before = model->archiveSketches().elements[1].sketch;
    // The copy has its own list of drawings, so adding a point stroke here leaves `before` with
    // one drawing.
    Tqn::Sketch edited = *before;
    edited.drawings.push_back(std::make_shared<Tqn::Drawing>(Tqn::Drawing { { 1, 1 } }));
    frame.onSketchChanged(edited);
    ASSERT_EQ(frame.history().size(), 1u);
    EXPECT_EQ(frame.history()[0].snapshot[1].sketch, before) << "the step shares the old sketch";
    EXPECT_NE(model->archiveSketches().elements[1].sketch, before) << "made private before it changed";
    EXPECT_EQ(before->drawings.size(), 1u);
    EXPECT_EQ(model->archiveSketches().elements[1].sketch->drawings.size(), 2u);
    EXPECT_TRUE(toolbar.undo->isEnabled());
    EXPECT_FALSE(toolbar.redo->isEnabled());

    // Moves the selection from B to C, so that the undo has to bring B back for the check below to
    // pass.
    pressName(2);
    model->setChanged(false); // saved in between
    toolbar.undo->click();
    EXPECT_FALSE(model->isChanged()) << "undo by itself marks nothing";
    EXPECT_EQ(frame.history().size(), 2u) << "the present state was recorded first";
    EXPECT_EQ(frame.historyPosition(), 0);
    EXPECT_EQ(model->archiveSketches().elements[1].sketch->drawings.size(), 1u);
    EXPECT_EQ(selectedName(), "B") << "an editor change reselects the sketch selected then";
    EXPECT_TRUE(toolbar.redo->isEnabled());

    toolbar.redo->click();
    EXPECT_EQ(model->archiveSketches().elements[1].sketch->drawings.size(), 2u);
    EXPECT_FALSE(toolbar.redo->isEnabled());

    // Leaves a step to redo, which the next change must then discard.
    toolbar.undo->click();
    EXPECT_TRUE(toolbar.redo->isEnabled());
    // A new change drops the redo tail.
    auto* exportBox = qobject_cast<QCheckBox*>(frame.form().sketchTableWidget->cellWidget(0, 1));
    ASSERT_NE(exportBox, nullptr);
    exportBox->click();
    EXPECT_EQ(model->archiveSketches().elements[0].flags & Element::Export, Element::Export);
    EXPECT_FALSE(toolbar.redo->isEnabled());
    EXPECT_EQ(selectedName(), "B") << "a check box never selects";
}

TEST_F(ReportSketchFrameTest, RenameRulesRefuseTakenNamesAndIgnoreEmptyOrUnchangedOnes)
{
    pressName(1); // selects
    EXPECT_TRUE(offers.empty());
    // "A" is taken by row 0, so it is refused and the prompt opens again; "a" differs in case and
    // is accepted. That makes two offers, one refusal and a single history step.
    answers = { QStringLiteral("A"), QStringLiteral("a") };
    pressName(1); // renames
    EXPECT_EQ(refusals, 1);
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_EQ(offers[1], QStringLiteral("A")) << "the prompt comes back with the refused text";
    EXPECT_EQ(names(), (std::vector<std::string> { "A", "a", "C" })) << "case-sensitive";
    EXPECT_EQ(frame.form().sketchPromptLabel->textFormat(), Qt::PlainText) << "a name is never markup";
    EXPECT_EQ(frame.form().sketchTableWidget->item(1, 0)->text(), QStringLiteral("a"));
    EXPECT_EQ(frame.history().size(), 1u);

    for (const QString& ignored : { QString(), QStringLiteral("a") }) {
        answers = { ignored };
        pressName(1);
    }
    // With the queue empty the hook returns `nullopt`, the cancelled prompt.
    answers.clear();
    pressName(1); // cancelled
    EXPECT_EQ(frame.history().size(), 1u) << "no step for an empty, unchanged or cancelled name";
    EXPECT_EQ(names()[1], "a");
}

// A has no material, B one with another id, and C one that already has the chosen id. Applying to
// all must hand C's object to A and B instead of loading a second one with the same id.
TEST_F(ReportSketchFrameTest, ApplyToAllSharesOneMaterialObjectAndKeepsMatchingOnes)
{
    const Tqn::LibraryId chosen = libraryId(5);
    auto own = std::make_shared<Tqn::Material>();
    own->id = chosen;
    own->name = "Granite (own)";
    model->archiveSketches().elements[2].sketch->material = own;
    auto other = std::make_shared<Tqn::Material>();
    other->id = libraryId(9);
    model->archiveSketches().elements[1].sketch->material = other;
    // Keeps hold of B's sketch from before the change, to show that B was given a new sketch and
    // the old one was not written to.
    const Tqn::SketchPtr oldB = model->archiveSketches().elements[1].sketch;

    int loads = 0;
    frame.m_materialChoice = [&] { return chosen; };
    frame.m_materialLoader = [&](const Tqn::LibraryId&) {
        ++loads;
        return std::make_shared<Tqn::Material>();
    };
    // A value the frame would not pass, so that the 0 expected below proves the hook was called.
    int offered = -1;
    // The hook receives the choice stored last. It answers true for all sketches, false for the
    // current one, and `nullopt` for cancel.
    frame.m_applyChoice = [&](int last) -> std::optional<bool> {
        offered = last;
        return true;
    };
    frame.form().changeMaterialButton->click();
    EXPECT_EQ(offered, 0);
    EXPECT_EQ(loads, 0) << "a sketch with the chosen id lends its material";
    const auto& e = model->archiveSketches().elements;
    // These compare pointers: the three sketches must share one object, not hold equal copies.
    EXPECT_EQ(e[0].sketch->material, own);
    EXPECT_EQ(e[1].sketch->material, own);
    EXPECT_EQ(e[2].sketch->material, own);
    EXPECT_EQ(oldB->material, other) << "the history's sketch keeps its material";
    EXPECT_EQ(QSettings().value(QLatin1String(Field::Keys::kApplySketchOption)).toInt(), 1);
    EXPECT_TRUE(frame.form().sketchPromptLabel->text().contains(QStringLiteral("Granite (own)")));

    // A cancelled choice (the zero id of a malformed answer included) changes nothing.
    frame.m_materialChoice = [] { return Tqn::LibraryId {}; };
    frame.form().changeMaterialButton->click();
    // The one step is from the first, confirmed change; the cancelled one added none.
    EXPECT_EQ(frame.history().size(), 1u);
    // The setting would otherwise stay behind, and the next run of this test would be offered 1
    // instead of 0.
    QSettings().remove(QLatin1String(Field::Keys::kApplySketchOption));
}

TEST_F(ReportSketchFrameTest, ApplyToCurrentLoadsFromTheLibraryWhenNoSketchHasTheMaterial)
{
    frame.m_materialChoice = [] { return libraryId(3); };
    frame.m_materialLoader = [](const Tqn::LibraryId& id) {
        auto m = std::make_shared<Tqn::Material>();
        m->id = id;
        m->name = "Marble";
        return m;
    };
    frame.m_applyChoice = [](int) -> std::optional<bool> { return false; };
    // Makes B the current sketch, the only one that a "current" answer may reach.
    pressName(1);
    frame.form().changeMaterialButton->click();
    // Refers to the model's own list, so it also shows the state after the undo further down.
    const auto& e = model->archiveSketches().elements;
    ASSERT_TRUE(e[1].sketch->material);
    EXPECT_EQ(e[1].sketch->material->name, "Marble");
    EXPECT_FALSE(e[0].sketch->material);
    EXPECT_FALSE(e[2].sketch->material);
    frame.m_applyChoice = [](int) -> std::optional<bool> { return std::nullopt; };
    frame.form().changeMaterialButton->click();
    EXPECT_EQ(frame.history().size(), 1u) << "a cancelled apply dialog records nothing";
    toolbar.undo->click();
    EXPECT_FALSE(e[1].sketch->material);
    EXPECT_EQ(selectedName(), "B");
}

// `stored` is in the settings before the dialog opens, `current` and `all` are the buttons it
// should then check, and `storedAfter` is what confirming leaves. `name` becomes part of the
// test's name, so it has to be unique and free of spaces.
struct StoredApplyRow {
    const char* name;
    int stored;
    bool current;
    bool all;
    int storedAfter;
};

// Adds a parameter to the fixture, so these cases start from the same three sketches.
// `m_applyChoice` is left unset, which lets the real dialog open.
class StoredApplyChoice : public ReportSketchFrameTest, public testing::WithParamInterface<StoredApplyRow> { };

// The real dialog, confirmed as it opens: the stored choice decides what it checks and so what
// the material change reaches; the choice confirmed is stored.
TEST_P(StoredApplyChoice, OpensTheDialogOnItAndStoresWhatWasConfirmed)
{
    QSettings().setValue(QLatin1String(Field::Keys::kApplySketchOption), GetParam().stored);
    frame.m_materialChoice = [] { return libraryId(3); };
    frame.m_materialLoader = [](const Tqn::LibraryId& id) {
        auto m = std::make_shared<Tqn::Material>();
        m->id = id;
        return m;
    };
    pressName(1);
    bool current = false;
    bool all = false;
    // Must be arranged before the click below, since the dialog is answered while that click is
    // still running. The button states are copied out because they are compared only after the
    // dialog has closed.
    TqnTest::whenModal<FieldDrawing::ApplyToSketchDialog>([&](FieldDrawing::ApplyToSketchDialog* dialog) {
        current = dialog->m_currentRadioButton->isChecked();
        all = dialog->m_allRadioButton->isChecked();
        dialog->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    });
    frame.form().changeMaterialButton->click();
    EXPECT_EQ(current, GetParam().current);
    EXPECT_EQ(all, GetParam().all);
    const auto& e = model->archiveSketches().elements;
    // B is the current sketch and gets the material in every row; A gets it only when "all" was
    // checked.
    EXPECT_TRUE(e[1].sketch->material);
    EXPECT_EQ(bool(e[0].sketch->material), GetParam().all);
    EXPECT_EQ(QSettings().value(QLatin1String(Field::Keys::kApplySketchOption)).toInt(), GetParam().storedAfter);
    QSettings().remove(QLatin1String(Field::Keys::kApplySketchOption));
}

// The stored 7 matches neither button. Confirming then changes B alone and stores 0, the same
// result as for "Current".
INSTANTIATE_TEST_SUITE_P(Stored, StoredApplyChoice,
    testing::Values(StoredApplyRow { "Current", 0, true, false, 0 }, StoredApplyRow { "All", 1, false, true, 1 },
        // Neither button checked: confirming keeps the change to the current sketch.
        StoredApplyRow { "Neither", 7, false, false, 0 }),
    [](const testing::TestParamInfo<StoredApplyRow>& row) { return std::string(row.param.name); });

TEST_F(ReportSketchFrameTest, ExplodedViewTabArrangesAndADragStepMarksTheSketchPlacedByHand)
{
    frame.form().tabWidget->setCurrentIndex(ReportSketchFrame::kExplodedViewTab);
    EXPECT_EQ(frame.form().explodedViewPromptLabel->text(), QStringLiteral("No sketches selected for exploded view."));
    EXPECT_FALSE(toolbar.pan->isEnabled());
    // Called for row 1 as at the start of a drag. It records a step and sets bit 0x80 in B's
    // flags; the undo below clears the bit again and leaves the exploded view tab open.
    frame.onExplodedView_createUndo(1);
    EXPECT_EQ(model->archiveSketches().elements[1].flags & 0x80u, 0x80u);
    frame.onExplodedView_sketchSelected(1);
    EXPECT_EQ(frame.form().explodedViewPromptLabel->text(), QStringLiteral("Selected sketch: B"));
    toolbar.undo->click();
    EXPECT_EQ(model->archiveSketches().elements[1].flags & 0x80u, 0u);
    EXPECT_EQ(frame.form().tabWidget->currentIndex(), ReportSketchFrame::kExplodedViewTab);
    frame.form().tabWidget->setCurrentIndex(ReportSketchFrame::kSketchesTab);
    EXPECT_TRUE(toolbar.pan->isEnabled());
}

TEST_F(ReportSketchFrameTest, TextControlsShowTheAlignmentIcon)
{
    // Both the edge and the centre flag are given for each direction, and the edge wins: the icon
    // is bottom right, not centred. With no flags at all it is top left.
    frame.on_sketchWidget_showTextControls(Qt::AlignBottom | Qt::AlignVCenter | Qt::AlignRight | Qt::AlignHCenter);
    EXPECT_EQ(frame.form().toolbarStackedWidget->currentIndex(), ReportSketchFrame::kEditFeaturePage);
    EXPECT_EQ(frame.form().alignTextButton->property("alignmentIcon").toString(),
        QStringLiteral(":/images/TextAlignBottomRight.png"));
    frame.on_sketchWidget_showTextControls(0);
    EXPECT_EQ(frame.form().alignTextButton->property("alignmentIcon").toString(),
        QStringLiteral(":/images/TextAlignTopLeft.png"));
    frame.setPrompt();
    EXPECT_EQ(frame.form().toolbarStackedWidget->currentIndex(), ReportSketchFrame::kPromptPage);
}

TEST_F(ReportSketchFrameTest, ADrawToolStartsFromItsButtonAndAPopupItemUnchecksTheOthers)
{
    toolbar.draw->click();
    EXPECT_TRUE(toolbar.draw->isChecked());
    QPushButton* hor = frame.dimPopupMenu()->form().horButton;
    // The test makes the popup's button checkable itself, because `isChecked()` could not become
    // true otherwise.
    hor->setCheckable(true);
    hor->click();
    EXPECT_TRUE(hor->isChecked());
    // The draw button and the popup's button sit in different widgets, so it is the frame that has
    // to uncheck the one when the other is pressed.
    EXPECT_FALSE(toolbar.draw->isChecked());
}

} // namespace report_sketch_frame_test
} // namespace
