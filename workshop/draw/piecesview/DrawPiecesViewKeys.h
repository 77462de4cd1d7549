#pragma once

// The settings keys of the production pieces pane, in its sub-group of the Draw module's group
// (its width under the tools' "lastWidth").

namespace Workshop::Keys::Draw {

inline constexpr char kProductionPiecesDialog[] = "ProductionPiecesDialog";
inline constexpr char kLastModeIsCollapsed[] = "lastModeIsCollapsed";
inline constexpr char kMaterialColumnWidth[] = "materialColumnWidth";

} // namespace Workshop::Keys::Draw
