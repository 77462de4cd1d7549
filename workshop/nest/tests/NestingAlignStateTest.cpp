// The align and offset tools driven by real mouse events in millimetres: which lines a press
// picks, that the second pick lays the first line onto the target end on end as one undo step
// (every combination checked by an independent numpy derivation), the offsets typed on the
// two labels, and that Escape ends the align tool unchanged or takes the whole step back.

#include <cmath>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtGui/QImage>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "base/text/ValueFormatter.h"
#include "testsupport/TestSupport.h"
#include "workshop/draw/panels/InstructionBarWidget.h"
#include "workshop/nest/NestingAlignState.h"
#include "workshop/nesting/model/tests/NestTestSupport.h"
#include "workshop/widgets/InputDimension.h"
#include "workshop/widgets/ViewTestDriver.h"

namespace {
namespace nesting_align_state_test {

using namespace NestTest;
using NestingModule::AlignLine;
using NestingModule::NestingAlignState;
using NestingModule::NestingController;
using NestingModule::NestingOffsetState;
using NestingModule::NestingState;

// One 1000 x 800 slab (working area 10..990 x 10..790); piece 0, selected, turned by 20
// degrees about its corner at (150, 150); piece 1 straight at (600, 450).
Nesting twoPieces()
{
    Nesting n;
    n.addSlab(slabOf(1000, 800));
    const Sketch sketch = sketchOf({ rectangleChain(0, 0, 100, 80) });
    const auto file = std::make_shared<const NestingInputFile>(NestingInputFile { "a.dxf" });
    for (int32_t i = 0; i < 2; ++i)
        n.addItem(file, shapeOf(sketch), areaOf(sketch, CuttingTool::mill(3)));
    // The right-hand factor acts first: the translation brings the piece's corner to (150, 150),
    // and the turn about that same point leaves the corner there.
    n.setItemTransformation(
        0, rotationAbout(20.0 / 180.0 * kPi, { 150, 150 }) * Transformation2D::translation({ 150, 150 }));
    n.setItemTransformation(1, Transformation2D::translation({ 600, 450 }));
    return n;
}

// The tests click here because the middle of a line is far from its corners, where two lines meet
// and the pick would be ambiguous.
Point2D middle(const AlignLine& line)
{
    return (line.p0 + line.p1) / 2.0;
}

// What the pieces made of a motion: after = motion * before.
Transformation2D motionOf(const Transformation2D& before, const Transformation2D& after)
{
    // Multiplying by the inverse on the right cancels the old placement, leaving the motion in
    // slab coordinates, the same ones the picked lines are given in.
    return after * before.inverse();
}

// One gesture for the numpy check.
struct Gesture {
    // Both lines are kept as they lay before the motion. The offsets stay 0 for a plain alignment,
    // and the motion covers everything done since the piece's original placement.
    AlignLine first;
    AlignLine target;
    double along = 0.0;
    double across = 0.0;
    Transformation2D motion;
};

::testing::AssertionResult numpyAgrees(const std::vector<Gesture>& gestures)
{
    // The directory has to live until the script has run, so it is declared outside the block that
    // writes the file.
    TqnTest::TempDir dir;
    const std::string path = dir.file("gestures.txt").string();
    {
        // The stream closes at the end of this block, which puts all the text on disk before
        // Python opens the file.
        std::ofstream out(path);
        // Seventeen significant digits bring a double back unchanged, so the script checks the
        // same numbers and not rounded ones.
        out.precision(17);
        for (const Gesture& g : gestures) {
            const Transformation2D& m = g.motion;
            // Sixteen numbers per gesture, in the order the script has to read them: four for each
            // line, the two offsets, then the upper two rows of the matrix, row by row.
            out << g.first.p0.x << ' ' << g.first.p0.y << ' ' << g.first.p1.x << ' ' << g.first.p1.y << ' '
                << g.target.p0.x << ' ' << g.target.p0.y << ' ' << g.target.p1.x << ' ' << g.target.p1.y << ' '
                << g.along << ' ' << g.across << ' ' << m.m00 << ' ' << m.m01 << ' ' << m.m02 << ' ' << m.m10 << ' '
                << m.m11 << ' ' << m.m12 << '\n';
        }
    }
    return TqnTest::pythonCheck(TqnTest::sourceRoot() / "workshop/nest/tests/NestingAlign_numpy.py", { path });
}

class AlignTool : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The formatter is global, so the one in force is kept here and put back in TearDown.
        // Otherwise the units of these tests would leak into others.
        formatBefore = Tqn::ValueFormatter::current();
        Tqn::ValueFormatter::setCurrent(Tqn::ValueFormatter(0, 0, "EUR"));
        controller.setNesting(twoPieces());
        controller.selectItem(0);
        view.resize(900, 800);
        view.setState(std::make_unique<NestingState>(&view, &controller, &bar));
        view.show();
        // The view must have its real size before it is fitted, because each click is converted
        // from millimetres to pixels through that fit.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        QCoreApplication::processEvents();
        view.zoomToFit();
        // A second nesting state that is never set on the view. It only serves as the source from
        // which each align tool is built, while the view owns the one set above.
        first = std::make_unique<NestingState>(&view, &controller, &bar);
    }

