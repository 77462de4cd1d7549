#pragma once
// Whether the locks taken on a folder are seen by other machines. A network mount can keep
// locks on the client ("nolock", "local_lock=...", "nobrl"): each workstation then believes it
// holds the only edit lock, so such folders refuse edits instead of trusting the lock.

#include <QtCore/QString>
#include <QtCore/QStringView>

namespace Tqn {

// True when the mount table (the text of /proc/self/mountinfo) shows that locks on the path
// would stay local: "nolock", "local_lock=" other than "none", or "nobrl" in the options of the
// mount that holds the path (the longest mount point that is a prefix of it).
bool mountKeepsLocksLocal(QStringView mountInfo, const QString& absolutePath);

// The same for a folder of this machine, through its canonical path and the mount table of this
// process; false when the table cannot be read.
bool folderKeepsLocksLocal(const QString& folder);

} // namespace Tqn
