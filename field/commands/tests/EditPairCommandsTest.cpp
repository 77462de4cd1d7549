/*
 * Drives the four commands that work on a picked pair of elements (trim, break, extend, imperfect
 * trim) through taps on small drawings and compares boxes, beeps, element ends and undo history
 * with table rows. A row names a command factory and a drawing function; the parameterised test
 * builds both afresh, taps once or twice and judges the outcome. A second table taps an element of
 * another plane in between, where the first pick has to survive the refusal. Two plain tests cover
 * what outlives a stop: the extend check box in the settings and the first trim pick over suspend
 * and resume.
 */
#include <gtest/gtest.h>

#include <QtCore/QSettings>
#include <QtWidgets/QCheckBox>

#include <functional>

#include "EditCommandSamples.h"
#include "commands/EditPairCommands.h"

namespace {
namespace edit_pair_commands_test {

using namespace CommandTest;
using DrawingTest::arc;
using DrawingTest::line;

// Two lines crossing at (60, 50).
Polys crossing()
{
    // Taps at (10, 50) and (90, 50) both hit the horizontal line, on opposite sides of the
    // crossing; the same-element rows use this to pick one element twice.
    return polys(elems(line(0, 50, 100, 50)), elems(line(60, 0, 60, 120)));
}

Polys parallel()
{
    return polys(elems(line(0, 50, 100, 50)), elems(line(0, 80, 100, 80)));
}

// A line that stops 20 short of the upright line at x = 60.
Polys shortOfUpright()
{
    // The gap at y = 50 runs from x = 40 to x = 60, and (60, 50) lies inside the upright's range
    // of 0 to 120. Extend therefore has a place to reach, while break finds no crossing.
    return polys(elems(line(0, 50, 40, 50)), elems(line(60, 0, 60, 120)));
}

// A line that ends short of the lower left quarter of an arc about (50, 25).
Polys lineAndArc()
{
    // The arc has radius 10: it starts 10 left of its centre and ends 10 below it. The tap at
    // (48.26, 15.15) lies on it near the lower end. The expected meeting point (50, 0) is on the
    // first line's extension, straight below the centre. Each poly also has a neighbour element
    // joined to the picked one.
    return polys(
        elems(line(0, 0, 40, 0), line(40, 0, 40, -30)), elems(arc(40, 25, 50, 15, 50, 25, true), line(50, 15, 80, 15)));
}

// A circle of radius 30 about (0, 60), which stays 30 clear of the upright at x = 60. The row taps
// it at (-30, 60), opposite its start point.
Polys circleAndLine()
{
    DrawingTest::Elems c;
    c.push_back(std::make_unique<Ulv::Elem_Circle>(Ulv::Vec3(30, 60, 0), Ulv::Vec2(0, 60), true));
    return polys(std::move(c), elems(line(60, 0, 60, 120)));
}

Polys tinyAndLine()
{
    // The first line is 0.00005 long: its ends differ, yet the commands have to treat it as a
    // point. A longer element here would be accepted and the refusal rows would fail.
    return polys(elems(line(0, 50, 0.00005, 50)), elems(line(60, 0, 60, 120)));
}

using Maker = std::function<std::unique_ptr<PairPickCommand>(CmdStack*, Tqn::Ipc::ServiceProxies*)>;

// Binds a command type to a factory. The tables are built before any test runs, when there is no
// stack or proxies yet, so a row can hold only the recipe and the test calls it with its own
// objects.
template <class C> Maker maker()
{
    return [](CmdStack* s, Tqn::Ipc::ServiceProxies* p) { return std::make_unique<C>(s, p); };
}

// One scenario of two taps. The drawing is a function and not a value because polys own their
// elements through unique_ptr and cannot be copied, while the parameters of a test are copied out
// of the table.
struct PairRow {
    const char* name;
    Maker make;
    std::function<Polys()> drawing;
    int32_t layerKind;
    Ulv::Vec3 first;
    Ulv::Vec3 second;
    // Settings before the start ("ExtendBreak").
    bool extendBreak;
    // Expected: after the first tap the count (0: the first was refused), the box of the first
    // tap, the box of the second, the undo steps made (0: bytes and history as before) and the
    // number of element ends at meet afterwards.
    int32_t countAfterFirst;
    // Null means that no box may appear: it is compared as an empty title, which is what takeBox
    // gives when nothing was shown.
    const char* firstBox;
    const char* secondBox;
    // Null leaves the text unchecked; the title is compared in either case.
    const char* secondText;
    // 1 when the refusal keeps the first element for another try, 0 when the pair is over, whether
    // it was edited or had no intersection. Not looked at when the first tap was refused.
    int32_t countAfterSecond;
    int32_t steps;
    Ulv::Vec3 meet;
    // Counts ends, not elements: a line split at meet adds two, a line passing through adds none.
    int32_t endsAtMeet;
    // The exact sequence over the whole run; an empty list demands silence.
    std::vector<Beep> beeps;
};

class PairRows : public ::testing::TestWithParam<PairRow> { };

TEST_P(PairRows, EditsThePairInOneStepOrLeavesEverything)
{
    const PairRow& row = GetParam();
    // Declared before the runner and the command, so it is destroyed after them and the proxies
    // handed to the command outlive it.
    BeepHost host;
    DrawingRunner r;
    useDrawing(r, row.drawing(), row.layerKind);
    // Written for each row, also when false, so that a true left by an earlier row does not carry
    // over. It has to precede the making and start of the command.
    QSettings().setValue("ExtendBreak", row.extendBreak);
    std::unique_ptr<PairPickCommand> command = row.make(&r.stack, host.services());
    r.start(*command);
    // Taken after the start, so the comparison covers what the taps change.
    const QByteArray before = r.bytes();
    r.tap(row.first);
    EXPECT_EQ(r.takeBox().title, row.firstBox ? row.firstBox : "");
    ASSERT_EQ(command->count(), row.countAfterFirst) << elementsOf(*r.model, 0).size();
    // A refused first tap ends the scenario; such rows leave second at its default, which must not
    // be tapped.
    if (row.countAfterFirst == 1) {
        r.tap(row.second);
        const Seen box = r.takeBox();
        EXPECT_EQ(box.title, row.secondBox ? row.secondBox : "");
        if (row.secondText) {
            EXPECT_EQ(box.text, row.secondText);
        }
        EXPECT_EQ(command->count(), row.countAfterSecond);
    }
    // Read once at the end, so it holds the beeps of both taps in order.
    EXPECT_EQ(host.beeps(), row.beeps);
    // The history was emptied by useDrawing, hence a depth of 0 for an untouched model.
    if (row.steps == 0) {
        r.expectUntouched(before, 0);
        return;
    }
    EXPECT_EQ(endsAt(*r.model, 0, row.meet), row.endsAtMeet);
    ASSERT_EQ(r.depth(), row.steps);
    // Every step undoes back to the bytes of before; redo gives the result again.
    const QByteArray after = r.bytes();
    // Undoes as many steps as the row expects, so a change recorded outside the history would show
    // as differing bytes.
    for (int32_t i = 0; i < row.steps; ++i)
        ASSERT_TRUE(r.model->undoStack().undo());
    EXPECT_EQ(r.bytes(), before);
    for (int32_t i = 0; i < row.steps; ++i)
        ASSERT_TRUE(r.model->undoStack().redo());
    EXPECT_EQ(r.bytes(), after);
}

// The flag is -1 because a warning beep is recorded without one. It stands above the table since
// the rows copy it while they are initialised.
const Beep kWarn { kWarnBeep, -1 };

// The end counts tell the commands apart at (60, 50). Trim leaves one end of each line there, 2 in
// all; break splits both lines, 4 in all. Extend brings one end to the upright, which runs on
// unbroken, so 1; with ExtendBreak the upright is split as well, which gives 1 + 2 = 3.
const PairRow kPairRows[] = {
    // trim
    { "TrimCrossingLinesMeet", maker<CommandTrim>(), crossing, TqnSD::PlaneMode5, { 10, 50, 0 }, { 60, 10, 0 }, false,
        1, nullptr, nullptr, nullptr, 0, 1, { 60, 50, 0 }, 2, {} },
    { "TrimOtherPickOrder", maker<CommandTrim>(), crossing, TqnSD::PlaneMode5, { 60, 10, 0 }, { 10, 50, 0 }, false, 1,
        nullptr, nullptr, nullptr, 0, 1, { 60, 50, 0 }, 2, {} },
    { "TrimParallelTellsNoIntersection", maker<CommandTrim>(), parallel, TqnSD::PlaneMode5, { 10, 50, 0 },
        { 10, 80, 0 }, false, 1, nullptr, "No Intersection", "The elements have no intersection", 0, 0, {}, 0, {} },
    { "TrimSameElementKeepsFirst", maker<CommandTrim>(), crossing, TqnSD::PlaneMode5, { 10, 50, 0 }, { 90, 50, 0 },
        false, 1, nullptr, "Same Element", "You have selected the same element again.", 1, 0, {}, 0, {} },
    { "TrimMissBeeps", maker<CommandTrim>(), crossing, TqnSD::PlaneMode5, { 300, 300, 0 }, {}, false, 0, nullptr,
        nullptr, nullptr, 0, 0, {}, 0, { kWarn } },
    { "TrimPointLikeElementBeeps", maker<CommandTrim>(), tinyAndLine, TqnSD::PlaneMode5, { 0, 50, 0 }, {}, false, 0,
        nullptr, nullptr, nullptr, 0, 0, {}, 0, { kWarn } },
    // break
    { "BreakSplitsBothAtTheCrossing", maker<CommandBreak>(), crossing, TqnSD::PlaneMode5, { 10, 50, 0 }, { 60, 10, 0 },
        false, 1, nullptr, nullptr, nullptr, 0, 1, { 60, 50, 0 }, 4, {} },
    { "BreakOtherPickOrder", maker<CommandBreak>(), crossing, TqnSD::PlaneMode5, { 60, 100, 0 }, { 90, 50, 0 }, false,
        1, nullptr, nullptr, nullptr, 0, 1, { 60, 50, 0 }, 4, {} },
    { "BreakParallelTellsNoIntersection", maker<CommandBreak>(), parallel, TqnSD::PlaneMode5, { 10, 50, 0 },
        { 10, 80, 0 }, false, 1, nullptr, "No Intersection", "The elements do not intersect.", 0, 0, {}, 0, {} },
    { "BreakSameElementIsCritical", maker<CommandBreak>(), crossing, TqnSD::PlaneMode5, { 10, 50, 0 }, { 90, 50, 0 },
        false, 1, nullptr, "Same Element", "You have selected the same element again.", 1, 0, {}, 0, {} },
    // A layer of raw 3D points refuses the break silently and leaves everything as it was.
    { "BreakOn3DLayerIsSilent", maker<CommandBreak>(), crossing, TqnSD::PlaneNone, { 10, 50, 0 }, { 60, 10, 0 }, false,
        1, nullptr, nullptr, nullptr, 0, 0, {}, 0, {} },
    { "BreakPointLikeElementBeeps", maker<CommandBreak>(), tinyAndLine, TqnSD::PlaneMode5, { 0, 50, 0 }, {}, false, 0,
        nullptr, nullptr, nullptr, 0, 0, {}, 0, { kWarn } },
    // extend
    { "ExtendReachesTheUpright", maker<CommandExtend>(), shortOfUpright, TqnSD::PlaneMode5, { 35, 50, 0 },
        { 60, 100, 0 }, false, 1, nullptr, nullptr, nullptr, 0, 1, { 60, 50, 0 }, 1, {} },
    // Extended and split, the pair is one change: one step goes back to the bytes of before.
    { "ExtendWithIntersectionSplitsTheUprightTooInOneStep", maker<CommandExtend>(), shortOfUpright, TqnSD::PlaneMode5,
        { 35, 50, 0 }, { 60, 100, 0 }, true, 1, nullptr, nullptr, nullptr, 0, 1, { 60, 50, 0 }, 3, {} },
    { "ExtendParallelTellsNoIntersection", maker<CommandExtend>(), parallel, TqnSD::PlaneMode5, { 90, 50, 0 },
        { 10, 80, 0 }, false, 1, nullptr, "No Intersection", "The elements have no intersection", 0, 0, {}, 0, {} },
    { "ExtendCircleRefused", maker<CommandExtend>(), circleAndLine, TqnSD::PlaneMode5, { -30, 60, 0 }, {}, false, 0,
        "No Circles", nullptr, nullptr, 0, 0, {}, 0, { kWarn } },
    { "ExtendPointRefused", maker<CommandExtend>(), tinyAndLine, TqnSD::PlaneMode5, { 0, 50, 0 }, {}, false, 0,
        "No Points", nullptr, nullptr, 0, 0, {}, 0, { kWarn } },
    { "ExtendToAPointRefused", maker<CommandExtend>(), tinyAndLine, TqnSD::PlaneMode5, { 60, 100, 0 }, { 0, 50, 0 },
        false, 1, nullptr, "No Points", "Cannot extend to a point.", 1, 0, {}, 0, { kWarn } },
    { "ExtendOn3DLayerIsSilent", maker<CommandExtend>(), shortOfUpright, TqnSD::PlaneNone, { 35, 50, 0 },
        { 60, 100, 0 }, false, 1, nullptr, nullptr, nullptr, 0, 0, {}, 0, {} },
    // imperfect trim
    { "ImperfectTrimLineToArc", maker<CommandImperfectTrim>(), lineAndArc, TqnSD::PlaneMode5, { 30, 0, 0 },
        { 48.26, 15.15, 0 }, false, 1, nullptr, nullptr, nullptr, 0, 1, { 50, 0, 0 }, 1, {} },
    { "ImperfectTrimArcToLine", maker<CommandImperfectTrim>(), lineAndArc, TqnSD::PlaneMode5, { 48.26, 15.15, 0 },
        { 30, 0, 0 }, false, 1, nullptr, nullptr, nullptr, 0, 1, { 50, 0, 0 }, 1, {} },
    { "ImperfectTrimTwoLinesRefused", maker<CommandImperfectTrim>(), crossing, TqnSD::PlaneMode5, { 10, 50, 0 },
        { 60, 10, 0 }, false, 1, nullptr, "Element Types", "The elements cannot both be a line.", 1, 0, {}, 0, {} },
    { "ImperfectTrimSameElement", maker<CommandImperfectTrim>(), lineAndArc, TqnSD::PlaneMode5, { 30, 0, 0 },
        { 10, 0, 0 }, false, 1, nullptr, "Same Element", "You have selected the same element again.", 1, 0, {}, 0, {} },
};

// The row's name becomes the test's suffix, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, PairRows, ::testing::ValuesIn(kPairRows), [](const auto& row) { return std::string(row.param.name); });

// The box expected when the second tap lands on the wall, and how the pair ends when a plan
// element is tapped after that.
struct PlaneRow {
    const char* name;
    Maker make;
    const char* title;
    const char* text;
    // The refusal the completing tap on the upright line of the plan layer meets; null: none.
    const char* completion;
};

class PlaneRows : public ::testing::TestWithParam<PlaneRow> { };

// Elements of two layers of different planes: refused, and the first element stays chosen.
TEST_P(PlaneRows, TwoPlanesKeepTheFirstElement)
{
    const PlaneRow& row = GetParam();
    BeepHost host;
    DrawingRunner r;
    useDrawing(r, shortOfUpright());
    // Has to follow useDrawing, which replaces the model. It empties the history again, so the
    // depth of 0 checked below still holds.
    addWall(r, elems(line(0, 0, 80, 0), line(80, 0, 80, 80)));
    std::unique_ptr<PairPickCommand> command = row.make(&r.stack, host.services());
    r.start(*command);
    const QByteArray before = r.bytes();
    r.tap({ 35, 50, 0 });
    ASSERT_EQ(command->count(), 1);
    // The wall is seen edge-on at y = 300, so this hits the middle of its 80 long line along x,
    // well away from the upright one at x = 80.
    r.tap({ 40, 300, 0 });
    const Seen box = r.takeBox();
    EXPECT_EQ(box.title, row.title);
    EXPECT_EQ(box.text, row.text);
    EXPECT_EQ(command->count(), 1);
    r.expectUntouched(before, 0);
    // One more tap completes the pair with the first element kept.
    r.tap({ 60, 100, 0 });
    EXPECT_EQ(r.takeBox().title, row.completion ? row.completion : "");
    // "Element Types" is the one completion that leaves the first element chosen. The string
    // object makes this a comparison of contents, not of pointers.
    const bool keepsFirst = row.completion && std::string(row.completion) == "Element Types";
    EXPECT_EQ(command->count(), keepsFirst ? 1 : 0);
}

// All rows use the same plan lines, which meet only when lengthened: trim and extend complete
// without a box, break cannot.
const PlaneRow kPlaneRows[] = {
    { "Trim", maker<CommandTrim>(), "Single Plane Only", "The elements must lie in the same plane.", nullptr },
    // The plan lines do not meet: the break tells so, and the pair is over.
    { "Break", maker<CommandBreak>(), "Single Plane Only", "The elements must lie in the same plane.",
        "No Intersection" },
    { "Extend", maker<CommandExtend>(), "Single Plane Only", "The elements must lie in the same plane.", nullptr },
    // Both plan elements are lines, which the imperfect trim refuses in turn.
    { "ImperfectTrim", maker<CommandImperfectTrim>(), "Single Layer Only",
        "The elements must belong to the same layer.", "Element Types" },
};

INSTANTIATE_TEST_SUITE_P(
    Rows, PlaneRows, ::testing::ValuesIn(kPlaneRows), [](const auto& row) { return std::string(row.param.name); });

TEST(ExtendCommand, CheckBoxSurvivesARestartAlsoWithoutAPair)
{
    BeepHost host;
    DrawingRunner r;
    useDrawing(r, shortOfUpright());
    CommandExtend command(&r.stack, host.services());
    r.start(command);
    EXPECT_EQ(r.panel.form().checkBox->text(), "Create Intersection");
    EXPECT_FALSE(r.panel.form().checkBox->isChecked());
    EXPECT_EQ(r.message(), "Select the element to extend");
    // No element is tapped in this test, so the setting has to be stored by leaving the command
    // and not by finishing a pair.
    r.panel.form().checkBox->setChecked(true);
    r.stack.cancelAll();
    EXPECT_TRUE(QSettings().value("ExtendBreak").toBool());
    r.start(command);
    EXPECT_TRUE(r.panel.form().checkBox->isChecked());
}

// Calls suspend and resume on the command directly and expects prompt, hover and highlight to be
// as they were after the first tap.
TEST(TrimCommand, ResumeBringsTheFirstPickBack)
{
    BeepHost host;
    DrawingRunner r;
    useDrawing(r, crossing());
    CommandTrim command(&r.stack, host.services());
    r.start(command);
    EXPECT_EQ(r.message(), "Select the first element for trimming");
    r.tap({ 10, 50, 0 });
    EXPECT_EQ(r.message(), "Select second element for trimming");
    EXPECT_TRUE(r.frame.m_showHover1);
    EXPECT_TRUE(r.frame.m_highlight1.isSet());
    command.suspend();
    // Wipes the highlight by hand between the two calls, so the checks below depend on resume
    // setting it again.
    r.frame.clearHighlight();
    command.resume();
    EXPECT_TRUE(r.frame.m_showHover1);
    EXPECT_TRUE(r.frame.m_highlight1.isSet());
    EXPECT_EQ(r.message(), "Select second element for trimming");
}

} // namespace edit_pair_commands_test
} // namespace
