#pragma once
// Reads persistence streams back into objects through a type set.
//
// Ownership: after a successful readMainObject the caller owns the main object;
// every object, text and array storage handed to a reading constructor belongs to
// the object that received it. Until readMainObject has returned successfully the
// reader still owns them: a reading constructor keeps what it receives (it may
// copy, but must not free it before its destructor). When the read fails the
// reader releases the storage of every object, text and array of that main object
// without running destructors, so memory a reading constructor allocated on its
// own (beyond what it received from the reader) is not returned.
//
// Texts: every readString returns a new heap array (array new), never one shared
// with another field. Array storage from readArrayField is a block from
// Ulv::allocArrayStorage; release it with Ulv::freeArrayStorage (or delete[] of the
// element type); text elements are separate heap arrays owned with the block.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "base/Persistable.h"
#include "base/PersistTypes.h"

namespace Ulv {

class Reader;

// Zero-filled storage for array elements, and its release.
void* allocArrayStorage(size_t bytes);
void freeArrayStorage(void* storage);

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
    // A new heap text, or null. The optional form returns a copy of def when absent.
    char16_t* readString(const char* name);
    char16_t* readString(const char* name, const char16_t* def);

    // The referenced object (possibly not built yet), checked against the class the
    // stream declares for the field; null for none or an unknown class.
    Persistable* readObject(const char* name);
    Persistable* readObject(const char* name, Persistable* def);
    // The same, checked against C (a referenced object of another class fails the
    // read) and converted to C* without touching the object.
    template <class C>
    C* readObject(const char* name)
    {
        return static_cast<C*>(readObjectAs(name, false, nullptr, typeid(C), &detail::catchesAs<C>));
    }
    template <class C>
    C* readObject(const char* name, C* def)
    {
        return static_cast<C*>(readObjectAs(name, true, def, typeid(C), &detail::catchesAs<C>));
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
    template <class E>
    E* readArrayField(const char* name)
    {
        return static_cast<E*>(readTypedArray<E>(name, false, nullptr));
    }
    template <class E>
    E* readArrayField(const char* name, E* def)
    {
        return static_cast<E*>(readTypedArray<E>(name, true, def));
    }
    // An array of 32-bit integers; null and count 0 when absent.
    int32_t* readIntArrayField(const char* name, int32_t* count = nullptr);
    // The storage of a char-array field (null and count 0 when absent); like every
    // array it is filled after the object bodies.
    char* readStringField(const char* name, int32_t* count = nullptr);

    // Where the last failure happened: bytes of the (decompressed) record stream
    // consumed in the section, or -1.
    int64_t getErrorPosition() const;

    bool fieldExists(const char* name);
    // Registers the object being built for postProcessRead.
    void callPostProcess();

    // Field lookups of the class being read (null for an absent optional field).
    UlvPersist::Field* getValField(const char* name, int32_t basicCode, const char* word, bool optional);
    UlvPersist::Field* getRefField(const char* name, bool optional);
    UlvPersist::Field* getValArrayField(const char* name, bool optional);

    struct Impl;

private:
    void* readObjectAs(const char* name, bool optional, void* def, const std::type_info& cls, detail::CatchFn upcast);
    void* readArrayAs(const char* name, bool optional, void* def, int32_t basicCode, const std::type_info* cls,
                      detail::CatchFn upcast);

    template <class E>
    void* readTypedArray(const char* name, bool optional, void* def)
    {
        using Elem = std::remove_cv_t<E>;
        if constexpr (std::is_pointer_v<Elem> && std::is_class_v<std::remove_pointer_t<Elem>>) {
            using C = std::remove_pointer_t<Elem>;
            return readArrayAs(name, optional, def, 0, &typeid(std::remove_cv_t<C>), &detail::catchesAs<C>);
        } else {
            return readArrayAs(name, optional, def, UlvPersist::basicCodeOf(typeid(Elem)), nullptr, nullptr);
        }
    }

    std::unique_ptr<Impl> d;
};

}  // namespace Ulv
