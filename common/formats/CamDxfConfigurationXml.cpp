/*
 * Reads the maker's XML by recursive descent and fills a Configuration in place. read() checks the
 * file and passes it to readDevice(), which runs a Parser over a stream reader and turns the
 * reader's error state into a message with a position. An element method checks its attributes
 * while the start tag is current, consumes the rest through loop(), and stores its result only
 * after the end tag. The reader's position and error are the state these methods share. The
 * configuration is appended to without being cleared, so it has to arrive empty, and it may be
 * partly filled after a failure.
 */
#include "formats/CamDxfConfigurationXml.h"

#include <cmath>
#include <initializer_list>

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QXmlStreamReader>

namespace camdxf {

namespace {

// The context is fixed here because the texts are raised from Parser and other code without a tr()
// of its own. Translations are found only when they are filed under exactly this context; the
// disambiguation tells equal source texts apart.
QString tx(const char* text, const char* disambiguation = nullptr)
{
    return QCoreApplication::translate("camdxf::ConfigurationXml", text, disambiguation);
}

std::string utf8(QStringView s)
{
    return s.toString().toStdString();
}

// The grammar of the maker's file. Every element reader runs until the end
// tag of its element or until the stream reader is at its end, which a
// raised error forces, so the first fault unwinds every level.
class Parser {
public:
    Parser(QXmlStreamReader& reader, Configuration& configuration)
        : r(reader)
        , c(configuration)
    {
    }

    bool document();

private:
    enum class TextKind { Forbidden, Data };

    // Raising makes the current token Invalid and atEnd() true, so the enclosing loops stop
    // without consuming more. No exception is thrown, so the method that raises still has to
    // return by itself.
    void raise(const QString& message) { r.raiseError(message); }
    void raiseUnknownTag(const QString& in)
    {
        raise(tx("Unknown tag \"%1\" in %2 Element").arg(r.name().toString(), in));
    }
    void raiseNoElements(const QString& label) { raise(tx("No elements allowed in \"%1\".").arg(label)); }
    void raiseMissingAttribute(const QString& element, const QString& attribute)
    {
        raise(tx("Element \"%1\" must have \"%2\" attribute.").arg(element, attribute));
    }
    void raiseInvalidValue(const QString& value, const QString& attribute)
    {
        raise(tx("\"%1\" is not a valid value for attribute \"%2\".").arg(value, attribute));
    }

    // Runs the loop of one element: onStart is called for each child start
    // tag and must read that child whole; text goes to *text when it is data.
    template <class OnStart> bool loop(OnStart onStart, QString* text = nullptr)
    {
        // True means that this element's own end tag was consumed. That holds only because onStart
        // either reads its child up to the child's end tag or raises an error; a handler that just
        // returned would let the child's end tag pass for this one's. For a Process with one
        // Macro, the macro's loop takes the first end tag and the process's loop the second.
        while (!r.atEnd()) {
            switch (r.readNext()) {
            case QXmlStreamReader::StartElement:
                onStart();
                break;
            case QXmlStreamReader::EndElement:
                return true;
            case QXmlStreamReader::Comment:
                break;
            case QXmlStreamReader::Characters:
                // Without a text pointer, the whitespace that indents child elements is still
                // tolerated, and other characters are a fault.
                if (text != nullptr)
                    *text = r.text().toString();
                else if (!r.isWhitespace())
                    raise(tx("Unexpected XML text."));
                break;
            case QXmlStreamReader::Invalid:
                return false;
            // Processing instructions and unresolved entity references land here and are refused,
            // while comments are skipped.
            default:
                raise(tx("Unexpected XML text."));
                break;
            }
        }
        return false;
    }

    // False (with the error raised) when an attribute is not in the list.
    bool checkAttributes(const QString& label, std::initializer_list<const char*> allowed)
    {
        // Names are compared exactly, including case, so a misspelt optional attribute is reported
        // instead of passing for an absent one. An empty list, as textList() passes, refuses every
        // attribute.
        for (const QXmlStreamAttribute& a : r.attributes()) {
            bool ok = false;
            for (const char* name : allowed)
                ok = ok || a.qualifiedName() == QLatin1String(name);
            if (!ok) {
                raise(tx("\"%1\" does not require attribute \"%2\".").arg(label, a.qualifiedName().toString()));
                return false;
            }
        }
        return true;
    }

    // "true" or "false"; empty or absent gives the default.
    bool boolAttribute(const char* name, bool fallback, bool& out)
    {
        // Only the lower-case words count, so "True" or "1" raises an error. In that case out
        // keeps its old value and the caller must return.
        const QStringView v = r.attributes().value(QLatin1String(name));
        if (v.isEmpty()) {
            out = fallback;
            return true;
        }
        if (v == QLatin1String("true")) {
            out = true;
            return true;
        }
        if (v == QLatin1String("false")) {
            out = false;
            return true;
        }
        raiseInvalidValue(v.toString(), QLatin1String(name));
        return false;
    }

