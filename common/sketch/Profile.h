#pragma once
// Library items that a sketch carries: edge profiles, cutout information and materials.
// Each begins with its library identity, then a name and a list of properties.

#include <cstdint>
#include <string>
#include <vector>

#include "base/text/ValueFormatterValue.h"
#include "base/xml/XmlHelpers.h"
#include "sketch/CompositeCurve2D.h"
#include "sketch/LibraryItemId.h"
#include "sketch/Property.h"

namespace Tqn {

// A library item with name and properties.
struct NamedItem {
    LibraryId id;
    std::string name;
    std::vector<Property> properties;

    bool operator==(const NamedItem& other) const = default;
};

struct CutoutInfo : NamedItem { };

// An edge profile: the library item and its cross-section curves.
struct Profile : NamedItem {
    std::vector<CompositeCurve2D> curves;
};

struct Material : NamedItem {
    int32_t imageId = 0;
};

void xmlWriteProperty(XmlDocument& doc, XmlNode* node, const Property& property);
Property xmlReadProperty(const XmlNode* node);
// A list of properties on its own, one element each, its version and theirs checked.
void xmlWritePropertyList(XmlDocument& doc, XmlNode* node, const std::vector<Property>& properties);
std::vector<Property> xmlReadPropertyList(const XmlNode* node);
// "libraryId", "itemId", "name", "properties".
void xmlWriteNamedProperties(XmlDocument& doc, XmlNode* node, const NamedItem& item);
void xmlReadNamedProperties(const XmlNode* node, NamedItem& item);
// The named record followed by "curves" (one "elem" chain per cross-section curve).
void xmlWriteProfile(XmlDocument& doc, XmlNode* node, const Profile& profile);
Profile xmlReadProfile(const XmlNode* node);
// The named record followed by "imageId".
void xmlWriteMaterial(XmlDocument& doc, XmlNode* node, const Material& material);
Material xmlReadMaterial(const XmlNode* node);

} // namespace Tqn
