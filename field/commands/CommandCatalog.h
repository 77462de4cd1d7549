#pragma once
// Every command the main window owns, in the order it creates them: the command's name, its mode
// argument, whether it takes the service proxies, the tool buttons it checks while it runs (a
// window button by object name, or a popup menu's entry) and how to make it. A row whose command
// is not part of the program yet has no maker: the window leaves its buttons disabled.

#include <cstdint>
#include <memory>
#include <span>

namespace Tqn::Ipc {
class ServiceProxies;
}

namespace FieldCommands {

class CmdStack;
class Command;

struct CommandButtonRef {
    // The popup menu's class name for a menu entry; null for a button of the window.
    const char* menu = nullptr;
    const char* button = nullptr;
};

struct CommandRow {
    using Maker = std::unique_ptr<Command> (*)(CmdStack* stack, int32_t kind, Tqn::Ipc::ServiceProxies* services);
    const char* name;
    // The mode argument; -1 for a command that takes none.
    int32_t kind;
    bool takesServices;
    CommandButtonRef buttons[2];
    Maker make;
};

std::span<const CommandRow> commandCatalog();
// The row of a command by name and kind (kind -1 matches a command without one); null when none.
const CommandRow* findCommandRow(const char* name, int32_t kind);

} // namespace FieldCommands
