/*
 * Lets headers name these types in pointers, references and signatures without including their
 * definitions. EditResult is already complete here, and its definition must keep the int base.
 */
#pragma once
// Forward declarations of the curve kernel's types.

namespace Tqn {
struct Point2D;
struct Point3D;
struct Transformation2D;
struct Transformation3D;
struct BoundingBox2D;
struct BoundingBox3D;
struct VariantCurve2D;
struct StationPair;
class CompositeCurve2D;
struct ArcStepper;
struct RayCrossing;
struct TransformedBox2D;
struct Line3D;
struct Plane3D;
struct Arc3D;
enum class EditResult : int;
class SketchContour;
class Sketch;
struct CuttingTool;
struct CuttingOperation;
struct ProfileStyle;
struct CustomItem;
} // namespace Tqn
