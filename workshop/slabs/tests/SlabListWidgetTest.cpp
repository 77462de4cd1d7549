// The slab list over the slab module on a shared folder: the filter that takes the current
// slab away, the two views keeping the same slab, choosing slabs in either view, the stored
// state, a file search applied twice, the totals box, the export through its button, and the
// list without any slab database.

#include "workshop/slabs/SlabListWidget.h"

#include "testsupport/ModalAnswer.h"
#include "widgets/filters/Filter.h"
#include "workshop/core/files/OpenUrl.h"
#include "workshop/slabs/SlabDetailsWidget.h"
#include "workshop/slabs/SlabImageModel.h"
#include "workshop/slabs/SlabModule.h"
#include "workshop/slabs/SlabTableModel.h"
#include "workshop/slabs/SlabWarningWidget.h"
#include "workshop/slabs/db/SlabDatabase.h"
#include "workshop/slabs/db/tests/SlabDatabaseTestSupport.h"
#include "workshop/slabs/tests/SlabListTestSupport.h"

#include <QtCore/QFile>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTableView>

#include <gtest/gtest.h>

#include <set>

namespace {
namespace slab_list_widget_test {

using namespace SlabInventoryModule;
using namespace SlabDatabaseTesting;
namespace Field = Tqn::SlabField;

// Drives a real SlabListWidget over the database the shared fixture opens, and checks its table,
// grid, details panel, totals and signals. A test first stores slabs with add() and then calls
// build(), which configures the list and loads them, so slabs have to exist before build(). After
// that the test works the widgets, such as the search box and the view mode box, and reads the
// result from the models. Rows shift with sorting and filtering, so slabs are compared by library
// id and not by row. The list has to be gone before the module that holds its database.
class SlabList : public SlabListTesting::ModuleOnSharedFolder {
protected:
    void TearDown() override
    {
        // The list goes first, because the base TearDown destroys the module whose database it
        // shows. Resetting an empty pointer does nothing, so a test that stopped before building
        // its list ends here too.
        list.reset();
        ModuleOnSharedFolder::TearDown();
    }
    // Stores a slab directly in the database, without picture bytes, adding a thickness to what
    // namedSlab() sets. The default counts give one available slab; the returned id is what tests
    // compare rows and selections with.
    Tqn::LibraryId add(const std::string& name, double thickness, SlabStatusCounts counts = { 1, 0, 0 })
    {
        Tqn::Slab slab = namedSlab(name);
        slab.properties.push_back(SlabListTesting::slabProperty(
            Field::kThickness, Tqn::PropertyType::Length, Tqn::Value::fromDecimal(thickness)));
        return database().createSlab(slab, counts, QByteArray());
    }
    // With the default options the export button is shown; 0, as the selection dialog's test
    // passes, hides it and the totals and makes the table read-only.
    SlabListWidget& build(int options = 31)
    {
        list = std::make_unique<SlabListWidget>();
        list->configure(QStringLiteral("Slab Creator"), options);
        list->updateList();
        list->resize(1200, 800);
        list->show();
        return *list;
    }
    // Walks the table model, so the row is the one under the present sort order and filter and
    // must be asked for again after either changes. Gives -1 for a slab the table does not show.
    int tableRowOf(const Tqn::LibraryId& id)
    {
        for (int row = 0; row < list->tableModel()->rowCount(); ++row) {
            if (list->tableModel()->slabIdOfRow(row) == id)
                return row;
        }
        return -1;
    }
    // Reads the grid's own selection model instead of currentSlabId(), so that a grid that lags
    // behind the list is noticed. No selection gives a default id; of several selected items the
    // first counts.
    Tqn::LibraryId selectedInGrid()
    {
        const QModelIndexList items = list->listView()->selectionModel()->selectedIndexes();
        return items.isEmpty()
            ? Tqn::LibraryId()
            : Tqn::LibraryId::fromByteArray(list->imageModel()->recordId(items.front().row()).toByteArray());
    }

