/*
 * Gives the program its folders below the device's project and settings directories, and reads,
 * writes and cleans up the files kept there. Most folder functions make the folder as a side
 * effect and return its path even when that fails. Layer lists, report items and pictures are
 * bounded in size before use, and names from settings or callers are checked before they become
 * file names. The clean-up removes files from project folders unless a measurement, the caller's
 * list or a stopped save protects them, and records removals behind a mutex for later questions.
 */
#include "core/DeviceFolders.h"

#include "basegui/ImageLimits.h"
#include "core/LayerPropertyList.h"
#include "core/ProcessState.h"
#include "core/ProgramConstants.h"
#include "library/FieldKeys.h"

#include "base/files/AtomicFile.h"
#include "base/files/FileHelpers.h"
#include "base/files/FileTypes.h"
#include "base/xml/XmlDepth.h"
#include "base/xml/XmlHelpers.h"
#include "base/xml/XmlRapid.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrReportContent.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QMutex>
#include <QtCore/QSet>
#include <QtCore/QSettings>
#include <QtGui/QImage>
#include <QtGui/QImageReader>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace FieldCore {

namespace {
namespace device_folders {

// A stored list or picture is a few kilobytes; anything far larger is not one of ours.
constexpr qint64 kMaxListBytes = 16 * 1024 * 1024;
// Checked twice: when the file is read, and again for a document handed straight to
// readDefaultReportItems().
constexpr qint64 kMaxReportItemBytes = 4 * 1024 * 1024;
// Checked before parsing, because the parser calls itself for nested elements and deep nesting
// would use up the stack.
constexpr int kMaxXmlDepth = 64;
constexpr int64_t kImageBytes = int64_t { 64 } * 1024 * 1024;

const QLatin1StringView kLayerPropsSuffix(".layprops");
const QLatin1StringView kCamDxfSuffix(".camDxfCfg");

// Only puts the path together; making the folder is left to the callers.
QDir subDir(const QString& base, QLatin1StringView name)
{
    return QDir(QDir(base).absoluteFilePath(name));
}

// The folder's path even when it cannot be made: whoever opens a file there learns why.
QString madePath(const QString& base, QLatin1StringView name)
{
    const QString path = subDir(base, name).absolutePath();
    (void)Tqn::makeFolderPath(path);
    return path;
}

// The name must have passed isValidFileName() before. Asking for the folder may also create it
// together with its default list.
QString layerPropsFile(const QString& name)
{
    return QDir(layerPropsDir()).absoluteFilePath(name + kLayerPropsSuffix);
}

// Compares the part after the last dot, ignoring case: "Part.TQN8" and "notes.old.txt" both count
// and so are never removed by the clean-up.
bool isMeasurementSuffix(const QString& suffix)
{
    static const QLatin1StringView kKept[]
        = { QLatin1StringView("tqn8"), QLatin1StringView("tqno"), QLatin1StringView("txt"), QLatin1StringView("tqpa") };
    return std::any_of(std::begin(kKept), std::end(kKept),
        [&](QLatin1StringView kept) { return suffix.compare(kept, Qt::CaseInsensitive) == 0; });
}

// Whether name carries the measurement's base name as a whole word: bounded by the name's ends
// or by characters that are neither letters nor digits, ignoring case.
bool carriesName(const QString& name, const QString& measurement)
{
    // An empty text is found at every position and could pass for a word, so it is ruled out
    // first.
    if (measurement.isEmpty())
        return false;
    const auto isWordCharacter = [](QChar c) { return c.isLetterOrNumber(); };
    // The search goes on one character after a failed match. For "A1" in "A12-a1" the match at 0
    // fails because a digit follows it; the one at 4 stands between the dash and the end, and
    // counts.
    for (qsizetype at = name.indexOf(measurement, 0, Qt::CaseInsensitive); at >= 0;
         at = name.indexOf(measurement, at + 1, Qt::CaseInsensitive)) {
        const qsizetype end = at + measurement.size();
        const bool startsWord = at == 0 || !isWordCharacter(name[at - 1]);
        const bool endsWord = end == name.size() || !isWordCharacter(name[end]);
        if (startsWord && endsWord)
            return true;
    }
    return false;
}

// The files the start-up's clean-up removed in this run: the program's one thread cleans up, but
// any may ask.
struct RemovedFiles {
    // Hold this for each access to paths.
    QMutex mutex;
    QSet<QString> paths;
};

// Made at the first call, which the language guarantees to be done once even when several threads
// arrive together.
RemovedFiles& removedFiles()
{
    static RemovedFiles removed;
    return removed;
}

// The common form for comparing paths, used for the kept files, the record and the questions to
// it. It works on the text alone, so it also serves a file that is already gone, but two paths
// through different links stay different.
QString cleanedAbsolute(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Works in two passes, because a file may be listed before the measurement that protects it: the
// first collects the measurements' names, the second removes what nothing protects. Subfolders are
// not entered, and one that is there also keeps the folder itself from being removed.
void cleanUpOneFolder(const QDir& folder, const CleanUpLog& log, EmptyProjectFolder empty, const QSet<QString>& keep)
{
    // The files behind a linked folder live elsewhere and are left alone.
    if (QFileInfo(folder.absolutePath()).isSymLink())
        return;
    // Hidden and system files are listed too; unlisted, they would stay behind and keep the folder
    // from being removed.
    const QFileInfoList entries
        = folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    std::vector<QString> measurements;
    const std::vector<Tqn::StoppedSave> stopped = Tqn::stoppedSavesIn(folder.absolutePath());
    bool emptied = false;
    for (const QFileInfo& e : entries) {
        if (e.isSymLink() || !e.isFile())
            continue;
        const Tqn::FileKind kind = Tqn::fileKindOfName(e.fileName());
        // Only the last suffix is cut off, so "part.v2.tqn8" protects files that carry "part.v2".
        if (kind == Tqn::FileKind::Measurement || kind == Tqn::FileKind::Opening)
            measurements.push_back(e.completeBaseName());
    }
    for (const QFileInfo& e : entries) {
        if (e.isSymLink() || !e.isFile() || isMeasurementSuffix(e.suffix()))
            continue;
        // A file that a measurement beside it names is its own or the shop's for it.
        const QString base = e.completeBaseName();
        // With a measurement "plate" beside them, "plate_report.pdf" is kept, since the underscore
        // ends the word, while "plate2.pdf" is not.
        const bool named = std::any_of(
            measurements.begin(), measurements.end(), [&](const QString& m) { return carriesName(base, m); });
        // So is one the rest of the program still uses, by its path.
        if (named || keep.contains(cleanedAbsolute(e.absoluteFilePath())))
            continue;
        // A save stopped before its rename, whose file is missing, holds the only copy of it: the
        // start puts it back or keeps it aside, never this clean-up.
        if (std::any_of(stopped.begin(), stopped.end(),
                [&](const Tqn::StoppedSave& save) { return QFileInfo(save.temporary) == e; }))
            continue;
        const bool removed = QFile::remove(e.absoluteFilePath());
        if (removed && empty == EmptyProjectFolder::RemoveWhenEmptied) {
            // Recorded only in the mode that removes emptied folders. The lock ends with this
            // block, so the log callback below runs without it and may itself call
            // removedByCleanUp().
            RemovedFiles& record = removedFiles();
            const QMutexLocker lock(&record.mutex);
            record.paths.insert(cleanedAbsolute(e.absoluteFilePath()));
        }
        // True once a single file has been removed, whether or not others remain.
        emptied = emptied || removed;
        if (log)
            log(removed ? QStringLiteral("Delete file") : QStringLiteral("Delete file failed"), e.absoluteFilePath());
    }
    // In this mode a folder where nothing was removed stays, even if it was empty before, for
    // instance a newly made project. The other mode tries to remove the folder in any case.
    if (empty == EmptyProjectFolder::RemoveWhenEmptied && !emptied)
        return;
    // rmdir removes only an empty folder.
    QDir parent(folder.absolutePath());
    if (parent.cdUp())
        (void)parent.rmdir(folder.dirName());
}

// Handles the direct subfolders of top, each as one project; files lying in top itself are not
// touched.
void cleanUpFolder(const QDir& top, const CleanUpLog& log, const QSet<QString>& keep)
{
    // Project folders that are links are not ours to clean.
    const QFileInfoList projects
        = top.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden);
    for (const QFileInfo& project : projects)
        cleanUpOneFolder(QDir(project.absoluteFilePath()), log, EmptyProjectFolder::RemoveWhenEmptied, keep);
}

} // namespace device_folders
} // namespace

