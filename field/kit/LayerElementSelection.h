#pragma once

// What the user picked in the drawing of a measurement, one record per layer in the order of
// the layer list: a default for the whole layer and, for each contour that differs from it, a
// default for its elements with the elements that differ from that.
//
// Reading rule of a record:
// 1. A contour without an entry, and each of its elements, is selected exactly when
//    allContours is set.
// 2. An element of a contour with an entry is selected exactly when its presence in elements
//    differs from allElements.
// 3. A contour with an entry, as a whole, is partly selected when elements is not empty, else
//    selected exactly when allElements is set.

#include "sketch/NestedSelection.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Kit {

struct ContourElementSelection {
    bool allElements = false;
    // Element indices (never negative) whose state is the opposite of allElements.
    std::unordered_set<int> elements;

    bool operator==(const ContourElementSelection& other) const = default;
};

class LayerElementSelection {
public:
    LayerElementSelection() = default;
    explicit LayerElementSelection(bool allSelected)
        : m_allContours(allSelected)
    {
    }

    // Adds one element (element 0 or more) or the whole contour (element below 0) to the
    // selection; never takes anything out and never changes allContours. The indices are not
    // checked against the measurement.
    void select(int contour, int element);

    // The reading rule, for the contour as a whole (element below 0) or one element.
    [[nodiscard]] bool isSelected(int contour, int element) const;
    [[nodiscard]] bool isPartlySelected(int contour) const;

    bool operator==(const LayerElementSelection& other) const = default;

    bool m_allContours = false;
    // Only contours whose state differs from what allContours gives them.
    std::unordered_map<int, ContourElementSelection> m_contours;
};

// The form the measurement-to-sketch conversion reads: the same selection, contour by contour
// and element by element.
Tqn::NestedSelection<2> toNestedSelection(const LayerElementSelection& selection);
std::vector<Tqn::NestedSelection<2>> toLayerSelection(const std::vector<LayerElementSelection>& layers);

} // namespace Kit
