#pragma once
// Selections of items whose parts may be selected one by one (a contour and its curves, a
// layer and its polylines), kept small by storing only what differs from a default.
//
// NestedSelection<1>: a default flag ("all") and the set of indexes whose flag differs
// from it. With all clear the set lists the selected indexes, with all set the excluded
// ones. Select all is "all set, no entries", nothing selected "all clear, no entries".
//
// NestedSelection<2>: a default flag and, per item, a NestedSelection<1> of its parts
// whose own "all" is the item's flag. An item has an entry only while its flag differs
// from the default or some of its parts differ from its flag.

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace Tqn {

template <int Depth> class NestedSelection;

template <> class NestedSelection<1> {
public:
    bool all = false;
    std::set<int32_t> exceptions;

    NestedSelection() = default;
    explicit NestedSelection(bool allSelected)
        : all(allSelected)
    {
    }

    bool isSelected(int32_t index) const { return all != (exceptions.count(index) != 0); }
    void setSelected(int32_t index, bool on)
    {
        if (on == all)
            exceptions.erase(index);
        else
            exceptions.insert(index);
    }
    // Every index selected (or none), no entries.
    void reset(bool allSelected)
    {
        all = allSelected;
        exceptions.clear();
    }
    bool hasExceptions() const { return !exceptions.empty(); }
    bool isEmpty() const { return !all && exceptions.empty(); }

    // The editor's names. get: the index's flag. set: stores a flag that differs from the
    // default, drops the entry of one that equals it; answers whether no entry is left.
    bool get(int32_t index) const { return isSelected(index); }
    bool set(bool flag, int32_t index)
    {
        setSelected(index, flag);
        return exceptions.empty();
    }
    // Drops every entry; the default stays.
    void clear() { exceptions.clear(); }

    bool operator==(const NestedSelection& other) const = default;
};

template <> class NestedSelection<2> {
public:
    enum class State : int32_t { NotSelected = 0, Selected = 1, PartlySelected = 2 };
    using enum State;

    bool all = false;
    std::map<int32_t, NestedSelection<1>> items;

    NestedSelection() = default;
    explicit NestedSelection(bool allSelected)
        : all(allSelected)
    {
    }

    void reset(bool allSelected)
    {
        all = allSelected;
        items.clear();
    }

    // The item's own flag: its entry's, else the default.
    bool isSelected(int32_t item) const
    {
        const auto it = items.find(item);
        return it == items.end() ? all : it->second.all;
    }
    // Whether some parts differ from the item's own flag.
    bool isPartlySelected(int32_t item) const
    {
        const auto it = items.find(item);
        return it != items.end() && it->second.hasExceptions();
    }
    bool isSubSelected(int32_t item, int32_t part) const
    {
        const auto it = items.find(item);
        return it == items.end() ? all : it->second.isSelected(part);
    }
    // Part -1 asks for the item as a whole.
    [[nodiscard]] State state(int32_t item, int32_t part) const
    {
        const auto it = items.find(item);
        if (it == items.end())
            return all ? Selected : NotSelected;
        if (part == -1)
            return it->second.hasExceptions() ? PartlySelected : (it->second.all ? Selected : NotSelected);
        return it->second.isSelected(part) ? Selected : NotSelected;
    }

    // Sets the item's flag for the item and all its parts.
    void setSelected(int32_t item, bool on)
    {
        if (on == all)
            items.erase(item);
        else
            items[item] = NestedSelection<1>(on);
    }
    void setSubSelected(int32_t item, int32_t part, bool on)
    {
        auto it = items.find(item);
        if (it == items.end())
            it = items.emplace(item, NestedSelection<1>(all)).first;
        it->second.setSelected(part, on);
        if (!it->second.hasExceptions() && it->second.all == all)
            items.erase(it);
    }
    bool isEmpty() const
    {
        if (all)
            return false;
        for (const auto& [item, parts] : items) {
            if (!parts.isEmpty())
                return false;
        }
        return true;
    }

    // The editor's names for the same operations. Each set... answers whether the map is
    // left without entries.
    bool itemFlag(int32_t item) const { return isSelected(item); }
    bool hasPartExceptions(int32_t item) const { return isPartlySelected(item); }
    bool getPart(int32_t item, int32_t part) const { return isSubSelected(item, part); }
    // 2 when some parts differ from the item's flag, else 1 for a set flag, else 0.
    int32_t itemState(int32_t item) const { return static_cast<int32_t>(state(item, -1)); }
    int32_t partState(int32_t item, int32_t part) const { return getPart(item, part) ? 1 : 0; }
    bool setItem(bool flag, int32_t item)
    {
        setSelected(item, flag);
        return items.empty();
    }
    bool setPart(bool flag, int32_t item, int32_t part)
    {
        if (flag == all && items.find(item) == items.end())
            return items.empty();
        setSubSelected(item, part, flag);
        return items.empty();
    }
    // Drops every entry; the default stays.
    void clear() { items.clear(); }

    // Items listed (ascending) are dropped; every later item moves down by the number of
    // listed items before it, so that the flags follow a removal from a list.
    void removeItems(const std::vector<int32_t>& sortedRemoved)
    {
        std::map<int32_t, NestedSelection<1>> moved;
        for (auto& [item, parts] : items) {
            const auto at = std::lower_bound(sortedRemoved.begin(), sortedRemoved.end(), item);
            if (at != sortedRemoved.end() && *at == item)
                continue;
            moved.emplace(item - static_cast<int32_t>(at - sortedRemoved.begin()), std::move(parts));
        }
        items = std::move(moved);
    }
    // Part `part` of the item became `count` + 1 parts, all with flag `flag`: later parts
    // move up by `count`, and the new ones take the flag.
    void insertParts(int32_t count, bool flag, int32_t item, int32_t part)
    {
        auto it = items.find(item);
        if (it == items.end()) {
            if (flag == all)
                return;
            it = items.emplace(item, NestedSelection<1>(all)).first;
        }
        NestedSelection<1>& parts = it->second;
        std::set<int32_t> shifted;
        for (int32_t k : parts.exceptions)
            shifted.insert(k > part ? k + count : k);
        parts.exceptions = std::move(shifted);
        for (int32_t k = part; k <= part + count; ++k)
            parts.setSelected(k, flag);
        if (!parts.hasExceptions() && parts.all == all)
            items.erase(it);
    }

    bool operator==(const NestedSelection& other) const = default;
};

} // namespace Tqn
