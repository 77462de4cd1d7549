#pragma once
// The layer a measurement adds for measuring: the last contour closed (when automatic closing is
// on), an empty layer appended, named and coloured by the layer-property entry of its index, or
// named by its zero-based index when there is none (which then
// becomes the stem of the next layer names).

namespace TqnSD {
class MsrDataModel;
class MsrLayer;
} // namespace TqnSD

namespace FieldMeasuring {

TqnSD::MsrLayer& addMeasuringLayer(TqnSD::MsrDataModel& model);

} // namespace FieldMeasuring
