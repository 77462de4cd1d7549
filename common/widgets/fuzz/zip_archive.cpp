// Zip archives are opened from wherever the user picks them: any bytes must extract or be
// refused without writing outside the target folder, and within the size cap.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include "widgets/services/Archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr uint64_t kCap = 1 << 20;
    QTemporaryDir box;
    if (!box.isValid())
        return 0;
    const QString archive = box.filePath(QStringLiteral("in.zip"));
    {
        QFile f(archive);
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    QDir(box.path()).mkdir(QStringLiteral("target"));
    const QString target = box.filePath(QStringLiteral("target"));
    (void)Tqn::extractZipArchiveChecked(archive, QDir(target), kCap);

    // Only the archive and the target folder may be in the box; the target holds at most the cap.
    const QStringList top
        = QDir(box.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    if (top.size() != 2)
        std::abort();
    qint64 total = 0;
    QDirIterator it(target, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (it.fileInfo().isSymLink())
            std::abort();
        total += it.fileInfo().size();
    }
    if (static_cast<uint64_t>(total) > kCap)
        std::abort();
    return 0;
}
