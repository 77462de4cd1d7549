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

// Report settings, top level.
inline constexpr char kProfileEndingsShow[] = "ProfileEndings/Show";
inline constexpr char kProfileEndingsPenStyle[] = "ProfileEndings/PenStyle";
inline constexpr char kProfileEndingsLineColor[] = "ProfileEndings/LineColor";
inline constexpr char kProfileEndingsLineLength[] = "ProfileEndings/LineLength";

} // namespace Workshop::Keys
