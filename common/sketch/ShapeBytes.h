#pragma once
// Shapes stored as bytes in library tables (cutout outlines, profile cross-sections): the
// XML of a curve or contour list in the archived form of base/XmlArchive.h.
//
// Curves: root "curves" with "size" and one "elem" chain per contour (geometry only).
// Contours: root "contours" with "size" and one "elem" contour each (SketchXml.h), then
// the "displayInfo" and "profiles" tables the contours refer to, inside the same root.
//
// Readers answer false for bytes that cannot be unpacked or parsed and never throw; empty
// bytes are an empty list.

#include <vector>

#include <QtCore/QByteArray>

#include "sketch/forward.h"

namespace Tqn {

QByteArray writeCurves(const Sketch& sketch);
bool readCurves(const QByteArray& bytes, std::vector<CompositeCurve2D>& curves);

QByteArray writeContours(const std::vector<SketchContour>& contours);
bool readContours(const QByteArray& bytes, std::vector<SketchContour>& contours);

} // namespace Tqn
