#pragma once

// What the explorer frame does to the folders of its roots: new projects and measurements,
// renames, deletes, imports, and the measurement the field application saves back. Every name
// here comes from a user, an archive, a project file or another program, so each one passes
// the file-name rule, and every target is resolved through links and must stay inside its root:
// nothing is written, moved or deleted outside it. The frame asks its questions through the
// prompts given, so the same steps run in the tests without a screen.

#include "base/Result.h"
#include "workshop/core/paths/ExplorerPath.h"
#include "workshop/explorer/ExplorerDialogs.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QStringView>

#include <functional>

namespace TqnSD {
class MsrTubeCheckData;
}

namespace ExplorerModule {

class ExplorerDatabase;
class ExplorerRoots;

// Where a double click takes a file.
enum class OpenTarget { Draw, Nest, Quote, Image, Desktop };
// By suffix, case ignored: drawings, measurements, openings and DXF go to Draw, nestings to
// Nest, quotes to Quote, the explorer's images to the viewer, anything else to the desktop.
OpenTarget openTargetFor(QStringView fileName);

// The folder inside the system's temporary folder that files opened with the desktop's
// programs are copied to; the frame removes it when it ends.
inline constexpr char kOpenFolderName[] = "DravikCorvaneOpen";

// Moves a file or folder to the desktop's trash; false when there is none (or it failed).
using TrashFunction = std::function<bool(const QString& absolutePath)>;
TrashFunction desktopTrash();

// The prompts and the trash every operation goes through.
struct OperationContext {
    DialogPrompts prompts;
    TrashFunction trash;
    QWidget* parent = nullptr;
};

// The outcome of one operation: done, left alone by the user, or refused with a reason.
struct OperationResult {
    enum class Status { Done, Cancelled, Failed };
    Status status = Status::Done;
    QString error; // for Failed: what to tell the user, naming the file
    Workshop::ExplorerPath path; // for Done: what was made or changed

    bool ok() const { return status == Status::Done; }
    static OperationResult done(const Workshop::ExplorerPath& path) { return { Status::Done, {}, path }; }
    static OperationResult cancelled() { return { Status::Cancelled, {}, {} }; }
    static OperationResult failed(const QString& error) { return { Status::Failed, error, {} }; }
};

// The absolute path of an explorer path of the root, its folder resolved through links: empty
// when it lies outside the root after that resolution. The entry itself is not followed: a
// link stays the link, so deleting it never reaches what it points to.
QString resolveInsideRoot(const ExplorerDatabase& database, const Workshop::ExplorerPath& path);
// The path relative to the root, as the cache's updates take it ("project/sub/name.suffix").
QString rootRelativePath(const Workshop::ExplorerPath& path);

// What a rename or a delete changes on disk.
enum class ChangeKind { Rename, Delete };
// Why the entry cannot be renamed or deleted because a folder it needs changed is read-only
// (its permissions, or a share mounted read-only): the folder that holds it, and for a
// deleted folder the folder itself; named as the explorer shows them. Done when none is.
[[nodiscard]] Tqn::Result<void> readOnlyRefusal(
    const ExplorerDatabase& database, const Workshop::ExplorerPath& path, ChangeKind change);

// A new empty project folder "name" in the root (parent empty) or below a project.
[[nodiscard]] OperationResult createProject(
    ExplorerDatabase& database, const Workshop::ExplorerPath& parent, const QString& name);
// A project gets the whole new name, a file a new base name and keeps its suffix. An existing
// target is never replaced.
[[nodiscard]] OperationResult renameEntry(
    ExplorerDatabase& database, const Workshop::ExplorerPath& path, const QString& newName);
// To the trash; without one, deleted for good once the user agrees to a second question, which
// is never asked when a folder of the project is read-only. A root is never deleted; a link is
// removed as a link.
[[nodiscard]] OperationResult deleteEntry(
    ExplorerDatabase& database, const Workshop::ExplorerPath& path, const OperationContext& context);

// Copies an outside file into a project: ".tqnprj" and ".tqnp" are projects of their own and
// become new project folders of the root (see below); any other file is copied in under its own
// name. An image that does not decode is refused. Replacing asks first.
[[nodiscard]] OperationResult importFile(ExplorerDatabase& database, const Workshop::ExplorerPath& project,
    const QString& sourceFile, const OperationContext& context);
// A zipped project folder, unpacked into a new project named after the archive. The archive is
// unpacked beside the target first and moved into place only when every entry came out, so a
// damaged archive leaves nothing.
[[nodiscard]] OperationResult importZippedProject(
    ExplorerDatabase& database, const QString& archive, const OperationContext& context);
// A project file: a project folder named after the file with the project's information
// (".tqnattr") and one measurement file per measurement, built beside the target first.
[[nodiscard]] OperationResult importProjectFile(
    ExplorerDatabase& database, const QString& projectFile, const OperationContext& context);

// An empty measurement (standard or tube check) "name.tqn8" in the project, named after the
// project and itself; a tube check carries a copy of tubeData, or default data without them.
// bytes receives what was written.
[[nodiscard]] OperationResult createMeasurement(ExplorerDatabase& database, const Workshop::ExplorerPath& project,
    const QString& name, bool tubeCheck, QByteArray* bytes = nullptr,
    const TqnSD::MsrTubeCheckData* tubeData = nullptr);

// A measurement that the field application saves back: the path comes from another program.
struct SaveMeasurementOutcome {
    bool fileExists = false; // not written because it exists and overwriting was not allowed
    QString error; // empty on success
};
// The checks of the path text alone: a project below a root (never the root itself), every
// segment a name the file-name rule accepts, a name ending with ".tqn8", and with editedFolder
// given, that folder. The refusal, or empty when the text may name a target.
QString checkReturnedMeasurementPath(const Workshop::ExplorerPath& path, const Workshop::ExplorerPath& editedFolder);
// Only into an existing project folder of a configured root (resolved through links), under a
// name that passes the file-name rule and ends with ".tqn8"; with editedFolder given, only into
// that folder. The bytes must hold a measurement. Written beside the target and renamed over.
SaveMeasurementOutcome saveReturnedMeasurement(const ExplorerRoots& roots, const Workshop::ExplorerPath& path,
    const QByteArray& bytes, bool overwrite, const Workshop::ExplorerPath& editedFolder = QString());

} // namespace ExplorerModule
