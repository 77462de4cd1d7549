// The slab module object over a temporary local slab folder and shared folders beside it: the
// first start, a cache of another folder rebuilt, moving to a shared folder with or without the
// local slabs, moving back, an unreachable share, the hooks of the program and the folder chooser.

#include "workshop/slabs/SlabModule.h"
#include "workshop/slabs/SlabListPathWidget.h"
#include "workshop/slabs/SlabModuleEntry.h"
#include "workshop/slabs/SlabPainter.h"

#include "testsupport/TestSupport.h"
#include "workshop/slabs/db/FolderIdentity.h"
#include "workshop/slabs/db/SlabCache.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {
namespace slab_module_test {

using namespace SlabInventoryModule;
using State = SynchronizationState;

// Drives the one process-wide Module through a fixture that gives it a temporary "local" folder
// and puts an empty "shared" folder beside it. The stored setting
// SlabInventoryFrame/databaseFolder decides which of them the database opens on, so tests write it
// first, directly or through setDatabaseFolder, and call openDatabase afterwards. Outcomes are
// read in three places: the file names on disk, the open database with its cache, and the states
// collected from the module's signal. The settings outlive a single test, so the fixture clears
// them on both sides of it.
QString qpath(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

// QDir::Hidden is needed because the list's own files include dot files such as ".guid", which a
// plain listing leaves out on Unix. The sort gives a fixed order, so two listings can be compared
// as whole lists.
QStringList filesOf(const QDir& folder)
{
    QStringList names = folder.entryList(QDir::Files | QDir::Hidden);
    names.sort();
    return names;
}

// What the slab list holds besides the cache, whose journal files come and go with connections.
QStringList slabFilesOf(const QDir& folder)
{
    QStringList names = filesOf(folder);
    // Matching the prefix drops names like "cached.db-journal" together with "cached.db" itself.
    names.removeIf([](const QString& name) { return name.startsWith(QStringLiteral("cached.db")); });
    return names;
}

// Leaves a file of exactly one byte, whatever it held before. CopyingReplacesNothing relies on
// that size to recognise the target's own file. The return type has to stay void for ASSERT_TRUE
// to compile here.
void touch(const QDir& folder, const QString& name)
{
    QFile file(folder.absoluteFilePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

Tqn::Slab namedSlab(const std::string& name)
{
    Tqn::Slab slab;
    slab.name = name;
    return slab;
}

class SlabModuleTest : public ::testing::Test {
protected:
    // The folders exist and the settings are empty before the module is created, so no folder
    // stored by an earlier test can decide what opens here.
    void SetUp() override
    {
        std::filesystem::create_directories(dir.path() / "local");
        std::filesystem::create_directories(dir.path() / "shared");
        SlabInventorySettings().remove(QString());
        Module& module = Module::create(qpath(dir.path() / "local"));
        // The comparison runs unseen: no wait dialog in these tests.
        module.setJobRunner(runJobUnseen);
        // Connected before any test opens the database, so the very first state is recorded too.
        // The handler writes into the fixture, which is why TearDown destroys the module while the
        // fixture's members still exist.
        QObject::connect(
            &module, &Module::synchronizationStateChanged, [this](State state) { states.push_back(state); });
    }
    void TearDown() override
    {
        // The module goes before its settings are cleared and before the temporary folder member
        // is destroyed.
        Module::destroy();
        SlabInventorySettings().remove(QString());
    }
    QDir local() const { return QDir(qpath(dir.path() / "local")); }
    QDir shared() const { return QDir(qpath(dir.path() / "shared")); }
    Module& module() { return Module::instance(); }
    // The local slab list with one slab that has an image.
    Tqn::LibraryId localSlabWithImage()
    {
        // createSlab needs an open database. A failed open is only an EXPECT because ASSERT macros
        // cannot be used in a function that returns a value.
        EXPECT_TRUE(module().openDatabase(false));
        // The image bytes are not a real picture; the tests using this slab only count or list the
        // image files.
        return module().database()->createSlab(namedSlab("local"), SlabStatusCounts { 1, 0, 0 }, QByteArray("jpeg"));
    }

    TqnTest::TempDir dir;
    std::vector<State> states;
};

TEST_F(SlabModuleTest, TheFirstStartMakesTheLocalSlabList)
{
    EXPECT_TRUE(module().openDatabase(false));
    ASSERT_NE(module().database(), nullptr);
    EXPECT_EQ(module().database()->state(), State::Synchronized);
    // The whole list is compared, so a state reported twice or an extra one on the way fails as
    // well.
    EXPECT_EQ(states, std::vector<State> { State::Synchronized });
    for (const char* name : { ".guid", ".slabfields", ".slab.nextId", ".img.nextId", "cached.db" })
        EXPECT_TRUE(local().exists(QString::fromLatin1(name))) << name;
}

TEST_F(SlabModuleTest, ASlabWrittenThroughTheModuleCarriesTheSlabPaintersThumbnail)
{
    ASSERT_TRUE(module().openDatabase(false));
    Tqn::Slab slab = namedSlab("drawn");
    const Tqn::Point2D corners[] = { { 0, 0 }, { 3000, 0 }, { 3000, 1500 }, { 0, 1500 } };
    slab.contour = Tqn::SlabContour(Tqn::CompositeCurve2D::polyline(corners, true));
    // No image is passed, so the thumbnail can only come from drawing the 3000 by 1500 contour.
    const Tqn::LibraryId id = module().database()->createSlab(slab, SlabStatusCounts { 1, 0, 0 }, QByteArray());
    const SlabDatabase::SlabFileResult file = module().database()->readSlabFile(id, std::nullopt);
    ASSERT_TRUE(file.entry.has_value());
    // The id is handed out by createSlab, so it is filled in afterwards; the slab given to the
    // painter then carries the same id as the stored one.
    slab.id = id;
    EXPECT_EQ(file.entry->content.thumbnail, makeSlabThumbnail(slab));
    // Without this, two empty thumbnails would pass the comparison above.
    EXPECT_FALSE(file.entry->content.thumbnail.isEmpty());
}

TEST_F(SlabModuleTest, ACacheOfAnotherFolderIsRebuiltWithoutItsImageCopies)
{
    // A cache (and a local image copy) made for a shared folder that is not this one.
    const std::filesystem::path other = dir.path() / "other";
    std::filesystem::create_directories(other);
    {
        // The cache file lies in the local folder but is bound to "other". The enclosing scope
        // closes this database before the module opens the same file.
        SlabDatabase foreign(local().absoluteFilePath(QStringLiteral("cached.db")), QDir(qpath(other)));
        ASSERT_EQ(foreign.checkGuid(), State::Connected);
    }
    // Stands for an image copied from the other folder; its number means nothing in the new one,
    // so the rebuild has to remove it.
    touch(local(), QStringLiteral("00000005.img"));
    SlabInventorySettings().setValue(QStringLiteral("SlabInventoryFrame/databaseFolder"), shared().absolutePath());
    EXPECT_TRUE(module().openDatabase(false));
    EXPECT_EQ(module().database()->state(), State::Synchronized);
    // The shared folder started empty, so opening must have given it an identity and taken the
    // same one into the cache.
    EXPECT_EQ(*module().database()->guid(), *readFolderGuid(shared().absolutePath()));
    EXPECT_FALSE(local().exists(QStringLiteral("00000005.img")));
}

TEST_F(SlabModuleTest, AnUnreachableShareReportsNotConnectedUntilItIsBack)
{
    const QString away = qpath(dir.path() / "away");
    SlabInventorySettings().setValue(QStringLiteral("SlabInventoryFrame/databaseFolder"), away);
    // Failing to open is reported twice over: by the return value and by exactly one NotConnected
    // state.
    EXPECT_FALSE(module().openDatabase(false));
    EXPECT_EQ(states, std::vector<State> { State::NotConnected });
    ASSERT_TRUE(QDir().mkpath(away));
    // Once the folder exists, reconnect alone is enough; neither the setting nor the module is set
    // up again.
    EXPECT_TRUE(module().reconnect());
    EXPECT_EQ(module().database()->state(), State::Synchronized);
}

TEST_F(SlabModuleTest, CopyingToAnEmptySharedFolderKeepsEveryIdAndEmptiesTheLocalFolder)
{
    // The id is kept to look the slab up again after the move.
    const Tqn::LibraryId id = localSlabWithImage();
    touch(local(), QStringLiteral("notes.txt"));
    SlabListPathWidget widget(local());
    // The prompts are, in order, the folder choice, the copy question and the refusal message.
    // Answer 0 has the slabs copied, while the chooser test answers 2 to cancel. The refusal is
    // left empty because this test does not provoke one.
    widget.setPrompts({ [this](const QString&) { return shared().absolutePath(); }, [] { return 0; }, {} });
    widget.setPath(QString());
    ASSERT_TRUE(widget.askToCopySlabs(shared().absolutePath()));
    const QStringList copied = filesOf(shared());
    for (const char* name : { ".guid", ".slabfields", ".slab.nextId", ".img.nextId" })
        EXPECT_TRUE(copied.contains(QString::fromLatin1(name))) << name;
    EXPECT_FALSE(copied.contains(QStringLiteral("cached.db")));
    EXPECT_FALSE(copied.contains(QStringLiteral("notes.txt"))) << "only the slab list's own files go";
    EXPECT_EQ(shared().entryList({ QStringLiteral("*.slab") }, QDir::Files).size(), 1);
    EXPECT_EQ(shared().entryList({ QStringLiteral("*.img") }, QDir::Files).size(), 1);

    // Copying has to come before this call, because changing to a shared folder deletes the local
    // list's files, the cache included. Only the unrelated note remains.
    module().setDatabaseFolder(shared().absolutePath());
    EXPECT_EQ(filesOf(local()), QStringList { QStringLiteral("notes.txt") });
    EXPECT_TRUE(module().openDatabase(true));
    // The old cache was deleted with the local files, so finding the slab under its former id
    // shows that both id and name came across in the copied files.
    EXPECT_TRUE(module().database()->cache().contains(id));
    EXPECT_EQ(module().database()->cache().slab(id).name, "local");
}

TEST_F(SlabModuleTest, CopyingReplacesNothingAndWritesTheIdentityLast)
{
    localSlabWithImage();
    // The target's own field definitions stay.
    touch(shared(), QStringLiteral(".slabfields"));
    std::atomic<Tqn::RunState> abort { Tqn::RunState::Running };
    std::vector<bool> identityAfterEachFile;
    // One entry for each finished file, telling whether ".guid" was in the target by then. The
    // progress call with done at 0 is left out because no file has been handled yet.
    const bool finished = copySlabFolder(
        local(), shared(), abort, [](const QString&) { return CopyFailureAnswer::Abort; },
        [&](int32_t done, int32_t) {
            if (done > 0)
                identityAfterEachFile.push_back(shared().exists(QStringLiteral(".guid")));
        });
    EXPECT_TRUE(finished);
    // Six files count: the four dot files, one slab and one image. The ".slabfields" already in
    // the target is counted although it is not replaced.
    ASSERT_EQ(identityAfterEachFile.size(), 6u);
    // Exactly one true value, and that one at the back, means false five times and then true. A
    // copy broken off earlier therefore leaves a target without an identity.
    EXPECT_EQ(std::count(identityAfterEachFile.begin(), identityAfterEachFile.end(), true), 1);
    EXPECT_TRUE(identityAfterEachFile.back());
    // One byte is what touch wrote; a copied definition file would have replaced it.
    EXPECT_EQ(QFileInfo(shared().absoluteFilePath(QStringLiteral(".slabfields"))).size(), 1)
        << "the target's file is kept";

    // A target that does not take files: the user's "Abort" ends the copy.
    std::atomic<Tqn::RunState> stopped { Tqn::RunState::Running };
    int answers = 0;
    // The folder "nowhere" was never created, so the first file already fails. Answering Abort
    // must stop the copy after that single question and set the shared run state to Cancelled,
    // which the test itself does not touch.
    EXPECT_FALSE(copySlabFolder(local(), QDir(qpath(dir.path() / "nowhere")), stopped, [&](const QString&) {
        ++answers;
        return CopyFailureAnswer::Abort;
    }));
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(stopped.load(), Tqn::RunState::Cancelled);
}

TEST_F(SlabModuleTest, NotCopyingDeletesOnlyTheLocalSlabListsOwnFiles)
{
    localSlabWithImage();
    touch(local(), QStringLiteral("notes.txt"));
    touch(local(), QStringLiteral("photo.jpg"));
    module().setDatabaseFolder(shared().absolutePath());
    // Files the slab list did not make stay, even a picture with an ordinary image suffix.
    EXPECT_EQ(filesOf(local()), (QStringList { QStringLiteral("notes.txt"), QStringLiteral("photo.jpg") }));
    // Changing the folder leaves no database open; openDatabase has to be called before the next
    // use.
    EXPECT_EQ(module().database(), nullptr);
}

// One way of naming the local folder. The spelling is appended to its absolute path, so "/." gives
// ".../local/."; the word "link" is a marker for going through a symbolic link instead.
struct SpellingRow {
    const char* name;
    const char* spelling; // how the local folder is named as the "shared" one
};

class LocalSpelling : public SlabModuleTest, public ::testing::WithParamInterface<SpellingRow> { };

// If the folders were compared as plain text, these spellings would look like a different folder
// and the move would delete the only copy of the slabs.
TEST_P(LocalSpelling, AnotherSpellingOfTheLocalFolderNeverDeletesItsSlabs)
{
    localSlabWithImage();
    // The cache is left out because its files may differ between the two listings without any slab
    // being lost.
    const QStringList before = slabFilesOf(local());
    QString folder = local().absolutePath() + QString::fromLatin1(GetParam().spelling);
    if (std::string(GetParam().spelling) == "link") {
        std::filesystem::create_directory_symlink(dir.path() / "local", dir.path() / "link");
        folder = qpath(dir.path() / "link");
    }
    module().setDatabaseFolder(folder);
    EXPECT_EQ(slabFilesOf(local()), before);
    EXPECT_TRUE(module().openDatabase(true));
    // Opening can remove local image files as mere copies, as in the test with a cache of another
    // folder. Here the local file is the original, so it has to survive the reopening too.
    EXPECT_EQ(local().entryList({ QStringLiteral("*.img") }, QDir::Files).size(), 1) << "the original image stays";
}

// The row name becomes part of the test name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, LocalSpelling,
    ::testing::Values(
        SpellingRow { "trailingSlash", "/" }, SpellingRow { "dotted", "/." }, SpellingRow { "throughLink", "link" }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(SlabModuleTest, GoingBackToTheLocalListDeletesNothing)
{
    SlabInventorySettings().setValue(QStringLiteral("SlabInventoryFrame/databaseFolder"), shared().absolutePath());
    ASSERT_TRUE(module().openDatabase(false));
    module().database()->createSlab(namedSlab("shared"), SlabStatusCounts {}, QByteArray("jpeg"));
    // The full listing can be compared here, since the cache is kept in the local folder and not
    // in the shared one.
    const QStringList sharedFiles = filesOf(shared());
    // An empty folder name selects the local list.
    module().setDatabaseFolder(QString());
    EXPECT_EQ(filesOf(shared()), sharedFiles);
    EXPECT_TRUE(module().openDatabase(true));
    EXPECT_EQ(module().database()->folder().absolutePath(), local().absolutePath());
}

TEST_F(SlabModuleTest, TheHooksOpenAtStartAndTakeTheWizardsFolder)
{
    Workshop::WorkshopHooks hooks;
    installSlabModule(hooks);
    ASSERT_TRUE(hooks.setSlabListPath);
    ASSERT_TRUE(hooks.openSlabDatabase);
    // The path hook only stores the folder. That no database is open and that a single state is
    // seen at the end both show it does not open anything.
    hooks.setSlabListPath(shared().absolutePath());
    EXPECT_EQ(storedDatabaseFolder(), shared().absolutePath());
    EXPECT_EQ(module().database(), nullptr) << "the main window opens it later";
    hooks.openSlabDatabase();
    ASSERT_NE(module().database(), nullptr);
    EXPECT_EQ(module().database()->folder().absolutePath(), shared().absolutePath());
    EXPECT_EQ(states, std::vector<State> { State::Synchronized });
}

TEST_F(SlabModuleTest, TheChooserRefusesTheLocalFolderAndAsksToCopyOnlyIntoAnEmptyOne)
{
    localSlabWithImage();
    SlabListPathWidget widget(local());
    QString chosen;
    int asked = 0;
    QStringList refusals;
    // The folder prompt reads "chosen" by reference, so each browse click gets the value set just
    // before it. Answer 2 cancels the copy question.
    widget.setPrompts({ [&](const QString&) { return chosen; },
        [&] {
            ++asked;
            return 2;
        },
        [&](const QString& text) { refusals << text; } });
    widget.setPath(QString());
    auto* edit = widget.findChild<QLineEdit*>(QStringLiteral("remoteLocationEdit"));
    auto* remote = widget.findChild<QRadioButton*>(QStringLiteral("remoteRadio"));
    auto* warning = widget.findChild<QLabel*>(QStringLiteral("warningTextLabel"));
    ASSERT_TRUE(edit && remote && warning);

    // Writing the local folder in capitals does not get it past the check, and the widget keeps
    // its empty path.
    chosen = local().absolutePath().toUpper();
    widget.on_browseRemoteLocationButton_clicked();
    EXPECT_EQ(refusals, QStringList { QStringLiteral("The selected folder is not allowed.") });
    EXPECT_TRUE(widget.path().isEmpty());

    chosen = shared().absolutePath();
    widget.on_browseRemoteLocationButton_clicked();
    // The shared folder is empty and the local list has a slab, so the question comes. Cancelling
    // it discards the chosen folder too.
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(widget.path().isEmpty()) << "cancelled";

    // One file with the slab suffix is enough for the folder to count as having slabs; its content
    // is not a valid slab.
    touch(shared(), QStringLiteral("00000001.slab"));
    widget.on_browseRemoteLocationButton_clicked();
    EXPECT_EQ(asked, 1) << "a folder with slabs is taken without the question";
    EXPECT_EQ(widget.path(), QDir::toNativeSeparators(shared().absolutePath()));
    EXPECT_TRUE(remote->isChecked());
    EXPECT_FALSE(warning->isHidden());
    EXPECT_EQ(lastDatabaseBrowseDir(), shared().absolutePath());
    EXPECT_TRUE(widget.validate().isEmpty());

    // A path typed by hand bypasses the browse checks, so validate has to catch a missing folder.
    // An empty result from it means the path is accepted.
    edit->setText(qpath(dir.path() / "missing"));
    EXPECT_EQ(widget.validate(), QStringLiteral("Please select a valid location."));
}

TEST_F(SlabModuleTest, TheSettingsPageAppliesOnlyAChangedFolder)
{
    // Collects what the page hands to its callback, so a save that applies nothing can be told
    // from one that applies an empty folder.
    std::vector<QString> applied;
    SlabInventorySettingsWidget page([&](const QString& folder) { applied.push_back(folder); }, nullptr);
    page.load();
    EXPECT_FALSE(page.isModified());
    page.save();
    EXPECT_TRUE(applied.empty());
    page.pathWidget()->findChild<QRadioButton*>(QStringLiteral("remoteRadio"))->setChecked(true);
    page.pathWidget()->findChild<QLineEdit*>(QStringLiteral("remoteLocationEdit"))->setText(shared().absolutePath());
    EXPECT_TRUE(page.isModified());
    EXPECT_TRUE(page.validate().isEmpty());
    // The callback is called once, with the folder as typed.
    page.save();
    EXPECT_EQ(applied, std::vector<QString> { shared().absolutePath() });
}

} // namespace slab_module_test
} // namespace
