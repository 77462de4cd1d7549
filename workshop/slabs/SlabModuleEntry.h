#pragma once

// How the workshop program gets the slab stock: its page in place of the stub, the slab
// database opened at start, and the hand-overs to the other modules once the main window has
// made them all.

#include "workshop/shell/WorkshopHooks.h"

namespace SlabInventoryModule {

// Fills the hooks: start-up opens the slab database, the first-run wizard shows the module's own
// slab list location form and its folder reaches Module::setDatabaseFolder, the slab stock page takes the stub's place
// (with the settings page) and lists a project file's slabs when another module asks, and its "show the projects of a
// slab" reaches the main window.
void installSlabModule(Workshop::WorkshopHooks& hooks);

} // namespace SlabInventoryModule
