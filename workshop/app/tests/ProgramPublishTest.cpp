// Publishing as the program is put together: the explorer's Publish action and another
// module's publish request both open the publish dialog for their files.

#include "testsupport/TestSupport.h"
#include "workshop/app/ProgramHooks.h"
#include "workshop/core/frame/ModuleFrame.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/explorer/ExplorerFrame.h"
#include "workshop/explorer/ExplorerSettings.h"
#include "workshop/library/LibraryModule.h"
#include "workshop/publish/PublishDialog.h"
#include "workshop/shell/TracelonHost.h"

#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <filesystem>

namespace {
namespace program_publish_test {

TEST(ProgramPublish, ExplorerAndDrawReachThePublishDialog)
{
    TqnTest::TempDir dir;
    const std::filesystem::path jobs = dir.path() / "Jobs";
    std::filesystem::create_directories(jobs / "Smith");
    for (const char* name : { "offer.dvq", "plan.tqnsketch" }) {
        QFile file(QString::fromStdString((jobs / "Smith" / name).string()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    Workshop::HostSettings().clear();
    ExplorerModule::setSharedRootFolders({ QString::fromStdString(jobs.string()) });
    LibraryModule::Module::create(QString::fromStdString((dir.path() / "Library").string()));
    Workshop::WorkshopHooks hooks = Workshop::workshopProgramHooks();
    hooks.createMeasureHost = {};
    hooks.destroyMeasureHost = {};
    hooks.checkForUpdates = {};
    hooks.runWelcome = {};
    QStringList shown; // the title and the first group of every publish dialog
    QStringList others;
    {
        Workshop::TracelonHost window(QString(), hooks);
        window.show();
        auto* explorer = qobject_cast<ExplorerModule::ExplorerFrame*>(window.frameOf(Workshop::ModuleRole::Explorer));
        ASSERT_NE(explorer, nullptr);
        EXPECT_TRUE(explorer->publishAction()->isVisible());
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr)
                return;
            auto* dialog = qobject_cast<ExplorerModule::PublishDialog*>(modal);
            if (dialog == nullptr) {
                others << QString::fromLatin1(modal->metaObject()->className()) + u' ' + modal->windowTitle();
                modal->close();
                return;
            }
            QStringList keys = dialog->shownKeys().values();
            keys.sort();
            shown << dialog->windowTitle() + u' ' + keys.join(u',');
            dialog->reject();
        });
        watch.start(20);
        ASSERT_TRUE(explorer->selectPath(QStringLiteral("Jobs/Smith/offer.dvq")));
        explorer->publishAction()->trigger();
        // The Draw frame asks the explorer to publish its drawing.
        auto* draw = qobject_cast<Workshop::FileModuleFrame*>(window.frameOf(Workshop::ModuleRole::Draw));
        ASSERT_NE(draw, nullptr);
        emit draw->publish(QStringLiteral("Jobs/Smith/plan.tqnsketch"));
    }
    LibraryModule::Module::destroy();
    Workshop::HostSettings().clear();
    ASSERT_EQ(shown.size(), 2) << shown.join(u'|').toStdString();
    EXPECT_EQ(shown[0], QStringLiteral("Publish files DVQ,DVQ/PDF,DVQ/XML"));
    EXPECT_TRUE(shown[1].startsWith(QStringLiteral("Publish files DRAWING,"))) << shown[1].toStdString();
    EXPECT_TRUE(others.isEmpty()) << others.join(u'|').toStdString();
}

} // namespace program_publish_test
} // namespace
