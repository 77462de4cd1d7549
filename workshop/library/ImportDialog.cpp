/*
 * Copies the items of one library into another, and provides the dialog and table model in which
 * the user decides what each field receives. For each kind that has items, the dialog matches the
 * two field lists and shows them in a table; plan() turns these tables and the price factor into
 * an ImportPlan. importLibrary then adds missing fields, opens a transaction and inserts or
 * updates items by id. Destination fields and mappings are parallel lists throughout: row i of one
 * belongs to row i of the other. Accepting the dialog writes nothing; that takes importInto.
 */
#include "workshop/library/ImportDialog.h"

#include "base/Numbers.h"
#include "base/text/NumberText.h"
#include "base/text/TypedText.h"
#include "base/text/Units.h"
#include "base/text/ValueFormatter.h"
#include "icons/Icons.h"
#include "widgets/db/PropertyValues.h"
#include "widgets/db/SqlConnection.h"
#include "widgets/forms/FieldsWidget.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/library/LibraryNumbers.h"
#include "workshop/library/LibraryRowCache.h"
#include "workshop/library/LibrarySql.h"
#include "workshop/library/LibraryTable.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QTimeZone>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <map>

namespace LibraryModule {

namespace {

namespace PT = Tqn::PropertyType;

// Names the tabs and the kind in the message about fields that cannot be added. A kind without a
// case of its own is titled as miscellaneous.
QString kindTitle(ItemTable kind)
{
    switch (kind) {
    case ItemTable::Materials:
        return QCoreApplication::translate("ImportDialog", "Materials");
    case ItemTable::Cutouts:
        return QCoreApplication::translate("ImportDialog", "Cutouts");
    case ItemTable::Profiles:
        return QCoreApplication::translate("ImportDialog", "Profiles");
    default:
        return QCoreApplication::translate("ImportDialog", "Miscellaneous");
    }
}

// A value of the source type in the destination type's variant form; invalid when it has none.
QVariant convertValue(const QVariant& value, int from, int to)
{
    if (from == to)
        return value;
    if (to == PT::Integer && from == PT::Number) {
        // llround rounds halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3. The limit
        // lies just under the largest 64-bit integer, about 9.22e18, because the result of llround
        // is unspecified beyond it. Such numbers, infinities and NaN come back invalid, and
        // importLibrary then leaves the column out.
        const double d = value.toDouble();
        if (!std::isfinite(d) || std::fabs(d) > 9.0e18)
            return {};
        return QVariant(qlonglong(std::llround(d)));
    }
    if (to == PT::Number && from == PT::Integer)
        return QVariant(value.toDouble());
    // The day is taken in UTC: 23:30 on 1 March at five hours behind UTC becomes 2 March.
    if (to == PT::Date && from == PT::DateTime)
        return QVariant(value.toDateTime().toUTC().date());
    // Midnight in UTC, to match the conversion above: a date turned into a date-time and back is
    // the same date.
    if (to == PT::DateTime && from == PT::Date)
        return QVariant(QDateTime(value.toDate(), QTime(0, 0), QTimeZone::utc()));
    // The two kinds of lengths and of areas are stored alike.
    return value;
}

// One column to copy for every item of a kind, worked out once before the items are read.
// sourceIndex is the position in a source row, which follows the order of the source table's
// fields.
struct CopyEntry {
    QString destinationColumn;
    int destinationType;
    size_t sourceIndex;
    int sourceType;
};

} // namespace

// Decides which source fields may feed a destination field. Lossy ones are still offered, with a
// warning in the table. Each pair of different types accepted here needs a matching conversion in
// convertValue, which otherwise passes the value on unchanged.
FieldFit fieldCompatibility(const Tqn::PropertyInfo& source, const Tqn::PropertyInfo& destination)
{
    const int s = source.type;
    const int d = destination.type;
    if (s == d) {
        // Values of the Data type are tied to their field, so equal types are not enough here; the
        // ids must agree as well.
        if (d == PT::Data)
            return source.fieldId == destination.fieldId ? FieldFit::Fits : FieldFit::None;
        return FieldFit::Fits;
    }
    // The fraction is rounded away.
    if (d == PT::Integer && s == PT::Number)
        return FieldFit::Lossy;
    if (d == PT::Number && s == PT::Integer)
        return FieldFit::Fits;
    // The time of day is dropped.
    if (d == PT::Date && s == PT::DateTime)
        return FieldFit::Lossy;
    if (d == PT::DateTime && s == PT::Date)
        return FieldFit::Fits;
    // Matches the two types in either direction.
    const auto pair = [&](int a, int b) { return (s == a && d == b) || (s == b && d == a); };
    if (pair(PT::Length, PT::LargeLength) || pair(PT::Area, PT::LargeArea))
        return FieldFit::Fits;
    return FieldFit::None;
}

// Lists a table's fields in table order, for either side of the import. The name is left out
// because the user has no choice about it: importLibrary copies it by itself.
std::vector<ImportField> importFields(const LibraryTable& table)
{
    std::vector<ImportField> fields;
    for (const Tqn::PropertyInfo& f : table.fields()) {
        if (f.fieldId == FieldId::Name)
            continue;
        fields.push_back({ table.displayName(f), Tqn::PropertyTable::columnNameOfId(f.fieldId), f });
    }
    return fields;
}

// Proposes a source for each destination field and returns one mapping per destination row. A
// match by id or name comes first, then one by starter name; a row with neither keeps its default
// mapping. If several source fields match, the first in the file's order wins.
std::vector<ImportMapping> initialMappings(
    const std::vector<ImportField>& destination, const std::vector<ImportField>& source)
{
    std::vector<ImportMapping> mappings(destination.size());
    const auto take = [&](size_t row, const ImportField& s) {
        mappings[row].mode = ImportMapping::ImportFrom;
        mappings[row].sourceFieldId = s.info.fieldId;
    };
    for (size_t i = 0; i < destination.size(); ++i) {
        const Tqn::PropertyInfo& d = destination[i].info;
        // Used for custom fields only: a source field with a standard id is not offered to them,
        // even under the same name.
        const auto fits = [&](const ImportField& s) {
            return s.info.fieldId >= FieldId::FirstCustom && fieldCompatibility(s.info, d) != FieldFit::None;
        };
        // Standard fields have the same id in both libraries and match by it alone. Ids of custom
        // fields say nothing across libraries, so those match by name without regard to case, and
        // only if their types go together: "Colour" finds "colour".
        const auto named = std::find_if(source.begin(), source.end(), [&](const ImportField& s) {
            return d.fieldId < FieldId::FirstCustom ? s.info.fieldId == d.fieldId
                                                    : fits(s)
                    && QString::fromStdString(s.info.name).compare(QString::fromStdString(d.name), Qt::CaseInsensitive)
                        == 0;
        });
        if (named != source.end()) {
            take(i, *named);
            continue;
        }
        // A standard field of a new library is the same field in a library made in another
        // language ("Lieferant" of a German install is this install's "Supplier").
        const std::optional<QString> starter = starterFieldName(d);
        // No starter name means nothing further to compare, and the row keeps its default mapping.
        if (!starter)
            continue;
        const auto same = std::find_if(source.begin(), source.end(),
            [&](const ImportField& s) { return fits(s) && starterFieldName(s.info) == starter; });
        if (same != source.end())
            take(i, *same);
    }
    return mappings;
}

// Starts from the proposed mappings, then goes through the source fields that no row uses. Such a
// field becomes an additional destination row with its mapping, or is listed in notTaken with the
// reason for the user. The additional rows are only a proposal; addImportedFields makes the fields
// later.
KindFields importKindFields(ItemTable kind, const LibraryTable& destination, const std::vector<ImportField>& source)
{
    KindFields result;
    result.destination = importFields(destination);
    result.mappings = initialMappings(result.destination, source);
    QSet<int32_t> used;
    for (const ImportMapping& m : result.mappings) {
        if (m.mode == ImportMapping::ImportFrom && m.sourceFieldId)
            used.insert(*m.sourceFieldId);
    }
    // The names the library's fields have, letter case aside, and the field of each.
    QHash<QString, const ImportField*> names;
    // The hash points into result.destination, so that vector must not grow while the hash is in
    // use. This is why new fields are gathered in a separate list and appended after the loop.
    for (const ImportField& d : result.destination)
        names.insert(d.displayName.toCaseFolded(), &d);
    // The name field is not in the destination list, so it is entered with a null pointer. A
    // custom field of the file with the same caption is then reported as not taken instead of
    // being added a second time.
    if (const Tqn::PropertyInfo* name = destination.field(FieldId::Name))
        names.insert(destination.displayName(*name).toCaseFolded(), nullptr);
    // Each added field with the id of its field of the file.
    std::vector<std::pair<ImportField, int32_t>> added;
    QSet<QString> addedNames;
    for (const ImportField& s : source) {
        if (used.contains(s.info.fieldId))
            continue;
        // Only profiles are concerned; in another kind the field goes through the checks below
        // like the rest.
        if (kind == ItemTable::Profiles && s.info.fieldId == FieldId::CuttingOperation) {
            result.notTaken.push_back({ s.displayName,
                QCoreApplication::translate(
                    "LibraryModule::ImportDialog", "the import brings no cutting operations for it to name") });
            continue;
        }
        ImportField field = s;
        field.added = true;
        // Items already in the library have no value for a field that is only now added, so it
        // cannot be mandatory, whatever it was in the file.
        field.info.isMandatory = false;
        field.info.isEditable = true;
        if (s.info.fieldId < FieldId::FirstCustom) {
            // A standard field the library's table lacks (a picture or a price of older files).
            if (destination.field(s.info.fieldId) != nullptr)
                continue;
            field.displayName = destination.displayName(s.info);
            added.emplace_back(std::move(field), s.info.fieldId);
            continue;
        }
        // Names are compared with their case folded, so "Finish" and "FINISH" count as one name
        // here and in addedNames.
        const QString folded = s.displayName.toCaseFolded();
        if (const auto same = names.constFind(folded); same != names.constEnd()) {
            // A fitting field gets here when the library's field was matched with another one:
            // with both "Finish" and "finish" in the file, the first takes the library's field and
            // the second is reported.
            const bool fits = *same != nullptr && fieldCompatibility(s.info, (*same)->info) != FieldFit::None;
            result.notTaken.push_back({ s.displayName,
                fits ? QCoreApplication::translate("LibraryModule::ImportDialog",
                    "another field of the file of that name goes into the library's field '%1'")
                           .arg((*same)->displayName)
                     : QCoreApplication::translate("LibraryModule::ImportDialog",
                         "the library's field of that name holds values of another kind") });
            continue;
        }
        // Of two new fields with the same name, the first in the file is added and the later one
        // is reported.
        if (addedNames.contains(folded)) {
            result.notTaken.push_back({ s.displayName,
                QCoreApplication::translate(
                    "LibraryModule::ImportDialog", "the file has another field of that name") });
            continue;
        }
        addedNames.insert(folded);
        // A new custom field: its id is given when it is made.
        field.info.fieldId = FieldId::FirstCustom;
        // The column name is derived from the id, so it stays empty until the field has its real
        // id.
        field.column.clear();
        added.emplace_back(std::move(field), s.info.fieldId);
    }
    // Field and mapping are appended together to keep the two lists parallel. The source id was
    // saved separately, because a new custom field no longer carries it in its info.
    for (auto& [field, from] : added) {
        ImportMapping m;
        m.mode = ImportMapping::ImportFrom;
        m.sourceFieldId = from;
        result.destination.push_back(std::move(field));
        result.mappings.push_back(m);
    }
    return result;
}

// Makes the fields that the plan's rows need and enters their real ids and columns into the plan.
// Handled rows lose their added mark, so a second call with the same plan finds nothing to do; a
// caller may therefore run this before importLibrary, which calls it again. Returns the display
// names of the handled rows.
Tqn::Result<QStringList> addImportedFields(LibraryDatabase& destination, ImportPlan& plan)
{
    QStringList made;
    for (ImportKindPlan& kind : plan.kinds) {
        LibraryTable& to = destination.table(kind.kind);
        std::vector<size_t> rows;
        for (size_t i = 0; i < kind.destination.size() && i < kind.mappings.size(); ++i) {
            // A new field the user has set to "Not imported" is not made; its row stays in the
            // plan, marked as added.
            if (kind.destination[i].added && kind.mappings[i].mode != ImportMapping::NoChange)
                rows.push_back(i);
        }
        if (rows.empty())
            continue;
        // The rows whose field the table lacks, in the order their fields are added.
        std::vector<Tqn::PropertyInfo> fields;
        std::vector<size_t> adding;
        for (size_t row : rows) {
            Tqn::PropertyInfo f = kind.destination[row].info;
            // The table may have gained this standard field since the plan was drawn up. It is not
            // added twice, but its row still gets its details in the loop further down.
            if (f.fieldId < FieldId::FirstCustom && to.field(f.fieldId) != nullptr)
                continue;
            // A standard field is added without a stored name; a custom one takes the name the
            // user saw in the table.
            f.name = f.fieldId < FieldId::FirstCustom ? std::string() : kind.destination[row].displayName.toStdString();
            fields.push_back(std::move(f));
            adding.push_back(row);
        }
        const Tqn::Failure refused(QCoreApplication::translate(
                                       "LibraryModule::ImportDialog", "The fields of the file cannot be added to '%1'.")
                                       .arg(kindTitle(kind.kind)),
            to.connection().fileName());
        // All missing fields of a kind are added in one call, and the returned ids are read below
        // as being in the same order as `adding`. Kinds handled before a failure keep their new
        // fields.
        const std::optional<std::vector<int32_t>> ids = to.addFields(fields);
        if (!ids)
            return refused;
        // The profile table remembers the ids of these two fields, with 0 for a missing one. They
        // are set anew because the call above may just have added either field.
        if (kind.kind == ItemTable::Profiles) {
            to.styleFieldId = to.field(FieldId::Style) ? FieldId::Style : 0;
            to.cuttingOperationFieldId = to.field(FieldId::CuttingOperation) ? FieldId::CuttingOperation : 0;
        }
        // Rows and ids are matched through the position in `adding`. With rows 4, 6 and 7, where
        // the table already had the field of row 6, `adding` holds 4 and 7, so row 7 takes the
        // second id.
        for (size_t row : rows) {
            ImportField& d = kind.destination[row];
            const auto at = std::find(adding.begin(), adding.end(), row);
            // A standard field the table had already keeps its id.
            const int32_t id = at == adding.end() ? d.info.fieldId : (*ids)[static_cast<size_t>(at - adding.begin())];
            // Reads the field back from the table, so the plan holds what was really created and
            // not what was asked for.
            const Tqn::PropertyInfo* field = to.field(id);
            if (field == nullptr)
                return refused;
            d.info = *field;
            d.column = Tqn::PropertyTable::columnNameOfId(field->fieldId);
            d.added = false;
            made << d.displayName;
        }
    }
    return made;
}

// Runs the plan kind by kind. An item whose id the library already has is updated, any other is
// inserted under its old id. Cancelling or failing ends the run early, but items written by then
// are still committed.
RunResult importLibrary(LibraryDatabase& source, LibraryDatabase& destination, const ImportPlan& givenPlan,
    const std::function<bool()>& shouldContinue)
{
    // Asked before each kind and each item. An empty function means the run cannot be cancelled.
    const auto goOn = [&] { return !shouldContinue || shouldContinue(); };
    // The fields the file brings, unless the caller made them already; before the transaction,
    // as a change of the tables' columns.
    ImportPlan plan = givenPlan;
    if (!addImportedFields(destination, plan))
        return RunResult::Failed;
    Tqn::SqlTransaction transaction(destination.connection());
    RunResult result = RunResult::Finished;
    // Image id in the source to image id in the destination. It covers all kinds of the run, so a
    // picture shared by several items is copied once.
    QHash<int32_t, int32_t> copiedImages;
    for (const ImportKindPlan& kind : plan.kinds) {
        if (!goOn()) {
            result = RunResult::Cancelled;
            break;
        }
        LibraryTable& from = source.table(kind.kind);
        LibraryTable& to = destination.table(kind.kind);
        const std::vector<Tqn::LibraryId> ids = from.itemIds({});
        if (ids.empty())
            continue;
        // Source columns by field id: whole rows are read, in the source's field order.
        std::map<int32_t, std::pair<size_t, int>> sourceIndex;
        for (size_t i = 0; i < from.fields().size(); ++i)
            sourceIndex.emplace(from.fields()[i].fieldId, std::make_pair(i, from.fields()[i].type));
        std::vector<CopyEntry> copies;
        // The name has no row in the plan, so its column is added here, as text on both sides.
        if (const auto name = sourceIndex.find(FieldId::Name); name != sourceIndex.end())
            copies.push_back(
                { Tqn::PropertyTable::columnNameOfId(FieldId::Name), PT::Text, name->second.first, PT::Text });
        Tqn::RecordValues fixed;
        for (size_t row = 0; row < kind.destination.size() && row < kind.mappings.size(); ++row) {
            const ImportField& d = kind.destination[row];
            const ImportMapping& m = kind.mappings[row];
            // Passes over a row whose field was not made because the user chose not to import it.
            if (to.field(d.info.fieldId) == nullptr)
                continue;
            // A mapping whose source field does not exist in the file copies nothing.
            if (m.mode == ImportMapping::ImportFrom && m.sourceFieldId) {
                const auto s = sourceIndex.find(*m.sourceFieldId);
                if (s != sourceIndex.end())
                    copies.push_back({ d.column, d.info.type, s->second.first, s->second.second });
            }
            else if (m.mode == ImportMapping::Fixed && m.fixedValue.isValid())
                fixed.insert(d.column, Tqn::variantToSqlValue(m.fixedValue, d.info.type));
        }
        // Whether an item is new is decided by its id alone; an item of the same name but another
        // id is added beside the existing one.
        QSet<QByteArray> present;
        for (const Tqn::LibraryId& id : to.itemIds({}))
            present.insert(id.toByteArray());
        // The destination fields whose values change on the way: pictures and prices.
        struct Adjusted {
            QString column;
            bool image;
        };
        std::vector<Adjusted> adjusted;
        for (const Tqn::PropertyInfo& f : to.fields()) {
            if (f.fieldId == FieldId::Image || isPriceType(f.type))
                adjusted.push_back({ Tqn::PropertyTable::columnNameOfId(f.fieldId), f.fieldId == FieldId::Image });
        }

        // The source rows in one pass; nothing writes to the source while they are copied.
        RowCache sourceRows;
        std::vector<QString> sourceColumns;
        for (const Tqn::PropertyInfo& f : from.fields())
            sourceColumns.push_back(Tqn::PropertyTable::columnNameOfId(f.fieldId));
        // If the cache cannot be filled, the loop reads the records one by one and gives the same
        // values.
        const bool cached = sourceRows.fill(nativeHandle(from.connection()), from.tableName(), sourceColumns);
        ItemsWithIdInserter inserter(to);
        std::vector<QVariant> storage;
        std::vector<Tqn::LibraryId> written;
        for (const Tqn::LibraryId& id : ids) {
            // Leaves only the loop over the items. What has been written so far still has to join
            // the catalogs below.
            if (!goOn()) {
                result = RunResult::Cancelled;
                break;
            }
            const QByteArray key = id.toByteArray();
            ItemRow row;
            if (cached) {
                if (const std::optional<size_t> found = sourceRows.find(key))
                    row = ItemRow(sourceRows, *found);
            }
            else {
                storage = from.record(key);
                row = ItemRow(storage);
            }
            // An id without a readable row is passed over; the run goes on.
            if (row.empty())
                continue;
            Tqn::RecordValues values;
            for (const CopyEntry& c : copies) {
                if (c.sourceIndex >= row.size())
                    continue;
                const QVariant typed = Tqn::sqlValueToVariant(c.sourceType, row.variant(c.sourceIndex));
                // An empty or unreadable source value leaves its column out of the record. An
                // update then does not touch what the library has there, and a new item can still
                // receive a fixed value.
                if (!typed.isValid())
                    continue;
                // The value goes from the stored form to the source type, then to the destination
                // type, and back to the stored form, this time by the destination's rules.
                const QVariant converted = convertValue(typed, c.sourceType, c.destinationType);
                if (converted.isValid())
                    values.insert(c.destinationColumn, Tqn::variantToSqlValue(converted, c.destinationType));
            }
            for (const Adjusted& a : adjusted) {
                // Columns the plan does not copy are absent from the record and need no adjusting.
                const auto it = values.find(a.column);
                if (it == values.end())
                    continue;
                if (a.image) {
                    // The number is an image id of the source library and means nothing in the
                    // destination, so the picture is copied and the id replaced. Zero or less
                    // stands for no picture and is kept.
                    const int32_t sourceImage = it->toInt();
                    if (sourceImage <= 0)
                        continue;
                    int32_t copied = copiedImages.value(sourceImage, 0);
                    if (copied == 0) {
                        // An id of 0 means the picture could not be stored. The break leaves only
                        // this inner loop; the check after it ends the loop over the items before
                        // this item is written.
                        copied = destination.addImage(source.image(sourceImage), source.imageFileName(sourceImage));
                        if (copied == 0) {
                            result = RunResult::Failed;
                            break;
                        }
                        copiedImages.insert(sourceImage, copied);
                    }
                    *it = copied;
                }
                else if (it->isValid() && !it->isNull()) {
                    const double stored = it->toDouble();
                    // The marker for an empty price must pass unchanged, since multiplied it would
                    // no longer be recognised as empty. With a factor of 1.2, a real price of 10
                    // becomes 12.
                    if (!Ulv::exactlyEqual(stored, Tqn::PropertySentinel::kEmptyReal))
                        *it = stored * plan.priceFactor;
                }
            }
            if (result == RunResult::Failed)
                break;
            // An existing item receives just the copied columns; the fixed values further down are
            // for new items.
            if (present.contains(key)) {
                (void)to.updateRecord(values, key);
                written.push_back(id);
                continue;
            }
            for (auto f = fixed.constBegin(); f != fixed.constEnd(); ++f) {
                // A value brought by the file takes precedence over a fixed one.
                if (!values.contains(f.key()))
                    values.insert(f.key(), f.value());
            }
            if (!inserter.insert(id, std::move(values))) {
                result = RunResult::Failed;
                break;
            }
            // Should the same id come up again in the list, it is now updated instead of inserted
            // twice.
            present.insert(key);
            written.push_back(id);
        }
        // What was written of the kind joins the catalogs, also when the run stopped early:
        // an item in none would be gone from a restricted view once saved.
        if (!to.addToCatalogs(written, plan.catalogs))
            result = RunResult::Failed;
        // A failure or cancellation within one kind also ends the run for the kinds after it.
        if (result != RunResult::Finished)
            break;
    }
    // What was written stays, whatever ended the run: the user decides by Save or Revert.
    if (!transaction.commit())
        return RunResult::Failed;
    // Finished means every kind was gone through; Cancelled also comes back after a successful
    // commit of the items written so far.
    return result;
}

// ---- model ----

ImportTableModel::ImportTableModel(
    std::vector<ImportField> destination, std::vector<ImportField> source, QObject* parent)
    : QAbstractTableModel(parent)
    , m_destination(std::move(destination))
    , m_source(std::move(source))
    , m_mappings(initialMappings(m_destination, m_source))
{
}

ImportTableModel::ImportTableModel(std::vector<ImportField> destination, std::vector<ImportField> source,
    std::vector<ImportMapping> mappings, QObject* parent)
    : QAbstractTableModel(parent)
    , m_destination(std::move(destination))
    , m_source(std::move(source))
    , m_mappings(std::move(mappings))
{
    // data() reads the mapping at the row number of the field, so the two lists must have equal
    // length. Missing mappings are filled with default ones, surplus ones are dropped.
    m_mappings.resize(m_destination.size());
}

int ImportTableModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_destination.size());
}

