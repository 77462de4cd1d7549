#pragma once
// Forward declarations of the Draw module frame's types.

namespace DrawingModule {
class CreateProductionPieceDialog;
class DrawingFrame;
struct DrawingFrameData;
} // namespace DrawingModule
