// The feature tools of the pieces view on a turned and moved piece: each dimension kind and a
// text box are added as one undo step each and removed again as one step each, on the piece's
// own private sketch, so that earlier history entries store to the same bytes after every
// gesture. Escape forgets a first pick before it ends the tool; the text box tool offers its
// edit mode only where there is a text box to edit.

#include <gtest/gtest.h>

#include <QtCore/QSettings>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QRadioButton>

#include <cstdlib>
#include <functional>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "sketch/SketchPainter.h"
#include "workshop/draw/panels/DrawingModuleSettings.h"
#include "workshop/draw/piecesview/ProductionPieceFeatureStates.h"
#include "workshop/draw/piecesview/tests/PiecesViewFixture.h"
#include "workshop/draw/tools/TextLabelState.h"

namespace {
namespace production_piece_feature_states_test {

using DrawingModule::ProductionPiecesAddFeatureState;
using DrawingModule::ProductionPiecesRemoveFeatureState;
using DrawingModule::ProductionPiecesTextLabelState;
using DrawingModule::TextLabelInputWidget;
using PiecesViewTest::PieceSpec;
using PiecesViewTest::PiecesView;
using PiecesViewTest::settle;
using Tqn::Point2D;
using Tqn::Transformation2D;

// A 100 x 50 outline whose right side is a half circle about (100, 25), radius 25.
Tqn::Sketch roundedSketch()
{
    // The four curves are appended end to end, each starting where the one before stopped, and the
    // last returns to (0, 0), so the outline is closed.
    auto contour = std::make_shared<Tqn::SketchContour>();
    contour->appendCurve(Tqn::VariantCurve2D::line({ 0, 0 }, { 100, 0 }), nullptr);
    // Given as start, centre and sweep. Half a turn from (100, 0) about (100, 25) passes (125, 25)
    // and ends at (100, 50), where the top edge begins. The arc length and radius rows pick that
    // outermost point (125, 25).
    contour->appendCurve(Tqn::VariantCurve2D::arc({ 100, 0 }, { 100, 25 }, std::numbers::pi), nullptr);
    contour->appendCurve(Tqn::VariantCurve2D::line({ 100, 50 }, { 0, 50 }), nullptr);
    contour->appendCurve(Tqn::VariantCurve2D::line({ 0, 50 }, { 0, 0 }), nullptr);
    return PieceTestDocuments::sketchOf({ contour });
}

// Works on its own copy of the sketch and returns it with one text box added. The box reaches from
// the given point 60 to the right and 30 up: placed at (20, 20) it spans 20..80 x 20..50 and its
// middle is (50, 35), the point the tests press.
Tqn::Sketch withText(Tqn::Sketch sketch, Point2D at)
{
    Tqn::SketchText text;
    text.position = at;
    text.size = { 60, 30 };
    text.text = "Sink";
    sketch.features.push_back(std::make_shared<Tqn::SketchFeature>(Tqn::SketchFeature::Body(text)));
    return sketch;
}

// Piece 0 plain at the origin; piece 1 turned a quarter and moved to (400, 0), so that the
// tools must map through the piece's placement.
std::vector<PieceSpec> pieces(Tqn::Sketch second = roundedSketch())
{
    // The right factor acts first: the piece is turned about its own origin and then moved. A
    // local point (x, y) therefore lands at (400 - y, x), for example (125, 25) at (375, 125).
    // With the factors swapped, the piece's origin would land at (0, 400) instead.
    PieceSpec turned { Transformation2D::translation({ 400, 0 }) * Tqn::rotationAbout(std::numbers::pi / 2.0, {}) };
    turned.sketch = std::move(second);
    return { PieceSpec { Transformation2D::translation({ 0, 0 }) }, turned };
}

// A point inside the feature's label box, in the piece's coordinates.
Point2D labelCentre(const Tqn::SketchFeature& feature)
{
    return Tqn::featureTextCentre(feature);
}

// Installs a remove tool in place of the view's current state, so a reference to the earlier tool
// must not be used after this call. The point is mapped through the placement the piece has at the
// time of the press.
void removeAt(PiecesView& v, int piece, Point2D local)
{
    v.install<ProductionPiecesRemoveFeatureState>(QStringLiteral("Remove feature"));
    v.click(v.onPiece(piece, local));
}

// ---- dimensions ----

struct DimensionCase {
    // Serves both as the title given to the tool and as the suffix of the generated test name, so
    // it must be unique among the rows and hold only letters, digits or underscores.
    std::string name;
    // Makes the builder when the test body runs rather than when the rows are registered.
    std::function<DrawingModule::AddFeatureControllerBuilder()> builder;
    std::vector<Point2D> picks; // piece coordinates
    // Pressed last, after the picks; this is the press that makes the undo step.
    Point2D text;
    // The horizontal, vertical and linear rows share the kind Dimension, so this value does not
    // tell those three apart.
    Tqn::SketchFeature::Kind kind;
};

// Rows print by name.
void PrintTo(const DimensionCase& row, std::ostream* os)
{
    *os << row.name;
}

class DimensionRows : public ::testing::TestWithParam<DimensionCase> { };

TEST_P(DimensionRows, AddedAndRemovedAsOneStepEach)
{
    const DimensionCase& row = GetParam();
    PiecesView v(pieces());
    // The piece is selected before the tool is installed, because a tool installed without a
    // selected used piece has no controller and ignores the presses.
    v.mediator.selectOnly(1);
    auto& tool = v.install<ProductionPiecesAddFeatureState>(QString::fromStdString(row.name), row.builder());
    ASSERT_NE(tool.controller(), nullptr);
    EXPECT_EQ(v.instructionTitle, QString::fromStdString(row.name));
    // The stored bytes are taken before the first pick, so that the comparison after the text
    // press covers the entry that the tool started from.
    v.record();
    const size_t steps = v.steps();
    for (const Point2D& p : row.picks)
        v.click(v.onPiece(1, p));
    EXPECT_TRUE(v.instruction.endsWith(QStringLiteral("Select the text position."))) << v.instruction.toStdString();
    EXPECT_EQ(v.steps(), steps) << "picks make no step";
    v.click(v.onPiece(1, row.text));
    ASSERT_EQ(v.steps(), steps + 1);
    v.expectEarlierEntriesUnchanged();
    const Tqn::Sketch& sketch = *v.piece(1).sketch;
    ASSERT_EQ(sketch.features.size(), 1u);
    EXPECT_EQ(sketch.features[0]->kind(), row.kind);
    EXPECT_TRUE(v.history.previous().productionPieces->elements[1].sketch->features.empty())
        << "the entry before keeps its own sketch";
    // The tool stays for the next one of the same kind.
    EXPECT_EQ(v.stateAs<ProductionPiecesAddFeatureState>(), &tool);

    // A copy, because the removal below leaves piece 1 with another sketch, while the label's
    // place is still needed to aim the press.
    const Tqn::SketchFeature added = *sketch.features[0];
    // Recorded anew so that the entry holding the feature is now among the earlier ones: the
    // removal must not write into that entry's sketch either.
    v.record();
    removeAt(v, 1, labelCentre(added));
    ASSERT_EQ(v.steps(), steps + 2);
    v.expectEarlierEntriesUnchanged();
    EXPECT_TRUE(v.piece(1).sketch->features.empty());
    // Undoing the removal brings the feature back, which works only if the removal emptied a
    // sketch of its own and left the one in the entry before alone.
    ASSERT_TRUE(v.history.undo());
    EXPECT_EQ(v.piece(1).sketch->features.size(), 1u);
}

// The picks lie on the rounded outline. The arc rows need a single pick at (125, 25), the arc's
// outermost point. The angle row picks the middles of the bottom and left edges, which meet at (0,
// 0), and puts its text between them at (20, 15).
INSTANTIATE_TEST_SUITE_P(Features, DimensionRows,
    ::testing::Values(DimensionCase { "horizontal", DrawingModule::horizontalDimensionBuilder, { { 0, 0 }, { 100, 0 } },
                          { 50, -30 }, Tqn::SketchFeature::Dimension },
        DimensionCase { "vertical", DrawingModule::verticalDimensionBuilder, { { 0, 0 }, { 0, 50 } }, { -30, 25 },
            Tqn::SketchFeature::Dimension },
        DimensionCase { "linear", DrawingModule::linearDimensionBuilder, { { 0, 0 }, { 100, 50 } }, { 40, 80 },
            Tqn::SketchFeature::Dimension },
        DimensionCase {
            "arcLength", DrawingModule::arcLengthBuilder, { { 125, 25 } }, { 150, 30 }, Tqn::SketchFeature::ArcLength },
        DimensionCase {
            "radius", DrawingModule::radiusBuilder, { { 125, 25 } }, { 160, 45 }, Tqn::SketchFeature::Radius },
        DimensionCase {
            "angle", DrawingModule::angleBuilder, { { 50, 0 }, { 0, 25 } }, { 20, 15 }, Tqn::SketchFeature::Angle }),
    [](const auto& row) { return row.param.name; });

TEST(ProductionPiecesAddFeatureState, TwoInARowAreTwoStepsAndUndoRemovesTheSecondOnly)
{
    PiecesView v(pieces());
    v.mediator.selectOnly(1);
    v.install<ProductionPiecesAddFeatureState>(
        QStringLiteral("Horizontal"), DrawingModule::horizontalDimensionBuilder());
    // Two picks and a text position make one whole feature, so each call with three points is one
    // undo step.
    v.clickOnPiece(1, { { 0, 0 }, { 100, 0 }, { 50, -30 } });
    // The entry with the first dimension is recorded here, so the second one must be added to a
    // copy of the sketch and not to the sketch which that entry holds.
    v.record();
    v.clickOnPiece(1, { { 0, 50 }, { 100, 50 }, { 50, 80 } });
    // The starting document counts as an entry: one plus two dimensions gives three.
    EXPECT_EQ(v.steps(), 3u);
    v.expectEarlierEntriesUnchanged();
    EXPECT_EQ(v.piece(1).sketch->features.size(), 2u);
    ASSERT_TRUE(v.history.undo());
    EXPECT_EQ(v.piece(1).sketch->features.size(), 1u);
}

TEST(ProductionPiecesAddFeatureState, AnUndoUnderTheToolLeavesItWorkingOnALiveSketch)
{
    // After an undo, the next feature drops the undone entry, whose sketch the tool had been
    // reading: the tool keeps that sketch alive, so its picks never read freed memory.
    PiecesView v(pieces());
    v.mediator.selectOnly(1);
    v.install<ProductionPiecesAddFeatureState>(
        QStringLiteral("Horizontal"), DrawingModule::horizontalDimensionBuilder());
    v.clickOnPiece(1, { { 0, 0 }, { 100, 0 }, { 50, -30 } });
    ASSERT_EQ(v.steps(), 2u);
    ASSERT_TRUE(v.history.undo());
    v.record();
    v.bytes.resize(1); // the undone entry goes with the next step
    v.clickOnPiece(1, { { 0, 50 }, { 100, 50 }, { 50, 80 } });
    // The count stays at two because the new entry takes the undone one's place: the starting
    // document, then the second dimension.
    ASSERT_EQ(v.steps(), 2u) << "the undone entry was replaced";
    // One feature and not two, so the new dimension was added to the sketch that undo returned to
    // and not to the undone one that the tool had read before.
    EXPECT_EQ(v.piece(1).sketch->features.size(), 1u);
    v.expectEarlierEntriesUnchanged();
    v.record();
    v.clickOnPiece(1, { { 0, 0 }, { 0, 50 }, { 50, 80 } });
    // With nothing undone in between, this gesture appends again: three entries, the last with
    // both remaining dimensions.
    EXPECT_EQ(v.steps(), 3u);
    EXPECT_EQ(v.piece(1).sketch->features.size(), 2u);
    v.expectEarlierEntriesUnchanged();
}

TEST(ProductionPiecesAddFeatureState, APickedCutoutLineIsHighlightedWhereItLies)
{
    Tqn::Sketch sketch = roundedSketch();
    sketch.cutouts.push_back(PieceTestDocuments::cutout(3, { 50, 25 })); // 45..55 x 20..30
    PiecesView v(pieces(sketch));
    v.mediator.selectOnly(1);
    v.install<ProductionPiecesAddFeatureState>(QStringLiteral("Angle"), DrawingModule::angleBuilder());
    // An angle needs two lines, so after this one press on the middle of the cutout's left edge
    // the tool is still waiting, with that line picked and no step made.
    v.click(v.onPiece(1, { 45, 25 }));
    // The pointer is taken off the piece, so that whatever is painted on the line comes from the
    // pick and not from the pointer resting over it.
    v.driver.mouseMove(v.emptySpot());
    settle();
    const QImage image = v.paintedState();
    // Searches the 3 x 3 pixels about a layout point, because mapping to whole pixels can miss a
    // thin line by one. A pixel counts when red is above 240, green lies in 83..121 and blue is
    // below 20, which leaves room for smoothed edges. The points asked for must lie inside the
    // painted view.
    const auto orangeNear = [&](Point2D p) {
        const QPoint c = v.driver.toWidget(p);
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const QColor colour = image.pixel(c + QPoint(dx, dy));
                if (colour.red() > 240 && std::abs(colour.green() - 102) < 20 && colour.blue() < 20)
                    return true;
            }
        }
        return false;
    };
    // Both points lie on the picked line, 3 units to either side of the press, so the highlight
    // has to run along the line. They are looked up through the placement: (45, 22) is at (378,
    // 45) in the layout, and a highlight painted in bare piece coordinates would be missed.
    EXPECT_TRUE(orangeNear(v.onPiece(1, { 45, 22 })));
    EXPECT_TRUE(orangeNear(v.onPiece(1, { 45, 28 })));
    EXPECT_FALSE(orangeNear(v.onPiece(1, { 55, 25 }))) << "only the picked line";
}

