// The create-piece dialog with its geometry, and the frame's create-piece command.

#include "FrameTestSupport.h"
#include "base/text/ValueFormatter.h"
#include "sketch/ClosedOutline.h"
#include "sketch/Dimension.h"
#include "sketch/Transformation.h"
#include "widgets/SketchPreviewWidget.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/frame/CreateProductionPieceDialog.h"
#include "workshop/draw/frame/DrawFrameKeys.h"
#include "workshop/draw/frame/DrawingFrame.h"
#include "workshop/draw/frame/PieceGeometry.h"
#include "workshop/draw/model/DrawingHistory.h"
#include "workshop/draw/model/ProductionPiecesWarnings.h"
#include "workshop/draw/panels/DrawingModuleSettings.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>

#include <functional>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {
namespace create_piece_test {

using DrawingModule::CreateProductionPieceDialog;
using namespace DrawFrameTest;

// With close set, the last point is joined back to the first, so callers list each corner once:
// four points make four curves. Without it the same four points make a run of three curves with
// two open ends.
Tqn::CompositeCurve2D polyline(std::vector<Tqn::Point2D> points, bool close)
{
    return Tqn::CompositeCurve2D::polyline(points, close);
}

// The turn is in radians about the corner at 0, 0, which stays where it is while the other three
// corners move. The contour is closed and named "outline".
Tqn::Sketch rectangle(double w, double h, double angle = 0.0)
{
    const Tqn::Transformation2D turn = Tqn::rotationAbout(angle, { 0.0, 0.0 });
    Tqn::Sketch sketch;
    sketch.addContour("outline",
        polyline({ turn.apply({ 0, 0 }), turn.apply({ w, 0 }), turn.apply({ w, h }), turn.apply({ 0, h }) }, true));
    return sketch;
}

// The cutout's contour is a 10 x 10 square centred on its own origin, so the translation puts its
// centre, not a corner, at the given point. No info record is set, so unlike the cutouts of
// addLibraryCutout it has no name.
void addCutout(Tqn::Sketch& sketch, Tqn::Point2D at)
{
    auto cutout = std::make_shared<Tqn::Cutout>();
    cutout->contours->push_back(
        Tqn::SketchContour("sink", polyline({ { -5, -5 }, { 5, -5 }, { 5, 5 }, { -5, 5 } }, true), nullptr));
    cutout->transformation = Tqn::Transformation2D::translation(at);
    sketch.cutouts.push_back(cutout);
}

double area(const Tqn::BoundingBox2D& box)
{
    return box.width() * box.height();
}

// Millimetres and square millimetres with plain numbers, whatever the user chose.
class MetricUnits : public testing::Test {
protected:
    // Clears what the dialog has stored before each test. An accepted dialog writes its choices
    // and the next one starts from them, so without this the starting option would depend on which
    // test ran before.
    void SetUp() override
    {
        DrawingModule::DrawingModuleSettings(QLatin1String(Workshop::Keys::Draw::kCreateProductionPieceDialog))
            .remove(QString());
    }

    // The expected text goes through the formatter the tests take as current, so the comparisons
    // check the number and its unit without spelling out separators or decimals by hand.
    static QString areaText(double squareMillimetres)
    {
        return Tqn::formatValueText(Tqn::PropertyType::LargeArea, Tqn::Value::fromDecimal(squareMillimetres), true,
            Tqn::ValueFormatter::current());
    }

