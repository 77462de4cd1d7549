/*
 * Checks two ways of adding a rectangle to a layer. The first command takes a press for the origin
 * corner, a mouse move for the direction and a button click to build, with the size coming from
 * two fields. The second draws the box around picked contours, widened by an offset from a modal
 * options dialog; it handles the selection present at its start and then further picks. The dialog
 * blocks while it is open, so answerOptions must be in place before the command starts. Results
 * are measured with extentOf and checked as undo steps.
 */
#include <gtest/gtest.h>

#include <QtCore/QSettings>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <cmath>

#include "DrawingRunner.h"
#include "base/geometry/Contour.h"
#include "commands/CommandMinRect.h"
#include "commands/CommandRect.h"
#include "commands/MinRectPropertiesDlg.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"

namespace {
namespace rect_commands_test {

using namespace CommandTest;
using Kind = TqnSD::MsrAbstractPickResult::Kind;

// Hands a move straight to the command instead of sending it through the frame. The point is
// converted to screen coordinates first. A move event has no causing button, hence NoButton, while
// LeftButton as the held button makes it a drag.
void moveTo(DrawingRunner& r, Command& command, const Ulv::Vec3& point)
{
    const QPointF at = r.driver().toScreen(point);
    QMouseEvent event(QEvent::MouseMove, at, r.frame.mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    command.mouseMoveEvent(&event);
}

// The extent of a poly's contour in its layer's coordinates, from its line ends.
struct Extent {
    // Starts inside out, so that the first point replaces all four bounds. With no contour the
    // values stay that way and elements is 0.
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    int32_t elements = 0;
};
// Looks at start and end points only, which is exact for the straight sides measured here; the
// bulge of an arc would be missed.
Extent extentOf(TqnSD::MsrPoly& poly)
{
    Extent e;
    Ulv::Contour* c = poly.contour();
    if (!c)
        return e;
    for (auto it = c->begin(); !it.atEnd(); it.next()) {
        ++e.elements;
        for (const Ulv::Vec3& p : { it->get()->getStartPnt(), it->get()->getEndPnt() }) {
            e.x0 = std::min(e.x0, p.x);
            e.y0 = std::min(e.y0, p.y);
            e.x1 = std::max(e.x1, p.x);
            e.y1 = std::max(e.y1, p.y);
        }
    }
    return e;
}

bool applyEnabled(DrawingRunner& r)
{
    return r.panel.form().pushButton->isEnabled();
}

// ---------------------------------------------------------------- rectangle command

TEST(RectCommand, AFirstRectangleInAnEmptyLayerMovesItsOriginALaterOneDoesNot)
{
    DrawingRunner r;
    r.useEmptyModel();
    TqnSD::MsrLayer& layer = DrawingTest::addLayer(*r.model);
    (void)layer;
    r.model->undoStack().clear();
    CommandRect command(&r.stack);
    r.start(command);
    EXPECT_FALSE(applyEnabled(r)) << "nothing to apply before a press and a move";
    EXPECT_EQ(r.message(), "Select the origin and direction of the rectangle.");
    r.tap({ 30, 40, 0 });
    // An empty title means that no box came up.
    EXPECT_EQ(r.takeBox().title, "");
    // Up and to the right of the press, so the rectangle grows that way. The distance of the move
    // does not matter: the size stays at the default 100 by 100.
    moveTo(r, command, { 80, 90, 0 });
    ASSERT_TRUE(command.shown());
    EXPECT_TRUE(applyEnabled(r));
    const QByteArray before = r.bytes();
    r.clickButton();
    EXPECT_FALSE(command.shown());
    EXPECT_FALSE(applyEnabled(r)) << "the next rectangle needs its own press and move";
    r.expectOneStep(before, 0);
    TqnSD::MsrLayer& l = r.model->layers()[0];
    ASSERT_EQ(l.count(), 1);
    const Extent e = extentOf(l[0]);
    EXPECT_EQ(e.elements, 4);
    // The origin moved to the lower-left corner (30, 40): the rectangle starts at 0, 0 there.
    EXPECT_NEAR(e.x0, 0.0, 1e-9);
    EXPECT_NEAR(e.y0, 0.0, 1e-9);
    EXPECT_NEAR(e.x1, 100.0, 1e-9);
    EXPECT_NEAR(e.y1, 100.0, 1e-9);
    EXPECT_TRUE(l[0].contour()->isClosed());
    // Maps the layer's own zero point back to the model, which shows that the layer's origin
    // really went to the pressed point and not just the rectangle.
    const auto origin = layerToModel(l, Ulv::Vec3(0, 0, 0));
    ASSERT_TRUE(origin);
    EXPECT_NEAR(origin->x, 30.0, 1e-9);
    EXPECT_NEAR(origin->y, 40.0, 1e-9);

    // A second one in the same layer: its own poly, the origin stays.
    r.tap({ 300, 40, 0 });
    moveTo(r, command, { 250, 10, 0 });
    r.clickButton();
    ASSERT_EQ(l.count(), 2);
    const Extent second = extentOf(l[1]);
    // The corner has to be mapped into the layer, because its coordinates differ from the model's
    // by now: the layer's zero lies at (30, 40).
    const auto c0 = modelToLayer(l, Ulv::Vec3(300, 40, 0));
    ASSERT_TRUE(c0);
    EXPECT_NEAR(second.x1, c0->x, 1e-9);
    EXPECT_NEAR(second.x0, c0->x - 100.0, 1e-9) << "dragged to the left: built to the left";
    EXPECT_NEAR(second.y0, c0->y - 100.0, 1e-9) << "dragged down: built downwards";
    const auto stillOrigin = layerToModel(l, Ulv::Vec3(0, 0, 0));
    EXPECT_NEAR(stillOrigin->x, 30.0, 1e-9);
    // Two rectangles, two steps: moving the origin for the first one added no step of its own.
    EXPECT_EQ(r.depth(), 2);
}

TEST(RectCommand, ATappedCornerOfAContourIsTheOriginCorner)
{
    DrawingRunner r;
    CommandRect command(&r.stack);
    r.start(command);
    r.type("40");
    // The field's text is set by type, and the command takes it over in this call, which also
    // stores it in the settings.
    command.widthEdited();
    r.type("30", 1);
    command.heightEdited();
    // One unit off in x and y, yet the corner (100, 100) is picked: the extent below starts
    // exactly there.
    r.tap({ 99, 99, 0 });
    ASSERT_EQ(command.layerIndex(), 0);
    // Left of and above the corner, so the 40 by 30 rectangle spans x from 60 to 100 and y from
    // 100 to 130.
    moveTo(r, command, { 60, 160, 0 });
    const QByteArray before = r.bytes();
    r.clickButton();
    r.expectOneStep(before, 0);
    TqnSD::MsrLayer& l = r.model->layers()[0];
    ASSERT_EQ(l.count(), 3);
    const Extent e = extentOf(l[2]);
    EXPECT_NEAR(e.x0, 60.0, 1e-9);
    EXPECT_NEAR(e.x1, 100.0, 1e-9);
    EXPECT_NEAR(e.y0, 100.0, 1e-9);
    EXPECT_NEAR(e.y1, 130.0, 1e-9);
    EXPECT_TRUE(l[2].isContourOnly());
    EXPECT_EQ(QSettings().value("CreateRectWidth").toDouble(), 40.0);
    EXPECT_EQ(QSettings().value("CreateRectHeight").toDouble(), 30.0);
}

TEST(RectCommand, InCentimetresTheDefaultsShowAsTenAndATypedValueIsStoredInMillimetres)
{
    DrawingRunner r;
    // Set before the command starts, so that its fields are filled in centimetres: the default of
    // 100 mm reads 10.00. Going back, 25 is kept and stored as 250 mm.
    Tqn::setCurrentUnitIndex(1);
    CommandRect command(&r.stack);
    r.start(command);
    EXPECT_EQ(r.panel.getCmdEdit(0)->text(), "10.00");
    EXPECT_EQ(r.panel.getCmdEdit(1)->text(), "10.00");
    r.type("25");
    command.widthEdited();
    EXPECT_DOUBLE_EQ(command.width(), 250.0);
    EXPECT_DOUBLE_EQ(QSettings().value("CreateRectWidth").toDouble(), 250.0);
}

struct SizeRow {
    const char* name;
    // 0 is the width field and 1 the height field. The index also decides which edit handler,
    // getter and settings key the test uses.
    int32_t field;
    const char* typed;
    const char* text;
};

class RectSizeRefused : public ::testing::TestWithParam<SizeRow> { };

TEST_P(RectSizeRefused, TheOldValueStaysAndNothingIsStored)
{
    const SizeRow& row = GetParam();
    DrawingRunner r;
    CommandRect command(&r.stack);
    r.start(command);
    r.type(row.typed, row.field);
    if (row.field == 0)
        command.widthEdited();
    else
        command.heightEdited();
    const Seen seen = r.takeBox();
    EXPECT_EQ(seen.title, "Create Rectangle");
    EXPECT_EQ(seen.text, row.text);
    // A refused entry leaves the 100 mm default in the command, puts it back into the field and
    // writes no key. Text that is no number gets the same message as zero.
    EXPECT_DOUBLE_EQ(row.field == 0 ? command.width() : command.height(), 100.0);
    EXPECT_EQ(r.panel.getCmdEdit(row.field)->text(), "100.0");
    EXPECT_FALSE(QSettings().contains(row.field == 0 ? "CreateRectWidth" : "CreateRectHeight"));
}

const SizeRow kSizeRows[] = {
    { "ZeroWidth", 0, "0", "Width must be > 0.0" },
    { "NegativeWidth", 0, "-5", "Width must be > 0.0" },
    { "TextWidth", 0, "abc", "Width must be > 0.0" },
    { "ZeroHeight", 1, "0", "Height must be > 0.0" },
    { "TextHeight", 1, "x1", "Height must be > 0.0" },
};

INSTANTIATE_TEST_SUITE_P(
    Rows, RectSizeRefused, ::testing::ValuesIn(kSizeRows), [](const auto& row) { return std::string(row.param.name); });

TEST(RectCommand, WithNoLayerFacingTheScreenItSaysSo)
{
    DrawingRunner r;
    // The model has no layer at all here, so the tap finds none to draw in.
    r.useEmptyModel();
    CommandRect command(&r.stack);
    r.start(command);
    const QByteArray before = r.bytes();
    r.tap({ 30, 40, 0 });
    const Seen seen = r.takeBox();
    EXPECT_EQ(seen.title, "No Suitable Layer");
    EXPECT_EQ(seen.text, "No layer is properly aligned with the screen.\nRotate the view first.");
    EXPECT_FALSE(command.shown());
    // The refused tap must leave nothing behind that a later click could build.
    r.clickButton();
    r.expectUntouched(before, 0);
}

// ---------------------------------------------------------------- bounding rectangle

// Answers the options dialog: the offset typed, the new-layer box, then OK (or Cancel).
struct OptionsAnswer {
    // Typed into the dialog as text, so it is read in the current unit.
    QString offset = "0";
    bool newLayer = false;
    bool accept = true;
    // Counts how often the dialog came up, so a test can also prove that it did not.
    int32_t shown = 0;
};

// Returns the driver that fills in the dialog when it opens. The lambda holds answer by reference,
// so answer must outlive the driver; the tests declare it first. The result has to be kept in a
// variable, because a discarded unique_ptr would destroy the driver at once. Widgets other than
// the options dialog, such as message boxes, are left alone.
std::unique_ptr<KitTest::ModalDriver> answerOptions(OptionsAnswer& answer)
{
    return std::make_unique<KitTest::ModalDriver>([&answer](QWidget* w) {
        auto* dialog = qobject_cast<MinRectPropertiesDlg*>(w);
        if (!dialog)
            return;
        ++answer.shown;
        if (!answer.accept) {
            dialog->cancelButton->click();
            return;
        }
        dialog->offsetEdit->setText(answer.offset);
        dialog->newLayerCheck->setChecked(answer.newLayer);
        dialog->okButton->click();
    });
}

TEST(MinRectDialog, OffsetsAreStoredInMillimetresAndRefusedWhenNotANumberOrNegative)
{
    struct Row {
        int32_t unit;
        const char* typed;
        bool stored;
        double mm;
    };
    const Row rows[] = { { 3, "1", true, 25.4 }, { 0, "10", true, 10.0 }, { 0, "0", true, 0.0 },
        { 0, "-1", false, 0.0 }, { 0, "abc", false, 0.0 }, { 0, "", false, 0.0 } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        KitTest::BoxRecorder boxes([](Kit::MsgBox&) { return int(Kit::MsgBox::Ok); });
        // Cleared for each row, otherwise the offset stored by an earlier row would make the check
        // for a missing key fail.
        QSettings().clear();
        Tqn::setCurrentUnitIndex(row.unit);
        MinRectPropertiesDlg dialog;
        dialog.offsetEdit->setText(row.typed);
        dialog.newLayerCheck->setChecked(true);
        EXPECT_EQ(dialog.storeSettings(), row.stored);
        if (row.stored) {
            EXPECT_TRUE(boxes.boxes.empty());
            EXPECT_NEAR(QSettings().value("MinRectOffset").toDouble(), row.mm, 1e-9);
            EXPECT_TRUE(QSettings().value("MinRectNewLayer").toBool());
            // The colour is read as a signed int and cast back: opaque black, 0xff000000, is
            // -16777216 as a 32-bit int. It is the default, as nothing here picks a colour.
            EXPECT_EQ(uint32_t(QSettings().value("MinRectColor").toInt()), 0xff000000u);
        }
        else {
            ASSERT_EQ(boxes.boxes.size(), 1u);
            EXPECT_EQ(boxes.boxes[0].title, "Invalid Offset");
            EXPECT_EQ(boxes.boxes[0].text, "Offset has to be a positieve number.");
            EXPECT_FALSE(QSettings().contains("MinRectOffset"));
        }
    }
    // Unit and settings outlive the test, so both are put back by hand.
    Tqn::setCurrentUnitIndex(0);
    QSettings().clear();
}

TEST(MinRectDialog, TheStoredOptionsAreShownInTheCurrentUnit)
{
    DrawingRunner r;
    QSettings().setValue("MinRectOffset", 25.4);
    QSettings().setValue("MinRectNewLayer", true);
    // Opaque red as a signed value, -65536. Settings and unit must be in place before the dialog
    // is constructed, because its widgets are checked right after that.
    QSettings().setValue("MinRectColor", int32_t(0xffff0000u));
    Tqn::setCurrentUnitIndex(3);
    MinRectPropertiesDlg dialog;
    EXPECT_EQ(dialog.offsetEdit->text(), "1.000");
    EXPECT_EQ(dialog.offsetUnitLabel->text(), "inch");
    EXPECT_TRUE(dialog.newLayerCheck->isChecked());
    EXPECT_EQ(dialog.color(), QColor(255, 0, 0));
    EXPECT_TRUE(dialog.colorButton->styleSheet().contains("rgb(255,0,0)"));
}

TEST(MinRectCommand, TenMillimetresAroundAContourEnlargeItsBoxOnEverySide)
{
    DrawingRunner r;
    // Selected before the start, so the command handles this contour during startBaseCommand
    // without a further pick.
    r.selection().addOrRemove(contPick(*r.model, Kind::PolyKind, 0, 0));
    OptionsAnswer answer { "10" };
    auto driver = answerOptions(answer);
    const QByteArray before = r.bytes();
    CommandMinRect command(&r.stack);
    ASSERT_TRUE(r.stack.startBaseCommand(&command));
    EXPECT_EQ(answer.shown, 1);
    r.expectOneStep(before, 0);
    TqnSD::MsrLayer& l = r.model->layers()[0];
    ASSERT_EQ(l.count(), 3);
    const Extent e = extentOf(l[2]);
    EXPECT_EQ(e.elements, 4);
    EXPECT_NEAR(e.x0, -10.0, 1e-9);
    EXPECT_NEAR(e.y0, -10.0, 1e-9);
    EXPECT_NEAR(e.x1, 110.0, 1e-9);
    EXPECT_NEAR(e.y1, 110.0, 1e-9);
    // Compares the measured box with a separate calculation from the square's four corners and the
    // same offset.
    EXPECT_TRUE(numpyOracle({ "extent", "0,0;100,0;100,100;0,100", "10", numberList({ e.x0, e.y0, e.x1, e.y1 }) }));
    EXPECT_EQ(l[2].color(), 0xff000000u);
    EXPECT_EQ(r.selection().contCount(), 0);
    EXPECT_EQ(r.stack.baseCommand(), &command) << "it waits for picks";
}

TEST(MinRectCommand, ALayerAndTheWholeMeasurementSpanEveryContourTheyHold)
{
    struct Row {
        int32_t kind;
        double x0, y0, x1, y1;
    };
    // The sample's squares span 0 to 100 both ways, and 200 to 250 by 0 to 50. Together that is 0
    // to 250 by 0 to 100, whether the layer or the whole model is picked.
    for (const Row& row : { Row { Kind::LayerKind, 0, 0, 250, 100 }, Row { Kind::ModelKind, 0, 0, 250, 100 } }) {
        SCOPED_TRACE(row.kind);
        DrawingRunner r;
        // A poly without a contour adds nothing.
        TqnSD::MsrLayer& layer = r.model->layers()[0];
        // The copy goes to index 0, so a poly without a contour is met before any extent is known.
        // It brings the layer to three polys, which puts the new rectangle at index 3.
        layer.insert(0, new TqnSD::MsrPoly(*r.model->layers()[0].polyAt(0)));
        layer[0].setContour(nullptr);
        r.model->undoStack().clear();
        CommandMinRect command(&r.stack);
        OptionsAnswer answer;
        auto driver = answerOptions(answer);
        ASSERT_TRUE(r.stack.startBaseCommand(&command));
        // Taken after the start: with an empty selection the command draws nothing until
        // processPick is called.
        const QByteArray before = r.bytes();
        TqnSD::MsrPickContResult pick = contPick(*r.model, row.kind, 0, -1);
        command.processPick(&pick);
        r.expectOneStep(before, 0);
        ASSERT_EQ(layer.count(), 4);
        const Extent e = extentOf(layer[3]);
        EXPECT_NEAR(e.x0, row.x0, 1e-9);
        EXPECT_NEAR(e.y0, row.y0, 1e-9);
        EXPECT_NEAR(e.x1, row.x1, 1e-9);
        EXPECT_NEAR(e.y1, row.y1, 1e-9);
    }
}

TEST(MinRectCommand, WithANewLayerEachPickGetsItsOwnLayerInThePickedPlane)
{
    DrawingRunner r;
    // A second layer in another plane, so that the new layers' planes can be told apart.
    TqnSD::MsrLayer& second = DrawingTest::addLayer(*r.model);
    DrawingTest::addPoly(*r.model, second, DrawingTest::square(0, 0, 20));
    Ulv::Trf3 shifted = second.planeTransformation();
    // Moves the second layer by 500 in one entry of its matrix; the same entry is compared below
    // to tell which source layer a new one came from.
    shifted.m[0][3] -= 500.0;
    second.setProjection(second.planeMode(), shifted, false);
    r.model->undoStack().clear();
    r.selection().addOrRemove(contPick(*r.model, Kind::PolyKind, 0, 1));
    r.selection().addOrRemove(contPick(*r.model, Kind::LayerKind, 1, -1));
    OptionsAnswer answer { "0", true };
    auto driver = answerOptions(answer);
    CommandMinRect command(&r.stack);
    ASSERT_TRUE(r.stack.startBaseCommand(&command));
    ASSERT_EQ(r.model->layers().count(), 4);
    // Each pick is its own step, made up of the new layer and the rectangle in it.
    EXPECT_EQ(r.depth(), 2);
    for (int32_t i : { 2, 3 }) {
        TqnSD::MsrLayer& added = r.model->layers()[i];
        EXPECT_EQ(QString::fromUtf16(added.objectName()), "Bounding Rectangle");
        ASSERT_EQ(added.count(), 1);
        EXPECT_EQ(extentOf(added[0]).elements, 4);
    }
    // The selection keeps its picks ordered: the layer's rectangle comes first.
    EXPECT_TRUE(r.model->layers()[2].isSamePlane(r.model->layers()[1].planeTransformation()));
    EXPECT_TRUE(r.model->layers()[3].isSamePlane(r.model->layers()[0].planeTransformation()));
    EXPECT_EQ(r.model->layers()[2].planeTransformation().m[0][3], r.model->layers()[1].planeTransformation().m[0][3]);
    EXPECT_EQ(r.model->layers()[3].planeTransformation().m[0][3], r.model->layers()[0].planeTransformation().m[0][3]);
    // Widths confirm the pairing: 20 for the square in the second layer, 50 for the smaller square
    // of the first.
    EXPECT_NEAR(extentOf(r.model->layers()[2][0]).x1 - extentOf(r.model->layers()[2][0]).x0, 20.0, 1e-9);
    EXPECT_NEAR(extentOf(r.model->layers()[3][0]).x1 - extentOf(r.model->layers()[3][0]).x0, 50.0, 1e-9);
    ASSERT_TRUE(r.model->undoStack().undo());
    EXPECT_EQ(r.model->layers().count(), 3) << "undo takes the new layer out with its rectangle";
}

TEST(MinRectCommand, OnlyElementsSelectedAreRefusedAndTheSelectionCleared)
{
    DrawingRunner r;
    r.selection().addOrRemove(contPick(*r.model, Kind::ElementKind, 0, 0));
    const QByteArray before = r.bytes();
    OptionsAnswer answer;
    auto driver = answerOptions(answer);
    CommandMinRect command(&r.stack);
    r.stack.startBaseCommand(&command);
    const Seen seen = r.takeBox();
    EXPECT_EQ(seen.title, "Invalid Selection");
    EXPECT_EQ(seen.text, "Minimum Rectangle cannot be used\non elements or dimensions.");
    // The refusal comes before the options, so the dialog is not opened for a selection that
    // cannot be used.
    EXPECT_EQ(answer.shown, 0);
    EXPECT_EQ(r.selection().contCount(), 0);
    r.expectUntouched(before, 0);
}

TEST(MinRectCommand, ContoursBesideElementsAreWarnedAboutAndGetTheirRectangles)
{
    DrawingRunner r;
    r.selection().addOrRemove(contPick(*r.model, Kind::ElementKind, 0, 0));
    r.selection().addOrRemove(contPick(*r.model, Kind::PolyKind, 0, 1));
    OptionsAnswer answer;
    auto driver = answerOptions(answer);
    CommandMinRect command(&r.stack);
    r.stack.startBaseCommand(&command);
    const Seen seen = r.takeBox();
    EXPECT_EQ(seen.text, "Minimum Rectangle will only be set for\nselected contours and layers.");
    // One step: the element is left out after the warning, and just the second square, from 200 to
    // 250, gets a rectangle.
    EXPECT_EQ(r.depth(), 1);
    const Extent e = extentOf(r.model->layers()[0][2]);
    EXPECT_NEAR(e.x0, 200.0, 1e-9);
    EXPECT_NEAR(e.x1, 250.0, 1e-9);
}

TEST(MinRectCommand, CancellingTheOptionsChangesNothingAndKeepsTheCommandAsBase)
{
    DrawingRunner r;
    r.selection().addOrRemove(contPick(*r.model, Kind::PolyKind, 0, 0));
    const QByteArray before = r.bytes();
    OptionsAnswer answer;
    answer.accept = false;
    auto driver = answerOptions(answer);
    CommandMinRect command(&r.stack);
    r.stack.startBaseCommand(&command);
    r.expectUntouched(before, 0);
    // Cancelling gives up this run but not the command, which stays ready for picks. The dialog's
    // values are not stored either.
    EXPECT_EQ(r.stack.baseCommand(), &command);
    EXPECT_FALSE(QSettings().contains("MinRectOffset"));
}

TEST(MinRectCommand, AContourTappedThroughTheSelectionCommandIsOneStep)
{
    BeepHost host;
    DrawingRunner r;
    OptionsAnswer answer;
    auto driver = answerOptions(answer);
    CommandMinRect command(&r.stack);
    ASSERT_TRUE(r.stack.startBaseCommand(&command));
    // Runs on top of the rectangle command, which stays the base command. A contour tapped here
    // must end up there as a pick.
    BeepingSelect select(&r.stack, CommandSelect::ContourMode, host.services());
    r.stack.startCommand(&select, false);
    const QByteArray before = r.bytes();
    // Hits the bottom edge of the smaller square, which spans 200 to 250 by 0 to 50.
    r.tap({ 225, 0, 0 });
    r.expectOneStep(before, 0);
    const Extent e = extentOf(r.model->layers()[0][2]);
    EXPECT_NEAR(e.x0, 200.0, 1e-9);
    EXPECT_NEAR(e.y1, 50.0, 1e-9);
    // An element pick makes nothing.
    TqnSD::MsrPickContResult element = contPick(*r.model, Kind::ElementKind, 0, 0);
    command.processPick(&element);
    EXPECT_EQ(r.depth(), 1);
}

TEST(MinRectCommand, WithoutAMeasurementItEnds)
{
    // Started without a model, so there is nothing to pick from. Unlike after a cancelled dialog,
    // the command does not stay as the base.
    DrawingRunner r(false);
    CommandMinRect command(&r.stack);
    r.stack.startBaseCommand(&command);
    EXPECT_EQ(r.stack.baseCommand(), nullptr);
}

} // namespace rect_commands_test
} // namespace
