#pragma once
// What the stations write into the files they allocate, and how a reader tells a whole file
// from a torn one: a header line naming the writer, padding, and a closing line with the size.

#include "workshop/slabs/db/SequentialIdDir.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>

#include <string>

namespace SlabStationContent {

inline constexpr int kPadding = 3000;

inline QByteArray make(const std::string& tag, int index)
{
    QByteArray bytes = QByteArray::fromStdString(tag + " " + std::to_string(index) + "\n");
    bytes.append(kPadding, 'x');
    bytes.append("\nend " + QByteArray::number(bytes.size()) + "\n");
    return bytes;
}

// Whether the bytes are one whole file as make() wrote it.
inline bool isWhole(const QByteArray& bytes)
{
    const qsizetype end = bytes.lastIndexOf("\nend ");
    return end > 0 && bytes.endsWith('\n') && bytes.mid(end + 5, bytes.size() - end - 6).toLongLong() == end
        && bytes.size() > kPadding;
}

// The writer line of a whole file ("a 17"), empty for a torn one.
inline std::string writerOf(const QByteArray& bytes)
{
    return isWhole(bytes) ? bytes.left(bytes.indexOf('\n')).toStdString() : std::string();
}

// Lists and reads the folder's numbered files rounds times: "ok <files seen last>", or
// "partial <name>" at the first file that is not whole.
inline std::string scan(const SlabInventoryModule::SequentialIdDir& dir, int rounds)
{
    qsizetype seen = 0;
    for (int round = 0; round < rounds; ++round) {
        seen = 0;
        for (const QString& name : dir.folder().entryList(QDir::Files)) {
            if (dir.fileNumber(name) == 0)
                continue;
            QFile file(dir.folder().absoluteFilePath(name));
            // A file may go between the listing and the open; only what opens is judged.
            if (!file.open(QIODevice::ReadOnly))
                continue;
            if (!isWhole(file.readAll()))
                return "partial " + name.toStdString();
            ++seen;
        }
    }
    return "ok " + std::to_string(seen);
}

} // namespace SlabStationContent
