#include "widgets/models/PropertyTableModel.h"

#include "base/text/TypedText.h"
#include "base/text/ValueFormatter.h"
#include "widgets/db/PropertyValues.h"

#include <QtCore/QDateTime>
#include <QtCore/QTimeZone>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QStyle>
#include <QtWidgets/QWidget>

namespace Tqn {

namespace {

namespace PT = PropertyType;

const QColor kMandatoryEmpty(255, 192, 192, 255);

bool isLeftAligned(int type)
{
    return type == PT::Text || type == PT::Date || type == PT::Time || type == PT::DateTime
        || type == PT::MultilineText;
}

} // namespace

PropertyTableModel::Column::Column(const PropertyInfo& i)
    : displayName(QString::fromStdString(i.name))
    , columnName(u'_' + QString::number(i.fieldId))
    , info(i)
{
}

PropertyTableModel::PropertyTableModel(SqlConnection& connection, QString tableName, std::vector<Column> columns)
    : m_connection(&connection)
    , m_tableName(std::move(tableName))
    , m_columns(std::move(columns))
{
    selectIds();
}

PropertyTableModel::~PropertyTableModel() = default;

int PropertyTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_ids.size());
}

int PropertyTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant PropertyTableModel::recordId(int row) const
{
    if (row < 0 || row >= static_cast<int>(m_ids.size()))
        return {};
    return m_ids[static_cast<size_t>(row)];
}

QVariant PropertyTableModel::value(const QModelIndex& index) const
{
    if (!index.isValid() || index.column() >= static_cast<int>(m_columns.size()))
        return {};
    const Column& c = m_columns[static_cast<size_t>(index.column())];
    QSqlQuery q = execBoundQuery(*m_connection,
        QStringLiteral("SELECT ") + c.columnName + QStringLiteral(" FROM ") + m_tableName
            + QStringLiteral(" WHERE id = ?"),
        recordId(index.row()));
    const auto v = firstValue(q);
    return v ? sqlValueToVariant(c.info.type, *v) : QVariant();
}

bool PropertyTableModel::setValue(const QModelIndex& index, const QVariant& v)
{
    if (!index.isValid() || index.column() >= static_cast<int>(m_columns.size()))
        return false;
    const Column& c = m_columns[static_cast<size_t>(index.column())];
    QSqlQuery q = execBoundQuery(*m_connection,
        QStringLiteral("UPDATE ") + m_tableName + QStringLiteral(" SET ") + c.columnName
            + QStringLiteral(" = ? WHERE id = ?"),
        variantToSqlValue(v, c.info.type), recordId(index.row()));
    if (q.numRowsAffected() <= 0)
        return false;
    emit valueChanged(index);
    return true;
}

void PropertyTableModel::selectIds()
{
    m_ids.clear();
    QString sql = QStringLiteral("SELECT id FROM ") + m_tableName;
    if (!m_filter.text.isEmpty())
        sql += QStringLiteral(" WHERE ") + m_filter.text;
    sql += m_orderBy;
    QSqlQuery q = execBoundQuery(*m_connection, sql, m_filter.values);
    while (q.next())
        m_ids.push_back(q.value(0));
}

void PropertyTableModel::select()
{
    selectIds();
}

QVariant PropertyTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const Column& c = m_columns[static_cast<size_t>(index.column())];
    const int type = c.info.type;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        if (type == PT::YesNo || type == PT::Color)
            return {};
        const QVariant v = value(index);
        if (role == Qt::DisplayRole && type == PT::MultilineText) {
            const QString text = v.toString();
            const qsizetype nl = text.indexOf(u'\n');
            return nl < 0 ? text : text.left(nl) + QStringLiteral("...");
        }
        if (type == PT::Data || type == PT::Image)
            return QString();
        // A cell's editor reads numbers as the program's language writes them: it starts so.
        if (role == Qt::EditRole)
            return QString::fromStdString(
                formatTypedValue(type, variantToPropertyValue(v, type), ValueFormatter::current(), typedDecimalSign()));
        return formatValueText(type, variantToPropertyValue(v, type), false, ValueFormatter::current());
    }
    case Qt::DecorationRole: {
        if (type != PT::Color)
            return {};
        const QVariant v = value(index);
        return v.isValid() ? v : QVariant(QColor(Qt::black));
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(
            Qt::Alignment((isLeftAligned(type) ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter));
    case Qt::BackgroundRole: {
        if (!c.info.isMandatory || type == PT::Data || type == PT::Color || type == PT::Image)
            return {};
        const QVariant v = value(index);
        const bool empty = (type == PT::Text || type == PT::MultilineText) ? v.toString().isEmpty() : !v.isValid();
        return empty ? QVariant(kMandatoryEmpty) : QVariant();
    }
    case Qt::CheckStateRole: {
        if (type != PT::YesNo)
            return {};
        const QVariant v = value(index);
        if (!v.isValid())
            return Qt::PartiallyChecked;
        return v.toBool() ? Qt::Checked : Qt::Unchecked;
    }
    default:
        return {};
    }
}

