// The direction cursors: the octant of a direction with its borders on the slopes 1/2 and 2,
// the table's pictures and hot spots, the entries the choosers give, and the chain
// predicates that decide whether a vertex or a line can be dragged.

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QPixmap>

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <set>
#include <vector>

#include "workshop/draw/tools/DirectionCursors.h"

namespace {
namespace direction_cursors_test {

using DrawingModule::arrowCursors;
using DrawingModule::directionSector;
using Tqn::CompositeCurve2D;
using Tqn::Point2D;
using Tqn::VariantCurve2D;

struct OctantCase {
    double dx;
    double dy;
    int32_t octant;
};

TEST(DirectionSector, SectorsAndBorders)
{
    const OctantCase cases[] = {
        // The eight main directions.
        { 1, 0, 0 },
        { 1, 1, 1 },
        { 0, 1, 2 },
        { -1, 1, 3 },
        { -1, 0, 4 },
        { -1, -1, 5 },
        { 0, -1, 6 },
        { 1, -1, 7 },
        // The borders (slopes 1/2 and 2 and their mirror images) go where the comparisons put them.
        { 2, 1, 1 },
        { 1, 2, 2 },
        { -1, 2, 2 },
        { -2, 1, 3 },
        { -2, -1, 4 },
        { -1, -2, 5 },
        { 1, -2, 7 },
        { 2, -1, 0 },
        // Just either side of the borders round the first quadrant.
        { 2, 0.999, 0 },
        { 2, 1.001, 1 },
        { 1, 1.999, 1 },
        { 1, 2.001, 2 },
        // 26 degrees is still east, 27 is north-east; 63 and 64 likewise.
        { 0.898794, 0.438371, 0 },
        { 0.891007, 0.453990, 1 },
        { 0.453990, 0.891007, 1 },
        { 0.438371, 0.898794, 2 },
        // Length does not matter; the zero direction points north.
        { 1e-9, 1e-9, 1 },
        { -3e6, 0, 4 },
        { 0, 0, 2 },
    };
    for (const OctantCase& c : cases)
        EXPECT_EQ(directionSector(c.dx, c.dy), c.octant) << c.dx << ", " << c.dy;
}

TEST(DirectionCursorTable, TwentyDistinctPicturesWithHotSpotsAtTheirCentre)
{
    const auto& table = arrowCursors();
    EXPECT_EQ(&table, &arrowCursors()); // made once
    std::set<QByteArray> pictures;
    for (int32_t i = 0; i < DrawingModule::kDirectionCursorCount; ++i) {
        const QCursor& cursor = table[static_cast<size_t>(i)];
        ASSERT_EQ(cursor.shape(), Qt::BitmapCursor) << i;
        const QImage image = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(32, 32)) << i;
        const QPoint hot = cursor.hotSpot();
        EXPECT_GE(hot.x(), 15) << i;
        EXPECT_LE(hot.x(), 16) << i;
        EXPECT_GE(hot.y(), 15) << i;
        EXPECT_LE(hot.y(), 16) << i;
        // The picture is drawn on the hot spot: it is opaque there and clear in the corners.
        EXPECT_EQ(qAlpha(image.pixel(hot)), 255) << i;
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << i;
        EXPECT_EQ(qAlpha(image.pixel(31, 31)), 0) << i;
        pictures.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
    }
    EXPECT_EQ(pictures.size(), 20u);
}

TEST(DirectionCursorTable, ChoosersPickTheEntryOfTheOctant)
{
    const auto& table = arrowCursors();
    for (int32_t k = 0; k < 8; ++k) {
        const double a = k * std::numbers::pi / 4.0;
        const Point2D d { std::cos(a), std::sin(a) };
        ASSERT_EQ(directionSector(d), k);
        EXPECT_EQ(&DrawingModule::oppositeArrowCursor(d), &table[static_cast<size_t>(k % 4)]) << k;
        EXPECT_EQ(&DrawingModule::oppositeArrowCursor(-d), &DrawingModule::oppositeArrowCursor(d)) << k;
        EXPECT_EQ(&DrawingModule::directionCursor(d, true), &table[static_cast<size_t>(12 + k)]) << k;
        EXPECT_EQ(&DrawingModule::directionCursor(d, false), &table[static_cast<size_t>(4 + k)]) << k;
    }
}

CompositeCurve2D chainOf(std::initializer_list<VariantCurve2D> curves)
{
    CompositeCurve2D chain;
    for (const VariantCurve2D& c : curves)
        chain.append(c);
    return chain;
}

TEST(ChainPredicates, VerticesAndLines)
{
    // Open: a line, then a quarter arc turning left, then a line of 0.0005.
    const CompositeCurve2D open = chainOf(
        { VariantCurve2D::line({ 0, 0 }, { 10, 0 }), VariantCurve2D::arc({ 10, 0 }, { 10, 5 }, std::numbers::pi / 2),
            VariantCurve2D::line({ 15, 5 }, { 15, 5.0005 }) });
    const CompositeCurve2D arcFirst = chainOf(
        { VariantCurve2D::arc({ 0, 0 }, { 5, 0 }, -std::numbers::pi), VariantCurve2D::line({ 10, 0 }, { 10, -10 }) });
    const CompositeCurve2D square
        = CompositeCurve2D::polyline(std::vector<Point2D> { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } }, true);
    const CompositeCurve2D single = chainOf({ VariantCurve2D::line({ 0, 0 }, { 10, 0 }) });

