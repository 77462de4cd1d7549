#pragma once
// The property table model behind icon views: a record's name as text and a thumbnail of
// one of its image fields, read lazily from the database's image store and cached.

#include "widgets/models/PropertyTableModel.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QSize>
#include <QtGui/QPixmap>

namespace Tqn {

class PropertyDatabase;

class ImageListModel : public PropertyTableModel {
    Q_OBJECT
public:
    ImageListModel(SqlConnection& connection, QString tableName, PropertyDatabase& imageSource);
    ~ImageListModel() override;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    virtual void setImageField(int fieldId);
    virtual void setThumbnailSize(const QSize& size);
    // The thumbnail of a record; a null pixmap when it has no image.
    virtual QPixmap thumbnail(const QSize& size, const QVariant& recordId, int fieldId) const;

    int imageField() const { return m_imageField; }
    const QSize& thumbnailSize() const { return m_thumbnailSize; }
    const QPixmap& placeholder() const { return m_placeholder; }
    int cachedThumbnailCount() const { return static_cast<int>(m_thumbnails.size()); }

    // The picture fitted into a size, aspect kept, centred on transparent.
    static QPixmap fitted(const QImage& image, const QSize& size);
    // A placeholder picture of the size, centred, scaled down only when it does not fit.
    static QPixmap makePlaceholder(const QPixmap& picture, const QSize& size);

private:
    void rebuildPlaceholder();

    PropertyDatabase* m_imageSource;
    QSize m_thumbnailSize { 128, 128 };
    int m_imageField = 0;
    mutable QHash<QByteArray, QPixmap> m_thumbnails;
    QPixmap m_placeholder;
};

} // namespace Tqn
