/*
 * Turns an XML document into scrambled bytes for a persisted record and back. Reading runs from
 * adoptStored or setStored to parse, which descrambles a private copy and builds the document on
 * it; writing prints the document, appends a zero byte, scrambles the whole and replaces the
 * stored bytes. The document's nodes point into m_text, so the document has to be emptied or
 * destroyed before that text is released. Stored bytes and document are separate states: changing
 * one does not update the other until parse or storeBytes runs.
 */
#include "measurement/MsrXmlArchive.h"

#include <cstring>
#include <iterator>
#include <limits>
#include <string>

#include "base/Exceptions.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/xml/XmlDepth.h"
#include "measurement/MsrXmlArchiveKey.h"

namespace TqnSD {

namespace {

// Output iterator into a growing buffer: starts at kInitialCapacity and grows
// by half its capacity whenever full.
class GrowBuffer {
public:
    GrowBuffer()
        : m_data(new char[MsrXmlArchive::kInitialCapacity])
        , m_capacity(MsrXmlArchive::kInitialCapacity)
    {
    }

    void push(char c)
    {
        if (m_size == m_capacity) {
            // Capacities run 4096, 6144, 9216 and so on, so the copying cost per pushed byte stays
            // constant on average.
            const size_t grown = m_capacity + m_capacity / 2;
            std::unique_ptr<char[]> data(new char[grown]);
            std::memcpy(data.get(), m_data.get(), m_size);
            m_data = std::move(data);
            m_capacity = grown;
        }
        m_data[m_size++] = c;
    }
    size_t size() const { return m_size; }
    size_t capacity() const { return m_capacity; }
    // Leaves the buffer without storage while size and capacity keep their values, so nothing may
    // be pushed afterwards.
    std::unique_ptr<char[]> release() { return std::move(m_data); }

    // Copies share one buffer through the pointer, so the printer can pass the iterator by value.
    // Only assignment adds a character; dereference and increment do nothing.
    class Inserter {
    public:
        using iterator_category = std::output_iterator_tag;
        using value_type = void;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = void;
        explicit Inserter(GrowBuffer* b)
            : m_b(b)
        {
        }
        Inserter& operator=(char c)
        {
            m_b->push(c);
            return *this;
        }
        Inserter& operator*() { return *this; }
        Inserter& operator++() { return *this; }
        Inserter operator++(int) { return *this; }

    private:
        GrowBuffer* m_b;
    };
    Inserter inserter() { return Inserter(this); }

private:
    std::unique_ptr<char[]> m_data;
    size_t m_capacity;
    size_t m_size = 0;
};

} // namespace

MsrXmlArchive::~MsrXmlArchive()
{
    // The document's nodes point into the parsed text; drop them first.
    m_document.reset();
}

// The key position follows the index within data, so a text must be handled whole from its first
// byte; splitting it into separate calls gives other bytes.
void MsrXmlArchive::scramble(char* data, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        data[i] = static_cast<char>(static_cast<uint8_t>(data[i]) ^ kMsrXmlArchiveKey[i % kMsrXmlArchiveKey.size()]);
}

void MsrXmlArchive::defineField(Ulv::PersistentWriter& writer, const char* fieldName)
{
    writer.addArrayField<char>(fieldName);
}

// The storage must come from new char[], as it is freed with delete[]. The bytes may still be
// unfilled here, so only pointer and size are looked at.
void MsrXmlArchive::adoptStored(char* data, int32_t size)
{
    m_data.reset(data);
    m_size = data != nullptr && size > 0 ? size : 0;
}

void MsrXmlArchive::setStored(const char* data, size_t size)
{
    if (size > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw Ulv::IllegalArgumentException("MsrXmlArchive::setStored");
    // The copy is complete before the old bytes go, so data may point into the present stored
    // bytes, and a failed allocation leaves them unchanged.
    std::unique_ptr<char[]> copy;
    if (size > 0) {
        copy.reset(new char[size]);
        std::memcpy(copy.get(), data, size);
    }
    m_data = std::move(copy);
    m_size = static_cast<int32_t>(size);
}

Tqn::XmlDocument& MsrXmlArchive::document()
{
    if (!m_document)
        m_document = std::make_unique<Tqn::XmlDocument>();
    return *m_document;
}

void MsrXmlArchive::clear()
{
    if (!m_document)
        m_document = std::make_unique<Tqn::XmlDocument>();
    else
        m_document->clear();
    m_text.reset();
}

void MsrXmlArchive::parse()
{
    // Runs first, so a record without stored bytes yields an empty document rather than the
    // previous one.
    clear();
    if (!m_data || m_size <= 0)
        return;
    // The stored bytes end with a zero byte when this system wrote them; a
    // damaged record may lack it, so the text is always terminated here and
    // the parser never runs past the buffer.
    const size_t n = static_cast<size_t>(m_size);
    // A copy is needed because the parser writes terminators and decoded entities into its input.
    std::unique_ptr<char[]> text(new char[n + 1]);
    std::memcpy(text.get(), m_data.get(), n);
    scramble(text.get(), n);
    text[n] = '\0';
    // The text ends at the first zero byte. For a stored "<a/>" n is 5 and length is 4.
    const size_t length = std::strlen(text.get());
    if (Tqn::xmlNestingDepth(text.get(), length) > kMaxDepth)
        throw Ulv::StreamCorruptedException("MsrXmlArchive::parse: elements nested too deeply");
    // The document refers into the text; the stored bytes stay as they are,
    // so a later parse reads the same document again.
    m_text = std::move(text);
    try {
        m_document->parse<0>(m_text.get());
    }
    catch (const Tqn::XmlParseError& e) {
        const char* where = e.where<char>();
        // The offset must be worked out while m_text still exists, as where points into it.
        const ptrdiff_t offset = where != nullptr ? where - m_text.get() : -1;
        m_document->clear();
        m_text.reset();
        throw MsrXmlArchiveParseError(e.what(), offset);
    }
}

MsrXmlArchiveParseError::MsrXmlArchiveParseError(const char* reason, std::ptrdiff_t offset)
    : Tqn::XmlParseError("MsrXmlArchive::parse", nullptr)
    , m_message(std::string("MsrXmlArchive::parse: ") + reason + " at offset " + std::to_string(offset))
    , m_offset(offset)
{
}

void MsrXmlArchive::storeBytes()
{
    GrowBuffer buffer;
    // Without a document only the zero byte is stored, and parsing that gives an empty document.
    // Bytes that were set but not parsed are therefore replaced.
    if (m_document)
        rapidxml::print(buffer.inserter(), *m_document, rapidxml::print_no_indenting);
    buffer.push('\0');
    // Checked before m_data is touched, so a refused archive keeps the former stored bytes.
    if (buffer.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw Ulv::IllegalStateException("MsrXmlArchive::store: archive too large");
    m_lastCapacity = buffer.capacity();
    const size_t size = buffer.size();
    std::unique_ptr<char[]> data = buffer.release();
    scramble(data.get(), size);
    m_data = std::move(data);
    m_size = static_cast<int32_t>(size);
}

void MsrXmlArchive::store(Ulv::PersistentWriter& writer, const char* fieldName)
{
    storeBytes();
    writer.writeArrayField<char>(fieldName, m_data.get(), m_size);
}

} // namespace TqnSD
