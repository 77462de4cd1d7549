#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KernelTestSupport.h"
#include "OffsetClipper.h"
#include "OffsetOracle.h"
#include "sketch/Distance2D.h"
#include "sketch/Offset.h"

namespace {
namespace offset_test {

using Tqn::CompositeCurve2D;
using Tqn::Point2D;
using Tqn::VariantCurve2D;
using TqnKernelTest::arcAt;

namespace {

constexpr double kTol = 1e-9;

CompositeCurve2D polyline(std::vector<Point2D> pts, bool close)
{
    return CompositeCurve2D::polyline(pts, close);
}

// A 100 x 100 square, counter-clockwise, with a notch 4 wide and 20 deep cut into its bottom
// edge. Started at the notch's top, the first offset curve outwards lies in a loop that must
// be cut away.
CompositeCurve2D notchedSquare(bool startInNotch)
{
    std::vector<Point2D> pts
        = { { 48, 20 }, { 52, 20 }, { 52, 0 }, { 100, 0 }, { 100, 100 }, { 0, 100 }, { 0, 0 }, { 48, 0 } };
    if (!startInNotch)
        std::rotate(pts.begin(), pts.begin() + 6, pts.end());
    return polyline(pts, true);
}

// A 100 x 60 rectangle with corners rounded by 10, counter-clockwise.
CompositeCurve2D roundedRectangle()
{
    CompositeCurve2D c;
    c.append(VariantCurve2D::line({ 10, 0 }, { 90, 0 }));
    c.append(arcAt({ 90, 10 }, 10.0, -Tqn::kHalfPi, Tqn::kHalfPi));
    c.append(VariantCurve2D::line({ 100, 10 }, { 100, 50 }));
    c.append(arcAt({ 90, 50 }, 10.0, 0.0, Tqn::kHalfPi));
    c.append(VariantCurve2D::line({ 90, 60 }, { 10, 60 }));
    c.append(arcAt({ 10, 50 }, 10.0, Tqn::kHalfPi, Tqn::kHalfPi));
    c.append(VariantCurve2D::line({ 0, 50 }, { 0, 10 }));
    c.append(arcAt({ 10, 10 }, 10.0, std::numbers::pi, Tqn::kHalfPi));
    return c;
}

// A five-pointed star, counter-clockwise: convex tips and concave inner corners.
CompositeCurve2D star()
{
    std::vector<Point2D> pts;
    for (int i = 0; i < 10; ++i) {
        const double a = Tqn::kHalfPi + std::numbers::pi * i / 5.0;
        const double r = i % 2 == 0 ? 100.0 : 45.0;
        pts.push_back({ r * std::cos(a), r * std::sin(a) });
    }
    return polyline(pts, true);
}

TEST(Offset, SingleLineMovesToItsLeft)
{
    const CompositeCurve2D r
        = Tqn::offsetChain(CompositeCurve2D::fromCurve(VariantCurve2D::line({ 0, 0 }, { 10, 0 })), 5.0, true);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_POINT_NEAR(r.curve(0).start, Point2D(0, 5), kTol);
    EXPECT_POINT_NEAR(r.curve(0).second, Point2D(10, 5), kTol);
}

TEST(Offset, CollinearLinesStayJoinedWithoutAConnectingPiece)
{
    const CompositeCurve2D r = Tqn::offsetChain(polyline({ { 0, 0 }, { 10, 0 }, { 20, 0 } }, false), 2.0, true);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_POINT_NEAR(r.curve(0).second, Point2D(10, 2), kTol);
    EXPECT_POINT_NEAR(r.curve(1).start, Point2D(10, 2), kTol);
}

TEST(Offset, ConvexCornerRoundInsertsTwoHalfArcs)
{
    const CompositeCurve2D r = Tqn::offsetChain(polyline({ { 0, 0 }, { 100, 0 }, { 100, 100 } }, false), -5.0, true);
    ASSERT_EQ(r.size(), 4u);
    EXPECT_TRUE(r.curve(1).isArc());
    EXPECT_TRUE(r.curve(2).isArc());
    EXPECT_POINT_NEAR(r.curve(1).centre(), Point2D(100, 0), kTol);
    EXPECT_NEAR(r.curve(1).radius(), 5.0, kTol);
    EXPECT_NEAR(r.curve(1).length(), r.curve(2).length(), kTol);
    EXPECT_POINT_NEAR(r.curve(3).second, Point2D(105, 100), kTol);
}

TEST(Offset, ConvexCornerSharpExtendsToTheTangentCrossing)
{
    const CompositeCurve2D r = Tqn::offsetChain(polyline({ { 0, 0 }, { 100, 0 }, { 100, 100 } }, false), -5.0, false);
    ASSERT_EQ(r.size(), 4u); // each side extended by a straight piece to the crossing
    EXPECT_POINT_NEAR(r.curve(1).second, Point2D(105, -5), kTol);
    EXPECT_POINT_NEAR(r.curve(2).start, Point2D(105, -5), kTol);
    EXPECT_TRUE(r.isConnected());
}

TEST(Offset, ConcaveCornerTrimsBothAtTheirCrossing)
{
    const CompositeCurve2D r = Tqn::offsetChain(polyline({ { 0, 0 }, { 100, 0 }, { 100, 100 } }, false), 5.0, true);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_POINT_NEAR(r.curve(0).second, Point2D(95, 5), kTol);
    EXPECT_POINT_NEAR(r.curve(1).start, Point2D(95, 5), kTol);
}

TEST(Offset, CollapsingArcDisappears)
{
    // A corner rounded by 2, offset inwards by 5: the small arc has no offset.
    CompositeCurve2D c;
    c.append(VariantCurve2D::line({ 0, 0 }, { 10, 0 }));
    c.append(arcAt({ 10, 2 }, 2.0, -Tqn::kHalfPi, Tqn::kHalfPi));
    c.append(VariantCurve2D::line({ 12, 2 }, { 12, 12 }));
    const CompositeCurve2D r = Tqn::offsetChain(c, 5.0, true);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_POINT_NEAR(r.curve(0).second, Point2D(7, 5), kTol);
    EXPECT_POINT_NEAR(r.curve(1).start, Point2D(7, 5), kTol);
}

TEST(Offset, BumpSmallerThanTheDistanceTurnsAboutItsEnds)
{
    // A bump of radius 3 on a straight edge, offset by 5 to the side of its centre: the offset
    // keeps 5 from both ends of the bump (fixed: the gap was bridged about one corner only).
    CompositeCurve2D c;
    c.append(VariantCurve2D::line({ -20, 0 }, { -3, 0 }));
    c.append(arcAt({ 0, 0 }, 3.0, std::numbers::pi, -std::numbers::pi)); // clockwise over the top
    c.append(VariantCurve2D::line({ 3, 0 }, { 20, 0 }));
    const CompositeCurve2D r = Tqn::offsetChain(c, -5.0, true);
    ASSERT_EQ(r.size(), 4u);
    EXPECT_POINT_NEAR(r.curve(1).centre(), Point2D(-3, 0), kTol);
    EXPECT_POINT_NEAR(r.curve(1).endPoint(), Point2D(0, -4), kTol);
    EXPECT_POINT_NEAR(r.curve(2).centre(), Point2D(3, 0), kTol);
    EXPECT_POINT_NEAR(r.curve(3).start, Point2D(3, -5), kTol);
}

TEST(Offset, FailureGivesAnEmptyChain)
{
    // A 10 x 10 square offset inwards by 6 leaves nothing usable.
    const CompositeCurve2D r
        = Tqn::offsetChain(polyline({ { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } }, true), 6.0, true);
    EXPECT_TRUE(r.isEmpty());
    Tqn::ChainOffsetter nan(NAN, true);
    EXPECT_FALSE(nan.run(polyline({ { 0, 0 }, { 10, 0 }, { 10, 10 } }, false)));
    EXPECT_TRUE(Tqn::offsetChain(CompositeCurve2D {}, 5.0, true).isEmpty());
}

TEST(Offset, ChainNearerThanTheDistanceIsAFailure)
{
    // A narrow V offset by 20 into its inside. The two offset sides do not meet as bounded
    // curves, so the apex gets a round corner and the second side runs on across the first
    // arm. The walked chain is not empty, does not cross itself and is connected, yet it
    // passes within 1 of the input: reported as an offset by 20 it would cut through
    // the input (fixed: a result nearer than the distance is a failure).
    const CompositeCurve2D v = polyline({ { 20, 0 }, { -40, 70 }, { -10, -20 } }, false);
    Tqn::ChainOffsetter o(20.0, true);
    EXPECT_FALSE(o.run(v));
    const CompositeCurve2D& walked = o.result();
    ASSERT_FALSE(walked.isEmpty());
    EXPECT_FALSE(walked.isSelfIntersecting());
    EXPECT_TRUE(walked.isConnected());
    double nearest = INFINITY;
    for (const VariantCurve2D& c : walked.curves())
        for (double f : { 0.25, 0.5, 0.75 })
            nearest = std::min(nearest, Tqn::pointChainDistanceSquared(c.pointAtStation(c.length() * f), v.curves()));
    EXPECT_LT(std::sqrt(nearest), 1.0);
    EXPECT_TRUE(Tqn::offsetChain(v, 20.0, true).isEmpty());
}

TEST(Offset, JointAtTheEndOfACurveDropsThatCurve)
{
    const Tqn::ChainOffsetter o(1.0, true);
    // The crossing lies 0.0005 beyond the end of the first curve: nothing of it remains.
    const auto j
        = o.join(VariantCurve2D::line({ 0, 0 }, { 10, 0 }), VariantCurve2D::line({ 10.0005, -5 }, { 10.0005, 5 }));
    ASSERT_TRUE(j);
    EXPECT_FALSE(j->unresolved);
    EXPECT_TRUE(j->first.isEmpty());
    ASSERT_EQ(j->second.size(), 1u);
    EXPECT_POINT_NEAR(j->second.curve(0).start, Point2D(10.0005, 0), 1e-9);
    const auto k = o.join(VariantCurve2D::line({ 0, 0 }, { 10, 0 }), VariantCurve2D::line({ 8, -5 }, { 8, 5 }));
    ASSERT_TRUE(k);
    EXPECT_POINT_NEAR(k->first.curve(0).second, Point2D(8, 0), 1e-9);
    EXPECT_POINT_NEAR(k->second.curve(0).start, Point2D(8, 0), 1e-9);
    // Parallel tangents cannot be joined by a sharp corner.
    const Tqn::ChainOffsetter sharp(1.0, false);
    EXPECT_FALSE(sharp.join(VariantCurve2D::line({ 0, 0 }, { 10, 0 }), VariantCurve2D::line({ 10, 5 }, { 0, 5 })));
}

TEST(Offset, UnresolvedCornersAlongARingAreJoinedInLinearWork)
{
    // Offset with sharp corners past the centre, every joint of the ring stays unresolved.
    // Each such joint looks at the joined rest of the chain; joining that rest afresh for
    // every joint doubled the work with every curve (2^15 joinings for 16 curves, a freeze
    // for 5,000; fixed: each rest is joined once). Nothing usable remains either way.
    for (const int n : { 16, 5000 }) {
        SCOPED_TRACE(n);
        const CompositeCurve2D ring = TqnOffsetOracle::bumpyRing(n, 10.0, 0.05);
        Tqn::ChainOffsetter o(18.0, false);
        EXPECT_FALSE(o.run(ring));
        EXPECT_TRUE(o.result().isEmpty());
        EXPECT_LE(o.jointsTried(), 2u * static_cast<size_t>(n));
    }
    // The same ring offset outwards joins every corner once and stays a closed outline.
    Tqn::ChainOffsetter out(-2.0, false);
    ASSERT_TRUE(out.run(TqnOffsetOracle::bumpyRing(16, 10.0, 0.05)));
    EXPECT_TRUE(out.result().isClosed());
    EXPECT_LE(out.jointsTried(), 2u * 16u);
}

// Closed chains against Boost.Geometry's buffer of the same chain polygonised finely.
struct OracleRow {
    std::string name;
    std::function<CompositeCurve2D()> chain;
    double distance; // ours: positive to the left, so negative grows a counter-clockwise chain
    bool round;
};
void PrintTo(const OracleRow& row, std::ostream* os)
{
    *os << row.name;
}

class OffsetOracleTable : public ::testing::TestWithParam<OracleRow> { };

constexpr double kChordError = 1e-4;
constexpr double kHausdorffTol = 0.005;
// Boost.Geometry's buffer of the polygonised chain loses a little area at every vertex.
constexpr double kAreaRelativeTol = 1e-4;

TEST_P(OffsetOracleTable, MatchesBoostBufferByAreaAndHausdorffDistance)
{
    const OracleRow& row = GetParam();
    const CompositeCurve2D input = row.chain();
    Tqn::ChainOffsetter offsetter(row.distance, row.round);
    ASSERT_TRUE(offsetter.run(input));
    const CompositeCurve2D& ours = offsetter.result();
    EXPECT_TRUE(ours.isClosed());
    const auto theirs = TqnOffsetOracle::buffer(input, -row.distance, kChordError, row.round);
    ASSERT_EQ(theirs.size(), 1u);
    const double theirArea = boost::geometry::area(theirs);
    EXPECT_NEAR(ours.area(), theirArea, kAreaRelativeTol * theirArea);
    const auto ourPoints = TqnOffsetOracle::polygonise(ours, kChordError);
    const auto theirPoints = TqnOffsetOracle::outerRing(theirs);
    EXPECT_LT(TqnOffsetOracle::directedHausdorff(ourPoints, theirPoints), kHausdorffTol);
    EXPECT_LT(TqnOffsetOracle::directedHausdorff(theirPoints, ourPoints), kHausdorffTol);
}

INSTANTIATE_TEST_SUITE_P(Offset, OffsetOracleTable,
    ::testing::Values(OracleRow { "RoundedRectangleOutwards", roundedRectangle, -5.0, true },
        OracleRow { "RoundedRectangleInwards", roundedRectangle, 5.0, true },
        OracleRow { "StarOutwardsRound", star, -5.0, true }, OracleRow { "StarOutwardsSharp", star, -5.0, false },
        OracleRow { "StarInwards", star, 5.0, true },
        OracleRow { "NotchClosedOutwards", [] { return notchedSquare(false); }, -5.0, true },
        // Fixed fault: the walk began with the first piece even when it lay in a loop to be cut.
        OracleRow { "NotchClosedOutwardsStartingInTheLoop", [] { return notchedSquare(true); }, -5.0, true },
        OracleRow { "WavyRingOutwards", [] { return TqnOffsetOracle::wavyRing(200, 100.0, 1.0); }, -5.0, true },
        OracleRow { "WavyRingInwards", [] { return TqnOffsetOracle::wavyRing(200, 100.0, 1.0); }, 5.0, true }),
    TqnKernelTest::RowName {});

TEST_P(OffsetOracleTable, MatchesClipperOffsetByAreaAndHausdorffDistance)
{
    const OracleRow& row = GetParam();
    const TqnOffsetOracle::ClipperOffsetter clipper;
    if (!row.round)
        GTEST_SKIP() << "Clipper's miter joins are limited; compared with round joins only";
    const CompositeCurve2D input = row.chain();
    const CompositeCurve2D ours = Tqn::offsetChain(input, row.distance, row.round);
    ASSERT_FALSE(ours.isEmpty());
    const auto path = TqnOffsetOracle::ClipperOffsetter::toPath(TqnOffsetOracle::polygonise(input, kChordError));
    const auto theirs = clipper.offset(path, -row.distance, kChordError);
    ASSERT_EQ(theirs.size(), 1u);
    const double theirArea = TqnOffsetOracle::ClipperOffsetter::area(theirs.front());
    EXPECT_NEAR(ours.area(), theirArea, kAreaRelativeTol * theirArea);
    const auto ourPoints = TqnOffsetOracle::polygonise(ours, kChordError);
    const auto theirPoints = TqnOffsetOracle::ClipperOffsetter::toPoints(theirs.front());
    EXPECT_LT(TqnOffsetOracle::directedHausdorff(ourPoints, theirPoints), kHausdorffTol);
    EXPECT_LT(TqnOffsetOracle::directedHausdorff(theirPoints, ourPoints), kHausdorffTol);
}

TEST(Offset, RoundedRectangleAreasAreExact)
{
    // Grown by 5: area + perimeter * 5 + pi * 25; shrunk by 5: a 90 x 50 rectangle rounded by 5.
    const CompositeCurve2D input = roundedRectangle();
    const double area = input.area();
    const double perimeter = input.totalLength();
    EXPECT_NEAR(Tqn::offsetChain(input, -5.0, true).area(), area + perimeter * 5.0 + std::numbers::pi * 25.0, 1e-9);
    EXPECT_NEAR(Tqn::offsetChain(input, 5.0, true).area(), 4500.0 - (4.0 - std::numbers::pi) * 25.0, 1e-9);
}

TEST(Offset, ChainMemberFormIsTheOffsetOperation)
{
    const CompositeCurve2D input = roundedRectangle();
    for (bool round : { true, false }) {
        const CompositeCurve2D viaMember = input.offset(-5.0, round);
        const CompositeCurve2D viaFunction = Tqn::offsetChain(input, -5.0, round);
        ASSERT_EQ(viaMember.size(), viaFunction.size());
        for (size_t i = 0; i < viaMember.size(); ++i) {
            EXPECT_POINT_NEAR(viaMember.curve(i).start, viaFunction.curve(i).start, 0.0);
            EXPECT_POINT_NEAR(viaMember.curve(i).second, viaFunction.curve(i).second, 0.0);
        }
    }
    EXPECT_TRUE(CompositeCurve2D().offset(1.0, true).isEmpty());
}

TEST(Offset, StartOfAClosedChainDoesNotChangeTheOutline)
{
    const CompositeCurve2D a = Tqn::offsetChain(notchedSquare(false), -5.0, true);
    const CompositeCurve2D b = Tqn::offsetChain(notchedSquare(true), -5.0, true);
    ASSERT_FALSE(a.isEmpty());
    ASSERT_FALSE(b.isEmpty());
    EXPECT_NEAR(a.area(), b.area(), 1e-6);
    EXPECT_NEAR(a.totalLength(), b.totalLength(), 1e-6);
}

// The offset with the stretches inside loops passed over must be the offset that cuts every
// crossing: curve for curve, to the last bit, and failing where that one fails. The rows
// include crossings where several offset curves meet at one point, offset curves that touch
// or lie on one another, and offsets far beyond the size of the figure's features.
struct CullRow {
    std::string name;
    std::function<CompositeCurve2D()> chain;
    double distance;
    bool round;
};
void PrintTo(const CullRow& row, std::ostream* os)
{
    *os << row.name;
}

class OffsetCullTable : public ::testing::TestWithParam<CullRow> { };

TEST_P(OffsetCullTable, PassingOverCoveredStretchesGivesTheSameOutline)
{
    const CullRow& row = GetParam();
    const CompositeCurve2D input = row.chain();
    Tqn::ChainOffsetter culled(row.distance, row.round);
    culled.setPassOverCovered(Tqn::ChainOffsetter::PassOverCovered::Always);
    Tqn::ChainOffsetter everyCrossing(row.distance, row.round);
    everyCrossing.setPassOverCovered(Tqn::ChainOffsetter::PassOverCovered::Never);
    const bool ok = everyCrossing.run(input);
    ASSERT_EQ(culled.run(input), ok);
    const CompositeCurve2D& a = culled.result();
    const CompositeCurve2D& b = everyCrossing.result();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Tqn::exactlyEqual(a.curve(i).start, b.curve(i).start));
        EXPECT_TRUE(Tqn::exactlyEqual(a.curve(i).second, b.curve(i).second));
        EXPECT_TRUE(Tqn::exactlyEqual(a.curve(i).sweep, b.curve(i).sweep));
    }
}

// A closed star of n points with radii drawn at random between 40 and 100, counter-clockwise.
CompositeCurve2D randomStar(uint32_t seed, int n)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> radius(40.0, 100.0);
    std::vector<Point2D> pts;
    for (int i = 0; i < n; ++i) {
        const double a = Tqn::kTwoPi * i / n;
        const double r = radius(random);
        pts.push_back({ r * std::cos(a), r * std::sin(a) });
    }
    return polyline(pts, true);
}

