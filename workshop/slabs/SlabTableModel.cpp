#include "workshop/slabs/SlabTableModel.h"

#include "basegui/CursorGuards.h"
#include "widgets/db/PropertyValues.h"
#include "workshop/core/files/DatabaseNames.h"
#include "workshop/library/SelectMaterialWidget.h"
#include "workshop/slabs/SlabModule.h"
#include "workshop/slabs/SlabStatusDialog.h"
#include "workshop/slabs/SlabUsersQuestion.h"
#include "workshop/slabs/db/SlabDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMessageBox>

#include <algorithm>

namespace SlabInventoryModule {

namespace {

namespace Field = Tqn::SlabField;

QEvent::Type editStatusEventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

// Carries the open slab file to the status dialog; the lock goes with the event, so an event
// that is never delivered still releases it.
class EditSlabStatusAdvancedEvent : public QEvent {
public:
    explicit EditSlabStatusAdvancedEvent(SlabFileEntry carried)
        : QEvent(editStatusEventType())
        , entry(std::move(carried))
    {
    }
    SlabFileEntry entry;
};

int64_t totalOf(const SlabStatusCounts& counts)
{
    return int64_t(counts.available) + counts.reserved + counts.sold;
}

void showError(QWidget* parent, const QString& message)
{
    QMessageBox::critical(parent, QGuiApplication::applicationDisplayName(), message, QMessageBox::Ok);
}

QString unexpectedError()
{
    return QCoreApplication::translate("SlabTableModel", "An unexpected error occurred.");
}

} // namespace

Tqn::Value slabFieldValue(const SlabFileEntry& entry, int32_t fieldId)
{
    const Tqn::Slab& slab = entry.content.slab;
    if (fieldId == Field::kName)
        return Tqn::Value::fromText(slab.name);
    for (const Tqn::Property& property : slab.properties) {
        if (property.fieldId == fieldId)
            return property.value;
    }
    return {};
}

void setSlabMaterial(SlabFileEntry& entry, const Tqn::LibraryId& materialId, const QString& materialName)
{
    Tqn::Slab& slab = entry.content.slab;
    slab.materialId = materialId;
    entry.changeFlags |= SlabChange::kMaterial;
    for (Tqn::Property& property : slab.properties) {
        if (property.fieldId == Field::kMaterial) {
            property.value = Tqn::makeTextValue(materialName);
            entry.changeFlags |= SlabChange::kProperties;
            return;
        }
    }
}

void setSlabProperty(SlabFileEntry& entry, const Tqn::Property& property)
{
    Tqn::Slab& slab = entry.content.slab;
    if (property.fieldId == Field::kName) {
        slab.name = property.value.text();
        entry.changeFlags |= SlabChange::kName;
        return;
    }
    entry.changeFlags |= SlabChange::kProperties;
    const auto same = std::find_if(slab.properties.begin(), slab.properties.end(),
        [&](const Tqn::Property& p) { return p.fieldId == property.fieldId; });
    if (same != slab.properties.end())
        *same = property;
    else
        slab.properties.push_back(property);
}

void setSlabProperties(SlabFileEntry& entry, std::vector<Tqn::Property> properties)
{
    Tqn::Slab& slab = entry.content.slab;
    const auto name = std::find_if(
        properties.begin(), properties.end(), [](const Tqn::Property& p) { return p.fieldId == Field::kName; });
    if (name != properties.end()) {
        std::string text = name->value.text();
        properties.erase(name);
        if (text != slab.name) {
            slab.name = std::move(text);
            entry.changeFlags |= SlabChange::kName;
        }
    }
    if (properties != slab.properties) {
        slab.properties = std::move(properties);
        entry.changeFlags |= SlabChange::kProperties;
    }
}

SlabTableModel::SlabTableModel(SlabDatabase& database, std::vector<Column> columns, QObject* parent)
    : Tqn::PropertyTableModel(
        database.cache().connection(), QString::fromLatin1(Workshop::Db::kSlabsTable), std::move(columns))
    , m_database(&database)
{
    setParent(parent);
    connect(this, &QAbstractItemModel::modelReset, this, &SlabTableModel::onReset);
}

SlabTableModel::~SlabTableModel()
{
    // The database outlives its models; leaving its change processing paused would stop the
    // list from following the folder.
    endEdit();
}

Tqn::LibraryId SlabTableModel::slabIdOfRow(int row) const
{
    return Tqn::LibraryId::fromByteArray(recordId(row).toByteArray());
}

int SlabTableModel::fieldIdOfColumn(int column) const
{
    if (column < 0 || column >= static_cast<int>(columns().size()))
        return 0;
    return columns()[static_cast<size_t>(column)].info.fieldId;
}

QWidget* SlabTableModel::dialogParent() const
{
    return qobject_cast<QWidget*>(QObject::parent());
}

void SlabTableModel::beginEditRow(const QModelIndex& index)
{
    endEdit();
    SlabFileEntry entry = m_database->beginEdit(slabIdOfRow(index.row()), false);
    m_edit.emplace(std::move(entry));
    m_database->pauseChangeProcessing();
}

void SlabTableModel::endEdit()
{
    if (!m_edit)
        return;
    m_database->resumeChangeProcessing();
    m_edit.reset();
}

std::optional<SlabFileEntry> SlabTableModel::takeEditEntry()
{
    if (!m_edit)
        return std::nullopt;
    std::optional<SlabFileEntry> taken(std::move(*m_edit));
    m_edit.reset();
    m_database->resumeChangeProcessing();
    return taken;
}

bool SlabTableModel::saveEditEntry()
{
    Tqn::WaitCursorGuard cursor;
    std::optional<SlabFileEntry> entry = takeEditEntry();
    if (!entry)
        return false;
    return m_database->save(std::move(*entry));
}

void SlabTableModel::editStatusAdvanced()
{
    std::optional<SlabFileEntry> entry = takeEditEntry();
    if (entry)
        QCoreApplication::postEvent(this, new EditSlabStatusAdvancedEvent(std::move(*entry)));
}

bool SlabTableModel::setMaterial(const QModelIndex& index, const Tqn::LibraryId& materialId, const QString& name)
{
    if (!m_edit)
        return false;
    if (materialId == m_edit->content.slab.materialId && name == data(index, Qt::EditRole).toString()) {
        endEdit();
        return false;
    }
    setSlabMaterial(*m_edit, materialId, name);
    return saveEditEntry();
}

void SlabTableModel::onReset()
{
    endEdit();
}

void SlabTableModel::reload()
{
    beginResetModel();
    select();
    endResetModel();
}

QVariant SlabTableModel::data(const QModelIndex& index, int role) const
{
    if (index.isValid() && role == Qt::DisplayRole && fieldIdOfColumn(index.column()) == Field::kStatus)
        return formatSlabStatusSummary(m_database->cache().statusCounts(slabIdOfRow(index.row())));
    return Tqn::PropertyTableModel::data(index, role);
}

bool SlabTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    bool written = false;
    try {
        if (role == Qt::CheckStateRole)
            beginEditRow(index);
        written = Tqn::PropertyTableModel::setData(index, value, role);
    }
    catch (const SlabDatabase::Error& error) {
        endEdit();
        showError(dialogParent(), error.message());
        return false;
    }
    catch (const std::exception&) {
        endEdit();
        showError(dialogParent(), unexpectedError());
        return false;
    }
    // A toggle the base model refused never reached the write, which ends the edit.
    if (role == Qt::CheckStateRole)
        endEdit();
    return written;
}

