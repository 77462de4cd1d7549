/*
 * Builds report templates from stored bytes and writes them back, orders them for comparison and
 * scales their items to a page. A template holds pages and a page holds items; each level names
 * its stored fields in one static table, which its reading constructor, its declaration and its
 * writer share, and a derived item handles the base item's fields before its own. File loading
 * goes through loadFile and fromBytes into the reading constructors, and the post-processing steps
 * then check that no page or item has two owners. Storing runs the other way, through toBytes into
 * a buffer that storeFile writes out.
 */
#include "report/PdfTemplate.h"

#include <optional>
#include <unordered_set>

#include <QtCore/QFileInfo>

#include "base/Exceptions.h"
#include "base/files/FileHelpers.h"
#include "base/persistence/Document.h"
#include "base/persistence/FieldTable.h"
#include "base/streams/FileStream.h"
#include "base/text/Text.h"

namespace Tqn {

namespace {

// Compares with less-than instead of subtracting, so integers at opposite ends of their range
// cannot overflow. Doubles are compared exactly, without tolerance: 10.0 against 10.5 gives -1,
// and equal values give 0 so that the caller goes on to its next field.
template <class T> int32_t compareNumber(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Reduces the result to -1, 0 or 1, the same range as compareNumber, so the compare methods can
// return either one directly.
int32_t compareText(const char16_t* a, const char16_t* b)
{
    const int c = Ulv::compareWide(a, b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace

// ---------------------------------------------------------------- PdfItem

PdfItem::PdfItem(Ulv::PersistentReader& reader)
{
    fields().read(reader, *this);
}

// The table is built on the first call and shared by all items from then on. It holds member
// pointers, not values, so one table serves every instance. The strings are the names the values
// are stored under: renaming one cuts the link to files written with the old name, while the
// member behind it can be renamed freely.
const Ulv::FieldTable<PdfItem>& PdfItem::fields()
{
    static const auto table = Ulv::FieldTable<PdfItem>()
                                  .text("ItemTitle", &PdfItem::m_title, nullptr)
                                  .value("ItemPosX", &PdfItem::m_posX, 0.0)
                                  .value("ItemPosY", &PdfItem::m_posY, 0.0)
                                  .value("ItemWidth", &PdfItem::m_width, 100.0)
                                  .value("ItemHeight", &PdfItem::m_height, 100.0)
                                  .value("ItemAlign", &PdfItem::m_align, int32_t { AlignLeft })
                                  .value("ItemVAlign", &PdfItem::m_vAlign, int32_t { AlignTop })
                                  .value("ItemBorder", &PdfItem::m_border, 0);
    return table;
}

// Declares the same table entries that writePersistentObject writes. Both run over fields(), so a
// field added to the table reaches the declaration, the writer and the reading constructor
// together.
void PdfItem::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void PdfItem::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

// Orders items field by field; the first difference decides and 0 means that all the fields below
// are equal. The type id comes first, so two items of different types are unequal even at the same
// place with the same title. Only the base fields are looked at; derived types call this first and
// then add their own.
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
    m_title = text;
}

// Makes an item with default values for a type id. The caller owns the new object and has to check
// for nullptr, the answer to an id that has no case here. A new item type needs a case here as
// well as an entry in PdfTemplateDataDef::registerTypes, since neither list is derived from the
// other.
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
    : PdfItemOf(reader)
{
    fields().read(reader, *this);
}

const Ulv::FieldTable<PdfOverview>& PdfOverview::fields()
{
    static const auto table = Ulv::FieldTable<PdfOverview>().value("LineWidth", &PdfOverview::m_lineWidth, 10);
    return table;
}

// Base fields first, then the own ones, the same order as in writePersistentObject below. Leaving
// out the base call would drop title, position and size from the declaration while the writer
// still writes them.
void PdfOverview::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    PdfItem::definePersistentFields(writer);
    fields().define(writer);
}

void PdfOverview::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    PdfItem::writePersistentObject(writer);
    fields().write(writer, *this);
}

// A non-zero base result is final, so the line width counts only between items that are otherwise
// equal.
int32_t PdfOverview::compare(const PdfOverview& other) const
{
    if (int32_t c = PdfItem::compare(other))
        return c;
    return compareNumber(m_lineWidth, other.m_lineWidth);
}

// ---------------------------------------------------------------- sketch, exploded view

template <class Derived, int32_t Id>
PdfDrawingItem<Derived, Id>::PdfDrawingItem(Ulv::PersistentReader& reader)
    : detail::PdfItemOf<Derived, Id>(reader)
{
    fields().read(reader, *this);
}

// Each instantiation has its own static table, because the member pointers belong to that
// particular class. The key "LegendaAlign" is a stored name and has to keep its spelling.
template <class Derived, int32_t Id>
const Ulv::FieldTable<PdfDrawingItem<Derived, Id>>& PdfDrawingItem<Derived, Id>::fields()
{
    static const auto table = Ulv::FieldTable<PdfDrawingItem>()
                                  .value("LineWidth", &PdfDrawingItem::m_lineWidth, 10)
                                  .value("LegendaAlign", &PdfDrawingItem::m_legendaAlign, int32_t { LegendaNone });
    return table;
}

template <class Derived, int32_t Id>
void PdfDrawingItem<Derived, Id>::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    PdfItem::definePersistentFields(writer);
    fields().define(writer);
}

template <class Derived, int32_t Id>
void PdfDrawingItem<Derived, Id>::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    PdfItem::writePersistentObject(writer);
    fields().write(writer, *this);
}

