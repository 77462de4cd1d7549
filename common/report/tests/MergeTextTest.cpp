#include <gtest/gtest.h>

#include "report/MergeText.h"

namespace {
namespace merge_text_test {

namespace {

Tqn::MergeFields fixtureFields()
{
    Tqn::MergeFields f;
    f.setRemovablePrefixes({ "Tqn", "Prj", "Msr", "Skt" });
    f.add("TqnProject", "Kitchen");
    f.add("PrjCustomer", "A & B");
    f.add("PrjNote", "line1\nline2");
    f.add("MsrRoom", "%PrjCustomer%"); // a value that looks like a field
    f.add("MsrHalf", "%Prj");
    f.add("SktName", "Island <1>");
    f.add("PrjCustomer", "second source loses");
    return f;
}

struct Case {
    const char* text;
    const char* expected;
};

class MergeTextCases : public ::testing::TestWithParam<Case> { };

TEST_P(MergeTextCases, ExpandsInOnePass)
{
    EXPECT_EQ(fixtureFields().expand(QString::fromUtf8(GetParam().text)), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Rows, MergeTextCases,
    ::testing::Values(Case { "<b>%TqnProject%</b>", "<b>Kitchen</b>" }, Case { "%PrjCustomer%", "A &amp; B" },
        Case { "%PrjCustomer%/%PrjCustomer%", "A &amp; B/A &amp; B" }, Case { "%PrjNote%", "line1<BR>line2" },
        Case { "x%PrjUnknown%y", "xy" }, // listed prefix, no value: removed
        Case { "x%TqnWhatever%y%SktOther%z", "xyz" }, Case { "x%Other%y", "x%Other%y" }, // no listed prefix: kept
        Case { "50% off %TqnProject%", "50% off Kitchen" },
        Case { "%MsrRoom%", "%PrjCustomer%" }, // inserted values are not read again
        Case { "%MsrHalf% tail", "%Prj tail" }, Case { "%SktName%", "Island &lt;1&gt;" },
        Case { "keep %Prj unclosed", "keep %Prj unclosed" }, // ends on an unclosed field
        Case { "%TqnProject% %PrjX", "Kitchen %PrjX" }, Case { "%%", "%%" }, Case { "", "" }, Case { "100%", "100%" }));

TEST(MergeText, EscapeHtmlOrder)
{
    struct Row {
        const char* in;
        const char* out;
    };
    const Row rows[] = {
        { "a&<>\"'\nb", "a&amp;&lt;&gt;&quot;&apos;<BR>b" },
        { "&amp;", "&amp;amp;" },
        { "Smith & Sons", "Smith &amp; Sons" },
        // A text typed on Windows ends its lines with CR LF: one line break, no stray CR.
        { "one\ntwo\r\nthree", "one<BR>two<BR>three" },
        { "lone\rcr", "lone\rcr" },
        { "", "" },
    };
    for (const Row& row : rows)
        EXPECT_EQ(Tqn::escapeHtml(QString::fromUtf8(row.in)), QString::fromUtf8(row.out)) << row.in;
}

TEST(MergeText, LongTextWithManyFieldsStaysLinear)
{
    Tqn::MergeFields f;
    f.setRemovablePrefixes({ "Prj" });
    f.add("PrjA", "%PrjA%");
    QString text;
    for (int i = 0; i < 20000; ++i)
        text += "%PrjA%";
    EXPECT_EQ(f.expand(text), text);
}

} // namespace

} // namespace merge_text_test
} // namespace
