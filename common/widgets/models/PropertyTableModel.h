#pragma once
// A table model over the records of a property table: only the record ids live in memory,
// every cell is read from the database when a view asks, and edits are written at once.
// Filtering and sorting are done by SQL.

#include "sketch/Property.h"
#include "widgets/db/SqlStatements.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <vector>

class QFont;
class QWidget;

namespace Tqn {

class SqlConnection;

class PropertyTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        Column() = default;
        explicit Column(const PropertyInfo& info);
        QString displayName;
        QString columnName;
        PropertyInfo info;
    };

    PropertyTableModel(SqlConnection& connection, QString tableName, std::vector<Column> columns);
    ~PropertyTableModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The cell in variant form.
    virtual QVariant value(const QModelIndex& index) const;
    // Writes one cell; false when no record changed.
    virtual bool setValue(const QModelIndex& index, const QVariant& value);
    // Re-reads the ids; sends no model signals.
    virtual void select();

    void setFilter(FilterClause clause);
    const FilterClause& filter() const { return m_filter; }
    const QString& orderBy() const { return m_orderBy; }
    const std::vector<Column>& columns() const { return m_columns; }
    const std::vector<QVariant>& ids() const { return m_ids; }
    QVariant recordId(int row) const;
    const QString& tableName() const { return m_tableName; }
    SqlConnection& connection() const { return *m_connection; }
    void setHeaderFont(const QFont* font) { m_headerFont = font; }

signals:
    void valueChanged(const QModelIndex& index);

protected:
    SqlConnection* m_connection;
    QString m_tableName;
    QString m_orderBy;
    FilterClause m_filter;
    std::vector<QVariant> m_ids;
    std::vector<Column> m_columns;
    const QFont* m_headerFont = nullptr;

private:
    void selectIds();
};
using PropertyColumn = PropertyTableModel::Column;

// The preferred width of a column of a property type; 0 for no preference.
int columnWidthForType(int type, QWidget* widget);

} // namespace Tqn