// Takes the derived type rather than the template base, so a sketch can be compared only with a
// sketch and an exploded view only with an exploded view.
template <class Derived, int32_t Id> int32_t PdfDrawingItem<Derived, Id>::compare(const Derived& other) const
{
    if (int32_t c = PdfItem::compare(other))
        return c;
    if (int32_t c = compareNumber(m_lineWidth, other.lineWidth()))
        return c;
    return compareNumber(m_legendaAlign, other.legendaAlign());
}

// The member definitions above are visible only in this source file, so the two classes that use
// them are instantiated here for everyone else. Another class derived from PdfDrawingItem needs
// its own line, or its users fail to link.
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

// The reverse of maskOfFieldType: each choice from 0 to 6 turned into bits comes back as itself. A
// mask can hold combinations that no single choice expresses, and then the first match in the
// order below wins: Tracelon before the project bits, those before the measurement bits. PrjRemark
// with MsrCustom, for example, gives 3, and the measurement bit is not reflected in the choice.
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
    // Reached when the mask is not zero but holds none of the known bits.
    return FieldTypeNone;
}

PdfInfo::PdfInfo(Ulv::PersistentReader& reader)
    : PdfItemOf(reader)
{
    fields().read(reader, *this);
}

const Ulv::FieldTable<PdfInfo>& PdfInfo::fields()
{
    // Older files carry only the single choice, newer ones only the bits: each is
    // derived from the other when it is missing.
    static const auto table = Ulv::FieldTable<PdfInfo>()
                                  .custom(
                                      { "FieldType", "FieldMask" },
                                      [](Ulv::PersistentWriter& w) {
                                          // The two fields are one custom entry because reading
                                          // either may need the value of the other; separate
                                          // entries would each see only their own.
                                          w.addField<int32_t>("FieldType");
                                          w.addField<int32_t>("FieldMask");
                                      },
                                      [](Ulv::PersistentReader& r, PdfInfo& info) {
                                          // The fallback values mark a field as missing:
                                          // FieldTypeNone for the choice and 0 for the bits. The
                                          // tests below depend on exactly these two values.
                                          info.m_fieldType = r.readInt("FieldType", FieldTypeNone);
                                          info.m_fieldMask = r.readInt("FieldMask", 0);
                                          // A file with only choice 4 gets MsrCustom and MsrRemark
                                          // as its mask; a file with only the PrjRemark bit gets
                                          // choice 3. When both are stored, both are kept as read
                                          // and are not checked against each other. When both are
                                          // missing, the choice stays FieldTypeNone.
                                          if (info.m_fieldMask == 0)
                                              info.m_fieldMask = maskOfFieldType(info.m_fieldType);
                                          else if (info.m_fieldType == FieldTypeNone)
                                              info.m_fieldType = fieldTypeOfMask(info.m_fieldMask);
                                      },
                                      [](Ulv::PersistentWriter& w, const PdfInfo& info) {
                                          // Both forms are written each time, so a reader that
                                          // knows just one of them still finds it.
                                          w.writeInt("FieldType", info.m_fieldType);
                                          w.writeInt("FieldMask", info.m_fieldMask);
                                      })
                                  .text("InfoHtml", &PdfInfo::m_html, nullptr)
                                  .text("InfoCss", &PdfInfo::m_css, nullptr)
                                  .text("InfoHtmlHeader", &PdfInfo::m_htmlHeader, nullptr)
                                  .text("InfoHtmlRow", &PdfInfo::m_htmlRow, nullptr);
    return table;
}

