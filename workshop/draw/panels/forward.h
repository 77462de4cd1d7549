#pragma once
// Forward declarations of the Draw module's panels.

namespace DrawingModule {
class InstructionBarWidget;
class MenuToolButton;
class ProfileToolButton;
class ToolbarButton;
class DrawingModuleSettings;
class DisplayInfoConverter;
class DragDropData;
class LayerTreeModel;
class LibraryItemDelegate;
struct LibraryItemChoice;
} // namespace DrawingModule
