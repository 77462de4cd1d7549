/*
 * Parses the XML form of a definition list into an MsrAttrDefList, or into an error text with a
 * position. read() takes a size-limited block from the device and gives it to one AttrDefXmlPass,
 * where readDocument() hands the root to readRoot(), which passes fields to readField() and on to
 * the reader for their type. These methods share one forward-only stream reader, so an element's
 * method must leave it on that element's end tag or in the error state. The list grows field by
 * field but is handed out only when the whole document has passed.
 */
#include "measurement/MsrAttrDefXml.h"

#include <QtCore/QByteArray>
#include <QtCore/QFileDevice>
#include <QtCore/QIODevice>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>
#include <QtCore/QXmlStreamReader>

#include <cmath>
#include <optional>
#include <vector>

#include "measurement/MsrAttrDef.h"

namespace TqnSD {

namespace {

// The two root names accepted when the caller of read() demands none; readRoot() also lists them
// in its error message.
const QString kXmlProjectRoot = QStringLiteral("ProjectFields");
const QString kXmlMeasurementRoot = QStringLiteral("MeasurementFields");

// The length is passed explicitly and the result owns its characters, so it can outlive the
// QString. Callers hand on c_str(), which stays valid only while the returned string exists.
std::u16string xmlWide(const QString& text)
{
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size()));
}

// Base 10 is fixed, so a prefix such as "0x10" is refused. A value outside the int range fails as
// well: "2147483648" gives nullopt, not a wrapped number.
std::optional<int32_t> xmlInteger(const QString& text)
{
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    return ok ? std::optional<int32_t>(v) : std::nullopt;
}

