// Modified UTF-8 of the data streams against Python's own encoding of the same units.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/streams/ByteArrayStream.h"
#include "base/streams/DataStream.h"
#include "testsupport/TestSupport.h"

namespace {
namespace data_stream_utf_8test {

namespace {

// Runs a Python script on a set of UTF-16 units and requires the writer to produce the same bytes,
// then feeds those bytes to the reader and requires the original units back. The writer, its
// length calculation and the reader are thus all held to one outside result.
TEST(DataStreamPython, EncodingMatchesPythonUnitByUnit)
{
    // The units sit at the edges of the one, two and three byte forms. Surrogates take three bytes
    // each in modified UTF-8, even the adjacent DBFF and DC00, which would form a pair.
    const std::vector<char16_t> units = { 0x0000, 0x0001, 0x0041, 0x007F, 0x0080, 0x00E9, 0x07FF, 0x0800, 0x20AC,
        0xD7FF, 0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0xE000, 0xFFFF };
    std::vector<std::string> argv
        = { TqnTest::systemPython(), (TqnTest::sourceRoot() / "common/base/tests/persist_mutf8.py").string() };
    for (const char16_t u : units) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%04x", static_cast<unsigned>(u));
        argv.emplace_back(hex);
    }
    const TqnTest::CheckerResult py = TqnTest::runChecker(argv);
    ASSERT_EQ(py.exitCode, 0) << py.output;
    std::string expectedHex = py.output;
    // Both line-ending characters are stripped, since even one left over would upset the
    // comparison and the length.
    while (!expectedHex.empty() && (expectedHex.back() == '\n' || expectedHex.back() == '\r'))
        expectedHex.pop_back();

    Tqn::ByteArrayWriter sink;
    Ulv::DataWriter w(&sink);
    ASSERT_TRUE(w.writeUtf8(units.data(), static_cast<int32_t>(units.size())));
    EXPECT_EQ(sink.bytes().toHex().toStdString(), expectedHex);
    EXPECT_EQ(Ulv::DataWriter::calcUtf8Len(units.data(), static_cast<int32_t>(units.size())),
        static_cast<int32_t>(expectedHex.size() / 2));

    // And back: Python's bytes decode to the same units.
    const QByteArray pythonBytes = QByteArray::fromHex(QByteArray::fromStdString(expectedHex));
    Tqn::ByteArrayReader source(pythonBytes);
    Ulv::DataReader r(&source);
    std::vector<char16_t> back(units.size());
    EXPECT_EQ(r.readUtf8(back.data(), static_cast<int32_t>(back.size()), static_cast<int32_t>(pythonBytes.size())),
        static_cast<int32_t>(units.size()));
    EXPECT_EQ(back, units);
}

} // namespace

} // namespace data_stream_utf_8test
} // namespace
