#pragma once

// How values, lists and format versions are spelt in the XML documents, and
// how a reader reports a malformed one: every reader asks for what it needs
// and lets Tqn::XmlReadError escape, naming the path of the node that broke.
//
// Values are the text of a child element of their own name; "size",
// "version" and "minVersion" are attributes; list items are "elem" children.
// All numbers are written and read without the process locale.

#include "base/xml/XmlRapid.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace Tqn {

class XmlReadError : public std::exception {
public:
    enum Kind : int {
        MissingElement = 0, // also: a typed value with none of its typed children
        MissingAttribute = 1,
        NoAlternative = 2,
        BadElementText = 4,
        BadAttributeText = 5,
        NewerVersion = 6,
    };

    XmlReadError(int kind, std::string expected, std::string path)
        : m_kind(kind)
        , m_expected(std::move(expected))
        , m_path(std::move(path))
    {
    }

    // Builds the path from node up to the document: each node's name and "/"
    // put in front of start ("/root/child/" + start).
    static XmlReadError at(const XmlBase* node, int kind, std::string expected, std::string_view start = {});

    const char* what() const noexcept override { return m_path.c_str(); }
    const std::string& path() const { return m_path; }
    const std::string& expected() const { return m_expected; }
    int kind() const { return m_kind; }

private:
    int m_kind;
    std::string m_expected;
    std::string m_path;
};

// Patterns reported as the expected text.
inline constexpr const char* kXmlSignedPattern = "[+-]?[0-9]+";
inline constexpr const char* kXmlUnsignedPattern = "[0-9]+";
inline constexpr const char* kXmlDoublePattern = "[+-]?[0-9]*\\.?[0-9]+([eE][+-]?[0-9]+)?";
inline constexpr const char* kXmlBoolPattern = "0|1";
inline constexpr const char* kXmlHex16Pattern = "[0-9A-F]{32}";

// ---- finding nodes (a length of 0 means the name is zero-terminated)

// The first child element of that name (a null name: the first child
// element); missing: XmlReadError kind 0.
XmlNode* xmlChildN(const XmlNode* node, const char* name, size_t length);
// The first attribute of that name; missing: kind 1.
XmlAttribute* xmlAttributeN(const XmlNode* node, const char* name, size_t length);
// The same lookups answering null when absent (a null name: the first one).
XmlNode* xmlFindChildN(const XmlNode* node, const char* name, size_t length);
XmlAttribute* xmlFindAttributeN(const XmlNode* node, const char* name, size_t length);

// Whether n is named name; short names compare faster here than through memcmp.
inline bool xmlHasName(const XmlBase* n, std::string_view name)
{
    if (n->name_size() != name.size()) {
        return false;
    }
    const char* s = n->name();
    for (size_t i = 0; i < name.size(); ++i) {
        if (s[i] != name[i]) {
            return false;
        }
    }
    return true;
}

// Inline, so that the length of a literal name is known where it is written instead of
// counted on every lookup.
inline size_t xmlNameLength(const char* name, size_t length)
{
    return length != 0 || name == nullptr ? length : std::char_traits<char>::length(name);
}
inline XmlNode* xmlChild(const XmlNode* node, const char* name, size_t length = 0)
{
    return xmlChildN(node, name, xmlNameLength(name, length));
}
inline XmlAttribute* xmlAttribute(const XmlNode* node, const char* name, size_t length = 0)
{
    return xmlAttributeN(node, name, xmlNameLength(name, length));
}
inline XmlNode* xmlFindChild(const XmlNode* node, const char* name, size_t length = 0)
{
    return xmlFindChildN(node, name, xmlNameLength(name, length));
}
inline XmlAttribute* xmlFindAttribute(const XmlNode* node, const char* name, size_t length = 0)
{
    return xmlFindAttributeN(node, name, xmlNameLength(name, length));
}

// The first child element of each name, found in one pass over the children (null where
// there is none): a record of several fields is read without a scan of its children per field.
void xmlFindChildren(const XmlNode* node, const std::string_view* names, size_t count, const XmlNode** found);
// found itself, or the error xmlChild gives when node has no child of that name.
const XmlNode* xmlRequireChild(const XmlNode* node, const XmlNode* found, std::string_view name);

// ---- reading values
// Readers marked "checked" first check the element's "minVersion" with limit 0.

std::string xmlValue(const XmlNode* node); // raw text, unchecked
std::string xmlValue(const XmlAttribute* attr);
void xmlReadString(const XmlNode* node, std::string& target); // checked
std::string xmlReadChildString(const XmlNode* node, const char* name); // child checked

// Exactly "0" or "1"; unchecked.
bool xmlReadBool(const XmlNode* node);
bool xmlReadBool(const XmlAttribute* attr);
// A leading integer (text after it is ignored), low 32 bits kept; unchecked.
int32_t xmlReadInt(const XmlNode* node);
int32_t xmlReadInt(const XmlAttribute* attr);
// A leading integer; checked. Out-of-range values saturate.
int64_t xmlReadInt64(const XmlNode* node);
int64_t xmlReadInt64(const XmlAttribute* attr);
// A leading unsigned integer (no sign); unchecked.
uint64_t xmlReadUInt64(const XmlNode* node);
uint64_t xmlReadUInt64(const XmlAttribute* attr);
// A leading finite floating-point number; checked. NaN, infinity and values
// beyond the double range are malformed.
double readXmlDouble(const XmlNode* node);
inline double xmlReadDouble(const XmlNode* node)
{
    return readXmlDouble(node);
}
double readXmlDouble(const XmlAttribute* attr);
// Exactly 32 upper-case hexadecimal digits, first byte first; unchecked.
void xmlReadHex16(const XmlNode* node, uint8_t* out16);

