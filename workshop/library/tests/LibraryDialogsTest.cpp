// The module object and its widgets offscreen: the item selection dialog in its thumbnail,
// shape and table forms with filters, search and reload; the settings page; the catalog
// question.

#include "LibraryTestSupport.h"

#include "sketch/CompositeCurve2D.h"
#include "sketch/ShapeBytes.h"
#include "sketch/SketchContour.h"
#include "sketch/VariantCurve2D.h"
#include "widgets/filters/Filter.h"
#include "widgets/filters/FilterStringWidget.h"
#include "widgets/forms/FieldsWidget.h"
#include "workshop/core/settings/LibraryPathWidget.h"
#include "workshop/library/LibraryModule.h"
#include "workshop/library/LibrarySettings.h"
#include "workshop/library/LibrarySettingsWidget.h"
#include "workshop/library/SelectLibraryItemDialog.h"

#include <QtCore/QTimer>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTableView>

#include <filesystem>
#include <functional>

namespace {
namespace library_dialogs_test {

using namespace LibraryModule;
using LibraryTest::named;
using LibraryTest::qpath;
namespace fs = std::filesystem;

using LibraryTest::processUntil;

// Answers the next message box with OK and keeps its text.
void answerNextMessageBox(QString* text)
{
    // A zero timer fires once an event loop runs, so this must be armed before the click or call
    // that opens the box; that call blocks in the box's own loop, where this lambda does its work.
    // The string behind the pointer must live until then.
    QTimer::singleShot(0, [text] {
        // A fatal assertion here leaves only the lambda, not the test; the text then stays empty
        // and the caller's comparison fails as well.
        ASSERT_TRUE(
            processUntil([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; }));
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        *text = box->windowTitle() + u'|' + box->text();
        // Closing the box lets the blocked call return, so the text is copied before this.
        box->accept();
    });
}

// Finds a field by its display name and returns 0 when there is none. Callers assert a positive
// id, because the id goes on to form a column name.
int32_t customFieldId(LibraryTable& table, const char* name)
{
    for (const auto& field : table.fields())
        if (field.name == name)
            return field.fieldId;
    return 0;
}

// Gives each test a library in a new temporary folder with three materials and two miscellaneous
// items. The names go in out of alphabetical order, so a correct first row can only come from
// sorting.
class LibraryDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The dialog remembers its view mode and geometry between runs, so leftovers from an
        // earlier test would change what a new dialog shows.
        Settings(QString()).remove(QString());
        // New items belong to no catalog: the tests look at the whole library.
        setSelectedCatalogId(CatalogSelection::WholeLibrary);
        // The module is one global instance. It is created per test on that test's own folder and
        // taken down in TearDown, so no test sees another's library.
        Module::create(qpath(local));
        auto db = Module::instance().database();
        ASSERT_TRUE(db);
        kind = customFieldId(db->materials(), "Kind");
        ASSERT_GT(kind, 0);
        // Two materials are Natural and one is Engineered, so checking a single value of the Kind
        // filter leaves exactly one row.
        for (const auto& [name, k] :
            std::vector<std::pair<QString, QString>> { { QStringLiteral("Marble"), QStringLiteral("Natural") },
                { QStringLiteral("Granite"), QStringLiteral("Natural") },
                { QStringLiteral("Quartz"), QStringLiteral("Engineered") } }) {
            Tqn::RecordValues values = named(name);
            values.insert(Tqn::PropertyTable::columnNameOfId(kind), k);
            // A positive item number is the sign of a successful insert.
            ASSERT_GT(db->materials().insertItem(values).item, 0);
        }
        ASSERT_GT(db->miscellaneous().insertItem(named(QStringLiteral("Sink clips"))).item, 0);
        ASSERT_GT(db->miscellaneous().insertItem(named(QStringLiteral("Adhesive"))).item, 0);
    }
    void TearDown() override { Module::destroy(); }

    // Reads the name through the record id of the selected row, not through the text on display,
    // which also checks that rows and records match. With no selection the result is an empty
    // string.
    QString selectedName(SelectLibraryItemDialog& d)
    {
        const int row = d.selectedRow();
        if (row < 0)
            return {};
        return d.table()->value(d.currentModel()->recordId(row), FieldId::Name).toString();
    }

