#pragma once
// One list of the persisted fields of a class, from which its field declaration, its
// reading and its writing all follow, so that the three can never disagree on a name or a
// kind. A class keeps its three functions as the interface and lets its table do the work:
//
//     class Layer : public Ulv::Persistable {
//     public:
//         explicit Layer(Ulv::PersistentReader& r) { fields().read(r, *this); }
//         void definePersistentFields(Ulv::PersistentWriter& w) const override { fields().define(w); }
//         void writePersistentObject(Ulv::PersistentWriter& w) const override { fields().write(w, *this); }
//     private:
//         static const Ulv::FieldTable<Layer>& fields();
//         int32_t m_colour = 0;
//         Ulv::OwnedText m_name;
//         Ulv::Owned<Profile> m_profile;
//     };
//
//     const Ulv::FieldTable<Layer>& Layer::fields()
//     {
//         static const auto table = Ulv::FieldTable<Layer>()
//                                       .value("Color", &Layer::m_colour, 0)
//                                       .text("Name", &Layer::m_name, nullptr)
//                                       .owned("Profile", &Layer::m_profile, nullptr);
//         return table;
//     }
//
// The order of the entries is the order of the declaration, which the stored format
// keeps: never reorder a table. A base class's fields come from the base class's own
// functions, called first, as before. A form with a default (or nullptr) reads optionally;
// one without fails the read when the stream lacks the field. Fields that fit no entry
// kind (derived values, versions, several members in one field) go through custom().
//
// Values of the common kinds and texts are read through the table's list of names, which a
// reader resolves once per class of a stream (see NamedRecord): a class read a million times
// a load pays no look-up by name per object. Failures and defaults are those of the reads by
// name.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "base/persistence/Owned.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"

