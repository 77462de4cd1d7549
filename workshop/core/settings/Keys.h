#pragma once

// The settings keys and group names that several parts of the workshop program share, and those
// of the core itself, spelled once. A key that one module alone uses lives in that module's keys
// header (its own namespace nested in this one); a test fails when a text is defined twice in
// the keys headers, or written as a literal elsewhere in the core, the shell or the programs.

namespace Workshop::Keys {

// Organisation and application of the settings store.
inline constexpr char kOrganisation[] = "Dravik";
inline constexpr char kApplication[] = "Dravik Corvane";

// The modules' fixed names: settings groups of the recent-file lists and keys of
// "ModuleFirstShown".
inline constexpr char kModuleExplorer[] = "Zezadod Ozuz";
inline constexpr char kModuleDraw[] = "Draw";
inline constexpr char kModuleNest[] = "Nest";
inline constexpr char kModuleQuote[] = "Quote";
inline constexpr char kModuleMeasure[] = "Measure";
inline constexpr char kModuleLibrary[] = "Library";
inline constexpr char kModuleSlabCreator[] = "Slab Creator";

// Recent files of a file module, in the module's group.
inline constexpr char kRecentFiles[] = "recentFiles_v2";
inline constexpr char kRecentFilesLegacy[] = "recentFiles";

// The last folder an export went to, in the group of the dialog that exported (the Draw
// module's pattern export and the explorer's publish dialog).
inline constexpr char kLastExportFolder[] = "lastExportFolder";

// Application-wide preferences, top level.
inline constexpr char kLanguage[] = "Language";
inline constexpr char kCurrency[] = "Currency";
inline constexpr char kUnitMm[] = "UnitMm";
inline constexpr char kEuDateFormat[] = "EuDateFormat";
inline constexpr char kDimensionColor[] = "DimensionColor";
inline constexpr char kDimensionFontSize[] = "DimensionFontSize";
inline constexpr char kDimensionLengthDecimals[] = "DimensionLengthDecimals";
inline constexpr char kDimensionAngleDecimals[] = "DimensionAngleDecimals";
inline constexpr char kInitialDataFolder[] = "initialDataFolder";
inline constexpr char kCheckForUpdatesOnStartup[] = "CheckForUpdatesOnStartup";
// The administrator password's salted hash.
inline constexpr char kAdminPasswordHash[] = "AdminPasswordHash";

// Grouped form of the shell's settings object.
inline constexpr char kHostGroup[] = "Host";

// Module groups that the shell's settings pages and first start fill besides the module.
inline constexpr char kGroupExplorer[] = "Explorer";
inline constexpr char kGroupLibrary[] = "LibraryModule";

// Keys several dialogs share, each in its own group.
inline constexpr char kLastBrowseDir[] = "lastBrowseDir";
inline constexpr char kWindowGeometry[] = "windowGeometry";
inline constexpr char kSplitter[] = "splitter";
inline constexpr char kHorizontalSplitter[] = "horizontalSplitter";
inline constexpr char kSplitterSizes[] = "SplitterSizes";
inline constexpr char kDialogSize[] = "DialogSize";

// The library's frame group and its database folder, which the first start fills as well.
inline constexpr char kLibraryFrame[] = "LibraryFrame";
inline constexpr char kDatabaseFolder[] = "databaseFolder";

// The explorer's shared settings: the group and its root folders, which the core's path
// accessors read.
inline constexpr char kShared[] = "Shared";
inline constexpr char kRootFolders[] = "rootFolders";

// The library location widget (shared folder or own library): its sub-group in a module group,
// and the folder the file picker of the settings pages last browsed to.
inline constexpr char kLibraryPathWidget[] = "LibraryPathWidget";
inline constexpr char kLastBrowsedFolder[] = "LastBrowsedFolder";

// Keys of the modules not yet in the tree; each moves to its module's keys header when the
// module lands.

// Nest.
inline constexpr char kGroupNesting[] = "Nesting";
inline constexpr char kVerticalSplitter[] = "VerticalSplitter";
inline constexpr char kNestHorizontalSplitter[] = "HorizontalSplitter";
inline constexpr char kAddNestingItemDialog[] = "AddNestingItemDialog";
inline constexpr char kItemFillOpacity[] = "ItemFillOpacity";
inline constexpr char kPreview3DDialogGeometry[] = "Preview3DDialogGeometry";
inline constexpr char kPreviewDialogGeometry[] = "PreviewDialogGeometry";
inline constexpr char kShowPreviewDialog[] = "ShowPreviewDialog";
inline constexpr char kShowPreview3DDialog[] = "ShowPreview3DDialog";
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

// Nesting DXF export options, in the explorer's shared group where publishing keeps them.
inline constexpr char kExportNestingDxfSlab[] = "exportNestingDxfSlab";
inline constexpr char kExportNestingDxfSlabDefects[] = "exportNestingDxfSlabDefects";
inline constexpr char kExportNestingWorkingArea[] = "exportNestingWorkingArea";
inline constexpr char kExportNestingDxfReferencePoints[] = "exportNestingDxfReferencePoints";
inline constexpr char kExportNestingDxfCutCenterLines[] = "exportNestingDxfCutCenterLines";
inline constexpr char kExportNestingDxfForcedLayerName[] = "exportNestingDxfForcedLayerName";
inline constexpr char kExportNestingDxfFileMode[] = "exportNestingDxfFileMode";
inline constexpr char kExportNestingDxfItemMode[] = "exportNestingDxfItemMode";

// Quote: its group is the module's name.
inline constexpr auto& kGroupQuote = kModuleQuote;
inline constexpr char kPdfTemplatePath[] = "PdfTemplatePath";
inline constexpr char kUsePdfTemplate[] = "UsePdfTemplate";
inline constexpr char kPdfHeader[] = "PdfHeader";
inline constexpr char kTax[] = "Tax";
inline constexpr char kPaymentDays[] = "PaymentDays";
inline constexpr char kTerms[] = "Terms";
inline constexpr char kPayment[] = "Payment";
inline constexpr char kGenTermsAndConditions[] = "GenTermsAndConditions";
inline constexpr char kGenPaymentConditions[] = "GenPaymentConditions";
inline constexpr char kGenCustomerSignature[] = "GenCustomerSignature";
inline constexpr char kGenCompanySignature[] = "GenCompanySignature";
inline constexpr char kLastUsedAreaPrefix[] = "LastUsedArea";
inline constexpr char kAddSourceFileDialog[] = "AddSourceFileDialog";

// Slab inventory and slab creator (the group and the inventory frame are the shell's, which
// the first start fills).
inline constexpr char kCreatePatternSlabPage[] = "CreatePatternSlabPage";
inline constexpr char kCreateRectangularSlabPage[] = "CreateRectangularSlabPage";
inline constexpr char kCreateSlabDialog[] = "CreateSlabDialog";
inline constexpr char kAddSlabLeftoverDialog[] = "AddSlabLeftoverDialog";
inline constexpr char kLength[] = "Length";
inline constexpr char kWidth[] = "Width";
inline constexpr char kEditSlabDefectsDialog[] = "EditSlabDefectsDialog";
inline constexpr char kLastDialogSize[] = "lastDialogSize";
inline constexpr char kExportSlabImagesDialog[] = "ExportSlabImagesDialog";
inline constexpr char kExportCurrentView[] = "ExportCurrentView";
inline constexpr char kFolder[] = "Folder";
inline constexpr char kFormat[] = "Format";
inline constexpr char kUseFixedScale[] = "UseFixedScale";
inline constexpr char kFixedScale[] = "FixedScale";
inline constexpr char kFixedWidth[] = "FixedWidth";
inline constexpr char kFixedHeight[] = "FixedHeight";
inline constexpr char kExportVantryLibraryDialog[] = "ExportVantryLibraryDialog";
inline constexpr char kExportFilePath[] = "ExportFilePath";
inline constexpr char kExportVisibleFields[] = "ExportVisibleFields";
inline constexpr char kPrintSlabQrCodeDialog[] = "PrintSlabQrCodeDialog";
inline constexpr char kPageLayouts[] = "PageLayouts";
inline constexpr char kLastPageLayout[] = "LastPageLayout";
inline constexpr char kLastExportMode[] = "LastExportMode";
inline constexpr char kLastPerSlabInstance[] = "LastPerSlabInstance";
inline constexpr char kLastSkipStickers[] = "LastSkipStickers";
inline constexpr char kSelectMeasuredSlabPage[] = "SelectMeasuredSlabPage";
inline constexpr char kPrintQrCodePath[] = "PrintQrCodePath";
inline constexpr char kLastDatabaseBrowseDir[] = "lastDatabaseBrowseDir";
inline constexpr char kDetailsSplitter[] = "DetailsSplitter";
inline constexpr char kFilterSplitter[] = "FilterSplitter";
inline constexpr char kSlabListViewMode[] = "SlabListViewMode";

// Slab creator pages: camera setups (the current list, and the two older forms that are still
// read), the last setup used, and the groups of the pages' zoom bars.
inline constexpr char kSelectSlabSetupPage[] = "SelectSlabSetupPage";
inline constexpr char kSetups[] = "Setups";
inline constexpr char kSetupPoints[] = "SetupPoints";
inline constexpr char kLastUsedSetup[] = "LastUsedSetup";
inline constexpr char kSelectReferencePointsPage[] = "SelectReferencePointsPage";
inline constexpr char kCreateWorkingAreaPage[] = "CreateWorkingAreaPage";
inline constexpr char kDrawSlabDefectsWidget[] = "DrawSlabDefectsWidget";

// Report settings, top level.
inline constexpr char kProfileEndingsShow[] = "ProfileEndings/Show";
inline constexpr char kProfileEndingsPenStyle[] = "ProfileEndings/PenStyle";
inline constexpr char kProfileEndingsLineColor[] = "ProfileEndings/LineColor";
inline constexpr char kProfileEndingsLineLength[] = "ProfileEndings/LineLength";

} // namespace Workshop::Keys
