/*
 * Converts between XML nodes and typed values, and finds the nodes to read them from. Reading goes
 * from a lookup to the node's text, then through a scan function that answers nullopt on bad text,
 * which the read functions turn into an XmlReadError carrying the node's path. Writing formats
 * numbers into a small stack buffer and copies the characters into the document's own memory, so
 * callers may pass temporaries as values. The list functions at the end combine both halves with
 * the xmlReadList and xmlWriteList templates.
 */
#include "base/xml/XmlHelpers.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>
#include <system_error>

namespace Tqn {

namespace {

// The view points into the node's own text and goes by the stored size, so it is valid only as
// long as that text.
std::string_view nameOf(const XmlBase* n)
{
    return std::string_view(n->name(), n->name_size());
}

std::string_view textOf(const XmlBase* n)
{
    return std::string_view(n->value(), n->value_size());
}

// The range from tab to carriage return also covers line feed, vertical tab and form feed, the set
// isspace accepts in the "C" locale.
bool isSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view skipSpace(std::string_view s)
{
    size_t i = 0;
    while (i < s.size() && isSpace(s[i])) {
        ++i;
    }
    return s.substr(i);
}

// A leading signed decimal integer as a scanf "%lld" finds it: white space,
// an optional sign, at least one digit; the rest is not examined. Values
// beyond the range saturate as strtoll does.
std::optional<int64_t> scanSigned(std::string_view text)
{
    std::string_view s = skipSpace(text);
    // The sign is taken off by hand because from_chars accepts no '+', and the digits are read
    // unsigned so that the magnitude of INT64_MIN fits. "+-5" leaves "-5", which has no leading
    // digit for an unsigned read, and gives nullopt.
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    uint64_t magnitude = 0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), magnitude, 10);
    // An unmoved pointer means that no digit was found; on overflow the pointer does move, so that
    // case is told apart by ec below.
    if (res.ptr == s.data()) {
        return std::nullopt;
    }
    if (res.ec == std::errc::result_out_of_range) {
        return negative ? INT64_MIN : INT64_MAX;
    }
    // The negative range reaches one further than the positive. For "-9223372036854775808" the
    // magnitude is INT64_MAX + 1, which passes the test, and the unsigned subtraction from 0
    // yields the bit pattern of INT64_MIN without signed overflow.
    if (negative) {
        if (magnitude > static_cast<uint64_t>(INT64_MAX) + 1) {
            return INT64_MIN;
        }
        return static_cast<int64_t>(0 - magnitude);
    }
    if (magnitude > static_cast<uint64_t>(INT64_MAX)) {
        return INT64_MAX;
    }
    return static_cast<int64_t>(magnitude);
}

// "[0-9]+" after white space; no sign (a "-" would wrap around to a huge count).
std::optional<uint64_t> scanUnsigned(std::string_view text)
{
    std::string_view s = skipSpace(text);
    // from_chars takes no '+', so it is skipped here: "+7" reads as 7, while "-7" does not start
    // with a digit and gives nullopt.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
    }
    uint64_t v = 0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v, 10);
    if (res.ptr == s.data()) {
        return std::nullopt;
    }
    if (res.ec == std::errc::result_out_of_range) {
        return UINT64_MAX;
    }
    return v;
}

std::optional<double> scanDouble(std::string_view text)
{
    std::string_view s = skipSpace(text);
    // Unlike the integer scans, from_chars for double accepts a '-' itself, so the '+' must be
    // remembered: without the check below "+-5" would read as -5.
    bool plus = false;
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        plus = true;
    }
    if (plus && !s.empty() && s.front() == '-') {
        return std::nullopt;
    }
    double v = 0.0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    // from_chars also parses "inf" and "nan", which isfinite turns away; "1e999" already fails
    // through ec. Text after the number is not looked at, so "2.5mm" gives 2.5.
    if (res.ec != std::errc() || !std::isfinite(v)) {
        return std::nullopt;
    }
    return v;
}

// Text, comments and other content can be child nodes too, so lookups of elements filter by type.
bool isElement(const XmlNode* n)
{
    return n->type() == rapidxml::node_element;
}

