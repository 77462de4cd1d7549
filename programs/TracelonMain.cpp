/*
 * Hands the command line to runField and exits with its result.
 */
#include "shell/Startup.h"

int main(int argc, char** argv)
{
    return FieldShell::runField(argc, argv);
}
