// The Library frame in this process on a shared library folder, with a second workstation
// process on the same folder: editing behind the password and the lock, Save publishing the
// copy, Revert leaving the folder alone, the strip after a save elsewhere, the checks before a
// save, and the view state kept across rebuilds of the pages.

#include "LibraryTestSupport.h"
#include "TestStationClient.h"

#include "testsupport/SmallDisk.h"

#include "workshop/library/LibraryFrame.h"
#include "workshop/library/LibrarySettings.h"
#include "workshop/library/LibrarySettingsWidget.h"
#include "workshop/library/LibraryTabWidget.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtGui/QAction>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableView>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>

namespace {
namespace library_frame_test {

using namespace LibraryModule;
using LibraryTest::named;
using LibraryTest::qpath;
using LibraryTest::sqlite3;
using LibraryTest::Station;
namespace fs = std::filesystem;

using LibraryTest::processUntil;

// Every file below the folder with its bytes, except the lock, whose token changes with
// every edit by design.
std::map<std::string, std::string> snapshot(const fs::path& folder)
{
    // The map is compared whole with ==, so an added, a missing and a changed file all make two
    // snapshots differ.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        // Names are relative to the folder, so this skips the two lock files at its top; a file of
        // the same name in a subfolder would still be compared.
        if (name == ".lock" || name == ".lock.info")
            continue;
        // A folder gets a fixed marker in place of bytes, so even an empty folder that appears or
        // goes shows in the comparison.
        files[name] = entry.is_regular_file() ? LibraryTest::readText(entry.path()) : std::string("<folder>");
    }
    return files;
}

// Drives a real frame with its dialogs replaced by hooks: the fields below hold the answers a user
// would give, and the hooks record what was asked. A test sets the answers before it triggers the
// action.
class Frame : public ::testing::Test {
protected:
    // Reads the paths in shared and local, so a derived fixture that moves the library must assign
    // them before it calls this. The frame is built here, but its pages come with activate(),
    // which each test calls itself or through edit().
    void SetUp() override
    {
        Settings(QString()).remove(QString());
        setSelectedCatalogId(CatalogSelection::WholeLibrary);
        Settings(QStringLiteral("LibraryFrame")).setValue(QStringLiteral("databaseFolder"), qpath(shared));
        // The watcher polls the folder at the interval of the test support; the test that waits
        // for a save elsewhere depends on this to see it within its time limit.
        Module::create(qpath(local))
            .sharedDatabase()
            .setWatchOptions(ExplorerModule::MonitorDirectoryChanges::Backend::Polling,
                std::chrono::milliseconds(LibraryTest::kPollMs));
        // Without these hooks a question would wait for a user. The lambdas hold a pointer to the
        // fixture, so the frame must not outlive it; TearDown() destroys it in time.
        LibraryFrame::Hooks hooks;
        hooks.askAdminPassword = [this](QWidget*) {
            ++passwordAsked;
            return passwordRight;
        };
        // Records each message as "title: text" and takes the next queued answer. With answers {
        // Cancel, Discard } the first message gets Cancel, the second Discard and a third Ok, as
        // an empty queue answers Ok.
        hooks.message = [this](QWidget*, QMessageBox::Icon, const QString& title, const QString& text,
                            QMessageBox::StandardButtons, QMessageBox::StandardButton) {
            messages << title + QStringLiteral(": ") + text;
            if (answers.empty())
                return QMessageBox::Ok;
            const QMessageBox::StandardButton answer = answers.front();
            answers.pop_front();
            return answer;
        };
        // Returns std::nullopt while chosenCatalogs is unset, which stands for a cancelled choice;
        // the offered names are recorded in either case.
        hooks.chooseCatalogs = [this](QWidget*, const QStringList& names) -> std::optional<std::vector<int>> {
            offeredCatalogs = names;
            return chosenCatalogs;
        };
        hooks.revert = [](EditableDatabase& editable, QWidget*) { editable.revert(); };
        frame = std::make_unique<LibraryFrame>(std::move(hooks), nullptr);
        frame->resize(1000, 700);
    }
    void TearDown() override
    {
        // The frame goes before the module whose shared database it shows, the reverse of the
        // order in SetUp().
        frame.reset();
        Module::destroy();
        Settings(QString()).remove(QString());
    }
    // Starts an edit the normal way, so passwordRight must be true and no other workstation may
    // hold the lock. A failed ASSERT in here ends this helper but not the calling test, which goes
    // on with its next line.
    void edit()
    {
        frame->activate();
        frame->on_actionEdit_triggered();
        ASSERT_TRUE(frame->isEditing()) << messages.join(u'\n').toStdString();
        ASSERT_NE(frame->editedDatabase(), nullptr);
    }
    bool enabled(const char* action) const { return frame->action(action)->isEnabled(); }
    // Asks the sqlite3 tool about the published library.db, not the frame, so it sees what another
    // workstation would. The count comes back as text, hence comparisons with "0" and "1".
    std::string sharedCount(const std::string& table = "materials") const
    {
        return sqlite3(shared / "library.db", "SELECT COUNT(*) FROM " + table);
    }

