#pragma once
// A selection of items whose sub-items may be selected one by one: a contour and its
// curves, a layer and its objects. Each item has its own flag and, optionally, one flag
// per sub-item; an item is "partly selected" when its sub-item flags differ from its own.

#include <cstdint>
#include <map>
#include <set>

namespace Tqn {

template <int Levels>
class NestedSelection;

template <>
class NestedSelection<2> {
public:
    void clear() {
        m_items.clear();
        m_subItems.clear();
    }
    void setSelected(int32_t item, bool on) {
        m_subItems.erase(item);
        if (on)
            m_items.insert(item);
        else
            m_items.erase(item);
    }
    void setSubSelected(int32_t item, int32_t sub, bool on) {
        auto& subs = m_subItems[item];
        if (on == isSelected(item))
            subs.erase(sub);
        else
            subs.insert(sub);
        if (subs.empty())
            m_subItems.erase(item);
    }
    // The item as a whole.
    bool isSelected(int32_t item) const { return m_items.count(item) != 0; }
    // Whether some sub-item differs from the item's own flag.
    bool isPartlySelected(int32_t item) const { return m_subItems.count(item) != 0; }
    bool isSubSelected(int32_t item, int32_t sub) const {
        const auto it = m_subItems.find(item);
        const bool differs = it != m_subItems.end() && it->second.count(sub) != 0;
        return isSelected(item) != differs;
    }
    bool isEmpty() const { return m_items.empty() && m_subItems.empty(); }

private:
    std::set<int32_t> m_items;
    // Sub-items whose flag differs from their item's flag.
    std::map<int32_t, std::set<int32_t>> m_subItems;
};

}  // namespace Tqn
