#pragma once
// The report template: paper settings and, per kind of report page, the items
// placed on it. Positions and sizes are percent of the printable area until a
// private copy is converted to device units with scaleToPage.
//
// Templates are persisted objects (".pdfTmpl" files, type set PdfTemplateDataDef).
// Each class lists its own fields once; an item's common fields come first.

#include <cstdint>
#include <cstdio>
#include <string>

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include "base/persistence/Owned.h"
#include "base/persistence/PArray.h"
#include "base/persistence/Persistable.h"

namespace Ulv {
template <class T> class FieldTable;
}

namespace Tqn {

class PdfItem : public Ulv::Persistable {
public:
    enum ItemType : int32_t {
        TypeBorder = 0,
        TypeLogo = 1,
        TypeOverview = 2,
        TypeSketch = 3,
        TypeExplodedView = 4,
        TypeInfo = 5,
        TypeDoor = 6,
        TypeSignature = 7,
        TypeQuoteTable = 8,
        TypeTitle = 9,
        TypeTable = 10,
        TypeReportText = 11,
        TypeReportPicture = 12,
    };
    static constexpr int32_t TypeCount = 13;

    enum Align : int32_t { AlignLeft = 0, AlignRight = 1 };
    enum VAlign : int32_t { AlignTop = 0, AlignBottom = 1 };

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    // Common members only: type id, title, position, size, alignment, frame.
    virtual int32_t compare(const PdfItem& other) const;
    virtual PdfItem* clone() const = 0;
    virtual int32_t typeId() const = 0;

    // A new item of the given type id with its defaults; null for an unknown id.
    static PdfItem* create(int32_t typeId);

    const char16_t* title() const { return m_title; }
    // A copy of text; null means no title.
    void setTitle(const char16_t* text);
    double posX() const { return m_posX; }
    void setPosX(double v) { m_posX = v; }
    double posY() const { return m_posY; }
    void setPosY(double v) { m_posY = v; }
    double width() const { return m_width; }
    void setWidth(double v) { m_width = v; }
    double height() const { return m_height; }
    void setHeight(double v) { m_height = v; }
    int32_t align() const { return m_align; }
    void setAlign(int32_t v) { m_align = v; }
    int32_t vAlign() const { return m_vAlign; }
    void setVAlign(int32_t v) { m_vAlign = v; }
    // Frame line width in 1/1200 inch; 0 draws no frame.
    int32_t border() const { return m_border; }
    void setBorder(int32_t v) { m_border = v; }

protected:
    PdfItem() = default;
    PdfItem(const PdfItem& other) = default;
    PdfItem& operator=(const PdfItem&) = delete;
    // Reads the common fields.
    explicit PdfItem(Ulv::PersistentReader& reader);

private:
    static const Ulv::FieldTable<PdfItem>& fields();

