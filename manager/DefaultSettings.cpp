#include "manager/DefaultSettings.h"

#include "manager/ManagerIdentity.h"

#include <QtCore/QSettings>

#include <array>

namespace Manager {

namespace Identity {

QString applicationVersion()
{
    return QString::fromLatin1(kVersionNumber) + QLatin1Char(' ') + QString::fromLatin1(kBuildDate);
}

} // namespace Identity

namespace {

constexpr char kSupplierKey[] = "SfwSupplier";

const std::array<DefaultSetting, 15>& table()
{
    static const std::array<DefaultSetting, 15> settings { {
        { "MustLogin", true },
        { kSupplierKey, QString::fromLatin1(Identity::kDefaultSupplier) },
        { "MinRadNominal", 1000 },
        { "DrumCircumNominal", 2000 },
        { "SaveAsFactoryToo", true },
        { "NewPenOffset", 0 },
        { "NewPenHorOffset", 0 },
        { "NewPenVerOffset", 0 },
        { "NewPenDiameter", 0 },
        { "NewPenLength", 0 },
        { "NewPenSpherical", false },
        { "MinRadNominalTestDist", 1500 },
        { "NewPenIptMaxError", 0 },
        { "NewPenIptMinSpread", 0 },
        { "NewPenIptMinSpread2", 0 },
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

QString softwareSupplier()
{
    const QSettings settings(settingsOrganisation(), settingsApplication());
    return settings.value(QString::fromLatin1(kSupplierKey), QString::fromLatin1(Identity::kDefaultSupplier))
        .toString();
}

} // namespace Manager
