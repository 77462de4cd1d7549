#pragma once

// The settings keys of the slab stock and the slab creator, in the group "Slab Creator" (the
// group and the stock's frame are the shell's keys, which the first start fills), each dialog
// and page in its subgroup.

namespace Workshop::Keys::Slabs {

// The stock: the folder chooser's last folder, the list's splitters and view, the QR label's
// print folder.
inline constexpr char kLastDatabaseBrowseDir[] = "lastDatabaseBrowseDir";
inline constexpr char kDetailsSplitter[] = "DetailsSplitter";
inline constexpr char kFilterSplitter[] = "FilterSplitter";
inline constexpr char kSlabListViewMode[] = "SlabListViewMode";
inline constexpr char kPrintQrCodePath[] = "PrintQrCodePath";

// The creation, leftover and defect dialogs; a size typed for a slab.
inline constexpr char kCreateSlabDialog[] = "CreateSlabDialog";
inline constexpr char kAddSlabLeftoverDialog[] = "AddSlabLeftoverDialog";
inline constexpr char kEditSlabDefectsDialog[] = "EditSlabDefectsDialog";
inline constexpr char kLastDialogSize[] = "lastDialogSize";
inline constexpr char kLength[] = "Length";
inline constexpr char kWidth[] = "Width";

// The image export.
inline constexpr char kExportSlabImagesDialog[] = "ExportSlabImagesDialog";
inline constexpr char kExportCurrentView[] = "ExportCurrentView";
inline constexpr char kFolder[] = "Folder";
inline constexpr char kFormat[] = "Format";
inline constexpr char kUseFixedScale[] = "UseFixedScale";
inline constexpr char kFixedScale[] = "FixedScale";
inline constexpr char kFixedWidth[] = "FixedWidth";
inline constexpr char kFixedHeight[] = "FixedHeight";

// The library export.
inline constexpr char kExportVantryLibraryDialog[] = "ExportVantryLibraryDialog";
inline constexpr char kExportFilePath[] = "ExportFilePath";
inline constexpr char kExportVisibleFields[] = "ExportVisibleFields";

// The QR label print.
inline constexpr char kPrintSlabQrCodeDialog[] = "PrintSlabQrCodeDialog";
inline constexpr char kPageLayouts[] = "PageLayouts";
inline constexpr char kLastPageLayout[] = "LastPageLayout";
inline constexpr char kLastExportMode[] = "LastExportMode";
inline constexpr char kLastPerSlabInstance[] = "LastPerSlabInstance";
inline constexpr char kLastSkipStickers[] = "LastSkipStickers";

// The creator's pages: the shapes, the measured slab, the camera setups (the current list, and
// the two older forms that are still read), the last setup used, and the groups of the pages'
// zoom bars.
inline constexpr char kCreatePatternSlabPage[] = "CreatePatternSlabPage";
inline constexpr char kCreateRectangularSlabPage[] = "CreateRectangularSlabPage";
inline constexpr char kSelectMeasuredSlabPage[] = "SelectMeasuredSlabPage";
inline constexpr char kSelectSlabSetupPage[] = "SelectSlabSetupPage";
inline constexpr char kSetups[] = "Setups";
inline constexpr char kSetupPoints[] = "SetupPoints";
inline constexpr char kLastUsedSetup[] = "LastUsedSetup";
inline constexpr char kSelectReferencePointsPage[] = "SelectReferencePointsPage";
inline constexpr char kCreateWorkingAreaPage[] = "CreateWorkingAreaPage";
inline constexpr char kDrawSlabDefectsWidget[] = "DrawSlabDefectsWidget";

} // namespace Workshop::Keys::Slabs