using namespace device_folders;

// makeFolderPath() answers with an empty path when the folder cannot be made.
bool ensureDirExists(const QDir& dir)
{
    return !Tqn::makeFolderPath(dir.absolutePath()).isEmpty();
}

QDir newProjectsDir()
{
    const QDir dir = subDir(deviceProjectDir(), Program::kNewFolder);
    (void)ensureDirExists(dir);
    return dir;
}

QDir inTransferDir()
{
    const QDir dir = subDir(deviceProjectDir(), Program::kInTransferFolder);
    (void)ensureDirExists(dir);
    return dir;
}

QString userDataDir()
{
    return madePath(deviceProjectDir(), Program::kUserDataFolder);
}

// Unlike its neighbours, this gives an empty string when the folder cannot be made, so callers can
// test for it.
QString libsDir()
{
    const QDir dir = subDir(deviceSettingsDir(), Program::kLibraryFolder);
    return ensureDirExists(dir) ? dir.absolutePath() : QString();
}

QString imagesDir()
{
    return madePath(deviceSettingsDir(), QLatin1StringView("images"));
}

QString attrDefDir()
{
    return madePath(deviceSettingsDir(), Program::kAttrDefFolder);
}

QString pdfDefDir()
{
    return madePath(deviceSettingsDir(), Program::kPdfDefFolder);
}

