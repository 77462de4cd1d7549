#pragma once
// The manager's settings store and the defaults that "-reset_registry" writes into it: the
// calibration dialogs' nominal distances and new-pen values, the login requirement and the
// software supplier whose branding the manager shows.

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <span>

class QSettings;

namespace Manager {

struct DefaultSetting {
    const char* key;
    QVariant value;
};

// The defaults in the order they are written.
std::span<const DefaultSetting> defaultSettings();

// Writes every default at the top level of the store; other keys stay as they are.
void writeDefaultSettings(QSettings& settings);

// The manager's own store (organisation "Dravik", application "TracelonConfig"), whatever the
// application object is called.
QString settingsOrganisation();
QString settingsApplication();

// The setting "SfwSupplier" of the manager's store, "Dravik" when it is not set.
QString softwareSupplier();

} // namespace Manager
