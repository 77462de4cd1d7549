// The slab stock page in the main window over a shared slab folder, with another workstation
// beside it: the form built once, which actions are enabled, another module opening the page
// at a project file, deleting while the other workstation holds a slab, and managing the
// fields while the other holds them or without any change.

#include "workshop/slabs/SlabInventoryFrame.h"

#include "testsupport/ModalAnswer.h"
#include "widgets/forms/FieldSettingsWidget.h"
#include "workshop/core/frame/ModuleActionBarWidget.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/shell/TracelonHost.h"
#include "workshop/slabs/SlabDetailsWidget.h"
#include "workshop/slabs/SlabListWidget.h"
#include "workshop/slabs/SlabModule.h"
#include "workshop/slabs/SlabModuleEntry.h"
#include "workshop/slabs/SlabTableModel.h"
#include "workshop/slabs/db/SlabDatabase.h"
#include "workshop/slabs/db/tests/PeerProcess.h"
#include "workshop/slabs/db/tests/SlabDatabaseTestSupport.h"

#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {
namespace slab_inventory_frame_test {

using namespace SlabInventoryModule;
using namespace SlabDatabaseTesting;

// Runs the slab page inside a real host window, on a database in the fixture's shared folder.
// SetUp writes the settings, creates the module and then builds the window; TearDown takes them
// down the other way round, because the module is one instance shared by the whole process. Tests
// put slabs straight into the database, call show() to bring up the page, trigger its slots and
// read the list back. The form does not exist before the first activation, so the helpers that go
// through listWidget() need show() first. Answers to modal boxes are registered before the call
// that opens the box.
class SlabStockPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        Workshop::HostSettings().clear();
        // For QSettings an empty key means everything in the current group, so the folder has to
        // be written after this line or it would be removed again.
        SlabInventorySettings().remove(QString());
        SlabInventorySettings().setValue(
            QStringLiteral("SlabInventoryFrame/databaseFolder"), folder.sharedDir().absolutePath());
        // This workstation's own folder is "here"; tests that bring in a second one give it
        // "there", so the two have just the shared folder in common.
        Module::create(qpath(folder.local("here"))).setJobRunner(runJobUnseen);
        installSlabModule(hooks);
        window = std::make_unique<Workshop::TracelonHost>(QString(), hooks);
        frame = qobject_cast<SlabInventoryFrame*>(window->frameOf(Workshop::ModuleRole::SlabCreator));
        // A fatal failure in SetUp keeps the test body from running, which is why the tests use
        // frame and database() without checking them for null.
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(Module::instance().database(), nullptr);
    }
    void TearDown() override
    {
        // The window goes before the module because its frame works on the module's database. The
        // reset is explicit: as a member, the window would be destroyed only after TearDown, when
        // the module is already gone.
        window.reset();
        Module::destroy();
        SlabInventorySettings().remove(QString());
        Workshop::HostSettings().clear();
    }
    SlabDatabase& database() { return *Module::instance().database(); }
    // Writes past the page, with one piece available and none reserved or sold. Tests that add a
    // slab after show() call activate() before they read the list.
    Tqn::LibraryId add(const std::string& name)
    {
        return database().createSlab(namedSlab(name), { 1, 0, 0 }, QByteArray());
    }
    // The first call builds the form, later ones return to the page. The assertion leaves this
    // helper alone, not the test that called it.
    void show()
    {
        window->activateModule(window->indexOf(Workshop::ModuleRole::SlabCreator));
        ASSERT_NE(frame->listWidget(), nullptr);
    }
    // Gives the names from column 0 in the order of the rows, so comparing the result checks the
    // order as well. Without a model the result is empty.
    std::vector<std::string> listed()
    {
        std::vector<std::string> names;
        SlabTableModel* model = frame->listWidget()->tableModel();
        for (int row = 0; model && row < model->rowCount(); ++row)
            names.push_back(model->index(row, 0).data().toString().toStdString());
        return names;
    }
    // The row counts from 0 in the order shown: with "keep" and "remove" listed, row 1 is
    // "remove".
    void selectRow(int row) { frame->listWidget()->tableView()->selectRow(row); }
    // Answers the question with its first button and keeps the text of the box after it.
    void confirmThenRead(QString& question, QString& report)
    {
        // Call this before the action that asks. The answer to the second box is registered inside
        // the first handler, ahead of the click that sets the deletion going. Both strings are
        // captured by reference and must outlive the action.
        TqnTest::whenModal<QMessageBox>([&question, &report](QMessageBox* box) {
            question = box->text();
            TqnTest::whenModal<QMessageBox>([&report](QMessageBox* next) {
                report = next->text();
                next->accept();
            });
            box->buttons().front()->click();
        });
    }

    // Declared first and so destroyed last, after the hooks and the window.
    Workstations folder;
    Workshop::WorkshopHooks hooks;
    std::unique_ptr<Workshop::TracelonHost> window;
    // Belongs to the window and dangles once TearDown has reset it.
    SlabInventoryFrame* frame = nullptr;
};

