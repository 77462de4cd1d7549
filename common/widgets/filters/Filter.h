#pragma once
// A filter panel: one item per filterable column, their saved selections, and the one
// condition they build together with the search text.

#include "widgets/db/SqlStatements.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QGroupBox>

#include <any>
#include <utility>
#include <vector>

class QScrollArea;
class QVBoxLayout;

namespace Tqn {

class FilterItemContentsWidget;
class FilterItemWidget;
class SqlConnection;

class Filter {
public:
    struct Item {
        QString name; // the record column, "_<id>"
        FilterItemContentsWidget* contents = nullptr;
        FilterItemWidget* itemWidget = nullptr;
    };
    // What saveSelection keeps: per item name the contents' selection and whether it was
    // expanded, and the search text.
    struct Selection {
        QHash<QString, std::pair<std::any, bool>> items;
        QString searchText;
    };

    Filter() = default;
    virtual ~Filter();
    Filter(const Filter&) = delete;
    Filter& operator=(const Filter&) = delete;

    virtual void setItemVisible(FilterItemWidget* itemWidget, bool visible) = 0;

    // Wraps the contents in an item; none (and the contents deleted) for a name that is
    // not a plain column name, since item names enter the condition text.
    FilterItemWidget* addItem(
        const QString& name, const QString& title, FilterItemContentsWidget* contents, QWidget* parent);
    // The contents widget of a property type; none for types without a filter.
    FilterItemWidget* addItemForType(const QString& name, const QString& title, int type, QWidget* parent);
    void removeAllItems();
    void clearSelection();
    void loadValues(SqlConnection& db, const QString& tableName);
    void loadValuesOf(SqlConnection& db, const QString& tableName, const QString& name);
    std::any saveSelection(const QString& searchText) const;
    // Throws std::bad_any_cast for anything saveSelection did not return.
    QString restoreSelection(const std::any& saved);

    const std::vector<Item>& items() const { return m_items; }
    const FilterClause& baseClause() const { return m_baseClause; }
    void setBaseClause(FilterClause clause) { m_baseClause = std::move(clause); }
    // The text columns the search text is looked for in, any of them matching: the name ("_1")
    // unless a list sets others (a slab list adds its material). Names that are no plain column
    // name are left out, since they enter the condition text.
    const QStringList& searchColumns() const { return m_searchColumns; }
    void setSearchColumns(QStringList columns);

protected:
    std::vector<Item> m_items;
    FilterClause m_baseClause;
    QStringList m_searchColumns { QStringLiteral("_1") };
};

// The contents widget for a property type; none for 4, 14, 17, 18 and invalid codes.
FilterItemContentsWidget* createFilterContentsWidget(int type);

// The condition of a panel and the trimmed search text: the search (a LIKE on each search
// column, joined by OR), every item with a selection, then the base clause, each in
// parentheses joined by AND.
FilterClause buildFilterWhereClause(const Filter& filter, const QString& searchText);

class FilterGroupBox : public QGroupBox, public Filter {
    Q_OBJECT
public:
    explicit FilterGroupBox(QWidget* parent = nullptr);
    ~FilterGroupBox() override;

    FilterItemContentsWidget* addFilterItem(
        const QString& name, const QString& title, FilterItemContentsWidget* contents);
    FilterItemContentsWidget* addFilterItemForType(const QString& name, const QString& title, int type);
    void setItemVisible(FilterItemWidget* itemWidget, bool visible) override;
    QScrollArea* scrollArea() const { return m_scrollArea; }
    QWidget* innerWidget() const { return m_inner; }

signals:
    void filterChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FilterItemContentsWidget* insertItem(FilterItemWidget* item);

    QScrollArea* m_scrollArea;
    QWidget* m_inner;
    QVBoxLayout* m_innerLayout;
};

} // namespace Tqn
