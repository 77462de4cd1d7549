#pragma once

// The settings keys of the Library module's dialogs, in the module's group "LibraryModule"
// (the group itself, its frame group and database folder are shared: workshop/core's keys).

namespace Workshop::Keys::Library {

inline constexpr char kCutoutProfilesDialog[] = "CutoutProfilesDialog";
inline constexpr char kLastSelectedProfile[] = "lastSelectedProfile";
inline constexpr char kExportLibraryDialog[] = "ExportLibraryDialog";
inline constexpr char kLastExportFile[] = "lastExportFile";
inline constexpr char kLastIncludeImages[] = "lastIncludeImages";
inline constexpr char kLastCatalog[] = "lastCatalog";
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

} // namespace Workshop::Keys::Library
