// The nesting controller: the signals every operation emits, in order; undo and redo with
// the selection they restore and the saved index; the current design through removals; the
// slab statuses reported after the slab folder changed.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QtCore/QMetaMethod>

#include <gtest/gtest.h>

#include "workshop/nest/NestingController.h"
#include "workshop/nesting/model/tests/NestTestSupport.h"

namespace {
namespace nesting_controller_test {

using namespace NestTest;
using NestingModule::NestingController;
using NestingModule::PieceEntry;
using NestingModule::SlabStatusChange;
using NestingModule::SlabStatusEntry;
using NestingModule::SlabStatusSource;
using SlabInventoryModule::SlabFolderStatus;

using Names = std::vector<std::string>;

// The controller's signals as they arrive, currentDesignIndexChanged with its index.
struct SignalLog {
    // Every signal adds one entry in the order it arrives. Repeats are kept, so a test comparing
    // the whole list notices a signal sent twice as well as one missing or out of place.
    Names names;

    // The slots capture this log by its address and are connected without a context object, so
    // nothing disconnects them when the log goes. A log must therefore stay where it was built and
    // outlive the last signal its controller sends while connected.
    explicit SignalLog(NestingController& c)
    {
        // Builds a slot without parameters for a fixed name. Qt lets a slot take fewer arguments
        // than its signal, so the same helper fits signals whatever they carry. Only the pointer
        // to the name is captured, which suits string literals because they live for the whole
        // run.
        const auto note = [this](const char* name) { return [this, name] { names.emplace_back(name); }; };
        QObject::connect(&c, &NestingController::resetNesting, note("resetNesting"));
        QObject::connect(&c, &NestingController::repaintView, note("repaintView"));
        QObject::connect(&c, &NestingController::updateView, note("updateView"));
        // The index becomes part of the entry, such as "design0" or "design-1", so an expected
        // list checks the announced value together with its place in the order.
        QObject::connect(&c, &NestingController::currentDesignIndexChanged,
            [this](int index) { names.push_back("design" + std::to_string(index)); });
        QObject::connect(&c, &NestingController::updateSelection, note("updateSelection"));
        QObject::connect(&c, &NestingController::updateSlabs, note("updateSlabs"));
        QObject::connect(&c, &NestingController::updateSlabStatuses, note("updateSlabStatuses"));
        QObject::connect(&c, &NestingController::updateItems, note("updateItems"));
        QObject::connect(&c, &NestingController::updateProperties, note("updateProperties"));
        QObject::connect(&c, &NestingController::updateDesigns, note("updateDesigns"));
        QObject::connect(&c, &NestingController::resetEditState, note("resetEditState"));
    }
};

// Each call makes a new object, even for a path used before. Tests rely on this to tell whether
// the controller matches files by path or by pointer.
NestingInputFilePtr fileAt(const std::string& path)
{
    return std::make_shared<const NestingInputFile>(NestingInputFile { path });
}

// Shape and cutting area come from the same sketch, so the two halves of the entry describe one
// rectangle with a corner at the origin.
PieceEntry piece(double w, double h, const std::string& name = "piece")
{
    const Sketch sketch = sketchOf({ rectangleChain(0, 0, w, h) });
    return { shapeOf(sketch, name), areaOf(sketch, CuttingTool::mill(2)) };
}

// Only the item part of the id is set; the rest stays as slabOf left it. Two slabs made with the
// same number thus have equal ids whatever their size, which lets slabWithId(1, 1, 7).id serve as
// a lookup key for a slab of 500 x 500.
Slab slabWithId(double w, double h, int32_t id)
{
    Slab slab = slabOf(w, h);
    slab.id.item = id;
    return slab;
}

// The translation that puts an item's centre at p.
Transformation2D centreTo(const NestingController& c, int32_t item, Point2D p)
{
    // The shift is measured from where the centre is now: a centre at (50, 40) sent to (500, 400)
    // gives a translation by (450, 360). The result is valid only until the item moves again, and
    // it has to be applied on top of the item's present transformation, not in place of it.
    const Point2D centre = c.currentNesting().items[static_cast<size_t>(item)]->centre();
    return Transformation2D::translation({ p.x - centre.x, p.y - centre.y });
}

// One slab of 1000 x 800 and two pieces of one file, saved as loaded.
struct Editing {
    // Holds the snapshot index the controller had at each call of its callback. It is declared
    // before the controller, so it is already built when the controller takes the lambda and is
    // destroyed after it.
    std::vector<int> callbacks;
    NestingController c { [this] { callbacks.push_back(static_cast<int>(c.currentIndex())); } };

