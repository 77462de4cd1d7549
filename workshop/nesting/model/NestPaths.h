#pragma once
// Painter paths of curves and chains for the nesting's outlines: arcs become chords whose
// sagitta stays within kPathChordTolerance, so that filling and hit tests of a path agree
// with the curves to well below what a view shows.

#include <QtGui/QPainterPath>

#include "sketch/CompositeCurve2D.h"

namespace Tqn {

inline constexpr double kPathChordTolerance = 0.01;

// Continues the path along the curve (a line to its start first when the path is elsewhere).
void appendCurveToPath(QPainterPath& path, const VariantCurve2D& curve);
// Starts a new subpath at the chain's first point, follows every curve and closes the
// subpath when close is set; nothing for an empty chain.
void addChainToPath(QPainterPath& path, const CompositeCurve2D& chain, bool close);

} // namespace Tqn
