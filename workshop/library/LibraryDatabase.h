#pragma once
// An open library file: the five item tables, the catalogs, the library's own identity and
// the look-ups that turn rows into the sketch model's items. Opening creates a new library
// and upgrades files of format 0 to 3 to format 4.

#include "sketch/CustomItem.h"
#include "sketch/CuttingTool.h"
#include "sketch/Profile.h"
#include "sketch/ProfileStyle.h"
#include "sketch/SketchContour.h"
#include "widgets/db/PropertyDatabase.h"
#include "widgets/db/SqlConnection.h"
#include "workshop/library/CatalogNameTable.h"
#include "workshop/library/LibraryTable.h"
#include "workshop/library/ShapeEditor.h"

#include <QtCore/QString>
#include <QtGui/QColor>

#include <cstdint>
#include <memory>
#include <set>
#include <span>
#include <vector>

namespace LibraryModule {

// Catalog selections passed between the library's dialogs, settings and filters.
namespace CatalogSelection {
inline constexpr int32_t WholeLibrary = 0;
inline constexpr int32_t ActiveCatalogs = -1;
} // namespace CatalogSelection

// Where a file comes from. A file from elsewhere (an import, a share) is checked whole
// before anything of it is used.
enum class FileOrigin { Own, Outside };

class LibraryDatabase : public Tqn::PropertyDatabase {
public:
    static constexpr int32_t kFormatVersion = 4;
    static constexpr int32_t kMinimumFormatVersion = 2;

    // Opens or creates the library and restricts every table to the catalog selection.
    // Throws std::runtime_error with "Cannot create image subfolder.", "Cannot open
    // database.", "Incompatible version.", "Cannot retrieve local GUID.", for an outside
    // file that fails its check "Cannot read file '<path>'.", and for a field or catalog
    // table that holds no valid id a text naming that table.
    LibraryDatabase(const QString& path, int32_t catalogSelection, FileOrigin origin = FileOrigin::Own);
    ~LibraryDatabase() override;

    std::set<int32_t> usedImageIds() override;

    LibraryTable& materials() { return *m_tables[0]; }
    LibraryTable& cutouts() { return *m_tables[1]; }
    LibraryTable& profiles() { return *m_tables[2]; }
    LibraryTable& miscellaneous() { return *m_tables[3]; }
    LibraryTable& cuttingOperations() { return *m_tables[4]; }
    LibraryTable& table(ItemTable kind) { return *m_tables[static_cast<size_t>(kind)]; }
    const LibraryTable& table(ItemTable kind) const { return *m_tables[static_cast<size_t>(kind)]; }

    CatalogNameTable& catalogNames() { return *m_catalogs; }
    CutoutShapeEditor& cutoutShapeEditor() { return *m_cutoutEditor; }
    ProfileShapeEditor& profileShapeEditor() { return *m_profileEditor; }
    // The library's own 16 identity bytes.
    const QByteArray& libraryGuid() const { return m_guid; }

    // Look-ups by id, without the catalog restriction. An id without a row gives an item
    // with the null id, an empty name and no properties (and leaves the outputs alone).
    Tqn::CutoutInfo cutout(const Tqn::LibraryId& id, std::vector<Tqn::SketchContour>* contours = nullptr);
    Tqn::Material itemById(const Tqn::LibraryId& id);
    Tqn::Profile itemRecord(const Tqn::LibraryId& id, QColor* colour = nullptr, Tqn::ProfileStyle* style = nullptr);
    Tqn::CustomItem customItem(const Tqn::LibraryId& id);
    // All custom items of the current selection, or (automaticOnly) those to be added to
    // every new file, whatever their catalog.
    std::vector<Tqn::CustomItem> customItems(bool automaticOnly);
    // The usable cutting operations (those with a tool) of the current selection, by name
    // without regard to case.
    std::vector<Tqn::CuttingOperation> selectItems();

    // Thin names that other modules call.
    Tqn::CutoutInfo loadCutout(const Tqn::LibraryId& id, std::vector<Tqn::SketchContour>& contours)
    {
        return cutout(id, &contours);
    }
    Tqn::CustomItem customItemRecord(const Tqn::LibraryId& id) { return customItem(id); }

    // The membership condition of a catalog selection (no bound values); empty for the
    // whole library, and for all active catalogs when none is active.
    QString catalogCondition(int32_t catalogSelection) const;
    // The catalogs an item has to be in for a view restricted to the selection to show it:
    // the selected catalog while the library has it, every active catalog for all active
    // ones, none for the whole library.
    std::vector<int32_t> catalogsShown(int32_t catalogSelection) const;
    // A new last active catalog with its column in all five tables, in one transaction;
    // 0 with nothing changed when any step fails.
    int32_t addCatalog(const QString& name);
    // Makes the catalogs what the entries say (ids kept, names matched, new ones added,
    // active ones renumbered 1, 2, ...; the rest deleted with their columns), in one
    // transaction; false with nothing changed when any step fails.
    [[nodiscard]] bool applyCatalogSettings(const std::vector<CatalogRecord>& entries);
    // "currency" of an exported file; empty otherwise.
    QString currency() const;

private:
    friend class LibraryReadSession;
    bool beginReadSession(Tqn::SqlTransaction& transaction);
    void endReadSession();
    static QString checkedPath(const QString& path, FileOrigin origin);
    void ensureGuidTable();
    void upgrade(int version, bool isNew);
    ItemRow lookUp(LibraryTable& table, const Tqn::LibraryId& id, std::vector<QVariant>& storage);
    bool addCatalogColumns(int32_t id);

    std::unique_ptr<CutoutShapeEditor> m_cutoutEditor;
    std::unique_ptr<ProfileShapeEditor> m_profileEditor;
    std::unique_ptr<CatalogNameTable> m_catalogs;
    std::vector<std::unique_ptr<LibraryTable>> m_tables;
    QByteArray m_guid;
    int m_readSessions = 0;
};

// Many look-ups in a row (a nesting, a quote): one read transaction for the session's
// lifetime, during which itemById, cutout, itemRecord and customItem serve rows from one
// SELECT per table instead of one statement, and one file lock, per item. Nothing another
// connection commits can show up meanwhile, and it cannot commit while the session holds
// the file: keep sessions short. Once something is written during a session, look-ups ask
// the file again (they see the write). Like a transaction guard, a session keeps its writes
// only through commit(); ending without it rolls them back. Sessions nest.
class LibraryReadSession {
public:
    explicit LibraryReadSession(LibraryDatabase& database);
    ~LibraryReadSession();
    LibraryReadSession(const LibraryReadSession&) = delete;
    LibraryReadSession& operator=(const LibraryReadSession&) = delete;

    // False when the read transaction could not start: look-ups then ask the file each time.
    bool isActive() const { return m_active; }
    // Ends the session and keeps what was written during it; false, with those writes
    // rolled back, when that fails or the session had ended already.
    [[nodiscard]] bool commit();

private:
    void end();

    LibraryDatabase* m_database;
    Tqn::SqlTransaction m_transaction;
    bool m_active = false;
    bool m_ended = false;
};

// Selectors that hand one table of whatever database is current to a dialog.
LibraryTable& materialsTable(LibraryDatabase& database);
LibraryTable& cutoutsTable(LibraryDatabase& database);
LibraryTable& profilesTable(LibraryDatabase& database);
LibraryTable& miscellaneousTable(LibraryDatabase& database);

} // namespace LibraryModule