    // Leaves piece 0 (100 x 80) and piece 1 (60 x 40) in design 0, which is current. The callback
    // record is emptied last, so a test sees only the calls its own steps cause.
    Editing()
    {
        c.createNesting(
            fileAt("jobs/a.tqnsketch"), { piece(100, 80, "a"), piece(60, 40, "b") }, { slabWithId(1000, 800, 1) });
        callbacks.clear();
    }
};

// A new controller already holds snapshot 0, and the saved index points at it, which is why it is
// unmodified without any save. The callback count stays at zero because construction reports
// nothing.
TEST(NestingController, StartsWithOneEmptySavedSnapshot)
{
    int calls = 0;
    NestingController c([&] { ++calls; });
    EXPECT_EQ(c.snapshotCount(), 1u);
    EXPECT_EQ(c.currentIndex(), 0u);
    EXPECT_EQ(c.savedIndex(), 0);
    EXPECT_TRUE(c.currentNesting().items.empty());
    EXPECT_EQ(c.currentNesting().nextSplitId, 1);
    EXPECT_TRUE(c.customItems().empty());
    EXPECT_EQ(c.selectedSlabIndex(), -1);
    EXPECT_EQ(c.currentDesignIndex(), -1);
    EXPECT_FALSE(c.canUndo());
    EXPECT_FALSE(c.canRedo());
    EXPECT_FALSE(c.isModified());
    EXPECT_EQ(calls, 0);
}

TEST(NestingController, DeclaresItsSignalsInOrder)
{
    // The meta-object also lists what the class inherits from QObject. Starting at methodOffset()
    // skips those entries, and the type test then drops slots and invokable methods, leaving the
    // controller's own signals in declaration order.
    const QMetaObject& meta = NestingController::staticMetaObject;
    Names declared;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        if (meta.method(i).methodType() == QMetaMethod::Signal)
            declared.push_back(meta.method(i).name().toStdString());
    }
    EXPECT_EQ(declared,
        (Names { "resetNesting", "repaintView", "updateView", "currentDesignIndexChanged", "updateSelection",
            "updateSlabs", "updateSlabStatuses", "updateItems", "updateProperties", "updateDesigns",
            "resetEditState" }));
}

// The expected names are the complete log of the action, including the signals of any preparatory
// calls inside it. A row that first selects an item therefore begins with that selection's own
// updateSelection.
struct SignalRow {
    const char* name;
    std::function<void(NestingController&)> act;
    Names expected;
};

class Signals : public ::testing::TestWithParam<SignalRow> { };

TEST_P(Signals, ComeInOrder)
{
    Editing s;
    // The log is attached after Editing has created its nesting, so the signals of that set-up are
    // not in it.
    SignalLog log(s.c);
    GetParam().act(s.c);
    EXPECT_EQ(log.names, GetParam().expected);
}

// The tail shared by setNesting and createNesting: the single views are refreshed first, then
// updateView, and resetEditState comes last.
const Names kReset { "resetNesting", "updateSlabs", "updateItems", "updateProperties", "updateDesigns", "updateView",
    "resetEditState" };

// Replacing the whole nesting first announces design -1 and a changed selection, and only then the
// reset. For createNesting this is one sequence at the end, not one for each slab or piece added
// on the way.
Names designMinusOneThenReset()
{
    Names n { "design-1", "updateSelection" };
    n.insert(n.end(), kReset.begin(), kReset.end());
    return n;
}

INSTANTIATE_TEST_SUITE_P(Rows, Signals,
    ::testing::Values(
        SignalRow { "clearSelection", [](NestingController& c) { c.clearSelection(); }, { "updateSelection" } },
        SignalRow { "selectSlab", [](NestingController& c) { c.selectSlab(0); }, { "updateSelection" } },
        SignalRow {
            "selectItemOfTheCurrentDesign", [](NestingController& c) { c.selectItem(1); }, { "updateSelection" } },
        SignalRow { "selectItemChangesTheDesign",
            [](NestingController& c) {
                // Design 0 is current after set-up, and selecting one of its items would then send
                // updateSelection alone, as in the row above. Leaving the design first makes
                // selectItem switch back to it, which adds the second pair of signals.
                c.setCurrentDesignIndex(-1);
                c.selectItem(0);
            },
            { "design-1", "updateSelection", "design0", "updateSelection" } },
        SignalRow { "toggleItem", [](NestingController& c) { c.toggleItemSelection(0); }, { "updateSelection" } },
        SignalRow { "sameDesignIndexAgain", [](NestingController& c) { c.setCurrentDesignIndex(0); },
            { "design0", "updateSelection" } },
        SignalRow { "addSlab", [](NestingController& c) { c.addSlab(slabOf(500, 500)); },
            { "updateSelection", "updateSlabs" } },
        SignalRow { "replaceSlab", [](NestingController& c) { c.replaceSlab(slabOf(500, 500), 0); },
            { "updateSelection", "updateSlabs" } },
        SignalRow { "removeSlab", [](NestingController& c) { c.removeSlab(0); }, { "updateSelection", "updateSlabs" } },
        SignalRow { "addItems", [](NestingController& c) { c.addItems(fileAt("b.dxf"), { piece(10, 10) }); },
            { "updateSelection", "updateItems", "updateDesigns" } },
        // Taking the pieces again is one change: each view follows it once.
        SignalRow { "retakePiecesReplacingRemovingAndAdding",
            [](NestingController& c) {
                // The arguments are the replacements by item index, the indices to remove and the
                // new pieces by file. Two pieces, one replaced, one removed and one added, leave 2
                // - 1 + 1 = 2. The three kinds of change still share one set of signals.
                c.retakePieces(
                    { { 0, piece(90, 80, "a") } }, { 1 }, { { fileAt("jobs/a.tqnsketch"), { piece(5, 5, "c") } } });
                EXPECT_EQ(c.currentNesting().items.size(), 2u);
            },
            { "updateSelection", "updateItems", "updateProperties", "updateDesigns", "updateView" } },
        SignalRow { "retakePiecesAddingFromTwoFiles",
            [](NestingController& c) {
                // Nothing is replaced or removed, so the count goes from 2 to 4. One file is
                // already listed and the other is new, yet the signals are the same five as for a
                // mixed change and are not repeated per file.
                c.retakePieces({}, {},
                    { { fileAt("jobs/a.tqnsketch"), { piece(5, 5, "c") } },
                        { fileAt("d.dxf"), { piece(5, 5, "d") } } });
                EXPECT_EQ(c.currentNesting().items.size(), 4u);
            },
            { "updateSelection", "updateItems", "updateProperties", "updateDesigns", "updateView" } },
        SignalRow { "removeSelectedItems",
            [](NestingController& c) {
                // The first updateSelection of the row belongs to this call; the second comes from
                // the removal, which also changes the selection.
                c.selectItem(0);
                c.removeSelectedItems();
            },
            { "updateSelection", "updateSelection", "updateItems", "updateProperties", "updateDesigns" } },
        SignalRow { "removeInputFile",
            [](NestingController& c) { c.removeInputFile(c.currentNesting().items[0]->file); },
            { "updateSelection", "updateItems", "updateProperties", "updateDesigns" } },
        SignalRow { "removeDesign", [](NestingController& c) { c.removeDesign(0); },
            { "updateSelection", "updateItems", "updateProperties", "updateDesigns" } },
        SignalRow { "moveOntoTheSlab",
            [](NestingController& c) {
                c.selectItem(0);
                // The move ends with the piece on slab 0, so updateProperties follows the repaint.
                // The next row moves a piece by 1 without changing its slab and gets the repaint
                // only.
                c.transformSelectedItems(centreTo(c, 0, { 500, 400 }));
            },
            { "updateSelection", "repaintView", "updateProperties" } },
        SignalRow { "moveWithoutChangingTheSlab",
            [](NestingController& c) {
                c.selectItem(0);
                c.transformSelectedItems(Transformation2D::translation({ 0, -1 }));
            },
            { "updateSelection", "repaintView" } },
        // The piece on the slab crosses the working area's edge of the smaller slab put in
        // its place: the frame's message must follow.
        SignalRow { "replaceSlabByOneThePieceNowCrosses",
            [](NestingController& c) {
                c.selectItem(0);
                c.transformSelectedItems(centreTo(c, 0, { 500, 400 }));
                // Centred at (500, 400), the 100 x 80 piece reaches x = 550 and y = 440, which a
                // slab of 560 x 450 no longer holds within its working area. The new overlap is
                // what adds updateProperties here; the plain replaceSlab row has none.
                c.replaceSlab(slabOf(560, 450), 0);
                EXPECT_TRUE(c.currentNesting().hasOverlaps());
            },
            { "updateSelection", "repaintView", "updateProperties", "updateSelection", "updateSlabs",
                "updateProperties" } },
        SignalRow { "removeSlabUnderAPieceCrossingItsEdge",
            [](NestingController& c) {
                c.selectItem(0);
                // The piece is 80 high, so a centre at y = 30 makes it span y from -10 to 70 and
                // hang over the slab's edge. Once the slab is removed there is no edge left to
                // cross, the overlap ends, and updateProperties has to follow.
                c.transformSelectedItems(centreTo(c, 0, { 500, 30 }));
                ASSERT_TRUE(c.currentNesting().hasOverlaps());
                c.removeSlab(0);
                EXPECT_FALSE(c.currentNesting().hasOverlaps());
            },
            { "updateSelection", "repaintView", "updateProperties", "updateSelection", "updateSlabs",
                "updateProperties" } },
        SignalRow { "setItemTransformationOntoTheSlab",
            [](NestingController& c) {
                // setItemTransformation replaces the transformation outright, so the shift is
                // multiplied onto the present one from the left. It takes the item by index and
                // needs no selection, hence no updateSelection in this row.
                c.setItemTransformation(1, centreTo(c, 1, { 500, 400 }) * c.currentNesting().items[1]->transformation);
            },
            { "repaintView", "updateProperties" } },
        SignalRow { "setItemCuttingArea",
            [](NestingController& c) { c.setItemCuttingArea(0, c.currentNesting().items[0]->cuttingArea); },
            { "updateSelection", "updateView" } },
        SignalRow { "editDesign",
            [](NestingController& c) { c.editDesign(0, "Kitchen", c.currentNesting().designs[0]->files); },
            { "updateSelection", "updateDesigns", "updateView" } },
        SignalRow { "setNesting", [](NestingController& c) { c.setNesting(Nesting()); }, designMinusOneThenReset() },
        SignalRow { "createNestingEmitsOnlyAtTheEnd",
            [](NestingController& c) { c.createNesting(fileAt("x.dxf"), { piece(5, 5) }, { slabOf(100, 100) }); },
            designMinusOneThenReset() },
        SignalRow { "undoAtTheStart", [](NestingController& c) { c.undo(); },
            { "updateView", "resetEditState", "updateSelection" } },
        SignalRow {
            "refreshSlabStatuses", [](NestingController& c) { c.refreshSlabStatuses(); }, { "updateSlabStatuses" } },
        SignalRow { "pushAndCustomItemsAreSilent",
            [](NestingController& c) {
                // A push reports through the constructor's callback rather than through a signal.
                // A view that must follow the snapshot count cannot rely on the signals for it.
                c.pushSnapshot();
                c.setCustomItems({ CustomItem() });
            },
            {} }),
    [](const ::testing::TestParamInfo<SignalRow>& row) { return std::string(row.param.name); });

TEST(NestingController, CreateNestingCountsAsSaved)
{
    Editing s;
    // The count is still one: createNesting puts its content in place of the initial snapshot
    // instead of adding an undo step, so nobody can undo back to the empty nesting.
    EXPECT_EQ(s.c.snapshotCount(), 1u);
    EXPECT_EQ(s.c.savedIndex(), 0);
    EXPECT_EQ(s.c.currentNesting().slabs.size(), 1u);
    EXPECT_EQ(s.c.currentNesting().items.size(), 2u);
    EXPECT_EQ(s.c.currentDesignIndex(), 0);
    EXPECT_EQ(s.c.currentNesting().designs.size(), 1u);
}

struct UndoRow {
    const char* name;
    // The edit after a push.
    std::function<void(NestingController&)> edit;
    // The selection after undo: one item, one slab or nothing.
    int32_t selectedItem;
    // At most one of the two expected indices is set in a row; -1 in both means that undo leaves
    // nothing selected.
    int32_t selectedSlab;
};

class Undo : public ::testing::TestWithParam<UndoRow> { };

TEST_P(Undo, RestoresTheSelectionOfWhatChanged)
{
    Editing s;
    // The extra file brings a second design, which is then made current. The edits touch design 0
    // only, so finding design 0 current afterwards proves that undo switched to it.
    s.c.addItems(fileAt("other.dxf"), { piece(30, 30, "c") });
    s.c.setCurrentDesignIndex(1);
    // The push comes before the edit: it opens snapshot 1, which the edit then changes, while
    // snapshot 0 keeps the earlier state for undo to return to. Clearing the selection afterwards
    // ensures that whatever is selected after undo was chosen by undo itself.
    s.c.pushSnapshot();
    GetParam().edit(s.c);
    s.c.clearSelection();
    s.c.undo();
    EXPECT_EQ(s.c.selectedItemIndex(), GetParam().selectedItem);
    EXPECT_EQ(s.c.selectedSlabIndex(), GetParam().selectedSlab);
    if (GetParam().selectedItem >= 0) {
        // The design that holds the item becomes current.
        EXPECT_EQ(s.c.currentDesignIndex(), 0);
    }
    // Redo then shows the same record difference the other way.
    s.c.redo();
    EXPECT_EQ(s.c.currentIndex(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Rows, Undo,
    ::testing::Values(UndoRow { "moveOfOneItem",
                          [](NestingController& c) {
                              c.selectItem(1);
                              c.transformSelectedItems(Transformation2D::translation({ 5, 5 }));
                          },
                          1, -1 },
        UndoRow { "replacementOfASlabOfEqualWidth",
            [](NestingController& c) { c.replaceSlab(slabWithId(1000, 600, 2), 0); }, -1, 0 },
        UndoRow { "removalOfTwoItems",
            [](NestingController& c) {
                // Both items differ between the two snapshots, so there is no single one to select
                // and undo leaves the selection empty.
                c.selectItem(0);
                c.toggleItemSelection(1);
                c.removeSelectedItems();
            },
            -1, -1 }),
    [](const ::testing::TestParamInfo<UndoRow>& row) { return std::string(row.param.name); });

TEST(NestingController, UndoAtTheStartMovesNothingAndCallsNoOne)
{
    Editing s;
    s.c.selectItem(0);
    // With no earlier snapshot the index stays at 0 and the callback is not called, but the
    // selection is still cleared. The redo below likewise has no later snapshot to go to.
    s.c.undo();
    EXPECT_TRUE(s.callbacks.empty());
    EXPECT_EQ(s.c.currentIndex(), 0u);
    EXPECT_EQ(s.c.selectedItemIndex(), -1);
    s.c.redo();
    EXPECT_TRUE(s.callbacks.empty());
}

TEST(NestingController, APushAfterTwoUndosDropsTheRedoStepsAndTheSavedIndex)
{
    Editing s;
    // Each pass pushes and then edits, so the loop ends with snapshots 0 to 3 and the current
    // index at 3, the one marked as saved.
    for (int i = 0; i < 3; ++i) {
        s.c.pushSnapshot();
        s.c.selectItem(0);
        s.c.transformSelectedItems(Transformation2D::translation({ 1, 0 }));
    }
    s.c.markSaved();
    EXPECT_EQ(s.c.savedIndex(), 3);
    s.c.undo();
    s.c.undo();
    EXPECT_TRUE(s.c.isModified());
    EXPECT_TRUE(s.c.canRedo());
    // The two undos went from 3 to 1. Pushing there discards snapshots 2 and 3 and puts the new
    // one at 2, so the count is 3. The saved snapshot was among those discarded; its index becomes
    // -1, which equals no current index, and the nesting stays modified until it is saved again.
    s.c.pushSnapshot();
    EXPECT_FALSE(s.c.canRedo());
    EXPECT_EQ(s.c.snapshotCount(), 3u);
    EXPECT_EQ(s.c.savedIndex(), -1);
    EXPECT_TRUE(s.c.isModified());
    // One call per push, undo and redo that moved.
    EXPECT_EQ(s.callbacks, (std::vector<int> { 1, 2, 3, 2, 1, 2 }));
}

TEST(NestingController, SnapshotsShareWhatAnEditDidNotTouch)
{
    Editing s;
    s.c.pushSnapshot();
    s.c.selectItem(0);
    s.c.transformSelectedItems(Transformation2D::translation({ 3, 0 }));
    // This has to be a copy, since currentNesting() refers to another snapshot after the undo.
    // Copying the nesting keeps its holders pointing at the same items and slabs, so sameObject
    // can still compare them.
    const Nesting now = s.c.currentNesting();
    s.c.undo();
    const Nesting& before = s.c.currentNesting();
    EXPECT_FALSE(now.items[0].sameObject(before.items[0]));
    EXPECT_TRUE(now.items[1].sameObject(before.items[1]));
    EXPECT_TRUE(now.slabs[0].sameObject(before.slabs[0]));
    EXPECT_EQ(now.items[0]->transformation.m02, before.items[0]->transformation.m02 + 3);
}

TEST(NestingController, SelectedItemIndexIsMinusOneForTwo)
{
    Editing s;
    s.c.selectItem(0);
    EXPECT_EQ(s.c.selectedItemIndex(), 0);
    s.c.toggleItemSelection(1);
    EXPECT_EQ(s.c.selectedItemIndex(), -1);
    // Toggling item 0 a second time takes it out of the selection. Item 1 is then the only one
    // left, and the single index is defined again.
    s.c.toggleItemSelection(0);
    EXPECT_EQ(s.c.selectedItemIndex(), 1);
}

struct DesignRow {
    const char* name;
    std::function<void(NestingController&)> act;
    int32_t designIndex;
    size_t designCount;
};

class DesignIndex : public ::testing::TestWithParam<DesignRow> { };

// Three designs of one file each: a.tqnsketch (two pieces), b.dxf, c.dxf.
TEST_P(DesignIndex, FollowsRemovals)
{
    // After set-up, items 0 and 1 belong to design 0, item 2 to design 1 and item 3 to design 2.
    Editing s;
    s.c.addItems(fileAt("b.dxf"), { piece(20, 20) });
    s.c.addItems(fileAt("c.dxf"), { piece(20, 20) });
    // With the last design current, a removal has to adjust the index either way. Removing design
    // 0 shifts the current one from 2 to 1; removing design 2 itself falls back to the new last
    // one, also 1.
    s.c.setCurrentDesignIndex(2);
    GetParam().act(s.c);
    EXPECT_EQ(s.c.currentDesignIndex(), GetParam().designIndex);
    EXPECT_EQ(s.c.currentNesting().designs.size(), GetParam().designCount);
}

INSTANTIATE_TEST_SUITE_P(Rows, DesignIndex,
    ::testing::Values(
        DesignRow { "removeTheLastDesignsOnlyFile",
            [](NestingController& c) { c.removeInputFile(c.currentNesting().designs[2]->files[0]); }, 1, 2 },
        DesignRow { "removeAnEarlierDesign", [](NestingController& c) { c.removeDesign(0); }, 1, 2 },
        DesignRow { "removeTheCurrentLastDesign", [](NestingController& c) { c.removeDesign(2); }, 1, 2 },
        DesignRow { "removeEveryItem",
            [](NestingController& c) {
                // One selection and three toggles cover all four items. Designs do not outlast
                // their items here, so none remains and the index becomes -1.
                c.selectItem(0);
                for (int32_t i = 1; i < 4; ++i)
                    c.toggleItemSelection(i);
                c.removeSelectedItems();
            },
            -1, 0 },
        DesignRow { "aDesignWithoutFilesChangesNothing",
            [](NestingController& c) {
                // The empty design is put into a copy, which then goes in through setNesting. It
                // takes place 0 and moves the others up, giving four designs.
                Nesting n = c.currentNesting();
                n.designs.insert(n.designs.begin(), Nesting::DesignHolder(NestingDesign("empty", {})));
                c.setNesting(n);
                // setNesting resets the current design, so the index is set again before the
                // removal. The log starts after that and records the removal alone, which for a
                // design without files sends nothing and keeps all four designs.
                c.setCurrentDesignIndex(2);
                SignalLog log(c);
                c.removeDesign(0);
                EXPECT_TRUE(log.names.empty());
                EXPECT_EQ(c.currentNesting().items.size(), 4u);
            },
            2, 4 },
        DesignRow { "addingAFileByPathKeepsItsDesign",
            [](NestingController& c) { c.addItems(fileAt("b.dxf"), { piece(5, 5) }); }, 2, 3 }),
    [](const ::testing::TestParamInfo<DesignRow>& row) { return std::string(row.param.name); });

TEST(NestingController, AddingNothingToANestingWithoutDesignsNamesNoDesign)
{
    NestingController c;
    // The file alone creates no design: with an empty piece list the index must stay at -1 rather
    // than name design 0. The next call brings a piece, and with it design 0.
    c.addItems(fileAt("a.dxf"), {});
    EXPECT_EQ(c.currentDesignIndex(), -1);
    c.addItems(fileAt("a.dxf"), { piece(5, 5) });
    EXPECT_EQ(c.currentDesignIndex(), 0);
}

TEST(NestingController, AddedItemsShareTheirFileWithTheDesignListingItsPath)
{
    Editing s;
    // This file is a new object with the path of the one already listed. The comparison below is
    // between pointers, so it holds only if the added item took over the existing file object.
    s.c.addItems(fileAt("jobs/a.tqnsketch"), { piece(5, 5) });
    const Nesting& n = s.c.currentNesting();
    ASSERT_EQ(n.items.size(), 3u);
    EXPECT_EQ(n.items[2]->file, n.items[0]->file);
    EXPECT_EQ(n.designs.size(), 1u);
}

TEST(NestingController, RemovingASlabMovesItsItemsOff)
{
    Editing s;
    s.c.selectItem(0);
    s.c.transformSelectedItems(centreTo(s.c, 0, { 500, 400 }));
    ASSERT_EQ(s.c.currentNesting().items[0]->slabIndex, 0);
    // Removing the slab does not remove its pieces. The piece loses its slab index and is moved as
    // well, from a centre at y = 400 to one below y = 0.
    s.c.removeSlab(0);
    EXPECT_TRUE(s.c.currentNesting().slabs.empty());
    EXPECT_EQ(s.c.currentNesting().items[0]->slabIndex, -1);
    EXPECT_LT(s.c.currentNesting().items[0]->centre().y, 0.0);
}

// A slab folder whose answers the test sets per slab id; no entry: no answer.
struct FakeFolder {
    // What the folder currently answers, by item number. A test changes it between controller
    // calls to imitate edits made elsewhere.
    std::map<int32_t, SlabStatus> folder;
    std::map<int32_t, SlabStatus> cache;
    // Slab files gone from a reachable folder of their own.
    std::set<int32_t> deleted;

    // Both functions refer to this object, so it must outlive the controller they are given to;
    // the tests declare it first. Changes to the maps take effect at the next query, with no need
    // to build a new source.
    SlabStatusSource source()
    {
        return { [this](const LibraryId& id) {
                    // Deletion is tested first and wins over an entry still in the folder map, so
                    // a test can mark a slab as deleted without erasing its counts.
                    if (deleted.count(id.item) > 0)
                        return SlabFolderStatus { SlabFolderStatus::Kind::Deleted, {} };
                    const auto it = folder.find(id.item);
                    return it == folder.end() ? SlabFolderStatus()
                                              : SlabFolderStatus { SlabFolderStatus::Kind::Read, it->second };
                },
            [this](const LibraryId& id) { return cache.count(id.item) ? cache[id.item] : SlabStatus(); } };
    }
};

// Whether the slab's file disappears, and if so on which side of addSlab. The two cases differ in
// what the controller could learn when the slab was added.
enum class Gone { No, AfterAdding, BeforeAdding };

struct StatusRow {
    const char* name;
    // The three counts are the available, reserved and sold pieces, in that order. An empty
    // optional means that the folder has no answer for the slab at all.
    std::optional<SlabStatus> whenAdded;
    // Here too an empty optional and SlabStatus {} differ: the first gives no answer, while the
    // second is an answer with zero counts. With zero counts the controller reports CannotRead and
    // takes the counts from the cache.
    std::optional<SlabStatus> now;
    Gone gone;
    SlabStatus cached;
    SlabStatusChange code;
    int32_t source;
};

class SlabStatuses : public ::testing::TestWithParam<StatusRow> { };

TEST_P(SlabStatuses, AreReportedByWhatTheSlabIsNow)
{
    FakeFolder folder;
    NestingController c({}, folder.source());
    // The folder must be in its first state before addSlab, because the status found then matters
    // later: a slab reserved now is reported if it was available when added, but not if it was
    // already reserved.
    if (GetParam().whenAdded)
        folder.folder[7] = *GetParam().whenAdded;
    if (GetParam().gone == Gone::BeforeAdding)
        folder.deleted.insert(7);
    c.addSlab(slabWithId(500, 500, 7));
    // The old entry is erased first, so a row without a present status really gets no answer
    // instead of the one from the time of adding.
    folder.folder.erase(7);
    if (GetParam().now)
        folder.folder[7] = *GetParam().now;
    if (GetParam().gone == Gone::AfterAdding)
        folder.deleted.insert(7);
    folder.cache[7] = GetParam().cached;
    const std::vector<SlabStatusChange> codes = c.refreshSlabStatuses();
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0], GetParam().code);
    EXPECT_EQ(c.slabStatus(slabWithId(1, 1, 7).id).source, GetParam().source);
    // A refresh does not make the new status the basis for comparison. If it did, the second call
    // would find no difference and the warning would vanish.
    EXPECT_EQ(c.refreshSlabStatuses(), codes) << "the same at the next refresh";
}

INSTANTIATE_TEST_SUITE_P(Rows, SlabStatuses,
    ::testing::Values(StatusRow { "readFailsCountsFromTheCache", SlabStatus { 1, 0, 0 }, SlabStatus {}, Gone::No,
                          SlabStatus { 0, 0, 2 }, SlabStatusChange::CannotRead, SlabStatusEntry::FromCache },
        StatusRow { "availableThenReserved", SlabStatus { 1, 0, 0 }, SlabStatus { 0, 1, 0 }, Gone::No, {},
            SlabStatusChange::NoLongerAvailable, SlabStatusEntry::FromFolder },
        StatusRow { "reservedWhenAdded", SlabStatus { 0, 1, 0 }, SlabStatus { 0, 1, 0 }, Gone::No, {},
            SlabStatusChange::Unremarkable, SlabStatusEntry::FromFolder },
        StatusRow { "reservedWhenAddedThenSold", SlabStatus { 0, 1, 0 }, SlabStatus { 0, 0, 1 }, Gone::No, {},
            SlabStatusChange::NoLongerAvailable, SlabStatusEntry::FromFolder },
        StatusRow { "soldBeforeItWasAdded", SlabStatus { 0, 0, 1 }, SlabStatus { 0, 0, 1 }, Gone::No, {},
            SlabStatusChange::NoLongerAvailable, SlabStatusEntry::FromFolder },
        StatusRow { "availableThenSold", SlabStatus { 1, 0, 0 }, SlabStatus { 0, 0, 1 }, Gone::No, {},
            SlabStatusChange::NoLongerAvailable, SlabStatusEntry::FromFolder },
        StatusRow { "gone", SlabStatus { 1, 0, 0 }, std::nullopt, Gone::AfterAdding, {}, SlabStatusChange::Deleted,
            SlabStatusEntry::Unknown },
        StatusRow { "goneBeforeItWasAdded", std::nullopt, std::nullopt, Gone::BeforeAdding, {},
            SlabStatusChange::Deleted, SlabStatusEntry::Unknown },
        StatusRow { "ofAnotherListNow", SlabStatus { 1, 0, 0 }, std::nullopt, Gone::No, {},
            SlabStatusChange::Unremarkable, SlabStatusEntry::Unknown },
        StatusRow { "stillAvailable", SlabStatus { 2, 0, 0 }, SlabStatus { 1, 1, 0 }, Gone::No, {},
            SlabStatusChange::Unremarkable, SlabStatusEntry::FromFolder },
        StatusRow { "neverKnown", std::nullopt, std::nullopt, Gone::No, {}, SlabStatusChange::Unremarkable,
            SlabStatusEntry::Unknown }),
    [](const ::testing::TestParamInfo<StatusRow>& row) { return std::string(row.param.name); });

// What a refresh said stays said at the next while it is so: a deleted slab, a sold one, and
// one reserved elsewhere until a piece is free again; a slab another library holds never is.
TEST(NestingController, ASlabDeletedOrSoldIsSaidAtEveryRefreshWhileItIsSo)
{
    FakeFolder folder;
    NestingController c({}, folder.source());
    folder.folder[7] = { 1, 0, 0 };
    folder.folder[8] = { 1, 0, 0 };
    folder.folder[9] = { 1, 0, 0 };
    c.addSlab(slabWithId(500, 500, 7));
    c.addSlab(slabWithId(500, 500, 8));
    c.addSlab(slabWithId(500, 500, 9));
    // The three slabs now take different courses: 7 is deleted, 8 is sold and 9 merely has no
    // answer. The codes come back in the order the slabs were added.
    folder.folder.erase(7);
    folder.deleted.insert(7);
    folder.folder[8] = { 0, 0, 1 };
    folder.folder.erase(9);
    using Code = SlabStatusChange;
    EXPECT_EQ(
        c.refreshSlabStatuses(), (std::vector<Code> { Code::Deleted, Code::NoLongerAvailable, Code::Unremarkable }));
    EXPECT_EQ(
        c.refreshSlabStatuses(), (std::vector<Code> { Code::Deleted, Code::NoLongerAvailable, Code::Unremarkable }));
    // A free piece ends the report on slab 8, and the reservation that follows brings it back. The
    // code thus depends on the present state against the one at adding, not on what the last
    // refresh said.
    folder.folder[8] = { 1, 0, 0 };
    EXPECT_EQ(c.refreshSlabStatuses(), (std::vector<Code> { Code::Deleted, Code::Unremarkable, Code::Unremarkable }));
    folder.folder[8] = { 0, 1, 0 };
    EXPECT_EQ(
        c.refreshSlabStatuses(), (std::vector<Code> { Code::Deleted, Code::NoLongerAvailable, Code::Unremarkable }));
    EXPECT_EQ(
        c.refreshSlabStatuses(), (std::vector<Code> { Code::Deleted, Code::NoLongerAvailable, Code::Unremarkable }))
        << "reserved elsewhere, still";
}

// The nesting's own status edit (reserving its slab for the job) is no change to report.
TEST(NestingController, ASlabReservedByThisNestingsOwnEditIsNotReported)
{
    FakeFolder folder;
    NestingController c({}, folder.source());
    folder.folder[7] = { 1, 0, 0 };
    c.addSlab(slabWithId(500, 500, 7));
    folder.folder[7] = { 0, 1, 0 };
    // The folder now shows the reservation, and this call tells the controller that it is its own
    // doing. Without it the sequence would be that of the row availableThenReserved, which ends in
    // NoLongerAvailable.
    c.setSlabStatus(slabWithId(1, 1, 7).id, { 0, 1, 0 });
    EXPECT_EQ(c.refreshSlabStatuses(), (std::vector<SlabStatusChange> { SlabStatusChange::Unremarkable }));
}

TEST(NestingController, WithoutASlabDatabaseEveryStatusIsUnknown)
{
    NestingController c;
    c.addSlab(slabWithId(500, 500, 3));
    EXPECT_EQ(c.slabStatus(slabWithId(1, 1, 3).id), SlabStatusEntry());
    // The result still has one entry per slab when nothing can be looked up, so callers can match
    // codes to slabs by position.
    EXPECT_EQ(c.refreshSlabStatuses(), (std::vector<SlabStatusChange> { SlabStatusChange::Unremarkable }));
}

TEST(NestingController, CustomItemsBelongToTheirSnapshot)
{
    Editing s;
    CustomItem item;
    item.name = "Sealing";
    s.c.setCustomItems({ item });
    // The push carries "Sealing" into snapshot 1, and the next assignment changes that snapshot
    // only. Undo returns to snapshot 0, where the first name must be intact.
    s.c.pushSnapshot();
    item.name = "Polish";
    s.c.setCustomItems({ item });
    s.c.undo();
    ASSERT_EQ(s.c.customItems().size(), 1u);
    EXPECT_EQ(s.c.customItems()[0].name, "Sealing");
}

} // namespace nesting_controller_test
} // namespace

