#pragma once
// Lengths of the door sheet in the door unit display.

#include <cstdint>
#include <optional>
#include <vector>

#include <QtCore/QString>

#include "report/DoorMerge.h"
#include "sketch/Point.h"

class QPainter;

namespace Ulv {
class Contour;
}

namespace Tqn {

struct InchFraction {
    int64_t whole = 0;
    int numerator = 0; // 0: no fraction
    int denominator = 0;
};

// x inches to a whole number and the nearest fraction with a power-of-two denominator up
// to maxDenominator.
InchFraction inchFraction(double inches, int maxDenominator);

// A length in millimetres as text in the given units, escaped for rich text.
QString formatDoorLength(double mm, DoorUnits units);
inline QString formatDoorLength(double mm)
{
    return formatDoorLength(mm, doorUnitsDisplay());
}

// Indices of the four corners of a door leaf's outline.
struct DoorOutlineCorners {
    int lowerLeft = 0;
    int upperLeft = 0;
    int upperRight = 0;
    int lowerRight = 0;
};

// The corners when the outline starts at its lower left corner and runs up, across and
// down; nothing for an outline measured in another order.
std::optional<DoorOutlineCorners> recogniseDoorOutline(const std::vector<Point2D>& outline);

// The x where the outline crosses the horizontal segment from (x1, y) to (x2, y) first.
std::optional<double> outlineCrossing(const std::vector<Point2D>& outline, double x1, double x2, double y);
// The same for the outline's contour elements: an arc is met where it runs, not
// where the chord between its ends would be.
std::optional<double> outlineCrossing(const Ulv::Contour& outline, double x1, double x2, double y);

// The schematic frame of a leaf, the swing lines towards the hinge side.
void drawDoorFrame(QPainter& painter, int x, int y, int w, int h, bool hingesLeft);
// A red dimension from (x1, y1) to (x2, y2) (horizontal when y1 == y2), set off by offset,
// labelled with g + h and, when h is not 0, with both parts.
void drawDoorDimension(QPainter& painter, int a, int x1, int y1, int x2, int y2, int offset, double g, double h);

} // namespace Tqn