    // A fixture member is built before SetUp and destroyed after the test body, so the units hold
    // for as long as a dialog in the body lives and for the texts areaText builds.
    MetricLengths metric;
};

// At 30 degrees the upright box of the 100 x 50 rectangle is about 111.6 x 93.3, or some 10 413,
// while the box turned to the found angle is back at 5000. At 0 degrees the two boxes have the
// same area.
TEST(PieceGeometry, MinimumAreaFindsTheTurnOfARectangle)
{
    for (const double degrees : { 0.0, 30.0 }) {
        const Tqn::Sketch sketch = rectangle(100, 50, degrees * std::numbers::pi / 180.0);
        const double angle = Tqn::minimumAreaAngle(DrawingModule::convexHullOfSketch(sketch));
        const DrawingModule::SketchBoxes boxes = DrawingModule::sketchBoxes(sketch, angle);
        EXPECT_NEAR(area(boxes.turned), 5000.0, 1e-6) << degrees;
        if (degrees > 0.0)
            EXPECT_GT(area(boxes.box), 5000.0 + 1.0);
        else
            EXPECT_NEAR(area(boxes.box), 5000.0, 1e-6);
    }
}

// The tiny hull's edges are all shorter than 0.001, too short to take a direction from, and the
// empty hull has none. Both must give the fixed quarter turn and not an angle computed from noise.
TEST(PieceGeometry, AHullWithoutUsableEdgesPointsUp)
{
    const std::vector<Tqn::Point2D> tiny { { 0, 0 }, { 0.0005, 0 }, { 0.0005, 0.0005 }, { 0, 0 } };
    EXPECT_DOUBLE_EQ(Tqn::minimumAreaAngle(tiny), std::numbers::pi / 2.0);
    EXPECT_DOUBLE_EQ(Tqn::minimumAreaAngle({}), std::numbers::pi / 2.0);
}

// An end point counts as open unless another chain ends on it. In the loop, 0, 0 and 10, 10 are
// each an end of both chains, so nothing is left. With one shared point, 10, 0 drops out and the
// two outer ends remain.
TEST(PieceGeometry, OpenEndsOfChainsThatCloseTogetherCancel)
{
    Tqn::Sketch loop;
    loop.addContour("a", polyline({ { 0, 0 }, { 10, 0 }, { 10, 10 } }, false));
    loop.addContour("b", polyline({ { 10, 10 }, { 0, 10 }, { 0, 0 } }, false));
    EXPECT_TRUE(Tqn::openEndPoints(loop).empty());
    Tqn::Sketch oneShared;
    oneShared.addContour("a", polyline({ { 0, 0 }, { 10, 0 } }, false));
    oneShared.addContour("b", polyline({ { 10, 0 }, { 10, 10 } }, false));
    EXPECT_EQ(Tqn::openEndPoints(oneShared).size(), 2u);
}

// The centre decides, not the cutout's extent: the one at 100, 25 reaches out to x 105 and still
// counts as inside. The sketch is built up step by step, so the last check also shows that one
// stray cutout among good ones is enough.
TEST(PieceGeometry, ACutoutCentreOnTheEdgeCountsAsInside)
{
    Tqn::Sketch sketch = rectangle(100, 50);
    EXPECT_FALSE(DrawingModule::hasCutoutOutsideContours(sketch));
    addCutout(sketch, { 50, 25 });
    addCutout(sketch, { 100, 25 }); // centre on the right edge
    EXPECT_FALSE(DrawingModule::hasCutoutOutsideContours(sketch));
    addCutout(sketch, { 300, 25 });
    EXPECT_TRUE(DrawingModule::hasCutoutOutsideContours(sketch));
}

// One case of the name proposal. The label becomes part of the test's name, which googletest
// requires to be unique within the suite and made of letters, digits and underscores.
struct ProposedName {
    const char* label;
    std::vector<std::string> existing;
    std::string expected;
};

class ProposedNames : public ::testing::TestWithParam<ProposedName> { };

// The rows fit one rule: one more than the larger of two numbers, the highest one read after the
// base word and the count of existing names. "Left", "Piece 1", "Right" has 1 as its highest
// number but three names, so it gives 4.
TEST_P(ProposedNames, FollowTheLargestNumber)
{
    EXPECT_EQ(DrawingModule::proposePieceName("Piece", GetParam().existing), GetParam().expected);
}

// Case and the number of blanks before the digits make no difference, and text after the digits is
// dropped. "Pieces 9" is another word and adds no 9, so beside "piece 7" the proposal is 8 and not
// 10.
INSTANTIATE_TEST_SUITE_P(PieceGeometry, ProposedNames,
    ::testing::Values(ProposedName { "none", {}, "Piece 1" }, ProposedName { "baseAlone", { "Piece" }, "Piece 2" },
        ProposedName { "largestWins", { "Piece", "Piece 4" }, "Piece 5" },
        ProposedName { "caseIgnoredOtherWordsZero", { "piece 7", "Pieces 9", "Top" }, "Piece 8" },
        ProposedName { "noBlank", { "Piece12" }, "Piece 13" },
        ProposedName { "trailingLetter", { "Piece 12b" }, "Piece 13" },
        ProposedName { "twoBlanks", { "Piece  3" }, "Piece 4" },
        ProposedName { "allThree", { "Piece12", "Piece 12b", "Piece  3" }, "Piece 13" },
        ProposedName { "renamedPiecesAreCounted", { "Left", "Right" }, "Piece 3" },
        ProposedName { "countedBesideANumberBelowIt", { "Left", "Piece 1", "Right" }, "Piece 4" }),
    [](const ::testing::TestParamInfo<ProposedName>& row) { return std::string(row.param.label); });

TEST_F(MetricUnits, OffsetGrowsTheBoxAndBadTextsCountAsZero)
{
    // Counts how often the dialog asks for a sketch. It asks for one option at a time and keeps
    // the answer, so the count shows when a page is worked out.
    int asked = 0;
    CreateProductionPieceDialog dialog(
        QStringLiteral("Piece 1"), [](const QString&) { return true; },
        [&asked](bool) {
            ++asked;
            return rectangle(100, 50);
        },
        nullptr);
    // One call while the dialog is being built: the starting option's page is ready and the other
    // stays NotComputed until it is chosen.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(dialog.page(0).status, CreateProductionPieceDialog::Ready);
    EXPECT_EQ(dialog.page(1).status, CreateProductionPieceDialog::NotComputed);
    EXPECT_EQ(dialog.boundingBoxAreaLabel()->text(), areaText(5000.0));
    QTest::keyClicks(dialog.boxOffsetEdit(), QString()); // focus only
    dialog.boxOffsetEdit()->clear();
    QTest::keyClicks(dialog.boxOffsetEdit(), QStringLiteral("10"));
    EXPECT_DOUBLE_EQ(dialog.boundingBoxOffset(), 10.0);
    // The offset is added on each side: (100 + 2 x 10) x (50 + 2 x 10) = 120 x 70 = 8400.
    EXPECT_EQ(dialog.boundingBoxAreaLabel()->text(), areaText(8400.0));
    EXPECT_EQ(dialog.page(0).preview->boundingRectangle().size(), 4u);
    // A negative number, a word and an empty field are treated alike: the offset reads as 0, the
    // label turns red and the area falls back to the 5000 of the bare box.
    for (const QString& bad : { QStringLiteral("-1"), QStringLiteral("abc"), QString() }) {
        dialog.boxOffsetEdit()->clear();
        QTest::keyClicks(dialog.boxOffsetEdit(), bad);
        // Clearing a line edit from code does not emit textEdited, and typing an empty string
        // sends no key. The slot is therefore called by hand, or the empty case would never reach
        // it.
        dialog.on_boxOffsetEdit_textEdited(dialog.boxOffsetEdit()->text());
        EXPECT_DOUBLE_EQ(dialog.boundingBoxOffset(), 0.0) << bad.toStdString();
        EXPECT_EQ(dialog.boxOffsetLabel()->palette().color(QPalette::WindowText), QColor(Qt::red));
        EXPECT_EQ(dialog.boundingBoxAreaLabel()->text(), areaText(5000.0));
    }
    QStringList messages;
    // Set up before the click, because the message box is modal and the slot does not return until
    // it is answered. Each call serves one message, so a test that expects two messages calls it
    // twice.
    answerMessage(&messages);
    dialog.on_okButton_clicked();
    // The field is still empty from the last round of the loop. A text that counts as 0 in the
    // preview is nevertheless refused on OK, and the dialog is not accepted.
    EXPECT_EQ(messages, QStringList { "Enter a bounding box offset of at least 0." });
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // Switching pages asks for the other sketch once.
    QTest::mouseClick(dialog.optionButton(1), Qt::LeftButton);
    QTest::mouseClick(dialog.optionButton(0), Qt::LeftButton);
    QTest::mouseClick(dialog.optionButton(1), Qt::LeftButton);
    // One call from the construction and one from the first visit to option 1. Going back to
    // option 0 and again to option 1 uses the pages already computed.
    EXPECT_EQ(asked, 2);
}

TEST_F(MetricUnits, NoContoursShowsTheErrorPage)
{
    CreateProductionPieceDialog dialog(
        QStringLiteral("Piece 1"), [](const QString&) { return true; },
        [](bool contours) {
            // The argument tells which option is asking: true for option 1, which takes the
            // contours, false for option 0, which takes profiled edges. Here option 0 gets a
            // cutout and no contour at all.
            Tqn::Sketch sketch;
            addCutout(sketch, { 0, 0 });
            if (contours) {
                // The outline starts at x 100, so the cutout centred on 0, 0 lies outside it, and
                // the two-point chain on the next line is open. Both reasons to warn are present
                // at once.
                sketch.addContour("outline", polyline({ { 100, 0 }, { 140, 0 }, { 140, 40 }, { 100, 40 } }, true));
                sketch.addContour("open", polyline({ { 200, 0 }, { 210, 0 } }, false));
            }
            return sketch;
        },
        nullptr);
    // It starts on the choice that finds contours.
    EXPECT_EQ(dialog.checkedOption(), 1);
    QTest::mouseClick(dialog.optionButton(0), Qt::LeftButton);
    EXPECT_EQ(dialog.page(0).status, CreateProductionPieceDialog::NoContours);
    // Index 2 is the error page, shared by whichever option has no contours. With a usable sketch
    // the stack shows the page of the chosen option, as index 1 does further down.
    EXPECT_EQ(dialog.stackedWidget()->currentIndex(), 2);
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    EXPECT_EQ(dialog.boundingBoxAreaLabel()->text(), QStringLiteral("-"));
    QTest::mouseClick(dialog.optionButton(1), Qt::LeftButton);
    EXPECT_TRUE(dialog.okButton()->isEnabled());
    EXPECT_EQ(dialog.stackedWidget()->currentIndex(), 1);
    // The open chain would warn too; the cutout outside every contour wins.
    EXPECT_FALSE(dialog.warningWidget()->isHidden());
    EXPECT_EQ(dialog.warningTextLabel()->text(), QStringLiteral("Cutout placed outside contours."));
}

TEST_F(MetricUnits, TheNameIsCheckedBeforeTheOffsetAndResultsAreKept)
{
    // Records the names that reach the callback, which shows what the dialog settles by itself: a
    // blank name is refused before the callback is asked.
    QStringList checked;
    CreateProductionPieceDialog dialog(
        QStringLiteral("  "),
        [&checked](const QString& name) {
            checked << name;
            return name != QStringLiteral("Taken");
        },
        [](bool) { return rectangle(100, 50, 0.5); }, nullptr);
    // The offset stays invalid through the first two refusals, yet both messages are about the
    // name. That fixes the order of the checks.
    dialog.boxOffsetEdit()->setText(QStringLiteral("-3"));
    QStringList messages;
    answerMessage(&messages);
    dialog.on_okButton_clicked();
    // The blanks around the name are cut off before the check, so the callback and the message
    // both see "Taken".
    dialog.nameEdit()->setText(QStringLiteral(" Taken "));
    answerMessage(&messages);
    dialog.on_okButton_clicked();
    EXPECT_EQ(
        messages, (QStringList { "Enter a name for the production piece.", "The name \"Taken\" is already used." }));
    EXPECT_EQ(checked, QStringList { "Taken" });
    // The callback compares exactly, so "taken" passes. The dialog leaves the comparison to it and
    // hands the name back without its blanks.
    dialog.nameEdit()->setText(QStringLiteral(" taken "));
    dialog.boxOffsetEdit()->setText(QStringLiteral("0"));
    dialog.reorientBoxCheckBox()->setChecked(true);
    dialog.on_okButton_clicked();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.pieceName(), QStringLiteral("taken"));
    // A rectangle has the same smallest box at 0.5 and at 0.5 plus a quarter turn, so the angle is
    // compared modulo a quarter turn and the test does not depend on which side was picked.
    EXPECT_NEAR(std::fmod(dialog.boundingBoxAngle(), std::numbers::pi / 2.0), 0.5, 1e-9);
    EXPECT_EQ(dialog.pieceSketch().contours.size(), 1u);
    DrawingModule::DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kCreateProductionPieceDialog) };
    // Accepting with the box turned stores 1 as the bounding box option.
    EXPECT_EQ(settings.value(QLatin1String(Workshop::Keys::Draw::kLastUsedBoundingBoxOption)).toInt(), 1);
}

