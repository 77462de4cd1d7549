#pragma once
// How the Draw tools measure a dimension or a text box under the pointer: its drawn form with
// the sketch painter's gaps around a label text, the box of that text, and how far a point
// lies from a box.

#include "sketch/BoundingBox2D.h"
#include "sketch/Point.h"
#include "sketch/SketchPainter.h"

namespace Tqn {
class SketchFeature;
} // namespace Tqn

namespace DrawingModule {

// unit: world units per pixel of the view the pointer is in.
Tqn::FeatureGeometry featurePickGeometry(const Tqn::SketchFeature& feature, double unit);
// The box of a text box, or of a dimension's label text, in the feature's coordinates.
Tqn::BoundingBox2D featureLabelBox(const Tqn::SketchFeature& feature, const Tqn::FeatureGeometry& geometry);
// Zero inside the box.
double boxDistanceSquared(Tqn::Point2D p, const Tqn::BoundingBox2D& box);

} // namespace DrawingModule