CompositeCurve2D square()
{
    return polyline({ { 0, 0 }, { 100, 0 }, { 100, 100 }, { 0, 100 } }, true);
}

std::vector<CullRow> cullRows()
{
    std::vector<CullRow> rows {
        // All four sides' offsets meet in the centre.
        { "SquareInwardsToItsCentre", square, 50.0, false },
        { "SquareInwardsJustShortOfItsCentre", square, 49.99, true },
        // The slot's two long sides' offsets lie on one another.
        { "SlotInwardsByHalfItsWidth",
            [] {
                return polyline({ { 0, 0 }, { 100, 0 }, { 100, 20 }, { 0, 20 } }, true);
            },
            10.0, true },
        // The corner arcs shrink to points that touch the sides' offsets.
        { "RoundedRectangleInwardsByItsRadius", roundedRectangle, 10.0, true },
        // The offsets of the notch's sides touch in the notch.
        { "NotchOutwardsByHalfItsWidth", [] { return notchedSquare(false); }, -2.0, true },
        { "NotchOutwardsPastItsWidth", [] { return notchedSquare(true); }, -30.0, false },
        { "StarFarOutRound", star, -300.0, true },
        { "StarFarOutSharp", star, -300.0, false },
        { "AlternatingRingPastItsCentre", [] { return TqnOffsetOracle::bumpyRing(64, 10.0, 0.05); }, 18.0, false },
    };
    for (const double d : { 1.0, 7.0, 30.0, 120.0 }) {
        for (const bool round : { true, false }) {
            const std::string kind = std::string(round ? "Round" : "Sharp") + std::to_string(static_cast<int>(d));
            rows.push_back(
                { "WavyRingOutwards" + kind, [] { return TqnOffsetOracle::wavyRing(200, 100.0, 1.0); }, -d, round });
            rows.push_back(
                { "WavyRingInwards" + kind, [] { return TqnOffsetOracle::wavyRing(200, 100.0, 1.0); }, d, round });
        }
    }
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        const double d = seed % 2 == 0 ? 4.0 * seed : -9.0 * seed;
        rows.push_back(
            { "RandomStar" + std::to_string(seed), [seed] { return randomStar(seed, 40); }, d, seed % 3 != 0 });
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Offset, OffsetCullTable, ::testing::ValuesIn(cullRows()), TqnKernelTest::RowName {});

} // namespace

} // namespace offset_test
} // namespace
