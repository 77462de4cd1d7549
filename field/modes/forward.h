#pragma once
// Forward declarations of the field program's special measuring modes.

namespace FieldModes {

class StairsFittingLine;
class StairsIdentifyDlg;
class StairsMeasurementState;
class StairsParameter;
class StairsParameters;
class StairsSolution;
struct ContourMeeting;
struct StairsFigures;
struct StairsLayerId;
struct StairsOutcome;
struct StairsStep;
struct StepLayer;
class SurveyFrame;
class SurveyPromptPanel;
class TargetPointDeviationsDialog;
class TargetPointDeviationsWidget;

} // namespace FieldModes
