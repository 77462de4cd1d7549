/*
 * Checks how measurement attributes, explorer fields, report information and preview pictures are
 * derived from one another. Small builders turn literal rows into fields and attribute lists;
 * toProperties matches attributes to fields by name, toMsrAttrList goes the other way, and round
 * trips compare the typed values. createInfoConfig runs on a temporary company folder with a
 * replaceable template loader. makePreview is judged by the size and pixels of its image.
 */
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPixmap>

#include <memory>
#include <string>
#include <vector>

#include "base/geometry/Contour.h"
#include "base/geometry/ElemLine.h"
#include "base/text/ValueFormatter.h"
#include "measurement/MsrAttrCustom.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/MsrSketch.h"
#include "measurement/MsrSketchElem.h"
#include "report/InfoConfig.h"
#include "report/PdfTemplate.h"
#include "testsupport/TestSupport.h"
#include "workshop/core/company/CompanyInfo.h"
#include "workshop/core/measurement/MeasurementInfo.h"

namespace {
namespace measurement_info_test {

using namespace TqnSD;
using Tqn::Property;
using Tqn::PropertyInfo;

// Builds a field with its caption, id and flags. The defaults describe an editable, optional text
// field, so the rows below name only what differs.
PropertyInfo field(
    const char* name, int32_t id, int32_t type = Tqn::PropertyType::Text, bool editable = true, bool mandatory = false)
{
    PropertyInfo f;
    f.name = name;
    f.fieldId = id;
    f.type = type;
    f.isEditable = editable;
    f.isMandatory = mandatory;
    return f;
}

// One attribute of a fixture list: kind, name, visible, value as text.
struct Attr {
    // Decides both the class of the definition and the setter that stores the value in
    // attributes().
    int32_t kind;
    const char16_t* name;
    const char16_t* value;
    // Comes last with a default, so a row names it only when the attribute is hidden.
    bool visible = true;
};

// Works in two passes: first one definition per row, then the list built from them, then the
// values by index. Each row must add exactly one definition, in order, or the values would land on
// the wrong attributes.
std::unique_ptr<MsrAttrList> attributes(const std::vector<Attr>& attrs)
{
    MsrAttrDefList defs;
    for (const Attr& a : attrs) {
        switch (a.kind) {
        case MsrAttrDef::Integer:
            defs.append(MsrAttrDefInteger(a.name, false, a.visible));
            break;
        case MsrAttrDef::Double:
            defs.append(MsrAttrDefDouble(a.name, false, a.visible));
            break;
        case MsrAttrDef::Remark:
            defs.append(MsrAttrDefRemark(a.name, false, a.visible));
            break;
        case MsrAttrDef::Custom:
            defs.append(MsrAttrDefCustom(a.name, false, a.visible));
            break;
        // String and any kind not listed above become a text definition.
        default:
            defs.append(MsrAttrDefString(a.name, false, a.visible));
            break;
        }
    }
    auto list = std::make_unique<MsrAttrList>(defs);
    for (int32_t i = 0; i < static_cast<int32_t>(attrs.size()); ++i) {
        const Attr& a = attrs[static_cast<size_t>(i)];
        const QString text = QString::fromUtf16(a.value);
        // The setter has to suit the definition chosen for this kind above. Text that is no number
        // would be stored as 0.
        if (a.kind == MsrAttrDef::Integer)
            list->setInt(i, text.toInt());
        else if (a.kind == MsrAttrDef::Double)
            list->setDouble(i, text.toDouble());
        else if (a.kind == MsrAttrDef::Custom) {
            // Only the value comes from the row; the first argument is the same for each custom
            // attribute.
            const MsrAttrCustom custom(u"Node", a.value);
            list->setCustom(i, &custom);
        }
        else
            list->set(i, a.value);
    }
    return list;
}

// What a property is expected to be: name, id, type and its value as display text.
struct Expected {
    const char* name;
    // Negative for a property that comes from an attribute without a matching field.
    int32_t id;
    int32_t type;
    const char* value;
};

struct ToPropertiesCase {
    const char* name;
    std::vector<PropertyInfo> fields;
    std::vector<Attr> attrs;
    // When false, toProperties gets a null list, which is not the same input as an empty one.
    bool withAttributes;
    std::vector<Expected> expected;
};

// Editable fields come first, in their own order, and stay empty when no visible attribute fills
// them. The field with id 1 is left out, while a field with id 9 that is called Name stays but is
// never filled, since an attribute called Name in any letter case is skipped. A field takes one
// attribute only: of three called Colour, two fill the fields 5 and 6 and the third becomes a
// property of its own.
std::vector<ToPropertiesCase> toPropertiesCases()
{
    using K = MsrAttrDef;
    const int32_t text = Tqn::PropertyType::Text;
    // Own properties are numbered downwards from -1. Of several remarks only the last is kept, but
    // the earlier one has used up its number: Note A takes -1 and is dropped, Street gets -2 and
    // Note B -3. A decimal is written with 18 significant digits, so 0.1 shows the double nearest
    // to it, 0.100000000000000006.
    return {
        { "NoAttributesGivesTheEditableFieldsEmpty",
            { field("Name", 1), field("Customer", 5), field("Locked", 6, text, false), field("Street", 7) }, {}, false,
            { { "Customer", 5, text, "" }, { "Street", 7, text, "" } } },
        { "ANotEditableFieldLeavesItsAttributeToAnOwnProperty", { field("Locked", 6, text, false) },
            { { K::String, u"Locked", u"x" } }, true, { { "Locked", -1, text, "x" } } },
        { "SameNamesFillTheFieldsInOrderAndTheThirdBecomesOwn", { field("Colour", 5), field("Colour", 6) },
            { { K::String, u"Colour", u"white" }, { K::String, u"Colour", u"grey" },
                { K::String, u"Colour", u"black" } },
            true, { { "Colour", 5, text, "white" }, { "Colour", 6, text, "grey" }, { "Colour", -1, text, "black" } } },
        { "NameInAnyLetterCaseIsNeverAProperty", { field("Customer", 5) },
            { { K::String, u"nAME", u"Kitchen" }, { K::String, u"Name", u"Kitchen" },
                { K::String, u"Customer", u"Smith" } },
            true, { { "Customer", 5, text, "Smith" } } },
        { "TwoRemarksGiveTheSecondLast", { field("Customer", 5) },
            { { K::Remark, u"Note A", u"first" }, { K::String, u"Street", u"Main 1" },
                { K::Remark, u"Note B", u"second" }, { K::String, u"Customer", u"Smith" } },
            true,
            { { "Customer", 5, text, "Smith" }, { "Street", -2, text, "Main 1" }, { "Note B", -3, text, "second" } } },
        { "InvisibleAttributesAreLeftOut", { field("Customer", 5) },
            { { K::String, u"Customer", u"Smith", false }, { K::String, u"Hidden", u"x", false } }, true,
            { { "Customer", 5, text, "" } } },
        { "ValuesTakeTheFieldsType",
            { field("Count", 5, Tqn::PropertyType::Integer), field("Factor", 6, Tqn::PropertyType::Number) },
            { { K::Integer, u"Count", u"42" }, { K::Double, u"Factor", u"1.5" } }, true,
            { { "Count", 5, Tqn::PropertyType::Integer, "42" }, { "Factor", 6, Tqn::PropertyType::Number, "1.5" } } },
        { "OwnPropertiesCarryEveryKindAsText", {},
            { { K::Integer, u"Count", u"-7" }, { K::Double, u"Tenth", u"0.1" }, { K::Custom, u"Tree", u"leaf" } }, true,
            { { "Count", -1, text, "-7" }, { "Tenth", -2, text, "0.100000000000000006" },
                { "Tree", -3, text, "leaf" } } },
        { "AFieldNamedNameIsMatchedByItsCaption", { field("", 1), field("Name", 9) },
            { { K::String, u"Name", u"X" }, { K::String, u"Customer", u"Smith" } }, true,
            { { "Name", 9, text, "" }, { "Customer", -1, text, "Smith" } } },
    };
}

class ToProperties : public ::testing::TestWithParam<ToPropertiesCase> { };

TEST_P(ToProperties, Fills)
{
    const ToPropertiesCase& c = GetParam();
    const std::unique_ptr<MsrAttrList> list = attributes(c.attrs);
    const std::vector<Property> got = Workshop::toProperties(c.fields, c.withAttributes ? list.get() : nullptr);
    // Stops the test on a wrong count, because the loop below indexes both lists with the same
    // number.
    ASSERT_EQ(got.size(), c.expected.size());
    const Tqn::ValueFormatter f = Tqn::ValueFormatter::current();
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].name, c.expected[i].name);
        EXPECT_EQ(got[i].fieldId, c.expected[i].id);
        EXPECT_EQ(got[i].type, c.expected[i].type);
        // Compares the text as the current formatter shows it, so the type of the value itself is
        // tested only for own properties here and in a separate test for typed fields.
        EXPECT_EQ(Tqn::formatValueText(got[i].type, got[i].value, false, f).toStdString(), c.expected[i].value);
        // Whatever the kind of its attribute, an own property is text, and it is visible, editable
        // and optional.
        if (got[i].fieldId < 0) {
            EXPECT_TRUE(got[i].isEditable && got[i].isVisible && !got[i].isMandatory);
            EXPECT_EQ(got[i].value.kind(), Tqn::Value::Text);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ToProperties, ::testing::ValuesIn(toPropertiesCases()),
    [](const ::testing::TestParamInfo<ToPropertiesCase>& row) { return std::string(row.param.name); });

// A plain TEST does not use the class of the same name, and the rows above run under the prefix
// Cases, so the names do not clash.
TEST(ToProperties, TypedValuesAreParsedNotCopied)
{
    const auto list
        = attributes({ { MsrAttrDef::Integer, u"Count", u"42" }, { MsrAttrDef::Double, u"Factor", u"2.25" } });
    const auto got = Workshop::toProperties(
        { field("Count", 5, Tqn::PropertyType::Integer), field("Factor", 6, Tqn::PropertyType::Number) }, list.get());
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].value, Tqn::Value::fromInteger(42));
    // The attribute holds 2.25 as the display shows it. Parsing multiplies it by the formatter's
    // factor for numbers, so the expected value is built with that factor and compared with a
    // small tolerance.
    EXPECT_EQ(got[1].value.kind(), Tqn::Value::Decimal);
    EXPECT_NEAR(
        got[1].value.toDecimal(), 2.25 * Tqn::ValueFormatter::current().factor(Tqn::PropertyType::Number), 1e-12);
}

