/*
 * Checks how values pass between variants, their stored SQL form and typed values, for the type
 * codes 0 to 19. The expectations stand in one table, rows(), and checkAllTypes uses it to create
 * the fields, to fill one record and to compare that record and an empty one with it. Field ids
 * are 100 plus the type code, which ties column, row and type together. The same check runs under
 * three time zones, since stored dates and times must not depend on the local one. The remaining
 * tests cover empty values, unknown codes and the small helpers.
 */
#include "WidgetsTestSupport.h"

#include "base/text/ValueFormatter.h"
#include "sketch/Property.h"
#include "widgets/db/PropertyTable.h"
#include "widgets/db/PropertyValues.h"

#include <QtCore/QDateTime>
#include <QtCore/QTimeZone>
#include <QtGui/QColor>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {
namespace property_values_test {

using WidgetsTest::qpath;
using WidgetsTest::sqlite3;

// One row per type code: a value, how sqlite3 shows its stored form, how it shows the
// stored empty value, and the variant read back.
struct TypeRow {
    const char* name;
    int type;
    QVariant value;
    const char* stored; // quote(column) as printed by the tool
    // quote() shows the kind of the stored value as well as its content: text in quotes, binary
    // data as X'..' and a missing value as NULL.
    const char* storedEmpty;
    // Equal to the value except for the colour, which comes back without its transparency.
    QVariant readBack;
};

// Late in the UTC day, so that a slip into a zone east of it would change the date as well, and
// with 250 milliseconds to show that they are kept.
const QDateTime kInstant(QDate(2021, 6, 30), QTime(23, 30, 15, 250), QTimeZone::utc());

// Dates are stored as milliseconds since 1970 at midnight UTC, and a time as milliseconds since
// midnight: 08:00:00.400 is 8 * 3600000 + 400 = 28800400. The colour is one number with alpha on
// top, here 0x800A141E = 2148144158. The empty values lie outside the normal ones where a type
// allows it, such as -1 for a time; for a colour it is opaque black.
std::vector<TypeRow> rows()
{
    return {
        { "YesNo", 0, QVariant(true), "1", "-1", QVariant(true) },
        { "Integer", 1, QVariant(qlonglong(-42)), "-42", "-2147483648", QVariant(qlonglong(-42)) },
        { "Decimal", 2, QVariant(2.5), "2.5", "-1.0e+300", QVariant(2.5) },
        { "Text", 3, QVariant(QStringLiteral("Gr\u00fcn")), "'Gr\u00fcn'", "NULL",
            QVariant(QStringLiteral("Gr\u00fcn")) },
        { "Data", 4, QVariant(QByteArray("\x01\x02", 2)), "X'0102'", "NULL", QVariant(QByteArray("\x01\x02", 2)) },
        { "Date", 5, QVariant(QDate(2021, 6, 30)), "1625011200000", "-9223372036854775808",
            QVariant(QDate(2021, 6, 30)) },
        { "Time", 6, QVariant(QTime(8, 0, 0, 400)), "28800400", "-1", QVariant(QTime(8, 0, 0, 400)) },
        { "DateTime", 7, QVariant(kInstant), "1625095815250", "-9223372036854775808", QVariant(kInstant) },
        { "Price", 8, QVariant(12.25), "12.25", "-1.0e+300", QVariant(12.25) },
        { "PricePerLength", 9, QVariant(1.5), "1.5", "-1.0e+300", QVariant(1.5) },
        { "PricePerArea", 10, QVariant(1.5), "1.5", "-1.0e+300", QVariant(1.5) },
        { "Length", 11, QVariant(100.0), "100.0", "-1.0e+300", QVariant(100.0) },
        { "Area", 12, QVariant(1e6), "1000000.0", "-1.0e+300", QVariant(1e6) },
        { "Angle", 13, QVariant(0.5), "0.5", "-1.0e+300", QVariant(0.5) },
        { "Color", 14, QVariant(QColor(10, 20, 30, 128)), "2148144158", "4278190080", QVariant(QColor(10, 20, 30)) },
        { "LargeLength", 15, QVariant(3.0), "3.0", "-1.0e+300", QVariant(3.0) },
        { "LargeArea", 16, QVariant(4.0), "4.0", "-1.0e+300", QVariant(4.0) },
        { "Image", 17, QVariant(qlonglong(7)), "7", "NULL", QVariant(qlonglong(7)) },
        { "MultilineText", 18, QVariant(QStringLiteral("a\nb")), "'a\nb'", "NULL", QVariant(QStringLiteral("a\nb")) },
        { "Resolution", 19, QVariant(300.0), "300.0", "-1.0e+300", QVariant(300.0) },
    };
}

// Runs a body under a local time zone and restores the previous one.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz)
    {
        // The text is copied before setenv, which may make the pointer from getenv invalid.
        if (const char* old = std::getenv("TZ"))
            m_old = old;
        setenv("TZ", tz, 1);
        // Makes the C library take up the changed variable; the zone then holds for the whole
        // process, not just this thread.
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_old)
            setenv("TZ", m_old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Empty when TZ was not set at all. That must be kept apart from an empty text, because the
    // destructor then removes the variable instead of setting it.
    std::optional<std::string> m_old;
};

void checkAllTypes(const char* tz)
{
    // Declared first, so the zone holds for all that follows and is restored last.
    ScopedTimeZone zone(tz);
    TqnTest::TempDir dir;
    const auto file = dir.file("types.db");
    auto connection = Tqn::openSqliteDatabase(qpath(file));
    Tqn::PropertyTable table(*connection, QStringLiteral("records"), QStringLiteral("fields"));
    std::vector<Tqn::PropertyInfo> fields;
    for (const TypeRow& r : rows()) {
        Tqn::PropertyInfo info;
        info.fieldId = 100 + r.type;
        info.type = r.type;
        fields.push_back(info);
    }
    ASSERT_TRUE(table.setFields(fields));
    Tqn::RecordValues full { { QStringLiteral("id"), QVariant(QByteArray("full")) } };
    // insertRecord takes values in their stored form, so each variant is converted first. The keys
    // are column names, such as "_105" for the date.
    for (const TypeRow& r : rows())
        full.insert(Tqn::PropertyTable::columnNameOfId(100 + r.type), Tqn::variantToSqlValue(r.value, r.type));
    table.insertRecord(full);
    // Only the id is given, which leaves the table to fill in each field's stored empty value.
    table.insertRecord({ { QStringLiteral("id"), QVariant(QByteArray("empty")) } });
    for (const TypeRow& r : rows()) {
        SCOPED_TRACE(std::string(r.name) + " in " + tz);
        const std::string column = "_" + std::to_string(100 + r.type);
        // The id is a BLOB and would not equal a text literal without the cast.
        EXPECT_EQ(sqlite3(file, "SELECT quote(" + column + ") FROM records WHERE CAST(id AS TEXT) = 'full'"), r.stored);
        EXPECT_EQ(
            sqlite3(file, "SELECT quote(" + column + ") FROM records WHERE CAST(id AS TEXT) = 'empty'"), r.storedEmpty);
        const QVariant back = Tqn::sqlValueToVariant(r.type, table.value(QVariant(QByteArray("full")), 100 + r.type));
        EXPECT_EQ(back, r.readBack) << back.toString().toStdString();
        // The stored empty colour is the same number as opaque black and reads back as a valid
        // colour, so it cannot be told apart here.
        if (r.type != 14) {
            const QVariant empty
                = Tqn::sqlValueToVariant(r.type, table.value(QVariant(QByteArray("empty")), 100 + r.type));
            EXPECT_FALSE(empty.isValid());
        }
        // The typed value goes round to the same variant.
        QVariant viaValue;
        Tqn::propertyValueToVariant(viaValue, r.type, Tqn::variantToPropertyValue(r.readBack, r.type));
        EXPECT_EQ(viaValue, r.readBack);
    }
}

TEST(PropertyValues, EveryTypeCodeStoresAndReadsBack)
{
    checkAllTypes("UTC");
}
// West of UTC, midnight UTC on 30 June is still the evening of 29 June, so a date converted
// through local time would come back a day early.
TEST(PropertyValues, EveryTypeCodeIgnoresTheZoneWest)
{
    checkAllTypes("America/Los_Angeles");
}
// Fourteen hours ahead of UTC, where 23:30 UTC on 30 June is already 1 July.
TEST(PropertyValues, EveryTypeCodeIgnoresTheZoneEast)
{
    checkAllTypes("Pacific/Kiritimati");
}

TEST(PropertyValues, SentinelsAndOddStoredValues)
{
    EXPECT_FALSE(Tqn::sqlValueToVariant(0, QVariant(2)).isValid());
    EXPECT_FALSE(Tqn::sqlValueToVariant(0, QVariant(-1)).isValid());
    EXPECT_FALSE(Tqn::sqlValueToVariant(1, QVariant(INT32_MIN)).isValid());
    EXPECT_FALSE(Tqn::sqlValueToVariant(2, QVariant(-1e300)).isValid());
    // Far below any usual number but still a real one; the empty value is -1e300.
    EXPECT_EQ(Tqn::sqlValueToVariant(2, QVariant(-1e299)), QVariant(-1e299));
    EXPECT_EQ(Tqn::sqlValueToVariant(14, QVariant(qlonglong(0xFF000000LL))), QVariant(QColor(Qt::black)));
    EXPECT_EQ(Tqn::variantToSqlValue(QVariant(), 14), QVariant(qlonglong(4278190080LL)));
    EXPECT_FALSE(Tqn::variantToSqlValue(QVariant(), 3).isValid());
    // Codes 20 and above are invalid everywhere.
    EXPECT_FALSE(Tqn::variantToSqlValue(QVariant(1), 20).isValid());
    EXPECT_FALSE(Tqn::sqlValueToVariant(20, QVariant(1)).isValid());
    EXPECT_TRUE(Tqn::variantToPropertyValue(QVariant(1), 20).isEmpty());
    // An empty typed value leaves the target as it was. A caller that wants an invalid variant for
    // it has to pass one in, as checkAllTypes does.
    QVariant untouched(5);
    Tqn::propertyValueToVariant(untouched, 2, Tqn::Value());
    EXPECT_EQ(untouched, QVariant(5));
}

TEST(PropertyValues, PropertyAndHelpers)
{
    Tqn::Property p;
    p.type = 3;
    p.value = Tqn::makeTextValue(QStringLiteral("x"));
    EXPECT_EQ(Tqn::propertyToVariant(p), QVariant(QStringLiteral("x")));
    EXPECT_FALSE(Tqn::dateToVariant(QDate()).isValid());
    // The length is given, as the data starts with a zero byte and would otherwise end there.
    EXPECT_EQ(Tqn::makeDataValue(QByteArray("\0a", 2)).text(), std::string("\0a", 2));
    // An empty text is still a text and differs from a value that holds nothing.
    EXPECT_NE(Tqn::makeTextValue(QString()), Tqn::Value());
    EXPECT_EQ(Tqn::Value::textData(nullptr), nullptr);
    const Tqn::Value i = Tqn::Value::fromInteger(1);
    EXPECT_EQ(Tqn::Value::textData(&i), nullptr);
    // The kind counts in a comparison, so integer 1 is not decimal 1.0.
    EXPECT_NE(i, Tqn::Value::fromDecimal(1.0));
    // NaN is unequal even to itself, as in plain floating point, so equality cannot be used to
    // look for it.
    EXPECT_NE(Tqn::Value::fromDecimal(std::nan("")), Tqn::Value::fromDecimal(std::nan("")));
}

} // namespace property_values_test
} // namespace
