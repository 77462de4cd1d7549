/*
 * Turns filter clauses into bytes and back, and checks that the result equals the start while
 * damaged bytes yield no clause. Good input comes from clauses built in place and from seed files
 * in the fuzz corpus; bad input is built by withValueHeader, written as hex or made by appending
 * to a valid clause. The tests share no state.
 */
#include "WidgetsTestSupport.h"

#include "widgets/db/SqlStatements.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QDateTime>
#include <QtCore/QTimeZone>

#include <gtest/gtest.h>

namespace {
namespace filter_clause_bytes_test {

std::filesystem::path corpus(const char* target)
{
    return TqnTest::sourceRoot() / "common" / "widgets" / "fuzz" / "corpus" / target;
}

QByteArray fileBytes(const std::filesystem::path& p)
{
    const auto b = TqnTest::readFileBytes(p);
    // The explicit size keeps zero bytes inside the file, and the bytes are copied because b ends
    // with this function.
    return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
}

TEST(FilterClauseBytes, RoundTripOfEveryBoundType)
{
    // Eight values stand beside four placeholders, so the round trip does not depend on the two
    // counts agreeing.
    const Tqn::FilterClause c { QStringLiteral("(_1 LIKE ?) AND (_5 BETWEEN ? AND ?) AND (_2 = ?)"),
        { QVariant(QStringLiteral("%x%")), QVariant(qlonglong(-5)), QVariant(2.5), QVariant(true), QVariant(),
            QVariant(QByteArray("\0b", 2)), QVariant(QDate(2020, 1, 2)),
            QVariant(QDateTime(QDate(2020, 1, 2), QTime(3, 4), QTimeZone::utc())) } };
    const auto back = Tqn::FilterClause::fromByteArray(c.toBytes());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, c);
    // The layout is fixed: text, then a big-endian count.
    const QByteArray bytes = Tqn::FilterClause { QString(QLatin1String("")), {} }.toBytes();
    EXPECT_EQ(bytes.toHex(), QByteArray("0000000000000000"));
}

TEST(FilterClauseBytes, SeedsRead)
{
    for (const auto& e : std::filesystem::directory_iterator(corpus("filter_clause"))) {
        // rfind from position 0 can only match at the start, so this prefix test leaves the
        // regression files out of the loop.
        if (e.path().filename().string().rfind("regression-", 0) != 0) {
            EXPECT_TRUE(Tqn::FilterClause::fromByteArray(fileBytes(e.path()))) << e.path();
        }
    }
    // A date-time whose stream form is not what a writer produces would not read back alike.
    EXPECT_FALSE(
        Tqn::FilterClause::fromByteArray(fileBytes(corpus("filter_clause") / "regression-noncanonical-datetime.bin")));
    const auto search = Tqn::FilterClause::fromByteArray(fileBytes(corpus("filter_clause") / "search.bin"));
    ASSERT_TRUE(search);
    EXPECT_EQ(search->text, QStringLiteral("(_1 LIKE ? ESCAPE '\\')"));
    EXPECT_EQ(search->values, (std::vector<QVariant> { QVariant(QStringLiteral("%a\\_b%")) }));
}

// Writes a text, a count and one value: type id, null flag and 12 payload bytes. With count 5, the
// type ids and flags alone would need 25 bytes, but 17 follow the count.
QByteArray withValueHeader(quint32 count, quint32 typeId)
{
    QByteArray b;
    QDataStream out(&b, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << QStringLiteral("_1 = ?") << count << typeId << quint8(0) << qint32(1) << qint32(2) << qint32(3);
    return b;
}

struct BadRow {
    const char* name;
    QByteArray bytes;
};

class FilterClauseBytesRefused : public testing::TestWithParam<BadRow> { };

TEST_P(FilterClauseBytesRefused, ClearlyNone)
{
    EXPECT_FALSE(Tqn::FilterClause::fromByteArray(GetParam().bytes));
}

// The hex row announces 16 bytes of text and holds 4. TrailingBytes is a valid clause plus one
// byte, so leftovers refuse the whole input.
INSTANTIATE_TEST_SUITE_P(Rows, FilterClauseBytesRefused,
    testing::Values(BadRow { "Empty", QByteArray() },
        BadRow { "TruncatedText", QByteArray::fromHex("0000001000410042") },
        BadRow { "HugeCount", withValueHeader(0xFFFFFFFFu, 2) }, BadRow { "CountBeyondBytes", withValueHeader(5, 2) },
        BadRow { "PixmapValue", withValueHeader(1, 0x1001) }, BadRow { "UserTypeValue", withValueHeader(1, 65536) },
        BadRow { "TrailingBytes", Tqn::FilterClause { QStringLiteral("x"), {} }.toBytes() + QByteArray("z") }),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace filter_clause_bytes_test
} // namespace
