#pragma once

#include "workshop/core/settings/Keys.h"

// The settings keys of the pattern dialogs of the Draw module (besides the shared
// "windowGeometry" and "splitter").

namespace Workshop::Keys::Draw {

inline constexpr char kBrowsePatternDialog[] = "BrowsePatternDialog";
inline constexpr char kImportPatternDialog[] = "ImportPatternDialog";
using Workshop::Keys::kLastExportFolder;
inline constexpr char kLastFolder[] = "lastFolder";
inline constexpr char kImportExistingOption[] = "importExistingOption";

} // namespace Workshop::Keys::Draw
