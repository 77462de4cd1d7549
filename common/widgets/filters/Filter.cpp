/*
 * Keeps a panel of column filters and turns their state into one SQL condition with bound values.
 * Property types are mapped to contents widgets, each wrapped in a collapsible item and kept in
 * m_items, the list that loading, clearing, saving, restoring and condition building walk through.
 * Values are loaded under the base clause, and that same clause is added at the end of the built
 * condition. FilterGroupBox puts the items into a scroll area and passes their selection changes
 * on as filterChanged.
 */
#include "widgets/filters/Filter.h"

#include "base/text/ValueFormatter.h"
#include "widgets/db/PropertyValues.h"
#include "widgets/filters/FilterCheckListWidget.h"
#include "widgets/filters/FilterItemWidget.h"
#include "widgets/filters/FilterRangeWidgets.h"
#include "widgets/filters/FilterStringWidget.h"

#include <QtCore/QEvent>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

namespace Tqn {

namespace {

namespace PT = PropertyType;

// Must match the selector in the style sheet below; the scroll area and its inner widget share the
// name so that one rule makes both transparent.
const QString kScrollAreaName = QStringLiteral("FilterGroupBoxScrollArea");

} // namespace

// Deletes no widgets: m_items holds plain pointers, freed by removeAllItems or by their parent
// widgets.
Filter::~Filter() = default;

FilterItemContentsWidget* createFilterContentsWidget(int type)
{
    switch (type) {
    case PT::YesNo:
        return new FilterBoolWidget();
    case PT::Text:
        return new FilterStringWidget();
    case PT::Date:
        return new FilterMinMaxDateWidget();
    case PT::Time:
        return new FilterMinMaxTimeWidget();
    case PT::DateTime:
        return new FilterMinMaxDateTimeWidget();
    case PT::Data:
    case PT::Color:
    case PT::Image:
    case PT::MultilineText:
        return nullptr;
    default:
        // The remaining valid types get a range slider; an invalid code gets none.
        return isValidPropertyType(type) ? new FilterMinMaxSliderWidget(type) : nullptr;
    }
}

void Filter::setSearchColumns(QStringList columns)
{
    columns.removeIf([](const QString& name) { return !isPlainSqlName(name); });
    m_searchColumns = std::move(columns);
}

FilterItemWidget* Filter::addItem(
    const QString& name, const QString& title, FilterItemContentsWidget* contents, QWidget* parent)
{
    if (!contents)
        return nullptr;
    if (!isPlainSqlName(name)) {
        delete contents;
        return nullptr;
    }
    auto* item = new FilterItemWidget(contents, title, parent);
    contents->clearSelection();
    m_items.push_back({ name, contents, item });
    return item;
}

FilterItemWidget* Filter::addItemForType(const QString& name, const QString& title, int type, QWidget* parent)
{
    return addItem(name, title, createFilterContentsWidget(type), parent);
}

void Filter::removeAllItems()
{
    for (Item& item : m_items) {
        // The contents go first: they are a child of the item, which would otherwise delete them
        // and leave this pointer dangling.
        delete item.contents;
        delete item.itemWidget;
    }
    m_items.clear();
}

void Filter::clearSelection()
{
    for (Item& item : m_items) {
        item.contents->clearSelection();
        item.itemWidget->setExpanded(false);
    }
}

// Uses the base clause as it stands now, so after setBaseClause the values must be loaded again to
// match it.
void Filter::loadValues(SqlConnection& db, const QString& tableName)
{
    for (Item& item : m_items)
        setItemVisible(item.itemWidget, item.contents->loadValues(db, tableName, item.name, m_baseClause));
}

void Filter::loadValuesOf(SqlConnection& db, const QString& tableName, const QString& name)
{
    for (Item& item : m_items) {
        if (item.name == name) {
            setItemVisible(item.itemWidget, item.contents->loadValues(db, tableName, item.name, m_baseClause));
            return;
        }
    }
}

std::any Filter::saveSelection(const QString& searchText) const
{
    Selection s;
    for (const Item& item : m_items)
        s.items.insert(item.name, { item.contents->selection(), item.itemWidget->isExpanded() });
    s.searchText = searchText;
    return s;
}

QString Filter::restoreSelection(const std::any& saved)
{
    const auto& s = std::any_cast<const Selection&>(saved);
    for (Item& item : m_items) {
        const auto it = s.items.constFind(item.name);
        if (it != s.items.cend()) {
            item.contents->setSelection(it->first);
            item.itemWidget->setExpanded(it->second);
        }
        else {
            // An item missing from the saved state is reset, so nothing of the earlier selection
            // stays.
            item.contents->clearSelection();
            item.itemWidget->setExpanded(false);
        }
    }
    return s.searchText;
}

// The values must follow the order of the "?" in the text, so both grow together. With no search,
// A and B checked on _3, yes on _5 and the base type = ?, the text is (_3 = ? OR _3 = ?) AND (_5 =
// 1) AND (type = ?), with A, B and then the base value.
FilterClause buildFilterWhereClause(const Filter& filter, const QString& searchText)
{
    FilterClause out;
    if (!searchText.isEmpty() && !filter.searchColumns().isEmpty()) {
        const LikePattern like = escapeLikePattern(searchText);
        QStringList matches;
        for (const QString& column : filter.searchColumns()) {
            matches << column + QStringLiteral(" LIKE ?") + like.escapeClause;
            out.values.push_back(QVariant(u'%' + like.pattern + u'%'));
        }
        // The parenthesis stays open here; the next item's ") AND (" or the final ")" closes it.
        out.text = u'(' + matches.join(QStringLiteral(" OR "));
    }
    for (const Filter::Item& item : filter.items()) {
        // Needed because a range slider returns a condition even when its handles rest at the
        // ends.
        if (!item.contents->hasSelection())
            continue;
        const QString condition = item.contents->condition(item.name, out.values);
        if (condition.isEmpty())
            continue;
        if (out.text.isEmpty())
            out.text = u'(' + condition;
        else
            out.text += QStringLiteral(") AND (") + condition;
    }
    if (!out.text.isEmpty())
        out.text += u')';
    const FilterClause& base = filter.baseClause();
    if (!base.text.isEmpty()) {
        if (!out.text.isEmpty())
            out.text += QStringLiteral(" AND ");
        out.text += u'(' + base.text + u')';
        out.values.insert(out.values.end(), base.values.begin(), base.values.end());
    }
    return out;
}

FilterGroupBox::FilterGroupBox(QWidget* parent)
    : QGroupBox(parent)
    , m_scrollArea(new QScrollArea(this))
    , m_inner(new QWidget())
    , m_innerLayout(new QVBoxLayout(m_inner))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(9, 9, 0, 9);
    layout->addWidget(m_scrollArea);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setObjectName(kScrollAreaName);
    m_inner->setObjectName(kScrollAreaName);
    m_scrollArea->setStyleSheet(QStringLiteral("#FilterGroupBoxScrollArea { background-color: transparent; }"));
    m_innerLayout->setContentsMargins(0, 0, 9, 0);
    // The stretch stays last and keeps the items at the top; insertItem counts on it.
    m_innerLayout->addStretch();
    m_scrollArea->setWidget(m_inner);
    m_inner->installEventFilter(this);
}