    // A required, non-empty attribute. The import also fails with the
    // same message for an empty one instead of ending without a text.
    bool requiredAttribute(const QString& element, const char* name, QString& out)
    {
        out = r.attributes().value(QLatin1String(name)).toString();
        if (out.isEmpty()) {
            raiseMissingAttribute(element, QLatin1String(name));
            return false;
        }
        return true;
    }

    // An optional number: absent or empty leaves "not set"; anything that
    // is not a finite number is refused so the import never goes on at a
    // wrong nesting level.
    bool numberAttribute(const char* name, double& out)
    {
        const QStringView v = r.attributes().value(QLatin1String(name));
        // Assigned before the checks, so an absent, empty or refused attribute leaves a defined
        // value.
        out = NumberProperty::kNotSet;
        if (v.isEmpty())
            return true;
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok || !std::isfinite(d)) {
            raiseInvalidValue(v.toString(), QLatin1String(name));
            return false;
        }
        out = d;
        return true;
    }

    void root();
    void product();
    void property();
    void number(const std::string& name, bool mandatory);
    void text(const std::string& name, bool mandatory);
    void textList(const std::string& name, bool mandatory);
    void value(TextListProperty& list);
    void process();
    void macro();
    void parameter(Macro& m);

    // Neither object is owned; the reader and the configuration must both outlive the parser.
    QXmlStreamReader& r;
    Configuration& c;
};

// Walks the top level of the document. True needs the document's end, a root element and no error.
// After a fault inside root(), atEnd() ends this loop and the last return gives false.
bool Parser::document()
{
    bool rootRead = false;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartDocument:
            // The text must match exactly, so an empty version string is refused too.
            if (r.documentVersion() != QLatin1String("1.0"))
                raise(tx("XML version must be \"%1\"").arg(QLatin1String("1.0")));
            break;
        case QXmlStreamReader::EndDocument:
            return rootRead && !r.hasError();
        case QXmlStreamReader::StartElement:
            if (rootRead)
                raise(tx("Only one root element allowed."));
            else if (r.name() != QLatin1String("CAMDXFConfiguration"))
                raise(tx("This is not an Intermac DXF Configuration XML file."));
            else {
                rootRead = true;
                root();
            }
            break;
        case QXmlStreamReader::Comment:
            break;
        case QXmlStreamReader::Characters:
            if (!r.isWhitespace())
                raise(tx("Unexpected XML text."));
            break;
        case QXmlStreamReader::Invalid:
            return false;
        // A DTD or a processing instruction outside the root lands here and ends the import.
        default:
            raise(tx("Unexpected XML text."));
            break;
        }
    }
    return false;
}

void Parser::root()
{
    if (!checkAttributes(QStringLiteral("CAMDXFConfiguration"), { "Version" }))
        return;
    const QString version = r.attributes().value(QLatin1String("Version")).toString();
    const QStringList parts = version.split(QLatin1Char('.'));
    // The second part is not examined: "1.7" splits into "1" and "7" and passes, while "1", "2.0"
    // and "1.2.3" are refused. A missing Version splits into a single empty part and gets the same
    // message.
    if (parts.size() != 2 || parts[0] != QLatin1String("1")) {
        raise(tx("The Intermac DXF Configuration XML file is not compatible with this software."));
        return;
    }
    c.version = version.toStdString();
    loop([this] {
        // This test comes before the names, so an unknown tag with an attribute is reported for
        // its attribute. Product and Process may come in either order and repeat; their contents
        // are appended.
        if (!r.attributes().isEmpty()) {
            raise(tx("No attributes allowed on element \"%1\".").arg(r.name().toString()));
        }
        else if (r.name() == QLatin1String("Product")) {
            product();
        }
        else if (r.name() == QLatin1String("Process")) {
            process();
        }
        else {
            raise(tx("Encountered unknown tag \"%1\".").arg(r.name().toString()));
        }
    });
}

void Parser::product()
{
    const bool ended = loop([this] {
        if (r.name() == QLatin1String("Reference")) {
            // A Reference is read and stored just like a Property, so only its place at the front
            // of the list sets it apart. Requiring an empty list keeps it there, and also refuses
            // a second Reference once the first has stored something.
            if (!c.properties.empty())
                raise(tx("The \"Reference\" element has to be before the \"Property\" elements."));
            else
                property();
        }
        else if (r.name() == QLatin1String("Property")) {
            property();
        }
        else {
            raiseUnknownTag(QStringLiteral("Product"));
        }
    });
    // Testing ended first lets an earlier fault keep its own message instead of being replaced by
    // this one.
    if (ended && c.properties.empty())
        raise(tx("Not all required properties are specified."));
}

