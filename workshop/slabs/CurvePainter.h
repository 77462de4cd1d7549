#pragma once
// Draws curve chains of a slab (outlines, working areas, defects, shapes being drawn) in
// widget pixels: each element is mapped to the widget first, so pens keep their pixel width
// whatever the zoom.

#include <numbers>

#include "sketch/forward.h"

class QPainter;

namespace SlabInventoryModule {

class CurvePainter {
public:
    // Neither is owned; both must outlive the painter. The view maps slab millimetres to pixels.
    CurvePainter(QPainter& painter, const Tqn::Transformation2D& view)
        : m_painter(painter)
        , m_view(view)
    {
    }

    // Every element in order with the painter's current pen; nothing is filled.
    void drawCurves(const Tqn::CompositeCurve2D& chain) const;
    // Elements with a point or sweep that is no finite number draw nothing.
    void drawLine(const Tqn::VariantCurve2D& line) const;
    // Small arcs go to QPainter::drawArc, whose angles are whole sixteenths of a degree; on a
    // large radius that rounding shows, so those arcs are drawn as chords about 2 pixels long.
    void drawArc(const Tqn::VariantCurve2D& arc) const;

private:
    QPainter& m_painter;
    const Tqn::Transformation2D& m_view;
};

// The radius in pixels from which arcs are drawn as chords: one sixteenth of a degree is then
// about a pixel or more along the arc.
inline constexpr double kChordRadius = 2880.0 / (2.0 * std::numbers::pi);
// However far the view zooms in, one arc is never more chords than this: at a radius where
// 1 - 2/r^2 rounds to 1 the count of 2-pixel chords would be infinite.
inline constexpr int kMaxChords = 1 << 16;

// Chords of about 2 pixels for an arc of a radius and sweep in pixels, at most kMaxChords;
// 0 when there is nothing to draw (a count that is not positive or no number at all).
int chordCount(double radius, double sweep);

} // namespace SlabInventoryModule
