/*
 * Finds the settings window by walking up the widget's parents; dynamic_cast is needed because
 * SettingsWindow is not a QWidget type.
 */
#include "settings/SettingsWindow.h"

#include <QtWidgets/QWidget>

namespace Field {

SettingsWindow::~SettingsWindow() = default;

SettingsWindow* settingsWindowOf(QWidget* widget)
{
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (auto* window = dynamic_cast<SettingsWindow*>(w))
            return window;
    }
    return nullptr;
}

} // namespace Field
