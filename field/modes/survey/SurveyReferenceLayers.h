#pragma once

// The design of a survey's reference model shown over the site measurement:
// its contours copied into layers named "Reference", one per plane.

#include <cstdint>

namespace TqnSD {
class MsrDataModel;
class MsrLayer;
}

namespace FieldModes {

inline constexpr const char16_t* kSurveyReferenceLayerName = u"Reference";
inline constexpr uint32_t kSurveyReferenceLayerColor = 0xFFCC9900;

// The layer is one of the reference model's, by its name.
bool isSurveyReferenceLayer(const TqnSD::MsrLayer& layer);

// Replaces the measurement's "Reference" layers by the reference model's
// contours, inserted before the measurement's last layer: a new layer for
// every change of plane, the model's own referencing taken back out.
void importReferenceLayers(TqnSD::MsrDataModel& measurement, const TqnSD::MsrDataModel& reference);

} // namespace FieldModes
