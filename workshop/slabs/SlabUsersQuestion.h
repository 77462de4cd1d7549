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

// Asks when any file plans the slab; true to go on (always without users). No is the default.
bool confirmSlabUse(QWidget* parent, const QString& title, SlabUse use, const QString& slabName,
    const std::vector<Workshop::ExplorerPath>& users);

} // namespace SlabInventoryModule
