#pragma once

#include "workshop/core/settings/Keys.h"

// The settings keys of the Explorer module: its frame and dialogs, and the export settings it
// keeps in its shared group (the group "Shared" and its root folders are workshop/core's keys;
// the nesting DXF export options kept there too are the nesting export's).

namespace Workshop::Keys::Explorer {

inline constexpr char kExplorerFrame[] = "ExplorerFrame";
inline constexpr char kLastImportDir[] = "lastImportDir";
inline constexpr char kCamDxfConfigName[] = "camDxfConfigName";
inline constexpr char kExplorerSettingsWidget[] = "ExplorerSettingsWidget";
inline constexpr char kRootFolderBrowseDir[] = "rootFolderBrowseDir";
inline constexpr char kDetailsVisible[] = "detailsVisible";
inline constexpr char kDetailsHeight[] = "detailsHeight";
inline constexpr char kLastSelectedTab[] = "lastSelectedTab";
inline constexpr char kExportFieldInfoDialog[] = "ExportFieldInfoDialog";
inline constexpr char kLastExportDir[] = "lastExportDir";
inline constexpr char kFileListWidget[] = "FileListWidget";
inline constexpr char kLastPdfExportDir[] = "lastPdfExportDir";
inline constexpr char kFont[] = "font";
inline constexpr char kVerticalLines[] = "verticalLines";
inline constexpr char kPaperSize[] = "paperSize";
inline constexpr char kOrientation[] = "orientation";
inline constexpr char kLeftMargin[] = "leftMargin";
inline constexpr char kRightMargin[] = "rightMargin";
inline constexpr char kTopMargin[] = "topMargin";
inline constexpr char kBottomMargin[] = "bottomMargin";
inline constexpr char kImageDialog[] = "ImageDialog";
inline constexpr char kNewMeasurementDialog[] = "NewMeasurementDialog";
inline constexpr char kLastMeasurementType[] = "lastMeasurementType";
inline constexpr char kOpenFileDialog[] = "OpenFileDialog";
inline constexpr char kPublishDialog[] = "PublishDialog";
using Workshop::Keys::kLastExportFolder;
inline constexpr char kLastExportSubFolder[] = "lastExportSubFolder";
inline constexpr char kPublish[] = "publish";
inline constexpr char kSketchCamDxfSettingsWidget[] = "SketchCamDxfSettingsWidget";
inline constexpr char kSelectFileDialog[] = "SelectFileDialog";
inline constexpr char kSize[] = "size";

// Shared settings and the explorer's own dialogs.
inline constexpr char kFixedAlignment[] = "fixedAlignment";
inline constexpr char kExpDxfSketchLineIndent[] = "ExpDxfSketchLineIndent";
inline constexpr char kExpDxfSketchGroupCodeWidth[] = "ExpDxfSketchGroupCodeWidth";
inline constexpr char kLastTubeMasterDataFormat[] = "LastTubeMasterDataFormat";
inline constexpr char kTubeRotationType[] = "TubeRotationType";
inline constexpr char kLastImportTubeMasterDataDir[] = "LastImportTubeMasterDataDir";
inline constexpr char kSaveFileDialog[] = "SaveFileDialog";

} // namespace Workshop::Keys::Explorer
