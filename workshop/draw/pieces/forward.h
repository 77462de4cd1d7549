#pragma once
// Forward declarations of the Draw module's production piece types.

namespace DrawingModule {
struct ProductionPieceSolid;
class ProductionPiecesSolidCache;
class ProductionPieces3DWidget;
} // namespace DrawingModule
