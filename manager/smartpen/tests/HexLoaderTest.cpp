// The Intel HEX reader: the cases of each check, the joining and cutting of blocks, and random
// valid files compared word by word with python3-intelhex's reading of them.

#include "smartpen/HexLoader.h"

#include "HexTestSupport.h"
#include "base/Exceptions.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <filesystem>
#include <map>
#include <utility>

namespace {
namespace hex_loader_test {

using namespace Manager;
using SmartPenTest::hexImage;
using SmartPenTest::hexRecord;
using SmartPenTest::kEof;

// Address and word count of each block after a load.
using Layout = std::vector<std::pair<uint32_t, std::size_t>>;

Layout layoutOf(const HexCode& code)
{
    Layout layout;
    for (const HexBlock& block : code.blocks())
        layout.emplace_back(block.address, block.words.size());
    return layout;
}

QByteArray data16(uint16_t address, uint8_t first = 0)
{
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 16; ++i)
        bytes.push_back(uint8_t(first + i));
    return hexRecord(0, address, bytes);
}

struct Row {
    const char* name;
    QByteArray text;
    // Empty for a load that succeeds.
    const char* message;
    HexLoader::Fault fault;
    Layout layout;
};

void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.name;
}

const QByteArray kEofLine = kEof + "\r\n";

Layout tenPieces()
{
    Layout layout;
    for (uint32_t i = 0; i < 10; ++i)
        layout.emplace_back(64 * i, 64);
    return layout;
}

const Row kRows[] = {
    { "EndOfFileOnly", kEof, "", HexLoader::Fault::None, {} },
    { "EndOfFileThenCrLf", kEofLine, "", HexLoader::Fault::None, {} },
    { "EndOfFileThenTwoCrLf", kEofLine + "\r\n", "Found extraneous data after EOF record, line: 1.",
        HexLoader::Fault::Format, {} },
    { "TwoRecordsJoin", data16(0) + data16(16) + kEofLine, "", HexLoader::Fault::None, { { 0, 16 } } },
    { "SixHundredFortyWordsAreTenPieces", hexImage(0, 640), "", HexLoader::Fault::None, tenPieces() },
    { "LinearBaseA0000", hexRecord(4, 0, { 0x00, 0x0A }) + data16(16) + kEofLine, "", HexLoader::Fault::None,
        { { 0x50008, 8 } } },
    { "SegmentBase", hexRecord(2, 0, { 0x10, 0x00 }) + data16(0) + kEofLine, "", HexLoader::Fault::None,
        { { 0x8000, 8 } } },
    { "OddCountAfterValidRecords", data16(0) + hexRecord(0, 16, { 1, 2, 3 }) + kEofLine, "Bytecount is odd, line: 2.",
        HexLoader::Fault::Format, {} },
    { "SameByteTwiceIsAnOverlap", data16(0) + data16(14) + kEofLine, "Found overlapping data at address: 0x7, line: 2.",
        HexLoader::Fault::Overlap, {} },
    { "SecondStartAddress", hexRecord(5, 0, { 0, 0, 1, 0 }) + hexRecord(3, 0, { 1 }) + kEofLine,
        "Start address already set, line: 2.", HexLoader::Fault::Format, {} },
    { "ChecksumMissingAtTheEnd", QByteArrayLiteral(":0400000001020304"), "Invalid checksum field, line: 1.",
        HexLoader::Fault::Format, {} },
    { "WrongChecksum", QByteArrayLiteral(":00000001FE"), "Invalid checksum, line: 1.", HexLoader::Fault::Checksum, {} },
    { "Empty", QByteArray(), "Found premature end of file, line: 1.", HexLoader::Fault::Format, {} },
    { "NoEndOfFileRecord", data16(0), "Found premature end of file, line: 2.", HexLoader::Fault::Format, {} },
    { "CutInsideTheData", data16(0).left(20), "Found premature end of file, line: 1.", HexLoader::Fault::Format, {} },
    { "MissingColon", QByteArrayLiteral("00000001FF\r\n"), "Missing start character, line: 1.",
        HexLoader::Fault::Format, {} },
    { "BadCountField", QByteArrayLiteral(":G0000001FF"), "Invalid bytecount field, line: 1.", HexLoader::Fault::Format,
        {} },
    { "BadAddressField", QByteArrayLiteral(":000X0001FF"), "Invalid address field, line: 1.", HexLoader::Fault::Format,
        {} },
    { "BadTypeField", QByteArrayLiteral(":000000-1FF"), "Invalid record type field, line: 1.", HexLoader::Fault::Format,
        {} },
    { "NonHexData", QByteArrayLiteral(":020000000Z00FE"), "Nonhex character found, line: 1.", HexLoader::Fault::Format,
        {} },
    { "IllegalType", hexRecord(6, 0, {}), "Illegal RecordType: 6 found, line: 1.", HexLoader::Fault::Format, {} },
    { "EndOfFileWithData", hexRecord(1, 0, { 0 }), "Wrong bytecount for End-Of-File record, line: 1.",
        HexLoader::Fault::Format, {} },
    { "SegmentRecordCount", hexRecord(2, 0, { 1 }), "Extended Segment Address Record byte count must be two, line: 1.",
        HexLoader::Fault::Format, {} },
    { "SegmentRecordAddress", hexRecord(2, 4, { 0, 1 }),
        "Extended Segment Address Record address must be zero, line: 1.", HexLoader::Fault::Format, {} },
    { "LinearRecordCount", hexRecord(4, 0, { 1, 2, 3 }),
        "Extended Linear Address Record byte count must be two, line: 1.", HexLoader::Fault::Format, {} },
    { "LinearRecordAddress", hexRecord(4, 1, { 0, 1 }), "Extended Linear Address Record address must be zero, line: 1.",
        HexLoader::Fault::Format, {} },
    { "StartSegmentCount", hexRecord(3, 0, { 1, 2 }), "Start Segment Address Record byte count must be four, line: 1.",
        HexLoader::Fault::Format, {} },
    { "StartSegmentAddress", hexRecord(3, 2, { 1, 2, 3, 4 }),
        "Start Segment Address Record address must be zero, line: 1.", HexLoader::Fault::Format, {} },
    { "StartLinearCount", hexRecord(5, 0, {}), "Start Linear Address Record byte count must be four, line: 1.",
        HexLoader::Fault::Format, {} },
    { "StartLinearAddress", hexRecord(5, 2, { 1, 2, 3, 4 }),
        "Start Linear Address Record address must be zero, line: 1.", HexLoader::Fault::Format, {} },
    // The word address of the last word is 2^31 - 1: the highest the image takes.
    { "LastWordBelowTwoToThe31", hexRecord(4, 0, { 0xFF, 0xFF }) + hexRecord(0, 0xFFFE, { 1, 2 }) + kEofLine, "",
        HexLoader::Fault::None, { { 0x7FFFFFFF, 1 } } },
    { "WordsBeyondTwoToThe31", hexRecord(4, 0, { 0xFF, 0xFF }) + hexRecord(0, 0xFFFE, { 1, 2, 3, 4 }) + kEofLine,
        "Address beyond the code space, line: 2.", HexLoader::Fault::Format, {} },
    { "EmptyDataRecordAddsNothing", hexRecord(0, 0x20, {}) + kEofLine, "", HexLoader::Fault::None, {} },
    { "LowerCaseDigits", QByteArrayLiteral(":02000000abcd86\n:00000001ff\n"), "", HexLoader::Fault::None,
        { { 0, 1 } } },
};