namespace {
namespace nesting_controller_replacement_test {

using namespace NestTest;
using NestingModule::NestingController;

TEST(NestingController, ReplacedOperationsReachThePiecesThatHoldThemAndNoOthers)
{
    const Tqn::Sketch sketch = sketchOf({ rectangleChain(0, 0, 100, 50) });
    const Tqn::CuttingOperationPtr old = operationWith(Tqn::CuttingTool::mill(2), "old");
    const Tqn::CuttingOperationPtr kept = operationWith(Tqn::CuttingTool::mill(3), "kept");
    // Same tool and same name as the old operation, so only the object's identity tells the two
    // apart. The checks below compare pointers and would fail if the old object were kept because
    // it looks equal.
    const Tqn::CuttingOperationPtr fresh = operationWith(Tqn::CuttingTool::mill(2), "old");
    // Finds no operation for any contour, so each area is left with the default operation passed
    // to its constructor: old for the first piece, kept for the second.
    const Tqn::OperationLookup none
        = [](const Tqn::SketchContour::DisplayInfoPtr&) { return Tqn::CuttingOperationPtr(); };
    NestingController c;
    c.createNesting(std::make_shared<const Tqn::NestingInputFile>(Tqn::NestingInputFile { "a.tqnsketch" }),
        { { shapeOf(sketch, "a"), std::make_shared<const Tqn::NestingCuttingArea>(sketch, 0.0, old, none) },
            { shapeOf(sketch, "b"), std::make_shared<const Tqn::NestingCuttingArea>(sketch, 0.0, kept, none) } },
        {});
    const uint64_t steps = c.snapshotCount();
    // Holding the pointer lets the last check show that the second piece keeps the very same area
    // object, not merely an equal one rebuilt along with the first.
    const Tqn::NestingCuttingAreaPtr untouched = c.currentNesting().items[1]->cuttingArea;
    // The replacement works on the current snapshot in place. It adds no undo step and leaves the
    // nesting unmodified, unlike an edit made after a push.
    c.replaceCuttingOperations({ { old, fresh } });
    EXPECT_EQ(c.snapshotCount(), steps);
    EXPECT_FALSE(c.isModified());
    const Tqn::NestingCuttingArea& area = *c.currentNesting().items[0]->cuttingArea;
    EXPECT_EQ(area.defaultOperation(), fresh);
    // Each cut holds its own pointer to an operation besides the area's default, so both places
    // have to be checked for the old one.
    for (const Tqn::NestingCut& cut : area.cuts())
        EXPECT_NE(cut.operation, old);
    EXPECT_EQ(c.currentNesting().items[1]->cuttingArea, untouched);
}

} // namespace nesting_controller_replacement_test
} // namespace