int ImportTableModel::columnCount(const QModelIndex& parent) const
{
    // Field name, value, and a narrow column for the warning icon.
    return parent.isValid() ? 0 : 3;
}

// The pointer leads into m_source and is null when the file has no field with this id.
const ImportField* ImportTableModel::sourceField(int32_t fieldId) const
{
    for (const ImportField& f : m_source) {
        if (f.info.fieldId == fieldId)
            return &f;
    }
    return nullptr;
}

// The text of the value column is worked out from the mapping at each call, so the setters need
// only change the mapping and announce it.
QVariant ImportTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const size_t row = static_cast<size_t>(index.row());
    const ImportField& d = m_destination[row];
    const ImportMapping& m = m_mappings[row];
    const ImportField* s = m.sourceFieldId ? sourceField(*m.sourceFieldId) : nullptr;
    if (role == Qt::DisplayRole) {
        if (index.column() == 0)
            return d.displayName;
        if (index.column() != 1)
            return {};
        // A field the library lacks is made only for a row that imports something.
        if (d.added && m.mode == ImportMapping::ImportFrom && s != nullptr)
            return QCoreApplication::translate("LibraryModule::ImportDialog", "New field, imported from '%1'")
                .arg(s->displayName);
        if (d.added && m.mode == ImportMapping::NoChange)
            return QCoreApplication::translate("LibraryModule::ImportDialog", "Not imported");
        if (m.mode == ImportMapping::ImportFrom && s != nullptr)
            return QCoreApplication::translate("LibraryModule::ImportDialog", "Import from '%1'").arg(s->displayName);
        if (m.mode == ImportMapping::Fixed) {
            // Shown in the display format and with the unit of the destination field, as that is
            // the type the value was entered in.
            const Tqn::Value value = Tqn::variantToPropertyValue(m.fixedValue, d.info.type);
            const QString text = Tqn::formatValueText(d.info.type, value, true, Tqn::ValueFormatter::current());
            return d.added
                ? QCoreApplication::translate("LibraryModule::ImportDialog", "New field, fixed: %1").arg(text)
                : QCoreApplication::translate("LibraryModule::ImportDialog", "Fixed: %1").arg(text);
        }
        // Reached by "no change" rows and also by a row that names a source field the file does
        // not have.
        return QCoreApplication::translate("LibraryModule::ImportDialog", "No change");
    }
    // The third column shows an icon and a tooltip only where the chosen source loses precision,
    // for example a number with decimals going into an integer field.
    if (index.column() == 2 && m.mode == ImportMapping::ImportFrom && s != nullptr
        && fieldCompatibility(s->info, d.info) == FieldFit::Lossy) {
        if (role == Qt::DecorationRole)
            return Tqn::Icons::icon(QStringLiteral(":/images/warning.png"));
        if (role == Qt::ToolTipRole)
            return QCoreApplication::translate("LibraryModule::ImportDialog", "Imported values may loose precision.");
    }
    return {};
}

