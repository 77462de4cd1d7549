// "Manage fields" and "Manage catalogs": their checks on OK, what they write (read back with
// the sqlite3 tool), and the frame's pages built again afterwards with the new columns.

#include "FrameTestSupport.h"
#include "LibraryTestSupport.h"

#include "widgets/forms/FieldSettingsWidget.h"
#include "workshop/library/CatalogSettingsDialog.h"
#include "workshop/library/FieldSettingsDialog.h"
#include "workshop/library/LibraryFrame.h"
#include "workshop/library/LibrarySettings.h"
#include "workshop/library/LibraryTabWidget.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>

#include <filesystem>
#include <memory>

namespace {
namespace library_settings_dialogs_test {

using namespace LibraryModule;
using LibraryTest::BoxAnswers;
using LibraryTest::named;
using LibraryTest::qpath;
using LibraryTest::sqlite3;
namespace fs = std::filesystem;

// Columns of the field settings model. The catalog model has its own: 0 for the name, 1 for the
// active check box.
constexpr int kNameColumn = 0;
constexpr int kMandatoryColumn = 2;

// Looks a field up by its id, so the tests don't depend on the order of rows. Gives -1 when the
// table lacks the field.
int rowOf(const Tqn::FieldSettingsWidget& editor, int32_t id)
{
    const auto& fields = editor.model()->fields();
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].fieldId == id)
            return static_cast<int>(i);
    }
    return -1;
}

// Opens a new library in a temporary folder for each test. The members' order matters: file is
// built from dir and db from file, and on destruction db closes before the folder goes.
class Fields : public ::testing::Test {
protected:
    // The table's CREATE statement, in which a field shows up as a column. The name is pasted into
    // the SQL as it is, so pass plain table names.
    std::string schema(const std::string& table) const
    {
        return sqlite3(file, "SELECT sql FROM sqlite_master WHERE name = '" + table + "'");
    }
    // All CREATE statements as one string; comparing it before and after shows whether any table's
    // columns changed.
    std::string allSchemas() const { return sqlite3(file, "SELECT group_concat(sql, ';') FROM sqlite_master"); }

    TqnTest::TempDir dir;
    fs::path file = dir.file("library.db");
    // The sqlite3 tool reads the same file from outside while this connection is open, so it sees
    // what has been committed.
    LibraryDatabase db { qpath(file), CatalogSelection::WholeLibrary };
};

TEST_F(Fields, OpensOnTheGivenTab)
{
    FieldSettingsDialog dialog(db, 4);
    EXPECT_EQ(dialog.tabWidget()->currentIndex(), 4);
    EXPECT_EQ(dialog.tabWidget()->tabText(4), QStringLiteral("Cutting operations"));
}

// OK must check all tabs before it writes any: the valid Finish field on tab 0 may not reach its
// table when tab 3 is refused.
TEST_F(Fields, AnUnnamedFieldShowsItsTabAndNothingIsWritten)
{
    const std::string before = allSchemas();
    FieldSettingsDialog dialog(db, 0);
    // A valid change on another tab, then an unnamed field on Miscellaneous.
    Tqn::FieldSettingsWidget* materials = dialog.editor(0);
    // A new field goes to the end, so the last row is the one to name.
    materials->model()->addField();
    materials->model()->setData(
        materials->model()->index(materials->model()->rowCount() - 1, kNameColumn), QStringLiteral("Finish"));
    dialog.editor(3)->model()->addField();
    // Has to exist before OK is clicked, as it records the message boxes that come up meanwhile.
    BoxAnswers boxes;
    // Shown first, because a dialog that was never shown is invisible anyway and the check after
    // OK would tell nothing.
    dialog.show();
    dialog.on_okButton_clicked();
    EXPECT_TRUE(dialog.isVisible());
    // The dialog opened on tab 0, so being on 3 means that the refusal brought the faulty tab to
    // the front.
    EXPECT_EQ(dialog.tabWidget()->currentIndex(), 3);
    EXPECT_EQ(boxes.titles, QStringList { QStringLiteral("Invalid input") });
    EXPECT_EQ(boxes.texts, QStringList { QStringLiteral("Please provide a name for all fields.") });
    EXPECT_EQ(allSchemas(), before);
}

