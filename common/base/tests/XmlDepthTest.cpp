#include "base/xml/XmlDepth.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DepthRow {
    const char* name;
    std::string text;
    int depth;
};

class XmlDepth : public testing::TestWithParam<DepthRow> { };

TEST_P(XmlDepth, CountsTheElementNestingTheParserWouldRecurseInto)
{
    const DepthRow& row = GetParam();
    EXPECT_EQ(Tqn::xmlNestingDepth(row.text.data(), row.text.size()), row.depth) << row.text;
}

// Each row is a way a crude counter goes wrong: markup that is not an element, or an element
// end hidden where a scan for "/>" or ">" would stop.
INSTANTIATE_TEST_SUITE_P(Rows, XmlDepth,
    testing::Values(DepthRow { "empty", "", 0 }, DepthRow { "flat", "<a/><b></b>", 1 },
        DepthRow { "nested", "<a><b><c/></b></a>", 2 },
        DepthRow { "declarationAndComment", "<?xml version=\"1.0\"?><!-- <x><y> --><a></a>", 1 },
        DepthRow { "cdata", "<a><![CDATA[<b><c>]]></a>", 1 },
        DepthRow { "quotedGreaterThanAndSlash", "<a t=\"x/>\"><b u='>'/><c></c></a>", 2 },
        DepthRow { "slashGreaterThanInText", "<a><b>1/>2</b></a>", 2 }, DepthRow { "unclosedStart", "<a><b", 2 },
        DepthRow { "strayEndsNeverLowerTheCount", "</a></b><c><d></d></c>", 2 }),
    [](const testing::TestParamInfo<DepthRow>& row) { return std::string(row.param.name); });

} // namespace
