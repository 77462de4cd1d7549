#pragma once
// The contents of one filter item: it loads its choices from the database, says whether
// anything is selected, and turns the selection into a condition with bound values.

#include "widgets/db/SqlStatements.h"

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtWidgets/QWidget>

#include <any>
#include <utility>
#include <vector>

class QFont;

namespace Tqn {

class SqlConnection;

class FilterItemContentsWidget : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // The selection in the form setSelection of the same kind takes; empty: none.
    virtual std::any selection() const = 0;
    // Throws std::bad_any_cast for a selection of another kind.
    virtual void setSelection(const std::any& selection) = 0;
    virtual void setContentsFont(const QFont& font) = 0;
    virtual bool hasSelection() const = 0;
    // The condition on `column` without enclosing parentheses, one value appended per "?".
    virtual QString condition(const QString& column, std::vector<QVariant>& values) const = 0;
    // Reloads the choices restricted by the clause; true when the filter is worth offering.
    virtual bool loadValues(SqlConnection& db, const QString& table, const QString& column, const FilterClause& clause)
        = 0;

signals:
    void selectionChanged();

public slots:
    virtual void clearSelection() = 0;
};

// Filters name their tables and columns in statement texts: only plain names ("_12",
// "items", "type") are accepted.
bool isPlainSqlName(const QString& name);

// The distinct values of a column as texts, sorted case-insensitively; a NULL and an empty
// text make one entry.
QStringList selectDistinctValues(
    SqlConnection& db, const QString& table, const QString& column, const FilterClause& clause);
// The smallest and largest value above the lower limit; two invalid values when none.
std::pair<QVariant, QVariant> selectMinMaxValues(SqlConnection& db, const QString& table, const QString& column,
    const FilterClause& clause, const QVariant& lowerLimit);

} // namespace Tqn