TEST_F(SlabStockPage, TheFormIsBuiltOnceAndEveryActivationUpdatesTheList)
{
    EXPECT_EQ(frame->listWidget(), nullptr);
    // Saving without a form must neither crash nor leave a settings group behind.
    frame->saveSettings();
    EXPECT_FALSE(SlabInventorySettings().childGroups().contains(QStringLiteral("Slab Creator")))
        << "nothing is written before the form exists";
    // The spy starts before show(), so it sees the titles of both activations, which gives the
    // minimum of two checked below.
    QSignalSpy titles(frame, &Workshop::ModuleFrame::updateWindowTitle);
    show();
    const int buttons = int(frame->actionBar()->findChildren<QToolButton*>().size());
    // Pins the number of actions in the bar: a new button on the page has to be counted here too.
    EXPECT_EQ(buttons, 13);
    SlabListWidget* list = frame->listWidget();
    add("later");
    // The second activation must keep the list widget and the buttons. A bar filled again would
    // show up as more than 13 buttons.
    frame->activate();
    EXPECT_EQ(frame->listWidget(), list);
    EXPECT_EQ(int(frame->actionBar()->findChildren<QToolButton*>().size()), buttons);
    EXPECT_EQ(listed(), std::vector<std::string> { "later" });
    ASSERT_GE(titles.size(), 2);
    // The last emission counts, with the title as its first argument.
    EXPECT_EQ(titles.back().front().toString(), QString());
    frame->saveSettings();
    SlabInventorySettings stored;
    stored.beginGroup(QStringLiteral("Slab Creator/SlabInventoryFrame"));
    EXPECT_TRUE(stored.contains(QStringLiteral("SlabListViewMode")));
}

TEST_F(SlabStockPage, ActionsFollowTheViewAndTheCurrentSlab)
{
    show();
    QAction* removeSelected = frame->action("actionRemoveSelected");
    QAction* removeVisible = frame->action("actionRemoveVisible");
    EXPECT_FALSE(removeSelected->isEnabled());
    EXPECT_FALSE(removeVisible->isEnabled());
    QSignalSpy projects(frame, &SlabInventoryFrame::openProjectList);
    // With no current slab the request still goes out, carrying an id whose item is 0.
    frame->onOpenProjectList();
    ASSERT_EQ(projects.size(), 1);
    EXPECT_EQ(projects.front().front().value<Tqn::LibraryId>().item, 0);

    const Tqn::LibraryId id = add("one");
    frame->activate();
    EXPECT_TRUE(removeVisible->isEnabled());
    selectRow(0);
    EXPECT_TRUE(removeSelected->isEnabled());
    EXPECT_EQ(frame->listWidget()->currentSlabId(), id);
    // Setting the text is enough to filter the list. It becomes empty, so there is nothing visible
    // to remove and no current slab either.
    frame->listWidget()->searchEdit()->setText(QStringLiteral("nothing like it"));
    EXPECT_FALSE(removeVisible->isEnabled());
    EXPECT_FALSE(removeSelected->isEnabled()) << "the filter took the current slab away";
}

