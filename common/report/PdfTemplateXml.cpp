/*
 * Reads a report template from XML with a pull parser and fills the target as it goes. importFile
 * checks the file and readTemplate runs a Grammar, whose methods descend from root to page to item
 * to content over one shared reader. Each of these is entered on a start tag and, when it
 * succeeds, has consumed the matching end tag. The reader's error state is the common failure
 * signal: a step raises it, the callers return, and readTemplate turns it into a text with a
 * position. After a failure the target keeps the settings and whole pages read before the fault.
 */
#include "report/PdfTemplateXml.h"

#include <array>
#include <memory>
#include <optional>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QXmlStreamReader>

#include "report/PdfTemplate.h"
#include "report/ReportNames.h"

namespace Tqn {

namespace {

// Pairs a spelling in the file with the number the model stores. The spellings are part of the
// file format, so changing one makes existing templates unreadable.
struct Choice {
    const char* text;
    int32_t value;
};

constexpr std::array<Choice, 2> kOrientations { { { "Portrait", 0 }, { "Landscape", 1 } } };
constexpr std::array<Choice, 3> kPaperSizes { { { "A4", 0 }, { "A3", 1 }, { "Letter", 2 } } };
constexpr std::array<Choice, 2> kEuFormats { { { "True", 1 }, { "False", 0 } } };
constexpr std::array<Choice, 2> kAligns { { { "Left", 0 }, { "Right", 1 } } };
constexpr std::array<Choice, 2> kVAligns { { { "Top", 0 }, { "Bottom", 1 } } };
constexpr std::array<Choice, 5> kLegendaAligns { { { "None", 0 }, { "TopLeft", 1 }, { "TopRight", 2 },
    { "BottomLeft", 3 }, { "BottomRight", 4 } } };
constexpr std::array<Choice, 7> kFields { { { "Tracelon", 0 }, { "PrjAll", 1 }, { "PrjFields", 2 }, { "PrjRemark", 3 },
    { "MsrAll", 4 }, { "MsrFields", 5 }, { "MsrRemark", 6 } } };
constexpr std::array<Choice, 9> kUnits { { { "Mm", 1 }, { "Inch", 2 }, { "InchFrac2", 3 }, { "InchFrac4", 4 },
    { "InchFrac8", 5 }, { "InchFrac16", 6 }, { "InchFrac32", 7 }, { "InchFrac64", 8 }, { "InchFrac128", 9 } } };
// These values are bits that a Data attribute joins. Two names stand for their parts together:
// Project 0x30 is PrjCustom 0x10 with PrjRemark 0x20, and Measurement 0x300 is MsrCustom 0x100
// with MsrRemark 0x200.
constexpr std::array<Choice, 12> kDataParts { { { "Tracelon", 0x1 }, { "Project", 0x30 }, { "PrjCustom", 0x10 },
    { "PrjRemark", 0x20 }, { "Measurement", 0x300 }, { "MsrCustom", 0x100 }, { "MsrRemark", 0x200 },
    { "CompanyInfo", 0x1000 }, { "CustomerInfo", 0x2000 }, { "NestingInfo", 0x4000 }, { "CTDates", 0x10000 },
    { "CTInfo", 0x20000 } } };
// Page types 0 to 6 and item types 0 to 12, in id order.
constexpr std::array<const char*, PdfPage::PageTypeCount> kPageNames { "Overview", "Sketch", "Door", "Quote", "Table",
    "ReportText", "ReportPicture" };
constexpr std::array<const char*, PdfItem::TypeCount> kItemNames { "Border", "Logo", "Overview", "Sketch",
    "ExplodedView", "Info", "Door", "Signature", "QuoteTable", "Title", "Table", "ReportText", "ReportPicture" };

// The comparison is exact, case included. The empty optional marks an unknown text because 0 is a
// real value in several tables.
template <size_t N> std::optional<int32_t> lookup(const std::array<Choice, N>& table, QStringView text)
{
    for (const Choice& c : table) {
        if (text == QLatin1StringView(c.text))
            return c.value;
    }
    return std::nullopt;
}

// The position in the table is the type id itself, so a name moved within its table would change
// the type that files ask for.
template <size_t N> int32_t indexOf(const std::array<const char*, N>& names, QStringView text)
{
    for (size_t i = 0; i < N; ++i) {
        if (text == QLatin1StringView(names[i]))
            return static_cast<int32_t>(i);
    }
    return -1;
}

// The result points into the string's own buffer, so the QString must outlive the call that takes
// the pointer.
const char16_t* utf16(const QString& text)
{
    return reinterpret_cast<const char16_t*>(text.utf16());
}

// Attributes each item type accepts besides the common ones.
QStringList ownAttributes(int32_t type)
{
    // Must stay in step with readOwnAttributes: a name listed only here would be accepted and
    // ignored, and one read only there would be refused by checkAllowed first.
    switch (type) {
    case PdfItem::TypeOverview:
        return { QStringLiteral("LineWidth") };
    case PdfItem::TypeSketch:
    case PdfItem::TypeExplodedView:
        return { QStringLiteral("LineWidth"), QStringLiteral("LegendaAlign") };
    case PdfItem::TypeInfo:
        return { QStringLiteral("Fields"), QStringLiteral("Data") };
    case PdfItem::TypeDoor:
        return { QStringLiteral("LineWidth"), QStringLiteral("Units") };
    case PdfItem::TypeTable:
        return { QStringLiteral("MaxLinesPerPage") };
    default:
        return {};
    }
}

} // namespace

// One run of the grammar over a reader. Every fault is raised on the reader,
// which then reports its end, so each step simply returns.
class PdfTemplateXml::Grammar {
public:
    Grammar(QXmlStreamReader& reader, PdfTemplate& target)
        : r(reader)
        , t(target)
    {
    }

