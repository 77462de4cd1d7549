#pragma once
// The files of a slab folder besides the field definitions: one ".slab" per slab (its status
// counts, image number, slab record and list thumbnail in the archived XML form) and the
// folder's identity ".guid". Both arrive from a share and are checked as outside input; a file
// that does not read is reported, never repaired or removed.

#include <QtCore/QByteArray>
#include <QtCore/QFlags>
#include <QtCore/QString>

#include <array>
#include <cstdint>
#include <optional>

#include "base/Result.h"
#include "sketch/LibraryItemId.h"
#include "workshop/nesting/model/Slab.h"
#include "workshop/slabs/db/LockedFile.h"
#include "workshop/slabs/db/SlabFields.h"

namespace SlabInventoryModule {

inline constexpr const char* kGuidFileName = ".guid";
inline constexpr const char* kSlabExtension = ".slab";
inline constexpr const char* kImageExtension = ".img";

// What the editing operations changed since the slab was read.
enum class SlabChange {
    kMaterial = 1,
    kName = 2,
    kProperties = 4,
    kStatus = 8,
    kNewSlab = kMaterial | kName | kProperties | kStatus,
};
Q_DECLARE_FLAGS(SlabChanges, SlabChange)
Q_DECLARE_OPERATORS_FOR_FLAGS(SlabChanges)

// What one ".slab" file holds.
struct SlabFileContent {
    SlabStatusCounts status;
    int32_t imageNumber = 0; // 0: no image
    Tqn::Slab slab;
    QByteArray thumbnail; // PNG bytes
    // The slab a leftover was cut from, when the slab is a leftover taken over from a saw
    // layout; none for every other slab and for leftovers stocked before it was kept. Stored
    // after the other elements ("leftoverOf"), so that readers that know only those pass it by.
    std::optional<Tqn::LibraryId> leftoverOf;
};

// The archived document; the slab's id becomes id, since the file's name and folder, not what
// it stores, name the slab.
Tqn::Result<SlabFileContent> parseSlabFile(const QByteArray& archived, const Tqn::LibraryId& id);
QByteArray printSlabFile(const SlabFileContent& content);

// One slab file, open or just read. While its handle holds the edit lock nobody else edits the
// slab; readers are never refused.
class SlabFileEntry {
public:
    LockedFile file;
    SlabFileContent content;
    SlabChanges changeFlags;

    // Reads through the handle; on failure the content stays as it was.
    [[nodiscard]] Tqn::Result<void> read(const Tqn::LibraryId& id);
    // Replaces the file whole under its edit lock.
    [[nodiscard]] Tqn::Result<void> write();
};

// The folder's 16 identity bytes; none when ".guid" is missing or not exactly 16 bytes long.
std::optional<std::array<uint8_t, 16>> readFolderGuid(const QString& folder);
// The folder's identity, made (hidden, read-only) when it has none. Two workstations that
// connect to a new folder at once agree on one: the loser of the exclusive rename reads the
// winner's.
Tqn::Result<std::array<uint8_t, 16>> ensureFolderGuid(const QString& folder);

} // namespace SlabInventoryModule
