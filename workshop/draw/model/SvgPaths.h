#pragma once
// The outlines of an SVG file as plain polylines: every shape becomes one SvgPath (a list
// of subpaths, each a list of points), curves replaced by points along them, element
// transforms applied, the y axis turned upwards. Only what the file itself holds is read:
// no referenced element ("use") and nothing outside the file.

#include <QtCore/QByteArray>

#include <cstddef>
#include <deque>
#include <vector>

#include "sketch/Point.h"
#include "sketch/Transformation.h"

namespace DrawingModule {

using SvgSubpath = std::vector<Tqn::Point2D>;
using SvgPath = std::vector<SvgSubpath>;

// Deeper element nesting is refused before the XML is parsed (the parser recurses).
inline constexpr int kMaxSvgDepth = 256;
// The most points one curve is flattened into, whatever its length times the density.
inline constexpr double kMaxSvgCurvePoints = 100000.0;
// The density the Draw editor passes: points per unit of control-polygon length.
inline constexpr double kSvgEditorDensity = 7.5;

// Receives the path events of the SVG walk and collects the points.
class SvgPathCollector {
public:
    explicit SvgPathCollector(double density);

    void moveTo(Tqn::Point2D p);
    void lineTo(Tqn::Point2D p);
    void cubicTo(Tqn::Point2D p1, Tqn::Point2D p2, Tqn::Point2D p3);
    void quadraticTo(Tqn::Point2D p1, Tqn::Point2D p2);
    // An element's transform (a, b, c, d, e, f): (x, y) -> (a x + c y + e, b x + d y + f),
    // applied inside the transformation in force.
    void transformMatrix(const double (&m)[6]);
    void enterElement();
    void exitElement();
    void closeSubpath() { }
    void endShape();

    Tqn::Transformation2D currentTransform() const;
    // The paths, without the empty one started after the last shape.
    std::vector<SvgPath> takePaths();

private:
    // How many curve points a control polygon of that length gives; 0 for a length or
    // density that is not a finite positive number.
    size_t curvePoints(double length) const;
    void add(Tqn::Point2D p);
    void appendTransformed(Tqn::Point2D q);

    double m_density;
    std::deque<Tqn::Transformation2D> m_transforms;
    // The transform stack's size when each open element was entered.
    std::vector<size_t> m_entered;
    Tqn::Point2D m_current;
    std::vector<SvgPath> m_paths;
};

// The outlines of the file; empty when nothing usable was found (no "svg" element at the
// top, malformed XML or attribute values, nesting deeper than kMaxSvgDepth, no shapes).
std::vector<SvgPath> loadSvgPaths(QByteArray bytes, double density);

} // namespace DrawingModule