// Being noreturn, it lets the read functions below end in this call without a return value.
[[noreturn]] void badText(const XmlBase* n, bool attribute, const char* pattern)
{
    throw XmlReadError::at(n, attribute ? XmlReadError::BadAttributeText : XmlReadError::BadElementText, pattern);
}

// The whole text is compared, with no trimming: " 1" and "true" both throw.
bool readBoolText(const XmlBase* n, bool attribute)
{
    const std::string_view t = textOf(n);
    if (t == "1") {
        return true;
    }
    if (t == "0") {
        return false;
    }
    badText(n, attribute, kXmlBoolPattern);
}

int64_t readSignedText(const XmlBase* n, bool attribute)
{
    if (const auto v = scanSigned(textOf(n))) {
        return *v;
    }
    badText(n, attribute, kXmlSignedPattern);
}

uint64_t readUnsignedText(const XmlBase* n, bool attribute)
{
    if (const auto v = scanUnsigned(textOf(n))) {
        return *v;
    }
    badText(n, attribute, kXmlUnsignedPattern);
}

double readDoubleText(const XmlBase* n, bool attribute)
{
    if (const auto v = scanDouble(textOf(n))) {
        return *v;
    }
    badText(n, attribute, kXmlDoublePattern);
}

// Lower-case letters give -1 as well, in line with kXmlHex16Pattern.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

// ---------------------------------------------------------------- error

XmlReadError XmlReadError::at(const XmlBase* node, int kind, std::string expected, std::string_view start)
{
    std::string path(start);
    // Each step puts a name in front, so the path grows from the node outwards. The document's
    // name is empty and adds just the leading "/": a child "c" missing below "b" in root "a" gives
    // "/a/b/c". An attribute's parent is its element, so the same walk serves attributes.
    for (const XmlBase* n = node; n != nullptr; n = n->parent()) {
        std::string part(nameOf(n));
        part += '/';
        path.insert(0, part);
    }
    return XmlReadError(kind, std::move(expected), std::move(path));
}

// ---------------------------------------------------------------- finding

XmlNode* xmlFindChildN(const XmlNode* node, const char* name, size_t length)
{
    // The first child node may be text, so even the lookup without a name has to step over nodes
    // that are not elements.
    if (name == nullptr) {
        for (XmlNode* c = node->first_node(); c != nullptr; c = c->next_sibling()) {
            if (isElement(c)) {
                return c;
            }
        }
        return nullptr;
    }
    const std::string_view wanted(name, length);
    for (XmlNode* c = node->first_node(); c != nullptr; c = c->next_sibling()) {
        if (xmlHasName(c, wanted) && isElement(c)) {
            return c;
        }
    }
    return nullptr;
}

XmlAttribute* xmlFindAttributeN(const XmlNode* node, const char* name, size_t length)
{
    if (name == nullptr) {
        return node->first_attribute();
    }
    const std::string_view wanted(name, length);
    for (XmlAttribute* a = node->first_attribute(); a != nullptr; a = a->next_attribute()) {
        if (xmlHasName(a, wanted)) {
            return a;
        }
    }
    return nullptr;
}

XmlNode* xmlChildN(const XmlNode* node, const char* name, size_t length)
{
    if (XmlNode* c = xmlFindChildN(node, name, length)) {
        return c;
    }
    // With a null name nothing can be added to the path, which then ends with the "/" after node's
    // own name.
    const std::string_view missing = name ? std::string_view(name, length) : std::string_view();
    throw XmlReadError::at(node, XmlReadError::MissingElement, std::string(), missing);
}

XmlAttribute* xmlAttributeN(const XmlNode* node, const char* name, size_t length)
{
    if (XmlAttribute* a = xmlFindAttributeN(node, name, length)) {
        return a;
    }
    const std::string_view missing = name ? std::string_view(name, length) : std::string_view();
    throw XmlReadError::at(node, XmlReadError::MissingAttribute, std::string(), missing);
}

