#include "modes/survey/SurveyReferenceLayers.h"

#include <memory>
#include <string_view>

#include "base/geometry/Contour.h"
#include "commands/CutoutLayer.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/SurveyComputations.h"

namespace FieldModes {

bool isSurveyReferenceLayer(const TqnSD::MsrLayer& layer)
{
    const char16_t* name = layer.objectName();
    return name && std::u16string_view(name) == kSurveyReferenceLayerName;
}

namespace {

TqnSD::MsrLayer* newReferenceLayer(TqnSD::MsrDataModel& measurement)
{
    TqnSD::MsrLayerList& list = measurement.layers();
    auto layer = std::make_unique<TqnSD::MsrLayer>(kSurveyReferenceLayerName);
    TqnSD::MsrLayer* raw = layer.get();
    list.insert(list.count() > 0 ? list.count() - 1 : 0, layer.release(), true, true);
    raw->setColor(kSurveyReferenceLayerColor);
    return raw;
}

} // namespace

void importReferenceLayers(TqnSD::MsrDataModel& measurement, const TqnSD::MsrDataModel& reference)
{
    TqnSD::MsrLayerList& list = measurement.layers();
    for (int32_t i = list.count() - 1; i >= 0; --i)
        if (isSurveyReferenceLayer(list[i]))
            list.remove(i);

    // A referenced model's planes are in its aligned frame; the copies go back
    // into its own. A transformation that cannot be inverted is left as it is.
    Ulv::Trf3 back;
    const bool referenced
        = TqnSD::surveyIsReferenced(reference.userTransformation()) && reference.userTransformation().invert(back);

    TqnSD::MsrLayer* current = newReferenceLayer(measurement);
    const TqnSD::MsrLayerList& source = reference.layers();
    for (int32_t l = 0; l < source.count(); ++l) {
        const TqnSD::MsrLayer& layer = source[l];
        Ulv::Trf3 plane = layer.planeTransformation();
        if (referenced)
            plane *= back;
        // Compared as the copy holds it, so that a referenced model's layers
        // of one plane still share one layer.
        if (!current->hasTransform(plane)) {
            if (current->count() > 0) {
                current->setProjectionDirty(false);
                current = newReferenceLayer(measurement);
            }
            const int32_t mode = layer.planeMode() == TqnSD::PlaneNone ? TqnSD::PlaneNone : TqnSD::PlaneMode5;
            if (!current->setProjection(mode, plane, false))
                current->setPlaneTransformation(plane);
        }
        for (int32_t p = 0; p < layer.count(); ++p) {
            const TqnSD::MsrPoly* poly = layer.polyAt(p);
            if (!poly || !poly->contour())
                continue;
            // Added to the layer directly: the measurement's own start of a new poly would close
            // the contour the user is measuring.
            TqnSD::MsrPoly* copy = FieldCommands::addContourPoly(measurement, *current);
            if (copy)
                copy->setContour(new Ulv::Contour(*poly->contour()));
        }
    }
    current->setProjectionDirty(false);
}

} // namespace FieldModes