// Numbers without the user's locale; a NaN or an infinity is no bound and no entry.
std::optional<double> xmlNumber(const QString& text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

// The version of an XML declaration at the start of an ASCII-compatible text; empty when
// there is none. The parser refuses versions it does not know before the first token.
QString declaredVersion(const QByteArray& data)
{
    // The three optional leading characters are the UTF-8 byte order mark, seen as one Latin-1
    // character per byte. The capture is the bare version: <?xml version="1.1"?> yields "1.1".
    static const QRegularExpression kDeclaration(
        QStringLiteral("^(?:\\xEF\\xBB\\xBF)?\\s*<\\?xml\\s+version\\s*=\\s*[\"']([^\"']*)[\"']"));
    // Latin-1 maps every byte to exactly one character, so this works before any decoding and
    // cannot fail on bytes that are invalid in UTF-8. The declaration must stand at the start, so
    // the first 256 bytes are enough to look at.
    const QRegularExpressionMatch m = kDeclaration.match(QString::fromLatin1(data.left(256)));
    return m.hasMatch() ? m.captured(1) : QString();
}

// The ItemType of a menu. It selects the check in readItem() and the definition built in
// readMenuField(): Text becomes a string definition, Integer an integer one, Number a double one.
enum class ItemKind { Text, Integer, Number };

// One pass over one document. Every rule that fails raises a custom error on the
// reader, which puts it at its end: the loops stop at their next token.
class AttrDefXmlPass {
public:
    AttrDefXmlPass(const QByteArray& data, const QString* rootName)
        : m_xml(data)
        , m_rootName(rootName)
    {
        // readDocument() lets a DTD pass, so a document can declare its own entities. The limit
        // bounds how far one of them may expand; beyond it the parser reports the document as not
        // well-formed.
        m_xml.setEntityExpansionLimit(MsrAttrDefXml::kMaxEntityExpansion);
    }

    std::unique_ptr<MsrAttrDefList> readDocument();
    // Lets read() inspect the error kind, message and position after the pass has ended.
    QXmlStreamReader& reader() { return m_xml; }

private:
    // A later call replaces the message of an earlier one. For the same reason the token loops
    // leave Invalid tokens alone: raising an error there would overwrite the parser's own error,
    // whose kind read() needs to choose its text.
    void fail(const QString& message) { m_xml.raiseError(message); }
    void readRoot();
    void readField();
    bool onlyAttributes(const QStringList& allowed);
    void readPlainField(const QString& typeText, const std::u16string& name, const QString& type);
    void readCustomField(const std::u16string& name);
    void readMenuField(const QString& typeText, const std::u16string& name, bool immutable);
    void readItem(ItemKind kind, const QString& kindText, std::vector<QString>& entries);
    bool readContentUpToEnd(const QString& typeText);
    std::optional<int32_t> readDecimals(bool& failed);
    // The list stores a clone and gives it the next array index of its kind, so callers may pass
    // locals and temporaries. A definition must be complete before this call; later changes to the
    // local do not reach the list.
    void append(const MsrAttrDef& d) { m_list->append(d); }

    QXmlStreamReader m_xml;
    // Not owned; the caller's string must outlive the pass. Null means that either of the two
    // known root names will do.
    const QString* m_rootName;
    // Null until readRoot() has got past the Version attribute, and null again after any error
    // found there. readField() relies on it being set.
    std::unique_ptr<MsrAttrDefList> m_list;
    bool m_sawRoot = false;
};

// Walks the top level of the document. readRoot() consumes everything up to the root's end tag, so
// this loop sees just what stands before and after the root. The list is released at EndDocument,
// not at the root's end, because content after the root can still spoil the document.
std::unique_ptr<MsrAttrDefList> AttrDefXmlPass::readDocument()
{
    bool sawDeclaration = false;
    while (!m_xml.atEnd()) {
        const QXmlStreamReader::TokenType token = m_xml.readNext();
        switch (token) {
        case QXmlStreamReader::StartDocument:
            sawDeclaration = true;
            // A version unknown to the parser ends in the parser's own error, so what this test
            // catches in practice is the empty version of a document without a declaration.
            if (m_xml.documentVersion() != QLatin1String("1.0"))
                fail(MsrAttrDefXml::tr("XML version muse be \"1.0\""));
            break;
        // Tolerated around the root only. Inside the root and its fields, the loops accept
        // comments but refuse processing instructions and unresolved entity references.
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
        case QXmlStreamReader::ProcessingInstruction:
            break;
        case QXmlStreamReader::Characters:
            if (!m_xml.isWhitespace())
                fail(MsrAttrDefXml::tr("Unexpected XML text."));
            break;
        case QXmlStreamReader::StartElement:
            // A document without a declaration has an empty version.
            if (!sawDeclaration) {
                fail(MsrAttrDefXml::tr("XML version muse be \"1.0\""));
                break;
            }
            if (m_sawRoot) {
                fail(MsrAttrDefXml::tr("Only one root element is allowed."));
                m_list.reset();
                break;
            }
            m_sawRoot = true;
            readRoot();
            break;
        case QXmlStreamReader::EndDocument:
            // m_list is a member, so it is not moved implicitly on return; the explicit move gives
            // up ownership and leaves the pass without a list.
            if (!m_xml.hasError())
                return std::move(m_list);
            break;
        default:
            break;
        }
    }
    return nullptr;
}

// Checks the root's name and attributes, creates the list and reads fields until the root's end
// tag. A failed check does not always return: the error makes atEnd() true, the field loop is
// skipped, and the test at the end drops the list. When several checks fail, the last message
// wins: a wrong root that also lacks Version is reported for the missing Version.
void AttrDefXmlPass::readRoot()
{
    const QString element = m_xml.name().toString();
    if (m_rootName != nullptr) {
        if (element != *m_rootName)
            fail(MsrAttrDefXml::tr("This is not a \"%1\" file.").arg(*m_rootName));
    }
    else if (element != kXmlProjectRoot && element != kXmlMeasurementRoot) {
        fail(MsrAttrDefXml::tr("Root element must be one of:") + QLatin1Char(' ')
            + QStringList { kXmlProjectRoot, kXmlMeasurementRoot }.join(QStringLiteral(", ")));
    }
    const QXmlStreamAttributes attributes = m_xml.attributes();
    if (!attributes.hasAttribute(QStringLiteral("Version"))) {
        // This check has to return, since the list created below takes its version from the
        // attribute.
        fail(MsrAttrDefXml::tr("%1 must have a \"%2\" attribute.").arg(element, QStringLiteral("Version")));
        return;
    }
    // Only the count is tested here; the steps below still run.
    if (attributes.size() > 2)
        fail(MsrAttrDefXml::tr("Only \"Version\" and \"Locked\" attributes are allowed on element \"%1\".")
                 .arg(element));
    bool locked = false;
    if (attributes.hasAttribute(QStringLiteral("Locked"))) {
        // Surrounding blanks are ignored but case counts: " true " locks the list, while "TRUE"
        // and an empty value are errors.
        const QString value = attributes.value(QStringLiteral("Locked")).toString().trimmed();
        if (value == QLatin1String("true"))
            locked = true;
        else if (value != QLatin1String("false"))
            fail(MsrAttrDefXml::tr("Attribute \"Locked\" must have value \"true\" or \"false\"."));
    }
    m_list = std::make_unique<MsrAttrDefList>();
    m_list->setVersion(xmlWide(attributes.value(QStringLiteral("Version")).toString().trimmed()).c_str());
    while (!m_xml.atEnd()) {
        const QXmlStreamReader::TokenType token = m_xml.readNext();
        // Every successful readField() has already consumed its field's end tag, so an end tag
        // seen here can only be the root's. A field reader that stopped short of its end tag would
        // end the list too early.
        if (token == QXmlStreamReader::EndElement)
            break;
        if (token == QXmlStreamReader::StartElement)
            readField();
        else if (token == QXmlStreamReader::Comment || (token == QXmlStreamReader::Characters && m_xml.isWhitespace()))
            continue;
        else if (token != QXmlStreamReader::Invalid)
            fail(MsrAttrDefXml::tr("Unexpected XML text."));
    }
    // The flag is set after the fields. append() pays no attention to it, so a locked file fills
    // its list in the same way as an unlocked one.
    if (locked && m_list)
        m_list->setLocked(true);
    if (m_xml.hasError())
        m_list.reset();
}

// Looks at the reader's current start element, so it must run before the next readNext(). It stops
// at the first name that is not allowed and raises the error itself; the caller only has to
// return.
bool AttrDefXmlPass::onlyAttributes(const QStringList& allowed)
{
    for (const QXmlStreamAttribute& a : m_xml.attributes()) {
        if (!allowed.contains(a.name().toString())) {
            fail(MsrAttrDefXml::tr("Found illegal attribute: \"%1\" in \"%2\".")
                     .arg(a.name().toString(), m_xml.name().toString()));
            return false;
        }
    }
    return true;
}

// Validates one field's tag, name and type, then leaves its content and the appending to the
// reader for that type. Every early return has raised an error before, which is what lets
// readRoot() call this without looking at a result.
void AttrDefXmlPass::readField()
{
    const QString element = m_xml.name().toString();
    if (element != QLatin1String("Field")) {
        fail(MsrAttrDefXml::tr("Custom XML tag \"%1\", expecting \"%2\".").arg(element, QStringLiteral("Field")));
        return;
    }
    const QXmlStreamAttributes attributes = m_xml.attributes();
    if (!attributes.hasAttribute(QStringLiteral("Name"))) {
        fail(MsrAttrDefXml::tr("Tag \"%1\" must have attribute \"%2\".").arg(element, QStringLiteral("Name")));
        return;
    }
    // Trimming comes before the tests, so " Length " is stored as "Length" and a name of blanks
    // alone counts as empty. White space left after trimming lies inside the name, and "Part
    // Length" is refused.
    const QString nameText = attributes.value(QStringLiteral("Name")).toString().trimmed();
    if (nameText.isEmpty()) {
        fail(MsrAttrDefXml::tr("Attribute \"%1\" must have a value.").arg(QStringLiteral("Name")));
        return;
    }
    static const QRegularExpression kWhiteSpace(QStringLiteral("\\s+"));
    if (nameText.contains(kWhiteSpace)) {
        fail(MsrAttrDefXml::tr("Field name \"%1\" must not contain white space.").arg(nameText));
        return;
    }
    const std::u16string name = xmlWide(nameText);
    // The comparison is exact, so "Length" and "length" can stand side by side, while a second
    // "Length" is refused. This keeps names unique within a list read here.
    if (m_list->indexOf(name.c_str()) >= 0) {
        fail(MsrAttrDefXml::tr("Field \"%1\" already defined.").arg(nameText));
        return;
    }
    // Compared as written, not trimmed; absent or empty is "TextOpt".
    const QString typeText = attributes.value(QStringLiteral("Type")).toString();
    // Both spellings are kept: type, with the default filled in, drives the decisions, while
    // typeText is what the content errors quote.
    const QString type = typeText.isEmpty() ? QStringLiteral("TextOpt") : typeText;
    static const QStringList kTextTypes { QStringLiteral("ReadOnly"), QStringLiteral("ReadOnlyOpt"),
        QStringLiteral("Text"), QStringLiteral("TextOpt"), QStringLiteral("Remark"), QStringLiteral("Integer"),
        QStringLiteral("Number") };
    // The type also settles the immutable flag: Menu sets it and FreeMenu does not, though both
    // are read by the same method.
    if (kTextTypes.contains(type))
        readPlainField(typeText, name, type);
    else if (type == QLatin1String("Menu") || type == QLatin1String("FreeMenu"))
        readMenuField(typeText, name, type == QLatin1String("Menu"));
    else if (type == QLatin1String("Custom"))
        readCustomField(name);
    else
        fail(MsrAttrDefXml::tr("Illegal value for attribute %1: \"%2\"\nExpecting: %3")
                 .arg(QStringLiteral("Type"), type,
                     QStringLiteral("ReadOnly,ReadOnlyOpt,Text,TextOpt,\nInteger,Number,Menu or FreeMenu.")));
}

// Up to the field's end tag, where nothing but comments may stand.
bool AttrDefXmlPass::readContentUpToEnd(const QString& typeText)
{
    // Stricter than a custom field: white space arrives as Characters and is refused too, so a
    // line break between the start and end tags is already an error. False means that the input or
    // an error came before the end tag.
    while (!m_xml.atEnd()) {
        const QXmlStreamReader::TokenType token = m_xml.readNext();
        if (token == QXmlStreamReader::EndElement)
            return true;
        if (token == QXmlStreamReader::Comment)
            continue;
        if (token == QXmlStreamReader::Characters)
            fail(MsrAttrDefXml::tr("Field of type \"%1\" must be empty.").arg(typeText));
        else if (token != QXmlStreamReader::Invalid)
            fail(MsrAttrDefXml::tr("Unexpected XML text."));
    }
    return false;
}

// Two signals are needed because an absent attribute is no error: it gives nullopt with failed
// false. A value out of range is still returned, so 17 comes back as 17 with failed true; callers
// must test failed before they use the result.
std::optional<int32_t> AttrDefXmlPass::readDecimals(bool& failed)
{
    failed = false;
    const QXmlStreamAttributes attributes = m_xml.attributes();
    if (!attributes.hasAttribute(QStringLiteral("Decimals")))
        return std::nullopt;
    const std::optional<int32_t> v = xmlInteger(attributes.value(QStringLiteral("Decimals")).toString());
    if (!v) {
        fail(MsrAttrDefXml::tr("Attribute \"Decimals\" has non-numeric value."));
        failed = true;
    }
    else if (*v < 0 || *v > 16) {
        fail(MsrAttrDefXml::tr("The value for attribute \"Decimals\" must be between 0 and 16."));
        failed = true;
    }
    return v;
}

// Reads the fields that have no items. Attributes are checked first, then the content, then the
// order of the bounds, and only a field that passes all of it is appended.
void AttrDefXmlPass::readPlainField(const QString& typeText, const std::u16string& name, const QString& type)
{
    const bool isInteger = type == QLatin1String("Integer");
    const bool isNumber = type == QLatin1String("Number");
    if (isInteger || isNumber) {
        QStringList allowed { QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Minimum"),
            QStringLiteral("Maximum") };
        if (isNumber)
            allowed << QStringLiteral("Decimals");
        if (!onlyAttributes(allowed))
            return;
    }
    else if (m_xml.attributes().size() > 2 && !onlyAttributes({ QStringLiteral("Name"), QStringLiteral("Type") })) {
        return;
    }
    // Bounds (and decimals) are read before the content.
    std::optional<double> bounds[2];
    const QXmlStreamAttributes attributes = m_xml.attributes();
    int32_t decimals = -1;
    if (isInteger || isNumber) {
        // The positions match bounds: index 0 is the minimum, index 1 the maximum.
        const char* keys[2] = { "Minimum", "Maximum" };
        for (int i = 0; i < 2; ++i) {
            const QString key = QLatin1String(keys[i]);
            if (!attributes.hasAttribute(key))
                continue;
            const QString text = attributes.value(key).toString();
            if (isInteger) {
                // Integer bounds travel through the shared double array. A double holds every
                // int32_t exactly, so the casts back further down lose nothing.
                if (const std::optional<int32_t> v = xmlInteger(text))
                    bounds[i] = *v;
            }
            else {
                bounds[i] = xmlNumber(text);
            }
            // Reached only when the attribute is present, so an empty slot means unreadable text:
            // Minimum="" or Minimum="abc" is an error, whereas a missing Minimum just leaves the
            // field without a lower bound.
            if (!bounds[i]) {
                fail(MsrAttrDefXml::tr("Attribute \"%1\" has non-numeric value.").arg(key));
                return;
            }
        }
        if (isNumber) {
            bool failed = false;
            // Takes the attributes from the reader itself, not from the local copy, so it has to
            // run before readContentUpToEnd() moves past the start tag.
            const std::optional<int32_t> d = readDecimals(failed);
            if (failed)
                return;
            decimals = d.value_or(-1);
        }
    }
    if (!readContentUpToEnd(typeText) || m_xml.hasError())
        return;
    // Equal bounds are accepted: 5 to 5 allows a single value, while a minimum of 5 with a maximum
    // of 4 is refused. With one bound missing there is nothing to compare.
    if (bounds[0] && bounds[1] && *bounds[1] < *bounds[0]) {
        fail(MsrAttrDefXml::tr("The specified maximum must be >= minimum."));
        return;
    }
    if (isInteger) {
        MsrAttrDefInteger d(name.c_str(), false);
        // The has flags carry the meaning. A minVal of 0 with hasMin false says that there is no
        // bound, not that the bound is zero.
        d.hasMin = bounds[0].has_value();
        d.minVal = bounds[0] ? static_cast<int32_t>(*bounds[0]) : 0;
        d.hasMax = bounds[1].has_value();
        d.maxVal = bounds[1] ? static_cast<int32_t>(*bounds[1]) : 0;
        append(d);
    }
    else if (isNumber) {
        MsrAttrDefDouble d(name.c_str(), false);
        d.hasMin = bounds[0].has_value();
        d.minVal = bounds[0].value_or(0.0);
        d.hasMax = bounds[1].has_value();
        d.maxVal = bounds[1].value_or(0.0);
        d.decimals = decimals;
        append(d);
    }
    else if (type == QLatin1String("Remark")) {
        append(MsrAttrDefRemark(name.c_str(), false));
    }
    else {
        // The name of the type encodes two flags. ReadOnly gives immutable and not empty,
        // ReadOnlyOpt immutable and may be empty, Text changeable and not empty, TextOpt
        // changeable and may be empty. It must be type that is tested, as typeText may be empty
        // where TextOpt is meant.
        const bool readOnly = type.startsWith(QLatin1String("ReadOnly"));
        const bool optional = type.endsWith(QLatin1String("Opt"));
        append(MsrAttrDefString(name.c_str(), readOnly, optional, false));
    }
}

// The definition is appended only when the end tag arrives, so a field with content never reaches
// the list. Unlike the plain fields, this one may hold white space between its tags.
void AttrDefXmlPass::readCustomField(const std::u16string& name)
{
    while (!m_xml.atEnd()) {
        const QXmlStreamReader::TokenType token = m_xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            append(MsrAttrDefCustom(name.c_str(), true));
            return;
        }
        if (token == QXmlStreamReader::Comment)
            continue;
        if (token == QXmlStreamReader::StartElement
            || (token == QXmlStreamReader::Characters && !m_xml.text().trimmed().isEmpty()))
            fail(MsrAttrDefXml::tr("A \"Custom\" field must be empty."));
        else if (token != QXmlStreamReader::Characters && token != QXmlStreamReader::Invalid)
            fail(MsrAttrDefXml::tr("Unexpected XML text."));
    }
}

