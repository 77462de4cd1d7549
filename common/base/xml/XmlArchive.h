#pragma once

// The stored form of the workshop application's XML documents: the XML text
// compressed with zlib behind a 4-byte little-endian length, every byte
// scrambled with a fixed key. The object holds the parsed document together
// with the text buffer its strings point into, so it is neither copied nor
// moved.

#include "base/xml/XmlRapid.h"

#include <QtCore/QByteArray>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

class QFileInfo;

namespace Tqn {

// Decompression and compression failures: a std::bad_alloc whose text is
// "bad allocation", which the callers already catch.
class XmlArchiveBadAlloc : public std::bad_alloc {
public:
    const char* what() const noexcept override { return "bad allocation"; }
};

// Fewer bytes than an archive's header holds: "empty archive".
class XmlArchiveTooShort : public std::runtime_error {
public:
    XmlArchiveTooShort()
        : std::runtime_error("empty archive")
    {
    }
};

class XmlArchive {
public:
    // Limits on what a file may make us allocate: archive files above this
    // size are refused, and the inflated text may be neither larger than
    // zlib could ever produce from the compressed bytes nor above an
    // absolute ceiling.
    static constexpr int64_t kMaxFileSize = 100000000;
    static constexpr uint64_t kMaxInflateRatio = 1032;
    static constexpr uint64_t kMaxTextSize = 512ull * 1024 * 1024;
    // Deeper element nesting is refused before parsing (the parser recurses).
    static constexpr int kMaxDepth = 512;

    // An empty document, to be filled and printed.
    XmlArchive();
    // Unscrambles, decompresses and parses archived bytes.
    // XmlArchiveTooShort ("empty archive") below 5 bytes; XmlArchiveBadAlloc for
    // data zlib rejects or an implausible length; Tqn::XmlParseError for
    // malformed XML; std::runtime_error for nesting beyond kMaxDepth.
    explicit XmlArchive(std::string archived);
    // Loads a file; std::runtime_error "cannot open file" when it cannot be
    // opened or has fewer than 5 or more than kMaxFileSize bytes.
    explicit XmlArchive(const QFileInfo& file);

    XmlArchive(const XmlArchive&) = delete;
    XmlArchive& operator=(const XmlArchive&) = delete;
    ~XmlArchive();

    XmlDocument& document() { return *m_doc; }
    const XmlDocument& document() const { return *m_doc; }

    // Archived (scrambled) bytes, or with archived false the plain XML text
    // with indentation.
    std::string print(bool archived) const;
    QByteArray toByteArray() const;

    // The archived bytes of an XML text.
    static std::string save(std::string_view xmlText);
    // The plain XML text of archived bytes, without parsing.
    static std::string unpack(std::string archived);
    // Exclusive or with the key, byte i with key byte i mod 69.
    static void scramble(char* data, size_t size);

private:
    void load(std::string archived);

    std::unique_ptr<XmlDocument> m_doc;
    std::unique_ptr<char[]> m_text;
};

} // namespace Tqn
