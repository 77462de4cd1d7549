#pragma once
// A cutout placed in a sketch: its library information, its contours in its own frame
// (a shared list copied on write) and the placement into the sketch.

#include <memory>
#include <vector>

#include "sketch/Profile.h"
#include "sketch/SketchContour.h"
#include "sketch/Transformation.h"

namespace Tqn {

using CutoutContours = std::vector<SketchContour>;

struct Cutout {
    std::shared_ptr<const CutoutInfo> info = std::make_shared<const CutoutInfo>();
    std::shared_ptr<CutoutContours> contours = std::make_shared<CutoutContours>();
    Transformation2D transformation;
};

using CutoutPtr = std::shared_ptr<Cutout>;

} // namespace Tqn
