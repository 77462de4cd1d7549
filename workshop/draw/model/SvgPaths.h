#pragma once
// The outlines of an SVG file as plain polylines: every shape becomes one SvgPath (a list
// of subpaths, each a list of points; a closed one ends on its first point again), curves
// replaced by points along them, element transforms applied, the y axis turned upwards. Only what the file itself holds
// is read: no referenced element ("use") and nothing outside the file.

#include <QtCore/QByteArray>

#include <cstddef>
#include <deque>
#include <string>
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
// The most points one file gives (512 MiB of them): a file of many long curves is refused
// before it exhausts memory.
inline constexpr size_t kMaxSvgPoints = size_t { 1 } << 25;
// The density the Draw editor passes: points per unit of control-polygon length.
inline constexpr double kSvgEditorDensity = 7.5;

// Why a file gave no outlines.
enum class SvgLoadError {
    None,
    // No top-level element named exactly "svg".
    NoSvgElement,
    // Element nesting deeper than kMaxSvgDepth.
    TooDeep,
    // The XML does not parse.
    MalformedXml,
    // An attribute value the SVG library refuses (a bad transform, a negative radius, ...).
    InvalidValue,
    // A coordinate, radius or transform that is not a finite number, or that becomes one.
    NonFiniteNumber,
    // More than kMaxSvgPoints points.
    TooManyPoints,
    // The "svg" element holds no shapes.
    NoShapes,
};

struct SvgLoadResult {
    std::vector<SvgPath> paths;
    SvgLoadError error = SvgLoadError::None;
    // What was found and where (a byte offset, a shape's number); empty without an error.
    std::string message;
};

// Thrown by the collector; the loader turns it into its result.
struct SvgCollectError {
    SvgLoadError error;
    std::string message;
};

// Receives the path events of the SVG walk and collects the points. A shape's points are
// gathered in one flat buffer and each subpath is copied out once, at its exact size, when
// the shape ends. A non-finite point or more than the most points (kMaxSvgPoints unless
// given) throw SvgCollectError.
class SvgPathCollector {
public:
    explicit SvgPathCollector(double density, size_t maxPoints = kMaxSvgPoints);

    void moveTo(Tqn::Point2D p);
    void lineTo(Tqn::Point2D p);
    void cubicTo(Tqn::Point2D p1, Tqn::Point2D p2, Tqn::Point2D p3);
    void quadraticTo(Tqn::Point2D p1, Tqn::Point2D p2);
    // An element's transform (a, b, c, d, e, f): (x, y) -> (a x + c y + e, b x + d y + f),
    // applied inside the transformation in force.
    void transformMatrix(const double (&m)[6]);
    void enterElement();
    void exitElement();
    // Repeats the subpath's first point unless it already ends there, so a closed subpath
    // comes out closed (first point == last point); as the standard has it, the current
    // point returns to the subpath's start, and a segment that follows without a move
    // starts a new subpath there.
    void closeSubpath();
    void endShape();

    Tqn::Transformation2D currentTransform() const;
    // The shapes that have ended, each as one path (a shape left open is dropped).
    std::vector<SvgPath> takePaths();
    // How many points were collected so far.
    size_t pointCount() const { return m_total; }
    // How many shapes have ended.
    size_t shapeCount() const { return m_paths.size(); }

private:
    // How many curve points a control polygon of that length gives; 0 for a length or
    // density that is not a finite positive number.
    size_t curvePoints(double length) const;
    // Room for n more points, refused beyond the most points.
    void reserve(size_t n);
    void append(Tqn::Point2D q);
    Tqn::Point2D transformed(Tqn::Point2D p) const;
    // After a close, a segment without a move first starts a subpath at the closed one's start.
    void reopen();
    void flushShape();

    double m_density;
    size_t m_maxPoints;
    std::deque<Tqn::Transformation2D> m_transforms;
    // The transform stack's size when each open element was entered.
    std::vector<size_t> m_entered;
    // The transformation in force, kept beside the stack so points do not look it up.
    Tqn::Transformation2D m_transform;
    Tqn::Point2D m_current;
    bool m_closed = false;
    // The open shape: its points (y turned) and where each of its subpaths starts.
    std::vector<Tqn::Point2D> m_shapePoints;
    std::vector<size_t> m_subpathStarts;
    size_t m_total = 0;
    std::vector<SvgPath> m_paths;
};

// The outlines of the file, or why there are none.
[[nodiscard]] SvgLoadResult readSvgPaths(QByteArray bytes, double density);
// The outlines of the file; empty when nothing usable was found (see SvgLoadError).
std::vector<SvgPath> loadSvgPaths(QByteArray bytes, double density);

} // namespace DrawingModule
