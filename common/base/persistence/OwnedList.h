#pragma once
// A growable list of objects the list owns, which the persistence format stores as an array of
// objects (empty slots allowed: what a damaged stream names twice or a class this program does
// not know).
//
// The list lives in one block of element pointers, the kind a reader hands out: a read fills the
// list with the reader's block itself (read, or assigning readOwnedObjects), and until the read
// passes ownership on (its last stage, see PersistentReader.h) the reader owns the block and its
// objects, so a failed read frees nothing twice. While the read still owns them, the holder's
// postProcessRead hook may check, empty slots (dropSlot, dropRepeats, settleClaims), move the
// rest together (compact) and claim the objects (claimAll): these neither free nor allocate.
// Never add, replace or remove an element while a read still owns the list. Once the read has
// passed ownership, the block is the list's like one it grew itself.
//
// data() is the block as the writer takes it. A full list grows to twice its capacity, to at
// least FirstCapacity slots; a holder with a growth rule of its own reserves before it adds.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/Exceptions.h"
#include "base/persistence/Owned.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"

namespace Ulv {

// The claim rule for objects that damaged streams can put in the lists of two holders, one of
// which the reader may delete on its own (an object nobody reads): an element class that holds a
// ListClaim as the member listClaim is kept by the first list that settles it (settleClaims) and
// dropped by every other. Copies start unclaimed.
class ListClaim {
public:
    ListClaim() = default;
    ListClaim(const ListClaim&) noexcept { }
    ListClaim& operator=(const ListClaim&) noexcept { return *this; }

