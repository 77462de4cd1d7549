#pragma once
// The small values every part of the slab database and inventory shares: a slab's id (the
// folder's identity and the slab's file number), its three status counts and the definitions
// of the slab fields with the ten standard ones.

#include <QtCore/QString>

#include <array>
#include <cstdint>
#include <vector>

#include "sketch/LibraryItemId.h"
#include "sketch/Property.h"
#include "workshop/nesting/model/Slab.h"

namespace SlabInventoryModule {

// How many pieces of one slab record are available, reserved and sold.
using SlabStatusCounts = Tqn::SlabStatus;
// What the slab folder answers for the counts of one slab.
struct SlabFolderStatus {
    enum class Kind : int32_t {
        // Nothing: no folder is open, or the slab is of another slab list.
        None = 0,
        // The slab's file is gone from the folder, which is reachable.
        Deleted = 1,
        // The counts of the slab's file; all zero when the file or the folder cannot be read.
        Read = 2,
    };
    Kind kind = Kind::None;
    SlabStatusCounts counts;

    bool operator==(const SlabFolderStatus& other) const = default;
};
// A field definition: display name, field id (the cache column "_" + id), type code, flags.
using SlabField = Tqn::PropertyInfo;

// Numbers of files in a slab folder, and ids of fields from a shared file, run from 1 to this.
inline constexpr int32_t kMaxFileNumber = 0x7FFFFFFE;
// Ids below this are the standard fields; a field just added by the user has kNewFieldId.
inline constexpr int32_t kFirstOwnFieldId = 1001;
inline constexpr int32_t kNewFieldId = 1000;

// A slab's id names both its folder (the 16 bytes of the folder's ".guid") and its file.
Tqn::LibraryId slabId(const std::array<uint8_t, 16>& folder, int32_t fileNumber);

// The ten standard fields in id order; their stored names are empty.
std::vector<SlabField> defaultSlabFields();

// The translated standard name for ids 1 to 10, the field's own name otherwise.
QString slabFieldName(const SlabField& field);

} // namespace SlabInventoryModule
