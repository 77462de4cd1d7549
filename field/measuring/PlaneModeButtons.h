#pragma once
// The plane-mode buttons of a projection: per plane mode the button that chooses it and whether
// the measuring module offers it (available) and lets it be chosen (enabled). The screens own
// the maps; these only read them and the buttons' checked state.

#include <map>

#include "measurement/MsrLayer.h"

class QAbstractButton;

namespace FieldMeasuring {

// The plane mode of no choice: no button checked, nothing stored.
inline constexpr TqnSD::PlaneMode kNoPlaneMode = static_cast<TqnSD::PlaneMode>(7);

struct PlaneModeButton {
    QAbstractButton* button = nullptr;
    bool available = false;
    bool enabled = true;

    bool usable() const { return available && enabled; }
};

using PlaneModeButtonMap = std::map<TqnSD::PlaneMode, PlaneModeButton>;

// The first entry from first to last (a map walked from its highest key down) whose button is
// set and checked; last when there is none.
PlaneModeButtonMap::const_reverse_iterator findLastCheckedButton(
    PlaneModeButtonMap::const_reverse_iterator first, PlaneModeButtonMap::const_reverse_iterator last);
// The highest plane mode whose button is checked, whatever its flags; kNoPlaneMode when none is.
TqnSD::PlaneMode checkedPlaneMode(const PlaneModeButtonMap& map);
// True when an entry of the range is available and enabled; the buttons play no part.
bool anyPlaneModeUsable(PlaneModeButtonMap::const_iterator first, PlaneModeButtonMap::const_iterator last);
bool anyPlaneModeUsable(const PlaneModeButtonMap& map);
// The entry of mode, or the default one (not available, enabled, no button) when the map lacks it.
PlaneModeButton entryOf(const PlaneModeButtonMap& map, TqnSD::PlaneMode mode);

} // namespace FieldMeasuring
