// Information-field XML is written by hand in a shop: any bytes must give a
// list or a message with its line and column, and a list that is read must
// store as a definition file that reads back with the same definitions.

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrDefXml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    QBuffer buffer;
    buffer.setData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    buffer.open(QIODevice::ReadOnly);
    TqnSD::MsrAttrDefXml reader;
    // The first byte picks the expected root: either, project fields or measurement fields.
    const QString roots[2] = { QStringLiteral("ProjectFields"), QStringLiteral("MeasurementFields") };
    const QString* root = size > 0 && (data[0] & 3) != 0 ? &roots[(data[0] & 3) == 1 ? 0 : 1] : nullptr;
    const std::unique_ptr<TqnSD::MsrAttrDefList> list = reader.read(&buffer, root);
    if (!list) {
        if (!reader.errorText().contains(QStringLiteral("\nLine: ")))
            __builtin_trap();
        return 0;
    }
    if (!reader.errorText().isEmpty())
        __builtin_trap();
    FILE* file = std::tmpfile();
    if (file == nullptr)
        return 0;
    if (!TqnSD::MsrAttrDefList::store(*list, file))
        __builtin_trap();
    std::rewind(file);
    const std::unique_ptr<TqnSD::MsrAttrDefList> back = TqnSD::MsrAttrDefList::load(file);
    std::fclose(file);
    if (!back || back->count() != list->count())
        __builtin_trap();
    for (int32_t i = 0; i < list->count(); ++i) {
        if ((*list)[i].compare((*back)[i]) != 0)
            __builtin_trap();
    }
    return 0;
}