TEST(ProductionPiecesAddFeatureState, EscapeForgetsTheFirstPointThenEndsTheTool)
{
    PiecesView v(pieces());
    v.mediator.selectOnly(1);
    auto& tool = v.install<ProductionPiecesAddFeatureState>(
        QStringLiteral("Horizontal"), DrawingModule::horizontalDimensionBuilder());
    // Kept as a copy, to show that Escape brings back exactly the text from before the pick.
    const QString first = v.instruction;
    v.click(v.onPiece(1, { 0, 0 }));
    EXPECT_NE(v.instruction, first);
    // True means that the tool used the key itself. The fixture would also install a follow-up
    // state if the tool handed one over, so the check after it shows that the same tool stayed.
    EXPECT_TRUE(v.escape()) << "the first Escape forgets the point";
    EXPECT_EQ(v.stateAs<ProductionPiecesAddFeatureState>(), &tool);
    EXPECT_EQ(v.instruction, first);
    EXPECT_FALSE(v.escape()) << "the second is left to the panel";
    EXPECT_EQ(v.steps(), 1u);
}

TEST(ProductionPiecesAddFeatureState, WithoutASelectedUsedPieceItSaysSoAndChangesNothing)
{
    PiecesView v(pieces());
    // Nothing has been selected at this point, so the tool comes up without a controller and
    // reports an error instead of asking for a pick.
    auto& tool = v.install<ProductionPiecesAddFeatureState>(QStringLiteral("Radius"), DrawingModule::radiusBuilder());
    EXPECT_EQ(tool.controller(), nullptr);
    EXPECT_EQ(v.instructionKind, DrawingModule::InstructionSink::Error);
    // These are the presses with which the radius row adds its feature, so the unchanged step
    // count is due to the missing selection and not to badly aimed points.
    v.clickOnPiece(1, { { 125, 25 }, { 160, 45 } });
    EXPECT_EQ(v.steps(), 1u);
    EXPECT_FALSE(v.escape());
}