// ---------------------------------------------------------------- to attributes and back

TEST(ToMsrAttrList, OneTextDefinitionPerPropertyWithItsFlags)
{
    std::vector<Property> props(3);
    // The cast assigns only the PropertyInfo part of the property; its value is not touched and is
    // set on the next line. The empty caption with id 1 becomes the attribute called Name.
    static_cast<PropertyInfo&>(props[0]) = field("", 1);
    props[0].value = Tqn::makeTextValue(QStringLiteral("Kitchen"));
    static_cast<PropertyInfo&>(props[1]) = field("Customer", 5, Tqn::PropertyType::Text, true, true);
    props[1].value = Tqn::makeTextValue(QStringLiteral("Smith & Sons"));
    static_cast<PropertyInfo&>(props[2]) = field("Count", 6, Tqn::PropertyType::Integer, false);
    props[2].value = Tqn::Value::fromInteger(7);

    const std::unique_ptr<MsrAttrList> list = Tqn::toMsrAttrList(props);
    const MsrAttrDefList& defs = list->definitions();
    // This list states its version and counts as changed at once, while fieldDefsToAttrDefs
    // further down keeps the version of a fresh list.
    EXPECT_EQ(QString::fromUtf16(defs.version()), QStringLiteral("1.1"));
    EXPECT_TRUE(defs.isChanged());
    ASSERT_EQ(defs.count(), 3);
    const char16_t* names[] = { u"Name", u"Customer", u"Count" };
    const char16_t* values[] = { u"Kitchen", u"Smith & Sons", u"7" };
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // A cast to a reference throws if the definition is of another class, so a wrong kind
        // cannot slip through. The cast would also accept a derived class, which is why typeId is
        // checked as well.
        const auto& def = dynamic_cast<const MsrAttrDefString&>(defs[i]);
        EXPECT_EQ(def.typeId(), MsrAttrDef::String);
        EXPECT_EQ(QString::fromUtf16(def.name()), QString::fromUtf16(names[i]));
        EXPECT_EQ(def.arrayIdx(), i);
        // Both flags are the reverse of the property's: Count is not editable and so is immutable,
        // and Customer is mandatory and so may not be empty.
        EXPECT_EQ(def.isImmutable(), !props[static_cast<size_t>(i)].isEditable);
        EXPECT_EQ(def.emptyOk, !props[static_cast<size_t>(i)].isMandatory);
        EXPECT_FALSE(def.multipleLine);
        EXPECT_EQ(def.itemCount(), 0);
        EXPECT_EQ(def.defaultIdx, -1);
        // Each value is stored as text, the integer 7 included.
        EXPECT_EQ(QString::fromUtf16(list->getString(i)), QString::fromUtf16(values[i]));
    }

    // Back through the explorer's fields: the Name attribute stays out, the others fill their fields.
    const auto back = Workshop::toProperties({ field("", 1), field("Customer", 5), field("Count", 6, 1) }, list.get());
    // Three fields go in and two properties come out, because the field with id 1 is left out. The
    // indexes therefore shift by one: back[0] belongs to props[1].
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].value, props[1].value);
    EXPECT_EQ(back[1].value, props[2].value);
}

