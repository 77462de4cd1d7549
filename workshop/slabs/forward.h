#pragma once
// Declarations of the slab module's types, for headers that only name them.

namespace SlabInventoryModule {
class Module;
class SlabInventorySettings;
class SlabInventorySettingsWidget;
class SlabListPathWidget;
} // namespace SlabInventoryModule
