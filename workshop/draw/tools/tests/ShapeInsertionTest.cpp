// The parametric shape dialogs and their insertion: values typed into the dialogs become one
// new contour below the content in one history step, the dependent dimensions follow while
// the user types, refused input keeps the dialog open and stores nothing, and the remembered
// values come back (a stored text that is no finite number gives the default).

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtCore/QVariant>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "base/text/Units.h"
#include "workshop/draw/editor/tests/EditorFixture.h"
#include "workshop/draw/panels/DrawingModuleSettings.h"
#include "workshop/draw/tools/DefaultState.h"
#include "workshop/draw/tools/DrawToolKeys.h"
#include "workshop/draw/tools/ShapeDialogs.h"
#include "workshop/draw/tools/ShapeInsertion.h"

namespace {
namespace shape_insertion_test {

using namespace DrawEditorTest;
using DrawingModule::DimensionEdit;
using DrawingModule::ParametricShape;
using DrawingModule::ShapeDialog;
using Tqn::Point2D;

// Types text into the shape dialogs by object name, presses OK or Cancel, and checks the dialog's
// values, the remembered settings or the contour that reached the sketch. ShapeEditor replaces the
// modal run of a dialog by a scripted one, while one test goes through the real modal loop with an
// answer queued beforehand. Remembered values persist between dialogs, so tests that depend on
// defaults or on an empty store clear the shape's settings group first. Three switches map a shape
// to its settings group, dialog and action, and must be extended together.
struct Typed {
    const char* edit;
    const char* text;
};

// The full option set without profiles, for the editors built in this namespace.
DrawingModule::DrawingWidgetOptions options()
{
    DrawingModule::DrawingWidgetOptions o = DrawingModule::DrawingWidgetOptions::all();
    o.profiles = false;
    return o;
}

// Drops what earlier dialogs of this kind remembered, so the next one starts from its defaults. It
// has to run before the dialog is constructed, because the constructor reads the stored values.
void clearGroup(const char* group)
{
    DrawingModule::DrawingModuleSettings settings { QLatin1String(group) };
    settings.remove(QString());
}

// Opens the settings group anew at each call, so it reports what is stored now. An empty list is
// how the tests see that a dialog stored nothing.
QStringList storedKeys(const char* group)
{
    DrawingModule::DrawingModuleSettings settings { QLatin1String(group) };
    return settings.allKeys();
}

// The settings group in which the shape's dialog remembers its values; used both to clear it and
// to inspect it.
const char* groupOf(ParametricShape shape)
{
    switch (shape) {
    case ParametricShape::Rectangle:
        return Workshop::Keys::Draw::kInsertRectangleDialog;
    case ParametricShape::LShape:
        return Workshop::Keys::Draw::kInsertLShapeDialog;
    case ParametricShape::UShape:
        return Workshop::Keys::Draw::kInsertUShapeDialog;
    case ParametricShape::DoubleArc:
        return Workshop::Keys::Draw::kInsertDoubleArcDialog;
    case ParametricShape::Triangle:
        return Workshop::Keys::Draw::kInsertTriangleDialog;
    }
    return "";
}

// Builds the dialog on its own, without an editor. The caller still has to call showValues()
// before typing. A shape without a case gives null.
std::unique_ptr<ShapeDialog> makeDialog(ParametricShape shape)
{
    switch (shape) {
    case ParametricShape::Rectangle:
        return std::make_unique<DrawingModule::InsertRectangleDialog>();
    case ParametricShape::LShape:
        return std::make_unique<DrawingModule::InsertLShapeDialog>();
    case ParametricShape::UShape:
        return std::make_unique<DrawingModule::InsertUShapeDialog>();
    case ParametricShape::DoubleArc:
        return std::make_unique<DrawingModule::InsertDoubleArcDialog>();
    case ParametricShape::Triangle:
        return std::make_unique<DrawingModule::InsertTriangleDialog>();
    }
    return nullptr;
}

// Looks the edit up by its object name. A wrong name is recorded as a failure with that name and
// gives null, which type() skips so that the remaining edits are still filled.
DimensionEdit* editOf(ShapeDialog& dialog, const char* name)
{
    auto* edit = dialog.findChild<DimensionEdit*>(QLatin1String(name));
    EXPECT_NE(edit, nullptr) << name;
    return edit;
}

// Replaces the edit's text by key clicks, as the user types it.
void type(ShapeDialog& dialog, const std::vector<Typed>& typed)
{
    // Edits are filled in the given order, which matters because typing in one can change the
    // values of others.
    for (const Typed& t : typed) {
        DimensionEdit* edit = editOf(dialog, t.edit);
        if (edit == nullptr)
            continue;
        edit->setFocus();
        // Selecting the old text makes the first key replace it; without this the typed digits
        // would be added to the number already shown.
        edit->selectAll();
        // Keys arrive one at a time, so the dialog passes through the values in between: typing
        // 1500 shows 1, 15 and 150 first. Dependent values must come out right after such a
        // sequence.
        QTest::keyClicks(edit, QString::fromUtf8(t.text));
    }
}

// Answers the next modal dialog (the message box of a refused OK) from its event loop.
void whenModal(std::function<void(QWidget*)> answer)
{
    // The zero timer fires in the next event loop that runs, which is the one a modal dialog
    // starts. So this must be called before the action that opens the dialog; afterwards the
    // caller is already blocked. The callback is copied because this function has returned by
    // then.
    QTimer::singleShot(0, [answer] {
        // If no modal dialog is up when the timer fires, nothing is answered and the callback is
        // not called.
        if (QWidget* modal = QApplication::activeModalWidget())
            answer(modal);
    });
}

// Clicks OK; answers the message the click raised (empty when none).
QString clickOk(ShapeDialog& dialog)
{
    QString message;
    // Writes into the local message, so the timer must not outlive this function.
    whenModal([&message](QWidget* w) {
        // Another kind of modal widget is left alone and the message stays empty.
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            message = box->text();
            box->accept();
        }
    });
    // Returns after any message box has been closed, because the box blocks inside this click.
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    // The timer did not fire when no box came up: drop it before the message goes.
    QCoreApplication::processEvents();
    return message;
}

// The editor with the tool set whose shape dialogs get the typed values and OK (or Cancel).
struct ShapeEditor {
    // The script gets this pointer, so a ShapeEditor must stay where it was built and not be
    // copied or moved while its editor lives.
    ShapeEditor(const Tqn::Sketch& sketch, std::vector<Typed> typed, bool cancel = false)
    {
        DrawingModule::ToolSet tools = DrawingModule::makeToolSet();
        // Replaces how the dialogs are run, and is done before the tool set is moved into the
        // editor. The lambda takes copies of the typed values and the cancel flag, since the
        // constructor's arguments are gone when an action is triggered.
        DrawingModule::installShapeInsertion(tools, [this, typed, cancel](ShapeDialog& dialog) {
            ++runs;
            // Shown without a modal loop, so the script can type and click straight after.
            dialog.show();
            type(dialog, typed);
            if (cancel)
                QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
            else
                message = clickOk(dialog);
            // Tells the insertion whether to go on. After a refused OK the dialog is still open
            // and its result is not Accepted, so nothing is inserted.
            return dialog.result() == QDialog::Accepted;
        });
        editor = std::make_unique<Editor>(documentOf({ { "A", sketch } }), options(), std::move(tools));
    }