TEST_F(SlabStockPage, AnotherModuleOpensThePageAtAProjectFile)
{
    const Tqn::LibraryId first = add("first");
    add("other");
    const Tqn::LibraryId second = add("second");
    // The first query turns a project path into the keys of its slabs. "other" is not among them
    // and must drop out of the list. The path is compared with forward slashes, whatever the
    // search box shows.
    frame->setProjectQueries(
        [&](const Workshop::ExplorerPath& path) {
            return path == QStringLiteral("Jobs/Smith/plan.tqnnest")
                ? std::vector<QByteArray> { first.toByteArray(), second.toByteArray() }
                : std::vector<QByteArray> {};
        },
        {});
    show();
    // Leaves the page first, so the index check after the request shows that the window itself
    // switched back.
    window->activateModule(0);
    window->onOpenSlabInventory(QStringLiteral("Jobs/Smith/plan.tqnnest"));
    EXPECT_EQ(window->currentIndex(), window->indexOf(Workshop::ModuleRole::SlabCreator));
    // The box shows the path with the platform's separators, for example backslashes on Windows,
    // while fileFilterPath() below still returns it with forward slashes.
    EXPECT_EQ(frame->listWidget()->searchEdit()->text(),
        QStringLiteral("File: ") + QDir::toNativeSeparators(QStringLiteral("Jobs/Smith/plan"))
            + QStringLiteral(".tqnnest"));
    EXPECT_EQ(listed(), (std::vector<std::string> { "first", "second" }));
    EXPECT_EQ(frame->listWidget()->fileFilterPath(), QStringLiteral("Jobs/Smith/plan.tqnnest"));
}

// Nestings and a quote saved on the selected slab in other modules count when the page comes
// back, without another row being selected first.
TEST_F(SlabStockPage, TheCurrentSlabsFilesAreCountedAgainWhenThePageComesBack)
{
    add("one");
    int files = 0;
    // The second query gives the number of files using a slab. It reads the variable at each call,
    // so changing it stands for files saved elsewhere.
    frame->setProjectQueries([](const Workshop::ExplorerPath&) { return std::vector<QByteArray>(); },
        [&files](const QByteArray&) { return files; });
    show();
    selectRow(0);
    const QLabel* usedIn = frame->listWidget()->detailsWidget()->usedInLabel();
    EXPECT_EQ(usedIn->text(), QStringLiteral("Used in 0 files"));
    window->activateModule(0);
    // Guards the test itself: if module 0 were the slab page, the page would not have been left at
    // all.
    ASSERT_NE(window->currentIndex(), window->indexOf(Workshop::ModuleRole::SlabCreator));
    files = 3; // two nestings and a quote saved on the slab meanwhile
    show();
    // No row is selected again after the return, so the earlier selection must have survived. The
    // label pointer from before is also still used, so the details widget has to be the same one.
    ASSERT_NE(frame->listWidget()->currentSlabId().item, 0);
    EXPECT_EQ(usedIn->text(), QStringLiteral("Used in 3 files"));
    EXPECT_TRUE(frame->listWidget()->detailsWidget()->openProjectListButton()->isEnabled());
}

TEST_F(SlabStockPage, SlabsTheOtherWorkstationHoldsAreNotDeleted)
{
    add("a");
    const Tqn::LibraryId held = add("b");
    add("c");
    // The second workstation is a peer that takes text commands and answers each with a line. It
    // opens the same shared folder with its own cache.
    SlabTesting::Peer other(QStringLiteral(TQN_SLAB_DB_STATION), {});
    ASSERT_EQ(other.ask("open " + folder.shared().string() + " " + folder.cachePath("there").toStdString()), "state 3");
    ASSERT_EQ(other.ask("hold " + std::to_string(held.item)), "held");
    show();
    QString question, report;
    // Has to come before the trigger, which blocks in the question box.
    confirmThenRead(question, report);
    // The question counts all three slabs, the held one included. The hold matters slab by slab:
    // "a" and "c" go, "b" stays, and one report follows.
    frame->on_actionRemoveVisible_triggered();
    EXPECT_EQ(question,
        QStringLiteral("Are you sure you want to delete all slabs in the current view?\n\n3 slabs will be deleted."));
    EXPECT_EQ(report, QStringLiteral("Some slabs could not be removed."));
    EXPECT_EQ(listed(), std::vector<std::string> { "b" });
    // The held slab must remain in the cache too, not just in the displayed rows.
    EXPECT_TRUE(database().cache().contains(held));
}

