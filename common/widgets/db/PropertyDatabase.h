#pragma once
// The base of the workshop's property databases: one connection, the information table
// "metaData" and the image table "images" with its optional folder.

#include "widgets/db/DatabaseInfoTable.h"
#include "widgets/db/ImageTable.h"
#include "widgets/db/SqlConnection.h"

#include <QtCore/QDir>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtGui/QImage>

#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace Tqn {

class PropertyTable;

class PropertyDatabase {
public:
    static constexpr int32_t kProgramVersion = 4;
    static constexpr int32_t kMinimumVersion = 2;

    // Opens or creates the file; an image folder other than "." holds the images (created
    // with its parents when missing). Throws std::runtime_error "Cannot create image
    // subfolder.", "Cannot open database." or "Incompatible version."; a file refused by the
    // version check is left exactly as it was.
    PropertyDatabase(const QString& fileName, const QDir& imageFolder);
    virtual ~PropertyDatabase();
    PropertyDatabase(const PropertyDatabase&) = delete;
    PropertyDatabase& operator=(const PropertyDatabase&) = delete;

    // The image ids that the records still refer to.
    virtual std::set<int32_t> usedImageIds() = 0;

    // The stored "version" of a file without creating it: 0 for a missing file or a file
    // without "metaData" row, -1 for a file that cannot be read.
    static int storedVersion(const QString& fileName);
    static int fileVersion(const QString& fileName) { return storedVersion(fileName); }

    // Commits the pending images, then removes the images no record uses.
    void commitImages();

    ImageTable& imageTable() { return m_imageTable; }
    SqlConnection& connection() { return *m_connection; }
    DatabaseInfoTable& infoTable() { return m_infoTable; }
    QString fileName() const { return m_connection->fileName(); }

    // Thin names that other modules call.
    QImage image(int32_t id) const { return m_imageTable.image(id); }
    QString imageFileName(int32_t id) const { return m_imageTable.originalFileName(id); }
    double imageScale(int32_t id) const { return m_imageTable.scale(id); }
    void setImageScale(int32_t id, double scale) { m_imageTable.setScale(id, scale); }
    int32_t addImage(const QImage& img, const QString& fileName) { return m_imageTable.addImage(img, fileName); }
    int32_t addImageFile(const QString& path) { return m_imageTable.addImageFile(path); }
    void addImageScale() { m_imageTable.addScaleColumn(); }
    void migrateImageField(PropertyTable& table, const QDir& oldFolder)
    {
        m_imageTable.adoptImageColumn(table, oldFolder);
    }
    // (value, id) of every record that the table's filter admits.
    static std::vector<std::pair<QVariant, QVariant>> selectValues(const PropertyTable& table, int32_t fieldId);
    // The stored values of one record in field order; empty when there is none.
    static std::vector<QVariant> selectRows(const PropertyTable& table, const QVariant& id);
    QByteArray infoValue(const QString& key) const { return m_infoTable.value(key); }
    void setInfoValue(const QString& key, const QByteArray& bytes) { m_infoTable.setValue(key, bytes); }

protected:
    std::unique_ptr<SqlConnection> m_connection;
    DatabaseInfoTable m_infoTable;
    ImageTable m_imageTable;

private:
    static std::unique_ptr<SqlConnection> openWithFolder(const QString& fileName, const QDir& imageFolder);
};

} // namespace Tqn
