/*
 * Works out, from its arguments alone, which projection and survey methods a module can use. Each
 * projection entry carries two separate answers, whether the arm permits the method and whether
 * the module has a use for it, and neither is folded into the other.
 */
#include "shell/ModuleOffers.h"

#include "core/PageId.h"

namespace FieldShell {

FieldMeasuring::ProjectionOptions projectionOptionsFor(bool leveled, int module)
{
    const bool stairs = module == FieldCore::kStairsMsrPage;
    const bool onlyThreeD = module == FieldCore::kTubeMsrPage || module == FieldCore::kSurveyMsrPage;
    FieldMeasuring::ProjectionOptions options;
    for (const TqnSD::PlaneMode mode :
        { TqnSD::PlaneMode0, TqnSD::PlaneMode1, TqnSD::PlaneMode2, TqnSD::PlaneMode3, TqnSD::PlaneMode4 }) {
        const bool levelling = mode == TqnSD::PlaneMode3 || mode == TqnSD::PlaneMode4;
        const bool offered = leveled || !levelling;
        bool singleApplies = !onlyThreeD;
        // For stairs on an arm that is not levelled, modes 0 and 1 come out offered and applying,
        // mode 3 applying but not offered, modes 2 and 4 neither.
        if (stairs)
            singleApplies = mode == TqnSD::PlaneMode0 || mode == TqnSD::PlaneMode1 || mode == TqnSD::PlaneMode3;
        options.single[mode] = { nullptr, offered, singleApplies };
        options.multiple[mode] = { nullptr, offered, !stairs && !onlyThreeD };
    }
    options.multiple[TqnSD::PlaneNone] = { nullptr, true, !stairs };
    options.threeD = { nullptr, true, !stairs && !onlyThreeD };
    return options;
}

SurveyMethodOptions surveyMethodOptions(bool callerFlag)
{
    SurveyMethodOptions options;
    options.callerFlag = callerFlag;
    return options;
}

TqnSD::SurveyOptions surveyOptionsOf(const SurveyMethodOptions& offer)
{
    // Filled by position: the flags are all bool, so a changed order would compile and swap
    // methods silently.
    return { offer.callerFlag, offer.bestFit, offer.twoPointsAndInclination, offer.alignment321, offer.circleCentre,
        offer.offsetCompensation };
}

} // namespace FieldShell
