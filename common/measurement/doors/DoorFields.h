#pragma once

// How the door classes hold their stored value kinds: a Byte field is one
// signed byte, held as a 32-bit value; texts are DoorText values.

#include <cstdint>

#include "base/persistence/PersistentReader.h"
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

} // namespace TqnSD::DoorFields
