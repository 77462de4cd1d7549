// Loading SVG outlines: the Part's cases, the hardening against hostile files, and the
// points against an independent parser (svgelements).

#include <gtest/gtest.h>

#include <QtCore/QByteArray>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/TestSupport.h"
#include "workshop/draw/model/SvgPaths.h"

namespace {
namespace svg_paths_test {

using DrawingModule::loadSvgPaths;
using DrawingModule::readSvgPaths;
using DrawingModule::SvgLoadError;
using DrawingModule::SvgLoadResult;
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

TEST(SvgPaths, RectangleGivesItsCornersWithYTurnedAndEndsWhereItStarts)
{
    const auto paths = load(svg("<rect x=\"10\" y=\"20\" width=\"100\" height=\"50\"/>"));
    ASSERT_EQ(paths.size(), 1u);
    ASSERT_EQ(paths[0].size(), 1u);
    ASSERT_EQ(paths[0][0].size(), 5u);
    expectPoint(paths[0][0][0], 10, -20);
    expectPoint(paths[0][0][2], 110, -70);
    expectPoint(paths[0][0][4], 10, -20);
}

// A closed subpath once came out without its closing edge, so the inserted outline lacked a
// side: every closed form now ends on its first point, exactly once, and an open one does not.
TEST(SvgPaths, ClosedSubpathsEndOnTheirFirstPoint)
{
    struct Row {
        const char* name;
        const char* body;
        std::vector<Tqn::Point2D> points;
    };
    const Row rows[] = {
        { "Rect", "<rect x=\"0\" y=\"0\" width=\"4\" height=\"2\"/>",
            { { 0, 0 }, { 4, 0 }, { 4, -2 }, { 0, -2 }, { 0, 0 } } },
        { "Polygon", "<polygon points=\"0,0 30,0 15,25\"/>", { { 0, 0 }, { 30, 0 }, { 15, -25 }, { 0, 0 } } },
        { "PathWithZ", "<path d=\"M 1 1 L 5 1 L 5 4 z\"/>", { { 1, -1 }, { 5, -1 }, { 5, -4 }, { 1, -1 } } },
        // Already back at the start before the close: no second copy.
        { "PathBackAtStart", "<path d=\"M 1 1 L 5 1 L 5 4 L 1 1 Z\"/>",
            { { 1, -1 }, { 5, -1 }, { 5, -4 }, { 1, -1 } } },
        { "OpenPolyline", "<polyline points=\"0,0 5,5 10,0\"/>", { { 0, 0 }, { 5, -5 }, { 10, 0 } } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto paths = load(svg(row.body));
        ASSERT_EQ(paths.size(), 1u);
        ASSERT_EQ(paths[0].size(), 1u);
        ASSERT_EQ(paths[0][0].size(), row.points.size());
        for (size_t k = 0; k < row.points.size(); ++k)
            expectPoint(paths[0][0][k], row.points[k].x, row.points[k].y);
    }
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

struct FailureRow {
    const char* name;
    std::string text;
    SvgLoadError error;
};

class SvgPathsFailure : public ::testing::TestWithParam<FailureRow> { };

TEST_P(SvgPathsFailure, GivesNothingAndSaysWhy)
{
    const SvgLoadResult result = readSvgPaths(QByteArray::fromStdString(GetParam().text), 7.5);
    EXPECT_TRUE(result.paths.empty());
    EXPECT_EQ(result.error, GetParam().error) << result.message;
    EXPECT_FALSE(result.message.empty());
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

INSTANTIATE_TEST_SUITE_P(Rows, SvgPathsFailure,
    ::testing::Values(
        FailureRow { "RootInCapitals", "<SVG><path d=\"M 0 0 L 1 1\"/></SVG>", SvgLoadError::NoSvgElement },
        FailureRow { "MalformedXml", "<svg><path d=\"M 0 0 L 1 1\"></svg>", SvgLoadError::MalformedXml },
        FailureRow {
            "InvalidTransform", svg("<path transform=\"rotate(x)\" d=\"M 0 0 L 1 1\"/>"), SvgLoadError::InvalidValue },
        FailureRow { "NoShapes", svg("<g/>"), SvgLoadError::NoShapes },
        FailureRow { "NotXml", "\x01\x02garbage", SvgLoadError::MalformedXml },
        FailureRow { "DeeperThanTheBound", deeplyNested(DrawingModule::kMaxSvgDepth + 10), SvgLoadError::TooDeep },
        // svgpp's parser refuses these numbers itself.
        FailureRow { "NanInTheText", svg("<path d=\"M 0 0 A nan 5 0 0 0 10 10\"/>"), SvgLoadError::InvalidValue },
        FailureRow { "OverflowingNumber", svg("<path d=\"M 0 0 L 1e999 1\"/>"), SvgLoadError::InvalidValue },
        FailureRow { "NegativeArcRadius", svg("<path d=\"M 0 0 A -5 5 0 0 0 10 10\"/>"), SvgLoadError::InvalidValue },
        // Finite numbers whose arc maths or transform products are not finite: refused
        // before svgpp's arc conversion turns a NaN angle into a segment count.
        FailureRow {
            "HugeCircleRadius", svg("<circle cx=\"0\" cy=\"0\" r=\"1e308\"/>"), SvgLoadError::NonFiniteNumber },
        FailureRow { "UnderflowingArcRadius", svg("<path d=\"M 0 0 A 1e-320 1e-320 0 0 0 10 10\"/>"),
            SvgLoadError::NonFiniteNumber },
        FailureRow { "OverflowingTransform",
            svg("<g transform=\"scale(1e300)\"><path transform=\"scale(1e300)\" d=\"M 0 0 L 1 1\"/></g>"),
            SvgLoadError::NonFiniteNumber }),
    [](const ::testing::TestParamInfo<FailureRow>& row) { return std::string(row.param.name); });

// The parameters the standard corrects rather than refuses: no undefined behaviour, and a
// zero radius (the file that once ran out of memory) gives a straight line.
TEST(SvgPaths, DegenerateArcsFollowTheStandard)
{
    const auto bytes = TqnTest::readFileBytes(TqnTest::sourceRoot()
        / "workshop/draw/model/fuzz/corpus/load_svg_paths/regression-oom-da4e3a8e596125632c9b8282e0ac7c9ba0df6c58");
    const SvgLoadResult result = readSvgPaths(
        QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())), 7.5);
    ASSERT_EQ(result.error, SvgLoadError::None) << result.message;
    ASSERT_EQ(result.paths.size(), 4u);
    ASSERT_EQ(result.paths[3].size(), 1u);
    ASSERT_EQ(result.paths[3][0].size(), 2u);
    // "0 10 10" reads as the flags 0 and 1, then x 0 and y 10.
    expectPoint(result.paths[3][0][1], 0, -10);

    // An arc that ends where it starts is left out; a negative radius counts by its size.
    const auto closed = load(svg("<path d=\"M 1 2 A 5 5 0 0 0 1 2 L 3 2\"/>"));
    ASSERT_EQ(closed.size(), 1u);
    ASSERT_EQ(closed[0][0].size(), 2u);
    expectPoint(closed[0][0][1], 3, -2);
    // A zero radius and an arc to its own start both once gave svgpp a NaN angle.
    const auto zero = load(svg("<path d=\"M 1 2 A 0 5 0 0 0 4 6\"/>"));
    ASSERT_EQ(zero.size(), 1u);
    ASSERT_EQ(zero[0][0].size(), 2u);
    expectPoint(zero[0][0][1], 4, -6);
}

// Arcs are converted here, not by svgpp: the points of a circle, a relative arc after a
// close and a rounded corner lie on their circles.
TEST(SvgPaths, ArcPointsLieOnTheirCircles)
{
    struct Row {
        const char* name;
        std::string body;
        double cx, cy, r;
        size_t path;
        size_t subpath;
        size_t first;
        size_t count;
    };
    const Row rows[] = {
        { "Circle", "<circle cx=\"5\" cy=\"-3\" r=\"4\"/>", 5, 3, 4, 0, 0, 0, 0 },
        { "RelativeArcAfterClose", "<path d=\"M 10 0 L 20 0 Z a 10 10 0 0 1 -10 10\"/>", 0, 0, 10, 0, 1, 0, 0 },
        { "RoundedCorner", "<rect x=\"0\" y=\"0\" width=\"10\" height=\"5\" rx=\"2\"/>", 8, -2, 2, 0, 0, 1, 10 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto paths = load(svg(row.body));
        ASSERT_GT(paths.size(), row.path);
        ASSERT_GT(paths[row.path].size(), row.subpath);
        const auto& points = paths[row.path][row.subpath];
        ASSERT_GT(points.size(), row.first);
        const size_t count = row.count == 0 ? points.size() - row.first : row.count;
        ASSERT_GE(points.size(), row.first + count);
        EXPECT_GT(count, 8u);
        for (size_t k = row.first; k < row.first + count; ++k)
            TQN_EXPECT_NEAR(std::hypot(points[k].x - row.cx, points[k].y - row.cy), row.r, 0.01) << k;
    }
}

// As the standard has it: after a close the current point is the subpath's start, and a
// segment without a move starts a new subpath there.
TEST(SvgPaths, ASegmentAfterACloseStartsAtTheClosedSubpathsStart)
{
    const auto paths = load(svg("<path d=\"M 10 0 L 20 0 Z L 0 10 Z Z M 5 5 Z\"/>"));
    ASSERT_EQ(paths.size(), 1u);
    ASSERT_EQ(paths[0].size(), 3u);
    ASSERT_EQ(paths[0][0].size(), 3u);
    expectPoint(paths[0][0][2], 10, 0);
    // The second close adds nothing: the subpath is back at its start.
    ASSERT_EQ(paths[0][1].size(), 3u);
    expectPoint(paths[0][1][0], 10, 0);
    expectPoint(paths[0][1][1], 0, -10);
    expectPoint(paths[0][1][2], 10, 0);
    ASSERT_EQ(paths[0][2].size(), 1u);
    expectPoint(paths[0][2][0], 5, -5);
}

// Counted before anything is allocated: the curve that would pass the bound adds nothing.
TEST(SvgPaths, PointsPerFileAreCapped)
{
    DrawingModule::SvgPathCollector collector(7.5, 100);
    collector.moveTo({ 0, 0 });
    collector.quadraticTo({ 2, 0 }, { 4, 0 }); // 30 points
    collector.endShape();
    collector.moveTo({ 0, 0 });
    collector.quadraticTo({ 4, 0 }, { 8, 0 }); // 60 points
    EXPECT_EQ(collector.pointCount(), 92u);
    try {
        collector.quadraticTo({ 8, 0 }, { 8, 0.1 }); // 1 point, still within
        collector.lineTo({ 1, 1 });
        collector.quadraticTo({ 1, 2 }, { 1, 3 }); // 15 points
        FAIL() << "no error";
    }
    catch (const DrawingModule::SvgCollectError& e) {
        EXPECT_EQ(e.error, SvgLoadError::TooManyPoints);
        EXPECT_EQ(e.message, "shape 2: more than 100 points");
    }
    EXPECT_EQ(collector.pointCount(), 94u);
    EXPECT_EQ(DrawingModule::kMaxSvgPoints, size_t { 33554432 });
}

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