// Works in two stages: it collects the item texts up to the field's end tag, then builds one
// definition of the class that ItemType asks for. Nothing is appended before all items have been
// accepted.
void AttrDefXmlPass::readMenuField(const QString& typeText, const std::u16string& name, bool immutable)
{
    const QXmlStreamAttributes attributes = m_xml.attributes();
    if (!attributes.hasAttribute(QStringLiteral("ItemType"))) {
        fail(MsrAttrDefXml::tr("Field of type Menu/FreeMenu must have attribute \"ItemType\"."));
        return;
    }
    const QString kindText = attributes.value(QStringLiteral("ItemType")).toString();
    ItemKind kind = ItemKind::Text;
    if (kindText == QLatin1String("Integer"))
        kind = ItemKind::Integer;
    else if (kindText == QLatin1String("Number"))
        kind = ItemKind::Number;
    else if (kindText != QLatin1String("Text")) {
        fail(MsrAttrDefXml::tr("The value of ItemType must be one of:\"Text\", \"Integer\" or \"Number\"."));
        return;
    }
    QStringList allowed { QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("ItemType") };
    // Decimals makes sense for numbers alone; on a Text or Integer menu onlyAttributes() refuses
    // it.
    if (kind == ItemKind::Number)
        allowed << QStringLiteral("Decimals");
    if (!onlyAttributes(allowed))
        return;
    bool failed = false;
    // Safe to call for every kind of item: after the attribute check, Decimals can be present only
    // on a Number menu, and the others get -1, which stands for not set.
    const int32_t decimals = readDecimals(failed).value_or(-1);
    if (failed)
        return;

    std::vector<QString> entries;
    int32_t itemCount = 0;
    int32_t preselected = -1;
    while (!m_xml.atEnd()) {
        const QXmlStreamReader::TokenType token = m_xml.readNext();
        if (token == QXmlStreamReader::EndElement)
            break;
        if (token == QXmlStreamReader::StartElement) {
            // Default is looked at here, before readItem() advances the reader and the attributes
            // of this start tag are gone.
            if (m_xml.attributes().value(QStringLiteral("Default")) == QLatin1String("Yes")) {
                if (preselected >= 0)
                    fail(MsrAttrDefXml::tr("Only one menu item can be the default."));
                else
                    preselected = itemCount;
            }
            ++itemCount;
            readItem(kind, kindText, entries);
        }
        else if (token == QXmlStreamReader::Comment || (token == QXmlStreamReader::Characters && m_xml.isWhitespace()))
            continue;
        else if (token == QXmlStreamReader::Characters)
            fail(MsrAttrDefXml::tr("Field of type \"%1\" must contain \"Item\" elements.").arg(typeText));
        else if (token != QXmlStreamReader::Invalid)
            fail(MsrAttrDefXml::tr("Unexpected XML text."));
    }
    if (m_xml.hasError())
        return;
    if (entries.empty()) {
        fail(MsrAttrDefXml::tr("A field of type menu must have at least one \"Item\"."));
        return;
    }
    // An entry is empty when its Item held nothing but white space. Only Text menus get this far
    // with one, since an empty text is neither an integer nor a number. One such entry is allowed
    // and turns on emptyOk below; a second is an error.
    int32_t empties = 0;
    for (const QString& e : entries) {
        if (e.isEmpty() && ++empties > 1) {
            fail(MsrAttrDefXml::tr("Only one menu item can be empty."));
            return;
        }
    }
    switch (kind) {
    case ItemKind::Integer: {
        MsrAttrDefInteger d(name.c_str(), immutable);
        for (const QString& e : entries) {
            // readItem() has already converted this text with the same function, so the fallback
            // is not expected to be used.
            const int32_t v = xmlInteger(e).value_or(0);
            bool known = false;
            // Duplicates are judged by value, not by spelling: the entries "5", "05" and "7" give
            // the items 5 and 7, in order of first appearance.
            for (int32_t i = 0; i < d.items().count() && !known; ++i)
                known = d.items()[i] == v;
            if (!known)
                d.items().add(v);
        }
        d.defaultIdx = preselected < d.items().count() ? preselected : -1;
        append(d);
        break;
    }
    case ItemKind::Number: {
        MsrAttrDefDouble d(name.c_str(), immutable);
        for (const QString& e : entries) {
            const double v = xmlNumber(e).value_or(0.0);
            bool known = false;
            // Equal means that neither is less than the other, so "1" and "1.0" become one item.
            // xmlNumber() lets no NaN through; a NaN would look equal to everything here.
            for (int32_t i = 0; i < d.items().count() && !known; ++i)
                known = !(d.items()[i] < v) && !(v < d.items()[i]);
            if (!known)
                d.items().add(v);
        }
        d.defaultIdx = preselected < d.items().count() ? preselected : -1;
        d.decimals = decimals;
        append(d);
        break;
    }
    case ItemKind::Text: {
        // The empty flag must be known at construction, because addItem() refuses an empty text
        // when empty is not allowed.
        MsrAttrDefString d(name.c_str(), immutable, empties > 0, false);
        // addItem() answers false for a text already in the list. The result is ignored on purpose
        // of dropping repeats: "A", "B", "A" gives the items "A" and "B".
        for (const QString& e : entries)
            (void)d.addItem(xmlWide(e).c_str());
        d.defaultIdx = preselected < d.itemCount() ? preselected : -1;
        append(d);
        break;
    }
    }
}