TEST(ToMsrAttrList, UnitValuesComeBackExactlyWhateverTheDisplay)
{
    Tqn::ValueFormatter inches(0, 1, "USD");
    inches.lengthDecimals = 2;
    // Needs a name: an unnamed object would end with its own statement, and the rest of the test
    // would run with the former formatter.
    const Tqn::ValueFormatterScope scope(inches);
    std::vector<Property> props(3);
    static_cast<PropertyInfo&>(props[0]) = field("Width", 5, Tqn::PropertyType::Length);
    // In inches with two decimals this would read 39.37, and 39.37 * 25.4 gives 999.998. Storing
    // the displayed text would therefore change the value.
    props[0].value = Tqn::Value::fromDecimal(1000.0);
    static_cast<PropertyInfo&>(props[1]) = field("Top", 6, Tqn::PropertyType::Area);
    // A third has no finite decimal form, so the stored text needs enough digits to bring back the
    // very same double.
    props[1].value = Tqn::Value::fromDecimal(1234567.0 / 3.0);
    static_cast<PropertyInfo&>(props[2]) = field("Edge", 7, Tqn::PropertyType::Length);
    // Stored as the short "0.1", unlike the long form that an own property shows for a Double
    // attribute.
    props[2].value = Tqn::Value::fromDecimal(0.1);

    const std::unique_ptr<MsrAttrList> list = Tqn::toMsrAttrList(props);
    ASSERT_EQ(list->definitions().count(), 3);
    // Millimetres, not the inches and two decimals the user sees.
    EXPECT_EQ(QString::fromUtf16(list->getString(0)), QStringLiteral("1000"));
    EXPECT_EQ(QString::fromUtf16(list->getString(2)), QStringLiteral("0.1"));
    const auto back = Workshop::toProperties(
        { field("Width", 5, Tqn::PropertyType::Length), field("Top", 6, Tqn::PropertyType::Area),
            field("Edge", 7, Tqn::PropertyType::Length) },
        list.get());
    ASSERT_EQ(back.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Compared without a tolerance: the values have to be identical after the way through
        // text.
        EXPECT_EQ(back[i].value, props[i].value) << back[i].value.toDecimal();
    }
}

