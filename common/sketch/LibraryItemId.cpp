/*
 * Converts a library item's identity to and from a 20-byte key and a pair of XML child elements,
 * each reader taking back the layout its writer produces.
 */
#include "sketch/LibraryItemId.h"

namespace Tqn {

QByteArray LibraryId::toByteArray() const
{
    QByteArray bytes(20, '\0');
    for (int i = 0; i < 16; ++i)
        bytes[i] = static_cast<char>(library[static_cast<size_t>(i)]);
    // The unsigned copy gives negative numbers a plain bit pattern to shift: item -2 is stored as
    // FE FF FF FF, item 258 as 02 01 00 00.
    const auto value = static_cast<uint32_t>(item);
    for (int i = 0; i < 4; ++i)
        bytes[16 + i] = static_cast<char>((value >> (8 * i)) & 0xFFu);
    return bytes;
}

LibraryId LibraryId::fromByteArray(const QByteArray& bytes)
{
    LibraryId id;
    if (bytes.size() != 20)
        return id;
    for (int i = 0; i < 16; ++i)
        id.library[static_cast<size_t>(i)] = static_cast<uint8_t>(bytes[i]);
    uint32_t value = 0;
    // Without the inner cast to uint8_t, a signed char such as 0xFE would sign-extend and set all
    // the higher bits of value.
    for (int i = 0; i < 4; ++i)
        value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[16 + i])) << (8 * i);
    id.item = static_cast<int32_t>(value);
    return id;
}

void xmlWriteLibraryRef(XmlDocument& doc, XmlNode* node, const LibraryId& id)
{
    xmlWriteHex16(doc, xmlAppendChild(doc, node, "libraryId"), id.library.data());
    xmlWriteInt(doc, xmlAppendChild(doc, node, "itemId"), id.item);
}

LibraryId xmlReadLibraryRef(const XmlNode* node)
{
    LibraryId id;
    const XmlNode* lib = xmlChild(node, "libraryId");
    xmlCheckVersion(lib);
    xmlReadHex16(lib, id.library.data());
    id.item = static_cast<int32_t>(xmlReadInt64(xmlChild(node, "itemId")));
    return id;
}

} // namespace Tqn