    // Handles the document level: the declaration, the single root and whatever surrounds it. Only
    // the end of the document answers true; leaving the loop any other way means a fault or input
    // that stopped early.
    bool run()
    {
        bool declared = false;
        bool rootSeen = false;
        while (!r.atEnd()) {
            switch (r.readNext()) {
            case QXmlStreamReader::StartDocument:
                declared = true;
                // Any version text other than "1.0", an empty one included, is refused.
                if (r.documentVersion() != QLatin1StringView("1.0"))
                    fail(PdfTemplateXml::tr("XML version must be \"%1\"").arg(QStringLiteral("1.0")));
                break;
            case QXmlStreamReader::StartElement:
                if (!declared)
                    fail(PdfTemplateXml::tr("XML version must be \"%1\"").arg(QStringLiteral("1.0")));
                else if (rootSeen)
                    fail(PdfTemplateXml::tr("Only one root element allowed."));
                else if (r.qualifiedName() != QLatin1StringView("TracelonPDF"))
                    fail(PdfTemplateXml::tr("This is not a TracelonPDF XML file."));
                else {
                    rootSeen = true;
                    // Returns with the root's end tag consumed or with an error raised, which
                    // makes atEnd true and ends this loop.
                    readRoot();
                }
                break;
            case QXmlStreamReader::EndDocument:
                return !r.hasError();
            case QXmlStreamReader::Characters:
                if (!r.isWhitespace())
                    unexpectedText();
                break;
            case QXmlStreamReader::Comment:
            case QXmlStreamReader::EndElement:
                break;
            case QXmlStreamReader::Invalid:
                break;
            // A DOCTYPE or a processing instruction arrives here and is refused with the same
            // message as stray text.
            default:
                unexpectedText();
                break;
            }
        }
        return false;
    }

private:
    // The first fault wins: later calls leave an existing error alone, whether it came from here
    // or from the parser. Errors raised here are reported as CustomError, whose text readTemplate
    // passes on unchanged.
    void fail(const QString& message)
    {
        if (!r.hasError())
            r.raiseError(message);
    }
    void unexpectedText() { fail(PdfTemplateXml::tr("Unexpected XML text.")); }

    // Whitespace, comments and (for markup-free content) nothing else between
    // elements; answers true at the end tag, false on a fault or a child element.
    enum class Step { Child, End, Stop };
    // Because every child reader consumes its own end tag, End here is always the end of the
    // element the caller is in. A self-closing element also gives End, as the parser reports a
    // start and an end for it.
    Step nextStep()
    {
        while (!r.atEnd()) {
            switch (r.readNext()) {
            case QXmlStreamReader::StartElement:
                return Step::Child;
            case QXmlStreamReader::EndElement:
                return Step::End;
            case QXmlStreamReader::Characters:
                if (!r.isWhitespace()) {
                    unexpectedText();
                    return Step::Stop;
                }
                break;
            case QXmlStreamReader::Comment:
                break;
            case QXmlStreamReader::Invalid:
                return Step::Stop;
            default:
                unexpectedText();
                return Step::Stop;
            }
        }
        return Step::Stop;
    }

