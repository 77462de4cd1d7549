/*
 * Runs objects through the real writer and reader, with the type registry supplied by the test. A
 * main object goes straight through writeMain and readMain; any other object travels inside a Box,
 * which writeBoxed and readBoxed put on and take off. A Bag can stand at either level and writes
 * just the fields it was given. Failed writes come back as an empty array and failed reads as a
 * null pointer, with a text if the caller asked for one.
 */
#pragma once
// The persistence tests' stream builder, shared by every library's tests: writing objects
// into streams held in memory, reading them back, and composing streams field by field
// (Bag) so that a test can leave fields out or store them with other types.

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include <QtCore/QByteArray>

#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/streams/ByteArrayStream.h"

namespace PersistTest {

// On success the error text is cleared, so a string reused between calls keeps no old message. The
// "?" stands in when the writer has no text, because a std::string can't be built from a null
// pointer.
inline QByteArray writeMain(Ulv::PersistentTypeDef& types, const Ulv::MainPersistable& object,
    std::string* error = nullptr, bool compressed = true)
{
    Tqn::ByteArrayWriter sink;
    Ulv::PersistentWriter writer(types, sink);
    writer.setCompressed(compressed);
    const bool ok = writer.writeMainObject(object);
    if (error)
        *error = ok ? std::string() : std::string(writer.getErrorText() ? writer.getErrorText() : "?");
    return ok ? sink.bytes() : QByteArray();
}

inline std::unique_ptr<Ulv::MainPersistable> readMain(
    Ulv::PersistentTypeDef& types, const QByteArray& bytes, std::string* error = nullptr)
{
    Tqn::ByteArrayReader source(bytes);
    Ulv::PersistentReader reader(types, source);
    std::unique_ptr<Ulv::MainPersistable> main(reader.readMainObject());
    if (error)
        *error = main ? std::string() : std::string(reader.getErrorText() ? reader.getErrorText() : "?");
    return main;
}

// Null has two causes that the error text tells apart: a failed read fills it, while an object of
// another class leaves it empty, since the reading itself succeeded.
template <class T>
std::unique_ptr<T> readAs(Ulv::PersistentTypeDef& types, const QByteArray& bytes, std::string* error = nullptr)
{
    auto main = readMain(types, bytes, error);
    auto* typed = dynamic_cast<T*>(main.get());
    if (typed == nullptr)
        return nullptr;
    // Ownership moves only after the cast has succeeded; on a mismatch main still owns the object
    // and frees it.
    main.release();
    return std::unique_ptr<T>(typed);
}

// A main object holding one object of class T under "Obj" (owned).
template <class T> class Box : public Ulv::MainPersistable {
public:
    explicit Box(T* object)
        : m_object(object)
    {
    }
    explicit Box(Ulv::PersistentReader& reader)
        : m_object(reader.readOwnedObject<T>("Obj"))
    {
    }
    ~Box() override { delete m_object; }
    // The completion step that a real holder runs on what it holds, for the classes that
    // have one.
    void postProcessMain(Ulv::PersistentReader&) override
    {
        // Decided at compile time, so a T without completeRead() still compiles and this step is
        // empty for it.
        if constexpr (requires(T & object) { object.completeRead(); }) {
            if (m_object != nullptr)
                m_object->completeRead();
        }
    }
    void definePersistentFields(Ulv::PersistentWriter& w) const override { w.addField<T>("Obj"); }
    void writePersistentObject(Ulv::PersistentWriter& w) const override { w.writeObject("Obj", m_object); }
    T* get() const { return m_object; }
    // Hands the object to the caller and leaves null behind, so the destructor then deletes
    // nothing.
    T* take()
    {
        T* o = m_object;
        m_object = nullptr;
        return o;
    }

private:
    T* m_object;
};

// Writes object inside a Box registered as "test.Box" in types.
template <class T> QByteArray writeBoxed(Ulv::PersistentTypeDef& types, const T& object, std::string* error = nullptr)
{
    // The box only borrows the object here. The cast is needed because Box holds a plain T*, but
    // writing passes the pointer on without changing the object through it.
    Box<T> box(const_cast<T*>(&object));
    QByteArray bytes = writeMain(types, box, error);
    // Must come before the box goes out of scope, or its destructor would delete an object that
    // belongs to the caller.
    box.take();
    return bytes;
}

// Null also comes back when the box was read well but held no object; the error text is empty
// then.
template <class T>
std::unique_ptr<T> readBoxed(Ulv::PersistentTypeDef& types, const QByteArray& bytes, std::string* error = nullptr)
{
    auto box = readAs<Box<T>>(types, bytes, error);
    if (!box)
        return nullptr;
    return std::unique_ptr<T>(box->take());
}

// A class whose fields a test lists one by one; registered under any dotted
// name (each Tag is its own native type) it stands in for a real class when a
// stream should lack a field or hold it with another type.
using Value = std::variant<bool, char, int16_t, int32_t, int64_t, double, std::u16string>;

// Main picks the base class: true makes a bag that can be the root of a stream, false one that
// sits inside another object.
template <int Tag, bool Main = false>
class Bag : public std::conditional_t<Main, Ulv::MainPersistable, Ulv::Persistable> {
public:
    // The type is kept beside the pointer so that a null reference can still be declared. The
    // object isn't owned and must live until the bag has been written.
    struct Ref {
        std::string name;
        const std::type_info* type;
        const Ulv::Persistable* object;
    };
    struct DoubleArray {
        std::string name;
        std::vector<double> values;
    };
    struct BoolArray {
        std::string name;
        // A std::vector<bool> would pack its flags and has no data() pointer to hand to the
        // writer.
        std::vector<char> values; // one byte per flag, as bool is stored
    };
    struct ObjectArray {
        std::string name;
        const std::type_info* arrayType;
        const std::type_info* elementType;
        std::vector<const Ulv::Persistable*> elements;
    };

