#pragma once
// Forward declarations of the production pieces view's states.

namespace DrawingModule {
class ProductionPiecesState;
class ProductionPiecesDefaultState;
class ProductionPiecesAddFeatureState;
class ProductionPiecesRemoveFeatureState;
class ProductionPiecesTextLabelState;
class CustomSketchPainter;
class ProductionPiecesWidget;
} // namespace DrawingModule
