/*
 * Runs the filter widgets, mostly on a small temporary SQLite table, and checks the WHERE clauses,
 * selections and visible state that come out. Records fills the table; a widget's loadValues reads
 * the values or range of a column, a selection is set in code or by simulated mouse input, and
 * condition then gives SQL text while appending the values for its placeholders.
 * buildFilterWhereClause joins these parts for a whole panel. Several tests change the file
 * through sqlite3 and load again, to see what a selection keeps.
 */
#include "WidgetsTestSupport.h"

#include "base/text/ValueFormatter.h"
#include "widgets/db/PropertyTable.h"
#include "widgets/db/PropertyValues.h"
#include "widgets/filters/Filter.h"
#include "widgets/filters/FilterCheckListWidget.h"
#include "widgets/filters/FilterItemWidget.h"
#include "widgets/filters/FilterRangeWidgets.h"
#include "widgets/filters/FilterStringWidget.h"
#include "widgets/filters/RangeSlider.h"
#include "widgets/models/PropertyTableModel.h"

#include <QtCore/QTimeZone>
#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>

#include <gtest/gtest.h>

namespace {
namespace filter_test {

using WidgetsTest::qpath;
using WidgetsTest::sqlite3;

qlonglong ms(const QDateTime& dt)
{
    return dt.toMSecsSinceEpoch();
}

// Fixed to UTC so that the expected days and milliseconds do not shift with the time zone of the
// machine.
QDateTime utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int msec = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, msec), QTimeZone::utc());
}

// A record table "items" with the columns of every filter kind and a few records.
struct Records {
    // Row values go by position to _1, _2, _3, _5, _6 and _7, and a shorter row leaves the rest
    // out of the insert. A row may hold at most six values, as names has no seventh entry.
    explicit Records(const std::vector<std::vector<QVariant>>& rows = {})
    {
        // Slider labels are compared as text, such as "250.0 mm", so the current formatter is set
        // before a test builds its widgets.
        Tqn::ValueFormatter::setCurrent(Tqn::ValueFormatter(0, 0, "EUR"));
        std::vector<Tqn::PropertyInfo> fields;
        // Pairs of field id and type number. The group box tests pass the same type numbers to
        // addFilterItemForType: 3 gives a string widget there, 1 and 11 give sliders.
        for (auto [id, type] :
            std::vector<std::pair<int, int>> { { 1, 3 }, { 2, 0 }, { 3, 11 }, { 5, 5 }, { 6, 6 }, { 7, 1 } }) {
            Tqn::PropertyInfo f;
            f.fieldId = id;
            f.type = type;
            fields.push_back(f);
        }
        table.setFields(fields);
        int n = 0;
        for (const auto& row : rows) {
            // Ids are stored as the bytes "0", "1" and so on, which is why a query on them casts
            // id to text first.
            Tqn::RecordValues v { { QStringLiteral("id"), QVariant(QByteArray::number(n++)) } };
            const char* names[] = { "_1", "_2", "_3", "_5", "_6", "_7" };
            for (size_t i = 0; i < row.size(); ++i)
                v.insert(QString::fromLatin1(names[i]), row[i]);
            table.insertRecord(v);
        }
    }
    Tqn::SqlConnection& db() { return *connection; }

    // Declaration order matters: the file name needs the directory, the connection needs the file
    // and the table needs the connection. Destruction runs the other way, so the table and the
    // connection are gone before the directory.
    TqnTest::TempDir dir;
    std::filesystem::path file = dir.file("f.db");
    std::unique_ptr<Tqn::SqlConnection> connection = Tqn::openSqliteDatabase(qpath(file));
    Tqn::PropertyTable table { *connection, QStringLiteral("items"), QStringLiteral("fields") };
};

// Makes a single record, with the values in column order; its callers pass one value and so fill
// _1 alone.
std::vector<QVariant> textRows(std::initializer_list<QVariant> texts)
{
    return std::vector<QVariant>(texts);
}

// Contents that report a selection but no condition.
class SilentContents : public Tqn::FilterCheckListWidget {
public:
    bool hasSelection() const override { return true; }
    // An empty text with no value added, although hasSelection says true. The builder must then
    // leave out the brackets and the AND as well.
    QString condition(const QString&, std::vector<QVariant>&) const override { return {}; }
};

