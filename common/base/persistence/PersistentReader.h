#pragma once
// Reads persistence streams back into objects through a type set.
//
// Ownership, in three stages of one readMainObject call:
//  1. While the bodies are read, the reader owns every object storage, text and
//     array storage it hands out. A reading constructor keeps what it receives and
//     must not free it. A failed field read inside a reading constructor does not
//     throw there: it answers zero/null (or the default) and the read fails as
//     soon as the constructor has returned, so no member or base that already
//     took reader storage is destroyed by unwinding (so catching a read's failure
//     inside a constructor is not possible: test with fieldExists or use the
//     optional forms). A reading constructor that throws on its own must likewise
//     not let its members or bases free reader storage while unwinding.
//  2. When the stream is damaged before the closing record, the reader releases
//     the storage of every object, text and array of that main object, without
//     running any destructor (objects may reference objects that were never
//     built). Memory a reading constructor allocated on its own, beyond what it
//     received, is not returned.
//  3. Once every declared object and array has its body, the postProcessRead hooks
//     run while the reader still owns everything: they check and link (and claim
//     the objects they own through object arrays, see claimOwned), and must not
//     free reader storage. A hook that fails makes the read fail as in 2, so no
//     destructor walks a damaged graph. Then everything passes to the objects that
//     received it and postProcessMain runs: it may replace or release what the
//     graph holds; if it fails, the reader deletes the main object (and the objects
//     nobody received) through their destructors and the call fails. After success
//     the caller owns the main object.
//
// Texts: every readString returns a new heap array (array new), never one shared
// with another field. Array storage from readArrayField is a block from
// Ulv::allocArrayStorage; release it with Ulv::freeArrayStorage (or delete[] of the
// element type); text elements are separate heap arrays owned with the block.
//
// Failures: getErrorText() is the exception's short class name, ": " and its
// message; getErrorPosition() is the byte offset, in the stream as the reader sees it
// after decompression (headers included), at which the failure was found.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "base/persistence/Owned.h"
#include "base/persistence/PersistTypes.h"
#include "base/persistence/Persistable.h"

namespace Ulv {

class Reader;

// What a read's classes asked of the stream, for the tests that hold a class's declaration,
// reading and writing against each other: the fields asked for optionally that the class's
// stored form lacks, and the stored fields nobody asked for, as "type.name.Field".
struct FieldAudit {
    std::set<std::string> absent;
    std::set<std::string> unread;
};

// Zero-filled storage for array elements, and its release.
void* allocArrayStorage(size_t bytes);
void freeArrayStorage(void* storage);

// The names of the fields a class reads for every object, listed once (a static of the
// class, its texts literals): a reader resolves each name once per class of a stream, so
// that reading an object through them costs no look-up by name. Each list has an identity
// of its own, so that a list made later at the same address is never taken for another.
class ReadNames {
public:
    ReadNames(std::initializer_list<const char*> names);
    explicit ReadNames(std::vector<const char*> names);
    ReadNames(const ReadNames&) = delete;
    ReadNames& operator=(const ReadNames&) = delete;
    int32_t count() const { return static_cast<int32_t>(m_names.size()); }
    const char* operator[](int32_t which) const { return m_names.at(static_cast<size_t>(which)); }
    uint64_t id() const { return m_id; }

private:
    std::vector<const char*> m_names;
    uint64_t m_id;
};

class PersistentReader;

// The fields of the object being read, by the names of a list, each resolved once per class of
// a stream: a value present with its type costs a load and a byte swap, a null array a load.
// Everything else (an absent field, another type, an array with elements, an audited read, a
// place outside the list) goes the reader's way by the list's name, with its defaults, checks
// and messages, so a record answers exactly what those calls answer.
class NamedRecord {
public:
    // Where one name of the list lies in the body: code is the basic code of a value field
    // (0: not one), array the offset of an array field (-1: not one).
    struct Slot {
        int32_t offset = 0;
        int32_t code = 0;
        int32_t array = -1;
    };