    // Counts the dialogs run, so a test can tell that one action opened exactly one.
    int runs = 0;
    // Text of the message box the last OK raised, empty if there was none or the dialog was
    // cancelled.
    QString message;
    // Declared last and so destroyed first, while the members its dialog script writes to still
    // exist.
    std::unique_ptr<Editor> editor;
};

// Object name of the action that inserts the shape. Only some of the names capitalise the word
// Shape, so they cannot be put together from the enumerator.
const char* actionOf(ParametricShape shape)
{
    switch (shape) {
    case ParametricShape::Rectangle:
        return "actionInsertRectangle";
    case ParametricShape::LShape:
        return "actionInsertLshape";
    case ParametricShape::UShape:
        return "actionInsertUshape";
    case ParametricShape::DoubleArc:
        return "actionInsertDoubleArc";
    case ParametricShape::Triangle:
        return "actionInsertTriangle";
    }
    return "";
}

// Content from (50, 100) to (450, 500): a shape lands with its local origin on x = 50 and its
// top at 100 - 0.05 * 400 = 80.
Tqn::Sketch contentSketch()
{
    // Its width and height are both 400, so the 5 percent gap below the content is 20.
    Tqn::Sketch s;
    s.addContour("content", polyline({ { 50, 100 }, { 450, 100 }, { 450, 500 }, { 50, 500 } }, true));
    return s;
}

// Reports x and y separately with the given text, so a failure in a loop names the vertex or
// centre concerned.
void expectNear(Point2D actual, Point2D expected, double tolerance, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

// Goes by the type of the canvas state, so any instance of the Select tool counts.
bool isSelectTool(const Editor& e)
{
    return dynamic_cast<DrawingModule::DefaultState*>(&e.widget->canvas()->state()) != nullptr;
}

// ---- Shapes typed into the dialogs and inserted through the widget's actions ----

struct ShapeRow {
    // Test name suffix; it must be unique within the table.
    const char* name;
    ParametricShape shape;
    // Edits not listed keep their default, which is why the U shape's row can be empty.
    std::vector<Typed> typed;
    // The chain's vertices in local coordinates (the shape's own origin at (0, 0)).
    std::vector<Point2D> vertices;
    // The centres of its arcs, by curve index (-1: a line).
    std::vector<std::pair<int, Point2D>> centres;
};

class TypedShape : public ::testing::TestWithParam<ShapeRow> { };

// Inserts the shape through its action and predicts the position from the row's local vertices
// alone: the left edge of the local origin goes to x = 50 and the highest vertex to y = 80.
TEST_P(TypedShape, BecomesTheOnlySelectedContourBelowTheContentInOneStep)
{
    const ShapeRow& row = GetParam();
    clearGroup(groupOf(row.shape));
    ShapeEditor s(contentSketch(), row.typed);
    Editor& e = *s.editor;
    // Counted after the editor is built, so the difference is the insertion alone.
    const size_t stepsBefore = e.history.size();
    e.widget->action(actionOf(row.shape))->trigger();
    settle();
    EXPECT_EQ(s.runs, 1);
    EXPECT_TRUE(s.message.isEmpty()) << s.message.toStdString();
    EXPECT_EQ(e.history.size(), stepsBefore + 1);
    const Tqn::Sketch* sketch = e.widget->currentSketch();
    ASSERT_EQ(sketch->contours.size(), 2u);
    // The shape is appended behind the content, at index 1, without a name and without display
    // information.
    EXPECT_TRUE(sketch->contours[1]->name().empty());
    for (const Tqn::SketchContour::DisplayInfoPtr& info : sketch->contours[1]->displayInfos())
        EXPECT_EQ(info, nullptr);
    const Tqn::CompositeCurve2D& added = sketch->contours[1]->curve();
    // A closed chain has as many curves as vertices. This is asserted before the loop, which
    // indexes the curve by the row's vertices.
    ASSERT_EQ(added.size(), row.vertices.size());
    EXPECT_TRUE(added.isClosed());
    // Starts at minus infinity so that a shape lying wholly below its origin still gets its true
    // top.
    double top = -std::numeric_limits<double>::infinity();
    // The arcs of these rows never rise above their end points.
    for (const Point2D& v : row.vertices)
        top = std::max(top, v.y);
    // The rectangle's top is 0, so it moves by (50, 80) and its bottom ends at -300 + 80 = -220.
    // The double arc's top is 1200, so it moves by (50, -1120).
    const Point2D shift { 50.0, 80.0 - top };
    for (size_t i = 0; i < row.vertices.size(); ++i)
        expectNear(added.vertex(i), { row.vertices[i].x + shift.x, row.vertices[i].y + shift.y }, 1e-6,
            "vertex " + std::to_string(i));
    // End points alone do not fix an arc, so its centre is compared as well, at the curve index
    // the row names.
    for (const auto& [curve, centre] : row.centres)
        expectNear(added.curve(static_cast<size_t>(curve)).centre(), { centre.x + shift.x, centre.y + shift.y }, 1e-6,
            "centre of curve " + std::to_string(curve));
    // Just the new contour is selected, as a whole item; the content, cutouts and features are
    // not.
    Tqn::NestedSelection<2> only;
    only.setItem(true, 1);
    EXPECT_TRUE(e.widget->contourSelection() == only);
    EXPECT_TRUE(e.widget->cutoutSelection().isEmpty());
    EXPECT_TRUE(e.widget->featureSelection().isEmpty());
    EXPECT_TRUE(isSelectTool(e));
    // The accepted values were remembered.
    EXPECT_FALSE(storedKeys(groupOf(row.shape)).isEmpty());
}

// Vertices follow from the typed and default lengths. In the L shape an inner length of 1500 plus
// the leg's width of 600 gives the 2100 of the second vertex. In the double arc the inner radius
// 600 plus the width 600 gives the outer radius 1200. In the triangle the second vertex (500, 866)
// lies 1000 from the origin, the unchanged side 0.
INSTANTIATE_TEST_SUITE_P(Rows, TypedShape,
    ::testing::Values(
        // Height 300 below content from y = 100 to 500: top at 80, bottom at -220.
        ShapeRow { "RectangleBelowContent", ParametricShape::Rectangle,
            { { "widthEdit", "400" }, { "heightEdit", "300" } }, { { 0, 0 }, { 400, 0 }, { 400, -300 }, { 0, -300 } },
            {} },
        ShapeRow { "LShapeCorners", ParametricShape::LShape,
            { { "angleEdit", "90" }, { "length0Edit", "2000" }, { "length1Edit", "2000" }, { "length2Edit", "600" },
                { "length5Edit", "600" } },
            { { 0, 0 }, { 2000, 0 }, { 2000, -600 }, { 600, -600 }, { 600, -2000 }, { 0, -2000 } }, {} },
        // The inner length of the top leg typed: the top leg grows by as much.
        ShapeRow { "LShapeInnerLengthTyped", ParametricShape::LShape, { { "length3Edit", "1500" } },
            { { 0, 0 }, { 2100, 0 }, { 2100, -600 }, { 600, -600 }, { 600, -2000 }, { 0, -2000 } }, {} },
        ShapeRow { "UShapeDefaults", ParametricShape::UShape, {},
            { { 0, 0 }, { 2000, 0 }, { 2000, -2000 }, { 1400, -2000 }, { 1400, -600 }, { 600, -600 }, { 600, -2000 },
                { 0, -2000 } },
            {} },
        // Centre (1200, 0); the outer arc from (0, 0) clockwise to (1200, 1200), the inner one
        // ending at (600, 0).
        ShapeRow { "DoubleArcCentreAndEnds", ParametricShape::DoubleArc,
            { { "angleEdit", "90" }, { "length0Edit", "600" }, { "length1Edit", "600" } },
            { { 0, 0 }, { 1200, 1200 }, { 1200, 600 }, { 600, 0 } }, { { 0, { 1200, 0 } }, { 2, { 1200, 0 } } } },
        // Angle 0 typed as 90: angle 1 becomes 30 degrees and side 2 2000; side 0 and angle 2 stay.
        ShapeRow { "TriangleFromATypedAngle", ParametricShape::Triangle, { { "angle0Edit", "90" } },
            { { 0, 0 }, { 500, 500 * std::numbers::sqrt3 }, { 2000, 0 } }, {} }),
    [](const ::testing::TestParamInfo<ShapeRow>& row) { return std::string(row.param.name); });

// With no content there is nothing to place the shape below, so its local origin stays at (0, 0)
// and the rectangle extends down to (300, -200).
TEST(ShapeInsertion, RectangleInAnEmptyDrawingHasItsTopLeftCornerAtTheOrigin)
{
    clearGroup(Workshop::Keys::Draw::kInsertRectangleDialog);
    ShapeEditor s(Tqn::Sketch(), { { "widthEdit", "300" }, { "heightEdit", "200" } });
    // Calls the widget's slot directly instead of the action, so this entry is covered too.
    s.editor->widget->onInsertRectangle();
    settle();
    ASSERT_EQ(s.editor->widget->currentSketch()->contours.size(), 1u);
    const Tqn::BoundingBox2D box = s.editor->widget->currentSketch()->contours[0]->boundingBox();
    EXPECT_NEAR(box.xmin, 0.0, 1e-9);
    EXPECT_NEAR(box.ymax, 0.0, 1e-9);
    EXPECT_NEAR(box.xmax, 300.0, 1e-9);
    EXPECT_NEAR(box.ymin, -200.0, 1e-9);
}

// The program's own path: the dialog runs modally and is answered from its event loop.
TEST(ShapeInsertion, ModalDialogFromTheToolSetOfTheProgram)
{
    clearGroup(Workshop::Keys::Draw::kInsertDoubleArcDialog);
    // Uses the tool set as the program makes it, without the scripted replacement of ShapeEditor.
    Editor e(documentOf({ { "A", contentSketch() } }), options(), DrawingModule::makeToolSet());
    bool answered = false;
    // Queued before the trigger below, because that call does not return until the dialog has been
    // closed.
    whenModal([&answered](QWidget* w) {
        auto* dialog = qobject_cast<DrawingModule::InsertDoubleArcDialog*>(w);
        if (dialog == nullptr) {
            // A different dialog is rejected instead of ignored; left open, its modal loop would
            // keep the test from ever ending.
            if (auto* other = qobject_cast<QDialog*>(w))
                other->reject();
            return;
        }
        // Noted so that a run in which the expected dialog never appeared fails with a clear
        // cause.
        answered = true;
        type(*dialog, { { "length0Edit", "200" }, { "length1Edit", "300" } });
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    });
    const size_t steps = e.history.size();
    e.widget->action("actionInsertDoubleArc")->trigger();
    settle();
    EXPECT_TRUE(answered);
    EXPECT_EQ(e.history.size(), steps + 1);
    ASSERT_EQ(e.widget->currentSketch()->contours.size(), 2u);
    // A quarter ring of outer radius 500: its top 500 above its local origin, placed at y = 80.
    const Tqn::BoundingBox2D box = e.widget->currentSketch()->contours[1]->boundingBox();
    // The inner radius 200 plus the width 300 gives 500. The box therefore runs from 50 to 550 in
    // x and from 80 down to 80 - 500 = -420 in y.
    EXPECT_NEAR(box.xmin, 50.0, 1e-6);
    EXPECT_NEAR(box.ymax, 80.0, 1e-6);
    EXPECT_NEAR(box.ymin, -420.0, 1e-6);
    EXPECT_NEAR(box.xmax, 550.0, 1e-6);
    EXPECT_TRUE(isSelectTool(e));
}

// Typed values must have no effect after Cancel, neither on the sketch nor on what the dialog
// remembers.
TEST(ShapeInsertion, CancelChangesNothingAndReturnsToSelect)
{
    clearGroup(Workshop::Keys::Draw::kInsertLShapeDialog);
    ShapeEditor s(contentSketch(), { { "length0Edit", "900" } }, true);
    Editor& e = *s.editor;
    // Another tool is started first, so that ending up in Select is a change the test can see.
    e.widget->action("actionDrawLine")->trigger();
    settle();
    ASSERT_FALSE(isSelectTool(e));
    const size_t steps = e.history.size();
    e.widget->onInsertLShape();
    settle();
    EXPECT_EQ(s.runs, 1);
    EXPECT_EQ(e.history.size(), steps);
    EXPECT_EQ(e.widget->currentSketch()->contours.size(), 1u);
    EXPECT_TRUE(storedKeys(Workshop::Keys::Draw::kInsertLShapeDialog).isEmpty());
    EXPECT_TRUE(isSelectTool(e));
}

// The same refusal as in the table of refused input, but seen from the editor: the message appears
// and neither a step nor a stored value follows.
TEST(ShapeInsertion, RefusedInputInsertsNothing)
{
    clearGroup(Workshop::Keys::Draw::kInsertRectangleDialog);
    ShapeEditor s(contentSketch(), { { "widthEdit", "0" } });
    Editor& e = *s.editor;
    const size_t steps = e.history.size();
    e.widget->onInsertRectangle();
    settle();
    EXPECT_EQ(s.message, QStringLiteral("Please enter a length larger than 0."));
    EXPECT_EQ(e.history.size(), steps);
    EXPECT_TRUE(storedKeys(Workshop::Keys::Draw::kInsertRectangleDialog).isEmpty());
}

// ---- Refused input: the dialog stays open with its message and stores nothing ----

struct RefusedRow {
    // Test name suffix; it must be unique within the table.
    const char* name;
    ParametricShape shape;
    // Applied on top of the defaults, so a row lists just what makes the input invalid.
    std::vector<Typed> typed;
    // The exact text expected in the message box, which also tells which check refused the input.
    const char* message;
};

class RefusedInput : public ::testing::TestWithParam<RefusedRow> { };

// Works on the dialog alone and looks at it after the refused OK, while it is still open for
// correction.
TEST_P(RefusedInput, KeepsTheDialogOpenAndStoresNothing)
{
    const RefusedRow& row = GetParam();
    clearGroup(groupOf(row.shape));
    std::unique_ptr<ShapeDialog> dialog = makeDialog(row.shape);
    // Fills the edits from the values before anything is typed; the row then overwrites some of
    // them.
    dialog->showValues();
    dialog->show();
    type(*dialog, row.typed);
    EXPECT_EQ(clickOk(*dialog), QString::fromUtf8(row.message));
    EXPECT_TRUE(dialog->isVisible());
    // Visible and not accepted are checked separately, since a caller goes by the result.
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(storedKeys(groupOf(row.shape)).isEmpty());
    // Names any key that was stored after all, which the check above does not print.
    for (const QString& k : storedKeys(groupOf(row.shape)))
        ADD_FAILURE() << k.toStdString();
}

// Shared by the rows whose lengths must be positive, and used for text that is no number as well.
constexpr const char* kLengthMessage = "Please enter a length larger than 0.";
// For corners of straight-sided shapes, where both 0 and 180 are refused. The double arc allows up
// to a full turn and spells out its own message in its rows.
constexpr const char* kAngleMessage = "Please enter an angle between 0 and 180 degrees.";

// Several rows fail on a derived value and not on the typed one. L shape: 2000 - 2500 = -500 for
// an inner length. U shape: 2000 - 1500 - 600 = -100 for the band's inner edge. Double arc: 5000 /
// 600 is about 8.33 radians, more than a full turn of 6.28. Triangle: 150 + 60 = 210 degrees
// leaves nothing for the third angle.
INSTANTIATE_TEST_SUITE_P(Rows, RefusedInput,
    ::testing::Values(
        RefusedRow { "RectangleZeroWidth", ParametricShape::Rectangle, { { "widthEdit", "0" } }, kLengthMessage },
        RefusedRow { "RectangleText", ParametricShape::Rectangle, { { "heightEdit", "wide" } }, kLengthMessage },
        RefusedRow { "LShapeZeroAngle", ParametricShape::LShape, { { "angleEdit", "0" } }, kAngleMessage },
        RefusedRow { "LShapeStraightAngle", ParametricShape::LShape, { { "angleEdit", "180" } }, kAngleMessage },
        // A left leg wider than the top leg is long: the top leg's inner length turns negative.
        RefusedRow {
            "LShapeNegativeInnerLength", ParametricShape::LShape, { { "length5Edit", "2500" } }, kLengthMessage },
        RefusedRow { "UShapeStraightAngle", ParametricShape::UShape, { { "angle1Edit", "180" } }, kAngleMessage },
        // Arms wider than the top edge leave the band no inner edge.
        RefusedRow { "UShapeNegativeBandEdge", ParametricShape::UShape, { { "length7Edit", "1500" } }, kLengthMessage },
        // Every value is finite and in range, yet outward-leaning arms of the largest lengths
        // put a corner beyond the largest number.
        RefusedRow { "UShapeCornerOverflows", ParametricShape::UShape,
            { { "angle0Edit", "120" }, { "angle1Edit", "120" }, { "length1Edit", "1.7e308" },
                { "length2Edit", "1.7e308" } },
            "These dimensions give no shape." },
        RefusedRow { "DoubleArcFullTurn", ParametricShape::DoubleArc, { { "angleEdit", "360" } },
            "Please enter an angle between 0 and 360 degrees." },
        // An inner arc length that asks for more than a full turn refuses the sweep it gives.
        RefusedRow { "DoubleArcTooLongAnArc", ParametricShape::DoubleArc, { { "length2Edit", "5000" } },
            "Please enter an angle between 0 and 360 degrees." },
        // A refused arc length changes nothing else, yet stays refused in its edit.
        RefusedRow {
            "DoubleArcInnerArcTypedZero", ParametricShape::DoubleArc, { { "length2Edit", "0" } }, kLengthMessage },
        RefusedRow {
            "DoubleArcOuterArcTypedText", ParametricShape::DoubleArc, { { "length3Edit", "long" } }, kLengthMessage },
        RefusedRow { "DoubleArcText", ParametricShape::DoubleArc, { { "length1Edit", "r" } }, kLengthMessage },
        // Angle 0 and angle 2 add up to more than 180 degrees: no room for angle 1.
        RefusedRow {
            "TriangleAngleSumTooLarge", ParametricShape::Triangle, { { "angle0Edit", "150" } }, kAngleMessage },
        RefusedRow { "TriangleZeroSide", ParametricShape::Triangle, { { "length1Edit", "0" } }, kLengthMessage }),
    [](const ::testing::TestParamInfo<RefusedRow>& row) { return std::string(row.param.name); });

// ---- Dependent dimensions while typing ----

TEST(ShapeDialogs, DefaultsShowTheirDerivedValues)
{
    // All five groups are cleared first, because the dialogs below would otherwise show remembered
    // values in place of defaults.
    for (const char* group : { Workshop::Keys::Draw::kInsertRectangleDialog, Workshop::Keys::Draw::kInsertLShapeDialog,
             Workshop::Keys::Draw::kInsertUShapeDialog, Workshop::Keys::Draw::kInsertDoubleArcDialog,
             Workshop::Keys::Draw::kInsertTriangleDialog })
        clearGroup(group);
    DrawingModule::InsertRectangleDialog rectangle;
    rectangle.showValues();
    // Compared with formatLength's own output, so the check holds whatever form lengths are shown
    // in.
    EXPECT_EQ(rectangle.widthEdit->text(), Tqn::formatLength(1000.0));
    DrawingModule::InsertLShapeDialog l;
    l.showValues();
    // Inner lengths are the outer ones less the width of the other leg: 2000 - 600 = 1400.
    EXPECT_NEAR(l.values.length3, 1400.0, 1e-9);
    EXPECT_NEAR(l.values.length4, 1400.0, 1e-9);
    EXPECT_EQ(l.angleEdit->text(), QStringLiteral("90.00"));
    EXPECT_EQ(rectangle.windowTitle(), QStringLiteral("Enter dimensions"));
    // Both dialogs must carry a picture of the shape; a missing label and a label with a null
    // pixmap both fail.
    for (QLabel* picture :
        { rectangle.findChild<QLabel*>(QStringLiteral("label")), l.findChild<QLabel*>(QStringLiteral("label")) })
        EXPECT_FALSE(picture == nullptr || picture->pixmap().isNull());
    DrawingModule::InsertUShapeDialog u;
    u.showValues();
    EXPECT_NEAR(u.values.length4, 1400.0, 1e-9);
    // The band's inner edge loses both arms: 2000 - 600 - 600 = 800.
    EXPECT_NEAR(u.values.length5, 800.0, 1e-9);
    EXPECT_NEAR(u.values.length6, 1400.0, 1e-9);
    DrawingModule::InsertDoubleArcDialog arc;
    arc.showValues();
    // Arc length is radius times sweep, with a default sweep of a quarter turn: 600 * pi / 2 =
    // 942.48 inside and 1200 * pi / 2 = 1884.96 outside.
    EXPECT_NEAR(arc.values.length2, 942.48, 0.01);
    EXPECT_NEAR(arc.values.length3, 1884.96, 0.01);
    DrawingModule::InsertTriangleDialog triangle;
    triangle.showValues();
    // The default triangle is equilateral, with sides of 1000 and angles of 60 degrees.
    EXPECT_NEAR(triangle.values.length1, 1000.0, 1e-9);
    EXPECT_EQ(triangle.angle1Edit->text(), QStringLiteral("60.00"));
}

// A typed angle keeps one side and one angle and recomputes the rest. The second dialog repeats
// this with typed sides around an angle beyond 90 degrees.
TEST(ShapeDialogs, TriangleFollowsATypedAngleAndAnObtuseTypedSide)
{
    clearGroup(Workshop::Keys::Draw::kInsertTriangleDialog);
    DrawingModule::InsertTriangleDialog t;
    t.showValues();
    type(t, { { "angle0Edit", "90" } });
    // 180 - 90 - 60 = 30 degrees. By the law of sines 1000 / sin 30 = 2000 is side 2, and 2000 *
    // sin 60 = 1732.05 is side 1.
    EXPECT_NEAR(t.values.angle1, std::numbers::pi / 6.0, 1e-12);
    EXPECT_NEAR(t.values.length1, 1732.05, 0.01);
    EXPECT_NEAR(t.values.length2, 2000.0, 1e-9);
    // Side 0 and angle 2 were not typed and must stay exactly as they were, hence the tight
    // tolerance.
    EXPECT_NEAR(t.values.length0, 1000.0, 1e-12);
    EXPECT_NEAR(t.values.angle2, std::numbers::pi / 3.0, 1e-12);
    EXPECT_EQ(t.angle1Edit->text(), QStringLiteral("30.00"));

    DrawingModule::InsertTriangleDialog obtuse;
    obtuse.showValues();
    type(obtuse, { { "angle2Edit", "120" } });
    // Sides 0 and 2 enclose angle 2. With both at 1000 and 120 degrees between them, the other
    // angles are 30 degrees each and side 1 is 1000 * sqrt(3) = 1732.05.
    type(obtuse, { { "length2Edit", "1000" }, { "length0Edit", "1000" } });
    // The sine of 120 degrees equals that of 60, so a solution resting on the sine alone could
    // turn the obtuse angle into an acute one.
    EXPECT_NEAR(obtuse.values.angle2, 2.0 * std::numbers::pi / 3.0, 1e-12);
    EXPECT_NEAR(obtuse.values.angle1, std::numbers::pi / 6.0, 1e-12);
    EXPECT_NEAR(obtuse.values.angle0, std::numbers::pi / 6.0, 1e-12);
    EXPECT_NEAR(obtuse.values.length1, 1732.05, 0.01);
}

// Inner and outer lengths differ by the leg widths. Whichever of the two is typed, the other one
// follows, and the widths stay fixed.
TEST(ShapeDialogs, TypedInnerLengthsMoveTheOuterOnesAndLeaveTheWidths)
{
    clearGroup(Workshop::Keys::Draw::kInsertLShapeDialog);
    clearGroup(Workshop::Keys::Draw::kInsertUShapeDialog);
    DrawingModule::InsertLShapeDialog l;
    l.showValues();
    type(l, { { "length4Edit", "1000" } });
    // The typed inner 1000 plus the width 600 gives 1600, and the edit of the outer length has to
    // show it as well.
    EXPECT_NEAR(l.values.length0, 1600.0, 1e-9);
    EXPECT_EQ(l.length0Edit->text(), Tqn::formatLength(1600.0));
    EXPECT_NEAR(l.values.length5, 600.0, 1e-12);
    EXPECT_NEAR(l.values.length2, 600.0, 1e-12);
    DrawingModule::InsertUShapeDialog u;
    u.showValues();
    type(u, { { "length5Edit", "1000" } });
    // Here two arm widths are added: 1000 + 600 + 600 = 2200.
    EXPECT_NEAR(u.values.length1, 2200.0, 1e-9);
    EXPECT_NEAR(u.values.length8, 600.0, 1e-12);
    // A typed outer length gives new inner ones.
    type(u, { { "length2Edit", "2500" } });
    // The opposite way round: 2500 - 600 = 1900.
    EXPECT_NEAR(u.values.length4, 1900.0, 1e-9);
}

// Typing either arc length changes the sweep, and the other arc length follows from it; the radii
// of 600 and 1200 stay.
TEST(ShapeDialogs, ArcLengthsAndSweepFollowEachOther)
{
    clearGroup(Workshop::Keys::Draw::kInsertDoubleArcDialog);
    DrawingModule::InsertDoubleArcDialog d;
    d.showValues();
    type(d, { { "length2Edit", "600" } });
    // 600 / 600 = 1 radian, which over the outer radius gives an arc of 1200.
    EXPECT_NEAR(d.values.angle, 1.0, 1e-12);
    EXPECT_NEAR(d.values.length3, 1200.0, 1e-9);
    type(d, { { "length3Edit", "2400" } });
    // Typed from the outer side: 2400 / 1200 = 2 radians, and the inner arc becomes 2 * 600 =
    // 1200.
    EXPECT_NEAR(d.values.angle, 2.0, 1e-12);
    EXPECT_NEAR(d.values.length2, 1200.0, 1e-9);
}

// ---- Remembered values ----

TEST(ShapeDialogs, AcceptedValuesAreStoredAndReadBackWithoutTheDerivedOnes)
{
    clearGroup(Workshop::Keys::Draw::kInsertLShapeDialog);
    {
        // Lives in its own block, so the dialog is gone before its stored values are examined.
        DrawingModule::InsertLShapeDialog l;
        l.showValues();
        type(l,
            { { "angleEdit", "75" }, { "length0Edit", "1800" }, { "length1Edit", "2100" }, { "length2Edit", "650" },
                { "length5Edit", "620" } });
        EXPECT_TRUE(clickOk(l).isEmpty());
        EXPECT_EQ(l.result(), QDialog::Accepted);
    }
    QStringList keys = storedKeys(Workshop::Keys::Draw::kInsertLShapeDialog);
    // Sorted, so the comparison does not depend on the order in which the settings list their
    // keys.
    keys.sort();
    // Just the five independent values are kept. Inner lengths 3 and 4 follow from them and, if
    // stored, could contradict them.
    EXPECT_EQ(keys.join(QLatin1Char(' ')).toStdString(), "lastAngle lastLength0 lastLength1 lastLength2 lastLength5");
    DrawingModule::InsertLShapeDialog again;
    // Read without showValues(), so the constructor alone restores the values. The angle is held
    // in radians although it is typed in degrees.
    EXPECT_NEAR(again.values.angle, 75.0 * std::numbers::pi / 180.0, 1e-12);
    EXPECT_NEAR(again.values.length0, 1800.0, 1e-9);
    EXPECT_NEAR(again.values.length1, 2100.0, 1e-9);
    EXPECT_NEAR(again.values.length2, 650.0, 1e-9);
    EXPECT_NEAR(again.values.length5, 620.0, 1e-9);
    DrawingModule::DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kInsertLShapeDialog) };
    // Reads the stored number directly, so a change of scale on writing that is undone on reading
    // would not go unnoticed.
    EXPECT_NEAR(settings.value(QLatin1String(Workshop::Keys::Draw::kLastLength1)).toDouble(), 2100.0, 1e-9);
}

