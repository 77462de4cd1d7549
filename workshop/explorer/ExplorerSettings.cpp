/*
 * Reads and writes the explorer's part of the application settings and supplies the captions of
 * file types and built-in fields. An ExplorerSettings object enters two nested groups in its
 * constructor and stays in them, so the keys its methods use are relative to the shared or the
 * Morvek subgroup, depending on the constructor. The free functions for the root folders open
 * short-lived objects of their own. Folders read back for browsing are checked against the disk at
 * that moment, with the home folder as the fallback.
 */
#include "workshop/explorer/ExplorerSettings.h"

#include "base/files/FileTypes.h"
#include "sketch/Property.h"
#include "workshop/core/files/Log.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/explorer/ExplorerKeys.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>

#include <array>

namespace ExplorerModule {

namespace {

QString key(const char* text)
{
    return QString::fromLatin1(text);
}

// With an existing file "/data/a.txt" the result is "/data"; an existing folder comes back as it
// was stored.
QString existingFolderOrHome(const QString& value)
{
    if (value.isEmpty())
        return QDir::homePath();
    const QFileInfo info(value);
    if (!info.exists())
        return QDir::homePath();
    return info.isDir() ? value : info.absolutePath();
}

struct TypeName {
    QStringView suffix;
    const char* name;
};

// The names are only marked for translation here; fileTypeName() translates at each lookup, so the
// captions follow the translators installed at that moment.
constexpr std::array kTypeNames {
    TypeName { Tqn::Suffix::Measurement, QT_TRANSLATE_NOOP("ExplorerModule", "Measurement") },
    TypeName { Tqn::Suffix::DrawingFile, QT_TRANSLATE_NOOP("ExplorerModule", "Drawing") },
    TypeName { Tqn::Suffix::Nesting, QT_TRANSLATE_NOOP("ExplorerModule", "Nesting") },
    TypeName { Tqn::Suffix::Quote, QT_TRANSLATE_NOOP("ExplorerModule", "Quotation") },
    TypeName { Tqn::Suffix::Opening, QT_TRANSLATE_NOOP("ExplorerModule", "Opening") },
    TypeName { Tqn::Suffix::Note, QT_TRANSLATE_NOOP("ExplorerModule", "Note") },
};

} // namespace

QStringList sharedRootFolders()
{
    const ExplorerSettings settings;
    QStringList folders;
    for (QString folder : settings.value(key(Workshop::Keys::kRootFolders)).toStringList()) {
        // Replaced by hand because QDir::fromNativeSeparators() converts on Windows alone:
        // "D:\Plans" has to read as "D:/Plans" on every platform.
        folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!folder.isEmpty())
            folders << folder;
    }
    return folders;
}

void setSharedRootFolders(const QStringList& folders)
{
    ExplorerSettings settings;
    // Storing a list also makes the key exist, after which startRootFolders() no longer turns to
    // the projects location.
    settings.setValue(key(Workshop::Keys::kRootFolders), folders);
}

QStringList startRootFolders()
{
    {
        const ExplorerSettings settings;
        // The presence of the key decides, not its content: a stored list without usable entries
        // is returned empty.
        if (settings.contains(key(Workshop::Keys::kRootFolders)))
            return sharedRootFolders();
    }
    // Only a location the user has chosen: the default one would be made in the documents
    // folder of whoever builds an explorer before the first start's wizard has run.
    const QString projects = Workshop::HostSettings().value(Workshop::Keys::kInitialDataFolder).toString().trimmed();
    if (projects.isEmpty())
        return {};
    const QString folder = QDir::cleanPath(QDir::fromNativeSeparators(projects));
    // mkpath() also succeeds for a folder that exists. On failure nothing is stored, so the next
    // call tries again.
    if (!QDir().mkpath(folder)) {
        if (Workshop::logLevel() >= Workshop::kLogErrors)
            Workshop::writeLogLine(QStringLiteral("Explorer: cannot create the projects folder ") + folder);
        return {};
    }
    setSharedRootFolders({ folder });
    return { folder };
}

ExplorerSettings::ExplorerSettings()
{
    beginGroup(key(Workshop::Keys::kGroupExplorer));
    beginGroup(key(Workshop::Keys::kShared));
}

ExplorerSettings::ExplorerSettings(MorvekTag)
{
    beginGroup(key(Workshop::Keys::kGroupExplorer));
    beginGroup(key(kMorvekGroup));
}

