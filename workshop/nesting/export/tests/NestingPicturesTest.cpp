// The slab and design pictures the publisher prints: their sizes, names and order, which
// designs get one, and that the drawing paints where the fitted view puts the box (y up).

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

#include "ExportTestNesting.h"
#include "workshop/nesting/export/NestingExporter.h"
#include "workshop/nesting/model/Nesting.h"

namespace {
namespace nesting_pictures_test {

using namespace ExportTest;
using NestingModule::NestingExporter;

QTransform toQt(const Transformation2D& t)
{
    return QTransform(t.m00, t.m10, t.m01, t.m11, t.m02, t.m12);
}

// Fills the lower-left quarter of a slab's box blue, and a design's pieces red where the
// design places them.
class QuarterDrawing : public NestingModule::NestingPictureDrawing {
public:
    void drawSlab(QPainter& p, const Transformation2D& view, const NestingSlab& slab) const override
    {
        const BoundingBox2D b = slab.boundingBox(true);
        const Point2D lo = view.apply({ b.xmin, b.ymin });
        const Point2D mid = view.apply(b.centre());
        p.fillRect(QRectF(QPointF(lo.x, lo.y), QPointF(mid.x, mid.y)).normalized(), Qt::blue);
    }
    void drawDesign(QPainter& p, const Transformation2D& view, const Nesting& nesting, int32_t design) const override
    {
        for (const Nesting::ItemHolder& item : nesting.items) {
            if (!nesting.designs[static_cast<size_t>(design)]->lists(item->file))
                continue;
            p.setTransform(toQt(view * item->designTransformation()));
            p.fillPath(item->shape->outline(), Qt::red);
        }
        p.resetTransform();
    }
};

QColor at(const QPixmap& picture, int x, int y)
{
    return picture.toImage().pixelColor(x, y);
}

TEST(NestingSlabPictures, OnePerSlabSizedByItsBoxNamedAfterItsRecordYUp)
{
    const TestNesting t;
    const auto pictures = NestingExporter::slabPictures(t.nesting, QuarterDrawing());
    ASSERT_EQ(pictures.size(), 3u);
    const QString names[] = { "Granite", "Granite", "" };
    const QSize sizes[] = { { 1005, 605 }, { 805, 505 }, { 705, 405 } };
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(pictures[i].first, names[i]);
        EXPECT_EQ(pictures[i].second.size(), sizes[i]);
        const QPixmap& picture = pictures[i].second;
        const int w = picture.width();
        const int h = picture.height();
        // The margin stays clear; the quarter lies at the bottom left, nothing at the top.
        EXPECT_EQ(at(picture, 1, h - 2).alpha(), 0);
        EXPECT_EQ(at(picture, w / 4, 3 * h / 4), QColor(Qt::blue));
        EXPECT_EQ(at(picture, w / 4, h / 4).alpha(), 0);
        EXPECT_EQ(at(picture, 3 * w / 4, 3 * h / 4).alpha(), 0);
    }
}

// Each piece on a slab is named over its picture: its name with its material in the picture's
// pixels (y down), where the page places the name.
TEST(NestingSlabPictures, CarryEachPiecesNameAndMaterialInPicturePixels)
{
    const TestNesting t;
    const auto pictures = NestingExporter::slabPictures(t.nesting, QuarterDrawing());
    ASSERT_EQ(pictures.size(), 3u);
    const size_t named[] = { 2, 1, 0 };
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_EQ(pictures[i].labels.size(), named[i]) << i;
        const BoundingBox2D frame(0, 0, pictures[i].second.width(), pictures[i].second.height());
        for (const NestingModule::PictureLabel& label : pictures[i].labels) {
            EXPECT_EQ(label.text, QStringLiteral("Top"));
            // The 300 x 200 piece turned a quarter, at about a pixel a millimetre.
            const BoundingBox2D box = label.material.boundingBox();
            EXPECT_NEAR(box.width(), 200.0, 3.0);
            EXPECT_NEAR(box.height(), 300.0, 3.0);
            EXPECT_TRUE(
                box.xmin >= frame.xmin && box.ymin >= frame.ymin && box.xmax <= frame.xmax && box.ymax <= frame.ymax);
            EXPECT_TRUE(label.material.contains(box.minimum() + Point2D { 5, 5 }));
            EXPECT_FALSE(label.material.contains(box.minimum() - Point2D { 5, 5 }));
        }
    }
    // The first slab's two pieces stand 300 apart along x on the slab, along x in its picture.
    EXPECT_NEAR(pictures[0].labels[1].material.boundingBox().xmin - pictures[0].labels[0].material.boundingBox().xmin,
        300.0, 3.0);
}

