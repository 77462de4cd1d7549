#pragma once
// Statement helpers over a connection's cache, and the filter clause: an SQL condition with
// the values bound to its placeholders.

#include "widgets/db/SqlConnection.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtSql/QSqlQuery>

#include <optional>
#include <type_traits>
#include <vector>

namespace Tqn {

// A condition without the word WHERE (empty = none) and its values in placeholder order.
// Only our own fragments and field column names ever enter the text; values are bound.
struct FilterClause {
    QString text;
    std::vector<QVariant> values;

    bool isEmpty() const { return text.isEmpty(); }
    bool operator==(const FilterClause& other) const = default;

    // A data stream of fixed version: the text, the value count (unsigned 32-bit), the values.
    QByteArray toBytes() const;
    // Reads what toBytes wrote. The bytes are outside input (the field application hands
    // them over): anything else, a count beyond the bytes or a value of a type that a
    // clause never binds gives none.
    static std::optional<FilterClause> fromByteArray(const QByteArray& bytes);
};
using SqlFilter = FilterClause;

// The first row's first value, or none. The statement is reset either way: a cached
// statement left on a row would hold a read lock on the file, and other users of a shared
// database could not write.
std::optional<QVariant> firstValue(QSqlQuery& query);

QSqlQuery prepareQuery(SqlConnection& connection, Prepare how, const QString& text);
inline QSqlQuery prepareStatement(SqlConnection& connection, const QString& text)
{
    return prepareQuery(connection, Prepare::Cached, text);
}
// Prepared and executed; the query comes back whatever exec reported.
QSqlQuery execQuery(SqlConnection& connection, Prepare how, const QString& text);
inline QSqlQuery prepareAndExec(SqlConnection& connection, const QString& text)
{
    return execQuery(connection, Prepare::Cached, text);
}

namespace detail {
inline void bindArguments(QSqlQuery&, int) { }

template <typename T> void bindOne(QSqlQuery& q, int& position, const T& value)
{
    if constexpr (std::is_same_v<T, std::vector<QVariant>>) {
        for (const QVariant& v : value)
            q.bindValue(position++, v, QSql::In);
    }
    else if constexpr (std::is_same_v<T, QVariant>) {
        q.bindValue(position++, value, QSql::In);
    }
    else if constexpr (std::is_same_v<T, bool>) {
        q.bindValue(position++, QVariant(value ? 1 : 0), QSql::In);
    }
    else if constexpr (std::is_integral_v<T>) {
        q.bindValue(position++, QVariant(static_cast<int>(value)), QSql::In);
    }
    else {
        q.bindValue(position++, QVariant(QString(value)), QSql::In);
    }
}

template <typename First, typename... Rest>
void bindArguments(QSqlQuery& q, int position, const First& first, const Rest&... rest)
{
    bindOne(q, position, first);
    bindArguments(q, position, rest...);
}
} // namespace detail

// Prepared, then each argument bound in order from position 0: a vector of variants binds
// its elements one after another, integers and yes/no as int, texts as QString.
template <typename... Args>
QSqlQuery bindQuery(SqlConnection& connection, Prepare how, const QString& text, const Args&... args)
{
    QSqlQuery q = prepareQuery(connection, how, text);
    detail::bindArguments(q, 0, args...);
    return q;
}

template <typename... Args>
QSqlQuery execBoundQuery(SqlConnection& connection, const QString& text, const Args&... args)
{
    QSqlQuery q = bindQuery(connection, Prepare::Cached, text, args...);
    q.exec();
    return q;
}

template <typename... Args>
QSqlQuery execBoundQuery(SqlConnection& connection, Prepare how, const QString& text, const Args&... args)
{
    QSqlQuery q = bindQuery(connection, how, text, args...);
    q.exec();
    return q;
}

} // namespace Tqn
