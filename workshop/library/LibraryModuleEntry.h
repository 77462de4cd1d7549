#pragma once

// How the workshop program gets the Library module: the module object made before the Library
// page, and the library's settings page in the program's settings dialog (under the Library
// title) while the page itself is still the stub.

#include "workshop/shell/WorkshopHooks.h"

namespace LibraryModule {

// Wraps the Library entry of the hooks' module list (the default list when the hooks have
// none): the module object exists before the frame, and a stub frame offers the library's
// settings page.
void installLibraryModule(Workshop::WorkshopHooks& hooks);

} // namespace LibraryModule