// Collects the trimmed text of one item and leaves the reader on the item's end tag, so that
// readMenuField() can take the next end tag it sees for the end of the field.
void AttrDefXmlPass::readItem(ItemKind kind, const QString& kindText, std::vector<QString>& entries)
{
    const QString element = m_xml.name().toString();
    if (element != QLatin1String("Item")) {
        fail(MsrAttrDefXml::tr("Custom XML tag \"%1\", expecting \"%2\".").arg(element, QStringLiteral("Item")));
        return;
    }
    const QXmlStreamAttributes attributes = m_xml.attributes();
    if (attributes.hasAttribute(QStringLiteral("Default"))) {
        const QStringView value = attributes.value(QStringLiteral("Default"));
        // "No" has the same effect as leaving the attribute out. Case counts, so "yes" is refused
        // instead of being quietly ignored.
        if (value != QLatin1String("Yes") && value != QLatin1String("No")) {
            fail(MsrAttrDefXml::tr("Attribute \"Default\" must have value \"Yes\"."));
            return;
        }
    }
    while (!m_xml.atEnd()) {
        const QXmlStreamReader::TokenType token = m_xml.readNext();
        if (token == QXmlStreamReader::EndElement)
            return;
        if (token == QXmlStreamReader::Comment)
            continue;
        if (token == QXmlStreamReader::Characters) {
            const QString entry = m_xml.text().toString().trimmed();
            // Must use the same conversions as the building step in readMenuField(). If this check
            // were looser, unreadable entries would silently turn into 0 there.
            const bool fits = kind == ItemKind::Text || (kind == ItemKind::Integer && xmlInteger(entry))
                || (kind == ItemKind::Number && xmlNumber(entry));
            if (!fits) {
                fail(MsrAttrDefXml::tr("Menu item (%1) is not of type \"%2\".").arg(entry, kindText));
                return;
            }
            entries.push_back(entry);
        }
        else if (token != QXmlStreamReader::Invalid) {
            fail(MsrAttrDefXml::tr("Unexpected XML text."));
        }
    }
}

} // namespace

