#pragma once
// Sketch geometry as Qt painter paths, for fills and clips of the Draw views.

class QPainterPath;

namespace Tqn {
class CompositeCurve2D;
} // namespace Tqn

namespace DrawingModule {

// The chain as a path: lines as lines, arcs as arcs, from the start of its first curve.
void appendChainToPath(QPainterPath& path, const Tqn::CompositeCurve2D& chain);

} // namespace DrawingModule
