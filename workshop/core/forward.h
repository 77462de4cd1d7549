#pragma once
// Forward declarations of the workshop core's types, for headers that only name them.

namespace Workshop {

class FileModuleFrame;
class FlashButton;
class HostSettings;
class ModuleActionBarWidget;
class ModuleFrame;
struct FileDetails;
struct PublishOutput;
struct Theme;

} // namespace Workshop
