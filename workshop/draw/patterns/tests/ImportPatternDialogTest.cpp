// The import of a pattern library file into a temporary user's library: the counts, adding
// and replacing, the refusals for duplicate names, files that are not libraries and the
// delayed load of a typed path; the sqlite3 tool reads back what was stored.

#include "PatternTestSupport.h"

#include "workshop/draw/panels/DrawingModuleSettings.h"
#include "workshop/draw/patterns/ImportPatternDialog.h"
#include "workshop/draw/patterns/PatternListModel.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <fstream>

namespace {
namespace import_pattern_dialog_test {

using DrawingModule::ImportPatternDialog;
using DrawingModule::PatternDatabase;
using DrawingModule::PatternFileRequest;
using PatternTest::answerMessage;
using PatternTest::insertAll;
using PatternTest::makeLibrary;
using PatternTest::qpath;
using PatternTest::samplePattern;
using PatternTest::sqlite3;

// Settings group and key of the remembered add or replace choice; tests clear, plant and read it
// through these names.
const QString kImportGroup = QStringLiteral("ImportPatternDialog");
const QString kOptionKey = QStringLiteral("importExistingOption");

// A temporary user library with its connection open, and the path of a file to import. The order
// of the members matters: the paths are built from dir, and user, declared last, closes its
// connection before dir goes away.
struct ImportFixture {
    // The settings outlast a single test. Without this, a replace choice stored by one test would
    // be preselected in the next, and tests that expect "add" at the start would depend on their
    // order.
    ImportFixture() { DrawingModule::DrawingModuleSettings(kImportGroup).remove(QString()); }
    TqnTest::TempDir dir;
    std::filesystem::path userFile = dir.file("patterns.db");
    std::filesystem::path libraryFile = dir.file("shop.tqnpatternlib");
    std::unique_ptr<PatternDatabase> user = PatternDatabase::open(qpath(userFile));