TEST_F(SlabStockPage, DeletingTheSelectedSlabAsksFirst)
{
    add("keep");
    add("remove");
    show();
    selectRow(1);
    TqnTest::whenModal<QMessageBox>([](QMessageBox* box) { box->reject(); });
    frame->on_actionRemoveSelected_triggered();
    EXPECT_EQ(listed().size(), 2U) << "cancelled";
    TqnTest::whenModal<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->text(), QStringLiteral("Are you sure you want to delete the selected slab?"));
        box->buttons().front()->click();
    });
    // No row is selected again after the cancelled attempt, so cancelling must leave the selection
    // as it was.
    frame->on_actionRemoveSelected_triggered();
    EXPECT_EQ(listed(), std::vector<std::string> { "keep" });
}

// A slab that project files plan is named with them before it is deleted, and then Cancel is
// the default; deleting the whole view names the planned ones among them.
TEST_F(SlabStockPage, DeletingAPlannedSlabNamesItsFilesFirst)
{
    add("keep");
    const Tqn::LibraryId planned = add("planned");
    int queries = 0;
    // The answer has entries just for slabs that are in use; a key without an entry, like the one
    // of "keep", counts as unused.
    Module::instance().setSlabUsers([planned, &queries](const std::vector<QByteArray>& keys) {
        ++queries;
        std::map<QByteArray, std::vector<Workshop::ExplorerPath>> users;
        for (const QByteArray& key : keys)
            if (key == planned.toByteArray())
                users[key] = { "Jobs/hall/second.dvnx", "Jobs/kitchen/first.dvnx" };
        return users;
    });
    show();
    QString all;
    TqnTest::whenModal<QMessageBox>([&all](QMessageBox* box) {
        all = box->text();
        box->reject();
    });
    frame->on_actionRemoveVisible_triggered();
    EXPECT_EQ(all,
        QStringLiteral("Are you sure you want to delete all slabs in the current view?\n\n2 slabs will be deleted.\n\n"
                       "Slab 'planned' is used in:\n - Jobs/hall/second.dvnx\n - Jobs/kitchen/first.dvnx\n\n"
                       "Those files will plan slabs that no longer exist."));
    // Checked before the single deletions below, which may ask again and raise the count.
    EXPECT_EQ(queries, 1) << "one question of the explorer for the whole view";
    selectRow(1);
    ASSERT_EQ(frame->listWidget()->currentSlabId(), planned);
    QString question, defaultButton;
    TqnTest::whenModal<QMessageBox>([&](QMessageBox* box) {
        question = box->text();
        // The button belongs to the box, so its text is copied while the box is still open.
        defaultButton = box->defaultButton()->text();
        box->reject();
    });
    frame->on_actionRemoveSelected_triggered();
    EXPECT_EQ(question,
        QStringLiteral("Slab 'planned' is used in:\n - Jobs/hall/second.dvnx\n - Jobs/kitchen/first.dvnx\n\nThose "
                       "files will plan a slab that no longer exists. Delete it anyway?"));
    EXPECT_EQ(defaultButton, QStringLiteral("Cancel"));
    EXPECT_EQ(listed().size(), 2U) << "cancelled";
    // The first button still confirms although Cancel is the default.
    TqnTest::whenModal<QMessageBox>([](QMessageBox* box) { box->buttons().front()->click(); });
    frame->on_actionRemoveSelected_triggered();
    EXPECT_EQ(listed(), std::vector<std::string> { "keep" });
}

