#pragma once
// Declarations of the slab views' types, for headers that only name them.

namespace SlabInventoryModule {
class CurvePainter;
class SlabPainter;
class SlabPreviewFrame;
} // namespace SlabInventoryModule