TEST(ProductionPiecesAddFeatureState, TheBuilderTableCoversTheDimensionToolsOnly)
{
    using Tools = DrawingModule::ProductionPiecesTools;
    for (Tools::Tool t : { Tools::HorizontalDimension, Tools::VerticalDimension, Tools::LinearDimension,
             Tools::ArcLength, Tools::Radius, Tools::Angle })
        EXPECT_TRUE(static_cast<bool>(DrawingModule::featureControllerBuilder(t))) << t;
    // Tools without a dimension controller get an empty builder, which callers can test before
    // calling it.
    for (Tools::Tool t : { Tools::Select, Tools::TextBox, Tools::RemoveFeature })
        EXPECT_FALSE(static_cast<bool>(DrawingModule::featureControllerBuilder(t))) << t;
}

// ---- removal ----

TEST(ProductionPiecesRemoveFeatureState, WorksOnAllPiecesWithoutSelectionAndOnTheSelectedOneWithIt)
{
    // Both pieces carry a text box at the same local place, so one local point hits either of them
    // and the outcome depends on the selection alone.
    std::vector<PieceSpec> specs = pieces(withText(roundedSketch(), { 20, 20 }));
    specs[0].sketch = withText(specs[0].sketch, { 20, 20 });
    PiecesView v(specs);
    const Point2D inside { 50, 35 };
    v.mediator.selectOnly(0);
    removeAt(v, 1, inside);
    EXPECT_EQ(v.steps(), 1u) << "a piece outside the selection is left alone";
    EXPECT_EQ(v.piece(1).sketch->features.size(), 1u);
    // The same remove tool stays installed while the selection is cleared, so the next press shows
    // that it goes by the selection at the time of the press and not by the one it was installed
    // with.
    v.mediator.clearSelection();
    v.record();
    v.click(v.onPiece(1, inside));
    EXPECT_EQ(v.steps(), 2u);
    EXPECT_TRUE(v.piece(1).sketch->features.empty());
    EXPECT_EQ(v.piece(0).sketch->features.size(), 1u);
    v.expectEarlierEntriesUnchanged();
}

