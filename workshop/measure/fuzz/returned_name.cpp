// A file name that the field application hands back with a save or an open-in request: a name
// the check accepts never leaves the project folder it is joined to and never names a folder.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "workshop/measure/EditData.h"
#include "workshop/measure/MeasureNames.h"

#include <QtCore/QDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The bytes as UTF-16 code units, as they arrive on the channel (odd bytes dropped).
    const QString name = QString::fromUtf16(reinterpret_cast<const char16_t*>(data), qsizetype(size / 2));
    if (!TracelonModule::isAcceptableReturnedName(name))
        return 0;
    TracelonModule::EditData edit;
    edit.folderPath = QStringLiteral("Root/Smith/");
    const QString path = edit.returnedPath(name);
    if (!path.startsWith(edit.folderPath) || path.mid(edit.folderPath.size()).contains(QLatin1Char('/'))
        || QDir::cleanPath(path) != path || name == QLatin1String("..") || name.contains(QLatin1Char('\\')))
        std::abort();
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            std::abort();
    }
    return 0;
}