    // Turns a misspelled optional attribute into an error; otherwise its default would silently
    // apply. The element name serves the message only.
    bool checkAllowed(const QXmlStreamAttributes& attributes, const QStringList& allowed, const QString& element)
    {
        for (const QXmlStreamAttribute& a : attributes) {
            if (!allowed.contains(a.qualifiedName())) {
                fail(PdfTemplateXml::tr("\"%1\" does not require attribute \"%2\".")
                         .arg(element, a.qualifiedName().toString()));
                return false;
            }
        }
        return true;
    }

    // An absent attribute and an empty one both give an empty text, so Border="" means the same as
    // no Border to all the readers below.
    static QString value(const QXmlStreamAttributes& attributes, const char* name)
    {
        return attributes.value(QLatin1StringView(name)).toString();
    }

    // The caller puts the default into target first; an absent attribute leaves it there and still
    // answers true. Negative numbers and those too large for int are refused.
    bool readNumber(const QXmlStreamAttributes& attributes, const char* name, int32_t& target)
    {
        const QString text = value(attributes, name);
        if (text.isEmpty())
            return true;
        bool ok = false;
        const int v = text.toInt(&ok, 10);
        if (!ok || v < 0) {
            fail(PdfTemplateXml::tr("\"%1\" requires a Number but has \"%2\".").arg(QLatin1StringView(name), text));
            return false;
        }
        target = v;
        return true;
    }

    // The percent sign is mandatory: "12.5%" gives 12.5, while "12.5" is refused. Both 0% and 100%
    // are allowed, and target keeps its default when the attribute is absent.
    bool readPercentage(const QXmlStreamAttributes& attributes, const char* name, double& target)
    {
        QString text = value(attributes, name);
        if (text.isEmpty())
            return true;
        const bool hasPercent = text.endsWith(QLatin1Char('%'));
        if (hasPercent)
            text.chop(1);
        bool ok = false;
        const double v = text.toDouble(&ok);
        // Written so that NaN fails too.
        if (!hasPercent || !ok || !(v >= 0.0 && v <= 100.0)) {
            fail(PdfTemplateXml::tr("\"%1\" requires a Percentage but has \"%2\".").arg(QLatin1StringView(name), text));
            return false;
        }
        target = v;
        return true;
    }

    // The message is a translated pattern with "%1" for the refused text, so each attribute has
    // its own wording. As with the numbers, target comes in holding the default.
    template <size_t N>
    bool readChoice(const QXmlStreamAttributes& attributes, const char* name, const std::array<Choice, N>& table,
        const QString& message, int32_t& target)
    {
        const QString text = value(attributes, name);
        if (text.isEmpty())
            return true;
        const std::optional<int32_t> v = lookup(table, text);
        if (!v) {
            fail(message.arg(text));
            return false;
        }
        target = *v;
        return true;
    }

    bool required(const QString& text, const char* element, const char* attribute)
    {
        if (!text.isEmpty())
            return true;
        fail(PdfTemplateXml::tr("Element \"%1\" must have \"%2\" attribute.")
                 .arg(QLatin1StringView(element), QLatin1StringView(attribute)));
        return false;
    }

