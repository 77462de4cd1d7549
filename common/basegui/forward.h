#pragma once
// Forward declarations of the GUI helpers' types.

namespace Tqn {
class WaitCursorGuard;
class OverrideCursorStack;
} // namespace Tqn
