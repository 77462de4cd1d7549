#pragma once
// The XML form of a sketch and of its parts.
//
// Display records and edge profiles are shared by many curves, so a document holds each
// of them once, in two document-wide tables ("displayInfo" and "profiles"), and contours
// refer to them by index. A writer collects the tables while it writes the contours and
// appends them afterwards; a reader reads "profiles" first, then "displayInfo", then the
// contours that refer to them.
//
// Sketch element (xmlWriteSketch), children in this order:
//   "contours"  list ("size", one "elem" per contour, "minVersion" 2, "version" 3)
//   "cutouts"   list; each "elem" holds "info" (the cutout's library record: "libraryId",
//               "itemId", "name", "properties"), "transformation" (m00 .. m12) and
//               "contours" (a contour list as above)
//   "features"  list; each "elem" has the attribute "type" ("Text", "Dimension",
//               "Angle", "Radius", "ArcLength"; angles and radii also "version" "2")
//   "drawings"  list; each "elem" a list of points ("size", "elem" with "x", "y")
//   "material"  only when the sketch has one: the library record and "imageId"
// A sketch stored on its own (xmlWriteSketchWithPools) is the child "sketch" followed by
// the children "displayInfo" and "profiles" of the same element.
//
// Readers throw Tqn::XmlReadError naming the path of the node that broke; counts read from
// the file never reserve more than the element's children.

#include <memory>
#include <vector>

#include "base/xml/XmlHelpers.h"
#include "sketch/Sketch.h"

namespace Tqn {

// The two document-wide tables. Writing: both start empty and collect every distinct
// record (by identity, not content). Reading: the tables read from the document.
struct SketchXmlPools {
    std::vector<SketchContour::DisplayInfoPtr> displayInfos;
    std::vector<ProfilePtr> profiles;
};

// Index of a pointer in a writer's table: -1 for null, the position of the same pointer
// when present, else the pointer is appended and its new position returned.
template <class Ptr> int64_t tableIndex(std::vector<Ptr>& table, const Ptr& ptr)
{
    if (!ptr)
        return -1;
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i] == ptr)
            return static_cast<int64_t>(i);
    }
    table.push_back(ptr);
    return static_cast<int64_t>(table.size() - 1);
}

// The table entry at an index read from a document; null for any index outside it.
template <class Ptr> Ptr tableEntry(const std::vector<Ptr>& table, int64_t index)
{
    if (index < 0 || static_cast<uint64_t>(index) >= table.size())
        return nullptr;
    return table[static_cast<size_t>(index)];
}

// "color", "lineWidth", "dashPattern", "profileIndex".
void xmlWriteDisplayInfo(
    XmlDocument& doc, XmlNode* node, const SketchContour::DisplayInfo& info, std::vector<ProfilePtr>& profiles);
void xmlReadDisplayInfo(const XmlNode* node, SketchContour::DisplayInfo& info, const std::vector<ProfilePtr>& profiles);

// "name", "curve", "displayInfoIndex" (one index per curve into the display table).
void xmlWriteSketchContour(XmlDocument& doc, XmlNode* node, const SketchContour& contour,
    std::vector<SketchContour::DisplayInfoPtr>& displayInfos);
// Either the current body or the version 1 body ("lineWidth", "elements") by the element's
// "version".
void xmlReadSketchContour(const XmlNode* node, SketchContour& contour,
    const std::vector<SketchContour::DisplayInfoPtr>& displayInfos, const std::vector<ProfilePtr>& profiles);

// A contour list ("size", "elem" per contour with "minVersion" 2 and "version" 3).
void xmlWriteContourList(
    XmlDocument& doc, XmlNode* node, const std::vector<SketchContour>& contours, SketchXmlPools& pools);
void xmlWriteContourList(
    XmlDocument& doc, XmlNode* node, const std::vector<SketchContourPtr>& contours, SketchXmlPools& pools);
// Refuses an "elem" whose "minVersion" is 4 or more.
std::vector<SketchContour> xmlReadContourList(const XmlNode* node, const SketchXmlPools& pools);

// The sketch's own children (see above); the pools collect the records it refers to.
void xmlWriteSketch(XmlDocument& doc, XmlNode* node, const Sketch& sketch, SketchXmlPools& pools);
Sketch xmlReadSketch(const XmlNode* node, const SketchXmlPools& pools);

// Appends "displayInfo" and then "profiles" to the node. The display records are written
// first because they may still enter profiles into the profile table.
void writeDisplayInfoAndProfiles(SketchXmlPools& pools, XmlDocument& doc, XmlNode* node);
// Reads the required "profiles" and then the optional "displayInfo" children of the node.
SketchXmlPools readDisplayProfiles(const XmlNode* node);

// The sketch as the child "sketch", followed by the tables it refers to.
void xmlWriteSketchWithPools(XmlDocument& doc, XmlNode* node, const Sketch& sketch);
Sketch xmlReadSketchWithPools(const XmlNode* node);

} // namespace Tqn