namespace Ulv {

namespace detail {

template <class M> struct StoredValue {
    using Type = std::conditional_t<std::is_enum_v<M>, int32_t, M>;
    static_assert(
        std::is_same_v<Type,
            bool> || std::is_same_v<Type, char> || std::is_same_v<Type, int16_t> || std::is_same_v<Type, int32_t> || std::is_same_v<Type, int64_t> || std::is_same_v<Type, float> || std::is_same_v<Type, double> || std::is_same_v<Type, char16_t>,
        "a field value is bool, char, int16_t, int32_t, int64_t, float, double, char16_t or an enum");
};

template <class S> S readStored(PersistentReader& r, const char* name)
{
    if constexpr (std::is_same_v<S, bool>)
        return r.readBool(name);
    else if constexpr (std::is_same_v<S, char>)
        return r.readByte(name);
    else if constexpr (std::is_same_v<S, int16_t>)
        return r.readShort(name);
    else if constexpr (std::is_same_v<S, int32_t>)
        return r.readInt(name);
    else if constexpr (std::is_same_v<S, int64_t>)
        return r.readLong(name);
    else if constexpr (std::is_same_v<S, float>)
        return r.readFloat(name);
    else if constexpr (std::is_same_v<S, double>)
        return r.readDouble(name);
    else
        return r.readChar(name);
}

template <class S> S readStored(PersistentReader& r, const char* name, S def)
{
    if constexpr (std::is_same_v<S, bool>)
        return r.readBool(name, def);
    else if constexpr (std::is_same_v<S, char>)
        return r.readByte(name, def);
    else if constexpr (std::is_same_v<S, int16_t>)
        return r.readShort(name, def);
    else if constexpr (std::is_same_v<S, int32_t>)
        return r.readInt(name, def);
    else if constexpr (std::is_same_v<S, int64_t>)
        return r.readLong(name, def);
    else if constexpr (std::is_same_v<S, float>)
        return r.readFloat(name, def);
    else if constexpr (std::is_same_v<S, double>)
        return r.readDouble(name, def);
    else
        return r.readChar(name, def);
}

template <class S> void writeStored(PersistentWriter& w, const char* name, S value)
{
    if constexpr (std::is_same_v<S, bool>)
        w.writeBool(name, value);
    else if constexpr (std::is_same_v<S, char>)
        w.writeByte(name, value);
    else if constexpr (std::is_same_v<S, int16_t>)
        w.writeShort(name, value);
    else if constexpr (std::is_same_v<S, int32_t>)
        w.writeInt(name, value);
    else if constexpr (std::is_same_v<S, int64_t>)
        w.writeLong(name, value);
    else if constexpr (std::is_same_v<S, float>)
        w.writeFloat(name, value);
    else if constexpr (std::is_same_v<S, double>)
        w.writeDouble(name, value);
    else
        w.writeChar(name, value);
}

} // namespace detail

// Stored field names as a template argument: one name, or several separated by '|'
// ("P1X|P1Y"). The texts live as long as the program.
template <size_t N> struct FieldNames {
    char text[N] {};
    size_t count = 1;
    size_t starts[N] {};
    constexpr FieldNames(const char (&names)[N])
    {
        for (size_t i = 0; i < N; ++i) {
            const bool separator = names[i] == '|';
            text[i] = separator ? '\0' : names[i];
            if (separator)
                starts[count++] = i + 1;
        }
    }
    constexpr const char* operator[](size_t i) const { return text + starts[i]; }
};

template <class T> class FieldTable {
public:
    // One entry: declares, reads and writes its field.
    class Entry {
    public:
        virtual ~Entry() = default;
        virtual void define(PersistentWriter& w) const = 0;
        // record holds the table's list of names; m_place is this entry's in it (-1: not listed).
        virtual void read(PersistentReader& r, const NamedRecord& record, T& object) const = 0;
        virtual void write(PersistentWriter& w, const T& object) const = 0;
        // The stored names, for the consistency checks of the tests.
        virtual void names(std::vector<std::string>& out) const { out.emplace_back(m_name); }

    protected:
        explicit Entry(const char* name)
            : m_name(name)
        {
        }
        const char* m_name;
        int32_t m_place = -1;

    private:
        friend class FieldTable;
        // Whether the entry reads through the list of names.
        virtual bool listed() const { return false; }
    };

    FieldTable() = default;
    FieldTable(FieldTable&&) noexcept = default;
    FieldTable(const FieldTable&) = delete;
    FieldTable& operator=(const FieldTable&) = delete;

    // Vets a value as it is read: returns the value to keep, or throws (which fails the read).
    template <class M> using Check = M (*)(M);

    // A number, flag or character; an enum is stored as a 32-bit integer. The member may
    // be one of a base class of T (a persisted wrapper of a value type).
    template <class C, class M> FieldTable&& value(const char* name, M C::*member) &&
    {
        return add(std::make_unique<Value<M, MemberPath<M>>>(name, MemberPath<M> { member }, false, M {}, nullptr));
    }
    template <class C, class M>
    FieldTable&& value(
        const char* name, M C::*member, std::type_identity_t<M> def, std::type_identity_t<Check<M>> check = nullptr) &&
    {
        return add(std::make_unique<Value<M, MemberPath<M>>>(name, MemberPath<M> { member }, true, def, check));
    }
    // The same for a member of a member (one coordinate of a point).
    template <class C, class O, class I, class M> FieldTable&& value(const char* name, O C::*outer, M I::*inner) &&
    {
        return add(std::make_unique<Value<M, NestedPath<O, I, M>>>(
            name, NestedPath<O, I, M> { outer, inner }, false, M {}, nullptr));
    }
    template <class C, class O, class I, class M>
    FieldTable&& value(const char* name, O C::*outer, M I::*inner, std::type_identity_t<Check<M>> check) &&
    {
        return add(std::make_unique<Value<M, NestedPath<O, I, M>>>(
            name, NestedPath<O, I, M> { outer, inner }, false, M {}, check));
    }
    template <class C, class O, class I, class M>
    FieldTable&& value(const char* name, O C::*outer, M I::*inner, std::type_identity_t<M> def,
        std::type_identity_t<Check<M>> check = nullptr) &&
    {
        return add(std::make_unique<Value<M, NestedPath<O, I, M>>>(
            name, NestedPath<O, I, M> { outer, inner }, true, def, check));
    }
    // A text; the optional form reads def (copied) when the field is absent.
    FieldTable&& text(const char* name, OwnedText T::*member) &&
    {
        return add(std::make_unique<Text>(name, member, false, nullptr));
    }
    FieldTable&& text(const char* name, OwnedText T::*member, const char16_t* def) &&
    {
        return add(std::make_unique<Text>(name, member, true, def));
    }
    // An object the holder owns.
    template <class C> FieldTable&& owned(const char* name, Owned<C> T::*member) &&
    {
        return add(std::make_unique<OwnedRef<C>>(name, member, false));
    }
    template <class C> FieldTable&& owned(const char* name, Owned<C> T::*member, std::nullptr_t) &&
    {
        return add(std::make_unique<OwnedRef<C>>(name, member, true));
    }
    // An object the holder refers to without owning it (a link into the same document).
    template <class C> FieldTable&& reference(const char* name, C* T::*member) &&
    {
        return add(std::make_unique<PlainRef<C>>(name, member, false, true));
    }
    template <class C> FieldTable&& reference(const char* name, C* T::*member, std::nullptr_t) &&
    {
        return add(std::make_unique<PlainRef<C>>(name, member, true, true));
    }
    // A link that is written for the readers of the format but never read back: the holder
    // of the object sets it after reading (a child's pointer to its parent).
    template <class C> FieldTable&& backLink(const char* name, C* T::*member) &&
    {
        return add(std::make_unique<PlainRef<C>>(name, member, true, false));
    }
    // A block of values or texts.
    template <class E> FieldTable&& array(const char* name, OwnedArray<E> T::*member) &&
    {
        return add(std::make_unique<Array<E>>(name, member, false));
    }
    template <class E> FieldTable&& array(const char* name, OwnedArray<E> T::*member, std::nullptr_t) &&
    {
        return add(std::make_unique<Array<E>>(name, member, true));
    }
    // A block of owned objects; the holder claims them in its postProcessRead hook.
    template <class C> FieldTable&& objects(const char* name, OwnedObjectArray<C> T::*member) &&
    {
        return add(std::make_unique<Objects<C>>(name, member, false));
    }
    template <class C> FieldTable&& objects(const char* name, OwnedObjectArray<C> T::*member, std::nullptr_t) &&
    {
        return add(std::make_unique<Objects<C>>(name, member, true));
    }
    // Fields that fit no kind above: the three steps written out, under the stored names
    // listed (for the consistency checks). Any of the functions may be null.
    using DefineFn = void (*)(PersistentWriter&);
    using ReadFn = void (*)(PersistentReader&, T&);
    using WriteFn = void (*)(PersistentWriter&, const T&);
    FieldTable&& custom(std::vector<const char*> names, DefineFn defineFn, ReadFn readFn, WriteFn writeFn) &&
    {
        return add(std::make_unique<Custom>(std::move(names), defineFn, readFn, writeFn));
    }
    // Several stored fields that together hold one member, reached through Path (a member,
    // or a member of a member): a point stored as its coordinates, a door leaf's five
    // fields. Codec gives, for the stored names in order (a std::array of texts):
    //     static void define(PersistentWriter&, const Names&);
    //     static void read(PersistentReader&, const Names&, Member&);
    //     static void write(PersistentWriter&, const Names&, const Member&);
    template <FieldNames Stored, class Codec, auto... Path> FieldTable&& group() &&
    {
        const auto& names = groupNames<Stored>();
        return std::move(*this).custom(std::vector<const char*>(names.begin(), names.end()),
            &groupDefine<Stored, Codec>, &groupRead<Stored, Codec, Path...>, &groupWrite<Stored, Codec, Path...>);
    }

    void define(PersistentWriter& w) const
    {
        for (const auto& e : m_entries)
            e->define(w);
    }
    void read(PersistentReader& r, T& object) const
    {
        const NamedRecord record = r.record(*m_listed);
        for (const auto& e : m_entries)
            e->read(r, record, object);
    }
    void write(PersistentWriter& w, const T& object) const
    {
        for (const auto& e : m_entries)
            e->write(w, object);
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const auto& e : m_entries)
            e->names(out);
        return out;
    }

private:
    template <FieldNames Stored> static const std::array<const char*, Stored.count>& groupNames()
    {
        static const auto names = [] {
            std::array<const char*, Stored.count> out {};
            for (size_t i = 0; i < Stored.count; ++i)
                out[i] = Stored[i];
            return out;
        }();
        return names;
    }
    template <FieldNames Stored, class Codec> static void groupDefine(PersistentWriter& w)
    {
        Codec::define(w, groupNames<Stored>());
    }
    template <FieldNames Stored, class Codec, auto... Path> static void groupRead(PersistentReader& r, T& object)
    {
        Codec::read(r, groupNames<Stored>(), (object.*....*Path));
    }
    template <FieldNames Stored, class Codec, auto... Path> static void groupWrite(PersistentWriter& w, const T& object)
    {
        Codec::write(w, groupNames<Stored>(), (object.*....*Path));
    }

