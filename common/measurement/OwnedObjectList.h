#pragma once
// A growable list of objects that the list owns and that the persistence format stores as an
// array of objects (null slots allowed).
//
// A read fills the list with the block the reader hands out, through Ulv::OwnedObjectArray: the
// reader owns the block and its objects until it passes ownership on, so a failed read frees
// nothing twice. While the read still owns them, the holder's postProcessRead hook may empty
// slots that repeat an object (dropRepeats, dropSlot) and move the rest together (compact): these
// neither free nor allocate. The block stays the list's storage until the program first adds,
// replaces or removes an element; that moves the objects into storage of the list's own, so
// never change a list that way while a read still owns it (the hooks only check, drop and claim).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/persistence/Owned.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"

namespace TqnSD {

template <class T> class OwnedObjectList {
public:
    OwnedObjectList() = default;
    OwnedObjectList(OwnedObjectList&& other) noexcept
        : m_block(std::move(other.m_block))
        , m_blockCount(std::exchange(other.m_blockCount, 0))
        , m_items(std::exchange(other.m_items, {}))
    {
    }
    OwnedObjectList& operator=(OwnedObjectList&& other) noexcept
    {
        if (this != &other) {
            deleteItems();
            m_block = std::move(other.m_block);
            m_blockCount = std::exchange(other.m_blockCount, 0);
            m_items = std::exchange(other.m_items, {});
        }
        return *this;
    }
    OwnedObjectList(const OwnedObjectList&) = delete;
    OwnedObjectList& operator=(const OwnedObjectList&) = delete;
    ~OwnedObjectList() { deleteItems(); }

    int32_t size() const noexcept { return inBlock() ? m_blockCount : static_cast<int32_t>(m_items.size()); }
    bool empty() const noexcept { return size() == 0; }
    // The object in slot index (null for an empty slot); index must lie inside the list.
    T* operator[](int32_t index) const noexcept
    {
        return inBlock() ? m_block[index] : m_items[static_cast<size_t>(index)];
    }

    // ---- persistence

    // In the reading constructor: the block of the optional array field name (none when absent).
    void read(Ulv::PersistentReader& reader, const char* name)
    {
        m_block = reader.readOwnedObjects<T>(name, nullptr);
        m_blockCount = m_block.size();
    }
    // The list as the field name: null when empty.
    void write(Ulv::PersistentWriter& writer, const char* name) const
    {
        const int32_t n = size();
        writer.writeArrayField<T*>(name, n > 0 ? data() : nullptr, n);
    }
    // The list as the field name, an empty block read from a stream written again as an empty
    // array (not as null).
    void writeAsHeld(Ulv::PersistentWriter& writer, const char* name) const
    {
        writer.writeArrayField<T*>(name, data(), size());
    }

    // ---- inside the holder's postProcessRead hook (also fine later)

    // Empties the slot without deleting its object (another slot or holder owns it).
    void dropSlot(int32_t index) noexcept { slotData()[index] = nullptr; }
    // Empties every slot that repeats an object of an earlier slot; true when any did.
    bool dropRepeats()
    {
        T** s = slotData();
        const int32_t n = size();
        if (n < 2)
            return false;
        std::unordered_set<const T*> seen;
        seen.reserve(static_cast<size_t>(n));
        bool dropped = false;
        for (int32_t i = 0; i < n; ++i) {
            if (s[i] != nullptr && !seen.insert(s[i]).second) {
                s[i] = nullptr;
                dropped = true;
            }
        }
        return dropped;
    }
    // Moves the objects together, in order, so that no slot is empty.
    void compact() noexcept
    {
        T** s = slotData();
        const int32_t n = size();
        int32_t kept = 0;
        for (int32_t i = 0; i < n; ++i) {
            if (s[i] != nullptr)
                s[kept++] = s[i];
        }
        for (int32_t i = kept; i < n; ++i)
            s[i] = nullptr;
        if (inBlock())
            m_blockCount = kept;
        else
            m_items.resize(static_cast<size_t>(kept));
    }
    // Claims every object for the holder (PersistentReader::claimOwned; owner names it).
    void claimAll(Ulv::PersistentReader& reader, const char* owner) const
    {
        for (int32_t i = 0; i < size(); ++i)
            reader.claimOwned((*this)[i], owner);
    }

    // ---- changes by the program (never while a read still owns the list)

    void append(std::unique_ptr<T> object)
    {
        ownStorage();
        m_items.push_back(object.get());
        (void)object.release();
    }
    // Replaces the object in slot index (deleting the old one).
    void set(int32_t index, std::unique_ptr<T> object)
    {
        ownStorage();
        T*& slot = m_items[static_cast<size_t>(index)];
        delete std::exchange(slot, object.release());
    }
    // Deletes the object in slot index and closes the gap.
    void removeAt(int32_t index)
    {
        ownStorage();
        const auto at = m_items.begin() + index;
        T* object = *at;
        m_items.erase(at);
        delete object;
    }
    // Hands every object over to the caller; the list is empty after.
    std::vector<std::unique_ptr<T>> takeAll()
    {
        ownStorage();
        std::vector<std::unique_ptr<T>> out;
        out.reserve(m_items.size());
        for (T*& object : m_items)
            out.emplace_back(std::exchange(object, nullptr));
        m_items.clear();
        return out;
    }
    void clear()
    {
        ownStorage();
        deleteItems();
    }

private:
    bool inBlock() const noexcept { return m_block.data() != nullptr; }
    T* const* data() const noexcept
    {
        if (inBlock())
            return m_block.data();
        return m_items.empty() ? nullptr : m_items.data();
    }
    T** slotData() noexcept { return inBlock() ? m_block.data() : m_items.data(); }

    // The objects of the read block become the vector's; the block, left with empty slots,
    // frees only its storage.
    void ownStorage()
    {
        if (!inBlock())
            return;
        std::vector<T*> items(m_block.begin(), m_block.begin() + m_blockCount);
        for (T*& slot : m_block)
            slot = nullptr;
        m_block.clear();
        m_blockCount = 0;
        m_items = std::move(items);
    }
    void deleteItems() noexcept
    {
        for (T* object : m_items)
            delete object;
        m_items.clear();
    }

    // What a read handed out, until the first change; then empty.
    Ulv::OwnedObjectArray<T> m_block;
    // Slots of the block in use (compaction shortens the list, not the block).
    int32_t m_blockCount = 0;
    // Owned.
    std::vector<T*> m_items;
};

} // namespace TqnSD
