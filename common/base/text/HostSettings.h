#pragma once

// Process-wide values of the common state layer that shared libraries read and each
// program's start-up sets: the dimension colour of labels and exports, and the counter
// that hands out distinct kinds to 3D drawing classes. Safe from any thread.

#include <cstdint>

namespace Tqn {

// The dimension colour as 0xAARRGGBB; "#c00000" until a program sets its own.
inline constexpr uint32_t kDefaultDimensionColor = 0xFFC00000u;
uint32_t hostDimensionColor();
void setHostDimensionColor(uint32_t argb);

// A new drawing kind on every call: 1, 2, 3, ... never the same twice in a process.
uint32_t nextDrawingKind();

} // namespace Tqn
