#include <string>

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtWidgets/QMessageBox>

#include "basegui/ImageLimits.h"
#include "testsupport/ModalAnswer.h"
#include "workshop/library/LibraryPicture.h"
#include "workshop/slabs/creator/BrowseImageWidget.h"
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

// The start of a PNG announcing width x height pixels of 24 bits: its signature, its header
// chunk and where the pixels would begin, which is all a reader needs for the size.
QByteArray pngHeader(quint32 width, quint32 height)
{
    const auto crc = [](const QByteArray& bytes) {
        quint32 c = 0xFFFFFFFFu;
        for (const char b : bytes) {
            c ^= static_cast<quint8>(b);
            for (int k = 0; k < 8; ++k)
                c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        return c ^ 0xFFFFFFFFu;
    };
    const auto chunk = [&crc](const char* type, const QByteArray& data) {
        QByteArray bytes(4, '\0');
        qToBigEndian(static_cast<quint32>(data.size()), bytes.data());
        const QByteArray body = QByteArray(type) + data;
        QByteArray check(4, '\0');
        qToBigEndian(crc(body), check.data());
        return bytes + body + check;
    };
    QByteArray header(13, '\0');
    qToBigEndian(width, header.data());
    qToBigEndian(height, header.data() + 4);
    header[8] = 8; // bits a sample
    header[9] = 2; // red, green, blue
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", QByteArray(16, '\0'));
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

QByteArray jpegBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(120, 110, 100));
    // Something for the coder to code, so that its data runs over many blocks.
    for (int y = 0; y < height; y += 7)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 13) % 256, (y * 7) % 256, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

// A copy broken off: the first part of the file, as a full disk or a pulled stick leaves it.
QByteArray cutShort(const QByteArray& bytes)
{
    return bytes.left(bytes.size() * 2 / 3);
}

struct LoadCase {
    std::string name;
    QByteArray bytes;
    bool decodes;
    // Why it was refused; empty for bytes that hold no picture at all.
    QString refusal = {};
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
    EXPECT_EQ(loaded.refusal, GetParam().refusal);
}

INSTANTIATE_TEST_SUITE_P(Files, PhotographLoad,
    testing::Values(LoadCase { "Picture", pngBytes(400, 300), true },
        LoadCase { "NotAPicture", QByteArray("plain text, whatever the suffix says"), false },
        LoadCase { "Empty", QByteArray(), false },
        // 900 megapixels would take 3.6 GB: refused before anything is allocated.
        LoadCase { "BeyondTheAllocationLimit", bmpHeader(30000, 30000), false },
        LoadCase { "WholeJpeg", jpegBytes(900, 600), true },
        // The decoders fill what is missing with grey and say nothing, or refuse it without a reason.
        LoadCase { "JpegCutShort", cutShort(jpegBytes(900, 600)), false,
            QStringLiteral("The file ends before its picture does: it was cut short when it was copied or saved.") },
        LoadCase { "PngCutShort", cutShort(pngBytes(900, 600)), false,
            QStringLiteral("The file ends before its picture does: it was cut short when it was copied or saved.") },
        LoadCase { "AThumbnailSizedPhoto", jpegBytes(48, 32), false,
            QStringLiteral("The picture has only 48 x 32 pixels; a slab photograph needs at least 200 pixels on its "
                           "shorter side.") },
        LoadCase { "TheSmallestPhoto", pngBytes(300, 200), true }),
    [](const testing::TestParamInfo<LoadCase>& row) { return row.param.name; });

// Many pixels at one bit each (Qt decodes such a BMP as it is stored): small in memory, so that
// only a reader's own bound by the picture's size refuses it, never Qt's limit of what one
// decode may allocate.
QString monoBmp(const QString& path, int width, int height)
{
    QImage image(width, height, QImage::Format_Mono);
    image.fill(0);
    EXPECT_TRUE(image.save(path, "BMP"));
    EXPECT_EQ(QImageReader(path).read().size(), QSize(width, height)) << "a picture Qt decodes";
    return path;
}

TEST(PhotographLoad, APictureLargerThanASlabPictureMayBeIsRefusedWithTheReason)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("huge.png"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 300 megapixels, 1.2 GB at four bytes a pixel: the header is all the bound reads.
    file.write(pngHeader(20000, 15000));
    file.close();
    const LoadedImage loaded = LoadedImage::load(path);
    EXPECT_TRUE(loaded.image.isNull());
    EXPECT_TRUE(loaded.fileData.isEmpty());
    const QString reason
        = QStringLiteral("The picture has 20000 x 15000 pixels; a slab picture may have at most 268 megapixels.");
    EXPECT_EQ(loaded.refusal, reason);

    // Chosen with the browse button: the reason follows the usual message.
    SlabInventoryModule::BrowseImageWidget widget;
    const SlabInventoryModule::LensCorrection none;
    widget.setSetupLensCorrection(&none);
    int asked = 0;
    widget.setFileChooser(
        [&](QWidget*, const QString&, const QString&, const QString&) { return ++asked == 1 ? path : QString(); });
    QString message;
    TqnTest::whenModal<QMessageBox>([&message](QMessageBox* box) {
        message = box->text();
        box->accept();
    });
    widget.onBrowseButtonClicked();
    EXPECT_EQ(message, QStringLiteral("Cannot read image file '%1'.\n").arg(QDir::toNativeSeparators(path)) + reason);
    EXPECT_TRUE(widget.loadedImage().image.isNull());
}

TEST(PhotographLoad, ASlabPhotographDecodedLeavesTheLibrarysBoundAsItWas)
{
    QTemporaryDir dir;
    const int limit = QImageReader::allocationLimit();
    EXPECT_EQ(limit, Tqn::kImageAllocationLimitMiB) << "the program's start-up limit, set by the tests' main";
    ASSERT_FALSE(LoadedImage::load(monoBmp(dir.filePath(QStringLiteral("photo.bmp")), 6000, 4000)).image.isNull());
    EXPECT_EQ(QImageReader::allocationLimit(), limit);
    // 8200 x 8200 pixels take 269 MB at four bytes a pixel, beyond the library's 256 MB.
    const QString picture = monoBmp(dir.filePath(QStringLiteral("material.bmp")), 8200, 8200);
    EXPECT_FALSE(LibraryModule::loadLibraryPicture(picture));
    EXPECT_EQ(QImageReader::allocationLimit(), limit);
    EXPECT_TRUE(LibraryModule::loadLibraryPicture(monoBmp(dir.filePath(QStringLiteral("small.bmp")), 8000, 8000)))
        << "within the library's bound";
}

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
