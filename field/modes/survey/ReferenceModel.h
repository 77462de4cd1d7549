#pragma once

// What the reference-model wizard makes of its files and points, without its
// widgets: a reference model read from a measurement (".tqn8") or a DXF
// drawing (".dxf", suffixes case-sensitive), the layers that can give points,
// the points a layer gives, and the checks and alignment methods of the
// reference points.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "measurement/RefMethod.h"
#include "sketch/Point.h"

namespace Tqn {
class DxfLoader;
}
namespace TqnSD {
class MsrDataModel;
}

namespace FieldModes {

// Above this a DXF file is opened only after a question.
inline constexpr int64_t kLargeReferenceModelBytes = 10485760;
// Points closer than this squared distance are one point.
inline constexpr double kSameReferencePointSquared = 1e-6;
// Reference points closer than 100 mm (squared) give no usable alignment.
inline constexpr double kReferencePointsTooCloseSquared = 10000.0;

enum class ReferenceModelStatus {
    Loaded,
    // Another suffix, an unreadable measurement or a DXF that does not load.
    CannotOpen,
    // A large DXF file the question (or a quiet load) gave up on.
    Declined,
};

// Asked with the size in bytes of a DXF file above kLargeReferenceModelBytes;
// true opens it. Without a question such a file is declined.
using LargeFileQuestion = std::function<bool(int64_t bytes)>;

struct ReferenceModelLoad {
    ReferenceModelStatus status = ReferenceModelStatus::CannotOpen;
    std::unique_ptr<TqnSD::MsrDataModel> model;
    // What a DXF file held that the model lacks, empty when nothing was left out.
    QString leftOut;
};

// Reads the file by its suffix. A measurement loses its dimensions and
// countertop profiles; a DXF drawing becomes referenceModelFromDxf's model.
ReferenceModelLoad loadReferenceModel(const QString& path, const LargeFileQuestion& askLarge);

// A measurement with the pen "null" as its current pen and, per DXF layer in
// order, a layer of its name ("(no name)" when empty) holding one poly whose
// contour has copies of the layer's elements in the file's order, unchained.
std::unique_ptr<TqnSD::MsrDataModel> referenceModelFromDxf(const Tqn::DxfLoader& loader);
// The same from bytes held by the caller (dxf) or a measurement's stream.
std::unique_ptr<TqnSD::MsrDataModel> referenceModelFromBytes(const QByteArray& bytes, bool dxf);

struct ReferenceLayerEntry {
    QString name;
    int32_t index = 0;
};
// Every layer, in order, with a poly whose contour holds an element.
std::vector<ReferenceLayerEntry> usableReferenceLayers(const TqnSD::MsrDataModel& model);
// The start and end points of every element of the layer's contours, each
// once, in model coordinates (the layer's plane taken back out); none for an
// index outside the model or a plane that cannot be inverted.
std::vector<Tqn::Point3D> referenceLayerPoints(const TqnSD::MsrDataModel& model, int32_t layer);

// Removes the first point within kSameReferencePointSquared, or appends p.
void toggleReferencePoint(std::vector<Tqn::Point3D>& points, const Tqn::Point3D& p);

// The alignment methods, as the method combo box's item data.
enum ReferenceMethodKind : int32_t { FourPoints = 1, TwoPointsInclino = 2, Connect321 = 3 };
// 4, 2 and 3; 0 for anything else.
int32_t referenceMethodPointCount(int32_t method);

enum class ReferencePointCheck { Ok, WrongCount, TooClose };
// The count the method needs, and no two points closer than 100 mm; two
// points are compared as the model's user transformation places them.
ReferencePointCheck checkReferencePoints(
    const std::vector<Tqn::Point3D>& points, int32_t method, const TqnSD::MsrDataModel& model);

// The method object over the points; none for an unknown method or too few points.
std::unique_ptr<TqnSD::MsrReferenceMethod> makeReferenceMethod(int32_t method, const std::vector<Tqn::Point3D>& points);

} // namespace FieldModes
