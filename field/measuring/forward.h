#pragma once
// Forward declarations of the field program's measuring run and measuring choices.

namespace FieldMeasuring {

class CoordinateDisplayController;
class DefaultMeasurementState;
class ExternalDevicesController;
class InvertedPenMeasurementState;
class MeasurementState;
class MeasurementStateDecorator;
class MotionDetectionDialog;
class NewMsrFrame;
class PenSettingsBarWidget;
class PlanesMirroredWarningWidget;
class WarningDialog;
struct PlaneModeButton;
struct ProjectionOptions;
struct RemoteButtonDescription;

} // namespace FieldMeasuring
