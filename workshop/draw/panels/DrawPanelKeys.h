#pragma once

// The Draw module's settings group, and the keys of its profile tool button. The Draw module's
// keys are spelled in the keys header of the library that uses them, all in one namespace.

namespace Workshop::Keys::Draw {

inline constexpr char kGroupDrawing[] = "DrawingModule";
// The profile tool button: its sub-group and the profiles last used.
inline constexpr char kProfileToolButton[] = "ProfileToolButton";
inline constexpr char kLastUsedProfiles[] = "lastUsedProfiles";

} // namespace Workshop::Keys::Draw
