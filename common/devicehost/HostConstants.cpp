/*
 * Holds the step tables of the extension board's sounds and picks one by sound number or by the
 * flags of the continuous sounds still on. A caller turns a switching number into a flag with
 * continuousSoundFlag(), keeps the set of flags itself and passes that set to
 * continuousSoundPattern(). The spans point into constants with static storage, so they stay valid
 * for the whole run.
 */
#include "devicehost/HostConstants.h"

namespace Tqn::HostConstants {

namespace {

constexpr SoundStep kSound0[] = { { 15, 0, 0 }, { 15, 0, 0 } };
constexpr SoundStep kSound1[] = { { 10, 1, 0 }, { 10, 1, 0 }, { 10, 1, 0 } };
constexpr SoundStep kSound2[] = { { 10, 0, 0 }, { 10, 0, 0 }, { 10, 0, 0 } };
constexpr SoundStep kSound3[] = { { 15, 1, 0 } };
constexpr SoundStep kSound4[] = { { 15, 0, 0 } };
constexpr SoundStep kSound13[] = { { 5, 0, 0 }, { 3, 0, 0 }, { 3, 0, 0 } };
constexpr SoundStep kContinuous12[] = { { 5, 0, 0 }, { 5, 0, 0 }, { 15, 0, 1 }, { 10, 0, 1 } };
constexpr SoundStep kContinuous4[] = { { 3, 0, 0 }, { 10, 0, 0 }, { 3, 0, 0 }, { 12, 0, 1 } };
constexpr SoundStep kContinuous8[] = { { 5, 0, 0 } };

} // namespace

std::span<const SoundStep> oneShotSoundPattern(int32_t soundNumber)
{
    switch (soundNumber) {
    case 0:
        return kSound0;
    case 1:
        return kSound1;
    case 2:
        return kSound2;
    case 3:
        return kSound3;
    case 4:
        return kSound4;
    case 13:
        return kSound13;
    default:
        return {};
    }
}

std::span<const SoundStep> continuousSoundPattern(uint32_t flagsOn)
{
    if (flagsOn & (ContinuousFlag1 | ContinuousFlag2))
        return kContinuous12;
    if (flagsOn & ContinuousFlag4)
        return kContinuous4;
    if (flagsOn & ContinuousFlag8)
        return kContinuous8;
    return {};
}

uint32_t continuousSoundFlag(int32_t soundNumber, bool* switchesOn)
{
    // Two neighbouring numbers share one flag: 7 gives index (7 - 5) / 2 = 1, ContinuousFlag1
    // switched on, and 8 gives the same flag switched off. Outside 5 to 12 switchesOn is left
    // unwritten.
    static constexpr uint32_t flags[] = { ContinuousFlag4, ContinuousFlag1, ContinuousFlag2, ContinuousFlag8 };
    if (soundNumber < 5 || soundNumber > 12)
        return 0;
    if (switchesOn)
        *switchesOn = (soundNumber % 2) == 1;
    return flags[(soundNumber - 5) / 2];
}

std::atomic<int64_t>& encoderFrameCounter()
{
    static std::atomic<int64_t> counter { 0 };
    return counter;
}

} // namespace Tqn::HostConstants
