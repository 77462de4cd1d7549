#include "basegui/ImageLimits.h"
#include "manager/Startup.h"

int main(int argc, char** argv)
{
    // Before any picture is read: Qt's one limit for the process, which every reader stays within.
    Tqn::setImageAllocationLimit();
    return Manager::runManager(argc, argv);
}
