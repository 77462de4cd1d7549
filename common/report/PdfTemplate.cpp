#include "report/PdfTemplate.h"

#include <unordered_set>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

#include "base/Exceptions.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/streams/ByteArrayStream.h"
#include "base/streams/FileStream.h"
#include "base/text/Text.h"
#include "report/PersistIo.h"

namespace Tqn {

namespace {

template <class T> int32_t compareNumber(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

int32_t compareText(const char16_t* a, const char16_t* b)
{
    const int c = Ulv::compareWide(a, b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

void replaceText(char16_t*& member, const char16_t* text)
{
    char16_t* copy = Ulv::wcsdup(text);
    delete[] member;
    member = copy;
}

} // namespace

// ---------------------------------------------------------------- PdfItem

PdfItem::PdfItem(const PdfItem& other)
    : Ulv::Persistable(other)
    , m_title(Ulv::wcsdup(other.m_title))
    , m_posX(other.m_posX)
    , m_posY(other.m_posY)
    , m_width(other.m_width)
    , m_height(other.m_height)
    , m_align(other.m_align)
    , m_vAlign(other.m_vAlign)
    , m_border(other.m_border)
{
}

PdfItem::PdfItem(const Stored& s)
    : m_title(s.title)
    , m_posX(s.posX)
    , m_posY(s.posY)
    , m_width(s.width)
    , m_height(s.height)
    , m_align(s.align)
    , m_vAlign(s.vAlign)
    , m_border(s.border)
{
}

PdfItem::Stored PdfItem::readStored(Ulv::PersistentReader& reader)
{
    Stored s;
    s.posX = reader.readDouble("ItemPosX", 0.0);
    s.posY = reader.readDouble("ItemPosY", 0.0);
    s.width = reader.readDouble("ItemWidth", 100.0);
    s.height = reader.readDouble("ItemHeight", 100.0);
    s.align = reader.readInt("ItemAlign", 0);
    s.vAlign = reader.readInt("ItemVAlign", 0);
    s.border = reader.readInt("ItemBorder", 0);
    s.title = reader.readString("ItemTitle", nullptr);
    return s;
}

PdfItem::~PdfItem()
{
    delete[] m_title;
}

void PdfItem::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    writer.addField<char16_t*>("ItemTitle");
    writer.addField<double>("ItemPosX");
    writer.addField<double>("ItemPosY");
    writer.addField<double>("ItemWidth");
    writer.addField<double>("ItemHeight");
    writer.addField<int32_t>("ItemAlign");
    writer.addField<int32_t>("ItemVAlign");
    writer.addField<int32_t>("ItemBorder");
}

void PdfItem::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    writer.writeString("ItemTitle", m_title);
    writer.writeDouble("ItemPosX", m_posX);
    writer.writeDouble("ItemPosY", m_posY);
    writer.writeDouble("ItemWidth", m_width);
    writer.writeDouble("ItemHeight", m_height);
    writer.writeInt("ItemAlign", m_align);
    writer.writeInt("ItemVAlign", m_vAlign);
    writer.writeInt("ItemBorder", m_border);
}

int32_t PdfItem::compare(const PdfItem& other) const
{
    if (int32_t c = compareNumber(typeId(), other.typeId()))
        return c;
    if (int32_t c = compareText(m_title, other.m_title))
        return c;
    if (int32_t c = compareNumber(m_posX, other.m_posX))
        return c;
    if (int32_t c = compareNumber(m_posY, other.m_posY))
        return c;
    if (int32_t c = compareNumber(m_width, other.m_width))
        return c;
    if (int32_t c = compareNumber(m_height, other.m_height))
        return c;
    if (int32_t c = compareNumber(m_align, other.m_align))
        return c;
    if (int32_t c = compareNumber(m_vAlign, other.m_vAlign))
        return c;
    return compareNumber(m_border, other.m_border);
}

void PdfItem::setTitle(const char16_t* text)
{
    replaceText(m_title, text);
}

PdfItem* PdfItem::create(int32_t typeId)
{
    switch (typeId) {
    case TypeBorder:
        return new PdfBorder;
    case TypeLogo:
        return new PdfLogo;
    case TypeOverview:
        return new PdfOverview;
    case TypeSketch:
        return new PdfSketch;
    case TypeExplodedView:
        return new PdfExplodedView;
    case TypeInfo:
        return new PdfInfo;
    case TypeDoor:
        return new PdfDoor;
    case TypeSignature:
        return new PdfSignature;
    case TypeQuoteTable:
        return new PdfQuoteTable;
    case TypeTitle:
        return new PdfTitle;
    case TypeTable:
        return new PdfTable;
    case TypeReportText:
        return new PdfReportText;
    case TypeReportPicture:
        return new PdfReportPicture;
    default:
        return nullptr;
    }
}

// ---------------------------------------------------------------- PdfOverview

PdfOverview::PdfOverview(Ulv::PersistentReader& reader)
    : PdfOverview(readStored(reader), reader.readInt("LineWidth", 10))
{
}

void PdfOverview::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    PdfItem::definePersistentFields(writer);
    writer.addField<int32_t>("LineWidth");
}

void PdfOverview::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    PdfItem::writePersistentObject(writer);
    writer.writeInt("LineWidth", m_lineWidth);
}