    // A bag is for writing: the constructor that takes a reader ignores it, so a bag read back has
    // empty lists.
    Bag() = default;
    explicit Bag(Ulv::PersistentReader&) { }

    // The variant's alternative decides the stored type, so the argument's type matters:
    // int16_t(5) becomes a short field and int32_t(5) an int field.
    Bag& value(const char* name, Value v)
    {
        values.emplace_back(name, std::move(v));
        return *this;
    }
    // Records the static type C, not the object's own class, so a test can declare the field as a
    // base class.
    template <class C> Bag& ref(const char* name, const C* object)
    {
        refs.push_back({ name, &typeid(C), object });
        return *this;
    }
    Bag& doubles(const char* name, std::vector<double> v)
    {
        doubleArrays.push_back({ name, std::move(v) });
        return *this;
    }
    Bag& bools(const char* name, std::vector<char> v)
    {
        boolArrays.push_back({ name, std::move(v) });
        return *this;
    }
    // The array is typed as a pointer to C pointers and its elements as C. C can't be deduced and
    // must be named in the call.
    template <class C> Bag& objects(const char* name, std::vector<const Ulv::Persistable*> elements)
    {
        objectArrays.push_back({ name, &typeid(C**), &typeid(C), std::move(elements) });
        return *this;
    }

    // Fields are declared by kind, not in the order of the calls: single values, references,
    // doubles, flags, then object arrays. Within one kind the order of the calls holds.
    void definePersistentFields(Ulv::PersistentWriter& w) const override
    {
        // Not a structured binding: clang 14 (the fuzz build) cannot capture one.
        for (const auto& entry : values) {
            const auto& name = entry.first;
            const auto& v = entry.second;
            // Only the type of the held alternative counts here; the value itself is written
            // later.
            std::visit(
                [&](const auto& x) {
                    using X = std::decay_t<decltype(x)>;
                    if constexpr (std::is_same_v<X, std::u16string>)
                        w.addField<char16_t*>(name.c_str());
                    else
                        w.addField<X>(name.c_str());
                },
                v);
        }
        for (const auto& r : refs)
            w.addField(r.name.c_str(), *r.type);
        for (const auto& a : doubleArrays)
            w.addArrayField<double>(a.name.c_str());
        for (const auto& a : boolArrays)
            w.addArrayField<bool>(a.name.c_str());
        for (const auto& a : objectArrays)
            w.addPersistableArrayField(a.name.c_str(), *a.arrayType, *a.elementType);
    }

    // Walks the same lists in the same order as the declarations, so each declared field gets its
    // value under the same name. String lengths are counted in char16_t units, not bytes.
    void writePersistentObject(Ulv::PersistentWriter& w) const override
    {
        for (const auto& [name, v] : values) {
            const char* n = name.c_str();
            std::visit(
                [&](const auto& x) {
                    using X = std::decay_t<decltype(x)>;
                    if constexpr (std::is_same_v<X, bool>)
                        w.writeBool(n, x);
                    else if constexpr (std::is_same_v<X, char>)
                        w.writeByte(n, x);
                    else if constexpr (std::is_same_v<X, int16_t>)
                        w.writeShort(n, x);
                    else if constexpr (std::is_same_v<X, int32_t>)
                        w.writeInt(n, x);
                    else if constexpr (std::is_same_v<X, int64_t>)
                        w.writeLong(n, x);
                    else if constexpr (std::is_same_v<X, double>)
                        w.writeDouble(n, x);
                    else
                        w.writeString(n, x.c_str(), static_cast<int32_t>(x.size()));
                },
                v);
        }
        for (const auto& r : refs)
            w.writeObject(r.name.c_str(), r.object);
        // An empty array goes out as a null pointer with count 0, whatever data() would return for
        // an empty vector.
        for (const auto& a : doubleArrays)
            w.writeArrayField(w.getArrayField(a.name.c_str(), typeid(double*)),
                a.values.empty() ? nullptr : a.values.data(), static_cast<int32_t>(a.values.size()));
        // The lookup uses bool*, the type the field was declared with, although the bytes come
        // from a vector of char.
        for (const auto& a : boolArrays)
            w.writeArrayField(w.getArrayField(a.name.c_str(), typeid(bool*)),
                a.values.empty() ? nullptr : a.values.data(), static_cast<int32_t>(a.values.size()));
        for (const auto& a : objectArrays)
            w.writeArrayField(w.getArrayField(a.name.c_str(), *a.arrayType),
                a.elements.empty() ? nullptr : a.elements.data(), static_cast<int32_t>(a.elements.size()));
    }

    std::vector<std::pair<std::string, Value>> values;
    std::vector<Ref> refs;
    std::vector<DoubleArray> doubleArrays;
    std::vector<BoolArray> boolArrays;
    std::vector<ObjectArray> objectArrays;
};

} // namespace PersistTest
