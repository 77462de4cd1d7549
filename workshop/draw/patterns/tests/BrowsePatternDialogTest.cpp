// The pattern browser over temporary libraries: its three uses, the filter, adding, cloning,
// editing and deleting through the editor hook, and the export and import of library files,
// read back with the sqlite3 tool.

#include "PatternTestSupport.h"

#include "widgets/filters/Filter.h"
#include "widgets/filters/FilterItemContentsWidget.h"
#include "workshop/draw/panels/DrawingModuleSettings.h"
#include "workshop/draw/patterns/BrowsePatternDialog.h"
#include "workshop/draw/patterns/ImportPatternDialog.h"
#include "workshop/draw/patterns/PatternListModel.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QItemSelectionModel>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>

#include <fstream>
#include <optional>

namespace {
namespace browse_pattern_dialog_test {

using DrawingModule::BrowsePatternDialog;
using DrawingModule::Pattern;
using DrawingModule::PatternDatabase;
using DrawingModule::PatternFileRequest;
using Mode = DrawingModule::BrowsePatternDialog::Mode;
using PatternTest::answerMessage;
using PatternTest::insertAll;
using PatternTest::qpath;
using PatternTest::samplePattern;
using PatternTest::sqlite3;

// A library in a temporary folder and cleared dialog settings, so that geometry or folders stored
// by one test cannot steer the next. The member order matters: file needs dir, db needs file, and
// on destruction the database closes before the folder goes.
struct BrowseFixture {
    BrowseFixture()
    {
        DrawingModule::DrawingModuleSettings(QStringLiteral("BrowsePatternDialog")).remove(QString());
        DrawingModule::DrawingModuleSettings(QStringLiteral("ImportPatternDialog")).remove(QString());
    }
    TqnTest::TempDir dir;
    std::filesystem::path file = dir.file("patterns.db");
    std::unique_ptr<PatternDatabase> db = PatternDatabase::open(qpath(file));
};

// Reads the names through the model and not from the file, so the result shows the current filter
// and sort order. Tests compare it with whole lists for that reason.
std::vector<std::string> shownNames(const BrowsePatternDialog& dialog)
{
    std::vector<std::string> names;
    for (int row = 0; row < dialog.model().rowCount(); ++row)
        names.push_back(dialog.model().data(dialog.model().index(row, 0)).toString().toStdString());
    return names;
}

// Goes through the selection model, as a user's selection does, so the dialog's reactions to a
// changed selection run too.
void selectRow(BrowsePatternDialog& dialog, int row, QItemSelectionModel::SelectionFlags how)
{
    dialog.listView()->selectionModel()->select(dialog.model().index(row, 0), how);
}

// The default flag replaces the selection; the export tests pass Select to add to it. If a name
// occurs twice, the first row shown is taken.
void selectName(BrowsePatternDialog& dialog, const std::string& name,
    QItemSelectionModel::SelectionFlags how = QItemSelectionModel::ClearAndSelect)
{
    const std::vector<std::string> names = shownNames(dialog);
    const auto it = std::find(names.begin(), names.end(), name);
    // A fatal assertion leaves only this helper. The calling test goes on, with its selection
    // unchanged.
    ASSERT_NE(it, names.end()) << name;
    selectRow(dialog, static_cast<int>(it - names.begin()), how);
}

// Finds a button by its object name, so renaming one in the dialog breaks these tests. The check
// is an EXPECT because ASSERT cannot be used in a function that returns a value; after a failure
// the caller gets null.
QPushButton* button(const QDialog& dialog, const char* name)
{
    auto* found = dialog.findChild<QPushButton*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// One use of the dialog and what it should show. manageButtons stands for six buttons that appear
// or vanish together, and exportButton also covers the instruction widget.
struct ModeRow {
    const char* name;
    Mode mode;
    bool manageButtons;
    bool ok;
    bool cancel;
    bool exportButton;
    bool multiSelection;
};

class BrowseModes : public testing::TestWithParam<ModeRow> { };

TEST_P(BrowseModes, ShowTheButtonsOfTheirUse)
{
    const ModeRow& row = GetParam();
    BrowseFixture f;
    BrowsePatternDialog dialog(*f.db, row.mode, QStringLiteral("Title"));
    for (const char* name : { "exportPatternsButton", "importPatternsButton", "addPatternButton", "clonePatternButton",
             "editPatternButton", "deletePatternButton" })
        EXPECT_EQ(!button(dialog, name)->isHidden(), row.manageButtons) << name;
    EXPECT_EQ(!button(dialog, "okButton")->isHidden(), row.ok);
    EXPECT_EQ(!button(dialog, "cancelButton")->isHidden(), row.cancel);
    EXPECT_EQ(!button(dialog, "exportButton")->isHidden(), row.exportButton);
    EXPECT_EQ(!dialog.findChild<QWidget*>(QStringLiteral("exportInstructionWidget"))->isHidden(), row.exportButton);
    EXPECT_EQ(dialog.listView()->selectionMode() == QAbstractItemView::MultiSelection, row.multiSelection);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Title");
    EXPECT_EQ(dialog.model().columns()[0].columnName.toStdString(), "_1");
    // Only the management keeps the context-help button of a plain dialog.
    EXPECT_EQ(dialog.windowFlags().testFlag(Qt::CustomizeWindowHint), row.mode != Mode::Manage);
}

// The last argument names each case after its row, so a failure reads as Select, Manage or Export
// instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Pattern, BrowseModes,
    testing::Values(ModeRow { "Select", Mode::Select, false, true, true, false, false },
        ModeRow { "Manage", Mode::Manage, true, false, false, false, false },
        ModeRow { "Export", Mode::Export, false, false, true, true, true }),
    [](const testing::TestParamInfo<ModeRow>& param) { return std::string(param.param.name); });

TEST(BrowsePatternDialog, SelectModeRefusesNoSelectionAndReturnsTheChosenPattern)
{
    BrowseFixture f;
    insertAll(*f.db, { samplePattern("Waves"), samplePattern("Dots", { 14.0, 14.0 }) });
    BrowsePatternDialog dialog(*f.db, Mode::Select, QStringLiteral("Select Pattern"));
    // In Fatal mode the tester aborts the run as soon as the model breaks a rule of the Qt item
    // model interface, for instance by a row count that changes without notice.
    QAbstractItemModelTester tester(&dialog.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The list has to be shown and laid out before visualRect below can give a real cell to click
    // on.
    dialog.show();
    QCoreApplication::processEvents();

    QStringList messages;
    // The answer is arranged before the slot is called, because the message box is modal and the
    // call returns only once it is closed. Later tests keep the same order.
    answerMessage(&messages);
    dialog.on_okButton_clicked();
    EXPECT_EQ(messages, QStringList { QStringLiteral("Please select a pattern.") });
    // Rejected is also the result of a dialog that was never finished, so the visibility check
    // after it is what proves that the dialog stayed open.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(dialog.isVisible());

    // A double click on a row chooses it.
    ASSERT_EQ(shownNames(dialog), (std::vector<std::string> { "Dots", "Waves" }));
    const QRect cell = dialog.listView()->visualRect(dialog.model().index(0, 0));
    ASSERT_TRUE(cell.isValid());
    // Sent to the viewport, since an item view receives mouse events for its cells there. The
    // single click comes first, as it does with a real mouse.
    QTest::mouseClick(dialog.listView()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(dialog.listView()->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.pattern().name, "Dots");
    // The second argument of samplePattern makes the pattern repeat, so this shows that the shape
    // was loaded with the name.
    EXPECT_TRUE(dialog.pattern().shape.isRepeating());
    EXPECT_EQ(dialog.pattern().shape.curves.size(), 2u);
}

// Covers the search and the repeats filter first apart, then together. The names are chosen so
// that a search that is untrimmed, unescaped or case-sensitive gives a different list.
TEST(BrowsePatternDialog, FilterTrimsTheSearchAndNarrowsByRepeats)
{
    BrowseFixture f;
    insertAll(*f.db,
        { samplePattern("Stars"), samplePattern("Starlets", { 12.0, 12.0 }), samplePattern("Waves", { 12.0, 12.0 }),
            samplePattern("100%_off") });
    BrowsePatternDialog dialog(*f.db, Mode::Manage, QStringLiteral("Edit Patterns"));
    EXPECT_EQ(shownNames(dialog).size(), 4u);

    dialog.searchEdit()->setText(QStringLiteral("  Star  "));
    // Sorted by name, Starlets comes before Stars because l precedes s. With its spaces kept, the
    // search would have matched nothing.
    EXPECT_EQ(shownNames(dialog), (std::vector<std::string> { "Starlets", "Stars" }));
    // The search is a LIKE with its wild cards escaped: "%" matches itself only.
    dialog.searchEdit()->setText(QStringLiteral("%_"));
    // As unescaped wild cards, \"%_\" would match any name of at least one character, and all four
    // would remain.
    EXPECT_EQ(shownNames(dialog), (std::vector<std::string> { "100%_off" }));
    button(dialog, "clearSearchButton")->click();
    EXPECT_EQ(dialog.searchEdit()->text().toStdString(), "");
    EXPECT_EQ(shownNames(dialog).size(), 4u);

    ASSERT_EQ(dialog.filterGroupBox()->items().size(), 1u);
    const Tqn::Filter::Item& repeats = dialog.filterGroupBox()->items()[0];
    EXPECT_EQ(repeats.name.toStdString(), "_51");
    // The first flag lets repeating patterns through and the second the others. Starlets and Waves
    // were made with an offset, so they are the ones left.
    repeats.contents->setSelection(std::pair<bool, bool>(true, false));
    EXPECT_EQ(shownNames(dialog), (std::vector<std::string> { "Starlets", "Waves" }));
    repeats.contents->setSelection(std::pair<bool, bool>(false, true));
    EXPECT_EQ(shownNames(dialog), (std::vector<std::string> { "100%_off", "Stars" }));
    dialog.searchEdit()->setText(QStringLiteral("sta"));
    // The filter for patterns without repeats is still set and drops Starlets. The lower-case
    // search still finds Stars, since LIKE ignores case for ASCII letters.
    EXPECT_EQ(shownNames(dialog), (std::vector<std::string> { "Stars" }));
}

// Edit, clone and delete need a pattern to work on, so they follow the selection in both
// directions. Add needs none and is enabled from the start.
TEST(BrowsePatternDialog, ManageButtonsFollowTheSelection)
{
    BrowseFixture f;
    insertAll(*f.db, { samplePattern("Stars") });
    BrowsePatternDialog dialog(*f.db, Mode::Manage, QStringLiteral("Edit Patterns"));
    for (const char* name : { "editPatternButton", "clonePatternButton", "deletePatternButton" })
        EXPECT_FALSE(button(dialog, name)->isEnabled()) << name;
    EXPECT_TRUE(button(dialog, "addPatternButton")->isEnabled());
    EXPECT_EQ(button(dialog, "clonePatternButton")->focusPolicy(), Qt::NoFocus);
    selectName(dialog, "Stars");
    EXPECT_GT(dialog.selectedPatternId(), 0);
    for (const char* name : { "editPatternButton", "clonePatternButton", "deletePatternButton" })
        EXPECT_TRUE(button(dialog, name)->isEnabled()) << name;
    // Clearing must disable the buttons again; a dialog that only ever enabled them would pass the
    // checks before this.
    dialog.listView()->selectionModel()->clearSelection();
    EXPECT_FALSE(button(dialog, "deletePatternButton")->isEnabled());
}

// The editor stand-in: records what it was given and answers with a changed copy or nothing.
struct EditorProbe {
    std::vector<Pattern> given;
    std::vector<QString> titles;
    std::optional<std::string> rename; // none: the editor is cancelled

    // The returned function writes into this probe through the captured pointer, so the probe must
    // be alive whenever the dialog calls it. Calls that end in a cancel are recorded too.
    DrawingModule::PatternEditor hook()
    {
        return [this](QWidget*, const Pattern& pattern, const QString& title) -> std::optional<Pattern> {
            given.push_back(pattern);
            titles.push_back(title);
            if (!rename)
                return std::nullopt;
            Pattern edited = pattern;
            edited.name = *rename;
            // Adding hands over a pattern without curves. The probe then supplies a repeating
            // shape, while clones and edits keep the shape they came with.
            if (edited.shape.curves.empty())
                edited.shape = samplePattern(*rename, { 20.0, 20.0 }).shape;
            return edited;
        };
    }
};

TEST(BrowsePatternDialog, AddInsertsAndSelectsTheNewPattern)
{
    BrowseFixture f;
    insertAll(*f.db, { samplePattern("Stars") });
    BrowsePatternDialog dialog(*f.db, Mode::Manage, QStringLiteral("Edit Patterns"));
    // Without an editor nothing happens.
    dialog.on_addPatternButton_clicked();
    // The count comes from the file through the sqlite3 tool, not from the dialog's own
    // connection, so it shows what was really stored.
    EXPECT_EQ(sqlite3(f.file, "SELECT count(*) FROM patterns"), "1");

    EditorProbe editor;
    dialog.setPatternEditor(editor.hook());
    dialog.on_addPatternButton_clicked(); // cancelled
    EXPECT_EQ(sqlite3(f.file, "SELECT count(*) FROM patterns"), "1");
    editor.rename = "Bricks";
    dialog.on_addPatternButton_clicked();
    // The cancelled call was recorded as well, so the confirmed one is at index 1.
    ASSERT_EQ(editor.given.size(), 2u);
    EXPECT_EQ(editor.given[1].id, 0);
    EXPECT_EQ(editor.given[1].name, "");
    EXPECT_EQ(editor.titles[1].toStdString(), "Add Pattern");
    // Stars took id 1, so the new row gets 2. The last 1 says that it repeats, which comes from
    // the shape the probe filled in.
    EXPECT_EQ(sqlite3(f.file, "SELECT id || ':' || _1 || ':' || _51 FROM patterns WHERE _1 = 'Bricks'"), "2:Bricks:1");
    EXPECT_EQ(shownNames(dialog), (std::vector<std::string> { "Bricks", "Stars" }));
    // Bricks is shown in the first row but has id 2, so the dialog must find the new pattern by
    // its id after the list is read again.
    EXPECT_EQ(dialog.selectedPatternId(), 2);
    EXPECT_TRUE(button(dialog, "editPatternButton")->isEnabled());
}

// Runs the same clone twice, first cancelled and then confirmed, to show that the proposal alone
// writes nothing.
TEST(BrowsePatternDialog, CloneProposesACopyNameAndInsertsOnlyWhenConfirmed)
{
    BrowseFixture f;
    insertAll(*f.db, { samplePattern("Stars", { 15.0, 15.0 }) });
    BrowsePatternDialog dialog(*f.db, Mode::Manage, QStringLiteral("Edit Patterns"));
    EditorProbe editor;
    dialog.setPatternEditor(editor.hook());
    selectName(dialog, "Stars");

    dialog.on_clonePatternButton_clicked(); // cancelled
    ASSERT_EQ(editor.given.size(), 1u);
    // Id 0 marks a pattern that is not stored yet. Had the clone kept id 1, confirming it could
    // overwrite the original.
    EXPECT_EQ(editor.given[0].id, 0);
    EXPECT_EQ(editor.given[0].name, "Stars - copy");
    EXPECT_EQ(editor.titles[0].toStdString(), "Clone Pattern");
    EXPECT_EQ(editor.given[0].shape.curves.size(), 2u);
    EXPECT_EQ(sqlite3(f.file, "SELECT count(*) FROM patterns"), "1");

    editor.rename = "Stars - copy";
    selectName(dialog, "Stars");
    dialog.on_clonePatternButton_clicked();
    // Both rows end in 1: the copy took over the repeats along with the name and shape.
    EXPECT_EQ(sqlite3(f.file, "SELECT group_concat(id || ':' || _1 || ':' || _51, ',') FROM patterns ORDER BY id"),
        "1:Stars:1,2:Stars - copy:1");
    // Byte for byte the same shape, since the clone is the loaded pattern stored again.
    EXPECT_EQ(sqlite3(f.file,
                  "SELECT (SELECT shape FROM patterns WHERE id = 1) = (SELECT shape FROM patterns "
                  "WHERE id = 2)"),
        "1");
    // The selection moves from the original to the clone.
    EXPECT_EQ(dialog.selectedPatternId(), 2);
}

TEST(BrowsePatternDialog, EditUpdatesTheSameRow)
{
    BrowseFixture f;
    insertAll(*f.db, { samplePattern("Stars"), samplePattern("Waves") });
    BrowsePatternDialog dialog(*f.db, Mode::Manage, QStringLiteral("Edit Patterns"));
    EditorProbe editor;
    editor.rename = "Big stars";
    dialog.setPatternEditor(editor.hook());
    selectName(dialog, "Stars");
    dialog.on_editPatternButton_clicked();
    ASSERT_EQ(editor.given.size(), 1u);
    // Here the editor receives the stored id, unlike when adding or cloning, and this is what
    // leads the result back to row 1.
    EXPECT_EQ(editor.given[0].id, 1);
    EXPECT_EQ(editor.titles[0].toStdString(), "Edit Pattern");
    // Still two rows with their old ids, so the edit was not carried out as a delete and an
    // insert.
    EXPECT_EQ(
        sqlite3(f.file, "SELECT group_concat(id || ':' || _1, ',') FROM patterns ORDER BY id"), "1:Big stars,2:Waves");
    EXPECT_EQ(dialog.selectedPatternId(), 1);
}

TEST(BrowsePatternDialog, DeleteAsksFirst)
{
    BrowseFixture f;
    insertAll(*f.db, { samplePattern("Stars"), samplePattern("Waves") });
    BrowsePatternDialog dialog(*f.db, Mode::Manage, QStringLiteral("Edit Patterns"));
    selectName(dialog, "Waves");

    QStringList messages;
    answerMessage(&messages, QStringLiteral("Cancel"));
    dialog.on_deletePatternButton_clicked();
    // The question names the pattern, so a wrong selection would show up here before anything is
    // deleted.
    EXPECT_EQ(messages, QStringList { QStringLiteral("Are you sure you want to delete the pattern \"Waves\"?") });
    EXPECT_EQ(sqlite3(f.file, "SELECT count(*) FROM patterns"), "2");

    // The same list of messages is passed again, and the reply is now the button that confirms.
    answerMessage(&messages, QStringLiteral("Delete"));
    dialog.on_deletePatternButton_clicked();
    EXPECT_EQ(sqlite3(f.file, "SELECT group_concat(_1, ',') FROM patterns"), "Stars");
    EXPECT_EQ(shownNames(dialog), (std::vector<std::string> { "Stars" }));
    // The deleted row took the selection with it, so there is nothing left for the button to act
    // on.
    EXPECT_FALSE(button(dialog, "deletePatternButton")->isEnabled());
}

TEST(BrowsePatternDialog, RefusedChangesAreReportedWithTheArrowCursor)
{
    BrowseFixture f;
    insertAll(*f.db, { samplePattern("Stars") });
    BrowsePatternDialog dialog(*f.db, Mode::Manage, QStringLiteral("Edit Patterns"));
    EditorProbe editor;
    editor.rename = "Bricks";
    dialog.setPatternEditor(editor.hook());
    // The triggers let SQLite itself refuse deletes and inserts, so the dialog meets a real
    // database error. They are made after Stars is inserted, which the second one would have
    // blocked.
    sqlite3(f.file,
        "CREATE TRIGGER keep BEFORE DELETE ON patterns BEGIN SELECT RAISE(ABORT, 'kept'); END; CREATE TRIGGER "
        "full BEFORE INSERT ON patterns BEGIN SELECT RAISE(ABORT, 'full'); END");

    QStringList messages;
    answerMessage(&messages);
    dialog.on_addPatternButton_clicked();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].toStdString(), "Cannot save the pattern.");

    // While the message shows, the wait cursor of a long operation is lifted, and comes back.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool arrowWhileAsking = false;
    // Runs while the error message is open, the only moment at which the lifted cursor can be
    // seen. A null override cursor means that the plain arrow shows.
    const auto reportAnswer = [&](QMessageBox* box) {
        messages.push_back(box->text());
        arrowWhileAsking = QApplication::overrideCursor() == nullptr;
        box->button(QMessageBox::Ok)->click();
    };
    // Two boxes follow each other within one slot call: the question, then the error. The handler
    // for the second is set up before the click on Delete, because that click leads straight to
    // it.
    PatternTest::whenModal<QMessageBox>([&](QMessageBox* question) {
        for (QAbstractButton* choice : question->buttons()) {
            if (choice->text() == QStringLiteral("Delete")) {
                PatternTest::whenModal<QMessageBox>(reportAnswer);
                choice->click();
                return;
            }
        }
        ADD_FAILURE() << "no Delete button";
        // Closes the question even when the button is missing; otherwise the modal loop would keep
        // the test waiting forever.
        question->escapeButton()->click();
    });
    selectName(dialog, "Stars");
    dialog.on_deletePatternButton_clicked();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[1].startsWith(QStringLiteral("Cannot delete the pattern."))) << messages[1].toStdString();
    EXPECT_TRUE(arrowWhileAsking);
    // The wait cursor set above must be back once the message is closed.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Override cursors belong to the whole application, so one left here would leak into later
    // tests.
    QApplication::restoreOverrideCursor();
    // The refused delete leaves the row both in the file and in the list.
    EXPECT_EQ(sqlite3(f.file, "SELECT group_concat(_1, ',') FROM patterns"), "Stars");
    EXPECT_EQ(shownNames(dialog), (std::vector<std::string> { "Stars" }));
}

// Runs two dialogs in turn under the same settings. The first is resized and closed, and the
// second must come up in that size.
TEST(BrowsePatternDialog, EveryRunRestoresAndStoresItsGeometry)
{
    BrowseFixture f;
    insertAll(*f.db, { samplePattern("Stars") });
    QSize shown;
    {
        BrowsePatternDialog first(*f.db, Mode::Select, QStringLiteral("Select Pattern"));
        // The handler closes the dialog from inside its modal loop. It rejects, so the geometry
        // has to be stored for a cancelled run too.
        PatternTest::whenModal<BrowsePatternDialog>([](BrowsePatternDialog* dialog) {
            dialog->resize(700, 500);
            dialog->reject();
        });
        EXPECT_EQ(BrowsePatternDialog::execWithSettings(first), QDialog::Rejected);
    }
    DrawingModule::DrawingModuleSettings settings(QStringLiteral("BrowsePatternDialog"));
    EXPECT_TRUE(settings.contains(QStringLiteral("windowGeometry")));
    const QString sizes = settings.value(QStringLiteral("splitter")).toString();
    // The splitter is stored as text, one number for each of its two panes, separated by a comma.
    EXPECT_EQ(sizes.split(u',').size(), 2) << sizes.toStdString();

    BrowsePatternDialog second(*f.db, Mode::Select, QStringLiteral("Select Pattern"));
    // Constructing the dialog does not restore anything yet. This check makes sure that the size
    // seen below comes from execWithSettings.
    EXPECT_NE(second.size(), QSize(700, 500));
    PatternTest::whenModal<BrowsePatternDialog>([&shown](BrowsePatternDialog* dialog) {
        shown = dialog->size();
        dialog->reject();
    });
    BrowsePatternDialog::execWithSettings(second);
    EXPECT_EQ(shown, QSize(700, 500));
}

struct ExportFixture : BrowseFixture {
    ExportFixture()
    {
        ids = insertAll(*db,
            { samplePattern("Stars", { 15.0, 15.0 }), samplePattern("Waves"), samplePattern("Dots", { 3.0, 4.0 }) });
    }
    std::vector<int32_t> ids;
    std::vector<PatternFileRequest> requests;

