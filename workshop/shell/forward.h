#pragma once
// Forward declarations of the workshop shell's types, for headers that only name them.

namespace Workshop {

class HostApplication;
class ModuleHost;
class SingleInstance;
class StubFileFrame;
class StubFrame;
class TracelonHost;
struct ModuleFactory;
struct WorkshopHooks;

} // namespace Workshop