void PdfInfo::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    PdfItem::definePersistentFields(writer);
    fields().define(writer);
}

void PdfInfo::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    PdfItem::writePersistentObject(writer);
    fields().write(writer, *this);
}

// Choice and mask are both compared. As reading fills in the missing one, an item stored with only
// choice 2 and one stored with only the PrjCustom bit are equal here once loaded, if the rest
// matches.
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
    m_html = text;
}

void PdfInfo::setInfoCss(const char16_t* text)
{
    m_css = text;
}

void PdfInfo::setInfoHtmlHeader(const char16_t* text)
{
    m_htmlHeader = text;
}

void PdfInfo::setInfoHtmlRow(const char16_t* text)
{
    m_htmlRow = text;
}

// ---------------------------------------------------------------- PdfDoor, PdfTable

PdfDoor::PdfDoor(Ulv::PersistentReader& reader)
    : PdfItemOf(reader)
{
    fields().read(reader, *this);
}

// "LineWidth" is also a key of the overview and drawing tables, but each class registers it
// against its own member.
const Ulv::FieldTable<PdfDoor>& PdfDoor::fields()
{
    static const auto table = Ulv::FieldTable<PdfDoor>()
                                  .value("LineWidth", &PdfDoor::m_lineWidth, 10)
                                  .value("UnitDisplay", &PdfDoor::m_unitDisplay, 0);
    return table;
}

void PdfDoor::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    PdfItem::definePersistentFields(writer);
    fields().define(writer);
}

void PdfDoor::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    PdfItem::writePersistentObject(writer);
    fields().write(writer, *this);
}

// The base fields decide first, then line width, then unit display; the unit display therefore
// matters only when all the rest is equal.
int32_t PdfDoor::compare(const PdfDoor& other) const
{
    if (int32_t c = PdfItem::compare(other))
        return c;
    if (int32_t c = compareNumber(m_lineWidth, other.m_lineWidth))
        return c;
    return compareNumber(m_unitDisplay, other.m_unitDisplay);
}

PdfTable::PdfTable(Ulv::PersistentReader& reader)
    : PdfItemOf(reader)
{
    fields().read(reader, *this);
}

// The line limit is the one stored field a table adds to the base item. Its key starts with a
// small letter, unlike the other keys here, and has to stay so for stored templates to be found.
const Ulv::FieldTable<PdfTable>& PdfTable::fields()
{
    static const auto table = Ulv::FieldTable<PdfTable>().value("maxLinesPerPage", &PdfTable::m_maxLinesPerPage, 16);
    return table;
}

void PdfTable::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    PdfItem::definePersistentFields(writer);
    fields().define(writer);
}

void PdfTable::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    PdfItem::writePersistentObject(writer);
    fields().write(writer, *this);
}

// ---------------------------------------------------------------- PdfPage

namespace {

// A list of objects declares itself through an instance; an empty one stands in for the
// holder's list where the table has none at hand.
template <class E> void defineObjectList(Ulv::PersistentWriter& writer, const char* name)
{
    // One shape per element type, built on first use and then reused. It stays empty, as only its
    // type matters for the declaration.
    static const Ulv::PArray<E> shape;
    shape.definePersistentFields(writer, name);
}

} // namespace

// The item list can only be read as it is built, so it reads itself in the member list;
// its table entry declares and writes it.
PdfPage::PdfPage(Ulv::PersistentReader& reader)
    : m_items(reader, "Items")
{
    // The item list was already read in the member list, so this reads the page type. The callback
    // comes last, when all members are filled.
    fields().read(reader, *this);
    reader.callPostProcess();
}

