#pragma once
// Forward declarations of the service client's types.

namespace Tqn::Ipc {
struct CurrentPoint;
class BlueTooth;
class CifsMount;
class DevNotifier;
class Encoders;
class Host;
class Power;
class RemoteControl;
class ServiceProxies;
class Settings;
class Sound;
class Temperature;
class User;
class Version;
} // namespace Tqn::Ipc
