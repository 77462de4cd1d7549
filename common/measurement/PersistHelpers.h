#pragma once

// Small helpers shared by the persisted classes of the measurement model.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/Exceptions.h"
#include "base/persistence/Owned.h"
#include "base/persistence/PersistTypes.h"
#include "base/persistence/PersistentWriter.h"

namespace TqnSD {

// The stored class name of the measurement: the parts it holds (layer, sketch and profile lists,
// the signature) link back to it under this name without knowing its class.
inline constexpr const char* kMeasurementTypeName = "dravik.tracelon8.MsrDataModel";

// Declares such a part's "Parent" link with the measurement's class, which only the type set
// knows; holder names the part in the error of a type set without it.
inline void defineModelParent(Ulv::PersistentWriter& w, const char* holder)
{
    const Ulv::PersistentBaseType* model = w.typeDef().findByName(kMeasurementTypeName);
    if (model == nullptr)
        throw Ulv::OperationNotSupportedException(std::string(holder) + ": no measurement class in the type set");
    w.addField("Parent", model->type());
}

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

// A block of owned objects that editing can grow: the block a reader fills (its elements
// claimed by the holder's postProcessRead hook) and the block editing builds live in the
// reader's allocation alike, so the holder writes no destructor and no copy clean-up. Empty
// slots are allowed (what a damaged stream named twice). A full block doubles, to at least
// FirstCapacity slots.
template <class T, int32_t FirstCapacity = 4> class OwnedSlots : public Ulv::OwnedObjectArray<T> {
    using Base = Ulv::OwnedObjectArray<T>;

public:
    OwnedSlots() = default;
    OwnedSlots(OwnedSlots&& other) noexcept
        : Base(std::move(other))
        , m_capacity(std::exchange(other.m_capacity, 0))
    {
    }
    OwnedSlots& operator=(OwnedSlots&& other) noexcept
    {
        if (this != &other) {
            Base::operator=(std::move(other));
            m_capacity = std::exchange(other.m_capacity, 0);
        }
        return *this;
    }
    // Takes the block a reader filled.
    OwnedSlots& operator=(Base&& read) noexcept
    {
        Base::operator=(std::move(read));
        m_capacity = this->size();
        return *this;
    }
    // The objects of other, each copied with copy (an empty slot stays empty), in a block of
    // the same capacity.
    template <class Copy> static OwnedSlots copyOf(const OwnedSlots& other, Copy copy)
    {
        OwnedSlots result;
        result.reserve(other.capacity());
        for (T* item : other)
            result.append(item != nullptr ? copy(*item) : nullptr);
        return result;
    }

    int32_t capacity() const noexcept { return m_capacity; }
    void reserve(int32_t wanted)
    {
        if (wanted <= m_capacity)
            return;
        T** block = static_cast<T**>(Ulv::allocArrayStorage(sizeof(T*) * static_cast<size_t>(wanted)));
        const int32_t count = this->size();
        if (count > 0)
            std::memcpy(static_cast<void*>(block), static_cast<const void*>(this->data()), sizeof(T*) * size_t(count));
        T** old = nullptr;
        int32_t oldCount = 0;
        // The objects moved to the new block; only the old block itself is freed.
        if (this->takeForRelease(old, oldCount))
            Ulv::freeArrayStorage(old);
        this->set(block, count);
        m_capacity = wanted;
    }
    // Takes ownership of item (null leaves an empty slot).
    void append(T* item) { insert(this->size(), item); }
    // index 0 to size(); takes ownership of item.
    void insert(int32_t index, T* item)
    {
        const int32_t count = this->size();
        if (count == m_capacity) {
            if (m_capacity >= std::numeric_limits<int32_t>::max() / 2)
                throw Ulv::IllegalStateException("OwnedSlots: full");
            reserve(std::max(FirstCapacity, m_capacity * 2));
        }
        T** cells = this->data();
        if (index < count)
            std::memmove(static_cast<void*>(cells + index + 1), static_cast<const void*>(cells + index),
                sizeof(T*) * size_t(count - index));
        cells[index] = item;
        this->set(cells, count + 1);
    }
    // Removes the slot at index; the caller owns what it held.
    [[nodiscard]] T* take(int32_t index)
    {
        T** cells = this->data();
        const int32_t count = this->size();
        T* item = cells[index];
        std::memmove(static_cast<void*>(cells + index), static_cast<const void*>(cells + index + 1),
            sizeof(T*) * size_t(count - index - 1));
        cells[count - 1] = nullptr;
        this->set(cells, count - 1);
        return item;
    }

private:
    int32_t m_capacity = 0;
};

} // namespace TqnSD
