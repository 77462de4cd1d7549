/*
 * Lets a user edit a list of property fields in a table: order, name, type, and the mandatory and
 * visible flags. TableModel owns the data and the rules on what may change, ItemDelegate supplies
 * combo boxes for names and types, and the widget adds the buttons and keeps their state in step
 * with the selection. Ids below kFirstUserFieldId belong to standard fields, whose name and type
 * come from a given list and which can be picked once each; other fields are free. A caller checks
 * validate() and then takes the result from fields().
 */
#include "widgets/forms/FieldSettingsWidget.h"

#include "base/text/ValueFormatter.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtGui/QColor>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTableView>

#include <algorithm>

namespace Tqn {

namespace {

namespace PT = PropertyType;

// The values are the column numbers of the model, and ColumnCount has to stay last and equal to
// their number.
enum Column : int { NameColumn = 0, TypeColumn = 1, MandatoryColumn = 2, VisibleColumn = 3, ColumnCount = 4 };

constexpr int kTypeColumnWidth = 150;
constexpr int kIconSize = 24;

// The order in which the type combo offers the codes; data, image and resolution are not offered.
constexpr int kOfferedTypes[] = { 3, 18, 5, 6, 7, 14, 0, 1, 2, 8, 9, 10, 11, 15, 12, 16, 13 };

QString fromUtf8(const std::string& s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Falls back to an icon of the current style when the resource is not built in, so a button does
// not end up blank.
QIcon buttonIcon(const char* resource, QStyle::StandardPixmap fallback)
{
    const QString path = QString::fromLatin1(resource);
    return QFile::exists(path) ? QIcon(path) : QApplication::style()->standardIcon(fallback);
}

QString unitOf(int code)
{
    return QString::fromStdString(ValueFormatter::current().unitText(code));
}

} // namespace

// Gives the text for a type code, or an empty string for an unknown one. The table and the type
// combo both use it, and the delegate finds the current entry by comparing these texts, so the two
// must not be worded differently. Units are looked up on each call.
QString propertyTypeName(int code)
{
    switch (code) {
    case 0:
        return QCoreApplication::translate("FieldSettingsWidget", "Yes/no");
    case 1:
        return QCoreApplication::translate("FieldSettingsWidget", "Integer number");
    case 2:
        return QCoreApplication::translate("FieldSettingsWidget", "Decimal number");
    case 3:
        return QCoreApplication::translate("FieldSettingsWidget", "Text (single line)");
    case 4:
        return QCoreApplication::translate("FieldSettingsWidget", "Data");
    case 5:
        return QCoreApplication::translate("FieldSettingsWidget", "Date");
    case 6:
        return QCoreApplication::translate("FieldSettingsWidget", "Time");
    case 7:
        return QCoreApplication::translate("FieldSettingsWidget", "Date and time");
    case 8:
        return QCoreApplication::translate("FieldSettingsWidget", "Price");
    case 9:
        // Prices take the unit of the large length or area, whereas plain lengths and areas below
        // use the unit of their own code.
        return QCoreApplication::translate("FieldSettingsWidget", "Price per length (in %1)")
            .arg(unitOf(PT::LargeLength));
    case 10:
        return QCoreApplication::translate("FieldSettingsWidget", "Price per area (in %1)").arg(unitOf(PT::LargeArea));
    case 11:
    case 15:
        return QCoreApplication::translate("FieldSettingsWidget", "Length (in %1)").arg(unitOf(code));
    case 12:
    case 16:
        return QCoreApplication::translate("FieldSettingsWidget", "Area (in %1)").arg(unitOf(code));
    case 13:
        return QCoreApplication::translate("FieldSettingsWidget", "Angle");
    case 14:
        return QCoreApplication::translate("FieldSettingsWidget", "Color");
    case 17:
        return QCoreApplication::translate("FieldSettingsWidget", "Image");
    case 18:
        return QCoreApplication::translate("FieldSettingsWidget", "Multiline text");
    case 19:
        return QCoreApplication::translate("FieldSettingsWidget", "Image resolution");
    default:
        return QString();
    }
}

// ---- model

FieldSettingsWidget::TableModel::TableModel(
    std::vector<PropertyInfo> fields, std::vector<PropertyInfo> standardFields, std::vector<int32_t> fixedIds)
    : m_standardFields(std::move(standardFields))
    , m_fields(std::move(fields))
    , m_new(m_fields.size(), false)
    , m_fixedIds(std::move(fixedIds))
{
    // At first all standard ids are free; the loop after this one takes out those already in use.
    // The size of m_new is read from m_fields, since the parameter has been moved from, so
    // m_fields must be declared before m_new.
    for (const PropertyInfo& s : m_standardFields) {
        m_availableIds.insert(s.fieldId);
    }
    for (PropertyInfo& f : m_fields) {
        m_availableIds.erase(f.fieldId);
        // Standard names come from the list given by the caller, because fields() hands such
        // fields out with an empty name.
        if (f.fieldId < kFirstUserFieldId) {
            if (const PropertyInfo* s = standardField(f.fieldId)) {
                f.name = s->name;
            }
        }
    }
}

FieldSettingsWidget::TableModel::~TableModel() = default;

int FieldSettingsWidget::TableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_fields.size());
}