    FieldTable&& add(std::unique_ptr<Entry> entry)
    {
        if (entry->listed()) {
            entry->m_place = static_cast<int32_t>(m_names.size());
            m_names.push_back(entry->m_name);
            // A new list, with an identity of its own: tables are made once, at their first use.
            m_listed = std::make_unique<ReadNames>(m_names);
        }
        m_entries.push_back(std::move(entry));
        return std::move(*this);
    }

    // Where a value lives in the object: a member of T (or of a base of T) ...
    template <class M> struct MemberPath {
        M T::*member;
        M& in(T& object) const { return object.*member; }
        const M& in(const T& object) const { return object.*member; }
    };
    // ... or a member of such a member.
    template <class O, class I, class M> struct NestedPath {
        static_assert(std::is_base_of_v<I, O>, "the inner member belongs to the outer member's class");
        O T::*outer;
        M I::*inner;
        M& in(T& object) const { return static_cast<I&>(object.*outer).*inner; }
        const M& in(const T& object) const { return static_cast<const I&>(object.*outer).*inner; }
    };

    template <class M, class Path> class Value final : public Entry {
        using S = typename detail::StoredValue<M>::Type;

    public:
        Value(const char* name, Path path, bool optional, M def, Check<M> check)
            : Entry(name)
            , m_path(path)
            , m_optional(optional)
            , m_def(def)
            , m_check(check)
        {
        }
        void define(PersistentWriter& w) const override { w.addField<S>(this->m_name); }
        void read(PersistentReader& r, const NamedRecord& record, T& object) const override
        {
            const S v = readValue(r, record);
            m_path.in(object) = m_check != nullptr ? m_check(static_cast<M>(v)) : static_cast<M>(v);
        }
        void write(PersistentWriter& w, const T& object) const override
        {
            detail::writeStored<S>(w, this->m_name, static_cast<S>(m_path.in(object)));
        }

    private:
        static constexpr bool kListed
            = std::is_same_v<S,
                  char> || std::is_same_v<S, int16_t> || std::is_same_v<S, int32_t> || std::is_same_v<S, double>;
        bool listed() const override { return kListed; }
        S readValue(PersistentReader& r, const NamedRecord& record) const
        {
            if constexpr (kListed) {
                const int32_t at = this->m_place;
                const auto def = static_cast<S>(m_def);
                if constexpr (std::is_same_v<S, char>)
                    return m_optional ? record.readByte(at, def) : record.readByte(at);
                else if constexpr (std::is_same_v<S, int16_t>)
                    return m_optional ? record.readShort(at, def) : record.readShort(at);
                else if constexpr (std::is_same_v<S, int32_t>)
                    return m_optional ? record.readInt(at, def) : record.readInt(at);
                else
                    return m_optional ? record.readDouble(at, def) : record.readDouble(at);
            }
            else {
                return m_optional ? detail::readStored<S>(r, this->m_name, static_cast<S>(m_def))
                                  : detail::readStored<S>(r, this->m_name);
            }
        }

        Path m_path;
        bool m_optional;
        M m_def;
        Check<M> m_check;
    };

