/*
 * Carries a block of bytes through XML as Base64 text and back. Writing encodes the bytes and
 * copies each value into the document's memory, since the nodes keep only pointers. Reading
 * decodes the whole text first and then lets the stored length decide how many bytes remain,
 * because the decoder leaves a zero byte for each padding character. Encoder and decode table both
 * work from kAlphabet, so they cannot drift apart.
 */
#include "measurement/BinaryPayload.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "base/xml/XmlHelpers.h"

namespace TqnSD {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// 0..63 for an alphabet character, 64 for "=", 255 for anything else.
constexpr uint8_t kPad = 64;
constexpr uint8_t kBad = 255;

// Filled at compile time and indexed by the unsigned value of a character, so bytes above 127 find
// a kBad entry instead of forming a negative index.
struct DecodeTable {
    uint8_t v[256];
    constexpr DecodeTable()
        : v {}
    {
        for (auto& e : v)
            e = kBad;
        for (int i = 0; i < 64; ++i)
            v[static_cast<uint8_t>(kAlphabet[i])] = static_cast<uint8_t>(i);
        v[static_cast<uint8_t>('=')] = kPad;
    }
};
constexpr DecodeTable kDecode;

// The copy of a non-empty text has no terminator, so callers hand its length on. For size 0
// rapidxml measures the source itself, so an empty text must still point at a terminated string,
// as payload.format does.
char* allocText(rapidxml::xml_document<char>& doc, std::string_view text)
{
    return doc.allocate_string(text.data(), text.size());
}

std::string_view nodeValue(const rapidxml::xml_base<char>* node)
{
    if (!node || !node->value())
        return {};
    return std::string_view(node->value(), node->value_size());
}

} // namespace

std::string base64Encode(const uint8_t* data, size_t size)
{
    std::string out;
    // Four characters for each started group of three: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((size + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        const uint32_t v = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8) | data[i + 2];
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(kAlphabet[(v >> 6) & 63]);
        out.push_back(kAlphabet[v & 63]);
    }
    const size_t rest = size - i;
    // One byte fills two characters, the second ending in four zero bits: 0x4D gives the indices
    // 19 and 16, so "TQ==".
    if (rest == 1) {
        const uint32_t v = uint32_t(data[i]) << 16;
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.append("==");
    }
    else if (rest == 2) {
        const uint32_t v = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8);
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(kAlphabet[(v >> 6) & 63]);
        out.push_back('=');
    }
    return out;
}

bool base64Decode(std::string_view text, std::vector<uint8_t>& out)
{
    const size_t n = text.size();
    if (n % 4 != 0)
        return false;
    // Collected apart from out, so a fault in a late group leaves the caller's data alone. Empty
    // text skips the loop and succeeds with no bytes.
    std::vector<uint8_t> bytes;
    bytes.reserve(n / 4 * 3);
    for (size_t i = 0; i < n; i += 4) {
        uint8_t c[4];
        for (int k = 0; k < 4; ++k) {
            c[k] = kDecode.v[static_cast<uint8_t>(text[i + k])];
            if (c[k] == kBad)
                return false;
        }
        // Padding only in the last group: "xx==" or "xxx=".
        const bool last = i + 4 == n;
        if (c[0] == kPad || c[1] == kPad)
            return false;
        if (c[2] == kPad && c[3] != kPad)
            return false;
        if ((c[2] == kPad || c[3] == kPad) && !last)
            return false;
        uint32_t v = 0;
        // Padding shifts in zeros: "TQ==" gives 0x4D0000 and so the bytes 4D 00 00.
        for (int k = 0; k < 4; ++k)
            v = (v << 6) | (c[k] == kPad ? 0u : c[k]);
        bytes.push_back(static_cast<uint8_t>(v >> 16));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
        bytes.push_back(static_cast<uint8_t>(v));
    }
    out = std::move(bytes);
    return true;
}

void writePayload(rapidxml::xml_document<char>& doc, rapidxml::xml_node<char>* element, const BinaryPayload& payload)
{
    if (!payload.data.empty()) {
        const std::string text = base64Encode(payload.data.data(), payload.data.size());
        element->value(allocText(doc, text), text.size());
    }
    // The largest 64-bit number has 20 digits, so to_chars cannot run out of room.
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, static_cast<unsigned long long>(payload.data.size()));
    const std::string_view size(buf, static_cast<size_t>(res.ptr - buf));
    element->append_attribute(doc.allocate_attribute("decodedSize", allocText(doc, size), 0, size.size()));
    element->append_attribute(
        doc.allocate_attribute("format", allocText(doc, payload.format), 0, payload.format.size()));
}

BinaryPayload readPayload(const rapidxml::xml_node<char>* element, uint64_t maxSize)
{
    BinaryPayload result;
    std::vector<uint8_t> decoded;
    if (!base64Decode(nodeValue(element), decoded))
        throw Tqn::XmlReadError::at(element, Tqn::XmlReadError::BadElementText, "[A-Za-z0-9+/]*={0,2}");

    const Tqn::XmlAttribute* sizeAttr = Tqn::xmlAttribute(element, "decodedSize");
    const uint64_t decodedSize = Tqn::xmlReadUInt64(sizeAttr);
    // A larger stored length pads with zero bytes; beyond what an archive can
    // hold it can only be damage, and would let a small file ask for any
    // amount of memory.
    const uint64_t limit = std::max<uint64_t>(std::min(maxSize, kMaxPayloadSize), decoded.size());
    // The limit is never below the decoded length: with maxSize 10 and 12 decoded bytes, a
    // decodedSize of 12 still passes.
    if (decodedSize > limit)
        throw Tqn::XmlReadError::at(
            sizeAttr, Tqn::XmlReadError::BadAttributeText, "[0-9]+ up to " + std::to_string(limit));
    // Four bytes travel as 8 characters and decode to 6; a decodedSize of 4 drops the two zeros.
    decoded.resize(static_cast<size_t>(decodedSize));
    result.data = std::move(decoded);

    result.format = std::string(nodeValue(Tqn::xmlAttribute(element, "format")));
    return result;
}

} // namespace TqnSD
