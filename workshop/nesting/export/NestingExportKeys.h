#pragma once
// The settings keys of the nesting DXF export options, in the explorer's shared group where
// publishing keeps them (keys of the Nest module).

namespace Workshop::Keys::Nest {

inline constexpr char kExportNestingDxfSlab[] = "exportNestingDxfSlab";
inline constexpr char kExportNestingDxfSlabDefects[] = "exportNestingDxfSlabDefects";
inline constexpr char kExportNestingWorkingArea[] = "exportNestingWorkingArea";
inline constexpr char kExportNestingDxfReferencePoints[] = "exportNestingDxfReferencePoints";
inline constexpr char kExportNestingDxfCutCenterLines[] = "exportNestingDxfCutCenterLines";
inline constexpr char kExportNestingDxfForcedLayerName[] = "exportNestingDxfForcedLayerName";
inline constexpr char kExportNestingDxfFileMode[] = "exportNestingDxfFileMode";
inline constexpr char kExportNestingDxfItemMode[] = "exportNestingDxfItemMode";

} // namespace Workshop::Keys::Nest

// The module's own code names them Keys::...
namespace NestingModule {
namespace Keys = Workshop::Keys::Nest;
} // namespace NestingModule
