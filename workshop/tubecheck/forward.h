#pragma once
// Declarations of the tube-check editor's types, for headers that only name them.

namespace TubeCheck {
class TubeMasterDataModel;
class TubeSectionSelectComboModel;
class TubeSectionSelectLineEdit;
class TubeSectionSelectComboBox;
class TubeDisplayFrame;
struct TubeLine;
struct TubeArc;
class TubeCheckDataDlg;
struct TubeCheckSettings;
class ImportTubeDlg;
} // namespace TubeCheck