// The dialog-only counterpart of the cancelled insertion: the result is Rejected and the group
// stays empty.
TEST(ShapeDialogs, CancelStoresNothing)
{
    clearGroup(Workshop::Keys::Draw::kInsertTriangleDialog);
    DrawingModule::InsertTriangleDialog t;
    t.showValues();
    t.show();
    type(t, { { "length0Edit", "700" } });
    QTest::mouseClick(t.cancelButton(), Qt::LeftButton);
    EXPECT_EQ(t.result(), QDialog::Rejected);
    EXPECT_TRUE(storedKeys(Workshop::Keys::Draw::kInsertTriangleDialog).isEmpty());
}

// A value found in the settings and the width the dialog must make of it.
struct StoredRow {
    const char* name;
    QVariant stored;
    double read;
};

class StoredWidth : public ::testing::TestWithParam<StoredRow> { };

TEST_P(StoredWidth, OnlyAFiniteNumberIsUsed)
{
    const StoredRow& row = GetParam();
    {
        // The settings object is closed at the end of this block, before the dialog opens the same
        // group.
        DrawingModule::DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kInsertRectangleDialog) };
        settings.remove(QString());
        settings.setValue(QLatin1String(Workshop::Keys::Draw::kLastWidth), row.stored);
        // A valid height beside each stored width shows that an unusable entry falls back by
        // itself and does not discard its neighbour.
        settings.setValue(QLatin1String(Workshop::Keys::Draw::kLastHeight), 250.0);
    }
    DrawingModule::InsertRectangleDialog d;
    EXPECT_NEAR(d.values.width, row.read, 1e-9);
    EXPECT_NEAR(d.values.height, 250.0, 1e-9);
}

