#pragma once
// The field program's start-up: the connection to the device host, the registration run that
// the host's supervisor asks for with "-tqncfg", the program's identity and settings store, the
// application object with its style and language, the length unit, the main window and its
// event loop, and the error text that ended it.

#include "shell/FieldHooks.h"

#include <QtCore/QString>

#include <cstdint>

namespace FieldShell {

// Exit code of a run that found no device host or whose registration failed.
inline constexpr int kNoHostExitCode = 2;

// "-tqncfg" among the arguments after the program name, exactly and in its letter case.
bool isRegistrationRun(int argc, const char* const* argv);
// "Tracelon", or the non-empty argument after the last "-appname" that has one after it.
QString applicationNameFrom(int argc, const char* const* argv);
// The host's unit answer as a length unit index: 0 to 7 as it is, anything else millimetres.
int lengthUnitFromAnswer(int32_t answer);

// Fixes the program-wide length unit for the run: the unit index, and the value and dimension
// formatters in the unit system that goes with it (imperial for the inch and foot forms).
void applyLengthUnit(int unit);

// The whole run; returns the process exit code.
int runField(int argc, char** argv, const FieldHooks& hooks = {});

} // namespace FieldShell
