#include "manager/Startup.h"

int main(int argc, char** argv)
{
    return Manager::runManager(argc, argv);
}