const Ulv::FieldTable<PdfPage>& PdfPage::fields()
{
    // The "Items" entry has nullptr in the place of its read function because the constructor has
    // read the list before the table runs.
    static const auto table
        = Ulv::FieldTable<PdfPage>()
              .value("PageType", &PdfPage::m_pageType)
              .custom(
                  { "Items" }, [](Ulv::PersistentWriter& w) { defineObjectList<PdfItem>(w, "Items"); }, nullptr,
                  [](Ulv::PersistentWriter& w, const PdfPage& page) {
                      page.m_items.writePersistentObject(w, "Items");
                  });
    return table;
}

void PdfPage::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void PdfPage::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
}

void PdfPage::postProcessRead(Ulv::PersistentReader& reader)
{
    // The list completes its own second step before the loop takes the address of each item and
    // claims it.
    m_items.postProcessRead(reader);
    // The page deletes its items: an item a damaged stream lists twice, or in another page
    // (even one that nothing reads and the reader deletes at the end), must fail the read.
    for (int32_t i = 0; i < m_items.count(); ++i)
        reader.claimOwned(&m_items[i], "PdfPage");
}

// Type and number of items come before the items themselves, so a page with two items sorts before
// a page of the same type with three, whatever they hold. Equal counts also make every index of
// the loop valid in both lists. Order matters: the same items in another order make a different
// page.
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

// The page list, like a page's item list, reads itself as it is built.
PdfTemplate::PdfTemplate(Ulv::PersistentReader& reader)
    : m_pages(reader, "Pages")
{
    fields().read(reader, *this);
    reader.callPostProcess();
}

const Ulv::FieldTable<PdfTemplate>& PdfTemplate::fields()
{
    static const auto table
        = Ulv::FieldTable<PdfTemplate>()
              .value("PaperOrientation", &PdfTemplate::m_paperOrientation, int32_t { Portrait })
              .value("PaperSize", &PdfTemplate::m_paperSize, int32_t { A4 })
              .value("EuFormat", &PdfTemplate::m_euFormat, true)
              .custom(
                  { "Pages" }, [](Ulv::PersistentWriter& w) { defineObjectList<PdfPage>(w, "Pages"); }, nullptr,
                  [](Ulv::PersistentWriter& w, const PdfTemplate& t) { t.m_pages.writePersistentObject(w, "Pages"); });
    return table;
}

void PdfTemplate::definePersistentFields(Ulv::PersistentWriter& writer) const
{
    fields().define(writer);
}

