#pragma once

// How the door classes hold their stored value kinds: a Byte field is one
// signed byte, held as a 32-bit value; texts are DoorText values. DoorTable
// builds a class's field table with entries for these kinds beside the plain
// ones of Ulv::FieldTable.

#include <cstddef>
#include <cstdint>
#include <utility>

#include "base/persistence/FieldTable.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "measurement/doors/DoorOwnedPtr.h"
#include "measurement/doors/DoorText.h"

namespace TqnSD::DoorFields {

inline DoorText readText(Ulv::PersistentReader& reader, const char* name, const char16_t* def = nullptr)
{
    return DoorText(reader.readText(name, def));
}

inline int32_t byteValue(char c)
{
    return static_cast<int32_t>(static_cast<signed char>(c));
}

inline int32_t readByteValue(Ulv::PersistentReader& reader, const char* name, int32_t def)
{
    return byteValue(reader.readByte(name, static_cast<char>(static_cast<signed char>(def))));
}

// Kept to one signed byte, as every Byte field is stored.
inline char toByte(int32_t v)
{
    return static_cast<char>(static_cast<signed char>(v));
}

// A field table of T with the door kinds; every entry is optional, as the door
// files have always been read. Converts to the Ulv::FieldTable it built.
template <class T> class DoorTable {
public:
    template <class M> DoorTable&& value(const char* name, M T::*member, M def) &&
    {
        (void)std::move(m_table).value(name, member, def);
        return std::move(*this);
    }
    DoorTable&& custom(std::vector<const char*> names, typename Ulv::FieldTable<T>::DefineFn define,
        typename Ulv::FieldTable<T>::ReadFn read, typename Ulv::FieldTable<T>::WriteFn write) &&
    {
        (void)std::move(m_table).custom(std::move(names), define, read, write);
        return std::move(*this);
    }
    // Several stored fields that together hold one member (see Ulv::FieldTable::group).
    template <Ulv::FieldNames Stored, class Codec, auto... Path> DoorTable&& group() &&
    {
        (void)std::move(m_table).template group<Stored, Codec, Path...>();
        return std::move(*this);
    }
    // A text read as null when absent, written as held.
    template <DoorText T::*Member, Ulv::FieldNames Name> DoorTable&& text() &&
    {
        return std::move(*this).custom(
            { Name.text }, &defineText<Name>, &readTextAs<Member, Name, false>, &writeTextAs<Member, Name, false>);
    }
    // A text read as empty when absent and written as empty when null.
    template <DoorText T::*Member, Ulv::FieldNames Name> DoorTable&& textOrEmpty() &&
    {
        return std::move(*this).custom(
            { Name.text }, &defineText<Name>, &readTextAs<Member, Name, true>, &writeTextAs<Member, Name, true>);
    }
    // A signed byte held as a 32-bit value.
    template <int32_t T::*Member, Ulv::FieldNames Name, int32_t Def> DoorTable&& byte() &&
    {
        return std::move(*this).custom(
            { Name.text }, &defineByte<Name>, &readByteAs<Member, Name, Def>, &writeByteAs<Member, Name>);
    }
    // A 16-bit value held as a 32-bit one.
    template <int32_t T::*Member, Ulv::FieldNames Name, int32_t Def> DoorTable&& shortValue() &&
    {
        return std::move(*this).custom(
            { Name.text }, &defineShort<Name>, &readShortAs<Member, Name, Def>, &writeShortAs<Member, Name>);
    }
    // An unsigned byte (a count).
    template <uint8_t T::*Member, Ulv::FieldNames Name> DoorTable&& count() &&
    {
        return std::move(*this).custom(
            { Name.text }, &defineByte<Name>, &readCountAs<Member, Name>, &writeCountAs<Member, Name>);
    }
    // An owned object, null when absent.
    template <class C, DoorOwnedPtr<C> T::*Member, Ulv::FieldNames Name> DoorTable&& owned() &&
    {
        return std::move(*this).custom(
            { Name.text }, &defineObject<C, Name>, &readOwnedAs<C, Member, Name>, &writeOwnedAs<C, Member, Name>);
    }

    // An object member written as held; nothing is read (the library classes
    // are only written).
    template <class C, C T::*Member, Ulv::FieldNames Name> DoorTable&& writtenObject() &&
    {
        return std::move(*this).custom({ Name.text }, &defineObject<C, Name>, nullptr, &writeMemberAs<C, Member, Name>);
    }

    operator Ulv::FieldTable<T>() && { return std::move(m_table); }

private:
    template <Ulv::FieldNames Name> static void defineText(Ulv::PersistentWriter& w)
    {
        w.addField<char16_t*>(Name.text);
    }
    template <DoorText T::*Member, Ulv::FieldNames Name, bool Empty>
    static void readTextAs(Ulv::PersistentReader& r, T& o)
    {
        o.*Member = readText(r, Name.text, Empty ? u"" : nullptr);
    }
    template <DoorText T::*Member, Ulv::FieldNames Name, bool Empty>
    static void writeTextAs(Ulv::PersistentWriter& w, const T& o)
    {
        const DoorText& t = o.*Member;
        w.writeString(Name.text, Empty && t.isNull() ? u"" : t.get());
    }
    template <Ulv::FieldNames Name> static void defineByte(Ulv::PersistentWriter& w) { w.addField<char>(Name.text); }
    template <int32_t T::*Member, Ulv::FieldNames Name, int32_t Def>
    static void readByteAs(Ulv::PersistentReader& r, T& o)
    {
        o.*Member = readByteValue(r, Name.text, Def);
    }
    template <int32_t T::*Member, Ulv::FieldNames Name> static void writeByteAs(Ulv::PersistentWriter& w, const T& o)
    {
        w.writeByte(Name.text, toByte(o.*Member));
    }
    template <Ulv::FieldNames Name> static void defineShort(Ulv::PersistentWriter& w)
    {
        w.addField<int16_t>(Name.text);
    }
    template <int32_t T::*Member, Ulv::FieldNames Name, int32_t Def>
    static void readShortAs(Ulv::PersistentReader& r, T& o)
    {
        o.*Member = r.readShort(Name.text, static_cast<int16_t>(Def));
    }
    template <int32_t T::*Member, Ulv::FieldNames Name> static void writeShortAs(Ulv::PersistentWriter& w, const T& o)
    {
        w.writeShort(Name.text, static_cast<int16_t>(o.*Member));
    }
    template <uint8_t T::*Member, Ulv::FieldNames Name> static void readCountAs(Ulv::PersistentReader& r, T& o)
    {
        o.*Member = static_cast<uint8_t>(r.readByte(Name.text, 0));
    }
    template <uint8_t T::*Member, Ulv::FieldNames Name> static void writeCountAs(Ulv::PersistentWriter& w, const T& o)
    {
        w.writeByte(Name.text, static_cast<char>(o.*Member));
    }
    template <class C, Ulv::FieldNames Name> static void defineObject(Ulv::PersistentWriter& w)
    {
        w.addField<C>(Name.text);
    }
    template <class C, DoorOwnedPtr<C> T::*Member, Ulv::FieldNames Name>
    static void readOwnedAs(Ulv::PersistentReader& r, T& o)
    {
        o.*Member = r.readOwned<C>(Name.text, nullptr);
    }
    template <class C, DoorOwnedPtr<C> T::*Member, Ulv::FieldNames Name>
    static void writeOwnedAs(Ulv::PersistentWriter& w, const T& o)
    {
        w.writeObject(Name.text, (o.*Member).get());
    }

    template <class C, C T::*Member, Ulv::FieldNames Name>
    static void writeMemberAs(Ulv::PersistentWriter& w, const T& o)
    {
        w.writeObject(Name.text, &(o.*Member));
    }

    Ulv::FieldTable<T> m_table;
};

} // namespace TqnSD::DoorFields
