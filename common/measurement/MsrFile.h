#pragma once

// Measurement files (".tqn8") and the byte form of a measurement that the
// workshop and field applications exchange: one persistence stream whose main
// object is the measurement, read and written with a new measurement type set
// per call.

#include <QtCore/QByteArray>
#include <QtCore/QFileInfo>
#include <QtCore/QString>

#include <cstdint>
#include <memory>

namespace TqnSD {

class MsrDataModel;

// What loading does with the names of a measurement besides reading it.
enum MsrLoadFlags : int32_t {
    // The measurement's name becomes the file's complete base name.
    kMsrNameFromFile = 1,
    // Its project becomes the name of the folder that holds the file.
    kMsrProjectFromFolder = 2,
};

// Null for a file that cannot be opened, a stream of another kind, a damaged
// stream and a main object that is no measurement; error (when given) then
// says why. The names follow flags (MsrLoadFlags); the changed flags of the
// loaded measurement are cleared afterwards, so the renaming is no change.
std::unique_ptr<MsrDataModel> loadMsrDataModel(const QFileInfo& file, int32_t flags, QString* error = nullptr);
std::unique_ptr<MsrDataModel> loadMsrDataModel(const QFileInfo& file, QString* error = nullptr);
// As above; the changed flags are those the end-of-read step left.
std::unique_ptr<MsrDataModel> loadMsrDataModelFromBytes(const QByteArray& bytes, QString* error = nullptr);
// The complete stream, or an empty array when writing failed: a partial
// stream is never handed out, so no caller can save a truncated measurement.
QByteArray storeMsrDataModelToBytes(const MsrDataModel& model, QString* error = nullptr);
// Writes the stream beside the file and renames it over the old one; a failed
// store leaves the old file untouched. False with a message on failure.
bool storeMsrDataModel(const MsrDataModel& model, const QString& path, QString* error = nullptr);
// The field application's save: brings the projection up to date, takes
// modificationTime (seconds, when above 0) as "DateModified", then stores as
// above. Only a complete store clears the changed flags: after a failure the
// old file and the flags stay, so the edits are still offered for saving.
bool storeMsrDataModelFile(
    MsrDataModel& model, const QString& path, int64_t modificationTime = 0, QString* error = nullptr);

} // namespace TqnSD
