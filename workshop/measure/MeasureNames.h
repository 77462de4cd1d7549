#pragma once

// What the Measure module shares among its parts: the device programs by kind, the measuring
// configurations, the folders of the field application and the device host, the check of a
// file name that the field application hands back, and the look for a running field program.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <span>

namespace TracelonModule {

// The device programs by kind: the index in this table. Kind 3 is none of them.
inline constexpr int kKindManager = 0;
inline constexpr int kKindTracelon = 1;
inline constexpr int kKindDoor = 2;
inline constexpr int kKindNone = 3;
// The executable names of kinds 0 to 2.
std::span<const char16_t* const> applicationNames();
// The kind of an executable name, kKindNone for any other.
int applicationKind(const QString& execName);
// The name of a kind; empty for kKindNone and anything out of range.
QString applicationName(int kind);

// The measuring configurations: 0 Standard, 1 Ridid EV, 2 Zevev OR, 3 TubeCheck; 4 stands for
// "none installed yet" in the stored "TracelonConfigOld".
inline constexpr int kConfigurationCount = 4;
inline constexpr int kNoConfiguration = 4;
struct Configuration {
    const char* key; // the source folder's name
    const char* displayName; // translated in the context "TracelonModule::TracelonSDFrame"
    const char* logo; // resource
};
// The row of an index; any other index gives Standard's folder and logo with the name "Unknown".
Configuration configuration(int index);
QString configurationDisplayName(int index);

// The module's settings (group "Tracelon").
int storedConfiguration(); // "TracelonConfig", default 0
void storeConfiguration(int index);
int storedInstalledConfiguration(); // "TracelonConfigOld", default 4
void storeInstalledConfiguration(int index);
QString storedAddProjectDir();
void storeAddProjectDir(const QString& folder);

// The device host's project folder ("ProjectDir" of the host's group, with the host's default)
// and USB folder ("FlashDiskDir"); readable and writable without a running host.
QString hostProjectDir();
void setHostProjectDir(const QString& folder);
QString hostFlashDiskDir();
void setHostFlashDiskDir(const QString& folder);

// The field application's data folder: the folder "Tracelon" beside the workshop's data
// location, made when missing. Empty when a step fails.
QString fieldApplicationDataFolder();
// The configuration sources: the folder "Settings" beside the program.
QString configurationSourceFolder();

// A file name (no folder, no suffix) that the field application asks to save or open: refused
// when empty, ".", "..", or when it holds a separator, one of : * ? " < > | or a control
// character. A peer's text never reaches a path unless this holds.
bool isAcceptableReturnedName(const QString& fileName);
// The longest accepted name, in UTF-16 units: a peer's oversized text is refused.
inline constexpr qsizetype kMaxReturnedNameLength = 255;

// True when a process of this user runs whose executable is named `name` (the kernel's short
// name of the process, as in /proc/<pid>/comm). procRoot lets tests look at a tree of their own.
bool isProcessOfUserRunning(const QString& name, const QString& procRoot = QStringLiteral("/proc"));

// Writes "Measure: " and the text to the workshop log when errors are logged.
void logMeasureError(const QString& text);

} // namespace TracelonModule
