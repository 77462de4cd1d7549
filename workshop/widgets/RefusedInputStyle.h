#pragma once
// The look of a field whose typed value is refused, its reason in the field's tool tip: the one
// pale red background of every editor that checks what is typed as it is typed (the inline
// dimension input, Draw's typed drag lengths, the slab creator's sizes).

namespace Tqn {

inline constexpr char kRefusedInputStyle[] = "background-color: rgb(255, 192, 192);";

} // namespace Tqn
