/*
 * Reads a column's distinct texts or its smallest and largest value, under the conditions of a
 * FilterClause. Table and column names become part of the SQL text and are therefore checked
 * first, while values are bound to placeholders. A refused name gives an empty result without a
 * query.
 */
#include "widgets/filters/FilterItemContentsWidget.h"

#include <QtCore/QRegularExpression>

#include <algorithm>

namespace Tqn {

// Names cannot be bound like values, so they have to fit this pattern. A qualified name such as
// a.b does not match because of the dot.
bool isPlainSqlName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
    return plain.match(name).hasMatch();
}

QStringList selectDistinctValues(
    SqlConnection& db, const QString& table, const QString& column, const FilterClause& clause)
{
    if (!isPlainSqlName(table) || !isPlainSqlName(column))
        return {};
    QString sql = QStringLiteral("SELECT DISTINCT ") + column + QStringLiteral(" FROM ") + table;
    if (!clause.text.isEmpty())
        sql += QStringLiteral(" WHERE ") + clause.text;
    QSqlQuery q = execBoundQuery(db, sql, clause.values);
    QStringList texts;
    while (q.next())
        texts << (q.value(0).isNull() ? QString() : q.value(0).toString());
    std::sort(texts.begin(), texts.end(),
        [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    // NULL and '' are distinct to the database but both arrive here as empty text. Sorting puts
    // them first, so dropping one leaves a single empty entry.
    if (texts.size() >= 2 && texts[0].isEmpty() && texts[1].isEmpty())
        texts.removeFirst();
    return texts;
}

std::pair<QVariant, QVariant> selectMinMaxValues(SqlConnection& db, const QString& table, const QString& column,
    const FilterClause& clause, const QVariant& lowerLimit)
{
    if (!isPlainSqlName(table) || !isPlainSqlName(column))
        return {};
    QString sql = QStringLiteral("SELECT MIN(") + column + QStringLiteral("), MAX(") + column
        + QStringLiteral(") FROM ") + table + QStringLiteral(" WHERE ") + column + QStringLiteral(" > ?");
    // The parentheses keep an OR inside the clause from escaping the lower limit: a > ? AND (b = ?
    // OR b = ?).
    if (!clause.text.isEmpty())
        sql += QStringLiteral(" AND (") + clause.text + u')';
    // The limit's placeholder comes first in the text, so it is bound ahead of the clause's
    // values.
    QSqlQuery q = execBoundQuery(db, sql, lowerLimit, clause.values);
    std::pair<QVariant, QVariant> result;
    if (q.next())
        result = { q.value(0), q.value(1) };
    q.finish();
    return result;
}

} // namespace Tqn