    Ulv::OwnedText m_title;
    double m_posX = 0.0;
    double m_posY = 0.0;
    double m_width = 100.0;
    double m_height = 100.0;
    int32_t m_align = AlignLeft;
    int32_t m_vAlign = AlignTop;
    int32_t m_border = 0;
};

namespace detail {

// Clone and type id of one concrete item class.
template <class Derived, int32_t Id> class PdfItemOf : public PdfItem {
public:
    static constexpr int32_t kTypeId = Id;
    PdfItem* clone() const override { return new Derived(static_cast<const Derived&>(*this)); }
    int32_t typeId() const override { return Id; }

protected:
    PdfItemOf() = default;
    PdfItemOf(const PdfItemOf&) = default;
    explicit PdfItemOf(Ulv::PersistentReader& reader)
        : PdfItem(reader)
    {
    }
};

} // namespace detail

// Items without members of their own.
#define TQN_PDF_PLAIN_ITEM(Name, Id, WithCompare)                                                                      \
    class Name final : public detail::PdfItemOf<Name, Id> {                                                            \
    public:                                                                                                            \
        Name() = default;                                                                                              \
        Name(const Name&) = default;                                                                                   \
        explicit Name(Ulv::PersistentReader& reader)                                                                   \
            : PdfItemOf(reader)                                                                                        \
        {                                                                                                              \
        }                                                                                                              \
        using PdfItem::compare;                                                                                        \
        TQN_PDF_COMPARE_##WithCompare(Name)                                                                            \
    };
#define TQN_PDF_COMPARE_1(Name)                                                                                        \
    virtual int32_t compare(const Name& other) const                                                                   \
    {                                                                                                                  \
        return PdfItem::compare(other);                                                                                \
    }
#define TQN_PDF_COMPARE_0(Name)

TQN_PDF_PLAIN_ITEM(PdfBorder, PdfItem::TypeBorder, 1)
TQN_PDF_PLAIN_ITEM(PdfLogo, PdfItem::TypeLogo, 1)
TQN_PDF_PLAIN_ITEM(PdfSignature, PdfItem::TypeSignature, 1)
TQN_PDF_PLAIN_ITEM(PdfQuoteTable, PdfItem::TypeQuoteTable, 1)
TQN_PDF_PLAIN_ITEM(PdfTitle, PdfItem::TypeTitle, 1)
TQN_PDF_PLAIN_ITEM(PdfReportText, PdfItem::TypeReportText, 0)
TQN_PDF_PLAIN_ITEM(PdfReportPicture, PdfItem::TypeReportPicture, 0)

#undef TQN_PDF_PLAIN_ITEM
#undef TQN_PDF_COMPARE_1
#undef TQN_PDF_COMPARE_0

class PdfOverview final : public detail::PdfItemOf<PdfOverview, PdfItem::TypeOverview> {
public:
    PdfOverview() = default;
    PdfOverview(const PdfOverview&) = default;
    explicit PdfOverview(Ulv::PersistentReader& reader);

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;
    using PdfItem::compare;
    virtual int32_t compare(const PdfOverview& other) const;

    // Pen width of the drawing, in 1/1200 inch.
    int32_t lineWidth() const { return m_lineWidth; }
    void setLineWidth(int32_t v) { m_lineWidth = v; }

private:
    static const Ulv::FieldTable<PdfOverview>& fields();

    int32_t m_lineWidth = 10;
};

// Shared shape of the sketch and exploded-view items.
template <class Derived, int32_t Id> class PdfDrawingItem : public detail::PdfItemOf<Derived, Id> {
public:
    enum LegendaCorner : int32_t { LegendaNone = 0, TopLeft = 1, TopRight = 2, BottomLeft = 3, BottomRight = 4 };

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;
    using PdfItem::compare;
    virtual int32_t compare(const Derived& other) const;

    int32_t lineWidth() const { return m_lineWidth; }
    void setLineWidth(int32_t v) { m_lineWidth = v; }
    // Corner of the legend: 0 none, 1 top left, 2 top right, 3 bottom left, 4 bottom right.
    int32_t legendaAlign() const { return m_legendaAlign; }
    void setLegendaAlign(int32_t v) { m_legendaAlign = v; }

protected:
    PdfDrawingItem() = default;
    PdfDrawingItem(const PdfDrawingItem&) = default;
    explicit PdfDrawingItem(Ulv::PersistentReader& reader);

private:
    static const Ulv::FieldTable<PdfDrawingItem>& fields();

    int32_t m_lineWidth = 10;
    int32_t m_legendaAlign = LegendaNone;
};

class PdfSketch final : public PdfDrawingItem<PdfSketch, PdfItem::TypeSketch> {
public:
    PdfSketch() = default;
    PdfSketch(const PdfSketch&) = default;
    explicit PdfSketch(Ulv::PersistentReader& reader)
        : PdfDrawingItem(reader)
    {
    }
};

class PdfExplodedView final : public PdfDrawingItem<PdfExplodedView, PdfItem::TypeExplodedView> {
public:
    PdfExplodedView() = default;
    PdfExplodedView(const PdfExplodedView&) = default;
    explicit PdfExplodedView(Ulv::PersistentReader& reader)
        : PdfDrawingItem(reader)
    {
    }
};

class PdfInfo final : public detail::PdfItemOf<PdfInfo, PdfItem::TypeInfo> {
public:
    // Content bits of the information block.
    enum Content : int32_t {
        Tracelon = 0x1,
        PrjCustom = 0x10,
        PrjRemark = 0x20,
        MsrCustom = 0x100,
        MsrRemark = 0x200,
        CompanyInfo = 0x1000,
        CustomerInfo = 0x2000,
        NestingInfo = 0x4000,
        CTDates = 0x10000,
        CTInfo = 0x20000,
    };
    // The older single-choice form; 7 means none (an HTML block when the mask is 0 too).
    static constexpr int32_t FieldTypeNone = 7;

