#pragma once

// How the workshop program gets the Measure module: the hand-over host made before the module
// frames and destroyed with the main window, its page in place of the stub, the explorer's edit
// and save hand-overs wired to it, and the field application's languages for the General page.

#include "workshop/shell/WorkshopHooks.h"

namespace TracelonModule {

class Module;

// Fills the Measure hooks; call it before the shell's standard hooks are added, which read the
// languages hook.
void installMeasureModule(Workshop::WorkshopHooks& hooks);

// The module of the running main window, null outside one.
Module* measureHost();

} // namespace TracelonModule
