#pragma once
// Text encoding of DXF string values: what the writer puts in a file and how
// the reader turns the bytes of any version back into UTF-8.

#include <memory>
#include <string>
#include <string_view>

namespace Tqn {

// A DXF string value of a file declared ANSI_1252: characters of that code
// page as its bytes, every other one as \U+XXXX (UTF-16 units), invalid UTF-8
// as U+FFFD, and control characters as blanks so that a value can never break
// the two-line group layout.
std::string dxfEncodeText(std::string_view utf8);

// The Windows-1252 byte of a code point, -1 when it has none.
int cp1252Byte(char32_t cp);

// Appends one code point as UTF-8.
void appendUtf8(std::string& out, char32_t cp);

// The key under which DXF compares a table or block name: letter case folded, so "Sink" and
// "SINK" name one entry.
std::string dxfNameKey(const std::string& utf8);

// Decodes string values of one file to UTF-8: files from R2007 on are UTF-8,
// older ones use their $DWGCODEPAGE (ANSI_1252 when none is named). \U+XXXX
// escapes are resolved in both. Invalid bytes become U+FFFD.
class DxfTextDecoder {
public:
    DxfTextDecoder();
    ~DxfTextDecoder();
    DxfTextDecoder(const DxfTextDecoder&) = delete;
    DxfTextDecoder& operator=(const DxfTextDecoder&) = delete;

    void setUtf8(bool utf8) { m_utf8 = utf8; }
    bool isUtf8() const { return m_utf8; }
    // A $DWGCODEPAGE name such as "ANSI_1252"; false (and Windows-1252 kept)
    // for a name this build cannot decode.
    bool setCodePage(std::string_view name);

    std::string decode(std::string_view raw) const;

private:
    struct Codec;
    bool m_utf8 = false;
    std::unique_ptr<Codec> m_codec; // null: Windows-1252
};

} // namespace Tqn