class FixedContents : public Tqn::FilterCheckListWidget {
public:
    explicit FixedContents(QString text)
        : m_text(std::move(text))
    {
    }
    bool hasSelection() const override { return true; }
    QString condition(const QString& column, std::vector<QVariant>& values) const override
    {
        // The value is appended in the same call that returns its placeholder, which keeps values
        // and question marks in step when items are joined.
        values.push_back(QVariant(m_text));
        return column + QStringLiteral(" = ?");
    }

private:
    QString m_text;
};

struct ClauseRow {
    const char* name;
    QString search;
    std::vector<QString> items; // fixed conditions "_n = ?" bound with the text
    bool silentItem;
    QString base;
    QString text;
    std::vector<QVariant> values;
    QStringList searchColumns = { QStringLiteral("_1") };
};

class FilterClauseBuild : public testing::TestWithParam<ClauseRow> { };

TEST_P(FilterClauseBuild, TextAndValuesInPlaceholderOrder)
{
    const ClauseRow& row = GetParam();
    Tqn::FilterGroupBox box;
    // Items are named _10, _11 and so on, apart from the search columns _1 and _6 and the base
    // column _7, so the parts can be told apart in the joined text.
    int n = 10;
    for (const QString& t : row.items)
        box.addFilterItem(QStringLiteral("_%1").arg(n++), t, new FixedContents(t));
    if (row.silentItem)
        box.addFilterItem(QStringLiteral("_99"), QStringLiteral("silent"), new SilentContents());
    if (!row.base.isEmpty())
        box.setBaseClause({ row.base, { QVariant(7) } });
    box.setSearchColumns(row.searchColumns);
    const Tqn::FilterClause c = Tqn::buildFilterWhereClause(box, row.search);
    EXPECT_EQ(c.text, row.text);
    EXPECT_EQ(c.values, row.values);
}

