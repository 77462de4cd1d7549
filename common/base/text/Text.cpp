/*
 * Copying, comparing, hashing and resizing of zero-terminated texts. The wide copies measure their
 * source through wideLength and return arrays that the caller must release with array delete. All
 * three comparisons run through one template and differ only in how they map a character first.
 * Null is let through everywhere as a value of its own, distinct from an empty text.
 */
#include "base/text/Text.h"

#include <QtCore/QChar>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace Ulv {

int64_t wideLength(const char16_t* text)
{
    if (text == nullptr)
        return 0;
    const char16_t* p = text;
    while (*p != 0)
        ++p;
    return p - text;
}

char16_t* wcsdup(const char16_t* text)
{
    if (text == nullptr)
        return nullptr;
    return wcsdup(text, wideLength(text));
}

char16_t* wcsdup(const char16_t* text, int64_t length)
{
    if (text == nullptr)
        return nullptr;
    if (length < 0)
        length = wideLength(text);
    auto* copy = new char16_t[static_cast<size_t>(length) + 1];
    if (text != nullptr && length > 0)
        std::memcpy(copy, text, static_cast<size_t>(length) * sizeof(char16_t));
    copy[length] = 0;
    return copy;
}

char* strdup(const char* text)
{
    if (text == nullptr)
        return nullptr;
    const size_t n = std::strlen(text);
    auto* copy = new char[n + 1];
    std::memcpy(copy, text, n + 1);
    return copy;
}

namespace {

// Null sorts before every text, even an empty one, and a text sorts before its own extensions:
// "ab" against "abc" gives -1. The zero is tested before mapping, so neither pointer runs past its
// end.
template <class C, class Map> int compareTexts(const C* a, const C* b, Map map)
{
    if (a == nullptr)
        return b == nullptr ? 0 : -1;
    if (b == nullptr)
        return 1;
    for (;; ++a, ++b) {
        if (*a == 0)
            return *b == 0 ? 0 : -1;
        if (*b == 0)
            return 1;
        const auto ca = map(*a);
        const auto cb = map(*b);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
}

} // namespace

int compareWide(const char16_t* a, const char16_t* b)
{
    return compareTexts(a, b, [](char16_t c) { return static_cast<uint16_t>(c); });
}

int wcsCompare(const char16_t* a, const char16_t* b)
{
    return compareTexts(
        a, b, [](char16_t c) { return static_cast<uint16_t>(QChar::toLower(static_cast<char16_t>(c))); });
}

int compareNarrow(const char* a, const char* b)
{
    // Going through unsigned char puts bytes from 0x80 up after ASCII, whether or not the
    // platform's char is signed.
    return compareTexts(a, b, [](char c) { return static_cast<unsigned char>(c); });
}

uint32_t hashBytes(const char* text, int64_t length)
{
    uint32_t h = 0;
    if (text == nullptr)
        return 0;
    for (int64_t i = 0; i < length; ++i) {
        // The byte enters sign-extended, as the stored bucket layout expects.
        const auto b = static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(text[i])));
        // "ab" gives 97 * 2 = 194, then (194 XOR 98) * 2 = 320.
        h = (h ^ b) * 2u;
    }
    return h;
}

uint32_t hashName(const char* text)
{
    if (text == nullptr)
        return 0;
    return hashBytes(text, static_cast<int64_t>(std::strlen(text)));
}

double roundToStep(double v, double step)
{
    const double s = std::fabs(step);
    if (std::fabs(v) * 1e-16 > s || !(s > 0))
        return v;
    if (v < 0)
        return std::floor(v / s + 0.5) * s;
    return std::ceil(v / s - 0.5) * s;
}

char16_t* growWideBuffer(char16_t* buffer, int64_t oldSize, int64_t newSize)
{
    auto* fresh = new char16_t[static_cast<size_t>(std::max<int64_t>(newSize, 1))];
    const int64_t keep = std::min(oldSize, newSize);
    if (buffer != nullptr && keep > 0)
        std::memcpy(fresh, buffer, static_cast<size_t>(keep) * sizeof(char16_t));
    // Released only after the copy, so a failed allocation leaves the old buffer intact.
    // Characters past the kept ones are uninitialised and no terminating zero is added.
    delete[] buffer;
    return fresh;
}

} // namespace Ulv
