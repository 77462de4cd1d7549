// Every argument and premature-end text of the byte, data and compressed streams,
// one row per text.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include <QtCore/QByteArray>

#include "base/Exceptions.h"
#include "base/streams/ByteArrayStream.h"
#include "base/streams/CompressedStream.h"
#include "base/streams/DataStream.h"
#include "base/streams/FileStream.h"

namespace {
namespace data_stream_errors_test {

namespace {

// Provokes the errors of the stream classes and compares the class and the exact wording of each
// exception. The first test is driven by a table: rows pairs every expected text with a call that
// should raise it, and the test runs the calls one after another on a shared Fixture. The second
// test covers the stdio streams, which need a real file, and checks them call by call. A changed
// message text, even in punctuation, makes these tests fail.
struct Row {
    // The whole expected message, without the class name in front. It also identifies the row in a
    // failure report.
    const char* text;
    // Makes the one call that should throw.
    std::function<void()> run;
    const char* kind; // short class name of the exception
};

// Streams that each row may use: an empty source and an accepting sink.
struct Fixture {
    // The order of these members matters. Members are initialised in the order of their
    // declaration, and the readers and writers further down take the addresses of empty and sink,
    // which in turn are set up from or before them. Keep a source or sink above the streams that
    // use it.
    QByteArray none;
    Tqn::ByteArrayReader empty { none };
    Tqn::ByteArrayWriter sink;
    // Has no bytes behind it, so a read with valid arguments runs into the premature end at once.
    // That is how the rows with StreamCorruptedException work.
    Ulv::DataReader in { &empty };
    Ulv::DataWriter out { &sink };
    Ulv::CompressedReader zin { &empty };
    Ulv::CompressedWriter zout { &sink };
    // Room for 4 bytes, which is what makes setPos(5) in the table an invalid position.
    Ulv::ByteArrayReader memIn { 4 };
    Ulv::ByteArrayWriter memOut { 4, 0 };
};

// A null pointer with a type. The read and write functions are overloaded on the pointer type, so
// a bare nullptr would not say which overload a row means; nul<const float>() picks the float one.
template <class T> T* nul()
{
    return nullptr;
}

// Builds the table against the streams in f. The calls refer to f and do not copy it, so the
// caller has to keep it alive until the last row has run. Nothing is thrown here: building a row
// only stores the call.
std::vector<Row> rows(Fixture& f)
{
    double d[1];
    char16_t w[2];
    char c[2];
    // Rows run by class: DataWriter, DataReader, then the compressed, byte array and stdio
    // streams. The texts are the contract and often name something other than the function called:
    // f.out.write with a void pointer has to report DataWriter::writeCh, and readArray reports
    // PersistentReader::readBasicArray. Limits differ too, so copy them with care:
    // DataReader::read refuses a count of 0 with "sz < 1", while the writer rows pass -1 and
    // expect "sz < 0". For readInt, a null argument gives the default text, and a context string
    // passed by the caller replaces it completely.
    return {
        { "DataWriter::writeCh: b == NULL", [&] { f.out.write(nul<void>(), 1); }, "NullPointerException" },
        { "DataWriter::writeCh: sz < 0", [&] { f.out.write(c, -1); }, "IllegalArgumentException" },
        { "DataWriter::write(double): d == NULL", [&] { f.out.write(nul<const double>(), 1); },
            "NullPointerException" },
        { "DataWriter::write(double): sz < 0", [&] { f.out.write(d, -1); }, "IllegalArgumentException" },
        { "DataWriter::write(float): f == NULL", [&] { f.out.write(nul<const float>(), 1); }, "NullPointerException" },
        { "DataWriter::write(float): sz < 0", [&] { f.out.write(reinterpret_cast<float*>(d), -1); },
            "IllegalArgumentException" },
        { "DataWriter::write(__int64): l == NULL", [&] { f.out.write(nul<const int64_t>(), 1); },
            "NullPointerException" },
        { "DataWriter::write(__int64): sz < 0", [&] { f.out.write(reinterpret_cast<int64_t*>(d), -1); },
            "IllegalArgumentException" },
        { "DataWriter::write(long): i == NULL", [&] { f.out.write(nul<const int32_t>(), 1); }, "NullPointerException" },
        { "DataWriter::write(long): sz < 0", [&] { f.out.write(reinterpret_cast<int32_t*>(d), -1); },
            "IllegalArgumentException" },
        { "DataWriter::write(short): s == NULL", [&] { f.out.write(nul<const int16_t>(), 1); },
            "NullPointerException" },
        { "DataWriter::write(short): sz < 0", [&] { f.out.write(reinterpret_cast<int16_t*>(d), -1); },
            "IllegalArgumentException" },
        { "DataWriter::write(wchar_t): wc == NULL", [&] { f.out.write(nul<const char16_t>(), 1); },
            "NullPointerException" },
        { "DataWriter::write(wchar_t): sz < 0", [&] { f.out.write(w, -1); }, "IllegalArgumentException" },
        { "DataWriter::write(bool): b == NULL", [&] { f.out.write(nul<const bool>(), 1); }, "NullPointerException" },
        { "DataWriter::write(bool): sz < 0", [&] { f.out.write(reinterpret_cast<bool*>(d), -1); },
            "IllegalArgumentException" },
        { "DataWriter::calcUtf8Len: wc == NULL", [&] { Ulv::DataWriter::calcUtf8Len(nullptr, 1); },
            "NullPointerException" },
        { "DataWriter::calcUtf8Len: sz < 0", [&] { Ulv::DataWriter::calcUtf8Len(w, -1); }, "IllegalArgumentException" },
        { "DataWriter::writeUtf8: wc == NULL", [&] { f.out.writeUtf8(nullptr, 1); }, "NullPointerException" },
        { "DataWriter::writeUtf8: sz < 0", [&] { f.out.writeUtf8(w, -1); }, "IllegalArgumentException" },
        { "DataReader::read(char): c == NULL", [&] { f.in.read(nul<void>(), 1); }, "NullPointerException" },
        { "DataReader::readCh: sz < 1", [&] { f.in.read(c, 0); }, "IllegalArgumentException" },
        { "DataReader::read(double): d == NULL", [&] { f.in.read(nul<double>(), 1); }, "NullPointerException" },
        { "DataReader::read(double): sz < 1", [&] { f.in.read(d, 0); }, "IllegalArgumentException" },
        { "DataReader::read(float): f == NULL", [&] { f.in.read(nul<float>(), 1); }, "NullPointerException" },
        { "DataReader::read(float): sz < 1", [&] { f.in.read(reinterpret_cast<float*>(d), 0); },
            "IllegalArgumentException" },
        { "DataReader::read(__int64): l == NULL", [&] { f.in.read(nul<int64_t>(), 1); }, "NullPointerException" },
        { "DataReader::read(__int64): sz < 1", [&] { f.in.read(reinterpret_cast<int64_t*>(d), 0); },
            "IllegalArgumentException" },
        { "DataReader::read(long): i == NULL", [&] { f.in.read(nul<int32_t>(), 1); }, "NullPointerException" },
        { "DataReader::read(long): sz < 1", [&] { f.in.read(reinterpret_cast<int32_t*>(d), 0); },
            "IllegalArgumentException" },
        { "DataReader::read(short): s == NULL", [&] { f.in.read(nul<int16_t>(), 1); }, "NullPointerException" },
        { "DataReader::read(short): sz < 1", [&] { f.in.read(reinterpret_cast<int16_t*>(d), 0); },
            "IllegalArgumentException" },
        { "DataReader::read(wchar_t): wc == NULL", [&] { f.in.read(nul<char16_t>(), 1); }, "NullPointerException" },
        { "DataReader::read(wchar_t): sz < 1", [&] { f.in.read(w, 0); }, "IllegalArgumentException" },
        { "DataReader::read(bool): b == NULL", [&] { f.in.read(nul<bool>(), 1); }, "NullPointerException" },
        { "DataReader::read(bool): sz < 1", [&] { f.in.read(reinterpret_cast<bool*>(d), 0); },
            "IllegalArgumentException" },
        { "DataReader::readUtf8: wc == NULL", [&] { f.in.readUtf8(nullptr, 1, 1); }, "NullPointerException" },
        { "DataReader::readUtf8: cap < 0", [&] { f.in.readUtf8(w, -1, 1); }, "IllegalArgumentException" },
        { "DataReader::readUtf8: utfSz < 0", [&] { f.in.readUtf8(w, 1, -1); }, "IllegalArgumentException" },
        { "DataReader::readInt: Premature End", [&] { f.in.readInt(nullptr); }, "StreamCorruptedException" },
        { "context of the caller", [&] { f.in.readInt("context of the caller"); }, "StreamCorruptedException" },
        { "DataReader::readShort: Premature End", [&] { f.in.readShort(nullptr); }, "StreamCorruptedException" },
        { "DataReader::readByte: Premature End", [&] { f.in.readByte(nullptr); }, "StreamCorruptedException" },
        { "DataReader::readLong: Premature End", [&] { f.in.readLong(); }, "StreamCorruptedException" },
        { "DataReader::readDouble: Premature End", [&] { f.in.readDouble(); }, "StreamCorruptedException" },
        { "DataReader::readBool: Premature End", [&] { f.in.readBool(); }, "StreamCorruptedException" },
        { "DataReader::read(char*): Premature End", [&] { f.in.readBytes(c, 2, nullptr); },
            "StreamCorruptedException" },
        { "PersistentReader::readBasicArray (double)", [&] { f.in.readArray(d, 1); }, "StreamCorruptedException" },
        { "PersistentReader::readBasicArray (float)", [&] { f.in.readArray(reinterpret_cast<float*>(d), 1); },
            "StreamCorruptedException" },
        { "PersistentReader::readBasicArray (__int64)", [&] { f.in.readArray(reinterpret_cast<int64_t*>(d), 1); },
            "StreamCorruptedException" },
        { "PersistentReader::readBasicArray (long)", [&] { f.in.readArray(reinterpret_cast<int32_t*>(d), 1); },
            "StreamCorruptedException" },
        { "PersistentReader::readBasicArray (short)", [&] { f.in.readArray(reinterpret_cast<int16_t*>(d), 1); },
            "StreamCorruptedException" },
        { "PersistentReader::readBasicArray (wchar_t)", [&] { f.in.readArray(w, 1); }, "StreamCorruptedException" },
        { "PersistentReader::readBasicArray (bool)", [&] { f.in.readArray(reinterpret_cast<bool*>(d), 1); },
            "StreamCorruptedException" },
        { "CompressedReader::read: v == NULL", [&] { f.zin.read(nullptr, 1); }, "NullPointerException" },
        { "CompressedReader::read: len <= 0", [&] { f.zin.read(c, 0); }, "IllegalArgumentException" },
        { "CompressedWriter::write: v == NULL", [&] { f.zout.write(nullptr, 1); }, "NullPointerException" },
        { "CompressedWriter::write: len < 0", [&] { f.zout.write(c, -1); }, "IllegalArgumentException" },
        { "ByteArrayReader: initCap < 0", [&] { Ulv::ByteArrayReader r(-5); }, "IllegalArgumentException" },
        { "ByteArrayReader::read: buf == NULL", [&] { f.memIn.read(nullptr, 1); }, "NullPointerException" },
        { "ByteArrayReader::read: bSz < 0", [&] { f.memIn.read(c, -1); }, "IllegalArgumentException" },
        { "ByteArrayReader::setPos", [&] { f.memIn.setPos(5); }, "IllegalArgumentException" },
        { "ByteArrayReader::setSize", [&] { f.memIn.setSize(-1); }, "IllegalArgumentException" },
        { "ByteArrayWriter::write: buf == NULL", [&] { f.memOut.write(nullptr, 1); }, "NullPointerException" },
        { "ByteArrayWriter::write: bSz < 0", [&] { f.memOut.write(c, -1); }, "IllegalArgumentException" },
        { "ByteArrayWriter::setPos", [&] { f.memOut.setPos(-1); }, "IllegalArgumentException" },
        { "StdioReader file == NULL", [&] { Ulv::StdioReader r(nullptr); }, "NullPointerException" },
        { "StdioWriter file == NULL", [&] { Ulv::StdioWriter writer(nullptr); }, "NullPointerException" },
    };
}

TEST(DataStreamTexts, EveryTextWithItsClass)
{
    // One fixture serves all the rows, so they run on the same streams in table order. A new row
    // that moves a position or fills a buffer can affect those after it.
    Fixture f;
    for (const Row& row : rows(f)) {
        // Stays in place if the call returns normally, so a missing exception shows up as a
        // readable mismatch and the loop goes on to the next row.
        std::string got = "no exception";
        try {
            row.run();
        }
        catch (const std::exception& e) {
            // Turns the exception into its short class name, a colon and its text, which allows
            // class and wording to be checked in one comparison.
            got = Ulv::describeException(e);
        }
        // For the setPos row of the reader, for example, the expected string is
        // "IllegalArgumentException: ByteArrayReader::setPos".
        EXPECT_EQ(got, std::string(row.kind) + ": " + row.text);
    }
}

// The stdio streams refuse a null file in their constructors, so their read and write checks can
// only be reached with an open one.
TEST(DataStreamTexts, FileStreamArguments)
{
    // A temporary file is open for both writing and reading and disappears when it is closed, so
    // the test leaves nothing behind. The call returns null if no file can be created, and the
    // test then stops at the assertion.
    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    {
        // The inner block ends the writer and the reader before the file is closed below, so
        // neither outlives the handle it was given.
        Ulv::StdioWriter w(file);
        char c = 0;
        // Only the class is checked here; the cases that follow use try and catch because they
        // compare the text as well.
        EXPECT_THROW(w.write(nullptr, 1), Ulv::NullPointerException);
        try {
            w.write(&c, -1);
            // Reached only if write returned normally. It records a failure but lets the remaining
            // cases run.
            ADD_FAILURE();
        }
        catch (const Ulv::IllegalArgumentException& e) {
            // The wording is "sz < 1" here, unlike the "sz < 0" of DataWriter, although the value
            // passed is again negative.
            EXPECT_STREQ(e.what(), "StdioWriter::write: sz < 1");
        }
        Ulv::StdioReader r(file);
        try {
            r.read(nullptr, 1);
            ADD_FAILURE();
        }
        catch (const Ulv::NullPointerException& e) {
            EXPECT_STREQ(e.what(), "StdioReader::read: buf == NULL");
        }
        try {
            // A capacity of 0 is already refused, as with the DataReader::read rows in the table.
            r.read(&c, 0);
            ADD_FAILURE();
        }
        catch (const Ulv::IllegalArgumentException& e) {
            EXPECT_STREQ(e.what(), "StdioReader::read: cap < 1");
        }
    }
    std::fclose(file);
}

} // namespace

} // namespace data_stream_errors_test
} // namespace
