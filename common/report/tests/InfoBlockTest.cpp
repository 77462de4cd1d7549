#include <gtest/gtest.h>

#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "report/InfoBlock.h"
#include "report/MergeText.h"
#include "report/PdfTemplate.h"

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

} // namespace

} // namespace info_block_test
} // namespace