TEST_F(MetricUnits, TheFrameProposesTheNextPieceAndCommitsTheChoice)
{
    // Declared before the frame and so destroyed after it, which keeps the root alive for the
    // frame's whole life.
    ExplorerRoot explorer;
    DrawingModule::DrawingFrame frame(nullptr, {});
    frame.resize(1200, 800);
    frame.show();
    DrawingModule::DrawingData doc = namedDocument({ "Kitchen" });
    doc.addProductionPiece(DrawSamples::rectangleSketch(0, 0, 10, 10), "Piece", 0);
    doc.addProductionPiece(DrawSamples::rectangleSketch(0, 0, 10, 10), "Piece 4", 0);
    // The document goes through its written form and back, so the two existing names the proposal
    // counts from are read from a file and not handed over in memory.
    ASSERT_TRUE(
        frame.openFile(QStringLiteral("Jobs/kitchen/p.tqnsketch"), DrawingModule::writeDrawingDocument(doc, {})));

    QStringList messages;
    answerMessage(&messages);
    // With nothing selected the command stops at the message and opens no dialog. The history size
    // at the end shows that this attempt added no step.
    frame.onCreatePiece();
    EXPECT_EQ(messages, QStringList { "Select the elements you want to save as a production piece." });

    frame.drawingWidget()->contourSelection().setSelected(0, true);
    // The selection object is changed directly and not with the mouse, so the widget's slot is
    // called by hand afterwards.
    frame.drawingWidget()->onSelectionChanged();
    ASSERT_TRUE(frame.drawingWidget()->hasSelection());
    // The handler is registered before onCreatePiece, because that call runs the modal dialog and
    // returns after it has closed. The name "Piece 5" follows from the existing "Piece" and "Piece
    // 4".
    whenModal<CreateProductionPieceDialog>([](CreateProductionPieceDialog* dialog) {
        EXPECT_EQ(dialog->nameEdit()->text(), QStringLiteral("Piece 5"));
        QTest::mouseClick(dialog->optionButton(1), Qt::LeftButton);
        dialog->boxOffsetEdit()->setText(QStringLiteral("2"));
        dialog->on_okButton_clicked();
    });
    frame.onCreatePiece();
    const auto& pieces = frame.document()->productionPieces->elements;
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[2].name, "Piece 5");
    EXPECT_DOUBLE_EQ(pieces[2].boundingBoxOffset, 2.0);
    EXPECT_EQ(pieces[2].sketch->contours.size(), 1u);
    // One entry for the opened document and one for the new piece, so creating a piece is a single
    // history step.
    EXPECT_EQ(frame.history()->size(), 2u);
}