QString configDir()
{
    return madePath(deviceSettingsDir(), Program::kConfigFolder);
}

// With create false this only names the folder, which may then not exist.
QDir profilesDir(bool create)
{
    const QDir dir = subDir(deviceSettingsDir(), QLatin1StringView("profiles"));
    if (create)
        (void)ensureDirExists(dir);
    return dir;
}

QDir camDxfConfigDir()
{
    const QDir dir = subDir(deviceSettingsDir(), Program::kCamDxfConfigFolder);
    (void)ensureDirExists(dir);
    return dir;
}

QString layerPropsDir()
{
    const QDir dir = subDir(deviceSettingsDir(), Program::kLayerPropsFolder);
    // The default list is written only when the folder is new, so a user who deletes it from an
    // existing folder does not get it back. Storing the list calls this function again through
    // layerPropsFile(); that ends there because the folder exists by then.
    if (!dir.exists() && ensureDirExists(dir)) {
        if (std::unique_ptr<LayerPropertyList> list = createDefaultLayerPropertyList())
            (void)storeLayerPropertyList(*list);
    }
    return dir.absolutePath();
}

QFileInfo defaultCustomInfoFile()
{
    return QFileInfo(QDir(deviceSettingsDir()), Program::kDefaultInfoFile);
}

// A configured "Laser" becomes the path of "Laser.camDxfCfg". An invalid name and a file that does
// not exist both give an empty string.
QString currentCamDxfConfigFile()
{
    const QString name = QSettings().value(QStringLiteral("CamDxfConfiguration")).toString();
    if (!Tqn::isValidFileName(name))
        return QString();
    const QFileInfo file(camDxfConfigDir(), name + kCamDxfSuffix);
    return file.exists() ? file.absoluteFilePath() : QString();
}

// An empty name means the list used last, or "Default List" when the settings hold none. A null
// result covers an invalid name as well as a file that cannot be loaded.
std::unique_ptr<LayerPropertyList> loadLayerPropertyList(const QString& name)
{
    const QString listName = name.isEmpty()
        ? QSettings()
              .value(QLatin1StringView(Field::Keys::kLastLayerProperty), QStringLiteral("Default List"))
              .toString()
        : name;
    // The name becomes a file name: one that could leave the folder loads nothing.
    if (!Tqn::isValidFileName(listName))
        return nullptr;
    return LayerPropertyList::load(layerPropsFile(listName), kMaxListBytes).valueOr(nullptr);
}

// Returns the message to show, or an empty string on success. The name is checked before any path
// is built from it.
QString storeLayerPropertyList(LayerPropertyList& list)
{
    const QString name = list.name() ? QString::fromUtf16(list.name()) : QString();
    if (name.isEmpty())
        return QCoreApplication::translate("Tracelon8_3D", "Provide a name for the list.");
    if (!Tqn::isValidFileName(name))
        return QCoreApplication::translate("Tracelon8_3D", "Invalid Name");
    const QString path = layerPropsFile(name);
    const QFileInfo info(path);
    // The owner's write bit, not access(): a rename would replace a protected file even for a
    // user who may not write it, and the device runs as a user who may write everything.
    if (info.exists() && !(info.permissions() & QFileDevice::WriteOwner))
        return QCoreApplication::translate("FileOperations", "The file is write protected.");
    if (!LayerPropertyList::save(list, path)) {
        // The list still differs from what is on the disk, so it has to count as unsaved.
        list.setModified(true);
        return QCoreApplication::translate("Tracelon8_3D", "Cannot write to the file.");
    }
    return QString();
}

// Gives the layer the name and colour at this index of the last used list, which is read from the
// disk at each call. False means that the layer is unchanged: the setting is off (it is on when
// missing), there is no list, or the index is out of range.
bool applyLayerProperty(int32_t index, TqnSD::MsrLayer& layer)
{
    if (!QSettings().value(QLatin1StringView(Field::Keys::kApplyLayerPropertyInMsr), true).toBool())
        return false;
    const std::unique_ptr<LayerPropertyList> list = loadLayerPropertyList(QString());
    if (!list || index < 0 || index >= list->count())
        return false;
    const LayerProperty& property = (*list)[index];
    layer.setName(property.name());
    (void)layer.setColor(uint32_t(property.color()));
    return true;
}

