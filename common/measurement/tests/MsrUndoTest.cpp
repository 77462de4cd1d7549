#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "measurement/MsrUndo.h"

using namespace TqnSD;

namespace {

// A model of one value; each step swaps its snapshot with it.
struct Model {
    int value = 0;
    int destroyed = 0;
};

class Step final : public MsrUndoable {
public:
    Step(Model& m, int id) : m_model(m), m_saved(m.value), m_id(id) {}
    ~Step() override { ++m_model.destroyed; }
    void undo() override
    {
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
    stack.beginStep(std::make_unique<Step>(m, id));
    m.value = newValue;
    stack.pushPending();
}

int idAt(const MsrUndoStack& s, int slot)
{
    const auto* step = dynamic_cast<const Step*>(s.stepAt(slot));
    return step ? step->id() : -1;
}

}  // namespace

TEST(MsrUndoStack, UndoAndRedoExchangeTheState)
{
    Model m;
    MsrUndoStack s;
    edit(s, m, 10, 1);
    edit(s, m, 20, 2);
    EXPECT_EQ(s.count(), 2);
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
    for (int i = 1; i <= 51; ++i)
        edit(s, m, i, i);
    EXPECT_EQ(s.count(), 50);
    EXPECT_EQ(idAt(s, 0), 2);
    EXPECT_EQ(idAt(s, 49), 51);
    EXPECT_EQ(m.destroyed, 1);
    // All fifty can be undone, back to the value before step 2.
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(s.undo());
    EXPECT_EQ(m.value, 1);
    EXPECT_FALSE(s.undo());
}

TEST(MsrUndoStack, PushingAfterUndoDropsTheRedoSteps)
{
    Model m;
    MsrUndoStack s;
    for (int i = 1; i <= 4; ++i)
        edit(s, m, i * 10, i);
    s.undo();
    s.undo();
    EXPECT_TRUE(s.canRedo());
    edit(s, m, 99, 5);
    EXPECT_FALSE(s.canRedo());
    EXPECT_EQ(s.count(), 3);
    EXPECT_EQ(idAt(s, 3), -1);
    EXPECT_EQ(m.destroyed, 2);
}

TEST(MsrUndoStack, UnavailableUndoAndRedoKeepThePendingStep)
{
    Model m;
    MsrUndoStack s;
    s.beginStep(std::make_unique<Step>(m, 1));
    EXPECT_FALSE(s.undo());
    EXPECT_NE(s.pending(), nullptr);
    for (int i = 1; i <= 50; ++i)
        edit(s, m, i, i);
    s.beginStep(std::make_unique<Step>(m, 99));
    EXPECT_FALSE(s.redo());  // count 50
    EXPECT_NE(s.pending(), nullptr);
    EXPECT_TRUE(s.undo());  // an available undo deletes the pending step
    EXPECT_EQ(s.pending(), nullptr);
}

TEST(MsrUndoStack, AThrowingUndoLeavesTheHistoryConsistent)
{
    Model m;
    MsrUndoStack s;
    edit(s, m, 10, 1);
    edit(s, m, 20, 2);
    auto* top = dynamic_cast<Step*>(const_cast<MsrUndoable*>(s.stepAt(1)));
    ASSERT_NE(top, nullptr);
    top->failNext = true;
    EXPECT_THROW(s.undo(), std::runtime_error);
    EXPECT_EQ(s.count(), 2);
    EXPECT_EQ(m.value, 20);
    ASSERT_TRUE(s.undo());
    EXPECT_EQ(m.value, 10);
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
        s.dropPending();
        EXPECT_EQ(m.destroyed, 1);
        EXPECT_FALSE(s.pushPending());
        s.beginStep(std::make_unique<Step>(m, 3));
        s.clear();
        EXPECT_EQ(m.destroyed, 3);
        EXPECT_EQ(s.count(), 0);
        EXPECT_FALSE(s.canRedo());
        edit(s, m, 5, 4);
    }
    EXPECT_EQ(m.destroyed, 4);
}
