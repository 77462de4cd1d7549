/*
 * Runs the library settings page against real SQLite files in a temporary libraries folder. A test
 * usually puts files there, names the active library in QSettings and calls load(), then chooses
 * or clicks and checks the list, the item counts, the settings and the files on disk. Choosing a
 * library only previews it; save() makes it the active one. The libraries come either from the
 * program's own table classes or from the sqlite3 program, so both ways of writing are read back.
 * Hooks and queued answers replace the dialogs, and because hooks, folder sources and the active
 * library are shared by the whole process, TearDown resets them.
 */
#include "settings/LibrarySettingsWidget.h"

#include "settings/DialogRunner.h"
#include "settings/tests/HostSettingsSupport.h"

#include "core/DeviceFolders.h"
#include "core/ProcessState.h"
#include "drawing/SelectLibraryItemDialog.h"
#include "kit/BrowseDlg.h"
#include "library/FieldKeys.h"
#include "library/Library.h"

#include "base/text/ValueFormatter.h"
#include "ipc/MessageIds.h"
#include "ipc/PayloadCodec.h"
#include "testsupport/TestSupport.h"
#include "widgets/db/DatabaseInfoTable.h"
#include "widgets/db/PropertyTable.h"
#include "widgets/db/PropertyValues.h"
#include "widgets/db/SqlConnection.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTableWidget>

#include <string>

namespace {
namespace library_settings_test {

using Field::LibrarySettingsWidget;
using SettingsTest::Answers;
namespace K = Field::Keys;

// Writes an item id as an SQL blob literal, X'...' in hexadecimal. The library part is the same
// for each id, so n alone keeps the keys apart, and workshopLibrary() uses 1 to 6 across its
// tables.
std::string hexId(int32_t n)
{
    Tqn::LibraryId id;
    id.library.fill(0x5A);
    id.item = n;
    return "X'" + id.toByteArray().toHex().toStdString() + "'";
}

// A library as the workshop writes it, made with the sqlite3 program: two materials, no cutouts,
// one profile, three custom items.
std::string workshopLibrary(const std::string& currency)
{
    // Only the text of the SQL is put together here; cliLibrary() passes it to sqlite3, which
    // creates the file.
    std::string sql = "CREATE TABLE metaData (key TEXT NOT NULL PRIMARY KEY, value BLOB);"
                      "INSERT INTO metaData VALUES ('version', '4'), ('minVersion', '2'), ('currency', '"
        + currency
        + "');"
          "CREATE TABLE images (id INTEGER PRIMARY KEY AUTOINCREMENT, remove INTEGER, originalFileName TEXT, "
          "imageData BLOB);";
    for (const char* t : { "materials", "cutouts", "profiles", "miscellaneous" }) {
        const std::string table(t);
        // The field table is named after the singular: materials loses its last letter and becomes
        // materialFields. The same cut would turn miscellaneous into miscellaneouFields, so that
        // one is spelled out.
        const std::string fields
            = table == "miscellaneous" ? "miscellaneousFields" : table.substr(0, table.size() - 1) + "Fields";
        sql += "CREATE TABLE " + table + " (id BLOB NOT NULL PRIMARY KEY, _1 TEXT, _101 REAL);";
        // Each row describes one column of the item table, and the two are tied by number:
        // columnId 1 belongs to _1 and 101 to _101. Adding a column to one table calls for the
        // matching entry in the other.
        sql += "CREATE TABLE " + fields
            + " (columnId INTEGER NOT NULL PRIMARY KEY, displayName TEXT, type INTEGER, mandatory INTEGER, "
              "editable INTEGER, visible INTEGER, columnOrder INTEGER);"
              "INSERT INTO "
            + fields + " VALUES (1, NULL, 3, 1, 1, 1, 0), (101, NULL, 8, 0, 1, 1, 1);";
    }
    sql += "INSERT INTO materials VALUES (" + hexId(1) + ", 'Nero Assoluto', 120.5), (" + hexId(2) + ", 'Bianco', 99);";
    sql += "INSERT INTO profiles VALUES (" + hexId(3) + ", 'Bullnose', 12);";
    sql += "INSERT INTO miscellaneous VALUES (" + hexId(4) + ", 'Sink', 1), (" + hexId(5) + ", 'Tap', 2), (" + hexId(6)
        + ", 'Glue', 3);";
    return sql;
}

// Gives each test its own device folders, an empty library list and a page inside a window that
// records the calls made to it. The page is not loaded here, because tests place their files and
// settings first.
class LibraryPage : public SettingsTest::HostFixture {
protected:
    void SetUp() override
    {
        SettingsTest::HostFixture::SetUp();
        ASSERT_TRUE(m_folders.isValid());
        const QString settings = m_folders.filePath(QStringLiteral("settings"));
        // The folders are supplied as functions held by the process. The first refers to the
        // fixture itself, so it must not remain installed after the test; the second keeps its own
        // copy of the path.
        FieldCore::setDeviceBaseFolders(
            { [this] { return m_folders.filePath(QStringLiteral("projects")); }, [settings] { return settings; } });
        Tqn::Library::setSettingsFolderSource([settings] { return settings; });
        // The active library is shared by the whole process, so one left open by an earlier test
        // is dropped before the page is made.
        Tqn::Library::setActiveLibraryFile(QString());
        // Asked for only now, since libsDir() depends on the base folders set above.
        libs = QDir(FieldCore::libsDir());
        page = new LibrarySettingsWidget(&window);
        page->importWaitMs = 0;
        window.show();
    }
    void TearDown() override
    {
        // Deleted while the folders, hooks and library it works with are still in place. The
        // window is its parent, and Qt takes a deleted child off its parent's list, so the window
        // does not delete it again. After an early failure in SetUp the pointer is null, which
        // delete accepts.
        delete page;
        // Tests leave hooks installed that refer to their own variables or paths; this keeps them
        // from reaching the next test.
        Kit::BrowseDlg::setFileDialogHook({});
        Tqn::Library::setActiveLibraryFile(QString());
        Tqn::Library::setSettingsFolderSource({});
        FieldCore::resetProcessState();
        SettingsTest::HostFixture::TearDown();
    }

