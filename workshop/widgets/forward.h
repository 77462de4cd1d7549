#pragma once
// Declarations of the workshop widget library's types, for headers that only name them.

namespace Tqn {
class Shapes2DWidget;
class Shapes2DZoomWidget;
class Ruler;
class IgnoreScrollWheel;
class InputDimension;
class InputDimensionSet;
class InputDimensionEdit;
class OpenGlViewWidget;
class GlDrawing;
class GlBoxDrawing;
struct GlCamera;
struct GlDrawingId;
struct GlRay;
struct DimensionExpressionResult;
} // namespace Tqn
