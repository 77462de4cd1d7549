// The reader against damaged and hostile streams: one named row per failure, with the
// exact error text the reader keeps.

#include <gtest/gtest.h>
#include <zlib.h>

#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "PersistTestTypes.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/streams/ByteArrayStream.h"

namespace {
namespace persist_reader_errors_test {

namespace {

using Bytes = std::vector<unsigned char>;

// Hex bytes and quoted ASCII: "02 00 03 't.A'".
Bytes hex(const std::string& text)
{
    // The text must be well formed: each quote closed and two hex digits for each byte. "02 00 03
    // 't.A'" gives the six bytes 02 00 03 74 2E 41. Spaces only separate and add nothing, so a
    // space that should reach the stream has to stand inside quotes.
    Bytes out;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == ' ') {
            ++i;
        }
        else if (text[i] == '\'') {
            // The copy runs from behind the opening quote up to the closing one, and i then moves
            // past it, so neither quote becomes a byte.
            const size_t end = text.find('\'', i + 1);
            out.insert(out.end(), text.begin() + static_cast<long>(i) + 1, text.begin() + static_cast<long>(end));
            i = end + 1;
        }
        else {
            // Both digits are taken at once, which is why "5" alone or "005" for one byte would
            // shift what follows. std::stoi throws when no hex digit is there.
            out.push_back(static_cast<unsigned char>(std::stoi(text.substr(i, 2), nullptr, 16)));
            i += 2;
        }
    }
    return out;
}

// The left side is taken by value, so a chain such as kPlainHeader + kTypes + kDef grows a
// temporary and leaves the constants as they were.
Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// These constants are built at run time in the order they stand in, so a constant must come after
// the parts it is made of. The header is 13 bytes long, and its last byte, index 12, tells whether
// the records behind it are compressed: 0 here, 1 in compressRecords.
const Bytes kPlainHeader = hex("23 2F 4A 3C 33 2D 4A C5 01 00 01 00 00");
// A record 02 adds a type, and types are numbered from 0 in the order they come. Here 't.A' is
// type 0, FF FB (-5) is type 1 and FF F6 (-10) is type 2. The 04 record between them declares one
// object of type 0, which is object 1.
const Bytes kTypes = hex("02 00 03 't.A' 04 00 00 02 FF FB 02 FF F6");
// Record 03 defines the fields of a type. Its size, hex 10, covers the 16 bytes behind it: type 0,
// the bytes 01 00, a count of 2, then 'N' of type 1 and 'S' of type 2, and last a second count, 0,
// for fields that refer to objects or arrays.
const Bytes kDef = hex("03 00 10 00 00 01 00 00 02 00 01 01 'N' 00 02 01 'S' 00 00");
// Texts are numbered from 1 as they are read, so this one is text 1, the number that kBody names.
const Bytes kString = hex("06 00 02 'hi'");
// A body carries no object number: it belongs to the next declared object that has none yet. Its 8
// bytes follow the definition, N = 5 and then S = text 1.
const Bytes kBody = hex("07 00 08 00 00 00 05 00 00 00 01");
const Bytes kEnd = hex("01");
// The parts take 13 + 15 + 19 + 5 + 11 + 1 = 64 bytes. Tests below cut this stream at its end and
// compare error positions with its size, so a change to a part moves those results.
const Bytes kExample = kPlainHeader + kTypes + kDef + kString + kBody + kEnd;

// f.Node with only the reference "Next", and an f.Other object it points to.
Bytes nodeStream(const char* otherClass)
{
    // The name decides the stream's form. With "f.Node" both objects are of type 0; with another
    // name that class becomes type 1 and the second object is declared with it. The name's length
    // must fit in one byte, because the high byte of the length is written as 00.
    const std::string other = otherClass;
    const bool same = other == "f.Node";
    Bytes b = kPlainHeader + hex("02 00 06 'f.Node' 04 00 00");
    if (!same)
        b = b + hex("02 00") + Bytes { static_cast<unsigned char>(other.size()) } + hex("'" + other + "'");
    // The size 0F is 15 bytes: type 0, the bytes 01 00, a first count of 0, a second count of 1,
    // then type 0 and the name 'Next' with its length byte. The reference is thus declared to hold
    // type 0, f.Node.
    b = b + hex("03 00 0F 00 00 01 00 00 00 00 01 00 00 04 'Next'");
    // The second declaration makes object 2, and the body that follows belongs to object 1 and
    // sets Next to 2. The reference names an object whose body has not been read yet.
    b = b + hex(same ? "04 00 00" : "04 00 01") + hex("07 00 04 00 00 00 02");
    // Object 2 closes the chain with Next = 0, the null reference. In the other form its type has
    // no fields, so it needs a definition with both counts 0 and a body of size 0.
    if (same)
        b = b + hex("07 00 04 00 00 00 00");
    else
        b = b + hex("03 00 08 00 01 01 00 00 00 00 00 07 00 00");
    return b + kEnd;
}

// f.Node with only the double array "Vals" of the given declared count and no body.
Bytes arrayBomb(const std::string& count)
{
    // Type 1 is the double and type 2 the array of type 1. Record 05 declares array 1 with the
    // given count, and the object's body points to it, but no record 08 brings the elements. The
    // count must be four hex bytes. "7F FF FF FF" claims 2147483647 doubles, close to 16 GiB, in a
    // stream of well under 100 bytes, so the reader has to refuse it by the size of the stream.
    return kPlainHeader + hex("02 00 06 'f.Node' 04 00 00 02 FF F8 02 FF 80 00 01")
        + hex("03 00 0F 00 00 01 00 00 00 00 01 00 02 04 'Vals'") + hex("05 00 02 " + count)
        + hex("07 00 04 00 00 00 01") + kEnd;
}

Bytes compressRecords(const Bytes& plain)
{
    // The header stays outside the zlib stream: its 13 bytes are copied as they are and
    // compression starts at offset 13. The input must therefore hold a whole header.
    Bytes head(plain.begin(), plain.begin() + 13);
    head[12] = 1;
    // The bound is taken for the whole input, 13 bytes more than is compressed, so it is large
    // enough. compress2 replaces size with the length it wrote, and the resize then drops the
    // unused tail, which would otherwise follow the zlib stream as extra bytes.
    uLongf size = compressBound(static_cast<uLong>(plain.size()));
    Bytes z(size);
    compress2(z.data(), &size, plain.data() + 13, static_cast<uLong>(plain.size() - 13), Z_DEFAULT_COMPRESSION);
    z.resize(size);
    return head + z;
}

// A type set that knows a single class and gives it the stream name used by kExample. The same 64
// bytes can so be read by classes that ask for different fields.
template <class Main> struct Only : Ulv::PersistentTypeDef {
    Only()
        : PersistentTypeDef(PT::Id1, PT::Id2)
    {
        addType<Main>("t.A");
    }
};

// A source that hands out one byte per read: nothing lies at hand beyond the byte being read,
// so the reader takes every record by its general path, never a run of records in place.
class OneByteAtATime : public Ulv::Reader {
public:
    // The source keeps a reference to the bytes and no copy, so they must outlive it; a temporary
    // must not be passed.
    explicit OneByteAtATime(const Bytes& bytes)
        : m_bytes(bytes)
    {
    }
    bool isEof() const override { return m_at >= m_bytes.size(); }
    bool isAborted() const override { return false; }
    int getError() const override { return 0; }
    bool isValid() const override { return true; }
    int32_t read(void* buf, int32_t len) override
    {
        // Returns 1 even when more was asked for, and 0 at the end. The caller has to repeat the
        // call until it has what it needs, which is what drives the reader onto its general path.
        if (len < 1 || m_at >= m_bytes.size())
            return 0;
        *static_cast<unsigned char*>(buf) = m_bytes[m_at++];
        return 1;
    }
    // The hint is exact here. Checks of declared sizes against the rest of the stream can so come
    // out as they do for a source that holds everything at once.
    int64_t bytesLeftHint() const override { return static_cast<int64_t>(m_bytes.size() - m_at); }

private:
    const Bytes& m_bytes;
    size_t m_at = 0;
};

// What one read came to. A stream that was read gives the text "<read>" and position -1, so
// success can be compared with the same code as a failure.
struct Outcome {
    std::string error;
    int64_t position = -1;
};

Outcome readOutcome(Ulv::Reader& source, Ulv::PersistentTypeDef* types = nullptr)
{
    // Without a type set from the caller the test types are used. They are held here, ahead of the
    // reader, because the reader works with a reference to the set and must be destroyed first.
    std::unique_ptr<Ulv::PersistentTypeDef> own(types != nullptr ? nullptr : new PT::TestTypes);
    Ulv::PersistentTypeDef& set = types != nullptr ? *types : *own;
    Ulv::PersistentReader reader(set, source);
    std::unique_ptr<Ulv::MainPersistable> main(reader.readMainObject());
    if (main) {
        if (dynamic_cast<PT::FBase*>(main.get()) != nullptr) {
            // Objects of the FBase family are deleted together through the list of live objects.
            // The pointer gives up the main object first, or it would be deleted twice.
            main.release();
            PT::deleteLiveObjects();
        }
        return { "<read>", -1 };
    }
    PT::liveObjects().clear(); // their storage went with the failed read
    // The text is copied into the result while the reader still exists, since the reader owns it.
    return { reader.getErrorText(), reader.getErrorPosition() };
}

// For tests that compare the text alone. The source and the byte array stay in this scope until
// the outcome is complete.
std::string readError(const Bytes& bytes, Ulv::PersistentTypeDef* types = nullptr)
{
    const QByteArray q(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    Tqn::ByteArrayReader source(q);
    return readOutcome(source, types).error;
}

struct Row {
    // Becomes part of the test's name, so it has to be unique in the table and made of letters,
    // digits and underscores, as gtest demands.
    const char* name;
    Bytes bytes;
    // The whole text is compared and not a part of it. "<read>" stands for a stream that must be
    // accepted.
    std::string error;
    bool asIs = false; // read without the bytes appended after a record's failure
    // zlib finds the damage before or after it has given out the records, as the input arrives:
    // the failure is another one, given a byte at a time.
    bool arrivalMatters = false;
};

class PersistReaderErrors : public ::testing::TestWithParam<Row> { };

TEST_P(PersistReaderErrors, FailsWithItsText)
{
    // A failure met with no input left is reported as a premature end whatever it was,
    // so the rows that check a record's own text keep a few bytes after it.
    Bytes bytes = GetParam().bytes;
    // Rows that should be read get the extra bytes too, which does no harm behind the closing
    // record of a plain stream. Compressed rows are marked asIs because the bytes would land in
    // the zlib stream: after CompressedCut4 they would take the place of the four missing checksum
    // bytes and change the failure.
    if (!GetParam().asIs && GetParam().error.find("Premature End") == std::string::npos)
        bytes = bytes + hex("01 01 01 01");
    EXPECT_EQ(readError(bytes), GetParam().error);
}

Bytes withSecondId(uint8_t last)
{
    // Byte 7 is C5 in kExample. Changing it to C6 touches nothing else, so the identification at
    // the start of the header is the sole cause of the failure.
    Bytes b = kExample;
    b[7] = last;
    return b;
}

Bytes manyTypes(int n)
{
    // Appended in place: the rows are built at every start of the test program.
    Bytes b = kPlainHeader;
    // One definition of the basic type -5, repeated. Repeats are not merged, each takes a number
    // of its own, and that is how 32768 of them run into the limit.
    const Bytes one = hex("02 FF FB");
    b.reserve(b.size() + one.size() * static_cast<size_t>(n) + kEnd.size());
    for (int i = 0; i < n; ++i)
        b.insert(b.end(), one.begin(), one.end());
    b.insert(b.end(), kEnd.begin(), kEnd.end());
    return b;
}

Bytes withoutLast(const Bytes& b, size_t n)
{
    // Needs n no greater than the size of b. Four bytes off a compressed stream remove exactly its
    // Adler-32 checksum; a fifth reaches the deflate data.
    return Bytes(b.begin(), b.end() - static_cast<long>(n));
}

Bytes withLastByteFlipped(Bytes b)
{
    // XOR with a value other than zero changes the byte whatever it was, so the checksum is sure
    // to disagree. The stream must not be empty.
    b.back() ^= 0x5A;
    return b;
}

// The closing record is followed by the end of the zlib stream and its checksum; a
// stream cut there stopped after every record but is still incomplete.
const Bytes kCompressed = compressRecords(kExample);
// The offset counts inflated bytes plus the header, not compressed ones. It is 64 for kExample,
// the place right behind its closing record.
const std::string kNoZlibEnd
    = "StreamCorruptedException: PersistentReader: compressed stream does not end after the closing record at offset "
    + std::to_string(kExample.size());

// Records that lie whole in what the source delivered are taken in place, in runs; the same
// stream given a byte at a time goes record by record. Both fail alike: the same text at the
// same offset.
TEST_P(PersistReaderErrors, ASourceOfOneByteAtATimeFailsAlike)
{
    Bytes bytes = GetParam().bytes;
    // The same rule as in FailsWithItsText, so that both tests put the same bytes before the
    // reader for a given row.
    if (!GetParam().asIs && GetParam().error.find("Premature End") == std::string::npos)
        bytes = bytes + hex("01 01 01 01");
    const QByteArray q(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    Tqn::ByteArrayReader whole(q);
    const Outcome atOnce = readOutcome(whole);
    // Both sources start from the same bytes and each has its own reader and type set, so the
    // first read leaves nothing behind that could help the second.
    OneByteAtATime trickle(bytes);
    const Outcome byByte = readOutcome(trickle);
    EXPECT_EQ(atOnce.error, GetParam().error);
    // For such a row just the failure itself is fixed for the slow source. Its records can come
    // out of zlib before the damaged end arrives, so text and position may differ from those of
    // the fast one.
    if (GetParam().arrivalMatters) {
        EXPECT_NE(byByte.error, "<read>");
        return;
    }
    EXPECT_EQ(byByte.error, atOnce.error);
    EXPECT_EQ(byByte.position, atOnce.position);
}

// Rows differ from a readable stream in one point, so that the text can be traced to it. Where "No
// main" is expected the records before the end were accepted: C3 A9 is a valid text, and the
// stream fails just because it holds no object. In ArrayBodyNotAMultiple 15 bytes do not divide by
// 8, the size of a double; in ArrayBodyOfAnotherCount 8 bytes are one double where two were
// declared. BodySizeDisagrees gives 9 bytes where the definition of N and S makes 8.
// ReferenceIntoAnEarlierMainObject is read up to its first main object.
INSTANTIATE_TEST_SUITE_P(Streams, PersistReaderErrors,
    ::testing::Values(Row { "Readable", kExample, "<read>" },
        Row { "WrongSecondMagic", withSecondId(0xC6), "StreamCorruptedException: PersistentReader: Wrong Magic" },
        Row { "Empty", {}, "StreamClosedException: Premature End" },
        Row { "UnknownRecord", kPlainHeader + hex("09"),
            "StreamCorruptedException: PersistentReader::readMainObject: Unknown Record Type" },
        Row { "CutInsideABody", Bytes(kExample.begin(), kExample.end() - 4), "StreamClosedException: Premature End" },
        Row { "TypeCodeBelowTen", kPlainHeader + hex("02 FF F5"), "StreamCorruptedException: InTypePool::readType 4" },
        Row { "TypeNameTooLong", kPlainHeader + hex("02 02 00"), "StreamCorruptedException: InTypePool::readType 5" },
        Row { "ArrayOfUndefinedType", kPlainHeader + hex("02 FF 80 00 05"),
            "StreamCorruptedException: InTypePool::readType 3" },
        Row { "EmptyTypeName", kPlainHeader + hex("02 00 00"), "IllegalArgumentException: DataReader::readCh: sz < 1" },
        Row { "TooManyTypes", manyTypes(32768), "StreamCorruptedException: InTypePool::readType: too many types" },
        Row { "DefinitionTooShort", kPlainHeader + kTypes + hex("03 00 05 00 00 01 00 00"),
            "StreamCorruptedException: InTypePool::readTypeDef 2" },
        Row { "DefinitionOfABasicType", kPlainHeader + kTypes + hex("03 00 06 00 01 01 00 00 00"),
            "StreamCorruptedException: InTypePool::readTypeDef 3" },
        Row { "NegativeFieldCount", kPlainHeader + kTypes + hex("03 00 06 00 00 01 00 FF FF"),
            "StreamCorruptedException: Struct::readDef 3" },
        Row { "FieldOfUndefinedType", kPlainHeader + kTypes + hex("03 00 0A 00 00 01 00 00 01 00 07 01 'N'"),
            "IndexOutOfBoundsException: InTypePool::get" },
        Row { "DefinitionSizeDisagrees",
            kPlainHeader + kTypes + hex("03 00 11 00 00 01 00 00 02 00 01 01 'N' 00 02 01 'S' 00 00 00"),
            "StreamCorruptedException: InTypePool::readTypeDef: size" },
        Row { "DeclarationOfNegativeType", kPlainHeader + hex("04 FF FF"),
            "StreamCorruptedException: InpStructPool::add" },
        Row { "ARunOfObjects",
            kPlainHeader + kTypes + kDef + kString + hex("04 00 00 04 00 00") + kBody + kBody + kBody + kEnd,
            "<read>" },
        Row { "DeclarationOfAnotherTypeInARun", kPlainHeader + kTypes + hex("04 00 00 04 00 07"),
            "IndexOutOfBoundsException: InTypePool::get" },
        Row { "BodySizeDisagreesInARun",
            kPlainHeader + kTypes + kDef + kString + hex("04 00 00 04 00 00") + kBody + kBody
                + hex("07 00 09 00 00 00 05 00 00 00 01 00") + kEnd,
            "StreamCorruptedException: PersistentReader::readStruct 5" },
        Row { "MoreBodiesThanDeclarationsInARun", kPlainHeader + kTypes + kDef + kString + kBody + kBody + kEnd,
            "IndexOutOfBoundsException: InpStructPool::get" },
        Row { "BodySizeDisagrees",
            kPlainHeader + kTypes + kDef + kString + hex("07 00 09 00 00 00 05 00 00 00 01 00") + kEnd,
            "StreamCorruptedException: PersistentReader::readStruct 5" },
        Row { "BodyBeforeDefinition", kPlainHeader + kTypes + hex("07 00 08 00 00 00 05 00 00 00 00") + kEnd,
            "StreamCorruptedException: PersistentReader::readStruct 3" },
        Row {
            "BodyOfUndeclaredObject", kPlainHeader + hex("07 00 00"), "IndexOutOfBoundsException: InpStructPool::get" },
        Row { "ArrayDeclaredWithABasicType", kPlainHeader + hex("02 FF FB 05 00 00 00 00 00 01"),
            "StreamCorruptedException: InpArrayPool::readDecl 3" },
        Row { "NegativeArrayCount", kPlainHeader + hex("02 FF F8 02 FF 80 00 00 05 00 01 FF FF FF FB"),
            "StreamCorruptedException: InpArrayPool::readDecl: count < 0" },
        Row { "ArrayBodyNotAMultiple",
            kPlainHeader + hex("02 FF F8 02 FF 80 00 00 05 00 01 00 00 00 02 08 00 0F") + Bytes(15, 0),
            "StreamCorruptedException: PersistentReader::readArray 2" },
        Row { "ArrayBodyOfAnotherCount",
            kPlainHeader + hex("02 FF F8 02 FF 80 00 00 05 00 01 00 00 00 02 08 00 08") + Bytes(8, 0),
            "StreamCorruptedException: PersistentReader::readArray 3" },
        Row { "StringOfBadUtf8", kPlainHeader + hex("06 00 01 C3"), "UTFDataFormatException: " },
        Row { "StringOfBadUtf8AfterAscii", kPlainHeader + hex("06 00 03 'ab' C3"), "UTFDataFormatException: " },
        Row { "StringOfTwoByteForm", kPlainHeader + hex("06 00 02 C3 A9") + kEnd,
            "IllegalStateException: PersistentReader::processEof: No main" },
        Row { "EmptyArrayAndEmptyString",
            kPlainHeader + hex("02 FF F8 02 FF 80 00 00 05 00 01 00 00 00 00 08 00 00 06 00 00") + kEnd,
            "IllegalStateException: PersistentReader::processEof: No main" },
        Row { "ArrayOfAnUnknownClassSkipped",
            kPlainHeader + hex("02 00 03 'x.Y' 02 FF 80 00 00 05 00 01 00 00 00 02 08 00 08") + Bytes(8, 0)
                + hex("06 00 01 'z'") + kEnd,
            "IllegalStateException: PersistentReader::processEof: No main" },
        Row { "StringOfStrayContinuation", kPlainHeader + hex("06 00 01 80"), "UTFDataFormatException: " },
        Row { "StringOfFourByteForm", kPlainHeader + hex("06 00 04 F0 90 80 80"), "UTFDataFormatException: " },
        Row { "HugeStringThatEndsEarly", kPlainHeader + hex("06 80 00 00 10 'abc'"),
            "StreamClosedException: Premature End" },
        Row { "StringNumberNotYetRead", kPlainHeader + kTypes + kDef + kBody + kEnd,
            "IndexOutOfBoundsException: InpStringPool::get" },
        Row { "ObjectWithoutBody", kPlainHeader + kTypes + kDef + kString + kEnd,
            "StreamCorruptedException: PersistentReader::processEof: object without body" },
        Row { "ArrayWithoutBody",
            kPlainHeader + kTypes + kDef + kString + kBody + hex("02 FF F8 02 FF 80 00 03 05 00 04 00 00 00 01") + kEnd,
            "StreamCorruptedException: PersistentReader::processEof: array without body" },
        Row { "NoMainObject", kPlainHeader + kEnd, "IllegalStateException: PersistentReader::processEof: No main" },
        Row { "ReferenceOfTheRightClass", nodeStream("f.Node"), "<read>" },
        Row { "ReferenceOfAnotherClass", nodeStream("f.Other"),
            "StreamCorruptedException: Object of field \"Next\" is not a \"f.Node\" in class \"PT::FNode\"" },
        Row { "ArrayCountBeyondTheStream", arrayBomb("7F FF FF FF"),
            "StreamCorruptedException: PersistentReader: declared sizes exceed the stream" },
        Row { "ArrayCountBeyondACompressedStream", compressRecords(arrayBomb("10 00 00 00")),
            "StreamCorruptedException: PersistentReader: declared sizes exceed the stream" },
        Row { "ArrayBodyMissingAfterSmallCount", arrayBomb("00 00 00 02"),
            "StreamCorruptedException: PersistentReader::processEof: array without body" },
        Row { "Compressed", kCompressed, "<read>", true },
        Row { "CompressedCut1", withoutLast(kCompressed, 1), kNoZlibEnd, true },
        Row { "CompressedCut2", withoutLast(kCompressed, 2), kNoZlibEnd, true },
        Row { "CompressedCut3", withoutLast(kCompressed, 3), kNoZlibEnd, true },
        Row { "CompressedCut4", withoutLast(kCompressed, 4), kNoZlibEnd, true },
        // Deeper cuts reach the last deflate block: records are missing.
        Row { "CompressedCut5", withoutLast(kCompressed, 5),
            "StreamCorruptedException: PersistentReader::readMainObject", true },
        Row { "CompressedCut6", withoutLast(kCompressed, 6), "StreamCorruptedException: PersistentReader::readStruct 6",
            true },
        Row { "CompressedCut7", withoutLast(kCompressed, 7), "StreamCorruptedException: PersistentReader::readStruct 6",
            true },
        Row { "CompressedCut8", withoutLast(kCompressed, 8), "StreamCorruptedException: PersistentReader::readStruct 6",
            true },
        // zlib refuses the whole block whose checksum disagrees.
        Row { "CompressedChecksumWrong", withLastByteFlipped(kCompressed),
            "StreamCorruptedException: PersistentReader::readMainObject", true, true },
        Row { "CompressedDataAfterTheClosingRecord", compressRecords(kExample + hex("01")), kNoZlibEnd, true },
        Row { "ReferenceIntoAnEarlierMainObject",
            kPlainHeader + kTypes + kDef + kString + kBody + hex("00")
                + hex("04 00 00 07 00 08 00 00 00 05 00 00 00 01") + kEnd,
            "<read>" }),
    [](const ::testing::TestParamInfo<Row>& row) { return std::string(row.param.name); });

// Array bodies at hand are copied from the inflated data and put into host order there; a
// byte at a time they take the general path. Both give the same values: written again, the
// same bytes (arrays of every kind, empty ones, an odd count of bytes).
TEST(PersistReaderArrays, AtHandAndAByteAtATimeGiveTheSameValues)
{
    PT::Rec r;
    // The values sit at the edges where a wrong byte order or a conversion would show: the sign of
    // -0.0, the largest and smallest integers, a lone surrogate 0xD800 and the byte FF.
    r.ds.set({ -0.0, 1e300, 3.25 });
    r.fs.set({ 1.0f, -2.5f });
    r.ls.set({ INT64_MAX, INT64_MIN, 0 });
    r.is.set({ 1, -1, INT32_MAX });
    r.ss.set({ -32768, 32767, 5 });
    r.ws.set({ u'a', 0xD800, 0xFFFF });
    r.bs.set({ true, false, true });
    r.cs.set({ 'x', 0, static_cast<char>(0xFF) });
    // A null text and an empty one are different values and must stay so. In the same way the
    // child gets an empty number array, and the list of children ends with a null.
    r.ts.set({ Ulv::wcsdup(u"one"), nullptr, Ulv::wcsdup(u"") });
    auto* kid = new PT::Rec;
    kid->is.set({});
    r.kids.set({ kid, nullptr });
    // Used for the first writing and for the checks at the end. Compression is off, so the result
    // is the record stream itself, which makes the byte comparison direct.
    const auto write = [](const Ulv::MainPersistable& main) {
        PT::TestTypes types;
        Tqn::ByteArrayWriter sink;
        Ulv::PersistentWriter writer(types, sink);
        writer.setCompressed(false);
        EXPECT_TRUE(writer.writeMainObject(&main));
        return Bytes(sink.bytes().begin(), sink.bytes().end());
    };
    const Bytes bytes = write(r);
    const auto read = [](Ulv::Reader& source) {
        PT::TestTypes types;
        Ulv::PersistentReader reader(types, source);
        std::unique_ptr<Ulv::MainPersistable> main(reader.readMainObject());
        // A fatal gtest assertion cannot be used in a function that returns a value. The null
        // pointer is handed back and the ASSERT_TRUE below stops the test.
        EXPECT_NE(main, nullptr) << reader.getErrorText();
        return main;
    };
    const QByteArray q(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    Tqn::ByteArrayReader whole(q);
    const auto atHand = read(whole);
    OneByteAtATime trickle(bytes);
    const auto byByte = read(trickle);
    ASSERT_TRUE(atHand && byByte);
    // Comparing written bytes covers all fields at once and is stricter than comparing values:
    // -0.0 equals 0.0 as a double but is stored differently.
    EXPECT_EQ(write(*atHand), bytes);
    EXPECT_EQ(write(*byByte), bytes);
}

TEST(PersistReaderFields, MissingRequiredAndWrongTypeFields)
{
    // kExample defines N and S but no W, so a class that requires W has to fail with the name of
    // the field and of the class.
    Only<PT::ARequired> required;
    EXPECT_EQ(readError(kExample, &required),
        "NoSuchElementException: Field: \"W\" is not defined in class: \"PT::ARequired\"");
    // N is stored with the type code that is read as an int. Asking for a short must be refused
    // even though the value 5 would fit.
    Only<PT::AShort> wrongType;
    EXPECT_EQ(readError(kExample, &wrongType),
        "IllegalArgumentException: Field \"N\" is not a Short in class \"PT::AShort\"");
}

// t.A read through a list of names: the same answers and failures as by name.
class ANamed : public Ulv::MainPersistable {
public:
    explicit ANamed(Ulv::PersistentReader& r)
    {
        // The second argument of the read calls is an index into this list: 0 means "N" and 1
        // means "W". The list is static, so later objects of the class use the same one.
        static const Ulv::ReadNames names { "N", "W" };
        // The defaults differ from what the stream holds: -1 would show that N was not found,
        // while 2.5 is the right answer for W, which kExample lacks.
        n = r.readInt(names, 0, -1);
        w = r.readDouble(names, 1, 2.5);
        again = r.readInt(names, 0, -1); // the resolved answer
    }
    void definePersistentFields(Ulv::PersistentWriter&) const override { }
    void writePersistentObject(Ulv::PersistentWriter&) const override { }
    int32_t n = 0;
    double w = 0;
    int32_t again = 0;
};

class ANamedShort : public Ulv::MainPersistable {
public:
    explicit ANamedShort(Ulv::PersistentReader& r)
    {
        static const Ulv::ReadNames names { "N" };
        // N is found by name but has another type, so this call has to fail and the default 0 must
        // not be returned.
        n = r.readShort(names, 0, 0);
    }
    void definePersistentFields(Ulv::PersistentWriter&) const override { }
    void writePersistentObject(Ulv::PersistentWriter&) const override { }
    int16_t n = 0;
};

// Two lists made one after the other at the same address: the second is not answered
// from the first one's names.
class ANamedReused : public Ulv::MainPersistable {
public:
    explicit ANamedReused(Ulv::PersistentReader& r)
    {
        // Raw storage with the size and alignment of a name list. Building both lists in it
        // guarantees the equal address, which two ordinary locals would not.
        alignas(Ulv::ReadNames) unsigned char place[sizeof(Ulv::ReadNames)];
        auto* first = new (place) Ulv::ReadNames { "N" };
        n = r.readInt(*first, 0, -1);
        first->~ReadNames();
        // Index 0 now means "W". An answer remembered for this address and index would still point
        // to N, an int, and the read of a double would then fail or give a wrong value in place of
        // the default.
        auto* second = new (place) Ulv::ReadNames { "W" };
        w = r.readDouble(*second, 0, 2.5);
        second->~ReadNames();
    }
    void definePersistentFields(Ulv::PersistentWriter&) const override { }
    void writePersistentObject(Ulv::PersistentWriter&) const override { }
    int32_t n = 0;
    double w = 0;
};

TEST(PersistReaderFields, ReadByListedNames)
{
    Only<ANamed> types;
    const QByteArray q(reinterpret_cast<const char*>(kExample.data()), static_cast<qsizetype>(kExample.size()));
    Tqn::ByteArrayReader source(q);
    Ulv::PersistentReader reader(types, source);
    std::unique_ptr<Ulv::MainPersistable> main(reader.readMainObject());
    ASSERT_TRUE(main) << reader.getErrorText();
    const auto& a = dynamic_cast<const ANamed&>(*main);
    EXPECT_EQ(a.n, 5);
    EXPECT_EQ(a.again, 5);
    EXPECT_DOUBLE_EQ(a.w, 2.5); // absent: the default

    Only<ANamedReused> reusedTypes;
    // The first source has been read to its end, so the second reader needs a new one over the
    // same bytes.
    Tqn::ByteArrayReader again(q);
    Ulv::PersistentReader second(reusedTypes, again);
    std::unique_ptr<Ulv::MainPersistable> reused(second.readMainObject());
    ASSERT_TRUE(reused) << second.getErrorText();
    EXPECT_EQ(dynamic_cast<const ANamedReused&>(*reused).n, 5);
    EXPECT_DOUBLE_EQ(dynamic_cast<const ANamedReused&>(*reused).w, 2.5);

    Only<ANamedShort> wrongType;
    // rfind with position 0 tests whether the text starts this way. The class name that follows is
    // left open.
    EXPECT_EQ(
        readError(kExample, &wrongType).rfind("IllegalArgumentException: Field \"N\" is not a Short in class", 0), 0u);
}

// A double array read through a list of names, beside one absent and one empty.
class VNamed : public Ulv::MainPersistable {
public:
    VNamed() = default;
    explicit VNamed(Ulv::PersistentReader& r)
    {
        static const Ulv::ReadNames names { "Vals", "Empty", "Missing" };
        // The pointer returned is owned by this object and released in the destructor. The length
        // comes back through the last argument, which is why the counts start at -1: a 0 found
        // later was put there by the read.
        vals = r.readArrayField<double>(names, 0, nullptr, &count);
        empty = r.readArrayField<double>(names, 1, nullptr, &emptyCount);
        missing = r.readArrayField<double>(names, 2, nullptr, &missingCount);
    }
    ~VNamed() override
    {
        Ulv::freeArrayStorage(vals);
        Ulv::freeArrayStorage(empty);
    }
    // A copy would hold the same array pointers and release them a second time.
    VNamed(const VNamed&) = delete;
    VNamed& operator=(const VNamed&) = delete;
    void definePersistentFields(Ulv::PersistentWriter& w) const override
    {
        w.addArrayField<double>("Vals");
        w.addArrayField<double>("Empty");
    }
    void writePersistentObject(Ulv::PersistentWriter& w) const override
    {
        // The writer takes the elements after the object: they outlive it.
        static const double stored[] = { 1.5, -2.25, 1e300 };
        w.writeArrayField<double>("Vals", stored, 3);
        static const double none[1] = { 0 }; // an array of its own (the writer shares one address)
        w.writeArrayField<double>("Empty", none, 0);
    }
    double* vals = nullptr;
    double* empty = nullptr;
    double* missing = nullptr;
    int32_t count = -1;
    int32_t emptyCount = -1;
    int32_t missingCount = -1;
};

TEST(PersistReaderFields, ArrayReadByListedNames)
{
    struct Types : Ulv::PersistentTypeDef {
        Types()
            : PersistentTypeDef(PT::Id1, PT::Id2)
        {
            addType<VNamed>("t.V");
        }
    } types;
    // Each pass uses the same class and values, so plain and compressed streams are held to the
    // same result.
    for (const bool compressed : { false, true }) {
        Tqn::ByteArrayWriter sink;
        {
            // The writer and the object it wrote are gone when this block ends. The sink lives on
            // outside it and holds the bytes for the reader.
            Ulv::PersistentWriter writer(types, sink);
            writer.setCompressed(compressed);
            VNamed original;
            ASSERT_TRUE(writer.writeMainObject(original));
        }
        Tqn::ByteArrayReader source(sink.bytes());
        Ulv::PersistentReader reader(types, source);
        std::unique_ptr<Ulv::MainPersistable> main(reader.readMainObject());
        ASSERT_TRUE(main) << reader.getErrorText();
        const auto& v = dynamic_cast<const VNamed&>(*main);
        ASSERT_EQ(v.count, 3);
        EXPECT_DOUBLE_EQ(v.vals[0], 1.5);
        EXPECT_DOUBLE_EQ(v.vals[1], -2.25);
        EXPECT_DOUBLE_EQ(v.vals[2], 1e300);
        EXPECT_EQ(v.emptyCount, 0);
        // An absent array gives a null pointer and length 0, so the -1 in missingCount must have
        // been replaced as well.
        EXPECT_EQ(v.missing, nullptr);
        EXPECT_EQ(v.missingCount, 0);
    }
}

TEST(PersistReaderFields, SecondMainObjectAfterRecordZeroContinuesNumbering)
{
    // Record 0 ends the first main object without a new header; the second one's body
    // is object 2 and may not reach back into the first.
    const Bytes bytes
        = kPlainHeader + kTypes + kDef + kString + kBody + hex("00 04 00 00 07 00 08 00 00 00 07 00 00 00 01") + kEnd;
    const QByteArray q(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    PT::TestTypes types;
    Tqn::ByteArrayReader source(q);
    Ulv::PersistentReader reader(types, source);
    std::unique_ptr<Ulv::MainPersistable> one(reader.readMainObject());
    ASSERT_TRUE(one) << reader.getErrorText();
    EXPECT_EQ(dynamic_cast<PT::A&>(*one).n, 5);
    // The same reader continues here, so its numbering and position carry over from the first
    // call. The first object is still held and is not affected by the failure.
    std::unique_ptr<Ulv::MainPersistable> two(reader.readMainObject());
    EXPECT_FALSE(two);
    EXPECT_STREQ(reader.getErrorText(), "StreamCorruptedException: InpStringPool::get: text of an earlier main object");
}

TEST(PersistReaderFields, CutCompressedStreamFailsAtTheClosingRecord)
{
    // A cut of 1 to 4 bytes leaves part or none of the checksum but all 64 bytes of the plain
    // stream, and the position is 64. From 5 on the deflate data itself is short.
    for (size_t cut = 1; cut <= 8; ++cut) {
        const Bytes bytes = withoutLast(kCompressed, cut);
        const QByteArray q(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
        PT::TestTypes types;
        Tqn::ByteArrayReader source(q);
        Ulv::PersistentReader reader(types, source);
        EXPECT_EQ(reader.readMainObject(), nullptr) << cut;
        // Cut inside the checksum or the stream end: every record is there, and the
        // failure is at the closing record. Deeper, records are missing.
        if (cut <= 4)
            EXPECT_EQ(reader.getErrorPosition(), static_cast<int64_t>(kExample.size())) << cut;
        else
            EXPECT_LT(reader.getErrorPosition(), static_cast<int64_t>(kExample.size())) << cut;
    }
}

TEST(PersistReaderFields, FailureNamesWhereItBroke)
{
    // The closing record and the last three bytes of the body are missing. The position must lie
    // beyond the 13 bytes of the header, which shows that it counts the records and is not left at
    // the start.
    const QByteArray q(reinterpret_cast<const char*>(kExample.data()), static_cast<qsizetype>(kExample.size() - 4));
    PT::TestTypes types;
    Tqn::ByteArrayReader source(q);
    Ulv::PersistentReader reader(types, source);
    EXPECT_EQ(reader.readMainObject(), nullptr);
    EXPECT_GT(reader.getErrorPosition(), 13);
}

} // namespace

namespace {

// One long text named by every element of a text array: each receiver gets its own
// copy, and the copies are bounded by what the stream delivered (a few kilobytes of
// zlib must not become gigabytes of copies).
TEST(PersistReaderFields, OneTextNamedTooOftenIsRefused)
{
    const std::u16string longText(100000, u'x');
    std::vector<char16_t*> cells;
    QByteArray bytes;
    // Three copies of 100000 characters take 600000 bytes and are allowed. 20000 copies at two
    // bytes a character would need about 4 GB, and the reader must stop before that.
    for (const int32_t count : { 3, 20000 }) {
        // Each cell holds the same pointer, so the writer can store the text once and refer to it
        // by number. The cast only fits the pointer to the element type; the text is not to be
        // changed.
        cells.assign(static_cast<size_t>(count), const_cast<char16_t*>(longText.c_str()));
        PT::FNode node;
        node.tags.p = cells.data();
        node.tags.n = count;
        PT::TestTypes types;
        Tqn::ByteArrayWriter sink;
        Ulv::PersistentWriter writer(types, sink);
        EXPECT_TRUE(writer.writeMainObject(node)) << writer.getErrorText();
        node.tags.p = nullptr; // not the node's to release
        node.tags.n = 0;
        bytes = sink.bytes();
        PT::TestTypes readTypes;
        Tqn::ByteArrayReader source(bytes);
        Ulv::PersistentReader reader(readTypes, source);
        Ulv::MainPersistable* main = reader.readMainObject();
        if (count == 3) {
            ASSERT_NE(main, nullptr) << reader.getErrorText();
            auto* back = dynamic_cast<PT::FNode*>(main);
            ASSERT_EQ(back->tags.n, 3);
            // Different pointers show that each element has a copy of its own and can be released
            // by itself.
            EXPECT_NE(back->tags.p[0], back->tags.p[1]);
            EXPECT_EQ(PT::str(back->tags.p[2]), longText);
            delete main;
        }
        else {
            // Guards the test itself: if the text were written once for each element, the stream
            // would be large and the refusal below would prove nothing about small streams.
            EXPECT_LT(bytes.size(), 100000) << "the hostile stream is small";
            EXPECT_EQ(main, nullptr);
            EXPECT_STREQ(
                reader.getErrorText(), "StreamCorruptedException: InpStringPool::get: one text named too often");
        }
        // The entries are dropped without deleting anything: the node is on the stack, and the
        // object that was read, if there was one, has been deleted above.
        PT::liveObjects().clear();
    }
}

} // namespace

namespace {

// A leaf and a main object that owns leaves through two object arrays; its hook
// claims them, as holders of object arrays do.
class Leaf : public Ulv::Persistable {
public:
    // Has no fields, so that ownership is the one thing under test. Its identity in the stream is
    // its object number.
    Leaf() = default;
    explicit Leaf(Ulv::PersistentReader&) { }
    void definePersistentFields(Ulv::PersistentWriter&) const override { }
    void writePersistentObject(Ulv::PersistentWriter&) const override { }
};

class TwoArrays : public Ulv::MainPersistable {
public:
    // The written form refers to objects the test keeps.
    TwoArrays(std::vector<Leaf*> a, std::vector<Leaf*> b, Leaf* owned)
        : m_a(std::move(a))
        , m_b(std::move(b))
        , m_written(owned)
    {
    }
    // Members are initialised in the order of their declaration, so both arrays are read before
    // "Owned". That last read also claims its leaf, which puts the claim ahead of those made in
    // postProcessRead.
    explicit TwoArrays(Ulv::PersistentReader& r)
        : m_readA(r.readArrayField<Leaf*>("A"))
        , m_countA(r.readArrayLength("A"))
        , m_readB(r.readArrayField<Leaf*>("B"))
        , m_countB(r.readArrayLength("B"))
        , m_owned(r.readOwnedObject<Leaf>("Owned", nullptr))
    {
        // Asks the reader to call postProcessRead for this object. Without it the array elements
        // would never be claimed and a leaf with two owners would go unnoticed.
        r.callPostProcess();
    }
    ~TwoArrays() override
    {
        // Reached only after a complete read: each leaf has one owner.
        for (int32_t i = 0; i < m_countA; ++i)
            delete m_readA[i];
        for (int32_t i = 0; i < m_countB; ++i)
            delete m_readB[i];
        Ulv::freeArrayStorage(m_readA);
        Ulv::freeArrayStorage(m_readB);
        delete m_owned;
    }
    TwoArrays(const TwoArrays&) = delete;
    TwoArrays& operator=(const TwoArrays&) = delete;
    void definePersistentFields(Ulv::PersistentWriter& w) const override
    {
        w.addPersistableArrayField<Leaf>("A");
        w.addPersistableArrayField<Leaf>("B");
        w.addField<Leaf>("Owned");
    }
    void writePersistentObject(Ulv::PersistentWriter& w) const override
    {
        // In a const method data() yields a pointer to const elements, while the writer's
        // signature wants Leaf**; the cast removes just that.
        w.writeArrayField<Leaf*>("A", const_cast<Leaf**>(m_a.data()), static_cast<int32_t>(m_a.size()));
        w.writeArrayField<Leaf*>("B", const_cast<Leaf**>(m_b.data()), static_cast<int32_t>(m_b.size()));
        w.writeObject("Owned", m_written);
    }
    void postProcessRead(Ulv::PersistentReader& r) override
    {
        // A leaf that has been claimed before makes the claim fail with the given name in the
        // text. It makes no difference whether the earlier claim came from the same array, the
        // other one or the "Owned" reference.
        for (int32_t i = 0; i < m_countA; ++i)
            r.claimOwned(m_readA[i], "TwoArrays");
        for (int32_t i = 0; i < m_countB; ++i)
            r.claimOwned(m_readB[i], "TwoArrays");
    }

private:
    std::vector<Leaf*> m_a, m_b; // written only
    // Kept apart from m_owned because the destructor deletes m_owned, and this leaf belongs to the
    // caller.
    Leaf* m_written = nullptr;
    Leaf** m_readA = nullptr;
    int32_t m_countA = 0;
    Leaf** m_readB = nullptr;
    int32_t m_countB = 0;
    Leaf* m_owned = nullptr;
};

struct ClaimTypes : Ulv::PersistentTypeDef {
    ClaimTypes()
        : PersistentTypeDef(PT::Id1, PT::Id2)
    {
        addType<Leaf>("c.Leaf");
        addType<TwoArrays>("c.TwoArrays");
    }
};

// Writes the object, reads it back with a second type set and returns "<read>" or the reader's
// text. A failure to write is marked with "write: ", so it cannot pass for an expected refusal.
std::string readClaims(const TwoArrays& written)
{
    ClaimTypes w;
    Tqn::ByteArrayWriter sink;
    Ulv::PersistentWriter writer(w, sink);
    if (!writer.writeMainObject(&written))
        return std::string("write: ") + writer.getErrorText();
    ClaimTypes r;
    const QByteArray bytes = sink.bytes();
    Tqn::ByteArrayReader source(bytes);
    Ulv::PersistentReader reader(r, source);
    std::unique_ptr<Ulv::MainPersistable> main(reader.readMainObject());
    // Both branches become a std::string before the reader and the object are destroyed. On
    // success the object then deletes the leaves that were read, each of them once.
    return main ? "<read>" : reader.getErrorText();
}

} // namespace

TEST(PersistReaderClaims, OneOwnerPerArrayElement)
{
    // The leaves live on the stack and are passed by pointer. A pointer used twice is written as
    // one object with two references, which is how the streams with a second owner arise.
    Leaf x, y, z;
    EXPECT_EQ(readClaims(TwoArrays({ &x }, { &y }, &z)), "<read>");
    const std::string twice = "StreamCorruptedException: Object in \"TwoArrays\" has another owner";
    // The three cases below share x across the two arrays, inside one array, and between an array
    // and the owned reference. The text is the same in each, since it names the holder whose claim
    // came too late.
    EXPECT_EQ(readClaims(TwoArrays({ &x }, { &x }, nullptr)), twice);
    EXPECT_EQ(readClaims(TwoArrays({ &x, &x }, {}, nullptr)), twice);
    EXPECT_EQ(readClaims(TwoArrays({ &x }, {}, &x)), twice); // owned by a reference first
}

} // namespace persist_reader_errors_test
} // namespace
