// The 3D view dialog without painting: its tables and their order, current rows without
// signals, the edit-measurement button, value edits committed through a stand-in frame (one
// undo step each), visibility toggles, warnings, solid colours and blinking, measurement
// planes and the view-options menu, settings, flatten and the plane angle.

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

#include <cmath>
#include <memory>
#include <numbers>

#include "base/SnapshotHistory.h"
#include "base/text/ValueFormatter.h"
#include "widgets/editors/ValueEdit.h"
#include "workshop/draw/editor/SketchInfoWidget.h"
#include "workshop/draw/model/DrawingHistory.h"
#include "workshop/draw/panels/DrawingModuleSettings.h"
#include "workshop/draw/tools/DrawToolKeys.h"
#include "workshop/draw/tools/MeasurementTables.h"
#include "workshop/draw/tools/SolidIntersectionCache.h"
#include "workshop/draw/tools/View3DDialog.h"
#include "workshop/draw/tools/tests/View3DSamples.h"

namespace {
namespace view3d_dialog_test {

using DrawingModule::DrawingData;
using DrawingModule::DrawingHistory;
using DrawingModule::View3DDialog;
using namespace View3DSamples;

// Wipes what the dialog has stored. The fixture calls it on both sides of each test, because
// storedShowAllAndDefaultSplitter writes a value under the same key and a leftover one would
// change how the next dialog opens.
void clearSettings()
{
    DrawingModule::DrawingModuleSettings s(QString::fromLatin1(Workshop::Keys::Draw::kView3DDialog));
    s.remove(QString());
}

// What the frame does with the dialog's requests: one history entry each, then the dialog is
// told the previous document.
struct StandInFrame {
    // Holds no state of its own. The connections use the dialog as their context object, so they
    // end with the dialog and not with this struct. The lambdas refer to the dialog and the
    // history by reference, so the history has to outlive the dialog.
    explicit StandInFrame(View3DDialog& dialog, DrawingHistory& history)
    {
        // The old document is copied before modify(), because afterwards history.current() is
        // already the new one and the dialog needs the old one passed in. When the change returns
        // false, the dialog is told nothing. The true at the end restarts the blinking of the
        // edited drawing.
        auto apply = [&dialog, &history](int current, auto change) {
            const DrawingData previous = history.current();
            if (history.modify(change)) {
                dialog.setDrawingData(previous);
                dialog.setCurrentDrawingIndex(current, true);
            }
        };
        QObject::connect(&dialog, &View3DDialog::changeDrawingPlaneOffset, &dialog, [apply](int i, double v) {
            apply(i, [i, v](DrawingData& d) {
                d.drawings[static_cast<size_t>(i)].write().planeOffset = v;
                return true;
            });
        });
        QObject::connect(&dialog, &View3DDialog::changeDrawingThickness, &dialog, [apply](int i, double v) {
            apply(i, [i, v](DrawingData& d) {
                d.drawings[static_cast<size_t>(i)].write().thickness = v;
                return true;
            });
        });
        // Does nothing when called, but its connection gives editMeasurement a listener, and
        // without one the dialog keeps its edit button disabled.
        QObject::connect(&dialog, &View3DDialog::editMeasurement, &dialog, [](int) {});
    }
};

// Each test builds its document, passes it to open() and works on the dialog that comes back.
// Dialog and test share one history, so a test can check the stored document after acting on a
// widget, or change the history directly and then notify the dialog.
struct Dialog : ::testing::Test {
    void SetUp() override
    {
        // Has to come before open(), since the dialog already applies its stored settings while it
        // is being constructed.
        clearSettings();
        // The current formatter is shared by the whole process, so it is kept here and put back in
        // TearDown. With millimetres and two decimals fixed, a typed 12.5 means 12.5 mm whatever
        // the machine's own setting is.
        saved = Tqn::ValueFormatter::current();
        Tqn::ValueFormatter metric = saved;
        metric.unitSystem = 0;
        metric.lengthUnit = "mm";
        metric.lengthDecimals = 2;
        Tqn::ValueFormatter::setCurrent(metric);
    }
    void TearDown() override
    {
        // The dialog goes first, so that anything it might store while closing is wiped by the
        // next line, and no live dialog sees the formatter change back.
        dialog.reset();
        clearSettings();
        Tqn::ValueFormatter::setCurrent(saved);
    }
    View3DDialog& open(DrawingData doc, DrawingModule::ProductionPiecesSolidCache* cache = nullptr)
    {
        // The history gets the document before the dialog is constructed on it. The returned
        // reference is good until TearDown or another open(), which replaces the dialog.
        history.reset(std::move(doc));
        dialog = std::make_unique<View3DDialog>(&history, cache, nullptr);
        return *dialog;
    }
    Tqn::ValueFormatter saved;
    // Declared before the dialog, which keeps a pointer to it: members are destroyed in reverse
    // order, so the dialog always goes first.
    DrawingHistory history;
    std::unique_ptr<View3DDialog> dialog;
};

TEST_F(Dialog, measurementRowsAreSortedWithTheUnmeasuredLast)
{
    auto b = floorMeasurement("b");
    auto a = floorMeasurement("A");
    View3DDialog& v = open(documentOf({ slab("b1", 0, 0, 10, 10, 0, 0, b), slab("free", 0, 0, 10, 10, 0, 0),
        slab("a1", 0, 0, 10, 10, 0, 0, a), slab("b2", 0, 0, 10, 10, 0, 0, b) }));
    v.reset();
    const auto& rows = v.measurementsModel()->rows();
    // Four drawings give three rows: drawings 0 and 3 share measurement b, drawing 2 has A, and
    // drawing 1 has none.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, QStringLiteral("A"));
    EXPECT_EQ(rows[1].name, QStringLiteral("b"));
    EXPECT_EQ(rows[1].drawings, (std::vector<int> { 0, 3 }));
    // The row's own name stays empty. The "(none)" is only what the model returns for display, so
    // code that looks for the unmeasured row can test for an empty name.
    EXPECT_TRUE(rows[2].name.isEmpty());
    EXPECT_EQ(v.measurementsModel()->index(2, 0).data().toString(), QStringLiteral("(none)"));
}

TEST_F(Dialog, currentDrawingSelectsRowsWithoutSignalsAndTheButtonNeedsAListener)
{
    auto m = floorMeasurement("Kitchen");
    View3DDialog& v = open(documentOf({ slab("Zeta", 0, 0, 10, 10, 0, 0, m), slab("alpha", 0, 0, 10, 10, 0, 0, m),
        slab("free", 0, 0, 10, 10, 0, 0) }));
    v.reset();
    QSignalSpy changed(&v, &View3DDialog::currentDrawingIndexChanged);
    // False selects without blinking: the count starts at 5, where blinking has ended. True starts
    // it at 0, as checked further down.
    v.setCurrentDrawingIndex(0, false);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(v.highlightCount(), 5);
    EXPECT_EQ(v.form().drawingsLabel->text(), QStringLiteral("Planes in: <b>Kitchen</b>"));
    // The values are drawing indices in table order. "alpha" (1) comes before "Zeta" (0), so case
    // is ignored, and drawing 0 is found in table row 1.
    EXPECT_EQ(v.drawingsModel()->shownRows(), (std::vector<int> { 1, 0 })); // by name
    EXPECT_EQ(v.form().drawingsTableView->selectionModel()->selectedRows().front().row(), 1);
    // Nobody listens to editMeasurement yet: the button stays off.
    EXPECT_FALSE(v.form().editMeasurementButton->isEnabled());

    StandInFrame frame(v, history);
    v.setCurrentDrawingIndex(1, true);
    EXPECT_TRUE(v.form().editMeasurementButton->isEnabled());
    EXPECT_EQ(v.highlightCount(), 0);
    // Created only after the enabled check above: a spy connects to the signal, so it could itself
    // pass for the listener the button waits for.
    QSignalSpy edit(&v, &View3DDialog::editMeasurement);
    v.form().editMeasurementButton->click();
    ASSERT_EQ(edit.count(), 1);
    EXPECT_EQ(edit.at(0).at(0).toInt(), 0); // first drawing of the measurement row

    v.setCurrentDrawingIndex(2, false);
    EXPECT_EQ(v.form().drawingsLabel->text(), QStringLiteral("Drawings"));
    EXPECT_FALSE(v.form().editMeasurementButton->isEnabled());

    // The user picks the measurement row: its first drawing by name goes to the frame.
    v.form().measurementsTableView->selectionModel()->setCurrentIndex(
        v.measurementsModel()->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // One signal for the whole test: the three setCurrentDrawingIndex calls sent none. The index
    // is 1 because "alpha" sorts first by name, whereas the edit button sent 0, the lowest index
    // of the same row.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 1);
}

TEST_F(Dialog, emptyDocumentShowsAnEmptyView)
{
    View3DDialog& v = open(DrawingData {});
    v.reset();
    // With no drawings there is no current index at all, not index 0, so callers have to test the
    // optional before using it.
    EXPECT_FALSE(v.currentDrawingIndex().has_value());
    EXPECT_EQ(v.measurementsModel()->rowCount(), 0);
    EXPECT_FALSE(v.form().editMeasurementButton->isEnabled());
}

TEST_F(Dialog, valueEditsGoThroughTheFrameAsOneUndoStepEach)
{
    View3DDialog& v = open(documentOf({ slab("a", 0, 0, 100, 100, 5, 20), slab("b", 0, 0, 100, 100, 0, 20) }));
    StandInFrame frame(v, history);
    v.reset();
    v.setCurrentDrawingIndex(0, false);
    Tqn::ValueEdit* offset = v.form().planeOffsetEdit;
    QSignalSpy offsets(&v, &View3DDialog::changeDrawingPlaneOffset);

    offset->clear();
    // The signal is emitted by hand, in place of the user pressing Enter or leaving the field. An
    // empty field is no edit: nothing is requested and the old value is shown again.
    emit offset->editingFinished();
    EXPECT_EQ(offsets.count(), 0);
    EXPECT_FALSE(offset->isEmpty()); // the drawing's value is back

    // Finishing with the text unchanged must not send a request, or merely passing through the
    // field would add an undo step.
    offset->setText(offset->text());
    emit offset->editingFinished();
    EXPECT_EQ(offsets.count(), 0);

    const uint64_t before = history.currentIndex();
    offset->setText(QStringLiteral("12.5"));
    // setText() does not count as typing in Qt, so the handler for typed text is called directly
    // before the edit is finished.
    offset->onTextEdited(offset->text());
    emit offset->editingFinished();
    ASSERT_EQ(offsets.count(), 1);
    EXPECT_EQ(history.currentIndex(), before + 1);
    EXPECT_NEAR(history.current().drawings[0]->planeOffset, 12.5, 1e-12);
    EXPECT_DOUBLE_EQ(v.form().planeOffsetEdit->value().toDecimal(), 12.5);

    Tqn::ValueEdit* thickness = v.form().thicknessEdit;
    QSignalSpy thicknesses(&v, &View3DDialog::changeDrawingThickness);
    // A negative thickness is refused in the field: the status turns invalid and no request goes
    // out. The history stays untouched too, since the step count further down has room only for
    // the offset edit and the table edit.
    thickness->setText(QStringLiteral("-3"));
    thickness->onTextEdited(thickness->text());
    emit thickness->editingFinished();
    EXPECT_EQ(thicknesses.count(), 0);
    EXPECT_NE(thickness->status(), Tqn::ValueRange::Valid);

    // The table's cells commit the same way.
    v.setShowAllThicknesses(true);
    // Column 2 holds the thickness. The cell sends the same changeDrawingThickness request as the
    // field, so the frame handles both in one place.
    v.drawingsModel()->setData(v.drawingsModel()->index(0, 2), QStringLiteral("30"));
    ASSERT_EQ(thicknesses.count(), 1);
    EXPECT_NEAR(history.current().drawings[0]->thickness, 30.0, 1e-12);
    // The second edit builds on the first: the offset is still 12.5 after the thickness changes.
    // The undo below then takes back only the last step, from 30 to 20.
    EXPECT_NEAR(history.current().drawings[0]->planeOffset, 12.5, 1e-12);
    EXPECT_EQ(history.currentIndex(), before + 2);
    history.undo();
    EXPECT_NEAR(history.current().drawings[0]->thickness, 20.0, 1e-12);
}

TEST_F(Dialog, measurementToggleShowsAllWhenPartlyHiddenOneUndoStepEach)
{
    auto m = floorMeasurement("M");
    DrawingData doc = documentOf(
        { slab("a", 0, 0, 10, 10, 0, 0, m), slab("b", 0, 0, 10, 10, 0, 0, m), slab("c", 0, 0, 10, 10, 0, 0, m) });
    // Hiding one of three drawings makes the row's state 2, partly shown; state 1 means all are
    // shown. A click on a partly shown row shows everything, and only a click on a fully shown row
    // hides it all. No StandInFrame is needed, because the dialog writes visibility to the history
    // itself.
    doc.isDrawingShownIn3DView.write()[1] = false;
    View3DDialog& v = open(std::move(doc));
    v.reset();
    EXPECT_EQ(v.measurementsModel()->rows()[0].state, 2);
    const uint64_t start = history.currentIndex();
    v.measurementsModel()->onItemClicked(v.measurementsModel()->index(0, 2));
    EXPECT_EQ(*history.current().isDrawingShownIn3DView, (std::vector<bool> { true, true, true }));
    EXPECT_EQ(v.measurementsModel()->rows()[0].state, 1);
    v.measurementsModel()->onItemClicked(v.measurementsModel()->index(0, 2));
    EXPECT_EQ(*history.current().isDrawingShownIn3DView, (std::vector<bool> { false, false, false }));
    EXPECT_EQ(history.currentIndex(), start + 2);
    history.undo();
    EXPECT_EQ(*history.current().isDrawingShownIn3DView, (std::vector<bool> { true, true, true }));
}

TEST_F(Dialog, openContourGivesOneWarningAndThinDrawingsNone)
{
    // Both "Top" and "Thin" have open contours, but at a thickness of 0.0005 no solid is
    // attempted, so "Thin" has no error to report.
    View3DDialog& v
        = open(documentOf({ openDrawing("Top", 20), openDrawing("Thin", 0.0005), slab("Good", 0, 0, 10, 10, 0, 20) }));
    v.form().actionShowSolids->setChecked(true);
    v.reset();
    ASSERT_EQ(v.warningsMenu()->actions().size(), 1);
    EXPECT_EQ(v.warningsMenu()->actions()[0]->text(), QStringLiteral("\"Top\" has open contours; no solid created."));
    EXPECT_EQ(v.form().warningsButton->text(), QStringLiteral("1 Warning"));
    EXPECT_FALSE(v.form().warningsWidget->isHidden());
    EXPECT_FALSE(v.triangulationError(history.current().drawings[1].get()).has_value());
    // Showing lines only hides the warnings area but does not empty the menu, so its entry can
    // still be triggered below. Doing so counts as a user's choice and therefore sends
    // currentDrawingIndexChanged.
    v.form().actionShowLinesOnly->trigger();
    EXPECT_TRUE(v.form().warningsWidget->isHidden());

    QSignalSpy changed(&v, &View3DDialog::currentDrawingIndexChanged);
    v.warningsMenu()->actions()[0]->trigger();
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 0);
}

// A solid that wants profiles names the edges that lack one: how many, and where the first
// runs, in the display unit.
TEST_F(Dialog, missingProfilesNameTheEdgesWithoutOne)
{
    DrawingData::DrawingPtr top = slab("Top", 0, 0, 1000, 600, 0, 20);
    Tqn::SketchContour& outline = *top.write().sketch.write().contours[0];
    // Edges 1 and 2 lose their profile, so the message has to count 2 edges and give the ends of
    // edge 1, the first of them.
    for (size_t i : { 1u, 2u })
        outline.mutableDisplayInfos()[i] = nullptr;
    View3DDialog& v = open(documentOf({ top }));
    v.form().actionIgnoreProfiles->setChecked(false);
    v.form().actionShowSolids->setChecked(true);
    v.reset();
    ASSERT_EQ(v.warningsMenu()->actions().size(), 1);
    // The expected ends are read from the curve and formatted with the current formatter, so the
    // test does not depend on the corner where slab() starts its outline.
    const Tqn::Point2D from = outline.curve().curve(1).start;
    const Tqn::Point2D to = outline.curve().curve(1).endPoint();
    const Tqn::ValueFormatter formatter = Tqn::ValueFormatter::current();
    const auto length = [&formatter](double mm) {
        return Tqn::formatValueText(Tqn::PropertyType::Length, Tqn::Value::fromDecimal(mm), false, formatter);
    };
    EXPECT_EQ(v.warningsMenu()->actions()[0]->text(),
        QStringLiteral(
            "\"Top\" is missing profiles; no solid created. 2 edges have no profile, the first from (%1, %2) "
            "to (%3, %4).")
            .arg(length(from.x), length(from.y), length(to.x), length(to.y)));
    EXPECT_EQ(v.triangulationError(history.current().drawings[0].get()), 2);
}

TEST_F(Dialog, warningsAreListedByText)
{
    View3DDialog& v = open(documentOf({ openDrawing("beta", 20), openDrawing("Alpha", 20) }));
    v.reset();
    ASSERT_EQ(v.warningsMenu()->actions().size(), 2);
    EXPECT_TRUE(v.warningsMenu()->actions()[0]->text().startsWith(QStringLiteral("\"Alpha\"")));
    // After sorting, "Alpha" is the first entry although it is drawing 1. The entry carries the
    // drawing index as its data, since its place in the menu says nothing about the drawing.
    EXPECT_EQ(v.warningsMenu()->actions()[0]->data().toInt(), 1);
    EXPECT_EQ(v.form().warningsButton->text(), QStringLiteral("2 Warnings"));
}

TEST_F(Dialog, solidColoursFollowOverlapVisibilityAndBlinking)
{
    // Slabs a and b share the square from 50 to 100 at the same height, and c lies apart. Slab d
    // has the outline of b but is offset by 19.99 at a thickness of 20, so it overlaps both a and
    // b by a layer of 0.01.
    View3DDialog& v = open(documentOf({ slab("a", 0, 0, 100, 100, 0, 20), slab("b", 50, 50, 150, 150, 0, 20),
        slab("c", 300, 0, 400, 100, 0, 20), slab("d", 50, 50, 150, 150, 19.99, 20) }));
    v.reset();
    // solidColor() looks a drawing up by its address. This copy keeps the drawings alive, and the
    // changes below touch only the visibility flags, so the addresses still match.
    const std::vector<DrawingData::DrawingPtr> drawings = history.current().drawings;
    v.setCurrentDrawingIndex(2, false);
    EXPECT_EQ(v.solidColor(drawings[0].get()), QColor(204, 40, 40)); // front faces meet b
    EXPECT_EQ(v.solidColor(drawings[2].get()), QColor(102, 192, 48));
    EXPECT_EQ(v.solidColor(drawings[3].get()), QColor(229, 137, 0)); // pushed into a and b: walls meet fronts

    // Hiding b and d leaves a alone.
    history.modify([](DrawingData& d) {
        d.isDrawingShownIn3DView.write()[1] = false;
        d.isDrawingShownIn3DView.write()[3] = false;
        return true;
    });
    // The history was changed behind the dialog's back, so it has to be told before its colours
    // follow. Hidden drawings no longer count as overlapping, and a gets the same green as c.
    v.onUpdateGlDrawingsVisibility();
    EXPECT_EQ(v.solidColor(drawings[0].get()), QColor(102, 192, 48));

    v.form().actionSolidIntersections->trigger(); // off
    EXPECT_EQ(v.solidColor(drawings[0].get()), QColor(204, 153, 102));
    v.form().actionTransparentView->trigger(); // on
    EXPECT_EQ(v.solidColor(drawings[0].get()).alpha(), 170);
    EXPECT_EQ(v.solidColor(drawings[2].get()).alpha(), 255); // the current one is never see-through

    // Even counts show the highlight and odd ones the normal colour: 0 is yellow, 1 plain, 2
    // yellow. Three more calls reach 5, where the plain colour stays. Comparing QColor includes
    // alpha, so this also shows that c is still opaque in the transparent view.
    v.setCurrentDrawingIndex(2, true);
    EXPECT_EQ(v.solidColor(drawings[2].get()), QColor(255, 255, 0));
    v.onHighlightChanged();
    EXPECT_EQ(v.solidColor(drawings[2].get()), QColor(204, 153, 102));
    v.onHighlightChanged();
    EXPECT_EQ(v.solidColor(drawings[2].get()), QColor(255, 255, 0));
    for (int i = 0; i < 3; ++i)
        v.onHighlightChanged();
    EXPECT_EQ(v.highlightCount(), 5);
    EXPECT_EQ(v.solidColor(drawings[2].get()), QColor(204, 153, 102));
}

TEST_F(Dialog, measurementPlanesAndTheirMenuEntries)
{
    auto m = floorMeasurement("M");
    const Tqn::Transformation3D wall { 1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0 };
    View3DDialog& v = open(documentOf({ slab("a", 0, 0, 10, 10, 0, 0, m), slab("b", 0, 0, 10, 10, 0, 0, m) }));
    v.reset();
    // The local m keeps the model alive, so the pointer can still be used for the lookup after the
    // document has dropped the measurement.
    const TqnSD::MsrDataModel* model = m->model.get();
    // Planes are counted per measurement and position, not per drawing: a and b lie in the same
    // plane and share one. The wall drawing added below uses the same measurement in another
    // plane, which makes two.
    EXPECT_EQ(v.planeCount(model), 1u);
    EXPECT_TRUE(v.form().viewFilterMenu->actions().contains(v.form().actionShowRaw));

    const DrawingData previous = history.current();
    history.modify([&](DrawingData& d) {
        d.addDrawing(slab("w", 0, 0, 10, 10, 0, 0, m, wall));
        return true;
    });
    v.setDrawingData(previous);
    EXPECT_EQ(v.planeCount(model), 2u);

    const DrawingData withMeasurement = history.current();
    history.modify([&](DrawingData& d) {
        d.drawings.clear();
        // The flags run parallel to the drawings, one for each, so both lists are cleared together
        // before a drawing is added.
        d.isDrawingShownIn3DView.write().clear();
        d.addDrawing(slab("free", 0, 0, 10, 10, 0, 0));
        return true;
    });
    v.setDrawingData(withMeasurement);
    EXPECT_EQ(v.planeCount(model), 0u);
    for (QAction* a : { v.form().actionShowInterpolated, v.form().actionShowRaw, v.form().actionShowZValuesFirstContour,
             v.form().actionShowZValues })
        EXPECT_FALSE(v.form().viewFilterMenu->actions().contains(a));
}

TEST_F(Dialog, zValueActionsExcludeEachOther)
{
    View3DDialog& v = open(documentOf({ slab("a", 0, 0, 10, 10, 0, 0, floorMeasurement("M")) }));
    v.form().actionShowZValues->trigger();
    EXPECT_TRUE(v.form().actionShowZValues->isChecked());
    EXPECT_FALSE(v.form().actionShowZValuesFirstContour->isChecked());
    // The z values depend on the raw measurement being shown, so switching that off also disables
    // their action.
    v.form().actionShowRaw->setChecked(false);
    EXPECT_FALSE(v.form().actionShowZValues->isEnabled());
}

TEST_F(Dialog, storedShowAllAndDefaultSplitter)
{
    {
        // The inner block destroys the settings object before the dialog is constructed and reads
        // the value. The columns are already visible without a call to reset().
        DrawingModule::DrawingModuleSettings s(QString::fromLatin1(Workshop::Keys::Draw::kView3DDialog));
        s.setValue(QString::fromLatin1(Workshop::Keys::Draw::kShowAllThicknesses), true);
    }
    View3DDialog& v = open(documentOf({ slab("a", 0, 0, 10, 10, 0, 0) }));
    EXPECT_FALSE(v.form().drawingsTableView->isColumnHidden(1));
    EXPECT_FALSE(v.form().drawingsTableView->isColumnHidden(2));
    EXPECT_TRUE(v.form().planeDetailsWidget->isHidden());
    EXPECT_EQ(v.form().showAllThicknessesButton->text(), QStringLiteral("Show less"));
    // The button's text names what the next click will do: "Show less" while all columns are
    // visible, "Show all" once they are hidden again.
    v.form().showAllThicknessesButton->click();
    EXPECT_EQ(v.form().showAllThicknessesButton->text(), QStringLiteral("Show all"));
    // No "Production pieces" without a solid cache.
    EXPECT_FALSE(v.form().viewFilterMenu->actions().contains(v.form().actionShowProductionPieces));
}

TEST_F(Dialog, escapeDoesNotClose)
{
    View3DDialog& v = open(documentOf({ slab("a", 0, 0, 10, 10, 0, 0) }));
    // Not shown: the offscreen platform has no GL for the view.
    QSignalSpy rejected(&v, &QDialog::rejected);
    // A plain QDialog answers Escape with reject(), which emits rejected, so the dialog has to
    // handle the key itself to stay open.
    QTest::keyClick(&v, Qt::Key_Escape);
    EXPECT_EQ(rejected.count(), 0);
}

TEST_F(Dialog, flattenNeedsTwoDrawings)
{
    View3DDialog& v = open(documentOf({ slab("a", 0, 0, 10, 10, 0, 0) }));
    QSignalSpy flatten(&v, &View3DDialog::flattenPlanes);
    QString shown;
    // Set up before the click, because the message box runs its own event loop and click() does
    // not return until it closes. The timer fires inside that loop, notes the title and text, and
    // accepts the box.
    QTimer::singleShot(0, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->windowTitle() + QLatin1Char('|') + box->text();
            box->accept();
        }
    });
    v.form().flattenButton->click();
    EXPECT_EQ(shown, QStringLiteral("Flatten planes|This function requires at least 2 drawings."));
    EXPECT_EQ(flatten.count(), 0);

