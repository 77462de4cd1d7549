#pragma once
// Forward declarations of the Draw module's panels.

namespace DrawingModule {
class InstructionBarWidget;
class MenuToolButton;
class ProfileToolButton;
class ToolbarButton;
class DrawingModuleSettings;
} // namespace DrawingModule
