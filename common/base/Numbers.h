#pragma once
// Comparing numbers. Geometry compares within a named tolerance; an exact comparison is
// meant only where a value is checked against the very value it was made from (a stored
// setting against its copy, a sentinel, a zero that stands for "unset"), and then it goes
// through exactlyEqual, so that -Wfloat-equal flags every other == on a floating value.

namespace Ulv {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wfloat-equal"
// a == b, bit for bit up to the sign of zero; NaN equals nothing.
template <class F> [[nodiscard]] constexpr bool exactlyEqual(F a, F b) noexcept
{
    return a == b;
}
#pragma GCC diagnostic pop

} // namespace Ulv
