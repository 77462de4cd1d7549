#pragma once
// Snapping of the Draw tools: dragged geometry locks onto the x or y of the drawing's points
// (dashed blue guides show which point), or onto the grid, and turned lines lock onto the
// directions of existing lines (chevrons mark the lines that became parallel).
//
// Reference points are kept in two lists sorted by x and by y, so that a snap query is a
// binary search plus a short walk, never a scan of every point: drags run these inside every
// mouse move over drawings of many thousand points.

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "sketch/Point.h"
#include "sketch/Transformation.h"
#include "sketch/VariantCurve2D.h"

class QPainter;

namespace DrawingModule {

// Two points closer than this (squared) are one reference point.
inline constexpr double kGuidePointToleranceSquared = 1e-6;
// Coordinates within this belong to one guide line.
inline constexpr double kGuideCoordinateTolerance = 0.001;

struct GuideSegment {
    // 1: the vertical line x = coordinate; 0: the horizontal line y = coordinate.
    int32_t orientation = 0;
    double coordinate = 0.0;
    double from = 0.0;
    double to = 0.0;
};

inline constexpr int32_t kHorizontalGuide = 0;
inline constexpr int32_t kVerticalGuide = 1;

// Inserts the point into the list sorted by the primary coordinate (x when byX), unless a
// stored point lies within the point tolerance; whether it was inserted.
bool insertSortedPoint(std::vector<Tqn::Point2D>& list, Tqn::Point2D point, bool byX);
// The stored point whose primary coordinate is nearest the query's within the tolerance (a
// group within 0.001 gives the point nearest in the other coordinate), or none.
std::optional<Tqn::Point2D> snapToSortedPoints(
    const std::vector<Tqn::Point2D>& list, Tqn::Point2D query, double tolerance, bool byX);

class GuideLines {
public:
    double gridSize = 0.0;

    // Registers a reference point (both lists; a repeated point is skipped).
    void addPoint(Tqn::Point2D p);
    // Many points at once, in sorted order, so that each lands at the end of the lists.
    void addPoints(std::vector<Tqn::Point2D> points);
    // Every vertex of the chain: the start of the first curve and the end of every curve.
    void addChainVertices(const std::vector<Tqn::VariantCurve2D>& curves);
    const std::vector<Tqn::Point2D>& byX() const { return m_byX; }
    const std::vector<Tqn::Point2D>& byY() const { return m_byY; }
    void clearPoints();

    // The grid line (always, while a grid is set) or the reference point whose x lies nearest
    // to p.x within the tolerance (plus 0.001).
    std::optional<Tqn::Point2D> snapX(Tqn::Point2D p, double tolerance) const;
    std::optional<Tqn::Point2D> snapY(Tqn::Point2D p, double tolerance) const;
    // The nearest reference point within the tolerance on both axes; none while a grid is set.
    std::optional<Tqn::Point2D> nearestPoint(Tqn::Point2D p, double tolerance) const;

    // Guides shown: per line only the shortest (the nearest reference point) stay.
    void addGuide(int32_t orientation, double coordinate, double from, double to);
    // A vertical guide when p and q share x, else a horizontal one when they share y.
    void addGuideBetween(Tqn::Point2D p, Tqn::Point2D q);
    void clearGuides(int32_t orientation);
    void clearGuides() { m_guides.clear(); }
    const std::vector<GuideSegment>& guides() const { return m_guides; }
    std::vector<GuideSegment>& mutableGuides() { return m_guides; }

    // Blue dashed guides under the world-to-widget transformation; nothing while a grid is set.
    void paint(QPainter& painter, const Tqn::Transformation2D& transformation) const;

private:
    std::vector<Tqn::Point2D> m_byX;
    std::vector<Tqn::Point2D> m_byY;
    std::vector<GuideSegment> m_guides;
};

// The direction angle of a segment in [-pi/2, pi/2]: atan(dy/dx), pi/2 when dx is about 0.
double directionAngle(Tqn::Point2D start, Tqn::Point2D end);

// Segments filed by direction angle; directions differing by a half turn are one.
class DirectionSet {
public:
    using Segment = std::pair<Tqn::Point2D, Tqn::Point2D>;

    explicit DirectionSet(double tolerance)
        : m_tolerance(tolerance)
    {
    }

