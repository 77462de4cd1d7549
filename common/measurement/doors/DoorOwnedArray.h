#pragma once

// An owning array of persisted objects for the door records: read straight
// from the reader's element storage, written as an object-array field, every
// element deleted exactly once.

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "base/Exceptions.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "measurement/PersistHelpers.h"

namespace TqnSD {

// Marks which array took an element while a stream is read; copies start
// unmarked. Elements of a DoorOwnedArray that carry one as "doorClaim" are
// kept by the first array that settles and dropped by any other, also by an
// array of an object that nobody reads and that the reader deletes on its own.
class DoorClaim {
public:
    DoorClaim() = default;
    DoorClaim(const DoorClaim&) { }
    DoorClaim& operator=(const DoorClaim&) { return *this; }

    // True when owner may keep the element.
    bool take(const void* owner)
    {
        if (m_owner == nullptr)
            m_owner = owner;
        return m_owner == owner;
    }

private:
    const void* m_owner = nullptr;
};

template <class T> class DoorOwnedArray {
public:
    DoorOwnedArray() = default;
    DoorOwnedArray(const DoorOwnedArray& other)
    {
        reserve(other.m_count);
        try {
            for (int32_t i = 0; i < other.m_count; ++i)
                append(copyOf(*other.m_data[i]));
        }
        catch (...) {
            clear();
            throw;
        }
    }
    DoorOwnedArray& operator=(const DoorOwnedArray&) = delete;
    ~DoorOwnedArray()
    {
        clear();
        Ulv::freeArrayStorage(m_data);
    }

    // ---- reading: take the storage in the reading constructor, settle it in
    // postProcessRead (the elements are filled after the object bodies).
    void takeFrom(Ulv::PersistentReader& reader, const char* name)
    {
        m_data = reader.readArrayField<T*>(name, nullptr);
        const int32_t length = reader.readArrayLength(name, 0);
        m_count = m_data != nullptr && length > 0 ? length : 0;
        m_capacity = m_count;
    }
    // Before settling: whether some element is missing, as an element of a
    // class this program does not know is.
    bool hasEmptySlots() const
    {
        for (int32_t i = 0; i < m_count; ++i) {
            if (m_data[i] == nullptr)
                return true;
        }
        return false;
    }
    // Drops null entries and, from a damaged file, repeated ones, so that every
    // element has exactly one owner.
    void settleAfterRead()
    {
        dropRepeatedPointers(m_data, m_count);
        int32_t kept = 0;
        for (int32_t i = 0; i < m_count; ++i) {
            T* e = m_data[i];
            if constexpr (requires { e->doorClaim.take(this); }) {
                if (e != nullptr && !e->doorClaim.take(this))
                    e = nullptr;
            }
            if (e != nullptr)
                m_data[kept++] = e;
        }
        for (int32_t i = kept; i < m_count; ++i)
            m_data[i] = nullptr;
        m_count = kept;
    }

    // ---- writing
    static void declare(Ulv::PersistentWriter& writer, const char* name) { writer.addPersistableArrayField<T>(name); }
    void write(Ulv::PersistentWriter& writer, const char* name) const
    {
        writer.writeArrayField<T*>(name, m_count > 0 ? m_data : nullptr, m_count);
    }

    // ---- list
    int32_t count() const { return m_count; }
    T* at(int32_t index) const
    {
        if (index < 0 || index >= m_count)
            throw Ulv::IndexOutOfBoundsException("DoorOwnedArray::at");
        return m_data[index];
    }
    // Takes ownership (also when it throws).
    void append(T* element)
    {
        if (m_count == m_capacity) {
            try {
                reserve(m_capacity < 8 ? 8 : (m_capacity > INT32_MAX / 2 ? INT32_MAX : m_capacity * 2));
            }
            catch (...) {
                delete element;
                throw;
            }
        }
        m_data[m_count++] = element;
    }
    // Hands the element to the caller.
    T* takeAt(int32_t index)
    {
        T* element = at(index);
        std::memmove(static_cast<void*>(m_data + index), static_cast<const void*>(m_data + index + 1),
            static_cast<size_t>(m_count - index - 1) * sizeof(T*));
        m_data[--m_count] = nullptr;
        return element;
    }
    void clear()
    {
        for (int32_t i = 0; i < m_count; ++i) {
            delete m_data[i];
            m_data[i] = nullptr;
        }
        m_count = 0;
    }

private:
    static T* copyOf(const T& element)
    {
        if constexpr (requires { element.clone(); })
            return element.clone();
        else
            return new T(element);
    }

    void reserve(int32_t capacity)
    {
        if (capacity <= m_capacity)
            return;
        if (m_count == INT32_MAX)
            throw Ulv::OutOfMemoryException("DoorOwnedArray: full");
        auto** block = static_cast<T**>(Ulv::allocArrayStorage(static_cast<size_t>(capacity) * sizeof(T*)));
        if (m_count > 0)
            std::memcpy(
                static_cast<void*>(block), static_cast<const void*>(m_data), static_cast<size_t>(m_count) * sizeof(T*));
        Ulv::freeArrayStorage(m_data);
        m_data = block;
        m_capacity = capacity;
    }

    T** m_data = nullptr;
    int32_t m_count = 0;
    int32_t m_capacity = 0;
};

} // namespace TqnSD
