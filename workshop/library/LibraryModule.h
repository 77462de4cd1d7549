#pragma once
// The one object through which every module reaches the library: it owns the shared library of
// the program, decides at start which library folder is used, relays the shared library's
// change signals and switches the folder when the user chooses another one. The program
// creates it at start (tests on a folder of their own) and it goes when the application quits.

#include "workshop/library/SharedDatabase.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>
#include <utility>

class QWidget;

namespace LibraryModule {

class LibraryDatabase;

// What the module asks of the Library frame, which shows the library and edits it.
class LibraryView {
public:
    virtual ~LibraryView();
    // Shows no library and forgets the filter states of its tabs.
    virtual void dropDatabase() = 0;
    virtual bool isEditing() const = 0;
};

// "Library" below the user's data folder.
QString defaultLibraryFolder();

class Module : public QObject {
    Q_OBJECT
public:
    // The program's object; built on the local folder defaultLibraryFolder() by the first call
    // when the program did not create it. Deleted when the application is about to quit.
    static Module& instance();
    // Replaces any existing object by one on the given local folder (the program at start,
    // tests on a temporary one).
    static Module& create(const QString& localFolder);
    static void destroy();
    static bool exists();

    ~Module() override;

    // The read view of the current library, restricted to the selected catalogs; empty when
    // there is none.
    std::shared_ptr<LibraryDatabase> database();
    SharedDatabase& sharedDatabase() { return *m_shared; }

    // Switches the library folder (empty: the own library) and stores the choice; false when
    // the switch failed (the setting is left as it was).
    bool setDatabaseFolder(const QString& folder, LibraryView* frame = nullptr);
    // The library's settings page and its title (the widget is made by LibrarySettingsWidget).
    std::pair<QWidget*, QString> settingsPage(QWidget* parent, LibraryView* frame = nullptr);

signals:
    void remoteModified();
    void remoteDisconnected();
    void cacheWillUpdate();
    void libraryDamaged(const QString& message);

private:
    explicit Module(const QString& localFolder);

    std::unique_ptr<SharedDatabase> m_shared;
};

// "databaseFolder" of "LibraryModule/LibraryFrame": empty for the own library.
QString storedDatabaseFolder();

} // namespace LibraryModule
