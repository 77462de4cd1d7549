// The Library frame's Import, Export and Import CSV: what each asks, what reaches the edited
// copy or the exported file, and that the chosen file never changes.

#include "FrameTestSupport.h"

#include "testsupport/PermissionsBind.h"
#include "testsupport/SmallDisk.h"

#include "widgets/services/WaitDialog.h"
#include "workshop/library/ExportLibraryDialog.h"
#include "workshop/library/ImportDialog.h"
#include "workshop/library/LibraryBulkChanges.h"
#include "workshop/library/LibraryExport.h"
#include "workshop/library/LibraryImportCsvDialog.h"
#include "workshop/library/LibraryTabWidget.h"
#include "workshop/library/RecordDialogs.h"
#include "workshop/library/SelectMaterialWidget.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableView>

#include <optional>

namespace {
namespace library_frame_exchange_test {

using namespace LibraryModule;
using LibraryTest::named;
using LibraryTest::qpath;
using LibraryTest::sqlite3;

// The library import and export tests find this first among the messages. Import CSV shows no such
// notice, so its tests expect an empty list or the error alone.
const QString kDisclaimer = QStringLiteral("Library: Imported and exported items keep the values of their source. "
                                           "Check prices and pictures before you use them.");

// SHA-256 of the file's bytes, taken before and after an import to show that the chosen file
// stayed as it was. A file that cannot be opened gives an empty array, which differs from the 32
// bytes that even an empty file yields.
QByteArray digest(const std::filesystem::path& p)
{
    QFile f(qpath(p));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Counts the files directly in the temporary folder whose names begin with Tqn_. Folders and their
// contents are not counted. The number means something only as a difference between two moments.
int temporaryImports()
{
    return static_cast<int>(QDir(QDir::tempPath()).entryList({ QStringLiteral("Tqn_*") }, QDir::Files).size());
}

// Answers the frame's questions through its hooks, so no test waits for a user, and keeps what was
// asked in asked, dialogs and waits for the test to compare.
class FrameExchange : public LibraryTest::EditingFrame {
protected:
    // A temporary folder of this test's own: shards running beside it make temporaries too.
    void SetUp() override
    {
        // The folder has to exist and TMPDIR has to name it before the base sets up, so that
        // temporaries made from then on land here.
        std::filesystem::create_directories(temporaryFolder);
        // qgetenv gives a null array for a variable that is not set and an empty one for a
        // variable set to nothing. TearDown tells the two apart with isNull and restores the
        // environment accordingly.
        savedTemporaryFolder = qgetenv("TMPDIR");
        qputenv("TMPDIR", QByteArray::fromStdString(temporaryFolder.string()));
        EditingFrame::SetUp();
    }
    void TearDown() override
    {
        // The base is torn down while TMPDIR still names the test's folder. Only then does the
        // variable get its former value back.
        EditingFrame::TearDown();
        if (savedTemporaryFolder.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", savedTemporaryFolder);
    }
    // The lambdas capture this and read the fields when they are called, so a test may still set
    // chosen, cancelFirst or inspectDialog after the hooks are in place.
    void adjustHooks(LibraryFrame::Hooks& hooks) override
    {
        // Notes title and filter as "title | filter" and answers with chosen, whatever start
        // folder was proposed.
        hooks.chooseFile = [this](QWidget*, const QString& title, const QString&, const QString& filter) {
            asked << title + QStringLiteral(" | ") + filter;
            return qpath(chosen);
        };
        hooks.runDialog = [this](QDialog& dialog) {
            // Title and inspection come before the answer, so inspectDialog sees the dialog as it
            // was prepared, with nothing filled in or closed yet.
            dialogs << dialog.windowTitle();
            if (inspectDialog)
                inspectDialog(dialog);
            // For this dialog, as for the two below, the button's own slot runs in place of
            // accept(), so the work behind the button is tested too. Dialogs of other types, such
            // as ImportDialog, are simply accepted.
            if (auto* csv = qobject_cast<LibraryImportCsvDialog*>(&dialog))
                csv->on_importButton_clicked();
            else if (auto* add = qobject_cast<AddRecordDialog*>(&dialog)) {
                // The item added by hand is always called Onyx; StayListedAfterSave counts on that
                // name.
                add->fieldsWidget()->setFieldValue(FieldId::Name, QStringLiteral("Onyx"));
                add->on_okButton_clicked();
            }
            else if (auto* exporting = qobject_cast<ExportLibraryDialog*>(&dialog)) {
                exporting->fileEdit()->setText(qpath(exportTarget));
                exporting->on_okButton_clicked();
            }
            else
                dialog.accept();
            // The dialog is never executed here. A QDialog's result is Rejected until something
            // sets it, so a slot that refuses its input makes the hook return false.
            return dialog.result() == QDialog::Accepted;
        };
        hooks.runLongWork = [this](QWidget* parent, const QString& title, const QString& message,
                                std::function<void()> work, WaitCancel& cancel) {
            // Notes "message | button | text after cancelling"; the title is left out. For an
            // export this reads "Exporting library... | Cancel | Cancelling...".
            waits << message + QStringLiteral(" | ") + cancel.buttonText + QStringLiteral(" | ") + cancel.cancelledText;
            // The state is set before the work starts, so the work finds itself cancelled from the
            // beginning and the test does not depend on timing.
            if (cancelFirst)
                cancel.state = Tqn::RunState::Cancelled;
            runWithWaitDialog(parent, title, message, std::move(work), &cancel);
        };
        // Notes how many profiles were offered and answers with a default LibraryId inside the
        // optional. That is an answer, unlike an empty optional.
        hooks.askCutoutProfile = [this](QWidget*, const std::vector<CutoutProfileChoice>& choices) {
            profileChoices = static_cast<int>(choices.size());
            return std::optional<Tqn::LibraryId>(Tqn::LibraryId());
        };
    }

    // A library of its own with two materials, as another shop would send it.
    void makeOtherLibrary()
    {
        std::filesystem::create_directories(dir.file("other"));
        LibraryDatabase other(qpath(dir.file("other/library.db")), 0);
        for (const char* name : { "Onyx", "Slate" }) {
            Tqn::RecordValues v = named(QString::fromUtf8(name));
            // Columns are named by an underscore and the field's id. _101 is the one that "Unit
            // price" of a CSV file fills in the tests below, and _1 holds the name.
            v.insert(QStringLiteral("_101"), 40.0);
            ASSERT_GT(other.materials().insertItem(v).item, 0);
        }
        // Goes through the real export, so the import tests read a file in the form the program
        // itself writes.
        ASSERT_EQ(exportLibraryTo(other, qpath(chosen), ExportOptions {}, {}), ExportResult::Written);
    }

    std::filesystem::path temporaryFolder = dir.file("tmp");
    QByteArray savedTemporaryFolder;
    // The default suits the library tests. Those for CSV and older libraries set another path, as
    // the extension matters there, and must do so before they trigger the action.
    std::filesystem::path chosen = dir.file("other.tqnctlib");
    std::filesystem::path exportTarget = dir.file("out/exported.tqnctlib");
    QStringList asked;
    QStringList dialogs;
    QStringList waits;
    bool cancelFirst = false;
    // Stays -1 as long as the question about the cutout profile has not been asked, which keeps
    // "not asked" apart from "asked with no choices".
    int profileChoices = -1;
    // Looks at a dialog before it is answered.
    std::function<void(QDialog&)> inspectDialog;
};

TEST_F(FrameExchange, ImportMergesALibraryFileIntoTheCopyOnly)
{
    makeOtherLibrary();
    const QByteArray before = digest(chosen);
    // Without this the count of temporaries could include files of tests running beside this one,
    // and the comparison at the end would fail by chance.
    ASSERT_EQ(QDir::tempPath(), qpath(temporaryFolder));
    const int temporaries = temporaryImports();
    frame->on_actionImport_triggered();
    EXPECT_EQ(messages, QStringList { kDisclaimer });
    EXPECT_EQ(asked, QStringList { QStringLiteral("Import library | Library files (*.tqnctlib *.ctptbl *.ctpdb)") });
    EXPECT_EQ(dialogs, QStringList { QStringLiteral("Import library") });
    ASSERT_EQ(waits.size(), 1);
    EXPECT_EQ(waits.front(),
        QStringLiteral("Importing library...\nWhen importing a large library this can take several minutes. | Abort | "
                       "Stopping..."));
    // Both materials are in the edited copy, while library.db in the next check still has none: an
    // import reaches the library itself only through Save.
    EXPECT_EQ(copyQuery("SELECT _1, _101 FROM materials ORDER BY _1"), "Onyx|40.0\nSlate|40.0");
    EXPECT_EQ(sqlite3(local / "library.db", "SELECT count(*) FROM materials"), "0");
    EXPECT_TRUE(frame->action("actionSave")->isEnabled());
    EXPECT_TRUE(frame->tabWidget(0)->isEditing());
    EXPECT_EQ(digest(chosen), before);
    EXPECT_EQ(temporaryImports(), temporaries) << "the temporary copy is removed";
    // The folder of the chosen file is remembered for the next time, under the import's own
    // settings group.
    EXPECT_EQ(
        LibraryModule::Settings(QStringLiteral("ImportLibrary")).value(QStringLiteral("lastBrowseDir")).toString(),
        qpath(dir.path()));
}

// A German shop's library whose 30 materials carry a custom field "Stärke", exported and
// imported into a fresh install: the import dialog names the new field, and after Save every
// material's thickness is in the library, as the sqlite3 tool reads it.
TEST_F(FrameExchange, ALibrarysCustomFieldArrivesWithEveryValue)
{
    std::filesystem::create_directories(dir.file("other"));
    // Grows in step with the inserted items, one line for each. i = 0 gives "Material 01|20", i =
    // 1 "Material 02|30", i = 2 "Material 03|40", and i = 3 starts again at 20. The numbers are
    // padded to two digits so that sorting by name keeps the order of insertion.
    std::string expected;
    {
        LibraryDatabase other(qpath(dir.file("other/library.db")), 0);
        // setFields gets the whole list, so the present fields are read first and the new one is
        // appended to them.
        std::vector<Tqn::PropertyInfo> fields = other.materials().fields();
        Tqn::PropertyInfo thickness;
        thickness.name = "St\xC3\xA4rke";
        thickness.fieldId = FieldId::FirstCustom;
        thickness.type = Tqn::PropertyType::Number;
        thickness.isEditable = true;
        thickness.isVisible = true;
        fields.push_back(thickness);
        ASSERT_TRUE(other.materials().setFields(fields));
        // The column is asked from the stored field instead of being worked out from the id given
        // above, so the values go where the library really put the field.
        const QString column = Tqn::PropertyTable::columnNameOfId(other.materials().fields().back().fieldId);
        for (int i = 0; i < 30; ++i) {
            Tqn::RecordValues v = named(QStringLiteral("Material %1").arg(i + 1, 2, 10, QLatin1Char('0')));
            v.insert(QStringLiteral("_101"), 200.0 + i);
            v.insert(column, 20.0 + (i % 3) * 10);
            ASSERT_GT(other.materials().insertItem(v).item, 0);
            expected += (expected.empty() ? "" : "\n")
                + QStringLiteral("Material %1|%2")
                      .arg(i + 1, 2, 10, QLatin1Char('0'))
                      .arg(20 + (i % 3) * 10)
                      .toStdString();
        }
        ASSERT_EQ(exportLibraryTo(other, qpath(chosen), ExportOptions {}, {}), ExportResult::Written);
    }
    // Makes sure the exported file carries the field at all, so that a failure further down points
    // to the import and not to the export.
    ASSERT_EQ(sqlite3(chosen,
                  "SELECT displayName FROM materialFields WHERE columnId >= 1000 ORDER BY columnOrder DESC "
                  "LIMIT 1"),
        "St\xC3\xA4rke");
    QString summary;
    // summary is captured by reference and filled while the import dialog is being answered, so
    // the hook has to be set before the action is triggered.
    inspectDialog = [&summary](QDialog& dialog) {
        if (auto* import = qobject_cast<ImportDialog*>(&dialog))
            summary = import->summary(0)->text();
    };
    frame->on_actionImport_triggered();
    EXPECT_EQ(summary,
        QStringLiteral("30 items will be added.\nNew fields, which the import adds to the library: St\u00e4rke."));
    EXPECT_EQ(messages, QStringList { kDisclaimer });
    ASSERT_TRUE(frame->on_actionSave_triggered());
    // The id is looked up by the display name, as the test does not assume that the field keeps
    // the number it had in the other library.
    const std::string column
        = sqlite3(local / "library.db", "SELECT columnId FROM materialFields WHERE displayName = 'St\xC3\xA4rke'");
    ASSERT_FALSE(column.empty());
    // The values are stored as real numbers and would print as 20.0. The %d format turns them into
    // the whole numbers that expected holds.
    EXPECT_EQ(
        sqlite3(local / "library.db", "SELECT _1, printf('%d', _" + column + ") FROM materials ORDER BY _1"), expected);
    // The page shows the field too.
    QStringList headers;
    QAbstractItemModel* shown = frame->tabWidget(0)->tableView()->model();
    for (int c = 0; c < shown->columnCount(); ++c)
        headers << shown->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_TRUE(headers.contains(QStringLiteral("St\u00e4rke"))) << headers.join(u'|').toStdString();
}

// Items the copy refuses to take (here a trigger of the database) end the import with its
// error, which names the fields the file brought: they are in the copy already.
TEST_F(FrameExchange, ALibraryWhoseItemsAreRefusedSaysItsFieldsWereAdded)
{
    std::filesystem::create_directories(dir.file("other"));
    {
        LibraryDatabase other(qpath(dir.file("other/library.db")), 0);
        std::vector<Tqn::PropertyInfo> fields = other.materials().fields();
        Tqn::PropertyInfo thickness;
        thickness.name = "St\xC3\xA4rke";
        thickness.fieldId = FieldId::FirstCustom;
        thickness.type = Tqn::PropertyType::Number;
        thickness.isEditable = true;
        thickness.isVisible = true;
        fields.push_back(thickness);
        ASSERT_TRUE(other.materials().setFields(fields));
        const QString column = Tqn::PropertyTable::columnNameOfId(other.materials().fields().back().fieldId);
        Tqn::RecordValues v = named(QStringLiteral("Onyx"));
        v.insert(column, 20.0);
        ASSERT_GT(other.materials().insertItem(v).item, 0);
        ASSERT_EQ(exportLibraryTo(other, qpath(chosen), ExportOptions {}, {}), ExportResult::Written);
    }
    // RAISE(ABORT) makes each insert into materials fail. The SELECT at the end gives the script
    // an output to compare, which shows that the trigger was really created.
    ASSERT_EQ(copyQuery("CREATE TRIGGER kept BEFORE INSERT ON materials BEGIN SELECT RAISE(ABORT, 'kept'); END;"
                        " SELECT 'made';"),
        "made");
    frame->on_actionImport_triggered();
    EXPECT_EQ(messages,
        (QStringList { kDisclaimer,
            QStringLiteral("Library: An error occurred while importing the selected library.\nYou may want to revert "
                           "the changes.\nThe fields of the file were added to the library: St\u00e4rke.") }));
    // No item got in, yet the field is there once: the fields are added before the items and are
    // not taken back when the items fail.
    EXPECT_EQ(copyQuery("SELECT count(*) FROM materials"), "0");
    EXPECT_EQ(copyQuery("SELECT count(*) FROM materialFields WHERE displayName = 'St\xC3\xA4rke'"), "1");
}

TEST_F(FrameExchange, OlderFormatLibraryIsUpgradedInTheCopyOnly)
{
    LibraryTest::runScript(chosen, "library_v3.sql");
    const QByteArray before = digest(chosen);
    frame->on_actionImport_triggered();
    EXPECT_EQ(messages, QStringList { kDisclaimer });
    EXPECT_EQ(copyQuery("SELECT _1 FROM materials ORDER BY _1"), "Basalt\nGranite");
    EXPECT_EQ(digest(chosen), before);
    // The file still says version 3 after its materials have arrived, so the upgrade was done
    // elsewhere. The cast makes the value print as text however it is stored.
    EXPECT_EQ(sqlite3(chosen, "SELECT CAST(value AS TEXT) FROM metaData WHERE key = 'version'"), "3");
}

TEST_F(FrameExchange, AbortShowsStoppingAndLeavesTheCopyEditable)
{
    makeOtherLibrary();
    cancelFirst = true;
    frame->on_actionImport_triggered();
    // The wait is shown once even though the work was cancelled before it began.
    ASSERT_EQ(waits.size(), 1);
    EXPECT_TRUE(waits.front().endsWith(QStringLiteral("| Abort | Stopping...")));
    EXPECT_EQ(messages, QStringList { kDisclaimer }) << "a cancelled import shows nothing";
    EXPECT_EQ(copyQuery("SELECT count(*) FROM materials"), "0");
    EXPECT_TRUE(frame->action("actionSave")->isEnabled());
}

TEST_F(FrameExchange, OlderCountertopLibraryConvertedThenImported)
{
    chosen = dir.file("old.ctpdb");
    LibraryTest::runScript(chosen, "older_library.sql");
    const QByteArray before = digest(chosen);
    frame->on_actionImport_triggered();
    EXPECT_EQ(messages, QStringList { kDisclaimer });
    // The old library leads to one question with three profiles to choose from, and the three
    // profiles named Bullnose arrive although the answer was a default id.
    EXPECT_EQ(profileChoices, 3);
    EXPECT_EQ(copyQuery("SELECT count(*) FROM profiles WHERE _1 = 'Bullnose'"), "3");
    EXPECT_EQ(copyQuery("SELECT _1 FROM cutouts"), "Sink");
    EXPECT_EQ(digest(chosen), before);
}

TEST_F(FrameExchange, RejectedOlderLibraryNamesTheReasonAndChangesNothing)
{
    // The extension in capitals has to be taken for an older library as well; the message about
    // the conversion below shows that it was.
    chosen = dir.file("old.CTPTBL");
    LibraryTest::runScript(chosen, "older_library.sql");
    // One column too many is enough for the conversion to refuse the file. The digest is taken
    // after this change, since the change itself alters the file.
    sqlite3(chosen, "ALTER TABLE Cutouts ADD COLUMN Extra TEXT");
    const QByteArray before = digest(chosen);
    frame->on_actionImport_triggered();
    EXPECT_EQ(messages,
        (QStringList { kDisclaimer,
            QStringLiteral("Import Library: Cannot convert the ZUvi Library to the new Library.\nDetails: Cannot open "
                           "library.") }));
    // The refusal comes before the import dialog, so the user is never asked to confirm an import
    // that cannot happen.
    EXPECT_TRUE(dialogs.isEmpty());
    EXPECT_EQ(copyQuery("SELECT count(*) FROM profiles"), "0");
    EXPECT_EQ(digest(chosen), before);
}

TEST_F(FrameExchange, FileThatIsNoLibraryCannotBeRead)
{
    // The extension is that of a library, so it is the content that gets the file refused. The
    // length is given by hand and has to match the text: 23 bytes, without the closing zero.
    TqnTest::writeFileBytes(chosen, "plain text, no database", 23);
    frame->on_actionImport_triggered();
    EXPECT_EQ(messages,
        (QStringList { kDisclaimer,
            QStringLiteral("Library: Cannot read file '") + QDir::toNativeSeparators(qpath(chosen)) + u'\'' + u'.' }));
    EXPECT_TRUE(dialogs.isEmpty());
}

TEST_F(FrameExchange, ImportCsvIntoTheCurrentTable)
{
    chosen = dir.file("items.csv");
    // Commas and a decimal point, as an English install starts when nothing was chosen before.
    TqnTest::writeFileBytes(chosen, "Name,Unit price\nJade,12.5\n", 26);
    // Has no answers prepared, as no message box should appear. It must exist before the action
    // runs in order to note one that does.
    LibraryTest::BoxAnswers unexpected;
    frame->on_actionImportCsv_triggered();
    EXPECT_TRUE(unexpected.texts.isEmpty()) << unexpected.texts.join(u'\n').toStdString();
    EXPECT_EQ(dialogs, QStringList { QStringLiteral("Import CSV") });
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_EQ(copyQuery("SELECT _1, _101 FROM materials"), "Jade|12.5");
}

// A column the materials have no field for arrives as a field of its own: the page shows it at
// once, with the values of the file, and Save keeps them.
TEST_F(FrameExchange, ImportCsvWithANewColumnShowsItsColumn)
{
    chosen = dir.file("items.csv");
    const std::string text = "Name,Thickness\nJade,20\nOnyx,30\n";
    TqnTest::writeFileBytes(chosen, text.data(), text.size());
    // Import CSV writes into the table of the current tab, and tab 0 holds the materials.
    frame->tabBar()->setCurrentIndex(0);
    frame->on_actionImportCsv_triggered();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    LibraryTabWidget* page = frame->tabWidget(0);
    ASSERT_NE(page, nullptr);
    QStringList headers;
    for (int c = 0; c < page->tableView()->model()->columnCount(); ++c)
        headers << page->tableView()->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_TRUE(headers.contains(QStringLiteral("Thickness"))) << headers.join(u'|').toStdString();
    // The rows are counted before Save, so they come from the edited copy. The queries below then
    // read the saved library.
    EXPECT_EQ(page->tableView()->model()->rowCount(), 2);
    ASSERT_TRUE(frame->on_actionSave_triggered());
    const std::string column
        = sqlite3(local / "library.db", "SELECT columnId FROM materialFields WHERE displayName = 'Thickness'");
    ASSERT_FALSE(column.empty());
    EXPECT_EQ(sqlite3(local / "library.db", "SELECT _1, _" + column + " FROM materials ORDER BY rowid"),
        "Jade|20.0\nOnyx|30.0");
}

// Items the library refuses to take (here a trigger of the database) are told, and so are the
// fields the file's new columns became, which stay: the page shows them, without the items.
TEST_F(FrameExchange, ImportCsvWhoseItemsAreRefusedSaysTheNewFieldsStay)
{
    chosen = dir.file("items.csv");
    const std::string text = "Name,Thickness\nJade,20\nOnyx,30\n";
    TqnTest::writeFileBytes(chosen, text.data(), text.size());
    ASSERT_EQ(copyQuery("CREATE TRIGGER kept BEFORE INSERT ON materials BEGIN SELECT RAISE(ABORT, 'kept'); END;"
                        " SELECT 'made';"),
        "made");
    frame->tabBar()->setCurrentIndex(0);
    frame->on_actionImportCsv_triggered();
    // The reason is the trigger's own, below the words, set off as the words run over two lines.
    EXPECT_EQ(messages,
        QStringList { QStringLiteral("Library: Cannot write the imported items.\nThe fields of the file's new columns "
                                     "were added to the library: Thickness.\n\nkept") })
        << messages.join(u'|').toStdString();
    // None of the rows was written, while the new field stays, just as the message says.
    EXPECT_EQ(copyQuery("SELECT count(*) FROM materials"), "0");
    EXPECT_EQ(copyQuery("SELECT count(*) FROM materialFields WHERE displayName = 'Thickness'"), "1");
    LibraryTabWidget* page = frame->tabWidget(0);
    ASSERT_NE(page, nullptr);
    QStringList headers;
    for (int c = 0; c < page->tableView()->model()->columnCount(); ++c)
        headers << page->tableView()->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_TRUE(headers.contains(QStringLiteral("Thickness"))) << headers.join(u'|').toStdString();
    EXPECT_EQ(page->tableView()->model()->rowCount(), 0);
}

// How the library's folder refuses the import's write: a disk that is full, or a folder without
// write permission (the superuser's overriding rights dropped for the while).
struct WriteLimitRow {
    // Also becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must differ from row to row.
    const char* name;
    bool fullDisk;
    const char* reason; // below "Cannot write the imported items."; %1 the library's folder
};

// GoogleTest finds this by the type's namespace and prints the name in its reports. Otherwise it
// would print the bytes of the struct.
void PrintTo(const WriteLimitRow& row, std::ostream* os)
{
    *os << row.name;
}

class ImportCsvAtTheLimit : public FrameExchange, public ::testing::WithParamInterface<WriteLimitRow> {
protected:
    // Where the small disk cannot be mounted the test is skipped, with the reason, before any
    // frame is made.
    void SetUp() override
    {
        if (!disk.mounted())
            GTEST_SKIP() << disk.why();
        // Has to be set before the base sets up, so that the library's folder and the current.db
        // in it lie on the small disk.
        local = disk.path() / "Library";
        FrameExchange::SetUp();
    }

    // Built after dir, which belongs to a base class, and destroyed before it, so the disk is gone
    // by the time its folder is removed.
    TqnTest::SmallDisk disk { dir.file("disk") };
};

// Import CSV that the library's folder refuses says why, naming the file, and writes nothing;
// the same file imports once the folder takes it.
TEST_P(ImportCsvAtTheLimit, SaysWhyAndWritesNothing)
{
    chosen = dir.file("items.csv");
    const std::string text = "Name,Unit price\nBasalt,10\nGranite,20\n";
    TqnTest::writeFileBytes(chosen, text.data(), text.size());
    frame->tabBar()->setCurrentIndex(0);
    {
        // Declared outside the branches so that the rights stay dropped until the import has run.
        // The closing brace gives them back before the permissions are restored.
        std::optional<TqnTest::PermissionsBind> bind;
        if (GetParam().fullDisk)
            ASSERT_TRUE(disk.fill());
        else {
            // Owner and group may read and enter the folder but create nothing in it. Mode bits
            // alone do not stop the superuser, which is why the bind follows.
            std::filesystem::permissions(local,
                std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec
                    | std::filesystem::perms::group_read | std::filesystem::perms::group_exec);
            bind.emplace();
            ASSERT_TRUE(bind->held());
        }
        frame->on_actionImportCsv_triggered();
    }
    // Both limits are lifted whichever row ran. The add option leaves the other permission bits as
    // they are.
    std::filesystem::permissions(local, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    disk.free();
    // %1 becomes the library's folder in the row for the read-only folder. The reason for the full
    // disk has no %1 and passes unchanged.
    EXPECT_EQ(messages,
        QStringList { QStringLiteral("Library: Cannot write the imported items.\n")
            + QString::fromUtf8(GetParam().reason)
                  .replace(QStringLiteral("%1"), QDir::toNativeSeparators(qpath(local))) })
        << messages.join(u'|').toStdString();
    EXPECT_EQ(copyQuery("SELECT count(*) FROM materials"), "0");
    // Cleared so that the second import is judged alone. It uses the same frame and the same file,
    // which shows that the failed attempt left nothing behind that stands in its way.
    messages.clear();
    frame->on_actionImportCsv_triggered();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_EQ(copyQuery("SELECT _1, _101 FROM materials ORDER BY rowid"), "Basalt|10.0\nGranite|20.0");
}

INSTANTIATE_TEST_SUITE_P(Limits, ImportCsvAtTheLimit,
    ::testing::Values(
        WriteLimitRow { "FullDisk", true, "File \"current.db\" could not be written: No space left on device" },
        WriteLimitRow { "ReadOnlyFolder", false,
            "The library's folder \"%1\" is read-only.\nFile \"current.db\" could not be written." }),
    [](const ::testing::TestParamInfo<WriteLimitRow>& row) { return std::string(row.param.name); });

// The catalogs of the library and the restriction of the read view when the items are made.
struct CatalogStateRow {
    const char* name;
    // Catalogs added to the copy before the import (the library has its unnamed catalog 1).
    std::vector<const char*> added;
    // The restriction: all active catalogs, the whole library, or the catalog of this id.
    int32_t selection;
    // Of the saved library: every item with its membership of catalogs 1 and 2.
    const char* saved;
};

class NewItemsInTheCatalogsShown : public FrameExchange, public ::testing::WithParamInterface<CatalogStateRow> { };

// Items imported from a CSV file and one added by hand, saved: the read view, the Nest's
// material chooser and the names the Quote offers list them all, as the sqlite3 tool finds
// them members of the catalogs the view shows.
TEST_P(NewItemsInTheCatalogsShown, StayListedAfterSave)
{
    const CatalogStateRow& row = GetParam();
    // The copy begins with catalog 1, so the one added here gets id 2. The selection 2 and the
    // column cat_2 rely on that.
    for (const char* name : row.added)
        ASSERT_GT(db->addCatalog(QString::fromUtf8(name)), 0);
    // Set before the items are made, because the restriction in force at that moment decides which
    // catalogs they join.
    setSelectedCatalogId(row.selection);
    chosen = dir.file("items.csv");
    const std::string text = "Name,Unit price\nBasalt,10\nGranite,20\nMarble,30\n";
    TqnTest::writeFileBytes(chosen, text.data(), text.size());
    frame->tabBar()->setCurrentIndex(0);
    frame->on_actionImportCsv_triggered();
    // The dialog hook fills in Onyx, the fourth name beside the three from the file.
    frame->on_actionAddOne_triggered();
    ASSERT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    ASSERT_EQ(copyQuery("SELECT count(*) FROM materials"), "4");
    ASSERT_TRUE(frame->on_actionSave_triggered());
    ASSERT_FALSE(frame->isEditing());

    // The column cat_2 is asked for only when a second catalog was added. "Basalt|0|1" then means
    // not in catalog 1 but in catalog 2.
    const std::string sql = row.added.empty() ? "SELECT _1, cat_1 FROM materials ORDER BY _1"
                                              : "SELECT _1, cat_1, cat_2 FROM materials ORDER BY _1";
    EXPECT_EQ(sqlite3(local / "library.db", sql), row.saved);
    const QStringList names { QStringLiteral("Basalt"), QStringLiteral("Granite"), QStringLiteral("Marble"),
        QStringLiteral("Onyx") };
    EXPECT_EQ(frame->tabWidget(0)->tableView()->model()->rowCount(), 4);
    // Made after Save, so it fills its list from the saved library.
    SelectMaterialWidget nest;
    ASSERT_NE(nest.comboBox(), nullptr);
    QStringList offered;
    for (int i = 0; i < nest.comboBox()->count(); ++i)
        offered << nest.comboBox()->itemText(i);
    // An empty entry of the chooser is no material and is left out. The order of the rest is
    // compared as offered, so the chooser has to list the names sorted.
    offered.removeAll(QString());
    EXPECT_EQ(offered, names);
    const std::shared_ptr<LibraryDatabase> read = Module::instance().database();
    ASSERT_NE(read, nullptr);
    QStringList quoted;
    for (const auto& [name, id] : Tqn::PropertyDatabase::selectValues(read->materials(), FieldId::Name))
        quoted << name.toString();
    // Here the names are sorted first, so the test asks which ones are found and not in what
    // order.
    quoted.sort();
    EXPECT_EQ(quoted, names);
}

// With the active catalogs shown, new items join each of them; with one catalog selected they join
// that one alone; with the whole library shown they join none, hence the zeros.
INSTANTIATE_TEST_SUITE_P(Frame, NewItemsInTheCatalogsShown,
    ::testing::Values(CatalogStateRow { "oneActiveCatalog", {}, CatalogSelection::ActiveCatalogs,
                          "Basalt|1\nGranite|1\nMarble|1\nOnyx|1" },
        CatalogStateRow { "severalActiveCatalogs", { "Outdoor" }, CatalogSelection::ActiveCatalogs,
            "Basalt|1|1\nGranite|1|1\nMarble|1|1\nOnyx|1|1" },
        CatalogStateRow { "aCatalogSelected", { "Outdoor" }, 2, "Basalt|0|1\nGranite|0|1\nMarble|0|1\nOnyx|0|1" },
        CatalogStateRow {
            "wholeLibrary", {}, CatalogSelection::WholeLibrary, "Basalt|0\nGranite|0\nMarble|0\nOnyx|0" }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(FrameExchange, ExportWritesTheShownLibraryWhileViewing)
{
    // The item goes into the edited copy and is then saved, as the export is to run while the
    // frame is only viewing. Import is disabled in that state, Export is not.
    ASSERT_GT(db->materials().insertItem(named(QStringLiteral("Granite"))).item, 0);
    ASSERT_TRUE(frame->on_actionSave_triggered());
    ASSERT_FALSE(frame->isEditing());
    ASSERT_TRUE(frame->action("actionExport")->isEnabled());
    EXPECT_FALSE(frame->action("actionImport")->isEnabled());
    messages.clear();
    frame->on_actionExport_triggered();
    ASSERT_EQ(waits.size(), 1);
    EXPECT_EQ(waits.front(), QStringLiteral("Exporting library... | Cancel | Cancelling..."));
    EXPECT_EQ(sqlite3(exportTarget, "SELECT _1 FROM materials"), "Granite");
    // It ends naming the file and what the file holds, as the file itself says it.
    const auto count = [this](const char* table) {
        return QString::fromStdString(sqlite3(exportTarget, std::string("SELECT count(*) FROM ") + table));
    };
    // All seven values go into one call of arg, which replaces the places in a single pass. A
    // percent sign in the path is therefore not taken for another place.
    const QString done
        = QStringLiteral("Library: The library was exported to \"%1\". The file holds:\nMaterials: "
                         "%2\nCutouts: %3\nProfiles: %4\nMiscellaneous: %5\nCutting operations: "
                         "%6\nPictures: %7")
              .arg(QDir::toNativeSeparators(qpath(exportTarget)), count("materials"), count("cutouts"),
                  count("profiles"), count("miscellaneous"), count("cuttingOperations"), count("images"));
    EXPECT_EQ(messages, (QStringList { kDisclaimer, done }));
    EXPECT_TRUE(done.contains(QStringLiteral("Materials: 1\n"))) << done.toStdString();

    // A second export over the file: asked about, replaced once whole.
    messages.clear();
    // Answers the question about overwriting with Yes and has to exist before the action runs.
    LibraryTest::BoxAnswers agree({ QMessageBox::Yes });
    frame->on_actionExport_triggered();
    EXPECT_EQ(agree.titles, QStringList { QStringLiteral("Confirm overwrite") });
    EXPECT_EQ(messages, (QStringList { kDisclaimer, done }));
    // One material and not two: the second export replaced the file and did not add to it.
    EXPECT_EQ(sqlite3(exportTarget, "SELECT count(*) FROM materials"), "1");
}

} // namespace library_frame_exchange_test
} // namespace
