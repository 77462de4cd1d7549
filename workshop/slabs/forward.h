#pragma once
// Declarations of the slab module's and slab views' types, for headers that only name them.

namespace SlabInventoryModule {
class CurvePainter;
class EditMaterialWidget;
class EditSlabInfoWidget;
class EditSlabPropertiesDialog;
class EditSlabStatusDialog;
class Module;
class SlabDetailsWidget;
class SlabFieldSettingsDialog;
class SlabImageModel;
class SlabInventoryFrame;
class SlabInventorySettings;
class SlabInventorySettingsWidget;
class SlabListPathWidget;
class SlabListWidget;
class SlabPainter;
class SlabPreviewFrame;
class SlabTableItemDelegate;
class SlabTableModel;
class SlabWarningWidget;
class SqlFilterStatusWidget;
} // namespace SlabInventoryModule
