// What a user types into a number or length field: any text answers a value or a reason,
// never a crash. The first byte chooses the decimal sign (odd: a comma) and whether the text
// is read as inches, as a number or as a field of each type.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/text/TypedText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const char decimalSign = (data[0] & 1) != 0 ? ',' : '.';
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    (void)Tqn::readTypedInches(text, decimalSign);
    (void)Tqn::readTypedNumber(text, decimalSign);
    (void)Tqn::readTypedLength(text, (data[0] >> 1) % 8, decimalSign);
    const Tqn::ValueFormatter f(0, (data[0] >> 4) & 1, "EUR");
    for (int type = 0; type <= 19; ++type) {
        const Tqn::Value v = Tqn::parseTypedValue(text, type, f, decimalSign);
        (void)Tqn::formatTypedValue(type, v, f, decimalSign);
    }
    return 0;
}
