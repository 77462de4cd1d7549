#pragma once
// The patterns of a pattern database as a list of thumbnails with names, for the pattern
// browser and the import preview. Nothing is cached: every request asks the database, so
// views must use uniform item sizes.

#include "widgets/models/PropertyTableModel.h"

#include <vector>

namespace DrawingModule {

class PatternDatabase;

// The one column of the list: the name field (column "_1", caption "Name").
std::vector<Tqn::PropertyColumn> patternListColumns(PatternDatabase& db);

class PatternListModel : public Tqn::PropertyTableModel {
    Q_OBJECT
public:
    // Sorted by the first column ascending. The database outlives the model.
    PatternListModel(PatternDatabase& db, std::vector<Column> columns);

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Re-reads the rows inside a model reset (after the database changed).
    void reload();

private:
    PatternDatabase* m_db;
};

} // namespace DrawingModule
