// The pointer-calibration reader on any bytes, and the check on a file holding them: it must
// never crash, and may delete the file only when it holds exactly seven integers ending in 0.
#include "kit/PointerCal.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto values = Kit::PointerCal::parse(bytes);
    char path[] = "/tmp/tqn_pointercal_fuzz_XXXXXX";
    const int fd = ::mkstemp(path);
    if (fd < 0)
        return 0;
    const bool written = ::write(fd, data, size) == static_cast<ssize_t>(size);
    ::close(fd);
    if (written) {
        const Kit::PointerCal::CheckResult result = Kit::PointerCal::checkFile(QString::fromLocal8Bit(path));
        const bool shouldGo = values && (*values)[6] == 0 && size <= Kit::PointerCal::kMaxFileBytes;
        if ((result == Kit::PointerCal::CheckResult::Deleted) != shouldGo)
            std::abort();
    }
    ::unlink(path);
    return 0;
}
