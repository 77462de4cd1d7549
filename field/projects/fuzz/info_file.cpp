// The project information file on arbitrary bytes: an information list reads or is refused,
// never crashes or leaks; what reads is written again and reads back as the same list.

#include <cstdint>

#include <QtCore/QByteArray>

#include "base/persistence/Document.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataDef.h"
#include "projects/ProjectInfoFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::unique_ptr<TqnSD::MsrAttrList> list = FieldProjects::readProjectInfo(bytes);
    if (!list)
        return 0;
    for (int32_t i = 0; i < list->count(); ++i)
        (void)list->isSet(i);
    TqnSD::MsrDataDef types;
    const std::optional<QByteArray> written = Ulv::saveMainBytes(types, *list, nullptr);
    if (!written)
        __builtin_trap();
    const std::unique_ptr<TqnSD::MsrAttrList> again = FieldProjects::readProjectInfo(*written);
    if (!again || again->count() != list->count())
        __builtin_trap();
    return 0;
}
