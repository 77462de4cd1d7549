// The mount table decides whether a lock taken on a folder is honoured elsewhere. It
// comes from the kernel, but its mount points name whatever users mounted: any text answers
// without crashing. The first line of the input is the path asked about, the rest the table.

#include <cstddef>
#include <cstdint>

#include <QtCore/QString>

#include "base/files/MountLocks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype end = text.indexOf(u'\n');
    const QString path = end < 0 ? text : text.left(end);
    (void)Tqn::mountKeepsLocksLocal(end < 0 ? QString() : text.mid(end + 1), path);
    return 0;
}
