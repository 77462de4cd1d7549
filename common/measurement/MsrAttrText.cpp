#include "measurement/MsrAttrText.h"

#include "base/text/Units.h"
#include "measurement/MsrAttrDef.h"

#include <QtCore/QString>

#include <algorithm>

namespace TqnSD {

QString numberAttributeText(const MsrAttrDefDouble& definition, double storedMm, int unitIndex)
{
    // More decimals than a double carries come from a damaged file, not from a templater.
    constexpr int kMostDecimals = 15;
    const double shown = storedMm / Tqn::unitToMm(unitIndex);
    return definition.decimals < 0 ? QString::number(shown, 'g', 6)
                                   : QString::number(shown, 'f', std::min(definition.decimals, kMostDecimals));
}

} // namespace TqnSD