    void TearDown() override { Tqn::ValueFormatter::setCurrent(formatBefore); }

    NestingAlignState& start()
    {
        // The callback runs when the tool ends. It counts the endings and offers no state to
        // follow.
        auto tool = std::make_unique<NestingAlignState>(*first, QStringLiteral("Align"), [this] {
            ++finished;
            return std::unique_ptr<Tqn::Shapes2DWidget::State>();
        });
        // The reference is taken before ownership moves to the view. It is good only while this
        // tool is the view's state, so it must not be used after the second pick or after Escape.
        NestingAlignState& ref = *tool;
        view.setState(std::move(tool));
        return ref;
    }

    // Picks the first line and then the target by their places in the offered lists.
    Gesture align(size_t firstIndex, size_t targetIndex)
    {
        // Drives the whole gesture with real clicks and records what the piece made of it. The
        // second click replaces the align tool with the offset tool.
        Gesture g;
        NestingAlignState& tool = start();
        const std::vector<AlignLine> firsts = tool.candidates();
        EXPECT_LT(firstIndex, firsts.size());
        // Checked access throws on a bad index, so the test stops here even though the expectation
        // above lets it go on.
        g.first = firsts.at(firstIndex);
        driver.click(middle(g.first));
        EXPECT_TRUE(tool.firstLine().has_value());
        // Asked for again, because the first pick changes the offer from lines of the selected
        // piece to lines it can be laid on.
        const std::vector<AlignLine> targets = tool.candidates();
        EXPECT_LT(targetIndex, targets.size());
        g.target = targets.at(targetIndex);
        const Transformation2D before = placement(0);
        driver.click(middle(g.target));
        g.motion = motionOf(before, placement(0));
        return g;
    }

    NestingOffsetState* offsetTool() { return driver.state<NestingOffsetState>(); }

    // Reads the current snapshot each time, so after an undo it gives the restored placement.
    Transformation2D placement(size_t i) const { return controller.currentNesting().items[i]->transformation; }

    // Paints the view so that the labels know where they are.
    QImage painted() { return view.grab().toImage(); }

    QColor pixelAt(const QImage& image, Point2D world) const
    {
        // The view maps to logical pixels while the grabbed image has device pixels. At a ratio of
        // 2, the widget point (100, 50) is found at (200, 100) in the image.
        const QPointF p = view.toWidget(world) * image.devicePixelRatio();
        return image.pixelColor(static_cast<int>(p.x()), static_cast<int>(p.y()));
    }

    Tqn::ValueFormatter formatBefore;
    NestingController controller;
    Tqn::Shapes2DWidget view;
    Tqn::ViewTestDriver driver { view };
    DrawingModule::InstructionBarWidget bar { nullptr };
    std::unique_ptr<NestingState> first;
    // How many times a tool has ended through the callback given in start().
    int finished = 0;
};

