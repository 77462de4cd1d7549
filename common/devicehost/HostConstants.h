#pragma once
// Constants of the device host: its version texts, the names of its own files and the
// extension board's sound patterns.

#include <atomic>
#include <cstdint>
#include <span>
#include <string_view>

namespace Tqn::HostConstants {

inline constexpr std::string_view WorkshopVersion = "4.0.2-1 (2021-07-06)";
inline constexpr std::string_view SupervisorVersion = "4.2.4-3";
inline constexpr std::string_view SupervisorRelease = "(2021-04-14)";

inline constexpr std::string_view SupervisorClientListFile = "TracelonSupervisor.conf";
inline constexpr std::string_view SupervisorProfilesFile = "TracelonProfiles.conf";
inline constexpr std::string_view SupervisorLogFile = "log.csv";
inline constexpr std::string_view SupervisorLogHeader = "Counter;Button;Long";

// One step of an extension-board sound: a 4-bit length and two flags passed
// through to the board unchanged.
struct SoundStep {
    uint8_t length;
    uint8_t flag1;
    uint8_t flag2;
};

// The one-shot pattern of sound numbers 0 to 4 and 13; empty for other numbers.
std::span<const SoundStep> oneShotSoundPattern(int32_t soundNumber);

// Continuous sounds, switched on and off by sound numbers 5 to 12.
enum ContinuousSoundFlag : uint32_t {
    ContinuousFlag1 = 1,
    ContinuousFlag2 = 2,
    ContinuousFlag4 = 4,
    ContinuousFlag8 = 8,
};
// The continuous pattern of the highest-ranking sound still on in the given
// flags (1 or 2 first, then 4, then 8); empty when none is on.
std::span<const SoundStep> continuousSoundPattern(uint32_t flagsOn);
// The flag a switching sound number (5 to 12) acts on and whether it switches
// on (odd numbers); 0 for other numbers.
uint32_t continuousSoundFlag(int32_t soundNumber, bool* switchesOn = nullptr);

// Frames read by the encoder thread, read without reset for the supervisor log.
std::atomic<int64_t>& encoderFrameCounter();

} // namespace Tqn::HostConstants
