#pragma once

// An owning array of persisted objects for the door records, stored as an
// object-array field: read through the reader's block, settled in the read
// hook, every element owned exactly once.

#include <cstdint>
#include <memory>

#include "base/Exceptions.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "measurement/PersistHelpers.h"
#include "measurement/doors/OwnedList.h"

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
    DoorOwnedArray(const DoorOwnedArray&) = default;
    DoorOwnedArray& operator=(const DoorOwnedArray&) = delete;

    // ---- reading: take the block in the reading constructor, settle it in
    // postProcessRead (the elements are filled after the object bodies).
    void takeFrom(Ulv::PersistentReader& reader, const char* name)
    {
        m_list.takeBlock(reader.readOwnedObjects<T>(name, nullptr));
    }
    // Before settling: whether some element is missing, as an element of a
    // class this program does not know is.
    bool hasEmptySlots() const
    {
        for (int32_t i = 0; i < m_list.size(); ++i) {
            if (m_list.at(i) == nullptr)
                return true;
        }
        return false;
    }
    // Drops null entries and, from a damaged file, repeated ones, so that every
    // element has exactly one owner. Allocates nothing.
    void settleAfterRead()
    {
        T** data = m_list.blockData();
        const int32_t count = m_list.blockCount();
        dropRepeatedPointers(data, count);
        int32_t kept = 0;
        for (int32_t i = 0; i < count; ++i) {
            T* e = data[i];
            if constexpr (requires { e->doorClaim.take(this); }) {
                if (e != nullptr && !e->doorClaim.take(this))
                    e = nullptr;
            }
            data[i] = nullptr;
            if (e != nullptr)
                data[kept++] = e;
        }
        m_list.keepFirst(kept);
    }

    // ---- writing
    static void declare(Ulv::PersistentWriter& writer, const char* name) { writer.addPersistableArrayField<T>(name); }
    void write(Ulv::PersistentWriter& writer, const char* name) const
    {
        writer.writeArrayField<T*>(name, m_list.data(), count());
    }

    // ---- list
    int32_t count() const { return m_list.size(); }
    T* at(int32_t index) const
    {
        checkIndex(index);
        return m_list.at(index);
    }
    // Takes ownership (also when it throws).
    void append(T* element)
    {
        std::unique_ptr<T> owned(element);
        if (count() == INT32_MAX)
            throw Ulv::OutOfMemoryException("DoorOwnedArray: full");
        m_list.append(std::move(owned));
    }
    // Hands the element to the caller.
    T* takeAt(int32_t index)
    {
        checkIndex(index);
        return m_list.take(index).release();
    }
    void clear() { m_list.clear(); }

private:
    void checkIndex(int32_t index) const
    {
        if (index < 0 || index >= count())
            throw Ulv::IndexOutOfBoundsException("DoorOwnedArray::at");
    }

    OwnedList<T> m_list;
};

} // namespace TqnSD
