#pragma once
// The settings keys of the Nest module, in its group "Nesting" (NestingModule::Settings) and the
// subgroups of its frame's dialogs and saw layouts; their sizes and splitters under the
// workshop's shared "DialogSize" and "SplitterSizes".

namespace Workshop::Keys::Nest {

inline constexpr char kGroupNesting[] = "Nesting";
// The frame: its splitters as comma-separated lists of sizes, the preview windows it shows
// and their geometries, and the fill of the pieces it draws.
inline constexpr char kVerticalSplitter[] = "VerticalSplitter";
inline constexpr char kNestHorizontalSplitter[] = "HorizontalSplitter";
inline constexpr char kShowPreviewDialog[] = "ShowPreviewDialog";
inline constexpr char kShowPreview3DDialog[] = "ShowPreview3DDialog";
inline constexpr char kPreviewDialogGeometry[] = "PreviewDialogGeometry";
inline constexpr char kPreview3DDialogGeometry[] = "Preview3DDialogGeometry";
inline constexpr char kItemFillOpacity[] = "ItemFillOpacity";

// Slabs made from a material: the last size typed, as typed (no subgroup).
inline constexpr char kMaterialLength[] = "MaterialLength";
inline constexpr char kMaterialWidth[] = "MaterialWidth";

inline constexpr char kSelectSlabDialog[] = "SelectSlabDialog";

inline constexpr char kEditCuttingAreaDialog[] = "EditCuttingAreaDialog";
inline constexpr char kShowCuttingArea[] = "showCuttingArea";

// The design editor: its splitter as a comma-separated list of sizes (the dialog's size and the
// zoom bar's keys beside it).
inline constexpr char kEditNestingDesignDialog[] = "EditNestingDesignDialog";
inline constexpr char kDesignSplitter[] = "Splitter";

// The add-piece dialog: its subgroup (its splitters are the frame's two keys; the file widget
// keeps "lastBrowseDir" itself).
inline constexpr char kAddNestingItemDialog[] = "AddNestingItemDialog";
inline constexpr char kDefaultCut[] = "DefaultCut";
inline constexpr char kImportDxfMode[] = "ImportDxfMode";
inline constexpr char kImportMsrMode[] = "ImportMsrMode";

// Saw layouts: the first-time choices dialog, the settings page's subgroup and keys, and the
// drawing editor's settings name (in the Draw module's group).
inline constexpr char kCreateSawLayoutDialog[] = "CreateSawLayoutDialog";
inline constexpr char kHasBeenShown[] = "HasBeenShown";
inline constexpr char kSawLayoutSettingsWidget[] = "SawLayoutSettingsWidget";
inline constexpr char kUsePieceContour[] = "UsePieceContour";
inline constexpr char kUseCutCenterLines[] = "UseCutCenterLines";
inline constexpr char kUseWorkingArea[] = "UseWorkingArea";
inline constexpr char kUseSlabContour[] = "UseSlabContour";
inline constexpr char kUseSlabDefects[] = "UseSlabDefects";
inline constexpr char kUseReferencePoints[] = "UseReferencePoints";
inline constexpr char kLayerOption[] = "LayerOption";
inline constexpr char kLayerName[] = "LayerName";
inline constexpr char kSawLayoutEditor[] = "SawLayout";

} // namespace Workshop::Keys::Nest

// The module's own code names them Keys::...
namespace NestingModule {
namespace Keys = Workshop::Keys::Nest;
} // namespace NestingModule
