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
// Storage is a block from Ulv::allocArrayStorage, the same allocation the
// reader uses, so a list read from a file is taken over without copying.

#include "base/Exceptions.h"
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
            m_data = allocate(initialCapacity);
            m_capacity = initialCapacity;
        }
    }

    PArray(const PArray& other)
        : MainPersistable(other)
        , m_growth(other.m_growth)
    {
        other.settle();
        m_data = allocate(other.m_count);
        m_capacity = other.m_count;
        try {
            for (; m_count < other.m_count; ++m_count) {
                m_data[m_count] = copyOf(other.m_data[m_count]);
            }
        }
        catch (...) {
            clear();
            freeArrayStorage(m_data);
            throw;
        }
    }

    PArray& operator=(const PArray& other)
    {
        if (this != &other) {
            PArray copy(other);
            clear();
            std::swap(m_data, copy.m_data);
            std::swap(m_count, copy.m_count);
            std::swap(m_capacity, copy.m_capacity);
            m_growth = copy.m_growth;
        }
        return *this;
    }

    // Fixed-name form.
    explicit PArray(PersistentReader& reader)
    {
        m_owner = reader.readBool(PArrayOwnerSuffix, false);
        m_growth = std::clamp(reader.readInt("PArrayCapIncPercent", kDefaultGrowth), kMinGrowth, kMaxGrowth);
        takeList(reader, "PArrayLst");
    }

    // Field-name form.
    PArray(PersistentReader& reader, const char* fieldName)
    {
        if (fieldName == nullptr || fieldName[0] == 0) {
            throw IllegalArgumentException("PArray<T>::PArray(PersistentReader,fldName)");
        }
        m_owner = reader.readBool(ownerFieldName(fieldName).c_str(), false);
        takeList(reader, fieldName);
    }

    ~PArray() override
    {
        clear();
        freeArrayStorage(m_data);
    }

    // ---- persistence, fixed-name form

    void definePersistentFields(PersistentWriter& writer) const override
    {
        requireRegistered(writer);
        if constexpr (isPointerArray) {
            writer.addField<bool>(PArrayOwnerSuffix);
        }
        writer.addField<int32_t>("PArrayCapIncPercent");
        declareList(writer, "PArrayLst");
    }

    void writePersistentObject(PersistentWriter& writer) const override
    {
        if constexpr (isPointerArray) {
            writer.writeBool(PArrayOwnerSuffix, m_owner);
        }
        writer.writeInt("PArrayCapIncPercent", m_growth);
        writeList(writer, "PArrayLst");
    }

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
    int32_t capacity() const { return m_capacity; }
    int32_t growthPercent() const { return m_growth; }
    bool ownsElements() const { return m_owner; }
    // After this the array never deletes the pointed-to objects.
    void disownElements() { m_owner = false; }

    virtual void clear()
    {
        settle();
        for (int32_t i = 0; i < m_count; ++i) {
            release(m_data[i]);
            m_data[i] = Slot();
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
            if (m_data[index] == element) {
                return;
            }
        }
        // Copy before releasing: passing the stored element itself stays safe.
        Slot slot = store(element);
        release(m_data[index]);
        m_data[index] = slot;
    }

    virtual void insert(int32_t index, Arg element)
    {
        settle();
        if (index < 0 || index > m_count) {
            throw IndexOutOfBoundsException("PArray<T>::insert");
        }
        if (m_count == m_capacity) {
            grow();
        }
        // Copy first: a failing copy leaves the array as it was.
        Slot slot = store(element);
        std::memmove(static_cast<void*>(m_data + index + 1), static_cast<const void*>(m_data + index),
            static_cast<size_t>(m_count - index) * sizeof(Slot));
        m_data[index] = slot;
        ++m_count;
    }

    virtual void remove(int32_t index)
    {
        settle();
        if (index < 0 || index >= m_count) {
            throw IndexOutOfBoundsException("PArray<T>::remove");
        }
        release(m_data[index]);
        std::memmove(static_cast<void*>(m_data + index), static_cast<const void*>(m_data + index + 1),
            static_cast<size_t>(m_count - index - 1) * sizeof(Slot));
        --m_count;
        m_data[m_count] = Slot();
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
        std::swap(m_data[first], m_data[second]);
    }

    virtual Ref get(int32_t index) { return access(index, "PArray<T>::get"); }
    virtual ConstRef get(int32_t index) const { return access(index, "PArray<T>::get const"); }
    virtual Ref operator[](int32_t index) { return access(index, "PArray<T>::operator[]"); }
    virtual ConstRef operator[](int32_t index) const { return access(index, "PArray<T>::operator[] const"); }