    // True when owner may keep the element.
    bool take(const void* owner) noexcept
    {
        if (m_owner == nullptr)
            m_owner = owner;
        return m_owner == owner;
    }

private:
    const void* m_owner = nullptr;
};

template <class T, int32_t FirstCapacity = 4> class OwnedList : private OwnedObjectArray<T> {
    static_assert(FirstCapacity > 0, "a list grows by at least one slot");
    using Base = OwnedObjectArray<T>;

public:
    OwnedList() = default;
    // Takes the block a reader filled (capacity: its length).
    OwnedList(Base&& read) noexcept
        : Base(std::move(read))
        , m_capacity(this->size())
        , m_asRead(true)
    {
    }
    OwnedList& operator=(Base&& read) noexcept
    {
        Base::operator=(std::move(read));
        m_capacity = this->size();
        m_asRead = true;
        return *this;
    }
    OwnedList(OwnedList&& other) noexcept
        : Base(std::move(other))
        , m_capacity(std::exchange(other.m_capacity, 0))
        , m_asRead(std::exchange(other.m_asRead, false))
    {
    }
    OwnedList& operator=(OwnedList&& other) noexcept
    {
        if (this != &other) {
            Base::operator=(std::move(other));
            m_capacity = std::exchange(other.m_capacity, 0);
            m_asRead = std::exchange(other.m_asRead, false);
        }
        return *this;
    }
    // A deep copy (clone() where the class has one, else its copy constructor) of the same
    // capacity; an empty slot stays empty.
    OwnedList(const OwnedList& other)
        : Base()
    {
        reserve(other.m_capacity);
        for (T* item : other)
            append(item != nullptr ? std::unique_ptr<T>(copyOf(*item)) : nullptr);
    }
    OwnedList& operator=(const OwnedList&) = delete;
    ~OwnedList() = default;

    using Base::begin;
    using Base::data;
    using Base::empty;
    using Base::end;
    using Base::size;
    // The slot at index (null when empty); index must lie inside the list.
    using Base::operator[];
    int32_t capacity() const noexcept { return m_capacity; }
    // Whether some slot is empty.
    bool hasEmptySlots() const noexcept
    {
        return std::any_of(begin(), end(), [](const T* item) { return item == nullptr; });
    }

    // ---- persistence

    // In the reading constructor: the block of the optional array field name (none when absent).
    void read(PersistentReader& reader, const char* name) { *this = reader.readOwnedObjects<T>(name, nullptr); }
    static void declare(PersistentWriter& writer, const char* name) { writer.addPersistableArrayField<T>(name); }
    // The list as the field name: null when empty.
    void write(PersistentWriter& writer, const char* name) const
    {
        writer.writeArrayField<T*>(name, size() > 0 ? data() : nullptr, size());
    }
    // The same, but a list still as read keeps its form: an empty array read from a stream is
    // written again as an empty array (not as null).
    void writeAsHeld(PersistentWriter& writer, const char* name) const
    {
        writer.writeArrayField<T*>(name, size() > 0 || m_asRead ? data() : nullptr, size());
    }

    // ---- inside the holder's postProcessRead hook (also fine later)

    // Empties the slot without deleting its object (another slot or holder owns it).
    void dropSlot(int32_t index) noexcept { (*this)[index] = nullptr; }
    // Empties every slot that repeats an object of an earlier slot; true when any did.
    // The same in a postProcessRead hook, answered by the reader when it knows the stored
    // block names every object once.
    bool dropRepeats(const PersistentReader& reader)
    {
        if (reader.storedWithoutRepeats(this->data()))
            return false;
        return dropRepeats();
    }
    bool dropRepeats()
    {
        const int32_t n = size();
        if (n < 2)
            return false;
        // Long point lists are read often and almost never repeat: a sorted copy answers
        // whether anything repeats faster than a hash set of every element.
        std::vector<const T*> sorted;
        sorted.reserve(static_cast<size_t>(n));
        for (const T* item : *this) {
            if (item != nullptr)
                sorted.push_back(item);
        }
        std::sort(sorted.begin(), sorted.end(), std::less<const T*>());
        if (std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end())
            return false;
        std::unordered_set<const T*> seen;
        seen.reserve(static_cast<size_t>(n));
        bool dropped = false;
        for (T*& item : *this) {
            if (item != nullptr && !seen.insert(item).second) {
                item = nullptr;
                dropped = true;
            }
        }
        return dropped;
    }
    // Moves the objects together, in order, so that no slot is empty (the capacity stays).
    void compact() noexcept
    {
        T** cells = data();
        const int32_t n = size();
        int32_t kept = 0;
        for (int32_t i = 0; i < n; ++i) {
            if (cells[i] != nullptr)
                cells[kept++] = cells[i];
        }
        for (int32_t i = kept; i < n; ++i)
            cells[i] = nullptr;
        if (kept != n)
            setBlock(cells, kept);
    }
    // Drops repeats and, for an element class with a ListClaim, the elements another list
    // settled first, then compacts.
    void settleClaims()
    {
        dropRepeats();
        if constexpr (requires(T * e) { e->listClaim.take(nullptr); }) {
            for (T*& item : *this) {
                if (item != nullptr && !item->listClaim.take(this))
                    item = nullptr;
            }
        }
        compact();
    }
    // Claims every object for the holder (PersistentReader::claimOwned; owner names it).
    void claimAll(PersistentReader& reader, const char* owner) const
    {
        for (const T* item : *this)
            if (item != nullptr)
                reader.claimListed(this->data(), item, item, owner);
    }

    // ---- changes by the program (never while a read still owns the list)

    // Makes room for wanted slots in all.
    void reserve(int32_t wanted)
    {
        if (wanted <= m_capacity)
            return;
        T** block = static_cast<T**>(allocArrayStorage(sizeof(T*) * static_cast<size_t>(wanted)));
        const int32_t count = size();
        if (count > 0)
            std::memcpy(static_cast<void*>(block), static_cast<const void*>(data()), sizeof(T*) * size_t(count));
        T** old = nullptr;
        int32_t oldCount = 0;
        bool small = false; // blocks of objects are never small blocks
        // The objects moved to the new block; only the old block itself is freed.
        if (this->takeForRelease(old, oldCount, small))
            freeArrayStorage(old);
        setBlock(block, count);
        m_capacity = wanted;
    }
    // Takes item (null leaves an empty slot).
    void append(std::unique_ptr<T> item) { insert(size(), std::move(item)); }
    // index 0 to size(); takes item.
    void insert(int32_t index, std::unique_ptr<T> item)
    {
        const int32_t count = size();
        if (count == m_capacity) {
            if (m_capacity >= std::numeric_limits<int32_t>::max() / 2)
                throw IllegalStateException("OwnedList: full");
            reserve(std::max(FirstCapacity, m_capacity * 2));
        }
        T** cells = data();
        if (index < count)
            std::memmove(static_cast<void*>(cells + index + 1), static_cast<const void*>(cells + index),
                sizeof(T*) * size_t(count - index));
        cells[index] = item.release();
        setBlock(cells, count + 1);
        m_asRead = false;
    }
    // Removes the slot at index and hands its object to the caller.
    [[nodiscard]] std::unique_ptr<T> take(int32_t index)
    {
        T** cells = data();
        const int32_t count = size();
        std::unique_ptr<T> item(cells[index]);
        std::memmove(static_cast<void*>(cells + index), static_cast<const void*>(cells + index + 1),
            sizeof(T*) * size_t(count - index - 1));
        cells[count - 1] = nullptr;
        setBlock(cells, count - 1);
        m_asRead = false;
        return item;
    }
    // Deletes the object in slot index and closes the gap.
    void removeAt(int32_t index) { take(index).reset(); }
    // Replaces the object in slot index (deleting the old one).
    void replace(int32_t index, std::unique_ptr<T> item) noexcept
    {
        delete std::exchange((*this)[index], item.release());
        m_asRead = false;
    }
    // Cuts to count slots (deleting what the rest held) or pads with empty slots.
    void resize(int32_t count)
    {
        count = std::max(0, count);
        if (count > m_capacity)
            reserve(count);
        while (size() > count)
            removeAt(size() - 1);
        if (size() < count) {
            T** cells = data();
            for (int32_t i = size(); i < count; ++i)
                cells[i] = nullptr;
            setBlock(cells, count);
        }
        m_asRead = false;
    }
    // Deletes every object; the capacity stays.
    void clear() noexcept
    {
        T** cells = data();
        for (int32_t i = size(); i > 0; --i)
            delete std::exchange(cells[i - 1], nullptr);
        if (cells != nullptr)
            setBlock(cells, 0);
        m_asRead = false;
    }
    // Hands every object over to the caller, in order (empty slots as null); the list is empty
    // after.
    std::vector<std::unique_ptr<T>> takeAll()
    {
        std::vector<std::unique_ptr<T>> out;
        out.reserve(static_cast<size_t>(size()));
        for (T*& item : *this)
            out.emplace_back(std::exchange(item, nullptr));
        if (data() != nullptr)
            setBlock(data(), 0);
        m_asRead = false;
        return out;
    }

private:
    void setBlock(T** cells, int32_t count) noexcept { Base::set(cells, count); }
    static T* copyOf(const T& item)
    {
        if constexpr (requires { item.clone(); })
            return item.clone();
        else
            return new T(item);
    }

    int32_t m_capacity = 0;
    // Filled by a read and not changed since.
    bool m_asRead = false;
};

} // namespace Ulv