void Parser::property()
{
    const QString label = QStringLiteral("Property");
    if (!checkAttributes(label, { "Name", "Mandatory" }))
        return;
    QString name;
    if (!requiredAttribute(label, "Name", name))
        return;
    // A property is mandatory unless the file says "false"; an absent or empty attribute gives
    // true.
    bool mandatory = true;
    if (!boolAttribute("Mandatory", true, mandatory))
        return;
    const std::string nameUtf8 = name.toStdString();
    // The child element decides the kind of object and appends it under the name and flag read
    // above. Without such a child, nothing is added to the list.
    loop([&] {
        if (r.name() == QLatin1String("TextList"))
            textList(nameUtf8, mandatory);
        else if (r.name() == QLatin1String("Text"))
            text(nameUtf8, mandatory);
        else if (r.name() == QLatin1String("Number"))
            number(nameUtf8, mandatory);
        else
            raiseUnknownTag(label);
    });
}

void Parser::number(const std::string& name, bool mandatory)
{
    const QString label = QStringLiteral("Number");
    if (!checkAttributes(label, { "Min", "Max", "Default" }))
        return;
    auto p = std::make_unique<NumberProperty>(name, mandatory);
    // The chain stops at the first bad attribute, so that one is reported. A Default outside Min
    // and Max is stored as read; the range counts in Configuration::firstInvalidProperty().
    if (!numberAttribute("Min", p->min) || !numberAttribute("Max", p->max) || !numberAttribute("Default", p->value))
        return;
    // The object joins the list only after its end tag, so a fault inside the element frees it and
    // leaves no half-read property behind.
    if (loop([&] { raiseNoElements(label); }))
        c.properties.push_back(std::move(p));
}

void Parser::text(const std::string& name, bool mandatory)
{
    const QString label = QStringLiteral("Text");
    if (!checkAttributes(label, { "Default" }))
        return;
    auto p = std::make_unique<TextProperty>(name, mandatory);
    // Copied before loop() moves the reader past the start tag. An absent Default and an empty one
    // both give an empty text.
    p->value = utf8(r.attributes().value(QLatin1String("Default")));
    if (loop([&] { raiseNoElements(label); }))
        c.properties.push_back(std::move(p));
}

void Parser::textList(const std::string& name, bool mandatory)
{
    if (!checkAttributes(QStringLiteral("TextList"), {}))
        return;
    auto p = std::make_unique<TextListProperty>(name, mandatory);
    // The list is still owned here while value() fills it. Its selectedIndex stays -1 when no
    // Value is marked as the default.
    const bool ended = loop([&] {
        if (r.name() == QLatin1String("Value"))
            value(*p);
        else
            raiseUnknownTag(QStringLiteral("Property"));
    });
    if (ended)
        c.properties.push_back(std::move(p));
}

void Parser::value(TextListProperty& list)
{
    const QString label = QStringLiteral("Value");
    if (!checkAttributes(label, { "Default" }))
        return;
    bool isDefault = false;
    if (!boolAttribute("Default", false, isDefault))
        return;
    QString content;
    if (!loop([&] { raiseNoElements(label); }, &content))
        return;
    const std::string item = content.toStdString();
    size_t index = 0;
    // Equal texts share one entry, and index ends at that entry or at the place where a new one
    // goes. With "A", "B" and a second "A" marked as default, items stays {A, B} and selectedIndex
    // becomes 0. Entries are only appended, so a stored index stays valid.
    while (index < list.items.size() && list.items[index] != item)
        ++index;
    if (index == list.items.size())
        list.items.push_back(item);
    if (isDefault) {
        // A second default is refused even when it repeats the same text. The error makes the loop
        // in textList() return false, so the whole list is dropped.
        if (list.selectedIndex >= 0)
            raise(tx("Only one \"Value\" can be set to \"Default\" in a \"TextList\"."));
        else
            list.selectedIndex = static_cast<int32_t>(index);
    }
}

void Parser::process()
{
    loop([this] {
        if (r.name() == QLatin1String("Macro"))
            macro();
        else
            raiseUnknownTag(QStringLiteral("Process"));
    });
}

