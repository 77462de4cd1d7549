#pragma once
// Forward declarations of the channel's types.

namespace Tqn::Ipc {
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
