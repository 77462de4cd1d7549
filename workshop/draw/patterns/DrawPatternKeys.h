#pragma once

// The settings keys of the pattern dialogs of the Draw module (besides the shared
// "windowGeometry" and "splitter").

namespace Workshop::Keys::Draw {

inline constexpr char kBrowsePatternDialog[] = "BrowsePatternDialog";
inline constexpr char kImportPatternDialog[] = "ImportPatternDialog";
inline constexpr char kLastExportFolder[] = "lastExportFolder";
inline constexpr char kLastFolder[] = "lastFolder";
inline constexpr char kImportExistingOption[] = "importExistingOption";

} // namespace Workshop::Keys::Draw
