#pragma once
// Forward declarations of the Draw module's editor widget.

namespace DrawingModule {
class DrawingModuleState;
class DrawingTabWidget;
class DrawingTableModel;
class DrawingWidget;
class IntersectCallback;
class LastUsedActions;
class MergeContoursCallback;
class SketchInfoWidget;
class ToolContext;
struct DrawingWidgetOptions;
struct ToolSet;
} // namespace DrawingModule
