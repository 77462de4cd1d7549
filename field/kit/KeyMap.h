#pragma once
// The constant table behind the on-screen keyboards: for each key code a button stands for,
// the one-character text it types in each character set (layer 0 Latin, 1 Greek, 2 Russian),
// unshifted and shifted. Two key sets share the layer tables and differ in their common keys:
// the basic set of KeyboardDlg and the full set of KeyboardAllDlg and KeyboardExtDlg.

namespace Kit {

namespace KeyMapData {
struct Entry;
}

class KeyMap {
public:
    static const KeyMap& basic();
    static const KeyMap& full();

    // Keys of a layer: its own count plus the common count. Throws
    // Ulv::IllegalArgumentException("KeyMap::size") for a layer outside 0..2.
    int size(int layer) const;
    // The index-th key code of the layer, own keys first. Throws
    // Ulv::IllegalArgumentException or Ulv::IndexOutOfBoundsException ("KeyMap::key").
    int key(int layer, int index) const;
    // The zero-terminated one-character text the key types, or null when neither the layer
    // table nor the common table holds the key. The text points into constant data.
    const char16_t* map(int key, bool shifted, int layer) const;

private:
    KeyMap(const KeyMapData::Entry* common, int commonCount)
        : m_common(common)
        , m_commonCount(commonCount)
    {
    }
    const KeyMapData::Entry* m_common;
    int m_commonCount;
};

} // namespace Kit
