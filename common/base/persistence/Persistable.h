#pragma once
// Persisted objects and the type registry of one document kind.
//
// A persisted class derives from Ulv::Persistable (or Ulv::MainPersistable when it
// can be the root of a stream), declares its fields by name in
// definePersistentFields, writes them by name in writePersistentObject and reads
// them by name in a reading constructor T(Ulv::PersistentReader&). Each document
// kind builds a PersistentTypeDef that registers its classes under dotted names:
//
//     class Points : public Ulv::MainPersistable {
//     public:
//         explicit Points(Ulv::PersistentReader& r)
//             : m_count(r.readInt("Count", 0)), m_name(r.readString("Name", nullptr)),
//               m_next(r.readObject<Points>("Next", nullptr)) {}
//         void definePersistentFields(Ulv::PersistentWriter& w) const override {
//             w.addField<int32_t>("Count"); w.addField<char16_t*>("Name"); w.addField<Points>("Next");
//         }
//         void writePersistentObject(Ulv::PersistentWriter& w) const override {
//             w.writeInt("Count", m_count); w.writeString("Name", m_name); w.writeObject("Next", m_next);
//         }
//     };
//     types.add(new Ulv::PersistentType<Points>("dravik.sample.Points"));
//
// Reading constructors: a referenced object may not be built yet when the reference
// is read (it is built when its own body arrives). Keep the pointer and use the
// object only in postProcessRead/postProcessMain. Take typed pointers with
// readObject<C>() and readArrayField<E>(): they check the class and adjust the
// pointer without a cast on an object that does not exist yet.
//
// Objects are made with new and freed with delete as usual. A read builds small objects in
// its small blocks (SmallBlocks.h) instead of asking the heap for each, and delete tells them
// from the heap's by their address: persisted classes are therefore not over-aligned, and an
// object is only ever freed by delete (or, unbuilt, by the reader).

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <typeinfo>

#include "base/Exceptions.h"

namespace Ulv {

class PersistentWriter;
class PersistentReader;

class Persistable {
public:
    virtual ~Persistable();
    virtual void definePersistentFields(PersistentWriter& writer) const = 0;
    virtual void writePersistentObject(PersistentWriter& writer) const = 0;
    // Called once the whole main object was written, for objects that asked
    // (PersistentWriter::callPostProcess).
    virtual void postProcessWrite(PersistentWriter& writer) const;
    // Called once the whole main object was read, for objects that asked
    // (PersistentReader::callPostProcess), in object-number order.
    virtual void postProcessRead(PersistentReader& reader);
    // Called when a later hook fails the read after this object's postProcessRead
    // ran: give back what the hook allocated on its own, without freeing or
    // deleting anything the reader handed out (the reader releases that itself).
    virtual void abandonRead() noexcept;

    static void* operator new(std::size_t size);
    static void* operator new(std::size_t, void* place) noexcept { return place; }
    // delete could not tell the alignment of an object of an over-aligned class.
    static void* operator new(std::size_t, std::align_val_t) = delete;
    // Frees the object on the heap or in the read's small block it was built in.
    static void operator delete(void* object) noexcept;
    static void operator delete(void*, void*) noexcept { }

protected:
    Persistable() = default;
    Persistable(const Persistable&) = default;
    Persistable& operator=(const Persistable&) = default;
};

class MainPersistable : public Persistable {
public:
    // Called on the main object after every postProcessRead.
    virtual void postProcessMain(PersistentReader& reader);

protected:
    MainPersistable() = default;
    MainPersistable(const MainPersistable&) = default;
    MainPersistable& operator=(const MainPersistable&) = default;
};

namespace detail {

// An address used only to find how a thrown pointer converts; never dereferenced.
char* probeAddress();

template <class Base, class T> std::ptrdiff_t baseOffset()
{
    // Room of T's own size and alignment: the conversion is worked out where a T could
    // live, so the undefined-behaviour checker sees a valid upcast. Never dereferenced.
    alignas(T) static unsigned char probe[sizeof(T)];
    char* p = reinterpret_cast<char*>(probe);
    return reinterpret_cast<char*>(static_cast<Base*>(reinterpret_cast<T*>(p))) - p;
}

} // namespace detail

// One registered class.
class PersistentBaseType {
public:
    PersistentBaseType(const char* tpName, const std::type_info& type, int32_t objectSize, int32_t objectAlign,
        std::ptrdiff_t persistableOffset);
    PersistentBaseType(const PersistentBaseType&) = delete;
    PersistentBaseType& operator=(const PersistentBaseType&) = delete;

    // Builds an object of the class in storage from the reader; returns it.
    virtual Persistable* construct(void* storage, PersistentReader& reader) const = 0;
    virtual ~PersistentBaseType();
    virtual bool isInstance(const Persistable* object) const;

    virtual bool isAbstract() const { return false; }
    // Throws the address as a pointer to the class (how base offsets are found).
    virtual void throwPointer(void* address) const = 0;
    // Whether objects of from's class are objects of this class; offset receives the
    // position of this class's subobject inside from's object.
    virtual bool upcastFrom(const PersistentBaseType& from, std::ptrdiff_t& offset) const = 0;
    // Element index of an array of pointers to this class, as a Persistable.
    virtual const Persistable* elementAt(const void* storage, int64_t index) const = 0;

    const char* tpName() const { return m_name; }
    const std::type_info& type() const { return *m_type; }
    int32_t objectSize() const { return m_size; }
    int32_t objectAlign() const { return m_align; }

