/*
 * Turns millimetres into display-unit text, reading the unit index once so that factor and
 * decimals belong to one unit.
 */
#include "workshop/slabs/SlabLengthText.h"

#include "base/text/TypedText.h"
#include "base/text/Units.h"

namespace SlabInventoryModule {

QString lengthText(double mm)
{
    const int unit = Tqn::currentUnitIndex();
    return QString::fromStdString(
        Tqn::formatTypedNumber(mm / Tqn::unitFactor(unit), Tqn::unitDecimals(unit), Tqn::typedDecimalSign()));
}

} // namespace SlabInventoryModule
