#pragma once
// Small helpers shared by the persistence writer and reader.

#include <cstdint>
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

// Field names are a few letters, compared for every field of every object: in place, without a
// library call each.
inline bool sameFieldName(const std::string& stored, const char* name)
{
    for (const char* at = stored.c_str();; ++at, ++name) {
        if (*at != *name)
            return false;
        if (*at == 0)
            return true;
    }
}

} // namespace Ulv
