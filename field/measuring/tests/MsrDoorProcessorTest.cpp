// The door processor on measured openings: the leaves and blanks it stores, and every question
// it asks with the answer's effect on approval and State, answered through the message boxes'
// hook.

#include "measuring/MsrDoorProcessor.h"

#include "kit/MsgBox.h"
#include "kit/tests/KitTestSupport.h"

#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/doors/DoorOpening.h"
#include "measurement/doors/LibDefs.h"
#include "measurement/tests/DoorMeasuring.h"

#include <gtest/gtest.h>

#include <QtWidgets/QWidget>

namespace {
namespace msr_door_processor_test {

using FieldMeasuring::MsrDoorProcessor;
using TqnSD::OpeningInterior;
using TqnSD::OpeningInteriorDbl;

// A single door that fits without a question: a 900 by 2000 frame, two hinge points, one lock
// point and reveals of 3. The expected leaf sizes in the tests are worked out from these numbers,
// so changing one here means changing them there.
std::unique_ptr<OpeningInterior> measuredSingle()
{
    // The 1.0 is the pen radius that the expected blank adds on both sides of the frame. The
    // double door below leaves it out, and its expected sizes contain no such addition.
    auto door = DoorMeasuring::newOpening<OpeningInterior>(1.0);
    door->setHingeSide(0);
    door->hinges()->msr = 1;
    door->hinges()->qty = 2;
    door->locks()->msr = 1;
    door->locks()->qty = 1;
    door->setReveal(3);
    door->setTopReveal(3);
    DoorMeasuring::Measured m;
    m.outline = DoorMeasuring::rectangleOutline(900, 2000);
    m.hinges = { { 30, 1800 }, { 30, 250 } };
    m.locks = { { 880, 1000 } };
    // The settings above are made before the points are placed, so the door already knows how many
    // hinge and lock points it is to get.
    DoorMeasuring::measure(*door, m, DoorMeasuring::Placement());
    // Set after measuring, so that processing starts from a known State; a test can then tell a
    // State that was kept from one that was dropped to 0.
    door->setState(1);
    return door;
}

// The same for two leaves in an 1800 by 2100 frame, with an astragal of 4, side reveals of 3 and a
// top reveal of 4.
std::unique_ptr<OpeningInteriorDbl> measuredDouble()
{
    auto door = DoorMeasuring::newOpening<OpeningInteriorDbl>();
    door->setDoubleType(2);
    door->setAstragal(4);
    door->setReveal(3);
    door->setTopReveal(4);
    door->hinges()->msr = 1;
    door->hinges()->qty = 2;
    DoorMeasuring::Measured m;
    m.outline = DoorMeasuring::rectangleOutline(1800, 2100);
    // A quantity of 2 is met by four points here, two on the left side at 20 and two on the right
    // at 1770, one pair for either leaf.
    m.hinges = { { 20, 1900 }, { 20, 300 }, { 1770, 1900 }, { 1770, 300 } };
    DoorMeasuring::measure(*door, m, DoorMeasuring::Placement());
    door->setState(1);
    return door;
}

TEST(MsrDoorProcessor, ASingleDoorGetsItsBlankWithoutAQuestion)
{
    auto door = measuredSingle();
    // Stands before the processor runs, so that a box asked for during process() is recorded. An
    // empty list afterwards proves that the door went through without a question.
    KitTest::BoxRecorder boxes;
    QWidget parent;
    MsrDoorProcessor processor(&parent);
    ASSERT_TRUE(processor.process(door.get()));
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(door->state(), 1);
    EXPECT_TRUE(door->isDoorApproved());
    ASSERT_NE(door->blank(), nullptr);
    // The leaf: the opening grown by the pen radius, shrunk by the reveals.
    EXPECT_NEAR(door->blank()->width, 900 + 2 - 6, 1e-6);
    // The width comes to 900 + 2 - 6 = 896 with the reveal taken off both sides, the height to
    // 2000 + 2 - 3 = 1999 with the top reveal taken off once.
    EXPECT_NEAR(door->blank()->height, 2000 + 2 - 3, 1e-6);
    ASSERT_NE(door->blankMin(), nullptr);
    EXPECT_TRUE(door->storedPlaneTrf());
    EXPECT_TRUE(door->isChanged());
}

TEST(MsrDoorProcessor, ADoubleDoorGetsBothLeaves)
{
    auto door = measuredDouble();
    KitTest::BoxRecorder boxes;
    MsrDoorProcessor processor;
    ASSERT_TRUE(processor.process(door.get()));
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(door->state(), 1);
    // Both leaves get the same size. The width is what the two side reveals and the astragal
    // leave, halved: (1800 - 2 * 3 - 4) / 2 = 895. The height loses the top reveal: 2100 - 4 =
    // 2096.
    for (bool active : { true, false }) {
        EXPECT_TRUE(door->leaf(active).approved) << active;
        ASSERT_TRUE(door->leaf(active).blank) << active;
        EXPECT_NEAR(door->leaf(active).blank->width, 895, 1e-6);
        EXPECT_NEAR(door->leaf(active).blank->height, 2096, 1e-6);
    }
}

TEST(MsrDoorProcessor, AFailedOpeningIsCompleteWithoutAQuestion)
{
    auto door = DoorMeasuring::newOpening<OpeningInterior>();
    // No point is measured at all. The failed mark alone is enough for process() to succeed and to
    // leave the State at 1.
    door->setFailed(true);
    KitTest::BoxRecorder boxes;
    MsrDoorProcessor processor;
    EXPECT_TRUE(processor.process(door.get()));
    EXPECT_EQ(door->state(), 1);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST(MsrDoorProcessor, ContourQuestionsOfTheOpeningProcessorAreApproved)
{
    MsrDoorProcessor processor;
    KitTest::BoxRecorder boxes;
    // Called directly with a contour title. The answer is yes without a box, so the operator is
    // not asked about the contour; the leaf questions further down do open one.
    EXPECT_TRUE(processor.approve(QStringLiteral("Contour Tolerance"), QStringLiteral("Approve anyway?")));
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST(MsrDoorProcessor, AFrameThatCannotBeProcessedShowsTheProcessorsMessage)
{
    auto door = DoorMeasuring::newOpening<OpeningInterior>();
    door->setHingeSide(0);
    door->setState(1);
    // Two frame points: no contour to fit.
    door->model().addPoint(Ulv::Vec3(0, 1500, -900), door->model().layers()[0]);
    door->model().addPoint(Ulv::Vec3(0, 1500, 100), door->model().layers()[0]);
    KitTest::BoxRecorder boxes;
    MsrDoorProcessor processor;
    // Unlike a question, this leaves nothing to approve: process() returns false after a single
    // message.
    EXPECT_FALSE(processor.process(door.get()));
    // Stops the test if no box came, because the lines below read the first one.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("Opening Error"));
    EXPECT_FALSE(boxes.boxes[0].text.isEmpty());
}

// A leaf out of tolerance even for the frame's allowances: a suggested blank many metres larger
// than the leaf.
struct AnswerRow {
    const char* name;
    bool dbl;
    int answer; // to the first leaf question
    // What process() returns. It is false for Cancel but true for No, so it tells whether the run
    // was finished and not whether the door was approved.
    bool result;
    // The State after the run. It starts at 1 in this test, so 0 means that the answer took it
    // away.
    int state;
    // The approval after the run. It starts as true and ends as false in these rows, the Yes row
    // included: accepting the deviation keeps the State but does not approve the leaf.
    bool activeApproved;
    std::size_t questions;
};

class LeafQuestions : public testing::TestWithParam<AnswerRow> { };

TEST_P(LeafQuestions, TheAnswerDecidesApprovalAndState)
{
    const AnswerRow& row = GetParam();
    // Held through the common base, so the steps below are the same for a single and a double
    // door.
    std::unique_ptr<TqnSD::BaseDoor> door;
    if (row.dbl)
        door = measuredDouble();
    else
        door = measuredSingle();
    // The leaf takes ownership of the suggestion. At 30000 by 30000 it stands against a leaf of
    // about 900 by 2000, far beyond what a tolerance could accept.
    door->leaf(true).blankSuggestion.reset(new TqnSD::LibDefBlankDoor(u"Huge", 30000, 30000));
    door->setState(1);
    // Set to true beforehand, so a false at the end must come from this run and not from a value
    // that was never set.
    door->leaf(true).approved = true;
    // Gives the row's answer to whichever box opens, not just to the first. A second question
    // would therefore be answered too and show up in the count.
    KitTest::BoxRecorder boxes([&](Kit::MsgBox&) { return row.answer; });
    MsrDoorProcessor processor;
    EXPECT_EQ(processor.process(door.get()), row.result);
    ASSERT_GE(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("Door Tolerance (Active)"));
    // The start and the end of the text are fixed. The deviations between them depend on the door
    // and are left unchecked.
    EXPECT_TRUE(boxes.boxes[0].text.startsWith(QStringLiteral("The <b>BlankDoor</b> does not fit, deviations:")))
        << boxes.boxes[0].text.toStdString();
    EXPECT_TRUE(boxes.boxes[0].text.endsWith(QStringLiteral("\nApprove anyway?"))) << boxes.boxes[0].text.toStdString();
    EXPECT_EQ(boxes.boxes[0].buttons,
        (QStringList { QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Cancel") }));
    EXPECT_EQ(boxes.boxes.size(), row.questions);
    EXPECT_EQ(door->state(), row.state);
    EXPECT_EQ(door->leaf(true).approved, row.activeApproved);
}

// Yes finishes with State 1, No finishes with State 0, and Cancel breaks off with the State
// untouched. In the double door a No for the active leaf settles the whole door, so the count
// stays at one question.
INSTANTIATE_TEST_SUITE_P(Rows, LeafQuestions,
    testing::Values(AnswerRow { "SingleYesKeepsTheResult", false, Kit::MsgBox::Yes, true, 1, false, 1 },
        AnswerRow { "SingleNoDropsTheResult", false, Kit::MsgBox::No, true, 0, false, 1 },
        AnswerRow { "CancelEndsTheRunWithStateKept", false, Kit::MsgBox::Cancel, false, 1, false, 1 },
        AnswerRow { "DoubleNoAsksNothingOfThePassiveLeaf", true, Kit::MsgBox::No, true, 0, false, 1 }),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace msr_door_processor_test
} // namespace
