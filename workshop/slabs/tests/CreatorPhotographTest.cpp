#include <string>

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>
#include <QtGui/QImage>

#include "workshop/slabs/creator/LoadedImage.h"

namespace {
namespace CreatorPhotographTest {

using SlabInventoryModule::LensCorrection;
using SlabInventoryModule::LoadedImage;

// A BMP header announcing width x height pixels of 24 bits, without the pixels.
QByteArray bmpHeader(qint32 width, qint32 height)
{
    QByteArray bytes(54, '\0');
    auto put32 = [&bytes](int at, qint32 v) { qToLittleEndian(v, bytes.data() + at); };
    auto put16 = [&bytes](int at, qint16 v) { qToLittleEndian(v, bytes.data() + at); };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    put32(18, width);
    put32(22, height);
    put16(26, 1);
    put16(28, 24);
    return bytes;
}

QByteArray pngBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(30, 60, 90));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

struct LoadCase {
    std::string name;
    QByteArray bytes;
    bool decodes;
};

class PhotographLoad : public testing::TestWithParam<LoadCase> { };

TEST_P(PhotographLoad, KeepsTheBytesOfAPictureOnly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo.jpg"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().bytes);
    file.close();
    const LoadedImage loaded = LoadedImage::load(path);
    EXPECT_EQ(!loaded.image.isNull(), GetParam().decodes);
    EXPECT_EQ(loaded.fileData, GetParam().decodes ? GetParam().bytes : QByteArray());
    EXPECT_TRUE(loaded.lensCorrection.lensName.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Files, PhotographLoad,
    testing::Values(LoadCase { "Picture", pngBytes(40, 30), true },
        LoadCase { "NotAPicture", QByteArray("plain text, whatever the suffix says"), false },
        LoadCase { "Empty", QByteArray(), false },
        // 900 megapixels would take 3.6 GB: refused before anything is allocated.
        LoadCase { "BeyondTheAllocationLimit", bmpHeader(30000, 30000), false }),
    [](const testing::TestParamInfo<LoadCase>& row) { return row.param.name; });

TEST(PhotographLoad, MissingFileGivesNothing)
{
    const LoadedImage loaded = LoadedImage::load(QStringLiteral("/nonexistent/photo.jpg"));
    EXPECT_TRUE(loaded.image.isNull());
    EXPECT_TRUE(loaded.fileData.isEmpty());
}

TEST(PhotographLoad, CorrectionReplacesOrKeepsTheImage)
{
    LoadedImage loaded;
    loaded.image = QImage(20, 10, QImage::Format_RGB32);
    loaded.image.fill(Qt::blue);
    const QImage original = loaded.image;

    // No name: nothing to apply.
    loaded.setLensCorrection(LensCorrection(), QImage());
    EXPECT_EQ(loaded.image, original);

    QImage corrected(20, 10, QImage::Format_RGB888);
    corrected.fill(Qt::green);
    LensCorrection named;
    named.lensName = QStringLiteral("Synthon Wide");
    loaded.setLensCorrection(named, corrected);
    EXPECT_EQ(loaded.image, corrected);
    EXPECT_EQ(loaded.lensCorrection.lensName, named.lensName);

    // A named correction whose XML gives no lens is applied as no correction at all.
    loaded.image = original;
    loaded.setLensCorrection(named, QImage());
    EXPECT_EQ(loaded.image, original);
}

} // namespace CreatorPhotographTest
} // namespace