// A countertop without profiles on the "profiles" option gives no piece: OK is disabled, and
// its slot refuses with the page's own text rather than hand out a piece with nothing in it.
TEST_F(MetricUnits, AChoiceWithoutContoursMakesNoPiece)
{
    ExplorerRoot explorer;
    DrawingModule::DrawingFrame frame(nullptr, {});
    frame.resize(1200, 800);
    frame.show();
    ASSERT_TRUE(frame.openFile(
        QStringLiteral("Jobs/kitchen/p.tqnsketch"), DrawingModule::writeDrawingDocument(namedDocument({ "Top" }), {})));
    frame.drawingWidget()->contourSelection().setSelected(0, true);
    frame.drawingWidget()->onSelectionChanged();
    ASSERT_TRUE(frame.drawingWidget()->hasSelection());
    QStringList messages;
    // Starts as true so that the check for false below fails if the handler never runs.
    bool wasEnabled = true;
    whenModal<CreateProductionPieceDialog>([&messages, &wasEnabled](CreateProductionPieceDialog* dialog) {
        dialog->optionButton(0)->click();
        EXPECT_EQ(dialog->checkedOption(), 0);
        EXPECT_EQ(dialog->page(0).status, CreateProductionPieceDialog::NoContours);
        wasEnabled = dialog->okButton()->isEnabled();
        // Return must do nothing here, since OK is disabled. The answer is set up after the key
        // press, so the one message in the list belongs to the direct call of the slot.
        QTest::keyClick(dialog, Qt::Key_Return);
        answerMessage(&messages);
        dialog->on_okButton_clicked();
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        EXPECT_TRUE(dialog->isVisible());
        // The refused OK leaves the dialog open, and onCreatePiece returns once it has closed, so
        // the handler has to end it.
        dialog->reject();
    });
    frame.onCreatePiece();
    EXPECT_FALSE(wasEnabled);
    EXPECT_EQ(messages, QStringList { "No contours are selected." });
    EXPECT_TRUE(frame.document()->productionPieces->elements.empty());
    // The size is still that of the freshly opened document: a rejected dialog leaves no step
    // behind.
    EXPECT_EQ(frame.history()->size(), 1u);
    // Nothing was accepted, so the last used option stays unwritten.
    DrawingModule::DrawingModuleSettings settings { QLatin1String(Workshop::Keys::Draw::kCreateProductionPieceDialog) };
    EXPECT_FALSE(settings.contains(QLatin1String(Workshop::Keys::Draw::kLastUsedOption)));
}

// What the dialog starts on when Draw's own command opens it: the choice last used, unless it
// finds nothing in the selection or an open piece, and the other one does better.
enum class Selected {
    // The corpus measurement: no profiles.
    Measured,
    // A drawn outline profiled all round.
    Profiled,
    // A drawn outline profiled on its front and one end only: its profiled edges do not close.
    PartlyProfiled,
};

// The two numbers are option indexes: 0 for the profiled edges, 1 for the contours.
struct DefaultRow {
    const char* name;
    std::optional<int> lastUsed; // none: never accepted before
    Selected selected;
    int expected;
};

// Googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DefaultRow. Without it a failing row would be printed as raw bytes.
void PrintTo(const DefaultRow& row, std::ostream* os)
{
    *os << row.name;
}

// WithParamInterface adds the row to a fixture that already derives from testing::Test.
// TestWithParam would bring in a second Test base.
class DefaultChoice : public MetricUnits, public ::testing::WithParamInterface<DefaultRow> { };

TEST_P(DefaultChoice, FitsWhatTheSelectionHolds)
{
    const DefaultRow& row = GetParam();
    ExplorerRoot explorer;
    // After the root, which starts the settings afresh.
    if (row.lastUsed) {
        DrawingModule::DrawingModuleSettings settings { QLatin1String(
            Workshop::Keys::Draw::kCreateProductionPieceDialog) };
        settings.setValue(QLatin1String(Workshop::Keys::Draw::kLastUsedOption), *row.lastUsed);
    }
    DrawingModule::DrawingFrame frame(nullptr, {});
    frame.resize(1200, 800);
    frame.show();
    // The measured countertop comes in through importFile from its own format, while the drawn
    // ones are written as a document and opened. From there on the two run through the same steps.
    if (row.selected == Selected::Measured) {
        const QByteArray bytes
            = readBytes(qpath(TqnTest::sourceRoot() / "field/drawing/fuzz/corpus/seam/countertop-with-sink.tqn8"));
        ASSERT_FALSE(bytes.isEmpty());
        ASSERT_TRUE(frame.importFile(QStringLiteral("Jobs/kitchen/countertop-with-sink.tqn8"), bytes));
    }
    else {
        auto bullnose = std::make_shared<Tqn::Profile>();
        bullnose->name = "Bullnose";
        auto profiled = std::make_shared<Tqn::SketchContour::DisplayInfo>();
        profiled->profile = std::move(bullnose);
        auto sketch = std::make_shared<Tqn::Sketch>();
        // One display record is given for the whole contour and so applies to all four edges,
        // which makes the outline profiled all round unless the next step replaces the records.
        sketch->contours.push_back(std::make_shared<Tqn::SketchContour>(
            "outline", polyline({ { 0, 0 }, { 2000, 0 }, { 2000, 600 }, { 0, 600 } }, true), profiled));
        if (row.selected == Selected::PartlyProfiled) {
            // The back and the left end against the walls carry no profile.
            const Tqn::SketchContour::DisplayInfoPtr wall = std::make_shared<Tqn::SketchContour::DisplayInfo>();
            // One record for each curve, in the order of the points: front, right end, back, left
            // end. The two profiled edges meet at one corner, so alone they form an open run.
            sketch->contours[0]->mutableDisplayInfos() = { profiled, profiled, wall, wall };
        }
        DrawingModule::DrawingData doc;
        doc.addDrawing(DrawSamples::drawing("Top", sketch));
        ASSERT_TRUE(
            frame.openFile(QStringLiteral("Jobs/kitchen/p.tqnsketch"), DrawingModule::writeDrawingDocument(doc, {})));
    }
    const size_t contours = frame.document()->drawings[0]->sketch->contours.size();
    ASSERT_GT(contours, 0u);
    // Selects every contour of the drawing, however many the file holds, so that the choice of
    // option rests on the contours and their profiles and not on what was picked.
    for (size_t i = 0; i < contours; ++i)
        frame.drawingWidget()->contourSelection().setSelected(static_cast<int32_t>(i), true);
    frame.drawingWidget()->onSelectionChanged();
    ASSERT_TRUE(frame.drawingWidget()->hasSelection());
    // An index no option has, so a handler that never ran cannot pass for a choice of 0.
    int checked = -1;
    bool okEnabled = false;
    whenModal<CreateProductionPieceDialog>([&](CreateProductionPieceDialog* dialog) {
        checked = dialog->checkedOption();
        okEnabled = dialog->okButton()->isEnabled();
        // OK is pressed just when it is enabled, because a refusal would open a message box that
        // nothing here answers. A dialog still open after that is rejected, or onCreatePiece would
        // not return.
        if (okEnabled)
            dialog->on_okButton_clicked();
        if (dialog->isVisible())
            dialog->reject();
    });
    frame.onCreatePiece();
    EXPECT_EQ(checked, row.expected);
    EXPECT_TRUE(okEnabled);
    const auto& pieces = frame.document()->productionPieces->elements;
    ASSERT_EQ(pieces.size(), 1u) << "OK at once makes the piece";
    EXPECT_FALSE(pieces[0].sketch->contours.empty());
    // The partly profiled rows depend on this: two edges of the outline are contours as well, but
    // they enclose no stone.
    EXPECT_GT(pieces[0].sketch->netArea(), 0.0) << "a closed piece";
}

