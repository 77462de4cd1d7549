#pragma once
// The image table of a property database and its optional image folder. Without a folder
// the PNG bytes live in the table; with one, image N lives in the file "N" + suffix, and a
// pending image (added but not yet committed by its owner) in "new_N" + suffix.

#include <QtCore/QDir>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <cstdint>
#include <optional>
#include <set>

namespace Tqn {

class PropertyTable;
class SqlConnection;

class ImageTable {
public:
    // Creates the table when missing. A folder whose path is "." means no folder.
    ImageTable(SqlConnection& connection, QString tableName, QDir folder);

    bool hasFolder() const;
    const QDir& folder() const { return m_folder; }
    const QString& tableName() const { return m_tableName; }

    QImage image(int32_t id) const;
    QString originalFileName(int32_t id) const;
    double scale(int32_t id) const;
    void setScale(int32_t id, double scale);

    // New id, or 0 when the file is no image (no folder), cannot be copied, or (folder) its
    // suffix is not a plain one; nothing is left behind on failure.
    int32_t addImageFile(const QString& path);
    int32_t addImage(const QImage& image, const QString& fileName);

    // Marks, then removes every row (and committed file) whose id is not in the set.
    void removeUnusedImages(const std::set<int32_t>& usedIds);
    // Commits or discards the pending files that this object added; those of other users
    // of a shared folder are left alone.
    bool commitPendingImages();
    bool discardPendingImages();
    const std::set<int32_t>& pendingIds() const { return m_pendingIds; }

    void addScaleColumn();
    // Moves the images of column _51 of an older property table into this table.
    void adoptImageColumn(PropertyTable& table, const QDir& oldFolder);

    // The suffix (".jpg") that names the files of a stored original file name: from its last
    // dot, when that dot is not the first character and the suffix is a plain one of 1 to 8
    // letters or digits. None otherwise: such an image has no file.
    static std::optional<QString> fileSuffix(const QString& originalFileName);

private:
    // The existing file of an image, pending one first; empty when there is none.
    QString existingFile(int32_t id, const QString& suffix, bool pending) const;
    QString temporaryName() const;
    int32_t insertRow(const QString& originalFileName, const QVariant& data);
    void deleteRow(int32_t id);

    SqlConnection* m_connection;
    QString m_tableName;
    QDir m_folder;
    std::set<int32_t> m_pendingIds;
};

// Adds the image ids (column _51 greater than 0) of a record table to the set.
void collectUsedImageIds(std::set<int32_t>& ids, SqlConnection& connection, const QString& tableName);

} // namespace Tqn