int32_t PdfOverview::compare(const PdfOverview& other) const
{
    if (int32_t c = PdfItem::compare(other))
        return c;
    return compareNumber(m_lineWidth, other.m_lineWidth);
}

// ---------------------------------------------------------------- sketch, exploded view

template <class Derived, int32_t Id> int32_t PdfDrawingItem<Derived, Id>::readLineWidth(Ulv::PersistentReader& reader)
{
    return reader.readInt("LineWidth", 10);
}

template <class Derived, int32_t Id>
int32_t PdfDrawingItem<Derived, Id>::readLegendaAlign(Ulv::PersistentReader& reader)
{
    return reader.readInt("LegendaAlign", 0);
}

template <class Derived, int32_t Id>
void PdfDrawingItem<Derived, Id>::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    PdfItem::definePersistentFields(writer);
    writer.addField<int32_t>("LineWidth");
    writer.addField<int32_t>("LegendaAlign");
}

template <class Derived, int32_t Id>
void PdfDrawingItem<Derived, Id>::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    PdfItem::writePersistentObject(writer);
    writer.writeInt("LineWidth", m_lineWidth);
    writer.writeInt("LegendaAlign", m_legendaAlign);
}

template <class Derived, int32_t Id> int32_t PdfDrawingItem<Derived, Id>::compare(const Derived& other) const
{
    if (int32_t c = PdfItem::compare(other))
        return c;
    if (int32_t c = compareNumber(m_lineWidth, other.lineWidth()))
        return c;
    return compareNumber(m_legendaAlign, other.legendaAlign());
}

template class PdfDrawingItem<PdfSketch, PdfItem::TypeSketch>;
template class PdfDrawingItem<PdfExplodedView, PdfItem::TypeExplodedView>;

// ---------------------------------------------------------------- PdfInfo

int32_t PdfInfo::maskOfFieldType(int32_t fieldType)
{
    switch (fieldType) {
    case 0:
        return Tracelon;
    case 1:
        return PrjCustom | PrjRemark;
    case 2:
        return PrjCustom;
    case 3:
        return PrjRemark;
    case 4:
        return MsrCustom | MsrRemark;
    case 5:
        return MsrCustom;
    case 6:
        return MsrRemark;
    default:
        return 0;
    }
}

