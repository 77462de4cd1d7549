#pragma once
// Check-list filters: one check box per distinct value of a column, and the yes/no filter.

#include "widgets/filters/FilterItemContentsWidget.h"

#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <vector>

class QCheckBox;
class QVBoxLayout;

namespace Tqn {

class FilterCheckListWidget : public FilterItemContentsWidget {
    Q_OBJECT
public:
    using Selection = QSet<QString>;

    FilterCheckListWidget();

    std::any selection() const override;
    void setSelection(const std::any& selection) override;
    void setContentsFont(const QFont& font) override;
    bool hasSelection() const override;
    QString condition(const QString& column, std::vector<QVariant>& values) const override;
    bool loadValues(
        SqlConnection& db, const QString& table, const QString& column, const FilterClause& clause) override;
    void clearSelection() override;

    // Replaces the boxes, keeping the checked texts.
    virtual void setItems(const QStringList& texts);
    void addItem(const QString& text);
    const std::vector<QCheckBox*>& checkBoxes() const { return m_boxes; }
    // The shared text of the empty value, "(empty)" translated.
    static QString emptyLabel();

protected:
    std::vector<QCheckBox*> m_boxes;
    QVBoxLayout* m_layout;
};

class FilterBoolWidget : public FilterCheckListWidget {
    Q_OBJECT
public:
    // (yes checked, no checked)
    using Selection = std::pair<bool, bool>;

    FilterBoolWidget();

    std::any selection() const override;
    void setSelection(const std::any& selection) override;
    QString condition(const QString& column, std::vector<QVariant>& values) const override;
    bool loadValues(
        SqlConnection& db, const QString& table, const QString& column, const FilterClause& clause) override;
};

} // namespace Tqn
