#pragma once
// The field program's start-up: the connection to the device host, the registration run that
// the host's supervisor asks for with "-tqncfg", the program's identity and settings store, the
// application object with its style and language, the length unit, the main window and its
// event loop, and the error text that ended it.

#include "kit/ProgramStart.h"
#include "kit/StartupRules.h"
#include "shell/FieldHooks.h"

#include <QtCore/QString>

#include <cstdint>

class QSettings;

namespace FieldShell {

// Exit code of a run that found no device host or whose registration failed.
using Kit::kNoHostExitCode;

// The rules every device program's start-up shares.
using Kit::isRegistrationRun;
using Kit::lengthUnitFromAnswer;

// "Tracelon", or the non-empty argument after the last "-appname" that has one after it.
QString applicationNameFrom(int argc, const char* const* argv);

// Fixes the program-wide length unit: the unit index (millimetres for one outside the table), and
// the value and dimension formatters in the unit system that goes with it (imperial for the inch
// and foot forms), with the date order (month first unless European) and the currency given;
// without one the active library's, and "?" when that has none either. The start-up, every later
// change of the unit and every change of the currency or the active library go through it.
void applyLengthUnit(int unit, bool euDate = false, const QString& currency = QString());

// What the first start did with the configuration of a device.
enum class FirstConfiguration {
    // The device has one (the workshop program's, or one of an earlier start): left as it is.
    Present,
    Installed,
    Failed,
};
// A device on which no configuration was installed (the program's settings name none of its
// definitions) gets the Standard configuration of sourceRoot (the folder "Settings" beside the
// programs) in its settings folder and named in the program's settings, as the workshop program
// installs one before it starts the field program; a start without the workshop program then
// finds its default templates as well. A failure is logged and leaves the device as it was
// left.
[[nodiscard]] FirstConfiguration installFirstConfiguration(
    const QString& sourceRoot, const QString& settingsFolder, QSettings& settings);

// The whole run; returns the process exit code.
int runField(int argc, char** argv, const FieldHooks& hooks = {});

class Tracelon8_3D;
// The stairs mode in the window: its measuring state, the result screen in the stairs frame with
// its questions as message boxes, and the entries of the stairs page; runField adds it to every
// window.
void addStairsModeEntries(Tracelon8_3D& window);
// The tube mode in the window: its measuring state, the check screen in the tube check frame,
// the Tube settings page and the rotation options; runField adds it to every window.
void addTubeModeEntries(Tracelon8_3D& window);

// The survey mode in the window: its prompt panel, its report page, the survey state that the
// survey page's start wraps around the chain and the report its Next stores; runField adds it to
// every window.
void addSurveyModeEntries(Tracelon8_3D& window);

} // namespace FieldShell
