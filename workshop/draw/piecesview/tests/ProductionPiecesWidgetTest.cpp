// The production pieces pane on its own history: modes and settings, the list's Use, rename,
// material and removal as undo steps, the selection shown in tables, preview and areas, and
// the warnings menu.

#include <gtest/gtest.h>

#include <QtGui/QAction>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/text/ValueFormatter.h"
#include "testsupport/ModalAnswer.h"
#include "widgets/SketchPreviewWidget.h"
#include "workshop/draw/editor/SketchInfoWidget.h"
#include "workshop/draw/model/DrawingHistory.h"
#include "workshop/draw/panels/DrawingModuleSettings.h"
#include "workshop/draw/panels/MaterialInfoWidget.h"
#include "workshop/draw/pieces/ProductionPiecesTableModel.h"
#include "workshop/draw/pieces/tests/PieceDocuments.h"
#include "workshop/draw/piecesview/DrawPiecesViewKeys.h"
#include "workshop/draw/piecesview/ProductionPiecesWidget.h"

namespace {
namespace production_pieces_widget_test {

using DrawingModule::DrawingData;
using DrawingModule::ProductionPiecesTableModel;
using DrawingModule::ProductionPiecesWidget;
using Mode = DrawingModule::ProductionPiecesWidget::Mode;
using namespace PieceTestDocuments;
namespace Keys = Workshop::Keys::Draw;

// Acts on the next message box once it runs its loop; records its text and format.
struct MessageLog {
    // The two lists grow together, one entry per answered box, so the same index in both refers to
    // the same message.
    QStringList texts;
    std::vector<Qt::TextFormat> formats;
};

// Has to be called before the action that opens the box, because the box's own loop holds up the
// caller until it closes. The log is only pointed to and filled later, so it must outlive that
// action. If no box appears, it stays empty.
void answerNextMessage(MessageLog* log)
{
    TqnTest::whenModal<QMessageBox>([log](QMessageBox* box) {
        // Text and format are copied before the click, because the click ends the box.
        log->texts << box->text();
        log->formats.push_back(box->textFormat());
        box->button(QMessageBox::Ok)->click();
    });
}

// The pane's mode and column widths outlive the pane itself. Without clearing them, a test that
// leaves the pane collapsed would decide the start mode of the next one.
void clearSettings()
{
    DrawingModule::DrawingModuleSettings(QLatin1String(Keys::kProductionPiecesDialog)).remove(QString());
}

// Builds the expected label text with whichever formatter is current at the call, so the tests
// compare amounts and don't spell out units or decimals. The expectation is right only while the
// formatter from SetUp() is in force.
QString areaText(double squareMillimetres)
{
    return Tqn::formatValueText(
        Tqn::PropertyType::LargeArea, Tqn::Value::fromDecimal(squareMillimetres), true, Tqn::ValueFormatter::current());
}

// A test fills the history first, then calls build(), then acts on the pane, its form or its table
// model and reads the outcome back from the history and the widgets. The derived fixtures only add
// a parameter row.
class PanelTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The current formatter is shared by the whole process, so it is kept here and put back in
        // TearDown(). Otherwise the metric one would leak into other tests.
        saved = Tqn::ValueFormatter::current();
        Tqn::ValueFormatter metric(0, 0, "EUR");
        Tqn::ValueFormatter::setCurrent(metric);
        clearSettings();
    }
    void TearDown() override
    {
        // The pane goes first: whatever it stores up to its end is then cleared with the rest, and
        // it never runs under the restored formatter.
        panel.reset();
        clearSettings();
        Tqn::ValueFormatter::setCurrent(saved);
    }

