#pragma once

// How the workshop program gets the explorer: its entry in the module list in place of the
// stub page, and the wiring of its hand-overs once the main window has made every module.

#include "workshop/shell/WorkshopHooks.h"

namespace ExplorerModule {

// The explorer's entry of the module list: its frame, with its open-in requests connected to
// the main window that makes it.
Workshop::ModuleFactory explorerModuleFactory();

// Puts the explorer's entry in place of the explorer stub of the hooks' module list (the
// default list when the hooks have none), and adds its wiring to the hooks': the other file
// modules' saved files and publish requests reach the explorer, the file readers of the Draw,
// Nest and Quote frames are registered, and the slab stock's "show the projects of a slab"
// reaches the explorer's list.
void installExplorerModule(Workshop::WorkshopHooks& hooks);

} // namespace ExplorerModule
