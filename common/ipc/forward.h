/*
 * Names the channel's types without defining them, so headers that need just a pointer, a
 * reference or an enum value can skip the full definitions.
 */
#pragma once
// Forward declarations of the channel's types.

#include <cstdint>

namespace Tqn::Ipc {
// An enum declared ahead must state the same underlying type as its definition. That type also
// makes it complete, so it can be passed by value.
enum class ChannelMsg : uint16_t;
enum class ProgramListMsg : uint16_t;
enum class BluetoothMsg : uint16_t;
enum class ShareMountMsg : uint16_t;
enum class NotifierMsg : uint16_t;
enum class EncoderMsg : uint16_t;
enum class HandOverMsg : uint16_t;
enum class NetProfilesMsg : uint16_t;
enum class PowerMsg : uint16_t;
enum class RemoteControlMsg : uint16_t;
enum class SettingsMsg : uint16_t;
enum class TemperatureMsg : uint16_t;
enum class VersionMsg : uint16_t;
enum class UserMsg : uint16_t;
enum class SoundMsg : uint16_t;
enum class MessageService : uint8_t;
enum class MessageKind : uint8_t;
struct MessageEntry;
enum class Role;
enum class SessionState : int;
struct ChannelOptions;
struct Message;
class MessageQueue;
class PosixQueue;
class SharedBlock;
class PayloadWriter;
class PayloadReader;
class ReceivedPayload;
} // namespace Tqn::Ipc
