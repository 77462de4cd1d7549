#include "measurement/MsrUndo.h"

#include <utility>

namespace TqnSD {

void MsrUndoStack::beginStep(std::unique_ptr<MsrUndoable> step)
{
    m_pending = std::move(step);
}

bool MsrUndoStack::pushPending()
{
    if (!m_pending)
        return false;
    push(std::move(m_pending));
    return true;
}

void MsrUndoStack::push(std::unique_ptr<MsrUndoable> step)
{
    if (!step)
        return;
    for (int32_t i = m_count; i < Capacity; ++i)
        m_steps[static_cast<size_t>(i)].reset();
    if (m_count == Capacity) {
        m_steps[0].reset();
        for (int32_t i = 1; i < Capacity; ++i)
            m_steps[static_cast<size_t>(i - 1)] = std::move(m_steps[static_cast<size_t>(i)]);
        m_count = Capacity - 1;
    }
    m_steps[static_cast<size_t>(m_count)] = std::move(step);
    ++m_count;
}

void MsrUndoStack::clear()
{
    m_pending.reset();
    for (auto& s : m_steps)
        s.reset();
    m_count = 0;
}

bool MsrUndoStack::undo()
{
    if (m_count == 0)
        return false;
    m_pending.reset();
    MsrUndoable* step = m_steps[static_cast<size_t>(m_count - 1)].get();
    if (step != nullptr)
        step->undo();
    --m_count;
    return true;
}

bool MsrUndoStack::redo()
{
    if (!canRedo())
        return false;
    m_pending.reset();
    m_steps[static_cast<size_t>(m_count)]->undo();
    ++m_count;
    return true;
}

const MsrUndoable* MsrUndoStack::stepAt(int32_t slot) const
{
    if (slot < 0 || slot >= Capacity)
        return nullptr;
    return m_steps[static_cast<size_t>(slot)].get();
}

}  // namespace TqnSD