// A stored 0 is kept for the outline profiled all round and overruled for the other two, where the
// profiles give nothing or an open run. A stored 1 stays 1 even though the profiles would do as
// well.
INSTANTIATE_TEST_SUITE_P(CreatePiece, DefaultChoice,
    ::testing::Values(DefaultRow { "measuredOutlineStartsOnContours", std::nullopt, Selected::Measured, 1 },
        DefaultRow { "measuredOutlineAfterProfilesWereLastUsed", 0, Selected::Measured, 1 },
        DefaultRow { "profiledOutlineKeepsOnlyProfiles", 0, Selected::Profiled, 0 },
        DefaultRow { "profiledOutlineAfterContoursWereLastUsed", 1, Selected::Profiled, 1 },
        DefaultRow { "partlyProfiledOutlineStartsOnContours", std::nullopt, Selected::PartlyProfiled, 1 },
        DefaultRow { "partlyProfiledOutlineAfterProfilesWereLastUsed", 0, Selected::PartlyProfiled, 1 }),
    [](const ::testing::TestParamInfo<DefaultRow>& row) { return std::string(row.param.name); });

// What the dialog says of the piece's outline, by the rule View pieces, the Material tab and
// the quote measure by: a half closed by its seam is a piece of stone without a word; one whose
// outline does not close says that its stone is not priced.
struct OutlineWarningRow {
    const char* name;
    // A function and not a finished sketch, so the geometry is built when the dialog asks for it.
    std::function<Tqn::Sketch()> sketch;
    // Empty where the outline encloses no definite stone. The dialog's page must then have no area
    // at all, which is not the same as an area of 0.
    std::optional<double> area;
    const char* warning; // empty: none shown
};

void PrintTo(const OutlineWarningRow& row, std::ostream* os)
{
    *os << row.name;
}

Tqn::Sketch leftHalf(bool withSeam)
{
    Tqn::Sketch sketch;
    // The run goes round three sides and is open at x 2100, where the seam from 2100, 0 to 2100,
    // 640 fits exactly. Closed by it the half measures 2100 x 640 less the sink's 800 x 450, that
    // is 1 344 000 - 360 000 = 984 000.
    sketch.addContour("outline", polyline({ { 2100, 640 }, { 0, 640 }, { 0, 0 }, { 2100, 0 } }, false));
    if (withSeam)
        sketch.addContour("", polyline({ { 2100, 0 }, { 2100, 640 } }, false));
    sketch.addContour("outline", polyline({ { 600, 95 }, { 1400, 95 }, { 1400, 545 }, { 600, 545 } }, true));
    return sketch;
}

// The left half of the top seamed through its sink at x 997.5, as the selection hands it over
// once its split points are gone: the outline's run, the seam in one line, the sink's run ending
// on the seam's middle.
Tqn::Sketch leftHalfSeamedThroughTheSink()
{
    Tqn::Sketch sketch;
    sketch.addContour("outline", polyline({ { 997.5, 640 }, { 0, 640 }, { 0, 0 }, { 997.5, 0 } }, false));
    sketch.addContour("", polyline({ { 997.5, 0 }, { 997.5, 640 } }, false));
    // Its ends at y 95 and y 545 fall within the seam and on no other chain's end, so pairing end
    // points is not enough to close this outline. The expected area is 638 400 - 178 875 = 459
    // 525.
    sketch.addContour("outline", polyline({ { 997.5, 95 }, { 600, 95 }, { 600, 545 }, { 997.5, 545 } }, false));
    return sketch;
}

// A library cutout of a 500 x 400 opening with its corner at the point.
void addLibraryCutout(Tqn::Sketch& sketch, const char* name, Tqn::Point2D at)
{
    auto cutout = std::make_shared<Tqn::Cutout>();
    auto info = std::make_shared<Tqn::CutoutInfo>();
    // The warnings quote this name, so a row that expects a cutout to be named has to use this
    // helper.
    info->name = name;
    cutout->info = info;
    cutout->contours->push_back(
        Tqn::SketchContour(name, polyline({ { 0, 0 }, { 500, 0 }, { 500, 400 }, { 0, 400 } }, true), nullptr));
    cutout->transformation = Tqn::Transformation2D::translation(at);
    sketch.cutouts.push_back(cutout);
}

class OutlineWarnings : public MetricUnits, public ::testing::WithParamInterface<OutlineWarningRow> { };

TEST_P(OutlineWarnings, FollowTheClosedOutline)
{
    CreateProductionPieceDialog dialog(
        QStringLiteral("Piece 1"), [](const QString&) { return true; }, [this](bool) { return GetParam().sketch(); },
        nullptr);
    // Both options get the same sketch here, so the test reads whichever page the dialog started
    // on.
    const auto& page = dialog.page(dialog.checkedOption());
    // Has to stop the test on a mismatch, since the expected area is dereferenced below on the
    // strength of the page having one.
    ASSERT_EQ(page.shapeArea.has_value(), GetParam().area.has_value());
    if (page.shapeArea) {
        EXPECT_NEAR(*page.shapeArea, *GetParam().area, 1e-6);
    }
    const QString warning = QString::fromUtf8(GetParam().warning);
    // The dialog is never shown, so isVisible would be false for all its children. isVisibleTo
    // asks whether the widget would appear if the dialog did.
    EXPECT_EQ(dialog.warningWidget()->isVisibleTo(&dialog), !warning.isEmpty());
    EXPECT_EQ(dialog.warningTextLabel()->text(), warning);
    EXPECT_TRUE(dialog.okButton()->isEnabled()) << "a warning never stops the piece";
}

