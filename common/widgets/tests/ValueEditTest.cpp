/*
 * Types into a value edit as a user would and checks what follows from each text. The text is
 * parsed with the formatter, the resulting value is checked against the range, and the status that
 * comes out decides the border, the tool tip and the error text. Further tests cover when a change
 * is signalled or counts as a modification, and that parsing keeps to the decimal point under a
 * German locale. The last one calls the range check directly, with NaN and the largest integers.
 */
#include "widgets/editors/ValueEdit.h"

#include "base/text/ValueFormatter.h"

#include <QtCore/QLocale>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QToolTip>

#include <gtest/gtest.h>

#include <clocale>

namespace {
namespace value_edit_test {

using Tqn::Value;
using Tqn::ValueRange;

struct Fixture {
    // Declared before the edit, which is given a pointer to it, so that it is destroyed after the
    // edit.
    Tqn::ValueFormatter formatter { 0, 0, "EUR" };
    Tqn::ValueEdit edit;
    Fixture(int type, ValueRange range)
    {
        edit.setFormatter(&formatter);
        edit.setType(type);
        // range() gives access to the edit's own range, and the assignment replaces it in place.
        edit.range() = range;
    }
    // Selecting everything first makes the first key replace the old text. The keys arrive one by
    // one, so "100.1" is checked as 1, 10 and so on before the final text. An empty text would
    // send no key at all, hence the Delete key.
    void type(const char* text)
    {
        edit.selectAll();
        if (*text) {
            QTest::keyClicks(&edit, QString::fromUtf8(text));
        }
        else {
            QTest::keyClick(&edit, Qt::Key_Delete);
        }
    }
};

// Takes each bound together with its mode, while ValueRange wants both bounds first and then both
// modes. Mode 0 includes the bound, 1 excludes it, and the values 2 and -1 used below switch it
// off.
ValueRange decimalRange(double min, int minMode, double max, int maxMode)
{
    return ValueRange { Value::fromDecimal(min), Value::fromDecimal(max), minMode, maxMode };
}

struct StatusRow {
    const char* name;
    ValueRange range;
    const char* typed;
    // 0 is valid and 1 means no value. 2 is below an inclusive minimum, 3 not above an exclusive
    // one, 4 above an inclusive maximum and 5 not below an exclusive one.
    int status;
    const char* toolTip; // empty: none
    const char* error; // empty: a null text
};

// Lets a failure show the row's name instead of its raw bytes. It must stay in the namespace of
// StatusRow for googletest to find it.
void PrintTo(const StatusRow& row, std::ostream* os)
{
    *os << row.name;
}

class ValueEditStatus : public testing::TestWithParam<StatusRow> { };

TEST_P(ValueEditStatus, BorderToolTipAndErrorFollowTheRange)
{
    const StatusRow& row = GetParam();
    Fixture f(Tqn::PropertyType::Length, row.range);
    f.edit.show();
    // 50 is accepted in each row, in the last one because its bounds are off. The status seen
    // later thus comes from the typed text.
    f.edit.setValue(Value::fromDecimal(50.0));
    ASSERT_EQ(f.edit.status(), 0);
    f.type(row.typed);
    EXPECT_EQ(f.edit.status(), row.status);
    EXPECT_EQ(f.edit.styleSheet().isEmpty(), row.status == 0);
    EXPECT_EQ(f.edit.toolTip().toStdString(), row.toolTip);
    if (*row.toolTip) {
        // Shown 300 ms later, at the edit's top-right corner, with the bound and its unit.
        EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 3000));
        EXPECT_EQ(QToolTip::text().toStdString(), row.toolTip);
    }
    const QString error = f.edit.inputError();
    EXPECT_EQ(error.toStdString(), row.error);
    // The error is null when the value is valid, not merely empty, so callers can test for that.
    EXPECT_EQ(error.isNull(), row.status == 0);
    // The tool tip is shared by the whole process; one left open could be taken for the next
    // row's.
    QToolTip::hideText();
}

// "5x" has no value at all rather than 5. Typing 0 fails against a minimum of 0 because mode 1
// excludes the bound. In the last row 500 passes a maximum of 20, since neither bound is active.
INSTANTIATE_TEST_SUITE_P(Rows, ValueEditStatus,
    testing::Values(StatusRow { "Valid", decimalRange(0, 0, 100, 0), "5", 0, "", "" },
        StatusRow { "NotANumber", decimalRange(0, 0, 100, 0), "5x", 1, "", "Enter a value." },
        StatusRow { "Deleted", decimalRange(0, 0, 100, 0), "", 1, "", "Enter a value." },
        StatusRow { "BelowInclusiveMin", decimalRange(10, 0, 100, 0), "5", 2, "Value must be at least 10.0 mm.",
            "Enter a value of at least 10.0 mm." },
        StatusRow { "AtExclusiveMin", decimalRange(0, 1, 100, 0), "0", 3, "Value must be larger than 0.0 mm.",
            "Enter a value larger than 0.0 mm." },
        StatusRow { "AboveInclusiveMax", decimalRange(0, 0, 100, 0), "100.1", 4, "Value must be at most 100.0 mm.",
            "Enter a value of at most 100.0 mm." },
        StatusRow { "AtExclusiveMax", decimalRange(0, 0, 100, 1), "100", 5, "Value must be smaller than 100.0 mm.",
            "Enter a value smaller than 100.0 mm." },
        StatusRow { "OtherModesDisableBounds", decimalRange(10, 2, 20, -1), "500", 0, "", "" }),
    [](const auto& row_info) { return std::string(row_info.param.name); });

