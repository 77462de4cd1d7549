/*
 * Maps typed getters and setters onto single keys of a default-constructed QSettings, so the
 * organisation and application names must be set before the first call. Values are written as
 * given and put right on reading. The one value held in memory is the external configuration flag,
 * which overrides the stored configuration name.
 */
#include "drawing/MeasurementSettings.h"

#include <atomic>
#include <cmath>

#include <QtCore/QSettings>

#include "library/FieldKeys.h"

namespace FieldDrawing {

namespace measurement_settings_impl {

// Atomic, so that threads can read and set it without a lock. It is not stored and starts as false
// in each process.
std::atomic<bool> g_externalInfoConfigLoaded { false };

double readDouble(const char* key, double fallback)
{
    const QVariant v = QSettings().value(QLatin1String(key));
    if (!v.isValid())
        return fallback;
    bool ok = false;
    // Settings kept as text convert here: "12.5" reads as 12.5, while "abc" clears ok and yields
    // the fallback.
    const double d = v.toDouble(&ok);
    return ok ? d : fallback;
}

void writeDouble(const char* key, double value)
{
    QSettings().setValue(QLatin1String(key), value);
}

} // namespace measurement_settings_impl

double defaultInterpolationTolerance()
{
    return measurement_settings_impl::readDouble(Field::Keys::kDefaultInterpolationTolerance, 0.5);
}

void setDefaultInterpolationTolerance(double mm)
{
    measurement_settings_impl::writeDouble(Field::Keys::kDefaultInterpolationTolerance, mm);
}

double maxArcRadius()
{
    const double r = measurement_settings_impl::readDouble(Field::Keys::kMaxArcRad, kDefaultMaxArcRadius);
    // "nan" or "inf" in a hand-edited settings file reads as a number; neither is a radius.
    if (!std::isfinite(r))
        return kDefaultMaxArcRadius;
    // A stored 0.05 or -5 reads as 0.1. There is no upper limit, and the stored value itself stays
    // as it was.
    return r < kMinArcRadius ? kMinArcRadius : r;
}

void setMaxArcRadius(double mm)
{
    measurement_settings_impl::writeDouble(Field::Keys::kMaxArcRad, mm);
}

bool applyLayerPropertyInMsr()
{
    return QSettings().value(QLatin1String(Field::Keys::kApplyLayerPropertyInMsr), true).toBool();
}

QString lastLayerProperty()
{
    return QSettings().value(QLatin1String(Field::Keys::kLastLayerProperty)).toString();
}

QString infoConfigurationName()
{
    // Tested before the settings, so a name stored while the flag is set shows up only after the
    // flag is cleared.
    if (externalInfoConfigLoaded())
        return QString::fromLatin1(kExternalInfoConfig);
    QString name = QSettings().value(QLatin1String(Field::Keys::kInfoConfiguration)).toString();
    const QLatin1String suffix(kInfoConfigSuffix);
    if (name.endsWith(suffix, Qt::CaseSensitive))
        name.chop(suffix.size());
    return name;
}

void setInfoConfigurationName(const QString& name)
{
    QSettings().setValue(QLatin1String(Field::Keys::kInfoConfiguration), name);
}

bool externalInfoConfigLoaded()
{
    return measurement_settings_impl::g_externalInfoConfigLoaded.load();
}

void setExternalInfoConfigLoaded(bool loaded)
{
    measurement_settings_impl::g_externalInfoConfigLoaded.store(loaded);
}

} // namespace FieldDrawing
