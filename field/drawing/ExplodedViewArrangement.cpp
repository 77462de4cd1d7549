/*
 * Measures the flagged sketches, joins the boxes of those placed by hand, and lines up the rest
 * from left to right below that joint box. Boxes and element translations move by the same
 * amounts, so the returned boxes match the stored transformations without a second measurement.
 */
#include "drawing/ExplodedViewArrangement.h"

#include <algorithm>
#include <cstddef>

namespace FieldDrawing {

std::vector<Tqn::SketchBoundingRect> arrangeExplodedView(Tqn::SketchList& sketches)
{
    auto& elements = sketches.elements;
    std::vector<Tqn::SketchBoundingRect> boxes(elements.size());
    Tqn::SketchBoundingRect byHand;
    std::vector<size_t> row;
    for (size_t i = 0; i < elements.size(); ++i) {
        const auto& e = elements[i];
        if (!(e.flags & kExplodedViewFlag))
            continue;
        boxes[i] = Tqn::sketchBoundingRect(*e.sketch, e.transformation);
        if (e.flags & kPlacedByHandFlag) {
            if (boxes[i].isEmpty())
                continue;
            if (byHand.isEmpty()) {
                byHand = boxes[i];
            }
            else {
                byHand.x1 = std::min(byHand.x1, boxes[i].x1);
                byHand.y1 = std::min(byHand.y1, boxes[i].y1);
                byHand.x2 = std::max(byHand.x2, boxes[i].x2);
                byHand.y2 = std::max(byHand.y2, boxes[i].y2);
            }
        }
        else if (!boxes[i].isEmpty()) {
            row.push_back(i);
        }
    }
    if (row.empty())
        return boxes;

    double sumWidth = 0.0;
    double maxHeight = 0.0;
    for (size_t i : row) {
        sumWidth += boxes[i].x2 - boxes[i].x1;
        maxHeight = std::max(maxHeight, boxes[i].y2 - boxes[i].y1);
    }
    // A tenth of the mean width: widths 10, 20 and 30 give a gap of 2, so the boxes start at 0, 12
    // and 34 from the row's left end.
    const double gap = 0.1 * sumWidth / static_cast<double>(row.size());
    double x0 = 0.0;
    double y0 = 0.0;
    if (!byHand.isEmpty()) {
        const double refHeight = byHand.y2 - byHand.y1;
        x0 = byHand.x1;
        // y grows upwards, so y0 is the row's top edge. With the joint box from 0 to 50 and a
        // tallest row sketch of 80, it lies at -8.
        y0 = byHand.y1 - 0.1 * std::max(refHeight, maxHeight);
    }
    for (size_t i : row) {
        Tqn::SketchBoundingRect& box = boxes[i];
        const double dx = x0 - box.x1;
        const double dy = y0 - box.y2;
        box.x1 += dx;
        box.x2 += dx;
        box.y1 += dy;
        box.y2 += dy;
        elements[i].transformation.m02 += dx;
        elements[i].transformation.m12 += dy;
        x0 += (box.x2 - box.x1) + gap;
    }
    return boxes;
}

} // namespace FieldDrawing