void xmlFindChildren(const XmlNode* node, const std::string_view* names, size_t count, const XmlNode** found)
{
    std::fill(found, found + count, nullptr);
    // Counts the names still without an element, so that the pass stops as soon as the last one is
    // found.
    size_t missing = count;
    for (const XmlNode* c = node->first_node(); c != nullptr && missing > 0; c = c->next_sibling()) {
        if (!isElement(c)) {
            continue;
        }
        for (size_t i = 0; i < count; ++i) {
            // A filled slot is not overwritten, so the first of several elements with the same
            // name wins, as it does in xmlFindChildN.
            if (found[i] == nullptr && xmlHasName(c, names[i])) {
                found[i] = c;
                --missing;
                break;
            }
        }
    }
}

// Meant for the entries xmlFindChildren fills: a required field goes through here, an optional one
// is tested for null by the caller.
const XmlNode* xmlRequireChild(const XmlNode* node, const XmlNode* found, std::string_view name)
{
    if (found == nullptr) {
        throw XmlReadError::at(node, XmlReadError::MissingElement, std::string(), name);
    }
    return found;
}

// ---------------------------------------------------------------- reading

std::string xmlValue(const XmlNode* node)
{
    return std::string(textOf(node));
}

std::string xmlValue(const XmlAttribute* attr)
{
    return std::string(textOf(attr));
}

void xmlReadString(const XmlNode* node, std::string& target)
{
    // The check comes before the assignment, so target keeps its old content when the element
    // needs a newer format.
    xmlCheckVersion(node);
    target.assign(textOf(node));
}

std::string xmlReadChildString(const XmlNode* node, const char* name)
{
    std::string s;
    xmlReadString(xmlChild(node, name), s);
    return s;
}

bool xmlReadBool(const XmlNode* node)
{
    return readBoolText(node, false);
}

bool xmlReadBool(const XmlAttribute* attr)
{
    return readBoolText(attr, true);
}

int32_t xmlReadInt(const XmlNode* node)
{
    // Going through uint32_t keeps the low 32 bits instead of saturating: "4294967297" gives 1 and
    // "-1" stays -1.
    return static_cast<int32_t>(static_cast<uint32_t>(readSignedText(node, false)));
}

int32_t xmlReadInt(const XmlAttribute* attr)
{
    return static_cast<int32_t>(static_cast<uint32_t>(readSignedText(attr, true)));
}

int64_t xmlReadInt64(const XmlNode* node)
{
    xmlCheckVersion(node);
    return readSignedText(node, false);
}

int64_t xmlReadInt64(const XmlAttribute* attr)
{
    return readSignedText(attr, true);
}

uint64_t xmlReadUInt64(const XmlNode* node)
{
    return readUnsignedText(node, false);
}

uint64_t xmlReadUInt64(const XmlAttribute* attr)
{
    return readUnsignedText(attr, true);
}

double readXmlDouble(const XmlNode* node)
{
    xmlCheckVersion(node);
    return readDoubleText(node, false);
}

double readXmlDouble(const XmlAttribute* attr)
{
    return readDoubleText(attr, true);
}

