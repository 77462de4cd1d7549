#pragma once
// The sketch document: contours, placed cutouts, annotations, freehand drawings and an
// optional material. Parts are held by shared pointers and copied before a change
// (detach in CopyOnWrite.h), so copying a sketch is cheap.

#include <memory>
#include <vector>

#include "sketch/CopyOnWrite.h"
#include "sketch/Cutout.h"
#include "sketch/Feature.h"
#include "sketch/Profile.h"
#include "sketch/SketchContour.h"

namespace Tqn {

using Drawing = std::vector<Point2D>;

class Sketch {
public:
    std::vector<SketchContourPtr> contours;
    std::vector<CutoutPtr> cutouts;
    std::vector<SketchFeaturePtr> features;
    std::vector<std::shared_ptr<Drawing>> drawings;
    std::shared_ptr<Material> material;

    // A copy of every part under the transformation.
    Sketch transformed(const Transformation2D& t) const;
    // Whether a vertex of any contour or cutout contour lies within 0.001 of the point.
    bool hasVertexAt(Point2D p) const;
    // Linear dimensions whose points are no longer vertices are dropped; answers how many.
    size_t removeStaleFeatures();

    bool hasOpenContour() const;
    bool hasSelfIntersectingContour() const;
    // Outer contours less holes and cutouts; 0 for open or self-crossing sketches.
    double netArea() const;
    // Area of the box in the frame turned by angle, grown by margin; 0 when the sketch
    // has no curve.
    double boundingRectangleArea(double angle, double margin) const;
    std::vector<Point2D> openEnds() const;
};

using SketchPtr = std::shared_ptr<Sketch>;

}  // namespace Tqn
