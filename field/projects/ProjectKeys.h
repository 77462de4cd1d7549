#pragma once
// The settings keys of the project and new-file pages, spelled once.

namespace FieldProjects::Keys {

inline constexpr char kLastProject[] = "LastProject";
inline constexpr char kLastFile[] = "LastFile";
inline constexpr char kLastUsedProject[] = "LastUsedProject";
inline constexpr char kLastUsedFile[] = "LastUsedFile";
// Written by the new-measurement settings: 0 left, 2 right, anything else none.
inline constexpr char kPointerCompensation[] = "NewFilePointerCompesation";
inline constexpr char kClosePoly[] = "ClosePoly";
inline constexpr char kAlongYAxis[] = "AlongYAxis";

} // namespace FieldProjects::Keys
