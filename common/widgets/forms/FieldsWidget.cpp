/*
 * Builds a form of captioned rows, one per property field, and supplies the in-place editors for
 * the cells of a property table. addField turns a field's type and value into an editor or a
 * read-only display widget, and addRow stores it in m_rows and has it placed in the grid.
 * Validation goes the other way: readFieldEditor turns the content of an editor back into a
 * QVariant, where an invalid variant means no value. Edits arrive in onValueEdited, which finds
 * the row by its widget and reports the field id. The table delegate shares the conversion helpers
 * but takes type and value from PropertyTableModel.
 */
#include "widgets/forms/FieldsWidget.h"

#include "base/text/TypedText.h"
#include "base/text/ValueFormatter.h"
#include "widgets/db/PropertyValues.h"
#include "widgets/editors/ColorCombo.h"
#include "widgets/editors/DateTimeEdit.h"
#include "widgets/models/PropertyTableModel.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimeZone>
#include <QtGui/QKeyEvent>
#include <QtGui/QPixmap>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace Tqn {

namespace {

namespace PT = PropertyType;

// Serves both as the placeholder of the time editor and as the pattern readFieldEditor parses
// with, so a change here also changes the accepted input.
const char* const kTimeFormat = "HH:mm:ss";
constexpr int kNumberEditMinWidth = 120;
constexpr int kMultilineMinHeight = 62;
constexpr int kTallWidgetHeight = 25;
constexpr int kSwatchSize = 16;
// Width of grid column 0 when captions stand above; the column is then empty beside the editor and
// acts as its indent.
constexpr int kCaptionIndent = 14;
constexpr int kTextEditMinWidth = 250;
constexpr int kTextEditMinHeight = 70;

// The test from Price to Angle depends on the numeric order of the PropertyType constants: a type
// inserted between them counts as a number here and has a unit in hasUnitText.
bool isNumberType(int type)
{
    return type == PT::Integer || type == PT::Number || (type >= PT::Price && type <= PT::Angle)
        || type == PT::LargeLength || type == PT::LargeArea || type == PT::Resolution;
}

bool hasUnitText(int type)
{
    return isNumberType(type) && type != PT::Integer && type != PT::Number;
}

bool mustNotBeNegative(int type)
{
    return type == PT::Length || type == PT::Area || type == PT::LargeLength || type == PT::LargeArea;
}

// An invalid variant stands for a field without a value and gives no text; it returns before any
// conversion is tried.
QString formatVariant(int type, const QVariant& value, bool withUnit)
{
    if (!value.isValid()) {
        return QString();
    }
    return formatValueText(type, variantToPropertyValue(value, type), withUnit, ValueFormatter::current());
}

// The text of a number editor: as the program's language writes numbers, which is how the
// editor reads them back.
QString editorText(int type, const QVariant& value)
{
    if (!value.isValid()) {
        return QString();
    }
    return QString::fromStdString(
        formatTypedValue(type, variantToPropertyValue(value, type), ValueFormatter::current(), typedDecimalSign()));
}

// A missing or invalid colour is shown as black, so in a swatch it cannot be told from a stored
// black.
QColor colorOf(const QVariant& value)
{
    const QColor c = value.isValid() ? value.value<QColor>() : QColor();
    return c.isValid() ? c : QColor(Qt::black);
}

QPixmap swatch(const QColor& color)
{
    QPixmap p(kSwatchSize, kSwatchSize);
    p.fill(color);
    return p;
}

// A missing value appears as the third, partly checked state. readFieldEditor takes only Checked
// as true, so a box left in that state reads back as false and not as missing.
void setCheck(QCheckBox* box, const QVariant& value)
{
    if (!value.isValid()) {
        box->setTristate(true);
        box->setCheckState(Qt::PartiallyChecked);
    }
    else {
        box->setCheckState(value.toBool() ? Qt::Checked : Qt::Unchecked);
    }
}

// Fixing the zone to UTC keeps the calendar day from moving: local midnight at UTC+2 would be
// 22:00 of the previous day in UTC. A value without a valid date gives an invalid QDateTime, which
// callers test before filling an editor.
QDateTime dateAtMidnightUtc(const QVariant& value)
{
    const QDate d = value.toDate();
    return d.isValid() ? QDateTime(d, QTime(0, 0), QTimeZone::utc()) : QDateTime();
}

// Keeps the instant and changes only how it is expressed: 14:00 at UTC+2 becomes 12:00 UTC.
QDateTime asUtc(const QVariant& value)
{
    const QDateTime dt = value.toDateTime();
    return dt.isValid() ? dt.toUTC() : QDateTime();
}

void makeNumberEdit(QLineEdit* edit, bool withMinimumWidth)
{
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (withMinimumWidth) {
        edit->setMinimumWidth(kNumberEditMinWidth);
    }
    edit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// Trims the ends and drops carriage returns, leaving bare line feeds: " a\r\nb \r\n" becomes
// "a\nb".
QString cleanMultiline(const QString& text)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char('\r'));
    return t;
}

} // namespace

