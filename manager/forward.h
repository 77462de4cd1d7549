/*
 * Names types without defining them, enough for pointers and references; creating one or reaching
 * its members needs the header that defines it.
 */
#pragma once
// Forward declarations of the device manager.

namespace Manager {

class AboutFrame;
class AppTableCombo;
class AppTableFrame;
class AppTableModel;
class CalibrationDlg;
class ManagerStyle;
class NewPenDlg;
class SelectCalibDlg;
class SetupFrame;
class DiagnosticsDlg;
class EditUserPenDlg;
class CalibrateUserPenDlg;
class CalibrateUserPenLengthDlg;
class TracelonConfig;
struct CalibReading;
struct CalibrationEntrySteps;
struct ManagerHooks;

} // namespace Manager
