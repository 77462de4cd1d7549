#pragma once

// The workshop log "log.txt" and the per-user data folders. The log is written from the GUI
// thread and from the explorer's watcher threads; every call writes one whole line.

#include <QtCore/QString>

#include <string_view>

namespace Workshop {

inline constexpr int kMaxLogLevel = 6;
inline constexpr int kLogErrors = 2; // callers write errors from this level on
inline constexpr int kLogTraces = 5; // and traces from this one
inline constexpr char kLogFileName[] = "log.txt";

// 0 while no log is open.
int logLevel();

// Closes any open log and stores the level; level 0 opens nothing and succeeds. Otherwise the
// file is created or truncated; false (and level 0) when it cannot be opened.
bool openLogFile(const QString& absolutePath, int level);
void closeLogFile();

// Appends "yyyy-MM-dd hh:mm:ss.zzz", a tab, the text and a line break, then flushes; does
// nothing while no log is open. Callers test logLevel() before building their text.
void writeLogLine(std::string_view text);
void writeLogLine(const QString& text);

// With no name, the user's data folder with '/' separators. With a name, that folder below
// the data folder, created with its parents when missing; empty when it cannot be created.
QString defaultDataPath(const QString& folderName = QString());

} // namespace Workshop