FilterGroupBox::~FilterGroupBox()
{
    // The widgets go with the box; the list only referred to them.
    m_items.clear();
}

FilterItemContentsWidget* FilterGroupBox::insertItem(FilterItemWidget* item)
{
    if (!item)
        return nullptr;
    connect(item, &FilterItemWidget::selectionChanged, this, &FilterGroupBox::filterChanged);
    // Goes in front of the stretch: with two items the count is 3 and the new one gets index 2.
    m_innerLayout->insertWidget(m_innerLayout->count() - 1, item);
    return item->contents();
}

// Returns null if the item was refused; contents passed in have then been deleted and must not be
// used.
FilterItemContentsWidget* FilterGroupBox::addFilterItem(
    const QString& name, const QString& title, FilterItemContentsWidget* contents)
{
    return insertItem(addItem(name, title, contents, m_inner));
}

FilterItemContentsWidget* FilterGroupBox::addFilterItemForType(const QString& name, const QString& title, int type)
{
    return insertItem(addItemForType(name, title, type, m_inner));
}

void FilterGroupBox::setItemVisible(FilterItemWidget* itemWidget, bool visible)
{
    itemWidget->setVisible(visible);
}

bool FilterGroupBox::eventFilter(QObject* watched, QEvent* event)
{
    // Horizontal scrolling is off, so the area must stay wide enough for the inner widget plus the
    // vertical scroll bar: a hint of 200 and a bar of 17 give 217.
    if (watched == m_inner && event->type() == QEvent::Resize)
        m_scrollArea->setMinimumWidth(m_inner->minimumSizeHint().width() + m_scrollArea->verticalScrollBar()->width());
    return QGroupBox::eventFilter(watched, event);
}

} // namespace Tqn
