#pragma once
// Reads a smart pen's firmware from the bytes of an Intel HEX file into a HexCode image,
// record by record, checking every field. The first fault ends the load with its message and
// the record's line; the image is then empty, so that no part of a faulty file reaches a pen.
// The reader shows nothing: the page puts the failure in a box titled by faultTitle().

#include "smartpen/HexCode.h"

#include "base/Result.h"

#include <QtCore/QByteArrayView>
#include <QtCore/QString>

#include <cstdint>
#include <optional>

namespace Manager {

class HexLoader {
public:
    enum class Fault { None, Format, Checksum, Overlap };

    // Image words from the file must stay below this word address.
    static constexpr uint64_t kMaxWordAddress = uint64_t(1) << 31;
    // The longest block a loaded image holds.
    static constexpr std::size_t kPieceWords = 64;

    // Fills code() from the file; the failure carries the record's line and the byte offset.
    Tqn::Result<void> load(QByteArrayView bytes);

    HexCode& code() { return m_code; }
    const HexCode& code() const { return m_code; }
    bool startAddressSet() const { return m_startSet; }
    // The kind of the last failure and the title of its box ("Format Error", "Checksum Error",
    // "Hex Code Error").
    Fault fault() const { return m_fault; }
    static QString faultTitle(Fault fault);

    // Puts a block in address order, after the blocks of the same address; nothing for no words.
    static void insertRecord(HexCode& code, HexBlock block);
    // Joins touching blocks and cuts long ones into pieces of 64 words. An overlap answers the
    // index and the block that overlaps; the image is then unusable (the loader empties it).
    struct Overlap {
        int index = -1;
        HexBlock block;
    };
    [[nodiscard]] static std::optional<Overlap> mergeBlocks(HexCode& code);

private:
    struct Record {
        uint8_t count = 0;
        uint16_t address = 0;
        uint8_t type = 0;
        // Only the first count bytes are read.
        uint8_t data[255];
    };
    // True at the end-of-file record.
    Tqn::Result<bool> readRecord();
    Tqn::Result<void> readRecordFields(Record& record);
    Tqn::Failure failure(Fault fault, const char* text);
    Tqn::Failure failure(Fault fault, QString text);

    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
    int32_t m_line = 1;
    uint32_t m_base = 0;
    bool m_startSet = false;
    Fault m_fault = Fault::None;
    HexCode m_code;
};

} // namespace Manager
