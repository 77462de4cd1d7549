#pragma once

// Every settings key and group name of the field program, spelled once. Each part of the
// program adds its keys in a block of its own when it lands.

namespace Field::Keys {

// Measuring defaults and the information configuration, at the root of the settings.
inline constexpr char kDefaultInterpolationTolerance[] = "DefaultInterpolationTolerance";
inline constexpr char kMaxArcRad[] = "MaxArcRad";
inline constexpr char kApplyLayerPropertyInMsr[] = "ApplyLayerPropertyInMsr";
inline constexpr char kLastLayerProperty[] = "LastLayerProperty";
inline constexpr char kInfoConfiguration[] = "InfoConfiguration";
// The seam-type dialog's group and keys.
inline constexpr char kSelectSeamTypeDialog[] = "SelectSeamTypeDialog";
inline constexpr char kSeamType[] = "SeamType";
inline constexpr char kSeamProfileId[] = "ProfileId";
inline constexpr char kEuroMiterArcRadius[] = "EuroMiterArcRadius";
inline constexpr char kEuroMiterLineLength[] = "EuroMiterLineLength";
// The sketch screen's choice of applying a material, and the library item dialog's group and
// keys ("viewMode_" followed by the table name; the last two at the root of the settings).
inline constexpr char kApplySketchOption[] = "ApplySketchOption";
inline constexpr char kSelectLibraryItemDialog[] = "SelectLibraryItemDialog";
inline constexpr char kViewModePrefix[] = "viewMode_";
inline constexpr char kShowDetails[] = "showDetails";
inline constexpr char kShowAllLibraryFields[] = "ShowAllLibraryFields";
inline constexpr char kShowExampleLibraryMessage[] = "ShowExampleLibraryMessage";

// The drawing view's display flags and pen width; the preview image reads three of them.
inline constexpr char kDisplayCompensatedContour[] = "DisplayCompensatedContour";
inline constexpr char kDisplayElemPoints[] = "DisplayElemPoints";
inline constexpr char kDisplayOpenElems[] = "DisplayOpenElems";
inline constexpr char kDisplayRawData[] = "DisplayRawData";
inline constexpr char kDisplayZLines[] = "DisplayZLines";
inline constexpr char kDisplayDimensions[] = "DisplayDimensions";
inline constexpr char kDisplayOrigin[] = "DisplayOrigin";
inline constexpr char kDisplayMchOrigin[] = "DisplayMchOrigin";
inline constexpr char kDisplayZeroPlane[] = "DisplayZeroPlane";
inline constexpr char kDisplayCtProfiles[] = "DisplayCtProfiles";
inline constexpr char kDisplaySelection[] = "DisplaySelection";
inline constexpr char kDisplaySelRawPointSeq[] = "DisplaySelRawPointSeq";
inline constexpr char kDisplayIdentifyFirstContour[] = "DisplayIdentifyFirstContour";
inline constexpr char kLineThickness[] = "LineThickness";

// The insert-cutout and seam commands and the two insert panels keep their values in groups of
// their own; "MoveValue" is a key of both panels, each in its group.
inline constexpr char kCommandInsertCutoutFromCenterline[] = "CommandInsertCutoutFromCenterline";
inline constexpr char kLastOffset[] = "LastOffset";
inline constexpr char kCommandSeam[] = "CommandSeam";
inline constexpr char kSeamOffset[] = "Offset";
inline constexpr char kInsertCutoutPanel[] = "InsertCutoutPanel";
inline constexpr char kInsertFilePanel[] = "InsertFilePanel";
inline constexpr char kOffsetValue[] = "OffsetValue";
inline constexpr char kMoveValue[] = "MoveValue";
inline constexpr char kRotateValue[] = "RotateValue";
// The about page's maker lines: empty unless a device is set up with them.
inline constexpr char kAboutCopyright[] = "About/Copyright";
inline constexpr char kAboutCity[] = "About/City";
inline constexpr char kAboutPhone[] = "About/Phone";
inline constexpr char kAboutEmail[] = "About/Email";
inline constexpr char kAboutUrl[] = "About/Url";

// The door module's defaults and the door settings page's device-wide choices, at the root of
// the settings; lengths in millimetres.
inline constexpr char kDoorType[] = "DoorType";
inline constexpr char kDoorSituation[] = "DoorSituation";
inline constexpr char kDoorRevealAround[] = "DoorRevealAround";
inline constexpr char kDoorRevealFloor[] = "DoorRevealFloor";
inline constexpr char kDoorFloorOffset[] = "DoorFloorOffset";
inline constexpr char kDoorHingeQty[] = "DoorHingeQty";
inline constexpr char kDoorLockQty[] = "DoorLockQty";
inline constexpr char kDoorMsrInCorner[] = "DoorMsrInCorner";
inline constexpr char kDoorEuroHanding[] = "DoorEuroHanding";
inline constexpr char kDoorDblType[] = "DoorDblType";
inline constexpr char kDoorDblAstragal[] = "DoorDblAstragal";
inline constexpr char kDoorDblSplit[] = "DoorDblSplit";

// The General and Measure settings pages' keys that no reader below them spells already, and the
// library page's active library; at the root of the settings.
inline constexpr char kShowLayerList[] = "ShowLayerList";
inline constexpr char kShowPlaneMirroredWarning[] = "ShowPlaneMirroredWarning";
inline constexpr char kInterpolateTangent[] = "InterpolateTangent";
inline constexpr char kActiveLibrary[] = "ActiveLibrary";
inline constexpr char kShowOnScreenRemote[] = "ShowOnScreenRemote";

// The dimension look of the view-mode page, which the main window reads at its start and after
// every change; at the root of the settings.
inline constexpr char kDimFontSize[] = "DimFontSize";
inline constexpr char kDimArrowSize[] = "DimArrowSize";
inline constexpr char kDimDecimals[] = "DimDecimals";
inline constexpr char kDimColor[] = "DimColor";

// The stairs mode's design values (one per parameter, in parameter order) and its other
// choices, in the group "StairsParameters"; lengths in millimetres.
inline constexpr char kStairsRise[] = "StairsParameters/rise";
inline constexpr char kStairsTreadThickness[] = "StairsParameters/treadThickness";
inline constexpr char kStairsGoing[] = "StairsParameters/going";
inline constexpr char kStairsRiserThickness[] = "StairsParameters/riserThickness";
inline constexpr char kStairsNosingExtent[] = "StairsParameters/nosingExtent";
inline constexpr char kStairsCornerMargin[] = "StairsParameters/cornerMargin";
inline constexpr char kStairsBottomFloorOffset[] = "StairsParameters/stairsBottomFloorOffset";
inline constexpr char kStairsTreadInclinationHeight[] = "StairsParameters/treadInclinationHeight";
inline constexpr char kStairsTreadInclinationAngle[] = "StairsParameters/treadInclinationAngle";
inline constexpr char kStairsMinRiserMargin[] = "StairsParameters/minRiserMargin";
inline constexpr char kStairsMaxRiserMargin[] = "StairsParameters/maxRiserMargin";
inline constexpr char kStairsMinTreadMargin[] = "StairsParameters/minTreadMargin";
inline constexpr char kStairsMaxTreadMargin[] = "StairsParameters/maxTreadMargin";
inline constexpr char kStairsRiserSideAOffset[] = "StairsParameters/stairsRiserSideAOffset";
inline constexpr char kStairsRiserSideBOffset[] = "StairsParameters/stairsRiserSideBOffset";
inline constexpr char kStairsTreadSideAOffset[] = "StairsParameters/stairsTreadSideAOffset";
inline constexpr char kStairsTreadSideBOffset[] = "StairsParameters/stairsTreadSideBOffset";
inline constexpr char kStairsRiserPosition[] = "StairsParameters/riserPosition";
inline constexpr char kStairsSkipRisersBottom[] = "StairsParameters/stairsSkipRisersBottom";
inline constexpr char kStairsSkipRisersTop[] = "StairsParameters/stairsSkipRisersTop";
inline constexpr char kStairsSkipTreadsBottom[] = "StairsParameters/stairsSkipTreadsBottom";
inline constexpr char kStairsSkipTreadsTop[] = "StairsParameters/stairsSkipTreadsTop";
inline constexpr char kStairsFitIdeal[] = "StairsParameters/stairsFitIdeal";
inline constexpr char kStairsGenerateRiserSketches[] = "StairsParameters/stairsGenerateRiserSketches";
inline constexpr char kStairsFrontProfile[] = "StairsParameters/stairsFrontProfile";
inline constexpr char kStairsMinRise[] = "StairsParameters/stairsMinRise";
inline constexpr char kStairsMaxRise[] = "StairsParameters/stairsMaxRise";
inline constexpr char kStairsMinGoing[] = "StairsParameters/stairsMinGoing";
inline constexpr char kStairsMaxGoing[] = "StairsParameters/stairsMaxGoing";
inline constexpr char kStairsMinPitch[] = "StairsParameters/stairsMinPitch";
inline constexpr char kStairsMaxPitch[] = "StairsParameters/stairsMaxPitch";
inline constexpr char kStairsMinStride[] = "StairsParameters/stairsMinStride";
inline constexpr char kStairsMaxStride[] = "StairsParameters/stairsMaxStride";

// The transfer's export switches, the chosen text-output profile and CAM-DXF configuration, and
// the medium and share profile of the last transfer, at the root of the settings.
inline constexpr char kExportMeasurement[] = "ExportMeasurement";
inline constexpr char kExportTxt[] = "ExportTxt";
inline constexpr char kExportDxf[] = "ExportDxf";
inline constexpr char kExportSketch[] = "ExportSketch";
inline constexpr char kExportSketchExplodedView[] = "ExportSketchExplodedView";
inline constexpr char kExportDxfSketch[] = "ExportDxfSketch";
inline constexpr char kExportDxfSketchDonatoni[] = "ExportDxfSketchDonatoni";
inline constexpr char kExportDxfSketchMorvek[] = "ExportDxfSketchMorvek";
inline constexpr char kExportCamDxfSketch[] = "ExportCamDxfSketch";
inline constexpr char kExportReport[] = "ExportReport";
inline constexpr char kExportRemarks[] = "ExportRemarks";
inline constexpr char kExportXmlInfo[] = "ExportXmlInfo";
inline constexpr char kExportPdf[] = "ExportPdf";
inline constexpr char kTextOutProfile[] = "TextOutProfile";
inline constexpr char kCamDxfConfiguration[] = "CamDxfConfiguration";
inline constexpr char kExportMedium[] = "ExportMedium";
inline constexpr char kExportProfile[] = "ExportProfile";
// The limits of the information template editor of the settings screen; only read.
inline constexpr char kInfoItemMaxCount[] = "InfoItemMaxCount";
inline constexpr char kInfoItemNameLength[] = "InfoItemNameLength";
inline constexpr char kInfoItemValueLength[] = "InfoItemValueLength";

} // namespace Field::Keys
