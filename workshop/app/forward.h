#pragma once
// Forward declarations of the workshop program's assembly.

namespace Host {
struct WorkshopHooks;
} // namespace Host
