#pragma once

// The growable array with which persisted classes hold their lists. The
// element type decides the kind:
//   value array   - bool, int16_t, int32_t, float, double, or a wide text
//                   (char16_t* / const char16_t*, copied in and owned);
//   object array  - a persisted class T; the array holds heap copies and
//                   always owns them (copied with T::clone() where T has one);
//   pointer array - a pointer to a persisted class; the objects are deleted
//                   only while the ownership flag is set.
//
// The array declares, writes and reads itself either as the whole content of
// its holder (fixed field names "PArrayObjOwner", "PArrayCapIncPercent",
// "PArrayLst") or as one field F among the holder's others (F and, for
// pointer arrays, F + "PArrayObjOwner").
//
// A stored ownership flag is outside input. Holders that delete their
// elements themselves call disownElements() after reading, so that a file
// that set the flag can never cause a second delete.
//
// Storage is an owning block (Owned.h), the same allocation the reader uses, so a
// list read from a file is taken over without copying, and a holder that fails while
// reading never frees what the reader still owns.

#include "base/Exceptions.h"
#include "base/persistence/FieldTable.h"
#include "base/persistence/Owned.h"
#include "base/persistence/Persistable.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/text/Text.h"

#include <algorithm>
#include <climits>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

namespace Ulv {

// The ownership flag of a pointer array: the whole field name, or the suffix after F.
inline constexpr char PArrayOwnerSuffix[] = "PArrayObjOwner";

namespace detail {

template <class T>
concept HasClone = requires(const T& t)
{
    {
        t.clone()
        } -> std::convertible_to<T*>;
};

template <class T>
inline constexpr bool isWideText = std::is_same_v<T, char16_t*> || std::is_same_v<T, const char16_t*>;

template <class T>
inline constexpr bool isPArrayValue
    = std::is_same_v<T,
          bool> || std::is_same_v<T, int16_t> || std::is_same_v<T, int32_t> || std::is_same_v<T, float> || std::is_same_v<T, double> || isWideText<T>;

} // namespace detail

template <class T> class PArray : public MainPersistable {
public:
    static constexpr bool isPointerArray = std::is_pointer_v<T> && std::is_class_v<std::remove_pointer_t<T>>;
    static constexpr bool isObjectArray = std::is_class_v<T>;
    static constexpr bool isTextArray = detail::isWideText<T>;
    static constexpr bool isValueArray = !isPointerArray && !isObjectArray;

    // The persisted class of object and pointer arrays.
    using Class = std::remove_cv_t<std::conditional_t<isObjectArray, T, std::remove_pointer_t<T>>>;
    // What one slot of the storage holds.
    using Slot = std::conditional_t<isObjectArray, T*, T>;
    // How elements are passed in.
    using Arg = std::conditional_t<isObjectArray, const T&, std::conditional_t<isTextArray, const char16_t*, T>>;
    // Non-const access: the element (value, object, pointer slot); a text array
    // answers the text pointer itself, the text staying the array's.
    using Ref = std::conditional_t<isTextArray, T, T&>;
    using ConstRef = std::conditional_t<isObjectArray, const T&, T>;

    static constexpr int32_t kDefaultGrowth = 50;
    // A stored growth percentage is clamped into this range when read.
    static constexpr int32_t kMinGrowth = 10;
    static constexpr int32_t kMaxGrowth = 200;

    explicit PArray(int32_t initialCapacity = 0)
    {
        if constexpr (isValueArray && !detail::isPArrayValue<T>) {
            throw IllegalArgumentException("PArray<T>: Unsupported Type");
        }
        if (initialCapacity > 0) {
            m_block = Block(initialCapacity);
        }
    }

    PArray(const PArray& other)
        : MainPersistable(other)
        , m_growth(other.m_growth)
    {
        other.settle();
        // Filled in a block of its own first: a copy that throws takes the copies made so far
        // with it, and this array stays empty.
        Block copy(other.m_count);
        for (int32_t i = 0; i < other.m_count; ++i) {
            copy[i] = copyOf(other.m_block[i]);
        }
        m_block = std::move(copy);
        m_count = other.m_count;
    }

    PArray& operator=(const PArray& other)
    {
        if (this != &other) {
            PArray copy(other);
            clear();
            std::swap(m_block, copy.m_block);
            std::swap(m_count, copy.m_count);
            m_growth = copy.m_growth;
        }
        return *this;
    }

    // Fixed-name form.
    explicit PArray(PersistentReader& reader) { fields().read(reader, *this); }

    // Field-name form.
    PArray(PersistentReader& reader, const char* fieldName)
    {
        if (fieldName == nullptr || fieldName[0] == 0) {
            throw IllegalArgumentException("PArray<T>::PArray(PersistentReader,fldName)");
        }
        m_owner = reader.readBool(ownerFieldName(fieldName).c_str(), false);
        takeList(reader, fieldName);
    }

    // The block deletes the objects and texts it holds; a pointer array lets go of the
    // objects it does not own first.
    ~PArray() override
    {
        if constexpr (isPointerArray) {
            if (!m_owner) {
                forgetElements();
            }
        }
    }

    // ---- persistence, fixed-name form

    void definePersistentFields(PersistentWriter& writer) const override
    {
        requireRegistered(writer);
        fields().define(writer);
    }

    void writePersistentObject(PersistentWriter& writer) const override { fields().write(writer, *this); }

    // ---- persistence, field-name form (the growth percentage is not stored)

    void definePersistentFields(PersistentWriter& writer, const char* fieldName) const
    {
        if (fieldName == nullptr || fieldName[0] == 0) {
            throw IllegalArgumentException("PArray<T>::definePersistentFields(fldName)");
        }
        requireRegistered(writer);
        if constexpr (isPointerArray) {
            writer.addField<bool>(ownerFieldName(fieldName).c_str());
        }
        declareList(writer, fieldName);
    }

    void writePersistentObject(PersistentWriter& writer, const char* fieldName) const
    {
        if (fieldName == nullptr || fieldName[0] == 0) {
            throw IllegalArgumentException("PArray<T>::writePersistentObject(fldName)");
        }
        if constexpr (isPointerArray) {
            writer.writeBool(ownerFieldName(fieldName).c_str(), m_owner);
        }
        writeList(writer, fieldName);
    }

    // Object arrays drop the null slots a read left (null references, classes
    // the reader does not know).
    void postProcessRead(PersistentReader&) override { settle(); }

    // ---- list operations

    int32_t count() const
    {
        settle();
        return m_count;
    }
    int32_t capacity() const { return m_block.size(); }
    int32_t growthPercent() const { return m_growth; }
    bool ownsElements() const { return m_owner; }
    // After this the array never deletes the pointed-to objects.
    void disownElements() { m_owner = false; }

    virtual void clear()
    {
        settle();
        for (int32_t i = 0; i < m_count; ++i) {
            release(m_block[i]);
        }
        m_count = 0;
    }

    int32_t add(Arg element)
    {
        settle();
        insert(m_count, element);
        return m_count - 1;
    }

    virtual void set(int32_t index, Arg element)
    {
        settle();
        if (index < 0 || index >= m_count) {
            throw IndexOutOfBoundsException("PArray<T>::set");
        }
        if constexpr (isPointerArray) {
            // Storing the pointer already held must not delete it first.
            if (m_block[index] == element) {
                return;
            }
        }
        // Copy before releasing: passing the stored element itself stays safe.
        Stored slot = store(element);
        release(m_block[index]);
        m_block[index] = slot;
    }

    virtual void insert(int32_t index, Arg element)
    {
        settle();
        if (index < 0 || index > m_count) {
            throw IndexOutOfBoundsException("PArray<T>::insert");
        }
        if (m_count == m_block.size()) {
            grow();
        }
        // Copy first: a failing copy leaves the array as it was.
        Stored slot = store(element);
        Stored* cells = m_block.data();
        std::memmove(static_cast<void*>(cells + index + 1), static_cast<const void*>(cells + index),
            static_cast<size_t>(m_count - index) * sizeof(Stored));
        cells[index] = slot;
        ++m_count;
    }

    virtual void remove(int32_t index)
    {
        settle();
        if (index < 0 || index >= m_count) {
            throw IndexOutOfBoundsException("PArray<T>::remove");
        }
        release(m_block[index]);
        Stored* cells = m_block.data();
        std::memmove(static_cast<void*>(cells + index), static_cast<const void*>(cells + index + 1),
            static_cast<size_t>(m_count - index - 1) * sizeof(Stored));
        --m_count;
        cells[m_count] = Stored();
    }

    virtual void swap(int32_t first, int32_t second)
    {
        settle();
        if (first < 0 || first >= m_count) {
            throw IndexOutOfBoundsException("PArray<T>::swap 1");
        }
        if (second < 0 || second >= m_count) {
            throw IndexOutOfBoundsException("PArray<T>::swap 2");
        }
        std::swap(m_block[first], m_block[second]);
    }

    virtual Ref get(int32_t index) { return access(index, "PArray<T>::get"); }
    virtual ConstRef get(int32_t index) const { return access(index, "PArray<T>::get const"); }
    virtual Ref operator[](int32_t index) { return access(index, "PArray<T>::operator[]"); }
    virtual ConstRef operator[](int32_t index) const { return access(index, "PArray<T>::operator[] const"); }

private:
    static std::string ownerFieldName(const char* fieldName) { return std::string(fieldName) + PArrayOwnerSuffix; }

    // The fixed-name form: the ownership flag, the growth percentage, the list.
    static const FieldTable<PArray>& fields()
    {
        static const FieldTable<PArray> table
            = ownerEntry()
                  .value("PArrayCapIncPercent", &PArray::m_growth, kDefaultGrowth, &clampedGrowth)
                  .custom({ "PArrayLst" }, &declareFixedList, &readFixedList, &writeFixedList);
        return table;
    }
    // Only a pointer array stores the flag; every kind reads it, as it always did.
    static FieldTable<PArray> ownerEntry()
    {
        if constexpr (isPointerArray) {
            return FieldTable<PArray>().value(PArrayOwnerSuffix, &PArray::m_owner, false);
        }
        else {
            return FieldTable<PArray>().custom({ PArrayOwnerSuffix }, nullptr, &readOwnerFlag, nullptr);
        }
    }
    static void readOwnerFlag(PersistentReader& reader, PArray& a)
    {
        a.m_owner = reader.readBool(PArrayOwnerSuffix, false);
    }
    static int32_t clampedGrowth(int32_t percent) { return std::clamp(percent, kMinGrowth, kMaxGrowth); }
    static void declareFixedList(PersistentWriter& writer) { declareList(writer, "PArrayLst"); }
    static void readFixedList(PersistentReader& reader, PArray& a) { a.takeList(reader, "PArrayLst"); }
    static void writeFixedList(PersistentWriter& writer, const PArray& a) { a.writeList(writer, "PArrayLst"); }

    // What one slot of the block holds: basic values, texts, or pointers to Class (what the
    // reader stores for the list, so that a list read is taken over as it is).
    using Stored = std::conditional_t<isValueArray, std::conditional_t<isTextArray, char16_t*, T>, Class*>;
    // The block: capacity() cells, the first m_count in use and the rest zero. It owns the
    // texts and objects in its cells; a pointer array's block lets go of them before it
    // goes when the array does not own its elements.
    using Block = std::conditional_t<isValueArray, OwnedArray<Stored>, OwnedObjectArray<Class>>;

    void takeList(PersistentReader& reader, const char* name)
    {
        if constexpr (isValueArray && !detail::isPArrayValue<T>) {
            throw IllegalArgumentException("PArray<T>: Unsupported Type");
        }
        Block block;
        if constexpr (isValueArray) {
            block = reader.readOwnedArray<Stored>(name, nullptr);
        }
        else {
            block = reader.readOwnedObjects<Class>(name, nullptr);
        }
        if (block.data() == nullptr) {
            return;
        }
        m_count = block.size();
        m_block = std::move(block);
        if constexpr (isObjectArray) {
            // The slots are filled after the object bodies; drop the null ones
            // once the whole main object is read.
            m_compactPending = true;
            reader.callPostProcess();
        }
    }

    // Checked before anything is declared, so that nothing is on failure.
    static void requireRegistered(PersistentWriter& writer)
    {
        if constexpr (!isValueArray) {
            if (writer.typeDef().lookup(typeid(Class)) == nullptr) {
                throw OperationNotSupportedException("Cant write array of Persistable");
            }
        }
    }

    static void declareList(PersistentWriter& writer, const char* name)
    {
        if constexpr (isValueArray) {
            writer.addArrayField<Stored>(name);
        }
        else {
            writer.addPersistableArrayField<Class>(name);
        }
    }

    void writeList(PersistentWriter& writer, const char* name) const
    {
        settle();
        const Stored* storage = m_count > 0 ? m_block.data() : nullptr;
        writer.writeArrayField<Stored>(name, storage, m_count > 0 ? m_count : 0);
    }

    // Compacts a list read into the array: the cells only hold their objects once the
    // bodies are read, so the null ones go at the first use after that.
    void settle() const
    {
        if constexpr (isObjectArray) {
            if (m_compactPending) {
                m_compactPending = false;
                Stored* cells = m_block.data();
                int32_t kept = 0;
                for (int32_t i = 0; i < m_count; ++i) {
                    if (cells[i] != nullptr) {
                        cells[kept++] = cells[i];
                    }
                }
                for (int32_t i = kept; i < m_count; ++i) {
                    cells[i] = nullptr;
                }
                m_count = kept;
            }
        }
    }

    void grow()
    {
        const int32_t capacity = m_block.size();
        int64_t next = capacity + (static_cast<int64_t>(capacity) * m_growth) / 100;
        next = std::max<int64_t>(next, 8);
        next = std::max<int64_t>(next, static_cast<int64_t>(capacity) + 1);
        next = std::min<int64_t>(next, INT32_MAX);
        if (next <= capacity) {
            throw OutOfMemoryException("PArray<T>::insert: capacity exhausted");
        }
        Block block(static_cast<int32_t>(next));
        if (m_count > 0) {
            std::memcpy(static_cast<void*>(block.data()), static_cast<const void*>(m_block.data()),
                static_cast<size_t>(m_count) * sizeof(Stored));
        }
        // The elements moved: the old block goes without them.
        forgetElements();
        m_block = std::move(block);
    }

    // Empties the cells without releasing what they held.
    void forgetElements() noexcept
    {
        Stored* cells = m_block.data();
        for (int32_t i = 0; i < m_block.size(); ++i) {
            cells[i] = Stored();
        }
    }

    static Stored copyOf(const Stored& s)
    {
        if constexpr (isObjectArray) {
            return s == nullptr ? nullptr : copyObject(*s);
        }
        else if constexpr (isTextArray) {
            return wcsdup(s);
        }
        else {
            return s;
        }
    }

    static T* copyObject(const T& object)
    {
        if constexpr (detail::HasClone<T>) {
            return object.clone();
        }
        else {
            return new T(object);
        }
    }

    static Stored store(Arg element)
    {
        if constexpr (isObjectArray) {
            return copyObject(element);
        }
        else if constexpr (isTextArray) {
            return wcsdup(element);
        }
        else {
            return element;
        }
    }

    void release(Stored& s)
    {
        if constexpr (isObjectArray) {
            delete s;
        }
        else if constexpr (isPointerArray) {
            if (m_owner) {
                delete s;
            }
        }
        else if constexpr (isTextArray) {
            delete[] s;
        }
        s = Stored();
    }

    Ref access(int32_t index, const char* what) const
    {
        settle();
        if (index < 0 || index >= m_count) {
            throw IndexOutOfBoundsException(what);
        }
        if constexpr (isObjectArray) {
            if (m_block[index] == nullptr) {
                throw IllegalStateException(what);
            }
            return *m_block[index];
        }
        else {
            return m_block[index];
        }
    }

    bool m_owner = false;
    int32_t m_growth = kDefaultGrowth;
    Block m_block;
    // The cells in use; a list read loses its null cells at the first use (settle).
    mutable int32_t m_count = 0;
    mutable bool m_compactPending = false;
};

} // namespace Ulv
