/*
 * Converts DXF string values between UTF-8 and the bytes a file holds. Encoding walks the UTF-8
 * input by code point and puts out a Windows-1252 byte, a blank or an escape. Decoding first turns
 * raw bytes into UTF-8 by one of three routes (UTF-8, a Qt codec or the built-in 1252 table) and
 * only then resolves escapes. A decoder carries its UTF-8 flag and code page from call to call, so
 * both have to be set before the values that depend on them are decoded.
 */
#include "formats/DxfText.h"

#include "base/text/NumberText.h"

#include <array>
#include <cstdint>

#include <QtCore/QString>
#include <QtCore/QStringDecoder>

namespace Tqn {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five holes map to
// the C1 controls, as Windows' own converter does.
constexpr std::array<char16_t, 32> kCp1252High = { 0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178 };

// Reads one UTF-8 sequence; returns its length, or 0 for an invalid one.
size_t decodeUtf8(std::string_view s, size_t i, char32_t& cp)
{
    // The lead byte gives the sequence length, its payload bits and the smallest code point that
    // length may carry. A stray continuation byte such as 0x80 fits no pattern and counts as
    // invalid. The caller must pass i below s.size().
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    size_t n = 0;
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        n = 2;
        cp = b0 & 0x1F;
        min = 0x80;
    }
    else if ((b0 & 0xF0) == 0xE0) {
        n = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    }
    else if ((b0 & 0xF8) == 0xF0) {
        n = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    }
    else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid, which also keeps the loop below inside
    // the view.
    if (i + n > s.size())
        return 0;
    for (size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, values past U+10FFFF and surrogates are refused. The bytes C0 80, for
    // example, give 0, which is below the two-byte minimum of 0x80.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

// Resolves \U+XXXX escapes (pairs of surrogates joined) in UTF-8 text.
std::string resolveEscapes(std::string_view s)
{
    if (s.find("\\U+") == std::string_view::npos)
        return std::string(s);
    std::string out;
    out.reserve(s.size());
    // Accepts exactly seven characters, the prefix and four hex digits of either case. On failure
    // unit is left alone and the caller copies one character as plain text.
    auto readEscape = [&](size_t i, char32_t& unit) {
        if (i + 7 > s.size() || s[i] != '\\' || s[i + 1] != 'U' || s[i + 2] != '+')
            return false;
        char32_t v = 0;
        for (size_t k = 3; k < 7; ++k) {
            const int h = Tqn::hexDigitValue(s[i + k]);
            if (h < 0)
                return false;
            v = (v << 4) | static_cast<char32_t>(h);
        }
        unit = v;
        return true;
    };
    size_t i = 0;
    while (i < s.size()) {
        char32_t unit = 0;
        if (!readEscape(i, unit)) {
            out.push_back(s[i]);
            ++i;
            continue;
        }
        i += 7;
        // A high surrogate needs a low one in the very next escape: \U+D83D\U+DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600. If the next escape is something else, i stays in front
        // of it, so it is still resolved by itself in the next round.
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            char32_t low = 0;
            if (readEscape(i, low) && low >= 0xDC00 && low <= 0xDFFF) {
                i += 7;
                appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
            }
            else {
                appendUtf8(out, 0xFFFD);
            }
        }
        else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            appendUtf8(out, 0xFFFD);
        }
        else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

} // namespace

// Does no checking of its own: surrogates and values past U+10FFFF must be filtered out by the
// caller. U+20AC, for example, becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    }
    else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// One byte outside ASCII sends the whole name through Qt's Unicode case folding. Pure ASCII names
// take the loop below, which does not depend on the locale and gives the same lower-case letters.
std::string dxfNameKey(const std::string& utf8)
{
    for (char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x80)
            return QString::fromStdString(utf8).toCaseFolded().toStdString();
    std::string key = utf8;
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return key;
}

// ASCII and 0xA0..0xFF map to themselves, and the table is searched for the rest, so U+20AC at
// index 0 gives 0x80. The C1 code points that fill the table's holes are excluded and return -1,
// which makes dxfEncodeText write them as escapes.
int cp1252Byte(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<int>(cp);
    for (size_t i = 0; i < kCp1252High.size(); ++i)
        if (kCp1252High[i] == cp && (cp < 0x80 || cp > 0x9F))
            return static_cast<int>(0x80 + i);
    return -1;
}

std::string dxfEncodeText(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    static constexpr char kHex[] = "0123456789ABCDEF";
    auto escape = [&](char32_t unit) {
        out += "\\U+";
        for (int shift = 12; shift >= 0; shift -= 4)
            out.push_back(kHex[(unit >> shift) & 0xF]);
    };
    size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp = 0;
        size_t n = decodeUtf8(utf8, i, cp);
        // A bad byte is replaced and skipped singly, so decoding picks up again at the next valid
        // sequence.
        if (n == 0) {
            cp = 0xFFFD;
            n = 1;
        }
        i += n;
        if (cp < 0x20 || cp == 0x7F)
            out.push_back(' ');
        else if (const int b = cp1252Byte(cp); b >= 0)
            out.push_back(static_cast<char>(b));
        else if (cp < 0x10000)
            escape(cp);
        else {
            // Code points above U+FFFF go out as two escapes, high surrogate first, the order in
            // which resolveEscapes joins them.
            escape(0xD800 + ((cp - 0x10000) >> 10));
            escape(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
    }
    return out;
}

// Holds just the Qt codec name. A fresh QStringDecoder is built for each value, so no partial
// sequence carries over from one string to the next.
struct DxfTextDecoder::Codec {
    QByteArray name;
};

DxfTextDecoder::DxfTextDecoder() = default;
DxfTextDecoder::~DxfTextDecoder() = default;

bool DxfTextDecoder::setCodePage(std::string_view name)
{
    std::string upper;
    for (char c : name)
        if (c != ' ' && c != '\t')
            upper.push_back((c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c);
    // Dropped before the name is examined, so each early return, failure included, leaves
    // Windows-1252 in force.
    m_codec.reset();
    if (upper.empty() || upper == "ANSI_1252" || upper == "DOS_1252")
        return true;
    if (upper == "ISO8859-1" || upper == "ISO_8859-1")
        return true; // Latin-1 differs from 1252 only in C1 controls DXF never holds
    QByteArray qtName;
    if (upper.rfind("ANSI_", 0) == 0) {
        const std::string num = upper.substr(5);
        if (num == "932")
            qtName = "Shift_JIS";
        else if (num == "936")
            qtName = "GBK";
        else if (num == "949")
            qtName = "windows-949";
        else if (num == "950")
            qtName = "Big5";
        else
            qtName = QByteArray("windows-") + QByteArray::fromStdString(num);
    }
    else if (upper.rfind("ISO8859-", 0) == 0) {
        qtName = QByteArray("ISO-8859-") + QByteArray::fromStdString(upper.substr(8));
    }
    else if (upper.rfind("DOS", 0) == 0) {
        qtName = QByteArray("IBM") + QByteArray::fromStdString(upper.substr(3));
    }
    else {
        return false;
    }
    // The name was put together from file content and may be one Qt does not know, so it is tried
    // out before being stored.
    QStringDecoder probe(qtName.constData());
    if (!probe.isValid())
        return false;
    m_codec = std::make_unique<Codec>();
    m_codec->name = qtName;
    return true;
}

std::string DxfTextDecoder::decode(std::string_view raw) const
{
    bool ascii = true;
    for (char c : raw)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    // Pure ASCII needs no conversion under the flag or the code page, but it may still hold
    // escapes.
    if (ascii)
        return resolveEscapes(raw);
    std::string utf8;
    utf8.reserve(raw.size() + raw.size() / 2);
    // The UTF-8 flag wins over a code page that was set as well.
    if (m_utf8) {
        size_t i = 0;
        while (i < raw.size()) {
            char32_t cp = 0;
            const size_t n = decodeUtf8(raw, i, cp);
            if (n == 0) {
                appendUtf8(utf8, 0xFFFD);
                ++i;
            }
            else {
                utf8.append(raw.substr(i, n));
                i += n;
            }
        }
    }
    else if (m_codec) {
        QStringDecoder decoder(m_codec->name.constData());
        const QString text = decoder.decode(QByteArrayView(raw.data(), static_cast<qsizetype>(raw.size())));
        utf8 = text.toStdString();
    }
    else {
        for (char c : raw) {
            const auto b = static_cast<unsigned char>(c);
            appendUtf8(utf8, (b >= 0x80 && b < 0xA0) ? kCp1252High[b - 0x80] : b);
        }
    }
    // Escapes are resolved last because in Shift_JIS, GBK and Big5 the second byte of a character
    // can equal a backslash. Searching the raw bytes could take half a character for the start of
    // an escape.
    return resolveEscapes(utf8);
}

} // namespace Tqn
