#pragma once
// What the settings pages ask of the program's main window when they save: the length unit,
// the screen flash, the language and the running measurement's view of the settings. The window
// lives above the pages' library, so a page finds it through its parents as this interface; a
// page outside such a window saves nothing that needs it.

#include <QtCore/QString>

class QWidget;

namespace Field {

class SettingsWindow {
public:
    virtual ~SettingsWindow();

    // Makes the unit the one in force, tells the device host and refreshes number formats and
    // dimensions; the window then sets its texts again.
    virtual void setLengthUnit(int unit) = 0;
    // The window's flash-screen flag and its drawing view's, at once.
    virtual void setFlashScreen(bool on) = 0;
    // Makes the language the program's (one it does not know becomes English) and tells the host.
    virtual void updateLanguage(const QString& language) = 0;
    // The running measurement's states read the auto-trim and live-position settings again; a
    // window that measures nothing has nothing to do.
    virtual void reloadMeasuringSettings() = 0;
    // Ends the program's event loop with the code once the current handler returns; the
    // supervisor reads the code.
    virtual void endProgram(int code) = 0;
    // Rebuilds the program's value formats for a currency code; an empty one takes the active
    // library's currency.
    virtual void applyDisplayFormats(const QString& currency) = 0;
    // True when the device has no valid calibration (the one loaded at start is missing or not
    // calibrated); pages offer nothing that needs one then. A window without a device has none.
    virtual bool hasNoValidCalibration() const { return false; }
};

// The widget itself or its nearest parent that is such a window; null outside one.
SettingsWindow* settingsWindowOf(QWidget* widget);

} // namespace Field
