#include "base/text/HostSettings.h"

#include <atomic>

namespace Tqn {

namespace {

std::atomic<uint32_t>& dimensionColor()
{
    static std::atomic<uint32_t> colour { kDefaultDimensionColor };
    return colour;
}

std::atomic<uint32_t>& drawingKindCounter()
{
    static std::atomic<uint32_t> counter { 0 };
    return counter;
}

} // namespace

uint32_t hostDimensionColor()
{
    return dimensionColor().load();
}

void setHostDimensionColor(uint32_t argb)
{
    dimensionColor().store(argb);
}

uint32_t nextDrawingKind()
{
    return drawingKindCounter().fetch_add(1) + 1;
}

} // namespace Tqn
