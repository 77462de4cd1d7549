#pragma once
// Forward declarations of the device host's types.

namespace Tqn::HostConstants {
struct SoundStep;
} // namespace Tqn::HostConstants
