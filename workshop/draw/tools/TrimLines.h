#pragma once
// Trim and "Extend to closest point": two picked lines or arcs made to meet, changed in the
// drawing at once (no tool state of their own). The trim asks for the next pair after each
// success; the extension returns to Select with the two new curves selected.

#include <QtCore/QString>

#include <cstdint>

#include "sketch/VariantCurve2D.h"

class QAction;

namespace DrawingModule {

class DrawingWidget;

// One trimmed element: where it was and the curve that replaces it.
struct TrimmedElement {
    int32_t contour = -1;
    int32_t element = -1;
    Tqn::VariantCurve2D curve;
};

// Why a pair cannot be trimmed, when the pair says so plainly: two lines, or two arcs about
// one centre; empty for any other pair (those may be extended instead).
QString trimFailureText(const Tqn::VariantCurve2D& first, const Tqn::VariantCurve2D& second);
// Replaces the two elements by their new curves in one step: the rest of their contours is
// kept as runs, the new curves are cut where they cross the drawing and joined end to end
// again, features that lost their geometry go. The new curves stay selected.
void applyTrim(DrawingWidget& widget, const TrimmedElement& first, const TrimmedElement& second);
// The Trim action's rule (the action is the one its restart triggers).
void trimLines(DrawingWidget& widget, QAction* trimAction);
// Extends the two selected elements to their closest points; does nothing without exactly
// two usable ones.
void trimToNearest(DrawingWidget& widget);

} // namespace DrawingModule
