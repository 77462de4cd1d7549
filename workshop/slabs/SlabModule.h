#pragma once
// The program's one owner of the current slab database: which folder it uses (the local slab
// folder, or a shared one from the settings), where its cache lives, how a cache that does not
// open is rebuilt, and the forwarding of the database's signals, so that listeners connect once
// and survive a change of folder. Also the settings of the slab modules and their page.

#include <QtCore/QDir>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "workshop/core/settings/AbstractSettingsPage.h"
#include "workshop/slabs/SlabListFilter.h"
#include "workshop/slabs/SlabModuleSettings.h"
#include "workshop/slabs/db/SlabDatabase.h"

class QWidget;

namespace SlabInventoryModule {

class SlabListPathWidget;

class Module : public QObject {
    Q_OBJECT
public:
    // The program's object on defaultLocalSlabFolder(), made by the first call; deleted when the
    // application is about to quit.
    static Module& instance();
    // Replaces any existing object by one on this local folder (tests use a temporary one).
    static Module& create(const QString& localFolder);
    static void destroy();
    static bool exists();

    ~Module() override;

    SlabDatabase* database() { return m_database.get(); }
    QDir localSlabFolder() const { return QDir(m_localFolder); }

    // Opens the folder of the settings with its cache and synchronises; true when connected.
    // With resetCache the local cache (and, for a shared folder, the local image copies) is
    // discarded first. A cache that does not open is rebuilt once; failing that, the module runs
    // on a cache in memory and reports "not connected".
    bool openDatabase(bool resetCache);
    // Checks the folder again and synchronises: the slab list's "update".
    bool reconnect();
    // Stores a new folder (empty: the local one). Going to a shared folder empties the local
    // slab folder, the local slabs included.
    void setDatabaseFolder(const QString& folder);
    // The settings page (a SlabInventorySettingsWidget) and its title.
    std::pair<QWidget*, QString> settingsPage(QWidget* parent);

    // Long jobs run through this; the default shows the shared wait dialog.
    void setJobRunner(SlabJobRunner runner);
    void setThumbnailRenderer(SlabThumbnailRenderer renderer);
    // The project files that plan a slab, as the program's explorer knows them: asked before a
    // slab is taken into a nesting, deleted or sold. None without an explorer.
    void setSlabUsers(SlabUsersQuery users) { m_slabUsers = std::move(users); }
    std::vector<Workshop::ExplorerPath> slabUsers(const Tqn::LibraryId& id) const;
    // Those of several slabs, asked together; a slab no file plans has no entry.
    std::map<Tqn::LibraryId, std::vector<Workshop::ExplorerPath>> slabUsers(
        const std::vector<Tqn::LibraryId>& ids) const;

signals:
    void synchronizationStateChanged(SynchronizationState state);
    void beginSlabPropertiesChange();
    void endSlabPropertiesChange();
    void resetDatabase();
    void resetCache();

private:
    explicit Module(const QString& localFolder);
    void adopt(std::unique_ptr<SlabDatabase> database);

    QString m_localFolder;
    std::unique_ptr<SlabDatabase> m_database;
    SlabJobRunner m_jobRunner;
    SlabThumbnailRenderer m_thumbnailRenderer;
    SlabUsersQuery m_slabUsers;
};

// The files that plan the slab, from the program's slab module; none while it does not exist.
std::vector<Workshop::ExplorerPath> slabUsersOf(const Tqn::LibraryId& id);
std::map<Tqn::LibraryId, std::vector<Workshop::ExplorerPath>> slabUsersOf(const std::vector<Tqn::LibraryId>& ids);

// The slab stock a dialog was opened on. What the dialog read there (a source slab's image
// number) names a file of that folder only, while the module replaces its database whenever
// the folder changes; so the dialog's result is stored only into the same stock.
class OpenedSlabStock {
public:
    // None: the dialog was opened without a slab list.
    explicit OpenedSlabStock(const SlabDatabase* database);

    // The module's database while it is on the same stock (the same folder with the same
    // identity, also after a reconnection), else null.
    SlabDatabase* current() const;
    bool wasOpen() const { return m_open; }

private:
    bool m_open = false;
    QString m_folder;
    std::optional<std::array<uint8_t, 16>> m_guid;
};

// What a dialog says when the slab list it was opened on is no longer the open one.
QString slabListChangedMessage();

// The page of the slab module in the settings dialog.
class SlabInventorySettingsWidget : public Workshop::AbstractSettingsPage {
    Q_OBJECT
public:
    using Apply = std::function<void(const QString& folder)>;
    SlabInventorySettingsWidget(Apply apply, QWidget* parent);

    void load() override;
    bool isModified() const override;
    QString validate() override;
    void save() override;

    SlabListPathWidget* pathWidget() const { return m_pathWidget; }

private:
    SlabListPathWidget* m_pathWidget;
    QString m_stored;
    Apply m_apply;
};

} // namespace SlabInventoryModule
