// The remote-control token parser on any bytes: every code it keeps is 0-6, and it never keeps
// more codes than the message has blank-separated tokens.
#include "kit/BluetoothMessages.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView message(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto codes = Kit::remoteControlCodes(message);
    const auto tokens = size_t(std::count(data, data + size, uint8_t(' '))) + 1;
    if (codes.size() > tokens)
        std::abort();
    for (int code : codes)
        if (code < 0 || code >= Kit::kRemoteCodeCount || Kit::remoteCode(code).button < 1)
            std::abort();
    return 0;
}
