#pragma once
// Declarations of the Nest module's editing types, for headers that only name them.

namespace NestingModule {
class NestingController;
struct NestingSnapshot;
struct PieceEntry;
struct SlabStatusEntry;
struct SlabStatusSource;
} // namespace NestingModule
