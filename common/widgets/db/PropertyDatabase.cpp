/*
 * Opens a property database and joins its connection, version table and image table into one
 * object. Construction runs in member order: image folder, connection, version check, image table;
 * a file refused by the check is thus left before the image table is touched. storedVersion reads
 * a version without constructing the object.
 */
#include "widgets/db/PropertyDatabase.h"

#include "widgets/db/PropertyTable.h"
#include "widgets/db/SqlStatements.h"

#include <QtCore/QFileInfo>

#include <stdexcept>

namespace Tqn {

namespace {

const QString kInfoTable = QStringLiteral("metaData");
const QString kImageTable = QStringLiteral("images");

} // namespace

std::unique_ptr<SqlConnection> PropertyDatabase::openWithFolder(const QString& fileName, const QDir& imageFolder)
{
    // The folder is made before the file is opened, so a failure here leaves no new database
    // behind.
    if (imageFolder.path() != QStringLiteral(".") && !imageFolder.exists()) {
        if (!QDir().mkpath(imageFolder.absolutePath()))
            throw std::runtime_error("Cannot create image subfolder.");
    }
    return openSqliteDatabase(fileName);
}

// When the version check or the image table throws, the connection closes with its owner.
PropertyDatabase::PropertyDatabase(const QString& fileName, const QDir& imageFolder)
    : m_connection(openWithFolder(fileName, imageFolder))
    , m_infoTable(*m_connection, kInfoTable, kProgramVersion, kMinimumVersion)
    , m_imageTable(*m_connection, kImageTable, imageFolder)
{
}

PropertyDatabase::~PropertyDatabase() = default;

int PropertyDatabase::storedVersion(const QString& fileName)
{
    // Checked first so that a missing file gives 0, not the -1 of a failed open.
    if (!QFileInfo::exists(fileName))
        return 0;
    try {
        std::unique_ptr<SqlConnection> c = openSqliteDatabase(fileName, OpenMode::ReadOnly);
        if (!sqliteTableExists(*c, kInfoTable))
            return 0;
        QSqlQuery q = execBoundQuery(
            *c, Prepare::Fresh, QStringLiteral("SELECT value FROM metaData WHERE key = ?"), QStringLiteral("version"));
        // A failed query must be told apart from one without rows: the first is -1, the second 0.
        if (!q.isActive())
            return -1;
        return q.next() ? parseVersionBytes(q.value(0).toByteArray()) : 0;
    }
    catch (const std::exception&) {
        return -1;
    }
}

std::vector<std::pair<QVariant, QVariant>> PropertyDatabase::selectValues(const PropertyTable& table, int32_t fieldId)
{
    return table.columnValues(fieldId);
}

std::vector<QVariant> PropertyDatabase::selectRows(const PropertyTable& table, const QVariant& id)
{
    return table.record(id);
}

void PropertyDatabase::commitImages()
{
    (void)m_imageTable.commitPendingImages();
    // Runs after the commit because it deletes files by their committed names.
    m_imageTable.removeUnusedImages(usedImageIds());
}

} // namespace Tqn