    // Empty until build() or the test makes the list: the test without a database has to replace
    // the module before the list exists.
    std::unique_ptr<SlabListWidget> list;
};

TEST_F(SlabList, AFilterThatExcludesTheCurrentSlabClearsTheDetailsOnce)
{
    const Tqn::LibraryId blue = add("Blue", 20);
    add("Green", 30);
    build();
    list->tableView()->selectRow(tableRowOf(blue));
    EXPECT_EQ(list->currentSlabId(), blue);
    EXPECT_EQ(list->detailsWidget()->slabId(), blue);
    // The spies start after the first selection, so they count the filter change alone: one signal
    // of each kind, although two views and the details follow it. An item number of 0 means that
    // no slab is current.
    QSignalSpy selections(list.get(), &SlabListWidget::selectionChanged);
    QSignalSpy filters(list.get(), &SlabListWidget::filterChanged);
    list->searchEdit()->setText(QStringLiteral("Green"));
    EXPECT_EQ(selections.size(), 1);
    EXPECT_EQ(filters.size(), 1);
    EXPECT_EQ(list->currentSlabId().item, 0);
    EXPECT_EQ(list->detailsWidget()->slabId().item, 0);
    EXPECT_EQ(list->searchEdit()->styleSheet(), QStringLiteral("font-weight: bold; background: rgb(255, 155, 88);"));
    list->searchEdit()->clear();
    EXPECT_EQ(list->searchEdit()->styleSheet(), QString());
}

TEST_F(SlabList, BothViewsKeepTheSameSlab)
{
    const Tqn::LibraryId a = add("A", 40);
    const Tqn::LibraryId b = add("B", 10);
    add("C", 20);
    build();
    // Sorted by thickness, the table's order differs from the grid's (by name).
    int thickness = -1;
    for (int c = 0; c < list->tableModel()->columnCount(); ++c) {
        if (list->tableModel()->fieldIdOfColumn(c) == Field::kThickness)
            thickness = c;
    }
    // Thicknesses of 40, 10 and 20 put the table in the order B, C, A, while the grid keeps A, B,
    // C. A is table row 2, which is C in the grid, so a selection carried over by row number would
    // land on the wrong slab.
    list->tableView()->sortByColumn(thickness, Qt::AscendingOrder);
    list->tableView()->selectRow(tableRowOf(a));
    list->viewModeComboBox()->setCurrentIndex(2);
    auto* stack = list->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
    EXPECT_EQ(stack->currentIndex(), 1);
    EXPECT_EQ(selectedInGrid(), a);
    EXPECT_EQ(list->imageModel()->badgeSize(), 15);
    EXPECT_EQ(list->listView()->iconSize(), QSize(300, 200));

    // B is chosen while the table is hidden behind the grid, and must be the one selected row once
    // mode 0 brings the table back.
    list->selectSlabs({ b });
    EXPECT_EQ(selectedInGrid(), b);
    EXPECT_EQ(list->currentSlabId(), b);
    list->viewModeComboBox()->setCurrentIndex(0);
    EXPECT_EQ(stack->currentIndex(), 0);
    const QModelIndexList rows = list->tableView()->selectionModel()->selectedRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(list->tableModel()->slabIdOfRow(rows.front().row()), b);

    list->selectSlabs({ Tqn::LibraryId { a.library, 999 } });
    EXPECT_EQ(list->currentSlabId(), b) << "a slab that is not listed changes nothing";
}

TEST_F(SlabList, TheStateIsStoredAndRestored)
{
    build();
    list->viewModeComboBox()->setCurrentIndex(1);
    SlabInventorySettings settings;
    settings.beginGroup(QStringLiteral("test"));
    list->saveState(settings);
    EXPECT_EQ(settings.value(QStringLiteral("SlabListViewMode")).toInt(), 1);
    EXPECT_TRUE(settings.value(QStringLiteral("DetailsSplitter")).toString().contains(u','));

    // The settings object still has its group open, so the new list reads the keys that
    // saveState() wrote there. It is restored without being configured first.
    SlabListWidget fresh;
    fresh.restoreState(settings);
    EXPECT_EQ(fresh.viewModeComboBox()->currentIndex(), 1);
    settings.setValue(QStringLiteral("SlabListViewMode"), 0);
    SlabListWidget table;
    table.restoreState(settings);
    EXPECT_EQ(table.findChild<QStackedWidget*>(QStringLiteral("stackedWidget"))->currentIndex(), 0);
}

TEST_F(SlabList, AFileSearchGivenTwiceIsAppliedAgain)
{
    const Tqn::LibraryId used = add("used", 20);
    add("unused", 20);
    build();
    std::vector<QByteArray> keys { used.toByteArray() };
    // The query holds the vector by reference. Emptying it later changes the answer for the same
    // file without setting a new query.
    list->setProjectQueries([&](const Workshop::ExplorerPath&) { return keys; }, [](const QByteArray&) { return 4; });
    QSignalSpy filters(list.get(), &SlabListWidget::filterChanged);
    list->showSlabsOfFile(QStringLiteral("Jobs/Smith/plan.tqnnest"));
    EXPECT_EQ(list->tableModel()->rowCount(), 1);
    const QString text = list->searchEdit()->text();
    // Path and search text stay the same, but the file's slabs have changed. A list that acted
    // only on a changed text would keep its old row; the second filterChanged and the empty table
    // show that the query ran again.
    keys.clear();
    list->showSlabsOfFile(QStringLiteral("Jobs/Smith/plan.tqnnest"));
    EXPECT_EQ(list->searchEdit()->text(), text);
    EXPECT_EQ(filters.size(), 2);
    EXPECT_EQ(list->tableModel()->rowCount(), 0);
}

TEST_F(SlabList, TheSummaryFollowsTheFilter)
{
    add("A one", 20, { 2, 1, 0 });
    add("B two", 20, { 0, 0, 3 });
    build();
    auto* grid = qobject_cast<QGridLayout*>(list->summaryGroupBox()->layout());
    ASSERT_NE(grid, nullptr);
    // Row 0 of the grid holds headings and column 0 the row titles. itemAtPosition() gives null
    // for an empty cell, so only filled cells may be asked for.
    const auto cell = [&](int row, int column) {
        return qobject_cast<QLabel*>(grid->itemAtPosition(row, column)->widget())->text();
    };
    EXPECT_EQ(cell(0, 1), QStringLiteral("Available"));
    EXPECT_EQ(cell(1, 0), QStringLiteral("Slabs:"));
    EXPECT_EQ(cell(1, 4), QStringLiteral("6"));
    // Together the two slabs count 2 + 1 + 0 + 0 + 0 + 3 = 6. The filter leaves "A one", so the
    // available count is 2, the last state 0 and the total 3.
    list->searchEdit()->setText(QStringLiteral("A"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("2"));
    EXPECT_EQ(cell(1, 3), QStringLiteral("0"));
    EXPECT_EQ(cell(1, 4), QStringLiteral("3"));
}

// The search box finds a stone by its material as well as by its name, in either letter case.
TEST_F(SlabList, TheSearchFindsAMaterialTypedIntoIt)
{
    const auto withMaterial = [&](const std::string& name, const char* material) {
        Tqn::Slab slab = namedSlab(name);
        slab.properties.push_back(
            SlabListTesting::slabProperty(Field::kMaterial, Tqn::PropertyType::Text, Tqn::Value::fromText(material)));
        return database().createSlab(slab, { 1, 0, 0 }, QByteArray());
    };
    // One slab has the word in its material, one in its name and one in neither. The lower-case
    // search must find the first and the last.
    const Tqn::LibraryId nero = withMaterial("Slab 12", "Nero Assoluto");
    withMaterial("Slab 13", "Kashmir White");
    const Tqn::LibraryId named = withMaterial("Nero offcut", "Granite");
    build();
    list->searchEdit()->setText(QStringLiteral("nero"));
    std::set<QByteArray> found;
    for (int row = 0; row < list->tableModel()->rowCount(); ++row)
        found.insert(list->tableModel()->slabIdOfRow(row).toByteArray());
    EXPECT_EQ(found, (std::set<QByteArray> { nero.toByteArray(), named.toByteArray() }));
    list->searchEdit()->setText(QStringLiteral("Kashmir"));
    EXPECT_EQ(list->tableModel()->rowCount(), 1);
}

TEST_F(SlabList, TheExportButtonAsksAgainAfterAFileThatCannotBeWrittenAndOpensTheFile)
{
    add("=A", 20);
    build();
    EXPECT_TRUE(list->exportListButton()->isVisibleTo(list.get()));
    const QString good = qpath(folder.root() / "view.txt");
    // The first answer lies in a folder that does not exist, so opening the file fails; the second
    // can be written. A further request would get an empty path.
    QStringList answers { qpath(folder.root() / "missing" / "view.txt"), good };
    QStringList starts;
    list->setExportFileChooser([&](QWidget*, const QString& start) {
        starts << start;
        return answers.isEmpty() ? QString() : answers.takeFirst();
    });
    QList<QUrl> opened;
    // The handler serves the whole process and refers to a local list, so the former one is put
    // back right after the click.
    const Workshop::OpenUrlHandler previous = Workshop::setOpenUrlHandler([&](const QUrl& url) {
        opened << url;
        return true;
    });
    QString error;
    TqnTest::whenModal<QMessageBox>([&](QMessageBox* box) {
        error = box->text();
        box->accept();
    });
    list->exportListButton()->click();
    Workshop::setOpenUrlHandler(previous);
    EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot open the file.")));
    ASSERT_EQ(starts.size(), 2);
    EXPECT_TRUE(starts[1].endsWith(QStringLiteral("missing/view.txt")));
    EXPECT_EQ(opened, QList<QUrl> { QUrl::fromLocalFile(good) });
    QFile file(good);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A spreadsheet would take a name that begins with an equals sign for a formula. The export
    // puts an apostrophe before it, at the start of the row that follows the heading's line end.
    EXPECT_TRUE(file.readAll().contains("\r\n'=A\t"));
}

TEST_F(SlabList, TheSelectionDialogsListIsReadOnlyAndPlain)
{
    add("A", 20);
    build(0);
    EXPECT_FALSE(list->summaryGroupBox()->isVisibleTo(list.get()));
    EXPECT_FALSE(list->exportListButton()->isVisibleTo(list.get()));
    EXPECT_EQ(list->tableView()->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(qobject_cast<SlabTableItemDelegate*>(list->tableView()->itemDelegate()), nullptr);
    EXPECT_FALSE(list->detailsWidget()->editPropertiesButton()->isVisibleTo(list.get()));
}

TEST_F(SlabList, WithoutADatabaseTheListIsEmptyAndOffersReconnect)
{
    // Moving the folder away plays a drive that is gone. The settings still name the old place, so
    // the module created next has no database either.
    std::filesystem::rename(folder.shared(), folder.root() / "unplugged");
    ASSERT_FALSE(Module::instance().openDatabase(false));
    Module::destroy();
    Module::create(qpath(folder.local("here"))).setJobRunner(runJobUnseen);
    ASSERT_EQ(Module::instance().database(), nullptr);
    list = std::make_unique<SlabListWidget>();
    list->configure(QString(), 31);
    list->show();
    EXPECT_EQ(list->tableModel(), nullptr);
    EXPECT_EQ(list->currentSlabId().item, 0);
    EXPECT_FALSE(list->warningWidget()->isHidden());
    EXPECT_EQ(list->warningWidget()->button()->text(), QStringLiteral("Reconnect"));
}

} // namespace slab_list_widget_test
} // namespace
