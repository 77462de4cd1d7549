/*
 * Finds, reads and writes the info attributes of a project, and works out which template files
 * describe them. The template paths start from the info configuration named in the settings, which
 * is read from disk again on each call. Loading tries the stored info file first, then a template,
 * then a built-in list. Storing goes to the project's folder under "new", which is created when
 * needed.
 */
#include "projects/ProjectInfoFile.h"

#include "core/DeviceFolders.h"
#include "drawing/MeasurementSettings.h"

#include "base/files/FileHelpers.h"
#include "base/files/FileTypes.h"
#include "base/persistence/Document.h"
#include "base/streams/ByteArrayStream.h"
#include "base/text/FieldAppKeys.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataDef.h"
#include "report/InfoConfig.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QSettings>

#include <string>

namespace FieldProjects {

namespace {
namespace project_info_file {

const QLatin1StringView kTemplateSuffix(".tqad");
const QLatin1StringView kConfigSuffix(".iconf");

// The texts are looked up in the context "FileOperations", so translations for the messages below
// must be filed under that name.
QString tr(const char* text)
{
    return QCoreApplication::translate("FileOperations", text);
}

// Null when the configured name is no file name, its file is not there or it does not load.
// Callers treat all three alike, as having no configuration.
std::unique_ptr<Tqn::InfoConfig> currentInfoConfig()
{
    const QString name = FieldDrawing::infoConfigurationName();
    if (!Tqn::isValidFileName(name))
        return nullptr;
    const QString path = QDir(FieldCore::configDir()).absoluteFilePath(name + kConfigSuffix);
    if (!QFileInfo(path).isFile())
        return nullptr;
    return std::unique_ptr<Tqn::InfoConfig>(Tqn::InfoConfig::loadFile(path));
}

// An empty result means no template. A null name is turned into an empty text before the check,
// since fromUtf16 needs no call then.
QString templatePath(const char16_t* name)
{
    const QString text = name ? QString::fromUtf16(name) : QString();
    if (!Tqn::isValidFileName(text))
        return {};
    return QDir(FieldCore::attrDefDir()).absoluteFilePath(text + kTemplateSuffix);
}

} // namespace project_info_file
} // namespace

// Only builds the path, without looking at the disk: the file and even the folder may not exist.
// It points below "new" also for a project that so far lies only in "inTransfer".
QString projectInfoFilePath(const QString& project)
{
    if (!Tqn::isValidFileName(project))
        return {};
    return QDir(FieldCore::newProjectsDir().absoluteFilePath(project)).absoluteFilePath(kProjectInfoFileName);
}

QString projectTemplatePath()
{
    const std::unique_ptr<Tqn::InfoConfig> config = project_info_file::currentInfoConfig();
    return config ? project_info_file::templatePath(config->projectTemplateName()) : QString();
}

QString measurementTemplatePath()
{
    const std::unique_ptr<Tqn::InfoConfig> config = project_info_file::currentInfoConfig();
    return config ? project_info_file::templatePath(config->measurementTemplateName()) : QString();
}

QString reportTemplatePath()
{
    const std::unique_ptr<Tqn::InfoConfig> config = project_info_file::currentInfoConfig();
    // The default from the settings applies only when no configuration loads. A configuration
    // without a PDF template name gives an empty name here, not the default.
    const QString name = config
        ? (config->pdfTemplateName() ? QString::fromUtf16(config->pdfTemplateName()) : QString())
        : defaultPdfTemplateName();
    if (!Tqn::isValidFileName(name))
        return {};
    return QDir(FieldCore::pdfDefDir()).absoluteFilePath(name + QStringLiteral(".pdfTmpl"));
}

// This and the two getters below give an empty string when the key is not set.
QString defaultProjectTemplateName()
{
    return QSettings().value(QLatin1String(Tqn::FieldAppKeys::kPrjAttrDefinitions)).toString();
}

QString defaultMeasurementTemplateName()
{
    return QSettings().value(QLatin1String(Tqn::FieldAppKeys::kMsrAttrDefinitions)).toString();
}

QString defaultPdfTemplateName()
{
    return QSettings().value(QLatin1String(Tqn::FieldAppKeys::kPdfDefinitions)).toString();
}

QString reportLogoName()
{
    const std::unique_ptr<Tqn::InfoConfig> config = project_info_file::currentInfoConfig();
    // fromUtf16 copies the characters, so the name outlives the configuration, which is freed on
    // return.
    const QString name = config && config->logoName() ? QString::fromUtf16(config->logoName()) : QString();
    return Tqn::isValidFileName(name) ? name : QString();
}

bool saveTemplateAsDefault(const TqnSD::MsrAttrDefList& definitions, bool measurement)
{
    // The flag picks the template file to overwrite. Without a configuration that names one the
    // path is empty, and the result is false with nothing written.
    const QString path = measurement ? measurementTemplatePath() : projectTemplatePath();
    return !path.isEmpty() && TqnSD::MsrAttrDefList::save(definitions, path);
}

std::unique_ptr<TqnSD::MsrAttrDefList> builtInInfoDefinitions()
{
    auto definitions = std::make_unique<TqnSD::MsrAttrDefList>();
    (void)definitions->append(TqnSD::MsrAttrDefString(u"User", false, true, false));
    (void)definitions->append(TqnSD::MsrAttrDefString(u"Location", false, true, false));
    (void)definitions->append(TqnSD::MsrAttrDefRemark(u"Remarks", false));
    return definitions;
}

// Null stands for an empty path, a missing file or one that cannot be read within
// kMaxInfoFileBytes, which lets the caller fall back to other definitions.
std::unique_ptr<TqnSD::MsrAttrDefList> loadInfoTemplate(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return nullptr;
    QByteArray bytes;
    if (!Tqn::readWholeFile(path, kMaxInfoFileBytes, bytes, nullptr))
        return nullptr;
    Tqn::ByteArrayReader source(bytes);
    return TqnSD::MsrAttrDefList::read(source);
}

std::unique_ptr<TqnSD::MsrAttrList> readProjectInfo(const QByteArray& bytes)
{
    TqnSD::MsrDataDef types;
    Ulv::LoadResult<TqnSD::MsrAttrList> loaded = Ulv::loadMain<TqnSD::MsrAttrList>(types, bytes);
    return loaded ? std::move(loaded.object) : nullptr;
}

// The result is never null. An info file that is missing or does not read is passed over silently,
// and a new list is made from the template or, failing that, from the built-in definitions.
std::unique_ptr<TqnSD::MsrAttrList> loadProjectInfoFile(const QFileInfo& infoFile, const QString& templatePath)
{
    QByteArray bytes;
    if (!infoFile.filePath().isEmpty() && infoFile.isFile()
        && Tqn::readWholeFile(infoFile.absoluteFilePath(), kMaxInfoFileBytes, bytes, nullptr)) {
        // Reading the bytes is not enough: content that does not parse as an attribute list gives
        // null and falls through to the template.
        if (std::unique_ptr<TqnSD::MsrAttrList> stored = readProjectInfo(bytes))
            return stored;
    }
    std::unique_ptr<TqnSD::MsrAttrDefList> definitions = loadInfoTemplate(templatePath);
    if (!definitions)
        definitions = builtInInfoDefinitions();
    return std::make_unique<TqnSD::MsrAttrList>(*definitions);
}

Tqn::Result<void> storeProjectInfoFile(const QString& project, const TqnSD::MsrAttrList& list)
{
    using project_info_file::tr;
    if (!Tqn::isValidFileName(project))
        return Tqn::Failure(tr("The project name is not valid."), project);
    const QDir working = FieldCore::newProjectsDir();
    const QFileInfo folder(working.absoluteFilePath(project));
    // The order matters. exists follows links, so a link with a missing target would look like a
    // free name if isSymLink were not asked first. ensureDirExists runs only after both tests
    // pass, so nothing is created when a link or a plain file holds the project's name.
    if (folder.isSymLink() || (folder.exists() && !folder.isDir())
        || !FieldCore::ensureDirExists(QDir(folder.filePath())))
        return Tqn::Failure(tr("Cannot create the project directory."), folder.absoluteFilePath());
    const QString path = projectInfoFilePath(project);
    // A directory may already hold the info file's name; this reports it before any writing
    // starts.
    if (QFileInfo(path).isDir())
        return Tqn::Failure(tr("Cannot write to the file."), path);
    TqnSD::MsrDataDef types;
    std::string error;
    if (!Ulv::saveMainFile(types, list, path, &error))
        return Tqn::Failure(tr("Cannot write to the file."), path);
    return {};
}

} // namespace FieldProjects
