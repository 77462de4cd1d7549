#pragma once
// Intel HEX records built with their checksum, for the reader's and the pen page's tests.

#include <QtCore/QByteArray>

#include <cstdint>
#include <vector>

namespace SmartPenTest {

// One record: count, address, type, data and the checksum that makes them sum to 0, then CR LF.
inline QByteArray hexRecord(uint8_t type, uint16_t address, const std::vector<uint8_t>& data)
{
    unsigned sum = unsigned(data.size()) + (address >> 8) + (address & 0xFF) + type;
    QByteArray bytes;
    for (uint8_t b : data) {
        bytes.append(char(b));
        sum += b;
    }
    QByteArray line = QByteArrayLiteral(":") + QByteArray(1, char(data.size())).toHex().toUpper()
        + QByteArray::number(address, 16).rightJustified(4, '0').toUpper() + QByteArray(1, char(type)).toHex()
        + bytes.toHex().toUpper() + QByteArray(1, char((256 - sum % 256) % 256)).toHex().toUpper() + "\r\n";
    return line;
}

inline const QByteArray kEof = QByteArrayLiteral(":00000001FF");

// Data records of 16 bytes for the words first .. first + count - 1 (a word's value is its
// address plus offset, low byte first), ending with the end-of-file record.
inline QByteArray hexImage(uint32_t firstWord, uint32_t count, uint16_t offset = 0)
{
    QByteArray text;
    uint32_t base = 0xFFFFFFFF;
    for (uint32_t w = firstWord; w < firstWord + count;) {
        const uint32_t byteAddress = 2 * w;
        if ((byteAddress >> 16) != base) {
            base = byteAddress >> 16;
            text += hexRecord(4, 0, { uint8_t(base >> 8), uint8_t(base) });
        }
        std::vector<uint8_t> data;
        for (int i = 0; i < 8 && w < firstWord + count && (2 * w) >> 16 == base; ++i, ++w) {
            const uint16_t value = uint16_t(w + offset);
            data.push_back(uint8_t(value));
            data.push_back(uint8_t(value >> 8));
        }
        text += hexRecord(0, uint16_t(byteAddress), data);
    }
    return text + kEof + "\r\n";
}

} // namespace SmartPenTest
