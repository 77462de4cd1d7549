#pragma once

// Process-wide constants of the shared libraries and the device host, defined
// once for all three programs: version texts, report merge names, device-host
// file names and the extension board's sound patterns.

#include <array>
#include <atomic>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Tqn::AppConstants {

// A persisted pointer array named N comes with a flag field named N followed by this.
inline constexpr std::string_view PArrayOwnerSuffix = "PArrayObjOwner";

// Written as "SoftwareVersion" whenever a measurement or a measurement project
// is written, and the version a new measurement starts with.
inline constexpr std::u16string_view SoftwareVersion = u"4.1";

inline constexpr std::string_view WorkshopVersion = "4.0.2-1 (2021-07-06)";
inline constexpr std::string_view SupervisorVersion = "4.2.4-3";
inline constexpr std::string_view SupervisorRelease = "(2021-04-14)";

inline constexpr std::string_view SupervisorClientListFile = "TracelonSupervisor.conf";
inline constexpr std::string_view SupervisorProfilesFile = "TracelonProfiles.conf";
inline constexpr std::string_view SupervisorLogFile = "log.csv";
inline constexpr std::string_view SupervisorLogHeader = "Counter;Button;Long";

// Report generator.
inline constexpr std::string_view ReportTemplateVersion = "1.0";
// Replaced case-sensitively in this order.
inline constexpr std::array<std::string_view, 4> ReportMergePlaceholders
    = { "%TqnProject%", "%TqnMeasurement%", "%TqnDate%", "%TqnTime%" };
inline constexpr std::string_view ReportTimeFormat = "hh:mm:ss";
inline constexpr std::string_view ProjectAttributePrefix = "Prj";
inline constexpr std::string_view MeasurementAttributePrefix = "Msr";

// The placeholder of a project ("Prj") or measurement ("Msr") attribute: "%" prefix name "%".
std::string attributePlaceholder(std::string_view prefix, std::string_view attributeName);
// A merge value made safe for a report text: "&", "<", ">", double quote,
// apostrophe in this order as entities, then line breaks as "<BR>".
std::string escapeMergeValue(std::string_view value);

struct DoorMergeField {
    std::string_view name;
    std::string_view label; // translated in the context DoorFieldMerger
};
inline constexpr std::string_view DoorMergeContext = "DoorFieldMerger";
// "MsrOpTolBotom" is spelled as the stored templates spell it.
inline constexpr std::array<DoorMergeField, 7> DoorMergeFields = { {
    { "PrjName", "Name" },
    { "MsrName", "Name" },
    { "MsrDate", "Measure date" },
    { "MsrFrameTolerance", "Frame tolerance" },
    { "MsrOpTol", "Opening tolerance around" },
    { "MsrOpTolTop", "Opening tolerance top" },
    { "MsrOpTolBotom", "Opening tolerance bottom" },
} };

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

} // namespace Tqn::AppConstants
