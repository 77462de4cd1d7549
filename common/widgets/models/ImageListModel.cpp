#include "widgets/models/ImageListModel.h"

#include "widgets/Resources.h"
#include "widgets/db/PropertyDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QPainter>

namespace Tqn {

namespace {

std::vector<PropertyTableModel::Column> nameColumn()
{
    PropertyInfo info;
    info.fieldId = 1;
    info.type = 3;
    info.isMandatory = false;
    info.isEditable = false;
    info.isVisible = true;
    PropertyTableModel::Column c(info);
    c.displayName = QCoreApplication::translate("ImageListModel", "Name");
    return { c };
}

} // namespace

ImageListModel::ImageListModel(SqlConnection& connection, QString tableName, PropertyDatabase& imageSource)
    : PropertyTableModel(connection, std::move(tableName), nameColumn())
    , m_imageSource(&imageSource)
{
    initWidgetResources();
    rebuildPlaceholder();
    sort(0, Qt::AscendingOrder);
}

ImageListModel::~ImageListModel() = default;

QPixmap ImageListModel::makePlaceholder(const QPixmap& picture, const QSize& s)
{
    if (picture.size() == s)
        return picture;
    QPixmap out(s);
    out.fill(Qt::transparent);
    if (picture.isNull())
        return out;
    QPainter p(&out);
    const double w = picture.width();
    const double h = picture.height();
    if (w <= s.width() && h <= s.height()) {
        p.drawPixmap(QPointF((s.width() - w) * 0.5, (s.height() - h) * 0.5), picture);
    }
    else {
        const double k = std::min(s.height() / h, s.width() / w);
        p.drawPixmap(QRectF((s.width() - w * k) * 0.5, (s.height() - h * k) * 0.5, w * k, h * k), picture,
            QRectF(picture.rect()));
    }
    return out;
}

void ImageListModel::rebuildPlaceholder()
{
    m_thumbnails.clear();
    m_placeholder = makePlaceholder(QPixmap(QStringLiteral(":/images/no_image.png")), m_thumbnailSize);
}

QPixmap ImageListModel::fitted(const QImage& image, const QSize& size)
{
    if (image.isNull() || size.isEmpty())
        return {};
    if (image.size() == size)
        return QPixmap::fromImage(image);
    QPixmap out(size);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const double sw = size.width();
    const double sh = size.height();
    const double iw = image.width();
    const double ih = image.height();
    QRectF target;
    if (sw / iw <= sh / ih) {
        const double h = sw / iw * ih;
        target = QRectF(0, (sh - h) * 0.5, sw, h);
    }
    else {
        const double w = sh / ih * iw;
        target = QRectF((sw - w) * 0.5, 0, w, sh);
    }
    p.drawImage(target, image);
    return out;
}

QPixmap ImageListModel::thumbnail(const QSize& size, const QVariant& recordId, int fieldId) const
{
    QSqlQuery q = execBoundQuery(*m_connection,
        QStringLiteral("SELECT _") + QString::number(fieldId) + QStringLiteral(" FROM ") + m_tableName
            + QStringLiteral(" WHERE id = ?"),
        recordId);
    const auto v = firstValue(q);
    if (!v)
        return {};
    return fitted(m_imageSource->image(v->toInt()), size);
}

QVariant ImageListModel::data(const QModelIndex& index, int role) const
{
    if (index.row() < 0 || index.column() < 0 || !index.model())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return value(index);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignHCenter | Qt::AlignBottom));
    case Qt::DecorationRole: {
        if (m_imageField <= 0)
            return {};
        const QVariant id = recordId(index.row());
        const QByteArray key = id.toByteArray();
        auto it = m_thumbnails.find(key);
        if (it == m_thumbnails.end())
            it = m_thumbnails.insert(key, thumbnail(m_thumbnailSize, id, m_imageField));
        return it->isNull() ? m_placeholder : *it;
    }
    default:
        return {};
    }
}

void ImageListModel::setImageField(int fieldId)
{
    if (fieldId == m_imageField)
        return;
    beginResetModel();
    m_thumbnails.clear();
    m_imageField = fieldId;
    endResetModel();
}

void ImageListModel::setThumbnailSize(const QSize& size)
{
    if (size == m_thumbnailSize)
        return;
    beginResetModel();
    m_thumbnailSize = size;
    rebuildPlaceholder();
    endResetModel();
}

} // namespace Tqn
