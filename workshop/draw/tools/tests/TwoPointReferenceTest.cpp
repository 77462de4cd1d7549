// The two-point reference move and the offset label layout as plain functions: named rows of
// references with their expected matrices (quarter and half turns, typed offsets, lengths
// that do not count, references without a direction that place nothing), the same move
// computed by numpy another way, and each move undone by the one with source and target
// swapped.

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <locale>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "sketch/Dimension.h"
#include "testsupport/TestSupport.h"
#include "workshop/draw/tools/TwoPointReference.h"

namespace {
namespace two_point_reference_test {

using DrawingModule::referenceTransformation;
using DrawingModule::TwoPointReference;
using Tqn::Point2D;

constexpr double kTol = 1e-12;

using Matrix = std::array<double, 6>;

Matrix entries(const Tqn::Transformation2D& t)
{
    return { t.m00, t.m01, t.m02, t.m10, t.m11, t.m12 };
}

struct MoveRow {
    std::string name;
    TwoPointReference source;
    TwoPointReference target;
    Point2D offset;
    // None: the references give no move and the caller keeps its selection.
    std::optional<Matrix> expected;
};

class ReferenceMove : public ::testing::TestWithParam<MoveRow> { };

TEST_P(ReferenceMove, MatrixAndLandingPoint)
{
    const MoveRow& r = GetParam();
    const std::optional<Tqn::Transformation2D> move = referenceTransformation(r.source, r.target, r.offset);
    ASSERT_EQ(move.has_value(), r.expected.has_value());
    if (!move)
        return;
    const Matrix got = entries(*move);
    for (size_t k = 0; k < got.size(); ++k)
        EXPECT_TRUE(TqnTest::near(got[k], (*r.expected)[k], kTol)) << "entry " << k;
    // The source origin lands on the target origin plus the offset, not mirrored.
    const Point2D landed = move->apply(r.source.origin);
    EXPECT_TRUE(TqnTest::near(landed.x, r.target.origin.x + r.offset.x, kTol));
    EXPECT_TRUE(TqnTest::near(landed.y, r.target.origin.y + r.offset.y, kTol));
    EXPECT_TRUE(TqnTest::near(move->determinant(), 1.0, kTol));
}

INSTANTIATE_TEST_SUITE_P(Rows, ReferenceMove,
    ::testing::Values(
        // The source direction point (10, 0) lands on (5, 15).
        MoveRow { "QuarterTurnCounterClockwise", { { 0, 0 }, { 10, 0 } }, { { 5, 5 }, { 5, 15 } }, { 0, 0 },
            Matrix { 0, -1, 5, 1, 0, 5 } },
        MoveRow { "TypedOffsetShiftsOnlyTheTranslation", { { 0, 0 }, { 10, 0 } }, { { 5, 5 }, { 5, 15 } }, { -3, 2 },
            Matrix { 0, -1, 2, 1, 0, 7 } },
        MoveRow { "QuarterTurnClockwise", { { 0, 0 }, { 0, 5 } }, { { 2, 3 }, { 7, 3 } }, { 0, 0 },
            Matrix { 0, 1, 2, -1, 0, 3 } },
        MoveRow {
            "HalfTurn", { { 0, 0 }, { 1, 0 } }, { { 10, 10 }, { 0, 10 } }, { 0, 0 }, Matrix { -1, 0, 10, 0, -1, 10 } },
        MoveRow { "HalfTurnAboutAnOffOriginPoint", { { 2, 1 }, { 2, 4 } }, { { 2, 1 }, { 2, -7 } }, { 1, 0 },
            Matrix { -1, 0, 5, 0, -1, 2 } },
        MoveRow { "SameReferenceIsTheIdentity", { { 1, 1 }, { 1, 5 } }, { { 1, 1 }, { 1, 9 } }, { 0, 0 },
            Matrix { 1, 0, 0, 0, 1, 0 } },
        MoveRow { "ShortSourceGivesTheSameMove", { { 0, 0 }, { 1, 0 } }, { { 5, 5 }, { 5, 15 } }, { 0, 0 },
            Matrix { 0, -1, 5, 1, 0, 5 } },
        MoveRow { "LongSourceGivesTheSameMove", { { 0, 0 }, { 100, 0 } }, { { 5, 5 }, { 5, 15 } }, { 0, 0 },
            Matrix { 0, -1, 5, 1, 0, 5 } },
        // Would send every point to one spot: no move at all.
        MoveRow {
            "ZeroLengthSourcePlacesNothing", { { 3, 4 }, { 3, 4 } }, { { 5, 5 }, { 5, 15 } }, { 1, 1 }, std::nullopt },
        MoveRow { "SourceShorterThanThePointToleranceIsZeroLength", { { 3, 4 }, { 3.0005, 4 } },
            { { 5, 5 }, { 5, 15 } }, { 0, 0 }, std::nullopt },
        // Its inverse frame would divide by zero.
        MoveRow {
            "ZeroLengthTargetPlacesNothing", { { 0, 0 }, { 10, 0 } }, { { 5, 5 }, { 5, 5 } }, { 0, 0 }, std::nullopt },
        MoveRow { "NonFiniteOffsetPlacesNothing", { { 0, 0 }, { 10, 0 } }, { { 5, 5 }, { 5, 15 } },
            { std::numeric_limits<double>::infinity(), 0 }, std::nullopt }),
    [](const ::testing::TestParamInfo<MoveRow>& row) { return row.param.name; });

// A spread of references at odd angles, far from the origin and close together.
std::vector<std::pair<TwoPointReference, TwoPointReference>> referencePairs()
{
    return {
        { { { 0, 0 }, { 10, 0 } }, { { 5, 5 }, { 5, 15 } } },
        { { { 12.5, -3 }, { 14, 7.25 } }, { { -40, 22 }, { -55.5, 9 } } },
        { { { 1000, 2000 }, { 999, 2000.5 } }, { { -3000, 17 }, { -2990, 18 } } },
        { { { 0, 0 }, { 0.002, 0.001 } }, { { 1, 1 }, { 0.9, 1.3 } } },
        { { { 7, 7 }, { 3, 3 } }, { { 7, 7 }, { 11, 3 } } },
    };
}

TEST(ReferenceMove, MatchesNumpyComputedFromTheAngle)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(17);
    const std::vector<Point2D> offsets { { 0, 0 }, { -3, 2 }, { 250.5, -0.125 } };
    for (const auto& [source, target] : referencePairs()) {
        for (const Point2D offset : offsets) {
            const std::optional<Tqn::Transformation2D> move = referenceTransformation(source, target, offset);
            ASSERT_TRUE(move.has_value());
            out << "m " << source.origin.x << ' ' << source.origin.y << ' ' << source.toward.x << ' ' << source.toward.y
                << ' ' << target.origin.x << ' ' << target.origin.y << ' ' << target.toward.x << ' ' << target.toward.y
                << ' ' << offset.x << ' ' << offset.y;
            for (const double m : entries(*move))
                out << ' ' << m;
            out << '\n';
        }
    }
    EXPECT_TRUE(TqnTest::pythonCheck(
        TqnTest::sourceRoot() / "workshop/draw/tools/tests/reference_numpy_rigid.py", {}, out.str()));
}

TEST(ReferenceMove, SwappedOrderUndoesTheMove)
{
    for (const auto& [source, target] : referencePairs()) {
        const std::optional<Tqn::Transformation2D> there = referenceTransformation(source, target, {});
        const std::optional<Tqn::Transformation2D> back = referenceTransformation(target, source, {});
        ASSERT_TRUE(there && back);
        const Matrix roundTrip = entries(*back * *there);
        const Matrix identity { 1, 0, 0, 0, 1, 0 };
        for (size_t k = 0; k < roundTrip.size(); ++k)
            EXPECT_TRUE(TqnTest::near(roundTrip[k], identity[k], 1e-9)) << "entry " << k;
    }
}

struct LabelRow {
    std::string name;
    Point2D direction;
    Point2D offset;
    Point2D movedCentre;
    double pixelsPerUnit;
    Point2D position;
    Point2D size;
    Point2D p1;
    Point2D p2;
    Point2D measured;
};

class OffsetLabel : public ::testing::TestWithParam<LabelRow> { };

TEST_P(OffsetLabel, LaysOutBesideTheStretchAtTheCentresLevel)
{
    const LabelRow& r = GetParam();
    const Tqn::SketchFeature f
        = DrawingModule::offsetLabelDimension(r.direction, { 0, 0 }, r.offset, r.movedCentre, r.pixelsPerUnit);
    ASSERT_EQ(f.kind(), Tqn::SketchFeature::Dimension);
    const Tqn::LinearDimension* d = f.as<Tqn::LinearDimension>();
    ASSERT_NE(d, nullptr);
    const auto expectPoint = [](Point2D got, Point2D want, const char* what) {
        EXPECT_TRUE(TqnTest::near(got.x, want.x, kTol)) << what;
        EXPECT_TRUE(TqnTest::near(got.y, want.y, kTol)) << what;
    };
    expectPoint(d->position, r.position, "text position");
    expectPoint(d->size, r.size, "text box");
    expectPoint(d->p1, r.p1, "first point");
    expectPoint(d->p2, r.p2, "second point");
    expectPoint(d->direction, r.measured, "direction");
}

INSTANTIATE_TEST_SUITE_P(Rows, OffsetLabel,
    ::testing::Values(
        // The box covers x 0 to 50 and y 0 to 10.
        LabelRow { "WideOffsetSetsTheBoxWidth", { 1, 0 }, { 50, 0 }, { 30, 10 }, 2.0, { 50, 10 }, { 50, 10 }, { 50, 0 },
            { 0, 0 }, { -1, 0 } },
        // 40 pixels at least: the box covers x -15 to 5.
        LabelRow { "ShortOffsetKeepsTheLeastWidth", { 1, 0 }, { 5, 0 }, { 30, 10 }, 2.0, { 5, 10 }, { 20, 10 },
            { 5, 0 }, { 0, 0 }, { -1, 0 } },
        LabelRow { "ZeroOffsetStillShowsALabel", { 1, 0 }, { 0, 0 }, { 30, 10 }, 2.0, { 0, 10 }, { 20, 10 }, { 0, 0 },
            { 0, 0 }, { -1, 0 } },
        // The across label of a target along +x: only the offset's y part is its own.
        LabelRow { "AcrossLabelMeasuresItsOwnComponent", { 0, 1 }, { 50, 8 }, { 30, 10 }, 1.0, { 30, 8 }, { 40, 20 },
            { 50, 8 }, { 0, 0 }, { 0, -1 } }),
    [](const ::testing::TestParamInfo<LabelRow>& row) { return row.param.name; });

} // namespace two_point_reference_test
} // namespace
