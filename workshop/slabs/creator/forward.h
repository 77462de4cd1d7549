#pragma once
// Declarations of the slab creator's types, for headers that only name them.

namespace SlabInventoryModule {
enum class CreationMode;
class CreateSlabWizardPage;
class CreateWorkingAreaPage;
class CropImageState;
class DrawSlabDefectsWidget;
class MarkSlabDefectsPage;
class OffsetRectangleState;
class SelectMeasuredSlabPage;
class SelectReferencePointsPage;
class SetSlabInfoPage;
class SlabCreator;
class SlabDrawingState;
class SlabDrawPolygonState;
class SlabDrawRectangleState;
struct LensCorrection;
struct SlabSetup;
} // namespace SlabInventoryModule
