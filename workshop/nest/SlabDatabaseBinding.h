#pragma once
// What the Nest module reads of the slab database, bound over whichever database is open at
// the moment of the read: slab pictures for the nesting file's reader and slab status counts
// for the controller. No database (the function answers null) gives no pictures and no
// counts, never a failure.

#include <functional>

#include "workshop/nest/NestingController.h"
#include "workshop/nesting/model/forward.h"

namespace SlabInventoryModule {
class SlabDatabase;
}

namespace NestingModule {

using CurrentSlabDatabase = std::function<SlabInventoryModule::SlabDatabase*()>;

// The slab inventory module's open database; null without module or open slab folder.
SlabInventoryModule::SlabDatabase* moduleSlabDatabase();

// A copy of the slab's picture in the open database, a null picture without one.
Tqn::SlabImageProvider slabPictures(CurrentSlabDatabase database);
// The counts of the slab's file (none when the file is gone from a reachable folder or the
// slab is of another folder), and the cache's.
SlabStatusSource slabStatuses(CurrentSlabDatabase database);

} // namespace NestingModule
