#pragma once

// What the measurement's dimensions share, computed afresh for every view
// scale: the process-wide dimension style, value texts in the stroke font,
// arrowheads, readable text directions, and the layouts of radius, linear and
// angle dimensions in plane coordinates together with their hit test, extent
// and drawing through a painter. Style sizes are view units; dividing them by
// the scale (view units per millimetre) gives model units.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/geometry/Geometry.h"

namespace Ulv {
class Contour;
}

namespace TqnSD {

struct DimStyle {
    int16_t precision = 1; // decimals (at most 18); negative: sixteenths with an inch mark
    uint32_t colour = 0xFF0000;
    float gap = 8.0f;
    float extend = 6.0f;
    float stagger = 20.0f;
    float arrowWidth = 7.0f;
    float arrowLength = 14.0f;
    float textSize = 8.0f;
    float textGap = 3.0f;
    float textSpacing = 1.3f;
    int32_t textPos = 1; // 0 below, 1 centred on, 2 above the dimension line

    // The style every dimension uses. Code that changes it for one drawing
    // restores it afterwards (DimStyleOverride).
    static DimStyle& current();
};

// Replaces the current style for its lifetime.
class DimStyleOverride {
public:
    explicit DimStyleOverride(const DimStyle& style)
        : m_saved(DimStyle::current())
    {
        DimStyle::current() = style;
    }
    ~DimStyleOverride() { DimStyle::current() = m_saved; }
    DimStyleOverride(const DimStyleOverride&) = delete;
    DimStyleOverride& operator=(const DimStyleOverride&) = delete;

private:
    DimStyle m_saved;
};

// Through which dimensions draw, in view coordinates.
class MsrDimPainter {
public:
    virtual ~MsrDimPainter() = default;
    virtual void drawLine(const Ulv::Vec3& from, const Ulv::Vec3& to) = 0;
    virtual void fillTriangle(const Ulv::Vec3& a, const Ulv::Vec3& b, const Ulv::Vec3& c) = 0;
};

// Value text of a length with the style's precision ("12.3", "12 1/2\"").
std::string formatDimValue(double value, int16_t precision);
// Angle text: the degrees with the precision (1 when negative), then "o",
// which the stroke font draws as a raised degree ring.
std::string formatDimAngle(double degrees, int16_t precision);

double dimTextWidth(std::string_view text, double scale);

// Text drawn or tested in the frame at anchor along direction, carried to view
// coordinates by t (view transform composed with the dimension's transform).
void drawDimText(const Ulv::Trf3& t, double scale, const Ulv::Vec2& anchor, const Ulv::Vec2& direction,
    std::string_view text, MsrDimPainter& painter);
// Distance (view units, x and y only) from query to the nearest glyph point;
// nearest is that point in plane coordinates. False for an empty text or a
// scale below 1e-8.
bool dimTextHitTest(const Ulv::Trf3& t, double scale, const Ulv::Vec2& anchor, const Ulv::Vec2& direction,
    std::string_view text, const Ulv::Vec3& query, double& distance, Ulv::Vec2& nearest);

// Distance from p to the segment a-b; parameter 0..1 of the nearest point.
double pointSegmentDistance(const Ulv::Vec2& a, const Ulv::Vec2& b, const Ulv::Vec2& p, double& parameter);

// Keeps texts reading from left to right and vertical texts upwards.
void makeTextReadable(double textWidth, Ulv::Vec2& anchor, Ulv::Vec2& direction);

// Fixed-capacity output of a layout: segment point pairs, arrowhead
// triangles, the text with its anchor and direction, and for angles the arc.
struct DimLayout {
    static constexpr int32_t MaxSegmentPoints = 12;
    static constexpr int32_t MaxArrowPoints = 6;

    std::array<Ulv::Vec2, MaxSegmentPoints> segmentPoints {};
    int32_t segmentPointCount = 0;
    int32_t segmentCapacity = MaxSegmentPoints; // points; more are dropped one by one
    std::array<Ulv::Vec2, MaxArrowPoints> arrowPoints {};
    int32_t arrowPointCount = 0;
    std::string text;
    Ulv::Vec2 anchor;
    Ulv::Vec2 direction { 1.0, 0.0, true };
    bool arrowsInside = false;
    bool hasArc = false;
    Ulv::Vec2 arcCentre;
    Ulv::Vec2 arcStart;
    double sweep = 0.0;

    int32_t segmentCount() const { return segmentPointCount / 2; }
    void addSegment(const Ulv::Vec2& a, const Ulv::Vec2& b);
    // Tip, then the two base corners; the arrow points along direction.
    void addArrowHead(const Ulv::Vec2& tip, const Ulv::Vec2& direction, double scale);
};

struct DimRadiusGeometry {
    Ulv::Vec2 centre;
    Ulv::Vec2 point;
    Ulv::Vec2 textPos;
};
struct DimLinearGeometry {
    Ulv::Vec2 p1;
    Ulv::Vec2 p2;
    Ulv::Vec2 direction;
    Ulv::Vec2 textPos;
};
struct DimAngleGeometry {
    Ulv::Vec2 p1;
    Ulv::Vec2 p1Dir;
    double len1 = 0.0;
    Ulv::Vec2 p2;
    Ulv::Vec2 p2Dir;
    double len2 = 0.0;
    Ulv::Vec2 textPos;
};

double dimRadiusValue(const DimRadiusGeometry& g);
double dimLinearValue(const DimLinearGeometry& g);
DimLayout layoutRadiusDimension(const DimRadiusGeometry& g, double scale);
DimLayout layoutLinearDimension(const DimLinearGeometry& g, double scale);
DimLayout layoutAngleDimension(const DimAngleGeometry& g, double scale);
// The angle in degrees as the layout at scale 1 shows it.
double dimAngleValue(const DimAngleGeometry& g);
// Intersection of the two arm lines.
Ulv::Vec2 dimAngleVertex(const DimAngleGeometry& g);

// The common scheme on a layout carried to view coordinates by t.
bool dimHitTest(const DimLayout& layout, const Ulv::Trf3& t, double scale, const Ulv::Vec3& query, Ulv::Vec2& nearest,
    double& distance);
void dimExtendBox(const DimLayout& layout, const std::optional<Ulv::Rect_Ax>& clip, const Ulv::Trf3& t, double scale,
    Ulv::Rect_Ax& box);
void dimDraw(const DimLayout& layout, const Ulv::Trf3& t, double scale, MsrDimPainter& painter);

// Whether a dimension still fits the contour it references (contour
// coordinates; points coincide within 1e-4).
// A radius point lies on one of the contour's arcs or circles.
bool dimContourHasArcPoint(const Ulv::Contour& contour, const Ulv::Vec2& point);
// A linear point is an element's start or end, or, when accepted, the point
// halfway along an element or an arc's or circle's centre.
bool dimContourHasPoint(const Ulv::Contour& contour, const Ulv::Vec2& point, bool acceptMidAndCentre);
// An angle arm A-B runs along a line element (between its two ends), or
// starts at an end of an arc along the arc's direction of travel there
// (within 0.001 of the tangent's direction).
bool dimContourHasArm(const Ulv::Contour& contour, const Ulv::Vec2& a, const Ulv::Vec2& b);

} // namespace TqnSD