// ---- writing values (into a node the caller created)

// A new element appended to parent; the name must outlive the document (a literal).
XmlNode* xmlAppendChild(XmlDocument& doc, XmlNode* parent, const char* name);
// Adds an attribute; name as above, the value is copied into the document.
XmlAttribute* xmlAddAttribute(XmlDocument& doc, XmlNode* node, const char* name, std::string_view value);

void xmlWriteString(XmlDocument& doc, XmlNode* node, std::string_view text);
void xmlWriteInt(XmlDocument& doc, XmlNode* node, int32_t value);
void xmlWriteInt64(XmlDocument& doc, XmlNode* node, int64_t value);
void xmlWriteUInt64(XmlDocument& doc, XmlNode* node, uint64_t value);
// 17 significant digits: reads back bit for bit.
void xmlWriteDouble(XmlDocument& doc, XmlNode* node, double value);
void xmlWriteBool(XmlDocument& doc, XmlNode* node, bool value);
void xmlWriteHex16(XmlDocument& doc, XmlNode* node, const uint8_t* bytes16);

// Text forms used by the writers, exposed for attributes.
std::string xmlIntText(int64_t value);
std::string xmlUIntText(uint64_t value);
std::string xmlDoubleText(double value);
// An attribute holding xmlDoubleText(value).
XmlAttribute* xmlAddDoubleAttribute(XmlDocument& doc, XmlNode* node, const char* name, double value);

// ---- format versions

// Attribute "version" as xmlReadInt, 0 when absent.
int32_t xmlReadVersion(const XmlNode* node);
// Throws kind 6 when "minVersion" is above 0 (above 2 for xmlCheckVersion2).
void xmlCheckVersionAttributes(const XmlNode* node, int32_t limit);
// Most elements have no attributes at all: those are answered without a call.
inline void xmlCheckVersionLimit(const XmlNode* node, int32_t limit)
{
    if (node->first_attribute() != nullptr) {
        xmlCheckVersionAttributes(node, limit);
    }
}
inline void xmlCheckVersion(const XmlNode* node)
{
    xmlCheckVersionLimit(node, 0);
}
void xmlCheckVersion2(const XmlNode* node);
void xmlWriteMinVersion0(XmlDocument& doc, XmlNode* node);
void xmlWriteMinVersion2(XmlDocument& doc, XmlNode* node);
void xmlWriteVersion2(XmlDocument& doc, XmlNode* node); // minVersion 0, version 2
void xmlWriteVersion2Min2(XmlDocument& doc, XmlNode* node); // minVersion 2, version 2

// ---- lists: attribute "size" and one "elem" child per item

// Reads the required "size" of a list element.
uint64_t xmlReadListSize(const XmlNode* node);
// The number of "elem" children, which bounds what a list can really hold.
size_t xmlCountElems(const XmlNode* node);

// Clears v and reserves for the list's "size" items, but never more than the
// element really holds: "size" comes from a file.
template <class Vec> void xmlPrepareVector(const XmlNode* node, Vec& v)
{
    v.clear();
    const uint64_t size = xmlReadListSize(node);
    const size_t present = xmlCountElems(node);
    v.reserve(static_cast<size_t>(size < present ? size : present));
}

// Writes "size" and lets writeItem(doc, elemNode, item) fill one "elem" per item.
template <class Container, class WriteItem>
void xmlWriteList(XmlDocument& doc, XmlNode* node, const Container& items, WriteItem writeItem)
{
    xmlAddAttribute(doc, node, "size", xmlUIntText(static_cast<uint64_t>(items.size())));
    for (const auto& item : items) {
        writeItem(doc, xmlAppendChild(doc, node, "elem"), item);
    }
}

// Reads every "elem" child in document order with readItem(elemNode), which
// returns the item; other children are ignored and the count is not compared
// with "size".
template <class Vec, class ReadItem> void xmlReadList(const XmlNode* node, Vec& v, ReadItem readItem)
{
    xmlPrepareVector(node, v);
    for (const XmlNode* c = node->first_node(); c != nullptr; c = c->next_sibling()) {
        if (xmlHasName(c, "elem")) {
            v.push_back(readItem(c));
        }
    }
}

void xmlWriteIntVector(XmlDocument& doc, XmlNode* node, const std::vector<int32_t>& values);
void xmlReadVector(const XmlNode* node, std::vector<int32_t>& values);
void xmlWriteBoolVector(XmlDocument& doc, XmlNode* node, const std::vector<bool>& values);
void xmlReadElemList4(const XmlNode* node, std::vector<bool>& values);
void xmlWriteRecordVector32(XmlDocument& doc, XmlNode* node, const std::vector<std::string>& values);
void xmlReadRecordVector32(const XmlNode* node, std::vector<std::string>& values);

} // namespace Tqn
