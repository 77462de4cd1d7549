/*
 * Holds the process-wide door unit and lends it out, like the base library's length unit, through
 * scope objects whose destructors put back the value they found, so nested scopes have to end in
 * reverse order.
 */
#include "report/DoorMerge.h"

#include "base/Exceptions.h"
#include "base/text/Units.h"

namespace Tqn {

namespace {
DoorUnits g_units = DoorUnits::Mm;
}

DoorUnits doorUnitsDisplay()
{
    return g_units;
}

DoorUnitsScope::DoorUnitsScope(DoorUnits units)
    : m_previous(g_units)
{
    g_units = units;
}

DoorUnitsScope::~DoorUnitsScope()
{
    g_units = m_previous;
}

DoorUnitsSetting doorUnitsSetting(int32_t displayType)
{
    if (displayType < 1 || displayType > 9)
        throw Ulv::WrongTypeException("DoorFieldMerger::retranslateUnitsDisplay");
    if (displayType == 1)
        return { true, false, 65 };
    if (displayType == 2)
        return { false, false, 65 };
    // Types 3 to 9 stand for denominators 2 to 128 and the limit lies one above: type 6 gives (1
    // << 4) + 1 = 17, so sixteenths still pass.
    return { false, true, (1 << (displayType - 2)) + 1 };
}

LengthUnitScope::LengthUnitScope(int unitIndex)
    : m_previous(currentUnitIndex())
{
    setCurrentUnitIndex(unitIndex >= 0 && unitIndex < kUnitCount ? unitIndex : 0);
}

LengthUnitScope::~LengthUnitScope()
{
    setCurrentUnitIndex(m_previous);
}

DoorUnits resolveDoorUnits(int32_t templateChoice, int currentUnitIndex)
{
    if (templateChoice >= 1 && templateChoice <= 9)
        return static_cast<DoorUnits>(templateChoice);
    return (currentUnitIndex < 3 || currentUnitIndex == 8) ? DoorUnits::Mm : DoorUnits::Inch;
}

} // namespace Tqn
