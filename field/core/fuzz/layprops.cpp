// The ".layprops" reader on arbitrary bytes: a list reads or is refused, never crashes or leaks;
// what reads is written again, read again, and gives the same bytes the second time.

#include <cstdint>

#include <QtCore/QByteArray>

#include "core/LayerPropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    std::unique_ptr<FieldCore::LayerPropertyList> list
        = FieldCore::LayerPropertyList::loadFromBytes(bytes).valueOr(nullptr);
    if (!list)
        return 0;
    for (int32_t i = 0; i < list->count(); ++i)
        (void)list->indexOf((*list)[i].name());
    const Tqn::Result<QByteArray> first = FieldCore::LayerPropertyList::toBytes(*list);
    if (!first)
        __builtin_trap();
    std::unique_ptr<FieldCore::LayerPropertyList> again
        = FieldCore::LayerPropertyList::loadFromBytes(*first).valueOr(nullptr);
    if (!again)
        __builtin_trap();
    const Tqn::Result<QByteArray> second = FieldCore::LayerPropertyList::toBytes(*again);
    if (!second || *second != *first)
        __builtin_trap();
    return 0;
}
