#pragma once
// XML forms of the kernel's values: points, boxes, transformations, single curves,
// composite curves and lists of them. Readers throw Tqn::XmlReadError naming the path of
// the element that broke; numbers that are not finite are refused before any geometry.

#include <vector>

#include "base/xml/XmlHelpers.h"
#include "sketch/CompositeCurve2D.h"
#include "sketch/Space3D.h"

namespace Tqn {

void xmlWritePoint2D(XmlDocument& doc, XmlNode* node, const Point2D& p);
Point2D xmlReadPoint2D(const XmlNode* node);
void xmlWritePoint3D(XmlDocument& doc, XmlNode* node, const Point3D& p);
Point3D xmlReadPoint3D(const XmlNode* node);

void xmlWriteBoundingBox2D(XmlDocument& doc, XmlNode* node, const BoundingBox2D& box);
BoundingBox2D xmlReadBoundingBox2D(const XmlNode* node);

void xmlWriteTransform2D(XmlDocument& doc, XmlNode* node, const Transformation2D& t);
Transformation2D xmlReadTransform2D(const XmlNode* node);
void xmlWriteTransform3D(XmlDocument& doc, XmlNode* node, const Transformation3D& t);
Transformation3D xmlReadTransform3D(const XmlNode* node);

// Fill an element with the children of a line ("start", "end") or an arc ("start",
// "center", "angle").
void xmlWriteLine2D(XmlDocument& doc, XmlNode* node, const VariantCurve2D& line);
void xmlWriteArc2D(XmlDocument& doc, XmlNode* node, const VariantCurve2D& arc);
VariantCurve2D xmlReadLine2D(const XmlNode* node);
VariantCurve2D xmlReadArc2D(const XmlNode* node);

// Appends one child "Line2D" or "Arc2D" and returns it.
XmlNode* xmlWriteCurve2D(XmlDocument& doc, XmlNode* node, const VariantCurve2D& curve);
// The first child "Line2D", else the first "Arc2D" (kind 2 when neither).
VariantCurve2D xmlReadCurve2D(const XmlNode* node);

// Attribute "size", then one "Line2D" or "Arc2D" per curve with attribute "par" (its station).
void xmlWriteCurveList(XmlDocument& doc, XmlNode* node, const CompositeCurve2D& chain);
// Reads every curve child; each "par" must be a number, but the stations are recomputed
// from the curves, so that a damaged file cannot break the chain's running lengths.
void xmlReadCurveList(const XmlNode* node, CompositeCurve2D& chain);

void xmlWritePointList(XmlDocument& doc, XmlNode* node, const std::vector<Point2D>& points);
void xmlReadPointList2D(const XmlNode* node, std::vector<Point2D>& points);
// A list of composite curves, one per "elem".
void xmlWriteRecordVector48(XmlDocument& doc, XmlNode* node, const std::vector<CompositeCurve2D>& chains);
void xmlReadElemList5(const XmlNode* node, std::vector<CompositeCurve2D>& chains);

} // namespace Tqn
