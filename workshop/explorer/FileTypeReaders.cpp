/*
 * Turns files of several types into the properties and preview image kept for them.
 * registerFileTypeReaders ties suffixes to reader functions of one shared signature, so a reader
 * is picked by suffix and answers with file details or a failure. Measurement, opening and project
 * files pass their attribute list through attributeProperties and propertiesToBytes; images go
 * through imagePreview and DXF contours through drawContours. The readers share no state, so no
 * call depends on an earlier one. Those that parse structured formats catch std::exception and
 * hand its text back as a failure.
 */
#include "workshop/explorer/FileTypeReaders.h"

#include "base/files/FileHelpers.h"
#include "base/files/FileTypes.h"
#include "base/text/ValueFormatter.h"
#include "formats/DxfImporter.h"
#include "measurement/MeasurementFiles.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrProject.h"
#include "measurement/doors/Opening.h"
#include "sketch/BoundingBox2D.h"
#include "sketch/CompositeCurve2D.h"
#include "workshop/core/measurement/MeasurementInfo.h"
#include "workshop/explorer/ExplorerSettings.h"
#include "workshop/explorer/PropertyFiles.h"

#include <QtCore/QFileInfo>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>
#include <cstdio>
#include <exception>

namespace ExplorerModule {

namespace {

constexpr QStringView kMailSuffix = u".msg";
constexpr int kCurveSamples = 24;
// Blank border in pixels on each side, which leaves 256 - 2 * 8 = 240 pixels for the drawing.
constexpr double kPreviewMargin = 8.0;
// An information file holds a few dozen fields; anything far larger is not one.
constexpr qint64 kMaxInformationFileSize = 16LL * 1024 * 1024;

std::string utf8(const char16_t* text)
{
    return text ? QString::fromUtf16(text).toStdString() : std::string();
}

Tqn::Property textProperty(std::string name, int32_t fieldId, const std::string& text)
{
    Tqn::Property p;
    p.name = std::move(name);
    p.fieldId = fieldId;
    p.type = Tqn::PropertyType::Text;
    p.value = Tqn::Value::fromText(text);
    return p;
}

// The visible attributes that hold a value, as text properties with ids -1, -2, ...
std::vector<Tqn::Property> attributeProperties(const TqnSD::MsrAttrList* attributes)
{
    std::vector<Tqn::Property> properties;
    if (!attributes)
        return properties;
    const TqnSD::MsrAttrDefList& defs = attributes->definitions();
    for (int32_t i = 0; i < defs.count(); ++i) {
        const TqnSD::MsrAttrDef& def = defs[i];
        if (!def.isVisible() || !attributes->isSet(i))
            continue;
        std::string text;
        switch (def.typeId()) {
        case TqnSD::MsrAttrDef::Integer:
            text = std::to_string(attributes->getInt(i));
            break;
        case TqnSD::MsrAttrDef::Double:
            // Fifteen significant digits keep a decimal such as 0.1 readable; seventeen would
            // print 0.10000000000000001. The separator is a point whatever the user's locale.
            text = QString::number(attributes->getDouble(i), 'g', 15).toStdString();
            break;
        case TqnSD::MsrAttrDef::String:
        case TqnSD::MsrAttrDef::Remark:
            text = utf8(attributes->getString(i));
            break;
        default:
            continue;
        }
        // The id comes from the position in the result, not from the attribute index: if
        // attributes 0 and 2 are set and 1 is hidden, they get -1 and -2. The same attribute can
        // therefore carry another id in another file.
        properties.push_back(textProperty(utf8(def.name()), -static_cast<int32_t>(properties.size()) - 1, text));
    }
    return properties;
}

QImage drawContours(const std::vector<Tqn::DxfImporter::Layer>& layers)
{
    Tqn::BoundingBox2D box;
    for (const auto& layer : layers) {
        for (const Tqn::CompositeCurve2D& contour : layer.contours)
            box.extend(contour.boundingBox());
    }
    // An empty box, or a size that is infinite or not a number, gives a null image, since no
    // usable scale follows from it.
    if (box.isEmpty() || !std::isfinite(box.width()) || !std::isfinite(box.height()))
        return {};
    const double extent = std::max(box.width(), box.height());
    // The longer side fills the drawing area: a box of 480 by 240 gets the scale 240 / 480 = 0.5.
    // A box without extent, such as a single point, takes 1.0 to avoid a division by zero.
    const double scale = extent > 0.0 ? (kPreviewSize - 2.0 * kPreviewMargin) / extent : 1.0;
    QImage image(kPreviewSize, kPreviewSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.0));
    // Image rows grow downwards while drawing coordinates grow upwards, so y is subtracted from
    // the lower edge. In a 480 by 240 box at scale 0.5 the lower left corner lands on (8, 248) and
    // the upper right on (248, 128).
    const auto map = [&](Tqn::Point2D p) {
        return QPointF(
            kPreviewMargin + (p.x - box.xmin) * scale, kPreviewSize - kPreviewMargin - (p.y - box.ymin) * scale);
    };
    for (const auto& layer : layers) {
        for (const Tqn::CompositeCurve2D& contour : layer.contours) {
            QPainterPath path;
            for (const Tqn::VariantCurve2D& curve : contour.curves()) {
                const int samples = curve.isLine() ? 1 : kCurveSamples;
                const double length = curve.length();
                // A layer's curves need not meet end to end: each one starts where it starts; a
                // station runs along lines and arcs alike.
                const QPointF start = map(curve.pointAtStation(0.0));
                // A new subpath begins only at a gap, so curves that do meet are stroked as one
                // joined line.
                if (path.elementCount() == 0 || path.currentPosition() != start)
                    path.moveTo(start);
                // Counts from 1 because the start point is already in the path. A length of 12
                // with 24 samples gives the stations 0.5, 1.0 and so on up to 12, so the last
                // point is the curve's end.
                for (int i = 1; i <= samples; ++i)
                    path.lineTo(map(curve.pointAtStation(length * i / samples)));
            }
            painter.drawPath(path);
        }
    }
    return image;
}

} // namespace

