#pragma once
// "Import library": one library (the source, opened from a file) merged into the library being
// edited. Per item kind the dialog counts what will be added and what will replace items of
// the same id, and says for every field of the destination where its value comes from: no
// change, a field of the source, or a fixed value; prices are multiplied by a factor. The
// choices are copied into an ImportPlan, which importLibrary runs on a worker thread over
// connections of its own.

#include "base/Result.h"
#include "sketch/Property.h"
#include "workshop/library/LibraryBulkChanges.h"
#include "workshop/library/LibraryFields.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QVariant>
#include <QtWidgets/QDialog>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace LibraryModule {

class LibraryDatabase;
class LibraryTable;

// How a source field fits a destination field.
enum class FieldFit { None = 0, Lossy = 1, Fits = 2 };
FieldFit fieldCompatibility(const Tqn::PropertyInfo& source, const Tqn::PropertyInfo& destination);

struct ImportField {
    QString displayName;
    QString column;
    Tqn::PropertyInfo info;
    // A field of the file that the library lacks: the import makes it (a custom one under a new
    // id) unless its row is set to no change, and the row says so.
    bool added = false;
};

// A field of the file that the library cannot take, and why.
struct NotTakenField {
    QString displayName;
    QString reason;
};

struct ImportMapping {
    enum Mode { NoChange = 0, ImportFrom = 1, Fixed = 2 };
    int mode = NoChange;
    std::optional<int32_t> sourceFieldId;
    QVariant fixedValue;
};

// The fields of a table as the dialog lists them (the name field left out).
std::vector<ImportField> importFields(const LibraryTable& table);
// The first mapping of every destination field: a standard field from the source field of
// the same id, a custom one from a custom source field of the same name (letter case aside)
// that fits, else, for a field a new library has, from the field that is the same one in the
// language the source was made in; else no change.
std::vector<ImportMapping> initialMappings(
    const std::vector<ImportField>& destination, const std::vector<ImportField>& source);

struct ImportKindPlan {
    ItemTable kind = ItemTable::Materials;
    std::vector<ImportField> destination;
    std::vector<ImportField> source;
    std::vector<ImportMapping> mappings; // row for row with destination
};

// The destination rows of a kind with the file's fields the library lacks added (each imported
// from its field of the file) and their mappings; the fields it cannot take with the reason:
// a name the library has for a field of another type, or one the file has twice, and the
// profiles' cutting operations, which the import does not bring.
struct KindFields {
    std::vector<ImportField> destination;
    std::vector<ImportMapping> mappings;
    std::vector<NotTakenField> notTaken;
};
KindFields importKindFields(ItemTable kind, const LibraryTable& destination, const std::vector<ImportField>& source);

struct ImportPlan {
    double priceFactor = 1.0;
    std::vector<ImportKindPlan> kinds; // the kinds whose source table holds items, in tab order
    // The catalogs every item written joins, so that a view restricted to them lists it.
    std::vector<int32_t> catalogs;
};

// Makes in the destination the fields that the plan adds and whose rows import something, and
// points those rows at them; a plan without such rows changes nothing. The names of the fields
// made, in the plan's order; fails, naming the kind's table, when the destination refuses the
// fields. The fields are a change of the tables' columns, kept whatever the import does after.
Tqn::Result<QStringList> addImportedFields(LibraryDatabase& destination, ImportPlan& plan);

// The item kinds that an import offers, in tab order.
inline constexpr ItemTable kImportKinds[]
    = { ItemTable::Materials, ItemTable::Cutouts, ItemTable::Profiles, ItemTable::Miscellaneous };

// Copies every item of the plan's kinds from the source into the destination, the fields the
// plan adds made first (addImportedFields): items of an id
// the destination holds are updated (fixed values left out), the others inserted under their
// id; both join the plan's catalogs; pictures are copied once per source picture. One transaction, kept whatever the
// outcome: a stop (shouldContinue answered false, asked before each kind and each item) or a
// failure (a picture or an insert refused) keeps what was written before it.
RunResult importLibrary(LibraryDatabase& source, LibraryDatabase& destination, const ImportPlan& plan,
    const std::function<bool()>& shouldContinue);

class ImportTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    ImportTableModel(std::vector<ImportField> destination, std::vector<ImportField> source, QObject* parent = nullptr);
    // With the first mappings given (importKindFields), row for row with destination.
    ImportTableModel(std::vector<ImportField> destination, std::vector<ImportField> source,
        std::vector<ImportMapping> mappings, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void setNoChange(int row);
    void setImportFrom(int row, int32_t sourceFieldId);
    void setFixedValue(int row, const QVariant& value);

    const std::vector<ImportField>& destination() const { return m_destination; }
    const std::vector<ImportField>& source() const { return m_source; }
    const std::vector<ImportMapping>& mappings() const { return m_mappings; }
    const ImportField* sourceField(int32_t fieldId) const;

private:
    void changed(int row);

    std::vector<ImportField> m_destination;
    std::vector<ImportField> m_source;
    std::vector<ImportMapping> m_mappings;
};

class ImportDialog : public QDialog {
    Q_OBJECT
public:
    ImportDialog(LibraryDatabase& source, LibraryDatabase& destination, QWidget* parent = nullptr);
    ~ImportDialog() override;

    // The choices, read when the dialog was accepted (the factor already checked).
    ImportPlan plan() const;
    // importLibrary from this dialog's source, on the caller's thread.
    bool importInto(LibraryDatabase& destination, const std::function<bool()>& shouldContinue);

    QTabWidget* tabWidget() const { return m_tabWidget; }
    QLineEdit* currencyFactorEdit() const { return m_currencyFactorEdit; }
    QWidget* currencyFactorWidget() const { return m_currencyFactorWidget; }
    QLabel* currencyUnitLabel() const { return m_currencyUnitLabel; }
    ImportTableModel* model(int tab) const { return m_models[static_cast<size_t>(tab)]; }
    QLabel* summary(int tab) const { return m_summaries[static_cast<size_t>(tab)]; }
    ItemTable kind(int tab) const { return m_kinds[static_cast<size_t>(tab)]; }
    // What of the file the import leaves out, said below the tabs (hidden when nothing is).
    QLabel* notTakenLabel() const { return m_notTakenLabel; }

    // Runs the change-value dialog for a test: given the dialog, it accepts or rejects it.
    std::function<int(QDialog& dialog)> runChangeValue;

public slots:
    void onCellDoubleClicked(const QModelIndex& index);
    void on_helpButton_clicked();
    void on_okButton_clicked();

private:
    LibraryDatabase* m_source;
    std::vector<ItemTable> m_kinds;
    std::vector<ImportTableModel*> m_models;
    std::vector<QLabel*> m_summaries;
    std::vector<QTableView*> m_views;
    QTabWidget* m_tabWidget = nullptr;
    QWidget* m_currencyFactorWidget = nullptr;
    QLineEdit* m_currencyFactorEdit = nullptr;
    QLabel* m_currencyUnitLabel = nullptr;
    QLabel* m_notTakenLabel = nullptr;
    QPushButton* m_helpButton = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

} // namespace LibraryModule
