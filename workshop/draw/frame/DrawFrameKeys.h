#pragma once

// The settings keys of the Draw module's frame and dialogs, each in its sub-group of the Draw
// module's group (their splitters under the shared "SplitterSizes", the production piece dialog's
// size under the shared "DialogSize", the pattern editor's folder under the shared "lastBrowseDir").

namespace Workshop::Keys::Draw {

// The frame: its sub-group and what it shows of a measurement.
inline constexpr char kDrawingFrame[] = "DrawingFrame";
inline constexpr char kShowRawData[] = "showRawMeasurementData";
inline constexpr char kShowInterpolatedData[] = "showInterpolatedMeasurementData";
inline constexpr char kShow3DViewDialog[] = "show3DViewDialog";
// The drawing dialog's sub-group when its caller names none.
inline constexpr char kDrawingDialog[] = "DrawingDialog";
// The production piece dialog: its sub-group and the choices it offers again.
inline constexpr char kCreateProductionPieceDialog[] = "CreateProductionPieceDialog";
inline constexpr char kLastUsedOption[] = "LastUsedOption";
inline constexpr char kLastUsedBoundingBoxOption[] = "LastUsedBoundingBoxOption";
inline constexpr char kLastUsedBoundingBoxOffset[] = "LastUsedBoundingBoxOffset";
// The pattern editor's sub-group.
inline constexpr char kEditPatternDialog[] = "EditPatternDialog";

} // namespace Workshop::Keys::Draw
