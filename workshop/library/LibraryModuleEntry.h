#pragma once

// How the workshop program gets the Library module: its frame in place of the Library entry of
// the module list, made after the module object through which every module reads the library.

#include "workshop/shell/WorkshopHooks.h"

namespace LibraryModule {

// Puts the Library frame in place of the Library entry of the hooks' module list (the default
// list when the hooks have none).
void installLibraryModule(Workshop::WorkshopHooks& hooks);

} // namespace LibraryModule
