/*
 * Serves a one-column table of slab names to the image views and paints the count badges onto the
 * thumbnails. The constructor hands the base class the cache's connection and a single name
 * column; data() then uses a row's record id to fetch the thumbnail and status counts from the
 * cache. Badges are painted anew at every decoration request, so they show the counts the cache
 * gives at that moment.
 */
#include "workshop/slabs/SlabImageModel.h"

#include "base/text/ValueFormatter.h"
#include "workshop/core/files/DatabaseNames.h"
#include "workshop/slabs/db/SlabDatabase.h"

#include <QtGui/QPainter>

namespace SlabInventoryModule {

namespace {

// The text field set up first stands in when the cache's fields hold no name field; otherwise the
// cache's own definition replaces it.
Tqn::PropertyTableModel::Column nameColumn(SlabDatabase& database)
{
    SlabField name;
    name.fieldId = Tqn::SlabField::kName;
    name.type = Tqn::PropertyType::Text;
    for (const SlabField& field : database.cache().fields()) {
        if (field.fieldId == Tqn::SlabField::kName)
            name = field;
    }
    Tqn::PropertyTableModel::Column column(name);
    column.displayName = slabFieldName(name);
    return column;
}

} // namespace

SlabImageModel::SlabImageModel(SlabDatabase& database, bool smallImages, QObject* parent)
    : Tqn::PropertyTableModel(
        database.cache().connection(), QString::fromLatin1(Workshop::Db::kSlabsTable), { nameColumn(database) })
    , m_database(&database)
    , m_badgeSize(smallImages ? 30 : 15)
{
    setParent(parent);
    sort(0, Qt::AscendingOrder);
}

void SlabImageModel::reload()
{
    beginResetModel();
    select();
    endResetModel();
}

QVariant SlabImageModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() != 0)
        return {};
    switch (role) {
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case Qt::DisplayRole:
        return value(index).toString();
    case Qt::DecorationRole: {
        const Tqn::LibraryId id = Tqn::LibraryId::fromByteArray(recordId(index.row()).toByteArray());
        return QIcon(
            paintStatusBadges(m_database->cache().thumbnail(id), m_database->cache().statusCounts(id), m_badgeSize));
    }
    default:
        return {};
    }
}

QPixmap paintStatusBadges(QPixmap thumbnail, const SlabStatusCounts& counts, int badgeSize)
{
    // A null pixmap cannot be painted on, and a slab without counts needs no badges.
    if (thumbnail.isNull() || (counts.available == 0 && counts.reserved == 0 && counts.sold == 0))
        return thumbnail;
    // QPixmap is implicitly shared: painting detaches this copy and leaves the caller's thumbnail
    // unpainted.
    QPainter painter(&thumbnail);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPointSizeF(badgeSize * 0.5);
    painter.setFont(font);
    const double size = badgeSize;
    double x = thumbnail.width() - size * 0.25;
    const double y = thumbnail.height() - size * 0.25;
    const struct {
        int32_t count;
        QColor fill;
        QColor text;
    } badges[3] = {
        { counts.sold, QColor(255, 0, 0), QColor(Qt::white) },
        { counts.reserved, QColor(255, 165, 0), QColor(Qt::black) },
        { counts.available, QColor(0, 255, 0), QColor(Qt::black) },
    };
    // Runs from the right edge leftwards: at width 200 and badge size 30, x starts at 192.5, the
    // first badge covers 162.5 to 192.5 and the next one ends at 161.5. A zero count takes no
    // room.
    for (const auto& badge : badges) {
        if (badge.count <= 0)
            continue;
        const QRectF square(x - size, y - size, size, size);
        painter.setPen(Qt::NoPen);
        painter.setBrush(badge.fill);
        painter.drawEllipse(square);
        painter.setPen(badge.text);
        painter.drawText(square, Qt::AlignCenter, QString::number(badge.count));
        x -= size + 1;
    }
    return thumbnail;
}

} // namespace SlabInventoryModule