TEST(ProductionPiecesRemoveFeatureState, ATextBoxIsPickedFromInsideOnly)
{
    PiecesView v(pieces(withText(roundedSketch(), { 20, 20 })));
    auto& tool = v.install<ProductionPiecesRemoveFeatureState>(QStringLiteral("Remove feature"));
    // The size of one view pixel in layout units, so that the miss distance below does not depend
    // on the zoom.
    const double px = 1.0 / v.view.scale();
    // The box spans 20..80 x 20..50 in the piece; just below its bottom edge it is missed.
    EXPECT_EQ(tool.featureAt(v.driver.toWidget(v.onPiece(1, { 50, 35 }))), std::make_pair(1, 0));
    // The pair holds the piece and the feature index, both -1 for a miss. Four pixels is more than
    // rounding to a whole pixel can shift the point, so it surely lies outside the box.
    EXPECT_EQ(tool.featureAt(v.driver.toWidget(v.onPiece(1, { 50, 20 - 4 * px }))), std::make_pair(-1, -1));
    v.click(v.onPiece(1, { 50, 20 - 4 * px }));
    EXPECT_EQ(v.steps(), 1u) << "a press that picks nothing leaves the document alone";
}

// ---- text boxes ----

// Answers the text dialog that the next placing press opens.
void answerTextDialog(const QString& text)
{
    // The dialog runs its own event loop inside the press, so the answer has to be queued
    // beforehand and is delivered by that loop. Arm it directly before the press: if events were
    // processed in between, it would fire with no dialog open and fail.
    QTimer::singleShot(0, [text] {
        auto* dialog = qobject_cast<DrawingModule::TextEditDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // An empty text stands for cancelling the dialog, not for accepting it with nothing typed.
        if (text.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->editor()->setPlainText(text);
        dialog->accept();
    });
}

void setWasEditing(bool value)
{
    // The stored mode outlives a single tool, and switching by button rewrites it, so a test that
    // depends on the mode stores its own value before it installs the tool.
    DrawingModule::DrawingModuleSettings settings { QLatin1String(DrawingModule::kTextLabelStateSettings) };
    settings.setValue(QLatin1String(DrawingModule::kWasEditingKey), value);
}

// Counts how often a text box tool reports that it is done, whether or not it made a step.
struct TextBoxRun {
    int finished = 0;
    // The callback refers to this object, which must therefore stay in place for as long as the
    // tool may call it.
    ProductionPiecesTextLabelState::Finished onFinished()
    {
        return [this]() -> std::unique_ptr<Tqn::Shapes2DWidget::State> {
            ++finished;
            // Null names no state to go on to, so the finished tool stays in the view and a test
            // can press it again.
            return nullptr;
        };
    }
};

TEST(ProductionPiecesTextLabelState, ATextBoxIsAddedAndRemovedAsOneStepEach)
{
    // Edit mode is stored on purpose although the piece has no text box: the tool must fall back
    // to add mode.
    setWasEditing(true);
    PiecesView v(pieces());
    v.mediator.selectOnly(1);
    TextBoxRun run;
    auto& tool = v.install<ProductionPiecesTextLabelState>(QStringLiteral("Text box"), run.onFinished());
    // No text box yet: add mode whatever was stored, and the edit button cannot be chosen.
    EXPECT_FALSE(tool.editMode());
    auto* input = dynamic_cast<TextLabelInputWidget*>(v.input.get());
    ASSERT_NE(input, nullptr);
    EXPECT_FALSE(input->editButton->isEnabled());
    EXPECT_TRUE(input->addNewButton->isChecked());
    ASSERT_NE(tool.controller(), nullptr);
    EXPECT_EQ(tool.controller()->mode, DrawingModule::TextLabelController::Placing);

    v.record();
    const Point2D at = v.onPiece(1, { 20, 10 });
    // The pointer is moved before the answer is queued, so that nothing but the press itself comes
    // between queuing and the dialog.
    v.driver.mouseMove(at);
    answerTextDialog(QStringLiteral("Sink"));
    v.driver.click(at);
    settle();
    EXPECT_EQ(tool.controller()->mode, DrawingModule::TextLabelController::Idle);
    // Accepting the dialog only fills the tool's own label; the document changes with the
    // confirming press that follows.
    EXPECT_EQ(v.steps(), 1u);
    v.click(v.emptySpot()); // elsewhere: confirms
    ASSERT_EQ(v.steps(), 2u);
    EXPECT_EQ(run.finished, 1);
    // Until the next text box tool takes over, a further press commits nothing again.
    v.click(v.emptySpot());
    EXPECT_EQ(v.steps(), 2u);
    EXPECT_EQ(run.finished, 1);
    v.expectEarlierEntriesUnchanged();
    const Tqn::Sketch& sketch = *v.piece(1).sketch;
    ASSERT_EQ(sketch.features.size(), 1u);
    // Checked before use, since only a feature with a text body has text data.
    ASSERT_NE(sketch.features[0]->textData(), nullptr);
    EXPECT_EQ(sketch.features[0]->textData()->text, "Sink");

    v.record();
    removeAt(v, 1, labelCentre(*sketch.features[0]));
    EXPECT_EQ(v.steps(), 3u);
    EXPECT_TRUE(v.piece(1).sketch->features.empty());
    v.expectEarlierEntriesUnchanged();
}

TEST(ProductionPiecesTextLabelState, ATextBoxWithoutTextMakesNoStep)
{
    PiecesView v(pieces());
    v.mediator.selectOnly(1);
    TextBoxRun run;
    v.install<ProductionPiecesTextLabelState>(QStringLiteral("Text box"), run.onFinished());
    const Point2D at = v.onPiece(1, { 20, 10 });
    v.driver.mouseMove(at);
    // The empty string makes the helper cancel the dialog.
    answerTextDialog(QString());
    v.driver.click(at);
    settle();
    v.click(v.emptySpot());
    EXPECT_EQ(v.steps(), 1u);
    EXPECT_EQ(run.finished, 1) << "given up is finished too";
}

TEST(ProductionPiecesTextLabelState, EditModeWhereThereIsATextBox)
{
    setWasEditing(true);
    PiecesView v(pieces(withText(roundedSketch(), { 20, 20 })));
    v.mediator.selectOnly(1);
    TextBoxRun run;
    auto& tool = v.install<ProductionPiecesTextLabelState>(QStringLiteral("Text box"), run.onFinished());
    // Edit mode needs both conditions: it was stored as the last mode, and the selected piece has
    // a text box.
    EXPECT_TRUE(tool.editMode());
    // In edit mode there is no controller until a text box has been picked; add mode has one from
    // the start.
    EXPECT_EQ(tool.controller(), nullptr);
    EXPECT_TRUE(v.instruction.endsWith(QStringLiteral("Select the text box to edit.")));
    auto* input = dynamic_cast<TextLabelInputWidget*>(v.input.get());
    ASSERT_NE(input, nullptr);
    EXPECT_TRUE(input->editButton->isEnabled());
    EXPECT_TRUE(input->editButton->isChecked());
    EXPECT_EQ(tool.textLabelAt(v.driver.toWidget(v.onPiece(1, { 50, 35 }))), 0);

    // A press outside every text box does nothing.
    v.click(v.onPiece(1, { 90, 10 }));
    // The point (90, 10) lies on the piece but outside the box's 20..80 x 20..50, so being over
    // the piece is not enough to pick.
    EXPECT_EQ(tool.controller(), nullptr);
    EXPECT_EQ(run.finished, 0);
    // A press inside picks it for editing; the mode buttons go.
    v.click(v.onPiece(1, { 50, 35 }));
    ASSERT_NE(tool.controller(), nullptr);
    EXPECT_EQ(v.input, nullptr);
    // Confirming without a change makes no step.
    v.click(v.emptySpot());
    // Finishing and making a step are separate: the tool reports that it is done, yet an unchanged
    // label leaves the history alone.
    EXPECT_EQ(v.steps(), 1u);
    EXPECT_EQ(run.finished, 1);
}

TEST(ProductionPiecesTextLabelState, ATextBoxDraggedInEditModeIsOneStep)
{
    setWasEditing(true);
    PiecesView v(pieces(withText(roundedSketch(), { 20, 20 })));
    v.mediator.selectOnly(1);
    TextBoxRun run;
    auto& tool = v.install<ProductionPiecesTextLabelState>(QStringLiteral("Text box"), run.onFinished());
    v.click(v.onPiece(1, { 50, 35 }));
    ASSERT_NE(tool.controller(), nullptr);
    v.record();
    // Drag the box by its middle 40 units along the piece's x axis, then confirm elsewhere.
    v.driver.drag(v.onPiece(1, { 50, 35 }), v.onPiece(1, { 90, 35 }));
    settle();
    // The box started at x = 20 and was dragged by 40, giving 60 in the piece's own coordinates,
    // although on the turned piece that drag runs along the layout's y axis. Two pixels are
    // allowed because the pointer moves in whole pixels.
    EXPECT_NEAR(tool.controller()->label.position.x, 60.0, 2.0 / v.view.scale());
    EXPECT_EQ(v.steps(), 1u) << "dragging changes only the tool's own label";
    v.click(v.emptySpot());
    ASSERT_EQ(v.steps(), 2u);
    EXPECT_EQ(run.finished, 1);
    v.expectEarlierEntriesUnchanged();
    const Tqn::SketchText* moved = v.piece(1).sketch->features.at(0)->textData();
    ASSERT_NE(moved, nullptr);
    EXPECT_NEAR(moved->position.x, 60.0, 2.0 / v.view.scale());
    // The drag ran along the piece's x axis only, so y keeps its 20.
    EXPECT_NEAR(moved->position.y, 20.0, 2.0 / v.view.scale());
    EXPECT_EQ(moved->text, "Sink");
}

TEST(ProductionPiecesTextLabelState, TheModeButtonsSwitchAndRememberTheMode)
{
    setWasEditing(false);
    PiecesView v(pieces(withText(roundedSketch(), { 20, 20 })));
    v.mediator.selectOnly(1);
    TextBoxRun run;
    auto& tool = v.install<ProductionPiecesTextLabelState>(QStringLiteral("Text box"), run.onFinished());
    EXPECT_FALSE(tool.editMode());
    auto* input = dynamic_cast<TextLabelInputWidget*>(v.input.get());
    ASSERT_NE(input, nullptr);
    EXPECT_TRUE(input->editButton->isEnabled());
    input->editButton->click();
    settle();
    EXPECT_TRUE(tool.editMode());
    EXPECT_EQ(tool.controller(), nullptr);
    {
        // Read through a fresh settings object, to see what the button press really stored.
        DrawingModule::DrawingModuleSettings settings { QLatin1String(DrawingModule::kTextLabelStateSettings) };
        EXPECT_TRUE(settings.value(QLatin1String(DrawingModule::kWasEditingKey)).toBool());
    }
    // Fetched again instead of reusing the old pointer: a mode switch can hand the fixture a new
    // input widget, and taking that one destroys the one before.
    input = dynamic_cast<TextLabelInputWidget*>(v.input.get());
    ASSERT_NE(input, nullptr);
    input->addNewButton->click();
    settle();
    EXPECT_FALSE(tool.editMode());
    // Going back to add mode creates a controller at once, ready to place, just as when the tool
    // starts on a piece without a text box.
    ASSERT_NE(tool.controller(), nullptr);
    EXPECT_EQ(tool.controller()->mode, DrawingModule::TextLabelController::Placing);
    EXPECT_EQ(v.steps(), 1u);
}

} // namespace production_piece_feature_states_test
} // namespace
