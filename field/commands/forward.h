/*
 * Names only, so code that merely holds pointers or references to these types compiles without
 * their definitions; calling a member, deriving from a type or taking its size needs the full
 * definition.
 */
#pragma once
// Forward declarations of the command set's types.

namespace FieldCommands {

class BgCommand;
class CmdStack;
class Command;
class CommandAdjRadius;
class CommandApproxCircle;
class CommandArc;
class CommandCircle;
class CommandFillet;
class CommandGenRadius;
class CommandGravHorLine;
class CommandLine;
class CommandLineAngle;
class CommandPan;
class CommandRotate;
class CommandSelPlane;
class CommandSelect;
class CommandWindow;
class CommandZoom;
class CommandZoomAll;
class DrawingCommand;
class LineStepCommand;
class PromptPanel;
class PromptSink;
class RadiusEditCommand;
class ViewDragCommand;
struct PromptPanelForm;
struct PromptState;

} // namespace FieldCommands
