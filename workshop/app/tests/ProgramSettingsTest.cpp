// The program's settings dialog as a user opens it from the main window: every module that is
// built shows its pages, the Library's among them although its page is still the stub.

#include "testsupport/TestSupport.h"
#include "workshop/app/ProgramHooks.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/explorer/ExplorerSettings.h"
#include "workshop/library/LibraryModule.h"
#include "workshop/shell/SettingsDialog.h"
#include "workshop/shell/TracelonHost.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {
namespace program_settings_test {

struct Shown {
    QStringList paths; // every tree item, with its parents
    QStringList pageClasses; // the class of every page
    QStringList others; // windows that asked before the dialog
};

TEST(ProgramSettings, EveryBuiltModuleShowsItsPages)
{
    TqnTest::TempDir dir;
    std::filesystem::create_directories(dir.path() / "Jobs");
    Workshop::HostSettings().clear();
    ExplorerModule::setSharedRootFolders({ QString::fromStdString((dir.path() / "Jobs").string()) });
    LibraryModule::Module::create(QString::fromStdString((dir.path() / "Library").string()));
    Workshop::WorkshopHooks hooks = Workshop::workshopProgramHooks();
    // No device host and no update server in a test: the Measure page stands without one.
    hooks.createMeasureHost = {};
    hooks.destroyMeasureHost = {};
    hooks.checkForUpdates = {};
    // The first start's welcome manual is a modal window of its own.
    hooks.runWelcome = {};
    Shown shown;
    {
        Workshop::TracelonHost window(QString(), hooks);
        window.show();
        // Looks at the dialog while it runs; any other window that asks first is noted and closed.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&shown] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr)
                return;
            auto* dialog = qobject_cast<Workshop::SettingsDialog*>(modal);
            if (dialog == nullptr) {
                shown.others << QString::fromLatin1(modal->metaObject()->className()) + u' ' + modal->windowTitle();
                modal->close();
                return;
            }
            for (QTreeWidgetItemIterator it(dialog->tree()); *it; ++it)
                shown.paths << Workshop::SettingsDialog::itemPath(*it);
            for (int i = 0; i < dialog->pages()->count(); ++i)
                shown.pageClasses << QString::fromLatin1(dialog->pages()->widget(i)->metaObject()->className());
            dialog->reject();
        });
        watch.start(20);
        QTest::mouseClick(window.settingsButton(), Qt::LeftButton);
    }
    LibraryModule::Module::destroy();
    Workshop::HostSettings().clear();

    const std::string paths = shown.paths.join(u'|').toStdString();
    const std::string pages = shown.pageClasses.join(u'|').toStdString();
    for (const char* page : { "Workshop::GeneralSettingsWidget", "ExplorerModule::ExplorerSettingsPage",
             "TracelonModule::TracelonSettingsWidget", "LibraryModule::LibrarySettingsWidget",
             "Workshop::CompanyInfoWidget" })
        EXPECT_TRUE(shown.pageClasses.contains(QLatin1String(page))) << page << " not among " << pages;
    EXPECT_TRUE(shown.paths.contains(QStringLiteral("Library"))) << paths;
    EXPECT_TRUE(shown.paths.contains(QStringLiteral("Measure"))) << paths;
    EXPECT_TRUE(shown.others.isEmpty()) << shown.others.join(u'|').toStdString();
}

} // namespace program_settings_test
} // namespace
