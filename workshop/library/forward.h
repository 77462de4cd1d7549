#pragma once
// Forward declarations of the Library module's model types.

namespace LibraryModule {
class Settings;
class CatalogNameTable;
struct CatalogRecord;
class ShapeEditor;
class ProfileShapeEditor;
class CutoutShapeEditor;
class LibraryTable;
class LibraryDatabase;
} // namespace LibraryModule
