#pragma once
// What the insert-file dialog makes of a chosen file, without its widgets: the contours of a
// measurement (".tqn8", one plane only) or of a DXF drawing (chained into contours) as polys of
// the preview's layer 0, and the preview's contours seen from two picked reference points.
// Suffixes are told apart case-sensitively, as the dialog's browser offers them.

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

#include "base/geometry/Contour.h"
#include "base/geometry/Geometry.h"
#include "formats/DxfLoader.h"

namespace TqnSD {
class MsrDataModel;
}

namespace FieldCommands {

enum class InsertFileStatus {
    Loaded,
    // A suffix the dialog does not read: nothing happens.
    NotHandled,
    Unreadable,
    NoLayers,
    NotSinglePlane,
    DxfFailed,
    DxfEmpty,
    // Read, but nothing reached the preview.
    NoContours,
    // The progress box was cancelled.
    Cancelled,
};

// Above this a DXF file is opened only after a question.
inline constexpr int64_t kLargeDxfBytes = 10485760;

// The preview's layer 0, made when missing; its polys are removed.
void clearPreviewLayer(TqnSD::MsrDataModel& preview);

// The contours of the source's polys, layer after layer, into the preview's layer 0 (in the
// first contour layer's plane coordinates). False when the source has a contour in a layer
// without a plane (mode 6) or in a plane of its own; the preview's layer is then emptied again.
bool importMeasurementContours(const TqnSD::MsrDataModel& source, TqnSD::MsrDataModel& preview);
// Every element of every layer of the loader, chained into contours, as polys of layer 0; the
// number of contours.
int32_t importDxfContours(const Tqn::DxfLoader& loader, TqnSD::MsrDataModel& preview);

// Reads the file into the preview by its suffix ("tqn8" or "dxf"); the preview's layer 0 holds
// the contours when Loaded, and nothing after any failure. The size question for large DXF
// files is the caller's.
InsertFileStatus loadInsertFile(
    const QString& path, TqnSD::MsrDataModel& preview, const Tqn::DxfLoader::Progress& progress = {});

// The same, with what a DXF file held that was not brought in ("4 entities were left out:
// TEXT, 2 MTEXT, HATCH."), so that the dialog never shows part of a file as the whole of it.
struct InsertFileLoad {
    InsertFileStatus status = InsertFileStatus::NotHandled;
    QString leftOut; // empty when nothing was left out
};
[[nodiscard]] InsertFileLoad loadInsertFileReporting(
    const QString& path, TqnSD::MsrDataModel& preview, const Tqn::DxfLoader::Progress& progress = {});
// The message the dialog shows for a failure; empty for Loaded, NotHandled and Cancelled.
QString insertFileMessage(InsertFileStatus status);

// Copies of the contours of the preview's layer 0 in the frame whose origin is the first
// reference point and whose x axis runs to the second (both in measurement coordinates).
std::vector<std::unique_ptr<Ulv::Contour>> referencedContours(
    const TqnSD::MsrDataModel& preview, const Ulv::Vec3& first, const Ulv::Vec3& second);

} // namespace FieldCommands