    // Checks the attributes first, then reads pages until the root's end tag. Each setting is
    // stored as soon as it is read, so a fault in a later one does not undo it.
    void readRoot()
    {
        const QXmlStreamAttributes a = r.attributes();
        if (!checkAllowed(a,
                { QStringLiteral("Version"), QStringLiteral("Orientation"), QStringLiteral("PaperSize"),
                    QStringLiteral("EuFormat"), QStringLiteral("Border") },
                QStringLiteral("TracelonPDF")))
            return;
        const QString version = value(a, "Version");
        if (!required(version, "TracelonPDF", "Version"))
            return;
        if (version != ReportNames::TemplateVersion && version != QLatin1StringView("1.1")) {
            fail(PdfTemplateXml::tr("TracelonPDF XML file is not compatible with this software."));
            return;
        }
        // Set before any page is read, because readHtml chooses its form by it: version 1.1 keeps
        // Header and Row elements inside HTML, the other accepted version plain text.
        m_htmlRows = version == QLatin1StringView("1.1");
        // The target's present value is the default, so a file without the attribute leaves the
        // setting as it was. PaperSize and EuFormat work the same way.
        int32_t orientation = t.paperOrientation();
        if (!readChoice(
                a, "Orientation", kOrientations, PdfTemplateXml::tr("\"%1\" is not a valid Orientation."), orientation))
            return;
        t.setPaperOrientation(orientation);
        int32_t paperSize = t.paperSize();
        if (!readChoice(
                a, "PaperSize", kPaperSizes, PdfTemplateXml::tr("\"%1\" is not a valid \"PaperSize\"."), paperSize))
            return;
        t.setPaperSize(paperSize);
        int32_t euFormat = t.euFormat() ? 1 : 0;
        if (!readChoice(a, "EuFormat", kEuFormats, PdfTemplateXml::tr("\"%1\" is not a valid \"EuFormat\"."), euFormat))
            return;
        t.setEuFormat(euFormat != 0);
        // The root border is not stored in the template but handed down as the default for pages,
        // and from them to items. With Border="2" on the root and none on the page, an item
        // without its own gets 2.
        int32_t border = 0;
        if (!readNumber(a, "Border", border))
            return;
        for (;;) {
            // End and Stop both return from here; run tells them apart by the reader's error
            // state.
            const Step step = nextStep();
            if (step != Step::Child)
                return;
            readPage(border);
            if (r.hasError())
                return;
        }
    }

    void readPage(int32_t rootBorder)
    {
        if (r.qualifiedName() != QLatin1StringView("Page")) {
            fail(PdfTemplateXml::tr("Found \"%1\" instead of \"Page\".").arg(r.qualifiedName().toString()));
            return;
        }
        const QXmlStreamAttributes a = r.attributes();
        if (!checkAllowed(a, { QStringLiteral("Type"), QStringLiteral("Border") }, QStringLiteral("Page")))
            return;
        const QString typeText = value(a, "Type");
        if (!required(typeText, "Page", "Type"))
            return;
        const int32_t type = indexOf(kPageNames, typeText);
        if (type < 0) {
            fail(PdfTemplateXml::tr("\"%1\" is not a valid \"Page\".").arg(typeText));
            return;
        }
        // The test looks at the target, so pages it held before the import count as well as those
        // read from this file.
        if (t.pageOfType(type) != nullptr) {
            fail(PdfTemplateXml::tr("Each \"Page Type\" can only occur once."));
            return;
        }
        int32_t border = rootBorder;
        if (!readNumber(a, "Border", border))
            return;
        // The page is built locally and added only after its end tag, so one with a fault inside
        // never reaches the target.
        PdfPage page(type);
        for (;;) {
            const Step step = nextStep();
            if (step == Step::Stop)
                return;
            if (step == Step::End)
                break;
            readItem(page, border);
            if (r.hasError())
                return;
        }
        t.pages().add(page);
    }

