#pragma once
// The device manager's start-up: the connection to the device host (made before anything looks
// at the command line), the registration run that the host's supervisor asks for with
// "-tqncfg", the reset of the default settings with "-reset_registry", and otherwise the
// application object with the manager's style, language and length unit, the main window and
// its event loop.

#include "kit/ProgramStart.h"
#include "manager/TracelonConfig.h"

namespace Manager {

// Exit code of a run that found no device host.
using Kit::kNoHostExitCode;

// Exactly one argument after the program name, whose first 15 characters are
// "-reset_registry" in any letter case.
bool isResetRun(int argc, const char* const* argv);
// The whole run; returns the process exit code.
int runManager(int argc, char** argv, const ManagerHooks& hooks = {});

} // namespace Manager
