#include "sketch/Feature.h"

#include <cstring>

#include "sketch/GeometryXml.h"

namespace Tqn {

const char* featureTypeName(SketchFeature::Kind kind)
{
    switch (kind) {
    case SketchFeature::Angle:
        return "Angle";
    case SketchFeature::ArcLength:
        return "ArcLength";
    case SketchFeature::Dimension:
        return "Dimension";
    case SketchFeature::Radius:
        return "Radius";
    case SketchFeature::Text:
        break;
    }
    return "Text";
}

SketchFeature SketchFeature::transformed(const Transformation2D& t) const
{
    return std::visit(
        [&](const auto& body) -> SketchFeature {
            using T = std::decay_t<decltype(body)>;
            if constexpr (std::is_same_v<T, SketchText>) {
                SketchText text = body;
                text.position = t.apply(body.position);
                return SketchFeature(text);
            }
            else {
                return SketchFeature(body.transformed(t));
            }
        },
        m_body);
}

void xmlWriteSketchText(XmlDocument& doc, XmlNode* node, const SketchText& text)
{
    xmlWritePoint2D(doc, xmlAppendChild(doc, node, "position"), text.position);
    xmlWritePoint2D(doc, xmlAppendChild(doc, node, "size"), text.size);
    xmlWriteString(doc, xmlAppendChild(doc, node, "text"), text.text);
    xmlWriteInt64(doc, xmlAppendChild(doc, node, "alignment"), text.alignment);
    xmlWriteString(doc, xmlAppendChild(doc, node, "annotation"), text.annotation);
}

SketchText xmlReadSketchText(const XmlNode* node)
{
    SketchText text;
    text.position = xmlReadPoint2D(xmlChild(node, "position"));
    text.size = xmlReadPoint2D(xmlChild(node, "size"));
    text.text = xmlReadChildString(node, "text");
    text.alignment = static_cast<int32_t>(xmlReadInt64(xmlChild(node, "alignment")));
    if (xmlFindChild(node, "annotation") != nullptr)
        text.annotation = xmlReadChildString(node, "annotation");
    return text;
}

void xmlWriteFeature(XmlDocument& doc, XmlNode* node, const SketchFeature& feature)
{
    xmlAddAttribute(doc, node, "type", featureTypeName(feature.kind()));
    if (feature.kind() == SketchFeature::Angle || feature.kind() == SketchFeature::Radius)
        xmlAddAttribute(doc, node, "version", "2");
    std::visit(
        [&](const auto& body) {
            using T = std::decay_t<decltype(body)>;
            if constexpr (std::is_same_v<T, AngleDimension>)
                xmlWriteAngleDimension(doc, node, body);
            else if constexpr (std::is_same_v<T, ArcLengthDimension>)
                xmlWriteArcLengthDimension(doc, node, body);
            else if constexpr (std::is_same_v<T, LinearDimension>)
                xmlWriteLinearDimension(doc, node, body);
            else if constexpr (std::is_same_v<T, RadiusDimension>)
                xmlWriteRadiusDimension(doc, node, body);
            else
                xmlWriteSketchText(doc, node, body);
        },
        feature.body());
}

SketchFeature xmlReadFeature(const XmlNode* node)
{
    const std::string type = xmlValue(xmlAttribute(node, "type"));
    if (type == "Text")
        return SketchFeature(xmlReadSketchText(node));
    if (type == "Dimension")
        return SketchFeature(xmlReadLinearDimension(node));
    if (type == "Angle")
        return SketchFeature(xmlReadAngleDimension(node));
    if (type == "Radius")
        return SketchFeature(xmlReadRadiusDimension(node));
    if (type == "ArcLength")
        return SketchFeature(xmlReadArcLengthDimension(node));
    throw XmlReadError::at(
        xmlAttribute(node, "type"), XmlReadError::BadAttributeText, "Text|Dimension|Angle|Radius|ArcLength");
}

} // namespace Tqn