INSTANTIATE_TEST_SUITE_P(CreatePiece, OutlineWarnings,
    ::testing::Values(
        OutlineWarningRow { "halfClosedByItsSeam", [] { return leftHalf(true); }, 2100.0 * 640 - 800.0 * 450, "" },
        OutlineWarningRow { "halfWithoutItsSeam", [] { return leftHalf(false); }, std::nullopt,
            "Open shapes detected: the piece has no closed outline; its stone is not priced." },
        // 997.5 x 640 - 397.5 x 450, the sink's run ending on the seam is no open shape.
        OutlineWarningRow { "halfSeamedThroughItsSink", leftHalfSeamedThroughTheSink, 997.5 * 640 - 397.5 * 450, "" },
        OutlineWarningRow { "seamLeftOnAWholeTop",
            [] {
                Tqn::Sketch sketch;
                sketch.addContour("outline",
                    polyline({ { 0, 0 }, { 2100, 0 }, { 4200, 0 }, { 4200, 640 }, { 2100, 640 }, { 0, 640 } }, true));
                // The seam runs between two points of an outline that is already closed without
                // it. It takes nothing from the 4200 x 640 and is reported as a leftover open
                // line.
                sketch.addContour("", polyline({ { 2100, 0 }, { 2100, 640 } }, false));
                return sketch;
            },
            4200.0 * 640, "Open shapes detected." },
        // 2000 x 600 less the 500 x 350 of the cooktop on the stone.
        OutlineWarningRow { "cutoutAcrossTheFrontEdge",
            [] {
                // The cooktop spans y -50 to 350, so 350 of its 400 depth lies on the stone: 1 200
                // 000 - 175 000 = 1 025 000.
                Tqn::Sketch sketch = rectangle(2000, 600);
                addLibraryCutout(sketch, "Cooktop 500", { 100, -50 });
                return sketch;
            },
            1'200'000.0 - 500.0 * 350,
            "Cutout \"Cooktop 500\" lies across the edge of the piece: the outline is cut around it." },
        OutlineWarningRow { "cutoutsAcrossTwoEdgesAndBesideThePiece",
            [] {
                Tqn::Sketch sketch = rectangle(2000, 600);
                addLibraryCutout(sketch, "Cooktop 500", { 100, -50 });
                // Overhangs two edges at once: x 1700 to 2200 is cut at 2000 and y -100 to 300 at
                // 0, which leaves 300 x 300 on the stone. The sink at x 3000 misses the piece and
                // takes nothing, so 935 000 remains, and it gets its own line in the warning.
                addLibraryCutout(sketch, "Apron sink", { 1700, -100 });
                addLibraryCutout(sketch, "Sink", { 3000, 100 });
                return sketch;
            },
            1'200'000.0 - 500.0 * 350 - 300.0 * 300,
            "Cutout placed outside contours.\nCutouts \"Cooktop 500\", \"Apron sink\" lie across the edge of the "
            "piece: the outline is cut around them." },
        OutlineWarningRow { "outlineCrossingItself",
            [] {
                Tqn::Sketch sketch;
                // The first and third edges cross near 61.5, 30.8. The contour is closed, so the
                // text speaks of no open shapes, but its crossing leaves no outline to measure.
                sketch.addContour("outline", polyline({ { 0, 0 }, { 100, 50 }, { 100, 0 }, { 0, 80 } }, true));
                return sketch;
            },
            std::nullopt, "The piece has no closed outline; its stone is not priced." },
        OutlineWarningRow { "closedOutlineWithALineFromItsCorner",
            [] {
                Tqn::Sketch sketch = rectangle(100, 50);
                // The line leaves the corner outwards and its far end meets nothing. The rectangle
                // is closed without it, so the area stays at 5000 and the line costs a warning.
                sketch.addContour("line", polyline({ { 0, 0 }, { -30, -20 } }, false));
                return sketch;
            },
            5000.0, "Open shapes detected." }),
    [](const ::testing::TestParamInfo<OutlineWarningRow>& row) { return std::string(row.param.name); });

// A top whose seam was moved from x 2100 to x 2400: its outline still holds the old split
// points. The left half cut as a piece carries each straight edge whole, unless the old point
// is where the edge's records change or where a dimension measures to.
enum class AtTheOldPoint { Nothing, AProfileBegins, ADimensionEnds };

struct SplitPointRow {
    const char* name;
    AtTheOldPoint at;
    // The number of curves expected in the piece's outline run; the seam is a contour of its own
    // and is not counted.
    size_t outlineCurves;
};

void PrintTo(const SplitPointRow& row, std::ostream* os)
{
    *os << row.name;
}

class SplitPoints : public MetricUnits, public ::testing::WithParamInterface<SplitPointRow> { };

