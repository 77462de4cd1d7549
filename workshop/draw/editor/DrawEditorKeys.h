#pragma once

// The settings keys of the Draw editor widget, in the Draw module's group.

namespace Workshop::Keys::Draw {

// The editor widget's own sub-group (its SVG folder is Keys::kLastBrowseDir).
inline constexpr char kDrawingWidget[] = "DrawingWidget";

} // namespace Workshop::Keys::Draw
