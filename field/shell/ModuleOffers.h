#pragma once
// What each measuring module offers of the projection methods and of the survey's methods.

#include "measuring/ProjectionChoice.h"

#include "measurement/SurveyComputations.h"

namespace FieldShell {

// Single-plane modes 0 to 4 and multiple-plane modes 0 to 4 and 6, each present. Horizontal
// and vertical are offered only on an arm that can level; the module decides what applies:
// stairs (24) first contour, second contour and horizontal of the single plane and no 3D; tube
// (22) and survey (26) only the multiple planes' 3D; every other module everything.
FieldMeasuring::ProjectionOptions projectionOptionsFor(bool leveled, int module);

// The survey's offer: the caller's mode flag, the three reference methods and the two measuring
// methods of a target.
struct SurveyMethodOptions {
    bool callerFlag = false;
    bool bestFit = true;
    bool twoPointsAndInclination = true;
    bool alignment321 = true;
    bool circleCentre = true;
    bool offsetCompensation = true;

    bool operator==(const SurveyMethodOptions&) const = default;
};

// Every method offered, with the caller's flag first.
SurveyMethodOptions surveyMethodOptions(bool callerFlag);
// The same offer as the survey reads it: the caller's flag asks for the target points, best fit
// is the four-point reference.
TqnSD::SurveyOptions surveyOptionsOf(const SurveyMethodOptions& offer);

} // namespace FieldShell