int32_t PdfInfo::fieldTypeOfMask(int32_t mask)
{
    if (mask == 0)
        return FieldTypeNone;
    if (mask & Tracelon)
        return 0;
    if (mask & PrjCustom)
        return (mask & PrjRemark) ? 1 : 2;
    if (mask & PrjRemark)
        return 3;
    if (mask & MsrCustom)
        return (mask & MsrRemark) ? 4 : 5;
    if (mask & MsrRemark)
        return 6;
    return FieldTypeNone;
}

PdfInfo::PdfInfo(const PdfInfo& other)
    : PdfItemOf(other)
    , m_fieldType(other.m_fieldType)
    , m_fieldMask(other.m_fieldMask)
    , m_html(Ulv::wcsdup(other.m_html))
    , m_css(Ulv::wcsdup(other.m_css))
    , m_htmlHeader(Ulv::wcsdup(other.m_htmlHeader))
    , m_htmlRow(Ulv::wcsdup(other.m_htmlRow))
{
}

PdfInfo::Own PdfInfo::readOwn(Ulv::PersistentReader& reader)
{
    Own o {};
    o.fieldType = reader.readInt("FieldType", FieldTypeNone);
    o.fieldMask = reader.readInt("FieldMask", 0);
    o.html = reader.readString("InfoHtml", nullptr);
    o.css = reader.readString("InfoCss", nullptr);
    o.htmlHeader = reader.readString("InfoHtmlHeader", nullptr);
    o.htmlRow = reader.readString("InfoHtmlRow", nullptr);
    // Older files carry only the single choice, newer ones only the bits.
    if (o.fieldMask == 0)
        o.fieldMask = maskOfFieldType(o.fieldType);
    else if (o.fieldType == FieldTypeNone)
        o.fieldType = fieldTypeOfMask(o.fieldMask);
    return o;
}

PdfInfo::PdfInfo(Ulv::PersistentReader& reader)
    : PdfInfo(readStored(reader), readOwn(reader))
{
}

PdfInfo::PdfInfo(const Stored& stored, const Own& own)
    : PdfItemOf(stored)
    , m_fieldType(own.fieldType)
    , m_fieldMask(own.fieldMask)
    , m_html(own.html)
    , m_css(own.css)
    , m_htmlHeader(own.htmlHeader)
    , m_htmlRow(own.htmlRow)
{
}

PdfInfo::~PdfInfo()
{
    delete[] m_html;
    delete[] m_css;
    delete[] m_htmlHeader;
    delete[] m_htmlRow;
}

void PdfInfo::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    PdfItem::definePersistentFields(writer);
    writer.addField<int32_t>("FieldType");
    writer.addField<int32_t>("FieldMask");
    writer.addField<char16_t*>("InfoHtml");
    writer.addField<char16_t*>("InfoCss");
    writer.addField<char16_t*>("InfoHtmlHeader");
    writer.addField<char16_t*>("InfoHtmlRow");
}

void PdfInfo::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    PdfItem::writePersistentObject(writer);
    writer.writeInt("FieldType", m_fieldType);
    writer.writeInt("FieldMask", m_fieldMask);
    writer.writeString("InfoHtml", m_html);
    writer.writeString("InfoCss", m_css);
    writer.writeString("InfoHtmlHeader", m_htmlHeader);
    writer.writeString("InfoHtmlRow", m_htmlRow);
}

int32_t PdfInfo::compare(const PdfInfo& other) const
{
    if (int32_t c = PdfItem::compare(other))
        return c;
    if (int32_t c = compareNumber(m_fieldType, other.m_fieldType))
        return c;
    if (int32_t c = compareNumber(m_fieldMask, other.m_fieldMask))
        return c;
    if (int32_t c = compareText(m_html, other.m_html))
        return c;
    if (int32_t c = compareText(m_css, other.m_css))
        return c;
    if (int32_t c = compareText(m_htmlHeader, other.m_htmlHeader))
        return c;
    return compareText(m_htmlRow, other.m_htmlRow);
}

void PdfInfo::setInfoHtml(const char16_t* text)
{
    replaceText(m_html, text);
}