    void readItem(PdfPage& page, int32_t pageBorder)
    {
        if (r.qualifiedName() != QLatin1StringView("Item")) {
            fail(PdfTemplateXml::tr("Found \"%1\" instead of \"Item\".").arg(r.qualifiedName().toString()));
            return;
        }
        const QXmlStreamAttributes a = r.attributes();
        const QString typeText = value(a, "Type");
        // The type has to be known before the other attributes are checked, since the list of
        // allowed names depends on it.
        if (!required(typeText, "Item", "Type"))
            return;
        const int32_t type = indexOf(kItemNames, typeText);
        if (type < 0) {
            fail(PdfTemplateXml::tr("\"%1\" is not a valid \"Type\".").arg(typeText));
            return;
        }
        // The new item brings the default of each attribute, and the casts in readOwnAttributes
        // rely on its class matching the type id.
        std::unique_ptr<PdfItem> item(PdfItem::create(type));
        QStringList allowed { QStringLiteral("Type"), QStringLiteral("PosX"), QStringLiteral("PosY"),
            QStringLiteral("Width"), QStringLiteral("Height"), QStringLiteral("Align"), QStringLiteral("VAlign"),
            QStringLiteral("Border"), QStringLiteral("Title") };
        allowed += ownAttributes(type);
        if (!checkAllowed(a, allowed, typeText))
            return;

        // One variable serves all four measures and must be reloaded from the item before each
        // read; otherwise an item without PosY would take over its PosX.
        double number = item->posX();
        if (!readPercentage(a, "PosX", number))
            return;
        item->setPosX(number);
        number = item->posY();
        if (!readPercentage(a, "PosY", number))
            return;
        item->setPosY(number);
        number = item->width();
        if (!readPercentage(a, "Width", number))
            return;
        item->setWidth(number);
        number = item->height();
        if (!readPercentage(a, "Height", number))
            return;
        item->setHeight(number);
        int32_t choice = item->align();
        if (!readChoice(a, "Align", kAligns, PdfTemplateXml::tr("\"%1\" is not a valid \"Align\"."), choice))
            return;
        item->setAlign(choice);
        choice = item->vAlign();
        if (!readChoice(a, "VAlign", kVAligns, PdfTemplateXml::tr("\"%1\" is not a valid \"VAlign\"."), choice))
            return;
        item->setVAlign(choice);
        // A logo does not inherit the border of its page: it gets one only from its own Border
        // attribute.
        int32_t border = type == PdfItem::TypeLogo ? 0 : pageBorder;
        if (!readNumber(a, "Border", border))
            return;
        item->setBorder(border);
        const QString title = value(a, "Title");
        // An empty or absent title leaves the one the item was created with.
        if (!title.isEmpty())
            item->setTitle(utf16(title));

        if (!readOwnAttributes(a, *item))
            return;

        // Both branches read up to the item's end tag and report faults only through the reader,
        // hence the hasError test before the item is added.
        if (type == PdfItem::TypeInfo)
            readInfoContent(static_cast<PdfInfo&>(*item));
        else
            readEmptyContent(typeText);
        if (r.hasError())
            return;
        page.items().add(*item);
    }

    bool readOwnAttributes(const QXmlStreamAttributes& a, PdfItem& item)
    {
        switch (item.typeId()) {
        case PdfItem::TypeOverview: {
            auto& overview = static_cast<PdfOverview&>(item);
            int32_t width = overview.lineWidth();
            if (!readNumber(a, "LineWidth", width))
                return false;
            overview.setLineWidth(width);
            return true;
        }
        // The two drawing types share readDrawing, a template that needs only the same method
        // names, not a common base class.
        case PdfItem::TypeSketch:
            return readDrawing(a, static_cast<PdfSketch&>(item));
        case PdfItem::TypeExplodedView:
            return readDrawing(a, static_cast<PdfExplodedView&>(item));
        case PdfItem::TypeInfo: {
            auto& info = static_cast<PdfInfo&>(item);
            // Fields is checked for a known name only; the field type stored below is derived from
            // the mask of Data.
            int32_t fields = 0;
            if (!readChoice(a, "Fields", kFields, PdfTemplateXml::tr("\"%1\" is not a valid \"Fields\"."), fields))
                return false;
            int32_t mask = 0;
            const QString data = value(a, "Data");
            if (!data.isEmpty()) {
                // "Project | MsrCustom" gives 0x30 | 0x100 = 0x130. Spaces are removed from each
                // part, an empty part as in "Project|" is refused, and the message quotes the
                // whole attribute. Without Data the mask is 0.
                for (QString part : data.split(QLatin1Char('|'))) {
                    part.remove(QLatin1Char(' '));
                    const std::optional<int32_t> bits = lookup(kDataParts, part);
                    if (part.isEmpty() || !bits) {
                        fail(PdfTemplateXml::tr("\"%1\" is not a valid \"Data\".").arg(data));
                        return false;
                    }
                    mask |= *bits;
                }
            }
            info.setFieldMask(mask);
            info.setFieldType(PdfInfo::fieldTypeOfMask(mask));
            return true;
        }
        case PdfItem::TypeDoor: {
            auto& door = static_cast<PdfDoor&>(item);
            int32_t width = door.lineWidth();
            if (!readNumber(a, "LineWidth", width))
                return false;
            door.setLineWidth(width);
            int32_t units = door.unitDisplay();
            if (!readChoice(a, "Units", kUnits, PdfTemplateXml::tr("\"%1\" is not a valid \"Units\"."), units))
                return false;
            door.setUnitDisplay(units);
            return true;
        }
        case PdfItem::TypeTable: {
            auto& table = static_cast<PdfTable&>(item);
            int32_t lines = table.maxLinesPerPage();
            if (!readNumber(a, "MaxLinesPerPage", lines))
                return false;
            table.setMaxLinesPerPage(lines);
            return true;
        }
        default:
            return true;
        }
    }