class HexRows : public testing::TestWithParam<Row> { };

TEST_P(HexRows, LoadsOrFailsWithItsMessage)
{
    const Row& row = GetParam();
    HexLoader loader;
    // A good load first: a failure must leave nothing of it either.
    ASSERT_TRUE(loader.load(hexImage(0, 8)).ok());
    const Tqn::Result<void> result = loader.load(row.text);
    EXPECT_EQ(result.message().toStdString(), row.message);
    EXPECT_EQ(result.ok(), row.fault == HexLoader::Fault::None);
    EXPECT_EQ(loader.fault(), row.fault);
    EXPECT_EQ(layoutOf(loader.code()), row.layout);
}

INSTANTIATE_TEST_SUITE_P(
    Files, HexRows, testing::ValuesIn(kRows), [](const testing::TestParamInfo<Row>& row) { return row.param.name; });

TEST(HexLoader, WordsAreLowByteFirstAndTheStartAddressIsKept)
{
    HexLoader loader;
    ASSERT_TRUE(
        loader
            .load(hexRecord(5, 0, { 0x12, 0x34, 0x56, 0x78 }) + hexRecord(0, 4, { 0x01, 0x02, 0x03, 0x04 }) + kEofLine)
            .ok());
    EXPECT_TRUE(loader.startAddressSet());
    EXPECT_EQ(loader.code().startAddress, 0x12345678u);
    ASSERT_EQ(loader.code().count(), 1);
    EXPECT_EQ(loader.code()[0].address, 2u);
    EXPECT_EQ(loader.code()[0].words, (std::vector<uint16_t> { 0x0201, 0x0403 }));
    EXPECT_EQ(loader.code()[0].line, 2);
    EXPECT_THROW((void)loader.code()[1], Ulv::IndexOutOfBoundsException);
    EXPECT_THROW((void)loader.code()[-1], Ulv::IndexOutOfBoundsException);
}

TEST(HexLoader, StartSegmentAddressIsSegmentTimesSixteenPlusOffset)
{
    HexLoader loader;
    ASSERT_TRUE(loader.load(hexRecord(3, 0, { 0x12, 0x34, 0x00, 0x05 }) + kEofLine).ok());
    EXPECT_EQ(loader.code().startAddress, 0x12345u);
}

