/*
 * Lets headers name the module's types in pointers, references and function declarations without
 * including their definitions. Code that holds one by value, derives from it, deletes it or calls
 * its members still needs the full header.
 */
#pragma once
// Forward declarations of the Library module's types.

namespace LibraryModule {
class Settings;
class CatalogNameTable;
// Keep struct or class as in the definition: some compilers encode the keyword in mangled names.
struct CatalogRecord;
class ShapeEditor;
class ProfileShapeEditor;
class CutoutShapeEditor;
class LibraryTable;
class LibraryDatabase;
class ProfileStyleComboBox;
class ProfileStyleItemDelegate;
class EditProfileStyleDialog;
class CuttingToolWidget;
class EditCuttingToolDialog;
class CuttingToolItemDelegate;
class CuttingToolTypeFilterWidget;
class ImageWidget;
class EditImageResolutionDialog;
class SelectMaterialWidget;
class LibraryTableModel;
class LibraryTabWidget;
class LibraryFrame;
struct PriceChange;
struct PriceField;
class ChangePricesDialog;
class FieldSettingsDialog;
class CatalogSettingsModel;
class CatalogSettingsDialog;
class LibraryCsvImporter;
class CsvPreviewModel;
class CsvRemarkModel;
class LibraryImportCsvDialog;
class ExportLibraryDialog;
struct ImportField;
struct ImportMapping;
struct ImportKindPlan;
struct ImportPlan;
class ImportTableModel;
class ImportDialog;
struct CutoutProfileChoice;
class ZUviLibConverter;
} // namespace LibraryModule
