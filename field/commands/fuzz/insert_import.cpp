// Bytes of a measurement file through the insert-file dialog's import into a preview: whatever
// the stream holds, the import either fills the preview with copies of contours or refuses and
// leaves the preview empty.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QtCore/QByteArray>

#include "commands/InsertFileImport.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    auto loaded = TqnSD::loadMsrDataModelFromBytes(bytes);
    if (!loaded.ok() || !*loaded)
        return 0;
    TqnSD::MsrDataModel preview(u"", 0, false);
    const bool imported = FieldCommands::importMeasurementContours(**loaded, preview);
    if (preview.layers().count() != 1 || (!imported && preview.layers()[0].count() != 0))
        std::abort();
    for (int32_t k = 0; k < preview.layers()[0].count(); ++k)
        if (!preview.layers()[0][k].contour())
            std::abort();
    if (imported && preview.layers()[0].count() > 0) {
        const auto contours = FieldCommands::referencedContours(preview, Ulv::Vec3(0, 0, 0), Ulv::Vec3(1, 1, 0));
        if (contours.size() != static_cast<size_t>(preview.layers()[0].count()))
            std::abort();
    }
    return 0;
}
