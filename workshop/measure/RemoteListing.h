#pragma once
// What a device's FTP server tells about a folder: the MLSD facts or the LIST lines of a Unix or
// DOS server, read into entries. The names come from outside: a name is only ever joined to a
// local folder when the check below accepts it.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

namespace TracelonModule {

// One entry of a remote folder.
struct RemoteEntry {
    QString name;
    bool isDir = false;
    bool isFile = false;
    qint64 size = -1; // -1 when the listing gives none
};

// The longest name accepted, in UTF-16 code units (file systems allow 255 bytes).
inline constexpr int kMaxRemoteNameLength = 255;

// True when the name can be used as one component of a local path: not empty, not "." or "..",
// no separator, no control character, not over-long.
bool isAcceptableRemoteName(const QString& name);

struct RemoteListing {
    std::vector<RemoteEntry> entries; // accepted folders and files, in listing order
    QStringList skipped; // names refused by the check, shown to the user
    int malformedLines = 0; // lines that are neither an entry nor a known header
};

// Reads a listing; mlsd selects the machine format, else LIST lines are read. Entries other than
// folders and plain files (links, the folder itself) are left out without a word.
RemoteListing parseRemoteListing(const QByteArray& data, bool mlsd);

} // namespace TracelonModule
