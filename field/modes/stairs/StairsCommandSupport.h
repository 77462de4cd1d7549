#pragma once
// The stairs mode's operations for the stairs commands of the command set, which cannot reach
// this library: the layer names, the side colours, the counter, the identify dialog and the joined
// wall contour.

#include "commands/StairsCommandOps.h"

namespace FieldModes {

// Every entry filled except showStairsPanel, which belongs to the running measuring state.
FieldCommands::StairsCommandOps stairsCommandOps();

} // namespace FieldModes
