// A folder listing from a device's FTP server, in both formats: every accepted entry has a name
// that stays one component of a local path inside the folder it is joined to.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "workshop/measure/RemoteListing.h"

#include <QtCore/QDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString folder = QStringLiteral("/downloads/new/P1");
    for (const bool mlsd : { true, false }) {
        const TracelonModule::RemoteListing listing = TracelonModule::parseRemoteListing(bytes, mlsd);
        for (const TracelonModule::RemoteEntry& entry : listing.entries) {
            if (!TracelonModule::isAcceptableRemoteName(entry.name) || entry.isDir == entry.isFile)
                std::abort();
            const QString joined = QDir::cleanPath(folder + QLatin1Char('/') + entry.name);
            if (joined != folder + QLatin1Char('/') + entry.name)
                std::abort();
        }
        for (const QString& name : listing.skipped) {
            if (TracelonModule::isAcceptableRemoteName(name))
                std::abort();
        }
    }
    return 0;
}