int FieldSettingsWidget::TableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

// Returns null for an id that is not in the standard list. The pointer refers to an element of
// m_standardFields.
const PropertyInfo* FieldSettingsWidget::TableModel::standardField(int32_t id) const
{
    for (const PropertyInfo& s : m_standardFields) {
        if (s.fieldId == id) {
            return &s;
        }
    }
    return nullptr;
}

// Fixed fields cannot be removed, and their mandatory flag is locked.
bool FieldSettingsWidget::TableModel::isFixed(int32_t id) const
{
    return std::find(m_fixedIds.begin(), m_fixedIds.end(), id) != m_fixedIds.end();
}

// Makes a standard field available again when its row is removed or takes another id. User ids and
// unknown ids are not added, so they never show up among the offered names.
void FieldSettingsWidget::TableModel::releaseStandardId(int32_t id)
{
    if (id < kFirstUserFieldId && standardField(id)) {
        m_availableIds.insert(id);
    }
}

// Judges the cell alone; whether the whole table may be edited is added by flags(). Existing
// standard fields allow neither name nor type to change.
bool FieldSettingsWidget::TableModel::isCellEditable(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= rowCount()) {
        return false;
    }
    const size_t row = static_cast<size_t>(index.row());
    const PropertyInfo& f = m_fields[row];
    switch (index.column()) {
    case NameColumn:
        // A new row may still switch between standard and user field, so its name stays open even
        // after a standard field was picked.
        return m_new[row] || f.fieldId >= kFirstUserFieldId;
    case TypeColumn:
        // The type can be chosen only while the field is new and not a standard one, whose type is
        // given by the list.
        return m_new[row] && f.fieldId >= kFirstUserFieldId;
    default:
        return false;
    }
}

// Display and edit role return the same text, which the delegate uses to find the current entry in
// its combo boxes.
QVariant FieldSettingsWidget::TableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) {
        return QVariant();
    }
    const PropertyInfo& f = m_fields[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (index.column() == NameColumn) {
            return fromUtf8(f.name);
        }
        if (index.column() == TypeColumn) {
            return propertyTypeName(f.type);
        }
        return QVariant();
    case Qt::CheckStateRole:
        if (index.column() == MandatoryColumn) {
            return f.isMandatory ? Qt::Checked : Qt::Unchecked;
        }
        if (index.column() == VisibleColumn) {
            return f.isVisible ? Qt::Checked : Qt::Unchecked;
        }
        return QVariant();
    case Qt::ForegroundRole:
        // Grey marks what cannot be edited by its own rules, independent of the table's editable
        // state.
        if (!isCellEditable(index)) {
            return QColor(128, 128, 128, 255);
        }
        return QVariant();
    default:
        return QVariant();
    }
}

