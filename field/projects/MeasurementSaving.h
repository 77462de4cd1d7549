#pragma once
// Saving a measurement on the device: one ".tqn8" file named after the measurement in its
// project's folder under "new". The file is written beside and renamed over the old one, so a
// failed save leaves every file as it was and the measurement still marked changed. Only once
// the new file is in place do the files it replaces go: the other files of that base name when
// the user agreed to replace them, and the transferred copies in "inTransfer".

#include "base/Result.h"

#include <QtCore/QString>

#include <cstdint>

namespace TqnSD {
class MsrDataModel;
}

namespace FieldProjects {

// <projects>/new/<project>/<name>.tqn8; empty when either is no name a folder or file may carry.
QString measurementFilePath(const QString& project, const QString& name);

// The stored file of a measurement: in the project's folder under "new", then under
// "inTransfer", the name as given, with ".tqn8", with ".tqno"; empty when none exists.
QString findMeasurementFile(const QString& project, const QString& name);

enum class MeasurementWrite {
    Written,
    // Written, but one of the replaced files of the base name could not be removed.
    WrittenOldFileKept,
};

// Stores the measurement with modificationTime (seconds since 1970) as its modification time.
// On success the changed flags are clear, and the transferred project of that name loses the
// measurement's ".tqn8" and ".dxf" and then every side file left without its measurement.
// replaceExisting also removes every other file of the base name (any suffix, any letter case)
// from both project folders; the one just written stays.
// Fails, with the text the user reads, when the project folder is missing and cannot be made
// (or the project is no folder name: "Cannot create project directory.") and when the file
// cannot be written ("Cannot save the measurement." over the writer's own text); nothing of
// the old files changed then.
Tqn::Result<MeasurementWrite> writeMeasurementToProject(TqnSD::MsrDataModel& model, const QString& project,
    const QString& name, int64_t modificationTime, bool replaceExisting);

} // namespace FieldProjects
