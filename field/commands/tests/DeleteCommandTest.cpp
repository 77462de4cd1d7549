/*
 * Drives CommandDelete with a prepared selection, with picks handed over directly and with taps
 * that pass through a selection command. Results are mostly judged by comparing the serialised
 * measurement with an earlier state or with the same deletions made straight through the model's
 * operations. The undo depth shows how many steps a deletion took. Index order is the recurring
 * theme, because removing a part shifts the indices of those after it. The last tests add a
 * contour profile and check that its visibility decides whether a pick removes the profile or the
 * geometry.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "EditCommandSamples.h"
#include "commands/CommandDelete.h"
#include "measurement/MsrCtProfile.h"
#include "measurement/MsrEdit.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"

namespace {
namespace delete_command_test {

using namespace CommandTest;
using Kind = TqnSD::MsrAbstractPickResult::Kind;

// The bench's two squares and its dimension; what a selection holds, by letter.
// 'd' dimension 0, 'e' element 1 of the second square, 'f' element 3 of the second square,
// 'p' the first square.
void select(DrawingRunner& r, char what)
{
    // The picks name layer, poly and element in that order, so 0, 1, 3 is element 3 of the second
    // square in layer 0. For a whole poly the element index is just 0.
    FieldDrawing::SelectionModel& s = r.selection();
    switch (what) {
    case 'd':
        s.addOrRemove(TqnSD::MsrPickDimResult(r.model.get(), 0, 0.0));
        break;
    case 'e':
        s.addOrRemove(contPick(*r.model, Kind::ElementKind, 0, 1, 1));
        break;
    case 'f':
        s.addOrRemove(contPick(*r.model, Kind::ElementKind, 0, 1, 3));
        break;
    case 'p':
        s.addOrRemove(contPick(*r.model, Kind::PolyKind, 0, 0, 0));
        break;
    default:
        // FAIL returns from this helper alone, which is why the helper returns void. The calling
        // test goes on with the failure recorded.
        FAIL() << what;
    }
}

// The same targets deleted one by one from the highest index, through the model's operations.
QByteArray deletedDirectly()
{
    // The order matters here. Element 3 goes before element 1, so the lower index still points at
    // the same edge, and the first square goes last, because removing it earlier would turn the
    // second square from poly 1 into poly 0.
    DrawingRunner r;
    r.model->getDimList().remove(0);
    EXPECT_EQ(
        TqnSD::deleteContourPart(*r.model, contPick(*r.model, Kind::ElementKind, 0, 1, 3)), TqnSD::EditResult::Done);
    EXPECT_EQ(
        TqnSD::deleteContourPart(*r.model, contPick(*r.model, Kind::ElementKind, 0, 1, 1)), TqnSD::EditResult::Done);
    EXPECT_EQ(TqnSD::deletePoly(*r.model, contPick(*r.model, Kind::PolyKind, 0, 0, 0)), TqnSD::EditResult::Done);
    return r.bytes();
}

TEST(DeleteCommand, EveryOrderOfAMixedSelectionDeletesTheSameTargets)
{
    const QByteArray expected = deletedDirectly();
    // next_permutation stops after the last permutation in sorted order, so the string must start
    // sorted for the loop to visit all 4! = 24 orders.
    std::string order = "defp";
    int32_t orders = 0;
    do {
        SCOPED_TRACE(order);
        DrawingRunner r;
        for (char c : order)
            select(r, c);
        const QByteArray before = r.bytes();
        CommandDelete command(&r.stack);
        // Starting the command is enough: it works on the selection that already exists, without a
        // further pick.
        ASSERT_TRUE(r.stack.startBaseCommand(&command));
        EXPECT_EQ(r.bytes(), expected);
        EXPECT_EQ(r.depth(), 4) << "the dimension, two elements and the contour: one step each";
        EXPECT_EQ(r.selection().contCount() + r.selection().dimCount() + r.selection().rawCount(), 0);
        // Stops at depth zero or at the first undo that fails, so a refused undo shows up as a
        // difference in the bytes and not as an endless loop.
        while (r.depth() > 0 && r.model->undoStack().undo()) { }
        EXPECT_EQ(r.bytes(), before) << "undoing every step gives the measurement back";
        r.stack.cancelBaseCommand();
        ++orders;
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_EQ(orders, 24);
}

TEST(DeleteTargets, InnerTargetsAndDuplicatesGoAndTheHighestComesFirst)
{
    DrawingRunner r;
    TqnSD::MsrDataModel& m = *r.model;
    // Five picks shrink to three. Element 2 of poly 0 goes with its poly, which is picked too, and
    // element 0 of poly 1 appears twice. What is left runs from the highest position down:
    // elements 2 and 0 of poly 1, then poly 0, so no deletion moves a target still to come.
    const std::vector<DeleteTarget> targets = resolveDeleteTargets({ contPick(m, Kind::ElementKind, 0, 0, 2),
        contPick(m, Kind::ElementKind, 0, 1, 0), contPick(m, Kind::PolyKind, 0, 0, 0),
        contPick(m, Kind::ElementKind, 0, 1, 2), contPick(m, Kind::ElementKind, 0, 1, 0) });
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(targets[0].kind, Kind::ElementKind);
    EXPECT_EQ(targets[0].elementIndex, 2);
    EXPECT_EQ(targets[1].elementIndex, 0);
    EXPECT_EQ(targets[2].kind, Kind::PolyKind);
    // A pick of the whole measurement swallows the others, whatever order they come in. The poly
    // index is -1 because no single poly is meant.
    const std::vector<DeleteTarget> all
        = resolveDeleteTargets({ contPick(m, Kind::PolyKind, 0, 0, 0), contPick(m, Kind::ModelKind, 0, -1, 0) });
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].kind, Kind::ModelKind);
    // The same rule one level down: the layer contains the picked element, so the layer alone
    // remains.
    const std::vector<DeleteTarget> layer
        = resolveDeleteTargets({ contPick(m, Kind::ElementKind, 0, 1, 1), contPick(m, Kind::LayerKind, 0, -1, 0) });
    ASSERT_EQ(layer.size(), 1u);
    EXPECT_EQ(layer[0].kind, Kind::LayerKind);
}

TEST(DeleteCommand, AnEmptySelectionChangesNothingAndWaits)
{
    DrawingRunner r;
    const QByteArray before = r.bytes();
    CommandDelete command(&r.stack);
    ASSERT_TRUE(r.stack.startBaseCommand(&command));
    r.expectUntouched(before, 0);
    // With nothing selected the command stays active, ready for picks that come later.
    EXPECT_EQ(r.stack.baseCommand(), &command);
}

TEST(DeleteCommand, WithoutAMeasurementItEnds)
{
    DrawingRunner r(false);
    CommandDelete command(&r.stack);
    // The return value is left unchecked; what counts is that no base command remains afterwards.
    r.stack.startBaseCommand(&command);
    EXPECT_EQ(r.stack.baseCommand(), nullptr);
}

// One selection mode, the point tapped and what should be left. The second square is not part of
// the counts for the first one.
struct ModeRow {
    const char* name;
    int32_t mode;
    Ulv::Vec3 tap;
    // Layers and polys of layer 0 left, elements of the first square left.
    int32_t layers;
    int32_t polys;
    int32_t firstSquareElements;
};

class DeleteByMode : public ::testing::TestWithParam<ModeRow> { };

TEST_P(DeleteByMode, EachPickOfTheSelectionCommandIsOneStep)
{
    const ModeRow& row = GetParam();
    BeepHost host;
    DrawingRunner r;
    CommandDelete command(&r.stack);
    ASSERT_TRUE(r.stack.startBaseCommand(&command));
    // The selection command runs above the delete command. What it picks has to reach the delete
    // command at once instead of collecting in the selection.
    BeepingSelect select(&r.stack, row.mode, host.services());
    r.stack.startCommand(&select, false);
    const QByteArray before = r.bytes();
    r.tap(row.tap);
    ASSERT_EQ(r.model->layers().count(), row.layers);
    // The layer's contents can be looked up only while a layer is left.
    if (row.layers > 0) {
        EXPECT_EQ(r.model->layers()[0].count(), row.polys);
        // The list covers both squares of layer 0, and the untouched second one always adds 4.
        // Element mode leaves 3 + 4 = 7 elements and contour mode 0 + 4 = 4.
        EXPECT_EQ(int32_t(elementsOf(*r.model, 0).size()), row.firstSquareElements + 4);
    }
    EXPECT_EQ(r.selection().contCount(), 0) << "picks for the delete are not kept";
    r.expectOneStep(before, 0);
}

// A contour keeps its poly when it holds measured points; the samples' polys hold none, so a
// whole contour goes with its poly and a layer without contours with the layer.
const ModeRow kModeRows[] = {
    { "Element", CommandSelect::ElementMode, { 50, 0, 0 }, 1, 2, 3 },
    { "Contour", CommandSelect::ContourMode, { 50, 0, 0 }, 1, 1, 0 },
};

INSTANTIATE_TEST_SUITE_P(
    Modes, DeleteByMode, ::testing::ValuesIn(kModeRows), [](const auto& row) { return std::string(row.param.name); });

TEST(DeleteCommand, ADimensionIndexOutsideTheListIsRefusedThroughTheGuard)
{
    DrawingRunner r;
    CommandDelete command(&r.stack);
    ASSERT_TRUE(r.stack.startBaseCommand(&command));
    const QByteArray before = r.bytes();
    // The bench has a single dimension, at index 0, so 7 points outside the list. The pick goes
    // straight to the command, since a tap could not produce it.
    const TqnSD::MsrPickDimResult stale(r.model.get(), 7, 0.0);
    command.processPick(&stale);
    // The failure has to surface as a message box and end the command, with the measurement and
    // the undo stack as they were.
    EXPECT_EQ(r.takeBox().title, "Command Failed");
    r.expectUntouched(before, 0);
    EXPECT_EQ(r.stack.baseCommand(), nullptr) << "the command ended";
}

// The command's speed beside direct deletions belongs to a benchmark; here the result of both.
TEST(DeleteCommand, AThousandSelectedElementsGoAsDirectDeletionsInDescendingOrder)
{
    // Sized for the sanitizer build, where every step's snapshot is slow.
    constexpr int32_t kContours = 20;
    // 20 contours with 50 selected elements each make the thousand deletions.
    constexpr int32_t kElements = 50;
    // Both runners are filled by the same function, so their bytes can differ only through the way
    // the elements are deleted.
    const auto build = [](DrawingRunner& r) {
        r.useEmptyModel();
        // A layer per contour: each step's snapshot holds one contour.
        for (int32_t k = 0; k < kContours; ++k) {
            TqnSD::MsrLayer& layer = DrawingTest::addLayer(*r.model);
            DrawingTest::Elems line;
            // Makes 51 connected segments, one more than will be deleted.
            for (int32_t i = 0; i < kElements + 1; ++i)
                line.push_back(
                    std::make_unique<Ulv::Elem_Line>(Ulv::Vec3(i, 3.0 * k, 0), Ulv::Vec3(i + 1, 3.0 * k, 0)));
            DrawingTest::addPoly(*r.model, layer, std::move(line));
        }
        r.frame.setModel(r.model.get(), true);
        // Drops the steps made while building, leaving the undo stack empty for both runners.
        r.model->undoStack().clear();
    };
    DrawingRunner direct;
    build(direct);
    // Contours and elements both count down, so each index is still valid when its turn comes.
    for (int32_t k = kContours - 1; k >= 0; --k)
        for (int32_t e = kElements - 1; e >= 0; --e)
            ASSERT_EQ(TqnSD::deleteContourPart(*direct.model, contPick(*direct.model, Kind::ElementKind, k, 0, e)),
                TqnSD::EditResult::Done);

    DrawingRunner r;
    build(r);
    // The last element of each contour stays unselected, or the selection becomes whole contours.
    for (int32_t k = 0; k < kContours; ++k)
        for (int32_t e = 0; e < kElements; ++e)
            r.selection().addOrRemove(contPick(*r.model, Kind::ElementKind, k, 0, e));
    // A count of 1000 proves that the picks stayed separate elements and were not merged into
    // whole contours.
    ASSERT_EQ(r.selection().contCount(), kContours * kElements);
    CommandDelete command(&r.stack);
    ASSERT_TRUE(r.stack.startBaseCommand(&command));
    EXPECT_EQ(r.bytes(), direct.bytes());
}

// A profile on the first element of the first square.
void addProfile(DrawingRunner& r)
{
    // The profile gets one element, so deleting that element leaves it empty. The undo stack is
    // cleared afterwards, or undoing in a test could take away the profile the test starts from.
    TqnSD::MsrCtProfile* profile = r.model->getCtProfileList().addProfile(nullptr);
    ASSERT_TRUE(profile->addElement(0, 0, *r.model->layers()[0][0].contour()->begin()->get()));
    r.model->undoStack().clear();
}

TEST(DeleteCommand, WithProfilesShownTheFirstDeleteTakesTheProfileAndTheSecondTheContour)
{
    DrawingRunner r;
    addProfile(r);
    r.frame.setDisplayCtProfiles(true);
    CommandDelete command(&r.stack);
    ASSERT_TRUE(r.stack.startBaseCommand(&command));
    const QByteArray before = r.bytes();
    const TqnSD::MsrPickContResult poly = contPick(*r.model, Kind::PolyKind, 0, 0, 0);
    command.processPick(&poly);
    EXPECT_EQ(r.model->getCtProfileList().count(), 0) << "the profile left empty went too";
    EXPECT_EQ(r.model->layers()[0].count(), 2) << "the geometry stays";
    r.expectOneStep(before, 0);
    // The pick is made anew because the first deletion changed the model, although it names the
    // same poly.
    const TqnSD::MsrPickContResult again = contPick(*r.model, Kind::PolyKind, 0, 0, 0);
    command.processPick(&again);
    EXPECT_EQ(r.model->layers()[0].count(), 1);
    // One step for the profile and one for the contour.
    EXPECT_EQ(r.depth(), 2);
}

// Whether profiles are displayed, and what a pick of the whole measurement should then leave
// behind.
struct WholeRow {
    const char* name;
    bool shown;
    // Layers left, steps made.
    int32_t layers;
    int32_t steps;
};

class DeleteEverything : public ::testing::TestWithParam<WholeRow> { };

TEST_P(DeleteEverything, AWholeMeasurementPickTakesProfilesAndGeometryAsTheyAreShown)
{
    const WholeRow& row = GetParam();
    DrawingRunner r;
    addProfile(r);
    r.frame.setDisplayCtProfiles(row.shown);
    CommandDelete command(&r.stack);
    ASSERT_TRUE(r.stack.startBaseCommand(&command));
    const QByteArray before = r.bytes();
    // Layer and poly are both -1, as the pick stands for the whole measurement; its kind is set
    // separately on the next line.
    TqnSD::MsrPickContResult all(r.model.get(), -1, -1, TqnSD::MsrPickContResult::Position());
    all.setKind(Kind::ModelKind);
    command.processPick(&all);
    EXPECT_EQ(r.model->getCtProfileList().count(), 0);
    EXPECT_EQ(r.model->layers().count(), row.layers);
    EXPECT_EQ(r.depth(), row.steps);
    while (r.depth() > 0 && r.model->undoStack().undo()) { }
    EXPECT_EQ(r.bytes(), before) << "undo brings the profiles back too";
}

// With profiles shown, one step removes the profile and the layer stays. With profiles hidden,
// profile and geometry both go, in two steps, and no layer is left.
const WholeRow kWholeRows[] = {
    { "ProfilesShownKeepsTheGeometry", true, 1, 1 },
    { "ProfilesHiddenDeletesEverything", false, 0, 2 },
};

INSTANTIATE_TEST_SUITE_P(Rows, DeleteEverything, ::testing::ValuesIn(kWholeRows),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace delete_command_test
} // namespace
