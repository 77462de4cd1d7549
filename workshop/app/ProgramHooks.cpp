#include "workshop/app/ProgramHooks.h"

#include "workshop/draw/frame/DrawModuleEntry.h"
#include "workshop/explorer/ExplorerModuleEntry.h"
#include "workshop/library/LibraryModuleEntry.h"
#include "workshop/measure/MeasureModuleEntry.h"
#include "workshop/shell/StandardHooks.h"
#include "workshop/slabs/SlabModuleEntry.h"

#include <utility>

namespace Workshop {

WorkshopHooks workshopProgramHooks(WorkshopHooks hooks)
{
    LibraryModule::installLibraryModule(hooks);
    ExplorerModule::installExplorerModule(hooks);
    // Before Draw: the Draw frames take the measurement editing that Measure fills in. Before the
    // standard hooks: the settings dialog reads the field application's languages.
    TracelonModule::installMeasureModule(hooks);
    // After the explorer: Draw registers its file reader once the explorer has set up its own.
    DrawingModule::installDrawModule(hooks);
    // Before the standard hooks: the first-run wizard hands its slab folder to the module.
    SlabInventoryModule::installSlabModule(hooks);
    return withStandardHooks(std::move(hooks));
}

} // namespace Workshop
