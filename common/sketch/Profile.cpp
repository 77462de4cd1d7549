/*
 * Converts properties, the record of id, name and properties that library items share, profiles
 * and materials into XML children and back. A writer appends its children to a node the caller
 * supplies, and the matching reader fetches them by the same names, so the names on the two sides
 * must change together. Profiles and materials pass through the shared record first and then add
 * the one element of their own. A property's value goes through a pair of helpers in which the
 * name of the child element carries the kind of the value.
 */
#include "sketch/Profile.h"

#include "sketch/CurveListXml.h"

namespace Tqn {

namespace {

// The element names readValue accepts, given as the expected element in the error it throws when
// none of them is found. A new kind needs its name here, in writeValue and in readValue.
constexpr const char* kValueKinds = "none|bool|int|double|string|dateTime";

// The element name is the only record of the value's kind, as no separate kind code is written:
// the integer 42 becomes a child "int" holding 42. The names must therefore match those tested in
// readValue.
void writeValue(XmlDocument& doc, XmlNode* node, const Value& value)
{
    switch (value.kind()) {
    case Value::YesNo:
        xmlWriteBool(doc, xmlAppendChild(doc, node, "bool"), value.toBool());
        break;
    case Value::Integer:
        xmlWriteInt64(doc, xmlAppendChild(doc, node, "int"), value.toInteger());
        break;
    case Value::Decimal:
        xmlWriteDouble(doc, xmlAppendChild(doc, node, "double"), value.toDecimal());
        break;
    case Value::Text:
        xmlWriteString(doc, xmlAppendChild(doc, node, "string"), value.text());
        break;
    case Value::TimePoint:
        // The stored number is 10000 times the one held in memory, and readValue divides by the
        // same factor: 5 is stored as 50000 and read back as 5.
        xmlWriteInt64(doc, xmlAppendChild(doc, node, "dateTime"), value.timePoint() * 10000);
        break;
    // An empty value still needs an element, since readValue throws on a value node without a
    // typed child.
    case Value::Empty:
        xmlAppendChild(doc, node, "none");
        break;
    }
}

// The type test passes over text and comment nodes. The name is compared by its stored length,
// because rapidxml does not guarantee a terminating zero in every parse mode.
bool isNamed(const XmlNode* n, std::string_view name)
{
    return n->type() == rapidxml::node_element && std::string_view(n->name(), n->name_size()) == name;
}

// The first child with a known name decides the result. Children with other names are skipped, and
// whatever follows the deciding child is not looked at.
Value readValue(const XmlNode* node)
{
    for (const XmlNode* c = node->first_node(); c != nullptr; c = c->next_sibling()) {
        if (isNamed(c, "none"))
            return {};
        if (isNamed(c, "bool")) {
            xmlCheckVersion(c);
            return Value::fromBool(xmlReadBool(c));
        }
        if (isNamed(c, "int"))
            return Value::fromInteger(xmlReadInt64(c));
        if (isNamed(c, "double"))
            return Value::fromDecimal(readXmlDouble(c));
        if (isNamed(c, "string")) {
            std::string s;
            xmlReadString(c, s);
            return Value::fromText(std::move(s));
        }
        // Undoes the factor 10000 of writeValue. The integer division drops a remainder, so 50009
        // also gives 5.
        if (isNamed(c, "dateTime"))
            return Value::fromTimePoint(xmlReadInt64(c) / 10000);
    }
    // A value without any typed child misses its one required element.
    throw XmlReadError::at(node, XmlReadError::MissingElement, kValueKinds);
}

} // namespace

void xmlWriteProperty(XmlDocument& doc, XmlNode* node, const Property& p)
{
    xmlWriteString(doc, xmlAppendChild(doc, node, "name"), p.name);
    xmlWriteInt64(doc, xmlAppendChild(doc, node, "fieldId"), p.fieldId);
    xmlWriteInt64(doc, xmlAppendChild(doc, node, "type"), p.type);
    xmlWriteBool(doc, xmlAppendChild(doc, node, "isMandatory"), p.isMandatory);
    xmlWriteBool(doc, xmlAppendChild(doc, node, "isEditable"), p.isEditable);
    xmlWriteBool(doc, xmlAppendChild(doc, node, "isVisible"), p.isVisible);
    writeValue(doc, xmlAppendChild(doc, node, "value"), p.value);
}

// The children are looked up by name and not by position. All but "isVisible" are fetched as
// required ones; only that flag is tested for being absent.
Property xmlReadProperty(const XmlNode* node)
{
    xmlCheckVersion(node);
    Property p;
    p.name = xmlReadChildString(node, "name");
    p.fieldId = static_cast<int32_t>(xmlReadInt64(xmlChild(node, "fieldId")));
    p.type = static_cast<int32_t>(xmlReadInt64(xmlChild(node, "type")));
    auto flag = [&](const char* name) {
        const XmlNode* n = xmlChild(node, name);
        xmlCheckVersion(n);
        return xmlReadBool(n);
    };
    p.isMandatory = flag("isMandatory");
    p.isEditable = flag("isEditable");
    // A record without this element keeps the default of PropertyInfo, so the property counts as
    // visible.
    if (const XmlNode* visible = xmlFindChild(node, "isVisible")) {
        xmlCheckVersion(visible);
        p.isVisible = xmlReadBool(visible);
    }
    const XmlNode* value = xmlChild(node, "value");
    xmlCheckVersion(value);
    p.value = readValue(value);
    return p;
}

void xmlWritePropertyList(XmlDocument& doc, XmlNode* node, const std::vector<Property>& properties)
{
    xmlWriteList(
        doc, node, properties, [](XmlDocument& d, XmlNode* e, const Property& p) { xmlWriteProperty(d, e, p); });
}

// Here the given node is itself the list, unlike in xmlReadNamedProperties, where the list sits
// one level down in a "properties" child.
std::vector<Property> xmlReadPropertyList(const XmlNode* node)
{
    xmlCheckVersion(node);
    std::vector<Property> out;
    xmlReadList(node, out, [](const XmlNode* e) {
        xmlCheckVersion(e);
        return xmlReadProperty(e);
    });
    return out;
}

void xmlWriteNamedProperties(XmlDocument& doc, XmlNode* node, const NamedItem& item)
{
    xmlWriteLibraryRef(doc, node, item.id);
    xmlWriteString(doc, xmlAppendChild(doc, node, "name"), item.name);
    xmlWriteList(doc, xmlAppendChild(doc, node, "properties"), item.properties,
        [](XmlDocument& d, XmlNode* n, const Property& p) { xmlWriteProperty(d, n, p); });
}

// Fills an object of the caller instead of returning one, so that a Profile or a Material can be
// passed as its NamedItem part. The fields that the derived type adds are left for the caller to
// read.
void xmlReadNamedProperties(const XmlNode* node, NamedItem& item)
{
    xmlCheckVersion(node);
    item.id = xmlReadLibraryRef(node);
    item.name = xmlReadChildString(node, "name");
    const XmlNode* props = xmlChild(node, "properties");
    xmlCheckVersion(props);
    xmlReadList(props, item.properties, [](const XmlNode* n) { return xmlReadProperty(n); });
}

// The profile is passed on as its NamedItem part, then its own "curves" element follows. That
// element is appended for an empty curve list too, because xmlReadProfile fetches it as a required
// child.
void xmlWriteProfile(XmlDocument& doc, XmlNode* node, const Profile& profile)
{
    xmlWriteNamedProperties(doc, node, profile);
    xmlWriteList(doc, xmlAppendChild(doc, node, "curves"), profile.curves,
        [](XmlDocument& d, XmlNode* n, const CompositeCurve2D& c) { xmlWriteCompositeCurve(d, n, c); });
}

Profile xmlReadProfile(const XmlNode* node)
{
    Profile profile;
    xmlReadNamedProperties(node, profile);
    const XmlNode* curves = xmlChild(node, "curves");
    xmlCheckVersion(curves);
    xmlReadList(curves, profile.curves, [](const XmlNode* n) { return xmlReadCompositeCurve(n); });
    return profile;
}

void xmlWriteMaterial(XmlDocument& doc, XmlNode* node, const Material& material)
{
    xmlWriteNamedProperties(doc, node, material);
    xmlWriteInt(doc, xmlAppendChild(doc, node, "imageId"), material.imageId);
}

Material xmlReadMaterial(const XmlNode* node)
{
    Material material;
    xmlReadNamedProperties(node, material);
    // The image is optional: without the element the id stays 0, the default of Material.
    if (const XmlNode* image = xmlFindChild(node, "imageId"))
        material.imageId = static_cast<int32_t>(xmlReadInt64(image));
    return material;
}

} // namespace Tqn
