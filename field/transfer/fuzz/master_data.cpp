// The master-data reader of the relative-position check on arbitrary bytes: it gives exactly the
// points asked for or none, never crashes or leaks, and every value it gives is finite.

#include <cmath>
#include <cstdint>

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>

#include "transfer/QcRelativePosition.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte asks for 1 to 16 points, as a check of up to eight sections would.
    const std::size_t count = std::size_t(data[0] % 16) + 1;
    QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const auto points = FieldTransfer::readMasterData(buffer, count);
    if (!points)
        return 0;
    if (points->size() != count)
        __builtin_trap();
    for (const auto& p : *points) {
        for (double v : p) {
            if (!std::isfinite(v))
                __builtin_trap();
        }
    }
    return 0;
}
