/*
 * Offers a column's distinct texts as a checkable list and builds an OR condition from the checked
 * ones. The model holds the texts and, at the same index, their marks; the widget reads both to
 * answer for the selection and the condition. A click reaches Model::setData(), which stores the
 * mark and emits the owner's selectionChanged(). Reloading replaces the texts but carries over the
 * marks of those that are still present.
 */
#include "widgets/filters/FilterStringWidget.h"

#include "widgets/filters/FilterCheckListWidget.h"

#include <QtWidgets/QListView>
#include <QtWidgets/QVBoxLayout>

namespace Tqn {

FilterStringWidget::Model::Model(FilterStringWidget* owner, QString emptyLabel)
    : QAbstractListModel(owner)
    , m_owner(owner)
    , m_emptyLabel(std::move(emptyLabel))
{
}

int FilterStringWidget::Model::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_values.size());
}

Qt::ItemFlags FilterStringWidget::Model::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
}

QVariant FilterStringWidget::Model::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const QString& v = m_values[index.row()];
    // Only the display replaces an empty text with the label; the stored value stays empty, and
    // condition() depends on that.
    if (role == Qt::DisplayRole)
        return v.isEmpty() ? m_emptyLabel : v;
    if (role == Qt::CheckStateRole)
        return m_marks[static_cast<size_t>(index.row())] ? Qt::Checked : Qt::Unchecked;
    return {};
}

bool FilterStringWidget::Model::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || !index.isValid() || index.row() >= rowCount())
        return false;
    m_marks[static_cast<size_t>(index.row())] = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, { Qt::CheckStateRole });
    // The owner has to report the change itself, since resetMarks() does not emit this signal and
    // is used where the callers decide about it.
    emit m_owner->selectionChanged();
    return true;
}

void FilterStringWidget::Model::reset(QStringList values, std::vector<bool> marks)
{
    beginResetModel();
    m_values = std::move(values);
    m_marks = std::move(marks);
    endResetModel();
}

// The new marks must be as many as the values, because rows index both lists.
void FilterStringWidget::Model::resetMarks(std::vector<bool> marks)
{
    beginResetModel();
    m_marks = std::move(marks);
    endResetModel();
}

FilterStringWidget::FilterStringWidget()
    : m_view(new QListView(this))
    , m_model(new Model(this, FilterCheckListWidget::emptyLabel()))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_view);
    m_view->setModel(m_model);
}

std::any FilterStringWidget::selection() const
{
    Selection s;
    for (int i = 0; i < m_model->values().size(); ++i) {
        if (m_model->marks()[static_cast<size_t>(i)])
            s.insert(m_model->values()[i]);
    }
    return s;
}

void FilterStringWidget::setSelection(const std::any& selection)
{
    // The any must hold a Selection; an empty any or another type throws std::bad_any_cast.
    const auto& s = std::any_cast<const Selection&>(selection);
    std::vector<bool> marks;
    // Texts in the selection that the list does not contain are dropped without notice.
    for (const QString& v : m_model->values())
        marks.push_back(s.contains(v));
    const bool changed = marks != m_model->marks();
    m_model->resetMarks(std::move(marks));
    if (changed)
        emit selectionChanged();
}

void FilterStringWidget::setContentsFont(const QFont& f)
{
    setFont(f);
    m_view->setFont(f);
}

bool FilterStringWidget::hasSelection() const
{
    for (bool m : m_model->marks()) {
        if (m)
            return true;
    }
    return false;
}

void FilterStringWidget::clearSelection()
{
    m_model->resetMarks(std::vector<bool>(m_model->marks().size(), false));
    emit selectionChanged();
}

// Checked "" and "A" on column c give c = '' OR c is NULL OR c = ?, with "A" as the one bound
// value. Nothing checked gives an empty text. The terms come without surrounding parentheses, so
// whoever joins them with AND has to add these.
QString FilterStringWidget::condition(const QString& column, std::vector<QVariant>& values) const
{
    QString text;
    for (int i = 0; i < m_model->values().size(); ++i) {
        if (!m_model->marks()[static_cast<size_t>(i)])
            continue;
        const QString& v = m_model->values()[i];
        if (v.isEmpty()) {
            // The empty entry stands for both NULL and '', and NULL never compares equal to
            // anything, so it needs its own test.
            text += column + QStringLiteral(" = '' OR ") + column + QStringLiteral(" is NULL OR ");
        }
        else {
            text += column + QStringLiteral(" = ? OR ");
            values.push_back(QVariant(v));
        }
    }
    // Removes the four characters of the last " OR ".
    if (text.endsWith(QStringLiteral(" OR ")))
        text.chop(4);
    return text;
}

bool FilterStringWidget::loadValues(
    SqlConnection& db, const QString& table, const QString& column, const FilterClause& clause)
{
    // Taken before the reset, which clears the marks. It is kept by text, not by row, because rows
    // may shift with the new values.
    const std::any saved = selection();
    QStringList values = selectDistinctValues(db, table, column, clause);
    const qsizetype n = values.size();
    m_model->reset(std::move(values), std::vector<bool>(static_cast<size_t>(n), false));
    setSelection(saved);
    // Reports the reload even when no mark was restored, in which case setSelection() stays
    // silent.
    emit selectionChanged();
    // A single distinct text leaves nothing to choose between.
    return n > 1;
}

} // namespace Tqn
