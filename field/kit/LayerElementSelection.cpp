#include "kit/LayerElementSelection.h"

namespace Kit {

void LayerElementSelection::select(int contour, int element)
{
    auto it = contours.find(contour);
    if (it == contours.end()) {
        if (allContours)
            return; // selected whole already
        ContourElementSelection entry;
        if (element < 0)
            entry.allElements = true;
        else
            entry.elements.insert(element);
        it = contours.emplace(contour, std::move(entry)).first;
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
    if (it->second.elements.empty() && it->second.allElements == allContours)
        contours.erase(it);
}

bool LayerElementSelection::isSelected(int contour, int element) const
{
    const auto it = contours.find(contour);
    if (it == contours.end())
        return allContours;
    if (element < 0)
        return it->second.elements.empty() && it->second.allElements;
    return it->second.allElements != (it->second.elements.count(element) != 0);
}

bool LayerElementSelection::isPartlySelected(int contour) const
{
    const auto it = contours.find(contour);
    return it != contours.end() && !it->second.elements.empty();
}

Tqn::NestedSelection<2> toNestedSelection(const LayerElementSelection& selection)
{
    Tqn::NestedSelection<2> nested(selection.allContours);
    for (const auto& [contour, entry] : selection.contours) {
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
