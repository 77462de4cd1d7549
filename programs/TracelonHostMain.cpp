#include "base/MemoryReuse.h"
#include "workshop/app/ProgramHooks.h"
#include "workshop/shell/Startup.h"

int main(int argc, char** argv)
{
    Ulv::keepFreedMemoryForReuse();
    return Workshop::runWorkshop(argc, argv, Workshop::workshopProgramHooks());
}
