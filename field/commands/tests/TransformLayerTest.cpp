/*
 * Plays a layer transformation through taps and button clicks on a drawing with two layers: four
 * points of the part, four points of the place it belongs to, then the layers to move. The
 * function placed() builds the target outline, gives the taps of the second group and gives the
 * expected position of a moved corner, so the right answer is known before the command calculates
 * it. The calculated matrix is also handed as text to an outside "kabsch" calculation for
 * comparison. The rigidity check is tested apart from this, on plain matrices without a drawing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "DrawingRunner.h"
#include "MeasureSamples.h"
#include "commands/CommandTransformLayer.h"
#include "commands/ViewCommands.h"
#include "measurement/MsrPoint.h"
#include "measurement/MsrPoly.h"

namespace {
namespace transform_layer_test {

using namespace CommandTest;

// A corner of the part turned by 30 degrees about the origin and moved by (400, 100): where it
// belongs.
Ulv::Vec3 placed(const Ulv::Vec3& p)
{
    // The corner (120, 0) goes to 400 + 0.866 * 120 = 503.92 and 100 + 0.5 * 120 = 160. The result
    // has z = 0 whatever z comes in, so the helper suits points of the plan alone.
    const double a = std::numbers::pi / 6.0;
    return { 400 + std::cos(a) * p.x - std::sin(a) * p.y, 100 + std::sin(a) * p.x + std::cos(a) * p.y, 0 };
}

// The part: a quadrilateral without symmetry, so that one order of the corners fits alone.
const std::vector<Ulv::Vec3> kCorners { { 0, 0, 0 }, { 120, 0, 0 }, { 100, 70, 0 }, { 10, 50, 0 } };

// The placement is passed in, so the same outline serves both layers: placed() for the target and
// the identity for the part.
DrawingTest::Elems outline(const std::function<Ulv::Vec3(const Ulv::Vec3&)>& place)
{
    DrawingTest::Elems out;
    for (std::size_t i = 0; i < 4; ++i) {
        const Ulv::Vec3 a = place(kCorners[i]);
        // The index wraps round: for i = 3 the line runs from (10, 50) back to corner 0, which
        // closes the outline.
        const Ulv::Vec3 b = place(kCorners[(i + 1) % 4]);
        out.push_back(DrawingTest::line(a.x, a.y, b.x, b.y));
    }
    return out;
}

// Layer 0 "Target" holds the placed part; layer 1 "Part" the part at the origin with its four
// corners as measured points.
void useParts(DrawingRunner& r)
{
    // The order of the two layers fixes their indexes: the test reads the moved part from
    // layers()[1].
    r.model = DrawingTest::newModel();
    TqnSD::MsrLayer& target = DrawingTest::addLayer(*r.model, u"Target");
    DrawingTest::addPoly(*r.model, target, outline(placed));
    TqnSD::MsrLayer& part = DrawingTest::addLayer(*r.model, u"Part");
    TqnSD::MsrPoly& poly = DrawingTest::addPoly(*r.model, part, outline([](const Ulv::Vec3& p) { return p; }));
    // Appended in the order of kCorners, so point 2 of the poly is the corner (100, 70) that is
    // checked after the move.
    for (const Ulv::Vec3& c : kCorners)
        poly.append(c, 0);
    MeasureTest::settle(r);
}

std::string points(const std::vector<Ulv::Vec3>& list)
{
    // The semicolon goes in front of each point but the first, so the text neither begins nor ends
    // with one. An empty list gives an empty text.
    std::string out;
    for (const Ulv::Vec3& p : list)
        out += (out.empty() ? "" : ";") + numberList({ p.x, p.y, p.z });
    return out;
}

std::string valuesOf(const Ulv::Trf3& t)
{
    // Twelve numbers row by row, the translation as the fourth of each row. Seventeen significant
    // digits bring a double through text and back without loss.
    std::string out;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            out += (out.empty() ? "" : ",") + QString::number(t.m[r][c], 'g', 17).toStdString();
    return out;
}

// order says which corner is tapped at each place of the second group; deviation is the text
// expected in the unit with the index unit.
struct OrderRow {
    const char* name;
    std::vector<int> order;
    int32_t unit;
    const char* deviation;
};

class TransformLayer : public ::testing::TestWithParam<OrderRow> { };

TEST_P(TransformLayer, FitsTheGroupsLikeKabschAndMovesEachPickedLayerInOneStep)
{
    const OrderRow& row = GetParam();
    DrawingRunner r;
    useParts(r);
    Tqn::setCurrentUnitIndex(row.unit);
    // Taken before the command starts, so the later comparison covers both picking and
    // calculating.
    const QByteArray before = r.bytes();
    CommandTransformLayer command(&r.stack, nullptr);
    r.start(command);
    EXPECT_EQ(r.message(), "Step 1 / 3 : Select 4 points for the first group.");
    EXPECT_EQ(r.panel.form().pushButton->text(), "Continue");
    EXPECT_FALSE(r.panel.isValueVisible(0));
    for (const Ulv::Vec3& c : kCorners)
        r.tap(c);
    ASSERT_EQ(command.firstGroup().size(), 4u);
    r.clickButton();
    EXPECT_EQ(r.message(), "Step 2 / 3 : Select 4 points for the second group.");
    EXPECT_FALSE(r.panel.form().pushButton->isEnabled());
    std::vector<Ulv::Vec3> second;
    // With the order 2, 0, 3, 1 the first tap of this group belongs to the third tap of the first
    // group. The deviation is still expected to be zero and corner 2 to land on its place, so the
    // command has to find the pairing and can't rely on the tap order.
    for (int i : row.order) {
        second.push_back(placed(kCorners[static_cast<std::size_t>(i)]));
        r.tap(second.back());
    }
    EXPECT_EQ(r.message(), "Press 'Continue' to calculate the transformation.");
    EXPECT_TRUE(r.panel.form().pushButton->isEnabled());
    // Set before the click, because the result box comes up and is answered while the click is
    // handled.
    r.answer = Kit::MsgBox::Ok;
    r.clickButton();
    const Seen box = r.takeBox();
    EXPECT_EQ(box.title, "Result");
    EXPECT_EQ(box.text, QString("The deviation of the transformation is %1.\nContinue?").arg(row.deviation));
    ASSERT_EQ(command.step(), 2);
    EXPECT_EQ(r.message(), "Step 3 / 3 : Select the layers you want to transform.");
    EXPECT_TRUE(
        MeasureTest::measureOracle({ "kabsch", points(kCorners), points(second), valuesOf(command.transformation()) }));
    // Calculating changes no byte of the model; the first change comes with a layer picked in step
    // 3.
    EXPECT_EQ(r.bytes(), before);
    // The part's layer, picked twice: moved twice, each time one step.
    r.tap({ 50, 0, 0 });
    r.expectOneStep(before, 0);
    const QByteArray once = r.bytes();
    EXPECT_EQ(r.window.updates, 1);
    const Ulv::Vec3 moved = r.model->layers()[1][0][2].rawPoint();
    EXPECT_NEAR(moved.x, placed(kCorners[2]).x, 1e-6);
    EXPECT_NEAR(moved.y, placed(kCorners[2]).y, 1e-6);
    // The edge has moved, so the second tap follows it: (50, 0) now lies at (443.30, 125). The
    // undo below takes back this second move alone and leaves the first.
    r.tap(placed({ 50, 0, 0 }));
    EXPECT_EQ(r.depth(), 2);
    ASSERT_TRUE(r.model->undoStack().undo());
    EXPECT_EQ(r.bytes(), once);
}

INSTANTIATE_TEST_SUITE_P(Orders, TransformLayer,
    ::testing::Values(OrderRow { "SameOrder", { 0, 1, 2, 3 }, 0, "0.0mm" },
        OrderRow { "PermutedOrderInInches", { 2, 0, 3, 1 }, 3, "0.000inch" }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(TransformLayerPicks, ATapOnAChosenPointLetsItGoAndTheLimitsAreTold)
{
    BeepHost host;
    DrawingRunner r;
    useParts(r);
    CommandTransformLayer command(&r.stack, host.services());
    r.start(command);
    // Three points are one too few: the button brings a box and the command stays at step 0 with
    // its picks, so one more tap completes the group.
    for (std::size_t i = 0; i < 3; ++i)
        r.tap(kCorners[i]);
    r.clickButton();
    Seen box = r.takeBox();
    EXPECT_EQ(box.title, "Minimum Required");
    EXPECT_EQ(box.text, "A minimum of 4 points is required.");
    EXPECT_EQ(command.step(), 0);
    r.tap(kCorners[3]);
    // A fifth point that isn't among the chosen ones is refused. A tap on a chosen one, as below,
    // would let it go instead.
    r.tap(placed(kCorners[0]));
    box = r.takeBox();
    EXPECT_EQ(box.title, "Maximum Reached");
    EXPECT_EQ(box.text, "A maximum of 4 points can be selected.");
    EXPECT_EQ(command.firstGroup().size(), 4u);
    r.tap(kCorners[1]);
    EXPECT_EQ(command.firstGroup().size(), 3u) << "a second press lets the point go";
    // Picks the point again: without it the group has three points and the button would be refused
    // as before.
    r.tap(kCorners[1]);
    r.clickButton();
    for (std::size_t i = 0; i < 4; ++i)
        r.tap(placed(kCorners[i]));
    EXPECT_TRUE(r.panel.form().pushButton->isEnabled());
    // The button follows the size of the second group: on at 4 points, off again at 3.
    r.tap(placed(kCorners[0]));
    EXPECT_EQ(command.secondGroup().size(), 3u);
    EXPECT_FALSE(r.panel.form().pushButton->isEnabled()) << "again only when both groups are the same size";
    r.tap(placed(kCorners[0]));
    // With both groups full another point gets a text of its own, not the one about the maximum.
    r.tap(kCorners[0]);
    box = r.takeBox();
    EXPECT_EQ(box.text, "All 4 points are selected.");
    // One warning for each of the three refusals: too few points, a fifth point, and a point after
    // both groups are full. Letting a point go makes no sound.
    EXPECT_EQ(host.beeps(), (std::vector<Beep> { { kWarnBeep, -1 }, { kWarnBeep, -1 }, { kWarnBeep, -1 } }));
}

TEST(TransformLayerPicks, CancelOnTheDeviationStartsOverAndAViewCommandKeepsTheButton)
{
    DrawingRunner r;
    useParts(r);
    const QByteArray before = r.bytes();
    CommandTransformLayer command(&r.stack, nullptr);
    CommandZoom zoom(&r.stack);
    r.start(command);
    for (const Ulv::Vec3& c : kCorners)
        r.tap(c);
    // The zoom runs on top of the command and finishes, after which the command has to set up its
    // prompt again. If the button weren't connected anew, the click below would leave the step at
    // 0.
    r.stack.startCommand(&zoom, true);
    r.stack.finishTopCommand();
    EXPECT_EQ(r.panel.form().pushButton->text(), "Continue");
    r.clickButton();
    EXPECT_EQ(command.step(), 1) << "the button's connection came back with the prompt";
    for (const Ulv::Vec3& c : kCorners)
        r.tap(placed(c));
    // Refusing the deviation drops both groups, not just the second, and leaves no undo step.
    r.answer = Kit::MsgBox::Cancel;
    r.clickButton();
    EXPECT_EQ(r.takeBox().title, "Result");
    EXPECT_EQ(command.step(), 0);
    EXPECT_TRUE(command.firstGroup().empty());
    EXPECT_TRUE(command.secondGroup().empty());
    EXPECT_EQ(r.message(), "Step 1 / 3 : Select 4 points for the first group.");
    r.expectUntouched(before, 0);
}

TEST(TransformLayerCheck, OnlyRigidMotionsAreOffered)
{
    const double a = 0.3;
    // A turn of 0.3 radians about z with the translation 5, -7, 2 in the fourth column: a
    // translation of any kind doesn't count against rigidity.
    const Ulv::Trf3 turn(std::cos(a), -std::sin(a), 0, 5, std::sin(a), std::cos(a), 0, -7, 0, 0, 1, 2);
    EXPECT_TRUE(CommandTransformLayer::isRigid(turn));
    EXPECT_TRUE(CommandTransformLayer::isRigid(Ulv::Trf3()));
    // Keeps all lengths and right angles, so the sign of the determinant alone gives it away.
    const Ulv::Trf3 mirror(1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0);
    EXPECT_FALSE(CommandTransformLayer::isRigid(mirror)) << "determinant -1";
    const Ulv::Trf3 scaled(1.001, 0, 0, 0, 0, 1.001, 0, 0, 0, 0, 1.001, 0);
    EXPECT_FALSE(CommandTransformLayer::isRigid(scaled));
    // The determinant is exactly 1 here, so it can't reveal the shear. The first two columns have
    // a dot product of 1e-6, which the check must still notice.
    const Ulv::Trf3 sheared(1, 1e-6, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0);
    EXPECT_FALSE(CommandTransformLayer::isRigid(sheared));
    // The rotation part is the identity and the NaN sits in the translation, so the check has to
    // look at the fourth column too.
    const Ulv::Trf3 broken(1, 0, 0, NAN, 0, 1, 0, 0, 0, 0, 1, 0);
    EXPECT_FALSE(CommandTransformLayer::isRigid(broken));
}

} // namespace transform_layer_test
} // namespace