TEST_F(AlignTool, OffersTheSelectedPiecesCutsFirstThenTheOthers)
{
    // What a tool before left in the bar goes.
    bar.setInputWidget(std::make_unique<QWidget>());
    NestingAlignState& tool = start();
    EXPECT_EQ(bar.inputWidget(), nullptr);
    EXPECT_TRUE(bar.messageLabel()->text().contains(QStringLiteral("- Pick a line to use for alignment.")));
    EXPECT_EQ(bar.titleLabel()->text(), QStringLiteral("Align"));
    EXPECT_EQ(tool.candidates().size(), 4u);
    driver.click(middle(tool.candidates()[0]));
    EXPECT_TRUE(bar.messageLabel()->text().contains(QStringLiteral("- Pick a line to align to.")));
    // The other piece's four cuts, then the slab's four working-area edges.
    const std::vector<AlignLine> targets = tool.candidates();
    ASSERT_EQ(targets.size(), 8u);
    // Piece 1 begins at x = 600, while the turned piece 0 reaches only about 150 + 100 * cos 20° =
    // 244, so this bound tells their lines apart.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_GT(std::min(targets[i].p0.x, targets[i].p1.x), 580.0);
    // A selected piece's cut is no target.
    const std::vector<AlignLine> selected = NestingModule::alignCandidates(controller, false);
    for (const AlignLine& line : selected) {
        for (const AlignLine& t : targets)
            EXPECT_FALSE(exactlyEqual(line.p0, t.p0) && exactlyEqual(line.p1, t.p1));
    }
}

TEST_F(AlignTool, APressFarFromEveryLineDoesNothingInEitherPhase)
{
    NestingAlignState& tool = start();
    // The middle of the selected piece: more than 7.5 pixels from each of its cuts.
    const Point2D inside = placement(0).apply(Point2D { 50, 40 });
    driver.click(inside);
    EXPECT_FALSE(tool.firstLine().has_value());
    // A target that is only a selected piece's cut counts as far too.
    driver.click(middle(tool.candidates()[1]));
    ASSERT_TRUE(tool.firstLine().has_value());
    // Clicks the picked line again. It belongs to the selected piece and is not on offer as a
    // target, so the tool goes on waiting.
    driver.click(middle(*tool.firstLine()));
    driver.click({ 500, 300 });
    // The same object is still the view's state and there is still just the starting snapshot, so
    // none of the clicks ended the tool or changed the nesting.
    EXPECT_EQ(driver.state<NestingAlignState>(), &tool);
    EXPECT_EQ(controller.snapshotCount(), 1u);
    EXPECT_EQ(placement(0).m02, twoPieces().items[0]->transformation.m02);
}

TEST_F(AlignTool, TheCursorShowsWhenALineCanBePicked)
{
    NestingAlignState& tool = start();
    driver.mouseMove(middle(tool.candidates()[2]));
    EXPECT_EQ(view.cursor().shape(), Qt::PointingHandCursor);
    // Empty slab between the two pieces, so the hand has to go back to the arrow.
    driver.mouseMove({ 500, 300 });
    EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);
}

// Runs all 4 x 8 = 32 pairs on one controller. That works only because Escape restores the start
// after each pair, which is checked before the next one begins.
TEST_F(AlignTool, EveryPairLaysTheFirstLineOnTheTargetInOneStep)
{
    std::vector<Gesture> gestures;
    bool pointedApart = false;
    const Transformation2D original = placement(0);
    for (size_t i = 0; i < 4; ++i) {
        for (size_t j = 0; j < 8; ++j) {
            SCOPED_TRACE(testing::Message() << "first " << i << ", target " << j);
            const Gesture g = align(i, j);
            ASSERT_NE(offsetTool(), nullptr);
            // The starting state and the alignment. The count stays 2 on each round, since a new
            // step takes the place of the one just undone.
            EXPECT_EQ(controller.snapshotCount(), 2u);
            // A negative dot product means that the two lines point in opposite directions. At
            // least one such pair must occur, or the reversal of the target would go untested.
            pointedApart = pointedApart || dot(g.first.p1 - g.first.p0, g.target.p1 - g.target.p0) < 0.0;
            gestures.push_back(g);
            // Escape takes the alignment back in one step.
            offsetTool()->onEscape();
            EXPECT_EQ(controller.currentIndex(), 0u);
            // Zero tolerance: the old placement itself comes back, not one calculated by reversing
            // the motion, which could carry rounding errors.
            EXPECT_TRUE(placement(0).fuzzyEquals(original, 0.0));
        }
    }
    // The target's direction was reversed for some of them.
    EXPECT_TRUE(pointedApart);
    EXPECT_TRUE(numpyAgrees(gestures));
}

