#pragma once
// The device's three battery levels in A/D units and the rules that keep them usable: the power
// service warns below "warn" and switches the device off below "shutdown", so a shutdown level
// at or above the battery's full level switches off a device that is charged.

#include <cstdint>

namespace Tqn::Host {

// Battery levels in A/D units and their defaults.
struct BatteryLevels {
    uint16_t full = 8300;
    uint16_t shutdown = 6600;
    uint16_t warn = 7000;
};

// The first rule that the levels break, in the order they are checked.
enum class BatteryLevelsFault { None, WarnNotBelowFull, ShutdownNotBelowWarn, ShutdownNotAboveZero };

constexpr BatteryLevelsFault batteryLevelsFault(int full, int warn, int shutdown)
{
    if (!(warn < full))
        return BatteryLevelsFault::WarnNotBelowFull;
    if (!(shutdown < warn))
        return BatteryLevelsFault::ShutdownNotBelowWarn;
    if (!(shutdown > 0))
        return BatteryLevelsFault::ShutdownNotAboveZero;
    return BatteryLevelsFault::None;
}

} // namespace Tqn::Host