// Applies an edit and returns false when nothing was accepted. Whether a cell may be edited is
// answered by flags(), which the view consults; it is not tested again here.
bool FieldSettingsWidget::TableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= rowCount()) {
        return false;
    }
    const int row = index.row();
    PropertyInfo& f = m_fields[static_cast<size_t>(row)];
    if (role == Qt::EditRole) {
        if (index.column() == TypeColumn) {
            f.type = value.toInt();
            // Color fields are always mandatory, and flags() locks the check box for this type.
            if (f.type == PT::Color) {
                f.isMandatory = true;
            }
            // Covers the flag columns too, because choosing Color may have changed the mandatory
            // mark.
            emit dataChanged(this->index(row, TypeColumn), this->index(row, ColumnCount - 1));
            return true;
        }
        if (index.column() == NameColumn) {
            // The type of the variant carries the meaning: a number is the id of a picked standard
            // field, a string is a typed name. The delegate relies on this distinction.
            if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong) {
                const int32_t picked = static_cast<int32_t>(value.toLongLong());
                const PropertyInfo* s = standardField(picked);
                // An id outside the standard list is refused before the row has been touched.
                if (!s) {
                    return false;
                }
                // Picking the row's own standard field again must not overwrite flags the user has
                // set, such as mandatory.
                if (picked != f.fieldId) {
                    // The old id is freed before the new one is taken and before f.fieldId
                    // changes, as the old value is needed here.
                    releaseStandardId(f.fieldId);
                    m_availableIds.erase(picked);
                    f.fieldId = picked;
                    f.name = s->name;
                    f.type = s->type;
                    f.isEditable = s->isEditable;
                    f.isMandatory = s->isMandatory || s->type == PT::Color;
                }
                emit dataChanged(this->index(row, 0), this->index(row, ColumnCount - 1));
                return true;
            }
            // A typed name turns a standard field into a user field: its standard id goes back to
            // the pool and kFirstUserFieldId takes its place. The type and flags it had remain.
            releaseStandardId(f.fieldId);
            if (f.fieldId < kFirstUserFieldId) {
                f.fieldId = kFirstUserFieldId;
            }
            f.name = value.toString().toStdString();
            emit dataChanged(index, index);
            return true;
        }
        return false;
    }
    if (role == Qt::CheckStateRole) {
        const bool checked = value.toInt() == Qt::Checked;
        if (index.column() == MandatoryColumn) {
            f.isMandatory = checked;
        }
        else if (index.column() == VisibleColumn) {
            f.isVisible = checked;
        }
        else {
            return false;
        }
        emit dataChanged(index, index);
        return true;
    }
    return false;
}

// Only the horizontal header has texts; the third argument of translate() tells translators what
// is meant.
QVariant FieldSettingsWidget::TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QVariant();
    }
    switch (section) {
    case NameColumn:
        return QCoreApplication::translate("FieldSettingsWidget", "Field name");
    case TypeColumn:
        return QCoreApplication::translate("FieldSettingsWidget", "Type", "Type of data stored in the field");
    case MandatoryColumn:
        return QCoreApplication::translate("FieldSettingsWidget", "Mandatory", "Is the field mandatory or not?");
    case VisibleColumn:
        return QCoreApplication::translate("FieldSettingsWidget", "Visible", "Is the field visible or not?");
    default:
        return QVariant();
    }
}

// Combines the rules of the single cell with the state of the whole table.
Qt::ItemFlags FieldSettingsWidget::TableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= rowCount()) {
        return Qt::NoItemFlags;
    }
    const PropertyInfo& f = m_fields[static_cast<size_t>(index.row())];
    switch (index.column()) {
    case NameColumn:
    case TypeColumn:
        if (m_editable && isCellEditable(index)) {
            return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
        }
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    case MandatoryColumn:
        // The mark can be changed only if the table is editable, the field is neither fixed nor a
        // color, and the field itself allows editing.
        if (m_editable && !isFixed(f.fieldId) && f.isEditable && f.type != PT::Color) {
            return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
        }
        // Still checkable so that the box is drawn, but not enabled, so it cannot be clicked.
        return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
    default:
        return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | (m_editable ? Qt::ItemIsEnabled : Qt::NoItemFlags);
    }
}

// Swaps a row with its neighbour and does nothing at either end of the list or for a row outside
// it.
void FieldSettingsWidget::TableModel::moveField(int row, bool down)
{
    const int other = down ? row + 1 : row - 1;
    if (row < 0 || other < 0 || row >= rowCount() || other >= rowCount()) {
        return;
    }
    std::swap(m_fields[static_cast<size_t>(row)], m_fields[static_cast<size_t>(other)]);
    // The new mark has to travel with its field, or the wrong row would become editable. The
    // elements of vector<bool> are proxies, not real references, so they are exchanged through a
    // plain bool.
    const bool a = m_new[static_cast<size_t>(row)];
    m_new[static_cast<size_t>(row)] = m_new[static_cast<size_t>(other)];
    m_new[static_cast<size_t>(other)] = a;
    // Reported as changed contents, not as moved rows, so a view's selection stays on the old row
    // number and the caller has to select the new one.
    emit dataChanged(index(std::min(row, other), 0), index(std::max(row, other), ColumnCount - 1));
}

