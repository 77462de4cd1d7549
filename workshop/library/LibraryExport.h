#pragma once
// Export of a library, or of one catalog of it, to a self-contained library file: the item
// tables with their fields and records, the images inside the file, no catalogs and no
// identity (whoever opens it gives it one of its own).

#include "workshop/library/LibraryFields.h"

#include <QtCore/QString>

#include <array>
#include <cstdint>
#include <functional>

namespace LibraryModule {

class LibraryDatabase;

struct ExportOptions {
    // 0 the whole library, -1 all active catalogs, an id above 0 that catalog.
    int32_t catalogSelection = 0;
    bool includeImages = true;
    // An existing target is replaced only when asked; the new file then takes its place in
    // one rename, so that a failed export never loses it.
    bool replaceExisting = false;
    // Stored as "currency"; the configured currency when empty.
    QString currencyCode;
};

// Called once per copied row; false cancels.
using ExportProgress = std::function<bool()>;

enum class ExportResult { Written, TargetExists, CannotCreate, Cancelled, Failed };

// What a written export holds: the items of each table in the order of kItemTables, and the
// pictures stored in it.
struct ExportSummary {
    std::array<int64_t, kItemTables.size()> items {};
    int64_t pictures = 0;
};

// The file is written beside the target (readable by its owner only) and renamed over it
// when complete; on any failure the target is as it was and nothing is left behind. With a
// summary, what the written file holds is counted into it.
[[nodiscard]] ExportResult exportLibraryTo(LibraryDatabase& source, const QString& target, const ExportOptions& options,
    const ExportProgress& progress, ExportSummary* summary = nullptr);

// True when the target was written; an existing target is never replaced.
bool exportLibrary(LibraryDatabase& source, const QString& target, int32_t catalogSelection, bool includeImages,
    const ExportProgress& progress);

} // namespace LibraryModule
