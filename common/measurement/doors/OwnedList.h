#pragma once

// An ordered list of owned objects that a persistence reader may fill. What a
// read hands out stays in the reader's block (owned through its handle) until
// the program first changes the list, so the read hooks, which must not
// allocate, only reorder and drop entries in place. The writer takes the
// element pointers as one block that must live until the write ends: data()
// gives it for either form.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "base/persistence/Owned.h"

namespace TqnSD {

template <class T> class OwnedList {
public:
    OwnedList() = default;
    // A deep copy (null entries stay null).
    OwnedList(const OwnedList& other)
    {
        m_items.reserve(static_cast<size_t>(other.size()));
        for (int32_t i = 0; i < other.size(); ++i) {
            const T* element = other.at(i);
            m_items.emplace_back(element != nullptr ? copyOf(*element) : nullptr);
        }
        syncView();
    }
    OwnedList& operator=(const OwnedList&) = delete;

    // ---- reading: in a reading constructor
    void takeBlock(Ulv::OwnedObjectArray<T>&& block)
    {
        m_items.clear();
        m_view.clear();
        m_block = std::move(block);
        m_blockCount = std::max(0, m_block.size());
        m_fromBlock = true;
    }
    // In a read hook: the entries as read, to be reordered in place, then cut
    // to the first count with keepFirst (the entries beyond it are not this
    // list's: they are forgotten, not deleted).
    T** blockData() const { return m_fromBlock ? m_block.data() : nullptr; }
    int32_t blockCount() const { return m_fromBlock ? m_blockCount : 0; }
    void keepFirst(int32_t count)
    {
        if (!m_fromBlock)
            return;
        const int32_t kept = std::clamp(count, 0, m_blockCount);
        for (int32_t i = kept; i < m_blockCount; ++i)
            m_block[i] = nullptr;
        m_blockCount = kept;
    }

    // ---- list
    int32_t size() const { return m_fromBlock ? m_blockCount : static_cast<int32_t>(m_items.size()); }
    // Unchecked.
    T* at(int32_t index) const { return m_fromBlock ? m_block[index] : m_items[static_cast<size_t>(index)].get(); }
    // The element pointers as one block, for the writer; null when empty.
    T* const* data() const
    {
        if (size() == 0)
            return nullptr;
        return m_fromBlock ? m_block.data() : m_view.data();
    }

    void append(std::unique_ptr<T> element)
    {
        own();
        m_items.push_back(std::move(element));
        syncView();
    }
    // Replaces the element at index (deleting the old one).
    void replace(int32_t index, std::unique_ptr<T> element)
    {
        own();
        m_items[static_cast<size_t>(index)] = std::move(element);
        syncView();
    }
    std::unique_ptr<T> take(int32_t index)
    {
        own();
        std::unique_ptr<T> element = std::move(m_items[static_cast<size_t>(index)]);
        m_items.erase(m_items.begin() + index);
        syncView();
        return element;
    }
    // Cuts to count elements (deleting the rest) or pads with null entries.
    void resize(int32_t count)
    {
        own();
        m_items.resize(static_cast<size_t>(std::max(0, count)));
        syncView();
    }
    void reserve(int32_t count)
    {
        own();
        m_items.reserve(static_cast<size_t>(std::max(0, count)));
        m_view.reserve(static_cast<size_t>(std::max(0, count)));
    }
    void clear() { resize(0); }

private:
    static T* copyOf(const T& element)
    {
        if constexpr (requires { element.clone(); })
            return element.clone();
        else
            return new T(element);
    }
    // Moves what a read left in the block into the list; never called in a read hook.
    void own()
    {
        if (!m_fromBlock)
            return;
        std::vector<std::unique_ptr<T>> items;
        items.reserve(static_cast<size_t>(m_blockCount));
        for (int32_t i = 0; i < m_blockCount; ++i) {
            items.emplace_back(m_block[i]);
            m_block[i] = nullptr;
        }
        m_items = std::move(items);
        m_block = Ulv::OwnedObjectArray<T>();
        m_blockCount = 0;
        m_fromBlock = false;
        syncView();
    }
    void syncView()
    {
        m_view.clear();
        for (const auto& element : m_items)
            m_view.push_back(element.get());
    }

    bool m_fromBlock = false;
    Ulv::OwnedObjectArray<T> m_block;
    int32_t m_blockCount = 0;
    std::vector<std::unique_ptr<T>> m_items;
    std::vector<T*> m_view;
};

} // namespace TqnSD