QVariant ImportTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section == 0)
        return QCoreApplication::translate("LibraryModule::ImportDialog", "Field");
    if (section == 1)
        return QCoreApplication::translate("LibraryModule::ImportDialog", "Value");
    return {};
}

Qt::ItemFlags ImportTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Only the value column can be selected, as it is the one a double click edits.
    return index.column() == 1 ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::ItemIsEnabled;
}

void ImportTableModel::changed(int row)
{
    // Both columns are announced, because another source field can make the warning icon appear or
    // vanish.
    emit dataChanged(index(row, 1), index(row, 2));
}

void ImportTableModel::setNoChange(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    // Only the mode changes. The source field and fixed value chosen earlier remain, so the
    // "Change value" dialog can offer them again.
    m_mappings[static_cast<size_t>(row)].mode = ImportMapping::NoChange;
    changed(row);
}

void ImportTableModel::setImportFrom(int row, int32_t sourceFieldId)
{
    if (row < 0 || row >= rowCount())
        return;
    // The types are not compared here; the caller offers only source fields that
    // fieldCompatibility accepts.
    ImportMapping& m = m_mappings[static_cast<size_t>(row)];
    m.mode = ImportMapping::ImportFrom;
    m.sourceFieldId = sourceFieldId;
    changed(row);
}