void xmlReadHex16(const XmlNode* node, uint8_t* out16)
{
    const std::string_view t = textOf(node);
    uint8_t bytes[16];
    // The length is settled first because the loop indexes up to t[31].
    bool ok = t.size() == 32;
    for (size_t i = 0; ok && i < 16; ++i) {
        const int hi = hexDigit(t[2 * i]);
        const int lo = hexDigit(t[2 * i + 1]);
        ok = hi >= 0 && lo >= 0;
        // With a bad digit this value is meaningless, but ok is then false and the loop ends.
        bytes[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    if (!ok) {
        throw XmlReadError::at(node, XmlReadError::BadElementText, kXmlHex16Pattern);
    }
    // Copied only after all 32 digits have passed, so out16 is unchanged when the function throws.
    std::memcpy(out16, bytes, 16);
}

// ---------------------------------------------------------------- writing

XmlNode* xmlAppendChild(XmlDocument& doc, XmlNode* parent, const char* name)
{
    XmlNode* n = doc.allocate_node(rapidxml::node_element, name);
    parent->append_node(n);
    return n;
}

XmlAttribute* xmlAddAttribute(XmlDocument& doc, XmlNode* node, const char* name, std::string_view value)
{
    // The value is copied because callers pass views of temporaries, such as the buffer of a
    // NumberChars. The name is stored as a pointer, and its size of 0 lets rapidxml measure it up
    // to the terminator.
    char* v = doc.allocate_string(value.data(), value.size());
    XmlAttribute* a = doc.allocate_attribute(name, v, 0, value.size());
    node->append_attribute(a);
    return a;
}

void xmlWriteString(XmlDocument& doc, XmlNode* node, std::string_view text)
{
    // rapidxml's allocate_string takes a size of 0 to mean zero-terminated text and would measure
    // the source, so an empty view must not reach it. The literal outlives the document and needs
    // no copy.
    if (text.empty()) {
        node->value("", 0);
        return;
    }
    node->value(doc.allocate_string(text.data(), text.size()), text.size());
}

namespace {

// The text of a number, in a buffer of the caller's: the writers copy it into the document
// without a string of their own in between.
struct NumberChars {
    // Large enough for both kinds of number: an int64_t takes at most 20 characters, and a double
    // with 17 significant digits at most 24, as in "-1.7976931348623157e+308".
    char buf[32];
    size_t size = 0;
    std::string_view view() const { return { buf, size }; }
};

template <class Integer> NumberChars integerChars(Integer value)
{
    NumberChars c;
    // to_chars writes no terminator, so the length comes from the end pointer it returns.
    c.size = static_cast<size_t>(std::to_chars(c.buf, c.buf + sizeof c.buf, value).ptr - c.buf);
    return c;
}

NumberChars doubleChars(double value)
{
    NumberChars c;
    // A fixed precision of 17 gives more digits than the shortest form: 0.1 is written as
    // "0.10000000000000001".
    const auto res = std::to_chars(c.buf, c.buf + sizeof c.buf, value, std::chars_format::general, 17);
    c.size = static_cast<size_t>(res.ptr - c.buf);
    return c;
}

} // namespace

std::string xmlIntText(int64_t value)
{
    return std::string(integerChars<int64_t>(value).view());
}

std::string xmlUIntText(uint64_t value)
{
    return std::string(integerChars<uint64_t>(value).view());
}

std::string xmlDoubleText(double value)
{
    return std::string(doubleChars(value).view());
}

XmlAttribute* xmlAddDoubleAttribute(XmlDocument& doc, XmlNode* node, const char* name, double value)
{
    return xmlAddAttribute(doc, node, name, doubleChars(value).view());
}

void xmlWriteInt(XmlDocument& doc, XmlNode* node, int32_t value)
{
    // Widened to int64_t, which changes no value and shares the instantiation xmlWriteInt64 uses.
    xmlWriteString(doc, node, integerChars<int64_t>(value).view());
}

void xmlWriteInt64(XmlDocument& doc, XmlNode* node, int64_t value)
{
    xmlWriteString(doc, node, integerChars<int64_t>(value).view());
}

void xmlWriteUInt64(XmlDocument& doc, XmlNode* node, uint64_t value)
{
    xmlWriteString(doc, node, integerChars<uint64_t>(value).view());
}

void xmlWriteDouble(XmlDocument& doc, XmlNode* node, double value)
{
    xmlWriteString(doc, node, doubleChars(value).view());
}

void xmlWriteBool(XmlDocument& doc, XmlNode* node, bool value)
{
    xmlWriteString(doc, node, value ? "1" : "0");
}

void xmlWriteHex16(XmlDocument& doc, XmlNode* node, const uint8_t* bytes16)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    char text[32];
    for (size_t i = 0; i < 16; ++i) {
        // The high half of each byte comes first, the order xmlReadHex16 expects: 0x3F becomes
        // "3F".
        text[2 * i] = kDigits[bytes16[i] >> 4];
        text[2 * i + 1] = kDigits[bytes16[i] & 0x0F];
    }
    xmlWriteString(doc, node, std::string_view(text, 32));
}

// ---------------------------------------------------------------- versions

int32_t xmlReadVersion(const XmlNode* node)
{
    const XmlAttribute* a = xmlFindAttribute(node, "version");
    return a ? xmlReadInt(a) : 0;
}

void xmlCheckVersionAttributes(const XmlNode* node, int32_t limit)
{
    const XmlAttribute* a = xmlFindAttribute(node, "minVersion");
    if (a == nullptr) {
        return;
    }
    const int32_t v = xmlReadInt(a);
    // A version equal to the limit passes. With limit 2, a "minVersion" of 3 throws, and the
    // error's expected text is then the version found, "3".
    if (v > limit) {
        throw XmlReadError::at(node, XmlReadError::NewerVersion, xmlIntText(v));
    }
}

void xmlCheckVersion2(const XmlNode* node)
{
    xmlCheckVersionLimit(node, 2);
}

void xmlWriteMinVersion0(XmlDocument& doc, XmlNode* node)
{
    xmlAddAttribute(doc, node, "minVersion", "0");
}

void xmlWriteMinVersion2(XmlDocument& doc, XmlNode* node)
{
    xmlAddAttribute(doc, node, "minVersion", "2");
}

// With "minVersion" 0 the element still passes xmlCheckVersion, so readers that know nothing of
// version 2 can take it; the variant below is refused by them and needs xmlCheckVersion2.
void xmlWriteVersion2(XmlDocument& doc, XmlNode* node)
{
    xmlAddAttribute(doc, node, "minVersion", "0");
    xmlAddAttribute(doc, node, "version", "2");
}

void xmlWriteVersion2Min2(XmlDocument& doc, XmlNode* node)
{
    xmlAddAttribute(doc, node, "minVersion", "2");
    xmlAddAttribute(doc, node, "version", "2");
}

// ---------------------------------------------------------------- lists

uint64_t xmlReadListSize(const XmlNode* node)
{
    // A list without "size" throws MissingAttribute here, even though xmlReadList uses the number
    // just to reserve memory.
    return xmlReadUInt64(xmlAttribute(node, "size"));
}

size_t xmlCountElems(const XmlNode* node)
{
    size_t n = 0;
    for (const XmlNode* c = node->first_node(); c != nullptr; c = c->next_sibling()) {
        // Adds 1 or 0. The test is the one xmlReadList applies, so the count equals the number of
        // items it will read.
        n += xmlHasName(c, "elem");
    }
    return n;
}

void xmlWriteIntVector(XmlDocument& doc, XmlNode* node, const std::vector<int32_t>& values)
{
    xmlWriteList(doc, node, values, [](XmlDocument& d, XmlNode* e, int32_t v) { xmlWriteInt(d, e, v); });
}

void xmlReadVector(const XmlNode* node, std::vector<int32_t>& values)
{
    // Keeps the low 32 bits like xmlReadInt, but goes through xmlReadInt64 so that the
    // "minVersion" of each item is checked. The vector is cleared first, so if an item throws,
    // values holds the items read before it.
    xmlReadList(
        node, values, [](const XmlNode* e) { return static_cast<int32_t>(static_cast<uint64_t>(xmlReadInt64(e))); });
}

void xmlWriteBoolVector(XmlDocument& doc, XmlNode* node, const std::vector<bool>& values)
{
    xmlWriteList(doc, node, values, [](XmlDocument& d, XmlNode* e, bool v) { xmlWriteBool(d, e, v); });
}

void xmlReadElemList4(const XmlNode* node, std::vector<bool>& values)
{
    xmlReadList(node, values, [](const XmlNode* e) {
        // xmlReadBool does not look at "minVersion", so the check is made here to treat these
        // items like those of the other lists.
        xmlCheckVersion(e);
        return xmlReadBool(e);
    });
}

void xmlWriteRecordVector32(XmlDocument& doc, XmlNode* node, const std::vector<std::string>& values)
{
    xmlWriteList(doc, node, values, [](XmlDocument& d, XmlNode* e, const std::string& v) { xmlWriteString(d, e, v); });
}

void xmlReadRecordVector32(const XmlNode* node, std::vector<std::string>& values)
{
    xmlReadList(node, values, [](const XmlNode* e) {
        std::string s;
        // The version check of each item happens inside xmlReadString.
        xmlReadString(e, s);
        return s;
    });
}

} // namespace Tqn