bool PropertyTableModel::setData(const QModelIndex& index, const QVariant& v, int role)
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return false;
    const Column& c = m_columns[static_cast<size_t>(index.column())];
    const int type = c.info.type;
    if (role == Qt::CheckStateRole) {
        if (!c.info.isEditable)
            return false;
        return setValue(index, QVariant(v.toInt() == Qt::Checked));
    }
    if (role != Qt::EditRole)
        return false;
    switch (type) {
    case PT::YesNo:
    case PT::Data:
    case PT::Image:
        return false;
    case PT::Date: {
        const QDate d = v.toDate();
        return setValue(index, d.isValid() ? QVariant(d) : QVariant());
    }
    case PT::DateTime: {
        const QDateTime d = v.toDateTime();
        return setValue(index, d.isValid() ? QVariant(d) : QVariant());
    }
    case PT::Color:
        return setValue(index, QVariant(v.value<QColor>()));
    default: {
        if (!isValidPropertyType(type))
            return false;
        const QString text = v.toString().trimmed();
        if (text.isEmpty())
            return setValue(index, QVariant());
        const Value parsed = parseTypedValue(text.toStdString(), type, ValueFormatter::current(), typedDecimalSign());
        if (parsed.isEmpty())
            return false;
        QVariant out;
        propertyValueToVariant(out, type, parsed);
        return setValue(index, out);
    }
    }
}

QVariant PropertyTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    const Column& c = m_columns[static_cast<size_t>(section)];
    switch (role) {
    case Qt::DisplayRole:
        return c.displayName;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignBottom));
    case Qt::SizeHintRole: {
        if (!m_headerFont)
            return {};
        const QSize text = QFontMetrics(*m_headerFont).size(0, c.displayName);
        const int margin = 2 * QApplication::style()->pixelMetric(QStyle::PM_HeaderMargin);
        return QSize(text.width() + margin, text.height() + margin);
    }
    default:
        return {};
    }
}

bool PropertyTableModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (count < 1 || row < 0 || row + count > rowCount() || parent.isValid())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    const QString sql = QStringLiteral("DELETE FROM ") + m_tableName + QStringLiteral(" WHERE id = ?");
    for (int r = row; r < row + count; ++r)
        execBoundQuery(*m_connection, sql, m_ids[static_cast<size_t>(r)]);
    // Views are told that exactly these rows went; when the database says otherwise (a
    // failed delete, records added meanwhile) they are reset rather than misled.
    const auto first = m_ids.begin() + row;
    m_ids.erase(first, first + count);
    endRemoveRows();
    std::vector<QVariant> shown = m_ids;
    select();
    if (m_ids != shown) {
        std::vector<QVariant> fresh = std::move(m_ids);
        m_ids = std::move(shown);
        beginResetModel();
        m_ids = std::move(fresh);
        endResetModel();
    }
    return true;
}

Qt::ItemFlags PropertyTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.column() >= columnCount())
        return Qt::NoItemFlags;
    const Column& c = m_columns[static_cast<size_t>(index.column())];
    if (c.info.type == PT::YesNo)
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (c.info.isEditable)
        f |= Qt::ItemIsEditable;
    return f;
}

void PropertyTableModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount())
        return;
    const QString orderBy = QStringLiteral(" ORDER BY ") + m_columns[static_cast<size_t>(column)].columnName
        + (order == Qt::AscendingOrder ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
    if (orderBy == m_orderBy)
        return;
    beginResetModel();
    m_orderBy = orderBy;
    select();
    endResetModel();
}

void PropertyTableModel::setFilter(FilterClause clause)
{
    if (clause == m_filter)
        return;
    // All rows go, then the new ones come: a view never sees a count that its signals
    // did not announce.
    const int n = rowCount();
    if (n > 0) {
        beginRemoveRows(QModelIndex(), 0, n - 1);
        m_ids.clear();
        endRemoveRows();
    }
    m_filter = std::move(clause);
    select();
    std::vector<QVariant> ids;
    std::swap(ids, m_ids);
    const int m = static_cast<int>(ids.size());
    if (m > 0) {
        beginInsertRows(QModelIndex(), 0, m - 1);
        m_ids = std::move(ids);
        endInsertRows();
    }
}

int columnWidthForType(int type, QWidget* widget)
{
    widget->ensurePolished();
    const QFontMetrics fm = widget->fontMetrics();
    const auto textWidth = [&](const QString& s) { return fm.boundingRect(s).width() + 12; };
    const ValueFormatter f = ValueFormatter::current();
    const int64_t dateMs = QDateTime(QDate(2000, 8, 30), QTime(0, 0), QTimeZone::utc()).toMSecsSinceEpoch();
    switch (type) {
    case PT::YesNo: {
        QCheckBox box(widget);
        return box.minimumSizeHint().width() + 12;
    }
    case PT::Date:
        return textWidth(formatValueText(type, Value::fromTimePoint(dateMs), false, f));
    case PT::Time:
        return textWidth(formatValueText(type, Value::fromTimePoint((22 * 3600 + 22 * 60 + 22) * 1000LL), false, f));
    case PT::DateTime:
        return textWidth(
            formatValueText(type, Value::fromTimePoint(dateMs + (22 * 3600 + 22 * 60 + 22) * 1000LL), false, f));
    case PT::Price:
    case PT::PricePerLength:
    case PT::PricePerArea:
        return textWidth(QStringLiteral("123456.00"));
    case PT::Color:
        return 41;
    case PT::Text:
    case PT::Data:
    case PT::Image:
    case PT::MultilineText:
        return 0;
    default:
        return isValidPropertyType(type) ? textWidth(QStringLiteral("-1234567890")) : 0;
    }
}

} // namespace Tqn
