#include "widgets/db/SqlStatements.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QMetaType>

namespace Tqn {

namespace {

// Fixed so that both programs read what either wrote, whatever Qt they are built with.
constexpr QDataStream::Version kClauseStreamVersion = QDataStream::Qt_6_0;

// The value types a clause binds; a stream naming any other type (a pixmap, a user type) is
// refused before Qt would construct it.
bool isClauseValueType(quint32 typeId)
{
    switch (typeId) {
    case QMetaType::UnknownType:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        return true;
    default:
        return false;
    }
}

// A date or time that is not valid binds nothing meaningful, and its stream form does not
// survive a write and read.
bool isUsableValue(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().isValid();
    case QMetaType::QTime:
        return v.toTime().isValid();
    case QMetaType::QDateTime:
        return v.toDateTime().isValid();
    default:
        return true;
    }
}

// The stream form of one value. A value read from bytes other than its own stream form (an
// out-of-range time, a stray time spec) is not one that our writer produced.
QByteArray valueBytes(const QVariant& v)
{
    QByteArray b;
    QDataStream out(&b, QIODevice::WriteOnly);
    out.setVersion(kClauseStreamVersion);
    out << v;
    return b;
}

} // namespace

QByteArray FilterClause::toBytes() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(kClauseStreamVersion);
    out << text << static_cast<quint32>(values.size());
    for (const QVariant& v : values)
        out << v;
    return bytes;
}

std::optional<FilterClause> FilterClause::fromByteArray(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return std::nullopt;
    QDataStream in(&buffer);
    in.setVersion(kClauseStreamVersion);
    FilterClause clause;
    quint32 count = 0;
    in >> clause.text >> count;
    if (in.status() != QDataStream::Ok)
        return std::nullopt;
    // Every value takes at least its type id and null flag (5 bytes).
    if (count > static_cast<quint64>(buffer.bytesAvailable()) / 5)
        return std::nullopt;
    clause.values.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        const qint64 start = buffer.pos();
        quint32 typeId = 0;
        in >> typeId;
        if (in.status() != QDataStream::Ok || !isClauseValueType(typeId))
            return std::nullopt;
        buffer.seek(start);
        QVariant v;
        in >> v;
        if (in.status() != QDataStream::Ok || !isUsableValue(v)
            || valueBytes(v) != bytes.mid(start, buffer.pos() - start))
            return std::nullopt;
        clause.values.push_back(std::move(v));
    }
    if (!in.atEnd())
        return std::nullopt;
    return clause;
}

std::optional<QVariant> firstValue(QSqlQuery& query)
{
    std::optional<QVariant> v;
    if (query.next())
        v = query.value(0);
    query.finish();
    return v;
}

QSqlQuery prepareQuery(SqlConnection& connection, Prepare how, const QString& text)
{
    return connection.prepare(text, how);
}

QSqlQuery execQuery(SqlConnection& connection, Prepare how, const QString& text)
{
    QSqlQuery q = prepareQuery(connection, how, text);
    q.exec();
    return q;
}

} // namespace Tqn