private:
    static std::string ownerFieldName(const char* fieldName) { return std::string(fieldName) + PArrayOwnerSuffix; }

    static Slot* allocate(int32_t slotCount)
    {
        return static_cast<Slot*>(allocArrayStorage(static_cast<size_t>(slotCount) * sizeof(Slot)));
    }

    // What the reader stores for this array: basic values, or pointers to Class.
    using StoredElem = std::conditional_t<isValueArray, std::conditional_t<isTextArray, char16_t*, T>, Class*>;

    void takeList(PersistentReader& reader, const char* name)
    {
        if constexpr (isValueArray && !detail::isPArrayValue<T>) {
            throw IllegalArgumentException("PArray<T>: Unsupported Type");
        }
        StoredElem* storage = reader.readArrayField<StoredElem>(name, nullptr);
        const int32_t length = reader.readArrayLength(name, 0);
        if (storage == nullptr) {
            return;
        }
        m_data = static_cast<Slot*>(static_cast<void*>(storage));
        m_count = length > 0 ? length : 0;
        m_capacity = m_count;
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

    void declareList(PersistentWriter& writer, const char* name) const
    {
        if constexpr (isValueArray) {
            writer.addArrayField<StoredElem>(name);
        }
        else {
            writer.addPersistableArrayField<Class>(name);
        }
    }

    void writeList(PersistentWriter& writer, const char* name) const
    {
        settle();
        const StoredElem* storage
            = m_count > 0 ? static_cast<const StoredElem*>(static_cast<const void*>(m_data)) : nullptr;
        writer.writeArrayField<StoredElem>(name, storage, m_count > 0 ? m_count : 0);
    }

    void settle() const
    {
        if constexpr (isObjectArray) {
            if (m_compactPending) {
                m_compactPending = false;
                int32_t kept = 0;
                for (int32_t i = 0; i < m_count; ++i) {
                    if (m_data[i] != nullptr) {
                        m_data[kept++] = m_data[i];
                    }
                }
                for (int32_t i = kept; i < m_count; ++i) {
                    m_data[i] = nullptr;
                }
                m_count = kept;
            }
        }
    }

    void grow()
    {
        int64_t next = m_capacity + (static_cast<int64_t>(m_capacity) * m_growth) / 100;
        next = std::max<int64_t>(next, 8);
        next = std::max<int64_t>(next, static_cast<int64_t>(m_capacity) + 1);
        next = std::min<int64_t>(next, INT32_MAX);
        if (next <= m_capacity) {
            throw OutOfMemoryException("PArray<T>::insert: capacity exhausted");
        }
        Slot* block = allocate(static_cast<int32_t>(next));
        if (m_count > 0) {
            std::memcpy(static_cast<void*>(block), static_cast<const void*>(m_data),
                static_cast<size_t>(m_count) * sizeof(Slot));
        }
        freeArrayStorage(m_data);
        m_data = block;
        m_capacity = static_cast<int32_t>(next);
    }

    static Slot copyOf(const Slot& s)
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

    static Slot store(Arg element)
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

    void release(Slot& s)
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
        s = Slot();
    }

    Ref access(int32_t index, const char* what) const
    {
        settle();
        if (index < 0 || index >= m_count) {
            throw IndexOutOfBoundsException(what);
        }
        if constexpr (isObjectArray) {
            if (m_data[index] == nullptr) {
                throw IllegalStateException(what);
            }
            return *m_data[index];
        }
        else {
            return m_data[index];
        }
    }

    bool m_owner = false;
    int32_t m_growth = kDefaultGrowth;
    mutable Slot* m_data = nullptr;
    mutable int32_t m_count = 0;
    int32_t m_capacity = 0;
    mutable bool m_compactPending = false;
};

} // namespace Ulv
