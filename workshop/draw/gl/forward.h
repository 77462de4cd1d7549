#pragma once
// Forward declarations of the Draw module's triangulation, GL drawings and texture cache.

namespace DrawingModule {
class SketchTriangulation;
class GlSketchSolidDrawing;
class GlSketchDrawing;
class GlMeasurementContourDrawing;
class GlMeasurementRawDrawing;
class GlMeasurementZValuesDrawing;
class GlTextureCache;
struct GlTexture;
} // namespace DrawingModule

namespace NestingModule {
class GlNestingItemDrawing;
} // namespace NestingModule
