/*
 * Checks lens correction from the photograph's Exif data to the corrected pixels. The fixture
 * loads a small lens database and has a Python script make photographs in a temporary folder; the
 * tests read their tags, look up a lens by model and correct the picture with it. A stored
 * correction must do the same from its own XML alone. The correction works in bands, so its result
 * is compared with one remap of the whole image, and the script judges whether a checkerboard
 * comes out straight.
 */
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <lensfun/lensfun.h>
#include <opencv2/imgproc.hpp>

#include "LensDatabaseCheck.h"
#include "testsupport/TestSupport.h"
#include "workshop/slabs/creator/LensCorrection.h"
#include "workshop/slabs/creator/SlabSetup.h"

namespace {
namespace LensCorrectionTest {

using SlabInventoryModule::ExifInfo;
using SlabInventoryModule::LensCorrection;

const std::filesystem::path kScript = TqnTest::sourceRoot() / "workshop/slabs/tests/lens_photo.py";

// A file that cannot be opened gives an empty array, which then shows up as missing tags in the
// test that uses it.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The synthetic lenses of known coefficients, and photographs made through one of them.
class LensFixture : public testing::Test {
protected:
    // Runs once per test suite. LensCorrectedFormat inherits it and is a suite of its own, so the
    // folder, database and photographs are made again there. The folder must come first, because
    // photo() builds its paths from it.
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        s_db = new lfDatabase;
        ASSERT_EQ(s_db->Load(TQN_TEST_DATA_DIR "/lens_fixture.xml"), LF_NO_ERROR);
        ASSERT_TRUE(TqnTest::pythonCheck(kScript, { "make", photo("bent.jpg").toStdString(), "-0.06" }));
        ASSERT_TRUE(
            TqnTest::pythonCheck(kScript, { "make", photo("lenskeys.jpg").toStdString(), "0", "--lens-keys-only" }));
    }
    static void TearDownTestSuite()
    {
        delete s_db;
        delete s_dir;
    }
    // Only builds a path in the temporary folder; the file need not exist, so it also names output
    // files.
    static QString photo(const char* name) { return s_dir->filePath(QString::fromLatin1(name)); }
    // GetLenses gives an array ended by a null pointer, or null itself, so both are tested. The
    // returned lens belongs to s_db and ends with it. When nothing matches, the failure is
    // recorded and null returned, as ASSERT cannot be used in a function with a result.
    static const lfLens* lens(const char* model)
    {
        for (const lfLens* const* l = s_db->GetLenses(); l && *l; ++l) {
            if (std::string(lf_mlstr_get((*l)->Model)) == model)
                return *l;
        }
        ADD_FAILURE() << "no fixture lens " << model;
        return nullptr;
    }