// Fills the editor first and connects its signal last, so the initial value is not reported as an
// edit. Returns null for a type that has no editor, and addField then adds no row. unitText also
// steers the layout: a null text lets the editor extend over the unit column, while an empty but
// non-null text keeps it in its own column.
QWidget* createFieldEditor(
    int type, const QVariant& value, QWidget* parent, const QObject* receiver, const char* slot, QString& unitText)
{
    QWidget* editor = nullptr;
    const char* signal = nullptr;
    unitText = QStringLiteral("");
    switch (type) {
    case PT::YesNo: {
        auto* box = new QCheckBox(parent);
        setCheck(box, value);
        editor = box;
        signal = SIGNAL(stateChanged(int));
        break;
    }
    case PT::Text: {
        auto* edit = new QLineEdit(value.toString(), parent);
        editor = edit;
        // textEdited is emitted for user input but not for setText, so setFieldValue can fill a
        // line without raising valueEdited. The stateChanged and textChanged signals used for
        // check boxes and multi-line text also fire when code changes the content.
        signal = SIGNAL(textEdited(const QString&));
        unitText = QString();
        break;
    }
    case PT::Date:
    case PT::DateTime: {
        auto* edit = new DateTimeEdit(type == PT::DateTime, parent);
        const QDateTime dt = type == PT::Date ? dateAtMidnightUtc(value) : asUtc(value);
        if (dt.isValid()) {
            edit->setDateTime(dt);
        }
        edit->comboBox()->lineEdit()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        editor = edit;
        signal = SIGNAL(valueEdited());
        break;
    }
    case PT::Time: {
        auto* edit = new QLineEdit(formatVariant(type, value, false), parent);
        edit->setPlaceholderText(QString::fromLatin1(kTimeFormat));
        makeNumberEdit(edit, false);
        editor = edit;
        signal = SIGNAL(textEdited(const QString&));
        break;
    }
    case PT::Color: {
        auto* combo = new ColorCombo(parent);
        combo->setColor(colorOf(value));
        editor = combo;
        // The combo keeps one swatch item: its index never changes, a chosen colour is announced
        // by activated().
        signal = SIGNAL(activated());
        break;
    }
    case PT::MultilineText: {
        auto* edit = new QTextEdit(parent);
        edit->setAcceptRichText(false);
        edit->setTabChangesFocus(true);
        edit->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        edit->setLineWrapMode(QTextEdit::WidgetWidth);
        edit->setMinimumHeight(kMultilineMinHeight);
        edit->setPlainText(value.toString());
        editor = edit;
        signal = SIGNAL(textChanged());
        unitText = QString();
        break;
    }
    default:
        if (!isNumberType(type)) {
            return nullptr;
        }
        {
            auto* edit = new QLineEdit(editorText(type, value), parent);
            makeNumberEdit(edit, true);
            editor = edit;
            signal = SIGNAL(textEdited(const QString&));
            if (hasUnitText(type)) {
                unitText = QString::fromStdString(ValueFormatter::current().unitText(type));
            }
        }
        break;
    }
    if (slot && receiver) {
        // The signal is matched by its text at run time, so a wrong signature still compiles and
        // only produces a warning and no connection.
        QObject::connect(editor, signal, receiver, slot);
    }
    return editor;
}

