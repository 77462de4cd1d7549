#include <gtest/gtest.h>

#include <QtCore/QSettings>
#include <QtGui/QImage>

#include "DrawingSamples.h"
#include "drawing/ModelPreview.h"
#include "measurement/MeasurementFiles.h"
#include "measurement/MsrFile.h"
#include "testsupport/TestSupport.h"

namespace {
namespace model_preview_test {

using namespace FieldDrawing;

using namespace DrawingTest;

QImage decoded(const TqnSD::MsrDataModel& m)
{
    const auto& data = m.preview().data;
    return QImage::fromData(
        QByteArray(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size())), "PNG");
}

// The first and last columns (or rows) holding a dark pixel.
std::pair<int, int> darkSpan(const QImage& image, bool columns)
{
    int first = -1;
    int last = -1;
    const int n = columns ? image.width() : image.height();
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < (columns ? image.height() : image.width()); ++j) {
            const QRgb c = columns ? image.pixel(i, j) : image.pixel(j, i);
            if (qGray(c) < 160) {
                if (first < 0)
                    first = i;
                last = i;
                break;
            }
        }
    return { first, last };
}

class Preview : public ::testing::Test {
protected:
    void SetUp() override { clearSettings(); }
    void TearDown() override { clearSettings(); }
};

TEST_F(Preview, AMetreSquareFillsTheFitCentredInTheImage)
{
    auto m = newModel();
    addPoly(*m, addLayer(*m), square(-200, 300, 1000));
    renderModelPreview(*m);
    ASSERT_EQ(m->preview().format, "png");
    const QImage image = decoded(*m);
    ASSERT_EQ(image.size(), QSize(kPreviewSize, kPreviewSize));
    const auto [left, right] = darkSpan(image, true);
    const auto [top, bottom] = darkSpan(image, false);
    // 290 pixels wide, from 5 to 295: centred, inside the image on every side.
    EXPECT_NEAR(left, 5, 1);
    EXPECT_NEAR(right, 295, 1);
    EXPECT_NEAR(top, 5, 1);
    EXPECT_NEAR(bottom, 295, 1);
}

TEST_F(Preview, NothingToShowEmptiesImageAndFormat)
{
    auto m = newModel();
    m->preview().data = { 1, 2, 3 };
    m->preview().format = "png";
    renderModelPreview(*m);
    EXPECT_TRUE(m->preview().data.empty());
    EXPECT_TRUE(m->preview().format.empty());
    Elems edge;
    edge.push_back(line(0, 0, 500, 0));
    addPoly(*m, addLayer(*m), std::move(edge));
    m->preview().format = "png";
    renderModelPreview(*m);
    EXPECT_TRUE(m->preview().data.empty()) << "a straight line seen edge-on has no height";
    EXPECT_TRUE(m->preview().format.empty());
}

TEST_F(Preview, RawPointsShowUnlessTheSettingSaysOtherwise)
{
    auto m = newModel();
    // Raw points show only where some layer is projected (kind 5 here).
    TqnSD::MsrLayer& layer = addLayer(*m, u"Measured");
    m->newPoly(layer, false);
    for (const Ulv::Vec3& p : { Ulv::Vec3(0, 0, 0), Ulv::Vec3(400, 0, 0), Ulv::Vec3(400, 300, 0) })
        m->addPoint(p, layer);
    auto blue = [](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y);
                n += qBlue(c) > 180 && qRed(c) < 100 && qGreen(c) < 100 ? 1 : 0;
            }
        return n;
    };
    DrawingFrame view;
    EXPECT_FALSE(view.options().displayRawData);
    renderModelPreview(*m);
    const int shown = blue(decoded(*m));
    EXPECT_GT(shown, 100);
    QSettings().setValue(QStringLiteral("DisplayRawData"), false);
    renderModelPreview(*m);
    EXPECT_LT(blue(decoded(*m)), shown / 10);
}

TEST_F(Preview, AFailedEncodingKeepsNeitherBytesNorFormat)
{
    auto m = newModel();
    addPoly(*m, addLayer(*m), square(0, 0, 100));
    renderModelPreview(*m, [](const QImage&, QByteArray& bytes) {
        bytes = QByteArray("\x89PNG\r\n", 6);
        return false;
    });
    EXPECT_TRUE(m->preview().data.empty());
    EXPECT_TRUE(m->preview().format.empty());
}

TEST_F(Preview, TheStoredPictureReadsBackAndPassesAnOutsidePngReader)
{
    auto m = newModel();
    TqnSD::MsrLayer& layer = addLayer(*m);
    addPoly(*m, layer, openPath());
    addPoly(*m, layer, square(150, 0, 50));
    renderModelPreview(*m);
    ASSERT_FALSE(m->preview().data.empty());
    TqnTest::TempDir dir;
    const auto& data = m->preview().data;
    TqnTest::writeFileBytes(dir.file("preview.png"), data.data(), data.size());
    EXPECT_TRUE(TqnTest::pythonCheck(
        TqnTest::sourceRoot() / "field/drawing/tests/check_preview_png.py", { dir.file("preview.png").string() }));
    auto written = TqnSD::storeMsrDataModelToBytes(*m);
    ASSERT_TRUE(written) << written.message().toStdString();
    const QByteArray stored = std::move(written).valueOr({});
    auto backRead = TqnSD::measurementFromBytes(stored, {}, {});
    ASSERT_TRUE(backRead) << backRead.message().toStdString();
    auto back = std::move(backRead).valueOr({});
    EXPECT_EQ(back->preview().format, "png");
    EXPECT_EQ(back->preview().data, data);
}

TEST_F(Preview, ArcsOfAtMostTwoPixelsRadiusAndLinesBelowAPixelAreLeftOut)
{
    QImage image(50, 50, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    PreviewPainter engine(&p);
    engine.setPen(0, 1, {});
    const Ulv::Trf3 t;
    engine.drawArc(Ulv::Vec3(26.4, 25, 0), Ulv::Vec3(25, 26.4, 0), Ulv::Vec2(25, 25), true, t, -1);
    engine.drawLine(Ulv::Vec3(10, 10, 0), Ulv::Vec3(10.6, 10.6, 0), t, -1);
    p.end();
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x)
            ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
    QPainter q(&image);
    PreviewPainter big(&q);
    big.setPen(0, 1, {});
    big.drawCircle(Ulv::Vec3(35, 25, 0), Ulv::Vec2(25, 25), 0, true, t, -1);
    q.end();
    EXPECT_LT(qGray(image.pixel(35, 25)), 128);
    EXPECT_LT(qGray(image.pixel(15, 25)), 128);
    EXPECT_EQ(image.pixel(25, 25), qRgb(255, 255, 255));
}

} // namespace model_preview_test
} // namespace
