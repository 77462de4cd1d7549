#pragma once
// Forward declarations of the drawing view's types.

#include <cstdint>

class DrawingFrame;
class DrwMarkList;
class PreviewPainter;
class SeamPromptPanel;
class SelectPopupMenu;
class SelectSeamTypeDialog;
class SelectionModel;
class ViewCommand;
class ViewCommandStack;
struct SeamPromptPanelForm;
struct SelectPopupMenuForm;
struct SelectSeamTypeDialogForm;
enum SeamType : int;

namespace FieldDrawing {
class SeamCalculator;
class SeamView;
struct ChainEntry;
struct ContourElemCrossing;
enum SeamDirection : int32_t;
} // namespace FieldDrawing
