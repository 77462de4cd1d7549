#pragma once
// Small helpers shared by the persistence writer and reader.

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <typeinfo>

namespace Ulv {

// Object, string and array numbers: at most 8192 pages of 8192 entries, entry 0 meaning none.
constexpr int32_t MaxPoolEntries = 8192 * 8192 - 1;

// The readable (demangled) name of a native type, as messages show it.
std::string typeName(const std::type_info& type);

// Replaces each "%s" of the pattern by the next argument.
std::string formatTexts(const char* pattern, std::initializer_list<std::string> args);

template <class... Args> std::string formatMessage(const char* pattern, const Args&... args)
{
    return formatTexts(pattern, { std::string(args)... });
}

// Compared for every field of every object; names of twenty letters that differ only at the
// end are common ("ConstructionPointsX"), which the C library compares many bytes at a time.
inline bool sameFieldName(const std::string& stored, const char* name)
{
    return std::strcmp(stored.c_str(), name) == 0;
}

} // namespace Ulv
