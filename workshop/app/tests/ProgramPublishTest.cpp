// Publishing as the program is put together: the explorer's Publish action and another
// module's publish request both open the publish dialog for their files; a nesting whose slab
// was sold since is said the same way from Nest and from the explorer, and a fresh install asks
// nothing of a machine it never set up.

#include "testsupport/TestSupport.h"
#include "workshop/app/ProgramHooks.h"
#include "workshop/core/frame/ModuleFrame.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/explorer/ExplorerFrame.h"
#include "workshop/explorer/ExplorerSettings.h"
#include "workshop/library/LibraryModule.h"
#include "workshop/nest/NestingFrame.h"
#include "workshop/nesting/model/Nesting.h"
#include "workshop/nesting/model/NestingFile.h"
#include "workshop/publish/PublishDialog.h"
#include "workshop/shell/TracelonHost.h"
#include "workshop/slabs/SlabModule.h"
#include "workshop/slabs/db/SlabFile.h"
#include "workshop/slabs/db/tests/SlabDatabaseTestSupport.h"

#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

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

// A nesting planned on slab MW1, saved; then MW1 sold to its last piece in the slab stock. The
// nesting published from Nest and from the explorer, at a fresh install's settings: each run
// says the same of MW1 before it writes anything, Cancel writes nothing, Ignore publishes; no
// run asks about an Intermac configuration, which a fresh install never made.
TEST(ProgramPublish, ASoldSlabIsSaidTheSameFromNestAndFromTheExplorer)
{
    TqnTest::TempDir dir;
    const std::filesystem::path jobs = dir.path() / "Jobs";
    std::filesystem::create_directories(jobs / "Smith");
    std::filesystem::create_directories(dir.path() / "Slabs");
    Workshop::HostSettings().clear();
    ExplorerModule::setSharedRootFolders({ QString::fromStdString(jobs.string()) });
    SlabInventoryModule::Module& slabs
        = SlabInventoryModule::Module::create(QString::fromStdString((dir.path() / "Slabs").string()));
    slabs.setJobRunner(SlabInventoryModule::runJobUnseen);
    ASSERT_TRUE(slabs.openDatabase(false));
    SlabInventoryModule::SlabDatabase& stock = *slabs.database();
    const Tqn::LibraryId mw1 = stock.createSlab(SlabDatabaseTesting::namedSlab("MW1"), { 1, 0, 0 }, QByteArray());
    ASSERT_NE(mw1.item, 0);
    {
        Tqn::Nesting nesting;
        nesting.addSlab(stock.readSlab(mw1));
        Tqn::Result<QByteArray> bytes = NestingModule::writeNestingFile(nesting, {}, {}, {});
        ASSERT_TRUE(bytes.ok()) << bytes.message().toStdString();
        QFile file(QString::fromStdString((jobs / "Smith" / "cut.dvnx").string()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.value());
    }
    {
        SlabInventoryModule::SlabFileEntry entry = stock.beginEdit(mw1, false);
        entry.content.status = { 0, 0, 1 };
        entry.changeFlags |= SlabInventoryModule::SlabChange::kStatus;
        ASSERT_TRUE(stock.save(std::move(entry)));
    }
    LibraryModule::Module::create(QString::fromStdString((dir.path() / "Library").string()));
    Workshop::WorkshopHooks hooks = Workshop::workshopProgramHooks();
    hooks.createMeasureHost = {};
    hooks.destroyMeasureHost = {};
    hooks.checkForUpdates = {};
    hooks.runWelcome = {};
    const QString out = QString::fromStdString((dir.path() / "out").string());
    // Every box of a run: the slab warning answered as asked, anything else noted and closed.
    struct Run {
        QMessageBox::StandardButton answer = QMessageBox::Cancel;
        QStringList warnings;
        QStringList others;
        bool published = false;
        bool done = false;
    };
    Run run;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible())
            return;
        if (auto* dialog = qobject_cast<ExplorerModule::PublishDialog*>(modal)) {
            if (!run.published) {
                run.published = true;
                dialog->findChild<QLineEdit*>(QStringLiteral("folderEdit"))->setText(out);
                // Pressed from outside this timer, which does not run again while it runs: the
                // boxes of the run are answered by it.
                QMetaObject::invokeMethod(dialog->findChild<QPushButton*>(QStringLiteral("publishButton")),
                    &QPushButton::click, Qt::QueuedConnection);
                return;
            }
            if (dialog->state() == ExplorerModule::PublishDialog::State::Running)
                return;
            run.done = dialog->state() == ExplorerModule::PublishDialog::State::Done;
            dialog->reject();
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (box->icon() == QMessageBox::Warning && box->button(run.answer) != nullptr) {
                run.warnings << box->text();
                box->button(run.answer)->click();
                return;
            }
            // What else a run asks (the test program has no built report templates beside it)
            // is noted and answered by going on.
            run.others << box->windowTitle() + u'|' + box->text();
            if (QAbstractButton* on
                = box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes) : box->button(QMessageBox::Ignore))
                on->click();
            else
                box->close();
            return;
        }
        run.others << QString::fromLatin1(modal->metaObject()->className());
        modal->close();
    });
    watch.start(20);
    std::vector<Run> runs;
    {
        Workshop::TracelonHost window(QString(), hooks);
        window.show();
        auto* explorer = qobject_cast<ExplorerModule::ExplorerFrame*>(window.frameOf(Workshop::ModuleRole::Explorer));
        auto* nest = qobject_cast<NestingModule::NestingFrame*>(window.frameOf(Workshop::ModuleRole::Nest));
        ASSERT_NE(explorer, nullptr);
        ASSERT_NE(nest, nullptr);
        const QString path = QStringLiteral("Jobs/Smith/cut.dvnx");
        QFile file(QString::fromStdString((jobs / "Smith" / "cut.dvnx").string()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        window.openIn(Workshop::ModuleRole::Nest, path, file.readAll());
        ASSERT_EQ(nest->path(), path);
        ASSERT_TRUE(explorer->selectPath(path));
        for (const QMessageBox::StandardButton answer : { QMessageBox::Cancel, QMessageBox::Ignore }) {
            run = Run();
            run.answer = answer;
            nest->on_actionPublish_triggered();
            runs.push_back(run);
            run = Run();
            run.answer = answer;
            ASSERT_TRUE(explorer->selectPath(path));
            explorer->publishAction()->trigger();
            runs.push_back(run);
        }
    }
    watch.stop();
    LibraryModule::Module::destroy();
    SlabInventoryModule::Module::destroy();
    ExplorerModule::setSharedRootFolders({});
    Workshop::HostSettings().clear();

    ASSERT_EQ(runs.size(), 4u);
    const QString warning = QStringLiteral("Nesting '%1':\n\nThe following slabs are no longer available.\n - MW1")
                                .arg(Workshop::toNativePath(QStringLiteral("Jobs/Smith/cut.dvnx")));
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(i % 2 == 0 ? "from Nest" : "from the explorer");
        EXPECT_TRUE(runs[i].published);
        EXPECT_EQ(runs[i].warnings, QStringList { warning });
        EXPECT_FALSE(runs[i].others.join(u'|').contains(QStringLiteral("Intermac")))
            << runs[i].others.join(u'|').toStdString();
        if (runs[i].answer == QMessageBox::Cancel) {
            EXPECT_TRUE(runs[i].others.isEmpty()) << runs[i].others.join(u'|').toStdString();
        }
        EXPECT_EQ(runs[i].done, runs[i].answer == QMessageBox::Ignore);
    }
}

} // namespace program_publish_test
} // namespace
