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

#include "base/Result.h"

namespace TqnSD {

class MsrDataModel;

// What loading does with the names of a measurement besides reading it.
enum MsrLoadFlags : int32_t {
    // The measurement's name becomes the file's complete base name.
    kMsrNameFromFile = 1,
    // Its project becomes the name of the folder that holds the file.
    kMsrProjectFromFolder = 2,
};

// The measurement, or why there is none: a file that cannot be opened, a stream of another
// kind, a damaged stream (the failure keeps the reader's offset) or a main object that is no
// measurement. The names follow flags (MsrLoadFlags); the changed flags of the loaded
// measurement are cleared afterwards, so the renaming is no change.
Tqn::Result<std::unique_ptr<MsrDataModel>> loadMsrDataModel(const QFileInfo& file, int32_t flags = 0);
// As above; the changed flags are those the end-of-read step left.
Tqn::Result<std::unique_ptr<MsrDataModel>> loadMsrDataModelFromBytes(const QByteArray& bytes);
// The complete stream, or why it cannot be written: a partial stream is never handed out, so
// no caller can save a truncated measurement.
Tqn::Result<QByteArray> storeMsrDataModelToBytes(const MsrDataModel& model);
// Writes the stream beside the file and renames it over the old one; a failed store leaves
// the old file untouched.
Tqn::Result<void> storeMsrDataModel(const MsrDataModel& model, const QString& path);
// The field application's save: brings the projection up to date, takes modificationTime
// (seconds, when above 0) as "DateModified", then stores as above. Only a complete store
// clears the changed flags: after a failure the old file and the flags stay, so the edits are
// still offered for saving.
Tqn::Result<void> storeMsrDataModelFile(MsrDataModel& model, const QString& path, int64_t modificationTime = 0);

} // namespace TqnSD