    // The file holds Stars, Waves and Dots; the user's library one Stars.
    void standardFiles()
    {
        // The user's Stars has no repeat offset and the file's Stars has 15 by 15, so a later
        // "Stars:0" is the user's own row and "Stars:1" the imported one.
        insertAll(*user, { samplePattern("Stars") });
        makeLibrary(libraryFile,
            { samplePattern("Stars", { 15.0, 15.0 }), samplePattern("Waves"), samplePattern("Dots", { 3.0, 4.0 }) });
    }
    // Browses to the file through the dialog's own slot, as the browser does.
    bool browse(ImportPatternDialog& dialog, const std::filesystem::path& file)
    {
        // The chooser stands in for the file dialog, which would wait for a user. The path is
        // captured by value, so it stays valid for as long as the dialog keeps the chooser.
        dialog.setFileChooser([file](const PatternFileRequest&) { return qpath(file); });
        // The slot loads the file before it returns; false means that nothing was chosen or that
        // the file was refused.
        return dialog.on_browseFileButton_clicked();
    }
};

// Reads the library as text such as "Stars:0,Waves:0", name and repeat flag in id order. The inner
// select does the sorting, since group_concat takes the rows as they come to it. A row with a null
// name or flag would drop out of the text.
std::string userRows(const ImportFixture& f)
{
    return sqlite3(
        f.userFile, "SELECT group_concat(_1 || ':' || _51, ',') FROM (SELECT _1, _51 FROM patterns ORDER BY id)");
}

TEST(ImportPatternDialog, FormAsItStarts)
{
    ImportFixture f;
    ImportPatternDialog dialog(*f.user);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Import Patterns");
    EXPECT_EQ(ImportPatternDialog::libraryFileFilter().toStdString(), "Pattern library files (*.tqnpatternlib)");
    EXPECT_TRUE(dialog.addNewRadio()->isChecked());
    // An autoDefault button in a dialog can be pressed by Enter, so Enter in the path field could
    // start an import.
    EXPECT_FALSE(dialog.importButton()->autoDefault());
    EXPECT_FALSE(dialog.importButton()->isEnabled());
    EXPECT_EQ(dialog.sourceDatabase(), nullptr);
    EXPECT_EQ(dialog.loadTimer()->interval(), 1000);
    EXPECT_TRUE(dialog.loadTimer()->isSingleShot());
    // There is room for four digits from the start, so the labels need not grow when the counts
    // change.
    EXPECT_GE(dialog.newPatternsCountLabel()->minimumWidth(),
        dialog.newPatternsCountLabel()->fontMetrics().boundingRect(QStringLiteral("0000")).width());
    // Blanks around a pasted path are not part of it.
    dialog.fileEdit()->setText(QStringLiteral("  /some/where/file.tqnpatternlib "));
    EXPECT_EQ(dialog.filePath().toStdString(), "/some/where/file.tqnpatternlib");
}

// One import of the standard files with one of the two options.
struct CopyRow {
    const char* name;
    bool replace;
    const char* rows; // the user's library afterwards, in id order
};

class ImportCopies : public testing::TestWithParam<CopyRow> { };

TEST_P(ImportCopies, CountAndCopyByTheChosenOption)
{
    const CopyRow& row = GetParam();
    ImportFixture f;
    f.standardFiles();
    ImportPatternDialog dialog(*f.user);
    // The load error is printed on failure, since a refused file would otherwise only show as
    // false.
    ASSERT_TRUE(f.browse(dialog, f.libraryFile)) << dialog.loadError().toStdString();
    EXPECT_EQ(dialog.fileEdit()->text(), QDir::toNativeSeparators(qpath(f.libraryFile)));
    // Browsing has loaded the file already; a timer still running would load it a second time.
    EXPECT_FALSE(dialog.loadTimer()->isActive());
    // Patterns are matched by name: of the three in the file, Stars exists in the user's library,
    // Waves and Dots do not, which gives 2 new and 1 existing.
    EXPECT_EQ(dialog.newPatternsCountLabel()->text().toStdString(), "2");
    EXPECT_EQ(dialog.existingPatternsCountLabel()->text().toStdString(), "1");
    EXPECT_TRUE(dialog.importButton()->isEnabled());
    ASSERT_NE(dialog.listView()->model(), nullptr);
    EXPECT_EQ(dialog.listView()->model()->rowCount(), 3);

    (row.replace ? dialog.replaceExistingRadio() : dialog.addNewRadio())->setChecked(true);
    // The click runs the whole import before it returns, so result, rows and settings can be
    // checked right after it.
    dialog.importButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(userRows(f), row.rows);
    // The choice is stored as 0 for add and 1 for replace.
    EXPECT_EQ(DrawingModule::DrawingModuleSettings(kImportGroup).value(kOptionKey).toInt(), row.replace ? 1 : 0);
    // The file was only read.
    EXPECT_EQ(sqlite3(f.libraryFile, "SELECT count(*) FROM patterns"), "3");
}

// Adding leaves the user's Stars:0 in front and appends the three rows of the file. Replacing
// deletes it first, so only the file's Stars:1 is left. Waves has no offset and ends in 0; Dots,
// with 3 by 4, ends in 1.
INSTANTIATE_TEST_SUITE_P(Pattern, ImportCopies,
    testing::Values(CopyRow { "AddKeepsBothStars", false, "Stars:0,Stars:1,Waves:0,Dots:1" },
        CopyRow { "ReplaceKeepsTheImportedStars", true, "Stars:1,Waves:0,Dots:1" }),
    [](const testing::TestParamInfo<CopyRow>& param) { return std::string(param.param.name); });

TEST(ImportPatternDialog, ReplaceIsRememberedForTheNextImport)
{
    ImportFixture f;
    f.standardFiles();
    {
        // The inner scope ends the first dialog before the second is made, so the choice can only
        // reach the second one through the settings.
        ImportPatternDialog dialog(*f.user);
        EXPECT_TRUE(dialog.addNewRadio()->isChecked());
        ASSERT_TRUE(f.browse(dialog, f.libraryFile));
        dialog.replaceExistingRadio()->setChecked(true);
        dialog.importButton()->click();
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
    }
    ImportPatternDialog next(*f.user);
    EXPECT_TRUE(next.replaceExistingRadio()->isChecked());
}

// With duplicates in the user's own library, replace is refused as soon as it is picked, before a
// file is chosen. The file here has no duplicates, so the message can only be about the library.
TEST(ImportPatternDialog, DuplicateNamesInTheLibraryRefuseReplaceAtOnce)
{
    ImportFixture f;
    insertAll(*f.user, { samplePattern("Stars"), samplePattern("Stars") });
    makeLibrary(f.libraryFile, { samplePattern("Stars", { 15.0, 15.0 }) });
    // Plants "replace" as the remembered choice, which the dialog has to pass over because of the
    // two Stars.
    DrawingModule::DrawingModuleSettings(kImportGroup).setValue(kOptionKey, 1);
    ImportPatternDialog dialog(*f.user);
    // The stored choice is not offered.
    EXPECT_TRUE(dialog.addNewRadio()->isChecked());
    dialog.show();

    QStringList messages;
    // Arranged before the click, since the message comes up inside the click and has to be
    // answered for it to return.
    answerMessage(&messages);
    // click() sends clicked() as a user's press does; setChecked() would send only toggled().
    dialog.replaceExistingRadio()->click();
    EXPECT_EQ(messages,
        QStringList { QStringLiteral("Cannot replace existing patterns.\nThe database contains duplicate names.") });
    EXPECT_TRUE(dialog.addNewRadio()->isChecked());
    EXPECT_FALSE(dialog.replaceExistingRadio()->isChecked());

    // Adding is still open: the two old Stars stay and the imported one becomes the third.
    ASSERT_TRUE(f.browse(dialog, f.libraryFile));
    dialog.importButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(userRows(f), "Stars:0,Stars:0,Stars:1");
}

// Duplicates in the file, unlike those in the library, are reported only when Import is pressed.
// The option itself can be picked.
TEST(ImportPatternDialog, DuplicateNamesInTheFileRefuseOnlyReplace)
{
    ImportFixture f;
    insertAll(*f.user, { samplePattern("Stars"), samplePattern("Waves") });
    makeLibrary(f.libraryFile, { samplePattern("Waves", { 15.0, 15.0 }), samplePattern("Waves", { 5.0, 5.0 }) });
    ImportPatternDialog dialog(*f.user);
    dialog.show();
    ASSERT_TRUE(f.browse(dialog, f.libraryFile));
    // Rows are counted, not distinct names: both Waves of the file exist by name, so the count is
    // 2.
    EXPECT_EQ(dialog.existingPatternsCountLabel()->text().toStdString(), "2");

    dialog.replaceExistingRadio()->setChecked(true);
    QStringList messages;
    answerMessage(&messages);
    dialog.importButton()->click();
    EXPECT_EQ(messages,
        QStringList {
            QStringLiteral("Cannot replace existing patterns.\nThe imported patterns contain duplicate names.") });
    // The refusal comes before anything is deleted and leaves the dialog open, so the user can
    // switch to adding.
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(userRows(f), "Stars:0,Waves:0");

    // The loaded file outlives the refusal: the second click imports it without browsing again,
    // and both Waves are added behind the two old rows.
    dialog.addNewRadio()->setChecked(true);
    dialog.importButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(userRows(f), "Stars:0,Waves:0,Waves:1,Waves:1");
}

TEST(ImportPatternDialog, FailedCopyLeavesTheLibraryAsItWasAndSaysSo)
{
    ImportFixture f;
    f.standardFiles();
    ImportPatternDialog dialog(*f.user);
    dialog.show();
    ASSERT_TRUE(f.browse(dialog, f.libraryFile));
    // The library refuses new rows from now on; with replace, the deletions come first.
    sqlite3(f.userFile, "CREATE TRIGGER refuse BEFORE INSERT ON patterns BEGIN SELECT RAISE(ABORT, 'no room'); END");
    // With replace, the old Stars is deleted before the first insert fails, so the test covers a
    // copy that stops halfway.
    dialog.replaceExistingRadio()->setChecked(true);
    QStringList messages;
    answerMessage(&messages);
    dialog.importButton()->click();
    ASSERT_EQ(messages.size(), 1);
    // Only the beginning is compared, as the database's own error text may follow.
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Cannot import patterns from \"%1\".\nCannot copy the patterns.")
                                           .arg(QDir::toNativeSeparators(qpath(f.libraryFile)))))
        << messages[0].toStdString();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.isVisible());
    // The old Stars is back, so deletion and inserts share one transaction. Had the deletion been
    // kept, the library would be empty.
    EXPECT_EQ(userRows(f), "Stars:0");
}