    // Line width and legend corner start from the drawing's own values, so an absent attribute
    // changes nothing.
    template <class Drawing> bool readDrawing(const QXmlStreamAttributes& a, Drawing& drawing)
    {
        int32_t width = drawing.lineWidth();
        if (!readNumber(a, "LineWidth", width))
            return false;
        drawing.setLineWidth(width);
        int32_t corner = drawing.legendaAlign();
        if (!readChoice(a, "LegendaAlign", kLegendaAligns,
                PdfTemplateXml::tr("\"%1\" is not a valid \"LegendaAlign\"."), corner))
            return false;
        drawing.setLegendaAlign(corner);
        return true;
    }

    void readEmptyContent(const QString& typeText)
    {
        // Only a child element needs a message here: End is the wanted result, and Stop comes with
        // a fault already on the reader or with its end.
        const Step step = nextStep();
        if (step == Step::Child)
            fail(PdfTemplateXml::tr("No elements allowed in \"%1\".").arg(typeText));
    }

    // HTML and CSS may come in either order and both may be missing. Each reader consumes its
    // element's end tag, so the next step is again at the level of the item.
    void readInfoContent(PdfInfo& info)
    {
        for (;;) {
            const Step step = nextStep();
            if (step != Step::Child)
                return;
            // This view refers to the reader's current token and is valid only until the reader
            // moves on; here it is compared before anything more is read.
            const QStringView name = r.qualifiedName();
            if (name == QLatin1StringView("HTML"))
                readHtml(info);
            else if (name == QLatin1StringView("CSS"))
                readCss(info);
            else
                fail(PdfTemplateXml::tr("Found \"%1\" instead of \"HTML\" or \"CSS\".").arg(name.toString()));
            if (r.hasError())
                return;
        }
    }

    // Tells readHtml and readCss whether an earlier element has left text in the item; an element
    // without text does not count as a first one.
    static bool hasText(const char16_t* text) { return text != nullptr && text[0] != 0; }

    void readHtml(PdfInfo& info)
    {
        if (!r.attributes().isEmpty()) {
            fail(PdfTemplateXml::tr("No attributes allowed in \"HTML\"."));
            return;
        }
        if (!m_htmlRows) {
            if (hasText(info.infoHtml())) {
                fail(PdfTemplateXml::tr("Can only have one \"%1\".").arg(QStringLiteral("HTML")));
                return;
            }
            // Reads through the end tag and raises an error at a child element, so markup in the
            // page has to be escaped or stand in a CDATA section.
            const QString text = r.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
            if (!r.hasError())
                info.setInfoHtml(utf16(text));
            return;
        }
        // Header and Row may come in any order, either may be left out, and a repeated one
        // replaces the text of the earlier.
        for (;;) {
            const Step step = nextStep();
            if (step != Step::Child)
                return;
            // Copied into a string because the name is needed again after readTextOnly has moved
            // the reader past this token.
            const QString name = r.qualifiedName().toString();
            if (name != QLatin1StringView("Header") && name != QLatin1StringView("Row")) {
                fail(PdfTemplateXml::tr("Encountered unknown element: \"%1\".").arg(name));
                return;
            }
            const std::optional<QString> text = readTextOnly(name);
            // No value means a fault; an empty element gives an empty text, which is stored.
            if (!text)
                return;
            if (name == QLatin1StringView("Header"))
                info.setInfoHtmlHeader(utf16(*text));
            else
                info.setInfoHtmlRow(utf16(*text));
        }
    }

