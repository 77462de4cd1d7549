/*
 * Lets other headers name these classes, forms and enums through pointers, references or values
 * without their definitions; both enums fix their underlying type so they can be declared ahead.
 */
#pragma once
// Forward declarations of the drawing view's types.

#include <cstdint>

namespace FieldDrawing {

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

class SeamCalculator;
class SeamView;
class ElementChain;
struct ContourElemCrossing;
enum SeamDirection : int32_t;

} // namespace FieldDrawing