// The expected order is search, items, base. For the search 5% the percent sign is escaped and the
// pattern becomes %5\%%, with ESCAPE in the text; oak needs no escape and gets none. Two search
// columns bind the same pattern twice, inside one pair of brackets so that OR does not spill into
// the following AND.
INSTANTIATE_TEST_SUITE_P(Rows, FilterClauseBuild,
    testing::Values(ClauseRow { "NothingGivesNothing", QString(), {}, false, QString(), QString(), {} },
        ClauseRow { "SearchOnly", QStringLiteral("oak"), {}, false, QString(), QStringLiteral("(_1 LIKE ?)"),
            { QVariant(QStringLiteral("%oak%")) } },
        ClauseRow { "SearchWithUnderscoreEscaped", QStringLiteral("a_b"), {}, false, QString(),
            QStringLiteral("(_1 LIKE ? ESCAPE '\\')"), { QVariant(QStringLiteral("%a\\_b%")) } },
        ClauseRow { "TwoItemsJoinedByAnd", QString(), { QStringLiteral("x"), QStringLiteral("y") }, false, QString(),
            QStringLiteral("(_10 = ?) AND (_11 = ?)"),
            { QVariant(QStringLiteral("x")), QVariant(QStringLiteral("y")) } },
        ClauseRow { "EmptyConditionAddsNothing", QString(), {}, true, QString(), QString(), {} },
        ClauseRow {
            "BaseOnly", QString(), {}, false, QStringLiteral("_7 > ?"), QStringLiteral("(_7 > ?)"), { QVariant(7) } },
        ClauseRow { "SearchItemAndBase", QStringLiteral("5%"), { QStringLiteral("x") }, false, QStringLiteral("_7 > ?"),
            QStringLiteral("(_1 LIKE ? ESCAPE '\\') AND (_10 = ?) AND (_7 > ?)"),
            { QVariant(QStringLiteral("%5\\%%")), QVariant(QStringLiteral("x")), QVariant(7) } },
        // A slab stock finds a stone by its name or its material.
        ClauseRow { "SearchInTwoColumns", QStringLiteral("nero"), { QStringLiteral("x") }, false, QString(),
            QStringLiteral("(_1 LIKE ? OR _6 LIKE ?) AND (_10 = ?)"),
            { QVariant(QStringLiteral("%nero%")), QVariant(QStringLiteral("%nero%")), QVariant(QStringLiteral("x")) },
            { QStringLiteral("_1"), QStringLiteral("_6") } },
        ClauseRow { "SearchColumnThatIsNoNameIsLeftOut", QStringLiteral("a_b"), {}, false, QString(),
            QStringLiteral("(_1 LIKE ? ESCAPE '\\')"), { QVariant(QStringLiteral("%a\\_b%")) },
            { QStringLiteral("_1"), QStringLiteral("_6) OR (1") } }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(FilterPanel, SearchTextIsDataNotSql)
{
    Records r(
        { textRows({ QVariant(QStringLiteral("x' OR 1=1 --y")) }), textRows({ QVariant(QStringLiteral("plain")) }),
            textRows({ QVariant(QStringLiteral("a%_\\b")) }), textRows({ QVariant(QStringLiteral("aQQ\\b")) }) });
    std::vector<Tqn::PropertyTableModel::Column> columns;
    for (const auto& f : r.table.fields())
        columns.emplace_back(f);
    Tqn::PropertyTableModel model(r.db(), QStringLiteral("items"), columns);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    Tqn::FilterGroupBox box;
    // Bound as a pattern, the quote and the dashes are plain characters, and the first record
    // alone contains them. As part of the statement, OR 1=1 would let all four records through.
    model.setFilter(Tqn::buildFilterWhereClause(box, QStringLiteral("' OR 1=1 --")));
    EXPECT_EQ(model.rowCount(), 1);
    // Escaping makes % and _ literal, so a%_\b matches alone. As wildcards they would let aQQ\b
    // through too.
    model.setFilter(Tqn::buildFilterWhereClause(box, QStringLiteral("%_\\")));
    EXPECT_EQ(model.rowCount(), 1);
    model.setFilter(Tqn::buildFilterWhereClause(box, QString()));
    EXPECT_EQ(model.rowCount(), 4);
    // Item names enter the text: anything but a plain column name is refused.
    EXPECT_EQ(box.addFilterItemForType(QStringLiteral("_1) OR (1=1"), QStringLiteral("bad"), 3), nullptr);
    EXPECT_TRUE(box.items().empty());
    EXPECT_EQ(sqlite3(r.file, "SELECT count(*) FROM items"), "4");
}

TEST(FilterCheckList, EmptyEntryConditionsAndRefill)
{
    Records r({ textRows({ QVariant(QStringLiteral("b")) }), textRows({ QVariant(QStringLiteral("B")) }),
        textRows({ QVariant(QStringLiteral("a")) }), textRows({ QVariant(QString(QLatin1String(""))) }),
        textRows({ QVariant(QMetaType(QMetaType::QString)) }) });
    Tqn::FilterCheckListWidget list;
    QSignalSpy changed(&list, &Tqn::FilterItemContentsWidget::selectionChanged);
    EXPECT_TRUE(list.loadValues(r.db(), QStringLiteral("items"), QStringLiteral("_1"), {}));
    EXPECT_EQ(changed.count(), 1);
    // Five records make four boxes: the empty text and NULL share the first one, while b and B
    // stay apart.
    ASSERT_EQ(list.checkBoxes().size(), 4u);
    EXPECT_EQ(list.checkBoxes()[0]->text(), Tqn::FilterCheckListWidget::emptyLabel());
    EXPECT_EQ(list.checkBoxes()[1]->text(), QStringLiteral("a"));
    // Ticks the empty entry, a and b. The empty entry turns into two fixed tests without a
    // placeholder, which is why three ticks bind two values.
    for (QCheckBox* b : list.checkBoxes())
        b->setChecked(b->text() != QStringLiteral("B"));
    std::vector<QVariant> values;
    EXPECT_EQ(
        list.condition(QStringLiteral("_1"), values), QStringLiteral("_1 = '' OR _1 is NULL OR _1 = ? OR _1 = ?"));
    EXPECT_EQ(values.size(), 2u);
    // The checked texts survive a refill where they still occur.
    sqlite3(r.file, "DELETE FROM items WHERE _1 = 'a'");
    list.loadValues(r.db(), QStringLiteral("items"), QStringLiteral("_1"), {});
    const auto sel = std::any_cast<Tqn::FilterCheckListWidget::Selection>(list.selection());
    EXPECT_EQ(sel, (QSet<QString> { Tqn::FilterCheckListWidget::emptyLabel(), QStringLiteral("b") }));
    // The selection travels as std::any, so its exact type is part of the contract: an int is
    // refused by an exception.
    EXPECT_THROW(list.setSelection(std::any(3)), std::bad_any_cast);

    Tqn::FilterCheckListWidget single;
    sqlite3(r.file, "DELETE FROM items WHERE _1 IS NOT NULL AND _1 <> ''");
    // Empty texts and NULL together are one entry, so there is nothing to choose and the result is
    // false, though the box is still made.
    EXPECT_FALSE(single.loadValues(r.db(), QStringLiteral("items"), QStringLiteral("_1"), {}));
    EXPECT_EQ(single.checkBoxes().size(), 1u);

    Tqn::FilterCheckListWidget wide;
    wide.addItem(QString(200, u'w'));
    wide.addItem(QStringLiteral("s"));
    EXPECT_EQ(wide.checkBoxes()[0]->minimumWidth(), 150);
    EXPECT_EQ(wide.checkBoxes()[1]->minimumWidth(), 0);
}

TEST(FilterStringWidget, EmptyLabelTextIsAnOrdinaryValue)
{
    Records r({ textRows({ QVariant(Tqn::FilterCheckListWidget::emptyLabel()) }),
        textRows({ QVariant(QStringLiteral("z")) }), textRows({ QVariant(QMetaType(QMetaType::QString)) }) });
    Tqn::FilterStringWidget w;
    EXPECT_TRUE(w.loadValues(r.db(), QStringLiteral("items"), QStringLiteral("_1"), {}));
    // This widget marks the empty entry with an empty string, so the label text here means the
    // real record. The condition holds both: two fixed tests for empty and one placeholder bound
    // to the label.
    w.setSelection(Tqn::FilterStringWidget::Selection { Tqn::FilterCheckListWidget::emptyLabel(), QString() });
    std::vector<QVariant> values;
    EXPECT_EQ(w.condition(QStringLiteral("_1"), values), QStringLiteral("_1 = '' OR _1 is NULL OR _1 = ?"));
    EXPECT_EQ(values, (std::vector<QVariant> { QVariant(Tqn::FilterCheckListWidget::emptyLabel()) }));
    QSignalSpy changed(&w, &Tqn::FilterItemContentsWidget::selectionChanged);
    EXPECT_TRUE(w.model()->setData(w.model()->index(2), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(changed.count(), 1);
    w.clearSelection();
    EXPECT_FALSE(w.hasSelection());
}

TEST(FilterBoolWidget, ConditionsAndSingleValue)
{
    // Both records hold true, so there is one value and loadValues returns false; a selection can
    // be set regardless.
    Records r({ { QVariant(), QVariant(true) }, { QVariant(), QVariant(true) } });
    Tqn::FilterBoolWidget w;
    EXPECT_FALSE(w.loadValues(r.db(), QStringLiteral("items"), QStringLiteral("_2"), {}));
    std::vector<QVariant> values;
    w.setSelection(Tqn::FilterBoolWidget::Selection { true, true });
    EXPECT_EQ(w.condition(QStringLiteral("_2"), values), QStringLiteral("_2 BETWEEN 0 AND 1"));
    // The pair is true first, then false: ticking the second alone gives _2 = 0. The numbers stand
    // in the text, so values stays empty.
    w.setSelection(Tqn::FilterBoolWidget::Selection { false, true });
    EXPECT_EQ(w.condition(QStringLiteral("_2"), values), QStringLiteral("_2 = 0"));
    EXPECT_TRUE(values.empty());
    r.table.insertRecord({ { QStringLiteral("id"), QVariant(QByteArray("x")) } });
    EXPECT_TRUE(w.loadValues(r.db(), QStringLiteral("items"), QStringLiteral("_2"), {}));
}

TEST(FilterFromUntil, DateBoundsIncludeTheLastPartialDay)
{
    Records r({ { QVariant(), QVariant(), QVariant(), QVariant(ms(utc(2020, 3, 1))) },
        { QVariant(), QVariant(), QVariant(), QVariant(ms(utc(2020, 3, 5, 14))) } });
    Tqn::FilterMinMaxDateWidget w;
    EXPECT_TRUE(w.loadValues(r.db(), QStringLiteral("items"), QStringLiteral("_5"), {}));
    EXPECT_EQ(w.minimum(), QDate(2020, 3, 1));
    // The last record lies at 14:00 on 5 March. The upper bound is midnight of the chosen day, so
    // the maximum moves to 6 March to keep that record in range.
    EXPECT_EQ(w.maximum(), QDate(2020, 3, 6));
    EXPECT_FALSE(w.hasSelection());
    // Moves the later record to midnight exactly; its day then needs no rounding up, and the
    // maximum falls back to 5 March.
    sqlite3(r.file,
        "UPDATE items SET _5 = " + std::to_string(ms(utc(2020, 3, 5))) + " WHERE _5 > "
            + std::to_string(ms(utc(2020, 3, 2))));
    // The user narrows the start; a reload keeps it and moves the untouched end.
    w.fromEditor()->setDate(QDate(2020, 3, 2));
    EXPECT_TRUE(w.loadValues(r.db(), QStringLiteral("items"), QStringLiteral("_5"), {}));
    EXPECT_EQ(w.maximum(), QDate(2020, 3, 5));
    EXPECT_EQ(w.fromEditor()->date(), QDate(2020, 3, 2));
    std::vector<QVariant> values;
    EXPECT_EQ(w.condition(QStringLiteral("_5"), values), QStringLiteral("_5 BETWEEN ? AND ?"));
    EXPECT_EQ(values,
        (std::vector<QVariant> { QVariant(qlonglong(ms(utc(2020, 3, 2)))), QVariant(qlonglong(ms(utc(2020, 3, 5)))) }));
}

TEST(FilterFromUntil, TimesRoundOutwardsToWholeSeconds)
{
    Records r({ { QVariant() }, { QVariant() } });
    Tqn::FilterMinMaxTimeWidget w;
    // 08:00:00.400 and 17:30:00.200 in stored form.
    sqlite3(r.file, "UPDATE items SET _6 = 28800400 WHERE CAST(id AS TEXT) = '0'");
    sqlite3(r.file, "UPDATE items SET _6 = 63000200 WHERE CAST(id AS TEXT) = '1'");
    EXPECT_TRUE(w.loadValues(r.db(), QStringLiteral("items"), QStringLiteral("_6"), {}));
    // The start is rounded down and the end up, so both records stay inside the range:
    // 08:00:00.400 becomes 08:00:00 and 17:30:00.200 becomes 17:30:01.
    EXPECT_EQ(w.minimum(), QTime(8, 0, 0));
    EXPECT_EQ(w.maximum(), QTime(17, 30, 1));
    // Stored values at the ends of the integer range neither overflow nor crash.
    sqlite3(r.file, "UPDATE items SET _6 = 9223372036854775807 WHERE CAST(id AS TEXT) = '1'");
    // The value is 2^63 - 1, where rounding up to the next second leaves no room in 64 bits. The
    // result is not checked; the call only has to come back.
    w.loadValues(r.db(), QStringLiteral("items"), QStringLiteral("_6"), {});
    Tqn::FilterMinMaxDateTimeWidget dt;
    sqlite3(r.file, "UPDATE items SET _5 = 9223372036854775807");
    EXPECT_FALSE(dt.loadValues(r.db(), QStringLiteral("items"), QStringLiteral("_5"), {}));
}

TEST(FilterSlider, HandlesKeepChosenValuesAcrossReloads)
{
    Records r({ { QVariant(), QVariant(), QVariant(0.0) }, { QVariant(), QVariant(), QVariant(1000.0) } });
    Tqn::FilterMinMaxSliderWidget w(11);
    EXPECT_TRUE(w.loadValues(r.db(), QStringLiteral("items"), QStringLiteral("_3"), {}));
    EXPECT_FALSE(w.hasSelection());
    // Handle positions run from 0 to 1000 across the loaded range. With a range of 0 to 1000 mm,
    // position 250 is the value 250.
    w.slider()->setLowerValue(250);
    EXPECT_TRUE(w.hasSelection());
    EXPECT_DOUBLE_EQ(std::any_cast<Tqn::FilterMinMaxSliderWidget::Selection>(w.selection()).first, 250.0);
    sqlite3(r.file, "UPDATE items SET _3 = 2000.0 WHERE _3 = 1000.0");
    EXPECT_TRUE(w.loadValues(r.db(), QStringLiteral("items"), QStringLiteral("_3"), {}));
    // The chosen value is kept, not the position: 250 / 2000 * 1000 = 125. The untouched upper
    // handle stays at the end and so takes on the new maximum.
    EXPECT_EQ(w.slider()->lowerValue(), 125);
    EXPECT_EQ(w.slider()->upperValue(), 1000);
    // One decimal of millimetres: bounds widened by half a step, the top open.
    std::vector<QVariant> values;
    EXPECT_EQ(w.condition(QStringLiteral("_3"), values), QStringLiteral("_3 BETWEEN ? AND ?"));
    // Half a step of 0.1 is 0.05, so a record shown as 250.0 is found even when stored as 249.96.
    // As BETWEEN includes its end, the upper bound lies just under 2000.05 to leave that value
    // out.
    EXPECT_DOUBLE_EQ(values[0].toDouble(), 250.0 - 0.05);
    EXPECT_LT(values[1].toDouble(), 2000.05);
    EXPECT_GT(values[1].toDouble(), 2000.0499999);
    EXPECT_EQ(w.lowerText(), QStringLiteral("250.0 mm"));
}

TEST(FilterSlider, NoWidthKeepsHandlesAtTheEnds)
{
    Records r({ { QVariant(), QVariant(), QVariant(5.0) }, { QVariant(), QVariant(), QVariant(5.0) } });
    Tqn::FilterMinMaxSliderWidget w(11);
    // Moved before loading, to see that the load puts it back: 5.0 to 5.0 has no width that could
    // place a value between the ends.
    w.slider()->setLowerValue(300);
    EXPECT_FALSE(w.loadValues(r.db(), QStringLiteral("items"), QStringLiteral("_3"), {}));
    EXPECT_EQ(w.slider()->lowerValue(), 0);
    EXPECT_EQ(w.slider()->upperValue(), 1000);
    w.setSelection(Tqn::FilterMinMaxSliderWidget::Selection { 5.0, 5.0 });
    EXPECT_FALSE(w.hasSelection());
    // Infinite stored values give no width either.
    sqlite3(r.file, "UPDATE items SET _3 = 9e999 WHERE rowid = 1");
    w.loadValues(r.db(), QStringLiteral("items"), QStringLiteral("_3"), {});
    EXPECT_FALSE(w.hasSelection());
}

TEST(FilterSlider, DraggingReportsOnceAfterTheLastMove)
{
    Tqn::FilterMinMaxSliderWidget w(2);
    w.resize(300, 80);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QSignalSpy changed(&w, &Tqn::FilterItemContentsWidget::selectionChanged);
    RangeSlider* s = w.slider();
    const int y = s->height() / 2;
    QTest::mousePress(s, Qt::LeftButton, {}, QPoint(s->lowerHandleCenter(), y));
    // Six moves; each aims 10 pixels right of where the handle is now, so the handle is led along
    // while the button stays down. dx only counts.
    for (int dx = 10; dx <= 60; dx += 10)
        QTest::mouseMove(s, QPoint(s->lowerHandleCenter() + 10, y));
    QTest::mouseRelease(s, Qt::LeftButton, {}, QPoint(s->lowerHandleCenter(), y));
    EXPECT_GT(s->lowerValue(), 0);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(changed.wait(2000));
    // A second report could only come from a restarted report delay: none comes in two of them.
    EXPECT_FALSE(changed.wait(2 * Tqn::FilterMinMaxSliderWidget::kReportDelayMs));
    EXPECT_EQ(changed.count(), 1);
    // The lower handle cannot pass the upper one.
    s->setUpperValue(400);
    s->setLowerValue(900);
    EXPECT_EQ(s->lowerValue(), 400);
    EXPECT_LE(s->lowerHandleCenter(), s->upperHandleCenter());
}

TEST(FilterGroupBox, ItemsBuildVisibilityAndClearButton)
{
    Records r({ { QVariant(QStringLiteral("a")), QVariant(true), QVariant(1.0), QVariant(), QVariant(), QVariant(3) },
        { QVariant(QStringLiteral("b")), QVariant(false), QVariant(1.0), QVariant(), QVariant(), QVariant(4) } });
    Tqn::FilterGroupBox box;
    box.resize(300, 400);
    // Type 14 has no filter widget: the result is null and no item is added, as the count of three
    // below shows.
    EXPECT_EQ(box.addFilterItemForType(QStringLiteral("_9"), QStringLiteral("Colour"), 14), nullptr);
    auto* names = qobject_cast<Tqn::FilterStringWidget*>(
        box.addFilterItemForType(QStringLiteral("_1"), QStringLiteral("Name"), 3));
    ASSERT_NE(names, nullptr);
    box.addFilterItemForType(QStringLiteral("_3"), QStringLiteral("Length"), 11);
    box.addFilterItemForType(QStringLiteral("_7"), QStringLiteral("Count"), 1);
    ASSERT_EQ(box.items().size(), 3u);
    // Shown before loading, since isVisible is false for children of a hidden window and could not
    // tell the two items apart.
    box.show();
    box.loadValues(r.db(), QStringLiteral("items"));
    // Every length is 1.0: nothing to choose, the item hides but still counts.
    EXPECT_FALSE(box.items()[1].itemWidget->isVisible());
    EXPECT_TRUE(box.items()[0].itemWidget->isVisible());
    QSignalSpy changed(&box, &Tqn::FilterGroupBox::filterChanged);
    names->setSelection(Tqn::FilterStringWidget::Selection { QStringLiteral("a") });
    EXPECT_GE(changed.count(), 1);
    Tqn::FilterItemWidget* item = box.items()[0].itemWidget;
    EXPECT_TRUE(item->clearButton()->isVisibleTo(item));
    EXPECT_TRUE(item->headerFrame()->styleSheet().contains(QStringLiteral("rgba(255,155,88,255)")));
    const Tqn::FilterClause c = Tqn::buildFilterWhereClause(box, QString());
    EXPECT_EQ(c.text, QStringLiteral("(_1 = ?)"));
    QTest::mouseClick(item->clearButton(), Qt::LeftButton);
    EXPECT_FALSE(names->hasSelection());
    EXPECT_FALSE(item->clearButton()->isVisibleTo(item));
    EXPECT_TRUE(item->headerFrame()->styleSheet().contains(QStringLiteral("rgba(105,169,211,255)")));
    // The title opens and closes the item.
    QSignalSpy height(item, &Tqn::FilterItemWidget::heightChanged);
    QTest::mouseClick(item->titleButton(), Qt::LeftButton);
    EXPECT_TRUE(item->isExpanded());
    // The item is already open, so this changes nothing and heightChanged stays at one report.
    item->setExpanded(true);
    EXPECT_EQ(height.count(), 1);
    EXPECT_GE(box.scrollArea()->minimumWidth(), box.innerWidget()->minimumSizeHint().width());
}

TEST(FilterGroupBox, SelectionsSurviveARebuiltPanel)
{
    Records r(
        { { QVariant(QStringLiteral("a")), QVariant(true) }, { QVariant(QStringLiteral("b")), QVariant(false) } });
    Tqn::FilterGroupBox box;
    box.addFilterItemForType(QStringLiteral("_1"), QStringLiteral("Name"), 3);
    box.addFilterItemForType(QStringLiteral("_2"), QStringLiteral("Done"), 0);
    box.loadValues(r.db(), QStringLiteral("items"));
    box.items()[0].contents->setSelection(Tqn::FilterStringWidget::Selection { QStringLiteral("b") });
    box.items()[0].itemWidget->setExpanded(true);
    box.items()[1].contents->setSelection(Tqn::FilterBoolWidget::Selection { true, false });
    const std::any saved = box.saveSelection(QStringLiteral("find"));
    // The field list changed: field 2 went, field 7 came.
    box.removeAllItems();
    box.addFilterItemForType(QStringLiteral("_1"), QStringLiteral("Name"), 3);
    box.addFilterItemForType(QStringLiteral("_7"), QStringLiteral("Count"), 1);
    // Loading comes before restoring, so that the entry b exists when it is ticked.
    box.loadValues(r.db(), QStringLiteral("items"));
    EXPECT_EQ(box.restoreSelection(saved), QStringLiteral("find"));
    // Selections are matched by column name, not position: the second item is now _7, and the pair
    // saved for _2 must not reach its slider.
    EXPECT_EQ(std::any_cast<Tqn::FilterStringWidget::Selection>(box.items()[0].contents->selection()),
        Tqn::FilterStringWidget::Selection { QStringLiteral("b") });
    EXPECT_TRUE(box.items()[0].itemWidget->isExpanded());
    EXPECT_FALSE(box.items()[1].contents->hasSelection());
    EXPECT_FALSE(box.items()[1].itemWidget->isExpanded());
    EXPECT_EQ(Tqn::buildFilterWhereClause(box, QString()).text, QStringLiteral("(_1 = ?)"));
    EXPECT_THROW(box.restoreSelection(std::any(5)), std::bad_any_cast);
}

// Only the named item asks the file again; the others keep the range they had.
TEST(FilterGroupBox, LoadValuesOfReloadsOnlyTheNamedItem)
{
    Records r({ { QVariant(QStringLiteral("a")), QVariant(), QVariant(0.0), QVariant(), QVariant(), QVariant(1) },
        { QVariant(QStringLiteral("b")), QVariant(), QVariant(100.0), QVariant(), QVariant(), QVariant(9) } });
    Tqn::FilterGroupBox box;
    box.resize(300, 400);
    auto* length = qobject_cast<Tqn::FilterMinMaxSliderWidget*>(
        box.addFilterItemForType(QStringLiteral("_3"), QStringLiteral("Length"), 11));
    auto* count = qobject_cast<Tqn::FilterMinMaxSliderWidget*>(
        box.addFilterItemForType(QStringLiteral("_7"), QStringLiteral("Count"), 1));
    ASSERT_NE(length, nullptr);
    ASSERT_NE(count, nullptr);
    box.show();
    box.loadValues(r.db(), QStringLiteral("items"));
    ASSERT_DOUBLE_EQ(length->maximum(), 100.0);
    ASSERT_DOUBLE_EQ(count->maximum(), 9.0);

    // Both columns change in the file, so a needless read of _3 would show up as a maximum of 250.
    sqlite3(r.file, "UPDATE items SET _3 = 250.0, _7 = 20 WHERE _1 = 'b'");
    box.loadValuesOf(r.db(), QStringLiteral("items"), QStringLiteral("_7"));
    EXPECT_DOUBLE_EQ(count->maximum(), 20.0);
    EXPECT_DOUBLE_EQ(length->maximum(), 100.0) << "another item was read again";
    // A name without an item changes nothing.
    box.loadValuesOf(r.db(), QStringLiteral("items"), QStringLiteral("_99"));
    EXPECT_DOUBLE_EQ(length->maximum(), 100.0);
    // The reloaded item hides when nothing is left to choose, and shows again.
    sqlite3(r.file, "UPDATE items SET _7 = 5");
    // Both records now hold 5, one value with nothing to choose; the 6 written below gives the
    // range a width again.
    box.loadValuesOf(r.db(), QStringLiteral("items"), QStringLiteral("_7"));
    EXPECT_FALSE(box.items()[1].itemWidget->isVisible());
    EXPECT_TRUE(box.items()[0].itemWidget->isVisible());
    sqlite3(r.file, "UPDATE items SET _7 = 6 WHERE _1 = 'a'");
    box.loadValuesOf(r.db(), QStringLiteral("items"), QStringLiteral("_7"));
    EXPECT_TRUE(box.items()[1].itemWidget->isVisible());
}

// Ink in a band of rows and columns of an image.
bool hasInk(const QImage& image, const QRect& area)
{
    // Clipping allows areas that reach past the image; an area left empty has no rows to scan and
    // gives false.
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                return true;
        }
    }
    return false;
}

// The values above the slider follow their handles: the upper one in the first text row,
// the lower one in the second, each centred on its handle and kept inside the widget.
TEST(FilterSlider, ValueLabelsFollowTheirHandles)
{
    Records r({ { QVariant(), QVariant(), QVariant(0.0) }, { QVariant(), QVariant(), QVariant(1000.0) } });
    Tqn::FilterMinMaxSliderWidget w(11);
    w.resize(400, 90);
    ASSERT_TRUE(w.loadValues(r.db(), QStringLiteral("items"), QStringLiteral("_3"), {}));
    // Puts the lower handle in the middle and the upper one at the far right, where a centred
    // label would run over the edge.
    w.slider()->setSpan(500, 1000);
    EXPECT_EQ(w.lowerText(), QStringLiteral("500.0 mm"));
    EXPECT_EQ(w.upperText(), QStringLiteral("1000.0 mm"));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QImage image(w.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    w.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // One margin value serves for the top of the first row and the left edge of the slider, which
    // takes these margins to be equal.
    const int m = w.layout()->contentsMargins().bottom();
    const int h = QFontMetrics(w.font()).height();
    const QRect upperRow(0, m, w.width(), h);
    const QRect lowerRow(0, m + h, w.width(), h);
    // The handle centre is counted from the slider's own left edge; m brings it into the widget's
    // coordinates.
    const int lowerCenter = w.slider()->lowerHandleCenter() + m;
    // Upper label at the right end, nothing of it at the left.
    EXPECT_TRUE(hasInk(image, upperRow.adjusted(w.width() / 2, 0, 0, 0)));
    EXPECT_FALSE(hasInk(image, upperRow.adjusted(0, 0, -w.width() / 2, 0)));
    // Lower label around the middle handle, nothing at the far left or right.
    EXPECT_TRUE(hasInk(image, QRect(lowerCenter - 20, lowerRow.top(), 40, h)));
    EXPECT_FALSE(hasInk(image, QRect(0, lowerRow.top(), lowerCenter - 80, h)));
    EXPECT_FALSE(hasInk(image, QRect(lowerCenter + 80, lowerRow.top(), w.width(), h)));
}

} // namespace filter_test
} // namespace
