#pragma once
// Forward declarations of the workshop program's assembly.

namespace Workshop {
struct WorkshopHooks;
} // namespace Workshop
