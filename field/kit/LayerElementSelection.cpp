#include "kit/LayerElementSelection.h"

namespace Kit {

void LayerElementSelection::select(int contour, int element)
{
    auto it = m_contours.find(contour);
    if (it == m_contours.end()) {
        if (m_allContours)
            return; // selected whole already
        ContourElementSelection entry;
        if (element < 0)
            entry.allElements = true;
        else
            entry.elements.insert(element);
        it = m_contours.emplace(contour, std::move(entry)).first;
    }
    else {
        ContourElementSelection& entry = it->second;
        if (element < 0) {
            entry.allElements = true;
            entry.elements.clear();
        }
        else if (entry.elements.count(element) == 0) {
            if (!entry.allElements)
                entry.elements.insert(element);
        }
        else if (entry.allElements) {
            entry.elements.erase(element);
        }
    }
    // An entry that says no more than the layer default goes.
    if (it->second.elements.empty() && it->second.allElements == m_allContours)
        m_contours.erase(it);
}

bool LayerElementSelection::isSelected(int contour, int element) const
{
    const auto it = m_contours.find(contour);
    if (it == m_contours.end())
        return m_allContours;
    if (element < 0)
        return it->second.elements.empty() && it->second.allElements;
    return it->second.allElements != (it->second.elements.count(element) != 0);
}

bool LayerElementSelection::isPartlySelected(int contour) const
{
    const auto it = m_contours.find(contour);
    return it != m_contours.end() && !it->second.elements.empty();
}

Tqn::NestedSelection<2> toNestedSelection(const LayerElementSelection& selection)
{
    Tqn::NestedSelection<2> nested(selection.m_allContours);
    for (const auto& [contour, entry] : selection.m_contours) {
        Tqn::NestedSelection<1>& item = nested.items[contour];
        item.all = entry.allElements;
        item.exceptions.insert(entry.elements.begin(), entry.elements.end());
    }
    return nested;
}

std::vector<Tqn::NestedSelection<2>> toLayerSelection(const std::vector<LayerElementSelection>& layers)
{
    std::vector<Tqn::NestedSelection<2>> result;
    result.reserve(layers.size());
    for (const LayerElementSelection& layer : layers)
        result.push_back(toNestedSelection(layer));
    return result;
}

} // namespace Kit
