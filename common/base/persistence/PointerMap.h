#pragma once
// Numbers by address for the writer's pools: a store of a million objects asks for a million
// texts and arrays by their address, and a map with a heap node per entry spent more on the
// nodes than on the look-ups. Open addressing over one block: linear probing, no removal, and
// the null address marks an empty slot (the pools never look one up).

#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Ulv::detail {

template <class V> class PointerMap {
public:
    size_t size() const noexcept { return m_size; }

    // The value of key, or null.
    V* find(const void* key) noexcept
    {
        if (m_slots.empty())
            return nullptr;
        for (size_t i = indexOf(key);; i = (i + 1) & mask()) {
            Slot& s = m_slots[i];
            if (s.key == key)
                return &s.value;
            if (s.key == nullptr)
                return nullptr;
        }
    }

    // Adds key, which must not be in the map and must not be null.
    void insert(const void* key, V value)
    {
        if (2 * (m_size + 1) > m_slots.size())
            grow(m_size + 1);
        size_t i = indexOf(key);
        while (m_slots[i].key != nullptr)
            i = (i + 1) & mask();
        m_slots[i] = Slot { key, std::move(value) };
        ++m_size;
    }

    // Room for count entries without growing.
    void reserve(size_t count)
    {
        if (2 * count > m_slots.size())
            grow(count);
    }

    void clear() noexcept
    {
        m_slots = std::vector<Slot>();
        m_size = 0;
    }

private:
    struct Slot {
        const void* key = nullptr;
        V value {};
    };

    size_t mask() const noexcept { return m_slots.size() - 1; }
    size_t indexOf(const void* key) const noexcept
    {
        // A store asks for what it meets in the order the program made it, mostly at nearby
        // addresses: within a 64 KB block those land in nearby slots, so that the look-ups walk
        // the table instead of missing the cache at every one, and each block starts at a
        // place hashed from its number, so that keys at any stride (a page apart, a megabyte
        // apart) spread over the table.
        const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key));
        const uint64_t block = ((bits >> 16) * 0x9E3779B97F4A7C15ULL) >> 24;
        return static_cast<size_t>(((bits >> 4) + block) & mask());
    }

    void grow(size_t count)
    {
        const size_t capacity = std::bit_ceil(std::max<size_t>(16, 2 * count));
        std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(capacity));
        for (Slot& s : old) {
            if (s.key == nullptr)
                continue;
            size_t i = indexOf(s.key);
            while (m_slots[i].key != nullptr)
                i = (i + 1) & mask();
            m_slots[i] = std::move(s);
        }
    }

    std::vector<Slot> m_slots;
    size_t m_size = 0;
};

} // namespace Ulv::detail