TEST(FieldDefsToAttrDefs, OnlyEditableFieldsButName)
{
    // Two of the five fields drop out, the one with id 1 and the one that is not editable. The
    // multi-line field becomes an ordinary text definition like the others.
    const auto defs = Workshop::fieldDefsToAttrDefs({ field("", 1), field("Customer", 5, 3, true, true),
        field("Locked", 6, 3, false), field("Remarks", 7, Tqn::PropertyType::MultilineText), field("Phone", 8) });
    EXPECT_EQ(QString::fromUtf16(defs->version()), QString::fromUtf16(MsrAttrDefList().version()));
    ASSERT_EQ(defs->count(), 3);
    const char16_t* names[] = { u"Customer", u"Remarks", u"Phone" };
    for (int32_t i = 0; i < 3; ++i) {
        const auto& def = dynamic_cast<const MsrAttrDefString&>((*defs)[i]);
        EXPECT_EQ(def.typeId(), MsrAttrDef::String);
        EXPECT_EQ(QString::fromUtf16(def.name()), QString::fromUtf16(names[i]));
        // The indexes are counted over the definitions that remain, with no gap for the fields
        // left out.
        EXPECT_EQ(def.arrayIdx(), i);
        EXPECT_FALSE(def.isImmutable());
        // Only Customer, the first definition, was declared mandatory.
        EXPECT_EQ(def.emptyOk, i != 0);
    }
}

