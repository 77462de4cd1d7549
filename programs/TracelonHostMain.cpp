#include "base/MemoryReuse.h"
#include "basegui/ImageLimits.h"
#include "workshop/app/ProgramHooks.h"
#include "workshop/shell/Startup.h"

int main(int argc, char** argv)
{
    Ulv::keepFreedMemoryForReuse();
    // Before any picture is read: Qt's one limit for the process, which every reader of the
    // workshop stays within.
    Tqn::setImageAllocationLimit();
    return Workshop::runWorkshop(argc, argv, Workshop::workshopProgramHooks());
}
