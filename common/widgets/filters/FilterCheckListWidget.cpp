/*
 * Offers the distinct values of a column, or yes and no, as check boxes and builds a condition
 * from the checked ones. The boxes themselves hold the state: a selection is read from them and
 * written back by text, so a choice survives a reload as long as its text is still in the list.
 * FilterBoolWidget reuses the boxes but goes by position, yes first and no second, and saves its
 * selection as a pair.
 */
#include "widgets/filters/FilterCheckListWidget.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QVBoxLayout>

namespace Tqn {

namespace {

constexpr int kMaxBoxMinimumWidth = 150;

QString dropTrailingOr(QString text)
{
    if (text.endsWith(QStringLiteral(" OR ")))
        text.chop(4);
    return text;
}

} // namespace

QString FilterCheckListWidget::emptyLabel()
{
    return tr("(empty)", "indicates an empty text item");
}

FilterCheckListWidget::FilterCheckListWidget()
    : m_layout(new QVBoxLayout(this))
{
}

void FilterCheckListWidget::addItem(const QString& text)
{
    auto* box = new QCheckBox(text.isEmpty() ? emptyLabel() : text, this);
    box->setFont(font());
    // An explicit minimum replaces the size hint, so a box needing 400 pixels can shrink to 150
    // instead of widening the panel.
    if (box->minimumSizeHint().width() > kMaxBoxMinimumWidth)
        box->setMinimumWidth(kMaxBoxMinimumWidth);
    connect(box, &QCheckBox::stateChanged, this, &FilterItemContentsWidget::selectionChanged);
    m_boxes.push_back(box);
    m_layout->addWidget(box);
}

void FilterCheckListWidget::setItems(const QStringList& texts)
{
    // The qualified calls bypass overrides, so that the saved set and the cast that reads it agree
    // on the type.
    const std::any saved = FilterCheckListWidget::selection();
    for (QCheckBox* box : m_boxes)
        delete box;
    m_boxes.clear();
    for (const QString& t : texts)
        addItem(t);
    FilterCheckListWidget::setSelection(saved);
    // Deleting a checked box sends no stateChanged, so a choice that has vanished is reported
    // here.
    emit selectionChanged();
}

std::any FilterCheckListWidget::selection() const
{
    Selection checked;
    for (const QCheckBox* box : m_boxes) {
        if (box->isChecked())
            checked.insert(box->text());
    }
    return checked;
}

void FilterCheckListWidget::setSelection(const std::any& selection)
{
    const auto& checked = std::any_cast<const Selection&>(selection);
    for (QCheckBox* box : m_boxes)
        box->setChecked(checked.contains(box->text()));
}

void FilterCheckListWidget::setContentsFont(const QFont& f)
{
    setFont(f);
    for (QCheckBox* box : m_boxes)
        box->setFont(f);
}

bool FilterCheckListWidget::hasSelection() const
{
    for (const QCheckBox* box : m_boxes) {
        if (box->isChecked())
            return true;
    }
    return false;
}

void FilterCheckListWidget::clearSelection()
{
    for (QCheckBox* box : m_boxes)
        box->setChecked(false);
}

// For _3 with A and the empty label checked, in that order: _3 = ? OR _3 = '' OR _3 is NULL, with
// A as the only value. With nothing checked the text is empty.
QString FilterCheckListWidget::condition(const QString& column, std::vector<QVariant>& values) const
{
    QString text;
    const QString empty = emptyLabel();
    for (const QCheckBox* box : m_boxes) {
        if (!box->isChecked())
            continue;
        if (box->text() == empty) {
            text += column + QStringLiteral(" = '' OR ") + column + QStringLiteral(" is NULL OR ");
        }
        else {
            text += column + QStringLiteral(" = ? OR ");
            values.push_back(QVariant(box->text()));
        }
    }
    return dropTrailingOr(text);
}

bool FilterCheckListWidget::loadValues(
    SqlConnection& db, const QString& table, const QString& column, const FilterClause& clause)
{
    const QStringList texts = selectDistinctValues(db, table, column, clause);
    setItems(texts);
    return texts.size() > 1;
}

FilterBoolWidget::FilterBoolWidget()
{
    addItem(tr("Yes"));
    addItem(tr("No"));
}

std::any FilterBoolWidget::selection() const
{
    return Selection { m_boxes[0]->isChecked(), m_boxes[1]->isChecked() };
}

void FilterBoolWidget::setSelection(const std::any& selection)
{
    const auto& s = std::any_cast<const Selection&>(selection);
    m_boxes[0]->setChecked(s.first);
    m_boxes[1]->setChecked(s.second);
    emit selectionChanged();
}

QString FilterBoolWidget::condition(const QString& column, std::vector<QVariant>&) const
{
    const bool yes = m_boxes[0]->isChecked();
    const bool no = m_boxes[1]->isChecked();
    // Rows with NULL still fail this, so checking both differs from checking none.
    if (yes && no)
        return column + QStringLiteral(" BETWEEN 0 AND 1");
    if (yes)
        return column + QStringLiteral(" = 1");
    if (no)
        return column + QStringLiteral(" = 0");
    return {};
}

bool FilterBoolWidget::loadValues(
    SqlConnection& db, const QString& table, const QString& column, const FilterClause& clause)
{
    const auto [lo, hi] = selectMinMaxValues(db, table, column, clause, QVariant(-2));
    // Equal also when no row was found, since both are then invalid. With a single value there is
    // nothing to choose, and clearing the selection keeps the hidden item out of the condition.
    if (lo == hi) {
        clearSelection();
        return false;
    }
    return true;
}

} // namespace Tqn
