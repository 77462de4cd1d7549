#pragma once

// Where the device host keeps its own files (the client list and the network
// profiles): the folder "TracelonSD" under the user's application-data location.

#include <QtCore/QString>

namespace TqnSD {

// The device data folder, created when it does not exist yet. Empty when it
// can neither be found nor created.
QString deviceDataFolder();

// The absolute path of fileName inside the device data folder; an absolute
// fileName is returned as it is. Empty when the folder cannot be created, so
// that no caller ever falls back to writing beside it.
QString deviceDataFilePath(const QString& fileName);

} // namespace TqnSD