// A view of many planned slabs: the question names the first five with their files and counts
// the others, asking the explorer once.
TEST_F(SlabStockPage, DeletingManyPlannedSlabsNamesTheFirstFiveAndCountsTheRest)
{
    // Seven slabs are five to be named and two to be counted.
    for (int i = 1; i <= 7; ++i)
        add("slab " + std::to_string(i));
    // Each call adds the number of keys it was given, so a single entry of 7 shows both one call
    // and a complete one.
    std::vector<size_t> asked;
    Module::instance().setSlabUsers([&asked](const std::vector<QByteArray>& keys) {
        asked.push_back(keys.size());
        std::map<QByteArray, std::vector<Workshop::ExplorerPath>> users;
        for (const QByteArray& key : keys)
            users[key] = { "Jobs/hall/cut.dvnx" };
        return users;
    });
    show();
    QString all;
    TqnTest::whenModal<QMessageBox>([&all](QMessageBox* box) {
        all = box->text();
        box->reject();
    });
    frame->on_actionRemoveVisible_triggered();
    EXPECT_EQ(asked, std::vector<size_t> { 7 });
    // Blank lines separate the paragraphs, and a slab's file list has none inside. Nine parts are
    // the question, the count, five slabs, the remainder and the warning.
    const QStringList parts = all.split(QStringLiteral("\n\n"));
    ASSERT_EQ(parts.size(), 9) << all.toStdString();
    EXPECT_EQ(parts[1], QStringLiteral("7 slabs will be deleted."));
    // Parts 2 to 6 are the named slabs. The number in the name is left open, so which five are
    // picked is not tested.
    for (int i = 2; i < 7; ++i)
        EXPECT_TRUE(parts[i].startsWith(QStringLiteral("Slab 'slab "))
            && parts[i].endsWith(QStringLiteral("' is used in:\n - Jobs/hall/cut.dvnx")))
            << parts[i].toStdString();
    EXPECT_EQ(parts[7], QStringLiteral("2 more slabs are used in project files."));
    EXPECT_EQ(parts[8], QStringLiteral("Those files will plan slabs that no longer exist."));
    EXPECT_EQ(listed().size(), 7U) << "cancelled";
}

TEST_F(SlabStockPage, ManagingFieldsWaitsForTheOtherWorkstationAndWritesOnlyChanges)
{
    show();
    auto other = folder.open("there");
    // The optional lets the test end the hold halfway, with reset(), while the other workstation
    // stays open.
    std::optional<SlabFieldsFile> held(other->beginEditFields());
    QString message;
    TqnTest::whenModal<QMessageBox>([&](QMessageBox* box) {
        message = box->text();
        box->accept();
    });
    // The page must refuse with the message instead of opening the dialog, since the fields are
    // held elsewhere.
    frame->on_actionManageFields_triggered();
    EXPECT_EQ(message, QStringLiteral("Cannot edit the fields.\nSomeone else is editing them."));
    held.reset();

    const QString fieldsFile = folder.sharedFile(QStringLiteral(".slabfields"));
    const QDateTime written = QFileInfo(fieldsFile).lastModified();
    // Accepting the dialog without an edit must leave the file's modification time as it was.
    TqnTest::whenModal<SlabFieldSettingsDialog>([](SlabFieldSettingsDialog* dialog) { dialog->accept(); });
    frame->on_actionManageFields_triggered();
    EXPECT_EQ(QFileInfo(fieldsFile).lastModified(), written);
    // The lock is free again.
    EXPECT_NO_THROW(other->beginEditFields());

    // The hold taken just above was a temporary and is already released, so the page can take it
    // for a real edit.
    const int columns = frame->listWidget()->tableModel()->columnCount();
    TqnTest::whenModal<SlabFieldSettingsDialog>([](SlabFieldSettingsDialog* dialog) {
        // The new field is appended, so its name cell is in the last row, column 0.
        dialog->fieldEditor()->on_addButton_clicked();
        const QModelIndex name
            = dialog->fieldEditor()->model()->index(dialog->fieldEditor()->model()->rowCount() - 1, 0);
        dialog->fieldEditor()->model()->setData(name, QStringLiteral("Finish"));
        dialog->accept();
    });
    frame->on_actionManageFields_triggered();
    // The model is fetched anew rather than kept from before the edit, so the test holds even if
    // the page replaces it.
    ASSERT_NE(frame->listWidget()->tableModel(), nullptr);
    EXPECT_EQ(frame->listWidget()->tableModel()->columnCount(), columns + 1);
}

} // namespace slab_inventory_frame_test
} // namespace
