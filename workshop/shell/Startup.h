#pragma once

// The workshop program's start-up: command line, single instance, log, language and first-run
// wizard, the process-wide display settings, theme, splash and main window, the event loop and
// the report of an error that ended it.

#include "workshop/shell/WorkshopHooks.h"

#include <QtCore/QString>

#include <optional>
#include <string_view>

class QTranslator;

namespace Workshop {

inline constexpr char kVersionText[] = "4.0.2-1 (2021-07-06)";
inline constexpr int kMaxDemoNameBytes = 99;

// What a "-loglevel=" argument says: none when it does not read as one (ignored), else the
// number, which may lie outside 0 to 6.
std::optional<long long> parseLogLevelArgument(std::string_view argument);
// The name of a "-demoName=" argument: up to its first white space, at most 99 bytes; none when
// it does not match (a longer or empty name).
std::optional<QString> parseDemoNameArgument(std::string_view argument);
// The file the program is given to open (the desktop's "Open with", a double-click): the first
// argument that is not an option, as an absolute path against the current folder; empty when
// there is none.
QString handedFileArgument(int argc, const char* const* argv);

// Where Qt keeps its translations (Debian's qt6-translations-l10n).
QString qtTranslationFolder();
// Loads Qt's own texts (the buttons of message boxes and wizards, the file dialog) in the
// language of the program's translation; a program translation without a language (English)
// clears them. False when that language has no Qt translation in the folder (Qt's English
// texts show).
bool loadQtTranslation(QTranslator& qt, const QTranslator& program, const QString& folder = qtTranslationFolder());

// The decimal sign numbers are typed with in the language of a program translation: ',' where
// that language writes one (German), else '.' (English, which has no translation, among them).
char decimalSignOf(const QTranslator& translation);

// Applies the stored preferences to the common state layer: unit and currency index, default
// and dimension formatters, dimension colour and font; and the decimal sign of typed numbers
// of the program's translation, as start-up has loaded it.
void applyDisplaySettings(const QTranslator& translation);
// The same with the decimal sign of English, which has no translation: for what loads none.
void applyDisplaySettings();

// The whole run; returns the process exit code.
int runWorkshop(int argc, char** argv, const WorkshopHooks& hooks);

} // namespace Workshop