    double tolerance() const { return m_tolerance; }
    void add(const Segment& segment);
    void add(double angle, const Segment& segment) { m_entries.emplace(angle, segment); }
    // The stored angle nearest to a (the first also counts a half turn up, the last a half
    // turn down) when within the tolerance of a or of a half turn away.
    std::optional<double> nearest(double a, double tolerance) const;
    // Copies the other set's entries within this set's tolerance of a (or of a +- pi).
    void copyNear(const DirectionSet& other, double a);
    bool holds(double angle, double tolerance) const;
    void clear() { m_entries.clear(); }
    bool empty() const { return m_entries.empty(); }
    size_t size() const { return m_entries.size(); }
    const std::multimap<double, Segment>& entries() const { return m_entries; }

    // The marker count of every entry in angle order: its group's number (groups are runs
    // within twice the tolerance, numbered from 1; the last group counts as the first when
    // it is parallel to it across the wrap).
    std::vector<int32_t> markerCounts() const;
    // Chevrons at each segment's midpoint, as many as its group's number.
    void paintParallelMarkers(QPainter& painter, const Tqn::Transformation2D& transformation) const;

private:
    double m_tolerance;
    std::multimap<double, Segment> m_entries;
};

// Keeps the nearest of several snap candidates and the guides of those that tie with it.
class DistanceSnap {
public:
    DistanceSnap(GuideLines& guides, double tolerance)
        : m_guides(guides)
        , m_best(tolerance)
    {
    }
    // a: the dragged point, b: its snapped candidate, p: the reference point of the guide.
    bool offer(Tqn::Point2D a, Tqn::Point2D b, Tqn::Point2D p);
    double best() const { return m_best; }

private:
    GuideLines& m_guides;
    double m_best;
};

// The correction of a translation step that puts the nearest moved vertex on a guide.
class TranslationSnap {
public:
    TranslationSnap(GuideLines& guides, Tqn::Point2D step, double limit)
        : m_guides(guides)
        , m_step(step)
        , m_bestX(limit)
        , m_bestY(limit)
        , m_limit(limit)
    {
    }
    void offer(Tqn::Point2D vertex);
    // Offers every vertex of two lists sorted by x and by y, each moved by the offset: a merge
    // walk against the reference lists that offers only the vertices with a reference within
    // reach, with the result of offering every vertex one by one.
    void offerSorted(const std::vector<Tqn::Point2D>& byX, const std::vector<Tqn::Point2D>& byY, Tqn::Point2D offset);
    double bestX() const { return m_bestX; }
    double bestY() const { return m_bestY; }
    bool snappedX() const { return !Tqn::exactlyEqual(m_bestX, m_limit); }
    bool snappedY() const { return !Tqn::exactlyEqual(m_bestY, m_limit); }

private:
    void offerAxis(Tqn::Point2D vertex, bool x, std::optional<Tqn::Point2D> found);

    GuideLines& m_guides;
    Tqn::Point2D m_step;
    double m_bestX;
    double m_bestY;
    double m_limit;
};

// The rotation correction that makes the nearest turned line parallel to a reference line
// (or, in 45-degree mode, to a multiple of 45 degrees).
class AngleSnap {
public:
    using Rotation = std::function<Tqn::Transformation2D(double angle)>;

    AngleSnap(
        const DirectionSet* references, DirectionSet* collected, Rotation rotation, double baseAngle, double tolerance)
        : m_references(references)
        , m_collected(collected)
        , m_rotation(std::move(rotation))
        , m_base(baseAngle)
        , m_best(tolerance)
        , m_tolerance(tolerance)
    {
    }
    void setFortyFiveDegreeMode(bool on) { m_fortyFive = on; }
    void offer(Tqn::Point2D start, Tqn::Point2D end);
    double best() const { return m_best; }
    bool snapped() const { return std::abs(m_best) < m_tolerance; }

private:
    const DirectionSet* m_references;
    DirectionSet* m_collected;
    Rotation m_rotation;
    bool m_fortyFive = false;
    double m_base;
    double m_best;
    double m_tolerance;
};

// Snaps a length along an element so that its point lies on a guide through a reference
// point; found is set and length changed when a guide is nearer than best.
void snapLengthOnElement(GuideLines& guides, double tolerance, const Tqn::VariantCurve2D& element, double& length,
    double& best, bool& found);
// The crossing of the element with the infinite line p0-p1 nearest to the reference point,
// as a length along the element clamped to it; none without a crossing.
std::optional<double> nearestIntersectionLength(
    const Tqn::VariantCurve2D& element, Tqn::Point2D reference, Tqn::Point2D p0, Tqn::Point2D p1);

} // namespace DrawingModule
