/*
 * Tests the undo history of a measurement on two levels. The first tests drive MsrUndoStack with a
 * small fake step, so that order, the limit of fifty, the pending step and exceptions show without
 * a real measurement; the later ones use MsrUndo steps, which hold a snapshot of an MsrDataModel
 * and records of its layers. Both follow one protocol: begin a step while the old state is still
 * in place, change the model, then commit. Undo and redo both run the step's undo(), which
 * exchanges the held state with the live one, so one step object serves both directions and stays
 * owned by the stack.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "base/text/Text.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrCtProfile.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrDim.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrUndo.h"

namespace {
namespace msr_undo_test {

using namespace TqnSD;

namespace {

// A model of one value; each step swaps its snapshot with it.
struct Model {
    int value = 0;
    // Raised by each Step destructor, which lets the tests see when the stack frees a step it
    // owns.
    int destroyed = 0;
};

// Copies the value when it is built, so it has to exist before the edit. The swap makes undo() its
// own inverse: a step that saved 10 while the model went to 20 holds 20 after the undo, and the
// next call, made for a redo, puts 20 back.
class Step final : public MsrUndoable {
public:
    Step(Model& m, int id)
        : m_model(m)
        , m_saved(m.value)
        , m_id(id)
    {
    }
    // Writes to the model, so the Model must outlive every step. The tests therefore declare it
    // before the stack, which is then destroyed first.
    ~Step() override { ++m_model.destroyed; }
    void undo() override
    {
        // Throws before the swap, so a failed call leaves both values as they were. The flag
        // clears itself, and the next call on the same step succeeds.
        if (failNext) {
            failNext = false;
            throw std::runtime_error("undo failed");
        }
        std::swap(m_saved, m_model.value);
    }
    int id() const { return m_id; }
    bool failNext = false;

private:
    Model& m_model;
    int m_saved;
    int m_id;
};

// The edit protocol: begin, change, push.
void edit(MsrUndoStack& stack, Model& m, int newValue, int id)
{
    // The Step constructor reads the old value here; begun after the assignment, it would save the
    // new value and undo would change nothing.
    stack.beginStep(std::make_unique<Step>(m, id));
    m.value = newValue;
    stack.commitStep();
}

// Gives -1 for a slot without a step, since a dynamic_cast of null is null again.
int idAt(const MsrUndoStack& s, int slot)
{
    const auto* step = dynamic_cast<const Step*>(s.stepAt(slot));
    return step ? step->id() : -1;
}

} // namespace

TEST(MsrUndoStack, UndoAndRedoExchangeTheState)
{
    Model m;
    MsrUndoStack s;
    edit(s, m, 10, 1);
    edit(s, m, 20, 2);
    EXPECT_EQ(s.count(), 2);
    // The second step saved 10 and the first saved 0, so two undos walk the value from 20 through
    // 10 to 0.
    ASSERT_TRUE(s.undo());
    EXPECT_EQ(m.value, 10);
    ASSERT_TRUE(s.undo());
    EXPECT_EQ(m.value, 0);
    EXPECT_FALSE(s.canUndo());
    ASSERT_TRUE(s.redo());
    EXPECT_EQ(m.value, 10);
    ASSERT_TRUE(s.redo());
    EXPECT_EQ(m.value, 20);
    EXPECT_FALSE(s.canRedo());
}

TEST(MsrUndoStack, TheFiftyFirstStepDropsTheOldest)
{
    Model m;
    MsrUndoStack s;
    // Step i saves the value i - 1, so the ids and the saved values both tell which steps are
    // still there.
    for (int i = 1; i <= 51; ++i)
        edit(s, m, i, i);
    EXPECT_EQ(s.count(), 50);
    EXPECT_EQ(idAt(s, 0), 2);
    EXPECT_EQ(idAt(s, 49), 51);
    // Step 1 alone has been freed; the other fifty moved down by one slot, which puts id 2 at slot
    // 0 and id 51 at slot 49.
    EXPECT_EQ(m.destroyed, 1);
    // All fifty can be undone, back to the value before step 2.
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(s.undo());
    // Step 2 saved 1. The start value 0 went with the dropped step and can't be reached any more.
    EXPECT_EQ(m.value, 1);
    EXPECT_FALSE(s.undo());
}

TEST(MsrUndoStack, PushingAfterUndoDropsTheRedoSteps)
{
    Model m;
    MsrUndoStack s;
    for (int i = 1; i <= 4; ++i)
        edit(s, m, i * 10, i);
    // Two undos take the value from 40 to 20 and leave steps 3 and 4 to be redone.
    s.undo();
    s.undo();
    EXPECT_TRUE(s.canRedo());
    edit(s, m, 99, 5);
    EXPECT_FALSE(s.canRedo());
    // Steps 1, 2 and 5. Undone steps don't count, so the history held two before this edit.
    EXPECT_EQ(s.count(), 3);
    EXPECT_EQ(idAt(s, 3), -1);
    // Steps 3 and 4 are freed by the new commit, not kept until the stack goes.
    EXPECT_EQ(m.destroyed, 2);
}

TEST(MsrUndoStack, UnavailableUndoAndRedoKeepThePendingStep)
{
    Model m;
    MsrUndoStack s;
    s.beginStep(std::make_unique<Step>(m, 1));
    // Nothing is committed yet, so the undo is refused before it touches the pending step.
    EXPECT_FALSE(s.undo());
    EXPECT_NE(s.pending(), nullptr);
    // The first edit replaces the step still pending from above; the loop then fills the history
    // to its limit with nothing left to redo.
    for (int i = 1; i <= 50; ++i)
        edit(s, m, i, i);
    s.beginStep(std::make_unique<Step>(m, 99));
    EXPECT_FALSE(s.redo()); // count 50
    EXPECT_NE(s.pending(), nullptr);
    EXPECT_TRUE(s.undo()); // an available undo deletes the pending step
    EXPECT_EQ(s.pending(), nullptr);
}

TEST(MsrUndoStack, AThrowingUndoLeavesTheHistoryConsistent)
{
    Model m;
    MsrUndoStack s;
    edit(s, m, 10, 1);
    edit(s, m, 20, 2);
    // stepAt hands out a pointer to const, and the test has to set failNext. The pointer stays
    // good through the undo below, as the stack keeps an undone step for the redo.
    auto* top = dynamic_cast<Step*>(const_cast<MsrUndoable*>(s.stepAt(1)));
    ASSERT_NE(top, nullptr);
    top->failNext = true;
    EXPECT_THROW(s.undo(), std::runtime_error);
    // The count must go down only once the step has been applied; otherwise the history would say
    // 10 while the model still holds 20.
    EXPECT_EQ(s.count(), 2);
    EXPECT_EQ(m.value, 20);
    ASSERT_TRUE(s.undo());
    EXPECT_EQ(m.value, 10);
    // The same object now waits as the redo step, so the failure this time comes out of redo(),
    // and the count has to stay at 1.
    top->failNext = true;
    EXPECT_THROW(s.redo(), std::runtime_error);
    EXPECT_EQ(s.count(), 1);
    EXPECT_TRUE(s.redo());
    EXPECT_EQ(m.value, 20);
}

TEST(MsrUndoStack, ClearAndDropDeleteEverything)
{
    Model m;
    {
        MsrUndoStack s;
        edit(s, m, 1, 1);
        s.beginStep(std::make_unique<Step>(m, 2));
        s.discardStep();
        EXPECT_EQ(m.destroyed, 1);
        // With nothing pending the result is 0, the same number a first successful commit gives,
        // so the return value alone doesn't prove that a step was stored.
        EXPECT_EQ(s.commitStep(), 0);
        s.beginStep(std::make_unique<Step>(m, 3));
        s.clear();
        // The discarded step 2, the committed step 1 and the pending step 3: clear() frees the
        // pending step along with the history.
        EXPECT_EQ(m.destroyed, 3);
        EXPECT_EQ(s.count(), 0);
        EXPECT_FALSE(s.canRedo());
        edit(s, m, 5, 4);
    }
    // Step 4 was still in the history when the block ended, so the stack's destructor freed it.
    // The model stands outside the block to be readable afterwards.
    EXPECT_EQ(m.destroyed, 4);
}

// ---------------------------------------------------------------- steps of a measurement

namespace {

using Ulv::Vec2;

// The points (0, 0) and (r, 0) lie r apart, and value() gives that distance back, so a test can
// recognise a dimension in the list by its number.
std::unique_ptr<MsrDim> radiusDim(double r)
{
    return std::make_unique<MsrDimRadius>(nullptr, 0, 0, Vec2(0, 0), Vec2(r, 0), Vec2(0, 0));
}

std::unique_ptr<MsrDataModel> modelWithLayers(std::initializer_list<const char16_t*> names)
{
    auto m = std::make_unique<MsrDataModel>(u"SN-9", 1700000000, false);
    for (const char16_t* name : names)
        m->layers().insert(m->layers().count(), new MsrLayer(name));
    // The inserts count as edits of the model only until here, so a snapshot taken by a test
    // starts out as unchanged.
    m->clearChanged();
    return m;
}

// Joins the names without a separator; with names of one letter the result shows content and order
// at once, as in "ABCD".
std::u16string layerNames(const MsrDataModel& m)
{
    std::u16string names;
    for (int32_t i = 0; i < m.layers().count(); ++i)
        names += m.layers()[i].objectName();
    return names;
}

// The history's own protocol for an edit that records layers.
MsrUndo* beginRecordedStep(MsrDataModel& m, int32_t kind)
{
    // With -1 as the layer index the step starts without layer records, and the caller adds them
    // with addLayerRecord before the commit.
    return m.undoStack().beginStep(m, -1, kind);
}

} // namespace

TEST(MsrUndo, StepExchangesTheListsAndTheSettings)
{
    auto m = modelWithLayers({});
    m->getDimList().append(radiusDim(5));
    m->getCtProfileList().append(new MsrCtProfile);
    m->setName(u"Before");
    // Appending and naming above are edits too. Cleared here, the snapshot carries the unchanged
    // state that the undo is expected to bring back.
    m->clearChanged();

    MsrUndoStack& h = m->undoStack();
    h.beginStep(*m, -1, MsrUndo::LayersChanged);
    m->setOffsetDirection(1);
    m->setInterpolationTolerance(0.2);
    m->setMaxArcRadius(50);
    m->setOffsetLimitAngle(0.5);
    m->setTransferred(true);
    m->setCurrentClosed(false);
    m->setSinglePlane(false);
    m->setProject(u"Project");
    m->setName(u"After");
    m->setInterpolateTangent(true);
    m->setAlongYAxis(true);
    m->getDimList().append(radiusDim(7));
    m->getCtProfileList().append(new MsrCtProfile);
    ASSERT_EQ(h.commitStep(), 0);
    EXPECT_TRUE(m->isChanged());

    ASSERT_TRUE(h.undo());
    EXPECT_EQ(m->offsetDirection(), 0);
    // The test never set this value or the limits below before the step, so these are the model's
    // own defaults as the snapshot caught them.
    EXPECT_EQ(m->interpolationTolerance(), 0.7);
    EXPECT_EQ(m->maxArcRadius(), 9999.9);
    EXPECT_EQ(m->offsetLimitAngle(), 1.605702911834783);
    EXPECT_FALSE(m->isTransferred());
    EXPECT_TRUE(m->currentClosed());
    EXPECT_TRUE(m->singlePlane());
    EXPECT_EQ(m->project(), nullptr);
    EXPECT_EQ(Ulv::compareWide(m->name(), u"Before"), 0);
    EXPECT_EQ(m->getDimList().count(), 1);
    // The list that comes back must still know its model: a dimension list without one can't be
    // copied for the next snapshot.
    EXPECT_EQ(m->getDimList().model(), m.get());
    EXPECT_EQ(m->getCtProfileList().count(), 1);
    // The changed flag travels with the step, so undoing back to the cleared state makes the model
    // unchanged again, and the redo below makes it changed.
    EXPECT_FALSE(m->isChanged());
    // Not part of a step.
    EXPECT_TRUE(m->interpolateTangent());
    EXPECT_TRUE(m->alongYAxis());

    ASSERT_TRUE(h.redo());
    EXPECT_EQ(m->offsetDirection(), 1);
    EXPECT_EQ(m->interpolationTolerance(), 0.2);
    EXPECT_FALSE(m->singlePlane());
    EXPECT_EQ(Ulv::compareWide(m->project(), u"Project"), 0);
    EXPECT_EQ(Ulv::compareWide(m->name(), u"After"), 0);
    EXPECT_EQ(m->getDimList().count(), 2);
    EXPECT_EQ(m->getDimList()[1].value(), 7.0);
    EXPECT_EQ(m->getCtProfileList().count(), 2);
    EXPECT_TRUE(m->isChanged());
}

// Which flags are set when a step is taken, and whether the step, and the model after undoing
// it, count as changed: the same rule as the save question's.
struct ChangedRow {
    const char* name;
    bool model;
    bool attributes;
    bool definitions;
    // The expected answer, true as soon as one of the three flags above is set.
    bool changed;
};

class MsrUndoChanged : public testing::TestWithParam<ChangedRow> { };

TEST_P(MsrUndoChanged, StepTakesTheModelsChangeWithItsAttributes)
{
    const ChangedRow& row = GetParam();
    auto m = modelWithLayers({});
    MsrAttrDefList defs;
    defs.append(MsrAttrDefString(u"Customer", false));
    m->setAttrList(MsrAttrList(defs));
    m->clearChanged();
    if (row.definitions)
        m->attrList()->definitions().setName(0, u"Client");
    // Runs after the rename, so that in the last row the list's own flag is false and only its
    // definitions still report a change.
    m->attrList()->setChanged(row.attributes);
    m->setChanged(row.model);
    ASSERT_EQ(m->isChangedWithAttributes(), row.changed);

    // Built directly, without the history: given the model alone, the step is of kind
    // LayersChanged and records no layer.
    MsrUndo step(*m);
    EXPECT_EQ(step.changed(), row.changed);
    EXPECT_EQ(step.kind(), MsrUndo::LayersChanged);
    EXPECT_EQ(step.layerRecordCount(), 0);
    // Undoing hands the step's state to the model's own flag, which the save question reads.
    step.undo();
    // The step folds the three sources into one flag. After the undo the model's own flag is set
    // even where only a definition had been renamed.
    EXPECT_EQ(m->isChanged(), row.changed);
    EXPECT_EQ(m->isChangedWithAttributes(), row.changed);
}

INSTANTIATE_TEST_SUITE_P(Flags, MsrUndoChanged,
    testing::Values(ChangedRow { "NothingChanged", false, false, false, false },
        ChangedRow { "ModelChanged", true, false, false, true },
        ChangedRow { "AttributeListChanged", false, true, false, true },
        ChangedRow { "OnlyDefinitionsChangedByARename", false, false, true, true }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(MsrUndo, LayerRecordsOfEachKind)
{
    // Two layers added at the end: undo takes them out, last first.
    auto m = modelWithLayers({ u"A", u"B" });
    MsrUndo* added = beginRecordedStep(*m, MsrUndo::LayersAdded);
    m->layers().insert(2, new MsrLayer(u"C"));
    m->layers().insert(3, new MsrLayer(u"D"));
    // An added layer lives in the list, so its record holds the index and no layer until an undo
    // moves the layer into it.
    added->addLayerRecord(m->layers(), 2, nullptr);
    added->addLayerRecord(m->layers(), 3, nullptr);
    m->undoStack().commitStep();
    ASSERT_TRUE(m->undoStack().undo());
    EXPECT_EQ(layerNames(*m), u"AB");
    // The undo flips the kind, since the step now holds the layers and its next run must insert
    // them. Taking index 3 before index 2 keeps both indexes right; the other way round, D would
    // have slid to 2 and index 3 would be past the end.
    EXPECT_EQ(added->kind(), MsrUndo::LayersRemoved);
    EXPECT_EQ(Ulv::compareWide(added->recordedLayer(1)->objectName(), u"D"), 0);
    ASSERT_TRUE(m->undoStack().redo());
    EXPECT_EQ(layerNames(*m), u"ABCD");
    EXPECT_EQ(added->kind(), MsrUndo::LayersAdded);
    // The redo handed the layer objects back to the list, which leaves the records empty as they
    // were at first.
    EXPECT_EQ(added->recordedLayer(0), nullptr);

    // A layer removed: undo puts it back at its place.
    MsrUndo* removed = beginRecordedStep(*m, MsrUndo::LayersRemoved);
    // The layer taken from the list passes straight into the record, which owns it until an undo
    // inserts it at index 1 again.
    removed->addLayerRecord(m->layers(), 1, std::unique_ptr<MsrLayer>(m->layers().take(1)));
    m->undoStack().commitStep();
    EXPECT_EQ(layerNames(*m), u"ACD");
    ASSERT_TRUE(m->undoStack().undo());
    EXPECT_EQ(layerNames(*m), u"ABCD");
    ASSERT_TRUE(m->undoStack().redo());
    EXPECT_EQ(layerNames(*m), u"ACD");

    // A layer changed: undo exchanges the recorded copy with the list's.
    MsrUndo* changed = beginRecordedStep(*m, MsrUndo::LayersChanged);
    // The copy has to be made before the rename, or the record would hold the new name and the
    // undo would exchange E with E.
    changed->addLayerRecord(m->layers(), 0, std::make_unique<MsrLayer>(m->layers()[0]));
    m->layers()[0].setObjectName(u"E");
    m->undoStack().commitStep();
    ASSERT_TRUE(m->undoStack().undo());
    EXPECT_EQ(layerNames(*m), u"ACD");
    EXPECT_EQ(Ulv::compareWide(changed->recordedLayer(0)->objectName(), u"E"), 0);
    ASSERT_TRUE(m->undoStack().redo());
    EXPECT_EQ(layerNames(*m), u"ECD");
    EXPECT_EQ(changed->kind(), MsrUndo::LayersChanged);
    EXPECT_EQ(m->undoStack().count(), 3);
}

// An index that no longer fits its list failed midway, after some layers had
// moved and before the model's lists were exchanged; it now fails before
// anything changes, and the history keeps its count.
TEST(MsrUndo, AnUndoThatCannotApplyChangesNothing)
{
    struct Row {
        const char* name;
        int32_t kind;
        // Out of range for the three layers A, B and C. An insert may go as far as index 3, a
        // replace only to index 2.
        int32_t badIndex;
        // Names the list operation that the bad record would have reached, so the row fails if
        // another check stops the undo first.
        const char* message;
    };
    const Row rows[] = { { "take", MsrUndo::LayersAdded, 5, "MsrLayerList::take" },
        { "insert", MsrUndo::LayersRemoved, 9, "MsrLayerList::insert" },
        { "replace", MsrUndo::LayersChanged, 3, "MsrLayerList::replace" } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto m = modelWithLayers({ u"A", u"B", u"C" });
        MsrUndo* step = beginRecordedStep(*m, row.kind);
        // Records of added layers stay empty, while the other two kinds hold the layer to insert
        // or to exchange.
        const bool holdsLayer = row.kind != MsrUndo::LayersAdded;
        // The good record is applied first (records of added layers are
        // walked from the last), so that a partial undo would show.
        const auto record = [&](int32_t index, const char16_t* name) {
            step->addLayerRecord(m->layers(), index, holdsLayer ? std::make_unique<MsrLayer>(name) : nullptr);
        };
        if (row.kind == MsrUndo::LayersAdded) {
            record(row.badIndex, u"Y");
            record(1, u"X");
        }
        else {
            record(1, u"X");
            record(row.badIndex, u"Y");
        }
        // Together with the dimension below, this would give a half-done undo away: the radius
        // would fall back to its default and the dimension count to 0.
        m->setMaxArcRadius(12);
        m->getDimList().append(radiusDim(3));
        m->undoStack().commitStep();
        try {
            m->undoStack().undo();
            ADD_FAILURE() << "no exception";
        }
        catch (const Ulv::IndexOutOfBoundsException& e) {
            EXPECT_STREQ(e.what(), row.message);
        }
        EXPECT_EQ(m->undoStack().count(), 1);
        EXPECT_EQ(layerNames(*m), u"ABC");
        EXPECT_EQ(m->maxArcRadius(), 12.0);
        EXPECT_EQ(m->getDimList().count(), 1);
        // The kind flips only when an undo succeeds. Flipped here, a second try would run the
        // opposite operation.
        EXPECT_EQ(step->kind(), row.kind);
    }
}

TEST(MsrUndo, FiftyTextMovesOfAMeasurement)
{
    auto m = modelWithLayers({ u"A" });
    m->getDimList().append(radiusDim(10));
    // Looks the dimension up on each call, because an undo exchanges the model's lists and a kept
    // reference could end up in the one held by a step.
    const auto textX = [&] { return m->getDimList()[0].textPos().x; };
    // setTextPos takes its own undo step and returns the model it belongs to, so no begin or
    // commit is needed around it.
    for (int i = 1; i <= 55; ++i)
        ASSERT_EQ(m->getDimList()[0].setTextPos(Vec2(i, 0)), m.get());
    MsrUndoStack& h = m->undoStack();
    EXPECT_EQ(h.count(), 50);
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(h.undo());
    // Of 55 moves the last fifty remain, numbers 6 to 55, and undoing move 6 gives the position
    // set by move 5.
    EXPECT_EQ(textX(), 5.0);
    EXPECT_FALSE(h.canUndo());
    EXPECT_FALSE(h.undo());
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(h.redo());
    EXPECT_EQ(textX(), 55.0);
    EXPECT_FALSE(h.canRedo());

    // A move after two undos drops the two redo steps.
    h.undo();
    h.undo();
    EXPECT_EQ(textX(), 53.0);
    ASSERT_EQ(m->getDimList()[0].setTextPos(Vec2(99, 0)), m.get());
    // Two undos left 48 steps, and the new move makes 49.
    EXPECT_EQ(h.count(), 49);
    EXPECT_FALSE(h.canRedo());
    ASSERT_TRUE(h.undo());
    EXPECT_EQ(textX(), 53.0);
}

TEST(MsrUndo, SnapshotOfAListWithoutItsModelIsRefused)
{
    auto m = modelWithLayers({});
    m->getDimList().append(radiusDim(1));
    m->undoStack().beginStep(*m, -1, MsrUndo::LayersChanged);
    ASSERT_NE(m->undoStack().pending(), nullptr);
    // Cuts the list's link to its model, which the snapshot's copy of the list needs.
    m->getDimList().setModel(nullptr);
    try {
        m->undoStack().beginStep(*m, -1, MsrUndo::LayersChanged);
        ADD_FAILURE() << "no exception";
    }
    catch (const Ulv::IllegalStateException& e) {
        EXPECT_STREQ(e.what(), "MsrDimList::MsrDimList copy");
    }
    // The step begun before is gone as well: the failed begin leaves nothing pending, so a later
    // commit can't store a snapshot of an older edit.
    EXPECT_EQ(m->undoStack().pending(), nullptr);
    m->getDimList().setModel(m.get());
}

TEST(MsrUndo, RangeStepRecordsTheLayersFromFirstToLastWrapping)
{
    struct Row {
        int32_t first;
        int32_t last;
        std::vector<int32_t> recorded;
    };
    // Five layers, so 3..1 runs past the end and on from the start: 3, 4, 0, 1. With -1 at either
    // end no layer is recorded, yet a step is still made.
    const Row rows[] = { { 3, 1, { 3, 4, 0, 1 } }, { 1, 3, { 1, 2, 3 } }, { 2, 2, { 2 } }, { 4, 0, { 4, 0 } },
        { -1, 2, {} }, { 2, -1, {} } };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.first << ".." << row.last);
        auto m = modelWithLayers({ u"A", u"B", u"C", u"D", u"E" });
        MsrUndo* step = m->undoStack().beginRangeStep(*m, row.first, row.last);
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(step->kind(), MsrUndo::LayersChanged);
        std::vector<int32_t> recorded;
        for (int32_t r = 0; r < step->layerRecordCount(); ++r) {
            recorded.push_back(step->recordedIndex(r));
            // The layers are named A to E by index, so the first letter shows whether a record
            // holds the layer its index claims.
            EXPECT_EQ(step->recordedLayer(r)->objectName()[0], u'A' + step->recordedIndex(r));
            // A different address shows that the record is a copy; sharing the list's object, it
            // would change along with the edit.
            EXPECT_NE(step->recordedLayer(r), &m->layers()[step->recordedIndex(r)]);
        }
        EXPECT_EQ(recorded, row.recorded);
    }
}

TEST(MsrUndo, RangeStepWithoutLayersStillRestoresTheSnapshot)
{
    auto m = modelWithLayers({ u"A", u"B" });
    m->undoStack().beginRangeStep(*m, -1, 1);
    m->setMaxArcRadius(77);
    m->getDimList().append(radiusDim(2));
    m->layers()[0].setObjectName(u"Z");
    // Applies the pending step without putting it into the history. The settings and the dimension
    // list go back, but the layer keeps its new name, since no copy of it was recorded.
    m->undoStack().revertStep();
    EXPECT_EQ(m->maxArcRadius(), 9999.9);
    EXPECT_EQ(m->getDimList().count(), 0);
    EXPECT_EQ(layerNames(*m), u"ZB");
}

TEST(MsrUndo, SingleFormStepsOfEachKind)
{
    auto m = modelWithLayers({ u"A", u"B" });
    MsrUndoStack& h = m->undoStack();

    // Appending at the current count: undo takes the same layer object out,
    // redo puts it back.
    MsrUndo* added = h.beginStep(*m, 2, MsrUndo::LayersAdded);
    ASSERT_EQ(added->layerRecordCount(), 1);
    EXPECT_EQ(added->recordedLayer(0), nullptr);
    auto* c = new MsrLayer(u"C");
    m->layers().insert(2, c);
    EXPECT_EQ(h.commitStep(), 0);
    ASSERT_TRUE(h.undo());
    EXPECT_EQ(layerNames(*m), u"AB");
    // The same pointer as inserted: undo and redo move the object between list and step and make
    // no copy of it.
    EXPECT_EQ(added->recordedLayer(0), c);
    ASSERT_TRUE(h.redo());
    EXPECT_EQ(&m->layers()[2], c);

    // Removing: the step holds a copy, undo puts it back.
    h.beginStep(*m, 0, MsrUndo::LayersRemoved);
    // The step copied the layer when it began, so the original belongs to the caller once taken
    // and can be deleted.
    delete m->layers().take(0);
    // A commit returns the slot of its step: 0 for the first one above, 1 for this one.
    EXPECT_EQ(h.commitStep(), 1);
    ASSERT_TRUE(h.undo());
    EXPECT_EQ(layerNames(*m), u"ABC");

    // Changing: swaps on undo and again on redo.
    h.beginStep(*m, 1, MsrUndo::LayersChanged);
    m->layers()[1].setObjectName(u"X");
    // The removal had been undone, so this step takes over its slot 1 and doesn't go to slot 2.
    EXPECT_EQ(h.commitStep(), 1); // the redo step of the removal is cut off
    EXPECT_FALSE(h.canRedo());
    ASSERT_TRUE(h.undo());
    EXPECT_EQ(layerNames(*m), u"ABC");
    ASSERT_TRUE(h.redo());
    EXPECT_EQ(layerNames(*m), u"AXC");

    // A layer that is not there refuses the step; nothing is pending.
    EXPECT_THROW(h.beginStep(*m, 7, MsrUndo::LayersChanged), Ulv::IndexOutOfBoundsException);
    EXPECT_EQ(h.pending(), nullptr);
}

TEST(MsrUndo, BeginTwiceKeepsOnlyTheSecondSnapshot)
{
    auto m = modelWithLayers({ u"A" });
    MsrUndoStack& h = m->undoStack();
    h.beginStep(*m, -1, MsrUndo::LayersChanged);
    m->setMaxArcRadius(10);
    MsrUndo* second = h.beginStep(*m, 0, MsrUndo::LayersChanged);
    EXPECT_EQ(h.pending(), second);
    m->setMaxArcRadius(20);
    h.commitStep();
    ASSERT_TRUE(h.undo());
    // The second snapshot was taken while the radius was 10. With the first one kept, the undo
    // would have gone back to the default.
    EXPECT_EQ(m->maxArcRadius(), 10.0);
    EXPECT_EQ(h.count(), 0);
}

// An edit that fails half-way leaves the stored bytes as they were and the
// history as it was; a committed edit undoes to the bytes before it and
// redoes to the bytes after it.
TEST(MsrUndo, StoredBytesAcrossEditRevertUndoAndRedo)
{
    auto m = modelWithLayers({ u"A", u"B", u"C" });
    m->getDimList().append(radiusDim(4));
    MsrUndoStack& h = m->undoStack();
    const QByteArray before = storeMsrDataModelToBytes(*m).valueOr({});
    // A failed store also gives empty bytes, and without this check two failures would compare as
    // equal below.
    ASSERT_FALSE(before.isEmpty());

    // The layers it renames, 2 and 0, are just those a range from 2 to 0 records with three
    // layers. A rename of layer 1 would not be undone.
    const auto edit = [&] {
        m->layers()[2].setObjectName(u"Q");
        m->layers()[0].setObjectName(u"P");
        m->setInterpolationTolerance(0.3);
        m->setName(u"Edited");
        m->getDimList().append(radiusDim(9));
    };
    EXPECT_THROW(h.runRangeStep(*m, 2, 0,
                     [&] {
                         edit();
                         throw Ulv::IllegalStateException("half-way");
                         // Not reached, but it gives the lambda its bool result, by which a step
                         // is kept (true) or dropped (false).
                         return true;
                     }),
        Ulv::IllegalStateException);
    EXPECT_EQ(storeMsrDataModelToBytes(*m).valueOr({}), before);
    EXPECT_EQ(h.count(), 0);
    EXPECT_EQ(h.pending(), nullptr);

    EXPECT_FALSE(h.runStep(*m, -1, MsrUndo::LayersChanged, [] { return false; }));
    EXPECT_EQ(h.count(), 0);

    // Sets the state the next snapshot carries, so that the undo below can be seen to clear the
    // changed flag.
    m->clearChanged();
    ASSERT_TRUE(h.runRangeStep(*m, 2, 0, [&] {
        edit();
        return true;
    }));
    EXPECT_TRUE(m->isChanged());
    EXPECT_EQ(h.count(), 1);
    const QByteArray after = storeMsrDataModelToBytes(*m).valueOr({});
    // The edit must show in the stored bytes, or the comparisons after undo and redo would hold
    // without proving a thing.
    ASSERT_NE(after, before);
    ASSERT_TRUE(h.undo());
    EXPECT_EQ(storeMsrDataModelToBytes(*m).valueOr({}), before);
    EXPECT_FALSE(m->isChanged());
    ASSERT_TRUE(h.redo());
    EXPECT_EQ(storeMsrDataModelToBytes(*m).valueOr({}), after);
    EXPECT_TRUE(m->isChanged());
}

} // namespace msr_undo_test
} // namespace