void PdfTemplate::writePersistentObject(Ulv::PersistentWriter& writer) const
{
    fields().write(writer, *this);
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

// Returns the first page of that type in list order; further pages of the type are not reached
// through this method. The template keeps ownership, so the pointer must not be deleted or used
// after the template is gone. nullptr means that the template has no such page.
const PdfPage* PdfTemplate::pageOfType(int32_t pageType) const
{
    for (int32_t p = 0; p < m_pages.count(); ++p) {
        if (m_pages[p].pageType() == pageType)
            return &m_pages[p];
    }
    return nullptr;
}

// Turns percent into page units in place. With width 2100, height 2970 and margin 50, one percent
// is 20 units across and 28.7 down; an item at 0 with width 100 then starts at 50 and is 2000
// wide, ending 50 before the right edge. Call it once per template: a second call would take the
// scaled numbers for percent. Code that still needs the percent values has to scale a copy.
void PdfTemplate::scaleToPage(double width, double height, double margin)
{
    const double sx = (width - 2.0 * margin) / 100.0;
    const double sy = (height - 2.0 * margin) / 100.0;
    for (int32_t p = 0; p < m_pages.count(); ++p) {
        Ulv::PArray<PdfItem>& items = m_pages[p].items();
        for (int32_t i = 0; i < items.count(); ++i) {
            PdfItem& item = items[i];
            // The margin shifts positions only. Added to width or height as well, it would push a
            // full-size item past the opposite edge.
            item.setPosX(sx * item.posX() + margin);
            item.setPosY(sy * item.posY() + margin);
            item.setWidth(sx * item.width());
            item.setHeight(sy * item.height());
        }
    }
}

// Paper settings first, then the number of pages, then the pages in list order. The count has to
// be equal before the loop, which indexes both lists with the same number.
int32_t PdfTemplate::compare(const PdfTemplate& other) const
{
    if (int32_t c = compareNumber(m_paperOrientation, other.m_paperOrientation))
        return c;
    if (int32_t c = compareNumber(m_paperSize, other.m_paperSize))
        return c;
    // The flag is turned into 0 or 1 for compareNumber, so a template without it sorts before one
    // that has it.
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

// A null file is a programming error and throws; content that cannot be loaded returns nullptr
// with the reason in error. After a successful load error is emptied, so an old message does not
// linger. The caller owns the returned template.
PdfTemplate* PdfTemplate::load(FILE* file, std::string* error)
{
    if (file == nullptr)
        throw Ulv::NullPointerException("PdfTemplate::load");
    Ulv::StdioReader source(file);
    PdfTemplateDataDef types;
    Ulv::LoadResult<PdfTemplate> loaded = Ulv::loadMain<PdfTemplate>(types, source);
    if (error != nullptr)
        *error = loaded ? std::string() : loaded.error.message;
    return loaded.object.release();
}

// Throws for a null file, as load does; failures while saving are reported by the return value and
// the optional error text.
bool PdfTemplate::store(FILE* file, std::string* error) const
{
    if (file == nullptr)
        throw Ulv::NullPointerException("PdfTemplate::store");
    Ulv::StdioWriter sink(file);
    PdfTemplateDataDef types;
    return Ulv::saveMain(types, *this, sink, error);
}

// The in-memory counterpart of load, with the same contract: nullptr on failure, error emptied on
// success, and the result owned by the caller.
PdfTemplate* PdfTemplate::fromBytes(const QByteArray& bytes, std::string* error)
{
    PdfTemplateDataDef types;
    Ulv::LoadResult<PdfTemplate> loaded = Ulv::loadMain<PdfTemplate>(types, bytes);
    if (error != nullptr)
        *error = loaded ? std::string() : loaded.error.message;
    return loaded.object.release();
}

// On failure the caller's buffer is emptied, so it holds neither its earlier content nor a part of
// the new one. The return value is what tells success from failure.
bool PdfTemplate::toBytes(QByteArray& bytes, std::string* error) const
{
    PdfTemplateDataDef types;
    const std::optional<QByteArray> stored = Ulv::saveMainBytes(types, *this, error);
    bytes = stored.value_or(QByteArray());
    return stored.has_value();
}

// Two kinds of failure end in nullptr: when the file cannot be read, the reader's own message is
// passed on; when its content is no template, the message built here names the file without its
// folder and adds the reason from fromBytes. The size limit applies before any parsing starts.
PdfTemplate* PdfTemplate::loadFile(const QString& path, QString* error)
{
    QByteArray bytes;
    if (!Tqn::readWholeFile(path, kMaxFileBytes, bytes, error))
        return nullptr;
    std::string reason;
    PdfTemplate* result = fromBytes(bytes, &reason);
    if (result == nullptr && error != nullptr)
        *error = QStringLiteral("File \"%1\" is not a report template: %2")
                     .arg(QFileInfo(path).fileName(), QString::fromStdString(reason));
    return result;
}

// The template is turned into bytes completely before the path is touched, so a template that
// cannot be serialised leaves an existing file as it is.
bool PdfTemplate::storeFile(const QString& path, QString* error) const
{
    QByteArray bytes;
    std::string reason;
    if (!toBytes(bytes, &reason)) {
        if (error != nullptr)
            *error = QString::fromStdString(reason);
        return false;
    }
    return Tqn::writeWholeFile(path, bytes, error);
}

// ---------------------------------------------------------------- type set

PdfTemplateDataDef::PdfTemplateDataDef()
    : Ulv::PersistentTypeDef(kFirstId, kSecondId)
{
    setOwnershipDeclared(true);
    registerTypes(*this, true);
}

// Fills whichever set it is given, so another type set can take in the template types too. The
// strings are the type names kept in stored data and do not follow a renamed C++ class. PdfItem is
// registered as abstract because stored items are of its derived types.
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
    // A set built with false does not know these two types, so it suits only templates that
    // contain neither of them.
    if (withQuoteItems) {
        set.addType<PdfQuoteTable>("dravik.tracelon8.PdfQuoteTable");
        set.addType<PdfTitle>("dravik.tracelon8.PdfTitle");
    }
    set.addType<PdfTable>("dravik.tracelon8.PdfTable");
    set.addType<PdfReportText>("dravik.tracelon8.PdfReportText");
    set.addType<PdfReportPicture>("dravik.tracelon8.PdfReportPicture");
}

} // namespace Tqn
