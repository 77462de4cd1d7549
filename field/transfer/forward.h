#pragma once
// Declarations of the transfer library's types, for headers that only name them.

namespace FieldTransfer {
class AbstractPageListWidget;
class AbstractReportItemWidget;
class BluetoothChannel;
class QcCoordinateView;
class QcRelativePositionReportDlg;
class QcSectionView;
class ReportInfoFrame;
class ReportItemWidget;
class ReportTextBlockWidget;
class ReportTextPageWidget;
class ReportTextTableRowWidget;
class ReportTextTableWidget;
class SignatureFrame;
class SignatureWidget;
class SketchDxfSettingsWidget;
class TextOutProfileFrame;
class TransferSettingsWidget;
class TxtOutProfile;
class TxtOutProfileDataDef;
class TxtOutWriter;
struct QcPoint;
struct QcRelativePositionInput;
struct SectionInfo;
} // namespace FieldTransfer
