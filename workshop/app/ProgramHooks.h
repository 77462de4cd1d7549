#pragma once

// The hooks the workshop program runs with: the explorer, Draw, Measure and Library modules in
// place of their stubs, wired to each other, and the shell's own dialogs in every other hook.

#include "workshop/shell/WorkshopHooks.h"

namespace Workshop {

// The modules install over what base already holds; a hook they only fill when it is empty (the
// field application's editing of a measurement, its languages) stays as base gives it.
WorkshopHooks workshopProgramHooks(WorkshopHooks base = {});

} // namespace Workshop
