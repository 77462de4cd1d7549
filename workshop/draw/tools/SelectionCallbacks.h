#pragma once
// Keep the editor's element selection on the same curves while a tool merges contours
// (Tqn::Sketch::mergeContours) or cuts curves at crossings (Tqn::Sketch::intersect). The sketch
// decides what is joined or cut; these only move and copy the selection flags.

#include "sketch/NestedSelection.h"
#include "sketch/Sketch.h"

namespace DrawingModule {

class MergeContoursCallback : public Tqn::Sketch::MergeContoursCallback {
public:
    // The sketch is the one being merged; the selection follows it.
    MergeContoursCallback(Tqn::NestedSelection<2>& selection, const Tqn::Sketch& sketch)
        : m_selection(selection)
        , m_sketch(sketch)
    {
    }

    void reversed(size_t source) override;
    void joined(size_t source, size_t target, size_t firstCurve) override;
    void renumbered(size_t from, size_t to) override;
    // After the merge: entries of contours that no longer exist are dropped.
    void finish();

private:
    Tqn::NestedSelection<2>& m_selection;
    const Tqn::Sketch& m_sketch;
};

class IntersectCallback : public Tqn::Sketch::IntersectCallback {
public:
    explicit IntersectCallback(Tqn::NestedSelection<2>& selection)
        : m_selection(selection)
    {
    }

    void split(size_t contour, size_t element, size_t first, size_t count) override;

private:
    Tqn::NestedSelection<2>& m_selection;
};

} // namespace DrawingModule
