/*
 * Turns dimension values into closed outlines and runs the dialog that collects them. The chain
 * functions put the first corner at the origin and refuse coordinates that are not finite, which
 * is how a dialog learns at OK that its numbers overflow. installShapeInsertion() hooks
 * runShapeDialog() into a drawing widget, which then gets either a finished outline or nothing.
 */
#include "workshop/draw/tools/ShapeInsertion.h"

#include <QtWidgets/QWidget>

#include <array>
#include <cmath>
#include <memory>
#include <span>
#include <utility>

#include "sketch/Point.h"
#include "sketch/VariantCurve2D.h"
#include "workshop/draw/tools/ShapeDialogs.h"

namespace DrawingModule {

namespace {

bool finitePoint(Tqn::Point2D p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// One bad corner refuses the whole outline; the shape functions need no checks of their own before
// calling this.
std::optional<Tqn::CompositeCurve2D> closedPolyline(std::span<const Tqn::Point2D> points)
{
    for (const Tqn::Point2D& p : points) {
        if (!finitePoint(p))
            return std::nullopt;
    }
    return Tqn::CompositeCurve2D::polyline(points, true);
}

Tqn::Point2D plus(Tqn::Point2D a, Tqn::Point2D b)
{
    return { a.x + b.x, a.y + b.y };
}
Tqn::Point2D times(double f, Tqn::Point2D a)
{
    return { f * a.x, f * a.y };
}

} // namespace

std::optional<Tqn::CompositeCurve2D> rectangleChain(const RectangleValues& v)
{
    const std::array<Tqn::Point2D, 4> p { { { 0.0, 0.0 }, { v.width, 0.0 }, { v.width, -v.height },
        { 0.0, -v.height } } };
    return closedPolyline(p);
}

// The inner corner is measured up from the bottom by length4, and length3 is not read at all, so
// length4 must agree with the other values. At 90 degrees with length0 100, length4 70 and length5
// 20, it lies at (20, -30).
std::optional<Tqn::CompositeCurve2D> lShapeChain(const LShapeValues& v)
{
    const double s = std::sin(v.angle);
    const double c = std::cos(v.angle);
    const Tqn::Point2D p1 = times(v.length1, { s, -c });
    const std::array<Tqn::Point2D, 6> p { { { 0.0, 0.0 }, p1, plus(p1, times(v.length2, { -c, -s })),
        { v.length5, v.length4 - v.length0 }, { v.length5, -v.length0 }, { 0.0, -v.length0 } } };
    return closedPolyline(p);
}

// u runs along the top edge, down along the right arm and across over its end. length4 is not
// read: the closing edge between the two inner corners takes its place.
std::optional<Tqn::CompositeCurve2D> uShapeChain(const UShapeValues& v)
{
    const double b = v.angle0 + v.angle1;
    const Tqn::Point2D u { std::sin(v.angle0), -std::cos(v.angle0) };
    const Tqn::Point2D down { -std::sin(b), std::cos(b) };
    const Tqn::Point2D across { std::cos(b), std::sin(b) };
    const Tqn::Point2D q { v.length7, v.length6 - v.length0 };
    const Tqn::Point2D p1 = times(v.length1, u);
    const Tqn::Point2D p2 = plus(p1, times(v.length2, down));
    const std::array<Tqn::Point2D, 8> p { { { 0.0, 0.0 }, p1, p2, plus(p2, times(v.length3, across)),
        plus(q, times(v.length5, u)), q, { v.length7, -v.length0 }, { 0.0, -v.length0 } } };
    return closedPolyline(p);
}

std::optional<Tqn::CompositeCurve2D> doubleArcChain(const DoubleArcValues& v)
{
    const double r = v.length0 + v.length1;
    const Tqn::Point2D centre { r, 0.0 };
    const Tqn::Point2D innerStart { v.length0, 0.0 };
    const Tqn::VariantCurve2D outer = Tqn::VariantCurve2D::arc({ 0.0, 0.0 }, centre, -v.angle);
    const Tqn::Point2D outerEnd = outer.endPoint();
    const Tqn::Point2D innerEnd = Tqn::VariantCurve2D::arc(innerStart, centre, -v.angle).endPoint();
    if (!std::isfinite(v.angle) || !finitePoint(centre) || !finitePoint(outerEnd) || !finitePoint(innerEnd))
        return std::nullopt;
    Tqn::CompositeCurve2D chain;
    chain.append(outer);
    chain.append(Tqn::VariantCurve2D::line(outerEnd, innerEnd));
    // Sweeps the opposite way to the outer arc, so the chain returns to innerStart and the last
    // line can close it at the origin.
    chain.append(Tqn::VariantCurve2D::arc(innerEnd, centre, v.angle));
    chain.append(Tqn::VariantCurve2D::line(innerStart, { 0.0, 0.0 }));
    return chain;
}

// Two sides and the angle between them fix the triangle; the other three values are not read.
std::optional<Tqn::CompositeCurve2D> triangleChain(const TriangleValues& v)
{
    const std::array<Tqn::Point2D, 3> p { { { 0.0, 0.0 }, times(v.length0, { std::cos(v.angle2), std::sin(v.angle2) }),
        { v.length2, 0.0 } } };
    return closedPolyline(p);
}

std::optional<Tqn::CompositeCurve2D> runShapeDialog(ParametricShape shape, QWidget* parent, const ShapeDialogRun& run)
{
    std::unique_ptr<ShapeDialog> dialog;
    switch (shape) {
    case ParametricShape::Rectangle:
        dialog = std::make_unique<InsertRectangleDialog>(parent);
        break;
    case ParametricShape::LShape:
        dialog = std::make_unique<InsertLShapeDialog>(parent);
        break;
    case ParametricShape::UShape:
        dialog = std::make_unique<InsertUShapeDialog>(parent);
        break;
    case ParametricShape::DoubleArc:
        dialog = std::make_unique<InsertDoubleArcDialog>(parent);
        break;
    case ParametricShape::Triangle:
        dialog = std::make_unique<InsertTriangleDialog>(parent);
        break;
    }
    // Still null when shape matches none of the cases.
    if (!dialog)
        return std::nullopt;
    dialog->showValues();
    const bool accepted = run ? run(*dialog) : dialog->exec() == QDialog::Accepted;
    // A custom runner's true is not enough: the dialog itself must have been accepted, and so have
    // passed its checks.
    if (!accepted || dialog->result() != QDialog::Accepted)
        return std::nullopt;
    return dialog->shape();
}

void installShapeInsertion(ToolSet& tools, ShapeDialogRun run)
{
    // The earlier install function is moved into the new one before being replaced, so several
    // installers can be chained and the older ones run first.
    tools.install = [previous = std::move(tools.install), run = std::move(run)](DrawingWidget& widget) {
        if (previous)
            previous(widget);
        widget.setShapeDialogRunner(
            [run](ParametricShape shape, QWidget* parent) { return runShapeDialog(shape, parent, run); });
    };
}

} // namespace DrawingModule
