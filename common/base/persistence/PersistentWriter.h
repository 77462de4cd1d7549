#pragma once
// Writes a main object and everything it references as one section of a
// persistence stream: a 13-byte header, then (zlib-compressed unless switched off)
// type, class-definition, declaration, string, body and array records.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "base/persistence/PersistTypes.h"
#include "base/persistence/Persistable.h"

namespace Ulv {

class Writer;

namespace detail {

template <class E> struct ArrayElementInfo {
    using Element = std::remove_cv_t<E>;
    static constexpr bool isObject = std::is_pointer_v<Element> && std::is_class_v<std::remove_pointer_t<Element>>;
    static const std::type_info& element()
    {
        if constexpr (isObject)
            return typeid(std::remove_cv_t<std::remove_pointer_t<Element>>);
        else
            return typeid(Element);
    }
};

} // namespace detail

class PersistentWriter {
public:
    PersistentWriter(PersistentTypeDef& types, Writer& sink);
    PersistentWriter(PersistentTypeDef* types, Writer* sink);
    ~PersistentWriter();
    PersistentWriter(const PersistentWriter&) = delete;
    PersistentWriter& operator=(const PersistentWriter&) = delete;

    // One section; false with getErrorText() set on failure (never throws).
    bool writeMainObject(const MainPersistable* object);
    bool writeMainObject(const MainPersistable& object) { return writeMainObject(&object); }
    // The text of the last failure, or null.
    const char* getErrorText() const;

    // Compression of the record stream of the sections written from now on (default on).
    void setCompressed(bool on);
    bool isCompressed() const;

    PersistentTypeDef& typeDef();

    // For the tests that hold a class's declaration, reading and writing against each other:
    // records the declared fields an object did not write, as "type.name.Field" (null stops).
    void setFieldAudit(std::set<std::string>* unwritten);

    // ---- inside definePersistentFields ----
    // A basic type (bool, char16_t, char, int16_t, int32_t, int64_t, float, double,
    // char16_t* for texts) or a registered class (an object reference).
    void addField(const char* name, const std::type_info& type);
    template <class V> void addField(const char* name) { addField(name, typeid(V)); }
    // An array: (E*, E) for basic elements E, (C**, C) for objects of a registered class C.
    void addArrayField(const char* name, const std::type_info& arrayType, const std::type_info& elementType);
    // E is the element as stored in memory: a basic type, or C* for objects of class C.
    template <class E> void addArrayField(const char* name)
    {
        addArrayField(name, typeid(E*), detail::ArrayElementInfo<E>::element());
    }
    // An array of objects of class C; C must be registered in the type set, else
    // OperationNotSupportedException "Cant write array of Persistable".
    template <class C> void addPersistableArrayField(const char* name)
    {
        addPersistableArrayField(name, typeid(C**), typeid(C));
    }
    void addPersistableArrayField(
        const char* name, const std::type_info& arrayType, const std::type_info& elementClass);

    // ---- inside writePersistentObject ----
    void writeByte(const char* name, char value);
    void writeShort(const char* name, int16_t value);
    void writeInt(const char* name, int32_t value);
    void writeLong(const char* name, int64_t value);
    void writeFloat(const char* name, float value);
    void writeDouble(const char* name, double value);
    void writeBool(const char* name, bool value);
    void writeChar(const char* name, char16_t value);
    // A negative length (or a null text) means up to the zero character.
    void writeString(const char* name, const char16_t* text, int32_t length = -1);
    void writeObject(const char* name, const Persistable* object);
    UlvPersist::Field* getArrayField(const char* name, const std::type_info& arrayType);
    // storage: the elements (E*, or C** for objects), null for none.
    void writeArrayField(UlvPersist::Field* field, const void* storage, int32_t count);
    template <class E> void writeArrayField(const char* name, const E* storage, int32_t count)
    {
        writeArrayField(getArrayField(name, typeid(E*)), storage, count);
    }
    // The same for elements that are not one block of the object's own (a chain's links,
    // a list made for the occasion): the writer copies them into storage it keeps until the
    // section is written. Always an array, also when empty; the objects or texts the
    // elements name must still outlive the section.
    template <class E> void writeArrayCopy(const char* name, const E* elements, int32_t count)
    {
        static_assert(std::is_trivially_copyable_v<E>, "numbers, texts or object pointers");
        UlvPersist::Field* field = getArrayField(name, typeid(E*));
        writeArrayField(field, keepCopy(elements, sizeof(E), count), count);
    }
    // Registers the object being written for postProcessWrite.
    void callPostProcess();

    // ---- record level (used by writeMainObject) ----
    void writeHeader();
    bool writeNextStruct();
    bool writeNextArray();

    struct Impl;

private:
    // A copy of count elements of the given size, kept until the section is written.
    const void* keepCopy(const void* elements, size_t elementSize, int32_t count);

    std::unique_ptr<Impl> d;
};

} // namespace Ulv
