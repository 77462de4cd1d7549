#include <gtest/gtest.h>

#include "base/text/Units.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"
#include "report/InfoBlock.h"
#include "report/MergeText.h"
#include "report/PdfGenerator.h"
#include "report/PdfTemplate.h"
#include "report/PdfTemplateXml.h"
#include "report/ReportDataItem.h"
#include "sketch/CompositeCurve2D.h"
#include "sketch/Sketch.h"
#include "testsupport/TestSupport.h"

#include <QtCore/QString>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {
namespace info_block_test {

namespace {

using Rows = std::vector<std::pair<QString, QString>>;

std::unique_ptr<TqnSD::MsrAttrList> attributes()
{
    TqnSD::MsrAttrDefList defs;
    defs.append(TqnSD::MsrAttrDefString(u"Customer", false));
    defs.append(TqnSD::MsrAttrDefRemark(u"Old remark", false));
    defs.append(TqnSD::MsrAttrDefInteger(u"Pieces", false));
    defs.append(TqnSD::MsrAttrDefDouble(u"Thickness", false));
    defs.append(TqnSD::MsrAttrDefString(u"Hidden", false, false));
    defs.append(TqnSD::MsrAttrDefRemark(u"Remark", false));
    auto list = std::make_unique<TqnSD::MsrAttrList>(defs);
    list->set(0, u"Smith");
    list->set(1, u"first");
    list->setInt(2, 3);
    list->setDouble(3, 0.1);
    list->set(4, u"secret");
    list->set(5, u"last");
    return list;
}

struct RowCase {
    int32_t mask;
    Rows rows;
};

class AttributeRows : public ::testing::TestWithParam<RowCase> { };

// Numbers are shown locale-free instead of failing the whole report.
TEST_P(AttributeRows, VisibleFieldsAndTheLastRemark)
{
    EXPECT_EQ(Tqn::attributeRows(*attributes(), GetParam().mask), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(Rows, AttributeRows,
    ::testing::Values(
        RowCase { Tqn::PdfInfo::PrjCustom, { { "Customer", "Smith" }, { "Pieces", "3" }, { "Thickness", "0.1" } } },
        RowCase { Tqn::PdfInfo::MsrRemark, { { "Remark", "last" } } },
        RowCase { Tqn::PdfInfo::MsrCustom | Tqn::PdfInfo::MsrRemark,
            { { "Customer", "Smith" }, { "Pieces", "3" }, { "Thickness", "0.1" }, { "Remark", "last" } } },
        RowCase { Tqn::PdfInfo::Tracelon, {} }));

TEST(AttributeMergeFields, PrefixAndEscaping)
{
    Tqn::MergeFields fields;
    fields.setRemovablePrefixes({ "Prj" });
    auto list = attributes();
    list->set(0, u"A & B");
    Tqn::addAttributeMergeFields(fields, *list, "Prj");
    EXPECT_EQ(fields.expand("%PrjCustomer%|%PrjPieces%|%PrjHidden%|%PrjNobody%|%Customer%"),
        QString("A &amp; B|3|secret||%Customer%"));
}

TEST(AttributeMergeFields, UnsetNumbersAreEmpty)
{
    TqnSD::MsrAttrDefList defs;
    defs.append(TqnSD::MsrAttrDefInteger(u"Pieces", false));
    TqnSD::MsrAttrList list(defs);
    EXPECT_EQ(Tqn::attributeText(list, 0), QString());
}

struct NumberRow {
    const char* name;
    int32_t decimals;
    int unit;
    const char* printed;
};

void PrintTo(const NumberRow& row, std::ostream* out)
{
    *out << row.name;
}

class NumberField : public ::testing::TestWithParam<NumberRow> {
protected:
    void SetUp() override
    {
        m_unit = Tqn::currentUnitIndex();
        Tqn::setCurrentUnitIndex(GetParam().unit);
    }
    void TearDown() override { Tqn::setCurrentUnitIndex(m_unit); }
    int m_unit = 0;
};

// A number field prints as the Info screen shows it: in the device's unit, with the field's
// decimals, where before it printed every digit stored (1234.567 for a field of two decimals).
TEST_P(NumberField, PrintsAsTheInfoScreenShowsIt)
{
    TqnSD::MsrAttrDefList defs;
    TqnSD::MsrAttrDefDouble thickness(u"Thickness", false);
    thickness.decimals = GetParam().decimals;
    defs.append(thickness);
    TqnSD::MsrAttrList list(defs);
    ASSERT_TRUE(list.set(0, 1234.567));
    EXPECT_EQ(Tqn::attributeText(list, 0).toStdString(), GetParam().printed);
    Tqn::MergeFields fields;
    Tqn::addAttributeMergeFields(fields, list, "Msr");
    EXPECT_EQ(fields.expand("%MsrThickness%").toStdString(), GetParam().printed);
}

INSTANTIATE_TEST_SUITE_P(Rows, NumberField,
    ::testing::Values(NumberRow { "TwoDecimals", 2, 0, "1234.57" }, NumberRow { "NoDecimals", 0, 0, "1235" },
        NumberRow { "DecimalsNotSet", -1, 0, "1234.57" }, NumberRow { "TwoDecimalsInInches", 2, 3, "48.61" }),
    [](const ::testing::TestParamInfo<NumberRow>& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------- many rows

// The values a staircase keeps with its measurement, as the stairs mode writes them, and what its
// treads file adds; the measurement's own fields ahead of them.
std::vector<std::pair<const char16_t*, const char16_t*>> stairsValues(bool treads)
{
    std::vector<std::pair<const char16_t*, const char16_t*>> v { { u"Customer", u"Olsen" },
        { u"Address", u"Harbour Road 12" }, { u"Stone", u"Nero Assoluto" }, { u"rise", u"180" },
        { u"treadThickness", u"30" }, { u"going", u"279.9" }, { u"riserThickness", u"30" }, { u"nosingExtent", u"20" },
        { u"cornerMargin", u"10" }, { u"bottomFloorOffset", u"0" }, { u"treadInclinationHeight", u"0" },
        { u"treadInclinationAngle", u"-9999" }, { u"riserMinMargin", u"2.5" }, { u"riserMaxMargin", u"20" },
        { u"treadMinMargin", u"2.5" }, { u"treadMaxMargin", u"20" }, { u"riserSideAOffset", u"0" },
        { u"riserSideBOffset", u"0" }, { u"treadSideAOffset", u"0" }, { u"treadSideBOffset", u"0" },
        { u"riserPosition", u"0" }, { u"skipRisersBottom", u"0" }, { u"skipRisersTop", u"0" },
        { u"skipTreadsBottom", u"0" }, { u"skipTreadsTop", u"0" }, { u"stairsModCount", u"14" },
        { u"stepRise", u"212.5 180 180 180 180 " }, { u"stepTreadThickness", u"30 30 30 30 30 " },
        { u"stepGoing", u"279.9 279.9 279.9 279.9 279.9 " }, { u"stepRiserThickness", u"30 30 30 30 30 " } };
    if (treads)
        for (const auto& row : std::vector<std::pair<const char16_t*, const char16_t*>> {
                 { u"treadFrontProfileId", u"" }, { u"stairsIsFitted", u"1" }, { u"stairsHasRisers", u"1" } })
            v.push_back(row);
    return v;
}

struct ManyRowsRow {
    const char* name;
    int fields; // how many of the values the measurement holds, from the first
    bool treads;
    // The list is a staircase's (it holds the stairs mode's change counter); else the same names
    // are a shop's own fields.
    bool staircase;
    // The height of a word's box in points: the template's 8 points, or smaller to fit.
    double lowest;
    double highest;
};

void PrintTo(const ManyRowsRow& row, std::ostream* out)
{
    *out << row.name;
}

class ManyRows : public ::testing::TestWithParam<ManyRowsRow> { };

// The measurement's own fields ahead of a staircase's values in stairsValues.
constexpr int kOwnFields = 3;

// The device's report (the measurement report with its blocks below the drawing) of a measurement
// with many values, as a transfer prints it: every row of the measurement's block lies inside it
// on the page, where before the rows after the first dozen ran off the page below; a block that
// fits keeps the template's size. A staircase's block holds the templater's fields at the
// template's size and none of the stairs mode's own values (the fitting table prints the
// staircase), where before they set it in 4.5 to 5.6 points and printed "-9999".
TEST_P(ManyRows, EveryRowLiesInsideTheBlock)
{
    const ManyRowsRow& row = GetParam();
    std::vector<std::pair<const char16_t*, const char16_t*>> values = stairsValues(row.treads);
    // A shop's own long list instead of the staircase's values: as many fields, as long.
    std::vector<std::u16string> shop;
    if (!row.staircase) {
        for (std::size_t i = kOwnFields; i < values.size(); ++i)
            shop.push_back(u"Edge" + std::u16string(1, char16_t(u'A' + i)));
        for (std::size_t i = kOwnFields; i < values.size(); ++i)
            values[i].first = shop[i - kOwnFields].c_str();
    }
    if (row.fields < static_cast<int>(values.size()))
        values.resize(static_cast<std::size_t>(row.fields));
    TqnSD::MsrAttrDefList defs;
    for (const auto& [name, value] : values)
        defs.append(TqnSD::MsrAttrDefString(name, false));
    TqnSD::MsrAttrList attributes(defs);
    for (std::size_t i = 0; i < values.size(); ++i)
        ASSERT_TRUE(attributes.set(static_cast<int32_t>(i), values[i].second));
    TqnSD::MsrDataModel model(u"TQ-0001", 1700000000, false);
    model.setName(u"Hall");
    model.setAttrList(attributes);
    auto sketch = std::make_shared<Tqn::Sketch>();
    const std::vector<Tqn::Point2D> tread { { 0, 0 }, { 1000, 0 }, { 1000, 300 }, { 0, 300 } };
    sketch->addContour("outline", Tqn::CompositeCurve2D::polyline(tread, true));
    model.archiveSketches().add(sketch, "Tread 1").flags = Tqn::SketchList::Element::PdfPage;

    Tqn::PdfTemplate tmpl;
    Tqn::PdfTemplateXml reader;
    const std::filesystem::path source
        = TqnTest::sourceRoot() / "workshop/publish/templates/MeasurementTemplateInfoBottomAllPages.xml";
    ASSERT_TRUE(reader.importFile(QString::fromStdString(source.string()), tmpl));
    Tqn::SimplePdfDataItem item("Villa", {}, model);
    TqnTest::TempDir dir;
    const std::string pdf = (dir.path() / "report.pdf").string();
    char switches[7] = { 1, 1, 1, 1, 1, 1, 1 };
    const Tqn::DoorTexts texts;
    Tqn::PdfGenerator generator(&item, &tmpl, QString::fromStdString(pdf), switches, texts, {});
    ASSERT_GE(generator.pageCount(), 1);
    ASSERT_TRUE(generator.generate()) << generator.errorString().toStdString();

    // The measurement's block of the sketch's page, in its frame at the page's bottom right:
    // 66.7% from the left, 76% from the top.
    std::vector<std::string> args { pdf, "1", "0.667", "0.76", "1.0", "1.0", std::to_string(row.lowest),
        std::to_string(row.highest) };
    std::vector<std::string> absent;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const bool shown = !row.staircase || static_cast<int>(i) < kOwnFields;
        std::vector<std::string>& words = shown ? args : absent;
        words.push_back(QString::fromUtf16(values[i].first).toStdString());
        const QString text = QString::fromUtf16(values[i].second).simplified();
        if (shown && !text.isEmpty())
            words.push_back(text.section(QLatin1Char(' '), 0, 0).toStdString());
    }
    if (row.staircase)
        absent.push_back("-9999");
    if (!absent.empty()) {
        args.push_back("--absent");
        args.insert(args.end(), absent.begin(), absent.end());
    }
    EXPECT_TRUE(TqnTest::pythonCheck(TqnTest::sourceRoot() / "common/report/tests/info_block_rows.py", args));
}

INSTANTIATE_TEST_SUITE_P(Blocks, ManyRows,
    ::testing::Values(ManyRowsRow { "AFewFieldsAtTheTemplatesSize", 3, false, false, 7.0, 12.0 },
        ManyRowsRow { "AShopsManyFields", 99, false, false, 4.0, 12.0 },
        ManyRowsRow { "AStaircase", 99, false, true, 7.0, 12.0 },
        ManyRowsRow { "ItsTreads", 99, true, true, 7.0, 12.0 }),
    [](const ::testing::TestParamInfo<ManyRowsRow>& row) { return std::string(row.param.name); });

} // namespace

} // namespace info_block_test
} // namespace