std::unique_ptr<ExplorerSettings> ExplorerSettings::forMorvek()
{
    // The constructor is private, which std::make_unique cannot reach.
    std::unique_ptr<ExplorerSettings> settings(new ExplorerSettings(MorvekTag {}));
    if (!settings->value(key(Workshop::Keys::Explorer::kFixedAlignment), false).toBool()) {
        const QString indent = key(Workshop::Keys::Explorer::kExpDxfSketchLineIndent);
        const QString width = key(Workshop::Keys::Explorer::kExpDxfSketchGroupCodeWidth);
        // One stored key is enough to write both, so the pair ends up consistent: a stored indent
        // of 2 without a width becomes 0 and 3. With neither stored, both stay absent.
        if (settings->contains(indent) || settings->contains(width)) {
            settings->setValue(indent, 0);
            settings->setValue(width, 3);
        }
        // Set even when nothing was reset, so layout values stored later are left alone.
        settings->setValue(key(Workshop::Keys::Explorer::kFixedAlignment), true);
    }
    return settings;
}

QString ExplorerSettings::camDxfConfigName() const
{
    return value(key(Workshop::Keys::Explorer::kCamDxfConfigName)).toString();
}

void ExplorerSettings::setCamDxfConfigName(const QString& name)
{
    setValue(key(Workshop::Keys::Explorer::kCamDxfConfigName), name);
}

QFileInfo ExplorerSettings::camDxfConfigFile(bool create) const
{
    const QString folder = QDir(Workshop::defaultDataPath()).filePath(QLatin1String(kCamFolderName));
    // A plain file of that name counts as a missing folder; mkpath() then fails too and the result
    // is empty.
    if (!QFileInfo(folder).isDir()) {
        if (!create || !QDir().mkpath(folder))
            return {};
    }
    // Just the folder has been checked: the configuration file itself may not exist.
    return QFileInfo(QDir(folder).filePath(camDxfConfigName() + Tqn::Suffix::CamDxfConfig.toString()));
}

int ExplorerSettings::lastTubeMasterDataFormat() const
{
    // A missing value and one that is not a number both read as 0.
    return value(key(Workshop::Keys::Explorer::kLastTubeMasterDataFormat), 0).toInt();
}

void ExplorerSettings::setLastTubeMasterDataFormat(int format)
{
    setValue(key(Workshop::Keys::Explorer::kLastTubeMasterDataFormat), format);
}

int ExplorerSettings::tubeRotationType() const
{
    return value(key(Workshop::Keys::Explorer::kTubeRotationType), 0).toInt();
}

QString ExplorerSettings::lastImportTubeMasterDataDir() const
{
    // Checked on reading rather than on storing, since the folder may have gone in between.
    return existingFolderOrHome(value(key(Workshop::Keys::Explorer::kLastImportTubeMasterDataDir)).toString());
}

void ExplorerSettings::setLastImportTubeMasterDataDir(const QString& folder)
{
    setValue(key(Workshop::Keys::Explorer::kLastImportTubeMasterDataDir), folder);
}

QFileInfo currentCamDxfConfigFile(bool create)
{
    return ExplorerSettings().camDxfConfigFile(create);
}

QString browseFolderSetting(const QSettings& settings, const QString& settingsKey)
{
    // The key is relative to whatever group the given settings have open.
    return existingFolderOrHome(settings.value(settingsKey).toString());
}

const QStringList& imageExtensions()
{
    static const QStringList suffixes { QStringLiteral(".jpg"), QStringLiteral(".jpeg"), QStringLiteral(".png") };
    return suffixes;
}

QString fileTypeName(QStringView suffix)
{
    for (const TypeName& entry : kTypeNames) {
        // Compared whole, dot included: ".TQN8" gives "Measurement", while "tqn8" matches nothing
        // and ends below as "Tqn8".
        if (suffix.compare(entry.suffix, Qt::CaseInsensitive) == 0)
            return QCoreApplication::translate("ExplorerModule", entry.name);
    }
    for (const QString& image : imageExtensions()) {
        if (suffix.compare(image, Qt::CaseInsensitive) == 0)
            return QCoreApplication::translate("ExplorerModule", "Image");
    }
    QString name = suffix.startsWith(QLatin1Char('.')) ? suffix.mid(1).toString() : suffix.toString();
    // An empty suffix or a lone dot leaves no first letter to change.
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name;
}

QString standardFieldName(int32_t fieldId, const Tqn::Property& property)
{
    switch (fieldId) {
    case kNameFieldId:
        return QCoreApplication::translate("ExplorerModule", "Name");
    case kTypeFieldId:
        return QCoreApplication::translate("ExplorerModule", "Type");
    case kModifiedFieldId:
        return QCoreApplication::translate("ExplorerModule", "Modified");
    default:
        // Fields that a root defines carry their own caption, shown untranslated.
        return QString::fromStdString(property.name);
    }
}

} // namespace ExplorerModule
