#pragma once
// The manager's settings store and the defaults that "-reset_registry" writes into it: the
// calibration dialogs' nominal distances and new-pen values, the login requirement and the
// software supplier whose branding the manager shows.

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <span>

class QSettings;

namespace Manager {

// The keys of the manager's store that its dialogs read and write.
namespace SettingKey {
inline constexpr char MustLogin[] = "MustLogin";
inline constexpr char Supplier[] = "SfwSupplier";
inline constexpr char MinRadNominal[] = "MinRadNominal";
inline constexpr char DrumCircumNominal[] = "DrumCircumNominal";
inline constexpr char SaveAsFactoryToo[] = "SaveAsFactoryToo";
inline constexpr char NewPenOffset[] = "NewPenOffset";
inline constexpr char NewPenHorOffset[] = "NewPenHorOffset";
inline constexpr char NewPenVerOffset[] = "NewPenVerOffset";
inline constexpr char NewPenDiameter[] = "NewPenDiameter";
inline constexpr char NewPenLength[] = "NewPenLength";
inline constexpr char NewPenSpherical[] = "NewPenSpherical";
inline constexpr char MinRadNominalTestDist[] = "MinRadNominalTestDist";
inline constexpr char NewPenIptMaxError[] = "NewPenIptMaxError";
inline constexpr char NewPenIptMinSpread[] = "NewPenIptMinSpread";
inline constexpr char NewPenIptMinSpread2[] = "NewPenIptMinSpread2";
// Remote operation from a PC: off unless turned on and given the one address to listen on.
inline constexpr char RemoteOperation[] = "RemoteOperation";
inline constexpr char RemoteOperationAddress[] = "RemoteOperationAddress";
inline constexpr char RemoteOperationPort[] = "RemoteOperationPort";
// Whether a calibration that the PC writes becomes the factory calibration too (off).
inline constexpr char RemoteOperationFactoryCalibration[] = "RemoteOperationFactoryCalibration";
} // namespace SettingKey

struct DefaultSetting {
    const char* key;
    QVariant value;
};

// The defaults in the order "-reset_registry" writes them.
std::span<const DefaultSetting> defaultSettings();

// Writes every default at the top level of the store; other keys stay as they are.
void writeDefaultSettings(QSettings& settings);

// The value of key in the manager's store; its default when it is not set (an invalid value for
// a key without a default). Remote operation's keys have defaults that the reset does not write:
// a reset never turns it on.
QVariant storedSetting(const char* key);
void storeSetting(const char* key, const QVariant& value);

// The manager's own store (organisation "Dravik", application "TracelonConfig"), whatever the
// application object is called.
QString settingsOrganisation();
QString settingsApplication();

// The setting "SfwSupplier" of the manager's store, its default when it is not set.
QString softwareSupplier();

} // namespace Manager