TEST_P(SplitPoints, LeftBehindByAMovedSeamLeaveThePiece)
{
    ExplorerRoot explorer;
    DrawingModule::DrawingFrame frame(nullptr, {});
    frame.resize(1200, 800);
    frame.show();
    auto plain = std::make_shared<Tqn::SketchContour::DisplayInfo>();
    auto profiled = std::make_shared<Tqn::SketchContour::DisplayInfo>();
    auto bullnose = std::make_shared<Tqn::Profile>();
    bullnose->name = "Bullnose";
    profiled->profile = bullnose;
    auto sketch = std::make_shared<Tqn::Sketch>();
    // The edges are numbered from the first point: 0 to 2 along the front, 3 the right end, 4 to 6
    // along the back, 7 the left end. The old seam's points at x 2100 split the front between
    // edges 0 and 1 and the back between 5 and 6.
    sketch->contours.push_back(std::make_shared<Tqn::SketchContour>("outline",
        polyline({ { 0, 0 }, { 2100, 0 }, { 2400, 0 }, { 4200, 0 }, { 4200, 640 }, { 2400, 640 }, { 2100, 640 },
                     { 0, 640 } },
            true),
        plain));
    // Edge 1 starts at 2100, 0, so the records on the two sides of the old point differ and
    // joining the edges would lose where the profile begins.
    if (GetParam().at == AtTheOldPoint::AProfileBegins)
        sketch->contours[0]->mutableDisplayInfos()[1] = profiled;
    sketch->addContour("", polyline({ { 2400, 0 }, { 2400, 640 } }, false));
    if (GetParam().at == AtTheOldPoint::ADimensionEnds)
        sketch->features.push_back(std::make_shared<Tqn::SketchFeature>(
            Tqn::layoutLinearDimension({ 1000, -100 }, { 0, 0 }, { 0, 0 }, { 2100, 0 }, { 1, 0 })));
    DrawingModule::DrawingData doc;
    doc.addDrawing(DrawSamples::drawing("Top", sketch));
    ASSERT_TRUE(
        frame.openFile(QStringLiteral("Jobs/kitchen/moved.tqnsketch"), DrawingModule::writeDrawingDocument(doc, {})));
    DrawingModule::DrawingWidget* widget = frame.drawingWidget();
    widget->clearSelection();
    // The five edges left of x 2400: two of the front, two of the back and the left end. Contour
    // 1, selected next, is the new seam that closes them.
    for (const int32_t e : { 0, 1, 5, 6, 7 })
        widget->contourSelection().setSubSelected(0, e, true);
    // The flag comes first here and last in setSubSelected. Numbers and bool convert into each
    // other silently, so a swapped pair still compiles and selects something else.
    widget->contourSelection().setItem(true, 1);
    for (size_t i = 0; i < widget->currentSketch()->features.size(); ++i)
        widget->featureSelection().set(true, static_cast<int32_t>(i));
    widget->onSelectionChanged();
    std::optional<double> shown;
    whenModal<CreateProductionPieceDialog>([&shown](CreateProductionPieceDialog* dialog) {
        QTest::mouseClick(dialog->optionButton(1), Qt::LeftButton);
        shown = dialog->page(1).shapeArea;
        EXPECT_FALSE(dialog->warningWidget()->isVisibleTo(dialog)) << dialog->warningTextLabel()->text().toStdString();
        dialog->on_okButton_clicked();
    });
    frame.onCreatePiece();
    const auto& pieces = frame.document()->productionPieces->elements;
    ASSERT_EQ(pieces.size(), 1u);
    const Tqn::Sketch& piece = *pieces[0].sketch;
    ASSERT_EQ(piece.contours.size(), 2u) << "the outline's run and the seam";
    EXPECT_EQ(piece.contours[0]->size(), GetParam().outlineCurves);
    // The shortest stretch that may rightly remain is the 300 from x 2100 to x 2400, kept when a
    // profile or a dimension needs the point. The bound lies just below it.
    for (const Tqn::VariantCurve2D& c : piece.contours[0]->curve().curves())
        EXPECT_GT(c.length(), 299.0) << "no edge left in two";
    ASSERT_TRUE(shown);
    // The same 1 536 000 for each row: a point in the middle of a straight edge changes the number
    // of curves but not the area.
    EXPECT_NEAR(*shown, 2400.0 * 640, 1e-6);
    EXPECT_NEAR(piece.netArea(), 2400.0 * 640, 1e-6);
    EXPECT_EQ(piece.features.size(), GetParam().at == AtTheOldPoint::ADimensionEnds ? 1u : 0u);
    // The piece still lies on its drawing: no "modified after creating" warning.
    EXPECT_FALSE(DrawingModule::ProductionPiecesWarnings::isModified(piece, *frame.document()->drawings[0]->sketch));
}

// Five selected edges become three when both old points go, and four when the profile holds the
// one on the front. The dimension ends at the front point, yet the back stays split as well, hence
// five.
INSTANTIATE_TEST_SUITE_P(CreatePiece, SplitPoints,
    ::testing::Values(SplitPointRow { "collinearSplitPointsGo", AtTheOldPoint::Nothing, 3 },
        SplitPointRow { "aProfileBeginningThereKeepsIt", AtTheOldPoint::AProfileBegins, 4 },
        SplitPointRow { "aDimensionToThePointKeepsEveryPoint", AtTheOldPoint::ADimensionEnds, 5 }),
    [](const ::testing::TestParamInfo<SplitPointRow>& row) { return std::string(row.param.name); });

// Create piece in the frame of a drawing that holds more than is selected, as a shop selects:
// the outline clicked, its holes not, and a library sink across the front edge (an apron-front
// sink) with it. The dialog names the notch and what is left out, and the piece is the outline
// with the notch, one closed contour, which still lies on its drawing.
TEST_F(MetricUnits, OnlyTheOutlineSelectedNamesWhatIsLeftOutAndCutsTheNotch)
{
    ExplorerRoot explorer;
    DrawingModule::DrawingFrame frame(nullptr, {});
    frame.resize(1200, 800);
    frame.show();
    auto sketch = std::make_shared<Tqn::Sketch>(rectangle(2000, 600));
    // This closed contour and the cutout "Hob 500" lie on the stone but are left unselected below.
    // They are what the second line of the warning has to name.
    sketch->addContour("sink", polyline({ { 1200, 100 }, { 1800, 100 }, { 1800, 500 }, { 1200, 500 } }, true));
    addLibraryCutout(*sketch, "Hob 500", { 600, 100 });
    addLibraryCutout(*sketch, "Apron sink", { 100, -50 });
    DrawingModule::DrawingData doc;
    doc.addDrawing(DrawSamples::drawing("Top", sketch));
    ASSERT_TRUE(
        frame.openFile(QStringLiteral("Jobs/kitchen/top.tqnsketch"), DrawingModule::writeDrawingDocument(doc, {})));
    DrawingModule::DrawingWidget* widget = frame.drawingWidget();
    widget->clearSelection();
    widget->contourSelection().setItem(true, 0);
    // Cutout 1 is the apron sink, the second one added; the hob is cutout 0.
    widget->cutoutSelection().set(true, 1);
    widget->onSelectionChanged();
    QString warning;
    std::optional<double> shown;
    whenModal<CreateProductionPieceDialog>([&](CreateProductionPieceDialog* dialog) {
        QTest::mouseClick(dialog->optionButton(1), Qt::LeftButton);
        shown = dialog->page(1).shapeArea;
        warning = dialog->warningTextLabel()->text();
        dialog->on_okButton_clicked();
    });
    frame.onCreatePiece();
    EXPECT_EQ(warning,
        QStringLiteral("Cutout \"Apron sink\" lies across the edge of the piece: the outline is cut around it.\n"
                       "Not selected, so not in the piece: the contour \"sink\" and the cutout \"Hob 500\" on its "
                       "stone."));
    // 2000 x 600 less the apron sink's 500 x 350 on the stone.
    ASSERT_TRUE(shown);
    EXPECT_NEAR(*shown, 1'200'000.0 - 500.0 * 350, 1e-6);
    const auto& pieces = frame.document()->productionPieces->elements;
    ASSERT_EQ(pieces.size(), 1u);
    const Tqn::Sketch& piece = *pieces[0].sketch;
    ASSERT_EQ(piece.contours.size(), 1u);
    EXPECT_TRUE(piece.contours[0]->curve().isClosed());
    // The notch from x 100 to x 600 splits the front edge into two stretches and adds three sides:
    // 2 + 3 + the three untouched edges = 8.
    EXPECT_EQ(piece.contours[0]->size(), 4u + 4u) << "the outline and the three sides of the notch";
    EXPECT_EQ(piece.contours[0]->name(), "outline");
    ASSERT_EQ(piece.cutouts.size(), 1u);
    EXPECT_EQ(piece.cutouts[0]->info->name, "Apron sink");
    // The sink stays in the piece as a named record, but its opening has become part of the
    // outline. A contour left in the record would describe the same hole twice.
    EXPECT_TRUE(piece.cutouts[0]->contours->empty());
    // Leaving the openings in makes no difference to the result, because the notch is missing from
    // the outline itself: 1 200 000 - 175 000 = 1 025 000.
    EXPECT_NEAR(*Tqn::stoneArea(piece, Tqn::CutoutOpenings::LeftIn), 1'200'000.0 - 500.0 * 350, 1e-6);
    EXPECT_FALSE(DrawingModule::ProductionPiecesWarnings::isModified(piece, *frame.document()->drawings[0]->sketch));
}

