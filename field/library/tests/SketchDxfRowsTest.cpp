// The transfer's DXF file of one measurement sketch, read back with ezdxf: which group lands on
// which layer, which colour a line keeps, and the unit.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats/ModelExporter.h"
#include "measurement/MsrSketch.h"
#include "measurement/MsrSketchElem.h"
#include "testsupport/TestSupport.h"

namespace {
namespace sketch_dxf_rows_test {

using namespace Tqn;

// Colours are given as 0xRRGGBB, but the DXF file holds colour indexes: red is expected as 1 and
// blue as 5. Index 256 on a line means that it takes the colour of its layer.
constexpr uint32_t kRed = 0xFF0000u;
constexpr uint32_t kBlue = 0x0000FFu;

// Describes a group by its lines: one line for each colour, all of the same width.
struct GroupSpec {
    int32_t type;
    const char16_t* name;
    std::vector<uint32_t> colours;
    int32_t width = 1;
};

// The three lists are checked differently: layers must match completely and in order, a text in
// present may occur anywhere in the summary, and one in absent must not begin any line.
struct DxfRow {
    const char* name;
    std::vector<GroupSpec> groups;
    bool inches;
    std::vector<std::string> layers; // the "layer ..." lines, in order
    std::vector<std::string> present;
    std::vector<std::string> absent; // line prefixes that must not occur
};

class SketchDxfRows : public testing::TestWithParam<DxfRow> { };

// Builds the group on the heap and deletes nothing: the lines are passed on with append() and the
// group with appendGroup(). The y is a copy, so the caller advances its own.
TqnSD::MsrSketchGroup* makeGroup(const GroupSpec& spec, double y)
{
    auto* g = new TqnSD::MsrSketchGroup;
    g->setType(spec.type);
    g->setObjectName(spec.name);
    for (uint32_t c : spec.colours) {
        // Each line is 254 mm long and the next lies 25.4 mm further, which makes exactly 10
        // inches and 1 inch after conversion.
        auto* e = new TqnSD::MsrSketchLine({ 0, y, 0 }, { 254, y, 0 });
        e->setLineColor(c);
        e->setLineWidth(spec.width);
        g->append(e);
        y += 25.4;
    }
    return g;
}

std::vector<std::string> linesWithPrefix(const std::string& text, const std::string& prefix)
{
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(pos, end - pos);
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test.
        if (line.rfind(prefix, 0) == 0)
            out.push_back(line);
        // Steps over the newline. After a last line without one, this goes past the end and stops
        // the loop.
        pos = end + 1;
    }
    return out;
}

TEST_P(SketchDxfRows, ReadBackWithEzdxf)
{
    const DxfRow& row = GetParam();
    TqnSD::MsrSketch sketch;
    sketch.setObjectName(u"Plan");
    double y = 0;
    for (const GroupSpec& g : row.groups) {
        sketch.appendGroup(makeGroup(g, y));
        // Groups start 254 mm apart, whether written or not; the third group of a row begins at
        // 508.
        y += 254;
    }
    TqnTest::TempDir dir;
    const auto path = dir.file("plan.dxf");
    SketchExportEnvironment environment;
    environment.unitMm = !row.inches;
    ModelExporter exporter(nullptr, true, MsrDxfExportOptions(), environment);
    ASSERT_TRUE(exporter.writeMsrSketchDxf(sketch, QString::fromStdString(path.string()), {}, {}));

    const auto script = TqnTest::sourceRoot() / "common" / "formats" / "tests" / "summarize_dxf.py";
    const TqnTest::CheckerResult r = TqnTest::runChecker({ TqnTest::systemPython(), script.string(), path.string() });
    // Without a successful run there is no summary to compare, so the test stops here and shows
    // the script's output.
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string& summary = r.output;
    EXPECT_NE(summary.find("audit errors=0 fixes=0"), std::string::npos) << summary;
    EXPECT_EQ(linesWithPrefix(summary, "layer "), row.layers) << summary;
    for (const std::string& p : row.present)
        EXPECT_NE(summary.find(p), std::string::npos) << p << "\n" << summary;
    for (const std::string& a : row.absent)
        EXPECT_TRUE(linesWithPrefix(summary, a).empty()) << a << "\n" << summary;
}

// The rows show what the type does: 0 goes to the common layer Drawn, 4 to a layer of the group's
// own name, and 2 is left out without shifting the others. The y axis is turned, so a line at 254
// is read back at -254, or at -10 in inches. A group without a name gets its position as the layer
// name, here 2 for the second. A line of width 0 is not written, though its layer still is.
INSTANTIATE_TEST_SUITE_P(Rows, SketchDxfRows,
    testing::Values(
        DxfRow { "HiddenGroupFirstThenDrawn", { { 2, u"Hidden", { kRed } }, { 0, u"mine", { kBlue } } }, false,
            { "layer 0 color=7", "layer Drawn color=8" }, { "LINE layer=Drawn color=256 (0,-254,0) (254,-254,0)" },
            { "LINE layer=Hidden", "layer Hidden" } },
        DxfRow { "TwoDrawnGroupsShareTheirLayer",
            { { 0, u"a", { kRed } }, { 4, u"Sink", { kRed } }, { 0, u"b", { kBlue } } }, false,
            { "layer 0 color=7", "layer Drawn color=8", "layer Sink color=1" },
            { "LINE layer=Drawn color=256 (0,0,0)", "LINE layer=Drawn color=256 (0,-508,0)" }, {} },
        DxfRow { "AllRedGroupIsARedLayerDrawnByLayer", { { 4, u"Red", { kRed, kRed } } }, false,
            { "layer 0 color=7", "layer Red color=1" },
            { "LINE layer=Red color=256 (0,0,0)", "LINE layer=Red color=256 (0,-25.4,0)" },
            { "LINE layer=Red color=1" } },
        DxfRow { "MixedColoursGiveABlackLayerAndTheOddOneItsOwn", { { 4, u"Mixed", { kRed, kBlue, kRed } } }, false,
            { "layer 0 color=7", "layer Mixed color=7" },
            { "LINE layer=Mixed color=256 (0,0,0)", "LINE layer=Mixed color=5 (0,-25.4,0)",
                "LINE layer=Mixed color=256 (0,-50.8,0)" },
            {} },
        DxfRow { "WidthZeroIsNotWritten", { { 4, u"Thin", { kRed }, 0 }, { 4, u"Wide", { kBlue } } }, false,
            { "layer 0 color=7", "layer Thin color=1", "layer Wide color=5" }, { "LINE layer=Wide" },
            { "LINE layer=Thin" } },
        DxfRow { "InchesDivideAndTurnY", { { 4, u"Edge", { kRed } }, { 4, nullptr, { kBlue } } }, true,
            { "layer 0 color=7", "layer Edge color=1", "layer 2 color=5" },
            { "header MEASUREMENT=0 INSUNITS=1", "LINE layer=Edge color=256 (0,0,0) (10,0,0)",
                "LINE layer=2 color=256 (0,-10,0) (10,-10,0)" },
            {} }),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace sketch_dxf_rows_test
} // namespace