QImage imagePreview(const QString& path, QSize box)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return {};
    // The product is taken in 64 bits: 60000 by 60000 is 3.6 billion, which would overflow an int
    // before the limit is compared.
    if (static_cast<qint64>(size.width()) * size.height() > kMaxImagePixels)
        return {};
    // Images are scaled down but not up: 1024 by 512 becomes 256 by 128, while 64 by 64 stays as
    // it is. The size must be set before read(), which applies it while decoding.
    if (size.width() > box.width() || size.height() > box.height())
        reader.setScaledSize(size.scaled(box, Qt::KeepAspectRatio));
    QImage image = reader.read();
    return image;
}

Tqn::Result<Workshop::FileDetails> readImageFile(const QString& path)
{
    Workshop::FileDetails result;
    // A null preview still counts as success here, so a damaged image yields details without a
    // picture rather than a failure.
    result.preview = imagePreview(path);
    return result;
}

Tqn::Result<Workshop::FileDetails> readMeasurementFile(const QString& path)
{
    try {
        const Tqn::Result<std::unique_ptr<TqnSD::MsrDataModel>> model
            = TqnSD::loadMeasurementFile(QFileInfo(path), QString(), QString());
        if (!model)
            return model.failure();
        Workshop::FileDetails result;
        result.properties = propertiesToBytes(attributeProperties((*model)->attrList()));
        result.preview = Workshop::makePreview(**model);
        return result;
    }
    catch (const std::exception& e) {
        return Tqn::Failure(QString::fromUtf8(e.what()), path);
    }
}

Tqn::Result<Workshop::FileDetails> readOpeningFile(const QString& path)
{
    try {
        const Tqn::Result<std::unique_ptr<TqnSD::Opening>> opening
            = TqnSD::loadOpeningProjectFile(QFileInfo(path), QString(), QString());
        if (!opening)
            return opening.failure();
        Workshop::FileDetails result;
        result.properties = propertiesToBytes(attributeProperties((*opening)->model().attrList()));
        return result;
    }
    catch (const std::exception& e) {
        return Tqn::Failure(QString::fromUtf8(e.what()), path);
    }
}

