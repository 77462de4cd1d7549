#pragma once

// The working list of the door processing: one ordered list of 2D points in
// the door plane (a contour, or the hinge or lock marks), with every operation
// the processing runs on it: loading from and storing into a measurement, the
// corner reconstruction and checks, boxes and heights, transforms, the
// rectangle tolerance, offsets, reveals and the panel and leaf cuts.
//
// A contour runs clockwise with y up: up the left side, across the top, down
// the right side, back along the bottom; after the corner reconstruction
// point 0 is the lower-left corner. An operation that fails writes its reason
// into the message text and answers false. The processor hands one text of
// its own to all its lists, so the last failure of any list is its message.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <QtCore/QString>

#include "base/geometry/Geometry.h"

namespace TqnSD {

class MsrLayer;
class MsrPen;
class MsrPointList;
class MsrPoly;

class PointList {
public:
    // Corner indices of a contour after the prologue (the lower-left is 0).
    struct Corners {
        int32_t ul = -1;
        int32_t ur = -1;
        int32_t lr = -1;
    };

    // The four corners of a contour listed clockwise from its bottom-left point.
    struct Rectangle {
        Ulv::Vec2 bottomLeft;
        Ulv::Vec2 topLeft;
        Ulv::Vec2 topRight;
        Ulv::Vec2 bottomRight;
    };

    // A list with a message text of its own.
    PointList() = default;
    // A list that writes its failures into the owner's text (not owned; it
    // must outlive the list and every copy of it).
    explicit PointList(QString* sharedMessage)
        : m_shared(sharedMessage)
    {
    }
    // The vertices of a measured contour (z dropped).
    explicit PointList(const std::vector<Ulv::Vec3>& points);
    PointList(std::vector<Ulv::Vec2> points, QString* sharedMessage)
        : m_points(std::move(points))
        , m_shared(sharedMessage)
    {
    }

    std::vector<Ulv::Vec2>& points() { return m_points; }
    const std::vector<Ulv::Vec2>& points() const { return m_points; }
    int32_t count() const { return static_cast<int32_t>(m_points.size()); }
    bool isEmpty() const { return m_points.empty(); }
    void clear() { m_points.clear(); }
    void append(const Ulv::Vec2& p) { m_points.push_back(p); }

    const QString& message() const { return m_shared != nullptr ? *m_shared : m_own; }
    const QString& errorText() const { return message(); }
    void setMessage(const QString& text) { (m_shared != nullptr ? *m_shared : m_own) = text; }

    // IndexOutOfBoundsException "PointList::operator[]" outside the list.
    Ulv::Vec2& operator[](int32_t index);
    const Ulv::Vec2& operator[](int32_t index) const;

    // The other's points, and its message copied into this list's text.
    void assign(const PointList& other);
    // Clears, then appends every computed point of the list mapped by t into
    // the door plane (the translation for positions only; z dropped).
    void setPoints(const MsrPointList& measured, const Ulv::Trf3& t);
    // Clears, then appends the first point of every object of the layer that
    // holds one, mapped as setPoints does.
    void setFirstPoints(const MsrLayer& layer, const Ulv::Trf3& t);
    // The poly's contour becomes the closed polygon through the points (none
    // for fewer than two points).
    void storeContour(MsrPoly& poly) const;
    // Every point becomes a zero-length contour of object i of the layer; the
    // objects missing are added with the model's current pen, which is
    // returned. NullPointerException "PointList::storePoints" for a layer
    // outside a measurement.
    const MsrPen* storePoints(MsrLayer& layer) const;
    void reverse();
    // Exchanges the points; the message texts stay.
    void swap(PointList& other) { m_points.swap(other.m_points); }
    // The first count/2 points to first, the rest to second.
    void splitHalves(PointList& first, PointList& second) const;

    // The canonical diagonal corner search around the mean of the points:
    // upper false the lower-left (left) and upper-right (right) corner, true
    // the upper-left and lower-right. Indexes -1 when no point lies on a
    // side; false when a side's best point lies in the wrong quarter.
    bool findDiagonalCorners(bool upper, int32_t& left, int32_t& right) const;
    // The corner prologue of the contour operations.
    bool cornerPrologue(Corners& corners);
    // The prologue and the four corner points.
    std::optional<Rectangle> checkRectangle();

    // Eight candidate indices, two per box corner (see the source), or none.
    std::vector<int32_t> cornerCandidates() const;
    // Replaces the two points that straddle each corner of a cut-corner
    // outline by their intersection.
    bool findCorners();
    bool checkPointOrder();
    // Invalid (all 0) for an empty list.
    void boundingBox(Ulv::Rect_Ax& box) const;
    Ulv::Rect_Ax boundingBox() const
    {
        Ulv::Rect_Ax box;
        boundingBox(box);
        return box;
    }
    bool innerRect(Ulv::Rect_Ax& box);
    // 0 when the prologue fails.
    double heightAt(double x);
    bool uprightTransform(Ulv::Trf3& t);
    // Maps every point (z 0): positions take the translation and the
    // transform's flag, directions are only rotated.
    void transform(const Ulv::Trf3& t);

    // y of the lower-left, upper-left, upper-right and lower-right corners.
    bool cornerHeights(std::array<double, 4>& heights);
    // The bottom edge raised to its highest point.
    bool levelBottom();
    // Moves every mark of the list within distance of this contour's left
    // (right) edge onto it; index: the 0-based position of the first mark
    // farther away, -1 when the contour itself failed.
    bool snapToLeftEdge(PointList& marks, double distance, int32_t& index);
    bool snapToRightEdge(PointList& marks, double distance, int32_t& index);

    // ---- rectangle tolerance, offsets, reveals, cuts and splits

    // Negative a, b or c turns the check off. IndexOutOfBoundsException
    // "checkRectTolerance - could not find split[ top]" when a split point
    // lies off its segment.
    bool checkRectTolerance(double a, double b, double c, double s);
    bool offsetOutward(double distance);
    bool applyReveals(double left, double top, double right, double floor);
    bool cutAtHeight(
        int32_t start, int32_t& ul, int32_t& ur, int32_t& lr, double y, int32_t& leftCrossing, int32_t& rightCrossing);
    bool splitPanel(double height, double offset, double topReveal, double floorAllowance, PointList& panel);
    bool splitDoubleDoor(double x, PointList& left, PointList& right);
    // Moves point onto the run of sides first .. end when its foot lies on one
    // of them and it is within |tolerance|; true also when no foot lies on it.
    bool snapToEdge(int32_t first, int32_t end, Ulv::Vec2& point, double tolerance) const;

private:
    bool snapMarks(PointList& marks, bool leftEdge, double distance, int32_t& index);
    void fail(const char* text);

    std::vector<Ulv::Vec2> m_points;
    QString* m_shared = nullptr;
    QString m_own;
};

} // namespace TqnSD
