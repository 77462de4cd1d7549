// A value written through SQLite's own statement is stored as the same value bound to a
// QSqlQuery is: same storage class, same bytes; a kind it does not bind itself is refused.

#include "LibraryTestSupport.h"

#include "widgets/db/SqlConnection.h"
#include "widgets/db/SqlStatements.h"
#include "workshop/library/LibrarySql.h"

#include <QtCore/QDate>
#include <QtCore/QTemporaryDir>

namespace {
namespace library_native_statement_test {

using namespace LibraryModule;

// Writes one value twice into a scratch table, first through a bound QSqlQuery and then through
// NativeStatement, and compares how SQLite holds the two rows. The Qt row is the reference, so the
// cases carry no expected text of their own. A second test covers the kinds of value that bind
// turns down.
struct BindCase {
    const char* name;
    QVariant value;
};

class NativeBinding : public ::testing::TestWithParam<BindCase> { };

// What the file holds in the row: its storage class and its bytes as SQL text.
QString storedAs(Tqn::SqlConnection& c, int row)
{
    // quote turns a NULL into the text NULL, so a stored null reads "null:NULL" and stays distinct
    // from "missing", the answer for no row. The integer -7 reads "integer:-7".
    QSqlQuery q = Tqn::execBoundQuery(c, QStringLiteral("SELECT typeof(v) || ':' || quote(v) FROM t WHERE k = ?"), row);
    return Tqn::firstValue(q).value_or(QVariant(QStringLiteral("missing"))).toString();
}

TEST_P(NativeBinding, StoresWhatQtStores)
{
    QTemporaryDir dir;
    auto c = Tqn::openSqliteDatabase(dir.filePath(QStringLiteral("t.db")));
    // v has no declared type, so SQLite applies no affinity that could convert both values to one
    // class and hide a difference.
    Tqn::execQuery(*c, Tqn::Prepare::Fresh, QStringLiteral("CREATE TABLE t (k INTEGER, v)"));
    const QString sql = QStringLiteral("INSERT INTO t (k, v) VALUES (?, ?)");
    Tqn::execBoundQuery(*c, Tqn::Prepare::Fresh, sql, 1, GetParam().value);
    NativeStatement native(nativeHandle(*c), sql);
    ASSERT_TRUE(native.isPrepared());
    const QVariant key(2);
    // Positions count from 0 here, unlike the 1-based sqlite3_bind calls.
    ASSERT_TRUE(native.bind(0, key));
    ASSERT_TRUE(native.bind(1, GetParam().value));
    ASSERT_TRUE(native.runChangingOneRow());
    EXPECT_EQ(storedAs(*c, 2), storedAs(*c, 1));
}

// Edge values: 9007199254740993 is 2^53 + 1, which a detour through double would change,
// 4000000000 exceeds a signed 32-bit int, and the explicit length 3 keeps the bytes after the
// embedded zero.
INSTANTIATE_TEST_SUITE_P(Cases, NativeBinding,
    ::testing::Values(BindCase { "invalid", QVariant() }, BindCase { "nullText", QVariant(QString()) },
        BindCase { "emptyText", QVariant(QStringLiteral("")) },
        BindCase { "text", QVariant(QString::fromUtf8("Granit \xC3\xA9 \xF0\x9F\x98\x80")) },
        BindCase { "nullBytes", QVariant(QByteArray()) }, BindCase { "emptyBytes", QVariant(QByteArray("")) },
        BindCase { "bytes", QVariant(QByteArray("a\0b", 3)) }, BindCase { "integer", QVariant(-7) },
        BindCase { "yes", QVariant(true) }, BindCase { "no", QVariant(false) }, BindCase { "real", QVariant(0.1) },
        BindCase { "longInteger", QVariant(qlonglong(9007199254740993LL)) },
        BindCase { "unsigned", QVariant(4000000000U) }, BindCase { "typedNull", QVariant(QMetaType::fromType<int>()) }),
    [](const ::testing::TestParamInfo<BindCase>& row) { return std::string(row.param.name); });

TEST(NativeBindingRefuses, KindsQtConvertsItself)
{
    QTemporaryDir dir;
    auto c = Tqn::openSqliteDatabase(dir.filePath(QStringLiteral("t.db")));
    Tqn::execQuery(*c, Tqn::Prepare::Fresh, QStringLiteral("CREATE TABLE t (v)"));
    NativeStatement native(nativeHandle(*c), QStringLiteral("INSERT INTO t (v) VALUES (?)"));
    ASSERT_TRUE(native.isPrepared());
    EXPECT_FALSE(native.bind(0, QVariant(QDate(2024, 2, 29))));
    // The value 1 would fit a signed 64-bit integer, so the refusal goes by type, not by size.
    EXPECT_FALSE(native.bind(0, QVariant(qulonglong(1))));
}

} // namespace library_native_statement_test
} // namespace
