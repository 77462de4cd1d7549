#pragma once
// Who uses the library's items: the project files that name an item by its library id. A
// material removed from the library leaves every drawing that uses it without its library
// record (its price can no longer be updated), so the frame names those files and asks
// first. The library cannot read drawings itself: the workshop registers the search at start.

#include "sketch/LibraryItemId.h"
#include "workshop/core/paths/ExplorerPath.h"
#include "workshop/library/LibraryFields.h"

#include <QtCore/QString>

#include <functional>
#include <vector>

namespace LibraryModule {

// One file and the items of the search that it uses.
struct ItemUser {
    Workshop::ExplorerPath file;
    std::vector<Tqn::LibraryId> items;
    // False when the search could not read the file, or reach the root that file then names:
    // it may use any of the items, which items lists.
    bool read = true;
    // Why not (a root's is shown in place of its name); may be empty.
    QString reason = {};
};

// The files of the projects that use any of the items of the table, in a stable order.
using ItemUsersFinder = std::function<std::vector<ItemUser>(ItemTable kind, const std::vector<Tqn::LibraryId>& ids)>;

// Registered once by the workshop's start-up, in the GUI thread; null takes it back.
void registerItemUsersFinder(ItemUsersFinder finder);
// The registered search; none without one.
std::vector<ItemUser> findItemUsers(ItemTable kind, const std::vector<Tqn::LibraryId>& ids);

// The question before items are removed: the item and the files that use it (one item), or
// each file with the names of the items it uses (several), the first ten files and how many
// more, then in the same way what could not be read, and what removing means. nameOf gives an
// item's name.
QString removeUsedItemsQuestion(
    const std::vector<ItemUser>& users, bool oneItem, const std::function<QString(const Tqn::LibraryId&)>& nameOf);

} // namespace LibraryModule
