#pragma once

// The undo history of a measurement: at most 50 steps. An edit begins a step
// (a snapshot of what edits change), changes the model and pushes the step;
// undoing a step exchanges its snapshot with the model, so that undoing it a
// second time redoes the edit.

#include <array>
#include <cstdint>
#include <memory>

namespace TqnSD {

class MsrUndoable {
public:
    virtual ~MsrUndoable() = default;
    // Exchanges the step's state with the model's; a second call reverts the first.
    virtual void undo() = 0;

protected:
    MsrUndoable() = default;
    MsrUndoable(const MsrUndoable&) = default;
    MsrUndoable& operator=(const MsrUndoable&) = default;
};

class MsrUndoStack {
public:
    static constexpr int32_t Capacity = 50;

    MsrUndoStack() = default;
    MsrUndoStack(const MsrUndoStack&) = delete;
    MsrUndoStack& operator=(const MsrUndoStack&) = delete;
    ~MsrUndoStack() = default;

    // Replaces the pending step (the snapshot an edit takes before it changes
    // anything); the old pending step is deleted.
    void beginStep(std::unique_ptr<MsrUndoable> step);
    MsrUndoable* pending() const { return m_pending.get(); }
    // Pushes the pending step, if any; false when there is none.
    bool pushPending();
    // Deletes the pending step (an edit that gave up without a change).
    void dropPending() { m_pending.reset(); }
    // Drops the redo steps, then the oldest step when the history is full.
    void push(std::unique_ptr<MsrUndoable> step);
    void clear();

    bool canUndo() const { return m_count > 0; }
    bool canRedo() const { return m_count < Capacity && m_steps[static_cast<size_t>(m_count)] != nullptr; }
    // Nothing when unavailable. A step whose undo throws stays where it was,
    // so that the count always matches the steps applied; the exception passes on.
    bool undo();
    bool redo();

    int32_t count() const { return m_count; }
    const MsrUndoable* stepAt(int32_t slot) const;

private:
    std::array<std::unique_ptr<MsrUndoable>, Capacity> m_steps{};
    int32_t m_count = 0;
    std::unique_ptr<MsrUndoable> m_pending;
};

}  // namespace TqnSD