// A file that the import must refuse, and the reason shown under the line that names the file.
struct RefusedRow {
    const char* name;
    const char* setup; // sqlite3 statements that make the file; empty: the bytes below
    const char* bytes;
    const char* reason;
};

class ImportRefusals : public testing::TestWithParam<RefusedRow> { };

TEST_P(ImportRefusals, FileIsRefusedWithItsReasonAndLeftAlone)
{
    const RefusedRow& row = GetParam();
    ImportFixture f;
    insertAll(*f.user, { samplePattern("Stars") });
    // The first character is read, so setup must be a string, empty if need be, and not null.
    if (*row.setup != '\0')
        sqlite3(f.libraryFile, row.setup);
    else
        std::ofstream(f.libraryFile, std::ios::binary) << row.bytes;
    // The names of all tables, triggers and other schema objects, to show later that opening the
    // file added none.
    const std::string before = sqlite3(f.libraryFile, "SELECT group_concat(name, ',') FROM sqlite_master");

    ImportPatternDialog dialog(*f.user);
    QStringList messages;
    answerMessage(&messages);
    EXPECT_FALSE(f.browse(dialog, f.libraryFile));
    EXPECT_EQ(messages,
        QStringList { QStringLiteral("Cannot import patterns from \"%1\".\n%2")
                          .arg(QDir::toNativeSeparators(qpath(f.libraryFile)), QString::fromUtf8(row.reason)) });
    EXPECT_EQ(dialog.sourceDatabase(), nullptr);
    // The list gets a model only from a file that was accepted.
    EXPECT_EQ(dialog.listView()->model(), nullptr);
    EXPECT_FALSE(dialog.importButton()->isEnabled());
    EXPECT_EQ(dialog.newPatternsCountLabel()->text().toStdString(), "0");
    // Nothing was created in the file, nothing copied into the library.
    if (*row.setup != '\0') {
        EXPECT_EQ(sqlite3(f.libraryFile, "SELECT group_concat(name, ',') FROM sqlite_master"), before);
    }
    EXPECT_EQ(userRows(f), "Stars:0");
}

