#pragma once
// The model of the slab list's image views: one item per slab of the current view, its name
// under its cached thumbnail, with round badges counting the pieces available, reserved and
// sold. Thumbnails are decoded when a view asks for an item, so only visible ones are.

#include "widgets/models/PropertyTableModel.h"

#include <QtGui/QIcon>

#include "workshop/slabs/db/SlabFields.h"

namespace SlabInventoryModule {

class SlabDatabase;

class SlabImageModel : public Tqn::PropertyTableModel {
    Q_OBJECT
public:
    // Badges are 30 thumbnail pixels wide for the small images (shown at half size), else 15.
    SlabImageModel(SlabDatabase& database, bool smallImages, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Selects the rows again and tells the views to start over.
    void reload();

    int badgeSize() const { return m_badgeSize; }
    void setBadgeSize(int size) { m_badgeSize = size; }

private:
    SlabDatabase* m_database;
    int m_badgeSize;
};

// The thumbnail with the badges of the non-zero counts at its lower right corner, from left
// to right available (green), reserved (orange) and sold (red).
QPixmap paintStatusBadges(QPixmap thumbnail, const SlabStatusCounts& counts, int badgeSize);

} // namespace SlabInventoryModule