// ---------------------------------------------------------------- report information

class InfoConfigFixture : public ::testing::Test {
protected:
    // The loader outlives a single test, and one test installs a lambda that refers to a local
    // variable. Taking it out here keeps it from being called after that variable is gone, even
    // when an ASSERT has left the test early.
    void TearDown() override { Workshop::setPublishTemplateLoader(nullptr); }
    QString folder() const { return QString::fromStdString(m_dir.path().string()); }

    // New for each test, so a logo saved by one test is not found by the next.
    TqnTest::TempDir m_dir;
};

TEST_F(InfoConfigFixture, WithoutLogoOrTemplateOnlyTheFields)
{
    // The project and measurement fields go through the same filter as above: of the two project
    // fields, the one with id 1 is left out and Job remains.
    const auto config = Workshop::createInfoConfig({ field("", 1), field("Job", 5) }, { field("Room", 6) }, folder());
    ASSERT_NE(config->projectTemplate(), nullptr);
    ASSERT_EQ(config->projectTemplate()->count(), 1);
    EXPECT_EQ(QString::fromUtf16((*config->projectTemplate())[0].name()), QStringLiteral("Job"));
    ASSERT_EQ(config->measurementTemplate()->count(), 1);
    EXPECT_EQ(QString::fromUtf16(config->projectTemplateName()), QStringLiteral("Project Fields"));
    EXPECT_EQ(QString::fromUtf16(config->measurementTemplateName()), QStringLiteral("Measurement Fields"));
    // A missing template or logo is a null pointer, and so is its name; no empty object is put in
    // its place.
    EXPECT_EQ(config->pdfTemplate(), nullptr);
    EXPECT_EQ(config->pdfTemplateName(), nullptr);
    EXPECT_EQ(config->logo(), nullptr);
    EXPECT_EQ(config->logoName(), nullptr);
}

TEST_F(InfoConfigFixture, TheLogoAsPngAndTheInstalledTemplate)
{
    QPixmap logo(40, 20);
    logo.fill(QColor(200, 10, 10));
    Workshop::CompanyInfo info;
    // Has two dots on purpose: only the last suffix is replaced, so the name in the result is
    // "shop.logo.png".
    info.logoFileName = "shop.logo.jpg";
    QString error;
    // Has to come first, because createInfoConfig finds the logo in this folder.
    ASSERT_TRUE(Workshop::saveCompanyInfo(info, logo, &error, folder())) << error.toStdString();
    std::vector<int32_t> asked;
    // Records the kind asked for and returns a template without content, which is enough to be
    // taken over.
    Workshop::setPublishTemplateLoader([&asked](int32_t kind) {
        asked.push_back(kind);
        return std::make_unique<Tqn::PdfTemplate>();
    });

    const auto config = Workshop::createInfoConfig({}, {}, folder());
    // The loader was called exactly once, with kind 0.
    EXPECT_EQ(asked, std::vector<int32_t>({ 0 }));
    EXPECT_NE(config->pdfTemplate(), nullptr);
    EXPECT_EQ(QString::fromUtf16(config->pdfTemplateName()), QStringLiteral("Standard Template"));
    ASSERT_NE(config->logo(), nullptr);
    EXPECT_EQ(QString::fromUtf16(config->logo()->format()), QStringLiteral("PNG"));
    // The format is read from the bytes as well as from the label, so a JPEG merely labelled as
    // PNG would fail.
    EXPECT_EQ(Tqn::LogoData::sniffFormat(config->logo()->bytes()), QStringLiteral("PNG"));
    QImage decoded;
    ASSERT_TRUE(decoded.loadFromData(config->logo()->bytes(), "PNG"));
    // The change of format keeps the logo's size of 40 by 20.
    EXPECT_EQ(decoded.size(), QSize(40, 20));
    EXPECT_EQ(QString::fromUtf16(config->logoName()), QStringLiteral("shop.logo.png"));

    // The hand-over bytes carry all of it.
    QByteArray bytes;
    std::string why;
    ASSERT_TRUE(config->toBytes(bytes, &why)) << why;
    // The unique_ptr frees the result even when one of the following checks leaves the test early.
    const std::unique_ptr<Tqn::InfoConfig> back(Tqn::InfoConfig::fromBytes(bytes, &why));
    ASSERT_TRUE(back) << why;
    ASSERT_NE(back->logo(), nullptr);
    EXPECT_EQ(back->logo()->bytes(), config->logo()->bytes());
    EXPECT_EQ(QString::fromUtf16(back->logoName()), QStringLiteral("shop.logo.png"));
}