struct SizeRow {
    BoundingBox2D box;
    QSize size;
};

TEST(NestingPictureSize, IsAPixelAMillimetrePlusFiveTruncated)
{
    const SizeRow rows[] = {
        { { 0, 0, 100, 50 }, { 105, 55 } },
        { { 10, 20, 110.4, 20 }, { 105, 5 } },
        { { -3, -3, 97.5, 97.49 }, { 106, 105 } },
        { BoundingBox2D(), QSize() },
        { { 0, 0, std::numeric_limits<double>::infinity(), 1 }, QSize() },
    };
    for (const SizeRow& row : rows)
        EXPECT_EQ(NestingExporter::pictureSize(row.box), row.size) << row.box.xmax << " x " << row.box.ymax;
}

TEST(NestingPictureSize, ABoxBeyondAnySlabIsScaledDownKeepingItsShape)
{
    const QSize size = NestingExporter::pictureSize({ 0, 0, 400000, 100000 });
    EXPECT_LE(int64_t(size.width()) * size.height(), NestingExporter::kMaxPicturePixels);
    EXPECT_NEAR(double(size.width()) / size.height(), 4.0, 0.01);
}

// A design gets a picture whether or not a slab photograph lies under its pieces: the
// layout is printed in any case.
TEST(NestingDesignPictures, EveryDesignWithABoxInDesignOrder)
{
    TestNesting t;
    // Slab 0 gets a photograph over its outline; slab 1 has none and the last piece lies on
    // no slab.
    Slab photographed = *t.nesting.slabs[0]->slab;
    auto image = std::make_shared<QImage>(10, 10, QImage::Format_RGB32);
    image->fill(Qt::darkGreen);
    photographed.image = PatternContour(photographed.contour, image, QTransform(), false);
    t.nesting.slabs[0].write().slab = std::make_shared<Slab>(photographed);
    ASSERT_EQ(t.nesting.designs.size(), 4u);
    ASSERT_EQ(t.nesting.items[0]->slabIndex, 0);
    ASSERT_EQ(t.nesting.items[1]->slabIndex, 0);
    ASSERT_EQ(t.nesting.items[2]->slabIndex, 1);
    ASSERT_EQ(t.nesting.items[3]->slabIndex, -1);
    // The second design's piece is turned a quarter about its centre in the design.
    t.nesting.items[1].write().designRotationAngle = std::numbers::pi / 2;

    const auto pictures = NestingExporter::designPictures(t.nesting, QuarterDrawing());
    ASSERT_EQ(pictures.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const NestingItem& item = *t.nesting.items[i];
        EXPECT_EQ(pictures[i].first, QString::fromStdString(t.nesting.designs[i]->name));
        const BoundingBox2D box = item.shapeBox();
        const double w = i == 1 ? box.height() : box.width();
        const double h = i == 1 ? box.width() : box.height();
        EXPECT_EQ(pictures[i].second.size(), QSize(int(w + 5.5), int(h + 5.5)));
        // The outer rectangle fills the picture but for the margin.
        const QPixmap& picture = pictures[i].second;
        EXPECT_EQ(at(picture, 10, 10), QColor(Qt::red));
        EXPECT_EQ(at(picture, 1, 1).alpha(), 0);
    }
    // A design whose pieces have no width gets none.
    Sketch flat;
    const std::vector<Point2D> ends { { 0, 0 }, { 100, 0 } };
    flat.addContour("flat", CompositeCurve2D::polyline(ends, false));
    t.nesting.items[0].write().shape = std::make_shared<const NestingItemShape>("flat", flat);
    const auto fewer = NestingExporter::designPictures(t.nesting, QuarterDrawing());
    ASSERT_EQ(fewer.size(), 3u);
    EXPECT_EQ(fewer[0].first, QString::fromStdString(t.nesting.designs[1]->name));
}

} // namespace nesting_pictures_test
} // namespace
