#pragma once

// What the field application gets for an edit, and the payloads of the hand-over messages that
// carry it. The record is shared between the GUI thread, which runs the edit, and the channel's
// reader thread, whose handlers may still hold it while the dialog closes: it is held by a
// shared pointer, and the contents that message 719 replaces are guarded by a mutex.

#include "sketch/Property.h"
#include "workshop/core/paths/ExplorerPath.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class QIcon;

namespace Tqn {
class InfoConfig;
} // namespace Tqn

namespace LibraryModule {
class LibraryDatabase;
} // namespace LibraryModule

namespace TracelonModule {

// The device programs' length units the edit hands over: millimetres or inches.
inline constexpr int32_t kFieldUnitMillimetre = 0;
inline constexpr int32_t kFieldUnitInch = 3;
// The fixed part of message 723's payload (the variable fields empty).
inline constexpr int kLoadSettingsFixedSize = 42;
// A measurement handed back larger than this is refused: no measurement comes near it.
inline constexpr qsizetype kMaxReturnedContents = 256 * 1024 * 1024;

class EditData {
public:
    int32_t unit = kFieldUnitMillimetre;
    int32_t currency = 0;
    bool isEuDateFormat = true;
    uint32_t dimensionColor = 0;
    int32_t dimensionFontSize = 0;
    int32_t dimensionLengthDecimals = -1;
    int32_t dimensionAngleDecimals = -1;
    bool canSaveMeasurement = false;
    QByteArray openInHostIcon;
    QByteArray infoConfig;
    QByteArray projectInfo;
    // The library fields stay empty until the library hands out its file and filter.
    QString ctLibraryFile;
    QByteArray ctLibraryFilter;
    QString folderPath; // the explorer path up to and including its last '/'
    QString fileName; // the base name of the file

    // The measurement: the bytes the edit began with, then the last ones handed back (719).
    QByteArray contents() const;
    void setContents(QByteArray bytes);

    // The project's folder name: the text between the last two '/' of folderPath.
    QString projectName() const;
    // The explorer path of a name handed back: folderPath, the name and ".tqn8".
    QString returnedPath(const QString& name) const;
    // True when a save or open of this edit can name a file: it has a project folder.
    bool hasProjectFolder() const;

private:
    mutable std::mutex m_mutex;
    QByteArray m_contents;
};

// The edit data from the measurement bytes, the explorer path (empty: an in-memory edit), the
// Draw module's icon, the report information and the project's properties. Fields 1 to 7 come
// from the workshop's display settings; the library's file and filter from the library database
// when there is one.
std::shared_ptr<EditData> buildEditData(const QByteArray& contents, const Workshop::ExplorerPath& path,
    const QIcon& icon, const Tqn::InfoConfig* infoConfig, const std::vector<Tqn::Property>& properties,
    const LibraryModule::LibraryDatabase* library = nullptr);

// The library database of the running program (LibraryModule::Module), null when there is none.
std::shared_ptr<LibraryModule::LibraryDatabase> currentLibraryDatabase();

// The payloads of 723 (settings) and 722 (the measurement).
QByteArray loadSettingsPayload(const EditData& data);
QByteArray loadMeasurementPayload(const EditData& data);

} // namespace TracelonModule