void Parser::macro()
{
    const QString label = QStringLiteral("Macro");
    if (!checkAttributes(label, { "Name", "Profile", "Clockwise", "ToolSide" }))
        return;
    QString name;
    QString profile;
    if (!requiredAttribute(label, "Name", name) || !requiredAttribute(label, "Profile", profile))
        return;
    Macro m(name.toStdString(), profile.toStdString());
    // An absent or empty attribute leaves the DirectionNotGiven that Macro starts with; a value
    // other than the two words is a fault.
    const QStringView clockwise = r.attributes().value(QLatin1String("Clockwise"));
    if (clockwise == QLatin1String("true"))
        m.direction = Macro::Clockwise;
    else if (clockwise == QLatin1String("false"))
        m.direction = Macro::CounterClockwise;
    else if (!clockwise.isEmpty())
        return raiseInvalidValue(clockwise.toString(), QStringLiteral("Clockwise"));
    // Follows the same pattern, with SideNotGiven kept when nothing is stated.
    const QStringView side = r.attributes().value(QLatin1String("ToolSide"));
    if (side == QLatin1String("left"))
        m.side = Macro::Left;
    else if (side == QLatin1String("right"))
        m.side = Macro::Right;
    else if (!side.isEmpty())
        return raiseInvalidValue(side.toString(), QStringLiteral("ToolSide"));
    const bool ended = loop([&] {
        if (r.name() == QLatin1String("Parameter"))
            parameter(m);
        else
            raiseUnknownTag(label);
    });
    // Macros keep the order of the file, and a repeated Profile is not refused. The order
    // therefore matters, because macroIndexForProfile() gives the first match.
    if (ended)
        c.macros.push_back(std::move(m));
}

void Parser::parameter(Macro& m)
{
    const QString label = QStringLiteral("Parameter");
    if (!checkAttributes(label, { "Name" }))
        return;
    QString name;
    if (!requiredAttribute(label, "Name", name))
        return;
    QString content;
    // Equal parameter names are kept side by side in file order, and an element without text gives
    // an empty value.
    if (loop([&] { raiseNoElements(label); }, &content))
        m.parameters.push_back(Parameter { name.toStdString(), content.toStdString() });
}

} // namespace

ConfigurationXml::ConfigurationXml(QObject* parent)
    : QObject(parent)
{
}

bool ConfigurationXml::read(const QString& path, Configuration& configuration)
{
    const QFileInfo info(path);
    // Only the last suffix is dropped, so "mill.v2.xml" gives "mill.v2". The same text names the
    // file in messages and becomes the configuration's name.
    const QString baseName = info.completeBaseName();
    m_error.clear();
    if (path.isEmpty() || !info.exists()) {
        m_error = tx("File \"%1\" could not be found.").arg(baseName);
        return false;
    }
    QFile file(info.absoluteFilePath());
    // A directory passes the existence test above, so it is turned away here. Up to this point and
    // through the size check, a failure leaves the configuration untouched.
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        m_error = tx("File \"%1\" is not accessible.").arg(baseName);
        return false;
    }
    // A file of exactly kMaxFileBytes is still read. The check has to come before parsing because
    // Parser sets no limit on what it stores; a direct call of readDevice() does not go through
    // it.
    if (file.size() > kMaxFileBytes) {
        m_error = tx("File \"%1\" is too large.").arg(baseName);
        return false;
    }
    const bool ok = readDevice(file, baseName, configuration);
    file.close();
    return ok;
}

bool ConfigurationXml::readDevice(QIODevice& device, const QString& baseName, Configuration& configuration)
{
    m_error.clear();
    QXmlStreamReader reader(&device);
    Parser parser(reader, configuration);
    const bool ok = parser.document();
    // Set whatever the outcome, so a failed parse changes the name as well.
    configuration.name = baseName.toStdString();
    if (reader.hasError()) {
        switch (reader.error()) {
        case QXmlStreamReader::UnexpectedElementError:
            m_error = tx("Unexpected element in Xml file.");
            break;
        // These are the faults the parser raised itself, whose texts are already translated and
        // specific. The reader's own errors get a general text instead.
        case QXmlStreamReader::CustomError:
            m_error = reader.errorString();
            break;
        case QXmlStreamReader::NotWellFormedError:
            m_error = tx("Xml format error.");
            break;
        case QXmlStreamReader::PrematureEndOfDocumentError:
        default: {
            // A failed read can look like data that merely stops early. For a file device its own
            // error state tells the two apart; another kind of device gets the premature end text.
            const auto* file = qobject_cast<const QFileDevice*>(&device);
            const bool fileError = file != nullptr && file->error() != QFileDevice::NoError;
            m_error = fileError ? tx("Xml file read error.") : tx("Premature end of Xml file.");
            break;
        }
        }
        m_error += QLatin1Char('\n');
        m_error += tx("Line: %1, Column: %2.", "Xml Reader")
                       .arg(QString::number(reader.lineNumber()), QString::number(reader.columnNumber()));
    }
    if (!ok && m_error.isEmpty()) {
        // A document that ended without its root element: never fail silently.
        m_error = tx("Premature end of Xml file.") + QLatin1Char('\n')
            + tx("Line: %1, Column: %2.", "Xml Reader")
                  .arg(QString::number(reader.lineNumber()), QString::number(reader.columnNumber()));
    }
    return ok && !reader.hasError();
}

} // namespace camdxf
