#pragma once

// A binary object carried inside an element of an XML document: the bytes
// travel as Base64 text (standard alphabet, padded, no line breaks) with the
// decoded length and a format name as attributes. The measurement stores its
// preview image this way.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/xml/XmlRapid.h"

namespace TqnSD {

struct BinaryPayload {
    std::vector<uint8_t> data;
    std::string format; // carried unchanged, for example "png"
};

// Fills element: Base64 text (none for an empty payload), then the attributes
// "decodedSize" and "format". All texts are allocated in doc.
void writePayload(rapidxml::xml_document<char>& doc, rapidxml::xml_node<char>* element, const BinaryPayload& payload);

// The largest payload an archive can carry: its bytes are counted in 32 bits.
inline constexpr uint64_t kMaxPayloadSize = 0x7FFFFFFF;

// Reads what writePayload wrote. A "decodedSize" below the decoded length cuts
// the padding off; one above it extends the data with zero bytes, up to
// maxSize. Throws Tqn::XmlReadError for a missing attribute, a "decodedSize"
// that is not an unsigned decimal or exceeds maxSize, and for text that is not
// well-formed Base64.
BinaryPayload readPayload(const rapidxml::xml_node<char>* element, uint64_t maxSize = kMaxPayloadSize);

// RFC 4648 standard alphabet, padded to a multiple of four characters.
std::string base64Encode(const uint8_t* data, size_t size);

// Decodes well-formed padded Base64; "=" counts as zero bits, so padding yields
// trailing zero bytes that the caller cuts by the known length. Answers false
// (out untouched) for a length that is not a multiple of four, a character
// outside the alphabet, or "=" anywhere but in the last two places.
bool base64Decode(std::string_view text, std::vector<uint8_t>& out);

} // namespace TqnSD
