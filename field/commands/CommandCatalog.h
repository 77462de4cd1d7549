#pragma once
// Every command the main window owns, in the order it creates them: the command's name, its mode
// argument, whether it takes the service proxies, its tool buttons (a window button by object
// name, or a popup menu's entry) and how to make it. The buttons are the one record of which
// button starts which command and which buttons a running command checks: the window wires its
// buttons and menu entries from them. A row whose command is not part of the program yet has no
// maker: the window leaves the buttons it would check disabled.

#include <cstdint>
#include <memory>
#include <span>

namespace Tqn::Ipc {
class ServiceProxies;
}

namespace FieldCommands {

class CmdStack;
class Command;

// What a button does for its command: starts it, is checked while it runs, or both.
enum class ButtonUse : uint8_t { StartsAndChecks, Starts, Checks };

struct CommandButtonRef {
    // The popup menu's class name for a menu entry; null for a button of the window.
    const char* menu = nullptr;
    const char* button = nullptr;
    ButtonUse use = ButtonUse::StartsAndChecks;

    bool starts() const { return button != nullptr && use != ButtonUse::Checks; }
    bool checks() const { return button != nullptr && use != ButtonUse::Starts; }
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
// The row of the command that a button starts (menu: the popup menu's class name, null for a
// button of the window); null for a button that starts none.
const CommandRow* findStartedRow(const char* menu, const char* button);

} // namespace FieldCommands