    PdfInfo() = default;
    PdfInfo(const PdfInfo& other) = default;
    explicit PdfInfo(Ulv::PersistentReader& reader);

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;
    using PdfItem::compare;
    virtual int32_t compare(const PdfInfo& other) const;

    // The content bits a FieldType stands for (0 for 7 and any value outside 0 to 6).
    static int32_t maskOfFieldType(int32_t fieldType);
    // The FieldType a FieldMask is shown as.
    static int32_t fieldTypeOfMask(int32_t fieldMask);

    int32_t fieldType() const { return m_fieldType; }
    void setFieldType(int32_t v) { m_fieldType = v; }
    int32_t fieldMask() const { return m_fieldMask; }
    void setFieldMask(int32_t v) { m_fieldMask = v; }
    const char16_t* infoHtml() const { return m_html; }
    void setInfoHtml(const char16_t* text);
    const char16_t* infoCss() const { return m_css; }
    void setInfoCss(const char16_t* text);
    const char16_t* infoHtmlHeader() const { return m_htmlHeader; }
    void setInfoHtmlHeader(const char16_t* text);
    const char16_t* infoHtmlRow() const { return m_htmlRow; }
    void setInfoHtmlRow(const char16_t* text);

private:
    static const Ulv::FieldTable<PdfInfo>& fields();

    int32_t m_fieldType = FieldTypeNone;
    int32_t m_fieldMask = 0;
    Ulv::OwnedText m_html;
    Ulv::OwnedText m_css;
    Ulv::OwnedText m_htmlHeader;
    Ulv::OwnedText m_htmlRow;
};

class PdfDoor final : public detail::PdfItemOf<PdfDoor, PdfItem::TypeDoor> {
public:
    PdfDoor() = default;
    PdfDoor(const PdfDoor&) = default;
    explicit PdfDoor(Ulv::PersistentReader& reader);

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;
    using PdfItem::compare;
    virtual int32_t compare(const PdfDoor& other) const;

    int32_t lineWidth() const { return m_lineWidth; }
    void setLineWidth(int32_t v) { m_lineWidth = v; }
    // 0 the application's length unit, 1 mm, 2 decimal inches, 3 to 9 inch fractions 1/2 .. 1/128.
    int32_t unitDisplay() const { return m_unitDisplay; }
    void setUnitDisplay(int32_t v) { m_unitDisplay = v; }

private:
    static const Ulv::FieldTable<PdfDoor>& fields();

    int32_t m_lineWidth = 10;
    int32_t m_unitDisplay = 0;
};

class PdfTable final : public detail::PdfItemOf<PdfTable, PdfItem::TypeTable> {
public:
    PdfTable() = default;
    PdfTable(const PdfTable&) = default;
    explicit PdfTable(Ulv::PersistentReader& reader);

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;

    int32_t maxLinesPerPage() const { return m_maxLinesPerPage; }
    void setMaxLinesPerPage(int32_t v) { m_maxLinesPerPage = v; }

private:
    static const Ulv::FieldTable<PdfTable>& fields();

    int32_t m_maxLinesPerPage = 16;
};

class PdfPage final : public Ulv::Persistable {
public:
    enum PageType : int32_t {
        Overview = 0,
        Sketch = 1,
        Door = 2,
        Quote = 3,
        Table = 4,
        ReportText = 5,
        ReportPicture = 6,
    };
    static constexpr int32_t PageTypeCount = 7;

