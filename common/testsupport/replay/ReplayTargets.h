#pragma once
// The fuzz targets linked into one replay executable, ended by an entry without a name.

#include <cstddef>
#include <cstdint>

namespace TqnReplay {

struct Target {
    const char* name;
    int (*run)(const uint8_t* data, size_t size);
};

extern const Target kTargets[];

} // namespace TqnReplay
