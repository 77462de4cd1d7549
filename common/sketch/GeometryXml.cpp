/*
 * Converts points, boxes, transformations and curves to and from XML elements. Writers fill an
 * element that the caller supplies, and larger values nest smaller ones: lists hold chains, chains
 * hold curves, curves hold points, and points end in numbers. The readers of records check the
 * version, look up their children by name in one pass through Fields, and then read them in a
 * fixed order. Broken input ends in an exception.
 */
#include "sketch/GeometryXml.h"

#include <array>
#include <cstring>
#include <string_view>

namespace Tqn {

namespace {

constexpr const char* kCurveAlternatives = "Line2D|Arc2D";

void writeNumber(XmlDocument& doc, XmlNode* parent, const char* name, double value)
{
    xmlWriteDouble(doc, xmlAppendChild(doc, parent, name), value);
}

// The fields of a record, each the first child of its name, found in one pass; they are read
// in the order given, so that the first missing or broken one is the one reported.
template <size_t N> struct Fields {
    // Only the lookup happens here. An absent field is reported when child() asks for it, which
    // keeps the errors in reading order.
    Fields(const XmlNode* parent, const std::array<std::string_view, N>& fieldNames)
        : node(parent)
        , names(fieldNames)
    {
        xmlFindChildren(parent, names.data(), N, found.data());
    }
    const XmlNode* child(size_t i) const { return xmlRequireChild(node, found[i], names[i]); }
    double number(size_t i) const { return readXmlDouble(child(i)); }

    const XmlNode* node;
    // Held by reference, so the array must outlive this object; the callers pass the constants
    // below.
    const std::array<std::string_view, N>& names;
    std::array<const XmlNode*, N> found;
};

constexpr std::array<std::string_view, 2> kPoint2DFields { "x", "y" };
constexpr std::array<std::string_view, 3> kPoint3DFields { "x", "y", "z" };
constexpr std::array<std::string_view, 2> kBoxFields { "min", "max" };
constexpr std::array<std::string_view, 6> kTransform2DFields { "m00", "m01", "m02", "m10", "m11", "m12" };
constexpr std::array<std::string_view, 12> kTransform3DFields { "m00", "m01", "m02", "m03", "m10", "m11", "m12", "m13",
    "m20", "m21", "m22", "m23" };
constexpr std::array<std::string_view, 2> kLineFields { "start", "end" };
constexpr std::array<std::string_view, 3> kArcFields { "start", "center", "angle" };

// Testing the type keeps text and comment nodes from counting as curves.
bool named(const XmlNode* n, std::string_view name)
{
    return n->type() == rapidxml::node_element && xmlHasName(n, name);
}

} // namespace

void xmlWritePoint2D(XmlDocument& doc, XmlNode* node, const Point2D& p)
{
    writeNumber(doc, node, "x", p.x);
    writeNumber(doc, node, "y", p.y);
}

Point2D xmlReadPoint2D(const XmlNode* node)
{
    xmlCheckVersion(node);
    const Fields fields(node, kPoint2DFields);
    const double x = fields.number(0);
    const double y = fields.number(1);
    return { x, y };
}

void xmlWritePoint3D(XmlDocument& doc, XmlNode* node, const Point3D& p)
{
    writeNumber(doc, node, "x", p.x);
    writeNumber(doc, node, "y", p.y);
    writeNumber(doc, node, "z", p.z);
}

Point3D xmlReadPoint3D(const XmlNode* node)
{
    xmlCheckVersion(node);
    const Fields fields(node, kPoint3DFields);
    const double x = fields.number(0);
    const double y = fields.number(1);
    const double z = fields.number(2);
    return { x, y, z };
}

void xmlWriteBoundingBox2D(XmlDocument& doc, XmlNode* node, const BoundingBox2D& box)
{
    xmlWritePoint2D(doc, xmlAppendChild(doc, node, "min"), box.minimum());
    xmlWritePoint2D(doc, xmlAppendChild(doc, node, "max"), box.maximum());
}

BoundingBox2D xmlReadBoundingBox2D(const XmlNode* node)
{
    xmlCheckVersion(node);
    const Fields fields(node, kBoxFields);
    // Each corner is a point element of its own and goes through xmlReadPoint2D, which checks the
    // version there too.
    const Point2D lo = xmlReadPoint2D(fields.child(0));
    const Point2D hi = xmlReadPoint2D(fields.child(1));
    return { lo.x, lo.y, hi.x, hi.y };
}

void xmlWriteTransform2D(XmlDocument& doc, XmlNode* node, const Transformation2D& t)
{
    writeNumber(doc, node, "m00", t.m00);
    writeNumber(doc, node, "m01", t.m01);
    writeNumber(doc, node, "m02", t.m02);
    writeNumber(doc, node, "m10", t.m10);
    writeNumber(doc, node, "m11", t.m11);
    writeNumber(doc, node, "m12", t.m12);
}

Transformation2D xmlReadTransform2D(const XmlNode* node)
{
    xmlCheckVersion(node);
    const Fields fields(node, kTransform2DFields);
    Transformation2D t;
    // The index is the position in kTransform2DFields, so 3 is m10; reordering that list means
    // renumbering these lines.
    t.m00 = fields.number(0);
    t.m01 = fields.number(1);
    t.m02 = fields.number(2);
    t.m10 = fields.number(3);
    t.m11 = fields.number(4);
    t.m12 = fields.number(5);
    return t;
}

void xmlWriteTransform3D(XmlDocument& doc, XmlNode* node, const Transformation3D& t)
{
    // v and names run in parallel: index 4 is m10 in both. The names must also match
    // kTransform3DFields, by which the reader looks them up.
    const double v[12] = { t.m00, t.m01, t.m02, t.m03, t.m10, t.m11, t.m12, t.m13, t.m20, t.m21, t.m22, t.m23 };
    static const char* const names[12]
        = { "m00", "m01", "m02", "m03", "m10", "m11", "m12", "m13", "m20", "m21", "m22", "m23" };
    for (int i = 0; i < 12; ++i)
        writeNumber(doc, node, names[i], v[i]);
}

Transformation3D xmlReadTransform3D(const XmlNode* node)
{
    xmlCheckVersion(node);
    Transformation3D t;
    // Targets in the order of kTransform3DFields, so that number(i) lands in the right member:
    // index 7 is m13 in both.
    double* v[12] = { &t.m00, &t.m01, &t.m02, &t.m03, &t.m10, &t.m11, &t.m12, &t.m13, &t.m20, &t.m21, &t.m22, &t.m23 };
    const Fields fields(node, kTransform3DFields);
    for (size_t i = 0; i < 12; ++i)
        *v[i] = fields.number(i);
    return t;
}

void xmlWriteLine2D(XmlDocument& doc, XmlNode* node, const VariantCurve2D& line)
{
    xmlWritePoint2D(doc, xmlAppendChild(doc, node, "start"), line.start);
    xmlWritePoint2D(doc, xmlAppendChild(doc, node, "end"), line.second);
}

void xmlWriteArc2D(XmlDocument& doc, XmlNode* node, const VariantCurve2D& arc)
{
    xmlWritePoint2D(doc, xmlAppendChild(doc, node, "start"), arc.start);
    xmlWritePoint2D(doc, xmlAppendChild(doc, node, "center"), arc.second);
    // The signed sweep in radians, negative for clockwise. No radius is written, as start and
    // center give it: start (10, 0), center (0, 0) and angle 1.5708 make a quarter turn of radius
    // 10 up to (0, 10).
    writeNumber(doc, node, "angle", arc.sweep);
}

VariantCurve2D xmlReadLine2D(const XmlNode* node)
{
    xmlCheckVersion(node);
    const Fields fields(node, kLineFields);
    const Point2D s = xmlReadPoint2D(fields.child(0));
    const Point2D e = xmlReadPoint2D(fields.child(1));
    return VariantCurve2D::line(s, e);
}

VariantCurve2D xmlReadArc2D(const XmlNode* node)
{
    xmlCheckVersion(node);
    const Fields fields(node, kArcFields);
    const Point2D s = xmlReadPoint2D(fields.child(0));
    const Point2D c = xmlReadPoint2D(fields.child(1));
    const double angle = fields.number(2);
    return VariantCurve2D::arc(s, c, angle);
}

// The new element is returned so that xmlWriteCurveList can add the station to it.
XmlNode* xmlWriteCurve2D(XmlDocument& doc, XmlNode* node, const VariantCurve2D& curve)
{
    if (curve.isLine()) {
        XmlNode* n = xmlAppendChild(doc, node, "Line2D");
        xmlWriteLine2D(doc, n, curve);
        return n;
    }
    XmlNode* n = xmlAppendChild(doc, node, "Arc2D");
    xmlWriteArc2D(doc, n, curve);
    return n;
}

VariantCurve2D xmlReadCurve2D(const XmlNode* node)
{
    if (const XmlNode* line = xmlFindChild(node, "Line2D"))
        return xmlReadLine2D(line);
    if (const XmlNode* arc = xmlFindChild(node, "Arc2D"))
        return xmlReadArc2D(arc);
    // There is no child to point at, so the error is placed at the parent.
    throw XmlReadError::at(node, XmlReadError::NoAlternative, kCurveAlternatives);
}

void xmlWriteCurveList(XmlDocument& doc, XmlNode* node, const CompositeCurve2D& chain)
{
    xmlAddAttribute(doc, node, "size", xmlIntText(static_cast<int64_t>(chain.size())));
    for (size_t i = 0; i < chain.size(); ++i) {
        // Curve i and station i belong together, so the station goes on the curve's own element.
        XmlNode* n = xmlWriteCurve2D(doc, node, chain.curves()[i]);
        xmlAddDoubleAttribute(doc, n, "par", chain.stations()[i]);
    }
}

// The elements present decide how many curves are read, not "size": size 2 with three curves
// yields three. The chain is emptied first and filled step by step, so an exception leaves it
// empty or partly filled.
void xmlReadCurveList(const XmlNode* node, CompositeCurve2D& chain)
{
    chain.clear();
    const int32_t size = xmlReadInt(xmlAttribute(node, "size"));
    // "size" comes from the file: reserve no more than the element really holds.
    size_t present = 0;
    for (const XmlNode* c = node->first_node(); c != nullptr; c = c->next_sibling())
        present += c->type() == rapidxml::node_element;
    // A negative size would turn into a huge size_t, hence the test. Size 5 with three elements
    // present reserves 3.
    if (size > 0)
        chain.reserve(std::min(static_cast<size_t>(size), present));
    for (const XmlNode* c = node->first_node(); c != nullptr; c = c->next_sibling()) {
        // Text and comments between the curves are passed over, while an unknown element is an
        // error.
        if (c->type() != rapidxml::node_element)
            continue;
        VariantCurve2D curve;
        if (named(c, "Line2D"))
            curve = xmlReadLine2D(c);
        else if (named(c, "Arc2D"))
            curve = xmlReadArc2D(c);
        else
            throw XmlReadError::at(c, XmlReadError::NoAlternative, kCurveAlternatives);
        // Read after the curve, so that broken geometry is reported before a broken "par".
        chain.appendWithStation(curve, readXmlDouble(xmlAttribute(c, "par")));
    }
}

void xmlWritePointList(XmlDocument& doc, XmlNode* node, const std::vector<Point2D>& points)
{
    xmlWriteList(doc, node, points, [](XmlDocument& d, XmlNode* n, const Point2D& p) { xmlWritePoint2D(d, n, p); });
}

void xmlReadPointList2D(const XmlNode* node, std::vector<Point2D>& points)
{
    xmlCheckVersion(node);
    // The callback needs no version check, since xmlReadPoint2D makes one for each point.
    xmlReadList(node, points, [](const XmlNode* n) { return xmlReadPoint2D(n); });
}

// The counterpart of xmlReadElemList5, however unlike the names are.
void xmlWriteRecordVector48(XmlDocument& doc, XmlNode* node, const std::vector<CompositeCurve2D>& chains)
{
    xmlWriteList(
        doc, node, chains, [](XmlDocument& d, XmlNode* n, const CompositeCurve2D& c) { xmlWriteCurveList(d, n, c); });
}

void xmlReadElemList5(const XmlNode* node, std::vector<CompositeCurve2D>& chains)
{
    xmlCheckVersion(node);
    // xmlReadCurveList does not check the version of its own element, so that is done here. Each
    // element fills a fresh local chain, so a failed read hands over no half-filled one.
    xmlReadList(node, chains, [](const XmlNode* n) {
        xmlCheckVersion(n);
        CompositeCurve2D c;
        xmlReadCurveList(n, c);
        return c;
    });
}

} // namespace Tqn