    // Has one form in both versions, text only, and allows neither attributes nor child elements.
    void readCss(PdfInfo& info)
    {
        if (hasText(info.infoCss())) {
            fail(PdfTemplateXml::tr("Can only have one \"%1\".").arg(QStringLiteral("CSS")));
            return;
        }
        if (!r.attributes().isEmpty()) {
            fail(PdfTemplateXml::tr("No attributes allowed in \"CSS\"."));
            return;
        }
        const QString text = r.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (!r.hasError())
            info.setInfoCss(utf16(text));
    }

    // Every text up to the end tag, whitespace included; comments passed over.
    std::optional<QString> readTextOnly(const QString& name)
    {
        QString text;
        while (!r.atEnd()) {
            switch (r.readNext()) {
            case QXmlStreamReader::Characters:
                // Text can arrive in several tokens, for instance on both sides of a comment, so
                // the pieces are appended.
                text += r.text();
                break;
            case QXmlStreamReader::Comment:
                break;
            case QXmlStreamReader::EndElement:
                return text;
            case QXmlStreamReader::StartElement:
                fail(PdfTemplateXml::tr("A \"%1\" cannot have sub-elements.").arg(name));
                return std::nullopt;
            case QXmlStreamReader::Invalid:
                return std::nullopt;
            default:
                unexpectedText();
                return std::nullopt;
            }
        }
        // The input ended before the end tag; readTemplate finds the reason on the reader or its
        // device.
        return std::nullopt;
    }

    QXmlStreamReader& r;
    PdfTemplate& t;
    // True for version 1.1 files, whose HTML element is split into Header and Row.
    bool m_htmlRows = false;
};

PdfTemplateXml::PdfTemplateXml(QObject* parent)
    : QObject(parent)
{
}

PdfTemplateXml::~PdfTemplateXml() = default;

bool PdfTemplateXml::importFile(const QString& path, PdfTemplate& target)
{
    // Cleared here and not in readTemplate, so a text left by an earlier import does not outlast a
    // successful one.
    m_errorText.clear();
    const QFileInfo info(path);
    const QString name = info.completeBaseName();
    if (path.isEmpty() || !info.exists() || !info.isFile()) {
        m_errorText = tr("File \"%1\" could not be found.").arg(name);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_errorText = tr("File \"%1\" is not accessible.").arg(name);
        return false;
    }
    // Tested before parsing, so a huge file is refused without being read.
    if (file.size() > kMaxFileBytes) {
        m_errorText = tr("File \"%1\" is too large.").arg(name);
        return false;
    }
    QXmlStreamReader reader(&file);
    // Builds the error text while the file is still open, since it asks the device for its error;
    // closing comes after.
    const bool ok = readTemplate(reader, target);
    file.close();
    return ok;
}

bool PdfTemplateXml::readTemplate(QXmlStreamReader& reader, PdfTemplate& target)
{
    Grammar grammar(reader, target);
    if (grammar.run())
        return true;
    QString message;
    // Only the grammar's own faults carry a translated text on the reader; the parser's errors are
    // mapped to messages of this class.
    switch (reader.error()) {
    case QXmlStreamReader::CustomError:
        message = reader.errorString();
        break;
    case QXmlStreamReader::NotWellFormedError:
        message = tr("Xml format error.");
        break;
    case QXmlStreamReader::UnexpectedElementError:
        message = tr("Unexpected element in Xml file.");
        break;
    case QXmlStreamReader::PrematureEndOfDocumentError:
    case QXmlStreamReader::NoError: {
        // Input that stops early may be a truncated file or a failed read, and the device's error
        // tells which. The cast gives null for a reader on no file device, which then counts as a
        // premature end.
        const auto* device = qobject_cast<const QFileDevice*>(reader.device());
        message = device != nullptr && device->error() != QFileDevice::NoError ? tr("Xml file read error.")
                                                                               : tr("Premature end of Xml file.");
        break;
    }
    }
    // The position is where the reader stopped. For a refused attribute that is behind the start
    // tag, because the whole tag is read before its attributes are checked. Qt counts lines from 1
    // and columns from 0.
    m_errorText = message + QLatin1Char('\n')
        + tr("Line: %1, Column: %2.", "Xml Reader")
              .arg(QString::number(reader.lineNumber()), QString::number(reader.columnNumber()));
    return false;
}

} // namespace Tqn