TEST(ValueEdit, FreshEditHasNoBorderAndValidTypingEmitsOnce)
{
    Fixture f(Tqn::PropertyType::Integer, ValueRange { Value::fromInteger(0), Value::fromInteger(10), 0, 0 });
    EXPECT_EQ(f.edit.status(), 1);
    // A fresh edit has no value and so status 1, but it shows no border before anything was
    // entered.
    EXPECT_TRUE(f.edit.styleSheet().isEmpty());
    EXPECT_EQ(f.edit.alignment(), Qt::AlignRight | Qt::AlignVCenter);
    QSignalSpy changed(&f.edit, &Tqn::ValueEdit::valueChanged);
    QTest::keyClicks(&f.edit, QStringLiteral("7"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(f.edit.status(), 0);
    EXPECT_EQ(f.edit.value(), Value::fromInteger(7));
    EXPECT_TRUE(f.edit.isModified());
    // A letter after the number empties the value: red border, no tip, not "empty".
    QTest::keyClicks(&f.edit, QStringLiteral("a"));
    EXPECT_EQ(f.edit.status(), 1);
    EXPECT_FALSE(f.edit.styleSheet().isEmpty());
    EXPECT_TRUE(f.edit.toolTip().isEmpty());
    // isEmpty looks at the text and not at the value: "7a" has no value but is not empty.
    EXPECT_FALSE(f.edit.isEmpty());
    f.type("");
    EXPECT_TRUE(f.edit.isEmpty());
}

TEST(ValueEdit, BlanksAndTheSameNumberChangeNothing)
{
    Fixture f(Tqn::PropertyType::Number, ValueRange {});
    f.edit.setValue(Value::fromDecimal(2.5));
    const QString shown = f.edit.text();
    QSignalSpy changed(&f.edit, &Tqn::ValueEdit::valueChanged);
    const QString padded = QStringLiteral("  ") + shown + QStringLiteral(" ");
    f.edit.setText(padded);
    // setText does not emit textEdited, so the slot is called by hand, as if the user had pasted
    // the padded text.
    f.edit.onTextEdited(padded);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(f.edit.isModified());
    // Another but equal form parses to the same value: not modified.
    f.type("2.50000");
    // isModified follows the value, not the keys pressed: the text passes through 2 on the way but
    // ends at 2.5 again.
    EXPECT_FALSE(f.edit.isModified());
}

TEST(ValueEdit, SetValueOutsideTheBoundsShowsBorderAndLaterTheTip)
{
    // The maximum is left unset, so only the minimum of 1 is checked and -3 gives status 2.
    Fixture f(Tqn::PropertyType::Integer, ValueRange { Value::fromInteger(1), Value(), 0, 0 });
    f.edit.show();
    f.edit.setValue(Value::fromInteger(-3));
    EXPECT_EQ(f.edit.text(), QStringLiteral("-3"));
    EXPECT_EQ(f.edit.status(), 2);
    EXPECT_FALSE(f.edit.styleSheet().isEmpty());
    // The border is there at once, but the tip is opened by a delayed call and cannot be visible
    // yet.
    EXPECT_FALSE(QToolTip::isVisible());
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 3000));
    // Back in range: the tip goes.
    f.type("5");
    EXPECT_EQ(f.edit.status(), 0);
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000));
    EXPECT_TRUE(f.edit.toolTip().isEmpty());
}

TEST(ValueEdit, TypingIgnoresTheProcessLocale)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Copied into a string, because the next setlocale call may overwrite the text behind the
    // pointer.
    const std::string oldC = std::setlocale(LC_ALL, nullptr);
    // Where this locale is not installed the call changes nothing, and only Qt's default is
    // German.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    {
        // Lives in its own block, so it is made after the locales were switched and gone before
        // they are restored.
        Fixture f(Tqn::PropertyType::Number, ValueRange {});
        f.type("1.25");
        EXPECT_EQ(f.edit.value(), Value::fromDecimal(1.25));
        f.type("1,25");
        // The comma is the German decimal sign but not the edit's, so the text has no value.
        EXPECT_EQ(f.edit.status(), 1);
        f.edit.setValue(Value::fromDecimal(0.5));
        EXPECT_FALSE(f.edit.text().contains(QLatin1Char(',')));
    }
    std::setlocale(LC_ALL, oldC.c_str());
    QLocale::setDefault(before);
}

TEST(ValueRange, NaNFailsEveryBoundThatIsSet)
{
    const Value nan = Value::fromDecimal(std::nan(""));
    // Any ordered comparison with NaN is false, so a check written as "below the minimum" would
    // let it pass. It has to count as outside each bound that is set, and passes only where there
    // is none.
    EXPECT_EQ((ValueRange { Value::fromDecimal(0), Value(), 0, 0 }.check(nan)), 2);
    EXPECT_EQ((ValueRange { Value(), Value::fromDecimal(0), 0, 1 }.check(nan)), 5);
    EXPECT_EQ((ValueRange {}.check(nan)), 0);
    // The value equals the inclusive maximum and passes. A check that took differences would
    // overflow with these bounds.
    EXPECT_EQ((ValueRange { Value::fromInteger(INT64_MIN), Value::fromInteger(INT64_MAX), 0, 0 }.check(
                  Value::fromInteger(INT64_MAX))),
        0);
}

} // namespace value_edit_test
} // namespace
