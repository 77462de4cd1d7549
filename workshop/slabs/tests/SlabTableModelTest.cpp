// The slab list's models over a real slab folder, with another workstation as a second
// process: the status column, editing through the slab file (name, field, material, status,
// the status dialog), the edit lock released on every way an edit ends, refusals while the
// other workstation holds the slab, the status filter and the image model's badges.

#include "workshop/slabs/SlabTableModel.h"
#include "workshop/slabs/SlabImageModel.h"
#include "workshop/slabs/SlabModule.h"
#include "workshop/slabs/SlabStatusDialog.h"

#include "base/text/TypedText.h"
#include "base/text/ValueFormatter.h"
#include "testsupport/ModalAnswer.h"
#include "widgets/db/PropertyValues.h"
#include "workshop/library/SelectMaterialWidget.h"
#include "workshop/slabs/db/SlabDatabase.h"
#include "workshop/slabs/db/tests/PeerProcess.h"
#include "workshop/slabs/db/tests/SlabDatabaseTestSupport.h"
#include "workshop/slabs/tests/SlabListTestSupport.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtTest/QAbstractItemModelTester>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QStyleOptionViewItem>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {
namespace slab_table_model_test {

using namespace SlabInventoryModule;
using namespace SlabDatabaseTesting;
namespace Field = Tqn::SlabField;

// Runs the slab list's table model, image model, delegate and status filter against a real
// database folder. A test adds slabs, starts an edit through the model or the delegate, and then
// compares three views of the result: the slab file, this process's cache, and what a second
// process sees. An edit begins with beginEditRow() or createEditor() and holds the slab's lock
// until it is written, dropped or handed to the status dialog, so many tests end by asking the
// other process whether the lock is free. The last tests read painted pixels and count thumbnail
// requests.
QByteArray whitePng()
{
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

std::vector<Tqn::PropertyTableModel::Column> columnsOf(SlabDatabase& database)
{
    std::vector<Tqn::PropertyTableModel::Column> columns;
    for (const SlabField& field : database.cache().fields()) {
        // Fields holding raw data or pictures get no column; the rest keep the order in which the
        // cache lists them.
        if (field.type != Tqn::PropertyType::Data && field.type != Tqn::PropertyType::Image)
            columns.emplace_back(field);
    }
    return columns;
}

// Shared by the tests that need a database. The table model is made on demand, so a test can add
// its slabs first or build a model of its own with other columns.
class SlabModels : public SlabListTesting::FolderWithDatabase {
protected:
    void SetUp() override
    {
        FolderWithDatabase::SetUp();
        // Replaces the rendering of thumbnails with one fixed white picture, whatever the slab
        // looks like. Any other colour in an icon then comes from what is painted over it.
        database->setThumbnailRenderer([](const Tqn::Slab&) { return whitePng(); });
    }

    // The Material property is added even when its text is empty, so tests can find it with
    // properties.front() and an edit of the material replaces a property that already exists.
    Tqn::LibraryId addSlab(const std::string& name, SlabStatusCounts counts, const QString& material = QString())
    {
        Tqn::Slab slab = namedSlab(name);
        slab.properties.push_back(
            SlabListTesting::slabProperty(Field::kMaterial, Tqn::PropertyType::Text, Tqn::makeTextValue(material)));
        return database->createSlab(slab, counts, QByteArray());
    }
    // Creates the model at first use and again after a test has reset tableModel. A test that has
    // to see the model gone must therefore look at the pointer, since calling this would bring a
    // new one to life.
    SlabTableModel& table()
    {
        if (!tableModel)
            tableModel = std::make_unique<SlabTableModel>(*database, columnsOf(*database));
        return *tableModel;
    }
    // Finds the cell by slab id and field id, because row numbers change with sorting and
    // filtering. The answer is an invalid index when the slab is not listed. An index is good
    // until the model resets, so look it up again after that.
    QModelIndex cell(const Tqn::LibraryId& id, int32_t fieldId)
    {
        int column = -1;
        for (int c = 0; c < table().columnCount(); ++c) {
            if (table().fieldIdOfColumn(c) == fieldId)
                column = c;
        }
        for (int row = 0; row < table().rowCount(); ++row) {
            if (table().slabIdOfRow(row) == id)
                return table().index(row, column);
        }
        return {};
    }
    // The slab as its file says, read without the cache.
    SlabFileContent fileOf(const Tqn::LibraryId& id)
    {
        SlabDatabase::SlabFileResult result = database->readSlabFile(id, std::nullopt);
        // A failed read is recorded as a test failure and answered with empty content, so the
        // caller's comparisons still run instead of reading an empty optional.
        EXPECT_TRUE(result.entry.has_value());
        return result.entry ? result.entry->content : SlabFileContent {};
    }
    // The other workstation, a process of its own on the same folder.
    std::unique_ptr<SlabTesting::Peer> otherStation()
    {
        // The peer gets the same shared folder but a cache file of its own, so what it reports
        // does not come from this process's cache.
        auto peer = std::make_unique<SlabTesting::Peer>(QStringLiteral(TQN_SLAB_DB_STATION), QStringList());
        EXPECT_EQ(
            peer->ask("open " + folder.shared().string() + " " + folder.cachePath("there").toStdString()), "state 3");
        return peer;
    }
    // Tests the lock by trying to take it from the other process: "held" means that nobody had it.
    // The release that follows keeps the probe itself from blocking the next edit.
    bool lockIsFree(SlabTesting::Peer& peer, const Tqn::LibraryId& id)
    {
        const std::string number = std::to_string(id.item);
        const bool free = peer.ask("hold " + number) == "held";
        peer.ask("release " + number);
        return free;
    }

    // Null until table() is called.
    std::unique_ptr<SlabTableModel> tableModel;
    // Parent for the editors the delegate creates.
    QWidget view;
};

TEST_F(SlabModels, BothModelsPassTheModelTester)
{
    addSlab("b", { 2, 0, 1 });
    addSlab("a", { 1, 0, 0 });
    addSlab("c", { 0, 0, 0 });
    SlabImageModel images(*database, false);
    // The testers are attached before the filters are set, so they also watch the row changes that
    // setFilter() causes.
    QAbstractItemModelTester tableTester(&table(), QAbstractItemModelTester::FailureReportingMode::Warning);
    QAbstractItemModelTester imageTester(&images, QAbstractItemModelTester::FailureReportingMode::Warning);
    EXPECT_EQ(table().rowCount(), 3);
    ASSERT_EQ(images.rowCount(), 3);
    EXPECT_EQ(images.columnCount(), 1);
    // Sorted by name.
    EXPECT_EQ(images.index(0, 0).data().toString(), QStringLiteral("a"));
    EXPECT_EQ(images.index(2, 0).data().toString(), QStringLiteral("c"));
    EXPECT_EQ(images.index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignCenter);
    EXPECT_FALSE(images.index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    // The two models filter independently: "b" and "a" have an available piece, which leaves 2
    // rows, and "b" alone has a sold one, which leaves 1. "c" has no pieces and drops out of both.
    table().setFilter({ QStringLiteral("available > 0"), {} });
    images.setFilter({ QStringLiteral("sold > 0"), {} });
    EXPECT_EQ(table().rowCount(), 2);
    EXPECT_EQ(images.rowCount(), 1);
}

struct StatusCase {
    const char* name;
    SlabStatusCounts counts;
    const char* shown;
};

class StatusColumn : public SlabModels, public ::testing::WithParamInterface<StatusCase> { };

// A single piece shows the bare status name, larger totals put the number before each status, and
// a status with count 0 is left out. So { 2, 0, 0 } reads "2 Available", and no pieces at all give
// an empty cell.
TEST_P(StatusColumn, SummarisesTheCounts)
{
    const Tqn::LibraryId id = addSlab("s", GetParam().counts);
    EXPECT_EQ(cell(id, Field::kStatus).data().toString(), QString::fromLatin1(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(Counts, StatusColumn,
    ::testing::Values(StatusCase { "OnePiece", { 0, 1, 0 }, "Reserved" },
        StatusCase { "TwoAvailable", { 2, 0, 0 }, "2 Available" },
        StatusCase { "Mixed", { 2, 1, 3 }, "2 Available, 1 Reserved, 3 Sold" },
        StatusCase { "NoPiece", { 0, 0, 0 }, "" }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(SlabModels, ANameEditIsWrittenToTheSlabFileAndTheCacheFollows)
{
    const Tqn::LibraryId id = addSlab("Old name", { 1, 0, 0 });
    auto peer = otherStation();
    const QModelIndex name = cell(id, Field::kName);
    // Takes the slab's lock before anything is typed; the peer's failed attempt on the next line
    // shows that it is held across processes.
    table().beginEditRow(name);
    EXPECT_FALSE(lockIsFree(*peer, id));
    EXPECT_TRUE(table().setData(name, QStringLiteral("New <i>name</i>")));
    // A successful setData() also ends the edit, so no endEdit() is needed after it. The tags in
    // the name have to arrive in file and cache exactly as typed.
    EXPECT_FALSE(table().hasEditEntry());
    EXPECT_EQ(fileOf(id).slab.name, "New <i>name</i>");
    EXPECT_EQ(database->cache().slab(id).name, "New <i>name</i>");
    EXPECT_TRUE(lockIsFree(*peer, id));
}

// The slab is created without a thickness, so this edit has to add the property. It checks that
// the stored property carries type and mandatory flag as well as the value, and that the
// properties already there keep their place.
TEST_F(SlabModels, AFieldEditReplacesOrAddsTheProperty)
{
    const Tqn::LibraryId id = addSlab("a", { 1, 0, 0 });
    const QModelIndex thickness = cell(id, Field::kThickness);
    table().beginEditRow(thickness);
    EXPECT_TRUE(table().setData(thickness, QStringLiteral("30")));
    const SlabFileContent file = fileOf(id);
    const auto found = std::find_if(file.slab.properties.begin(), file.slab.properties.end(),
        [](const Tqn::Property& p) { return p.fieldId == Field::kThickness; });
    ASSERT_NE(found, file.slab.properties.end());
    EXPECT_EQ(found->type, Tqn::PropertyType::Length);
    EXPECT_TRUE(found->isMandatory);
    // Typed in the formatter's unit, shown back in it, from the cache as from the file.
    EXPECT_FALSE(found->value.isEmpty());
    // The comparison stops after the number, so a unit may follow it.
    EXPECT_TRUE(cell(id, Field::kThickness).data().toString().startsWith(QStringLiteral("30")));
    // The Material property stays where it was.
    EXPECT_EQ(file.slab.properties.front().fieldId, Field::kMaterial);
    // The index taken before the edit still has to answer like one looked up afterwards: writing a
    // value must not leave the old index pointing at stale data.
    EXPECT_EQ(table().data(thickness, Qt::EditRole), cell(id, Field::kThickness).data(Qt::EditRole));
}

// One typed text under one decimal sign. The sign serves twice: it sets how the program reads
// numbers, and it writes the starting price of 312.45 that a refused text must leave in place.
struct TypedNumberRow {
    const char* name;
    char decimalSign; // of the program's language
    const char* text;
    std::optional<double> price; // none: refused, the file keeps what it had
};

// GoogleTest finds this overload by argument lookup and prints the row's name in its messages
// instead of the bytes of the struct.
void PrintTo(const TypedNumberRow& row, std::ostream* os)
{
    *os << row.name;
}

class SlabPriceCell : public SlabModels, public testing::WithParamInterface<TypedNumberRow> {
protected:
    void TearDown() override
    {
        // The decimal sign is set for the whole program and would outlast the test, so it goes
        // back to the point before the next test reads a number.
        Tqn::setTypedDecimalSign('.');
        SlabModels::TearDown();
    }
};

// A price typed into the list is read as the program's language writes it, or refused: never
// 4833 for 48,33 nor 1.2345 for 1.234,50.
TEST_P(SlabPriceCell, ReadsTheLanguagesNumberOrRefusesIt)
{
    const TypedNumberRow& row = GetParam();
    // A named object, so that it lasts until the end of the test; a temporary would be gone after
    // this statement.
    const Tqn::ValueFormatterScope metric(Tqn::ValueFormatter(0, 0, "EUR"));
    Tqn::setTypedDecimalSign(row.decimalSign);
    const Tqn::LibraryId id = addSlab("a", { 1, 0, 0 });
    const QModelIndex price = cell(id, Field::kSlabPrice);
    table().beginEditRow(price);
    // Stores a known price first, written with the row's own sign. It has to succeed, because the
    // refused rows are checked against this value.
    ASSERT_TRUE(table().setData(price, QStringLiteral("312.45").replace(u'.', QChar::fromLatin1(row.decimalSign))));
    EXPECT_EQ(cell(id, Field::kSlabPrice).data(Qt::EditRole).toString(),
        row.decimalSign == ',' ? QStringLiteral("312,45") : QStringLiteral("312.45"))
        << "the editor starts with the language's number";
    // The first write ended its edit, so the second text needs a new one.
    table().beginEditRow(price);
    const bool written = table().setData(cell(id, Field::kSlabPrice), QString::fromUtf8(row.text));
    // After a refused text the test closes the edit itself, before the file is read.
    if (!written)
        table().endEdit();
    EXPECT_EQ(written, row.price.has_value());
    const SlabFileContent file = fileOf(id);
    const auto found = std::find_if(file.slab.properties.begin(), file.slab.properties.end(),
        [](const Tqn::Property& p) { return p.fieldId == Field::kSlabPrice; });
    ASSERT_NE(found, file.slab.properties.end());
    // For a refused row value_or() falls back to 312.45, so the same line checks both that a good
    // number was stored and that a bad one changed nothing.
    EXPECT_NEAR(found->value.toDecimal(), row.price.value_or(312.45), 1e-9);
}

// The same text means different things under the two signs: "4,833" is 4.833 with a decimal comma
// but 4833 with a decimal point, where the comma groups three digits. "48.33" under the comma, and
// "48,33" under the point, have two digits after the grouping sign. That fits no grouping, so they
// are refused instead of becoming 4833.
INSTANTIATE_TEST_SUITE_P(Rows, SlabPriceCell,
    testing::Values(TypedNumberRow { "germanDecimalComma", ',', "48,33", 48.33 },
        TypedNumberRow { "germanThousands", ',', "1.234,50", 1234.5 },
        TypedNumberRow { "germanPointOfTwoDigits", ',', "48.33", std::nullopt },
        TypedNumberRow { "germanThreeDecimals", ',', "4,833", 4.833 },
        TypedNumberRow { "englishPoint", '.', "48.33", 48.33 },
        TypedNumberRow { "englishThousands", '.', "1,234.50", 1234.5 },
        TypedNumberRow { "englishCommaOfTwoDigits", '.', "48,33", std::nullopt },
        TypedNumberRow { "englishGroupedThousands", '.', "4,833", 4833.0 }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(SlabModels, AnUnchangedValueWritesNothingAndReleasesTheLockAtOnce)
{
    const Tqn::LibraryId id = addSlab("Same", { 1, 0, 0 });
    auto peer = otherStation();
    const QByteArray before = fileOf(id).slab.name.c_str();
    // Name and modification time are both noted before the edit. The name alone could not tell a
    // skipped write from one that stored the same text again.
    const int64_t time = *database->cache().lastModified(id);
    const QModelIndex name = cell(id, Field::kName);
    table().beginEditRow(name);
    // False here means that nothing was written, not that the edit is still open: the lock must be
    // free without a call to endEdit().
    EXPECT_FALSE(table().setData(name, QStringLiteral("Same")));
    EXPECT_FALSE(table().hasEditEntry());
    EXPECT_TRUE(lockIsFree(*peer, id));
    EXPECT_EQ(*database->cache().lastModified(id), time);
    EXPECT_EQ(QByteArray(fileOf(id).slab.name.c_str()), before);
}

TEST_F(SlabModels, EveryOtherEndOfAnEditReleasesTheLock)
{
    const Tqn::LibraryId id = addSlab("a", { 1, 0, 0 });
    auto peer = otherStation();
    SlabTableItemDelegate delegate(table());
    const QModelIndex name = cell(id, Field::kName);
    // The ways an edit can end without a value being written. Sorting down and up again leaves the
    // list as it was. Deleting the model comes last, because the delegate above was made for this
    // very model.
    const std::vector<std::pair<const char*, std::function<void()>>> ends {
        { "editor closed", [&] { delegate.onCloseEditor(); } },
        { "model reset", [&] { table().sort(0, Qt::DescendingOrder), table().sort(0, Qt::AscendingOrder); } },
        { "model deleted", [&] { tableModel.reset(); } },
    };
    for (const auto& [what, end] : ends) {
        // The index is looked up on each pass, since the sorting in an earlier pass may have made
        // an older one invalid.
        table().beginEditRow(cell(id, Field::kName));
        ASSERT_FALSE(lockIsFree(*peer, id)) << what;
        end();
        EXPECT_TRUE(lockIsFree(*peer, id)) << what;
        // Looks at the pointer and not at table(), which would create a new model after the
        // deletion and so test the wrong one.
        EXPECT_FALSE(tableModel && tableModel->hasEditEntry()) << what;
    }
    (void)name;
}

TEST_F(SlabModels, ASlabTheOtherWorkstationHoldsIsNotEdited)
{
    const Tqn::LibraryId id = addSlab("Held", { 1, 0, 0 });
    auto peer = otherStation();
    // The peer keeps this lock to the end of the test, so the file is also read while someone else
    // holds the slab.
    ASSERT_EQ(peer->ask("hold " + std::to_string(id.item)), "held");
    SlabTableItemDelegate delegate(table());
    QString message;
    // Registered before createEditor(), because the message box opens inside that call and waits
    // there for an answer.
    TqnTest::whenModal<QMessageBox>([&](QMessageBox* box) {
        message = box->text();
        box->accept();
    });
    // A null editor tells the view that there is nothing to edit; cell and file keep their old
    // name.
    EXPECT_EQ(delegate.createEditor(&view, QStyleOptionViewItem(), cell(id, Field::kName)), nullptr);
    EXPECT_EQ(message, QStringLiteral("Cannot edit slab. Someone else is editing it."));
    EXPECT_FALSE(table().hasEditEntry());
    EXPECT_EQ(fileOf(id).slab.name, "Held");
    EXPECT_EQ(cell(id, Field::kName).data().toString(), QStringLiteral("Held"));
}

TEST_F(SlabModels, AnEditorShowsTheFileWhenTheCacheIsOlder)
{
    const Tqn::LibraryId id = addSlab("Cached", { 1, 0, 0 });
    auto peer = otherStation();
    // No events run here, so this cache has not heard of the rename yet.
    ASSERT_EQ(peer->ask("rename " + std::to_string(id.item) + " Renamed"), "saved");
    const QModelIndex name = cell(id, Field::kName);
    EXPECT_EQ(name.data(Qt::EditRole).toString(), QStringLiteral("Cached"));
    // Starting an edit reads the slab file, and while the edit lasts the cell answers from it. The
    // same index therefore goes from "Cached" to "Renamed", and back to "Cached" once endEdit()
    // drops the file's content without writing.
    table().beginEditRow(name);
    EXPECT_EQ(name.data(Qt::EditRole).toString(), QStringLiteral("Renamed"));
    table().endEdit();
    EXPECT_EQ(name.data(Qt::EditRole).toString(), QStringLiteral("Cached"));
}

TEST_F(SlabModels, TheSameMaterialUnderTheSameNameWritesNothingUnderANewNameItDoes)
{
    const Tqn::LibraryId id = addSlab("a", { 1, 0, 0 }, QStringLiteral("Granite"));
    const QModelIndex material = cell(id, Field::kMaterial);
    table().beginEditRow(material);
    // The material id is empty in both calls, so the name alone decides: "Granite" again is no
    // change and ends the edit without writing. That is why the edit has to be started once more
    // before "Marble".
    EXPECT_FALSE(table().setMaterial(material, {}, QStringLiteral("Granite")));
    EXPECT_FALSE(table().hasEditEntry());
    table().beginEditRow(material);
    EXPECT_TRUE(table().setMaterial(material, {}, QStringLiteral("Marble")));
    EXPECT_EQ(fileOf(id).slab.properties.front().value.text(), "Marble");
    EXPECT_EQ(cell(id, Field::kMaterial).data().toString(), QStringLiteral("Marble"));
}

TEST_F(SlabModels, TheMaterialColumnEditsWithTheMaterialChooser)
{
    const Tqn::LibraryId id = addSlab("a", { 1, 0, 0 }, QStringLiteral("Granite"));
    SlabTableItemDelegate delegate(table());
    const QModelIndex material = cell(id, Field::kMaterial);
    // No beginEditRow() here: the delegate starts the edit when it creates the editor, and
    // setModelData() below writes the value and ends it.
    QWidget* editor = delegate.createEditor(&view, QStyleOptionViewItem(), material);
    auto* chooser = qobject_cast<LibraryModule::SelectMaterialWidget*>(editor);
    ASSERT_NE(chooser, nullptr);
    delegate.setEditorData(chooser, material);
    EXPECT_EQ(chooser->currentText(), QStringLiteral("Granite"));
    chooser->setCurrent(QStringLiteral("Quartz"));
    delegate.setModelData(chooser, &table(), material);
    EXPECT_EQ(fileOf(id).slab.properties.front().value.text(), "Quartz");
    EXPECT_FALSE(table().hasEditEntry());
    delete editor;
}

struct StatusChoiceCase {
    const char* name;
    int choice;
    SlabStatusCounts written;
    bool writes;
};

class StatusChoice : public SlabModels, public ::testing::WithParamInterface<StatusChoiceCase> { };

// The choice is an index into the combo box: 0 available, 1 reserved, 2 sold. The chosen status
// gets the one piece and the others go to 0, so choice 2 turns { 1, 0, 0 } into { 0, 0, 1 }.
TEST_P(StatusChoice, AOnePieceSlabTakesTheChosenStatus)
{
    const Tqn::LibraryId id = addSlab("one", { 1, 0, 0 });
    auto peer = otherStation();
    SlabTableItemDelegate delegate(table());
    const QModelIndex status = cell(id, Field::kStatus);
    auto* combo = qobject_cast<QComboBox*>(delegate.createEditor(&view, QStyleOptionViewItem(), status));
    ASSERT_NE(combo, nullptr);
    // The three statuses and, as the last entry, the way to the status dialog.
    ASSERT_EQ(combo->count(), 4);
    EXPECT_EQ(combo->itemText(3), QStringLiteral("<Advanced>"));
    delegate.setEditorData(combo, status);
    EXPECT_EQ(combo->currentIndex(), 0);
    combo->hidePopup();
    combo->setCurrentIndex(GetParam().choice);
    delegate.setModelData(combo, &table(), status);
    EXPECT_FALSE(table().hasEditEntry());
    const SlabStatusCounts counts = GetParam().written;
    // Asks the other process, so the new status has to have reached the shared folder and not just
    // this process's cache.
    EXPECT_EQ(peer->ask("status " + std::to_string(id.item)),
        "status " + std::to_string(counts.available) + " " + std::to_string(counts.reserved) + " "
            + std::to_string(counts.sold));
    EXPECT_EQ(database->cache().statusCounts(id), counts);
    EXPECT_TRUE(lockIsFree(*peer, id));
    delete combo;
}

INSTANTIATE_TEST_SUITE_P(Choices, StatusChoice,
    ::testing::Values(StatusChoiceCase { "Sold", 2, { 0, 0, 1 }, true },
        StatusChoiceCase { "Reserved", 1, { 0, 1, 0 }, true },
        StatusChoiceCase { "TheSameStatus", 0, { 1, 0, 0 }, false }),
    [](const auto& row) { return std::string(row.param.name); });

// A slab that project files plan, sold from its status cell: the files are named first; No
// keeps the status and frees the slab, Yes sells it.
TEST_F(SlabModels, SellingAPlannedSlabNamesItsFilesFirst)
{
    const Tqn::LibraryId id = addSlab("MW1", { 1, 0, 0 });
    auto peer = otherStation();
    Module& module = Module::create(qpath(folder.local("module")));
    // Stands in for the search through project files: it answers with a map from slab key to the
    // paths that use the slab. A key that no project uses gets no entry.
    module.setSlabUsers([id](const std::vector<QByteArray>& keys) {
        std::map<QByteArray, std::vector<Workshop::ExplorerPath>> users;
        for (const QByteArray& key : keys)
            if (key == id.toByteArray())
                users[key] = { "Jobs/kitchen/first.dvnx" };
        return users;
    });
    SlabTableItemDelegate delegate(table());
    const QModelIndex status = cell(id, Field::kStatus);
    // No has to come first: it leaves the slab at { 1, 0, 0 }, so the second pass starts from the
    // same state and can sell it.
    for (const QMessageBox::StandardButton answer : { QMessageBox::No, QMessageBox::Yes }) {
        auto* combo = qobject_cast<QComboBox*>(delegate.createEditor(&view, QStyleOptionViewItem(), status));
        ASSERT_NE(combo, nullptr);
        delegate.setEditorData(combo, status);
        combo->hidePopup();
        combo->setCurrentIndex(2);
        QString question;
        // Registered anew for each pass, before setModelData() opens the question. As question
        // starts out empty, a box that never appears fails the comparison of its text.
        TqnTest::whenModal<QMessageBox>([&question, answer](QMessageBox* box) {
            question = box->text();
            box->button(answer)->click();
        });
        delegate.setModelData(combo, &table(), status);
        EXPECT_EQ(
            question, QStringLiteral("Slab 'MW1' is used in:\n - Jobs/kitchen/first.dvnx\n\nMark it as sold anyway?"));
        EXPECT_FALSE(table().hasEditEntry());
        EXPECT_TRUE(lockIsFree(*peer, id));
        const SlabStatusCounts expected
            = answer == QMessageBox::No ? SlabStatusCounts { 1, 0, 0 } : SlabStatusCounts { 0, 0, 1 };
        EXPECT_EQ(fileOf(id).status, expected);
        delete combo;
    }
    // The module is shared by the whole program, and its callback knows this test's slab, so it
    // must not live on into the next test.
    Module::destroy();
}

struct AdvancedCase {
    const char* name;
    SlabStatusCounts counts;
};

class StatusDialogFromTheTable : public SlabModels, public ::testing::WithParamInterface<AdvancedCase> { };

// One combo entry cannot express several pieces or none, so the delegate returns no editor and the
// dialog opens later, from the event loop. The lock has to last across that gap and is given back
// after the dialog has closed.
TEST_P(StatusDialogFromTheTable, ASlabOfSeveralOrNoPiecesOpensTheCountPageInstead)
{
    const Tqn::LibraryId id = addSlab("many", GetParam().counts);
    auto peer = otherStation();
    SlabTableItemDelegate delegate(table());
    EXPECT_EQ(delegate.createEditor(&view, QStyleOptionViewItem(), cell(id, Field::kStatus)), nullptr);
    // The slab stays locked by the event that carries it to the dialog.
    EXPECT_FALSE(table().hasEditEntry());
    EXPECT_FALSE(lockIsFree(*peer, id));
    // Starts at -1, which is no page, so the wait below can tell that the dialog has appeared.
    int page = -1;
    QString shownName;
    TqnTest::whenModal<EditSlabStatusDialog>([&](EditSlabStatusDialog* dialog) {
        page = dialog->stackedWidget()->currentIndex();
        shownName = dialog->slabNameLabel()->text();
        // One more sold piece makes { 2, 0, 0 } into { 2, 0, 1 }. It also gives the slab without
        // pieces a count of 1, without which the dialog would refuse to close.
        dialog->spinBox(2)->setValue(dialog->spinBox(2)->value() + 1);
        dialog->okButton()->click();
    });
    ASSERT_TRUE(processEventsUntil([&] { return page >= 0; }, std::chrono::seconds(10)));
    EXPECT_EQ(page, 1);
    EXPECT_EQ(shownName, QStringLiteral("many"));
    SlabStatusCounts expected = GetParam().counts;
    ++expected.sold;
    EXPECT_EQ(fileOf(id).status, expected);
    EXPECT_TRUE(lockIsFree(*peer, id));
}

INSTANTIATE_TEST_SUITE_P(Counts, StatusDialogFromTheTable,
    ::testing::Values(AdvancedCase { "TwoAvailable", { 2, 0, 0 } }, AdvancedCase { "NoPiece", { 0, 0, 0 } }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(SlabModels, AdvancedOpensTheDialogAfterTheComboClosedAndCancelWritesNothing)
{
    const Tqn::LibraryId id = addSlab("one", { 0, 1, 0 });
    auto peer = otherStation();
    SlabTableItemDelegate delegate(table());
    const QModelIndex status = cell(id, Field::kStatus);
    auto* combo = qobject_cast<QComboBox*>(delegate.createEditor(&view, QStyleOptionViewItem(), status));
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(3);
    // Choosing the last entry may not open the dialog from inside this call: the view is still
    // busy with the combo box, which is closed and deleted first. The dialog has to survive that
    // and appear once events are processed.
    delegate.setModelData(combo, &table(), status);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    delegate.onCloseEditor();
    delete combo;
    bool shown = false;
    TqnTest::whenModal<EditSlabStatusDialog>([&](EditSlabStatusDialog* dialog) {
        shown = true;
        EXPECT_EQ(dialog->stackedWidget()->currentIndex(), 1);
        // A count is changed before the dialog is cancelled, so a write on cancel would show up as
        // 5 available pieces in the file.
        dialog->spinBox(0)->setValue(5);
        dialog->reject();
    });
    ASSERT_TRUE(processEventsUntil([&] { return shown; }, std::chrono::seconds(10)));
    // One more round of events lets whatever follows the closed dialog run before file and lock
    // are checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(fileOf(id).status, (SlabStatusCounts { 0, 1, 0 }));
    EXPECT_TRUE(lockIsFree(*peer, id));
}

TEST_F(SlabModels, ACheckBoxToggleOfAFieldThatCannotBeEditedReleasesTheLock)
{
    const Tqn::LibraryId id = addSlab("a", { 1, 0, 0 });
    auto peer = otherStation();
    std::vector<Tqn::PropertyTableModel::Column> columns = columnsOf(*database);
    SlabField flag;
    flag.fieldId = Field::kName; // a yes/no column over a text the model never writes
    flag.type = Tqn::PropertyType::YesNo;
    flag.isEditable = false;
    columns.emplace_back(flag);
    SlabTableModel model(*database, columns);
    // A check box is toggled without an editor, so there is no beginEditRow() before it and no
    // closing editor after it. The call has to leave no edit and no lock behind when it refuses
    // the value.
    EXPECT_FALSE(model.setData(model.index(0, model.columnCount() - 1), Qt::Checked, Qt::CheckStateRole));
    EXPECT_FALSE(model.hasEditEntry());
    EXPECT_TRUE(lockIsFree(*peer, id));
}

// A set of checked boxes in the order available, reserved, sold, with the SQL condition it gives
// and the slabs that are left, sorted by name.
struct FilterCase {
    const char* name;
    std::vector<bool> checked;
    const char* condition;
    std::vector<const char*> listed;
};

class StatusFilter : public SlabModels, public ::testing::WithParamInterface<FilterCase> { };

TEST_P(StatusFilter, ListsTheSlabsWithAPieceInACheckedStatus)
{
    addSlab("one each", { 1, 1, 0 });
    addSlab("no reserved", { 3, 0, 2 });
    addSlab("sold out", { 0, 0, 1 });
    SqlFilterStatusWidget filter(*database);
    ASSERT_EQ(filter.checkBoxes().size(), 3U);
    EXPECT_EQ(filter.checkBoxes()[1]->text(), QStringLiteral("Reserved"));
    int changes = 0;
    QObject::connect(&filter, &Tqn::FilterItemContentsWidget::selectionChanged, [&] { ++changes; });
    filter.setSelection(SqlFilterStatusWidget::Selection(GetParam().checked));
    // At least one signal is asked for, not an exact number, since setting several boxes may
    // report more than one change. The row with nothing checked has to report one too.
    EXPECT_GE(changes, 1);
    EXPECT_EQ(std::any_cast<SqlFilterStatusWidget::Selection>(filter.selection()), GetParam().checked);
    std::vector<QVariant> values;
    // The column name passed in does not appear in the result: the condition is built on the count
    // columns. It compares with a literal 0, so there are no values to bind.
    const QString condition = filter.condition(QStringLiteral("_10"), values);
    EXPECT_EQ(condition, QString::fromLatin1(GetParam().condition));
    EXPECT_TRUE(values.empty());
    SlabImageModel images(*database, true);
    // Runs the condition through a real model, so it has to be valid SQL that picks the right
    // slabs and not just the expected text.
    images.setFilter({ condition, {} });
    std::vector<std::string> listed;
    for (int row = 0; row < images.rowCount(); ++row)
        listed.push_back(images.index(row, 0).data().toString().toStdString());
    EXPECT_EQ(listed, std::vector<std::string>(GetParam().listed.begin(), GetParam().listed.end()));
    // The boxes stand for the fixed statuses, so loading values from the database must neither add
    // nor remove any.
    EXPECT_TRUE(filter.loadValues(database->cache().connection(), QStringLiteral("slabs"), QStringLiteral("_10"), {}));
    EXPECT_EQ(filter.checkBoxes().size(), 3U);
}

// Checked statuses are joined with OR, so one piece in any of them is enough: "one each" is listed
// for available or sold although it has none sold. With nothing checked the condition is empty and
// filters nothing out.
INSTANTIATE_TEST_SUITE_P(Selections, StatusFilter,
    ::testing::Values(FilterCase { "Reserved", { false, true, false }, "(reserved > 0)", { "one each" } },
        FilterCase { "AvailableOrSold", { true, false, true }, "(available > 0 OR sold > 0)",
            { "no reserved", "one each", "sold out" } },
        FilterCase { "Nothing", { false, false, false }, "", { "no reserved", "one each", "sold out" } },
        FilterCase { "SoldOnly", { false, false, true }, "(sold > 0)", { "no reserved", "sold out" } }),
    [](const auto& row) { return std::string(row.param.name); });

struct BadgeCase {
    const char* name;
    SlabStatusCounts counts;
    int badgeSize;
    // The colours at the first three badge places from the right.
    std::vector<QRgb> places;
};

class StatusBadges : public ::testing::TestWithParam<BadgeCase> { };

TEST_P(StatusBadges, CountThePiecesFromTheLowerRightCorner)
{
    QPixmap white(300, 200);
    white.fill(Qt::white);
    const BadgeCase& c = GetParam();
    const QImage painted = paintStatusBadges(white, c.counts, c.badgeSize).toImage();
    const double size = c.badgeSize;
    for (size_t place = 0; place < c.places.size(); ++place) {
        // Left of the centre, clear of the count's digits.
        const double centreX = 300 - size * 0.25 - size / 2 - double(place) * (size + 1);
        // For size 30 the first badge is centred at x = 300 - 7.5 - 15 = 277.5, and the probe lies
        // 10.5 further left, at (267, 177). The next place is 31 pixels to the left, the badge's
        // width and a gap of one.
        const QPoint probe(int(centreX - size * 0.35), int(200 - size * 0.25 - size / 2));
        EXPECT_EQ(QColor(painted.pixel(probe)), QColor(c.places[place])) << place;
    }
}

const QRgb kWhite = qRgb(255, 255, 255), kRed = qRgb(255, 0, 0), kOrange = qRgb(255, 165, 0), kGreen = qRgb(0, 255, 0);

// A status gets one badge whatever its count, and a status without pieces leaves no gap: with { 2,
// 0, 1 } available moves up next to sold. White marks a place where the picture beneath has to
// show through.
INSTANTIATE_TEST_SUITE_P(Counts, StatusBadges,
    ::testing::Values(BadgeCase { "AvailableLeftOfSold", { 2, 0, 1 }, 30, { kRed, kGreen, kWhite } },
        BadgeCase { "AllThree", { 1, 1, 1 }, 30, { kRed, kOrange, kGreen } },
        BadgeCase { "LargeImageBadges", { 0, 4, 0 }, 15, { kOrange, kWhite } },
        BadgeCase { "NoPieceNoBadge", { 0, 0, 0 }, 30, { kWhite, kWhite } }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(SlabModels, TheImageModelsIconCarriesTheBadges)
{
    addSlab("a", { 0, 0, 3 });
    SlabImageModel images(*database, true);
    EXPECT_EQ(images.badgeSize(), 30);
    EXPECT_EQ(SlabImageModel(*database, false).badgeSize(), 15);
    const QIcon icon = images.index(0, 0).data(Qt::DecorationRole).value<QIcon>();
    const QImage shown = icon.pixmap(QSize(300, 200)).toImage();
    // The point (268, 178) is inside the badge of 30, which starts at x = 262.5, and left of its
    // digit. The next check takes the opposite corner, which no badge reaches.
    EXPECT_EQ(QColor(shown.pixel(300 - 7 - 25, 200 - 7 - 15)), QColor(kRed));
    EXPECT_EQ(QColor(shown.pixel(10, 10)), QColor(kWhite));
}

// Counts the thumbnails the views ask for.
class CountingImageModel : public SlabImageModel {
public:
    using SlabImageModel::SlabImageModel;
    // Counts requests for the picture and passes everything on, so the view gets the same answers
    // as from the real model.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DecorationRole)
            ++decorations;
        return SlabImageModel::data(index, role);
    }
    // Mutable because data() is const.
    mutable int decorations = 0;
};

TEST_F(SlabModels, OnlyTheThumbnailsOnShowAreDecoded)
{
    const QByteArray png = whitePng();
    for (int i = 0; i < 400; ++i) {
        // Counting from 1000 gives all names the same length, so their alphabetical order is also
        // the order of insertion.
        Tqn::Slab slab = namedSlab("slab " + std::to_string(1000 + i));
        slab.id = slabId(*database->guid(), 5000 + i);
        // Goes straight into the cache, without a slab file for any of the 400, as the image model
        // is all that reads them here.
        database->cache().insertSlab(i, slab, { 1, 0, 0 }, 0, png);
    }
    CountingImageModel images(*database, false);
    ASSERT_EQ(images.rowCount(), 400);
    QListView grid;
    grid.setViewMode(QListView::IconMode);
    // Lets the view measure one item for all. Otherwise it would ask for the size of each, and the
    // standard delegate fetches the picture for that.
    grid.setUniformItemSizes(true);
    grid.setIconSize(QSize(300, 200));
    grid.setGridSize(QSize(310, 230));
    grid.resize(700, 500);
    grid.setModel(&images);
    grid.show();
    // Renders the grid at once, so the thumbnails are requested here without waiting for a paint
    // event.
    static_cast<void>(grid.grab());
    // Two columns of about two rows are on show; a view that asked for every item would have
    // decoded 400.
    EXPECT_GT(images.decorations, 0);
    // A view of 700 x 500 with cells of 310 x 230 shows 2 columns and touches 3 rows, about 6
    // items. The limit of 40 leaves room for repeated requests but stays far from 400.
    EXPECT_LT(images.decorations, 40);
}

} // namespace slab_table_model_test
} // namespace
