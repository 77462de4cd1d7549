#include "smartpen/HexLoader.h"

#include "base/text/NumberText.h"

#include <QtCore/QCoreApplication>

#include <algorithm>

namespace Manager {

namespace {

// The shortest record: ":", count, address, type and checksum.
constexpr qsizetype kShortestRecord = 11;

QString tr(const char* text)
{
    return QCoreApplication::translate("HexLoader", text);
}

} // namespace

QString HexLoader::faultTitle(Fault fault)
{
    switch (fault) {
    case Fault::Checksum:
        return tr("Checksum Error");
    case Fault::Overlap:
        return tr("Hex Code Error");
    case Fault::None:
    case Fault::Format:
        break;
    }
    return tr("Format Error");
}

Tqn::Failure HexLoader::failure(Fault fault, QString text)
{
    m_fault = fault;
    return Tqn::Failure(std::move(text), QString(), int64_t(m_pos), m_line);
}

Tqn::Failure HexLoader::failure(Fault fault, const char* text)
{
    return failure(fault, tr(text).arg(m_line));
}

Tqn::Result<void> HexLoader::load(QByteArrayView bytes)
{
    m_base = 0;
    m_line = 1;
    m_pos = 0;
    m_startSet = false;
    m_fault = Fault::None;
    m_bytes = bytes;
    m_code.clear();
    Tqn::Result<void> result = [&]() -> Tqn::Result<void> {
        for (;;) {
            Tqn::Result<bool> read = readRecord();
            if (!read)
                return read.failure();
            if (*read)
                break;
            ++m_line;
        }
        if (m_pos < m_bytes.size())
            return failure(Fault::Format, "Found extraneous data after EOF record, line: %1.");
        if (const std::optional<Overlap> overlap = mergeBlocks(m_code)) {
            m_fault = Fault::Overlap;
            return Tqn::Failure(tr("Found overlapping data at address: 0x%1, line: %2.")
                                    .arg(QString::number(overlap->block.address, 16))
                                    .arg(overlap->block.line),
                QString(), -1, overlap->block.line);
        }
        return {};
    }();
    if (!result) {
        if (m_fault == Fault::None)
            m_fault = Fault::Format;
        m_code.clear();
    }
    m_bytes = {};
    return result;
}

Tqn::Result<bool> HexLoader::readRecord()
{
    if (m_bytes.size() - m_pos < kShortestRecord)
        return failure(Fault::Format, "Found premature end of file, line: %1.");
    Record r;
    if (Tqn::Result<void> fields = readRecordFields(r); !fields)
        return fields.failure();
    const auto bigEndian16 = [&](int at) { return uint32_t(r.data[at]) << 8 | r.data[at + 1]; };
    switch (r.type) {
    case 0: {
        if (r.count % 2 != 0)
            return failure(Fault::Format, "Bytecount is odd, line: %1.");
        if (r.count == 0)
            return false;
        const uint64_t wordAddress = (uint64_t(m_base) + r.address) / 2;
        const std::size_t words = r.count / 2u;
        // A linear base near 4 GB would wrap a 32-bit word address onto the start of the pen.
        if (wordAddress + words > kMaxWordAddress)
            return failure(Fault::Format, "Address beyond the code space, line: %1.");
        // A record that continues the last block is joined at once, as the merge would join it;
        // a file in address order then makes one block instead of one per record.
        std::vector<HexBlock>& blocks = m_code.blocks();
        const bool continues = !blocks.empty() && blocks.back().end() == wordAddress;
        HexBlock fresh;
        std::vector<uint16_t>& target = continues ? blocks.back().words : fresh.words;
        const std::size_t at = target.size();
        target.resize(at + words);
        for (std::size_t i = 0; i < words; ++i)
            target[at + i] = uint16_t(r.data[2 * i] | r.data[2 * i + 1] << 8);
        if (!continues) {
            fresh.address = uint32_t(wordAddress);
            fresh.line = m_line;
            insertRecord(m_code, std::move(fresh));
        }
        return false;
    }
    case 1:
        if (r.count != 0)
            return failure(Fault::Format, "Wrong bytecount for End-Of-File record, line: %1.");
        return true;
    case 2:
        if (r.count != 2)
            return failure(Fault::Format, "Extended Segment Address Record byte count must be two, line: %1.");
        if (r.address != 0)
            return failure(Fault::Format, "Extended Segment Address Record address must be zero, line: %1.");
        m_base = bigEndian16(0) * 16;
        return false;
    case 3:
        if (m_startSet)
            return failure(Fault::Format, "Start address already set, line: %1.");
        if (r.count != 4)
            return failure(Fault::Format, "Start Segment Address Record byte count must be four, line: %1.");
        if (r.address != 0)
            return failure(Fault::Format, "Start Segment Address Record address must be zero, line: %1.");
        m_code.startAddress = bigEndian16(0) * 16 + bigEndian16(2);
        m_startSet = true;
        return false;
    case 4:
        if (r.count != 2)
            return failure(Fault::Format, "Extended Linear Address Record byte count must be two, line: %1.");
        if (r.address != 0)
            return failure(Fault::Format, "Extended Linear Address Record address must be zero, line: %1.");
        m_base = bigEndian16(0) << 16;
        return false;
    case 5:
        if (m_startSet)
            return failure(Fault::Format, "Start address already set, line: %1.");
        if (r.count != 4)
            return failure(Fault::Format, "Start Linear Address Record byte count must be four, line: %1.");
        if (r.address != 0)
            return failure(Fault::Format, "Start Linear Address Record address must be zero, line: %1.");
        m_code.startAddress = bigEndian16(0) << 16 | bigEndian16(2);
        m_startSet = true;
        return false;
    default:
        break;
    }
    return failure(Fault::Format, tr("Illegal RecordType: %1 found, line: %2.").arg(r.type).arg(m_line));
}

Tqn::Result<void> HexLoader::readRecordFields(Record& r)
{
    const char* text = m_bytes.data();
    const qsizetype size = m_bytes.size();
    // Two hex digits at the read position as one byte; -1 when either is missing or not hex.
    const auto byteAt = [&]() -> int {
        if (size - m_pos < 2)
            return -1;
        const int high = Tqn::hexDigitValue(text[m_pos]);
        const int low = Tqn::hexDigitValue(text[m_pos + 1]);
        if (high < 0 || low < 0)
            return -1;
        m_pos += 2;
        return high << 4 | low;
    };
    if (text[m_pos] != ':')
        return failure(Fault::Format, "Missing start character, line: %1.");
    ++m_pos;
    const int count = byteAt();
    if (count < 0)
        return failure(Fault::Format, "Invalid bytecount field, line: %1.");
    r.count = uint8_t(count);
    // The checksum is not counted: a record cut inside it fails on its checksum field.
    if (size - m_pos < 6 + 2 * qsizetype(count))
        return failure(Fault::Format, "Found premature end of file, line: %1.");
    const int addressHigh = byteAt();
    const int addressLow = addressHigh < 0 ? -1 : byteAt();
    if (addressLow < 0)
        return failure(Fault::Format, "Invalid address field, line: %1.");
    r.address = uint16_t(addressHigh << 8 | addressLow);
    const int type = byteAt();
    if (type < 0)
        return failure(Fault::Format, "Invalid record type field, line: %1.");
    r.type = uint8_t(type);
    unsigned sum = unsigned(count + addressHigh + addressLow + type);
    for (int i = 0; i < count; ++i) {
        const int value = byteAt();
        if (value < 0)
            return failure(Fault::Format, "Nonhex character found, line: %1.");
        r.data[i] = uint8_t(value);
        sum += unsigned(value);
    }
    const int checksum = byteAt();
    if (checksum < 0)
        return failure(Fault::Format, "Invalid checksum field, line: %1.");
    if ((sum + unsigned(checksum)) % 256 != 0)
        return failure(Fault::Checksum, "Invalid checksum, line: %1.");
    for (int i = 0; i < 2 && m_pos < size && (text[m_pos] == '\r' || text[m_pos] == '\n'); ++i)
        ++m_pos;
    return {};
}

void HexLoader::insertRecord(HexCode& code, HexBlock block)
{
    if (block.words.empty())
        return;
    std::vector<HexBlock>& blocks = code.blocks();
    const auto place = std::upper_bound(blocks.begin(), blocks.end(), block.address,
        [](uint32_t address, const HexBlock& other) { return address < other.address; });
    blocks.insert(place, std::move(block));
}

std::optional<HexLoader::Overlap> HexLoader::mergeBlocks(HexCode& code)
{
    std::vector<HexBlock>& blocks = code.blocks();
    if (blocks.empty())
        return std::nullopt;
    std::vector<HexBlock> joined;
    joined.reserve(blocks.size());
    joined.push_back(std::move(blocks.front()));
    for (std::size_t i = 1; i < blocks.size(); ++i) {
        HexBlock& current = joined.back();
        HexBlock& next = blocks[i];
        // The index is the block's place in the list as far as it is joined.
        if (next.address < current.end())
            return Overlap { int(joined.size()), std::move(next) };
        if (next.address == current.end())
            current.words.insert(current.words.end(), next.words.begin(), next.words.end());
        else
            joined.push_back(std::move(next));
    }
    std::vector<HexBlock> pieces;
    pieces.reserve(joined.size());
    for (HexBlock& block : joined) {
        for (std::size_t at = 0; at < block.words.size(); at += kPieceWords) {
            HexBlock piece;
            piece.address = uint32_t(block.address + at);
            piece.line = block.line;
            const auto from = block.words.begin() + qsizetype(at);
            piece.words.assign(from, from + qsizetype(std::min(kPieceWords, block.words.size() - at)));
            pieces.push_back(std::move(piece));
        }
    }
    blocks = std::move(pieces);
    return std::nullopt;
}

} // namespace Manager
