#pragma once

// The process-wide list of file readers of the explorer: per suffix, the function that reads a
// file's properties and preview. Empty at start; the explorer frame registers its readers in
// the GUI thread, and its cache looks them up from any thread.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringView>
#include <QtGui/QImage>

#include <functional>
#include <vector>

#include "base/Result.h"

namespace Workshop {

// What the explorer's cache keeps of a file.
struct FileDetails {
    QByteArray properties; // the serialised property list
    QImage preview;
    // The 20-byte identities of the slabs the file uses; none for kinds that use no slabs.
    std::vector<QByteArray> slabIds;
};

// Reads the file at an absolute path; a failure says why it cannot be read as its kind.
using FileReader = std::function<Tqn::Result<FileDetails>(const QString& path)>;

// A second registration of a suffix (case ignored) replaces the first.
void registerFileReader(QStringView suffix, FileReader reader);
// The reader whose suffix ends the name, case ignored; an empty function when none does.
FileReader fileReaderFor(QStringView fileName);
// Removes every reader (tests, and the explorer frame when it is destroyed).
void clearFileReaders();

} // namespace Workshop
