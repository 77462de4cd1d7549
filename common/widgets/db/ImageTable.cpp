/*
 * Stores images under integer ids, either as PNG bytes in the table or as files in a folder, where
 * the file's suffix is derived from the original name kept in the row. In folder mode an added
 * image is written under a temporary name, gets its row and id, and is then renamed to a pending
 * file. commitPendingImages later turns pending files into committed ones, and
 * discardPendingImages deletes them. m_pendingIds holds the ids this object added, which limits
 * both calls to its own files. removeUnusedImages clears rows and committed files that are no
 * longer referred to.
 */
#include "widgets/db/ImageTable.h"

#include "widgets/db/PropertyTable.h"
#include "widgets/db/SqlStatements.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QUuid>
#include <QtGui/QImageReader>

#include <algorithm>

namespace Tqn {

namespace {

const QString kPendingPrefix = QStringLiteral("new_");

QImage loadImageFile(const QString& path)
{
    // The bytes choose the decoder, not the suffix: a PNG stored under a ".jpg" name still loads.
    // An unreadable file gives a null image.
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

// The label of an image stored inside the table: the bytes are PNG whatever it says.
QString labelName(const QString& fileName)
{
    return fileName.isEmpty() ? QStringLiteral("0.png") : fileName;
}

// The name of an image saved into the folder: its suffix names the file, which is PNG.
QString pngName(const QString& fileName)
{
    if (fileName.isEmpty())
        return QStringLiteral("0.png");
    if (fileName.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        return fileName;
    // The suffix is appended, not replaced: "cat.jpg" becomes "cat.jpg.png", from which fileSuffix
    // later derives the ".png" that addImage gave the file.
    return fileName + QStringLiteral(".png");
}

} // namespace

ImageTable::ImageTable(SqlConnection& connection, QString tableName, QDir folder)
    : m_connection(&connection)
    , m_tableName(std::move(tableName))
    , m_folder(std::move(folder))
{
    // An existing table keeps the columns it has; the folder decides the layout only when the
    // table is created.
    if (sqliteTableExists(connection, m_tableName))
        return;
    // AUTOINCREMENT keeps SQLite from giving the id of a deleted row to a new one, so a leftover
    // file or an old reference cannot come to mean a different image.
    QString sql = QStringLiteral("CREATE TABLE ") + m_tableName
        + QStringLiteral(" (id INTEGER PRIMARY KEY AUTOINCREMENT, remove INTEGER, originalFileName TEXT");
    if (!hasFolder())
        sql += QStringLiteral(", imageData BLOB");
    sql += u')';
    execQuery(connection, Prepare::Fresh, sql);
}

bool ImageTable::hasFolder() const
{
    // A default-constructed QDir has the path ".", so passing QDir() selects storage inside the
    // table.
    return m_folder.path() != QStringLiteral(".");
}

std::optional<QString> ImageTable::fileSuffix(const QString& originalFileName)
{
    static const QRegularExpression plain(QStringLiteral("^\\.[A-Za-z0-9]{1,8}$"));
    const qsizetype dot = originalFileName.lastIndexOf(u'.');
    // Covers both no dot (-1) and a leading dot (0). "a.tar.gz" gives ".gz", ".png" gives none,
    // and "cat." fails the pattern below because nothing follows the dot.
    if (dot <= 0)
        return std::nullopt;
    QString suffix = originalFileName.mid(dot);
    if (!plain.match(suffix).hasMatch())
        return std::nullopt;
    return suffix;
}

QString ImageTable::existingFile(int32_t id, const QString& suffix, bool pending) const
{
    // The written ".png" is lower case whatever the stored name says.
    QStringList suffixes { suffix };
    // For id 7 and a stored "Cat.PNG", "7.PNG" is tried first and then "7.png", the name addImage
    // writes. This matters on file systems that tell case apart.
    if (suffix.toLower() != suffix)
        suffixes << suffix.toLower();
    for (const QString& s : suffixes) {
        const QString name = (pending ? kPendingPrefix : QString()) + QString::number(id) + s;
        if (QFileInfo(m_folder.filePath(name)).isFile())
            return m_folder.filePath(name);
    }
    return {};
}

QString ImageTable::temporaryName() const
{
    // Users of a shared folder add images at the same time: each copy gets its own name.
    return m_folder.filePath(
        QStringLiteral("temp_") + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".tmp"));
}

QImage ImageTable::image(int32_t id) const
{
    if (!hasFolder()) {
        QSqlQuery q = execBoundQuery(*m_connection,
            QStringLiteral("SELECT imageData FROM ") + m_tableName + QStringLiteral(" WHERE id = ?"), id);
        const auto v = firstValue(q);
        // Bytes that cannot be decoded give a null image, the same result as an absent row.
        return v ? QImage::fromData(v->toByteArray()) : QImage();
    }
    const auto suffix = fileSuffix(originalFileName(id));
    if (!suffix)
        return {};
    // The pending file wins, so an image can be shown before its owner commits it.
    QString file = existingFile(id, *suffix, true);
    if (file.isEmpty())
        file = existingFile(id, *suffix, false);
    if (file.isEmpty())
        return {};
    return loadImageFile(file);
}

QString ImageTable::originalFileName(int32_t id) const
{
    QSqlQuery q = execBoundQuery(*m_connection,
        QStringLiteral("SELECT originalFileName FROM ") + m_tableName + QStringLiteral(" WHERE id = ?"), id);
    const auto v = firstValue(q);
    return v ? v->toString() : QString();
}

double ImageTable::scale(int32_t id) const
{
    QSqlQuery q = execBoundQuery(
        *m_connection, QStringLiteral("SELECT scale FROM ") + m_tableName + QStringLiteral(" WHERE id = ?"), id);
    const auto v = firstValue(q);
    if (!v)
        return 1.0;
    bool ok = false;
    const double s = v->toDouble(&ok);
    return ok ? s : 1.0;
}

void ImageTable::setScale(int32_t id, double s)
{
    execBoundQuery(*m_connection,
        QStringLiteral("UPDATE ") + m_tableName + QStringLiteral(" SET scale = ? WHERE id = ?"), QVariant(s), id);
}

int32_t ImageTable::insertRow(const QString& originalFileName, const QVariant& data)
{
    // With a folder the table may have no imageData column, so data is left out of the statement
    // and callers pass an empty QVariant.
    QSqlQuery q = hasFolder() ? execBoundQuery(*m_connection,
                      QStringLiteral("INSERT INTO ") + m_tableName + QStringLiteral(" (originalFileName) VALUES (?)"),
                      originalFileName)
                              : execBoundQuery(*m_connection,
                                  QStringLiteral("INSERT INTO ") + m_tableName
                                      + QStringLiteral(" (imageData, originalFileName) VALUES (?, ?)"),
                                  data, originalFileName);
    if (q.numRowsAffected() < 1)
        return 0;
    bool ok = false;
    const qlonglong id = q.lastInsertId().toLongLong(&ok);
    // SQLite ids have 64 bits but the callers keep 32, so an id above INT32_MAX is reported as 0,
    // the failure value, instead of being cut to a wrong number.
    return ok && id > 0 && id <= INT32_MAX ? static_cast<int32_t>(id) : 0;
}

void ImageTable::deleteRow(int32_t id)
{
    execBoundQuery(*m_connection, QStringLiteral("DELETE FROM ") + m_tableName + QStringLiteral(" WHERE id = ?"), id);
}

int32_t ImageTable::addImageFile(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    if (!hasFolder()) {
        // Without a folder the file is decoded here and encoded again as PNG by addImage. With a
        // folder the bytes are copied unread.
        const QImage img = loadImageFile(path);
        if (img.isNull())
            return 0;
        return addImage(img, name);
    }
    const auto suffix = fileSuffix(name);
    if (!suffix)
        return 0;
    // The final name needs the id, which exists only after the insert. Copying first means that a
    // failed copy leaves no row to undo.
    const QString temp = temporaryName();
    if (!QFile::copy(path, temp))
        return 0;
    const int32_t id = insertRow(name, {});
    if (id == 0) {
        QFile::remove(temp);
        return 0;
    }
    // QFile::rename does not overwrite an existing file. On failure both the row and the copy are
    // taken back, so the id is not left pointing at nothing.
    if (!QFile::rename(temp, m_folder.filePath(kPendingPrefix + QString::number(id) + *suffix))) {
        deleteRow(id);
        QFile::remove(temp);
        return 0;
    }
    // Recorded only after the rename has succeeded, so the set names images that have both a row
    // and a pending file.
    m_pendingIds.insert(id);
    return id;
}

int32_t ImageTable::addImage(const QImage& img, const QString& fileName)
{
    if (!hasFolder()) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // The null check comes first, so an empty image adds no row.
        if (img.isNull() || !img.save(&buffer, "PNG"))
            return 0;
        return insertRow(labelName(fileName), QVariant(png));
    }
    const QString temp = temporaryName();
    if (img.isNull() || !img.save(temp, "PNG")) {
        // A failed save can leave a partly written file, so the temporary name is removed here
        // too.
        QFile::remove(temp);
        return 0;
    }
    // The row must carry a ".png" name, since image() rebuilds the file name from it. The plain
    // label used without a folder would not do: "cat.jpg" would make it look for ".jpg".
    const int32_t id = insertRow(pngName(fileName), {});
    if (id == 0) {
        QFile::remove(temp);
        return 0;
    }
    if (!QFile::rename(temp, m_folder.filePath(kPendingPrefix + QString::number(id) + QStringLiteral(".png")))) {
        deleteRow(id);
        QFile::remove(temp);
        return 0;
    }
    m_pendingIds.insert(id);
    return id;
}

void ImageTable::removeUnusedImages(const std::set<int32_t>& usedIds)
{
    // Mark and sweep: every row is marked, the used ones are unmarked one by one, and the rest are
    // deleted. An empty set therefore removes every image. Ids in the set that have no row change
    // nothing.
    execQuery(
        *m_connection, Prepare::Cached, QStringLiteral("UPDATE ") + m_tableName + QStringLiteral(" SET remove = 1"));
    const QString keep = QStringLiteral("UPDATE ") + m_tableName + QStringLiteral(" SET remove = 0 WHERE id = ?");
    for (int32_t id : usedIds)
        execBoundQuery(*m_connection, keep, id);
    if (hasFolder()) {
        // Files go before rows, because the suffix of each file is known only through the row's
        // originalFileName.
        QSqlQuery q = execQuery(*m_connection, Prepare::Fresh,
            QStringLiteral("SELECT id, originalFileName FROM ") + m_tableName + QStringLiteral(" WHERE remove = 1"));
        while (q.next()) {
            const int32_t id = q.value(0).toInt();
            const auto suffix = fileSuffix(q.value(1).toString());
            if (!suffix)
                continue;
            // Looks for the committed name only; a pending "new_7.png" is not deleted here.
            const QString file = existingFile(id, *suffix, false);
            if (!file.isEmpty())
                QFile::remove(file);
        }
    }
    execQuery(*m_connection, Prepare::Cached,
        QStringLiteral("DELETE FROM ") + m_tableName + QStringLiteral(" WHERE remove = 1"));
}

bool ImageTable::commitPendingImages()
{
    if (!hasFolder())
        return true;
    // An id leaves the set only once its files are in place. After a failure it is still there,
    // and a later call starts again with it.
    while (!m_pendingIds.empty()) {
        const int32_t id = *m_pendingIds.begin();
        const QString idText = QString::number(id);
        // The dot in the pattern keeps ids apart: "new_12.*" matches "new_12.png" but not
        // "new_123.png".
        const QStringList pending = m_folder.entryList(
            { kPendingPrefix + idText + QStringLiteral(".*") }, QDir::Files | QDir::NoDotAndDotDot);
        for (const QString& name : pending) {
            // Files already committed under this id are removed first, whatever their suffix.
            // QDir::rename would refuse an existing target, and a file with another suffix would
            // stay beside the new one.
            const QStringList older = m_folder.entryList({ idText + QStringLiteral(".*") }, QDir::Files);
            for (const QString& old : older) {
                if (!m_folder.remove(old))
                    return false;
            }
            // Cutting the four characters of the prefix turns "new_12.png" into "12.png".
            if (!m_folder.rename(name, name.mid(kPendingPrefix.size())))
                return false;
        }
        m_pendingIds.erase(m_pendingIds.begin());
    }
    return true;
}

bool ImageTable::discardPendingImages()
{
    if (!hasFolder())
        return true;
    bool ok = true;
    for (int32_t id : m_pendingIds) {
        const QStringList pending = m_folder.entryList(
            { kPendingPrefix + QString::number(id) + QStringLiteral(".*") }, QDir::Files | QDir::NoDotAndDotDot);
        // remove() stands before ok in the expression, so the remaining files are still tried
        // after one has failed.
        for (const QString& name : pending)
            ok = m_folder.remove(name) && ok;
    }
    // The ids are forgotten even when a file could not be deleted; the caller learns of it from
    // the result alone. The table rows are not touched here.
    m_pendingIds.clear();
    return ok;
}

void ImageTable::addScaleColumn()
{
    // Cached statements were prepared against the old set of columns, so they are dropped before
    // the table changes.
    m_connection->clearStatementCache();
    execQuery(*m_connection, Prepare::Fresh,
        QStringLiteral("ALTER TABLE ") + m_tableName + QStringLiteral(" ADD scale REAL NOT NULL DEFAULT 1"));
}

void ImageTable::adoptImageColumn(PropertyTable& table, const QDir& oldFolder)
{
    QSqlQuery q = execQuery(*m_connection, Prepare::Fresh,
        QStringLiteral("SELECT id, _51 FROM ") + table.tableName()
            + QStringLiteral(" WHERE _51 IS NOT NULL AND _51 <> ''"));
    // New ids are collected first and written after the SELECT has finished, so the column being
    // read is not changed under the running query.
    std::vector<std::pair<QVariant, QVariant>> updates;
    while (q.next()) {
        const QVariant recordId = q.value(0);
        int32_t newId = 0;
        if (!hasFolder()) {
            newId = insertRow(QStringLiteral("0.png"), QVariant(q.value(1).toByteArray()));
        }
        else {
            // Older files stored the path of the machine that wrote them, Windows ones included.
            const QString path = q.value(1).toString();
            // Cuts after the later of the two separators: "C:\pics\cat.jpg" gives "cat.jpg". With
            // neither, both searches give -1 and the whole text is kept.
            const QString name = path.mid(std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1);
            const auto suffix = fileSuffix(name);
            newId = suffix ? insertRow(name, {}) : 0;
            if (newId != 0) {
                // The old files are named after the record: an id of the bytes 0A FF with the
                // suffix ".jpg" gives "51_0aff.jpg". The file moves straight to its committed
                // name, such as "7.jpg", and does not pass through the pending state.
                const QString oldName
                    = QStringLiteral("51_") + QString::fromLatin1(recordId.toByteArray().toHex()) + *suffix;
                if (!QFile::rename(oldFolder.filePath(oldName), m_folder.filePath(QString::number(newId) + *suffix)))
                    newId = 0;
            }
        }
        // A record whose image could not be taken over gets NULL, so its old path is not later
        // read as an id.
        updates.emplace_back(recordId, newId > 0 ? QVariant(newId) : QVariant());
    }
    q.finish();
    const QString set = QStringLiteral("UPDATE ") + table.tableName() + QStringLiteral(" SET _51 = ? WHERE id = ?");
    // The id is bound as a byte array because SQLite does not treat a text value as equal to a
    // blob.
    for (const auto& [recordId, newId] : updates)
        execBoundQuery(*m_connection, set, newId, QVariant(recordId.toByteArray()));
    table.convertImageField();
}

void collectUsedImageIds(std::set<int32_t>& ids, SqlConnection& connection, const QString& tableName)
{
    // The condition skips NULL and 0, which mean no image. Ids are added to what the set already
    // holds, so several record tables can be gathered into one set.
    QSqlQuery q
        = prepareAndExec(connection, QStringLiteral("SELECT _51 FROM ") + tableName + QStringLiteral(" WHERE _51 > 0"));
    while (q.next())
        ids.insert(q.value(0).toInt());
}

} // namespace Tqn
