#include "workshop/slabs/creator/LensCorrection.h"

#include <QtCore/QDebug>
#include <QtCore/QFile>
#include <QtCore/QLocale>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <string>

#include <lensfun/lensfun.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

// Exiv2 0.27 still hands out std::auto_ptr.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>
#pragma GCC diagnostic pop

#include "workshop/slabs/creator/SlabSetup.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace SlabInventoryModule {

namespace {

// A printed value is a name or a number: anything longer is damage, not worth keeping.
constexpr size_t kMaxExifText = 256;
// Enough for any focal length; a long text is never scanned whole.
constexpr qsizetype kMaxFocalText = 32;
// Accepted as a focal length, in millimetres.
constexpr float kMaxFocalLength = 100000.0f;
// Rows corrected at a time: the coordinate map of the whole photograph would take 8 bytes a
// pixel (400 MB at 50 megapixels).
constexpr int kBandRows = 64;

QString mmText()
{
    return QCoreApplication::translate("SlabInventoryModule::LensCorrection", "mm", "abbreviation for millimeters");
}

QString utf8(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
QByteArray firstPresent(const Exiv2::ExifData& exif, std::initializer_list<const char*> keys)
{
    for (const char* name : keys) {
        try {
            const Exiv2::ExifKey key(name);
            const auto found = exif.findKey(key);
            if (found == exif.end())
                continue;
            std::string text = found->print(&exif);
            if (text.size() > kMaxExifText)
                text.resize(kMaxExifText);
            return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
        }
        catch (const Exiv2::Error&) {
            // A key this Exiv2 does not know: the next one may do.
        }
    }
    return {};
}
#pragma GCC diagnostic pop

// lensfun 0.3.3 drops a lens or camera record it rejects without freeing it: tens of bytes per
// damaged document, not worth a leak report in the sanitizer builds.
void loadLenses(lfDatabase& db, const char* context, const QByteArray& xml)
{
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler rejectedRecords;
#endif
    db.Load(context, xml.constData(), static_cast<size_t>(xml.size()));
}

struct LensDatabase {
    std::unique_ptr<lfDatabase> db = std::make_unique<lfDatabase>();
    LensDatabase()
    {
        QFile file(QStringLiteral(":/files/lenses.xml"));
        if (!file.open(QIODevice::ReadOnly))
            return;
        const QByteArray bytes = file.readAll();
        // A database that did not load is empty: no cameras and no lenses to offer.
        loadLenses(*db, "lenses.xml", bytes);
    }
};

} // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
ExifInfo readExifInfo(const QByteArray& fileBytes)
{
    // The photographs are the user's: what Exiv2 thinks of them is no news to the log.
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    ExifInfo info;
    if (fileBytes.isEmpty())
        return info;
    try {
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(
            reinterpret_cast<const Exiv2::byte*>(fileBytes.constData()), static_cast<long>(fileBytes.size()));
        if (!image.get())
            return info;
        image->readMetadata();
        const Exiv2::ExifData& exif = image->exifData();
        info.make = firstPresent(exif, { "Exif.Image.Make", "Exif.Photo.LensMake" });
        info.model = firstPresent(exif, { "Exif.Image.Model", "Exif.Photo.LensModel" });
        info.lens = firstPresent(exif,
            { "Exif.NikonLd3.LensIDNumber", "Exif.NikonLd2.LensIDNumber", "Exif.NikonLd1.LensIDNumber",
                "Exif.CanonCs.LensType", "Exif.Minolta.LensID", "Exif.Pentax.LensType", "Exif.OlympusEq.LensType" });
        info.focalLength = firstPresent(exif, { "Exif.Image.FocalLength", "Exif.Photo.FocalLength" });
    }
    catch (const Exiv2::AnyError&) {
        // What was read so far stands.
    }
    catch (const std::exception&) {
        // Exiv2 also lets the standard library's errors through (allocation, ranges).
    }
    return info;
}
#pragma GCC diagnostic pop

std::optional<float> exifFocalLength(const QByteArray& text)
{
    const QByteArray head = text.left(kMaxFocalText).trimmed();
    qsizetype end = 0;
    while (end < head.size() && (std::isdigit(static_cast<unsigned char>(head[end])) || head[end] == '.'))
        ++end;
    bool ok = false;
    const float value = QByteArray(head.constData(), end).toFloat(&ok);
    if (!ok || !(value > 0.0f) || !(value < kMaxFocalLength))
        return std::nullopt;
    return value;
}

lfDatabase& lensDatabase()
{
    static LensDatabase shared;
    return *shared.db;
}

QString lensDisplayName(const lfLens* lens)
{
    const QString maker = utf8(lf_mlstr_get(lens->Maker));
    const QString model = utf8(lf_mlstr_get(lens->Model));
    QString name = model.contains(maker, Qt::CaseInsensitive) ? model : maker + QLatin1Char(' ') + model;
    if (lens->MinFocal > 0 && !model.contains(QLatin1String("mm"), Qt::CaseInsensitive)) {
        name += QLatin1Char(' ') + QString::number(lens->MinFocal);
        if (lens->MaxFocal > lens->MinFocal)
            name += QLatin1Char('-') + QString::number(lens->MaxFocal);
        name += mmText();
    }
    if (lens->MinAperture > 0 && !model.contains(QLatin1String("f/"), Qt::CaseInsensitive)) {
        name += QLatin1String(" f/") + QString::number(lens->MinAperture);
        if (lens->MaxAperture > lens->MinAperture)
            name += QLatin1Char('-') + QString::number(lens->MaxAperture);
    }
    return name;
}

QImage correctLensDistortion(const lfLens* lens, float focalLength, const QImage& image)
{
    const int w = image.width();
    const int h = image.height();
    if (!lens || image.isNull())
        return image.copy();
    // Photographed with the calibration sensor: no camera body is known here.
    lfModifier modifier(lens, lens->CropFactor, w, h);
    modifier.Initialize(lens, LF_PF_U32, focalLength, 0.0f, 1000.0f, 1.0f, lens->Type, LF_MODIFY_DISTORTION, false);
    try {
        const int bandRows = std::min(kBandRows, h);
        cv::Mat map(bandRows, w, CV_32FC2);
        if (!modifier.ApplyGeometryDistortion(0, 0, w, bandRows, map.ptr<float>()))
            return image.copy();
        QImage source = image;
        if (source.format() != QImage::Format_RGB32 && source.format() != QImage::Format_ARGB32
            && source.format() != QImage::Format_ARGB32_Premultiplied)
            source = source.convertToFormat(QImage::Format_RGB32);
        const cv::Mat from(
            h, w, CV_8UC4, const_cast<uchar*>(source.constBits()), static_cast<size_t>(source.bytesPerLine()));
        QImage result(w, h, QImage::Format_RGB888);
        if (result.isNull())
            return image.copy();
        cv::Mat to(h, w, CV_8UC3, result.bits(), static_cast<size_t>(result.bytesPerLine()));
        cv::Mat band(bandRows, w, CV_8UC4);
        for (int y = 0; y < h; y += bandRows) {
            const int rows = std::min(bandRows, h - y);
            cv::Mat bandMap = map.rowRange(0, rows);
            if (y > 0 && !modifier.ApplyGeometryDistortion(0, static_cast<float>(y), w, rows, bandMap.ptr<float>()))
                return image.copy();
            cv::Mat bandOut = band.rowRange(0, rows);
            cv::remap(from, bandOut, bandMap, cv::noArray(), cv::INTER_CUBIC, cv::BORDER_CONSTANT, cv::Scalar::all(0));
            // Blue, green, red, alpha in memory become red, green, blue.
            cv::Mat rowsOut = to.rowRange(y, y + rows);
            cv::cvtColor(bandOut, rowsOut, cv::COLOR_BGRA2RGB);
        }
        return result;
    }
    catch (const cv::Exception& e) {
        qWarning("Lens correction failed: %s", e.what());
        return image.copy();
    }
}

LensCorrection LensCorrection::fromLens(const lfLens* lens, float focalLength)
{
    LensCorrection correction;
    correction.lensName = lensDisplayName(lens);
    correction.focalLength = focalLength;
    // Written straight from a one-lens list: lensfun 0.3.3 crashes adding a lens to an empty
    // database.
    const lfLens* const lenses[] = { lens, nullptr };
    char* text = lfDatabase::Save(nullptr, nullptr, lenses);
    if (text) {
        correction.lensXml = QByteArray(text);
        lf_free(text);
    }
    return correction;
}

QImage LensCorrection::apply(const QImage& image) const
{
    lfDatabase db;
    loadLenses(db, "lens correction", lensXml);
    const lfLens* const* lenses = db.GetLenses();
    if (!lenses || !lenses[0])
        return image.copy();
    return correctLensDistortion(lenses[0], focalLength, image);
}

bool LensCorrection::sameLens(const LensCorrection& other) const
{
    return lensName == other.lensName && lensXml == other.lensXml && std::abs(focalLength - other.focalLength) < 0.001f;
}

} // namespace SlabInventoryModule
