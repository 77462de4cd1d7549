#pragma once
// The five parametric shapes: their values (lengths in millimetres, angles in radians), the
// closed chains built from them, and the entry that lets the editor widget's insert slots run
// the shape dialogs. The dialogs live here, above the widget's library, so the widget reaches
// them through a runner the tool set installs.

#include <functional>
#include <numbers>
#include <optional>

#include "sketch/CompositeCurve2D.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/editor/ToolContext.h"

class QWidget;

namespace DrawingModule {

class ShapeDialog;

// The defaults are those of a first run; derived values start consistent with them.
struct RectangleValues {
    double width = 1000.0;
    double height = 1000.0;
};

// Two legs meeting at the outer corner at the origin: leg 1 along the top, leg 0 down the left
// side. Length3 and length4, the inner lengths, are derived.
struct LShapeValues {
    double angle = std::numbers::pi / 2.0;
    double length0 = 2000.0;
    double length1 = 2000.0;
    double length2 = 600.0;
    double length3 = 1400.0;
    double length4 = 1400.0;
    double length5 = 600.0;
};

// A top band with two arms hanging from it. Length4 to length6 are derived.
struct UShapeValues {
    double angle0 = std::numbers::pi / 2.0;
    double angle1 = std::numbers::pi / 2.0;
    double length0 = 2000.0;
    double length1 = 2000.0;
    double length2 = 2000.0;
    double length3 = 600.0;
    double length4 = 1400.0;
    double length5 = 800.0;
    double length6 = 1400.0;
    double length7 = 600.0;
    double length8 = 600.0;
};

// A ring segment: length0 the band's width, length1 its inner radius, angle its sweep;
// length2 and length3, the inner and outer arc lengths, are derived.
struct DoubleArcValues {
    double angle = std::numbers::pi / 2.0;
    double length0 = 600.0;
    double length1 = 600.0;
    double length2 = 300.0 * std::numbers::pi;
    double length3 = 600.0 * std::numbers::pi;
};

// Sides and angles in clockwise order: side 0, angle 0 where side 0 ends, side 1, angle 1,
// side 2, angle 2 between side 2 and side 0.
struct TriangleValues {
    double angle0 = std::numbers::pi / 3.0;
    double angle1 = std::numbers::pi / 3.0;
    double angle2 = std::numbers::pi / 3.0;
    double length0 = 1000.0;
    double length1 = 1000.0;
    double length2 = 1000.0;
};

// The closed chains, each from the local origin (0, 0); none when a point is not finite.
[[nodiscard]] std::optional<Tqn::CompositeCurve2D> rectangleChain(const RectangleValues& v);
[[nodiscard]] std::optional<Tqn::CompositeCurve2D> lShapeChain(const LShapeValues& v);
[[nodiscard]] std::optional<Tqn::CompositeCurve2D> uShapeChain(const UShapeValues& v);
[[nodiscard]] std::optional<Tqn::CompositeCurve2D> doubleArcChain(const DoubleArcValues& v);
[[nodiscard]] std::optional<Tqn::CompositeCurve2D> triangleChain(const TriangleValues& v);

// Runs a built and filled dialog until it closes and answers whether it was accepted. None
// runs it modally; tests drive it without a nested event loop.
using ShapeDialogRun = std::function<bool(ShapeDialog& dialog)>;

// The shape's dialog over the parent: built (it loads its remembered values), filled, run,
// and on acceptance the chain of its values.
[[nodiscard]] std::optional<Tqn::CompositeCurve2D> runShapeDialog(
    ParametricShape shape, QWidget* parent, const ShapeDialogRun& run);

// Chains onto the tool set's install: the widget's insert-shape slots then run the dialogs.
void installShapeInsertion(ToolSet& tools, ShapeDialogRun run = {});

} // namespace DrawingModule