    class Text final : public Entry {
    public:
        Text(const char* name, OwnedText T::*member, bool optional, const char16_t* def)
            : Entry(name)
            , m_member(member)
            , m_optional(optional)
            , m_def(def)
        {
        }
        void define(PersistentWriter& w) const override { w.addField<char16_t*>(this->m_name); }
        void read(PersistentReader& r, const NamedRecord& record, T& object) const override
        {
            object.*m_member
                = m_optional ? r.readText(record, this->m_place, m_def) : r.readText(record, this->m_place);
        }
        void write(PersistentWriter& w, const T& object) const override
        {
            w.writeString(this->m_name, (object.*m_member).get());
        }

    private:
        bool listed() const override { return true; }

        OwnedText T::*m_member;
        bool m_optional;
        const char16_t* m_def;
    };

    template <class C> class OwnedRef final : public Entry {
    public:
        OwnedRef(const char* name, Owned<C> T::*member, bool optional)
            : Entry(name)
            , m_member(member)
            , m_optional(optional)
        {
        }
        void define(PersistentWriter& w) const override { w.addField<C>(this->m_name); }
        void read(PersistentReader& r, const NamedRecord&, T& object) const override
        {
            object.*m_member = m_optional ? r.readOwned<C>(this->m_name, nullptr) : r.readOwned<C>(this->m_name);
        }
        void write(PersistentWriter& w, const T& object) const override
        {
            w.writeObject(this->m_name, (object.*m_member).get());
        }

    private:
        Owned<C> T::*m_member;
        bool m_optional;
    };

