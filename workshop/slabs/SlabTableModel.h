#pragma once
// The slab list's table: one row per cached slab, one column per slab field. Every edit goes
// through the slab's file, never into the cache: the file is opened for exclusive editing when
// an editor is about to open, the new value is written into the file, and the cache follows
// through the slab database's change processing. The Status column summarises the three
// status counts; its editor is a choice of one status, or the status dialog for records of
// several pieces. Also the Status filter of the list's filter panel.

#include <QtCore/QEvent>

#include <optional>
#include <vector>

#include "widgets/filters/FilterCheckListWidget.h"
#include "widgets/forms/FieldsWidget.h"
#include "widgets/models/PropertyTableModel.h"
#include "workshop/slabs/db/SlabFile.h"

namespace SlabInventoryModule {

class SlabDatabase;

// The edits of an open slab file; each sets the change flags that make the save write.
// Field 1 is the slab's name; every other field is a property of the slab.
Tqn::Value slabFieldValue(const SlabFileEntry& entry, int32_t fieldId);
// Stores the material and, when the slab has a Material property, its name there (a slab
// without one gets none added).
void setSlabMaterial(SlabFileEntry& entry, const Tqn::LibraryId& materialId, const QString& materialName);
void setSlabProperty(SlabFileEntry& entry, const Tqn::Property& property);
// The whole list, a Name entry in it becoming the name; flags only what differs.
void setSlabProperties(SlabFileEntry& entry, std::vector<Tqn::Property> properties);

class SlabTableModel : public Tqn::PropertyTableModel {
    Q_OBJECT
public:
    SlabTableModel(SlabDatabase& database, std::vector<Column> columns, QObject* parent = nullptr);
    ~SlabTableModel() override;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Selects the rows again and tells the views to start over.
    void reload();
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // While the row's slab is open for editing, its cells come from the file, which may be
    // newer than the cache.
    QVariant value(const QModelIndex& index) const override;
    bool setValue(const QModelIndex& index, const QVariant& value) override;

    // Opens the row's slab file for editing (the file stays locked until the edit ends) and
    // holds back the cache's change processing meanwhile. Throws SlabDatabase::Error.
    void beginEditRow(const QModelIndex& index);
    // Ends an edit without writing: the lock is released and change processing resumes.
    void endEdit();
    // The open entry with its lock, for a caller that saves it; the model's edit is over.
    std::optional<SlabFileEntry> takeEditEntry();
    bool saveEditEntry();
    // Hands the open entry to the status dialog, which opens once the view has finished its
    // current editing step.
    void editStatusAdvanced();
    bool setMaterial(const QModelIndex& index, const Tqn::LibraryId& materialId, const QString& materialName);

    SlabDatabase& database() const { return *m_database; }
    bool hasEditEntry() const { return m_edit.has_value(); }
    SlabFileEntry* editEntry() { return m_edit ? &*m_edit : nullptr; }
    const SlabFileEntry* editEntry() const { return m_edit ? &*m_edit : nullptr; }
    // The slab id of a row; the null id for a key that is not 20 bytes long.
    Tqn::LibraryId slabIdOfRow(int row) const;
    int fieldIdOfColumn(int column) const;

public slots:
    void onReset();

protected:
    bool event(QEvent* event) override;

private:
    QWidget* dialogParent() const;
    void runStatusDialog(SlabFileEntry entry);

    SlabDatabase* m_database;
    std::optional<SlabFileEntry> m_edit;
};

// The Material column gets the material chooser; the Status column a choice of one status
// with "<Advanced>", or the status dialog at once for a record of several pieces.
class SlabTableItemDelegate : public Tqn::PropertyTableItemDelegate {
    Q_OBJECT
public:
    explicit SlabTableItemDelegate(SlabTableModel& model, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

public slots:
    void onCloseEditor();

private:
    SlabTableModel* m_model;
};

// The Status filter: three boxes, each asking for a non-zero count of its status.
class SqlFilterStatusWidget : public Tqn::FilterCheckListWidget {
    Q_OBJECT
public:
    // Which of Available, Reserved and Sold are checked.
    using Selection = std::vector<bool>;

    explicit SqlFilterStatusWidget(SlabDatabase& database);

    std::any selection() const override;
    void setSelection(const std::any& selection) override;
    QString condition(const QString& column, std::vector<QVariant>& values) const override;
    bool loadValues(
        Tqn::SqlConnection& db, const QString& table, const QString& column, const Tqn::FilterClause& clause) override;

    SlabDatabase& database() const { return *m_database; }

private:
    SlabDatabase* m_database;
};

} // namespace SlabInventoryModule