QVariant SlabTableModel::value(const QModelIndex& index) const
{
    if (m_edit && index.isValid() && recordId(index.row()).toByteArray() == m_edit->content.slab.id.toByteArray()) {
        const Column& column = columns()[static_cast<size_t>(index.column())];
        QVariant out;
        Tqn::propertyValueToVariant(out, column.info.type, slabFieldValue(*m_edit, column.info.fieldId));
        return out;
    }
    return Tqn::PropertyTableModel::value(index);
}

bool SlabTableModel::setValue(const QModelIndex& index, const QVariant& value)
{
    if (!index.isValid() || index.column() >= static_cast<int>(columns().size()))
        return false;
    const Column& column = columns()[static_cast<size_t>(index.column())];
    const Tqn::Value newValue = Tqn::variantToPropertyValue(value, column.info.type);
    if (!m_edit || m_edit->content.slab.id != slabIdOfRow(index.row())
        || slabFieldValue(*m_edit, column.info.fieldId) == newValue) {
        endEdit();
        return false;
    }
    Tqn::Property property;
    static_cast<Tqn::PropertyInfo&>(property) = column.info;
    property.value = newValue;
    setSlabProperty(*m_edit, property);
    return saveEditEntry();
}

bool SlabTableModel::event(QEvent* event)
{
    if (event->type() != editStatusEventType())
        return Tqn::PropertyTableModel::event(event);
    SlabFileEntry entry = std::move(static_cast<EditSlabStatusAdvancedEvent*>(event)->entry);
    runStatusDialog(std::move(entry));
    return true;
}