// Appends a visible, optional text field and returns its row. No name is set, so validate()
// complains until the user enters one.
int FieldSettingsWidget::TableModel::addField()
{
    beginResetModel();
    PropertyInfo f;
    // Every new user field gets this same id, so several rows can share it and an id does not
    // identify a row.
    f.fieldId = kFirstUserFieldId;
    f.type = PT::Text;
    f.isMandatory = false;
    f.isEditable = true;
    f.isVisible = true;
    m_fields.push_back(f);
    m_new.push_back(true);
    endResetModel();
    return rowCount() - 1;
}

void FieldSettingsWidget::TableModel::removeField(int row)
{
    if (row < 0 || row >= rowCount()) {
        return;
    }
    beginResetModel();
    // Needs the field's id, so it has to come before the erase.
    releaseStandardId(m_fields[static_cast<size_t>(row)].fieldId);
    m_fields.erase(m_fields.begin() + row);
    m_new.erase(m_new.begin() + row);
    endResetModel();
}

void FieldSettingsWidget::TableModel::setEditable(bool editable)
{
    // The editable state affects the flags of all cells; a reset makes views ask for them again.
    // It also clears the selection.
    beginResetModel();
    m_editable = editable;
    endResetModel();
}

// ---- delegate

QWidget* FieldSettingsWidget::ItemDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Null if the view shows some other model, for example a proxy; the standard editor is used
    // then.
    const auto* model = qobject_cast<const TableModel*>(index.model());
    if (!model) {
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
    const size_t row = static_cast<size_t>(index.row());
    const PropertyInfo& f = model->fields().at(row);
    // New rows get a combo that offers standard fields and also accepts a free name. Existing user
    // fields fall through to the standard text editor at the end.
    if (index.column() == NameColumn && model->isNew(index.row())) {
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        // Typed text must not become a list entry, since it would carry no field id.
        combo->setInsertPolicy(QComboBox::NoInsert);
        std::vector<const PropertyInfo*> offered;
        for (const PropertyInfo& s : model->standardFields()) {
            // The row's own standard field is not among the available ones but must be listed, or
            // the current name would not be found.
            if (s.fieldId == f.fieldId || model->availableStandardIds().count(s.fieldId)) {
                offered.push_back(&s);
            }
        }
        std::sort(offered.begin(), offered.end(), [](const PropertyInfo* a, const PropertyInfo* b) {
            return QString::localeAwareCompare(fromUtf8(a->name), fromUtf8(b->name)) < 0;
        });
        for (const PropertyInfo* s : offered) {
            // The id travels as item data, and setModelData() passes it on in place of the name.
            combo->addItem(fromUtf8(s->name), QVariant(static_cast<int>(s->fieldId)));
        }
        // The list may be empty when every standard field is in use, hence at least 1.
        combo->setMaxVisibleItems(std::max(1, combo->count()));
        return combo;
    }
    // Standard fields get no type combo, as their type is fixed by the list.
    if (index.column() == TypeColumn && f.fieldId >= kFirstUserFieldId) {
        auto* combo = new QComboBox(parent);
        for (int code : kOfferedTypes) {
            combo->addItem(propertyTypeName(code), QVariant(code));
        }
        combo->setMaxVisibleItems(combo->count());
        return combo;
    }
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void FieldSettingsWidget::ItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    // The edit role holds the text shown in the cell, and entries are found by that text, not by
    // id or type code.
    const QString text = index.data(Qt::EditRole).toString();
    const int found = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    combo->setCurrentIndex(found);
    // With a known entry the list opens at once, which saves a click. A free name is put into the
    // edit line, since setting index -1 has just cleared it.
    if (found >= 0) {
        combo->showPopup();
    }
    else if (combo->isEditable()) {
        combo->setEditText(text);
    }
}

