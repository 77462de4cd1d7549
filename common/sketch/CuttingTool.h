#pragma once
// The tool with which a cutting operation cuts a piece's outline: none, a mill or a saw.
// Held as four doubles whose third marks the kind, because that is the layout that the
// nesting documents and the library's Tool column share: exactly 2.0 none, exactly 4.0 a
// mill (radius first), anything else a saw (thickness, radius, tilt, extra cut depth).
// Lengths are millimetres, the tilt is radians.

#include <array>
#include <string>
#include <vector>

#include <QtCore/QByteArray>

#include "base/xml/XmlRapid.h"
#include "sketch/LibraryItemId.h"
#include "sketch/Property.h"

namespace Tqn {

struct CuttingTool {
    enum class Kind { None, Mill, Saw };

    static constexpr double kNoneMarker = 2.0;
    static constexpr double kMillMarker = 4.0;
    // A saw may lean at most 75 degrees either way, so neither marker is ever a tilt.
    static constexpr double kMaxTilt = 1.3089969389957472;

    std::array<double, 4> values { 0.0, 0.0, kNoneMarker, 0.0 };

    static CuttingTool none() { return {}; }
    static CuttingTool mill(double radius) { return { { radius, 0.0, kMillMarker, 0.0 } }; }
    static CuttingTool saw(double thickness, double radius, double tilt, double extraCutDepth)
    {
        return { { thickness, radius, tilt, extraCutDepth } };
    }

    Kind kind() const;
    // Mill and saw.
    double radius() const { return kind() == Kind::Mill ? values[0] : values[1]; }
    // Saw only.
    double thickness() const { return values[0]; }
    double tilt() const { return values[2]; }
    double extraCutDepth() const { return values[3]; }
};

// Same kind; a mill's radius within 0.001; a saw's thickness, radius and extra cut depth
// within 0.001 and its tilt within 1e-9. Two none tools are the same.
bool sameTool(const CuttingTool& a, const CuttingTool& b);

// Appends "None" (empty), "Mill" with "radius", or "Saw" with "thickness", "radius",
// "tilt" and "extraCutDepth" to the parent.
void writeCuttingTool(XmlDocument& doc, XmlNode* parent, const CuttingTool& tool);
// The first "None", "Mill" or "Saw" child of the parent. None of them: XmlReadError naming
// "None|Mill|Saw". A value that is not finite, a length below zero or a tilt beyond 75
// degrees is refused with XmlReadError as well: such a value would change the tool's kind.
CuttingTool readCuttingTool(const XmlNode* parent);

// The tool element alone in an archived document; empty bytes when writing fails.
QByteArray cuttingToolToBytes(const CuttingTool& tool);
// Empty bytes, and bytes that do not unpack, parse or read, give the none tool.
CuttingTool cuttingToolFromBytes(const QByteArray& bytes);

// A library's cutting operation: its item id, name (UTF-8), further properties and tool.
struct CuttingOperation {
    LibraryId id;
    std::string name;
    std::vector<Property> properties;
    CuttingTool tool;
};

// Children "tool" (whose only child is the tool element), "libraryId" and "itemId", "name"
// and "properties", in this order.
void writeCuttingOperation(XmlDocument& doc, XmlNode* node, const CuttingOperation& operation);
// "tool" is required and must not ask for a reader above version 0; name and properties are
// required too. Throws XmlReadError naming the node that broke.
CuttingOperation readCuttingOperation(const XmlNode* node);

} // namespace Tqn
