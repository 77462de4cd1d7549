#pragma once

// The XML document that a measurement, a layer and a countertop profile carry
// inside their persisted record, stored as the byte-array field "XmlArchive":
// the unindented XML text with a terminating zero byte, scrambled with a fixed
// key. The holder owns the document and the buffer the parsed document points
// into, so it is neither copied nor moved.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "base/xml/XmlRapid.h"

namespace Ulv {
class PersistentReader;
class PersistentWriter;
} // namespace Ulv

namespace TqnSD {

// A parse error of the stored archive text. It stays the parser's kind, so that callers tell
// a malformed document from a damaged record, and says where in the text it happened
// (where() is null: the text is released before the error leaves).
class MsrXmlArchiveParseError : public Tqn::XmlParseError {
public:
    MsrXmlArchiveParseError(const char* reason, std::ptrdiff_t offset);
    const char* what() const noexcept override { return m_message.c_str(); }
    // The byte offset in the unscrambled text; -1 when the parser gave none.
    std::ptrdiff_t offset() const { return m_offset; }

private:
    std::string m_message;
    std::ptrdiff_t m_offset;
};

class MsrXmlArchive {
public:
    // Deeper element nesting is refused before parsing (the parser recurses).
    static constexpr int kMaxDepth = 512;
    // Initial capacity of the print buffer; it grows by half whenever full.
    static constexpr size_t kInitialCapacity = 4096;

    MsrXmlArchive() = default;
    MsrXmlArchive(const MsrXmlArchive&) = delete;
    MsrXmlArchive& operator=(const MsrXmlArchive&) = delete;
    ~MsrXmlArchive();

    // Takes ownership of the storage of a read byte-array field (the reader
    // fills it after the object bodies, so it is looked at only by parse).
    // A negative size or null data means no stored bytes.
    void adoptStored(char* data, int32_t size);
    // Takes a copy of stored (scrambled) bytes.
    void setStored(const char* data, size_t size);

    // Creates the document, or empties it.
    void clear();
    // Makes the document from the stored bytes. Bad bytes (malformed XML, a
    // document nested deeper than kMaxDepth) throw Ulv::StreamCorruptedException
    // "MsrXmlArchive::parse: ..." naming the offset; the document is then empty.
    void parse();
    // Prints and scrambles the document and writes it as a byte-array field.
    void store(Ulv::PersistentWriter& writer, const char* fieldName = "XmlArchive");
    // Prints and scrambles the document into the stored bytes only.
    void storeBytes();

    // The document (created on first use).
    Tqn::XmlDocument& document();
    bool hasDocument() const { return m_document != nullptr; }

    const char* storedData() const { return m_data.get(); }
    int32_t storedSize() const { return m_size; }
    // Capacity the print buffer reached at the last store.
    size_t lastBufferCapacity() const { return m_lastCapacity; }

    // Byte i ^= key[i mod 59]; its own inverse.
    static void scramble(char* data, size_t size);
    // Declares the byte-array field.
    static void defineField(Ulv::PersistentWriter& writer, const char* fieldName = "XmlArchive");

private:
    std::unique_ptr<char[]> m_data;
    // The descrambled, terminated text the parsed document points into.
    std::unique_ptr<char[]> m_text;
    // Declared after the texts so that it is destroyed first.
    std::unique_ptr<Tqn::XmlDocument> m_document;
    int32_t m_size = 0;
    size_t m_lastCapacity = 0;
};

} // namespace TqnSD
