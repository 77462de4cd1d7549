/*
 * Declares a filter whose selection is a set of texts, shown through a list view and a nested
 * model. The widget asks the model for values and marks, and the model keeps a pointer back to the
 * widget so that a click in the view can emit the widget's selectionChanged().
 */
#pragma once
// The text-value filter: a list of the column's distinct texts with check marks.

#include "widgets/filters/FilterItemContentsWidget.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <vector>

class QListView;

namespace Tqn {

class FilterStringWidget : public FilterItemContentsWidget {
    Q_OBJECT
public:
    using Selection = QSet<QString>;
    // Only declared here; the full definition follows the widget and derives from
    // QAbstractListModel.
    class Model;

    FilterStringWidget();

    std::any selection() const override;
    void setSelection(const std::any& selection) override;
    void setContentsFont(const QFont& font) override;
    bool hasSelection() const override;
    QString condition(const QString& column, std::vector<QVariant>& values) const override;
    bool loadValues(
        SqlConnection& db, const QString& table, const QString& column, const FilterClause& clause) override;
    void clearSelection() override;

    QListView* view() const { return m_view; }
    Model* model() const { return m_model; }

private:
    QListView* m_view;
    Model* m_model;
};

class FilterStringWidget::Model : public QAbstractListModel {
public:
    Model(FilterStringWidget* owner, QString emptyLabel);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Both lists must have the same length, as marks()[i] belongs to values()[i].
    void reset(QStringList values, std::vector<bool> marks);
    void resetMarks(std::vector<bool> marks);
    const QStringList& values() const { return m_values; }
    const std::vector<bool>& marks() const { return m_marks; }

private:
    // Also the QObject parent, so the owner outlives the model.
    FilterStringWidget* m_owner;
    QString m_emptyLabel;
    // Raw column texts; an empty one is shown as m_emptyLabel.
    QStringList m_values;
    std::vector<bool> m_marks;
};

} // namespace Tqn