    // A library written through the program's own tables: the given number of materials and
    // cutouts.
    QString ownLibrary(const QString& name, int materials, int cutouts, const char* currency = "EUR")
    {
        const QString path = libs.filePath(name + QStringLiteral(".tqnctlib"));
        {
            // The connection lives only in this block. It is closed before sqlite3 opens the same
            // file further down, so the two never hold the database at once.
            std::unique_ptr<Tqn::SqlConnection> connection = Tqn::openSqliteDatabase(path);
            Tqn::DatabaseInfoTable info(*connection, QStringLiteral("metaData"), 2, 2);
            info.writeVersions();
            namespace PT = Tqn::PropertyType;
            // Counts on through both tables: with 4 materials and 2 cutouts, the materials get 1
            // to 4 and the cutouts 5 and 6, so no id occurs twice in the library.
            int id = 0;
            // Only these two table pairs are made. Profiles and custom items have no table in such
            // a library, and the page is expected to show them as 0.
            for (auto [tables, count] : { std::pair { std::pair { "materials", "materialFields" }, materials },
                     std::pair { std::pair { "cutouts", "cutoutFields" }, cutouts } }) {
                Tqn::PropertyTable table(*connection, QLatin1String(tables.first), QLatin1String(tables.second));
                // A single text property is defined; its number 1 is the reason why the records
                // below fill the column _1.
                EXPECT_TRUE(table.setFields({ Tqn::PropertyInfo { "", 1, PT::Text } }));
                for (int i = 0; i < count; ++i) {
                    Tqn::LibraryId item;
                    item.library.fill(0x11);
                    item.item = ++id;
                    Tqn::RecordValues values;
                    values.insert(QStringLiteral("id"), item.toByteArray());
                    values.insert(QStringLiteral("_1"), QStringLiteral("Item %1").arg(id));
                    EXPECT_TRUE(table.insertRecord(values).isValid());
                }
            }
        }
        // Replaces a currency entry if the file already has one and adds it otherwise, so the call
        // does not depend on what writeVersions() stored.
        const std::string sql = std::string("INSERT OR REPLACE INTO metaData VALUES ('currency', '") + currency + "');";
        const TqnTest::CheckerResult r = TqnTest::runChecker({ "sqlite3", path.toStdString() }, sql);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        return path;
    }
    // Takes a whole path, unlike ownLibrary(), so the file can also be made outside the libraries
    // folder as the source of an import or the target of a link.
    QString cliLibrary(const QString& path, const std::string& currency = "CHF")
    {
        const TqnTest::CheckerResult r
            = TqnTest::runChecker({ "sqlite3", path.toStdString() }, workshopLibrary(currency));
        EXPECT_EQ(r.exitCode, 0) << r.output;
        return path;
    }
    QStringList listed() const
    {
        QStringList names;
        for (int i = 0; i < page->activeLibraryComboBox->count(); ++i)
            names.append(page->activeLibraryComboBox->itemText(i));
        return names;
    }
    // In the table, column 0 holds the name of the kind of item, column 1 the count and column 2
    // the View button. The item must exist: there is no check for null.
    QString count(int row) const { return page->libraryTableWidget->item(row, 1)->text(); }
    // Gives null when the cell holds no widget or one of another class, so callers check it before
    // use.
    QPushButton* view(int row) const
    {
        return qobject_cast<QPushButton*>(page->libraryTableWidget->cellWidget(row, 2));
    }
    // An unlisted name gives index -1, which deselects the box, and the comparison then reports
    // it. The ASSERT leaves only this helper; the test that called it goes on.
    void choose(const QString& name)
    {
        page->activeLibraryComboBox->setCurrentIndex(page->activeLibraryComboBox->findText(name));
        ASSERT_EQ(page->activeLibraryComboBox->currentText(), name);
    }
    // The path is copied into the hook, which stays installed for later clicks until another
    // replaces it or TearDown removes it.
    void pickFile(const QString& path)
    {
        Kit::BrowseDlg::setFileDialogHook([path](const Kit::BrowseDlg::FileQuestion&) { return path; });
    }

