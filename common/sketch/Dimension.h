#pragma once
// The dimension annotations of a sketch: angle, linear, arc-length and radius. Each is a
// plain record with a text box; the layouts size a box given as (0, 0), the
// transformations keep texts readable from left to right, and each has an XML body.

#include <cstdint>
#include <string>

#include "base/xml/XmlHelpers.h"
#include "sketch/Point.h"
#include "sketch/Transformation.h"
#include "sketch/VariantCurve2D.h"

namespace Tqn {

// sqrt of the machine epsilon of doubles.
inline constexpr double kCanonicalEpsilon = 1.4901161193847656e-08;

// Negates a direction pointing to the left half-plane (or straight down) so that texts
// along it read from left to right; answers whether it negated.
bool canonicalDirection(Point2D& direction);

struct AngleDimension {
    enum Kind : int32_t { Meeting = 0, Parallel = 1, FullCircle = 2 };

    Point2D position;
    Point2D size;
    Point2D q1, p1, q2, p2;
    Point2D center;
    int32_t kind = Meeting;

    Point2D textCenter() const { return position + size / 2.0; }
    // Radians in [0, 2*pi).
    double angle() const;
    std::string text() const;
    AngleDimension transformed(const Transformation2D& t) const;
};

AngleDimension layoutAngleDimension(Point2D textPosition, Point2D size, Point2D firstStart, Point2D firstEnd,
    Point2D secondStart, Point2D secondEnd, Point2D vertexHint, bool fullCircle);
void xmlWriteAngleDimension(XmlDocument& doc, XmlNode* node, const AngleDimension& d);
AngleDimension xmlReadAngleDimension(const XmlNode* node);

struct LinearDimension {
    Point2D position;
    Point2D size;
    Point2D p1, p2;
    Point2D direction;

    Point2D textCenter() const;
    double value() const { return std::fabs(dot(p2 - p1, direction)); }
    std::string text() const;
    LinearDimension transformed(const Transformation2D& t) const;
};

LinearDimension layoutLinearDimension(Point2D position, Point2D size, Point2D p1, Point2D p2, Point2D direction);
// A text box of the given size (width along the direction, height across it) placed as the
// automatic box is: on the dimension line through the text position, centred between the
// measured points when the text lies beside them, else against the nearer end. A zero size
// is the automatic box.
LinearDimension layoutLinearDimensionWithBox(
    Point2D textPosition, Point2D boxSize, Point2D p1, Point2D p2, Point2D direction);
void xmlWriteLinearDimension(XmlDocument& doc, XmlNode* node, const LinearDimension& d);
LinearDimension xmlReadLinearDimension(const XmlNode* node);

struct ArcLengthDimension {
    Point2D position;
    Point2D size;
    Point2D textDirection;
    VariantCurve2D arc;

    Point2D textCenter() const;
    double value() const { return arc.radius() * std::fabs(arc.sweep); }
    std::string text() const;
    ArcLengthDimension transformed(const Transformation2D& t) const;
};

void xmlWriteArcLengthDimension(XmlDocument& doc, XmlNode* node, const ArcLengthDimension& d);
ArcLengthDimension xmlReadArcLengthDimension(const XmlNode* node);

struct RadiusDimension {
    Point2D position;
    Point2D size;
    VariantCurve2D arc;

    Point2D textCenter() const { return position + size / 2.0; }
    Point2D leaderPoint(double inset) const;
    std::string text() const;
    RadiusDimension transformed(const Transformation2D& t) const;
};

RadiusDimension layoutRadiusDimension(Point2D textPosition, Point2D size, const VariantCurve2D& arc);
void xmlWriteRadiusDimension(XmlDocument& doc, XmlNode* node, const RadiusDimension& d);
RadiusDimension xmlReadRadiusDimension(const XmlNode* node);

// The length text of the program's dimension formatter (no unit name; fractions of an inch
// with the inch mark); the angle text with its unit.
std::string dimensionLengthText(double millimetres);
std::string dimensionAngleText(double radians);
// Half a unit of the last shown decimal of an angle, in radians.
double angleDisplayHalfStep();

} // namespace Tqn