// An empty field returns Ok with value left invalid; whether that is acceptable is decided by the
// callers from isMandatory. format is written only together with WrongFormat and holds the pattern
// to quote in the message.
FieldReadStatus readFieldEditor(int type, QWidget* editor, QVariant& value, QString& format)
{
    value = QVariant();
    switch (type) {
    case PT::YesNo:
        if (auto* box = qobject_cast<QCheckBox*>(editor)) {
            value = QVariant(box->checkState() == Qt::Checked);
        }
        return FieldReadStatus::Ok;
    case PT::Color:
        if (auto* combo = qobject_cast<ColorCombo*>(editor)) {
            value = QVariant(combo->color());
        }
        return FieldReadStatus::Ok;
    case PT::MultilineText:
        if (auto* edit = qobject_cast<QTextEdit*>(editor)) {
            const QString t = cleanMultiline(edit->toPlainText());
            // Text made of blanks and line breaks alone has been trimmed to nothing and counts as
            // no value, so it does not satisfy a mandatory field.
            if (!t.isEmpty()) {
                value = QVariant(t);
            }
        }
        return FieldReadStatus::Ok;
    case PT::Time: {
        auto* edit = qobject_cast<QLineEdit*>(editor);
        const QString t = edit ? edit->text().trimmed() : QString();
        if (t.isEmpty()) {
            return FieldReadStatus::Ok;
        }
        // Parses with the pattern stored in the placeholder. With HH:mm:ss, an input of 25:00:00
        // gives an invalid time and ends as WrongFormat.
        const QTime time = QTime::fromString(t, edit->placeholderText());
        if (!time.isValid()) {
            format = edit->placeholderText();
            return FieldReadStatus::WrongFormat;
        }
        value = QVariant(time);
        return FieldReadStatus::Ok;
    }
    case PT::Date:
    case PT::DateTime: {
        auto* edit = qobject_cast<DateTimeEdit*>(editor);
        if (!edit || edit->isEmpty()) {
            return FieldReadStatus::Ok;
        }
        const QDateTime dt = edit->dateTime();
        if (!dt.isValid()) {
            format = edit->comboBox()->lineEdit()->placeholderText();
            return FieldReadStatus::WrongFormat;
        }
        // A Date field keeps only the calendar day, the counterpart of the midnight time that
        // dateAtMidnightUtc added for the editor.
        value = type == PT::Date ? QVariant(dt.date()) : QVariant(dt);
        return FieldReadStatus::Ok;
    }
    default: {
        auto* edit = qobject_cast<QLineEdit*>(editor);
        const QString t = edit ? edit->text().trimmed() : QString();
        if (t.isEmpty()) {
            return FieldReadStatus::Ok;
        }
        // Uses the same formatter and decimal sign as editorText. The two must stay in step, or
        // text the form wrote itself may be refused or read as another number.
        const Value parsed = parseTypedValue(t.toStdString(), type, ValueFormatter::current(), typedDecimalSign());
        if (parsed.isEmpty()) {
            return FieldReadStatus::NotANumber;
        }
        // The sign matters only for lengths and areas: -2 is refused in a Length field but
        // accepted in an Angle field.
        if (mustNotBeNegative(type) && parsed.kind() == Value::Decimal && parsed.toDecimal() < 0.0) {
            return FieldReadStatus::Negative;
        }
        propertyValueToVariant(value, type, parsed);
        return FieldReadStatus::Ok;
    }
    }
}

FieldsWidget::FieldsWidget(QWidget* parent)
    : QWidget(parent)
{
    layoutRows(true);
}