    template <class C> class PlainRef final : public Entry {
    public:
        PlainRef(const char* name, C* T::*member, bool optional, bool read)
            : Entry(name)
            , m_member(member)
            , m_optional(optional)
            , m_read(read)
        {
        }
        void define(PersistentWriter& w) const override { w.addField<C>(this->m_name); }
        void read(PersistentReader& r, const NamedRecord&, T& object) const override
        {
            if (m_read)
                object.*m_member = m_optional ? r.readObject<C>(this->m_name, nullptr) : r.readObject<C>(this->m_name);
        }
        void write(PersistentWriter& w, const T& object) const override
        {
            w.writeObject(this->m_name, object.*m_member);
        }
        void names(std::vector<std::string>& out) const override
        {
            // A back link is declared and written but read by nobody: listed apart.
            out.emplace_back(m_read ? std::string(this->m_name) : std::string(this->m_name) + " (written only)");
        }

    private:
        C* T::*m_member;
        bool m_optional;
        bool m_read;
    };

    template <class E> class Array final : public Entry {
    public:
        Array(const char* name, OwnedArray<E> T::*member, bool optional)
            : Entry(name)
            , m_member(member)
            , m_optional(optional)
        {
        }
        void define(PersistentWriter& w) const override { w.addArrayField<E>(this->m_name); }
        void read(PersistentReader& r, const NamedRecord& record, T& object) const override
        {
            if constexpr (kListed)
                object.*m_member = r.readOwnedArray<E>(record, this->m_place, m_optional);
            else
                object.*m_member
                    = m_optional ? r.readOwnedArray<E>(this->m_name, nullptr) : r.readOwnedArray<E>(this->m_name);
        }
        void write(PersistentWriter& w, const T& object) const override
        {
            const OwnedArray<E>& a = object.*m_member;
            w.writeArrayField<E>(this->m_name, a.data(), a.size());
        }

    private:
        // Blocks of values go through the list; blocks of texts by their name.
        static constexpr bool kListed = std::is_arithmetic_v<E>;
        bool listed() const override { return kListed; }

        OwnedArray<E> T::*m_member;
        bool m_optional;
    };

    template <class C> class Objects final : public Entry {
    public:
        Objects(const char* name, OwnedObjectArray<C> T::*member, bool optional)
            : Entry(name)
            , m_member(member)
            , m_optional(optional)
        {
        }
        void define(PersistentWriter& w) const override { w.addPersistableArrayField<C>(this->m_name); }
        void read(PersistentReader& r, const NamedRecord&, T& object) const override
        {
            object.*m_member
                = m_optional ? r.readOwnedObjects<C>(this->m_name, nullptr) : r.readOwnedObjects<C>(this->m_name);
        }
        void write(PersistentWriter& w, const T& object) const override
        {
            const OwnedObjectArray<C>& a = object.*m_member;
            w.writeArrayField<C*>(this->m_name, a.data(), a.size());
        }

    private:
        OwnedObjectArray<C> T::*m_member;
        bool m_optional;
    };

    class Custom final : public Entry {
    public:
        Custom(std::vector<const char*> names, DefineFn defineFn, ReadFn readFn, WriteFn writeFn)
            : Entry(names.empty() ? "" : names.front())
            , m_names(std::move(names))
            , m_define(defineFn)
            , m_read(readFn)
            , m_write(writeFn)
        {
        }
        void define(PersistentWriter& w) const override
        {
            if (m_define)
                m_define(w);
        }
        void read(PersistentReader& r, const NamedRecord&, T& object) const override
        {
            if (m_read)
                m_read(r, object);
        }
        void write(PersistentWriter& w, const T& object) const override
        {
            if (m_write)
                m_write(w, object);
        }
        void names(std::vector<std::string>& out) const override
        {
            for (const char* n : m_names)
                out.emplace_back(n);
        }

    private:
        std::vector<const char*> m_names;
        DefineFn m_define;
        ReadFn m_read;
        WriteFn m_write;
    };

    std::vector<std::unique_ptr<Entry>> m_entries;
    std::vector<const char*> m_names; // of the listed entries, in order
    std::unique_ptr<ReadNames> m_listed = std::make_unique<ReadNames>(std::vector<const char*>());
};

} // namespace Ulv