TEST_F(AlignTool, EscapeAfterTheFirstPickEndsTheToolUnchanged)
{
    NestingAlignState& tool = start();
    driver.click(middle(tool.candidates()[0]));
    ASSERT_TRUE(tool.firstLine().has_value());
    tool.onEscape();
    // Escape reached the callback once, and with no second pick there is no step to take back.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(controller.snapshotCount(), 1u);
    EXPECT_TRUE(placement(0).fuzzyEquals(twoPieces().items[0]->transformation, 0.0));
}

TEST_F(AlignTool, PaintsTheOfferedLinesOverTheFadedNesting)
{
    NestingAlignState& tool = start();
    const AlignLine line = tool.candidates()[0];
    QImage image = painted();
    const QColor orange = pixelAt(image, middle(line));
    EXPECT_GT(orange.red(), 230);
    EXPECT_NEAR(orange.green(), 102, 30);
    EXPECT_LT(orange.blue(), 40);
    // The end of the line is marked nearly black, in contrast to the orange at its middle.
    EXPECT_LT(qGray(image.pixel(driver.toWidget(line.p0) * image.devicePixelRatio())), 40);
    // The picked line is painted in blue from now on, which sets it apart from the lines still on
    // offer.
    driver.click(middle(line));
    image = painted();
    const QColor blue = pixelAt(image, middle(line));
    EXPECT_LT(blue.red(), 40);
    EXPECT_GT(blue.blue(), 200);
}

struct OffsetStep {
    // 0 the label along the line, 1 the one across it.
    int label;
    double value;
};

// The last two values are what the tool must report after all the steps. Their signs tell the
// side, so they can differ from the number typed last.
struct OffsetRow {
    const char* name;
    std::vector<OffsetStep> steps;
    double along;
    double across;
};

// AlignTool is already a test class, so the parameters come in through the interface alone.
class Offsets : public AlignTool, public ::testing::WithParamInterface<OffsetRow> { };

TEST_P(Offsets, MoveThePiecesFromWhereTheAlignmentLeftThem)
{
    // Target 5 is the second of the slab's working-area edges, because the other piece's four cuts
    // take the places 0 to 3.
    Gesture g = align(0, 5);
    NestingOffsetState* tool = offsetTool();
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(bar.messageLabel()->text().contains(QStringLiteral("- Enter offsets.")));
    // Taken from a fresh nesting, since the piece on the view has already been moved by the
    // alignment.
    const Transformation2D original = twoPieces().items[0]->transformation;
    const Transformation2D aligned = placement(0);
    for (const OffsetStep& step : GetParam().steps)
        tool->dimensions().dimensions()[static_cast<size_t>(step.label)]->apply(step.value);
    EXPECT_DOUBLE_EQ(tool->along(), GetParam().along);
    EXPECT_DOUBLE_EQ(tool->across(), GetParam().across);
    // Offsets only shift the piece, so what the motion does to the origin is the whole shift.
    const Point2D shift = motionOf(aligned, placement(0)).apply(Point2D {});
    const Point2D d = tool->direction();
    // The direction serves as a unit vector. Were it (1, 0) and the shift (30, 12.5), the dot
    // product would give 30 along and the cross product 12.5 across.
    EXPECT_NEAR(dot(shift, d), GetParam().along, 1e-9);
    EXPECT_NEAR(cross(d, shift), GetParam().across, 1e-9);
    // The offsets belong to the alignment's undo step.
    EXPECT_EQ(controller.snapshotCount(), 2u);
    g.along = GetParam().along;
    g.across = GetParam().across;
    // Measured from the original placement, so the script checks the alignment and the offsets as
    // one motion.
    g.motion = motionOf(original, placement(0));
    EXPECT_TRUE(numpyAgrees({ g }));
    tool->onEscape();
    EXPECT_TRUE(placement(0).fuzzyEquals(original, 1e-12));
    EXPECT_EQ(controller.currentIndex(), 0u);
}