// Hands the choice to TableModel::setData(), as an int for a standard field or a type code and as
// a string for a free name.
void FieldSettingsWidget::ItemDelegate::setModelData(
    QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    if (index.column() == NameColumn) {
        // Surrounding blanks are dropped first, so a name of blanks only becomes empty and is
        // caught by validate().
        const QString text = combo->currentText().trimmed();
        const int found = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        // Typing the exact name of an offered standard field has the same effect as picking it
        // from the list; the comparison is case-sensitive.
        if (found >= 0) {
            model->setData(index, QVariant(combo->itemData(found).toInt()), Qt::EditRole);
        }
        else {
            model->setData(index, QVariant(text), Qt::EditRole);
        }
        return;
    }
    if (index.column() == TypeColumn) {
        model->setData(index, QVariant(combo->currentData().toInt()), Qt::EditRole);
    }
}

// ---- widget

FieldSettingsWidget::FieldSettingsWidget(std::vector<PropertyInfo> fieldList, std::vector<PropertyInfo> standardFields,
    std::vector<int32_t> fixedIds, QWidget* parent)
    : QWidget(parent)
    , m_model(std::make_unique<TableModel>(std::move(fieldList), std::move(standardFields), std::move(fixedIds)))
{
    setObjectName(QStringLiteral("FieldSettingsWidget"));
    resize(500, 330);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(0, 0, 0, 0);
    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("fieldsTableView"));
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->horizontalHeader()->setHighlightSections(false);
    m_view->verticalHeader()->setVisible(false);
    // The table covers rows 0 to 4 and columns 0 and 1. The buttons take rows 0 to 3 of column 2,
    // and a stretching spacer in row 4 keeps them at the top.
    grid->addWidget(m_view, 0, 0, 5, 2);

    // Creates one button in column 2. The object name is separate from the tooltip, so
    // translations do not affect it.
    auto makeButton = [this, grid](const char* name, const char* icon, QStyle::StandardPixmap fallback, int row,
                          const QString& tip, const QString& whatsThis) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(buttonIcon(icon, fallback));
        b->setIconSize(QSize(kIconSize, kIconSize));
        b->setFlat(false);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        b->setToolTip(tip);
        b->setWhatsThis(whatsThis);
        grid->addWidget(b, row, 2);
        return b;
    };
    m_moveUp = makeButton("moveUpButton", ":/images/arrow_up.png", QStyle::SP_ArrowUp, 0,
        QCoreApplication::translate("FieldSettingsWidget", "Move selected field up"),
        QCoreApplication::translate(
            "FieldSettingsWidget", "Switches the position of the selected field and the field directly above."));
    m_moveDown = makeButton("moveDownButton", ":/images/arrow_down.png", QStyle::SP_ArrowDown, 1,
        QCoreApplication::translate("FieldSettingsWidget", "Move selected field down"),
        QCoreApplication::translate(
            "FieldSettingsWidget", "Switches the position of the selected field and the field directly below."));
    m_add = makeButton("addButton", ":/images/Add.png", QStyle::SP_FileDialogNewFolder, 2,
        QCoreApplication::translate("FieldSettingsWidget", "Add a new field"),
        QCoreApplication::translate("FieldSettingsWidget", "Adds a new field at the bottom of the list."));
    m_remove = makeButton("removeButton", ":/images/Remove.png", QStyle::SP_TrashIcon, 3,
        QCoreApplication::translate("FieldSettingsWidget", "Remove selected field"),
        QCoreApplication::translate("FieldSettingsWidget", "Removes the selected field from the list."));
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 2);
    setTabOrder(m_view, m_moveUp);
    setTabOrder(m_moveUp, m_moveDown);
    setTabOrder(m_moveDown, m_add);
    setTabOrder(m_add, m_remove);

    m_view->setItemDelegate(new ItemDelegate(m_view));
    // Must come before the header is configured, since the sections exist only once there is a
    // model, and before the selection model is connected, since setModel() installs a new one.
    m_view->setModel(m_model.get());
    QHeaderView* header = m_view->horizontalHeader();
    header->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(TypeColumn, QHeaderView::Fixed);
    header->resizeSection(TypeColumn, kTypeColumnWidth);
    header->setSectionResizeMode(MandatoryColumn, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(VisibleColumn, QHeaderView::ResizeToContents);

    connect(m_moveUp, &QPushButton::clicked, this, &FieldSettingsWidget::on_moveUpButton_clicked);
    connect(m_moveDown, &QPushButton::clicked, this, &FieldSettingsWidget::on_moveDownButton_clicked);
    connect(m_add, &QPushButton::clicked, this, &FieldSettingsWidget::on_addButton_clicked);
    connect(m_remove, &QPushButton::clicked, this, &FieldSettingsWidget::on_removeButton_clicked);
    // Sets the starting state; with nothing selected, only adding is possible.
    updateButtons();
    connect(
        m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this, &FieldSettingsWidget::updateButtons);
    // A reset replaces the selection silently.
    connect(m_model.get(), &QAbstractItemModel::modelReset, this, &FieldSettingsWidget::updateButtons);
}

