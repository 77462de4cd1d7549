// A filter handed over by the workshop runs after WHERE: any bytes must read or be refused,
// and what is taken is a catalog condition only, without values, that writes back to itself.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QtCore/QtGlobal>

#include "library/Library.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Every refusal is logged; thousands of runs a second need none of it.
    static const QtMessageHandler quiet
        = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    (void)quiet;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto filter = Tqn::Library::handedOverFilter(bytes);
    if (!filter)
        return 0;
    if (!filter->values.empty() || filter->text.contains(u';') || filter->text.contains(u'\''))
        std::abort();
    if (!bytes.isEmpty() && Tqn::Library::handedOverFilter(filter->toBytes()) != filter)
        std::abort();
    return 0;
}