    NamedRecord(PersistentReader& reader, const ReadNames& names, const unsigned char* body, const Slot* places)
        : m_reader(&reader)
        , m_names(&names)
        , m_body(body)
        , m_places(places)
    {
    }

    char readByte(int32_t which, char def) const
    {
        const Slot* s = slot(which, UlvPersist::CodeChar);
        return s != nullptr ? static_cast<char>(m_body[s->offset]) : byName(which, def);
    }
    int16_t readShort(int32_t which, int16_t def) const
    {
        const Slot* s = slot(which, UlvPersist::CodeShort);
        return s != nullptr ? static_cast<int16_t>(big<uint16_t>(s->offset)) : byName(which, def);
    }
    int32_t readInt(int32_t which, int32_t def) const
    {
        const Slot* s = slot(which, UlvPersist::CodeInt);
        return s != nullptr ? static_cast<int32_t>(big<uint32_t>(s->offset)) : byName(which, def);
    }
    double readDouble(int32_t which, double def) const
    {
        const Slot* s = slot(which, UlvPersist::CodeDouble);
        if (s == nullptr)
            return byName(which, def);
        const uint64_t bits = big<uint64_t>(s->offset);
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    // The mandatory forms: anything but a value present with its type goes the reader's way
    // by the list's name, as readByte(name) and the others do.
    char readByte(int32_t which) const
    {
        const Slot* s = slot(which, UlvPersist::CodeChar);
        return s != nullptr ? static_cast<char>(m_body[s->offset]) : mandatory<char>(which);
    }
    int16_t readShort(int32_t which) const
    {
        const Slot* s = slot(which, UlvPersist::CodeShort);
        return s != nullptr ? static_cast<int16_t>(big<uint16_t>(s->offset)) : mandatory<int16_t>(which);
    }
    int32_t readInt(int32_t which) const
    {
        const Slot* s = slot(which, UlvPersist::CodeInt);
        return s != nullptr ? static_cast<int32_t>(big<uint32_t>(s->offset)) : mandatory<int32_t>(which);
    }
    double readDouble(int32_t which) const
    {
        const Slot* s = slot(which, UlvPersist::CodeDouble);
        if (s == nullptr)
            return mandatory<double>(which);
        const uint64_t bits = big<uint64_t>(s->offset);
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    // readString by the list's name (a new heap text, or null; see PersistentReader::readText
    // for the owning form).
    char16_t* readString(int32_t which) const;
    char16_t* readString(int32_t which, const char16_t* def) const;
    // readArrayField by the list's name: a null array answers null and count 0 here.
    template <class E> E* readArrayField(int32_t which, E* def, int32_t* count) const;

private:
    friend class PersistentReader;
    // readString for an owning handle (small: see PersistentReader::textNumbered).
    char16_t* takeText(int32_t which, bool optional, const char16_t* def, bool* small) const;

    const Slot* slot(int32_t which, int32_t code) const
    {
        if (m_places == nullptr || which < 0 || which >= m_names->count() || m_places[which].code != code)
            return nullptr;
        return &m_places[which];
    }
    // One load and one swap: a point's six coordinates are read this way a million times a load.
    template <class U> U big(int32_t offset) const
    {
        static_assert(std::is_unsigned_v<U> && (sizeof(U) == 2 || sizeof(U) == 4 || sizeof(U) == 8));
        U v = 0;
        std::memcpy(&v, m_body + offset, sizeof v);
        if constexpr (std::endian::native == std::endian::little) {
            if constexpr (sizeof(U) == 2)
                v = __builtin_bswap16(v);
            else if constexpr (sizeof(U) == 4)
                v = __builtin_bswap32(v);
            else
                v = __builtin_bswap64(v);
        }
        return v;
    }
    // Whether the name at which is an array field stored as null, seen without a look-up (false
    // for everything a look-up must answer).
    bool nullArray(int32_t which) const
    {
        return m_places != nullptr && which >= 0 && which < m_names->count() && m_places[which].array >= 0
            && big<uint32_t>(m_places[which].array) == 0;
    }
    template <class T> T byName(int32_t which, T def) const;
    template <class T> T mandatory(int32_t which) const;

    PersistentReader* m_reader;
    const ReadNames* m_names;
    const unsigned char* m_body;
    const Slot* m_places; // null: every read goes by name
};

class PersistentReader {
public:
    PersistentReader(PersistentTypeDef& types, Reader& source);
    PersistentReader(PersistentTypeDef* types, Reader* source);
    ~PersistentReader();
    PersistentReader(const PersistentReader&) = delete;
    PersistentReader& operator=(const PersistentReader&) = delete;

    // The next main object of the stream, or null with getErrorText() set.
    MainPersistable* readMainObject();
    const char* getErrorText() const;

    // ---- inside a reading constructor; the two-argument forms are optional ----
    char readByte(const char* name);
    char readByte(const char* name, char def);
    int16_t readShort(const char* name);
    int16_t readShort(const char* name, int16_t def);
    int32_t readInt(const char* name);
    int32_t readInt(const char* name, int32_t def);
    int64_t readLong(const char* name);
    int64_t readLong(const char* name, int64_t def);
    float readFloat(const char* name);
    float readFloat(const char* name, float def);
    double readDouble(const char* name);
    double readDouble(const char* name, double def);
    bool readBool(const char* name);
    bool readBool(const char* name, bool def);
    char16_t readChar(const char* name);
    char16_t readChar(const char* name, char16_t def);
    // The optional forms by a name of a list (which is its place there).
    char readByte(const ReadNames& names, int32_t which, char def);
    int16_t readShort(const ReadNames& names, int32_t which, int16_t def);
    int32_t readInt(const ReadNames& names, int32_t which, int32_t def);
    int64_t readLong(const ReadNames& names, int32_t which, int64_t def);
    float readFloat(const ReadNames& names, int32_t which, float def);
    double readDouble(const ReadNames& names, int32_t which, double def);
    bool readBool(const ReadNames& names, int32_t which, bool def);
    char16_t readChar(const ReadNames& names, int32_t which, char16_t def);
    // A new heap text, or null. The optional form returns a copy of def when absent.
    char16_t* readString(const char* name);
    char16_t* readString(const char* name, const char16_t* def);

    // The referenced object (possibly not built yet), checked against the class the
    // stream declares for the field; null for none or an unknown class.
    Persistable* readObject(const char* name);
    Persistable* readObject(const char* name, Persistable* def);
    // The same, checked against C (a referenced object of another class fails the
    // read) and converted to C* without touching the object.
    template <class C> C* readObject(const char* name)
    {
        return static_cast<C*>(readObjectAs(name, false, nullptr, typeid(C), &detail::catchesAs<C>));
    }
    template <class C> C* readObject(const char* name, C* def)
    {
        return static_cast<C*>(readObjectAs(name, true, def, typeid(C), &detail::catchesAs<C>));
    }

    // The same for a reference that owns its object (the receiver deletes it): an
    // object that a damaged stream names from two owning references, or the main
    // object named as owned, fails the read instead of being deleted twice.
    template <class C> C* readOwnedObject(const char* name)
    {
        return static_cast<C*>(readObjectAs(name, false, nullptr, typeid(C), &detail::catchesAs<C>, true));
    }
    template <class C> C* readOwnedObject(const char* name, C* def)
    {
        return static_cast<C*>(readObjectAs(name, true, def, typeid(C), &detail::catchesAs<C>, true));
    }

    // Element storage of an array field (filled when the array's body is read, after
    // the object bodies: use the elements only in the post-processing hooks) and
    // its declared length.
    void* readArrayField(const char* name);
    void* readArrayField(const char* name, void* def);
    int32_t readArrayLength(const char* name);
    int32_t readArrayLength(const char* name, int32_t def);
    // Checked forms: E is the element as stored in memory (a basic type, or C* for
    // objects of class C). An array of another element type fails the read.
    template <class E> E* readArrayField(const char* name)
    {
        return static_cast<E*>(readTypedArray<E>(name, false, nullptr));
    }
    template <class E> E* readArrayField(const char* name, E* def)
    {
        return static_cast<E*>(readTypedArray<E>(name, true, def));
    }
    // The same with the array's length in one look-up: count receives it (0 for null or def).
    template <class E> E* readArrayField(const char* name, E* def, int32_t* count)
    {
        return static_cast<E*>(readTypedArray<E>(name, true, def, count));
    }
    // The optional form with the length by a name of a list, for arrays of basic values.
    template <class E> E* readArrayField(const ReadNames& names, int32_t which, E* def, int32_t* count)
    {
        static_assert(!std::is_pointer_v<E>, "object arrays are read by their name");
        return static_cast<E*>(
            readArrayAs(names, which, true, def, UlvPersist::basicCodeOf(typeid(std::remove_cv_t<E>)), count));
    }
    // The fields of the object being built by the names of a list (see NamedRecord).
    NamedRecord record(const ReadNames& names);
    // An array of 32-bit integers; null and count 0 when absent.
    int32_t* readIntArrayField(const char* name, int32_t* count = nullptr);
    // The storage of a char-array field (null and count 0 when absent); like every
    // array it is filled after the object bodies.
    char* readStringField(const char* name, int32_t* count = nullptr);

    // ---- the same through owning handles (Owned.h), the form model classes use: what a
    // handle receives stays the reader's until the read passes ownership on, then it is the
    // handle's. The one-argument forms are mandatory; the nullptr forms are optional.
    OwnedText readText(const char* name)
    {
        bool small = false;
        char16_t* text = readStringAs(name, false, nullptr, &small);
        return OwnedText(text, handleMark(small));
    }
    OwnedText readText(const char* name, const char16_t* def)
    {
        bool small = false;
        char16_t* text = readStringAs(name, true, def, &small);
        return OwnedText(text, handleMark(small));
    }
    template <class C> Owned<C> readOwned(const char* name)
    {
        return Owned<C>(readOwnedObject<C>(name), currentRead());
    }
    template <class C> Owned<C> readOwned(const char* name, std::nullptr_t)
    {
        return Owned<C>(readOwnedObject<C>(name, nullptr), currentRead());
    }
    // The same by a name of a record's list.
    OwnedText readText(const NamedRecord& record, int32_t which)
    {
        bool small = false;
        char16_t* text = record.takeText(which, false, nullptr, &small);
        return OwnedText(text, handleMark(small));
    }
    OwnedText readText(const NamedRecord& record, int32_t which, const char16_t* def)
    {
        bool small = false;
        char16_t* text = record.takeText(which, true, def, &small);
        return OwnedText(text, handleMark(small));
    }
    // A block of values or texts.
    template <class E> OwnedArray<E> readOwnedArray(const char* name)
    {
        int32_t count = 0;
        bool small = false;
        E* data = static_cast<E*>(readTypedArray<E>(name, false, nullptr, &count, &small));
        return OwnedArray<E>(data, count, handleMark(small));
    }
    template <class E> OwnedArray<E> readOwnedArray(const char* name, std::nullptr_t)
    {
        int32_t count = 0;
        bool small = false;
        E* data = static_cast<E*>(readTypedArray<E>(name, true, nullptr, &count, &small));
        return OwnedArray<E>(data, count, handleMark(small));
    }
    // The same by a name of a record's list, for blocks of values.
    template <class E> OwnedArray<E> readOwnedArray(const NamedRecord& record, int32_t which, bool optional)
    {
        static_assert(std::is_arithmetic_v<E>, "texts and objects are read by their name");
        // Most measured points hold three null blocks: those cost a load, not a look-up.
        if (record.nullArray(which))
            return OwnedArray<E>();
        int32_t count = 0;
        bool small = false;
        E* data = static_cast<E*>(
            readArrayAs(*record.m_names, which, optional, nullptr, UlvPersist::basicCodeOf(typeid(E)), &count, &small));
        return OwnedArray<E>(data, count, handleMark(small));
    }
    // A block of objects whose elements the holder claims in its postProcessRead hook
    // (claimOwned, or claimAll below).
    template <class C> OwnedObjectArray<C> readOwnedObjects(const char* name)
    {
        int32_t count = 0;
        C** data = static_cast<C**>(readTypedArray<C*>(name, false, nullptr, &count));
        return OwnedObjectArray<C>(data, count, currentRead());
    }
    template <class C> OwnedObjectArray<C> readOwnedObjects(const char* name, std::nullptr_t)
    {
        int32_t count = 0;
        C** data = static_cast<C**>(readTypedArray<C*>(name, true, nullptr, &count));
        return OwnedObjectArray<C>(data, count, currentRead());
    }
    // Inside a postProcessRead hook: claims every element of an object block for the hook's
    // object (null entries are skipped).
    template <class C> void claimAll(const OwnedObjectArray<C>& objects, const char* owner)
    {
        for (C* object : objects)
            if (object != nullptr)
                claimListed(objects.data(), object, object, owner);
    }
    // claimOwned for an element of a block of objects that starts at block (a reader's block,
    // perhaps compacted, or any other): the block's stored order finds the element without an
    // index of every object of the read; anything else takes claimOwned's path.
    void claimListed(const void* block, const void* element, const Persistable* object, const char* owner);
    // Whether block is an object block this read handed out whose stored elements name no
    // object twice (what a holder's hook may do to it, emptying slots, makes none).
    bool storedWithoutRepeats(const void* block) const;

    // Where the last failure happened: bytes of the (decompressed) record stream
    // consumed in the section, or -1.
    int64_t getErrorPosition() const;
    // Whether the stream broke off inside a compressed section (its input ended early, or
    // it did not inflate): the file is damaged or cut short, whatever the failure's text.
    bool hasBrokenStream() const;
    // Whether the last read failed because the stream ended before its object did: the file
    // is cut short, whatever the failure's text.
    bool hasEndedEarly() const;

    // Inside a postProcessRead hook: records that the hook's object owns object, which
    // it received through an object array (whose elements are only there once the
    // hooks run). An object that an owning reference or an earlier claim already owns,
    // or the main object, fails the read; owner names the holder in the message.
    void claimOwned(const Persistable* object, const char* owner);
    // The tolerant form for holders that drop or copy what a damaged stream names twice:
    // claims object and answers true, or answers false when something else already owns
    // it (or it is the main object). An object that is not of this read is the caller's own.
    bool claimOwnedIfFree(const Persistable* object);
    // claimOwnedIfFree for an element of a block of objects, found as claimListed finds it:
    // a hook that checks a few holders does not pay for an index of every object of the read.
    bool claimListedIfFree(const void* block, const void* element, const Persistable* object);

    bool fieldExists(const char* name);
    // Records into audit (or stops recording with null); see FieldAudit.
    void setFieldAudit(FieldAudit* audit);
    // Registers the object being built for postProcessRead.
    void callPostProcess();

    // Field lookups of the class being read (null for an absent optional field).
    UlvPersist::Field* getValField(const char* name, int32_t basicCode, const char* word, bool optional);
    UlvPersist::Field* getRefField(const char* name, bool optional);
    UlvPersist::Field* getValArrayField(const char* name, bool optional);

    struct Impl;

private:
    friend class NamedRecord;
    // The text of a number of the stream's text pool (0: null), for a record's text field.
    // small: null for a receiver that frees the text with delete[]; for an owning handle, it
    // receives whether the text is one of the read's small blocks (see Owned.h). The same
    // holds for the other small parameters below.
    char16_t* textNumbered(int32_t number, bool* small = nullptr);
    char16_t* readStringAs(const char* name, bool optional, const char16_t* def, bool* small);
    // The read in progress (see Owned.h); 0 outside readMainObject.
    uint64_t currentRead() const noexcept;
    // What a handle filled by the read in progress keeps of it.
    uint64_t handleMark(bool small) const noexcept { return currentRead() | (small ? detail::kSmallBlock : 0); }
    void* readObjectAs(const char* name, bool optional, void* def, const std::type_info& cls, detail::CatchFn upcast,
        bool owning = false);
    // count (when given) receives the length of the storage returned: 0 for null or def.
    void* readArrayAs(const char* name, bool optional, void* def, int32_t basicCode, const std::type_info* cls,
        detail::CatchFn upcast, int32_t* count = nullptr, bool* small = nullptr);
    void* readArrayAs(const ReadNames& names, int32_t which, bool optional, void* def, int32_t basicCode,
        int32_t* count, bool* small = nullptr);
    // What follows the look-up of an array field f (null: absent, def is returned).
    void* readArrayOf(const UlvPersist::Field* f, const char* name, void* def, int32_t basicCode,
        const std::type_info* cls, detail::CatchFn upcast, int32_t* count, bool* small);
    void* readObjectUnguarded(
        const char* name, bool optional, void* def, const std::type_info& cls, detail::CatchFn upcast, bool owning);
    void* readArrayUnguarded(const char* name, bool optional, void* def, int32_t basicCode, const std::type_info* cls,
        detail::CatchFn upcast, int32_t* count, bool* small);

    template <class E>
    void* readTypedArray(const char* name, bool optional, void* def, int32_t* count = nullptr, bool* small = nullptr)
    {
        using Element = std::remove_cv_t<E>;
        if constexpr (std::is_pointer_v<Element> && std::is_class_v<std::remove_pointer_t<Element>>) {
            using C = std::remove_pointer_t<Element>;
            return readArrayAs(
                name, optional, def, 0, &typeid(std::remove_cv_t<C>), &detail::catchesAs<C>, count, small);
        }
        else {
            return readArrayAs(
                name, optional, def, UlvPersist::basicCodeOf(typeid(Element)), nullptr, nullptr, count, small);
        }
    }

    std::unique_ptr<Impl> d;
};

template <class T> T NamedRecord::byName(int32_t which, T def) const
{
    if constexpr (std::is_same_v<T, char>)
        return m_reader->readByte(*m_names, which, def);
    else if constexpr (std::is_same_v<T, int16_t>)
        return m_reader->readShort(*m_names, which, def);
    else if constexpr (std::is_same_v<T, int32_t>)
        return m_reader->readInt(*m_names, which, def);
    else
        return m_reader->readDouble(*m_names, which, def);
}

template <class T> T NamedRecord::mandatory(int32_t which) const
{
    const char* name = (*m_names)[which];
    if constexpr (std::is_same_v<T, char>)
        return m_reader->readByte(name);
    else if constexpr (std::is_same_v<T, int16_t>)
        return m_reader->readShort(name);
    else if constexpr (std::is_same_v<T, int32_t>)
        return m_reader->readInt(name);
    else
        return m_reader->readDouble(name);
}

inline char16_t* NamedRecord::takeText(int32_t which, bool optional, const char16_t* def, bool* small) const
{
    const Slot* s = slot(which, UlvPersist::CodeString);
    if (s == nullptr)
        return m_reader->readStringAs((*m_names)[which], optional, def, small);
    if (small != nullptr)
        *small = false;
    // Most objects have no name: no text to look up.
    const auto number = static_cast<int32_t>(big<uint32_t>(s->offset));
    return number == 0 ? nullptr : m_reader->textNumbered(number, small);
}

inline char16_t* NamedRecord::readString(int32_t which) const
{
    return takeText(which, false, nullptr, nullptr);
}

inline char16_t* NamedRecord::readString(int32_t which, const char16_t* def) const
{
    return takeText(which, true, def, nullptr);
}

template <class E> E* NamedRecord::readArrayField(int32_t which, E* def, int32_t* count) const
{
    if (nullArray(which)) {
        if (count != nullptr)
            *count = 0;
        return nullptr;
    }
    return m_reader->readArrayField<E>(*m_names, which, def, count);
}

} // namespace Ulv