void PdfInfo::setInfoCss(const char16_t* text)
{
    replaceText(m_css, text);
}

void PdfInfo::setInfoHtmlHeader(const char16_t* text)
{
    replaceText(m_htmlHeader, text);
}

void PdfInfo::setInfoHtmlRow(const char16_t* text)
{
    replaceText(m_htmlRow, text);
}

// ---------------------------------------------------------------- PdfDoor, PdfTable

PdfDoor::PdfDoor(Ulv::PersistentReader& reader)
    : PdfDoor(readStored(reader), reader.readInt("LineWidth", 10), reader.readInt("UnitDisplay", 0))
{
}

void PdfDoor::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    PdfItem::definePersistentFields(writer);
    writer.addField<int32_t>("LineWidth");
    writer.addField<int32_t>("UnitDisplay");
}

void PdfDoor::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    PdfItem::writePersistentObject(writer);
    writer.writeInt("LineWidth", m_lineWidth);
    writer.writeInt("UnitDisplay", m_unitDisplay);
}

int32_t PdfDoor::compare(const PdfDoor& other) const
{
    if (int32_t c = PdfItem::compare(other))
        return c;
    if (int32_t c = compareNumber(m_lineWidth, other.m_lineWidth))
        return c;
    return compareNumber(m_unitDisplay, other.m_unitDisplay);
}

PdfTable::PdfTable(Ulv::PersistentReader& reader)
    : PdfTable(readStored(reader), reader.readInt("maxLinesPerPage", 16))
{
}

void PdfTable::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    PdfItem::definePersistentFields(writer);
    writer.addField<int32_t>("maxLinesPerPage");
}

void PdfTable::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    PdfItem::writePersistentObject(writer);
    writer.writeInt("maxLinesPerPage", m_maxLinesPerPage);
}

// ---------------------------------------------------------------- PdfPage

PdfPage::PdfPage(const PdfPage& other)
    : Ulv::Persistable(other)
    , m_pageType(other.m_pageType)
    , m_items(other.m_items)
{
}

PdfPage::PdfPage(Ulv::PersistentReader& reader)
    : PdfPage(reader, reader.readInt("PageType"))
{
}

// The items are read last: nothing can fail once they own their storage.
PdfPage::PdfPage(Ulv::PersistentReader& reader, int32_t pageType)
    : m_pageType(pageType)
    , m_items(reader, "Items")
{
    reader.callPostProcess();
}

PdfPage::~PdfPage() = default;

void PdfPage::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    writer.addField<int32_t>("PageType");
    m_items.definePersistentFields(writer, "Items");
}

void PdfPage::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    writer.writeInt("PageType", m_pageType);
    m_items.writePersistentObject(writer, "Items");
}

void PdfPage::postProcessRead(Ulv::PersistentReader& reader)
{
    m_items.postProcessRead(reader);
    // The page deletes its items: an item a damaged stream lists twice, or in another page
    // (even one that nothing reads and the reader deletes at the end), must fail the read.
    for (int32_t i = 0; i < m_items.count(); ++i)
        reader.claimOwned(&m_items[i], "PdfPage");
}

int32_t PdfPage::compare(const PdfPage& other) const
{
    if (int32_t c = compareNumber(m_pageType, other.m_pageType))
        return c;
    if (int32_t c = compareNumber(m_items.count(), other.m_items.count()))
        return c;
    for (int32_t i = 0; i < m_items.count(); ++i) {
        const PdfItem& a = m_items[i];
        if (int32_t c = a.PdfItem::compare(other.m_items[i]))
            return c;
    }
    return 0;
}

// ---------------------------------------------------------------- PdfTemplate

PdfTemplate::PdfTemplate(const PdfTemplate& other)
    : Ulv::MainPersistable(other)
    , m_paperOrientation(other.m_paperOrientation)
    , m_paperSize(other.m_paperSize)
    , m_euFormat(other.m_euFormat)
    , m_pages(other.m_pages)
{
}

