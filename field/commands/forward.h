#pragma once
// Forward declarations of the command set's types.

namespace FieldCommands {

class BgCommand;
class CmdStack;
class Command;
class CommandPan;
class CommandRotate;
class CommandSelect;
class CommandWindow;
class CommandZoom;
class CommandZoomAll;
class PromptPanel;
class PromptSink;
class ViewDragCommand;
struct PromptPanelForm;
struct PromptState;

} // namespace FieldCommands
