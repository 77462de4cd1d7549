/*
 * Builds small contours and wraps them into sketches and cutouts, so that a test describes its
 * input by nesting a few calls.
 */
#pragma once
// Sketches the triangulation and solid tests share: rectangles, circles, holes, cutouts.

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "sketch/CompositeCurve2D.h"
#include "sketch/Cutout.h"
#include "sketch/Sketch.h"
#include "sketch/SketchContour.h"

namespace DrawTestSamples {

// The profile is left default-constructed, since for these tests it only has to be present.
inline Tqn::SketchContour::DisplayInfoPtr profiledInfo()
{
    auto info = std::make_shared<Tqn::SketchContour::DisplayInfo>();
    info->profile = std::make_shared<Tqn::Profile>();
    return info;
}

// The corners run counter-clockwise from (x0, y0), provided x0 < x1 and y0 < y1; swapping one pair
// would flip the winding.
inline Tqn::SketchContourPtr rectangle(double x0, double y0, double x1, double y1, bool clockwise = false,
    Tqn::SketchContour::DisplayInfoPtr info = nullptr)
{
    std::vector<Tqn::Point2D> points { { x0, y0 }, { x1, y0 }, { x1, y1 }, { x0, y1 } };
    if (clockwise)
        points = { { x0, y0 }, { x0, y1 }, { x1, y1 }, { x1, y0 } };
    return std::make_shared<Tqn::SketchContour>("rect", Tqn::CompositeCurve2D::polyline(points, true), std::move(info));
}

inline Tqn::SketchContourPtr circle(
    Tqn::Point2D centre, double r, bool clockwise = false, Tqn::SketchContour::DisplayInfoPtr info = nullptr)
{
    const double sweep = clockwise ? -std::numbers::pi : std::numbers::pi;
    Tqn::CompositeCurve2D chain;
    // Two half turns make the circle. With centre x 300 and radius 100 the first runs from 400 to
    // 200 and the second back to 400, so the chain closes.
    chain.append(Tqn::VariantCurve2D::arc({ centre.x + r, centre.y }, centre, sweep));
    chain.append(Tqn::VariantCurve2D::arc({ centre.x - r, centre.y }, centre, sweep));
    return std::make_shared<Tqn::SketchContour>("circle", chain, std::move(info));
}

inline Tqn::SketchPtr sketchOf(std::vector<Tqn::SketchContourPtr> contours)
{
    auto sketch = std::make_shared<Tqn::Sketch>();
    sketch->contours = std::move(contours);
    return sketch;
}

// Copies the contour, which must not be null, and leaves its coordinates alone; the shift is held
// in the transformation.
inline Tqn::CutoutPtr cutoutOf(Tqn::SketchContourPtr contour, Tqn::Point2D at)
{
    auto cutout = std::make_shared<Tqn::Cutout>();
    cutout->contours->push_back(*contour);
    cutout->transformation = Tqn::Transformation2D::translation(at);
    return cutout;
}

} // namespace DrawTestSamples
