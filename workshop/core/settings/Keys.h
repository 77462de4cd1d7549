#pragma once

// Every settings key and group name of the workshop program, spelled once. Modules add theirs
// here when they land; a test fails when one of these texts is written as a literal anywhere
// else in the workshop's code.

namespace Host::Keys {

// Organisation and application of the settings store.
inline constexpr char kOrganisation[] = "Dravik";
inline constexpr char kApplication[] = "Dravik Corvane";

// Start-up, top level.
inline constexpr char kInitLanguage[] = "InitLanguage";
inline constexpr char kInitBasicSettings[] = "InitBasicSettings";
inline constexpr char kColorTheme[] = "ColorTheme";
// The web address the logo button opens; empty: the button opens nothing.
inline constexpr char kMakerWebAddress[] = "MakerWebAddress";

// Main window, top level.
inline constexpr char kMainGeometry[] = "MainGeometry";
inline constexpr char kMainState[] = "MainState";
inline constexpr char kInitData[] = "InitData";
inline constexpr char kHasShownWelcome[] = "HasShownWelcome";
inline constexpr char kHasFlashedHelp[] = "HasFlashedHelp";
inline constexpr char kModuleFirstShown[] = "ModuleFirstShown";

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
// The measuring configuration's data folder of the field application.
inline constexpr char kSettingsDir[] = "SettingsDir";
// The administrator password's salted hash.
inline constexpr char kAdminPasswordHash[] = "AdminPasswordHash";

// The help window, in the grouped form.
inline constexpr char kHelpDialog[] = "HelpDialog";
inline constexpr char kHelpGeometry[] = "Geometry";
inline constexpr char kSplitterSizes[] = "SplitterSizes";
inline constexpr char kShowContents[] = "ShowContents";

// Grouped form of the shell's settings object.
inline constexpr char kHostGroup[] = "Host";

// Module groups.
inline constexpr char kGroupDrawing[] = "DrawingModule";
inline constexpr char kGroupExplorer[] = "Explorer";
inline constexpr char kGroupLibrary[] = "LibraryModule";
inline constexpr char kGroupNesting[] = "Nesting";
inline constexpr char kGroupQuote[] = "Quote";
inline constexpr char kGroupSlabCreator[] = "Slab Creator";

// Keys several dialogs share, each in its own group.
inline constexpr char kLastBrowseDir[] = "lastBrowseDir";
inline constexpr char kWindowGeometry[] = "windowGeometry";
inline constexpr char kSplitter[] = "splitter";
inline constexpr char kLastExportFolder[] = "lastExportFolder";
inline constexpr char kDatabaseFolder[] = "databaseFolder";

// Draw.
inline constexpr char kBrowsePatternDialog[] = "BrowsePatternDialog";
inline constexpr char kImportPatternDialog[] = "ImportPatternDialog";
inline constexpr char kLastFolder[] = "lastFolder";
inline constexpr char kImportExistingOption[] = "importExistingOption";
inline constexpr char kTextLabelController[] = "TextLabelController";
inline constexpr char kLastAlignment[] = "LastAlignment";
// Draw editor: its tool buttons.
inline constexpr char kProfileToolButton[] = "ProfileToolButton";
inline constexpr char kLastUsedProfiles[] = "lastUsedProfiles";
// Draw: the 3D view dialog (besides the shared "geometry" and "horizontalSplitter").
inline constexpr char kView3DDialog[] = "View3DDialog";
inline constexpr char kView3DVerticalSplitter[] = "verticalSplitter";
inline constexpr char kShowProductionPieces[] = "showProductionPieces";
inline constexpr char kShowSolids[] = "showSolids";
inline constexpr char kSolidsIgnoreProfiles[] = "solidsIgnoreProfiles";
inline constexpr char kSolidIntersections[] = "solidIntersections";
inline constexpr char kTransparentView[] = "transparentView";
inline constexpr char kShowAllThicknesses[] = "showAllThicknesses";
inline constexpr char kShowMeasurementRaw[] = "showMeasurementRaw";
inline constexpr char kShowMeasurementInterpolated[] = "showMeasurementInterpolated";
inline constexpr char kShowZValuesFirstContour[] = "showZValuesFirstContour";
inline constexpr char kShowZValues[] = "showZValues";
// Draw editor: the drawing tools (lines, circles, bounding rectangles, text and graphics).
inline constexpr char kDrawCircleState[] = "DrawCircleState";
inline constexpr char kBoundingRectangleState[] = "BoundingRectangleState";
// The remembered offset of the bounding rectangle and offset tools, each in its own sub-group.
inline constexpr char kLastOffset[] = "lastOffset";
// Draw editing tools: their sub-groups and remembered values.
inline constexpr char kFilletState[] = "FilletState";
// The remembered radius of the fillet and circle tools, each in its own sub-group.
inline constexpr char kLastRadius[] = "lastRadius";
inline constexpr char kPerpendicularFilletState[] = "PerpendicularFilletState";
inline constexpr char kLastPerpLength[] = "lastPerpLength";
// The offset element tool: its sub-group and remembered distance (outwards positive).
inline constexpr char kOffsetElementState[] = "OffsetElementState";
// Draw editor: the parametric shape dialogs, their sub-groups and remembered values.
inline constexpr char kInsertRectangleDialog[] = "InsertRectangleDialog";
inline constexpr char kInsertLShapeDialog[] = "InsertLShapeDialog";
inline constexpr char kInsertUShapeDialog[] = "InsertUShapeDialog";
inline constexpr char kInsertDoubleArcDialog[] = "InsertDoubleArcDialog";
inline constexpr char kInsertTriangleDialog[] = "InsertTriangleDialog";
inline constexpr char kLastWidth[] = "lastWidth";
inline constexpr char kLastHeight[] = "lastHeight";
inline constexpr char kLastAngle[] = "lastAngle";
inline constexpr char kLastAngle0[] = "lastAngle0";
inline constexpr char kLastAngle1[] = "lastAngle1";
inline constexpr char kLastAngle2[] = "lastAngle2";
inline constexpr char kLastLength0[] = "lastLength0";
inline constexpr char kLastLength1[] = "lastLength1";
inline constexpr char kLastLength2[] = "lastLength2";
inline constexpr char kLastLength3[] = "lastLength3";
inline constexpr char kLastLength5[] = "lastLength5";
inline constexpr char kLastLength7[] = "lastLength7";
inline constexpr char kLastLength8[] = "lastLength8";
// The vertical plane tool: its sub-group and the values of the last plane it raised (with
// kLastHeight and kLastAngle above).
inline constexpr char kVerticalPlaneState[] = "VerticalPlaneState";
inline constexpr char kLastName[] = "lastName";
inline constexpr char kLastDirection[] = "lastDirection";
// The insert graphics tool: its sub-group and the font of its text.
inline constexpr char kInsertGraphicsState[] = "InsertGraphicsState";
inline constexpr char kLastFont[] = "lastFont";
// The offset contour tool: its sub-group and remembered distance (outwards positive); the
// bump tool: its sub-group (its height is remembered as kLastOffset).
inline constexpr char kOffsetContourState[] = "OffsetContourState";
inline constexpr char kLastOffsetContour[] = "lastOffsetContour";
inline constexpr char kBumpState[] = "BumpState";
// The insert cutout tool: its sub-group (its distance from the edge is remembered as
// kLastOffset); the editor widget's own sub-group (its SVG folder is kLastBrowseDir).
inline constexpr char kInsertCutoutState[] = "InsertCutoutState";
inline constexpr char kDrawingWidget[] = "DrawingWidget";

// Explorer.
inline constexpr char kExplorerFrame[] = "ExplorerFrame";
inline constexpr char kLastImportDir[] = "lastImportDir";
inline constexpr char kShared[] = "Shared";
inline constexpr char kRootFolders[] = "rootFolders";
inline constexpr char kCamDxfConfigName[] = "camDxfConfigName";
inline constexpr char kExportNestingDxfSlab[] = "exportNestingDxfSlab";
inline constexpr char kExportNestingDxfSlabDefects[] = "exportNestingDxfSlabDefects";
inline constexpr char kExportNestingWorkingArea[] = "exportNestingWorkingArea";
inline constexpr char kExportNestingDxfReferencePoints[] = "exportNestingDxfReferencePoints";
inline constexpr char kExportNestingDxfCutCenterLines[] = "exportNestingDxfCutCenterLines";
inline constexpr char kExportNestingDxfForcedLayerName[] = "exportNestingDxfForcedLayerName";
inline constexpr char kExportNestingDxfFileMode[] = "exportNestingDxfFileMode";
inline constexpr char kExportNestingDxfItemMode[] = "exportNestingDxfItemMode";
inline constexpr char kExplorerSettingsWidget[] = "ExplorerSettingsWidget";
inline constexpr char kRootFolderBrowseDir[] = "rootFolderBrowseDir";
inline constexpr char kHorizontalSplitter[] = "horizontalSplitter";
inline constexpr char kDetailsVisible[] = "detailsVisible";
inline constexpr char kDetailsHeight[] = "detailsHeight";
inline constexpr char kLastSelectedTab[] = "lastSelectedTab";
inline constexpr char kExportFieldInfoDialog[] = "ExportFieldInfoDialog";
inline constexpr char kLastExportDir[] = "lastExportDir";
inline constexpr char kFileListWidget[] = "FileListWidget";
inline constexpr char kLastPdfExportDir[] = "lastPdfExportDir";
inline constexpr char kFont[] = "font";
inline constexpr char kVerticalLines[] = "verticalLines";
inline constexpr char kPaperSize[] = "paperSize";
inline constexpr char kOrientation[] = "orientation";
inline constexpr char kLeftMargin[] = "leftMargin";
inline constexpr char kRightMargin[] = "rightMargin";
inline constexpr char kTopMargin[] = "topMargin";
inline constexpr char kBottomMargin[] = "bottomMargin";
inline constexpr char kImageDialog[] = "ImageDialog";
inline constexpr char kGeometry[] = "geometry";
inline constexpr char kNewMeasurementDialog[] = "NewMeasurementDialog";
inline constexpr char kLastMeasurementType[] = "lastMeasurementType";
inline constexpr char kOpenFileDialog[] = "OpenFileDialog";
inline constexpr char kPublishDialog[] = "PublishDialog";
inline constexpr char kLastExportSubFolder[] = "lastExportSubFolder";
inline constexpr char kPublish[] = "publish";
inline constexpr char kSketchCamDxfSettingsWidget[] = "SketchCamDxfSettingsWidget";
inline constexpr char kSelectFileDialog[] = "SelectFileDialog";
inline constexpr char kSize[] = "size";

// Library.
inline constexpr char kCutoutProfilesDialog[] = "CutoutProfilesDialog";
inline constexpr char kLastSelectedProfile[] = "lastSelectedProfile";
inline constexpr char kExportLibraryDialog[] = "ExportLibraryDialog";
inline constexpr char kLastExportFile[] = "lastExportFile";
inline constexpr char kLastIncludeImages[] = "lastIncludeImages";
inline constexpr char kLastCatalog[] = "lastCatalog";
inline constexpr char kLibraryFrame[] = "LibraryFrame";
inline constexpr char kLibraryImportCsvDialog[] = "LibraryImportCsvDialog";
inline constexpr char kCsvLastFolder[] = "LastFolder";
inline constexpr char kCsvDelimiter[] = "Delimiter";
inline constexpr char kCsvDecimalSymbol[] = "DecimalSymbol";
inline constexpr char kCsvImportExistingOption[] = "ImportExistingOption";
inline constexpr char kImportLibrary[] = "ImportLibrary";
inline constexpr char kExportLibrary[] = "ExportLibrary";
inline constexpr char kLastImageBrowseDir[] = "lastImageBrowseDir";
inline constexpr char kLastShapeBrowseDir[] = "lastShapeBrowseDir";
inline constexpr char kGeneral[] = "General";
inline constexpr char kSelectedCatalogId[] = "selectedCatalogId";
inline constexpr char kSelectLibraryItemDialog[] = "SelectLibraryItemDialog";
inline constexpr char kViewModePrefix[] = "viewMode_";

// Nest.
inline constexpr char kVerticalSplitter[] = "VerticalSplitter";
inline constexpr char kNestHorizontalSplitter[] = "HorizontalSplitter";
inline constexpr char kAddNestingItemDialog[] = "AddNestingItemDialog";

// Quote.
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

// Slab inventory and slab creator.
inline constexpr char kCreatePatternSlabPage[] = "CreatePatternSlabPage";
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
inline constexpr char kLastBrowsedFolder[] = "LastBrowsedFolder";
inline constexpr char kSlabInventoryFrame[] = "SlabInventoryFrame";
inline constexpr char kPrintQrCodePath[] = "PrintQrCodePath";
inline constexpr char kLastDatabaseBrowseDir[] = "lastDatabaseBrowseDir";
inline constexpr char kDetailsSplitter[] = "DetailsSplitter";
inline constexpr char kFilterSplitter[] = "FilterSplitter";
inline constexpr char kSlabListViewMode[] = "SlabListViewMode";

// Measure: the module's group and keys, the device host's folders, and the field
// application's settings written when a measuring configuration is installed.
inline constexpr char kGroupTracelon[] = "Tracelon";
inline constexpr char kTracelonConfig[] = "TracelonConfig";
inline constexpr char kTracelonConfigOld[] = "TracelonConfigOld";
inline constexpr char kAddProjectDir[] = "AddProjectDir";
inline constexpr char kHostProjectDir[] = "ProjectDir";
inline constexpr char kFieldPrjAttrDefinitions[] = "PrjAttrDefinitions";
inline constexpr char kFieldMsrAttrDefinitions[] = "MsrAttrDefinitions";
inline constexpr char kFieldPdfDefinitions[] = "PdfDefinitions";
inline constexpr char kFieldPdfExpLogo[] = "PdfExpLogo";
inline constexpr char kFieldZUviLibLast[] = "ZUviLibLast";
inline constexpr char kFieldCutoutLast[] = "CutoutLast";
// The device import in group "Tracelon": the FTP login (password in protected form) and port,
// and where discovery probes go and answers arrive.
inline constexpr char kImportFtpUser[] = "FtpUser";
inline constexpr char kImportFtpPassword[] = "FtpPassword";
inline constexpr char kImportFtpPort[] = "FtpPort";
inline constexpr char kImportDiscoveryAddress[] = "DiscoveryAddress";
inline constexpr char kImportDiscoveryPort[] = "DiscoveryPort";
inline constexpr char kImportDiscoveryReplyPort[] = "DiscoveryReplyPort";

// Report settings, top level.
inline constexpr char kProfileEndingsShow[] = "ProfileEndings/Show";
inline constexpr char kProfileEndingsPenStyle[] = "ProfileEndings/PenStyle";
inline constexpr char kProfileEndingsLineColor[] = "ProfileEndings/LineColor";
inline constexpr char kProfileEndingsLineLength[] = "ProfileEndings/LineLength";

// Explorer shared settings and the explorer's own dialogs.
inline constexpr char kFixedAlignment[] = "fixedAlignment";
inline constexpr char kExpDxfSketchLineIndent[] = "ExpDxfSketchLineIndent";
inline constexpr char kExpDxfSketchGroupCodeWidth[] = "ExpDxfSketchGroupCodeWidth";
inline constexpr char kLastTubeMasterDataFormat[] = "LastTubeMasterDataFormat";
inline constexpr char kTubeRotationType[] = "TubeRotationType";
inline constexpr char kLastImportTubeMasterDataDir[] = "LastImportTubeMasterDataDir";
inline constexpr char kSaveFileDialog[] = "SaveFileDialog";

// The library location widget (shared folder or own library): its sub-group in a module group.
inline constexpr char kLibraryPathWidget[] = "LibraryPathWidget";

// Software update, in the group "ServerConnection", and the first start's licence flag (top level).
inline constexpr char kGroupServerConnection[] = "ServerConnection";
inline constexpr char kUpdateServerDomain[] = "UpdateServerDomain";
inline constexpr char kLastNotifiedVersion[] = "LastNotifiedVersion";
inline constexpr char kSerialNumber[] = "SerialNumber";
// PEM text of the certificates the update server's chain must lead to.
inline constexpr char kUpdateServerCertificates[] = "UpdateServerCertificates";
inline constexpr char kShowDisclaimer[] = "ShowDisclaimer";

} // namespace Host::Keys
