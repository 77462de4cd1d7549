/*
 * Validates the properties of a configuration and converts the whole of it to and from XML. Saving
 * builds the document from the macros and the properties, each property writing its own element,
 * and only then passes the bytes to the file writer. Loading opens the archive, checks versions
 * and rebuilds the macros and the typed properties. The inner read functions report trouble by
 * exceptions, which loadConfigurationXml turns into an error text; writeConfigurationXml does the
 * same while building.
 */
#include "formats/CamDxfConfiguration.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <limits>

#include <QtCore/QFileInfo>

#include "base/Numbers.h"
#include "base/files/FileHelpers.h"
#include "base/xml/XmlArchive.h"
#include "base/xml/XmlHelpers.h"

namespace camdxf {

namespace {

using namespace Tqn;

// Clamps instead of cutting off the high bits: 3000000000 in a file becomes 2147483647, where a
// plain cast would give a negative number.
int32_t toInt32(int64_t v)
{
    if (v < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    if (v > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v);
}

void writeStringChild(XmlDocument& doc, XmlNode* parent, const char* name, const std::string& text)
{
    xmlWriteString(doc, xmlAppendChild(doc, parent, name), text);
}

void writeCommon(XmlDocument& doc, XmlNode* node, const AbstractProperty& p)
{
    writeStringChild(doc, node, "name", p.name);
    xmlWriteBool(doc, xmlAppendChild(doc, node, "mandatory"), p.mandatory);
}

void readCommon(const XmlNode* fields, AbstractProperty& p)
{
    xmlReadString(xmlChild(fields, "name"), p.name);
    const XmlNode* m = xmlChild(fields, "mandatory");
    xmlCheckVersion(m);
    p.mandatory = xmlReadBool(m);
}

// Accepts two layouts. From version 2 on, the kind is the name of the first child element and the
// fields sit inside that child, as in a Number element holding min, max and value. Before that,
// the kind is the text of a type child and the fields are its siblings.
std::unique_ptr<AbstractProperty> readProperty(const XmlNode* elem)
{
    xmlCheckVersion2(elem);
    std::string kind;
    const XmlNode* fields = nullptr;
    if (xmlReadVersion(elem) >= 2) {
        fields = xmlFindChild(elem, nullptr);
        // An element without a child leaves kind empty, so no branch below matches and the null
        // fields pointer is not used; the call ends in the exception.
        if (fields != nullptr)
            kind.assign(fields->name(), fields->name_size());
    }
    else {
        kind = xmlReadChildString(elem, "type");
        fields = elem;
    }
    if (kind == "TextList") {
        auto p = std::make_unique<TextListProperty>();
        readCommon(fields, *p);
        const XmlNode* items = xmlChild(fields, "items");
        xmlCheckVersion(items);
        xmlReadList(items, p->items, [](const XmlNode* item) {
            std::string s;
            xmlReadString(item, s);
            return s;
        });
        p->selectedIndex = toInt32(xmlReadInt64(xmlChild(fields, "selectedIndex")));
        return p;
    }
    if (kind == "Text") {
        auto p = std::make_unique<TextProperty>();
        readCommon(fields, *p);
        xmlReadString(xmlChild(fields, "value"), p->value);
        return p;
    }
    if (kind == "Number") {
        auto p = std::make_unique<NumberProperty>();
        readCommon(fields, *p);
        p->min = readXmlDouble(xmlChild(fields, "min"));
        p->max = readXmlDouble(xmlChild(fields, "max"));
        p->value = readXmlDouble(xmlChild(fields, "value"));
        return p;
    }
    throw XmlReadError::at(elem, XmlReadError::NoAlternative, "TextList|Text|Number");
}

// What an XmlReadError found, and where.
std::string describe(const XmlReadError& e)
{
    std::string text;
    switch (e.kind()) {
    case XmlReadError::MissingElement:
        text = "missing element";
        break;
    case XmlReadError::MissingAttribute:
        text = "missing attribute";
        break;
    case XmlReadError::NoAlternative:
        text = "unknown element";
        break;
    case XmlReadError::BadElementText:
        text = "bad element text";
        break;
    case XmlReadError::BadAttributeText:
        text = "bad attribute text";
        break;
    case XmlReadError::NewerVersion:
        text = "written by a newer version";
        break;
    default:
        text = "unreadable content";
        break;
    }
    // For a property of unknown kind the text is "unknown element at", the path, then "(expected
    // TextList|Text|Number)"; the last part is left out when nothing is named as expected.
    text += " at ";
    text += e.path();
    if (!e.expected().empty())
        text += " (expected " + e.expected() + ")";
    return text;
}

// Fields are fetched by name, so their order in the file does not matter: the writer puts name
// before profile. Side and direction sit in a tool element in the file but directly in Macro.
Macro readMacro(const XmlNode* elem)
{
    xmlCheckVersion(elem);
    Macro m;
    xmlReadString(xmlChild(elem, "profile"), m.profile);
    xmlReadString(xmlChild(elem, "name"), m.name);
    const XmlNode* tool = xmlChild(elem, "tool");
    xmlCheckVersion(tool);
    m.side = toInt32(xmlReadInt64(xmlChild(tool, "side")));
    m.direction = toInt32(xmlReadInt64(xmlChild(tool, "direction")));
    const XmlNode* params = xmlChild(elem, "parameters");
    xmlCheckVersion(params);
    xmlReadList(params, m.parameters, [](const XmlNode* p) {
        xmlCheckVersion(p);
        Parameter parameter;
        xmlReadString(xmlChild(p, "name"), parameter.name);
        xmlReadString(xmlChild(p, "value"), parameter.value);
        return parameter;
    });
    return m;
}

} // namespace

// ---------------------------------------------------------------- properties

bool NumberProperty::isSet(double v)
{
    // The marker compared exactly is what "not set" means; a NaN, which no
    // reader produces, has always counted as not set too.
    return !Ulv::exactlyEqual(v, kNotSet) && !std::isnan(v);
}

bool NumberProperty::isValid() const
{
    // A bound that is not set limits nothing, and a value equal to a bound passes: with min 0 and
    // max 10, 10 is valid and 10.5 is not. A NaN value gets past both comparisons and is refused
    // only when the property is mandatory.
    if (isSet(min) && min > value)
        return false;
    if (isSet(max) && value > max)
        return false;
    if (mandatory && !isSet(value))
        return false;
    return true;
}

std::string NumberProperty::valueText() const
{
    if (!isValid() || !isSet(value))
        return {};
    // Room for the longest case: 309 digits before the point, a sign, the point and six decimals
    // make 317 characters. to_chars ignores the locale, so 2.5 becomes 2.500000 with a point
    // everywhere.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 6);
    if (r.ec != std::errc())
        return {};
    return std::string(buf, r.ptr);
}

void NumberProperty::writeXml(XmlDocument& doc, XmlNode* parent) const
{
    XmlNode* node = xmlAppendChild(doc, parent, "Number");
    writeCommon(doc, node, *this);
    xmlWriteDouble(doc, xmlAppendChild(doc, node, "min"), min);
    xmlWriteDouble(doc, xmlAppendChild(doc, node, "max"), max);
    xmlWriteDouble(doc, xmlAppendChild(doc, node, "value"), value);
}

std::unique_ptr<AbstractProperty> NumberProperty::clone() const
{
    return std::make_unique<NumberProperty>(*this);
}

bool TextProperty::isValid() const
{
    return !mandatory || !value.empty();
}

std::string TextProperty::valueText() const
{
    return value;
}

void TextProperty::writeXml(XmlDocument& doc, XmlNode* parent) const
{
    XmlNode* node = xmlAppendChild(doc, parent, "Text");
    writeCommon(doc, node, *this);
    writeStringChild(doc, node, "value", value);
}

std::unique_ptr<AbstractProperty> TextProperty::clone() const
{
    return std::make_unique<TextProperty>(*this);
}

bool TextListProperty::isValid() const
{
    return !mandatory || (!items.empty() && selectedIndex >= 0);
}

std::string TextListProperty::valueText() const
{
    // An optional list may hold a negative index, which gives an empty text. The upper test is
    // needed because the index is read from the file independently of the items and may point past
    // them.
    if (!isValid() || selectedIndex < 0 || static_cast<size_t>(selectedIndex) >= items.size())
        return {};
    return items[static_cast<size_t>(selectedIndex)];
}

void TextListProperty::writeXml(XmlDocument& doc, XmlNode* parent) const
{
    XmlNode* node = xmlAppendChild(doc, parent, "TextList");
    writeCommon(doc, node, *this);
    xmlWriteList(doc, xmlAppendChild(doc, node, "items"), items,
        [](XmlDocument& d, XmlNode* elem, const std::string& item) { xmlWriteString(d, elem, item); });
    xmlWriteInt64(doc, xmlAppendChild(doc, node, "selectedIndex"), selectedIndex);
}

std::unique_ptr<AbstractProperty> TextListProperty::clone() const
{
    return std::make_unique<TextListProperty>(*this);
}

// ---------------------------------------------------------------- configuration

Configuration::Configuration(Configuration&& other) noexcept
    : name(std::move(other.name))
    , version(std::move(other.version))
    , properties(std::move(other.properties))
    , macros(std::move(other.macros))
{
    // A moved-from string is only promised to be valid, not empty, so the clears make sure that
    // the source is left as an empty configuration.
    other.name.clear();
    other.version.clear();
    other.properties.clear();
    other.macros.clear();
}

Configuration& Configuration::operator=(Configuration&& other) noexcept
{
    // Without this test, assigning an object to itself would run into the clears below and lose
    // its content.
    if (this != &other) {
        name = std::move(other.name);
        version = std::move(other.version);
        properties = std::move(other.properties);
        macros = std::move(other.macros);
        other.name.clear();
        other.version.clear();
        other.properties.clear();
        other.macros.clear();
    }
    return *this;
}

// The comparison is exact, case included, and when several macros share a profile the first one
// wins.
int Configuration::macroIndexForProfile(const std::string& profile) const
{
    for (size_t i = 0; i < macros.size(); ++i) {
        if (macros[i].profile == profile)
            return static_cast<int>(i);
    }
    return -1;
}

const AbstractProperty* Configuration::firstInvalidProperty() const
{
    for (const std::unique_ptr<AbstractProperty>& property : properties) {
        if (!property)
            continue;
        // isValid compares an unset value with the minimum as the number it stands for; an
        // optional number left unset is simply written without a value, as the machine's
        // configuration allows.
        const auto* number = dynamic_cast<const NumberProperty*>(property.get());
        // The condition before the question mark is the whole conjunction: an unset number is
        // refused only if it is mandatory, and everything else goes by isValid. The pointer
        // returned for a refused property still belongs to the configuration.
        const bool refused
            = number != nullptr && !NumberProperty::isSet(number->value) ? number->mandatory : !property->isValid();
        if (refused)
            return property.get();
    }
    return nullptr;
}

// ---------------------------------------------------------------- stored form

void buildConfigurationDocument(const Configuration& c, XmlDocument& doc)
{
    XmlNode* root = xmlAppendChild(doc, &doc, "camDxfConfiguration");
    xmlWriteVersion2Min2(doc, root);
    writeStringChild(doc, root, "name", c.name);
    writeStringChild(doc, root, "version", c.version);
    xmlWriteList(doc, xmlAppendChild(doc, root, "macros"), c.macros, [](XmlDocument& d, XmlNode* elem, const Macro& m) {
        writeStringChild(d, elem, "name", m.name);
        writeStringChild(d, elem, "profile", m.profile);
        XmlNode* tool = xmlAppendChild(d, elem, "tool");
        xmlWriteInt64(d, xmlAppendChild(d, tool, "side"), m.side);
        xmlWriteInt64(d, xmlAppendChild(d, tool, "direction"), m.direction);
        xmlWriteList(d, xmlAppendChild(d, elem, "parameters"), m.parameters,
            [](XmlDocument& d2, XmlNode* pe, const Parameter& p) {
                writeStringChild(d2, pe, "name", p.name);
                writeStringChild(d2, pe, "value", p.value);
            });
    });
    xmlWriteList(doc, xmlAppendChild(doc, root, "properties"), c.properties,
        [](XmlDocument& d, XmlNode* elem, const std::unique_ptr<AbstractProperty>& p) {
            // Marks the element as version 2, which makes readProperty take the kind from the
            // child that writeXml adds next. Each pointer must be set, since p is called directly.
            xmlWriteVersion2Min2(d, elem);
            p->writeXml(d, elem);
        });
}

ConfigurationSave writeConfigurationXml(const Configuration& configuration, const QFileInfo& file)
{
    ConfigurationSave result;
    if (file.filePath().isEmpty()) {
        result.error = "No file name was given.";
        return result;
    }
    // The document is printed in memory first, so a failure while it is built returns before the
    // file writer is called and leaves an existing file as it was.
    std::string bytes;
    try {
        XmlArchive archive;
        buildConfigurationDocument(configuration, archive.document());
        bytes = archive.print(true);
    }
    catch (const std::exception& e) {
        // Building the archive only fails for want of memory.
        result.error = "File \"" + file.fileName().toStdString() + "\" could not be written: " + e.what();
        return result;
    }
    QString error;
    if (!writeWholeFile(
            file.absoluteFilePath(), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), &error)) {
        result.error = error.toStdString();
        // A failed save must not return with an empty error, so a general text stands in when the
        // writer gives none.
        if (result.error.empty())
            result.error = "File \"" + file.fileName().toStdString() + "\" could not be written.";
    }
    return result;
}

Configuration readConfigurationDocument(const XmlNode* document)
{
    const XmlNode* root = xmlChild(document, "camDxfConfiguration");
    // Checked before any field is read, so a file in too new a format is refused as a whole
    // instead of being partly understood.
    xmlCheckVersionLimit(root, kConfigurationFormatVersion);
    Configuration c;
    xmlReadString(xmlChild(root, "name"), c.name);
    xmlReadString(xmlChild(root, "version"), c.version);
    const XmlNode* macros = xmlChild(root, "macros");
    xmlCheckVersion(macros);
    xmlReadList(macros, c.macros, readMacro);
    const XmlNode* properties = xmlChild(root, "properties");
    xmlCheckVersion(properties);
    xmlReadList(properties, c.properties, readProperty);
    return c;
}

Configuration readConfigurationXml(const QFileInfo& file)
{
    // The nodes belong to the archive, so it has to live until the configuration, which holds its
    // own strings, has been filled.
    XmlArchive archive(file);
    return readConfigurationDocument(&archive.document());
}

ConfigurationLoad loadConfigurationXml(const QFileInfo& file)
{
    ConfigurationLoad result;
    try {
        // emplace runs only once the read has succeeded, so a failed load leaves configuration
        // without a value and error with the reason.
        result.configuration.emplace(readConfigurationXml(file));
    }
    catch (const XmlReadError& e) {
        // This handler stands before the general one so that a content error is reported with its
        // kind and path, not just with what().
        result.error = "File \"" + file.fileName().toStdString() + "\" could not be loaded: " + describe(e);
    }
    catch (const std::exception& e) {
        // What kept the file from being read at all (missing, too large, not an archive).
        result.error = "File \"" + file.fileName().toStdString() + "\" could not be loaded: " + e.what();
    }
    return result;
}

} // namespace camdxf
