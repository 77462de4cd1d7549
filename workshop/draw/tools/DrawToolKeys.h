#pragma once

// The settings keys of the Draw module's tools and dialogs: the text label controller, the 3D
// view, the drawing and editing tools and the parametric shape dialogs, each in its sub-group
// of the Draw module's group.

namespace Workshop::Keys::Draw {

inline constexpr char kTextLabelController[] = "TextLabelController";
inline constexpr char kLastAlignment[] = "LastAlignment";
// The 3D view dialog (besides the shared "horizontalSplitter").
inline constexpr char kView3DDialog[] = "View3DDialog";
inline constexpr char kGeometry[] = "geometry";
inline constexpr char kView3DVerticalSplitter[] = "verticalSplitter";
inline constexpr char kShowProductionPieces[] = "showProductionPieces";
inline constexpr char kShowSolids[] = "showSolids";
inline constexpr char kSolidsIgnoreProfiles[] = "solidsIgnoreProfiles";
inline constexpr char kSolidIntersections[] = "solidIntersections";
inline constexpr char kTransparentView[] = "transparentView";
inline constexpr char kShowAllThicknesses[] = "showAllThicknesses";
inline constexpr char kShowMeasurementRaw[] = "showMeasurementRaw";
inline constexpr char kShowMeasurementInterpolated[] = "showMeasurementInterpolated";
inline constexpr char kShowZValuesFirstContour[] = "showZValuesFirstContour";
inline constexpr char kShowZValues[] = "showZValues";
// The drawing tools (lines, circles, bounding rectangles, text and graphics).
inline constexpr char kDrawCircleState[] = "DrawCircleState";
inline constexpr char kBoundingRectangleState[] = "BoundingRectangleState";
// The remembered offset of the bounding rectangle and offset tools, each in its own sub-group.
inline constexpr char kLastOffset[] = "lastOffset";
// The editing tools: their sub-groups and remembered values.
inline constexpr char kFilletState[] = "FilletState";
// The remembered radius of the fillet and circle tools, each in its own sub-group.
inline constexpr char kLastRadius[] = "lastRadius";
inline constexpr char kPerpendicularFilletState[] = "PerpendicularFilletState";
inline constexpr char kLastPerpLength[] = "lastPerpLength";
// The offset element tool: its sub-group and remembered distance (outwards positive).
inline constexpr char kOffsetElementState[] = "OffsetElementState";
// The parametric shape dialogs, their sub-groups and remembered values.
inline constexpr char kInsertRectangleDialog[] = "InsertRectangleDialog";
inline constexpr char kInsertLShapeDialog[] = "InsertLShapeDialog";
inline constexpr char kInsertUShapeDialog[] = "InsertUShapeDialog";
inline constexpr char kInsertDoubleArcDialog[] = "InsertDoubleArcDialog";
inline constexpr char kInsertTriangleDialog[] = "InsertTriangleDialog";
inline constexpr char kLastWidth[] = "lastWidth";
inline constexpr char kLastHeight[] = "lastHeight";
inline constexpr char kLastAngle[] = "lastAngle";
inline constexpr char kLastAngle0[] = "lastAngle0";
inline constexpr char kLastAngle1[] = "lastAngle1";
inline constexpr char kLastAngle2[] = "lastAngle2";
inline constexpr char kLastLength0[] = "lastLength0";
inline constexpr char kLastLength1[] = "lastLength1";
inline constexpr char kLastLength2[] = "lastLength2";
inline constexpr char kLastLength3[] = "lastLength3";
inline constexpr char kLastLength5[] = "lastLength5";
inline constexpr char kLastLength7[] = "lastLength7";
inline constexpr char kLastLength8[] = "lastLength8";
// The vertical plane tool: its sub-group and the values of the last plane it raised (with
// kLastHeight and kLastAngle above).
inline constexpr char kVerticalPlaneState[] = "VerticalPlaneState";
inline constexpr char kLastName[] = "lastName";
inline constexpr char kLastDirection[] = "lastDirection";
// The insert graphics tool: its sub-group and the font of its text.
inline constexpr char kInsertGraphicsState[] = "InsertGraphicsState";
inline constexpr char kLastFont[] = "lastFont";
// The offset contour tool: its sub-group and remembered distance (outwards positive); the
// bump tool: its sub-group (its height is remembered as kLastOffset).
inline constexpr char kOffsetContourState[] = "OffsetContourState";
inline constexpr char kLastOffsetContour[] = "lastOffsetContour";
inline constexpr char kBumpState[] = "BumpState";
// The insert cutout tool: its sub-group (its distance from the edge is remembered as
// kLastOffset).
inline constexpr char kInsertCutoutState[] = "InsertCutoutState";

} // namespace Workshop::Keys::Draw
