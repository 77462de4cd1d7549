#include "workshop/explorer/ExplorerModuleEntry.h"
#include "workshop/shell/StandardHooks.h"
#include "workshop/shell/Startup.h"

int main(int argc, char** argv)
{
    Host::WorkshopHooks hooks;
    ExplorerModule::installExplorerModule(hooks);
    return Host::runWorkshop(argc, argv, Host::withStandardHooks(std::move(hooks)));
}