    history.modify([](DrawingData& d) {
        d.addDrawing(slab("b", 0, 0, 10, 10, 0, 0));
        return true;
    });
    // The dialog was not told about the added drawing, so it counts the drawings in the history at
    // the moment of the click. No timer is waiting this time, so a message box would block the
    // test here.
    v.form().flattenButton->click();
    EXPECT_EQ(flatten.count(), 1);
}

TEST_F(Dialog, clickOnASketchMakesItCurrentOtherKindsDoNothing)
{
    View3DDialog& v = open(documentOf({ slab("a", 0, 0, 10, 10, 0, 20), slab("b", 0, 0, 10, 10, 0, 20) }));
    v.reset();
    QSignalSpy changed(&v, &View3DDialog::currentDrawingIndexChanged);
    const auto* b = history.current().drawings[1].get();
    // The slot is called by name, so a renamed slot or argument type fails only at run time.
    // Within one thread the call is direct, and the spy can be read straight afterwards. The two
    // ids differ only in their kind.
    QMetaObject::invokeMethod(
        &v, "onDrawingClicked", Q_ARG(Tqn::GlDrawingId, View3DDialog::idOf(View3DDialog::kinds().solid, 0, b)));
    EXPECT_EQ(changed.count(), 0);
    QMetaObject::invokeMethod(
        &v, "onDrawingClicked", Q_ARG(Tqn::GlDrawingId, View3DDialog::idOf(View3DDialog::kinds().sketch, 0, b)));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 1);
}