TEST_F(InfoConfigFixture, ATemplateThatDoesNotLoadLeavesNone)
{
    // A loader is installed but returns nothing. The name has to stay away too, so that the report
    // does not name a template it does not carry.
    Workshop::setPublishTemplateLoader([](int32_t) { return std::unique_ptr<Tqn::PdfTemplate>(); });
    const auto config = Workshop::createInfoConfig({}, {}, folder());
    EXPECT_EQ(config->pdfTemplate(), nullptr);
    EXPECT_EQ(config->pdfTemplateName(), nullptr);
}

// ---------------------------------------------------------------- preview

int countPixels(const QImage& image, QRgb colour)
{
    int n = 0;
    // The mask drops the alpha byte, so opaque and plain RGB values compare equal. Only exact
    // matches count; a pixel blended at an edge belongs to neither colour.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFFu) == (colour & 0xFFFFFFu) ? 1 : 0;
    return n;
}

MsrSketch* lineSketch(uint32_t colour)
{
    auto* sketch = new MsrSketch;
    auto* group = new MsrSketchGroup;
    auto* line = new MsrSketchLine(Ulv::Vec3(0, 0, 0), Ulv::Vec3(100, 0, 0));
    line->setLineColor(colour);
    line->setLineWidth(3);
    group->append(line);
    sketch->appendGroup(group);
    return sketch;
}

TEST(MakePreview, NothingToShowGivesWhite)
{
    const MsrDataModel model(u"SN", 0, false);
    const QImage image = Workshop::makePreview(model);
    ASSERT_EQ(image.size(), QSize(Workshop::kPreviewSize, Workshop::kPreviewSize));
    // Every pixel has to be white, so even a single stray dot would fail.
    EXPECT_EQ(countPixels(image, qRgb(255, 255, 255)), Workshop::kPreviewSize * Workshop::kPreviewSize);
}

// Saved without a picture or a sketch of its own, a measurement shows its layers' contours.
TEST(MakePreview, WithoutPictureOrSketchTheContoursShow)
{
    MsrDataModel model(u"SN", 0, false);
    auto* layer = new TqnSD::MsrLayer(u"Floor");
    model.layers().insert(model.layers().count(), layer);
    auto* poly = new TqnSD::MsrPoly;
    auto* contour = new Ulv::Contour;
    // The corners of a rectangle 1000 wide and 600 high, in order around it.
    const double corners[][2] = { { 0, 0 }, { 1000, 0 }, { 1000, 600 }, { 0, 600 } };
    for (int i = 0; i < 4; ++i) {
        const auto& a = corners[i];
        // The remainder closes the ring: for i = 3 the next corner is 0, so the last line runs
        // from (0, 600) back to (0, 0).
        const auto& b = corners[(i + 1) % 4];
        contour->append(std::make_unique<Ulv::Elem_Line>(Ulv::Vec3(a[0], a[1], 0), Ulv::Vec3(b[0], b[1], 0)));
    }
    // Called once all four lines are in, before the contour is handed to the polygon.
    contour->update();
    poly->setContour(contour);
    layer->append(poly);
    const QImage image = Workshop::makePreview(model);
    ASSERT_EQ(image.size(), QSize(Workshop::kPreviewSize, Workshop::kPreviewSize));
    const int white = countPixels(image, qRgb(255, 255, 255));
    EXPECT_LT(white, Workshop::kPreviewSize * Workshop::kPreviewSize);
    // The rectangle spans the width: ink near both side margins at mid-height, none in the middle.
    const int mid = Workshop::kPreviewSize / 2;
    // Looks along the middle row from x0 up to, but not including, x1, and stops at the first
    // pixel that is not white.
    const auto inkIn = [&](int x0, int x1) {
        for (int x = x0; x < x1; ++x) {
            if (image.pixel(x, mid) != qRgb(255, 255, 255))
                return true;
        }
        return false;
    };
    EXPECT_TRUE(inkIn(0, 12));
    EXPECT_TRUE(inkIn(Workshop::kPreviewSize - 12, Workshop::kPreviewSize));
    // White in the middle 40 columns means that the contour is drawn as an outline and not filled.
    // The top and bottom edges lie well away from this row, since the height is 600 of 1000.
    EXPECT_FALSE(inkIn(mid - 20, mid + 20));
}

