/*
 * Carries out the explorer's changes on disk: creating, renaming, deleting and importing projects
 * and files, and saving measurements. An operation checks the name, turns the explorer path into a
 * disk path with resolveInsideRoot, looks for something already there, and only then touches the
 * disk. After a successful change it passes the root-relative paths to the database's updatePaths,
 * so that the cached tree follows the disk. Questions to the user and the trash come in through
 * OperationContext; a missing prompt counts as a no. Imports of whole projects are built in a
 * hidden folder first and moved into place when complete.
 */
#include "workshop/explorer/ExplorerOperations.h"

#include "base/files/FileHelpers.h"
#include "base/files/FileTypes.h"
#include "measurement/MeasurementFiles.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrProject.h"
#include "measurement/TubeCheckData.h"
#include "widgets/services/Archive.h"
#include "workshop/explorer/ExplorerDatabase.h"
#include "workshop/explorer/ExplorerRoots.h"
#include "workshop/explorer/ExplorerSettings.h"
#include "workshop/explorer/FileTypeReaders.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUuid>

#include <cerrno>
#include <set>

#include <fcntl.h>
#include <unistd.h>

namespace ExplorerModule {

namespace {

// Free functions have no class to give a translation context, so the texts here share the context
// "ExplorerModule".
QString tr(const char* text)
{
    return QCoreApplication::translate("ExplorerModule", text);
}

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The root with its links resolved, to be compared with other resolved paths. Empty when the root
// folder does not exist on disk.
QString canonicalRoot(const ExplorerDatabase& database)
{
    return QFileInfo(database.rootFolder()).canonicalFilePath();
}

// The slash after the root keeps siblings out: with root "/srv/jobs", "/srv/jobs2/a" is not
// inside. The root itself is not inside either. An empty root is refused first, because the prefix
// would then be "/" and match every absolute path.
bool isInside(const QString& root, const QString& path)
{
    return !root.isEmpty() && path.startsWith(root + QLatin1Char('/'));
}

bool isImageName(const QString& name)
{
    const QStringList& images = imageExtensions();
    return std::any_of(images.begin(), images.end(), [&](const QString& s) { return Tqn::hasSuffix(name, s); });
}

// A name from a user, an archive or a project file: the file-name rule, and never one the
// cache hides (a leading dot, the property files).
QString checkEntryName(const QString& name)
{
    const QString refused = checkFileName(name);
    if (!refused.isEmpty())
        return refused;
    if (isSkippedName(name))
        return tr("\"%1\" is a name the explorer keeps for itself.").arg(name);
    return {};
}

// The project folder (top level of the root) for a new project of that name: its path, or a
// reason. A name that is taken gives the path as well; the caller decides about replacing.
struct NewProjectTarget {
    // Left empty when the path does not resolve inside the root; error is then set.
    QString folder; // absolute
    Workshop::ExplorerPath path;
    QString error;
};

NewProjectTarget newProjectTarget(const ExplorerDatabase& database, const QString& name)
{
    NewProjectTarget target;
    const QString refused = checkEntryName(name);
    if (!refused.isEmpty()) {
        target.error = refused;
        return target;
    }
    // Ends in a slash, which marks a folder in explorer paths.
    target.path = database.rootName() + QLatin1Char('/') + name + QLatin1Char('/');
    target.folder = resolveInsideRoot(database, target.path);
    if (target.folder.isEmpty())
        target.error = tr("\"%1\" is not inside the root folder \"%2\".").arg(name, database.rootName());
    return target;
}

// A hidden folder beside the target that an import is built in; the cache never lists it.
QString buildFolderBeside(const QString& target)
{
    // The same parent folder as the target lets the final step be a plain rename, and the random
    // part keeps two imports of one name apart. A target "/srv/jobs/Kitchen" gives
    // "/srv/jobs/.import-<uuid>-Kitchen".
    const QFileInfo info(target);
    return info.absolutePath() + QStringLiteral("/.import-") + QUuid::createUuid().toString(QUuid::WithoutBraces)
        + QLatin1Char('-') + info.fileName();
}

// Moves the finished build folder to the target, the old project going to the trash (or, with
// no trash, away for good: the user has agreed to replace it).
OperationResult putProjectInPlace(ExplorerDatabase& database, const QString& built, const QString& target,
    const Workshop::ExplorerPath& path, const OperationContext& context)
{
    const QFileInfo old(target);
    // exists() follows links, so a link whose target is gone needs the isSymLink() test to be
    // noticed.
    if (old.exists() || old.isSymLink()) {
        // A link is removed as a link and what it points to stays. Otherwise the trash is tried
        // first, and removeDirectory runs only if there is no trash or it refuses.
        const bool gone = old.isSymLink() ? QFile::remove(target)
                                          : ((context.trash && context.trash(target)) || Tqn::removeDirectory(target));
        if (!gone) {
            Tqn::removeDirectory(built);
            return OperationResult::failed(tr("Cannot remove the old project \"%1\".").arg(native(target)));
        }
    }
    // The target name must be free by now, since the rename does not replace. From the removal
    // above until this succeeds, no project of that name exists; if it fails, the build folder is
    // dropped too.
    if (!QDir().rename(built, target)) {
        Tqn::removeDirectory(built);
        return OperationResult::failed(tr("Cannot create the project \"%1\".").arg(native(target)));
    }
    // A new project lies directly in the root, so its folder name alone is its root-relative path.
    database.updatePaths({ QFileInfo(target).fileName() });
    return OperationResult::done(path);
}

// Asks before a project of that name is replaced; true when the import may go on.
bool mayReplaceProject(const QString& folder, const QString& name, const OperationContext& context)
{
    const QFileInfo info(folder);
    if (!info.exists() && !info.isSymLink())
        return true;
    // Without a prompt nobody can agree, so an existing project is not replaced.
    return context.prompts.ask
        && context.prompts.ask(
            context.parent, tr("Project \"%1\" already exists.\nDo you want to replace it?").arg(name));
}

// Whether nothing can be made, renamed or removed in the folder: its permissions, or a share
// mounted read-only, refuse it.
bool isReadOnlyFolder(const QString& folder)
{
    // As the program's own calls are judged: by its effective rights, not its real ones.
    if (::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK, AT_EACCESS) == 0)
        return false;
    // Other errors, such as a folder that does not exist, do not count as read-only; the operation
    // itself then reports what went wrong.
    return errno == EACCES || errno == EPERM || errno == EROFS;
}

// The explorer path of a folder of the root given on disk (resolved), as the user knows it.
QString explorerFolderText(const ExplorerDatabase& database, const QString& folder)
{
    const QString root = canonicalRoot(database);
    if (folder == root)
        return database.rootName();
    // The +1 skips the slash after the root: with root "/srv/jobs" (9 characters),
    // "/srv/jobs/Kitchen/A" is cut at 10 to "Kitchen/A" and gets the root's name in front. A
    // folder outside the root is shown with its disk path.
    if (isInside(root, folder))
        return Workshop::toNativePath(database.rootName() + QLatin1Char('/') + folder.mid(root.size() + 1));
    return native(folder);
}

// The first read-only folder of a tree, the folder itself first (links are not followed: a
// link goes as a link); empty when every one may be emptied.
QString firstReadOnlyFolder(const QString& folder)
{
    if (isReadOnlyFolder(folder))
        return folder;
    // Hidden folders are included because a permanent delete has to empty them as well.
    QDirIterator below(
        folder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (below.hasNext()) {
        const QString next = below.next();
        if (isReadOnlyFolder(next))
            return next;
    }
    return {};
}

// Gives a name not yet in taken and records it. Names are compared in lower case, so "top" after
// "Top" becomes "top (2)" and the two files do not collide on a file system that ignores case. The
// number is added to the wanted name, so a third one is "top (3)" and not "top (2) (3)".
QString uniqueName(const QString& wanted, std::set<QString>& taken)
{
    QString name = wanted;
    for (int n = 2; taken.count(name.toLower()); ++n)
        name = QStringLiteral("%1 (%2)").arg(wanted).arg(n);
    taken.insert(name.toLower());
    return name;
}

} // namespace

// Chooses by suffix alone, without opening the file; a name that no rule matches is left to the
// desktop.
OpenTarget openTargetFor(QStringView fileName)
{
    using namespace Tqn;
    if (hasSuffix(fileName, Suffix::DrawingFile) || hasSuffix(fileName, Suffix::Measurement)
        || hasSuffix(fileName, Suffix::Opening) || hasSuffix(fileName, Suffix::Dxf))
        return OpenTarget::Draw;
    if (hasSuffix(fileName, Suffix::Nesting))
        return OpenTarget::Nest;
    if (hasSuffix(fileName, Suffix::Quote))
        return OpenTarget::Quote;
    if (isImageName(fileName.toString()))
        return OpenTarget::Image;
    return OpenTarget::Desktop;
}

TrashFunction desktopTrash()
{
    return [](const QString& path) { return QFile::moveToTrash(path); };
}

// Drops the root's name and one trailing slash: "Jobs/Kitchen/" gives "Kitchen", while "Jobs/" and
// "Jobs" give an empty string. The operations below rely on that empty result to recognise a root,
// and updatePaths is given paths in this form.
QString rootRelativePath(const Workshop::ExplorerPath& path)
{
    const qsizetype slash = path.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return {};
    QString rest = path.mid(slash + 1);
    if (rest.endsWith(QLatin1Char('/')))
        rest.chop(1);
    return rest;
}

// Maps an explorer path to a disk path and returns an empty string unless it lies inside the
// resolved root. A project that is a link leading out of the root is thus refused for the entries
// below it. The last name is not resolved, so that a link is renamed or deleted itself and not its
// target. The entry need not exist, which lets callers ask about names they are about to create.
QString resolveInsideRoot(const ExplorerDatabase& database, const Workshop::ExplorerPath& path)
{
    const QString absolute = database.absolutePath(path);
    const QString root = canonicalRoot(database);
    if (absolute.isEmpty() || root.isEmpty())
        return {};
    if (rootRelativePath(path).isEmpty())
        return root;
    // Every folder on the way resolved, the last name kept as it is.
    const QFileInfo info(absolute);
    QString folder = info.absolutePath();
    QStringList missing;
    // canonicalFilePath() gives nothing for a path that does not exist, so this climbs to the
    // nearest existing folder and remembers the names passed. The size test ends the climb at "/".
    while (!QFileInfo::exists(folder) && folder.size() > 1) {
        missing.prepend(QFileInfo(folder).fileName());
        folder = QFileInfo(folder).absolutePath();
    }
    QString real = QFileInfo(folder).canonicalFilePath();
    if (real.isEmpty())
        return {};
    // Puts the missing names back in their order: for "/srv/jobs/A/B/c" with only "/srv/jobs"
    // existing, missing holds A, B and real becomes "/srv/jobs/A/B/c".
    for (const QString& name : missing)
        real += QLatin1Char('/') + name;
    real += QLatin1Char('/') + info.fileName();
    return isInside(root, real) ? real : QString();
}

// Tells beforehand whether a read-only folder stands in the way of a rename or delete. A success
// only means that no such folder was found at the entry's own level; folders deeper down are
// looked at by deleteEntry before it deletes for good.
Tqn::Result<void> readOnlyRefusal(
    const ExplorerDatabase& database, const Workshop::ExplorerPath& path, ChangeKind change)
{
    const QString entry = resolveInsideRoot(database, path);
    // Roots and paths that do not resolve are not refused here; renameEntry and deleteEntry report
    // those themselves before they call this.
    if (entry.isEmpty() || rootRelativePath(path).isEmpty())
        return {};
    const QFileInfo info(entry);
    const QString holder = info.absolutePath();
    // A folder that moves to another folder (a rename keeps it in its own, the trash does not)
    // is changed itself, as its parent is.
    QString blocked;
    // Renaming or removing an entry writes to the folder that holds it, so the permissions of a
    // file itself do not matter.
    if (isReadOnlyFolder(holder))
        blocked = holder;
    else if (change == ChangeKind::Delete && info.isDir() && !info.isSymLink() && isReadOnlyFolder(entry))
        blocked = entry;
    if (blocked.isEmpty())
        return {};
    const QString shown = Workshop::toNativePath(path);
    const QString folder = explorerFolderText(database, blocked);
    return Tqn::Failure(change == ChangeKind::Rename
            ? tr("\"%1\" cannot be renamed: the folder \"%2\" is read-only.").arg(shown, folder)
            : tr("\"%1\" cannot be deleted: the folder \"%2\" is read-only.").arg(shown, folder),
        blocked);
}

OperationResult createProject(ExplorerDatabase& database, const Workshop::ExplorerPath& parent, const QString& name)
{
    const QString refused = checkEntryName(name);
    if (!refused.isEmpty())
        return OperationResult::failed(refused);
    // An empty parent or a root gives the top level. A path ending in a slash is a folder and is
    // used as it is; other paths are taken as a file, and the project goes into the folder that
    // holds it.
    const Workshop::ExplorerPath base = parent.isEmpty() || Workshop::isRootPath(parent)
        ? database.rootName() + QLatin1Char('/')
        : (parent.endsWith(QLatin1Char('/')) ? parent : Workshop::parentFolderPath(parent));
    const Workshop::ExplorerPath path = base + name + QLatin1Char('/');
    const QString folder = resolveInsideRoot(database, path);
    if (folder.isEmpty())
        return OperationResult::failed(
            tr("\"%1\" is not inside the root folder \"%2\".").arg(name, database.rootName()));
    const QFileInfo info(folder);
    if (info.exists() || info.isSymLink())
        return OperationResult::failed(tr("\"%1\" already exists.").arg(native(folder)));
    // mkdir makes only the last level, so the call fails when the parent folder is missing instead
    // of creating a chain of folders.
    if (!QDir(info.absolutePath()).mkdir(info.fileName()))
        return OperationResult::failed(tr("Cannot create the folder \"%1\".").arg(native(folder)));
    database.updatePaths({ rootRelativePath(path) });
    return OperationResult::done(path);
}

// Renames within the same folder. For a file, newName comes without its suffix and the old suffix
// is put back, so a rename does not change the file type. On success the result carries the new
// path.
OperationResult renameEntry(ExplorerDatabase& database, const Workshop::ExplorerPath& path, const QString& newName)
{
    const bool isFile = Workshop::hasFileNamePart(path);
    if (rootRelativePath(path).isEmpty())
        return OperationResult::failed(tr("A root folder cannot be renamed here."));
    // The complete name is checked, suffix included, since that is what will stand on disk.
    const QString refused = checkEntryName(isFile ? newName + Workshop::fileSuffix(path) : newName);
    if (!refused.isEmpty())
        return OperationResult::failed(refused);
    const QString from = resolveInsideRoot(database, path);
    if (from.isEmpty() || !QFileInfo(from).exists())
        return OperationResult::failed(tr("\"%1\" does not exist.").arg(Workshop::toNativePath(path)));
    if (const Tqn::Result<void> writable = readOnlyRefusal(database, path, ChangeKind::Rename); !writable)
        return OperationResult::failed(writable.message());
    // Only a dot in the last part counts: "Jobs/v1.2/notes" has one in its folder, and the file
    // still gets no suffix.
    const QString suffix = isFile && path.mid(path.lastIndexOf(QLatin1Char('/')) + 1).contains(QLatin1Char('.'))
        ? Workshop::fileSuffix(path)
        : QString();
    Workshop::ExplorerPath parent = Workshop::parentFolderPath(path);
    if (!parent.endsWith(QLatin1Char('/')))
        parent += QLatin1Char('/'); // a top-level project's parent is the root
    const Workshop::ExplorerPath target = isFile ? parent + newName + suffix : parent + newName + QLatin1Char('/');
    const QString to = resolveInsideRoot(database, target);
    if (to.isEmpty())
        return OperationResult::failed(tr("\"%1\" is not inside the root folder.").arg(newName));
    // Checked before the rename so that the user gets the real reason; the second test catches a
    // link whose target is gone.
    if (QFileInfo(to).exists() || QFileInfo(to).isSymLink())
        return OperationResult::failed(tr("\"%1\" already exists.").arg(Workshop::toNativePath(target)));
    // Qt renames without replacing: a name taken meanwhile is not lost. What errno holds after
    // it failed is of whichever of its fallbacks ran last (on a share, a link() that a folder
    // refuses), so the reason is the one the folder itself gives.
    if (!QDir().rename(from, to)) {
        // The causes are looked for again here, because permissions or the target may have changed
        // since the checks above.
        const QString holder = QFileInfo(from).absolutePath();
        const QString shown = Workshop::toNativePath(path);
        if (isReadOnlyFolder(holder))
            return OperationResult::failed(tr("\"%1\" cannot be renamed: the folder \"%2\" is read-only.")
                                               .arg(shown, explorerFolderText(database, holder)));
        if (QFileInfo(to).exists() || QFileInfo(to).isSymLink())
            return OperationResult::failed(tr("\"%1\" already exists.").arg(Workshop::toNativePath(target)));
        return OperationResult::failed(tr("\"%1\" cannot be renamed: %2.").arg(shown, tr("the system refused it")));
    }
    // Both paths are passed: the old one because it is gone, the new one because it has appeared.
    database.updatePaths({ rootRelativePath(path), rootRelativePath(target) });
    return OperationResult::done(target);
}

// Tries the gentlest way first: a link is simply removed, other entries go to the trash, and only
// when that fails is the user asked about deleting for good. A declined question gives a cancelled
// result, not a failure, and leaves the entry alone.
OperationResult deleteEntry(
    ExplorerDatabase& database, const Workshop::ExplorerPath& path, const OperationContext& context)
{
    if (rootRelativePath(path).isEmpty())
        return OperationResult::failed(tr("A root folder is never deleted."));
    const QString target = resolveInsideRoot(database, path);
    if (target.isEmpty())
        return OperationResult::failed(tr("\"%1\" is not inside the root folder.").arg(Workshop::toNativePath(path)));
    const QFileInfo info(target);
    const QString shown = Workshop::toNativePath(path);
    if (!info.exists() && !info.isSymLink())
        return OperationResult::failed(tr("\"%1\" does not exist.").arg(shown));
    // Comes before the trash and the question, so the user is not asked to confirm a delete that
    // the folder would refuse.
    if (const Tqn::Result<void> writable = readOnlyRefusal(database, path, ChangeKind::Delete); !writable)
        return OperationResult::failed(writable.message());
    bool gone = false;
    if (info.isSymLink()) {
        gone = QFile::remove(target); // the link, never what it points to
    }
    else if (context.trash && context.trash(target)) {
        gone = true;
    }
    else {
        // Deleting for good empties every folder of a project: one that is read-only would
        // stop it half-way, after the question.
        if (const QString blocked = info.isDir() ? firstReadOnlyFolder(target) : QString(); !blocked.isEmpty())
            return OperationResult::failed(tr("\"%1\" cannot be deleted: the folder \"%2\" is read-only.")
                                               .arg(shown, explorerFolderText(database, blocked)));
        const QString question = tr("\"%1\" cannot be moved to the trash.\nDelete it permanently?").arg(shown);
        // A missing prompt counts as a no: nothing is deleted permanently without an answer.
        if (!context.prompts.ask || !context.prompts.ask(context.parent, question))
            return OperationResult::cancelled();
        gone = info.isDir() ? Tqn::removeDirectory(target) : QFile::remove(target);
    }
    if (!gone)
        return OperationResult::failed(tr("\"%1\" cannot be deleted.").arg(shown));
    database.updatePaths({ rootRelativePath(path) });
    return OperationResult::done(path);
}

// Sends zipped projects and project files to their own imports, which make a new top-level project
// and ignore the project argument. Other files are copied into the given project under their own
// name.
OperationResult importFile(ExplorerDatabase& database, const Workshop::ExplorerPath& project, const QString& sourceFile,
    const OperationContext& context)
{
    const QFileInfo source(sourceFile);
    if (Tqn::hasSuffix(source.fileName(), Tqn::Suffix::ZippedProject))
        return importZippedProject(database, sourceFile, context);
    if (Tqn::hasSuffix(source.fileName(), Tqn::Suffix::Project))
        return importProjectFile(database, sourceFile, context);
    // From here on a project is needed: a path to a file, or a root itself, cannot take the copy.
    if (project.isEmpty() || Workshop::hasFileNamePart(project) || rootRelativePath(project).isEmpty())
        return OperationResult::failed(tr("Choose a project to import \"%1\" into.").arg(source.fileName()));
    const QString refused = checkEntryName(source.fileName());
    if (!refused.isEmpty())
        return OperationResult::failed(refused);
    if (!source.isFile())
        return OperationResult::failed(tr("\"%1\" is not a file.").arg(native(sourceFile)));
    // An image is decoded once before the copy, so a file that merely has an image suffix does not
    // get into the project.
    if (isImageName(source.fileName()) && imagePreview(sourceFile).isNull())
        return OperationResult::failed(tr("\"%1\" is not an image that can be read.").arg(native(sourceFile)));
    const Workshop::ExplorerPath path = project + source.fileName();
    const QString target = resolveInsideRoot(database, path);
    // resolveInsideRoot accepts folders that do not exist, so the project folder has to be tested
    // separately.
    if (target.isEmpty() || !QFileInfo(QFileInfo(target).absolutePath()).isDir())
        return OperationResult::failed(
            tr("The project \"%1\" is not a folder inside its root.").arg(Workshop::toNativePath(project)));
    const QFileInfo existing(target);
    // A link is refused even when it points to a regular file, and so is a folder of that name;
    // only a plain file may be replaced.
    if (existing.isSymLink() || (existing.exists() && !existing.isFile()))
        return OperationResult::failed(tr("\"%1\" exists and is not a file.").arg(native(target)));
    if (existing.exists()
        && !(context.prompts.ask
            && context.prompts.ask(context.parent,
                tr("File \"%1\" of project \"%2\" already exists.\nDo you want to replace it?")
                    .arg(source.fileName(), Workshop::toNativePath(project)))))
        return OperationResult::cancelled();
    QByteArray bytes;
    QString error;
    // The source is read completely, up to kMaxReadFileSize, before the write starts, so a source
    // that is unreadable or too large leaves an existing target as it was.
    if (!Tqn::readWholeFile(sourceFile, kMaxReadFileSize, bytes, &error) || !Tqn::writeWholeFile(target, bytes, &error))
        return OperationResult::failed(error);
    database.updatePaths({ rootRelativePath(path) });
    return OperationResult::done(path);
}

OperationResult importZippedProject(ExplorerDatabase& database, const QString& archive, const OperationContext& context)
{
    const QFileInfo source(archive);
    // Only the last suffix is dropped: an archive "Kitchen.v2.zip" becomes the project
    // "Kitchen.v2".
    const QString name = source.completeBaseName();
    const NewProjectTarget target = newProjectTarget(database, name);
    if (!target.error.isEmpty())
        return OperationResult::failed(tr("Cannot import \"%1\": %2").arg(native(archive), target.error));
    // The question comes before the unpacking, but the old project stays in place until the
    // archive has been extracted completely.
    if (!mayReplaceProject(target.folder, name, context))
        return OperationResult::cancelled();
    const QString built = buildFolderBeside(target.folder);
    const Tqn::ZipExtractResult result = Tqn::extractZipArchiveAsNewFolder(archive, built);
    if (!result.ok()) {
        // A failed extraction may have left some entries behind, so the build folder is removed
        // before reporting.
        Tqn::removeDirectory(built);
        const QString entry = result.entry.isEmpty() ? QString() : tr(" (entry \"%1\")").arg(result.entry);
        return OperationResult::failed(
            tr("Cannot import \"%1\": the archive is damaged or holds a name that is not allowed%2.")
                .arg(native(archive), entry));
    }
    return putProjectInPlace(database, built, target.folder, target.path, context);
}

// Turns a single project file into a project folder: one measurement file per data model, plus a
// project information file when the project has attributes.
OperationResult importProjectFile(
    ExplorerDatabase& database, const QString& projectFile, const OperationContext& context)
{
    const QFileInfo source(projectFile);
    // Loaded before the question about replacing, so the user is not asked about a file that
    // cannot be read.
    Tqn::Result<std::unique_ptr<TqnSD::MsrDataProject>> loaded = TqnSD::MsrDataProject::load(projectFile);
    if (!loaded)
        return OperationResult::failed(tr("Cannot import \"%1\": %2").arg(native(projectFile), loaded.message()));
    const std::unique_ptr<TqnSD::MsrDataProject> project = std::move(loaded).value();
    const QString name = source.completeBaseName();
    const NewProjectTarget target = newProjectTarget(database, name);
    if (!target.error.isEmpty())
        return OperationResult::failed(tr("Cannot import \"%1\": %2").arg(native(projectFile), target.error));
    if (!mayReplaceProject(target.folder, name, context))
        return OperationResult::cancelled();
    const QString built = buildFolderBeside(target.folder);
    if (!QDir().mkdir(built))
        return OperationResult::failed(tr("Cannot create the folder \"%1\".").arg(native(built)));
    // Once the build folder exists, a failure has to go through this, or a hidden half-built
    // folder stays in the root. The existing project has not been touched at that point.
    auto fail = [&](const QString& text) {
        Tqn::removeDirectory(built);
        return OperationResult::failed(tr("Cannot import \"%1\": %2").arg(native(projectFile), text));
    };
    if (const TqnSD::MsrAttrList* attributes = project->attrList()) {
        const QString infoFile = built + QLatin1Char('/') + name + Tqn::Suffix::ProjectInfo.toString();
        if (!TqnSD::MsrAttrList::save(*attributes, infoFile))
            return fail(tr("the project information could not be written."));
    }
    // The names already given out in this import; two models may carry the same name and would
    // otherwise write to the same file.
    std::set<QString> taken;
    for (int32_t i = 0; i < project->count(); ++i) {
        const TqnSD::MsrDataModel* model = project->get(i);
        // An empty slot is skipped but keeps its number, since the fallback name below counts by
        // index.
        if (!model)
            continue;
        QString wanted = model->name() ? QString::fromUtf16(model->name()).trimmed() : QString();
        // A name that is empty or not allowed does not stop the import: the model at index 2
        // becomes "Measurement 3". Emptiness is tested on its own because the checked text always
        // has the suffix added.
        if (!checkEntryName(wanted + Tqn::Suffix::Measurement.toString()).isEmpty() || wanted.isEmpty())
            wanted = tr("Measurement %1").arg(i + 1);
        const QString file = built + QLatin1Char('/') + uniqueName(wanted, taken) + Tqn::Suffix::Measurement.toString();
        if (const Tqn::Result<void> stored = TqnSD::storeMsrDataModel(*model, file); !stored)
            return fail(stored.message());
    }
    return putProjectInPlace(database, built, target.folder, target.path, context);
}

// Writes a new, empty measurement into a project and never replaces an existing entry. tubeData is
// used only when tubeCheck is set; bytes may be null and is filled only on success, with exactly
// what was written.
OperationResult createMeasurement(ExplorerDatabase& database, const Workshop::ExplorerPath& project,
    const QString& name, bool tubeCheck, QByteArray* bytes, const TqnSD::MsrTubeCheckData* tubeData)
{
    const QString fileName = name + Tqn::Suffix::Measurement.toString();
    // An empty name is passed on as empty, so that it is judged as such and not as a file name
    // made of the suffix alone.
    const QString refused = checkEntryName(name.isEmpty() ? name : fileName);
    if (!refused.isEmpty())
        return OperationResult::failed(refused);
    if (project.isEmpty() || Workshop::hasFileNamePart(project) || rootRelativePath(project).isEmpty())
        return OperationResult::failed(tr("Choose a project for the new measurement."));
    const Workshop::ExplorerPath path = project + fileName;
    const QString target = resolveInsideRoot(database, path);
    if (target.isEmpty() || !QFileInfo(QFileInfo(target).absolutePath()).isDir())
        return OperationResult::failed(
            tr("The project \"%1\" is not a folder inside its root.").arg(Workshop::toNativePath(project)));
    if (QFileInfo(target).exists() || QFileInfo(target).isSymLink())
        return OperationResult::failed(tr("\"%1\" already exists.").arg(native(target)));
    TqnSD::MsrDataModel model(u"", QDateTime::currentSecsSinceEpoch(), false);
    // The innermost folder gives the project name: for "Jobs/House/Kitchen/" it is "Kitchen".
    const QString projectName = QFileInfo(QFileInfo(target).absolutePath()).fileName();
    model.setProject(reinterpret_cast<const char16_t*>(projectName.utf16()));
    model.setName(reinterpret_cast<const char16_t*>(name.utf16()));
    // The model gets a copy, so tubeData stays with the caller; without tubeData it gets
    // default-made data.
    if (tubeCheck)
        model.setTubeCheckData(tubeData ? new TqnSD::MsrTubeCheckData(*tubeData) : new TqnSD::MsrTubeCheckData());
    // Serialised in memory first, so a model that cannot be stored leaves no file behind.
    Tqn::Result<QByteArray> stored = TqnSD::storeMsrDataModelToBytes(model);
    if (!stored)
        return OperationResult::failed(stored.message());
    const QByteArray written = std::move(stored).value();
    QString error;
    if (!Tqn::writeWholeFile(target, written, &error))
        return OperationResult::failed(error);
    database.updatePaths({ rootRelativePath(path) });
    if (bytes)
        *bytes = written;
    return OperationResult::done(path);
}

// Judges the path by its text alone, without looking at the disk, and returns the reason for a
// refusal or an empty string. saveReturnedMeasurement runs it before anything else.
QString checkReturnedMeasurementPath(const Workshop::ExplorerPath& path, const Workshop::ExplorerPath& editedFolder)
{
    const qsizetype slash = path.indexOf(QLatin1Char('/'));
    const QString fileName = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    // A measurement directly in a root has no project: its path either lacks the separator
    // between folder and name, or names the root as its folder.
    if (slash <= 0 || Workshop::pathMiddle(path).isEmpty())
        return tr("A measurement cannot be saved directly in a root folder; choose a project.");
    const QString refused = checkEntryName(fileName);
    if (!refused.isEmpty())
        return refused;
    // The part before the first slash is the root's name: "Jobs" in "Jobs/Kitchen/a". Whether such
    // a root exists is settled later by databaseFor.
    if (!Tqn::isValidFileName(QStringView(path).left(slash)))
        return tr("\"%1\" is not below a root folder of the explorer.").arg(Workshop::toNativePath(path));
    if (!Tqn::hasSuffix(fileName, Tqn::Suffix::Measurement))
        return tr("\"%1\" is not a measurement file name.").arg(fileName);
    // The rule for names holds for the folders on the way too, so one refused segment refuses the
    // whole path.
    for (QStringView segment : Workshop::pathMiddle(path).split(u'/')) {
        if (!checkEntryName(segment.toString()).isEmpty())
            return tr("\"%1\" is not a project of the explorer.").arg(Workshop::toNativePath(path));
    }
    // An empty editedFolder sets no limit. Otherwise the folder has to match as text, so a
    // subfolder of the edited project is refused too.
    if (!editedFolder.isEmpty() && Workshop::parentFolderPath(path) != editedFolder)
        return tr("\"%1\" is not in the project of the measurement being edited.").arg(fileName);
    return {};
}

// Has three outcomes: a refusal with its text, a first field of true when the file exists and
// overwrite is not set, and a default outcome once the file is saved. In the second case nothing
// has been written, and the caller can call again with overwrite set.
SaveMeasurementOutcome saveReturnedMeasurement(const ExplorerRoots& roots, const Workshop::ExplorerPath& path,
    const QByteArray& bytes, bool overwrite, const Workshop::ExplorerPath& editedFolder)
{
    auto refuse = [](const QString& text) { return SaveMeasurementOutcome { false, text }; };
    const QString refused = checkReturnedMeasurementPath(path, editedFolder);
    if (!refused.isEmpty())
        return refuse(refused);
    ExplorerDatabase* database = roots.databaseFor(path);
    if (!database)
        return refuse(tr("\"%1\" is not below a root folder of the explorer.").arg(Workshop::toNativePath(path)));
    const QString target = resolveInsideRoot(*database, path);
    // A missing project folder is not created here; the save is refused instead.
    if (target.isEmpty() || !QFileInfo(QFileInfo(target).absolutePath()).isDir())
        return refuse(tr("The project folder of \"%1\" does not exist.").arg(Workshop::toNativePath(path)));
    const QFileInfo existing(target);
    if (existing.isSymLink() || (existing.exists() && !existing.isFile()))
        return refuse(tr("\"%1\" exists and is not a file.").arg(native(target)));
    if (existing.exists() && !overwrite)
        return { true, {} };
    // The bytes are parsed only to prove that they are a readable measurement. The parsed result
    // is dropped and the bytes are written unchanged; unreadable ones never replace an existing
    // file.
    if (const auto read = TqnSD::measurementFromBytes(bytes, QString(), QString()); !read)
        return refuse(tr("The measurement could not be read: %1").arg(read.message()));
    QString error;
    if (!Tqn::writeWholeFile(target, bytes, &error))
        return refuse(error);
    database->updatePaths({ rootRelativePath(path) });
    return {};
}

} // namespace ExplorerModule
