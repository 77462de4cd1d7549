// The reader of "defaultCustomInfo.ini" on arbitrary documents: it gives report items or none,
// never crashes, leaks or recurses without bound.

#include <cstdint>

#include <QtCore/QByteArray>

#include "core/DeviceFolders.h"
#include "measurement/MsrReportContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const TqnSD::MsrReportContent items = FieldCore::readDefaultReportItems(bytes);
    for (const auto& table : items.textTables)
        (void)(table.fields.size() + table.values.size());
    return 0;
}
