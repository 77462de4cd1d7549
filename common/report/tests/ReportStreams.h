#pragma once
// Streams composed field by field, so that a test can leave fields out or store
// values that our own classes never write. A Bag<Tag> is registered under any
// persisted type name and stands in for the real class of that name.

#include <string>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include <QtCore/QByteArray>

#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/streams/ByteArrayStream.h"

namespace ReportTest {

using Value = std::variant<bool, int32_t, double, std::u16string>;

template <int Tag, bool Main = false>
class Bag : public std::conditional_t<Main, Ulv::MainPersistable, Ulv::Persistable> {
public:
    Bag() = default;
    explicit Bag(Ulv::PersistentReader&) { }

    Bag& value(const char* name, Value v)
    {
        values.emplace_back(name, std::move(v));
        return *this;
    }
    template <class C> Bag& ref(const char* name, const C* object)
    {
        refs.push_back({ name, &typeid(C), object });
        return *this;
    }
    template <class C> Bag& objects(const char* name, std::vector<const Ulv::Persistable*> elements)
    {
        arrays.push_back({ name, &typeid(C**), &typeid(C), std::move(elements) });
        return *this;
    }

    void definePersistentFields(Ulv::PersistentWriter& w) const override
    {
        for (const auto& [name, v] : values) {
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
        for (const auto& a : arrays)
            w.addPersistableArrayField(a.name.c_str(), *a.arrayType, *a.elementType);
    }

    void writePersistentObject(Ulv::PersistentWriter& w) const override
    {
        for (const auto& [name, v] : values) {
            const char* n = name.c_str();
            std::visit(
                [&](const auto& x) {
                    using X = std::decay_t<decltype(x)>;
                    if constexpr (std::is_same_v<X, bool>)
                        w.writeBool(n, x);
                    else if constexpr (std::is_same_v<X, int32_t>)
                        w.writeInt(n, x);
                    else if constexpr (std::is_same_v<X, double>)
                        w.writeDouble(n, x);
                    else
                        w.writeString(n, x.c_str(), static_cast<int32_t>(x.size()));
                },
                v);
        }
        for (const auto& r : refs)
            w.writeObject(r.name.c_str(), r.object);
        for (const auto& a : arrays)
            w.writeArrayField(w.getArrayField(a.name.c_str(), *a.arrayType),
                a.elements.empty() ? nullptr : a.elements.data(), static_cast<int32_t>(a.elements.size()));
    }

    struct Ref {
        std::string name;
        const std::type_info* type;
        const Ulv::Persistable* object;
    };
    struct Array {
        std::string name;
        const std::type_info* arrayType;
        const std::type_info* elementType;
        std::vector<const Ulv::Persistable*> elements;
    };
    std::vector<std::pair<std::string, Value>> values;
    std::vector<Ref> refs;
    std::vector<Array> arrays;
};

inline QByteArray writeMain(Ulv::PersistentTypeDef& types, const Ulv::MainPersistable& object, bool compressed = true)
{
    Tqn::ByteArrayWriter sink;
    Ulv::PersistentWriter writer(types, sink);
    writer.setCompressed(compressed);
    return writer.writeMainObject(object) ? sink.bytes() : QByteArray();
}

} // namespace ReportTest