    QTemporaryDir m_folders;
    // Lies apart from the device's folders, for files that are to be imported or that must survive
    // a deletion.
    QTemporaryDir m_outside;
    QDir libs;
    // Keeps the calls the page makes as text, such as "formats CHF", so a test can look at the
    // latest one.
    SettingsTest::RecordingSettingsWindow window;
    LibrarySettingsWidget* page = nullptr;
};

TEST_F(LibraryPage, FilesAreListedWithoutRegardToCaseAndTheActiveOneIsSelected)
{
    // Created out of order and in mixed case. Sorting by character code would put Gamma before
    // alpha, as capitals come first.
    for (const char* name : { "beta", "Gamma", "alpha" })
        ownLibrary(QLatin1String(name), 1, 0);
    // A folder with the library extension and a file with another one: neither may turn up in the
    // list.
    ASSERT_TRUE(libs.mkdir(QStringLiteral("folder.tqnctlib")));
    QFile(libs.filePath(QStringLiteral("notes.txt"))).open(QIODevice::WriteOnly);
    QSettings().setValue(QLatin1String(K::kActiveLibrary), QStringLiteral("beta"));
    page->load();
    EXPECT_EQ(listed(), (QStringList { QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("Gamma") }));
    EXPECT_EQ(page->activeLibraryComboBox->currentText(), QStringLiteral("beta"));
    EXPECT_TRUE(page->selectedIsActive());
    EXPECT_FALSE(page->isModified());
}

TEST_F(LibraryPage, ItemCountsPerTableOfAWorkshopLibraryAndOfTheProgramsOwn)
{
    cliLibrary(libs.filePath(QStringLiteral("Workshop.tqnctlib")));
    ownLibrary(QStringLiteral("Own"), 4, 2, "USD");
    QSettings().setValue(QLatin1String(K::kActiveLibrary), QStringLiteral("Workshop"));
    page->load();
    ASSERT_EQ(page->stackedWidget->currentIndex(), 0);
    const std::vector<std::pair<const char*, const char*>> workshop { { "Materials", "2" }, { "Cutouts", "0" },
        { "Profiles", "1" }, { "Custom Items", "3" } };
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(page->libraryTableWidget->item(row, 0)->text(), QLatin1String(workshop[std::size_t(row)].first));
        EXPECT_EQ(count(row), QLatin1String(workshop[std::size_t(row)].second));
        ASSERT_TRUE(view(row));
        // An empty table has nothing to view, so with counts of 2, 0, 1 and 3 only the Cutouts
        // button is disabled.
        EXPECT_EQ(view(row)->isEnabled(), count(row) != QStringLiteral("0")) << row;
    }
    // CHF is the currency cliLibrary() writes by default, so the page read it from the library's
    // metaData.
    EXPECT_EQ(window.calls.back(), "formats CHF");
    choose(QStringLiteral("Own"));
    EXPECT_FALSE(page->selectedIsActive());
    EXPECT_EQ(count(0), QStringLiteral("4"));
    EXPECT_EQ(count(1), QStringLiteral("2"));
    EXPECT_EQ(count(3), QStringLiteral("0"));
    EXPECT_EQ(window.calls.back(), "formats USD") << "the display formats follow the library shown";
    // A preview alone already counts as an edit, because saving now would change the active
    // library.
    EXPECT_TRUE(page->isModified());
}

// A fresh device has no library file: the chooser names none (never the in-memory database's
// ":memory:") and the tables of the empty library it works with show no items.
TEST_F(LibraryPage, WithoutAnyFileNoLibraryIsNamedAndItsTablesAreEmpty)
{
    page->load();
    EXPECT_TRUE(listed().isEmpty()) << listed().join(u' ').toStdString();
    EXPECT_EQ(page->activeLibraryComboBox->currentText(), QString());
    EXPECT_EQ(page->activeLibraryComboBox->placeholderText(), QStringLiteral("None"));
    EXPECT_FALSE(page->deleteButton->isEnabled());
    // With no file and no active name, the empty choice counts as the active one. That is why the
    // page is unmodified and save() succeeds, while an unreadable library makes it fail.
    EXPECT_TRUE(page->selectedIsActive());
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(count(row), QStringLiteral("0"));
        EXPECT_FALSE(view(row)->isEnabled());
    }
    EXPECT_FALSE(page->isModified());
    EXPECT_TRUE(page->save());
}

