/*
 * Moves, names and serializes sketch annotations by dispatching on the alternative held in the
 * feature's variant. The edits return new features and leave the one passed in unchanged. Moving a
 * corner first finds which measured points lie on it, then has the dimension laid out again from
 * the new points, so the derived geometry is rebuilt instead of patched. Writing and reading
 * mirror each other: the type name chosen from the kind goes into an attribute, and that name
 * later selects the body reader.
 */
#include "sketch/Feature.h"

#include <cmath>
#include <cstring>

#include "sketch/GeometryXml.h"
#include "sketch/Tolerances.h"

namespace Tqn {

// These strings are the stored "type" values that xmlReadFeature compares exactly, so a name
// changed here must change there too. A value outside the enum also comes out as "Text".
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
                // A text carries only its position through the transformation. Size, alignment and
                // strings are copied as they are, so a scaling or turning transformation does not
                // resize or turn it.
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

namespace {

std::optional<LinearDimension> linearWithCornerMoved(const LinearDimension& d, Point2D from, Point2D to)
{
    // Both flags can be set when the two points coincide; both points then go to the new place.
    const bool first = coincide(d.p1, from);
    const bool second = coincide(d.p2, from);
    if (!first && !second)
        return std::nullopt;
    const Point2D q1 = first ? to : d.p1;
    const Point2D q2 = second ? to : d.p2;
    const Point2D dir = d.direction;
    const Point2D n = perpendicular(dir);
    // The signed length of the old span along the direction. It marks where "past the second
    // point" begins for the label.
    const double g = dot(d.p2 - d.p1, dir);
    // A dimension along its own points turns with them; one along a fixed direction (a
    // horizontal or vertical one) keeps it.
    Point2D newDir = dir;
    const Point2D span = d.p2 - d.p1;
    // The cross product of two unit vectors is the sine of the angle between them, so 1e-9 accepts
    // practically parallel directions only. The two length tests keep normalized() away from a
    // span of almost no length, before and after the move. Moving the second point of (0,0)-(10,0)
    // to (0,20) turns the direction from (1,0) to (0,1).
    if (span.lengthSquared() > kPointToleranceSquared && std::fabs(cross(normalized(span), dir)) <= 1e-9
        && (q2 - q1).lengthSquared() > kPointToleranceSquared)
        newDir = normalized(q2 - q1);
    const Point2D newN = perpendicular(newDir);
    // The label keeps its side and distance from the point that stayed, and its place along
    // the span: between the points, or as far past the nearer end as it was.
    const Point2D kept = first ? d.p2 : d.p1;
    const Point2D stays = first ? q2 : q1;
    const Point2D c = d.textCenter();
    const double along = dot(c - d.p1, dir);
    // A label between the points goes to the exact middle of the new span, wherever it stood
    // between them before. With g = 10, a label at along = 14 lands 4 past q2, and one at -3 lands
    // 3 before q1.
    Point2D alongPoint = (q1 + q2) / 2.0;
    if (along > g + kStationTolerance)
        alongPoint = q2 + newDir * (along - g);
    else if (along < -kStationTolerance)
        alongPoint = q1 + newDir * along;
    // The place along the span comes from alongPoint, and the distance across it from the old
    // label, measured from the point that stayed. A label 5 off the old line is therefore 5 off
    // the new one.
    const Point2D textPosition = stays + newDir * dot(alongPoint - stays, newDir) + newN * dot(c - kept, n);
    const Point2D size { std::fabs(d.size.x), std::fabs(d.size.y) };
    return layoutLinearDimensionWithBox(textPosition, size, q1, q2, newDir);
}

std::optional<AngleDimension> angleWithCornerMoved(const AngleDimension& d, Point2D from, Point2D to)
{
    AngleDimension moved = d;
    bool any = false;
    // The loop does not stop at the first match, because several of the four points can share the
    // corner and must move together.
    for (Point2D* p : { &moved.q1, &moved.p1, &moved.q2, &moved.p2 }) {
        if (coincide(*p, from)) {
            *p = to;
            any = true;
        }
    }
    if (!any)
        return std::nullopt;
    // An angle at the moved corner takes its label along.
    Point2D position = d.position;
    Point2D vertex = d.center;
    // The test uses the untouched original, and the label shifts by the same vector as the vertex.
    if (coincide(d.center, from)) {
        position = position + (to - from);
        vertex = to;
    }
    return layoutAngleDimension(
        position, d.size, moved.q1, moved.p1, moved.q2, moved.p2, vertex, d.kind == AngleDimension::FullCircle);
}

} // namespace

std::optional<SketchFeature> featureWithCornerMoved(const SketchFeature& feature, Point2D from, Point2D to)
{
    if (const auto* linear = feature.as<LinearDimension>()) {
        if (std::optional<LinearDimension> moved = linearWithCornerMoved(*linear, from, to))
            return SketchFeature(*moved);
    }
    else if (const auto* angle = feature.as<AngleDimension>()) {
        if (std::optional<AngleDimension> moved = angleWithCornerMoved(*angle, from, to))
            return SketchFeature(*moved);
    }
    return std::nullopt;
}

void xmlWriteSketchText(XmlDocument& doc, XmlNode* node, const SketchText& text)
{
    xmlWritePoint2D(doc, xmlAppendChild(doc, node, "position"), text.position);
    xmlWritePoint2D(doc, xmlAppendChild(doc, node, "size"), text.size);
    xmlWriteString(doc, xmlAppendChild(doc, node, "text"), text.text);
    // Alignment is stored as a 64-bit integer and narrowed back to 32 bits on reading.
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
    // The annotation is optional on reading and stays empty when its element is absent, although
    // the writer puts it out each time.
    if (xmlFindChild(node, "annotation") != nullptr)
        text.annotation = xmlReadChildString(node, "annotation");
    return text;
}

void xmlWriteFeature(XmlDocument& doc, XmlNode* node, const SketchFeature& feature)
{
    xmlAddAttribute(doc, node, "type", featureTypeName(feature.kind()));
    // The version is written for these two kinds only. xmlReadFeature does not look at it itself,
    // but the body readers receive the same node.
    if (feature.kind() == SketchFeature::Angle || feature.kind() == SketchFeature::Radius)
        xmlAddAttribute(doc, node, "version", "2");
    std::visit(
        [&](const auto& body) {
            using T = std::decay_t<decltype(body)>;
            // The last branch has no type test. A new alternative in the variant needs its own
            // branch here, or it is passed on as a text.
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
    // An unknown type name is an error and not a default. The list of accepted names must grow
    // with the comparisons above.
    throw XmlReadError::at(
        xmlAttribute(node, "type"), XmlReadError::BadAttributeText, "Text|Dimension|Angle|Radius|ArcLength");
}

} // namespace Tqn