    // The folder must be declared before the path, since members are initialised in this order and
    // the path is derived from the folder. It is destroyed after TearDown, when the module no
    // longer exists.
    TqnTest::TempDir dir;
    fs::path local = dir.file("Library");
    int32_t kind = 0;
};

TEST_F(LibraryDialogs, MaterialsShowPicturesSortedWithTheFirstSelected)
{
    SelectLibraryItemDialog d(QStringLiteral("Select Material"), materialsTable);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Select Material"));
    EXPECT_EQ(d.pages()->currentIndex(), 0);
    // isHidden() reports an explicit hide and so works on a dialog that was never shown;
    // isVisible() would be false for every child here.
    EXPECT_TRUE(d.viewModeCombo()->isHidden());
    // In Warning mode the tester prints breaches of the model rules as it watches the model and
    // does not stop the test.
    QAbstractItemModelTester tester(d.currentModel(), QAbstractItemModelTester::FailureReportingMode::Warning);
    ASSERT_EQ(d.currentModel()->rowCount(), 3);
    EXPECT_EQ(selectedName(d), QStringLiteral("Granite"));
    // The cast is unchecked and relies on the dialog being in its list form, which page 0 stands
    // for. The table form on page 1 has no need of it.
    EXPECT_FALSE(static_cast<ListModel*>(d.currentModel())->drawsShapes());
    EXPECT_TRUE(d.warningWidget()->isHidden());
    // The details pane shows the selected item's fields.
    bool found = false;
    // Rows can hold other kinds of widget, for which the cast gives null and the row is passed
    // over. Natural is the Kind of Granite, the selected item.
    for (const auto& row : d.detailsPane()->rows())
        if (auto* label = qobject_cast<QLabel*>(row.widget); label && label->text() == QStringLiteral("Natural"))
            found = true;
    EXPECT_TRUE(found);
}

// Narrows the same dialog step by step, by search, then by filter, then by both, and checks after
// each step that the selection moves to the first row left.
TEST_F(LibraryDialogs, SearchAndFilterSelectTheFirstMatchAndNoMatchSelectsNothing)
{
    SelectLibraryItemDialog d(QStringLiteral("Select Material"), materialsTable);
    d.show();
    // The text "ar" is found in Marble and Quartz but not in Granite, which leaves two rows with
    // Marble first.
    QTest::keyClicks(d.searchEdit(), QStringLiteral("ar"));
    EXPECT_EQ(d.currentModel()->rowCount(), 2);
    EXPECT_EQ(selectedName(d), QStringLiteral("Marble"));
    // The key is added to the text already there, so the search becomes "arb" and only Marble
    // matches.
    QTest::keyClicks(d.searchEdit(), QStringLiteral("b"));
    EXPECT_EQ(selectedName(d), QStringLiteral("Marble"));
    // A search of blanks only is no search.
    d.searchEdit()->setText(QStringLiteral("   "));
    EXPECT_EQ(d.currentModel()->rowCount(), 3);

    // The "Kind" panel item restricts by its checked values.
    Tqn::FilterStringWidget* kindFilter = nullptr;
    // The panel item is found by column name, which is built from the field id, and not by its
    // caption.
    for (const auto& item : d.filterPanel()->items())
        if (item.name == Tqn::PropertyTable::columnNameOfId(kind))
            kindFilter = qobject_cast<Tqn::FilterStringWidget*>(item.contents);
    ASSERT_NE(kindFilter, nullptr);
    auto* model = kindFilter->model();
    // indexOf() gives -1 when the value is not offered, and the assertion below stops the test
    // before that could be used as a row.
    const int engineered = static_cast<int>(model->values().indexOf(QStringLiteral("Engineered")));
    ASSERT_GE(engineered, 0);
    model->setData(model->index(engineered), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(d.currentModel()->rowCount(), 1);
    EXPECT_EQ(selectedName(d), QStringLiteral("Quartz"));

    // Search and filter must both hold. Granite matches the text but is Natural, and Quartz is
    // Engineered but does not match, so no row is left.
    d.searchEdit()->setText(QStringLiteral("Granite"));
    EXPECT_EQ(d.currentModel()->rowCount(), 0);
    EXPECT_EQ(d.selectedRow(), -1);
    QString message;
    // Armed before the click, because the click does not return until the box is closed.
    answerNextMessageBox(&message);
    QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
    EXPECT_EQ(message, QStringLiteral("Invalid selection|Please select an item."));
    // OK without a selection is refused: the dialog stays open and the selected id stays empty.
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.selectedId(), Tqn::LibraryId {});
}