    // Static because they are shared by the suite's tests, and valid only between SetUpTestSuite
    // and TearDownTestSuite.
    static inline QTemporaryDir* s_dir = nullptr;
    static inline lfDatabase* s_db = nullptr;
};

TEST_F(LensFixture, ExifOfAPhotographWithCameraTags)
{
    const ExifInfo info = SlabInventoryModule::readExifInfo(readAll(photo("bent.jpg")));
    EXPECT_EQ(info.make, "Synthon");
    EXPECT_EQ(info.model, "Bench One");
    EXPECT_EQ(info.focalLength, "24.0 mm");
    // exifFocalLength returns an optional, so it must hold a value before the next line takes it
    // out.
    ASSERT_TRUE(SlabInventoryModule::exifFocalLength(info.focalLength));
    EXPECT_FLOAT_EQ(*SlabInventoryModule::exifFocalLength(info.focalLength), 24.0f);
    // Only maker-note lens keys name the lens; this body writes none.
    EXPECT_TRUE(info.lens.isEmpty());
}

// With no camera tags in the picture, make and model are filled from the lens's own make and
// model.
TEST_F(LensFixture, ExifFallsBackOnTheLensMakeAndModel)
{
    const ExifInfo info = SlabInventoryModule::readExifInfo(readAll(photo("lenskeys.jpg")));
    EXPECT_EQ(info.make, "Synthon");
    EXPECT_EQ(info.model, "Wide");
    EXPECT_TRUE(info.focalLength.isEmpty());
}

TEST(LensExif, BytesThatAreNoPictureGiveNothing)
{
    // The last array holds zero bytes, so its length of 20 is given; otherwise it would end at the
    // first zero. Its literal is split after \x10 because the E of Exif is a hex digit and would
    // be read as part of the escape.
    for (const QByteArray& bytes : { QByteArray(), QByteArray("not a picture at all"),
             QByteArray("\xff\xd8\xff\xe1\x00\x10"
                        "Exif\x00\x00"
                        "II*\x00\xff\xff\xff\x7f",
                 20) }) {
        const ExifInfo info = SlabInventoryModule::readExifInfo(bytes);
        EXPECT_TRUE(info.make.isEmpty() && info.model.isEmpty() && info.lens.isEmpty() && info.focalLength.isEmpty())
            << bytes.toHex().toStdString();
    }
}

TEST(LensExif, FocalLengthIsReadFromTheFrontOnly)
{
    // value_or turns a missing result into 0, which fails the comparison instead of reading an
    // empty optional.
    EXPECT_FLOAT_EQ(SlabInventoryModule::exifFocalLength("35.5 mm").value_or(0.0f), 35.5f);
    EXPECT_EQ(SlabInventoryModule::exifFocalLength("mm"), std::nullopt);
    // A focal length of zero counts as unknown, not as a number.
    EXPECT_EQ(SlabInventoryModule::exifFocalLength("0.0 mm"), std::nullopt);
    // A number beyond the scanned front is never reached.
    EXPECT_EQ(SlabInventoryModule::exifFocalLength(QByteArray(40, ' ') + "50 mm"), std::nullopt);
    // An endless run of digits must give no value at all, not a huge one.
    EXPECT_EQ(SlabInventoryModule::exifFocalLength(QByteArray(100000, '9')), std::nullopt);
}

struct NameCase {
    std::string name;
    const char* maker;
    const char* model;
    // Focal lengths in millimetres, apertures as f-numbers; 0 stands for a figure that is not
    // known.
    float minFocal, maxFocal, minAperture, maxAperture;
    QString expected;
};

class LensName : public testing::TestWithParam<NameCase> { };

TEST_P(LensName, IsComposed)
{
    const NameCase& c = GetParam();
    lfLens lens;
    lens.SetMaker(c.maker);
    lens.SetModel(c.model);
    lens.MinFocal = c.minFocal;
    lens.MaxFocal = c.maxFocal;
    lens.MinAperture = c.minAperture;
    lens.MaxAperture = c.maxAperture;
    EXPECT_EQ(SlabInventoryModule::lensDisplayName(&lens), c.expected);
}

// The maker goes in front unless the model already holds it, whatever the case of the letters.
// Focal length and aperture are added only if the model does not show them already. A range with
// equal ends, or with a zero upper end such as aperture 1.8 to 0, gives a single number.
INSTANTIATE_TEST_SUITE_P(Lenses, LensName,
    testing::Values(NameCase { "ModelHoldsMakerInAnyCase", "Synthon", "SYNTHON Wide 24mm f/2.8", 24, 24, 2.8f, 2.8f,
                        QStringLiteral("SYNTHON Wide 24mm f/2.8") },
        NameCase { "ModelWithUnitsGetsMakerOnly", "Synthon", "Wide 24mm F/2.8", 24, 24, 2.8f, 2.8f,
            QStringLiteral("Synthon Wide 24mm F/2.8") },
        NameCase { "ZoomGetsBothRanges", "Synthon", "Zoom", 18, 55, 3.5f, 5.6f,
            QStringLiteral("Synthon Zoom 18-55mm f/3.5-5.6") },
        NameCase { "FixedLensGetsOneFocalLength", "Synthon", "Prime", 50, 50, 1.8f, 0,
            QStringLiteral("Synthon Prime 50mm f/1.8") },
        NameCase { "NoFiguresNoSuffix", "Synthon", "Bare", 0, 0, 0, 0, QStringLiteral("Synthon Bare") }),
    [](const testing::TestParamInfo<NameCase>& row) { return row.param.name; });

TEST(LensRecord, SameLensWithinAThousandthOfAMillimetre)
{
    LensCorrection a;
    a.lensName = QStringLiteral("Synthon Wide");
    a.lensXml = "<lensdatabase/>";
    a.focalLength = 24.0f;
    LensCorrection b = a;
    // Off by 0.0005, under the limit of 0.001; the 0.002 below is over it.
    b.focalLength = 24.0005f;
    EXPECT_TRUE(a.sameLens(b));
    b.focalLength = 24.002f;
    EXPECT_FALSE(a.sameLens(b));
    // Resets the focal length, so that the extra space in the XML is the only difference. The XML
    // is compared as bytes, not by meaning.
    b = a;
    b.lensXml += ' ';
    EXPECT_FALSE(a.sameLens(b));
    EXPECT_TRUE(LensCorrection().sameLens(LensCorrection()));
}

TEST(LensRecord, DescriptionGivesTwoDecimalsAndTheUnit)
{
    LensCorrection a;
    a.lensName = QStringLiteral("Synthon Wide");
    a.focalLength = 35.0f;
    EXPECT_EQ(a.description(), QStringLiteral("Synthon Wide @ 35.00 mm"));
}

TEST(LensRecord, SharedDatabaseHoldsEveryPackagedCameraAndLens)
{
    const lfDatabase& database = SlabInventoryModule::lensDatabase();
    int lenses = 0;
    for (const lfLens* const* l = database.GetLenses(); l && *l; ++l)
        ++lenses;
    // Each camera as its own line, by its maker: the checker adds them up.
    std::string cameras;
    for (const lfCamera* const* c = database.GetCameras(); c && *c; ++c) {
        // The maker may be null, and a std::string must not be built from a null pointer.
        const char* maker = lf_mlstr_get((*c)->Maker);
        cameras += std::string(maker ? maker : "?") + "\t1\n";
    }
    // Catches a database that loaded nothing or only a fraction, whatever the checker says about
    // the exact counts.
    EXPECT_GT(lenses, 100);
    EXPECT_TRUE(LensDatabaseTest::matchesPackagedDatabase(cameras, lenses));
}

TEST_F(LensFixture, StoredCorrectionKeepsTheLensWithoutTheDatabase)
{
    const LensCorrection stored = LensCorrection::fromLens(lens("Wide"), 24.0f);
    EXPECT_EQ(stored.lensName, QStringLiteral("Synthon Wide 24mm f/2.8"));
    lfDatabase reread;
    // Loaded from memory into a fresh database, so only what the stored XML itself holds can be
    // found.
    reread.Load("stored", stored.lensXml.constData(), static_cast<size_t>(stored.lensXml.size()));
    ASSERT_TRUE(reread.GetLenses() && reread.GetLenses()[0]);
    // The null pointer that ends the array comes straight after the first entry, so exactly one
    // lens was stored.
    EXPECT_EQ(reread.GetLenses()[1], nullptr);
    const QImage photograph(photo("bent.jpg"));
    ASSERT_FALSE(photograph.isNull());
    // Image equality covers size, format and pixels: the stored XML must lose nothing that affects
    // the correction.
    EXPECT_EQ(stored.apply(photograph), SlabInventoryModule::correctLensDistortion(lens("Wide"), 24.0f, photograph));
}

TEST(LensRecord, LensXmlWithoutALensLeavesThePhotographAsItWas)
{
    QImage photograph(40, 30, QImage::Format_RGB32);
    photograph.fill(QColor(10, 200, 30));
    for (const QByteArray& xml :
        { QByteArray(), QByteArray("<lensdatabase>"), QByteArray("<lensdatabase><lens></lens></lensdatabase>") }) {
        LensCorrection damaged;
        damaged.lensName = QStringLiteral("edited");
        damaged.lensXml = xml;
        damaged.focalLength = 24.0f;
        // Equality includes the format, so the picture must come back as RGB32; a real correction
        // would have made it RGB888.
        EXPECT_EQ(damaged.apply(photograph), photograph) << xml.toStdString();
    }
}

struct FormatCase {
    std::string name;
    QImage::Format format;
};

// Adds a parameter to the plain fixture, which gives the lens database to each pixel format.
class LensCorrectedFormat : public LensFixture, public testing::WithParamInterface<FormatCase> { };

TEST_P(LensCorrectedFormat, KeepsTheSizeAndGivesRgb888WithBlackCorners)
{
    // 130 rows: more than one band, the last one short.
    QImage photograph(170, 130, QImage::Format_RGB32);
    photograph.fill(QColor(200, 120, 40));
    photograph = photograph.convertToFormat(GetParam().format);
    // Pincushion correction pulls the corners from outside the photograph.
    const QImage corrected = SlabInventoryModule::correctLensDistortion(lens("Tele"), 50.0f, photograph);
    ASSERT_EQ(corrected.size(), photograph.size());
    EXPECT_EQ(corrected.format(), QImage::Format_RGB888);
    EXPECT_EQ(corrected.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(corrected.pixelColor(169, 129), QColor(Qt::black));
    // Read after the conversion, since Grayscale8 has turned the orange into a grey. The colour is
    // rebuilt from red, green and blue to compare it with a result that has no alpha.
    const QColor centre = photograph.pixelColor(85, 65);
    EXPECT_EQ(corrected.pixelColor(85, 65), QColor(centre.red(), centre.green(), centre.blue()));
    // A pixel near the bottom edge but in the middle column, where the picture still covers the
    // result, so lower rows must be filled too.
    EXPECT_EQ(corrected.pixelColor(85, 127), QColor(centre.red(), centre.green(), centre.blue()));
}

INSTANTIATE_TEST_SUITE_P(Formats, LensCorrectedFormat,
    testing::Values(FormatCase { "Rgb32", QImage::Format_RGB32 }, FormatCase { "Argb32", QImage::Format_ARGB32 },
        FormatCase { "Rgb888", QImage::Format_RGB888 }, FormatCase { "Grayscale8", QImage::Format_Grayscale8 }),
    [](const testing::TestParamInfo<FormatCase>& row) { return row.param.name; });

TEST_F(LensFixture, BandsGiveThePixelsOfOneWholeImageRemap)
{
    // Uneven, so that the last band is short; noisy, so that every pixel counts.
    QImage photograph(301, 157, QImage::Format_RGB32);
    // One step to the right changes red by 37 and one step down changes blue by 53, both modulo
    // 256, so pixels taken from a wrong place differ clearly.
    for (int y = 0; y < photograph.height(); ++y) {
        for (int x = 0; x < photograph.width(); ++x)
            photograph.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * x + y) % 256, (y * 53) % 256));
    }
    const lfLens* wide = lens("Wide");
    lfModifier modifier(wide, wide->CropFactor, photograph.width(), photograph.height());
    modifier.Initialize(wide, LF_PF_U32, 24.0f, 0.0f, 1000.0f, 1.0f, wide->Type, LF_MODIFY_DISTORTION, false);
    // Two floats per pixel, the x and y to read from, which is the layout ApplyGeometryDistortion
    // fills in.
    cv::Mat map(photograph.height(), photograph.width(), CV_32FC2);
    ASSERT_TRUE(modifier.ApplyGeometryDistortion(0, 0, photograph.width(), photograph.height(), map.ptr<float>()));
    // Wraps the photograph's own memory without copying, with its row stride. RGB32 takes four
    // bytes a pixel, hence CV_8UC4.
    const cv::Mat from(photograph.height(), photograph.width(), CV_8UC4, photograph.bits(),
        static_cast<size_t>(photograph.bytesPerLine()));
    cv::Mat to;
    cv::remap(from, to, map, cv::noArray(), cv::INTER_CUBIC, cv::BORDER_CONSTANT, cv::Scalar::all(0));
    // RGB32 lies in memory as blue, green, red on a little-endian machine, while RGB888 wants red
    // first and three bytes a pixel.
    cv::cvtColor(to, to, cv::COLOR_BGR2RGB);
    const QImage whole
        = QImage(to.data, to.cols, to.rows, static_cast<qsizetype>(to.step), QImage::Format_RGB888).copy();
    // The QImage above it is copied because one built on to.data does not own its pixels.
    const QImage banded = SlabInventoryModule::correctLensDistortion(wide, 24.0f, photograph);
    ASSERT_EQ(banded.size(), whole.size());
    ASSERT_EQ(banded.format(), whole.format());
    // lensfun steps its coordinates from a band's first row, so a band's map may differ from
    // the whole map in the last bits, and OpenCV's fixed-point map then picks a neighbouring
    // interpolation weight for a rare pixel: a pixel or two in a thousand, a few levels apart.
    int differing = 0;
    int largest = 0;
    for (int y = 0; y < whole.height(); ++y) {
        for (int x = 0; x < whole.width(); ++x) {
            const QRgb a = banded.pixel(x, y);
            const QRgb b = whole.pixel(x, y);
            // The largest difference among the three channels, so a change in one colour is not
            // averaged away.
            const int d = std::max(
                { std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)) });
            differing += d > 0 ? 1 : 0;
            largest = std::max(largest, d);
        }
    }
    // 301 * 157 is 47257 pixels, so at most 94 may differ, each by no more than 16 levels in a
    // channel.
    EXPECT_LE(differing, whole.width() * whole.height() / 500);
    EXPECT_LE(largest, 16);
}

TEST_F(LensFixture, CorrectedCheckerboardHasStraightLines)
{
    const QImage photograph(photo("bent.jpg"));
    ASSERT_FALSE(photograph.isNull());
    // The check has teeth: the bent photograph fails it.
    EXPECT_FALSE(TqnTest::pythonCheck(kScript, { "straight", photo("bent.jpg").toStdString() }));
    const QString corrected = photo("corrected.png");
    // Saved as PNG, which loses nothing, so the script judges the corrected pixels themselves and
    // not compression marks. A failed save stops the test before a missing file is judged.
    ASSERT_TRUE(SlabInventoryModule::correctLensDistortion(lens("Wide"), 24.0f, photograph).save(corrected));
    EXPECT_TRUE(TqnTest::pythonCheck(kScript, { "straight", corrected.toStdString() }));
}

} // namespace LensCorrectionTest
} // namespace