PdfTemplate::PdfTemplate(Ulv::PersistentReader& reader)
    : PdfTemplate(reader, reader.readInt("PaperOrientation", Portrait), reader.readInt("PaperSize", A4),
        reader.readBool("EuFormat", true))
{
}

PdfTemplate::PdfTemplate(Ulv::PersistentReader& reader, int32_t orientation, int32_t paperSize, bool euFormat)
    : m_paperOrientation(orientation)
    , m_paperSize(paperSize)
    , m_euFormat(euFormat)
    , m_pages(reader, "Pages")
{
    reader.callPostProcess();
}

PdfTemplate::~PdfTemplate() = default;

void PdfTemplate::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    writer.addField<int32_t>("PaperOrientation");
    writer.addField<int32_t>("PaperSize");
    writer.addField<bool>("EuFormat");
    m_pages.definePersistentFields(writer, "Pages");
}

void PdfTemplate::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    writer.writeInt("PaperOrientation", m_paperOrientation);
    writer.writeInt("PaperSize", m_paperSize);
    writer.writeBool("EuFormat", m_euFormat);
    m_pages.writePersistentObject(writer, "Pages");
}

void PdfTemplate::postProcessRead(Ulv::PersistentReader& reader)
{
    m_pages.postProcessRead(reader);
    // A damaged stream may name one page or item in two places; both owners
    // would delete it.
    std::unordered_set<const void*> seen;
    for (int32_t p = 0; p < m_pages.count(); ++p) {
        const PdfPage& page = m_pages[p];
        if (!seen.insert(&page).second)
            throw Ulv::StreamCorruptedException("PdfTemplate: page stored twice");
        const Ulv::PArray<PdfItem>& items = page.items();
        for (int32_t i = 0; i < items.count(); ++i) {
            if (!seen.insert(&items[i]).second)
                throw Ulv::StreamCorruptedException("PdfTemplate: item stored twice");
        }
    }
    // Nor may a page belong to anything outside the template; the pages claim their items.
    for (int32_t p = 0; p < m_pages.count(); ++p)
        reader.claimOwned(&m_pages[p], "PdfTemplate");
}

const PdfPage* PdfTemplate::pageOfType(int32_t pageType) const
{
    for (int32_t p = 0; p < m_pages.count(); ++p) {
        if (m_pages[p].pageType() == pageType)
            return &m_pages[p];
    }
    return nullptr;
}

void PdfTemplate::scaleToPage(double width, double height, double margin)
{
    const double sx = (width - 2.0 * margin) / 100.0;
    const double sy = (height - 2.0 * margin) / 100.0;
    for (int32_t p = 0; p < m_pages.count(); ++p) {
        Ulv::PArray<PdfItem>& items = m_pages[p].items();
        for (int32_t i = 0; i < items.count(); ++i) {
            PdfItem& item = items[i];
            item.setPosX(sx * item.posX() + margin);
            item.setPosY(sy * item.posY() + margin);
            item.setWidth(sx * item.width());
            item.setHeight(sy * item.height());
        }
    }
}

int32_t PdfTemplate::compare(const PdfTemplate& other) const
{
    if (int32_t c = compareNumber(m_paperOrientation, other.m_paperOrientation))
        return c;
    if (int32_t c = compareNumber(m_paperSize, other.m_paperSize))
        return c;
    if (int32_t c = compareNumber(m_euFormat ? 1 : 0, other.m_euFormat ? 1 : 0))
        return c;
    if (int32_t c = compareNumber(m_pages.count(), other.m_pages.count()))
        return c;
    for (int32_t p = 0; p < m_pages.count(); ++p) {
        if (int32_t c = m_pages[p].compare(other.m_pages[p]))
            return c;
    }
    return 0;
}

