/*
 * Feeds an item view from a pattern table: the base class runs the query for the given columns,
 * and this model turns a row into a centred caption and a picture. For the picture it takes the
 * row's record id back to the database. Items can be selected but not edited.
 */
#include "workshop/draw/patterns/PatternListModel.h"

#include "workshop/draw/patterns/PatternDatabase.h"

#include <QtGui/QPixmap>

namespace DrawingModule {

std::vector<Tqn::PropertyColumn> patternListColumns(PatternDatabase& db)
{
    std::vector<Tqn::PropertyColumn> columns;
    // Without the name field the result is an empty list, not an error.
    if (const Tqn::PropertyInfo* name = db.propertyTable().field(PatternDatabase::kNameField)) {
        Tqn::PropertyColumn column(*name);
        column.displayName = PatternDatabase::fieldName(*name);
        columns.push_back(std::move(column));
    }
    return columns;
}

PatternListModel::PatternListModel(PatternDatabase& db, std::vector<Column> columns)
    : Tqn::PropertyTableModel(db.connection(), db.propertyTable().tableName(), std::move(columns))
    , m_db(&db)
{
    sort(0, Qt::AscendingOrder);
}

Qt::ItemFlags PatternListModel::flags(const QModelIndex& index) const
{
    // An index of another model, such as a proxy, carries row numbers that mean something else
    // here.
    if (!index.isValid() || index.model() != this || index.row() >= rowCount() || index.column() >= columnCount())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

QVariant PatternListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.model() != this || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return value(index);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case Qt::DecorationRole: {
        bool isNumber = false;
        // On a failed conversion toInt returns 0, so isNumber decides whether a lookup is made.
        const int id = recordId(index.row()).toInt(&isNumber);
        return isNumber ? QVariant(PatternDatabase::thumbnail(*m_db, id)) : QVariant(QPixmap());
    }
    default:
        return {};
    }
}

void PatternListModel::reload()
{
    beginResetModel();
    select();
    endResetModel();
}

} // namespace DrawingModule
