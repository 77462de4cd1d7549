#pragma once
// How much edge length carries each edge profile of a sketch, for the sketch
// information of the field program; and two curve measures it uses beside the
// shared distance functions.

#include <memory>
#include <span>
#include <unordered_map>

#include "sketch/Point.h"
#include "sketch/Profile.h"
#include "sketch/VariantCurve2D.h"

namespace Tqn {

class Sketch;
class SketchContour;

// Total edge length per profile, keyed by the profile object (two profiles
// with one name stay apart).
using ProfileLengths = std::unordered_map<std::shared_ptr<const Profile>, double>;

// The lengths of every contour of the sketch, then of every cutout's contours.
ProfileLengths profileLengths(const Sketch& sketch);
// Adds the length of each curve of the contour that carries a profile.
void addProfileLengths(ProfileLengths& lengths, const SketchContour& contour);

// The smallest distance (not squared) from p to a curve of the chain; the
// largest finite double for an empty chain.
double distanceToChain(Point2D p, std::span<const VariantCurve2D> chain);
// The square of the curve's length.
double squaredLength(const VariantCurve2D& curve);

} // namespace Tqn
