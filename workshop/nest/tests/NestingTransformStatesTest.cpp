// The move and rotate tools: typed values apply at once relative to where the pieces were
// when the tool began, one undo step per use, Escape restores in one step (or just ends an
// unused tool), a click ends the tool and keeps the result.

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

#include "base/text/Units.h"
#include "base/text/ValueFormatter.h"
#include "workshop/draw/panels/InstructionBarWidget.h"
#include "workshop/nest/NestingTransformStates.h"
#include "workshop/nesting/model/tests/NestTestSupport.h"
#include "workshop/widgets/ViewTestDriver.h"

namespace {
namespace nesting_transform_states_test {

using namespace NestTest;
using NestingModule::NestingController;
using NestingModule::NestingMoveState;
using NestingModule::NestingRotateState;
using NestingModule::NestingState;

// Two 100 x 80 pieces with corners at (100, 100) and (300, 100); both selected.
Nesting twoPieces()
{
    Nesting n;
    const Sketch sketch = sketchOf({ rectangleChain(0, 0, 100, 80) });
    const auto file = std::make_shared<const NestingInputFile>(NestingInputFile { "a.dxf" });
    for (int32_t i = 0; i < 2; ++i) {
        n.addItem(file, shapeOf(sketch), areaOf(sketch, CuttingTool::none()));
        // The x offset is 100 + 200 * i, which gives 100 for the first piece and 300 for the
        // second.
        n.setItemTransformation(i, Transformation2D::translation({ 100.0 + 200.0 * i, 100 }));
    }
    return n;
}

class TypedTools : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pieces must be in the controller before they can be selected; the toggle then adds
        // the second one to the selection.
        controller.setNesting(twoPieces());
        controller.selectItem(0);
        controller.toggleItemSelection(1);
        view.resize(600, 500);
        // The tools are built from this state, which gives them the view, the controller and the
        // bar. It is declared after all three and so destroyed before them.
        first = std::make_unique<NestingState>(&view, &controller, &bar);
    }

    // Puts a tool into the view as the user would start it. The callback runs when the tool ends;
    // it counts in finished and names no state to follow.
    template <class Tool> Tool& start()
    {
        auto tool = std::make_unique<Tool>(*first, QStringLiteral("Tool"), [this] {
            ++finished;
            return std::unique_ptr<Tqn::Shapes2DWidget::State>();
        });
        // Taken before the move, which leaves the pointer empty. The view owns the tool from then
        // on, so a test must not use the reference once the tool has ended.
        Tool& ref = *tool;
        view.setState(std::move(tool));
        return ref;
    }

    Transformation2D placement(size_t i) const { return controller.currentNesting().items[i]->transformation; }

    NestingController controller;
    Tqn::Shapes2DWidget view;
    DrawingModule::InstructionBarWidget bar { nullptr };
    std::unique_ptr<NestingState> first;
    int finished = 0;
};

TEST_F(TypedTools, MoveTakesEachValueFromTheStart)
{
    NestingMoveState& move = start<NestingMoveState>();
    EXPECT_EQ(bar.inputWidget()->findChildren<QDoubleSpinBox*>().size(), 2);
    EXPECT_EQ(bar.titleLabel()->text(), QStringLiteral("Tool"));
    EXPECT_TRUE(bar.messageLabel()->text().startsWith(QStringLiteral("- ")));
    // The boxes hold values in the user's unit; the factor turns them into the lengths of the
    // placements.
    const double factor = Tqn::unitFactor(Tqn::currentUnitIndex());
    move.xSpinBox()->setValue(10);
    // Replaces the 10, it does not add to it: with a factor of 1 the first piece ends at x = 115,
    // not 125.
    move.xSpinBox()->setValue(15);
    move.ySpinBox()->setValue(-4);
    EXPECT_NEAR(placement(0).m02, 100 + 15 * factor, 1e-9);
    EXPECT_NEAR(placement(1).m02, 300 + 15 * factor, 1e-9);
    EXPECT_NEAR(placement(1).m12, 100 - 4 * factor, 1e-9);
    // The starting snapshot and one for the tool, although three values were set.
    EXPECT_EQ(controller.snapshotCount(), 2u);
    Tqn::ViewTestDriver(view).click({ 0, 0 });
    EXPECT_EQ(finished, 1);
    EXPECT_NEAR(placement(0).m02, 100 + 15 * factor, 1e-9);
}

TEST_F(TypedTools, EscapeAfterChangesRestoresInOneStep)
{
    NestingMoveState& move = start<NestingMoveState>();
    move.xSpinBox()->setValue(10);
    move.ySpinBox()->setValue(20);
    move.onEscape();
    // Compared exactly: the old placement itself has to come back, not one moved back with
    // rounding.
    EXPECT_EQ(placement(0).m02, 100.0);
    EXPECT_EQ(placement(0).m12, 100.0);
    EXPECT_EQ(controller.currentIndex(), 0u);
    // Escape took back the changes but left the tool running, so the callback has not been called.
    EXPECT_EQ(finished, 0);
}

TEST_F(TypedTools, EscapeBeforeAnyChangeOnlyEndsTheTool)
{
    NestingRotateState& rotate = start<NestingRotateState>();
    rotate.onEscape();
    // With nothing to take back, the same key ends the tool, and no snapshot is added.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(controller.snapshotCount(), 1u);
}