TEST_F(Fields, RemovingAndAddingTheStyleFieldFollowsInTheProfilesTable)
{
    {
        FieldSettingsDialog dialog(db, 2);
        Tqn::FieldSettingsWidget* profiles = dialog.editor(2);
        const int row = profiles->model()->addField();
        // The name cell takes a field id as well as text: an id picks the predefined field, where
        // a text names a custom one.
        ASSERT_TRUE(
            profiles->model()->setData(profiles->model()->index(row, kNameColumn), QVariant(int(FieldId::Style))));
        dialog.on_okButton_clicked();
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
    }
    // The open database follows at once, without being opened again; the Style field itself is the
    // column _104.
    EXPECT_EQ(db.profiles().styleFieldId, FieldId::Style);
    EXPECT_NE(schema("profiles").find("_104"), std::string::npos);
    {
        // A second dialog, built after the first has written, so that its list holds the Style
        // field and rowOf finds it.
        FieldSettingsDialog dialog(db, 2);
        Tqn::FieldSettingsWidget* profiles = dialog.editor(2);
        profiles->model()->removeField(rowOf(*profiles, FieldId::Style));
        dialog.on_okButton_clicked();
    }
    // Zero stands for a profiles table without a style field.
    EXPECT_EQ(db.profiles().styleFieldId, 0);
    EXPECT_EQ(schema("profiles").find("_104"), std::string::npos);
}

struct FixedRow {
    const char* label;
    int tab;
    int32_t fieldId;
    bool changeable;
};

// Lets GoogleTest print the label instead of the struct's raw bytes. It is found through the
// type's namespace, so it must stay beside FixedRow.
void PrintTo(const FixedRow& row, std::ostream* os)
{
    *os << row.label;
}

class FixedMandatory : public Fields, public ::testing::WithParamInterface<FixedRow> { };

TEST_P(FixedMandatory, OnlyTheFreeFieldsLetTheirMandatoryFlagChange)
{
    const FixedRow& row = GetParam();
    FieldSettingsDialog dialog(db, row.tab);
    Tqn::FieldSettingsWidget* editor = dialog.editor(row.tab);
    const int r = rowOf(*editor, row.fieldId);
    // With -1 the index below would be invalid, and its flags would look like those of a locked
    // cell, so the rows expecting false would pass for a missing field.
    ASSERT_GE(r, 0);
    const Qt::ItemFlags flags = editor->model()->flags(editor->model()->index(r, kMandatoryColumn));
    EXPECT_EQ(flags.testFlag(Qt::ItemIsEnabled), row.changeable);
}

// Tab 3 holds both kinds: Name and AutomaticallyAdd are locked while TaxExempt is free, so the
// answer depends on the field and not on the tab.
INSTANTIATE_TEST_SUITE_P(Fields, FixedMandatory,
    ::testing::Values(FixedRow { "OperationName", 4, FieldId::Name, false },
        FixedRow { "OperationTool", 4, FieldId::Tool, false },
        FixedRow { "MiscellaneousName", 3, FieldId::Name, false },
        FixedRow { "AutomaticallyAdd", 3, FieldId::AutomaticallyAdd, false },
        FixedRow { "TaxExempt", 3, FieldId::TaxExempt, true },
        FixedRow { "MaterialPrice", 0, FieldId::UnitPrice, true }),
    [](const auto& p) { return std::string(p.param.label); });

// Removing a field changes just the dialog's model; the table keeps its column until OK.
TEST_F(Fields, CancelWritesNothing)
{
    const std::string before = allSchemas();
    FieldSettingsDialog dialog(db, 0);
    dialog.editor(0)->model()->removeField(rowOf(*dialog.editor(0), FieldId::UnitPrice));
    dialog.reject();
    EXPECT_EQ(allSchemas(), before);
}

class Catalogs : public ::testing::Test {
protected:
    // Leaves two named catalogs, Stock and Outdoor, which is a list that OK accepts as it stands.
    void SetUp() override
    {
        db.catalogNames().updateCatalog({ 1, 1, QStringLiteral("Stock") });
        db.addCatalog(QStringLiteral("Outdoor"));
    }
    // Clicks OK and gives the texts of the message boxes that came up; an empty list means no
    // refusal. The recorder lives just for this call.
    QStringList okTexts(CatalogSettingsDialog& dialog)
    {
        BoxAnswers boxes;
        dialog.show();
        dialog.on_okButton_clicked();
        return boxes.texts;
    }

    TqnTest::TempDir dir;
    fs::path file = dir.file("library.db");
    LibraryDatabase db { qpath(file), CatalogSelection::WholeLibrary };
};

struct NamesRow {
    const char* label;
    QStringList names;
    const char* refusal; // empty: accepted
};

