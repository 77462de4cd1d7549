// The report classes' declarations, readings and writings agree: a template with every
// kind of page and item, and an information configuration with everything it can hold,
// are written and read back with the field audits on.

#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "base/persistence/PArray.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/streams/ByteArrayStream.h"
#include "measurement/MsrAttrDef.h"
#include "report/InfoConfig.h"
#include "report/PdfTemplate.h"

namespace {
namespace field_audit_test {

using namespace Tqn;

// Every item kind with none of its fields at the default, so that a field the writer or
// the reader dropped changes what comes back.
void fill(PdfItem& item, int32_t n)
{
    // The texts and numbers depend on n, so neighbouring items differ and a mix-up between them
    // shows in the comparison. With n = 5 the title is "Other title", the x position 6.5 and the
    // border 10.
    item.setTitle(n % 2 == 0 ? u"Title" : u"Other title");
    item.setPosX(1.5 + n);
    item.setPosY(2.5 + n);
    item.setWidth(30.0 + n);
    item.setHeight(40.0 + n);
    item.setAlign(PdfItem::AlignRight);
    item.setVAlign(PdfItem::AlignBottom);
    item.setBorder(5 + n);
}

// Builds one page of each page type, each holding one item of every kind. Without withQuoteItems
// the quote table and the title are left out of all pages, which is the form the information
// configuration embeds.
std::unique_ptr<PdfTemplate> richTemplate(bool withQuoteItems)
{
    auto t = std::make_unique<PdfTemplate>();
    t->setPaperOrientation(PdfTemplate::Landscape);
    t->setPaperSize(PdfTemplate::Letter);
    t->setEuFormat(false);
    // Both loops run up to the count constants, so a kind added within the range is created here
    // by itself. Its own fields still need a branch below to move them off their defaults.
    for (int32_t pageType = 0; pageType < PdfPage::PageTypeCount; ++pageType) {
        PdfPage page(pageType);
        for (int32_t typeId = 0; typeId < PdfItem::TypeCount; ++typeId) {
            if (!withQuoteItems && (typeId == PdfItem::TypeQuoteTable || typeId == PdfItem::TypeTitle))
                continue;
            std::unique_ptr<PdfItem> item(PdfItem::create(typeId));
            // A kind that cannot be created is recorded as a failure and skipped, so the other
            // kinds are still built. ASSERT_NE cannot be used because it returns without a value,
            // which this function does not allow.
            EXPECT_NE(item, nullptr) << typeId;
            if (!item)
                continue;
            fill(*item, typeId + pageType);
            // These are separate checks rather than an else chain, so an item that derives from
            // several of these classes gets the fields of each.
            if (auto* overview = dynamic_cast<PdfOverview*>(item.get()))
                overview->setLineWidth(20);
            if (auto* sketch = dynamic_cast<PdfSketch*>(item.get())) {
                sketch->setLineWidth(30);
                sketch->setLegendaAlign(PdfSketch::BottomRight);
            }
            if (auto* view = dynamic_cast<PdfExplodedView*>(item.get())) {
                view->setLineWidth(40);
                view->setLegendaAlign(PdfExplodedView::TopLeft);
            }
            if (auto* info = dynamic_cast<PdfInfo*>(item.get())) {
                info->setFieldType(4);
                info->setFieldMask(PdfInfo::MsrCustom | PdfInfo::MsrRemark | PdfInfo::CompanyInfo);
                info->setInfoHtml(u"<p>{Name}</p>");
                info->setInfoCss(u"p { margin: 0 }");
                info->setInfoHtmlHeader(u"<tr><th>Name</th></tr>");
                info->setInfoHtmlRow(u"<tr><td>{Name}</td></tr>");
            }
            if (auto* door = dynamic_cast<PdfDoor*>(item.get())) {
                door->setLineWidth(15);
                door->setUnitDisplay(3);
            }
            if (auto* table = dynamic_cast<PdfTable*>(item.get()))
                table->setMaxLinesPerPage(25);
            // The item has to be complete by now, because its owner frees it at the end of this
            // pass.
            page.items().add(*item);
        }
        t->pages().add(page);
    }
    return t;
}

// One definition of each of four kinds, with the flag alternating and one choice item on the
// string. The first name is a parameter so that the project list and the measurement list differ
// and cannot be swapped unnoticed in the data.
TqnSD::MsrAttrDefList attributeList(const char16_t* first)
{
    TqnSD::MsrAttrDefList list;
    TqnSD::MsrAttrDefString name(first, true);
    name.addItem(u"Kitchen");
    list.append(name);
    list.append(TqnSD::MsrAttrDefInteger(u"Count", false));
    list.append(TqnSD::MsrAttrDefDouble(u"Depth", true));
    list.append(TqnSD::MsrAttrDefRemark(u"Remarks", false));
    return list;
}

std::unique_ptr<InfoConfig> richConfig()
{
    auto c = std::make_unique<InfoConfig>();
    c->setProjectTemplateName(u"Project Fields");
    c->setMeasurementTemplateName(u"Measurement Fields");
    c->setPdfTemplateName(u"Standard Template");
    c->setLogoName(u"logo.png");
    c->setProjectTemplate(attributeList(u"Room"));
    c->setMeasurementTemplate(attributeList(u"Worktop"));
    // The temporary template is destroyed at the end of this statement, so the configuration
    // cannot rely on it later.
    c->setPdfTemplate(*richTemplate(false));
    static const char png[] = "\x89PNG\r\n\x1a\n-image";
    // The size leaves out the terminating zero of the literal, so the logo is exactly 14 bytes.
    c->setLogo(LogoData(png, static_cast<int32_t>(sizeof png - 1), u"PNG"));
    return c;
}

// The shared list container asks every list it reads for an ownership flag that only
// lists of pointers store (PArray.h); the lists of objects here, and the attribute lists of
// the measurement library, never store one. Nothing else may be missing.
std::set<std::string> withoutListOwnerFlags(const std::set<std::string>& absent)
{
    std::set<std::string> left;
    for (const std::string& name : absent) {
        const std::string flag = Ulv::PArrayOwnerSuffix;
        // The length test comes first because the subtraction would wrap around for a name shorter
        // than the suffix. It is strict, so a name that consists of nothing but the suffix stays
        // in the result and fails the test.
        const bool isFlag
            = name.size() > flag.size() && name.compare(name.size() - flag.size(), flag.size(), flag) == 0;
        if (!isFlag)
            left.insert(name);
    }
    return left;
}

// What one round trip yields: the fields the writer's audit left over, the reader's audit with its
// absent and unread names, and the object read back, which is owned here.
struct Audited {
    std::set<std::string> unwritten;
    Ulv::FieldAudit read;
    std::unique_ptr<Ulv::MainPersistable> object;
};

// Writes the object to memory and reads it back with the same type definitions. Both audits point
// into result, so they are attached before the work starts, and the writer and reader do not
// outlive this function.
Audited roundTrip(Ulv::PersistentTypeDef& types, const Ulv::MainPersistable& object)
{
    Audited result;
    Tqn::ByteArrayWriter sink;
    {
        // The writer lives only in this block, so it is finished and destroyed before the sink's
        // bytes are taken.
        Ulv::PersistentWriter writer(types, sink);
        writer.setFieldAudit(&result.unwritten);
        EXPECT_TRUE(writer.writeMainObject(object));
    }
    Tqn::ByteArrayReader source(sink.bytes());
    Ulv::PersistentReader reader(types, source);
    reader.setFieldAudit(&result.read);
    result.object.reset(reader.readMainObject());
    // The error text may be null, and streaming a null character pointer is undefined, hence the
    // empty string. A failed read still returns, with a null object that the callers stop on.
    EXPECT_NE(result.object, nullptr) << (reader.getErrorText() ? reader.getErrorText() : "");
    return result;
}

// Full agreement means three empty sets: nothing left unwritten, nothing asked for but absent
// apart from the list flags, and nothing stored but unread. Comparing with empty sets instead of
// testing for emptiness makes a failure print the field names.
TEST(FieldAudit, RichTemplate)
{
    PdfTemplateDataDef types;
    const auto original = richTemplate(true);
    const Audited a = roundTrip(types, *original);
    EXPECT_EQ(a.unwritten, std::set<std::string>());
    EXPECT_EQ(withoutListOwnerFlags(a.read.absent), std::set<std::string>());
    EXPECT_EQ(a.read.unread, std::set<std::string>());
    // The cast gives null both for a failed read and for an object of another class, so the
    // assertion must come before the comparison.
    const auto* loaded = dynamic_cast<const PdfTemplate*>(a.object.get());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->compare(*original), 0);
}

TEST(FieldAudit, RichInformationConfiguration)
{
    InfoDef types;
    const auto original = richConfig();
    const Audited a = roundTrip(types, *original);
    EXPECT_EQ(a.unwritten, std::set<std::string>());
    EXPECT_EQ(withoutListOwnerFlags(a.read.absent), std::set<std::string>());
    EXPECT_EQ(a.read.unread, std::set<std::string>());
    const auto* loaded = dynamic_cast<const InfoConfig*>(a.object.get());
    ASSERT_NE(loaded, nullptr);
    // The template and the logo are reached through pointers, so each is asserted before it is
    // dereferenced and compared by value.
    ASSERT_NE(loaded->pdfTemplate(), nullptr);
    EXPECT_EQ(loaded->pdfTemplate()->compare(*original->pdfTemplate()), 0);
    ASSERT_NE(loaded->logo(), nullptr);
    EXPECT_EQ(loaded->logo()->compare(*original->logo()), 0);
}

} // namespace field_audit_test
} // namespace
