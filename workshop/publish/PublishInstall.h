#pragma once
// How the workshop program gets publishing: the explorer's publish hook opens the publish
// dialog, so its Publish action (and the Publish of the Draw, Nest and Quote frames, which ask
// the explorer) is shown. The explorer itself never links publishing.

#include "workshop/shell/WorkshopHooks.h"

namespace ExplorerModule {

// Adds to the hooks' wiring, ahead of the wiring already there so that the modules that look
// at the explorer's Publish action see it shown: the explorer frame's publish hook runs the
// publish dialog for the files.
void installPublishing(Workshop::WorkshopHooks& hooks);

} // namespace ExplorerModule