TEST_F(LibraryDialogs, ADoubleClickAcceptsTheItemWithItsTwentyByteId)
{
    SelectLibraryItemDialog d(QStringLiteral("Select Material"), materialsTable);
    d.show();
    // The item's rectangle is needed in its final layout, so the test waits until the window is on
    // screen before it works out where to click.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    const QModelIndex second = d.currentModel()->index(1, 0);
    // The expected id is taken before the dialog closes, so the check does not depend on the model
    // afterwards.
    const QByteArray id = d.currentModel()->recordId(1).toByteArray();
    // Item views take mouse events on their viewport, and visualRect() is in viewport coordinates,
    // so the point can be used there unchanged.
    const QPoint at = d.listView()->visualRect(second).center();
    // A real double click: press and release, then the second press.
    QTest::mouseClick(d.listView()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(d.listView()->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.selectedId().toByteArray(), id);
    // The library part takes 16 bytes, which leaves four of the twenty for the item number.
    EXPECT_EQ(d.selectedId().library.size(), 16u);
    EXPECT_EQ(d.database(), Module::instance().database());
}

TEST_F(LibraryDialogs, ATableWithoutPicturesOrShapesIsAPlainTableSortedByName)
{
    SelectLibraryItemDialog d(QStringLiteral("Select Item"), miscellaneousTable);
    // Page 1 holds the plain table and page 0 the list of pictures or shapes.
    EXPECT_EQ(d.pages()->currentIndex(), 1);
    QAbstractItemModelTester tester(d.currentModel(), QAbstractItemModelTester::FailureReportingMode::Warning);
    EXPECT_EQ(d.tableView()->model(), d.currentModel());
    // Sink clips was inserted before Adhesive, so this order shows the sort by name.
    EXPECT_EQ(d.currentModel()->index(0, 0).data().toString(), QStringLiteral("Adhesive"));
    EXPECT_EQ(selectedName(d), QStringLiteral("Adhesive"));
    for (const auto& column : d.currentModel()->columns()) {
        EXPECT_TRUE(column.info.isVisible);
        // Columns named cat_ with a catalog id record which catalogs an item belongs to. They are
        // bookkeeping and must not appear among the columns offered to the user.
        EXPECT_FALSE(column.columnName.startsWith(QStringLiteral("cat_")));
    }
}

// The details of a chosen custom quote item show its unit price, which its table does not
// list as a column.
TEST_F(LibraryDialogs, AQuoteItemsDetailsShowItsUnitPrice)
{
    // The scope has to exist before the dialog fills its details pane, because the price is turned
    // into text there.
    const Tqn::ValueFormatterScope euros { Tqn::ValueFormatter(0, 0, "EUR") };
    Tqn::RecordValues item = named(QStringLiteral("Montage vor Ort"));
    // Column names are an underscore and the field id. Ids count per table: this column is the
    // unit price here, while in the cutting operations the same name holds the tool.
    item.insert(QStringLiteral("_101"), 149.90);
    ASSERT_GT(Module::instance().database()->miscellaneous().insertItem(item).item, 0);
    // Comes after the insert and before the dialog is built, so that the dialog opens the library
    // with the new item in it.
    Module::instance().sharedDatabase().reset();
    SelectLibraryItemDialog d(QStringLiteral("Select Item"), miscellaneousTable);
    d.searchEdit()->setText(QStringLiteral("Montage"));
    ASSERT_EQ(selectedName(d), QStringLiteral("Montage vor Ort"));
    QStringList shown;
    for (const auto& row : d.detailsPane()->rows()) {
        // Rows need not belong to a field, so the pointer is tested before the field id is read.
        if (row.info && row.info->fieldId == FieldId::UnitPrice)
            if (auto* label = qobject_cast<QLabel*>(row.widget))
                shown << row.caption->text() + u' ' + label->text();
    }
    // Exactly one row must carry the price; a repeated row would fail here as much as an absent
    // one.
    ASSERT_EQ(shown.size(), 1);
    // Only the start is compared, which leaves open how the unit follows the number.
    EXPECT_TRUE(shown.front().startsWith(QStringLiteral("Unit price: 149.90"))) << shown.front().toStdString();
}

// The cutout chooser's details give the chosen cutout's size.
TEST_F(LibraryDialogs, ACutoutsDetailsShowItsSize)
{
    const Tqn::ValueFormatterScope millimetres { Tqn::ValueFormatter(0, 0, "EUR") };
    // Four lines, each starting where the one before ended, close a rectangle 600 wide and 500
    // high. The expected label, 600.0 x 500.0 mm, has to come from this outline, as the record has
    // no field set for the size.
    const std::vector<Tqn::VariantCurve2D> hob { Tqn::VariantCurve2D::line({ 0, 0 }, { 600, 0 }),
        Tqn::VariantCurve2D::line({ 600, 0 }, { 600, 500 }), Tqn::VariantCurve2D::line({ 600, 500 }, { 0, 500 }),
        Tqn::VariantCurve2D::line({ 0, 500 }, { 0, 0 }) };
    Tqn::RecordValues cutout = named(QStringLiteral("Hob 600x500"));
    cutout.insert(QStringLiteral("_52"),
        Tqn::writeContours({ Tqn::SketchContour("c", Tqn::CompositeCurve2D::fromCurves(hob), nullptr) }));
    ASSERT_GT(Module::instance().database()->cutouts().insertItem(cutout).item, 0);
    Module::instance().sharedDatabase().reset();
    // The last argument asks for the shape form when no view mode has been stored yet.
    SelectLibraryItemDialog d(QStringLiteral("Select Cutout"), cutoutsTable, nullptr, true);
    ASSERT_EQ(selectedName(d), QStringLiteral("Hob 600x500"));
    ASSERT_NE(d.sizeLabel(), nullptr);
    EXPECT_EQ(d.sizeLabel()->text(), QStringLiteral("600.0 x 500.0 mm"));
    // For materials the size label is not created at all, so code that uses it has to test the
    // pointer.
    SelectLibraryItemDialog materials(QStringLiteral("Select Material"), materialsTable);
    EXPECT_EQ(materials.sizeLabel(), nullptr);
}

// Adds an image field to the cutouts, which already have shapes, and opens the dialog twice with
// the same arguments to show that the stored choice outranks the requested one.
TEST_F(LibraryDialogs, ATableWithBothStartsInTheStoredModeElseTheRequestedOne)
{
    {
        auto db = Module::instance().database();
        // setFields() is given the whole list, so the existing fields are copied and the new one
        // appended; passing the image field alone would not describe the table.
        std::vector<Tqn::PropertyInfo> fields = db->cutouts().fields();
        Tqn::PropertyInfo image;
        image.fieldId = FieldId::Image;
        image.type = Tqn::PropertyType::Image;
        fields.push_back(image);
        ASSERT_TRUE(db->cutouts().setFields(fields));
    }
    {
        SelectLibraryItemDialog d(QStringLiteral("Select Cutout"), cutoutsTable, nullptr, true);
        EXPECT_FALSE(d.viewModeCombo()->isHidden());
        // Nothing is stored after SetUp, so the request for shapes decides.
        EXPECT_EQ(d.viewModeCombo()->currentData().toInt(), FieldId::Shape);
        EXPECT_TRUE(static_cast<ListModel*>(d.currentModel())->drawsShapes());
        // Entry 0 shows pictures. Changing the combo box is enough to store the mode: the dialog
        // is neither accepted nor run before it is destroyed.
        d.viewModeCombo()->setCurrentIndex(0);
        EXPECT_FALSE(static_cast<ListModel*>(d.currentModel())->drawsShapes());
    }
    // The request is still for shapes, yet the dialog opens with pictures because of the choice
    // made in the block above.
    SelectLibraryItemDialog again(QStringLiteral("Select Cutout"), cutoutsTable, nullptr, true);
    EXPECT_EQ(again.viewModeCombo()->currentData().toInt(), FieldId::Image);

    // Profiles have shapes but no pictures here, so shapes are drawn without being asked for and
    // there is no mode to choose.
    SelectLibraryItemDialog profiles(QStringLiteral("Select Profile"), profilesTable);
    EXPECT_TRUE(profiles.viewModeCombo()->isHidden());
    EXPECT_TRUE(static_cast<ListModel*>(profiles.currentModel())->drawsShapes());
}

TEST_F(LibraryDialogs, ReloadKeepsFiltersAndSearchAndShowsTheNewItems)
{
    SelectLibraryItemDialog d(QStringLiteral("Select Material"), materialsTable);
    // All three names contain an "a", and so does Basalt. The count therefore goes from 3 to 4,
    // and Basalt sorts before Granite and becomes the selected item.
    d.searchEdit()->setText(QStringLiteral("a"));
    ASSERT_EQ(d.currentModel()->rowCount(), 3);
    ASSERT_GT(Module::instance().database()->materials().insertItem(named(QStringLiteral("Basalt"))).item, 0);
    Module::instance().sharedDatabase().reset();
    d.reloadDatabase();
    EXPECT_EQ(d.searchEdit()->text(), QStringLiteral("a"));
    EXPECT_EQ(d.currentModel()->rowCount(), 4);
    EXPECT_EQ(selectedName(d), QStringLiteral("Basalt"));
}

TEST_F(LibraryDialogs, WithoutALibraryTheDialogSaysSoAndOffersOnlyCancel)
{
    // SetUp has already created the module, so it is destroyed before one is created on another
    // folder. TearDown then destroys the second.
    Module::destroy();
    // A file where the library folder should be: nothing can be opened.
    const fs::path blocked = dir.file("blocked");
    TqnTest::writeFileBytes(blocked, "x", 1);
    Module::create(qpath(blocked));
    // The dialog must still be constructed without a database. It shows a label instead, disables
    // OK and can be left with Cancel.
    SelectLibraryItemDialog d(QStringLiteral("Select Material"), materialsTable);
    EXPECT_EQ(d.database(), nullptr);
    EXPECT_FALSE(d.findChild<QLabel*>(QStringLiteral("noLibraryLabel"))->isHidden());
    EXPECT_FALSE(d.findChild<QPushButton*>(QStringLiteral("okButton"))->isEnabled());
    QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

TEST_F(LibraryDialogs, ARemoteChangeShowsTheWarningAndReloadFollowsIt)
{
    const fs::path shared = dir.file("share");
    // Moves the library to a shared folder. The three materials come along, as the row count below
    // shows.
    ASSERT_TRUE(Module::instance().setDatabaseFolder(qpath(shared)));
    EXPECT_EQ(storedDatabaseFolder(), qpath(shared));
    SelectLibraryItemDialog d(QStringLiteral("Select Material"), materialsTable);
    ASSERT_NE(d.currentModel(), nullptr);
    ASSERT_EQ(d.currentModel()->rowCount(), 3);
    EXPECT_TRUE(d.warningWidget()->isHidden());

    // Another workstation publishes an edit.
    class Callback : public SharedDatabase::Callback {
    public:
        // The factory gives the second workstation the real library type, which the cast further
        // down relies on.
        std::shared_ptr<Tqn::PropertyDatabase> createDatabase(const QString& path, bool) override
        {
            return std::make_shared<LibraryDatabase>(path, 0);
        }
        // Both sides run the same code on the same file, so no upgrade is asked for.
        bool needsUpgrade(const QString&) override { return false; }
    };
    // A second SharedDatabase with its own local folder and the same shared folder plays the other
    // workstation within this process.
    SharedDatabase other(qpath(dir.file("other")), qpath(shared), std::make_unique<Callback>());
    EditableDatabase edit;
    ASSERT_EQ(other.beginEdit(edit), BeginEditResult::Begun);
    // The edit hands out the general database type. The cast is valid because the callback above
    // creates nothing but LibraryDatabase.
    ASSERT_GT(
        static_cast<LibraryDatabase&>(*edit.database()).materials().insertItem(named(QStringLiteral("Onyx"))).item, 0);
    ASSERT_EQ(edit.save(), SaveResult::Saved);
    // The change is noticed in the background and reaches the dialog through events, so the test
    // has to keep processing them until the warning shows.
    ASSERT_TRUE(processUntil([&] { return !d.warningWidget()->isHidden(); }));
    EXPECT_EQ(d.warningWidget()->currentPage(), 0);
    // Until the button is clicked the dialog keeps its old rows; the reload brings the three
    // materials and Onyx.
    QTest::mouseClick(d.warningWidget()->findChild<QPushButton*>(QStringLiteral("reloadButton")), Qt::LeftButton);
    EXPECT_EQ(d.currentModel()->rowCount(), 4);
}

TEST_F(LibraryDialogs, AReloadWithTheSharedFolderGoneSaysSoAndKeepsTheCopy)
{
    const fs::path shared = dir.file("share");
    ASSERT_TRUE(Module::instance().setDatabaseFolder(qpath(shared)));
    SelectLibraryItemDialog d(QStringLiteral("Select Material"), materialsTable);
    ASSERT_NE(d.currentModel(), nullptr);
    ASSERT_EQ(d.currentModel()->rowCount(), 3);
    // Checked first, so that finding the watcher stopped at the end means something.
    ASSERT_TRUE(Module::instance().sharedDatabase().watcherRunning());

    // The network share goes away; a file in its place keeps anything from making it again.
    fs::remove_all(shared);
    TqnTest::writeFileBytes(shared, "x", 1);
    Module::instance().sharedDatabase().reset();
    QString message;
    // The reload shows a modal box when the shared folder cannot be reached, so the answer is
    // prepared before the call.
    answerNextMessageBox(&message);
    d.reloadDatabase();
    // The box takes its title from the dialog, here Select Material.
    EXPECT_EQ(message, QStringLiteral("Select Material|Cannot connect to remote location."));
    EXPECT_FALSE(Module::instance().sharedDatabase().watcherRunning());
    // The local copy still serves.
    ASSERT_NE(d.currentModel(), nullptr);
    EXPECT_EQ(d.currentModel()->rowCount(), 3);
}

TEST_F(LibraryDialogs, TheFirstRunOpensAtDesignSizeAndLaterRunsRestoreGeometry)
{
    {
        SelectLibraryItemDialog d(QStringLiteral("Select Material"), materialsTable);
        // With no stored geometry the size is already set by the constructor, before the dialog is
        // shown.
        EXPECT_EQ(d.size(), QSize(900, 600));
        // The timer runs inside exec(), and the dialog is its context object, so the lambda is
        // dropped if the dialog is destroyed first. The new size is stored even though the dialog
        // is rejected.
        QTimer::singleShot(0, &d, [&d] {
            d.resize(700, 500);
            d.reject();
        });
        EXPECT_EQ(d.exec(), QDialog::Rejected);
    }
    SelectLibraryItemDialog d(QStringLiteral("Select Material"), materialsTable);
    QSize seen;
    // The size is read while the dialog is open, so it does not matter whether the geometry is
    // restored in the constructor or on showing.
    QTimer::singleShot(0, &d, [&] {
        seen = d.size();
        d.reject();
    });
    (void)d.exec();
    EXPECT_EQ(seen, QSize(700, 500));
    // The splitter position is stored beside the size; only its presence is checked.
    EXPECT_FALSE(
        Settings(QStringLiteral("SelectLibraryItemDialog")).value(QStringLiteral("splitter")).toString().isEmpty());
}

TEST_F(LibraryDialogs, TheCatalogQuestionNeedsOneChoice)
{
    SelectCatalogsDialog d({ QStringLiteral("Kitchen"), QStringLiteral("Bath") });
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Select catalogs"));
    d.show();
    QString message;
    answerNextMessageBox(&message);
    QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
    EXPECT_EQ(message, QStringLiteral("Invalid selection|Select at least one catalog."));
    EXPECT_TRUE(d.isVisible());
    // Check boxes follow the order of the names passed in, so index 1 is Bath and the selection
    // becomes false, true.
    d.checkBoxes()[1]->click();
    QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.selection(), (std::vector<bool> { false, true }));
}

// Builds the settings page with callbacks that only record their calls, so a test can see what a
// save would ask of the module without moving a library.
struct SettingsPage : LibraryDialogs {
    // The page belongs to the fixture and the returned pointer is borrowed. A second call destroys
    // the earlier page, after which pointers to it must not be used.
    LibrarySettingsWidget* makePage(bool canChange, const QString& location)
    {
        // The second catalog has an empty name on purpose, to cover the text shown in its place.
        std::vector<CatalogRecord> catalogs { { 2, 1, QStringLiteral("Kitchen") }, { 3, 2, QString() } };
        page = std::make_unique<LibrarySettingsWidget>(
            nullptr, canChange, catalogs, location, [this](const QString& folder) { locations << folder; },
            [this] { ++restrictions; });
        // The page takes its values from the settings here, so a test has to store its catalog id
        // before calling makePage().
        page->load();
        return page.get();
    }
    std::unique_ptr<LibrarySettingsWidget> page;
    QStringList locations;
    int restrictions = 0;
};

TEST_F(SettingsPage, CatalogChoicesAndAGoneCatalogFallsBackToAllActive)
{
    // The page knows catalogs 2 and 3 only, so 7 stands for a catalog that has since been deleted.
    setSelectedCatalogId(7);
    LibrarySettingsWidget* p = makePage(true, QString());
    QStringList texts;
    for (int i = 0; i < p->catalogCombo()->count(); ++i)
        texts << p->catalogCombo()->itemText(i);
    EXPECT_EQ(texts,
        (QStringList { QStringLiteral("Whole library"), QStringLiteral("All active catalogs"),
            QStringLiteral("Catalog: Kitchen"), QStringLiteral("Catalog: (no name)") }));
    // The entry for all active catalogs carries -1. The page selects it in place of the unknown
    // id, and so counts as modified before the user has touched it.
    EXPECT_EQ(p->catalogCombo()->currentData().toInt(), -1);
    EXPECT_FALSE(p->isEditingWarningShown());
    EXPECT_TRUE(p->isModified()); // 7 is stored, -1 shown
}

TEST_F(SettingsPage, SavingWithoutChangesCallsNothingAndChangesCallEachOnce)
{
    // Catalog 2 is in the list, so what is shown equals what is stored and the page starts
    // unmodified.
    setSelectedCatalogId(2);
    LibrarySettingsWidget* p = makePage(true, QString());
    EXPECT_FALSE(p->isModified());
    p->save();
    EXPECT_TRUE(locations.isEmpty());
    EXPECT_EQ(restrictions, 0);

    // Entry 0 is the whole library, with id 0. Together with the new folder this makes two
    // changes, and each must reach its own callback once.
    p->catalogCombo()->setCurrentIndex(0);
    p->pathWidget()->findChild<QLineEdit*>(QStringLiteral("remoteLocationEdit"))->setText(qpath(dir.path()));
    p->pathWidget()->findChild<QRadioButton*>(QStringLiteral("remoteRadio"))->setChecked(true);
    // The warning belongs to a changed location that exists, as the temporary folder does.
    EXPECT_TRUE(p->pathWidget()->isWarningShown());
    EXPECT_TRUE(p->isModified());
    // An empty string from validate() means the page can be saved.
    EXPECT_TRUE(p->validate().isEmpty());
    p->save();
    EXPECT_EQ(locations, QStringList { qpath(dir.path()) });
    EXPECT_EQ(restrictions, 1);
    // The page writes the catalog id to the settings itself; the callback only tells that it
    // changed.
    EXPECT_EQ(selectedCatalogId(), 0);
}

TEST_F(SettingsPage, AMissingFolderIsRefusedAndEditingLocksThePage)
{
    LibrarySettingsWidget* p = makePage(true, QStringLiteral("/nonexistent/share"));
    EXPECT_EQ(p->validate(), QStringLiteral("Please select a valid location."));
    // The folder is invalid but is the one the page was loaded with, so there is no change to warn
    // about.
    EXPECT_FALSE(p->pathWidget()->isWarningShown());

    // From here the first page is gone and its pointer is not used again. The flag says that the
    // location may not be changed, which disables both the path and the catalog choice.
    LibrarySettingsWidget* locked = makePage(false, QString());
    EXPECT_TRUE(locked->isEditingWarningShown());
    EXPECT_FALSE(locked->pathWidget()->isEnabled());
    EXPECT_FALSE(locked->catalogCombo()->isEnabled());
}

TEST_F(SettingsPage, TheModulePageSwitchesTheFolderAndDropsTheRestriction)
{
    auto [widget, title] = Module::instance().settingsPage(nullptr);
    // The page is made without a parent, so nothing else would delete it.
    std::unique_ptr<QWidget> owner(widget);
    EXPECT_EQ(title, QStringLiteral("General"));
    auto* p = static_cast<LibrarySettingsWidget*>(widget);
    p->load();
    const fs::path shared = dir.file("share");
    // The folder is created first, because validate() refuses one that does not exist.
    fs::create_directories(shared);
    p->pathWidget()->findChild<QLineEdit*>(QStringLiteral("remoteLocationEdit"))->setText(qpath(shared));
    p->pathWidget()->findChild<QRadioButton*>(QStringLiteral("remoteRadio"))->setChecked(true);
    ASSERT_TRUE(p->validate().isEmpty());
    // Unlike the pages of makePage(), this one is wired to the module, so saving really switches
    // the folder.
    p->save();
    EXPECT_TRUE(Module::instance().sharedDatabase().isShared());
    EXPECT_EQ(storedDatabaseFolder(), qpath(shared));
    // All three materials are counted in the shared library, and the line below checks that no
    // library.db stays in the local folder.
    EXPECT_EQ(Module::instance().database()->materials().countRecords({}), 3);
    EXPECT_FALSE(fs::exists(local / "library.db"));
}

} // namespace library_dialogs_test
} // namespace

