#pragma once
// Declarations of the slab module's and slab views' types, for headers that only name them.

namespace SlabInventoryModule {
class CurvePainter;
class EditSlabStatusDialog;
class Module;
class SlabInventorySettings;
class SlabInventorySettingsWidget;
class SlabListPathWidget;
class SlabPainter;
class SlabImageModel;
class SlabPreviewFrame;
class SlabTableItemDelegate;
class SlabTableModel;
class SqlFilterStatusWidget;
} // namespace SlabInventoryModule
