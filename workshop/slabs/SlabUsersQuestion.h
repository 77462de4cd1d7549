#pragma once
// The question asked before a slab that project files plan is taken into another nesting,
// deleted or marked sold: two offices on one slab stock would otherwise cut one stone twice, or
// plan a stone that is gone, without a word.

#include <QtCore/QString>

#include <vector>

#include "workshop/core/paths/ExplorerPath.h"

class QWidget;

namespace SlabInventoryModule {

enum class SlabUse { Plan, Delete, Sell };

// The files that plan the slab, less the one asking (empty: none is).
std::vector<Workshop::ExplorerPath> otherSlabUsers(
    std::vector<Workshop::ExplorerPath> users, const Workshop::ExplorerPath& asking);

// The question's text: the slab, each file on a line of its own (the first ten, then how many
// more), and what going on means.
QString slabUsersQuestion(SlabUse use, const QString& slabName, const std::vector<Workshop::ExplorerPath>& users);

// One slab that files plan, for a question about several: its name and those files.
struct PlannedSlab {
    QString name;
    std::vector<Workshop::ExplorerPath> users;
};
// The part of a question about several slabs that names those files plan: each slab with its
// files as slabUsersQuestion lists them, the first five slabs, then how many more; empty when
// the list is.
QString plannedSlabsText(SlabUse use, const std::vector<PlannedSlab>& slabs);

// Asks when any file plans the slab; true to go on (always without users). No is the default.
bool confirmSlabUse(QWidget* parent, const QString& title, SlabUse use, const QString& slabName,
    const std::vector<Workshop::ExplorerPath>& users);

} // namespace SlabInventoryModule