void PrintTo(const NamesRow& row, std::ostream* os)
{
    *os << row.label;
}

class CatalogNames : public Catalogs, public ::testing::WithParamInterface<NamesRow> { };

TEST_P(CatalogNames, MustBeUniqueAndGivenWhenThereAreSeveral)
{
    const NamesRow& row = GetParam();
    CatalogSettingsDialog dialog(db.catalogNames());
    CatalogSettingsModel* model = dialog.model();
    // Checks the model's signals and indexes during each change below, and aborts the run on the
    // first inconsistency.
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Rows are removed but none added, so a case can list at most the two names the fixture has
    // catalogs for. SoleUnnamed drops row 1 and keeps one.
    while (model->rowCount() > row.names.size())
        model->removeCatalog(model->rowCount() - 1);
    for (int i = 0; i < row.names.size(); ++i)
        model->setData(model->index(i, 0), row.names[i]);
    // Keeps one catalog active, so that a refusal can come from the names alone.
    model->setData(model->index(0, 1), Qt::Checked, Qt::CheckStateRole);
    const QStringList texts = okTexts(dialog);
    // Reads the first character, so an accepted case needs an empty string here and not a null
    // pointer.
    if (row.refusal[0] == '\0') {
        EXPECT_TRUE(texts.isEmpty());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    else {
        EXPECT_EQ(texts, QStringList { QString::fromLatin1(row.refusal) });
    }
}

// Names are compared after trimming and with case: " A " and "A" clash, "A" and "a" don't. An
// empty name passes just for a sole catalog.
INSTANTIATE_TEST_SUITE_P(Catalogs, CatalogNames,
    ::testing::Values(NamesRow { "CaseDiffers", { QStringLiteral("A"), QStringLiteral("a") }, "" },
        NamesRow { "Same", { QStringLiteral("A"), QStringLiteral("A") }, "Enter a unique name for each catalog." },
        NamesRow { "SecondUnnamed", { QStringLiteral("A"), QString() }, "Enter a unique name for each catalog." },
        NamesRow { "SoleUnnamed", { QString() }, "" },
        NamesRow { "BlanksTrimmedMakeThemEqual", { QStringLiteral(" A "), QStringLiteral("A") },
            "Enter a unique name for each catalog." }),
    [](const auto& p) { return std::string(p.param.label); });

// Both names are valid here, so the one text expected is about activity.
TEST_F(Catalogs, AllSwitchedOffIsRefused)
{
    CatalogSettingsDialog dialog(db.catalogNames());
    for (int i = 0; i < dialog.model()->rowCount(); ++i)
        dialog.model()->setData(dialog.model()->index(i, 1), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(okTexts(dialog), QStringList { QStringLiteral("Make at least one catalog active.") });
}

TEST_F(Catalogs, TheButtonsFollowTheSelectedRow)
{
    CatalogSettingsDialog dialog(db.catalogNames());
    ASSERT_EQ(dialog.model()->rowCount(), 2);
    // In the order up, down, remove, add.
    const auto state = [&] {
        return std::vector<bool> { dialog.moveUpButton()->isEnabled(), dialog.moveDownButton()->isEnabled(),
            dialog.removeButton()->isEnabled(), dialog.addButton()->isEnabled() };
    };
    // Nothing is selected yet, so there is no row to move or remove and just Add works.
    EXPECT_EQ(state(), (std::vector<bool> { false, false, false, true }));
    dialog.tableView()->selectRow(0);
    // The first of two rows can't go up; below, the last can't go down.
    EXPECT_EQ(state(), (std::vector<bool> { false, true, true, true }));
    dialog.tableView()->selectRow(1);
    EXPECT_EQ(state(), (std::vector<bool> { true, false, true, true }));
    dialog.on_moveUpButton_clicked();
    EXPECT_EQ(dialog.records().front().name, QStringLiteral("Outdoor"));
    dialog.on_addButton_clicked();
    // A catalog not stored yet has the id 0 and the order -1, with its name left empty for the
    // user.
    EXPECT_EQ(dialog.records().back(), (CatalogRecord { 0, -1, QString() }));
    // Three rows now, and up without down is the state of the last one: adding has moved the
    // selection to the new row.
    EXPECT_EQ(state(), (std::vector<bool> { true, false, true, true }));
}

// Through the frame: the list stored, the pages built again with its columns, and a removed
// selected catalog dropped from the read view's restriction at once.
class FrameSettings : public LibraryTest::EditingFrame {
protected:
    void adjustHooks(LibraryFrame::Hooks& hooks) override
    {
        // Calls change when the dialog runs, not when the hook is set, so a test can assign it
        // after SetUp. It must be assigned before the action is triggered, since calling an empty
        // function throws.
        hooks.runDialog = [this](QDialog& dialog) {
            change(dialog);
            return dialog.result() == QDialog::Accepted;
        };
    }

    std::function<void(QDialog&)> change;
};

TEST_F(FrameSettings, ANewCatalogBecomesAColumnOfEveryPage)
{
    change = [](QDialog& d) {
        // The cast is unchecked and relies on the action opening this type of dialog.
        auto& dialog = static_cast<CatalogSettingsDialog&>(d);
        const int row = dialog.model()->appendCatalog();
        // With a second catalog in the list the first needs a name too, or OK would refuse.
        dialog.model()->setData(dialog.model()->index(0, 0), QStringLiteral("Stock"));
        dialog.model()->setData(dialog.model()->index(row, 0), QStringLiteral("Outdoor"));
        dialog.model()->setData(dialog.model()->index(row, 1), Qt::Checked, Qt::CheckStateRole);
        dialog.on_okButton_clicked();
    };
    frame->on_actionCatalogSettings_triggered();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    // Asks the editable copy, as nothing has been saved yet.
    EXPECT_EQ(copyQuery("SELECT group_concat(name) FROM catalogNames ORDER BY columnOrder"), "Stock,Outdoor");
    ASSERT_NE(frame->tabWidget(2), nullptr);
    EXPECT_EQ(
        frame->tabWidget(2)->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("In catalog\nOutdoor"));
    // The rebuilt page must come back in editing mode, and the new list counts as a change to
    // save.
    EXPECT_TRUE(frame->tabWidget(2)->isEditing());
    EXPECT_TRUE(frame->action("actionSave")->isEnabled());
}

TEST_F(FrameSettings, RemovingTheSelectedCatalogRestrictsToAllActiveOnes)
{
    const int32_t outdoor = db->addCatalog(QStringLiteral("Outdoor"));
    // Selected before the dialog opens, so that the removal hits the catalog the view is
    // restricted to.
    setSelectedCatalogId(outdoor);
    change = [](QDialog& d) {
        auto& dialog = static_cast<CatalogSettingsDialog&>(d);
        dialog.model()->removeCatalog(1);
        dialog.on_okButton_clicked();
    };
    frame->on_actionCatalogSettings_triggered();
    EXPECT_EQ(selectedCatalogId(), CatalogSelection::ActiveCatalogs);
    // Revert discards the edits, yet the selection stays on all active catalogs and doesn't return
    // to Outdoor.
    frame->on_actionRevert_triggered();
    EXPECT_EQ(selectedCatalogId(), CatalogSelection::ActiveCatalogs);
}

TEST_F(FrameSettings, ANewFieldBecomesAColumnOfItsPage)
{
    frame->tabBar()->setCurrentIndex(3);
    change = [](QDialog& d) {
        auto& dialog = static_cast<FieldSettingsDialog&>(d);
        // The dialog opens on the tab of the page in front, here 3.
        EXPECT_EQ(dialog.tabWidget()->currentIndex(), 3);
        Tqn::FieldSettingsWidget* editor = dialog.editor(3);
        const int row = editor->model()->addField();
        editor->model()->setData(editor->model()->index(row, kNameColumn), QStringLiteral("Supplier"));
        dialog.on_okButton_clicked();
    };
    frame->on_actionFieldSettings_triggered();
    // Fetched after the action, because the pages are built again and an earlier pointer would be
    // to the old page.
    LibraryTabWidget* page = frame->tabWidget(3);
    ASSERT_NE(page, nullptr);
    std::string column;
    // The column name of a custom field is made by the library, so it is looked up through the
    // display name.
    for (const Tqn::PropertyColumn& c : page->model()->columns()) {
        if (c.displayName == QStringLiteral("Supplier"))
            column = c.columnName.toStdString();
    }
    // Needed for the last check: searching for an empty string succeeds at position 0 in any text,
    // so a missing column would pass.
    ASSERT_FALSE(column.empty());
    EXPECT_EQ(frame->currentTab(), 3);
    EXPECT_NE(copyQuery("SELECT sql FROM sqlite_master WHERE name = 'miscellaneous'").find(column), std::string::npos);
}

} // namespace library_settings_dialogs_test
} // namespace
