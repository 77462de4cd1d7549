// The slabs pane over a real controller and, where statuses are edited, a real slab folder:
// rows following the slabs and the selection, the texts of a row, rows without a slab list,
// and Edit Status saving the counts and releasing the slab's lock on every way out, a throw
// from the dialog or the save included (another process locks the slab afterwards).

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include "base/text/ValueFormatter.h"
#include "testsupport/ModalAnswer.h"
#include "workshop/nest/NestingController.h"
#include "workshop/nest/NestingSlabInfoWidget.h"
#include "workshop/nesting/model/tests/NestTestSupport.h"
#include "workshop/slabs/SlabStatusDialog.h"
#include "workshop/slabs/db/SlabDatabase.h"
#include "workshop/slabs/db/SlabFile.h"
#include "workshop/slabs/db/tests/PeerProcess.h"
#include "workshop/slabs/db/tests/SlabDatabaseTestSupport.h"
#include "workshop/slabs/tests/SlabListTestSupport.h"

namespace {
namespace nesting_slab_info_widget_test {

using namespace NestTest;
using NestingModule::NestingController;
using NestingModule::NestingSlabInfoWidget;
using NestingModule::PieceEntry;
using SlabInventoryModule::SlabDatabase;

// Builds a slab in memory with no folder entry behind it. A null material adds no material
// property at all, and the row then shows "-" for it.
Tqn::Slab namedSlab(const std::string& name, const char* material = nullptr)
{
    Tqn::Slab slab = slabOf(1000, 800);
    slab.name = name;
    if (material != nullptr)
        slab.properties.push_back(SlabListTesting::slabProperty(
            Tqn::SlabField::kMaterial, Tqn::PropertyType::Text, Tqn::makeTextValue(QString::fromUtf8(material))));
    return slab;
}

PieceEntry piece()
{
    // A rectangle of 100 x 50, with its cutting area worked out for a mill of 2.
    const Tqn::Sketch sketch = sketchOf({ rectangleChain(0, 0, 100, 50) });
    return { shapeOf(sketch, "p"), areaOf(sketch, Tqn::CuttingTool::mill(2)) };
}

// A pane without a slab list.
struct Pane {
    // The controller is declared before the widget because the widget is given its address; it is
    // therefore built first and destroyed last.
    NestingController c;
    // The getter hands out a null database, which is how the pane learns that no slab list is
    // open.
    NestingSlabInfoWidget widget { &c, nullptr, [] { return static_cast<SlabDatabase*>(nullptr); } };
    QListWidget* list = widget.listWidget();
    QString name(int row) const { return widget.rowWidget(row)->nameLabel()->text(); }
};

TEST(NestingSlabInfoWidget, RowsFollowTheSlabsInOrder)
{
    Pane p;
    p.c.addSlab(namedSlab("one", "Marble"));
    p.c.addSlab(namedSlab("two"));
    ASSERT_EQ(p.list->count(), 2);
    p.c.addSlab(namedSlab("three", "Granite"));
    // The count is asserted, not just expected, because the lines below dereference the widgets of
    // rows 0 to 2.
    ASSERT_EQ(p.list->count(), 3);
    EXPECT_EQ(p.name(0), QStringLiteral("one"));
    EXPECT_EQ(p.name(1), QStringLiteral("two"));
    EXPECT_EQ(p.name(2), QStringLiteral("three"));
    EXPECT_EQ(p.widget.rowWidget(0)->materialLabel()->text(), QStringLiteral("Marble"));
    EXPECT_EQ(p.widget.rowWidget(1)->materialLabel()->text(), QStringLiteral("-"));
    // Without a slab list the rows offer no status at all.
    EXPECT_TRUE(p.widget.rowWidget(0)->statusLabel()->isHidden());
    EXPECT_TRUE(p.widget.rowWidget(0)->editStatusButton()->isHidden());
    EXPECT_FALSE(p.widget.rowWidget(0)->infoButton()->isHidden());

    // Dropping the rows themselves, the selected last one among them, tells the list's
    // listeners nothing: only the controller's selection speaks for the selection.
    p.list->setCurrentRow(2);
    {
        // With the controller's signals blocked, emptying the nesting leaves the three old rows in
        // the list. They are then dropped by the direct call to onSlabsChanged() below, while the
        // counter is listening; otherwise they could be gone before it was connected and a count
        // of 0 would prove nothing.
        const QSignalBlocker quiet(&p.c);
        p.c.setNesting(Tqn::Nesting());
    }
    int listSelections = 0;
    // Connected only after setCurrentRow(2), so that the test's own selection is not counted.
    QObject::connect(p.list, &QListWidget::itemSelectionChanged, [&] { ++listSelections; });
    p.widget.onSlabsChanged();
    EXPECT_EQ(p.list->count(), 0);
    EXPECT_EQ(listSelections, 0);
}

TEST(NestingSlabInfoWidget, TheCurrentRowFollowsTheSelection)
{
    Pane p;
    p.c.createNesting(std::make_shared<const Tqn::NestingInputFile>(Tqn::NestingInputFile { "a.tqnsketch" }),
        { piece(), piece() }, { namedSlab("one"), namedSlab("two") });
    // The first piece is moved by the way from its centre to the middle of the second slab's
    // working area, which puts it on slab 1.
    const Tqn::Point2D centre = p.c.currentNesting().items[0]->centre();
    const Tqn::Point2D target = p.c.currentNesting().slabs[1]->workingAreaBox().centre();
    p.c.setItemTransformation(0, Tqn::Transformation2D::translation({ target.x - centre.x, target.y - centre.y }));
    // The slab index follows from the placement. The row checks below rest on it, so the test
    // stops here if the piece landed elsewhere.
    ASSERT_EQ(p.c.currentNesting().items[0]->slabIndex, 1);

    // Selecting a piece makes the row of the slab under it current, here row 1.
    p.c.selectItem(0);
    EXPECT_EQ(p.list->currentRow(), 1);
    // With both pieces selected the list has no current row.
    p.c.toggleItemSelection(1);
    EXPECT_EQ(p.list->currentRow(), -1);
    // A click on a row goes through the controller: it selects the slab, clears the selected
    // pieces, and the current row follows from that.
    p.widget.onItemClicked(p.list->item(0));
    EXPECT_EQ(p.c.selectedSlabIndex(), 0);
    EXPECT_TRUE(p.c.selectedItems().empty());
    EXPECT_EQ(p.list->currentRow(), 0);
}

TEST(NestingSlabInfoWidget, EditStatusWithoutASlabListSaysSo)
{
    Pane p;
    p.c.addSlab(namedSlab("one"));
    p.c.selectSlab(0);
    QString said;
    // The answer is arranged before the call, since the modal box opens inside
    // editSelectedSlabStatus() and has to be closed for the test to go on.
    TqnTest::whenModal<QMessageBox>([&](QMessageBox* box) {
        said = box->text();
        box->accept();
    });
    p.widget.editSelectedSlabStatus();
    EXPECT_EQ(said, QStringLiteral("The slab list is not open."));
}

// A slab folder shared by two workstations; the pane is on "a".
struct Folder : ::testing::Test {
    // Declared first because both databases are opened from it, and so destroyed after them.
    SlabDatabaseTesting::Workstations stations;
    std::unique_ptr<SlabDatabase> a = stations.open("a");
    std::unique_ptr<SlabDatabase> b = stations.open("b");
    // The counts start as { 1, 0, 0 }: the first is the available count and the last the sold
    // count, as the tests below read them.
    Tqn::LibraryId id = a->createSlab(SlabDatabaseTesting::namedSlab("kept"), { 1, 0, 0 }, QByteArray());
    // The statuses come through a getter that looks up the database on each call, and the widget
    // gets the same one, so both work on workstation "a".
    NestingController c { {}, NestingModule::slabStatuses([this] { return a.get(); }) };
    NestingSlabInfoWidget widget { &c, nullptr, [this] { return a.get(); } };

