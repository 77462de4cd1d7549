#pragma once
// The record of one slab of stone, shared by the nesting document, the slab folder and the
// slab creator: its identity, fields, outline, working area, defects, reference points and
// where its picture lies, with the XML form they all store and the texts of its property
// names and status words. Coordinates are slab coordinates in millimetres.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QtCore/QString>
#include <QtGui/QImage>
#include <QtGui/QPainterPath>
#include <QtGui/QTransform>

#include "base/Result.h"
#include "base/xml/XmlHelpers.h"
#include "sketch/CompositeCurve2D.h"
#include "sketch/LibraryItemId.h"
#include "sketch/Property.h"
#include "workshop/nesting/model/forward.h"

namespace Tqn {

// An outline of a slab: the chain, and its painter path and box made from it.
class SlabContour {
public:
    SlabContour() = default;
    explicit SlabContour(CompositeCurve2D curve);

    const CompositeCurve2D& curve() const { return m_curve; }
    const QPainterPath& path() const { return m_path; }
    const BoundingBox2D& boundingBox() const { return m_box; }
    bool isEmpty() const { return m_curve.isEmpty(); }

    // Mirrored in x (x' = -x).
    SlabContour mirrored() const;

private:
    CompositeCurve2D m_curve;
    QPainterPath m_path;
    BoundingBox2D m_box;
};

// Where the slab's picture lies: the region it covers, the picture (never stored in XML),
// the map from picture to slab coordinates and whether it repeats as a pattern.
struct PatternContour {
    SlabContour contour;
    std::shared_ptr<const QImage> picture;
    QTransform transformation;
    bool isRepeating = false;

    PatternContour() = default;
    PatternContour(SlabContour region, std::shared_ptr<const QImage> image, QTransform t, bool repeating)
        : contour(std::move(region))
        , picture(std::move(image))
        , transformation(t)
        , isRepeating(repeating)
    {
    }
};

// Pieces of one slab entry in each state.
struct SlabStatus {
    int32_t available = 0;
    int32_t reserved = 0;
    int32_t sold = 0;

    bool operator==(const SlabStatus& other) const = default;
};

// Property ids of the standard slab fields; other ids are the user's own fields.
namespace SlabField {
inline constexpr int32_t kName = 1;
inline constexpr int32_t kDate = 2;
inline constexpr int32_t kLength = 3;
inline constexpr int32_t kWidth = 4;
inline constexpr int32_t kArea = 5;
inline constexpr int32_t kMaterial = 6;
inline constexpr int32_t kThickness = 7;
inline constexpr int32_t kSlabPrice = 8;
inline constexpr int32_t kAreaPrice = 9;
inline constexpr int32_t kStatus = 10;
} // namespace SlabField

struct Slab {
    LibraryId id;
    std::string name;
    std::vector<Property> properties;
    LibraryId materialId;
    SlabContour contour;
    std::vector<SlabContour> defects;
    PatternContour image;
    std::vector<Point2D> referencePoints;
    SlabContour workingArea;

    // Sets the working area and the Length, Width and Area properties that are present
    // (width and height of its box, area of its chain); missing ones are not added.
    void setWorkingArea(SlabContour area);
    // Mirrored in x: the same identity, name and properties, every outline mirrored, the
    // same picture with its map followed by a scale of (-1, 1), and no reference points.
    Slab mirrored() const;
};

using SlabPtr = std::shared_ptr<const Slab>;

// The version the slab element carries where it is stored (minVersion and version).
inline constexpr int32_t kSlabVersion = 2;

// The slab's children (id, materialId, name, properties, contour, workingArea, defects,
// referencePoints, image); the caller adds the element and its version attributes.
void writeSlab(XmlDocument& doc, XmlNode* node, const Slab& slab);
// Reads a slab of any version into slab (which may be left partly filled when it throws
// XmlReadError); the picture comes from the provider, which may be empty.
void readSlab(const XmlNode* node, Slab& slab, const SlabImageProvider& images);
// The same as a result: the slab, or a failure naming the node that broke.
Result<Slab> readSlabElement(const XmlNode* node, const SlabImageProvider& images);

// A slab contour as its child "curve" (the chain form); reading rebuilds path and box.
void writePatternCurve(XmlDocument& doc, XmlNode* node, const SlabContour& contour);
SlabContour readPatternCurve(const XmlNode* node);
// The picture placement without the picture: attribute version 2, then contour,
// transformation and isRepeating.
void writePatternContour(XmlDocument& doc, XmlNode* node, const PatternContour& pattern);
void readPatternContour(const XmlNode* node, PatternContour& pattern);
// A projective map as the child "array" of nine values m11 m12 m13 m21 m22 m23 dx dy m33.
void writeQTransform(XmlDocument& doc, XmlNode* node, const QTransform& t);
// The child "array": size 9 and exactly nine "elem" children, else XmlReadError.
QTransform readQTransform(const XmlNode* node);
// Children available, reserved and sold.
void writeSlabStatus(XmlDocument& doc, XmlNode* node, const SlabStatus& status);
SlabStatus readSlabStatus(const XmlNode* node);

// The display name of a slab property: the translated standard name for ids 1 to 10, the
// property's own name otherwise.
QString slabPropertyName(int32_t id, const std::string& ownName);
// "Available", "Reserved", "Sold" for 0, 1, 2; empty otherwise.
QString slabStatusText(int32_t index);
// One word for a single piece, else "2 Available, 1 Sold" and the like; empty for none.
QString formatSlabStatusSummary(const SlabStatus& status);

} // namespace Tqn