PdfTemplate* PdfTemplate::load(FILE* file, std::string* error)
{
    if (file == nullptr)
        throw Ulv::NullPointerException("PdfTemplate::load");
    Ulv::StdioReader source(file);
    PdfTemplateDataDef types;
    return PersistIo::readMain<PdfTemplate>(types, source, error);
}

bool PdfTemplate::store(FILE* file, std::string* error) const
{
    if (file == nullptr)
        throw Ulv::NullPointerException("PdfTemplate::store");
    Ulv::StdioWriter sink(file);
    PdfTemplateDataDef types;
    return PersistIo::writeMain(types, sink, *this, error);
}

PdfTemplate* PdfTemplate::fromBytes(const QByteArray& bytes, std::string* error)
{
    Tqn::ByteArrayReader source(bytes);
    PdfTemplateDataDef types;
    return PersistIo::readMain<PdfTemplate>(types, source, error);
}

bool PdfTemplate::toBytes(QByteArray& bytes, std::string* error) const
{
    Tqn::ByteArrayWriter sink;
    PdfTemplateDataDef types;
    const bool ok = PersistIo::writeMain(types, sink, *this, error);
    bytes = ok ? sink.bytes() : QByteArray();
    return ok;
}

PdfTemplate* PdfTemplate::loadFile(const QString& path, QString* error)
{
    QByteArray bytes;
    if (!PersistIo::readWholeFile(path, kMaxFileBytes, bytes, error))
        return nullptr;
    std::string reason;
    PdfTemplate* result = fromBytes(bytes, &reason);
    if (result == nullptr && error != nullptr)
        *error = QStringLiteral("File \"%1\" is not a report template: %2")
                     .arg(QFileInfo(path).fileName(), QString::fromStdString(reason));
    return result;
}

bool PdfTemplate::storeFile(const QString& path, QString* error) const
{
    QByteArray bytes;
    std::string reason;
    if (!toBytes(bytes, &reason)) {
        if (error != nullptr)
            *error = QString::fromStdString(reason);
        return false;
    }
    return PersistIo::writeWholeFile(path, bytes, error);
}

// ---------------------------------------------------------------- type set

PdfTemplateDataDef::PdfTemplateDataDef()
    : Ulv::PersistentTypeDef(kFirstId, kSecondId)
{
    setOwnershipDeclared(true);
    registerTypes(*this, true);
}

void PdfTemplateDataDef::registerTypes(Ulv::PersistentTypeDef& set, bool withQuoteItems)
{
    set.addType<PdfTemplate>("dravik.tracelon8.PdfTemplate");
    set.addType<PdfPage>("dravik.tracelon8.PdfPage");
    set.addAbstractType<PdfItem>("dravik.tracelon8.PdfItem");
    set.addType<PdfBorder>("dravik.tracelon8.PdfBorder");
    set.addType<PdfLogo>("dravik.tracelon8.PdfLogo");
    set.addType<PdfSignature>("dravik.tracelon8.PdfSignature");
    set.addType<PdfOverview>("dravik.tracelon8.PdfOverview");
    set.addType<PdfSketch>("dravik.tracelon8.PdfSketch");
    set.addType<PdfExplodedView>("dravik.tracelon8.PdfExplodedView");
    set.addType<PdfInfo>("dravik.tracelon8.PdfInfo");
    set.addType<PdfDoor>("dravik.tracelon8.PdfDoor");
    if (withQuoteItems) {
        set.addType<PdfQuoteTable>("dravik.tracelon8.PdfQuoteTable");
        set.addType<PdfTitle>("dravik.tracelon8.PdfTitle");
    }
    set.addType<PdfTable>("dravik.tracelon8.PdfTable");
    set.addType<PdfReportText>("dravik.tracelon8.PdfReportText");
    set.addType<PdfReportPicture>("dravik.tracelon8.PdfReportPicture");
}

} // namespace Tqn
