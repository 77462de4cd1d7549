#pragma once
// A chain of lines and arcs with the running length (station) at the end of each curve.

#include <optional>
#include <span>
#include <vector>

#include "sketch/VariantCurve2D.h"

namespace Tqn {

class CompositeCurve2D {
public:
    CompositeCurve2D() = default;
    static CompositeCurve2D fromCurve(const VariantCurve2D& c);
    static CompositeCurve2D fromCurves(std::span<const VariantCurve2D> curves);
    // A closed or open polyline through the points.
    static CompositeCurve2D polyline(std::span<const Point2D> points, bool close);

    void append(const VariantCurve2D& c);
    void appendChain(const CompositeCurve2D& other);
    // Appends a curve whose end station is already known (a stored chain keeps
    // the stations it was written with, so that a later store writes the same
    // numbers).
    void appendWithStation(const VariantCurve2D& c, double endStation);
    void clear();
    void reserve(size_t n);

    size_t size() const { return m_curves.size(); }
    bool isEmpty() const { return m_curves.empty(); }
    const std::vector<VariantCurve2D>& curves() const { return m_curves; }
    const std::vector<double>& stations() const { return m_stations; }
    double totalLength() const { return m_stations.empty() ? 0.0 : m_stations.back(); }
    // Station at the start of curve i (0 for the first).
    double startStation(size_t i) const { return i == 0 || i > m_stations.size() ? 0.0 : m_stations[i - 1]; }
    operator std::span<const VariantCurve2D>() const { return m_curves; }

    // Vertex i in 0..size(): the start of curve i, or the end of the last curve for size().
    // A stale index throws Ulv::IndexOutOfBoundsException (a std::out_of_range) rather than
    // reading past the list.
    Point2D vertex(size_t i) const;
    const VariantCurve2D& curve(size_t i) const;
    std::optional<Point2D> findVertex(size_t i) const;
    const VariantCurve2D* findCurve(size_t i) const { return i < m_curves.size() ? &m_curves[i] : nullptr; }

    BoundingBox2D boundingBox() const;
    // Enclosed area of a closed chain (0 when a joint is open), never negative.
    double area() const;
    double signedArea() const;
    bool isClosed() const;
    bool isConnected() const;
    bool isClockwise() const;
    CompositeCurve2D transformed(const Transformation2D& t) const;
    CompositeCurve2D reversed() const;
    // The part between two stations, running from the first to the second.
    CompositeCurve2D subChain(double from, double to) const;
    // Station of the nearest point of the chain.
    double stationOf(Point2D p) const;
    // The chain moved sideways by distance (positive: to the left of the direction of
    // travel), corners rounded when introduceArcs is set; an empty chain when the offset
    // fails (see Offset.h).
    CompositeCurve2D offset(double distance, bool introduceArcs) const;

    // Intersections; the first station of every pair lies on this chain (global stations).
    bool intersectLine(const VariantCurve2D& line, StationPairs& out) const;
    bool intersectArc(const VariantCurve2D& arc, StationPairs& out) const;
    bool intersectCurve(const VariantCurve2D& curve, StationPairs& out) const;
    // Pairs grouped by the other chain's curves, within a group by this chain's curves.
    bool intersectChain(const CompositeCurve2D& other, StationPairs& out) const;

    bool isSelfIntersecting() const;
    // Inside by the even-odd rule, or within tolerance of a curve.
    bool contains(Point2D p, double tolerance) const;
    bool containsChain(const CompositeCurve2D& other) const;

private:
    std::vector<VariantCurve2D> m_curves;
    std::vector<double> m_stations;
};

} // namespace Tqn