// A library sink across the seam of a top cut in two halves: each half is cut around its part of
// the sink, and the two hold one record of it, so that it is sold once.
TEST_F(MetricUnits, CutoutAcrossASeamIsCutIntoBothHalvesAsOneRecord)
{
    ExplorerRoot explorer;
    DrawingModule::DrawingFrame frame(nullptr, {});
    frame.resize(1200, 800);
    frame.show();
    auto sketch = std::make_shared<Tqn::Sketch>();
    sketch->addContour(
        "outline", polyline({ { 0, 0 }, { 1000, 0 }, { 2000, 0 }, { 2000, 640 }, { 1000, 640 }, { 0, 640 } }, true));
    sketch->addContour("", polyline({ { 1000, 0 }, { 1000, 640 } }, false));
    // The sink spans x 800 to 1300, so the seam at x 1000 leaves 200 of its width on the left half
    // and 300 on the right.
    addLibraryCutout(*sketch, "Sink", { 800, 100 });
    DrawingModule::DrawingData doc;
    doc.addDrawing(DrawSamples::drawing("Top", sketch));
    ASSERT_TRUE(
        frame.openFile(QStringLiteral("Jobs/kitchen/seamed.tqnsketch"), DrawingModule::writeDrawingDocument(doc, {})));
    DrawingModule::DrawingWidget* widget = frame.drawingWidget();
    // Runs the whole command for one half and returns the area the dialog showed. Each run clears
    // the selection first, then takes the half's own edges together with the shared seam and the
    // shared sink.
    const auto half = [&](std::vector<int32_t> outline, const QString& name) {
        widget->clearSelection();
        for (const int32_t e : outline)
            widget->contourSelection().setSubSelected(0, e, true);
        widget->contourSelection().setItem(true, 1);
        widget->cutoutSelection().set(true, 0);
        widget->onSelectionChanged();
        std::optional<double> shown;
        QString warning;
        whenModal<CreateProductionPieceDialog>([&](CreateProductionPieceDialog* dialog) {
            QTest::mouseClick(dialog->optionButton(1), Qt::LeftButton);
            shown = dialog->page(1).shapeArea;
            warning = dialog->warningTextLabel()->text();
            dialog->nameEdit()->setText(name);
            dialog->on_okButton_clicked();
        });
        frame.onCreatePiece();
        EXPECT_EQ(warning,
            QStringLiteral("Cutout \"Sink\" lies across the edge of the piece: the outline is cut around it."));
        return shown;
    };
    // 1000 x 640 less 200 x 400 of the sink, and less 300 x 400.
    EXPECT_NEAR(half({ 0, 4, 5 }, QStringLiteral("Left")).value_or(0.0), 640'000.0 - 200.0 * 400, 1e-6);
    // Edges 1, 2 and 3 are the right half, 0, 4 and 5 the left. The areas are 560 000 and 520 000;
    // a missing area turns into 0 and fails the comparison instead of being dereferenced.
    EXPECT_NEAR(half({ 1, 2, 3 }, QStringLiteral("Right")).value_or(0.0), 640'000.0 - 300.0 * 400, 1e-6);
    const auto& pieces = frame.document()->productionPieces->elements;
    ASSERT_EQ(pieces.size(), 2u);
    ASSERT_EQ(pieces[0].sketch->cutouts.size(), 1u);
    ASSERT_EQ(pieces[1].sketch->cutouts.size(), 1u);
    // Compares the pointers and not the contents: the second run has to end up with the very
    // record the first one put into its piece. Two equal copies would fail here.
    EXPECT_EQ(pieces[0].sketch->cutouts[0], pieces[1].sketch->cutouts[0]) << "one record, sold once";
    // The record the halves share is not the drawing's own, so the drawing keeps its sink as it
    // was drawn.
    EXPECT_NE(pieces[0].sketch->cutouts[0], frame.document()->drawings[0]->sketch->cutouts[0]);
    for (const auto& piece : pieces) {
        // The run, the seam and the sink's edge have been joined into one contour. A piece that no
        // cutout crosses keeps its run and its seam as two, as in the test of the moved seam.
        ASSERT_EQ(piece.sketch->contours.size(), 1u) << piece.name;
        EXPECT_TRUE(piece.sketch->contours[0]->curve().isClosed()) << piece.name;
        EXPECT_FALSE(
            DrawingModule::ProductionPiecesWarnings::isModified(*piece.sketch, *frame.document()->drawings[0]->sketch))
            << piece.name;
    }
}

} // namespace create_piece_test
} // namespace
