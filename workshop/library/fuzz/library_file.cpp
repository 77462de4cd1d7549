// A library file from an import or a share, mutated: it opens with a clear refusal or reads
// without crashing through the database's open, upgrade, look-ups and lists.

#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include "FuzzApplication.h"
#include "workshop/library/LibraryDatabase.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    LibraryFuzz::ensureApplication();
    // One folder serves all inputs of the process, so each run has to clear what the last one
    // left.
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mutated.tqnctlib"));
    QFile::remove(path);
    // SQLite would take a journal left by the previous input for an interrupted transaction and
    // roll it back into the new file.
    QFile::remove(path + QStringLiteral("-journal"));
    {
        // The block closes the file, which flushes it, before the database opens the same path.
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    // A std::exception counts as a clear refusal; a crash or anything else thrown still reaches
    // the fuzzer. The database is destroyed inside the try block, before the next input replaces
    // its file.
    try {
        LibraryModule::LibraryDatabase db(path, -1, LibraryModule::FileOrigin::Outside);
        for (LibraryModule::ItemTable kind : LibraryModule::kItemTables) {
            for (const Tqn::LibraryId& id : db.table(kind).itemIds(db.table(kind).filter())) {
                // Each id the list yields goes through the look-up of its own kind, with the
                // optional outputs requested so that shapes and styles are decoded too. Cutting
                // operations are only listed.
                switch (kind) {
                case LibraryModule::ItemTable::Materials:
                    (void)db.itemById(id);
                    break;
                case LibraryModule::ItemTable::Cutouts: {
                    std::vector<Tqn::SketchContour> contours;
                    (void)db.cutout(id, &contours);
                    break;
                }
                case LibraryModule::ItemTable::Profiles: {
                    QColor colour;
                    Tqn::ProfileStyle style;
                    (void)db.itemRecord(id, &colour, &style);
                    break;
                }
                case LibraryModule::ItemTable::Miscellaneous:
                    (void)db.customItem(id);
                    break;
                case LibraryModule::ItemTable::CuttingOperations:
                    break;
                }
            }
        }
        (void)db.customItems(true);
        (void)db.selectItems();
        (void)db.usedImageIds();
        (void)db.currency();
        (void)db.materials().insertItem({});
    }
    catch (const std::exception&) {
    }
    return 0;
}