INSTANTIATE_TEST_SUITE_P(Pattern, ImportRefusals,
    testing::Values(RefusedRow { "ForeignDatabase", "CREATE TABLE customers (id INTEGER PRIMARY KEY, name TEXT)", "",
                        "The file is not a pattern library." },
        RefusedRow { "LibraryWithATrigger",
            "CREATE TABLE patterns (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, shape BLOB NOT NULL, thumbnail "
            "BLOB NOT NULL, _1 TEXT, _51 INTEGER); CREATE TABLE patternFields (columnId INTEGER NOT NULL PRIMARY "
            "KEY, displayName TEXT, type INTEGER, mandatory INTEGER, editable INTEGER, visible INTEGER, "
            "columnOrder INTEGER); CREATE TABLE metaData (key TEXT NOT NULL PRIMARY KEY, value BLOB); CREATE "
            "TRIGGER t AFTER INSERT ON patterns BEGIN DELETE FROM metaData; END",
            "", "The file is not a pattern library." },
        RefusedRow { "EmptyDatabase", "PRAGMA user_version = 1", "", "The file is not a pattern library." }),
    [](const testing::TestParamInfo<RefusedRow>& param) { return std::string(param.param.name); });

TEST(ImportPatternDialog, TextFileIsRefused)
{
    ImportFixture f;
    // The temporary stream closes at the end of the statement, so the words are on disk before the
    // dialog reads them.
    std::ofstream(f.libraryFile, std::ios::binary) << "not a database at all, just some words";
    ImportPatternDialog dialog(*f.user);
    QStringList messages;
    answerMessage(&messages);
    EXPECT_FALSE(f.browse(dialog, f.libraryFile));
    ASSERT_EQ(messages.size(), 1);
    // The second line, with the reason, is left open here; the message only has to name the file.
    EXPECT_TRUE(messages[0].startsWith(
        QStringLiteral("Cannot import patterns from \"%1\".\n").arg(QDir::toNativeSeparators(qpath(f.libraryFile)))))
        << messages[0].toStdString();
    EXPECT_FALSE(dialog.importButton()->isEnabled());
}

