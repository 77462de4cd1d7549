#pragma once

// The hooks the workshop program runs with: the explorer, Draw, Measure and Library modules in
// place of their stubs, wired to each other, and the shell's own dialogs in every other hook.

#include "workshop/shell/WorkshopHooks.h"

namespace Workshop {

WorkshopHooks workshopProgramHooks();

} // namespace Workshop
