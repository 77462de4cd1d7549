// Typed dimension text is outside input: any bytes must evaluate or be refused, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "workshop/widgets/DimensionExpression.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)Tqn::evaluateDimensionExpression(text);
    return 0;
}