MsrAttrDefXml::MsrAttrDefXml(QObject* parent)
    : QObject(parent)
{
}

// Reads from the device's current position and neither opens nor closes it. On success the caller
// owns the list and the error text is empty; on failure the result is null and the error text is
// set. A null device is treated as an empty document and ends in the premature-end message.
std::unique_ptr<MsrAttrDefList> MsrAttrDefXml::read(QIODevice* device, const QString* rootName)
{
    m_errorText.clear();
    // One byte more than allowed tells a file that is too large.
    const QByteArray data = device != nullptr ? device->read(kMaxBytes + 1) : QByteArray();
    const bool tooLarge = data.size() > kMaxBytes;
    // An oversized document is still parsed up to the limit, so a real mistake in that part is
    // reported as such and the size message is used only when nothing else is wrong.
    AttrDefXmlPass pass(tooLarge ? data.left(kMaxBytes) : data, rootName);
    std::unique_ptr<MsrAttrDefList> list = pass.readDocument();
    QXmlStreamReader& xml = pass.reader();
    // The cut document ends early: that is no fault of its own text.
    const bool cut = tooLarge
        && (xml.error() == QXmlStreamReader::NoError || xml.error() == QXmlStreamReader::PrematureEndOfDocumentError);
    // The size test is needed besides the other two: a document can be complete within the limit
    // and be followed by further bytes that were never parsed.
    if (list && !xml.hasError() && !tooLarge)
        return list;
    QString first;
    if (cut)
        first = tr("The Xml file is larger than %1 bytes.").arg(kMaxBytes);
    else
        switch (xml.error()) {
        case QXmlStreamReader::UnexpectedElementError:
            first = tr("Unexpected element in Xml file.");
            break;
        case QXmlStreamReader::CustomError:
            // These are the messages raised by the pass, already translated, so they are taken
            // over unchanged.
            first = xml.errorString();
            break;
        case QXmlStreamReader::NotWellFormedError: {
            // The parser reports an unknown version as a plain format error. Looking at the raw
            // bytes again allows the clearer message: "1.1" leads to the version text, "1.0" or no
            // declaration to the general one.
            const QString version = declaredVersion(data);
            first = !version.isEmpty() && version != QLatin1String("1.0") ? tr("XML version muse be \"1.0\"")
                                                                          : tr("Xml format error.");
            break;
        }
        case QXmlStreamReader::PrematureEndOfDocumentError: {
            // A failed read delivers too few bytes and looks to the parser like a document that
            // ends early. Only a file device can tell the two apart here; any other device gets
            // the premature-end text.
            const auto* file = qobject_cast<const QFileDevice*>(device);
            first = file != nullptr && file->error() != QFileDevice::NoError ? tr("Xml file read error.")
                                                                             : tr("Premature end of Xml file.");
            break;
        }
        case QXmlStreamReader::NoError:
            first = tr("Premature end of Xml file.");
            break;
        }
    // The text has two lines: the reason, then the place where the reader stopped. For a broken
    // rule that is just behind the token that was being checked, not necessarily at the attribute
    // at fault.
    m_errorText = first + QLatin1Char('\n')
        + tr("Line: %1, Column: %2.", "Xml Reader")
              .arg(QString::number(xml.lineNumber()), QString::number(xml.columnNumber()));
    return nullptr;
}

} // namespace TqnSD