Tqn::Result<Workshop::FileDetails> readDxfFile(const QString& path)
{
    try {
        Tqn::DxfImporter importer;
        if (!importer.loadFile(path))
            return Tqn::Failure(importer.errorString(), path);
        Workshop::FileDetails result;
        result.preview = drawContours(importer.layers());
        return result;
    }
    catch (const std::exception& e) {
        return Tqn::Failure(QString::fromUtf8(e.what()), path);
    }
}

bool isProjectInformationFile(QStringView fileName)
{
    return Tqn::hasSuffix(fileName, Tqn::Suffix::ProjectInfo) || Tqn::hasSuffix(fileName, Tqn::Suffix::Project);
}

Tqn::Result<Workshop::FileDetails> readProjectInformationFile(const QString& path)
{
    try {
        const QFileInfo info(path);
        Workshop::FileDetails result;
        // The suffix alone decides the format: a project file is loaded as a whole and asked for
        // its list, while the other kind is parsed as a bare attribute list.
        if (Tqn::hasSuffix(info.fileName(), Tqn::Suffix::Project)) {
            const Tqn::Result<std::unique_ptr<TqnSD::MsrDataProject>> project = TqnSD::MsrDataProject::load(path);
            if (!project)
                return project.failure();
            result.properties = propertiesToBytes(attributeProperties((*project)->attrList()));
            return result;
        }
        if (!info.isFile() || info.size() > kMaxInformationFileSize)
            return Tqn::Failure(QStringLiteral("'%1' is no project information file.").arg(path), path);
        // The deleter closes the file on every way out, including an exception from the parser.
        // unique_ptr does not call it for null, so a failed open needs no special care.
        const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(Tqn::openFile(path, "rb"), &std::fclose);
        if (!file)
            return Tqn::Failure(QStringLiteral("'%1' cannot be opened.").arg(path), path);
        std::string error;
        const std::unique_ptr<TqnSD::MsrAttrList> list(TqnSD::MsrAttrList::load(file.get(), &error));
        if (!list)
            return Tqn::Failure(QString::fromStdString(error), path);
        result.properties = propertiesToBytes(attributeProperties(list.get()));
        return result;
    }
    catch (const std::exception& e) {
        return Tqn::Failure(QString::fromUtf8(e.what()), path);
    }
}

Tqn::Result<Workshop::FileDetails> readPlainFile(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return Tqn::Failure(QStringLiteral("'%1' is not a file.").arg(path), path);
    // Empty details are a success, which keeps the file apart from one that could not be read.
    return Workshop::FileDetails {};
}

void registerFileTypeReaders(Workshop::ModuleFrame* explorer, Workshop::ModuleFrame* draw, Workshop::ModuleFrame* nest,
    Workshop::ModuleFrame* quote)
{
    Workshop::registerFileReader(Tqn::Suffix::Measurement, readMeasurementFile);
    Workshop::registerFileReader(Tqn::Suffix::Opening, readOpeningFile);
    for (const QString& suffix : imageExtensions())
        Workshop::registerFileReader(suffix, readImageFile);
    Workshop::registerFileReader(Tqn::Suffix::Dxf, readDxfFile);
    Workshop::registerFileReader(Tqn::Suffix::Note, readPlainFile);
    Workshop::registerFileReader(Tqn::Suffix::Pdf, readPlainFile);
    Workshop::registerFileReader(kMailSuffix, readPlainFile);
    Workshop::registerFileReader(Tqn::Suffix::ProjectInfo, readProjectInformationFile);
    Workshop::registerFileReader(Tqn::Suffix::Project, readProjectInformationFile);
    // The drawing, nesting and quote frames bring their own readers when their modules land;
    // until then their files are listed without properties.
    (void)explorer;
    (void)draw;
    (void)nest;
    (void)quote;
}

} // namespace ExplorerModule