TEST_F(TypedTools, RotateWrapsFrom170ToMinus170)
{
    NestingRotateState& rotate = start<NestingRotateState>();
    // The pieces' centres (150, 140) and (350, 140): their mean.
    EXPECT_NEAR(rotate.centre().x, 250, 1e-12);
    EXPECT_NEAR(rotate.centre().y, 140, 1e-12);
    rotate.angleSpinBox()->setValue(170);
    EXPECT_NEAR(std::atan2(placement(0).m10, placement(0).m00), 170.0 / 180 * std::numbers::pi, 1e-12);
    // Again counted from the start of the tool. Added to the 170 before, it would turn the pieces
    // back to 0.
    rotate.angleSpinBox()->setValue(-170);
    EXPECT_NEAR(std::atan2(placement(0).m10, placement(0).m00), -170.0 / 180 * std::numbers::pi, 1e-12);
    // The piece's own centre keeps its distance from the turning centre.
    const Point2D c = placement(0).apply(Point2D { 50, 40 });
    // The first piece's centre starts at (150, 140), which is 100 away from the turning centre
    // (250, 140).
    EXPECT_NEAR(std::hypot(c.x - 250, c.y - 140), 100, 1e-9);
    EXPECT_EQ(controller.snapshotCount(), 2u);
    rotate.onEscape();
    EXPECT_EQ(placement(0).m00, 1.0);
}

TEST_F(TypedTools, InchUnitsLimitTheOffsets)
{
    const Tqn::ValueFormatter before = Tqn::ValueFormatter::current();
    Tqn::ValueFormatter inch = before;
    inch.unitSystem = 1;
    Tqn::ValueFormatter::setCurrent(inch);
    NestingMoveState& move = start<NestingMoveState>();
    // The formatter is shared by the whole program, so it is put back at once to keep inches out
    // of other tests. The tool took its unit when it was built: the limits and the suffix below
    // are still those for inches.
    Tqn::ValueFormatter::setCurrent(before);
    EXPECT_EQ(move.xSpinBox()->maximum(), 400.0);
    EXPECT_EQ(move.ySpinBox()->minimum(), -400.0);
    EXPECT_EQ(move.xSpinBox()->suffix(), QStringLiteral("\""));
}

struct TypedRow {
    const char* name;
    // 0 move's X box, 1 move's Y box, 2 rotate's angle box.
    int box;
    // Typed one key at a time; value is what the box must hold after the last one.
    const char* keys;
    double value;
};

class TypedKeys : public TypedTools, public ::testing::WithParamInterface<TypedRow> { };

// Every keystroke changes the value and so the pieces; they end where the whole number puts
// them, in one undo step, and a click in the view then ends the tool keeping them there.
TEST_P(TypedKeys, EndWhereTheWholeNumberPutsThePiecesInOneStep)
{
    const TypedRow& row = GetParam();
    QDoubleSpinBox* box = nullptr;
    Tqn::Point2D centre;
    if (row.box < 2) {
        NestingMoveState& move = start<NestingMoveState>();
        box = row.box == 0 ? move.xSpinBox() : move.ySpinBox();
    }
    else {
        NestingRotateState& rotate = start<NestingRotateState>();
        box = rotate.angleSpinBox();
        // Kept for the expected rotation; the move rows leave it unused.
        centre = rotate.centre();
    }
    // Selects the old text so that the first key replaces it.
    box->selectAll();
    // "15" passes through 1 on its way to 15. If each step were added to the last, the pieces
    // would end at 16.
    QTest::keyClicks(box, QString::fromLatin1(row.keys));
    // The expected placement is worked out from row.value, so a box that read the keys differently
    // stops the test here.
    ASSERT_DOUBLE_EQ(box->value(), row.value);
    const double factor = Tqn::unitFactor(Tqn::currentUnitIndex());
    // A shift along x or y in the user's unit, or a turn given in degrees and converted to
    // radians: 90 becomes pi / 2.
    const Transformation2D expected = row.box == 0 ? Transformation2D::translation({ row.value * factor, 0 })
        : row.box == 1                             ? Transformation2D::translation({ 0, row.value * factor })
                                                   : rotationAbout(row.value / 180.0 * std::numbers::pi, centre);
    for (size_t i = 0; i < 2; ++i) {
        // The expected change stands on the left, so it acts on the piece as already placed. A
        // fresh twoPieces() supplies the placements from before the tool.
        EXPECT_TRUE(placement(i).fuzzyEquals(expected * twoPieces().items[i]->transformation, 1e-9)) << i;
    }
    EXPECT_EQ(controller.snapshotCount(), 2u);
    Tqn::ViewTestDriver(view).click({ 0, 0 });
    EXPECT_EQ(finished, 1);
    // The click that ends the tool keeps the result without recording a further step.
    EXPECT_EQ(controller.snapshotCount(), 2u);
    EXPECT_TRUE(placement(0).fuzzyEquals(expected * twoPieces().items[0]->transformation, 1e-9));
}

INSTANTIATE_TEST_SUITE_P(Rows, TypedKeys,
    ::testing::Values(TypedRow { "moveX", 0, "15", 15 }, TypedRow { "moveYNegative", 1, "-4.5", -4.5 },
        TypedRow { "rotateNegative", 2, "-170", -170 }, TypedRow { "rotateQuarter", 2, "90", 90 }),
    [](const ::testing::TestParamInfo<TypedRow>& row) { return std::string(row.param.name); });

} // namespace nesting_transform_states_test
} // namespace
