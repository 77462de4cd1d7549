#pragma once
// Forward declarations of the sketch painting library's types.

#include <cstdint>

namespace Tqn {
class QtSketchPaintTarget;
enum class PaintState : int32_t;
} // namespace Tqn
