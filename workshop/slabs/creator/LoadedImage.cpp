#include "workshop/slabs/creator/LoadedImage.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>

#include <algorithm>

#include "workshop/slabs/db/SlabPictures.h"

namespace SlabInventoryModule {

namespace {

// Whether the bytes of a JPEG or PNG file end where their picture does. The decoders fill what
// a file cut short leaves out with grey and say nothing: a JPEG's last scan is followed by its
// end marker, a PNG's chunks by its end chunk. Other formats are taken as they decode.
bool endsWhole(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xD8")) {
        // The scans' coded data holds no marker but restarts: the end marker after the last
        // scan's start is the file's own end, not that of a thumbnail in its header.
        const qsizetype lastScan = bytes.lastIndexOf("\xFF\xDA");
        return lastScan >= 0 && bytes.indexOf("\xFF\xD9", lastScan) >= 0;
    }
    if (bytes.startsWith("\x89PNG\r\n\x1A\n"))
        return bytes.lastIndexOf("IEND") >= 8;
    return true;
}

QString loadedText(const char* text)
{
    return QCoreApplication::translate("SlabInventoryModule::LoadedImage", text);
}

} // namespace

LoadedImage LoadedImage::load(const QString& path, int minimumSide)
{
    QFile file(path);
    return fromBytes(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray(), minimumSide);
}

LoadedImage LoadedImage::fromBytes(QByteArray bytes, int minimumSide)
{
    LoadedImage loaded;
    loaded.fileData = std::move(bytes);
    SlabPicture decoded = decodeSlabPicture(loaded.fileData);
    loaded.image = std::move(decoded.image);
    loaded.refusal = std::move(decoded.refusal);
    // Cut short, a picture decodes with grey where its end should be, or not at all: either way
    // the user learns why it is not taken.
    if (loaded.refusal.isEmpty() && !loaded.fileData.isEmpty() && !endsWhole(loaded.fileData)) {
        loaded.image = QImage();
        loaded.refusal = loadedText(QT_TRANSLATE_NOOP("SlabInventoryModule::LoadedImage",
            "The file ends before its picture does: it was cut short when it was copied or saved."));
    }
    else if (!loaded.image.isNull() && std::min(loaded.image.width(), loaded.image.height()) < minimumSide) {
        loaded.refusal = loadedText(QT_TRANSLATE_NOOP("SlabInventoryModule::LoadedImage",
                                        "The picture has only %1 x %2 pixels; a slab photograph needs at least %3 "
                                        "pixels on its shorter side."))
                             .arg(loaded.image.width())
                             .arg(loaded.image.height())
                             .arg(minimumSide);
        loaded.image = QImage();
    }
    if (loaded.image.isNull())
        loaded.fileData.clear();
    return loaded;
}

void LoadedImage::setLensCorrection(const LensCorrection& correction, const QImage& corrected)
{
    lensCorrection = correction;
    if (!corrected.isNull())
        image = corrected;
    else if (!correction.lensName.isEmpty())
        image = correction.apply(image);
}

} // namespace SlabInventoryModule
