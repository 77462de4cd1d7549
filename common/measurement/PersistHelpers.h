#pragma once

// Small helpers shared by the persisted classes of the measurement model.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <unordered_set>
#include <vector>

#include "base/Exceptions.h"

namespace TqnSD {

// Appends to an owned pointer array that doubles when full.
template <class T> void appendOwned(T**& items, int32_t& count, int32_t& capacity, T* item)
{
    if (count == capacity) {
        if (capacity >= std::numeric_limits<int32_t>::max() / 2)
            throw Ulv::IllegalStateException("appendOwned: full");
        const int32_t grown = std::max(4, capacity * 2);
        auto** block = new T*[static_cast<size_t>(grown)]();
        if (count > 0)
            std::memcpy(block, items, sizeof(T*) * static_cast<size_t>(count));
        delete[] items;
        items = block;
        capacity = grown;
    }
    items[count++] = item;
}

// A damaged stream can name one object twice in an owning array; the reader
// then hands out the same pointer for both entries. Later repeats become null so
// that every object has exactly one owner (null entries count as damaged data).
template <class T> void dropRepeatedPointers(T** entries, int32_t count)
{
    if (entries == nullptr || count < 2)
        return;
    std::vector<T*> seen;
    seen.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        if (entries[i] != nullptr)
            seen.push_back(entries[i]);
    }
    std::sort(seen.begin(), seen.end());
    if (std::adjacent_find(seen.begin(), seen.end()) == seen.end())
        return;
    std::unordered_set<T*> kept;
    kept.reserve(seen.size());
    for (int32_t i = 0; i < count; ++i) {
        if (entries[i] != nullptr && !kept.insert(entries[i]).second)
            entries[i] = nullptr;
    }
}

} // namespace TqnSD

#include <new>
#include <utility>

namespace TqnSD {

// A member whose destruction is armed only once the owner's reading
// constructor has read everything. The reader releases what it handed out
// when a read fails, so a member that took reader storage must not free it
// again while the constructor unwinds.
template <class A> class ReadGuarded {
public:
    ReadGuarded() = default;
    ReadGuarded(const ReadGuarded&) = delete;
    ReadGuarded& operator=(const ReadGuarded&) = delete;
    ~ReadGuarded()
    {
        if (m_live && m_armed)
            get().~A();
    }

    // Builds the value; armed at once unless it came from a reader.
    template <class... Args> void emplace(bool armed, Args&&... args)
    {
        new (static_cast<void*>(m_buf)) A(std::forward<Args>(args)...);
        m_live = true;
        m_armed = armed;
    }
    void arm() { m_armed = true; }

    A& get() { return *std::launder(reinterpret_cast<A*>(m_buf)); }
    const A& get() const { return *std::launder(reinterpret_cast<const A*>(m_buf)); }
    A* operator->() { return &get(); }
    const A* operator->() const { return &get(); }
    A& operator*() { return get(); }
    const A& operator*() const { return get(); }

private:
    alignas(A) unsigned char m_buf[sizeof(A)];
    bool m_live = false;
    bool m_armed = false;
};

} // namespace TqnSD
