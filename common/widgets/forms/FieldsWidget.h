#pragma once
// The form of one record's field values: a caption, an editor (or a read-only display) chosen
// by the field's property type and an optional unit label per row; and the item delegate that
// gives property table views their date, colour and multiline editors.

#include "sketch/Property.h"

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>
#include <vector>

class QGridLayout;
class QLabel;

namespace Tqn {

class FieldsWidget : public QWidget {
    Q_OBJECT
public:
    struct Row {
        std::optional<PropertyInfo> info;
        QString name; // used in validation messages
        QLabel* caption = nullptr; // children of the form, deleted with their row
        QWidget* widget = nullptr;
        QLabel* unitLabel = nullptr;
        bool spansUnitColumn = false;
    };

    explicit FieldsWidget(QWidget* parent = nullptr);

    // Set these, then call layoutRows(true).
    bool editable = false;
    bool captionsAbove = false;

    // The caption is name followed by suffix (":" or ":*" for mandatory fields).
    void addField(const PropertyInfo& info, const QString& name, const QString& suffix, const QVariant& value);
    // A null unit text lets the widget span the unit column.
    void addRow(const QString& caption, QWidget* widget, const QString& unitText);
    void truncate(int count);
    void setFieldValue(int fieldId, const QVariant& value);
    // Field id to value of every editable field; empty with message set at the first failure.
    QMap<int, QVariant> validate(QString& message, bool focus);
    QVariant validateFieldValue(int fieldId, QString& message);
    void layoutRows(bool reset);

    const std::vector<Row>& rows() const { return m_rows; }
    QGridLayout* gridLayout() const { return m_grid; }

signals:
    void valueEdited(int fieldId);

public slots:
    void onValueEdited();

private:
    Row* findRow(int fieldId);

    QGridLayout* m_grid = nullptr;
    std::vector<Row> m_rows;
};

// The editor of a type code (null for 4, 17 and codes above 19); unitText receives the unit text
// (a null text where the editor should span the unit column). With slot, the editor's change
// signal is connected to receiver's slot.
QWidget* createFieldEditor(
    int type, const QVariant& value, QWidget* parent, const QObject* receiver, const char* slot, QString& unitText);

enum class FieldReadStatus {
    Ok = 0,
    NotANumber = 1,
    Negative = 2,
    WrongFormat = 3, // format receives the expected format
};
[[nodiscard]] FieldReadStatus readFieldEditor(int type, QWidget* editor, QVariant& value, QString& format);

// The multiline editor of table cells: Ctrl+Return or Ctrl+Enter commits.
class TextEdit : public QTextEdit {
public:
    TextEdit(QWidget* parent, std::function<void(TextEdit*)> commit);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void(TextEdit*)> m_commit;
};

class PropertyTableItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

public slots:
    void onValueSet();
};

} // namespace Tqn