void pick(DrawingModule::SelectDrawingWidget* selector, int index)
{
    // Finds the entry by the drawing index stored as its data, not by its position in the list. If
    // the index is not there, findData() gives -1 and the box ends up with no selection.
    selector->comboBox()->setCurrentIndex(selector->comboBox()->findData(index));
}

TEST(PlanesAngleWidget, rightAngleSamePlaneAndRemovedDrawing)
{
    const Tqn::Transformation3D wall { 1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0 };
    std::vector<DrawingData::DrawingPtr> drawings { slab("floor", 0, 0, 1, 1, 0, 0),
        slab("wall", 0, 0, 1, 1, 0, 0, nullptr, wall) };
    EXPECT_NEAR(DrawingModule::planesAngle(*drawings[0], *drawings[1]), std::numbers::pi / 2, 1e-12);
    // A drawing compared with itself gives pi, not 0, and the widget shows "Same plane" for it
    // instead of a number.
    EXPECT_NEAR(DrawingModule::planesAngle(*drawings[0], *drawings[0]), std::numbers::pi, 1e-12);
    std::optional<int> current = 1;
    DrawingModule::PlanesAngleWidget w([&current] { return current; }, nullptr);
    w.setDrawings(drawings);
    pick(w.firstSelector(), 0);
    pick(w.secondSelector(), 0);
    w.updateAngle();
    EXPECT_EQ(w.angleText(), QStringLiteral("Same plane"));
    // Makes the second selector take the drawing named by the callback, here 1, the wall. The text
    // changes to 90 degrees without another updateAngle() call.
    emit w.secondSelector()->changeToCurrentDrawing();
    EXPECT_TRUE(w.angleText().startsWith(QStringLiteral("90"))) << w.angleText().toStdString();
    // The wall is no longer in the list, so the second selector has lost its drawing and there is
    // no angle to show.
    w.setDrawings({ drawings[0] });
    EXPECT_EQ(w.angleText(), QStringLiteral("-"));
}

TEST(PlanesAngleWidget, aSingularStoredPlaneShowsTheDashOfAMissingPlane)
{
    // The last row is all zeros, so the matrix has no inverse and the plane no usable normal.
    // planesAngle() reports that as NaN, which the widget must turn into a dash.
    const Tqn::Transformation3D flat { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0 };
    std::vector<DrawingData::DrawingPtr> drawings { slab("floor", 0, 0, 1, 1, 0, 0),
        slab("broken", 0, 0, 1, 1, 0, 0, nullptr, flat) };
    EXPECT_TRUE(std::isnan(DrawingModule::planesAngle(*drawings[0], *drawings[1])));
    DrawingModule::PlanesAngleWidget w([] { return std::optional<int>(); }, nullptr);
    w.setDrawings(drawings);
    pick(w.firstSelector(), 0);
    pick(w.secondSelector(), 1);
    w.updateAngle();
    EXPECT_EQ(w.angleText(), QStringLiteral("-"));
}

} // namespace view3d_dialog_test
} // namespace