void ImportTableModel::setFixedValue(int row, const QVariant& value)
{
    if (row < 0 || row >= rowCount())
        return;
    ImportMapping& m = m_mappings[static_cast<size_t>(row)];
    // The source field is left in place, so going back to importing finds it preselected.
    m.mode = ImportMapping::Fixed;
    m.fixedValue = value;
    changed(row);
}

// ---- dialog ----

ImportDialog::ImportDialog(LibraryDatabase& source, LibraryDatabase& destination, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_source(&source)
{
    setObjectName(QStringLiteral("ImportDialog"));
    setWindowTitle(QCoreApplication::translate("ImportDialog", "Import library"));
    resize(500, 400);
    auto* layout = new QVBoxLayout(this);
    m_tabWidget = new QTabWidget(this);
    m_tabWidget->setObjectName(QStringLiteral("tabWidget"));
    layout->addWidget(m_tabWidget);
    m_notTakenLabel = new QLabel(this);
    m_notTakenLabel->setObjectName(QStringLiteral("notTakenLabel"));
    m_notTakenLabel->setWordWrap(true);
    layout->addWidget(m_notTakenLabel);

    // The price factor has a widget of its own so that the whole row can be hidden when the file
    // has no price fields.
    m_currencyFactorWidget = new QWidget(this);
    m_currencyFactorWidget->setObjectName(QStringLiteral("currencyFactorWidget"));
    auto* factorRow = new QHBoxLayout(m_currencyFactorWidget);
    factorRow->setContentsMargins(0, 0, 0, 0);
    auto* factorLabel = new QLabel(
        QCoreApplication::translate("ImportDialog", "Price/currency conversion factor:"), m_currencyFactorWidget);
    factorLabel->setObjectName(QStringLiteral("label"));
    // Written with the decimal sign that typedFactor expects on reading; with different signs the
    // untouched default could be refused.
    m_currencyFactorEdit = new QLineEdit(
        QString::fromStdString(Tqn::formatTypedNumber(1.0, 4, Tqn::typedDecimalSign())), m_currencyFactorWidget);
    m_currencyFactorEdit->setObjectName(QStringLiteral("currencyFactorEdit"));
    m_currencyFactorEdit->setAlignment(Qt::AlignRight);
    m_currencyFactorEdit->setMaximumWidth(80);
    m_currencyUnitLabel = new QLabel(m_currencyFactorWidget);
    m_currencyUnitLabel->setObjectName(QStringLiteral("currencyUnitLabel"));
    factorRow->addWidget(factorLabel);
    factorRow->addWidget(m_currencyFactorEdit);
    factorRow->addWidget(m_currencyUnitLabel);
    factorRow->addStretch();
    layout->addWidget(m_currencyFactorWidget);

    auto* buttons = new QHBoxLayout;
    m_helpButton = new QPushButton(QCoreApplication::translate("ImportDialog", "Help"), this);
    m_helpButton->setObjectName(QStringLiteral("helpButton"));
    m_okButton = new QPushButton(QCoreApplication::translate("ImportDialog", "OK"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_cancelButton = new QPushButton(QCoreApplication::translate("ImportDialog", "Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    // Keeps Enter in the factor field from pressing a button and closing the dialog.
    for (QPushButton* b : { m_helpButton, m_okButton, m_cancelButton }) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    buttons->addWidget(m_helpButton);
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    layout->addLayout(buttons);
    m_helpButton->hide();
    setTabOrder(m_tabWidget, m_currencyFactorEdit);
    setTabOrder(m_currencyFactorEdit, m_helpButton);
    setTabOrder(m_helpButton, m_okButton);
    setTabOrder(m_okButton, m_cancelButton);

    bool prices = false;
    for (ItemTable kind : kImportKinds) {
        LibraryTable& from = source.table(kind);
        LibraryTable& to = destination.table(kind);
        // Done before the check for items, so the factor row also appears when the price field
        // belongs to a kind without items.
        for (const Tqn::PropertyInfo& f : from.fields())
            prices = prices || isPriceType(f.type);
        const std::vector<Tqn::LibraryId> ids = from.itemIds({});
        // A kind without items gets no tab and no entry in the plan, so its fields are not added
        // to the library either.
        if (ids.empty())
            continue;
        // Sorts the items by id just as importLibrary does, so the announced counts agree with
        // what it will do. If the file has items A, B and C and the library has B, two will be
        // added and one updated.
        QSet<QByteArray> present;
        for (const Tqn::LibraryId& id : to.itemIds({}))
            present.insert(id.toByteArray());
        int added = 0;
        int updated = 0;
        for (const Tqn::LibraryId& id : ids)
            ++(present.contains(id.toByteArray()) ? updated : added);
        QString text;
        if (added > 0)
            text = added == 1
                ? QCoreApplication::translate("LibraryModule::ImportDialog", "1 item will be added.")
                : QCoreApplication::translate("LibraryModule::ImportDialog", "%1 items will be added.").arg(added);
        if (updated > 0) {
            if (!text.isEmpty())
                text += u'\n';
            text += updated == 1
                ? QCoreApplication::translate("LibraryModule::ImportDialog", "1 item will be updated.")
                : QCoreApplication::translate("LibraryModule::ImportDialog", "%1 items will be updated.").arg(updated);
        }
        // Worked out before the page is built, because the summary text names the new fields and
        // the ones not taken.
        KindFields fields = importKindFields(kind, to, importFields(from));
        QStringList newFields;
        for (const ImportField& f : fields.destination) {
            if (f.added)
                newFields << f.displayName;
        }
        // The file's fields the library lacks are made for it; what it cannot take is named.
        if (!newFields.isEmpty()) {
            if (!text.isEmpty())
                text += u'\n';
            text += QCoreApplication::translate(
                "LibraryModule::ImportDialog", "New fields, which the import adds to the library: %1.")
                        .arg(newFields.join(QStringLiteral(", ")));
        }
        for (const NotTakenField& f : fields.notTaken) {
            if (!text.isEmpty())
                text += u'\n';
            text += QCoreApplication::translate("LibraryModule::ImportDialog", "Not imported: '%1': %2.")
                        .arg(f.displayName, f.reason);
        }
        auto* page = new QWidget(m_tabWidget);
        auto* pageLayout = new QVBoxLayout(page);
        auto* summary = new QLabel(text, page);
        summary->setWordWrap(true);
        auto* view = new QTableView(page);
        // The destination fields and mappings are moved into the model, so the summary must be
        // complete by now. The model belongs to the dialog; setting it on the view does not hand
        // it over.
        auto* model
            = new ImportTableModel(std::move(fields.destination), importFields(from), std::move(fields.mappings), this);
        view->setModel(model);
        view->verticalHeader()->hide();
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->horizontalHeader()->setHighlightSections(false);
        view->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
        view->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
        view->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Fixed);
        view->horizontalHeader()->resizeSection(2, 24);
        connect(view, &QTableView::doubleClicked, this, &ImportDialog::onCellDoubleClicked);
        pageLayout->addWidget(summary);
        pageLayout->addWidget(view);
        m_tabWidget->addTab(page, kindTitle(kind));
        // These four lists grow together, and plan() relies on entry i of m_kinds and of m_models
        // belonging together. The index counts the tabs shown, not the kinds in kImportKinds.
        m_kinds.push_back(kind);
        m_models.push_back(model);
        m_summaries.push_back(summary);
        m_views.push_back(view);
    }
    // The kinds the import does not take at all.
    if (const size_t operations = source.cuttingOperations().itemIds({}).size(); operations > 0)
        m_notTakenLabel->setText(QCoreApplication::translate(
            "LibraryModule::ImportDialog", "The file's cutting operations (%1) are not imported.")
                                     .arg(operations));
    // Without text the label would still take up a row in the layout.
    m_notTakenLabel->setVisible(!m_notTakenLabel->text().isEmpty());
    if (prices) {
        // A file that names no currency is shown with a question mark, for example "? to EUR".
        const QString currency = source.currency();
        m_currencyUnitLabel->setText(
            QCoreApplication::translate("LibraryModule::ImportDialog", "%1 to %2", "e.g. USD to EUR")
                .arg(currency.isEmpty() ? QStringLiteral("?") : currency, Tqn::currentCurrencyCode()));
    }
    else
        m_currencyFactorWidget->hide();
    // The buttons are connected by hand. Calling connectSlotsByName as well would connect the on_
    // slots a second time and run them twice per click.
    connect(m_okButton, &QPushButton::clicked, this, &ImportDialog::on_okButton_clicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_helpButton, &QPushButton::clicked, this, &ImportDialog::on_helpButton_clicked);
}

ImportDialog::~ImportDialog() = default;

namespace {

// The factor as the program's language writes numbers ("1,2" in German).
std::optional<double> typedFactor(const QString& text)
{
    // Empty when the text is not a number in that notation.
    return Tqn::parseTypedNumber(text.toStdString(), Tqn::typedDecimalSign());
}

} // namespace

// Takes a copy of the current choices, so later edits in the tables do not alter a plan already
// handed out. Text that is no number counts as a factor of 1; the OK button refuses such text, so
// this matters only when the plan is taken without it.
ImportPlan ImportDialog::plan() const
{
    ImportPlan p;
    p.priceFactor = typedFactor(m_currencyFactorEdit->text()).value_or(1.0);
    for (size_t i = 0; i < m_kinds.size(); ++i)
        p.kinds.push_back({ m_kinds[i], m_models[i]->destination(), m_models[i]->source(), m_models[i]->mappings() });
    return p;
}

// Builds the plan from the dialog as it stands now and returns true only for a complete run.
// Cancelled and failed both give false, and in either case items may have been written. The source
// library has to outlive the dialog, which keeps only a pointer to it.
bool ImportDialog::importInto(LibraryDatabase& destination, const std::function<bool()>& shouldContinue)
{
    return importLibrary(*m_source, destination, plan(), shouldContinue) == RunResult::Finished;
}

void ImportDialog::on_helpButton_clicked() { }

void ImportDialog::on_okButton_clicked()
{
    const std::optional<double> factor = typedFactor(m_currencyFactorEdit->text());
    // Selects the text first, so that typing replaces it once the message is closed.
    const auto refuse = [this](const QString& text) {
        m_currencyFactorEdit->selectAll();
        m_currencyFactorEdit->setFocus();
        QMessageBox::critical(
            this, QCoreApplication::translate("LibraryModule::ImportDialog", "Invalid input"), text, QMessageBox::Ok);
    };
    if (!factor) {
        refuse(withDecimalSignHint(QCoreApplication::translate("LibraryModule::ImportDialog", "Enter a value."),
            m_currencyFactorEdit->text(), Tqn::typedDecimalSign()));
        return;
    }
    // A factor of zero would wipe out the imported prices and a negative one would turn their
    // sign.
    if (*factor <= 0.0) {
        refuse(QCoreApplication::translate("LibraryModule::ImportDialog", "Enter a value > 0."));
        return;
    }
    accept();
}

// Lets the user choose, in a small dialog built on the spot, between no change, a source field and
// a fixed value for one row. The model is changed only after the input has been accepted as valid.
void ImportDialog::onCellDoubleClicked(const QModelIndex& index)
{
    if (!index.isValid() || index.column() != 1)
        return;
    // The index gives out its model as const, but the choice has to be written back through the
    // setters.
    auto* model = qobject_cast<ImportTableModel*>(const_cast<QAbstractItemModel*>(index.model()));
    if (model == nullptr)
        return;
    const int row = index.row();
    const ImportField& field = model->destination()[static_cast<size_t>(row)];
    // A copy of the row's state before the edit, used to fill the dialog.
    const ImportMapping mapping = model->mappings()[static_cast<size_t>(row)];

    QDialog dialog(
        this, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    dialog.setWindowTitle(QCoreApplication::translate("LibraryModule::ImportDialog", "Change value"));
    auto* grid = new QGridLayout(&dialog);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(
        new QLabel(
            QCoreApplication::translate("LibraryModule::ImportDialog", "Field:") + u' ' + field.displayName, &dialog),
        0, 0, 1, 3);
    grid->addItem(new QSpacerItem(0, 6), 1, 0);
    auto* noChange
        = new QRadioButton(QCoreApplication::translate("LibraryModule::ImportDialog", "Don't change value"), &dialog);
    auto* importFrom
        = new QRadioButton(QCoreApplication::translate("LibraryModule::ImportDialog", "Import value from:"), &dialog);
    auto* fixed = new QRadioButton(QCoreApplication::translate("LibraryModule::ImportDialog", "Fixed value:"), &dialog);
    grid->addWidget(noChange, 2, 0, 1, 3);
    grid->addWidget(importFrom, 3, 0);
    grid->addWidget(fixed, 4, 0);

    // The map sorts the choices by display name and keeps one per name: of several fitting fields
    // with the same name, the first in the file is offered.
    std::map<QString, int32_t> choices;
    for (const ImportField& s : model->source()) {
        if (fieldCompatibility(s.info, field.info) != FieldFit::None && !choices.count(s.displayName))
            choices.emplace(s.displayName, s.info.fieldId);
    }
    QComboBox* combo = nullptr;
    if (choices.empty())
        importFrom->setEnabled(false);
    else {
        combo = new QComboBox(&dialog);
        for (const auto& [name, id] : choices)
            combo->addItem(name, id);
        // findData gives -1 for a source field that is not among the choices. Nothing is selected
        // then, and OK asks for a field.
        combo->setCurrentIndex(mapping.sourceFieldId ? combo->findData(*mapping.sourceFieldId) : -1);
        grid->addWidget(combo, 3, 1, 1, 2);
    }
    QString unit;
    // The editor suits the type of the destination field and starts with the earlier fixed value.
    // A null result means the type cannot be entered here, and the fixed choice is disabled below.
    QWidget* editor = Tqn::createFieldEditor(field.info.type, mapping.fixedValue, &dialog, nullptr, nullptr, unit);
    const char sign = Tqn::typedDecimalSign();
    // Set only for number types; it supplies the typed text for the hint about the decimal sign.
    auto* numberEdit = isTypedNumberType(field.info.type) ? qobject_cast<QLineEdit*>(editor) : nullptr;
    if (editor == nullptr)
        fixed->setEnabled(false);
    else {
        // Without a unit the editor also takes the unit's column.
        grid->addWidget(editor, 4, 1, 1, unit.isNull() ? 2 : 1);
        if (!unit.isEmpty())
            grid->addWidget(new QLabel(unit, &dialog), 4, 2);
    }
    grid->addItem(new QSpacerItem(0, 12), 5, 0);
    auto* ok = new QPushButton(QCoreApplication::translate("LibraryModule::ImportDialog", "OK"), &dialog);
    auto* cancel = new QPushButton(QCoreApplication::translate("LibraryModule::ImportDialog", "Cancel"), &dialog);
    auto* row6 = new QHBoxLayout;
    row6->addStretch();
    row6->addWidget(ok);
    row6->addWidget(cancel);
    grid->addLayout(row6, 6, 0, 1, 3);
    connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);

    // Preselects the row's present mode. If its button is disabled, because no source field fits
    // or no editor exists, the selection falls back to "don't change".
    QRadioButton* current = mapping.mode == ImportMapping::ImportFrom && importFrom->isEnabled() ? importFrom
        : mapping.mode == ImportMapping::Fixed && fixed->isEnabled()                             ? fixed
                                                                                                 : noChange;
    current->setChecked(true);
    // Captures the local variables by reference. That holds because the dialog is a local too, and
    // its connections end with it before the function returns.
    const auto sync = [&] {
        if (combo)
            combo->setEnabled(importFrom->isChecked());
        if (editor)
            editor->setEnabled(fixed->isChecked());
    };
    // Needed once by hand, since the button was checked before the signals were connected.
    sync();
    for (QRadioButton* r : { noChange, importFrom, fixed })
        connect(r, &QRadioButton::toggled, &dialog, sync);

    const auto invalid = [this](const QString& text) {
        QMessageBox box(QMessageBox::Critical,
            QCoreApplication::translate("LibraryModule::ImportDialog", "Invalid input"), text, QMessageBox::Ok, this);
        box.exec();
    };
    // The input is checked after the dialog has closed. On an error the same dialog object runs
    // again, with everything the user entered still in it; cancelling leaves the model untouched.
    for (;;) {
        // When runChangeValue is set, it stands in for the modal loop and its return value is
        // taken as the answer.
        const int answer = runChangeValue ? runChangeValue(dialog) : dialog.exec();
        if (answer != QDialog::Accepted)
            return;
        if (noChange->isChecked()) {
            model->setNoChange(row);
            return;
        }
        if (importFrom->isChecked()) {
            // The combo box exists only if some source field fits, and it can be without a
            // selection.
            if (combo != nullptr && combo->currentIndex() >= 0) {
                model->setImportFrom(row, combo->currentData().toInt());
                return;
            }
            invalid(QCoreApplication::translate("LibraryModule::ImportDialog", "Select a field to import from."));
            continue;
        }
        QVariant value;
        QString format;
        // Only the fixed choice is left here, and its button is enabled only with an editor, so
        // the editor is not null.
        const Tqn::FieldReadStatus status = Tqn::readFieldEditor(field.info.type, editor, value, format);
        if (status == Tqn::FieldReadStatus::Ok) {
            model->setFixedValue(row, value);
            return;
        }
        // Not each editor is a line edit; the others just get the focus back.
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->selectAll();
        editor->setFocus();
        // The editor reads the number as the language writes it; the other sign's slip is told how.
        if (status == Tqn::FieldReadStatus::NotANumber)
            invalid(withDecimalSignHint(QCoreApplication::translate("LibraryModule::ImportDialog", "Enter a number."),
                numberEdit != nullptr ? numberEdit->text() : QString(), sign));
        else if (status == Tqn::FieldReadStatus::Negative)
            invalid(QCoreApplication::translate("LibraryModule::ImportDialog", "Enter a number > 0."));
        else
            invalid(QCoreApplication::translate("LibraryModule::ImportDialog", "Enter a value in the format '%1'.")
                        .arg(format));
    }
}

} // namespace LibraryModule
