// The path of a measurement that another program saves back, and the explorer's search text,
// mutated: a path the checks accept never climbs out of its project or names the root itself,
// and the search text only ever enters the list's condition as a bound value.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "base/files/FileTypes.h"
#include "workshop/explorer/ExplorerDatabase.h"
#include "workshop/explorer/ExplorerModels.h"
#include "workshop/explorer/ExplorerOperations.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype split = bytes.indexOf('\0');
    const QString path = QString::fromUtf8(split < 0 ? bytes : bytes.left(split));
    const QString edited = split < 0 ? QString() : QString::fromUtf8(bytes.mid(split + 1));
    if (ExplorerModule::checkReturnedMeasurementPath(path, edited).isEmpty()) {
        const QStringList segments = path.split(QLatin1Char('/'));
        if (segments.size() < 3 || !Tqn::hasSuffix(segments.last(), Tqn::Suffix::Measurement))
            std::abort();
        for (const QString& segment : segments) {
            if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String("..")
                || !Tqn::isValidFileName(segment))
                std::abort();
        }
    }
    // A search binds the text twice (the names, the information values); a slab filter once.
    const Tqn::FilterClause clause = ExplorerModule::projectListClause(nullptr, path);
    if (clause.values.size() > 2)
        std::abort();
    if (const auto slab = ExplorerModule::slabIdOfFilter(path); slab && slab->size() != ExplorerModule::kSlabIdSize)
        std::abort();
    return 0;
}
