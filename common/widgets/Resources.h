#pragma once
// The pictures of the widget library (item arrows, clear button, missing-image placeholder)
// are compiled in; a static library has to register them before first use.

namespace Tqn {
void initWidgetResources();
} // namespace Tqn