    // Must stay the first member: the paths below are built from it in declaration order, and it
    // is destroyed after the frame.
    TqnTest::TempDir dir;
    fs::path shared = dir.file("share");
    fs::path local = dir.file("a");
    fs::path otherLocal = dir.file("b");
    std::unique_ptr<LibraryFrame> frame;
    bool passwordRight = true;
    int passwordAsked = 0;
    QStringList messages;
    std::deque<QMessageBox::StandardButton> answers;
    QStringList offeredCatalogs;
    // Positions in the offered names, not catalog numbers: { 1 } picks the second name offered.
    std::optional<std::vector<int>> chosenCatalogs;
};

TEST_F(Frame, EditWhileAnotherWorkstationEditsIsASharingConflict)
{
    frame->activate();
    Station other(otherLocal, shared);
    // The other process answers "0" when it got the edit, and "2" when it is refused, as at the
    // end of this test, where the frame holds the lock.
    ASSERT_EQ(other.ask("begin"), "0");
    frame->on_actionEdit_triggered();
    EXPECT_EQ(messages,
        QStringList {
            QStringLiteral("Sharing conflict: Cannot edit the library, because someone else is editing it.") });
    EXPECT_FALSE(frame->isEditing());
    EXPECT_EQ(frame->editedDatabase(), nullptr);
    // Edit stays enabled after the refusal, so the user can try again; the second trigger below
    // does so once the other process has let go.
    EXPECT_TRUE(enabled("actionEdit"));
    EXPECT_FALSE(enabled("actionRevert"));
    ASSERT_EQ(other.ask("revert"), "reverted");
    frame->on_actionEdit_triggered();
    EXPECT_TRUE(frame->isEditing());
    EXPECT_EQ(other.ask("begin"), "2");
}

// While it lives, file permissions bind this thread as they bind a workstation's user: the
// superuser's overrides leave its effective set (they stay permitted and come back after).
class PermissionsBind {
public:
    // Clears the three overrides in a copy and applies the copy; m_saved keeps the old sets for
    // the destructor. An ordinary user passes too, since dropping what one does not have is
    // allowed, so held() does not mean that the process runs as root.
    PermissionsBind()
    {
        // Version 3 of the interface spreads the capabilities over two 32-bit words, which is why
        // the arrays have two elements.
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        // Zero means the calling thread, so the object must be destroyed on the thread that made
        // it.
        m_header.pid = 0;
        m_held = ::syscall(SYS_capget, &m_header, m_saved) == 0;
        if (!m_held)
            return;
        __user_cap_data_struct bound[2] = { m_saved[0], m_saved[1] };
        // Word and bit of each capability: CAP_DAC_OVERRIDE is 1, so 1 / 32 picks word 0 and 1 %
        // 32 picks bit 1. The three numbers 1, 2 and 3 together clear the mask 0xE.
        for (const int capability : { CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER })
            bound[capability / 32].effective &= ~(1u << (capability % 32));
        m_held = ::syscall(SYS_capset, &m_header, bound) == 0;
    }
    ~PermissionsBind()
    {
        // Raising the effective set again works because the permitted set was never reduced. When
        // the constructor failed, nothing was changed and nothing is put back.
        if (m_held)
            (void)::syscall(SYS_capset, &m_header, m_saved);
    }
    // A copy would restore the saved sets a second time, at a moment of its own.
    PermissionsBind(const PermissionsBind&) = delete;
    PermissionsBind& operator=(const PermissionsBind&) = delete;
    bool held() const { return m_held; }

private:
    __user_cap_header_struct m_header {};
    __user_cap_data_struct m_saved[2] {};
    bool m_held = false;
};

struct ReadOnlyRow {
    const char* name;
    bool editedBefore; // an earlier edit left its lock file in the folder
};

// GoogleTest finds this by the namespace of its argument, so it must stay beside the struct;
// without it a failing row is printed as raw bytes.
void PrintTo(const ReadOnlyRow& row, std::ostream* os)
{
    *os << row.name;
}

// Frame is already a ::testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class ReadOnlyFolder : public Frame, public ::testing::WithParamInterface<ReadOnlyRow> { };

// Nobody edits a library on a share mounted read-only or a folder without write permission:
// Edit says that the folder cannot be written, not that someone else is editing it.
TEST_P(ReadOnlyFolder, EditSaysTheFolderCannotBeWritten)
{
    frame->activate();
    ASSERT_TRUE(fs::exists(shared / "library.db"));
    // Begin and revert leave .lock behind. Its own mode is not changed below, so here the lock
    // file exists and need not be created, while in the other row it is missing; both rows must
    // end in the same message.
    if (GetParam().editedBefore) {
        Station other(otherLocal, shared);
        ASSERT_EQ(other.ask("begin"), "0");
        ASSERT_EQ(other.ask("revert"), "reverted");
        ASSERT_TRUE(fs::exists(shared / ".lock"));
    }
    const auto before = snapshot(shared);
    // Replaces the whole mode with 0555: the folder can be read and entered, but no file can be
    // created, renamed or removed in it.
    fs::permissions(shared,
        fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec
            | fs::perms::others_read | fs::perms::others_exec);
    {
        // Bound for the one action under test; the block ends before the mode is put back and the
        // results are read.
        const PermissionsBind bind;
        ASSERT_TRUE(bind.held());
        frame->on_actionEdit_triggered();
    }
    // Adds to the mode instead of replacing it: 0555 becomes 0755.
    fs::permissions(shared, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(messages,
        QStringList { QStringLiteral("Library: Cannot edit the library, because its folder \"%1\" cannot be written.")
                          .arg(QDir::toNativeSeparators(qpath(shared))) });
    EXPECT_FALSE(frame->isEditing());
    EXPECT_TRUE(enabled("actionEdit"));
    EXPECT_EQ(snapshot(shared), before);
}

INSTANTIATE_TEST_SUITE_P(LibraryFrame, ReadOnlyFolder,
    ::testing::Values(ReadOnlyRow { "NeverEditedThere", false }, ReadOnlyRow { "ALockFileLeftByAnEarlierEdit", true }),
    [](const ::testing::TestParamInfo<ReadOnlyRow>& row) { return std::string(row.param.name); });

// The shared folder on a small disk of its own.
class FrameOnASmallDisk : public Frame {
protected:
    void SetUp() override
    {
        if (!disk.mounted())
            GTEST_SKIP() << disk.why();
        // Must come before Frame::SetUp(), which hands this path to the settings. When the disk
        // could not be mounted, the skip above returns first, and TearDown() then meets a frame
        // that is still null.
        shared = disk.path() / "share";
        Frame::SetUp();
    }

    // Lies inside dir, a member of the base class, so it is built after dir and destroyed before
    // it.
    TqnTest::SmallDisk disk { dir.file("disk") };
};

// Edit on a full disk says why the copy cannot be made, naming the file, and leaves the folder
// as it was; with room again it edits.
TEST_F(FrameOnASmallDisk, EditOnAFullDiskSaysWhyTheCopyCannotBeMade)
{
    frame->activate();
    ASSERT_TRUE(fs::exists(shared / "library.db"));
    const auto before = snapshot(shared);
    // Filled only now, because opening the library and taking the snapshot come first and the
    // folder must be complete by then.
    ASSERT_TRUE(disk.fill());
    frame->on_actionEdit_triggered();
    disk.free();
    EXPECT_EQ(messages,
        QStringList { QStringLiteral("Library: Cannot open database.\nFile \"current.db\" could not be written: No "
                                     "space left on device (write)") });
    EXPECT_FALSE(frame->isEditing());
    // Equal snapshots also show that no half-written current.db was left behind by the failed
    // copy.
    EXPECT_EQ(snapshot(shared), before);
    messages.clear();
    frame->on_actionEdit_triggered();
    EXPECT_TRUE(frame->isEditing()) << messages.join(u'\n').toStdString();
}

TEST_F(Frame, AWrongPasswordDoesNothingAtAll)
{
    frame->activate();
    passwordRight = false;
    frame->on_actionEdit_triggered();
    EXPECT_EQ(passwordAsked, 1);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(frame->isEditing());
    // flock -n exits with 0 only if it gets the lock at once, so this proves that nobody holds it
    // after the refused password.
    EXPECT_EQ(TqnTest::runChecker({ "flock", "-n", (shared / ".lock").string(), "true" }).exitCode, 0);
}

TEST_F(Frame, SavePublishesTheCopyAndTheOtherWorkstationReadsExactlyIt)
{
    edit();
    EXPECT_FALSE(enabled("actionSave"));
    ASSERT_GT(frame->editedDatabase()->materials().insertItem(named(QStringLiteral("Quartz"))).item, 0);
    // The row went straight into the database, past the page, so the test itself refreshes the
    // page and tells the frame of the change.
    frame->tabWidget(0)->refresh();
    frame->onDataChanged();
    EXPECT_TRUE(enabled("actionSave"));
    // Nothing reaches the shared file before Save.
    EXPECT_EQ(sharedCount(), "0");
    EXPECT_TRUE(frame->on_actionSave_triggered());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_FALSE(frame->isEditing());
    EXPECT_EQ(sharedCount(), "1");
    ASSERT_NE(frame->shownDatabase(), nullptr);
    EXPECT_EQ(frame->tabWidget(0)->model()->rowCount(), 1);
    EXPECT_FALSE(frame->tabWidget(0)->isEditing());
    EXPECT_TRUE(enabled("actionEdit"));

    Station other(otherLocal, shared);
    // Asked first after the save, so the other process has to fetch the library into its own local
    // folder; cmp then compares that copy with the shared file byte by byte.
    EXPECT_EQ(other.ask("current"), "db 1");
    EXPECT_EQ(
        TqnTest::runChecker({ "cmp", (otherLocal / "cached.db").string(), (shared / "library.db").string() }).exitCode,
        0);
}

TEST_F(Frame, RevertLeavesTheSharedFolderAsItWas)
{
    // Opened before the snapshot, so that library.db is already part of it; the ASSERT below makes
    // sure of this, since otherwise its creation would count as a change.
    frame->activate();
    const auto before = snapshot(shared);
    ASSERT_TRUE(before.count("library.db"));
    edit();
    ASSERT_GT(frame->editedDatabase()->materials().insertItem(named(QStringLiteral("Quartz"))).item, 0);
    ASSERT_GT(frame->editedDatabase()->addCatalog(QStringLiteral("Outdoor")), 0);
    frame->on_actionRevert_triggered();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(frame->isEditing());
    EXPECT_EQ(snapshot(shared), before);
    EXPECT_EQ(frame->tabWidget(0)->model()->rowCount(), 0);
    EXPECT_EQ(TqnTest::runChecker({ "flock", "-n", (shared / ".lock").string(), "true" }).exitCode, 0);
}

TEST_F(Frame, ASaveElsewhereWhileViewingShowsTheStripAndReloadShowsTheNewLibrary)
{
    frame->activate();
    // A child widget reports isVisible() only when its parents are shown, so without this the
    // strip could never be seen as visible.
    frame->show();
    ASSERT_TRUE(Module::instance().sharedDatabase().watcherRunning());
    EXPECT_FALSE(frame->warningWidget()->isVisible());
    Station other(otherLocal, shared);
    ASSERT_EQ(other.ask("begin"), "0");
    ASSERT_EQ(other.ask("add Onyx"), "added");
    ASSERT_EQ(other.ask("save"), "0");
    // Runs the event loop while it waits, for at most 15 seconds; the news comes from the watcher
    // and not from a call in this test.
    ASSERT_TRUE(processUntil([&] { return frame->warningWidget()->isVisible(); }, 15000));
    EXPECT_EQ(frame->warningWidget()->currentPage(), 0);
    frame->reloadDatabase();
    EXPECT_FALSE(frame->warningWidget()->isVisible());
    ASSERT_NE(frame->tabWidget(0), nullptr);
    EXPECT_EQ(frame->tabWidget(0)->model()->rowCount(), 1);
}

TEST_F(Frame, WhileEditingTheRemoteSignalsChangeNothing)
{
    edit();
    // Shown first, because in a hidden frame the check that the strip is not visible would pass in
    // any case.
    frame->show();
    LibraryTabWidget* page = frame->tabWidget(0);
    emit Module::instance().remoteModified();
    emit Module::instance().remoteDisconnected();
    emit Module::instance().cacheWillUpdate();
    EXPECT_FALSE(frame->warningWidget()->isVisible());
    // Compares the object itself: a page that had been rebuilt would have another address, even
    // with the same contents.
    EXPECT_EQ(frame->tabWidget(0), page);
    EXPECT_TRUE(page->isEditing());
}

TEST_F(Frame, ActivatingTwiceKeepsThePagesAndTheTab)
{
    frame->activate();
    // Not the first tab, so a fall back to tab 0 on the second activate() would be noticed.
    frame->tabBar()->setCurrentIndex(3);
    LibraryTabWidget* page = frame->currentTabWidget();
    frame->activate();
    EXPECT_EQ(frame->currentTabWidget(), page);
    EXPECT_EQ(frame->currentTab(), 3);
}

TEST_F(Frame, EditKeepsEachTabsSearchAndTheLastTab)
{
    frame->activate();
    frame->tabWidget(0)->searchEdit()->setText(QStringLiteral("Gran"));
    frame->tabBar()->setCurrentIndex(2);
    frame->tabWidget(2)->searchEdit()->setText(QStringLiteral("Og"));
    edit();
    EXPECT_EQ(frame->tabWidget(0)->searchEdit()->text(), QStringLiteral("Gran"));
    EXPECT_EQ(frame->tabWidget(2)->searchEdit()->text(), QStringLiteral("Og"));
    EXPECT_EQ(frame->currentTab(), 2);
    EXPECT_EQ(frame->tabBar()->currentIndex(), 2);
}

TEST_F(Frame, AStoredTabOutsideTheTabsShowsTheFirst)
{
    // The tabs run from 0 to 4, so 7 names none. The frame exists already, so the stored value has
    // to take effect at activate().
    Settings(QStringLiteral("LibraryFrame")).setValue(QStringLiteral("lastActiveTab"), 7);
    frame->activate();
    EXPECT_EQ(frame->currentTab(), 0);
    EXPECT_EQ(frame->tabBar()->currentIndex(), 0);
}

// The states expected while editing; when only viewing, both actions are off on each of these
// tabs.
struct TabRow {
    const char* label;
    int tab;
    bool addMany;
    bool updateProfiles;
};

void PrintTo(const TabRow& row, std::ostream* os)
{
    *os << row.label;
}

class TabActions : public Frame, public ::testing::WithParamInterface<TabRow> { };

TEST_P(TabActions, FollowTheTabOnlyWhileEditing)
{
    const TabRow& row = GetParam();
    frame->activate();
    frame->tabBar()->setCurrentIndex(row.tab);
    EXPECT_FALSE(enabled("actionAddMany"));
    EXPECT_FALSE(enabled("actionUpdateProfiles"));
    edit();
    frame->tabBar()->setCurrentIndex(row.tab);
    EXPECT_EQ(enabled("actionAddMany"), row.addMany);
    EXPECT_EQ(enabled("actionUpdateProfiles"), row.updateProfiles);
    EXPECT_TRUE(enabled("actionRemoveVisible"));
    // The new library has no rows and nothing is selected, so this stays off although the edit is
    // open.
    EXPECT_FALSE(enabled("actionRemoveSelected"));
}

INSTANTIATE_TEST_SUITE_P(Frame, TabActions,
    ::testing::Values(TabRow { "Materials", 0, true, false }, TabRow { "Cutouts", 1, true, true },
        TabRow { "Profiles", 2, true, false }, TabRow { "Miscellaneous", 3, false, false },
        TabRow { "CuttingOperations", 4, false, false }),
    [](const auto& p) { return std::string(p.param.label); });

TEST_F(Frame, AddManyStaysOffForMaterialsWithoutPictureOrShape)
{
    edit();
    // Holds the database alive while the frame is given null below.
    auto db = std::dynamic_pointer_cast<LibraryDatabase>(frame->editableDatabase().database());
    std::vector<Tqn::PropertyInfo> fields;
    for (const Tqn::PropertyInfo& f : db->materials().fields()) {
        if (f.fieldId != FieldId::Image)
            fields.push_back(f);
    }
    ASSERT_TRUE(db->materials().setFields(fields));
    // Detaching and attaching again makes the frame work out its actions from the changed fields;
    // with the picture field present, the Materials row above expects Add many to be on.
    frame->setDatabase(nullptr, nullptr);
    frame->setDatabase(db, db.get());
    frame->tabBar()->setCurrentIndex(0);
    EXPECT_FALSE(enabled("actionAddMany"));
}

TEST_F(Frame, SelectingARowEnablesRemoveSelectedOnItsPage)
{
    edit();
    ASSERT_GT(frame->editedDatabase()->materials().insertItem(named(QStringLiteral("Quartz"))).item, 0);
    LibraryTabWidget* page = frame->tabWidget(0);
    page->refresh();
    page->tableView()->selectRow(0);
    EXPECT_TRUE(enabled("actionRemoveSelected"));
    EXPECT_TRUE(enabled("actionCloneSelected"));
    frame->on_actionRemoveSelected_triggered();
    EXPECT_EQ(page->model()->rowCount(), 0);
    // Unlike in the save test, onDataChanged() is not called here: removing through the action is
    // enough to leave Save enabled.
    EXPECT_TRUE(enabled("actionSave"));
}

TEST_F(Frame, SaveWithAMissingMandatoryValueShowsItsTabAndKeepsEditing)
{
    edit();
    Tqn::RecordValues nameless;
    // Built by hand instead of with named(), so that the record has a value but no name.
    nameless.insert(QStringLiteral("_53"), QStringLiteral("OG"));
    ASSERT_GT(frame->editedDatabase()->profiles().insertItem(nameless).item, 0);
    // Starts on another tab, so that tab 2 afterwards can only come from the refused save.
    frame->tabBar()->setCurrentIndex(0);
    EXPECT_FALSE(frame->on_actionSave_triggered());
    EXPECT_EQ(frame->currentTab(), 2);
    EXPECT_EQ(messages,
        QStringList { QStringLiteral("Library: The 'Profiles' table contains entries with a missing 'Name'.") });
    EXPECT_TRUE(frame->isEditing());
    EXPECT_NE(frame->editedDatabase(), nullptr);
    EXPECT_EQ(sharedCount("profiles"), "0");
}

TEST_F(Frame, SaveWithARemovedCuttingOperationShowsTheProfilesTab)
{
    edit();
    LibraryTable& profiles = frame->editedDatabase()->profiles();
    std::vector<Tqn::PropertyInfo> fields = profiles.fields();
    Tqn::PropertyInfo op;
    op.fieldId = FieldId::CuttingOperation;
    op.type = Tqn::PropertyType::Data;
    op.name = "Cutting operation";
    fields.push_back(op);
    // The field has to exist before the insert below, which stores a value for it.
    ASSERT_TRUE(profiles.setFields(fields));
    Tqn::LibraryId gone;
    // The new library has no cutting operation 42, so the profile refers to one that is not there,
    // just as after a removal.
    gone.item = 42;
    Tqn::RecordValues values = named(QStringLiteral("Ogee"));
    values.insert(QStringLiteral("_105"), gone.toByteArray());
    ASSERT_GT(profiles.insertItem(values).item, 0);
    EXPECT_FALSE(frame->on_actionSave_triggered());
    EXPECT_EQ(frame->currentTab(), 2);
    EXPECT_EQ(messages,
        QStringList {
            QStringLiteral("Library: The 'Profiles' table uses cutting operations that have been removed.") });
    EXPECT_TRUE(frame->isEditing());
}

TEST_F(Frame, LeavingAnUnchangedEditAsksNothingAndAChangedOneAsks)
{
    edit();
    EXPECT_TRUE(frame->deactivate());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(frame->isEditing());

    edit();
    ASSERT_GT(frame->editedDatabase()->materials().insertItem(named(QStringLiteral("Quartz"))).item, 0);
    // Cancel makes the first deactivate() return false and keeps the edit; Discard lets the second
    // one leave without publishing, so the shared count stays "0".
    answers = { QMessageBox::Cancel, QMessageBox::Discard };
    EXPECT_FALSE(frame->deactivate());
    EXPECT_TRUE(frame->isEditing());
    EXPECT_TRUE(frame->deactivate());
    EXPECT_EQ(messages.size(), 2);
    EXPECT_EQ(messages.front(), QStringLiteral("Library: Would you like to save your changes?"));
    EXPECT_FALSE(frame->isEditing());
    EXPECT_EQ(sharedCount(), "0");
}

TEST_F(Frame, SelectAllVisibleAsksWhichCatalogsOnlyWhenThereAreSeveral)
{
    edit();
    LibraryDatabase& db = *frame->editedDatabase();
    ASSERT_GT(db.materials().insertItem(named(QStringLiteral("Quartz"))).item, 0);
    frame->tabWidget(0)->refresh();
    frame->setVisibleSelected(true);
    EXPECT_TRUE(offeredCatalogs.isEmpty());
    // The working copy of the edit, not the published library.db. The sqlite3 tool reads it from
    // another process, so the change must already be written when setVisibleSelected() returns.
    const fs::path copy = shared / "current.db";
    EXPECT_EQ(sqlite3(copy, "SELECT cat_1 FROM materials"), "1");

    // The returned number names the column: a catalog 2 would be kept in cat_2.
    const int32_t outdoor = db.addCatalog(QStringLiteral("Outdoor"));
    chosenCatalogs = std::vector<int> { 1 };
    frame->setVisibleSelected(true);
    EXPECT_EQ(offeredCatalogs, (QStringList { QString(), QStringLiteral("Outdoor") }));
    EXPECT_EQ(sqlite3(copy, "SELECT cat_" + std::to_string(outdoor) + " FROM materials"), "1");
    // Now the choice counts as cancelled: the call below would set cat_1 to 0 if it went on, but
    // the value stays "1".
    chosenCatalogs.reset();
    frame->setVisibleSelected(false);
    EXPECT_EQ(sqlite3(copy, "SELECT cat_1 FROM materials"), "1");
}

} // namespace library_frame_test
} // namespace