    // Raw storage for one object (released through the object's virtual destructor
    // once built, or with releaseStorage when it never was).
    void* allocateStorage() const;
    void releaseStorage(void* storage) const;
    Persistable* persistableIn(void* storage) const
    {
        return reinterpret_cast<Persistable*>(static_cast<char*>(storage) + m_persistableOffset);
    }
    std::ptrdiff_t persistableOffset() const { return m_persistableOffset; }

    static bool isValidName(const char* name);

private:
    friend class PersistentTypeDef;
    char* m_name = nullptr;
    const std::type_info* m_type;
    int32_t m_size;
    int32_t m_align;
    std::ptrdiff_t m_persistableOffset;
    PersistentBaseType* m_nextByName = nullptr;
    PersistentBaseType* m_nextByType = nullptr;
};

namespace detail {

template <class C> bool catchesAs(const PersistentBaseType& from, std::ptrdiff_t& offset)
{
    char* p = probeAddress();
    try {
        from.throwPointer(p);
    }
    catch (C* c) {
        offset = reinterpret_cast<const char*>(c) - p;
        return true;
    }
    catch (...) {
        return false;
    }
    return false;
}

using CatchFn = bool (*)(const PersistentBaseType&, std::ptrdiff_t&);

} // namespace detail

template <class T> class PersistentType : public PersistentBaseType {
public:
    explicit PersistentType(const char* tpName)
        : PersistentBaseType(tpName, typeid(T), static_cast<int32_t>(sizeof(T)), static_cast<int32_t>(alignof(T)),
            detail::baseOffset<Persistable, T>())
    {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "persisted classes are not over-aligned");
    }

    Persistable* construct(void* storage, PersistentReader& reader) const override
    {
        if (storage == nullptr)
            throw NullPointerException("PersistentType::construct");
        if constexpr (std::is_constructible_v<T, PersistentReader&>)
            return new (storage) T(reader);
        else
            throw IllegalStateException("PersistentType::construct: no reading constructor");
    }
    bool isInstance(const Persistable* object) const override { return dynamic_cast<const T*>(object) != nullptr; }
    void throwPointer(void* address) const override { throw static_cast<T*>(address); }
    bool upcastFrom(const PersistentBaseType& from, std::ptrdiff_t& offset) const override
    {
        return detail::catchesAs<T>(from, offset);
    }
    const Persistable* elementAt(const void* storage, int64_t index) const override
    {
        return static_cast<const T* const*>(storage)[index];
    }
};

// An abstract class: never constructed, named by references and array elements.
template <class T> class PersistentAbstractType : public PersistentBaseType {
public:
    explicit PersistentAbstractType(const char* tpName)
        : PersistentBaseType(tpName, typeid(T), static_cast<int32_t>(sizeof(T)), static_cast<int32_t>(alignof(T)),
            detail::baseOffset<Persistable, T>())
    {
    }

    Persistable* construct(void*, PersistentReader&) const override
    {
        throw IllegalStateException("PersistentAbstractType::construct");
    }
    bool isInstance(const Persistable*) const override { return false; }
    bool isAbstract() const override { return true; }
    void throwPointer(void* address) const override { throw static_cast<T*>(address); }
    bool upcastFrom(const PersistentBaseType& from, std::ptrdiff_t& offset) const override
    {
        return detail::catchesAs<T>(from, offset);
    }
    const Persistable* elementAt(const void* storage, int64_t index) const override
    {
        return static_cast<const T* const*>(storage)[index];
    }
};

// The registry of the classes one document kind may contain, identified by the two
// numbers that every file of the kind carries. Build a new set for every load or store.
class PersistentTypeDef {
public:
    static constexpr int BucketCount = 128;

    PersistentTypeDef(uint32_t firstId, uint32_t secondId);
    virtual ~PersistentTypeDef();
    PersistentTypeDef(const PersistentTypeDef&) = delete;
    PersistentTypeDef& operator=(const PersistentTypeDef&) = delete;

    // Takes ownership (also when it throws: the entry is then deleted).
    void add(PersistentBaseType* entry);
    template <class T> void addType(const char* tpName) { add(new PersistentType<T>(tpName)); }
    template <class T> void addAbstractType(const char* tpName) { add(new PersistentAbstractType<T>(tpName)); }

    // Searches; both mark the set completed.
    const PersistentBaseType* findByName(const char* name);
    const PersistentBaseType* lookup(const std::type_info& type);
    template <class T> const PersistentBaseType* lookup() { return lookup(typeid(T)); }
    // The same search without marking.
    const PersistentBaseType* findByType(const std::type_info& type) const;

    uint32_t firstId() const { return m_firstId; }
    uint32_t secondId() const { return m_secondId; }
    uint8_t versionMajor() const { return m_major; }
    uint8_t versionMinor() const { return m_minor; }
    bool isCompleted() const { return m_completed; }

    // A set whose classes all take what they own through owning references or claims
    // (readOwnedObject, claimOwned) says so here. Its reader then fails a stream in which
    // an object is reached only by plain references (a parent link, a cross link): nobody
    // would delete it. Sets that still own through plain references must leave it off,
    // or every such stream fails.
    void setOwnershipDeclared(bool on) { m_ownershipDeclared = on; }
    bool ownershipDeclared() const { return m_ownershipDeclared; }

private:
    uint32_t m_firstId;
    uint32_t m_secondId;
    uint8_t m_major = 1;
    uint8_t m_minor = 0;
    PersistentBaseType* m_byName[BucketCount] = {};
    PersistentBaseType* m_byType[BucketCount] = {};
    bool m_completed = false;
    bool m_ownershipDeclared = false;
};

} // namespace Ulv
