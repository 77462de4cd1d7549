/*
 * Carries the per-curve selection flags along while contours are joined or curves are split, so a
 * selected curve stays selected under its new index. Every call works on the numbering current at
 * that moment, and the sketch is only read, for its sizes. finish() must come last, since it trims
 * against the final contour count.
 */
#include "workshop/draw/tools/SelectionCallbacks.h"

#include <vector>

namespace DrawingModule {

void MergeContoursCallback::reversed(size_t source)
{
    const auto c = static_cast<int32_t>(source);
    if (!m_selection.hasPartExceptions(c) || source >= m_sketch.contours.size())
        return;
    const auto n = static_cast<int32_t>(m_sketch.contours[source]->size());
    std::vector<bool> saved;
    // Copied first because the loop below overwrites flags it still has to read: 1, 0, 0 becomes
    // 0, 0, 1.
    for (int32_t i = 0; i < n; ++i)
        saved.push_back(m_selection.getPart(c, i));
    m_selection.setItem(false, c);
    for (int32_t i = 0; i < n; ++i)
        m_selection.setPart(saved[static_cast<size_t>(n - 1 - i)], c, i);
}

void MergeContoursCallback::joined(size_t source, size_t target, size_t firstCurve)
{
    if (source >= m_sketch.contours.size() || !m_sketch.contours[source])
        return;
    const auto from = static_cast<int32_t>(source);
    const auto to = static_cast<int32_t>(target);
    // The count comes from the source contour, so it must still hold its curves at this call.
    const auto count = static_cast<int32_t>(m_sketch.contours[source]->size());
    for (int32_t i = 0; i < count; ++i)
        m_selection.setPart(m_selection.getPart(from, i), to, static_cast<int32_t>(firstCurve) + i);
    // The source is emptied and goes at the renumbering.
    m_selection.setItem(m_selection.all, from);
}

void MergeContoursCallback::renumbered(size_t from, size_t to)
{
    // Contours are renumbered in ascending order to lower numbers, so the slot is free.
    const auto f = static_cast<int32_t>(from);
    const auto t = static_cast<int32_t>(to);
    const auto it = m_selection.items.find(f);
    if (it == m_selection.items.end()) {
        m_selection.items.erase(t);
        return;
    }
    // Moved out before the erase, which destroys the entry.
    Tqn::NestedSelection<1> moved = std::move(it->second);
    m_selection.items.erase(it);
    m_selection.items[t] = std::move(moved);
}

void MergeContoursCallback::finish()
{
    const auto count = static_cast<int32_t>(m_sketch.contours.size());
    m_selection.items.erase(m_selection.items.lower_bound(count), m_selection.items.end());
}

void IntersectCallback::split(size_t contour, size_t element, size_t first, size_t count)
{
    (void)element;
    if (count < 2)
        return;
    const auto c = static_cast<int32_t>(contour);
    const auto at = static_cast<int32_t>(first);
    // A curve cut into 3 pieces adds 2 parts, both with the flag read at the first piece.
    m_selection.insertParts(static_cast<int32_t>(count) - 1, m_selection.getPart(c, at), c, at);
}

} // namespace DrawingModule