TEST(HexLoader, FailureNamesTheTitleOfItsBox)
{
    EXPECT_EQ(HexLoader::faultTitle(HexLoader::Fault::Format), QStringLiteral("Format Error"));
    EXPECT_EQ(HexLoader::faultTitle(HexLoader::Fault::Checksum), QStringLiteral("Checksum Error"));
    EXPECT_EQ(HexLoader::faultTitle(HexLoader::Fault::Overlap), QStringLiteral("Hex Code Error"));
}

HexBlock block(uint32_t address, std::size_t words, int32_t line)
{
    HexBlock b;
    b.address = address;
    b.line = line;
    for (std::size_t i = 0; i < words; ++i)
        b.words.push_back(uint16_t(address + i));
    return b;
}

TEST(HexMerge, TouchingBlocksJoinAndAreCutIntoPiecesOfSixtyFour)
{
    HexCode code;
    HexLoader::insertRecord(code, block(32, 40, 2));
    HexLoader::insertRecord(code, block(0, 32, 1));
    HexLoader::insertRecord(code, block(500, 0, 3));
    ASSERT_FALSE(HexLoader::mergeBlocks(code));
    EXPECT_EQ(layoutOf(code), (Layout { { 0, 64 }, { 64, 8 } }));
    EXPECT_EQ(code[1].line, 1);
    for (const HexBlock& piece : code.blocks())
        for (std::size_t i = 0; i < piece.words.size(); ++i)
            EXPECT_EQ(piece.words[i], uint16_t(piece.address + i));
}

TEST(HexMerge, OverlapNamesTheSecondBlock)
{
    HexCode code;
    HexLoader::insertRecord(code, block(0, 32, 1));
    HexLoader::insertRecord(code, block(16, 4, 2));
    const auto overlap = HexLoader::mergeBlocks(code);
    ASSERT_TRUE(overlap);
    EXPECT_EQ(overlap->index, 1);
    EXPECT_EQ(overlap->block.line, 2);
    EXPECT_EQ(overlap->block.address, 16u);
}

TEST(HexMerge, BlocksOfOneAddressKeepTheFileOrder)
{
    HexCode code;
    HexLoader::insertRecord(code, block(8, 1, 1));
    HexLoader::insertRecord(code, block(8, 1, 2));
    HexLoader::insertRecord(code, block(4, 1, 3));
    EXPECT_EQ(code[0].line, 3);
    EXPECT_EQ(code[1].line, 1);
    EXPECT_EQ(code[2].line, 2);
}

TEST(HexCodeBlocks, CountIncludesTheBlockAfterABoundary)
{
    struct Case {
        uint32_t end;
        int blocks;
    };
    for (const Case c : { Case { 0, 1 }, Case { 1, 1 }, Case { 1023, 1 }, Case { 1024, 2 }, Case { 2048, 3 } }) {
        HexCode code;
        if (c.end > 0)
            HexLoader::insertRecord(code, block(c.end - 1, 1, 1));
        EXPECT_EQ(code.endAddress(), c.end);
        EXPECT_EQ(code.blockCount(), c.blocks) << c.end;
        EXPECT_EQ(code.firstBlock(), 0);
    }
}

// Random valid files written by intelhex, with the words it reads from them.
TEST(HexLoader, RandomFilesReadAsIntelhexReadsThem)
{
    const TqnTest::TempDir dir;
    ASSERT_TRUE(TqnTest::pythonCheck(
        std::filesystem::path(TQN_TEST_DATA_DIR) / "random_hex.py", { dir.path().string(), "40" }));
    int files = 0;
    for (const QString& name : QDir(QString::fromStdString(dir.path().string())).entryList({ "*.hex" })) {
        SCOPED_TRACE(name.toStdString());
        QFile hex(QString::fromStdString(dir.path().string()) + QLatin1Char('/') + name);
        QFile words(hex.fileName().chopped(4) + QStringLiteral(".words"));
        ASSERT_TRUE(hex.open(QIODevice::ReadOnly) && words.open(QIODevice::ReadOnly));
        std::map<uint32_t, uint16_t> expected;
        for (const QByteArray& line : words.readAll().split('\n')) {
            const QList<QByteArray> fields = line.split(' ');
            if (fields.size() == 2)
                expected[fields[0].toUInt()] = uint16_t(fields[1].toUInt());
        }
        HexLoader loader;
        const Tqn::Result<void> result = loader.load(hex.readAll());
        ASSERT_TRUE(result.ok()) << result.message().toStdString();
        std::map<uint32_t, uint16_t> loaded;
        uint64_t previousEnd = 0;
        for (const HexBlock& b : loader.code().blocks()) {
            EXPECT_LE(b.words.size(), HexLoader::kPieceWords);
            EXPECT_GE(b.address, previousEnd);
            previousEnd = b.end();
            for (std::size_t i = 0; i < b.words.size(); ++i)
                loaded[uint32_t(b.address + i)] = b.words[i];
        }
        EXPECT_EQ(loaded, expected);
        ++files;
    }
    EXPECT_EQ(files, 40);
}

} // namespace hex_loader_test
} // namespace