// Data, Image and unknown types get no row. A row holds an editor only if both the form and the
// field are editable. The form's flag is read at this moment, so rows added earlier keep the kind
// of widget they have.
void FieldsWidget::addField(const PropertyInfo& info, const QString& name, const QString& suffix, const QVariant& value)
{
    const int type = info.type;
    if (type == PT::Data || type == PT::Image || !isValidPropertyType(type)) {
        return;
    }
    QWidget* widget = nullptr;
    QString unitText;
    if (editable && info.isEditable) {
        widget = createFieldEditor(type, value, this, this, SLOT(onValueEdited()), unitText);
    }
    else {
        switch (type) {
        case PT::YesNo: {
            auto* box = new QCheckBox(this);
            setCheck(box, value);
            box->setEnabled(false);
            widget = box;
            unitText = QStringLiteral("");
            break;
        }
        case PT::Text:
        case PT::MultilineText: {
            auto* label = new QLabel(value.toString(), this);
            label->setWordWrap(true);
            widget = label;
            break;
        }
        case PT::Color: {
            auto* label = new QLabel(this);
            label->setPixmap(swatch(colorOf(value)));
            widget = label;
            unitText = QStringLiteral("");
            break;
        }
        default: {
            // The unit is already part of this text, and unitText stays null, so the label may use
            // the unit column as well.
            auto* label = new QLabel(formatVariant(type, value, true), this);
            label->setWordWrap(true);
            widget = label;
            break;
        }
        }
    }
    if (!widget) {
        return;
    }
    addRow(name + suffix, widget, unitText);
    // addRow stores a row without field data, so it is completed here on the last element. Rows
    // without info are passed over by findRow, validate and onValueEdited. The name is kept
    // without the suffix because the messages quote it.
    m_rows.back().info = info;
    m_rows.back().name = name;
}

void FieldsWidget::addRow(const QString& caption, QWidget* widget, const QString& unitText)
{
    Row row;
    row.caption = new QLabel(caption, this);
    row.caption->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    // A label centres its text vertically by default; beside a tall widget such as a multi-line
    // editor the caption is moved up to the first line.
    if (widget && widget->sizeHint().height() > kTallWidgetHeight) {
        row.caption->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    }
    if (widget) {
        widget->setParent(this);
    }
    row.widget = widget;
    if (!unitText.isEmpty()) {
        row.unitLabel = new QLabel(unitText, this);
    }
    // Null and empty differ here: null gives the widget two columns, "" gives it one and leaves
    // the unit column blank, and "m" gives it one with a unit label beside it.
    row.spansUnitColumn = unitText.isNull();
    m_rows.push_back(std::move(row));
    layoutRows(false);
}

// Keeps the first count rows; zero or a negative count removes them all. Deleting a widget takes
// it out of the grid, but QGridLayout never lowers its row count, from which layoutRows works out
// what is already placed. The grid is therefore rebuilt.
void FieldsWidget::truncate(int count)
{
    const size_t keep = static_cast<size_t>(std::max(count, 0));
    while (m_rows.size() > keep) {
        Row& row = m_rows.back();
        delete row.caption;
        delete row.widget;
        delete row.unitLabel;
        m_rows.pop_back();
    }
    layoutRows(true);
}

// Without reset, only rows that are not yet in the grid are placed. Column 0 holds captions,
// column 1 editors and column 2 units, which takes the spare width. With captions above, the
// caption spans all three columns and the editor goes one grid row lower.
void FieldsWidget::layoutRows(bool reset)
{
    if (reset || !m_grid) {
        // A widget accepts a single layout, so the old one must be gone before the new one is
        // installed. The row widgets are children of this form, not of the layout, and survive.
        delete m_grid;
        m_grid = new QGridLayout(this);
        m_grid->setContentsMargins(0, 0, 0, 0);
        if (captionsAbove) {
            m_grid->setColumnMinimumWidth(0, kCaptionIndent);
        }
        m_grid->setColumnStretch(2, 1);
    }
    const int step = captionsAbove ? 2 : 1;
    // An empty QGridLayout already reports one row, hence the test of count(). With captions
    // above, three placed fields fill six grid rows, 6 / 2 = 3, and the next field goes to grid
    // rows 6 and 7. After a change of captionsAbove the grid needs a reset, since this division
    // assumes one step throughout.
    const int laidOut = m_grid->count() == 0 ? 0 : m_grid->rowCount() / step;
    for (size_t i = static_cast<size_t>(laidOut); i < m_rows.size(); ++i) {
        const Row& row = m_rows[i];
        const int r = static_cast<int>(i) * step;
        int editorRow = r;
        if (captionsAbove) {
            m_grid->addWidget(row.caption, r, 0, 1, 3);
            editorRow = r + 1;
        }
        else {
            m_grid->addWidget(row.caption, r, 0);
        }
        if (row.widget) {
            m_grid->addWidget(row.widget, editorRow, 1, 1, row.spansUnitColumn ? 2 : 1);
        }
        if (row.unitLabel) {
            m_grid->addWidget(row.unitLabel, editorRow, 2);
        }
    }
}

