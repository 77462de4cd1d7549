#include "workshop/core/settings/HostSettings.h"

#include "base/text/DisplayState.h"
#include "base/text/Units.h"
#include "workshop/core/settings/Keys.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QLocale>
#include <QtCore/QStandardPaths>
#include <QtCore/QVariant>

namespace Workshop {

HostSettings::HostSettings()
    : QSettings(QCoreApplication::organizationName(), QCoreApplication::applicationName())
{
}

HostSettings::HostSettings(const QString& subGroup)
    : HostSettings()
{
    beginGroup(QString::fromLatin1(Keys::kHostGroup));
    beginGroup(subGroup);
}

QString translationFolder()
{
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("language"));
}

QString hostLanguage()
{
    const QString language = HostSettings().value(Keys::kLanguage).toString();
    return language.isEmpty() ? QString::fromLatin1(kDefaultLanguage) : language;
}

void setHostLanguage(const QString& language)
{
    HostSettings().setValue(Keys::kLanguage, language);
}

bool localeIsMetric()
{
    return QLocale().measurementSystem() == QLocale::MetricSystem;
}

int localeCurrencyIndex()
{
    const QString code = QLocale().currencySymbol(QLocale::CurrencyIsoCode);
    for (int i = 0; i < Tqn::kCurrencyCount; ++i) {
        if (!code.isEmpty() && Tqn::currencyCode(i) == code)
            return i;
    }
    return kDefaultCurrencyIndex;
}

int hostCurrencyIndex()
{
    HostSettings settings;
    if (!settings.contains(Keys::kCurrency))
        return localeCurrencyIndex();
    return settings.value(Keys::kCurrency).toInt();
}

bool hostUnitMm()
{
    return HostSettings().value(Keys::kUnitMm, localeIsMetric()).toBool();
}

bool hostEuDateFormat()
{
    return HostSettings().value(Keys::kEuDateFormat, localeIsMetric()).toBool();
}

QColor hostDimensionColor()
{
    return QColor::fromString(
        HostSettings().value(Keys::kDimensionColor, QString::fromLatin1(kDefaultDimensionColor)).toString());
}

void setHostDimensionColor(const QColor& colour)
{
    HostSettings().setValue(Keys::kDimensionColor, colour.name(QColor::HexRgb));
}

int hostDimensionFontSize()
{
    return HostSettings().value(Keys::kDimensionFontSize, kDefaultDimensionFontSize).toInt();
}

int hostDimensionLengthDecimals()
{
    return HostSettings().value(Keys::kDimensionLengthDecimals, Tqn::kAutomaticDimensionDecimals).toInt();
}

int hostDimensionAngleDecimals()
{
    return HostSettings().value(Keys::kDimensionAngleDecimals, Tqn::kAutomaticDimensionDecimals).toInt();
}

QString hostDataFolder()
{
    const QString stored = HostSettings().value(Keys::kInitialDataFolder).toString();
    if (!stored.isEmpty())
        return stored;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).absoluteFilePath(QCoreApplication::applicationName());
}

bool hostCheckForUpdatesOnStartup()
{
    return HostSettings().value(Keys::kCheckForUpdatesOnStartup, true).toBool();
}

QString intListToString(const QList<int>& list)
{
    QStringList parts;
    parts.reserve(list.size());
    for (int value : list)
        parts.append(QString::number(value));
    return parts.join(QLatin1Char(','));
}

QList<int> intListFromVariant(const QVariant& value)
{
    QList<int> result;
    // The INI store reads a text with commas back as a list of its parts.
    const QString text
        = value.typeId() == QMetaType::QStringList ? value.toStringList().join(QLatin1Char(',')) : value.toString();
    const QStringList parts = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
    result.reserve(parts.size());
    for (const QString& part : parts)
        result.append(part.toInt());
    return result;
}

} // namespace Workshop
