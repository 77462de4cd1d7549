#include "workshop/shell/StandardHooks.h"
#include "workshop/shell/Startup.h"

int main(int argc, char** argv)
{
    return Host::runWorkshop(argc, argv, Host::withStandardHooks(Host::WorkshopHooks {}));
}