// Returns the first match, or null. The pointer refers into m_rows, so it must not be kept while
// rows are added or removed.
FieldsWidget::Row* FieldsWidget::findRow(int fieldId)
{
    for (Row& row : m_rows) {
        if (row.info && row.info->fieldId == fieldId) {
            return &row;
        }
    }
    return nullptr;
}

// Updates whatever widget the row was built with, found by casts, since the same type may be shown
// by an editor or by a label. An unknown field id is ignored.
void FieldsWidget::setFieldValue(int fieldId, const QVariant& value)
{
    Row* row = findRow(fieldId);
    if (!row || !row->widget) {
        return;
    }
    const int type = row->info->type;
    const bool isEditor = editable && row->info->isEditable;
    auto* label = qobject_cast<QLabel*>(row->widget);
    auto* line = qobject_cast<QLineEdit*>(row->widget);
    switch (type) {
    case PT::YesNo:
        if (auto* box = qobject_cast<QCheckBox*>(row->widget)) {
            setCheck(box, value);
        }
        return;
    case PT::Text:
        if (line) {
            line->setText(value.toString());
        }
        else if (label) {
            label->setText(value.toString());
        }
        return;
    case PT::Data:
    case PT::Image:
        return;
    case PT::Color:
        if (auto* combo = qobject_cast<ColorCombo*>(row->widget)) {
            combo->setColor(colorOf(value));
        }
        else if (label) {
            label->setPixmap(swatch(colorOf(value)));
        }
        return;
    case PT::MultilineText:
        if (auto* edit = qobject_cast<QTextEdit*>(row->widget)) {
            edit->setPlainText(value.toString());
        }
        else if (label) {
            label->setText(value.toString());
        }
        return;
    case PT::Date:
    case PT::DateTime:
        if (auto* edit = qobject_cast<DateTimeEdit*>(row->widget); edit && isEditor) {
            const QDateTime dt = type == PT::Date ? dateAtMidnightUtc(value) : asUtc(value);
            if (dt.isValid()) {
                edit->setDateTime(dt);
            }
            return;
        }
        break;
    default:
        if (!isValidPropertyType(type)) {
            return;
        }
        break;
    }
    // An editor gets the bare number in the form readFieldEditor can parse; a label gets the
    // display text with its unit.
    const QString text = isEditor && line ? editorText(type, value) : formatVariant(type, value, !isEditor);
    if (line) {
        line->setText(text);
    }
    else if (label) {
        label->setText(text);
    }
}