    PdfPage() = default;
    explicit PdfPage(int32_t pageType)
        : m_pageType(pageType)
    {
    }
    PdfPage(const PdfPage& other) = default;
    // PageType is required: a page without it fails the whole read.
    explicit PdfPage(Ulv::PersistentReader& reader);
    PdfPage& operator=(const PdfPage&) = delete;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;
    void postProcessRead(Ulv::PersistentReader& reader) override;

    // Page type, item count, then the items' common members pairwise.
    int32_t compare(const PdfPage& other) const;

    int32_t pageType() const { return m_pageType; }
    void setPageType(int32_t v) { m_pageType = v; }
    // The page holds a copy (clone) of every item added.
    Ulv::PArray<PdfItem>& items() { return m_items; }
    const Ulv::PArray<PdfItem>& items() const { return m_items; }

private:
    static const Ulv::FieldTable<PdfPage>& fields();

    int32_t m_pageType = Overview;
    Ulv::PArray<PdfItem> m_items;
};

class PdfTemplate final : public Ulv::MainPersistable {
public:
    enum Orientation : int32_t { Portrait = 0, Landscape = 1 };
    enum PaperSize : int32_t { A4 = 0, A3 = 1, Letter = 2 };

    // Bound on a template file read by path; real templates are a few kilobytes.
    static constexpr qint64 kMaxFileBytes = 64LL * 1024 * 1024;

    PdfTemplate() = default;
    PdfTemplate(const PdfTemplate& other) = default;
    explicit PdfTemplate(Ulv::PersistentReader& reader);
    PdfTemplate& operator=(const PdfTemplate&) = delete;

    void definePersistentFields(Ulv::PersistentWriter& writer) const override;
    void writePersistentObject(Ulv::PersistentWriter& writer) const override;
    void postProcessRead(Ulv::PersistentReader& reader) override;

    // A new template from an open file (binary mode, left open), or null; the
    // reason of a failure goes to error when given.
    static PdfTemplate* load(FILE* file, std::string* error = nullptr);
    // Writes the template file (zlib-compressed) to an open file and flushes it.
    bool store(FILE* file, std::string* error = nullptr) const;
    // The same over bytes in memory.
    static PdfTemplate* fromBytes(const QByteArray& bytes, std::string* error = nullptr);
    bool toBytes(QByteArray& bytes, std::string* error = nullptr) const;
    // By path: read whole (at most kMaxFileBytes), written beside and renamed over.
    static PdfTemplate* loadFile(const QString& path, QString* error = nullptr);
    bool storeFile(const QString& path, QString* error = nullptr) const;

    // Converts every item of every page from percent to the unit of the arguments.
    void scaleToPage(double width, double height, double margin);

    int32_t compare(const PdfTemplate& other) const;

    int32_t paperOrientation() const { return m_paperOrientation; }
    void setPaperOrientation(int32_t v) { m_paperOrientation = v; }
    int32_t paperSize() const { return m_paperSize; }
    void setPaperSize(int32_t v) { m_paperSize = v; }
    // Date format of report texts: "dd-MM-yyyy" when true, "MM/dd/yyyy" when false.
    bool euFormat() const { return m_euFormat; }
    void setEuFormat(bool v) { m_euFormat = v; }
    Ulv::PArray<PdfPage>& pages() { return m_pages; }
    const Ulv::PArray<PdfPage>& pages() const { return m_pages; }
    int32_t pageCount() const { return m_pages.count(); }
    // The first page of the given type, or null.
    const PdfPage* pageOfType(int32_t pageType) const;

private:
    static const Ulv::FieldTable<PdfTemplate>& fields();

    int32_t m_paperOrientation = Portrait;
    int32_t m_paperSize = A4;
    bool m_euFormat = true;
    Ulv::PArray<PdfPage> m_pages;
};

// The type set of template files.
class PdfTemplateDataDef : public Ulv::PersistentTypeDef {
public:
    static constexpr uint32_t kFirstId = 0x2235EFC2u;
    static constexpr uint32_t kSecondId = 0x67E0BE98u;

    PdfTemplateDataDef();
    // Registers the template classes into any set; withQuoteItems adds the quote
    // table and title items, which information configurations do not carry.
    static void registerTypes(Ulv::PersistentTypeDef& set, bool withQuoteItems);
};

} // namespace Tqn