    // Returns a chooser that notes the request and answers with a fixed path. The path is copied
    // into it, but the requests go into this fixture, which must outlive the call.
    DrawingModule::PatternFileChooser answering(const std::filesystem::path& path)
    {
        return [this, path](const PatternFileRequest& request) {
            requests.push_back(request);
            return qpath(path);
        };
    }
};

TEST(BrowsePatternDialog, ExportReplacesAnOldFileWithTheSelectedPatterns)
{
    ExportFixture f;
    const std::filesystem::path target = f.dir.file("shop.tqnpatternlib");
    // Plain text and no database, so the export can succeed only by replacing the file, not by
    // opening it and adding to it.
    std::ofstream(target) << "an older file";
    BrowsePatternDialog dialog(*f.db, Mode::Export, QStringLiteral("Export Patterns"));
    dialog.setSaveFileChooser(f.answering(target));

    QStringList messages;
    answerMessage(&messages);
    dialog.on_exportButton_clicked();
    EXPECT_EQ(messages, QStringList { QStringLiteral("Please select the patterns you want to export.") });
    // With nothing selected the dialog stops before it asks for a file name.
    EXPECT_TRUE(f.requests.empty());

    // Select adds to the selection, where the default flag of selectName would leave only Dots.
    selectName(dialog, "Waves", QItemSelectionModel::Select);
    selectName(dialog, "Dots", QItemSelectionModel::Select);
    EXPECT_EQ(dialog.selectedPatternIds(), (std::vector<int32_t> { 2, 3 }));
    dialog.on_exportButton_clicked();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(f.requests.size(), 1u);
    EXPECT_EQ(f.requests[0].title.toStdString(), "Save Pattern Library");
    EXPECT_EQ(f.requests[0].filter.toStdString(), "Pattern library files (*.tqnpatternlib)");
    // The fixture cleared the settings, so no earlier export folder is known and the home folder
    // is offered.
    EXPECT_EQ(f.requests[0].folder, QDir::homePath());

    // A complete pattern library with new ids; nothing left beside it.
    EXPECT_EQ(sqlite3(target, "SELECT group_concat(id || ':' || _1 || ':' || _51, ',') FROM patterns ORDER BY id"),
        "1:Waves:0,2:Dots:1");
    EXPECT_EQ(sqlite3(target, "PRAGMA quick_check"), "ok");
    // The descriptions of the two fields, 1 and 51, must be there as well as the columns _1 and
    // _51.
    EXPECT_EQ(sqlite3(target, "SELECT group_concat(columnId, ',') FROM patternFields ORDER BY columnId"), "1,51");
    // Searching backwards from position 0 can match only at the start of the name, so npos means
    // that the file does not begin with the temporary prefix.
    for (const auto& entry : std::filesystem::directory_iterator(f.dir.path()))
        EXPECT_EQ(entry.path().filename().string().rfind("ExportPatterns_", 0), std::string::npos) << entry.path();
    // The next export starts where this one went.
    EXPECT_EQ(DrawingModule::DrawingModuleSettings(QStringLiteral("BrowsePatternDialog"))
                  .value(QStringLiteral("lastExportFolder"))
                  .toString(),
        qpath(f.dir.path()));
}

TEST(BrowsePatternDialog, FailedExportKeepsTheOldFileAndSaysWhy)
{
    ExportFixture f;
    // The stored start folder is gone: the dialog starts at home.
    DrawingModule::DrawingModuleSettings(QStringLiteral("BrowsePatternDialog"))
        .setValue(QStringLiteral("lastExportFolder"), qpath(f.dir.file("deleted")));
    // The parent folder does not exist, so the export fails at its first step, before there is any
    // data to put in place.
    const std::filesystem::path missingFolder = f.dir.file("missing") / "shop.tqnpatternlib";
    BrowsePatternDialog dialog(*f.db, Mode::Export, QStringLiteral("Export Patterns"));
    dialog.setSaveFileChooser(f.answering(missingFolder));
    selectName(dialog, "Stars");
    QStringList messages;
    answerMessage(&messages);
    dialog.on_exportButton_clicked();
    EXPECT_EQ(messages, QStringList { QStringLiteral("Cannot create temporary file.") });
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(f.requests.size(), 1u);
    EXPECT_EQ(f.requests[0].folder, QDir::homePath());

    // A folder in the way of the file: the new file cannot take its place.
    const std::filesystem::path blocked = f.dir.file("blocked.tqnpatternlib");
    // The folder has contents, so it cannot simply be swapped for a file. This time the failure
    // comes at the end, when the finished file should take its name.
    std::filesystem::create_directories(blocked / "inside");
    dialog.setSaveFileChooser(f.answering(blocked));
    answerMessage(&messages);
    dialog.on_exportButton_clicked();
    // Messages from both attempts collect in one list, and the second entry belongs to the blocked
    // target.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[1], QStringLiteral("Cannot write to \"%1\".").arg(QDir::toNativeSeparators(qpath(blocked))));
    // The inner folder survives, so nothing was cleared away to make room.
    EXPECT_TRUE(std::filesystem::is_directory(blocked / "inside"));
}

// Takes patterns through a full exchange: one library exports a file from its management dialog,
// and another library imports it.
TEST(BrowsePatternDialog, ManageExportsThenImportsBetweenTwoFiles)
{
    ExportFixture f;
    const std::filesystem::path exchange = f.dir.file("exchange.tqnpatternlib");
    BrowsePatternDialog manage(*f.db, Mode::Manage, QStringLiteral("Edit Patterns"));
    manage.setSaveFileChooser(f.answering(exchange));

    // The export runs a second browser over the same library.
    bool exported = false;
    // The slot below does not return until the inner dialog closes, so everything done with that
    // dialog has to happen in this handler.
    PatternTest::whenModal<BrowsePatternDialog>([&exported](BrowsePatternDialog* exporter) {
        EXPECT_EQ(exporter->mode(), Mode::Export);
        EXPECT_EQ(exporter->windowTitle().toStdString(), "Export Patterns");
        selectName(*exporter, "Stars", QItemSelectionModel::Select);
        selectName(*exporter, "Dots", QItemSelectionModel::Select);
        exporter->on_exportButton_clicked();
        exported = exporter->result() == QDialog::Accepted;
        // After a failed export the dialog would stay open and the outer call would never return,
        // so it is closed by hand.
        if (!exported)
            exporter->reject();
    });
    manage.on_exportPatternsButton_clicked();
    ASSERT_TRUE(exported);
    EXPECT_EQ(sqlite3(exchange, "SELECT group_concat(_1, ',') FROM patterns ORDER BY id"), "Stars,Dots");
    // Its window geometry and splitter were stored for the next run.
    DrawingModule::DrawingModuleSettings settings(QStringLiteral("BrowsePatternDialog"));
    EXPECT_TRUE(settings.contains(QStringLiteral("windowGeometry")));
    // The list of sizes is written with bare commas, without spaces.
    EXPECT_FALSE(settings.value(QStringLiteral("splitter")).toString().contains(u' '));

    // A second user's library takes the file in.
    const std::filesystem::path otherFile = f.dir.file("other.db");
    const auto other = PatternDatabase::open(qpath(otherFile));
    // This Stars does not repeat, while the one in the exchange file does, so the two can be told
    // apart after the import.
    insertAll(*other, { samplePattern("Stars") });
    BrowsePatternDialog otherManage(*other, Mode::Manage, QStringLiteral("Edit Patterns"));
    otherManage.setOpenFileChooser(f.answering(exchange));
    bool imported = false;
    PatternTest::whenModal<DrawingModule::ImportPatternDialog>([&imported](DrawingModule::ImportPatternDialog* import) {
        // Counted by name: the other library already has Stars, and Dots is new to it.
        EXPECT_EQ(import->newPatternsCountLabel()->text().toStdString(), "1");
        EXPECT_EQ(import->existingPatternsCountLabel()->text().toStdString(), "1");
        import->importButton()->click();
        imported = import->result() == QDialog::Accepted;
        if (!imported)
            import->reject();
    });
    otherManage.on_importPatternsButton_clicked();
    ASSERT_TRUE(imported);
    // The existing name is imported as well, as a row of its own. The library's Stars with 0 stays
    // untouched beside the new one with 1.
    EXPECT_EQ(sqlite3(otherFile, "SELECT group_concat(_1 || ':' || _51, ',') FROM patterns ORDER BY id"),
        "Stars:0,Stars:1,Dots:1");
    // The list shows both rows called Stars; names need not be unique.
    EXPECT_EQ(shownNames(otherManage), (std::vector<std::string> { "Dots", "Stars", "Stars" }));
    // The exchange file was only read.
    EXPECT_EQ(sqlite3(exchange, "SELECT count(*) FROM patterns"), "2");
}

TEST(BrowsePatternDialog, ImportOfAForeignFileIsRefusedWithItsReason)
{
    BrowseFixture f;
    insertAll(*f.db, { samplePattern("Stars") });
    const std::filesystem::path foreign = f.dir.file("foreign.tqnpatternlib");
    // A valid SQLite file without the pattern tables, so the refusal has to come from looking at
    // its contents and not from a failure to open it.
    sqlite3(
        foreign, "CREATE TABLE customers (id INTEGER PRIMARY KEY, name TEXT); INSERT INTO customers VALUES (1, 'x')");
    BrowsePatternDialog manage(*f.db, Mode::Manage, QStringLiteral("Edit Patterns"));
    manage.setOpenFileChooser([&foreign](const PatternFileRequest&) { return qpath(foreign); });
    QStringList messages;
    answerMessage(&messages);
    manage.on_importPatternsButton_clicked();
    // The message names the file in the platform's own path style and gives the reason on a second
    // line.
    EXPECT_EQ(messages,
        QStringList { QStringLiteral("Cannot import patterns from \"%1\".\nThe file is not a pattern library.")
                          .arg(QDir::toNativeSeparators(qpath(foreign))) });
    // Neither file changed: no tables were made in the foreign one.
    EXPECT_EQ(sqlite3(foreign, "SELECT group_concat(name, ',') FROM sqlite_master"), "customers");
    EXPECT_EQ(sqlite3(f.file, "SELECT count(*) FROM patterns"), "1");
}

} // namespace browse_pattern_dialog_test
} // namespace
