#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include "base/Exceptions.h"
#include "drawing/DrwMarkList.h"
#include "drawing/PointMarker.h"

namespace {
namespace marks_test {

using namespace FieldDrawing;

TEST(DrwMarkList, MergesPointsWithinATenThousandthAndKeepsTheOrder)
{
    DrwMarkList list;
    EXPECT_EQ(list.add(Ulv::Vec2(0, 0), false), 0);
    EXPECT_TRUE(list.get(0).open);
    EXPECT_EQ(list.add(Ulv::Vec2(0.00005, -0.00005), false), 0);
    EXPECT_FALSE(list.get(0).open);
    EXPECT_EQ(list.add(Ulv::Vec2(-1, 5), true), 0);
    EXPECT_FALSE(list.get(0).open) << "a connected point starts as a joint";
    EXPECT_EQ(list.add(Ulv::Vec2(0, -1), false), 1);
    EXPECT_EQ(list.count(), 3);
    EXPECT_DOUBLE_EQ(list.get(2).point.y, 0.0);
    try {
        (void)list.get(3);
        FAIL() << "no exception";
    }
    catch (const Ulv::IndexOutOfBoundsException& e) {
        EXPECT_STREQ(e.what(), "DrwMarkList::get");
    }
}

TEST(DrwMarkList, GrowsByTheStepAndStaysSorted)
{
    DrwMarkList list;
    for (int i = 0; i < 1025; ++i)
        list.add(Ulv::Vec2((i * 7919) % 1025, 0), false);
    EXPECT_EQ(list.count(), 1025);
    EXPECT_EQ(list.capacity(), 2048);
    for (int i = 1; i < list.count(); ++i)
        EXPECT_LT(list.get(i - 1).point.x, list.get(i).point.x);
    list.clear();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.capacity(), 2048);
}

int darkPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return n;
}

QImage marked(int kind, int& widthAfter)
{
    QImage image(21, 21, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(Qt::black, 1));
    drawPointMarker(&p, 10, 10, kind);
    widthAfter = p.pen().width();
    return image;
}

TEST(PointMarker, CrossCircleAndThickPoint)
{
    int width = 0;
    const QImage cross = marked(0, width);
    EXPECT_EQ(qGray(cross.pixel(6, 6)), 0);
    EXPECT_EQ(qGray(cross.pixel(14, 6)), 0);
    EXPECT_EQ(qGray(cross.pixel(10, 6)), 255);
    const QImage circle = marked(1, width);
    EXPECT_EQ(qGray(circle.pixel(10, 10)), 255) << "the circle is not filled";
    EXPECT_EQ(qGray(circle.pixel(10, 6)), 0);
    const QImage two = marked(2, width);
    EXPECT_EQ(width, 1) << "the pen comes back";
    const QImage seven = marked(7, width);
    EXPECT_EQ(two, seven);
    EXPECT_GE(darkPixels(two), 9);
    EXPECT_EQ(qGray(two.pixel(10, 10)), 0);
}

} // namespace marks_test
} // namespace
