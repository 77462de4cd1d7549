/*
 * Copies the item tables of an open library into a temporary SQLite file beside the target and
 * renames it into place once complete. exportLibraryTo owns the temporary file and the rename,
 * writeExport fills the file in one transaction, and ExportContext copies table after table. The
 * context lives across all tables because its image map does: a picture met again in a later table
 * keeps its destination id. A standard exception thrown while the file is written becomes Failed.
 */
#include "workshop/library/LibraryExport.h"

#include "base/files/FileHelpers.h"
#include "base/text/Units.h"
#include "base/text/ValueFormatter.h"
#include "widgets/db/DatabaseInfoTable.h"
#include "widgets/db/ImageTable.h"
#include "widgets/db/SqlConnection.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/library/LibrarySql.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QTemporaryFile>

#include <cstdio>
#include <exception>

namespace LibraryModule {

namespace {

// One export: the source, the condition of the selection, the destination's images and the
// map from source to destination image ids that all tables share, so that an image used by
// several items is stored once.
class ExportContext {
public:
    ExportContext(LibraryDatabase& source, Tqn::SqlConnection& destination, const ExportOptions& options,
        const ExportProgress& progress)
        : m_source(source)
        , m_destination(destination)
        , m_condition(source.catalogCondition(options.catalogSelection))
        , m_includeImages(options.includeImages)
        , m_progress(progress)
        , m_images(destination, QStringLiteral("images"), QDir(QString()))
    {
        m_images.addScaleColumn();
    }

    ExportResult copyTable(const LibraryTable& source, ItemTable kind, int32_t leftOut);
    // The rows the last table copied, and the pictures stored so far.
    int64_t copiedRows() const { return m_copied; }
    int64_t storedPictures() const;

private:
    QVariant mappedImage(const QVariant& stored);

