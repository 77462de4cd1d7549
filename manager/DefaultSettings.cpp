/*
 * Reads and writes the manager's settings store against two built-in default lists.
 * writeDefaultSettings() stores the first list alone, while storedSetting() searches both, so a
 * key of the second list has a fallback without a reset putting it in the store. Both
 * storedSetting() and storeSetting() open a QSettings of their own by the fixed names, so no open
 * store is held between calls.
 */
#include "manager/DefaultSettings.h"

#include "manager/ManagerIdentity.h"

#include <QtCore/QSettings>

#include <array>
#include <cstring>

namespace Manager {

namespace Identity {

QString applicationVersion()
{
    return QString::fromLatin1(kVersionNumber) + QLatin1Char(' ') + QString::fromLatin1(kBuildDate);
}

} // namespace Identity

namespace {

// Built on the first call and kept until the program ends, so the span from defaultSettings()
// stays valid. The array size must match the entries: with 15 left standing over 14 entries, the
// last key would be null and strcmp() in storedSetting() would read through it.
const std::array<DefaultSetting, 15>& table()
{
    static const std::array<DefaultSetting, 15> settings { {
        { SettingKey::MustLogin, true },
        { SettingKey::Supplier, QString::fromLatin1(Identity::kDefaultSupplier) },
        { SettingKey::MinRadNominal, 1000 },
        { SettingKey::DrumCircumNominal, 2000 },
        { SettingKey::SaveAsFactoryToo, true },
        { SettingKey::NewPenOffset, 0 },
        { SettingKey::NewPenHorOffset, 0 },
        { SettingKey::NewPenVerOffset, 0 },
        { SettingKey::NewPenDiameter, 0 },
        { SettingKey::NewPenLength, 0 },
        { SettingKey::NewPenSpherical, false },
        { SettingKey::MinRadNominalTestDist, 1500 },
        { SettingKey::NewPenIptMaxError, 0 },
        { SettingKey::NewPenIptMinSpread, 0 },
        { SettingKey::NewPenIptMinSpread2, 0 },
    } };
    return settings;
}

// Read with these defaults, never written by the reset.
const std::array<DefaultSetting, 4>& unwrittenDefaults()
{
    static const std::array<DefaultSetting, 4> settings { {
        { SettingKey::RemoteOperation, false },
        { SettingKey::RemoteOperationAddress, QString() },
        { SettingKey::RemoteOperationPort, 47532 },
        { SettingKey::RemoteOperationFactoryCalibration, false },
    } };
    return settings;
}

} // namespace

std::span<const DefaultSetting> defaultSettings()
{
    return table();
}

void writeDefaultSettings(QSettings& settings)
{
    for (const DefaultSetting& setting : table())
        settings.setValue(QString::fromLatin1(setting.key), setting.value);
    // Writes the values out now instead of leaving that to the destructor or the event loop.
    settings.sync();
}

QString settingsOrganisation()
{
    return QString::fromLatin1(Identity::kOrganisation);
}

QString settingsApplication()
{
    return QString::fromLatin1(Identity::kApplication);
}

QVariant storedSetting(const char* key)
{
    QVariant fallback;
    const std::array<std::span<const DefaultSetting>, 2> lists { table(), unwrittenDefaults() };
    for (const std::span<const DefaultSetting> defaults : lists) {
        for (const DefaultSetting& setting : defaults) {
            // Keys match by their text, not by their address. With no stored RemoteOperationPort,
            // the second list supplies 47532.
            if (std::strcmp(setting.key, key) == 0)
                fallback = setting.value;
        }
    }
    const QSettings settings(settingsOrganisation(), settingsApplication());
    return settings.value(QString::fromLatin1(key), fallback);
}

void storeSetting(const char* key, const QVariant& value)
{
    QSettings settings(settingsOrganisation(), settingsApplication());
    // No sync() is needed, since the local QSettings writes its changes when it is destroyed on
    // return.
    settings.setValue(QString::fromLatin1(key), value);
}

QString softwareSupplier()
{
    return storedSetting(SettingKey::Supplier).toString();
}

} // namespace Manager