// As a member, the model would otherwise be destroyed before the QWidget base class deletes its
// child widgets.
FieldSettingsWidget::~FieldSettingsWidget()
{
    // The view goes first: it must not outlive the model it shows.
    delete m_view;
}

// The order matters: the model's reset at the end triggers updateButtons(), which narrows the move
// and remove buttons to what the selection allows. The add button is not handled there, so this is
// the place that switches it.
void FieldSettingsWidget::setEditable(bool editable)
{
    m_moveUp->setEnabled(editable);
    m_moveDown->setEnabled(editable);
    m_add->setEnabled(editable);
    m_remove->setEnabled(editable);
    m_model->setEditable(editable);
}

// Returns a copy in table order. Names of standard fields are left empty, as the constructor fills
// them in again from the standard list.
std::vector<PropertyInfo> FieldSettingsWidget::fields() const
{
    std::vector<PropertyInfo> out = m_model->fields();
    for (PropertyInfo& f : out) {
        if (f.fieldId < kFirstUserFieldId) {
            f.name.clear();
        }
    }
    return out;
}

// Returns an empty string if all is well, otherwise a translated message for the user. It checks
// the model's own names, where standard fields still have theirs.
QString FieldSettingsWidget::validate() const
{
    for (const PropertyInfo& f : m_model->fields()) {
        if (f.name.empty()) {
            return QCoreApplication::translate("FieldSettingsWidget", "Please provide a name for all fields.");
        }
    }
    return QString();
}

// Gives -1 without a selection; the view allows a single row at most.
int FieldSettingsWidget::selectedRow() const
{
    const QModelIndexList rows = m_view->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void FieldSettingsWidget::selectRow(int row)
{
    m_view->selectRow(row);
    m_view->scrollTo(m_model->index(row, 0));
    // Selecting a row that is already selected sends no signal, so the buttons are brought up to
    // date directly.
    updateButtons();
}

// With three rows, row 0 can only move down and row 2 only up; without a selection the row is -1
// and all three conditions fail.
void FieldSettingsWidget::updateButtons()
{
    const bool editable = m_model->editable();
    const int row = selectedRow();
    const int count = m_model->rowCount();
    m_moveUp->setEnabled(editable && row > 0 && row < count);
    m_moveDown->setEnabled(editable && row >= 0 && row < count - 1);
    // The range tests have to stand before the access to fields(), which they guard by
    // short-circuit evaluation.
    m_remove->setEnabled(
        editable && row >= 0 && row < count && !m_model->isFixed(m_model->fields()[static_cast<size_t>(row)].fieldId));
}

void FieldSettingsWidget::on_moveUpButton_clicked()
{
    const int row = selectedRow();
    if (row <= 0) {
        return;
    }
    m_model->moveField(row, false);
    // Follows the moved field, because the model leaves the selection on the old row.
    selectRow(row - 1);
}

void FieldSettingsWidget::on_moveDownButton_clicked()
{
    const int row = selectedRow();
    if (row < 0 || row >= m_model->rowCount() - 1) {
        return;
    }
    m_model->moveField(row, true);
    selectRow(row + 1);
}

void FieldSettingsWidget::on_addButton_clicked()
{
    // Adding resets the model and loses the selection, so the new last row is selected and
    // scrolled into view.
    selectRow(m_model->addField());
}

void FieldSettingsWidget::on_removeButton_clicked()
{
    const int row = selectedRow();
    // Repeats the test behind the button's state, so a fixed field stays even if this is called in
    // another way.
    if (row < 0 || m_model->isFixed(m_model->fields()[static_cast<size_t>(row)].fieldId)) {
        return;
    }
    m_model->removeField(row);
    updateButtons();
}

} // namespace Tqn