    LibraryDatabase& m_source;
    Tqn::SqlConnection& m_destination;
    QString m_condition;
    bool m_includeImages;
    const ExportProgress& m_progress;
    Tqn::ImageTable m_images;
    // Source id to destination id, or to -1 for a picture that could not be read or stored. Kept
    // from table to table, unlike m_copied.
    QHash<int32_t, int32_t> m_imageIds;
    int64_t m_copied = 0;
};

int64_t ExportContext::storedPictures() const
{
    int64_t stored = 0;
    for (const int32_t mapped : m_imageIds) {
        if (mapped > 0)
            ++stored;
    }
    return stored;
}

// Turns a source image cell into the destination's. A cell without an integer of at least 1
// becomes a typed null, which is bound as SQL NULL. The first use of a picture copies it with its
// file name and scale; later uses find its new id in the map.
QVariant ExportContext::mappedImage(const QVariant& stored)
{
    const std::optional<int32_t> id = integerCell(stored);
    if (!id || *id < 1)
        return QVariant(QMetaType(QMetaType::LongLong));
    if (const auto it = m_imageIds.constFind(*id); it != m_imageIds.cend())
        return QVariant(qlonglong(*it));
    int32_t mapped = -1;
    const QImage image = m_source.image(*id);
    if (!image.isNull()) {
        const int32_t added = m_images.addImage(image, m_source.imageFileName(*id));
        if (added > 0) {
            mapped = added;
            m_images.setScale(mapped, m_source.imageScale(*id));
        }
    }
    // A failure is remembered too, so a picture that cannot be copied is tried once and every row
    // using it gets -1.
    m_imageIds.insert(*id, mapped);
    return QVariant(qlonglong(mapped));
}

// Gives the destination its field list first, then copies the selected rows under their old ids.
// An omitted field is missing from the file altogether, column included; a leftOut of 0 omits
// none, because field ids start above 0. Rows written before a failure or a cancel stay in the
// open transaction, which writeExport then leaves without committing.
ExportResult ExportContext::copyTable(const LibraryTable& source, ItemTable kind, int32_t leftOut)
{
    LibraryTable destination(m_destination, kind, source.shapeEditor());
    std::vector<Tqn::PropertyInfo> fields;
    for (const Tqn::PropertyInfo& f : source.fields()) {
        if (f.fieldId == leftOut || (!m_includeImages && f.type == Tqn::PropertyType::Image))
            continue;
        fields.push_back(f);
    }
    if (!destination.setFields(fields))
        return ExportResult::Failed;

    // Every listed field is copied, so one INSERT of all columns, prepared once, writes what
    // the record table's own insert would.
    QString sql = QStringLiteral("SELECT id");
    QString insert = QStringLiteral("INSERT INTO ") + destination.tableName() + QStringLiteral(" (id");
    // The destination's list is the source's in the same order; only a field asking for a
    // new custom id has another there.
    if (destination.fields().size() != fields.size())
        return ExportResult::Failed;
    // Both column lists grow together, so position i + 1 is the same field in the SELECT and the
    // INSERT, with the row id at 0. Fields 1 and 51 give SELECT id, _1, _51 and (id, _1, _51)
    // VALUES (?, ?, ?).
    for (size_t i = 0; i < fields.size(); ++i) {
        sql += QStringLiteral(", ") + *fieldColumnName(fields[i].fieldId);
        insert += QStringLiteral(", ") + *fieldColumnName(destination.fields()[i].fieldId);
    }
    insert += QStringLiteral(") VALUES (?") + QStringLiteral(", ?").repeated(static_cast<qsizetype>(fields.size()))
        + QStringLiteral(")");
    sql += QStringLiteral(" FROM ") + source.tableName();
    if (!m_condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + m_condition;
    // Outside the cache: a cancelled copy must not leave the source's statement on a row.
    QSqlQuery q = Tqn::execQuery(source.connection(), Tqn::Prepare::Fresh, sql);
    if (!q.isActive())
        return ExportResult::Failed;
    QSqlQuery insertRow = Tqn::prepareQuery(m_destination, Tqn::Prepare::Fresh, insert);
    m_copied = 0;
    while (q.next()) {
        if (m_progress && !m_progress())
            return ExportResult::Cancelled;
        insertRow.bindValue(0, q.value(0));
        for (size_t i = 0; i < fields.size(); ++i) {
            const QVariant stored = q.value(static_cast<int>(i) + 1);
            insertRow.bindValue(
                static_cast<int>(i) + 1, fields[i].type == Tqn::PropertyType::Image ? mappedImage(stored) : stored);
        }
        // Read after the binding, since mappedImage may have inserted a picture through the same
        // connection. From here only the row's own insert may raise the count, say from 40 to 41;
        // any other difference fails the export.
        const int64_t before = totalChanges(m_destination);
        if (!insertRow.exec() || totalChanges(m_destination) != before + 1)
            return ExportResult::Failed;
        ++m_copied;
    }
    return ExportResult::Written;
}

ExportResult writeExport(LibraryDatabase& source, const QString& path, const ExportOptions& options,
    const ExportProgress& progress, ExportSummary& summary)
{
    std::unique_ptr<Tqn::SqlConnection> connection = Tqn::openSqliteDatabase(path);
    ExportResult result = ExportResult::Written;
    {
        // The block ends the context and the transaction before the connection is closed below.
        Tqn::SqlTransaction transaction(*connection);
        ExportContext context(source, *connection, options, progress);
        for (size_t i = 0; i < kItemTables.size(); ++i) {
            const ItemTable kind = kItemTables[i];
            // Field ids have a meaning only within their table, so the omission is tied to the
            // profiles.
            const int32_t leftOut = kind == ItemTable::Profiles ? FieldId::CuttingOperation : 0;
            result = context.copyTable(source.table(kind), kind, leftOut);
            if (result != ExportResult::Written)
                return result;
            summary.items[i] = context.copiedRows();
        }
        summary.pictures = context.storedPictures();
        Tqn::DatabaseInfoTable info(*connection, QStringLiteral("metaData"), LibraryDatabase::kFormatVersion,
            LibraryDatabase::kMinimumFormatVersion);
        info.writeVersions();
        const QString currency = options.currencyCode.isEmpty() ? Tqn::currentCurrencyCode() : options.currencyCode;
        info.setValue(QStringLiteral("currency"), currency.toUtf8());
        if (Tqn::readStoredVersion(*connection, QStringLiteral("metaData")) != LibraryDatabase::kFormatVersion)
            return ExportResult::Failed;
        if (!transaction.commit())
            return ExportResult::Failed;
    }
    Tqn::closeSqliteDatabase(connection);
    return result;
}

} // namespace

// The temporary file removes itself on every early return after its creation, so the target
// changes only through the rename at the end. The existence test up front merely saves work:
// unless replacing is allowed, the rename refuses an existing target again, as one may appear
// during the export.
ExportResult exportLibraryTo(LibraryDatabase& source, const QString& target, const ExportOptions& options,
    const ExportProgress& progress, ExportSummary* summary)
{
    const QFileInfo targetInfo(target);
    if (targetInfo.exists() && !options.replaceExisting)
        return ExportResult::TargetExists;
    // Beside the target, so that the finished file takes its place in one rename.
    QTemporaryFile temporary(
        targetInfo.absoluteDir().filePath(QStringLiteral(".") + targetInfo.fileName() + QStringLiteral(".XXXXXX.tmp")));
    if (!temporary.open())
        return ExportResult::CannotCreate;
    (void)temporary.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Closing keeps the empty file and its reserved name; SQLite takes an empty file as a new
    // database.
    temporary.close();
    const QString temporaryPath = temporary.fileName();
    ExportResult result = ExportResult::Failed;
    ExportSummary counted;
    try {
        result = writeExport(source, temporaryPath, options, progress, counted);
    }
    catch (const std::exception&) {
        result = ExportResult::Failed;
    }
    // A rollback journal left by SQLite is a file of its own that the temporary's self-removal
    // does not cover.
    QFile::remove(temporaryPath + QStringLiteral("-journal"));
    if (result != ExportResult::Written)
        return result;
    const QByteArray from = QFile::encodeName(temporaryPath);
    const QByteArray to = QFile::encodeName(targetInfo.absoluteFilePath());
    const bool renamed = options.replaceExisting ? std::rename(from.constData(), to.constData()) == 0
                                                 : Tqn::detail::renameWithoutReplace(from, to, false);
    if (!renamed)
        return QFileInfo::exists(target) ? ExportResult::TargetExists : ExportResult::Failed;
    temporary.setAutoRemove(false);
    if (summary)
        *summary = counted;
    return ExportResult::Written;
}

// Leaves replaceExisting and currencyCode at their defaults. The bool does not tell an existing
// target, a cancel and a failure apart.
bool exportLibrary(LibraryDatabase& source, const QString& target, int32_t catalogSelection, bool includeImages,
    const ExportProgress& progress)
{
    ExportOptions options;
    options.catalogSelection = catalogSelection;
    options.includeImages = includeImages;
    return exportLibraryTo(source, target, options, progress) == ExportResult::Written;
}

} // namespace LibraryModule
