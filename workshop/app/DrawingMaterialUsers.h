#pragma once

// The drawings of the explorer's projects that use library materials: what the Library module
// names before it removes a material. It reads every drawing of every project (in the cache's
// order), so it runs when asked, not as the drawings change.

#include "workshop/library/ItemUsers.h"

namespace Workshop {

// For materials, the drawings whose pieces or drawings are of one of them, each with the
// materials it uses, as "root/project/name.tqnsketch"; nothing for the other tables and
// without an open projects cache. A drawing that cannot be read, and a root folder that cannot
// be reached (as "root"), come in their places as not read, with every material and the reason.
std::vector<LibraryModule::ItemUser> drawingsUsingMaterials(
    LibraryModule::ItemTable kind, const std::vector<Tqn::LibraryId>& ids);

} // namespace Workshop
