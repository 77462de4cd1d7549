#include "workshop/measure/MeasureNames.h"

#include "base/files/FileTypes.h"
#include "devicehost/DeviceDataFolder.h"
#include "devicehost/MessageHandler.h"
#include "devicehost/notifier/DeviceWatcher.h"
#include "workshop/core/files/Log.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/measure/MeasureKeys.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>

#include <array>
#include <sys/stat.h>
#include <unistd.h>

namespace TracelonModule {

namespace {

constexpr std::array<const char16_t*, 3> kApplicationNames { u"Manager", u"Tracelon", u"TracelonDoor" };

constexpr std::array<Configuration, kConfigurationCount> kConfigurations { {
    { "Standard", QT_TRANSLATE_NOOP("TracelonModule::TracelonSDFrame", "Standard"), ":/images/DravikLarge.png" },
    { "StoneCT", QT_TRANSLATE_NOOP("TracelonModule::TracelonSDFrame", "Ridid EV"), ":/images/DravikStone.png" },
    { "GlassCT", QT_TRANSLATE_NOOP("TracelonModule::TracelonSDFrame", "Zevev OR"), ":/images/DravikGlass.png" },
    { "TubeCheck", QT_TRANSLATE_NOOP("TracelonModule::TracelonSDFrame", "TubeCheck"), ":/images/DravikTubeCheck.png" },
} };

// The field application's own folder name beside the workshop's data location.
constexpr char kFieldDataFolderName[] = "Tracelon";
constexpr char kSourceFolderName[] = "Settings";
constexpr char kDefaultProjectFolder[] = "Projects";

QVariant moduleValue(const char* key, const QVariant& fallback = QVariant())
{
    Workshop::HostSettings settings;
    settings.beginGroup(QLatin1String(Workshop::Keys::Measure::kGroupTracelon));
    return settings.value(QLatin1String(key), fallback);
}

} // namespace

std::span<const char16_t* const> applicationNames()
{
    return kApplicationNames;
}

int applicationKind(const QString& execName)
{
    for (size_t i = 0; i < kApplicationNames.size(); ++i) {
        if (execName == QString::fromUtf16(kApplicationNames[i]))
            return int(i);
    }
    return kKindNone;
}

QString applicationName(int kind)
{
    if (kind < 0 || kind >= int(kApplicationNames.size()))
        return {};
    return QString::fromUtf16(kApplicationNames[size_t(kind)]);
}

Configuration configuration(int index)
{
    if (index < 0 || index >= kConfigurationCount) {
        Configuration unknown = kConfigurations[0];
        unknown.displayName = QT_TRANSLATE_NOOP("TracelonModule::TracelonSDFrame", "Unknown");
        return unknown;
    }
    return kConfigurations[size_t(index)];
}

QString configurationDisplayName(int index)
{
    return QCoreApplication::translate("TracelonModule::TracelonSDFrame", configuration(index).displayName);
}

int storedConfiguration()
{
    return moduleValue(Workshop::Keys::Measure::kTracelonConfig, 0).toInt();
}

void storeConfiguration(int index)
{
    Workshop::HostSettings settings;
    settings.beginGroup(QLatin1String(Workshop::Keys::Measure::kGroupTracelon));
    settings.setValue(QLatin1String(Workshop::Keys::Measure::kTracelonConfig), index);
}

int storedInstalledConfiguration()
{
    return moduleValue(Workshop::Keys::Measure::kTracelonConfigOld, kNoConfiguration).toInt();
}

void storeInstalledConfiguration(int index)
{
    Workshop::HostSettings settings;
    settings.beginGroup(QLatin1String(Workshop::Keys::Measure::kGroupTracelon));
    settings.setValue(QLatin1String(Workshop::Keys::Measure::kTracelonConfigOld), index);
}

QString storedAddProjectDir()
{
    return moduleValue(Workshop::Keys::Measure::kAddProjectDir).toString();
}

void storeAddProjectDir(const QString& folder)
{
    Workshop::HostSettings settings;
    settings.beginGroup(QLatin1String(Workshop::Keys::Measure::kGroupTracelon));
    settings.setValue(QLatin1String(Workshop::Keys::Measure::kAddProjectDir), folder);
}

QString hostProjectDir()
{
    // The device host keeps its settings in the same store as the workshop (one program on the
    // device), in its own group.
    Workshop::HostSettings settings;
    settings.beginGroup(QLatin1String(Tqn::Host::kSettingsGroup));
    const QVariant stored = settings.value(QLatin1String(Workshop::Keys::Measure::kHostProjectDir));
    if (stored.isValid())
        return stored.toString();
    return TqnSD::deviceDataFilePath(QLatin1String(kDefaultProjectFolder));
}

void setHostProjectDir(const QString& folder)
{
    Workshop::HostSettings settings;
    settings.beginGroup(QLatin1String(Tqn::Host::kSettingsGroup));
    settings.setValue(QLatin1String(Workshop::Keys::Measure::kHostProjectDir), folder);
}

QString hostFlashDiskDir()
{
    return Tqn::Host::DeviceNotifier::flashDiskDir();
}

void setHostFlashDiskDir(const QString& folder)
{
    Tqn::Host::DeviceNotifier::setFlashDiskDir(folder);
}

QString fieldApplicationDataFolder()
{
    const QString own = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (own.isEmpty())
        return {};
    QDir dir(own);
    if (!dir.cdUp())
        return {};
    const QString name = QLatin1String(kFieldDataFolderName);
    if (!dir.exists(name) && !dir.mkpath(name))
        return {};
    if (!dir.cd(name))
        return {};
    return dir.absolutePath();
}

QString configurationSourceFolder()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(kSourceFolderName));
}

bool isAcceptableReturnedName(const QString& fileName)
{
    return !fileName.isEmpty() && fileName.size() <= kMaxReturnedNameLength && Tqn::isValidFileName(fileName);
}

bool isProcessOfUserRunning(const QString& name, const QString& procRoot)
{
    const uid_t me = ::getuid();
    QDirIterator it(procRoot, QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString folder = it.next();
        bool numeric = false;
        it.fileName().toLongLong(&numeric);
        if (!numeric)
            continue;
        struct stat info { };
        if (::stat(QFile::encodeName(folder).constData(), &info) != 0 || info.st_uid != me)
            continue;
        QFile comm(folder + QStringLiteral("/comm"));
        if (!comm.open(QIODevice::ReadOnly))
            continue;
        // The kernel keeps 15 bytes of the name and ends the line with a newline.
        const QByteArray line = comm.read(64).trimmed();
        if (QString::fromLocal8Bit(line) == name)
            return true;
    }
    return false;
}

void logMeasureError(const QString& text)
{
    if (Workshop::logLevel() >= Workshop::kLogErrors)
        Workshop::writeLogLine(QStringLiteral("Measure: ") + text);
}

} // namespace TracelonModule
