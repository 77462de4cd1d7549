// Loading SVG outlines: the Part's cases, the hardening against hostile files, and the
// points against an independent parser (svgelements).

#include <gtest/gtest.h>

#include <QtCore/QByteArray>

#include <sstream>
#include <string>
#include <vector>

#include "testsupport/TestSupport.h"
#include "workshop/draw/model/SvgPaths.h"

namespace {
namespace svg_paths_test {

using DrawingModule::loadSvgPaths;
using DrawingModule::SvgPath;

std::vector<SvgPath> load(const std::string& text, double density = 7.5)
{
    return loadSvgPaths(QByteArray::fromStdString(text), density);
}

std::string svg(const std::string& body)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\">" + body + "</svg>";
}

void expectPoint(const Tqn::Point2D& p, double x, double y)
{
    TQN_EXPECT_NEAR(p.x, x, 1e-9);
    TQN_EXPECT_NEAR(p.y, y, 1e-9);
}

TEST(SvgPaths, RectangleGivesFourCornersWithYTurned)
{
    const auto paths = load(svg("<rect x=\"10\" y=\"20\" width=\"100\" height=\"50\"/>"));
    ASSERT_EQ(paths.size(), 1u);
    ASSERT_EQ(paths[0].size(), 1u);
    ASSERT_EQ(paths[0][0].size(), 4u);
    expectPoint(paths[0][0][0], 10, -20);
    expectPoint(paths[0][0][2], 110, -70);
}

TEST(SvgPaths, CubicIsFlattenedByTheControlPolygonLength)
{
    // Control polygon 2 units long: 15 segments, 14 inner points and the end point.
    const auto paths = load(svg("<path d=\"M 0 0 C 1 0 1 0 2 0\"/>"));
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0][0].size(), 1u + 15u);
    expectPoint(paths[0][0].back(), 2, 0);
    // Shorter than 2 / 7.5: only the end point.
    const auto tiny = load(svg("<path d=\"M 0 0 C 0.1 0 0.1 0 0.2 0\"/>"));
    EXPECT_EQ(tiny[0][0].size(), 2u);
}

TEST(SvgPaths, TransformsNestAndEndWithTheirElement)
{
    const auto rotated = load(svg("<path transform=\"rotate(90)\" d=\"M 1 0 L 2 0\"/>"));
    ASSERT_EQ(rotated.size(), 1u);
    expectPoint(rotated[0][0][0], 0, -1);
    const auto nested = load(svg("<g transform=\"translate(100, 0)\"><path transform=\"scale(2)\" d=\"M 1 0 L 2 0\"/>"
                                 "</g>"));
    expectPoint(nested[0][0][0], 102, 0);
    const auto sibling = load(svg("<g transform=\"translate(10 0)\"><g transform=\"translate(0 5)\"><path "
                                  "d=\"M 0 0 L 1 0\"/></g><path d=\"M 0 0 L 1 0\"/></g><path d=\"M 0 0 L 1 0\"/>"));
    ASSERT_EQ(sibling.size(), 3u);
    expectPoint(sibling[0][0][0], 10, -5);
    expectPoint(sibling[1][0][0], 10, 0);
    expectPoint(sibling[2][0][0], 0, 0);
}

struct EmptyRow {
    const char* name;
    std::string text;
};

class SvgPathsEmpty : public ::testing::TestWithParam<EmptyRow> { };

TEST_P(SvgPathsEmpty, GivesNothing)
{
    EXPECT_TRUE(load(GetParam().text).empty());
}

std::string deeplyNested(int depth)
{
    std::string s = "<svg>";
    for (int i = 0; i < depth; ++i)
        s += "<g>";
    s += "<path d=\"M 0 0 L 1 1\"/>";
    for (int i = 0; i < depth; ++i)
        s += "</g>";
    return s + "</svg>";
}

INSTANTIATE_TEST_SUITE_P(Rows, SvgPathsEmpty,
    ::testing::Values(EmptyRow { "RootInCapitals", "<SVG><path d=\"M 0 0 L 1 1\"/></SVG>" },
        EmptyRow { "MalformedXml", "<svg><path d=\"M 0 0 L 1 1\"></svg>" },
        EmptyRow { "InvalidTransform", svg("<path transform=\"rotate(x)\" d=\"M 0 0 L 1 1\"/>") },
        EmptyRow { "NoShapes", svg("<g/>") }, EmptyRow { "NotXml", "\x01\x02garbage" },
        EmptyRow { "DeeperThanTheBound", deeplyNested(DrawingModule::kMaxSvgDepth + 10) }),
    [](const ::testing::TestParamInfo<EmptyRow>& row) { return std::string(row.param.name); });

TEST(SvgPaths, HugeCurvesAreCappedAndUseIsNotFollowed)
{
    const auto huge = load(svg("<path d=\"M 0 0 C 1e300 0 -1e300 0 1 0\"/>"), 7.5);
    ASSERT_EQ(huge.size(), 1u);
    EXPECT_LE(huge[0][0].size(), static_cast<size_t>(DrawingModule::kMaxSvgCurvePoints) + 1);
    const auto infinite = load(svg("<path d=\"M 0 0 C 1 0 1 0 2 0\"/>"), 1e308 * 10);
    EXPECT_EQ(infinite[0][0].size(), 2u);
    // A use element that refers to itself (or to another file) is not followed.
    const auto used = load(svg("<g id=\"a\"><use href=\"#a\"/><use href=\"other.svg#b\"/><path d=\"M 0 0 L 1 1\"/>"
                               "</g>"));
    EXPECT_EQ(used.size(), 1u);
}

TEST(SvgPaths, PointsAgreeWithSvgelements)
{
    const auto file = TqnTest::testData() / "svg" / "shapes.svg";
    const auto bytes = TqnTest::readFileBytes(file);
    const auto paths = loadSvgPaths(
        QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())), 7.5);
    const auto checker = TqnTest::runChecker({ TqnTest::systemPython(),
        (TqnTest::sourceRoot() / "workshop/draw/model/tests/Svg_svgelements_points.py").string(), file.string(),
        "7.5" });
    ASSERT_EQ(checker.exitCode, 0) << checker.output;
    // Rebuild the expected paths from the checker's lines.
    std::vector<SvgPath> expected;
    std::istringstream in(checker.output);
    std::string line;
    while (std::getline(in, line)) {
        if (line == "path") {
            expected.emplace_back();
        }
        else if (line == "sub") {
            expected.back().emplace_back();
        }
        else if (!line.empty()) {
            std::istringstream xy(line);
            Tqn::Point2D p;
            xy >> p.x >> p.y;
            expected.back().back().push_back(p);
        }
    }
    ASSERT_EQ(paths.size(), expected.size());
    for (size_t i = 0; i < paths.size(); ++i) {
        ASSERT_EQ(paths[i].size(), expected[i].size()) << "path " << i;
        for (size_t j = 0; j < paths[i].size(); ++j) {
            ASSERT_EQ(paths[i][j].size(), expected[i][j].size()) << "path " << i << " subpath " << j;
            for (size_t k = 0; k < paths[i][j].size(); ++k) {
                TQN_EXPECT_NEAR(paths[i][j][k].x, expected[i][j][k].x, 0.01);
                TQN_EXPECT_NEAR(paths[i][j][k].y, expected[i][j][k].y, 0.01);
            }
        }
    }
}

} // namespace svg_paths_test
} // namespace