// A typed value counts from the aligned position, not from the last offset: 20 and then 25 gives
// 25, not 45. A negative value turns the label to the other side, and later positive values are
// measured on that side, so -20 and then 20 stays at -20.
INSTANTIATE_TEST_SUITE_P(Rows, Offsets,
    ::testing::Values(OffsetRow { "none", {}, 0, 0 },
        OffsetRow { "alongTwiceKeepsTheLast", { { 0, 20 }, { 0, 25 } }, 25, 0 },
        OffsetRow { "negativeTurnsTheLabelRound", { { 0, -20 } }, -20, 0 },
        OffsetRow { "afterTurningRoundStaysOnThatSide", { { 0, -20 }, { 0, 20 } }, -20, 0 },
        OffsetRow { "across", { { 1, 15 } }, 0, 15 },
        OffsetRow { "acrossTurnedRound", { { 1, -15 }, { 1, 15 } }, 0, -15 },
        OffsetRow { "both", { { 0, 30 }, { 1, 12.5 } }, 30, 12.5 }),
    [](const ::testing::TestParamInfo<OffsetRow>& row) { return std::string(row.param.name); });

TEST_F(AlignTool, AClickOnALabelEditsItAndAClickElsewhereEndsTheTool)
{
    align(0, 5);
    NestingOffsetState* tool = offsetTool();
    ASSERT_NE(tool, nullptr);
    // The label rectangles are filled in by painting. Without this the rectangle would not be
    // valid and there would be nowhere to click.
    painted();
    Tqn::InputDimension& along = *tool->dimensions().dimensions()[0];
    ASSERT_TRUE(along.labelRect.isValid());
    driver.pressAt(along.labelRect.center(), Qt::LeftButton);
    driver.releaseAt(along.labelRect.center(), Qt::LeftButton);
    // A click on a label belongs to the offset tool and opens the editor, so the callback has not
    // run yet.
    EXPECT_EQ(finished, 0);
    Tqn::InputDimensionEdit* edit = tool->dimensions().currentEdit();
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, QStringLiteral("20"));
    QTest::keyClick(edit, Qt::Key_Return);
    // The typed number is in the formatter's length unit and the tool keeps millimetres, so the
    // factor converts the 20 before it is compared.
    const double mm = Tqn::ValueFormatter::current().factor(Tqn::PropertyType::Length);
    EXPECT_NEAR(tool->along(), 20 * mm, 1e-9);
    const Transformation2D kept = placement(0);
    // Far from both labels.
    painted();
    // Two hundred pixels below the label, or above it when that would come too near the bottom. In
    // a view 800 high, a label at y = 650 would lead to 850, so the click goes to 450.
    QPoint away = tool->dimensions().dimensions()[1]->labelRect.center() + QPoint(0, 200);
    if (away.y() > view.height() - 30)
        away = tool->dimensions().dimensions()[1]->labelRect.center() - QPoint(0, 200);
    driver.pressAt(away, Qt::LeftButton);
    driver.releaseAt(away, Qt::LeftButton);
    EXPECT_EQ(finished, 1);
    // Ending the tool by a click keeps the offset, unlike Escape, and adds no further undo step.
    EXPECT_TRUE(placement(0).fuzzyEquals(kept, 0.0));
    EXPECT_EQ(controller.snapshotCount(), 2u);
}

} // namespace nesting_align_state_test
} // namespace
