#pragma once
// Shapes stored as bytes in library tables (cutout outlines, profile cross-sections): the
// XML of a curve or contour list in the archived form of base/XmlArchive.h.
//
// Curves: root "curves" with "size" and one "elem" chain per contour (geometry only).
// Contours: root "contours" with "size" and one "elem" contour each (SketchXml.h), then
// the "displayInfo" and "profiles" tables the contours refer to, inside the same root.
//
// Readers never throw: bytes that cannot be unpacked, parsed or read give the failure's text
// (tryRead...) or false (read...); empty bytes are an empty list.

#include <string>
#include <vector>

#include <QtCore/QByteArray>

#include "sketch/forward.h"

namespace Tqn {

// The outcome of reading shape bytes: on failure, the text of the archive or of the XML
// reader, which names what was found and where. The list is left empty then.
struct ShapeReadResult {
    bool ok = false;
    std::string error;
};

QByteArray writeCurves(const Sketch& sketch);
[[nodiscard]] ShapeReadResult tryReadCurves(const QByteArray& bytes, std::vector<CompositeCurve2D>& curves);
// tryReadCurves for callers that show no reason.
bool readCurves(const QByteArray& bytes, std::vector<CompositeCurve2D>& curves);

QByteArray writeContours(const std::vector<SketchContour>& contours);
[[nodiscard]] ShapeReadResult tryReadContours(const QByteArray& bytes, std::vector<SketchContour>& contours);
// tryReadContours for callers that show no reason.
bool readContours(const QByteArray& bytes, std::vector<SketchContour>& contours);

} // namespace Tqn