// Stops at the first field that fails, sets message and returns an empty map. A form without
// editable fields also gives an empty map, so message tells the two apart; it is not touched on
// success and should be empty beforehand. Optional fields left empty are in the map with an
// invalid value.
QMap<int, QVariant> FieldsWidget::validate(QString& message, bool focus)
{
    QMap<int, QVariant> values;
    for (const Row& row : m_rows) {
        if (!row.info || !row.info->isEditable || !row.widget) {
            continue;
        }
        QVariant value;
        QString format;
        const FieldReadStatus status = readFieldEditor(row.info->type, row.widget, value, format);
        if (status != FieldReadStatus::Ok) {
            switch (status) {
            case FieldReadStatus::NotANumber:
                message = QCoreApplication::translate("FieldsWidget", "The field '%1' must be a number.").arg(row.name);
                break;
            case FieldReadStatus::Negative:
                message = QCoreApplication::translate("FieldsWidget", "The field '%1' must be > 0.").arg(row.name);
                break;
            default:
                message = QCoreApplication::translate("FieldsWidget", "The field '%1' must have the format '%2'.")
                              .arg(row.name, format);
                break;
            }
            if (focus) {
                // Selecting the whole text lets the user type over the wrong entry; editors that
                // are not plain line edits only get the focus.
                if (auto* line = qobject_cast<QLineEdit*>(row.widget)) {
                    line->selectAll();
                }
                row.widget->setFocus();
            }
            return {};
        }
        if (row.info->isMandatory && !value.isValid()) {
            message = QCoreApplication::translate("FieldsWidget", "The field '%1' is required.").arg(row.name);
            if (focus) {
                row.widget->setFocus();
            }
            return {};
        }
        values.insert(row.info->fieldId, value);
    }
    return values;
}

// Checks one field and leaves the focus alone. An unknown field id returns an invalid value
// without a message, just like an optional field that is empty.
QVariant FieldsWidget::validateFieldValue(int fieldId, QString& message)
{
    Row* row = findRow(fieldId);
    if (!row || !row->widget) {
        return QVariant();
    }
    QVariant value;
    QString format;
    switch (readFieldEditor(row->info->type, row->widget, value, format)) {
    case FieldReadStatus::NotANumber:
        message = QCoreApplication::translate("FieldsWidget", "Enter a number.");
        break;
    case FieldReadStatus::Negative:
        message = QCoreApplication::translate("FieldsWidget", "Enter a number > 0.");
        break;
    case FieldReadStatus::WrongFormat:
        message = QCoreApplication::translate("FieldsWidget", "Enter a value in the format '%1'.").arg(format);
        break;
    case FieldReadStatus::Ok:
        if (row->info->isMandatory && !value.isValid()) {
            message = QCoreApplication::translate("FieldsWidget", "Enter a value.");
        }
        break;
    }
    return value;
}

// The editors' signals do not carry a field id, so the row is found by comparing its widget with
// sender(). This works only when called through a signal connection, and the connected object must
// be the row's widget itself.
void FieldsWidget::onValueEdited()
{
    QObject* from = sender();
    for (const Row& row : m_rows) {
        if (row.widget && row.widget == from && row.info) {
            emit valueEdited(row.info->fieldId);
            return;
        }
    }
}

TextEdit::TextEdit(QWidget* parent, std::function<void(TextEdit*)> commit)
    : QTextEdit(parent)
    , m_commit(std::move(commit))
{
    setAcceptRichText(false);
    setTabChangesFocus(true);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // The preferred minimum is capped by the parent: in a parent 180 wide and 400 high the editor
    // gets a minimum of 180 by 70.
    int w = kTextEditMinWidth;
    int h = kTextEditMinHeight;
    if (parent) {
        w = std::min(w, parent->width());
        h = std::min(h, parent->height());
    }
    setMinimumSize(w, h);
}

// Return alone goes to the base class and starts a new line, so Ctrl+Return is the key that
// finishes editing. It is consumed here even if no commit function was given.
void TextEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() == Qt::ControlModifier
        && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        if (m_commit) {
            m_commit(this);
        }
        return;
    }
    QTextEdit::keyPressEvent(event);
}

namespace {

// Gives -1 for an index of another model class, a proxy included, or for a column out of range.
// The delegate methods then fall through to the standard behaviour.
int cellType(const QModelIndex& index)
{
    const auto* model = qobject_cast<const PropertyTableModel*>(index.model());
    if (!model || index.column() < 0 || static_cast<size_t>(index.column()) >= model->columns().size()) {
        return -1;
    }
    return model->columns()[static_cast<size_t>(index.column())].info.type;
}

QVariant cellValue(const QModelIndex& index)
{
    const auto* model = qobject_cast<const PropertyTableModel*>(index.model());
    return model ? model->value(index) : QVariant();
}

} // namespace

