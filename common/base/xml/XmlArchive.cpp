#include "base/xml/XmlArchive.h"

#include "base/xml/XmlArchiveKey.h"
#include "base/xml/XmlDepth.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <stdexcept>

namespace Tqn {

namespace {

// The inflated text starts at this size and grows while zlib fills it.
constexpr size_t kFirstTextChunk = size_t { 1 } << 20;

// The text of a zlib stream of at most `length` bytes. It grows as zlib fills it, so bytes
// that only claim a long text (a damaged or foreign file) cost what they inflate to, not what
// their length field says. Any zlib error, or a text longer than `length`: XmlArchiveBadAlloc.
std::string inflateText(const Bytef* in, uint64_t inSize, uint64_t length)
{
    z_stream zs {};
    if (::inflateInit(&zs) != Z_OK) {
        throw XmlArchiveBadAlloc();
    }
    struct End {
        z_stream& zs;
        ~End() { ::inflateEnd(&zs); }
    } end { zs };
    std::string text(static_cast<size_t>(std::min<uint64_t>(length, kFirstTextChunk)), '\0');
    size_t done = 0;
    uint64_t left = inSize;
    for (;;) {
        if (zs.avail_in == 0 && left > 0) {
            const auto n = static_cast<uInt>(std::min<uint64_t>(left, UINT32_MAX));
            zs.next_in = const_cast<Bytef*>(in + (inSize - left));
            zs.avail_in = n;
            left -= n;
        }
        if (done == text.size() && text.size() < length) {
            // To what the whole input inflates to at the rate so far, so that a sound archive
            // grows once; at least doubled.
            const uint64_t consumed = inSize - left - zs.avail_in;
            const double expected = consumed > 0
                ? static_cast<double>(done) / static_cast<double>(consumed) * static_cast<double>(inSize) * 1.125
                : 0.0;
            const double grown = std::max(expected, 2.0 * static_cast<double>(text.size()));
            text.resize(static_cast<size_t>(std::min(static_cast<double>(length), grown)));
        }
        auto* out = reinterpret_cast<Bytef*>(text.data());
        zs.next_out = out + done;
        zs.avail_out = static_cast<uInt>(text.size() - done);
        const int rc = ::inflate(&zs, Z_NO_FLUSH);
        done = static_cast<size_t>(zs.next_out - out);
        if (rc == Z_STREAM_END) {
            break;
        }
        // Z_BUF_ERROR: no progress, with the input used up (cut short) or the text at its
        // length (longer than it said).
        if (rc != Z_OK) {
            throw XmlArchiveBadAlloc();
        }
    }
    text.resize(done);
    return text;
}

} // namespace

void XmlArchive::scramble(char* data, size_t size)
{
    for (size_t i = 0; i < size; ++i) {
        data[i] = static_cast<char>(static_cast<uint8_t>(data[i]) ^ kXmlArchiveKey[i % kXmlArchiveKey.size()]);
    }
}

XmlArchive::XmlArchive()
    : m_doc(std::make_unique<XmlDocument>())
{
}

XmlArchive::XmlArchive(std::string archived)
    : m_doc(std::make_unique<XmlDocument>())
{
    load(std::move(archived));
}

XmlArchive::XmlArchive(const QFileInfo& file)
    : m_doc(std::make_unique<XmlDocument>())
{
    const QByteArray path = QFile::encodeName(file.absoluteFilePath());
    std::FILE* f = std::fopen(path.constData(), "rbe");
    if (f == nullptr) {
        throw std::runtime_error("cannot open file");
    }
    std::string bytes;
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(f) : -1;
    ok = ok && size >= 5 && size <= kMaxFileSize && std::fseek(f, 0, SEEK_SET) == 0;
    if (ok) {
        bytes.resize(static_cast<size_t>(size));
        ok = std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
    }
    std::fclose(f);
    if (!ok) {
        throw std::runtime_error("cannot open file");
    }
    load(std::move(bytes));
}

XmlArchive::~XmlArchive() = default;

std::string XmlArchive::unpack(std::string archived)
{
    if (archived.size() < 5) {
        throw XmlArchiveTooShort();
    }
    scramble(archived.data(), archived.size());
    const auto* b = reinterpret_cast<const uint8_t*>(archived.data());
    const uint64_t length = uint64_t(b[0]) | uint64_t(b[1]) << 8 | uint64_t(b[2]) << 16 | uint64_t(b[3]) << 24;
    const uint64_t compressed = archived.size() - 4;
    // zlib never inflates beyond about 1032:1; a larger length is a lie that
    // would only make us allocate.
    if (length > kMaxTextSize || length > compressed * kMaxInflateRatio) {
        throw XmlArchiveBadAlloc();
    }
    return inflateText(b + 4, compressed, length);
}

void XmlArchive::load(std::string archived)
{
    const std::string text = unpack(std::move(archived));
    if (xmlNestingDepth(text.data(), text.size()) > kMaxDepth) {
        throw std::runtime_error("XML nesting too deep");
    }
    auto buffer = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(buffer.get(), text.data(), text.size());
    buffer[text.size()] = '\0';
    m_doc->clear();
    m_text = std::move(buffer);
    try {
        m_doc->parse<0>(m_text.get());
    }
    catch (...) {
        // No half-parsed tree may stay reachable.
        m_doc->clear();
        throw;
    }
}

std::string XmlArchive::print(bool archived) const
{
    std::string text;
    rapidxml::print(std::back_inserter(text), *m_doc, archived ? rapidxml::print_no_indenting : 0);
    return archived ? save(text) : text;
}

QByteArray XmlArchive::toByteArray() const
{
    const std::string s = print(true);
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

std::string XmlArchive::save(std::string_view xmlText)
{
    const size_t n = xmlText.size();
    if (n > UINT32_MAX) {
        throw std::length_error("XmlArchive::save: text longer than the length field holds");
    }
    std::string out;
    double f = 1.1;
    bool done = false;
    for (int attempt = 0; attempt < 100 && !done; ++attempt, f += 0.1) {
        const size_t total = static_cast<size_t>(std::floor(static_cast<double>(n) * f + 12.0 + 4.0));
        out.assign(total, '\0');
        uLongf destLen = static_cast<uLongf>(total - 4);
        const int rc = ::compress(reinterpret_cast<Bytef*>(out.data() + 4), &destLen,
            reinterpret_cast<const Bytef*>(xmlText.data()), static_cast<uLong>(n));
        if (rc == Z_BUF_ERROR) {
            continue;
        }
        if (rc != Z_OK) {
            throw XmlArchiveBadAlloc();
        }
        out.resize(4 + destLen);
        done = true;
    }
    if (!done) {
        throw XmlArchiveBadAlloc();
    }
    out[0] = static_cast<char>(n & 0xFF);
    out[1] = static_cast<char>((n >> 8) & 0xFF);
    out[2] = static_cast<char>((n >> 16) & 0xFF);
    out[3] = static_cast<char>((n >> 24) & 0xFF);
    scramble(out.data(), out.size());
    return out;
}

} // namespace Tqn
