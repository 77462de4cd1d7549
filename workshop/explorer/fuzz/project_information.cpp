// A project's information file or project file as a measuring device or a stick brings it,
// mutated: the explorer's reader gives the fields with their values, or refuses with a reason,
// never a crash or an unbounded allocation; what it gives is a list the cache stores and reads
// again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include "workshop/explorer/FileTypeReaders.h"
#include "workshop/explorer/PropertyFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QTemporaryDir folder;
    if (!folder.isValid())
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const char* name : { "job.tqnattr", "job.tqnp" }) {
        const QString path = folder.filePath(QString::fromLatin1(name));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return 0;
        file.close();
        const auto read = ExplorerModule::readProjectInformationFile(path);
        if (!read) {
            if (read.message().isEmpty())
                std::abort();
            continue;
        }
        const auto properties = ExplorerModule::propertiesFromBytes(read->properties);
        if (!properties)
            std::abort();
    }
    return 0;
}