TEST_F(LibraryPage, AnActiveNameWithoutAFileIsStillListed)
{
    ownLibrary(QStringLiteral("Kitchen"), 1, 0);
    ownLibrary(QStringLiteral("Bath"), 1, 0);
    QSettings().setValue(QLatin1String(K::kActiveLibrary), QStringLiteral("Kitchen"));
    page->load();
    ASSERT_TRUE(page->selectedIsActive());
    // Another program removed the file behind the page; the name stays in the list.
    ASSERT_TRUE(QFile::remove(libs.filePath(QStringLiteral("Kitchen.tqnctlib"))));
    // The list is refilled directly, without load(), so the library stays the one opened before
    // its file went away. The name is sorted in among the files that do exist.
    page->fillLibraryList(QStringLiteral("Kitchen"));
    EXPECT_EQ(listed(), (QStringList { QStringLiteral("Bath"), QStringLiteral("Kitchen") }));
    EXPECT_EQ(page->activeLibraryComboBox->currentText(), QStringLiteral("Kitchen"));
}

TEST_F(LibraryPage, AFileThatIsNoLibraryShowsTheErrorAndCannotBeSaved)
{
    ownLibrary(QStringLiteral("Good"), 1, 0);
    QFile broken(libs.filePath(QStringLiteral("Broken.tqnctlib")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // A file of the right extension whose bytes do not start like an SQLite database, so opening
    // it as a library fails.
    broken.write(QByteArray(4096, 'x'));
    broken.close();
    QSettings().setValue(QLatin1String(K::kActiveLibrary), QStringLiteral("Good"));
    // The good library is shown first, so its View buttons exist and their removal can be seen
    // once the broken one is chosen.
    page->load();
    choose(QStringLiteral("Broken"));
    EXPECT_EQ(page->stackedWidget->currentIndex(), 1);
    EXPECT_EQ(page->errorLabel->text(), QStringLiteral("Cannot load selected library."));
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(page->libraryTableWidget->cellWidget(row, 2), nullptr) << "no View button of the library before";
    EXPECT_FALSE(page->selectionValid());
    Answers boxes;
    EXPECT_FALSE(page->save());
    EXPECT_EQ(boxes.titles, (std::vector<std::string> { "Libraries" }));
    EXPECT_EQ(boxes.texts, (std::vector<std::string> { "Select a valid active library." }));
    // The refused save changes neither the stored name nor the library in use.
    EXPECT_EQ(QSettings().value(QLatin1String(K::kActiveLibrary)).toString(), QStringLiteral("Good"));
    EXPECT_EQ(Tqn::Library::activeLibrary()->name(), QStringLiteral("Good"));
}

TEST_F(LibraryPage, SavingMakesTheChosenLibraryActiveAndDiscardingRestoresTheFormats)
{
    ownLibrary(QStringLiteral("Kitchen"), 1, 0, "EUR");
    ownLibrary(QStringLiteral("Bath"), 2, 0, "GBP");
    QSettings().setValue(QLatin1String(K::kActiveLibrary), QStringLiteral("Kitchen"));
    page->load();
    choose(QStringLiteral("Bath"));
    EXPECT_EQ(window.calls.back(), "formats GBP");
    // Resetting gives back the formats but leaves the choice in the list: the save below, without
    // choosing again, makes Bath active.
    page->resetPage();
    // The call without a currency code stands for the active library, so the window is not told
    // GBP or EUR here.
    EXPECT_EQ(window.calls.back(), "formats ") << "the active library's currency again";
    EXPECT_EQ(Tqn::Library::activeLibrary()->name(), QStringLiteral("Kitchen"));
    ASSERT_TRUE(page->save());
    EXPECT_EQ(Tqn::Library::activeLibrary()->name(), QStringLiteral("Bath"));
    EXPECT_EQ(QSettings().value(QLatin1String(K::kActiveLibrary)).toString(), QStringLiteral("Bath"));
    EXPECT_EQ(window.calls.back(), "formats ") << "the formats follow the new active library";
    EXPECT_TRUE(page->selectedIsActive());
    EXPECT_FALSE(page->isModified());
}

TEST_F(LibraryPage, TheTwoOptionsAreStoredAndCountAsEdits)
{
    page->load();
    EXPECT_TRUE(page->exampleLibraryWarningCheckBox->isChecked());
    EXPECT_FALSE(page->showAllFieldsCheckBox->isChecked());
    EXPECT_FALSE(page->isModified()) << "the example key never stored and its box untouched";
    // Both boxes are clicked away from their starting state, one on and the other off, so the
    // stored values below cannot be mistaken for the defaults.
    page->showAllFieldsCheckBox->click();
    EXPECT_TRUE(page->isModified());
    page->exampleLibraryWarningCheckBox->click();
    ASSERT_TRUE(page->save());
    EXPECT_EQ(QSettings().value(QLatin1String(K::kShowAllLibraryFields)), QVariant(true));
    EXPECT_EQ(QSettings().value(QLatin1String(K::kShowExampleLibraryMessage)), QVariant(false));
    EXPECT_FALSE(page->isModified());
}

TEST_F(LibraryPage, DeletingAPreviewAsksFirstAndRemovesOnlyItsFile)
{
    ownLibrary(QStringLiteral("Kitchen"), 1, 0);
    ownLibrary(QStringLiteral("Bath"), 1, 0);
    QSettings().setValue(QLatin1String(K::kActiveLibrary), QStringLiteral("Kitchen"));
    page->load();
    choose(QStringLiteral("Bath"));
    {
        // Answer 1 declines and the file stays; answer 0, used further down, confirms the
        // deletion.
        Answers boxes({ 1 });
        page->deleteButton->click();
        EXPECT_EQ(boxes.titles, (std::vector<std::string> { "Delete library" }));
        EXPECT_EQ(boxes.texts,
            (std::vector<std::string> { "Are you sure you want to permanently delete the library \"Bath\"?" }));
    }
    EXPECT_TRUE(QFileInfo::exists(libs.filePath(QStringLiteral("Bath.tqnctlib"))));
    Answers boxes({ 0 });
    page->deleteButton->click();
    EXPECT_FALSE(QFileInfo::exists(libs.filePath(QStringLiteral("Bath.tqnctlib"))));
    // With the previewed file gone, the page falls back to the active library, whose setting was
    // never touched.
    EXPECT_EQ(listed(), QStringList { QStringLiteral("Kitchen") });
    EXPECT_EQ(page->activeLibraryComboBox->currentText(), QStringLiteral("Kitchen"));
    EXPECT_EQ(QSettings().value(QLatin1String(K::kActiveLibrary)).toString(), QStringLiteral("Kitchen"));
}

TEST_F(LibraryPage, DeletingTheActiveLibraryClearsTheSettingAtOnce)
{
    ownLibrary(QStringLiteral("Kitchen"), 1, 0);
    ownLibrary(QStringLiteral("Dravik Sample"), 3, 0);
    QSettings().setValue(QLatin1String(K::kActiveLibrary), QStringLiteral("Kitchen"));
    page->load();
    std::vector<bool> closes;
    // Collects the value of each signal, so the check below covers both how often it was sent and
    // that it was true.
    QObject::connect(page, &Field::AbstractSettingsWidget::showClose, [&](bool on) { closes.push_back(on); });
    Answers boxes({ 0 });
    page->deleteButton->click();
    EXPECT_FALSE(QFileInfo::exists(libs.filePath(QStringLiteral("Kitchen.tqnctlib"))));
    EXPECT_EQ(closes, std::vector<bool> { true });
    // No save() was called. The setting must not keep the name of a deleted library until the user
    // happens to save.
    EXPECT_TRUE(QSettings().value(QLatin1String(K::kActiveLibrary)).toString().isEmpty());
    // The list is refilled around the library opened next: the first default one.
    EXPECT_EQ(page->activeLibraryComboBox->currentText(), QStringLiteral("Dravik Sample"));
    EXPECT_TRUE(page->selectedIsActive());
    EXPECT_EQ(count(0), QStringLiteral("3"));
}

TEST_F(LibraryPage, AWriteProtectedLibraryStaysListedWithTheReason)
{
    ownLibrary(QStringLiteral("Kitchen"), 1, 0);
    ownLibrary(QStringLiteral("Bath"), 1, 0);
    QSettings().setValue(QLatin1String(K::kActiveLibrary), QStringLiteral("Kitchen"));
    const QString bath = libs.filePath(QStringLiteral("Bath.tqnctlib"));
    // On Unix systems the right to remove a file depends on its folder, so a read-only file could
    // still be deleted. The refusal therefore has to come from a look at the file's own
    // permissions.
    ASSERT_TRUE(QFile::setPermissions(bath, QFileDevice::ReadOwner));
    page->load();
    choose(QStringLiteral("Bath"));
    Answers boxes({ 0 });
    page->deleteButton->click();
    // Two boxes: the question, answered with 0, and then the reason why the file stays.
    ASSERT_EQ(boxes.titles.size(), 2u);
    EXPECT_EQ(boxes.titles[1], "Delete library");
    EXPECT_EQ(boxes.texts[1], "The file is write protected.");
    EXPECT_TRUE(QFileInfo::exists(bath));
    EXPECT_EQ(page->activeLibraryComboBox->currentText(), QStringLiteral("Bath"));
    EXPECT_EQ(count(0), QStringLiteral("1")) << "opened again for viewing";
    (void)QFile::setPermissions(bath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(LibraryPage, ALinkInTheFolderIsNeverFollowedByTheDeletion)
{
    ownLibrary(QStringLiteral("Kitchen"), 1, 0);
    QSettings().setValue(QLatin1String(K::kActiveLibrary), QStringLiteral("Kitchen"));
    const QString outside = cliLibrary(m_outside.filePath(QStringLiteral("Precious.tqnctlib")));
    // The library looks like any other in the list, but its entry is a link to a file outside the
    // folder.
    ASSERT_TRUE(QFile::link(outside, libs.filePath(QStringLiteral("Linked.tqnctlib"))));
    page->load();
    choose(QStringLiteral("Linked"));
    Answers boxes({ 0 });
    page->deleteButton->click();
    ASSERT_EQ(boxes.titles.size(), 2u);
    EXPECT_EQ(boxes.titles[1], "Delete library");
    // Both ends are checked: the target must not be deleted through the link, and the link itself
    // stays as well.
    EXPECT_TRUE(QFileInfo::exists(outside));
    EXPECT_TRUE(QFileInfo(libs.filePath(QStringLiteral("Linked.tqnctlib"))).isSymLink());
}

TEST_F(LibraryPage, ImportCopiesBesideAndRenamesThenShowsTheNewLibrary)
{
    ownLibrary(QStringLiteral("Kitchen"), 1, 0);
    QSettings().setValue(QLatin1String(K::kActiveLibrary), QStringLiteral("Kitchen"));
    page->load();
    const QString source = cliLibrary(m_outside.filePath(QStringLiteral("Workshop.tqnctlib")));
    pickFile(source);
    Answers boxes;
    page->importButton->click();
    EXPECT_TRUE(boxes.titles.empty());
    EXPECT_TRUE(QFileInfo::exists(libs.filePath(QStringLiteral("Workshop.tqnctlib"))));
    // The copy is written under this temporary name and renamed when complete, so a finished
    // import leaves nothing of it behind.
    EXPECT_FALSE(QFileInfo::exists(libs.filePath(QStringLiteral("Workshop.tqnctlib.new"))));
    EXPECT_EQ(page->activeLibraryComboBox->currentText(), QStringLiteral("Workshop"));
    EXPECT_FALSE(page->selectedIsActive()) << "shown, not yet active";
    // Row 3 is Custom Items, and the three entries show that the tables now belong to the imported
    // library.
    EXPECT_EQ(count(3), QStringLiteral("3"));
    EXPECT_TRUE(QFileInfo::exists(source)) << "the chosen file stays where it was";
}

TEST_F(LibraryPage, ImportRefusesAnExistingNameAndOnlySelectsAFileOfTheFolder)
{
    ownLibrary(QStringLiteral("Kitchen"), 1, 0);
    ownLibrary(QStringLiteral("Bath"), 2, 0);
    QSettings().setValue(QLatin1String(K::kActiveLibrary), QStringLiteral("Kitchen"));
    page->load();
    const QString other = cliLibrary(m_outside.filePath(QStringLiteral("Bath.tqnctlib")));
    pickFile(other);
    {
        Answers boxes;
        page->importButton->click();
        EXPECT_EQ(boxes.titles, (std::vector<std::string> { "Import library" }));
        EXPECT_EQ(boxes.texts, (std::vector<std::string> { "The library \"Bath\" already exists." }));
    }
    choose(QStringLiteral("Bath"));
    EXPECT_EQ(count(0), QStringLiteral("2")) << "the device's own library is untouched";
    // Moves the choice away from Bath, so that its return further down is the work of the import.
    choose(QStringLiteral("Kitchen"));
    // Upper-cases the whole path and then puts the file name back, so only the folder part
    // differs: .../libs/Bath.tqnctlib becomes .../LIBS/Bath.tqnctlib. The page is expected to
    // recognise its own folder regardless of case and merely select the library.
    pickFile(libs.filePath(QStringLiteral("Bath.tqnctlib"))
                 .toUpper()
                 .replace(QStringLiteral("BATH.TQNCTLIB"), QStringLiteral("Bath.tqnctlib")));
    Answers boxes;
    page->importButton->click();
    EXPECT_TRUE(boxes.titles.empty());
    EXPECT_EQ(page->activeLibraryComboBox->currentText(), QStringLiteral("Bath"));
    // Still the two files made at the start: neither import added a copy.
    EXPECT_EQ(libs.entryList(QDir::Files).size(), 2);
}

// Import as the templater starts it: the choice opens on the USB disk the device has mounted (a
// library comes from the workshop on one), or in a folder of that disk chosen the time before;
// without a disk, where it opened before (the device's projects folder on a fresh device).
struct StartRow {
    // Also becomes part of the test's name, for which GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    bool mounted;
    const char* lastOpen; // "Browse/LastOpenDir" below the test's folder; empty: not set
    const char* opensIn; // below the test's folder; "projects" is the device's
};

class LibraryImportStart : public LibraryPage, public testing::WithParamInterface<StartRow> { };

TEST_P(LibraryImportStart, OpensOnTheUsbDiskTheDeviceHasMounted)
{
    const StartRow& row = GetParam();
    const QString root = m_folders.path();
    for (const char* folder : { "projects", "stick/libs", "elsewhere" })
        ASSERT_TRUE(QDir(root).mkpath(QLatin1String(folder)));
    const QString stick = root + QStringLiteral("/stick");
    const QString source = cliLibrary(stick + QStringLiteral("/libs/Workshop.tqnctlib"));
    // The answer the host gives when asked for the disk: first whether one is mounted, then its
    // folder. The reader takes the values in this order, so the two must not be swapped.
    m_host->setAnswer(Tqn::Ipc::NotifierMsg::UsbDiskFolder,
        Tqn::Ipc::PayloadWriter().writeBool(row.mounted).writeString(row.mounted ? stick : QString()).take());
    page->setServiceProxies(m_proxies.get());
    // An empty entry removes the key instead of storing an empty path, which is the state of a
    // device where no dialog was opened yet.
    if (*row.lastOpen)
        QSettings().setValue(QLatin1String(Kit::BrowseDlg::kLastOpenDirKey), root + u'/' + QLatin1String(row.lastOpen));
    else
        QSettings().remove(QLatin1String(Kit::BrowseDlg::kLastOpenDirKey));
    page->load();
    QString openedIn;
    // The hook returns the same file in all rows, so the import succeeds each time and only the
    // start folder differs.
    Kit::BrowseDlg::setFileDialogHook([&](const Kit::BrowseDlg::FileQuestion& question) {
        openedIn = question.startPath;
        return source;
    });
    Answers boxes;
    page->importButton->click();
    // Both paths are cleaned first, so a doubled or trailing slash does not count as a different
    // folder.
    EXPECT_EQ(QDir::cleanPath(openedIn), QDir::cleanPath(root + u'/' + QLatin1String(row.opensIn)));
    EXPECT_TRUE(boxes.titles.empty());
    EXPECT_TRUE(QFileInfo::exists(libs.filePath(QStringLiteral("Workshop.tqnctlib"))));
    // The settings outlast this test, so the folder of one row is not left for the next one.
    QSettings().remove(QLatin1String(Kit::BrowseDlg::kLastOpenDirKey));
}

// With a disk, the folder used last is kept only if it lies on that disk: projects gives way to
// stick, while stick/libs stays. Without one, the last folder is used as it is, and projects if
// there is none.
INSTANTIATE_TEST_SUITE_P(Rows, LibraryImportStart,
    testing::Values(StartRow { "AFreshDeviceWithoutADisk", false, "", "projects" },
        StartRow { "AFreshDeviceWithADisk", true, "", "stick" },
        StartRow { "ADiskAfterAnOpeningInTheProjects", true, "projects", "stick" },
        StartRow { "ADiskWhoseFolderWasChosenBefore", true, "stick/libs", "stick/libs" },
        StartRow { "NoDiskAfterAnOpeningElsewhere", false, "elsewhere", "elsewhere" }),
    [](const auto& row) { return std::string(row.param.name); });

// The size of the chosen file, the answers queued for the boxes, and whether the size question
// comes and the file ends up in the libraries folder.
struct SizeCase {
    const char* name;
    qint64 bytes;
    std::vector<int> answers;
    bool asked;
    bool copied;
};

class LibraryImportSize : public LibraryPage, public testing::WithParamInterface<SizeCase> { };

TEST_P(LibraryImportSize, OnlyFilesAboveTenMegabytesAskFirst)
{
    page->load();
    const QString source = m_outside.filePath(QStringLiteral("Large.tqnctlib"));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Sets the length without writing real content. The file is no library, which does not matter
    // here: only the size question and the copying are checked.
    ASSERT_TRUE(file.resize(GetParam().bytes));
    file.close();
    pickFile(source);
    Answers boxes(std::deque<int>(GetParam().answers.begin(), GetParam().answers.end()));
    page->importButton->click();
    // rfind with position 0 can match only at the very start, so this tests the beginning of the
    // text. Another box coming first is not taken for the size question.
    const bool asked = !boxes.texts.empty() && boxes.texts[0].rfind("The size of the selected library is", 0) == 0;
    EXPECT_EQ(asked, GetParam().asked);
    if (asked) {
        // The size is shown in whole megabytes: 10485761 bytes are 10 times 1048576 plus one,
        // which still reads as 10 MB.
        EXPECT_EQ(boxes.texts[0],
            "The size of the selected library is 10 MB.\nLarge libraries may cause performance issues.\nExport the "
            "library without images to reduce its size.");
    }
    EXPECT_EQ(QFileInfo::exists(libs.filePath(QStringLiteral("Large.tqnctlib"))), GetParam().copied);
}

// The limit is 10 times 1024 times 1024, or 10485760 bytes, and belongs to the sizes that pass
// without a question. One byte more asks; answer 1 then stops the import and answer 0 goes on with
// the copy.
INSTANTIATE_TEST_SUITE_P(Rows, LibraryImportSize,
    testing::Values(SizeCase { "exactlyTen", 10485760, {}, false, true },
        SizeCase { "oneMoreCancelled", 10485761, { 1 }, true, false },
        SizeCase { "oneMoreImported", 10485761, { 0 }, true, true }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(LibraryPage, ANameThatCannotBeAFileOfTheFolderIsNotImported)
{
    page->load();
    // A colon is allowed in file names on Unix, so the source can be created, but the page refuses
    // it as a library name.
    const QString source = m_outside.filePath(QStringLiteral("a:b.tqnctlib"));
    cliLibrary(source);
    pickFile(source);
    Answers boxes;
    page->importButton->click();
    EXPECT_EQ(boxes.titles, (std::vector<std::string> { "Import library" }));
    EXPECT_TRUE(libs.entryList(QDir::Files).isEmpty());
}

TEST_F(LibraryPage, ViewShowsTheTableInTheChooserWithoutSelection)
{
    cliLibrary(libs.filePath(QStringLiteral("Workshop.tqnctlib")));
    QSettings().setValue(QLatin1String(K::kActiveLibrary), QStringLiteral("Workshop"));
    page->load();
    // Counts the dialogs opened, so the checks inside the hook cannot pass merely because it never
    // ran.
    int runs = 0;
    Field::setDialogHook([&](QDialog& dialog) {
        ++runs;
        // The cast to a reference throws if another dialog was opened, which fails the test
        // instead of reading a wrong object.
        auto& chooser = dynamic_cast<FieldDrawing::SelectLibraryItemDialog&>(dialog);
        EXPECT_TRUE(chooser.form().okButton->isHidden());
        EXPECT_EQ(chooser.form().cancelButton->text(), QStringLiteral("Close"));
        EXPECT_EQ(chooser.currentModel()->rowCount(), 3);
        return int(QDialog::Rejected);
    });
    view(3)->click();
    // An unknown table name opens no dialog, so the count stays at the one run caused by the
    // button.
    page->showTable(QStringLiteral("no such table"));
    // The hook refers to runs in this test, so it is removed before that variable goes away.
    Field::setDialogHook({});
    EXPECT_EQ(runs, 1);
}

} // namespace library_settings_test
} // namespace
