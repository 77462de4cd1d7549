#pragma once
// Keep the editor's element selection on the same curves while a tool or a command merges
// contours (Tqn::Sketch::mergeContours) or cuts curves at crossings (Tqn::Sketch::intersect).
// The sketch decides what is joined or cut; these only move and copy the selection flags.
// Made on the stack around one sketch operation, bound to the selection that is to follow.

#include <cstddef>
#include <vector>

#include "sketch/NestedSelection.h"
#include "sketch/Sketch.h"

namespace DrawingModule {

class MergeContoursCallback : public Tqn::Sketch::MergeContoursCallback {
public:
    explicit MergeContoursCallback(Tqn::NestedSelection<2>& selection)
        : m_selection(selection)
    {
    }

    void contourAppended(size_t from, size_t count, size_t to, size_t first, bool reversed) override;
    void contourPrepended(size_t from, size_t count, size_t to, size_t oldCount) override;
    void contourReversed(size_t contour, size_t count) override;
    void contoursRemoved(const std::vector<size_t>& removed) override;

private:
    Tqn::NestedSelection<2>& m_selection;
};

class IntersectCallback : public Tqn::Sketch::IntersectCallback {
public:
    explicit IntersectCallback(Tqn::NestedSelection<2>& selection)
        : m_selection(selection)
    {
    }

    void elementSplit(size_t contour, size_t element, size_t pieces) override;

private:
    Tqn::NestedSelection<2>& m_selection;
};

} // namespace DrawingModule
