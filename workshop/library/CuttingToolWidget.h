#pragma once
// Editing a cutting operation's tool: the form of a mill or a saw with its values, the
// dialog around it, the delegate of the Tool column and the filter of the Type column.
// Nest's cutting-operation dialog embeds the same form.

#include "sketch/CuttingTool.h"

#include <memory>

#include <QtWidgets/QDialog>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QWidget>

#include "widgets/filters/FilterCheckListWidget.h"

namespace Tqn {
class ValueEdit;
}

namespace LibraryModule {

// Codes of the Type column of cutting operations.
inline constexpr int kMillToolType = 1;
inline constexpr int kSawToolType = 2;

class CuttingToolWidget : public QWidget {
    Q_OBJECT
public:
    explicit CuttingToolWidget(QWidget* parent = nullptr);
    ~CuttingToolWidget() override;

    void setTool(const Tqn::CuttingTool& tool);
    Tqn::CuttingTool tool() const;
    bool isValid() const;
    // Empty when the input is acceptable; otherwise the first failing edit, in form
    // order, is focused and its message returned.
    QString errorText();

    // Whether no tool at all is acceptable (Nest's operations may have none).
    bool allowNone = false;

signals:
    void valueChanged();

private:
    struct Data;
    std::unique_ptr<Data> d;
};

class EditCuttingToolDialog : public QDialog {
    Q_OBJECT
public:
    EditCuttingToolDialog(QWidget* parent, const Tqn::CuttingTool& tool);

    CuttingToolWidget* toolWidget() const { return m_widget; }

public slots:
    void onOkButtonClicked();

private:
    CuttingToolWidget* m_widget;
};

class CuttingToolItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static QString toolText(const Tqn::CuttingTool& tool);

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;
    // Public so that views and tests can ask for a cell's text.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// Always the two kinds, bound as their codes so that SQL compares the integer column.
class CuttingToolTypeFilterWidget : public Tqn::FilterCheckListWidget {
    Q_OBJECT
public:
    CuttingToolTypeFilterWidget();

    static QString typeText(int type);

    void setItems(const QStringList& texts) override;
    QString condition(const QString& column, std::vector<QVariant>& values) const override;
};

} // namespace LibraryModule
