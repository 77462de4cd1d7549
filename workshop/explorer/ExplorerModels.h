#pragma once

// The explorer frame's project and file lists: table models over one root's cache, every cell
// read from it when a view asks. Removed rows are never shown; the project list's condition
// comes from the filter panel and the search text, where "Slab:" followed by a slab's identity
// keeps the projects with a file that uses that slab.

#include "widgets/db/SqlStatements.h"
#include "widgets/models/PropertyTableModel.h"
#include "workshop/core/paths/ExplorerPath.h"

#include <QtCore/QString>

#include <optional>

namespace Tqn {
class Filter;
}

namespace ExplorerModule {

class ExplorerDatabase;

// "Slab:" followed by exactly 40 hexadecimal digits (blanks around them allowed): the 20 bytes
// of a slab's identity. None for any other text after "Slab:", and for a text without it.
std::optional<QByteArray> slabIdOfFilter(const QString& searchText);
bool isSlabFilter(const QString& searchText);
// The text that shows the projects using a slab: "Slab: " and the 40 digits.
QString slabFilterText(const QByteArray& slabId);

// The condition of the project list: never a removed row, then the panel's items (when a panel
// is given) and the search text: a slab filter matches the identity exactly (an identity that is
// not 20 bytes matches nothing), any other text is a search in the project names and the
// values of their information files. Values are bound, never part of the text.
Tqn::FilterClause projectListClause(const Tqn::Filter* panel, const QString& searchText);

class ProjectListModel : public Tqn::PropertyTableModel {
    Q_OBJECT
public:
    // The name and the root's visible project fields.
    explicit ProjectListModel(ExplorerDatabase& database, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The name column sorts by the path it shows, letter case aside; the others by their field.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    ExplorerDatabase& database() const { return *m_database; }
    // "root/project/" of a row; empty outside the list.
    Workshop::ExplorerPath pathOf(int row) const;
    int rowOf(const Workshop::ExplorerPath& path) const;
    // Reads the rows again, announcing the change to views.
    void reload();

private:
    ExplorerDatabase* m_database;
};

class FileListModel : public Tqn::PropertyTableModel {
    Q_OBJECT
public:
    // The files of one project: name, type and the root's visible file fields.
    FileListModel(ExplorerDatabase& database, const Workshop::ExplorerPath& project, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    const Workshop::ExplorerPath& project() const { return m_project; }
    // "root/project/name.suffix" of a row; empty outside the list.
    Workshop::ExplorerPath pathOf(int row) const;
    int rowOf(const Workshop::ExplorerPath& path) const;
    void reload();

private:
    QString fileNameOf(int row) const;

    ExplorerDatabase* m_database;
    Workshop::ExplorerPath m_project;
};

} // namespace ExplorerModule
