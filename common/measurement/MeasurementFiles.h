#pragma once

// Reading a measurement (".tqn8") or an opening (".tqno") for the modules that
// only look at one (explorer, Draw, Quote, publishing): from a file or from
// bytes, optionally under the names of the project and measurement it is
// listed as, and always marked unchanged, so that merely opening one never
// asks to save it.

#include <QtCore/QByteArray>
#include <QtCore/QFileInfo>
#include <QtCore/QString>

#include <cstdint>
#include <memory>

#include "base/Result.h"

#include "measurement/forward.h"

namespace TqnSD {

// Files larger than this are refused before anything is read: a measurement or
// an opening of a real job is a few megabytes.
inline constexpr int64_t kMaxMeasurementFileBytes = int64_t(512) * 1024 * 1024;

// The measurement, or why there is none: the file cannot be opened or read, or
// does not hold one (the failure's text then names the file). A non-empty projectName
// renames the model: Project becomes projectName, Name measurementName; an
// empty one keeps the stored names. The changed flags of the model, its
// attribute list and their definitions are cleared in every case.
Tqn::Result<std::unique_ptr<MsrDataModel>> loadMeasurementFile(
    const QFileInfo& file, const QString& projectName, const QString& measurementName);
Tqn::Result<std::unique_ptr<MsrDataModel>> measurementFromBytes(
    const QByteArray& bytes, const QString& projectName, const QString& measurementName);

// The same for an opening file: a failure unless the stream's main object is an
// opening. A non-empty projectName names the opening and its measurement
// measurementName and sets the measurement's Project; the changed flags of the
// opening, its measurement, the attribute list and its definitions are cleared.
Tqn::Result<std::unique_ptr<Opening>> loadOpeningProjectFile(
    const QFileInfo& file, const QString& projectName, const QString& measurementName);
Tqn::Result<std::unique_ptr<Opening>> openingProjectFromBytes(
    const QByteArray& bytes, const QString& projectName, const QString& measurementName);

} // namespace TqnSD
