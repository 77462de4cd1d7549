/*
 * Turns the slab list's filter panel and search text into an SQL condition with bound values,
 * totals the slabs that meet it, and writes totals and table out as tab-separated text. The clause
 * from composeSlabFilter is what buildSlabSummary adds to its queries; the rows that come back go
 * with the table model into slabListExport, whose bytes writeSlabListExport stores. Placeholders
 * are positional, so a clause's text and its values have to grow in the same order.
 */
#include "workshop/slabs/SlabListFilter.h"

#include "base/files/AtomicFile.h"
#include "base/text/TypedText.h"
#include "base/text/ValueFormatter.h"
#include "widgets/db/PropertyValues.h"
#include "widgets/filters/Filter.h"
#include "workshop/core/files/DatabaseNames.h"
#include "workshop/slabs/db/SlabDatabase.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QCoreApplication>
#include <QtSql/QSqlQuery>

#include <algorithm>

namespace SlabInventoryModule {

namespace {

namespace PT = Tqn::PropertyType;
namespace Field = Tqn::SlabField;

// Looks in the cached field list. The summary asks this before it names a field's column in a
// query.
bool hasField(SlabDatabase& database, int32_t id)
{
    const std::vector<SlabField>& fields = database.cache().fields();
    return std::any_of(fields.begin(), fields.end(), [id](const SlabField& f) { return f.fieldId == id; });
}

Tqn::Value queryTotal(SlabDatabase& database, const QString& sql, const Tqn::FilterClause& filter, int type)
{
    QSqlQuery query = Tqn::execBoundQuery(database.cache().connection(), sql, filter.values);
    const std::optional<QVariant> first = Tqn::firstValue(query);
    // SUM over no rows yields NULL, so a status without matching slabs gives an empty value here.
    if (!first || first->isNull())
        return {};
    return Tqn::variantToPropertyValue(Tqn::sqlValueToVariant(type, *first), type);
}

// Runs one query per status and adds the results up as the fourth value. In sum, %1 stands for the
// status column, which works as a multiplier: "%1" alone adds up the column itself, "%1 * x"
// weights x by it. Neither sum nor where may contain a placeholder, since only the filter's values
// are bound.
SlabSummaryRow querySlabSummaryRow(SlabDatabase& database, const char* caption, int type, const QString& sum,
    const QString& where, const Tqn::FilterClause& filter)
{
    SlabSummaryRow row;
    row.caption = QCoreApplication::translate("SlabInventoryModule::SlabListWidget", caption);
    const std::string unit = Tqn::ValueFormatter::current().unitText(type);
    if (!unit.empty())
        row.caption += QStringLiteral(" (") + QString::fromStdString(unit) + u')';
    row.type = type;
    const QString table = QString::fromLatin1(Workshop::Db::kSlabsTable);
    // The parentheses keep an OR inside the filter from undoing the row's own condition.
    const QString restriction = filter.text.isEmpty() ? QString() : QStringLiteral(" AND (") + filter.text + u')';
    // The order fixes the first three entries of row.values; the total follows at index 3.
    static const char* const statuses[3] = { "available", "reserved", "sold" };
    int64_t integerTotal = 0;
    double decimalTotal = 0;
    for (int s = 0; s < 3; ++s) {
        const QString sql = QStringLiteral("SELECT SUM(") + QString(sum).arg(QString::fromLatin1(statuses[s]))
            + QStringLiteral(") FROM ") + table + QStringLiteral(" WHERE ") + where + restriction;
        row.values[s] = queryTotal(database, sql, filter, type);
        integerTotal += row.values[s].toInteger();
        decimalTotal += row.values[s].toDecimal();
    }
    // Both totals were summed in the loop; the row's type decides which one counts, so whole
    // numbers stay integers.
    row.values[3] = type == PT::Integer ? Tqn::Value::fromInteger(integerTotal) : Tqn::Value::fromDecimal(decimalTotal);
    return row;
}

// Spreadsheets take a cell beginning with one of these characters for a formula.
bool startsLikeAFormula(const QString& text)
{
    if (text.isEmpty())
        return false;
    const QChar c = text.front();
    return c == u'=' || c == u'+' || c == u'-' || c == u'@';
}

void appendLine(QString& out, const QString& line)
{
    out += line;
    out += QStringLiteral("\r\n");
}

} // namespace

Workshop::ExplorerPath fileSearchPath(const QString& searchText)
{
    // The word the list writes before the path (SlabListWidget::showSlabsOfFile), in the list's
    // context, so that a search the list made is read back in every language.
    const QString word = QCoreApplication::translate("SlabInventoryModule::SlabListWidget", "File:");
    // The text is compared untrimmed and case-sensitively. An empty path tells composeSlabFilter
    // to treat the text as an ordinary phrase.
    if (!searchText.startsWith(word))
        return {};
    return Workshop::checkExplorerPath(Workshop::ExplorerPathKind::File, searchText.mid(word.size()).trimmed());
}

Tqn::FilterClause slabKeysCondition(const std::vector<QByteArray>& keys)
{
    Tqn::FilterClause clause;
    if (keys.empty()) {
        // A constant false condition: no keys must select no slabs, whereas an empty text would
        // mean no restriction.
        clause.text = QStringLiteral("0");
        return clause;
    }
    QStringList lists;
    // Splits the keys into several IN lists of limited length. With a limit of 500, for example,
    // 1200 keys would give lists of 500, 500 and 200.
    for (size_t first = 0; first < keys.size(); first += kKeysPerInList) {
        const size_t count = std::min<size_t>(kKeysPerInList, keys.size() - first);
        QString list = QStringLiteral("id IN (");
        for (size_t i = 0; i < count; ++i) {
            list += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
            clause.values.emplace_back(keys[first + i]);
        }
        lists << list + u')';
    }
    // The outer parentheses hold the OR-joined lists together when the condition is later joined
    // to another with AND.
    clause.text = u'(' + lists.join(QStringLiteral(" OR ")) + u')';
    return clause;
}

Tqn::FilterClause composeSlabFilter(const Tqn::Filter& panel, const QString& searchText, const SlabsOfFile& slabsOfFile)
{
    QString phrase = searchText.trimmed();
    const Workshop::ExplorerPath path = fileSearchPath(searchText);
    std::optional<Tqn::FilterClause> fileCondition;
    if (!path.isEmpty()) {
        // A file search that cannot be resolved, or finds no slabs, shows an empty list instead of
        // dropping the restriction.
        if (!slabsOfFile)
            return { QStringLiteral("0"), {} };
        const std::vector<QByteArray> keys = slabsOfFile(path);
        if (keys.empty())
            return { QStringLiteral("0"), {} };
        fileCondition = slabKeysCondition(keys);
        // The path has become a key condition; left in the phrase, it would also be searched for
        // as text.
        phrase.clear();
    }
    Tqn::FilterClause clause = Tqn::buildFilterWhereClause(panel, phrase);
    if (fileCondition) {
        clause.text
            = clause.text.isEmpty() ? fileCondition->text : clause.text + QStringLiteral(" AND ") + fileCondition->text;
        // The file's values go last because its placeholders stand behind the panel's in the text.
        clause.values.insert(clause.values.end(), fileCondition->values.begin(), fileCondition->values.end());
    }
    return clause;
}

// The row of slab counts is always there; the others depend on which fields the database has.
std::vector<SlabSummaryRow> buildSlabSummary(SlabDatabase& database, const Tqn::FilterClause& filter)
{
    const QString area = Tqn::PropertyTable::columnNameOfId(Field::kArea);
    const QString areaPrice = Tqn::PropertyTable::columnNameOfId(Field::kAreaPrice);
    const QString slabPrice = Tqn::PropertyTable::columnNameOfId(Field::kSlabPrice);
    std::vector<SlabSummaryRow> rows;
    rows.push_back(querySlabSummaryRow(database, QT_TRANSLATE_NOOP("SlabInventoryModule::SlabListWidget", "Slabs"),
        PT::Integer, QStringLiteral("%1"), QStringLiteral("1"), filter));
    if (hasField(database, Field::kArea)) {
        rows.push_back(querySlabSummaryRow(database, QT_TRANSLATE_NOOP("SlabInventoryModule::SlabListWidget", "Area"),
            PT::LargeArea, QStringLiteral("%1 * ") + area,
            // A slab without an area holds the empty-value mark, which no total may take in.
            area + QStringLiteral(" > 0"), filter));
        // Nested under the area check because the product reads the area column as well.
        if (hasField(database, Field::kAreaPrice))
            rows.push_back(
                querySlabSummaryRow(database, QT_TRANSLATE_NOOP("SlabInventoryModule::SlabListWidget", "Area price"),
                    PT::Price, QStringLiteral("%1 * ") + area + QStringLiteral(" * ") + areaPrice,
                    areaPrice + QStringLiteral(" > 0"), filter));
    }
    if (hasField(database, Field::kSlabPrice))
        rows.push_back(
            querySlabSummaryRow(database, QT_TRANSLATE_NOOP("SlabInventoryModule::SlabListWidget", "Unit price"),
                PT::Price, QStringLiteral("%1 * ") + slabPrice, slabPrice + QStringLiteral(" > 0"), filter));
    return rows;
}

// Groups the integer digits in threes, with a comma, or a point where the decimal sign is a comma.
QString languageNumber(double value, int decimals)
{
    const char sign = Tqn::typedDecimalSign();
    std::string text = Tqn::formatTypedNumber(value, decimals, sign);
    const size_t begin = !text.empty() && text.front() == '-' ? 1 : 0;
    // Without a decimal sign find returns npos, and min makes the end of the text the limit.
    const size_t end = std::min(text.find(sign), text.size());
    const char group = sign == ',' ? '.' : ',';
    // Working from right to left keeps the remaining positions valid: -1234567.5 becomes
    // -1234,567.5, then -1,234,567.5. Three digits or fewer get no separator.
    for (size_t at = end; at > begin + 3; at -= 3)
        text.insert(at - 3, 1, group);
    // A total that rounds to nothing has no sign.
    if (text.find_first_not_of("-0.,") == std::string::npos && begin == 1)
        text.erase(0, 1);
    return QString::fromStdString(text);
}

QString formatSummaryValue(int type, const Tqn::Value& value)
{
    switch (type) {
    case PT::Price:
        return languageNumber(value.toDecimal(), 0);
    case PT::LargeArea: {
        // Millimetres per foot or per metre; dividing twice converts an area. 5,400,000 square
        // millimetres show as 5.4 in metric units and 58.1 in imperial ones.
        const double unit = Tqn::ValueFormatter::current().isImperial() ? 12 * 25.4 : 1000.0;
        return languageNumber(value.toDecimal() / unit / unit, 1);
    }
    default:
        return Tqn::formatValueText(type, value, false, Tqn::ValueFormatter::current());
    }
}

QString exportCellText(const QString& text, bool isText)
{
    QString cell = text;
    // Tabs and line breaks separate cells and lines in the export, so inside a cell they become
    // spaces.
    for (QChar& c : cell) {
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = u' ';
    }
    // Only text gets the apostrophe; a negative number keeps its minus sign and stays a number.
    if (isText && startsLikeAFormula(cell))
        cell.prepend(u'\'');
    return cell;
}

QByteArray slabListExport(const std::vector<SlabSummaryRow>& summary, const QAbstractItemModel& table)
{
    const Tqn::ValueFormatter formatter = Tqn::ValueFormatter::current();
    QString out;
    // The leading tab leaves the corner cell empty, above the captions of the summary rows.
    appendLine(out,
        u'\t' + Tqn::slabStatusText(0) + u'\t' + Tqn::slabStatusText(1) + u'\t' + Tqn::slabStatusText(2) + u'\t'
            + QCoreApplication::translate("SlabInventoryModule::SlabListWidget", "Total"));
    for (const SlabSummaryRow& row : summary) {
        QString line = exportCellText(row.caption, true);
        for (const Tqn::Value& value : row.values)
            line += u'\t' + Tqn::formatValueText(row.type, value, false, formatter);
        appendLine(out, line);
    }
    appendLine(out, QString());
    const auto* properties = qobject_cast<const Tqn::PropertyTableModel*>(&table);
    // A column of unknown type counts as text, be it from another kind of model or beyond the
    // property columns, so its cells get the formula check.
    const auto isTextColumn = [&](int column) {
        if (!properties || column >= static_cast<int>(properties->columns().size()))
            return true;
        const int type = properties->columns()[static_cast<size_t>(column)].info.type;
        return type == PT::Text || type == PT::MultilineText;
    };
    QString header;
    // Header and data cells alike end with a tab, which keeps the columns aligned.
    for (int column = 0; column < table.columnCount(); ++column)
        header += exportCellText(table.headerData(column, Qt::Horizontal).toString(), true) + u'\t';
    appendLine(out, header);
    for (int row = 0; row < table.rowCount(); ++row) {
        QString line;
        for (int column = 0; column < table.columnCount(); ++column)
            line += exportCellText(table.index(row, column).data().toString(), isTextColumn(column)) + u'\t';
        appendLine(out, line);
    }
    return out.toUtf8();
}

// Returns an empty string on success, otherwise the translated message for the user.
QString writeSlabListExport(const QString& path, const QByteArray& bytes)
{
    Tqn::AtomicFile file(path);
    if (!file.open())
        return QCoreApplication::translate("SlabInventoryModule::SlabListWidget",
            "Cannot open the file.\nMake sure the file is currently not used and that you have read and write "
            "access to it.");
    // A failed write skips the commit, and a failed commit is reported just like a failed write.
    if (!file.write(bytes.constData(), static_cast<size_t>(bytes.size())) || !file.commit())
        return QCoreApplication::translate("SlabInventoryModule::SlabListWidget", "Cannot write the file.");
    return {};
}

} // namespace SlabInventoryModule