TEST(MakePreview, TheStoredPreviewWins)
{
    MsrDataModel model(u"SN", 0, false);
    // The model gets a sketch as well, so the test shows that the stored picture is preferred and
    // not just the only choice.
    model.getSketchList().setMeasurementSketch(lineSketch(MsrSketchElem::kNoColour));
    // Its size differs from kPreviewSize on purpose: a stored picture is returned in its own size,
    // without scaling.
    QImage stored(12, 7, QImage::Format_RGB32);
    stored.fill(qRgb(0, 0, 255));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // PNG loses nothing, so all 12 * 7 = 84 pixels must come back as exactly this blue.
    ASSERT_TRUE(stored.save(&buffer, "PNG"));
    model.preview().data.assign(png.begin(), png.end());
    model.preview().format = "png";
    const QImage image = Workshop::makePreview(model);
    ASSERT_EQ(image.size(), QSize(12, 7));
    EXPECT_EQ(countPixels(image, qRgb(0, 0, 255)), 12 * 7);

    // A stored preview that does not decode still gives a picture of the sketch.
    model.preview().data.assign(5, 0x42);
    // Five equal bytes are no PNG, although the format still says so. The result has the standard
    // size, so it was drawn and not decoded.
    EXPECT_EQ(Workshop::makePreview(model).size(), QSize(Workshop::kPreviewSize, Workshop::kPreviewSize));
}

TEST(MakePreview, TheSketchIsFittedAndCentred)
{
    struct Row {
        const char* name;
        uint32_t colour;
        QRgb expected;
    };
    // kNoColour is drawn black. In the other row the middle byte, 0xC0, is the green part, as in
    // qRgb(0, 0xC0, 0).
    for (const Row& r : { Row { "DefaultColourDrawsBlack", MsrSketchElem::kNoColour, qRgb(0, 0, 0) },
             Row { "OtherColoursAreRgb", 0x0000C000u, qRgb(0, 0xC0, 0) } }) {
        SCOPED_TRACE(r.name);
        MsrDataModel model(u"SN", 0, false);
        model.getSketchList().setMeasurementSketch(lineSketch(r.colour));
        const QImage image = Workshop::makePreview(model);
        ASSERT_EQ(image.size(), QSize(Workshop::kPreviewSize, Workshop::kPreviewSize));
        // A horizontal line 100 long fills the width at mid-height.
        const int mid = Workshop::kPreviewSize / 2;
        EXPECT_EQ(image.pixel(mid, mid) & 0xFFFFFFu, r.expected & 0xFFFFFFu);
        // Sampled 5 pixels from each side as well as in the centre, so a line that is not scaled
        // to the full width fails.
        EXPECT_EQ(image.pixel(5, mid) & 0xFFFFFFu, r.expected & 0xFFFFFFu);
        EXPECT_EQ(image.pixel(Workshop::kPreviewSize - 5, mid) & 0xFFFFFFu, r.expected & 0xFFFFFFu);
        // White 20 pixels from the top and the bottom: the line stays at mid-height and has not
        // grown into a thick band.
        EXPECT_EQ(image.pixel(mid, 20) & 0xFFFFFFu, 0xFFFFFFu);
        EXPECT_EQ(image.pixel(mid, Workshop::kPreviewSize - 20) & 0xFFFFFFu, 0xFFFFFFu);
    }
}

} // namespace measurement_info_test
} // namespace
