#pragma once
// The list forms that the sketch and survey documents reuse: curve chains, lists of 3D
// points, lists of doubles and single unsigned values. The chain's curve elements are
// those of GeometryXml.h; there is one chain form in the code.

#include <cstdint>
#include <vector>

#include "sketch/GeometryXml.h"

namespace Tqn {

// "size" and one "Line2D"/"Arc2D" per curve with its end station as "par".
void xmlWriteCompositeCurve(XmlDocument& doc, XmlNode* node, const CompositeCurve2D& chain);
// With the "minVersion" check of the element.
CompositeCurve2D xmlReadCompositeCurve(const XmlNode* node);

void xmlWritePoint3DList(XmlDocument& doc, XmlNode* node, const std::vector<Point3D>& points);
void xmlReadPoint3DList(const XmlNode* node, std::vector<Point3D>& points);
void xmlWriteDoubleList(XmlDocument& doc, XmlNode* node, const std::vector<double>& values);
void xmlReadDoubleList(const XmlNode* node, std::vector<double>& values);
// The node's text as an unsigned value, low 32 bits kept.
uint32_t xmlReadUInt32(const XmlNode* node);

} // namespace Tqn
