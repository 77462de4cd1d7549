#pragma once
// The zoom bar's icons are compiled in; a static library registers them before first use.

namespace Tqn {
void initWorkshopWidgetResources();
} // namespace Tqn
