/*
 * Binds the generic list and curve readers and writers to concrete element types, so that each
 * list form is paired with one element function for writing and one for reading.
 */
#include "sketch/CurveListXml.h"

namespace Tqn {

void xmlWriteCompositeCurve(XmlDocument& doc, XmlNode* node, const CompositeCurve2D& chain)
{
    xmlWriteCurveList(doc, node, chain);
}

CompositeCurve2D xmlReadCompositeCurve(const XmlNode* node)
{
    // The version is checked before any curve is read, so an element that is too new is refused
    // early.
    xmlCheckVersion(node);
    CompositeCurve2D chain;
    xmlReadCurveList(node, chain);
    return chain;
}

void xmlWritePoint3DList(XmlDocument& doc, XmlNode* node, const std::vector<Point3D>& points)
{
    xmlWriteList(doc, node, points, [](XmlDocument& d, XmlNode* n, const Point3D& p) { xmlWritePoint3D(d, n, p); });
}

void xmlReadPoint3DList(const XmlNode* node, std::vector<Point3D>& points)
{
    xmlReadList(node, points, [](const XmlNode* n) { return xmlReadPoint3D(n); });
}

void xmlWriteDoubleList(XmlDocument& doc, XmlNode* node, const std::vector<double>& values)
{
    xmlWriteList(doc, node, values, [](XmlDocument& d, XmlNode* n, double v) { xmlWriteDouble(d, n, v); });
}

void xmlReadDoubleList(const XmlNode* node, std::vector<double>& values)
{
    xmlReadList(node, values, [](const XmlNode* n) { return readXmlDouble(n); });
}

uint32_t xmlReadUInt32(const XmlNode* node)
{
    xmlCheckVersion(node);
    // The mask wraps instead of clamping: 4294967297 becomes 1, with no error for the lost bits.
    return static_cast<uint32_t>(xmlReadUInt64(node) & 0xFFFFFFFFu);
}

} // namespace Tqn
