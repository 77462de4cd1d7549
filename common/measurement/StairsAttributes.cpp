#include "measurement/StairsAttributes.h"

#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace TqnSD {

namespace {
namespace stairs_attributes {

// The change counter every stairs measurement (and its treads file) holds.
constexpr char16_t kModCount[] = u"stairsModCount";

// The design parameters the stairs mode gives a measurement all at once, when it takes it up.
constexpr std::array<std::u16string_view, 22> kParameters { u"rise", u"treadThickness", u"going", u"riserThickness",
    u"nosingExtent", u"cornerMargin", u"bottomFloorOffset", u"treadInclinationHeight", u"treadInclinationAngle",
    u"riserMinMargin", u"riserMaxMargin", u"treadMinMargin", u"treadMaxMargin", u"riserSideAOffset",
    u"riserSideBOffset", u"treadSideAOffset", u"treadSideBOffset", u"riserPosition", u"skipRisersBottom",
    u"skipRisersTop", u"skipTreadsBottom", u"skipTreadsTop" };

// Its other values: the step lists, the counter, the stamps of a treads file.
constexpr std::array<std::u16string_view, 9> kOthers { u"stepRise", u"stepTreadThickness", u"stepGoing",
    u"stepRiserThickness", kModCount, u"treadFrontProfileId", u"stairsIsFitted", u"stairsHasRisers",
    u"stairsTreadsDigest" };

bool holds(const MsrAttrDefList& definitions, std::u16string_view name)
{
    for (int32_t i = 0; i < definitions.count(); ++i) {
        const char16_t* own = definitions[i].name();
        if (own != nullptr && name == own)
            return true;
    }
    return false;
}

// A staircase's list: the stairs mode counted changes in it, or gave it its parameters.
bool isStaircase(const MsrAttrDefList& definitions)
{
    if (holds(definitions, kModCount))
        return true;
    for (const std::u16string_view name : kParameters) {
        if (!holds(definitions, name))
            return false;
    }
    return true;
}

} // namespace stairs_attributes
} // namespace

bool isStairsWorkingValue(const MsrAttrList& list, int32_t index)
{
    namespace sa = stairs_attributes;
    const MsrAttrDefList& definitions = list.definitions();
    if (index < 0 || index >= definitions.count() || definitions[index].name() == nullptr)
        return false;
    const std::u16string_view name = definitions[index].name();
    const auto named = [name](const auto& names) { return std::find(names.begin(), names.end(), name) != names.end(); };
    return (named(sa::kParameters) || named(sa::kOthers)) && sa::isStaircase(definitions);
}

} // namespace TqnSD
