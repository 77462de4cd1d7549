#pragma once
// Saving a measurement on the device: one ".tqn8" file named after the measurement in its
// project's folder under "new". The file is written beside and renamed over the old one, so a
// failed save leaves every file as it was and the measurement still marked changed. Only once
// the new file is in place do the files it replaces go: the other files of that base name when
// the user agreed to replace them, and the transferred copies in "inTransfer".
//
// A save writes over, or takes away, only what the measurement came from: a file that holds
// another state of it (another copy put in its place since it was opened, by the workshop's Add
// Local Folder for one, or a transferred copy saved later than it) is replaced only when the user
// agreed. The state is the measurement's stored modification time, which every save sets and the
// file keeps.
//
// A door job (".tqno") is saved by its own page under the same rule. Its file keeps no time of
// its saves (the measurement inside keeps the time the job was started), so its states are told
// apart by their bytes: those the page read the job from and those it wrote since.

#include "base/Result.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <vector>

namespace TqnSD {
class MsrDataModel;
}

namespace FieldProjects {

// <projects>/new/<project>/<name>.tqn8; empty when either is no name a folder or file may carry.
QString measurementFilePath(const QString& project, const QString& name);

// The stored file of a measurement: in the project's folder under "new", then under
// "inTransfer", the name as given, with ".tqn8", with ".tqno"; empty when none exists.
QString findMeasurementFile(const QString& project, const QString& name);

// A file of the measurement's name that a save would write over or take away although the
// measurement does not hold what it holds.
struct SaveConflict {
    enum class Kind {
        // The file in "new" holds another state than the one the measurement was opened from or
        // last saved as: it changed on disk since.
        ChangedOnDisk,
        // The transferred copy in "inTransfer" was saved later than the measurement.
        NewerTransferredCopy,
        // The transferred copy of a door job holds a state its page never read nor wrote; which
        // of the two is newer the files do not tell.
        OtherTransferredCopy,
    };
    Kind kind = Kind::ChangedOnDisk;
    QString path;
    // When the file's measurement was saved (seconds since 1970); for a door job, when the file
    // was last written. A file that does not read as a measurement (a door job) is no other state
    // of it, and no conflict.
    int64_t saved = 0;
};

// What a save of the measurement under the names would write over or take away that it does not
// hold, "new" first; none for names no file may carry.
std::vector<SaveConflict> saveConflicts(const TqnSD::MsrDataModel& model, const QString& project, const QString& name);
// The question for them, in the templater's words: which file, saved when, against the
// measurement's own time, and what No and Save As do.
QString saveConflictQuestion(const TqnSD::MsrDataModel& model, const std::vector<SaveConflict>& conflicts);

// The states of a door job's file that its page holds: the bytes it read the job from and those
// it wrote since, the last one the state the file in "new" must still hold.
class HeldFileStates {
public:
    void clear() { m_digests.clear(); }
    // The file holds these bytes now, as the page read or wrote them.
    void hold(const QByteArray& bytes);
    bool isLast(const QByteArray& bytes) const;
    bool wasHeld(const QByteArray& bytes) const;

private:
    std::vector<QByteArray> m_digests;
};

// <projects>/new/<project>/<name>.tqno; empty when either is no name a folder or file may carry.
QString doorJobFilePath(const QString& project, const QString& name);
// What a save of the door job under the names would write over or take away that its page does
// not hold: the file in "new" when it holds another state than the last one held (a file that
// came there since a new job was started too), the transferred copy when it holds none of them.
std::vector<SaveConflict> doorJobSaveConflicts(const HeldFileStates& held, const QString& project, const QString& name);
// The question for them; the door page has no Save As.
QString doorJobSaveConflictQuestion(const std::vector<SaveConflict>& conflicts);

// Whether a save may write over or take away the files of saveConflicts.
enum class ChangedCopies { Keep, Replace };

enum class MeasurementWrite {
    Written,
    // Written, but one of the replaced files of the base name could not be removed.
    WrittenOldFileKept,
};

// Stores the measurement with modificationTime (seconds since 1970) as its modification time.
// On success the changed flags are clear, and the transferred project of that name loses the
// measurement's ".tqn8" and ".dxf" and then every side file left without its measurement.
// replaceExisting also removes every other file of the base name (any suffix, any letter case)
// from both project folders; the one just written stays; the user agreed to that, so that no
// file is kept as a conflict then.
// Fails, with the text the user reads, when the project folder is missing and cannot be made
// (or the project is no folder name: "Cannot create project directory.") and when the file
// cannot be written ("Cannot save the measurement." over the writer's own text), and, with
// changed Keep, when saveConflicts finds a file the save would write over or take away ("The
// measurement was not saved: ..."); nothing of the old files changed then, nor the measurement's
// modification time.
Tqn::Result<MeasurementWrite> writeMeasurementToProject(TqnSD::MsrDataModel& model, const QString& project,
    const QString& name, int64_t modificationTime, bool replaceExisting, ChangedCopies changed = ChangedCopies::Keep);

} // namespace FieldProjects