void SlabTableModel::runStatusDialog(SlabFileEntry entry)
{
    const SlabStatusCounts read = entry.content.status;
    EditSlabStatusDialog dialog(QString::fromStdString(entry.content.slab.name), read, dialogParent());
    dialog.showAdvanced();
    // A save the folder refuses brings the dialog back with the counts typed, the slab still
    // locked, until they are stored or cancelled.
    for (;;) {
        if (dialog.exec() != QDialog::Accepted)
            return;
        const SlabStatusCounts counts = dialog.statusCounts();
        if (counts == read)
            return;
        // Selling a slab that project files plan leaves them planning a stone the shop no longer has.
        if (counts.sold > read.sold && !(counts == entry.content.status)
            && !confirmSlabUse(dialogParent(), dialog.windowTitle(), SlabUse::Sell,
                QString::fromStdString(entry.content.slab.name), slabUsersOf(entry.content.slab.id)))
            return;
        entry.content.status = counts;
        entry.changeFlags |= SlabChange::kStatus;
        Tqn::WaitCursorGuard cursor;
        const Tqn::Result<bool> saved = m_database->trySave(entry);
        if (saved)
            return;
        cursor.release();
        QMessageBox::critical(dialogParent(), dialog.windowTitle(), saved.message(), QMessageBox::Ok);
    }
}

SlabTableItemDelegate::SlabTableItemDelegate(SlabTableModel& model, QObject* parent)
    : Tqn::PropertyTableItemDelegate(parent)
    , m_model(&model)
{
}

QWidget* SlabTableItemDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    try {
        m_model->beginEditRow(index);
    }
    catch (const SlabDatabase::Error& error) {
        showError(parent, error.message());
        return nullptr;
    }
    try {
        QWidget* editor = nullptr;
        switch (m_model->fieldIdOfColumn(index.column())) {
        case Field::kMaterial: {
            auto* chooser = new LibraryModule::SelectMaterialWidget(parent);
            connect(chooser, &LibraryModule::SelectMaterialWidget::currentChanged, this,
                &SlabTableItemDelegate::onValueSet);
            editor = chooser;
            break;
        }
        case Field::kStatus: {
            if (totalOf(m_model->editEntry()->content.status) != 1) {
                m_model->editStatusAdvanced();
                return nullptr;
            }
            auto* combo = new QComboBox(parent);
            for (int status = 0; status < 3; ++status)
                combo->addItem(Tqn::slabStatusText(status), QString());
            combo->addItem(tr("<Advanced>"), QString());
            connect(combo, &QComboBox::activated, this, &SlabTableItemDelegate::onValueSet);
            editor = combo;
            break;
        }
        default:
            editor = Tqn::PropertyTableItemDelegate::createEditor(parent, option, index);
            break;
        }
        if (!editor)
            m_model->endEdit();
        return editor;
    }
    catch (const std::exception&) {
        m_model->endEdit();
        showError(parent, unexpectedError());
        return nullptr;
    }
}

void SlabTableItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const SlabFileEntry* entry = m_model->editEntry();
    switch (m_model->fieldIdOfColumn(index.column())) {
    case Field::kMaterial:
        if (auto* chooser = qobject_cast<LibraryModule::SelectMaterialWidget*>(editor)) {
            if (entry && entry->content.slab.materialId.item != 0)
                chooser->setCurrent(entry->content.slab.materialId);
            else
                chooser->setCurrent(index.data(Qt::EditRole).toString());
            QMetaObject::invokeMethod(chooser, "select", Qt::QueuedConnection);
            return;
        }
        break;
    case Field::kStatus:
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            const SlabStatusCounts counts = entry ? entry->content.status : SlabStatusCounts {};
            combo->setCurrentIndex(counts.available > 0 ? 0 : counts.reserved > 0 ? 1 : counts.sold > 0 ? 2 : 3);
            combo->showPopup();
            return;
        }
        break;
    default:
        break;
    }
    Tqn::PropertyTableItemDelegate::setEditorData(editor, index);
}

void SlabTableItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    try {
        switch (m_model->fieldIdOfColumn(index.column())) {
        case Field::kMaterial:
            if (auto* chooser = qobject_cast<LibraryModule::SelectMaterialWidget*>(editor)) {
                m_model->setMaterial(index, chooser->current(), chooser->currentText());
                return;
            }
            break;
        case Field::kStatus:
            if (auto* combo = qobject_cast<QComboBox*>(editor)) {
                const int choice = combo->currentIndex();
                if (choice == 3) {
                    m_model->editStatusAdvanced();
                    return;
                }
                SlabFileEntry* entry = m_model->editEntry();
                if (choice < 0 || !entry) {
                    m_model->endEdit();
                    return;
                }
                const SlabStatusCounts counts { choice == 0 ? 1 : 0, choice == 1 ? 1 : 0, choice == 2 ? 1 : 0 };
                if (counts == entry->content.status
                    || (counts.sold > entry->content.status.sold
                        && !confirmSlabUse(editor->window(), EditSlabStatusDialog::tr("Edit Slab Status"),
                            SlabUse::Sell, QString::fromStdString(entry->content.slab.name),
                            slabUsersOf(entry->content.slab.id)))) {
                    m_model->endEdit();
                    return;
                }
                entry->content.status = counts;
                entry->changeFlags |= SlabChange::kStatus;
                m_model->saveEditEntry();
                return;
            }
            break;
        default:
            break;
        }
        Tqn::PropertyTableItemDelegate::setModelData(editor, model, index);
    }
    catch (const SlabDatabase::Error& error) {
        m_model->endEdit();
        showError(editor->parentWidget(), error.message());
    }
    catch (const std::exception&) {
        m_model->endEdit();
        showError(editor->parentWidget(), unexpectedError());
    }
}

void SlabTableItemDelegate::onCloseEditor()
{
    m_model->endEdit();
}

SqlFilterStatusWidget::SqlFilterStatusWidget(SlabDatabase& database)
    : m_database(&database)
{
    for (int status = 0; status < 3; ++status)
        addItem(Tqn::slabStatusText(status));
}

std::any SqlFilterStatusWidget::selection() const
{
    Selection checked;
    for (const QCheckBox* box : m_boxes)
        checked.push_back(box->isChecked());
    return checked;
}

void SqlFilterStatusWidget::setSelection(const std::any& selection)
{
    const auto& checked = std::any_cast<const Selection&>(selection);
    for (size_t i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->setChecked(i < checked.size() && checked[i]);
    emit selectionChanged();
}

QString SqlFilterStatusWidget::condition(const QString&, std::vector<QVariant>&) const
{
    static const char* const countColumns[3] = { "available", "reserved", "sold" };
    QString text;
    for (size_t i = 0; i < m_boxes.size() && i < 3; ++i) {
        if (m_boxes[i]->isChecked())
            text += QString::fromLatin1(countColumns[i]) + QStringLiteral(" > 0 OR ");
    }
    if (text.isEmpty())
        return text;
    text.chop(4);
    return u'(' + text + u')';
}

bool SqlFilterStatusWidget::loadValues(Tqn::SqlConnection&, const QString&, const QString&, const Tqn::FilterClause&)
{
    return true;
}

} // namespace SlabInventoryModule
