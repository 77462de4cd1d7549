// The Library frame's Save after every kind of change to the editable copy: lit, as leaving
// would then ask, and after Save the change is in the library and leaving asks nothing.

#include "FrameTestSupport.h"

#include "widgets/services/WaitDialog.h"
#include "workshop/library/ImportDialog.h"
#include "workshop/library/LibraryBulkChanges.h"
#include "workshop/library/LibraryExport.h"
#include "workshop/library/LibraryImportCsvDialog.h"
#include "workshop/library/LibraryTabWidget.h"
#include "workshop/library/RecordDialogs.h"

#include <QtGui/QAction>
#include <QtWidgets/QTableView>

#include <functional>
#include <string>

namespace {
namespace library_save_state_test {

using namespace LibraryModule;
using LibraryTest::named;
using LibraryTest::qpath;
using LibraryTest::sqlite3;

// Starts each test from a saved library and a fresh editable copy of it, and answers the frame's
// dialogs through hooks, so that a test needs just to trigger an action.
class SaveState : public LibraryTest::EditingFrame {
public:
    // The rows' changes reach the frame and the files.
    using EditingFrame::db;
    using EditingFrame::dir;
    using EditingFrame::frame;

protected:
    void SetUp() override
    {
        // The base class has to run first: the frame and db used below come from it.
        EditingFrame::SetUp();
        // A library holding one priced material, edited again: the copy equals the library.
        Tqn::RecordValues granite = named(QStringLiteral("Granite"));
        // The price the changePrices row starts from; it has to be in the library before that row
        // runs.
        granite.insert(QStringLiteral("_101"), 10.0);
        ASSERT_GT(db->materials().insertItem(granite).item, 0);
        ASSERT_TRUE(frame->on_actionSave_triggered());
        frame->on_actionEdit_triggered();
        ASSERT_TRUE(frame->isEditing());
        // Save ended the first round of editing and Edit began another, so db is read again from
        // the frame rather than kept from the earlier round.
        db = frame->editedDatabase();
        messages.clear();
    }
    void adjustHooks(LibraryFrame::Hooks& hooks) override
    {
        // The path is read when the frame asks for a file, so a change sets chosen before it
        // triggers an import.
        hooks.chooseFile = [this](QWidget*, const QString&, const QString&, const QString&) { return qpath(chosen); };
        // No event loop runs here: the dialog's own button slot is called directly and its result
        // read afterwards. A dialog that refuses its input stays at Rejected, and the frame sees
        // that as a cancel.
        hooks.runDialog = [](QDialog& dialog) {
            if (auto* csv = qobject_cast<LibraryImportCsvDialog*>(&dialog))
                csv->on_importButton_clicked();
            else if (auto* add = qobject_cast<AddRecordDialog*>(&dialog)) {
                // A clone keeps its template's name.
                if (!add->windowTitle().startsWith(QStringLiteral("Clone")))
                    add->fieldsWidget()->setFieldValue(FieldId::Name, QStringLiteral("Onyx"));
                add->on_okButton_clicked();
            }
            else
                dialog.accept();
            return dialog.result() == QDialog::Accepted;
        };
        // The work goes through the real wait dialog, so imports run here with their cancel object
        // passed along.
        hooks.runLongWork
            = [](QWidget* parent, const QString& title, const QString& message, std::function<void()> work,
                  WaitCancel& cancel) { runWithWaitDialog(parent, title, message, std::move(work), &cancel); };
        // One flag per label, all set, with 1.5 as the factor: Granite's 10.0 becomes the 15.0
        // expected by the changePrices row.
        hooks.askPriceChange = [](QWidget*, const std::vector<CatalogRecord>&, const QStringList& labels) {
            return std::optional<PriceChange>(
                PriceChange { 1.5, 0, std::vector<bool>(static_cast<size_t>(labels.size()), true) });
        };
    }
    bool enabled(const char* name) const { return frame->action(name)->isEnabled(); }

public:
    std::filesystem::path chosen;
};

struct ChangeRow {
    const char* name;
    // Returns nothing, so a failed ASSERT inside it ends the change alone; the test's own checks
    // still run after it.
    std::function<void(SaveState&)> change;
    // Of the saved library, and what it answers once the change is saved.
    const char* query;
    // The sqlite3 tool's text output: rows parted by a newline, none after the last, and a real
    // number printed with its decimal, as in 15.0.
    const char* saved;
};

class SaveFollowsTheChange : public SaveState, public ::testing::WithParamInterface<ChangeRow> { };

TEST_P(SaveFollowsTheChange, LitAfterItAndLeavingAfterSaveAsksNothing)
{
    const std::filesystem::path library = local / "library.db";
    // Has to hold before the change, or a lit Save afterwards would prove nothing about it.
    ASSERT_FALSE(enabled("actionSave"));
    // Revert is on from the start of editing, unlike Save, which waits for a change.
    EXPECT_TRUE(enabled("actionRevert"));
    GetParam().change(*this);
    EXPECT_TRUE(frame->editableDatabase().isModified());
    EXPECT_TRUE(enabled("actionSave"));
    EXPECT_TRUE(enabled("actionRevert"));
    ASSERT_TRUE(frame->on_actionSave_triggered());
    EXPECT_FALSE(enabled("actionSave"));
    // Read from the library file by a separate tool, so this shows what reached the disk and not
    // what the frame holds in memory.
    EXPECT_EQ(sqlite3(library, GetParam().query), GetParam().saved);
    // Drops what the change and Save may have reported, leaving just the messages of deactivate to
    // be counted.
    messages.clear();
    EXPECT_TRUE(frame->deactivate());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

// Clone and remove work on the selection. Tab 0 is the materials page, and its row 0 is Granite,
// the one material SetUp stored.
void selectFirstMaterial(SaveState& f)
{
    f.frame->tabBar()->setCurrentIndex(0);
    f.frame->currentTabWidget()->tableView()->selectRow(0);
}

// The row's name becomes the end of the test's name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Frame, SaveFollowsTheChange,
    ::testing::Values(ChangeRow { "importLibrary",
                          [](SaveState& f) {
                              // The second library gets a folder of its own, as its file is also
                              // called library.db.
                              std::filesystem::create_directories(f.dir.file("other"));
                              LibraryDatabase other(qpath(f.dir.file("other/library.db")), 0);
                              ASSERT_GT(other.materials().insertItem(named(QStringLiteral("Slate"))).item, 0);
                              f.chosen = f.dir.file("other.tqnctlib");
                              // The import needs a package that was really written, so the
                              // export's result is checked before chooseFile hands the path over.
                              ASSERT_EQ(
                                  exportLibraryTo(other, qpath(f.chosen), ExportOptions {}, {}), ExportResult::Written);
                              f.frame->on_actionImport_triggered();
                          },
                          "SELECT _1 FROM materials ORDER BY _1", "Granite\nSlate" },
        ChangeRow { "importCsv",
            [](SaveState& f) {
                // The byte count leaves out the closing null: 16 for the header line and 8 for the
                // Jade line make 24.
                f.chosen = f.dir.file("items.csv");
                // Commas, as an English install reads a CSV file when nothing was chosen before.
                TqnTest::writeFileBytes(f.chosen, "Name,Unit price\nJade,12\n", 24);
                f.frame->tabBar()->setCurrentIndex(0);
                f.frame->on_actionImportCsv_triggered();
            },
            "SELECT _1 FROM materials ORDER BY _1", "Granite\nJade" },
        ChangeRow { "changePrices", [](SaveState& f) { f.frame->on_actionChangePrices_triggered(); },
            "SELECT _101 FROM materials", "15.0" },
        ChangeRow { "addOne",
            [](SaveState& f) {
                f.frame->tabBar()->setCurrentIndex(0);
                f.frame->on_actionAddOne_triggered();
            },
            "SELECT _1 FROM materials ORDER BY _1", "Granite\nOnyx" },
        ChangeRow { "cloneSelected",
            [](SaveState& f) {
                // The clone keeps the name Granite, so the query counts rows of that name and
                // expects 2.
                selectFirstMaterial(f);
                f.frame->on_actionCloneSelected_triggered();
            },
            "SELECT COUNT(*) FROM materials WHERE _1 = 'Granite'", "2" },
        ChangeRow { "removeSelected",
            [](SaveState& f) {
                selectFirstMaterial(f);
                f.frame->on_actionRemoveSelected_triggered();
            },
            "SELECT COUNT(*) FROM materials", "0" }),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace library_save_state_test
} // namespace