    Folder()
    {
        // The slab is read back from the folder, not made in memory, so that its status can be
        // found; a slab the folder does not hold shows "Slab not found" in its row.
        c.addSlab(a->readSlab(id));
        // The statuses are refreshed before the signal goes out, so that rows redrawn on it find
        // the new counts.
        c.refreshSlabStatuses();
        emit c.updateSlabStatuses();
    }
    QString status() const { return widget.rowWidget(0)->statusLabel()->text(); }
    // Whether another workstation could lock the slab now.
    bool lockable() const
    {
        // Tries the lock for real through "b". A refusal arrives as SlabDatabase::Error and
        // becomes false; another kind of exception passes through and fails the test. The entry
        // returned is dropped in the same statement, so the probe does not hold on to it.
        try {
            (void)b->beginEdit(id, false);
            return true;
        }
        catch (const SlabDatabase::Error&) {
            return false;
        }
    }
};

TEST_F(Folder, AnAcceptedDialogSavesTheCountsAndReleasesTheLock)
{
    EXPECT_FALSE(widget.rowWidget(0)->editStatusButton()->isHidden());
    const QString before = status();
    bool lockedWhileOpen = true;
    TqnTest::whenModal<SlabInventoryModule::EditSlabStatusDialog>([&](SlabInventoryModule::EditSlabStatusDialog* d) {
        // Probed from inside the open dialog, which shows that the lock is taken before the user
        // chooses and not only for the save.
        lockedWhileOpen = !lockable();
        // Button 2 stands for the third count, so accepting it saves { 0, 0, 1 }, one sold.
        d->radioButton(2)->setChecked(true);
        d->okButton()->click();
    });
    widget.rowWidget(0)->editStatusButton()->click();
    EXPECT_TRUE(lockedWhileOpen);
    EXPECT_TRUE(lockable());
    // Read through the other workstation, so the counts must have reached the shared folder and
    // not just the memory of "a".
    const SlabInventoryModule::SlabFolderStatus saved = b->readSlabStatus(id);
    ASSERT_EQ(saved.kind, SlabInventoryModule::SlabFolderStatus::Kind::Read);
    EXPECT_EQ(saved.counts, (Tqn::SlabStatus { 0, 0, 1 }));
    // The controller and the row must show the new status without a further refresh by the test.
    EXPECT_EQ(c.slabStatus(id).sold, 1);
    EXPECT_NE(status(), before);
    EXPECT_EQ(status(), Tqn::formatSlabStatusSummary({ 0, 0, 1 }));
}

TEST_F(Folder, ACancelledDialogChangesNothingAndReleasesTheLock)
{
    TqnTest::whenModal<SlabInventoryModule::EditSlabStatusDialog>(
        [](SlabInventoryModule::EditSlabStatusDialog* d) { d->reject(); });
    widget.onEditSlabStatus(id);
    // A rejected dialog is a way out without a save, and it has to give the lock back as well.
    EXPECT_TRUE(lockable());
    EXPECT_EQ(b->readSlabStatus(id),
        (SlabInventoryModule::SlabFolderStatus { SlabInventoryModule::SlabFolderStatus::Kind::Read, { 1, 0, 0 } }));
}

TEST_F(Folder, ASlabSomeoneElseEditsIsRefusedWithTheDatabasesWords)
{
    // The entry stays in a variable so that "b" keeps the slab locked while the pane tries to edit
    // it.
    SlabInventoryModule::SlabFileEntry held = b->beginEdit(id, false);
    // Gives the pane a known title, since the message box is expected to carry it as its caption.
    widget.setWindowTitle(QStringLiteral("Slabs"));
    QString said;
    QString caption;
    TqnTest::whenModal<QMessageBox>([&](QMessageBox* box) {
        said = box->text();
        caption = box->windowTitle();
        box->accept();
    });
    widget.onEditSlabStatus(id);
    EXPECT_TRUE(said.contains(QStringLiteral("Someone else is editing it."))) << said.toStdString();
    EXPECT_EQ(caption, QStringLiteral("Slabs"));
    EXPECT_EQ(c.slabStatus(id).available, 1);
}

// A throw while the slab is locked, from the status dialog or from the save.
struct ThrowRow {
    // Becomes part of the test's name, so it must be unique among the rows and made of letters,
    // digits or underscores.
    const char* name;
    // Set up the pane (its dialog, the database's save) to throw; locked tells whether another
    // process could not lock the slab at the moment.
    std::function<void(Folder&, const std::function<bool()>& locked)> arrange;
    // The message the user is shown; empty: the exception leaves the pane.
    const char* message;
};

class ThrowWhileLocked : public Folder, public ::testing::WithParamInterface<ThrowRow> {
public:
    // Whether a workstation process of its own can lock the slab now.
    bool anotherProcessLocks() const
    {
        SlabTesting::Peer station(QStringLiteral(TQN_SLAB_DB_STATION), {});
        const std::string opened
            = station.ask("open " + stations.shared().string() + " " + stations.cachePath("peer").toStdString());
        // The reply has to begin with "state"; rfind with position 0 looks at the start only. It
        // is an EXPECT because an ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(opened.rfind("state", 0), 0u) << opened;
        return station.ask("hold " + std::to_string(id.item)) == "held";
    }
};

TEST_P(ThrowWhileLocked, ReleasesTheSlabForAnotherProcess)
{
    bool lockedDuring = false;
    // The arranged dialog keeps a copy of this callable, which writes to lockedDuring by
    // reference, so it may run only while this test body does.
    GetParam().arrange(*this, [&] { return lockedDuring = !anotherProcessLocks(); });
    QString said;
    const std::string message = GetParam().message;
    if (!message.empty()) {
        TqnTest::whenModal<QMessageBox>([&](QMessageBox* box) {
            said = box->text();
            box->accept();
        });
        widget.onEditSlabStatus(id);
        EXPECT_EQ(said.toStdString(), message);
    }
    else {
        // No answer to a message box is arranged here: the exception is to reach the caller of
        // onEditSlabStatus().
        EXPECT_THROW(widget.onEditSlabStatus(id), std::runtime_error);
    }
    // Shows that the slab really was locked before the throw. Without this, the check after it
    // would also pass for a slab that was never locked.
    EXPECT_TRUE(lockedDuring);
    EXPECT_TRUE(anotherProcessLocks());
    // The old counts must still stand, even where the dialog had already returned { 0, 0, 1 } and
    // the save then failed.
    EXPECT_EQ(b->readSlabStatus(id),
        (SlabInventoryModule::SlabFolderStatus { SlabInventoryModule::SlabFolderStatus::Kind::Read, { 1, 0, 0 } }));
}

INSTANTIATE_TEST_SUITE_P(Folder, ThrowWhileLocked,
    ::testing::Values(ThrowRow { "dialogThrowsTheDatabasesError",
                          [](Folder& f, const std::function<bool()>& locked) {
                              // The callable takes the place of the real dialog. Its return type
                              // is spelled out because a body that only throws would otherwise be
                              // deduced as void.
                              f.widget.setStatusDialog([locked](const QString&, const Tqn::SlabStatus&,
                                                           QWidget*) -> std::optional<Tqn::SlabStatus> {
                                  locked();
                                  throw SlabDatabase::Error(QStringLiteral("The slab list went away."));
                              });
                          },
                          "The slab list went away." },
        ThrowRow { "saveThrows",
            [](Folder& f, const std::function<bool()>& locked) {
                f.widget.setStatusDialog([locked](const QString&, const Tqn::SlabStatus&, QWidget*) {
                    locked();
                    return std::optional<Tqn::SlabStatus>(Tqn::SlabStatus { 0, 0, 1 });
                });
                // Set on "a", the database the pane saves through. The dialog succeeds here, and
                // the throw comes from within the save when it reports the step "save-written";
                // other steps pass untouched.
                f.a->setStepObserver([](std::string_view step) {
                    if (step == "save-written")
                        throw SlabDatabase::Error(QStringLiteral("The disk is full."));
                });
            },
            "The disk is full." },
        ThrowRow { "dialogThrowsSomethingElse",
            [](Folder& f, const std::function<bool()>& locked) {
                f.widget.setStatusDialog(
                    [locked](const QString&, const Tqn::SlabStatus&, QWidget*) -> std::optional<Tqn::SlabStatus> {
                        locked();
                        // Not a SlabDatabase::Error, so the pane does not turn it into a message,
                        // yet the lock must be released while it passes through.
                        throw std::runtime_error("out of memory");
                    });
            },
            "" }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(Folder, ASlabTheListDoesNotKnowSaysSo)
{
    // This slab exists only in the nesting and was never created in the folder. It gets row 1, and
    // the known slab in row 0 must keep its status.
    c.addSlab(namedSlab("stranger"));
    c.refreshSlabStatuses();
    emit c.updateSlabStatuses();
    EXPECT_EQ(widget.rowWidget(1)->statusLabel()->text(), QStringLiteral("Slab not found"));
    EXPECT_EQ(status(), Tqn::formatSlabStatusSummary({ 1, 0, 0 }));
}

} // namespace nesting_slab_info_widget_test
} // namespace
