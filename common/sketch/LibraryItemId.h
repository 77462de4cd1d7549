#pragma once
// The identity of one item of one library (a profile, cutout, material, cutting operation
// or slab): the 16 opaque bytes of its library and the item's number within it.

#include <QtCore/QByteArray>

#include <array>
#include <compare>
#include <cstdint>

#include "base/xml/XmlHelpers.h"

namespace Tqn {

struct LibraryId {
    std::array<uint8_t, 16> library {};
    int32_t item = 0;

    bool operator==(const LibraryId& other) const = default;
    // By library bytes, then item number: the order of maps keyed by identity.
    auto operator<=>(const LibraryId& other) const = default;

    // 16 identity bytes, then the item number least significant byte first: one byte
    // order on every platform, because the bytes are stored and compared as they are.
    QByteArray toByteArray() const;
    // Exactly 20 bytes give an identity; any other length the all-zero one.
    static LibraryId fromByteArray(const QByteArray& bytes);
};

// Children "libraryId" (32 upper-case hex digits) and "itemId" (decimal).
void xmlWriteLibraryRef(XmlDocument& doc, XmlNode* node, const LibraryId& id);
LibraryId xmlReadLibraryRef(const XmlNode* node);

} // namespace Tqn