#include "workshop/library/RevertPrompt.h"

namespace {
namespace library_dialogs_test {

TEST_F(LibraryDialogs, RevertOffersRetryAndAbortWhileTheCopyStays)
{
    EditableDatabase edit;
    ASSERT_EQ(Module::instance().sharedDatabase().beginEdit(edit), BeginEditResult::Begun);
    // The working copy is replaced by a directory of the same name. It cannot be removed as a
    // file, which is what brings up the prompt.
    fs::remove(local / "current.db");
    fs::create_directory(local / "current.db");
    QString seen;
    // answerNextMessageBox() accepts the box, but this test has to press Abort, so it prepares its
    // own answer.
    QTimer::singleShot(0, [&seen] {
        ASSERT_TRUE(
            processUntil([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; }));
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        seen = box->windowTitle() + u'|' + box->text();
        ASSERT_NE(box->button(QMessageBox::Retry), nullptr);
        // Abort ends the attempts; Retry would meet the same directory and ask again.
        box->button(QMessageBox::Abort)->click();
    });
    // Returns once the box has been answered, so the captured text is complete for the check
    // below.
    revertWithPrompt(edit, nullptr);
    EXPECT_EQ(seen,
        QStringLiteral(
            "Cannot remove file|Cannot remove file '%1'.\nCheck if any program is using the file and try again.")
            .arg(QDir::toNativeSeparators(qpath(local / "current.db"))));
    // Aborting gives up removing the file but still ends the edit.
    EXPECT_FALSE(edit.isEditing());
}

} // namespace library_dialogs_test
} // namespace