// An empty path from the chooser means that the user cancelled, which is not an error and gets no
// message. The recorded requests show the folder in which the chooser would have started.
TEST(ImportPatternDialog, NoChoiceAnswersFalseWithoutAMessage)
{
    ImportFixture f;
    ImportPatternDialog dialog(*f.user);
    std::vector<PatternFileRequest> requests;
    dialog.setFileChooser([&requests](const PatternFileRequest& request) {
        requests.push_back(request);
        return QString();
    });
    // A path to nothing starts the dialog in the existing folder above it.
    dialog.fileEdit()->setText(qpath(f.dir.file("gone.tqnpatternlib")));
    EXPECT_FALSE(dialog.on_browseFileButton_clicked());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].title.toStdString(), "Select Patterns Library");
    EXPECT_EQ(requests[0].folder, qpath(f.dir.path()));
    dialog.fileEdit()->setText(QStringLiteral("/no/such/folder/x.tqnpatternlib"));
    EXPECT_FALSE(dialog.on_browseFileButton_clicked());
    // Only the folder directly above the path is tried. It does not exist here, so the home folder
    // is used, although "/" further up does exist.
    EXPECT_EQ(requests[1].folder, QDir::homePath());
}

TEST(ImportPatternDialog, TypedPathLoadsOnceAfterTheLastKeystroke)
{
    ImportFixture f;
    f.standardFiles();
    ImportPatternDialog dialog(*f.user);
    dialog.show();
    // The spy is set up before the first key, so a load started too early, halfway through the
    // path, would be counted too.
    QSignalSpy fired(dialog.loadTimer(), &QTimer::timeout);
    // Each character changes the text and restarts the one second timer, so the whole path gives
    // one timeout and no load of a half typed path.
    QTest::keyClicks(dialog.fileEdit(), qpath(f.libraryFile));
    EXPECT_TRUE(dialog.loadTimer()->isActive());
    EXPECT_EQ(dialog.sourceDatabase(), nullptr);
    // Five seconds leave room for the one second delay on a slow machine; the wait ends as soon as
    // the timer fires.
    ASSERT_TRUE(fired.wait(5000));
    EXPECT_EQ(fired.count(), 1);
    EXPECT_NE(dialog.sourceDatabase(), nullptr);
    EXPECT_EQ(dialog.newPatternsCountLabel()->text().toStdString(), "2");
    EXPECT_TRUE(dialog.importButton()->isEnabled());

    // A path to nothing: no message, and everything back to the start.
    QTest::keyClicks(dialog.fileEdit(), QStringLiteral("x"));
    // wait() needs a new timeout and does not return for the one already counted, so this is the
    // load of the path with the added "x".
    ASSERT_TRUE(fired.wait(5000));
    // The earlier file must be let go, or Import would copy from a file that the path field no
    // longer names.
    EXPECT_EQ(dialog.sourceDatabase(), nullptr);
    EXPECT_EQ(dialog.newPatternsCountLabel()->text().toStdString(), "0");
    EXPECT_EQ(dialog.existingPatternsCountLabel()->text().toStdString(), "0");
    EXPECT_FALSE(dialog.importButton()->isEnabled());
    EXPECT_EQ(dialog.listView()->model(), nullptr);
}

} // namespace import_pattern_dialog_test
} // namespace
