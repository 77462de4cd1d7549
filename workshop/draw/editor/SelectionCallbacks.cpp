/*
 * Moves selection flags to the indexes curves get when a sketch joins, flips, drops or splits
 * them. Each call reads flags under the old numbering and writes them under the new one, so the
 * calls must come in the order in which the sketch makes its changes. The caller's selection is
 * written directly, and no other state is kept between calls.
 */
#include "workshop/draw/editor/SelectionCallbacks.h"

namespace DrawingModule {

namespace {

int32_t selectionIndex(size_t i)
{
    return static_cast<int32_t>(i);
}

} // namespace

void MergeContoursCallback::contourAppended(size_t from, size_t count, size_t to, size_t first, bool reversed)
{
    // The source keeps its flags: it is dropped with its entry when it is removed.
    for (size_t i = 0; i < count; ++i) {
        // Reversed, three curves are read as 2, 1, 0: the source's last curve becomes the first
        // one appended.
        const size_t read = reversed ? count - 1 - i : i;
        m_selection.setPart(m_selection.getPart(selectionIndex(from), selectionIndex(read)), selectionIndex(to),
            selectionIndex(first + i));
    }
}

void MergeContoursCallback::contourPrepended(size_t from, size_t count, size_t to, size_t oldCount)
{
    const int32_t target = selectionIndex(to);
    // Nothing is saved for an unselected target without exceptions: after the reset its
    // curves read unselected anyway.
    std::vector<bool> saved;
    if (m_selection.hasPartExceptions(target)) {
        for (size_t i = 0; i < oldCount; ++i)
            saved.push_back(m_selection.getPart(target, selectionIndex(i)));
    }
    else if (m_selection.itemFlag(target)) {
        saved.assign(oldCount, true);
    }
    // Must follow the saving above, since it wipes the old flags. The source has to be another
    // contour, as its flags are read only now.
    m_selection.setItem(false, target);
    for (size_t i = 0; i < count; ++i)
        m_selection.setPart(m_selection.getPart(selectionIndex(from), selectionIndex(i)), target, selectionIndex(i));
    // The old curves move up by count: with 2 prepended, old curve 0 is now curve 2.
    for (size_t i = 0; i < saved.size(); ++i)
        m_selection.setPart(saved[i], target, selectionIndex(count + i));
}

void MergeContoursCallback::contourReversed(size_t contour, size_t count)
{
    const int32_t c = selectionIndex(contour);
    // A contour selected all alike reads the same either way round.
    if (!m_selection.hasPartExceptions(c))
        return;
    std::vector<bool> saved;
    for (size_t i = 0; i < count; ++i)
        saved.push_back(m_selection.getPart(c, selectionIndex(i)));
    m_selection.setItem(false, c);
    for (size_t i = 0; i < count; ++i) {
        // After the reset only set flags need writing: 1, 0, 0 becomes 0, 0, 1.
        if (saved[count - 1 - i])
            m_selection.setPart(true, c, selectionIndex(i));
    }
}

void MergeContoursCallback::contoursRemoved(const std::vector<size_t>& removed)
{
    std::vector<int32_t> sorted;
    sorted.reserve(removed.size());
    for (size_t c : removed)
        sorted.push_back(selectionIndex(c));
    m_selection.removeItems(sorted);
}

void IntersectCallback::elementSplit(size_t contour, size_t element, size_t pieces)
{
    if (pieces < 2)
        return;
    const int32_t c = selectionIndex(contour);
    const int32_t e = selectionIndex(element);
    // A curve cut into 3 pieces needs 2 more parts, which take the flag of the cut curve.
    m_selection.insertParts(selectionIndex(pieces) - 1, m_selection.getPart(c, e), c, e);
}

} // namespace DrawingModule