    // The history must already hold the test's document, since reset() takes the pane's content
    // from it. The ASSERT leaves only build(), not the calling test, which then runs on but is
    // marked as failed.
    void build()
    {
        panel = std::make_unique<ProductionPiecesWidget>(&history, nullptr);
        // The width of 900 matters: it is the list width that the collapse test expects
        // lastWidth() to return.
        panel->resize(900, 600);
        panel->reset();
        panel->show();
        // Simulated clicks and cell rectangles need a window that is shown and laid out, so the
        // test waits for it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    }

    // Refers to the entry that is current at the time of the call. After a modify() or undo()
    // another entry is current, so checks fetch it anew, and tests that need the earlier state
    // keep a copy of the DrawingData.
    const DrawingData& doc() const { return history.current(); }
    // The index is not checked, so tests that remove pieces assert the number of elements before
    // they use it.
    const Tqn::SketchList::Element& piece(size_t i) const { return doc().productionPieces->elements[i]; }
    QModelIndex cell(int row, int column) const { return panel->tableModel()->index(row, column); }
    const ProductionPiecesWidget::Form& form() const { return panel->form(); }

    // Declared before the pane, which holds a pointer to it: members are destroyed in reverse
    // order, so the history outlives the pane even if TearDown() did not drop it first.
    DrawingModule::DrawingHistory history;
    std::unique_ptr<ProductionPiecesWidget> panel;
    Tqn::ValueFormatter saved;
};

// ---- modes and settings

TEST_F(PanelTest, WithoutSettingsTheListShowsAndAsksForWidthOneResizable)
{
    resetWithPieces(history, 1);
    build();
    EXPECT_EQ(panel->mode(), Mode::List);
    // The wanted width comes back as a signal, not as a return value, so the spy has to exist
    // before the request. Its arguments are the width and whether the pane may be resized.
    QSignalSpy widths(panel.get(), &ProductionPiecesWidget::requestWidth);
    panel->requestCurrentWidth();
    ASSERT_EQ(widths.size(), 1);
    EXPECT_EQ(widths[0][0].toInt(), 1);
    EXPECT_TRUE(widths[0][1].toBool());
    // The material column starts at 120 in one table and is hidden in the other, though both show
    // the same model.
    EXPECT_EQ(form().piecesTableView->horizontalHeader()->sectionSize(ProductionPiecesTableModel::materialColumn), 120);
    EXPECT_TRUE(form().piecesTableView_2->isColumnHidden(ProductionPiecesTableModel::materialColumn));
}

TEST_F(PanelTest, TheCollapsedModeAndTheWidthsAreKeptAcrossPanes)
{
    resetWithPieces(history, 1);
    build();
    // 150 differs from the default of 120, so finding it in the second pane proves that it came
    // from the settings.
    form().piecesTableView->horizontalHeader()->resizeSection(ProductionPiecesTableModel::materialColumn, 150);
    QSignalSpy widths(panel.get(), &ProductionPiecesWidget::requestWidth);
    QTest::mouseClick(form().collapseButton, Qt::LeftButton);
    EXPECT_EQ(panel->mode(), Mode::Collapsed);
    ASSERT_EQ(widths.size(), 1);
    EXPECT_EQ(widths[0][0].toInt(), 1);
    EXPECT_FALSE(widths[0][1].toBool());
    // Read while the first pane still lives, because the second one has to ask for this same width
    // when it expands.
    const int listWidth = panel->lastWidth();
    EXPECT_EQ(listWidth, 900);
    // build() creates the new pane before its assignment would destroy the old one. Without this
    // line both would exist at once, and anything the old pane stores at its end would come too
    // late for the new one to read.
    panel.reset();

    build();
    EXPECT_EQ(panel->mode(), Mode::Collapsed);
    EXPECT_EQ(form().piecesTableView->horizontalHeader()->sectionSize(ProductionPiecesTableModel::materialColumn), 150);
    QSignalSpy again(panel.get(), &ProductionPiecesWidget::requestWidth);
    panel->requestCurrentWidth();
    QTest::mouseClick(form().expandToListButton, Qt::LeftButton);
    // The first request is the collapsed one, width 1 and fixed. The second comes from the click
    // and asks for the remembered 900, resizable again.
    ASSERT_EQ(again.size(), 2);
    EXPECT_EQ(again[0][0].toInt(), 1);
    EXPECT_FALSE(again[0][1].toBool());
    EXPECT_EQ(again[1][0].toInt(), listWidth);
    EXPECT_TRUE(again[1][1].toBool());
    EXPECT_EQ(panel->mode(), Mode::List);
}

struct EditModeRow {
    const char* name;
    // Chooses the start mode and with it the button: the collapsed bar and the list each have
    // their own way into edit mode.
    bool startCollapsed;
};

class EditMode : public PanelTest, public testing::WithParamInterface<EditModeRow> { };

TEST_P(EditMode, LeavingEditModeReturnsToTheModeUsedBefore)
{
    resetWithPieces(history, 1);
    build();
    if (GetParam().startCollapsed)
        QTest::mouseClick(form().collapseButton, Qt::LeftButton);
    const Mode before = panel->mode();
    // The spies are created after the pane was possibly collapsed, so they count only what
    // entering and leaving edit mode emits.
    QSignalSpy expands(panel.get(), &ProductionPiecesWidget::expand);
    QSignalSpy collapses(panel.get(), &ProductionPiecesWidget::collapse);
    if (GetParam().startCollapsed)
        QTest::mouseClick(form().editPiecesButton, Qt::LeftButton);
    else
        QTest::mouseClick(form().editPiecesButton_2, Qt::LeftButton);
    EXPECT_EQ(panel->mode(), Mode::Edit);
    EXPECT_EQ(expands.size(), 1);
    // isHidden() tells whether the widget itself was hidden, whatever its parents do, so these
    // checks are about the mode switch and not about the window being visible.
    EXPECT_TRUE(form().collapsedToolBarWidget->isHidden());
    EXPECT_TRUE(form().listWidget->isHidden());
    QTest::mouseClick(form().closeButton, Qt::LeftButton);
    EXPECT_EQ(panel->mode(), before);
    EXPECT_EQ(collapses.size(), 1);
    EXPECT_TRUE(form().horizontalSplitter->isHidden());
    EXPECT_TRUE(form().toolBarWidget->isHidden());
}

INSTANTIATE_TEST_SUITE_P(Panel, EditMode,
    testing::Values(EditModeRow { "FromTheList", false }, EditModeRow { "FromTheCollapsedBar", true }),
    [](const testing::TestParamInfo<EditModeRow>& row) { return std::string(row.param.name); });

TEST_F(PanelTest, ADocumentWithoutPiecesRefusesEditModeWithTheMessage)
{
    resetWithPieces(history, 0);
    build();
    EXPECT_EQ(form().titleLabel->text(), QStringLiteral("Production Pieces (0)"));
    EXPECT_FALSE(form().editPiecesButton_2->isEnabled());
    // With no piece selected the two piece labels show a dash, while the totals show a formatted
    // zero.
    EXPECT_EQ(form().pieceShapeAreaLabel->text(), QStringLiteral("-"));
    EXPECT_EQ(form().pieceBoxAreaLabel->text(), QStringLiteral("-"));
    EXPECT_EQ(form().totalShapeAreaLabel->text(), areaText(0.0));
    EXPECT_EQ(form().totalBoxAreaLabel->text(), areaText(0.0));

    QSignalSpy expands(panel.get(), &ProductionPiecesWidget::expand);
    MessageLog log;
    answerNextMessage(&log);
    // The list's edit button is disabled here and a disabled button ignores clicks, so the slot is
    // called directly to reach the refusal.
    panel->on_editPiecesButton_clicked();
    EXPECT_EQ(log.texts,
        QStringList { "No production pieces.\nClick the 'Create piece' button to create production pieces." });
    EXPECT_EQ(panel->mode(), Mode::List);
    // A refusal must not ask the surroundings for more room, so no expand signal may have gone
    // out.
    EXPECT_EQ(expands.size(), 0);
}

TEST_F(PanelTest, ThePiecesIconAndTitleFollowTheCount)
{
    resetWithPieces(history, 2);
    build();
    EXPECT_EQ(form().titleLabel->text(), QStringLiteral("Production Pieces (2)"));
    EXPECT_TRUE(form().editPiecesButton_2->isEnabled());
    EXPECT_EQ(form().editPiecesButton->iconSize(), QSize(32, 64));
    EXPECT_FALSE(form().editPiecesButton->icon().isNull());
}

// ---- document changes through the list

struct UseRow {
    const char* name;
    // The whole flag word, not just the three use bits, so that a row can show what happens to the
    // others.
    uint32_t before;
    bool use;
    uint32_t after;
};

class UseSwitch : public PanelTest, public testing::WithParamInterface<UseRow> { };

// On sets the bits of value 1, 2 and 4 and off clears them, leaving higher bits alone: 2 switched
// on gives 7, and 0x87 switched off gives 0x80.
TEST_P(UseSwitch, SetsOrClearsTheThreeBitsAsOneStep)
{
    const UseRow row = GetParam();
    resetWithPieces(history, 1);
    history.modify([&row](DrawingData& d) {
        d.productionPieces.write().elements[0].flags = row.before;
        return true;
    });
    build();
    // Counted after the flags were prepared, so that preparation is not taken for the step made by
    // the tick.
    const size_t steps = history.size();
    ASSERT_TRUE(panel->tableModel()->setData(
        cell(0, ProductionPiecesTableModel::useColumn), row.use ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(piece(0).flags, row.after);
    EXPECT_EQ(history.size(), steps + 1);
    // The tick is compared with the bit of value 4: for 7 the result is 4, so the row is used, and
    // for 0x80 it is 0, so it is not.
    EXPECT_EQ(panel->tableModel()->rows()[0].used, (row.after & 4u) != 0);
}

INSTANTIATE_TEST_SUITE_P(Panel, UseSwitch,
    testing::Values(UseRow { "OnFromNothing", 0u, true, 7u }, UseRow { "OnFromPartlySet", 2u, true, 7u },
        UseRow { "OffClearsAllThree", 7u, false, 0u }, UseRow { "OffKeepsOtherBits", 0x87u, false, 0x80u },
        UseRow { "OffFromPartlySet", 4u, false, 0u }),
    [](const testing::TestParamInfo<UseRow>& row) { return std::string(row.param.name); });

struct RenameRow {
    const char* name;
    int row;
    const char* newName;
    bool accepted;
};

class Rename : public PanelTest, public testing::WithParamInterface<RenameRow> { };

// Compares the new name with the other pieces regardless of case. A refusal leaves both the name
// and the number of history steps as they were, and an accepted name adds exactly one step.
TEST_P(Rename, AnotherPiecesNameInAnyCaseIsRefused)
{
    const RenameRow row = GetParam();
    resetWithPieces(history, 0);
    createPiece(history, 0, "Island");
    createPiece(history, 0, "Back wall");
    build();
    const size_t steps = history.size();
    const std::string before = piece(static_cast<size_t>(row.row)).name;
    MessageLog log;
    if (!row.accepted)
        answerNextMessage(&log);
    // The new names are UTF-8 bytes, so they are decoded as such. The stored name is compared with
    // the same bytes afterwards, which also covers the way back from QString.
    panel->tableModel()->setData(cell(row.row, ProductionPiecesTableModel::nameColumn), QString::fromUtf8(row.newName));
    if (row.accepted) {
        EXPECT_EQ(piece(static_cast<size_t>(row.row)).name, row.newName);
        EXPECT_EQ(history.size(), steps + 1);
        EXPECT_TRUE(log.texts.isEmpty());
    }
    else {
        EXPECT_EQ(piece(static_cast<size_t>(row.row)).name, before);
        EXPECT_EQ(history.size(), steps);
        ASSERT_EQ(log.texts.size(), 1);
        EXPECT_EQ(log.texts[0], QStringLiteral("A piece with the name \"%1\" already exists.").arg(row.newName));
        // A typed name is shown as typed, never as markup.
        EXPECT_EQ(log.formats[0], Qt::PlainText);
    }
}

// Row 0 is "Island" and row 1 "Back wall". "ISLAND" on row 0 matches only the piece being renamed,
// which does not count as a duplicate, so the change of case goes through.
INSTANTIATE_TEST_SUITE_P(Panel, Rename,
    testing::Values(RenameRow { "OtherNameSameCase", 0, "Back wall", false },
        RenameRow { "OtherNameOtherCase", 0, "BACK WALL", false }, RenameRow { "OwnNameOtherCase", 0, "ISLAND", true },
        RenameRow { "NewName", 1, "Splash", true }, RenameRow { "NonAsciiName", 1, "Insel \xc3\xa4", true }),
    [](const testing::TestParamInfo<RenameRow>& row) { return std::string(row.param.name); });

TEST_F(PanelTest, AMarkupNameInARefusalIsShownAsTyped)
{
    resetWithPieces(history, 0);
    createPiece(history, 0, "<b>Top</b>");
    createPiece(history, 0, "Side");
    build();
    MessageLog log;
    answerNextMessage(&log);
    // Differs from the name of piece 0 only in case, so it is refused. The message then contains
    // tags, which a box left to detect the format itself could render as markup.
    panel->onRenamePiece(1, QStringLiteral("<B>top</B>"));
    ASSERT_EQ(log.formats.size(), 1u);
    EXPECT_EQ(log.formats[0], Qt::PlainText);
    EXPECT_EQ(piece(1).name, "Side");
}

TEST_F(PanelTest, AMaterialOfTheDocumentIsSharedAndABadIdGivesNone)
{
    resetWithPieces(history, 2);
    auto granite = std::make_shared<Tqn::Material>();
    granite->id.library.fill(9);
    granite->id.item = 12;
    granite->name = "Granite";
    // The material is known only through the sketch of drawing 0. The pane is later given nothing
    // but its id and has to find the object in the document.
    history.modify([&granite](DrawingData& d) {
        d.drawings[0].write().sketch.write().material = granite;
        return true;
    });
    build();
    // Kept only for comparison. The earlier history entry still holds this sketch, so its address
    // cannot be reused for the new one and a differing pointer really means another object.
    const Tqn::Sketch* before = piece(1).sketch.get();
    panel->onSetMaterial(1, granite->id.toByteArray());
    // Compares pointers, not contents: the piece must share the drawing's material object and not
    // hold an equal copy.
    EXPECT_EQ(piece(1).sketch->material.get(), granite.get());
    // The sketch was shared with the entry before: it got a private copy.
    EXPECT_NE(piece(1).sketch.get(), before);
    EXPECT_EQ(panel->tableModel()->rows()[1].materialName, QStringLiteral("Granite"));

    const size_t steps = history.size();
    // Bytes that form no valid id clear the material instead of leaving "Granite" in place, and
    // that still counts as one undo step.
    panel->onSetMaterial(1, QByteArray("short id"));
    EXPECT_EQ(piece(1).sketch->material, nullptr);
    EXPECT_EQ(history.size(), steps + 1);
}

TEST_F(PanelTest, TheMaterialCellsChoiceCommitsThroughTheDelegate)
{
    resetWithPieces(history, 1);
    auto marble = std::make_shared<Tqn::Material>();
    marble->id.library.fill(4);
    marble->id.item = 3;
    marble->name = "Marble";
    // The piece starts with a material so that choosing "no material" is a real change with
    // something to clear.
    history.modify([&marble](DrawingData& d) {
        d.productionPieces.write().mutableSketch(0).material = marble;
        return true;
    });
    build();
    // The list's table hides the material column, so the choice is made in the other table, and
    // edit mode is entered before its cell editor opens.
    panel->on_editPiecesButton_clicked();
    QTableView* table = form().piecesTableView;
    table->edit(cell(0, ProductionPiecesTableModel::materialColumn));
    auto* box = table->findChild<QComboBox*>();
    ASSERT_NE(box, nullptr);
    // Without a library the only choice is "no material".
    ASSERT_EQ(box->count(), 1);
    EXPECT_EQ(box->itemText(0), QStringLiteral("(no material)"));
    box->hidePopup();
    box->setCurrentIndex(0);
    // Counted after the index was set and before the signal, so the one added step can only come
    // from the choice being committed.
    const size_t steps = history.size();
    // setCurrentIndex() does not emit activated(), which Qt reserves for a choice by the user, so
    // the test emits it to stand for that choice.
    emit box->activated(0);
    // Lets queued work, such as closing the editor, run before the document is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(piece(0).sketch->material, nullptr);
    EXPECT_EQ(history.size(), steps + 1);
    EXPECT_TRUE(panel->tableModel()->rows()[0].materialName.isEmpty());
}

// The bin of a row asks first, naming the piece as typed: No leaves the document as it was, Yes
// removes the piece in one step and clears the selection.
struct BinRow {
    const char* name;
    QMessageBox::StandardButton answer;
};

class BinClick : public PanelTest, public testing::WithParamInterface<BinRow> { };

TEST_P(BinClick, AsksBeforeTheRowsPieceGoes)
{
    resetWithPieces(history, 0);
    for (const char* name : { "Left", "Right & <b>back</b>", "Island" })
        createPiece(history, 0, name);
    build();
    // Another piece than the clicked one is selected, which shows that the bin acts on its own row
    // and not on the selection.
    panel->mediator().selectOnly(2);
    const size_t steps = history.size();
    // Kept to compare addresses: after No the list must be the very same object, so not even an
    // unchanged copy was written.
    const auto* pieces = doc().productionPieces.get();
    QString asked;
    Qt::TextFormat format = Qt::AutoText;
    // Capturing local variables by reference works because the box opens and closes inside the
    // onClicked() call below.
    TqnTest::whenModal<QMessageBox>([&](QMessageBox* box) {
        asked = box->text();
        format = box->textFormat();
        box->button(GetParam().answer)->click();
    });
    panel->tableModel()->onClicked(cell(1, ProductionPiecesTableModel::removeColumn));
    EXPECT_EQ(asked, QStringLiteral("Delete the production piece \"Right & <b>back</b>\"?"));
    EXPECT_EQ(format, Qt::PlainText);
    if (GetParam().answer == QMessageBox::No) {
        EXPECT_EQ(doc().productionPieces.get(), pieces);
        EXPECT_EQ(history.size(), steps);
        EXPECT_EQ(form().titleLabel->text(), QStringLiteral("Production Pieces (3)"));
        return;
    }
    ASSERT_EQ(doc().productionPieces->elements.size(), 2u);
    EXPECT_EQ(piece(1).name, "Island");
    // This list runs parallel to the pieces, one drawing index for each. If it kept its old
    // length, later pieces would be matched with the wrong drawing.
    EXPECT_EQ(doc().productionPieceToDrawingIndex->size(), 2u);
    EXPECT_EQ(history.size(), steps + 1);
    EXPECT_EQ(panel->mediator().selectionState(), 0);
    EXPECT_EQ(form().titleLabel->text(), QStringLiteral("Production Pieces (2)"));
}

INSTANTIATE_TEST_SUITE_P(PanelTest, BinClick,
    testing::Values(
        BinRow { "NoKeepsThePiece", QMessageBox::No }, BinRow { "YesRemovesItInOneStep", QMessageBox::Yes }),
    [](const testing::TestParamInfo<BinRow>& row) { return std::string(row.param.name); });

TEST_F(PanelTest, DeleteWithNothingSelectedChangesNothing)
{
    resetWithPieces(history, 2);
    build();
    panel->mediator().clearSelection();
    const size_t steps = history.size();
    const auto* pieces = doc().productionPieces.get();
    // The key goes to the pane itself, so no particular table needs the focus.
    QTest::keyClick(panel.get(), Qt::Key_Delete);
    EXPECT_EQ(history.size(), steps);
    EXPECT_EQ(doc().productionPieces.get(), pieces);
}

TEST_F(PanelTest, DeleteRemovesTheSelectedPiecesAsOneStep)
{
    resetWithPieces(history, 0);
    for (const char* name : { "A", "B", "C", "D" })
        createPiece(history, 0, name);
    build();
    // Two pieces that are not neighbours: once B at 1 is gone, D has moved from 3 to 2. Removal
    // that went on with the old indices would miss it, while the right result leaves A and C.
    panel->mediator().selection().set(1, true);
    panel->mediator().selection().set(3, true);
    const size_t steps = history.size();
    QTest::keyClick(panel.get(), Qt::Key_Delete);
    ASSERT_EQ(doc().productionPieces->elements.size(), 2u);
    EXPECT_EQ(piece(0).name, "A");
    EXPECT_EQ(piece(1).name, "C");
    EXPECT_EQ(history.size(), steps + 1);
    EXPECT_EQ(panel->mediator().selectionState(), 0);
}

// ---- selection

TEST_F(PanelTest, OneSelectedPieceShowsItsRowPreviewAndAreas)
{
    resetWithPieces(history, 2);
    history.modify([](DrawingData& d) {
        // Only piece 1 gets an offset, so its box area differs from its shape area and the two
        // labels cannot be mixed up unnoticed.
        d.productionPieces.write().elements[1].boundingBoxOffset = 10.0;
        return true;
    });
    build();
    panel->mediator().selectOnly(1);
    // Both tables have to follow the selection, whichever of them the current mode shows.
    for (QTableView* table : { form().piecesTableView, form().piecesTableView_2 }) {
        const QModelIndexList rows = table->selectionModel()->selectedRows();
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].row(), 1);
    }
    EXPECT_EQ(form().piecePreviewWidget->sketch(), piece(1).sketch.get());
    // 100 x 50, the box grown by 10 on every side.
    EXPECT_EQ(form().pieceShapeAreaLabel->text(), areaText(5000.0));
    EXPECT_EQ(form().pieceBoxAreaLabel->text(), areaText(120.0 * 70.0));
    EXPECT_EQ(form().totalShapeAreaLabel->text(), areaText(10000.0));
    // Piece 0 has no offset and adds its plain 5000; piece 1 adds 120 x 70 = 8400, which makes
    // 13400.
    EXPECT_EQ(form().totalBoxAreaLabel->text(), areaText(5000.0 + 8400.0));
}

TEST_F(PanelTest, TwoSelectedPiecesShowNoRowNoPreviewAndTheirSums)
{
    resetWithPieces(history, 0);
    createPiece(history, -1, "Kept");
    // A copy and not a reference, because it has to stay at one piece while the history goes on to
    // three.
    const DrawingData before = doc();
    createPiece(history, 0, "A");
    createPiece(history, 0, "B");
    build();
    // The two pieces that the earlier entry lacks become the selection.
    panel->setDrawingData(before);
    ASSERT_FALSE(panel->mediator().isSelected(0));
    ASSERT_TRUE(panel->mediator().isSelected(1) && panel->mediator().isSelected(2));
    // -1 means that there is no single selected piece, which holds for two selected pieces as well
    // as for none.
    EXPECT_EQ(panel->mediator().selectedPiece(), -1);
    for (QTableView* table : { form().piecesTableView, form().piecesTableView_2 })
        EXPECT_TRUE(table->selectionModel()->selectedRows().isEmpty());
    EXPECT_EQ(form().piecePreviewWidget->sketch(), nullptr);
    EXPECT_EQ(form().pieceShapeAreaLabel->text(), areaText(10000.0));
    EXPECT_EQ(form().pieceBoxAreaLabel->text(), areaText(10000.0));
    // The total covers all three pieces of 5000 each, while the labels above add up only the two
    // selected ones.
    EXPECT_EQ(form().totalShapeAreaLabel->text(), areaText(15000.0));
}

// A piece whose outline does not close has no stone to show: the areas name it in the words
// the quote uses where it leaves its stone out, beside the area of the pieces that close.
TEST_F(PanelTest, APieceWithoutAClosedOutlineIsNamedInsteadOfAZeroArea)
{
    resetWithPieces(history, 0);
    createPiece(history, -1, "Left");
    // The last argument of polyline() leaves the curve open: the side from (200, 50) back to (200,
    // 0) is missing. The points still span 100 x 50, so the piece has a box area of 5000 but no
    // shape area.
    history.modify([](DrawingData& d) {
        auto open = std::make_shared<Tqn::Sketch>();
        open->addContour("outline",
            Tqn::CompositeCurve2D::polyline(
                std::vector<Tqn::Point2D> { { 200, 0 }, { 300, 0 }, { 300, 50 }, { 200, 50 } }, false));
        d.addProductionPiece(open, "Right", -1);
        return true;
    });
    build();
    panel->mediator().selectOnly(1);
    EXPECT_EQ(form().pieceShapeAreaLabel->text(), QStringLiteral("No closed outline: Right"));
    EXPECT_EQ(form().pieceBoxAreaLabel->text(), areaText(5000.0));
    EXPECT_EQ(form().totalShapeAreaLabel->text(), areaText(5000.0) + QStringLiteral("\nNo closed outline: Right"));
    // The missing shape area is an empty optional and not 0, so callers have to test it before
    // they read it.
    EXPECT_FALSE(panel->pieceAreas(1).first.has_value());
    ASSERT_TRUE(panel->pieceAreas(0).first.has_value());
    EXPECT_NEAR(*panel->pieceAreas(0).first, 5000.0, 1e-9);
    // The Material tab of the used pieces says the same.
    DrawingModule::MaterialInfoWidget* materials = form().sketchInfoWidget->materialPage();
    ASSERT_NE(materials, nullptr);
    ASSERT_EQ(materials->rows().size(), 1u);
    EXPECT_EQ(materials->rows()[0].areas.withoutOutline, std::vector<std::string> { "Right" });
    // The shape line counts only the closed piece, 5000, while the box line counts both, 5000 +
    // 5000 = 10000.
    EXPECT_EQ(materials->row(0)->areaLabel()->text(),
        areaText(5000.0) + QStringLiteral(" (shape)\nNo closed outline: Right\n") + areaText(10000.0)
            + QStringLiteral(" (bounding box)"));
}

TEST_F(PanelTest, ClickingARowSelectsOnlyThatPiece)
{
    resetWithPieces(history, 3);
    build();
    QTableView* table = form().piecesTableView_2;
    // visualRect() gives viewport coordinates, so the click below goes to the viewport and not to
    // the table, whose header would shift the position.
    const QRect rect = table->visualRect(cell(2, ProductionPiecesTableModel::nameColumn));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(panel->mediator().selectedPiece(), 2);
    const QModelIndexList other = form().piecesTableView->selectionModel()->selectedRows();
    ASSERT_EQ(other.size(), 1);
    EXPECT_EQ(other[0].row(), 2);
}

TEST_F(PanelTest, AfterUndoTheChangedPiecesBecomeTheSelection)
{
    resetWithPieces(history, 3);
    build();
    panel->onRenamePiece(1, QStringLiteral("Changed"));
    // Without this a selection left over from the rename could pass for the one that the undo is
    // meant to produce.
    panel->mediator().clearSelection();
    // setDrawingData() is given the state shown so far and compares it with the current entry, so
    // a copy has to be taken before undo() makes another entry current.
    const DrawingData shown = doc();
    ASSERT_TRUE(history.undo());
    panel->setDrawingData(shown);
    EXPECT_EQ(panel->mediator().selectedPiece(), 1);
    EXPECT_EQ(panel->tableModel()->rows()[1].name, QStringLiteral("Piece 2"));
}

TEST_F(PanelTest, ThePreviewKeepsItsSketchWhenTheHistoryDropsTheEntry)
{
    resetWithPieces(history, 1);
    build();
    panel->mediator().selectOnly(0);
    // A plain pointer that keeps nothing alive; from here on the preview itself has to hold the
    // sketch.
    const Tqn::Sketch* shown = form().piecePreviewWidget->sketch();
    ASSERT_NE(shown, nullptr);
    // A new document replaces every entry; the pane is told only afterwards.
    DrawingData other;
    other.addDrawing(drawingOf("Other", sketchOf({ box(0, 0, 10, 10) })));
    history.reset(other);
    // Paints at once, while the pane still shows a piece whose document is gone. If the preview
    // did not share ownership, this would read a destroyed sketch.
    form().piecePreviewWidget->repaint();
    EXPECT_EQ(form().piecePreviewWidget->sketch(), shown);
    // The new document has a drawing but no pieces, so once the pane is told, nothing is left to
    // preview.
    panel->reset();
    EXPECT_EQ(form().piecePreviewWidget->sketch(), nullptr);
}

// ---- warnings

TEST_F(PanelTest, TheMenuCountsTheUsedPiecesWithWarningsOnly)
{
    resetWithPieces(history, 0);
    createPiece(history, -1, "Loose & <i>odd</i>");
    createPiece(history, -1, "Unused");
    createPiece(history, 0, "Fine");
    history.modify([](DrawingData& d) {
        // Clearing the flags makes the piece unused. It has no drawing either, so it would
        // otherwise be the second entry in the menu.
        d.productionPieces.write().elements[1].flags = 0;
        return true;
    });
    build();
    QMenu* menu = panel->warningsMenu();
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(form().warningsButton_2->text(), QStringLiteral("1 Warning"));
    EXPECT_EQ(form().warningsButton->toolTip(), QStringLiteral("1 Warning"));
    EXPECT_FALSE(form().warningsWidget_2->isHidden());
    // The unused piece keeps its warning icon in the table.
    EXPECT_FALSE(panel->tableModel()->rows()[1].warnings.isEmpty());
    // Shown as typed: "&" is no shortcut mark and the tip is no markup.
    QAction* action = menu->actions()[0];
    EXPECT_EQ(action->text(), QStringLiteral("No drawing related to production piece \"Loose && <i>odd</i>\"."));
    EXPECT_EQ(action->toolTip(),
        QStringLiteral("No drawing related to production piece &quot;Loose &amp; &lt;i&gt;odd&lt;/i&gt;&quot;."));

    // Using the piece brings its warning into the menu without a rebuild, and the button's text
    // changes to the plural.
    panel->onUsePiece(1, true);
    EXPECT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(form().warningsButton_2->text(), QStringLiteral("2 Warnings"));

    // The higher index goes first, so index 0 still means the same piece in the next call. Unlike
    // a click on the bin, these calls wait for no answer.
    panel->onRemovePiece(1);
    panel->onRemovePiece(0);
    EXPECT_TRUE(menu->actions().isEmpty());
    EXPECT_TRUE(form().warningsWidget->isHidden());
    EXPECT_TRUE(form().warningsWidget_2->isHidden());
}

TEST_F(PanelTest, AWarningSelectsItsPieceAndNamesItsDrawingIfAny)
{
    resetWithPieces(history, 0);
    createPiece(history, -1, "Loose");
    createPiece(history, 0, "Cut");
    // The drawing changes after the piece was cut from it.
    history.modify([](DrawingData& d) {
        // The drawing is now 80 wide, while the piece keeps the shape it was cut with, and this
        // mismatch gives the second warning.
        d.drawings[0].write().sketch = Tqn::CopyOnWrite<Tqn::Sketch>(sketchOf({ box(0, 0, 80, 50) }));
        return true;
    });
    build();
    QMenu* menu = panel->warningsMenu();
    ASSERT_EQ(menu->actions().size(), 2);
    QSignalSpy drawings(panel.get(), &ProductionPiecesWidget::currentDrawingIndexChanged);
    // The entries follow the order of the pieces, so the first belongs to "Loose". It has no
    // drawing, so the piece is selected but no drawing change is announced.
    panel->onWarningTriggered(menu->actions()[0]);
    EXPECT_EQ(panel->mediator().selectedPiece(), 0);
    EXPECT_EQ(drawings.size(), 0);
    panel->onWarningTriggered(menu->actions()[1]);
    EXPECT_EQ(panel->mediator().selectedPiece(), 1);
    ASSERT_EQ(drawings.size(), 1);
    EXPECT_EQ(drawings[0][0].toInt(), 0);
}

TEST_F(PanelTest, ADrawingChangeRecomputesOnlyThatDrawingsPieces)
{
    resetWithPieces(history, 1);
    build();
    EXPECT_TRUE(panel->warningsMenu()->actions().isEmpty());
    history.modify([](DrawingData& d) {
        d.drawings[0].write().sketch = Tqn::CopyOnWrite<Tqn::Sketch>(sketchOf({ box(0, 0, 80, 50) }));
        return true;
    });
    // The history was changed behind the pane's back, so this call tells it which drawing's pieces
    // need their warnings worked out again.
    panel->onDrawingChanged(0);
    EXPECT_EQ(panel->warningsMenu()->actions().size(), 1);
    EXPECT_EQ(form().warningsButton_2->text(), QStringLiteral("1 Warning"));
}

} // namespace production_pieces_widget_test
} // namespace
