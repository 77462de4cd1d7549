#pragma once
// Declarations of the slab database's types, for headers that only name them.

namespace SlabInventoryModule {
class LockedFile;
class SequentialIdDir;
class SlabFieldsFile;
class SlabFileEntry;
struct SlabFieldsContent;
struct SlabFileContent;
} // namespace SlabInventoryModule
