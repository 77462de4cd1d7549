/*
 * Translates a key code, a shift state and a layer number into the text to type, and lists the
 * keys of a layer. Each layer has its own letter table, and a KeyMap adds one table of digits and
 * signs common to its layers; basic() and full() differ only in that table. Listing and lookup
 * both treat the layer's own entries first and the common ones after them. The tables are
 * constant, so the maps hold no changing state.
 */
#include "kit/KeyMap.h"

#include "base/Exceptions.h"

#include <QtCore/Qt>

#include <iterator>

namespace Kit {

namespace KeyMapData {

// Each text is one UTF-16 unit and its terminating zero. A character that needs a surrogate pair,
// or a text of two letters, does not fit and will not compile.
struct Entry {
    int key;
    char16_t text[2];
    char16_t shifted[2];
};

namespace {

// Letters are keyed by their capital's code: 'Q' (81) is found, 'q' (113) is not.
constexpr Entry kLatin[] = {
    { 'Q', u"q", u"Q" },
    { 'W', u"w", u"W" },
    { 'E', u"e", u"E" },
    { 'R', u"r", u"R" },
    { 'T', u"t", u"T" },
    { 'Y', u"y", u"Y" },
    { 'U', u"u", u"U" },
    { 'I', u"i", u"I" },
    { 'O', u"o", u"O" },
    { 'P', u"p", u"P" },
    { 'A', u"a", u"A" },
    { 'S', u"s", u"S" },
    { 'D', u"d", u"D" },
    { 'F', u"f", u"F" },
    { 'G', u"g", u"G" },
    { 'H', u"h", u"H" },
    { 'J', u"j", u"J" },
    { 'K', u"k", u"K" },
    { 'L', u"l", u"L" },
    { 'Z', u"z", u"Z" },
    { 'X', u"x", u"X" },
    { 'C', u"c", u"C" },
    { 'V', u"v", u"V" },
    { 'B', u"b", u"B" },
    { 'N', u"n", u"N" },
    { 'M', u"m", u"M" },
};

// Q and W give the same text with and without shift: the Greek question mark and the final sigma
// have no capital form.
constexpr Entry kGreek[] = {
    { 'Q', u"\u037E", u"\u037E" },
    { 'W', u"\u03C2", u"\u03C2" },
    { 'E', u"\u03B5", u"\u0395" },
    { 'R', u"\u03C1", u"\u03A1" },
    { 'T', u"\u03C4", u"\u03A4" },
    { 'Y', u"\u03C5", u"\u03A5" },
    { 'U', u"\u03B8", u"\u0398" },
    { 'I', u"\u03B9", u"\u0399" },
    { 'O', u"\u03BF", u"\u039F" },
    { 'P', u"\u03C0", u"\u03A0" },
    { 'A', u"\u03B1", u"\u0391" },
    { 'S', u"\u03C3", u"\u03A3" },
    { 'D', u"\u03B4", u"\u0394" },
    { 'F', u"\u03C6", u"\u03A6" },
    { 'G', u"\u03B3", u"\u0393" },
    { 'H', u"\u03B7", u"\u0397" },
    { 'J', u"\u03BE", u"\u039E" },
    { 'K', u"\u03BA", u"\u039A" },
    { 'L', u"\u03BB", u"\u039B" },
    { 'Z', u"\u03B6", u"\u0396" },
    { 'X', u"\u03C7", u"\u03A7" },
    { 'C', u"\u03C8", u"\u03A8" },
    { 'V', u"\u03C9", u"\u03A9" },
    { 'B', u"\u03B2", u"\u0392" },
    { 'N', u"\u03BD", u"\u039D" },
    { 'M', u"\u03BC", u"\u039C" },
};

// Russian needs 32 letters, six more than the Latin keys offer. The extra ones use the codes of
// F30 to F35, which clash with neither the letters nor the common signs.
constexpr Entry kRussian[] = {
    { 'Q', u"\u0439", u"\u0419" },
    { 'W', u"\u0446", u"\u0426" },
    { 'E', u"\u0443", u"\u0423" },
    { 'R', u"\u043A", u"\u041A" },
    { 'T', u"\u0435", u"\u0415" },
    { 'Y', u"\u043D", u"\u041D" },
    { 'U', u"\u0433", u"\u0413" },
    { 'I', u"\u0448", u"\u0428" },
    { 'O', u"\u0449", u"\u0429" },
    { 'P', u"\u0437", u"\u0417" },
    { Qt::Key_F35, u"\u0445", u"\u0425" },
    { Qt::Key_F34, u"\u044A", u"\u042A" },
    { 'A', u"\u0444", u"\u0424" },
    { 'S', u"\u044B", u"\u042B" },
    { 'D', u"\u0432", u"\u0412" },
    { 'F', u"\u0430", u"\u0410" },
    { 'G', u"\u043F", u"\u041F" },
    { 'H', u"\u0440", u"\u0420" },
    { 'J', u"\u043E", u"\u041E" },
    { 'K', u"\u043B", u"\u041B" },
    { 'L', u"\u0434", u"\u0414" },
    { Qt::Key_F33, u"\u0436", u"\u0416" },
    { Qt::Key_F32, u"\u044D", u"\u042D" },
    { 'Z', u"\u044F", u"\u042F" },
    { 'X', u"\u0447", u"\u0427" },
    { 'C', u"\u0441", u"\u0421" },
    { 'V', u"\u043C", u"\u041C" },
    { 'B', u"\u0438", u"\u0418" },
    { 'N', u"\u0442", u"\u0422" },
    { 'M', u"\u044C", u"\u042C" },
    { Qt::Key_F31, u"\u0431", u"\u0411" },
    { Qt::Key_F30, u"\u044E", u"\u042E" },
};

// The codes are those of the unshifted characters, such as 49 for "1". The square brackets have no
// key of their own here and sit on shifted 7 and 8.
constexpr Entry kBasicCommon[] = {
    { 49, u"1", u"!" },
    { 50, u"2", u"@" },
    { 51, u"3", u"#" },
    { 52, u"4", u"$" },
    { 53, u"5", u"%" },
    { 54, u"6", u"+" },
    { 55, u"7", u"[" },
    { 56, u"8", u"]" },
    { 57, u"9", u"(" },
    { 48, u"0", u")" },
    { 45, u"-", u"_" },
    { 32, u" ", u" " },
    { 44, u",", u"," },
    { 46, u".", u"." },
    { 47, u"/", u"\\" },
};

constexpr Entry kFullCommon[] = {
    { 0xC3, u"`", u"~" },
    { 49, u"1", u"!" },
    { 50, u"2", u"@" },
    { 51, u"3", u"#" },
    { 52, u"4", u"$" },
    { 53, u"5", u"%" },
    { 54, u"6", u"^" },
    { 55, u"7", u"&" },
    { 56, u"8", u"*" },
    { 57, u"9", u"(" },
    { 48, u"0", u")" },
    { 45, u"-", u"_" },
    { 61, u"=", u"+" },
    { 91, u"[", u"{" },
    { 93, u"]", u"}" },
    { 92, u"\\", u"|" },
    { 59, u";", u":" },
    { 39, u"'", u"\"" },
    { 32, u" ", u" " },
    { 44, u",", u"<" },
    { 46, u".", u">" },
    { 47, u"/", u"?" },
};

struct Layer {
    const Entry* entries;
    int count;
};

// The position is the layer number: 0 Latin, 1 Greek, 2 Russian. Another layer also needs the
// array size and the bound in layerOf() raised.
constexpr Layer kLayers[3] = {
    { kLatin, int(std::size(kLatin)) },
    { kGreek, int(std::size(kGreek)) },
    { kRussian, int(std::size(kRussian)) },
};

// Pins the table lengths, so that an entry lost or added by mistake stops the build. Layer 2 thus
// has 32 + 15 = 47 keys in the basic map and 32 + 22 = 54 in the full one.
static_assert(std::size(kLatin) == 26 && std::size(kGreek) == 26 && std::size(kRussian) == 32);
static_assert(std::size(kBasicCommon) == 15 && std::size(kFullCommon) == 22);

const Layer& layerOf(int layer, const char* operation)
{
    // Tested unsigned, so that a negative layer fails as well.
    if (static_cast<unsigned>(layer) > 2u)
        throw Ulv::IllegalArgumentException(operation);
    return kLayers[layer];
}

// Returns the first match, so a code entered twice in one table would only ever give its first
// text.
const Entry* find(const Entry* entries, int count, int key)
{
    for (int i = 0; i < count; ++i) {
        if (entries[i].key == key)
            return &entries[i];
    }
    return nullptr;
}

} // namespace
} // namespace KeyMapData

const KeyMap& KeyMap::basic()
{
    static const KeyMap map(KeyMapData::kBasicCommon, int(std::size(KeyMapData::kBasicCommon)));
    return map;
}

const KeyMap& KeyMap::full()
{
    static const KeyMap map(KeyMapData::kFullCommon, int(std::size(KeyMapData::kFullCommon)));
    return map;
}

int KeyMap::size(int layer) const
{
    return KeyMapData::layerOf(layer, "KeyMap::size").count + m_commonCount;
}

// Indexes run through the layer's own keys and on into the common ones. In the basic map on layer
// 2, index 31 is the last Russian letter and index 32 is m_common[32 - 32], the key 49; 47 and
// above throw.
int KeyMap::key(int layer, int index) const
{
    const KeyMapData::Layer& own = KeyMapData::layerOf(layer, "KeyMap::key");
    if (index < 0 || index >= own.count + m_commonCount)
        throw Ulv::IndexOutOfBoundsException("KeyMap::key");
    return index < own.count ? own.entries[index].key : m_common[index - own.count].key;
}

// An unknown layer throws, but an unknown key returns null, which the caller has to test. The text
// returned lies in a constant table: it stays valid and must not be freed. On layer 0, key 54 with
// shift gives "+" in the basic map and "^" in the full one.
const char16_t* KeyMap::map(int key, bool shifted, int layer) const
{
    const KeyMapData::Layer& own = KeyMapData::layerOf(layer, "KeyMap::map");
    const KeyMapData::Entry* entry = KeyMapData::find(own.entries, own.count, key);
    // The layer is searched first, so an entry there would take precedence over a common one with
    // the same code.
    if (!entry)
        entry = KeyMapData::find(m_common, m_commonCount, key);
    if (!entry)
        return nullptr;
    return shifted ? entry->shifted : entry->text;
}

} // namespace Kit