    EXPECT_TRUE(DrawingModule::isOpenArcEnd(arcFirst, 0));
    EXPECT_FALSE(DrawingModule::isOpenArcEnd(arcFirst, 1));
    EXPECT_FALSE(DrawingModule::isOpenArcEnd(arcFirst, 2)); // a line ends it
    EXPECT_FALSE(DrawingModule::isOpenArcEnd(square, 0)); // closed: no open end
    EXPECT_FALSE(DrawingModule::isOpenArcEnd(open, 3));

    EXPECT_TRUE(DrawingModule::isLineCorner(open, 0)); // a free end on a line
    EXPECT_FALSE(DrawingModule::isLineCorner(open, 1)); // line to arc
    EXPECT_FALSE(DrawingModule::isLineCorner(open, 3)); // too short a line
    EXPECT_TRUE(DrawingModule::isLineCorner(square, 0));
    EXPECT_TRUE(DrawingModule::isLineCorner(square, 2));
    EXPECT_TRUE(DrawingModule::isLineCorner(square, 4));
    EXPECT_TRUE(DrawingModule::isLineCorner(single, 1));
    EXPECT_FALSE(DrawingModule::isLineCorner(single, 2)); // stale index

    EXPECT_TRUE(DrawingModule::isStraightElement(open, 0));
    EXPECT_FALSE(DrawingModule::isStraightElement(open, 1)); // an arc
    EXPECT_FALSE(DrawingModule::isStraightElement(open, 2)); // too short
    EXPECT_FALSE(DrawingModule::isStraightElement(single, 0)); // alone in its chain
    EXPECT_FALSE(DrawingModule::isStraightElement(square, 4));
}

TEST(ChainPredicates, BisectorPointsAwayFromTheCurves)
{
    const CompositeCurve2D corner
        = CompositeCurve2D::polyline(std::vector<Point2D> { { 0, 0 }, { 100, 0 }, { 100, 50 } }, false);
    const CompositeCurve2D square
        = CompositeCurve2D::polyline(std::vector<Point2D> { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } }, true);
    const CompositeCurve2D straight
        = CompositeCurve2D::polyline(std::vector<Point2D> { { 0, 0 }, { 10, 0 }, { 20, 0 } }, false);
    const auto near = [](Point2D a, Point2D b) { return Tqn::distanceSquared(a, b) < 1e-18; };
    EXPECT_TRUE(near(DrawingModule::vertexBisector(corner, 0), { -1, 0 }));
    EXPECT_TRUE(near(DrawingModule::vertexBisector(corner, 1), { 1, -1 }));
    EXPECT_TRUE(near(DrawingModule::vertexBisector(corner, 2), { 0, 1 }));
    EXPECT_TRUE(near(DrawingModule::vertexBisector(square, 0), { -1, -1 }));
    EXPECT_TRUE(near(DrawingModule::vertexBisector(square, 4), { -1, -1 }));
    // Straight on: the directions cancel, and the leaving one turned left is taken.
    EXPECT_TRUE(near(DrawingModule::vertexBisector(straight, 1), { 0, -1 }));
    EXPECT_TRUE(DrawingModule::isOpenEnd(corner, 2));
    EXPECT_FALSE(DrawingModule::isOpenEnd(corner, 1));
    EXPECT_FALSE(DrawingModule::isOpenEnd(square, 0));
}

} // namespace direction_cursors_test
} // namespace