QWidget* PropertyTableItemDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    switch (cellType(index)) {
    case PT::Date: {
        auto* edit = new DateTimeEdit(false, parent);
        // A chosen date commits and closes the editor at once. The date-time editor below has no
        // such connection, so it stays open while date and time are both being set.
        connect(edit, SIGNAL(valueChanged()), this, SLOT(onValueSet()));
        return edit;
    }
    case PT::DateTime:
        return new DateTimeEdit(true, parent);
    case PT::Color: {
        auto* combo = new ColorCombo(parent);
        combo->setFrame(false);
        connect(combo, SIGNAL(activated()), this, SLOT(onValueSet()));
        return combo;
    }
    case PT::MultilineText: {
        // createEditor is const, but emitting the delegate's signals needs a non-const object.
        auto* self = const_cast<PropertyTableItemDelegate*>(this);
        return new TextEdit(parent, [self](TextEdit* editor) {
            emit self->commitData(editor);
            emit self->closeEditor(editor, QAbstractItemDelegate::NoHint);
        });
    }
    default:
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
}

void PropertyTableItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const int type = cellType(index);
    switch (type) {
    case PT::Date:
    case PT::DateTime:
        if (auto* edit = qobject_cast<DateTimeEdit*>(editor)) {
            const QVariant v = cellValue(index);
            const QDateTime dt = type == PT::Date ? dateAtMidnightUtc(v) : asUtc(v);
            if (dt.isValid()) {
                edit->setDateTime(dt);
            }
            // Opens the list as soon as the cell is edited, sparing the user a second click.
            edit->comboBox()->showPopup();
            return;
        }
        break;
    case PT::Color:
        if (auto* combo = qobject_cast<ColorCombo*>(editor)) {
            combo->setColor(colorOf(cellValue(index)));
            combo->showPopup();
            return;
        }
        break;
    case PT::MultilineText:
        if (auto* edit = dynamic_cast<TextEdit*>(editor)) {
            edit->setPlainText(cellValue(index).toString());
            if (QWidget* parent = edit->parentWidget()) {
                // The minimum size can make the editor larger than its cell, so it is shifted back
                // inside the parent. QRect::right() is the last pixel inside, hence the + 1: at x
                // = 200 and 250 wide in a parent of 400, dx is 450 - 400 = 50 and x becomes 150.
                const QRect r = edit->geometry();
                const int dx = std::max(0, r.right() + 1 - parent->width());
                const int dy = std::max(0, r.bottom() + 1 - parent->height());
                edit->move(r.x() - dx, r.y() - dy);
            }
            return;
        }
        break;
    default:
        break;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void PropertyTableItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    switch (cellType(index)) {
    case PT::Date:
    case PT::DateTime:
        if (auto* edit = qobject_cast<DateTimeEdit*>(editor)) {
            // An emptied editor writes a null QDateTime, whereas an entry that is not a valid date
            // writes nothing and leaves the cell as it was.
            if (edit->isEmpty()) {
                model->setData(index, QVariant(QDateTime()), Qt::EditRole);
            }
            else if (const QDateTime dt = edit->dateTime(); dt.isValid()) {
                model->setData(index, QVariant(dt), Qt::EditRole);
            }
            return;
        }
        break;
    case PT::Color:
        if (auto* combo = qobject_cast<ColorCombo*>(editor)) {
            model->setData(index, QVariant(combo->color()), Qt::EditRole);
            return;
        }
        break;
    case PT::MultilineText:
        if (auto* edit = dynamic_cast<TextEdit*>(editor)) {
            model->setData(index, QVariant(cleanMultiline(edit->toPlainText())), Qt::EditRole);
            return;
        }
        break;
    default:
        break;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

void PropertyTableItemDelegate::onValueSet()
{
    auto* editor = qobject_cast<QWidget*>(sender());
    if (!editor) {
        return;
    }
    // The commit must come before the close, because the view reads the editor through
    // setModelData on commitData and disposes of it on closeEditor. NoHint keeps the view from
    // moving on to another cell.
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}

} // namespace Tqn
