#include "base/MemoryReuse.h"
#include "workshop/draw/frame/DrawModuleEntry.h"
#include "workshop/explorer/ExplorerModuleEntry.h"
#include "workshop/library/LibraryModule.h"
#include "workshop/measure/MeasureModuleEntry.h"
#include "workshop/shell/StandardHooks.h"
#include "workshop/shell/Startup.h"
#include "workshop/shell/WorkshopHooks.h"

int main(int argc, char** argv)
{
    Ulv::keepFreedMemoryForReuse();
    Host::WorkshopHooks hooks;
    hooks.modules = [] {
        std::vector<Host::ModuleFactory> factories = Host::defaultModuleFactories();
        for (Host::ModuleFactory& factory : factories) {
            // The library is there before its frame: every module reads it through the module
            // object, which goes when the application quits.
            if (factory.role == Host::ModuleRole::Library)
                factory.create = [create = factory.create](QWidget* parent) {
                    LibraryModule::Module::instance();
                    return create(parent);
                };
        }
        return factories;
    };
    ExplorerModule::installExplorerModule(hooks);
    // After the explorer: Draw registers its file reader once the explorer has set up its own.
    DrawingModule::installDrawModule(hooks);
    // Before the standard hooks: the settings dialog reads the field application's languages.
    TracelonModule::installMeasureModule(hooks);
    return Host::runWorkshop(argc, argv, Host::withStandardHooks(std::move(hooks)));
}
