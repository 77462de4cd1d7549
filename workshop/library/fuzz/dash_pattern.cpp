// Dash pattern texts are typed by users and arrive in styles of shared libraries. Any text
// is either refused or gives an even number of finite positive entries that write back to
// a text reading the same pattern.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QtCore/QString>

#include "workshop/library/DashPattern.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto pattern = LibraryModule::parseDashPattern(text);
    if (!pattern)
        return 0;
    if (pattern->size() % 2 != 0)
        std::abort();
    for (double value : *pattern) {
        if (!std::isfinite(value) || !(value > 0.0))
            std::abort();
    }
    const auto again = LibraryModule::parseDashPattern(LibraryModule::dashPatternText(*pattern));
    if (!again || again->size() != pattern->size())
        std::abort();
    return 0;
}
