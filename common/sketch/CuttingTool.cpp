/*
 * Classifies, compares and stores cutting tools, both as XML elements and as archived bytes. The
 * kind is not a separate field but is derived from the third value, so every function asks kind()
 * before it interprets the others. The XML readers throw on bad input, and the byte functions wrap
 * them and turn any standard exception into an empty result or the none tool. A cutting operation
 * nests the same tool element beside its library data.
 */
#include "sketch/CuttingTool.h"

#include <cmath>
#include <exception>
#include <string>

#include "base/Numbers.h"
#include "base/xml/XmlArchive.h"
#include "base/xml/XmlHelpers.h"
#include "sketch/Profile.h"

namespace Tqn {

namespace {

constexpr double kToolLengthTolerance = 0.001;
constexpr double kToolTiltTolerance = 1e-9;

void writeValue(XmlDocument& doc, XmlNode* node, const char* name, double value)
{
    xmlWriteDouble(doc, xmlAppendChild(doc, node, name), value);
}

double readLength(const XmlNode* node, const char* name)
{
    const XmlNode* child = xmlChild(node, name);
    const double v = xmlReadDouble(child);
    // NaN needs the finite test, since it would pass v < 0.0 as false. The error names the child
    // node, not the tool.
    if (!std::isfinite(v) || v < 0.0)
        throw XmlReadError::at(child, XmlReadError::BadElementText, "a finite length of at least 0");
    return v;
}

} // namespace

CuttingTool::Kind CuttingTool::kind() const
{
    // The comparison is exact because the slot also holds a saw's tilt; a tolerance would turn
    // nearby values into markers.
    if (Ulv::exactlyEqual(values[2], kNoneMarker))
        return Kind::None;
    if (Ulv::exactlyEqual(values[2], kMillMarker))
        return Kind::Mill;
    return Kind::Saw;
}

bool sameTool(const CuttingTool& a, const CuttingTool& b)
{
    // The kinds must match first, because the same slot means different things: values[0] is a
    // mill's radius but a saw's thickness.
    if (a.kind() != b.kind())
        return false;
    const auto near = [](double x, double y, double tolerance) { return std::fabs(x - y) <= tolerance; };
    switch (a.kind()) {
    case CuttingTool::Kind::None:
        return true;
    case CuttingTool::Kind::Mill:
        return near(a.radius(), b.radius(), kToolLengthTolerance);
    case CuttingTool::Kind::Saw:
        return near(a.thickness(), b.thickness(), kToolLengthTolerance)
            && near(a.radius(), b.radius(), kToolLengthTolerance)
            && near(a.extraCutDepth(), b.extraCutDepth(), kToolLengthTolerance)
            && near(a.tilt(), b.tilt(), kToolTiltTolerance);
    }
    // kind() returns only the three values handled above, so this line just completes the
    // function.
    return false;
}

void writeCuttingTool(XmlDocument& doc, XmlNode* parent, const CuttingTool& tool)
{
    switch (tool.kind()) {
    case CuttingTool::Kind::None:
        xmlAppendChild(doc, parent, "None");
        break;
    case CuttingTool::Kind::Mill:
        writeValue(doc, xmlAppendChild(doc, parent, "Mill"), "radius", tool.radius());
        break;
    case CuttingTool::Kind::Saw: {
        XmlNode* saw = xmlAppendChild(doc, parent, "Saw");
        writeValue(doc, saw, "thickness", tool.thickness());
        writeValue(doc, saw, "radius", tool.radius());
        writeValue(doc, saw, "tilt", tool.tilt());
        writeValue(doc, saw, "extraCutDepth", tool.extraCutDepth());
        break;
    }
    }
}

CuttingTool readCuttingTool(const XmlNode* parent)
{
    // The order of the tests decides when several alternatives are present: None wins over Mill,
    // and Mill over Saw.
    if (xmlFindChild(parent, "None"))
        return CuttingTool::none();
    if (const XmlNode* mill = xmlFindChild(parent, "Mill"))
        return CuttingTool::mill(readLength(mill, "radius"));
    if (const XmlNode* saw = xmlFindChild(parent, "Saw")) {
        const double thickness = readLength(saw, "thickness");
        const double radius = readLength(saw, "radius");
        const XmlNode* tiltNode = xmlChild(saw, "tilt");
        const double tilt = xmlReadDouble(tiltNode);
        // The limit, about 1.309 radians, is below both markers, so a tilt that is accepted here
        // can never make kind() report none or mill.
        if (!std::isfinite(tilt) || std::fabs(tilt) > CuttingTool::kMaxTilt)
            throw XmlReadError::at(tiltNode, XmlReadError::BadElementText, "a tilt within 75 degrees");
        return CuttingTool::saw(thickness, radius, tilt, readLength(saw, "extraCutDepth"));
    }
    throw XmlReadError::at(parent, XmlReadError::NoAlternative, "None|Mill|Saw");
}

QByteArray cuttingToolToBytes(const CuttingTool& tool)
{
    try {
        XmlArchive archive;
        XmlDocument& doc = archive.document();
        // The document itself is the parent, so the tool element becomes its root;
        // cuttingToolFromBytes searches it the same way.
        writeCuttingTool(doc, &doc, tool);
        return archive.toByteArray();
    }
    catch (const std::exception&) {
        return {};
    }
}

CuttingTool cuttingToolFromBytes(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return CuttingTool::none();
    try {
        // The size is passed explicitly because archived bytes may contain zeros, at which a plain
        // C string would end.
        XmlArchive archive(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
        const XmlDocument& doc = archive.document();
        const XmlNode* element = doc.first_node();
        if (element == nullptr)
            return CuttingTool::none();
        // Only the root element's version is checked here; readCuttingTool does no version check
        // of its own.
        xmlCheckVersion(element);
        return readCuttingTool(&doc);
    }
    catch (const std::exception&) {
        return CuttingTool::none();
    }
}

void writeCuttingOperation(XmlDocument& doc, XmlNode* node, const CuttingOperation& operation)
{
    writeCuttingTool(doc, xmlAppendChild(doc, node, "tool"), operation.tool);
    xmlWriteLibraryRef(doc, node, operation.id);
    xmlWriteString(doc, xmlAppendChild(doc, node, "name"), operation.name);
    xmlWriteList(doc, xmlAppendChild(doc, node, "properties"), operation.properties,
        [](XmlDocument& d, XmlNode* n, const Property& p) { xmlWriteProperty(d, n, p); });
}

CuttingOperation readCuttingOperation(const XmlNode* node)
{
    CuttingOperation operation;
    const XmlNode* tool = xmlChild(node, "tool");
    // The version is checked on the enclosing "tool" node before its child is interpreted.
    xmlCheckVersion(tool);
    operation.tool = readCuttingTool(tool);
    operation.id = xmlReadLibraryRef(node);
    operation.name = xmlReadChildString(node, "name");
    const XmlNode* properties = xmlChild(node, "properties");
    xmlCheckVersion(properties);
    xmlReadList(properties, operation.properties, [](const XmlNode* n) { return xmlReadProperty(n); });
    return operation;
}

} // namespace Tqn
