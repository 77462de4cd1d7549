#pragma once

// What the shell calls but does not build itself: the module frames (stub pages until each
// module's own frame replaces its stub), the dialogs of start-up and the help, the Measure
// host and the slab database. An empty hook's step is skipped; a step that sets an "Init..."
// flag leaves it false then, so the step runs once the hook is filled.

#include "sketch/LibraryItemId.h"
#include "workshop/core/paths/ExplorerPath.h"

#include <QtCore/QByteArray>
#include <QtCore/QPoint>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace TqnSD {
class MsrDataModel;
}

namespace Workshop {

class ModuleFrame;
class ModuleHost;
class TracelonHost;

// What the main window needs to know of a module besides its frame.
enum class ModuleRole { Explorer, Draw, Nest, Quote, Measure, Library, SlabCreator };

struct ModuleFactory {
    ModuleRole role;
    const char* name; // the fixed English name (Keys::kModule...)
    const char* description; // what's-this of the button; translated in the context "Workshop::TracelonHost"
    int styleGroup; // 0 to 2
    std::function<ModuleFrame*(QWidget* parent)> create;
};

// The seven modules in their fixed order, each on a stub page.
std::vector<ModuleFactory> defaultModuleFactories();

// The field application's languages as the device host reports them, the one in use and how
// to choose another; no languages: the settings page hides the row.
struct FieldLanguageChoice {
    QStringList languages;
    QString current;
    std::function<void(const QString& language)> apply;
};

// A module's own form for the slab list's location, as the first-run wizard holds it: the
// widget (owned by the parent it was made with) and what the wizard asks of it. The functions
// act on that widget and are called only while it lives.
struct SlabListPathHandle {
    QWidget* widget = nullptr;
    std::function<void(const QString& folder)> setPath; // empty: the own slab list
    std::function<QString()> path; // empty for the own slab list
    std::function<QString()> validate; // why the choice cannot be used; empty when it can
};

// Makes the form inside the parent.
using SlabListPathFactory = std::function<SlabListPathHandle(QWidget* parent)>;

struct WorkshopHooks {
    // Start-up.
    std::function<QString(QWidget* parent)> chooseLanguage; // the chosen language, empty for English
    std::function<bool(QWidget* parent)> runFirstRunWizard; // true when accepted
    // Where the first-run wizard hands the shared library and slab list folders (empty: the
    // own ones); by default they are stored for the modules to read when they are made.
    std::function<void(const QString& folder)> setSharedLibraryPath;
    std::function<void(const QString& folder)> setSlabListPath;
    // The slab list's location form of the wizard; empty: a plain shared-folder choice.
    SlabListPathFactory makeSlabListPathWidget;
    std::function<void(const QString& title, const QString& text)> showError; // default: a critical box

    // Main window.
    std::function<std::vector<ModuleFactory>()> modules; // default: defaultModuleFactories
    // Hand-overs between real modules, once the window has made them all.
    std::function<void(ModuleHost& host)> wireModules;
    std::function<void()> checkForUpdates; // in the background, at start
    std::function<void(QWidget* parent)> checkForUpdatesNow; // the help menu's command
    std::function<void()> createMeasureHost;
    std::function<void()> destroyMeasureHost;
    std::function<void()> openSlabDatabase;
    std::function<void(QWidget* parent)> showSettings;
    // Asked by the settings dialog; filled by the Measure module.
    std::function<FieldLanguageChoice()> fieldApplicationLanguages;
    // Runs the field application on a copy of a measurement: the edited model, or null when
    // nothing came back. Filled by the Measure module, read by the Draw module's frames when
    // they are made; empty, a drawing's measurement cannot be edited again.
    std::function<std::unique_ptr<TqnSD::MsrDataModel>(const TqnSD::MsrDataModel& model, QWidget* parent)>
        editMeasurement;
    std::function<void(const QString& page)> showHelp; // non-modal; an empty page: the current one
    std::function<void()> hideHelp;
    std::function<void(QWidget* parent, const QString& page)> runWelcome; // modal
    std::function<QWidget*(QWidget* parent, const QString& text, QPoint topRight)> showHintLabel;
    std::function<void(const Tqn::LibraryId& slab)> showSlabProjects; // on the explorer frame
    std::function<void(const ExplorerPath& path)> filterSlabList; // on the slab frame
    // A file given to the program (its command line, or a later start's), by its absolute path:
    // opened in its module as the explorer opens it, or refused with a message.
    std::function<void(const QString& file)> openHandedFile;
    QString programFolder; // where "Initial Data" lies; empty: the program file's folder

    // Observers, for tests and diagnostics.
    std::function<void(TracelonHost& window)> mainWindowShown;
};

} // namespace Workshop