// Text is accepted if it reads as a finite number. Text such as nan, inf or 1e999 may convert
// without giving a usable length, so finiteness has to be tested beyond a successful conversion;
// these rows expect the default of 1000.
INSTANTIATE_TEST_SUITE_P(Rows, StoredWidth,
    ::testing::Values(StoredRow { "Number", QVariant(1234.5), 1234.5 },
        StoredRow { "NumberAsText", QVariant(QStringLiteral("321.25")), 321.25 },
        StoredRow { "Garbage", QVariant(QStringLiteral("wide")), 1000.0 },
        StoredRow { "NotANumber", QVariant(QStringLiteral("nan")), 1000.0 },
        StoredRow { "Infinite", QVariant(QStringLiteral("inf")), 1000.0 },
        StoredRow { "Overflow", QVariant(QStringLiteral("1e999")), 1000.0 },
        StoredRow { "NaNDouble", QVariant(std::numeric_limits<double>::quiet_NaN()), 1000.0 }),
    [](const ::testing::TestParamInfo<StoredRow>& row) { return std::string(row.param.name); });

// ---- Chains ----

TEST(ShapeChains, NoPointThatIsNotFiniteReachesAShape)
{
    // The chain functions are called directly here, without the dialogs' range checks in front of
    // them, so they have to refuse such values on their own.
    DrawingModule::UShapeValues u;
    u.length1 = std::numeric_limits<double>::max();
    u.length2 = std::numeric_limits<double>::max();
    // Both arms lean outwards: the right arm runs on in the top edge's direction.
    u.angle0 = 2.0 * std::numbers::pi / 3.0;
    // At 120 degrees the right arm runs outwards by half its length, so the corner's x would be
    // the largest double plus half of it again, which overflows to infinity although both inputs
    // are finite.
    u.angle1 = 2.0 * std::numbers::pi / 3.0;
    EXPECT_FALSE(DrawingModule::uShapeChain(u).has_value());
    DrawingModule::RectangleValues r;
    // A NaN compares false with everything, so a check written as a refusal of values at or below
    // 0 would let it pass.
    r.width = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(DrawingModule::rectangleChain(r).has_value());
    DrawingModule::DoubleArcValues a;
    a.angle = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(DrawingModule::doubleArcChain(a).has_value());
    // The default triangle does give a chain, so the refusals above are not simply the answer to
    // any input.
    EXPECT_TRUE(DrawingModule::triangleChain(DrawingModule::TriangleValues {}).has_value());
}

} // namespace shape_insertion_test
} // namespace