// Too large, too deep, malformed and without the expected top element all end the same way, in
// empty content.
TqnSD::MsrReportContent readDefaultReportItems(const QByteArray& document)
{
    if (document.size() > kMaxReportItemBytes
        || Tqn::xmlNestingDepth(document.constData(), size_t(document.size())) > kMaxXmlDepth)
        return {};
    // The parser works in place: it needs a closing zero, writes into the text and keeps pointers
    // to it. Hence the copy, which leaves the caller's bytes as they are and, declared outside the
    // try block, outlives the document.
    QByteArray text = document;
    text.append('\0');
    try {
        Tqn::XmlDocument doc;
        doc.parse<0>(text.data());
        const Tqn::XmlNode* top = doc.first_node("reportItemList");
        if (!top)
            return {};
        return TqnSD::MsrReportContent::readXml(top);
    }
    catch (const std::exception&) {
        return {};
    }
}

TqnSD::MsrReportContent& loadDefaultReportItemList(TqnSD::MsrReportContent& list)
{
    // Cleared first, so a missing or unreadable file gives an empty list and not the caller's old
    // entries.
    list = {};
    QByteArray bytes;
    if (Tqn::readWholeFile(defaultCustomInfoFile().absoluteFilePath(), kMaxReportItemBytes, bytes, nullptr))
        list = readDefaultReportItems(bytes);
    return list;
}

bool writeXmlFile(const Tqn::XmlDocument& document, const QFileInfo& file)
{
    // The whole document is turned into text in memory before the file is touched.
    std::string text;
    rapidxml::print(std::back_inserter(text), document, 0);
    return Tqn::writeWholeFile(file.absoluteFilePath(), QByteArray::fromStdString(text), nullptr);
}

// A null image stands for a picture that is too large as well as for one that cannot be read;
// companyLogo() answers both with the default logo.
QImage readBoundedImage(const QString& path)
{
    QImageReader reader(path);
    // Qt's limit is one value for the process: bound this picture by the size its header gives.
    if (!Tqn::pictureFits(reader.size(), kImageBytes))
        return {};
    return reader.read();
}

QPixmap defaultCompanyLogo()
{
    return QPixmap::fromImage(readBoundedImage(QStringLiteral(":/images/DravikLarge.png")));
}

QPixmap companyLogo(const QString& logoFileName)
{
    // The check keeps a configured name from pointing outside the images folder.
    if (!logoFileName.isEmpty() && Tqn::isValidFileName(logoFileName)) {
        const QImage image = readBoundedImage(QDir(imagesDir()).absoluteFilePath(logoFileName));
        if (!image.isNull())
            return QPixmap::fromImage(image);
    }
    return defaultCompanyLogo();
}

// Passes no files to keep, so only measurements beside a file and stopped saves protect it.
void cleanUpProjectFolder(const QDir& folder, const CleanUpLog& log, EmptyProjectFolder empty)
{
    cleanUpOneFolder(folder, log, empty, {});
}

// Knows only the removals made in the mode that removes emptied folders. Entries are never taken
// out again, so a path stays known even if a new file is later written there.
bool removedByCleanUp(const QString& path)
{
    RemovedFiles& record = removedFiles();
    const QMutexLocker lock(&record.mutex);
    return record.paths.contains(cleanedAbsolute(path));
}

void cleanUpProjectFolders(const QString& projectDir, const CleanUpLog& log, const QStringList& keep)
{
    const QString cleaned = QDir::cleanPath(projectDir);
    // An empty or relative path would depend on the current directory, and the root is no project
    // directory, so nothing is removed for them.
    if (projectDir.isEmpty() || QDir::isRelativePath(projectDir) || cleaned == QLatin1StringView("/")) {
        if (log)
            log(QStringLiteral("Skip clean-up"), projectDir);
        return;
    }
    // Brought into the same form that the clean-up uses for its lookups, or a path written with
    // "." or ".." would not be recognised.
    QSet<QString> kept;
    for (const QString& path : keep) {
        if (!path.isEmpty())
            kept.insert(cleanedAbsolute(path));
    }
    // The two folders are handled independently: one that cannot be made, or is a link, does not
    // keep the other from being cleaned.
    for (QLatin1StringView name : { Program::kNewFolder, Program::kInTransferFolder }) {
        const QDir top = subDir(cleaned, name);
        if (!ensureDirExists(top))
            continue;
        if (QFileInfo(top.absolutePath()).isSymLink()) {
            if (log)
                log(QStringLiteral("Skip clean-up"), top.absolutePath());
            continue;
        }
        cleanUpFolder(top, log, kept);
    }
}

} // namespace FieldCore
