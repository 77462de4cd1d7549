#pragma once

// The workshop program's settings store and the accessors of its application-wide preferences.
// A settings object is made for every read or write and dropped afterwards, so a value written
// anywhere is seen by the next read.

#include <QtCore/QList>
#include <QtCore/QSettings>
#include <QtCore/QString>
#include <QtGui/QColor>

class QVariant;

namespace Workshop {

class HostSettings : public QSettings {
    Q_OBJECT
public:
    // Keys at the top level of the application's settings.
    HostSettings();
    // Keys inside the group "Host", and in it the named sub-group.
    explicit HostSettings(const QString& subGroup);
};

inline constexpr int kDefaultCurrencyIndex = 5; // "USD"
inline constexpr char kDefaultLanguage[] = "English";
inline constexpr char kDefaultDimensionColor[] = "#c00000";
inline constexpr int kDefaultDimensionFontSize = 12;

// The folder "language" beside the program file.
QString translationFolder();

QString hostLanguage();
void setHostLanguage(const QString& language);
// The stored index, unchecked; without one, the locale's currency in the table, else 5.
int hostCurrencyIndex();
bool hostUnitMm();
bool hostEuDateFormat();
QColor hostDimensionColor();
// Stores "#rrggbb"; an alpha channel is dropped.
void setHostDimensionColor(const QColor& colour);
int hostDimensionFontSize();
int hostDimensionLengthDecimals();
int hostDimensionAngleDecimals();
// "initialDataFolder", or the documents folder joined with the application name.
QString hostDataFolder();
bool hostCheckForUpdatesOnStartup();

// The currency table index of the default locale's currency, 5 when the table lacks it.
int localeCurrencyIndex();
// True when the default locale measures in metric units.
bool localeIsMetric();

// "250,545"; an empty list gives the empty text.
QString intListToString(const QList<int>& list);
// The value's text split at every ","; a part that is not a number becomes 0.
QList<int> intListFromVariant(const QVariant& value);

} // namespace Workshop
